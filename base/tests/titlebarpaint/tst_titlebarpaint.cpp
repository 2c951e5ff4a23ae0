// SPDX-License-Identifier: MIT
#include <commonstyle.h>
#include <commonstyle_p.h>
#include <styleoption.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QProxyStyle>

// A suite style: the hooks answer without the platform style.
class SuiteStylePrivate : public CommonStylePrivate
{
public:
    // This answer is the one thing that sets the class apart from CommonStylePrivate; mdiControls
    // relies on it to put drawMdiControls through its suite case.
    bool isZarvelStyle() const override { return true; }
};

class SuiteStyle : public CommonStyle
{
public:
    // The private object goes to the base constructor by reference, so the override above is in
    // place from the start of the style's life.
    SuiteStyle()
        : CommonStyle(*new SuiteStylePrivate)
    { }
};

namespace
{
const QRect titleRect(0, 0, 300, 30);
// Spans x 60 to 159, a hundred pixels, which caption() relies on for its elided text. It overlaps
// the place of the normal button from x 116 on, so an option that shows both would paint one over
// the other.
const QRect labelRect(60, 0, 100, 30);
// Magenta is far from the greys, reds and glyph colours expected in the tests, so a pixel that
// still has it was not painted.
const QColor canvas(255, 0, 255);

// The four places are 46 pixels wide and touch without overlapping: normal 116 to 161, minimise
// 162 to 207, maximise 208 to 253, close 254 to 299. The last one ends flush with titleRect, since
// 254 + 46 = 300. A sub control without a place gets a null rectangle.
QRect buttonRect(QStyle::SubControl sc)
{
    switch (sc) {
    case QStyle::SC_TitleBarCloseButton: return QRect(254, 0, 46, 30);
    case QStyle::SC_TitleBarMaxButton: return QRect(208, 0, 46, 30);
    case QStyle::SC_TitleBarNormalButton: return QRect(116, 0, 46, 30);
    case QStyle::SC_TitleBarMinButton: return QRect(162, 0, 46, 30);
    case QStyle::SC_TitleBarLabel: return labelRect;
    default: return QRect();
    }
}

// Reverse of buttonRect(), which works because the four rectangles differ. A rectangle that
// matches none gives SC_None, which no row of buttons_data() expects, so a misplaced panel fails
// the comparison there.
QStyle::SubControl buttonAt(const QRect &rect)
{
    for (QStyle::SubControl sc : { QStyle::SC_TitleBarCloseButton, QStyle::SC_TitleBarMinButton,
                                   QStyle::SC_TitleBarMaxButton, QStyle::SC_TitleBarNormalButton }) {
        if (buttonRect(sc) == rect)
            return sc;
    }
    return QStyle::SC_None;
}

// Fixed button places, and a panel painter that records what it is given and
// fills a hovered panel with the active highlight colour as the suite's panel
// painter does.
class ProbeStyle : public QProxyStyle
{
public:
    // Holds copies of the values, because the option passed to drawPrimitive() need not outlive
    // that call. The two colours are read from the Active group, whatever the current colour group
    // of the palette is.
    struct Panel
    {
        QRect rect;
        QStyle::State state;
        QColor button;
        QColor highlight;
    };

    // QProxyStyle takes ownership of the base style and installs itself as its proxy, so calls the
    // base makes through proxy() come back to the overrides below.
    explicit ProbeStyle(QStyle *base)
        : QProxyStyle(base)
    { }

    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                         const QWidget *w) const override
    {
        // The option is ignored for a title bar: flags and window state cannot move a button, so
        // the tests can look for each one at a known place.
        if (cc == CC_TitleBar)
            return buttonRect(sc);
        return QProxyStyle::subControlRect(cc, opt, sc, w);
    }

    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        // The panel is recorded and not passed on to the base, so pixels under a button come from
        // the title bar, the glyph and the fill below.
        if (pe == PE_PanelButtonTool) {
            panels.append({ opt->rect, opt->state, opt->palette.color(QPalette::Active, QPalette::Button),
                            opt->palette.color(QPalette::Active, QPalette::Highlight) });
            // A resting panel paints nothing. closeButton() depends on this when it expects the
            // title bar colour in the corner of a button that is not hovered.
            if (opt->state & State_MouseOver)
                p->fillRect(opt->rect, opt->palette.color(QPalette::Active, QPalette::Highlight));
            return;
        }
        QProxyStyle::drawPrimitive(pe, opt, p, w);
    }

    // Mutable because the drawing override is const. Entries pile up over successive paints, so a
    // test has to clear the list before the paint it wants to inspect.
    mutable QList<Panel> panels;
};

