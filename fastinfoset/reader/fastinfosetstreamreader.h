// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETSTREAMREADER_H
#define FASTINFOSETSTREAMREADER_H

#include <ixmlstream.h>
#include <zarvelfastinfoset_global.h>

#include "fastinfoset.h"
#include "fastinfosetattributeview.h"

class FastInfosetStreamReaderPrivate;

// A pull reader for Fast Infoset documents with the token model of
// QXmlStreamReader, so that code written against IXmlStreamReader reads them
// as it reads XML. Namespaces are always processed; attribute values keep
// their decoded type in attributeValue(). No exception leaves this class: a
// failure puts the reader in an error state that lasts until setDevice().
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
    bool atEnd() const override;
    QXmlStreamReader::TokenType readNext() override;
    bool readNextStartElement() override;
    void skipCurrentElement() override;
    QXmlStreamReader::TokenType tokenType() const override;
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
    FastInfosetAttributeViews attributeViews() const;
    QStringSubset name() const override;
    QStringSubset namespaceUri() const override;
    QStringSubset qualifiedName() const override;
    QStringSubset prefix() const override;
    QStringSubset processingInstructionTarget() const override;
    QStringSubset processingInstructionData() const override;
    QStringSubset text() const override;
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
    ZVL_DECLARE_PRIVATE(FastInfosetStreamReader)
};

#endif // FASTINFOSETSTREAMREADER_H
