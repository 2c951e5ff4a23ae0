// SPDX-License-Identifier: MIT
#include <QtCore/qpropertyanimation.h>
#include <QtTest/qtest.h>

#include <commonstyle.h>
#include <ribbonbar.h>
#include <ribbonbar_p.h>
#include <ribbonbarbanner_p.h>
#include <ribbontitlebarwidget_p.h>
#include <ribbonbarview_p.h>
#include <ribbongroup.h>
#include <ribbonoverflowmenu_p.h>
#include <ribbonoverflowmenubutton_p.h>
#include <ribbonpage.h>
#include <ribbonpage_p.h>
#include <ribbonprogressbar.h>
#include <ribbonquickaccessbar.h>
#include <ribbonstyleoption.h>
#include <ribbontabbar_p.h>

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>

namespace
{

// The metrics the bar's rectangles are made of, fixed so that every row of
// the table can be written down by hand.
constexpr int TitleH = 30;
// The page area starts this many pixels above the bottom of the tab row, so a page top is the tab
// top plus the tab height minus 2.
constexpr int Overlap = 2;
// Left, top, right and bottom all differ, so a layout that mixes up two sides gives a wrong
// number. Top and bottom add 3 + 2 = 5 to the page heights below.
constexpr QMargins PageMargins(4, 3, 5, 2);
constexpr int GroupMargin = 2;
constexpr int MenuBarHMargin = 6;
// Separates the active page from the overflow button in simplified mode. It is taken off the
// page's width and added again to the button's x.
constexpr int Spacing = 4;
// Every editor a group commonly holds is this tall, so a row is too.
constexpr int RowH = 28;
constexpr int Width = 800;

// One intercepted drawPrimitive call: which element was asked for and the painter's state at that
// moment. paintContent() compares these records instead of reading pixels.
struct PaintRecord
{
    int element = 0;
    // Null when the painter had no clip, which is what the test expects for the bar area.
    QRect clip;
    qreal opacity = 1.0;
    // Stays at -1 when the style option is not a RibbonStyleOption, so the later comparison with
    // TitleH fails instead of passing by chance.
    int titleBarHeight = -1;
    bool minimized = false;
};

// A proxy over the common style: the bar finds the common style behind it
// (CommonStyle::ensureStyle accepts a proxy whose base is one), while the
// metrics the layout reads come from here.
class FixedMetricsStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the CommonStyle it is given, so no member has to keep it for
    // deletion.
    FixedMetricsStyle()
        : QProxyStyle(new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion"))))
    { }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // The cast lets the standard metrics and CommonStyle's own values, which are not
        // PixelMetric enumerators, share one switch.
        switch (static_cast<uint>(metric)) {
        case PM_TitleBarHeight: return TitleH;
        case PM_LayoutLeftMargin: return PageMargins.left();
        case PM_LayoutTopMargin: return PageMargins.top();
        case PM_LayoutRightMargin: return PageMargins.right();
        case PM_LayoutBottomMargin: return PageMargins.bottom();
        case PM_MenuBarHMargin: return MenuBarHMargin;
        case CommonStyle::PM_RibbonTabBarOverlap: return Overlap;
        case CommonStyle::PM_RibbonGroupContentMargin: return GroupMargin;
        case CommonStyle::PM_RibbonLayoutHorizontalSpacing: return Spacing;
        default: break;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        // The base style works out the size first and the switch then replaces just the height.
        // Widths still come from the base style, which is why the tests measure the quick access
        // bar's width instead of fixing it.
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        switch (static_cast<uint>(type)) {
        case CT_LineEdit:
        case CT_ComboBox:
        case CT_SpinBox:
        case CommonStyle::CT_RibbonButton: result.setHeight(RowH); break;
        default: break;
        }
        return result;
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const int e = static_cast<int>(element);
        // While recording, the two ribbon primitives are noted and swallowed. Everything else, and
        // everything outside a recording, is painted as usual.
        if (recording && (e == CommonStyle::PE_RibbonBarArea || e == CommonStyle::PE_RibbonBarFrame)) {
            PaintRecord record;
            record.element = e;
            record.clip = painter->hasClipping() ? painter->clipBoundingRect().toAlignedRect() : QRect();
            record.opacity = painter->opacity();
            // The cast gives null for an option of another type, and the record then keeps its
            // defaults.
            if (auto *ribbon = qstyleoption_cast<const RibbonStyleOption *>(option)) {
                record.titleBarHeight = ribbon->titleBarHeight;
                record.minimized = ribbon->minimized;
            }
            records.append(record);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // Off by default so that the paint events caused by showing a bar leave no records.
    // paintContent() turns it on around a single direct call.
    bool recording = false;
    // Mutable because drawPrimitive() is const and still has to append.
    mutable QList<PaintRecord> records;
};

// A widget with a known preferred size, standing in for the corner widget.
class SizedWidget : public QWidget
{
public:
    SizedWidget(const QSize &hint, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_hint(hint)
    { }
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

// Overrides sizeHint() with a height no layout produced, to show that heightForWidth() goes
// through the virtual sizeHint() and not straight to the cached value.
class TallBar : public RibbonBar
{
public:
    QSize sizeHint() const override { return QSize(100, 321); }
};

// Bits that are combined with OR, carried as an int in the test tables and applied to a bar by
// configure().
enum Option
{
    None = 0,
    Minimized = 0x1,
    NoContextual = 0x2,
    QabBelow = 0x4,
    LogoLeft = 0x8,
    LogoRight = 0x10,
    Corner = 0x20,
    RightToLeft = 0x40,
    Simplified = 0x80,
    Progress = 0x100,
};

// Only the width shows up in the expected rectangles: the logo's area is stretched to the full
// page height, whatever the pixmap's height of 30.
const QSize LogoSize(50, 30);
const QSize CornerSize(40, 20);

} // namespace

// The expected layout of one table row. A default-constructed QRect is null and means that the
// part takes no room of its own in that row. The corner is compared through the widget's geometry
// and only when set; the other rectangles are compared with the ones the bar stores.
struct Expected
{
    QRect titleBarWidget, tabBar, pageFrame, activePage, quickAccessBar, progressBar, logo, overflow, corner;
    int height = 0;
};
// Needed for use as a test data column, which holds its values by meta type. The macro has to
// stand at global scope.
Q_DECLARE_METATYPE(Expected)

class tst_RibbonBarLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the other slots and their data functions, so rectangles_data()
    // can build its rows from the sizes measured here.
    void initTestCase();
    void rectangles_data();
    void rectangles();
    void sizeHintCache();
    void pagePlacedAtOnceWithoutAnimation();
    void secondPageChangeCancelsFirst();
    void paintContent_data();
    void paintContent();
    void titleBackgroundAtHalfOpacity();
    void overflowButton_data();
    void overflowButton();
    void titleBarPaletteFollowsTabBar();
    void backstageAndTitleHeights();

private:
    void configure(RibbonBar &bar, int options);

    // QApplication owns the style after setStyle(). The pointer is kept to reach the recording
    // flag and the records.
    FixedMetricsStyle *m_style = nullptr;
    // From here on, sizes measured in initTestCase() that depend on fonts and the base style.
    // Expected rectangles are written in terms of them, not as literal pixels.
    int m_tabH = 0;
    int m_rowHSimplified = 0;
    int m_groupTitleH = 0;
    QSize m_qab;
    int m_progressH = 0;
};

void tst_RibbonBarLayout::initTestCase()
{
    // The style has to be in place before the first bar is made, since the measurements below read
    // its metrics.
    m_style = new FixedMetricsStyle;
    QApplication::setStyle(m_style);
    QVERIFY(CommonStyle::ensureStyle() != nullptr);
    // ensureStyle() must have accepted the proxy as it is. Had it installed another style, the
    // fixed metrics would no longer be the ones in use.
    QCOMPARE(QApplication::style(), m_style);

    // What the fixed metrics do not fix: the editors' heights and the tab
    // row, measured once on a plain bar.
    RibbonBar bar;
    configure(bar, None);
    RibbonBarPrivate *d = RibbonBarPrivate::get(&bar);
    m_tabH = d->calcTabBarHeight();
    QCOMPARE(d->rowItemHeight(), RowH);
    m_groupTitleH = d->groupTitleHeight();
    m_qab = bar.quickAccessBar()->sizeHint();
    bar.setSimplifiedMode(true);
    // Recomputes the rectangles after the mode switch, so that the row height read next belongs to
    // the simplified layout.
    d->updateLayoutRects();
    m_rowHSimplified = d->rowItemHeight();
    QVERIFY(m_tabH > 0);
    QVERIFY(m_rowHSimplified > RowH);
    QVERIFY(m_qab.width() > 0);
    // Asked for last, so the progress bar cannot influence any of the sizes measured above.
    m_progressH = bar.progressBar()->sizeHint().height();
    QVERIFY(m_progressH > 0);
}

// Brings a fresh bar into the state described by the Option bits, shows it and lays it out. Two
// pages are added, the first being current, so the page change tests have somewhere to go.
void tst_RibbonBarLayout::configure(RibbonBar &bar, int options)
{
    RibbonBarPrivate *d = RibbonBarPrivate::get(&bar);
    bar.addPage(QStringLiteral("Home"));
    bar.addPage(QStringLiteral("View"));
    if (options & NoContextual)
        bar.setContextualTabsVisible(false);
    if (options & QabBelow)
        bar.setQuickAccessBarPosition(RibbonBar::BottomPosition);
    // With both logo bits set, left wins.
    if (options & (LogoLeft | LogoRight)) {
        QPixmap logo(LogoSize);
        logo.fill(Qt::blue);
        bar.setLogoPixmap(logo, (options & LogoLeft) ? Qt::AlignLeft : Qt::AlignRight);
    }
    if (options & Corner)
        bar.setCornerWidget(new SizedWidget(CornerSize), Qt::TopRightCorner);
    if (options & RightToLeft)
        bar.setLayoutDirection(Qt::RightToLeft);
    if (options & Simplified)
        bar.setSimplifiedMode(true);
    // Asking for progressBar() is what brings the progress bar into the layout. Bars configured
    // without this bit are expected to have a null progress bar rectangle.
    if (options & Progress)
        QCOMPARE(bar.progressBar()->parentWidget(), d->material());
    if (options & Minimized)
        bar.setMinimized(true);
    // The width enters the expected rectangles, the height of 300 does not: expected heights are
    // the sum of the parts.
    bar.resize(Width, 300);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Lays out explicitly once the window is exposed, so callers read settled rectangles and need
    // not wait for a pending layout.
    bar.updateLayout();
}

// Builds each expected layout from the fixed metrics and the measured sizes. Most rows start from
// base() and change just the parts their options touch.
void tst_RibbonBarLayout::rectangles_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<Expected>("expected");

    // Three rows of editors under the groups' title strip.
    const int pageH = 3 * RowH + m_groupTitleH + PageMargins.top() + PageMargins.bottom() + 2 * GroupMargin;
    // Contextual tabs take a title-high strip above the tabs.
    const int tabTopCtx = TitleH;
    // With the strip the page starts at 30 + m_tabH - 2, without it at m_tabH - 2. The page height
    // is 3 * 28 for the rows, the group title, 3 + 2 for the page margins and 2 * 2 for the group
    // margins, that is 93 plus the group title.
    const int pageTopCtx = tabTopCtx + m_tabH - Overlap;
    const int pageTopPlain = m_tabH - Overlap;

    // The tab top doubles as the height of the title strip, as the tabs follow it directly. With a
    // tab top of 0 the strip is expected as 800 x 0 at the origin, which is empty but not a null
    // QRect, so it must not be replaced by a default one.
    auto base = [&](int tabTop, int pageTop) {
        Expected e;
        e.titleBarWidget = QRect(0, 0, Width, tabTop);
        e.tabBar = QRect(0, tabTop, Width, m_tabH);
        e.pageFrame = QRect(0, pageTop, Width, pageH);
        e.activePage = e.pageFrame;
        e.height = pageTop + pageH;
        return e;
    };

    // The quick access bar's rectangle stays null here because that bar is a child of the title
    // strip, which places it.
    QTest::newRow("contextual tabs, quick access bar in the title strip") << int(None) << base(tabTopCtx, pageTopCtx);

    {
        Expected e = base(tabTopCtx, pageTopCtx);
        // The page area is gone, without overlap; the frame keeps the full
        // page for the popup.
        e.pageFrame = QRect(0, 0, Width, pageH);
        e.activePage = e.pageFrame;
        // The whole tab row counts: 30 + m_tabH, 2 more than the page top of the full ribbon.
        e.height = tabTopCtx + m_tabH;
        QTest::newRow("minimised") << int(Minimized) << e;
    }
    {
        Expected e = base(0, pageTopPlain);
        // Without the title strip the quick access bar shares the tab row at its full size hint,
        // and the tabs get what is left. A hint 120 wide would put the tabs at x = 120 with a
        // width of 680.
        e.quickAccessBar = QRect(QPoint(0, 0), m_qab);
        e.tabBar = QRect(m_qab.width(), 0, Width - m_qab.width(), m_tabH);
        QTest::newRow("quick access bar above, no contextual tabs") << int(NoContextual) << e;
    }
    {
        Expected e = base(tabTopCtx, pageTopCtx);
        // Below the page the bar keeps the width of its hint but takes the title height of 30,
        // unlike the row above where the hint's height is used too.
        e.quickAccessBar = QRect(0, pageTopCtx + pageH, m_qab.width(), TitleH);
        e.height += TitleH;
        QTest::newRow("quick access bar below, contextual tabs") << int(QabBelow) << e;
    }
    {
        Expected e = base(0, pageTopPlain);
        e.quickAccessBar = QRect(0, pageTopPlain + pageH, m_qab.width(), TitleH);
        e.height += TitleH;
        QTest::newRow("quick access bar below, no contextual tabs") << int(QabBelow | NoContextual) << e;
    }
    {
        Expected e = base(tabTopCtx, pageTopCtx);
        e.quickAccessBar = QRect(0, pageTopCtx + pageH, m_qab.width(), TitleH);
        // The order from the top is page, quick access bar, progress bar. The progress bar
        // therefore starts 30 below the page's end and spans the full width.
        e.progressBar = QRect(0, pageTopCtx + pageH + TitleH, Width, m_progressH);
        e.height += TitleH + m_progressH;
        QTest::newRow("quick access bar below with the progress bar under it") << int(QabBelow | Progress) << e;
    }
    {
        Expected e = base(tabTopCtx, pageTopCtx);
        // With no quick access bar below, the progress bar follows the page directly.
        e.progressBar = QRect(0, pageTopCtx + pageH, Width, m_progressH);
        e.height += m_progressH;
        QTest::newRow("progress bar alone") << int(Progress) << e;
    }
    {
        Expected e = base(tabTopCtx, pageTopCtx);
        // With the page area gone, the lower bars hang from the end of the tab row, while the
        // frame and the active page hold the popup's rectangle at the origin.
        const int bottom = tabTopCtx + m_tabH;
        e.pageFrame = QRect(0, 0, Width, pageH);
        e.activePage = e.pageFrame;
        e.quickAccessBar = QRect(0, bottom, m_qab.width(), TitleH);
        e.progressBar = QRect(0, bottom + TitleH, Width, m_progressH);
        e.height = bottom + TitleH + m_progressH;
        QTest::newRow("minimised, quick access bar below, progress bar") << int(Minimized | QabBelow | Progress) << e;
    }
    {
        Expected e = base(tabTopCtx, pageTopCtx);
        // The logo takes 50 columns off the active page, which runs from x = 50 with a width of
        // 750. The page frame still spans all 800.
        e.logo = QRect(0, pageTopCtx, LogoSize.width(), pageH);
        e.activePage = QRect(LogoSize.width(), pageTopCtx, Width - LogoSize.width(), pageH);
        QTest::newRow("logo left") << int(LogoLeft) << e;
    }
    {
        Expected e = base(tabTopCtx, pageTopCtx);
        // The edge is 800 - 1 - 50 = 749. A QRect made of two points includes both corners, so the
        // logo covers columns 749 to 799, 51 wide, and the page columns 0 to 749, 750 wide. Column
        // 749 belongs to both rectangles.
        const int edge = Width - 1 - LogoSize.width();
        e.logo = QRect(QPoint(edge, pageTopCtx), QPoint(Width - 1, pageTopCtx + pageH - 1));
        e.activePage = QRect(QPoint(0, pageTopCtx), QPoint(edge, pageTopCtx + pageH - 1));
        QTest::newRow("logo right") << int(LogoRight) << e;
    }
    {
        Expected e = base(tabTopCtx, pageTopCtx);
        // Room is 40 + 6 = 46, leaving the tabs 754. The corner widget starts at 800 - 46 + 1 =
        // 755 and ends at column 794, so 5 columns stay free on its right. Vertically it is
        // centred in the tab row.
        const int room = CornerSize.width() + MenuBarHMargin;
        e.tabBar = QRect(0, tabTopCtx, Width - room, m_tabH);
        e.corner = QRect(QPoint(Width - room + 1, tabTopCtx + (m_tabH - CornerSize.height()) / 2), CornerSize);
        QTest::newRow("corner widget") << int(Corner) << e;
    }
    {
        Expected e = base(tabTopCtx, pageTopCtx);
        const int room = CornerSize.width() + MenuBarHMargin;
        // The tabs move to x = 46 and keep their width of 754.
        e.tabBar = QRect(room, tabTopCtx, Width - room, m_tabH);
        // Mirrored: the left edge sits hm - 1 columns from the bar's left.
        e.corner = QRect(QPoint(MenuBarHMargin - 1, tabTopCtx + (m_tabH - CornerSize.height()) / 2), CornerSize);
        QTest::newRow("corner widget, right to left") << int(Corner | RightToLeft) << e;
    }
    {
        Expected e;
        // One row of editors and no group title: the simplified row height plus 5 for the page
        // margins and 4 for the group margins.
        const int simpleH = m_rowHSimplified + PageMargins.top() + PageMargins.bottom() + 2 * GroupMargin;
        e.titleBarWidget = QRect(0, 0, Width, tabTopCtx);
        e.tabBar = QRect(0, tabTopCtx, Width, m_tabH);
        e.pageFrame = QRect(0, pageTopCtx, Width, simpleH);
        // The page gives up a width equal to its own height, plus the spacing, for the overflow
        // button. With a row of 32 the page height is 41 and the width 800 - 41 - 4 = 755.
        e.activePage = QRect(0, pageTopCtx, Width - simpleH - Spacing, simpleH);
        // The layout fixes the button's size and y here; x is just a starting value that
        // updateOverflowButton() replaces. With a row of 32 the size is 37 x 32: both sides lose
        // the group margins, but the height also loses the page margins and so equals the row.
        e.overflow = QRect(GroupMargin, pageTopCtx + GroupMargin + PageMargins.top(), simpleH - 2 * GroupMargin,
                           simpleH - 2 * GroupMargin - PageMargins.top() - PageMargins.bottom());
        e.height = pageTopCtx + simpleH;
        QTest::newRow("simplified: one row, the overflow square") << int(Simplified) << e;
    }
}

// Checks three things for each row: the stored rectangles, the size hint made from them and the
// geometry the child widgets really received.
void tst_RibbonBarLayout::rectangles()
{
    QFETCH(int, options);
    QFETCH(Expected, expected);

    RibbonBar bar;
    configure(bar, options);
    RibbonBarPrivate *d = RibbonBarPrivate::get(&bar);
    // The table is built on these two sizes, so they are checked first. If an option changed one
    // of them, the rectangles below would differ for that reason alone.
    QCOMPARE(d->calcTabBarHeight(), m_tabH);
    QCOMPARE(bar.quickAccessBar()->sizeHint(), m_qab);

    QCOMPARE(d->m_titleBarWidgetRect, expected.titleBarWidget);
    QCOMPARE(d->m_tabBarRect, expected.tabBar);
    QCOMPARE(d->getPageFrameRect(), expected.pageFrame);
    QCOMPARE(d->m_activePageRect, expected.activePage);
    QCOMPARE(d->m_quickAccessBarRect, expected.quickAccessBar);
    QCOMPARE(d->m_progressBarRect, expected.progressBar);
    QCOMPARE(d->m_logoRect, expected.logo);
    QCOMPARE(d->m_overflowButtonRect, expected.overflow);
    // The hint's width is 400 for all options, and heightForWidth() gives the same height even for
    // a width as small as 17.
    QCOMPARE(bar.sizeHint(), QSize(400, expected.height));
    QCOMPARE(bar.heightForWidth(17), expected.height);

    // The children went where the rectangles say.
    QCOMPARE(d->m_tabBar->geometry(), expected.tabBar);
    // A null rectangle with contextual tabs shown means that the quick access bar must sit inside
    // the title strip.
    if (!expected.quickAccessBar.isNull())
        QCOMPARE(bar.quickAccessBar()->geometry(), expected.quickAccessBar);
    else if (!(options & NoContextual))
        QVERIFY(d->m_titleBarWidget->isAncestorOf(bar.quickAccessBar()));
    if (!expected.progressBar.isNull())
        QCOMPARE(d->m_progressBar->geometry(), expected.progressBar);
    if (!expected.logo.isNull())
        QCOMPARE(d->m_logo->geometry(), expected.logo);
    if (!expected.corner.isNull())
        QCOMPARE(bar.cornerWidget(Qt::TopRightCorner)->geometry(), expected.corner);
    // A minimised bar does not show the page in place, so the page's own geometry is left out
    // there.
    if (!(options & Minimized))
        QCOMPARE(bar.currentPage()->geometry(), expected.activePage);
    // The material widget covers the bar exactly, so a rectangle means the same in the coordinates
    // of either.
    QCOMPARE(d->material()->geometry(), bar.rect());
}

void tst_RibbonBarLayout::sizeHintCache()
{
    RibbonBar bar;
    bar.addPage(QStringLiteral("Home"));
    RibbonBarPrivate *d = RibbonBarPrivate::get(&bar);
    // The first query fills the cache. The value is kept so that the recomputed hint can be
    // compared with it at the end.
    const QSize hint = bar.sizeHint();
    QVERIFY(hint.height() > 0);
    // A cached hint is not recomputed by a query...
    d->m_sizeHint = QSize(400, 77);
    QCOMPARE(bar.sizeHint().height(), 77);
    QCOMPARE(bar.heightForWidth(500), 77);
    // ...until the metrics are marked dirty.
    d->setMetricsDirty();
    QCOMPARE(bar.heightForWidth(500), hint.height());
    QCOMPARE(bar.sizeHint(), hint);

    TallBar tall;
    QCOMPARE(tall.heightForWidth(10), 321);
}

void tst_RibbonBarLayout::pagePlacedAtOnceWithoutAnimation()
{
    CommonStyle *common = CommonStyle::ensureStyle();
    // The animation switch belongs to the style shared by all tests, so the old value is put back
    // at the end.
    const bool saved = common->isAnimationEnabled();
    common->setAnimationEnabled(false);

    RibbonBar bar;
    configure(bar, None);
    RibbonBarPrivate *d = RibbonBarPrivate::get(&bar);
    bar.setCurrentPageIndex(1);
    RibbonPage *view = bar.page(1);
    QCOMPARE(bar.currentPage(), view);
    QCOMPARE(view->geometry(), d->m_activePageRect);
    // The opacity effect belongs to the animation. Without one, the page must not be left with an
    // effect that would go on affecting its painting.
    QCOMPARE(view->graphicsEffect(), nullptr);
    QCOMPARE(d->m_activePageAnimation->state(), QAbstractAnimation::Stopped);
    QCOMPARE(view->font(), d->getPageFont());

    common->setAnimationEnabled(saved);
}

void tst_RibbonBarLayout::secondPageChangeCancelsFirst()
{
    CommonStyle *common = CommonStyle::ensureStyle();
    const bool saved = common->isAnimationEnabled();
    common->setAnimationEnabled(true);

    RibbonBar bar;
    configure(bar, None);
    bar.addPage(QStringLiteral("Third"));
    // The third page came after configure() had laid out the bar, so the layout runs again before
    // the target rectangle is read.
    bar.updateLayout();
    RibbonBarPrivate *d = RibbonBarPrivate::get(&bar);
    // The bar reuses this one animation object, so the pointer stays good across both page changes
    // and just the target object changes.
    QPropertyAnimation *animation = d->m_activePageAnimation.get();
    const QRect target = d->m_activePageRect;
    RibbonPage *view = bar.page(1);
    RibbonPage *third = bar.page(2);

    bar.setCurrentPageIndex(1);
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    QCOMPARE(animation->targetObject(), view);
    QCOMPARE(animation->duration(), 150);
    // The page slides up from one page height below its place: a target at y = 60 with a height of
    // 120 starts at y = 180.
    QCOMPARE(animation->startValue().toRect(), target.translated(0, target.height()));
    QCOMPARE(animation->endValue().toRect(), target);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
    QVERIFY(effect);
    // The fade has just begun, so the page must still be mostly transparent.
    QVERIFY(effect->opacity() < 0.5);

    bar.setCurrentPageIndex(2);
    // The second change must take the effect off the first page at once. The animation now drives
    // the third page, so nothing would finish the first page's fade later.
    QCOMPARE(view->graphicsEffect(), nullptr);
    QCOMPARE(animation->targetObject(), third);
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    QVERIFY(qobject_cast<QGraphicsOpacityEffect *>(third->graphicsEffect()));

    // The fade follows the animation's clock, and the end leaves the page in
    // place without its effect.
    QTRY_VERIFY(animation->currentTime() > 0 || animation->state() == QAbstractAnimation::Stopped);
    // The animation may already have ended by now and removed the effect, so the opacity is
    // checked only if the effect is still there.
    if (auto *fade = qobject_cast<QGraphicsOpacityEffect *>(third->graphicsEffect()))
        QVERIFY(fade->opacity() > 0.0);
    QTRY_COMPARE(animation->state(), QAbstractAnimation::Stopped);
    QCOMPARE(third->geometry(), target);
    QCOMPARE(third->graphicsEffect(), nullptr);
    QCOMPARE(view->graphicsEffect(), nullptr);

    common->setAnimationEnabled(saved);
}

void tst_RibbonBarLayout::paintContent_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<bool>("acrylic");
    QTest::newRow("plain") << int(None) << false;
    QTest::newRow("progress bar extends the frame clip") << int(Progress) << false;
    QTest::newRow("minimised: no frame") << int(Minimized) << false;
    QTest::newRow("acrylic: no area, frame at 0.7") << int(None) << true;
}

void tst_RibbonBarLayout::paintContent()
{
    QFETCH(int, options);
    QFETCH(bool, acrylic);

    RibbonBar bar;
    configure(bar, options);
    if (acrylic)
        bar.setAcrylicEnabled(true);
    RibbonBarPrivate *d = RibbonBarPrivate::get(&bar);
    bar.updateLayout();

    // Just a device to paint on; the test reads the records and not the pixels.
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    // The style outlives each row, so records of an earlier row have to go before recording
    // starts.
    m_style->records.clear();
    m_style->recording = true;
    {
        QPainter painter(&image);
        bar.paintContent(&painter);
        // paintContent() has to give the painter back as it got it, without its clip for the frame
        // or its reduced opacity.
        QVERIFY(!painter.hasClipping());
        QCOMPARE(painter.opacity(), 1.0);
    }
    m_style->recording = false;

    QList<int> elements;
    for (const PaintRecord &record : std::as_const(m_style->records))
        elements << record.element;
    QList<int> expectedElements;
    if (!acrylic)
        expectedElements << CommonStyle::PE_RibbonBarArea;
    if (!(options & Minimized))
        expectedElements << CommonStyle::PE_RibbonBarFrame;
    // Comparing the lists also fixes the order: the area is painted before the frame, so that the
    // frame ends up on top.
    QCOMPARE(elements, expectedElements);

    for (const PaintRecord &record : std::as_const(m_style->records)) {
        QCOMPARE(record.titleBarHeight, TitleH); // contextual tabs are visible
        QCOMPARE(record.minimized, bool(options & Minimized));
        if (record.element == CommonStyle::PE_RibbonBarArea) {
            QVERIFY(record.clip.isNull());
            QCOMPARE(record.opacity, 1.0);
        } else {
            // The clip reaches down over the progress bar. Without one its rectangle is null and
            // has height 0, which leaves the frame as it is.
            const QRect frame = d->getPageFrameRect().adjusted(0, 0, 0, d->m_progressBarRect.height());
            QCOMPARE(record.clip, frame);
            QCOMPARE(record.opacity, acrylic ? 0.7 : 1.0);
        }
    }
}

void tst_RibbonBarLayout::titleBackgroundAtHalfOpacity()
{
    RibbonBar bar;
    configure(bar, None);
    QWidget *view = RibbonBarPrivate::get(&bar)->material();
    // Grabbed before the pixmap is set, as the reference for both the blended and the untouched
    // pixels.
    const QImage before = view->grab().toImage();

    QPixmap background(20, 10);
    background.fill(QColor(255, 0, 0));
    bar.setTitleBackground(background);
    const QImage after = view->grab().toImage();
    // Left beside the test for the eye.
    after.save(QStringLiteral(ZVL_BUILD_DIR "/ribbonbarlayout.png"));
    // A grab has device pixels while the positions below are logical, so the lookup scales by the
    // ratio.
    const qreal ratio = after.devicePixelRatio();

    auto at
        = [ratio](const QImage &image, int x, int y) { return image.pixelColor(qRound(x * ratio), qRound(y * ratio)); };
    // Inside the pixmap's top-right rectangle: half red over what was there.
    const QPoint inside(view->width() - 3, 3);
    const QColor under = at(before, inside.x(), inside.y());
    const QColor blended = at(after, inside.x(), inside.y());
    // Half of red 255 over a red of 240 gives 247, and a green of 240 drops to 120. The tolerance
    // of 2 allows for rounding in the blend.
    QVERIFY2(qAbs(blended.red() - (under.red() + 255) / 2) <= 2, qPrintable(blended.name()));
    QVERIFY2(qAbs(blended.green() - under.green() / 2) <= 2, qPrintable(blended.name()));
    QVERIFY2(qAbs(blended.blue() - under.blue() / 2) <= 2, qPrintable(blended.name()));
    // Left of it and below it, nothing changed.
    QCOMPARE(at(after, view->width() - 25, 3), at(before, view->width() - 25, 3));
    QCOMPARE(at(after, view->width() - 3, 14), at(before, view->width() - 3, 14));
}

void tst_RibbonBarLayout::overflowButton_data()
{
    QTest::addColumn<bool>("simplified");
    QTest::addColumn<bool>("menuFilled");
    QTest::addColumn<int>("groupsLength");
    QTest::addColumn<bool>("shown");
    QTest::newRow("simplified, groups in the menu, short row") << true << true << 100 << true;
    // Longer than any page here, so the button's place is limited by the page's width and not by
    // the groups.
    QTest::newRow("simplified, groups in the menu, row wider than the page") << true << true << 5000 << true;
    QTest::newRow("simplified, empty menu") << true << false << 100 << false;
    QTest::newRow("full ribbon: no square, no button") << false << true << 100 << false;
}

void tst_RibbonBarLayout::overflowButton()
{
    QFETCH(bool, simplified);
    QFETCH(bool, menuFilled);
    QFETCH(int, groupsLength);
    QFETCH(bool, shown);

    RibbonBar bar;
    configure(bar, simplified ? Simplified : None);
    RibbonBarPrivate *d = RibbonBarPrivate::get(&bar);
    RibbonPage *page = bar.currentPage();
    RibbonPagePrivate *pd = RibbonPagePrivate::get(page);
    RibbonGroup *group = page->addGroup(QStringLiteral("Clipboard"));
    bar.updateLayout();
    // Emptied after the layout, so the menu holds just what the table row asks for.
    pd->overflowMenu()->clearGroups();
    if (menuFilled)
        pd->overflowMenu()->addGroup(group);
    // Overwritten after updateLayout() and right before updateOverflowButton(), so that no layout
    // run in between can replace the chosen length.
    pd->m_groupsLength = groupsLength;
    d->updateOverflowButton();

    RibbonOverflowMenuButton *button = d->m_overflowButton;
    QCOMPARE(!button->isHidden(), shown);
    if (!shown)
        return;
    QCOMPARE(button->menu(), static_cast<QMenu *>(pd->overflowMenu()));
    const QRect pageRect = page->geometry();
    QRect expected = d->m_overflowButtonRect;
    // The button follows the groups but stops at the page's end. With the page at x = 0, a length
    // of 100 gives 104. A length of 5000 gives the page width plus 4, which is 800 minus the page
    // height.
    expected.moveLeft(pageRect.x() + qMin(pageRect.width(), groupsLength) + Spacing);
    QCOMPARE(button->geometry(), expected);
    // Raised: the last child of its parent.
    QCOMPARE(button->parentWidget()->children().last(), button);
}

void tst_RibbonBarLayout::titleBarPaletteFollowsTabBar()
{
    RibbonBar bar;
    configure(bar, None);
    RibbonBarPrivate *d = RibbonBarPrivate::get(&bar);
    QPalette tabPalette = d->m_tabBar->palette();
    // Both changed entries lie outside the Active group, so copying just the active colours would
    // not pass.
    tabPalette.setColor(QPalette::Inactive, QPalette::WindowText, QColor(1, 2, 3));
    tabPalette.setBrush(QPalette::Disabled, QPalette::Accent, QColor(4, 5, 6));
    d->m_tabBar->setPalette(tabPalette);
    d->updateTitleBarPalette();
    const QPalette title = d->m_titleBarWidget->palette();
    QCOMPARE(title.color(QPalette::Inactive, QPalette::WindowText), QColor(1, 2, 3));
    QCOMPARE(title.color(QPalette::Disabled, QPalette::Accent), QColor(4, 5, 6));
    const QPalette::ColorGroup groups[] = { QPalette::Active, QPalette::Disabled, QPalette::Inactive };
    for (QPalette::ColorGroup group : groups) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = static_cast<QPalette::ColorRole>(role);
            QCOMPARE(title.brush(group, r), tabPalette.brush(group, r));
        }
    }
}

