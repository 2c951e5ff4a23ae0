// SPDX-License-Identifier: MIT
#include "fastinfosetstreamreader.h"

#include "fastinfosetattributes_p.h"
#include "fastinfosetconstants.h"
#include "fastinfosetexception_p.h"
#include "fastinfosetstreamreader_p.h"

#include <zarvelfastinfosetlogging_p.h>

#include <QtCore/qfile.h>

namespace
{
// Runs a query of the engine; a failure is recorded and answered with the
// fallback, so that no exception leaves the reader. A reader that never
// read anything answers the fallback.
template <typename T, typename Query>
T recorded(FastInfosetStreamReaderPrivate *d, const T &fallback, Query query)
{
    if (!d)
        return fallback;
    try {
        return query();
    } catch (const FastInfosetException &e) {
        d->recordFailure(e);
        return fallback;
    }
}
} // namespace

FastInfosetStreamReader::FastInfosetStreamReader(QObject *parent)
    : IXmlStreamReader(parent)
{
    setEngine(nullptr);
}

FastInfosetStreamReader::FastInfosetStreamReader(QIODevice *device, QObject *parent)
    : IXmlStreamReader(parent)
{
    setEngine(device ? new FastInfosetStreamReaderPrivate(device, false) : nullptr);
}

FastInfosetStreamReader::FastInfosetStreamReader(const QString &fileName, QObject *parent)
    : IXmlStreamReader(parent)
{
    // The file has no QObject parent: the engine owns it and deletes it, so
    // nothing else may.
    auto *file = new QFile(fileName);
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        setEngine(nullptr);
        return;
    }
    setEngine(new FastInfosetStreamReaderPrivate(file, true));
}

FastInfosetStreamReader::~FastInfosetStreamReader()
{
}

void FastInfosetStreamReader::setDevice(QIODevice *device)
{
    // The file this reader opened dies with the engine: reading it after
    // that would read a deleted device.
    if (zvl_d_FastInfosetStreamReader.get() && device && zvl_d_FastInfosetStreamReader->ownsDevice() && zvl_d_FastInfosetStreamReader->device() == device) {
        qCWarning(lcZarvelFastInfoset,
                  "FastInfosetStreamReader::setDevice: the reader's own file cannot be set again.");
        return;
    }
    setEngine(nullptr);
    setEngine(device ? new FastInfosetStreamReaderPrivate(device, false) : nullptr);
}

// The old engine goes first: a file it owns is closed before anything else
// may open it.
void FastInfosetStreamReader::setEngine(FastInfosetStreamReaderPrivate *d)
{
    static constexpr Token none{ QXmlStreamReader::Invalid, true };
    m_token = &none;
    zvl_d_FastInfosetStreamReader.reset(d);
    if (d)
        m_token = d->token();
}

QIODevice *FastInfosetStreamReader::device() const
{
    return zvl_d_FastInfosetStreamReader.get() ? zvl_d_FastInfosetStreamReader->device() : nullptr;
}

void FastInfosetStreamReader::clear()
{
    setDevice(nullptr);
}

// readNext() is defined beside the engine's item loop, which is inlined into it.

bool FastInfosetStreamReader::readNextStartElement()
{
    if (!zvl_d_FastInfosetStreamReader.get())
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
    if (!zvl_d_FastInfosetStreamReader.get())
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
    return zvl_d_FastInfosetStreamReader.get() && recorded(zvl_d_FastInfosetStreamReader.get(), false, [this] { return zvl_d_FastInfosetStreamReader->isWhiteSpace(); });
}

bool FastInfosetStreamReader::isCDATA() const
{
    return zvl_d_FastInfosetStreamReader.get() && zvl_d_FastInfosetStreamReader->isCDATA();
}

bool FastInfosetStreamReader::isStandaloneDocument() const
{
    return zvl_d_FastInfosetStreamReader.get() && zvl_d_FastInfosetStreamReader->isStandalone();
}

QStringSubset FastInfosetStreamReader::documentVersion() const
{
    return zvl_d_FastInfosetStreamReader.get() ? QStringSubset(zvl_d_FastInfosetStreamReader->version()) : QStringSubset();
}

QStringSubset FastInfosetStreamReader::documentEncoding() const
{
    return zvl_d_FastInfosetStreamReader.get() ? QStringSubset(zvl_d_FastInfosetStreamReader->encoding()) : QStringSubset();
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
    if (!zvl_d_FastInfosetStreamReader.get())
        return QXmlStreamAttributes();
    return recorded(zvl_d_FastInfosetStreamReader.get(), QXmlStreamAttributes(), [this] { return zvl_d_FastInfosetStreamReader->xmlStreamAttributes(); });
}

int FastInfosetStreamReader::attributeCount() const
{
    return recorded(zvl_d_FastInfosetStreamReader.get(), 0, [this] { return zvl_d_FastInfosetStreamReader->getAttributeCount(); });
}

QStringSubset FastInfosetStreamReader::attributeName(int i) const
{
    return recorded(zvl_d_FastInfosetStreamReader.get(), QStringSubset(), [&] { return QStringSubset(zvl_d_FastInfosetStreamReader->getAttributeLocalNameView(i)); });
}

QStringSubset FastInfosetStreamReader::attributeNamespaceUri(int i) const
{
    return recorded(zvl_d_FastInfosetStreamReader.get(), QStringSubset(), [&] { return QStringSubset(zvl_d_FastInfosetStreamReader->getAttributeNamespace(i)); });
}

