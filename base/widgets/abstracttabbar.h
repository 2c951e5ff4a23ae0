// SPDX-License-Identifier: MIT
#ifndef ABSTRACTTABBAR_H
#define ABSTRACTTABBAR_H

#include <ZarvelBase/zarvelbase_global.h>

#include <QtCore/qlist.h>
#include <QtGui/qicon.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qwidget.h>

// Declares a tab bar widget and the tab widget it manages, with the state of both held in private
// classes reached through d_func(). A bar can be used only through a derived class, because making
// a tab and painting the frame are pure virtual. The bar's public interface addresses a tab by its
// index, while the tab widgets handle input over their own area and paint themselves. The two
// classes are friends, so each may reach the other's non-public members, and a change to the
// index, visibility or drag state has to be checked in both. Removing a tab can run slots of the
// host that delete the bar.
QT_BEGIN_NAMESPACE
class QPainter;
class QStyleOptionTabBarBase;
QT_END_NAMESPACE

class AbstractTab;
class AbstractTabPrivate;
class AbstractTabBarPrivate;
class StyleOptionTab;

// A horizontal bar of tabs, each tab a child widget that paints itself through
// the style. Derived bars make the tabs (createTab) and paint the frame under
// them (paintTabBarFrame); the bar lays them out, keeps the current one, side
// widgets, close buttons, and optionally scrolling and dragging of tabs.
class ZARVEL_BASE_EXPORT AbstractTabBar : public QWidget
{
    Q_OBJECT
public:
    // Decides which tab becomes current when the current one is removed; the private data starts
    // with SelectRightTab. Names and values match QTabBar::SelectionBehavior, so a conversion by
    // number between the two keeps its meaning.
    enum SelectionBehavior
    {
        SelectLeftTab = 0,
        SelectRightTab = 1,
        SelectPreviousTab = 2
    };

    // One side widget.
    struct TabBarItem
    {
        int stretch = 0;
        QWidget *widget = nullptr;
        // Items of both sides share the one sideItems list of the private data, so this flag is
        // what tells a right-hand widget from a left-hand one.
        bool rightSide = false;
        Qt::Alignment alignment;
    };

    explicit AbstractTabBar(QWidget *parent = nullptr);
    ~AbstractTabBar() override;

    int addTab(const QString &text, QObject *object = nullptr);
    int addTab(const QIcon &icon, const QString &text, QObject *object = nullptr);
    int insertTab(int index, const QString &text, QObject *object = nullptr);
    int insertTab(int index, const QIcon &icon, const QString &text, QObject *object = nullptr);
    void removeTab(int index);

    int count() const;
    AbstractTab *tabAt(int index);
    const AbstractTab *tabAt(int index) const;
    int tabIndex(const AbstractTab *tab) const;
    // The private data starts this at -1, which stands for no current tab; validIndex() there
    // rejects it like any other index outside the list.
    int currentIndex() const;
    AbstractTab *currentTab() const;
    // Returned by value, so the list itself stays as it was if tabs are shown, hidden or moved
    // while a caller walks it. The pointers in it are still the bar's tabs and can die meanwhile.
    QList<AbstractTab *> visibleTabs() const;

    bool isTabEnabled(int index) const;
    void setTabEnabled(int index, bool enabled);
    bool isTabVisible(int index) const;
    void setTabVisible(int index, bool visible);
    QString tabToolTip(int index) const;
    void setTabToolTip(int index, const QString &tip);
    QRect tabRect(int index) const;
    // The reverse of the tabAt overloads that take an index: this one takes a point and returns an
    // index, not a tab.
    int tabAt(const QPoint &pos) const;
    int indexAtPos(const QPoint &pos) const;
    int calcPosition(int from, int to, int index) const;

    QSize iconSize() const;
    // The stored size starts as QSize(-1, -1), which is invalid in Qt's sense and so differs from
    // any real size set here.
    void setIconSize(const QSize &size);
    Qt::TextElideMode elideMode() const;
    void setElideMode(Qt::TextElideMode mode);
    bool tabsClosable() const;
    void setTabsClosable(bool closable);
    bool isMovable() const;
    void setMovable(bool movable);
    bool isScrollable() const;
    void setScrollable(bool scrollable);
    bool scrollButtonsBeside() const;
    void setScrollButtonsBeside(bool beside);
    SelectionBehavior selectionBehaviorOnRemove() const;
    void setSelectionBehaviorOnRemove(SelectionBehavior behavior);
    void setDirectionRightSide(QBoxLayout::Direction direction);
    QWidget *scrollView() const;
    bool isAnimated() const;

