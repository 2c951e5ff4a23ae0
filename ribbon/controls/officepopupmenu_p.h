// SPDX-License-Identifier: MIT
#ifndef OFFICEPOPUPMENU_P_H
#define OFFICEPOPUPMENU_P_H

#include "officepopupmenu.h"

#include <QtCore/qpointer.h>

// Keeps the state of a resizable menu: its grip geometry, the drag in progress and the smallest
// size allowed. Part of that state stands for work that has to be undone, the override cursor and
// the children made transparent.
class ZARVEL_RIBBON_EXPORT OfficePopupMenuPrivate : public QObject
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(OfficePopupMenu)
public:
    explicit OfficePopupMenuPrivate(OfficePopupMenu *menu)
        : q_ptr(menu)
    { }
    static OfficePopupMenuPrivate *get(OfficePopupMenu *menu) { return menu->d_func(); }

    int gripHeight() const;
    QRect gripStrip() const;
    QRect gripCorner() const;
    QRect paintedGrip() const;
    void setChildrenTransparent(bool transparent);
    void restoreCursor();

    OfficePopupMenu *q_ptr;
    QPointer<QWidget> m_widgetBar;
    // Children made transparent for the drag; only these are given back.
    QList<QPointer<QWidget>> m_transparentChildren;
    bool m_resizable = false;
    bool m_pressed = false;
    bool m_showGrip = true;
    bool m_cursorSet = false;
    int m_heightChange = 0;
    // Minimums of -1 mean not worked out yet; the code that applies them clamps to 0.
    int m_minimumHeight = -1;
    int m_minimumWidth = -1;
};

#endif // OFFICEPOPUPMENU_P_H
