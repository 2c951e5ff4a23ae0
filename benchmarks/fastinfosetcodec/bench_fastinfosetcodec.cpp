// SPDX-License-Identifier: MIT
// Sizes and reading/writing speed of Fast Infoset against XML over
// generated documents. Every reader touches every token's names,
// attributes and text; each document is written by the same script through
// FastInfosetStreamWriter and XmlStreamWriter.

#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>
#include <xmlstream.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qstringlist.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qimage.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace
{
using Script = std::function<void(IXmlStreamWriter &)>;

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

void gridLayout(IXmlStreamWriter &w)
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
void treeWithImages(IXmlStreamWriter &w, bool numbersAsText)
{
    static const QByteArray images[] = { pngImage(3), pngImage(5), pngImage(11) };
    const auto number = [&](const QString &name, const QVariant &value) {
        if (numbersAsText)
            w.writeAttribute(name, qvariant_to_xml(value));
        else
            w.writeAttributeValue(name, value);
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
                w.writeAttributeValue(QStringLiteral("image"), QVariant(images[i % 3]));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndDocument();
}

void prose(IXmlStreamWriter &w)
{
    static const char *words[]
        = { "the", "grid",    "shows", "every", "record", "of",  "a",     "large",     "table",  "while",
            "its", "columns", "keep",  "their", "order",  "and", "width", "summaries", "follow", "filters" };
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("book"));
    quint32 state = 7;
    qint64 total = 0;
    while (total < 2 * 1024 * 1024) {
        QString paragraph;
        for (int i = 0; i < 120; ++i) {
            state = state * 1103515245u + 12345u;
            paragraph += QLatin1String(words[(state >> 16) % 20]);
            paragraph += QLatin1Char(i % 15 == 14 ? '.' : ' ');
        }
        total += paragraph.size();
        w.writeTextElement(QStringLiteral("p"), paragraph);
    }
    w.writeEndDocument();
}

void namespaceHeavy(IXmlStreamWriter &w)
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

void doublesAsText(IXmlStreamWriter &w)
{
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("values"));
    for (int i = 0; i < 100000; ++i)
        w.writeTextElement(QStringLiteral("v"), QString::number(i * 0.37 + 1.0 / (i + 3), 'g', 17));
    w.writeEndDocument();
}

void doublesTyped(IXmlStreamWriter &w)
{
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("values"));
    for (int i = 0; i < 100000; ++i) {
        w.writeEmptyElement(QStringLiteral("v"));
        w.writeAttributeValue(QStringLiteral("d"), QVariant(i * 0.37 + 1.0 / (i + 3)));
    }
    w.writeEndDocument();
}

template <typename Writer>
QByteArray writeWith(const Script &script)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    Writer writer(&buffer);
    script(writer);
    return out;
}

// Touches what a loader touches; the sum keeps the work from being dropped.
template <typename Reader>
qint64 walk(Reader &reader)
{
    qint64 sum = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            sum += reader.name().size() + reader.namespaceUri().size();
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute &a : attributes)
                sum += a.name().size() + a.value().size();
            break;
        }
        case QXmlStreamReader::Characters: sum += reader.text().size(); break;
        default: break;
        }
    }
    return sum;
}

struct Timing
{
    double min;
    double median;
};

Timing summary(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return { times.front(), times[times.size() / 2] };
}

// The sides take turns round by round, each round starting one side later,
// so a slow or fast spell of the machine falls on all of them.
std::vector<Timing> measureTogether(int rounds, const std::vector<std::function<void()>> &runs)
{
    const size_t n = runs.size();
    std::vector<std::vector<double>> times(n);
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        for (size_t k = 0; k < n; ++k) {
            const size_t side = (size_t(i) + k) % n;
            timer.start();
            runs[side]();
            times[side].push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    std::vector<Timing> out;
    for (const std::vector<double> &t : times)
        out.push_back(summary(t));
    return out;
}
} // namespace

int main(int argc, char **argv)
{
    // Measured without a window: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rounds = 7;
    const std::pair<const char *, Script> documents[]
        = { { "grid layout", gridLayout },
            { "tree + images", [](IXmlStreamWriter &w) { treeWithImages(w, false); } },
            { "tree + images (text)", [](IXmlStreamWriter &w) { treeWithImages(w, true); } },
            { "prose 2 MB", prose },
            { "namespaces", namespaceHeavy },
            { "doubles text", doublesAsText },
            { "doubles typed", doublesTyped } };

    std::printf("%-20s %10s %10s %6s | %-23s %-23s %-23s %-15s %-15s | %-23s %-23s %-13s\n", "document", "XML B",
                "FI B", "FI/XML", "read FI ms min/med", "read XmlStreamReader", "read QXmlStreamReader",
                "QXSR/FI min/med", "XSR/FI min/med", "write FI ms min/med", "write XmlStreamWriter", "XSW/FI min/med");
    // Arguments, when given, pick the documents whose names contain one of them
    // (for a profile of one document).
    const QStringList only = app.arguments().mid(1);
    QStringList mismatches;
    for (const auto &[name, script] : documents) {
        if (!only.isEmpty() && std::none_of(only.begin(), only.end(), [&](const QString &o) {
                return QLatin1String(name).contains(o);
            }))
            continue;
        const QByteArray xml = writeWith<XmlStreamWriter>(script);
        const QByteArray fi = writeWith<FastInfosetStreamWriter>(script);
        qint64 sums[3] = { 0, 0, 0 };
        QByteArray written[2];
        const std::vector<Timing> t = measureTogether(
            rounds,
            { [&] {
                 QBuffer b;
                 b.setData(fi);
                 b.open(QIODevice::ReadOnly);
                 FastInfosetStreamReader r(&b);
                 sums[0] = walk(r);
             },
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
              [&] { written[0] = writeWith<FastInfosetStreamWriter>(script); },
              [&] { written[1] = writeWith<XmlStreamWriter>(script); } });
        const Timing &fiRead = t[0];
        const Timing &xsrRead = t[1];
        const Timing &qxsrRead = t[2];
        const Timing &fiWrite = t[3];
        const Timing &xmlWrite = t[4];
        // Every reader must have seen the same names, attributes and text,
        // and each writer must have written what it wrote before.
        if (sums[0] != sums[1] || sums[1] != sums[2] || written[0] != fi || written[1] != xml)
            mismatches.append(QLatin1String(name));
        std::printf("%-20s %10lld %10lld %6.2f | %9.2f / %-11.2f %9.2f / %-11.2f %9.2f / %-11.2f %5.2fx / %-6.2fx "
                    "%5.2fx / %-6.2fx | %9.2f / %-11.2f %9.2f / %-11.2f %5.2fx / %-5.2fx%s\n",
                    name, qint64(xml.size()), qint64(fi.size()), double(fi.size()) / xml.size(), fiRead.min,
                    fiRead.median, xsrRead.min, xsrRead.median, qxsrRead.min, qxsrRead.median,
                    qxsrRead.min / fiRead.min, qxsrRead.median / fiRead.median, xsrRead.min / fiRead.min,
                    xsrRead.median / fiRead.median, fiWrite.min, fiWrite.median, xmlWrite.min, xmlWrite.median,
                    xmlWrite.min / fiWrite.min, xmlWrite.median / fiWrite.median,
                    sums[0] == sums[1] && sums[1] == sums[2] ? "" : "  (readers disagree)");
    }
    if (!mismatches.isEmpty()) {
        std::fprintf(stderr, "check failed: results differ for %s\n", qPrintable(mismatches.join(QLatin1String(", "))));
        return 1;
    }
    return 0;
}
