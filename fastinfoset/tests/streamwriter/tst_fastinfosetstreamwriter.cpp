// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include <fastinfosetconstants.h>
#include <fastinfosetexception_p.h>
#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>
#include <fastinfosetstreamwriter_p.h>
#include <fastinfosetwriternamespacecontext_p.h>

#include "corpus.h"
#include "encoder/encodertestsupport.h"
#include "xmlcopy.h"
#include "xmltokens.h"
#include <zarveltestseed.h>

#include <xmlstream.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qimage.h>

#include <QtCore/qhash.h>
#include <QtCore/qrandom.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>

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

QStringList readBack(const QByteArray &octets, bool withPrefixes)
{
    QBuffer buffer;
    buffer.setData(octets);
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    return xmlTokens(reader, withPrefixes);
}

using InterfaceScript = std::function<void(IXmlStreamWriter &)>;

// The same calls through Qt's XML writer, whose document Qt's reader reads.
QByteArray writeXml(const InterfaceScript &script)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter writer(&buffer);
    script(writer);
    return buffer.data();
}

Written writeFastInfoset(const InterfaceScript &script)
{
    return write([&](FastInfosetStreamWriter &w) { script(w); });
}

// A script given `fresh` makes every name afresh for each call (a string of
// its own, as a caller that builds its names does); otherwise it gives the
// strings it holds, which the writer finds again. Both must write the same
// octets, without an error, and read back as the XML writer's document.
void compareHeldWithFresh(const std::function<void(IXmlStreamWriter &, bool fresh)> &script)
{
    const Written held = writeFastInfoset([&](IXmlStreamWriter &w) { script(w, false); });
    const Written fresh = writeFastInfoset([&](IXmlStreamWriter &w) { script(w, true); });
    QCOMPARE(held.error, 0);
    QCOMPARE(fresh.error, 0);
    QCOMPARE(held.octets, fresh.octets);
    const QByteArray xml = writeXml([&](IXmlStreamWriter &w) { script(w, false); });
    QCOMPARE(readBack(held.octets, false), readXml(xml, false));
}

// An attribute of an empty element <e/> in <r>; its namespace, when it has
// one, is bound to p on <r>.
struct ListedAttribute
{
    QString uri;
    QString local;
    QString value;
};
using ListedElement = QList<ListedAttribute>;

// What our writer writes of such elements, and the XML text they must read
// back as: a name given again on one element is refused there, so the text
// leaves it out (`repeated`: whether any was).
struct ListedDocument
{
    Written written;
    QByteArray xml;
    bool repeated = false;
};

ListedDocument writeListedElements(const QString &ns, const QList<ListedElement> &elements)
{
    ListedDocument document;
    document.xml = "<r xmlns:p=\"" + ns.toUtf8() + "\">";
    for (const ListedElement &element : elements) {
        document.xml += "<e";
        QSet<std::pair<QString, QString>> given;
        for (const ListedAttribute &attribute : element) {
            if (given.contains({ attribute.uri, attribute.local })) {
                document.repeated = true;
                continue;
            }
            given.insert({ attribute.uri, attribute.local });
            document.xml += ' ' + (attribute.uri.isEmpty() ? QByteArray() : QByteArray("p:"))
                + attribute.local.toUtf8() + "=\"" + attribute.value.toUtf8() + '"';
        }
        document.xml += "/>";
    }
    document.xml += "</r>";
    document.written = write([&](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeNamespace(ns, QStringLiteral("p"));
        w.writeStartElement(QStringLiteral("r"));
        for (const ListedElement &element : elements) {
            w.writeEmptyElement(QStringLiteral("e"));
            for (const ListedAttribute &attribute : element)
                w.writeAttribute(attribute.uri, attribute.local, attribute.value);
        }
        w.writeEndDocument();
    });
    return document;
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
    void writersAndReadersOneAfterAnother();
    void readBackTokens_data();
    void readBackTokens();
    void typedValues();
    void typedAttributeTexts_data();
    void typedAttributeTexts();
    void attributeListsOfRepeatedElements_data();
    void attributeListsOfRepeatedElements();
    void documentsInTurnOnOneWriter();
    void refusedCharactersAnywhere();
    void acceptedCharactersAnywhere();
    void withoutDevice();
    void endElementWithoutOpenElement();
    void copyFromFastInfosetReader();
    void invalidTokenOnlyWarns();
    void roundTripCorpus_data();
    void roundTripCorpus();
    void interfaceRoundTrip_data() { roundTripCorpus_data(); }
    void interfaceRoundTrip();
    void version();
    void namesMatchXmlWriter_data();
    void namesMatchXmlWriter();
    void keptStringsMatchXmlWriter_data();
    void keptStringsMatchXmlWriter();
    void threeNameFormsDeclareWhatTheyNeed();
    void refusedCalls_data();
    void refusedCalls();
    void deviceWriteErrors_data();
    void deviceWriteErrors();
    void fuzzedRoundTrip();
    void acceptedCallsReadBack_data();
    void acceptedCallsReadBack();
    void heldNamesWriteAsFreshNames_data();
    void heldNamesWriteAsFreshNames();
    void refusedNamespaceStaysRefused();
    void prefixMovedAfterTheAttributes();
    void attributesPickedAmongManyNames();
    void duplicatesAmongRepeatedNames();
    void manyElementNamesHeldOrFresh();
    void wideElementsRepeatTheirNames();
    void localNameSharedByNames();
    void shortTextsAsTheEncoderWritesThem_data();
    void shortTextsAsTheEncoderWritesThem();
    void namespaceBindingsAgainstReference();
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
    // The refused call writes nothing: the rest of the document still
    // reads back (errors() checks that for these rows).
    QTest::newRow("second start document") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeStartDocument();
        w.writeEndDocument();
    }) << int(FastInfoset::FSIIllegalStateError) << FastInfosetDocumentStartedString;
    QTest::newRow("second start document before the element") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartDocument(QStringLiteral("1.0"));
        w.writeEmptyElement(QStringLiteral("a"));
        w.writeEndDocument();
    }) << int(FastInfoset::FSIIllegalStateError) << FastInfosetDocumentStartedString;
    QTest::newRow("second document type declaration") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeDTD(QStringLiteral("a"), QStringLiteral("s"), QStringLiteral("p"));
        w.writeDTD(QStringLiteral("a"), QStringLiteral("t"), QString());
        w.writeEmptyElement(QStringLiteral("a"));
        w.writeEndDocument();
    }) << int(FastInfoset::FSIIllegalStateError) << FastInfosetSecondOccurenceOfDTDIIString;
    QTest::newRow("second document type declaration inside the element") << Script([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeDTD(QStringLiteral("a"), QStringLiteral("s"), QStringLiteral("p"));
        w.writeStartElement(QStringLiteral("a"));
        w.writeDTD(QStringLiteral("a"), QStringLiteral("s"), QStringLiteral("p"));
        w.writeEndDocument();
    }) << int(FastInfoset::FSIIllegalStateError) << FastInfosetSecondOccurenceOfDTDIIString;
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
    if (text == FastInfosetDocumentStartedString || text == FastInfosetSecondOccurenceOfDTDIIString) {
        const QStringList tokens = readBack(written.octets);
        QVERIFY2(tokens.size() > 2 && tokens.first() == QStringLiteral("StartDocument")
                     && tokens.last() == QStringLiteral("EndDocument")
                     && tokens.count(QStringLiteral("StartDocument")) == 1,
                 qPrintable(tokens.join('\n')));
    }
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

// Each document starts with empty tables: a writer that writes a second
// document after the first names nothing by a position of the first.
void tst_FastInfosetStreamWriter::documentsInTurnOnOneWriter()
{
    const QString e = QStringLiteral("e");
    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    const auto script = [&](IXmlStreamWriter &w, bool first) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("r"));
        // The first document meets z first, so e, a and b stand at other
        // positions there than in the second.
        if (first) {
            w.writeEmptyElement(QStringLiteral("z"));
            w.writeEmptyElement(e);
            w.writeAttribute(QStringLiteral("z"), QStringLiteral("0"));
        }
        for (int i = 0; i < 4; ++i) {
            w.writeEmptyElement(e);
            w.writeAttribute(a, QString::number(i));
            w.writeAttribute(b, QString::number(i + first));
        }
        w.writeEndDocument();
    };
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer);
    script(writer, true);
    const qsizetype firstSize = buffer.data().size();
    script(writer, false);
    QCOMPARE(writer.error(), FastInfoset::FSINoError);
    for (bool first : { true, false }) {
        const QByteArray octets = first ? buffer.data().left(firstSize) : buffer.data().mid(firstSize);
        const QByteArray xml = writeXml([&](IXmlStreamWriter &w) { script(w, first); });
        QCOMPARE(readBack(octets), readXml(xml));
    }
}

// Texts of every length up to twenty units, and a long one, as the checks
// take short texts by other ways than long ones.
static QStringList textsOfEveryLength()
{
    const QString ascii = QStringLiteral("The grid shows every record of a table.");
    QStringList texts;
    for (qsizetype n = 0; n < 20; ++n)
        texts << ascii.left(n);
    return texts << ascii;
}

// Texts are checked in blocks: a character that XML cannot hold is refused
// at any place of a text, short or long, in character data and in
// attribute values, and in either encoding, before anything of it is
// written (the start it follows still takes attributes).
void tst_FastInfosetStreamWriter::refusedCharactersAnywhere()
{
    // Beside the controls text holds (tab, line feed, carriage return) the
    // ones it does not.
    for (const QChar bad : { QChar(0x01), QChar(0x08), QChar(0x0B), QChar(0x0C), QChar(0x0E), QChar(0x1F),
                             QChar(0xD800), QChar(0xDC00), QChar(0xFFFE) }) {
        for (const QString &ascii : textsOfEveryLength()) {
            for (qsizetype at = 0; at <= ascii.size(); ++at) {
                const QString text = ascii.left(at) + bad + ascii.mid(at);
                for (bool attribute : { false, true }) {
                    for (const char *encoding : { "UTF-8", "UTF-16BE" }) {
                        const Written written = write([&](FastInfosetStreamWriter &w) {
                            w.setEncoding(QLatin1String(encoding));
                            w.writeStartDocument();
                            w.writeStartElement(QStringLiteral("r"));
                            attribute ? w.writeAttribute(QStringLiteral("a"), text) : w.writeCharacters(text);
                            w.writeAttribute(QStringLiteral("b"), QStringLiteral("2"));
                            w.writeEndDocument();
                        });
                        const QString where = QStringLiteral("U+%1 at %2 of %3 in %4")
                                                  .arg(bad.unicode(), 0, 16)
                                                  .arg(at)
                                                  .arg(ascii.size())
                                                  .arg(encoding);
                        QVERIFY2(written.error != 0, qPrintable(where));
                        QVERIFY2(readBack(written.octets) == readXml("<r b=\"2\"/>"), qPrintable(where));
                    }
                }
            }
        }
    }
}

