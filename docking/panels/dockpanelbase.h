// SPDX-License-Identifier: MIT
#ifndef DOCKPANELBASE_H
#define DOCKPANELBASE_H

#include <ZarvelDocking/zarveldocking_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qsize.h>
#include <QtWidgets/qwidget.h>

class DockLayoutEngine;
class DockPanelBasePrivate;
class DockPanelManager;
class DockWindowBase;

// The smallest and largest size a panel accepts; a fresh one allows anything.
struct zvlMinMaxSize
{
    QSize minimumSize = QSize(0, 0);
    QSize maximumSize = QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
};

// Every element of a docking layout: widget panels at the leaves, layout
// panels inside. A panel enters and leaves the panel tree only through
// setParentPanel.
class ZARVEL_DOCKING_EXPORT DockPanelBase : public QWidget
{
    Q_OBJECT
public:
    ~DockPanelBase() override;

    QString id() const;
    void setId(const QString &id);

    DockPanelBase *parentPanel() const;
    virtual void setParentPanel(DockPanelBase *panelBase);
    DockWindowBase *dockWindow() const;
    virtual void setDockWindow(DockWindowBase *dockWindow);
    DockWindowBase *topDockWindow() const;
    DockPanelManager *dockManager() const;

    QList<DockPanelBase *> findPanels(const char *className, bool ignoreEmpty = true) const;

    virtual void focusChanged(QWidget *oldWidget, QWidget *newWidget);
    virtual void childLayoutChanged();
    virtual void parentLayoutChanged();
    virtual void insertChildPanel(DockPanelBase *panel);
    virtual void removeChildPanel(DockPanelBase *panel);

protected:
    explicit DockPanelBase(DockPanelBasePrivate &d);

    // One private part per panel, made by the most derived class and owned
    // here; the layout code calls its virtual hooks, and the derived panels
    // reach it under their own type.
    ZVL_DECLARE_PRIVATE(DockPanelBase)

private:
    Q_DISABLE_COPY_MOVE(DockPanelBase)
};

#endif // DOCKPANELBASE_H
