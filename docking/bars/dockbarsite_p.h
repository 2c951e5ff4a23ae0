// SPDX-License-Identifier: MIT
#ifndef DOCKBARSITE_P_H
#define DOCKBARSITE_P_H

#include <zarveldocking_global.h>
#include <zarvel.h>

#include "dockbarmanager_p.h"

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtWidgets/qwidget.h>

#include <memory>

// Declares the widget that holds the bars of one window edge and the private part that does its
// work. The widget's calls edit or read the private row list, and the private part turns that list
// into geometry through DockData records that live for one layout pass. Setup has an order: the
// constructor fixes the edge, and the manager is handed to the private part afterwards.
class DockBarBase;
class DockBarSitePrivate;

// The strip along one edge of a window in which tool bars dock, in rows
// (columns on the left and right edges).
class ZARVEL_DOCKING_EXPORT DockBarSite : public QWidget
{
    Q_OBJECT
public:
    DockBarSite(Zarvel::LayoutArea area, QWidget *parent);
    ~DockBarSite() override;

    void addDockBar(DockBarBase *bar, QRect *rect);
    bool removeDockBar(DockBarBase *bar, int except);
    DockBarBase *dockedToolBar(int index) const;
    int dockedCount() const;
    int dockedVisibleCount() const;
    Zarvel::DockBarArea dockBarArea() const;
    Qt::Orientation orientation() const;
    void visibleToolbars(int index, QList<DockBarBase *> &list) const;
    // The row list: bars, with a null entry closing each row (and one ahead).
    QList<DockBarBase *> rowList() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(DockBarSite)
    Q_DISABLE_COPY_MOVE(DockBarSite)
};

class ZARVEL_DOCKING_EXPORT DockBarSitePrivate : public QObject
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(DockBarSite)
public:
    // Working record of one bar while its line is laid out. On left and right sites `rect` is held
    // transposed until the geometry is applied.
    struct DockData
    {
        DockBarBase *bar = nullptr;
        QRect rect;
        QRect collectedRect;
        // Place in the list given to collectSortData(), before sorting; it decides who gives way
        // in an overlap.
        int index = 0;
        int minimumLength = 0;
        // Sum of minimumLength over the records ahead, which is room this bar must leave free.
        int lengthBefore = 0;
    };
    using DockDataVector = QList<DockData>;

    DockBarSitePrivate();
    ~DockBarSitePrivate() override;
    static DockBarSitePrivate *get(const DockBarSite *site) { return const_cast<DockBarSitePrivate *>(site->d_func()); }

    void initialization(Zarvel::LayoutArea area);
    // Until this is called rowThickness() is 0, so horizontal rows get no height.
    void setDockBarManager(DockBarManager *manager) { m_barManager = manager; }
    void updateLayout(const QRect &rect);
    int insertControlBar(DockBarBase *bar, const QPoint &point);
    int findControlBar(DockBarBase *bar, int except) const;
    void adjustExpandBars() {}
    void collectSortData(DockDataVector &records, const QList<DockBarBase *> &bars, const QPoint &origin) const;
    int calculateLength(DockDataVector &records, int length) const;
    int adjustWidthForLine(const QList<DockBarBase *> &bars, const QPoint &origin, int length, int &overflowIndex);
    int adjustWidthForLine(QList<DockBarBase *> bars, QPoint origin, int length);
    int calculateMaximumLength(const QList<DockBarBase *> &bars) const;
    void updateGeometryBarsByData(const DockDataVector &records);
    QSize updateLayout(int length, QRect &rect);

    bool horizontal() const { return m_orientation == Qt::Horizontal; }
    int rowThickness() const;

    DockBarSite *q_ptr = nullptr;
    QPointer<DockBarManager> m_barManager;
    Zarvel::LayoutArea m_area = Zarvel::TopArea;
    Qt::Orientation m_orientation = Qt::Horizontal;
    // The entries are plain pointers, so a bar has to be taken out before it is deleted.
    QList<DockBarBase *> m_rowList;
    QPointer<DockMainWindowLayout> m_mainWindowLayout;
};

#endif // DOCKBARSITE_P_H