// What the checks let pass at any place of a text, short or long (line
// breaks, units from U+8000 up, surrogate pairs) reads back as written, as
// Qt's own writer and reader carry it.
void tst_FastInfosetStreamWriter::acceptedCharactersAnywhere()
{
    const QString pair = QString(QChar(0xD83D)) + QChar(0xDE00);
    const QString accepted[] = { QStringLiteral("\n"), QStringLiteral("\t"), QStringLiteral("\r"),
                                 QStringLiteral("\r\n\t"), QString(QChar(0xE9)),
                                 QString(QChar(0x8000)), QString(QChar(0xFFFD)), pair, pair + pair };
    for (const QString &good : accepted) {
        for (const QString &ascii : textsOfEveryLength()) {
            for (qsizetype at = 0; at <= ascii.size(); ++at) {
                const QString text = ascii.left(at) + good + ascii.mid(at);
                for (bool attribute : { false, true }) {
                    const auto script = [&](auto &w) {
                        w.writeStartDocument();
                        w.writeStartElement(QStringLiteral("r"));
                        attribute ? w.writeAttribute(QStringLiteral("a"), text) : w.writeCharacters(text);
                        w.writeEndDocument();
                    };
                    const Written written = write(script);
                    QByteArray xml;
                    QXmlStreamWriter qt(&xml);
                    script(qt);
                    // A carriage return left as it is reads as a line feed
                    // in XML: as a reference it stays itself.
                    xml.replace('\r', "&#13;");
                    const QString where =
                        QStringLiteral("U+%1 at %2 of %3").arg(good.at(0).unicode(), 0, 16).arg(at).arg(ascii.size());
                    QVERIFY2(written.error == 0, qPrintable(where));
                    QVERIFY2(readBack(written.octets) == readXml(xml), qPrintable(where));
                }
            }
        }
    }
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
        QVERIFY(w->encoding().isNull());
    }
    // Without a device nothing was asked of the writer; a file it could not
    // open is a failure a saver must see, not an empty success.
    QCOMPARE(parentOnly.error(), FastInfoset::FSINoError);
    QVERIFY(!parentOnly.hasError());
    QCOMPARE(unopenable.error(), FastInfoset::FSIMiscError);
    QVERIFY(unopenable.hasError());
    QVERIFY(unopenable.errorString().contains(QStringLiteral("missing/folder/file.fi")));
    // A device given later starts the writer afresh.
    QBuffer later;
    later.open(QIODevice::WriteOnly);
    unopenable.setDevice(&later);
    QVERIFY(!unopenable.hasError());
    unopenable.writeStartDocument();
    unopenable.writeEmptyElement(QStringLiteral("a"));
    unopenable.writeEndDocument();
    QVERIFY(!unopenable.hasError());
    QCOMPARE(readBack(later.data()), readXml("<a/>"));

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

void tst_FastInfosetStreamWriter::namesMatchXmlWriter_data()
{
    QTest::addColumn<InterfaceScript>("body");
    QTest::addColumn<bool>("withPrefixes");
    const QString d = QStringLiteral("urn:d");
    const QString x = QStringLiteral("urn:x");

    QTest::newRow("default namespace declared again on a child") << InterfaceScript([=](IXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("a"));
        w.writeDefaultNamespace(d);
        w.writeStartElement(QStringLiteral("b"));
        w.writeDefaultNamespace(x);
        w.writeEmptyElement(QStringLiteral("c"));
        w.writeEndDocument();
    }) << true;
    QTest::newRow("prefix declared again after the start") << InterfaceScript([=](IXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("a"));
        w.writeNamespace(d, QStringLiteral("p"));
        w.writeStartElement(QStringLiteral("p:b"));
        w.writeNamespace(x, QStringLiteral("p"));
        w.writeEmptyElement(QStringLiteral("p:c"));
        w.writeEndDocument();
    }) << true;
    QTest::newRow("prefix declared after its use") << InterfaceScript([=](IXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("p:a"));
        w.writeAttribute(QStringLiteral("p:k"), QStringLiteral("1"));
        w.writeNamespace(x, QStringLiteral("p"));
        w.writeEndDocument();
    }) << true;
    QTest::newRow("xml prefix is always bound") << InterfaceScript([=](IXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("a"));
        w.writeAttribute(QStringLiteral("xml:lang"), QStringLiteral("en"));
        w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        w.writeEndDocument();
    }) << true;
    QTest::newRow("prefixed attribute and empty element") << InterfaceScript([=](IXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("a"));
        w.writeNamespace(x, QStringLiteral("x"));
        w.writeAttribute(QStringLiteral("x:href"), QStringLiteral("#1"));
        w.writeEmptyElement(QStringLiteral("x:b"));
        w.writeAttribute(QStringLiteral("x:href"), QStringLiteral("#2"));
        w.writeAttribute(QStringLiteral("href"), QStringLiteral("#3"));
        w.writeEndDocument();
    }) << true;
    QTest::newRow("declarations written as attributes") << InterfaceScript([=](IXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("a"));
        w.writeAttribute(QStringLiteral("xmlns:p"), x);
        w.writeAttribute(QStringLiteral("xmlns"), d);
        w.writeEmptyElement(QStringLiteral("p:b"));
        w.writeEmptyElement(QStringLiteral("c"));
        w.writeEndDocument();
    }) << true;
    // Qt's writer makes up prefixes of its own here: namespaces are compared.
    QTest::newRow("element namespace without a binding") << InterfaceScript([=](IXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("a"));
        w.writeDefaultNamespace(d);
        w.writeStartElement(x, QStringLiteral("b"));
        w.writeEmptyElement(QStringLiteral("c"));
        w.writeEmptyElement(x, QStringLiteral("e"));
        w.writeEndDocument();
    }) << false;
}

// Qt's writer and reader are the judge: the calls written through both
// writers must read back as the same names in the same namespaces.
void tst_FastInfosetStreamWriter::namesMatchXmlWriter()
{
    QFETCH(InterfaceScript, body);
    QFETCH(bool, withPrefixes);
    const InterfaceScript script = [&](IXmlStreamWriter &w) {
        w.writeStartDocument();
        body(w);
    };
    const Written written = writeFastInfoset(script);
    QCOMPARE(written.errorString, QString());
    const QStringList expected = readXml(writeXml(script), withPrefixes);
    QVERIFY2(!expected.last().startsWith(QStringLiteral("error")), qPrintable(expected.last()));
    QCOMPARE(readBack(written.octets, withPrefixes), expected);
}

void tst_FastInfosetStreamWriter::keptStringsMatchXmlWriter_data()
{
    QTest::addColumn<InterfaceScript>("body");
    QTest::addColumn<bool>("withPrefixes");

    // Values up to 128 units are copied, longer ones shared: a caller that
    // changes its string in place after the call, before the start is
    // written, changes neither; the same string object then carries the
    // new value.
    QTest::newRow("values changed in place after their calls") << InterfaceScript([](IXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("r"));
        for (const qsizetype length : { 3, 31, 32, 128, 129, 300 }) {
            QString value(length, QLatin1Char('v'));
            w.writeEmptyElement(QStringLiteral("e"));
            w.writeAttribute(QStringLiteral("a"), value);
            value[0] = QLatin1Char('w');
            w.writeAttribute(QStringLiteral("b"), value);
            value[1] = QLatin1Char('w');
            w.writeEmptyElement(QStringLiteral("e"));
            w.writeAttribute(QStringLiteral("a"), value);
        }
        w.writeEndDocument();
    }) << true;
    // Values repeated within one start and across starts, around the
    // length up to which they are indexed, read back through the table.
    QTest::newRow("values repeated in and across starts") << InterfaceScript([](IXmlStreamWriter &w) {
        w.writeStartElement(QStringLiteral("r"));
        for (int i = 0; i < 40; ++i) {
            const QString value = QString(i % 4 + 30, QLatin1Char('a' + i % 3)) + QString::number(i % 5);
            w.writeEmptyElement(QStringLiteral("e"));
            w.writeAttribute(QStringLiteral("a"), value);
            w.writeAttribute(QStringLiteral("b"), value.left(i % 3));
            w.writeAttribute(QStringLiteral("c"), value);
            w.writeAttributeValue(QStringLiteral("d"), QVariant(i % 3));
            w.writeAttribute(QStringLiteral("e"), value.left(1));
        }
        w.writeEndDocument();
    }) << true;
    // Literal namespace names have no data of their own; names that do
    // take the writer's short ways for names it holds, which must find the
    // same prefixes as the long ones.
    for (const bool owned : { false, true }) {
        const QString x = owned ? QString::fromLatin1("urn:x") : QStringLiteral("urn:x");
        const QString y = owned ? QString::fromLatin1("urn:y") : QStringLiteral("urn:y");
        const char *form = owned ? ", names with data of their own" : "";
        // One place of the attribute list takes names of other namespaces and
        // forms in turn, more of them than the writer keeps records for, and
        // the prefixes bound to the namespaces change between the starts.
        QTest::addRow("names alternating in one place%s", form) << InterfaceScript([=](IXmlStreamWriter &w) {
            w.writeStartElement(QStringLiteral("r"));
            w.writeNamespace(x, QStringLiteral("p"));
            w.writeNamespace(y, QStringLiteral("q"));
            for (int i = 0; i < 400; ++i) {
                if (i % 20 == 10) {
                    w.writeStartElement(QStringLiteral("g"));
                    w.writeNamespace(y, QStringLiteral("p"));
                    w.writeNamespace(x, QStringLiteral("s"));
                }
                w.writeEmptyElement(i % 2 ? x : y, QStringLiteral("e"));
                const QString name = QStringLiteral("n%1").arg(i % (i < 30 ? 3 : 173));
                switch (i % 3) {
                case 0: w.writeAttribute(x, name, QString::number(i)); break;
                case 1: w.writeAttribute(y, name, QString::number(i)); break;
                default: w.writeAttribute(name, QString::number(i)); break;
                }
                w.writeAttribute(i % 2 ? y : x, QStringLiteral("k"), QString::number(i % 4));
                if (i % 20 == 19)
                    w.writeEndElement();
            }
            w.writeEndDocument();
        }) << true;
        // The same element names under changing bindings: their starts take
        // the prefixes in force, never the ones their records found before.
        QTest::addRow("element names under changing bindings%s", form) << InterfaceScript([=](IXmlStreamWriter &w) {
            const QString name = QStringLiteral("e");
            w.writeStartElement(QStringLiteral("r"));
            w.writeNamespace(x, QStringLiteral("p"));
            w.writeNamespace(y, QStringLiteral("q"));
            w.writeNamespace(x, QStringLiteral("s"));
            for (int i = 0; i < 4; ++i) {
                w.writeEmptyElement(x, name);
                w.writeStartElement(QStringLiteral("g"));
                w.writeNamespace(i % 2 ? y : x, QStringLiteral("p"));
                w.writeEmptyElement(x, name);
                w.writeEmptyElement(y, name);
                w.writeDefaultNamespace(x);
                w.writeEndElement();
                w.writeEmptyElement(x, name);
            }
            w.writeEndDocument();
        }) << true;
    }
    // A namespace string changed in place between calls is another
    // namespace, though the string object is the same.
    QTest::newRow("namespace string changed in place") << InterfaceScript([](IXmlStreamWriter &w) {
        QString ns = QStringLiteral("urn:a");
        ns.detach();
        w.writeStartElement(QStringLiteral("r"));
        w.writeNamespace(QStringLiteral("urn:a"), QStringLiteral("p"));
        w.writeNamespace(QStringLiteral("urn:b"), QStringLiteral("q"));
        for (int i = 0; i < 4; ++i) {
            w.writeEmptyElement(ns, QStringLiteral("e"));
            w.writeAttribute(ns, QStringLiteral("k"), QStringLiteral("1"));
            ns[4] = ns[4] == QLatin1Char('a') ? QLatin1Char('b') : QLatin1Char('a');
        }
        w.writeEndDocument();
    }) << true;
}

