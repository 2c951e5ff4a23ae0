// SPDX-License-Identifier: MIT
#include "fastinfosetvector_p.h"

#include "fastinfosetconstants.h"
#include "fastinfosetexception_p.h"
#include "fastinfosethash_p.h"
#include "fastinfosetqname_p.h"

#include <cstring>
#include <memory>
#include <new>

namespace
{
// Implements growable tables indexed by position: strings, prefixes with their namespace bindings,
// qualified names and character chunks. An addition that finds no free slot calls the table's
// resize(), which takes its new slot count from grownSlotCount() and so throws at the maximum
// capacity. The positions below m_readOnlySize mirror another table attached by setFixedVector(),
// and clear() takes the size back to that mark, so the mirrored entries survive it. The prefix
// table also keeps a stack of bindings per slot, fed from entry pools, and a hash map from prefix
// to slot.
const int prefixMapChains = 64;
// Number of entries requested when one is taken from an empty pool. Since filling an empty pool
// first creates one extra entry, such a refill makes 17.
const int poolRefill = 16;

// Clamps to 0..maximum: 10 with a maximum of 4 gives 4, and -5 gives 0. The inner qMax keeps the
// upper bound from falling below the lower one, which qBound requires.
int boundedInitial(int initialCapacity, int maximumCapacity)
{
    return qBound(0, initialCapacity, qMax(0, maximumCapacity));
}
} // namespace

// ---------------------------------------------------------------------------
// FastInfosetVector

FastInfosetVector::FastInfosetVector()
    : m_size(0)
    , m_readOnlySize(0)
    , m_maximumCapacity(0)
{ }

// Takes effect at the next growth only: slots already allocated can still be filled after the
// maximum is lowered.
void FastInfosetVector::setMaximumCapacity(int maximumCapacity)
{
    m_maximumCapacity = maximumCapacity;
}

int FastInfosetVector::grownSlotCount() const
{
    if (m_size >= m_maximumCapacity)
        throw FastInfosetMiscError(FastInfosetVectorMaxCapacityErrorString);
    // Growth is by half plus one, so 0 gives 1 and 10 gives 16, or 12 if that is the maximum. The
    // sum is done in 64 bits because tripling a large int would overflow. The result is always
    // above m_size, so the caller gains at least one slot.
    const qint64 grown = qint64(m_size) * 3 / 2 + 1;
    return int(qMin<qint64>(grown, m_maximumCapacity));
}

void FastInfosetVector::throwBadPosition()
{
    throw FastInfosetIllegalStateError(FastInfosetDecodingIndexOnSecondBitErrorString);
}

// ---------------------------------------------------------------------------
// FastInfosetStringVector

FastInfosetStringVector::FastInfosetStringVector(int initialCapacity, int maximumCapacity, bool clearStrings)
    : m_clearStrings(clearStrings)
{
    m_maximumCapacity = maximumCapacity;
    m_strings.resize(boundedInitial(initialCapacity, maximumCapacity));
    // m_views has to stay as long as m_strings, because both are indexed with the same position
    // without a further check.
    m_views.resize(size_t(m_strings.size()));
}

FastInfosetStringVector::~FastInfosetStringVector() = default;

void FastInfosetStringVector::resize()
{
    m_strings.resize(grownSlotCount());
    m_views.resize(size_t(m_strings.size()));
}

// Returns the size after the addition, so the new entry's position is the result minus one.
int FastInfosetStringVector::add(const QString &s)
{
    if (m_size >= m_strings.size())
        resize();
    m_strings[m_size] = s;
    // The view points at the characters of the stored string, not at the QString object, so it
    // stays valid when the list moves its elements while growing.
    m_views[size_t(m_size)] = QStringView(m_strings.at(m_size));
    return ++m_size;
}

