// SPDX-License-Identifier: MIT
#ifndef IXMLSTREAM_H
#define IXMLSTREAM_H

#include <ZarvelBase/qstringsubset.h>

#include <QtCore/qalgorithms.h>
#include <QtCore/qbytearray.h>
#include <QtCore/qiodevice.h>
#include <QtCore/qobject.h>
#include <QtCore/quuid.h>
#include <QtCore/qvariant.h>
#include <QtCore/qxmlstream.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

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
// dropped), the form qvariant_to_xml writes, spelled exactly as
// QString::number(value, 'g', 17) spells it ("0" for both zeros, "inf",
// "-inf", "nan"). Written into `out` without allocating; returns the length.
//
// Qt's conversion costs more than all the rest of reading a typed double.
// For magnitudes from 1e-11 to 1e17 (where nearly all document values lie)
// the 17 digits are computed exactly here: |value| * 10^q = m * 5^q * 2^e
// with 5^q below 2^64, so the product is an exact 128-bit integer and its
// rounding, ties away from zero as Qt rounds them, is exact too. Other
// magnitudes go through std::to_chars, correctly rounded as Qt is; it breaks
// ties to even instead, but there an exact tie cannot occur: it needs an
// exact expansion of 18 significant digits ending in 5, and a double that
// large is even, one that small has far more digits.
// Both comparisons with a double below are meant to be exact.
QT_WARNING_PUSH
QT_WARNING_DISABLE_FLOAT_COMPARE
inline int doubleToXmlChars(double value, char (&out)[32])
{
    char *end = out;
    if (std::isnan(value)) {
        std::memcpy(out, "nan", 3);
        return 3;
    }
    // A whole number below 2^53 (a count, a size, a grid coordinate) is
    // exactly its integer, and 17 digits write it without an exponent.
    if (std::fabs(value) < 9007199254740992.0) {
        const qint64 whole = qint64(value);
        if (double(whole) == value)
            return int(std::to_chars(out, out + sizeof out, whole).ptr - out);
    }
    if (value < 0)
        *end++ = '-';
    if (std::isinf(value)) {
        std::memcpy(end, "inf", 3);
        return int(end - out) + 3;
    }
    if (value == 0) {
        out[0] = '0';
        return 1;
    }
#ifdef __SIZEOF_INT128__
    __extension__ typedef unsigned __int128 Wide;
    constexpr quint64 low = 10000000000000000ull; // 10^16: the 17-digit range
    constexpr quint64 high = 100000000000000000ull;
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    // |value| = mantissa * 2^exponent
    int exponent = int(bits >> 52 & 0x7ff);
    quint64 mantissa = bits & ((quint64(1) << 52) - 1);
    if (exponent) {
        mantissa |= quint64(1) << 52;
        exponent -= 1075;
    } else {
        exponent = -1074;
    }
    // The decimal exponent of the first digit, floor(log10 |value|): first
    // estimated from the binary exponent (78913 / 2^18 is log10 2), then
    // mended by the digits' count.
    const int leading = 63 - qCountLeadingZeroBits(mantissa) + exponent;
    int first = (leading * 78913) >> 18;
    struct PowersOf5
    {
        quint64 of[28] = {}; // 5^27 is the last below 2^64
        constexpr PowersOf5()
        {
            of[0] = 1;
            for (int i = 1; i < 28; ++i)
                of[i] = of[i - 1] * 5;
        }
    };
    static constexpr PowersOf5 powers;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int q = 16 - first;
        if (q < 0 || q > 27)
            break;
        const Wide product = Wide(mantissa) * powers.of[q];
        const int shift = exponent + q; // the 17 digits are product * 2^shift
        Wide whole;
        bool up = false;
        if (shift >= 0) {
            if (shift >= 64)
                break;
            whole = product << shift;
        } else {
            if (shift <= -128)
                break;
            whole = product >> -shift;
            const Wide rest = product & ((Wide(1) << -shift) - 1);
            up = rest >= (Wide(1) << (-shift - 1));
        }
        if (whole >= high) {
            ++first;
            continue;
        }
        if (whole < low) {
            --first;
            continue;
        }
        quint64 digits = quint64(whole) + up;
        if (digits == high) {
            digits = low;
            ++first;
        }
        // Eight decimal digits of a value below 10^8, two at a time.
        const auto writeEightDigits = [](char *to, quint32 eight) {
            static constexpr char pairs[]
                = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                  "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                  "8081828384858687888990919293949596979899";
            const quint32 parts[2] = { eight / 10000, eight % 10000 };
            for (int i = 0; i < 2; ++i, to += 4) {
                std::memcpy(to, pairs + 2 * (parts[i] / 100), 2);
                std::memcpy(to + 2, pairs + 2 * (parts[i] % 100), 2);
            }
        };
        char buffer[17];
        const quint32 head = quint32(digits / 100000000);
        buffer[0] = char('0' + head / 100000000);
        writeEightDigits(buffer + 1, head % 100000000);
        writeEightDigits(buffer + 9, quint32(digits % 100000000));
        int length = 17;
        while (length > 1 && buffer[length - 1] == '0')
            --length;
        if (first < -4) {
            *end++ = buffer[0];
            if (length > 1) {
                *end++ = '.';
                end = std::copy(buffer + 1, buffer + length, end);
            }
            *end++ = 'e';
            *end++ = '-';
            *end++ = char('0' + -first / 10);
            *end++ = char('0' + -first % 10);
        } else if (first < 0) {
            *end++ = '0';
            *end++ = '.';
            end = std::fill_n(end, -first - 1, '0');
            end = std::copy(buffer, buffer + length, end);
        } else {
            const int wholeDigits = first + 1;
            end = std::copy(buffer, buffer + qMin(length, wholeDigits), end);
            if (length < wholeDigits)
                end = std::fill_n(end, wholeDigits - length, '0');
            if (length > wholeDigits) {
                *end++ = '.';
                end = std::copy(buffer + wholeDigits, buffer + length, end);
            }
        }
        return int(end - out);
    }
    return int(std::to_chars(out, out + sizeof out, value, std::chars_format::general, 17).ptr - out);
#else
    const QByteArray text = QString::number(value, 'g', 17).toLatin1();
    std::memcpy(out, text.constData(), size_t(text.size()));
    return int(text.size());
#endif
}
QT_WARNING_POP

inline QString doubleToXmlText(double value)
{
    char text[32];
    return QString::fromLatin1(text, doubleToXmlChars(value, text));
}

// The same text written into `text`, in its own room when nothing else holds
// it, so a reader that keeps texts converts without allocating.
inline void assignDoubleToXmlText(QString &text, double value)
{
    char chars[32];
    text.assign(QLatin1StringView(chars, doubleToXmlChars(value, chars)));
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
