// SPDX-License-Identifier: MIT
// Sizes and reading/writing speed of Fast Infoset against XML over
// generated documents. Every reader touches every token's names,
// attributes and text; each document is written by the same script through
// FastInfosetStreamWriter, XmlStreamWriter and a bare QXmlStreamWriter.

#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>
#include <xmlstream.h>

#include <benchtiming.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qhash.h>
#include <QtCore/qprocess.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qxmlstream.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qimage.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace
{
// Each document's script is written once over the writer type, so that the
// bare QXmlStreamWriter runs it without the interface's virtual calls.
struct Script
{
    std::function<void(IXmlStreamWriter &)> stream;
    std::function<void(QXmlStreamWriter &)> qt;
};

template <typename Body>
Script script(Body body)
{
    return { [body](IXmlStreamWriter &w) { body(w); }, [body](QXmlStreamWriter &w) { body(w); } };
}

// A typed value: through its algorithm on our writers, as its XML text on
// Qt's own writer (the text XmlStreamWriter writes for it).
void writeValue(IXmlStreamWriter &w, const QString &name, const QVariant &value)
{
    w.writeAttributeValue(name, value);
}

void writeValue(QXmlStreamWriter &w, const QString &name, const QVariant &value)
{
    w.writeAttribute(name, qvariant_to_xml(value));
}

QByteArray pngImage(int seed)
{
    QImage image(24, 24, QImage::Format_ARGB32);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            image.setPixel(x, y, qRgba((x * seed) & 255, (y * 7 + seed) & 255, (x + y) & 255, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

template <typename Writer>
void gridLayout(Writer &w)
{
    static const char *captions[] = { "Name", "Amount", "Date", "Customer", "Region", "Status" };
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("layout"));
    for (int i = 0; i < 20000; ++i) {
        w.writeEmptyElement(QStringLiteral("column"));
        w.writeAttribute(QStringLiteral("index"), QString::number(i % 40));
        w.writeAttribute(QStringLiteral("width"), QString::number(80 + (i % 5) * 20));
        w.writeAttribute(QStringLiteral("visible"), (i % 7) ? QStringLiteral("true") : QStringLiteral("false"));
        w.writeAttribute(QStringLiteral("caption"), QString::fromLatin1(captions[i % 6]));
        w.writeAttribute(QStringLiteral("sort"), (i % 3) ? QStringLiteral("none") : QStringLiteral("ascending"));
    }
    w.writeEndDocument();
}

// Numbers as typed values (written through their default algorithms in Fast
// Infoset), or as the texts an XML file converted to Fast Infoset holds.
template <typename Writer>
void treeWithImages(Writer &w, bool numbersAsText)
{
    static const QByteArray images[] = { pngImage(3), pngImage(5), pngImage(11) };
    const auto number = [&](const QString &name, const QVariant &value) {
        if (numbersAsText)
            w.writeAttribute(name, qvariant_to_xml(value));
        else
            writeValue(w, name, value);
    };
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("scene"));
    for (int i = 0; i < 2000; ++i) {
        w.writeStartElement(QStringLiteral("group"));
        number(QStringLiteral("id"), QVariant(i));
        for (int j = 0; j < 4; ++j) {
            w.writeStartElement(QStringLiteral("shape"));
            number(QStringLiteral("x"), QVariant(i * 1.5 + j));
            number(QStringLiteral("y"), QVariant(j * 2.25));
            number(QStringLiteral("w"), QVariant(100 + j));
            number(QStringLiteral("h"), QVariant(40 + i % 9));
            if (j == 0 && i % 10 == 0)
                writeValue(w, QStringLiteral("image"), QVariant(images[i % 3]));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndDocument();
}

// 2 MB of paragraphs of `words` words, a full stop after every
// `sentence` of them; addWord(paragraph, paragraph's number, random) adds
// one word.
template <typename Writer, typename AddWord>
void paragraphs(Writer &w, const QString &root, quint32 seed, int words, int sentence, AddWord addWord)
{
    w.writeStartDocument();
    w.writeStartElement(root);
    quint32 state = seed;
    qint64 total = 0;
    for (int p = 0; total < 2 * 1024 * 1024; ++p) {
        QString paragraph;
        for (int i = 0; i < words; ++i) {
            state = state * 1103515245u + 12345u;
            addWord(paragraph, p, state >> 16);
            paragraph += QLatin1Char(i % sentence == sentence - 1 ? '.' : ' ');
        }
        total += paragraph.size();
        w.writeTextElement(QStringLiteral("p"), paragraph);
    }
    w.writeEndDocument();
}

// Paragraphs of about 700 characters, 2 MB of them: in English, or in French
// with a few Chinese words among them (accents, a typographic apostrophe
// and ideographs, two and three UTF-8 octets each, between short runs of
// ASCII).
template <typename Writer>
void prose(Writer &w, bool otherScripts = false)
{
    static const char *english[]
        = { "the", "grid",    "shows", "every", "record", "of",  "a",     "large",     "table",  "while",
            "its", "columns", "keep",  "their", "order",  "and", "width", "summaries", "follow", "filters" };
    static const char *french[] = { "la",  "grille",   "montre",  "chaque", "enregistrement", "d\u2019une", "tr\u00e8s",
                                    "grande", "table", "o\u00f9",  "ses",    "colonnes",       "gardent",     "leur",
                                    "ordre", "et",     "largeur", "r\u00e9sum\u00e9s", "suivent", "\u8868\u683c" };
    paragraphs(w, QStringLiteral("book"), 7, 120, 15, [&](QString &paragraph, int, quint32 random) {
        const int word = random % 20;
        if (otherScripts)
            paragraph += QString::fromUtf8(french[word]);
        else
            paragraph += QLatin1String(english[word]);
    });
}

template <typename Writer>
void namespaceHeavy(Writer &w)
{
    const QString ns[] = { QStringLiteral("urn:zarvel:grid"), QStringLiteral("urn:zarvel:style"),
                           QStringLiteral("urn:zarvel:data"), QStringLiteral("urn:zarvel:view") };
    const QString prefixes[] = { QStringLiteral("g"), QStringLiteral("s"), QStringLiteral("d"), QStringLiteral("v") };
    w.writeStartDocument();
    for (int k = 0; k < 4; ++k)
        w.writeNamespace(ns[k], prefixes[k]);
    w.writeStartElement(ns[0], QStringLiteral("root"));
    for (int i = 0; i < 15000; ++i) {
        w.writeStartElement(ns[i % 4], QStringLiteral("item"));
        w.writeAttribute(ns[(i + 1) % 4], QStringLiteral("ref"), QString::number(i % 100));
        w.writeAttribute(ns[(i + 2) % 4], QStringLiteral("kind"), QStringLiteral("k") + QString::number(i % 12));
        w.writeCharacters(QStringLiteral("value ") + QString::number(i % 500));
        w.writeEndElement();
    }
    w.writeEndDocument();
}

// An office-like document that binds many prefixes to many namespaces, all
// with the same local names: each section binds one of 50 prefixes to a
// namespace of its own, its items are named in it and in the one of the
// section before (declared again on the item), their attributes in it. The qualified names grow with the
// document (every section brings new ones of the same local names), so a
// writer that walks the names of a local name to find one of them takes
// time that grows with the square of the document.
template <typename Writer>
void manyNamespaces(Writer &w, qint64 xmlBytes)
{
    const QString item = QStringLiteral("item");
    const QString ref = QStringLiteral("ref");
    const QString kind = QStringLiteral("kind");
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("document"));
    // About 280 octets of XML a section.
    const qint64 sections = std::max<qint64>(1, xmlBytes / 280);
    QString before = QStringLiteral("urn:zarvel:section:start");
    w.writeNamespace(before, QStringLiteral("s"));
    for (qint64 i = 0; i < sections; ++i) {
        const QString ns = QStringLiteral("urn:zarvel:section:") + QString::number(i);
        w.writeStartElement(QStringLiteral("section"));
        w.writeNamespace(ns, QLatin1Char('p') + QString::number(i % 50));
        for (int j = 0; j < 3; ++j) {
            w.writeStartElement(j % 2 ? before : ns, item);
            w.writeAttribute(ns, ref, QString::number(i * 3 + j));
            w.writeAttribute(ns, kind, QStringLiteral("k") + QString::number(j));
            w.writeCharacters(QStringLiteral("value ") + QString::number(i % 500));
            w.writeEndElement();
        }
        w.writeEndElement();
        before = ns;
    }
    w.writeEndDocument();
}

// Orders as a SOAP-like service returns them: each field an element of its
// own in the service's namespace (more names in turn than a few), the
// order's attributes in two other namespaces and in none.
template <typename Writer>
void records(Writer &w)
{
    static const char *customers[] = { "ACME Corp", "Globex", "Initech", "Umbrella", "Hooli", "Vandelay" };
    static const char *currencies[] = { "EUR", "USD", "CHF" };
    static const char *statuses[] = { "open", "shipped", "closed" };
    const QString soap = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
    const QString xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
    const QString m = QStringLiteral("urn:zarvel:orders");
    w.writeStartDocument();
    w.writeNamespace(soap, QStringLiteral("soap"));
    w.writeNamespace(xsi, QStringLiteral("xsi"));
    w.writeNamespace(m, QStringLiteral("m"));
    w.writeStartElement(soap, QStringLiteral("Envelope"));
    w.writeStartElement(soap, QStringLiteral("Body"));
    w.writeStartElement(m, QStringLiteral("OrderList"));
    for (int i = 0; i < 6000; ++i) {
        w.writeStartElement(m, QStringLiteral("Order"));
        w.writeAttribute(m, QStringLiteral("id"), QString::number(i));
        w.writeAttribute(xsi, QStringLiteral("type"), i % 3 ? QStringLiteral("m:Retail") : QStringLiteral("m:Wholesale"));
        w.writeTextElement(m, QStringLiteral("Customer"), QString::fromLatin1(customers[i % 6]));
        w.writeStartElement(m, QStringLiteral("Amount"));
        w.writeAttribute(QStringLiteral("currency"), QString::fromLatin1(currencies[i % 3]));
        w.writeCharacters(QString::number((i * 7919) % 500000 / 100.0, 'f', 2));
        w.writeEndElement();
        w.writeTextElement(m, QStringLiteral("Date"),
                           QStringLiteral("2026-%1-%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        w.writeTextElement(m, QStringLiteral("Status"), QString::fromLatin1(statuses[i % 3]));
        w.writeEndElement();
    }
    w.writeEndDocument();
}

// A table's rows as elements of thirty attributes each, numbers and a few
// words.
template <typename Writer>
void wideRows(Writer &w)
{
    QStringList columns;
    for (int j = 0; j < 30; ++j)
        columns << QStringLiteral("c%1").arg(j);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("rows"));
    for (int i = 0; i < 4000; ++i) {
        w.writeEmptyElement(QStringLiteral("r"));
        for (int j = 0; j < 30; ++j) {
            const int k = (i * 31 + j * 17) % 7;
            w.writeAttribute(columns.at(j), k == 0 ? QStringLiteral("yes")
                                 : k == 1    ? QStringLiteral("no")
                                             : QString::number((i * 7 + j * 13) % 1000));
        }
    }
    w.writeEndDocument();
}

// The same kind of table with its cells as text elements, a row's twelve
// names in turn.
template <typename Writer>
void dataTable(Writer &w)
{
    static const char *columns[] = { "id",  "name",   "region", "qty",      "price", "total",
                                     "date", "rep", "status", "discount", "tax",   "note" };
    static const char *products[] = { "Widget", "Gadget", "Sprocket", "Gizmo", "Doohickey" };
    static const char *regions[] = { "North", "South", "East", "West" };
    static const char *reps[] = { "Ann", "Bob", "Cho", "Dee", "Eli" };
    static const char *statuses[] = { "paid", "due", "late" };
    static const char *notes[] = { "", "rush order", "gift wrap", "call first" };
    QStringList names;
    for (const char *column : columns)
        names << QLatin1String(column);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("table"));
    for (int i = 0; i < 8000; ++i) {
        const QString cells[] = { QString::number(i),
                                  QString::fromLatin1(products[i % 5]) + QLatin1Char(' ') + QString::number(i % 97),
                                  QString::fromLatin1(regions[i % 4]),
                                  QString::number((i * 37) % 500),
                                  QString::number((i * 53) % 10000 / 100.0, 'f', 2),
                                  QString::number((i * 7919) % 5000000 / 100.0, 'f', 2),
                                  QStringLiteral("2026-%1-%2").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')),
                                  QString::fromLatin1(reps[i % 5]),
                                  QString::fromLatin1(statuses[i % 3]),
                                  QString::number(i % 31) + QLatin1Char('%'),
                                  QString::number((i * 13) % 1000 / 1000.0, 'f', 3),
                                  QString::fromLatin1(notes[i % 4]) };
        w.writeStartElement(QStringLiteral("row"));
        for (int j = 0; j < 12; ++j)
            w.writeTextElement(names.at(j), cells[j]);
        w.writeEndElement();
    }
    w.writeEndDocument();
}

// A settings file of about a kilobyte: what an application writes most
// often, where the cost of a writer's start weighs as much as its names.
template <typename Writer>
void settings(Writer &w)
{
    static const char *keys[] = { "window/geometry", "window/state",  "grid/columns",  "grid/sort",
                                  "grid/filter",     "ribbon/page",   "ribbon/minimized", "docking/layout",
                                  "recent/0",        "recent/1",      "theme",         "language" };
    static const char *values[] = { "120,80,1280,800", "maximized", "id,name,amount,date", "amount desc",
                                    "[amount] > 100", "Home", "false", "panels.xml",
                                    "/home/user/orders.xlsx", "/home/user/report.finf", "Office 2019 Colorful",
                                    "en_GB" };
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("settings"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("3"));
    for (int i = 0; i < 12; ++i) {
        w.writeEmptyElement(QStringLiteral("entry"));
        w.writeAttribute(QStringLiteral("key"), QString::fromLatin1(keys[i]));
        w.writeAttribute(QStringLiteral("value"), QString::fromLatin1(values[i]));
        w.writeAttribute(QStringLiteral("type"), i % 3 ? QStringLiteral("string") : QStringLiteral("text"));
    }
    w.writeEndDocument();
}

// Paragraphs in six scripts in turn (English, Russian, Greek, Arabic, Hindi,
// Chinese), 2 MB of them: text of one, two and three UTF-8 octets a
// character, each paragraph of one script as a translated manual has them.
template <typename Writer>
void sixScripts(Writer &w)
{
    static const char *const words[6][8] = {
        { "the", "table", "keeps", "its", "order", "while", "rows", "change" },
        { "таблица", "хранит", "свой",
          "порядок", "пока", "строки",
          "меняются", "все" },
        { "ο", "πίνακας", "κρατάει",
          "τη", "σειρά", "του", "όταν",
          "γραμμές" },
        { "الجدول", "يحفظ", "ترتيبه",
          "بينما", "تتغير", "الصفوف",
          "كل", "مرة" },
        { "तालिका", "अपना", "क्रम",
          "रखती", "है", "जब", "पंक्तियाँ",
          "बदलती" },
        { "表格", "保持", "其", "顺序", "当", "行", "变化", "时" } };
    paragraphs(w, QStringLiteral("manual"), 11, 100, 12, [](QString &paragraph, int p, quint32 random) {
        paragraph += QString::fromUtf8(words[p % 6][random % 8]);
    });
}

// An application's log, 16 MB of XML: an entry per event with its time,
// level, source and thread as attributes and a message whose numbers change
// from entry to entry, so that almost every text is met once.
template <typename Writer>
void largeLog(Writer &w)
{
    static const char *levels[] = { "debug", "info", "info", "info", "warning", "error" };
    static const char *sources[] = { "grid.sort", "grid.filter", "ribbon.layout", "docking.save", "fastinfoset.write",
                                     "chart.paint", "style.load", "navigation.bar" };
    static const char *messages[] = { "sorted %1 rows in %2 ms", "filter applied: %1 of %2 rows shown",
                                      "layout of page %1 took %2 us", "saved %1 panels to layout %2",
                                      "wrote %1 octets in %2 us", "painted %1 points, %2 series" };
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("log"));
    quint32 state = 5;
    for (int i = 0; i < 120000; ++i) {
        state = state * 1103515245u + 12345u;
        const int second = i / 40;
        w.writeStartElement(QStringLiteral("entry"));
        w.writeAttribute(QStringLiteral("time"),
                         QStringLiteral("2026-12-18T%1:%2:%3.%4")
                             .arg(second / 3600 % 24, 2, 10, QLatin1Char('0'))
                             .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
                             .arg(second % 60, 2, 10, QLatin1Char('0'))
                             .arg(i % 1000, 3, 10, QLatin1Char('0')));
        w.writeAttribute(QStringLiteral("level"), QLatin1String(levels[(state >> 8) % 6]));
        w.writeAttribute(QStringLiteral("source"), QLatin1String(sources[(state >> 12) % 8]));
        w.writeAttribute(QStringLiteral("thread"), QString::number((state >> 20) % 16));
        w.writeCharacters(QString::fromLatin1(messages[(state >> 16) % 6]).arg((state >> 4) % 100000).arg(i % 977));
        w.writeEndElement();
    }
    w.writeEndDocument();
}

template <typename Writer>
void doublesAsText(Writer &w)
{
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("values"));
    for (int i = 0; i < 100000; ++i)
        w.writeTextElement(QStringLiteral("v"), QString::number(i * 0.37 + 1.0 / (i + 3), 'g', 17));
    w.writeEndDocument();
}

template <typename Writer>
void doublesTyped(Writer &w)
{
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("values"));
    for (int i = 0; i < 100000; ++i) {
        w.writeEmptyElement(QStringLiteral("v"));
        writeValue(w, QStringLiteral("d"), QVariant(i * 0.37 + 1.0 / (i + 3)));
    }
    w.writeEndDocument();
}

