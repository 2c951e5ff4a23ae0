// SPDX-License-Identifier: MIT
#include "fastinfosetdecoder_p.h"

#include "asciinames_p.h"
#include "attributeverifier_p.h"
#include "decoderstatetables_p.h"
#include "fastinfosetconstants.h"
#include "fastinfosetexception_p.h"
#include "fastinfosethash_p.h"
#include "fastinfosetintegerforms_p.h"
#include "fastinfosetqname_p.h"
#include "fastinfosetutf8groups_p.h"
#include "fastinfosetvector_p.h"
#include "fastinfosetvocabulary_p.h"
#include "xmlchar_p.h"

#include <QtCore/qiodevice.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

using DST = DecoderStateTables;

namespace
{
const int initialOctetCapacity = 1024;
const int initialCharacters = 512;

[[noreturn]] void throwEOF()
{
    throw FastInfosetMiscError(FastInfosetUnexpecetedEOFString);
}

[[noreturn]] void throwIllegalState(const QString &text)
{
    throw FastInfosetIllegalStateError(text);
}

} // namespace

FastInfosetDecoder::FastInfosetDecoder(QIODevice *device, bool ownsDevice)
    : m_device(device)
    , m_ownsDevice(ownsDevice)
{
    XMLChar::init();
    m_octetBuffer = static_cast<unsigned char *>(std::malloc(initialOctetCapacity));
    if (!m_octetBuffer)
        throw std::bad_alloc();
    std::memset(m_octetBuffer, 0, initialOctetCapacity);
    m_capacity = initialOctetCapacity;
    m_charBuffer.resize(initialCharacters);
    m_vocabulary = VectorVocabulary::make();
    m_prefixTable = m_vocabulary->prefix;
    m_elementNameTable = m_vocabulary->elementName;
    m_attributeNameTable = m_vocabulary->attributeName;
    m_characterContentChunkTable = m_vocabulary->characterContentChunk;
    m_attributeValueTable = m_vocabulary->attributeValue;
    m_attributeVerifier = new AttributeVerifier;
}

FastInfosetDecoder::~FastInfosetDecoder()
{
    // One given to the decoder may be of the giver's kind.
    if (m_ownVocabulary)
        VectorVocabulary::retire(m_vocabulary);
    else
        delete m_vocabulary;
    delete m_attributeVerifier;
    std::free(m_octetBuffer);
    if (m_ownsDevice)
        delete m_device;
}

void FastInfosetDecoder::setBufferSize(int size)
{
    // The buffer grows by itself as chunks need it; the recorded size only
    // changes in a state that construction never leaves behind.
    if (m_bufferSize > m_capacity)
        m_bufferSize = size;
}

int FastInfosetDecoder::getBufferSize() const
{
    return m_bufferSize;
}

void FastInfosetDecoder::setRegisteredEncodingAlgorithms(const QHash<QString, EncodingAlgorithm *> &algorithms)
{
    m_registeredAlgorithms = algorithms;
}

QHash<QString, EncodingAlgorithm *> FastInfosetDecoder::getRegisteredEncodingAlgorithms() const
{
    return m_registeredAlgorithms;
}

void FastInfosetDecoder::setVocabulary(VectorVocabulary *vocabulary)
{
    // The decoder owns the vocabulary it works on, so the replaced one goes.
    if (!vocabulary || vocabulary == m_vocabulary)
        return;
    delete m_vocabulary;
    m_vocabulary = vocabulary;
    m_ownVocabulary = false;
    m_prefixTable = vocabulary->prefix;
    m_elementNameTable = vocabulary->elementName;
    m_attributeNameTable = vocabulary->attributeName;
    m_characterContentChunkTable = vocabulary->characterContentChunk;
    m_attributeValueTable = vocabulary->attributeValue;
    m_localNamePositions = FirstPositions();
    m_namespaceNamePositions = FirstPositions();
}

void FastInfosetDecoder::reset()
{
    m_terminate = false;
    m_doubleTerminate = false;
}

// ---------------------------------------------------------------------------
// Input

int FastInfosetDecoder::readRefill()
{
    if (!m_device)
        throwEOF();
    const qint64 n = m_device->read(reinterpret_cast<char *>(m_octetBuffer), m_capacity);
    if (n <= 0)
        throwEOF();
    m_position = 0;
    m_limit = int(n);
    return m_octetBuffer[m_position++];
}

int FastInfosetDecoder::peekRefill()
{
    if (!m_device)
        throwEOF();
    // At the end of the data there is nothing to look at: answering with an
    // octet left over from an earlier read would invent input.
    const qint64 n = m_device->read(reinterpret_cast<char *>(m_octetBuffer), m_capacity);
    if (n <= 0)
        throwEOF();
    m_position = 0;
    m_limit = int(n);
    return m_octetBuffer[0];
}

bool FastInfosetDecoder::hasOctetsLeft() const
{
    if (m_position < m_limit)
        return true;
    if (!m_device || !m_device->isOpen())
        return false;
    char octet;
    return m_device->peek(&octet, 1) == 1;
}

int FastInfosetDecoder::peek2()
{
    if (m_limit - m_position >= 2)
        return m_octetBuffer[m_position + 1];
    if (!fillAtLeast(2))
        throwEOF();
    return m_octetBuffer[m_position + 1];
}

bool FastInfosetDecoder::fillAtLeast(int count)
{
    if (count < 0)
        return false;
    if (m_limit - m_position >= count)
        return true;
    if (!m_device)
        return false;
    const int unread = m_limit - m_position;
    if (m_position > 0 && unread > 0)
        std::memmove(m_octetBuffer, m_octetBuffer + m_position, size_t(unread));
    m_position = 0;
    m_limit = unread;

    // A seekable device tells up front whether the octets exist at all.
    const bool knownSize = !m_device->isSequential();
    if (knownSize && m_device->size() - m_device->pos() < qint64(count - unread))
        return false;

    while (m_limit < count) {
        if (m_limit == m_capacity) {
            // Grow only as far as data really arrives (or is known to exist).
            const qint64 grown = knownSize ? qint64(count) : qMin<qint64>(count, qint64(m_capacity) * 2);
            auto *buffer = static_cast<unsigned char *>(std::realloc(m_octetBuffer, size_t(grown)));
            if (!buffer)
                return false;
            m_octetBuffer = buffer;
            m_capacity = int(grown);
        }
        const qint64 n = m_device->read(reinterpret_cast<char *>(m_octetBuffer + m_limit), m_capacity - m_limit);
        if (n <= 0)
            return false;
        m_limit += int(n);
    }
    return true;
}

void FastInfosetDecoder::readOctetBufferChunk(int length)
{
    if (length < 0)
        throwEOF();
    m_chunkLength = length;
    if (!fillAtLeast(length))
        throwEOF();
}

void FastInfosetDecoder::takeChunk(qint64 length)
{
    if (length < 0 || length > std::numeric_limits<int>::max())
        throwEOF();
    // Most chunks lie in the buffer already: nothing to read or move.
    if (length <= m_limit - m_position)
        m_chunkLength = int(length);
    else
        readOctetBufferChunk(int(length));
    m_chunkStart = m_position;
    m_position += int(length);
    m_chunkCursor = 0;
    resetBits();
}

void FastInfosetDecoder::resetBits()
{
    m_freeBits = 0;
}

