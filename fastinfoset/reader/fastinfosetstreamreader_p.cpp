// SPDX-License-Identifier: MIT
#include "fastinfosetstreamreader_p.h"
#include "fastinfosetstreamreader.h"

#include "algorithmvalues_p.h"
#include "attributeverifier_p.h"
#include "decoderstatetables_p.h"
#include "encodingalgorithm_p.h"
#include "fastinfosethash_p.h"
#include "fastinfosetalgorithmbuffer_p.h"
#include "floatingpointencodingalgorithm_p.h"
#include "integerencodingalgorithm_p.h"
#include "fastinfosetattributes_p.h"
#include "fastinfosetconstants.h"
#include "fastinfosetexception_p.h"
#include "fastinfosetqname_p.h"
#include "fastinfosetvector_p.h"
#include "fastinfosetvocabulary_p.h"
#include "xmlchar_p.h"
#include "xmlstreamattribute_p.h"

#include <ixmlstream.h>

#include <QtCore/qxmlstream.h>

#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <type_traits>

using DST = DecoderStateTables;

namespace
{
const int initialStackSize = 32;
const int initialDeclarationSlots = 32;
const int base64AlgorithmId = 1;
const int cdataAlgorithmId = 9;
// Up to this many attributes, duplicates are found by comparing each with
// the ones before it.
const int fewAttributes = 8;

// The names of tokens that have no element name, made once.
enum NodeName
{
    DocumentNode,
    TextNode,
    CdataNode,
    CommentNode,
    DtdNode
};
const QString &nodeName(NodeName node)
{
    static const QString names[]
        = { QStringLiteral("#document"), QStringLiteral("#text"), QStringLiteral("#cdata-section"),
            QStringLiteral("#comment"), QStringLiteral("dtd") };
    return names[node];
}

QVariant algorithmValue(EncodingAlgorithm *algorithm, const unsigned char *data, int length)
{
    const std::unique_ptr<FastInfosetAlgorithmBuffer> buffer(algorithm->decodeFromBytes(data, 0, length));
    QVariant value;
    algorithm->convertToValue(buffer.get(), value);
    return value;
}

// The numeric algorithms whose data the reader decodes into a buffer it
// keeps (indexed from AlgorithmShort; booleans have none): a new buffer per
// value cost two allocations and two frees, more than the value itself.
const FastInfosetAlgorithmBuffer::Kind reusedBufferKinds[]
    = { FastInfosetAlgorithmBuffer::KindShort, FastInfosetAlgorithmBuffer::KindInt,
        FastInfosetAlgorithmBuffer::KindLong,  FastInfosetAlgorithmBuffer::KindBool,
        FastInfosetAlgorithmBuffer::KindFloat, FastInfosetAlgorithmBuffer::KindDouble };

void decodeNumbers(int id, BuiltInEncodingAlgorithm *algorithm, FastInfosetAlgorithmBuffer *buffer,
                   const unsigned char *data, int length)
{
    switch (id) {
    case FastInfoset::AlgorithmShort:
        static_cast<ShortEncodingAlgorithm *>(algorithm)->decodeFromBytesToShortArray(buffer, 0, data, 0, length);
        break;
    case FastInfoset::AlgorithmInt:
        static_cast<IntEncodingAlgorithm *>(algorithm)->decodeFromBytesToIntArray(buffer, 0, data, 0, length);
        break;
    case FastInfoset::AlgorithmLong:
        static_cast<LongEncodingAlgorithm *>(algorithm)->decodeFromBytesToLongBuffer(buffer, 0, data, 0, length);
        break;
    case FastInfoset::AlgorithmFloat:
        static_cast<FloatEncodingAlgorithm *>(algorithm)->decodeFromBytesToFloatBuffer(buffer, 0, data, 0, length);
        break;
    case FastInfoset::AlgorithmDouble:
        static_cast<DoubleEncodingAlgorithm *>(algorithm)->decodeFromBytesToDoubleBuffer(buffer, 0, data, 0, length);
        break;
    default: break;
    }
}

QVariant applicationAlgorithmValue(const QHash<QString, EncodingAlgorithm *> &registered, const QString &uri,
                                   const unsigned char *data, int length)
{
    EncodingAlgorithm *algorithm = registered.value(uri);
    if (!algorithm)
        throw FastInfosetEncodingAlgorithmError(FastInfosetAlgorithmDataCannotBeReportedString);
    return algorithmValue(algorithm, data, length);
}

// The algorithm id of an encoding-algorithm item is split over two octets.
int characterChunkAlgorithmId(int octet, int next)
{
    return ((octet & 0x03) << 6) | (next >> 2);
}
} // namespace

FastInfosetStreamReaderPrivate::FastInfosetStreamReaderPrivate(QIODevice *device, bool ownsDevice)
    : FastInfosetDecoder(device, ownsDevice)
    , m_stack(initialStackSize)
    , m_declaredPrefixes(initialDeclarationSlots)
    , m_declaredNamespaces(initialDeclarationSlots)
    , m_declaredPrefixPositions(initialDeclarationSlots, -1)
    , m_encoding(QStringLiteral("UTF-8"))
{
    reset();
}

FastInfosetStreamReaderPrivate::~FastInfosetStreamReaderPrivate() = default;

namespace
{
// A typed attribute is mostly one number: it is read straight from its
// octets, as the algorithm's own conversion gives a single value, and set
// in place where the variant already holds that type.
template <typename Wire, typename Value = Wire>
bool setNumber(const unsigned char *data, int length, QVariant &value)
{
    if (length != int(sizeof(Wire)))
        return false;
    value.setValue(Value(AlgorithmValues::readBigEndian<Wire>(data)));
    return true;
}

bool readSingleNumber(int id, const unsigned char *data, int length, QVariant &value)
{
    switch (id) {
    case FastInfoset::AlgorithmShort: return setNumber<short>(data, length, value);
    case FastInfoset::AlgorithmInt: return setNumber<int>(data, length, value);
    case FastInfoset::AlgorithmLong: return setNumber<qint64, qlonglong>(data, length, value);
    case FastInfoset::AlgorithmFloat: return setNumber<float>(data, length, value);
    case FastInfoset::AlgorithmDouble: return setNumber<double>(data, length, value);
    default: return false;
    }
}
} // namespace

QVariant FastInfosetStreamReaderPrivate::builtInAlgorithmValue(int id, const unsigned char *data, int length)
{
    QVariant value;
    if (readSingleNumber(id, data, length, value))
        return value;
    BuiltInEncodingAlgorithm *algorithm
        = BuiltInEncodingAlgorithmFactory::getAlgorithm(FastInfoset::EncodingAlgorithmId(id));
    if (!algorithm)
        throw FastInfosetNotSupportedError(FastInfosetUnsupportedBuiltInAlgorithmString + QString::number(id));
    const int slot = id - FastInfoset::AlgorithmShort;
    if (slot < 0 || slot >= int(std::size(reusedBufferKinds)) || id == FastInfoset::AlgorithmBoolean)
        return algorithmValue(algorithm, data, length);
    std::unique_ptr<FastInfosetAlgorithmBuffer> &buffer = m_valueBuffers[slot];
    if (!buffer)
        buffer = std::make_unique<FastInfosetAlgorithmBuffer>(reusedBufferKinds[slot]);
    // As the algorithm's own decoding: the count first (a partial value is
    // refused there), then the values.
    buffer->setLength(algorithm->getPrimtiveLengthFromOctetLength(length));
    decodeNumbers(id, algorithm, buffer.get(), data, length);
    algorithm->convertToValue(buffer.get(), value);
    return value;
}

bool FastInfosetStreamReaderPrivate::hasNext() const
{
    return m_token.type != QXmlStreamReader::EndDocument;
}

