// SPDX-License-Identifier: MIT
#include "plaintestview.h"
#include "viewprimitivefixture.h"

#include <gridbase.h>
#include <gridcelloption.h>
#include <gridcellpaint.h>
#include <gridmodelcontroller.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridviewport.h>

#include <ZarvelBase/styleoption.h>

#include <QtGui/qfontdatabase.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qstyle.h>

namespace
{
using TestView = PlainTestView;

// Needs a running GUI application, since QPixmap cannot be used without one. The rows of
// roles_data() and the icon test may call it because Qt Test runs them after QTEST_MAIN has built
// the application.
QPixmap solid(const QColor &colour)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(colour);
    return pixmap;
}

// Columns of the image that hold any pixel near the colour, grouped into
// runs: one run per highlighted stretch of text.
int colourRuns(const QImage &image, const QColor &colour)
{
    // A column counts as hit as soon as one of its pixels matches, so a glyph drawn over a
    // highlight does not split the run while the highlight still shows above or below it.
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        bool hit = false;
        for (int y = 0; y < image.height() && !hit; ++y) {
            const QColor c = image.pixelColor(x, y);
            // Each channel may be off by up to 23, which absorbs slight blending at edges. Colours
            // passed in must therefore lie further apart than that in at least one channel to be
            // told apart.
            hit = qAbs(c.red() - colour.red()) < 24 && qAbs(c.green() - colour.green()) < 24
                && qAbs(c.blue() - colour.blue()) < 24;
        }
        // Counts only the step from a column without the colour to one with it. Columns no, yes,
        // yes, no, yes give 2, and a single clear column is enough to start a new run.
        if (hit && !inside)
            ++runs;
        inside = hit;
    }
    return runs;
}

// The 12 points set here are the base of the sizes checked later: stateAndZoom() expects 18 from
// 12 times a zoom of 1.5.
QFont testFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(12);
    return font;
}
} // namespace

// Qt Test calls the private slots itself, running a test once for each row that its _data twin
// supplies. The class has no members, so each test builds its own option, image or view and none
// depends on another having run first.
class tst_GridCellPaint : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roles_data();
    void roles();
    void stateAndZoom();
    void elideBoundary_data();
    void elideBoundary();
    void cachedLineRepaintsAlike();
    void findHighlights_data();
    void findHighlights();
    void iconTakesItsPlace_data();
    void iconTakesItsPlace();
    void throughTheView();
    void focusFromTheController();
};

// Each row sets the roles a model could return and what the filled option must then hold. Two
// expected colours use an invalid QColor as a marker, which roles() turns into a different check
// instead of a colour comparison.
void tst_GridCellPaint::roles_data()
{
    QTest::addColumn<bool>("modelDecoration");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QVariant>("foreground");
    QTest::addColumn<QVariant>("decoration");
    QTest::addColumn<QVariant>("background");
    QTest::addColumn<QVariant>("alignmentRole");
    QTest::addColumn<QColor>("expectedBackground"); // invalid: no brush
    QTest::addColumn<int>("expectedAlignment");
    QTest::addColumn<QColor>("expectedText"); // invalid: the palette's own
    QTest::addColumn<bool>("expectedIcon");

    // An invalid QVariant is what a model returns for a role it has no data for, so it stands for
    // a role left unset.
    const QVariant none;
    const int given = int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("colour as decoration is the background")
        << true << false << none << QVariant(QColor(10, 200, 10)) << none << none << QColor(10, 200, 10) << given
        << QColor() << false;
    QTest::newRow("background role wins over decoration colour")
        << true << false << none << QVariant(QColor(10, 200, 10)) << QVariant(QBrush(QColor(0, 0, 250))) << none
        << QColor(0, 0, 250) << given << QColor() << false;
    // The alpha of 200 is multiplied by the selectedDecorationOpacity of 0.5 that roles() puts in
    // the context, giving 100. The next row has the same brush without selection and must keep
    // 200.
    QTest::newRow("selected halves the alpha")
        << true << true << none << none << QVariant(QColor(200, 0, 0, 200)) << none << QColor(200, 0, 0, 100)
        << given << QColor() << false;
    QTest::newRow("unselected keeps the alpha")
        << true << false << none << none << QVariant(QColor(200, 0, 0, 200)) << none << QColor(200, 0, 0, 200)
        << given << QColor() << false;
    QTest::newRow("foreground brush colours the text, also selected")
        << true << true << QVariant(QBrush(QColor(1, 2, 3))) << none << none << none << QColor() << given
        << QColor(1, 2, 3) << false;
    // The type of the decoration decides where it goes: a pixmap fills the icon and leaves the
    // brush empty, while the plain colour in the first row fills the brush and leaves the icon
    // null.
    QTest::newRow("pixmap decoration becomes the icon")
        << true << false << none << QVariant(solid(Qt::red)) << none << none << QColor() << given << QColor() << true;
    QTest::newRow("alignment role replaces the given one")
        << true << false << none << none << none << QVariant(int(Qt::AlignRight)) << QColor() << int(Qt::AlignRight)
        << QColor() << false;
    // Sets all four roles at once, so that any one of them getting through changes a checked
    // value. The selected state does not come from the model and must still be set.
    QTest::newRow("model decoration off ignores the roles")
        << false << true << QVariant(QColor(1, 2, 3)) << QVariant(solid(Qt::red)) << QVariant(QColor(9, 9, 9))
        << QVariant(int(Qt::AlignRight)) << QColor() << given << QColor() << false;
}