int FastInfosetDecoder::readBits(int n)
{
    quint32 value = 0;
    while (n > 0) {
        if (m_freeBits == 0) {
            if (m_chunkCursor >= m_chunkLength)
                throw FastInfosetMiscError(FastInfosetAlphabetNotTerminatedCorrectlyString);
            m_bitsOctet = m_octetBuffer[m_chunkStart + m_chunkCursor++];
            m_freeBits = 8;
        }
        const int take = qMin(n, m_freeBits);
        value = (value << take) | ((quint32(m_bitsOctet) >> (m_freeBits - take)) & ((1u << take) - 1));
        m_freeBits -= take;
        n -= take;
    }
    return int(value);
}

bool FastInfosetDecoder::arrayEquals(const unsigned char *octets, int offset, const QChar *chars, int count)
{
    for (int i = 0; i < count; ++i) {
        if (octets[offset + i] != chars[i].unicode())
            return false;
    }
    return true;
}

int FastInfosetDecoder::readUInt32Length(qint64 offset)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | quint32(read());
    const qint64 length = qint64(value) + offset;
    // More than a signed 32-bit length can never be delivered.
    if (length > std::numeric_limits<int>::max())
        throwEOF();
    return int(length);
}

// ---------------------------------------------------------------------------
// Header and document information

bool FastInfosetDecoder::isFastInfosetDocument()
{
    if (!fillAtLeast(4))
        throwEOF();
    if (std::memcmp(m_octetBuffer + m_position, cFastInfosetBinaryHeader, 4) == 0) {
        m_position += 4;
        return true;
    }
    for (const QString &declaration : cFastInfosetDeclValuesArray) {
        const int length = int(declaration.size());
        if (!fillAtLeast(length))
            throwEOF();
        if (!arrayEquals(m_octetBuffer, m_position, declaration.constData(), length))
            continue;
        if (!fillAtLeast(length + 4))
            throwEOF();
        if (std::memcmp(m_octetBuffer + m_position + length, cFastInfosetBinaryHeader, 4) != 0)
            return false;
        m_position += length + 4;
        return true;
    }
    return false;
}

bool FastInfosetDecoder::isFastInfosetDocument(QIODevice *device)
{
    if (!device)
        return false;
    const QByteArray header = device->read(4);
    return header.size() == 4 && std::memcmp(header.constData(), cFastInfosetBinaryHeader, 4) == 0;
}

void FastInfosetDecoder::decodeHeader()
{
    if (!isFastInfosetDocument())
        throw FastInfosetMiscError(FastInfosetNotFIDocumentErrorString);
}

void FastInfosetDecoder::decodeDII()
{
    const int b = read();
    if (b == FastInfosetDocumentInitialVocabularyFlagConst)
        decodeExternalVocabulary();
    else if (b != 0)
        throw FastInfosetMiscError(FastInfosetOptinalValuesString);
}

void FastInfosetDecoder::decodeAdditionalData()
{
    const int items = decodeNumberOfItemsOfSequence();
    for (int i = 0; i < items; ++i) {
        decodeNonEmptyOctetStringOnSecondBitAsUtf8String();
        decodeNonEmptyOctetStringLengthOnSecondBit();
    }
}

void FastInfosetDecoder::decodeExternalVocabulary()
{
    const int b1 = read();
    const int b2 = read();
    if (b1 == FastInfosetInitialVocabularyExternalVocabularyFlagConst && b2 == 0) {
        decodeExternalVocabularyURI();
        return;
    }
    if (b1 & FastInfosetInitialVocabularyExternalVocabularyFlagConst)
        decodeExternalVocabularyURI();
    if (b1 & FastInfosetInitialVocabularyRestrictedAlphabetsFlagConst)
        decodeStringVectorTable(m_vocabulary->restrictedAlphabet);
    if (b1 & FastInfosetInitialVocabularyEncodingAlgorithmsFlagConst)
        decodeStringVectorTableUtf8(m_vocabulary->encodingAlgorithm);
    if (b1 & FastInfosetInitialVocabularyPrefixesFlagConst)
        decodePrefixVectorTable(m_vocabulary->prefix);
    if (b1 & FastInfosetInitialVocabularyNamespaceNamesFlagConst)
        decodeStringVectorTableUtf8(m_vocabulary->namespaceName);
    if (b2 & FastInfosetInitialVocabularyLocalNamesFlagConst)
        decodeNCNameVectorTable(m_vocabulary->localName);
    if (b2 & FastInfosetInitialVocabularyOtherNCNamesFlagConst)
        decodeStringVectorTableUtf8(m_vocabulary->otherNCName);
    if (b2 & FastInfosetInitialVocabularyOtherUrisFlagConst)
        decodeStringVectorTableUtf8(m_vocabulary->otherURI);
    if (b2 & FastInfosetInitialVocabularyAttributeValuesFlagConst)
        decodeStringVectorTableUtf8(m_vocabulary->attributeValue);
    if (b2 & FastInfosetInitialVocabularyContentCharacterChunksFlagConst)
        decodeStringBufferTable(m_vocabulary->characterContentChunk);
    if (b2 & FastInfosetInitialVocabularyOtherStringsFlagConst)
        decodeStringVectorTable(m_vocabulary->otherString);
    if (b2 & FastInfosetInitialVocabularyElementNameSurrogatesFlagConst)
        decodeQualifiedNameTable(m_vocabulary->elementName, false);
    if (b2 & FastInfosetInitialVocabularyAttributeNameSurrogatesFlagConst)
        decodeQualifiedNameTable(m_vocabulary->attributeName, true);
}

void FastInfosetDecoder::decodeExternalVocabularyURI()
{
    if (m_externalVocabularies.isEmpty())
        throw FastInfosetMiscError(FastInfosetNoExternalVocabulariesString);
    const QString uri = decodeNonEmptyOctetStringOnSecondBitAsUtf8String();
    VectorVocabulary *external = m_externalVocabularies.value(uri);
    if (!external)
        throw FastInfosetMiscError(FastInfosetExternalVocabularyNotRegisteredString + uri);
    m_vocabulary->setExternalVocabulary(uri, external, false);
}

void FastInfosetDecoder::decodeNotations()
{
    for (;;) {
        const int b = read();
        if ((b & FastInfosetNotationsMaskConst) == FastInfosetNotationsConst) {
            decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->otherNCName);
            if (b & FastInfosetNotationsSystemIdentifierFlagConst)
                decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->otherURI);
            if (b & FastInfosetNotationsPublicIdentifierFlagConst)
                decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->otherURI);
        } else if (b == FastInfosetTerminatorFlag) {
            return;
        } else {
            throw FastInfosetMiscError(FastInfosetIIsNotTerminatedCorrectlyString);
        }
    }
}

void FastInfosetDecoder::decodeUnparsedEntities()
{
    for (;;) {
        const int b = read();
        if ((b & FastInfosetUnparsedEntitiesMaskConst) == FastInfosetUnparsedEntitiesConst) {
            decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->otherNCName);
            decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->otherURI);
            if (b & FastInfosetUnparsedEntitiesPublicIdentifierFlagConst)
                decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->otherURI);
            decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->otherNCName);
        } else if (b == FastInfosetTerminatorFlag) {
            return;
        } else {
            throw FastInfosetMiscError(FastInfosetUnparsedEntitiesString);
        }
    }
}

