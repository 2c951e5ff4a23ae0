// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETSTREAMREADER_P_H
#define FASTINFOSETSTREAMREADER_P_H

#include "fastinfoset.h"
#include "fastinfosetconstants.h"
#include "fastinfosetattributes_p.h"
#include "fastinfosetdecoder_p.h"
#include "fastinfosetexception_p.h"
#include "fastinfosetstreamreader.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qset.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <QtCore/qxmlstream.h>

#include <memory>
#include <vector>

class FastInfosetAlgorithmBuffer;
class FastInfosetQName;

// The pull engine behind FastInfosetStreamReader: one QXmlStreamReader token
// per next(). Between two calls it keeps the open elements, the namespace
// declarations in scope, the current element's attributes and the strings of
// the current token. Failures are thrown; the public reader records them.
class ZARVEL_FASTINFOSET_EXPORT FastInfosetStreamReaderPrivate : public FastInfosetDecoder
{
public:
    // Whether octets follow what the reader has read: once its document has
    // ended, something trails it that is not part of it. For the suite's own
    // readers; the public reader does not offer it. A reader without a
    // device has no private part yet.
    static bool hasOctetsLeft(const FastInfosetStreamReader &reader)
    {
        const FastInfosetStreamReaderPrivate *d = reader.d_func();
        return d && d->FastInfosetDecoder::hasOctetsLeft();
    }

    struct ElementStackItem
    {
        const FastInfosetQName *name = nullptr;
        int firstSlot = 0;
        int endSlot = 0;
    };

    // What the next call of next() does before, or instead of, reading an
    // item. Whatever is not the plain case is one of these, so that the
    // call tells the plain case by one compare: the document not begun,
    // strings of the last token to forget, a failure that stays.
    enum Pending
    {
        PendingNone = -1,
        PendingDocumentInformation = 0,
        PendingEndElement = 1,
        PendingNamespacesOutOfScope = 2,
        PendingSecondTerminator = 3,
        PendingDocumentEnded = 4,
        PendingDocumentStart = 5,
        PendingTokenStrings = 6,
        PendingFailed = 7
    };

    FastInfosetStreamReaderPrivate(QIODevice *device, bool ownsDevice);
    ~FastInfosetStreamReaderPrivate() override;

    bool next();
    // The same, inlined where it is defined: into FastInfosetStreamReader's
    // readNext(), one call less per token.
    bool nextInline();
    // The three commonest items of element content read without a call,
    // which the public reader tries before anything else: an element's
    // end, a text given again by its table position, an element without
    // attributes by a name position below 32. The token's type, or -1,
    // having read nothing, where the next item is another or not as plain
    // (declarations going out of scope, a name to check further, a stack
    // to grow, an octet not yet in the buffer).
    int readPlainItem();
    int tokenType() const { return m_token.type; }
    // Where the public reader reads the current token.
    const FastInfosetStreamReader::Token *token() const { return &m_token; }
    QIODevice *device() const { return m_device; }
    bool ownsDevice() const { return m_ownsDevice; }
    int depth() const { return m_top + 1; }
    bool hasNext() const;

    const QString &name() const;
    // Asked for every element: inline.
    const QString &localName() const { return isElementToken() ? m_currentName->localName() : name(); }
    const QString &prefix() const;
    const QString &namespaceUri() const
    {
        return isElementToken() ? m_currentName->namespaceURI() : emptyXMLString();
    }
    // The text of the current token; algorithm data are converted on first request.
    QStringView getText()
    {
        // Asked for every text: a decoded one is given inline.
        if (Q_LIKELY(m_token.hasText()))
            return QStringView(m_token.textData, m_token.textLength);
        return getOtherText();
    }
    bool isWhiteSpace();
    bool isCDATA() const;

    const QString &encoding() const { return m_encoding; }
    const QString &version() const { return m_version; }
    bool isStandalone() const { return m_standalone; }
    const QString &systemId() const { return m_systemId; }
    const QString &publicId() const { return m_publicId; }
    const QString &processingInstructionTarget() const;
    const QString &processingInstructionData() const;
    const QString &getComment() const;

