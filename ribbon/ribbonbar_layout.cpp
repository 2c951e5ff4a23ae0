// SPDX-License-Identifier: MIT
// The bar's metrics, its layout rectangles and the placement of its children.
#include "ribbonbar_p.h"
#include "ribbonbarbanner_p.h"
#include "ribbonbarview_p.h"
#include "ribbonbutton.h"
#include "ribbongroup.h"
#include "ribbongroup_p.h"
#include "ribbonoverflowmenubutton_p.h"
#include "ribbonpage.h"
#include "ribbonpage_p.h"
#include "ribbonpagepopup_p.h"
#include "ribbonquickaccessbar.h"
#include "ribbontabbar_p.h"
#include "ribbontitlebarwidget_p.h"

#include <commonstyle.h>
#include <ribbonstyleoption.h>
#include <windowtitlebar.h>
#include <zarveldpi.h>

#include <QtCore/qpropertyanimation.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qspinbox.h>

// Measures the bar from its style and fonts, turns the measures into rectangles for the title
// strip, tab row and page, and places the children in them. updateLayout() drives this: it has the
// rectangles computed, which first refreshes the metrics if they are dirty, then settles where the
// title strip and quick access bar live, and places the tab row, corner widget and current page.
// Metrics, rectangles and the size hint are cached in members that the getters return. Simplified
// mode uses a page font 1.2 times as large and a single row without group titles.
QFont RibbonBarPrivate::getPageFont() const
{
    QFont font = m_bar->font();
    if (m_simplifiedMode)
        font.setPointSizeF(font.pointSizeF() * 1.2);
    // With all properties marked as resolved, a page given this font inherits no font property
    // from its parent.
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

void RibbonBarPrivate::updateFont(RibbonPage *page) const
{
    if (page)
        page->setFont(getPageFont());
}

int RibbonBarPrivate::calcGroupTitleHeight() const
{
    // All pages share one title height, the largest found: groups needing 14, 17 and 15 pixels
    // give 17.
    int height = 0;
    const int count = m_bar->pageCount();
    for (int i = 0; i < count; ++i) {
        RibbonPage *page = m_bar->page(i);
        // A side effect of measuring: each page receives the page font, before the title fonts of
        // its groups are read.
        updateFont(page);
        for (RibbonGroup *group : page->groups())
            height = qMax(height, RibbonGroupPrivate::calcGroupTitleHeight(group->titleFont()));
    }
    // A bar without groups is measured with its own font, so the title row still has a height.
    if (height == 0)
        height = RibbonGroupPrivate::calcGroupTitleHeight(m_bar->font());
    return height;
}

void RibbonBarPrivate::updateMetrics()
{
    if (!m_metricsDirty)
        return;
    // Cleared before the measuring starts, so a nested call made while the probe widgets are
    // created and polished returns at once and does not recurse.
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
    // Each probe is a child of the bar, so it inherits the bar's font and palette. It is polished
    // before its hint is read, as the style may still change it. The lambda deletes the widget, so
    // the pointer must not be used after the call.
    auto probe = [&](QWidget *widget, bool withPageFont) {
        widget->setAttribute(Qt::WA_MacSmallSize);
        if (withPageFont)
            widget->setFont(pageFont);
        widget->ensurePolished();
        height = qMax(height, widget->sizeHint().height());
        delete widget;
    };
    probe(new QLineEdit(m_bar), true);
    // This one is measured with the font it gets by itself, not with the page font.
    probe(new QComboBox(m_bar), false);
    auto *editable = new QComboBox(m_bar);
    editable->setEditable(true);
    probe(editable, true);
    probe(new QSpinBox(m_bar), true);
    auto *button = new RibbonButton(m_bar);
    // Style, text and icon are set before the probe, so the hint covers an icon beside a line of
    // text.
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setText(QStringLiteral("Ag"));
    button->setIcon(QIcon(QStringLiteral(":/res/zarvel.png")));
    probe(button, true);
    m_rowItemHeight = height;

    if (m_simplifiedMode) {
        // The single row gets extra height and the title none: if the scaled 5 is 5 pixels, a 24
        // pixel row becomes 29.
        m_rowItemHeight += zvl_DPIScaled(5, m_bar);
        m_groupTitleHeight = 0;
    } else {
        m_groupTitleHeight = calcGroupTitleHeight();
    }
}

void RibbonBarPrivate::updateLayoutRects()
{
    updateMetrics();
    const int width = m_bar->width();
    WindowTitleBar *titleBar = findTitleBar();
    const bool hosted = m_frameThemeEnabled && titleBar && titleBar->widget() != nullptr;
    int top = 0;
    if (hosted) {
        // The view reaches under the window's title bar: the tabs start below it.
        if (titleBar->extendViewIntoTitleBar())
            top = titleBar->titleHeight();
        // The strip is not on the bar here, so it gets an empty rectangle and adds no height of
        // its own.
        m_titleBarWidgetRect = QRect();
    } else if (m_contextualTabsVisible && m_titleBarWidget) {
        // The strip is at least 8 pixels taller than a line of the bar's font: a hint of 20 and a
        // font height of 16 give 24.
        const int height = qMax(m_titleBarWidget->sizeHint().height(), QFontMetrics(m_bar->font()).height() + 8);
        m_titleBarWidgetRect = QRect(0, 0, width, height);
        top = height;
    } else {
        m_titleBarWidgetRect = QRect();
    }
    m_tabBarRect = QRect(0, top, width, m_tabBar->sizeHint().height());
    // The top-right corner widget takes the far end of the tab row.
    QWidget *corner = m_bar->cornerWidget(Qt::TopRightCorner);
    // isVisibleTo() does not ask whether the bar itself is on screen, so a bar not yet shown
    // already reserves the room.
    if (corner && corner->isVisibleTo(m_bar)) {
        const int shrink
            = corner->sizeHint().width() + m_bar->style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, m_bar);
        if (m_bar->isRightToLeft())
            m_tabBarRect.setLeft(m_tabBarRect.left() + shrink);
        else
            m_tabBarRect.setRight(m_tabBarRect.right() - shrink);
    }
    // For example, page margins of 2 and 2, group margins of 3 and 3, three rows of 22 and a title
    // of 15 give 91.
    const int pageHeight = m_pageContentMargins.top() + m_pageContentMargins.bottom() + m_groupContentMargins.top()
        + m_groupContentMargins.bottom() + rowItemCount() * m_rowItemHeight + m_groupTitleHeight;
    // QRect::bottom() is the last pixel row inside, hence the + 1: a tab row at 30 with height 25
    // ends at 54, and the page starts at 55.
    m_pageFrameRect = QRect(0, m_tabBarRect.bottom() + 1, width, pageHeight);
    m_activePageRect = m_minimized ? QRect(QPoint(0, 0), m_pageFrameRect.size()) : m_pageFrameRect;
    // A minimized bar ends below its tab row, and its page rectangle keeps the size but moves to
    // the origin. With the page at 55 and 91 high, the hint is 146 high normally and 55 when
    // minimized.
    const int bottom = m_minimized ? m_tabBarRect.bottom() + 1 : m_pageFrameRect.bottom() + 1;
    m_sizeHint = QSize(zvl_DPIScaled(400, m_bar), bottom);
}