int FastInfosetStringVector::add(QStringView s)
{
    // Empty input takes the string path, because a null string in a slot means "not made yet" to
    // madeString(). A null view stays null, while an empty one becomes an empty but non-null
    // string.
    if (s.isEmpty())
        return add(s.isNull() ? QString() : QString(s.data(), 0));
    if (m_size >= m_strings.size())
        resize();
    // The characters are stored before the slot or the size changes, so a failure here adds no
    // entry.
    const QChar *chars = m_characters.store(s.data(), s.size());
    if (!chars)
        throw std::bad_alloc();
    // The slot's string, left by an entry before a clear, would be taken
    // for this one's.
    if (!m_strings.at(m_size).isNull())
        m_strings[m_size] = QString();
    m_views[size_t(m_size)] = QStringView(chars, s.size());
    return ++m_size;
}

// Const because m_strings is mutable: filling in a string changes how an entry is held, not its
// value.
void FastInfosetStringVector::makeStrings(int from, int to) const
{
    for (int i = from; i < to; ++i)
        madeString(i);
}

// Strings still pending are made first, since the returned list carries no views. With a fixed
// table the result starts with that table's entries and is sized for both: 3 read-only entries and
// 5 slots here give 8 slots. This table's own entries are not copied in.
QList<QString> FastInfosetStringVector::getCompleteVector() const
{
    makeStrings(m_readOnlySize, int(m_strings.size()));
    if (!m_fixed)
        return m_strings;
    QList<QString> complete = m_fixed->getCompleteVector();
    complete.resize(qsizetype(m_readOnlySize) + m_strings.size());
    return complete;
}

void FastInfosetStringVector::clear()
{
    if (m_clearStrings) {
        for (int i = m_readOnlySize; i < m_size; ++i) {
            m_strings[i] = QString();
            m_views[size_t(i)] = QStringView();
        }
    } else {
        // The entries stay readable through their strings: the blocks go.
        makeStrings(m_readOnlySize, int(m_strings.size()));
        // Views into the blocks must be moved to the strings before m_characters is cleared below,
        // or they would dangle. This covers the slots above m_size too, as they may hold strings
        // from earlier use.
        for (int i = m_readOnlySize; i < int(m_strings.size()); ++i)
            m_views[size_t(i)] = QStringView(m_strings.at(i));
    }
    m_characters.clear();
    m_size = m_readOnlySize;
}

// Differs from clear() in making no pending strings, whatever m_clearStrings says, so emptying a
// large table does not allocate a string per entry.
void FastInfosetStringVector::recycle()
{
    // Nothing reads the entries any more: none needs a string of its own,
    // and the slots above the size hold none that refers into a block.
    for (int i = m_readOnlySize; i < m_size; ++i) {
        if (!m_strings.at(i).isNull())
            m_strings[i] = QString();
        m_views[size_t(i)] = QStringView();
    }
    m_characters.clear();
    m_size = m_readOnlySize;
}

// Counts slots and blocks; characters owned by the strings themselves are not included.
std::size_t FastInfosetStringVector::footprint() const
{
    return size_t(m_strings.capacity()) * sizeof(QString) + m_views.capacity() * sizeof(QStringView)
        + m_characters.footprint();
}

// The pointer is kept without ownership and read again by later getCompleteVector() calls, so the
// fixed table has to outlive them. A null pointer changes nothing.
void FastInfosetStringVector::setFixedVector(FastInfosetStringVector *fixed, bool clear)
{
    if (!fixed)
        return;
    m_fixed = fixed;
    m_readOnlySize = fixed->getSize();
    if (clear)
        this->clear();
    // Needs the new m_readOnlySize, which sets the length of the result. Own entries end here even
    // when clear is false, as the size is then set to the read-only part.
    m_strings = getCompleteVector();
    m_views.assign(size_t(m_strings.size()), QStringView());
    // The views are rebuilt from this table's strings instead of being copied from the fixed
    // table, whose views may point into its own blocks and would end with them.
    for (qsizetype i = 0; i < m_strings.size(); ++i)
        m_views[size_t(i)] = QStringView(m_strings.at(i));
    m_size = m_readOnlySize;
}

void FastInfosetStringVector::setFixedVector(FastInfosetVector *fixed, bool clear)
{
    // The cast is unchecked, so the caller has to pass a table of the same kind; the other tables'
    // overloads rely on this too.
    setFixedVector(static_cast<FastInfosetStringVector *>(fixed), clear);
}

