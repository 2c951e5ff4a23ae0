// SPDX-License-Identifier: MIT
#include "fastinfosetstreamwriter_p.h"

#include "encodingalgorithm_p.h"
#include "fastinfosetalgorithmbuffer_p.h"
#include "fastinfosetconstants.h"
#include "fastinfosetexception_p.h"
#include "fastinfosethash_p.h"
#include "fastinfosetvocabulary_p.h"
#include "fastinfosetwriternamespacecontext_p.h"

#include <ixmlstream.h>

#include <memory>

namespace
{
constexpr int initialAttributes = 64;
constexpr int initialNamespaces = 16;
constexpr int initialDepths = 32;
} // namespace

FastInfosetStreamWriterPrivate::FastInfosetStreamWriterPrivate(QIODevice *device, bool ownsDevice)
    : FastInfosetEncoder(device, ownsDevice)
    , m_namespaceContext(new FastInfosetWriterNamespaceContext)
{
    m_attributes.reserve(initialAttributes);
    m_namespaces.reserve(initialNamespaces);
    m_contextPushed.fill(false, initialDepths);
}

FastInfosetStreamWriterPrivate::~FastInfosetStreamWriterPrivate()
{
    delete m_namespaceContext;
}

FastInfoset::EncodingAlgorithmId FastInfosetStreamWriterPrivate::defaultAlgorithm(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool: return FastInfoset::AlgorithmBoolean;
    case QMetaType::Int:
    case QMetaType::UInt: return FastInfoset::AlgorithmInt;
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return FastInfoset::AlgorithmLong;
    case QMetaType::Double: return FastInfoset::AlgorithmDouble;
    case QMetaType::QByteArray:
    case QMetaType::QPixmap:
    case QMetaType::QImage: return FastInfoset::AlgorithmBase64;
    case QMetaType::QUuid: return FastInfoset::AlgorithmUUID;
    case QMetaType::Short:
    case QMetaType::UShort: return FastInfoset::AlgorithmShort;
    case QMetaType::Float: return FastInfoset::AlgorithmFloat;
    default: return FastInfoset::AlgorithmNotUse;
    }
}

void FastInfosetStreamWriterPrivate::splitQualifiedName(const QString &qualifiedName, QString &prefix,
                                                        QString &localName)
{
    const qsizetype colon = qualifiedName.indexOf(QLatin1Char(':'));
    if (colon > 0) {
        prefix = qualifiedName.left(colon);
        localName = qualifiedName.mid(colon + 1);
    } else {
        prefix.clear();
        localName = qualifiedName;
    }
}

void FastInfosetStreamWriterPrivate::writeStartDocument()
{
    // Every document starts with UTF-8 strings.
    setEncoding(QStringLiteral("finf"));
    reset();
    encodeHeader(false);
    encodeInitialVocabulary();
}

void FastInfosetStreamWriterPrivate::writeEndDocument()
{
    // A pending empty element is ended by its own flush, not by an end.
    if (m_startPending && m_emptyElement)
        encodeTerminationAndCurrentElement(false);
    while (m_depth >= 0)
        writeEndElement();
    encodeDocumentTermination();
}

void FastInfosetStreamWriterPrivate::writeStartElement(const QString &prefix, const QString &localName,
                                                       const QString &namespaceUri, bool emptyElement)
{
    beginElement(emptyElement);
    m_prefix = prefix;
    m_localName = localName;
    m_namespaceUri = namespaceUri;
}

void FastInfosetStreamWriterPrivate::beginElement(bool emptyElement)
{
    encodeTerminationAndCurrentElement(false);
    m_startPending = true;
    m_emptyElement = emptyElement;
    ++m_depth;
    if (m_depth >= m_contextPushed.size())
        m_contextPushed.resize(m_depth * 2);
    m_contextPushed[m_depth] = false;
    // Declarations made before this start are written with it, so they are
    // bound in its context: bound in the enclosing one they would stay in
    // force for the siblings that follow, and a default namespace would move
    // them into a namespace the document never declares for them.
    for (const NamespaceData &declaration : std::as_const(m_unboundNamespaces))
        setPrefix(declaration.prefix, declaration.namespaceUri);
    m_unboundNamespaces.clear();
}

void FastInfosetStreamWriterPrivate::writeStartElement(const QString &qualifiedName, bool emptyElement,
                                                       bool resolvePrefix)
{
    QString prefix;
    QString localName;
    splitQualifiedName(qualifiedName, prefix, localName);
    beginElement(emptyElement);
    m_prefix = prefix;
    m_localName = localName;
    m_namespaceUri = resolvePrefix ? m_namespaceContext->getNamespaceURI(prefix) : QString();
}

