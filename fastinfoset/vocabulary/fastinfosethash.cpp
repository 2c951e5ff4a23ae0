// SPDX-License-Identifier: MIT
#include "fastinfosethash_p.h"

#include <atomic>

#include "fastinfosetconstants.h"
#include "fastinfosetqname_p.h"

#include <QtCore/qhashfunctions.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

// ---------------------------------------------------------------------------
// FastInfosetHash

FastInfosetHash::FastInfosetHash(int initialCapacity, float loadFactor)
{
    if (initialCapacity < 0 || initialCapacity >= FastInfosetHashMaxCapacityConst)
        initialCapacity = FastInfosetHashMaxCapacityConst;
    if (!(loadFactor > 0))
        loadFactor = FastInfosetHashDefaultLoadFactorConst;
    if (initialCapacity == FastInfosetHashDefaultCapacityConst) {
        m_capacity = FastInfosetHashDefaultCapacityConst;
        m_loadFactor = FastInfosetHashDefaultLoadFactorConst;
    } else {
        int capacity = 1;
        while (capacity < initialCapacity)
            capacity <<= 1;
        m_capacity = capacity;
        m_loadFactor = loadFactor;
    }
    m_threshold = int(m_capacity * m_loadFactor);
}

FastInfosetHash::FastInfosetHash()
    : FastInfosetHash(FastInfosetHashDefaultCapacityConst, FastInfosetHashDefaultLoadFactorConst)
{ }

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
    return int(quint32(qHash(QStringView(chars, length), 0)));
}

int FastInfosetHash::acceptedCapacity(int newCapacity)
{
    // Growth only ever doubles; anything else (zero, negative, beyond the
    // largest bucket count) is refused instead of being allocated.
    if (newCapacity <= 0 || newCapacity > FastInfosetHashMaxCapacityConst)
        return 0;
    int capacity = 1;
    while (capacity < newCapacity)
        capacity <<= 1;
    return capacity;
}

void FastInfosetHash::growCapacity(int newCapacity)
{
    if (m_capacity >= FastInfosetHashMaxCapacityConst) {
        m_threshold = std::numeric_limits<int>::max();
        return;
    }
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
    m_slots.resize(static_cast<size_t>(2 * m_capacity));
}

FastInfosetStringHash::~FastInfosetStringHash()
{
    // The keys that point into the blocks go first.
    m_entries.clear();
    releaseKeyBlocks();
}

void FastInfosetStringHash::add(const QString &key)
{
    addHashBucket(key, keyHash(key));
}

void FastInfosetStringHash::add(QStringView key, int hash)
{
    addHashBucket(storeKey(key), hash);
}

namespace
{
constexpr qsizetype keyCharactersPerBlock = 8192;
} // namespace

QString FastInfosetStringHash::storeKey(QStringView key)
{
    const qsizetype needed = qMax<qsizetype>(key.size(), 1);
    if (needed > m_keyRoom) {
        const qsizetype size = qMax(needed, keyCharactersPerBlock);
        auto *block = static_cast<QChar *>(std::malloc(size_t(size) * sizeof(QChar)));
        // Without a block the key takes a string of its own.
        if (!block)
            return key.toString();
        m_keyBlocks.push_back(block);
        m_keyFree = block;
        m_keyRoom = size;
    }
    QChar *stored = m_keyFree;
    if (!key.isEmpty())
        std::memcpy(stored, key.data(), size_t(key.size()) * sizeof(QChar));
    m_keyFree += needed;
    m_keyRoom -= needed;
    return QString::fromRawData(stored, key.size());
}

void FastInfosetStringHash::releaseKeyBlocks()
{
    for (QChar *block : m_keyBlocks)
        std::free(block);
    m_keyBlocks.clear();
    m_keyFree = nullptr;
    m_keyRoom = 0;
}

int FastInfosetStringHash::loadIndex(const QString &key)
{
    const int h = keyHash(key);
    if (m_fixed) {
        const int index = m_fixed->get(key, h);
        if (index != FastInfosetInvalidHashEntryConst)
            return index;
    }
    const int at = findSlot(key, h);
    if (at >= 0)
        return m_slots[size_t(at)].value;
    addHashBucket(key, h);
    return FastInfosetInvalidHashEntryConst;
}

