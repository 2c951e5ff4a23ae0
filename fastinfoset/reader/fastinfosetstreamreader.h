// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETSTREAMREADER_H
#define FASTINFOSETSTREAMREADER_H

#include <ZarvelBase/ixmlstream.h>
#include <ZarvelFastInfoset/zarvelfastinfoset_global.h>

#include <ZarvelFastInfoset/fastinfoset.h>
#include <ZarvelFastInfoset/fastinfosetattributeview.h>

class FastInfosetStreamReaderPrivate;

// A pull reader for Fast Infoset documents with the token model of
// QXmlStreamReader, so that code written against IXmlStreamReader reads them
// as it reads XML. Namespaces are always processed; attribute values keep
// their decoded type in attributeValue(). No exception leaves this class: a
// failure puts the reader in an error state that lasts until setDevice().
// A thread keeps the name and value tables of the last reader gone there
// (emptied, up to 32 MB) for the next one, which reads into memory already
// grown and touched; they go with the thread.
class ZARVEL_FASTINFOSET_EXPORT FastInfosetStreamReader final : public IXmlStreamReader
{
    Q_OBJECT
public:
    explicit FastInfosetStreamReader(QObject *parent = nullptr);
    // The device must be open for reading; it is not owned.
    explicit FastInfosetStreamReader(QIODevice *device, QObject *parent = nullptr);
    // Opens the file itself and owns it.
    explicit FastInfosetStreamReader(const QString &fileName, QObject *parent = nullptr);
    ~FastInfosetStreamReader() override;

    void setDevice(QIODevice *device) override;
    QIODevice *device() const override;
    void clear() override;
    bool atEnd() const override
    {
        return m_token->stopped || m_token->type == QXmlStreamReader::EndDocument
            || m_token->type == QXmlStreamReader::Invalid;
    }
    QXmlStreamReader::TokenType readNext() override;
    bool readNextStartElement() override;
    void skipCurrentElement() override;
    QXmlStreamReader::TokenType tokenType() const override { return QXmlStreamReader::TokenType(m_token->type); }
    QString tokenString() const override;
    void setNamespaceProcessing(bool namespaceProcessing) override;
    bool namespaceProcessing() const override;
    bool isWhitespace() const override;
    bool isCDATA() const override;
    bool isStandaloneDocument() const override;
    QStringSubset documentVersion() const override;
    QStringSubset documentEncoding() const override;
    qint64 lineNumber() const override;
    qint64 columnNumber() const override;
    qint64 characterOffset() const override;
    QXmlStreamAttributes attributes() const override;
    bool hasAttribute(const QString &qualifiedName) const override;
    bool hasAttribute(const QString &namespaceUri, const QString &name) const override;
    QVariant attributeValue(const QString &qualifiedName) const override;
    QVariant attributeValue(const QString &namespaceUri, const QString &name) const override;
    // The current element's attributes by position, in document order, for
    // a caller that touches every attribute: nothing is copied and no list
    // is made (attributes() makes one). The views stay valid until the next
    // readNext(). Outside a start element, and for a position out of range,
    // the reader records an error and answers 0 or an empty view, as
    // attributes() does.
    int attributeCount() const;
    QStringSubset attributeName(int i) const;
    QStringSubset attributeNamespaceUri(int i) const;
    QStringSubset attributePrefix(int i) const;
    QStringSubset attributeQualifiedName(int i) const;
    // The value as text: the text attributes() gives for it.
    QStringSubset attributeText(int i) const;
    // All of them at once, as views on the same store: one call per element
    // instead of one per attribute and part. Outside a start element the
    // reader records an error and answers an empty range.
    FastInfosetAttributeViews attributeViews() const
    {
        if (m_token->type == QXmlStreamReader::StartElement && m_token->attributeViewsMade)
            return FastInfosetAttributeViews(m_token->attributeViews, m_token->attributeCount);
        return makeAttributeViews();
    }
    QStringSubset name() const override
    {
        return m_token->isElement() ? QStringSubset(*m_token->localName) : otherName();
    }
    QStringSubset namespaceUri() const override
    {
        return m_token->isElement() ? QStringSubset(*m_token->namespaceUri) : QStringSubset();
    }
    QStringSubset qualifiedName() const override;
    QStringSubset prefix() const override;
    QStringSubset processingInstructionTarget() const override;
    QStringSubset processingInstructionData() const override;
    QStringSubset text() const override
    {
        if (m_token->hasText())
            return QStringSubset(m_token->textData, m_token->textLength);
        return otherText();
    }
    QXmlStreamNamespaceDeclarations namespaceDeclarations() const override;
    QXmlStreamNotationDeclarations notationDeclarations() const override;
    QXmlStreamEntityDeclarations entityDeclarations() const override;
    QStringSubset dtdName() const override;
    QStringSubset dtdPublicId() const override;
    QStringSubset dtdSystemId() const override;
    int entityExpansionLimit() const override;
    void setEntityExpansionLimit(int limit) override;
    QString errorString() const override;
    bool hasError() const override;

    bool isStartDocument() const { return tokenType() == QXmlStreamReader::StartDocument; }
    bool isEndDocument() const { return tokenType() == QXmlStreamReader::EndDocument; }
    bool isStartElement() const { return tokenType() == QXmlStreamReader::StartElement; }
    bool isEndElement() const { return tokenType() == QXmlStreamReader::EndElement; }
    bool isCharacters() const { return tokenType() == QXmlStreamReader::Characters; }
    bool isComment() const { return tokenType() == QXmlStreamReader::Comment; }
    bool isDTD() const { return tokenType() == QXmlStreamReader::DTD; }
    bool isEntityReference() const { return tokenType() == QXmlStreamReader::EntityReference; }
    bool isProcessingInstruction() const { return tokenType() == QXmlStreamReader::ProcessingInstruction; }
    FastInfoset::ErrorCode error() const;

private:
    // What the current token shows, kept by the engine where the accessors
    // asked for at every token read it without a call into the library (on
    // a document of short texts those calls took as long as reading the
    // items). Only the engine writes it.
    struct Token
    {
        int type = QXmlStreamReader::NoToken;
        // A failure, or no device: nothing more comes.
        bool stopped = false;
        // Characters whose text is made on request (algorithm data).
        bool textPending = false;
        // A start element's attribute views are ready to hand out: it
        // has no typed value whose text is still to be made.
        bool attributeViewsMade = false;
        int textLength = 0;
        const QChar *textData = nullptr;
        // The element's names, at element tokens.
        const QString *localName = nullptr;
        const QString *namespaceUri = nullptr;
        const FastInfosetAttributeView *attributeViews = nullptr;
        int attributeCount = 0;

        bool isElement() const
        {
            return type == QXmlStreamReader::StartElement || type == QXmlStreamReader::EndElement;
        }
        // Characters whose text is at hand.
        bool hasText() const { return type == QXmlStreamReader::Characters && !textPending; }
    };

    // The accessors' answers where the token gives none.
    QStringSubset otherName() const;
    QStringSubset otherText() const;
    FastInfosetAttributeViews makeAttributeViews() const;
    void setEngine(FastInfosetStreamReaderPrivate *d);

    ZVL_DECLARE_PRIVATE(FastInfosetStreamReader)
    // The engine's token, or a stopped one while there is no engine.
    const Token *m_token;
};

#endif // FASTINFOSETSTREAMREADER_H
