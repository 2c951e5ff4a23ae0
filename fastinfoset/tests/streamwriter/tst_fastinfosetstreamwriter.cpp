// SPDX-License-Identifier: MIT
#include <QtTest/QtTest>

#include <fastinfosetconstants.h>
#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>

#include "corpus.h"
#include "xmlcopy.h"
#include "xmltokens.h"

#include <xmlstream.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qimage.h>

#include <functional>

namespace
{
using Script = std::function<void(FastInfosetStreamWriter &)>;

struct Written
{
    QByteArray octets;
    int error = 0;
    QString errorString;
};

Written write(const Script &script)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer);
    script(writer);
    return { buffer.data(), writer.error(), writer.errorString() };
}

QStringList readBack(const QByteArray &octets)
{
    QBuffer buffer;
    buffer.setData(octets);
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    return xmlTokens(reader);
}

QStringList readXml(const QByteArray &xml, bool withPrefixes = true)
{
    QXmlStreamReader reader(xml);
    return xmlTokens(reader, withPrefixes);
}

} // namespace

class tst_FastInfosetStreamWriter : public QObject
{
    Q_OBJECT
private slots:
    void goldenOctets_data();
    void goldenOctets();
    void errors_data();
    void errors();
    void readBackTokens_data();
    void readBackTokens();
    void typedValues();
    void typedAttributeTexts_data();
    void typedAttributeTexts();
    void attributeListsOfRepeatedElements_data();
    void attributeListsOfRepeatedElements();
    void withoutDevice();
    void endElementWithoutOpenElement();
    void copyFromFastInfosetReader();
    void invalidTokenOnlyWarns();
    void roundTripCorpus_data();
    void roundTripCorpus();
    void interfaceRoundTrip_data() { roundTripCorpus_data(); }
    void interfaceRoundTrip();
    void version();
};

void tst_FastInfosetStreamWriter::goldenOctets_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QByteArray>("octets");

    QTest::newRow("empty document") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeEndDocument();
    }) << QByteArray::fromHex("e0000001 00 f0");
    QTest::newRow("start document only") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument(QStringLiteral("1.0"), true);
        w.writeEndDocument();
    }) << QByteArray::fromHex("e0000001 00 f0");
    QTest::newRow("1 2 3 as short") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeEncodedCharacters(QStringLiteral("1 2 3"), FastInfoset::AlgorithmShort);
        w.writeEndDocument();
    }) << QByteArray::fromHex("e0000001 00 3c0061 8c0a03 000100020003 ff");
    QTest::newRow("attribute after content") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeCharacters(QStringLiteral("x"));
        w.writeAttribute(QStringLiteral("b"), QStringLiteral("c"));
        w.writeCharacters(QStringLiteral("y"));
        w.writeEndDocument();
    }) << QByteArray::fromHex("e0000001 00 3c0061 9078 9079 ff");
    QTest::newRow("attribute and content") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeAttribute(QStringLiteral("b"), QStringLiteral("c"));
        w.writeCharacters(QStringLiteral("x"));
        w.writeEndDocument();
    }) << QByteArray::fromHex("e0000001 00 7c0061 780062 4063 f0 9078 ff");
    QTest::newRow("unbound then bound uri") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeAttribute(QStringLiteral("urn:x"), QStringLiteral("b"), QStringLiteral("v"));
        w.writeNamespace(QStringLiteral("urn:x"), QStringLiteral("p"));
        w.writeAttribute(QStringLiteral("urn:x"), QStringLiteral("b"), QStringLiteral("v"));
        w.writeEndDocument();
    }) << QByteArray::fromHex("e0000001 00 78 cf 0070 0475726e3a78 f0 3c0061 7b8181 0062 4076 ff f0");
    QTest::newRow("utf-16 after start") << Script([](FastInfosetStreamWriter &w) {
        w.setEncoding(QStringLiteral("UTF-16BE"));
        w.writeStartDocument();
        w.setEncoding(QStringLiteral("UTF-16BE"));
        w.writeStartElement(QStringLiteral("a"));
        w.writeCharacters(QStringLiteral("x"));
        w.writeEndDocument();
    }) << QByteArray::fromHex("e0000001 00 3c0061 95 0078 ff");
    QTest::newRow("utf-16 before start is undone") << Script([](FastInfosetStreamWriter &w) {
        w.setEncoding(QStringLiteral("UTF-16BE"));
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeCharacters(QStringLiteral("x"));
        w.writeEndDocument();
    }) << QByteArray::fromHex("e0000001 00 3c0061 9078 ff");
}

