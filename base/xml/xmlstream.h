// SPDX-License-Identifier: MIT
#ifndef XMLSTREAM_H
#define XMLSTREAM_H

#include <ZarvelBase/ixmlstream.h>

// The plain-XML implementations of the stream interfaces: thin forwards to
// Qt's reader and writer, whose state (device, position, error, settings) is
// all they have. The device is never owned, closed or deleted by them.

class XmlStreamReader final : public IXmlStreamReader
{
public:
    explicit XmlStreamReader(QObject *parent = nullptr)
        : IXmlStreamReader(parent)
    { }
    // A lone device pointer picks this constructor and not the one above, because QIODevice*
    // matches exactly while QObject* needs a conversion to the base class. The device is then read
    // from and does not become the parent.
    explicit XmlStreamReader(QIODevice *device, QObject *parent = nullptr)
        : IXmlStreamReader(parent)
        , m_reader(device)
    { }

    // Qt's reader starts afresh here: the position, error and current token left from the previous
    // device are dropped.
    void setDevice(QIODevice *device) override { m_reader.setDevice(device); }
    QIODevice *device() const override { return m_reader.device(); }
    // This also lets go of the device, so device() returns null afterwards and setDevice() is
    // needed before reading from one again.
    void clear() override { m_reader.clear(); }
    // After a premature end Qt's reader waits for more data for as long as
    // the device claims to have some. A device that cannot be read never
    // delivers it, and a loader looping until atEnd() would never stop.
    bool atEnd() const override
    {
        // Qt's own answer comes first and settles the ordinary end of a document and errors in its
        // markup; only a "not yet" is looked at again below.
        if (m_reader.atEnd())
            return true;
        const QIODevice *device = m_reader.device();
        // Once a read has stopped with the premature-end error, a null or unreadable device counts
        // as the end. With a readable device the result stays false, so the caller can read again
        // when more data has come. Before the first read there is no such error, so a loop on an
        // unreadable device still gets to call readNext() once.
        return m_reader.error() == QXmlStreamReader::PrematureEndOfDocumentError && (!device || !device->isReadable());
    }
    // Copy with toString() whatever is needed later from name(), text() and the like before
    // calling this. The same goes for the next two methods, which also move the reader.
    QXmlStreamReader::TokenType readNext() override { return m_reader.readNext(); }
    // False means either that the current element has ended or that an error occurred; hasError()
    // tells the two apart.
    bool readNextStartElement() override { return m_reader.readNextStartElement(); }
    // Call this for a child element that is not handled: otherwise the next readNextStartElement()
    // steps into its children instead of going on to its sibling.
    void skipCurrentElement() override { m_reader.skipCurrentElement(); }
    QXmlStreamReader::TokenType tokenType() const override { return m_reader.tokenType(); }
    QString tokenString() const override { return m_reader.tokenString(); }
    void setNamespaceProcessing(bool namespaceProcessing) override
    {
        m_reader.setNamespaceProcessing(namespaceProcessing);
    }
    bool namespaceProcessing() const override { return m_reader.namespaceProcessing(); }
    bool isWhitespace() const override { return m_reader.isWhitespace(); }
    bool isCDATA() const override { return m_reader.isCDATA(); }
    bool isStandaloneDocument() const override { return m_reader.isStandaloneDocument(); }
    // The view constructor of QStringSubset is explicit, so the getters wrap Qt's result by name.
    // Only the pointer and length are taken over; the characters stay in the reader.
    QStringSubset documentVersion() const override { return QStringSubset(m_reader.documentVersion()); }
    QStringSubset documentEncoding() const override { return QStringSubset(m_reader.documentEncoding()); }
    qint64 lineNumber() const override { return m_reader.lineNumber(); }
    qint64 columnNumber() const override { return m_reader.columnNumber(); }
    qint64 characterOffset() const override { return m_reader.characterOffset(); }
    QXmlStreamAttributes attributes() const override { return m_reader.attributes(); }
    QStringSubset name() const override { return QStringSubset(m_reader.name()); }
    QStringSubset namespaceUri() const override { return QStringSubset(m_reader.namespaceUri()); }
    QStringSubset qualifiedName() const override { return QStringSubset(m_reader.qualifiedName()); }
    QStringSubset prefix() const override { return QStringSubset(m_reader.prefix()); }
    QStringSubset processingInstructionTarget() const override
    {
        return QStringSubset(m_reader.processingInstructionTarget());
    }
    QStringSubset processingInstructionData() const override
    {
        return QStringSubset(m_reader.processingInstructionData());
    }
    QStringSubset text() const override { return QStringSubset(m_reader.text()); }
    QXmlStreamNamespaceDeclarations namespaceDeclarations() const override { return m_reader.namespaceDeclarations(); }
    QXmlStreamNotationDeclarations notationDeclarations() const override { return m_reader.notationDeclarations(); }
    QXmlStreamEntityDeclarations entityDeclarations() const override { return m_reader.entityDeclarations(); }
    QStringSubset dtdName() const override { return QStringSubset(m_reader.dtdName()); }
    QStringSubset dtdPublicId() const override { return QStringSubset(m_reader.dtdPublicId()); }
    QStringSubset dtdSystemId() const override { return QStringSubset(m_reader.dtdSystemId()); }
    int entityExpansionLimit() const override { return m_reader.entityExpansionLimit(); }
    void setEntityExpansionLimit(int limit) override { m_reader.setEntityExpansionLimit(limit); }
    QString errorString() const override { return m_reader.errorString(); }
    // atEnd() also turns true on an error, so a loader has to ask here after its loop to tell a
    // complete document from a broken one. A premature end counts as an error too, even while a
    // readable device may still deliver the rest.
    bool hasError() const override { return m_reader.error() != QXmlStreamReader::NoError; }

private:
    // Held by value, so it goes away with this object, whereas the device it points to must stay
    // alive for as long as it is read.
    QXmlStreamReader m_reader;
};

