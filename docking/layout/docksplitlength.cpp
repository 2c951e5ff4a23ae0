// SPDX-License-Identifier: MIT
#include "docksplitlength_p.h"

#include <zarveldpi.h>

namespace ZvlDockPrivate
{
int shareSplitLengths(QList<SplitLength> &items, int available, int fill)
{
    qint64 sum = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        SplitLength &item = items[i];
        item.assigned = -1;
        // Crossed limits: the minimum wins, for the wanted length and for
        // every later clamp alike.
        if (item.maximum < item.minimum)
            item.maximum = item.minimum;
        item.wanted = qBound(item.minimum, item.wanted, item.maximum);
        if (i == fill)
            item.wanted = 0;
        else
            sum += item.wanted;
    }
    if (fill >= 0 && fill < items.size() && available > sum) {
        items[fill].wanted = available - int(sum);
        sum = available;
    }

    int total = available;
    int weight = int(qMin<qint64>(sum, INT_MAX));
    bool finalPass = false;
    for (;;) {
        // The shares of one pass, so that a pass can decide which limits it
        // keeps before it fixes any length.
        int acc = 0;
        qint64 underMinimum = 0;
        qint64 overMaximum = 0;
        QList<int> shares(items.size(), 0);
        for (qsizetype i = 0; i < items.size(); ++i) {
            const SplitLength &item = items.at(i);
            if (item.assigned != -1)
                continue;
            const int share = zvl_mulDiv(acc + item.wanted, total, weight) - zvl_mulDiv(acc, total, weight);
            acc += item.wanted;
            shares[i] = share;
            if (share <= item.minimum)
                underMinimum += qint64(item.minimum) - share;
            else if (share >= item.maximum)
                overMaximum += qint64(share) - item.maximum;
        }

        int totalLeft = total;
        qint64 weightLeft = weight;
        bool changed = false;
        for (qsizetype i = 0; i < items.size(); ++i) {
            SplitLength &item = items[i];
            if (item.assigned != -1)
                continue;
            const int share = shares.at(i);
            if (finalPass) {
                item.assigned = share;
                continue;
            }
            // Raising some children to their minimums takes length from the
            // others, which may then fit below their maximums, and the other
            // way round; so a pass fixes only the side that weighs more, and
            // the next pass shares again. Fixing both at once could hand out
            // more (or less) than there is.
            int length = -1;
            if (share <= item.minimum && underMinimum >= overMaximum)
                length = item.minimum;
            else if (share > item.minimum && share >= item.maximum && overMaximum >= underMinimum)
                length = item.maximum;
            if (length == -1)
                continue;
            item.assigned = length;
            totalLeft -= length;
            weightLeft -= item.wanted;
            changed = true;
        }
        if (finalPass || weightLeft == 0) {
            // Children whose wanted length is 0 share nothing: they keep
            // their minimum.
            for (SplitLength &item : items) {
                if (item.assigned == -1)
                    item.assigned = item.minimum;
            }
            break;
        }
        total = totalLeft;
        weight = int(weightLeft);
        if (!changed)
            finalPass = true;
    }
    return fill >= 0 && fill < items.size() ? items.at(fill).wanted : 0;
}
} // namespace ZvlDockPrivate
