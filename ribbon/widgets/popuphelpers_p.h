// SPDX-License-Identifier: MIT
#ifndef POPUPHELPERS_P_H
#define POPUPHELPERS_P_H

#include "popuphelpers.h"

#include <QtGui/qpalette.h>

// The colours of every look; the 2003 family's own ones are unused by the
// other looks.
class ZARVEL_RIBBON_EXPORT PopupDrawHelperPrivate
{
public:
    Q_DECLARE_PUBLIC(PopupDrawHelper)
    explicit PopupDrawHelperPrivate(PopupDrawHelper *helper)
        : q_ptr(helper)
    {}

    static PopupDrawHelperPrivate *get(PopupDrawHelper *helper) { return helper->d_func(); }
    static const PopupDrawHelperPrivate *get(const PopupDrawHelper *helper) { return helper->d_func(); }

    PopupDrawHelper *q_ptr = nullptr;
    QPalette m_clrBackground;
    QPalette m_clrBorder;
    QColor m_clrText;
    bool m_boldCaption = true;
    int m_decoration = 0;
    QPalette m_clrCaption;
    QColor m_clrButtonSelected;
    QColor m_clrButtonPressed;
    QColor m_clrButtonSelectedBorder;
    QColor m_clrButtonPressedBorder;
};

#endif // POPUPHELPERS_P_H
