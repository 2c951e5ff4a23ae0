// SPDX-License-Identifier: MIT
#ifndef DOCKSPLITLAYOUTPANEL_P_H
#define DOCKSPLITLAYOUTPANEL_P_H

#include <docklayoutpanel_p.h>

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>

class DockPanelSplitter;
class DockSplitLayoutPanelPrivate;

// Children side by side (horizontal) or one above the other, sharing the
// length from their docking sizes within their limits, with a splitter
// between each two visible neighbours.
class ZARVEL_DOCKING_EXPORT DockSplitLayoutPanel : public DockLayoutPanel
{
    Q_OBJECT
public:
    explicit DockSplitLayoutPanel(DockPanelRegistry *registry);
    ~DockSplitLayoutPanel() override;

    void initialization(DockPanelBase *panel, bool horizontal);
    bool isHorizontal() const;
    void setHorizontal(bool horizontal);

    void childLayoutChanged() override;
    void parentLayoutChanged() override;
    void insertChildPanel(DockPanelBase *panel) override;
    void removeChildPanel(DockPanelBase *panel) override;
    LayoutType layoutType() const override;
    DockLayoutPanel *createCopyInstance() override;
    bool canDock(Zarvel::DockPanelArea area, DockPanelBase *dragPanel, bool center) const override;

    bool beforeByPosition(const DockPanelBase *panel, int n) const;
    void replacePanel(DockPanelBase *oldPanel, DockPanelBase *newPanel);
    void adjustDockingSize();

    static int minSize(const zvlMinMaxSize &data, bool horizontal);
    static int maxSize(const zvlMinMaxSize &data, bool horizontal);
    static void adjustPanesLength(DockPanelHost *host, const QList<DockPanelBase *> &panels,
                                  const QRect &rect, bool horizontal, bool storeHint);
    static QRect calculatePanelsRect(bool horizontal, const QList<DockPanelBase *> &panels, QRect rect,
                                     DockPanelBase *panel);
    // Where a dropped panel would land, in global coordinates: inside this
    // split next to `target`, or beside `target` in a new split.
    QRect calculatePanelsRectSelf(DockPanelBase *dragPanel, Zarvel::DockPanelArea area, DockPanelBase *target);
    static QRect calculatePanelsRectChild(DockPanelBase *target, DockPanelBase *dragPanel, Zarvel::DockPanelArea area);

protected:
    explicit DockSplitLayoutPanel(DockSplitLayoutPanelPrivate &d);
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DECLARE_PRIVATE_D(zvl_d_DockPanelBase, DockSplitLayoutPanel)
    Q_DISABLE_COPY_MOVE(DockSplitLayoutPanel)
};

class ZARVEL_DOCKING_EXPORT DockSplitLayoutPanelPrivate : public DockLayoutPanelPrivate
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(DockSplitLayoutPanel)
public:
    explicit DockSplitLayoutPanelPrivate(DockPanelRegistry *registry);
    ~DockSplitLayoutPanelPrivate() override;

    static DockSplitLayoutPanelPrivate *get(const DockSplitLayoutPanel *panel)
    { return static_cast<DockSplitLayoutPanelPrivate *>(DockPanelBasePrivate::get(panel)); }

    int containsPanel(DockPanelBase *panel) const override;
    void getMinMaxData(zvlMinMaxSize &data) const override;
    void setPanelGeometry(const QRect &rect) override;
    QWidget *childWidgetHost() const override;
    // Moves the children's widgets (and the bars) to where they belong now.
    void rehostChildren();

    static int &getMinSize(zvlMinMaxSize &data, bool horizontal);
    static int &getMaxSize(zvlMinMaxSize &data, bool horizontal);

    void extraInsertParam(DockPanelBase *target, bool after);
    void replaceChildToParent();
    void updateSplitters();
    void updateSplittersAndPanelsLength(const QRect &rect, const QList<DockPanelBase *> &panels);
    QList<DockPanelSplitter *> splitters() const;

public Q_SLOTS:
    virtual void insertDockPanel(DockPanelBase *panel);

public:
    // The bars are widgets of the host, which may go before this panel.
    QList<QPointer<DockPanelSplitter>> m_splitters;
    DockPanelBase *m_insertTarget = nullptr;
    bool m_insertAfter = true;
    bool m_frontMode = false;
    bool m_horizontal = false;
    bool m_updating = false;
    bool m_splittersOutdated = false;

private:
    void deleteSplitters();
    void computeMinMaxData(zvlMinMaxSize &data) const;
};

// The splitter width along which a split of `panel` separates its children:
// the managed widget's style decides, or the panel's own without a manager.
ZARVEL_DOCKING_EXPORT int zvl_splitterWidth(DockPanelHost *host, const QWidget *fallback);
ZARVEL_DOCKING_EXPORT int zvl_splitterWidth(const DockPanelManager *manager, const QWidget *fallback);

#endif // DOCKSPLITLAYOUTPANEL_P_H
