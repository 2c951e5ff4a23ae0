// SPDX-License-Identifier: MIT
#include "attributeverifier_p.h"

#include "fastinfosetconstants.h"
#include "fastinfosetexception_p.h"
#include "fastinfosethash_p.h"

#include <limits>

namespace
{
// Room for 32 attributes at half load: a table's rows of thirty fit.
constexpr int initialBits = 6;
constexpr size_t initialSlots = size_t(1) << initialBits;
} // namespace

AttributeVerifier::AttributeVerifier()
    : m_slots(initialSlots)
    , m_bits(initialBits)
{ }

bool AttributeVerifier::next()
{
    m_checked.clear();
    ++m_iteration;
    return m_iteration != std::numeric_limits<int>::max();
}

void AttributeVerifier::reset()
{
    m_checked.clear();
}

void AttributeVerifier::passed()
{
    m_passed.swap(m_checked);
    m_checked.clear();
}

void AttributeVerifier::clear()
{
    m_iteration = 1;
    m_checked.clear();
    m_slots.assign(initialSlots, Slot());
    m_bits = initialBits;
}

size_t AttributeVerifier::slotOf(int value) const
{
    // An element's ids are mostly neighbouring numbers (table positions),
    // which the low bits of a mixed hash clustered.
    return FastInfosetHash::spread(quint32(value), m_bits);
}

void AttributeVerifier::grow()
{
    // An element of many attributes: the table doubles, and this element's
    // ids move over; the others' stamps are of no use any more.
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    ++m_bits;
    for (const Slot &slot : old) {
        if (slot.iteration != m_iteration)
            continue;
        size_t at = slotOf(slot.value);
        while (m_slots[at].iteration == m_iteration)
            at = (at + 1) & (m_slots.size() - 1);
        m_slots[at] = slot;
    }
}

void AttributeVerifier::check(int, int value)
{
    m_checked.push_back(value);
    if (2 * m_checked.size() > m_slots.size())
        grow();
    const size_t mask = m_slots.size() - 1;
    size_t at = slotOf(value);
    for (; m_slots[at].iteration == m_iteration; at = (at + 1) & mask) {
        if (m_slots[at].value == value) {
            reset();
            throw FastInfosetMiscError(FastInfosetDuplicateAttributeString);
        }
    }
    m_slots[at] = { m_iteration, value };
}