void tst_FastInfosetStreamWriter::goldenOctets()
{
    QFETCH(Script, script);
    QFETCH(QByteArray, octets);
    QCOMPARE(write(script).octets.toHex(' '), octets.toHex(' '));
}

void tst_FastInfosetStreamWriter::errors_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");

    QTest::newRow("attribute after content")
        << Script([](FastInfosetStreamWriter &w) {
               w.writeStartElement(QStringLiteral("a"));
               w.writeCharacters(QStringLiteral("x"));
               w.writeAttribute(QStringLiteral("b"), QStringLiteral("c"));
           })
        << int(FastInfoset::FSIIllegalStateError)
        << QStringLiteral("FastInfoset::ErrorCode: Current state does not allow attribute writing.");
    QTest::newRow("unbound uri") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartElement(QStringLiteral("a"));
        w.writeAttribute(QStringLiteral("urn:x"), QStringLiteral("b"), QStringLiteral("v"));
    }) << int(FastInfoset::FSIMiscError)
                                 << QStringLiteral("FastInfoset::ErrorCode: URI is unbound for this attribute: urn:x");
    QTest::newRow("entity reference") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartElement(QStringLiteral("a"));
        w.writeEntityReference(QStringLiteral("e"));
    }) << int(FastInfoset::FSINotImplementedError)
                                      << QStringLiteral("Operation is not implemented.");
    QTest::newRow("cdata as algorithm") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartElement(QStringLiteral("a"));
        w.writeEncodedCharacters(QStringLiteral("x"), FastInfoset::AlgorithmCDATA);
    }) << int(FastInfoset::FSINotSupportedError)
                                        << FastInfosetCDATAEncodingIsNotSupportedString;
    QTest::newRow("algorithm out of range") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartElement(QStringLiteral("a"));
        w.writeEncodedCharacters(QStringLiteral("x"), FastInfoset::EncodingAlgorithmId(40));
    }) << int(FastInfoset::FSINotSupportedError)
                                            << FastInfosetUnsupportedBuiltInAlgorithmString + QStringLiteral("40");
    QTest::newRow("invalid uuid") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartElement(QStringLiteral("a"));
        w.writeEncodedAttribute(QStringLiteral("u"), QVariant(QStringLiteral("nonsense")), FastInfoset::AlgorithmUUID);
        w.writeEndElement();
    }) << int(FastInfoset::FSIIllegalArgumentError)
                                  << QString();
    QTest::newRow("end without element") << Script([](FastInfosetStreamWriter &w) { w.writeEndElement(); })
                                         << int(FastInfoset::FSIIllegalStateError) << FastInfosetNoOpenElementString;
    QTest::newRow("no error") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartElement(QStringLiteral("a"));
        w.writeAttribute(QStringLiteral("http://www.w3.org/2000/xmlns/"), QStringLiteral("p"), QStringLiteral("v"));
        w.writeEndElement();
    }) << int(FastInfoset::FSINoError)
                              << QString();
}

void tst_FastInfosetStreamWriter::errors()
{
    QFETCH(Script, script);
    QFETCH(int, code);
    QFETCH(QString, text);
    const Written written = write(script);
    QCOMPARE(written.error, code);
    if (!text.isEmpty())
        QCOMPARE(written.errorString, text);
}