int FastInfosetStringHash::get(const QString &key)
{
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
    const int at = findSlot(key, hash);
    if (at < 0)
        return FastInfosetInvalidHashEntryConst;
    m_lastHit = &m_entries[size_t(m_slots[size_t(at)].entry - 1)];
    return m_lastHit->value;
}

FastInfosetStringHash::FastInfosetStringHashBucket *FastInfosetStringHash::addHashBucket(const QString &key, int hash)
{
    if (m_size >= m_threshold)
        resize(2 * m_capacity);
    // Past the largest capacity the slots still grow, so that they never
    // fill up.
    if (2 * (qsizetype(m_size) + 1) > qsizetype(m_slots.size()))
        growSlots(2 * qsizetype(m_slots.size()));
    FastInfosetStringHashBucket &b = m_entries.emplace_back();
    b.hash = hash;
    b.value = m_nextIndex++;
    b.key = key;
    placeSlot(m_slots, slotOf(b, quint32(m_entries.size())));
    m_characterCount += int(key.size());
    ++m_size;
    return &b;
}

void FastInfosetStringHash::placeSlot(std::vector<Slot> &table, const Slot &slot)
{
    const size_t mask = table.size() - 1;
    size_t at = size_t(quint32(slot.hash)) & mask;
    while (table[at].entry != 0)
        at = (at + 1) & mask;
    table[at] = slot;
}

void FastInfosetStringHash::growSlots(qsizetype count)
{
    if (count <= qsizetype(m_slots.size()))
        return;
    rehashSlots(m_slots, count, [](const Slot &slot) { return slot.entry != 0; });
}

void FastInfosetStringHash::resize(int newCapacity)
{
    growCapacity(newCapacity);
}

FastInfosetStringHash::FastInfosetStringHashBucket *
FastInfosetStringHash::deleteBuckets(const FastInfosetStringHashBucket *keep)
{
    std::fill(m_slots.begin(), m_slots.end(), Slot());
    m_lastHit = nullptr;
    if (keep == nullptr) {
        m_entries.clear();
        releaseKeyBlocks();
        return nullptr;
    }
    // The kept key gets characters of its own: the blocks go.
    FastInfosetStringHashBucket kept = *keep;
    kept.key = QString(keep->key.constData(), keep->key.size());
    m_entries.clear();
    releaseKeyBlocks();
    FastInfosetStringHashBucket &b = m_entries.emplace_back(std::move(kept));
    placeSlot(m_slots, slotOf(b, 1));
    return &b;
}

