// SPDX-License-Identifier: MIT
#include "fastinfosetstreamwriter_p.h"

#include "encodingalgorithm_p.h"
#include "fastinfosetalgorithmbuffer_p.h"
#include "fastinfosetconstants.h"
#include "fastinfosetexception_p.h"
#include "fastinfosethash_p.h"
#include "fastinfosetvocabulary_p.h"
#include "fastinfosetwriternamespacecontext_p.h"
#include "xmlchar_p.h"

#include <ixmlstream.h>

#include <QtCore/qset.h>

#include <algorithm>
#include <memory>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace
{
constexpr int initialAttributes = 64;
constexpr int initialNamespaces = 16;
constexpr int initialDepths = 32;
// A value this long is let go once its start is written.
constexpr qsizetype longValue = 256;


// Whether `held` changed.
bool holdString(QString &held, const QString &given)
{
    if (FastInfosetStreamWriterPrivate::sameString(held, given))
        return false;
    held = given;
    return true;
}
} // namespace

FastInfosetStreamWriterPrivate::FastInfosetStreamWriterPrivate(QIODevice *device, bool ownsDevice)
    : FastInfosetEncoder(device, ownsDevice)
    , m_namespaceContext(new FastInfosetWriterNamespaceContext)
{
    m_attributes.reserve(initialAttributes);
    m_namespaces.reserve(initialNamespaces);
    m_contextPushed.resize(initialDepths);
    resizeNameSlots(firstNameSlotBits);
}

void FastInfosetStreamWriterPrivate::resizeNameSlots(int bits)
{
    m_nameSlotBits = bits;
    const size_t count = size_t(1) << bits;
    m_placedRecords = std::make_unique<AttrData *[]>(count);
    m_knownElementGuess = std::make_unique<std::array<quint16, 2>[]>(count);
    // The latest kept last, so that each slot's guesses lead to the names
    // met most recently.
    for (size_t i = 1; i < m_knownElementNames.size(); ++i) {
        const KnownElementName &name = m_knownElementNames[i];
        std::array<quint16, 2> &guesses = m_knownElementGuess[nameSlot(name.localName, name.givenNamespaceUri)];
        guesses[1] = guesses[0];
        guesses[0] = quint16(i);
    }
    for (AttrData &record : m_attributeRecords) {
        if (record.localName.isEmpty() || !inQueueOrSpares(record))
            continue;
        AttrData **placed = &m_placedRecords[placedGroup(record.localName, record.namespaceUri)];
        for (int way = placedWays - 1; way > 0; --way)
            placed[way] = placed[way - 1];
        placed[0] = &record;
    }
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
    const qsizetype colon = prefixEnd(qualifiedName);
    if (colon > 0) {
        prefix = qualifiedName.left(colon);
        localName = qualifiedName.mid(colon + 1);
    } else {
        prefix.clear();
        localName = qualifiedName;
    }
}

bool FastInfosetStreamWriterPrivate::isNCName(const QString &name)
{
    // Unit by unit, as the reader checks names: a surrogate is refused there.
    if (name.isEmpty() || !XMLChar::isNCNameStart(name.at(0).unicode()))
        return false;
    for (qsizetype i = 1; i < name.size(); ++i) {
        if (!XMLChar::isNCName(name.at(i).unicode()))
            return false;
    }
    return true;
}

void FastInfosetStreamWriterPrivate::checkNCName(const QString &name)
{
    if (!isNCName(name))
        throw FastInfosetIllegalArgumentError(FastInfosetInvalidXMLNameString + name);
}

#ifdef __SSE2__
namespace
{
// The lanes of eight units that lie outside U+0020 to U+D7FF, which need no
// check: unit - 0x20 at or above 0xD7E0, compared signed with the top bit
// flipped.
inline __m128i outsidePlain(__m128i units)
{
    const __m128i shifted = _mm_xor_si128(_mm_sub_epi16(units, _mm_set1_epi16(0x20)), _mm_set1_epi16(-0x8000));
    return _mm_cmpgt_epi16(shifted, _mm_set1_epi16(0x57DF));
}
// The same, but for tab, line feed and carriage return, which XML text
// holds as they are: the line breaks and indents between elements of a
// document read from a file are short texts of them, and each took the
// full check a unit at a time.
inline __m128i outsideText(__m128i units)
{
    const __m128i breaks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(units, _mm_set1_epi16(0x09)),
                                                     _mm_cmpeq_epi16(units, _mm_set1_epi16(0x0A))),
                                        _mm_cmpeq_epi16(units, _mm_set1_epi16(0x0D)));
    return _mm_andnot_si128(breaks, outsidePlain(units));
}
// The same test as FastInfosetStreamWriterPrivate::plainUnits(), tab, line
// feed and carriage return taken.
inline bool plainTextUnits(quint64 first, quint64 last)
{
    return _mm_movemask_epi8(outsideText(_mm_set_epi64x(qint64(last), qint64(first)))) == 0;
}
} // namespace
#endif

bool FastInfosetStreamWriterPrivate::plainUnits(quint64 first, quint64 last)
{
#ifdef __SSE2__
    return _mm_movemask_epi8(outsidePlain(_mm_set_epi64x(qint64(last), qint64(first)))) == 0;
#else
    for (quint64 w : { first, last }) {
        for (int i = 0; i < 4; ++i) {
            if (quint16(quint16(w >> (16 * i)) - 0x20) >= quint16(0xD800 - 0x20))
                return false;
        }
    }
    return true;
#endif
}

bool FastInfosetStreamWriterPrivate::plainEights(const QChar *units, qsizetype n)
{
    Q_ASSERT(n >= 8 && n <= 16);
#ifdef __SSE2__
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units));
    const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + n - 8));
    return _mm_movemask_epi8(_mm_or_si128(outsidePlain(first), outsidePlain(last))) == 0;
#else
    Q_UNUSED(units);
    Q_UNUSED(n);
    return false;
#endif
}

void FastInfosetStreamWriterPrivate::checkTextFully(QStringView text)
{
    // The encoder finds such a character only while it writes the item, when
    // the item's first octet is already out; checked before anything is.
    const qsizetype n = text.size();
    const QChar *units = text.data();
#ifdef __SSE2__
    // Up to eight units that failed the inline check for want of line
    // breaks or tabs (the text between the elements of a document read from
    // a file): read as that check reads them.
    if (n >= 1 && n <= 8) {
        const FastInfosetHash::ShortUnits words = FastInfosetHash::shortUnits(units, n);
        const quint64 space = emptyLane(n);
        if (plainTextUnits(words.first | space, words.last | space))
            return;
    }
    // Whether sixteen units need no check. Most text asks only whether all
    // lie from U+0020 to U+7FFF (signed, so the smaller of two units stands
    // for both); the whole range is asked only when that fails.
    const auto plain = [units](qsizetype at) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + at));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + at + 8));
        if (_mm_movemask_epi8(_mm_cmpgt_epi16(_mm_min_epi16(first, second), _mm_set1_epi16(0x1F))) == 0xFFFF)
            return true;
        return _mm_movemask_epi8(_mm_or_si128(outsideText(first), outsideText(second))) == 0;
    };
    // Eight to fifteen units (a short line, a number with its unit): the
    // first eight and the last eight, overlapping.
    if (n >= 8 && n < 16) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units));
        const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + n - 8));
        if (_mm_movemask_epi8(_mm_or_si128(outsideText(first), outsideText(last))) == 0)
            return;
    }
