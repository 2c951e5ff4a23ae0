// SPDX-License-Identifier: MIT
#include "fastinfosetstreamwriter.h"

#include "fastinfosetconstants.h"
#include "fastinfosetexception_p.h"
#include "fastinfosetstreamreader.h"
#include "fastinfosetstreamwriter_p.h"

#include <zarvelfastinfosetlogging_p.h>

#include <QtCore/qfile.h>

using FastInfoset::AlgorithmNotUse;

// Turns the calls of an XML stream writer into operations on a private encoder object, which does
// the actual output to a device. The writing calls end in guarded(), which skips the operation
// when there is no usable encoder and otherwise stores a FastInfosetException as an error code and
// text. That state lives in the private object, so callers learn of failures through error() and
// errorString(), and replacing the device drops it. Convenience calls are built from the basic
// ones, and writeCurrentToken() maps a reader's token back onto the same public calls.
const char *getFastInfosetVersion()
{
    return "4.0.1";
}

FastInfosetStreamWriter::FastInfosetStreamWriter(QObject *parent)
    : IXmlStreamWriter(parent)
{ }

FastInfosetStreamWriter::FastInfosetStreamWriter(QIODevice *device, QObject *parent)
    : IXmlStreamWriter(parent)
{
    // With a null device no private is made: writes then do nothing, and error() still gives
    // FSINoError until setDevice() supplies a device.
    if (device)
        zvl_d_FastInfosetStreamWriter.reset(new FastInfosetStreamWriterPrivate(device, false));
}

FastInfosetStreamWriter::FastInfosetStreamWriter(const QString &fileName, QObject *parent)
    : IXmlStreamWriter(parent)
{
    // The file has no QObject parent: the private owns it and deletes it,
    // so nothing else may.
    auto *file = new QFile(fileName);
    // Opened before the private is made, so the private gets the file in its final state, open or
    // refused.
    const bool opened = file->open(QIODevice::WriteOnly);
    // Made even when opening failed: the private is where the error is stored, and as owner it
    // also deletes the file.
    zvl_d_FastInfosetStreamWriter.reset(new FastInfosetStreamWriterPrivate(file, true));
    if (!opened) {
        Q_D(FastInfosetStreamWriter);
        // This flag makes guarded() skip every later operation, so the opening error below is not
        // overwritten by a write error. It also makes device() return null and encoding() return
        // an empty string.
        d->deviceRefused = true;
        d->errorCode = FastInfoset::FSIMiscError;
        // The file belongs to the private by now but is still alive, so its error text can be read
        // through the local pointer.
        d->errorText = QStringLiteral("Cannot open %1 for writing: %2").arg(fileName, file->errorString());
    }
}

// Defined here, where the private's header is included, because the smart pointer can delete the
// private only where its type is complete.
FastInfosetStreamWriter::~FastInfosetStreamWriter()
{
}

namespace
{
// Runs one write; an exception of the engine becomes the writer's error, so
// that none leaves the library.
template <typename Operation>
void guarded(FastInfosetStreamWriterPrivate *d, Operation operation)
{
    // Without a private there is no place to store an error, so the call is dropped silently.
    // After a refused file the first error stays as it is.
    if (!d || d->deviceRefused)
        return;
    try {
        // The operation runs synchronously, so the lambdas of the callers can capture their
        // arguments by reference.
        operation();
    } catch (const FastInfosetException &e) {
        // A later write that succeeds does not reset these here, and an earlier error does not
        // stop later writes from being tried. A caller may therefore check hasError() once after a
        // run of writes, but a further failure replaces the code and text of the one before.
        d->errorCode = e.code;
        d->errorText = e.message;
    }
}
} // namespace

void FastInfosetStreamWriter::setDevice(QIODevice *device)
{
    // The file this writer opened dies with the private: handing it back
    // would leave the writer on a deleted device.
    if (zvl_d_FastInfosetStreamWriter.get() && device && device == zvl_d_FastInfosetStreamWriter->device() && zvl_d_FastInfosetStreamWriter->ownsDevice()) {
        // The writer keeps its present private, and with it the open file and any stored error;
        // only a warning is logged.
        qCWarning(lcZarvelFastInfoset,
                  "FastInfosetStreamWriter::setDevice: the writer's own file cannot be set again.");
        return;
    }
    // The old private is destroyed before the new one is built. With a single reset the new one
    // would be constructed first, and when the same foreign device is set again two privates would
    // exist on it at once.
    zvl_d_FastInfosetStreamWriter.reset();
    // The new private starts without the old error state. A null device leaves the writer with no
    // private at all.
    zvl_d_FastInfosetStreamWriter.reset(device ? new FastInfosetStreamWriterPrivate(device, false) : nullptr);
}

