// SPDX-License-Identifier: MIT
#include "officepopupmenu_p.h"

#include "ribbongallery.h"

#include <commonstyle.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidgetaction.h>

// Turns a QMenu into a host for widgets that the user can resize by dragging its lower right
// corner. addWidget decides from the gallery whether the menu is resizable and reserves room for
// the grip; showEvent then works out the smallest size, which needs setWidgetBar to have been
// called first. A press in the corner starts a drag, mouseMoveEvent resizes the menu and its
// direct galleries, and release or hiding ends it. During a drag the children ignore the mouse and
// an override cursor may be set, so both have to be undone afterwards.
int OfficePopupMenuPrivate::gripHeight() const
{
    Q_Q(const OfficePopupMenu);
    return q->style()->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonPopupMenuGripHeight), nullptr, q);
}

QRect OfficePopupMenuPrivate::gripStrip() const
{
    Q_Q(const OfficePopupMenu);
    const int w = q->width() - 1;
    const int h = q->height() - 1;
    // Both corners are inclusive: for a menu of 200 by 300 and a grip height of 10 this is (0,289)
    // to (199,299), 11 rows.
    return QRect(QPoint(0, h - gripHeight()), QPoint(w, h));
}

QRect OfficePopupMenuPrivate::gripCorner() const
{
    Q_Q(const OfficePopupMenu);
    const int g = gripHeight();
    const int w = q->width() - 1;
    const int h = q->height() - 1;
    // In the same 200 by 300 menu this gives (188,289) to (199,299); only a press in here starts a
    // resize.
    return QRect(QPoint(w - g - 1, h - g), QPoint(w, h));
}

QRect OfficePopupMenuPrivate::paintedGrip() const
{
    Q_Q(const OfficePopupMenu);
    const int w = q->width() - 1;
    const int h = q->height() - 1;
    // Lies one pixel inside the menu at the left, right and bottom, so it differs slightly from
    // the strip that is hit-tested.
    return QRect(QPoint(1, h - 1 - gripHeight()), QPoint(w - 1, h - 1));
}

// With true, mouse events pass through the direct children to the menu during the drag. Children
// that are windows, explicitly hidden or already transparent are left out of the list, so the call
// with false gives back exactly what was changed.
void OfficePopupMenuPrivate::setChildrenTransparent(bool transparent)
{
    Q_Q(OfficePopupMenu);
    if (transparent) {
        m_transparentChildren.clear();
        const QList<QWidget *> children = q->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *child : children) {
            if (child->isWindow() || (child->testAttribute(Qt::WA_WState_ExplicitShowHide) && child->isHidden()))
                continue;
            if (child->testAttribute(Qt::WA_TransparentForMouseEvents))
                continue;
            child->setAttribute(Qt::WA_TransparentForMouseEvents, true);
            m_transparentChildren.append(child);
        }
    } else {
        for (const QPointer<QWidget> &child : std::as_const(m_transparentChildren)) {
            if (!child.isNull())
                child->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        }
        m_transparentChildren.clear();
    }
}

// Override cursors form a stack in QGuiApplication, so the flag pairs each push with one pop;
// extra calls do nothing.
void OfficePopupMenuPrivate::restoreCursor()
{
    if (m_cursorSet) {
        m_cursorSet = false;
        QGuiApplication::restoreOverrideCursor();
    }
}

OfficePopupMenu::OfficePopupMenu(QWidget *parent)
    : QMenu(parent)
    , zvl_d_OfficePopupMenu(new OfficePopupMenuPrivate(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Without tracking, moves with no button down would not arrive and the resize cursor could not
    // show over the corner.
    setMouseTracking(true);
    setContentsMargins(1, 1, 1, 1);
}

OfficePopupMenu::~OfficePopupMenu()
{
    Q_D(OfficePopupMenu);
    d->restoreCursor();
}

OfficePopupMenu *OfficePopupMenu::createPopupMenu(QWidget *parent) { return new OfficePopupMenu(parent); }

QAction *OfficePopupMenu::addWidget(QWidget *widget)
{
    Q_D(OfficePopupMenu);
    auto *action = new QWidgetAction(this);
    action->setDefaultWidget(widget);
    addAction(action);
    // The last gallery added decides; other widgets leave the flag alone. isResizable reads the
    // size policy now, so that must be set before this call.
    if (auto *gallery = qobject_cast<RibbonGallery *>(widget))
        d->m_resizable = gallery->isResizable();
    // With a grip height of 10 the bottom margin becomes 12, which keeps items off the grip.
    setContentsMargins(1, 1, 1, d->m_resizable ? d->gripHeight() + 2 : 1);
    return action;
}

void OfficePopupMenu::setGripVisible(bool visible) { Q_D(OfficePopupMenu); d->m_showGrip = visible; }
bool OfficePopupMenu::isGripVisible() const { Q_D(const OfficePopupMenu); return d->m_showGrip; }
void OfficePopupMenu::setWidgetBar(QWidget *widget) { Q_D(OfficePopupMenu); d->m_widgetBar = widget; }

void OfficePopupMenu::showEvent(QShowEvent *event)
{
    Q_D(OfficePopupMenu);
    QWidget::showEvent(event);
    d->m_heightChange = 0;
    if (d->m_widgetBar.isNull())
        return;
    if (d->m_resizable) {
        d->m_minimumWidth = d->m_widgetBar->width() + 4;
        // A grip of 10, a gallery with a minimum hint of 60 and a plain action 22 high give 92. A
        // hint of -1 means the widget has no minimum, so its size hint counts.
        int height = d->gripHeight();
        const QList<QAction *> list = actions();
        for (QAction *action : list) {
            if (auto *widgetAction = qobject_cast<QWidgetAction *>(action)) {
                if (QWidget *widget = widgetAction->defaultWidget()) {
                    const int hint = widget->minimumSizeHint().height();
                    height += hint == -1 ? widget->sizeHint().height() : hint;
                }
            } else {
                height += actionGeometry(action).height();
            }
        }
        d->m_minimumHeight = height;
    }
    // Both stay -1 for a menu that was never resizable; the clamp turns that into 0, no minimum.
    setMinimumHeight(qMax(0, d->m_minimumHeight));
    setMinimumWidth(qMax(0, d->m_minimumWidth));
}

void OfficePopupMenu::hideEvent(QHideEvent *event)
{
    Q_D(OfficePopupMenu);
    d->restoreCursor();
    // A menu hidden in mid-drag may get no release, so the drag ends here.
    if (d->m_pressed) {
        d->m_pressed = false;
        d->m_heightChange = 0;
        d->setChildrenTransparent(false);
    }
    QMenu::hideEvent(event);
}

bool OfficePopupMenu::event(QEvent *event)
{
    Q_D(OfficePopupMenu);
    if (event->type() == QEvent::ChildAdded && d->m_resizable) {
        const QSize hint = sizeHint();
        if (hint.isValid() && hint.height() < d->m_minimumHeight)
            d->m_minimumHeight = hint.height();
    }
    const bool result = QMenu::event(event);
    // Runs after QMenu handled the resize, then the hosted widgets follow the new width; this is
    // how a gallery widens during a drag, where mouseMoveEvent leaves its width alone.
    if (event->type() == QEvent::Resize) {
        const QList<QAction *> list = actions();
        for (QAction *action : list) {
            auto *widgetAction = qobject_cast<QWidgetAction *>(action);
            if (widgetAction == nullptr || widgetAction->defaultWidget() == nullptr)
                continue;
            widgetAction->defaultWidget()->resize(width() - 3, actionGeometry(action).height());
        }
    }
    return result;
}

void OfficePopupMenu::paintEvent(QPaintEvent *event)
{
    Q_D(OfficePopupMenu);
    QMenu::paintEvent(event);
    if (windowOpacity() == 0.0)
        setWindowOpacity(0.99);
    if (d->m_resizable) {
        QPainter painter(this);
        QStyleOptionSizeGrip option;
        option.initFrom(this);
        option.rect = d->paintedGrip();
        style()->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGripBar), &option, &painter, this);
    }
}