// ---------------------------------------------------------------------------
// FastInfosetPrefixVector

FastInfosetPrefixVector::FastInfosetPrefixVector(int initialCapacity, int maximumCapacity)
    : m_initialCapacity(boundedInitial(initialCapacity, maximumCapacity))
{
    m_maximumCapacity = maximumCapacity;
    m_prefixMap.resize(prefixMapChains);
    m_prefixes.resize(m_initialCapacity);
    // Two more slots than prefixes: a capacity of 10 gives slots 0 to 11, which serve prefix
    // indexes -1 to 10, as the slot is the index plus one.
    m_currentInScope.resize(qsizetype(m_initialCapacity) + 2);
    m_inScope.resize(qsizetype(m_initialCapacity) + 2);
    increaseNamespacePool(m_initialCapacity);
    increasePrefixPool(m_initialCapacity);
    // Has to come last: it writes slots 0 and 1 and the prefix map, which must have their sizes by
    // then.
    initializeEntries();
}

FastInfosetPrefixVector::~FastInfosetPrefixVector()
{
    clearAll(true);
}

// Used both to enter a prefix and to look it up, so a prefix is sought in the chain it was put in.
int FastInfosetPrefixVector::chainOf(const QString &prefix)
{
    return FastInfosetHash::indexFor(
        FastInfosetHash::hashHash(FastInfosetHash::stringHash(prefix.constData(), int(prefix.size()))),
        prefixMapChains);
}

// Keeps the two scope arrays two slots longer than the prefix array, so that a newly added prefix
// also has a slot for its bindings.
void FastInfosetPrefixVector::resize()
{
    const int count = grownSlotCount();
    m_prefixes.resize(count);
    m_currentInScope.resize(qsizetype(count) + 2);
    m_inScope.resize(qsizetype(count) + 2);
}

// Records the prefix only. It gets no binding until one of the pushScope methods is called for it.
int FastInfosetPrefixVector::add(const QString &prefix)
{
    if (m_size >= m_prefixes.size())
        resize();
    m_prefixes[m_size] = prefix;
    return ++m_size;
}

const QString &FastInfosetPrefixVector::get(int i) const
{
    checkPosition(i);
    return m_prefixes.at(i);
}

QList<QString> FastInfosetPrefixVector::getCompleteVector() const
{
    if (!m_fixed)
        return m_prefixes;
    QList<QString> complete = m_fixed->getCompleteVector();
    complete.resize(qsizetype(m_readOnlySize) + m_prefixes.size());
    return complete;
}

void FastInfosetPrefixVector::increaseNamespacePool(int n)
{
    // An empty pool first gets one entry of its own, so asking for 10 then yields 11; a pool that
    // still has entries gains exactly 10.
    if (!m_namespacePool) {
        m_namespacePool = new NamespaceEntry;
        m_allNamespaceEntries.append(m_namespacePool);
    }
    for (int i = 0; i < n; ++i) {
        auto *e = new NamespaceEntry;
        m_allNamespaceEntries.append(e);
        e->next = m_namespacePool;
        m_namespacePool = e;
    }
}

void FastInfosetPrefixVector::increasePrefixPool(int n)
{
    if (!m_prefixPool) {
        m_prefixPool = new PrefixEntry;
        m_allPrefixEntries.append(m_prefixPool);
    }
    for (int i = 0; i < n; ++i) {
        auto *e = new PrefixEntry;
        m_allPrefixEntries.append(e);
        e->next = m_prefixPool;
        m_prefixPool = e;
    }
}

int FastInfosetPrefixVector::countNamespacePool() const
{
    int count = 0;
    for (NamespaceEntry *e = m_namespacePool; e; e = e->next)
        ++count;
    return count;
}

int FastInfosetPrefixVector::countPrefixPool() const
{
    int count = 0;
    for (PrefixEntry *e = m_prefixPool; e; e = e->next)
        ++count;
    return count;
}

