// SPDX-License-Identifier: MIT
#include "../shared/suitestyle.h"

#include <abstracttabbar.h>
#include <commonstyle.h>
#include <commonstyle_p.h>
#include <styleoption.h>
#include <zarvelanimation_p.h>

#include <QtGui/QPainter>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>

// Stand-ins for components of other libraries: the style knows them by class name.
class RibbonProgressBar : public QProgressBar
{
    Q_OBJECT
};

// Q_OBJECT is what gives the class a name of its own in the meta-object. Without it the object
// would report itself as a QWidget, and the style could not tell it from the ordinary widgets that
// the tests expect to be refused.
class DockAutoHideLayoutPanel : public QWidget
{
    Q_OBJECT
};

class DockPanelSplitter : public QWidget
{
    Q_OBJECT
};

class GridBase : public QWidget
{
    Q_OBJECT
};

namespace
{
// The white ground is what untouched() and the pixel checks compare against, so a test can tell
// painted from unpainted without a second image.
QImage blank(const QSize &size = QSize(200, 20))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Compares alpha as well as colour, since qRgb() stands for fully opaque. The first pixel that
// differs ends the search.
bool untouched(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

// The three colours are chosen apart by channel: the fill is green, the text red and the text over
// the fill blue. A pixel can then be sorted by its strongest channel even where antialiasing has
// softened it.
QStyleOptionProgressBar progressOption(int minimum, int maximum, int progress, QObject *styleObject = nullptr)
{
    QStyleOptionProgressBar opt;
    opt.rect = QRect(0, 0, 200, 20);
    opt.minimum = minimum;
    opt.maximum = maximum;
    opt.progress = progress;
    opt.state = QStyle::State_Enabled;
    opt.direction = Qt::LeftToRight;
    opt.styleObject = styleObject;
    opt.palette = QPalette(Qt::lightGray);
    opt.palette.setColor(QPalette::Highlight, QColor(0, 120, 0));
    opt.palette.setColor(QPalette::Text, QColor(200, 0, 0));
    opt.palette.setColor(QPalette::HighlightedText, QColor(0, 0, 200));
    return opt;
}
} // namespace

// Most tests call the style's private draw functions on an image and check two things: the pixels,
// and the returned bool. True means the style has dealt with the element, even if it painted
// nothing; false leaves it to the next painter.
class tst_ProgressPaint : public QObject
{
    Q_OBJECT

private slots:
    void glide_data();
    void glide();
    void ribbonBarWithoutAnimation_data();
    void ribbonBarWithoutAnimation();
    void flatContents();
    void twoColourLabel_data();
    void twoColourLabel();
    void labelOfAProgressBar_data();
    void labelOfAProgressBar();
    void notSuiteStyle();
    void tabLayout_data();
    void tabLayout();
    void tabLabelAndShape();
    void windowFills();
    void glassToolBoxTab();
};

// The glide runs between positions within the range, whatever its minimum;
// an empty range has nothing to glide along.
void tst_ProgressPaint::glide_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("glides");
    // Start and end are fractions of the range, (value - minimum) / (maximum - minimum). 110 in
    // 100..200 therefore gives the same 0.1 as 10 in 0..100.
    QTest::addColumn<double>("startValue");
    QTest::addColumn<double>("endValue");
    QTest::newRow("0..100, 10 to 60") << 0 << 100 << 10 << 60 << true << 0.1 << 0.6;
    QTest::newRow("100..200, 110 to 160") << 100 << 200 << 110 << 160 << true << 0.1 << 0.6;
    // A start at the minimum gives 0.0 even though the value is negative: (-50 + 50) / 100, and
    // then (0 + 50) / 100 = 0.5.
    QTest::newRow("-50..50, -50 to 0") << -50 << 50 << -50 << 0 << true << 0.0 << 0.5;
    // With no range the fraction would need a division by zero. The start and end values of the
    // rows without a glide are placeholders and are never compared.
    QTest::newRow("empty range 5..5") << 5 << 5 << 4 << 5 << false << 0.0 << 0.0;
    QTest::newRow("inverted range 10..5") << 10 << 5 << 6 << 7 << false << 0.0 << 0.0;
}

