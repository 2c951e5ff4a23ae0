// SPDX-License-Identifier: MIT
#ifndef DOCKLAYOUTPANEL_H
#define DOCKLAYOUTPANEL_H

#include <ZarvelDocking/dockpanelbase.h>
#include <ZarvelBase/zarvel.h>

class DockLayoutPanelPrivate;
class DockWidgetPanel;

// An inner node of the panel tree: an ordered list of child panels and the
// rules by which a dragged panel may be dropped on it.
class ZARVEL_DOCKING_EXPORT DockLayoutPanel : public DockPanelBase
{
    Q_OBJECT
public:
    // Stored as numbers in saved layouts: keep the values.
    enum LayoutType
    {
        Central = 0,
        Split = 1,
        Tabbed = 2,
        AutoHide = 3,
        Document = 4,
        DocumentTabbed = 5
    };
    Q_ENUM(LayoutType)

    ~DockLayoutPanel() override;

    void childLayoutChanged() override;
    void parentLayoutChanged() override;
    void insertChildPanel(DockPanelBase *panel) override;
    void removeChildPanel(DockPanelBase *panel) override;

    virtual LayoutType layoutType() const = 0;
    virtual DockLayoutPanel *createCopyInstance();
    virtual bool isEmpty() const;
    virtual int childCount() const;
    virtual bool canDock(Zarvel::DockPanelArea area, DockPanelBase *dragPanel, bool center) const = 0;
    virtual void updatePanelProperties(DockWidgetPanel *panel);

    QList<DockPanelBase *> panels() const;

protected:
    explicit DockLayoutPanel(DockLayoutPanelPrivate &d);

private:
    Q_DECLARE_PRIVATE_D(zvl_d_DockPanelBase, DockLayoutPanel)
    Q_DISABLE_COPY_MOVE(DockLayoutPanel)
};

#endif // DOCKLAYOUTPANEL_H