// Only the link is reset. Other fields keep what the last use left in them, so the caller has to
// set those it relies on.
FastInfosetPrefixVector::NamespaceEntry *FastInfosetPrefixVector::takeNamespaceEntry()
{
    if (!m_namespacePool)
        increaseNamespacePool(poolRefill);
    NamespaceEntry *e = m_namespacePool;
    m_namespacePool = e->next;
    e->next = nullptr;
    return e;
}

FastInfosetPrefixVector::PrefixEntry *FastInfosetPrefixVector::takePrefixEntry()
{
    if (!m_prefixPool)
        increasePrefixPool(poolRefill);
    PrefixEntry *e = m_prefixPool;
    m_prefixPool = e->next;
    e->next = nullptr;
    return e;
}

// Expects an empty prefix map and empty slots: the absent prefix replaces the head of its chain
// outright, while "xml" is put in front because both may fall in the same chain.
void FastInfosetPrefixVector::initializeEntries()
{
    NamespaceEntry *none = takeNamespaceEntry();
    none->prefix = QString();
    none->namespaceName = QString();
    none->namespaceIndex = 0;
    // Below every generation from 0 up, so the first declaration of this prefix passes the
    // duplicate check in pushEntry().
    none->declarationId = -1;
    none->next = nullptr;
    none->prefixMapChain = chainOf(QString());
    m_inScope[0] = none;
    m_currentInScope[0] = 0;
    PrefixEntry *nonePrefix = takePrefixEntry();
    nonePrefix->prefixId = 0;
    nonePrefix->next = nullptr;
    m_prefixMap[none->prefixMapChain] = nonePrefix;

    NamespaceEntry *xml = takeNamespaceEntry();
    xml->prefix = FastInfoseXMLNamespacePrefixConst;
    xml->namespaceName = FastInfoseXMLNamespaceNameConst;
    // Stored indexes are one higher than the namespace's position, leaving 0 for "no namespace";
    // "xml" therefore stands for position 0.
    xml->namespaceIndex = 1;
    xml->declarationId = -1;
    xml->next = nullptr;
    xml->prefixMapChain = chainOf(FastInfoseXMLNamespacePrefixConst);
    m_inScope[1] = xml;
    m_currentInScope[1] = 1;
    PrefixEntry *xmlPrefix = takePrefixEntry();
    xmlPrefix->prefixId = 1;
    xmlPrefix->next = m_prefixMap.at(xml->prefixMapChain);
    m_prefixMap[xml->prefixMapChain] = xmlPrefix;
}

void FastInfosetPrefixVector::checkSlot(int slot) const
{
    if (slot < 0 || slot >= m_inScope.size())
        throw FastInfosetIllegalStateError(FastInfosetDecodingIndexOnSecondBitErrorString);
}

// Stacks a new binding on the prefix's slot. Both checks come before an entry is taken, so a throw
// leaves the table as it was.
FastInfosetPrefixVector::NamespaceEntry *FastInfosetPrefixVector::pushEntry(int prefixIndex, int namespaceIndex)
{
    const int slot = prefixIndex + 1;
    checkSlot(slot);
    NamespaceEntry *current = m_inScope.at(slot);
    // A binding made in the current generation means the prefix is declared twice. With
    // m_declarationId at 5, the first push marks its entry 5 and a second one throws; once the
    // caller has set 6, the same prefix can be bound again on top.
    if (current && current->declarationId >= m_declarationId)
        throw FastInfosetMiscError(FastInfosetDuplicateNamespaceAttributeString);
    NamespaceEntry *e = takeNamespaceEntry();
    e->declarationId = m_declarationId;
    e->namespaceIndex = namespaceIndex + 1;
    m_currentInScope[slot] = namespaceIndex + 1;
    e->next = current;
    // The hidden binding loses its generation, so when popScope() brings it back it does not count
    // as a declaration of any generation above 0.
    if (current)
        current->declarationId = 0;
    m_inScope[slot] = e;
    return e;
}

// Tracks indexes only and leaves the entry's names and the prefix map alone, so its counterpart is
// popScope(), not popScopeWithPrefixEntry().
void FastInfosetPrefixVector::pushScope(int prefixIndex, int namespaceIndex)
{
    pushEntry(prefixIndex, namespaceIndex);
}

