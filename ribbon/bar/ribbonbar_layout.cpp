// SPDX-License-Identifier: MIT
// The bar's metrics, its layout rectangles and the placement of its children.
#include "ribbonbar_p.h"
#include <ribbonbarbanner_p.h>
#include "ribbonbarview_p.h"
#include "ribbonbutton.h"
#include "ribbongroup.h"
#include "ribbongroup_p.h"
#include <ribbonoverflowmenu_p.h>
#include "ribbonoverflowmenubutton_p.h"
#include "ribbonpage.h"
#include "ribbonpage_p.h"
#include "ribbonpagepopup_p.h"
#include <ribbonprogressbar.h>
#include "ribbonquickaccessbar.h"
#include "ribbonsystembutton.h"
#include "ribbontabbar_p.h"
#include "ribbontitlebarwidget_p.h"

#include <commonstyle.h>
#include <ribbonstyleoption.h>
#include <windowtitlebar.h>
#include <zarveldpi.h>

#include <QtCore/qpropertyanimation.h>
#include <QtWidgets/qgraphicseffect.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qspinbox.h>

// Measures the ribbon's row height, margins and group titles, turns them into rectangles for the
// tab row, page, logo, quick access bar and progress bar, and moves the children there.
// updateLayout() drives a pass: it settles the title strip's parent, calls updateLayoutRects(),
// which refreshes dirty metrics first, then applies the stored rectangles. The overflow button
// comes after the page, because its position depends on the page's finished geometry and group
// length. A page can also slide in by animation, whose two callbacks fade it and finally drop the
// effect. Painting and the size hint read the same stored rectangles.
QFont RibbonBarPrivate::getPageFont() const
{
    QFont font = m_bar->font();
    // Simplified mode enlarges the text by a fifth: 10 pt becomes 12 pt.
    if (m_simplifiedMode)
        font.setPointSizeF(font.pointSizeF() * 1.2);
    // With every attribute marked as explicitly set, setFont() on a page takes this font whole
    // instead of filling unset attributes from the page's parent.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

void RibbonBarPrivate::updateFont(RibbonPage *page) const
{
    if (page)
        page->setFont(getPageFont());
}

// The tallest title over all groups of all pages wins, so titles keep one height when the page
// changes. Despite being const it has a side effect: each page receives the current page font
// before its groups are asked for their title fonts. With no groups the bar's own font gives the
// height.
int RibbonBarPrivate::calcGroupTitleHeight() const
{
    int height = 0;
    const int count = m_bar->pageCount();
    for (int i = 0; i < count; ++i) {
        RibbonPage *page = m_bar->page(i);
        updateFont(page);
        for (RibbonGroup *group : page->groups())
            height = qMax(height, RibbonGroupPrivate::calcGroupTitleHeight(group->titleFont()));
    }
    if (height == 0)
        height = RibbonGroupPrivate::calcGroupTitleHeight(m_bar->font());
    return height;
}

// Measuring builds and destroys several real widgets, so it runs only while m_metricsDirty is set.
// Whatever changes a font, style or mode has to set that flag, or the old values stay in use.
void RibbonBarPrivate::updateMetrics()
{
    if (!m_metricsDirty)
        return;
    // Cleared before the work, not after: the measuring below polishes widgets and sets page
    // fonts, and a nested call, for instance through rowItemHeight(), then returns at once instead
    // of recursing. Such a call sees values that are not yet fully refreshed.
    m_metricsDirty = false;
    QStyleOption option;
    option.initFrom(m_bar);
    QStyle *style = m_bar->style();
    m_pageContentMargins = QMargins(style->pixelMetric(QStyle::PM_LayoutLeftMargin, &option, m_bar),
                                    style->pixelMetric(QStyle::PM_LayoutTopMargin, &option, m_bar),
                                    style->pixelMetric(QStyle::PM_LayoutRightMargin, &option, m_bar),
                                    style->pixelMetric(QStyle::PM_LayoutBottomMargin, &option, m_bar));
    const int margin = style->pixelMetric(static_cast<QStyle::PixelMetric>(CommonStyle::PM_RibbonGroupContentMargin),
                                          nullptr, m_bar);
    m_groupContentMargins = QMargins(margin, margin, margin, margin);

    // A row is as tall as the tallest editor the groups commonly hold.
    const QFont pageFont = getPageFont();
    int height = QFontMetrics(pageFont).height();
    // Takes over the widget and deletes it after one measurement. The probes are children of the
    // bar so that they pick up its style and font, and they are polished first because polishing
    // can change the size hint.
    auto probe = [&](QWidget *widget, bool withPageFont) {
        widget->setAttribute(Qt::WA_MacSmallSize);
        if (withPageFont)
            widget->setFont(pageFont);
        widget->ensurePolished();
        height = qMax(height, widget->sizeHint().height());
        delete widget;
    };
    probe(new QLineEdit(m_bar), true);
    probe(new QComboBox(m_bar), false);
    auto *editable = new QComboBox(m_bar);
    editable->setEditable(true);
    probe(editable, true);
    probe(new QSpinBox(m_bar), true);
    auto *button = new RibbonButton(m_bar);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setText(QStringLiteral("Ag"));
    button->setIcon(QIcon(QStringLiteral(":/res/zarvel.png")));
    probe(button, true);
    m_rowItemHeight = height;

    if (m_simplifiedMode) {
        // Simplified mode has a single row and no group titles, so the row gets some extra height.
        // If the tallest probe is 22 and the 5 is not scaled, the row becomes 27.
        m_rowItemHeight += zvl_DPIScaled(5, m_bar);
        m_groupTitleHeight = 0;
    } else {
        m_groupTitleHeight = calcGroupTitleHeight();
    }
    m_pageMetrics.pageContentMargins = m_pageContentMargins;
    m_pageMetrics.groupContentMargins = m_groupContentMargins;
    m_pageMetrics.groupTitleHeight = m_groupTitleHeight;
}

// The gap between the groups and the overflow button.
static int overflowSpacing(const RibbonBar *bar)
{
    return bar->style()->pixelMetric(static_cast<QStyle::PixelMetric>(CommonStyle::PM_RibbonLayoutHorizontalSpacing),
                                     nullptr, bar);
}

int RibbonBarPrivate::calcTabBarHeight() const
{
    return m_tabBar ? m_tabBar->sizeHint().height() : 0;
}

// The metric is asked for the top-level window, not for the bar.
int RibbonBarPrivate::titleBarHeight() const
{
    return m_bar->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, m_bar->window());
}

