// SPDX-License-Identifier: MIT
#ifndef DOCKPANELSPLITTER_P_H
#define DOCKPANELSPLITTER_P_H

#include <zarveldocking_global.h>

#include <QtCore/qpointer.h>
#include <QtWidgets/qwidget.h>

class DockPanelBase;
class DockPanelSplitterPrivate;
class DockSplitLayoutPanel;

// The bar between two visible neighbours of a split layout.
class ZARVEL_DOCKING_EXPORT DockPanelSplitter : public QWidget
{
    Q_OBJECT
public:
    DockPanelSplitter(DockSplitLayoutPanel *split, DockPanelBase *first, DockPanelBase *second, QWidget *parent);
    ~DockPanelSplitter() override;

    DockSplitLayoutPanel *splitPanel() const;
    DockPanelBase *firstPanel() const;
    DockPanelBase *secondPanel() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(DockPanelSplitter)
    Q_DISABLE_COPY_MOVE(DockPanelSplitter)
};

#endif // DOCKPANELSPLITTER_P_H
