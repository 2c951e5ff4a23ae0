// SPDX-License-Identifier: MIT
#ifndef DOCUMENTWALKER_H
#define DOCUMENTWALKER_H

#include <fastinfosetconstants.h>
#include <fastinfosetdecoder_p.h>
#include <fastinfosetexception_p.h>
#include <fastinfosetqname_p.h>
#include <fastinfosetvector_p.h>
#include <fastinfosetvocabulary_p.h>
#include <attributeverifier_p.h>
#include <decoderstatetables_p.h>

#include <QtCore/qbuffer.h>

#include <memory>

// A minimal item walker over the decoder's operations, for the tests only:
// it turns a whole document into a compact text so that complete documents
// can be checked octet for octet and fed to the truncation and mutation loops.
class DocumentWalker : public FastInfosetDecoder
{
public:
    // The buffer's data is set before it is opened, because QBuffer ignores setData() while the
    // device is open.
    explicit DocumentWalker(const QByteArray &octets)
        : FastInfosetDecoder(new QBuffer, true)
    {
        auto *buffer = static_cast<QBuffer *>(m_device);
        buffer->setData(octets);
        buffer->open(QIODevice::ReadOnly);
    }

    // Meant for one call per object: m_log is never cleared, so a second call would read on from
    // wherever the stream stopped and append to the old text.
    QString walk()
    {
        decodeHeader();
        // This octet holds one presence flag for each optional component. Those present follow in
        // the fixed order tested below, so the tests must not be reordered.
        const int dii = read();
        // The first four components add nothing to the log here, but their octets must still be
        // consumed, or the next read would start in the middle of them.
        if (dii & FastInfosetDocumentAdditionalDataFlagConst)
            decodeAdditionalData();
        if (dii & FastInfosetDocumentInitialVocabularyFlagConst)
            decodeExternalVocabulary();
        if (dii & FastInfosetDocumentNotationsFlagConst)
            decodeNotations();
        if (dii & FastInfosetDocumentUnparsedEntitiesFlagConst)
            decodeUnparsedEntities();
        if (dii & FastInfosetDocumentCharacterEncodingSchemeConst)
            m_log += QStringLiteral("[enc:%1]").arg(decodeEncoding());
        // The value takes a whole octet, and every non-zero value is logged as 1.
        if (dii & FastInfosetDocumentStandaloneFlagConst)
            m_log += QStringLiteral("[standalone:%1]").arg(read() != 0 ? 1 : 0);
        if (dii & FastInfosetDocumentVersionFlagConst)
            m_log += QStringLiteral("[version:%1]").arg(decodeVersion());
        children(true);
        return m_log;
    }

private:
    using DST = DecoderStateTables;