QString FastInfosetDecoder::decodeEncoding()
{
    return decodeNonEmptyOctetStringOnSecondBitAsUtf8String();
}

QString FastInfosetDecoder::decodeVersion()
{
    switch (decodeNonIdentifyingStringOnFirstBit()) {
    case NISTRING_STRING: {
        const QString version = charBufferString();
        if (m_addToTable)
            m_vocabulary->otherString->add(version);
        return version;
    }
    case NISTRING_INDEX: return m_vocabulary->otherString->get(m_stringIndex);
    case NISTRING_ENCODING_ALGORITHM: throw FastInfosetNotSupportedError(FastInfosetDecodingNotSupportedString);
    default: return QString();
    }
}

int FastInfosetDecoder::decodeNumberOfItemsOfSequence()
{
    const int b = read();
    if (b < 0x80)
        return b + 1;
    if ((b & 0xF0) == 0x80) {
        const int b2 = read();
        const int b3 = read();
        return (((b & 0x0F) << 16) | (b2 << 8) | b3) + 129;
    }
    throwIllegalState(FastInfosetIllegalStateString);
}

void FastInfosetDecoder::decodeStringVectorTable(FastInfosetStringVector *vector)
{
    const int items = decodeNumberOfItemsOfSequence();
    for (int i = 0; i < items; ++i) {
        if (decodeNonIdentifyingStringOnFirstBit() != NISTRING_STRING)
            throwIllegalState(FastInfosetIllegalStateString);
        vector->add(charBufferString());
    }
}

void FastInfosetDecoder::decodeStringVectorTableUtf8(FastInfosetStringVector *vector)
{
    const int items = decodeNumberOfItemsOfSequence();
    for (int i = 0; i < items; ++i)
        vector->add(decodeNonEmptyOctetStringOnSecondBitAsUtf8String());
}

void FastInfosetDecoder::decodePrefixVectorTable(FastInfosetPrefixVector *vector)
{
    const int items = decodeNumberOfItemsOfSequence();
    for (int i = 0; i < items; ++i)
        vector->add(decodeNonEmptyOctetStringOnSecondBitAsNCName());
}

void FastInfosetDecoder::decodeNCNameVectorTable(FastInfosetStringVector *vector)
{
    const int items = decodeNumberOfItemsOfSequence();
    for (int i = 0; i < items; ++i)
        vector->add(decodeNonEmptyOctetStringOnSecondBitAsNCName());
}

void FastInfosetDecoder::decodeStringBufferTable(FastInfosetStringBuffer *buffer)
{
    const int items = decodeNumberOfItemsOfSequence();
    for (int i = 0; i < items; ++i) {
        if (decodeNonIdentifyingStringOnFirstBit() != NISTRING_STRING)
            throwIllegalState(FastInfosetIllegalStateString);
        buffer->add(m_charBuffer.constData(), m_charBufferLength);
    }
}

QString FastInfosetDecoder::prefixAt(int position) const
{
    if (position == 0)
        return FastInfoseXMLNamespacePrefixConst;
    return m_prefixTable->get(position - 1);
}

QString FastInfosetDecoder::namespaceNameAt(int position) const
{
    if (position == 0)
        return FastInfoseXMLNamespaceNameConst;
    return m_vocabulary->namespaceName->get(position - 1);
}

void FastInfosetDecoder::decodeQualifiedNameTable(QualifiedNameVector *vector, bool attributes)
{
    const int items = decodeNumberOfItemsOfSequence();
    for (int i = 0; i < items; ++i) {
        const int b = read();
        const bool prefixPresent = b & FastInfosetNameSurrogatePrefixFlagConst;
        const bool namespacePresent = b & FastInfosetNameSurrogateNameFlagConst;
        if (prefixPresent && !namespacePresent)
            throw FastInfosetMiscError(FastInfosetMissingNamespaceString);
        const int prefixIndex = prefixPresent ? decodeIntegerIndexOnSecondBit() : -1;
        const int namespaceIndex = namespacePresent ? decodeIntegerIndexOnSecondBit() : -1;
        const int localIndex = decodeIntegerIndexOnSecondBit();
        const QString prefix = prefixPresent ? prefixAt(prefixIndex) : QString();
        const QString namespaceName = namespacePresent ? namespaceNameAt(namespaceIndex) : QString();
        const QString localName = m_vocabulary->localName->get(localIndex);
        FastInfosetQName *name = vector->make(prefix, namespaceName, localName, prefixIndex, namespaceIndex, localIndex);
        if (attributes)
            createAttributeKey(name);
    }
}

// ---------------------------------------------------------------------------
// Identifying strings and indexes

namespace
{
// An integer or length in one of the shared forms, its first octet given.
template <typename Read>
qint64 decodeForm(const FastInfosetIntegerForm &form, int octet, Read read, const QString &error)
{
    qint64 value = 0;
    if (!FastInfosetIntegerForms::decode(form, octet, read, value))
        throwIllegalState(error);
    return value;
}

// More than a signed 32-bit length can never be delivered.
int checkedLength(qint64 length)
{
    if (length > std::numeric_limits<int>::max())
        throwEOF();
    return int(length);
}

// The literal length of an identifying string whose first octet is b.
int isLiteralClass(int state)
{
    return state == DST::ISTRING_SMALL_LENGTH || state == DST::ISTRING_MEDIUM_LENGTH
        || state == DST::ISTRING_LARGE_LENGTH || state == DST::ISTRING_PREFIX_NAMESPACE_LENGTH_3
        || state == DST::ISTRING_PREFIX_NAMESPACE_LENGTH_5 || state == DST::ISTRING_PREFIX_NAMESPACE_LENGTH_29
        || state == DST::ISTRING_PREFIX_NAMESPACE_LENGTH_36;
}
} // namespace

int FastInfosetDecoder::decodeLongestIndexOnSecondBit(int octet)
{
    return int(decodeForm(
        FastInfosetIntegerForms::indexOnSecondBit, octet, [this] { return read(); },
        FastInfosetDecodingIndexOnSecondBitErrorString));
}

int FastInfosetDecoder::decodeIntegerIndexOnSecondBit()
{
    const int b = read();
    switch (DST::ISTRING(b)) {
    case DST::ISTRING_INDEX_SMALL:
    case DST::ISTRING_INDEX_MEDIUM:
    case DST::ISTRING_INDEX_LARGE: return decodeIntegerIndexOnSecondBit(b);
    default: throwIllegalState(FastInfosetDecodingIndexOnSecondBitErrorString);
    }
}

int FastInfosetDecoder::decodeLongestIndexOnThirdBit(int octet)
{
    return int(decodeForm(
        FastInfosetIntegerForms::indexOnThirdBit, octet, [this] { return read(); },
        FastInfosetIllegalStateStringDecodingEII));
}

int FastInfosetDecoder::decodeLongestIndexOnFourthBit(int octet)
{
    return int(decodeForm(
        FastInfosetIntegerForms::indexOnFourthBit, octet, [this] { return read(); },
        FastInfosetIllegalStateStringDecodingEII));
}