// Builds the option shared by the title bar tests. The label is left out of the sub controls, so
// no caption is painted unless a test adds it, as renderPng() does.
StyleOptionWindowTitleBar titleBarOption(bool active, Qt::WindowFlags flags, Qt::WindowStates states = {})
{
    StyleOptionWindowTitleBar option;
    option.rect = titleRect;
    option.titleBarRect = titleRect;
    // All four buttons are requested at once; which of them show up is then decided by the flags
    // and the window state, and that choice is what buttons() checks.
    option.subControls = QStyle::SC_TitleBarMinButton | QStyle::SC_TitleBarMaxButton | QStyle::SC_TitleBarCloseButton
        | QStyle::SC_TitleBarNormalButton;
    option.titleBarFlags = flags;
    option.titleBarState = int(states);
    option.state = active ? QStyle::State_Active : QStyle::State_None;
    // This constructor takes the button colour first and the window colour second, so black is the
    // button colour here and the light grey the window.
    option.palette = QPalette(Qt::black, QColor(240, 240, 240));
    option.palette.setColor(QPalette::WindowText, Qt::black);
    // Yellow marks this role: the white glyph that closeButton() expects on a hovered button
    // cannot have been taken from it.
    option.palette.setColor(QPalette::HighlightedText, Qt::yellow);
    option.palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);
    return option;
}

// The default image is ten rows taller than titleRect, which leaves rows 30 to 39 to show whether
// the painting strays below the title bar.
QImage paintTitleBar(QStyle *style, const QStyleOptionComplex &option, const QSize &size = QSize(300, 40))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(canvas);
    QPainter painter(&image);
    style->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, nullptr);
    return image;
}

// Compares channel by channel and ignores alpha, so a transparent black pixel counts as black.
// With the default tolerance 0xD1 (209) matches 206 to 212.
bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Pixels of a rectangle close to a colour, and their bounding box.
int countNear(const QImage &image, const QRect &rect, const QColor &color, QRect *box = nullptr, int tolerance = 40)
{
    int count = 0;
    // Starts null. Uniting a null rectangle with another gives the other one, so the first match
    // sets the box, and without a match the caller gets a null rectangle.
    QRect bounds;
    // The right and bottom of a QRect are inclusive, hence the <= in both loops. The rectangle has
    // to lie within the image, as pixelColor() has no valid colour to give outside it.
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (near(image.pixelColor(x, y), color, tolerance)) {
                ++count;
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    if (box != nullptr)
        *box = bounds;
    return count;
}

// The baseline with every button hint set. Tests derive their cases by removing single flags,
// which also works for the maximise hint, although it comes in here as part of the combined flag.
const Qt::WindowFlags standardFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
    | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
} // namespace

class tst_TitleBarPaint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void plainOptionDeclines();
    void background_data();
    void background();
    void buttons_data();
    void buttons();
    void closeButton_data();
    void closeButton();
    void glyphInset();
    void caption_data();
    void caption();
    void frameWindow_data();
    void frameWindow();
    void mdiControls();
    void titleBarButtonPanel_data();
    void titleBarButtonPanel();
    void renderPng();

private:
    // Owned by m_probe once that is constructed; kept as a separate pointer to reach the private
    // hooks directly.
    CommonStyle *m_common = nullptr;
    ProbeStyle *m_probe = nullptr;
};

