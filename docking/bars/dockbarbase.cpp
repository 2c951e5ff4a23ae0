// SPDX-License-Identifier: MIT
#include "dockbarbase_p.h"

#include "dockbarmanager_p.h"
#include "dockbarsite_p.h"

#include <QtCore/qcoreapplication.h>
#include <QtWidgets/qlayout.h>

// ---------------------------------------------------------------------------
// DockBarBasePrivate

DockBarBasePrivate::DockBarBasePrivate()
    : m_dockRect(0, 0, -1, -1)
{
}

DockBarBasePrivate::~DockBarBasePrivate() = default;

// Flips the bar in dependency order: size policy, then layout, then the window around it, and the
// signal last, so receivers of orientationChanged() already see the final geometry. The current
// orientation returns early, without a relayout or a signal.
void DockBarBasePrivate::setOrientation(Qt::Orientation orientation)
{
    if (m_orientation == orientation)
        return;
    Q_Q(DockBarBase);
    m_orientation = orientation;
    // The bar keeps its size hint across its thickness and may stretch or shrink only along its
    // length.
    if (orientation == Qt::Vertical)
        q->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    else
        q->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The layout's cached sizes belong to the old direction; without this, adjustSize() below
    // could measure the parent from them.
    if (QLayout *layout = q->layout()) {
        layout->invalidate();
        layout->activate();
    }
    QWidget *parent = q->parentWidget();
    if (parent != nullptr && parent->isWindow()) {
        const QRect old = parent->geometry();
        parent->adjustSize();
        QRect now = parent->geometry();
        // The turned window is centred on the old left edge, halfway down. A 30x200 window at
        // (100, 50) that becomes 200x30 moves to (100 - 100, 50 + 100) = (0, 150). The vertical
        // case is the inverse: from there, 30x200 goes back to (0 + 100, 150 - 100) = (100, 50).
        if (orientation == Qt::Horizontal)
            now.moveTo(old.left() - now.width() / 2, old.top() + old.height() / 2);
        else
            now.moveTo(old.left() + old.width() / 2, old.top() - now.height() / 2);
        parent->setGeometry(now);
    }
    Q_EMIT orientationChanged(orientation);
}

DockBarManager *DockBarBasePrivate::barManager() const
{
    return m_barManager;
}

void DockBarBasePrivate::setBarManager(DockBarManager *manager)
{
    m_barManager = manager;
}

// ---------------------------------------------------------------------------
// DockBarBase

DockBarBase::DockBarBase(QWidget *parent, Qt::WindowFlags f)
    : DockBarBase(*new DockBarBasePrivate, parent, f)
{
}

DockBarBase::DockBarBase(DockBarBasePrivate &d, QWidget *parent, Qt::WindowFlags f)
    : QWidget(parent, f)
    , zvl_d_DockBarBase(&d)
{
    // The private object exists before its bar, so its q pointer is null until this line.
    d.q_ptr = this;
}

DockBarBase::~DockBarBase()
{
    Q_D(DockBarBase);
    // The manager goes first, and m_site is read only after that call, so a site cleared by it is
    // not asked again.
    if (DockBarManager *manager = d->m_barManager)
        DockBarManagerPrivate::get(manager)->removeDockBar(this, false);
    // A bar whose manager went first is still in its site's rows.
    if (DockBarSite *site = d->m_site) {
        site->removeDockBar(this, -1);
        d->m_site = nullptr;
    }
}

QString DockBarBase::id() const
{
    return objectName();
}

void DockBarBase::setId(const QString &id)
{
    setObjectName(id);
}

Qt::Orientation DockBarBase::orientation() const
{
    Q_D(const DockBarBase);
    return d->m_orientation;
}

void DockBarBase::setOrientation(Qt::Orientation orientation)
{
    Q_D(DockBarBase);
    d->setOrientation(orientation);
}

Zarvel::DockBarArea DockBarBase::dockBarArea() const
{
    Q_D(const DockBarBase);
    return d->m_area;
}

// Only passes the request on: m_area is not written here, and the result is the manager's. False
// without a manager, or for a value that is neither a docking position nor DockBarFloat.
bool DockBarBase::setDockBarArea(Zarvel::DockBarArea barPosition)
{
    Q_D(DockBarBase);
    DockBarManager *manager = d->m_barManager;
    if (manager == nullptr)
        return false;
    DockBarManagerPrivate *md = DockBarManagerPrivate::get(manager);
    if (isDockingPosition(barPosition))
        return md->addDockBarToDockArea(this, barPosition);
    if (barPosition == Zarvel::DockBarFloat)
        return md->floatControlBar(this);
    return false;
}

QString DockBarBase::caption() const
{
    Q_D(const DockBarBase);
    // The flag, not the text, decides, so a caption set to an empty string stays empty instead of
    // falling back to the window title.
    if (d->m_captionSet)
        return d->m_caption;
    DockBarManager *manager = d->m_barManager;
    QWidget *managed = manager != nullptr ? manager->managedWidget() : nullptr;
    if (managed == nullptr)
        return QString();
    // Looked up on each call, so the fallback follows later changes of the window title.
    const QString title = managed->window()->windowTitle();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

void DockBarBase::setCaption(const QString &caption)
{
    Q_D(DockBarBase);
    d->m_caption = caption;
    d->m_captionSet = true;
}
