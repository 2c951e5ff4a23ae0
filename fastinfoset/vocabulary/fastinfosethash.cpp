// SPDX-License-Identifier: MIT
#include "fastinfosethash_p.h"
#include "fastinfosetconstants.h"
#include "fastinfosetqname_p.h"

#include <QtCore/qhashfunctions.h>
#include <QtCore/qmath.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>

// ---------------------------------------------------------------------------
// FastInfosetHash

FastInfosetHash::FastInfosetHash(int initialCapacity, float loadFactor)
{
    // A negative capacity is treated like one that is too large: both become the maximum.
    if (initialCapacity < 0 || initialCapacity >= FastInfosetHashMaxCapacityConst)
        initialCapacity = FastInfosetHashMaxCapacityConst;
    // Written as a negation so that NaN, for which each comparison is false, also falls back to
    // the default.
    if (!(loadFactor > 0))
        loadFactor = FastInfosetHashDefaultLoadFactorConst;
    // With the default capacity the load factor passed in is not used; the default one applies.
    if (initialCapacity == FastInfosetHashDefaultCapacityConst) {
        m_capacity = FastInfosetHashDefaultCapacityConst;
        m_loadFactor = FastInfosetHashDefaultLoadFactorConst;
    } else {
        // Rounds up to a power of two, since slot positions are found by masking the hash: 10
        // becomes 16, and 0 becomes 1.
        int capacity = 1;
        while (capacity < initialCapacity)
            capacity <<= 1;
        m_capacity = capacity;
        m_loadFactor = loadFactor;
    }
    // The product is cut to an integer: capacity 16 with a load factor of 0.75 gives 12.
    m_threshold = int(m_capacity * m_loadFactor);
    // Kept separately because growCapacity() changes m_capacity later on.
    m_initialCapacity = m_capacity;
}

FastInfosetHash::FastInfosetHash()
    : FastInfosetHash(FastInfosetHashDefaultCapacityConst, FastInfosetHashDefaultLoadFactorConst)
{ }

// Spreads the high bits into the low ones, which pick the slot. The work is done unsigned because
// signed overflow would be undefined.
int FastInfosetHash::hashHash(int value)
{
    quint32 h = quint32(value);
    h += ~(h << 9);
    h ^= (h >> 14);
    h += (h << 4);
    h ^= (h >> 10);
    return int(h);
}

int FastInfosetHash::stringHash(const QChar *chars, int length)
{
    // The seed is given as 0, so the process-wide hash seed of Qt plays no part; the result is cut
    // to 32 bits.
    return int(quint32(qHash(QStringView(chars, length), 0)));
}

// Returns 0 for a refused request, which the caller has to check before using the result.
int FastInfosetHash::acceptedCapacity(int newCapacity)
{
    // Growth only ever doubles; anything else (zero, negative, beyond the
    // largest bucket count) is refused instead of being allocated.
    if (newCapacity <= 0 || newCapacity > FastInfosetHashMaxCapacityConst)
        return 0;
    // Rounds up as the constructor does: 24 gives 32, and 32 stays 32.
    int capacity = 1;
    while (capacity < newCapacity)
        capacity <<= 1;
    return capacity;
}

// Changes only the capacity and the threshold; no slot is moved here.
void FastInfosetHash::growCapacity(int newCapacity)
{
    if (m_capacity >= FastInfosetHashMaxCapacityConst) {
        // The table cannot grow further, so the threshold is put out of reach and growth is not
        // asked for at each new entry.
        m_threshold = std::numeric_limits<int>::max();
        return;
    }
    // A refused size leaves capacity and threshold as they were.
    const int accepted = acceptedCapacity(newCapacity);
    if (accepted == 0)
        return;
    m_capacity = accepted;
    m_threshold = int(m_capacity * m_loadFactor);
}

// ---------------------------------------------------------------------------
// FastInfosetStringHash

FastInfosetStringHash::FastInfosetStringHash(int initialCapacity, float loadFactor)
    : FastInfosetHash(initialCapacity, loadFactor)
{
    // Two slots per unit of capacity, so 32 for a capacity of 16.
    m_slots.resize(static_cast<size_t>(2 * m_capacity));
}

FastInfosetStringHash::~FastInfosetStringHash()
{
    // The keys that point into the blocks go first.
    m_entries.clear();
    m_keyCharacters.clear();
}

// Adds without looking for the key first: a key added twice takes two indices. loadIndex() is the
// call that checks.
void FastInfosetStringHash::add(const QString &key)
{
    add(QStringView(key), keyHash(key));
}