void tst_TitleBarPaint::initTestCase()
{
    m_common = new CommonStyle(QStringLiteral("Fusion"));
    m_probe = new ProbeStyle(m_common);
    // Completes the chain of ownership: the test object deletes the probe, and the probe deletes
    // the common style. Deleting either by hand would have to respect that order.
    m_probe->setParent(this);
}

// The return value tells whether the hook took the option. The plain Qt option is declined, while
// the extended type is accepted even with its other fields at their defaults, so the type decides
// here and not the contents.
void tst_TitleBarPaint::plainOptionDeclines()
{
    CommonStylePrivate *d = CommonStylePrivate::get(m_common);
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QStyleOptionTitleBar plain;
    plain.rect = QRect(0, 0, 10, 10);
    QVERIFY(!d->drawTitleBar(&plain, &painter, nullptr));
    StyleOptionWindowTitleBar suite;
    suite.rect = QRect(0, 0, 10, 10);
    QVERIFY(d->drawTitleBar(&suite, &painter, nullptr));
}

void tst_TitleBarPaint::background_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("extended");
    QTest::addColumn<int>("y");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("active top") << true << false << 0 << QColor(0xEB, 0xEB, 0xEB);
    // Between 235 at the top and 181 at the bottom a straight run reaches about 207 at row 15,
    // since 54 * 15 / 29 is 28. That is within the tolerance of 3 around the expected 209.
    QTest::newRow("active middle") << true << false << 15 << QColor(0xD1, 0xD1, 0xD1);
    QTest::newRow("active bottom") << true << false << 29 << QColor(0xB5, 0xB5, 0xB5);
    QTest::newRow("inactive top") << false << false << 0 << QColor(0xFA, 0xFA, 0xFA);
    QTest::newRow("inactive bottom") << false << false << 29 << QColor(0xE1, 0xE1, 0xE1);
    QTest::newRow("below the title bar") << true << false << 35 << canvas;
    // With the view extended into the title bar no background may be painted, so the canvas has to
    // survive inside titleRect in both activation states.
    QTest::newRow("extended view, active") << true << true << 15 << canvas;
    QTest::newRow("extended view, inactive") << false << true << 0 << canvas;
}

void tst_TitleBarPaint::background()
{
    QFETCH(bool, active);
    QFETCH(bool, extended);
    QFETCH(int, y);
    QFETCH(QColor, expected);
    StyleOptionWindowTitleBar option = titleBarOption(active, standardFlags);
    // Without sub controls no panel or glyph can cover the samples; x 299 would otherwise lie in
    // the place of the close button.
    option.subControls = QStyle::SC_None;
    option.extendViewIntoTitleBar = extended;
    const QImage image = paintTitleBar(m_probe, option);
    for (int x : { 0, 150, 299 }) {
        const QColor pixel = image.pixelColor(x, y);
        QVERIFY2(near(pixel, expected), qPrintable(QStringLiteral("%1 at (%2, %3)").arg(pixel.name()).arg(x).arg(y)));
    }
}

