// SPDX-License-Identifier: MIT
#ifndef DOCKWIDGETPANEL_P_H
#define DOCKWIDGETPANEL_P_H

#include "dockpanelbase_p.h"
#include "dockwidgetpanel.h"

#include <QtCore/qpointer.h>
#include <QtWidgets/qlayout.h>

struct DockPanelInfo;
class DockLayoutPanel;
class DockWidgetPanelLayout;
class TitleBarWrapper;

class ZARVEL_DOCKING_EXPORT DockWidgetPanelPrivate : public DockPanelBasePrivate
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(DockWidgetPanel)
public:
    explicit DockWidgetPanelPrivate(DockPanelManager *manager);
    ~DockWidgetPanelPrivate() override;

    static DockWidgetPanelPrivate *get(const DockWidgetPanel *panel)
    { return static_cast<DockWidgetPanelPrivate *>(DockPanelBasePrivate::get(panel)); }

    bool isAutoHide() const override;
    void getMinMaxData(zvlMinMaxSize &data) const override;
    void init() override;
    void setPanelId(const QString &id) override;
    virtual Zarvel::DockPanelAreas allowedAreas() const;

    // Gives the panel an identifier when it has none.
    void idNeeded();
    // The engine's record for this panel, made (with an identifier) on demand;
    // null without an engine.
    DockPanelInfo *panelInfo();
    // The tab group that last held the panel in a floating window (true) or
    // docked (false); null when it is gone or never was.
    DockLayoutPanel *lastOwner(bool floating);
    void setRegistry(DockPanelRegistry *registry);

    void addActionToTitleBar();
    // Arms a drag of `dragPanel` (the panel itself when null) from `pos`.
    void mousePress(const QPoint &pos, DockPanelBase *dragPanel);
    void mouseMove(const QPoint &pos);
    void mouseRelease();
    bool isDragArmed() const { return m_pressPos != QPoint(-100, -100); }

public Q_SLOTS:
    void updateActions();
    void checkActions();
    void hideChanged(bool checked);
    void autoHideChanged(bool checked);
    void visibleChanged(bool checked);

Q_SIGNALS:
    // A press moved past the start distance: the drag of `dragPanel` begins
    // at the press position (in panel coordinates).
    void dragStarted(DockPanelBase *dragPanel, const QPoint &pressPos);

public:
    QAction *m_closeAction = nullptr;
    QAction *m_menuAction = nullptr;
    QAction *m_autoHideButtonAction = nullptr;
    QAction *m_autoHideAction = nullptr;
    QAction *m_floatAction = nullptr;
    QAction *m_dockAction = nullptr;
    QAction *m_hideAction = nullptr;
    QAction *m_visibleAction = nullptr;
    QPointer<QMenu> m_menu;
    QIcon m_icon;
    QString m_caption;
    int m_frameStyle = 0;
    DockWidgetPanel::DockPanelFeatures m_features = DockWidgetPanel::DockPanelFeatures(0xb7);
    Zarvel::DockPanelAreas m_allowedAreas = Zarvel::AllDockPanelAreas;
    QRect m_floatingGeometry;
    QPoint m_pressPos = QPoint(-100, -100);
    QPointer<DockPanelBase> m_dragPanel;
    DockWidgetPanelLayout *m_layout = nullptr;
    TitleBarWrapper *m_titleBarWrapper = nullptr;
};

// Holds whatever title bar a panel shows and turns presses and double clicks
// on it into drags and docking switches.
class ZARVEL_DOCKING_EXPORT TitleBarWrapper : public QWidget
{
    Q_OBJECT
public:
    explicit TitleBarWrapper(QWidget *parent);
    ~TitleBarWrapper() override;

    QWidget *titleBar() const { return m_titleBar; }
    void setTitleBar(QWidget *widget);

    bool eventFilter(QObject *watched, QEvent *event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static bool isNativeMouseButtons_linux();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    bool handleMousePressEvent(QMouseEvent *event);
    bool handleMouseDoubleClickEvent(QMouseEvent *event);

    // A host may delete the title bar it gave.
    QPointer<QWidget> m_titleBar;
};

// One title slot above one content slot.
class ZARVEL_DOCKING_EXPORT DockWidgetPanelLayout : public QLayout
{
    Q_OBJECT
public:
    enum Role
    {
        ContentRole = 0,
        TitleBarRole = 1
    };

    explicit DockWidgetPanelLayout(QWidget *parent);
    ~DockWidgetPanelLayout() override;

    void addItem(QLayoutItem *item) override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;

    void setWidgetForRole(Role role, QWidget *widget);
    QWidget *widgetForRole(Role role) const;
    QLayoutItem *itemForRole(Role role) const;
    int titleHeight() const;
    int minimumTitleWidth() const;
    QSize sizeFromContent(const QSize &content) const;
    void invalidate() override;

private:
    QLayoutItem *m_items[2] = {nullptr, nullptr};
    // Asked for again and again by every split above the panel: kept until
    // the layout is invalidated.
    mutable QSize m_sizeHint;
    mutable QSize m_minimumSize;
    mutable QSize m_maximumSize;
};

#endif // DOCKWIDGETPANEL_P_H