// ---------------------------------------------------------------------------
// Walking the document

// A terminator closing the open element; a double one ends its parent too.
Q_ALWAYS_INLINE void FastInfosetStreamReaderPrivate::endElement(int terminator)
{
    popStack();
    m_token.type = QXmlStreamReader::EndElement;
    if (terminator == FastInfosetDoubleTerminatorFlag)
        m_pending = PendingSecondTerminator;
    else if (m_endSlot > 0)
        m_pending = PendingNamespacesOutOfScope;
}

// The terminator of the document's own list. Its second half, in a double
// one, would end a list that is not there; and a document needs an element,
// as its XML does. The first stack entry is written by the first element
// and never cleared, so it tells whether one came.
void FastInfosetStreamReaderPrivate::endDocument(int terminator)
{
    if (terminator == FastInfosetDoubleTerminatorFlag)
        throw FastInfosetIllegalStateError(FastInfosetTerminatorWithoutListString);
    if (!m_stack.front().name)
        throw FastInfosetIllegalStateError(FastInfosetDocumentWithoutElementString);
    m_pending = PendingDocumentEnded;
    m_token.type = QXmlStreamReader::EndDocument;
}

Q_ALWAYS_INLINE void FastInfosetStreamReaderPrivate::readItem()
{
    for (;;) {
        // The text's view is read only at a Characters token, which sets
        // it; what it is made from stays until then.
        m_token.textPending = false;
        // Algorithm data are rare: most items find nothing to forget.
        if (Q_UNLIKELY(m_algorithmId >= 0)) {
            m_algorithmData.clear();
            m_algorithmId = -1;
        }
        m_endSlot = 0;
        const int b = read();
        // An element by a table position below 32, with attributes or
        // not, is the commonest item: told from its octet alone, without
        // the table lookup before the dispatch.
        if ((b & 0xA0) == 0) {
            processEII(m_elementNameTable->get(b & FastInfosetOctetInteger3thBitSmallMaskConst),
                       b & FastInfosetElementAttrFlagConst);
            return;
        }
        // Text and the end of an element come next most often: both told
        // by a compare, not through the state table and the jump after it.
        // Octets 0x80 to 0xB8 are all character chunks; 0xB9 on is not.
        // From 0xA0 on they give a text again by its table position (a
        // table's repeated cell values): taken here, with no call.
        if (unsigned(b - 0xA0) <= 0x18u) {
            processChunkReference(b);
            return;
        }
        if (unsigned(b - 0x80) <= 0x38u) {
            processCharacterChunk(b);
            return;
        }
        if (b == FastInfosetTerminatorFlag && m_top >= 0) {
            endElement(b);
            return;
        }
        // An element by a position from 32 to 2079, in two octets: a
        // document of more element names than fit in one.
        if ((b & 0xB8) == 0x20) {
            processEII(m_elementNameTable->get(decodeIntegerIndexOnThirdBit(b)), b & FastInfosetElementAttrFlagConst);
            return;
        }
        switch (DST::EII(b)) {
        case DST::EII_NO_AIIS_INDEX_SMALL: processEII(m_elementNameTable->get(b), false); return;
        case DST::EII_AIIS_INDEX_SMALL:
            processEII(m_elementNameTable->get(b & FastInfosetOctetInteger3thBitSmallMaskConst), true);
            return;
        case DST::EII_INDEX_MEDIUM:
        case DST::EII_INDEX_LARGE:
            processEII(m_elementNameTable->get(decodeIntegerIndexOnThirdBit(b)), b & FastInfosetElementAttrFlagConst);
            return;
        case DST::EII_NAMESPACES: processEIIWithNamespaces(b & FastInfosetElementAttrFlagConst); return;
        case DST::EII_LITERAL:
            processEII(processLiteralQualifiedName(b & FastInfosetLiteralQNamePrefixNamespaceNameMaskConst,
                                                   m_elementNameTable, false),
                       b & FastInfosetElementAttrFlagConst);
            return;
        case DST::CII_UTF8_SMALL_LENGTH:
        case DST::CII_UTF8_MEDIUM_LENGTH:
        case DST::CII_UTF8_LARGE_LENGTH:
        case DST::CII_UTF16_SMALL_LENGTH:
        case DST::CII_UTF16_MEDIUM_LENGTH:
        case DST::CII_UTF16_LARGE_LENGTH:
        case DST::CII_RA:
        case DST::CII_EA:
        case DST::CII_INDEX_SMALL:
        case DST::CII_INDEX_MEDIUM:
        case DST::CII_INDEX_LARGE:
        case DST::CII_INDEX_LARGE_LARGE: processCharacterChunk(b); return;
        case DST::UNEXPANDED_ENTITY_REFERENCE_II:
            // Entity references give no token: read on in the same call.
            processUnexpandedEntityReference(b);
            continue;
        case DST::PROCESSING_INSTRUCTION_II: processProcessingII(); return;
        case DST::COMMENT_II: processCommentII(); return;
        case DST::TERMINATOR_SINGLE:
        case DST::TERMINATOR_DOUBLE:
            if (m_top < 0) {
                endDocument(b);
                return;
            }
            endElement(b);
            return;
        default:
            // The document type declaration is no element content: its
            // octets are illegal there and looked at only here.
            if ((b & FastInfosetDocumentTypeDeclMaskConst) == FastInfosetDocumentTypeDeclConst) {
                processDocumentTypeDeclaration(b);
                return;
            }
            throw FastInfosetIllegalStateError(FastInfosetIllegalStateStringDecodingEII);
        }
    }
}

Q_ALWAYS_INLINE void FastInfosetStreamReaderPrivate::beginStartElement(const FastInfosetQName *name)
{
    setCurrentName(name);
    m_token.type = QXmlStreamReader::StartElement;
    m_currentAttributeList = nullptr;
    if (m_attributesFilled) {
        m_attributes.clear();
        m_attributesFilled = false;
    }
}

Q_ALWAYS_INLINE void FastInfosetStreamReaderPrivate::setChunkText(int index)
{
    m_token.type = QXmlStreamReader::Characters;
    m_cdata = false;
    const std::pair<int, int> chunk = m_characterContentChunkTable->reference(index);
    setText(m_characterContentChunkTable->buffer().constData() + chunk.first, chunk.second);
}

