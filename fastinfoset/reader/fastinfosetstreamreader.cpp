// SPDX-License-Identifier: MIT
#include "fastinfosetstreamreader.h"

#include "fastinfosetattributes_p.h"
#include "fastinfosetconstants.h"
#include "fastinfosetexception_p.h"
#include "fastinfosetstreamreader_p.h"

#include <QtCore/qfile.h>

namespace
{
// Records a codec failure in the engine; the reader then answers Invalid.
void record(FastInfosetStreamReaderPrivate *d, const FastInfosetException &e)
{
    d->errorCode = FastInfoset::ErrorCode(e.code);
    d->errorText = e.message;
}

void fail(FastInfosetStreamReaderPrivate *d, const FastInfosetException &e)
{
    record(d, e);
    d->setTokenType(QXmlStreamReader::Invalid);
}

bool failed(const FastInfosetStreamReaderPrivate *d)
{
    return d->errorCode != FastInfoset::FSINoError;
}

// Runs a query of the engine; a failure is recorded and answered with the
// fallback, so that no exception leaves the reader.
template <typename T, typename Query>
T recorded(FastInfosetStreamReaderPrivate *d, const T &fallback, Query query)
{
    try {
        return query();
    } catch (const FastInfosetException &e) {
        record(d, e);
        return fallback;
    }
}
} // namespace

FastInfosetStreamReader::FastInfosetStreamReader(QObject *parent)
    : IXmlStreamReader(parent)
    , d(nullptr)
{ }

FastInfosetStreamReader::FastInfosetStreamReader(QIODevice *device, QObject *parent)
    : IXmlStreamReader(parent)
    , d(device ? new FastInfosetStreamReaderPrivate(device, false) : nullptr)
{ }

FastInfosetStreamReader::FastInfosetStreamReader(const QString &fileName, QObject *parent)
    : IXmlStreamReader(parent)
    , d(nullptr)
{
    // The file has no QObject parent: the engine owns it and deletes it, so
    // nothing else may.
    auto *file = new QFile(fileName);
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        return;
    }
    d = new FastInfosetStreamReaderPrivate(file, true);
}

FastInfosetStreamReader::~FastInfosetStreamReader()
{
    delete d;
}

void FastInfosetStreamReader::setDevice(QIODevice *device)
{
    // The file this reader opened dies with the engine: reading it after
    // that would read a deleted device.
    if (d && device && d->ownsDevice() && d->device() == device) {
        qWarning("FastInfosetStreamReader::setDevice: the reader's own file cannot be set again.");
        return;
    }
    delete d;
    d = device ? new FastInfosetStreamReaderPrivate(device, false) : nullptr;
}

QIODevice *FastInfosetStreamReader::device() const
{
    return d ? d->device() : nullptr;
}

void FastInfosetStreamReader::clear()
{
    setDevice(nullptr);
}

bool FastInfosetStreamReader::atEnd() const
{
    if (!d || !d->device())
        return true;
    // After the end of the document and after an error nothing more comes,
    // whatever the device still holds.
    const int token = d->tokenType();
    return token == QXmlStreamReader::EndDocument || token == QXmlStreamReader::Invalid || failed(d);
}

QXmlStreamReader::TokenType FastInfosetStreamReader::readNext()
{
    if (!d)
        return QXmlStreamReader::Invalid;
    // Errors stay: the engine stopped inside an item, and what follows
    // there is no longer a document.
    if (failed(d)) {
        d->setTokenType(QXmlStreamReader::Invalid);
        return QXmlStreamReader::Invalid;
    }
    d->clearTokenStrings();
    try {
        d->next();
    } catch (const FastInfosetException &e) {
        fail(d, e);
    }
    return QXmlStreamReader::TokenType(d->tokenType());
}

bool FastInfosetStreamReader::readNextStartElement()
{
    if (!d)
        return false;
    for (;;) {
        switch (readNext()) {
        case QXmlStreamReader::StartElement: return true;
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::Invalid: return false;
        default: break;
        }
    }
}

void FastInfosetStreamReader::skipCurrentElement()
{
    if (!d)
        return;
    int depth = 1;
    while (depth > 0) {
        switch (readNext()) {
        case QXmlStreamReader::StartElement: ++depth; break;
        case QXmlStreamReader::EndElement: --depth; break;
        case QXmlStreamReader::Invalid: return;
        default: break;
        }
    }
}

QXmlStreamReader::TokenType FastInfosetStreamReader::tokenType() const
{
    return d ? QXmlStreamReader::TokenType(d->tokenType()) : QXmlStreamReader::Invalid;
}

QString FastInfosetStreamReader::tokenString() const
{
    switch (tokenType()) {
    case QXmlStreamReader::NoToken: return QStringLiteral("NoToken");
    case QXmlStreamReader::Invalid: return QStringLiteral("Invalid");
    case QXmlStreamReader::StartDocument: return QStringLiteral("StartDocument");
    case QXmlStreamReader::EndDocument: return QStringLiteral("EndDocument");
    case QXmlStreamReader::StartElement: return QStringLiteral("StartElement");
    case QXmlStreamReader::EndElement: return QStringLiteral("EndElement");
    case QXmlStreamReader::Characters: return QStringLiteral("Characters");
    case QXmlStreamReader::Comment: return QStringLiteral("Comment");
    case QXmlStreamReader::DTD: return QStringLiteral("DTD");
    case QXmlStreamReader::EntityReference: return QStringLiteral("EntityReference");
    case QXmlStreamReader::ProcessingInstruction: return QStringLiteral("ProcessingInstruction");
    }
    return QString();
}

