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

#include <algorithm>
#include <cmath>

// The XML pull-reader and writer interfaces that every saver and loader of
// the suite is written against, so that the same state can be stored as plain
// XML or in another encoding. Both are header-only and declare no meta-object
// of their own: a library includes them without linking the base library.
//
// The interfaces' own operations are stubs: a bare IXmlStreamReader behaves as
// an exhausted reader that failed, a bare IXmlStreamWriter as a writer that
// writes nothing and has failed, so a loader or saver handed one stops and
// reports failure instead of claiming success.

// The 17-significant-digit text of a double ('g' form, trailing zeros
// dropped), the form qvariant_to_xml writes. Values whose exact decimal
// expansion has at most 17 significant digits (whole numbers, halves,
// quarters, coordinates like 12.5) are very common in documents and their
// exact digits are that text, made here directly: the general conversion
// costs about a microsecond per value, which dominated reading typed
// attributes. Every other value goes through Qt's conversion.
inline QString doubleToXmlText(double value)
{
    constexpr quint64 limit = 100000000000000000ull; // 10^17: at most 17 digits
    int binaryExponent = 0;
    const double fraction = std::frexp(value, &binaryExponent);
    if (value == 0 || !std::isfinite(value))
        return QString::number(value, 'g', 17);
    // |value| = mantissa * 2^exponent with an odd mantissa.
    quint64 mantissa = quint64(std::ldexp(std::fabs(fraction), 53));
    int exponent = binaryExponent - 53;
    while (!(mantissa & 1)) {
        mantissa >>= 1;
        ++exponent;
    }
    // digits: the exact decimal digits as an integer; decimals: how many of
    // them follow the decimal point.
    quint64 digits = mantissa;
    int decimals = 0;
    if (exponent >= 0) {
        for (int i = 0; i < exponent; ++i) {
            if (digits >= limit / 2)
                return QString::number(value, 'g', 17);
            digits <<= 1;
        }
    } else {
        for (decimals = 0; decimals < -exponent; ++decimals) {
            if (digits >= limit / 5)
                return QString::number(value, 'g', 17);
            digits *= 5;
        }
    }
    char buffer[40];
    int length = 0;
    for (quint64 rest = digits; rest; rest /= 10)
        buffer[length++] = char('0' + rest % 10);
    std::reverse(buffer, buffer + length);
    // The decimal exponent of the first digit, as in d.ddd x 10^first.
    const int first = length - 1 - decimals;
    while (length > 1 && buffer[length - 1] == '0')
        --length; // only whole numbers end in zeros: an odd mantissa times 5^n ends in 5
    QString text;
    text.reserve(length + 8);
    if (value < 0)
        text += QLatin1Char('-');
    if (first < -4 || first >= 17) {
        text += QLatin1Char(buffer[0]);
        if (length > 1) {
            text += QLatin1Char('.');
            text += QLatin1StringView(buffer + 1, length - 1);
        }
        text += QLatin1String(first < 0 ? "e-" : "e+");
        const int magnitude = first < 0 ? -first : first;
        if (magnitude < 10)
            text += QLatin1Char('0');
        text += QString::number(magnitude);
    } else if (first < 0) {
        text += QLatin1String("0.");
        for (int i = first + 1; i < 0; ++i)
            text += QLatin1Char('0');
        text += QLatin1StringView(buffer, length);
    } else {
        const int whole = first + 1;
        text += QLatin1StringView(buffer, qMin(length, whole));
        for (int i = length; i < whole; ++i)
            text += QLatin1Char('0');
        if (length > whole) {
            text += QLatin1Char('.');
            text += QLatin1StringView(buffer + whole, length - whole);
        }
    }
    return text;
}

// The text with which a value is written as an XML attribute or character
// data. Doubles keep all 17 significant digits so that they read back
// unchanged; byte arrays travel as base64.
inline QString qvariant_to_xml(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QByteArray: return QString::fromLatin1(value.toByteArray().toBase64());
    case QMetaType::QUuid: return value.toUuid().toString(QUuid::WithoutBraces);
    case QMetaType::Double: return doubleToXmlText(value.toDouble());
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