void FastInfosetStringHash::add(QStringView key, int hash)
{
    addHashBucket(storeKey(key), hash);
}

QString FastInfosetStringHash::storeKey(QStringView key)
{
    // Without a block the key takes a string of its own.
    QChar *stored = m_keyCharacters.store(key.data(), key.size());
    // The string made by fromRawData() does not own its characters, and neither do copies of it.
    // It must not be used once m_keyCharacters has been cleared.
    return stored ? QString::fromRawData(stored, key.size()) : key.toString();
}

// Looks a key up and adds it if it is new. An existing key gives its index; a new one gives the
// invalid entry (-1), though it now has an index. On an empty table "e" gives -1 the first time
// and 0 the second.
int FastInfosetStringHash::loadIndex(const QString &key)
{
    // One hash serves the read-only table, the own slots and the new entry, so all of them must
    // use the same hash function.
    const int h = keyHash(key);
    if (m_fixed) {
        const int index = m_fixed->get(key, h);
        if (index != FastInfosetInvalidHashEntryConst)
            return index;
    }
    if (const Slot *slot = findSlot(key, h))
        return slot->value;
    // The entry shares the caller's string instead of copying it into a block. A key made with
    // fromRawData() must therefore keep its characters alive as long as the entry exists.
    addHashBucket(key, h);
    return FastInfosetInvalidHashEntryConst;
}

int FastInfosetStringHash::get(const QString &key)
{
    // Asking again for the key found last needs no hash. The pointer refers to an entry in
    // m_entries, so whatever removes entries has to reset it.
    if (m_lastHit && equal(m_lastHit->key, key))
        return m_lastHit->value;
    return get(key, keyHash(key));
}

int FastInfosetStringHash::get(const QString &key, int hash)
{
    if (m_fixed) {
        const int index = m_fixed->get(key, hash);
        if (index != FastInfosetInvalidHashEntryConst)
            return index;
    }
    const Slot *slot = findSlot(key, hash);
    if (!slot)
        return FastInfosetInvalidHashEntryConst;
    // Entry numbers in the slots start at 1, because 0 marks a free slot. A hit in the read-only
    // table returns earlier and leaves the hint alone.
    m_lastHit = &m_entries.at(size_t(slot->entry - 1));
    return m_lastHit->value;
}

FastInfosetStringHash::FastInfosetStringHashBucket *FastInfosetStringHash::addHashBucket(const QString &key, int hash)
{
    // Room is made first, as growing may replace the slot array in which the new entry is then
    // placed.
    makeRoomForOne(m_slots, m_spareSlots);
    FastInfosetStringHashBucket &b = *m_entries.take();
    b.hash = hash;
    b.value = m_nextIndex++;
    b.key = key;
    // After take() the store's size is the number of the new entry, counted from 1. Hash, value
    // and key are filled in beforehand because slotOf() is handed the entry.
    placeSlot(m_slots, slotOf(b, quint32(m_entries.size())));
    m_characterCount += int(key.size());
    ++m_size;
    return &b;
}

void FastInfosetStringHash::resize(int newCapacity)
{
    growCapacity(newCapacity);
}

// Empties the slots and entries, sparing one entry if asked. The spared entry moves, so the caller
// must replace its pointer with the one returned. The counts and the next index are left for the
// caller to set.
FastInfosetStringHash::FastInfosetStringHashBucket *
FastInfosetStringHash::deleteBuckets(const FastInfosetStringHashBucket *keep)
{
    // The slots refer to entries by number and would point at nothing once the store is cleared.
    resetSlots(m_slots, m_spareSlots);
    m_lastHit = nullptr;
    if (keep == nullptr) {
        m_entries.clear();
        m_keyCharacters.clear();
        return nullptr;
    }
    // The kept key gets characters of its own: the blocks go.
    FastInfosetStringHashBucket kept = *keep;
    // Copying the string alone would still point into the block; building it from pointer and
    // length copies the characters.
    kept.key = QString(keep->key.constData(), keep->key.size());
    m_entries.clear();
    m_keyCharacters.clear();
    FastInfosetStringHashBucket &b = *m_entries.take(std::move(kept));
    // The kept entry is the only one in the emptied store, hence number 1. Its value, the index it
    // stands for, is unchanged.
    placeSlot(m_slots, slotOf(b, 1));
    return &b;
}

