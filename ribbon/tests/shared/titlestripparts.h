// SPDX-License-Identifier: MIT
// What stands in a ribbon's title strip and what is painted there, read from
// a laid-out ribbon: the widgets (quick access bar, Simplified switch, title
// buttons, the system button reaching up into the strip), the contextual
// headers and the caption. Header only, shared by the tests that check that
// nothing painted lands on anything else, in any look, direction and scale.
#ifndef RIBBON_TESTS_TITLESTRIPPARTS_H
#define RIBBON_TESTS_TITLESTRIPPARTS_H

#include <ribbonbar.h>
#include <ribbonbar_p.h>
#include <ribbonsystembutton.h>
#include <ribbontab_p.h>
#include <ribbontitlebarwidget_p.h>

#include <QtCore/qlist.h>
#include <QtCore/qmap.h>
#include <QtCore/qpair.h>
#include <QtCore/qstringlist.h>
#include <QtWidgets/qlayout.h>
#include <QtWidgets/qstyle.h>

namespace titlestrip
{
struct Parts
{
    // Every part by name, in left-to-right terms (mirrored back when the
    // strip runs right to left), for comparing the two directions.
    QMap<QString, QRect> logical;
    // "header on widget" for each painted thing that lands on a widget.
    QStringList overlaps;
    // Headers that got no room at all.
    QStringList unshown;
};

inline RibbonTitleBarWidget *stripOf(RibbonBar *bar)
{
    return RibbonBarPrivate::get(bar)->m_titleBarWidget;
}

inline Parts read(RibbonBar *bar)
{
    Parts result;
    RibbonTitleBarWidget *strip = stripOf(bar);
    if (strip == nullptr)
        return result;
    const Qt::LayoutDirection direction = strip->layoutDirection();
    const auto logical = [&](const QRect &rect) { return QStyle::visualRect(direction, strip->rect(), rect); };
    QList<QPair<QString, QRect>> widgets;
    for (int i = 0; i < strip->layout()->count(); ++i) {
        QLayoutItem *item = strip->layout()->itemAt(i);
        if (QSpacerItem *spacer = item->spacerItem())
            result.logical.insert(QStringLiteral("spacer %1").arg(i), logical(spacer->geometry()));
        else if (item->widget() != nullptr && item->widget()->isVisibleTo(strip))
            widgets.append({ QString::fromLatin1(item->widget()->metaObject()->className()), item->widget()->geometry() });
    }
    if (RibbonSystemButton *button = bar->systemButton()) {
        const QWidget *window = bar->window();
        const QRect face(strip->mapFrom(window, button->mapTo(window, QPoint(0, 0))), button->size());
        if (button->isVisible() && face.intersects(strip->rect()))
            widgets.append({ QStringLiteral("system button"), face.intersected(strip->rect()) });
    }
    const QRect area = strip->calcContextualAreaRect();
    QList<QPair<QString, QRect>> painted;
    const QList<ContextualTab *> headers = strip->contextualTabs();
    for (ContextualTab *header : headers) {
        const QRect shown = header->rect().intersected(area);
        if (shown.isEmpty())
            result.unshown.append(header->title());
        else
            painted.append({ header->title(), shown });
    }
    const QRect caption = strip->calcTextRect();
    if (!caption.isEmpty())
        painted.append({ QStringLiteral("caption"), caption });
    for (const auto &[name, rect] : std::as_const(painted)) {
        for (const auto &[other, otherRect] : std::as_const(widgets)) {
            if (rect.intersects(otherRect))
                result.overlaps << name + QLatin1String(" on ") + other;
        }
    }
    for (const auto &[name, rect] : std::as_const(widgets))
        result.logical.insert(name, logical(rect));
    for (const auto &[name, rect] : std::as_const(painted))
        result.logical.insert(name, logical(rect));
    if (!area.isNull())
        result.logical.insert(QStringLiteral("area"), logical(area));
    return result;
}
} // namespace titlestrip

#endif // RIBBON_TESTS_TITLESTRIPPARTS_H
