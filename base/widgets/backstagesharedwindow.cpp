// SPDX-License-Identifier: MIT
#include "backstagesharedwindow_p.h"
#include "backstagewidget.h"

#include <qtprivate_p.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qmetaobject.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qgraphicsproxywidget.h>

namespace
{
// The window proxy hands out proxies for the hosted widgets, which are
// children of the embedded window and not windows themselves.
class WindowProxy : public QGraphicsProxyWidget
{
public:
    // Qt can only make such a proxy for a descendant of the widget this proxy carries, so the
    // child has to be parented into the window first.
    QGraphicsProxyWidget *proxyForChild(QWidget *child) { return createProxyForChildWidget(child); }
};

// One factory serves the scenes of the whole process, so the first scene installs it and later
// ones skip that; it stays installed when the windows are gone.
bool accessibilityFactoryInstalled = false;
} // namespace

// Maps each top-level window to its shared window. It exists only while it has entries: the first
// constructor creates it and finalize() deletes it with the last entry, so null means there are no
// windows.
QHash<QWidget *, BackstageSharedWindow *> *BackstageSharedWindow::allBackstageWindows = nullptr;

QGraphicsSceneEx::QGraphicsSceneEx(BackstageSharedWindow *window)
    : QGraphicsScene(nullptr)
    , m_window(window)
{
    // Looks up a private slot of Qt by its signature. If there is no such slot the index is -1,
    // and event() then skips its check.
    m_processDirtyItemsIndex = QGraphicsScene::staticMetaObject.indexOfSlot("_q_processDirtyItems()");
    // The class has no meta-object of its own, so its class name reads as that of a plain
    // QGraphicsScene. This property is what the accessibility factory tells it by.
    setProperty("zvl_sharedWindow", true);
    if (!accessibilityFactoryInstalled) {
        accessibilityFactoryInstalled = true;
        QAccessible::installFactory(&QGraphicsSceneExAccessible::factory);
    }
}

bool QGraphicsSceneEx::event(QEvent *event)
{
    // Runs before the base class handles the same event, so the carriers hear of the regions
    // gathered so far before the scene processes its dirty items.
    if (event->type() == QEvent::MetaCall && m_processDirtyItemsIndex >= 0
        && ZvlQtPrivate::metaCallMethodIndex(event) == m_processDirtyItemsIndex)
        m_window->updateRequest(false);
    return QGraphicsScene::event(event);
}

QGraphicsSceneExAccessible::QGraphicsSceneExAccessible(QObject *object)
    : QAccessibleObject(object)
{ }

QAccessibleInterface *QGraphicsSceneExAccessible::factory(const QString &className, QObject *object)
{
    Q_UNUSED(className);
    auto *scene = qobject_cast<QGraphicsScene *>(object);
    // Null tells Qt that this factory does not serve the object, so ordinary scenes keep the
    // interface they would have had anyway.
    if (scene == nullptr || !scene->property("zvl_sharedWindow").toBool())
        return nullptr;
    return new QGraphicsSceneExAccessible(object);
}

QAccessibleInterface *QGraphicsSceneExAccessible::parent() const
{
    // The constructor gives the scene no parent, and the query returns null for a null object.
    return QAccessible::queryAccessibleInterface(object()->parent());
}

QString QGraphicsSceneExAccessible::text(QAccessible::Text) const
{
    return object()->objectName();
}

BackstageSharedWindow::BackstageSharedWindow(QWidget *topLevel)
    : QWidget(nullptr)
    , m_scene(this)
{
    // Keeps windows opened by the hosted widgets, such as menus, as real top-level windows instead
    // of having Qt embed them in the scene.
    setWindowFlags(windowFlags() | Qt::BypassGraphicsProxyWidget);
    setGeometry(QRect(0, 0, 400, 200));
    m_scene.setSceneRect(QRectF(0, 0, 400, 200));
    auto *proxy = new WindowProxy;
    proxy->setWidget(this);
    m_scene.addItem(proxy);
    m_windowProxy = proxy;
    activateScene(&m_scene, true);
    // The scene reports what its items repainted; the hosted widgets lie at
    // their view positions in this window, whose proxy sits at the origin.
    QObject::connect(&m_scene, &QGraphicsScene::changed, this, &BackstageSharedWindow::sceneChanged);

    if (allBackstageWindows == nullptr)
        allBackstageWindows = new QHash<QWidget *, BackstageSharedWindow *>;
    // From here on setWindow() finds this window. The entry and the event filter belong together,
    // and finalize() takes back both.
    allBackstageWindows->insert(topLevel, this);
    topLevel->installEventFilter(this);
    // Takes over the state of the top-level window as it is now; later shows and hides come in
    // through eventFilter().
    setVisible(topLevel->isVisible());
    activateScene(&m_scene, topLevel->isActiveWindow());
}