// Into `out`, emptied first (its memory kept): the timed rounds write into
// the same output every round, as the Java harness does. A new output of
// megabytes would fault its pages in anew whenever the C library had handed
// them back to the system since the last round, which on the machine of the
// figures below cost up to three times the write itself, in some runs and
// not in others.
template <typename Writer>
void writeWith(const Script &script, QByteArray &out)
{
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly | QIODevice::Truncate);
    Writer writer(&buffer);
    if constexpr (std::is_same_v<Writer, QXmlStreamWriter>)
        script.qt(writer);
    else
        script.stream(writer);
}

template <typename Writer>
QByteArray writeWith(const Script &script)
{
    QByteArray out;
    writeWith<Writer>(script, out);
    return out;
}

// What a document says, token by token: element names with their namespaces
// and attributes, and the text between them (adjacent text tokens joined).
// A typed value comes back from Fast Infoset in its own text form, so values
// are held as numbers where they read as numbers.
QStringList events(IXmlStreamReader &reader)
{
    QStringList out;
    QString text;
    const auto value = [](QStringView v) {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? QString::number(d, 'g', 17) : v.toString();
    };
    const auto flushText = [&] {
        if (!text.isEmpty())
            out << QStringLiteral("T ") + value(text);
        text.clear();
    };
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            flushText();
            QString e = QStringLiteral("S {") + reader.namespaceUri().toString() + QLatin1Char('}')
                + reader.name().toString();
            for (const QXmlStreamAttribute &a : reader.attributes())
                e += QStringLiteral(" {") + a.namespaceUri().toString() + QLatin1Char('}') + a.name().toString() + QLatin1Char('=')
                    + value(a.value());
            out << e;
            break;
        }
        case QXmlStreamReader::EndElement: flushText(); out << QStringLiteral("E"); break;
        case QXmlStreamReader::Characters: text += reader.text().toString(); break;
        case QXmlStreamReader::Comment: flushText(); out << QStringLiteral("C ") + reader.text().toString(); break;
        case QXmlStreamReader::ProcessingInstruction:
            flushText();
            out << QStringLiteral("P ") + reader.processingInstructionTarget().toString();
            break;
        default: break;
        }
    }
    flushText();
    if (reader.hasError())
        out << QStringLiteral("error ") + reader.errorString();
    return out;
}