void tst_RibbonBarLayout::backstageAndTitleHeights()
{
    // A bar without a window title bar: the strip is there exactly while
    // contextual tabs are shown.
    RibbonBar bar;
    configure(bar, None);
    RibbonBarPrivate *d = RibbonBarPrivate::get(&bar);
    QCOMPARE(d->findTitleBar(), nullptr);
    // With no window title bar the backstage view's top counts the tab row alone, even though the
    // title strip is shown and extendedTitleBarHeight() reports 30.
    QCOMPARE(d->backstageViewTop(), d->m_tabBar->height());
    QCOMPARE(d->extendedTitleBarHeight(), TitleH);
    QVERIFY(!d->m_titleBarWidget->isHidden());
    bar.setContextualTabsVisible(false);
    bar.updateLayout();
    QCOMPARE(d->extendedTitleBarHeight(), 0);
    QVERIFY(d->m_titleBarWidget->isHidden());
    // When the strip is hidden the quick access bar has to move out to the material widget, or it
    // would vanish along with its parent.
    QCOMPARE(bar.quickAccessBar()->parentWidget(), d->material());
    // Switching back shows that the move is reversible: the quick access bar returns to the strip.
    bar.setContextualTabsVisible(true);
    bar.updateLayout();
    QVERIFY(d->m_titleBarWidget->isAncestorOf(bar.quickAccessBar()));
}

QTEST_MAIN(tst_RibbonBarLayout)
#include "tst_ribbonbarlayout.moc"