void FastInfosetPrefixVector::pushScopeWithPrefixEntry(const QString &prefix, const QString &namespaceName,
                                                       int prefixIndex, int namespaceIndex)
{
    // Refilled up front so that takePrefixEntry() below need not allocate once the binding is
    // already in place.
    if (!m_prefixPool)
        increasePrefixPool(poolRefill);
    NamespaceEntry *e = pushEntry(prefixIndex, namespaceIndex);
    e->prefix = prefix;
    e->namespaceName = namespaceName;
    e->prefixMapChain = chainOf(prefix);
    PrefixEntry *p = takePrefixEntry();
    p->prefixId = prefixIndex + 1;
    // Entered at the head of the chain, so the latest declaration is met first by lookups and by
    // popScopeWithPrefixEntry().
    p->next = m_prefixMap.at(e->prefixMapChain);
    m_prefixMap[e->prefixMapChain] = p;
}

void FastInfosetPrefixVector::popScope(int prefixIndex)
{
    const int slot = prefixIndex + 1;
    checkSlot(slot);
    NamespaceEntry *e = m_inScope.at(slot);
    if (!e)
        return;
    m_inScope[slot] = e->next;
    // m_currentInScope mirrors the namespace index of the top binding and has to change with it,
    // because scope() and inScope() read only the mirror. An emptied slot reads 0.
    m_currentInScope[slot] = e->next ? e->next->namespaceIndex : 0;
    // Reuses the link that held the outer binding, so this must follow the two reads of e->next
    // above.
    e->next = m_namespacePool;
    m_namespacePool = e;
}

void FastInfosetPrefixVector::popScopeWithPrefixEntry(int prefixIndex)
{
    const int slot = prefixIndex + 1;
    checkSlot(slot);
    NamespaceEntry *e = m_inScope.at(slot);
    if (!e)
        return;
    const int chain = e->prefixMapChain;
    popScope(prefixIndex);
    // The entry is now in the pool but not freed, so it can still be written. Emptying the names
    // lets go of their strings while it waits for reuse.
    e->prefix = QString();
    e->namespaceName = QString();
    // A chain of -1 is the default of an entry that was never given a prefix, so there is nothing
    // to unlink.
    if (chain < 0 || chain >= prefixMapChains)
        return;
    // Walking the links rather than the entries lets the head of the chain be removed in the same
    // way as one further down. prefixId holds the slot number, so it is compared with slot and not
    // with prefixIndex.
    PrefixEntry **link = &m_prefixMap[chain];
    while (*link && (*link)->prefixId != slot)
        link = &(*link)->next;
    if (PrefixEntry *p = *link) {
        *link = p->next;
        p->next = m_prefixPool;
        m_prefixPool = p;
    }
}

void FastInfosetPrefixVector::clearDeclarationIds()
{
    // Every slot, not only those of the table's current size: a binding left
    // with a stale generation would be taken for a duplicate later.
    for (NamespaceEntry *e : std::as_const(m_inScope)) {
        if (e)
            e->declarationId = 0;
    }
    // One above the 0 just given to the top bindings, so each prefix can be declared again.
    // Bindings below the top already got 0 in pushEntry().
    m_declarationId = 1;
}

// A chain can hold several prefixes, so the name in the slot's top binding decides. The reference
// points into that binding and is good only until it is popped or the table is reset. Unbound
// prefixes give the empty string.
const QString &FastInfosetPrefixVector::getNamespaceFromPrefix(const QString &prefix) const
{
    for (PrefixEntry *p = m_prefixMap.at(chainOf(prefix)); p; p = p->next) {
        if (p->prefixId < 0 || p->prefixId >= m_inScope.size())
            continue;
        const NamespaceEntry *e = m_inScope.at(p->prefixId);
        if (e && e->prefix == prefix)
            return e->namespaceName;
    }
    return emptyXMLString();
}

