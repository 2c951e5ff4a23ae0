// SPDX-License-Identifier: MIT
#include "ribbontooltipmanager_p.h"
#include "ribbongroup.h"
#include "ribbonpage.h"
#include "ribbonpagesystemrecentfilelist.h"
#include "ribbontoolbarcontrol.h"

#include <tooltip.h>
#include <zarveldpi.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qhash.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qtoolbutton.h>

// Answers tool tip requests from widgets on the ribbon's surfaces with rich tips. The manager
// filters the application's events and passes a request through showToolTip to toolTipContent,
// which sorts the widget by its ancestors and then gathers text, title, icon and position. Rich
// content is shown here, a swallowed request ends without a tip, and the rest goes on to Qt. A
// widget whose tip varies by part registers a source in one static table that holds plain
// pointers, so it must unregister before it dies.
RibbonToolTipSource::~RibbonToolTipSource() = default;

// GUI thread only, as the widgets that register.
static QHash<const QWidget *, RibbonToolTipSource *> &toolTipSources()
{
    static QHash<const QWidget *, RibbonToolTipSource *> sources;
    return sources;
}

void RibbonToolTipManager::registerSource(QWidget *widget, RibbonToolTipSource *source)
{
    // Registering a widget again replaces its earlier source. The table owns neither pointer.
    if (widget != nullptr && source != nullptr)
        toolTipSources().insert(widget, source);
}

void RibbonToolTipManager::unregisterSource(QWidget *widget)
{
    // The pointer serves only as a key, so a widget already in its destructor can still be
    // removed; one without an entry changes nothing.
    toolTipSources().remove(widget);
}

RibbonToolTipSource *RibbonToolTipManager::sourceFor(const QWidget *widget)
{
    return toolTipSources().value(widget, nullptr);
}

