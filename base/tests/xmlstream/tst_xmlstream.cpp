// SPDX-License-Identifier: MIT
#include <xmlstream.h>

#include <QtCore/QBuffer>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QPoint>
#include <QtCore/QRandomGenerator>
#include <QtCore/QUuid>
#include <QtCore/qbuffer.h>
#include <QtCore/qpointer.h>
#include <QtTest/qtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

// The reader hands out views in the layout of QStringView, yet as a type that
// signatures cannot mix up with it.
static_assert(sizeof(QStringSubset) == sizeof(QStringView));
// Copying a view copies no text and frees nothing, so it can be passed by value, but it does not
// keep the characters alive either.
static_assert(std::is_trivially_copyable_v<QStringSubset>);
static_assert(!std::is_same_v<QStringSubset, QStringView>);
static_assert(!std::is_convertible_v<QStringView, QStringSubset>);
// A view of a temporary QString would dangle as soon as the statement ends, so this construction
// must not compile.
static_assert(!std::is_constructible_v<QStringSubset, QString &&>);

namespace
{

QString str(QStringView view)
{
    return view.isNull() ? QStringLiteral("<null>") : view.toString();
}

// Gives the same text as the overload above for the same content, which makes lines from both
// kinds of reader comparable. Null prints as <null> and empty as nothing, so a reader that mixes
// the two up shows as a difference.
QString str(QStringSubset view)
{
    return view.isNull() ? QStringLiteral("<null>") : view.toString();
}

// For p:a='1' with p bound to urn:p the text is {urn:p}p:a(p)=1. An attribute supplied by the
// document type instead of the element gets [default] at its end.
QString describe(const QXmlStreamAttributes &attributes)
{
    QStringList parts;
    for (const QXmlStreamAttribute &a : attributes)
        parts << QStringLiteral("{%1}%2(%3)=%4%5")
                     .arg(str(a.namespaceUri()), str(a.qualifiedName()), str(a.prefix()), str(a.value()),
                          a.isDefault() ? QStringLiteral("[default]") : QString());
    return parts.join(QLatin1Char(' '));
}

QString describe(const QXmlStreamNamespaceDeclarations &declarations)
{
    QStringList parts;
    for (const QXmlStreamNamespaceDeclaration &d : declarations)
        parts << str(d.prefix()) + QLatin1Char('=') + str(d.namespaceUri());
    return parts.join(QLatin1Char(' '));
}

// Joins the five fields with a bar, so an internal entity, which has a value, and an unparsed one,
// which has a notation and a system identifier, give clearly different lines.
QString describe(const QXmlStreamEntityDeclarations &declarations)
{
    QStringList parts;
    for (const QXmlStreamEntityDeclaration &d : declarations)
        parts << QStringList{ str(d.name()), str(d.notationName()), str(d.systemId()), str(d.publicId()),
                              str(d.value()) }
                     .join(QLatin1Char('|'));
    return parts.join(QLatin1Char(' '));
}

QString describe(const QXmlStreamNotationDeclarations &declarations)
{
    QStringList parts;
    for (const QXmlStreamNotationDeclaration &d : declarations)
        parts << QStringList{ str(d.name()), str(d.systemId()), str(d.publicId()) }.join(QLatin1Char('|'));
    return parts.join(QLatin1Char(' '));
}

// Everything a reader tells about its current token, in one line, so that two
// readers can be compared token by token with a readable difference.
template <typename Reader>
QString record(const Reader &r)
{
    // Works for both kinds of reader because it uses accessors they share by name. Position,
    // document type data and error text are included in each line, so a difference shows at the
    // token where it first occurs.
    QStringList f;
    f << r.tokenString() << QString::number(int(r.tokenType())) << str(r.name()) << str(r.namespaceUri())
      << str(r.qualifiedName()) << str(r.prefix()) << str(r.text()) << str(r.processingInstructionTarget())
      << str(r.processingInstructionData()) << QString::number(r.isCDATA()) << QString::number(r.isWhitespace())
      << describe(r.attributes()) << describe(r.namespaceDeclarations())
      << QStringLiteral("%1:%2@%3").arg(r.lineNumber()).arg(r.columnNumber()).arg(r.characterOffset())
      << str(r.documentVersion()) << str(r.documentEncoding()) << QString::number(r.isStandaloneDocument())
      << str(r.dtdName()) << str(r.dtdPublicId()) << str(r.dtdSystemId()) << describe(r.entityDeclarations())
      << describe(r.notationDeclarations()) << QString::number(r.atEnd()) << QString::number(r.namespaceProcessing())
      << r.errorString();
    return f.join(QLatin1String(" | "));
}

bool qtHasError(const QXmlStreamReader &r)
{
    return r.error() != QXmlStreamReader::NoError;
}

enum WalkMode
{
    ReadNext,
    StartElements
};

// Reads a whole document the way loaders do, either token by token or from
// start element to start element (skipping elements named "skip").
template <typename Reader>
QStringList walk(Reader &r, WalkMode mode)
{
    QStringList out;
    // The guard ends the walk after 10000 steps if a faulty reader never reaches its end; the test
    // then fails on the comparison instead of hanging.
    for (int guard = 0; guard < 10000 && !r.atEnd(); ++guard) {
        if (mode == ReadNext) {
            r.readNext();
            out << record(r);
            continue;
        }
        // False means that an end element or the end of the document came first. The loop goes on
        // regardless, so the walk climbs out of finished elements and reaches later siblings.
        const bool start = r.readNextStartElement();
        out << (start ? QStringLiteral("start ") : QStringLiteral("other ")) + record(r);
        if (start && r.name().toString() == QLatin1String("skip")) {
            // Leaves the reader on the end element that matches "skip". Recording that position as
            // well shows whether both readers stop at the same place.
            r.skipCurrentElement();
            out << QStringLiteral("skipped ") + record(r);
        }
    }
    // Closes the list with the error state, so two walks with equal tokens still differ if just
    // one of them failed.
    out << QStringLiteral("error %1").arg(r.hasError());
    return out;
}

// Different spelling of the same calls so that one template writes through the
// interface and through Qt's writer.
template <typename Writer>
void writeDtd(Writer &w, const QString &name, const QString &systemId)
{
    // The interface takes the name and identifiers apart and composes the declaration itself,
    // while Qt's writer wants it ready made. The branch is chosen at compile time, as neither call
    // would compile for the other writer.
    if constexpr (std::is_base_of_v<IXmlStreamWriter, Writer>)
        w.writeDTD(name, systemId, QString());
    else
        w.writeDTD(QStringLiteral("<!DOCTYPE %1 SYSTEM \"%2\">").arg(name, systemId));
}

template <typename Writer>
void writeValue(Writer &w, const QString &namespaceUri, const QString &name, const QVariant &value,
                const QString &expectedText)
{
    // The interface converts the variant to text itself, and Qt's writer gets the expected text.
    // Equal bytes in roundTrip() therefore also prove the conversion.
    if constexpr (std::is_base_of_v<IXmlStreamWriter, Writer>) {
        Q_UNUSED(expectedText);
        // An empty namespace selects the overload without one, so the attribute is written
        // unqualified.
        if (namespaceUri.isEmpty())
            w.writeAttributeValue(name, value);
        else
            w.writeAttributeValue(namespaceUri, name, value);
    } else {
        Q_UNUSED(value);
        if (namespaceUri.isEmpty())
            w.writeAttribute(name, expectedText);
        else
            w.writeAttribute(namespaceUri, name, expectedText);
    }
}

const QUuid sampleUuid(QStringLiteral("{67c8770b-44f1-410a-ab9a-f9b5446f13ee}"));

template <typename Writer>
void writeSampleDocument(Writer &w)
{
    w.writeStartDocument(QStringLiteral("1.0"), true);
    writeDtd(w, QStringLiteral("doc"), QStringLiteral("doc.dtd"));
    w.writeProcessingInstruction(QStringLiteral("style"), QStringLiteral("href='a.css'"));
    w.writeComment(QStringLiteral(" head "));
    // Written before the element it belongs to, the declaration is held back and comes out on the
    // next start element, here doc.
    w.writeDefaultNamespace(QStringLiteral("urn:d"));
    w.writeStartElement(QStringLiteral("urn:d"), QStringLiteral("doc"));
    w.writeNamespace(QStringLiteral("urn:p"), QStringLiteral("p"));
    w.writeAttribute(QStringLiteral("urn:p"), QStringLiteral("id"), QStringLiteral("7"));
    // Covers the characters that need escaping in an attribute. Tab and newline must be written as
    // character references, because a parser turns raw ones into spaces and the value would come
    // back changed.
    w.writeAttribute(QStringLiteral("plain"), QStringLiteral("a<b&\"c\"\t\n"));
    w.writeAttribute(QStringLiteral("empty"), QString());
    // 0.1 has no exact binary form, and with 17 significant digits it reads 0.10000000000000001.
    // That many digits are enough to restore the same double.
    writeValue(w, QString(), QStringLiteral("ratio"), QVariant(0.1), QStringLiteral("0.10000000000000001"));
    writeValue(w, QStringLiteral("urn:p"), QStringLiteral("uid"), QVariant(sampleUuid),
               QStringLiteral("67c8770b-44f1-410a-ab9a-f9b5446f13ee"));
    w.writeAttribute(QXmlStreamAttribute(QStringLiteral("urn:p"), QStringLiteral("q"), QStringLiteral("v")));
    QXmlStreamAttributes more;
    more.append(QStringLiteral("m1"), QStringLiteral("1"));
    // No prefix was declared for urn:q, so the writer has to invent one. roundTrip() finds this
    // attribute by its namespace and does not rely on the prefix.
    more.append(QStringLiteral("urn:q"), QStringLiteral("m2"), QStringLiteral("2"));
    w.writeAttributes(more);
    w.writeCharacters(QStringLiteral("text <&> \"quoted\" \u00e9\U0001F600"));
    // The text contains the sequence that ends a CDATA section, so it cannot go out as one
    // section; the writer splits it and the reader delivers the parts in separate tokens.
    w.writeCDATA(QStringLiteral("raw <markup> & ]]> inside"));
    w.writeComment(QStringLiteral("inner"));
    w.writeProcessingInstruction(QStringLiteral("pi"));
    w.writeEmptyElement(QStringLiteral("empty"));
    w.writeEmptyElement(QStringLiteral("urn:p"), QStringLiteral("pempty"));
    w.writeTextElement(QStringLiteral("t"), QStringLiteral("text"));
    w.writeTextElement(QStringLiteral("urn:p"), QStringLiteral("pt"), QStringLiteral("ptext"));
    w.writeStartElement(QStringLiteral("child"));
    w.writeEntityReference(QStringLiteral("amp"));
    w.writeEndElement();
    // Also closes doc, which is still open here.
    w.writeEndDocument();
}

// A device that delivers or accepts a limited number of bytes and then fails.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(const QByteArray &readable, qint64 writable = 0)
        : m_readable(readable)
        , m_writable(writable)
    { }
    // A sequential device offers neither seeking nor a known size, so its user learns of the end
    // just by reading.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Once the bytes are used up the result is -1, an error, and not 0, which would mean that
        // nothing is available at the moment.
        if (m_readable.isEmpty())
            return -1;
        const qint64 n = qMin<qint64>(maxSize, m_readable.size());
        memcpy(data, m_readable.constData(), size_t(n));
        m_readable.remove(0, n);
        return n;
    }
    qint64 writeData(const char *data, qint64 size) override
    {
        Q_UNUSED(data);
        if (m_writable <= 0)
            return -1;
        // Accepts a part and returns the short count: with 10 bytes left, a write of 25 yields 10,
        // and the next one yields -1.
        const qint64 n = qMin(size, m_writable);
        m_writable -= n;
        return n;
    }