void FastInfosetStreamWriterPrivate::endElementAtDepth()
{
    encodeElementTermination();
    if (m_contextPushed.at(m_depth))
        m_namespaceContext->popContext();
    --m_depth;
}

void FastInfosetStreamWriterPrivate::writeEndElement()
{
    // An end without an open element would leave the document unbalanced and
    // reach before the per-depth flags: refused before anything is written.
    if (m_depth < 0)
        throw FastInfosetIllegalStateError(FastInfosetNoOpenElementString);
    // A pending empty element is written and ended by the flush; when it was
    // the only open element there is nothing left for this end.
    encodeTerminationAndCurrentElement(false);
    if (m_depth < 0)
        throw FastInfosetIllegalStateError(FastInfosetNoOpenElementString);
    endElementAtDepth();
}

void FastInfosetStreamWriterPrivate::encodeTerminationAndCurrentElement(bool terminate)
{
    encodeTermination();
    if (!m_startPending)
        return;
    m_currentOctet = FastInfosetElementConst;
    if (!m_attributes.isEmpty())
        m_currentOctet |= FastInfosetElementAttrFlagConst;
    if (!m_namespaces.isEmpty()) {
        write(static_cast<unsigned char>(m_currentOctet | FastInfosetElementNamespacesFlagConst));
        for (const NamespaceData &declaration : std::as_const(m_namespaces))
            encodeNamespaceAttribute(declaration.prefix, declaration.namespaceUri);
        write(static_cast<unsigned char>(FastInfosetTerminatorFlag));
        m_namespaces.clear();
        m_currentOctet = 0;
    }

    QString prefix = m_prefix;
    QString namespaceUri = m_namespaceUri;
    if (prefix.isEmpty()) {
        if (namespaceUri.isEmpty())
            namespaceUri = m_namespaceContext->getNamespaceURI(QString());
        else if (const QString &bound = m_namespaceContext->getPrefix(namespaceUri); !bound.isEmpty())
            prefix = bound;
    }
    encodeElementQualifiedNameOnThirdBit(namespaceUri, prefix, m_localName);

    for (const AttrData &attribute : std::as_const(m_attributes)) {
        encodeAttributeQualifiedNameOnSecondBit(attribute.namespaceUri, attribute.prefix, attribute.localName);
        writeDataValue(attribute.value, attribute.algorithm, true);
        m_currentOctet = FastInfosetTerminatorFlag;
        m_terminate = true;
    }
    m_attributes.clear();
    m_startPending = false;

    if (m_emptyElement) {
        endElementAtDepth();
        m_emptyElement = false;
    }
    if (terminate)
        encodeTermination();
}

void FastInfosetStreamWriterPrivate::writeEncodedAttribute(const QString &qualifiedName, const QVariant &value,
                                                           FastInfoset::EncodingAlgorithmId id)
{
    QString prefix;
    QString localName;
    splitQualifiedName(qualifiedName, prefix, localName);
    writeEncodedAttribute(prefix, QString(), localName, value, id);
}

void FastInfosetStreamWriterPrivate::writeEncodedAttribute(const QString &namespaceUri, const QString &localName,
                                                           const QVariant &value, FastInfoset::EncodingAlgorithmId id)
{
    QString prefix;
    if (!namespaceUri.isEmpty()) {
        prefix = m_namespaceContext->getNonDefaultPrefix(namespaceUri);
        if (prefix.isEmpty()) {
            if (namespaceUri == FastInfoseXMLNSNamespaceNameConst)
                return;
            throw FastInfosetMiscError(FastInfosetURIUnboundString + namespaceUri);
        }
    }
    writeEncodedAttribute(prefix, namespaceUri, localName, value, id);
}

void FastInfosetStreamWriterPrivate::writeEncodedAttribute(const QString &prefix, const QString &namespaceUri,
                                                           const QString &localName, const QVariant &value,
                                                           FastInfoset::EncodingAlgorithmId id)
{
    if (!m_startPending)
        throw FastInfosetIllegalStateError(FastInfosetAttributeWritingNotAllowedString);
    if (namespaceUri == FastInfoseXMLNSNamespaceNameConst)
        return;
    m_attributes.append(AttrData{ prefix, localName, namespaceUri, value, id });
}

void FastInfosetStreamWriterPrivate::writeNamespace(const QString &namespaceUri, const QString &prefix)
{
    if (prefix.isEmpty() || prefix == FastInfoseXMLNSNamespacePrefixConst) {
        writeDefaultNamespace(namespaceUri);
        return;
    }
    queueNamespace(prefix, namespaceUri);
}

void FastInfosetStreamWriterPrivate::writeDefaultNamespace(const QString &namespaceUri)
{
    queueNamespace(QString(), namespaceUri);
}

