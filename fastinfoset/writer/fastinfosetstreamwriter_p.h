// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETSTREAMWRITER_P_H
#define FASTINFOSETSTREAMWRITER_P_H

#include <QtCore/qlist.h>
#include <QtCore/qset.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>

#include "fastinfoset.h"
#include "fastinfosetencoder_p.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

class FastInfosetException;
class FastInfosetWriterNamespaceContext;

// The stream writer's state on top of the encoder: the element start that
// waits for its attributes and declarations, the open elements and the
// prefix bindings in force. Every operation may throw a FastInfosetException;
// the public writer catches them.
class ZARVEL_FASTINFOSET_EXPORT FastInfosetStreamWriterPrivate : public FastInfosetEncoder
{
public:
    // A document that picks each element's attributes among hundreds of
    // names goes through as many records, most of them out of the first
    // cache by the time they are used again: the fields every call reads or
    // writes come first, on lines of their own, and those of namespaced
    // names last.
    struct alignas(64) AttrData
    {
        QString localName;
        QString namespaceUri;
        // Where the record is in m_attributes.
        qsizetype place = 0;
        // unitsHash() of localName, made when the record takes the name: the
        // duplicate checks compare it first.
        int localNameHash = 0;
        FastInfoset::EncodingAlgorithmId algorithm = FastInfoset::AlgorithmNotUse;
        QString prefix;
        // The value as it is written, made when the call is taken so that a
        // value that cannot be written is refused there: a short text given
        // by the caller is copied into the writer's value characters
        // (charsAt its place there, -1 when it is in `text`), so that
        // holding it touches no reference count of the caller's string.
        qsizetype charsAt = -1;
        int charsLength = 0;
        // The value's attribute-value table hash, worked out when the call is
        // taken (the slot it points to then loads meanwhile).
        int valueHash = 0;
        bool hashKnown = false;
        // The one-name form: the prefix is resolved when the start is
        // written, with the declarations made for the element.
        bool resolvePrefix = false;
        // A namespace given without a prefix: the prefix (kept from the last
        // start) is looked up when the start is written.
        bool prefixFromNamespace = false;
        // The name as the bindings of the call resolve it is (namespaceUri,
        // localName), except for a prefixed one-name attribute: its
        // namespace then, or ":prefix" when the prefix was not bound.
        bool ownKeyUri = false;
        // Whether `text` or `buffer` may hold something: a short text's
        // calls then need not read either, nor the line they are on.
        bool valueHeld = false;
        // Where the encoder found the name; forgotten when a part of the
        // name changes.
        NamePosition namePosition;
        QString text;
        std::shared_ptr<FastInfosetAlgorithmBuffer> buffer;
        QString keyUri;
        // For a namespace given without a prefix: the bindings' generation
        // in which `prefix` was found for it (0: none). While the bindings
        // stay, the prefix is the one in force, and the call needs no
        // look-up.
        quint64 prefixGeneration = 0;

        const QString &callKeyUri() const { return ownKeyUri ? keyUri : namespaceUri; }
        // Whether the record holds this name as a call gives it, the very
        // strings: what it found and checked for them then still stands.
        Q_ALWAYS_INLINE bool holds(const QString &givenPrefix, const QString &givenLocalName,
                                   const QString &givenNamespaceUri, bool givenPrefixFromNamespace) const
        {
            return holdsName(givenLocalName, givenNamespaceUri, givenPrefixFromNamespace)
                && (givenPrefixFromNamespace || sameString(prefix, givenPrefix));
        }
        // holds() for a name given without a prefix: no string made for
        // the absent one, whose destructor the compiler may leave as a call.
        Q_ALWAYS_INLINE bool holdsUnprefixed(const QString &givenLocalName, const QString &givenNamespaceUri,
                                             bool givenPrefixFromNamespace) const
        {
            return holdsName(givenLocalName, givenNamespaceUri, givenPrefixFromNamespace)
                && (givenPrefixFromNamespace || prefix.isNull());
        }
        // What both compare besides the prefix.
        Q_ALWAYS_INLINE bool holdsName(const QString &givenLocalName, const QString &givenNamespaceUri,
                                       bool givenPrefixFromNamespace) const
        {
            return !givenLocalName.isEmpty() && sameString(localName, givenLocalName)
                && sameString(namespaceUri, givenNamespaceUri) && prefixFromNamespace == givenPrefixFromNamespace;
        }
        std::pair<QString, QString> callKey() const { return { callKeyUri(), localName }; }
    };
    struct NamespaceData
    {
        QString prefix;
        QString namespaceUri;
    };

