// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETHASH_P_H
#define FASTINFOSETHASH_P_H

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <zarvelfastinfoset_global.h>

#include "fastinfosetblockstore_p.h"
#include "fastinfosetcharacterblocks_p.h"
#include "fastinfosetconstants.h"
#include "fastinfosetqname_p.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

// Base of the encoder's vocabulary tables: sizes, growth threshold and the
// bucket arithmetic shared by the four concrete tables below.
class ZARVEL_FASTINFOSET_EXPORT FastInfosetHash
{
public:
    struct FastInfosetHashBucket
    {
        int hash = 0;
        int value = -1;
    };

    FastInfosetHash(int initialCapacity, float loadFactor);
    FastInfosetHash();

    virtual void clear() = 0;
    // Clears the table for keeping: its slots are emptied only by the next
    // clear(), which must come before any other use.
    void clearForKeeping()
    {
        m_slotsDeferred = true;
        clear();
        m_slotsDeferred = false;
    }
    virtual void setFixedHash(FastInfosetHash *fixed, bool clear) = 0;
    // The octets the table holds, its entries' room kept by a clear too.
    virtual std::size_t footprint() const = 0;

    int size() const { return m_readOnlySize + m_size; }
    int getCapacity() const { return m_capacity; }
    int getThreshold() const { return m_threshold; }
    float getLoadFactor() const { return m_loadFactor; }

    static int hashHash(int h);
    static int indexFor(int h, int length) { return h & (length - 1); }
    static int stringHash(const QChar *chars, int length);
    // The units of a key of one to eight units as two numbers, read with
    // loads of fixed size and no branch on the exact length (a copy of a
    // variable length would cost a library call, a loop a mispredicted
    // exit): from four units on the first four and the last four (which
    // overlap below eight); below four, in `first`, the first, the middle
    // and the last unit, which with the length tell the key apart.
    struct ShortUnits
    {
        quint64 first;
        quint64 last;
    };
    Q_ALWAYS_INLINE static ShortUnits shortUnits(const QChar *chars, qsizetype length)
    {
        if (length >= 4) {
            ShortUnits units;
            std::memcpy(&units.first, chars, sizeof units.first);
            std::memcpy(&units.last, chars + length - 4, sizeof units.last);
            return units;
        }
        const quint64 w = quint64(chars[0].unicode()) | (quint64(chars[length >> 1].unicode()) << 16)
            | (quint64(chars[length - 1].unicode()) << 32);
        return { w, w };
    }
    // The hash of the writer's value tables: inline and four units a step,
    // since the keys are mostly a few units long and new ones are hashed
    // once per call. Only the slot a key lands in depends on it, never a
    // table position. Inline always: the callers hash on their hot paths.
    Q_ALWAYS_INLINE static int unitsHash(const QChar *chars, qsizetype length)
    {
        // Most keys: two loads whatever the length, no loop to leave.
        if (length >= 1 && length <= 8)
            return shortUnitsHash(shortUnits(chars, length), length);
        constexpr quint64 k = 0x9E3779B97F4A7C15ull;
        quint64 h = quint64(length) * k;
        qsizetype i = 0;
        for (; length - i >= 4; i += 4) {
            quint64 w;
            std::memcpy(&w, chars + i, sizeof w);
            h = (h ^ w) * k;
            h ^= h >> 29;
        }
        if (i < length)
            h = (h ^ shortUnits(chars + i, length - i).first) * k;
        return finishHash(h);
    }
    // unitsHash() of a key of one to eight units whose units a caller has
    // read already (shortUnits()).
    Q_ALWAYS_INLINE static int shortUnitsHash(const ShortUnits &units, qsizetype length)
    {
        constexpr quint64 k = 0x9E3779B97F4A7C15ull;
        quint64 h = quint64(length) * k;
        h = (h ^ units.first) * k;
        h ^= h >> 29;
        h = (h ^ units.last) * k;
        return finishHash(h);
    }
    Q_ALWAYS_INLINE static int finishHash(quint64 h)
    {
        h ^= h >> 32;
        h *= 0xD6E8FEB86659FD93ull;
        h ^= h >> 32;
        return int(quint32(h));
    }
    // The first four units of a key (below four: shortUnits()), which the
    // slots of the string tables hold so that, with the length, a key of up
    // to four units is compared, hit or miss, without reading its entry.
    static quint64 headUnits(const QChar *chars, qsizetype length)
    {
        return length > 0 ? shortUnits(chars, length).first : 0;
    }
    // Whether n units at a and b are the same. The keys compared are mostly
    // a few units long, where a library call costs more than the compare.
    static bool sameUnits(const QChar *a, const QChar *b, qsizetype n)
    {
        qsizetype i = 0;
        for (; n - i >= 4; i += 4) {
            quint64 x;
            quint64 y;
            std::memcpy(&x, a + i, sizeof x);
            std::memcpy(&y, b + i, sizeof y);
            if (x != y)
                return false;
        }
        for (; i < n; ++i) {
            if (a[i] != b[i])
                return false;
        }
        return true;
    }