RibbonToolTipManager::RibbonToolTipManager(QObject *parent)
    : QObject(parent)
{
    // A filter on the application object sees events before the widgets they are meant for.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

RibbonToolTipManager::~RibbonToolTipManager()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool RibbonToolTipManager::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        auto *help = static_cast<QHelpEvent *>(event);
        // Accepted, or the application hands the request on to the parents.
        if (showToolTip(help->globalPos(), static_cast<QWidget *>(watched))) {
            help->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool RibbonToolTipManager::showToolTip(const QPoint &globalPos, QWidget *widget)
{
    const RibbonToolTipContent content = toolTipContent(globalPos, widget);
    if (content.kind == RibbonToolTipContent::Swallowed)
        return true;
    // False for PlainTip and Empty lets the event travel on, so Qt can show the widget's own tip.
    if (content.kind != RibbonToolTipContent::RichTip)
        return false;
    ToolTip::showToolTip(content.position, content.title, content.text, content.icon, widget);
    return true;
}

// Whether the widget belongs to the ribbon's own surfaces.
static RibbonToolTipContent::Kind classify(QWidget *widget)
{
    // The first match wins, so the order of the tests matters: a gallery gets a rich tip even
    // inside the system menu, which swallows the requests of its other widgets.
    if (widget->inherits("RibbonGallery"))
        return RibbonToolTipContent::RichTip;
    for (QObject *o = widget; o != nullptr; o = o->parent()) {
        if (o->inherits("RibbonSystemMenu"))
            return RibbonToolTipContent::Swallowed;
    }
    for (QObject *o = widget; o != nullptr; o = o->parent()) {
        // A dialog parented to a ribbon widget also has the bar among its ancestors, so this test
        // must come before the one for the bars.
        if (o->inherits("QDialog"))
            return RibbonToolTipContent::PlainTip;
    }
    for (const char *name : {"RibbonQuickAccessBar", "RibbonBar", "RibbonStatusBar", "RibbonTitleBarWidget"}) {
        for (QObject *o = widget; o != nullptr; o = o->parent()) {
            if (o->inherits(name))
                return RibbonToolTipContent::RichTip;
        }
    }
    return RibbonToolTipContent::PlainTip;
}

template <class T>
static T *ancestorOf(QWidget *widget)
{
    // The search starts at the widget itself, so a group asked about its own tip finds itself.
    for (QWidget *w = widget; w != nullptr; w = w->parentWidget()) {
        if (auto *t = qobject_cast<T *>(w))
            return t;
    }
    return nullptr;
}

// Outside a group the tip follows the pointer: a request at (100, 50) gives (102, 66). Inside one,
// x comes from the widget, its column or the anchor, and y from the lower edge of the group or
// page.
static QPoint tipPosition(const QPoint &globalPos, QWidget *widget, const QRect &anchor)
{
    RibbonGroup *group = ancestorOf<RibbonGroup>(widget);
    if (group == nullptr)
        return globalPos + QPoint(2, 16);
    QPoint pos = widget->mapToGlobal(QPoint(0, 0));
    if (widget != group) {
        QWidget *child = widget;
        // Climbs to the group's direct child, whose left edge serves the widgets nested in it.
        // Under a toolbar control the widget keeps its own edge, or its buttons would share one x.
        while (child->parentWidget() != nullptr && child->parentWidget() != group)
            child = child->parentWidget();
        // A gallery's tip lines up with the item it describes; the item's
        // rectangle is in the gallery's own coordinates, wherever the gallery
        // sits inside the group's column.
        if (anchor.isValid())
            pos = widget->mapToGlobal(anchor.topLeft());
        else if (qobject_cast<RibbonToolBarControl *>(child) == nullptr)
            pos = child->mapToGlobal(QPoint(0, 0));
    }
    const int gap = zvl_DPIScaled(2, widget);
    // A group that is a window of its own has its tip below itself, otherwise below the page. With
    // the page's top at 40, a height of 100 and a gap of 2, y is 139 + 2 = 141.
    if (group->isWindow()) {
        pos.setY(group->mapToGlobal(QPoint(0, group->height() - 1)).y() + gap);
    } else if (RibbonPage *page = ancestorOf<RibbonPage>(widget)) {
        pos.setY(page->mapToGlobal(QPoint(0, page->height() - 1)).y() + gap);
    }
    return pos;
}

RibbonToolTipContent RibbonToolTipManager::toolTipContent(const QPoint &globalPos, QWidget *widget)
{
    RibbonToolTipContent content;
    if (widget == nullptr)
        return content;
    content.kind = classify(widget);
    if (content.kind != RibbonToolTipContent::RichTip)
        return content;

    QRect anchor;
    // A registered source goes before the other branches and is the one that can set the anchor;
    // otherwise the anchor stays invalid.
    if (RibbonToolTipSource *source = sourceFor(widget)) {
        content.text = source->toolTipText(&anchor);
    } else if (widget->inherits("RibbonGallery")) {
        content.text = widget->toolTip();
    } else if (auto *button = qobject_cast<QToolButton *>(widget)) {
        content.text = button->toolTip();
        content.icon = button->icon();
        // Text "Paste" with the tip "Insert the clipboard" gives a title and a text; if both are
        // "Paste", the title stays empty so the word is not shown twice.
        if (button->text() != content.text)
            content.title = button->text();
        if (QAction *action = button->defaultAction()) {
            QStringList keys;
            for (const QKeySequence &key : action->shortcuts())
                keys << key.toString(QKeySequence::NativeText);
            const QString shortcuts = keys.join(QLatin1String(", "));
            // The shortcuts go to the heading line: the title "Paste" becomes "Paste (Ctrl+V)",
            // and without a title the text gets the suffix.
            if (!shortcuts.isEmpty()) {
                const QString suffix = QStringLiteral(" (%1)").arg(shortcuts);
                if (!content.title.isEmpty())
                    content.title += suffix;
                else
                    content.text += suffix;
            }
        }
    } else if (auto *recent = qobject_cast<RibbonPageSystemRecentFileList *>(widget);
               recent != nullptr && qobject_cast<RibbonGroup *>(recent->parentWidget()) == nullptr) {
        // With no current action the content stays bare and ends as Empty below, as it does for a
        // list placed directly in a group.
        if (QAction *action = recent->getCurrentAction()) {
            content.text = action->data().toString();
            content.icon = action->icon();
            if (action->text() != content.text)
                content.title = action->text();
        }
    }
    content.position = tipPosition(globalPos, widget, anchor);
    if (content.title.isEmpty() && content.text.isEmpty() && content.icon.isNull())
        content.kind = RibbonToolTipContent::Empty;
    return content;
}
