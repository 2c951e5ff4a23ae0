// SPDX-License-Identifier: MIT
#ifndef DOCKBARBASE_P_H
#define DOCKBARBASE_P_H

#include "dockbarbase.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>

class DockBarManager;
class DockBarSite;

// Hidden by the host (hide(), setVisible(false)), not merely not shown yet
// because its window is not.
inline bool zvl_isExplicitlyHidden(const QWidget *widget)
{
    return widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

class ZARVEL_DOCKING_EXPORT DockBarBasePrivate : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Qt::Orientation orientation READ orientation NOTIFY orientationChanged)
    Q_DECLARE_PUBLIC(DockBarBase)
public:
    DockBarBasePrivate();
    ~DockBarBasePrivate() override;

    static DockBarBasePrivate *get(const DockBarBase *bar) { return const_cast<DockBarBasePrivate *>(bar->d_func()); }

    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation);
    DockBarManager *barManager() const;
    void setBarManager(DockBarManager *manager);

Q_SIGNALS:
    void orientationChanged(Qt::Orientation orientation);

public:
    DockBarBase *q_ptr = nullptr;
    Qt::Orientation m_orientation = Qt::Horizontal;
    Zarvel::DockBarArea m_area = Zarvel::DockBarTop;
    // Sites and the manager are widgets/objects of the host's tree: a host may
    // delete either while the bar lives on.
    QPointer<DockBarSite> m_site;
    QRect m_dockRect;
    QRect m_floatRect;
    QString m_caption;
    bool m_captionSet = false;
    QPointer<DockBarManager> m_barManager;
};

#endif // DOCKBARBASE_P_H