    // Whether two strings hold the same units (a null and an empty one
    // alike).
    static bool sameText(const QString &a, const QString &b)
    {
        return a.size() == b.size()
            && (a.constData() == b.constData() || sameUnits(a.constData(), b.constData(), a.size()));
    }
    // One of 2^bits slots for a key whose low bits say little (addresses a
    // fixed stride apart, neighbouring table positions): the top bits of
    // its product with the golden ratio, which spread such keys evenly.
    static size_t spread(quint64 key, int bits) { return size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - bits)); }

protected:
    ~FastInfosetHash() = default;
    // The bucket count a resize to newCapacity may take, or 0 to refuse it.
    static int acceptedCapacity(int newCapacity);
    // Takes newCapacity (a power of two) and the threshold of the next
    // growth that goes with it, or stops growing at the largest. The slot
    // tables' slots follow the entries (at most half full), not the
    // capacity: a sparser table would only spread the look-ups over more
    // memory.
    void growCapacity(int newCapacity);
    // Starts loading the slot where a key of this hash would be in a slot
    // table, for a look-up due a little later.
    template <typename Slot>
    static void prefetchSlot(const std::vector<Slot> &table, int hash)
    {
        __builtin_prefetch(&table[size_t(quint32(hash)) & (table.size() - 1)]);
    }
    // The slot of a key of this hash, length and headUnits() in a string
    // table's slots, or null: a key of up to four units is told by its slot
    // alone, a longer one also by `sameTail(slot)`, which compares the
    // units past the head. The length keeps its caller's type: an int one
    // widened at every slot compared costs an instruction a probe.
    template <typename Slot, typename Length, typename SameTail>
    Q_ALWAYS_INLINE static const Slot *findKeySlot(const std::vector<Slot> &table, int hash, Length length,
                                                   quint64 head, SameTail sameTail)
    {
        const size_t mask = table.size() - 1;
        for (size_t at = size_t(quint32(hash)) & mask;; at = (at + 1) & mask) {
            const Slot &slot = table[at];
            if (slot.entry == 0)
                return nullptr;
            if (slot.hash == hash && slot.length == length && slot.head == head && (length <= 4 || sameTail(slot)))
                return &slot;
        }
    }
    // The slot tables below: a slot holds its key's `hash` and `entry`, 0
    // for a free slot; a slot goes to the first free one from its hash on.
    template <typename Slot>
    static void placeSlot(std::vector<Slot> &table, const Slot &slot)
    {
        const size_t mask = table.size() - 1;
        size_t at = size_t(quint32(slot.hash)) & mask;
        while (table[at].entry != 0)
            at = (at + 1) & mask;
        table[at] = slot;
    }
    // Moves the used slots into `count` of them (a power of two), made in
    // `spare`, which takes the old ones' memory in turn: a table grows in
    // memory it grew in before (a document after another, or a vocabulary
    // handed to the next coder) and allocates only past its largest size.
    template <typename Slot>
    static void rehashSlots(std::vector<Slot> &table, std::vector<Slot> &spare, qsizetype count)
    {
        spare.assign(static_cast<size_t>(count), Slot());
        for (const Slot &slot : table) {
            if (slot.entry != 0)
                placeSlot(spare, slot);
        }
        table.swap(spare);
    }
    // Room for one more entry: the capacity grows at its threshold, and the
    // slots stay at most half full, past the largest capacity too, so that
    // they never fill up.
    template <typename Slot>
    void makeRoomForOne(std::vector<Slot> &table, std::vector<Slot> &spare)
    {
        if (m_size >= m_threshold)
            growCapacity(2 * m_capacity);
        if (2 * (qsizetype(m_size) + 1) > qsizetype(table.size()))
            rehashSlots(table, spare, 2 * qsizetype(table.size()));
    }
    // Empties the slots, keeping their memory, for the next document: as
    // many as the entries of this one took (up to a limit), so that a
    // document like the one before (a program writing one after another)
    // adds its entries without growing the slots again and again, which
    // took a third of the time of a document of names met once. The
    // reported capacity starts anew all the same.
    template <typename Slot>
    void resetSlots(std::vector<Slot> &table, std::vector<Slot> &spare)
    {
        const size_t initial = static_cast<size_t>(2 * m_initialCapacity);
        // A clear for keeping ends a document: one that added nothing here
        // (a settings file's chunks after a document of many) starts the
        // next at the initial count, or every later writer empties the
        // slots the large one took (some 40 us a writer). Other clears
        // with nothing added follow such a one and keep its count.
        if (m_size > 0 || m_slotsDeferred) {
            m_startSlots = initial;
            while (m_startSlots < 2 * size_t(m_size) && m_startSlots < FastInfosetHashStartSlotLimitConst)
                m_startSlots *= 2;
        }
        m_startSlots = std::max(m_startSlots, initial);
        if (m_slotsDeferred) {
            // Emptied at the clear before the table is used again: emptied
            // now, a table kept for the next coder would be out of the
            // caches by then, after whatever the thread does in between
            // (records replayed a third slower so, with the other writers
            // run between two of ours).
            m_slotsDirty = true;
        } else if (m_size > 0 || m_slotsDirty || table.size() != m_startSlots) {
            // Emptied twice in a row (a vocabulary kept for the next coder
            // is emptied when it is taken and at its first document), it
            // has no slot to free.
            table.resize(m_startSlots);
            std::fill(table.begin(), table.end(), Slot());
            m_slotsDirty = false;
        }
        // The two take turns as the table while it grows: each must hold the
        // largest count, or the growth to it would allocate every time.
        if (spare.capacity() < table.capacity())
            spare.reserve(table.capacity());
        m_capacity = m_initialCapacity;
        m_threshold = int(m_capacity * m_loadFactor);
    }

    int m_readOnlySize = 0;
    int m_size = 0;
    int m_threshold = 0;
    float m_loadFactor = 0.75f;
    int m_capacity = 0;
    int m_initialCapacity = 0;
    // The slot count the next document starts with (see resetSlots()).
    size_t m_startSlots = 0;
    // The next clear leaves the slots as they are; the one after empties
    // them. Between the two the table is not used.
    bool m_slotsDeferred = false;
    bool m_slotsDirty = false;
};

