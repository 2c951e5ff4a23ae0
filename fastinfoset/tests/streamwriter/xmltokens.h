// SPDX-License-Identifier: MIT
#ifndef XMLTOKENS_H
#define XMLTOKENS_H

#include <QtCore/qstringlist.h>
#include <QtCore/qxmlstream.h>

#include <algorithm>

// The infoset a reader reports, one line per token, so that documents read
// through different readers can be compared as lists. Adjacent character
// tokens are joined (how text is cut into chunks is not part of the
// infoset); attributes and declarations are sorted. Without prefixes only
// namespace names and local names count (prefixes and declarations are
// left out).
template <typename Reader>
QStringList xmlTokens(Reader &reader, bool withPrefixes = true)
{
    QStringList lines;
    QString text;
    // Turns the collected run into one line. An empty run gives no line, so a token of empty
    // characters leaves no trace in the list.
    auto flushText = [&] {
        if (!text.isEmpty())
            lines.append(QStringLiteral("text ") + text);
        text.clear();
    };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType type = reader.readNext();
        // CDATA is kept out of the joined text and gets its own line in the switch, so "a", a
        // CDATA section "b" and "c" give three lines, while plain "a" followed by plain "c" gives
        // the single line "text ac".
        if (type == QXmlStreamReader::Characters && !reader.isCDATA()) {
            text += reader.text().toString();
            continue;
        }
        // The pending text has to go in before the token that ended it, or the list would lose
        // document order.
        flushText();
        switch (type) {
        case QXmlStreamReader::StartElement: {
            // The several-argument form of arg() fills the places in one pass, so a "%1" inside a
            // name or value is not taken for a place to fill.
            QString line = QStringLiteral("start {%1}%2 %3")
                               .arg(reader.namespaceUri().toString(), reader.name().toString(),
                                    withPrefixes ? reader.qualifiedName().toString() : QString());
            QStringList parts;
            if (withPrefixes) {
                for (const QXmlStreamNamespaceDeclaration &n : reader.namespaceDeclarations())
                    parts.append(QStringLiteral("xmlns:%1=%2").arg(n.prefix().toString(), n.namespaceUri().toString()));
            }
            for (const QXmlStreamAttribute &a : reader.attributes())
                parts.append(QStringLiteral("{%1}%2 %3=%4")
                                 .arg(a.namespaceUri().toString(), a.name().toString(),
                                      withPrefixes ? a.qualifiedName().toString() : QString(), a.value().toString()));
            // Declarations and attributes share one list. As 'x' sorts before '{', the "xmlns:"
            // parts come first, then the attributes by namespace.
            std::sort(parts.begin(), parts.end());
            lines.append(line + QLatin1Char(' ') + parts.join(QLatin1Char(' ')));
            break;
        }
        case QXmlStreamReader::EndElement:
            // The prefix is left out even when prefixes are asked for; the matching start line
            // already carries it.
            lines.append(QStringLiteral("end {%1}%2").arg(reader.namespaceUri().toString(), reader.name().toString()));
            break;
        case QXmlStreamReader::Characters: lines.append(QStringLiteral("cdata ") + reader.text().toString()); break;
        case QXmlStreamReader::Comment: lines.append(QStringLiteral("comment ") + reader.text().toString()); break;
        case QXmlStreamReader::ProcessingInstruction:
            lines.append(QStringLiteral("pi %1 %2")
                             .arg(reader.processingInstructionTarget().toString(),
                                  reader.processingInstructionData().toString()));
            break;
        case QXmlStreamReader::DTD:
            lines.append(QStringLiteral("dtd public=%1 system=%2")
                             .arg(reader.dtdPublicId().toString(), reader.dtdSystemId().toString()));
            break;
        case QXmlStreamReader::StartDocument:
        case QXmlStreamReader::EndDocument: lines.append(reader.tokenString()); break;
        // For a QXmlStreamReader an error also makes atEnd() true, so this is then the last line.
        case QXmlStreamReader::Invalid: lines.append(QStringLiteral("error ") + reader.errorString()); break;
        default: lines.append(reader.tokenString()); break;
        }
    }
    // Text after which no other token came is still pending here.
    flushText();
    return lines;
}

#endif // XMLTOKENS_H
