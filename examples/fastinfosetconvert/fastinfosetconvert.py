#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Converts XML to Fast Infoset and back, from Python:

    fastinfosetconvert.py xml2fi input.xml output.fi
    fastinfosetconvert.py fi2xml input.fi output.xml

Both directions run one copy loop over the stream reader and writer of the
Holbrine modules; only the classes differ. Run it against a build:
PYTHONPATH=build python3 examples/fastinfosetconvert/fastinfosetconvert.py ...
"""

import sys

from PySide6 import QtCore

from Holbrine.ZarvelBase import XmlStreamReader, XmlStreamWriter
from Holbrine.ZarvelFastInfoset import FastInfosetStreamReader, FastInfosetStreamWriter

Token = QtCore.QXmlStreamReader.TokenType


def copy(reader, writer):
    """Copies every token; False when either side failed."""
    while not reader.atEnd():
        token = reader.readNext()
        if token == Token.StartDocument:
            writer.writeStartDocument()
        elif token == Token.EndDocument:
            writer.writeEndDocument()
        elif token == Token.StartElement:
            # Declared after the start, so that they belong to this element.
            writer.writeStartElement(reader.namespaceUri(), reader.name())
            for declaration in reader.namespaceDeclarations():
                if declaration.prefix():
                    writer.writeNamespace(declaration.namespaceUri(), declaration.prefix())
                else:
                    writer.writeDefaultNamespace(declaration.namespaceUri())
            writer.writeAttributes(reader.attributes())
        elif token == Token.EndElement:
            writer.writeEndElement()
        elif token == Token.Characters:
            if reader.isCDATA():
                writer.writeCDATA(reader.text())
            else:
                writer.writeCharacters(reader.text())
        elif token == Token.Comment:
            writer.writeComment(reader.text())
        elif token == Token.DTD:
            writer.writeDTD(reader.dtdName(), reader.dtdSystemId(), reader.dtdPublicId())
        elif token == Token.ProcessingInstruction:
            writer.writeProcessingInstruction(reader.processingInstructionTarget(),
                                              reader.processingInstructionData())
        elif token == Token.EntityReference:
            writer.writeEntityReference(reader.name())
        elif token == Token.Invalid:
            return False
    return not reader.hasError() and not writer.hasError()


def main(arguments):
    if len(arguments) != 3 or arguments[0] not in ("xml2fi", "fi2xml"):
        print("usage: fastinfosetconvert.py xml2fi|fi2xml input output", file=sys.stderr)
        return 2
    command, input_name, output_name = arguments
    source, target = QtCore.QFile(input_name), QtCore.QFile(output_name)
    if not source.open(QtCore.QIODevice.OpenModeFlag.ReadOnly):
        print("cannot open %s" % input_name, file=sys.stderr)
        return 1
    if not target.open(QtCore.QIODevice.OpenModeFlag.WriteOnly):
        print("cannot open %s" % output_name, file=sys.stderr)
        return 1
    if command == "xml2fi":
        reader, writer = XmlStreamReader(source), FastInfosetStreamWriter(target)
    else:
        reader, writer = FastInfosetStreamReader(source), XmlStreamWriter(target)
        writer.setAutoFormatting(True)
    if not copy(reader, writer):
        print("conversion failed: %s" % (reader.errorString() or "the writer failed"), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
