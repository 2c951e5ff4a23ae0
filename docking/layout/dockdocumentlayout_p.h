// SPDX-License-Identifier: MIT
#ifndef DOCKDOCUMENTLAYOUT_P_H
#define DOCKDOCUMENTLAYOUT_P_H

#include <docksplitlayoutpanel_p.h>
#include <docktabbedlayoutpanel_p.h>

class DockDocumentLayoutPanelPrivate;
class DockDocumentTabbedLayoutPanel;
class DockDocumentTabbedLayoutPanelPrivate;

// The document area: a split of document groups that keeps its room while
// the central panel is visible, documents or not.
class ZARVEL_DOCKING_EXPORT DockDocumentLayoutPanel : public DockSplitLayoutPanel
{
    Q_OBJECT
public:
    explicit DockDocumentLayoutPanel(DockPanelRegistry *registry);
    ~DockDocumentLayoutPanel() override;

    LayoutType layoutType() const override;
    DockLayoutPanel *createCopyInstance() override;
    // Documents only inside; tool panels wherever they allow.
    bool canDock(Zarvel::DockPanelArea area, DockPanelBase *dragPanel, bool center) const override;
    Zarvel::LayoutArea tabPosition() const;
    // The group new documents go to: the one of the active document, else
    // the first; null without groups.
    DockDocumentTabbedLayoutPanel *activTabbedLayout() const;

private:
    Q_DECLARE_PRIVATE_D(zvl_d_DockPanelBase, DockDocumentLayoutPanel)
    Q_DISABLE_COPY_MOVE(DockDocumentLayoutPanel)
};

class ZARVEL_DOCKING_EXPORT DockDocumentLayoutPanelPrivate : public DockSplitLayoutPanelPrivate
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(DockDocumentLayoutPanel)
public:
    explicit DockDocumentLayoutPanelPrivate(DockPanelRegistry *registry);
    ~DockDocumentLayoutPanelPrivate() override;
    bool isEmpty() const override;
    bool isEmptyFull() const { return DockLayoutPanelPrivate::isEmpty(); }

    Zarvel::LayoutArea m_tabPosition = Zarvel::TopArea;
};

// A group of documents: tabs on top, each with a close button, no title.
class ZARVEL_DOCKING_EXPORT DockDocumentTabbedLayoutPanel : public DockTabbedLayoutPanel
{
    Q_OBJECT
public:
    explicit DockDocumentTabbedLayoutPanel(DockPanelRegistry *registry);
    ~DockDocumentTabbedLayoutPanel() override;

    DockLayoutPanel *createCopyInstance() override;
    // Documents stay in the document area; tool panels dock beside the
    // document groups only at the outer sides of the area.
    bool canDock(Zarvel::DockPanelArea area, DockPanelBase *dragPanel, bool center) const override;
    bool isTitleVisible() const override;
    bool isTabsVisible() const override;

private:
    Q_DECLARE_PRIVATE_D(zvl_d_DockPanelBase, DockDocumentTabbedLayoutPanel)
    Q_DISABLE_COPY_MOVE(DockDocumentTabbedLayoutPanel)
};

class ZARVEL_DOCKING_EXPORT DockDocumentTabbedLayoutPanelPrivate : public DockTabbedLayoutPanelPrivate
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(DockDocumentTabbedLayoutPanel)
public:
    explicit DockDocumentTabbedLayoutPanelPrivate(DockPanelRegistry *registry);
    ~DockDocumentTabbedLayoutPanelPrivate() override;

    void repositionTabBar() override;
    void setChildrenGeometry(const QRect &rect) override;

public Q_SLOTS:
    void closePanel(int index);
};

// Told apart from a tool group's bar by its class.
class ZARVEL_DOCKING_EXPORT DockDocumentAreaTabBar : public DockAreaTabBar
{
    Q_OBJECT
public:
    DockDocumentAreaTabBar();
    ~DockDocumentAreaTabBar() override;
};

// The document area `panel` belongs to, itself included; null outside one.
ZARVEL_DOCKING_EXPORT DockDocumentLayoutPanel *zvl_parentDocumentLayout(DockLayoutPanel *panel);

#endif // DOCKDOCUMENTLAYOUT_P_H