void RibbonBarPrivate::updateLayout()
{
    if (m_destroying || !m_bar)
        return;
    updateLayoutRects();
    m_material->setGeometry(m_bar->rect());

    // Where the title strip lives: in the window's title bar with the frame
    // theme, on the material view otherwise.
    WindowTitleBar *titleBar = findTitleBar();
    if (m_frameThemeEnabled) {
        // Only an empty title bar is filled; a widget already placed there stays.
        if (titleBar && titleBar->widget() == nullptr) {
            m_titleBarWidget->setParent(nullptr);
            titleBar->setWidget(m_titleBarWidget, WindowTitleBar::AlignClient);
        }
    } else {
        if (titleBar && titleBar->widget() == m_titleBarWidget)
            titleBar->setWidget(nullptr, WindowTitleBar::AlignLeft);
        if (m_titleBarWidget->parentWidget() != m_material)
            m_titleBarWidget->setParent(m_material);
        // Changing the parent hides a widget, so the visibility is set after the move.
        m_titleBarWidget->setVisible(m_contextualTabsVisible);
    }
    // The top position needs a visible strip; without one the quick access bar goes onto the
    // material view.
    if (m_contextualTabsVisible && m_quickAccessBarPosition == RibbonBar::TopPosition) {
        if (m_quickAccessBar->parentWidget() != m_titleBarWidget)
            m_titleBarWidget->addWidget(m_quickAccessBar, 0);
    } else if (m_quickAccessBar->parentWidget() != m_material) {
        m_titleBarWidget->removeWidget(m_quickAccessBar);
        m_quickAccessBar->setParent(m_material);
    }
    // Needed after either move above, since the new parent leaves the bar hidden.
    m_quickAccessBar->show();

    // Inside the window's title bar the strip is placed by its host, so the rectangle applies only
    // on the material view.
    if (m_titleBarWidget->parentWidget() == m_material)
        m_titleBarWidget->setGeometry(m_titleBarWidgetRect);
    m_titleBarWidget->updateLayout();
    m_tabBar->setGeometry(m_tabBarRect);
    layoutCorner();
    m_tabBar->updateLayout(false);
    if (RibbonPage *page = m_bar->currentPage())
        updateActivePageLayout(page, false);
    // Comes after the page layout, because RibbonPagePrivate::updateLayout() clears the overflow
    // menu, and the button depends on whether that menu is empty.
    updateOverflowButton();
    m_material->update();
}