Q_ALWAYS_INLINE int FastInfosetStreamReaderPrivate::readPlainItem()
{
    // Four octets at hand cover the longest of the three.
    if (Q_UNLIKELY(m_pending != PendingNone || m_algorithmId >= 0 || m_limit - m_position < 4))
        return -1;
    const unsigned char *at = m_octetBuffer + m_position;
    const int b = at[0];
    if (b == FastInfosetTerminatorFlag) {
        if (m_top < 0 || m_stack[size_t(m_top)].endSlot > 0)
            return -1;
        m_position += 1;
        m_token.textPending = false;
        popStack();
        m_token.type = QXmlStreamReader::EndElement;
        return QXmlStreamReader::EndElement;
    }
    if (unsigned(b - 0xA0) <= 0x17u) {
        // As decodeIntegerIndexOnFourthBit(), the octets in the buffer:
        // all three forms computed and one chosen without a branch, as a
        // table's values come in no order the processor could foresee.
        const int small = b & 0x0F;
        const int medium = (((b & 0x03) << 8) | at[1]) + FastInfosetOctetInteger4thBitSmallLimitConst;
        const int large = (((b & 0x03) << 16) | (at[1] << 8) | at[2]) + FastInfosetOctetInteger4thBitMediumLimitConst;
        const int notSmall = (b >> 4) & 1;
        const int notMedium = notSmall & ((b >> 2) & 1);
        const int index = (small & (notSmall - 1)) | (medium & -(notSmall & (notMedium ^ 1))) | (large & -notMedium);
        const int used = 1 + notSmall + notMedium;
        if (index >= m_characterContentChunkTable->getSize())
            return -1;
        m_position += used;
        m_token.textPending = false;
        m_endSlot = 0;
        setChunkText(index);
        return QXmlStreamReader::Characters;
    }
    // An element without attributes by its table position: one octet below
    // 32, two up to 2079 (a document of many element names).
    if (b < FastInfosetOctetInteger3rdBitLargeFlagConst) {
        const bool medium = b >= FastInfosetOctetInteger3rdBitMediumFlagConst;
        const int index = medium ? (((b & FastInfosetOctetInteger3rdBitMediumMaskConst) << 8) | at[1])
                + FastInfosetOctetInteger3rdBitSmallLimitConst
                                 : b;
        if (index >= m_elementNameTable->getSize() || size_t(m_top) + 1 >= m_stack.size())
            return -1;
        const FastInfosetQName *name = m_elementNameTable->get(index);
        if (!m_prefixTable->inScope(name->decodePrefixIndex(), name->decodeNamespaceNameIndex()))
            return -1;
        m_position += 1 + int(medium);
        m_token.textPending = false;
        m_endSlot = 0;
        beginStartElement(name);
        m_firstSlot = m_slotsInUse;
        m_token.attributeCount = 0;
        m_token.attributeViewsMade = true;
        m_stack[size_t(++m_top)] = { name, m_slotsInUse, 0 };
        return QXmlStreamReader::StartElement;
    }
    return -1;
}

namespace
{
// Any item, and the failures: out of the public readNext(), which so
// makes no call and saves no register for the plain items.
Q_NEVER_INLINE QXmlStreamReader::TokenType readAnyItem(FastInfosetStreamReaderPrivate *d)
{
    if (!d)
        return QXmlStreamReader::Invalid;
    try {
        d->nextInline();
    } catch (const FastInfosetException &e) {
        d->fail(e);
    }
    return QXmlStreamReader::TokenType(d->tokenType());
}
} // namespace

// The public reader's readNext() is defined here, beside the item loop
// inlined into it: one call less per token.
QXmlStreamReader::TokenType FastInfosetStreamReader::readNext()
{
    Q_D(FastInfosetStreamReader);
    if (Q_LIKELY(d)) {
        const int type = d->readPlainItem();
        if (type >= 0)
            return QXmlStreamReader::TokenType(type);
    }
    return readAnyItem(d);
}

// Mostly nothing is pending: the item is read at once.
Q_ALWAYS_INLINE bool FastInfosetStreamReaderPrivate::nextInline()
{
    if (Q_LIKELY(m_pending == PendingNone)) {
        readItem();
        return true;
    }
    return nextPending();
}

bool FastInfosetStreamReaderPrivate::next()
{
    return nextInline();
}

bool FastInfosetStreamReaderPrivate::nextPending()
{
    switch (m_pending) {
    case PendingNone: break;
    case PendingDocumentStart:
        decodeHeader();
        m_pending = PendingDocumentInformation;
        m_token.type = QXmlStreamReader::StartDocument;
        return true;
    case PendingFailed:
        // Errors stay: the engine stopped inside an item, and what follows
        // there is no longer a document.
        m_token.type = QXmlStreamReader::Invalid;
        return false;
    case PendingTokenStrings:
        clearTokenStrings();
        m_pending = PendingNone;
        break;
    case PendingDocumentInformation:
        processDII();
        m_pending = PendingNone;
        break;
    case PendingEndElement:
        popDeclarations();
        popStack();
        m_pending = PendingNone;
        m_token.type = QXmlStreamReader::EndElement;
        return true;
    case PendingNamespacesOutOfScope:
        popDeclarations();
        m_pending = PendingNone;
        break;
    case PendingSecondTerminator:
        popDeclarations();
        if (m_top < 0) {
            m_pending = PendingDocumentEnded;
            m_token.type = QXmlStreamReader::EndDocument;
            return true;
        }
        popStack();
        m_token.type = QXmlStreamReader::EndElement;
        m_pending = m_endSlot > 0 ? PendingNamespacesOutOfScope : PendingNone;
        return true;
    default: m_token.type = QXmlStreamReader::Invalid; return false;
    }
    readItem();
    return true;
}

void FastInfosetStreamReaderPrivate::clearTokenStrings()
{
    m_systemId.clear();
    m_publicId.clear();
    m_piTarget.clear();
    m_piData.clear();
    m_comment.clear();
}

void FastInfosetStreamReaderPrivate::processDII()
{
    const int b = read();
    if (b == 0)
        return;
    if (b == FastInfosetDocumentInitialVocabularyFlagConst) {
        decodeExternalVocabulary();
        return;
    }
    if (b & FastInfosetDocumentAdditionalDataFlagConst)
        decodeAdditionalData();
    if (b & FastInfosetDocumentInitialVocabularyFlagConst)
        decodeExternalVocabulary();
    if (b & FastInfosetDocumentNotationsFlagConst)
        decodeNotations();
    if (b & FastInfosetDocumentUnparsedEntitiesFlagConst)
        decodeUnparsedEntities();
    if (b & FastInfosetDocumentCharacterEncodingSchemeConst)
        m_encoding = decodeEncoding();
    if (b & FastInfosetDocumentStandaloneFlagConst)
        m_standalone = read() != 0;
    // The version comes last and leaves the standalone flag as it was read.
    if (b & FastInfosetDocumentVersionFlagConst)
        m_version = decodeVersion();
}

void FastInfosetStreamReaderPrivate::popDeclarations()
{
    if (m_endSlot <= 0)
        return;
    for (int slot = m_endSlot - 1; slot >= m_firstSlot; --slot)
        m_prefixTable->popScopeWithPrefixEntry(m_declaredPrefixPositions.at(slot));
    m_slotsInUse = m_firstSlot;
}

Q_ALWAYS_INLINE void FastInfosetStreamReaderPrivate::setCurrentName(const FastInfosetQName *name)
{
    m_currentName = name;
    m_token.localName = &name->localName();
    m_token.namespaceUri = &name->namespaceURI();
}

void FastInfosetStreamReaderPrivate::popStack()
{
    const ElementStackItem &item = m_stack[size_t(m_top)];
    setCurrentName(item.name);
    m_firstSlot = item.firstSlot;
    m_endSlot = item.endSlot;
    --m_top;
}

// ---------------------------------------------------------------------------
// Elements and attributes

void FastInfosetStreamReaderPrivate::checkNameRebound(const FastInfosetQName *name, const QString &error) const
{
    // Positions differ when a name or a declaration was sent as a literal
    // again, or when the prefix was never declared: a name carries its own
    // namespace, so only a binding of the prefix to another namespace is wrong.
    const QString &bound = m_prefixTable->getNamespaceFromPrefix(name->prefix());
    if (!bound.isEmpty() && bound != name->namespaceURI())
        throw FastInfosetMiscError(error);
}

void FastInfosetStreamReaderPrivate::processEII(const FastInfosetQName *name, bool hasAttributes)
{
    checkNameInScope(name, FastInfosetQNameOfEIINotInScopeString);
    beginStartElement(name);
    // The slots go onto the stack from here, not read back from the
    // members: the item loop has just stored m_endSlot, and one load of
    // both members over two separate stores waits until they are written.
    const int endSlot = m_endSlot;
    const int firstSlot = endSlot == 0 ? m_slotsInUse : m_firstSlot;
    m_firstSlot = firstSlot;
    if (hasAttributes) {
        processAIIs();
        m_token.attributeViews = m_attributes.viewData();
        m_token.attributeCount = m_attributes.getLength();
        m_token.attributeViewsMade = !m_attributes.hasTypedValues();
    } else {
        m_token.attributeCount = 0;
        m_token.attributeViewsMade = true;
    }
    ++m_top;
    if (size_t(m_top) == m_stack.size())
        m_stack.resize(m_stack.size() * 2);
    m_stack[size_t(m_top)] = { name, firstSlot, endSlot };
}