private:
    QByteArray m_readable;
    qint64 m_writable;
};

// An implementation that provides attributes only, as another encoding's
// reader might; the interface's lookups must work on top of it.
class AttributesOnlyReader : public IXmlStreamReader
{
public:
    explicit AttributesOnlyReader(const QXmlStreamAttributes &attributes)
        : m_attributes(attributes)
    { }
    // The one method overridden, so hasAttribute() and attributeValue() come from the interface
    // and have nothing but this list to work from.
    QXmlStreamAttributes attributes() const override { return m_attributes; }

private:
    QXmlStreamAttributes m_attributes;
};

} // namespace

class tst_XmlStream : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bareInterfacesFail();
    void writerConstructionKeepsQtSettings();
    void attributeQueries_data();
    void attributeQueries();
    void attributePresenceIgnoresValue();
    void readerMatchesQt_data();
    void readerMatchesQt();
    void roundTrip_data();
    void roundTrip();
    void writeCurrentTokenCopiesLikeQt();
    void prefixedElementFormsWriteNothing_data();
    void prefixedElementFormsWriteNothing();
    void valueText_data();
    void valueText();
    void doubleTextMatchesQt();
    void doubleTextEdgeCases_data();
    void doubleTextEdgeCases();
    void documentType_data();
    void documentType();
    void readerMisuse_data();
    void readerMisuse();
    void writerMisuse_data();
    void writerMisuse();
    void deviceIsNotOwned();
    void viewsPointIntoReader();
};

void tst_XmlStream::bareInterfacesFail()
{
    IXmlStreamReader reader;
    // atEnd() is true from the start, so a reading loop does not begin, and hasError() tells the
    // caller that this is no successfully read empty document.
    QVERIFY(reader.atEnd());
    QVERIFY(reader.hasError());
    QCOMPARE(reader.readNext(), QXmlStreamReader::NoToken);
    QVERIFY(!reader.readNextStartElement());
    QCOMPARE(reader.tokenType(), QXmlStreamReader::NoToken);
    QVERIFY(reader.tokenString().isNull());
    QVERIFY(reader.errorString().isNull());
    QCOMPARE(reader.device(), nullptr);
    QVERIFY(reader.name().isNull() && reader.name().isEmpty());
    QVERIFY(reader.text().isEmpty());
    QVERIFY(reader.attributes().isEmpty());
    QVERIFY(!reader.hasAttribute(QStringLiteral("a")));
    const QVariant value = reader.attributeValue(QStringLiteral("a"));
    // An absent attribute gives a variant that holds a null QString, not an invalid variant, so
    // callers can use toString() without testing for validity.
    QCOMPARE(value.metaType(), QMetaType::fromType<QString>());
    QVERIFY(value.toString().isNull());
    QBuffer buffer;
    // The bare interface does not keep the device, as the next check shows; that is left to the
    // concrete classes. The same holds for the writer further down.
    reader.setDevice(&buffer);
    QCOMPARE(reader.device(), nullptr);
    // A loop written as loaders write it ends at once.
    int steps = 0;
    while (!reader.atEnd() && steps < 10) {
        reader.readNext();
        ++steps;
    }
    QCOMPARE(steps, 0);

    IXmlStreamWriter writer;
    QVERIFY(writer.hasError());
    QCOMPARE(writer.device(), nullptr);
    writer.setDevice(&buffer);
    QCOMPARE(writer.device(), nullptr);
    QVERIFY(!writer.autoFormatting());
    QCOMPARE(writer.autoFormattingIndent(), 0);

    // Neither class carries a meta-object of its own.
    QCOMPARE(reader.metaObject(), &QObject::staticMetaObject);
    QCOMPARE(writer.metaObject(), &QObject::staticMetaObject);
    // The concrete classes are held to the same rule, so qobject_cast cannot tell them apart from
    // a plain QObject.
    XmlStreamReader concreteReader;
    XmlStreamWriter concreteWriter;
    QCOMPARE(concreteReader.metaObject(), &QObject::staticMetaObject);
    QCOMPARE(concreteWriter.metaObject(), &QObject::staticMetaObject);
}

