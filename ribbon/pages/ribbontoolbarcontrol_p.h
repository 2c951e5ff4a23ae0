// SPDX-License-Identifier: MIT
#ifndef RIBBONTOOLBARCONTROL_P_H
#define RIBBONTOOLBARCONTROL_P_H

#include "ribbontoolbarcontrol.h"

#include <popupmenu.h>

#include <QtCore/qlist.h>
#include <QtCore/qmap.h>
#include <QtCore/qpointer.h>

class RibbonToolBarOverflowMenu;
QT_BEGIN_NAMESPACE
class QStyleOption;
QT_END_NAMESPACE

class ZARVEL_RIBBON_EXPORT RibbonToolBarControlPrivate : public QObject
{
    Q_OBJECT
public:
    Q_DECLARE_PUBLIC(RibbonToolBarControl)

    struct RibbonToolBarActionGroupItem
    {
        // Where the widget stood while the overflow menu holds it.
        QRect rect;
        QAction *action = nullptr;
        // A host may delete a widget it handed over.
        QPointer<QWidget> widget;
    };

    struct RibbonToolBarActionsGroup
    {
        // Row marks: not placed by the last pass, or a tall group placed at
        // full height before the rows.
        static constexpr int Unplaced = -1;
        static constexpr int Tall = 1000;
        int row = 0;
        QRect rect;
        QSize size = QSize(-1, -1);
        QList<RibbonToolBarActionGroupItem> items;
    };

    explicit RibbonToolBarControlPrivate(RibbonToolBarControl *control);
    ~RibbonToolBarControlPrivate() override;
    static RibbonToolBarControlPrivate *get(RibbonToolBarControl *control) { return control->d_func(); }

    // Which widgets stand for the actions, grouped by the separators, in the
    // order of the control's actions.
    void regroup();
    RibbonToolBarActionGroupItem *findItem(QAction *action);
    QSize measureGroup(const RibbonToolBarActionsGroup &group) const;
    // One layout pass; false when the action groups do not all fit.
    bool updateGroupsGeometry(const QRect &rect, bool apply);
    bool failPass(bool apply);
    void updateGeometryWidget();
    void recalcWidths(int height);
    void updateGroupProperties(RibbonToolBarActionsGroup &group);
    bool usable() const;
    int gap() const { return m_margin + m_groupSpacing; }
    // The lent widgets return to the control where they stood.
    void takeBackWidgets();

    RibbonToolBarControl *q_ptr = nullptr;
    RibbonToolBarOverflowMenu *m_overflowMenu = nullptr;
    QList<RibbonToolBarActionsGroup> m_groups;
    int m_margin = 0;
    int m_rowsCount = 2;
    QSize m_sizeHint = QSize(-1, -1);
    QList<int> m_widths;
    QMap<int, int> m_widthTable;
    bool m_dirty = true;
    int m_rowsUsed = -1;
    int m_widthIndex = 0;
    int m_contentRight = 0;
    int m_groupSpacing = 0;
    bool m_destroying = false;
};

// The line between two action groups.
class ZARVEL_RIBBON_EXPORT RibbonToolBarSeparator : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonToolBarSeparator(RibbonToolBarControl *control);
    ~RibbonToolBarSeparator() override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initStyleOption(QStyleOption *option) const;
    RibbonToolBarControl *m_control = nullptr;
    Q_DISABLE_COPY_MOVE(RibbonToolBarSeparator)
};

// The action groups a simplified tool bar control has no room for.
class ZARVEL_RIBBON_EXPORT RibbonToolBarOverflowMenu : public PopupMenu
{
    Q_OBJECT
public:
    explicit RibbonToolBarOverflowMenu(RibbonToolBarControl *control);
    ~RibbonToolBarOverflowMenu() override;

    void paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option) override;
    // Fills the menu from the unplaced action groups, once per opening.
    void fill();
    // Empties the menu and gives the lent widgets back.
    void release();

protected:
    bool event(QEvent *event) override;

private:
    RibbonToolBarControl *m_control = nullptr;
    bool m_filled = false;
    Q_DISABLE_COPY_MOVE(RibbonToolBarOverflowMenu)
};

#endif // RIBBONTOOLBARCONTROL_P_H
