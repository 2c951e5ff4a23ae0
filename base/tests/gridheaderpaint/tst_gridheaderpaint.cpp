// SPDX-License-Identifier: MIT
#include <commonstyle.h>
#include <commonstyle_p.h>
#include <styleoption.h>

#include <QtGui/QIconEngine>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>

namespace
{
// Fixed measures (margin 4, icon 16, check box 13), a section background
// that paints nothing, and a record of the check boxes asked for.
class MetricStyle : public CommonStyle
{
public:
    MetricStyle()
        : CommonStyle(QStringLiteral("Fusion"))
    { }

    // The metrics that the layout depends on are pinned here, so the tests can expect literal
    // rectangles whatever the platform or font. Everything else still comes from CommonStyle,
    // including the grid button size that initTestCase checks.
    int pixelMetric(PixelMetric pm, const QStyleOption *opt = nullptr, const QWidget *w = nullptr) const override
    {
        switch (pm) {
        case PM_HeaderMargin: return 4;
        case PM_SmallIconSize: return 16;
        case PM_IndicatorWidth:
        case PM_IndicatorHeight: return 13;
        default: return CommonStyle::pixelMetric(pm, opt, w);
        }
    }

    // A section background would cover the image with opaque pixels, and the alpha checks could
    // then no longer see the glyphs. So the call is only noted, by its option type, and returns
    // without painting.
    void drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p, const QWidget *w = nullptr) const override
    {
        if (ce == CE_HeaderSection) {
            sectionType = opt->type;
            return;
        }
        CommonStyle::drawControl(ce, opt, p, w);
    }

    // The check box is recorded and not painted, which lets checkBoxAndDecoration compare its
    // rectangle and state exactly instead of judging pixels.
    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p,
                       const QWidget *w = nullptr) const override
    {
        if (pe == PE_IndicatorCheckBox) {
            checkRect = opt->rect;
            checkState = opt->state;
            return;
        }
        CommonStyle::drawPrimitive(pe, opt, p, w);
    }

    // These are mutable because the drawing overrides that fill them are const. They hold the
    // latest call only and are not reset between tests or rows, so read them right after the
    // drawing they belong to.
    mutable int sectionType = 0;
    mutable QRect checkRect;
    mutable QStyle::State checkState;
};

// An icon that tells which size it was asked for.
class RecordingEngine : public QIconEngine
{
public:
    // The engine does not own the size it writes to. That size must outlive the engine and its
    // clones.
    explicit RecordingEngine(QSize *asked)
        : m_asked(asked)
    { }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        painter->fillRect(rect, Qt::red);
    }
    // The answer is 16 x 16 whatever was asked for, so only the recorded request shows how the
    // layout scaled the size.
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        *m_asked = size;
        return QSize(16, 16);
    }
    // A clone writes to the same size, so a request is recorded even if QIcon detaches and works
    // on a copy of the engine.
    QIconEngine *clone() const override { return new RecordingEngine(m_asked); }

private:
    QSize *m_asked;
};

QIcon redIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

// Builds an enabled, left-to-right horizontal section without text, icon or sort mark; the callers
// add what they test. The shade colour is opaque, so a glyph's alpha in the image reflects the
// opacity it was drawn with.
GridHeaderStyleOption section(const QRect &rect, uint subControls)
{
    GridHeaderStyleOption option;
    option.rect = rect;
    option.subControls = QStyle::SubControls(subControls);
    option.shadeColor = Qt::black;
    option.state = QStyle::State_Enabled;
    return option;
}

constexpr uint menu = CommonStyle::SC_GridHeaderMenu;
constexpr uint filter = CommonStyle::SC_GridHeaderFilter;
constexpr uint check = CommonStyle::SC_GridHeaderCheckIndicator;
const auto ccSection = QStyle::ComplexControl(CommonStyle::CC_GridHeaderSection);

// Tells how strongly anything was painted inside the rectangle. The rectangle is first clipped to
// the image, because pixel() must not be called outside it; with an empty overlap the loops do not
// run and the result is 0.
int maxAlpha(const QImage &image, const QRect &rect)
{
    int alpha = 0;
    const QRect area = rect & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            alpha = qMax(alpha, qAlpha(image.pixel(x, y)));
    }
    return alpha;
}
} // namespace

using Rects = QList<QRect>; // text, icon, sort, check, filter, menu
// Needed for the option to travel through QTest::addColumn and QFETCH as a QVariant.
Q_DECLARE_METATYPE(GridHeaderStyleOption)