// The caller keeps the order that Qt's writer expects: attributes and namespace declarations
// directly after the start of their element, before any text or child, and one writeEndElement()
// for each writeStartElement().
class XmlStreamWriter final : public IXmlStreamWriter
{
public:
    // Only the prefixed element forms are left to the interface (they write
    // nothing here); keep them callable on this class too.
    using IXmlStreamWriter::writeEmptyElement;
    using IXmlStreamWriter::writeStartElement;

    explicit XmlStreamWriter(QObject *parent = nullptr)
        : IXmlStreamWriter(parent)
    { }
    explicit XmlStreamWriter(QIODevice *device, QObject *parent = nullptr)
        : IXmlStreamWriter(parent)
        , m_writer(device)
    { }

    void setDevice(QIODevice *device) override { m_writer.setDevice(device); }
    QIODevice *device() const override { return m_writer.device(); }

    void setAutoFormatting(bool autoFormatting) override { m_writer.setAutoFormatting(autoFormatting); }
    bool autoFormatting() const override { return m_writer.autoFormatting(); }
    // The sign selects the character: 4 indents each level by four spaces, -1 by one tab.
    void setAutoFormattingIndent(int spacesOrTabs) override { m_writer.setAutoFormattingIndent(spacesOrTabs); }
    int autoFormattingIndent() const override { return m_writer.autoFormattingIndent(); }

    void writeAttribute(const QString &qualifiedName, const QString &value) override
    {
        m_writer.writeAttribute(qualifiedName, value);
    }
    void writeAttribute(const QString &namespaceUri, const QString &name, const QString &value) override
    {
        m_writer.writeAttribute(namespaceUri, name, value);
    }

    // Both value forms turn the variant into text with qvariant_to_xml first, so the written form
    // of a type is decided there. Qt's writer then escapes that text like any other attribute
    // value.
    void writeAttributeValue(const QString &qualifiedName, const QVariant &value) override
    {
        m_writer.writeAttribute(qualifiedName, qvariant_to_xml(value));
    }
    void writeAttributeValue(const QString &namespaceUri, const QString &name, const QVariant &value) override
    {
        m_writer.writeAttribute(namespaceUri, name, qvariant_to_xml(value));
    }

    void writeAttribute(const QXmlStreamAttribute &attribute) override { m_writer.writeAttribute(attribute); }
    void writeAttributes(const QXmlStreamAttributes &attributes) override { m_writer.writeAttributes(attributes); }

    // Text holding the closing sequence of a CDATA section is split by Qt over several sections,
    // so it need not be escaped beforehand.
    void writeCDATA(const QString &text) override { m_writer.writeCDATA(text); }
    void writeCharacters(const QString &text) override { m_writer.writeCharacters(text); }
    void writeComment(const QString &text) override { m_writer.writeComment(text); }