template <typename Reader>
QStringList eventsOf(const QByteArray &document)
{
    QBuffer b;
    b.setData(document);
    b.open(QIODevice::ReadOnly);
    Reader r(&b);
    return events(r);
}

// A consumer uses every character it is given (a loader compares, parses or
// copies them): a sum over the units, not only the lengths, so that a reader
// that hands out a view without the characters behind it gains nothing.
qint64 consume(QStringView text)
{
    qint64 sum = text.size();
    for (const QChar c : text)
        sum += c.unicode();
    return sum;
}

// Touches what a loader touches; the sum keeps the work from being dropped.
template <typename Reader>
qint64 walk(Reader &reader)
{
    qint64 sum = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            sum += consume(reader.name()) + consume(reader.namespaceUri());
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &a : attributes)
                sum += consume(a.name()) + consume(a.value());
            break;
        }
        case QXmlStreamReader::Characters: sum += consume(reader.text()); break;
        default: break;
        }
    }
    return sum;
}

// Our reader, read as the Java harness's SAX handler reads its attributes:
// by position, from the parser's own attribute store (whose accessors the
// Java compiler inlines into the handler), as views with no call per
// attribute. attributes() would make a QXmlStreamAttributes list on top
// (the Java side makes no such copy); that path is timed beside it as
// "read FI list", and the reader's call-per-attribute accessors as "read FI
// by call". Qt's reader keeps its list anyway and hands out a reference to
// it.
qint64 walkByPosition(FastInfosetStreamReader &reader)
{
    qint64 sum = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            sum += consume(reader.name()) + consume(reader.namespaceUri());
            for (const FastInfosetAttributeView &a : reader.attributeViews())
                sum += consume(a.name) + consume(a.text);
            break;
        }
        case QXmlStreamReader::Characters: sum += consume(reader.text()); break;
        default: break;
        }
    }
    return sum;
}