QString FastInfosetDecoder::decodeIdentifyingNonEmptyStringOnFirstBit(FastInfosetStringVector *vector)
{
    const int b = read();
    const int state = DST::ISTRING(b);
    switch (state) {
    case DST::ISTRING_SMALL_LENGTH: takeChunk((b & 0x3F) + 1); break;
    case DST::ISTRING_MEDIUM_LENGTH: takeChunk(read() + FastInfosetOctetStringLength2ndBitSmallLimitConst); break;
    case DST::ISTRING_LARGE_LENGTH:
        takeChunk(readUInt32Length(FastInfosetOctetStringLength2ndBitMediumLimitConst));
        break;
    case DST::ISTRING_INDEX_SMALL:
    case DST::ISTRING_INDEX_MEDIUM:
    case DST::ISTRING_INDEX_LARGE: {
        const int index = decodeIntegerIndexOnSecondBit(b);
        const QString &s = vector->get(index);
        m_identifier = index;
        return s;
    }
    default: throwIllegalState(FastInfosetDecodingIdentifyingString);
    }
    // A literal local name must be an NCName, or it could carry markup or a
    // colon into the names the reader reports.
    if (vector == m_vocabulary->localName) {
        // The table keeps a copy of the units, not a reference to the
        // string (a locked count change when it is added and another when
        // it goes): the caller keeps the string, and the table makes one of
        // its own only if the name is asked for by its position.
        QString s = decodeUtf8NCName();
        m_identifier = vector->add(QStringView(s)) - 1;
        return s;
    }
    decodeUtf8StringIntoCharBuffer();
    const QString s = charBufferString();
    m_identifier = vector->add(s) - 1;
    return s;
}

QString FastInfosetDecoder::decodeIdentifyingLiteral(int b, int state, bool ncname)
{
    switch (state) {
    case DST::ISTRING_MEDIUM_LENGTH: takeChunk(read() + FastInfosetOctetStringLength2ndBitSmallLimitConst); break;
    case DST::ISTRING_LARGE_LENGTH:
        takeChunk(readUInt32Length(FastInfosetOctetStringLength2ndBitMediumLimitConst));
        break;
    default: takeChunk((b & 0x3F) + 1); break;
    }
    if (ncname)
        return decodeUtf8NCName();
    decodeUtf8StringIntoCharBuffer();
    return charBufferString();
}

QString FastInfosetDecoder::prefixFromIndexOctet(int b, bool namespacePresent)
{
    switch (DST::ISTRING_PREFIX_NAMESPACE(b)) {
    case DST::ISTRING_PREFIX_NAMESPACE_INDEX_ZERO:
        if (!namespacePresent)
            throw FastInfosetMiscError(FastInfosetMissingNamespaceStringName);
        // "xml" may only be bound to the XML namespace name, index 0 as well.
        if (DST::ISTRING_PREFIX_NAMESPACE(peek()) != DST::ISTRING_PREFIX_NAMESPACE_INDEX_ZERO)
            throw FastInfosetMiscError(FastInfosetWrongNamespaceNameString);
        m_prefixPosition = m_identifier = 0;
        return FastInfoseXMLNamespacePrefixConst;
    case DST::ISTRING_INDEX_SMALL:
    case DST::ISTRING_INDEX_MEDIUM:
    case DST::ISTRING_INDEX_LARGE: {
        const int position = decodeIntegerIndexOnSecondBit(b);
        const QString prefix = prefixAt(position);
        m_prefixPosition = m_identifier = position;
        return prefix;
    }
    default: throwIllegalState(FastInfosetDecodingIdentifyingStringForPrefix);
    }
}

QString FastInfosetDecoder::namespaceNameFromIndexOctet(int b, bool prefixPresent)
{
    switch (DST::ISTRING_PREFIX_NAMESPACE(b)) {
    case DST::ISTRING_PREFIX_NAMESPACE_INDEX_ZERO:
        if (!prefixPresent)
            throw FastInfosetMiscError(FastInfosetNamespaceWithoutPrefixString);
        m_namespacePosition = m_identifier = 0;
        return FastInfoseXMLNamespaceNameConst;
    case DST::ISTRING_INDEX_SMALL:
    case DST::ISTRING_INDEX_MEDIUM:
    case DST::ISTRING_INDEX_LARGE: {
        const int position = decodeIntegerIndexOnSecondBit(b);
        const QString name = namespaceNameAt(position);
        m_namespacePosition = m_identifier = position;
        return name;
    }
    default: throwIllegalState(FastInfosetDecodingForNamespaceNameString);
    }
}

QString FastInfosetDecoder::decodeIdentifyingNonEmptyStringOnFirstBitAsPrefix(bool namespacePresent)
{
    const int b = read();
    const int state = DST::ISTRING_PREFIX_NAMESPACE(b);
    if (!isLiteralClass(state))
        return prefixFromIndexOctet(b, namespacePresent);
    const QString prefix = decodeIdentifyingLiteral(b, state, true);
    if (state == DST::ISTRING_PREFIX_NAMESPACE_LENGTH_3 && prefix == FastInfoseXMLNamespacePrefixConst)
        throw FastInfosetMiscError(FastInfosetPrefixIllegalString);
    if (state == DST::ISTRING_PREFIX_NAMESPACE_LENGTH_5 && prefix == FastInfoseXMLNSNamespacePrefixConst)
        throw FastInfosetMiscError(FastInfosetPrefixXMLNSBoundToNamespaceErrorString);
    // Positions count the built-in "xml" as 0, so the new entry k - 1 is position k.
    m_prefixPosition = m_identifier = m_prefixTable->add(prefix);
    return prefix;
}

QString FastInfosetDecoder::decodeIdentifyingNonEmptyStringOnFirstBitAsNamespaceName(bool prefixPresent)
{
    const int b = read();
    const int state = DST::ISTRING_PREFIX_NAMESPACE(b);
    if (!isLiteralClass(state))
        return namespaceNameFromIndexOctet(b, prefixPresent);
    const QString name = decodeIdentifyingLiteral(b, state, false);
    if (state == DST::ISTRING_PREFIX_NAMESPACE_LENGTH_29 && name == FastInfoseXMLNSNamespaceNameConst)
        throw FastInfosetMiscError(FastInfosetNamespaceXMLNSBoundToPrefixErrorString);
    if (state == DST::ISTRING_PREFIX_NAMESPACE_LENGTH_36 && name == FastInfoseXMLNamespaceNameConst)
        throwIllegalState(FastInfosetIllegalNamespaceNameString);
    m_namespacePosition = m_identifier = m_vocabulary->namespaceName->add(name);
    return name;
}

// Our writer only sends indexes inside a literal qualified name, but other
// encoders may legally send a literal prefix or namespace name there.
QString FastInfosetDecoder::decodeIdentifyingNonEmptyStringIndexOnFirstBitAsPrefix(bool namespacePresent)
{
    return decodeIdentifyingNonEmptyStringOnFirstBitAsPrefix(namespacePresent);
}

QString FastInfosetDecoder::decodeIdentifyingNonEmptyStringIndexOnFirstBitAsNamespaceName(bool prefixPresent)
{
    return decodeIdentifyingNonEmptyStringOnFirstBitAsNamespaceName(prefixPresent);
}

// ---------------------------------------------------------------------------
// Non-identifying strings and lengths

