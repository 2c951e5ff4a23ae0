// SPDX-License-Identifier: MIT
#include "../shared/ribbonpainting.h"
#include "../shared/ribbonstandins.h"

#include <commonstyle.h>
#include <commonstyle_p.h>
#include <ribbonstyleoption.h>
#include <styleoption.h>

#include <QtGui/QPainter>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QToolButton>

// An application style that lays out the ribbon itself.
class OfficeStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // QProxyStyle takes ownership of the style it is given, so the Fusion instance is deleted
    // together with this object.
    OfficeStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    { }
    // This and subElementRect ignore their arguments and return fixed, distinct rectangles. A
    // caller that gets 7s or 9s back knows that this style answered, and through which of the two
    // functions.
    QRect subControlRect(ComplexControl, const QStyleOptionComplex *, SubControl, const QWidget *) const override
    {
        return QRect(7, 7, 7, 7);
    }
    QRect subElementRect(SubElement, const QStyleOption *, const QWidget *) const override { return QRect(9, 9, 9, 9); }
};

// Records the arrows the style is asked to draw.
class ArrowRecorder : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    // The call is recorded first and then passed on unchanged, so the picture is the same as
    // without the recorder.
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        if (pe == PE_IndicatorArrowDown) {
            // Rectangle and state are copied, because the option belongs to the caller and is
            // often a local that is gone once the drawing returns.
            rects.append(opt->rect);
            states.append(opt->state);
        }
        QProxyStyle::drawPrimitive(pe, opt, p, w);
    }
    // Mutable because drawPrimitive() is const. Both lists grow in step, so entry i of each
    // describes the same arrow.
    mutable QList<QRect> rects;
    mutable QList<QStyle::State> states;
};


// Qt Test runs the private slots in the order they are declared, after initTestCase(). A slot
// ending in _data only fills a table, and the slot it is named after runs once per row. Expected
// lengths that the style scales are written as a 96 DPI value times runScale(); lengths without
// that factor are expected to be the same at both resolutions.
class tst_RibbonStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void environment();
    void buttonSizes_data();
    void buttonSizes();
    void metrics();
    void reducedWidth_data();
    void reducedWidth();
    void pixmapsAndHints();
    void originRelativeRects_data();
    void originRelativeRects();
    void plainWidgetsAndDeferral();
    void pageFrame_data();
    void pageFrame();
    void tabs();
    void tabEdgesInside_data();
    void tabEdgesInside();
    void titleCaption();
    void headersAndKeyTips();
    void reducedGroupArrow_data();
    void reducedGroupArrow();
    void groupPng();
    void mdiAndTabSizes_data();
    void mdiAndTabSizes();
    void searchBarContents_data();
    void searchBarContents();
    void mdiTitleBarButtonSize();
    void menuPanelWidth();
    void titleBarButton_data();
    void titleBarButton();
    void optionButton_data();
    void optionButton();
};

void tst_RibbonStyle::initTestCase()
{
    // Qt Test pins every screen to 96 DPI; the style must see the run's own.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
    // Widgets created later inherit this font, so their text measurements use the same font as the
    // tests' own fixedFont() calculations.
    QApplication::setFont(fixedFont());
}

// The same checks run at 96 DPI and, with Qt's own scaling off, at 192 DPI,
// where the style itself doubles its scaled lengths.
void tst_RibbonStyle::environment()
{
    const QByteArray dpi = qgetenv("ZVL_TEST_DPI");
    // An empty value would convert to 0, and both comparisons below would then expect zero.
    if (dpi.isEmpty())
        QSKIP("ZVL_TEST_DPI is not set");
    QCOMPARE(runScale(), dpi.toInt() / 96);
    // Multiplying before dividing keeps the whole numbers exact: 7 * 96 / 96 is 7 and 7 * 192 / 96
    // is 14.
    QCOMPARE(CommonStylePrivate::dpiScaled(7, nullptr), 7 * dpi.toInt() / 96);
}

// The sizes hold at 96 DPI. The large icon gets 4 extra in width and 8 in height, 32 to 36 x 40,
// while the small one gets 8 both ways, 16 to 24 x 24.
void tst_RibbonStyle::buttonSizes_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("large icon") << 32 << QSize(36, 40);
    QTest::newRow("small icon") << 16 << QSize(24, 24);
}

void tst_RibbonStyle::buttonSizes()
{
    QFETCH(int, icon);
    QFETCH(QSize, expected);
    auto style = makeStyle();
    RibbonButton button;
    QStyleOptionToolButton opt;
    opt.initFrom(&button);
    opt.fontMetrics = QFontMetrics(fixedFont());
    opt.toolButtonStyle = Qt::ToolButtonIconOnly;
    const int s = runScale();
    // The large icon size follows the run's DPI in the base style.
    const int large = style->pixelMetric(QStyle::PM_LargeIconSize, &opt, &button);
    // Converts the nominal size to the run's own: if the large icon measures 64, the 16 row
    // becomes 16 * 64 / 32 = 32.
    opt.iconSize = QSize(icon * large / 32, icon * large / 32);
    // The contents size of 10 x 10 plays no part in the expected result, which follows from the
    // icon alone.
    const QSize size = style->sizeFromContents(QStyle::CT_ToolButton, &opt, QSize(10, 10), &button);
    // The table only fits scale 1. The height formula is checked at every scale, for example 64 +
    // 8 * 2 = 80 for a 64 pixel icon at scale 2, and the width formula only for the large icon.
    if (s == 1)
        QCOMPARE(size, expected);
    QCOMPARE(size.height(), icon * large / 32 + 8 * s);
    if (icon == 32)
        QCOMPARE(size.width(), large + 4 * s);
}

