// SPDX-License-Identifier: MIT
// Reads every token (names, attributes, text) of generated documents through
// FastInfosetStreamReader, beside QXmlStreamReader reading the same documents
// as XML. Both documents come from one generator, so they hold the same items.

#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>

#include <benchtiming.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qcoreapplication.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qhash.h>
#include <QtCore/qrandom.h>
#include <QtCore/qxmlstream.h>

#include <algorithm>
#include <utility>
#include <cstdio>
#include <vector>

namespace
{
// Writes the same items as XML text and as Fast Infoset octets: names and
// short values go into the vocabulary tables and are sent by index when they
// come again, as an encoder does.
class Generator
{
public:
    Generator()
        : m_xml(&m_xmlText)
    { }

    void startDocument()
    {
        m_xml.writeStartDocument();
        m_fi.append("\xE0\x00\x00\x01\x00", 5);
    }
    void endDocument()
    {
        m_xml.writeEndDocument();
        m_fi.append(char(0xF0));
    }
    void startElement(const QString &name, const QList<std::pair<QString, QString>> &attributes)
    {
        m_xml.writeStartElement(name);
        const char withAttributes = attributes.isEmpty() ? 0 : 0x40;
        auto known = m_elementNames.constFind(name);
        if (known != m_elementNames.constEnd()) {
            const int p = known.value();
            if (p < 32) {
                m_fi.append(char(withAttributes | p));
            } else {
                m_fi.append(char(withAttributes | 0x20 | ((p - 32) >> 8)));
                m_fi.append(char((p - 32) & 0xFF));
            }
        } else {
            m_elementNames.insert(name, int(m_elementNames.size()));
            m_fi.append(char(withAttributes | 0x3C));
            localName(name);
        }
        for (const auto &attribute : attributes) {
            m_xml.writeAttribute(attribute.first, attribute.second);
            auto knownAttribute = m_attributeNames.constFind(attribute.first);
            if (knownAttribute != m_attributeNames.constEnd()) {
                m_fi.append(char(knownAttribute.value())); // fewer than 64 names
            } else {
                m_attributeNames.insert(attribute.first, int(m_attributeNames.size()));
                m_fi.append(char(0x78));
                localName(attribute.first);
            }
            attributeValue(attribute.second);
        }
        if (!attributes.isEmpty())
            m_fi.append(char(0xF0));
    }
    void characters(const QString &text)
    {
        m_xml.writeCharacters(text);
        const QByteArray utf8 = text.toUtf8();
        const int n = int(utf8.size());
        if (n <= 2) {
            m_fi.append(char(0x80 | (n - 1)));
        } else if (n <= 258) {
            m_fi.append(char(0x82));
            m_fi.append(char(n - 3));
        } else {
            m_fi.append(char(0x83));
            appendUInt32(n - 259);
        }
        m_fi.append(utf8);
    }
    void endElement()
    {
        m_xml.writeEndElement();
        m_fi.append(char(0xF0));
    }

    QByteArray xml() const { return m_xmlText; }
    QByteArray fastInfoset() const { return m_fi; }

private:
    void appendUInt32(int value)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            m_fi.append(char((value >> shift) & 0xFF));
    }
    void localName(const QString &name)
    {
        // Names are short ASCII here: a literal of up to 64 octets.
        const QByteArray utf8 = name.toUtf8();
        m_fi.append(char(utf8.size() - 1));
        m_fi.append(utf8);
    }
    void index(int p)
    {
        if (p < 64) {
            m_fi.append(char(0x80 | p));
        } else if (p < 8256) {
            m_fi.append(char(0xC0 | ((p - 64) >> 8)));
            m_fi.append(char((p - 64) & 0xFF));
        } else {
            m_fi.append(char(0xE0 | ((p - 8256) >> 16)));
            m_fi.append(char(((p - 8256) >> 8) & 0xFF));
            m_fi.append(char((p - 8256) & 0xFF));
        }
    }
    void attributeValue(const QString &value)
    {
        if (value.isEmpty()) {
            m_fi.append(char(0xFF));
            return;
        }
        auto known = m_values.constFind(value);
        if (known != m_values.constEnd()) {
            index(known.value());
            return;
        }
        const bool add = value.size() < 32;
        if (add)
            m_values.insert(value, int(m_values.size()));
        const QByteArray utf8 = value.toUtf8();
        const int n = int(utf8.size());
        const char flag = add ? 0x40 : 0;
        if (n <= 8) {
            m_fi.append(char(flag | (n - 1)));
        } else if (n <= 264) {
            m_fi.append(char(flag | 0x08));
            m_fi.append(char(n - 9));
        } else {
            m_fi.append(char(flag | 0x0C));
            appendUInt32(n - 265);
        }
        m_fi.append(utf8);
    }

