// SPDX-License-Identifier: MIT
// A ribbon main window as an application builds it (its own title bar, a
// quick access bar, a contextual tab, a status bar with the zoom) in every
// classic look and theme, in both directions; the test runs again at a
// device pixel ratio of 2. What it checks is what the eye found wrong: in the
// title strip nothing painted lands on a widget (the contextual header on
// the Simplified switch), and the zoom's minus and plus stand out from the
// status bar they sit on.
#include <adobephotoshopstyle.h>
#include <office2013style.h>
#include <office2016style.h>
#include <ribbonbar.h>
#include <ribbongroup.h>
#include <ribbonmainwindow.h>
#include <ribbonpage.h>
#include <ribbonquickaccessbar.h>
#include <ribbonsliderpane.h>
#include <ribbonstatusbar.h>

#include <stylesample.h>
#include <titlestripparts.h>

#include <QtTest/qtest.h>
#include <QtWidgets/qabstractbutton.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qstylefactory.h>
#include <QtWidgets/qtextedit.h>

#include <memory>

namespace
{
// The values travel as plain ints through the "look" column of the data tables and into the names
// of the kept images, so a new look belongs at the end and needs its own case in makeStyle().
enum Look
{
    Office2013,
    Office2016,
    Photoshop
};

// Returns a new style with no owner. Each caller hands it straight to QApplication::setStyle(),
// which takes ownership and deletes the style set before it. The theme number is cast to the
// style's own enum without a range check, so it must be a valid position in that enum.
QStyle *makeStyle(int look, int theme)
{
    switch (look) {
    case Office2013: {
        auto *style = new Office2013Style;
        style->setTheme(Office2013Style::Theme(theme));
        return style;
    }
    case Office2016: {
        auto *style = new Office2016Style;
        style->setTheme(Office2016Style::Theme(theme));
        return style;
    }
    // Photoshop has no case of its own, so any look that is neither of the two Office ones ends
    // here as well.
    default: {
        auto *style = new AdobePhotoshopStyle;
        style->setTheme(AdobePhotoshopStyle::Theme(theme));
        return style;
    }
    }
}

// Adds one row per look with theme 0 when everyTheme is false, which makes 3 rows, and one row per
// look and theme when it is true, which makes 3 + 4 + 4 = 11.
void addLookRows(bool everyTheme)
{
    QTest::addColumn<int>("look");
    QTest::addColumn<int>("theme");
    // The theme names are only labels. What reaches makeStyle() is the position in the list, so
    // the lists must keep the order and the length of the styles' Theme enums: "Dark" of Office
    // 2013 is passed on as 2.
    const struct
    {
        int look;
        const char *name;
        QList<const char *> themes;
    } looks[] = {
        { Office2013, "Office 2013", { "White", "Gray", "Dark" } },
        { Office2016, "Office 2016", { "Colorful", "White", "DarkGray", "Black" } },
        { Photoshop, "Photoshop", { "LightGray", "Gray", "DarkGray", "Black" } },
    };
    for (const auto &look : looks) {
        for (int theme = 0; theme < (everyTheme ? look.themes.size() : 1); ++theme) {
            // Look 1 with theme 2 gives the row name "Office 2016 DarkGray".
            const QByteArray name = QByteArray(look.name) + " " + look.themes.at(theme);
            QTest::newRow(name.constData()) << look.look << theme;
        }
    }
}

// Builds the window but does not show it; the caller owns it, and the widgets made here go with it
// through their parents. The tests set the application style before they call this, so the window
// is built under the look being tested.
std::unique_ptr<RibbonMainWindow> makeWindow(Qt::LayoutDirection direction, int width)
{
    auto window = std::make_unique<RibbonMainWindow>();
    window->setLayoutDirection(direction);
    window->setWindowTitle(QStringLiteral("Document - Ribbon window"));
    RibbonBar *bar = window->ribbonBar();
    bar->setFrameThemeEnabled(true);
    const QStringList titles{ QStringLiteral("Home"), QStringLiteral("Insert"), QStringLiteral("View"),
                              QStringLiteral("Layout") };
    for (int t = 0; t < titles.size(); ++t) {
        RibbonPage *page = bar->addPage(titles.at(t));
        page->addGroup(QStringLiteral("Group"))->addAction(QIcon(), QStringLiteral("Large"), Qt::ToolButtonTextUnderIcon);
        // Only the last page, "Layout", is contextual. Its title "Table Tools" is the header that
        // directionSwitched() looks for by that name in the title strip.
        if (t == 3) {
            page->setContextTitle(QStringLiteral("Table Tools"));
            page->setContextColor(Zarvel::ContextColorGreen);
        }
    }
    bar->quickAccessBar()->addAction(QStringLiteral("Save"));
    bar->quickAccessBar()->addAction(QStringLiteral("Undo"));
    window->setCentralWidget(new QTextEdit);
    auto *status = new RibbonStatusBar;
    status->addAction(QStringLiteral("Page 1 of 3"));
    window->setStatusBar(status);
    // The window is only the first parent: addPermanentWidget() below moves the pane into the
    // status bar. zoomGlyphs() finds it by its object name, so the two names must stay the same.
    auto *zoom = new RibbonSliderPane(window.get());
    zoom->setObjectName(QStringLiteral("zoom"));
    zoom->setRange(10, 200);
    zoom->setValue(100);
    // These are the two buttons zoomGlyphs() measures; without them its count of visible buttons
    // would not reach 2.
    zoom->setScrollButtons(true);
    status->addPermanentWidget(new QLabel(QStringLiteral("100%"), window.get()));
    status->addPermanentWidget(zoom);
    window->resize(width, 420);
    return window;
}

using StyleSample::contrast;

// The colour most pixels of the image have.
QColor commonest(const QImage &image)
{
    // Alpha is forced to opaque before counting, so pixels that differ only in alpha count as one
    // colour.
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y) | 0xFF000000u];
    }
    QRgb best = 0;
    // Starting below zero lets the first entry win. On a tie the colour met first in the hash
    // stays, and that order is not fixed. An image without pixels leaves best at 0, which comes
    // back as black.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}
} // namespace