void tst_ProgressPaint::glide()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, glides);
    QFETCH(double, startValue);
    QFETCH(double, endValue);

    SuiteStyle style(true);
    style.setAnimationEnabled(true);
    RibbonProgressBar bar;
    QImage image = blank();
    QPainter painter(&image);
    QStyleOptionProgressBar opt = progressOption(minimum, maximum, from, &bar);
    style.d()->drawProgressBar(&opt, &painter, &bar);
    // The first paint only stores the progress in a property of the bar. There is no earlier value
    // to glide from, so no animation may exist yet.
    QCOMPARE(bar.property("_q_styleval").toInt(), from);
    QVERIFY(style.d()->findAnimation(&bar) == nullptr);

    // The second paint finds a stored value that differs from the new one, and that is what starts
    // the glide.
    opt.progress = to;
    style.d()->drawProgressBar(&opt, &painter, &bar);
    // Null covers both no animation and one of another kind, so a single comparison with the
    // expected flag is enough.
    auto *animation = dynamic_cast<ProgressBarAnimation *>(style.d()->findAnimation(&bar));
    QCOMPARE(animation != nullptr, glides);
    if (animation != nullptr) {
        QCOMPARE(animation->startValue(), startValue);
        QCOMPARE(animation->endValue(), endValue);
    }
    // The stored values follow the last paint whether or not a glide was started, so the next
    // change is measured from the right place.
    QCOMPARE(bar.property("_q_styleval").toInt(), to);
    QCOMPARE(bar.property("_q_stylemin").toInt(), minimum);
    QCOMPARE(bar.property("_q_stylemax").toInt(), maximum);
}

void tst_ProgressPaint::ribbonBarWithoutAnimation_data()
{
    QTest::addColumn<int>("progress");
    QTest::addColumn<bool>("handled");
    // -1 lies below the minimum of 0; it is the value a QProgressBar has after reset().
    QTest::newRow("reset to -1 paints nothing") << -1 << true;
    QTest::newRow("complete paints nothing") << 100 << true;
    QTest::newRow("half is left to the bar's own painting") << 50 << false;
}

void tst_ProgressPaint::ribbonBarWithoutAnimation()
{
    QFETCH(int, progress);
    QFETCH(bool, handled);
    SuiteStyle style(true);
    style.setAnimationEnabled(false);
    RibbonProgressBar bar;
    QImage image = blank();
    QPainter painter(&image);
    const QStyleOptionProgressBar opt = progressOption(0, 100, progress, &bar);
    QCOMPARE(style.d()->drawProgressBar(&opt, &painter, &bar), handled);
    // The painter is ended before the pixels are read. The image must be unchanged in all three
    // rows, including the one that is not handled.
    painter.end();
    QVERIFY(untouched(image));

    // Other bars are left to the next painter.
    QProgressBar plain;
    // The option still names the ribbon bar as its style object, so it is the widget passed in
    // that decides whether the style takes the bar on.
    QPainter again(&image);
    QVERIFY(!style.d()->drawProgressBar(&opt, &again, &plain));
}

void tst_ProgressPaint::flatContents()
{
    SuiteStyle style(true);
    const QColor highlight(0, 120, 0);

    // Busy: the highlight from the left edge to one pixel before the right, no edge lines.
    {
        QImage image = blank();
        QPainter painter(&image);
        // Minimum and maximum both 0 is Qt's way of asking for a busy indicator, so there is no
        // fraction to fill.
        const QStyleOptionProgressBar opt = progressOption(0, 0, 0);
        QVERIFY(style.d()->drawProgressBarContents(&opt, &painter, nullptr));
        painter.end();
        QCOMPARE(QColor(image.pixel(100, 8)), highlight);
        QCOMPARE(QColor(image.pixel(198, 8)), highlight);
        QVERIFY(QColor(image.pixel(199, 8)) != highlight);
        // Column 199 has just been shown not to have the highlight colour, so this says the same
        // of column 0: both outermost columns look alike.
        QCOMPARE(QColor(image.pixel(0, 8)), QColor(image.pixel(199, 8)));
        // The bottom row stays white, so the fill does not take up the full height of the
        // rectangle.
        QVERIFY(image.pixel(100, 19) == qRgb(255, 255, 255));
    }
    // At the minimum: only the two edge lines, no fill.
    {
        QImage image = blank();
        QPainter painter(&image);
        QStyleOptionProgressBar opt = progressOption(0, 100, 0);
        // Moved in by 10 pixels because the first edge line is drawn one pixel to the left of the
        // rectangle. At x = 0 it would fall outside the image.
        opt.rect = QRect(10, 0, 180, 20);
        QVERIFY(style.d()->drawProgressBarContents(&opt, &painter, nullptr));
        painter.end();
        // darker(140) divides the brightness by 1.4, so the green of 120 comes down to about 86.
        QCOMPARE(image.pixel(9, 8), highlight.darker(140).rgb());
        QVERIFY(image.pixel(10, 8) != qRgb(255, 255, 255));
        QVERIFY(qGray(image.pixel(10, 8)) < 255);
        // From column 11 on, past both lines, the row must be white right to the end of the image,
        // beyond the rectangle as well.
        for (int x = 11; x < 200; ++x)
            QCOMPARE(image.pixel(x, 8), qRgb(255, 255, 255));
    }
    // Half way, right to left: the fill sits at the right.
    {
        QImage image = blank();
        QPainter painter(&image);
        QStyleOptionProgressBar opt = progressOption(0, 100, 50);
        // The same half as a left-to-right bar would fill, but counted from the right: column 150
        // is filled and column 50 is not.
        opt.direction = Qt::RightToLeft;
        QVERIFY(style.d()->drawProgressBarContents(&opt, &painter, nullptr));
        painter.end();
        QCOMPARE(QColor(image.pixel(150, 8)), highlight);
        QCOMPARE(image.pixel(50, 8), qRgb(255, 255, 255));
    }
}