    int getAttributeCount() const
    {
        checkAttributeState();
        return m_attributes.getLength();
    }
    const QVariant &getAttributeValue(int i) const;
    // The text of an attribute value as XML carries it, valid until the next call.
    const QString &valueText(const QVariant &value);
    // The current element's attributes as Qt's reader reports them.
    QXmlStreamAttributes xmlStreamAttributes();
    // Read for every attribute by a caller that touches them all: inline.
    const QString &getAttributeNamespace(int i) const { return m_attributes.getURI(checkedAttribute(i)); }
    const QString &getAttributeLocalName(int i) const { return m_attributes.getLocalName(checkedAttribute(i)); }
    QStringSubset getAttributeLocalNameView(int i) const
    {
        return m_attributes.getLocalNameView(checkedAttribute(i));
    }
    const QString &getAttributePrefix(int i) const { return m_attributes.getPrefix(checkedAttribute(i)); }
    const QString &getAttributeNameString(int i) const;
    // The same after checking i.
    const QString &getAttributeQualifiedName(int i) const
    {
        return m_attributes.getQualifiedName(checkedAttribute(i));
    }
    // The text of attribute i's value, the one xmlStreamAttributes() gives,
    // valid until the next item is read.
    const QString &getAttributeText(int i)
    {
        return m_attributes.isText(checkedAttribute(i)) ? m_attributes.getText(i) : getTypedAttributeText(i);
    }
    // The same as a view: for a value that came as text, fewer steps.
    QStringSubset getAttributeTextView(int i)
    {
        return m_attributes.isText(checkedAttribute(i)) ? m_attributes.getTextView(i)
                                                          : QStringSubset(getTypedAttributeText(i));
    }
    // Every attribute of the current element as views, typed values' texts
    // made first. Asked at every start, mostly of elements with a few
    // attributes or none: inline into the public call.
    FastInfosetAttributeViews attributeViews()
    {
        checkAttributeState();
        return m_attributes.views([this](const QVariant &typed, QString &text) { makeTypedText(typed, text); });
    }
    QString getAttributeType(int i) const;
    int getAttributeIndex(const QString &namespaceName, const QString &localName) const;
    const QVariant &getAttributeValue(const QString &namespaceName, const QString &localName) const;

    int getNamespaceCount() const;
    const QString &getNamespacePrefix(int i) const;
    const QString &getNamespaceUri(int i) const;

    // Further queries for callers that drive the engine themselves.
    int peekNext();
    int nextTag();
    int nextTag(bool current);
    int getTextAlgorithmIndex() const { return m_algorithmId; }
    const QString &getTextAlgorithmURI() const { return m_algorithmURI; }
    int getTextAlgorithmSize() const { return int(m_algorithmData.size()); }
    // Copies length data octets from position from into target at offset.
    void getTextAlgorithmBytes(int from, unsigned char *target, int offset, int length) const;
    const QString &getNamespaceDecl(const QString &prefix) const;
    const QString &getURI(const QString &prefix) const;
    const QString &getNamespaceUri(const QString &prefix) const;
    const QString &getPrefixFromNamespace(const QString &namespaceName) const;
    void getPrefixsFromNamespace(const QString &namespaceName, QList<QString> &prefixes) const;

    QString errorText;
    FastInfoset::ErrorCode errorCode = FastInfoset::FSINoError;
    // Records a codec failure, which lasts until setDevice(); after fail()
    // the reader answers Invalid.
    void recordFailure(const FastInfosetException &e)
    {
        errorCode = FastInfoset::ErrorCode(e.code);
        errorText = e.message;
        m_pending = PendingFailed;
        m_token.stopped = true;
    }
    void fail(const FastInfosetException &e)
    {
        recordFailure(e);
        m_token.type = QXmlStreamReader::Invalid;
    }
    bool failed() const { return errorCode != FastInfoset::FSINoError; }

private:
    // A prefix and a namespace name, each present or not; positions are -1
    // for an absent part.
    struct PrefixAndNamespace
    {
        QString prefix;
        QString namespaceName;
        int prefixPosition = -1;
        int namespacePosition = -1;
    };
    PrefixAndNamespace decodePrefixAndNamespace(bool hasPrefix, bool hasName);