void FastInfosetStringHash::removeEntry(const FastInfosetStringHashBucket *entry)
{
    // Rare: the slots are placed again without the entry rather than leaving
    // a gap that would cut a run of slots short.
    std::vector<Slot> table(m_slots.size());
    // Only the slot goes. The entry stays in m_entries, so the numbers held by the other slots
    // remain right.
    for (const Slot &slot : m_slots) {
        if (slot.entry != 0 && &m_entries.at(slot.entry - 1) != entry)
            placeSlot(table, slot);
    }
    m_slots.swap(table);
    if (m_lastHit == entry)
        m_lastHit = nullptr;
}

void FastInfosetStringHash::clear()
{
    deleteBuckets(nullptr);
    m_size = 0;
    m_lastHit = nullptr;
    m_characterCount = 0;
    // Own indices start after those of the read-only table: with 3 entries there, the next new key
    // gets 3.
    m_nextIndex = m_readOnlySize;
}

// Links a table that is searched before this one, or unlinks it when given null. Only the pointer
// is kept, so the linked table must outlive the link.
void FastInfosetStringHash::setFixedHash(FastInfosetStringHash *fixed, bool clear)
{
    m_fixed = fixed;
    if (fixed) {
        m_readOnlySize = fixed->size();
        m_nextIndex = m_readOnlySize + m_size;
        // The parameter hides the method of the same name, hence this->.
        if (clear)
            this->clear();
    } else {
        m_readOnlySize = 0;
        m_nextIndex = m_size;
    }
}

// The cast is unchecked: the table passed in must be of this same type.
void FastInfosetStringHash::setFixedHash(FastInfosetHash *fixed, bool clear)
{
    setFixedHash(static_cast<FastInfosetStringHash *>(fixed), clear);
}

// ---------------------------------------------------------------------------
// FastInfosetStringAnchorHash

FastInfosetStringAnchorHash::FastInfosetStringAnchorHash(const QString &anchor, int initialCapacity, float loadFactor)
    : FastInfosetStringHash(initialCapacity, loadFactor)
{
    // The anchor is the first entry and so takes index 0. Its address is kept so that clear() can
    // spare it.
    m_anchor = addHashBucket(anchor, keyHash(anchor));
}

FastInfosetStringAnchorHash::~FastInfosetStringAnchorHash()
{
    deleteBuckets(nullptr);
    m_anchor = nullptr;
}

// The anchor pointer becomes null afterwards, so a table linked by several others loses its
// anchor, and one from its size, just once.
void FastInfosetStringAnchorHash::removeAnchorBucket()
{
    if (!m_anchor)
        return;
    removeEntry(m_anchor);
    m_anchor = nullptr;
    --m_size;
}

void FastInfosetStringAnchorHash::clear()
{
    // The anchor gets a new address here; without an anchor, null is passed and all entries go.
    m_anchor = deleteBuckets(m_anchor);
    m_lastHit = nullptr;
    m_characterCount = 0;
    if (m_anchor) {
        m_size = 1;
        // The anchor counts as an own entry, so the next index is one higher than in a plain
        // string table.
        m_nextIndex = m_readOnlySize + 1;
    } else {
        m_size = 0;
        m_nextIndex = m_readOnlySize;
    }
}

void FastInfosetStringAnchorHash::setFixedHash(FastInfosetStringAnchorHash *fixed, bool clear)
{
    m_fixed = fixed;
    if (fixed) {
        // Both tables hold the anchor at 0, so it must be counted once. If the linked table has
        // the anchor and "a" at 1, its size drops to 1; with this table's own anchor the next
        // index is 1 + 1 = 2, right after "a".
        fixed->removeAnchorBucket();
        m_readOnlySize = fixed->size();
        m_nextIndex = m_readOnlySize + m_size;
        if (clear)
            this->clear();
    } else {
        m_readOnlySize = 0;
    }
}

void FastInfosetStringAnchorHash::setFixedHash(FastInfosetHash *fixed, bool clear)
{
    setFixedHash(static_cast<FastInfosetStringAnchorHash *>(fixed), clear);
}

// ---------------------------------------------------------------------------
// FastInfosetQNameHash

FastInfosetQNameHash::FastInfosetQNameHash(int initialCapacity, float loadFactor)
    : FastInfosetHash(initialCapacity, loadFactor)
{
    m_slots.resize(size_t(2 * m_capacity));
    renew();
}

// Gives the table a number that no other table, and no earlier state of this one, has had.
// Something remembered under the old number can thus be told to be out of date.
void FastInfosetQNameHash::renew()
{
    static std::atomic<quint64> counter{ 1 };
    // Relaxed order is enough: the numbers must differ between threads, but they do not publish
    // any other data.
    m_generation = counter.fetch_add(1, std::memory_order_relaxed);
}