void tst_FastInfosetStreamWriter::readBackTokens_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QByteArray>("xml");

    QTest::newRow("three-name start keeps prefix, namespace and name") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeNamespace(QStringLiteral("urn:x"), QStringLiteral("p"));
        w.writeStartElement(QStringLiteral("p"), QStringLiteral("urn:x"), QStringLiteral("e"));
        w.writeEmptyElement(QStringLiteral("p"), QStringLiteral("urn:x"), QStringLiteral("f"));
        w.writeEndDocument();
    }) << QByteArray("<p:e xmlns:p=\"urn:x\"><p:f/></p:e>");
    QTest::newRow("namespace before start resolves the prefix") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeNamespace(QStringLiteral("urn:x"), QStringLiteral("p"));
        w.writeStartElement(QStringLiteral("p:e"));
        w.writeStartElement(QStringLiteral("urn:x"), QStringLiteral("g"));
        w.writeAttribute(QStringLiteral("urn:x"), QStringLiteral("b"), QStringLiteral("v"));
        w.writeEndDocument();
    }) << QByteArray("<p:e xmlns:p=\"urn:x\"><p:g p:b=\"v\"/></p:e>");
    QTest::newRow("attribute takes an older prefix when the newest one is rebound")
        << Script([](FastInfosetStreamWriter &w) {
               w.writeStartDocument();
               w.writeNamespace(QStringLiteral("urn:x"), QStringLiteral("a"));
               w.writeNamespace(QStringLiteral("urn:x"), QStringLiteral("b"));
               w.writeStartElement(QStringLiteral("e"));
               w.writeStartElement(QStringLiteral("f"));
               w.writeNamespace(QStringLiteral("urn:y"), QStringLiteral("b"));
               w.writeAttribute(QStringLiteral("urn:x"), QStringLiteral("m"), QStringLiteral("v"));
               w.writeAttribute(QStringLiteral("urn:y"), QStringLiteral("n"), QStringLiteral("w"));
               w.writeEndDocument();
           })
        << QByteArray("<e xmlns:a=\"urn:x\" xmlns:b=\"urn:x\"><f xmlns:b=\"urn:y\" a:m=\"v\" b:n=\"w\"/></e>");
    QTest::newRow("xmlns prefix declares the default") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("e"));
        w.writeNamespace(QStringLiteral("urn:d"), QStringLiteral("xmlns"));
        w.writeEmptyElement(QStringLiteral("f"));
        w.writeEndDocument();
    }) << QByteArray("<e xmlns=\"urn:d\"><f/></e>");
    QTest::newRow("declaration before a start ends with that element") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeCharacters(QStringLiteral("x"));
        w.writeDefaultNamespace(QStringLiteral("urn:d"));
        w.writeEmptyElement(QStringLiteral("b"));
        w.writeEmptyElement(QStringLiteral("c"));
        w.writeEndDocument();
    }) << QByteArray("<a>x<b xmlns=\"urn:d\"/><c/></a>");
    QTest::newRow("end document closes every element") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeStartElement(QStringLiteral("b"));
        w.writeStartElement(QStringLiteral("c"));
        w.writeCharacters(QStringLiteral("t"));
        w.writeEndDocument();
    }) << QByteArray("<a><b><c>t</c></b></a>");
    QTest::newRow("empty cdata and base64 keep the start pending") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeCDATA(QString());
        w.writeBase64(QByteArray());
        w.writeAttribute(QStringLiteral("b"), QStringLiteral("c"));
        w.writeCDATA(QStringLiteral("<x>"));
        w.writeComment(QString());
        w.writeProcessingInstruction(QStringLiteral("t"), QStringLiteral("d"));
        w.writeEndDocument();
    }) << QByteArray("<a b=\"c\"><![CDATA[<x>]]><!----><?t d?></a>");
    QTest::newRow("text elements") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeTextElement(QStringLiteral("b"), QStringLiteral("x"));
        w.writeDefaultNamespace(QStringLiteral("urn:d"));
        w.writeTextElement(QStringLiteral("urn:d"), QStringLiteral("c"), QStringLiteral("y"));
        w.writeEndDocument();
    }) << QByteArray("<a><b>x</b><c xmlns=\"urn:d\">y</c></a>");
    QTest::newRow("errors do not stop writing") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeEntityReference(QStringLiteral("e"));
        w.writeCharacters(QStringLiteral("x"));
        w.writeAttribute(QStringLiteral("b"), QStringLiteral("c"));
        w.writeCharacters(QStringLiteral("y"));
        w.writeEndDocument();
    }) << QByteArray("<a>xy</a>");
    QTest::newRow("empty element then end ends the parent") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeEmptyElement(QStringLiteral("b"));
        w.writeEndElement();
        w.writeEmptyElement(QStringLiteral("c"));
        w.writeEndDocument();
    }) << QByteArray("<a><b/></a><c/>");
}

void tst_FastInfosetStreamWriter::readBackTokens()
{
    QFETCH(Script, script);
    QFETCH(QByteArray, xml);
    const Written written = write(script);
    QStringList expected = readXml(xml);
    if (QByteArray(QTest::currentDataTag()).startsWith("empty element then end")) {
        // Two roots are no XML document; the Fast Infoset stream carries them.
        expected = QStringList{ QStringLiteral("StartDocument"), QStringLiteral("start {}a a "),
                                QStringLiteral("start {}b b "),  QStringLiteral("end {}b"),
                                QStringLiteral("end {}a"),       QStringLiteral("start {}c c "),
                                QStringLiteral("end {}c"),       QStringLiteral("EndDocument") };
    }
    QCOMPARE(readBack(written.octets), expected);
}

