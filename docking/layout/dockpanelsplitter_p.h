// SPDX-License-Identifier: MIT
#ifndef DOCKPANELSPLITTER_P_H
#define DOCKPANELSPLITTER_P_H

#include <zarveldocking_global.h>

#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtWidgets/qwidget.h>

class DockPanelBase;
class DockPanelSplitterPrivate;
class DockSplitLayoutPanel;

// The bar between two visible neighbours of a split layout. Dragging it
// shares the two panels' length anew at every move, within both panels'
// limits.
class ZARVEL_DOCKING_EXPORT DockPanelSplitter : public QWidget
{
    Q_OBJECT
public:
    DockPanelSplitter(DockSplitLayoutPanel *split, DockPanelBase *first, DockPanelBase *second, QWidget *parent);
    ~DockPanelSplitter() override;

    DockSplitLayoutPanel *splitPanel() const;
    DockPanelBase *firstPanel() const;
    DockPanelBase *secondPanel() const;
    // New neighbours, after the split's children changed.
    void setPanels(DockPanelBase *first, DockPanelBase *second);

    // A horizontal bar separates panels stacked one above the other.
    bool isHorizontal() const;
    bool isPressed() const;

    // The range the bar's leading edge may take and the two panels' union, in
    // the split's coordinates; false when the panels leave no room to move.
    bool calcAllowedRect(QRect &allowed, QRect &bounds) const;

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(DockPanelSplitter)
    Q_DISABLE_COPY_MOVE(DockPanelSplitter)
};

#endif // DOCKPANELSPLITTER_P_H