void FastInfosetStreamReaderPrivate::processEIIWithNamespaces(bool hasAttributes)
{
    m_prefixTable->setDeclarationId(m_prefixTable->declarationId() + 1);
    if (m_prefixTable->declarationId() == std::numeric_limits<int>::max())
        m_prefixTable->clearDeclarationIds();
    m_firstSlot = m_slotsInUse;
    int b = read();
    while ((b & FastInfosetNamespaceAttrMaskConst) == FastInfosetNamespaceAttrConst) {
        if (m_slotsInUse == m_declaredPrefixes.size()) {
            const qsizetype grown = qsizetype(m_slotsInUse) * 2;
            m_declaredPrefixes.resize(grown);
            m_declaredNamespaces.resize(grown);
            m_declaredPrefixPositions.resize(grown, -1);
        }
        const PrefixAndNamespace declared
            = decodePrefixAndNamespace(b & FastInfosetNamespaceAttrPrefixConst, b & FastInfosetNamespaceAttrNameConst);
        const QString &prefix = declared.prefix;
        // The table catches a prefix declared twice by position; a prefix
        // sent twice as a literal has two positions, so compare the texts:
        // one by one for the few declarations of most elements, through a
        // set of this element's prefixes once there are many.
        const int declaredHere = m_slotsInUse - m_firstSlot;
        if (declaredHere < manyDeclarations) {
            for (int slot = m_firstSlot; slot < m_slotsInUse; ++slot) {
                if (m_declaredPrefixes.at(slot) == prefix)
                    throw FastInfosetMiscError(FastInfosetDuplicateNamespaceAttributeString);
            }
        } else {
            if (declaredHere == manyDeclarations) {
                m_elementPrefixes.clear();
                for (int slot = m_firstSlot; slot < m_slotsInUse; ++slot)
                    m_elementPrefixes.insert(m_declaredPrefixes.at(slot));
            }
            if (m_elementPrefixes.contains(prefix))
                throw FastInfosetMiscError(FastInfosetDuplicateNamespaceAttributeString);
            m_elementPrefixes.insert(prefix);
        }
        m_prefixTable->pushScopeWithPrefixEntry(prefix, declared.namespaceName, declared.prefixPosition,
                                                declared.namespacePosition);
        m_declaredPrefixes[m_slotsInUse] = prefix;
        m_declaredNamespaces[m_slotsInUse] = declared.namespaceName;
        m_declaredPrefixPositions[m_slotsInUse] = declared.prefixPosition;
        ++m_slotsInUse;
        b = read();
    }
    if (b != FastInfosetTerminatorFlag)
        throw FastInfosetIllegalStateError(FastInfosetEIInamespaceNameNotTerminatedCorrectlyString);
    m_endSlot = m_slotsInUse;

    const int nameOctet = read();
    const FastInfosetQName *name = nullptr;
    switch ((nameOctet & FastInfosetElementAttrFlagConst) ? int(DST::STATE_ILLEGAL) : DST::EII(nameOctet)) {
    case DST::EII_NO_AIIS_INDEX_SMALL: name = m_elementNameTable->get(nameOctet); break;
    case DST::EII_INDEX_MEDIUM:
    case DST::EII_INDEX_LARGE: name = m_elementNameTable->get(decodeIntegerIndexOnThirdBit(nameOctet)); break;
    case DST::EII_LITERAL:
        name = processLiteralQualifiedName(nameOctet & FastInfosetLiteralQNamePrefixNamespaceNameMaskConst,
                                           m_elementNameTable, false);
        break;
    default: throw FastInfosetIllegalStateError(FastInfosetIllegalStateStringDecodingEIIAfterAIIs);
    }
    processEII(name, hasAttributes);
}

FastInfosetStreamReaderPrivate::PrefixAndNamespace
FastInfosetStreamReaderPrivate::decodePrefixAndNamespace(bool hasPrefix, bool hasName)
{
    // Namespace attributes and literal qualified names alike: either part
    // may be a literal or an index, with the "xml" and "xmlns" rules.
    PrefixAndNamespace parts;
    if (hasPrefix) {
        parts.prefix = decodeIdentifyingNonEmptyStringOnFirstBitAsPrefix(hasName);
        parts.prefixPosition = prefixPosition();
    }
    if (hasName) {
        parts.namespaceName = decodeIdentifyingNonEmptyStringOnFirstBitAsNamespaceName(hasPrefix);
        parts.namespacePosition = namespacePosition();
    }
    return parts;
}

const FastInfosetQName *
FastInfosetStreamReaderPrivate::processLiteralQualifiedName(int bits, QualifiedNameVector *table, bool attribute)
{
    const bool hasPrefix = bits & FastInfosetLiteralQNamePrefixFlagConst;
    const bool hasName = bits & FastInfosetLiteralQNameNamespaceNameFlagConst;
    if (hasPrefix && !hasName)
        throw FastInfosetMiscError(FastInfosetQNameMissingNamespaceNameString);
    // Most literal names have neither part (no call for them).
    const PrefixAndNamespace parts
        = hasPrefix || hasName ? decodePrefixAndNamespace(hasPrefix, hasName) : PrefixAndNamespace();
    QString localName = decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->localName);
    FastInfosetQName *name = table->make(parts.prefix, parts.namespaceName, std::move(localName),
                                         parts.prefixPosition, parts.namespacePosition, identifier());
    // An attribute name's key from the first positions of its texts costs a
    // look-up of each: it waits until the name is met again (or the
    // verifier needs it), which on a document of names met once is never.
    if (attribute)
        name->createProvisionalAttributeValues();
    else
        name->createAttributeValues(m_attributeVerifier->getMapSize());
    return name;
}

void FastInfosetStreamReaderPrivate::processAIIValue()
{
    if (DST::NISTRING(peek()) == DST::STATE_ILLEGAL)
        throw FastInfosetIllegalStateError(FastInfosetDecodingAIIValueString);
    switch (decodeNonIdentifyingStringOnFirstBit()) {
    case NISTRING_STRING:
        if (m_addToTable) {
            // The table holds the new string; the slot refers to it there.
            const int position = m_attributeValueTable->add(QStringView(charBuffer(), charBufferLength())) - 1;
            m_attributes.nextEntry(m_attributeValueTable, position);
        } else {
            m_attributes.nextText() = charBufferString();
        }
        return;
    case NISTRING_INDEX:
        // A wrong position fails here (nextEntry reads the entry), not when asked.
        m_attributes.nextEntry(m_attributeValueTable, m_stringIndex);
        return;
    case NISTRING_ENCODING_ALGORITHM: processAIIEncodingAlgorithm(m_addToTable, m_attributes.nextValue()); return;
    default: m_attributes.nextText() = QString(); return;
    }
}