    // The element names (knownNames) and attribute names (spareAttributes,
    // behind the attributes of the pending start) the writer keeps with
    // their checks and table positions, for a document that goes round that
    // many: a name it no longer keeps is checked and looked up again, which
    // on a document of a few hundred names that each element picks from
    // took twice the time of its kept names. Kept as they are met, so that
    // a document of few names makes few. More element names than attribute
    // names: a document of 4000 element names in turn was written a fifth
    // faster keeping them all than keeping 1024, while as many attribute
    // records (256 octets each, against 152 for an element name) made one
    // of 4000 attribute names a twentieth faster.
    static constexpr int knownNames = 4096;
    static constexpr qsizetype spareAttributes = 1024;

    FastInfosetStreamWriterPrivate(QIODevice *device, bool ownsDevice);
    ~FastInfosetStreamWriterPrivate() override;

    void writeStartDocument();
    void writeEndDocument();
    void writeStartElement(const QString &prefix, const QString &localName, const QString &namespaceUri,
                           bool emptyElement);
    void writeStartElement(const QString &qualifiedName, bool emptyElement, bool resolvePrefix);
    void writeEndElement();
    void writeEncodedAttribute(const QString &qualifiedName, const QVariant &value,
                               FastInfoset::EncodingAlgorithmId id);
    void writeEncodedAttribute(const QString &namespaceUri, const QString &localName, const QVariant &value,
                               FastInfoset::EncodingAlgorithmId id);
    void writeEncodedAttribute(const QString &prefix, const QString &namespaceUri, const QString &localName,
                               const QVariant &value, FastInfoset::EncodingAlgorithmId id);
    // The same for a value given as its text (no variant made and read back).
    void writeTextAttribute(const QString &qualifiedName, const QString &text);
    // Inline, so that the public call queues most attributes with no call
    // between: a short text in no namespace, named as this place was named
    // the last time, or as the spare record behind it that the name's slot
    // leads to first (elements that pick among many names).
    void writeTextAttribute(const QString &namespaceUri, const QString &localName, const QString &text)
    {
        if (!namespaceUri.isEmpty())
            writeOtherTextAttribute(namespaceUri, localName, text);
        else if (m_startPending && queuesShortText(localName, namespaceUri, text))
            queueShortText(*m_attributes[m_attributeCount], text, false);
        else
            writeSpareTextAttribute(namespaceUri, localName, text);
    }
    // The spare's way for a name in no namespace (an empty namespace
    // string, which the slots key by its address too), in a call of its
    // own that costs the inline one nothing; the rest goes on to
    // writeOtherTextAttribute().
    void writeSpareTextAttribute(const QString &namespaceUri, const QString &localName, const QString &text);
    void writeText(const QString &text);
    void writeNamespace(const QString &namespaceUri, const QString &prefix);
    void writeDefaultNamespace(const QString &namespaceUri);
    void writeEncodedCharacters(const QVariant &value, FastInfoset::EncodingAlgorithmId id);
    void writeBase64(const QByteArray &data);
    void writeCDATA(const QString &text);
    void writeComment(const QString &text);
    void writeProcessingInstruction(const QString &target, const QString &data);
    void writeDTD(const QString &systemId, const QString &publicId);