// Searches the top bindings by slot and returns the lowest match. Slot 0 is left out, so a
// namespace bound only to the absent prefix is not found.
const QString &FastInfosetPrefixVector::getPrefixFromNamespace(const QString &namespaceName) const
{
    // Prefix index m_size uses slot m_size + 1: with 3 prefixes, slots 1 to 4 are searched, held
    // within the array.
    const qsizetype last = qMin<qsizetype>(qsizetype(m_size) + 1, m_inScope.size() - 1);
    for (qsizetype slot = 1; slot <= last; ++slot) {
        const NamespaceEntry *e = m_inScope.at(slot);
        if (e && e->namespaceName == namespaceName)
            return e->prefix;
    }
    return emptyXMLString();
}

// Appends to the caller's list without emptying it first.
void FastInfosetPrefixVector::getPrefixsFromNamespace(const QString &namespaceName, QList<QString> &prefixes) const
{
    const qsizetype last = qMin<qsizetype>(qsizetype(m_size) + 1, m_inScope.size() - 1);
    for (qsizetype slot = 1; slot <= last; ++slot) {
        const NamespaceEntry *e = m_inScope.at(slot);
        if (e && e->namespaceName == namespaceName)
            prefixes.append(e->prefix);
    }
}

void FastInfosetPrefixVector::clearAll(bool final)
{
    // Entries are freed through the list of all created ones, as they are spread over the pools,
    // the scope stacks and the chains. Those pointers dangle until they are reset below, and only
    // then may the initial entries be built again.
    qDeleteAll(m_allNamespaceEntries);
    m_allNamespaceEntries.clear();
    qDeleteAll(m_allPrefixEntries);
    m_allPrefixEntries.clear();
    m_namespacePool = nullptr;
    m_prefixPool = nullptr;
    std::fill(m_inScope.begin(), m_inScope.end(), nullptr);
    std::fill(m_currentInScope.begin(), m_currentInScope.end(), 0);
    std::fill(m_prefixMap.begin(), m_prefixMap.end(), nullptr);
    if (!final) {
        increaseNamespacePool(m_initialCapacity);
        increasePrefixPool(m_initialCapacity);
        initializeEntries();
    }
    m_declarationId = 0;
    clear();
}

std::size_t FastInfosetPrefixVector::footprint() const
{
    return size_t(m_prefixes.capacity()) * sizeof(QString)
        + size_t(m_inScope.capacity() + m_prefixMap.capacity()) * sizeof(void *)
        + size_t(m_currentInScope.capacity()) * sizeof(int)
        + size_t(m_allNamespaceEntries.size()) * sizeof(NamespaceEntry)
        + size_t(m_allPrefixEntries.size()) * sizeof(PrefixEntry);
}

// Drops prefixes only; bindings in scope stay until popped or until clearAll().
void FastInfosetPrefixVector::clear()
{
    for (int i = m_readOnlySize; i < m_size; ++i)
        m_prefixes[i] = QString();
    m_size = m_readOnlySize;
}

void FastInfosetPrefixVector::setFixedVector(FastInfosetPrefixVector *fixed, bool clear)
{
    if (!fixed)
        return;
    m_fixed = fixed;
    m_readOnlySize = fixed->getSize();
    // Own prefixes and all bindings go whatever clear says. The fixed table passes on its prefixes
    // but not its bindings, so only the two initial ones are in scope afterwards.
    clearAll(false);
    // The prefix array gains the read-only slots below, so the scope arrays grow by the same
    // number: 10 slots and 3 read-only entries give 13 prefixes and 15 scope slots.
    m_currentInScope.resize(m_currentInScope.size() + m_readOnlySize);
    m_inScope.resize(m_inScope.size() + m_readOnlySize);
    if (clear)
        this->clear();
    m_prefixes = getCompleteVector();
    m_size = m_readOnlySize;
}

void FastInfosetPrefixVector::setFixedVector(FastInfosetVector *fixed, bool clear)
{
    setFixedVector(static_cast<FastInfosetPrefixVector *>(fixed), clear);
}

// ---------------------------------------------------------------------------
// QualifiedNameVector

QualifiedNameVector::QualifiedNameVector(int initialCapacity, int maximumCapacity)
{
    m_maximumCapacity = maximumCapacity;
    m_names.resize(boundedInitial(initialCapacity, maximumCapacity));
}