// Which text colour shows over which half of a half-filled bar.
void tst_ProgressPaint::twoColourLabel_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<QColor>("leftColour");
    QTest::addColumn<QColor>("rightColour");
    const QColor text(200, 0, 0);
    const QColor highlighted(0, 0, 200);
    // The highlighted colour belongs to the filled half. Turning either the direction or the
    // appearance round moves the fill, and the colour with it, to the other side.
    QTest::newRow("left to right") << Qt::LeftToRight << false << highlighted << text;
    QTest::newRow("left to right, inverted") << Qt::LeftToRight << true << text << highlighted;
    QTest::newRow("right to left") << Qt::RightToLeft << false << text << highlighted;
}

void tst_ProgressPaint::twoColourLabel()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(bool, inverted);
    QFETCH(QColor, leftColour);
    QFETCH(QColor, rightColour);

    SuiteStyle style(true);
    QImage image = blank(QSize(200, 40));
    QPainter painter(&image);
    QFont font = painter.font();
    // Large letters in a long row make the text wider than the 200 pixels, so there are glyphs on
    // both sides of the middle and up to the boundary at x = 100.
    font.setPixelSize(30);
    painter.setFont(font);
    QStyleOptionProgressBar opt = progressOption(0, 100, 50);
    opt.rect = QRect(0, 0, 200, 40);
    opt.direction = direction;
    opt.invertedAppearance = inverted;
    opt.text = QStringLiteral("MMMMMMMMMMMMMMMMMMMM");
    QVERIFY(style.d()->drawProgressBarLabel(&opt, &painter, nullptr));
    painter.end();

    // Counts the pixels between x0 and x1, the latter excluded, that lean towards the given
    // colour. The margin of 60 keeps pale antialiased edges out: (250, 230, 230) is ignored, while
    // (228, 128, 128), half way from the red to white, counts as red.
    auto count = [&image](int x0, int x1, const QColor &colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = x0; x < x1; ++x) {
                const QColor c = image.pixelColor(x, y);
                const bool blue = c.blue() > c.red() + 60;
                const bool red = c.red() > c.blue() + 60;
                // The colour asked for is sorted by its stronger channel too, so this works for
                // the red and blue text colours but not for others.
                if ((colour.blue() > colour.red() && blue) || (colour.red() > colour.blue() && red))
                    ++n;
            }
        return n;
    };
    QVERIFY(count(0, 100, leftColour) > 50);
    // Not one pixel of the wrong colour is allowed, so the change of colour has to fall exactly on
    // the middle.
    QCOMPARE(count(0, 100, rightColour), 0);
    QVERIFY(count(100, 200, rightColour) > 50);
    QCOMPARE(count(100, 200, leftColour), 0);
}

