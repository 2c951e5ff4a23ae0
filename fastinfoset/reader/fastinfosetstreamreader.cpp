// SPDX-License-Identifier: MIT
#include "fastinfosetstreamreader.h"

#include "fastinfosetattributes_p.h"
#include "fastinfosetconstants.h"
#include "fastinfosetexception_p.h"
#include "fastinfosetstreamreader_p.h"

#include <zarvelfastinfosetlogging_p.h>

#include <QtCore/qfile.h>

// The engine decodes on demand and records its failures: a query of the
// reader moves the engine, not the document, so the const queries take it
// as it is, not const.

namespace
{
// Runs a query of the engine; a failure is recorded and answered with the
// fallback, so that no exception leaves the reader. A reader that never
// read anything answers the fallback.
template <typename T, typename Query>
T recorded(FastInfosetStreamReaderPrivate *d, const T &fallback, Query query)
{
    // The queries dereference the engine, so the null test has to come before any of them runs.
    if (!d)
        return fallback;
    try {
        return query();
    } catch (const FastInfosetException &e) {
        // The caller sees only the fallback, which can also be a proper answer: 0 attributes, say,
        // or an empty view. hasError() tells the two apart.
        d->recordFailure(e);
        return fallback;
    }
}
} // namespace

FastInfosetStreamReader::FastInfosetStreamReader(QObject *parent)
    : IXmlStreamReader(parent)
{
    // Needed even without a device: m_token has no initializer of its own, and the accessors in
    // the header dereference it unchecked.
    setEngine(nullptr);
}

FastInfosetStreamReader::FastInfosetStreamReader(QIODevice *device, QObject *parent)
    : IXmlStreamReader(parent)
{
    // The false leaves the device with the caller: ownsDevice() is what setDevice() later asks
    // before it refuses a device.
    setEngine(device ? new FastInfosetStreamReaderPrivate(device, false) : nullptr);
}

FastInfosetStreamReader::FastInfosetStreamReader(const QString &fileName, QObject *parent)
    : IXmlStreamReader(parent)
{
    // The file has no QObject parent: the engine owns it and deletes it, so
    // nothing else may.
    auto *file = new QFile(fileName);
    // A file that does not open leaves a reader without an engine: atEnd() is true and tokenType()
    // is Invalid, but hasError() is false and error() gives FSINoError. A caller learns of the
    // failed opening from device() being null.
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        setEngine(nullptr);
        return;
    }
    setEngine(new FastInfosetStreamReaderPrivate(file, true));
}

// Defined here and not in the header, where the engine's class is only declared: destroying the
// member that holds the engine needs the complete type.
FastInfosetStreamReader::~FastInfosetStreamReader()
{
}

void FastInfosetStreamReader::setDevice(QIODevice *device)
{
    // Starts afresh with a new engine, so the token, the attributes and any recorded error of the
    // old one are gone. Views handed out earlier pointed into the old engine's strings and must
    // not be used after this.
    Q_D(FastInfosetStreamReader);
    // The file this reader opened dies with the engine: reading it after
    // that would read a deleted device.
    if (d && device && d->ownsDevice() && d->device() == device) {
        qCWarning(lcZarvelFastInfoset,
                  "FastInfosetStreamReader::setDevice: the reader's own file cannot be set again.");
        return;
    }
    // A separate call, because an argument is evaluated before the function runs: with the second
    // call alone, the new engine would be built while the old one still held its device and
    // tables.
    setEngine(nullptr);
    setEngine(device ? new FastInfosetStreamReaderPrivate(device, false) : nullptr);
}

// The old engine goes first: a file it owns is closed before anything else
// may open it.
void FastInfosetStreamReader::setEngine(FastInfosetStreamReaderPrivate *d)
{
    // Type Invalid and stopped true, the rest at their defaults, so atEnd() holds and the inline
    // accessors find no text and no names. It is static since m_token keeps its address for as
    // long as there is no engine.
    static constexpr Token none{ QXmlStreamReader::Invalid, true };
    // Set before the reset, so that m_token does not point into an engine being destroyed.
    m_token = &none;
    zvl_d_FastInfosetStreamReader.reset(d);
    // From here on the inline accessors see each new token through this pointer, without being
    // told: the engine rewrites the same Token as it reads.
    if (d)
        m_token = d->token();
}

QIODevice *FastInfosetStreamReader::device() const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    return d ? d->device() : nullptr;
}

