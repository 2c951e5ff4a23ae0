// SPDX-License-Identifier: MIT
#ifndef BACKSTAGESHAREDWINDOW_P_H
#define BACKSTAGESHAREDWINDOW_P_H

#include <zarvelbase_global.h>

#include <QtCore/qhash.h>
#include <QtCore/qset.h>
#include <QtGui/qaccessibleobject.h>
#include <QtWidgets/qgraphicsscene.h>
#include <QtWidgets/qwidget.h>

QT_BEGIN_NAMESPACE
class QGraphicsProxyWidget;
QT_END_NAMESPACE

class BackstageSharedWindow;
class BackstageWidget;

// The scene a shared window is embedded in; tells the shared window when the
// scene is about to process its dirty items.
class ZARVEL_BASE_EXPORT QGraphicsSceneEx : public QGraphicsScene
{
public:
    explicit QGraphicsSceneEx(BackstageSharedWindow *window);

protected:
    bool event(QEvent *event) override;

private:
    BackstageSharedWindow *m_window;
    int m_processDirtyItemsIndex = -1;
};

class ZARVEL_BASE_EXPORT QGraphicsSceneExAccessible : public QAccessibleObject
{
public:
    explicit QGraphicsSceneExAccessible(QObject *object);
    static QAccessibleInterface *factory(const QString &className, QObject *object);

    bool isValid() const override { return true; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return -1; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text) const override;
    QAccessible::Role role() const override { return QAccessible::Grouping; }
    QAccessible::State state() const override { return QAccessible::State(); }
};

// One hidden window per top-level window that hosts carried widgets: the
// parent of those widgets, embedded in a scene of its own so that they lay
// out, repaint, take focus and open popups like live widgets.
class ZARVEL_BASE_EXPORT BackstageSharedWindow : public QWidget
{
public:
    explicit BackstageSharedWindow(QWidget *topLevel);
    ~BackstageSharedWindow() override;

    QGraphicsScene *scene() const;
    static bool setWindow(BackstageWidget *carrier);
    static void resetWindow(BackstageWidget *carrier);
    static void deleteNotUsed();
    static BackstageSharedWindow *windowFor(const QWidget *topLevel);
    static int windowCount();

    void addWidget(BackstageWidget *carrier);
    void removeWidget(BackstageWidget *carrier);
    bool containsWidget(BackstageWidget *carrier) const { return m_widgets.contains(carrier); }
    bool isEmpty() const { return m_widgets.isEmpty(); }
    void ensureSize(const QSize &size);
    void finalize();
    void updateRequest(bool fromWindow);

    static void activateScene(QGraphicsScene *scene, bool active);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sceneChanged(const QList<QRectF> &rects);

    mutable QGraphicsSceneEx m_scene;
    QSet<BackstageWidget *> m_widgets;
    QGraphicsProxyWidget *m_windowProxy = nullptr;
    // What the scene reported changed since the last repaint pass.
    QRegion m_sceneDirty;

    static QHash<QWidget *, BackstageSharedWindow *> *allBackstageWindows;
};

#endif // BACKSTAGESHAREDWINDOW_P_H