void OfficePopupMenu::mousePressEvent(QMouseEvent *event)
{
    Q_D(OfficePopupMenu);
    if (d->m_resizable && event->button() == Qt::LeftButton) {
        const QPoint pos = event->position().toPoint();
        if (d->gripCorner().contains(pos)) {
            d->m_pressed = true;
            d->m_heightChange = 0;
            d->setChildrenTransparent(true);
            event->accept();
            return;
        }
        if (d->gripStrip().contains(pos)) {
            event->accept();
            return;
        }
    }
    QMenu::mousePressEvent(event);
}

void OfficePopupMenu::mouseMoveEvent(QMouseEvent *event)
{
    Q_D(OfficePopupMenu);
    if (!d->m_resizable) {
        if (d->m_pressed)
            event->accept();
        else
            QMenu::mouseMoveEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    if (d->m_pressed || d->gripCorner().contains(pos)) {
        if (!d->m_cursorSet) {
            d->m_cursorSet = true;
            QGuiApplication::setOverrideCursor(Qt::SizeFDiagCursor);
        }
    } else {
        d->restoreCursor();
    }
    if (!d->m_pressed) {
        QMenu::mouseMoveEvent(event);
        return;
    }
    const QPoint global = event->globalPosition().toPoint();
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    int gy = global.y();
    const int minimumWidth = qMax(0, d->m_minimumWidth);
    const int minimumHeight = qMax(0, d->m_minimumHeight);
    // The pointer's pixel is included: 300 pixels right of the origin gives a width of 301.
    const int newWidth = global.x() - origin.x() > minimumWidth ? global.x() - origin.x() + 1 : minimumWidth;
    int newHeight = 0;
    if (gy - origin.y() > minimumHeight) {
        newHeight = gy - origin.y() + 1;
    } else {
        newHeight = minimumHeight;
        // Pretends the pointer stands on the last allowed row, so the height change below matches
        // the clamped height.
        gy = origin.y() + minimumHeight - 1;
    }
    // Positive when shrinking. With the bottom at 299 and the pointer at 349 this is -50, and each
    // resizable gallery grows by 50, as the menu does.
    d->m_heightChange = mapToGlobal(QPoint(0, height() - 1)).y() - gy;
    const QList<RibbonGallery *> galleries = findChildren<RibbonGallery *>(QString(), Qt::FindDirectChildrenOnly);
    for (RibbonGallery *gallery : galleries) {
        if (!gallery->isResizable())
            continue;
        gallery->resize(gallery->width(), gallery->height() - d->m_heightChange);
        gallery->updateLayout();
    }
    resize(newWidth, newHeight);
    event->accept();
}

void OfficePopupMenu::mouseReleaseEvent(QMouseEvent *event)
{
    Q_D(OfficePopupMenu);
    const bool wasPressed = d->m_pressed;
    d->m_pressed = false;
    d->m_heightChange = 0;
    d->setChildrenTransparent(false);
    // The release that ends a resize is not a click on an item.
    if (wasPressed) {
        event->accept();
        return;
    }
    QMenu::mouseReleaseEvent(event);
}

void OfficePopupMenu::moveEvent(QMoveEvent *event)
{
    Q_D(OfficePopupMenu);
    Q_UNUSED(event);
    if (d->m_pressed)
        setCursor(Qt::SizeFDiagCursor);
}
