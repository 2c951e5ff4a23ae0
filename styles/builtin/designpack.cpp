// SPDX-License-Identifier: MIT
// Build-time tool: turns a plain XML design document into the Fast Infoset
// form the built-in styles load. Usage: designpack <in.design> <out.designq>
// Whitespace between elements carries nothing in a design document, so it is
// left out; every other item is copied in order. Exit status 0 on success.

#include <ZarvelFastInfoset/fastinfosetstreamwriter.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qfile.h>
#include <QtCore/qsavefile.h>
#include <QtCore/qxmlstream.h>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: designpack <in.design> <out.designq>\n");
        return 2;
    }
    QFile in(args.at(1));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "designpack: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    QSaveFile out(args.at(2));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "designpack: cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    QXmlStreamReader reader(&in);
    FastInfosetStreamWriter writer(&out);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError())
            break;
        if (reader.isWhitespace() || reader.isComment() || reader.isDTD())
            continue;
        writer.writeCurrentToken(reader);
    }
    if (reader.hasError()) {
        std::fprintf(stderr, "designpack: %s:%lld: %s\n", qPrintable(args.at(1)), reader.lineNumber(),
                     qPrintable(reader.errorString()));
        return 1;
    }
    if (writer.hasError()) {
        std::fprintf(stderr, "designpack: %s\n", qPrintable(writer.errorString()));
        return 1;
    }
    return out.commit() ? 0 : 1;
}