void tst_XmlStream::writerConstructionKeepsQtSettings()
{
    QXmlStreamWriter qt;
    XmlStreamWriter plain;
    QBuffer buffer;
    XmlStreamWriter onDevice(&buffer);
    // Compared with a fresh Qt writer instead of fixed numbers, so the test follows Qt's own
    // defaults. Both constructors are covered, with and without a device.
    for (IXmlStreamWriter *w :
         { static_cast<IXmlStreamWriter *>(&plain), static_cast<IXmlStreamWriter *>(&onDevice) }) {
        QCOMPARE(w->autoFormatting(), qt.autoFormatting());
        QCOMPARE(w->autoFormattingIndent(), qt.autoFormattingIndent());
    }
    QCOMPARE(onDevice.device(), &buffer);
    plain.setAutoFormatting(true);
    // A negative indent counts tabs, so -2 means two tabs for each level.
    plain.setAutoFormattingIndent(-2);
    QVERIFY(plain.autoFormatting());
    QCOMPARE(plain.autoFormattingIndent(), -2);
}

void tst_XmlStream::attributeQueries_data()
{
    QTest::addColumn<QString>("namespaceUri"); // null: look up by qualified name
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("value");

    // QString() makes a null namespace and "" an empty one. The first looks up by qualified name,
    // the second by namespace with an empty URI, which matches attributes without a prefix.
    QTest::newRow("plain") << QString() << "a" << true << "1";
    QTest::newRow("present but empty") << QString() << "e" << true << "";
    QTest::newRow("absent") << QString() << "zz" << false << QString();
    QTest::newRow("prefixed by qualified name") << QString() << "p:b" << true << "2";
    // Lookup by qualified name compares the whole name, so "b" does not find p:b.
    QTest::newRow("prefixed by local name only") << QString() << "b" << false << QString();
    QTest::newRow("by namespace") << "urn:p"
                                  << "b" << true << "2";
    QTest::newRow("by namespace, wrong uri") << "urn:x"
                                             << "b" << false << QString();
    QTest::newRow("unqualified by empty namespace") << ""
                                                    << "a" << true << "1";
    QTest::newRow("by namespace, empty value") << "urn:p"
                                               << "f" << true << "";
    QTest::newRow("entity in value") << QString() << "amp" << true << "x&y";
}

void tst_XmlStream::attributeQueries()
{
    QFETCH(QString, namespaceUri);
    QFETCH(QString, name);
    QFETCH(bool, present);
    QFETCH(QString, value);

    QByteArray document("<r xmlns:p='urn:p' a='1' e='' p:b='2' p:f='' amp='x&amp;y'/>");
    QBuffer buffer(&document);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    XmlStreamReader xml(&buffer);
    QVERIFY(xml.readNextStartElement());
    // Holds the attributes of the same element behind the second implementation, so each row
    // checks the concrete lookup and the interface's own against one set of expectations.
    AttributesOnlyReader other(xml.attributes());

    for (IXmlStreamReader *reader :
         { static_cast<IXmlStreamReader *>(&xml), static_cast<IXmlStreamReader *>(&other) }) {
        const bool has = namespaceUri.isNull() ? reader->hasAttribute(name) : reader->hasAttribute(namespaceUri, name);
        const QVariant v
            = namespaceUri.isNull() ? reader->attributeValue(name) : reader->attributeValue(namespaceUri, name);
        QCOMPARE(has, present);
        QVERIFY(v.isValid());
        QCOMPARE(v.metaType(), QMetaType::fromType<QString>());
        // Null is how a caller tells absent from empty: e='' gives an empty string that is not
        // null, zz gives a null one. The comparison below cannot show this, because QString treats
        // null and empty as equal.
        QCOMPARE(v.toString().isNull(), !present);
        QCOMPARE(v.toString(), value);
    }
}

void tst_XmlStream::attributePresenceIgnoresValue()
{
    // Another encoding's reader may hand over an empty value as a null
    // string; the attribute is there all the same.
    QXmlStreamAttributes attributes;
    attributes.append(QStringLiteral("n"), QString());
    attributes.append(QStringLiteral("urn:p"), QStringLiteral("m"), QString());
    AttributesOnlyReader reader(attributes);
    QVERIFY(reader.hasAttribute(QStringLiteral("n")));
    QVERIFY(reader.hasAttribute(QStringLiteral("urn:p"), QStringLiteral("m")));
    for (const QVariant &value : { reader.attributeValue(QStringLiteral("n")),
                                   reader.attributeValue(QStringLiteral("urn:p"), QStringLiteral("m")) }) {
        QCOMPARE(value.metaType(), QMetaType::fromType<QString>());
        // The value went in as a null string and must come out empty but not null, or the caller
        // would take the attribute for absent.
        QVERIFY(!value.toString().isNull());
        QVERIFY(value.toString().isEmpty());
    }
}