// String keys to indexes, numbered in order of addition.
class ZARVEL_FASTINFOSET_EXPORT FastInfosetStringHash : public FastInfosetHash
{
public:
    struct FastInfosetStringHashBucket : FastInfosetHashBucket
    {
        QString key;
    };

    FastInfosetStringHash(int initialCapacity, float loadFactor);
    virtual ~FastInfosetStringHash();
    // The keys given as characters point into the table's own blocks.
    FastInfosetStringHash(const FastInfosetStringHash &) = delete;
    FastInfosetStringHash &operator=(const FastInfosetStringHash &) = delete;

    // Copies the key into the table's blocks, as add(QStringView, int) does:
    // a reference to the caller's string would cost a locked count change
    // each way, more than the copy of a name.
    void add(const QString &key);
    int loadIndex(const QString &key);
    int get(const QString &key);
    int get(const QString &key, int hash);
    // The same for a key the caller holds only as characters, with its
    // keyHash(): the table copies an added key into its own blocks, so that
    // neither a look-up nor an addition allocates or touches a reference
    // count.
    int get(QStringView key, int hash)
    {
        // No last-hit check here: the slot holds what it would compare.
        if (m_fixed) {
            const int index = m_fixed->get(key, hash);
            if (index != FastInfosetInvalidHashEntryConst)
                return index;
        }
        const Slot *slot = findSlot(key, hash);
        return slot ? slot->value : FastInfosetInvalidHashEntryConst;
    }
    void add(QStringView key, int hash);
    // Starts loading the slot where a key of this hash would be, for a
    // look-up due a little later.
    void prefetch(int hash) const { prefetchSlot(m_slots, hash); }
    int getNextIndex() { return m_nextIndex++; }
    int getIndex() const { return m_nextIndex; }
    int getCharacterCount() const { return m_characterCount; }
    int bucketCount() const { return m_capacity; }

    static bool equal(const QString &a, const QString &b) { return sameText(a, b); }
    Q_ALWAYS_INLINE static int keyHash(const QString &key) { return unitsHash(key.constData(), key.size()); }
    Q_ALWAYS_INLINE static int keyHash(QStringView key) { return unitsHash(key.data(), key.size()); }