// What the writer keeps between calls and between starts (values, names,
// their resolution and table positions) must never show: Qt's writer and
// reader judge as above.
void tst_FastInfosetStreamWriter::keptStringsMatchXmlWriter()
{
    namesMatchXmlWriter();
}

// The prefixed forms that Qt's writer lacks: a prefix not bound to the
// namespace where the element starts is declared on it.
void tst_FastInfosetStreamWriter::threeNameFormsDeclareWhatTheyNeed()
{
    const Written written = write([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("p"), QStringLiteral("urn:x"), QStringLiteral("a"));
        w.writeEmptyElement(QStringLiteral("p"), QStringLiteral("urn:y"), QStringLiteral("b"));
        w.writeEncodedAttribute(QStringLiteral("q"), QStringLiteral("urn:q"), QStringLiteral("k"),
                                QVariant(QStringLiteral("v")), FastInfoset::AlgorithmNotUse);
        w.writeEmptyElement(QStringLiteral("p"), QStringLiteral("urn:x"), QStringLiteral("c"));
        w.writeEndDocument();
    });
    QCOMPARE(written.errorString, QString());
    QCOMPARE(readBack(written.octets),
             readXml("<p:a xmlns:p=\"urn:x\"><p:b xmlns:p=\"urn:y\" xmlns:q=\"urn:q\" q:k=\"v\"/><p:c/></p:a>"));

    // The namespace's prefix is taken by the element's own declaration:
    // the element gets a prefix of its own (Qt's writer would put it into
    // the namespace that took the prefix).
    const Written taken = write([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        w.writeNamespace(QStringLiteral("urn:d"), QStringLiteral("p"));
        w.writeStartElement(QStringLiteral("urn:d"), QStringLiteral("b"));
        w.writeNamespace(QStringLiteral("urn:x"), QStringLiteral("p"));
        w.writeEmptyElement(QStringLiteral("p:c"));
        w.writeEndDocument();
    });
    QCOMPARE(taken.errorString, QString());
    QCOMPARE(readBack(taken.octets),
             readXml("<a xmlns:p=\"urn:d\"><ns1:b xmlns:p=\"urn:x\" xmlns:ns1=\"urn:d\"><p:c/></ns1:b></a>"));

    // The prefix made is the first of ns1, ns2, ... bound nowhere and not
    // declared on the element: past ns9 and ns10 the next is ns11.
    const Written many = write([](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("a"));
        for (int i = 1; i <= 9; ++i)
            w.writeNamespace(QStringLiteral("urn:n%1").arg(i), QStringLiteral("ns%1").arg(i));
        w.writeStartElement(QStringLiteral("urn:d"), QStringLiteral("b"));
        w.writeNamespace(QStringLiteral("urn:n10"), QStringLiteral("ns10"));
        w.writeEndDocument();
    });
    QCOMPARE(many.errorString, QString());
    QString declarations;
    for (int i = 1; i <= 9; ++i)
        declarations += QStringLiteral(" xmlns:ns%1=\"urn:n%1\"").arg(i);
    QCOMPARE(readBack(many.octets),
             readXml(QStringLiteral("<a%1><ns11:b xmlns:ns10=\"urn:n10\" xmlns:ns11=\"urn:d\"/></a>")
                         .arg(declarations)
                         .toUtf8()));
}

void tst_FastInfosetStreamWriter::refusedCalls_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("xml");

    const auto wrap = [](std::function<void(FastInfosetStreamWriter &)> body) {
        return Script([body](FastInfosetStreamWriter &w) {
            w.writeStartDocument();
            w.writeStartElement(QStringLiteral("r"));
            body(w);
            w.writeEndDocument();
        });
    };
    for (const char *name : { "1a", "a b", "", ":a", "a:b:c", "a:", "xmlns:a", "-" }) {
        // xmlns:a given as an attribute is a declaration.
        const bool declaration = QByteArray(name) == "xmlns:a";
        QTest::addRow("element name '%s'", name)
            << wrap([=](FastInfosetStreamWriter &w) {
                   w.writeEmptyElement(QString::fromLatin1(name));
                   w.writeEmptyElement(QStringLiteral("ok"));
               })
            << FastInfosetInvalidXMLNameString << QByteArray("<r><ok/></r>");
        if (!declaration)
            QTest::addRow("attribute name '%s'", name) << wrap([=](FastInfosetStreamWriter &w) {
            w.writeAttribute(QString::fromLatin1(name), QStringLiteral("v"));
            w.writeAttribute(QStringLiteral("ok"), QStringLiteral("v"));
        }) << FastInfosetInvalidXMLNameString << QByteArray("<r ok=\"v\"/>");
    }
    QTest::newRow("element name with a surrogate pair")
        << wrap([](FastInfosetStreamWriter &w) { w.writeEmptyElement(QString::fromUtf8("a\xF0\x9F\x98\x80")); })
        << FastInfosetInvalidXMLNameString + QString::fromUtf8("a\xF0\x9F\x98\x80") << QByteArray("<r/>");
    QTest::newRow("namespace name for an element") << wrap([](FastInfosetStreamWriter &w) {
        w.writeEmptyElement(QStringLiteral("urn:x"), QStringLiteral("a b"));
    }) << FastInfosetInvalidXMLNameString + QStringLiteral("a b") << QByteArray("<r/>");
    QTest::newRow("duplicate attribute") << wrap([](FastInfosetStreamWriter &w) {
        w.writeAttribute(QStringLiteral("a"), QStringLiteral("1"));
        w.writeAttribute(QStringLiteral("a"), QStringLiteral("2"));
    }) << FastInfosetDuplicateAttributeString << QByteArray("<r a=\"1\"/>");
    QTest::newRow("duplicate attribute by prefix and by namespace") << wrap([](FastInfosetStreamWriter &w) {
        w.writeNamespace(QStringLiteral("urn:x"), QStringLiteral("p"));
        w.writeAttribute(QStringLiteral("p:a"), QStringLiteral("1"));
        w.writeAttribute(QStringLiteral("urn:x"), QStringLiteral("a"), QStringLiteral("2"));
        w.writeAttribute(QStringLiteral("a"), QStringLiteral("3"));
    }) << FastInfosetDuplicateAttributeString << QByteArray("<r xmlns:p=\"urn:x\" p:a=\"1\" a=\"3\"/>");
    QTest::newRow("duplicate attribute met once the prefix is declared") << wrap([](FastInfosetStreamWriter &w) {
        w.writeAttribute(QStringLiteral("p:a"), QStringLiteral("1"));
        w.writeAttribute(QStringLiteral("q:a"), QStringLiteral("2"));
        w.writeNamespace(QStringLiteral("urn:x"), QStringLiteral("p"));
        w.writeNamespace(QStringLiteral("urn:x"), QStringLiteral("q"));
    }) << FastInfosetDuplicateAttributeString << QByteArray("<r xmlns:p=\"urn:x\" xmlns:q=\"urn:x\" p:a=\"1\"/>");
    QTest::newRow("duplicate declaration") << wrap([](FastInfosetStreamWriter &w) {
        w.writeNamespace(QStringLiteral("urn:x"), QStringLiteral("p"));
        w.writeNamespace(QStringLiteral("urn:y"), QStringLiteral("p"));
        w.writeEmptyElement(QStringLiteral("p:e"));
    }) << FastInfosetDuplicateNamespaceAttributeString << QByteArray("<r xmlns:p=\"urn:x\"><p:e/></r>");
    QTest::newRow("duplicate default declaration") << wrap([](FastInfosetStreamWriter &w) {
        w.writeEmptyElement(QStringLiteral("e"));
        w.writeDefaultNamespace(QStringLiteral("urn:x"));
        w.writeNamespace(QStringLiteral("urn:y"));
    }) << FastInfosetDuplicateNamespaceAttributeString << QByteArray("<r><e xmlns=\"urn:x\"/></r>");
    QTest::newRow("prefix declared without a namespace") << wrap([](FastInfosetStreamWriter &w) {
        w.writeNamespace(QString(), QStringLiteral("p"));
    }) << FastInfosetIllegalNamespaceDeclarationString + QStringLiteral("p=") << QByteArray("<r/>");
    QTest::newRow("xml prefix bound to another namespace") << wrap([](FastInfosetStreamWriter &w) {
        w.writeNamespace(QStringLiteral("urn:x"), QStringLiteral("xml"));
    }) << FastInfosetIllegalNamespaceDeclarationString + QStringLiteral("xml=urn:x") << QByteArray("<r/>");
    QTest::newRow("unbound attribute prefix") << wrap([](FastInfosetStreamWriter &w) {
        w.writeAttribute(QStringLiteral("q:a"), QStringLiteral("1"));
        w.writeAttribute(QStringLiteral("b"), QStringLiteral("2"));
    }) << FastInfosetPrefixUnboundString + QStringLiteral("q") << QByteArray("<r b=\"2\"/>");
    QTest::newRow("unbound element prefix") << wrap([](FastInfosetStreamWriter &w) {
        w.writeDefaultNamespace(QStringLiteral("urn:d"));
        w.writeStartElement(QStringLiteral("q:e"));
        w.writeCharacters(QStringLiteral("t"));
        w.writeEndElement();
    }) << FastInfosetPrefixUnboundString + QStringLiteral("q") << QByteArray("<r xmlns=\"urn:d\"><e>t</e></r>");
    QTest::newRow("comment with a control character") << wrap([](FastInfosetStreamWriter &w) {
        w.writeComment(QStringLiteral("a\x01"));
        w.writeComment(QStringLiteral("b"));
    }) << FastInfosetInvalidXMLCharacterString + QStringLiteral("0001") << QByteArray("<r><!--b--></r>");
    QTest::newRow("processing instruction data") << wrap([](FastInfosetStreamWriter &w) {
        w.writeProcessingInstruction(QStringLiteral("t"), QStringLiteral("\x0B"));
        w.writeCharacters(QStringLiteral("x"));
    }) << FastInfosetInvalidXMLCharacterString + QStringLiteral("000B") << QByteArray("<r>x</r>");
    QTest::newRow("processing instruction target") << wrap([](FastInfosetStreamWriter &w) {
        w.writeProcessingInstruction(QStringLiteral("XmL"), QStringLiteral("d"));
        w.writeProcessingInstruction(QStringLiteral("1t"), QStringLiteral("d"));
    }) << FastInfosetInvalidXMLNameString + QStringLiteral("1t") << QByteArray("<r/>");
    QTest::newRow("attribute value with U+FFFE") << wrap([](FastInfosetStreamWriter &w) {
        w.writeAttribute(QStringLiteral("a"), QString(QChar(0xFFFE)));
        w.writeAttribute(QStringLiteral("b"), QStringLiteral("ok"));
    }) << FastInfosetInvalidXMLCharacterString + QStringLiteral("FFFE") << QByteArray("<r b=\"ok\"/>");
    QTest::newRow("text with a lone surrogate") << wrap([](FastInfosetStreamWriter &w) {
        w.writeAttribute(QStringLiteral("a"), QStringLiteral("1"));
        w.writeCharacters(QString(QChar(0xD800)));
        w.writeAttribute(QStringLiteral("b"), QStringLiteral("2"));
    }) << FastInfosetEncodeCharacterAsUtf8FourByteString << QByteArray("<r a=\"1\" b=\"2\"/>");
    // Elements of one kind, their names held in the same strings: a
    // refused or resolved attribute of one start leaves nothing in the next.
    QTest::newRow("attributes of repeated starts") << wrap([](FastInfosetStreamWriter &w) {
        const QString e = QStringLiteral("e");
        const QString a = QStringLiteral("a");
        const QString b = QStringLiteral("b");
        const QString pa = QStringLiteral("p:a");
        const QString ns = QStringLiteral("urn:x");
        w.writeNamespace(ns, QStringLiteral("q"));
        w.writeEmptyElement(e);
        w.writeAttribute(a, QStringLiteral("1"));
        w.writeAttribute(b, QString(300, QLatin1Char('L')));
        w.writeEmptyElement(e);
        w.writeAttribute(b, QStringLiteral("3"));
        w.writeAttribute(b, QStringLiteral("4"));
        w.writeEmptyElement(e);
        w.writeAttribute(ns, a, QStringLiteral("5"));
        w.writeAttributeValue(b, QVariant(6));
        w.writeEmptyElement(e);
        w.writeAttribute(a, QStringLiteral("7"));
        // The same namespace under another prefix in each element.
        const QString ns2 = QStringLiteral("urn:y");
        w.writeEmptyElement(e);
        w.writeNamespace(ns2, QStringLiteral("s"));
        w.writeAttribute(ns2, a, QStringLiteral("11"));
        w.writeEmptyElement(e);
        w.writeNamespace(ns2, QStringLiteral("t"));
        w.writeAttribute(ns2, a, QStringLiteral("12"));
        w.writeEmptyElement(e);
        w.writeAttribute(pa, QStringLiteral("8"));
        w.writeAttribute(b, QStringLiteral("9"));
        w.writeEmptyElement(e);
        w.writeAttribute(pa, QStringLiteral("10"));
        w.writeEmptyElement(e);
    }) << FastInfosetPrefixUnboundString + QStringLiteral("p")
       << QByteArray("<r xmlns:q=\"urn:x\"><e a=\"1\" b=\"" + QByteArray(300, 'L')
                     + "\"/><e b=\"3\"/><e q:a=\"5\" b=\"6\"/><e a=\"7\"/><e xmlns:s=\"urn:y\" s:a=\"11\"/>"
                       "<e xmlns:t=\"urn:y\" t:a=\"12\"/><e b=\"9\"/><e/><e/></r>");
    // An attribute once its start is written is refused, also when it is
    // named as the last start's first attribute (the record the short text
    // way would take) and in a namespace.
    for (const char *name : { "a", "b" }) {
        for (const bool namespaced : { false, true }) {
            const QString uri = namespaced ? QStringLiteral("urn:x") : QString();
            QTest::addRow("attribute '%s'%s after the start", name, namespaced ? " in a namespace" : "")
                << wrap([=](FastInfosetStreamWriter &w) {
                       // The record keeps the very string given: the late
                       // call gives it again.
                       const QString a = QStringLiteral("a");
                       const QString late = QByteArray(name) == "a" ? a : QString::fromLatin1(name);
                       if (namespaced)
                           w.writeNamespace(uri, QStringLiteral("p"));
                       w.writeEmptyElement(QStringLiteral("e"));
                       w.writeAttribute(uri, a, QStringLiteral("1"));
                       w.writeCharacters(QStringLiteral("t"));
                       w.writeAttribute(uri, late, QStringLiteral("2"));
                       w.writeEmptyElement(QStringLiteral("e"));
                       w.writeAttribute(uri, QStringLiteral("c"), QStringLiteral("3"));
                   })
                << FastInfosetAttributeWritingNotAllowedString
                << (namespaced ? QByteArray("<r xmlns:p=\"urn:x\"><e p:a=\"1\"/>t<e p:c=\"3\"/></r>")
                               : QByteArray("<r><e a=\"1\"/>t<e c=\"3\"/></r>"));
        }
    }
    // The writer holds the attribute's name and the prefix it found, from
    // the elements where the prefix was bound: once its element has ended
    // the namespace is unbound, and the same strings are refused by the
    // call, which a declaration made after it does not bring back.
    QTest::newRow("namespace unbound once its element ended") << wrap([](FastInfosetStreamWriter &w) {
        const QString ns = QString::fromLatin1("urn:n");
        const QString k = QString::fromLatin1("k");
        for (int i = 0; i < 3; ++i) {
            w.writeStartElement(QStringLiteral("g"));
            w.writeNamespace(ns, QStringLiteral("p"));
            w.writeEmptyElement(QStringLiteral("e"));
            w.writeAttribute(ns, k, QStringLiteral("1"));
            w.writeEndElement();
        }
        w.writeEmptyElement(QStringLiteral("e"));
        w.writeAttribute(ns, k, QStringLiteral("2"));
        w.writeAttribute(QStringLiteral("b"), QStringLiteral("2"));
        w.writeNamespace(ns, QStringLiteral("p"));
    }) << FastInfosetURIUnboundString + QStringLiteral("urn:n")
       << QByteArray(R"(<r><g xmlns:p="urn:n"><e p:k="1"/></g><g xmlns:p="urn:n"><e p:k="1"/></g>)"
                     R"(<g xmlns:p="urn:n"><e p:k="1"/></g><e xmlns:p="urn:n" b="2"/></r>)");
    // A namespace name given as raw data, which its owner changes in place,
    // is checked again however often the same data comes: the writer
    // cannot hold such a string still.
    QTest::newRow("raw attribute namespace changed in place") << wrap([](FastInfosetStreamWriter &w) {
        // Outlives the writer, which holds strings over it to the end.
        static QChar units[5];
        std::copy_n(u"urn:a", 5, units);
        const QString ns = QString::fromRawData(units, 5);
        w.writeNamespace(QStringLiteral("urn:a"), QStringLiteral("p"));
        for (int i = 0; i < 2; ++i) {
            w.writeEmptyElement(QStringLiteral("e"));
            w.writeAttribute(ns, QStringLiteral("k"), QStringLiteral("1"));
        }
        units[4] = QChar(1);
        w.writeEmptyElement(QStringLiteral("e"));
        w.writeAttribute(ns, QStringLiteral("k"), QStringLiteral("2"));
    }) << FastInfosetURIUnboundString << QByteArray(R"(<r xmlns:p="urn:a"><e p:k="1"/><e p:k="1"/><e/></r>)");
    QTest::newRow("raw element namespace changed in place") << wrap([](FastInfosetStreamWriter &w) {
        // Outlives the writer, which holds strings over it to the end.
        static QChar units[5];
        std::copy_n(u"urn:a", 5, units);
        const QString ns = QString::fromRawData(units, 5);
        w.writeNamespace(QStringLiteral("urn:a"), QStringLiteral("p"));
        for (int i = 0; i < 2; ++i)
            w.writeEmptyElement(ns, QStringLiteral("e"));
        units[4] = QChar(1);
        w.writeEmptyElement(ns, QStringLiteral("e"));
        w.writeEmptyElement(QStringLiteral("f"));
    }) << FastInfosetInvalidXMLCharacterString << QByteArray(R"(<r xmlns:p="urn:a"><p:e/><p:e/><f/></r>)");
    QTest::newRow("typed value that cannot be converted") << wrap([](FastInfosetStreamWriter &w) {
        w.writeEncodedAttribute(QStringLiteral("u"), QVariant(QStringLiteral("nonsense")), FastInfoset::AlgorithmUUID);
        w.writeAttribute(QStringLiteral("b"), QStringLiteral("2"));
    }) << QString() << QByteArray("<r b=\"2\"/>");
}