void FastInfosetStreamReaderPrivate::processAIIs()
{
    // The verifier starts only for an element's ninth attribute: most
    // elements never reach it and cost it nothing.
    bool verifying = false;
    // Whether the names so far are, in order, those of the last element of
    // many attributes that passed the checks (rows of a table): then none
    // of them is there twice, and the verifier is not needed.
    bool repeating = false;
    // Whether a name before in this element has a provisional key.
    bool provisionalBefore = false;
    m_attributesFilled = true;
    for (;;) {
        const int b = read();
        const FastInfosetQName *name = nullptr;
        // A name by a table position below 64, the commonest, is told
        // from its octet alone; one below 8256 (a document of many names)
        // by its two octets.
        if (b < 0x40) {
            name = attributeNameAt(b);
        } else if (b < 0x60) {
            name = attributeNameAt(decodeIntegerIndexOnSecondBit(b));
        } else {
            switch (DST::AII(b)) {
            case DST::AII_INDEX_SMALL:
            case DST::AII_INDEX_MEDIUM:
            case DST::AII_INDEX_LARGE: name = attributeNameAt(decodeIntegerIndexOnSecondBit(b)); break;
            case DST::AII_LITERAL:
                name = processLiteralQualifiedName(b & FastInfosetLiteralQNamePrefixNamespaceNameMaskConst,
                                                   m_attributeNameTable, true);
                break;
            case DST::AII_TERMINATOR_DOUBLE: m_pending = PendingEndElement; Q_FALLTHROUGH();
            case DST::AII_TERMINATOR_SINGLE:
                if (verifying)
                    m_attributeVerifier->passed();
                return;
            default: throw FastInfosetIllegalStateError(FastInfosetDecodingAIIsString);
            }
        }
        if (name->decodePrefixIndex() > 0)
            checkNameInScope(name, FastInfosetAIIqNameNotInScopeString);
        // The few attributes of most elements are compared with the ones
        // before them; from the ninth on, the verifier's table takes over,
        // given those eight first.
        const int before = m_attributes.getLength();
        if (before < fewAttributes) {
            // Equal keys are the same name, provisional or not; a name with
            // a provisional key may still be another's under other
            // positions, which only its texts tell.
            const int id = name->attributeId();
            for (int j = 0; j < before; ++j) {
                if (m_attributes.getAttributeId(j) == id)
                    throw FastInfosetMiscError(FastInfosetDuplicateAttributeString);
            }
            const bool provisional = name->hasProvisionalKey();
            if (Q_UNLIKELY(provisional || provisionalBefore)) {
                refuseRepeatedTexts(name, before, provisional);
                provisionalBefore = true;
            }
        } else {
            if (before == fewAttributes) {
                repeating = true;
                for (int j = 0; j < before && repeating; ++j)
                    repeating = m_attributeVerifier->repeats(j, m_attributes.getAttributeId(j));
            }
            repeating = repeating && m_attributeVerifier->repeats(before, name->attributeId());
            if (!repeating) {
                if (!verifying) {
                    verifying = true;
                    if (!m_attributeVerifier->next())
                        m_attributeVerifier->clear();
                    for (int j = 0; j < before; ++j)
                        m_attributeVerifier->check(exactAttributeKey(m_attributes.getName(j))->attributeHash(),
                                                   m_attributes.getName(j)->attributeId());
                }
                exactAttributeKey(name);
                m_attributeVerifier->check(name->attributeHash(), name->attributeId());
            }
        }
        if (takeStringIndex())
            m_attributes.nextEntry(m_attributeValueTable, m_stringIndex);
        else
            processAIIValue();
        m_attributes.addAttribute(name);
    }
}

void FastInfosetStreamReaderPrivate::refuseRepeatedTexts(const FastInfosetQName *name, int before, bool provisional)
{
    const QString &localName = name->localName();
    for (int j = 0; j < before; ++j) {
        const FastInfosetQName *other = m_attributes.getName(j);
        // Names of one element mostly differ at their ends (a1, a2): the last
        // units tell most apart before the texts are compared.
        if ((provisional || other->hasProvisionalKey()) && other->localName().size() == localName.size()
            && (localName.isEmpty() || other->localName().back() == localName.back())
            && FastInfosetHash::sameText(other->localName(), localName)
            && FastInfosetHash::sameText(other->namespaceURI(), name->namespaceURI()))
            throw FastInfosetMiscError(FastInfosetDuplicateAttributeString);
    }
}

void FastInfosetStreamReaderPrivate::processAIIEncodingAlgorithm(bool addToTable, QVariant &value)
{
    const int id = m_identifier;
    if (id == cdataAlgorithmId) {
        throw FastInfosetNotSupportedError(FastInfosetCDATAEncodingIsNotSupportedString);
    } else if (id <= FastInfosetEncodingAlgorithmBuiltinEndConst) {
        if (!readSingleNumber(id, chunkData(), chunkLength(), value))
            value = builtInAlgorithmValue(id, chunkData(), chunkLength());
    } else if (id < FastInfosetEncodingAlgorithmApplicationStartConst) {
        throw FastInfosetEncodingAlgorithmError(FastInfosetIdentifiers10to31ReservedString);
    } else {
        const QString uri = applicationAlgorithmURI(id);
        value = applicationAlgorithmValue(m_registeredAlgorithms, uri, chunkData(), chunkLength());
    }
    if (addToTable)
        m_attributeValueTable->add(qvariant_to_xml(value));
}

// ---------------------------------------------------------------------------
// Character chunks

void FastInfosetStreamReaderPrivate::setText(const QChar *data, int length)
{
    m_token.textData = data;
    m_token.textLength = length;
    m_token.textPending = false;
}

void FastInfosetStreamReaderPrivate::setText(const QString &text)
{
    m_text = text;
    setText(m_text.constData(), int(m_text.size()));
}

Q_ALWAYS_INLINE void FastInfosetStreamReaderPrivate::processChunkReference(int b)
{
    setChunkText(decodeIntegerIndexOnFourthBit(b));
}

void FastInfosetStreamReaderPrivate::processCharacterChunk(int b)
{
    m_token.type = QXmlStreamReader::Characters;
    m_cdata = false;
    const bool addToTable = b & FastInfosetCharacterChunkAddToTableFlagConst;
    switch (DST::EII(b)) {
    case DST::CII_UTF8_SMALL_LENGTH:
    case DST::CII_UTF8_MEDIUM_LENGTH:
    case DST::CII_UTF8_LARGE_LENGTH:
        decodeOctetsOnSeventhBitOfNonIdentifyingStringOnThirdBit(b);
        if (addToTable) {
            // Straight into the table's buffer, which then holds the text.
            m_characterContentChunkTable->ensureSize(m_chunkLength);
            QString &buffer = m_characterContentChunkTable->buffer();
            const int start = m_characterContentChunkTable->getBufferLength();
            const int length = decodeUtf8StringIntoCharBuffer(buffer.data(), start, buffer.size());
            m_characterContentChunkTable->add(length);
            setText(buffer.constData() + start, length);
            return;
        }
        decodeUtf8StringIntoCharBuffer();
        break;
    case DST::CII_UTF16_SMALL_LENGTH:
    case DST::CII_UTF16_MEDIUM_LENGTH:
    case DST::CII_UTF16_LARGE_LENGTH:
        decodeOctetsOnSeventhBitOfNonIdentifyingStringOnThirdBit(b);
        decodeUtf16StringIntoCharBuffer();
        break;
    case DST::CII_RA: {
        const int b2 = read();
        m_identifier = characterChunkAlgorithmId(b, b2);
        decodeOctetsOnSeventhBitOfNonIdentifyingStringOnThirdBit(b2);
        decodeRestrictedAlphabetAsCharBuffer();
        break;
    }
    case DST::CII_EA: {
        const int b2 = read();
        m_identifier = characterChunkAlgorithmId(b, b2);
        decodeOctetsOnSeventhBitOfNonIdentifyingStringOnThirdBit(b2);
        processCIIEncodingAlgorithm(addToTable);
        return;
    }
    default: processChunkReference(b); return;
    }
    if (addToTable) {
        m_characterContentChunkTable->add(m_charBuffer.constData(), m_charBufferLength);
        const QString &buffer = m_characterContentChunkTable->buffer();
        setText(buffer.constData() + m_characterContentChunkTable->getBufferLength() - m_charBufferLength,
                m_charBufferLength);
        return;
    }
    setText(m_charBuffer.constData(), m_charBufferLength);
}