// The stores release the buckets, names and copies themselves; the slots
// need no clearing on the way out.
FastInfosetQNameHash::~FastInfosetQNameHash() = default;

// Looks for the bucket of a local name in this table alone, not in the read-only one. The search
// goes slot by slot from the hash and ends at a free slot, so the table must never be full.
FastInfosetQNameHash::QNameHashBucket *FastInfosetQNameHash::ownBucket(QStringView localName, int hash) const
{
    // The mask needs a power of two. With 32 slots it is 31: hash 35 starts at slot 3, and after
    // slot 31 the search goes on at 0.
    const size_t mask = m_slots.size() - 1;
    for (size_t at = size_t(quint32(hash)) & mask;; at = (at + 1) & mask) {
        const Slot &slot = m_slots[at];
        if (slot.entry == 0)
            return nullptr;
        // The hash is compared first, so the characters are read only for a likely match; they
        // still decide, as different names can share a hash.
        if (slot.hash == hash) {
            QNameHashBucket *bucket = bucketOf(slot);
            const QString &key = bucket->localName();
            if (key.size() == localName.size() && sameUnits(key.constData(), localName.data(), key.size()))
                return bucket;
        }
    }
}

namespace
{
using QNameHashBucket = FastInfosetQNameHash::QNameHashBucket;

// The factor makes the order count, so exchanging URI and prefix gives another hash in general.
// Unsigned arithmetic lets the product wrap.
int bindingHash(const QString &namespaceURI, const QString &prefix)
{
    const int uriHash = FastInfosetHash::unitsHash(namespaceURI.constData(), namespaceURI.size());
    const int prefixHash = FastInfosetHash::unitsHash(prefix.constData(), prefix.size());
    return int(quint32(uriHash) * 31u + quint32(prefixHash));
}

// Qt treats a null and an empty string as equal, so a missing prefix and an empty one are the same
// binding.
bool binds(const FastInfosetQName *name, const QString &namespaceURI, const QString &prefix)
{
    return name->prefix() == prefix && name->namespaceURI() == namespaceURI;
}

// The first name placed for a binding stays, as a walk in order finds it.
void placeBinding(std::vector<QNameHashBucket::BindingSlot> &table, const FastInfosetQName *name, int hash)
{
    // As in ownBucket(), the size must be a power of two and a slot must be free, or the loop
    // would not end; indexBindings() sizes the table accordingly.
    const size_t mask = table.size() - 1;
    for (size_t at = size_t(quint32(hash)) & mask;; at = (at + 1) & mask) {
        QNameHashBucket::BindingSlot &slot = table[at];
        if (!slot.name) {
            slot = { hash, name };
            return;
        }
        if (slot.hash == hash && binds(slot.name, name->namespaceURI(), name->prefix()))
            return;
    }
}

// Builds the bucket's lookup by namespace and prefix, or a larger one. The newest name must
// already be in the bucket and counted.
void indexBindings(QNameHashBucket &bucket)
{
    // qNextPowerOfTwo() returns the power above its argument, so 33 names give 64 * 4 = 256 slots
    // and leave room for many more.
    std::vector<QNameHashBucket::BindingSlot> table(size_t(qNextPowerOfTwo(quint32(bucket.count))) * 4);
    if (bucket.byBinding.empty()) {
        for (int i = 0; i < bucket.count; ++i) {
            const FastInfosetQName *name = bucket.name(i);
            placeBinding(table, name, bindingHash(name->namespaceURI(), name->prefix()));
        }
    } else {
        // A table grows when the name just added finds it full: it holds
        // every name before that one (the first of each binding), with its
        // hash, so a namespace's characters are read once, not again at
        // every doubling. They hold no binding twice, so their order does
        // not matter; the new name comes after them, as a walk finds it.
        for (const QNameHashBucket::BindingSlot &slot : std::as_const(bucket.byBinding)) {
            if (slot.name)
                placeBinding(table, slot.name, slot.hash);
        }
        const FastInfosetQName *newest = bucket.name(bucket.count - 1);
        placeBinding(table, newest, bindingHash(newest->namespaceURI(), newest->prefix()));
    }
    // The new table replaces the old one only now, because the loop above still reads from the old
    // one.
    bucket.byBinding = std::move(table);
}

// Finds the index of a binding among the names of one bucket, through the lookup table if there is
// one and by a walk otherwise. Both give the first name added for the binding, or -1.
int positionIn(const QNameHashBucket *bucket, const QString &namespaceURI, const QString &prefix)
{
    if (!bucket)
        return -1;
    if (!bucket->byBinding.empty()) {
        const int hash = bindingHash(namespaceURI, prefix);
        const size_t mask = bucket->byBinding.size() - 1;
        for (size_t at = size_t(quint32(hash)) & mask;; at = (at + 1) & mask) {
            const QNameHashBucket::BindingSlot &slot = bucket->byBinding[at];
            if (!slot.name)
                return -1;
            if (slot.hash == hash && binds(slot.name, namespaceURI, prefix))
                return slot.name->encodeIndex();
        }
    }
    for (int i = 0; i < bucket->count; ++i) {
        const FastInfosetQName *name = bucket->name(i);
        if (binds(name, namespaceURI, prefix))
            return name->encodeIndex();
    }
    return -1;
}
} // namespace

