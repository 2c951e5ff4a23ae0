// SPDX-License-Identifier: MIT
#ifndef DOCKPANELMANAGER_H
#define DOCKPANELMANAGER_H

#include <zarveldocking_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

class DockLayoutPanel;
class DockPanelManagerPrivate;
class DockPanelOptions;
class DockWidgetPanel;

// Docks panels into one widget, the managed widget: owns that widget's
// layout engine and the options its panels share.
class ZARVEL_DOCKING_EXPORT DockPanelManager : public QObject
{
    Q_OBJECT
public:
    explicit DockPanelManager(QWidget *widget);
    ~DockPanelManager() override;

    QWidget *managedWidget() const;
    DockPanelOptions *options() const;
    DockLayoutPanel *layoutPanel() const;

    int margin() const;
    void setMargin(int margin);

    QList<DockWidgetPanel *> widgetPanelList() const;

    QWidget *centralWidget() const;
    void setCentralWidget(QWidget *widget);

    // Records every split's present lengths as the sizes its panels ask for.
    void bestFit();

    // Structural changes between the outermost pair recalculate the layout
    // once, when it closes.
    void beginUpdate();
    void endUpdate();

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(DockPanelManager)
    Q_DISABLE_COPY_MOVE(DockPanelManager)
};

#endif // DOCKPANELMANAGER_H