void tst_GridCellPaint::roles()
{
    QFETCH(bool, modelDecoration);
    QFETCH(bool, selected);
    QFETCH(QVariant, foreground);
    QFETCH(QVariant, decoration);
    QFETCH(QVariant, background);
    QFETCH(QVariant, alignmentRole);

    GridCellOptionContext context;
    context.selected = selected;
    context.rect = QRect(0, 0, 100, 20);
    context.cellFont = testFont();
    context.selectedDecorationOpacity = 0.5;
    context.modelDecoration = modelDecoration;
    // Stays true even in the row that turns model decoration off, so there modelDecoration alone
    // must keep the roles out.
    context.hasRoles = true;
    context.foreground = foreground;
    context.decoration = decoration;
    context.background = background;
    context.textAlignment = alignmentRole;

    GridEditorStyleOption option;
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    // Read before the fill, which may change the option's palette. Afterwards it is the reference
    // for rows that expect the text colour to be left alone.
    const QColor paletteText = option.palette.color(QPalette::Text);
    zvl_fill_editor_option(&option, context);

    QFETCH(QColor, expectedBackground);
    if (expectedBackground.isValid())
        QCOMPARE(option.backgroundBrush.color(), expectedBackground);
    else
        QCOMPARE(option.backgroundBrush.style(), Qt::NoBrush);
    QTEST(int(option.displayAlignment), "expectedAlignment");
    QFETCH(QColor, expectedText);
    if (expectedText.isValid()) {
        // Checked in the Inactive group although the option's state is active, so the colour must
        // not be set for the active group alone. HighlightedText is included so that a selected
        // cell shows the model's colour too.
        for (QPalette::ColorRole role : { QPalette::Text, QPalette::WindowText, QPalette::HighlightedText })
            QCOMPARE(option.palette.color(QPalette::Inactive, role), expectedText);
    } else {
        QCOMPARE(option.palette.color(QPalette::Text), paletteText);
    }
    QTEST(!option.icon.isNull(), "expectedIcon");
    QCOMPARE(option.state.testFlag(QStyle::State_Selected), selected);
}

// Fills one option from a context with many settings at once, then a second one with the roles
// switched off, to check the flags and the sizes that depend on the zoom.
void tst_GridCellPaint::stateAndZoom()
{
    GridCellOptionContext context;
    context.enabled = false;
    context.hasFocus = true;
    context.alternate = true;
    context.mouseOver = false;
    context.rect = QRect(5, 5, 80, 18);
    context.cellFont = testFont();
    context.zoomFactor = 1.5;
    context.smallIconSize = 16;
    context.modelDecoration = true;
    context.hasRoles = true;
    QFont modelFont = testFont();
    modelFont.setPointSize(10);
    context.font = modelFont;
    context.findText = QStringLiteral("abc");
    context.findCase = Qt::CaseSensitive;

    GridEditorStyleOption option;
    // Starts with Enabled and MouseOver already set while the context says neither, so the fill
    // has to clear flags as well as add them.
    option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_MouseOver;
    zvl_fill_editor_option(&option, context);

    QVERIFY(!(option.state & QStyle::State_Enabled));
    QVERIFY(!(option.state & QStyle::State_MouseOver));
    QVERIFY(option.state & QStyle::State_HasFocus);
    QCOMPARE(option.palette.currentColorGroup(), QPalette::Disabled);
    QVERIFY(option.features & QStyleOptionViewItem::Alternate);
    QVERIFY(option.features & QStyleOptionViewItem::HasDisplay);
    // The model's font follows the zoom like the view's own.
    QCOMPARE(option.font.pointSizeF(), 15.0);
    // The icon size follows the zoom as well: 16 times 1.5 is 24 on each side.
    QCOMPARE(option.decorationSize, QSize(24, 24));
    QCOMPARE(option.rect, QRect(5, 5, 80, 18));
    QCOMPARE(option.selectedText, QStringLiteral("abc"));
    QCOMPARE(option.selectCaseSensitivity, Qt::CaseSensitive);

    // Without roles the view's font is zoomed instead.
    context.hasRoles = false;
    GridEditorStyleOption plain;
    zvl_fill_editor_option(&plain, context);
    // The context still carries the 10 point model font, which would give 15. Getting 18, from the
    // 12 point cellFont, shows that it was left out.
    QCOMPARE(plain.font.pointSizeF(), 18.0);
}

