// SPDX-License-Identifier: MIT
#ifndef XMLCOPY_H
#define XMLCOPY_H

#include <ixmlstream.h>

// Copies a document token by token from any reader to any writer through
// the two interfaces alone, so the same code turns XML into Fast Infoset
// and back. Returns false when either side failed.
inline bool copyXml(IXmlStreamReader &reader, IXmlStreamWriter &writer)
{
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument: writer.writeStartDocument(); break;
        case QXmlStreamReader::EndDocument: writer.writeEndDocument(); break;
        case QXmlStreamReader::StartElement: {
            // Declared after the start, so that they belong to this element
            // and not to a parent whose start is still open. A writer may
            // make up a prefix for a namespace it does not know yet; the
            // namespace of every name is kept.
            writer.writeStartElement(reader.namespaceUri().toString(), reader.name().toString());
            const QXmlStreamNamespaceDeclarations declarations = reader.namespaceDeclarations();
            for (const QXmlStreamNamespaceDeclaration &declaration : declarations) {
                if (declaration.prefix().isEmpty())
                    writer.writeDefaultNamespace(declaration.namespaceUri().toString());
                else
                    writer.writeNamespace(declaration.namespaceUri().toString(), declaration.prefix().toString());
            }
            writer.writeAttributes(reader.attributes());
            break;
        }
        case QXmlStreamReader::EndElement: writer.writeEndElement(); break;
        case QXmlStreamReader::Characters:
            if (reader.isCDATA())
                writer.writeCDATA(reader.text().toString());
            else
                writer.writeCharacters(reader.text().toString());
            break;
        case QXmlStreamReader::Comment: writer.writeComment(reader.text().toString()); break;
        case QXmlStreamReader::DTD:
            writer.writeDTD(reader.dtdName().toString(), reader.dtdSystemId().toString(),
                            reader.dtdPublicId().toString());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            writer.writeProcessingInstruction(reader.processingInstructionTarget().toString(),
                                              reader.processingInstructionData().toString());
            break;
        case QXmlStreamReader::EntityReference: writer.writeEntityReference(reader.name().toString()); break;
        case QXmlStreamReader::Invalid: return false;
        default: break;
        }
    }
    return !reader.hasError() && !writer.hasError();
}

#endif // XMLCOPY_H