void tst_FastInfosetStreamWriter::typedValues()
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const Written written = write([&](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeAttributeValue(QStringLiteral("long"), QVariant(qint64(0x0102030405060708LL)));
        w.writeAttributeValue(QStringLiteral("none"), QVariant());
        w.writeAttributeValue(QStringLiteral("flag"), QVariant(true));
        w.writeAttributeValue(QStringLiteral("d"), QVariant(0.5));
        w.writeAttributeValue(QStringLiteral("img"), QVariant(image));
        w.writeEndDocument();
    });
    QCOMPARE(written.error, 0);
    // Long algorithm data: id 4, eight octets.
    QVERIFY(written.octets.contains(QByteArray::fromHex("0102030405060708")));
    QBuffer buffer;
    buffer.setData(written.octets);
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.attributeValue(QStringLiteral("long")).toLongLong(), 0x0102030405060708LL);
    QCOMPARE(reader.attributeValue(QStringLiteral("none")).toString(), QString());
    QVERIFY(reader.hasAttribute(QStringLiteral("none")));
    QCOMPARE(reader.attributeValue(QStringLiteral("flag")).toBool(), true);
    QCOMPARE(reader.attributeValue(QStringLiteral("d")).toDouble(), 0.5);
    const QByteArray png = QByteArray::fromBase64(reader.attributes().value(QStringLiteral("img")).toLatin1());
    QVERIFY(png.startsWith("\x89PNG"));
    QCOMPARE(QImage::fromData(png).convertToFormat(QImage::Format_ARGB32), image);
}

void tst_FastInfosetStreamWriter::typedAttributeTexts_data()
{
    QTest::addColumn<bool>("keepLists");
    QTest::newRow("each text compared as read") << false;
    QTest::newRow("every list kept to the end") << true;
}

// The reader keeps the texts of typed values by value and rewrites a kept
// text in place once nothing else holds it: equal bits of different types,
// repeated values and values that share a cache slot must each still give
// their own text, also to a caller who still holds earlier lists.
void tst_FastInfosetStreamWriter::typedAttributeTexts()
{
    QFETCH(bool, keepLists);
    QList<QVariant> values{ QVariant(0),    QVariant(0.0),       QVariant(false), QVariant(qint64(0)),
                            QVariant(0.0f), QVariant(short(0)),  QVariant(1),     QVariant(true),
                            QVariant(-1),   QVariant(qint64(-1)) };
    for (int i = 0; i < 3000; ++i) {
        values.append(QVariant(i % 700));
        values.append(QVariant(i * 0.37 + (i % 3)));
        values.append(QVariant(qint64(i) << 33));
        values.append(QVariant(float(i) / 8));
    }
    const Written written = write([&](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("values"));
        for (const QVariant &value : std::as_const(values)) {
            w.writeEmptyElement(QStringLiteral("v"));
            w.writeAttributeValue(QStringLiteral("a"), value);
        }
        w.writeEndDocument();
    });
    QCOMPARE(written.error, 0);
    QBuffer buffer;
    buffer.setData(written.octets);
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    QVERIFY(reader.readNextStartElement());
    QList<QXmlStreamAttributes> kept;
    for (const QVariant &value : std::as_const(values)) {
        QVERIFY(reader.readNextStartElement());
        if (keepLists)
            kept.append(reader.attributes());
        else
            QCOMPARE(reader.attributes().value(QStringLiteral("a")), qvariant_to_xml(value));
        reader.skipCurrentElement();
    }
    QVERIFY(!reader.hasError());
    for (qsizetype i = 0; i < kept.size(); ++i)
        QCOMPARE(kept.at(i).value(QStringLiteral("a")), qvariant_to_xml(values.at(i)));
}

void tst_FastInfosetStreamWriter::attributeListsOfRepeatedElements_data()
{
    QTest::addColumn<bool>("keepLists");
    QTest::newRow("each list dropped before the next element") << false;
    QTest::newRow("every list kept to the end") << true;
}