// A bar painting itself: the text is in the alternate colour only over the
// filled part of the groove, from whichever end it fills. Qt's common layout
// puts a label that is not centred beside the groove, over the window, where
// it is all in the text colour.
void tst_ProgressPaint::labelOfAProgressBar_data()
{
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<int>("value");
    // Set where the label lies outside the groove. The other flag is set where the fill ends
    // within the text, so that both colours must show up.
    QTest::addColumn<bool>("beside");
    QTest::addColumn<bool>("twoColours");
    const Qt::Alignment left(Qt::AlignLeft);
    const Qt::Alignment centre(Qt::AlignCenter);
    QTest::newRow("beside, 45%") << left << Qt::LeftToRight << false << 45 << true << false;
    QTest::newRow("beside, 100%") << left << Qt::LeftToRight << false << 100 << true << false;
    QTest::newRow("beside, right to left") << left << Qt::RightToLeft << false << 45 << true << false;
    QTest::newRow("beside, inverted") << left << Qt::LeftToRight << true << 45 << true << false;
    // On a bar 200 pixels wide 55% ends near x = 110, inside a short text centred at 100. 40% ends
    // near 80, before the text begins, so those rows do not ask for two colours.
    QTest::newRow("over the bar, 55%") << centre << Qt::LeftToRight << false << 55 << false << true;
    QTest::newRow("over the bar, 40%") << centre << Qt::LeftToRight << false << 40 << false << false;
    QTest::newRow("over the bar, right to left, 40%") << centre << Qt::RightToLeft << false << 40 << false << false;
    QTest::newRow("over the bar, right to left, 55%") << centre << Qt::RightToLeft << false << 55 << false << true;
    QTest::newRow("over the bar, inverted, 40%") << centre << Qt::LeftToRight << true << 40 << false << false;
    QTest::newRow("over the bar, inverted, 55%") << centre << Qt::LeftToRight << true << 55 << false << true;
}

void tst_ProgressPaint::labelOfAProgressBar()
{
    QFETCH(Qt::Alignment, alignment);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(bool, inverted);
    QFETCH(int, value);
    QFETCH(bool, beside);
    QFETCH(bool, twoColours);

    SuiteStyle style(true);
    QProgressBar bar;
    // The style is declared before the bar and so outlives it; setStyle() leaves ownership with
    // the caller.
    bar.setStyle(&style);
    // Takes just the palette from the helper, so that the fill and text colours can be told apart
    // here too.
    bar.setPalette(progressOption(0, 100, 0).palette);
    bar.setLayoutDirection(direction);
    bar.setInvertedAppearance(inverted);
    bar.setAlignment(alignment);
    bar.setRange(0, 100);
    bar.setValue(value);
    bar.setTextVisible(true);
    QFont font = bar.font();
    font.setPixelSize(16);
    bar.setFont(font);
    bar.resize(200, 24);
    // grab() renders the bar without showing it, through the full paint path and not through one
    // private function as in the tests above.
    const QImage image = bar.grab().toImage();

    // Rebuilds the option with the same settings as the bar, so the rectangles asked for below are
    // where the grabbed image has its text and groove.
    QStyleOptionProgressBar opt;
    opt.initFrom(&bar);
    // initFrom() does not know about orientation, so the horizontal state has to be added by hand.
    opt.state |= QStyle::State_Horizontal;
    opt.minimum = 0;
    opt.maximum = 100;
    opt.progress = value;
    opt.text = bar.text();
    opt.textAlignment = alignment;
    opt.textVisible = true;
    opt.invertedAppearance = inverted;
    const QRect label = style.subElementRect(QStyle::SE_ProgressBarLabel, &opt, &bar);
    const QRect contents = style.subElementRect(QStyle::SE_ProgressBarContents, &opt, &bar);
    QCOMPARE(!contents.contains(label), beside);

    // Text pixels by colour, and those whose colour does not suit the groove
    // under them (filled where the top row of the contents has the highlight).
    int red = 0;
    int blue = 0;
    int wrong = 0;
    for (int x = label.left(); x <= label.right(); ++x) {
        // Read one row below the top of the contents, where the colour of the groove shows without
        // text over it. This one sample stands for the whole column.
        const QColor groove = image.pixelColor(x, contents.top() + 1);
        // The highlight (0, 120, 0) passes all three limits. A white or grey ground fails because
        // its red and blue are as high as its green.
        const bool filled = groove.green() > 90 && groove.red() < 60 && groove.blue() < 60;
        for (int y = label.top(); y <= label.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            const bool isRed = c.red() > c.blue() + 60 && c.red() > c.green() + 60;
            const bool isBlue = c.blue() > c.red() + 60 && c.blue() > c.green() + 60;
            red += isRed;
            blue += isBlue;
            // Red text over the fill and blue text over the empty groove both count as wrong. Each
            // bool adds 0 or 1.
            wrong += (isRed && filled) || (isBlue && !filled);
        }
    }
    // Makes sure that text was found at all; with no coloured pixels the check for wrong ones
    // would pass without testing anything.
    QVERIFY(red + blue > 20);
    // One column of slack where the fill's edge line meets a glyph.
    QVERIFY2(wrong <= label.height(), qPrintable(QString::number(wrong)));
    if (beside)
        QCOMPARE(blue, 0);
    if (twoColours) {
        QVERIFY(red > 10);
        QVERIFY(blue > 10);
    }
}