qint64 walkByCall(FastInfosetStreamReader &reader)
{
    qint64 sum = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            sum += consume(reader.name()) + consume(reader.namespaceUri());
            const int count = reader.attributeCount();
            for (int i = 0; i < count; ++i)
                sum += consume(reader.attributeName(i)) + consume(reader.attributeText(i));
            break;
        }
        case QXmlStreamReader::Characters: sum += consume(reader.text()); break;
        default: break;
        }
    }
    return sum;
}

// A document's events as a SAX application hands them to a serializer:
// recorded once from the XML text, names shared as an application's
// literals are, replayed through a writer. The Java harness times its
// serializer over the same recording, so the table beside it times ours so
// too (the scripts also spend their time making the texts they write).
// An event is its kind and the places of its strings: as compact as the
// Java harness's recording (an element's attributes in one array, strings
// of one octet per Latin-1 character), since walking a recording several
// times larger than the output would take a fifth of a replay (the
// recording is out of the caches by the time its side comes round).
struct Recording
{
    enum Kind : quint32
    {
        Declare,
        Start,
        Attribute,
        End,
        Text,
        Comment,
        Instruction
    };
    struct Event
    {
        Kind kind;
        quint32 a;
        quint32 b;
        quint32 c;
    };
    std::vector<Event> events;
    // Names once each, texts one each; the first is the empty string.
    std::vector<QString> strings;

    static Recording of(const QByteArray &xml)
    {
        Recording r;
        r.strings.emplace_back();
        QHash<QString, quint32> names;
        const auto text = [&](QStringView v) {
            r.strings.push_back(v.toString());
            return quint32(r.strings.size() - 1);
        };
        const auto shared = [&](QStringView v) {
            if (v.isEmpty())
                return quint32(0);
            const QString s = v.toString();
            const auto found = names.constFind(s);
            if (found != names.constEnd())
                return *found;
            r.strings.push_back(s);
            return *names.insert(s, quint32(r.strings.size() - 1));
        };
        QXmlStreamReader reader(xml);
        while (!reader.atEnd()) {
            switch (reader.readNext()) {
            case QXmlStreamReader::StartElement:
                for (const QXmlStreamNamespaceDeclaration &d : reader.namespaceDeclarations())
                    r.events.push_back({ Declare, shared(d.namespaceUri()), shared(d.prefix()), 0 });
                r.events.push_back({ Start, shared(reader.namespaceUri()), shared(reader.name()), 0 });
                for (const QXmlStreamAttribute &a : reader.attributes())
                    r.events.push_back({ Attribute, shared(a.namespaceUri()), shared(a.name()), text(a.value()) });
                break;
            case QXmlStreamReader::EndElement: r.events.push_back({ End, 0, 0, 0 }); break;
            case QXmlStreamReader::Characters: r.events.push_back({ Text, text(reader.text()), 0, 0 }); break;
            case QXmlStreamReader::Comment: r.events.push_back({ Comment, text(reader.text()), 0, 0 }); break;
            case QXmlStreamReader::ProcessingInstruction:
                r.events.push_back({ Instruction, text(reader.processingInstructionTarget()),
                                     text(reader.processingInstructionData()), 0 });
                break;
            default: break;
            }
        }
        BenchTiming::checkOrFail(!reader.hasError(), "the XML document could not be recorded");
        return r;
    }

    // A template over the writer, as the scripts are, so that the bare
    // QXmlStreamWriter replays a document read from a file without the
    // interface's virtual calls.
    // With `fresh` every name, prefix and namespace is a string made for
    // its call (as a loader that builds its names, or a binding that
    // converts them, gives them), not one of the recording's.
    template <typename Writer>
    void replay(Writer &w, bool fresh = false) const
    {
        const QString *s = strings.data();
        const auto name = [&](quint32 at) { return fresh ? QString(s[at].constData(), s[at].size()) : s[at]; };
        w.writeStartDocument();
        for (const Event &e : events) {
            switch (e.kind) {
            case Declare: w.writeNamespace(name(e.a), name(e.b)); break;
            case Start: w.writeStartElement(name(e.a), name(e.b)); break;
            case Attribute: w.writeAttribute(name(e.a), name(e.b), s[e.c]); break;
            case End: w.writeEndElement(); break;
            case Text: w.writeCharacters(s[e.a]); break;
            case Comment: w.writeComment(s[e.a]); break;
            case Instruction: w.writeProcessingInstruction(s[e.a], s[e.b]); break;
            }
        }
        w.writeEndDocument();
    }
};

// A document read from an XML file, written by every writer as its
// recording replays it.
Script replayScript(std::shared_ptr<const Recording> recording)
{
    return script([recording](auto &w) { recording->replay(w); });
}

using Timing = BenchTiming::Figures;

// The independent Java implementation (Debian's libfastinfoset-java), run as
// a black box by a small harness over the same documents: a child process
// that loads them once, warms up, and then times one parse or serialize per
// request, so that its rounds take turns with ours. Any failure of the child
// (an exception, a wrong or missing answer, an exit) ends the benchmark with
// its message, and every read of it has a time limit, so a stuck child cannot
// hang the run.
class JavaChild
{
public:
    struct Document
    {
        QByteArray fi;
        QByteArray xml;
    };