// The expected lists give the panels in painting order, close, maximise, minimise, normal, because
// buttons() compares the sequence and not just the set.
void tst_TitleBarPaint::buttons_data()
{
    QTest::addColumn<Qt::WindowFlags>("flags");
    QTest::addColumn<Qt::WindowStates>("states");
    QTest::addColumn<QList<int>>("panels");
    const int close = QStyle::SC_TitleBarCloseButton;
    const int max = QStyle::SC_TitleBarMaxButton;
    const int min = QStyle::SC_TitleBarMinButton;
    const int normal = QStyle::SC_TitleBarNormalButton;
    QTest::newRow("normal window") << standardFlags << Qt::WindowStates() << QList<int>{ close, max, min };
    // The normal button stands in for the button of the current state: for maximise when
    // maximised, for minimise when minimised. It is painted last in both cases.
    QTest::newRow("maximised") << standardFlags << Qt::WindowStates(Qt::WindowMaximized)
                               << QList<int>{ close, min, normal };
    QTest::newRow("minimised") << standardFlags << Qt::WindowStates(Qt::WindowMinimized)
                               << QList<int>{ close, max, normal };
    QTest::newRow("no close hint") << (standardFlags & ~Qt::WindowCloseButtonHint) << Qt::WindowStates()
                                   << QList<int>{ max, min };
    // The close panel needs the system menu hint as well as the close hint, so removing either one
    // drops it.
    QTest::newRow("no system menu") << (standardFlags & ~Qt::WindowSystemMenuHint) << Qt::WindowStates()
                                    << QList<int>{ max, min };
    // Without the maximise hint a maximised window gets no normal button either, which leaves
    // close and minimise.
    QTest::newRow("no maximise hint") << (standardFlags & ~Qt::WindowMaximizeButtonHint)
                                      << Qt::WindowStates(Qt::WindowMaximized) << QList<int>{ close, min };
}

void tst_TitleBarPaint::buttons()
{
    QFETCH(Qt::WindowFlags, flags);
    QFETCH(Qt::WindowStates, states);
    QFETCH(QList<int>, panels);
    m_probe->panels.clear();
    const StyleOptionWindowTitleBar option = titleBarOption(true, flags, states);
    const QImage image = paintTitleBar(m_probe, option);

    QList<int> painted;
    for (const ProbeStyle::Panel &panel : std::as_const(m_probe->panels)) {
        // Turns the recorded rectangle back into a sub control, so the list can be compared with
        // the expected values.
        painted.append(int(buttonAt(panel.rect)));
        QVERIFY(panel.state & QStyle::State_Raised);
        QVERIFY(panel.state & QStyle::State_Active);
        QVERIFY(!(panel.state & QStyle::State_MouseOver));
        // The close button has colours of its own, which closeButton() checks. The others get a
        // transparent button colour and a darkened highlight; a factor of 120 divides the HSV
        // value by 1.2.
        if (painted.last() != QStyle::SC_TitleBarCloseButton) {
            QCOMPARE(panel.button, QColor(Qt::transparent));
            QCOMPARE(panel.highlight, option.palette.color(QPalette::Active, QPalette::Highlight).darker(120));
        }
    }
    // Comparing whole lists also catches a panel painted twice, a missing one and a changed order.
    QCOMPARE(painted, panels);

    // A glyph in every place where a button is shown: the close glyph stays
    // even without its panel while the system menu hint is there.
    const bool closeGlyph = flags & Qt::WindowSystemMenuHint;
    // The glyph is black with the close hint and grey without it, so either colour counts. The
    // background runs from 235 down to 181 and stays clear of both ranges: black reaches up to 40,
    // and grey covers 108 to 148.
    QCOMPARE(countNear(image, buttonRect(QStyle::SC_TitleBarCloseButton), Qt::black) > 0
                 || countNear(image, buttonRect(QStyle::SC_TitleBarCloseButton), Qt::gray, nullptr, 20) > 0,
             closeGlyph);
    const bool minGlyph = panels.contains(QStyle::SC_TitleBarMinButton);
    QCOMPARE(countNear(image, buttonRect(QStyle::SC_TitleBarMinButton), Qt::black) > 0, minGlyph);
}

void tst_TitleBarPaint::closeButton_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("closeHint");
    QTest::addColumn<QColor>("panelColour");
    QTest::addColumn<QColor>("glyphColour");
    QTest::newRow("hovered, active") << true << true << true << QColor(0xC7, 0x1E, 0x1E) << QColor(Qt::white);
    QTest::newRow("resting, active") << true << false << true << QColor() << QColor(Qt::black);
    QTest::newRow("resting, inactive") << false << false << true << QColor() << QColor(Qt::black);
    QTest::newRow("without close hint") << true << false << false << QColor() << QColor(Qt::gray);
    // Hovering must have no effect without the close hint: the glyph stays grey and the title bar
    // shows through.
    QTest::newRow("hovered without close hint") << true << true << false << QColor() << QColor(Qt::gray);
}

