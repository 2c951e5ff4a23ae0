// SPDX-License-Identifier: MIT
// Interoperability with an independent implementation of the format, run as a
// black box through the command-line converters of Debian's
// libfastinfoset-java: its Fast Infoset of our XML is read by our reader, and
// our Fast Infoset is turned back into XML by it. Documents are compared on
// their infoset (chunking, indexing and prefixes chosen may differ), never on
// their octets. Every conversion runs in one Java start; without Java or the
// library the test is skipped.
#include <QtTest/qtest.h>

#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>
#include <xmlstream.h>

#include "corpus.h"
#include "encoder/encodertestsupport.h"
#include "xmlcopy.h"
#include "xmltokens.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qprocess.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/quuid.h>

namespace
{
const char *const libraryJar = "/usr/share/java/FastInfoset.jar";
// Its three encoders: from SAX events, from a DOM tree and through its StAX writer.
const char *const theirEncoders[]
    = { "com.sun.xml.fastinfoset.tools.XML_SAX_FI", "com.sun.xml.fastinfoset.tools.XML_DOM_FI",
        "com.sun.xml.fastinfoset.tools.XML_SAX_StAX_FI" };
const char *const fastInfosetToXml = "com.sun.xml.fastinfoset.tools.FI_SAX_XML";

// Typed character data and attribute values: one per built-in algorithm.
// The element or attribute is named after its type, which tells how its text
// is compared (the other implementation writes numbers in its own form).
struct TypedValue
{
    const char *type;
    FastInfoset::EncodingAlgorithmId id;
    const char *text;
};
const TypedValue typedValues[] = {
    { "hexadecimal", FastInfoset::AlgorithmHexadecimal, "00ff10ab" },
    { "base64", FastInfoset::AlgorithmBase64, "AAEC/w==" },
    { "short", FastInfoset::AlgorithmShort, "-3 7 32767" },
    { "int", FastInfoset::AlgorithmInt, "-2147483648 0 7" },
    { "long", FastInfoset::AlgorithmLong, "9223372036854775807 -1" },
    { "boolean", FastInfoset::AlgorithmBoolean, "true false true" },
    { "float", FastInfoset::AlgorithmFloat, "2.5 -0.125" },
    { "double", FastInfoset::AlgorithmDouble, "0.1 1e+300 -2.25" },
    { "uuid", FastInfoset::AlgorithmUUID, "67c8770b-44f1-410a-ab9a-f9b5446f13ee" },
};

// The value a typed text stands for, in one text form.
QString canonical(const QString &type, const QString &text)
{
    const QStringList parts = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QStringList values;
    for (const QString &part : parts) {
        if (type == QLatin1String("hexadecimal"))
            values.append(QString::fromLatin1(QByteArray::fromHex(part.toLatin1()).toHex()));
        else if (type == QLatin1String("base64"))
            values.append(QString::fromLatin1(QByteArray::fromBase64(part.toLatin1()).toBase64()));
        else if (type == QLatin1String("short") || type == QLatin1String("int") || type == QLatin1String("long"))
            values.append(QString::number(part.toLongLong()));
        else if (type == QLatin1String("float"))
            values.append(QString::number(part.toFloat(), 'g', 9));
        else if (type == QLatin1String("double"))
            values.append(QString::number(part.toDouble(), 'g', 17));
        else if (type == QLatin1String("uuid"))
            values.append(QUuid(part).toString(QUuid::WithoutBraces));
        else
            values.append(part.toLower());
    }
    return values.join(QLatin1Char(' '));
}

// The typed document as lines of element and attribute names with their
// values in canonical form.
template <typename Reader>
QStringList typedLines(Reader &reader)
{
    QStringList lines;
    QStringList open;
    QString text;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            open.append(reader.name().toString());
            lines.append(QStringLiteral("start ") + open.last());
            for (const QXmlStreamAttribute &a : reader.attributes())
                lines.append(
                    QStringLiteral("@%1=%2").arg(a.name(), canonical(a.name().toString(), a.value().toString())));
            break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA())
                lines.append(QStringLiteral("cdata ") + reader.text().toString());
            else
                text += reader.text().toString();
            break;
        case QXmlStreamReader::EndElement:
            if (!text.isEmpty())
                lines.append(QStringLiteral("text ") + canonical(open.last(), text));
            text.clear();
            lines.append(QStringLiteral("end ") + open.takeLast());
            break;
        case QXmlStreamReader::Invalid: lines.append(QStringLiteral("error ") + reader.errorString()); break;
        default: break;
        }
    }
    return lines;
}