void tst_ProgressPaint::notSuiteStyle()
{
    // With false the style declines both the contents and the label, whereas the tests above get
    // true for them from a style made with true.
    SuiteStyle style(false);
    QImage image = blank();
    QPainter painter(&image);
    const QStyleOptionProgressBar opt = progressOption(0, 100, 50);
    QVERIFY(!style.d()->drawProgressBarContents(&opt, &painter, nullptr));
    QVERIFY(!style.d()->drawProgressBarLabel(&opt, &painter, nullptr));
}

void tst_ProgressPaint::tabLayout_data()
{
    QTest::addColumn<bool>("selected");
    // A default QSize is invalid, which here means that the tab has no button on that side.
    QTest::addColumn<QSize>("rightButton");
    QTest::addColumn<bool>("withIcon");
    QTest::newRow("plain") << false << QSize() << false;
    QTest::newRow("selected") << true << QSize() << false;
    QTest::newRow("right button") << false << QSize(16, 16) << false;
    QTest::newRow("icon of no size") << false << QSize() << true;
}

void tst_ProgressPaint::tabLayout()
{
    QFETCH(bool, selected);
    QFETCH(QSize, rightButton);
    QFETCH(bool, withIcon);

    SuiteStyle style(true);
    QStyleOptionTab opt;
    opt.rect = QRect(0, 0, 120, 30);
    opt.shape = QTabBar::RoundedNorth;
    opt.state = QStyle::State_Enabled;
    opt.direction = Qt::LeftToRight;
    if (selected)
        opt.state |= QStyle::State_Selected;
    opt.rightButtonSize = rightButton;
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::red);
    if (withIcon) {
        opt.icon = QIcon(pixmap);
        // An invalid icon size makes the layout fall back on the style's small icon size. The
        // pixmap of 64 is larger than that, so its own size cannot be mistaken for the fallback.
        opt.iconSize = QSize(-1, -1);
    }

    const int vs = style.pixelMetric(QStyle::PM_TabBarTabShiftVertical, &opt);
    const int hs = style.pixelMetric(QStyle::PM_TabBarTabShiftHorizontal, &opt);
    const int hp = style.pixelMetric(QStyle::PM_TabBarTabHSpace, &opt) / 2;
    const int vp2 = style.pixelMetric(QStyle::PM_TabBarTabVSpace, &opt);
    // Half the horizontal space is taken off at each side, but half the vertical space is added
    // above and below. With a vertical space of 8 and no shift the rectangle starts at -4 and ends
    // 4 pixels below the tab.
    QRect expected = opt.rect.adjusted(hp, vs - vp2 / 2, hs - hp, vp2 / 2);
    // A selected tab is not shifted, so both shifts applied above are taken back.
    if (selected) {
        expected.setTop(expected.top() - vs);
        expected.setRight(expected.right() - hs);
    }
    // The button takes its width and a gap of 4 off the right end, so 16 becomes 20 pixels. This
    // has to come before the icon is placed, because the icon is laid out in what remains.
    if (rightButton.isValid())
        expected.setRight(expected.right() - rightButton.width() - 4);
    QRect expectedIcon;
    if (withIcon) {
        const int small = style.pixelMetric(QStyle::PM_SmallIconSize);
        // Centred on the height of the text rectangle and set at its left end. The text then
        // starts 4 pixels after the icon, 20 further to the right for an icon of 16.
        expectedIcon = QRect(expected.left(), expected.center().y() - small / 2, small, small);
        expected.setLeft(expected.left() + small + 4);
    }

    QRect textRect;
    QRect iconRect;
    // Both rectangles are filled in by the call. Without an icon the second must come back equal
    // to a default QRect, which is what expectedIcon still is then.
    style.d()->tabBarTabLayout(&opt, nullptr, textRect, iconRect);
    QCOMPARE(textRect, expected);
    QCOMPARE(iconRect, expectedIcon);
}