void FastInfosetStreamReader::setNamespaceProcessing(bool)
{ }

bool FastInfosetStreamReader::namespaceProcessing() const
{
    return true;
}

bool FastInfosetStreamReader::isWhitespace() const
{
    return d && recorded(d, false, [this] { return d->isWhiteSpace(); });
}

bool FastInfosetStreamReader::isCDATA() const
{
    return d && d->isCDATA();
}

bool FastInfosetStreamReader::isStandaloneDocument() const
{
    return d && d->isStandalone();
}

QStringSubset FastInfosetStreamReader::documentVersion() const
{
    return d ? QStringSubset(d->version()) : QStringSubset();
}

QStringSubset FastInfosetStreamReader::documentEncoding() const
{
    return d ? QStringSubset(d->encoding()) : QStringSubset();
}

qint64 FastInfosetStreamReader::lineNumber() const
{
    return 0;
}

qint64 FastInfosetStreamReader::columnNumber() const
{
    return 0;
}

qint64 FastInfosetStreamReader::characterOffset() const
{
    return 0;
}

QXmlStreamAttributes FastInfosetStreamReader::attributes() const
{
    if (!d)
        return QXmlStreamAttributes();
    return recorded(d, QXmlStreamAttributes(), [this] { return d->xmlStreamAttributes(); });
}

bool FastInfosetStreamReader::hasAttribute(const QString &qualifiedName) const
{
    return hasAttribute(QString(), qualifiedName);
}

bool FastInfosetStreamReader::hasAttribute(const QString &namespaceUri, const QString &name) const
{
    return d && recorded(d, false, [&] { return d->getAttributeIndex(namespaceUri, name) >= 0; });
}

QVariant FastInfosetStreamReader::attributeValue(const QString &qualifiedName) const
{
    return attributeValue(QString(), qualifiedName);
}

QVariant FastInfosetStreamReader::attributeValue(const QString &namespaceUri, const QString &name) const
{
    if (!d)
        return QVariant(false);
    return recorded(d, QVariant(), [&] { return d->getAttributeValue(namespaceUri, name); });
}

QStringSubset FastInfosetStreamReader::name() const
{
    return d ? QStringSubset(d->localName()) : QStringSubset();
}

QStringSubset FastInfosetStreamReader::namespaceUri() const
{
    return d ? QStringSubset(d->namespaceUri()) : QStringSubset();
}

QStringSubset FastInfosetStreamReader::qualifiedName() const
{
    return d ? QStringSubset(d->name()) : QStringSubset();
}

QStringSubset FastInfosetStreamReader::prefix() const
{
    return d ? QStringSubset(d->prefix()) : QStringSubset();
}

QStringSubset FastInfosetStreamReader::processingInstructionTarget() const
{
    if (!d)
        return QStringSubset();
    return recorded(d, QStringSubset(), [this] { return QStringSubset(d->processingInstructionTarget()); });
}

QStringSubset FastInfosetStreamReader::processingInstructionData() const
{
    if (!d)
        return QStringSubset();
    return recorded(d, QStringSubset(), [this] { return QStringSubset(d->processingInstructionData()); });
}

QStringSubset FastInfosetStreamReader::text() const
{
    if (!d)
        return QStringSubset();
    try {
        return QStringSubset(d->getText());
    } catch (const FastInfosetException &e) {
        fail(d, e);
        return QStringSubset();
    }
}

QXmlStreamNamespaceDeclarations FastInfosetStreamReader::namespaceDeclarations() const
{
    QXmlStreamNamespaceDeclarations list;
    if (!d)
        return list;
    try {
        const int count = d->getNamespaceCount();
        list.reserve(count);
        for (int i = 0; i < count; ++i)
            list.append(QXmlStreamNamespaceDeclaration(d->getNamespacePrefix(i), d->getNamespaceUri(i)));
    } catch (const FastInfosetException &e) {
        record(d, e);
        list.clear();
    }
    return list;
}

QXmlStreamNotationDeclarations FastInfosetStreamReader::notationDeclarations() const
{
    return QXmlStreamNotationDeclarations();
}

QXmlStreamEntityDeclarations FastInfosetStreamReader::entityDeclarations() const
{
    return QXmlStreamEntityDeclarations();
}

QStringSubset FastInfosetStreamReader::dtdName() const
{
    return QStringSubset();
}

QStringSubset FastInfosetStreamReader::dtdPublicId() const
{
    return d ? QStringSubset(d->publicId()) : QStringSubset();
}

QStringSubset FastInfosetStreamReader::dtdSystemId() const
{
    return d ? QStringSubset(d->systemId()) : QStringSubset();
}

int FastInfosetStreamReader::entityExpansionLimit() const
{
    return -1;
}

void FastInfosetStreamReader::setEntityExpansionLimit(int)
{ }

QString FastInfosetStreamReader::errorString() const
{
    return d ? d->errorText : QString();
}

bool FastInfosetStreamReader::hasError() const
{
    return d && failed(d);
}

FastInfoset::ErrorCode FastInfosetStreamReader::error() const
{
    return d ? d->errorCode : FastInfoset::FSINoError;
}
