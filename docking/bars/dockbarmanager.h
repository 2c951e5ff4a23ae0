// SPDX-License-Identifier: MIT
#ifndef DOCKBARMANAGER_H
#define DOCKBARMANAGER_H

#include <zarveldocking_global.h>
#include <zarvel.h>

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qrect.h>

#include <memory>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

class DockBarBase;
class DockBarManagerPrivate;
class DockToolBar;

// Owns the tool bars of one window: four bar sites along its edges, the
// registered bars, where each is docked or floating.
class ZARVEL_DOCKING_EXPORT DockBarManager : public QObject
{
    Q_OBJECT
public:
    explicit DockBarManager(QWidget *widget);
    ~DockBarManager() override;

    QWidget *managedWidget() const;
    DockToolBar *addToolBar(const QString &name, Zarvel::DockBarArea dockBarArea);
    bool insertDockBar(DockToolBar *toolBar, Zarvel::DockBarArea dockBarArea);
    void insertDockBar(DockToolBar *before, DockToolBar *toolBar);
    void moveDockBar(DockToolBar *before, DockToolBar *toolBar);
    void removeDockBar(DockToolBar *toolBar);
    void clearDockBars();
    const QList<DockBarBase *> &dockBars() const;
    int dockBarCount() const;
    DockBarBase *dockBarAt(int index) const;
    QList<DockToolBar *> toolBars() const;
    QWidget *centralWidget() const;
    void setCentralWidget(QWidget *widget);
    QRect updateLayoutGeometry(const QRect &rect);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(DockBarManager)
    Q_DISABLE_COPY_MOVE(DockBarManager)
};

#endif // DOCKBARMANAGER_H