class tst_GridHeaderPaint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this before the other slots and cleanupTestCase after them. A slot ending in
    // _data supplies the rows for the test of the same name.
    void initTestCase();
    void cleanupTestCase();
    void layout_data();
    void layout();
    void hitTest();
    void size_data();
    void size();
    void iconSizeScaledTwice();
    void menuGlyphOpacity_data();
    void menuGlyphOpacity();
    void filterGlyph();
    void checkBoxAndDecoration();
    void metrics();

private:
    // One style serves all tests. The private pointer is taken from it in initTestCase and is not
    // deleted separately, so it must not be used once the style is gone.
    MetricStyle *m_style = nullptr;
    CommonStylePrivate *m_d = nullptr;
};

void tst_GridHeaderPaint::initTestCase()
{
    m_style = new MetricStyle;
    m_d = CommonStylePrivate::get(m_style);
    // MetricStyle does not pin this metric, yet the expected rectangles below use 11 for the
    // buttons. If the value changes, this fails first and explains the layout failures.
    QCOMPARE(m_style->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_GridSmallToolButtonSize)), 11);
}

void tst_GridHeaderPaint::cleanupTestCase()
{
    delete m_style;
}

void tst_GridHeaderPaint::layout_data()
{
    QTest::addColumn<GridHeaderStyleOption>("option");
    QTest::addColumn<Rects>("expected");

    // A 120 x 24 section: margin 4, buttons 11, icon and sort mark 16, check 13.
    const QRect horizontal(0, 0, 120, 24);
    const QRect null;
    // 4 pixels go on every side: 120 - 8 = 112 wide and 24 - 8 = 16 high.
    QTest::newRow("text only") << section(horizontal, 0) << Rects{ QRect(4, 4, 112, 16), null, null, null, null, null };

    GridHeaderStyleOption all = section(horizontal, menu | filter | check);
    all.sortIndicator = QStyleOptionHeader::SortUp;
    // From the left, the menu button takes 4 to 14, the check box starts at 4 + 11 + 4 = 19 and
    // the text at 19 + 13 + 4 = 36. On the right, the sort mark at 84 ends 4 pixels before the
    // filter at 104.
    QTest::newRow("everything") << all << Rects{ QRect(36, 4, 45, 16),  null,
                                                 QRect(84, 3, 16, 16),  QRect(19, 5, 13, 13),
                                                 QRect(104, 4, 11, 11), QRect(4, 4, 11, 11) };

    // Right to left: the menu button at the right edge, the filter at the left.
    GridHeaderStyleOption rtl = all;
    rtl.direction = Qt::RightToLeft;
    // Each rectangle is the mirror image of the one above, x becoming 120 - x - width. The menu
    // button goes from 4 to 120 - 4 - 11 = 105, the text from 36 to 120 - 36 - 45 = 39.
    QTest::newRow("right to left") << rtl << Rects{ QRect(39, 4, 45, 16), null,
                                                    QRect(20, 3, 16, 16), QRect(88, 5, 13, 13),
                                                    QRect(5, 4, 11, 11),  QRect(105, 4, 11, 11) };

    // A vertical section lays out along its height, from the bottom up.
    GridHeaderStyleOption vertical = all;
    vertical.rect = QRect(0, 0, 24, 120);
    vertical.orientation = Qt::Vertical;
    // The old x runs upwards, so the y values equal the x values of the right-to-left row, and the
    // old y becomes x. The check box at (19, 5) thus moves to (5, 88).
    QTest::newRow("vertical") << vertical << Rects{ QRect(4, 39, 16, 45), null,
                                                    QRect(3, 20, 16, 16), QRect(5, 88, 13, 13),
                                                    QRect(4, 5, 11, 11),  QRect(4, 105, 11, 11) };

    // Rectangles are in the coordinates of the option's rect, not relative to the section. The
    // text starts at 200 + 4 + 11 + 4 = 219 and keeps 120 - 19 - 4 = 97 pixels.
    GridHeaderStyleOption offset = section(horizontal.translated(200, 10), menu);
    QTest::newRow("offset section") << offset
                                    << Rects{ QRect(219, 14, 97, 16), null, null, null, null, QRect(204, 14, 11, 11) };

    GridHeaderStyleOption iconLeft = section(horizontal, 0);
    iconLeft.icon = redIcon();
    // Of the 112 pixels inside the margins the icon takes 16 and the text 93, which leaves a gap
    // of 3 between them. The next row has the same split with the sides swapped.
    QTest::newRow("icon left") << iconLeft
                               << Rects{ QRect(23, 4, 93, 16), QRect(4, 4, 16, 16), null, null, null, null };

    GridHeaderStyleOption iconRight = iconLeft;
    iconRight.iconAlignment = Qt::AlignRight;
    QTest::newRow("icon right") << iconRight
                                << Rects{ QRect(4, 4, 93, 16), QRect(100, 4, 16, 16), null, null, null, null };

    // No room left for the text.
    GridHeaderStyleOption narrow = section(QRect(0, 0, 30, 24), menu | filter);
    // The buttons keep their full size when space runs out; it is the text that gives way, down to
    // a null rectangle.
    QTest::newRow("no room") << narrow << Rects{ null, null, null, null, QRect(14, 4, 11, 11), QRect(4, 4, 11, 11) };
}