    // Reads items until the list ends and recurses through element() for nested ones. The document
    // flag selects the state table, since the same octet can be classified differently at the top
    // level and inside an element.
    void children(bool document)
    {
        for (;;) {
            // Tested before reading, because a nested element may already have consumed the double
            // terminator that also closes this list. Clearing the flag limits its effect to one
            // level: for b inside a, the double terminator ends b's list, element() logs b's end
            // tag, then a's loop stops here without reading another octet.
            if (m_endEnclosing) {
                m_endEnclosing = false;
                return;
            }
            const int b = read();
            const int state = document ? DST::DII(b) : DST::EII(b);
            switch (state) {
            case DST::EII_NO_AIIS_INDEX_SMALL:
            case DST::EII_AIIS_INDEX_SMALL:
            case DST::EII_INDEX_MEDIUM:
            case DST::EII_INDEX_LARGE:
            // Without namespace declarations a single octet carries both the attribute flag and
            // the start of the name, so it is passed twice.
            case DST::EII_LITERAL: element(b, b, false); break;
            case DST::EII_NAMESPACES: {
                // The list must exist before namespaceAttributes() runs, as that appends to the
                // last entry. Passing true to element() below stops it from adding a second one.
                m_declared.append(QList<int>());
                namespaceAttributes();
                const int nameOctet = read();
                // The name has its own octet after the declarations, and its top two bits must be
                // clear. The attribute flag still comes from the earlier octet b.
                if (nameOctet & 0xC0)
                    throw FastInfosetIllegalStateError(FastInfosetIllegalStateStringDecodingEIIAfterAIIs);
                element(b, nameOctet, true);
                break;
            }
            case DST::CII_UTF8_SMALL_LENGTH:
            case DST::CII_UTF8_MEDIUM_LENGTH:
            case DST::CII_UTF8_LARGE_LENGTH:
            case DST::CII_UTF16_SMALL_LENGTH:
            case DST::CII_UTF16_MEDIUM_LENGTH:
            case DST::CII_UTF16_LARGE_LENGTH:
            case DST::CII_RA:
            case DST::CII_EA: characterChunk(b); break;
            case DST::CII_INDEX_SMALL:
            case DST::CII_INDEX_MEDIUM:
            case DST::CII_INDEX_LARGE:
            case DST::CII_INDEX_LARGE_LARGE:
                // Indexes refer to chunks that characterChunk() stored earlier, so the order of
                // additions to this table matters.
                m_log += m_vocabulary->characterContentChunk->getString(decodeIntegerIndexOnFourthBit(b));
                break;
            case DST::COMMENT_II:
                m_log += QStringLiteral("<!--%1-->").arg(nonIdentifyingString(m_vocabulary->otherString));
                break;
            case DST::PROCESSING_INSTRUCTION_II: processingInstruction(); break;
            case DST::DOCUMENT_TYPE_DECLARATION_II: documentType(b); break;
            case DST::UNEXPANDED_ENTITY_REFERENCE_II:
                m_log
                    += QStringLiteral("&%1;").arg(decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->otherNCName));
                // Both identifiers are decoded only to move past them; the log shows just the
                // entity name.
                if (b & FastInfosetUnexpandedEntitySystemIdFlagConst)
                    decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->otherURI);
                if (b & FastInfosetUnexpandedEntityPublicIdFlagConst)
                    decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->otherURI);
                break;
            case DST::TERMINATOR_SINGLE: return;
            // At document level there is no enclosing list to close, so the flag stays false
            // there.
            case DST::TERMINATOR_DOUBLE: m_endEnclosing = !document; return;
            default: throw FastInfosetIllegalStateError(FastInfosetIllegalStateStringDecodingEII);
            }
        }
    }

    // Reads the declarations of one element, opens their prefix scopes and records them for
    // element() to close. The text goes to m_pendingNamespaces because the element name has not
    // been read yet.
    void namespaceAttributes()
    {
        m_vocabulary->prefix->setDeclarationId(m_vocabulary->prefix->declarationId() + 1);
        for (;;) {
            const int b = read();
            // Only the single terminator ends this list, since the element name must still follow.
            if (b == FastInfosetTerminatorFlag)
                return;
            if ((b & FastInfosetNamespaceAttrMaskConst) != FastInfosetNamespaceAttrConst)
                throw FastInfosetIllegalStateError(FastInfosetEIInamespaceNameNotTerminatedCorrectlyString);
            const bool hasPrefix = b & FastInfosetNamespaceAttrPrefixConst;
            const bool hasName = b & FastInfosetNamespaceAttrNameConst;
            const QString prefix = hasPrefix ? decodeIdentifyingNonEmptyStringOnFirstBitAsPrefix(hasName) : QString();
            // A position of -1 stands for an absent prefix or name. It is pushed and recorded like
            // a real position, so the default namespace is also popped later.
            const int prefixPos = hasPrefix ? prefixPosition() : -1;
            const QString name
                = hasName ? decodeIdentifyingNonEmptyStringOnFirstBitAsNamespaceName(hasPrefix) : QString();
            const int namePos = hasName ? namespacePosition() : -1;
            m_vocabulary->prefix->pushScopeWithPrefixEntry(prefix, name, prefixPos, namePos);
            m_declared.last().append(prefixPos);
            m_pendingNamespaces += prefix.isEmpty() ? QStringLiteral(" xmlns=\"%1\"").arg(name)
                                                    : QStringLiteral(" xmlns:%1=\"%2\"").arg(prefix, name);
        }
    }

    // Builds a name from its parts in stream order: prefix, namespace name, local name. The new
    // object is added to the table, so later occurrences can refer to it by index, and the same
    // pointer is returned.
    const FastInfosetQName *literalName(int bits, QualifiedNameVector *table, bool attribute)
    {
        const bool hasPrefix = bits & FastInfosetLiteralQNamePrefixFlagConst;
        const bool hasName = bits & FastInfosetLiteralQNameNamespaceNameFlagConst;
        // A namespace name without a prefix is accepted, but a prefix without a namespace name is
        // not.
        if (hasPrefix && !hasName)
            throw FastInfosetMiscError(FastInfosetQNameMissingNamespaceNameString);
        const QString prefix = hasPrefix ? decodeIdentifyingNonEmptyStringIndexOnFirstBitAsPrefix(hasName) : QString();
        const int prefixPos = hasPrefix ? prefixPosition() : -1;
        const QString name
            = hasName ? decodeIdentifyingNonEmptyStringIndexOnFirstBitAsNamespaceName(hasPrefix) : QString();
        const int namePos = hasName ? namespacePosition() : -1;
        const QString local = decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->localName);
        // identifier() reflects the latest decoding step, so it is taken directly after the local
        // name and before anything else is read.
        auto *qname = new FastInfosetQName(prefix, name, local, prefixPos, namePos, identifier());
        // Done before the name enters the table, so that the entry found through a later index is
        // already prepared for the check in attributes().
        if (attribute)
            createAttributeKey(qname);
        table->add(qname);
        return qname;
    }

    // Every element owns exactly one list in m_declared, pushed here or by the caller, which keeps
    // the takeLast() below balanced.
    void element(int itemOctet, int nameOctet, bool withNamespaces)
    {
        if (!withNamespaces)
            m_declared.append(QList<int>());
        const bool hasAttributes = itemOctet & FastInfosetElementAttrFlagConst;
        const FastInfosetQName *name = nullptr;
        const int nameState = DST::EII(nameOctet);
        // Literals are tested first; after that, every state numbered up to EII_INDEX_LARGE is
        // taken as an indexed name. This depends on the numeric order of the state constants.
        if (nameState == DST::EII_LITERAL)
            name = literalName(nameOctet & 0x03, m_vocabulary->elementName, false);
        else if (nameState <= DST::EII_INDEX_LARGE)
            name = m_vocabulary->elementName->get(decodeIntegerIndexOnThirdBit(nameOctet));
        else
            throw FastInfosetIllegalStateError(FastInfosetIllegalStateStringDecodingEIIAfterAIIs);
        m_log += QLatin1Char('<');
        if (!name->namespaceURI().isEmpty())
            m_log += QStringLiteral("{%1}").arg(name->namespaceURI());
        m_log += name->name() + m_pendingNamespaces;
        // Cleared before any child is read, or the child's start tag would repeat these
        // declarations.
        m_pendingNamespaces.clear();
        bool elementEnded = false;
        // True means that a double terminator closed both the attribute list and the element, so
        // there are no children to read.
        if (hasAttributes)
            elementEnded = attributes();
        m_log += QLatin1Char('>');
        if (!elementEnded)
            children(false);
        m_log += QStringLiteral("</%1>").arg(name->name());
        // Nested elements have removed their own lists by now, so the last one belongs to this
        // element. Its scopes stay open until all content has been read.
        const QList<int> declared = m_declared.takeLast();
        for (int prefixPos : declared)
            m_vocabulary->prefix->popScopeWithPrefixEntry(prefixPos);
    }

    bool attributes()
    {
        if (!attributeVerifier()->next())
            attributeVerifier()->clear();
        // The destructor resets the verifier on both normal returns and when a decoding error is
        // thrown.
        struct Reset
        {
            AttributeVerifier *v;
            ~Reset() { v->reset(); }
        } reset{ attributeVerifier() };
        for (;;) {
            const int b = read();
            const FastInfosetQName *name = nullptr;
            switch (DST::AII(b)) {
            case DST::AII_INDEX_SMALL:
            case DST::AII_INDEX_MEDIUM:
            case DST::AII_INDEX_LARGE: name = m_vocabulary->attributeName->get(decodeIntegerIndexOnSecondBit(b)); break;
            case DST::AII_LITERAL: name = literalName(b & 0x03, m_vocabulary->attributeName, true); break;
            case DST::AII_TERMINATOR_SINGLE: return false;
            case DST::AII_TERMINATOR_DOUBLE: return true;
            default: throw FastInfosetIllegalStateError(FastInfosetDecodingAIIsString);
            }
            attributeVerifier()->check(name->attributeHash(), name->attributeId());
            // The two-argument form of arg() substitutes both texts in one pass, so a sequence
            // such as %1 inside a name or value stays as it is.
            m_log += QStringLiteral(" %1=\"%2\"").arg(name->name(), nonIdentifyingString(m_vocabulary->attributeValue));
        }
    }

    // The decoder reports which form the string took and leaves the details in its own state,
    // which has to be read before the next decoding call. A result outside the three handled forms
    // gives an empty string.
    QString nonIdentifyingString(FastInfosetStringVector *table)
    {
        switch (decodeNonIdentifyingStringOnFirstBit()) {
        case NISTRING_STRING: {
            const QString s = charBufferString();
            if (addToTable())
                table->add(s);
            return s;
        }
        case NISTRING_INDEX: return table->get(stringIndex());
        case NISTRING_ENCODING_ALGORITHM: return algorithmData();
        default: return QString();
        }
    }

    // Renders the data undecoded as identifier and lower-case hex: identifier 1 with octets 0A FF
    // becomes [1:0aff].
    QString algorithmData() const
    {
        const QByteArray data(reinterpret_cast<const char *>(chunkData()), chunkLength());
        return QStringLiteral("[%1:%2]").arg(identifier()).arg(QString::fromLatin1(data.toHex()));
    }

    void characterChunk(int b)
    {
        const bool add = b & FastInfosetCharacterChunkAddToTableFlagConst;
        QString text;
        // Bits 2 and 3 select the encoding: an octet ending in hex 4 gives 1, UTF-16, and one
        // ending in hex 8 gives 2, a restricted alphabet.
        switch ((b >> 2) & 0x03) {
        case 0:
            decodeOctetsOnSeventhBitOfNonIdentifyingStringOnThirdBit(b);
            decodeUtf8StringIntoCharBuffer();
            text = charBufferString();
            break;
        case 1:
            decodeOctetsOnSeventhBitOfNonIdentifyingStringOnThirdBit(b);
            decodeUtf16StringIntoCharBuffer();
            text = charBufferString();
            break;
        case 2: {
            const int b2 = read();
            // The 8-bit identifier spans two octets: the low two bits of b come first, then the
            // top six of b2. With low bits 01 and b2 = 0x0C the result is 64 + 3 = 67. The
            // remaining two bits of b2 belong to the length, so b2 is passed on next.
            m_identifier = ((b & 0x03) << 6) | (b2 >> 2);
            decodeOctetsOnSeventhBitOfNonIdentifyingStringOnThirdBit(b2);
            decodeRestrictedAlphabetAsCharBuffer();
            text = charBufferString();
            break;
        }
        default: {
            const int b2 = read();
            m_identifier = ((b & 0x03) << 6) | (b2 >> 2);
            decodeOctetsOnSeventhBitOfNonIdentifyingStringOnThirdBit(b2);
            m_log += algorithmData();
            return;
        }
        }
        if (add)
            m_vocabulary->characterContentChunk->add(text.constData(), int(text.size()));
        m_log += text;
    }

    void processingInstruction()
    {
        // Decoded in its own statement because C++ does not fix the evaluation order of function
        // arguments, while the target precedes the data in the stream.
        const QString target = decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->otherNCName);
        m_log += QStringLiteral("<?%1 %2?>").arg(target, nonIdentifyingString(m_vocabulary->otherString));
    }

    void documentType(int b)
    {
        m_log += QStringLiteral("<!DOCTYPE");
        if (b & FastInfosetDocumentTypeSystemIdFlagConst)
            m_log += QLatin1Char(' ') + decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->otherURI);
        if (b & FastInfosetDocumentTypePublicIdFlagConst)
            m_log += QLatin1Char(' ') + decodeIdentifyingNonEmptyStringOnFirstBit(m_vocabulary->otherURI);
        m_log += QLatin1Char('>');
        // Only processing instructions may appear here, and they are logged after the closing
        // bracket of the DOCTYPE text.
        for (;;) {
            const int o = read();
            if (o == FastInfosetProcessingInstructionConst)
                processingInstruction();
            else if (o == FastInfosetTerminatorFlag || o == FastInfosetDoubleTerminatorFlag)
                return;
            else
                throw FastInfosetIllegalStateError(FastInfosetProcessingInstructionIIsNotTerminatedCorrectlyString);
        }
    }

    QString m_log;
    // Declaration text waiting for the start tag of the element it belongs to.
    QString m_pendingNamespaces;
    // A stack with one entry per open element, holding the prefix positions to pop when that
    // element ends.
    QList<QList<int>> m_declared;
    // Set when a double terminator has ended a list of children and the enclosing list must end
    // too.
    bool m_endEnclosing = false;
};

#endif // DOCUMENTWALKER_H