void tst_RibbonStyle::metrics()
{
    auto style = makeStyle();
    const int s = runScale();
    RibbonSystemMenu menu;
    QStyleOptionMenuItem separator;
    separator.initFrom(&menu);
    separator.menuItemType = QStyleOptionMenuItem::Separator;
    // A separator in this menu is 9 high whatever the contents height, here 4, and this value does
    // not grow with the DPI.
    QCOMPARE(style->sizeFromContents(QStyle::CT_MenuItem, &separator, QSize(50, 4), &menu).height(), 9);

    RibbonGallery gallery;
    // This extent is scaled, 14 or 28, whereas the margins and the icon size checked below stay
    // fixed in pixels.
    QCOMPARE(style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &gallery), 14 * s);
    RibbonBar bar;
    QCOMPARE(style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &bar), 1);
    QCOMPARE(style->pixelMetric(QStyle::PM_MenuHMargin, nullptr, &menu), 0);
    QCOMPARE(style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &menu), 32);
    // The ribbon metrics are CommonStyle's own enumerators, so they need a cast to pass through
    // QStyle's interface.
    QCOMPARE(style->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonHMarginCaptionSysMenu), nullptr, &bar),
             6 * s);
    QCOMPARE(style->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonTabBarOverlap), nullptr, &bar), 1 * s);
    // Ordinary widgets keep the base style's answers.
    QWidget plain;
    // The expected value is asked of the base style rather than written down, since it depends on
    // that style and on the DPI.
    QCOMPARE(style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &plain),
             style->baseStyle()->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &plain));
    // The last 1 in the width is not scaled: a contents size of 20 x 10 gives 36 x 15 at scale 1
    // and 51 x 20 at scale 2.
    QCOMPARE(style->sizeFromContents(QStyle::CT_MenuBarItem, nullptr, QSize(20, 10), &bar),
             QSize(20 + 15 * s + 1, 10 + 5 * s));
}

// The rows pick which part decides the width: the icon, a single word, or the longest word of two
// with the indicator placed after the last.
void tst_RibbonStyle::reducedWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::newRow("one word, icon wider") << "Font" << 32;
    QTest::newRow("one long word") << "Extraordinarily" << 16;
    QTest::newRow("two words, indicator after short last") << "Extraordinarily Ab" << 16;
}

void tst_RibbonStyle::reducedWidth()
{
    QFETCH(QString, text);
    QFETCH(int, icon);
    auto style = makeStyle();
    RibbonGroup group;
    const int s = runScale();
    RibbonGroupStyleOption opt;
    opt.initFrom(&group);
    opt.fontMetrics = QFontMetrics(fixedFont());
    opt.rect = QRect(0, 0, 80, 90);
    opt.text = text;
    opt.iconSize = QSize(icon, icon);
    const QFontMetrics &fm = opt.fontMetrics;
    const QStringList words = text.split(QLatin1Char(' '));
    // A word's width as a line centred in a one-pixel column (centring may
    // round the width up by one at some font sizes).
    const auto wordWidth = [&fm](const QString &word) {
        // Word wrap cannot break inside a single word, so the bounding rectangle grows beyond the
        // one-pixel column to the full width of the word.
        return fm.boundingRect(QRect(0, 0, 1, 90), Qt::AlignHCenter | Qt::TextWordWrap, word).width();
    };
    int textWidth = 0;
    for (const QString &word : words)
        textWidth = std::max(textWidth, wordWidth(word));
    if (words.size() > 1) {
        // The indicator follows the centred last word.
        const int ind = style->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, &group);
        const int last = wordWidth(words.last());
        // The last word is centred within the longest one, so it ends at half the slack plus its
        // own width. With a longest word of 90, a last word of 12 and an indicator of 12 at scale
        // 1, the line needs 39 + 12 + 12 + 3 = 66 and 90 stands. If both words were 40 wide, it
        // would need 55 and widen the text.
        textWidth = std::max(textWidth, (textWidth - last) / 2 + last + ind + 3 * s);
    }
    // Icon and text compete before the common margin is added. At scale 1 an icon of 32 gives 32 +
    // 12 = 44, and with a narrower text the result is 44 + 6 = 50.
    const int expected = std::max(icon + 12 * s, textWidth) + 6 * s;
    QCOMPARE(style->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonGroupReducedWidth), &opt, &group), expected);
    // A plain option is no group's.
    QStyleOption plain;
    // Only a difference is required here, so the fallback value itself is left open.
    QVERIFY(style->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonGroupReducedWidth), &plain, &group)
            != expected);
}

void tst_RibbonStyle::pixmapsAndHints()
{
    auto style = makeStyle();
    QStyleOption opt;
    opt.state = QStyle::State_Enabled;
    // The scroll pixmaps are expected to be null, while the group option button must have one.
    QVERIFY(style->standardPixmap(QStyle::StandardPixmap(CommonStyle::SP_RibbonButtonScrollUp), &opt).isNull());
    QVERIFY(style->standardPixmap(QStyle::StandardPixmap(CommonStyle::SP_RibbonButtonScrollDown), &opt).isNull());
    QVERIFY(!style->standardPixmap(QStyle::StandardPixmap(CommonStyle::SP_RibbonButtonGroupOption), &opt).isNull());
    // The hints are asked for without option or widget, so these answers have to hold with no
    // context at all.
    QCOMPARE(style->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonSysMenuButtonVisible)), 1);
    QCOMPARE(style->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonStyledFrame)), 1);
    QCOMPARE(style->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonBackstageHideTabs)), 0);
}