    const QString &getPrefix(const QString &namespaceUri) const;
    const QString &getNamespaceURI(const QString &prefix) const;
    void getPrefixes(const QString &namespaceUri, QList<QString> &out) const;
    int depth() const { return m_depth + 1; }
    bool ownsDevice() const { return m_ownsDevice; }
    void setPrefix(const QString &prefix, const QString &namespaceUri);
    void setDefaultNamespace(const QString &namespaceUri);
    void close();

    // The algorithm with which a value of this type is written by default.
    static FastInfoset::EncodingAlgorithmId defaultAlgorithm(const QVariant &value);
    static void splitQualifiedName(const QString &qualifiedName, QString &prefix, QString &localName);
    // Where a qualified name's prefix ends, or -1: most names have none, and
    // a name of a few units is read here rather than through a call.
    static qsizetype prefixEnd(const QString &qualifiedName)
    {
        const qsizetype n = qualifiedName.size();
        if (n > 16)
            return qualifiedName.indexOf(QLatin1Char(':'));
        const QChar *units = qualifiedName.constData();
        for (qsizetype i = 0; i < n; ++i) {
            if (units[i] == QLatin1Char(':'))
                return i;
        }
        return -1;
    }
    static bool isNCName(const QString &name);
    // The same string, or the same units as a held string with data of its
    // own (which cannot change while it is held), or both empty (a null
    // namespace or prefix names none, as an empty one does): holding it
    // again changes nothing. A caller that makes its names afresh for each
    // call (a loader's loop, a binding's converted strings) so finds what a
    // caller that keeps its strings finds.
    static bool sameString(const QString &held, const QString &given)
    {
        const qsizetype n = held.size();
        if (n != given.size())
            return false;
        const char16_t *heldUnits = held.data_ptr().data();
        const char16_t *givenUnits = given.data_ptr().data();
        if (heldUnits == givenUnits)
            return true;
        if (n == 0)
            return true;
        return hasOwnData(held) && sameUnits(held.constData(), given.constData(), n);
    }
    static bool sameUnits(const QChar *a, const QChar *b, qsizetype n)
    {
        // Most names: one or two loads a side.
        if (n <= 8) {
            const FastInfosetHash::ShortUnits x = FastInfosetHash::shortUnits(a, n);
            const FastInfosetHash::ShortUnits y = FastInfosetHash::shortUnits(b, n);
            return x.first == y.first && x.last == y.last;
        }
        return std::memcmp(a, b, size_t(n) * sizeof(QChar)) == 0;
    }
    // Whether a string has data of its own: held, it cannot change in
    // place, so what it passed when it was taken it still passes (raw data
    // could change under a held string).
    static bool hasOwnData(const QString &string) { return string.data_ptr().isMutable(); }
    // The same string, with data of its own.
    static bool sameOwnedString(const QString &held, const QString &given)
    {
        return sameString(held, given) && hasOwnData(given);
    }