void writeTyped(FastInfosetStreamWriter &w)
{
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("typed"));
    for (const TypedValue &v : typedValues)
        w.writeEncodedAttribute(QLatin1String(v.type), QString::fromLatin1(v.text), v.id);
    // Typed values through their default algorithms.
    w.writeStartElement(QStringLiteral("defaults"));
    w.writeAttributeValue(QStringLiteral("int"), QVariant(-42));
    w.writeAttributeValue(QStringLiteral("long"), QVariant(qint64(1) << 40));
    w.writeAttributeValue(QStringLiteral("double"), QVariant(0.1));
    w.writeAttributeValue(QStringLiteral("boolean"), QVariant(true));
    w.writeAttributeValue(QStringLiteral("base64"), QVariant(QByteArray("\x00\x01\xfe\xff", 4)));
    w.writeEndElement();
    for (const TypedValue &v : typedValues) {
        w.writeStartElement(QLatin1String(v.type));
        w.writeEncodedCharacters(QString::fromLatin1(v.text), v.id);
        w.writeEndElement();
    }
    w.writeStartElement(QStringLiteral("base64"));
    w.writeBase64(QByteArray("binary\x00\x80\xff", 9));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("text"));
    w.writeCDATA(QStringLiteral("<raw> & ]] text"));
    w.writeEndElement();
    w.writeEndDocument();
}

// Character data and attribute values in the numeric and date-time
// alphabets, which the stream writer does not choose by itself.
QByteArray alphabetDocument()
{
    using EncoderTest::Encoder;
    EncoderTest::Writer w;
    w.start(QStringLiteral("alphabets"));
    w.item([](Encoder &e) {
        const QString s = QStringLiteral("-1.5E+3 0.25");
        e.encodeNumericFourBitCharacters(s.constData(), 0, int(s.size()), true);
    });
    w.item([](Encoder &e) {
        const QString s = QStringLiteral(" 2024-01-31T12:00:59Z");
        e.encodeDateTimeFourBitCharacters(s.constData(), 0, int(s.size()), false);
    });
    w.e.encodeTermination();
    w.e.setCurrentOctet(FastInfosetElementAttrFlagConst);
    w.e.encodeElementQualifiedNameOnThirdBit(QString(), QString(), QStringLiteral("when"));
    w.e.encodeAttributeQualifiedNameOnSecondBit(QString(), QString(), QStringLiteral("at"));
    w.e.encodeDateTimeNonIdentifyingStringOnFirstBit(QStringLiteral("2024-01-31"), true, false);
    w.e.encodeAttributeQualifiedNameOnSecondBit(QString(), QString(), QStringLiteral("amount"));
    w.e.encodeNumericNonIdentifyingStringOnFirstBit(QStringLiteral("-12.75E-2"), true, false);
    w.e.encodeElementTermination();
    w.end();
    w.end();
    return w.finish();
}
const char *const alphabetXml
    = "<alphabets>-1.5E+3 0.25 2024-01-31T12:00:59Z<when at=\"2024-01-31\" amount=\"-12.75E-2\"/></alphabets>";

// Both implementations may differ in white space outside the document
// element, which is no part of the infoset.
QStringList withoutOuterWhiteSpace(const QStringList &lines)
{
    QStringList kept;
    int depth = 0;
    for (const QString &line : lines) {
        if (line.startsWith(QLatin1String("start ")))
            ++depth;
        else if (line.startsWith(QLatin1String("end ")))
            --depth;
        else if (depth == 0 && line.startsWith(QLatin1String("text ")) && line.mid(5).trimmed().isEmpty())
            continue;
        kept.append(line);
    }
    return kept;
}

QStringList withoutDtd(QStringList lines)
{
    lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("dtd ")); });
    return lines;
}

QStringList xmlLines(const QByteArray &xml, bool withPrefixes = true)
{
    QXmlStreamReader reader(xml);
    return withoutOuterWhiteSpace(xmlTokens(reader, withPrefixes));
}

QStringList fastInfosetLines(const QByteArray &octets)
{
    QBuffer buffer;
    buffer.setData(octets);
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    return withoutOuterWhiteSpace(xmlTokens(reader));
}

// Our encoding through the example program's conversion (interfaces only).
QByteArray exampleFastInfoset(const QByteArray &xml)
{
    QBuffer in;
    in.setData(xml);
    in.open(QIODevice::ReadOnly);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    XmlStreamReader reader(&in);
    FastInfosetStreamWriter writer(&out);
    return copyXml(reader, writer) ? out.data() : QByteArray();
}

QByteArray typedFastInfoset()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer);
    writeTyped(writer);
    return writer.hasError() ? QByteArray() : buffer.data();
}
} // namespace