// Computes the rectangles and the size hint but moves no child; updateLayout() does that. From top
// to bottom the stack is title strip, tab row, page, quick access bar when placed below, and
// progress bar. It also works on a hidden bar, which calcSizeHint() relies on.
void RibbonBarPrivate::updateLayoutRects()
{
    updateMetrics();
    if (m_systemButton)
        m_systemButton->setToolButtonStyle(Qt::ToolButtonTextOnly);

    QStyle *style = m_bar->style();
    const int width = m_bar->width();
    const int titleH = titleBarHeight();
    // The page frame is pulled up under the tab row by this much. A minimised bar has no page
    // below the tabs, hence no overlap.
    const int overlap = m_minimized
        ? 0
        : style->pixelMetric(static_cast<QStyle::PixelMetric>(CommonStyle::PM_RibbonTabBarOverlap), nullptr, m_bar);

    int top = 0;
    bool notExtended = false;
    WindowTitleBar *titleBar = findTitleBar();
    // When the view extends into a visible title bar, the tabs must clear its height exactly once.
    // With a height of 30 and no contextual tabs, top is 30 and ctxH 0; with them, top is 0 and
    // ctxH 30. The tabs start at 30 either way. When the view does not extend, they start at 0.
    if (titleBar && titleBar->isVisible()) {
        if (titleBar->extendViewIntoTitleBar() && !m_contextualTabsVisible)
            top = titleH;
        notExtended = !titleBar->extendViewIntoTitleBar();
    }

    const int qabBelowH = m_quickAccessBarPosition == RibbonBar::BottomPosition ? titleH : 0;
    const int tabH = calcTabBarHeight();
    const int ctxH = m_contextualTabsVisible ? titleH : 0;
    // Three rows of 24, a title of 18, page margins of 2 + 2 and group margins of 3 + 3 give 72 +
    // 18 + 10 = 100.
    const int pageH = m_rowItemHeight * rowItemCount() + (m_bar->isTitleGroupsVisible() ? m_groupTitleHeight : 0)
        + m_pageContentMargins.top() + m_pageContentMargins.bottom() + m_groupContentMargins.top()
        + m_groupContentMargins.bottom();
    const int pageAreaH = m_minimized ? 0 : pageH;

    m_titleBarWidgetRect = QRect(0, top, width, ctxH);
    const int tabTop = notExtended ? 0 : top + ctxH;
    m_tabBarRect = QRect(0, tabTop, width, tabH);

    QWidget *corner = m_bar->cornerWidget(Qt::TopRightCorner);
    if (corner && corner->isVisible()) {
        // The tab row gives up this room on the side where layoutCorner() puts the widget: the
        // right end, or the left end in a right-to-left layout.
        const int room = corner->sizeHint().width() + style->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, m_bar);
        if (m_bar->layoutDirection() == Qt::RightToLeft)
            m_tabBarRect.setLeft(m_tabBarRect.left() + room);
        else
            m_tabBarRect.setRight(m_tabBarRect.right() - room);
    }

    // With tabs at 30, a tab height of 28 and an overlap of 1, the page starts at 57, and a page
    // of 100 ends at 157. Minimised, top and bottom coincide at the lower edge of the tabs.
    const int pageTop = tabTop + tabH - overlap;
    const int pageBottom = pageTop + pageAreaH;

    // A rectangle left null tells updateLayout() not to touch the widget's geometry; the logo and
    // progress bar rectangles follow the same rule.
    m_quickAccessBarRect = QRect();
    if (m_quickAccessBar) {
        const QSize qs = m_quickAccessBar->sizeHint();
        if (qabBelowH > 0) {
            m_quickAccessBarRect = QRect(0, pageBottom, qs.width(), qabBelowH);
        } else if (!m_contextualTabsVisible) {
            // Here the quick access bar shares the tab row: it takes the leading part of the
            // rectangle, and the tabs keep their right edge but start after it.
            m_quickAccessBarRect = QRect(m_tabBarRect.topLeft(), qs);
            m_tabBarRect.setLeft(m_tabBarRect.left() + qs.width());
        }
        // Above the ribbon with contextual tabs the title strip holds it.
    }

    // A quick access bar below the ribbon sits right under the page, the
    // progress bar under both. The bar counts when it is shown within the
    // ribbon, whether or not the window is on screen yet: a bar asked for
    // before the window is shown needs its room in the first layout.
    m_progressBarRect = QRect();
    int progressH = 0;
    if (m_progressBar && m_progressBar->isVisibleTo(m_bar)) {
        progressH = m_progressBar->sizeHint().height();
        m_progressBarRect = QRect(0, pageBottom + qabBelowH, width, progressH);
    }

    // While minimised the frame describes the page inside the popup: it
    // keeps the full page height.
    m_pageFrameRect = QRect(0, m_minimized ? 0 : pageTop, width, pageH);
    m_activePageRect = m_pageFrameRect;

    m_logoRect = QRect();
    // Tests isHidden() rather than isVisible(), so a logo counts even before its window is on
    // screen.
    if (m_logo && !m_logo->isHidden()) {
        m_logoRect = m_pageFrameRect;
        const int lw = m_logo->sizeHint().width();
        if (m_logo->logoAlignment() == Qt::AlignLeft) {
            // QRect::right() is inclusive: a logo 80 wide covers columns 0 to 79 and the page
            // begins at 80.
            m_logoRect.setRight(lw - 1);
            m_activePageRect.setLeft(lw);
        } else {
            const int edge = m_activePageRect.right() - lw;
            m_logoRect.setLeft(edge);
            m_activePageRect.setRight(edge);
        }
    }

    m_overflowButtonRect = QRect();
    if (m_simplifiedMode && m_bar->currentPage()) {
        const int side = m_pageFrameRect.height();
        // A square as high as the page frame, less the margins. Only its size and vertical
        // position are final; updateOverflowButton() moves it sideways once the page is laid out.
        m_overflowButtonRect
            = QRect(m_activePageRect.topLeft(), QSize(side, side))
                  .marginsRemoved(m_groupContentMargins)
                  .marginsRemoved(QMargins(0, m_pageContentMargins.top(), 0, m_pageContentMargins.bottom()));
        // The room is taken from the page whether or not its overflow menu has entries. For a bar
        // 1000 wide, a side of 50 and a gap of 4, the page's right edge goes from 999 to 945.
        m_activePageRect.setRight(m_activePageRect.right() - side - overflowSpacing(m_bar));
    }

    // The width is a fixed, scaled figure, while the height is the bottom of the whole stack. A
    // minimised bar therefore asks only for the tabs and whatever stands below them.
    m_sizeHint = QSize(zvl_DPIScaled(400, m_bar), pageBottom + qabBelowH + progressH);
}

