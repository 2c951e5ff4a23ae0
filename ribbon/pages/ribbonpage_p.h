// SPDX-License-Identifier: MIT
#ifndef RIBBONPAGE_P_H
#define RIBBONPAGE_P_H

#include "ribbonpage.h"
#include "ribboncontrols.h"
#include "ribbonpagemetrics_p.h"

#include <QtCore/qbasictimer.h>
#include <QtCore/qlist.h>

class AbstractTab;
class RibbonOverflowMenu;
class RibbonGroupScrollButton;
class RibbonPageHost;

class ZARVEL_RIBBON_EXPORT RibbonPagePrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonPagePrivate(RibbonPage *page);
    ~RibbonPagePrivate() override;

    static RibbonPagePrivate *get(RibbonPage *page) { return page->d_func(); }
    static const RibbonPagePrivate *get(const RibbonPage *page) { return page->d_func(); }

    void init();
    // The bar takes the page in with the side of it that pages may see.
    void setRibbonBar(RibbonBar *bar, RibbonPageHost *host);
    void setAssociativeTab(AbstractTab *tab);
    AbstractTab *associativeTab() const;
    void removeGroup(int index, bool deleteGroup);
    void updateAssociativeTab();
    // The contextual header of a shown ribbon follows a new title, group or
    // colour.
    void contextChanged();
    // The bar relays out once the present batch of changes is done; its
    // groups ask through here, so only the page reaches into the bar.
    void scheduleBarLayout();
    bool simplifiedMode() const;
    bool isPopupMode() const;
    int groupsLength() const;
    bool isOverflowMenuIsEmpty() const;
    RibbonOverflowMenu *overflowMenu() const;

    // Adaptive layout and group scrolling (ribbonpage_layout.cpp).
    void updateLayout(bool updateScroll);
    int calculateGroupsWidth() const;
    // Fits the shown groups into the available width; answers the row's width.
    int adjustGroups(int available);
    // Every shown group at the widest level of the mode, its controls grown
    // as far as they go.
    void expandAllGroups();
    RibbonControlSizeDefinition::GroupSize getMaxGroupSize() const;
    bool collapseGroups(int &width, int target, RibbonControlSizeDefinition::GroupSize level, bool adjustOnly);
    void showGroupScroll(bool onlyClamp);
    void setScrollButtonsVisible(bool left, bool right);
    int scrollPiece(int stepIndex) const;
    int scrollPieceCount() const;
    void startScrollGropsAnimate(int from, int to);
    void scrollGroupAnimate();

public Q_SLOTS:
    void pressLeftScrollButton();
    void pressRightScrollButton();
    void forcedStopScrollTimer();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

public:
    RibbonPage *m_page = nullptr;
    RibbonBar *m_ribbonBar = nullptr;
    // Set together with m_ribbonBar: the bar as its pages and groups see it.
    RibbonPageHost *m_host = nullptr;
    // The bar's metrics while the page is in a bar.
    const RibbonPageMetrics *m_barMetrics = nullptr;
    RibbonOverflowMenu *m_overflowMenu = nullptr;
    RibbonGroupScrollButton *m_leftScrollButton = nullptr;
    RibbonGroupScrollButton *m_rightScrollButton = nullptr;
    QList<RibbonGroup *> m_groups;
    QList<QAction *> m_actions;
    AbstractTab *m_associativeTab = nullptr;
    QBasicTimer m_scrollTimer;
    QString m_title;
    QString m_contextTitle;
    QString m_contextGroupName;
    QColor m_contextColor;
    QColor m_contextTextColor;
    int m_groupsLength = -1;
    int m_scrollStepIndex = 0;
    int m_scrollOffset = 0;
    int m_scrollTarget = 0;
    double m_scrollStep = 0;
    int m_setVisibleGuard = 0;
};

#endif // RIBBONPAGE_P_H