// The second row catches a rectangle computed from the size alone: at the origin a forgotten
// offset changes nothing, at (130, 45) it does.
void tst_RibbonStyle::originRelativeRects_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("at the origin") << QPoint(0, 0);
    QTest::newRow("elsewhere") << QPoint(130, 45);
}

void tst_RibbonStyle::originRelativeRects()
{
    QFETCH(QPoint, offset);
    auto style = makeStyle();
    const QFontMetrics fm(fixedFont());

    RibbonButton button;
    QStyleOptionToolButton opt;
    opt.initFrom(&button);
    opt.fontMetrics = fm;
    opt.rect = QRect(offset, QSize(50, 66));
    opt.toolButtonStyle = Qt::ToolButtonTextUnderIcon;
    opt.features = QStyleOptionToolButton::MenuButtonPopup;
    // The wrap width is that of six X characters, so the two-word sample below breaks into two
    // lines and h becomes the height of a two-line label.
    const int w = fm.horizontalAdvance(QStringLiteral("XXXXXX"));
    const int h = fm.boundingRect(QRect(0, 0, w, 66), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                                  QStringLiteral("XXXXXX XXXXXX"))
                      .height();
    const QRect menu = style->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButtonMenu, &button);
    // The menu part takes the label's height plus one and ends flush with the button's bottom.
    // With h = 30 in a button 66 high it starts at 65 - 30 = 35 and is 31 high.
    QCOMPARE(menu, QRect(offset.x(), offset.y() + 65 - h, 50, h + 1));
    const QRect action = style->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButton, &button);
    // The action part is exactly what the menu part leaves, so the two cover the button without
    // gap or overlap: with h = 30, rows 0 to 34 and then 35 to 65.
    QCOMPARE(action, QRect(offset.x(), offset.y(), 50, 66 - (h + 1)));

    QStyleOption header;
    header.fontMetrics = fm;
    header.rect = QRect(offset, QSize(200, 30));
    const int textHeight = fm.boundingRect(QStringLiteral("XXX")).height();
    // The label is one pixel narrower than the header, 200 - 1 = 199. Its height comes from the
    // text plus 6 scaled pixels and not from the header's height of 30.
    QCOMPARE(style->subElementRect(QStyle::SubElement(CommonStyle::SE_RibbonSysHeaderLabelPopupList), &header, nullptr),
             QRect(offset.x(), offset.y(), 199, textHeight + 6 * runScale()));
}

void tst_RibbonStyle::plainWidgetsAndDeferral()
{
    auto style = makeStyle();
    auto *d = style->d();
    QToolButton plain;
    QStyleOptionToolButton opt;
    opt.initFrom(&plain);
    opt.rect = QRect(0, 0, 40, 40);
    // For a widget that is no ribbon button the private helpers report "not mine" through an
    // invalid rectangle or size. They are called directly here, because the public functions
    // return a final answer in which that signal cannot be seen.
    QVERIFY(!d->ribbonSubControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButtonMenu, &plain).isValid());
    // A null option is part of this check: the helper has to return an invalid size without
    // reading it.
    QVERIFY(!d->ribbonButtonSizeFromContents(nullptr, QSize(10, 10), &plain).isValid());
    QCOMPARE(d->ribbonSizeFromContents(QStyle::CT_ToolButton, &opt, QSize(10, 10), &plain), QSize(-1, -1));

    CommonStyle deferring;
    deferring.setBaseStyle(new OfficeStyle);
    RibbonButton button;
    // The option is reused, and initFrom() replaces the rectangle, state and other common fields
    // taken from the plain button.
    opt.initFrom(&button);
    // Even for a ribbon button the base style's rectangle must come back untouched, which shows
    // that CommonStyle leaves the layout to a base style of this kind.
    QCOMPARE(deferring.subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButtonMenu, &button),
             QRect(7, 7, 7, 7));
    QCOMPARE(deferring.subElementRect(QStyle::SubElement(CommonStyle::SE_RibbonSysHeaderLabelPopupList), &opt, &button),
             QRect(9, 9, 9, 9));
}

// Position 1 puts the page's edge on the top row and 2 on the bottom row. The current tab covers
// columns 20 to 49, and a null rectangle stands for no current tab.
void tst_RibbonStyle::pageFrame_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("version");
    QTest::addColumn<QRect>("currentTab");
    QTest::newRow("tabs above") << 1 << 101 << QRect(20, 0, 30, 20);
    QTest::newRow("tabs below") << 2 << 101 << QRect(20, 0, 30, 20);
    QTest::newRow("no current tab") << 1 << 101 << QRect();
    QTest::newRow("old option") << 1 << 100 << QRect(20, 0, 30, 20);
}