    // False, with the reason printed, when Java or the library is not
    // installed: the comparison is left out then.
    bool start(const std::vector<Document> &documents)
    {
        const char *jar = "/usr/share/java/FastInfoset.jar";
        const QString java = QStandardPaths::findExecutable(QStringLiteral("java"));
        if (java.isEmpty() || !QFileInfo::exists(QLatin1String(jar))) {
            std::printf("Java or libfastinfoset-java is not installed: no comparison with the Java implementation.\n");
            return false;
        }
        if (!m_dir.isValid())
            fail("no folder for the Java implementation's documents");
        // ZVL_JAVA_OPTIONS, split at spaces, goes to the virtual machine
        // first: its figures depend much on its collector, which it picks
        // by the machine's processors unless told.
        QStringList arguments = qEnvironmentVariable("ZVL_JAVA_OPTIONS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        arguments << QStringLiteral("-cp") << QLatin1String(jar) << QStringLiteral(ZARVEL_FI_TIMING_JAVA);
        for (size_t i = 0; i < documents.size(); ++i) {
            const QString fi = m_dir.filePath(QStringLiteral("%1.fi").arg(i));
            const QString xml = m_dir.filePath(QStringLiteral("%1.xml").arg(i));
            QFile f(fi);
            QFile x(xml);
            if (!f.open(QIODevice::WriteOnly) || f.write(documents[i].fi) != documents[i].fi.size()
                || !x.open(QIODevice::WriteOnly) || x.write(documents[i].xml) != documents[i].xml.size())
                fail("the documents for the Java implementation could not be written");
            arguments << QString::number(i) << fi << xml << outputPath(i);
        }
        m_process.start(java, arguments);
        if (!m_process.waitForStarted(60 * 1000))
            fail("the Java implementation did not start");
        // Compiling the harness, loading and warming up take a while.
        // "ready", and the thread that times its runs when the child can
        // tell it.
        const QList<QByteArray> ready = readLine(10 * 60 * 1000, "the Java implementation's warm-up").split(' ');
        if (ready.value(0) != "ready")
            fail("the Java implementation did not get ready", ready.join(' '));
        m_timingThread = ready.value(1).toLongLong();
        return true;
    }

    // Keeps the child's timing thread on processor `cpu` (ours), so that
    // each side's runs see the same one. Only that thread: the rest of the
    // virtual machine (its collector, its compiler) keeps the processors it
    // was started with, and so the collector it picks by them.
    void pin(int cpu)
    {
        if (m_timingThread > 0 && BenchTiming::pinThread(m_timingThread, cpu))
            std::printf("the Java implementation timed on processor %d too\n", cpu);
        else
            std::printf("the Java implementation timed on whichever processor the system picks\n");
    }

    ~JavaChild()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10 * 1000)) {
            m_process.kill();
            m_process.waitForFinished(10 * 1000);
        }
    }

    // One timed run: its milliseconds and the figure that goes with it (the
    // parse's sum, the serialized octets).
    std::pair<double, qint64> timed(const char *what, size_t document)
    {
        const QList<QByteArray> words = ask(QByteArray(what) + ' ' + QByteArray::number(qulonglong(document)));
        bool msOk = false;
        bool figureOk = false;
        const double ms = words.size() == 2 ? words[0].toDouble(&msOk) : 0;
        const qint64 figure = words.size() == 2 ? words[1].toLongLong(&figureOk) : 0;
        if (!msOk || !figureOk || ms < 0)
            fail("the Java implementation answered something else than a time and a figure",
                 words.join(' '));
        return { ms, figure };
    }

    // The serializer's last output of a document.
    QByteArray output(size_t document)
    {
        ask("save " + QByteArray::number(qulonglong(document)));
        QFile file(outputPath(document));
        if (!file.open(QIODevice::ReadOnly))
            fail("the Java serializer's output could not be read");
        return file.readAll();
    }

private:
    QString outputPath(size_t document) const { return m_dir.filePath(QStringLiteral("%1.java.fi").arg(document)); }

    // The words after "ok" of the answer to a command.
    QList<QByteArray> ask(const QByteArray &command)
    {
        if (m_process.write(command + '\n') != command.size() + 1)
            fail("a command could not be sent to the Java implementation", command);
        const QByteArray line = readLine(2 * 60 * 1000, command.constData());
        QList<QByteArray> words = line.split(' ');
        if (words.value(0) != "ok")
            fail("the Java implementation failed", command + " -> " + line);
        words.removeFirst();
        return words;
    }

    QByteArray readLine(int timeoutMs, const char *what)
    {
        QElapsedTimer timer;
        timer.start();
        while (!m_process.canReadLine()) {
            if (m_process.state() == QProcess::NotRunning)
                fail("the Java implementation ended without an answer", what);
            const qint64 left = timeoutMs - timer.elapsed();
            if (left <= 0)
                fail("the Java implementation did not answer in time", what);
            m_process.waitForReadyRead(int(std::min<qint64>(left, 1000)));
        }
        return m_process.readLine().trimmed();
    }

    [[noreturn]] void fail(const char *what, const QByteArray &detail = QByteArray())
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10 * 1000);
        }
        const QByteArray error = m_process.readAllStandardError().trimmed();
        std::fprintf(stderr, "%s%s%s\n", what, detail.isEmpty() ? "" : ": ", detail.left(400).constData());
        if (!error.isEmpty())
            std::fprintf(stderr, "the Java implementation's errors:\n%s\n", error.right(2000).constData());
        BenchTiming::checkOrFail(false, "the Java implementation did not run through");
        std::abort();
    }

    QTemporaryDir m_dir;
    QProcess m_process;
    qint64 m_timingThread = 0;
};

// A recording replayed into `out` (emptied, its memory kept), its names
// held or made afresh for each call.
template <typename Writer>
void replayInto(const Recording &recording, bool fresh, QByteArray &out)
{
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly | QIODevice::Truncate);
    Writer writer(&buffer);
    recording.replay(writer, fresh);
}

// The replays of one document with names held and made afresh, ours and
// QXmlStreamWriter's called the same way.
struct Replays
{
    QString name;
    Timing held;
    Timing fresh;
    Timing qtHeld;
    Timing qtFresh;
};

void replayTable(const std::vector<Replays> &replays)
{
    std::printf("\nreplays, names held or made afresh for every call (ms min/med)\n");
    std::printf("%-20s | %-23s %-23s %-15s | %-23s %-23s | %-15s %-15s\n", "document", "replay FI held",
                "replay FI fresh", "fresh/held", "QXmlStreamWriter held", "QXmlStreamWriter fresh",
                "QXSW/FI held", "QXSW/FI fresh");
    for (const Replays &r : replays) {
        std::printf("%-20s | %9.3f / %-11.3f %9.3f / %-11.3f %5.2fx / %-6.2fx | %9.3f / %-11.3f %9.3f / %-11.3f | "
                    "%5.2fx / %-6.2fx %5.2fx / %-6.2fx\n",
                    qPrintable(r.name), r.held.min(), r.held.median(), r.fresh.min(), r.fresh.median(),
                    r.fresh.min() / r.held.min(), r.fresh.median() / r.held.median(), r.qtHeld.min(),
                    r.qtHeld.median(), r.qtFresh.min(), r.qtFresh.median(), r.qtHeld.min() / r.held.min(),
                    r.qtHeld.median() / r.held.median(), r.qtFresh.min() / r.fresh.min(),
                    r.qtFresh.median() / r.fresh.median());
    }
}

// Our figures of one document, for the table beside the Java implementation.
struct Ours
{
    QString name;
    // Our output of the recording, which the Java serializer's output is
    // weighed against (the script may write typed values the recording
    // holds as text).
    QByteArray replayed;
    Timing read;
    Timing replay;
    Timing javaParse;
    Timing javaSerialize;
    QByteArray javaFi;
    // Whether the Java parse's sum differs from ours (a typed value read
    // back in another text form).
    bool javaSumDiffers;
};

