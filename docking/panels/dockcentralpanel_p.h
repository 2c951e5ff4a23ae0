// SPDX-License-Identifier: MIT
#ifndef DOCKCENTRALPANEL_P_H
#define DOCKCENTRALPANEL_P_H

#include "docklayoutpanel_p.h"

// Declares the layout panel that carries an ordinary widget, together with its private half. The
// public class takes and gives back that widget and answers for its layout type and for drops. The
// private class replaces the inherited answer on emptiness and the way a geometry is applied. Both
// halves share one private object, which the panel reaches under its derived type.
QT_BEGIN_NAMESPACE
class QBoxLayout;
QT_END_NAMESPACE

class DockCentralPanelPrivate;

// The middle of the dock layout, holding the managed widget's central widget.
// Nothing is ever dropped into it.
class ZARVEL_DOCKING_EXPORT DockCentralPanel : public DockLayoutPanel
{
    Q_OBJECT
public:
    explicit DockCentralPanel(DockPanelRegistry *registry);
    ~DockCentralPanel() override;

    LayoutType layoutType() const override;
    bool canDock(Zarvel::DockPanelArea area, DockPanelBase *dragPanel, bool center) const override;

    QWidget *widget() const;
    void setWidget(QWidget *widget);
    void removeWidget(QWidget *widget);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DECLARE_PRIVATE_D(zvl_d_DockPanelBase, DockCentralPanel)
    Q_DISABLE_COPY_MOVE(DockCentralPanel)
};

class ZARVEL_DOCKING_EXPORT DockCentralPanelPrivate : public DockLayoutPanelPrivate
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(DockCentralPanel)
public:
    explicit DockCentralPanelPrivate(DockPanelRegistry *registry);
    ~DockCentralPanelPrivate() override;

    // The inherited version looks at child panels alone, so it would call a panel without any of
    // them empty.
    bool isEmpty() const override;
    void setPanelGeometry(const QRect &rect) override;

    QBoxLayout *m_layout = nullptr;
};

#endif // DOCKCENTRALPANEL_P_H