void FastInfosetStreamReaderPrivate::processCIIEncodingAlgorithm(bool addToTable)
{
    const int id = m_identifier;
    m_algorithmData = QByteArray(reinterpret_cast<const char *>(chunkData()), chunkLength());
    m_algorithmURI.clear();
    if (id >= FastInfosetEncodingAlgorithmApplicationStartConst)
        m_algorithmURI = applicationAlgorithmURI(id);
    else if (id > FastInfosetEncodingAlgorithmBuiltinEndConst)
        throw FastInfosetEncodingAlgorithmError(FastInfosetIdentifiers10to31ReservedString);
    m_algorithmId = id;
    m_cdata = id == cdataAlgorithmId;
    m_token.textPending = true;
    if (m_cdata) {
        // CDATA is plain UTF-8: decoded now, while the chunk is in the buffer.
        decodeUtf8StringIntoCharBuffer();
        setText(m_charBuffer.constData(), m_charBufferLength);
    } else if (addToTable) {
        checkTextState();
    }
    if (addToTable) {
        m_characterContentChunkTable->add(m_token.textData, m_token.textLength);
        const QString &buffer = m_characterContentChunkTable->buffer();
        setText(buffer.constData() + m_characterContentChunkTable->getBufferLength() - m_token.textLength, m_token.textLength);
    }
}

QString FastInfosetStreamReaderPrivate::applicationAlgorithmURI(int id) const
{
    const int entry = id - FastInfosetEncodingAlgorithmApplicationStartConst;
    const FastInfosetStringVector *table = m_vocabulary->encodingAlgorithm;
    if (entry >= table->getSize() || table->get(entry).isEmpty())
        throw FastInfosetEncodingAlgorithmError(FastInfosetURINotPresentString + QString::number(id));
    return table->get(entry);
}

void FastInfosetStreamReaderPrivate::checkTextState()
{
    if (m_token.textPending)
        convertEncodingAlgorithmDataToCharacters();
}

bool FastInfosetStreamReaderPrivate::isBase64Follows()
{
    const int b = peek();
    if (DST::EII(b) != DST::CII_EA)
        return false;
    return characterChunkAlgorithmId(b, peek2()) == base64AlgorithmId;
}

void FastInfosetStreamReaderPrivate::convertEncodingAlgorithmDataToCharacters()
{
    const auto *data = reinterpret_cast<const unsigned char *>(m_algorithmData.constData());
    const int length = int(m_algorithmData.size());
    if (m_algorithmId == base64AlgorithmId) {
        // A run of base64 chunks reads as one text, cut at whole groups of
        // three octets; the rest is carried into the next chunk's text.
        QByteArray octets = m_base64Carry + m_algorithmData;
        if (isBase64Follows()) {
            const qsizetype whole = octets.size() / 3 * 3;
            m_base64Carry = octets.mid(whole);
            octets.truncate(whole);
        } else {
            m_base64Carry.clear();
        }
        m_convertedText = QString::fromLatin1(octets.toBase64());
    } else if (m_algorithmId <= FastInfosetEncodingAlgorithmBuiltinEndConst) {
        m_convertedText = qvariant_to_xml(builtInAlgorithmValue(m_algorithmId, data, length));
    } else {
        m_convertedText
            = qvariant_to_xml(applicationAlgorithmValue(m_registeredAlgorithms, m_algorithmURI, data, length));
    }
    setText(m_convertedText.constData(), int(m_convertedText.size()));
}

// ---------------------------------------------------------------------------
// Comments, processing instructions, entity references, document type

QString FastInfosetStreamReaderPrivate::processNonIdentifyingOtherString(bool &isAlgorithm)
{
    isAlgorithm = false;
    switch (decodeNonIdentifyingStringOnFirstBit()) {
    case NISTRING_STRING: {
        const QString s = charBufferString();
        if (m_addToTable)
            m_vocabulary->otherString->add(s);
        return s;
    }
    case NISTRING_INDEX: return m_vocabulary->otherString->get(m_stringIndex);
    case NISTRING_ENCODING_ALGORITHM: isAlgorithm = true; return QString();
    default: return QString();
    }
}

void FastInfosetStreamReaderPrivate::processCommentII()
{
    m_token.type = QXmlStreamReader::Comment;
    holdTokenStrings();
    bool isAlgorithm = false;
    m_comment = processNonIdentifyingOtherString(isAlgorithm);
    if (isAlgorithm)
        throw FastInfosetNotSupportedError(FastInfosetCommentIIAlgorithmNotSupportedString);
}

void FastInfosetStreamReaderPrivate::processProcessingII()
{
    m_token.type = QXmlStreamReader::ProcessingInstruction;
    holdTokenStrings();
    m_piTarget = decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->otherNCName);
    bool isAlgorithm = false;
    m_piData = processNonIdentifyingOtherString(isAlgorithm);
    if (isAlgorithm)
        throw FastInfosetEncodingAlgorithmError(FastInfosetProcessingIIWithEncodingAlgorithmString);
}

void FastInfosetStreamReaderPrivate::processUnexpandedEntityReference(int octet)
{
    decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->otherNCName);
    if (octet & FastInfosetUnexpandedEntitySystemIdFlagConst)
        decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->otherURI);
    if (octet & FastInfosetUnexpandedEntityPublicIdFlagConst)
        decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->otherURI);
}

void FastInfosetStreamReaderPrivate::processDocumentTypeDeclaration(int octet)
{
    if (m_seenDocumentTypeDeclaration)
        throw FastInfosetIllegalStateError(FastInfosetSecondOccurenceOfDTDIIString);
    m_seenDocumentTypeDeclaration = true;
    holdTokenStrings();
    m_systemId.clear();
    m_publicId.clear();
    if (octet & FastInfosetDocumentTypeSystemIdFlagConst)
        m_systemId = decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->otherURI);
    if (octet & FastInfosetDocumentTypePublicIdFlagConst)
        m_publicId = decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->otherURI);
    for (;;) {
        const int b = read();
        if (b == FastInfosetProcessingInstructionConst) {
            decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->otherNCName);
            bool isAlgorithm = false;
            processNonIdentifyingOtherString(isAlgorithm);
            if (isAlgorithm)
                throw FastInfosetIllegalStateError(FastInfosetProcessingIIWithEncodingAlgorithmString);
            continue;
        }
        // Either terminator ends only the declaration's own list: a 0xFF
        // here must not end the document, whose items still follow.
        if (b != FastInfosetTerminatorFlag && b != FastInfosetDoubleTerminatorFlag)
            throw FastInfosetIllegalStateError(FastInfosetProcessingInstructionIIsNotTerminatedCorrectlyString);
        break;
    }
    m_token.type = QXmlStreamReader::DTD;
}

// ---------------------------------------------------------------------------
// Queries

const QString &FastInfosetStreamReaderPrivate::name() const
{
    switch (m_token.type) {
    case QXmlStreamReader::StartDocument: return nodeName(DocumentNode);
    case QXmlStreamReader::StartElement:
    case QXmlStreamReader::EndElement: return m_currentName->name();
    case QXmlStreamReader::Characters: return nodeName(m_cdata ? CdataNode : TextNode);
    case QXmlStreamReader::Comment: return nodeName(CommentNode);
    case QXmlStreamReader::DTD: return nodeName(DtdNode);
    case QXmlStreamReader::ProcessingInstruction: return m_piTarget;
    default: return emptyXMLString();
    }
}

const QString &FastInfosetStreamReaderPrivate::prefix() const
{
    if (isElementToken())
        return m_currentName->prefix();
    return emptyXMLString();
}