void tst_RibbonStyle::pageFrame()
{
    QFETCH(int, position);
    QFETCH(int, version);
    QFETCH(QRect, currentTab);
    auto style = makeStyle();
    RibbonStyleOption opt;
    // The version is overwritten after construction, so the same type can pose as an older option.
    opt.version = version;
    opt.palette = testPalette();
    opt.rect = QRect(0, 0, 100, 40);
    opt.tabBarPosition = position;
    opt.currentTabRect = currentTab;
    opt.contextColor = QColor(0, 160, 0);
    QImage image = canvas(QSize(100, 40));
    QPainter painter(&image);
    QVERIFY(style->d()->drawRibbonBarFrame(&opt, &painter, nullptr));
    // The painter is ended before the image is saved and read. The image is also declared before
    // the painter, so it outlives it if a failed check returns early.
    painter.end();
    savePng(image,
            QStringLiteral("ribbon_pageframe_%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
    // In a page 40 rows high the bottom row is 39.
    const int edge = position == 2 ? 39 : 0;
    const QRgb frame = QColor(0, 160, 0).rgb();
    // The older option is still accepted, as drawRibbonBarFrame() returned true above, but the
    // probed pixels must stay white. The return keeps the checks for the current version from
    // running.
    if (version == 100) {
        QVERIFY(isWhite(image, 60, edge));
        QVERIFY(isWhite(image, 50, 20));
        return;
    }
    // Columns 5 and 80 lie on either side of the tab's span of 20 to 49, and column 35 inside it.
    QCOMPARE(image.pixel(5, edge), frame);
    QCOMPARE(image.pixel(80, edge), frame);
    if (currentTab.isNull()) {
        QCOMPARE(image.pixel(35, edge), frame);
    } else {
        // The gap under the current tab opens the page to it.
        QCOMPARE(image.pixel(35, edge), qRgb(255, 255, 255));
    }
    QCOMPARE(image.pixel(50, 20), qRgb(255, 255, 255));
}

void tst_RibbonStyle::tabs()
{
    auto style = makeStyle();
    auto *d = style->d();
    // The overlap is read from the style, because it scales with the DPI and the rows checked
    // below depend on it.
    const int o = style->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonTabBarOverlap));
    QImage image = canvas(QSize(200, 30));
    QPainter painter(&image);
    // Draws one tab 40 wide and 30 high at x. The calls below use steps of 50, which leaves 10
    // blank columns between neighbours. The context colour is always set, so the first and last
    // flags alone vary the contextual part.
    const auto tab = [&](int x, QStyle::State state, bool first, bool last) {
        RibbonOptionHeaderStyleOption opt;
        opt.palette = testPalette();
        opt.rect = QRect(x, 0, 40, 30);
        opt.state = QStyle::State_Enabled | state;
        opt.contextColor = QColor(0, 160, 0);
        opt.firstContextualTab = first;
        opt.lastContextualTab = last;
        QVERIFY(d->drawRibbonTab(&opt, &painter, nullptr));
    };
    tab(0, QStyle::State_MouseOver, false, false); // hovered: filled, shorter
    tab(50, QStyle::State_Selected, false, false); // selected: full height
    tab(100, {}, true, false); // first of a contextual group
    tab(150, {}, false, false); // middle tab: no bar
    painter.end();
    savePng(image, QStringLiteral("ribbon_tabs"));
    // The selected tab's fill reaches the bottom row, the hovered one stops short by the overlap.
    QVERIFY(!isWhite(image, 70, 29));
    // With an overlap of 1 the hovered tab's last filled row is 29 - 1 = 28, and row 30 - 1 = 29
    // stays white. Checking both rows pins the end of the fill exactly.
    QVERIFY(isWhite(image, 20, 30 - o));
    QVERIFY(!isWhite(image, 20, 29 - o));
    // Contextual bar on the group's first tab only.
    QVERIFY(!isWhite(image, 100, 5));
    QVERIFY(isWhite(image, 150, 5));
    // The middle tab covers columns 150 to 189, so 190 is the first column beyond it and shows
    // that no bar spills over.
    QVERIFY(isWhite(image, 190, 5));
}

void tst_RibbonStyle::tabEdgesInside_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("contextColor");
    QTest::addColumn<bool>("lastContextual");
    QTest::addColumn<QColor>("edge"); // invalid: the group's bar, matched against its left twin

    const QColor midlight = testPalette().color(QPalette::Midlight);
    const QColor context(0, 160, 0);
    // An invalid context colour means an ordinary tab, whose edge is expected in Midlight. A
    // selected contextual tab takes the context colour instead.
    QTest::newRow("selected") << int(QStyle::State_Selected) << QColor() << false << midlight;
    QTest::newRow("selected contextual") << int(QStyle::State_Selected) << context << false << context;
    QTest::newRow("hovered") << int(QStyle::State_MouseOver) << QColor() << false << midlight;
    // No state flag is set in this row, so the group's bars are the only thing expected to be
    // painted.
    QTest::newRow("contextual group bar") << 0 << context << true << QColor();
}

void tst_RibbonStyle::tabEdgesInside()
{
    QFETCH(int, state);
    QFETCH(QColor, contextColor);
    QFETCH(bool, lastContextual);
    QFETCH(QColor, edge);

    // A tab widget clips its painting to its own rectangle, so every edge has
    // to land inside an image exactly the tab's size.
    auto style = makeStyle();
    const QSize size(40, 30);
    QImage image = canvas(size);
    QPainter painter(&image);
    RibbonOptionHeaderStyleOption opt;
    opt.palette = testPalette();
    opt.rect = QRect(QPoint(0, 0), size);
    opt.state = QStyle::State_Enabled | QStyle::State(state);
    opt.contextColor = contextColor;
    // The first flag follows the last one, so the row that sets it describes a group of a single
    // tab, which is both first and last.
    opt.firstContextualTab = lastContextual;
    opt.lastContextualTab = lastContextual;
    QVERIFY(style->d()->drawRibbonTab(&opt, &painter, nullptr));
    painter.end();
    QString name = QStringLiteral("ribbon_tab_edges_") + QLatin1String(QTest::currentDataTag());
    // replace() changes the string in place, so name must not be const.
    savePng(image, name.replace(QLatin1Char(' '), QLatin1Char('_')));

    const int right = size.width() - 1;
    const int y = size.height() / 2;
    if (edge.isValid()) {
        QCOMPARE(image.pixelColor(0, y), edge);
        // A one-pixel outline drawn with QPainter::drawRect() reaches one column past its
        // rectangle, here to column 40, which does not exist in this image. The right edge must
        // therefore be pulled in to column 39.
        QCOMPARE(image.pixelColor(right, y), edge);
        QCOMPARE(image.pixelColor(right, 0), edge); // the top edge meets it
        // One pixel wide: the fill starts right beside it.
        QVERIFY(image.pixelColor(right - 1, y) != edge);
        QVERIFY(!isWhite(image, right - 1, y));
    } else {
        // A group of one tab: its right bar shades the last column as its left bar the first.
        QVERIFY(!isWhite(image, right, y));
        QCOMPARE(image.pixelColor(right, y), image.pixelColor(0, y));
        // The bar may take columns 39 and 38, but column 37 must be white again.
        QVERIFY(isWhite(image, right - 2, y));
        QVERIFY(isWhite(image, size.width() / 2, y));
    }
}