// Returns the index of a full name, or -1. In each case *own is set: null after a hit in the
// read-only table, otherwise this table's bucket for the local name, if any. After -1 the caller
// passes it on to addName() with the same hash.
int FastInfosetQNameHash::position(const QString &namespaceURI, const QString &prefix, const QString &localName,
                                   int hash, QNameHashBucket **own) const
{
    if (m_fixed) {
        const int position = positionIn(m_fixed->ownBucket(localName, hash), namespaceURI, prefix);
        if (position >= 0) {
            *own = nullptr;
            return position;
        }
    }
    *own = ownBucket(localName, hash);
    return positionIn(*own, namespaceURI, prefix);
}

// Adds a name without checking whether it is there. Names that differ only in prefix or namespace
// share a bucket: a:e and b:e in a new table take indices 0 and 1, but m_size is 1. So size()
// counts local names and getIndex() counts names.
const FastInfosetQName *FastInfosetQNameHash::addName(QNameHashBucket *own, int hash, const QString &prefix,
                                                      const QString &namespaceURI, QStringView localName)
{
    // The names of one bucket share the first one's copy.
    QString key;
    if (own) {
        // No characters are copied; the new name points at those of the bucket's first name, which
        // live until clear().
        key = QString::fromRawData(own->localName().constData(), own->localName().size());
    } else {
        const QChar *stored = m_localNames.store(localName.data(), localName.size());
        key = stored ? QString::fromRawData(stored, localName.size()) : localName.toString();
    }
    const FastInfosetQName *name = m_nameStore.take(prefix, namespaceURI, std::move(key), m_nextIndex++);
    if (own) {
        own->more.append(name);
        ++own->count;
        // The lookup table is filled to half at most: 64 slots take up to 32 names, and the 33rd
        // goes to indexBindings(), which builds a larger one.
        if (!own->byBinding.empty() && size_t(own->count) * 2 <= own->byBinding.size())
            placeBinding(own->byBinding, name, bindingHash(name->namespaceURI(), name->prefix()));
        else if (own->count > QNameHashBucket::byBindingFrom)
            indexBindings(*own);
        return name;
    }
    // Only a new local name needs a slot, so the branch above returns without making room or
    // raising m_size.
    makeRoomForOne(m_slots, m_spareSlots);
    QNameHashBucket *bucket = m_bucketStore.take();
    bucket->hash = hash;
    bucket->count = 1;
    bucket->first = name;
    placeSlot(m_slots, Slot{ hash, quint32(m_bucketStore.size()) });
    ++m_size;
    return name;
}

void FastInfosetQNameHash::resize(int newCapacity)
{
    growCapacity(newCapacity);
}

// Names returned by addName() belong to m_nameStore and must not be used after this call.
void FastInfosetQNameHash::clear()
{
    resetSlots(m_slots, m_spareSlots);
    m_bucketStore.clear();
    m_nameStore.clear();
    m_localNames.clear();
    m_size = 0;
    // Continues after the last name of the read-only table. Its size would be too low where
    // several names share a local name.
    m_nextIndex = m_fixed ? m_fixed->getIndex() : 0;
    renew();
}

void FastInfosetQNameHash::setFixedHash(FastInfosetQNameHash *fixed, bool clear)
{
    // Positions found under the former link may no longer hold, so the generation changes even
    // when nothing is cleared.
    renew();
    m_fixed = fixed;
    if (fixed) {
        m_readOnlySize = fixed->size();
        m_nextIndex = fixed->getIndex();
        if (clear)
            this->clear();
    } else {
        m_readOnlySize = 0;
        m_nextIndex = 0;
    }
}

