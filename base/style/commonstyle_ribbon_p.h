// SPDX-License-Identifier: MIT
#ifndef COMMONSTYLE_RIBBON_P_H
#define COMMONSTYLE_RIBBON_P_H

#include <QtCore/qstring.h>
#include <QtGui/qicon.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

QT_BEGIN_NAMESPACE
class QPainter;
class QWidget;
QT_END_NAMESPACE

// What the ribbon's metric and painting hooks share.
namespace ZvlRibbonStyle
{
// Whether the option is of the given type with at least the given version.
inline bool isOption(const QStyleOption *opt, int type, int minVersion)
{
    return opt != nullptr && opt->type == type && opt->version >= minVersion;
}

// The text flags of a reduced group's caption: every word may take a line of
// its own; mnemonics hidden when the style does not underline shortcuts.
int reducedGroupTextFlags(const QStyle *proxy, const QStyleOption *opt, const QWidget *widget);

// The metrics that the common style's own ribbon metric hook answers.
bool answersPixelMetric(QStyle::PixelMetric pm);
// The widget classes (ZvlStyleClass bits) outside which that hook answers
// nothing for `pm`; 0 when it may answer for any widget or none.
quint64 pixelMetricClasses(QStyle::PixelMetric pm);

// The last word of a caption (split at "\W+", one expression compiled for
// the process), or the whole caption when it has none.
QString lastWord(const QString &text);

// The icon mode of a button in the given state: disabled, active while an
// auto-raise button is under the mouse, else normal.
inline QIcon::Mode iconMode(QStyle::State state)
{
    if (!(state & QStyle::State_Enabled))
        return QIcon::Disabled;
    if ((state & QStyle::State_MouseOver) && (state & QStyle::State_AutoRaise))
        return QIcon::Active;
    return QIcon::Normal;
}

// The side of the square that holds the icon (or arrow) of a button whose
// label stands beside it: as tall as the button, never narrower than the
// icon. The label starts after the square, so measuring counts it as well.
inline int besideIconSide(int buttonHeight, const QSize &iconSize)
{
    return buttonHeight > iconSize.width() ? buttonHeight : iconSize.width();
}

// The states in which a button's label and its drop-down arrow are drawn: the
// pressed look goes to the part that the mouse pressed.
struct LabelStates
{
    QStyle::State label;
    QStyle::State arrow;
};
LabelStates labelStates(const QStyleOptionComplex *opt);

// The text flags that show mnemonics, hidden when the style does not
// underline shortcuts.
int mnemonicFlags(const QStyle *proxy, const QStyleOption *opt, const QWidget *widget);

// Fills the rectangle with `fill` and outlines it with a solid one-pixel pen
// in `outline`; the painter's pen and brush are put back.
void paintRect(QPainter *painter, const QRect &rect, const QColor &fill, const QColor &outline);
} // namespace ZvlRibbonStyle

#endif // COMMONSTYLE_RIBBON_P_H