QStringView FastInfosetStreamReaderPrivate::getOtherText()
{
    checkTextState();
    switch (m_token.type) {
    case QXmlStreamReader::Characters: return QStringView(m_token.textData, m_token.textLength);
    case QXmlStreamReader::ProcessingInstruction: return m_piData;
    case QXmlStreamReader::Comment: return m_comment;
    default: return QStringView();
    }
}

bool FastInfosetStreamReaderPrivate::isWhiteSpace()
{
    if (m_token.type != QXmlStreamReader::Characters)
        return false;
    checkTextState();
    for (int i = 0; i < m_token.textLength; ++i) {
        if (!XMLChar::isSpace(m_token.textData[i].unicode()))
            return false;
    }
    return true;
}

bool FastInfosetStreamReaderPrivate::isCDATA() const
{
    return m_token.type == QXmlStreamReader::Characters && m_cdata;
}

const QString &FastInfosetStreamReaderPrivate::processingInstructionTarget() const
{
    if (m_token.type != QXmlStreamReader::ProcessingInstruction)
        throw FastInfosetIllegalStateError(FastInfosetInvalidCallingGetPITargetString);
    return m_piTarget;
}

const QString &FastInfosetStreamReaderPrivate::processingInstructionData() const
{
    if (m_token.type != QXmlStreamReader::ProcessingInstruction)
        throw FastInfosetIllegalStateError(FastInfosetInvalidCallingGetPIDataString);
    return m_piData;
}

const QString &FastInfosetStreamReaderPrivate::getComment() const
{
    return m_token.type == QXmlStreamReader::Comment ? m_comment : emptyXMLString();
}

namespace
{
void checkIndex(int i, int count, const QString &error)
{
    if (i < 0 || i >= count)
        throw FastInfosetIllegalArgumentError(error);
}
} // namespace

void FastInfosetStreamReaderPrivate::throwAttributeMisuse() const
{
    if (m_token.type != QXmlStreamReader::StartElement)
        throw FastInfosetIllegalStateError(FastInfosetInvalidCallingGetAttributeValueString);
    throw FastInfosetIllegalArgumentError(FastInfosetInvalidCallingGetAttributeValueString);
}

const QVariant &FastInfosetStreamReaderPrivate::getAttributeValue(int i) const
{
    return m_attributes.getValue(checkedAttribute(i));
}

namespace
{
// The base64 text qvariant_to_xml gives bytes, written straight into `text`
// (in its own room when nothing else holds it) instead of through a byte
// array and a conversion.
void assignBase64(QString &text, const QByteArray &bytes)
{
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const qsizetype n = bytes.size();
    text.resize(((n + 2) / 3) * 4);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    const auto *in = reinterpret_cast<const unsigned char *>(bytes.constData());
    qsizetype i = 0;
    for (; i + 3 <= n; i += 3) {
        const quint32 v = (quint32(in[i]) << 16) | (quint32(in[i + 1]) << 8) | in[i + 2];
        *out++ = char16_t(digits[v >> 18]);
        *out++ = char16_t(digits[(v >> 12) & 63]);
        *out++ = char16_t(digits[(v >> 6) & 63]);
        *out++ = char16_t(digits[v & 63]);
    }
    if (i < n) {
        const quint32 v = (quint32(in[i]) << 16) | (i + 1 < n ? quint32(in[i + 1]) << 8 : 0);
        *out++ = char16_t(digits[v >> 18]);
        *out++ = char16_t(digits[(v >> 12) & 63]);
        *out++ = i + 1 < n ? char16_t(digits[(v >> 6) & 63]) : u'=';
        *out++ = u'=';
    }
}
} // namespace

const QString &FastInfosetStreamReaderPrivate::valueText(const QVariant &value)
{
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<QString>())
        return *static_cast<const QString *>(value.constData());
    // Typed numbers repeat (widths, counts, flags): their texts are kept by
    // value, so a repeated one costs neither a conversion nor a new string.
    quint64 bits = 0;
    switch (type.id()) {
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Float:
    case QMetaType::Double: std::memcpy(&bits, value.constData(), size_t(type.sizeOf())); break;
    case QMetaType::QByteArray:
        assignBase64(m_valueText, *static_cast<const QByteArray *>(value.constData()));
        return m_valueText;
    default: m_valueText = qvariant_to_xml(value); return m_valueText;
    }
    TextCacheEntry &entry = m_textCache[(bits * 0x9E3779B97F4A7C15ull ^ quint64(type.id())) >> 56];
    if (entry.type != type.id() || entry.bits != bits || entry.text.isNull()) {
        entry.type = type.id();
        entry.bits = bits;
        // Distinct doubles (coordinates, measurements) miss the cache most.
        if (type.id() == QMetaType::Double)
            assignDoubleToXmlText(entry.text, *static_cast<const double *>(value.constData()));
        else
            entry.text = qvariant_to_xml(value);
    }
    return entry.text;
}

namespace
{
// The text of a typed double or integer written into `chars` (numbers are
// the typed values whose texts are mostly new: coordinates, identifiers);
// -1 for other types.
int numberChars(const QVariant &typed, char (&chars)[32])
{
    switch (typed.metaType().id()) {
    case QMetaType::Double: return doubleToXmlChars(*static_cast<const double *>(typed.constData()), chars);
    case QMetaType::Int:
        return int(std::to_chars(chars, chars + sizeof chars, *static_cast<const int *>(typed.constData())).ptr - chars);
    case QMetaType::LongLong:
        return int(std::to_chars(chars, chars + sizeof chars, *static_cast<const qlonglong *>(typed.constData())).ptr
                   - chars);
    default: return -1;
    }
}

// The same string object (or both empty alike): the text cannot differ.
bool sameString(QStringView held, const QString &text)
{
    return held.size() == text.size() && held.data() == QStringView(text).data();
}
} // namespace

QXmlStreamAttributes FastInfosetStreamReaderPrivate::xmlStreamAttributes()
{
    const int count = getAttributeCount();
    if (count == 0)
        return QXmlStreamAttributes();
    if (m_currentAttributeList)
        return m_currentAttributeList->list;
    // By the name's address, spread: names made one after the other in a
    // block lie a fixed stride apart, which low bits of the address map
    // onto a few lists only.
    constexpr int listBits = 4;
    static_assert(std::extent_v<decltype(m_attributeLists)> == 1 << listBits);
    AttributeList &kept = m_attributeLists[FastInfosetHash::spread(quintptr(m_currentName), listBits)];
    // A list a caller still holds is theirs: writing into it would copy it.
    if (kept.element != m_currentName || !kept.list.isDetached()) {
        kept.element = m_currentName;
        kept.list = QXmlStreamAttributes();
    }
    QXmlStreamAttributes &list = kept.list;
    if (list.size() > count)
        list.resize(count);
    if (list.capacity() < count)
        list.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString &namespaceUri = m_attributes.getURI(i);
        const QString &localName = m_attributes.getLocalName(i);
        const QString &qualifiedName = m_attributes.getQualifiedName(i);
        // A text value is given as it is, without its variant.
        const bool isText = m_attributes.isText(i);
        const QVariant &typed = isText ? Attributes::invalidValue() : m_attributes.getValue(i);
        // A number's text (coordinates, identifiers: many are new values) is
        // written straight into the kept attribute's own string.
        if (i < list.size()) {
            char chars[32];
            const int length = isText ? -1 : numberChars(typed, chars);
            QXmlStreamAttribute &attribute = list[i];
            if (length >= 0 && sameString(attribute.name(), localName)
                && sameString(attribute.namespaceUri(), namespaceUri)
                && sameString(attribute.qualifiedName(), qualifiedName)) {
                setXmlStreamAttributeLatin1(attribute, QLatin1StringView(chars, length));
                continue;
            }
        }
        const QString &value = isText ? m_attributes.getText(i) : valueText(typed);
        if (i == list.size()) {
            list.append(makeXmlStreamAttribute(namespaceUri, localName, qualifiedName, value));
            continue;
        }
        QXmlStreamAttribute &attribute = list[i];
        if (sameString(attribute.name(), localName) && sameString(attribute.namespaceUri(), namespaceUri)
            && sameString(attribute.qualifiedName(), qualifiedName)) {
            if (!sameString(attribute.value(), value))
                setXmlStreamAttributeValue(attribute, value);
        } else {
            attribute = makeXmlStreamAttribute(namespaceUri, localName, qualifiedName, value);
        }
    }
    m_currentAttributeList = &kept;
    return list;
}

