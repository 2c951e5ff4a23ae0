// SPDX-License-Identifier: MIT
#ifndef GRIDCELLWIDGETRELEASE_P_H
#define GRIDCELLWIDGETRELEASE_P_H

#include "grideditorbase.h"

#include <QtCore/qpointer.h>
#include <QtWidgets/qwidget.h>

// A cell widget reports a user's change from inside its own key, wheel or
// mouse handler, and the host's receivers may drop the grid right there,
// and with it the widget's parent. An editor counts the widget's reports in
// progress; a widget released during one is cut loose from its parent, so
// that it outlives the handler and goes once control is back in the loop.
class GridWidgetReportScope
{
public:
    GridWidgetReportScope(QObject *editor, int &depth)
        : m_editor(editor)
        , m_depth(depth)
    {
        ++m_depth;
    }
    // The editor itself may be gone by now: its counter with it.
    ~GridWidgetReportScope()
    {
        if (m_editor)
            --m_depth;
    }
    Q_DISABLE_COPY_MOVE(GridWidgetReportScope)

private:
    QPointer<QObject> m_editor;
    int &m_depth;
};

inline void zvl_release_reporting_cell_widget(QWidget *widget, QObject *editor, int reportDepth)
{
    if (widget != nullptr && reportDepth > 0) {
        widget->hide();
        widget->setParent(nullptr);
    }
    zvl_release_cell_widget(widget, editor);
}

#endif // GRIDCELLWIDGETRELEASE_P_H