// The extra pixels are added to the measured width of the text, so the rows sit on the limit, just
// above it and well below it. The limit itself counts as too narrow.
void tst_GridCellPaint::elideBoundary_data()
{
    QTest::addColumn<int>("extra");
    QTest::addColumn<bool>("fits");

    QTest::newRow("exactly as wide is elided") << 0 << false;
    QTest::newRow("one pixel more fits") << 1 << true;
    QTest::newRow("narrower is elided") << -10 << false;
}

void tst_GridCellPaint::elideBoundary()
{
    QFETCH(int, extra);
    const QString text = QStringLiteral("Wide enough text");
    QImage image(300, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(testFont());
    // Measured with the painter that draws, after its font is set, so the limit holds for whatever
    // fixed font the platform supplies.
    const int width = painter.fontMetrics().boundingRect(text).width() + extra;
    bool fits = extra <= 0; // the opposite of the answer, so a silent function fails
    const QRect left = zvl_paint_icon_and_text(painter, Qt::LeftToRight, QPalette(), QRect(0, 0, width, 30), QIcon(),
                                               QSize(), true, Qt::AlignLeft, text, Qt::AlignLeft, Qt::ElideRight, 4,
                                               &fits, QString(), Qt::CaseInsensitive);
    QTEST(fits, "fits");
    // With a null icon the whole rectangle is left for the text, and the spacing of 4 is not taken
    // off.
    QCOMPARE(left, QRect(0, 0, width, 30));
}

void tst_GridCellPaint::cachedLineRepaintsAlike()
{
    struct Call
    {
        // These are the inputs that vary between calls; the alignment, elide mode and palette stay
        // the same throughout.
        QString text;
        int width;
        int pointSize;
        QString find;
    };
    // One text painted with the cell's cache must look as painted afresh,
    // after each change the cache has to notice.
    const auto paint = [](const Call &call, ZvlCellTextCache *cache, bool *fits) {
        QImage image(240, 30, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QFont font = testFont();
        font.setPointSize(call.pointSize);
        painter.setFont(font);
        painter.setPen(Qt::black);
        QPalette palette;
        palette.setColor(QPalette::Highlight, Qt::red);
        zvl_paint_icon_and_text(painter, Qt::LeftToRight, palette, QRect(0, 0, call.width, 30), QIcon(), QSize(), true,
                                Qt::AlignLeft, call.text, Qt::AlignLeft, Qt::ElideRight, 4, fits, call.find,
                                Qt::CaseInsensitive, cache);
        return image;
    };
    // Returns the largest difference in any one colour channel over all pixels, so a single wrong
    // pixel is enough to show. Alpha is ignored, and both images must have the same size, as those
    // from paint() do.
    const auto difference = [](const QImage &a, const QImage &b) {
        int largest = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                largest = std::max({ largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                     qAbs(qBlue(p) - qBlue(q)) });
            }
        }
        return largest;
    };
    // The order matters, because one cache goes through the whole list and each call meets what
    // the earlier ones left in it. Text, width, point size and search text change in turn, and the
    // last entry drops the search text again.
    const QList<Call> calls = {
        { QStringLiteral("Cached text"), 200, 12, QString() },
        { QStringLiteral("Cached text"), 200, 12, QString() }, // from the cache
        { QStringLiteral("Other words"), 200, 12, QString() },
        { QStringLiteral("Other words"), 40, 12, QString() }, // now cut
        { QStringLiteral("Other words"), 40, 16, QString() },
        { QStringLiteral("Other words"), 200, 16, QStringLiteral("wor") }, // highlighted, not cached
        { QStringLiteral("Other words"), 200, 16, QString() },
    };
    ZvlCellTextCache cache;
    int inked = 0;
    for (const Call &call : calls) {
        bool freshFits = false;
        // Starts as true, so if the cached call left the flag unwritten, the comparison would fail
        // for the calls 40 pixels wide, where the fresh painting reports false.
        bool cachedFits = !freshFits;
        const QImage fresh = paint(call, nullptr, &freshFits);
        const QImage cached = paint(call, &cache, &cachedFits);
        // A difference of 2 in a channel is let through as rounding; a stale text, width or font
        // would change pixels by far more.
        QVERIFY2(difference(fresh, cached) <= 2, qPrintable(call.text));
        QCOMPARE(cachedFits, freshFits);
        QCOMPARE(freshFits, call.width == 200);
        // Adds one when the call looks clearly different from the first entry. It writes freshFits
        // again, so it has to stay below the checks that use that flag.
        inked += difference(fresh, paint(calls.constFirst(), nullptr, &freshFits)) > 100;
    }
    // The calls do differ from the first one: the comparison sees changes.
    QCOMPARE(inked, int(calls.size()) - 2);
}