void tst_TitleBarPaint::closeButton()
{
    QFETCH(bool, active);
    QFETCH(bool, hovered);
    QFETCH(bool, closeHint);
    QFETCH(QColor, panelColour);
    QFETCH(QColor, glyphColour);
    Qt::WindowFlags flags = standardFlags;
    if (!closeHint)
        flags &= ~Qt::WindowCloseButtonHint;
    StyleOptionWindowTitleBar option = titleBarOption(active, flags);
    if (hovered) {
        // Hovering takes two settings together: the sub control under the mouse and the mouse-over
        // state of the whole title bar.
        option.activeSubControls = QStyle::SC_TitleBarCloseButton;
        option.state |= QStyle::State_MouseOver;
    }
    m_probe->panels.clear();
    const QImage image = paintTitleBar(m_probe, option);
    const QRect close = buttonRect(QStyle::SC_TitleBarCloseButton);

    const auto panel = std::find_if(m_probe->panels.cbegin(), m_probe->panels.cend(),
                                    [&](const ProbeStyle::Panel &p) { return p.rect == close; });
    // Has to come before the iterator is used. QCOMPARE leaves the function on failure, so the
    // block below is entered only when a panel was found.
    QCOMPARE(panel != m_probe->panels.cend(), closeHint);
    if (closeHint) {
        // Both reds are handed to the panel painter in the resting state too; only the mouse-over
        // bit changes with hovering.
        QCOMPARE(panel->button, QColor(0xE0, 0x43, 0x43));
        QCOMPARE(panel->highlight, QColor(0xC7, 0x1E, 0x1E));
        QCOMPARE(bool(panel->state & QStyle::State_MouseOver), hovered);
    }
    // The corner of the button shows the panel or the title bar behind it.
    const QColor corner = image.pixelColor(close.topLeft() + QPoint(1, 1));
    // An invalid expected colour means that no panel is visible. The sample is in row 1, where the
    // active gradient has already dropped by about 2 from its top value, hence the wider tolerance
    // of 6 in that case.
    if (panelColour.isValid())
        QVERIFY2(near(corner, panelColour), qPrintable(corner.name()));
    else
        QVERIFY2(near(corner, active ? QColor(0xEB, 0xEB, 0xEB) : QColor(0xFA, 0xFA, 0xFA), 6),
                 qPrintable(corner.name()));
    QVERIFY2(countNear(image, close, glyphColour, nullptr, 20) >= 5,
             qPrintable(QString::number(countNear(image, close, glyphColour, nullptr, 20))));
    // When white or grey is expected, a single black pixel would mean that the ordinary glyph was
    // painted as well.
    if (glyphColour != QColor(Qt::black))
        QCOMPARE(countNear(image, close, Qt::black, nullptr, 20), 0);
}