QIODevice *FastInfosetStreamWriter::device() const
{
    Q_D(const FastInfosetStreamWriter);
    // A file that could not be opened is still held by the private, but it is not handed out: the
    // caller sees null, as with no device.
    return d && !d->deviceRefused ? d->device() : nullptr;
}

// Formatting settings are accepted and ignored: after setAutoFormatting(true), autoFormatting()
// still returns false, and the indent reads 0 whatever was set.
void FastInfosetStreamWriter::setAutoFormatting(bool)
{ }
bool FastInfosetStreamWriter::autoFormatting() const
{
    return false;
}
void FastInfosetStreamWriter::setAutoFormattingIndent(int)
{ }
int FastInfosetStreamWriter::autoFormattingIndent() const
{
    return 0;
}

void FastInfosetStreamWriter::setEncoding(const QString &encoding)
{
    Q_D(FastInfosetStreamWriter);
    if (d)
        d->setEncoding(encoding);
}

QString FastInfosetStreamWriter::encoding() const
{
    Q_D(const FastInfosetStreamWriter);
    return d && !d->deviceRefused ? d->getEncoding() : QString();
}

FastInfoset::ErrorCode FastInfosetStreamWriter::error() const
{
    Q_D(const FastInfosetStreamWriter);
    // A writer without a device reports no error, so FSINoError alone does not prove that anything
    // was written; device() tells the two apart.
    return d ? FastInfoset::ErrorCode(d->errorCode) : FastInfoset::FSINoError;
}

QString FastInfosetStreamWriter::errorString() const
{
    Q_D(const FastInfosetStreamWriter);
    return d ? d->errorText : QString();
}

bool FastInfosetStreamWriter::hasError() const
{
    return error() != FastInfoset::FSINoError;
}

void FastInfosetStreamWriter::writeAttribute(const QString &qualifiedName, const QString &value)
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeTextAttribute(qualifiedName, value); });
}

void FastInfosetStreamWriter::writeAttribute(const QString &namespaceUri, const QString &name, const QString &value)
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeTextAttribute(namespaceUri, name, value); });
}

void FastInfosetStreamWriter::writeAttributeValue(const QString &qualifiedName, const QVariant &value)
{
    // The algorithm is chosen from the value by a static function, so this works before any
    // private is known to exist. The null check comes later, in guarded().
    writeEncodedAttribute(qualifiedName, value, FastInfosetStreamWriterPrivate::defaultAlgorithm(value));
}

void FastInfosetStreamWriter::writeAttributeValue(const QString &namespaceUri, const QString &name,
                                                  const QVariant &value)
{
    writeEncodedAttribute(namespaceUri, name, value, FastInfosetStreamWriterPrivate::defaultAlgorithm(value));
}

void FastInfosetStreamWriter::writeAttribute(const QXmlStreamAttribute &attribute)
{
    // The value travels as a string with AlgorithmNotUse, so no algorithm is picked from its type
    // as writeAttributeValue() does.
    const QVariant value(attribute.value().toString());
    // An attribute p:id bound to a namespace is passed as its URI and the local name id, without
    // the prefix p. With no namespace URI the whole qualified name is passed instead.
    if (!attribute.namespaceUri().isEmpty())
        writeEncodedAttribute(attribute.namespaceUri().toString(), attribute.name().toString(), value, AlgorithmNotUse);
    else
        writeEncodedAttribute(attribute.qualifiedName().toString(), value, AlgorithmNotUse);
}

void FastInfosetStreamWriter::writeAttributes(const QXmlStreamAttributes &attributes)
{
    // Each attribute is guarded on its own, so one that fails does not keep the following ones
    // from being written.
    for (const QXmlStreamAttribute &attribute : attributes)
        writeAttribute(attribute);
}