// The last column is the number of separate highlighted stretches that colourRuns() must find, not
// the number of highlighted letters.
void tst_GridCellPaint::findHighlights_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<int>("caseSensitivity");
    QTest::addColumn<int>("runs");

    QTest::newRow("two occurrences") << "xx oo xx" << "xx" << int(Qt::CaseSensitive) << 2;
    QTest::newRow("other case, insensitive") << "xx oo XX" << "Xx" << int(Qt::CaseInsensitive) << 2;
    QTest::newRow("other case, sensitive") << "xx oo xx" << "XX" << int(Qt::CaseSensitive) << 0;
    // A match at the start of "xxx" uses two letters and leaves one, too few for another match.
    // Each of the two groups therefore gives one run, and the wide gap keeps them apart.
    QTest::newRow("no overlap") << "xxx      xxx" << "xx" << int(Qt::CaseSensitive) << 2;
    QTest::newRow("nothing to find") << "xx oo xx" << "" << int(Qt::CaseSensitive) << 0;
}

void tst_GridCellPaint::findHighlights()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(int, caseSensitivity);

    QPalette palette;
    palette.setColor(QPalette::Highlight, QColor(255, 0, 0));
    // Red, blue, black and white differ by far more than the tolerance of colourRuns(). Matched
    // letters take this blue instead of the black pen, which is why the closing check accepts ink
    // of either colour.
    palette.setColor(QPalette::HighlightedText, QColor(0, 0, 255));
    QImage image(400, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&image);
        painter.setFont(testFont());
        painter.setPen(Qt::black);
        bool fits = false;
        zvl_paint_icon_and_text(painter, Qt::LeftToRight, palette, image.rect(), QIcon(), QSize(), true,
                                Qt::AlignLeft, text, Qt::AlignLeft, Qt::ElideRight, 0, &fits, find,
                                Qt::CaseSensitivity(caseSensitivity));
        // The text must not be elided, or a cut occurrence would change the number of runs.
        QVERIFY(fits);
    }
    QTEST(colourRuns(image, QColor(255, 0, 0)), "runs");
    // Something was drawn in every case.
    QVERIFY(colourRuns(image, QColor(0, 0, 0)) + colourRuns(image, QColor(0, 0, 255)) > 0);
}

void tst_GridCellPaint::iconTakesItsPlace_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QRect>("textRect");
    QTest::addColumn<int>("iconColumn"); // a column that must show the icon

    // The cell spans x 10 to 209. The 16 pixel icon and the spacing of 4 take 20 from its leading
    // side, so the text starts at 30 and is 180 wide. From right to left the icon takes x 194 to
    // 209 and the text keeps its start at 10.
    QTest::newRow("left to right") << int(Qt::LeftToRight) << QRect(30, 0, 180, 20) << 15;
    QTest::newRow("right to left") << int(Qt::RightToLeft) << QRect(10, 0, 180, 20) << 200;
}

