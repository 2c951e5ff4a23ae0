// SPDX-License-Identifier: MIT
// The Fast Infoset library alone: a document written and read back.
#include <ZarvelFastInfoset/fastinfosetstreamreader.h>
#include <ZarvelFastInfoset/fastinfosetstreamwriter.h>

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>

#include <cstdio>

// Writes one element with an attribute and text into a memory buffer, then pulls the bytes back
// token by token and compares name, attribute and text with what went in. The exit code is 0 only
// when all three match and the reader has no error. A writer error returns 1 before any reading.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        FastInfosetStreamWriter writer(&buffer);
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("greeting"));
        writer.writeAttribute(QStringLiteral("lang"), QStringLiteral("en"));
        writer.writeCharacters(QStringLiteral("hello"));
        writer.writeEndElement();
        writer.writeEndDocument();
        if (writer.hasError())
            return 1;
    }
    buffer.close();
    // Opening again puts the position back at byte 0, where the document starts, and ReadOnly
    // keeps the bytes.
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    QString element, lang, text;
    while (!reader.atEnd() && !reader.hasError()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            element = reader.name().toStringView().toString();
            lang = reader.attributeValue(QStringLiteral("lang")).toString();
        } else if (token == QXmlStreamReader::Characters) {
            // Appending keeps the whole text if it comes in several Characters tokens.
            text += reader.text().toStringView().toString();
        }
    }
    const bool same = !reader.hasError() && element == QLatin1String("greeting") && lang == QLatin1String("en")
        && text == QLatin1String("hello");
    std::printf("fastinfoset %s: %lld bytes, read back %s\n", getFastInfosetVersion(),
                static_cast<long long>(buffer.size()), same ? "the same" : "differently");
    return same ? 0 : 1;
}
