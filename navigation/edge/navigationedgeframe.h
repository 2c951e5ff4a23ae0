// SPDX-License-Identifier: MIT
#ifndef NAVIGATIONEDGEFRAME_H
#define NAVIGATIONEDGEFRAME_H

#include <ZarvelNavigationDesignUI/zarvelnavigationdesignui_global.h>
#include <ZarvelNavigationDesignUI/navigationframe.h>
#include <ZarvelNavigationDesignUI/navigationview.h>
#include <ZarvelBase/abstracttabbar.h>

#include <QtGui/qpixmap.h>
#include <QtWidgets/qtoolbutton.h>

// Declares a navigation frame that shows its pages as tabs. The frame points to a tab bar, the tab
// bar points to an add-page button and an expand button, and a view gives access to the frame. A
// request for a new page has a signal on each level: pageRequested() on the tab bar and on the
// frame, newTab() on the view. Whether the tabs are expanded is stored in the tab bar.
class NavigationTabBar;

// The add-page and expand buttons beside the edge frame's tabs.
class ZARVEL_NAVIGATION_EXPORT NavigationEdgeButton : public QToolButton
{
    Q_OBJECT
public:
    // The kind is not fixed at construction: setType() takes any of these values later on.
    enum TypeButton
    {
        ExpandButton = 0,
        AddPageButton = 1,
        ExpandDownButton = 2,
        ExpandUpButton = 3
    };

    NavigationEdgeButton(AbstractTabBar *tabBar, TypeButton type);
    ~NavigationEdgeButton() override;

    TypeButton type() const;
    void setType(TypeButton type);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Neither this pointer nor m_type has an initialiser here, so the constructor has to set both.
    AbstractTabBar *m_tabBar;
    TypeButton m_type;
    QIcon m_addIcon;
    QIcon m_upIcon;
    QIcon m_downIcon;
    Q_DISABLE_COPY_MOVE(NavigationEdgeButton)
};

// A tab of the edge frame; expanded, it shows a snapshot of its page.
class ZARVEL_NAVIGATION_EXPORT NavigationTab : public AbstractTab
{
    Q_OBJECT
public:
    NavigationTab(AbstractTabBar *bar, const QIcon &icon, const QString &text);
    ~NavigationTab() override;

    // Needs the forward declaration at the top, since NavigationTabBar is defined only after this
    // class.
    NavigationTabBar *tabBar() const;
    QPixmap previewPixmap() const;

    void initStyleOption(StyleOptionTab *option) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // Mutable, so that const methods such as previewPixmap() can replace the stored snapshot.
    mutable QPixmap m_preview;
    Q_DISABLE_COPY_MOVE(NavigationTab)
};

// Adds the two edge buttons and the expanded state to the general tab bar.
class ZARVEL_NAVIGATION_EXPORT NavigationTabBar : public AbstractTabBar
{
    Q_OBJECT
public:
    explicit NavigationTabBar(QWidget *parent);
    ~NavigationTabBar() override;

    int getPageIndex(QWidget *page) const;
    bool isAddPageButtonVisible() const;
    void setAddPageButtonVisible(bool visible);
    bool isExpandButtonVisible() const;
    void setExpandButtonVisible(bool visible);
    bool isExpanded() const;
    void setExpanded(bool expanded);

    QSize sizeHint() const override;

Q_SIGNALS:
    // Carries a bool, which fits the frame's setExpanded(bool) slot.
    void expanded(bool show);
    void pageRequested();

protected Q_SLOTS:
    void addPageButtonClicked();
    void expandButtonClicked();

protected:
    // The result is typed as the base tab, so a caller that needs previewPixmap() has to cast it.
    AbstractTab *createTab(const QIcon &icon, const QString &text, QObject *object) override;
    void paintTabBarFrame(QPainter *painter, QStyleOptionTabBarBase *option) override;
    void changeEvent(QEvent *event) override;

private:
    // Opens the protected slots and the private members, such as indexOfObject() and the button
    // pointers, to the frame.
    friend class NavigationEdgeFrame;
    // Takes a QObject, so it can also be asked about a page under destruction, which by then is no
    // longer a QWidget and serves only as an address to compare.
    int indexOfObject(const QObject *object) const;

    // A new bar starts expanded.
    bool m_expanded = true;
    // Both button pointers start as null, so code that runs before they are set can test for them.
    NavigationEdgeButton *m_addPageButton = nullptr;
    NavigationEdgeButton *m_expandButton = nullptr;
    Q_DISABLE_COPY_MOVE(NavigationTabBar)
};

// A frame that shows its pages as tabs along its top edge.
class ZARVEL_NAVIGATION_EXPORT NavigationEdgeFrame : public NavigationFrame
{
    Q_OBJECT
    Q_PROPERTY(bool addPageButtonVisible READ isAddPageButtonVisible WRITE setAddPageButtonVisible)
    Q_PROPERTY(bool expandButtonVisible READ isExpandButtonVisible WRITE setExpandButtonVisible)
public:
    explicit NavigationEdgeFrame(QWidget *parent = nullptr);
    ~NavigationEdgeFrame() override;

    bool isAddPageButtonVisible() const;
    void setAddPageButtonVisible(bool visible);
    bool isExpandButtonVisible() const;
    void setExpandButtonVisible(bool visible);
    bool isExpanded() const;
    // Takes no argument, and the class declares no counterpart that would undo it.
    void setDestroyed();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void updateLayout() override;

Q_SIGNALS:
    void pageRequested();

protected Q_SLOTS:
    // Protected, while isExpanded() is public: outside code can read the state through the frame
    // but not set it there.
    void setExpanded(bool expanded);
    void setCurrentPage(int index);
    void closePage(int index);
    // Receives a plain QObject, as QObject::destroyed() sends it: the widget part is already gone,
    // so the pointer must not be used as a QWidget.
    void pageDestroyed(QObject *obj) override;

protected:
    void pageAdded(QWidget *page, const QString &title, const QIcon &icon);
    void pageRemoved(QWidget *page);
    bool navigateInternal(QWidget *page, const QString &title, const QIcon &icon,
                          Zarvel::TransitionMode transition) override;
    QRect getPageRect() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The QObject parameter fits both a live page from pageRemoved() and a dying one from
    // pageDestroyed().
    void removeTabOf(QObject *page);

    bool m_destroyed = false;
    NavigationTabBar *m_tabBar = nullptr;
    Q_DISABLE_COPY_MOVE(NavigationEdgeFrame)
};

// A navigation view whose frame is an edge frame.
class ZARVEL_NAVIGATION_EXPORT NavigationEdgeView : public NavigationView
{
    Q_OBJECT
public:
    explicit NavigationEdgeView(QWidget *parent = nullptr);
    ~NavigationEdgeView() override;

    // Typed as the edge frame, so callers reach its tab settings without a cast.
    NavigationEdgeFrame *frame() const;

Q_SIGNALS:
    // Relays the frame's request for a new page.
    void newTab();

private:
    Q_DISABLE_COPY_MOVE(NavigationEdgeView)
};

#endif // NAVIGATIONEDGEFRAME_H
