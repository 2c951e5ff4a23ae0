// SPDX-License-Identifier: MIT
#ifndef IXMLSTREAM_H
#define IXMLSTREAM_H

#include <qstringsubset.h>

#include <QtCore/qbytearray.h>
#include <QtCore/qiodevice.h>
#include <QtCore/qobject.h>
#include <QtCore/quuid.h>
#include <QtCore/qvariant.h>
#include <QtCore/qxmlstream.h>

// The XML pull-reader and writer interfaces that every saver and loader of
// the suite is written against, so that the same state can be stored as plain
// XML or in another encoding. Both are header-only and declare no meta-object
// of their own: a library includes them without linking the base library.
//
// The interfaces' own operations are stubs: a bare IXmlStreamReader behaves as
// an exhausted reader that failed, a bare IXmlStreamWriter as a writer that
// writes nothing and has failed, so a loader or saver handed one stops and
// reports failure instead of claiming success.

// The text with which a value is written as an XML attribute or character
// data. Doubles keep all 17 significant digits so that they read back
// unchanged; byte arrays travel as base64.
inline QString qvariant_to_xml(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QByteArray: return QString::fromLatin1(value.toByteArray().toBase64());
    case QMetaType::QUuid: return value.toUuid().toString(QUuid::WithoutBraces);
    case QMetaType::Double: return QString::number(value.toDouble(), 'g', 17);
    default: return value.toString();
    }
}

class IXmlStreamReader : public QObject
{
public:
    explicit IXmlStreamReader(QObject *parent = nullptr)
        : QObject(parent)
    { }

    virtual void setDevice(QIODevice *device) { Q_UNUSED(device); }
    virtual QIODevice *device() const { return nullptr; }
    virtual void clear() { }
    virtual bool atEnd() const { return true; }
    virtual QXmlStreamReader::TokenType readNext() { return QXmlStreamReader::NoToken; }
    virtual bool readNextStartElement() { return false; }
    virtual void skipCurrentElement() { }
    virtual QXmlStreamReader::TokenType tokenType() const { return QXmlStreamReader::NoToken; }
    virtual QString tokenString() const { return QString(); }
    virtual void setNamespaceProcessing(bool namespaceProcessing) { Q_UNUSED(namespaceProcessing); }
    virtual bool namespaceProcessing() const { return false; }
    virtual bool isWhitespace() const { return false; }
    virtual bool isCDATA() const { return false; }
    virtual bool isStandaloneDocument() const { return false; }
    virtual QStringSubset documentVersion() const { return QStringSubset(); }
    virtual QStringSubset documentEncoding() const { return QStringSubset(); }
    virtual qint64 lineNumber() const { return 0; }
    virtual qint64 columnNumber() const { return 0; }
    virtual qint64 characterOffset() const { return 0; }
    virtual QXmlStreamAttributes attributes() const { return QXmlStreamAttributes(); }

    // Presence is decided by the attribute's name, never by its value: an
    // attribute written as a="" is present with an empty value.
    virtual bool hasAttribute(const QString &qualifiedName) const
    {
        const QXmlStreamAttributes list = attributes();
        return findAttribute(list, qualifiedName) != nullptr;
    }
    virtual bool hasAttribute(const QString &namespaceUri, const QString &name) const
    {
        const QXmlStreamAttributes list = attributes();
        return findAttribute(list, namespaceUri, name) != nullptr;
    }
    // An absent attribute gives a QString-typed QVariant holding a null
    // string, so callers can convert without checking; hasAttribute() tells
    // presence. A present attribute gives a non-null string, even when empty.
    virtual QVariant attributeValue(const QString &qualifiedName) const
    {
        const QXmlStreamAttributes list = attributes();
        return QVariant(valueText(findAttribute(list, qualifiedName)));
    }
    virtual QVariant attributeValue(const QString &namespaceUri, const QString &name) const
    {
        const QXmlStreamAttributes list = attributes();
        return QVariant(valueText(findAttribute(list, namespaceUri, name)));
    }

    virtual QStringSubset name() const { return QStringSubset(); }
    virtual QStringSubset namespaceUri() const { return QStringSubset(); }
    virtual QStringSubset qualifiedName() const { return QStringSubset(); }
    virtual QStringSubset prefix() const { return QStringSubset(); }
    virtual QStringSubset processingInstructionTarget() const { return QStringSubset(); }
    virtual QStringSubset processingInstructionData() const { return QStringSubset(); }
    virtual QStringSubset text() const { return QStringSubset(); }
    virtual QXmlStreamNamespaceDeclarations namespaceDeclarations() const { return QXmlStreamNamespaceDeclarations(); }
    virtual QXmlStreamNotationDeclarations notationDeclarations() const { return QXmlStreamNotationDeclarations(); }
    virtual QXmlStreamEntityDeclarations entityDeclarations() const { return QXmlStreamEntityDeclarations(); }
    virtual QStringSubset dtdName() const { return QStringSubset(); }
    virtual QStringSubset dtdPublicId() const { return QStringSubset(); }
    virtual QStringSubset dtdSystemId() const { return QStringSubset(); }
    virtual int entityExpansionLimit() const { return 0; }
    virtual void setEntityExpansionLimit(int limit) { Q_UNUSED(limit); }
    virtual QString errorString() const { return QString(); }
    virtual bool hasError() const { return true; }

private:
    static const QXmlStreamAttribute *findAttribute(const QXmlStreamAttributes &list, const QString &qualifiedName)
    {
        for (const QXmlStreamAttribute &attribute : list) {
            if (attribute.qualifiedName() == qualifiedName)
                return &attribute;
        }
        return nullptr;
    }
    static const QXmlStreamAttribute *findAttribute(const QXmlStreamAttributes &list, const QString &namespaceUri,
                                                    const QString &name)
    {
        for (const QXmlStreamAttribute &attribute : list) {
            if (attribute.name() == name && attribute.namespaceUri() == namespaceUri)
                return &attribute;
        }
        return nullptr;
    }
    static QString valueText(const QXmlStreamAttribute *attribute)
    {
        if (!attribute)
            return QString();
        QString text = attribute->value().toString();
        if (text.isNull())
            text = QString(QLatin1StringView(""));
        return text;
    }
};