class tst_ClassicRibbonWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after every data row, also after one that failed. The test's window is a local and is
    // gone by then, so the look's style is deleted with no test window left using it.
    void cleanup() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
    void titleStrip_data();
    void titleStrip();
    void directionSwitched_data();
    void directionSwitched();
    void zoomGlyphs_data() { addLookRows(true); }
    void zoomGlyphs();
};

void tst_ClassicRibbonWindow::titleStrip_data()
{
    // Theme 0 of each look is enough rows here, since titleStrip() builds four windows for each:
    // two widths times two directions.
    addLookRows(false);
}

// Nothing painted in the strip lands on the strip's widgets, and the right
// to left strip is the mirror image of the left to right one.
void tst_ClassicRibbonWindow::titleStrip()
{
    QFETCH(int, look);
    QFETCH(int, theme);
    QApplication::setStyle(makeStyle(look, theme));
    for (int width : { 900, 700 }) {
        // Starts empty for each width, because a right to left strip can only be compared with the
        // left to right one of the same width.
        QMap<QString, QRect> expected;
        // Left to right has to come first: that pass fills expected, and the right to left pass is
        // checked against it.
        for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
            std::unique_ptr<RibbonMainWindow> window = makeWindow(direction, width);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            RibbonBar *bar = window->ribbonBar();
            bar->updateLayout();
            RibbonTitleBarWidget *strip = titlestrip::stripOf(bar);
            QVERIFY(strip != nullptr && strip->isVisible());
            strip->updateLayout();
            // Put in front of every failure message, since one row covers four windows: "700 wide,
            // right to left: " tells which of them failed.
            const QString side = QStringLiteral("%1 wide, %2: ")
                                     .arg(width)
                                     .arg(QLatin1String(direction == Qt::RightToLeft ? "right to left" : "left to right"));
            StyleSample::keep(window->grab().toImage(),
                              QStringLiteral("ribbonwindow-%1-%2-%3-%4@%5")
                                  .arg(look)
                                  .arg(theme)
                                  .arg(width)
                                  .arg(direction == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"))
                                  .arg(qApp->devicePixelRatio()));
            // The logical map holds a rectangle for each named part of the strip, given so that
            // mirrored strips have equal values. That is why the two directions can be compared
            // below without any flipping here.
            const titlestrip::Parts parts = titlestrip::read(bar);
            QVERIFY2(parts.overlaps.isEmpty(), qPrintable(side + parts.overlaps.join(QLatin1String(", "))));
            QVERIFY2(parts.unshown.isEmpty(), qPrintable(side + parts.unshown.join(QLatin1String(", "))));
            // Makes sure the switch was found at all. If it were absent in both directions, the
            // overlap check and the comparison below would pass without having looked at it.
            QVERIFY2(parts.logical.contains(QStringLiteral("ToggleSwitch")), qPrintable(side + QStringLiteral("no switch")));
            if (direction == Qt::LeftToRight) {
                expected = parts.logical;
                continue;
            }
            // The names are compared first because value() gives a null rectangle for a missing
            // key, which would read as a wrong position instead of a missing part. QMap keeps its
            // keys sorted, so the lists can be compared directly.
            QCOMPARE(parts.logical.keys(), expected.keys());
            for (auto it = expected.cbegin(); it != expected.cend(); ++it)
                QVERIFY2(parts.logical.value(it.key()) == it.value(), qPrintable(side + it.key()));
        }
    }
}