    QString errorText;
    int errorCode = FastInfoset::FSINoError;
    // The writer's own file could not be opened: every call is ignored and
    // the failure stays reported, so a save through it cannot look done.
    bool deviceRefused = false;

private:
    // Writes the pending terminator and, when an element start waits, its
    // start item with declarations and attributes. Inline: most calls find
    // no start waiting (a start after an end, text after text).
    void encodeTerminationAndCurrentElement(bool terminate)
    {
        encodeTermination();
        if (m_startPending)
            encodeCurrentElement(terminate);
    }
    void encodeCurrentElement(bool terminate);
    void writeDataValue(const QVariant &value, FastInfoset::EncodingAlgorithmId id, bool attribute);
    void endElementAtDepth();
    void beginElement(bool emptyElement);
    void queueNamespace(const QString &prefix, const QString &namespaceUri);
    void startElement(const QString &prefix, const QString &localName, const QString &namespaceUri,
                      bool emptyElement, bool resolvePrefix);
    // `value` is made into the attribute's text or algorithm data; null when
    // the text is set already.
    void queueAttribute(const QString &prefix, const QString &localName, const QString &namespaceUri,
                        FastInfoset::EncodingAlgorithmId id, bool resolvePrefix, const QString *text,
                        const QVariant *value);
    // The same for the record placeRecord() has just brought to the place.
    void queuePlacedAttribute(const QString &prefix, const QString &localName, const QString &namespaceUri,
                              FastInfoset::EncodingAlgorithmId id, bool resolvePrefix, const QString *text,
                              const QVariant *value);
    // Most attributes of a document: a short text given without a prefix
    // (in no namespace, or in one whose prefix is found when the start is
    // written), named as the record of this place was named the last time.
    // Such a call needs none of queueAttribute()'s record keeping:
    // queueShortText() takes it.
    bool queuesShortText(const QString &localName, const QString &namespaceUri, const QString &text) const
    {
        return shortTextFits(text) && m_attributeCount < qsizetype(m_attributes.size())
            && m_attributes[m_attributeCount]->holdsUnprefixed(localName, namespaceUri, !namespaceUri.isEmpty());
    }
    // A value queueShortText() takes, while the start's places are among
    // those it remembers.
    bool shortTextFits(const QString &text) const
    {
        return text.size() <= copiedValue && m_attributeCount < rememberedPlaces;
    }
    // Beyond this many attributes on one element the duplicate checks hash.
    static constexpr qsizetype manyAttributes = 16;
    // The places whose records queueShortText() remembers as checked
    // (m_distinctRecords): elements as wide as a table's rows (dozens of
    // attributes) repeat their names without a check.
    static constexpr qsizetype rememberedPlaces = 64;
    // A value up to this long is copied rather than shared: copying a few
    // units costs less than the two atomic reference count changes of
    // sharing.
    static constexpr qsizetype copiedValue = 128;
    void queueShortText(AttrData &attribute, const QString &text, bool resolvePrefix);
    // Refuses a name given before in the pending start (keyed with the
    // bindings of its call); `place` is where the record is queued.
    void refuseRepeatedName(const AttrData &attribute, qsizetype place);
    // The same past the first manyAttributes places, by the names' hashes.
    void refuseRepeatedHashedName(const AttrData &attribute, qsizetype place);
    // Brings the record that holds this name to the place of the next
    // attribute, from the spare behind it that the name's slot leads to, or
    // a record for a new name; whether the record there holds it.
    // `groupLooked`: the caller has just found nothing for the name in its
    // group (lastPlacedRecord()), which is not looked through again.
    bool placeRecord(const QString &prefix, const QString &localName, const QString &namespaceUri,
                     bool prefixFromNamespace, bool groupLooked = false);
    void writeOtherTextAttribute(const QString &namespaceUri, const QString &localName, const QString &text,
                                 bool groupLooked = false);
    void writeQualifiedAttribute(const QString &qualifiedName, const QVariant *value, const QString *text,
                                 FastInfoset::EncodingAlgorithmId id);
    void writeNamespacedAttribute(const QString &prefix, const QString &namespaceUri, const QString &localName,
                                  const QVariant *value, const QString *text, FastInfoset::EncodingAlgorithmId id);
    // Name resolution of the pending start, run before any of its octets.
    struct KnownElementName;
    // False when it recorded an error.
    bool resolveElementName(KnownElementName &name);
    void resolveAttributes();
    bool bindForStart(const QString &prefix, const QString &namespaceUri);
    QString unusedPrefix() const;
    // A fault found while a start is written: recorded, and the start is
    // still written in a form the reader takes.
    void recordError(const FastInfosetException &error);
    static void checkNCName(const QString &name);
    // Short texts of units that need no check (U+0020 to U+D7FF; below
    // four units tab, line feed and carriage return too) pass inline; the
    // rest goes through the full check, which takes those three in any
    // short text before it goes unit by unit.
    static void checkText(QStringView text)
    {
        const qsizetype n = text.size();
        if (n > 8) {
            // Up to sixteen units (a number, a date, a short line): the
            // first eight and the last eight, overlapping.
            if (n > 16 || !plainEights(text.data(), n))
                checkTextFully(text);
            return;
        }
        const QChar *units = text.data();
        // From four units on, the first four and the last four together.
        if (n >= 4) {
            const FastInfosetHash::ShortUnits words = FastInfosetHash::shortUnits(units, n);
            if (Q_UNLIKELY(!plainUnits(words.first, words.last)))
                checkTextFully(text);
            return;
        }
        for (qsizetype i = 0; i < n; ++i) {
            const quint16 u = units[i].unicode();
            if (Q_UNLIKELY(quint16(u - 0x20) >= quint16(0xD800 - 0x20)) && u != 0x0A && u != 0x09 && u != 0x0D) {
                checkTextFully(text);
                return;
            }
        }
    }
    static void checkTextFully(QStringView text);
    // Whether the eight units of two words need no check (see checkText()).
    static bool plainUnits(quint64 first, quint64 last);
    // The same for the first eight and the last eight of 8 to 16 units.
    static bool plainEights(const QChar *units, qsizetype n);
    // What to OR into both words of FastInfosetHash::shortUnits() before
    // they are checked: below four units it leaves the fourth lane empty
    // (a null unit, which the checks refuse), and a space stands in.
    static constexpr quint64 emptyLane(qsizetype n) { return n < 4 ? quint64(0x20) << 48 : 0; }
    // checkText() for a namespace name, skipped for one checked lately.
    void checkNamespaceText(const QString &namespaceUri);
    QStringView valueOf(const AttrData &attribute) const
    {
        return attribute.charsAt < 0 ? QStringView(attribute.text)
                                     : QStringView(m_valueChars.data() + attribute.charsAt, attribute.charsLength);
    }

