// SPDX-License-Identifier: MIT
#ifndef DOCKBARMANAGER_P_H
#define DOCKBARMANAGER_P_H

#include "dockbarmanager.h"
#include "dockpanelmanager.h"
#include "dockmainwindowlayout_p.h"

#include <QtCore/qmap.h>
#include <QtCore/qpointer.h>

QT_BEGIN_NAMESPACE
class QMenu;
QT_END_NAMESPACE

class DockBarSite;
class IXmlStreamReader;
struct DockBarLayoutDescription;

ZARVEL_DOCKING_EXPORT bool isDockingPosition(Zarvel::DockBarArea area);
ZARVEL_DOCKING_EXPORT int generationSimpleBarID();

class ZARVEL_DOCKING_EXPORT DockBarManagerPrivate : public QObject, public DockBarLayoutClient
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(DockBarManager)
public:
    DockBarManagerPrivate();
    ~DockBarManagerPrivate() override;
    static DockBarManagerPrivate *get(const DockBarManager *manager) { return const_cast<DockBarManagerPrivate *>(manager->d_func()); }

    void initialization();
    void makeDockBarSite();
    bool addDockBarToSite(DockBarBase *bar, QRect *rect, DockBarSite *site);
    bool addDockBarToDockArea(DockBarBase *bar, Zarvel::DockBarArea area);
    bool floatControlBar(DockBarBase *bar);
    DockBarSite *areaBars(Zarvel::DockBarArea area) const;
    DockBarSite *canDock(const QPoint &globalPos, DockBarSite *current) const;
    int calcMaxHeightBars() const;
    DockBarBase *toolBarById(const QString &id) const;
    void removeDockBar(DockBarBase *bar, bool destroy);
    void clearDockBars();
    void assignUniqueName() const;
    void invalidateManagedLayout(bool activate) const;

    // Loading in stages, so that a caller restoring several layouts at once
    // changes none until all are read: reads a whole document and checks it
    // against the registered bars (no bar moves; false with the reason),
    // then applies it.
    bool readLayout(IXmlStreamReader *reader, DockBarLayoutDescription &description, QString *error);
    void applyLayout(const DockBarLayoutDescription &description);

    // The main window layout's side.
    QRect placeBarSites(const QRect &rect) override;
    QMenu *createToolBarsContextMenu() override;
    QSize barSitesExtent() const override;

    DockBarManager *q_ptr = nullptr;
    QList<DockBarBase *> m_bars;
    QMap<uint, QPointer<DockBarSite>> m_sites;
    // Why the last save or load answered false.
    QString m_stateError;
};

#endif // DOCKBARMANAGER_P_H