BackstageSharedWindow::~BackstageSharedWindow()
{
    // A proxy deletes the widget it carries: the hosted widgets leave first,
    // parentless, still owned by their carriers.
    while (!m_widgets.isEmpty()) {
        BackstageWidget *carrier = *m_widgets.begin();
        removeWidget(carrier);
        carrier->m_sharedWindow = nullptr;
    }
    // May be the second call, after resetWindow(). The proxy is then already null and the registry
    // holds no entry for this window, so nothing is done twice.
    finalize();
}

QGraphicsScene *BackstageSharedWindow::scene() const
{
    return &m_scene;
}

void BackstageSharedWindow::activateScene(QGraphicsScene *scene, bool active)
{
    if (scene == nullptr || scene->isActive() == active)
        return;
    QEvent event(active ? QEvent::WindowActivate : QEvent::WindowDeactivate);
    qt_sendSpontaneousEvent(scene, &event);
}

BackstageSharedWindow *BackstageSharedWindow::windowFor(const QWidget *topLevel)
{
    if (allBackstageWindows == nullptr)
        return nullptr;
    return allBackstageWindows->value(const_cast<QWidget *>(topLevel), nullptr);
}

int BackstageSharedWindow::windowCount()
{
    return allBackstageWindows == nullptr ? 0 : int(allBackstageWindows->size());
}

// Returns true only when the carrier was put into another window than before, which tells
// syncToView() to apply geometry and visibility again. False covers both a missing view widget and
// an unchanged window.
bool BackstageSharedWindow::setWindow(BackstageWidget *carrier)
{
    if (carrier == nullptr || carrier->viewWidget() == nullptr)
        return false;
    QWidget *topLevel = carrier->viewWidget()->window();
    BackstageSharedWindow *window = windowFor(topLevel);
    if (window != nullptr && carrier->m_sharedWindow == window)
        return false;
    if (window == nullptr)
        window = new BackstageSharedWindow(topLevel);
    // The target window has registered itself by now, so letting go of the old one cannot empty
    // the registry and delete it in between.
    resetWindow(carrier);
    window->addWidget(carrier);
    carrier->m_sharedWindow = window;
    return true;
}

void BackstageSharedWindow::addWidget(BackstageWidget *carrier)
{
    m_widgets.insert(carrier);
    QWidget *hosted = carrier->widget();
    if (hosted == nullptr)
        return;
    if (carrier->m_proxy != nullptr) {
        carrier->m_proxy->setWidget(nullptr);
        delete carrier->m_proxy;
        carrier->m_proxy = nullptr;
    }
    // Has to come before the proxy is made, which needs the widget inside the embedded window.
    // QWidget::setParent also hides the widget; syncToView() shows it again.
    hosted->setParent(this);
    if (m_windowProxy != nullptr)
        carrier->m_proxy = static_cast<WindowProxy *>(m_windowProxy)->proxyForChild(hosted);
}

void BackstageSharedWindow::removeWidget(BackstageWidget *carrier)
{
    if (!m_widgets.remove(carrier))
        return;
    if (carrier->m_proxy != nullptr) {
        carrier->m_proxy->setWidget(nullptr);
        delete carrier->m_proxy;
        carrier->m_proxy = nullptr;
    }
    if (QWidget *hosted = carrier->widget())
        hosted->setParent(nullptr);
}

// Only grows, each side on its own: a window of 400 by 200 asked for 300 by 500 becomes 400 by
// 500. The scene rectangle follows, so that it covers the whole window.
void BackstageSharedWindow::ensureSize(const QSize &size)
{
    const QSize current = this->size();
    if (current.width() >= size.width() && current.height() >= size.height())
        return;
    const QSize grown(qMax(current.width(), size.width()), qMax(current.height(), size.height()));
    resize(grown);
    m_scene.setSceneRect(QRectF(QPointF(0, 0), QSizeF(grown)));
}