void tst_ClassicRibbonWindow::directionSwitched_data()
{
    // Six rows, each look started in either direction. There is no theme column;
    // directionSwitched() uses theme 0 throughout.
    QTest::addColumn<int>("look");
    QTest::addColumn<Qt::LayoutDirection>("from");
    const struct
    {
        int look;
        const char *name;
    } looks[] = { { Office2013, "Office 2013" }, { Office2016, "Office 2016" }, { Photoshop, "Photoshop" } };
    for (const auto &look : looks) {
        QTest::addRow("%s, left to right first", look.name) << look.look << Qt::LeftToRight;
        QTest::addRow("%s, right to left first", look.name) << look.look << Qt::RightToLeft;
    }
}

// The direction of a shown window switched back and forth: the strip its
// title bar hosts is laid out anew before anything else runs, so that the
// very next paint already shows no header on a widget and the mirror image
// of what the window showed before.
void tst_ClassicRibbonWindow::directionSwitched()
{
    QFETCH(int, look);
    QFETCH(Qt::LayoutDirection, from);
    QApplication::setStyle(makeStyle(look, 0));
    const Qt::LayoutDirection to = from == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight;
    std::unique_ptr<RibbonMainWindow> window = makeWindow(from, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    RibbonBar *bar = window->ribbonBar();
    // The one reference for all three switches, taken before the first. Each later state is
    // compared with it and not with the state before, so small shifts cannot add up unseen.
    const titlestrip::Parts shown = titlestrip::read(bar);
    QVERIFY2(shown.overlaps.isEmpty(), qPrintable(shown.overlaps.join(QLatin1String(", "))));
    QVERIFY(shown.logical.contains(QStringLiteral("Table Tools")));
    int step = 0;
    // There, back and there again: the window returns to its first direction once and leaves it a
    // second time, so a layout that is right only after the first switch is caught.
    for (Qt::LayoutDirection direction : { to, from, to }) {
        // No events run between the switch and the check but the paint the
        // user sees next: the title bar places the strip as it paints it.
        window->setLayoutDirection(direction);
        // The grab paints the window at once, without a turn of the event loop, and must stay
        // ahead of the reading below. Unlike titleStrip(), this test does not call updateLayout(),
        // because that would place the strip by hand and hide a late layout.
        const QImage painted = window->grab().toImage();
        // The step is counted up inside this message and used again in the image name below, so
        // both run from 1 to 3.
        const QString side = QStringLiteral("switch %1 to %2: ")
                                 .arg(++step)
                                 .arg(QLatin1String(direction == Qt::RightToLeft ? "right to left" : "left to right"));
        RibbonTitleBarWidget *strip = titlestrip::stripOf(bar);
        QVERIFY(strip != nullptr && strip->isVisible());
        QCOMPARE(strip->layoutDirection(), direction);
        StyleSample::keep(painted, QStringLiteral("ribbonwindow-switched-%1-%2-%3@%4")
                                       .arg(look)
                                       .arg(from == Qt::RightToLeft ? QStringLiteral("rtl") : QStringLiteral("ltr"))
                                       .arg(step)
                                       .arg(qApp->devicePixelRatio()));
        const titlestrip::Parts parts = titlestrip::read(bar);
        QVERIFY2(parts.overlaps.isEmpty(), qPrintable(side + parts.overlaps.join(QLatin1String(", "))));
        QVERIFY2(parts.unshown.isEmpty(), qPrintable(side + parts.unshown.join(QLatin1String(", "))));
        QCOMPARE(parts.logical.keys(), shown.logical.keys());
        for (auto it = shown.logical.cbegin(); it != shown.logical.cend(); ++it)
            QVERIFY2(parts.logical.value(it.key()) == it.value(),
                     qPrintable(side + it.key() + QStringLiteral(" at %1,%2 %3x%4, was %5,%6 %7x%8")
                                                      .arg(parts.logical.value(it.key()).x())
                                                      .arg(parts.logical.value(it.key()).y())
                                                      .arg(parts.logical.value(it.key()).width())
                                                      .arg(parts.logical.value(it.key()).height())
                                                      .arg(it.value().x())
                                                      .arg(it.value().y())
                                                      .arg(it.value().width())
                                                      .arg(it.value().height())));
    }
}

// The zoom's minus and plus stand out from the status bar by the 3:1 that
// graphics need, whatever fill the look gives the bar.
void tst_ClassicRibbonWindow::zoomGlyphs()
{
    QFETCH(int, look);
    QFETCH(int, theme);
    QApplication::setStyle(makeStyle(look, theme));
    std::unique_ptr<RibbonMainWindow> window = makeWindow(Qt::LeftToRight, 900);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QStatusBar *status = window->statusBar();
    // Only the status bar is grabbed, so positions in the image are positions in the bar, scaled
    // by the device pixel ratio.
    const QImage image = status->grab().toImage();
    StyleSample::keep(image, QStringLiteral("statusbar-%1-%2@%3").arg(look).arg(theme).arg(qApp->devicePixelRatio()));
    // Widget geometry is in logical pixels and the image in device pixels, so every coordinate
    // below is multiplied by this.
    const qreal s = image.devicePixelRatio();
    // The bar's colour is taken from the picture and not from the style, so the check holds for
    // what is really painted. It relies on the fill covering more pixels than any text or glyph
    // colour.
    const QColor bar = commonest(image);
    auto *zoom = window->findChild<RibbonSliderPane *>(QStringLiteral("zoom"));
    QVERIFY(zoom != nullptr);
    int buttons = 0;
    for (QAbstractButton *button : zoom->findChildren<QAbstractButton *>()) {
        if (!button->isVisible())
            continue;
        ++buttons;
        // mapTo() needs the status bar to be an ancestor of the button, which it is since the pane
        // was added to it.
        const QRect r(button->mapTo(status, QPoint(0, 0)), button->size());
        // The glyph is the pixel of the button that stands out most.
        double best = 1.0;
        // QRect::bottom() is the last row inside, hence the + 1. A button with top 3 and height 16
        // has bottom 18, and at a ratio of 2 the loop covers rows 6 to 37, all 32 of them.
        for (int y = int(r.top() * s); y < int((r.bottom() + 1) * s); ++y) {
            for (int x = int(r.left() * s); x < int((r.right() + 1) * s); ++x)
                best = qMax(best, contrast(QColor::fromRgb(image.pixel(x, y)), bar));
        }
        // A ratio of exactly 3 passes. One pixel is enough to reach it, so this proves that
        // something in the button stands out, not how large it is.
        QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("%1 stands out %2:1 from the bar's %3")
                                              .arg(button->objectName().isEmpty() ? QStringLiteral("button")
                                                                                  : button->objectName())
                                              .arg(best, 0, 'f', 2)
                                              .arg(bar.name())));
    }
    // Without this count the test would pass with no visible button, since the loop would then
    // check nothing.
    QCOMPARE(buttons, 2);
}

// Creates the QApplication that the widgets and setStyle() need.
QTEST_MAIN(tst_ClassicRibbonWindow)
#include "tst_classicribbonwindow.moc"