void javaTable(const std::vector<Ours> &ours)
{
    const QByteArray options = qgetenv("ZVL_JAVA_OPTIONS");
    std::printf("\nJava options: %s\n", options.isEmpty() ? "none (the virtual machine's defaults)" : options.constData());
    std::printf("%-20s | %-23s %-23s %-15s | %-23s %-23s %-15s | %10s %10s\n", "document", "read FI ms min/med",
                "Java SAX parse", "Java/FI min/med", "replay FI ms min/med", "Java SAX serialize", "Java/FI min/med",
                "replay FI B", "Java FI B");
    for (const Ours &o : ours) {
        const Timing &p = o.javaParse;
        const Timing &s = o.javaSerialize;
        std::printf("%-20s | %9.2f / %-11.2f %9.2f / %-11.2f %5.2fx / %-6.2fx | %9.2f / %-11.2f %9.2f / %-11.2f "
                    "%5.2fx / %-6.2fx | %10lld %10lld%s\n",
                    qPrintable(o.name), o.read.min(), o.read.median(), p.min(), p.median(), p.min() / o.read.min(),
                    p.median() / o.read.median(), o.replay.min(), o.replay.median(), s.min(), s.median(),
                    s.min() / o.replay.min(), s.median() / o.replay.median(), qint64(o.replayed.size()),
                    qint64(o.javaFi.size()), o.javaSumDiffers ? "  (typed values read back in another text form)" : "");
    }
}
} // namespace

// `--namespace-scaling`: the document of many prefixes and namespaces above
// at 1 MB and 10 MB of XML, written by our writer and by QXmlStreamWriter in
// turn. Checked: both documents read back alike. Linear means the time per
// megabyte stays as the document grows, and the ratio with it.
// With `--profile-side 3` only our writer runs, unchecked, for a profile.
int namespaceScaling(int rounds, int profileSide)
{
    if (profileSide >= 0) {
        const Script doc = script([](auto &w) { manyNamespaces(w, qint64(10) << 20); });
        QByteArray fi;
        const Timing t = BenchTiming::interleave(rounds, { [&] { writeWith<FastInfosetStreamWriter>(doc, fi); } })[0];
        std::printf("10 MB, our writer alone: %.2f / %.2f ms (min / median)\n", t.min(), t.median());
        return 0;
    }
    std::printf("many prefixes and namespaces, same local names; %d rounds, ms\n", rounds);
    std::printf("%-10s %10s %10s | %-23s %-23s %-15s | %s\n", "XML size", "XML B", "FI B", "write FI min/med",
                "write QXmlStreamWriter", "FI/QXSW min/med", "FI ms per MB of XML (min)");
    for (const qint64 size : { qint64(1) << 20, qint64(10) << 20 }) {
        const Script doc = script([size](auto &w) { manyNamespaces(w, size); });
        QByteArray fi;
        QByteArray xml;
        const std::vector<Timing> t = BenchTiming::interleave(
            rounds, { [&] { writeWith<FastInfosetStreamWriter>(doc, fi); }, [&] { writeWith<QXmlStreamWriter>(doc, xml); } },
            true);
        const QStringList fiEvents = eventsOf<FastInfosetStreamReader>(fi);
        const QStringList xmlEvents = eventsOf<XmlStreamReader>(xml);
        for (qsizetype i = 0; i < std::min(fiEvents.size(), xmlEvents.size()); ++i) {
            if (fiEvents.at(i) != xmlEvents.at(i)) {
                std::printf("event %lld: ours %s, QXmlStreamWriter's %s\n", qint64(i), qPrintable(fiEvents.at(i)),
                            qPrintable(xmlEvents.at(i)));
                break;
            }
        }
        BenchTiming::checkOrFail(fiEvents.size() > 2 && xmlEvents == fiEvents,
                                 "QXmlStreamWriter's document differs from ours");
        std::printf("%-10s %10lld %10lld | %9.2f / %-11.2f %9.2f / %-11.2f %5.2fx / %-6.2fx | %.1f\n",
                    size < (qint64(10) << 20) ? "1 MB" : "10 MB", qint64(xml.size()), qint64(fi.size()), t[0].min(),
                    t[0].median(), t[1].min(), t[1].median(), t[0].min() / t[1].min(), t[0].median() / t[1].median(),
                    t[0].min() / (double(xml.size()) / (1 << 20)));
        std::fflush(stdout);
    }
    return 0;
}