void tst_RibbonStyle::titleCaption()
{
    auto style = makeStyle();
    auto *d = style->d();
    const QFont font = fixedFont();
    const QString caption = QStringLiteral("Quarterly report");
    // The loop below subtracts 12 from this, which leaves a text rectangle 8 pixels narrower than
    // the caption, so part of it must be cut.
    const int fits = QFontMetrics(font).horizontalAdvance(caption) + 4;
    const int full = 160 * runScale();
    for (const int width : { full, fits - 12 }) {
        TitleBarStyleOption opt;
        opt.palette = testPalette();
        opt.rect = QRect(0, 0, full, 20);
        opt.textRect = QRect(0, 0, width, 20);
        // Centring is requested in both passes. Centred text that overflows would lose its
        // beginning as well as its end, so the style has to switch to the left edge by itself.
        opt.alignment = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
        opt.titleFont = font;
        opt.text = caption;
        QImage image = canvas(QSize(full, 20));
        QPainter painter(&image);
        QVERIFY(d->drawRibbonTitleBarWidget(&opt, &painter, nullptr));
        painter.end();
        // Scans from the left for the first column with dark pixels. If nothing was painted the
        // value stays -1, which fails both branches.
        int firstInk = -1;
        for (int x = 0; x < full && firstInk < 0; ++x) {
            if (countDark(image, QRect(x, 0, 1, 20)) > 0)
                firstInk = x;
        }
        // A caption that fits needs a left margin of more than 10 columns. For a cut one, up to 2
        // columns are allowed, because a glyph may start slightly right of its origin.
        if (width == full)
            QVERIFY2(firstInk > 10, "a caption that fits stays centred");
        else
            QVERIFY2(firstInk >= 0 && firstInk <= 2, "a cut caption starts at the left");
    }
}

void tst_RibbonStyle::headersAndKeyTips()
{
    auto style = makeStyle();
    auto *d = style->d();
    QImage image = canvas(QSize(200, 30));
    QPainter painter(&image);
    painter.setFont(fixedFont());
    // A contextual group of one tab gets both bars; a compressed tab its separator.
    RibbonOptionHeaderStyleOption tab;
    tab.palette = testPalette();
    tab.rect = QRect(10, 0, 40, 30);
    tab.state = QStyle::State_Enabled;
    tab.contextColor = QColor(0, 160, 0);
    tab.firstContextualTab = true;
    tab.lastContextualTab = true;
    QVERIFY(d->drawRibbonTab(&tab, &painter, nullptr));
    // The same option is reused with both group flags still set. Only the context colour is
    // cleared, which turns it back into an ordinary tab.
    tab.rect = QRect(60, 0, 40, 30);
    tab.contextColor = QColor();
    tab.state |= QStyle::State_Small;
    QVERIFY(d->drawRibbonTab(&tab, &painter, nullptr));
    RibbonContextualTabOption header;
    header.palette = testPalette();
    header.rect = QRect(110, 0, 40, 30);
    header.color = QColor(255, 230, 0);
    header.text = QStringLiteral("Table Tools");
    header.font = fixedFont();
    QVERIFY(d->drawRibbonContextualTab(&header, &painter, nullptr));
    TextStyleOption tip;
    tip.palette = testPalette();
    tip.rect = QRect(160, 5, 20, 20);
    tip.state = QStyle::State_Enabled;
    tip.text = QStringLiteral("H");
    QVERIFY(d->drawRibbonKeyTip(&tip, &painter, nullptr));
    QStyleOption wrong;
    // An option of the wrong type has to be refused with false instead of being read as a
    // contextual tab option.
    QVERIFY(!d->drawRibbonContextualTab(&wrong, &painter, nullptr));
    painter.end();
    savePng(image, QStringLiteral("ribbon_headers"));
    QVERIFY(!isWhite(image, 10, 5)); // left bar
    // The tab starts at 10 and is 40 wide, so its last column is 49, and 50 checked next is
    // already outside.
    QVERIFY(!isWhite(image, 49, 5)); // right bar, on the tab's last column
    QVERIFY(isWhite(image, 50, 5));
    QVERIFY(isWhite(image, 30, 5));
    QVERIFY(!isWhite(image, 100, 5)); // separator of the compressed tab
    QCOMPARE(image.pixel(111, 1), QColor(255, 230, 0).rgb());
    QVERIFY(countDark(image, QRect(110, 0, 40, 30)) > 0); // the header's elided title
    QCOMPARE(image.pixel(160, 5), QColor(90, 90, 90).rgb()); // key tip outline in Dark
    // The counted area is inset by 3 pixels on each side of the 20 x 20 key tip, so the outline
    // cannot pass for the letter.
    QVERIFY(countDark(image, QRect(163, 8, 14, 14)) > 0);
}