void FastInfosetStreamReader::clear()
{
    // Leaves the reader as the default constructor does; a recorded error goes with the engine.
    setDevice(nullptr);
}

// readNext() is defined beside the engine's item loop, which is inlined into it.

bool FastInfosetStreamReader::readNextStartElement()
{
    Q_D(FastInfosetStreamReader);
    if (!d)
        return false;
    // Passes over text, comments and processing instructions, and stops at the first end element,
    // whichever it is. In <a><b/></a>, read from the start of a, the first call returns true at b,
    // the second false at the end of b and the third false at the end of a. A caller looking for
    // siblings must therefore read or skip each child to its end before asking again.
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
    Q_D(FastInfosetStreamReader);
    if (!d)
        return;
    // The element the reader stands on counts as the first open one. For <a><b/></a>, from the
    // start of a, depth goes 1, 2, 1, 0, and the reader is left on the end of a, not behind it.
    // Called on a text inside an element, it runs to the end of that enclosing element.
    int depth = 1;
    while (depth > 0) {
        switch (readNext()) {
        case QXmlStreamReader::StartElement: ++depth; break;
        case QXmlStreamReader::EndElement: --depth; break;
        // After a failure no end element would bring depth to 0, so the loop has to be left here.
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
    // Reached only for a value outside the cases above, as the switch has no default.
    return QString();
}

// The argument is ignored: namespaces are processed whatever is set, and namespaceProcessing()
// keeps answering true.
void FastInfosetStreamReader::setNamespaceProcessing(bool)
{ }

bool FastInfosetStreamReader::namespaceProcessing() const
{
    return true;
}

bool FastInfosetStreamReader::isWhitespace() const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    // Asking may make the engine work on the text and fail; false then means either no white space
    // or an error.
    return d && recorded(d, false, [d] { return d->isWhiteSpace(); });
}

bool FastInfosetStreamReader::isCDATA() const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    return d && d->isCDATA();
}

bool FastInfosetStreamReader::isStandaloneDocument() const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    return d && d->isStandalone();
}

QStringSubset FastInfosetStreamReader::documentVersion() const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    return d ? QStringSubset(d->version()) : QStringSubset();
}

QStringSubset FastInfosetStreamReader::documentEncoding() const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    return d ? QStringSubset(d->encoding()) : QStringSubset();
}

// The format is binary and has no lines or columns to count. This and the two methods below answer
// 0 at every token, so the value must not be taken for a position in an error message.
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
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    if (!d)
        return QXmlStreamAttributes();
    // Builds a list for each call; a caller that visits every attribute does better with
    // attributeViews() or the accessors by position.
    return recorded(d, QXmlStreamAttributes(), [d] { return d->xmlStreamAttributes(); });
}

int FastInfosetStreamReader::attributeCount() const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    return recorded(d, 0, [d] { return d->getAttributeCount(); });
}

QStringSubset FastInfosetStreamReader::attributeName(int i) const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    // The lambda takes d and i by reference, which holds because recorded() runs it before
    // returning. The same goes for the other accessors by position.
    return recorded(d, QStringSubset(), [&] { return QStringSubset(d->getAttributeLocalNameView(i)); });
}

QStringSubset FastInfosetStreamReader::attributeNamespaceUri(int i) const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    return recorded(d, QStringSubset(), [&] { return QStringSubset(d->getAttributeNamespace(i)); });
}

QStringSubset FastInfosetStreamReader::attributePrefix(int i) const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    return recorded(d, QStringSubset(), [&] { return QStringSubset(d->getAttributePrefix(i)); });
}

QStringSubset FastInfosetStreamReader::attributeQualifiedName(int i) const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    return recorded(d, QStringSubset(), [&] { return QStringSubset(d->getAttributeQualifiedName(i)); });
}

QStringSubset FastInfosetStreamReader::attributeText(int i) const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    return recorded(d, QStringSubset(), [&] { return QStringSubset(d->getAttributeTextView(i)); });
}

FastInfosetAttributeViews FastInfosetStreamReader::makeAttributeViews() const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    // The slow path of attributeViews(), taken when the token is no start element or its views are
    // not made yet, as with a typed value whose text is still to be written. A failure gives a
    // range of size 0, over which a loop does nothing.
    return recorded(d, FastInfosetAttributeViews(),
                    [d] { return d->attributeViews(); });
}

bool FastInfosetStreamReader::hasAttribute(const QString &qualifiedName) const
{
    // The name is looked up as a local name with an empty namespace name; it is not split at a
    // colon here.
    return hasAttribute(QString(), qualifiedName);
}