void tst_GridHeaderPaint::layout()
{
    QFETCH(GridHeaderStyleOption, option);
    QFETCH(Rects, expected);

    // The six rectangles are output arguments, in the order given at Rects. They start out null,
    // as parts that are not shown are expected to be.
    Rects got(6);
    m_d->gridHeaderSectionLayout(&option, nullptr, got[0], got[1], got[2], got[3], got[4], got[5]);
    QCOMPARE(got, expected);

    // The style's sub-control rectangles are the layout's, for band sections too.
    for (auto cc : { ccSection, QStyle::ComplexControl(CommonStyle::CC_GridBandSection) }) {
        QCOMPARE(m_style->subControlRect(cc, &option, QStyle::SubControl(CommonStyle::SC_GridHeaderText), nullptr),
                 expected[0]);
        QCOMPARE(m_style->subControlRect(cc, &option, QStyle::SubControl(check), nullptr), expected[3]);
        QCOMPARE(m_style->subControlRect(cc, &option, QStyle::SubControl(filter), nullptr), expected[4]);
        QCOMPARE(m_style->subControlRect(cc, &option, QStyle::SubControl(menu), nullptr), expected[5]);
        // A value that is not one single sub-control has no rectangle.
        QVERIFY(m_style->subControlRect(cc, &option, QStyle::SC_All, nullptr).isNull());
    }
}

void tst_GridHeaderPaint::hitTest()
{
    // The same parts in the same section as the "everything" row of layout_data, so the probe
    // points can be checked against the rectangles there. For example (25, 12) lies in the check
    // box, which spans 19 to 31 across and 5 to 17 down.
    GridHeaderStyleOption option = section(QRect(0, 0, 120, 24), menu | filter | check);
    option.sortIndicator = QStyleOptionHeader::SortDown;
    const struct
    {
        QPoint point;
        uint expected;
    } probes[] = {
        { QPoint(8, 8), menu },     { QPoint(25, 12), check },
        { QPoint(110, 8), filter }, { QPoint(50, 12), CommonStyle::SC_GridHeaderText },
        { QPoint(90, 10), 0 }, // the sort mark
        { QPoint(60, 22), 0 },
    };
    for (const auto &probe : probes)
        QCOMPARE(uint(m_style->hitTestComplexControl(ccSection, &option, probe.point, nullptr)), probe.expected);

    // Mirroring swaps the two buttons, so the same two points now give the opposite answers.
    option.direction = Qt::RightToLeft;
    QCOMPARE(uint(m_style->hitTestComplexControl(ccSection, &option, QPoint(110, 8), nullptr)), menu);
    QCOMPARE(uint(m_style->hitTestComplexControl(ccSection, &option, QPoint(8, 8), nullptr)), filter);
}