// The third row combines two cases: a last word too long to leave room for the arrow, and a
// disabled group.
void tst_RibbonStyle::reducedGroupArrow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("one word") << "Font" << true;
    QTest::newRow("two words on two lines") << "Paragraph Tools" << true;
    QTest::newRow("last word at the right edge, disabled") << "Ab Extraordinarily" << false;
}

void tst_RibbonStyle::reducedGroupArrow()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    // Wrapping a style in a QProxyStyle makes the wrapper its proxy(). Arrows that the inner style
    // draws through proxy() therefore arrive at the recorder before they are painted.
    auto *recorder = new ArrowRecorder(makeStyle().release());
    // Deleting the recorder also deletes the released inner style, which the proxy owns, so one
    // owner is enough.
    std::unique_ptr<QStyle> owner(recorder);
    auto *common = static_cast<TestStyle *>(recorder->baseStyle());
    auto *d = common->d();
    RibbonGroup group;
    RibbonGroupStyleOption opt;
    opt.initFrom(&group);
    opt.palette = testPalette();
    opt.fontMetrics = QFontMetrics(fixedFont());
    const int s = runScale();
    opt.rect = QRect(0, 0, 64 * s, 90 * s);
    // The icon stays 16 pixels at every scale while the group's rectangle grows, which is why the
    // caption's top below mixes a plain 16 with a scaled 24.
    opt.iconSize = QSize(16, 16);
    opt.text = text;
    opt.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
    QImage image = canvas(opt.rect.size());
    QPainter painter(&image);
    painter.setFont(fixedFont());
    QVERIFY(d->drawRibbonReducedGroup(&opt, &painter, &group));
    painter.end();
    savePng(image,
            QStringLiteral("ribbon_reduced_%1")
                .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_').remove(',')));
    QCOMPARE(recorder->rects.size(), 1);
    // The state must be exactly State_Enabled, also in the row whose group is disabled, so the
    // arrow does not carry the group's state.
    QCOMPARE(recorder->states.first(), QStyle::State(QStyle::State_Enabled));
    const QRect arrow = recorder->rects.first();
    // Built from two inclusive corners: (3, 40) to (60, 89) at scale 1, and (6, 64) to (121, 179)
    // at scale 2.
    const QRect caption(QPoint(3 * s, 16 + 24 * s), QPoint(64 * s - 1 - 3 * s, 90 * s - 1));
    QVERIFY(caption.contains(arrow));
    const QFontMetrics &fm = opt.fontMetrics;
    const QStringList words = text.split(QLatin1Char(' '));
    if (words.size() == 1) {
        // Centred under the word.
        QVERIFY2(qAbs(arrow.center().x() - caption.center().x()) <= 2, qPrintable(QString::number(arrow.center().x())));
        QVERIFY(arrow.top() > caption.top() + fm.height());
    } else {
        // After the last word, on the second line.
        const int lastRight = 32 * s + fm.horizontalAdvance(words.last()) / 2;
        // A long word would push the arrow out of the caption, so the right border limits it. At
        // scale 1 with an arrow 8 wide the limit is 60 - 8 = 52: a word of 30 ends at 47 and that
        // counts, while one of 90 would end at 77 and 52 counts instead.
        QVERIFY(arrow.left() >= std::min(lastRight, caption.right() - arrow.width()) - 1);
        // The vertical bounds are loose on purpose of the line layout: below the middle of the
        // first line and above the end of a third.
        QVERIFY(arrow.top() > caption.top() + fm.height() / 2);
        QVERIFY(arrow.bottom() < caption.top() + 3 * fm.height());
    }
}

void tst_RibbonStyle::groupPng()
{
    auto style = makeStyle();
    auto *d = style->d();
    RibbonGroup group;
    QImage image = canvas(QSize(200, 100));
    QPainter painter(&image);
    painter.setFont(fixedFont());
    RibbonGroupStyleOption opt;
    opt.initFrom(&group);
    opt.palette = testPalette();
    opt.fontMetrics = QFontMetrics(fixedFont());
    opt.rect = QRect(0, 0, 120, 100);
    // The title takes the lowest 18 of 100 rows, which is why its ink is looked for from row 82
    // on.
    opt.titleHeight = 18;
    opt.text = QStringLiteral("Clipboard");
    QVERIFY(d->drawRibbonFrameGroup(&opt, &painter, &group));
    QVERIFY(d->drawRibbonGroupLabel(&opt, &painter, &group));
    QStyleOptionToolButton scroll;
    scroll.palette = testPalette();
    scroll.rect = QRect(130, 10, 14, 80);
    scroll.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    scroll.arrowType = Qt::RightArrow;
    QVERIFY(d->drawRibbonGroupScrollButton(&scroll, &painter, &group));
    painter.end();
    savePng(image, QStringLiteral("ribbon_group"));
    // Separator one pixel in from the right, stopping 6 above the bottom.
    QCOMPARE(image.pixel(118, 10), QColor(200, 0, 0).rgb());
    QVERIFY(isWhite(image, 118, 97));
    // The area is 118 wide and so ends at column 117, which keeps the separator in column 118 from
    // being counted as text.
    QVERIFY(countDark(image, QRect(0, 82, 118, 18)) > 0);
    // A hovered scroll button is filled with the highlight lightened by 210 percent, not with the
    // plain highlight.
    QCOMPARE(image.pixel(137, 20), QColor(0, 90, 200).lighter(210).rgb());
}