void tst_ProgressPaint::tabLabelAndShape()
{
    SuiteStyle style(true);
    PlainTabBar bar;
    bar.setStyle(&style);
    bar.addTab(QIcon(), QStringLiteral("One"));
    AbstractTab *tab = bar.tabAt(0);
    QVERIFY(tab != nullptr);

    // The library's own option type, not Qt's QStyleOptionTab. The difference matters further
    // down, where the plain type is answered but not painted.
    StyleOptionTab opt;
    opt.rect = QRect(0, 0, 100, 24);
    opt.text = QStringLiteral("One");
    opt.state = QStyle::State_Enabled;
    opt.palette.setColor(QPalette::WindowText, Qt::black);
    QImage image = blank(QSize(100, 24));
    QPainter painter(&image);
    QVERIFY(style.d()->drawTabBarTabLabel(&opt, &painter, tab));
    // The tab's shape is left to the next painter.
    QVERIFY(!style.d()->drawTabBarTabShape(&opt, &painter, tab));
    painter.end();
    // The label is the text in the window-text colour, inside the text
    // rectangle and nowhere else.
    const QRect textRect = style.subElementRect(QStyle::SE_TabBarTabText, &opt, tab);
    QVERIFY(!textRect.isEmpty());
    // Counts dark pixels, those with a grey value of 160 or less, inside the rectangle and reports
    // the rest through the pointer. That counter is reset on each call, so it must be checked
    // before the next call overwrites it.
    auto ink = [](const QImage &picture, const QRect &inside, int *outside) {
        int count = 0;
        *outside = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (qGray(picture.pixel(x, y)) > 160)
                    continue;
                if (inside.contains(x, y))
                    ++count;
                else
                    ++*outside;
            }
        }
        return count;
    };
    int outside = 0;
    const int textInk = ink(image, textRect, &outside);
    QVERIFY2(textInk >= 10, qPrintable(QString::number(textInk)));
    QCOMPARE(outside, 0);
    // Its text is centred: as much ink left of the middle as right of it.
    const int left = ink(image, QRect(textRect.left(), 0, textRect.width() / 2, 24), &outside);
    // Twice the left half may differ from the total by a third of it. With 60 dark pixels, 20 to
    // 40 of them may lie on the left.
    QVERIFY2(qAbs(2 * left - textInk) <= textInk / 3, qPrintable(QStringLiteral("%1 of %2").arg(left).arg(textInk)));

    // A tab with the keyboard focus shows the focus frame around its text.
    StyleOptionTab focused = opt;
    // Both flags are set: having the focus, and having been reached by the keyboard, which styles
    // commonly ask for before they show a frame.
    focused.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    QImage focusImage = blank(QSize(100, 24));
    {
        // The inner block ends the painter before the image is read below.
        QPainter focusPainter(&focusImage);
        QVERIFY(style.d()->drawTabBarTabLabel(&focused, &focusPainter, tab));
    }
    // A frame: a line of changed pixels along the tab, more than text.
    int changed = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 100; ++x)
            changed += focusImage.pixel(x, y) != image.pixel(x, y) ? 1 : 0;
    }
    QVERIFY2(changed >= 60, qPrintable(QString::number(changed)));

    // A plain option is not painted but the tab's label is still answered.
    QStyleOptionTab plain;
    plain.rect = opt.rect;
    plain.text = opt.text;
    QImage other = blank(QSize(100, 24));
    QPainter otherPainter(&other);
    QVERIFY(style.d()->drawTabBarTabLabel(&plain, &otherPainter, tab));
    otherPainter.end();
    QVERIFY(untouched(other));

    QWidget notATab;
    QVERIFY(!style.d()->drawTabBarTabLabel(&opt, &painter, &notATab));
    QVERIFY(!style.d()->drawTabBarTabLabel(&opt, &painter, nullptr));
}

