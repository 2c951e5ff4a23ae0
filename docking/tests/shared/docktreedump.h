// SPDX-License-Identifier: MIT
#ifndef DOCKTREEDUMP_H
#define DOCKTREEDUMP_H

#include <dockcentralpanel_p.h>
#include <docksplitlayoutpanel_p.h>
#include <docktabbedlayoutpanel_p.h>
#include <dockwidgetpanel.h>

#include <QtCore/qstringlist.h>

// The panel tree in one line, for comparing whole layouts at once:
// Split(H)[Tabs[A],Split(V)[Tabs[B,C],Central]]. Widget panels appear by caption (their
// identifier when they have no caption); an empty central panel is marked
// with a trailing "-" and lists children only when it has some.
inline QString dockTreeDump(const DockPanelBase *panel)
{
    if (panel == nullptr)
        return QStringLiteral("null");
    if (const DockWidgetPanel *widgetPanel = qobject_cast<const DockWidgetPanel *>(panel))
        return widgetPanel->caption().isEmpty() ? widgetPanel->id() : widgetPanel->caption();
    QString name = QStringLiteral("Layout");
    if (const DockCentralPanel *central = qobject_cast<const DockCentralPanel *>(panel)) {
        name = central->isEmpty() ? QStringLiteral("Central-") : QStringLiteral("Central");
        if (central->childCount() == 0)
            return name;
    }
    if (const DockSplitLayoutPanel *split = qobject_cast<const DockSplitLayoutPanel *>(panel))
        name = split->isHorizontal() ? QStringLiteral("Split(H)") : QStringLiteral("Split(V)");
    if (qobject_cast<const DockTabbedLayoutPanel *>(panel) != nullptr)
        name = QStringLiteral("Tabs");
    QStringList children;
    if (const DockLayoutPanel *layout = qobject_cast<const DockLayoutPanel *>(panel)) {
        for (const DockPanelBase *child : layout->panels())
            children.append(dockTreeDump(child));
    }
    return name + QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
}

#endif // DOCKTREEDUMP_H