class tst_FastInfosetInterop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void theirFastInfosetReadByUs_data();
    void theirFastInfosetReadByUs();
    void ourFastInfosetReadByThem_data();
    void ourFastInfosetReadByThem();
    void typedValuesReadByThem();
    void restrictedAlphabetsReadByThem();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QByteArray converted(const QString &name);
    void save(const QString &name, const QByteArray &data);

    QTemporaryDir m_dir;
    QList<QPair<QString, QByteArray>> m_corpus;
    QHash<QString, QString> m_failures;
};

void tst_FastInfosetInterop::save(const QString &name, const QByteArray &data)
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(data), data.size());
}

// What the other implementation wrote to the file, checked for its failure.
QByteArray tst_FastInfosetInterop::converted(const QString &name)
{
    if (m_failures.contains(name)) {
        qWarning("%s: %s", qPrintable(name), qPrintable(m_failures.value(name)));
        return QByteArray();
    }
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_FastInfosetInterop::initTestCase()
{
    const QString java = QStandardPaths::findExecutable(QStringLiteral("java"));
    if (java.isEmpty() || !QFileInfo::exists(QLatin1String(libraryJar)))
        QSKIP("Java or libfastinfoset-java is not installed: interoperability is not checked.");
    QVERIFY(m_dir.isValid());

    // Each conversion is a triple for the batch program: converter, input, output.
    QStringList conversions;
    auto convert = [&](const char *converter, const QString &in, const QString &out) {
        conversions << QLatin1String(converter) << path(in) << path(out);
    };
    m_corpus = xmlCorpus(QStringLiteral(ZARVEL_XML_CORPUS));
    for (const auto &[name, xml] : std::as_const(m_corpus)) {
        save(name, xml);
        save(name + QLatin1String(".ours.fi"), xmlToFastInfoset(xml));
        save(name + QLatin1String(".example.fi"), exampleFastInfoset(xml));
        for (int k = 0; k < int(std::size(theirEncoders)); ++k) {
            convert(theirEncoders[k], name, name + QStringLiteral(".theirs%1.fi").arg(k));
            convert(fastInfosetToXml, name + QStringLiteral(".theirs%1.fi").arg(k),
                    name + QStringLiteral(".theirs%1.xml").arg(k));
        }
        convert(fastInfosetToXml, name + QLatin1String(".ours.fi"), name + QLatin1String(".ours.xml"));
        convert(fastInfosetToXml, name + QLatin1String(".example.fi"), name + QLatin1String(".example.xml"));
    }
    save(QStringLiteral("typed.fi"), typedFastInfoset());
    convert(fastInfosetToXml, QStringLiteral("typed.fi"), QStringLiteral("typed.xml"));
    save(QStringLiteral("alphabets.fi"), alphabetDocument());
    convert(fastInfosetToXml, QStringLiteral("alphabets.fi"), QStringLiteral("alphabets.xml"));

    QProcess process;
    process.start(java,
                  QStringList{ QStringLiteral("-cp"), QLatin1String(libraryJar), QStringLiteral(ZARVEL_INTEROP_BATCH) }
                      + conversions);
    QVERIFY2(process.waitForFinished(240000), "the Java converters did not finish in time");
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // The launcher itself failed (no compiler for the source file in this
        // runtime, for instance); no conversion ran.
        QSKIP(qPrintable(QStringLiteral("The Java converters could not be run: ")
                         + QString::fromLocal8Bit(process.readAllStandardError()).left(400)));
    }
    // "FAILED <output file>: <reason>" for each conversion that failed.
    for (const QString &line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("FAILED "))) {
            const int colon = line.indexOf(QLatin1String(": "));
            m_failures.insert(QFileInfo(line.mid(7, colon - 7)).fileName(), line.mid(colon + 2));
        }
    }
}

void tst_FastInfosetInterop::theirFastInfosetReadByUs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("encoder");
    const char *const encoders[] = { "SAX", "DOM", "StAX" };
    for (const auto &document : xmlCorpus(QStringLiteral(ZARVEL_XML_CORPUS))) {
        for (int k = 0; k < int(std::size(encoders)); ++k)
            QTest::addRow("%s %s", qPrintable(document.first), encoders[k]) << document.first << k;
    }
}

void tst_FastInfosetInterop::ourFastInfosetReadByThem_data()
{
    QTest::addColumn<QString>("name");
    for (const auto &document : xmlCorpus(QStringLiteral(ZARVEL_XML_CORPUS)))
        QTest::newRow(qPrintable(document.first)) << document.first;
}