void tst_GridHeaderPaint::size_data()
{
    QTest::addColumn<GridHeaderStyleOption>("option");
    QTest::addColumn<int>("extraWidth"); // beyond s + text width + m
    QTest::addColumn<int>("minHeight"); // the height is at least this

    const int m = 4;
    QTest::newRow("null text") << section(QRect(), 0) << 0 << 0;
    GridHeaderStyleOption empty = section(QRect(), 0);
    empty.text = QLatin1String("");
    QTest::newRow("empty text") << empty << m << 0;
    GridHeaderStyleOption named = section(QRect(), 0);
    named.text = QStringLiteral("Customer name");
    QTest::newRow("text") << named << m << 0;
    GridHeaderStyleOption icon = named;
    icon.icon = redIcon();
    QTest::newRow("icon") << icon << 2 * m << 0;
    GridHeaderStyleOption sorted = named;
    sorted.sortIndicator = QStyleOptionHeader::SortUp;
    // The sort mark adds its 16 pixels and one more margin: 4 + 16 + 4 = 24. Each button in the
    // next row adds 4 + 11, which makes 4 + 2 * 15 = 34.
    QTest::newRow("sort mark") << sorted << m + 16 + m << 0;
    GridHeaderStyleOption buttons = named;
    buttons.subControls = QStyle::SubControls(menu | filter);
    QTest::newRow("menu and filter") << buttons << m + 2 * (m + 11) << 0;
    GridHeaderStyleOption checked = named;
    checked.subControls = QStyle::SubControls(check);
    checked.font.setPixelSize(4);
    // The option's fontMetrics do not follow its font, and size() measures with fontMetrics, so
    // both have to be set.
    checked.fontMetrics = QFontMetrics(checked.font);
    QTest::newRow("check box") << checked << m + m + 13 << 2 * m + 13;
    GridHeaderStyleOption vertical = buttons;
    vertical.orientation = Qt::Vertical;
    QTest::newRow("vertical") << vertical << m + 2 * (m + 11) << 0;
}

void tst_GridHeaderPaint::size()
{
    QFETCH(GridHeaderStyleOption, option);
    QFETCH(int, extraWidth);
    QFETCH(int, minHeight);

    const int m = 4;
    const int s = 16;
    const QSize text = option.fontMetrics.size(0, option.text);
    // For a text 80 pixels wide with menu and filter this gives 16 + 80 + 4 + 34 = 134. A vertical
    // section needs the same space turned round, hence the transpose.
    QSize expected(s + text.width() + m + extraWidth, qMax(qMax(s, text.height()) + 2 * m, minHeight));
    if (option.orientation == Qt::Vertical)
        expected.transpose();
    QCOMPARE(m_style->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), nullptr), expected);

    // The same contents type with a Qt header option is not the grid's.
    const QStyleOptionHeader header;
    // The private is asked directly, since (-1, -1) is its way of saying that the option is not
    // one it handles.
    QCOMPARE(m_d->gridSizeFromContents(QStyle::CT_HeaderSection, &header, QSize(), nullptr), QSize(-1, -1));
}

void tst_GridHeaderPaint::iconSizeScaledTwice()
{
    QSize asked;
    GridHeaderStyleOption option = section(QRect(0, 0, 300, 80), 0);
    // QIcon takes ownership of the engine. The size it records into is declared before the option
    // and so outlives the icon.
    option.icon = QIcon(new RecordingEngine(&asked));
    option.scaleFactor = 2.0;
    option.iconSize = QSize(-1, -1);
    Rects got(6);
    m_d->gridHeaderSectionLayout(&option, nullptr, got[0], got[1], got[2], got[3], got[4], got[5]);
    // Without an icon size in the option, the 16 of PM_SmallIconSize is used and the factor 2.0
    // applies twice: 16 * 2 * 2 = 64.
    QCOMPARE(asked, QSize(64, 64));

    option.iconSize = QSize(20, 10);
    m_d->gridHeaderSectionLayout(&option, nullptr, got[0], got[1], got[2], got[3], got[4], got[5]);
    // A size given in the option is scaled once only, from 20 x 10 to 40 x 20.
    QCOMPARE(asked, QSize(40, 20));
}

void tst_GridHeaderPaint::menuGlyphOpacity_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<uint>("active");
    QTest::addColumn<int>("alpha");
    QTest::newRow("away") << int(QStyle::State_Enabled) << 0u << 0;
    // 153 is 60 percent of 255: the glyph is faint while the mouse is elsewhere in the section and
    // full over the button itself.
    QTest::newRow("section hovered") << int(QStyle::State_Enabled | QStyle::State_MouseOver) << 0u << 153;
    QTest::newRow("button hovered") << int(QStyle::State_Enabled | QStyle::State_MouseOver) << menu << 255;
}