    QByteArray m_xmlText;
    QXmlStreamWriter m_xml;
    QByteArray m_fi;
    QHash<QString, int> m_elementNames;
    QHash<QString, int> m_attributeNames;
    QHash<QString, int> m_values;
};

// A settings-like document: records with a handful of attributes, a few of
// them repeating, and short and long text elements.
// Returns the Fast Infoset octets and the XML text.
std::pair<QByteArray, QByteArray> generate(int records)
{
    Generator g;
    QRandomGenerator random(2026);
    const QStringList kinds = { "button", "label", "panel", "frame", "icon", "divider" };
    g.startDocument();
    g.startElement("document", { { "version", "1.0" }, { "name", "generated" } });
    for (int i = 0; i < records; ++i) {
        g.startElement("record",
                       { { "id", QString::number(i) },
                         { "kind", kinds.at(random.bounded(int(kinds.size()))) },
                         { "x", QString::number(random.bounded(10000) / 10.0) },
                         { "y", QString::number(random.bounded(10000) / 10.0) },
                         { "visible", random.bounded(2) ? "true" : "false" } });
        g.startElement("name", {});
        g.characters(QStringLiteral("Record number %1").arg(i));
        g.endElement();
        g.startElement("size", { { "unit", "px" } });
        g.characters(QString::number(random.bounded(100000)));
        g.endElement();
        g.startElement("note", {});
        g.characters(
            QStringLiteral("A longer text that describes record %1 and what it is used for, in one line.").arg(i));
        g.endElement();
        g.endElement();
    }
    g.endElement();
    g.endDocument();
    return { g.fastInfoset(), g.xml() };
}

// One element with many namespace declarations or many attributes, written
// through FastInfosetStreamWriter and QXmlStreamWriter; each declared prefix
// is used by one child, so every declaration is looked up once.
std::pair<QByteArray, QByteArray> wideElement(int declarations, int attributes, qint64 *attributeSum = nullptr)
{
    QByteArray fi;
    QBuffer fiBuffer(&fi);
    fiBuffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter f(&fiBuffer);
    QByteArray xml;
    QXmlStreamWriter x(&xml);
    const auto both = [&](auto call) {
        call(f);
        call(x);
    };
    both([](auto &w) {
        w.writeStartDocument();
        w.writeStartElement(QStringLiteral("wide"));
    });
    for (int i = 0; i < declarations; ++i) {
        const QString prefix = QStringLiteral("p%1").arg(i);
        const QString uri = QStringLiteral("urn:zarvel:n%1").arg(i);
        both([&](auto &w) { w.writeNamespace(uri, prefix); });
    }
    for (int i = 0; i < attributes; ++i) {
        const QString name = QStringLiteral("a%1").arg(i);
        const QString value = QString::number(i % 1000);
        both([&](auto &w) { w.writeAttribute(name, value); });
        if (attributeSum)
            *attributeSum += name.size() + value.size();
    }
    for (int i = 0; i < declarations; i += qMax(1, declarations / 1000)) {
        const QString name = QStringLiteral("p%1:c").arg(i);
        both([&](auto &w) { w.writeEmptyElement(name); });
    }
    both([](auto &w) { w.writeEndDocument(); });
    if (f.hasError())
        std::printf("writing the wide document failed: %s\n", qPrintable(f.errorString()));
    return { fi, xml };
}

