// SPDX-License-Identifier: MIT
#ifndef DOCKWIDGETPANEL_H
#define DOCKWIDGETPANEL_H

#include <ZarvelDocking/dockpanelbase.h>
#include <ZarvelBase/zarvel.h>

#include <QtGui/qicon.h>

QT_BEGIN_NAMESPACE
class QAction;
class QMenu;
class QStyleOptionFrame;
QT_END_NAMESPACE

class DockWidgetPanelPrivate;

// The panel that carries a host's content widget under a title bar. It never
// moves itself: every change of state is a request to its manager, and its
// state is read from where it sits in the panel tree.
class ZARVEL_DOCKING_EXPORT DockWidgetPanel : public DockPanelBase
{
    Q_OBJECT
    Q_PROPERTY(DockPanelFeatures features READ features WRITE setFeatures NOTIFY featuresChanged)
    Q_PROPERTY(Zarvel::DockPanelAreas allowedAreas READ allowedAreas WRITE setAllowedAreas NOTIFY allowedAreasChanged)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon)
    Q_PROPERTY(bool closed READ isClosed)
    Q_PROPERTY(bool autoHide READ isAutoHide)
    Q_PROPERTY(bool isFloat READ isFloat WRITE setFloat)
public:
    // Stored in saved layouts: keep the values.
    enum DockPanelFeature
    {
        NoDockPanelFeatures = 0,
        DockPanelClosable = 0x01,
        DockPanelHideable = 0x02,
        DockPanelFloatable = 0x04,
        AllDockPanelFeatures = DockPanelClosable | DockPanelHideable | DockPanelFloatable,
        DockPanelNoCaption = 0x08,
        DockPanelMenuButton = 0x10,
        DockPanelDockable = 0x20,
        DockPanelFloatableByTabDoubleClick = 0x40,
        DockPanelFloatableByCaptionDoubleClick = 0x80,
        DockPanelHoverShow = 0x400,
        DockPanelFeatureMask = 0xfff
    };
    Q_DECLARE_FLAGS(DockPanelFeatures, DockPanelFeature)
    Q_FLAG(DockPanelFeatures)

    explicit DockWidgetPanel(DockPanelManager *manager);
    DockWidgetPanel(const QString &caption, DockPanelManager *manager);
    ~DockWidgetPanel() override;

    QWidget *widget() const;
    void setWidget(QWidget *widget);
    bool isValid() const;

    QWidget *titleBar() const;
    void setTitleBar(QWidget *widget);

    QString caption() const;
    QIcon icon() const;
    void setIcon(const QIcon &icon);

    QMenu *menuButton() const;
    void setMenuButton(QMenu *menu);
    QAction *visibleAction() const;

    // The panel's own features with the manager's defaults; 0 without a
    // manager.
    DockPanelFeatures features() const;
    void setFeatures(DockPanelFeatures features);

    Zarvel::DockPanelAreas allowedAreas() const;
    void setAllowedAreas(Zarvel::DockPanelAreas areas);
    bool isAreaAllowed(Zarvel::DockPanelAreas areas) const;

    bool isClosed() const;
    bool isAutoHide() const;
    bool isFloat() const;
    bool isActive() const;

    void showPanel();
    void closePanel();
    // Asks the manager to hide the panel's group at its side, or to dock it back.
    void setAutoHide(bool set);
    // Floats the panel (with its group), or docks it back where it was.
    void setFloat(bool set);
    void activate();
    void deactivate();

    void initStyleOption(QStyleOptionFrame *option) const;

    void setParentPanel(DockPanelBase *panelBase) override;

public Q_SLOTS:
    void setCaption(const QString &caption);

Q_SIGNALS:
    void featuresChanged(DockWidgetPanel::DockPanelFeatures features);
    void allowedAreasChanged(Zarvel::DockPanelAreas allowedAreas);

protected:
    explicit DockWidgetPanel(DockWidgetPanelPrivate &d);

    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Q_DECLARE_PRIVATE_D(zvl_d_DockPanelBase, DockWidgetPanel)
    Q_DISABLE_COPY_MOVE(DockWidgetPanel)
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DockWidgetPanel::DockPanelFeatures)

#endif // DOCKWIDGETPANEL_H