// A refused call writes nothing: the calls around it give the document
// they would give without it, and the stream reads back.
void tst_FastInfosetStreamWriter::refusedCalls()
{
    QFETCH(Script, script);
    QFETCH(QString, text);
    QFETCH(QByteArray, xml);
    const Written written = write(script);
    QVERIFY(written.error != 0);
    QVERIFY2(written.errorString.startsWith(text), qPrintable(written.errorString));
    QCOMPARE(readBack(written.octets), readXml(xml));
}

void tst_FastInfosetStreamWriter::deviceWriteErrors_data()
{
    QTest::addColumn<QString>("device");
    QTest::newRow("closed buffer") << "closed";
    QTest::newRow("read-only buffer") << "read-only";
    QTest::newRow("closed in the middle") << "closed later";
#ifdef Q_OS_LINUX
    QTest::newRow("/dev/full") << "/dev/full";
#endif
}

// A device that does not take the octets fails the document.
void tst_FastInfosetStreamWriter::deviceWriteErrors()
{
    QFETCH(QString, device);
    QBuffer buffer;
    QFile file(device);
    QIODevice *target = &buffer;
    if (device == "read-only") {
        buffer.open(QIODevice::ReadOnly);
    } else if (device == "closed later") {
        buffer.open(QIODevice::WriteOnly);
    } else if (device.startsWith('/')) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        target = &file;
    }
    FastInfosetStreamWriter writer(target);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("a"));
    if (device == "closed later")
        buffer.close();
    // More than the encoder keeps before it writes to the device.
    for (int i = 0; i < 300; ++i)
        writer.writeTextElement(QStringLiteral("b"), QStringLiteral("text %1").arg(i));
    writer.writeEndDocument();
    QCOMPARE(writer.error(), FastInfoset::FSIMiscError);
    QCOMPARE(writer.errorString(), FastInfosetDeviceWriteErrorString);
}

namespace
{
// Random documents written through any IXmlStreamWriter: nested elements
// under every name form, namespace declarations that rebind prefixes and the
// default namespace, attributes, text with markup and characters beyond the
// BMP, comments, processing instructions and CDATA.
class DocumentScript
{
public:
    explicit DocumentScript(quint32 seed)
        : m_seed(seed)
    { }

    void operator()(IXmlStreamWriter &w)
    {
        m_random.seed(m_seed);
        m_scopes = { {} };
        w.writeStartDocument();
        element(w, 0);
        w.writeEndDocument();
    }

private:
    int pick(int n) { return int(m_random.bounded(n)); }
    QString lookup(const QString &prefix) const
    {
        for (auto scope = m_scopes.crbegin(); scope != m_scopes.crend(); ++scope) {
            if (scope->contains(prefix))
                return scope->value(prefix);
        }
        return QString();
    }
    QStringList boundPrefixes() const
    {
        QStringList prefixes;
        for (const QString &p : { QStringLiteral("p"), QStringLiteral("q"), QStringLiteral("r") }) {
            if (!lookup(p).isEmpty())
                prefixes.append(p);
        }
        return prefixes;
    }
    // Qt's writer looks a namespace's prefix up without asking whether a
    // newer declaration took the prefix: only namespaces whose every binding
    // is still in force are named by namespace.
    bool unambiguous(const QString &ns) const
    {
        for (const QHash<QString, QString> &scope : m_scopes) {
            for (auto it = scope.cbegin(); it != scope.cend(); ++it) {
                if (it.value() == ns && lookup(it.key()) != ns)
                    return false;
            }
        }
        return true;
    }
    QString text(bool forComment)
    {
        static const QStringList pieces{ "a",  "Zz", " ",  "<", ">",  "&",  "\"", "'", "\u00e9", "\u4e2d", "\u20ac",
                                         "1.5", "\U0001F600", "text", "\n" };
        QString t;
        const int n = 1 + pick(8);
        for (int i = 0; i < n; ++i) {
            const QString &piece = pieces.at(pick(int(pieces.size()) - (forComment ? 1 : 0)));
            if (forComment && piece == "-")
                continue;
            t += piece;
        }
        return t;
    }