void tst_XmlStream::readerMatchesQt_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("namespaceProcessing");
    QTest::addColumn<int>("expansionLimit"); // -1: leave the reader's own
    QTest::addColumn<bool>("wellFormed");

    // Mixes line endings and rebinds p to another namespace on e, which holds for that element
    // alone. A CDATA section, a comment, a processing instruction and an element to skip make the
    // two walk modes differ.
    const QByteArray namespaces = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                  "<r xmlns=\"urn:d\" xmlns:p=\"urn:p\" p:a=\"1\" b=\"\">\r\n"
                                  "  <p:c>text &amp; more &#x1F600;</p:c><![CDATA[<raw>]]><!--c--><?pi data?>\n"
                                  "  <skip><x/><y>t</y></skip><e xmlns:p=\"urn:other\" p:z=\"9\"/>\n"
                                  "</r>\n";
    // Declares an entity with a value, an unparsed one with its notation, and a default attribute
    // d on r that the element itself does not carry. record() shows the last with its [default]
    // mark.
    const QByteArray dtd = "<!DOCTYPE r PUBLIC \"-//X//Y\" \"s.dtd\" [\n"
                           "<!ENTITY e \"ent\"><!NOTATION n SYSTEM \"n.exe\"><!ENTITY u SYSTEM \"u.bin\" NDATA n>\n"
                           "<!ATTLIST r d CDATA \"fixed\">]>\n"
                           "<r>&e;<skip>&e;</skip></r>";
    // b stands for ten references to a, which has ten characters, so one &b; grows to 100
    // characters. That passes under the reader's own limit and fails under the limit of 50.
    const QByteArray expanding
        = "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><r>&b;&b;</r>";

    QTest::newRow("namespaces") << namespaces << true << -1 << true;
    QTest::newRow("namespaces, processing off") << namespaces << false << -1 << true;
    QTest::newRow("document type") << dtd << true << -1 << true;
    // The single byte E9 is a letter in ISO-8859-1 but no complete character in UTF-8, so the row
    // passes only if the declared encoding is honoured.
    QTest::newRow("latin-1") << QByteArray("<?xml version='1.0' encoding='ISO-8859-1'?><r a='\xe9'>\xe9</r>") << true
                             << -1 << true;
    QTest::newRow("entity expansion within limit") << expanding << true << -1 << true;
    QTest::newRow("entity expansion over limit") << expanding << true << 50 << false;
    QTest::newRow("empty") << QByteArray() << true << -1 << false;
    QTest::newRow("unclosed element") << QByteArray("<r><a></r>") << true << -1 << false;
    QTest::newRow("premature end") << QByteArray("<r><a>") << true << -1 << false;
    QTest::newRow("undeclared prefix") << QByteArray("<p:r/>") << true << -1 << false;
    QTest::newRow("two roots") << QByteArray("<a/><b/>") << true << -1 << false;
    QTest::newRow("duplicate attribute") << QByteArray("<r a='1' a='2'/>") << true << -1 << false;
    QTest::newRow("text before root") << QByteArray("junk<r/>") << true << -1 << false;
    QTest::newRow("undeclared entity") << QByteArray("<r>&nope;</r>") << true << -1 << false;
    QTest::newRow("control character") << QByteArray("<r>\x01</r>") << true << -1 << false;
    QTest::newRow("invalid utf-8") << QByteArray("<r>\xff\xfe</r>") << true << -1 << false;
}

void tst_XmlStream::readerMatchesQt()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, namespaceProcessing);
    QFETCH(int, expansionLimit);
    QFETCH(bool, wellFormed);

    // Readers and buffers are made anew for each mode, since a walk uses up its input. The two
    // buffers share one byte array, which is possible because both are opened for reading.
    for (WalkMode mode : { ReadNext, StartElements }) {
        QBuffer qtBuffer(&document);
        QBuffer ourBuffer(&document);
        QVERIFY(qtBuffer.open(QIODevice::ReadOnly));
        QVERIFY(ourBuffer.open(QIODevice::ReadOnly));
        QXmlStreamReader qt(&qtBuffer);
        XmlStreamReader xml(&ourBuffer);
        IXmlStreamReader &ours = xml;
        qt.setNamespaceProcessing(namespaceProcessing);
        ours.setNamespaceProcessing(namespaceProcessing);
        if (expansionLimit >= 0) {
            qt.setEntityExpansionLimit(expansionLimit);
            ours.setEntityExpansionLimit(expansionLimit);
        }
        // When the row sets no limit, this compares the untouched defaults of the two readers.
        QCOMPARE(ours.entityExpansionLimit(), qt.entityExpansionLimit());
        QCOMPARE(ours.namespaceProcessing(), namespaceProcessing);

        const QStringList expected = walk(qt, mode);
        const QStringList actual = walk(ours, mode);
        QCOMPARE(actual, expected);
        QCOMPARE(ours.hasError(), qtHasError(qt));
        // Agreement with Qt is not enough, as both could be wrong together, so the row also states
        // whether the document is well formed.
        QCOMPARE(ours.hasError(), !wellFormed);
        QCOMPARE(ours.errorString().isEmpty(), wellFormed);
    }
}

void tst_XmlStream::roundTrip_data()
{
    QTest::addColumn<bool>("autoFormatting");
    QTest::addColumn<int>("indent");
    QTest::addColumn<bool>("namespaceProcessing");

    // An indent is set here too, although auto formatting is off; the bytes must not depend on it.
    QTest::newRow("compact") << false << 4 << true;
    QTest::newRow("indented by spaces") << true << 2 << true;
    QTest::newRow("indented by tabs") << true << -1 << true;
    QTest::newRow("compact, read without namespaces") << false << 4 << false;
}

// Writes the sample with both writers, requires equal bytes, and then reads those bytes with both
// readers at once. The reading half also compares with the values that were written, which catches
// an error that both writers share.
void tst_XmlStream::roundTrip()
{
    QFETCH(bool, autoFormatting);
    QFETCH(int, indent);
    QFETCH(bool, namespaceProcessing);

    QByteArray expectedBytes;
    {
        QBuffer buffer(&expectedBytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QXmlStreamWriter qt(&buffer);
        qt.setAutoFormatting(autoFormatting);
        qt.setAutoFormattingIndent(indent);
        writeSampleDocument(qt);
        QVERIFY(!qt.hasError());
    }
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        XmlStreamWriter xml(&buffer);
        IXmlStreamWriter &writer = xml;
        writer.setAutoFormatting(autoFormatting);
        writer.setAutoFormattingIndent(indent);
        writeSampleDocument(writer);
        QVERIFY(!writer.hasError());
    }
    // From here on a single byte array stands for both outputs, so a difference found while
    // reading comes from a reader.
    QCOMPARE(bytes, expectedBytes);

    QBuffer qtBuffer(&bytes);
    QBuffer ourBuffer(&bytes);
    QVERIFY(qtBuffer.open(QIODevice::ReadOnly));
    QVERIFY(ourBuffer.open(QIODevice::ReadOnly));
    QXmlStreamReader qt(&qtBuffer);
    XmlStreamReader xml(&ourBuffer);
    IXmlStreamReader &reader = xml;
    qt.setNamespaceProcessing(namespaceProcessing);
    reader.setNamespaceProcessing(namespaceProcessing);

    // Read both in step, and check on the way that what was written arrived.
    QString cdata;
    QString characters;
    QStringList comments;
    QStringList instructions;
    QStringList elements;
    while (!reader.atEnd()) {
        // Advances each reader by exactly one token per round. A second call to readNext()
        // anywhere in the loop would put the two out of step.
        QCOMPARE(reader.readNext(), qt.readNext());
        QCOMPARE(record(reader), record(qt));
        switch (reader.tokenType()) {
        case QXmlStreamReader::Characters:
            // Text is appended and not compared token by token, because the split CDATA section
            // arrives in parts. Tokens of pure whitespace are passed over, since the indented rows
            // add them between elements.
            if (reader.isCDATA())
                cdata += reader.text().toString();
            else if (!reader.isWhitespace())
                characters += reader.text().toString();
            break;
        case QXmlStreamReader::Comment: comments << reader.text().toString(); break;
        case QXmlStreamReader::ProcessingInstruction:
            instructions << reader.processingInstructionTarget().toString() + QLatin1Char('=')
                    + reader.processingInstructionData().toString();
            break;
        case QXmlStreamReader::DTD:
            QCOMPARE(reader.dtdName().toString(), QStringLiteral("doc"));
            QCOMPARE(reader.dtdSystemId().toString(), QStringLiteral("doc.dtd"));
            break;
        case QXmlStreamReader::StartDocument:
            QVERIFY(reader.isStandaloneDocument());
            QCOMPARE(reader.documentVersion().toString(), QStringLiteral("1.0"));
            break;
        case QXmlStreamReader::StartElement:
            // Without namespace processing the reader does not resolve prefixes, so the expected
            // list below holds bare qualified names for that row.
            elements << (namespaceProcessing ? QLatin1Char('{') + reader.namespaceUri().toString() + QLatin1Char('}')
                                             : QString())
                    + reader.qualifiedName().toString();
            if (reader.qualifiedName().toString() == QLatin1String("doc")) {
                QCOMPARE(reader.attributeValue(QStringLiteral("plain")).toString(), QStringLiteral("a<b&\"c\"\t\n"));
                QCOMPARE(reader.attributeValue(QStringLiteral("ratio")).toString(),
                         QStringLiteral("0.10000000000000001"));
                QVERIFY(reader.hasAttribute(QStringLiteral("empty")));
                // The attribute was written from a null QString and still has to be there, with an
                // empty value.
                QCOMPARE(reader.attributeValue(QStringLiteral("empty")).toString(), QString(QLatin1String("")));
                // Lookup by namespace needs resolved prefixes, so these checks apply only when the
                // reader processes namespaces.
                if (namespaceProcessing) {
                    QCOMPARE(reader.attributeValue(QStringLiteral("urn:p"), QStringLiteral("uid")).toString(),
                             sampleUuid.toString(QUuid::WithoutBraces));
                    QCOMPARE(reader.attributeValue(QStringLiteral("urn:p"), QStringLiteral("id")).toString(),
                             QStringLiteral("7"));
                    QCOMPARE(reader.attributeValue(QStringLiteral("urn:q"), QStringLiteral("m2")).toString(),
                             QStringLiteral("2"));
                    QVERIFY(reader.namespaceDeclarations().contains(
                        QXmlStreamNamespaceDeclaration(QStringLiteral("p"), QStringLiteral("urn:p"))));
                }
            }
            break;
        default: break;
        }
    }
    QVERIFY(qt.atEnd());
    QVERIFY(!reader.hasError());
    QVERIFY(!qtHasError(qt));

    QCOMPARE(cdata, QStringLiteral("raw <markup> & ]]> inside"));
    // The pieces in order are the text of doc, "text" from t, "ptext" from p:pt, and "&" from the
    // entity reference in child.
    QCOMPARE(characters, QStringLiteral("text <&> \"quoted\" \u00e9\U0001F600textptext&"));
    QCOMPARE(comments, (QStringList{ QStringLiteral(" head "), QStringLiteral("inner") }));
    // An instruction written without data comes back with an empty data part, hence "pi=".
    QCOMPARE(instructions, (QStringList{ QStringLiteral("style=href='a.css'"), QStringLiteral("pi=") }));
    // Elements written without a namespace, such as empty and t, take the default urn:d from doc.
    const QStringList expectedElements = namespaceProcessing
        ? QStringList{ "{urn:d}doc", "{urn:d}empty", "{urn:p}p:pempty", "{urn:d}t", "{urn:p}p:pt", "{urn:d}child" }
        : QStringList{ "doc", "empty", "p:pempty", "t", "p:pt", "child" };
    QCOMPARE(elements, expectedElements);
}