int FastInfosetDecoder::decodeNonIdentifyingStringOnFirstBitForm()
{
    const int b = read();
    const int state = DST::NISTRING(b);
    switch (state) {
    case DST::NISTRING_UTF8_SMALL_LENGTH:
    case DST::NISTRING_UTF8_MEDIUM_LENGTH:
    case DST::NISTRING_UTF8_LARGE_LENGTH:
        m_addToTable = b & FastInfosetNIStringAddToTableFlagConst;
        decodeOctetsOnFifthBitOfNonIdentifyingStringOnFirstBit(b);
        decodeUtf8StringIntoCharBuffer();
        return NISTRING_STRING;
    case DST::NISTRING_UTF16_SMALL_LENGTH:
    case DST::NISTRING_UTF16_MEDIUM_LENGTH:
    case DST::NISTRING_UTF16_LARGE_LENGTH:
        m_addToTable = b & FastInfosetNIStringAddToTableFlagConst;
        decodeOctetsOnFifthBitOfNonIdentifyingStringOnFirstBit(b);
        decodeUtf16StringIntoCharBuffer();
        return NISTRING_STRING;
    case DST::NISTRING_RA:
    case DST::NISTRING_EA: {
        m_addToTable = b & FastInfosetNIStringAddToTableFlagConst;
        const int b2 = read();
        m_identifier = ((b & 0x0F) << 4) | (b2 >> 4);
        decodeOctetsOnFifthBitOfNonIdentifyingStringOnFirstBit(b2);
        if (state == DST::NISTRING_EA)
            return NISTRING_ENCODING_ALGORITHM;
        decodeRestrictedAlphabetAsCharBuffer();
        return NISTRING_STRING;
    }
    case DST::NISTRING_INDEX_SMALL:
    case DST::NISTRING_INDEX_MEDIUM:
    case DST::NISTRING_INDEX_LARGE:
        m_addToTable = false;
        m_stringIndex = decodeIntegerIndexOnSecondBit(b);
        return NISTRING_INDEX;
    case DST::NISTRING_EMPTY_STRING:
        m_addToTable = false;
        m_charBufferLength = 0;
        return NISTRING_EMPTY_STRING;
    default: throwIllegalState(FastInfosetDecodingNonIdentifyingString);
    }
}

int FastInfosetDecoder::decodeNonEmptyOctetStringLengthOnSecondBit()
{
    const int b = read();
    // Bit 1 belongs to the item and is 0 before a length.
    if (b & 0x80)
        throwIllegalState(FastInfosetDecodingNonEmptyOctetString);
    const int length = checkedLength(decodeForm(
        FastInfosetIntegerForms::lengthOnSecondBit, b, [this] { return read(); },
        FastInfosetDecodingNonEmptyOctetString));
    takeChunk(length);
    return length;
}

int FastInfosetDecoder::decodeOctetsOnFifthBitOfNonIdentifyingStringOnFirstBit(int octet)
{
    // Lengths up to 264 (nearly every value) are read here; the general
    // form takes the rest: 0 + 3 bits for 1 to 8, 1000 + 8 bits for 9 to 264.
    int length;
    if ((octet & 0x08) == 0)
        length = (octet & 0x07) + 1;
    else if ((octet & 0x0F) == 0x08)
        length = read() + 9;
    else
        length = checkedLength(decodeForm(
            FastInfosetIntegerForms::lengthOnFifthBit, octet, [this] { return read(); },
            FastInfosetDecodingOctetsErrorString));
    takeChunk(length);
    return length;
}

int FastInfosetDecoder::decodeOctetsOnSeventhBitOfNonIdentifyingStringOnThirdBit(int octet)
{
    // Likewise up to 258: 0 + 1 bit for 1 and 2, 10 + 8 bits for 3 to 258.
    int length;
    if ((octet & 0x02) == 0)
        length = (octet & 0x01) + 1;
    else if ((octet & 0x03) == 0x02)
        length = read() + 3;
    else
        length = checkedLength(decodeForm(
            FastInfosetIntegerForms::lengthOnSeventhBit, octet, [this] { return read(); },
            FastInfosetDecodingOctetsErrorString));
    takeChunk(length);
    return length;
}

void FastInfosetDecoder::decodeNonEmptyOctetStringOnSecondBitAsUtf8CharArray()
{
    decodeNonEmptyOctetStringLengthOnSecondBit();
    decodeUtf8StringIntoCharBuffer();
}

QString FastInfosetDecoder::decodeNonEmptyOctetStringOnSecondBitAsUtf8String()
{
    decodeNonEmptyOctetStringOnSecondBitAsUtf8CharArray();
    return charBufferString();
}

QString FastInfosetDecoder::decodeNonEmptyOctetStringOnSecondBitAsNCName()
{
    decodeNonEmptyOctetStringLengthOnSecondBit();
    return decodeUtf8NCName();
}

// ---------------------------------------------------------------------------
// Characters

void FastInfosetDecoder::ensureCharBuffer(qint64 characters)
{
    if (characters > std::numeric_limits<int>::max())
        throwEOF();
    if (characters > m_charBuffer.size())
        m_charBuffer.resize(qsizetype(characters));
}

unsigned int FastInfosetDecoder::decodeTwoToFourByteUtf8Character(unsigned char lead, int &position, int end)
{
    switch (DST::UTF8(lead)) {
    case DST::UTF8_TWO_BYTES: {
        if (position >= end)
            throwIllegalState(FastInfosetDeliminatorTooSmallString);
        const int b2 = m_octetBuffer[position++];
        if ((b2 & 0xC0) != 0x80)
            throwIllegalState(FastInfosetUTF8EncodedString);
        return ((lead & 0x1F) << 6) | (b2 & 0x3F);
    }
    case DST::UTF8_THREE_BYTES: return decodeUtf8ThreeByteChar(position, end, lead);
    case DST::UTF8_FOUR_BYTES: return decodeUtf8FourByteChar(position, end, lead);
    default: throwIllegalState(FastInfosetUTF8EncodedString);
    }
}