    void element(IXmlStreamWriter &w, int depth)
    {
        static const QStringList namespaces{ "urn:a", "urn:b", "urn:c" };
        // The declarations this element makes, chosen first.
        QHash<QString, QString> declared;
        const int declarations = pick(4) == 0 ? 1 + pick(2) : 0;
        for (int i = 0; i < declarations; ++i) {
            static const QStringList prefixes{ "", "p", "q", "r" };
            declared.insert(prefixes.at(pick(4)), namespaces.at(pick(3)));
        }
        const QStringList before = boundPrefixes();
        m_scopes.append(declared);
        const QStringList after = boundPrefixes();
        const QString local = QStringLiteral("e%1").arg(pick(4));
        const bool empty = depth > 0 && pick(4) == 0;
        const int form = pick(3);
        if (form == 1 && !after.isEmpty()) {
            const QString name = after.at(pick(int(after.size()))) + QLatin1Char(':') + local;
            empty ? w.writeEmptyElement(name) : w.writeStartElement(name);
        } else if (const QString ns = namespaces.at(pick(3)); form == 2 && declared.isEmpty() && unambiguous(ns)) {
            // By namespace: Qt's writer resolves it at the call, this writer
            // where the start is written; no declaration in between.
            empty ? w.writeEmptyElement(ns, local) : w.writeStartElement(ns, local);
        } else {
            empty ? w.writeEmptyElement(local) : w.writeStartElement(local);
        }
        for (auto it = declared.cbegin(); it != declared.cend(); ++it)
            it.key().isEmpty() ? w.writeDefaultNamespace(it.value()) : w.writeNamespace(it.value(), it.key());
        QSet<QString> attributeNames;
        const int attributes = pick(4);
        for (int i = 0; i < attributes; ++i) {
            const QString local = QStringLiteral("a%1").arg(pick(3));
            const int kind = pick(4);
            QString name = local;
            QString ns;
            if (kind == 1 && !after.isEmpty()) {
                const QString prefix = after.at(pick(int(after.size())));
                name = prefix + QLatin1Char(':') + local;
                ns = lookup(prefix);
            } else if (kind == 2) {
                name = QStringLiteral("xml:lang");
                ns = QStringLiteral("http://www.w3.org/XML/1998/namespace");
            } else if (kind == 3 && declared.isEmpty() && !before.isEmpty()) {
                ns = lookup(before.at(pick(int(before.size()))));
                if (!unambiguous(ns))
                    continue;
            }
            const QString key = ns + QLatin1Char('|') + (kind == 2 ? QStringLiteral("lang") : local);
            if (attributeNames.contains(key))
                continue;
            attributeNames.insert(key);
            if (kind == 3 && !ns.isEmpty())
                w.writeAttribute(ns, local, text(false));
            else
                w.writeAttribute(name, text(false));
        }
        if (!empty) {
            const int children = depth < 5 ? pick(5) : 0;
            for (int i = 0; i < children; ++i) {
                switch (pick(6)) {
                case 0:
                case 1: element(w, depth + 1); break;
                case 2: w.writeCharacters(text(false)); break;
                case 3: w.writeComment(text(true)); break;
                case 4:
                    // XML drops the blanks that open the data.
                    w.writeProcessingInstruction(QStringLiteral("pi%1").arg(pick(2)),
                                                 QStringLiteral("d") + text(true));
                    break;
                default: w.writeCDATA(text(false)); break;
                }
            }
            w.writeEndElement();
        }
        m_scopes.removeLast();
    }

    quint32 m_seed;
    QRandomGenerator m_random;
    QList<QHash<QString, QString>> m_scopes;
};
} // namespace

// Generated documents written through this writer read back with what Qt's
// writer and reader make of the same calls.
void tst_FastInfosetStreamWriter::fuzzedRoundTrip()
{
    for (quint32 seed = 1; seed <= 2000; ++seed) {
        DocumentScript script(seed);
        const QStringList expected = readXml(writeXml(std::ref(script)), false);
        QVERIFY2(!expected.last().startsWith(QStringLiteral("error")),
                 qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(expected.last())));
        const Written written = writeFastInfoset(std::ref(script));
        QVERIFY2(written.error == 0, qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(written.errorString)));
        const QStringList actual = readBack(written.octets, false);
        if (actual != expected) {
            qDebug() << "seed" << seed << writeXml(std::ref(script));

            QCOMPARE(actual, expected);
        }
    }
}