#endif
    qsizetype i = 0;
    while (i < n) {
#ifdef __SSE2__
        if (n - i >= 16 && plain(i)) {
            i += 16;
            continue;
        }
        // The last few units: the last sixteen, overlapping units found
        // plain already.
        if (n - i < 16 && n >= 16 && plain(n - 16))
            return;
#endif
        // Unit by unit up to the next block (a line break, a surrogate
        // pair) by the full rule.
        for (const qsizetype stop = std::min(n, i + 16); i < stop; ++i) {
            const unsigned short u = units[i].unicode();
            if (u >= 0x20 && u < 0xD800)
                continue;
            if (XMLChar::isHighSurrogate(u) && i + 1 < n && XMLChar::isLowSurrogate(units[i + 1].unicode())) {
                ++i;
                continue;
            }
            if (XMLChar::isHighSurrogate(u) || XMLChar::isLowSurrogate(u))
                throw FastInfosetMiscError(FastInfosetEncodeCharacterAsUtf8FourByteString);
            if (!XMLChar::isValid(u))
                throw FastInfosetMiscError(FastInfosetInvalidXMLCharacterString
                                           + QString::number(u, 16).toUpper().rightJustified(4, QLatin1Char('0')));
        }
    }
}

void FastInfosetStreamWriterPrivate::checkNamespaceText(const QString &namespaceUri)
{
    // A document names a few namespaces in call after call: one held here
    // as the same string has passed the check.
    for (const QString &checked : m_checkedNamespaces) {
        if (sameString(checked, namespaceUri))
            return;
    }
    checkText(namespaceUri);
    if (!hasOwnData(namespaceUri))
        return;
    m_checkedNamespaces[m_nextCheckedNamespace] = namespaceUri;
    m_nextCheckedNamespace = (m_nextCheckedNamespace + 1) % int(std::size(m_checkedNamespaces));
}

void FastInfosetStreamWriterPrivate::recordError(const FastInfosetException &error)
{
    errorCode = error.code;
    errorText = error.message;
}

void FastInfosetStreamWriterPrivate::writeStartDocument()
{
    if (m_documentStarted)
        throw FastInfosetIllegalStateError(FastInfosetDocumentStartedString);
    m_documentStarted = true;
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
    // The writer may start the next document.
    m_documentStarted = false;
    m_declarationWritten = false;
}

void FastInfosetStreamWriterPrivate::writeStartElement(const QString &prefix, const QString &localName,
                                                       const QString &namespaceUri, bool emptyElement)
{
    // A prefix needs a namespace to be bound to.
    if (!prefix.isEmpty() && namespaceUri.isEmpty())
        throw FastInfosetIllegalArgumentError(FastInfosetNamespaceIsEmptyString);
    if (!prefix.isEmpty()) {
        checkNCName(prefix);
        if ((prefix == FastInfoseXMLNamespacePrefixConst) != (namespaceUri == FastInfoseXMLNamespaceNameConst))
            throw FastInfosetMiscError(FastInfosetIllegalNamespaceDeclarationString + prefix + QLatin1Char('=')
                                       + namespaceUri);
    }
    startElement(prefix, localName, namespaceUri, emptyElement, false);
}

void FastInfosetStreamWriterPrivate::startElement(const QString &prefix, const QString &localName,
                                                  const QString &namespaceUri, bool emptyElement, bool resolvePrefix)
{
    // The two names last given with strings at these addresses: a name
    // found in neither is taken for new (a known one missed so, rarely,
    // is only resolved again).
    growNameSlots(m_knownElementNames.size());
    quint16 *guesses = m_knownElementGuess[nameSlot(localName, namespaceUri)].data();
    KnownElementName *known = nullptr;
    for (int way = 0; way < 2 && !known; ++way) {
        KnownElementName &name = m_knownElementNames[guesses[way]];
        if (name.holds(prefix, localName, namespaceUri, resolvePrefix))
            known = &name;
    }
    if (!namespaceUri.isEmpty() && (!known || !sameOwnedString(known->givenNamespaceUri, namespaceUri)))
        checkNamespaceText(namespaceUri);
    if (!known) {
        checkNCName(localName);
        if (prefix == FastInfoseXMLNSNamespacePrefixConst)
            throw FastInfosetIllegalArgumentError(FastInfosetInvalidXMLNameString + prefix + QLatin1Char(':')
                                                  + localName);
        // Looked up in both name tables when the start is written.
        const int hash = FastInfosetHash::unitsHash(localName.constData(), localName.size());
        m_vocabulary->elementName->prefetch(hash);
        m_vocabulary->localName->prefetch(hash);
    }
    // Writes the start before, whose name may be any of the known ones.
    beginElement(emptyElement);
    if (!known) {
        // A new name takes a place of its own while there are fewer than
        // knownNames, then the place of one not given since the hand last
        // passed it (a clock: names given again and again stay).
        if (m_knownElementNames.size() < size_t(knownNames)) {
            m_knownElementNames.emplace_back();
            m_knownNameGiven.push_back(false);
            known = &m_knownElementNames.back();
        } else {
            while (m_knownNameGiven[size_t(m_knownNameHand)]) {
                m_knownNameGiven[size_t(m_knownNameHand)] = false;
                m_knownNameHand = (m_knownNameHand + 1) % knownNames;
            }
            known = &m_knownElementNames[size_t(m_knownNameHand)];
            m_knownNameHand = (m_knownNameHand + 1) % knownNames;
        }
        // Field by field, not from a new record: the resolved strings stay
        // until the name is resolved, which the cleared generation asks for.
        // A string the record holds already (mostly an absent prefix or
        // namespace) is not taken again: an assignment is a call and two
        // count changes.
        if (!sameString(known->givenPrefix, prefix))
            known->givenPrefix = prefix;
        known->localName = localName;
        if (!sameString(known->givenNamespaceUri, namespaceUri))
            known->givenNamespaceUri = namespaceUri;
        known->resolvePrefix = resolvePrefix;
        known->position = {};
        known->resolvedGeneration = 0;
    } else {
        m_knownNameGiven[size_t(known - m_knownElementNames.data())] = true;
    }
    m_pendingName = int(known - m_knownElementNames.data());
    if (guesses[0] != m_pendingName) {
        guesses[1] = guesses[0];
        guesses[0] = quint16(m_pendingName);
    }
}