unsigned int FastInfosetDecoder::decodeUtf8ThreeByteChar(int &position, int end, unsigned char lead)
{
    if (end - position < 2)
        throwIllegalState(FastInfosetDeliminatorTooSmallString);
    const int b2 = m_octetBuffer[position++];
    const int b3 = m_octetBuffer[position++];
    if ((b2 & 0xC0) != 0x80 || (b3 & 0xC0) != 0x80 || (lead == 0xE0 && b2 < 0xA0) // overlong
        || (lead == 0xED && b2 >= 0xA0)) // encoded surrogate
        throwIllegalState(FastInfosetUTF8EncodedString);
    const unsigned int ch = ((lead & 0x0F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F);
    if (!XMLChar::isValid(ch))
        throwIllegalState(FastInfosetUTF8EncodedString);
    return ch;
}

unsigned int FastInfosetDecoder::decodeUtf8FourByteChar(int &position, int end, unsigned char lead)
{
    if (end - position < 3)
        throwIllegalState(FastInfosetDeliminatorTooSmallString);
    const int b2 = m_octetBuffer[position++];
    const int b3 = m_octetBuffer[position++];
    const int b4 = m_octetBuffer[position++];
    if ((b2 & 0xC0) != 0x80 || (b3 & 0xC0) != 0x80 || (b4 & 0xC0) != 0x80 || (lead == 0xF0 && b2 < 0x90))
        throwIllegalState(FastInfosetUTF8EncodedString);
    const unsigned int ch = ((lead & 0x07) << 18) | ((b2 & 0x3F) << 12) | ((b3 & 0x3F) << 6) | (b4 & 0x3F);
    if (ch > 0x10FFFF)
        throwIllegalState(FastInfosetUTF8EncodedString);
    m_highSurrogate = XMLChar::highSurrogate(ch);
    m_lowSurrogate = XMLChar::lowSurrogate(ch);
    return ch;
}

// What XML takes of the units three octets of UTF-8 give: not an overlong
// form, not a surrogate, not U+FFFE or U+FFFF.
namespace
{
inline bool takesThreeOctetUnit(unsigned int ch)
{
    return ch >= 0x800 && XMLChar::isValidFromU0800(ch);
}

#ifdef __SSE2__
// Printable ASCII, most of any text, widened sixteen octets at a time from
// p up to the first other octet (p and out are moved past what is taken).
// All sixteen units are stored: the target has room for one unit per
// octet of the chunk, and the units past the run are written again. A
// chunk's last few octets (most of a short value) take the same step,
// reading on into the octets read after the chunk (up to `readable`),
// while the target has room for sixteen units (up to `roomEnd`). Not at an
// octet of another script, where it would find no ASCII at all, nor at a
// lone ASCII octet before one (the space between words of another script),
// where a step of one octet is a fraction of it.
inline void widenPrintableAscii(const unsigned char *&p, const unsigned char *end, QChar *&out,
                                const unsigned char *readable, const QChar *roomEnd)
{
    if (end - p < 2 || (p[0] | p[1]) >= 0x80 || (end - p < 16 && (p + 16 > readable || out + 16 > roomEnd)))
        return;
    const __m128i control = _mm_set1_epi8(0x1F);
    const __m128i zero = _mm_setzero_si128();
    for (;;) {
        const __m128i octets = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        // Signed: octets from 0x80 up compare below 0x20 too.
        const int printable = _mm_movemask_epi8(_mm_cmpgt_epi8(octets, control));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(octets, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(octets, zero));
        const qsizetype left = end - p;
        const qsizetype run = printable == 0xFFFF ? 16 : qCountTrailingZeroBits(quint32(~printable));
        if (run >= left) {
            out += left;
            p = end;
            return;
        }
        p += run;
        out += run;
        if (run < 16 || (end - p < 16 && (p + 16 > readable || out + 16 > roomEnd)))
            return;
    }
}
#endif

// Characters of one and two octets, sixteen octets a step, where the
// processor can (p and out are moved past what is taken).
const auto utf8ToUtf16Groups = fastInfosetUtf8Groups().toUtf16;

inline bool utf8InGroups(const unsigned char *&p, const unsigned char *end, QChar *&out, const QChar *roomEnd)
{
    // A step takes sixteen octets: a short value is not worth the call.
    if (!utf8ToUtf16Groups || end - p < 16)
        return false;
    std::ptrdiff_t written = 0;
    const std::ptrdiff_t taken
        = utf8ToUtf16Groups(p, end - p, reinterpret_cast<char16_t *>(out), roomEnd - out, &written);
    p += taken;
    out += written;
    return taken > 0;
}
} // namespace

int FastInfosetDecoder::decodeUtf8Into(QChar *target, int offset, qsizetype room)
{
    // Text all of printable ASCII (names, numbers, most values) needs
    // nothing of the general loop, whose registers cost a short value more
    // than its step.
    const unsigned char *p = m_octetBuffer + m_chunkStart;
    const unsigned char *const end = p + m_chunkLength;
    QChar *out = target + offset;
#ifdef __SSE2__
    widenPrintableAscii(p, end, out, m_octetBuffer + m_limit, target + room);
#endif
    if (p == end)
        return int(out - target) - offset;
    return decodeOtherUtf8Into(p, out, target, offset, room);
}

int FastInfosetDecoder::decodeOtherUtf8Into(const unsigned char *p, QChar *out, QChar *target, int offset,
                                            qsizetype room)
{
    // Pointers in locals: nothing in the loop moves the octets, and
    // members would be loaded again after every call the slow step makes.
    const unsigned char *const in = m_octetBuffer;
    const unsigned char *const end = in + m_chunkStart + m_chunkLength;
    while (p < end) {
#ifdef __SSE2__
        widenPrintableAscii(p, end, out, in + m_limit, target + room);
        if (p == end)
            break;
#endif
        unsigned int b = *p;
        if (b < 0x80) {
            // Printable ASCII needs no table look-up.
            if (b >= 0x20 || DST::UTF8(int(b)) == DST::UTF8_ONE_BYTE) {
                *out++ = QChar(ushort(b));
                ++p;
                continue;
            }
        } else if (b - 0xC2 <= 0xDF - 0xC2 && utf8InGroups(p, end, out, target + room)) {
            // Two-octet characters with the ASCII between them (words of
            // Cyrillic and their spaces, accented Latin), in steps of
            // sixteen octets where the processor can; the steps below take
            // what it leaves.
            continue;
        } else if (b - 0xC2 <= 0xDF - 0xC2) {
            // Two octets (Latin letters with marks, Greek, Cyrillic,
            // Hebrew, Arabic), every one of them a character XML takes.
#ifdef __SSE2__
            // A word of them (another two-octet lead after this one): eight
            // at a time where sixteen octets can be read and eight units
            // stored. A 16-bit lane holds a lead in its low octet and what
            // follows in its high one, and is a character when the lead is
            // C2 to DF and the next a continuation. Lanes past the first
            // that is not are stored and written again; so are those past
            // the chunk, never counted.
            if (end - p >= 4 && p[2] - 0xC2u <= 0xDF - 0xC2) {
                const unsigned char *const from = p;
                while (end - p >= 16 || (p + 16 <= in + m_limit && out + 8 <= target + room)) {
                    const __m128i lanes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
                    const __m128i shaped = _mm_cmpeq_epi16(_mm_and_si128(lanes, _mm_set1_epi16(short(0xC0E0))),
                                                           _mm_set1_epi16(short(0x80C0)));
                    const __m128i overlong
                        = _mm_cmpeq_epi16(_mm_and_si128(lanes, _mm_set1_epi16(0x1E)), _mm_setzero_si128());
                    const int pairs = _mm_movemask_epi8(_mm_andnot_si128(overlong, shaped));
                    const __m128i units = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(lanes, _mm_set1_epi16(0x1F)), 6),
                                                       _mm_and_si128(_mm_srli_epi16(lanes, 8), _mm_set1_epi16(0x3F)));
                    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), units);
                    const qsizetype run = std::min<qsizetype>(
                        pairs == 0xFFFF ? 8 : qCountTrailingZeroBits(quint32(~pairs)) / 2, (end - p) / 2);
                    p += 2 * run;
                    out += run;
                    if (run < 8)
                        break;
                }
                if (p != from)
                    continue;
            }
