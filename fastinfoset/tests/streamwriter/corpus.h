// SPDX-License-Identifier: MIT
#ifndef CORPUS_H
#define CORPUS_H

#include <fastinfosetstreamwriter.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qlist.h>
#include <QtCore/qpair.h>
#include <QtCore/qxmlstream.h>

// The XML documents that conversions are checked over: the files of the
// corpus folder and one generated document with many distinct names and
// values, so that names and values reach every index form (beyond 64, 2080
// and 8256 table entries).
inline QByteArray manyNamesDocument()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<records xmlns:r=\"urn:zarvel:records\">\n";
    for (int i = 0; i < 9000; ++i) {
        const QByteArray name = "field" + QByteArray::number(i % 2200);
        xml += "<" + name + " a" + QByteArray::number(i % 300) + "=\"v" + QByteArray::number(i) + "\" r:kind=\"k"
            + QByteArray::number(i % 70) + "\" id=\"" + QByteArray::number(i) + "\">t" + QByteArray::number(i % 8500)
            + "</" + name + ">\n";
    }
    xml += "</records>\n";
    return xml;
}

// Many prefixes and namespace names, declared on the root and in nested
// scopes, so that prefix and namespace-name indexes inside qualified names
// take their longer forms too.
inline QByteArray manyPrefixesDocument()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root";
    for (int i = 0; i < 300; ++i)
        xml += " xmlns:p" + QByteArray::number(i) + "=\"urn:zarvel:ns" + QByteArray::number(i) + "\"";
    xml += ">\n";
    for (int i = 0; i < 600; ++i) {
        const QByteArray p = "p" + QByteArray::number(i % 300);
        const QByteArray q = "p" + QByteArray::number((i * 7) % 300);
        xml += "<" + p + ":e" + QByteArray::number(i % 90) + " " + q + ":a=\"" + QByteArray::number(i) + "\"";
        if (i % 50 == 0)
            xml += " xmlns:n" + QByteArray::number(i) + "=\"urn:zarvel:nested" + QByteArray::number(i) + "\"><n"
                + QByteArray::number(i) + ":inner/></" + p + ":e" + QByteArray::number(i % 90) + ">\n";
        else
            xml += "/>\n";
    }
    xml += "</root>\n";
    return xml;
}

inline QList<QPair<QString, QByteArray>> xmlCorpus(const QString &folder)
{
    QList<QPair<QString, QByteArray>> documents;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({ QStringLiteral("*.xml") }, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            documents.append({ name, file.readAll() });
    }
    documents.append({ QStringLiteral("manynames.xml"), manyNamesDocument() });
    documents.append({ QStringLiteral("manyprefixes.xml"), manyPrefixesDocument() });
    return documents;
}

// A document encoded token for token (prefixes and declarations kept); empty
// when the writer failed.
inline QByteArray xmlToFastInfoset(const QByteArray &xml)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer);
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        writer.writeCurrentToken(reader);
    }
    return writer.hasError() ? QByteArray() : buffer.data();
}

#endif // CORPUS_H
