// SPDX-License-Identifier: MIT
#ifndef NAVIGATIONVIEW_H
#define NAVIGATIONVIEW_H

#include <ZarvelNavigationDesignUI/zarvelnavigationdesignui_global.h>
#include <ZarvelNavigationDesignUI/navigationbutton.h>
#include <ZarvelNavigationDesignUI/navigationframe.h>
#include <ZarvelNavigationDesignUI/navigationmaterialwidget.h>
#include <ZarvelBase/scrollwidgetbar.h>
#include <ZarvelBase/segoemdl2font.h>
#include <ZarvelBase/zarvel.h>

#include <QtCore/qpointer.h>

#include <type_traits>

// Builds side navigation from items, a scrolling pane, a title strip and a page frame, with the
// view as the hub: the items, the pane and the title strip are each constructed with a pointer to
// it. Entries come in as item objects or as Qt actions; itemByAction and findItemByPage lead back
// from an action or a page to its item. Page items carry the widget to show and how to bring it
// in, while widget items embed theirs in the pane. The view hears of new actions, size changes and
// page changes through its event handlers and slots, and beginUpdate and endUpdate bracket a batch
// of changes.
class NavigationView;
class NavigationViewPrivate;
class NavigationViewItemPrivate;
class NavigationViewMenuItemBar;

// One entry of a navigation view's pane: an icon cell and a text, bound to
// an action or standing for itself.
class ZARVEL_NAVIGATION_EXPORT NavigationViewItem : public NavigationItem
{
    Q_OBJECT
public:
    NavigationViewItem(NavigationView *view, const QIcon &icon = QIcon(), const QString &text = QString());
    ~NavigationViewItem() override;

    NavigationView *view() const;
    void setMenu(QWidget *menu);

    QSize sizeHint() const override;
    void actionChanged() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Friendship is not inherited: the view reaches the private part of this base class, but not
    // m_page or m_widget of the derived items, for which it has page() and widget(). Subclasses of
    // NavigationView gain no access either.
    friend class NavigationView;
    ZVL_DECLARE_PRIVATE(NavigationViewItem)
    Q_DISABLE_COPY_MOVE(NavigationViewItem)
};

// An item that shows a page in the view's frame; the page goes with it.
class ZARVEL_NAVIGATION_EXPORT NavigationViewPageItem : public NavigationViewItem
{
    Q_OBJECT
public:
    NavigationViewPageItem(NavigationView *view, const QIcon &icon, const QString &text, QWidget *page = nullptr);
    NavigationViewPageItem(NavigationView *view, SegoeMDL2Font::IconSymbol symbol, const QString &text,
                           QWidget *page = nullptr);
    ~NavigationViewPageItem() override;

    // Expect null here: the page argument of both constructors defaults to none, and m_page clears
    // itself when the page widget is destroyed.
    QWidget *page() const;
    void setPage(QWidget *page);
    Zarvel::TransitionMode transition() const;
    void setTransition(Zarvel::TransitionMode transition);

    // Of the item types here only this one overrides the click; the others keep the inherited
    // handling.
    void acceptClick() override;

private:
    // The host may delete the page itself.
    QPointer<QWidget> m_page;
    // Kept per item, not per frame, so two pages of one view can come in with different
    // transitions.
    Zarvel::TransitionMode m_transition = Zarvel::DrillIn;
    Q_DISABLE_COPY_MOVE(NavigationViewPageItem)
};

// An item that embeds a widget beside its icon cell; the widget goes with it.
class ZARVEL_NAVIGATION_EXPORT NavigationViewWidgetItem : public NavigationViewItem
{
    Q_OBJECT
public:
    NavigationViewWidgetItem(NavigationView *view, const QIcon &icon, QWidget *widget);
    NavigationViewWidgetItem(NavigationView *view, SegoeMDL2Font::IconSymbol symbol, QWidget *widget);
    ~NavigationViewWidgetItem() override;

    QWidget *widget() const;
    void setWidget(QWidget *widget);

    QSize sizeHint() const override;

protected:
    // A widget without a Qt layout does not resize its children, so the embedded widget has to be
    // fitted again whenever the item changes size.
    void resizeEvent(QResizeEvent *event) override;

private:
    // Reads as null once the widget is destroyed elsewhere, so test it before each use.
    QPointer<QWidget> m_widget;
    Q_DISABLE_COPY_MOVE(NavigationViewWidgetItem)
};