void tst_XmlStream::writeCurrentTokenCopiesLikeQt()
{
    const QByteArray source
        = "<?xml version='1.0'?><!DOCTYPE r><r xmlns:p='urn:p' p:a='1'><!--c--><?pi d?><![CDATA[<x>]]>t&amp;<e/></r>";
    // Both writers are fed by a QXmlStreamReader of their own over the same source, so the writer
    // is the one thing that differs between the two runs.
    auto copy = [&source](auto &writer) {
        QXmlStreamReader reader(source);
        while (!reader.atEnd()) {
            reader.readNext();
            // Checked before copying, because a failed read leaves an invalid token that has
            // nothing to write.
            if (reader.hasError())
                break;
            writer.writeCurrentToken(reader);
        }
        return !reader.hasError();
    };

    QByteArray expected;
    QBuffer qtBuffer(&expected);
    QVERIFY(qtBuffer.open(QIODevice::WriteOnly));
    QXmlStreamWriter qt(&qtBuffer);
    QVERIFY(copy(qt));

    QByteArray actual;
    QBuffer ourBuffer(&actual);
    QVERIFY(ourBuffer.open(QIODevice::WriteOnly));
    XmlStreamWriter xml(&ourBuffer);
    IXmlStreamWriter &writer = xml;
    QVERIFY(copy(writer));
    QVERIFY(!writer.hasError());

    // Written as plain characters the section would come out escaped, with the same meaning but
    // different bytes. These two checks name the likely culprit before the full comparison does.
    QVERIFY(actual.contains("<![CDATA[<x>]]>"));
    QVERIFY(actual.contains("<?pi d?>"));
    QCOMPARE(actual, expected);
}

void tst_XmlStream::prefixedElementFormsWriteNothing_data()
{
    QTest::addColumn<bool>("empty"); // writeEmptyElement instead of writeStartElement

    QTest::newRow("start element") << false;
    QTest::newRow("empty element") << true;
}

void tst_XmlStream::prefixedElementFormsWriteNothing()
{
    QFETCH(bool, empty);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    XmlStreamWriter writer(&buffer);
    writer.writeStartElement(QStringLiteral("outer"));
    writer.writeCharacters(QStringLiteral("x"));
    // Called on the concrete class on purpose: the forms stay visible there.
    if (empty)
        writer.writeEmptyElement(QStringLiteral("p"), QStringLiteral("urn:p"), QStringLiteral("inner"));
    else
        writer.writeStartElement(QStringLiteral("p"), QStringLiteral("urn:p"), QStringLiteral("inner"));
    // Since the call above opened no element, this closes outer and not inner. The next element
    // therefore follows outer as a sibling, which gives <outer>x</outer><next/>; had inner been
    // opened, next would sit inside outer.
    writer.writeEndElement();
    writer.writeStartElement(QStringLiteral("next"));
    writer.writeEndDocument();
    QVERIFY(!writer.hasError());
    QCOMPARE(bytes, QByteArray("<outer>x</outer><next/>\n"));
}