int main(int argc, char **argv)
{
    // Measured without a window: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Whether a document writes typed values through their algorithms: the
    // Java parser hands those out in its own text form, so its sum may differ
    // from ours there (and only there).
    struct Document
    {
        const char *name;
        Script script;
        bool typedValues;
    };
    std::vector<Document> documents = { { "settings 1 KB", script([](auto &w) { settings(w); }), false },
                                   { "grid layout", script([](auto &w) { gridLayout(w); }), false },
                                   { "tree + images", script([](auto &w) { treeWithImages(w, false); }), true },
                                   { "tree + images (text)", script([](auto &w) { treeWithImages(w, true); }), true },
                                   { "prose 2 MB", script([](auto &w) { prose(w); }), false },
                                   { "prose other scripts", script([](auto &w) { prose(w, true); }), false },
                                   { "namespaces", script([](auto &w) { namespaceHeavy(w); }), false },
                                   { "records", script([](auto &w) { records(w); }), false },
                                   { "wide rows", script([](auto &w) { wideRows(w); }), false },
                                   { "data table", script([](auto &w) { dataTable(w); }), false },
                                   { "doubles text", script([](auto &w) { doublesAsText(w); }), false },
                                   { "doubles typed", script([](auto &w) { doublesTyped(w); }), true },
                                   { "office namespaces", script([](auto &w) { manyNamespaces(w, qint64(1) << 20); }), false },
                                   { "six scripts", script([](auto &w) { sixScripts(w); }), false },
                                   { "log 16 MB", script([](auto &w) { largeLog(w); }), false } };

    // `--rounds N` sets the rounds (11 by default); other arguments, when
    // given, pick the documents whose names contain one of them (for a
    // profile of one document).
    QStringList only = app.arguments().mid(1);
    int rounds = 11;
    // `--xml FILE` (any number of times) adds a document read from an XML
    // file, for documents other than the generated ones; given alone, only
    // those run.
    std::deque<QByteArray> fileNames;
    for (qsizetype at; (at = only.indexOf(QStringLiteral("--xml"))) >= 0;) {
        BenchTiming::checkOrFail(at + 1 < only.size(), "--xml needs a file");
        const QString path = only.at(at + 1);
        only.remove(at, 2);
        QFile file(path);
        BenchTiming::checkOrFail(file.open(QIODevice::ReadOnly),
                                 qPrintable(QStringLiteral("%1 could not be read: %2").arg(path, file.errorString())));
        const QByteArray xml = file.readAll();
        fileNames.push_back(QFileInfo(path).fileName().toUtf8());
        documents.push_back({ fileNames.back().constData(),
                              replayScript(std::make_shared<const Recording>(Recording::of(xml))), false });
    }
    if (const qsizetype at = only.indexOf(QStringLiteral("--rounds")); at >= 0 && at + 1 < only.size()) {
        rounds = std::max(1, only.at(at + 1).toInt());
        only.remove(at, 2);
    }
    if (only.removeOne(QStringLiteral("--namespace-scaling"))) {
        const qsizetype at = only.indexOf(QStringLiteral("--profile-side"));
        return namespaceScaling(rounds, at >= 0 && at + 1 < only.size() ? only.at(at + 1).toInt() : -1);
    }
    // `--save DIR` keeps every document's Fast Infoset and XML octets there,
    // to compare a writer's output across changes.
    QString saveDir;
    if (const qsizetype at = only.indexOf(QStringLiteral("--save")); at >= 0 && at + 1 < only.size()) {
        saveDir = only.at(at + 1);
        only.remove(at, 2);
    }
    // `--profile-side K` runs only the K-th timed side (0 read FI, 3 write
    // FI, 6 replay the recording through FI, 7 read FI through attributes(),
    // 8 read FI by a call per attribute, 9 replay with names made afresh),
    // for a profile of that side alone
    // (or a quick comparison of two builds); its figures are not checked.
    int profileSide = -1;
    // `--no-pin` leaves the timed threads to the system's scheduling
    // instead of keeping them on one processor (see BenchTiming::pinThread()).
    const bool pinned = !only.removeOne(QStringLiteral("--no-pin"));
    const bool cold = only.removeOne(QStringLiteral("--cold"));
    std::vector<char> coldBuffer(cold ? size_t(64) << 20 : 0);
    if (const qsizetype at = only.indexOf(QStringLiteral("--profile-side")); at >= 0 && at + 1 < only.size()) {
        profileSide = only.at(at + 1).toInt();
        only.remove(at, 2);
    }
    // Every document is written first: the Java child loads them all once,
    // before the rounds.
    struct Written
    {
        const char *name;
        const Script *script;
        bool typedValues;
        QByteArray xml;
        QByteArray fi;
        QByteArray qtXml;
    };
    std::vector<Written> written;
    const size_t generated = documents.size() - fileNames.size();
    for (size_t i = 0; i < documents.size(); ++i) {
        const auto &[name, script, typedValues] = documents[i];
        const bool picked = only.isEmpty() ? fileNames.empty() || i >= generated
                                           : i >= generated || std::any_of(only.begin(), only.end(), [&](const QString &o) {
                                                 return QLatin1String(name).contains(o);
                                             });
        if (!picked)
            continue;
        written.push_back({ name, &script, typedValues, writeWith<XmlStreamWriter>(script), writeWith<FastInfosetStreamWriter>(script),
                            writeWith<QXmlStreamWriter>(script) });
    }
    JavaChild javaChild;
    bool java = false;
    if (profileSide < 0) {
        std::vector<JavaChild::Document> javaDocuments;
        for (const Written &w : written)
            javaDocuments.push_back({ w.fi, w.xml });
        java = javaChild.start(javaDocuments);
    }
    // After the child started: it inherits no pinning, and with it no
    // machine of one processor.
    if (pinned) {
        const int cpu = BenchTiming::pinToCurrentProcessor();
        if (java && cpu >= 0)
            javaChild.pin(cpu);
    }
    std::printf("%-20s %10s %10s %6s | %-23s %-23s %-23s %-15s %-15s %-23s %-23s | %-23s %-23s %-23s %-15s %-13s\n",
                "document", "XML B", "FI B", "FI/XML", "read FI ms min/med", "read XmlStreamReader",
                "read QXmlStreamReader", "QXSR/FI min/med", "XSR/FI min/med", "read FI list min/med", "read FI by call",
                "write FI ms min/med",
                "write XmlStreamWriter", "write QXmlStreamWriter", "XSW/FI min/med", "QXSW/FI min/med");
    std::vector<Ours> ours;
    std::vector<Replays> replays;
    for (size_t index = 0; index < written.size(); ++index) {
        const char *name = written[index].name;
        const Script &script = *written[index].script;
        const QByteArray &xml = written[index].xml;
        const QByteArray &fi = written[index].fi;
        const QByteArray &qtXml = written[index].qtXml;
        if (!saveDir.isEmpty()) {
            for (const auto &[suffix, octets] : { std::pair{ "fi", &fi }, std::pair{ "xml", &xml } }) {
                QFile file(saveDir + QLatin1Char('/') + QString::fromLatin1(name).replace(QLatin1Char(' '), QLatin1Char('_'))
                           + QLatin1Char('.') + QLatin1String(suffix));
                BenchTiming::checkOrFail(file.open(QIODevice::WriteOnly) && file.write(*octets) == octets->size(),
                                         "a document could not be saved");
            }
        }
        const Recording recording = Recording::of(xml);
        QByteArray replayed;
        replayed.reserve(fi.size() + 1024);
        qint64 sums[5] = { 0, 0, 0, 0, 0 };
        QByteArray fiWritten;
        QByteArray xmlWritten;
        QByteArray qtXmlWritten;
        QByteArray replayedFresh;
        QByteArray qtReplayed;
        QByteArray qtReplayedFresh;
        // Our reader over the document, walked one of the ways above.
        const auto readFi = [&fi](qint64 (*walker)(FastInfosetStreamReader &)) {
            QBuffer b;
            b.setData(fi);
            b.open(QIODevice::ReadOnly);
            FastInfosetStreamReader r(&b);
            return walker(r);
        };
        // Every run once per round, in turn, so that load from elsewhere on the
        // machine falls on all of them alike.
        std::vector<std::function<void()>> sides{ [&] { sums[0] = readFi(walkByPosition); },
              [&] {
                  QBuffer b;
                  b.setData(xml);
                  b.open(QIODevice::ReadOnly);
                  XmlStreamReader r(&b);
                  sums[1] = walk(r);
              },
              [&] {
                  QXmlStreamReader r(xml);
                  sums[2] = walk(r);
              },
              [&] { writeWith<FastInfosetStreamWriter>(script, fiWritten); },
              [&] { writeWith<XmlStreamWriter>(script, xmlWritten); },
              [&] { writeWith<QXmlStreamWriter>(script, qtXmlWritten); },
              [&] {
                  // Into an output of the document's size and a little
                  // more, as the Java harness gives its serializer.
                  QBuffer buffer(&replayed);
                  buffer.open(QIODevice::WriteOnly | QIODevice::Truncate);
                  FastInfosetStreamWriter writer(&buffer);
                  recording.replay(writer);
              },
              [&] { sums[3] = readFi(walk<FastInfosetStreamReader>); },
              [&] { sums[4] = readFi(walkByCall); },
              [&] { replayInto<FastInfosetStreamWriter>(recording, true, replayedFresh); },
              [&] { replayInto<QXmlStreamWriter>(recording, false, qtReplayed); },
              [&] { replayInto<QXmlStreamWriter>(recording, true, qtReplayedFresh); } };
        if (profileSide >= 0) {
            for (size_t k = 0; k < sides.size(); ++k)
                if (int(k) != profileSide)
                    sides[k] = [] { };
            // With `--cold` the side finds the caches as the other sides
            // leave them in a full run: its own data out of them.
            if (cold)
                sides[profileSide == 0 ? 1 : 0] = [&coldBuffer] {
                    for (size_t i = 0; i < coldBuffer.size(); i += 64)
                        coldBuffer[i] = char(coldBuffer[i] + 1);
                };
        }
        // The Java child's runs, right after ours in the same round; the time
        // taken is the child's own figure, not the time of the exchange.
        Timing javaParse;
        Timing javaSerialize;
        std::vector<qint64> javaSums;
        std::vector<qint64> javaSizes;
        if (java) {
            sides.push_back([&] {
                const auto [ms, sum] = javaChild.timed("parse", index);
                javaParse.ms.push_back(ms);
                javaSums.push_back(sum);
            });
            sides.push_back([&] {
                const auto [ms, size] = javaChild.timed("serialize", index);
                javaSerialize.ms.push_back(ms);
                javaSizes.push_back(size);
            });
        }
        const std::vector<Timing> t = BenchTiming::interleave(rounds, sides, false);
        if (profileSide >= 0 && profileSide < int(t.size()))
            std::printf("%s: side %d alone %.3f / %.3f ms (min / median)\n", name, profileSide, t[profileSide].min(),
                        t[profileSide].median());
        // All three writers must have written the same document: both XML
        // texts, read by Qt's reader, and ours, read by our reader, give the
        // same elements, attributes and text. Checked after the rounds: the
        // event lists' many small strings left the heap in a state that
        // slowed the readers' rounds taken after them.
        QStringList fiEvents;
        {
            fiEvents = eventsOf<FastInfosetStreamReader>(fi);
            BenchTiming::checkOrFail(fiEvents.size() > 2 && eventsOf<XmlStreamReader>(xml) == fiEvents,
                                     "XmlStreamWriter's document differs from ours");
            BenchTiming::checkOrFail(eventsOf<XmlStreamReader>(qtXml) == fiEvents,
                                     "QXmlStreamWriter's document differs from ours");
            if (profileSide < 0) {
                BenchTiming::checkOrFail(eventsOf<FastInfosetStreamReader>(replayed) == fiEvents,
                                         "the replayed recording differs from the document");
                // Names made afresh must write what the same names held do.
                BenchTiming::checkOrFail(replayedFresh == replayed, "our replay of fresh names differs");
                BenchTiming::checkOrFail(qtReplayedFresh == qtReplayed && eventsOf<XmlStreamReader>(qtReplayed) == fiEvents,
                                         "QXmlStreamWriter's replay differs from the document");
            }
        }
        const Timing &fiRead = t[0];
        const Timing &xsrRead = t[1];
        const Timing &qxsrRead = t[2];
        const Timing &fiWrite = t[3];
        const Timing &xmlWrite = t[4];
        const Timing &qtWrite = t[5];
        // The timed runs must have done the work: the same octets as the
        // untimed writes, and the same content through every reader (typed
        // values read back in their own text form, so only the XML readers
        // are held to equal sums there).
        const char *note = "";
        if (fiWritten != fi || xmlWritten != xml || qtXmlWritten != qtXml)
            note = "  (output differs between rounds)";
        else if (sums[1] != sums[2])
            note = "  (XML readers disagree)";
        else if (sums[0] != sums[3] || sums[0] != sums[4])
            note = "  (our reader's attribute paths disagree)";
        else if (sums[0] != sums[2])
            note = "  (typed values read back in their own text form)";
        std::printf("%-20s %10lld %10lld %6.2f | %9.2f / %-11.2f %9.2f / %-11.2f %9.2f / %-11.2f %5.2fx / %-6.2fx "
                    "%5.2fx / %-6.2fx %9.2f / %-11.2f %9.2f / %-11.2f | %9.2f / %-11.2f %9.2f / %-11.2f %9.2f / %-11.2f %5.2fx / %-6.2fx "
                    "%5.2fx / %-5.2fx%s\n",
                    name, qint64(xml.size()), qint64(fi.size()), double(fi.size()) / xml.size(), fiRead.min(),
                    fiRead.median(), xsrRead.min(), xsrRead.median(), qxsrRead.min(), qxsrRead.median(),
                    qxsrRead.min() / fiRead.min(), qxsrRead.median() / fiRead.median(), xsrRead.min() / fiRead.min(),
                    xsrRead.median() / fiRead.median(), t[7].min(), t[7].median(), t[8].min(), t[8].median(), fiWrite.min(), fiWrite.median(), xmlWrite.min(), xmlWrite.median(),
                    qtWrite.min(), qtWrite.median(), xmlWrite.min() / fiWrite.min(),
                    xmlWrite.median() / fiWrite.median(), qtWrite.min() / fiWrite.min(),
                    qtWrite.median() / fiWrite.median(), note);
        std::fflush(stdout);
        if (!saveDir.isEmpty() && profileSide < 0) {
            QFile file(saveDir + QLatin1Char('/')
                       + QString::fromLatin1(name).replace(QLatin1Char(' '), QLatin1Char('_'))
                       + QLatin1String(".replay.fi"));
            BenchTiming::checkOrFail(file.open(QIODevice::WriteOnly) && file.write(replayed) == replayed.size(),
                                     "a document could not be saved");
        }
        replays.push_back({ QLatin1String(name), t[6], t[9], t[10], t[11] });
        if (!java)
            continue;
        // The Java runs must have done the work too: the same sum and the
        // same output size every round, and its serializer's output held to
        // what ours is held to: our reader reads the same document from it.
        // Its parse's sum must equal ours, unless the document holds typed
        // values.
        BenchTiming::checkOrFail(javaSums.size() == size_t(rounds) && javaSizes.size() == size_t(rounds),
                                 "the Java implementation missed rounds");
        BenchTiming::checkOrFail(std::adjacent_find(javaSums.begin(), javaSums.end(), std::not_equal_to<>()) == javaSums.end()
                                     && std::adjacent_find(javaSizes.begin(), javaSizes.end(), std::not_equal_to<>())
                                         == javaSizes.end(),
                                 "the Java implementation's results differ between rounds");
        BenchTiming::checkOrFail(written[index].typedValues || javaSums.front() == sums[0],
                                 "the Java parser's sum differs from ours");
        const QByteArray javaFi = javaChild.output(index);
        BenchTiming::checkOrFail(qint64(javaFi.size()) == javaSizes.back() && !javaFi.isEmpty()
                                     && eventsOf<FastInfosetStreamReader>(javaFi) == fiEvents,
                                 "the Java serializer's document differs from ours");
        if (!saveDir.isEmpty()) {
            QFile file(saveDir + QLatin1Char('/') + QString::fromLatin1(name).replace(QLatin1Char(' '), QLatin1Char('_'))
                       + QLatin1String(".java.fi"));
            BenchTiming::checkOrFail(file.open(QIODevice::WriteOnly) && file.write(javaFi) == javaFi.size(),
                                     "a document could not be saved");
        }
        ours.push_back({ QLatin1String(name), replayed, fiRead, t[6], javaParse, javaSerialize, javaFi,
                         javaSums.front() != sums[0] });
    }
    if (profileSide < 0)
        replayTable(replays);
    if (java)
        javaTable(ours);
    return 0;
}