    void setFixedHash(FastInfosetStringHash *fixed, bool clear);
    void setFixedHash(FastInfosetHash *fixed, bool clear) override;
    void clear() override;
    std::size_t footprint() const override
    {
        return (m_slots.capacity() + m_spareSlots.capacity()) * sizeof(Slot) + m_entries.footprint()
            + m_keyCharacters.footprint();
    }

    void resize(int newCapacity);
    FastInfosetStringHashBucket *addHashBucket(const QString &key, int hash);

protected:
    // Open addressing with the hashes in the slots, as in WideCharBufferHash;
    // the entries live in one store, without an allocation each.
    struct Slot
    {
        int hash = 0;
        // 1 + the entry's place in m_entries; 0 for an empty slot.
        quint32 entry = 0;
        // The entry's index and key length and the key's headUnits(): a key
        // of up to four units is found without reading the entry.
        int value = 0;
        int length = 0;
        quint64 head = 0;
    };
    static Slot slotOf(const FastInfosetStringHashBucket &entry, quint32 number)
    {
        return Slot{ entry.hash, number, entry.value, int(entry.key.size()),
                     headUnits(entry.key.constData(), entry.key.size()) };
    }
    // Empties the table but for `keep` (null: all), which moves; returns
    // where it is now.
    FastInfosetStringHashBucket *deleteBuckets(const FastInfosetStringHashBucket *keep);
    // The slot that holds the key, or null.
    const Slot *findSlot(QStringView key, int hash) const
    {
        const qsizetype length = key.size();
        return findKeySlot(m_slots, hash, length, headUnits(key.data(), length), [&](const Slot &slot) {
            return sameUnits(m_entries.at(slot.entry - 1).key.constData() + 4, key.data() + 4, length - 4);
        });
    }
    // Characters of the keys added as views; they live until the next clear.
    QString storeKey(QStringView key);
    // Takes `entry` out of the slots (its storage stays until the next clear).
    void removeEntry(const FastInfosetStringHashBucket *entry);

    FastInfosetStringHash *m_fixed = nullptr;
    FastInfosetStringHashBucket *m_lastHit = nullptr;
    std::vector<Slot> m_slots;
    // The memory the slots grow into next (see rehashSlots()).
    std::vector<Slot> m_spareSlots;
    FastInfosetBlockStore<FastInfosetStringHashBucket, 256> m_entries;
    int m_nextIndex = 0;
    int m_characterCount = 0;
    FastInfosetCharacterBlocks m_keyCharacters;
};

// A string table whose first entry (index 0) survives every clear.
class ZARVEL_FASTINFOSET_EXPORT FastInfosetStringAnchorHash : public FastInfosetStringHash
{
public:
    FastInfosetStringAnchorHash(const QString &anchor, int initialCapacity, float loadFactor);
    ~FastInfosetStringAnchorHash() override;

    void removeAnchorBucket();
    bool hasAnchor() const { return m_anchor != nullptr; }

    void setFixedHash(FastInfosetStringAnchorHash *fixed, bool clear);
    void setFixedHash(FastInfosetHash *fixed, bool clear) override;
    void clear() override;

private:
    FastInfosetStringHashBucket *m_anchor = nullptr;
};

// Qualified names grouped by local name.
class ZARVEL_FASTINFOSET_EXPORT FastInfosetQNameHash : public FastInfosetHash
{
public:
    // The names of one local name; a bucket is made with its first name.
    struct QNameHashBucket
    {
        // The i-th of the `count` names, in the order they came.
        const FastInfosetQName *name(int i) const { return i == 0 ? first : more.at(i - 1); }
        const QString &localName() const { return first->localName(); }

        int hash = 0;
        int count = 0;
        // Nearly every local name comes with one namespace: its name is
        // kept here, so that a new local name costs no list.
        const FastInfosetQName *first = nullptr;
        QList<const FastInfosetQName *> more;
        // A local name bound in many namespaces (a document that binds
        // prefix after prefix to namespace after namespace) has its names
        // found by namespace and prefix too, past byBindingFrom of them: a
        // walk through all of them would make such a document's writing
        // grow with its square.
        static constexpr int byBindingFrom = 8;
        // Open addressing by bindingHash(), a power of two of slots at
        // most half full (empty: not made yet); one allocation grows it.
        struct BindingSlot
        {
            int hash = 0;
            const FastInfosetQName *name = nullptr;
        };
        std::vector<BindingSlot> byBinding;
    };