void FastInfosetStreamWriterPrivate::queueNamespace(const QString &prefix, const QString &namespaceUri)
{
    m_namespaces.append(NamespaceData{ prefix, namespaceUri });
    if (m_startPending)
        setPrefix(prefix, namespaceUri);
    else
        m_unboundNamespaces.append(NamespaceData{ prefix, namespaceUri });
}

void FastInfosetStreamWriterPrivate::writeDataValue(const QVariant &value, FastInfoset::EncodingAlgorithmId id,
                                                    bool attribute)
{
    if (id == FastInfoset::AlgorithmNotUse) {
        const QString text = qvariant_to_xml(value);
        if (attribute) {
            encodeNonIdentifyingStringOnFirstBit(text, m_vocabulary->attributeValue,
                                                 isAttributeValueLengthMatchesLimit(int(text.size())), false);
        } else {
            encodeCharacters(text.constData(), 0, int(text.size()));
        }
        return;
    }
    if (id == FastInfoset::AlgorithmCDATA)
        throw FastInfosetNotSupportedError(FastInfosetCDATAEncodingIsNotSupportedString);
    BuiltInEncodingAlgorithm *algorithm = BuiltInEncodingAlgorithmFactory::getAlgorithm(id);
    if (!algorithm)
        throw FastInfosetNotSupportedError(FastInfosetUnsupportedBuiltInAlgorithmString + QString::number(int(id)));
    const std::unique_ptr<FastInfosetAlgorithmBuffer> buffer(algorithm->convertFromValue(value));
    if (attribute)
        encodeNonIdentifyingStringOnFirstBit(QString(), id, buffer.get());
    else
        encodeNonIdentifyingStringOnThirdBit(QString(), id, buffer.get());
}

void FastInfosetStreamWriterPrivate::writeEncodedCharacters(const QVariant &value, FastInfoset::EncodingAlgorithmId id)
{
    encodeTerminationAndCurrentElement(true);
    writeDataValue(value, id, false);
}

void FastInfosetStreamWriterPrivate::writeBase64(const QByteArray &data)
{
    if (data.isEmpty())
        return;
    encodeTerminationAndCurrentElement(true);
    encodeCIIOctetAlgorithmData(FastInfoset::AlgorithmBase64, reinterpret_cast<const unsigned char *>(data.constData()),
                                0, int(data.size()));
}

void FastInfosetStreamWriterPrivate::writeCDATA(const QString &text)
{
    if (text.isEmpty())
        return;
    encodeTerminationAndCurrentElement(true);
    encodeCIIBuiltInAlgorithmDataAsCDATA(text.constData(), 0, int(text.size()));
}

void FastInfosetStreamWriterPrivate::writeComment(const QString &text)
{
    encodeTerminationAndCurrentElement(true);
    encodeComment(text.constData(), 0, int(text.size()));
}

void FastInfosetStreamWriterPrivate::writeProcessingInstruction(const QString &target, const QString &data)
{
    encodeTerminationAndCurrentElement(true);
    encodeProcessingInstruction(target, data);
}

void FastInfosetStreamWriterPrivate::writeDTD(const QString &systemId, const QString &publicId)
{
    encodeTermination();
    encodeDocumentTypeDeclaration(systemId, publicId);
    encodeElementTermination();
}

const QString &FastInfosetStreamWriterPrivate::getPrefix(const QString &namespaceUri) const
{
    return m_namespaceContext->getPrefix(namespaceUri);
}

const QString &FastInfosetStreamWriterPrivate::getNamespaceURI(const QString &prefix) const
{
    return m_namespaceContext->getNamespaceURI(prefix);
}

void FastInfosetStreamWriterPrivate::getPrefixes(const QString &namespaceUri, QList<QString> &out) const
{
    m_namespaceContext->getPrefixes(namespaceUri, out);
}

void FastInfosetStreamWriterPrivate::setPrefix(const QString &prefix, const QString &namespaceUri)
{
    if (m_depth >= 0 && !m_contextPushed.at(m_depth)) {
        m_contextPushed[m_depth] = true;
        m_namespaceContext->pushContext();
    }
    m_namespaceContext->declarePrefix(prefix, namespaceUri);
}

void FastInfosetStreamWriterPrivate::setDefaultNamespace(const QString &namespaceUri)
{
    setPrefix(QString(), namespaceUri);
}

void FastInfosetStreamWriterPrivate::close()
{
    reset();
    m_attributes.clear();
    m_namespaces.clear();
    m_unboundNamespaces.clear();
    m_namespaceContext->reset();
    m_depth = -1;
    m_localName.clear();
    m_namespaceUri.clear();
    m_prefix.clear();
    m_startPending = false;
    m_emptyElement = false;
}
