// SPDX-License-Identifier: MIT
#ifndef ABSTRACTTABBAR_P_H
#define ABSTRACTTABBAR_P_H

#include "abstracttabbar.h"
#include "scrollwidgetbar.h"

#include <QtCore/qvariantanimation.h>
#include <QtGui/qpixmap.h>

QT_BEGIN_NAMESPACE
class QHBoxLayout;
QT_END_NAMESPACE

class MovableTabWidget;
class ScrollContainer;
class DragTabAnimation;

class ZARVEL_BASE_EXPORT AbstractTabBarPrivate
{
public:
    static AbstractTabBarPrivate *get(AbstractTabBar *bar) { return bar->d_func(); }
    static const AbstractTabBarPrivate *get(const AbstractTabBar *bar) { return bar->d_func(); }

    bool validIndex(int index) const { return index >= 0 && index < tabs.size(); }
    // Whether the tabs run from the right, in the bar or in its scroll view.
    bool mirrored(const AbstractTabBar *bar) const;
    // Puts a side widget into the list at a place already checked.
    void insertSideItem(AbstractTabBar *bar, int index, QWidget *widget, int stretch, Qt::Alignment alignment,
                        bool rightSide);
    void sideWidgetDestroyed(AbstractTabBar *bar, QObject *object);
    void updateFocusStops();

    int currentIndex = -1;
    int pressedIndex = -1;
    int dragStartIndex = -1;
    int firstVisible = 0;
    int lastVisible = -1;
    bool layoutDirty = false;
    QList<AbstractTab *> tabs;
    QList<AbstractTab *> visibleTabs;
    QSize iconSize = QSize(-1, -1);
    Qt::TextElideMode elideMode = Qt::ElideNone;
    bool tabsClosable = false;
    QPoint dragStartPosition;
    bool movable = false;
    bool dragInProgress = false;
    AbstractTabBar::SelectionBehavior selectionBehaviorOnRemove = AbstractTabBar::SelectRightTab;
    MovableTabWidget *movingTab = nullptr;
    ScrollContainer *scrollContainer = nullptr;
    QBoxLayout::Direction rightSideDirection = QBoxLayout::RightToLeft;
    QHBoxLayout *sideLayout = nullptr;
    QList<AbstractTabBar::TabBarItem *> sideItems;
};

class ZARVEL_BASE_EXPORT AbstractTabPrivate
{
public:
    static AbstractTabPrivate *get(AbstractTab *tab) { return tab->d_func(); }
    static const AbstractTabPrivate *get(const AbstractTab *tab) { return tab->d_func(); }

    int shortcutId = 0;
    QString text;
    QString toolTip;
    QIcon icon;
    QSize minimumSize = QSize(-1, -1);
    QSize sizeHint = QSize(-1, -1);
    bool closeButtonHovered = false;
    bool closeButtonPressed = false;
    QColor textColor;
    int lastTab = -1;
    int dragOffset = 0;
    DragTabAnimation *animation = nullptr;
    AbstractTabBar *tabBar = nullptr;
    QObject *object = nullptr;
    // Taken out of the bar by removeTab(), awaiting its deferred deletion.
    bool removed = false;
};

// The snapshot of the dragged tab that follows the pointer.
class ZARVEL_BASE_EXPORT MovableTabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MovableTabWidget(QWidget *parent);
    void initialize(AbstractTab *tab);
    const QPixmap &pixmap() const { return m_pixmap; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
};

// Slides a tab's drag offset back to 0 after a drop or a swap.
class ZARVEL_BASE_EXPORT DragTabAnimation : public QVariantAnimation
{
    Q_OBJECT
public:
    DragTabAnimation(AbstractTab *tab, AbstractTabBar *bar);
    // Starts again from the given offset; a running slide is dropped without
    // counting as finished.
    void restart(int from, int duration);

protected:
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState) override;
    void updateCurrentValue(const QVariant &value) override;

private:
    AbstractTab *m_tab;
    AbstractTabBar *m_bar;
    bool m_restarting = false;
};

// The scroll widget bar that holds the tabs of a scrollable tab bar; its
// columns are the bar's visible tabs and it steps one tab at a time.
class ZARVEL_BASE_EXPORT ScrollContainer : public AbstractScrollWidgetBar
{
    Q_OBJECT
public:
    explicit ScrollContainer(AbstractTabBar *bar);

    int getColumnCount() const override;
    QSize getColumnSize(int index) const override;
    void updateItemsLayout() override;
    QPoint viewOffset() const;

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    AbstractTabBar *m_bar;
};

inline bool AbstractTabBarPrivate::mirrored(const AbstractTabBar *bar) const
{
    if (scrollContainer != nullptr)
        return scrollContainer->isMirrored();
    return bar->layoutDirection() == Qt::RightToLeft;
}

#endif // ABSTRACTTABBAR_P_H