void tst_XmlStream::valueText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("invalid") << QVariant() << "";
    QTest::newRow("null string") << QVariant(QString()) << "";
    QTest::newRow("string with markup") << QVariant(QStringLiteral("<a & \"b\">")) << "<a & \"b\">";
    QTest::newRow("int") << QVariant(-42) << "-42";
    // The limits of both 64-bit types show that whole numbers do not pass through double, which
    // would lose their last digits.
    QTest::newRow("long long") << QVariant(std::numeric_limits<qlonglong>::min()) << "-9223372036854775808";
    QTest::newRow("unsigned long long") << QVariant(std::numeric_limits<qulonglong>::max()) << "18446744073709551615";
    QTest::newRow("bool") << QVariant(true) << "true";
    QTest::newRow("double 0.1") << QVariant(0.1) << "0.10000000000000001";
    QTest::newRow("double 2.5") << QVariant(2.5) << "2.5";
    QTest::newRow("double one third") << QVariant(1.0 / 3) << "0.33333333333333331";
    QTest::newRow("double large") << QVariant(1e300) << "1.0000000000000001e+300";
    QTest::newRow("double small") << QVariant(1e-7) << "9.9999999999999995e-08";
    QTest::newRow("double whole") << QVariant(100.0) << "100";
    QTest::newRow("double negative quarter") << QVariant(-2.25) << "-2.25";
    // With 17 digits of precision, fixed form is used while the decimal exponent is below 17: 1e16
    // is written out and 1e17 switches to exponent form.
    QTest::newRow("double 17 whole digits") << QVariant(1e16) << "10000000000000000";
    QTest::newRow("double 18 whole digits") << QVariant(1e17) << "1e+17";
    // At the small end, fixed form reaches down to an exponent of -4. 2^-10 is about 9.8e-04 and
    // stays fixed, 2^-15 is about 3.1e-05 and does not.
    QTest::newRow("double 2^-10 fixed") << QVariant(0.0009765625) << "0.0009765625";
    QTest::newRow("double 2^-15 exponent") << QVariant(0.000030517578125) << "3.0517578125e-05";
    QTest::newRow("double 2^-60") << QVariant(std::ldexp(1.0, -60)) << "8.6736173798840355e-19";
    // The sign of zero is dropped, so reading the text back gives plain zero.
    QTest::newRow("double negative zero") << QVariant(-0.0) << "0";
    QTest::newRow("double infinity") << QVariant(std::numeric_limits<double>::infinity()) << "inf";
    // Base64 splits the 24 bits into 0, 15, 63 and 62, which gives A, P, / and +, the two last
    // showing the standard alphabet. The length is passed because the data begins with a zero
    // byte.
    QTest::newRow("bytes") << QVariant(QByteArray("\x00\xff\xfe", 3)) << "AP/+";
    // Two bytes fill just three characters, so one = pads the group to four.
    QTest::newRow("bytes padded") << QVariant(QByteArray("ab")) << "YWI=";
    QTest::newRow("bytes empty") << QVariant(QByteArray()) << "";
    QTest::newRow("uuid") << QVariant(sampleUuid) << "67c8770b-44f1-410a-ab9a-f9b5446f13ee";
    QTest::newRow("uuid upper case input") << QVariant(QUuid(QStringLiteral("67C8770B-44F1-410A-AB9A-F9B5446F13EE")))
                                           << "67c8770b-44f1-410a-ab9a-f9b5446f13ee";
    QTest::newRow("uuid null") << QVariant(QUuid()) << "00000000-0000-0000-0000-000000000000";
    QTest::newRow("date") << QVariant(QDate(2024, 2, 29)) << "2024-02-29";
    // The time always carries milliseconds and, for UTC, the suffix Z.
    QTest::newRow("date time") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7), QTimeZone::UTC))
                               << "2024-02-29T13:05:07.000Z";
    // A type that QVariant cannot turn into a string gives empty text and no error, just as an
    // invalid variant does.
    QTest::newRow("no string conversion") << QVariant(QPoint(1, 2)) << "";
}

void tst_XmlStream::valueText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);

    QCOMPARE(qvariant_to_xml(value), text);

    // Through the writer as an attribute, both forms, and back through the
    // reader: markup in the text must survive the escaping.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    XmlStreamWriter xml(&buffer);
    IXmlStreamWriter &writer = xml;
    writer.writeStartElement(QStringLiteral("r"));
    writer.writeNamespace(QStringLiteral("urn:p"), QStringLiteral("p"));
    writer.writeAttributeValue(QStringLiteral("v"), value);
    writer.writeAttributeValue(QStringLiteral("urn:p"), QStringLiteral("v"), value);
    writer.writeEndDocument();
    QVERIFY(!writer.hasError());
    // Closing and opening again puts the buffer back at its start, ready for the reader.
    buffer.close();

    QVERIFY(buffer.open(QIODevice::ReadOnly));
    XmlStreamReader reader(&buffer);
    QVERIFY(reader.readNextStartElement());
    // The attribute is written even when the value converts to nothing, so an invalid variant
    // leaves an empty attribute and not a missing one.
    QVERIFY(reader.hasAttribute(QStringLiteral("v")));
    QVERIFY(reader.hasAttribute(QStringLiteral("urn:p"), QStringLiteral("v")));
    QCOMPARE(reader.attributeValue(QStringLiteral("v")).toString(), text);
    QCOMPARE(reader.attributeValue(QStringLiteral("urn:p"), QStringLiteral("v")).toString(), text);
}

// The 17-digit text is made without Qt's conversion (exactly for ordinary
// magnitudes, by the standard library elsewhere); it must give Qt's text for
// every value.
void tst_XmlStream::doubleTextMatchesQt()
{
    // The fixed seed makes each run test the same values, so a reported mismatch can be
    // reproduced.
    QRandomGenerator random(34);
    int mismatches = 0;
    QString first;
    auto check = [&](double value) {
        const QString expected = QString::number(value, 'g', 17);
        const QString text = doubleToXmlText(value);
        // The counter goes up only on a mismatch, because && stops before it otherwise. The first
        // mismatch is kept as text, and one message at the end replaces thousands of failures.
        if (text != expected && mismatches++ == 0)
            first = QStringLiteral("%1 instead of %2").arg(text, expected);
    };
    for (int i = 0; i < 200000; ++i) {
        // Dyadic values from whole numbers to tiny fractions, and raw bit patterns.
        const qint64 mantissa = qint64(random.generate64() >> random.bounded(64));
        check(std::ldexp(double(i % 2 ? -mantissa : mantissa), random.bounded(-100, 40)));
        // Random bits reach what arithmetic seldom produces: very large and very small magnitudes,
        // and now and then subnormals, infinities or NaN. memcpy takes the bits over unchanged.
        const quint64 bits = random.generate64();
        double raw;
        std::memcpy(&raw, &bits, sizeof raw);
        check(raw);
        // Decimal magnitudes on both sides of the exactly computed range.
        check((i % 2 ? -1 : 1) * random.generateDouble() * std::pow(10.0, random.bounded(-14, 20)));
    }
    // Adds small whole numbers and halves, such as 3 * 1.5 + 3 = 7.5, whose text is short and must
    // not gain trailing digits.
    for (int i = 0; i < 2000; ++i)
        check(i * 1.5 + i % 4);
    QVERIFY2(mismatches == 0, qPrintable(QStringLiteral("%1 mismatches, first: %2").arg(mismatches).arg(first)));
}