void tst_FastInfosetInterop::theirFastInfosetReadByUs()
{
    QFETCH(QString, name);
    QFETCH(int, encoder);
    QFile source(path(name));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray xml = source.readAll();
    const QByteArray theirs = converted(name + QStringLiteral(".theirs%1.fi").arg(encoder));
    QVERIFY(!theirs.isEmpty());

    // Our reading of their encoding gives their own reading of it. Their XML
    // output of it leaves out a document type declaration without
    // identifiers.
    const QStringList ourReading = fastInfosetLines(theirs);
    const QByteArray theirReading = converted(name + QStringLiteral(".theirs%1.xml").arg(encoder));
    QVERIFY(!theirReading.isEmpty());
    QCOMPARE(withoutDtd(ourReading), withoutDtd(xmlLines(theirReading)));
    // Their encoder from SAX events keeps the whole infoset; their DOM and
    // StAX paths lose some of it on their side (CDATA sections, the document
    // type declaration) before encoding.
    if (encoder == 0) {
        const QStringList expected = xmlLines(xml);
        QVERIFY(!expected.last().startsWith(QLatin1String("error")));
        QCOMPARE(ourReading, expected);
    }

    const qint64 ours = QFileInfo(path(name + QLatin1String(".ours.fi"))).size();
    qInfo("%s: XML %lld octets, our Fast Infoset %lld, theirs %lld (ours/theirs %.2f)", qPrintable(name),
          qint64(xml.size()), ours, qint64(theirs.size()), double(ours) / theirs.size());
}

void tst_FastInfosetInterop::ourFastInfosetReadByThem()
{
    QFETCH(QString, name);
    QFile source(path(name));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray xml = source.readAll();

    // The other side writes its reading as XML through a transformation,
    // which leaves out a document type declaration without identifiers; the
    // declaration must still have been read (the conversion succeeded).
    // Token for token, so prefixes and declarations must survive as well.
    const QByteArray viaTokens = converted(name + QLatin1String(".ours.xml"));
    QVERIFY(!viaTokens.isEmpty());
    QCOMPARE(withoutDtd(xmlLines(viaTokens)), withoutDtd(xmlLines(xml)));

    // The example program's conversion may choose its own prefixes.
    const QByteArray viaExample = converted(name + QLatin1String(".example.xml"));
    QVERIFY(!viaExample.isEmpty());
    QCOMPARE(withoutDtd(xmlLines(viaExample, false)), withoutDtd(xmlLines(xml, false)));
}

void tst_FastInfosetInterop::typedValuesReadByThem()
{
    QBuffer buffer;
    buffer.setData(typedFastInfoset());
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader ourReader(&buffer);
    const QStringList ours = typedLines(ourReader);

    // What was written, in canonical form.
    QStringList expected{ QStringLiteral("start typed") };
    for (const TypedValue &v : typedValues)
        expected.append(QStringLiteral("@%1=%2").arg(QLatin1String(v.type),
                                                     canonical(QLatin1String(v.type), QLatin1String(v.text))));
    expected << QStringLiteral("start defaults") << QStringLiteral("@int=-42") << QStringLiteral("@long=1099511627776")
             << QStringLiteral("@double=0.10000000000000001") << QStringLiteral("@boolean=true")
             << QStringLiteral("@base64=AAH+/w==") << QStringLiteral("end defaults");
    for (const TypedValue &v : typedValues) {
        expected << QStringLiteral("start ") + QLatin1String(v.type)
                 << QStringLiteral("text ") + canonical(QLatin1String(v.type), QLatin1String(v.text))
                 << QStringLiteral("end ") + QLatin1String(v.type);
    }
    expected << QStringLiteral("start base64") << QStringLiteral("text YmluYXJ5AID/") << QStringLiteral("end base64")
             << QStringLiteral("start text") << QStringLiteral("cdata <raw> & ]] text") << QStringLiteral("end text")
             << QStringLiteral("end typed");
    QCOMPARE(ours, expected);

    const QByteArray xml = converted(QStringLiteral("typed.xml"));
    QVERIFY(!xml.isEmpty());
    QXmlStreamReader theirReader(xml);
    const QStringList theirs = typedLines(theirReader);
    QCOMPARE(theirs, expected);
}

void tst_FastInfosetInterop::restrictedAlphabetsReadByThem()
{
    const QByteArray octets = alphabetDocument();
    const QStringList expected = xmlLines(alphabetXml);
    QCOMPARE(fastInfosetLines(octets), expected);
    const QByteArray xml = converted(QStringLiteral("alphabets.xml"));
    QVERIFY(!xml.isEmpty());
    QCOMPARE(xmlLines(xml), expected);
}

QTEST_MAIN(tst_FastInfosetInterop)
#include "tst_fastinfosetinterop.moc"