class IXmlStreamWriter : public QObject
{
public:
    explicit IXmlStreamWriter(QObject *parent = nullptr)
        : QObject(parent)
    { }

    virtual void setDevice(QIODevice *device) { Q_UNUSED(device); }
    virtual QIODevice *device() const { return nullptr; }

    virtual void setAutoFormatting(bool autoFormatting) { Q_UNUSED(autoFormatting); }
    virtual bool autoFormatting() const { return false; }
    virtual void setAutoFormattingIndent(int spacesOrTabs) { Q_UNUSED(spacesOrTabs); }
    virtual int autoFormattingIndent() const { return 0; }

    virtual void writeAttribute(const QString &qualifiedName, const QString &value)
    {
        Q_UNUSED(qualifiedName);
        Q_UNUSED(value);
    }
    virtual void writeAttribute(const QString &namespaceUri, const QString &name, const QString &value)
    {
        Q_UNUSED(namespaceUri);
        Q_UNUSED(name);
        Q_UNUSED(value);
    }

    virtual void writeAttributeValue(const QString &qualifiedName, const QVariant &value)
    {
        Q_UNUSED(qualifiedName);
        Q_UNUSED(value);
    }
    virtual void writeAttributeValue(const QString &namespaceUri, const QString &name, const QVariant &value)
    {
        Q_UNUSED(namespaceUri);
        Q_UNUSED(name);
        Q_UNUSED(value);
    }

    virtual void writeAttribute(const QXmlStreamAttribute &attribute) { Q_UNUSED(attribute); }
    virtual void writeAttributes(const QXmlStreamAttributes &attributes) { Q_UNUSED(attributes); }

    virtual void writeCDATA(const QString &text) { Q_UNUSED(text); }
    virtual void writeCharacters(const QString &text) { Q_UNUSED(text); }
    virtual void writeComment(const QString &text) { Q_UNUSED(text); }

    virtual void writeDTD(const QString &name, const QString &systemId, const QString &publicId)
    {
        Q_UNUSED(name);
        Q_UNUSED(systemId);
        Q_UNUSED(publicId);
    }

    virtual void writeEmptyElement(const QString &qualifiedName) { Q_UNUSED(qualifiedName); }
    virtual void writeEmptyElement(const QString &namespaceUri, const QString &name)
    {
        Q_UNUSED(namespaceUri);
        Q_UNUSED(name);
    }
    virtual void writeTextElement(const QString &qualifiedName, const QString &text)
    {
        Q_UNUSED(qualifiedName);
        Q_UNUSED(text);
    }
    virtual void writeEmptyElement(const QString &prefix, const QString &namespaceUri, const QString &name)
    {
        Q_UNUSED(prefix);
        Q_UNUSED(namespaceUri);
        Q_UNUSED(name);
    }
    virtual void writeTextElement(const QString &namespaceUri, const QString &name, const QString &text)
    {
        Q_UNUSED(namespaceUri);
        Q_UNUSED(name);
        Q_UNUSED(text);
    }

    virtual void writeEndDocument() { }
    virtual void writeEndElement() { }
    virtual void writeEntityReference(const QString &name) { Q_UNUSED(name); }

    virtual void writeNamespace(const QString &namespaceUri, const QString &prefix = QString())
    {
        Q_UNUSED(namespaceUri);
        Q_UNUSED(prefix);
    }
    virtual void writeDefaultNamespace(const QString &namespaceUri) { Q_UNUSED(namespaceUri); }
    virtual void writeProcessingInstruction(const QString &target, const QString &data = QString())
    {
        Q_UNUSED(target);
        Q_UNUSED(data);
    }

    virtual void writeStartDocument() { }
    virtual void writeStartDocument(const QString &version) { Q_UNUSED(version); }
    virtual void writeStartDocument(const QString &version, bool standalone)
    {
        Q_UNUSED(version);
        Q_UNUSED(standalone);
    }

    virtual void writeStartElement(const QString &qualifiedName) { Q_UNUSED(qualifiedName); }
    virtual void writeStartElement(const QString &namespaceUri, const QString &name)
    {
        Q_UNUSED(namespaceUri);
        Q_UNUSED(name);
    }
    virtual void writeStartElement(const QString &prefix, const QString &namespaceUri, const QString &name)
    {
        Q_UNUSED(prefix);
        Q_UNUSED(namespaceUri);
        Q_UNUSED(name);
    }

    virtual void writeCurrentToken(const QXmlStreamReader &reader) { Q_UNUSED(reader); }
    virtual bool hasError() const { return true; }
};

#endif // IXMLSTREAM_H
