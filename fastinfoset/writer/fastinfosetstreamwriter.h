// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETSTREAMWRITER_H
#define FASTINFOSETSTREAMWRITER_H

#include <ZarvelBase/ixmlstream.h>
#include <ZarvelFastInfoset/zarvelfastinfoset_global.h>

#include <ZarvelFastInfoset/fastinfoset.h>

class FastInfosetStreamReader;
class FastInfosetStreamWriterPrivate;

// The version text of the Fast Infoset library.
ZARVEL_FASTINFOSET_EXPORT const char *getFastInfosetVersion();

// Writes one Fast Infoset document through the IXmlStreamWriter operations,
// so that a saver written against the interface stores the same state in
// this encoding. Typed values go out as encoding-algorithm data. An element
// start waits for its attributes and declarations until the next other
// item. No exception leaves this class: a failure is recorded (error(),
// errorString()) and writing goes on with the next call. A thread keeps the
// name and value tables of the last writer gone there (emptied, up to
// 32 MB) for the next one; they go with the thread.
class ZARVEL_FASTINFOSET_EXPORT FastInfosetStreamWriter final : public IXmlStreamWriter
{
    Q_OBJECT
public:
    explicit FastInfosetStreamWriter(QObject *parent = nullptr);
    // The device must be open for writing; it is not owned.
    explicit FastInfosetStreamWriter(QIODevice *device, QObject *parent = nullptr);
    // Opens the file itself and owns it; when it cannot be opened the writer
    // has no device and ignores every call.
    explicit FastInfosetStreamWriter(const QString &fileName, QObject *parent = nullptr);
    ~FastInfosetStreamWriter() override;

    void setDevice(QIODevice *device) override;
    QIODevice *device() const override;

    void setAutoFormatting(bool autoFormatting) override;
    bool autoFormatting() const override;
    void setAutoFormattingIndent(int spacesOrTabs) override;
    int autoFormattingIndent() const override;

    void writeAttribute(const QString &qualifiedName, const QString &value) override;
    void writeAttribute(const QString &namespaceUri, const QString &name, const QString &value) override;
    void writeAttributeValue(const QString &qualifiedName, const QVariant &value) override;
    void writeAttributeValue(const QString &namespaceUri, const QString &name, const QVariant &value) override;
    void writeAttribute(const QXmlStreamAttribute &attribute) override;
    void writeAttributes(const QXmlStreamAttributes &attributes) override;
    void writeCDATA(const QString &text) override;
    void writeCharacters(const QString &text) override;
    void writeComment(const QString &text) override;
    void writeDTD(const QString &name, const QString &systemId, const QString &publicId) override;
    void writeEmptyElement(const QString &qualifiedName) override;
    void writeEmptyElement(const QString &namespaceUri, const QString &name) override;
    void writeTextElement(const QString &qualifiedName, const QString &text) override;
    void writeEmptyElement(const QString &prefix, const QString &namespaceUri, const QString &name) override;
    void writeTextElement(const QString &namespaceUri, const QString &name, const QString &text) override;
    void writeEndDocument() override;
    void writeEndElement() override;
    void writeEntityReference(const QString &name) override;
    void writeNamespace(const QString &namespaceUri, const QString &prefix = QString()) override;
    void writeDefaultNamespace(const QString &namespaceUri) override;
    void writeProcessingInstruction(const QString &target, const QString &data = QString()) override;
    void writeStartDocument() override;
    void writeStartDocument(const QString &version) override;
    void writeStartDocument(const QString &version, bool standalone) override;
    void writeStartElement(const QString &qualifiedName) override;
    void writeStartElement(const QString &namespaceUri, const QString &name) override;
    void writeStartElement(const QString &prefix, const QString &namespaceUri, const QString &name) override;
    void writeCurrentToken(const QXmlStreamReader &reader) override;
    bool hasError() const override;

    void writeCurrentToken(const FastInfosetStreamReader &reader);
    void writeEncodedAttribute(const QString &qualifiedName, const QVariant &value,
                               FastInfoset::EncodingAlgorithmId id);
    void writeEncodedAttribute(const QString &namespaceUri, const QString &name, const QVariant &value,
                               FastInfoset::EncodingAlgorithmId id);
    void writeEncodedAttribute(const QString &prefix, const QString &namespaceUri, const QString &name,
                               const QVariant &value, FastInfoset::EncodingAlgorithmId id);
    void writeEncodedCharacters(const QString &text, FastInfoset::EncodingAlgorithmId id);
    void writeBase64(const QByteArray &data);

    void setEncoding(const QString &encoding);
    QString encoding() const;
    FastInfoset::ErrorCode error() const;
    QString errorString() const;

private:
    ZVL_DECLARE_PRIVATE(FastInfosetStreamWriter)
};

#endif // FASTINFOSETSTREAMWRITER_H