void tst_RibbonStyle::mdiAndTabSizes_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<int>("controls");
    QTest::addColumn<QSize>("expected");
    // Combining the three flags selects all the window buttons at once.
    const int all = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    const int s = runScale();
    // A contents size of (30, 20).
    QTest::newRow("ribbon MDI area, three buttons") << "ribbon mdi" << all << QSize(63, 20);
    QTest::newRow("ribbon MDI area, close only") << "ribbon mdi" << int(QStyle::SC_MdiCloseButton) << QSize(21, 20);
    // The value -1 is a marker that makes the test pass a plain QStyleOption. Without any button
    // flags to read, the size comes back unchanged.
    QTest::newRow("ribbon MDI area, plain option") << "ribbon mdi" << -1 << QSize(30, 20);
    // The invalid size means that the ribbon code gives no answer for this area.
    QTest::newRow("MDI area without a ribbon") << "mdi" << all << QSize(-1, -1);
    QTest::newRow("not an MDI area") << "plain" << all << QSize(30, 20);
    QTest::newRow("ribbon tab bar tab") << "tab bar" << 0 << QSize(30, 20 + 4 * s);
}

void tst_RibbonStyle::mdiAndTabSizes()
{
    QFETCH(QString, widget);
    QFETCH(int, controls);
    QFETCH(QSize, expected);
    auto style = makeStyle();
    // The window is the parent or ancestor of every widget created below and deletes them when the
    // test ends.
    QWidget window;
    QWidget *target = nullptr;
    QStyle::ContentsType ct = QStyle::CT_MdiControls;
    if (widget == QLatin1String("ribbon mdi")) {
        // The ribbon may sit deeper under the MDI area's parent.
        auto *host = new QWidget(&window);
        auto *bar = new RibbonBar;
        bar->setParent(host);
        target = new QMdiArea(&window);
    } else if (widget == QLatin1String("mdi")) {
        target = new QMdiArea(&window);
    } else if (widget == QLatin1String("tab bar")) {
        target = new RibbonTabBar;
        target->setParent(&window);
        ct = QStyle::CT_TabBarTab;
    } else {
        target = new QWidget(&window);
    }
    QStyleOptionComplex complex;
    complex.subControls = QStyle::SubControls(controls);
    QStyleOption plain;
    // With the marker -1 the flags stored in the complex option are never used, because the plain
    // one is chosen.
    const QStyleOption *opt = controls < 0 ? &plain : &complex;
    // The helper is called directly, so that an invalid size can be told from an ordinary answer.
    QCOMPARE(style->d()->ribbonSizeFromContents(ct, opt, QSize(30, 20), target), expected);
}

void tst_RibbonStyle::searchBarContents_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

void tst_RibbonStyle::searchBarContents()
{
    QFETCH(Qt::LayoutDirection, direction);
    auto style = makeStyle();
    RibbonSearchBar search;
    search.resize(160, 24);
    QStyleOptionFrame opt;
    opt.initFrom(&search);
    // The rectangle is moved away from the origin, so a result that ignores its position would not
    // match the base style's edges.
    opt.rect = QRect(10, 5, 160, 24);
    opt.direction = direction;
    const QRect base = style->baseStyle()->subElementRect(QStyle::SE_LineEditContents, &opt, &search);
    const QRect contents = style->subElementRect(QStyle::SE_LineEditContents, &opt, &search);
    QCOMPARE(contents.height(), base.height());
    // The free square has the side of the contents height. A base rectangle 150 x 18, for example,
    // leaves 132 for the text.
    QCOMPARE(contents.width(), base.width() - base.height());
    // The square left free for the search button is at the trailing end.
    if (direction == Qt::LeftToRight)
        QCOMPARE(contents.left(), base.left());
    else
        QCOMPARE(contents.right(), base.right());
    // A plain line edit keeps the base style's rectangle.
    QLineEdit edit;
    // The option is the same as before, so only the type of the widget can make the difference.
    QCOMPARE(style->subElementRect(QStyle::SE_LineEditContents, &opt, &edit), base);
}

void tst_RibbonStyle::mdiTitleBarButtonSize()
{
    auto style = makeStyle();
    QWidget window;
    auto *tabs = new RibbonTabBar;
    tabs->setParent(&window);
    tabs->resize(100, 33);
    auto *area = new QMdiArea(&window);
    // The button size follows the height of the ribbon tab bar that shares the area's parent, not
    // the area itself.
    QCOMPARE(style->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, area), 23); // 33 x 0.7 = 23.1
    // Resizing and asking again also shows that the size is worked out afresh from the current
    // height. The two heights cover rounding down and rounding up.
    tabs->resize(100, 35);
    QCOMPARE(style->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, area), 25); // 24.5 rounds up
    QWidget lone;
    auto *plainArea = new QMdiArea(&lone);
    QCOMPARE(style->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, plainArea),
             style->baseStyle()->pixelMetric(QStyle::PM_TitleBarButtonSize, nullptr, plainArea));
}

void tst_RibbonStyle::menuPanelWidth()
{
    auto style = makeStyle();
    QWidget plain;
    const int base = style->baseStyle()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &plain);
    // If the base style answered 1 as well, the comparisons with 1 below would prove nothing.
    QVERIFY(base != 1);
    QCOMPARE(style->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &plain), base);
    OfficePopupMenu menu;
    QCOMPARE(style->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &menu), 1);
    // While such a menu is the open popup, every widget asks for its panel.
    menu.setWindowFlags(Qt::Popup);
    menu.resize(50, 50);
    menu.show();
    // Waits with the event loop running, since showing a window may take a few events to complete.
    QTRY_COMPARE(QApplication::activePopupWidget(), &menu);
    QCOMPARE(style->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &plain), 1);
    // The open popup decides even when no widget is passed at all.
    QCOMPARE(style->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, nullptr), 1);
    menu.hide();
    // Once the menu is hidden the base value must return, so the narrow panel lasts only as long
    // as the popup.
    QCOMPARE(style->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &plain), base);
}