void tst_XmlStream::doubleTextEdgeCases_data()
{
    using Limits = std::numeric_limits<double>;
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("nan") << Limits::quiet_NaN() << "nan";
    // The sign of a NaN is not written, while infinity below keeps its minus.
    QTest::newRow("negative nan") << -Limits::quiet_NaN() << "nan";
    QTest::newRow("infinity") << Limits::infinity() << "inf";
    QTest::newRow("negative infinity") << -Limits::infinity() << "-inf";
    // The rows from here to "lowest" mark the ends of the range, where the exponent has three
    // digits and subnormals carry less precision than 17 digits suggest.
    QTest::newRow("smallest subnormal") << Limits::denorm_min() << "4.9406564584124654e-324";
    QTest::newRow("largest subnormal") << Limits::min() - Limits::denorm_min() << "2.2250738585072009e-308";
    QTest::newRow("smallest normal") << Limits::min() << "2.2250738585072014e-308";
    QTest::newRow("largest") << Limits::max() << "1.7976931348623157e+308";
    QTest::newRow("lowest") << Limits::lowest() << "-1.7976931348623157e+308";
    QTest::newRow("1e-300") << 1e-300 << "1e-300";
    QTest::newRow("1e23") << 1e23 << "9.9999999999999992e+22";
    // The exact value is 1152921504606846976. Rounded to 17 digits it ends in a zero, which is
    // dropped, so 16 digits remain.
    QTest::newRow("2^60") << std::ldexp(1.0, 60) << "1.152921504606847e+18";
    QTest::newRow("18 whole digits") << 123456789012345678.0 << "1.2345678901234568e+17";
    QTest::newRow("1e17, exponent form") << 1e17 << "1e+17";
    // Doubles just below 1e17 are 16 apart, so this is its direct neighbour and the last value
    // that is still written in full.
    QTest::newRow("largest below 1e17, fixed form") << 99999999999999984.0 << "99999999999999984";
    // Above 2^53 doubles are 2 apart, so 2^53 + 1 does not exist. These rows stand on both sides
    // of the point where whole numbers stop being exact.
    QTest::newRow("2^53 + 2") << 9007199254740994.0 << "9007199254740994";
    QTest::newRow("2^53") << 9007199254740992.0 << "9007199254740992";
    QTest::newRow("2^53 - 1") << 9007199254740991.0 << "9007199254740991";
    QTest::newRow("negative 2^53 - 1") << -9007199254740991.0 << "-9007199254740991";
    QTest::newRow("whole, negative") << -4096.0 << "-4096";
    QTest::newRow("half below one") << -0.5 << "-0.5";
    // One minus 2^-53 must not be rounded up to 1 when it is cut to 17 digits.
    QTest::newRow("below one") << std::nextafter(1.0, 0.0) << "0.99999999999999989";
    QTest::newRow("0.0001, fixed form") << 0.0001 << "0.0001";
    QTest::newRow("1e-5, exponent form") << 1e-5 << "1.0000000000000001e-05";
    QTest::newRow("negative 2.5e-5") << -2.5e-5 << "-2.5000000000000001e-05";
    // The double closest to 1e-11 lies slightly below it, so this value and the next row fall on
    // either side of that power of ten and get different exponents.
    QTest::newRow("just above 1e-11") << std::nextafter(1e-11, 1.0) << "1.0000000000000001e-11";
    QTest::newRow("just below 1e-11") << 1e-11 << "9.9999999999999994e-12";
    // 18 exact digits ending in 5: Qt rounds the tie away from zero.
    QTest::newRow("tie") << 1316436775194682.25 << "1316436775194682.3";
    QTest::newRow("negative tie") << -1316436775194682.25 << "-1316436775194682.3";
    // Fifteen whole digits and .125 make 18 digits, one too many. Rounding away from zero gives
    // .13, where rounding to even would give .12.
    QTest::newRow("tie at an eighth") << 938359724187170.125 << "938359724187170.13";
}

void tst_XmlStream::doubleTextEdgeCases()
{
    QFETCH(double, value);
    QFETCH(QString, text);

    // Checks the table itself against Qt first, so a wrong expectation shows up here and not as a
    // fault in the functions that follow.
    QCOMPARE(QString::number(value, 'g', 17), text);
    QCOMPARE(doubleToXmlText(value), text);
    // The caller provides the room. The longest texts in the table, such as
    // -1.7976931348623157e+308, take 24 characters.
    char chars[32];
    QCOMPARE(QLatin1StringView(chars, doubleToXmlChars(value, chars)), text);
    QCOMPARE(qvariant_to_xml(QVariant(value)), text);
}

void tst_XmlStream::documentType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("systemId");
    QTest::addColumn<QString>("publicId");
    QTest::addColumn<QString>("declaration");
    QTest::addColumn<bool>("parses"); // whether the result is a declaration a reader accepts

    QTest::newRow("name only") << "doc"
                               << ""
                               << ""
                               << "<!DOCTYPE doc>" << true;
    QTest::newRow("system") << "doc"
                            << "doc.dtd"
                            << ""
                            << "<!DOCTYPE doc SYSTEM \"doc.dtd\">" << true;
    // XML requires a system identifier after a public one, so this text is compared as written but
    // not given to a reader.
    QTest::newRow("public") << "doc"
                            << ""
                            << "-//A//B"
                            << "<!DOCTYPE doc PUBLIC \"-//A//B\">" << false;
    // The writer puts SYSTEM before PUBLIC when it has both, an order that XML does not accept, so
    // here too just the bytes are compared.
    QTest::newRow("both, system first") << "doc"
                                        << "s.dtd"
                                        << "-//A//B"
                                        << "<!DOCTYPE doc SYSTEM \"s.dtd\" PUBLIC \"-//A//B\">" << false;
    // An empty name is replaced by "dtdname", which keeps the declaration well formed.
    QTest::newRow("no name") << ""
                             << ""
                             << ""
                             << "<!DOCTYPE dtdname>" << true;
    QTest::newRow("no name, system, empty public") << ""
                                                   << "x.dtd"
                                                   << ""
                                                   << "<!DOCTYPE dtdname SYSTEM \"x.dtd\">" << true;
    // A quotation mark would end the quoted identifier early, so it is written as %22.
    QTest::newRow("quote in system identifier") << "doc"
                                                << "a\"b"
                                                << ""
                                                << "<!DOCTYPE doc SYSTEM \"a%22b\">" << true;
    QTest::newRow("markup smuggled into system identifier")
        << "doc"
        << "x\" [<!ENTITY e \"boom\">] \""
        << ""
        << "<!DOCTYPE doc SYSTEM \"x%22 [<!ENTITY e %22boom%22>] %22\">" << false;
    QTest::newRow("quote in public identifier") << "doc"
                                                << ""
                                                << "a\"b"
                                                << "<!DOCTYPE doc PUBLIC \"a%22b\">" << false;
}

void tst_XmlStream::documentType()
{
    QFETCH(QString, name);
    QFETCH(QString, systemId);
    QFETCH(QString, publicId);
    QFETCH(QString, declaration);
    QFETCH(bool, parses);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    XmlStreamWriter xml(&buffer);
    IXmlStreamWriter &writer = xml;
    writer.writeDTD(name, systemId, publicId);
    // The root element takes the name that the declaration ends up with, including the replacement
    // for an empty one.
    const QString element = name.isEmpty() ? QStringLiteral("dtdname") : name;
    writer.writeEmptyElement(element);
    writer.writeEndDocument();
    QVERIFY(!writer.hasError());
    // Compares the whole output, so extra text before or after the declaration fails as well. The
    // final newline comes from writeEndDocument().
    QCOMPARE(QString::fromUtf8(bytes), declaration + QLatin1Char('<') + element + QLatin1String("/>\n"));

    if (!parses)
        return;
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd())
        reader.readNext();
    QVERIFY2(!qtHasError(reader), qPrintable(reader.errorString()));
    // The first pass ran to the end to prove that the document parses. The document type's details
    // belong to the DTD token, so the reader starts over and stops there.
    reader.clear();
    reader.addData(bytes);
    while (reader.readNext() != QXmlStreamReader::DTD && !reader.atEnd()) {
    }
    // The reader hands the identifier over as it stands in the document; %22 is not turned back
    // into a quotation mark.
    QCOMPARE(reader.dtdSystemId().toString(), QString(systemId).replace(QLatin1Char('"'), QLatin1String("%22")));
    QVERIFY(reader.entityDeclarations().isEmpty());
}

