// SPDX-License-Identifier: MIT
#ifndef DOCKTOOLBAR_P_H
#define DOCKTOOLBAR_P_H

#include "dockbarbase_p.h"
#include "docktoolbar.h"

#include <QtCore/qbasictimer.h>
#include <QtCore/qpointer.h>

QT_BEGIN_NAMESPACE
class QMouseEvent;
class QVBoxLayout;
QT_END_NAMESPACE

class DockBarManager;
class DockBarWindow;
class DockTitleBar;
class DockToolBarLayout;

class ZARVEL_DOCKING_EXPORT DockToolBarPrivate : public DockBarBasePrivate
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(DockToolBar)
public:
    DockToolBarPrivate();
    ~DockToolBarPrivate() override;

    static DockToolBarPrivate *get(const DockToolBar *bar)
    {
        return const_cast<DockToolBarPrivate *>(bar->d_func());
    }

    void initialization();
    bool isFloating() const { return m_area == Zarvel::DockBarFloat; }
    bool isDragging() const { return m_dragging; }
    void initStyleOption(QStyleOptionToolBar *option) const;
    QRect toolBarHandleRect() const;
    DockBarWindow *getDockBarWindow();
    DockBarWindow *dockBarWindow() const { return m_window; }
    void activateMainWindow();
    void initDragMode(const QPoint &pos, bool fromWindow);
    void endDragMode();
    bool mousePressEvent(QMouseEvent *event);
    bool mouseMoveEvent(QMouseEvent *event);
    bool mouseReleaseEvent(QMouseEvent *event);
    void styleChanged();

    // One pointer step of a drag at a global position, the same whether the
    // window system or a test's drag loop delivers it; false when not taken.
    bool dragMoveTo(const QPoint &localPos, const QPoint &globalPos);

public:
    bool m_iconSizeExplicit = false;
    bool m_movable = true;
    Qt::ToolButtonStyle m_toolButtonStyle = Qt::ToolButtonIconOnly;
    QSize m_iconSize = QSize(-1, -1);
    DockToolBarLayout *m_layout = nullptr;
    QPointer<DockBarWindow> m_window;
    bool m_dragging = false;
    QPoint m_pressPos = QPoint(-100, -100);
    QBasicTimer m_popupTimer;
};

// The floating window of one tool bar: a title bar above the bar.
class ZARVEL_DOCKING_EXPORT DockBarWindow : public QWidget
{
    Q_OBJECT
public:
    explicit DockBarWindow(DockBarManager *manager);
    ~DockBarWindow() override;

    DockTitleBar *titleBar() const { return m_titleBar; }
    DockToolBar *toolBar() const { return m_toolBar; }
    void setDockBar(DockToolBar *bar);
    void moveToMouse(const QPoint &globalPos);
    // Lets go of the bar without touching its area (the bar is going away).
    void detachBar();

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QPointer<DockBarManager> m_manager;
    QPointer<DockToolBar> m_toolBar;
    DockTitleBar *m_titleBar = nullptr;
    QVBoxLayout *m_layout = nullptr;
    QAction *m_closeAction = nullptr;
};

#endif // DOCKTOOLBAR_P_H