    // Qt's writer takes the whole declaration as text; it is composed here.
    // An identifier is always written between double quotation marks, so a
    // quotation mark inside one is written as %22: it could otherwise end the
    // literal early and let the rest of the identifier become markup (neither
    // a URI nor a public identifier may hold a bare quotation mark anyway).
    void writeDTD(const QString &name, const QString &systemId, const QString &publicId) override
    {
        // An empty name is replaced by dtdname, since a document type declaration must name
        // something. Example: name note with the system identifier a"b and no public identifier
        // gives <!DOCTYPE note SYSTEM "a%22b">.
        QString dtd = name.isEmpty() ? QStringLiteral("<!DOCTYPE dtdname") : QStringLiteral("<!DOCTYPE ") + name;
        if (!systemId.isEmpty())
            dtd += QStringLiteral(" SYSTEM \"") + quotedLiteral(systemId) + QLatin1Char('"');
        if (!publicId.isEmpty())
            dtd += QStringLiteral(" PUBLIC \"") + quotedLiteral(publicId) + QLatin1Char('"');
        dtd += QLatin1Char('>');
        m_writer.writeDTD(dtd);
    }

    // The element closes itself, so no writeEndElement() belongs to it; attributes written
    // straight afterwards still become part of it.
    void writeEmptyElement(const QString &qualifiedName) override { m_writer.writeEmptyElement(qualifiedName); }
    // If the namespace has not been declared by then, Qt's writer makes up a prefix and declares
    // it. Call writeNamespace() earlier to choose the prefix.
    void writeEmptyElement(const QString &namespaceUri, const QString &name) override
    {
        m_writer.writeEmptyElement(namespaceUri, name);
    }
    void writeTextElement(const QString &qualifiedName, const QString &text) override
    {
        m_writer.writeTextElement(qualifiedName, text);
    }
    void writeTextElement(const QString &namespaceUri, const QString &name, const QString &text) override
    {
        m_writer.writeTextElement(namespaceUri, name, text);
    }

    // Closes the elements that are still open before ending the document.
    void writeEndDocument() override { m_writer.writeEndDocument(); }
    void writeEndElement() override { m_writer.writeEndElement(); }
    void writeEntityReference(const QString &name) override { m_writer.writeEntityReference(name); }

    // With an empty prefix Qt's writer generates one. The default argument follows the static type
    // of the call: this one applies to calls on XmlStreamWriter, while a call through the
    // interface uses what the interface declares.
    void writeNamespace(const QString &namespaceUri, const QString &prefix = QString()) override
    {
        m_writer.writeNamespace(namespaceUri, prefix);
    }
    void writeDefaultNamespace(const QString &namespaceUri) override { m_writer.writeDefaultNamespace(namespaceUri); }
    void writeProcessingInstruction(const QString &target, const QString &data = QString()) override
    {
        m_writer.writeProcessingInstruction(target, data);
    }

    void writeStartDocument() override { m_writer.writeStartDocument(); }
    void writeStartDocument(const QString &version) override { m_writer.writeStartDocument(version); }
    void writeStartDocument(const QString &version, bool standalone) override
    {
        m_writer.writeStartDocument(version, standalone);
    }

    void writeStartElement(const QString &qualifiedName) override { m_writer.writeStartElement(qualifiedName); }
    void writeStartElement(const QString &namespaceUri, const QString &name) override
    {
        m_writer.writeStartElement(namespaceUri, name);
    }

    // This takes Qt's reader, not the reader interface, so an XmlStreamReader cannot be passed:
    // its inner reader is private.
    void writeCurrentToken(const QXmlStreamReader &reader) override { m_writer.writeCurrentToken(reader); }

    // Qt's writer without a device drops everything and still reports no
    // error; a save into nowhere must not look like a success.
    bool hasError() const override { return m_writer.hasError() || !m_writer.device(); }

private:
    // Returns only the content of the literal; writeDTD() adds the enclosing marks. The
    // replacement works on a copy, so the caller's identifier is unchanged.
    static QString quotedLiteral(const QString &identifier)
    {
        QString text = identifier;
        text.replace(QLatin1Char('"'), QLatin1String("%22"));
        return text;
    }

    QXmlStreamWriter m_writer;
};

#endif // XMLSTREAM_H