// Adds no methods or fields to NavigationViewItem beyond construction and destruction. Q_OBJECT
// still gives it a type of its own, which qobject_cast can tell from other items.
class ZARVEL_NAVIGATION_EXPORT NavigationViewItemGroup : public NavigationViewItem
{
    Q_OBJECT
public:
    NavigationViewItemGroup(NavigationView *view, const QIcon &icon, const QString &text);
    NavigationViewItemGroup(NavigationView *view, SegoeMDL2Font::IconSymbol symbol, const QString &text);
    ~NavigationViewItemGroup() override;

private:
    Q_DISABLE_COPY_MOVE(NavigationViewItemGroup)
};

// Takes neither icon nor text. The explicit constructor keeps a NavigationView pointer from
// turning into a separator by implicit conversion.
class ZARVEL_NAVIGATION_EXPORT NavigationViewItemSeparator : public NavigationViewItem
{
    Q_OBJECT
public:
    explicit NavigationViewItemSeparator(NavigationView *view);
    ~NavigationViewItemSeparator() override;

private:
    Q_DISABLE_COPY_MOVE(NavigationViewItemSeparator)
};

// The constructor takes only the view, so code that makes a header directly must set its text
// separately; NavigationView::addHeader accepts the text along with the request.
class ZARVEL_NAVIGATION_EXPORT NavigationViewItemHeader : public NavigationViewItem
{
    Q_OBJECT
public:
    explicit NavigationViewItemHeader(NavigationView *view);
    ~NavigationViewItemHeader() override;

private:
    Q_DISABLE_COPY_MOVE(NavigationViewItemHeader)
};

// The strip above the frame with the view's title.
class ZARVEL_NAVIGATION_EXPORT NavigationViewHeader : public QWidget
{
    Q_OBJECT
public:
    explicit NavigationViewHeader(NavigationView *view);
    ~NavigationViewHeader() override;

    QString title() const;
    void setTitle(const QString &title);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A plain pointer, not cleared when the view is destroyed as a QPointer would be, so the strip
    // must not use it after the view is gone.
    NavigationView *m_view;
    QString m_title;
    Q_DISABLE_COPY_MOVE(NavigationViewHeader)
};

class ZARVEL_NAVIGATION_EXPORT NavigationViewMenuItemBar : public ScrollWidgetBar
{
    Q_OBJECT
public:
    explicit NavigationViewMenuItemBar(QWidget *parent);
    ~NavigationViewMenuItemBar() override;

private:
    Q_DISABLE_COPY_MOVE(NavigationViewMenuItemBar)
};

// The pane of the view: its items in a vertical scrolling bar, the settings
// item at the bottom.
class ZARVEL_NAVIGATION_EXPORT NavigationViewMenuItems : public NavigationMaterialWidget
{
    Q_OBJECT
public:
    explicit NavigationViewMenuItems(NavigationView *view);
    ~NavigationViewMenuItems() override;

    NavigationViewMenuItemBar *itemBar() const;
    // Callable apart from resizeEvent, because the content of the pane can change while its size
    // stays the same.
    void updateLayout();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class NavigationView;
    NavigationView *m_view;
    NavigationViewMenuItemBar *m_itemBar = nullptr;
    Q_DISABLE_COPY_MOVE(NavigationViewMenuItems)
};

class ZARVEL_NAVIGATION_EXPORT NavigationViewMenuButton : public NavigationButton
{
    Q_OBJECT
public:
    explicit NavigationViewMenuButton(QWidget *parent);
    ~NavigationViewMenuButton() override;

    QIcon icon() const;
    void setIcon(const QIcon &icon);

    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QIcon m_icon;
    Q_DISABLE_COPY_MOVE(NavigationViewMenuButton)
};

// Unlike the menu button it has no icon to set; its look comes from its own paintEvent.
class ZARVEL_NAVIGATION_EXPORT NavigationViewBackButton : public NavigationButton
{
    Q_OBJECT
public:
    explicit NavigationViewBackButton(QWidget *parent);
    ~NavigationViewBackButton() override;

    QSize sizeHint() const override;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(NavigationViewBackButton)
};

// Side navigation: a pane of items on the left, a header with a title and a
// frame with the pages, arranged by the view's own width in one of three
// modes (Expanded, Compact, Minimal).
class ZARVEL_NAVIGATION_EXPORT NavigationView : public QWidget
{
    Q_OBJECT
public:
    // To hand over a frame the parent must be given as well, even if it is nullptr, since the
    // frame is the second argument.
    explicit NavigationView(QWidget *parent = nullptr, NavigationFrame *frame = nullptr);
    ~NavigationView() override;