void FastInfosetStreamWriter::writeEncodedAttribute(const QString &qualifiedName, const QVariant &value,
                                                    FastInfoset::EncodingAlgorithmId id)
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeEncodedAttribute(qualifiedName, value, id); });
}

void FastInfosetStreamWriter::writeEncodedAttribute(const QString &namespaceUri, const QString &name,
                                                    const QVariant &value, FastInfoset::EncodingAlgorithmId id)
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeEncodedAttribute(namespaceUri, name, value, id); });
}

void FastInfosetStreamWriter::writeEncodedAttribute(const QString &prefix, const QString &namespaceUri,
                                                    const QString &name, const QVariant &value,
                                                    FastInfoset::EncodingAlgorithmId id)
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeEncodedAttribute(prefix, namespaceUri, name, value, id); });
}

void FastInfosetStreamWriter::writeCDATA(const QString &text)
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeCDATA(text); });
}

void FastInfosetStreamWriter::writeCharacters(const QString &text)
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeText(text); });
}

void FastInfosetStreamWriter::writeEncodedCharacters(const QString &text, FastInfoset::EncodingAlgorithmId id)
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeEncodedCharacters(QVariant(text), id); });
}

void FastInfosetStreamWriter::writeBase64(const QByteArray &data)
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeBase64(data); });
}

void FastInfosetStreamWriter::writeComment(const QString &text)
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeComment(text); });
}

void FastInfosetStreamWriter::writeDTD(const QString &name, const QString &systemId, const QString &publicId)
{
    Q_D(FastInfosetStreamWriter);
    // The format's document type declaration has no name.
    Q_UNUSED(name);
    guarded(d, [&] { d->writeDTD(systemId, publicId); });
}

void FastInfosetStreamWriter::writeEmptyElement(const QString &qualifiedName)
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeStartElement(qualifiedName, true, false); });
}

void FastInfosetStreamWriter::writeEmptyElement(const QString &namespaceUri, const QString &name)
{
    Q_D(FastInfosetStreamWriter);
    // The private takes prefix, name, namespace URI, while the public overloads put the URI before
    // the name. All are QString, so a swap would compile unnoticed. The last argument, true here,
    // is the only difference from writeStartElement().
    guarded(d, [&] { d->writeStartElement(QString(), name, namespaceUri, true); });
}

void FastInfosetStreamWriter::writeEmptyElement(const QString &prefix, const QString &namespaceUri, const QString &name)
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeStartElement(prefix, name, namespaceUri, true); });
}

void FastInfosetStreamWriter::writeTextElement(const QString &qualifiedName, const QString &text)
{
    // These three calls are guarded separately: if the text fails, the end of the element is still
    // attempted and the error stays readable afterwards.
    writeStartElement(qualifiedName);
    writeCharacters(text);
    writeEndElement();
}

void FastInfosetStreamWriter::writeTextElement(const QString &namespaceUri, const QString &name, const QString &text)
{
    writeStartElement(namespaceUri, name);
    writeCharacters(text);
    writeEndElement();
}

void FastInfosetStreamWriter::writeEndDocument()
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeEndDocument(); });
}

void FastInfosetStreamWriter::writeEndElement()
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeEndElement(); });
}

void FastInfosetStreamWriter::writeEntityReference(const QString &name)
{
    Q_D(FastInfosetStreamWriter);
    Q_UNUSED(name);
    // Thrown inside guarded() so that the caller gets an ordinary writer error, not an exception.
    // Nothing is sent to the encoder.
    guarded(d, [] { throw FastInfosetNotImplementedError(); });
}

void FastInfosetStreamWriter::writeNamespace(const QString &namespaceUri, const QString &prefix)
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeNamespace(namespaceUri, prefix); });
}

void FastInfosetStreamWriter::writeDefaultNamespace(const QString &namespaceUri)
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeDefaultNamespace(namespaceUri); });
}

void FastInfosetStreamWriter::writeProcessingInstruction(const QString &target, const QString &data)
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeProcessingInstruction(target, data); });
}

void FastInfosetStreamWriter::writeStartDocument()
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeStartDocument(); });
}