void RibbonBarPrivate::updateLayout()
{
    if (m_destroying || !m_bar)
        return;
    // A bar being filled before it is shown lays out once, when it shows:
    // every action added would otherwise lay the page out again.
    if (!m_bar->isVisible()) {
        m_layoutPending = true;
        return;
    }
    m_layoutPending = false;
    m_material->setGeometry(0, 0, m_bar->width(), m_bar->height());
    if (!m_tabBar)
        return;

    // Has to come before the rectangles: it can move the title strip and the quick access bar to
    // other parents and sets the strip's font, and size hints read afterwards reflect that.
    updateTitleBarWidget();
    updateLayoutRects();

    m_tabBar->setGeometry(m_tabBarRect);
    layoutCorner();
    m_tabBar->updateLayout(false);

    if (m_quickAccessBar && !m_quickAccessBarRect.isNull())
        m_quickAccessBar->setGeometry(m_quickAccessBarRect);
    if (m_progressBar && !m_progressBarRect.isNull())
        m_progressBar->setGeometry(m_progressBarRect);
    if (m_logo && !m_logoRect.isNull())
        m_logo->setGeometry(m_logoRect);

    // The page goes first, because updateOverflowButton() reads its geometry and the length of its
    // groups.
    updateActivePageLayout(m_bar->currentPage(), false);
    updateOverflowButton();

    if (m_titleBarWidget) {
        if (m_titleBarWidget->parentWidget() == m_material) {
            const QRect before = m_titleBarWidget->geometry();
            m_titleBarWidget->setGeometry(m_titleBarWidgetRect);
            // A resized strip lays itself out from its resize event.
            if (m_titleBarWidget->geometry() == before)
                m_titleBarWidget->updateLayout();
        } else {
            // Hosted by the window's title bar, the strip is not positioned from here; only its
            // contents are laid out again.
            WindowTitleBar *titleBar = findTitleBar();
            if (titleBar && titleBar->widget() == m_titleBarWidget)
                m_titleBarWidget->updateLayout();
        }
    }
    m_material->update();
    // Controls may have come or gone with the layout.
    updateFocusChain();
}