void FastInfosetStreamWriterPrivate::beginElement(bool emptyElement)
{
    encodeTerminationAndCurrentElement(false);
    m_startPending = true;
    m_emptyElement = emptyElement;
    ++m_depth;
    if (size_t(m_depth) >= m_contextPushed.size())
        m_contextPushed.resize(size_t(m_depth) * 2);
    m_contextPushed[size_t(m_depth)] = false;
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
    // The prefix is resolved when the start is written: a declaration made
    // for this element after this call binds it.
    Q_UNUSED(resolvePrefix);
    // A name without a prefix is its own local name: no split, no copies.
    if (prefixEnd(qualifiedName) <= 0) {
        startElement(QString(), qualifiedName, QString(), emptyElement, true);
        return;
    }
    QString prefix;
    QString localName;
    splitQualifiedName(qualifiedName, prefix, localName);
    checkNCName(prefix);
    startElement(prefix, localName, QString(), emptyElement, true);
}

void FastInfosetStreamWriterPrivate::endElementAtDepth()
{
    encodeElementTermination();
    if (m_contextPushed[size_t(m_depth)])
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

bool FastInfosetStreamWriterPrivate::bindForStart(const QString &prefix, const QString &namespaceUri)
{
    if (m_namespaceContext->getNamespaceURI(prefix) == namespaceUri)
        return true;
    // xmlns:p="" is no declaration, and the element's own declaration of the
    // prefix wins.
    if (prefix == FastInfoseXMLNamespacePrefixConst || prefix == FastInfoseXMLNSNamespacePrefixConst
        || (!prefix.isEmpty() && namespaceUri.isEmpty()))
        return false;
    if (declaresPrefix(prefix))
        return false;
    addDeclaration(prefix, namespaceUri);
    setPrefix(prefix, namespaceUri);
    return true;
}

QString FastInfosetStreamWriterPrivate::unusedPrefix() const
{
    // Spelled out in place: a document whose sections each name a
    // namespace bound nowhere asks for one per section, and a string joined
    // from a number's took more than the look-ups.
    char16_t units[2 + 10] = { u'n', u's' };
    for (int n = 1;; ++n) {
        int length = 3;
        for (int rest = n; rest >= 10; rest /= 10)
            ++length;
        for (int i = length - 1, rest = n; i >= 2; --i, rest /= 10)
            units[i] = char16_t(u'0' + rest % 10);
        const QString prefix(reinterpret_cast<const QChar *>(units), length);
        if (!m_namespaceContext->getNamespaceURI(prefix).isEmpty())
            continue;
        if (!declaresPrefix(prefix))
            return prefix;
    }
}

bool FastInfosetStreamWriterPrivate::resolveElementName(KnownElementName &name)
{
    // The answers are held in the name's record, where they mostly stay
    // from one start of the name to the next: the position found for them
    // is forgotten when they change.
    const auto settle = [&name](const QString &prefix, const QString &namespaceUri) {
        if (holdString(name.prefix, prefix) | holdString(name.namespaceUri, namespaceUri))
            name.position = {};
    };
    const QString &given = name.givenPrefix;
    if (name.resolvePrefix) {
        const QString &namespaceUri = m_namespaceContext->getNamespaceURI(given);
        if (!given.isEmpty() && namespaceUri.isEmpty()) {
            recordError(FastInfosetMiscError(FastInfosetPrefixUnboundString + given));
            settle(QString(), m_namespaceContext->getNamespaceURI(QString()));
            return false;
        }
        settle(given, namespaceUri);
        return true;
    }
    const QString &namespaceUri = name.givenNamespaceUri;
    if (given.isEmpty()) {
        if (namespaceUri.isEmpty()) {
            settle(given, m_namespaceContext->getNamespaceURI(QString()));
            return true;
        }
        const QString &prefix = m_namespaceContext->getPrefix(namespaceUri);
        // A namespace that no binding in force names gets a prefix of its
        // own, declared on the element: written with no prefix the element
        // could not be read, and a default declaration would move the
        // unprefixed elements below it into the namespace.
        if (m_namespaceContext->getNamespaceURI(prefix) != namespaceUri)
            settle(unusedPrefix(), namespaceUri);
        else
            settle(prefix, namespaceUri);
    } else {
        settle(given, namespaceUri);
    }
    // The name must be in scope where it is read: a prefix not bound to the
    // namespace yet is declared on the element itself.
    if (!bindForStart(name.prefix, name.namespaceUri)) {
        recordError(FastInfosetMiscError(FastInfosetPrefixBoundOtherwiseString + name.prefix));
        settle(QString(), m_namespaceContext->getNamespaceURI(QString()));
        return false;
    }
    return true;
}

void FastInfosetStreamWriterPrivate::resolveAttributes()
{
    // Names move here, and records leave their places.
    m_distinctCount = 0;
    // Only a name given with its prefix alone may move into the namespace
    // of another here; the calls have found every other duplicate.
    const bool namesMove = std::any_of(m_attributes.begin(), m_attributes.begin() + m_attributeCount,
                                       [](const AttrData *a) { return a->resolvePrefix && !a->prefix.isEmpty(); });
    QSet<std::pair<QString, QString>> names;
    const bool many = namesMove && m_attributeCount > manyAttributes;
    const auto seen = [&](qsizetype i, const AttrData &attribute) {
        if (many)
            return names.contains({ attribute.namespaceUri, attribute.localName });
        for (qsizetype j = 0; j < i; ++j) {
            if (m_attributes.at(j)->localName == attribute.localName
                && m_attributes.at(j)->namespaceUri == attribute.namespaceUri)
                return true;
        }
        return false;
    };
    for (qsizetype i = 0; i < m_attributeCount;) {
        AttrData &attribute = *m_attributes[i];
        bool keep = true;
        if (attribute.resolvePrefix) {
            if (!attribute.prefix.isEmpty()) {
                if (holdString(attribute.namespaceUri, m_namespaceContext->getNamespaceURI(attribute.prefix)))
                    attribute.namePosition = {};
                if (attribute.namespaceUri.isEmpty()) {
                    recordError(FastInfosetMiscError(FastInfosetPrefixUnboundString + attribute.prefix));
                    keep = false;
                }
            }
        } else if (!attribute.namespaceUri.isEmpty()) {
            if (attribute.prefixFromNamespace) {
                // Declarations made after the attribute may have moved its
                // prefix to another namespace; the prefix found stands
                // while the bindings stay.
                const quint64 bindings = m_namespaceContext->generation();
                if (attribute.prefixGeneration != bindings) {
                    if (holdString(attribute.prefix, m_namespaceContext->getNonDefaultPrefix(attribute.namespaceUri)))
                        attribute.namePosition = {};
                    attribute.prefixGeneration = attribute.prefix.isEmpty() ? 0 : bindings;
                }
                if (attribute.prefix.isEmpty()) {
                    recordError(FastInfosetMiscError(FastInfosetURIUnboundString + attribute.namespaceUri));
                    keep = false;
                }
            } else if (!bindForStart(attribute.prefix, attribute.namespaceUri)) {
                recordError(FastInfosetMiscError(FastInfosetPrefixBoundOtherwiseString + attribute.prefix));
                keep = false;
            }
        }
        if (attribute.namespaceUri.isEmpty() && !attribute.prefix.isNull()) {
            attribute.prefix.clear();
            attribute.namePosition = {};
        }
        if (keep && namesMove && seen(i, attribute)) {
            recordError(FastInfosetMiscError(FastInfosetDuplicateAttributeString));
            keep = false;
        }
        if (!keep) {
            // The record stays, behind the ones in use.
            std::rotate(m_attributes.begin() + i, m_attributes.begin() + i + 1, m_attributes.begin() + m_attributeCount);
            --m_attributeCount;
            for (qsizetype j = i; j <= m_attributeCount; ++j)
                m_attributes[j]->place = j;
            continue;
        }
        if (many)
            names.insert({ attribute.namespaceUri, attribute.localName });
        ++i;
    }
}

void FastInfosetStreamWriterPrivate::encodeCurrentElement(bool terminate)
{
    // Every name is settled, and declarations the names need are queued,
    // before the first octet of the start item: nothing below refuses it.
    KnownElementName &name = m_knownElementNames[m_pendingName];
    const quint64 bindings = m_namespaceContext->generation();
    if (name.resolvedGeneration != bindings) {
        const bool clean = resolveElementName(name);
        name.resolvedGeneration = clean && m_namespaceContext->generation() == bindings ? bindings : 0;
    }
    // Attributes in no namespace were checked for duplicates by their calls
    // already and need nothing resolved, nor do prefixes that stand in
    // bindings that have stayed since, also through the declarations the
    // element's own name has just made.
    if (m_attributesToResolve
        || (m_attributesBoundIn != 0 && m_attributesBoundIn != m_namespaceContext->generation()))
        resolveAttributes();

    m_currentOctet = FastInfosetElementConst;
    if (m_attributeCount > 0)
        m_currentOctet |= FastInfosetElementAttrFlagConst;
    if (!m_namespaces.isEmpty()) {
        write(static_cast<unsigned char>(m_currentOctet | FastInfosetElementNamespacesFlagConst));
        for (const NamespaceData &declaration : std::as_const(m_namespaces))
            encodeNamespaceAttribute(declaration.prefix, declaration.namespaceUri);
        write(static_cast<unsigned char>(FastInfosetTerminatorFlag));
        m_namespaces.clear();
        m_namespacePrefixes.clear();
        m_currentOctet = 0;
    }
    // A name whose position is known for the table's generation is written
    // as that index here; any other goes through the encoder's look-up.
    if (name.position.holds(m_vocabulary->elementName->generation()))
        encodeNonZeroIntegerOnThirdBit(name.position.position);
    else
        encodeElementQualifiedNameOnThirdBit(name.namespaceUri, name.prefix, name.localName, name.position);

    const quint64 attributeNames = m_vocabulary->attributeName->generation();
    FastInfosetStringHash *values = m_vocabulary->attributeValue;
    for (qsizetype i = 0; i < m_attributeCount; ++i) {
        AttrData &attribute = *m_attributes[i];
        if (attribute.namePosition.holds(attributeNames))
            encodeNonZeroIntegerOnSecondBitFirstBitZero(attribute.namePosition.position);
        else
            encodeAttributeQualifiedNameOnSecondBit(attribute.namespaceUri, attribute.prefix, attribute.localName,
                                                    attribute.namePosition);
        if (attribute.valueHeld && attribute.buffer) {
            encodeNonIdentifyingStringOnFirstBit(QString(), attribute.algorithm, attribute.buffer.get());
        } else {
            // The limits may have changed since the call was taken.
            const QStringView valueText = valueOf(attribute);
            const bool addToTable = isAttributeValueLengthMatchesLimit(int(valueText.size()));
            int hash = attribute.valueHash;
            if (!attribute.hashKnown && isAttributeValueLookedUp(int(valueText.size()), addToTable, false))
                hash = FastInfosetStringHash::keyHash(valueText);
            // A value looked up is written here when the table has it, as
            // the encoder would write it.
            const int position = addToTable && !valueText.isEmpty() ? values->get(valueText, hash) : -1;
            if (position >= 0)
                encodeNonZeroIntegerOnSecondBitFirstBitOne(position);
            else if (addToTable && !valueText.isEmpty())
                encodeAttributeValueMissed(valueText, hash, values);
            else
                encodeNonIdentifyingStringOnFirstBit(valueText, hash, values, addToTable);
        }
        m_currentOctet = FastInfosetTerminatorFlag;
        m_terminate = true;
        // A long value is not kept alive for a later element that has fewer
        // attributes.
        if (attribute.valueHeld && attribute.text.size() > longValue)
            attribute.text = QString();
    }
    m_attributeCount = 0;
    m_valueLength = 0;
    if (!m_attributeNames.isEmpty())
        m_attributeNames.clear();
    m_attributesToResolve = false;
    m_attributesBoundIn = 0;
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
    writeQualifiedAttribute(qualifiedName, &value, nullptr, id);
}

void FastInfosetStreamWriterPrivate::writeTextAttribute(const QString &qualifiedName, const QString &text)
{
    writeQualifiedAttribute(qualifiedName, nullptr, &text, FastInfoset::AlgorithmNotUse);
}

void FastInfosetStreamWriterPrivate::writeQualifiedAttribute(const QString &qualifiedName, const QVariant *value,
                                                             const QString *text, FastInfoset::EncodingAlgorithmId id)
{
    const auto valueText = [&] { return text != nullptr ? *text : qvariant_to_xml(*value); };
    if (prefixEnd(qualifiedName) <= 0 && qualifiedName != FastInfoseXMLNSNamespacePrefixConst) {
        queueAttribute(QString(), qualifiedName, QString(), id, true, text, value);
        return;
    }
    QString prefix;
    QString localName;
    splitQualifiedName(qualifiedName, prefix, localName);
    // xmlns and xmlns:p written as attributes are declarations.
    if (prefix.isEmpty() && localName == FastInfoseXMLNSNamespacePrefixConst) {
        if (!m_startPending)
            throw FastInfosetIllegalStateError(FastInfosetAttributeWritingNotAllowedString);
        writeDefaultNamespace(valueText());
        return;
    }
    if (prefix == FastInfoseXMLNSNamespacePrefixConst) {
        if (!m_startPending)
            throw FastInfosetIllegalStateError(FastInfosetAttributeWritingNotAllowedString);
        checkNCName(localName);
        writeNamespace(valueText(), localName);
        return;
    }
    if (!prefix.isEmpty())
        checkNCName(prefix);
    queueAttribute(prefix, localName, QString(), id, true, text, value);
}

void FastInfosetStreamWriterPrivate::writeEncodedAttribute(const QString &namespaceUri, const QString &localName,
                                                           const QVariant &value, FastInfoset::EncodingAlgorithmId id)
{
    writeNamespacedAttribute(QString(), namespaceUri, localName, &value, nullptr, id);
}

void FastInfosetStreamWriterPrivate::writeEncodedAttribute(const QString &prefix, const QString &namespaceUri,
                                                           const QString &localName, const QVariant &value,
                                                           FastInfoset::EncodingAlgorithmId id)
{
    writeNamespacedAttribute(prefix, namespaceUri, localName, &value, nullptr, id);
}

void FastInfosetStreamWriterPrivate::writeSpareTextAttribute(const QString &namespaceUri, const QString &localName,
                                                             const QString &text)
{
    const bool looked = m_startPending && shortTextFits(text);
    if (looked) {
        if (AttrData *spare = lastPlacedRecord(localName, namespaceUri, false)) {
            swapRecords(m_attributeCount, spare->place);
            queueShortText(*spare, text, false);
            return;
        }
    }
    writeOtherTextAttribute(namespaceUri, localName, text, looked);
}

void FastInfosetStreamWriterPrivate::writeOtherTextAttribute(const QString &namespaceUri, const QString &localName,
                                                             const QString &text, bool groupLooked)
{
    // In no namespace nothing is resolved or declared: straight to the
    // queue. The record of this place was found not to hold the name (by
    // the inline call), so the look starts with the spares.
    if (namespaceUri.isEmpty() && m_startPending) {
        if (placeRecord(QString(), localName, namespaceUri, false, groupLooked) && shortTextFits(text))
            queueShortText(*m_attributes[m_attributeCount], text, false);
        else
            queuePlacedAttribute(QString(), localName, namespaceUri, FastInfoset::AlgorithmNotUse, false, &text,
                                 nullptr);
        return;
    }
    // A namespace named as a record of this place holds it, and bound as
    // it was when the record's prefix was found: the namespace is bound and
    // has passed its checks, and the prefix stands. The record holds the
    // very string; one with data of its own cannot have changed in place.
    // The record the name's slots lead to is looked at first, without
    // placeRecord()'s keeping: elements whose places alternate between a
    // few names (prefixed items of several kinds) mostly find it there.
    if (m_startPending && shortTextFits(text)) {
        AttrData *record = lastPlacedRecord(localName, namespaceUri, true);
        if (record)
            swapRecords(m_attributeCount, record->place);
        else if (placeRecord(QString(), localName, namespaceUri, true, true))
            record = m_attributes[m_attributeCount];
        if (record && record->prefixGeneration == m_namespaceContext->generation() && hasOwnData(namespaceUri)) {
            queueShortText(*record, text, false);
            return;
        }
    }
    writeNamespacedAttribute(QString(), namespaceUri, localName, nullptr, &text, FastInfoset::AlgorithmNotUse);
}

void FastInfosetStreamWriterPrivate::writeNamespacedAttribute(const QString &prefix, const QString &namespaceUri,
                                                              const QString &localName, const QVariant *value,
                                                              const QString *text, FastInfoset::EncodingAlgorithmId id)
{
    if (!namespaceUri.isEmpty() && prefix.isEmpty()) {
        // An attribute without a prefix is in no namespace: the prefix is
        // the one in force for the namespace when the start is written.
        if (m_namespaceContext->getNonDefaultPrefix(namespaceUri).isEmpty()) {
            if (namespaceUri == FastInfoseXMLNSNamespaceNameConst)
                return;
            throw FastInfosetMiscError(FastInfosetURIUnboundString + namespaceUri);
        }
    }
    if (!m_startPending)
        throw FastInfosetIllegalStateError(FastInfosetAttributeWritingNotAllowedString);
    if (namespaceUri == FastInfoseXMLNSNamespaceNameConst)
        return;
    if (!prefix.isEmpty()) {
        checkNCName(prefix);
        if (namespaceUri.isEmpty())
            throw FastInfosetIllegalArgumentError(FastInfosetNamespaceIsEmptyString);
        if ((prefix == FastInfoseXMLNamespacePrefixConst) != (namespaceUri == FastInfoseXMLNamespaceNameConst)
            || prefix == FastInfoseXMLNSNamespacePrefixConst)
            throw FastInfosetMiscError(FastInfosetIllegalNamespaceDeclarationString + prefix + QLatin1Char('=')
                                       + namespaceUri);
    }
    checkNamespaceText(namespaceUri);
    queueAttribute(prefix, localName, namespaceUri, id, false, text, value);
}

bool FastInfosetStreamWriterPrivate::placeRecord(const QString &prefix, const QString &localName,
                                                 const QString &namespaceUri, bool prefixFromNamespace,
                                                 bool groupLooked)
{
    // The record of this place in the queue, reused from an earlier start;
    // a name held there has passed the check already. The spare record
    // behind it that the name's slot leads to takes the place when it holds
    // the name: a place that alternates between names then keeps each
    // name's strings, their resolution and their table position.
    // Grown, the slots lead to other records than the caller looked at.
    if (growNameSlots(m_attributeRecords.size()))
        groupLooked = false;
    const auto holdsName = [&](const AttrData &record) {
        return record.holds(prefix, localName, namespaceUri, prefixFromNamespace);
    };
    const auto addRecord = [this] {
        m_attributeRecords.emplace_back();
        m_attributeRecords.back().place = qsizetype(m_attributes.size());
        m_attributes.push_back(&m_attributeRecords.back());
    };
    if (m_attributeCount == qsizetype(m_attributes.size()))
        addRecord();
    AttrData *record = m_attributes[m_attributeCount];
    // The records of the last names placed whose strings fall in this group
    // of slots, the latest first: names of a document that share the group
    // are all found.
    AttrData **placed = &m_placedRecords[placedGroup(localName, namespaceUri)];
    const auto remember = [placed](AttrData *found) {
        // To the front; the last way leaves when the record is new to the group.
        int way = 0;
        while (way < placedWays - 1 && placed[way] != found)
            ++way;
        for (; way > 0; --way)
            placed[way] = placed[way - 1];
        placed[0] = found;
    };
    const qsizetype end = std::min(qsizetype(m_attributes.size()), m_attributeCount + spareAttributes);
    // The records last placed for the name are looked at first: where a
    // place alternates between names one of them is the one, behind;
    // elsewhere it is the record of the place itself.
    if (AttrData *found = groupLooked ? nullptr : placedRecordWhere(localName, namespaceUri, holdsName)) {
        if (found != record)
            swapRecords(m_attributeCount, found->place);
        remember(found);
        return true;
    }
    if (holdsName(*record)) {
        remember(record);
        return true;
    }
    // A name its slots do not lead to is taken for new, without a look
    // through the spares (which cost more, on a document of names met once,
    // than a name whose slot another took: that one is only checked and
    // resolved again). A record that holds no name yet (placed by an
    // earlier look for this call's name, or left by a refused call) takes
    // it here.
    if (record->localName.isEmpty())
        return false;
    // Otherwise a fresh record while there is room for spares, so that the
    // one in this place stays for its own name; then a spare is renamed,
    // the spares in turn. (Renaming the record the last miss had put
    // behind, that of a place just used, made each miss the cause of the
    // next: a document alternating between more names than the spares
    // missed nearly every name.)
    qsizetype taken;
    if (end < m_attributeCount + spareAttributes) {
        addRecord();
        taken = qsizetype(m_attributes.size()) - 1;
    } else if (end - m_attributeCount > 1) {
        taken = m_attributeCount + 1 + qsizetype(m_nextSpare++ % quint64(end - m_attributeCount - 1));
    } else {
        return false;
    }
    swapRecords(m_attributeCount, taken);
    remember(m_attributes[m_attributeCount]);
    return false;
}

inline void FastInfosetStreamWriterPrivate::refuseRepeatedName(const AttrData &attribute, qsizetype place)
{
    if (place < manyAttributes) {
        const QString &keyUri = attribute.callKeyUri();
        for (qsizetype i = 0; i < place; ++i) {
            const AttrData &other = *m_attributes[i];
            // The hashes first: an element's names mostly differ, often
            // only in a unit somewhere inside, where a compare of the units
            // would take a branch that the next name takes otherwise.
            if (other.localNameHash == attribute.localNameHash
                && FastInfosetHash::sameText(other.localName, attribute.localName)
                && FastInfosetHash::sameText(other.callKeyUri(), keyUri))
                throw FastInfosetMiscError(FastInfosetDuplicateAttributeString);
        }
        return;
    }
    refuseRepeatedHashedName(attribute, place);
}

void FastInfosetStreamWriterPrivate::queueAttribute(const QString &prefix, const QString &localName,
                                                    const QString &namespaceUri, FastInfoset::EncodingAlgorithmId id,
                                                    bool resolvePrefix, const QString *text, const QVariant *value)
{
    if (!m_startPending)
        throw FastInfosetIllegalStateError(FastInfosetAttributeWritingNotAllowedString);
    // A one-name attribute without a prefix is in no namespace as well:
    // nothing is resolved for it either way.
    const bool shortText
        = text != nullptr && id == FastInfoset::AlgorithmNotUse && prefix.isEmpty() && shortTextFits(*text);
    if (shortText && queuesShortText(localName, namespaceUri, *text)) {
        queueShortText(*m_attributes[m_attributeCount], *text, resolvePrefix);
        return;
    }
    const bool prefixFromNamespace = !resolvePrefix && prefix.isEmpty() && !namespaceUri.isEmpty();
    // A spare record that holds the name (places that alternate between a
    // few names) takes the short way too.
    if (placeRecord(prefix, localName, namespaceUri, prefixFromNamespace) && shortText) {
        queueShortText(*m_attributes[m_attributeCount], *text, resolvePrefix);
        return;
    }
    queuePlacedAttribute(prefix, localName, namespaceUri, id, resolvePrefix, text, value);
}

void FastInfosetStreamWriterPrivate::queuePlacedAttribute(const QString &prefix, const QString &localName,
                                                          const QString &namespaceUri,
                                                          FastInfoset::EncodingAlgorithmId id, bool resolvePrefix,
                                                          const QString *text, const QVariant *value)
{
    const bool prefixFromNamespace = !resolvePrefix && prefix.isEmpty() && !namespaceUri.isEmpty();
    AttrData &attribute = *m_attributes[m_attributeCount];
    // The record may be renamed below, and its key made otherwise.
    m_distinctCount = 0;
    if (localName.isEmpty() || !sameString(attribute.localName, localName)) {
        checkNCName(localName);
        attribute.localName = localName;
        attribute.localNameHash = FastInfosetHash::unitsHash(localName.constData(), localName.size());
        attribute.namePosition = {};
        // The name is looked up in both name tables when the start is
        // written (the tables' hash is this one): their slots load
        // meanwhile, as a new name's mostly are not in the cache.
        m_vocabulary->attributeName->prefetch(attribute.localNameHash);
        m_vocabulary->localName->prefetch(attribute.localNameHash);
    }
    // A namespace given without a prefix takes the prefix in force when the
    // start is written; the record keeps the one it found last, which then
    // mostly stays.
    attribute.prefixFromNamespace = prefixFromNamespace;
    const bool nameChanged = (!attribute.prefixFromNamespace && holdString(attribute.prefix, prefix))
        | holdString(attribute.namespaceUri, namespaceUri);
    if (nameChanged)
        attribute.namePosition = {};
    if (nameChanged || !attribute.prefixFromNamespace)
        attribute.prefixGeneration = 0;
    attribute.algorithm = id;
    attribute.resolvePrefix = resolvePrefix;
    attribute.hashKnown = false;
    attribute.charsAt = -1;
    // The text or the buffer below may be made, also by a call refused.
    attribute.valueHeld = true;
    if (text != nullptr && text->size() <= copiedValue) {
        // Left behind when the call is refused: the characters go with the
        // start's others.
        attribute.charsAt = appendValueChars(text->constData(), text->size());
        attribute.charsLength = int(text->size());
        if (!attribute.text.isNull())
            attribute.text = QString();
    } else if (text != nullptr) {
        holdString(attribute.text, *text);
    } else if (!attribute.text.isNull()) {
        attribute.text = QString();
    }
    if (attribute.buffer)
        attribute.buffer.reset();
    const qsizetype queued = m_attributeCount++;
    // Taken out again when the call is refused.
    struct Refused
    {
        qsizetype &count;
        bool taken = false;
        ~Refused()
        {
            if (!taken)
                --count;
        }
    } refused{ m_attributeCount };
    // The value is made now, so that one that cannot be written is refused
    // by this call rather than left half written in the start item.
    if (id == FastInfoset::AlgorithmNotUse) {
        if (value != nullptr)
            attribute.text = qvariant_to_xml(*value);
        const QStringView valueText = valueOf(attribute);
        checkText(valueText);
        if (isAttributeValueLookedUp(int(valueText.size()), true, false) && !valueText.isEmpty()) {
            attribute.valueHash = FastInfosetStringHash::keyHash(valueText);
            attribute.hashKnown = true;
            m_vocabulary->attributeValue->prefetch(attribute.valueHash);
        }
    } else {
        if (id == FastInfoset::AlgorithmCDATA)
            throw FastInfosetNotSupportedError(FastInfosetCDATAEncodingIsNotSupportedString);
        BuiltInEncodingAlgorithm *algorithm = BuiltInEncodingAlgorithmFactory::getAlgorithm(id);
        if (!algorithm)
            throw FastInfosetNotSupportedError(FastInfosetUnsupportedBuiltInAlgorithmString
                                               + QString::number(int(id)));
        attribute.buffer.reset(algorithm->convertFromValue(*value));
        if (!attribute.buffer)
            throw FastInfosetEncodingAlgorithmError(FastInfosetEncodingLengthErrorString);
    }
    // The same name given twice is refused here; names that only meet once
    // their prefixes are resolved are caught when the start is written.
    // Keyed with the bindings of this call.
    attribute.ownKeyUri = resolvePrefix && !attribute.prefix.isEmpty();
    if (attribute.ownKeyUri) {
        const QString &uri = m_namespaceContext->getNamespaceURI(attribute.prefix);
        attribute.keyUri = uri.isEmpty() ? QLatin1Char(':') + attribute.prefix : uri;
    }
    if (!attribute.prefix.isEmpty() || !attribute.namespaceUri.isEmpty())
        m_attributesToResolve = true;
    refuseRepeatedName(attribute, queued);
    refused.taken = true;
}

void FastInfosetStreamWriterPrivate::refuseRepeatedHashedName(const AttrData &attribute, qsizetype place)
{
    if (m_attributeNames.isEmpty()) {
        for (qsizetype i = 0; i < place; ++i)
            m_attributeNames.insert(m_attributes[i]->callKey());
    }
    const std::pair<QString, QString> key = attribute.callKey();
    if (m_attributeNames.contains(key))
        throw FastInfosetMiscError(FastInfosetDuplicateAttributeString);
    m_attributeNames.insert(key);
}

inline void FastInfosetStreamWriterPrivate::noteNamespacedAttribute(const AttrData &attribute)
{
    const quint64 bindings = attribute.prefixFromNamespace ? attribute.prefixGeneration : 0;
    if (bindings != 0 && bindings == m_namespaceContext->generation()
        && (m_attributesBoundIn == 0 || m_attributesBoundIn == bindings))
        m_attributesBoundIn = bindings;
    else
        m_attributesToResolve = true;
}

void FastInfosetStreamWriterPrivate::queueShortText(AttrData &attribute, const QString &text, bool resolvePrefix)
{
    // As queueAttribute() takes a short text for a record that holds the
    // name already: the value's characters are read once, into the
    // start's others, then checked and hashed there.
    const qsizetype n = text.size();
    const bool lookedUp = n > 0 && isAttributeValueLookedUp(int(n), true, false);
    if (n >= 1 && n <= 8) {
        // Most values: the units come in with two loads and go out with
        // two stores (or three of one unit), and are checked and hashed
        // together, with no branch on the exact length.
        const FastInfosetHash::ShortUnits units = FastInfosetHash::shortUnits(text.constData(), n);
        attribute.charsAt = appendValueChars(nullptr, n);
        QChar *out = m_valueChars.data() + attribute.charsAt;
        if (n >= 4) {
            std::memcpy(static_cast<void *>(out), &units.first, sizeof units.first);
            std::memcpy(static_cast<void *>(out + n - 4), &units.last, sizeof units.last);
        } else {
            out[0] = text.constData()[0];
            out[n >> 1] = text.constData()[n >> 1];
            out[n - 1] = text.constData()[n - 1];
        }
        const quint64 space = emptyLane(n);
        if (!plainUnits(units.first | space, units.last | space))
            checkText(QStringView(out, n));
        if (lookedUp)
            attribute.valueHash = FastInfosetHash::shortUnitsHash(units, n);
    } else {
        attribute.charsAt = appendValueChars(text.constData(), n);
        const QStringView valueText(m_valueChars.data() + attribute.charsAt, n);
        checkText(valueText);
        if (lookedUp)
            attribute.valueHash = FastInfosetStringHash::keyHash(valueText);
    }
    attribute.charsLength = int(n);
    attribute.hashKnown = lookedUp;
    if (lookedUp)
        m_vocabulary->attributeValue->prefetch(attribute.valueHash);
    attribute.algorithm = FastInfoset::AlgorithmNotUse;
    attribute.resolvePrefix = resolvePrefix;
    attribute.ownKeyUri = false;
    if (attribute.valueHeld) {
        attribute.text = QString();
        attribute.buffer.reset();
        attribute.valueHeld = false;
    }
    const qsizetype place = m_attributeCount;
    Q_ASSERT(place < rememberedPlaces);
    // The places that need no check are the start's first ones: once one
    // is checked, so are all after it (also against the names' hashes,
    // which are then made from all places before).
    if (place >= m_distinctCount || m_distinctRecords[place] != &attribute) {
        refuseRepeatedName(attribute, place);
        // The records before are those found there last, or this start's
        // own checked ones: this one differs from them all, and keeps its
        // name while it holds strings with data of their own (raw data
        // could change under them).
        if (place <= m_distinctCount && ownsName(attribute)) {
            m_distinctRecords[place] = &attribute;
            m_distinctCount = place + 1;
        } else {
            m_distinctCount = std::min(m_distinctCount, place);
        }
    }
    if (!attribute.namespaceUri.isEmpty())
        noteNamespacedAttribute(attribute);
    m_attributeCount = place + 1;
}

void FastInfosetStreamWriterPrivate::writeNamespace(const QString &namespaceUri, const QString &prefix)
{
    if (prefix.isEmpty() || prefix == FastInfoseXMLNSNamespacePrefixConst) {
        writeDefaultNamespace(namespaceUri);
        return;
    }
    checkNCName(prefix);
    checkText(namespaceUri);
    // The xml prefix is bound from the start; declared with its own
    // namespace it needs no declaration.
    if (prefix == FastInfoseXMLNamespacePrefixConst && namespaceUri == FastInfoseXMLNamespaceNameConst)
        return;
    if (namespaceUri.isEmpty() || prefix == FastInfoseXMLNamespacePrefixConst
        || namespaceUri == FastInfoseXMLNamespaceNameConst || namespaceUri == FastInfoseXMLNSNamespaceNameConst)
        throw FastInfosetMiscError(FastInfosetIllegalNamespaceDeclarationString + prefix + QLatin1Char('=')
                                   + namespaceUri);
    queueNamespace(prefix, namespaceUri);
}

void FastInfosetStreamWriterPrivate::writeDefaultNamespace(const QString &namespaceUri)
{
    checkText(namespaceUri);
    if (namespaceUri == FastInfoseXMLNamespaceNameConst || namespaceUri == FastInfoseXMLNSNamespaceNameConst)
        throw FastInfosetMiscError(FastInfosetIllegalNamespaceDeclarationString + QLatin1Char('=') + namespaceUri);
    queueNamespace(QString(), namespaceUri);
}

bool FastInfosetStreamWriterPrivate::declaresPrefix(const QString &prefix) const
{
    if (m_namespaces.size() > manyDeclarations)
        return m_namespacePrefixes.contains(prefix);
    return std::any_of(m_namespaces.cbegin(), m_namespaces.cend(),
                       [&](const NamespaceData &declaration) { return declaration.prefix == prefix; });
}

void FastInfosetStreamWriterPrivate::addDeclaration(const QString &prefix, const QString &namespaceUri)
{
    m_namespaces.append(NamespaceData{ prefix, namespaceUri });
    if (m_namespaces.size() == manyDeclarations + 1) {
        for (const NamespaceData &declaration : std::as_const(m_namespaces))
            m_namespacePrefixes.insert(declaration.prefix);
    } else if (m_namespaces.size() > manyDeclarations) {
        m_namespacePrefixes.insert(prefix);
    }
}

void FastInfosetStreamWriterPrivate::queueNamespace(const QString &prefix, const QString &namespaceUri)
{
    // One element declares a prefix once.
    if (declaresPrefix(prefix))
        throw FastInfosetMiscError(FastInfosetDuplicateNamespaceAttributeString);
    addDeclaration(prefix, namespaceUri);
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
    if (id == FastInfoset::AlgorithmNotUse) {
        writeText(qvariant_to_xml(value));
        return;
    }
    encodeTerminationAndCurrentElement(true);
    writeDataValue(value, id, false);
}

void FastInfosetStreamWriterPrivate::writeText(const QString &text)
{
    const int length = int(text.size());
    const bool indexed = isCharacterContentChunkLengthMatchesLimit(length);
    // Text the chunk table does not take (mostly long text): its octets are
    // made first, and the conversion refuses what XML cannot hold before
    // anything is written, so the text is read once.
    if (length > 0 && !indexed) {
        const int octets = prepareLiteralChunk(text.constData(), length);
        encodeTerminationAndCurrentElement(true);
        writePreparedLiteralChunk(octets);
        return;
    }
    WideCharBufferHash *chunks = m_vocabulary->characterContentChunk;
    if (length >= 1 && length <= 8 && !chunks->hasFixed()) {
        // Most text of a document of many elements (a line break and its
        // indent, a field's value): read, checked and hashed at once, as an
        // attribute's short value is, and looked up inline.
        const FastInfosetHash::ShortUnits units = FastInfosetHash::shortUnits(text.constData(), length);
        const quint64 space = emptyLane(length);
#ifdef __SSE2__
        if (!plainTextUnits(units.first | space, units.last | space))
            checkTextFully(text);
#else
        checkText(text);
#endif
        const int hash = FastInfosetHash::shortUnitsHash(units, length);
        // The slot loads while the start item is written.
        chunks->prefetch(hash);
        encodeTerminationAndCurrentElement(true);
        const int position = chunks->getShort(text.constData(), length, units.first, hash);
        if (position >= 0)
            encodeCharacterChunkPosition(position);
        else
            encodeCharacterChunkMissed(text.constData(), length, hash, chunks);
        return;
    }
    checkText(text);
    if (length == 0) {
        encodeTerminationAndCurrentElement(true);
        return;
    }
    // The chunk table's slot for a text of this size is most likely not in
    // the cache (a new value); it loads while the start item is written.
    // Hashed once for the look-up and, when it misses, the addition.
    const int hash = FastInfosetHash::unitsHash(text.constData(), length);
    chunks->prefetch(hash);
    encodeTerminationAndCurrentElement(true);
    const int position = chunks->get(text.constData(), 0, length, hash);
    if (position >= 0)
        encodeCharacterChunkPosition(position);
    else
        encodeCharacterChunkMissed(text.constData(), length, hash, chunks);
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
    checkText(text);
    encodeTerminationAndCurrentElement(true);
    encodeCIIBuiltInAlgorithmDataAsCDATA(text.constData(), 0, int(text.size()));
}

void FastInfosetStreamWriterPrivate::writeComment(const QString &text)
{
    checkText(text);
    encodeTerminationAndCurrentElement(true);
    encodeComment(text.constData(), 0, int(text.size()));
}

void FastInfosetStreamWriterPrivate::writeProcessingInstruction(const QString &target, const QString &data)
{
    // A target named xml in any case would read as a declaration.
    checkNCName(target);
    if (target.compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0)
        throw FastInfosetIllegalArgumentError(FastInfosetInvalidXMLNameString + target);
    checkText(data);
    encodeTerminationAndCurrentElement(true);
    encodeProcessingInstruction(target, data);
}

void FastInfosetStreamWriterPrivate::writeDTD(const QString &systemId, const QString &publicId)
{
    if (m_declarationWritten)
        throw FastInfosetIllegalStateError(FastInfosetSecondOccurenceOfDTDIIString);
    checkText(systemId);
    checkText(publicId);
    m_declarationWritten = true;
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
    if (m_depth >= 0 && !m_contextPushed[size_t(m_depth)]) {
        m_contextPushed[size_t(m_depth)] = true;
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
    for (QString &checked : m_checkedNamespaces)
        checked = QString();
    m_attributes.clear();
    m_attributeRecords.clear();
    m_distinctCount = 0;
    m_attributeCount = 0;
    m_valueLength = 0;
    m_attributeNames.clear();
    m_attributesToResolve = false;
    m_attributesBoundIn = 0;
    m_namespaces.clear();
    m_namespacePrefixes.clear();
    m_unboundNamespaces.clear();
    m_namespaceContext->reset();
    m_depth = -1;
    m_knownElementNames.resize(1);
    m_knownElementNames.front() = {};
    m_knownNameGiven.assign(1, false);
    m_knownNameHand = 0;
    resizeNameSlots(firstNameSlotBits);
    m_pendingName = 0;
    m_startPending = false;
    m_emptyElement = false;
    m_documentStarted = false;
    m_declarationWritten = false;
}
