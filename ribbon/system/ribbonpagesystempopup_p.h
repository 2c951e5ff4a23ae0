// SPDX-License-Identifier: MIT
#ifndef RIBBONPAGESYSTEMPOPUP_P_H
#define RIBBONPAGESYSTEMPOPUP_P_H

#include "ribbonpagesystempopup.h"

#include <popupmenu_p.h>

// Adds a caption to the popup menu's private part: the caption's size feeds the margins, which
// keep items below it, and on show the popup is laid over the parent system menu's page area.
class ZARVEL_RIBBON_EXPORT RibbonPageSystemPopupPrivate : public PopupMenuPrivate
{
public:
    explicit RibbonPageSystemPopupPrivate(const QString &caption);
    ~RibbonPageSystemPopupPrivate() override;

    static RibbonPageSystemPopupPrivate *get(RibbonPageSystemPopup *popup)
    {
        // The cast holds because the popup's constructor hands the base an object of this class.
        return static_cast<RibbonPageSystemPopupPrivate *>(PopupMenuPrivate::get(popup));
    }
    static const RibbonPageSystemPopupPrivate *get(const RibbonPageSystemPopup *popup)
    {
        return static_cast<const RibbonPageSystemPopupPrivate *>(PopupMenuPrivate::get(popup));
    }

    void updateMargins() override;
    void updateActionRects() override;
    QSize captionSize() const;
    // Over the parent system menu's page area.
    void initGeometry();

public:
    QString m_caption;
};

#endif // RIBBONPAGESYSTEMPOPUP_P_H
