// SPDX-License-Identifier: MIT
#ifndef RIBBONBACKSTAGEVIEW_P_H
#define RIBBONBACKSTAGEVIEW_P_H

#include "ribbonbackstageview.h"

#include <QtCore/qhash.h>
#include <QtCore/qmap.h>
#include <QtCore/qpointer.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qtoolbutton.h>

// Declares the working parts behind the backstage view and the backstage button. The view's
// private object holds the menu column, two scroll bars, the scroll offsets, guarded pointers to
// the active page and the current action, and a map from actions to page widgets. The menu column
// keeps its own item rectangles and a pointer back to the view. The button's private object pairs
// a text document with a dirty flag.
QT_BEGIN_NAMESPACE
class QStyleOptionMenuItem;
class QTextDocument;
QT_END_NAMESPACE

class RibbonSystemHost;
class RibbonBackstageView;

// The back button at the top of the menu column.
class ZARVEL_RIBBON_EXPORT RibbonBackstageCloseButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonBackstageCloseButton(QWidget *parent);
    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QSize iconPixelSize() const;
};

// The menu column: commands, separators and page items of the view.
class ZARVEL_RIBBON_EXPORT RibbonBackstageViewMenu : public QWidget
{
    Q_OBJECT
public:
    RibbonBackstageViewMenu(RibbonBackstageView *view, QWidget *parent);

    QSize sizeHint() const override;
    QAction *actionAt(const QPoint &point) const;
    void resetItemsDirty();
    void setOffsetScroll(int offset);
    void createCloseButton();
    void deleteCloseButton();
    RibbonBackstageCloseButton *closeButton() const { return m_closeButton; }
    int totalHeight() const { return m_totalHeight; }
    int menuWidth() const { return m_menuWidth; }
    QRect itemRect(int index) const;
    void layoutItems();
    void initMenuItemOption(QStyleOptionMenuItem *option, const QAction *action, bool measuring) const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    RibbonBackstageView *m_view = nullptr;
    // Null at first, and closeButton() returns it unchecked, so callers have to allow for a menu
    // without a back button.
    RibbonBackstageCloseButton *m_closeButton = nullptr;
    int m_totalHeight = 0;
    int m_offsetScroll = 0;
    bool m_itemsDirty = true;
    int m_menuWidth = 132;
    int m_maxIconWidth = 0;
    QList<QRect> m_actionRects;
};

class ZARVEL_RIBBON_AUTOTEST_EXPORT RibbonBackstageViewPrivate : public QObject
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(RibbonBackstageView)
public:
    explicit RibbonBackstageViewPrivate(RibbonBackstageView *view);
    ~RibbonBackstageViewPrivate() override;

    static RibbonBackstageViewPrivate *get(RibbonBackstageView *view) { return view->d_func(); }

    void init();
    // The bar whose system button holds this view, null otherwise.
    RibbonSystemHost *host() const;
    bool hideTabs() const;
    int viewTop() const;
    int pageTop() const;
    void layoutSelf();
    void layoutPage();
    void updateLayout();
    void adjustScrollBars();
    void replace();
    void setCurrentAction(QAction *action);
    QAction *currentAction() const { return m_currentAction; }
    QWidget *pageOf(const QAction *action) const;
    void activateFirstVisiblePage();

public Q_SLOTS:
    void scrollVertTriggered(int action);
    void scrollHorzTriggered(int action);
    // Takes a QObject because that is what QObject::destroyed() carries. When that signal arrives
    // the page's subclass parts are gone and QPointers to it are already null, so use the address
    // for comparison only.
    void pageDestroyed(QObject *page);

public:
    RibbonBackstageView *q_ptr = nullptr;
    bool m_closePrevented = false;
    int m_scrollOffset = 0;
    int m_scrollOffsetHorz = 0;
    int m_totalHeight = 0;
    // Keyed by bare address, which does not notice deletion: an entry that outlives its object
    // could later be matched to a new object at the same address.
    QMap<const QObject *, QSize> m_mapSize;
    QScrollBar *m_scrollBar = nullptr;
    QScrollBar *m_scrollBarHorz = nullptr;
    RibbonBackstageViewMenu *m_menu = nullptr;
    QPointer<QWidget> m_activePage;
    QPointer<QAction> m_currentAction;
    // Starts as an invalid size, so "not measured yet" stays distinct from a real size of 0 x 0.
    QSize m_sizeRefPage = QSize(-1, -1);
    // The page is guarded but the action is not: a deleted page reads as null here, while a
    // deleted action leaves a dangling key that must not be dereferenced.
    QHash<QAction *, QPointer<QWidget>> m_widgetItems;
    QPointer<QWidget> m_filteredParent;
};

class ZARVEL_RIBBON_EXPORT RibbonBackstageButtonPrivate : public QObject
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(RibbonBackstageButton)
public:
    explicit RibbonBackstageButtonPrivate(RibbonBackstageButton *button);
    ~RibbonBackstageButtonPrivate() override;

    // Can be called from const methods and still refresh the text: m_textDirty is mutable, and
    // constness does not reach through m_document to the document itself.
    void updateDocument() const;
    int iconExtent() const;

    RibbonBackstageButton *q_ptr = nullptr;
    bool m_tabStyle = false;
    mutable bool m_textDirty = true;
    QTextDocument *m_document = nullptr;
};

#endif // RIBBONBACKSTAGEVIEW_P_H