void FastInfosetStringHash::removeEntry(const FastInfosetStringHashBucket *entry)
{
    // Rare: the slots are placed again without the entry rather than leaving
    // a gap that would cut a run of slots short.
    std::vector<Slot> table(m_slots.size());
    for (const Slot &slot : m_slots) {
        if (slot.entry != 0 && &m_entries[slot.entry - 1] != entry)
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
    m_nextIndex = m_readOnlySize;
}

void FastInfosetStringHash::setFixedHash(FastInfosetStringHash *fixed, bool clear)
{
    m_fixed = fixed;
    if (fixed) {
        m_readOnlySize = fixed->size();
        m_nextIndex = m_readOnlySize + m_size;
        if (clear)
            this->clear();
    } else {
        m_readOnlySize = 0;
        m_nextIndex = m_size;
    }
}

void FastInfosetStringHash::setFixedHash(FastInfosetHash *fixed, bool clear)
{
    setFixedHash(static_cast<FastInfosetStringHash *>(fixed), clear);
}

// ---------------------------------------------------------------------------
// FastInfosetStringAnchorHash

FastInfosetStringAnchorHash::FastInfosetStringAnchorHash(const QString &anchor, int initialCapacity, float loadFactor)
    : FastInfosetStringHash(initialCapacity, loadFactor)
{
    m_anchor = addHashBucket(anchor, keyHash(anchor));
}

FastInfosetStringAnchorHash::~FastInfosetStringAnchorHash()
{
    deleteBuckets(nullptr);
    m_anchor = nullptr;
}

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
    m_anchor = deleteBuckets(m_anchor);
    m_lastHit = nullptr;
    m_characterCount = 0;
    if (m_anchor) {
        m_size = 1;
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

void FastInfosetQNameHash::QNameHashBucket::add(const FastInfosetQName *name)
{
    if (count++ == 0)
        first = name;
    else
        more.append(name);
}

FastInfosetQName *FastInfosetQNameHash::makeName(const QString &prefix, const QString &namespaceURI,
                                                 const QString &localName, int encodeIndex)
{
    return m_nameStore.take(prefix, namespaceURI, localName, encodeIndex);
}

FastInfosetQNameHash::FastInfosetQNameHash(int initialCapacity, float loadFactor)
    : FastInfosetHash(initialCapacity, loadFactor)
{
    m_buckets.resize(m_capacity);
    renew();
}

void FastInfosetQNameHash::renew()
{
    static std::atomic<quint64> counter{ 1 };
    m_generation = counter.fetch_add(1, std::memory_order_relaxed);
}

FastInfosetQNameHash::~FastInfosetQNameHash()
{
    clear();
}

FastInfosetQNameHash::QNameHashBucket *FastInfosetQNameHash::findInChain(const QString &localName, int hash) const
{
    for (QNameHashBucket *b = m_buckets.at(indexFor(hash, int(m_buckets.size()))); b; b = b->next) {
        if (b->hash == hash && equal(b->key, localName))
            return b;
    }
    return nullptr;
}

FastInfosetQNameHash::QNameHashBucket *FastInfosetQNameHash::getBucket(const QString &localName, int hash)
{
    if (m_fixed) {
        if (QNameHashBucket *b = m_fixed->getBucket(localName, hash))
            return b;
    }
    return findInChain(localName, hash);
}

FastInfosetQNameHash::QNameHashBucket *FastInfosetQNameHash::queryBucket(const QString &localName)
{
    const int h = keyHash(localName);
    if (QNameHashBucket *b = getBucket(localName, h))
        return b;
    return addHashBucket(localName, h, indexFor(h, int(m_buckets.size())));
}

FastInfosetQNameHash::QNameHashBucket *FastInfosetQNameHash::queryDynBucket(const QString &localName)
{
    const int h = keyHash(localName);
    if (QNameHashBucket *b = findInChain(localName, h))
        return b;
    return addHashBucket(localName, h, indexFor(h, int(m_buckets.size())));
}

FastInfosetQNameHash::QNameHashBucket *FastInfosetQNameHash::addHashBucket(const QString &localName, int hash, int slot)
{
    QNameHashBucket *b = m_bucketStore.take();
    b->key = localName;
    b->hash = hash;
    b->next = m_buckets.at(slot);
    m_buckets[slot] = b;
    if (m_size >= m_threshold)
        resize(2 * int(m_buckets.size()));
    ++m_size;
    return b;
}

void FastInfosetQNameHash::resize(int newCapacity)
{
    growBuckets(m_buckets, newCapacity);
}

void FastInfosetQNameHash::clear()
{
    std::fill(m_buckets.begin(), m_buckets.end(), nullptr);
    m_bucketStore.clear();
    m_nameStore.clear();
    m_size = 0;
    m_nextIndex = m_fixed ? m_fixed->getIndex() : 0;
    renew();
}

void FastInfosetQNameHash::setFixedHash(FastInfosetQNameHash *fixed, bool clear)
{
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

WideCharBufferHash::WideCharBufferHashBucket::~WideCharBufferHashBucket() = default;

namespace
{
constexpr qsizetype charactersPerBlock = 8192;
} // namespace

QChar *WideCharBufferHash::storeCharacters(const QChar *chars, int length)
{
    const qsizetype needed = qMax(length, 1);
    if (needed > m_characterRoom) {
        const qsizetype size = qMax(needed, charactersPerBlock);
        auto *block = static_cast<QChar *>(std::malloc(size_t(size) * sizeof(QChar)));
        if (!block)
            return nullptr;
        m_characterBlocks.append(block);
        m_characterFree = block;
        m_characterRoom = size;
    }
    QChar *stored = m_characterFree;
    if (length > 0)
        std::memcpy(stored, chars, size_t(length) * sizeof(QChar));
    m_characterFree += needed;
    m_characterRoom -= needed;
    return stored;
}

void WideCharBufferHash::releaseBlocks()
{
    m_bucketStore.clear();
    for (QChar *block : std::as_const(m_characterBlocks))
        std::free(block);
    m_characterBlocks.clear();
    m_characterFree = nullptr;
    m_characterRoom = 0;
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

int WideCharBufferHash::findSlot(const QChar *chars, int length, int hash) const
{
    const size_t mask = m_slots.size() - 1;
    for (size_t at = size_t(quint32(hash)) & mask;; at = (at + 1) & mask) {
        const Slot &slot = m_slots[at];
        if (slot.entry == 0)
            return -1 - int(at);
        if (slot.hash == hash && slot.length == length && slot.head == headUnits(chars, length)
            && (length <= 4 || sameUnits(entryBucket(slot.entry)->characters + 4, chars + 4, length - 4)))
            return int(at);
    }
}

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
    const int at = findSlot(chars + start, length, h);
    if (at >= 0)
        return m_slots[size_t(at)].value;
    addHashBucket(chars, start, length, h, m_size + m_readOnlySize);
    return FastInfosetInvalidHashEntryConst;
}

void WideCharBufferHash::insert(const QChar *chars, int start, int length)
{
    // The caller has just asked get() and found nothing.
    if (!chars || start < 0 || length < 0)
        return;
    addHashBucket(chars, start, length, hashOf(chars + start, length), m_size + m_readOnlySize);
}

int WideCharBufferHash::get(const QChar *chars, int start, int length)
{
    if (!chars || start < 0 || length < 0)
        return FastInfosetInvalidHashEntryConst;
    return get(chars, start, length, hashOf(chars + start, length));
}

int WideCharBufferHash::get(const QChar *chars, int start, int length, int hash)
{
    if (!chars || start < 0 || length < 0)
        return FastInfosetInvalidHashEntryConst;
    if (m_fixed) {
        const int index = m_fixed->get(chars, start, length, hash);
        if (index != FastInfosetInvalidHashEntryConst)
            return index;
    }
    const int at = findSlot(chars + start, length, hash);
    return at >= 0 ? m_slots[size_t(at)].value : FastInfosetInvalidHashEntryConst;
}

WideCharBufferHash::WideCharBufferHashBucket *WideCharBufferHash::addHashBucket(const QChar *chars, int start,
                                                                                int length, int hash, int index)
{
    QChar *stored = storeCharacters(chars + start, length);
    if (!stored)
        return nullptr;
    if (m_size >= m_threshold)
        resize(2 * m_capacity);
    // Past the largest capacity the slots still grow, so that they never
    // fill up.
    if (2 * (qsizetype(m_size) + 1) > qsizetype(m_slots.size()))
        growSlots(2 * qsizetype(m_slots.size()));
    WideCharBufferHashBucket *b = m_bucketStore.take();
    b->hash = hash;
    b->value = index;
    b->length = length;
    b->characters = stored;
    const size_t mask = m_slots.size() - 1;
    size_t at = size_t(quint32(hash)) & mask;
    while (m_slots[at].entry != 0)
        at = (at + 1) & mask;
    m_slots[at] = Slot{ hash, quint32(m_bucketStore.size()),
                        index, length, headUnits(stored, length) };
    m_characterCount += length;
    ++m_size;
    return b;
}

void WideCharBufferHash::growSlots(qsizetype count)
{
    if (count <= qsizetype(m_slots.size()))
        return;
    rehashSlots(m_slots, count, [](const Slot &slot) { return slot.entry != 0; });
}

void WideCharBufferHash::resize(int newCapacity)
{
    growCapacity(newCapacity);
}

void WideCharBufferHash::clear()
{
    std::fill(m_slots.begin(), m_slots.end(), Slot());
    releaseBlocks();
    m_size = 0;
    m_characterCount = 0;
}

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