void FastInfosetStreamWriter::writeStartDocument(const QString &version)
{
    // The version, and in the next overload the standalone flag, do not reach the encoder; all
    // three overloads start the document in the same way.
    Q_UNUSED(version);
    writeStartDocument();
}

void FastInfosetStreamWriter::writeStartDocument(const QString &version, bool standalone)
{
    Q_UNUSED(version);
    Q_UNUSED(standalone);
    writeStartDocument();
}

void FastInfosetStreamWriter::writeStartElement(const QString &qualifiedName)
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeStartElement(qualifiedName, false, true); });
}

void FastInfosetStreamWriter::writeStartElement(const QString &namespaceUri, const QString &name)
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeStartElement(QString(), name, namespaceUri, false); });
}

void FastInfosetStreamWriter::writeStartElement(const QString &prefix, const QString &namespaceUri, const QString &name)
{
    Q_D(FastInfosetStreamWriter);
    guarded(d, [&] { d->writeStartElement(prefix, name, namespaceUri, false); });
}

namespace
{
// The two overloads let copyToken() be one template although string views of different types may
// come from the readers; the overload is chosen at compile time.
QString toText(QStringView view)
{
    return view.toString();
}
QString toText(const QStringSubset &view)
{
    return view.toString();
}
} // namespace

namespace
{
// Writes the reader's current token: Qt's reader and ours alike.
template <typename Reader>
void copyToken(FastInfosetStreamWriter *writer, const Reader &reader)
{
    // The case labels are Qt's token values, so the token type of any reader passed here must be
    // comparable with them. An element is copied as separate start and end tokens;
    // writeEmptyElement() is not used.
    switch (reader.tokenType()) {
    case QXmlStreamReader::NoToken: return;
    case QXmlStreamReader::StartDocument: writer->writeStartDocument(); return;
    case QXmlStreamReader::EndDocument: writer->writeEndDocument(); return;
    case QXmlStreamReader::StartElement: {
        // The declarations are made while the start is pending, so they
        // belong to the copied element: made before it, they would go to a
        // parent start that is still pending.
        writer->writeStartElement(toText(reader.namespaceUri()), toText(reader.name()));
        // Held in a const local so that the loop does not detach the Qt list and copy it.
        const QXmlStreamNamespaceDeclarations declarations = reader.namespaceDeclarations();
        for (const QXmlStreamNamespaceDeclaration &declaration : declarations)
            writer->writeNamespace(declaration.namespaceUri().toString(), declaration.prefix().toString());
        // Must come before the next token is copied, while the start just written can still take
        // attributes.
        writer->writeAttributes(reader.attributes());
        return;
    }
    case QXmlStreamReader::EndElement: writer->writeEndElement(); return;
    case QXmlStreamReader::Characters:
        // Both kinds of text arrive as a Characters token, and only this flag tells a CDATA
        // section from plain text.
        if (reader.isCDATA())
            writer->writeCDATA(toText(reader.text()));
        else
            writer->writeCharacters(toText(reader.text()));
        return;
    case QXmlStreamReader::Comment: writer->writeComment(toText(reader.text())); return;
    case QXmlStreamReader::DTD:
        // Each identifier keeps its place: the system id is the second
        // argument, the public id the third.
        writer->writeDTD(toText(reader.dtdName()), toText(reader.dtdSystemId()), toText(reader.dtdPublicId()));
        return;
    case QXmlStreamReader::EntityReference: writer->writeEntityReference(toText(reader.name())); return;
    case QXmlStreamReader::ProcessingInstruction:
        writer->writeProcessingInstruction(toText(reader.processingInstructionTarget()),
                                   toText(reader.processingInstructionData()));
        return;
    // Reached for an Invalid token. It is only logged: nothing is written and the writer's own
    // error stays unchanged, so a copying loop has to check the reader's error itself.
    default: qCWarning(lcZarvelFastInfoset, "FastInfosetStreamWriter: writeCurrentToken() with invalid state."); return;
    }
}
} // namespace

void FastInfosetStreamWriter::writeCurrentToken(const QXmlStreamReader &reader)
{
    // Copies one token and does not advance the reader; the caller calls readNext() between
    // copies.
    copyToken(this, reader);
}

void FastInfosetStreamWriter::writeCurrentToken(const FastInfosetStreamReader &reader)
{
    copyToken(this, reader);
}