// Hides a top-left corner widget and places only the top-right one, centred vertically in the tab
// row. It needs m_tabBarRect from the current pass.
void RibbonBarPrivate::layoutCorner()
{
    if (QWidget *topLeft = m_bar->cornerWidget(Qt::TopLeftCorner))
        topLeft->hide();
    QWidget *corner = m_bar->cornerWidget(Qt::TopRightCorner);
    if (!corner || !corner->isVisible())
        return;
    const QSize size = corner->sizeHint().expandedTo(corner->minimumSize());
    const int hm = m_bar->style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, m_bar);
    const int width = m_bar->width();
    // With a bar 1000 wide, a widget of 100 and a margin of 4, x is 897 and the widget covers 897
    // to 996. visualRect() mirrors that to 3 to 102 in a right-to-left layout.
    const QRect rect(width - size.width() - hm + 1, m_tabBarRect.top() + (m_tabBarRect.height() - size.height()) / 2,
                     size.width(), size.height());
    corner->setGeometry(QStyle::visualRect(m_bar->layoutDirection(), QRect(0, 0, width, m_bar->height()), rect));
}

void RibbonBarPrivate::updateOverflowButton()
{
    if (m_destroying || !m_overflowButton)
        return;
    RibbonPage *page = m_bar->currentPage();
    RibbonPagePrivate *pd = page ? RibbonPagePrivate::get(page) : nullptr;
    // The rectangle is null outside simplified mode, so this test also hides the button when the
    // bar returns to the full layout.
    if (!pd || pd->isOverflowMenuIsEmpty() || m_overflowButtonRect.isNull()) {
        m_overflowButton->hide();
        return;
    }
    m_overflowButton->setMenu(pd->overflowMenu());
    const QRect pageRect = page->geometry();
    QRect rect = m_overflowButtonRect;
    // The button follows the last group but never goes beyond the page's edge. For a page at 0
    // with width 946 and a gap of 4, groups of 600 put it at 604, and groups of 1200 put it at
    // 950, inside the reserved room.
    rect.moveLeft(pageRect.x() + qMin(pageRect.width(), pd->groupsLength()) + overflowSpacing(m_bar));
    m_overflowButton->setGeometry(rect);
    m_overflowButton->show();
    m_overflowButton->raise();
}