    // Adding and removing are virtual but clear() is not: a subclass that keeps its own record of
    // items can override these two, yet cannot override clear().
    virtual void addItem(NavigationViewItem *item);
    virtual void removeItem(NavigationViewItem *item);
    void clear();

    NavigationViewPageItem *addPageItem(const QIcon &icon, const QString &text, QWidget *page);
    NavigationViewPageItem *addPageItem(SegoeMDL2Font::IconSymbol symbol, const QString &text, QWidget *page);
    NavigationViewWidgetItem *addWidgetItem(const QIcon &icon, QWidget *widget);
    NavigationViewWidgetItem *addWidgetItem(SegoeMDL2Font::IconSymbol symbol, QWidget *widget);
    NavigationViewItemHeader *addHeader(const QString &text);
    // Gives back an action rather than an item, unlike addHeader; itemByAction is the lookup from
    // an action to an item.
    QAction *addSeparator();
    // QWidget's own overloads stay callable (an icon and a text make the same
    // item); its variadic (icon, text, slot...) form would take any third
    // argument, so the menu form is a template that beats it.
    using QWidget::addAction;
    // With a QMenu pointer, Menu is deduced as QMenu: an exact match, as good as QWidget's
    // variadic form, and the more specialized template wins. A plain QWidget* parameter would need
    // a derived-to-base conversion and lose. The condition drops this overload for pointers to
    // other types, such as a QObject receiver. The menu's class must be fully defined at the call,
    // since a merely forward-declared one does not count as convertible to QWidget*.
    template <typename Menu, std::enable_if_t<std::is_convertible_v<Menu *, QWidget *>, bool> = true>
    QAction *addAction(const QIcon &icon, const QString &text, Menu *menu)
    {
        return addMenuAction(icon, text, menu);
    }
    // Menu* cannot be deduced from a bare nullptr, so that call needs an overload of its own;
    // being no template, it also wins over the variadic form.
    QAction *addAction(const QIcon &icon, const QString &text, std::nullptr_t)
    {
        return addMenuAction(icon, text, nullptr);
    }

    NavigationViewItem *itemByAction(QAction *action) const;
    NavigationViewPageItem *findItemByPage(QWidget *page);
    NavigationViewItem *currentItem() const;
    void setCurrentItem(NavigationViewItem *item);
    NavigationViewPageItem *settingsItem() const;

    NavigationViewMenuItems *viewMenuItems() const;
    NavigationViewHeader *header() const;
    NavigationFrame *frame() const;

    Zarvel::ExpandingMode expandingMode() const;
    void setExpandingMode(Zarvel::ExpandingMode mode);
    bool isPaneOpen() const;
    void setPaneOpen(bool open);
    int compactModeThresholdWidth() const;
    void setCompactModeThresholdWidth(int width);
    int expandedModeThresholdWidth() const;
    void setExpandedModeThresholdWidth(int width);
    int panelOpenLength() const;
    void setPanelOpenLength(int length);
    int headerLength() const;
    void setHeaderLength(int length);

    // Pair each call with endUpdate, on early returns too, so that the view is not left in its
    // updating state.
    void beginUpdate();
    void endUpdate();
    bool isUpdating() const;
    void updateLayout();

protected Q_SLOTS:
    void backButtonClicked();
    void openButtonClicked();
    void menuAnimationFinished();
    // QObject emits destroyed() from its own destructor, when the item part of the object is
    // already gone. Use obj only as an address to compare; a qobject_cast to an item type fails
    // and item methods must not be called.
    void itemDestroyed(QObject *obj);
    void pageNavigated(QWidget *page);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // QWidget's addAction overloads are not virtual, so an action added through them reaches the
    // view here, as an ActionAdded event; changes and removals arrive the same way.
    void actionEvent(QActionEvent *event) override;

private:
    // Common end of both addAction forms above. The menu may be null and may be any widget, not
    // just a QMenu.
    QAction *addMenuAction(const QIcon &icon, const QString &text, QWidget *menu);

    friend class NavigationViewItem;
    friend class NavigationViewMenuItems;
    friend class NavigationViewHeader;
    ZVL_DECLARE_PRIVATE(NavigationView)
    Q_DISABLE_COPY_MOVE(NavigationView)
};

#endif // NAVIGATIONVIEW_H