void tst_GridCellPaint::iconTakesItsPlace()
{
    QFETCH(int, direction);
    QImage image(210, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QRect remaining;
    {
        QPainter painter(&image);
        // The text is empty, so the icon is the only thing to be drawn and no fits flag is asked
        // for.
        remaining = zvl_paint_icon_and_text(painter, Qt::LayoutDirection(direction), QPalette(),
                                            QRect(10, 0, 200, 20), QIcon(solid(QColor(0, 200, 0))), QSize(16, 16),
                                            true, Qt::AlignLeft | Qt::AlignVCenter, QString(), Qt::AlignLeft,
                                            Qt::ElideRight, 4, nullptr, QString(), Qt::CaseInsensitive);
    }
    QTEST(remaining, "textRect");
    QFETCH(int, iconColumn);
    // The source pixmap is only 8 pixels wide. Columns 15 and 200 lie in the middle 8 of each 16
    // pixel icon area (14 to 21 and 198 to 205), so they hit the icon whether it is enlarged or
    // centred at its own size.
    const QColor c = image.pixelColor(iconColumn, 10);
    // Testing for low red as well as high green matters, because the white background also has
    // plenty of green.
    QVERIFY2(c.green() > 150 && c.red() < 60, qPrintable(c.name()));
}

// Goes from a real model through the view and its controller to the option, where roles() fills
// the context by hand. The cell has both a background and a decoration colour, so the precedence
// is tested here too.
void tst_GridCellPaint::throughTheView()
{
    GridBase grid;
    auto *view = new TestView(&grid);
    view->initialize();
    grid.setRootView(view);
    QStandardItemModel model(3, 2);
    auto *item = new QStandardItem(QStringLiteral("x"));
    item->setData(QColor(0, 0, 240), Qt::BackgroundRole);
    item->setData(QColor(250, 0, 0), Qt::DecorationRole);
    // The model takes ownership of the item, so it is not deleted here.
    model.setItem(1, 0, item);
    view->setModel(&model);
    GridModelController *controller = view->modelController();
    GridModelDataBinding *binding = controller->getDataBinding(0);
    QVERIFY(binding);
    const GridRow row = controller->getGridRow(1);

    GridEditorStyleOption option;
    zvl_init_editor_option(view, &option, binding, row, 0, false, false, true, false, true, QRect(0, 0, 60, 20),
                           Qt::AlignLeft);
    QCOMPARE(option.backgroundBrush.color(), QColor(0, 0, 240));
    QVERIFY(option.state & QStyle::State_MouseOver);
    // The item has no font role, so the size must come from the view's own cell font multiplied by
    // its zoom.
    QCOMPARE(option.font.pointSizeF(), view->options()->cellFont().pointSizeF() * view->options()->zoomFactor());

    // The item keeps both colours; only the view's option changes. The second fill must then give
    // no brush and keep the alignment passed in.
    view->options()->setModelDecoration(false);
    GridEditorStyleOption plain;
    zvl_init_editor_option(view, &plain, binding, row, 0, false, false, true, false, false, QRect(0, 0, 60, 20),
                           Qt::AlignRight);
    QCOMPARE(plain.backgroundBrush.style(), Qt::NoBrush);
    QCOMPARE(plain.displayAlignment, Qt::Alignment(Qt::AlignRight));
    // The binding's owner is normally its column; here the test is.
    controller->destroyDataBinding(binding);
}

void tst_GridCellPaint::focusFromTheController()
{
    GridBase grid;
    auto *view = new TestView(&grid);
    view->initialize();
    grid.setRootView(view);
    QStandardItemModel model(4, 3);
    view->setModel(&model);
    GridModelController *controller = view->modelController();
    // Focus goes to row 2, column 1, and the checks below are made against that cell. The call
    // must succeed, or the negative checks would prove nothing.
    QVERIFY(controller->setFocusCell(controller->getGridRow(2), 1));

    const auto focused = [&](const GridRow &row, int column, bool newRowItem, bool rowFocused) {
        // A new option for each question, so a focus flag from one call cannot carry over to the
        // next. The binding is null, which leaves the row, the column and the view's controller to
        // decide.
        GridEditorStyleOption option;
        zvl_init_editor_option(view, &option, nullptr, row, column, newRowItem, false, true, rowFocused, false,
                               QRect(0, 0, 40, 20), Qt::AlignLeft);
        return bool(option.state & QStyle::State_HasFocus);
    };
    QVERIFY(focused(controller->getGridRow(2), 1, false, false)); // the caller's row flag is not trusted
    QVERIFY(!focused(controller->getGridRow(2), 0, false, true));
    QVERIFY(!focused(controller->getGridRow(1), 1, false, true));
    // The new-item row follows the focused column whatever row has focus.
    QVERIFY(focused(GridRow(), 1, true, false));
    // The row flag is true but column 2 is not the focused one, so for the new-item row the column
    // decides and not the flag.
    QVERIFY(!focused(GridRow(), 2, true, true));
}

// Supplies main(), creates the application and runs the slots. The moc file has to be included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_GridCellPaint)
#include "tst_gridcellpaint.moc"
