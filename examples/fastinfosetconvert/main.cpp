// SPDX-License-Identifier: MIT
// Converts XML to Fast Infoset and back:
//   fastinfosetconvert xml2fi input.xml output.fi
//   fastinfosetconvert fi2xml input.fi output.xml
// Both directions run the same copy through the reader and writer
// interfaces; only the concrete classes differ.

#include "xmlcopy.h"

#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>
#include <xmlstream.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qfile.h>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || (args.at(1) != QLatin1String("xml2fi") && args.at(1) != QLatin1String("fi2xml"))) {
        std::fprintf(stderr, "usage: fastinfosetconvert xml2fi|fi2xml input output\n");
        return 2;
    }
    QFile input(args.at(2));
    QFile output(args.at(3));
    if (!input.open(QIODevice::ReadOnly) || !output.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot open %s or %s\n", qPrintable(args.at(2)), qPrintable(args.at(3)));
        return 1;
    }
    std::unique_ptr<IXmlStreamReader> reader;
    std::unique_ptr<IXmlStreamWriter> writer;
    if (args.at(1) == QLatin1String("xml2fi")) {
        reader = std::make_unique<XmlStreamReader>(&input);
        writer = std::make_unique<FastInfosetStreamWriter>(&output);
    } else {
        reader = std::make_unique<FastInfosetStreamReader>(&input);
        writer = std::make_unique<XmlStreamWriter>(&output);
    }
    if (!copyXml(*reader, *writer)) {
        std::fprintf(stderr, "conversion failed: %s\n", qPrintable(reader->errorString()));
        return 1;
    }
    return 0;
}