namespace
{
QIcon solidIcon(const QColor &color)
{
    // QIcon scales a pixmap down but not up, so 64 pixels are enough to fill the 24 pixel square
    // that the title bar button test expects.
    QPixmap pixmap(64, 64);
    pixmap.fill(color);
    return QIcon(pixmap);
}
} // namespace

void tst_RibbonStyle::titleBarButton_data()
{
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("icon only") << false << QString() << QPoint(0, 0);
    QTest::newRow("icon only, hovered") << true << QString() << QPoint(0, 0);
    QTest::newRow("with text, hovered") << true << QStringLiteral("Share") << QPoint(0, 0);
    QTest::newRow("with text, elsewhere") << false << QStringLiteral("Share") << QPoint(60, 20);
}

void tst_RibbonStyle::titleBarButton()
{
    QFETCH(bool, hovered);
    QFETCH(QString, text);
    QFETCH(QPoint, offset);
    auto style = makeStyle();
    // The canvas covers the offset and the widest button, so misplaced painting to the left or
    // above stays visible.
    QImage image = canvas(QSize(offset.x() + 100, offset.y() + 30));
    QPainter painter(&image);
    painter.setFont(fixedFont());
    QStyleOptionTitleBar opt;
    opt.palette = testPalette();
    // Without text the button is just the 30 x 30 icon square, and with text it extends to 100.
    opt.rect = QRect(offset, QSize(text.isEmpty() ? 30 : 100, 30));
    opt.state = QStyle::State_Enabled | (hovered ? QStyle::State_MouseOver : QStyle::State_None);
    opt.icon = solidIcon(QColor(0, 200, 0));
    opt.text = text;
    style->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTitleBarButton), &opt, &painter, nullptr);
    painter.end();
    savePng(image,
            QStringLiteral("ribbon_titlebutton_%1")
                .arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_').remove(',')));
    // The icon fills its square inset by a tenth of the height (3 pixels).
    const QRgb green = qRgb(0, 200, 0);
    const int x = offset.x();
    const int y = offset.y();
    // The icon covers 3 to 26, that is 24 pixels, in both directions. Columns 2 and 27 are checked
    // next as the first ones outside it.
    QCOMPARE(image.pixel(x + 3, y + 3), green);
    QCOMPARE(image.pixel(x + 26, y + 26), green);
    QVERIFY(image.pixel(x + 2, y + 15) != green);
    QVERIFY(image.pixel(x + 27, y + 15) != green);
    // Under the mouse the panel shows the highlight.
    const QRgb corner = image.pixel(x + 1, y + 1);
    if (hovered)
        QCOMPARE(corner, QColor(0, 90, 200).rgb());
    else
        QCOMPARE(corner, qRgb(255, 255, 255));
    if (!text.isEmpty()) {
        // The text right of the icon square, wherever the button stands.
        QVERIFY(countDark(image, QRect(x + 30, y + 3, 67, 24)) > 0);
        // In the row with an offset, text placed from the image's origin instead of the button's
        // would leave ink in these columns.
        if (x > 0)
            QCOMPARE(countDark(image, QRect(0, 0, x, image.height())), 0);
    }
}

void tst_RibbonStyle::optionButton_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("at rest") << int(QStyle::State_Enabled);
    QTest::newRow("hovered") << int(QStyle::State_Enabled | QStyle::State_MouseOver);
    QTest::newRow("pressed") << int(QStyle::State_Enabled | QStyle::State_Sunken);
}

void tst_RibbonStyle::optionButton()
{
    QFETCH(int, state);
    auto style = makeStyle();
    QImage image = canvas(QSize(16, 16));
    QPainter painter(&image);
    QStyleOption opt;
    opt.palette = testPalette();
    opt.rect = QRect(0, 0, 16, 16);
    opt.state = QStyle::State(state);
    style->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonOptionButton), &opt, &painter, nullptr);
    painter.end();
    savePng(
        image,
        QStringLiteral("ribbon_optionbutton_%1").arg(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_')));
    const bool highlighted = state & (QStyle::State_MouseOver | QStyle::State_Sunken);
    // Row 1 is above the glyph's area, which starts at row 3, so this pixel shows only the
    // background.
    const QRgb fill = image.pixel(5, 1);
    const QColor highlight(0, 90, 200);
    if (!highlighted)
        QCOMPARE(fill, qRgb(255, 255, 255));
    else if (state & QStyle::State_Sunken)
        QCOMPARE(fill, highlight.darker(155).rgb());
    else
        QCOMPARE(fill, highlight.rgb());
    // The group option glyph sits inside the 3-pixel margin.
    int ink = 0;
    for (int y = 3; y < 13; ++y) {
        for (int x = 3; x < 13; ++x) {
            // Anything that differs from the background counts as glyph, which keeps the check
            // independent of the glyph's colour in each state.
            if (image.pixel(x, y) != fill)
                ++ink;
        }
    }
    QVERIFY(ink > 0);
}

// Creates the QApplication that widgets and styles need and runs the slots. The moc output is
// included after it because classes with Q_OBJECT are defined in this .cpp, and the generated code
// must see them complete.
QTEST_MAIN(tst_RibbonStyle)
#include "tst_ribbonstyle.moc"