    FastInfosetQNameHash(int initialCapacity, float loadFactor);
    virtual ~FastInfosetQNameHash();
    FastInfosetQNameHash(const FastInfosetQNameHash &) = delete;
    FastInfosetQNameHash &operator=(const FastInfosetQNameHash &) = delete;

    // Starts loading the slot where a local name of this hash would be.
    void prefetch(int hash) const { prefetchSlot(m_slots, hash); }
    // The position of a name (the fixed table's names first), or -1. `own`
    // is set to this table's bucket of the local name, null when it has
    // none, for an addName() of the name.
    int position(const QString &namespaceURI, const QString &prefix, const QString &localName, int hash,
                 QNameHashBucket **own) const;
    // This table's bucket of a local name of keyHash() `hash`, or null; the
    // fixed table's buckets are not looked at.
    QNameHashBucket *ownBucket(QStringView localName, int hash) const;
    // Adds a name position() did not find, at the next index, to the bucket
    // it gave (null: a new bucket). The name keeps a copy of the local name:
    // the caller's string may change or go.
    const FastInfosetQName *addName(QNameHashBucket *own, int hash, const QString &prefix,
                                    const QString &namespaceURI, QStringView localName);
    int getIndex() const { return m_nextIndex; }
    int bucketCount() const { return m_capacity; }

    // The string tables' hash, so that a new local name is hashed once for
    // both tables it joins.
    Q_ALWAYS_INLINE static int keyHash(QStringView key) { return unitsHash(key.data(), key.size()); }

    // Changes whenever a name may lose its position (the table or its fixed
    // part cleared or replaced), never when names are added: a position
    // found under one generation holds while it lasts. Generations are
    // drawn from one counter, so no two tables share one.
    quint64 generation() const { return m_generation + (m_fixed ? m_fixed->m_generation : 0); }

    void setFixedHash(FastInfosetQNameHash *fixed, bool clear);
    void setFixedHash(FastInfosetHash *fixed, bool clear) override;
    void clear() override;
    std::size_t footprint() const override
    {
        return (m_slots.capacity() + m_spareSlots.capacity()) * sizeof(Slot) + m_bucketStore.footprint()
            + m_nameStore.footprint() + m_localNames.footprint();
    }
    void resize(int newCapacity);

private:
    void renew();

    // Open addressing with the hashes in the slots: a look-up of a new local
    // name (every name of some documents) reads one slot run and no bucket,
    // and growth moves slots without reading the buckets.
    // Eight octets, so that the slots take no more memory than the chains'
    // heads did: a table of names met once is as large as the document.
    struct Slot
    {
        int hash = 0;
        // 1 + the bucket's number in m_bucketStore; 0 for an empty slot.
        quint32 entry = 0;
    };
    QNameHashBucket *bucketOf(const Slot &slot) const { return &m_bucketStore.at(slot.entry - 1); }
    std::vector<Slot> m_slots;
    std::vector<Slot> m_spareSlots;
    // Where the buckets and names live: a document of names met once makes
    // one of each for every name, none allocated on its own, and releases
    // them in the order they were made.
    FastInfosetBlockStore<QNameHashBucket, 64> m_bucketStore;
    FastInfosetBlockStore<FastInfosetQName, 64> m_nameStore;
    FastInfosetCharacterBlocks m_localNames;
    FastInfosetQNameHash *m_fixed = nullptr;
    int m_nextIndex = 0;
    quint64 m_generation = 0;
};

// Character arrays (copied on addition) to indexes.
class ZARVEL_FASTINFOSET_EXPORT WideCharBufferHash : public FastInfosetHash
{
public:
    struct WideCharBufferHashBucket : FastInfosetHashBucket
    {
        WideCharBufferHashBucket() = default;
        WideCharBufferHashBucket(const WideCharBufferHashBucket &) = delete;
        WideCharBufferHashBucket &operator=(const WideCharBufferHashBucket &) = delete;

        // Owned by the table's character blocks.
        QChar *characters = nullptr;
        int length = 0;
    };

    WideCharBufferHash(int initialCapacity, float loadFactor);
    virtual ~WideCharBufferHash();