    bool m_startPending = false;
    bool m_emptyElement = false;
    // A second header or declaration in one document would make one the
    // reader refuses.
    bool m_documentStarted = false;
    bool m_declarationWritten = false;
    // The attributes of the pending start are the first m_attributeCount
    // records. The records stay from start to start: elements of one kind
    // give the same names in the same places, which then keep their strings
    // (and their checks) without touching reference counts.
    std::vector<AttrData *> m_attributes;
    // Where the records live; they move only in m_attributes.
    std::deque<AttrData> m_attributeRecords;
    void swapRecords(qsizetype a, qsizetype b)
    {
        std::swap(m_attributes[a], m_attributes[b]);
        m_attributes[a]->place = a;
        m_attributes[b]->place = b;
    }
    // A slot for a name by its units (the local name's, the namespace's
    // length and last units), not by its strings' addresses, so that names
    // made afresh for each call find their records; enough of them that the
    // hundreds of names a document may alternate between seldom share one.
    // They start few and double with the names met (up to maxNameSlotBits):
    // a writer of a settings file of a dozen names then clears and touches
    // under a kilobyte of them, where 48 KB made and cleared for every
    // writer cost more than writing the whole document.
    static constexpr int firstNameSlotBits = 6;
    static constexpr int maxNameSlotBits = 12;
    int m_nameSlotBits = firstNameSlotBits;
    size_t nameSlot(const QString &localName, const QString &namespaceUri) const
    {
        quint64 key = quint32(FastInfosetHash::unitsHash(localName.constData(), localName.size()));
        if (const qsizetype n = namespaceUri.size()) {
            const FastInfosetHash::ShortUnits tail
                = FastInfosetHash::shortUnits(namespaceUri.constData() + std::max<qsizetype>(0, n - 4), std::min<qsizetype>(n, 4));
            key ^= (tail.first * 0x9E3779B97F4A7C15ull) ^ (quint64(n) << 40);
        }
        return FastInfosetHash::spread(key, m_nameSlotBits);
    }
    // Doubles the slots while names outnumber half of them, placing the
    // names kept so far again (the slots are guesses: a name they lose is
    // only looked up again). Called before a slot is taken, never while
    // one is held.
    bool growNameSlots(size_t names)
    {
        if (m_nameSlotBits >= maxNameSlotBits || names * 2 <= (size_t(1) << m_nameSlotBits))
            return false;
        resizeNameSlots(m_nameSlotBits + 1);
        return true;
    }
    void resizeNameSlots(int bits);
    // The records names were last placed from, by the addresses of their
    // strings, in groups of slots, the latest placed first (names whose
    // slots fall in one group all stay, up to its size): a place that
    // alternates between many names finds the one it needs without a walk
    // through the spares. With pairs, a document of 600 names had one name
    // in seven share its pair, and every third name of a pair renamed a
    // spare each time it came.
    static constexpr int placedWays = 4;
    std::unique_ptr<AttrData *[]> m_placedRecords;
    size_t placedGroup(const QString &localName, const QString &namespaceUri) const
    {
        return nameSlot(localName, namespaceUri) & ~size_t(placedWays - 1);
    }
    // Whether a record is the next attribute's or a spare behind it, which
    // placeRecord() may bring to that place.
    bool inQueueOrSpares(const AttrData &record) const
    {
        return record.place >= m_attributeCount && record.place < m_attributeCount + spareAttributes;
    }
    // The record last placed for a name given without a prefix (in no
    // namespace, or with the prefix found for its namespace), when it is
    // the next attribute's or a spare behind it and holds the name (else
    // null).
    AttrData *lastPlacedRecord(const QString &localName, const QString &namespaceUri, bool prefixFromNamespace) const
    {
        return placedRecordWhere(localName, namespaceUri, [&](const AttrData &record) {
            return record.holdsUnprefixed(localName, namespaceUri, prefixFromNamespace);
        });
    }
    // The record in the name's group that is the next attribute's or a
    // spare behind it and of which `holds` is true (else null).
    template <typename Holds>
    AttrData *placedRecordWhere(const QString &localName, const QString &namespaceUri, Holds holds) const
    {
        AttrData *const *placed = &m_placedRecords[placedGroup(localName, namespaceUri)];
        // A group fills from its front.
        for (int way = 0; way < placedWays && placed[way]; ++way) {
            AttrData *found = placed[way];
            if (inQueueOrSpares(*found) && holds(*found))
                return found;
        }
        return nullptr;
    }
    // Which spare placeRecord() renames next, counted on.
    quint64 m_nextSpare = 0;
    qsizetype m_attributeCount = 0;
    // The records queueShortText() found at the first places of a start, in
    // order, each with a name unlike those before it: a start that places
    // the same records there again (an element of the same kind) needs no
    // duplicate check for them. Its first m_distinctCount are in force;
    // whatever may rename a record (queueAttribute(), resolveAttributes())
    // or clear them empties it.
    AttrData *m_distinctRecords[rememberedPlaces] = {};
    qsizetype m_distinctCount = 0;
    static bool ownsName(const AttrData &attribute)
    {
        return hasOwnData(attribute.localName)
            && (attribute.namespaceUri.isEmpty() || hasOwnData(attribute.namespaceUri));
    }
    // The short values of the pending start, one after the other.
    // Its first m_valueLength units are in use; it only grows, so that
    // appending is a copy and no more. Null units: room only, for the
    // caller to fill.
    std::vector<QChar> m_valueChars;
    qsizetype m_valueLength = 0;
    qsizetype appendValueChars(const QChar *units, qsizetype n)
    {
        const qsizetype at = m_valueLength;
        if (qsizetype(m_valueChars.size()) - at < n)
            m_valueChars.resize(size_t(std::max<qsizetype>(2 * qsizetype(m_valueChars.size()), at + n)));
        m_valueLength = at + n;
        if (!units)
            return at;
        // Four units a step: a library copy of a few units costs more.
        QChar *out = m_valueChars.data() + at;
        qsizetype i = 0;
        for (; n - i >= 4; i += 4) {
            quint64 w;
            std::memcpy(&w, units + i, sizeof w);
            std::memcpy(static_cast<void *>(out + i), &w, sizeof w);
        }
        for (; i < n; ++i)
            out[i] = units[i];
        return at;
    }
    // The element names given last, as the calls gave them and as their
    // starts were last resolved, with where the encoder found them:
    // documents alternate between a few element names (a record's fields,
    // a row's cells), which then keep their strings (and their checks)
    // without touching reference counts. The pending start's name is one
    // of them.
    struct KnownElementName
    {
        QString givenPrefix;
        QString localName;
        QString givenNamespaceUri;
        bool resolvePrefix = false;
        QString prefix;
        QString namespaceUri;
        NamePosition position;
        // The bindings' generation the resolution above was made in, when
        // it declared nothing and recorded no error (0: none): while the
        // bindings stay, it stands.
        quint64 resolvedGeneration = 0;