QualifiedNameVector::~QualifiedNameVector()
{
    clear();
}

void QualifiedNameVector::resize()
{
    m_names.resize(grownSlotCount());
}

void QualifiedNameVector::add(const FastInfosetQName *name)
{
    // Holds the name until m_given has taken it, so a throw from resize() or from push_back()
    // still frees it.
    std::unique_ptr<const FastInfosetQName> owned(name);
    if (m_size >= m_names.size())
        resize();
    m_given.push_back(std::move(owned));
    m_names[m_size++] = name;
}

// The returned name stays the table's: the caller may fill it in but must not delete it, and it
// ends when the table's own names are dropped.
FastInfosetQName *QualifiedNameVector::make(const QString &prefix, const QString &namespaceURI, QString localName,
                                            int prefixIndex, int namespaceNameIndex, int localNameIndex)
{
    if (m_size >= m_names.size())
        resize();
    FastInfosetQName *name
        = m_made.take(prefix, namespaceURI, std::move(localName), prefixIndex, namespaceNameIndex, localNameIndex);
    m_names[m_size++] = name;
    return name;
}

void QualifiedNameVector::dropOwnNames()
{
    // Starts above the read-only part, whose names belong to the fixed table. The pointers are
    // nulled before their owners are emptied, so no slot is left pointing at a destroyed name.
    for (int i = m_readOnlySize; i < m_size && i < m_names.size(); ++i)
        m_names[i] = nullptr;
    m_given.clear();
    m_made.clear();
}

// Copies pointers, not names: the fixed table still owns its part and has to live as long as those
// entries are read.
QList<const FastInfosetQName *> QualifiedNameVector::getCompleteVector() const
{
    if (!m_fixed)
        return m_names;
    QList<const FastInfosetQName *> complete = m_fixed->getCompleteVector();
    complete.resize(qsizetype(m_readOnlySize) + m_names.size());
    return complete;
}

std::size_t QualifiedNameVector::footprint() const
{
    return size_t(m_names.capacity()) * sizeof(void *) + m_made.footprint()
        + m_given.size() * sizeof(FastInfosetQName);
}

void QualifiedNameVector::clear()
{
    dropOwnNames();
    m_size = m_readOnlySize;
    // Without a fixed table the slots go too, so the next addition grows again from 1, then 2, 4
    // and 7. With one they stay, because the low slots hold its names.
    if (!m_fixed)
        m_names.clear();
}

void QualifiedNameVector::setFixedVector(QualifiedNameVector *fixed, bool clear)
{
    if (!fixed)
        return;
    // Names above the old read-only part are ours; drop them before they
    // are overwritten by the fixed array's.
    dropOwnNames();
    m_size = m_readOnlySize;
    m_fixed = fixed;
    m_readOnlySize = fixed->getSize();
    // Set to the new mark before clear() runs, so the loop in dropOwnNames() finds nothing to null
    // in an array that still has the old layout.
    m_size = m_readOnlySize;
    if (clear)
        this->clear();
    m_names = getCompleteVector();
    m_size = m_readOnlySize;
}

void QualifiedNameVector::setFixedVector(FastInfosetVector *fixed, bool clear)
{
    setFixedVector(static_cast<QualifiedNameVector *>(fixed), clear);
}

// ---------------------------------------------------------------------------
// FastInfosetStringBuffer

FastInfosetStringBuffer::FastInfosetStringBuffer(int initialCapacity, int maximumCapacity, int initialCharacters,
                                                 int maximumCharacters)
    : m_maximumCharacters(qMax(0, maximumCharacters))
{
    m_maximumCapacity = maximumCapacity;
    m_references.resize(boundedInitial(initialCapacity, maximumCapacity));
    m_buffer.resize(qBound(0, initialCharacters, m_maximumCharacters));
}

FastInfosetStringBuffer::~FastInfosetStringBuffer() = default;

void FastInfosetStringBuffer::resize()
{
    m_references.resize(grownSlotCount());
}