void tst_FastInfosetStreamWriter::acceptedCallsReadBack_data()
{
    QTest::addColumn<Script>("script");
    const auto row = [](const char *name, std::function<void(FastInfosetStreamWriter &)> body) {
        QTest::newRow(name) << Script([body](FastInfosetStreamWriter &w) {
            w.writeStartDocument();
            body(w);
            w.writeEndDocument();
        });
    };
    row("text before the root", [](FastInfosetStreamWriter &w) {
        w.writeCharacters(QStringLiteral("t"));
        w.writeEmptyElement(QStringLiteral("a"));
    });
    row("comment and instruction around the root", [](FastInfosetStreamWriter &w) {
        w.writeComment(QStringLiteral("c"));
        w.writeProcessingInstruction(QStringLiteral("t"), QStringLiteral("d"));
        w.writeEmptyElement(QStringLiteral("a"));
        w.writeComment(QStringLiteral("c"));
    });
    row("cdata and base64 before the root", [](FastInfosetStreamWriter &w) {
        w.writeCDATA(QStringLiteral("x"));
        w.writeBase64(QByteArray("xy"));
        w.writeEmptyElement(QStringLiteral("a"));
    });
    row("two roots", [](FastInfosetStreamWriter &w) {
        w.writeEmptyElement(QStringLiteral("a"));
        w.writeEmptyElement(QStringLiteral("b"));
    });
    row("dtd inside an element", [](FastInfosetStreamWriter &w) {
        w.writeStartElement(QStringLiteral("a"));
        w.writeDTD(QStringLiteral("a"), QStringLiteral("s"), QStringLiteral("p"));
        w.writeEndElement();
    });
    row("default namespace undeclared", [](FastInfosetStreamWriter &w) {
        w.writeStartElement(QStringLiteral("a"));
        w.writeDefaultNamespace(QStringLiteral("urn:d"));
        w.writeStartElement(QStringLiteral("b"));
        w.writeDefaultNamespace(QString());
        w.writeEmptyElement(QStringLiteral("c"));
        w.writeEmptyElement(QStringLiteral("urn:d"), QStringLiteral("e"));
    });
    row("xml prefix on an element", [](FastInfosetStreamWriter &w) {
        w.writeStartElement(QStringLiteral("xml:a"));
        w.writeAttribute(QStringLiteral("http://www.w3.org/XML/1998/namespace"), QStringLiteral("b"),
                         QStringLiteral("1"));
        w.writeEmptyElement(QStringLiteral("http://www.w3.org/XML/1998/namespace"), QStringLiteral("c"));
    });
    row("many prefixes for one namespace", [](FastInfosetStreamWriter &w) {
        w.writeStartElement(QStringLiteral("a"));
        for (const char *p : { "p", "q", "r" })
            w.writeNamespace(QStringLiteral("urn:x"), QString::fromLatin1(p));
        w.writeAttribute(QStringLiteral("urn:x"), QStringLiteral("k"), QStringLiteral("1"));
        w.writeStartElement(QStringLiteral("urn:x"), QStringLiteral("b"));
        w.writeNamespace(QStringLiteral("urn:y"), QStringLiteral("r"));
        w.writeAttribute(QStringLiteral("urn:x"), QStringLiteral("k"), QStringLiteral("2"));
        w.writeAttribute(QStringLiteral("r:k"), QStringLiteral("3"));
    });
    row("typed values and encodings", [](FastInfosetStreamWriter &w) {
        w.writeStartElement(QStringLiteral("a"));
        w.setEncoding(QStringLiteral("UTF-16BE"));
        w.writeAttributeValue(QStringLiteral("d"), QVariant(1.5));
        w.writeAttributeValue(QStringLiteral("u"), QVariant(QUuid::createUuid()));
        w.writeEncodedCharacters(QStringLiteral("1 2 3"), FastInfoset::AlgorithmInt);
        w.writeCharacters(QString::fromUtf8("\xF0\x9F\x98\x80 x"));
    });
    row("errors between the calls", [](FastInfosetStreamWriter &w) {
        w.writeStartElement(QStringLiteral("a"));
        w.writeAttribute(QStringLiteral("q:x"), QStringLiteral("1"));
        w.writeNamespace(QStringLiteral("urn:x"), QStringLiteral("p"));
        w.writeNamespace(QStringLiteral("urn:y"), QStringLiteral("p"));
        w.writeStartElement(QStringLiteral("q:b"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeEndElement();
        w.writeAttribute(QStringLiteral("late"), QStringLiteral("1"));
        w.writeEmptyElement(QStringLiteral("c"));
    });
}

// Whatever the writer takes, with or without errors on the way, its reader
// reads to the end.
void tst_FastInfosetStreamWriter::acceptedCallsReadBack()
{
    QFETCH(Script, script);
    const QStringList tokens = readBack(write(script).octets);
    QVERIFY2(!tokens.isEmpty() && tokens.last() == QStringLiteral("EndDocument"), qPrintable(tokens.join('\n')));
}

void tst_FastInfosetStreamWriter::heldNamesWriteAsFreshNames_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("refused");
    const auto units = [](int n) { return QString(n, QLatin1Char('v')); };
    QTest::newRow("lengths around the four units held in a slot") << QStringList{
        QString(), units(1), units(3), units(4), units(5), QStringLiteral("vvvw"), QStringLiteral("vvvvw")
    } << false;
    QTest::newRow("lengths around the inline check, the table limit and the copy limit")
        << QStringList{ units(8), units(9), units(31), units(32), units(33), units(128), units(129) } << false;
    QTest::newRow("characters beyond ASCII at every place of a four-unit step")
        << QStringList{ QStringLiteral("\u00e9"),           QStringLiteral("a\u00e9"),
                        QStringLiteral("abc\u20ac"),        QStringLiteral("abcd\u00fc"),
                        QStringLiteral("abc\U0001F600"),    QStringLiteral("\u8868\u683c"),
                        QStringLiteral("abcdefg\u00e9hij"), QString(QChar(0xFFFD)) + units(7) }
        << false;
    QTest::newRow("refused characters in short and longer values")
        << QStringList{ QStringLiteral("ok"), QStringLiteral("ab") + QChar(1), QStringLiteral("abcdefghi") + QChar(1),
                        QStringLiteral("a") + QChar(0xD800), units(4) + QChar(0xDC00) + units(2) }
        << true;
}

// An attribute whose name strings the writer holds from the element before
// takes a short way in; a caller that makes its names afresh for each call
// takes the long one. Both must write the same octets, and refuse the same
// calls, for names that move between places, namespaces and prefixes, a
// name given twice, and values of every length and kind of character.
void tst_FastInfosetStreamWriter::heldNamesWriteAsFreshNames()
{
    QFETCH(QStringList, values);
    QFETCH(bool, refused);
    QString ns;
    QString other;
    const auto script = [&](IXmlStreamWriter &w, bool fresh, bool twice) {
        const auto name
            = [fresh](const QString &held) { return fresh ? QString(held.constData(), held.size()) : held; };
        const QString e = QStringLiteral("e");
        const QString a = QStringLiteral("a");
        const QString b = QStringLiteral("b");
        const QString pc = QStringLiteral("p:c");
        w.writeStartDocument();
        w.writeNamespace(ns, QStringLiteral("p"));
        w.writeNamespace(other, QStringLiteral("r"));
        w.writeStartElement(QStringLiteral("root"));
        for (int round = 0; round < 3; ++round) {
            for (int k = 0; k < values.size(); ++k) {
                // Built anew for each call: only the names are held.
                const QString value = QString(values.at(k).constData(), values.at(k).size());
                w.writeEmptyElement(name(e));
                // On every other element "a" in no namespace and "a" in a
                // namespace trade places; that namespace changes every two
                // elements.
                const bool swapped = (k + round) % 2 == 1;
                const QString &aNamespace = (k / 2) % 2 ? other : ns;
                if (swapped)
                    w.writeAttribute(name(aNamespace), name(a), value);
                else
                    w.writeAttribute(name(a), value);
                w.writeAttribute(QString(), name(b), value);
                if (swapped)
                    w.writeAttribute(name(a), value);
                else
                    w.writeAttribute(name(aNamespace), name(a), value);
                if (k % 3 == 0)
                    w.writeAttribute(name(pc), value);
                // The namespace under another prefix on this element only.
                if (k % 4 == 2) {
                    w.writeNamespace(name(ns), QStringLiteral("q"));
                    w.writeAttribute(name(other), name(b), value);
                }
                // Given twice: the second is refused.
                if (twice && k % 5 == 4)
                    w.writeAttribute(QString(), name(b), value);
            }
        }
        // Elements of one shape, each name given twice: from the second
        // element on the record of the place already holds the name.
        for (const QString &uri : { QString(), ns }) {
            for (int k = 0; twice && k < values.size(); ++k) {
                const QString value = QString(values.at(k).constData(), values.at(k).size());
                w.writeEmptyElement(name(e));
                w.writeAttribute(name(uri), name(b), value);
                w.writeAttribute(name(uri), name(b), value);
            }
        }
        w.writeEndDocument();
    };
    // Namespace names held with data of their own take a short way too (a
    // literal's data is not its own).
    for (const auto &[twice, owned] : { std::pair(false, false), std::pair(true, false), std::pair(false, true),
                                        std::pair(true, true) }) {
        ns = owned ? QString::fromLatin1("urn:n") : QStringLiteral("urn:n");
        other = owned ? QString::fromLatin1("urn:o") : QStringLiteral("urn:o");
        const Written held = writeFastInfoset([&](IXmlStreamWriter &w) { script(w, false, twice); });
        const Written fresh = writeFastInfoset([&](IXmlStreamWriter &w) { script(w, true, twice); });
        QCOMPARE(held.octets, fresh.octets);
        QCOMPARE(held.error, fresh.error);
        QCOMPARE(held.errorString, fresh.errorString);
        QCOMPARE(held.error != 0, refused || twice);
        if (held.error == 0) {
            const QByteArray xml = writeXml([&](IXmlStreamWriter &w) { script(w, false, false); });
            QCOMPARE(readBack(held.octets, false), readXml(xml, false));
        } else {
            // What was taken is still a document the reader reads.
            QVERIFY(!readBack(held.octets, false).last().startsWith(QStringLiteral("error")));
        }
    }
}

// A namespace name that passed its check is not checked again while the
// writer holds it; one that failed stays refused however often the same
// string comes, and a good one held meanwhile does not let it through.
void tst_FastInfosetStreamWriter::refusedNamespaceStaysRefused()
{
    const QString good = QStringLiteral("urn:good");
    const QString bad = QStringLiteral("urn:b") + QChar(1);
    const auto script = [&](IXmlStreamWriter &w, bool withBad) {
        w.writeStartDocument();
        w.writeNamespace(good, QStringLiteral("g"));
        w.writeStartElement(QStringLiteral("root"));
        for (int i = 0; i < 3; ++i) {
            w.writeEmptyElement(good, QStringLiteral("e"));
            if (withBad) {
                w.writeEmptyElement(bad, QStringLiteral("x"));
                w.writeEmptyElement(QStringLiteral("y"));
                w.writeAttribute(bad, QStringLiteral("a"), QStringLiteral("1"));
            }
        }
        w.writeEndDocument();
    };
    const Written refused = writeFastInfoset([&](IXmlStreamWriter &w) { script(w, true); });
    QVERIFY(refused.error != 0);
    // Nothing of the refused calls is written; the element before the
    // refused attribute stays, without it.
    const QByteArray xml = writeXml([&](IXmlStreamWriter &w) { script(w, false); });
    QStringList expected = readXml(xml, false);
    QStringList actual = readBack(refused.octets, false);
    QCOMPARE(actual.size(), expected.size() + 3 * 2);
    for (const QString &token : std::as_const(actual))
        QVERIFY2(!token.contains(QLatin1String("urn:b")), qPrintable(token));
}

void tst_FastInfosetStreamWriter::manyElementNamesHeldOrFresh()
{
    // Element names the writer keeps at hand with their resolution: more of
    // them in turn than it keeps, a few, and some at random, in each of the
    // three forms of a name, while a prefix is bound again on some
    // elements; and an attribute whose namespace goes round ten. Names held
    // from call to call and names made afresh for each call must write the
    // same octets, and what reads back is what the XML writer's document
    // says.
    const QString ns = QString::fromLatin1("urn:n");
    const QString other = QString::fromLatin1("urn:o");
    // More than the writer keeps, gone round twice before the few.
    const int count = FastInfosetStreamWriterPrivate::knownNames + 200;
    QStringList locals;
    QStringList qualified;
    for (int k = 0; k < count; ++k) {
        locals << QStringLiteral("n%1").arg(k);
        qualified << QStringLiteral("p:n%1").arg(k);
    }
    QStringList namespaces;
    for (int k = 0; k < 10; ++k)
        namespaces << QStringLiteral("urn:a%1").arg(k);
    const QString ref = QStringLiteral("ref");
    const auto script = [&](IXmlStreamWriter &w, bool fresh) {
        const auto name
            = [fresh](const QString &held) { return fresh ? QString(held.constData(), held.size()) : held; };
        QRandomGenerator random(7);
        w.writeStartDocument();
        w.writeNamespace(ns, QStringLiteral("p"));
        for (int k = 0; k < 10; ++k)
            w.writeNamespace(namespaces.at(k), QStringLiteral("a%1").arg(k));
        w.writeStartElement(QStringLiteral("root"));
        for (int i = 0; i < 3 * count; ++i) {
            const int k = i < 2 * count ? i % count
                : i < 2 * count + count / 2 ? i % 5
                                            : int(random.bounded(count));
            const int form = (k + i / 40) % 3;
            switch (form) {
            case 0: w.writeStartElement(name(locals.at(k))); break;
            case 1: w.writeStartElement(name(ns), name(locals.at(k))); break;
            default: w.writeStartElement(name(qualified.at(k))); break;
            }
            // (Not on a name given with its namespace: the XML writer
            // writes it with the prefix it finds at the call, which the
            // declaration then moves.)
            if (i % 7 == 3 && form != 1)
                w.writeNamespace(other, QStringLiteral("p"));
            w.writeAttribute(name(namespaces.at((3 * i + 1) % 10)), name(ref), QString::number(i % 7));
            w.writeAttribute(QStringLiteral("i"), QString::number(i));
            if (i % 11 == 5) {
                w.writeStartElement(name(qualified.at((k + 1) % count)));
                w.writeEndElement();
            }
            w.writeEndElement();
        }
        w.writeEndDocument();
    };
    compareHeldWithFresh(script);
}

void tst_FastInfosetStreamWriter::wideElementsRepeatTheirNames()
{
    // Elements as wide as a table's rows, around the widths where the
    // writer's duplicate checks change their way, each repeated so that
    // its names are met again in their places; some element gives its
    // first name again, in a place the writer remembers as checked or
    // beyond, and only that attribute is refused.
    const QString ns = QString::fromLatin1("urn:w");
    QStringList names;
    for (int j = 0; j < 90; ++j)
        names << QStringLiteral("c%1").arg(j);
    QList<ListedElement> elements;
    const auto element = [&](int width, int repeatAt) {
        ListedElement list;
        for (int j = 0; j < width; ++j) {
            const int k = j == repeatAt ? 0 : j;
            list.append({ k % 3 == 2 ? ns : QString(), names.at(k),
                          QString::number(elements.size() * 100 + j) });
        }
        elements.append(list);
    };
    for (int width : { 15, 16, 17, 40, 64, 65, 90 }) {
        for (int i = 0; i < 4; ++i)
            element(width, -1);
        for (int repeatAt : { 3, 16, 20, 63, 64, 70 }) {
            if (repeatAt < width) {
                element(width, repeatAt);
                element(width, -1);
            }
        }
    }
    const ListedDocument document = writeListedElements(ns, elements);
    QVERIFY(document.repeated);
    QCOMPARE(document.written.errorString, FastInfosetDuplicateAttributeString);
    QCOMPARE(readBack(document.written.octets), readXml(document.xml));
}

// One local name in four qualified names, elements and attributes, with a
// namespace and without: the local name table holds it once, and every
// name after the first refers to it there.
void tst_FastInfosetStreamWriter::localNameSharedByNames()
{
    const InterfaceScript script = [](IXmlStreamWriter &w) {
        const QString ns = QStringLiteral("urn:x");
        const QString item = QStringLiteral("item");
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("doc"));
        w.writeNamespace(ns, QStringLiteral("x"));
        w.writeStartElement(ns, item);
        w.writeAttribute(item, QStringLiteral("1"));
        w.writeAttribute(ns, item, QStringLiteral("2"));
        w.writeStartElement(item);
        w.writeAttribute(ns, item, QStringLiteral("3"));
        w.writeEndElement();
        w.writeEndElement();
        w.writeStartElement(item);
        w.writeEndElement();
        w.writeEndDocument();
    };
    const Written written = writeFastInfoset(script);
    QCOMPARE(written.error, 0);
    QCOMPARE(written.octets.count("item"), 1);
    QCOMPARE(readBack(written.octets), readXml(writeXml(script)));
}