// Places the page at once, or slides it up from one page height below while it fades in. A running
// animation is ended first, even when there is no new page or updates are being held back, so an
// old page does not keep a half-transparent effect. Removing the effect from a widget also deletes
// it.
void RibbonBarPrivate::updateActivePageLayout(RibbonPage *page, bool animated)
{
    // A newer placement wins over one still running.
    if (auto *running = qobject_cast<QWidget *>(m_activePageAnimation->targetObject()))
        running->setGraphicsEffect(nullptr);
    m_activePageAnimation->stop();
    m_activePageAnimation->setTargetObject(nullptr);

    if (!page || isUpdating())
        return;
    // Covers a call that arrives before the first layout pass has produced any rectangles.
    if (m_activePageRect.isNull())
        updateLayoutRects();
    updateFont(page);

    if (!animated) {
        page->setGeometry(m_activePageRect);
        page->updateLayout();
        return;
    }

    auto *effect = new QGraphicsOpacityEffect(page);
    effect->setOpacity(0.0);
    page->setGraphicsEffect(effect);
    // The start is shifted but has the final size, so the layout below is already the finished one
    // and the animation only moves the page. A rectangle at y 57 with height 100 starts at 157.
    const QRect start = m_activePageRect.translated(0, m_activePageRect.height());
    page->setGeometry(start);
    page->updateLayout();
    m_activePageAnimation->setTargetObject(page);
    m_activePageAnimation->setPropertyName("geometry");
    m_activePageAnimation->setStartValue(start);
    m_activePageAnimation->setEndValue(m_activePageRect);
    m_activePageAnimation->setDuration(150);
    m_activePageAnimation->setEasingCurve(QEasingCurve::OutExpo);
    // m_activePageAnimation is owned by a unique_ptr and reused for the next page, so it must not
    // delete itself when it stops.
    m_activePageAnimation->start(QAbstractAnimation::KeepWhenStopped);
}