    void readItem();
    void processDII();
    void processEII(const FastInfosetQName *name, bool hasAttributes);
    void processEIIWithNamespaces(bool hasAttributes);
    const FastInfosetQName *processLiteralQualifiedName(int bits, QualifiedNameVector *table, bool attribute);
    // A name read from a table is mostly bound as its prefix is now: one
    // comparison, inline; the rest of the check is out of line.
    void checkNameInScope(const FastInfosetQName *name, const QString &error) const
    {
        if (Q_UNLIKELY(m_prefixTable->scope(name->decodePrefixIndex()) != name->decodeNamespaceNameIndex()))
            checkNameRebound(name, error);
    }
    void checkNameRebound(const FastInfosetQName *name, const QString &error) const;
    // next() past what m_pending asks for first.
    bool nextPending();
    // Only comments, processing instructions and the document type set any
    // of the five token strings: the next call forgets them.
    void holdTokenStrings() { m_pending = PendingTokenStrings; }
    void clearTokenStrings();
    void processAIIs();
    // The attribute name at a table position. A name met again gets the
    // key of the first positions of its texts here (see
    // createAttributeKey()), once: a name met once never needs it.
    const FastInfosetQName *attributeNameAt(int position)
    {
        return exactAttributeKey(m_attributeNameTable->get(position));
    }
    const FastInfosetQName *exactAttributeKey(const FastInfosetQName *name)
    {
        // Only names this reader made have provisional keys, never those
        // of a vocabulary given to it.
        if (Q_UNLIKELY(name->hasProvisionalKey()))
            createAttributeKey(const_cast<FastInfosetQName *>(name));
        return name;
    }
    // Refuses a name whose texts are those of one of the element's first
    // `before` attributes, where one of the two has a provisional key.
    void refuseRepeatedTexts(const FastInfosetQName *name, int before, bool provisional);
    void processAIIValue();
    void processAIIEncodingAlgorithm(bool addToTable, QVariant &value);
    void processCharacterChunk(int octet);
    // A chunk given by its table position (octet 0xA0 to 0xB8).
    void processChunkReference(int octet);
    // The token of the chunk at table position `index`.
    void setChunkText(int index);
    void processCIIEncodingAlgorithm(bool addToTable);
    void processCommentII();
    void processProcessingII();
    QString processNonIdentifyingOtherString(bool &isAlgorithm);
    void processUnexpandedEntityReference(int octet);
    void processDocumentTypeDeclaration(int octet);
    void popDeclarations();
    void popStack();
    void endDocument(int terminator);
    // At an element token: its name, also where the public reader reads it.
    void setCurrentName(const FastInfosetQName *name);
    // A start element's token, its name checked, the last element's
    // attributes forgotten and its own not yet read.
    void beginStartElement(const FastInfosetQName *name);
    void endElement(int terminator);
    QString applicationAlgorithmURI(int id) const;
    QVariant builtInAlgorithmValue(int id, const unsigned char *data, int length);
    void checkTextState();
    // getText() for algorithm data not yet converted and for other tokens.
    QStringView getOtherText();
    void convertEncodingAlgorithmDataToCharacters();
    bool isBase64Follows();
    bool isElementToken() const { return m_token.isElement(); }
    void checkAttributeState() const
    {
        if (Q_UNLIKELY(m_token.type != QXmlStreamReader::StartElement))
            throwAttributeMisuse();
    }
    // Position i of the current element's attributes, after checking it.
    int checkedAttribute(int i) const
    {
        if (Q_UNLIKELY(m_token.type != QXmlStreamReader::StartElement || uint(i) >= uint(m_attributes.getLength())))
            throwAttributeMisuse();
        return i;
    }
    // Throws what asking for an attribute at this token deserves: a wrong
    // state, else a position out of range.
    [[noreturn]] void throwAttributeMisuse() const;
    const QString &getTypedAttributeText(int i);
    // The text of a typed attribute value, written into text.
    void makeTypedText(const QVariant &typed, QString &text);
    void checkNamespaceState(const QString &error) const;
    void setText(const QChar *data, int length);
    void setText(const QString &text);

    bool m_seenDocumentTypeDeclaration = false;
    QByteArray m_base64Carry;
    int m_pending = PendingDocumentStart;
    // Never shared: a vector, whose writes check for no sharing first.
    std::vector<ElementStackItem> m_stack;
    int m_top = -1;
    QList<QString> m_declaredPrefixes;
    QList<QString> m_declaredNamespaces;
    // The prefixes of an element with many declarations, for the duplicate
    // check.
    QSet<QString> m_elementPrefixes;
    static constexpr int manyDeclarations = 16;
    QList<int> m_declaredPrefixPositions;
    int m_slotsInUse = 0;
    int m_firstSlot = 0;
    int m_endSlot = 0;
    const FastInfosetQName *m_currentName = nullptr;
    Attributes m_attributes;
    bool m_attributesFilled = false;
    // The current token as the public reader reads it. Its text is a view
    // on the decoder's character buffer, the chunk table or m_text, valid
    // until the next item is read.
    FastInfosetStreamReader::Token m_token;
    QString m_text;
    QString m_convertedText;
    QString m_algorithmURI;
    int m_algorithmId = -1;
    QByteArray m_algorithmData;
    QString m_encoding;
    bool m_standalone = false;
    QString m_version;
    QString m_systemId;
    QString m_publicId;
    QString m_piTarget;
    QString m_piData;
    // The five strings above hold text only while m_pending is
    // PendingTokenStrings (or the reader failed on the token after).
    QString m_comment;
    bool m_cdata = false;
    // Reused for the data of the numeric algorithms, from AlgorithmShort to
    // AlgorithmDouble (the boolean slot stays empty).
    std::unique_ptr<FastInfosetAlgorithmBuffer> m_valueBuffers[6];
    struct TextCacheEntry
    {
        int type = 0;
        quint64 bits = 0;
        QString text;
    };
    TextCacheEntry m_textCache[256];
    QString m_valueText;
    // Qt's attribute lists, kept per element name: when no caller holds the
    // list any more, the next element of that name rewrites only the values
    // that changed instead of making every attribute and the list again.
    struct AttributeList
    {
        const FastInfosetQName *element = nullptr;
        QXmlStreamAttributes list;
    };
    AttributeList m_attributeLists[16];
    // The list made for the current element, if any.
    const AttributeList *m_currentAttributeList = nullptr;
};

#endif // FASTINFOSETSTREAMREADER_P_H