bool FastInfosetStreamReader::hasAttribute(const QString &namespaceUri, const QString &name) const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    // A negative index means the attribute is absent, which is not an error; only an exception
    // from the engine is recorded.
    return d && recorded(d, false, [&] { return d->getAttributeIndex(namespaceUri, name) >= 0; });
}

QVariant FastInfosetStreamReader::attributeValue(const QString &qualifiedName) const
{
    return attributeValue(QString(), qualifiedName);
}

QVariant FastInfosetStreamReader::attributeValue(const QString &namespaceUri, const QString &name) const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    if (!d)
        return QVariant(false);
    return recorded(d, QVariant(), [&] { return d->getAttributeValue(namespaceUri, name); });
}

QStringSubset FastInfosetStreamReader::otherName() const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    // name() comes here for tokens other than start and end elements, whose names it takes from
    // the token itself.
    return d ? QStringSubset(d->localName()) : QStringSubset();
}

QStringSubset FastInfosetStreamReader::qualifiedName() const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    return d ? QStringSubset(d->name()) : QStringSubset();
}

QStringSubset FastInfosetStreamReader::prefix() const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    return d ? QStringSubset(d->prefix()) : QStringSubset();
}

QStringSubset FastInfosetStreamReader::processingInstructionTarget() const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    return recorded(d, QStringSubset(), [d] { return QStringSubset(d->processingInstructionTarget()); });
}

QStringSubset FastInfosetStreamReader::processingInstructionData() const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    return recorded(d, QStringSubset(), [d] { return QStringSubset(d->processingInstructionData()); });
}

QStringSubset FastInfosetStreamReader::otherText() const
{
    // text() comes here when the token has no text at hand: for characters still pending, such as
    // algorithm data, and for every other kind of token. The engine then makes or finds the text,
    // which can fail.
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    if (!d)
        return QStringSubset();
    try {
        return QStringSubset(d->getText());
    } catch (const FastInfosetException &e) {
        d->fail(e);
        return QStringSubset();
    }
}

QXmlStreamNamespaceDeclarations FastInfosetStreamReader::namespaceDeclarations() const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    // Declared outside the try block so that the handler can reach it.
    QXmlStreamNamespaceDeclarations list;
    if (!d)
        return list;
    try {
        const int count = d->getNamespaceCount();
        list.reserve(count);
        for (int i = 0; i < count; ++i)
            list.append(QXmlStreamNamespaceDeclaration(d->getNamespacePrefix(i), d->getNamespaceUri(i)));
    } catch (const FastInfosetException &e) {
        d->recordFailure(e);
        // Drops the declarations gathered before the failure: a caller gets the whole list or an
        // empty one, not a part that looks complete.
        list.clear();
    }
    return list;
}

QXmlStreamNotationDeclarations FastInfosetStreamReader::notationDeclarations() const
{
    // Empty whatever the document holds, as is the list of entities below.
    return QXmlStreamNotationDeclarations();
}

QXmlStreamEntityDeclarations FastInfosetStreamReader::entityDeclarations() const
{
    return QXmlStreamEntityDeclarations();
}

QStringSubset FastInfosetStreamReader::dtdName() const
{
    // Empty even at a DTD token; the public and system identifiers are what the engine gives of
    // it.
    return QStringSubset();
}

QStringSubset FastInfosetStreamReader::dtdPublicId() const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    return d ? QStringSubset(d->publicId()) : QStringSubset();
}

QStringSubset FastInfosetStreamReader::dtdSystemId() const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    return d ? QStringSubset(d->systemId()) : QStringSubset();
}

int FastInfosetStreamReader::entityExpansionLimit() const
{
    // A constant that setEntityExpansionLimit() does not change, since it ignores its argument.
    return -1;
}

void FastInfosetStreamReader::setEntityExpansionLimit(int)
{ }

QString FastInfosetStreamReader::errorString() const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    return d ? d->errorText : QString();
}

bool FastInfosetStreamReader::hasError() const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    // A reader without an engine has no error although it is at its end, so atEnd() together with
    // no error does not prove that a document was read. Failures met by the const queries above
    // count here too, so test this after the last query and not only after the last readNext().
    return d && d->failed();
}

FastInfoset::ErrorCode FastInfosetStreamReader::error() const
{
    auto *d = const_cast<FastInfosetStreamReaderPrivate *>(d_func());
    return d ? d->errorCode : FastInfoset::FSINoError;
}
