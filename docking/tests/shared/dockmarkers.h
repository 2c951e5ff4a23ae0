// SPDX-License-Identifier: MIT
#ifndef DOCKMARKERS_H
#define DOCKMARKERS_H

#include <dockwidgetdragdrop_p.h>

#include <QtCore/qmap.h>
#include <QtCore/qrect.h>
#include <QtWidgets/qwidget.h>

inline QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// A global point on a shown marker's sub-control `subControl`, found
// through the style's own hit test; a null point when no marker of frame
// shape `shape` (0 edge arrow, 1 diamond) shows one.
inline QPoint markerPoint(DockWidgetDragDrop *drag, int shape, int subControl)
{
    const QMap<int, DockGuideDiamond *> guides = drag->guides();
    for (DockGuideDiamond *marker : guides) {
        if (!marker->isVisible() || marker->frameShape() != shape)
            continue;
        const QRect r = marker->geometry();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                if (marker->hitTest(QPoint(x, y)) == subControl) {
                    // The middle of the run, away from the sub-control's edge.
                    int end = x;
                    while (end + 1 <= r.right() && marker->hitTest(QPoint(end + 1, y)) == subControl)
                        ++end;
                    int bottom = y;
                    while (bottom + 1 <= r.bottom() && marker->hitTest(QPoint(x, bottom + 1)) == subControl)
                        ++bottom;
                    return QPoint((x + end) / 2, (y + bottom) / 2);
                }
            }
        }
    }
    return QPoint();
}

#endif // DOCKMARKERS_H