void tst_ProgressPaint::windowFills()
{
    SuiteStyle style(false);
    DockAutoHideLayoutPanel panel;
    DockPanelSplitter splitter;
    QWidget other;
    QStyleOptionTab tab;
    // Leaves a border of untouched pixels in the 20 by 20 image, so (5, 5) shows the fill and (0,
    // 0) shows that it stays within the rectangle.
    tab.rect = QRect(2, 2, 10, 10);
    tab.palette.setColor(QPalette::Window, QColor(10, 20, 30));
    QStyleOption plain;
    plain.rect = tab.rect;
    plain.palette = tab.palette;

    QImage image = blank(QSize(20, 20));
    QPainter painter(&image);
    QVERIFY(style.d()->drawTabBarTabShape(&tab, &painter, &panel));
    // The same rectangle and palette in a plain QStyleOption are refused: a tab shape needs a tab
    // option. The splitter further down is content with the plain one.
    QVERIFY(!style.d()->drawTabBarTabShape(&plain, &painter, &panel));
    QVERIFY(!style.d()->drawTabBarTabShape(&tab, &painter, &other));
    painter.end();
    QCOMPARE(QColor(image.pixel(5, 5)), QColor(10, 20, 30));
    QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));

    // A new colour is needed because the image still holds the first fill; the old colour would
    // pass even if nothing were drawn.
    plain.palette.setColor(QPalette::Window, QColor(40, 50, 60));
    QPainter again(&image);
    QVERIFY(style.d()->drawSplitter(&plain, &again, &splitter));
    QVERIFY(!style.d()->drawSplitter(&plain, &again, &other));
    QVERIFY(!style.d()->drawSplitter(&plain, &again, nullptr));
    again.end();
    QCOMPARE(QColor(image.pixel(5, 5)), QColor(40, 50, 60));
}

void tst_ProgressPaint::glassToolBoxTab()
{
    SuiteStyle style(false);
    GridBase grid;
    QStyleOptionToolBox opt;
    opt.rect = QRect(0, 0, 120, 24);
    // Three pure and different colours take the place of the ones the glass is tinted with. The
    // transparent case at the end shows that an enabled tab uses Mid.
    opt.palette.setColor(QPalette::Mid, QColor(0, 0, 255));
    opt.palette.setColor(QPalette::Light, QColor(255, 0, 0));
    opt.palette.setColor(QPalette::Dark, QColor(0, 255, 0));

    // Paints one state on a fresh white image. A refusal by the style comes back as a null image,
    // which the loop checks before it looks at any pixel.
    auto paint = [&](QStyle::State state) {
        opt.state = state;
        QImage image = blank(QSize(120, 24));
        QPainter painter(&image);
        const bool done = style.d()->drawToolBoxTabShape(&opt, &painter, &grid);
        painter.end();
        return done ? image : QImage();
    };
    // The glass is drawn over the whole tab in every state (the texture is
    // opaque where its mask lets the colour through).
    for (QStyle::State state : { QStyle::State(QStyle::State_Enabled), QStyle::State(QStyle::State_MouseOver),
                                 QStyle::State_MouseOver | QStyle::State_Sunken }) {
        const QImage image = paint(state);
        QVERIFY(!image.isNull());
        QVERIFY(image.pixel(60, 12) != qRgb(255, 255, 255));
        // Looks at the far corner to show that the glass reaches it. The outermost pixel may stay
        // white as long as the next one diagonally inwards is painted.
        QVERIFY(image.pixel(119, 23) != qRgb(255, 255, 255) || image.pixel(118, 22) != qRgb(255, 255, 255));
    }
    // A transparent colour paints nothing.
    opt.palette.setColor(QPalette::Mid, Qt::transparent);
    QVERIFY(untouched(paint(QStyle::State_Enabled)));

    QWidget other;
    QImage image = blank();
    QPainter painter(&image);
    QVERIFY(!style.d()->drawToolBoxTabShape(&opt, &painter, &other));
    QVERIFY(!style.d()->drawToolBoxTabLabel(&opt, &painter, &other));
    // With the same option the ordinary widget was refused and the grid is accepted, so the class
    // of the widget alone makes the difference.
    QVERIFY(style.d()->drawToolBoxTabLabel(&opt, &painter, &grid));
}

// The moc file below holds the meta-objects of the small widget classes as well as of the test,
// since they are all defined in this source file.
QTEST_MAIN(tst_ProgressPaint)
#include "tst_progresspaint.moc"