// The writer's bindings beside a plain stack of them read from the newest:
// declarations in nested contexts (re-binding prefixes, the default one,
// a prefix given again in its own context, the fixed "xml" one), contexts
// left, hundreds in force at once, and a reset, every answer compared after
// every step.
void tst_FastInfosetStreamWriter::namespaceBindingsAgainstReference()
{
    QRandomGenerator random(zarvelTestSeed());
    QStringList prefixes = { QString(), QStringLiteral("xml"), QStringLiteral("p") };
    for (int i = 0; i < 40; ++i)
        prefixes << QStringLiteral("ns%1").arg(i);
    QStringList uris = { QString(), QStringLiteral("urn:a"), QStringLiteral("urn:b") };
    for (int i = 0; i < 40; ++i)
        uris << QStringLiteral("urn:zarvel:section:%1").arg(i);
    using Binding = std::pair<QString, QString>;
    const QList<Binding> fixed = { { QStringLiteral("xml"), QStringLiteral("http://www.w3.org/XML/1998/namespace") },
                                   { QStringLiteral("xmlns"), QStringLiteral("http://www.w3.org/2000/xmlns/") } };
    QList<Binding> bindings = fixed;
    QList<qsizetype> contexts;
    qsizetype start = bindings.size();
    // The answers of the bindings in force (no later binding has their
    // prefix), worked out once a step in one pass from the top of the stack:
    // it holds hundreds of bindings and every answer is checked after every
    // step, which pairwise look-ups would make too slow under the sanitizers.
    QHash<QString, QString> uriOfPrefix;
    QHash<QString, QStringList> prefixesOfUri;
    const auto workOutAnswers = [&]() {
        uriOfPrefix.clear();
        prefixesOfUri.clear();
        for (qsizetype i = bindings.size() - 1; i >= 0; --i) {
            const Binding &b = bindings.at(i);
            if (uriOfPrefix.contains(b.first))
                continue;
            uriOfPrefix.insert(b.first, b.second);
            prefixesOfUri[b.second] << b.first;
        }
    };
    const auto prefixesOf = [&](const QString &uri, bool nonDefault) {
        QStringList out = prefixesOfUri.value(uri);
        if (nonDefault)
            out.removeAll(QString());
        return out;
    };
    FastInfosetWriterNamespaceContext context;
    for (int step = 0; step < 6000; ++step) {
        const int what = int(random.bounded(10));
        // Fresh strings as often as held ones: answers go by characters.
        const auto pick = [&](const QStringList &from) {
            const QString &held = from.at(random.bounded(int(from.size())));
            return random.bounded(2) ? held : QString(held.constData(), held.size());
        };
        const QString prefix = pick(prefixes);
        const QString uri = pick(uris);
        if (step == 3000) {
            context.reset();
            bindings = fixed;
            contexts.clear();
            start = bindings.size();
        } else if (what < 3 || (what < 5 && contexts.size() < 200 && step % 1000 < 500)) {
            context.pushContext();
            contexts << bindings.size();
            start = bindings.size();
        } else if (what < 5) {
            context.popContext();
            if (!contexts.isEmpty()) {
                bindings.resize(contexts.takeLast());
                start = bindings.size();
            }
        } else if (prefix != QLatin1String("xml")) {
            context.declarePrefix(prefix, uri);
            qsizetype own = -1;
            for (qsizetype i = bindings.size() - 1; i >= start && own < 0; --i) {
                if (bindings.at(i).first == prefix)
                    own = i;
            }
            if (own >= 0)
                bindings[own].second = uri;
            else
                bindings << Binding(prefix, uri);
        } else {
            context.declarePrefix(prefix, uri);
        }
        const QString where = QStringLiteral("step %1").arg(step);
        workOutAnswers();
        QCOMPARE(context.getCurrentContextEndIndex(), int(bindings.size()));
        QCOMPARE(context.getCurrentContextStartIndex(), int(start));
        for (const QString &p : std::as_const(prefixes))
            QVERIFY2(context.getNamespaceURI(QString(p.constData(), p.size())) == uriOfPrefix.value(p),
                     qPrintable(where + QLatin1Char(' ') + p));
        for (const QString &u : std::as_const(uris)) {
            const QStringList all = prefixesOf(u, false);
            const QStringList nonDefault = prefixesOf(u, true);
            QVERIFY2(context.getPrefix(u) == (all.isEmpty() ? QString() : all.first()),
                     qPrintable(where + QLatin1Char(' ') + u));
            if (!u.isEmpty())
                QVERIFY2(context.getNonDefaultPrefix(u) == (nonDefault.isEmpty() ? QString() : nonDefault.first()),
                         qPrintable(where + QLatin1Char(' ') + u));
            QList<QString> got;
            context.getPrefixes(u, got);
            QCOMPARE(QStringList(got), all);
        }
    }
}

QTEST_MAIN(tst_FastInfosetStreamWriter)

// Declarations made for an element after its attributes move the prefix
// their namespace had when they were given: the attributes take the prefix
// in force where the start is written, however often the same names came
// before under the old bindings (held names then take a short way in,
// names made afresh the long one).
void tst_FastInfosetStreamWriter::prefixMovedAfterTheAttributes()
{
    const QString x = QString::fromLatin1("urn:x");
    const QString y = QString::fromLatin1("urn:y");
    // Values met before are written with their names when their calls are
    // taken, new ones when the start is: both must follow the prefixes the
    // start finally has.
    // Writes a script with held names and with names made afresh (the
    // script gives its names through `name`): no error, the same octets; the
    // tokens read back.
    using NameOf = std::function<QString(const QString &)>;
    const auto heldLikeFresh = [](const std::function<void(FastInfosetStreamWriter &, const NameOf &)> &script,
                                  QStringList &tokens) {
        const NameOf asHeld = [](const QString &held) { return held; };
        const NameOf afresh = [](const QString &held) { return QString(held.constData(), held.size()); };
        const Written held = write([&](FastInfosetStreamWriter &w) { script(w, asHeld); });
        const Written fresh = write([&](FastInfosetStreamWriter &w) { script(w, afresh); });
        QCOMPARE(held.errorString, QString());
        QCOMPARE(held.octets, fresh.octets);
        tokens = readBack(held.octets, true);
    };
    for (const bool repeated : { false, true }) {
        const auto value = [repeated](int i) { return QString::number(repeated ? i % 2 : i); };
        const auto script = [&](IXmlStreamWriter &w, const NameOf &name) {
            const QString k = QStringLiteral("k");
            const QString n = QStringLiteral("n");
            w.writeStartDocument();
            w.writeStartElement(QStringLiteral("r"));
            w.writeNamespace(x, QStringLiteral("p"));
            for (int i = 0; i < 12; ++i) {
                w.writeEmptyElement(QStringLiteral("e"));
                w.writeAttribute(name(x), name(k), value(i));
                w.writeAttribute(name(n), value(i));
                if (i % 3 == 2) {
                    w.writeNamespace(y, QStringLiteral("p"));
                    w.writeNamespace(x, QStringLiteral("s"));
                }
            }
            w.writeEndDocument();
        };
        QStringList tokens;
        heldLikeFresh(script, tokens);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(tokens.filter(QStringLiteral("{urn:x}k")).size(), 12);
        QCOMPARE(tokens.filter(QStringLiteral("s:k=")).size(), 4);
        QVERIFY(tokens.filter(QStringLiteral("{urn:y}")).isEmpty());

        // The element's own name takes the prefix for another namespace, which
        // the start declares only when it is written: the attributes before it
        // move to another prefix of their namespace all the same.
        const auto own = [&](FastInfosetStreamWriter &w, const NameOf &name) {
            const QString k = QStringLiteral("k");
            w.writeStartDocument();
            w.writeStartElement(QStringLiteral("r"));
            // The newer binding, p, is the namespace's prefix.
            w.writeNamespace(x, QStringLiteral("s"));
            w.writeNamespace(x, QStringLiteral("p"));
            for (int i = 0; i < 8; ++i) {
                if (i % 2)
                    w.writeEmptyElement(QStringLiteral("p"), y, QStringLiteral("e"));
                else
                    w.writeEmptyElement(QStringLiteral("e"));
                w.writeAttribute(name(x), name(k), value(i));
            }
            w.writeEndDocument();
        };
        QStringList ownTokens;
        heldLikeFresh(own, ownTokens);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(ownTokens.filter(QStringLiteral("{urn:x}k p:k=")).size(), 4);
        QCOMPARE(ownTokens.filter(QStringLiteral("start {urn:y}e p:e xmlns:p=urn:y {urn:x}k s:k=")).size(), 4);
        QVERIFY(ownTokens.filter(QStringLiteral("{urn:y}k")).isEmpty());
    }
}

// Items whose four attributes are picked among thousands of names, some
// in a namespace, a few names coming back often: the writer keeps the
// records names were last placed from in groups of slots by the names'
// addresses, and with this many names a good share of the groups is
// asked to hold more names than it has room for (some five names a group
// on average), so names leave groups and come back. On some items the
// prefix held for the namespace is bound to another. Names held from call
// to call and names made afresh for each call (which never find a group)
// must write the same octets, and read back as the XML writer's document.
void tst_FastInfosetStreamWriter::attributesPickedAmongManyNames()
{
    const QString ns = QString::fromLatin1("urn:n");
    const QString other = QString::fromLatin1("urn:o");
    QStringList locals;
    for (int k = 0; k < 5000; ++k)
        locals << QStringLiteral("a%1").arg(k);
    const auto script = [&](IXmlStreamWriter &w, bool fresh) {
        const auto name
            = [fresh](const QString &held) { return fresh ? QString(held.constData(), held.size()) : held; };
        QRandomGenerator random(11);
        w.writeStartDocument();
        w.writeNamespace(ns, QStringLiteral("p"));
        w.writeStartElement(QStringLiteral("root"));
        for (int i = 0; i < 8000; ++i) {
            w.writeEmptyElement(QStringLiteral("item"));
            // On some items the prefix held for the namespace stands for
            // another, and the namespace has a prefix of its own.
            if (i % 50 == 7) {
                w.writeNamespace(name(other), QStringLiteral("p"));
                w.writeNamespace(name(ns), QStringLiteral("q"));
            }
            int picked[4];
            for (int j = 0; j < 4; ++j) {
                int k;
                do {
                    k = i % 3 == 0 ? int(random.bounded(24)) : int(random.bounded(int(locals.size())));
                } while (std::find(picked, picked + j, k) != picked + j);
                picked[j] = k;
                const QString value = QString::number((i + j) % 13);
                if (k % 4 == 1)
                    w.writeAttribute(name(ns), name(locals.at(k)), value);
                else
                    w.writeAttribute(name(locals.at(k)), value);
            }
        }
        w.writeEndDocument();
    };
    compareHeldWithFresh(script);
}

// A writer takes a name given as the very string of an earlier element's
// attribute at the same place without checking it again; every name given
// twice on one element is still refused, whatever came before. Elements of
// a few names in changing orders, some repeated, some given as other
// strings of the same units, against a plain record of which names each
// element has already.
void tst_FastInfosetStreamWriter::duplicatesAmongRepeatedNames()
{
    const QString ns = QString::fromLatin1("urn:x");
    // Two names met often, as strings with data of their own and as
    // literals (data that is not theirs), and many met seldom: enough that
    // a place runs out of spare records and renames its own.
    ListedElement often;
    for (const char16_t *local : { u"a", u"b" }) {
        for (const QString &uri : { QString(), ns }) {
            often.append({ uri, QString::fromUtf16(local), {} });
            often.append({ uri, QString::fromRawData(reinterpret_cast<const QChar *>(local), 1), {} });
        }
    }
    ListedElement seldom;
    const qsizetype spares = FastInfosetStreamWriterPrivate::spareAttributes;
    for (qsizetype n = 0; n < spares + spares / 4; ++n)
        seldom.append({ n % 3 ? QString() : ns, QStringLiteral("n%1").arg(n), {} });
    // Documents of several seeds: the orders that reach a fault are rare.
    for (quint32 seed = 1; seed <= 8; ++seed) {
        QRandomGenerator random(seed);
        QList<ListedElement> elements;
        QSet<QString> seldomMet;
        for (qsizetype i = 0; i < 12 * spares; ++i) {
            ListedElement list;
            // Runs of one list, as documents have them, broken by others.
            if (!elements.isEmpty() && random.bounded(3) != 0) {
                list = elements.last();
            } else {
                for (int n = int(random.bounded(7)); n > 0; --n) {
                    const bool isOften = random.bounded(4) != 0;
                    const ListedElement &pool = isOften ? often : seldom;
                    list.append(pool.at(random.bounded(int(pool.size()))));
                    if (!isOften)
                        seldomMet.insert(list.last().local);
                }
            }
            for (ListedAttribute &attribute : list)
                attribute.value = QString::number(i);
            elements.append(list);
        }
        QVERIFY(seldomMet.size() > spares);
        const ListedDocument document = writeListedElements(ns, elements);
        QVERIFY(document.repeated);
        QCOMPARE(document.written.errorString, FastInfosetDuplicateAttributeString);
        QVERIFY2(readBack(document.written.octets) == readXml(document.xml),
                 qPrintable(QStringLiteral("seed %1").arg(seed)));
    }
}