    int loadIndex(const QChar *chars, int start, int length);
    // Starts loading the slot where `chars` would be, so that a look-up of
    // the same characters a little later does not wait for memory, and keeps
    // the hash for that look-up; forget() drops it (due before the
    // characters may change or be freed).
    void prefetch(const QChar *chars, int length)
    {
        m_hintChars = chars;
        m_hintLength = length;
        m_hintHash = unitsHash(chars, length);
        prefetch(m_hintHash);
    }
    void forget() { m_hintChars = nullptr; }
    // Starts loading the slot of a chunk of this unitsHash().
    void prefetch(int hash) const { prefetchSlot(m_slots, hash); }
    // get() for a chunk of one to eight units that the caller has read
    // (shortUnits()) and hashed (unitsHash()), of a table with no fixed
    // part: inline, as most chunks of a document of many elements are a
    // few units long (a line break and indent, a field's value). Up to four
    // units are compared in the slot; longer chunks their last four units
    // in the entry too, with one compare.
    Q_ALWAYS_INLINE int getShort(const QChar *chars, int length, quint64 head, int hash) const
    {
        Q_ASSERT(!m_fixed && length >= 1 && length <= 8);
        const Slot *slot = findKeySlot(m_slots, hash, length, head, [&](const Slot &found) {
            return sameLastFour(entryBucket(found.entry)->characters, chars, length);
        });
        return slot ? slot->value : FastInfosetInvalidHashEntryConst;
    }
    bool hasFixed() const { return m_fixed != nullptr; }
    // Adds a sequence known to be absent (get() has just missed it).
    void insert(const QChar *chars, int start, int length);
    // The same for a chunk whose unitsHash() the caller has made.
    void insertHashed(const QChar *chars, int length, int hash) { addHashBucket(chars, 0, length, hash, size()); }
    int get(const QChar *chars, int start, int length);
    int get(const QChar *chars, int start, int length, int hash);
    WideCharBufferHashBucket *addHashBucket(const QChar *chars, int start, int length, int hash, int index);
    int getCharacterCount() const { return m_characterCount; }
    int bucketCount() const { return m_capacity; }

    void setFixedHash(WideCharBufferHash *fixed, bool clear);
    void setFixedHash(FastInfosetHash *fixed, bool clear) override;
    void clear() override;
    std::size_t footprint() const override
    {
        return (m_slots.capacity() + m_spareSlots.capacity()) * sizeof(Slot) + m_bucketStore.footprint()
            + m_characters.footprint();
    }
    void resize(int newCapacity);

private:
    // Buckets and their characters come from blocks that live until the
    // next clear: a table of many short chunks costs no allocation per entry.
    void releaseBlocks();

    // Open addressing with the hashes in the slots: a look-up that misses,
    // the common case while a document's values are new, reads one slot run
    // instead of a chain of entries scattered over the heap, and growth
    // moves slots without reading the entries. The slots grow with the
    // entries (at most half full), apart from the reported capacity, so that
    // they never fill up, even past the largest capacity.
    struct Slot
    {
        int hash = 0;
        // 1 + the entry's number in the bucket blocks; 0 for an empty slot.
        quint32 entry = 0;
        // As in FastInfosetStringHash: a chunk of up to four units is
        // compared, and its index read, without reading its entry.
        int value = 0;
        int length = 0;
        quint64 head = 0;
    };
    WideCharBufferHashBucket *entryBucket(quint32 entry) const { return &m_bucketStore.at(entry - 1); }
    // The slot that holds the chunk, or null.
    const Slot *findSlot(const QChar *chars, int length, int hash) const
    {
        return findKeySlot(m_slots, hash, length, headUnits(chars, length), [&](const Slot &slot) {
            return sameUnits(entryBucket(slot.entry)->characters + 4, chars + 4, length - 4);
        });
    }
    static bool sameLastFour(const QChar *a, const QChar *b, int length)
    {
        quint64 x;
        quint64 y;
        std::memcpy(&x, a + length - 4, sizeof x);
        std::memcpy(&y, b + length - 4, sizeof y);
        return x == y;
    }

    int hashOf(const QChar *chars, int length) const
    {
        return chars == m_hintChars && length == m_hintLength ? m_hintHash : unitsHash(chars, length);
    }

    WideCharBufferHash *m_fixed = nullptr;
    int m_characterCount = 0;
    std::vector<Slot> m_slots;
    std::vector<Slot> m_spareSlots;
    const QChar *m_hintChars = nullptr;
    int m_hintLength = 0;
    int m_hintHash = 0;
    // Entry n (a slot's `entry`) is the n-th bucket taken.
    FastInfosetBlockStore<WideCharBufferHashBucket, 512> m_bucketStore;
    FastInfosetCharacterBlocks m_characters;
};

#endif // FASTINFOSETHASH_P_H