QStringSubset FastInfosetStreamReader::attributePrefix(int i) const
{
    return recorded(zvl_d_FastInfosetStreamReader.get(), QStringSubset(), [&] { return QStringSubset(zvl_d_FastInfosetStreamReader->getAttributePrefix(i)); });
}

QStringSubset FastInfosetStreamReader::attributeQualifiedName(int i) const
{
    return recorded(zvl_d_FastInfosetStreamReader.get(), QStringSubset(), [&] { return QStringSubset(zvl_d_FastInfosetStreamReader->getAttributeQualifiedName(i)); });
}

QStringSubset FastInfosetStreamReader::attributeText(int i) const
{
    return recorded(zvl_d_FastInfosetStreamReader.get(), QStringSubset(), [&] { return QStringSubset(zvl_d_FastInfosetStreamReader->getAttributeTextView(i)); });
}

FastInfosetAttributeViews FastInfosetStreamReader::makeAttributeViews() const
{
    return recorded(zvl_d_FastInfosetStreamReader.get(), FastInfosetAttributeViews(),
                    [this] { return zvl_d_FastInfosetStreamReader->attributeViews(); });
}

bool FastInfosetStreamReader::hasAttribute(const QString &qualifiedName) const
{
    return hasAttribute(QString(), qualifiedName);
}

bool FastInfosetStreamReader::hasAttribute(const QString &namespaceUri, const QString &name) const
{
    return zvl_d_FastInfosetStreamReader.get() && recorded(zvl_d_FastInfosetStreamReader.get(), false, [&] { return zvl_d_FastInfosetStreamReader->getAttributeIndex(namespaceUri, name) >= 0; });
}

QVariant FastInfosetStreamReader::attributeValue(const QString &qualifiedName) const
{
    return attributeValue(QString(), qualifiedName);
}

QVariant FastInfosetStreamReader::attributeValue(const QString &namespaceUri, const QString &name) const
{
    if (!zvl_d_FastInfosetStreamReader.get())
        return QVariant(false);
    return recorded(zvl_d_FastInfosetStreamReader.get(), QVariant(), [&] { return zvl_d_FastInfosetStreamReader->getAttributeValue(namespaceUri, name); });
}

QStringSubset FastInfosetStreamReader::otherName() const
{
    return zvl_d_FastInfosetStreamReader.get() ? QStringSubset(zvl_d_FastInfosetStreamReader->localName()) : QStringSubset();
}

QStringSubset FastInfosetStreamReader::qualifiedName() const
{
    return zvl_d_FastInfosetStreamReader.get() ? QStringSubset(zvl_d_FastInfosetStreamReader->name()) : QStringSubset();
}

QStringSubset FastInfosetStreamReader::prefix() const
{
    return zvl_d_FastInfosetStreamReader.get() ? QStringSubset(zvl_d_FastInfosetStreamReader->prefix()) : QStringSubset();
}

QStringSubset FastInfosetStreamReader::processingInstructionTarget() const
{
    return recorded(zvl_d_FastInfosetStreamReader.get(), QStringSubset(), [this] { return QStringSubset(zvl_d_FastInfosetStreamReader->processingInstructionTarget()); });
}

QStringSubset FastInfosetStreamReader::processingInstructionData() const
{
    return recorded(zvl_d_FastInfosetStreamReader.get(), QStringSubset(), [this] { return QStringSubset(zvl_d_FastInfosetStreamReader->processingInstructionData()); });
}

QStringSubset FastInfosetStreamReader::otherText() const
{
    if (!zvl_d_FastInfosetStreamReader.get())
        return QStringSubset();
    try {
        return QStringSubset(zvl_d_FastInfosetStreamReader->getText());
    } catch (const FastInfosetException &e) {
        zvl_d_FastInfosetStreamReader->fail(e);
        return QStringSubset();
    }
}

QXmlStreamNamespaceDeclarations FastInfosetStreamReader::namespaceDeclarations() const
{
    QXmlStreamNamespaceDeclarations list;
    if (!zvl_d_FastInfosetStreamReader.get())
        return list;
    try {
        const int count = zvl_d_FastInfosetStreamReader->getNamespaceCount();
        list.reserve(count);
        for (int i = 0; i < count; ++i)
            list.append(QXmlStreamNamespaceDeclaration(zvl_d_FastInfosetStreamReader->getNamespacePrefix(i), zvl_d_FastInfosetStreamReader->getNamespaceUri(i)));
    } catch (const FastInfosetException &e) {
        zvl_d_FastInfosetStreamReader->recordFailure(e);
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
    return zvl_d_FastInfosetStreamReader.get() ? QStringSubset(zvl_d_FastInfosetStreamReader->publicId()) : QStringSubset();
}

QStringSubset FastInfosetStreamReader::dtdSystemId() const
{
    return zvl_d_FastInfosetStreamReader.get() ? QStringSubset(zvl_d_FastInfosetStreamReader->systemId()) : QStringSubset();
}

int FastInfosetStreamReader::entityExpansionLimit() const
{
    return -1;
}

void FastInfosetStreamReader::setEntityExpansionLimit(int)
{ }

QString FastInfosetStreamReader::errorString() const
{
    return zvl_d_FastInfosetStreamReader.get() ? zvl_d_FastInfosetStreamReader->errorText : QString();
}

bool FastInfosetStreamReader::hasError() const
{
    return zvl_d_FastInfosetStreamReader.get() && zvl_d_FastInfosetStreamReader->failed();
}

FastInfoset::ErrorCode FastInfosetStreamReader::error() const
{
    return zvl_d_FastInfosetStreamReader.get() ? zvl_d_FastInfosetStreamReader->errorCode : FastInfoset::FSINoError;
}