void RibbonBarPrivate::layoutCorner()
{
    // The ribbon has no place for a top-left corner widget. Hiding it asks
    // for a relayout, which finds it hidden already.
    if (QWidget *left = m_bar->cornerWidget(Qt::TopLeftCorner); left && !left->isHidden())
        left->hide();
    QWidget *right = m_bar->cornerWidget(Qt::TopRightCorner);
    if (!right || !right->isVisibleTo(m_bar))
        return;
    const int margin = m_bar->style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, m_bar);
    const QSize size = right->size();
    // Centred in the tab row: a row at 30 with height 25 and a widget 19 high give 33.
    const int top = m_tabBarRect.top() + (m_tabBarRect.height() - size.height()) / 2;
    const QRect rect(m_bar->width() - size.width() - margin + 1, top, size.width(), size.height());
    // The rectangle is worked out for left-to-right and mirrored here for a right-to-left bar.
    right->setGeometry(
        QStyle::visualRect(m_bar->layoutDirection(), QRect(0, 0, m_bar->width(), m_bar->height()), rect));
}

void RibbonBarPrivate::updateOverflowButton()
{
    if (m_destroying)
        return;
    RibbonPage *page = m_bar->currentPage();
    const bool show = m_simplifiedMode && page && !RibbonPagePrivate::get(page)->isOverflowMenuIsEmpty();
    m_overflowButton->setVisible(show);
}

void RibbonBarPrivate::updateActivePageLayout(RibbonPage *page, bool animated)
{
    Q_UNUSED(animated);
    if (!page)
        return;
    // Computed again, so the page does not depend on updateLayout() having run before; clean
    // metrics are not probed a second time.
    updateLayoutRects();
    page->setGeometry(m_activePageRect);
    page->updateLayout();
}

void RibbonBarPrivate::updateTitleBarPalette()
{ }

int RibbonBarPrivate::rowItemHeight() const
{
    // The metrics are a cache filled on demand, hence the cast. The margin and title height
    // getters below do not refresh it and return what the last update left.
    const_cast<RibbonBarPrivate *>(this)->updateMetrics();
    return m_rowItemHeight;
}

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

int RibbonBarPrivate::backstageViewTop() const
{
    return m_tabBarRect.top();
}

QSize RibbonBarPrivate::calcSizeHint() const
{
    // The hint is computed here only while it is invalid; later changes show once
    // updateLayoutRects() runs again.
    if (!m_sizeHint.isValid())
        const_cast<RibbonBarPrivate *>(this)->updateLayoutRects();
    return m_sizeHint;
}

void RibbonBarPrivate::activePageAnimationFinished()
{ }

void RibbonBarPrivate::activePageAnimationValueChanged(const QVariant &value)
{
    Q_UNUSED(value);
}

QSize RibbonBar::sizeHint() const
{
    return d_ptr->calcSizeHint();
}

int RibbonBar::heightForWidth(int width) const
{
    Q_UNUSED(width);
    // The height does not depend on the width, as groups are not wrapped into further rows.
    return sizeHint().height();
}

void RibbonBar::paintContent(QPainter *painter)
{
    RibbonStyleOption option;
    option.initFrom(this);
    option.tabBarRect = d_ptr->m_tabBarRect;
    option.minimized = isMinimized();
    option.backstageVisible = isBackstageVisible();
    option.quickAccessBarPosition = quickAccessBarPosition();
    if (RibbonPage *page = currentPage())
        option.contextColor = page->contextColor();
    style()->drawPrimitive(static_cast<QStyle::PrimitiveElement>(CommonStyle::PE_RibbonBarArea), &option, painter,
                           this);
}