void tst_TitleBarPaint::glyphInset()
{
    // 30 / 2.81 = 10.67: the glyph keeps 10 pixels off every side.
    StyleOptionWindowTitleBar option = titleBarOption(true, standardFlags);
    option.subControls = QStyle::SC_TitleBarCloseButton;
    const QImage image = paintTitleBar(m_probe, option);
    const QRect close = buttonRect(QStyle::SC_TitleBarCloseButton);
    QRect box;
    // The wide tolerance of 120 takes in the blended edge pixels of the glyph, so the box covers
    // its full extent. The background, at 181 or lighter, is still left out.
    QVERIFY(countNear(image, close, Qt::black, &box, 120) > 0);
    // From the button at 254, 0 with 46 x 30 pixels this leaves 264, 10 with 26 x 10 pixels. The
    // height check below then asks for at least 5 rows, so a tiny dot would not pass.
    const QRect glyphArea = close.adjusted(10, 10, -10, -10);
    QVERIFY2(glyphArea.contains(box),
             qPrintable(
                 QStringLiteral("glyph at %1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    QVERIFY(box.height() >= glyphArea.height() / 2);
}

void tst_TitleBarPaint::caption_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("elided");
    QTest::newRow("short caption") << QStringLiteral("Ab") << false;
    QTest::newRow("long caption") << QStringLiteral("A caption much wider than its hundred pixels") << true;
}

void tst_TitleBarPaint::caption()
{
    QFETCH(QString, text);
    QFETCH(bool, elided);
    // Wider than labelRect on both sides, so text that runs out of the rectangle lands on white
    // pixels and makes the contains() check fail.
    QImage image(200, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CommonStylePrivate::drawTitleBarText(&painter, labelRect, Qt::black, text);
    }
    QRect box;
    QVERIFY(countNear(image, image.rect(), Qt::black, &box, 160) > 0);
    QVERIFY(labelRect.contains(box));
    if (elided) {
        // Elided text fills the rectangle from its left edge, give or take the side bearing of the
        // first letter: the box may start at x 63 at most.
        QVERIFY2(box.left() <= labelRect.left() + 3, qPrintable(QString::number(box.left())));
    } else {
        const int leftGap = box.left() - labelRect.left();
        const int rightGap = labelRect.right() - box.right();
        // Short text is centred. A box from 100 to 119, for example, gives 100 - 60 = 40 on the
        // left and 159 - 119 = 40 on the right; both ends are inclusive, so the gaps compare
        // directly.
        QVERIFY(leftGap > 20);
        QVERIFY2(qAbs(leftGap - rightGap) <= 3, qPrintable(QStringLiteral("%1 / %2").arg(leftGap).arg(rightGap)));
    }
    // An invalid rectangle paints nothing.
    QImage untouched(20, 20, QImage::Format_ARGB32_Premultiplied);
    untouched.fill(Qt::white);
    QPainter painter(&untouched);
    CommonStylePrivate::drawTitleBarText(&painter, QRect(), Qt::black, text);
    painter.end();
    // All 20 * 20 = 400 pixels have to be exactly white, as the tolerance is 0.
    QCOMPARE(countNear(untouched, untouched.rect(), Qt::white, nullptr, 0), 400);
}

void tst_TitleBarPaint::frameWindow_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<double>("thickness");
    QTest::newRow("active, 1 pixel") << true << 1.0;
    QTest::newRow("inactive, 1 pixel") << false << 1.0;
    QTest::newRow("active, 3 pixels") << true << 3.0;
    QTest::newRow("no border") << true << 0.0;
}

void tst_TitleBarPaint::frameWindow()
{
    QFETCH(bool, active);
    QFETCH(double, thickness);
    CommonStylePrivate *d = CommonStylePrivate::get(m_common);
    StyleOptionWindowFrame option;
    option.palette = QPalette(Qt::black, QColor(240, 240, 240));
    // Different colours for the two groups show that the frame follows the state of the option,
    // because the palette's current group is not set here.
    option.palette.setColor(QPalette::Active, QPalette::Mid, QColor(10, 20, 200));
    option.palette.setColor(QPalette::Inactive, QPalette::Mid, QColor(200, 20, 10));
    option.state = active ? QStyle::State_Active : QStyle::State_None;
    // The top margin of 30 stands for the title bar and must not become a 30 pixel border: the
    // sample at 30, 25 lies within those rows and is expected to keep the canvas colour.
    option.frameMargins = QMarginsF(thickness, 30, thickness, thickness);
    option.windowRect = QRectF(0, 0, 60, 50);
    option.rect = QRect(0, 0, 60, 50);
    QImage image(60, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(canvas);
    {
        QPainter painter(&image);
        QVERIFY(d->drawFrameWindow(&option, &painter, nullptr));
    }
    const QColor frame = active ? QColor(10, 20, 200) : QColor(200, 20, 10);
    const int t = int(thickness);
    // The middle of each side of the 60 x 50 window, at its outermost pixel. With a thickness of 0
    // these pixels have to keep the canvas colour as well.
    for (const QPoint &edge : { QPoint(0, 25), QPoint(59, 25), QPoint(30, 0), QPoint(30, 49) }) {
        const QColor pixel = image.pixelColor(edge);
        QVERIFY2(near(pixel, t > 0 ? frame : canvas, 40), qPrintable(pixel.name()));
    }
    // Inside the border the window is untouched.
    QCOMPARE(image.pixelColor(t + 1, 25), canvas);
    QCOMPARE(image.pixelColor(30, 25), canvas);

    // A plain frame without widget is left to the platform style.
    QStyleOptionFrame plain;
    QPainter painter(&image);
    QVERIFY(!d->drawFrameWindow(&plain, &painter, nullptr));
}

void tst_TitleBarPaint::mdiControls()
{
    QMainWindow window;
    auto *area = new QMdiArea;
    // The main window takes ownership of the area, and the area now sits in a plain QMainWindow,
    // which is the case the checks below need.
    window.setCentralWidget(area);
    QStyleOptionComplex option;
    option.subControls = QStyle::SC_MdiCloseButton;
    option.rect = QRect(0, 0, 60, 20);
    QImage image(60, 20, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);

    // The common style leaves the buttons to the platform style; a suite style
    // too, for an MDI area outside the suite's main windows.
    QVERIFY(!CommonStylePrivate::get(m_common)->drawMdiControls(&option, &painter, area));
    SuiteStyle suite;
    // Belongs to the local style, so it must not be used after that goes out of scope.
    CommonStylePrivate *d = CommonStylePrivate::get(&suite);
    QVERIFY(!d->drawMdiControls(&option, &painter, area));
    // A widget other than an MDI area is painted.
    QVERIFY(d->drawMdiControls(&option, &painter, &window));
}

void tst_TitleBarPaint::titleBarButtonPanel_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QColor>("expected");
    const QPalette palette(Qt::black, QColor(240, 240, 240));
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    // Handled and still canvas: a resting button is accepted without painting anything, which
    // keeps the platform style from drawing a panel of its own.
    QTest::newRow("resting") << int(QStyle::State_Raised) << int(QStyleOption::SO_TitleBar) << true << canvas;
    QTest::newRow("hovered") << int(QStyle::State_Raised | QStyle::State_MouseOver) << int(QStyleOption::SO_TitleBar)
                             << true << highlight;
    // Pressed is told by the sunken state and wins over hovering, although both bits are set. A
    // factor of 155 divides the HSV value of the highlight by 1.55.
    QTest::newRow("pressed") << int(QStyle::State_Sunken | QStyle::State_MouseOver) << int(QStyleOption::SO_TitleBar)
                             << true << highlight.darker(155);
    QTest::newRow("not a title bar button")
        << int(QStyle::State_MouseOver) << int(QStyleOption::SO_ToolButton) << false << canvas;
}

void tst_TitleBarPaint::titleBarButtonPanel()
{
    QFETCH(int, state);
    QFETCH(int, type);
    QFETCH(bool, handled);
    QFETCH(QColor, expected);
    QStyleOptionTitleBar option;
    // The object is a QStyleOptionTitleBar in every row; only this field tells a title bar button
    // from a tool button.
    option.type = type;
    option.rect = QRect(0, 0, 20, 20);
    option.state = QStyle::State(state);
    // Has to match the palette in titleBarButtonPanel_data(), from which the expected highlight
    // colours are derived.
    option.palette = QPalette(Qt::black, QColor(240, 240, 240));
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(canvas);
    QPainter painter(&image);
    QCOMPARE(CommonStylePrivate::get(m_common)->drawPanelButtonTool(&option, &painter, nullptr), handled);
    painter.end();
    QCOMPARE(image.pixelColor(10, 10).rgba(), expected.rgba());
}

void tst_TitleBarPaint::renderPng()
{
    // An active, an inactive and a hovered-close frameless window, for the eye.
    const QSize size(300, 80);
    // Three windows of 80 rows and two gaps of 10 make 260 rows; the windows start at 0, 90 and
    // 180.
    QImage sheet(size.width(), size.height() * 3 + 20, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    const struct
    {
        bool active;
        bool hovered;
        const char *caption;
    } rows[]
        = { { true, false, "Active window" }, { false, false, "Inactive window" }, { true, true, "Hovered close" } };
    int y = 0;
    for (const auto &row : rows) {
        StyleOptionWindowTitleBar option = titleBarOption(row.active, standardFlags);
        option.subControls |= QStyle::SC_TitleBarLabel;
        option.text = QString::fromLatin1(row.caption);
        if (row.hovered) {
            option.activeSubControls = QStyle::SC_TitleBarCloseButton;
            option.state |= QStyle::State_MouseOver;
        }
        QImage window(size, QImage::Format_ARGB32_Premultiplied);
        window.fill(QColor(250, 250, 250));
        {
            QPainter wp(&window);
            m_common->drawComplexControl(QStyle::CC_TitleBar, &option, &wp, nullptr);
            StyleOptionWindowFrame frame;
            frame.palette = QApplication::palette();
            // Passes on the active bit alone, so the mouse-over state of the hovered row does not
            // reach the frame.
            frame.state = option.state & QStyle::State_Active;
            frame.frameMargins = QMarginsF(1, 30, 1, 1);
            frame.windowRect = QRectF(QPointF(0, 0), size);
            frame.rect = window.rect();
            // Painted after the title bar, so the bar cannot cover the border along the top and
            // the sides.
            m_common->drawPrimitive(QStyle::PE_FrameWindow, &frame, &wp, nullptr);
        }
        painter.drawImage(0, y, window);
        y += size.height() + 10;
    }
    painter.end();
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("titlebarpaint.png"));
    // The picture goes to the current directory, which has to be writable or the test fails here.
    QVERIFY(sheet.save(path));
    qInfo("rendered %s", qPrintable(path));

    // What the sheet must show, row by row: a grey title bar, darker while
    // active, with its caption and a close cross, the frame around the
    // client, and the close button red only while hovered.
    const auto dark = [&sheet](const QRect &rect) {
        int n = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x)
                n += qGray(sheet.pixel(x, y)) < 100 ? 1 : 0;
        }
        return n;
    };
    // One pixel inside the place of the close button on each side, so a frame line at the window
    // edge is not counted as part of the glyph.
    const QRect close(255, 1, 44, 28);
    QColor titles[3];
    for (int row = 0; row < 3; ++row) {
        const int top = row * (size.height() + 10);
        // Column 20 lies left of the caption, and row 15 is the middle of the bar, so the sample
        // is plain background.
        const QColor title = sheet.pixelColor(20, top + 15);
        titles[row] = title;
        QVERIFY2(title.red() == title.green() && title.green() == title.blue() && title != QColor(Qt::white),
                 qPrintable(title.name()));
        QCOMPARE(sheet.pixelColor(150, top + 55), QColor(250, 250, 250));
        QVERIFY(sheet.pixelColor(0, top + 55) != QColor(250, 250, 250));
        QVERIFY(dark(QRect(60, top + 5, 150, 20)) > 20);
        const QColor closeBack = sheet.pixelColor(close.left() + 3, top + close.top() + 3);
        const bool red = closeBack.red() > 150 && closeBack.green() < 100 && closeBack.blue() < 100;
        QCOMPARE(red, rows[row].hovered);
        // The hovered row is left out, because its glyph is white on red and leaves no dark cross
        // to count.
        if (!rows[row].hovered)
            QVERIFY(dark(close.translated(0, top)) > 5);
    }
    QVERIFY2(titles[0].lightness() < titles[1].lightness(), qPrintable(titles[0].name() + titles[1].name()));
}

QTEST_MAIN(tst_TitleBarPaint)
#include "tst_titlebarpaint.moc"