// Takes the total length needed, not the increase: 100 characters held and 20 more make 120, which
// gives room for 181, or for the maximum if that is less. A total above the maximum throws, and a
// buffer already full is refused whatever the total.
void FastInfosetStringBuffer::resizeBuffer(qint64 required)
{
    if (m_bufferLength >= m_maximumCharacters || required > m_maximumCharacters)
        throw FastInfosetMiscError(FastInfosetMaxNumberOfCharactersString);
    const qint64 capacity = qMin<qint64>(required * 3 / 2 + 1, m_maximumCharacters);
    // May move the characters, so pointers into the buffer do not survive it. Entries store
    // offsets for this reason.
    m_buffer.resize(qsizetype(capacity));
}

void FastInfosetStringBuffer::growBuffer(int length)
{
    if (length < 0)
        throw FastInfosetMiscError(FastInfosetMaxNumberOfCharactersString);
    // Added in 64 bits, so a large length is caught by the limit instead of wrapping to a negative
    // total.
    resizeBuffer(qint64(m_bufferLength) + length);
}

void FastInfosetStringBuffer::add(const QChar *chars, int length)
{
    // Room is made before the reference is recorded, so a refused chunk
    // leaves no entry that points past the buffer.
    ensureSize(length);
    if (m_size >= m_references.size())
        resize();
    // An entry is its start and length: chunks of 5 and 3 characters in an empty table give {0, 5}
    // and {5, 3}, and m_bufferLength becomes 8.
    m_references[m_size++] = { m_bufferLength, length };
    // An empty chunk may come with a null pointer, which memcpy must not be given even for zero
    // octets.
    if (length > 0)
        std::memcpy(m_buffer.data() + m_bufferLength, chars, size_t(length) * sizeof(QChar));
    m_bufferLength += length;
}

// Returns a string of its own, which stays valid when the buffer is later moved or overwritten.
QString FastInfosetStringBuffer::getString(int i) const
{
    const std::pair<int, int> ref = reference(i);
    return m_buffer.mid(ref.first, ref.second);
}

QString FastInfosetStringBuffer::getCompleteBuffer() const
{
    if (!m_fixed)
        return m_buffer;
    QString complete = m_fixed->getCompleteBuffer();
    // The fixed table's characters stay at the start, so its offsets hold here unchanged. The room
    // added after them has no defined content until chunks are written there.
    complete.resize(qsizetype(m_readOnlyBufferLength) + m_buffer.size());
    return complete;
}

QList<std::pair<int, int>> FastInfosetStringBuffer::getCompleteRefs() const
{
    if (!m_fixed)
        return m_references;
    QList<std::pair<int, int>> complete = m_fixed->getCompleteRefs();
    complete.resize(qsizetype(m_readOnlySize) + m_references.size());
    return complete;
}

std::size_t FastInfosetStringBuffer::footprint() const
{
    return size_t(m_references.capacity()) * sizeof(std::pair<int, int>) + size_t(m_buffer.capacity()) * sizeof(QChar);
}

// Only the two counters go back; the old characters and references stay in storage until new
// chunks overwrite them.
void FastInfosetStringBuffer::clear()
{
    m_bufferLength = m_readOnlyBufferLength;
    m_size = m_readOnlySize;
}

void FastInfosetStringBuffer::setFixedVector(FastInfosetStringBuffer *fixed, bool clear)
{
    if (!fixed)
        return;
    m_fixed = fixed;
    m_readOnlySize = fixed->getSize();
    m_readOnlyBufferLength = fixed->getBufferLength();
    if (clear)
        this->clear();
    // Both read-only counts must be set by now, as they size the combined buffer and reference
    // list. New chunks then start at m_readOnlyBufferLength, behind the fixed characters. Qt's
    // copy-on-write strings and lists keep writes here from reaching the fixed table.
    m_buffer = getCompleteBuffer();
    m_references = getCompleteRefs();
    m_size = m_readOnlySize;
    m_bufferLength = m_readOnlyBufferLength;
}

void FastInfosetStringBuffer::setFixedVector(FastInfosetVector *fixed, bool clear)
{
    setFixedVector(static_cast<FastInfosetStringBuffer *>(fixed), clear);
}
