// SPDX-License-Identifier: MIT
#ifndef DOCKTOOLBARLAYOUT_P_H
#define DOCKTOOLBARLAYOUT_P_H

#include <zarveldocking_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtWidgets/qlayout.h>
#include <QtWidgets/qlayoutitem.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qtoolbutton.h>

// Declares the layout of a docking tool bar together with the item, button, separator and menu
// types it works with. Actions come in through insertAction, createItem makes a DockToolBarItem
// for an action, and the layout keeps such items in m_items. The size queries and updateGeomArray
// are const, so of the layout's own fields they can write just the mutable ones: the GeomLayout
// records, the cached hints and the flags. Whatever changes the items has to make those cached
// values count as stale before the next query.
class DockToolBar;

// One item's lengths along the bar.
struct GeomLayout
{
    int stretch = 0;
    int sizeHint = 0;
    int spacing = 0;
    int maximumSize = 0;
    int minimumSize = 0;
    bool done = false;
    bool empty = false;
    bool expansive = false;
    int pos = 0;
    int size = 0;
};

// Distributes `count` records over `space` from `start`: minimum sizes when
// space is short, hints when it allows, the rest to the expansive records
// (by stretch, equally when none has one) up to their maximum sizes.
ZARVEL_DOCKING_EXPORT void zvl_distributeLengths(QList<GeomLayout> &records, int first, int count, int start,
                                                 int space, int spacing);

// QWidgetItem does not delete its widget, so the widget can outlive the item unless this class's
// destructor or the widget's parent ends it.
class ZARVEL_DOCKING_EXPORT DockToolBarItem : public QWidgetItem
{
public:
    explicit DockToolBarItem(QWidget *widget);
    ~DockToolBarItem() override;
    bool isEmpty() const override;
    void updateAction();

    // Guarded: the bar deletes its widget actions (and their widgets) with
    // its children, which may come before its layout.
    QPointer<QAction> action;
    // A plain pointer, unlike the guarded action above: it does not become null when the QAction
    // is deleted, so it must be reset by whoever deletes that action.
    QAction *customizeAction = nullptr;
    bool shown = true;
    bool customWidget = false;
};

class ZARVEL_DOCKING_EXPORT ToolButton : public QToolButton
{
    Q_OBJECT
public:
    explicit ToolButton(QWidget *parent);
    ~ToolButton() override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class ZARVEL_DOCKING_EXPORT DockToolBarSeparator : public QWidget
{
    Q_OBJECT
public:
    explicit DockToolBarSeparator(DockToolBar *parent);
    ~DockToolBarSeparator() override;
    QSize sizeHint() const override;

public Q_SLOTS:
    void setOrientation(Qt::Orientation orientation);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation m_orientation = Qt::Horizontal;
};

class ZARVEL_DOCKING_EXPORT DockToolBarExtentButton : public QToolButton
{
    Q_OBJECT
public:
    explicit DockToolBarExtentButton(QWidget *parent);
    ~DockToolBarExtentButton() override;
    QSize sizeHint() const override;

public Q_SLOTS:
    void setOrientation(Qt::Orientation orientation);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class ZARVEL_DOCKING_EXPORT DockToolBarCustomizeButton : public QToolButton
{
    Q_OBJECT
public:
    explicit DockToolBarCustomizeButton(QWidget *parent);
    ~DockToolBarCustomizeButton() override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Keeps itself (and its parent menu) open while the user ticks entries.
class ZARVEL_DOCKING_EXPORT CustomizeMenu : public QMenu
{
public:
    explicit CustomizeMenu(QWidget *parent);
    ~CustomizeMenu() override;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_keepOpen = false;
};

class ZARVEL_DOCKING_EXPORT DockToolBarLayout : public QLayout
{
    Q_OBJECT
public:
    explicit DockToolBarLayout(QWidget *parent);
    ~DockToolBarLayout() override;

    // Qt calls this when a child's size or visibility may have changed, so the cached sizes below
    // must not survive it.
    void invalidate() override;
    void addItem(QLayoutItem *item) override;
    Qt::Orientations expandingDirections() const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect &rect) override;
    QLayoutItem *itemAt(int index) const override;
    // Narrows the return type of QLayout::takeAt, which C++ allows because DockToolBarItem derives
    // from QLayoutItem. As with other layouts, the caller owns the item afterwards.
    DockToolBarItem *takeAt(int index) override;
    int count() const override;
    bool isEmpty() const override;

    void insertAction(int index, QAction *action);
    int getActionIndex(QAction *action) const;
    bool movable() const;
    int getMargin() const;
    void updateMarginAndSpacing();
    QSize expandedSize(const QSize &size) const;
    bool layoutActions(const QSize &size);
    // Const because size queries, which are const themselves, depend on its results; that is why
    // the fields that hold them are mutable.
    void updateGeomArray() const;
    DockToolBarItem *createItem(QAction *action);
    void setUsePopupMenu(bool usePopup);
    void checkUsePopupMenu();
    bool isExpanded() const { return m_expanded; }
    bool hasExpandFlag() const { return m_expandFlag; }

    DockToolBarExtentButton *extensionButton() const { return m_extensionButton; }
    DockToolBarCustomizeButton *customizeButton() const { return m_customizeButton; }
    QMenu *popupMenu() const { return m_popupMenu; }
    QMenu *customizeMenu() const { return m_customizeMenu; }
    QSize buttonSize() const { return m_buttonSize; }

public Q_SLOTS:
    void setExpanded(bool b);
    void customizeChanged(bool checked);

private:
    DockToolBar *toolBar() const;
    // Pixel lengths handed around by value; a field that is not filled in counts as 0 and so takes
    // no room.
    struct Metrics
    {
        int handle = 0;
        int spacing = 0;
        int extension = 0;
        int margin = 0;
    };
    Metrics metrics() const;

    QList<DockToolBarItem *> m_items;
    // QSize(-1, -1) is invalid in Qt's sense, so a hint not yet computed can be told from a real
    // one, even from an empty bar's 0 x 0.
    mutable QSize m_hint = QSize(-1, -1);
    mutable QSize m_minSize = QSize(-1, -1);
    // Starts true, as nothing has been measured when the layout is new.
    mutable bool m_dirty = true;
    mutable bool m_expanding = false;
    mutable bool m_empty = true;
    mutable bool m_expandFlag = false;
    bool m_expanded = false;
    mutable QList<GeomLayout> m_geomArray;
    mutable QList<int> m_acrossHints;
    mutable int m_maxAcrossHint = 0;
    DockToolBarExtentButton *m_extensionButton = nullptr;
    DockToolBarCustomizeButton *m_customizeButton = nullptr;
    QMenu *m_popupMenu = nullptr;
    CustomizeMenu *m_customizeMenu = nullptr;
    QSize m_buttonSize = QSize(-1, -1);
    bool m_inGeometry = false;
};

#endif // DOCKTOOLBARLAYOUT_P_H