// The reader reuses the attribute list of the last element of the same
// name: elements of one name whose attributes change in number, name,
// namespace and value must each still give what Qt's reader gives, whether
// or not the caller still holds the lists of earlier elements.
void tst_FastInfosetStreamWriter::attributeListsOfRepeatedElements()
{
    QFETCH(bool, keepLists);
    const QString ns = QStringLiteral("urn:p");
    const auto script = [&](IXmlStreamWriter &w) {
        w.writeStartDocument();
        w.writeNamespace(ns, QStringLiteral("p"));
        w.writeStartElement(QStringLiteral("root"));
        for (int i = 0; i < 60; ++i) {
            w.writeEmptyElement(QStringLiteral("e"));
            w.writeAttributeValue(QStringLiteral("x"), QVariant(i % 7 < 3 ? i % 2 : i * 0.5));
            if (i % 3 != 0)
                w.writeAttribute(QStringLiteral("y"), QStringLiteral("v%1").arg(i % 4));
            if (i % 5 == 0)
                w.writeAttribute(ns, QStringLiteral("y"), QStringLiteral("n%1").arg(i));
            else if (i % 5 == 1)
                w.writeAttributeValue(QStringLiteral("z"), QVariant(qint64(i % 2)));
            if (i % 4 == 0)
                w.writeEmptyElement(QStringLiteral("f"));
        }
        w.writeEndDocument();
    };
    QByteArray xml;
    {
        QBuffer buffer(&xml);
        buffer.open(QIODevice::WriteOnly);
        XmlStreamWriter writer(&buffer);
        script(writer);
    }
    QBuffer fi;
    fi.open(QIODevice::WriteOnly);
    {
        FastInfosetStreamWriter writer(&fi);
        script(writer);
    }
    fi.close();
    fi.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&fi);
    QXmlStreamReader expectedReader(xml);
    QList<QXmlStreamAttributes> kept, expected;
    const auto compare = [](const QXmlStreamAttributes &actual, const QXmlStreamAttributes &wanted) {
        QCOMPARE(actual.size(), wanted.size());
        for (qsizetype i = 0; i < actual.size(); ++i) {
            QCOMPARE(actual.at(i).qualifiedName(), wanted.at(i).qualifiedName());
            QCOMPARE(actual.at(i).name(), wanted.at(i).name());
            QCOMPARE(actual.at(i).namespaceUri(), wanted.at(i).namespaceUri());
            QCOMPARE(actual.at(i).prefix(), wanted.at(i).prefix());
            QCOMPARE(actual.at(i).value(), wanted.at(i).value());
        }
    };
    while (expectedReader.readNextStartElement()) {
        QVERIFY(reader.readNextStartElement());
        QCOMPARE(reader.qualifiedName().toString(), expectedReader.qualifiedName().toString());
        const QXmlStreamAttributes attributes = reader.attributes();
        // A second call for the same element gives the same list.
        QCOMPARE(reader.attributes(), attributes);
        if (keepLists) {
            kept.append(attributes);
            expected.append(expectedReader.attributes());
        } else {
            compare(attributes, expectedReader.attributes());
            if (QTest::currentTestFailed())
                return;
        }
        if (expectedReader.name() != QLatin1String("root")) {
            expectedReader.skipCurrentElement();
            reader.skipCurrentElement();
        }
    }
    QVERIFY(!expectedReader.hasError());
    QVERIFY(!reader.hasError());
    QCOMPARE(kept.size(), expected.size());
    for (qsizetype i = 0; i < kept.size() && !QTest::currentTestFailed(); ++i)
        compare(kept.at(i), expected.at(i));
}