#endif
            if (end - p >= 2 && (p[1] & 0xC0) == 0x80) {
                *out++ = QChar(ushort(((b & 0x1F) << 6) | (p[1] & 0x3F)));
                p += 2;
                continue;
            }
        } else if ((b & 0xF0) == 0xE0) {
            // Three octets (the rest of the first plane: ideographs, kana,
            // Hangul, Indic scripts, typographic punctuation), for what XML
            // takes of them: from U+0800 up to U+FFFD without the
            // surrogates. A run of them at a time, as above.
            const unsigned char *const from = p;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
            // Two at a time where eight octets can be read: both shaped as
            // three octets are, and both taken.
            while (end - p >= 6 && p + 8 <= in + m_limit) {
                quint64 w;
                std::memcpy(&w, p, sizeof w);
                if ((w & 0xC0C0F0C0C0F0ull) != 0x8080E08080E0ull)
                    break;
                const unsigned int first = unsigned(((w & 0x0F) << 12) | ((w >> 2) & 0xFC0) | ((w >> 16) & 0x3F));
                const unsigned int second
                    = unsigned(((w >> 12) & 0xF000) | ((w >> 26) & 0xFC0) | ((w >> 40) & 0x3F));
                if (!takesThreeOctetUnit(first) || !takesThreeOctetUnit(second))
                    break;
                out[0] = QChar(ushort(first));
                out[1] = QChar(ushort(second));
                out += 2;
                p += 6;
            }
            if (p != from)
                continue;
#endif
            while (end - p >= 3) {
                const unsigned int b2 = p[1];
                const unsigned int b3 = p[2];
                const unsigned int ch = ((b & 0x0F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F);
                if ((b2 & 0xC0) != 0x80 || (b3 & 0xC0) != 0x80 || !takesThreeOctetUnit(ch))
                    break;
                *out++ = QChar(ushort(ch));
                p += 3;
                if (p == end || ((b = *p) & 0xF0) != 0xE0)
                    break;
            }
            if (p != from)
                continue;
        }
        // Four octets, and whatever is refused, with its reason.
        int at = int(p - in) + 1;
        const unsigned int ch = decodeTwoToFourByteUtf8Character(static_cast<unsigned char>(b), at, int(end - in));
        p = in + at;
        if (ch > 0xFFFF) {
            *out++ = QChar(m_highSurrogate);
            *out++ = QChar(m_lowSurrogate);
        } else {
            *out++ = QChar(ushort(ch));
        }
    }
    return int(out - target) - offset;
}

void FastInfosetDecoder::decodeUtf8StringIntoCharBuffer()
{
    // UTF-8 never yields more 16-bit units than it has octets; sixteen
    // more let a short value be widened in one step.
    ensureCharBuffer(qint64(m_chunkLength) + 16);
    m_charBufferLength = decodeUtf8Into(m_charBuffer.data(), 0, m_charBuffer.size());
}

void FastInfosetDecoder::decodeUtf8StringAsCharBuffer()
{
    decodeUtf8StringIntoCharBuffer();
}

QString FastInfosetDecoder::decodeUtf8StringAsString()
{
    decodeUtf8StringIntoCharBuffer();
    return charBufferString();
}

int FastInfosetDecoder::decodeUtf8StringAsCharBuffer(QChar *target, int offset)
{
    return decodeUtf8Into(target, offset, qsizetype(offset) + m_chunkLength);
}

unsigned int FastInfosetDecoder::decodeUtf8NCNameTwoToFourByteCharacters(unsigned char lead, int &position, int end,
                                                                         bool start)
{
    unsigned int ch = 0;
    switch (DST::UTF8_NCNAME(lead)) {
    case DST::UTF8_TWO_BYTES:
    case DST::UTF8_THREE_BYTES:
    case DST::UTF8_FOUR_BYTES: ch = decodeTwoToFourByteUtf8Character(lead, position, end); break;
    default: throwIllegalState(FastInfosetUTF8EncodedNCNameString);
    }
    if (start ? !XMLChar::isNCNameStart(ch) : !XMLChar::isNCName(ch))
        throwIllegalState(FastInfosetUTF8EncodedNCNameString);
    return ch;
}

QString FastInfosetDecoder::decodeUtf8NCName()
{
    // A unit per octet is the most UTF-8 gives. A name is mostly made once
    // and kept by the tables: it becomes part of a block of names.
    const unsigned char *in = m_octetBuffer + m_chunkStart;
    const int length = m_chunkLength;
#ifdef __SSE2__
    // A name of up to sixteen octets with sixteen read from its start (the
    // octets after it are read too, never taken): checked and widened at
    // once when all its octets are ASCII of a name.
    if (length >= 1 && length <= 16 && m_chunkStart + 16 <= m_limit) {
        const __m128i octets = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
        if (AsciiNames::allOfName(octets, (1u << length) - 1)) {
            char16_t *units = m_names.room(16);
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i *>(units), _mm_unpacklo_epi8(octets, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(units + 8), _mm_unpackhi_epi8(octets, zero));
            return m_names.commit(length);
        }
    }
#endif
    QChar *out = reinterpret_cast<QChar *>(m_names.room(m_chunkLength));
    // Most names are ASCII: each octet is its unit, checked by the table
    // alone, in a loop that keeps everything in registers. The first octet
    // that is not ASCII, or not of a name, goes to the loop below.
    int count = 0;
    if (length > 0 && DST::UTF8_NCNAME(in[0]) == DST::UTF8_NCNAME_NCNAME) {
        out[0] = QChar(in[0]);
        for (count = 1; count < length; ++count) {
            const unsigned char b = in[count];
            if (unsigned(DST::UTF8_NCNAME(b)) > unsigned(DST::UTF8_NCNAME_NCNAME_CHAR))
                break;
            out[count] = QChar(b);
        }
        if (count == length)
            return m_names.commit(count);
    }
    int position = m_chunkStart + count;
    const int end = m_chunkStart + m_chunkLength;
    bool start = count == 0;
    while (position < end) {
        const unsigned char b = m_octetBuffer[position++];
        const int state = DST::UTF8_NCNAME(b);
        if (state == DST::UTF8_NCNAME_NCNAME || (!start && state == DST::UTF8_NCNAME_NCNAME_CHAR)) {
            out[count++] = QChar(b);
        } else if (state == DST::UTF8_NCNAME_NCNAME_CHAR) {
            throwIllegalState(FastInfosetUTF8EncodedNCNameString);
        } else {
            out[count++] = QChar(ushort(decodeUtf8NCNameTwoToFourByteCharacters(b, position, end, start)));
        }
        start = false;
    }
    return m_names.commit(count);
}

int FastInfosetDecoder::decodeUtf16Into(QChar *target, int offset)
{
    // An odd octet count cannot be a sequence of 16-bit units.
    if (m_chunkLength % 2 != 0)
        throwIllegalState(FastInfosetDecodingNonIdentifyingString);
    int position = m_chunkStart;
    const int end = m_chunkStart + m_chunkLength;
    int count = offset;
    while (position < end) {
        const ushort unit = ushort((m_octetBuffer[position] << 8) | m_octetBuffer[position + 1]);
        position += 2;
        if (XMLChar::isHighSurrogate(unit)) {
            if (position >= end)
                throwIllegalState(FastInfosetDecodingNonIdentifyingString);
            const ushort low = ushort((m_octetBuffer[position] << 8) | m_octetBuffer[position + 1]);
            if (!XMLChar::isLowSurrogate(low))
                throwIllegalState(FastInfosetDecodingNonIdentifyingString);
            position += 2;
            target[count++] = QChar(unit);
            target[count++] = QChar(low);
        } else if (!XMLChar::isValid(unit)) {
            throwIllegalState(FastInfosetDecodingNonIdentifyingString);
        } else {
            target[count++] = QChar(unit);
        }
    }
    return count - offset;
}