// The strip has two possible homes: the window's title bar while m_frameThemeEnabled is set,
// otherwise the bar's material widget. The quick access bar is then moved into or out of the strip
// to match.
void RibbonBarPrivate::updateTitleBarWidget()
{
    if (!m_titleBarWidget)
        return;
    WindowTitleBar *titleBar = findTitleBar();
    if (m_frameThemeEnabled) {
        if (!titleBar)
            return;
        // The strip enters the title bar only when that slot is empty; another widget already
        // there is left in place.
        if (titleBar->widget() == nullptr) {
            m_titleBarWidget->setParent(nullptr);
            titleBar->setWidget(m_titleBarWidget, WindowTitleBar::AlignClient);
        }
        // Hosted by the window's title bar the strip is no longer inside the
        // ribbon and would run left to right whatever the ribbon does: its
        // quick access bar and Simplified switch would stand on the wrong
        // ends, the switch over the contextual headers.
        if (m_titleBarWidget->layoutDirection() != m_bar->layoutDirection())
            m_titleBarWidget->setLayoutDirection(m_bar->layoutDirection());
    } else {
        // The title bar has to let go of the strip before it is given a new parent, and only if it
        // is really holding this strip.
        if (titleBar && titleBar->widget() == m_titleBarWidget)
            titleBar->setWidget(nullptr, WindowTitleBar::AlignLeft);
        if (m_titleBarWidget->parentWidget() != m_material)
            m_titleBarWidget->setParent(m_material);
        // Back inside the ribbon it follows the ribbon's direction again.
        if (m_titleBarWidget->testAttribute(Qt::WA_SetLayoutDirection))
            m_titleBarWidget->unsetLayoutDirection();
        // setParent() hides a widget, so the visibility has to be set again after the move.
        m_titleBarWidget->setVisible(m_contextualTabsVisible);
    }
    m_titleBarWidget->setFont(m_bar->font());
    updateTitleBarPalette();

    if (!m_quickAccessBar)
        return;
    if (m_contextualTabsVisible && m_quickAccessBarPosition == RibbonBar::TopPosition) {
        // Already in the strip it still has to be shown: it is made hidden.
        if (m_quickAccessBar->parentWidget() != m_titleBarWidget)
            m_titleBarWidget->addWidget(m_quickAccessBar, 0);
    } else {
        m_titleBarWidget->removeWidget(m_quickAccessBar);
        if (m_quickAccessBar->parentWidget() != m_material)
            m_quickAccessBar->setParent(m_material);
    }
    // Also needed after the move back to the material, since changing the parent hid the bar.
    m_quickAccessBar->show();
}

// Gives the strip the tab row's colours, so both look alike even when the strip lives in the
// window's title bar and would inherit from there.
void RibbonBarPrivate::updateTitleBarPalette()
{
    if (!m_titleBarWidget || !m_tabBar)
        return;
    QPalette palette = m_titleBarWidget->palette();
    const QPalette source = m_tabBar->palette();
    const QPalette::ColorGroup groups[] = { QPalette::Active, QPalette::Disabled, QPalette::Inactive };
    for (QPalette::ColorGroup group : groups) {
        for (int role = QPalette::WindowText; role <= QPalette::Accent; ++role) {
            const auto colorRole = static_cast<QPalette::ColorRole>(role);
            const QBrush &brush = source.brush(group, colorRole);
            // setBrush() marks a role as explicitly set, so roles that already match are left
            // alone and can go on following the inherited palette.
            if (palette.brush(group, colorRole) != brush)
                palette.setBrush(group, colorRole, brush);
        }
    }
    m_titleBarWidget->setPalette(palette);
}

// Refreshes dirty metrics before answering, hence the const_cast. The margin and title height
// getters below do not; they return what the last updateMetrics() stored.
int RibbonBarPrivate::rowItemHeight() const
{
    const_cast<RibbonBarPrivate *>(this)->updateMetrics();
    return m_rowItemHeight;
}

// m_rowItemCount is left untouched in simplified mode, so the full layout gets its own count back
// afterwards.
int RibbonBarPrivate::rowItemCount() const
{
    return m_simplifiedMode ? 1 : m_rowItemCount;
}

QMargins RibbonBarPrivate::pageContentMargins() const
{
    return m_pageContentMargins;
}

QMargins RibbonBarPrivate::groupContentMargins() const
{
    return m_groupContentMargins;
}

int RibbonBarPrivate::groupTitleHeight() const
{
    return m_groupTitleHeight;
}

QRect RibbonBarPrivate::getPageFrameRect() const
{
    return m_pageFrameRect;
}

// The backstage starts below the tab row, plus the title bar where the view runs beneath it: tabs
// of 28 and a title bar of 30 give 58.
int RibbonBarPrivate::backstageViewTop() const
{
    int top = m_tabBar ? m_tabBar->height() : 0;
    WindowTitleBar *titleBar = findTitleBar();
    if (m_frameThemeEnabled && titleBar && titleBar->extendViewIntoTitleBar())
        top += titleBarHeight();
    return top;
}

