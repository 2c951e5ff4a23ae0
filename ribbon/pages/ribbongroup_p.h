// SPDX-License-Identifier: MIT
#ifndef RIBBONGROUP_P_H
#define RIBBONGROUP_P_H

#include "ribbongroup.h"

#include <QtCore/qlist.h>

class RibbonGroupOption;
class RibbonGroupPopup;
class RibbonGroupScrollButton;
class RibbonGroupStyleOption;
class RibbonToolBarControl;
class RibbonPageHost;
struct RibbonPageMetrics;

class ZARVEL_RIBBON_EXPORT RibbonGroupPrivate : public QObject
{
    Q_OBJECT
public:
    using GroupSize = RibbonControlSizeDefinition::GroupSize;
    using GroupSizes = RibbonControlSizeDefinition::GroupSizes;

    explicit RibbonGroupPrivate(RibbonGroup *group);
    ~RibbonGroupPrivate() override;

    static RibbonGroupPrivate *get(RibbonGroup *group) { return group->d_func(); }
    static const RibbonGroupPrivate *get(const RibbonGroup *group) { return group->d_func(); }

    // The bar showing a group, as its groups see it; null for none (or no group).
    static RibbonPageHost *host(const RibbonGroup *group);

    void init();
    RibbonPage *parentPage() const;
    // The metrics the bar publishes to its pages; null outside a bar.
    const RibbonPageMetrics *barMetrics() const;
    bool simplifiedMode() const;
    // Relayout through the bar's update bracket; nothing without a bar.
    void updateLayoutParent();
    // Relayout once the present batch of changes is done.
    void scheduleLayoutParent();
    // Every control of the group recomputes its size on the next layout.
    void setControlsDirty();
    // Removes every action; deleteControls also deletes what controls remain.
    void clear(bool deleteControls);
    // A dying control leaves the list without being touched again.
    void forgetControl(RibbonControl *control);

    // Levels.
    GroupSize reductionSize() const;
    void setReductionSize(GroupSize size);
    bool isUsable(GroupSize size) const;
    bool canReduce() const;
    bool canExpand() const;
    void reduce();
    void expand();
    bool adjustCurrentSize(bool expand);

    // Layout.
    QSize sizeHint() const;
    QSize updateControlsLayout(QWidget *parent, int x, int y) const;
    void updateOptionButtonLayout(QWidget *parent) const;
    // Places the controls and the option button in the group, or in its
    // popup when reduced, whose size is given.
    void layoutContent(const QSize &size) const;
    QSize contentSizeHint() const;
    bool hasOverflowContent() const;
    QWidget *parentForControls() const;
    RibbonGroupPopup *groupPopup() const;
    void reposition(const QRect &rect);
    void initStyleOption(RibbonGroupStyleOption &option) const;
    int calcMinimumWidth(GroupSize size) const;
    static int calcGroupTitleHeight(const QFont &font);
    QList<RibbonControl *> controlsOrdered() const;

public Q_SLOTS:
    void pressLeftScrollButton();
    // One of the group's actions was carried out.
    void actionFired();
    void pressRightScrollButton();

public:
    RibbonGroup *m_group = nullptr;
    RibbonGroupOption *m_optionButton = nullptr;
    RibbonGroupScrollButton *m_leftScrollButton = nullptr;
    RibbonGroupScrollButton *m_rightScrollButton = nullptr;
    mutable RibbonGroupPopup *m_groupPopup = nullptr;
    QList<RibbonControl *> m_controls;
    // Set while controls grouping is on.
    RibbonToolBarControl *m_toolBarControl = nullptr;
    mutable GroupSize m_level = RibbonControlSizeDefinition::GroupLarge;
    Qt::Alignment m_contentAlignment = Qt::AlignTop;
    Qt::Alignment m_controlsAlignment = Qt::AlignVCenter;
    int m_spacing = 0;
    bool m_optionButtonVisible = false;
    mutable bool m_overflowContent = false;
    mutable QSize m_contentSize = QSize(-1, -1);
    QAction *m_optionAction = nullptr;
    QString m_title;
    // The title's measured width, kept for the text and font it was measured
    // with: the adaptive layout asks for it many times in every resize.
    int titleWidth() const;
    mutable int m_titleWidth = -1;
    mutable QString m_titleWidthText;
    mutable QFont m_titleWidthFont;
    // The reduced group's width, kept for what the style measured it from:
    // wrapping the title word by word is the dearest part of a reduced
    // group's size, asked for at every step of the adaptive layout.
    int reducedWidth() const;
    struct ReducedWidthKey
    {
        QString text;
        QFont font;
        QSize iconSize;
        int height = -1;
        int dpi = -1;
        const QStyle *style = nullptr;
        bool operator==(const ReducedWidthKey &other) const
        {
            return text == other.text && font == other.font && iconSize == other.iconSize && height == other.height
                && dpi == other.dpi && style == other.style;
        }
    };
    mutable ReducedWidthKey m_reducedWidthKey;
    mutable int m_reducedWidth = -1;
    QFont m_titleFont;
    QColor m_titleColor;
    QIcon m_icon;
    int m_groupScrollIndex = 0;
    int m_groupScrollOffset = 0;
    Qt::TextElideMode m_titleElideMode = Qt::ElideRight;
    mutable GroupSizes m_usableLevels;
    GroupSizes m_sizeDefinition = GroupSizes(0x3F);
};

#endif // RIBBONGROUP_P_H