void tst_XmlStream::readerMisuse_data()
{
    QTest::addColumn<int>("setup");

    QTest::newRow("no device") << 0;
    QTest::newRow("device not open") << 1;
    QTest::newRow("device open for writing only") << 2;
    QTest::newRow("missing file") << 3;
    QTest::newRow("device fails after part of the document") << 4;
    QTest::newRow("device removed") << 5;
    QTest::newRow("cleared") << 6;
}

void tst_XmlStream::readerMisuse()
{
    QFETCH(int, setup);

    QByteArray document("<r><a>text</a><b/></r>");
    QBuffer buffer(&document);
    QFile missing(QStringLiteral("/nonexistent-folder/none.xml"));
    // The data breaks off inside the text of a, after two complete start elements. The device then
    // reports an error instead of an orderly end.
    FailingDevice failing("<r><a>te");
    QVERIFY(failing.open(QIODevice::ReadOnly));

    XmlStreamReader xml;
    IXmlStreamReader &reader = xml;
    // Setup 0 has no case of its own and reaches default, which leaves the reader without a
    // device.
    switch (setup) {
    case 1: reader.setDevice(&buffer); break;
    case 2:
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        reader.setDevice(&buffer);
        break;
    case 3: reader.setDevice(&missing); break;
    case 4: reader.setDevice(&failing); break;
    case 5:
    case 6:
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        reader.setDevice(&buffer);
        // Reads one element before the device is taken away or the reader cleared, so these two
        // rows also show that nothing from the earlier state is carried on.
        QVERIFY(reader.readNextStartElement());
        QCOMPARE(reader.name().toString(), QStringLiteral("r"));
        if (setup == 5)
            reader.setDevice(nullptr);
        else
            reader.clear();
        QCOMPARE(reader.device(), nullptr);
        break;
    default: break;
    }

    // However the reader is misused, a loader's loop ends with an error and
    // never reports the missing root or elements as read.
    int starts = 0;
    int steps = 0;
    // Bounded, so a reader that never reports its end fails the check after the loop instead of
    // running on.
    while (!reader.atEnd() && steps < 1000) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            ++starts;
        ++steps;
    }
    QVERIFY(reader.atEnd());
    QVERIFY(reader.hasError());
    QVERIFY(!reader.errorString().isEmpty());
    QCOMPARE(reader.tokenType(), QXmlStreamReader::Invalid);
    QVERIFY(!reader.readNextStartElement());
    // Only the device that fails part way may report elements, at most r and a, which arrived
    // whole before the error.
    QVERIFY(starts <= (setup == 4 ? 2 : 0));
}

void tst_XmlStream::writerMisuse_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<bool>("failed");

    QTest::newRow("sound device") << 0 << false;
    QTest::newRow("no device") << 1 << true;
    QTest::newRow("device not open") << 2 << true;
    QTest::newRow("device open for reading only") << 3 << true;
    QTest::newRow("device fails part way") << 4 << true;
    QTest::newRow("device removed") << 5 << true;
}

void tst_XmlStream::writerMisuse()
{
    QFETCH(int, setup);
    QFETCH(bool, failed);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Ten bytes are fewer than the XML declaration alone, so the failure comes during the first
    // writes and must still be reported at the end.
    FailingDevice failing(QByteArray(), 10);
    QVERIFY(failing.open(QIODevice::WriteOnly));

    XmlStreamWriter xml;
    IXmlStreamWriter &writer = xml;
    switch (setup) {
    case 0:
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        writer.setDevice(&buffer);
        break;
    case 2: writer.setDevice(&buffer); break;
    case 3:
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        writer.setDevice(&buffer);
        break;
    case 4: writer.setDevice(&failing); break;
    case 5:
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        writer.setDevice(&buffer);
        writer.setDevice(nullptr);
        break;
    default: break;
    }
    // Applies to the rows without a device, whether none was set or it was removed again. The
    // expectation has to stand before the first write, since that is where the warning comes from.
    if (!writer.device())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No device")));

    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("root"));
    writer.writeAttribute(QStringLiteral("a"), QStringLiteral("some longer value"));
    writer.writeTextElement(QStringLiteral("t"), QStringLiteral("text"));
    writer.writeEndDocument();
    QCOMPARE(writer.hasError(), failed);
    // The buffer is filled in the sound row and stays empty in the failing ones. That includes the
    // removed device, which must get nothing after setDevice(nullptr).
    QCOMPARE(bytes.isEmpty(), failed);
}

void tst_XmlStream::deviceIsNotOwned()
{
    QByteArray bytes;
    // QPointer turns null when the buffer is deleted, which is how the checks below would notice a
    // reader or writer that deletes its device. The parent cleans up if an earlier check ends the
    // test.
    QPointer<QBuffer> buffer = new QBuffer(&bytes, this);
    QVERIFY(buffer->open(QIODevice::ReadWrite));
    {
        auto *owner = new QObject;
        auto *writer = new XmlStreamWriter(buffer, owner);
        writer->writeEmptyElement(QStringLiteral("r"));
        writer->writeEndDocument();
        QVERIFY(!writer->hasError());
        delete owner; // deletes the writer as its child
    }
    QVERIFY(buffer);
    QVERIFY(buffer->isOpen());
    // Writing left the position at the end of the data, so the reader needs it moved back to the
    // start.
    buffer->seek(0);
    {
        auto *reader = new XmlStreamReader(buffer);
        QVERIFY(reader->readNextStartElement());
        QCOMPARE(reader->name().toString(), QStringLiteral("r"));
        delete reader;
    }
    QVERIFY(buffer);
    QVERIFY(buffer->isOpen());
    QCOMPARE(bytes, QByteArray("<r/>\n"));
    // Deleted here and not left to the parent, because the buffer refers to the local byte array,
    // which is gone when the function returns.
    delete buffer;
}

void tst_XmlStream::viewsPointIntoReader()
{
    QByteArray document("<root><elementname>some text</elementname></root>");
    QBuffer buffer(&document);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QXmlStreamReader qt(document);
    XmlStreamReader xml(&buffer);
    IXmlStreamReader &reader = xml;
    while (!reader.atEnd()) {
        reader.readNext();
        qt.readNext();
        // Name and text are compared at every token, including those where one of them is null, so
        // size, nullness and content have to agree with Qt's views throughout.
        for (auto [ours, theirs] : { std::pair{ reader.name(), qt.name() }, std::pair{ reader.text(), qt.text() } }) {
            QCOMPARE(ours.size(), qint64(theirs.size()));
            QCOMPARE(ours.isNull(), theirs.isNull());
            QCOMPARE(ours.toStringView(), theirs);
        }
    }
    QVERIFY(!reader.hasError());

    const QString kept = QStringLiteral("abc");
    QStringSubset view(kept);
    QCOMPARE(view.size(), qint64(3));
    // The same address shows that the view refers to the characters of kept and holds no copy, so
    // kept has to outlive it.
    QCOMPARE(view.constData(), kept.constData());
    QCOMPARE(view.at(1), QLatin1Char('b'));
    QCOMPARE(view.toString(), kept);
    QCOMPARE(QString(view.begin(), view.end() - view.begin()), kept);
    QStringSubset empty;
    // Null survives the conversion: a default view gives a null QString, not merely an empty one.
    QVERIFY(empty.isNull() && empty.isEmpty() && empty.toString().isNull());
}

// Runs on QCoreApplication, as nothing tested here needs a display.
QTEST_GUILESS_MAIN(tst_XmlStream)
#include "tst_xmlstream.moc"
