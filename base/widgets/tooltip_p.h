// SPDX-License-Identifier: MIT
#ifndef TOOLTIP_P_H
#define TOOLTIP_P_H

#include "tooltip.h"

#include <QtCore/qbasictimer.h>
#include <QtCore/qpointer.h>

QT_BEGIN_NAMESPACE
class QLabel;
QT_END_NAMESPACE

namespace ZvlPrivate
{
// The text without its mnemonics: "&x" keeps x, "&&" one '&', a trailing '&'
// goes, and a "(&x)" group goes together with the white space before it.
ZARVEL_BASE_EXPORT QString zvl_removeMnemonics(const QString &text);
// The expiry time of a tip showing the body text, in milliseconds.
ZARVEL_BASE_EXPORT int zvl_toolTipExpireTime(const QString &text);
// Where a tip of the given size goes for the point, inside the screen S.
ZARVEL_BASE_EXPORT QPoint zvl_toolTipPosition(const QPoint &pos, const QSize &size, const QRect &screen);
} // namespace ZvlPrivate

class ToolTipPrivate
{
public:
    explicit ToolTipPrivate(ToolTip *q)
        : q_ptr(q)
    { }
    void updateTool();
    // The icon's size and whether it is drawn large, beside the body.
    QSize iconExtent(bool *large) const;

    Q_DECLARE_PUBLIC(ToolTip)
    ToolTip *q_ptr;
    int margin = 0;
    int textWidth = 160;
    bool fadingOut = false;
    QLabel *label = nullptr;
    // Guarded: the widget may be destroyed while its tip shows.
    QPointer<QWidget> widget;
    QMetaObject::Connection widgetDestroyed;
    QRectF tipRect;
    QString text;
    QString title;
    QIcon icon;
    QBasicTimer hideTimer;
    QBasicTimer expireTimer;

    static ToolTip *instance;
    static ToolTip::WrapMode wrapMode;
    static bool showIcon;
};

#endif // TOOLTIP_P_H