void FastInfosetStreamReaderPrivate::makeTypedText(const QVariant &typed, QString &text)
{
    char chars[32];
    const int length = numberChars(typed, chars);
    if (length >= 0)
        text.assign(QLatin1StringView(chars, length));
    else
        text = valueText(typed);
}

const QString &FastInfosetStreamReaderPrivate::getTypedAttributeText(int i)
{
    return m_attributes.getTypedText(i, [this](const QVariant &typed, QString &text) { makeTypedText(typed, text); });
}

const QString &FastInfosetStreamReaderPrivate::getAttributeNameString(int i) const
{
    if (m_token.type != QXmlStreamReader::StartElement || i < 0 || i >= m_attributes.getLength())
        return emptyXMLString();
    return m_attributes.getQualifiedName(i);
}

QString FastInfosetStreamReaderPrivate::getAttributeType(int i) const
{
    checkAttributeState();
    return m_attributes.getType(i);
}

int FastInfosetStreamReaderPrivate::getAttributeIndex(const QString &namespaceName, const QString &localName) const
{
    checkAttributeState();
    if (localName.isEmpty())
        throw FastInfosetIllegalArgumentError(FastInfosetLocalNameIsEmptyString);
    if (namespaceName.isEmpty())
        return m_attributes.getIndex(localName);
    return m_attributes.getIndex(namespaceName, localName);
}

const QVariant &FastInfosetStreamReaderPrivate::getAttributeValue(const QString &namespaceName,
                                                                  const QString &localName) const
{
    const int i = getAttributeIndex(namespaceName, localName);
    return i < 0 ? Attributes::invalidValue() : m_attributes.getValue(i);
}

void FastInfosetStreamReaderPrivate::checkNamespaceState(const QString &error) const
{
    if (!isElementToken())
        throw FastInfosetIllegalStateError(error);
}

int FastInfosetStreamReaderPrivate::getNamespaceCount() const
{
    checkNamespaceState(FastInfosetInvalidCallingGetNamespaceCountString);
    return m_endSlot > 0 ? m_endSlot - m_firstSlot : 0;
}

const QString &FastInfosetStreamReaderPrivate::getNamespacePrefix(int i) const
{
    checkNamespaceState(FastInfosetInvalidCallingGetNamespacePrefixString);
    checkIndex(i, getNamespaceCount(), FastInfosetInvalidCallingGetNamespacePrefixString);
    return m_declaredPrefixes.at(m_firstSlot + i);
}

const QString &FastInfosetStreamReaderPrivate::getNamespaceUri(int i) const
{
    checkNamespaceState(FastInfosetInvalidCallingGetNamespacePrefixString);
    checkIndex(i, getNamespaceCount(), FastInfosetInvalidCallingGetNamespacePrefixString);
    return m_declaredNamespaces.at(m_firstSlot + i);
}

// ---------------------------------------------------------------------------
// Further queries

int FastInfosetStreamReaderPrivate::peekNext()
{
    switch (m_pending) {
    case PendingNone:
    case PendingTokenStrings: break;
    case PendingDocumentStart: return QXmlStreamReader::StartDocument;
    case PendingFailed: return QXmlStreamReader::Invalid;
    case PendingDocumentInformation:
        // The document information item is no token: read it to see past it.
        processDII();
        m_pending = PendingNone;
        break;
    case PendingEndElement: return QXmlStreamReader::EndElement;
    case PendingSecondTerminator: return m_top < 0 ? QXmlStreamReader::EndDocument : QXmlStreamReader::EndElement;
    case PendingDocumentEnded: return QXmlStreamReader::Invalid;
    default: break;
    }
    const int b = peek();
    switch (DST::EII(b)) {
    case DST::EII_NO_AIIS_INDEX_SMALL:
    case DST::EII_AIIS_INDEX_SMALL:
    case DST::EII_INDEX_MEDIUM:
    case DST::EII_INDEX_LARGE:
    case DST::EII_NAMESPACES:
    case DST::EII_LITERAL: return QXmlStreamReader::StartElement;
    case DST::COMMENT_II: return QXmlStreamReader::Comment;
    case DST::PROCESSING_INSTRUCTION_II: return QXmlStreamReader::ProcessingInstruction;
    case DST::UNEXPANDED_ENTITY_REFERENCE_II: return QXmlStreamReader::EntityReference;
    case DST::TERMINATOR_SINGLE:
    case DST::TERMINATOR_DOUBLE: return m_top < 0 ? QXmlStreamReader::EndDocument : QXmlStreamReader::EndElement;
    case DST::STATE_ILLEGAL: throw FastInfosetIllegalStateError(FastInfosetIllegalStateStringDecodingEII);
    default: return QXmlStreamReader::Characters;
    }
}

int FastInfosetStreamReaderPrivate::nextTag()
{
    next();
    return nextTag(true);
}

int FastInfosetStreamReaderPrivate::nextTag(bool current)
{
    if (!current)
        next();
    for (;;) {
        switch (m_token.type) {
        case QXmlStreamReader::StartElement:
        case QXmlStreamReader::EndElement: return m_token.type;
        case QXmlStreamReader::Characters:
            if (!isWhiteSpace())
                throw FastInfosetMiscError(FastInfosetExpectedStartOrEndString);
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction: break;
        default: throw FastInfosetMiscError(FastInfosetExpectedStartOrEndString);
        }
        next();
    }
}

void FastInfosetStreamReaderPrivate::getTextAlgorithmBytes(int from, unsigned char *target, int offset,
                                                           int length) const
{
    if (from < 0 || length < 0 || offset < 0 || qint64(from) + length > m_algorithmData.size())
        throw FastInfosetIllegalArgumentError(FastInfosetEncodingLengthErrorString);
    if (length > 0)
        std::memcpy(target + offset, m_algorithmData.constData() + from, size_t(length));
}

const QString &FastInfosetStreamReaderPrivate::getNamespaceDecl(const QString &prefix) const
{
    return m_prefixTable->getNamespaceFromPrefix(prefix);
}

const QString &FastInfosetStreamReaderPrivate::getURI(const QString &prefix) const
{
    return m_prefixTable->getNamespaceFromPrefix(prefix);
}

const QString &FastInfosetStreamReaderPrivate::getNamespaceUri(const QString &prefix) const
{
    const QString &namespaceName = m_prefixTable->getNamespaceFromPrefix(prefix);
    if (namespaceName.isEmpty() && prefix.isEmpty())
        throw FastInfosetIllegalArgumentError(FastInfosetPrefixIsEmptyString);
    return namespaceName;
}

const QString &FastInfosetStreamReaderPrivate::getPrefixFromNamespace(const QString &namespaceName) const
{
    return m_prefixTable->getPrefixFromNamespace(namespaceName);
}

void FastInfosetStreamReaderPrivate::getPrefixsFromNamespace(const QString &namespaceName,
                                                             QList<QString> &prefixes) const
{
    m_prefixTable->getPrefixsFromNamespace(namespaceName, prefixes);
}