// A writer (reader) takes the tables the last one gone on its thread left:
// whatever that one wrote (read), or where it stopped, the next document's
// octets (tokens) are those of a writer (reader) with tables of its own.
void tst_FastInfosetStreamWriter::writersAndReadersOneAfterAnother()
{
    const InterfaceScript document = [](IXmlStreamWriter &w) {
        w.writeStartDocument();
        w.writeNamespace(QStringLiteral("urn:a"), QStringLiteral("a"));
        w.writeStartElement(QStringLiteral("urn:a"), QStringLiteral("root"));
        for (int i = 0; i < 40; ++i) {
            w.writeStartElement(QStringLiteral("item"));
            w.writeAttribute(QStringLiteral("urn:a"), QStringLiteral("kind"), QStringLiteral("k%1").arg(i % 3));
            w.writeAttribute(QStringLiteral("n%1").arg(i % 7), QStringLiteral("v"));
            w.writeCharacters(QStringLiteral("text %1").arg(i % 5));
            w.writeEndElement();
        }
        w.writeEndDocument();
    };
    // Many names, values, texts and prefixes, to grow every table.
    const InterfaceScript large = [](IXmlStreamWriter &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("big"));
        for (int i = 0; i < 3000; ++i) {
            w.writeNamespace(QStringLiteral("urn:n%1").arg(i % 50), QStringLiteral("p%1").arg(i % 60));
            w.writeStartElement(QStringLiteral("urn:n%1").arg(i % 50), QStringLiteral("e%1").arg(i));
            w.writeAttribute(QStringLiteral("a%1").arg(i), QStringLiteral("value %1").arg(i));
            w.writeCharacters(QStringLiteral("chunk %1").arg(i));
            w.writeEndElement();
        }
        w.writeEndDocument();
    };
    // Cut short by a refused name, inside elements and namespaces.
    const Script refused = [](FastInfosetStreamWriter &w) {
        w.writeStartDocument();
        w.writeNamespace(QStringLiteral("urn:z"), QStringLiteral("a"));
        w.writeStartElement(QStringLiteral("urn:z"), QStringLiteral("root"));
        w.writeStartElement(QStringLiteral("item"));
        w.writeAttribute(QStringLiteral("urn:z"), QStringLiteral("kind"), QStringLiteral("other"));
        w.writeStartElement(QStringLiteral("not a name"));
    };
    const auto tokens = [](const QByteArray &octets, int stopAfter = -1) {
        QBuffer buffer;
        buffer.setData(octets);
        buffer.open(QIODevice::ReadOnly);
        FastInfosetStreamReader reader(&buffer);
        if (stopAfter < 0)
            return xmlTokens(reader);
        for (int i = 0; i < stopAfter && !reader.atEnd(); ++i)
            reader.readNext();
        return QStringList();
    };
    // On a thread of its own, with no tables left by anyone.
    QByteArray expected;
    QStringList expectedTokens;
    std::thread([&] {
        expected = writeFastInfoset(document).octets;
        expectedTokens = tokens(expected);
    }).join();
    QVERIFY(!expected.isEmpty());
    QCOMPARE(expectedTokens, readXml(writeXml(document)));

    const QByteArray largeOctets = writeFastInfoset(large).octets;
    QCOMPARE(writeFastInfoset(document).octets, expected);
    QVERIFY(write(refused).error != 0);
    QCOMPARE(writeFastInfoset(document).octets, expected);
    QCOMPARE(writeFastInfoset(document).octets, expected);

    QCOMPARE(tokens(largeOctets), readXml(writeXml(large)));
    QCOMPARE(tokens(expected), expectedTokens);
    // A reader gone inside a deep part of the large document, with its
    // prefixes bound.
    tokens(largeOctets, 2000);
    QCOMPARE(tokens(expected), expectedTokens);
    QCOMPARE(tokens(expected), expectedTokens);

    // A writer and a reader that go after the thread's kept tables did (held
    // by an object of the thread's made before them): their tables are
    // released, not kept where nothing would release them (the sanitizer
    // build reports a leak if they were).
    QByteArray late;
    std::thread([&] {
        struct Holder
        {
            QBuffer output;
            QBuffer input;
            std::unique_ptr<FastInfosetStreamWriter> writer;
            std::unique_ptr<FastInfosetStreamReader> reader;
        };
        static thread_local Holder holder;
        holder.output.open(QIODevice::WriteOnly);
        holder.writer = std::make_unique<FastInfosetStreamWriter>(&holder.output);
        holder.input.setData(expected);
        holder.input.open(QIODevice::ReadOnly);
        holder.reader = std::make_unique<FastInfosetStreamReader>(&holder.input);
        holder.reader->readNext();
        // The kept places are made now, after the holder.
        late = writeFastInfoset(document).octets;
        tokens(expected);
        document(*holder.writer);
    }).join();
    QCOMPARE(late, expected);
}

void tst_FastInfosetStreamWriter::shortTextsAsTheEncoderWritesThem_data()
{
    // The chunk table's limits: the shortest and the longest text it takes
    // (-1: as it is), and the units it may hold.
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("memory");
    // Whether the table has a fixed part (an external vocabulary) holding
    // some of the texts.
    QTest::addColumn<bool>("external");
    QTest::newRow("as the writer starts") << -1 << -1 << -1 << false;
    QTest::newRow("up to three units indexed") << -1 << 4 << -1 << false;
    QTest::newRow("from five units on indexed") << 5 << -1 << -1 << false;
    QTest::newRow("a table that fills after a few") << -1 << -1 << 24 << false;
    QTest::newRow("some texts in an external vocabulary") << -1 << -1 << -1 << true;
}

void tst_FastInfosetStreamWriter::shortTextsAsTheEncoderWritesThem()
{
    // Texts of up to eight units are looked up in the chunk table by a way
    // of their own. Every text twice, in an element each, must come out as
    // the encoder writes such chunks, and read back as it was written.
    // Among them pairs of one length whose hash and first four units are
    // the same (so that only the units after them tell the two apart),
    // texts that differ in one unit only, line breaks and indents, and
    // units of two, three and four octets.
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, memory);
    QFETCH(bool, external);
    const QString pair = QString(QChar(0xD83D)) + QChar(0xDE00);
    const QString sameHash[][2] = { { QStringLiteral("cellad4m"), QStringLiteral("cellalMs") },
                                    { QStringLiteral("cellab78"), QStringLiteral("cellatzy") },
                                    { QStringLiteral("cell") + QChar(0x4E41) + QChar(0x4EB9),
                                      QStringLiteral("cell") + QChar(0x4E4E) + QChar(0x4EE7) } };
    QStringList texts = { QStringLiteral("\n"),       QStringLiteral("\n  "),     QStringLiteral("\n\t\t"),
                          QStringLiteral("\r\n"),     QStringLiteral("a"),        QStringLiteral("b"),
                          QStringLiteral("ab"),       QStringLiteral("ba"),       QStringLiteral("abc"),
                          QStringLiteral("abd"),      QStringLiteral("abcd"),     QStringLiteral("abce"),
                          QStringLiteral("abcde"),    QStringLiteral("abcdf"),    QStringLiteral("abcdefg"),
                          QStringLiteral("abcdefgh"), QStringLiteral("abcdefgi"), QStringLiteral("bbcdefgh"),
                          QStringLiteral("abcdefghi"), QStringLiteral("a\tb"),    QString(QChar(0xE9)),
                          QStringLiteral("caf") + QChar(0xE9), QString(QChar(0x65E5)) + QChar(0x672C), pair,
                          QStringLiteral("x") + pair + QStringLiteral("yz") };
    for (const auto &same : sameHash) {
        QCOMPARE(FastInfosetHash::unitsHash(same[0].constData(), same[0].size()),
                 FastInfosetHash::unitsHash(same[1].constData(), same[1].size()));
        texts << same[0] << same[1];
    }

    HashVocabulary fixed;
    for (const QString &text : { QStringLiteral("\n"), QStringLiteral("abcd"), QStringLiteral("abcdefgh"),
                                 QStringLiteral("cellad4m") })
        fixed.characterContentChunk->loadIndex(text.constData(), 0, int(text.size()));
    // Each encoder takes its tables (and deletes them).
    auto *writerTables = new HashVocabulary;
    auto *encoderTables = new HashVocabulary;
    for (HashVocabulary *tables : { writerTables, encoderTables }) {
        if (external)
            tables->setExternalVocabulary(QStringLiteral("urn:v"), &fixed, false);
    }

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EncoderTest::Writer expected(QString(), false,
                                 [&](EncoderTest::Encoder &e) { e.setVocabulary(encoderTables); });
    QByteArray xml;
    QXmlStreamWriter qt(&xml);
    {
        FastInfosetStreamWriterPrivate w(&buffer, false);
        w.setVocabulary(writerTables);
        for (FastInfosetEncoder *e : { static_cast<FastInfosetEncoder *>(&w), static_cast<FastInfosetEncoder *>(&expected.e) }) {
            if (minimum >= 0)
                e->setMinCharacterValueSize(minimum);
            if (maximum >= 0)
                e->setMaxCharacterValueSize(maximum);
            if (memory >= 0)
                e->setCharacterContentChunkMapMemoryLimit(memory);
        }
        const QString r = QStringLiteral("r");
        const QString e = QStringLiteral("e");
        // The writer writes a pending terminator before each end.
        const auto end = [&expected] {
            expected.item([](EncoderTest::Encoder &) { });
            expected.end();
        };
        w.writeStartDocument();
        w.writeStartElement(QString(), r, QString(), false);
        expected.start(r);
        qt.writeStartElement(r);
        for (int round = 0; round < 2; ++round) {
            for (const QString &text : std::as_const(texts)) {
                w.writeStartElement(QString(), e, QString(), false);
                w.writeText(text);
                w.writeEndElement();
                expected.start(e);
                expected.item([&](EncoderTest::Encoder &encoder) { EncoderTest::characters(encoder, text); });
                end();
                qt.writeTextElement(e, text);
            }
        }
        w.writeEndElement();
        w.writeEndDocument();
        end();
        qt.writeEndElement();
    }
    const QByteArray actual = buffer.data();
    const QByteArray wanted = expected.finish();
    qsizetype at = 0;
    while (at < actual.size() && at < wanted.size() && actual.at(at) == wanted.at(at))
        ++at;
    QVERIFY2(actual == wanted, qPrintable(QStringLiteral("from octet %1: %2, the encoder %3")
                                              .arg(at)
                                              .arg(QString::fromLatin1(actual.mid(at, 24).toHex(' ')),
                                                   QString::fromLatin1(wanted.mid(at, 24).toHex(' ')))));
    // A carriage return left as it is reads as a line feed in XML: as a
    // reference it stays itself.
    xml.replace('\r', "&#13;");
    if (!external)
        QCOMPARE(readBack(buffer.data()), readXml(xml));
}

#include "tst_fastinfosetstreamwriter.moc"