// Every token with its names, attribute names and values, and text.
template <typename Reader>
qint64 readAll(Reader &reader, qint64 &tokens)
{
    qint64 sum = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            sum += reader.name().size() + reader.namespaceUri().size();
            for (const QXmlStreamAttribute &a : reader.attributes())
                sum += a.qualifiedName().size() + a.value().size();
            for (const QXmlStreamNamespaceDeclaration &n : reader.namespaceDeclarations())
                sum += n.prefix().size() + n.namespaceUri().size();
            break;
        case QXmlStreamReader::EndElement: sum += reader.name().size(); break;
        case QXmlStreamReader::Characters: sum += reader.text().size(); break;
        default: break;
        }
        ++tokens;
    }
    return reader.hasError() ? -1 : sum;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::printf("%-10s %10s %10s | %-28s | %-28s | %s\n", "records", "FI octets", "XML octets",
                "FastInfosetStreamReader ms", "QXmlStreamReader ms", "speed-up (min / median)");
    struct Document
    {
        QString name;
        int records = 0;
        int declarations = 0;
        int attributes = 0;
        // QXmlStreamReader checks an element's attributes pairwise: a
        // million of them would take it most of an hour.
        bool withQt = true;
    };
    const std::vector<Document> documents{ { QStringLiteral("1000"), 1000 },
                                           { QStringLiteral("10000"), 10000 },
                                           { QStringLiteral("50000"), 50000 },
                                           { QStringLiteral("100k xmlns"), 0, 100000, 0 },
                                           { QStringLiteral("100k attrs"), 0, 0, 100000 },
                                           { QStringLiteral("1M attrs"), 0, 0, 1000000, false } };
    // Arguments, when given, pick the documents whose names contain one of
    // them (for a profile of one document).
    const QStringList only = app.arguments().mid(1);
    for (const Document &document : documents) {
        if (!only.isEmpty()
            && std::none_of(only.begin(), only.end(), [&](const QString &o) { return document.name.contains(o); }))
            continue;
        const bool wide = document.records == 0;
        const int rounds = wide ? 3 : 21;
        // What a reader sums for the element's name and attributes.
        qint64 expectedSum = 2 * 4;
        const std::pair<QByteArray, QByteArray> documents
            = wide ? wideElement(document.declarations, document.attributes, &expectedSum) : generate(document.records);
        const QByteArray &fi = documents.first;
        const QByteArray &xml = documents.second;

        qint64 fiTokens = 0;
        qint64 xmlTokens = 0;
        qint64 fiSum = 0;
        qint64 xmlSum = 0;
        // The two runs alternate, so that load from elsewhere on the machine
        // falls on both alike.
        const std::vector<BenchTiming::Figures> times = BenchTiming::interleave(
            rounds,
            { [&] {
                QBuffer buffer;
                buffer.setData(fi);
                buffer.open(QIODevice::ReadOnly);
                FastInfosetStreamReader reader(&buffer);
                fiTokens = 0;
                fiSum = readAll(reader, fiTokens);
            },
            [&] {
                if (!document.withQt)
                    return;
                QBuffer buffer;
                buffer.setData(xml);
                buffer.open(QIODevice::ReadOnly);
                QXmlStreamReader reader(&buffer);
                xmlTokens = 0;
                xmlSum = readAll(reader, xmlTokens);
            } },
            false);
        const BenchTiming::Figures &fiTime = times[0];
        const BenchTiming::Figures &xmlTime = times[1];
        // Both must have read the same content, or the figures mean nothing.
        if (!document.withQt) {
            // Checked against the content the writer was given instead.
            std::printf("%-10s %10lld %10lld | %12.2f / %-13.2f | %-28s | %s\n", qPrintable(document.name),
                        static_cast<long long>(fi.size()), static_cast<long long>(xml.size()), fiTime.min(),
                        fiTime.median(), "(not run)", fiSum == expectedSum ? "-" : "read wrongly");
            if (fiSum != expectedSum)
                return 1;
            continue;
        }
        if (fiSum < 0 || fiSum != xmlSum) {
            std::printf("the two documents read differently (%lld against %lld)\n", static_cast<long long>(fiSum),
                        static_cast<long long>(xmlSum));
            return 1;
        }
        std::printf("%-10s %10lld %10lld | %12.2f / %-13.2f | %12.2f / %-13.2f | %.2fx / %.2fx\n", qPrintable(document.name),
                    static_cast<long long>(fi.size()), static_cast<long long>(xml.size()), fiTime.min(), fiTime.median(),
                    xmlTime.min(), xmlTime.median(), xmlTime.min() / fiTime.min(), xmlTime.median() / fiTime.median());
        std::fflush(stdout);
    }
    // Not a reading speed: QXmlStreamReader checks an element's attributes
    // for repeats pair by pair, so that row times its quadratic check.
    std::printf("100k attrs: the ratio measures QXmlStreamReader's pairwise (quadratic) check of one element's "
                "attributes, not reading speed\n");
    return 0;
}
