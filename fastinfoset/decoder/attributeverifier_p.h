// SPDX-License-Identifier: MIT
#ifndef ATTRIBUTEVERIFIER_P_H
#define ATTRIBUTEVERIFIER_P_H

#include <zarvelfastinfoset_global.h>

#include <vector>

// Finds an attribute that occurs twice in one element without allocating per
// attribute: the ids go into one table of slots stamped with the element's
// number, so that a new element starts with an empty table by counting on,
// not by clearing it.
class ZARVEL_FASTINFOSET_EXPORT AttributeVerifier
{
public:
    AttributeVerifier();

    // The next element: false when the numbers are used up (clear() then).
    bool next();
    // Throws FastInfosetMiscError when `value` (an attribute's id) was
    // checked before in this element. `index` is the id's hash by the map
    // size, kept for callers that have it; the table hashes the id itself.
    void check(int index, int value);
    // The element's checks are over (its last attribute, or a failure).
    void reset();
    // The element's checks are over and found no repeat: its ids, in the
    // order checked, are the ones repeats() compares with from now on.
    void passed();
    // Whether `value` is the id at `position` of the last element that
    // passed. Within one document an id stands for one name, so an element
    // whose ids are, in order, those of an element that passed (the rows of
    // a table) repeats no name, and needs no check.
    bool repeats(int position, int value) const
    {
        return size_t(position) < m_passed.size() && m_passed[size_t(position)] == value;
    }
    // Empties the table and numbers elements from the start again.
    void clear();
    int getMapSize() const { return 256; }
    int iteration() const { return m_iteration; }

private:
    struct Slot
    {
        // The element this slot was filled for; 0 is none (elements count
        // from 1).
        int iteration = 0;
        int value = 0;
    };
    size_t slotOf(int value) const;
    void grow();

    int m_iteration = 1;
    // The ids checked for the current element, in order.
    std::vector<int> m_checked;
    std::vector<int> m_passed;
    std::vector<Slot> m_slots;
    // log2 of the slot count.
    int m_bits;
};

#endif // ATTRIBUTEVERIFIER_P_H