void FastInfosetQNameHash::setFixedHash(FastInfosetHash *fixed, bool clear)
{
    setFixedHash(static_cast<FastInfosetQNameHash *>(fixed), clear);
}

// ---------------------------------------------------------------------------
// WideCharBufferHash

void WideCharBufferHash::releaseBlocks()
{
    // The buckets point at characters in the blocks, so they go first.
    m_bucketStore.clear();
    m_characters.clear();
}

WideCharBufferHash::WideCharBufferHash(int initialCapacity, float loadFactor)
    : FastInfosetHash(initialCapacity, loadFactor)
{
    m_slots.resize(size_t(2 * m_capacity));
}

WideCharBufferHash::~WideCharBufferHash()
{
    releaseBlocks();
}

// Works like the string table's loadIndex(), on a range of a caller's buffer: -1 means that the
// range was new and has been added. Invalid arguments give the same value but add nothing.
int WideCharBufferHash::loadIndex(const QChar *chars, int start, int length)
{
    if (!chars || start < 0 || length < 0)
        return FastInfosetInvalidHashEntryConst;
    const int h = unitsHash(chars + start, length);
    if (m_fixed) {
        const int index = m_fixed->get(chars, start, length, h);
        if (index != FastInfosetInvalidHashEntryConst)
            return index;
    }
    if (const Slot *slot = findSlot(chars + start, length, h))
        return slot->value;
    // size() is read before the entry is counted, so it is the index of the new entry; there is no
    // separate running index here.
    addHashBucket(chars, start, length, h, size());
    return FastInfosetInvalidHashEntryConst;
}

void WideCharBufferHash::insert(const QChar *chars, int start, int length)
{
    // The caller has just asked get() and found nothing.
    if (!chars || start < 0 || length < 0)
        return;
    insertHashed(chars + start, length, hashOf(chars + start, length));
}

int WideCharBufferHash::get(const QChar *chars, int start, int length)
{
    if (!chars || start < 0 || length < 0)
        return FastInfosetInvalidHashEntryConst;
    return get(chars, start, length, hashOf(chars + start, length));
}

// The hash must be that of exactly these units, as a table that links to this one passes its own
// along.
int WideCharBufferHash::get(const QChar *chars, int start, int length, int hash)
{
    if (!chars || start < 0 || length < 0)
        return FastInfosetInvalidHashEntryConst;
    if (m_fixed) {
        const int index = m_fixed->get(chars, start, length, hash);
        if (index != FastInfosetInvalidHashEntryConst)
            return index;
    }
    const Slot *slot = findSlot(chars + start, length, hash);
    return slot ? slot->value : FastInfosetInvalidHashEntryConst;
}

WideCharBufferHash::WideCharBufferHashBucket *WideCharBufferHash::addHashBucket(const QChar *chars, int start,
                                                                                int length, int hash, int index)
{
    // The units are copied, so the caller may reuse its buffer. This comes before anything else is
    // touched: if the copy fails, the table is unchanged and no index is used up.
    QChar *stored = m_characters.store(chars + start, length);
    if (!stored)
        return nullptr;
    makeRoomForOne(m_slots, m_spareSlots);
    WideCharBufferHashBucket *b = m_bucketStore.take();
    b->hash = hash;
    b->value = index;
    b->length = length;
    b->characters = stored;
    // The slot repeats the index, the length and the first units, so loadIndex() and get() can
    // answer from it without going to the bucket.
    placeSlot(m_slots, Slot{ hash, quint32(m_bucketStore.size()), index, length, headUnits(stored, length) });
    m_characterCount += length;
    ++m_size;
    return b;
}

void WideCharBufferHash::resize(int newCapacity)
{
    growCapacity(newCapacity);
}

void WideCharBufferHash::clear()
{
    resetSlots(m_slots, m_spareSlots);
    releaseBlocks();
    // The hint's characters may come again at the same address with other
    // units.
    forget();
    m_size = 0;
    m_characterCount = 0;
}

// Null unlinks. Unlike in the string tables, a request to clear is carried out here even when the
// link is removed.
void WideCharBufferHash::setFixedHash(WideCharBufferHash *fixed, bool clear)
{
    m_fixed = fixed;
    m_readOnlySize = fixed ? fixed->size() : 0;
    if (clear)
        this->clear();
}

void WideCharBufferHash::setFixedHash(FastInfosetHash *fixed, bool clear)
{
    setFixedHash(static_cast<WideCharBufferHash *>(fixed), clear);
}