void BackstageSharedWindow::resetWindow(BackstageWidget *carrier)
{
    if (carrier == nullptr)
        return;
    if (BackstageSharedWindow *window = carrier->m_sharedWindow) {
        window->removeWidget(carrier);
        // The last carrier has left. finalize() unregisters the window at once, so windowFor() no
        // longer finds it, while the deletion waits because this can run inside the window's own
        // event filter.
        if (window->isEmpty()) {
            window->finalize();
            window->deleteLater();
        }
    }
    carrier->m_sharedWindow = nullptr;
}

void BackstageSharedWindow::finalize()
{
    if (m_windowProxy != nullptr) {
        // The proxy would delete the widget it carries, which is this window, so it has to let go
        // first.
        m_windowProxy->setWidget(nullptr);
        delete m_windowProxy;
        m_windowProxy = nullptr;
    }
    if (allBackstageWindows == nullptr)
        return;
    // The window does not store its top-level widget, so the entry is searched by value. The loop
    // must stop after the erase, which invalidates the iterator.
    for (auto it = allBackstageWindows->begin(); it != allBackstageWindows->end(); ++it) {
        if (it.value() == this) {
            it.key()->removeEventFilter(this);
            allBackstageWindows->erase(it);
            break;
        }
    }
    if (allBackstageWindows->isEmpty()) {
        delete allBackstageWindows;
        allBackstageWindows = nullptr;
    }
}

void BackstageSharedWindow::deleteNotUsed()
{
    // The scan starts anew after each deletion, because the destructor removes the entry from the
    // hash and, with the last one, deletes the hash itself.
    for (;;) {
        if (allBackstageWindows == nullptr)
            return;
        BackstageSharedWindow *unused = nullptr;
        for (BackstageSharedWindow *window : std::as_const(*allBackstageWindows)) {
            if (window->isEmpty()) {
                unused = window;
                break;
            }
        }
        if (unused == nullptr)
            return;
        delete unused;
    }
}

bool BackstageSharedWindow::event(QEvent *event)
{
    if (event->type() == QEvent::UpdateRequest)
        updateRequest(true);
    return QWidget::event(event);
}

bool BackstageSharedWindow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show: show(); break;
    case QEvent::Hide: hide(); break;
    case QEvent::Destroy:
        // resetWindow may finalise and schedule this window's deletion; the
        // set only shrinks, so the loop ends.
        while (!m_widgets.isEmpty())
            resetWindow(*m_widgets.begin());
        break;
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void BackstageSharedWindow::sceneChanged(const QList<QRectF> &rects)
{
    // Rounds outward so that no partly covered pixel is lost: a rectangle at (0.5, 0.5) of 10 by
    // 10 becomes (0, 0) of 11 by 11.
    for (const QRectF &rect : rects)
        m_sceneDirty += rect.toAlignedRect();
    updateRequest(false);
}

void BackstageSharedWindow::updateRequest(bool fromWindow)
{
    Q_UNUSED(fromWindow);
    // Taken and cleared before any signal goes out, so that what the slots cause to change is
    // gathered for the next pass and not wiped by this one.
    const QRegion sceneDirty = m_sceneDirty;
    m_sceneDirty = QRegion();
    // Copy: a slot of the signal may release a carrier.
    const QList<BackstageWidget *> carriers = m_widgets.values();
    for (BackstageWidget *carrier : carriers) {
        QWidget *hosted = carrier->widget();
        if (hosted == nullptr || !m_widgets.contains(carrier))
            continue;
        QRegion region = carrier->m_pendingRegion;
        carrier->m_pendingRegion = QRegion();
        // Each carrier hears only of its own part. With (0, 0) 50 by 50 dirty and a widget at (40,
        // 40) of 100 by 100, it is told of (40, 40) 10 by 10.
        region += sceneDirty.intersected(hosted->geometry());
        if (region.isEmpty())
            continue;
        QList<QRectF> rects;
        for (const QRect &rect : region)
            rects.append(QRectF(rect));
        Q_EMIT carrier->changed(rects);
    }
}