void tst_GridHeaderPaint::menuGlyphOpacity()
{
    QFETCH(int, state);
    QFETCH(uint, active);
    QFETCH(int, alpha);

    GridHeaderStyleOption option = section(QRect(0, 0, 120, 24), menu);
    option.state = QStyle::State(state);
    option.activeSubControls = QStyle::SubControls(active);
    QImage image(120, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // A value other than the default 1.0, so that a painter reset to the default instead of
        // restored would be noticed.
        painter.setOpacity(0.99);
        m_style->drawComplexControl(ccSection, &option, &painter, nullptr);
        QCOMPARE(painter.opacity(), 0.99);
    }
    // The section background went through the header element.
    QCOMPARE(m_style->sectionType, int(QStyleOption::SO_Header));
    // The glyph's opacity replaces the painter's for its time.
    QVERIFY2(qAbs(maxAlpha(image, QRect(4, 4, 11, 11)) - alpha) <= 4,
             qPrintable(QString::number(maxAlpha(image, QRect(4, 4, 11, 11)))));
}

void tst_GridHeaderPaint::filterGlyph()
{
    // Paints a section that has only the filter button and returns the strongest alpha at the
    // button's place, which is the same 104 as in the "everything" row.
    const auto filterAlpha = [this](QStyle::State state, bool filterActive) {
        GridHeaderStyleOption option = section(QRect(0, 0, 120, 24), filter);
        option.state = state;
        option.filterActive = filterActive;
        QImage image(120, 24, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            m_style->drawComplexControl(ccSection, &option, &painter, nullptr);
        }
        return maxAlpha(image, QRect(104, 4, 11, 11));
    };
    // Shown while the section is hovered or a filter is set.
    QCOMPARE(filterAlpha(QStyle::State_Enabled, false), 0);
    const int active = filterAlpha(QStyle::State_Enabled, true);
    QVERIFY2(active > 100, qPrintable(QString::number(active)));
    QVERIFY(filterAlpha(QStyle::State_Enabled | QStyle::State_MouseOver, false) > 100);
}

void tst_GridHeaderPaint::checkBoxAndDecoration()
{
    GridHeaderStyleOption option = section(QRect(0, 0, 120, 24), check);
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    option.sortIndicator = QStyleOptionHeader::SortUp;
    QImage image(120, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        m_style->drawComplexControl(ccSection, &option, &painter, nullptr);
    }
    // The box is not hovered while the mouse is elsewhere in the section.
    QCOMPARE(m_style->checkRect, QRect(4, 5, 13, 13));
    QVERIFY(!(m_style->checkState & QStyle::State_MouseOver));
    // The sort mark is painted in the shade colour.
    QVERIFY(maxAlpha(image, QRect(99, 3, 16, 16)) > 200);

    option.activeSubControls = QStyle::SubControls(check);
    option.decorationColor = QColor(0, 255, 0, 128);
    // Clears the sort mark of the first drawing, so the pixels read below come from the second one
    // alone.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        m_style->drawComplexControl(ccSection, &option, &painter, nullptr);
    }
    QVERIFY(m_style->checkState & QStyle::State_MouseOver);
    // The decoration covers the whole section, painted last.
    const QRgb decorated = qUnpremultiply(image.pixel(60, 20));
    QCOMPARE(qAlpha(decorated), 128);
    QVERIFY(qGreen(decorated) >= 250);
}

void tst_GridHeaderPaint::metrics()
{
    QStyleOption option;
    QFont font;
    font.setPixelSize(10);
    option.fontMetrics = QFontMetrics(font);
    const auto groupPanel = QStyle::PixelMetric(CommonStyle::PM_GridGroupPanelHeight);
    QCOMPARE(m_style->pixelMetric(groupPanel, &option), 3 * option.fontMetrics.height());
    // With neither option nor widget the application font decides. The height is cut to a whole
    // number before it is tripled: 15.6 would give 45, not 46.
    QCOMPARE(m_d->gridPixelMetric(groupPanel, nullptr, nullptr), 3 * int(QFontMetricsF(QApplication::font()).height()));
    QWidget widget;
    QFont big;
    big.setPixelSize(30);
    widget.setFont(big);
    QCOMPARE(m_d->gridPixelMetric(groupPanel, nullptr, &widget), 3 * int(QFontMetricsF(big).height()));
    // A metric that is not the grid's yields this marker value instead of a size.
    QCOMPARE(m_d->gridPixelMetric(QStyle::PM_ButtonMargin, nullptr, nullptr), ZVL_UNSET_VALUE);
}

// With the widgets module in use, this creates the QApplication that styles, pixmaps and widgets
// need before a test runs.
QTEST_MAIN(tst_GridHeaderPaint)
#include "tst_gridheaderpaint.moc"