void FastInfosetDecoder::decodeUtf16StringIntoCharBuffer()
{
    ensureCharBuffer(m_chunkLength / 2);
    m_charBufferLength = decodeUtf16Into(m_charBuffer.data(), 0);
}

void FastInfosetDecoder::decodeUtf16StringAsCharBuffer()
{
    decodeUtf16StringIntoCharBuffer();
}

QString FastInfosetDecoder::decodeUtf16StringAsString()
{
    decodeUtf16StringIntoCharBuffer();
    return charBufferString();
}

// ---------------------------------------------------------------------------
// Restricted alphabets

void FastInfosetDecoder::decodeRestrictedAlphabetAsCharBuffer()
{
    const int id = m_identifier;
    if (id <= FastInfosetRestrictedAlphabetBuiltinEndConst) {
        decodeFourBitAlphabetOctetsAsCharBuffer(FastInfosetBuiltInRestrictedAlphabets[id]);
        return;
    }
    if (id < FastInfosetRestrictedAlphabetApplicationStartConst)
        throw FastInfosetMiscError(FastInfosetAlphabetIdentifiersReservedString);
    const int entry = id - FastInfosetRestrictedAlphabetApplicationStartConst;
    FastInfosetStringVector *alphabets = m_vocabulary->restrictedAlphabet;
    if (entry >= alphabets->getSize() || alphabets->get(entry).isEmpty())
        throw FastInfosetMiscError(FastInfosetAlphabetNotPresentErrorString + fastInfosetMessageNumber(id));
    decodeAlphabetOctetsAsCharBuffer(alphabets->get(entry));
}

QString FastInfosetDecoder::decodeRestrictedAlphabetAsString()
{
    decodeRestrictedAlphabetAsCharBuffer();
    return charBufferString();
}

void FastInfosetDecoder::decodeFourBitAlphabetOctetsAsCharBuffer(const QString &alphabet)
{
    ensureCharBuffer(qint64(m_chunkLength) * 2);
    m_charBufferLength = 0;
    const int size = int(alphabet.size());
    for (int i = 0; i < m_chunkLength; ++i) {
        const int octet = m_octetBuffer[m_chunkStart + i];
        const int high = octet >> 4;
        const int low = octet & 0x0F;
        if (high == 0x0F)
            throw FastInfosetMiscError(FastInfosetAlphabetNotTerminatedCorrectlyString);
        if (high >= size)
            throw FastInfosetMiscError(FastInfosetCharacterOutofAlphabetRangeString);
        appendChar(alphabet.at(high).unicode());
        if (low == 0x0F) {
            // The padding nibble may only close the last octet.
            if (i != m_chunkLength - 1)
                throw FastInfosetMiscError(FastInfosetAlphabetNotTerminatedCorrectlyString);
            break;
        }
        if (low >= size)
            throw FastInfosetMiscError(FastInfosetCharacterOutofAlphabetRangeString);
        appendChar(alphabet.at(low).unicode());
    }
}

void FastInfosetDecoder::decodeAlphabetOctetsAsCharBuffer(const QString &alphabet)
{
    const int size = int(alphabet.size());
    if (size < 2)
        throw FastInfosetIllegalArgumentError(FastInfosetAlphabetMustContain2orMoreCharsString);
    int bits = 1;
    while (bits < 31 && (qint64(1) << bits) <= size)
        ++bits;
    const qint64 count = qint64(m_chunkLength) * 8 / bits;
    if (count == 0)
        throw FastInfosetMiscError(FastInfosetUnknownErrorString);
    ensureCharBuffer(count);
    m_charBufferLength = 0;
    m_chunkCursor = 0;
    resetBits();
    const int terminator = bits <= 7 ? (1 << bits) - 1 : -1;
    for (qint64 i = 0; i < count; ++i) {
        const int code = readBits(bits);
        if (code == terminator) {
            if ((i * bits) / 8 != m_chunkLength - 1)
                throw FastInfosetMiscError(FastInfosetAlphabetNotTerminatedCorrectlyString);
            break;
        }
        if (code >= size)
            throw FastInfosetMiscError(FastInfosetCharacterOutofAlphabetRangeString);
        appendChar(alphabet.at(code).unicode());
    }
}

QString FastInfosetDecoder::decodeRAOctetsAsString(const QString &alphabet)
{
    decodeAlphabetOctetsAsCharBuffer(alphabet);
    return charBufferString();
}

// ---------------------------------------------------------------------------
// Element names and comparisons

const FastInfosetQName *FastInfosetDecoder::decodeEIIIndexMedium()
{
    return m_elementNameTable->get(decodeIntegerIndexOnThirdBit(m_currentOctet));
}

const FastInfosetQName *FastInfosetDecoder::decodeEIIIndexLarge()
{
    return m_elementNameTable->get(decodeIntegerIndexOnThirdBit(m_currentOctet));
}

int FastInfosetDecoder::firstPosition(const FastInfosetStringVector *table, FirstPositions &positions, int position)
{
    table->view(position); // throws for a position outside the table
    // Entries are only ever appended, so the list catches up with the table.
    for (int i = int(positions.first.size()); i < table->getSize(); ++i) {
        // Half full at most: probes stay short.
        if (2 * (positions.used + 1) > int(positions.places.size())) {
            std::vector<FirstPositions::Slot> grown(std::max<size_t>(64, 2 * positions.places.size()));
            const size_t mask = grown.size() - 1;
            for (const FirstPositions::Slot &slot : positions.places) {
                if (slot.position == 0)
                    continue;
                size_t at = size_t(quint32(slot.hash)) & mask;
                while (grown[at].position != 0)
                    at = (at + 1) & mask;
                grown[at] = slot;
            }
            positions.places.swap(grown);
        }
        const QStringView text = table->view(i);
        const int hash = FastInfosetHash::unitsHash(text.data(), text.size());
        const size_t mask = positions.places.size() - 1;
        size_t at = size_t(quint32(hash)) & mask;
        int first = i;
        for (; positions.places[at].position != 0; at = (at + 1) & mask) {
            const FirstPositions::Slot &slot = positions.places[at];
            if (slot.hash == hash && table->view(slot.position - 1) == text) {
                first = slot.position - 1;
                break;
            }
        }
        if (first == i) {
            positions.places[at] = { hash, i + 1 };
            ++positions.used;
        }
        positions.first.push_back(first);
    }
    return positions.first[size_t(position)];
}

void FastInfosetDecoder::createAttributeKey(FastInfosetQName *name)
{
    // Namespace positions count the XML namespace name as 0 (vector entry
    // k - 1 is position k); the name stores position + 1, 0 for none.
    int namespaceKey = name->decodeNamespaceNameIndex();
    if (namespaceKey > 1)
        namespaceKey = firstPosition(m_vocabulary->namespaceName, m_namespaceNamePositions, namespaceKey - 2) + 2;
    const int localNameKey = firstPosition(m_vocabulary->localName, m_localNamePositions, name->decodeLocalNameIndex());
    name->createAttributeValues(m_attributeVerifier->getMapSize(), namespaceKey, localNameKey);
}

bool FastInfosetDecoder::compareCharsWithCharBufferFromEndToStart(const QChar *chars, int length) const
{
    if (length != m_charBufferLength)
        return false;
    for (int i = length - 1; i >= 0; --i) {
        if (m_charBuffer.at(i) != chars[i])
            return false;
    }
    return true;
}