    int insertWidgetToLeftSide(int index, QWidget *widget, int stretch = 0, Qt::Alignment alignment = Qt::Alignment());
    int insertWidgetToRightSide(int index, QWidget *widget, int stretch = 0, Qt::Alignment alignment = Qt::Alignment());
    void addWidgetToLeftSide(QWidget *widget, int stretch = 0, Qt::Alignment alignment = Qt::Alignment());
    void addWidgetToRightSide(QWidget *widget, int stretch = 0, Qt::Alignment alignment = Qt::Alignment());
    void removeWidget(QWidget *widget);
    int indexToLastRightWidget() const;

    void refresh();
    void updateLayout(bool force);
    void closeButtonPressed(int index);

    QSize sizeHint() const override;

    virtual void moveTab(int from, int to);

Q_SIGNALS:
    // The reference lets a slot write an answer back to the emitter before the change goes on.
    // That needs a direct connection, since a queued slot would run only after the emission is
    // over.
    void currentAboutToBeChanged(int index, bool &changed);
    void currentChanged(int index);
    void tabCloseRequested(int index);
    void tabMoved(int from, int to);

public Q_SLOTS:
    void setCurrentIndex(int index);

protected:
    // Pure virtual, so it must not be reached from the constructor or destructor of this class,
    // when the derived part does not exist.
    virtual AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *object) = 0;
    virtual int overlapping() const;
    virtual void paintTabBarFrame(QPainter *painter, QStyleOptionTabBarBase *option) = 0;
    virtual void setLayoutDirty();

    void updateLayoutWidgets();
    QSize calcSizeHint();
    QRect calcCenterRect() const;
    QSize calcMinSize(QWidget *widget) const;
    int selectNewCurrentIndexFrom(int from) const;
    // The private range starts with firstVisible at 0 and lastVisible at -1, so a loop from first
    // to last runs zero times while no tab is visible.
    void calcFirstLastVisible(int index, bool visible, bool remove);
    void setCurrentNextEnabledIndex(int step);

    // Dragging of tabs.
    void createMovableTab();
    void moveTabPosition(int from, int to);
    // The offset belongs to the single tab, as dragOffset in its private data, and shifts it from
    // its place in the layout; DragTabAnimation brings it back to 0.
    void moveTabOffset(int index, int offset);
    void moveTabStopped(int index);
    bool stopAnimation();

    bool event(QEvent *event) override;
    // Qt passes a mouse event that a tab ignores on to its parent, with the position mapped, so
    // events seen here can have begun in a tab.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Takes the tab out of the lists and fixes up the current index and any
    // drag, as for a removal; the tab itself is left alone. False when the
    // host's slots deleted the bar meanwhile.
    bool takeTab(int index);
    void tabDestroyed(AbstractTab *tab);
    void finishDrag();
    // Moves the current tab and the focus from the given tab by step.
    void stepFocus(AbstractTab *from, int step);

    // These classes can call the protected and private members above, so a change to what such a
    // member expects has to be checked in them as well.
    friend class AbstractTab;
    friend class DragTabAnimation;
    friend class ScrollContainer;
    ZVL_DECLARE_PRIVATE(AbstractTabBar)
    Q_DISABLE_COPY_MOVE(AbstractTabBar)
};

// One tab of an AbstractTabBar: a child widget of the bar (or of its scroll
// view) that paints itself with the style's tab element.
class ZARVEL_BASE_EXPORT AbstractTab : public QWidget
{
    Q_OBJECT
public:
    AbstractTab(AbstractTabBar *bar, const QIcon &icon, const QString &text);
    ~AbstractTab() override;

    AbstractTabBar *tabBar() const;
    QObject *object() const;
    void setObject(QObject *object);
    int shortcutId() const;
    int index() const;
    bool isCurrent() const;

    QString text() const;
    virtual void setText(const QString &text);
    QIcon icon() const;
    QColor textColor() const;
    void setTextColor(const QColor &color);

    void updateShortcut();
    // Not virtual, unlike initStyleOption: an override of that one cannot replace what is filled
    // in here.
    void initBasicStyleOption(StyleOptionTab *option) const;
    virtual void initStyleOption(StyleOptionTab *option) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void startAnimation(AbstractTabBar *bar, int duration);

public Q_SLOTS:
    virtual void clicked();
    virtual void dblClicked();

protected:
    virtual void paint(QPainter *painter, const StyleOptionTab *option);

    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Takes the text as an argument, so a size can be worked out for a text other than the one the
    // tab shows.
    QSize calcSizeHint(const QString &text) const;

    friend class AbstractTabBar;
    // Gives the drag snapshot, whose initialize() takes a tab, access to the tab's protected
    // painting.
    friend class MovableTabWidget;
    ZVL_DECLARE_PRIVATE(AbstractTab)
    Q_DISABLE_COPY_MOVE(AbstractTab)
};

#endif // ABSTRACTTABBAR_H