        // Whether this is the name a call gives, the very strings: it passed
        // its checks when it was given first.
        Q_ALWAYS_INLINE bool holds(const QString &callPrefix, const QString &callLocalName,
                                   const QString &callNamespaceUri, bool callResolvePrefix) const
        {
            return !callLocalName.isEmpty() && sameString(localName, callLocalName)
                && sameString(givenPrefix, callPrefix) && sameString(givenNamespaceUri, callNamespaceUri)
                && resolvePrefix == callResolvePrefix;
        }
    };
    // Up to knownNames, added as names are met; then a clock over them (a
    // clock over fewer names than a document goes round misses every one).
    // The first holds no name: the guesses start there.
    static_assert(knownNames <= 65536, "m_knownElementGuess holds their places in 16 bits");
    std::vector<KnownElementName> m_knownElementNames = std::vector<KnownElementName>(1);
    // Whether each was given again since the clock's hand last passed it.
    std::vector<char> m_knownNameGiven = std::vector<char>(1);
    int m_knownNameHand = 0;
    // Which of them the last two names of each nameSlot() were: a document
    // that alternates between them finds each at the first look, and a
    // name new to the writer is told at the second.
    std::unique_ptr<std::array<quint16, 2>[]> m_knownElementGuess;
    int m_pendingName = 0;
    // Namespace names that passed checkText(), held (and so kept from
    // changing) while they stay here; only strings with data of their own,
    // since raw data could change under a held string.
    QString m_checkedNamespaces[4];
    int m_nextCheckedNamespace = 0;
    QList<NamespaceData> m_namespaces;
    // The prefixes of m_namespaces and the names of m_attributes, for the
    // duplicate checks of elements with many of them: the prefixes past
    // manyDeclarations only, as a set made and dropped for every element
    // that declares one (a document that binds a namespace on each of its
    // parts) took a fifth of its writing.
    static constexpr qsizetype manyDeclarations = 8;
    bool declaresPrefix(const QString &prefix) const;
    void addDeclaration(const QString &prefix, const QString &namespaceUri);
    QSet<QString> m_namespacePrefixes;
    QSet<std::pair<QString, QString>> m_attributeNames;
    // An attribute with a prefix or a namespace is queued: names are
    // resolved and checked again when the start is written.
    bool m_attributesToResolve = false;
    // The bindings' generation in which the prefixes of the pending start's
    // namespaced attributes that need no resolving were found (0: none):
    // they stand while the bindings stay.
    quint64 m_attributesBoundIn = 0;
    // A queued attribute in a namespace: resolved when the start is written,
    // unless the prefix its record found for the namespace still stands.
    void noteNamespacedAttribute(const AttrData &attribute);
    // Declarations queued while no start was pending: bound when the next
    // element starts.
    QList<NamespaceData> m_unboundNamespaces;
    // Per open element, whether it pushed a context of bindings (a plain
    // vector: no shared data to check on every start).
    std::vector<char> m_contextPushed;
    int m_depth = -1;
    FastInfosetWriterNamespaceContext *m_namespaceContext;
};

#endif // FASTINFOSETSTREAMWRITER_P_H
