// SPDX-License-Identifier: MIT
#include "attributeverifier_p.h"

#include "fastinfosetconstants.h"
#include "fastinfosetexception_p.h"

#include <limits>

AttributeVerifier::AttributeVerifier()
{
    m_poolHead = m_poolTail = new Entry;
}

AttributeVerifier::~AttributeVerifier()
{
    clear(true);
}

bool AttributeVerifier::next()
{
    m_count = 0;
    ++m_iteration;
    return m_iteration != std::numeric_limits<int>::max();
}

void AttributeVerifier::reset()
{
    m_count = 0;
    m_poolCursor = m_poolHead;
    if (m_map.isEmpty())
        m_map.resize(getMapSize());
}

void AttributeVerifier::increase(int n)
{
    if (m_map.isEmpty()) {
        m_map.resize(getMapSize());
        m_poolCursor = m_poolHead;
        return;
    }
    Entry *first = nullptr;
    for (int i = 0; i < n; ++i) {
        auto *e = new Entry;
        if (m_poolTail)
            m_poolTail->poolNext = e;
        else
            m_poolHead = e;
        m_poolTail = e;
        if (!first)
            first = e;
    }
    m_poolCursor = first;
}

void AttributeVerifier::clear(bool destroying)
{
    m_iteration = 0;
    for (Entry *e = m_poolHead; e;) {
        Entry *next = e->poolNext;
        delete e;
        e = next;
    }
    m_poolHead = m_poolTail = m_poolCursor = nullptr;
    std::fill(m_map.begin(), m_map.end(), nullptr);
    if (!destroying) {
        m_poolHead = m_poolTail = new Entry;
        reset();
    }
}

int AttributeVerifier::bucketOf(int value) const
{
    quint32 h = quint32(value) * 0x9E3779B1u;
    h ^= h >> 15;
    return int(h & quint32(m_map.size() - 1));
}

void AttributeVerifier::grow()
{
    // The 256 buckets keyed by local name serve the few attributes of most
    // elements; an element with many more would make every check walk a
    // long bucket. From here on the map is keyed by the whole id and grows
    // with the element: the entries of this element move over.
    m_map = QList<Entry *>(m_map.size() * 8, nullptr);
    m_byValue = true;
    for (Entry *e = m_poolHead; e != nullptr && e != m_poolCursor; e = e->poolNext) {
        if (e->iteration != m_iteration)
            continue;
        Entry *&head = m_map[bucketOf(e->value)];
        e->hashNext = head;
        head = e;
    }
}

void AttributeVerifier::check(int index, int value)
{
    if (m_map.isEmpty())
        m_map.resize(getMapSize());
    if (++m_count > 2 * m_map.size())
        grow();
    index = m_byValue ? bucketOf(value) : ((index % getMapSize()) + getMapSize()) % getMapSize();
    if (!m_poolCursor)
        increase(16);
    if (!m_poolCursor) // the map was only being sized
        increase(16);
    Entry *e = m_poolCursor;
    m_poolCursor = e->poolNext;

    Entry *head = m_map.at(index);
    const bool current = head && head->iteration == m_iteration;
    if (current) {
        for (Entry *x = head; x; x = x->hashNext) {
            if (x->value == value) {
                reset();
                throw FastInfosetMiscError(FastInfosetDuplicateAttributeString);
            }
        }
    }
    e->hashNext = current ? head : nullptr;
    e->value = value;
    e->iteration = m_iteration;
    m_map[index] = e;
}