int RibbonBarPrivate::extendedTitleBarHeight() const
{
    WindowTitleBar *titleBar = findTitleBar();
    // A visible title bar decides by its styled frame; without one, the contextual tabs decide,
    // since their strip then stands in for the title area.
    const bool extended = titleBar && titleBar->isVisible() ? titleBar->styledFrame() : m_contextualTabsVisible;
    return extended ? titleBarHeight() : 0;
}

QSize RibbonBarPrivate::calcSizeHint() const
{
    // m_sizeHint starts at -1 by -1, so the first request computes it even while updateLayout() is
    // still waiting for the bar to be shown. Later requests reuse the value until
    // updateLayoutRects() runs again.
    if (m_sizeHint.width() <= 0 || m_sizeHint.height() <= 0)
        const_cast<RibbonBarPrivate *>(this)->updateLayoutRects();
    return m_sizeHint;
}

void RibbonBarPrivate::activePageAnimationFinished()
{
    auto *page = qobject_cast<QWidget *>(m_activePageAnimation->targetObject());
    if (!page)
        return;
    // The animation's end value was fixed when it started. Using the stored rectangle here lets
    // the page land correctly if the rectangles were recomputed meanwhile.
    page->setGeometry(m_activePageRect);
    page->setGraphicsEffect(nullptr);
}

void RibbonBarPrivate::activePageAnimationValueChanged(const QVariant &value)
{
    Q_UNUSED(value);
    auto *page = qobject_cast<RibbonPage *>(m_activePageAnimation->targetObject());
    if (!page)
        return;
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(page->graphicsEffect());
    const int duration = m_activePageAnimation->duration();
    // Opacity follows elapsed time, not the eased position: after 75 of 150 ms it is 0.5, though
    // the OutExpo curve has brought the page almost home. The duration test avoids a division by
    // zero.
    if (effect && duration > 0)
        effect->setOpacity(qreal(m_activePageAnimation->currentTime()) / duration);
}

QSize RibbonBar::sizeHint() const
{
    Q_D(const RibbonBar);
    return d->calcSizeHint();
}

int RibbonBar::heightForWidth(int width) const
{
    // The height does not depend on the width; a subclass's own size hint
    // (reached through the virtual call) wins.
    Q_UNUSED(width);
    return sizeHint().height();
}

void RibbonBar::paintContent(QPainter *painter)
{
    Q_D(RibbonBar);
    painter->save();
    RibbonStyleOption option;
    option.initFrom(this);
    RibbonTabBar *tabBar = d->m_tabBar;
    if (tabBar) {
        // Tab positions are relative to the tab row; mapTo() converts them to the bar's
        // coordinates, which the painter uses.
        option.tabBarRect = QRect(tabBar->mapTo(this, QPoint(0, 0)), tabBar->size());
        const int current = tabBar->currentIndex();
        if (current >= 0)
            option.currentTabRect = tabBar->tabRect(current).translated(tabBar->mapTo(this, QPoint(0, 0)));
    }
    option.titleBarHeight = d->extendedTitleBarHeight();
    option.minimized = isMinimized();
    option.backstageVisible = isBackstageVisible();
    option.quickAccessBarPosition = quickAccessBarPosition();
    if (RibbonPage *page = currentPage())
        option.contextColor = page->contextColor();

    QStyle *style = this->style();
    const bool acrylic = isAcrylicEnabled();
    if (!acrylic)
        style->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonBarArea), &option, painter,
                             this);
    if (!isMinimized()) {
        // The clip grows by the progress bar's height, so the frame also backs that strip; without
        // a progress bar the height is 0. Intersecting keeps the clip the caller had set, and
        // restore() undoes both clip and opacity.
        const QRect frame = d->m_pageFrameRect.adjusted(0, 0, 0, d->m_progressBarRect.height());
        painter->setClipRect(frame, Qt::IntersectClip);
        if (acrylic)
            painter->setOpacity(0.7);
        style->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonBarFrame), &option, painter,
                             this);
    }
    painter->restore();
}