void tst_FastInfosetStreamWriter::withoutDevice()
{
    FastInfosetStreamWriter parentOnly;
    QTemporaryDir dir;
    FastInfosetStreamWriter unopenable(dir.filePath(QStringLiteral("missing/folder/file.fi")));
    for (FastInfosetStreamWriter *w : { &parentOnly, &unopenable }) {
        w->writeStartDocument();
        w->writeAttribute(QStringLiteral("a"), QStringLiteral("b"));
        w->writeEndElement();
        w->writeEntityReference(QStringLiteral("e"));
        QCOMPARE(w->device(), nullptr);
        QCOMPARE(w->error(), FastInfoset::FSINoError);
        QVERIFY(!w->hasError());
        QVERIFY(w->encoding().isNull());
    }

    // A file writer owns its file; its own file cannot be set again.
    const QString path = dir.filePath(QStringLiteral("out.fi"));
    {
        FastInfosetStreamWriter writer(path);
        QVERIFY(writer.device());
        QVERIFY(writer.children().isEmpty());
        QTest::ignoreMessage(QtWarningMsg,
                             "FastInfosetStreamWriter::setDevice: the writer's own file cannot be set again.");
        writer.setDevice(writer.device());
        writer.writeStartDocument();
        writer.writeEmptyElement(QStringLiteral("a"));
        writer.writeEndDocument();
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray octets = file.readAll();
    QCOMPARE(octets.toHex(' '), QByteArray::fromHex("e0000001 00 3c0061 ff").toHex(' '));
    QCOMPARE(readBack(octets), readXml("<a/>"));
}

void tst_FastInfosetStreamWriter::endElementWithoutOpenElement()
{
    // Nothing is written for an end without an open element, also after an
    // empty element that was the only open one; the writer goes on.
    const Written written = write([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeEndElement();
        w.writeEmptyElement(QStringLiteral("a"));
        w.writeEndElement();
        w.writeEndDocument();
    });
    QCOMPARE(written.error, int(FastInfoset::FSIIllegalStateError));
    QCOMPARE(written.octets.toHex(' '), QByteArray::fromHex("e0000001 00 3c0061 ff").toHex(' '));
}

void tst_FastInfosetStreamWriter::copyFromFastInfosetReader()
{
    // Both readers' tokens copy alike; the document type keeps its public
    // and system identifiers in their places.
    const QByteArray xml = "<!DOCTYPE r PUBLIC \"pub-id\" \"sys-id\"><r xmlns=\"urn:d\"><?t data?>x</r>";
    const QByteArray first = xmlToFastInfoset(xml);
    QVERIFY(!first.isEmpty());
    QCOMPARE(readBack(first), readXml(xml));
    QVERIFY(readBack(first).contains(QStringLiteral("dtd public=pub-id system=sys-id")));

    QBuffer in;
    in.setData(first);
    in.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&in);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&out);
    while (!reader.atEnd()) {
        reader.readNext();
        writer.writeCurrentToken(reader);
    }
    QVERIFY(!reader.hasError());
    QVERIFY(!writer.hasError());
    QCOMPARE(readBack(out.data()), readXml(xml));
}

void tst_FastInfosetStreamWriter::invalidTokenOnlyWarns()
{
    QXmlStreamReader reader(QByteArray("<a><"));
    while (!reader.atEnd())
        reader.readNext();
    QCOMPARE(reader.tokenType(), QXmlStreamReader::Invalid);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer);
    QTest::ignoreMessage(QtWarningMsg, "FastInfosetStreamWriter: writeCurrentToken() with invalid state.");
    writer.writeCurrentToken(reader);
    QVERIFY(!writer.hasError());
    QVERIFY(buffer.data().isEmpty());
}

void tst_FastInfosetStreamWriter::roundTripCorpus_data()
{
    QTest::addColumn<QByteArray>("xml");
    for (const auto &document : xmlCorpus(QStringLiteral(ZARVEL_XML_CORPUS)))
        QTest::newRow(qPrintable(document.first)) << document.second;
    QTest::newRow("sibling after default namespace")
        << QByteArray("<a><b xmlns=\"urn:d\"><c/></b><d/><p:e xmlns:p=\"urn:p\"/><f/></a>");
}

void tst_FastInfosetStreamWriter::roundTripCorpus()
{
    QFETCH(QByteArray, xml);
    const QStringList expected = readXml(xml);
    QVERIFY(!expected.last().startsWith(QStringLiteral("error")));
    const QByteArray octets = xmlToFastInfoset(xml);
    QVERIFY(!octets.isEmpty());
    QCOMPARE(readBack(octets), expected);
}

void tst_FastInfosetStreamWriter::interfaceRoundTrip()
{
    // XML -> Fast Infoset -> XML through the interfaces only.
    QFETCH(QByteArray, xml);
    QBuffer xmlIn;
    xmlIn.setData(xml);
    xmlIn.open(QIODevice::ReadOnly);
    QBuffer fi;
    fi.open(QIODevice::WriteOnly);
    {
        XmlStreamReader reader(&xmlIn);
        FastInfosetStreamWriter writer(&fi);
        QVERIFY(copyXml(reader, writer));
    }
    fi.close();
    fi.open(QIODevice::ReadOnly);
    QBuffer xmlOut;
    xmlOut.open(QIODevice::WriteOnly);
    {
        FastInfosetStreamReader reader(&fi);
        XmlStreamWriter writer(&xmlOut);
        QVERIFY(copyXml(reader, writer));
    }
    // The XML writer may choose its own prefixes; the namespaces stay.
    QCOMPARE(readXml(xmlOut.data(), false), readXml(xml, false));
}

void tst_FastInfosetStreamWriter::version()
{
    QCOMPARE(QByteArray(getFastInfosetVersion()), QByteArray("4.0.1"));
}

QTEST_MAIN(tst_FastInfosetStreamWriter)
#include "tst_fastinfosetstreamwriter.moc"
