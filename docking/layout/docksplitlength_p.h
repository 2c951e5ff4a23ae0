// SPDX-License-Identifier: MIT
#ifndef DOCKSPLITLENGTH_P_H
#define DOCKSPLITLENGTH_P_H

#include <zarveldocking_global.h>

#include <QtCore/qlist.h>

// How a split layout shares its length among its children, kept apart from
// the widgets so that it can be checked on plain numbers.
namespace ZvlDockPrivate
{
// One child along the split direction. wanted is its docking size clamped to
// its limits; assigned is -1 until the sharing gives it a length.
struct SplitLength
{
    int wanted = 0;
    int minimum = 0;
    int maximum = 16777215;
    int assigned = -1;
};

// Shares `available` among `items` in proportion to their wanted lengths,
// honouring each minimum and maximum. The item at `fill` (or none for -1)
// takes what the others leave: its wanted length is set to that rest when
// there is one. Answers the fill item's wanted length afterwards (0 without
// a fill item).
//
// Whenever the limits allow (the minimums fit and the maximums reach), the
// assigned lengths add up to exactly `available`; otherwise every item sits
// at the limit that could not be met.
ZARVEL_DOCKING_EXPORT int shareSplitLengths(QList<SplitLength> &items, int available, int fill);
} // namespace ZvlDockPrivate

#endif // DOCKSPLITLENGTH_P_H
