// SPDX-License-Identifier: MIT
#include "../gridrowheader/rowheaderfixture.h"

#include <gridcolumn.h>
#include <gridcolumn_p.h>
#include <grideditor.h>
#include <gridfilter.h>
#include <gridfindpanelprimitive.h>
#include <gridfiltercondition.h>
#include <gridmodelcontroller.h>
#include <gridzoomindicatorprimitive.h>

#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qscrollbar.h>

#include <functional>

#include <QtGui/qevent.h>
#include <QtWidgets/qtooltip.h>

// Every option of the table view's own options class, set on a shown table:
// the table is relaid out at once and the option's effect shows (a
// primitive appears or goes, a size or a pixel changes).
class tst_GridTableOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs a slot with the slot of the same name ending in _data: that one fills a table,
    // and the test slot then runs once for each row. A new option therefore needs a table row as
    // well as its check.
    void walk_data();
    void walk();
    void inherited_data();
    void inherited();
};

// An enumerator links a row of walk_data() to its case in walk(). Only the names matter, so the
// order is free, but a new enumerator needs both a row and a case: a row without a case would pass
// the switch with nothing checked.
enum Option
{
    ColumnAutoWidth,
    ColumnsHeader,
    ColumnsQuickMenuVisible,
    ColumnsQuickCustomization,
    ColumnsQuickCustomizationToolTip,
    ColumnsQuickCustomizationMaxDropDownCount,
    RowsQuickSelection,
    RowFrozenButtonVisible,
    FrozenPlaceQuickSelection,
    FixedSeparatorColor,
    FixedSeparatorWidth,
    FixedSeparatorPen,
    ColumnHorSizing,
    RowSizing,
    ShowResizeContent,
    // Inherited from the view's general options.
    CellHeight,
    ZoomFactor,
    GroupsHeader
};

void tst_GridTableOptions::walk_data()
{
    // The enumerators go through the table as plain int. QFETCH in walk() has to use the same name
    // and type, and the value is cast back to Option there.
    QTest::addColumn<int>("option");
    QTest::newRow("columnAutoWidth") << int(ColumnAutoWidth);
    QTest::newRow("columnsHeader") << int(ColumnsHeader);
    QTest::newRow("columnsQuickMenuVisible") << int(ColumnsQuickMenuVisible);
    QTest::newRow("columnsQuickCustomization") << int(ColumnsQuickCustomization);
    QTest::newRow("columnsQuickCustomizationToolTip") << int(ColumnsQuickCustomizationToolTip);
    QTest::newRow("columnsQuickCustomizationMaxDropDownCount") << int(ColumnsQuickCustomizationMaxDropDownCount);
    QTest::newRow("rowsQuickSelection") << int(RowsQuickSelection);
    QTest::newRow("rowFrozenButtonVisible") << int(RowFrozenButtonVisible);
    QTest::newRow("frozenPlaceQuickSelection") << int(FrozenPlaceQuickSelection);
    QTest::newRow("fixedSeparatorColor") << int(FixedSeparatorColor);
    QTest::newRow("fixedSeparatorWidth") << int(FixedSeparatorWidth);
    QTest::newRow("fixedSeparatorPen") << int(FixedSeparatorPen);
    QTest::newRow("columnHorSizingEnabled") << int(ColumnHorSizing);
    QTest::newRow("rowSizingEnabled") << int(RowSizing);
    QTest::newRow("showResizeContent") << int(ShowResizeContent);
    QTest::newRow("cellHeight") << int(CellHeight);
    QTest::newRow("zoomFactor") << int(ZoomFactor);
    QTest::newRow("groupsHeader") << int(GroupsHeader);
}

namespace
{
// Pixels of one colour along the middle line of the rows.
int pixelsOf(const QImage &image, int y, QRgb colour)
{
    // Counts along a single line, so a vertical separator adds about its own width: 2 pixels wide
    // gives a count near 2. The caller must pass a y inside the image.
    int count = 0;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        // A pixel matches when each channel is less than 20 away, which lets slightly blended
        // edges count. For pure red, (240, 15, 15) matches with differences of 15, while (230, 0,
        // 0) does not, being 25 off.
        if (qAbs(qRed(p) - qRed(colour)) < 20 && qAbs(qGreen(p) - qGreen(colour)) < 20
            && qAbs(qBlue(p) - qBlue(colour)) < 20)
            ++count;
    }
    return count;
}

// Takes the viewport as it stands and does not settle first, so callers run f.settle() after
// changing an option. The fixed format makes pixel() read plain RGB values whatever the platform
// grabs.
QImage shot(RowHeaderFixture &f)
{
    return f.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
} // namespace

// Each row builds its own fixture, so an option set by one row cannot leak into the next. Most
// cases check the state before the change as well as after it; without the first check, an option
// that does nothing could pass because the result was already there.
void tst_GridTableOptions::walk()
{
    QFETCH(int, option);
    RowHeaderFixture f;
    GridTableViewOptions *o = f.view->tableOptions();
    f.view->options()->setSelectionPolicy(GridViewOptions::MultiRowSelection);
    f.settle();
    // Columns and header primitives are looked up on each call, so a check made after settle()
    // reads what the view holds then and not a result kept from before the relayout.
    auto column = [&f](int i) { return f.view->getColumn(i); };
    auto primitive = [&](int i) { return GridColumnBasePrivate::columnPrimitive(column(i)); };
    // Where the rows start on the grid: the first row header's top.
    auto rowsTop = [&f] { return f.header(0)->mapToSite(QPoint(0, 0)).y(); };
    GridViewOptions *general = f.view->options();
    switch (Option(option)) {
    case ColumnAutoWidth: {
        // Turned off explicitly first, so that the case does not depend on the default and sees
        // the option change in both directions.
        o->setColumnAutoWidth(false);
        f.settle();
        const int panel = f.root()->headerPanel()->width();
        // right() of an integer rectangle is the last pixel inside it, so one is added to get the
        // outer edge: a header at x 300 that is 100 wide has right() 399 and ends at 400. With the
        // option off, the columns must stop short of the panel.
        QVERIFY(primitive(3)->rect().right() + 1 < panel);
        // The last column can be resized only while its width is its own; once it takes what is
        // left, the same question must answer no.
        QVERIFY(f.view->isHorizontalResizable(column(3)));
        o->setColumnAutoWidth(true);
        f.settle();
        // The columns fill the header; the last takes what is left.
        QVERIFY(qAbs(primitive(3)->rect().right() + 1 - f.root()->headerPanel()->width()) <= 1);
        QVERIFY(!f.view->isHorizontalResizable(column(3)));
        break;
    }
    case ColumnsHeader: {
        QVERIFY(primitive(0)->visibility());
        // Kept as the reference for both halves of the case: the rows must rise above it when the
        // headers go, and come back to exactly this value when they return.
        const int top = f.header(0)->mapToSite(QPoint(0, 0)).y();
        o->setColumnsHeader(false);
        f.settle();
        // Either form of absence is accepted: the primitive may be marked invisible, or stay
        // visible with no height.
        QVERIFY(!primitive(0)->visibility() || primitive(0)->height() <= 0);
        // The rows move up into the room the header took.
        QVERIFY2(f.header(0)->mapToSite(QPoint(0, 0)).y() < top,
                 qPrintable(QStringLiteral("%1 -> %2, header panel %3")
                                .arg(top)
                                .arg(f.header(0)->mapToSite(QPoint(0, 0)).y())
                                .arg(f.root()->headerPanel()->height())));
        // And give it back when the headers return.
        o->setColumnsHeader(true);
        f.settle();
        QVERIFY(primitive(0)->visibility() && primitive(0)->height() > 0);
        QCOMPARE(f.header(0)->mapToSite(QPoint(0, 0)).y(), top);
        break;
    }
    case ColumnsQuickMenuVisible:
    case ColumnsQuickCustomization: {
        // The glyph in the corner stands for quick customization here. Each of the two options
        // must remove it alone, so one case serves both and changes just the option its row names.
        QVERIFY(!f.corner()->glyphRect().isEmpty());
        if (option == ColumnsQuickMenuVisible)
            o->setColumnsQuickMenuVisible(false);
        else
            o->setColumnsQuickCustomization(false);
        f.settle();
        QVERIFY(f.corner()->glyphRect().isEmpty());
        break;
    }
    case ColumnsQuickCustomizationToolTip: {
        o->setColumnsQuickCustomizationToolTip(QStringLiteral("Pick the columns"));
        f.settle();
        const QPoint at = f.centre(f.corner());
        // The help event is sent straight to the viewport, which avoids waiting for the hover
        // delay. sendEvent() delivers it before returning and does not take ownership, so the
        // event can live on the stack and the tool tip text can be read on the next line.
        QHelpEvent help(QEvent::ToolTip, at, f.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(f.viewport(), &help);
        QCOMPARE(QToolTip::text(), QStringLiteral("Pick the columns"));
        // The tool tip is shared by the whole application, so it is dismissed here and not left
        // for the rows that follow.
        QToolTip::hideText();
        break;
    }
    case ColumnsQuickCustomizationMaxDropDownCount: {
        // Sets the limit while the popup is closed, opens it, measures it and closes it again, so
        // each call measures a fresh opening.
        auto openHeight = [&f](int count) {
            f.view->tableOptions()->setColumnsQuickCustomizationMaxDropDownCount(count);
            f.view->showQuickColumnsCustomization(f.grid->mapToGlobal(QPoint(0, 0)));
            f.settle();
            const int h = f.corner()->popup()->height();
            f.corner()->popup()->hide();
            return h;
        };
        // The two heights are compared with each other, not with fixed numbers, so the style's row
        // height does not matter. The table has several columns, so a limit of 20 must give a
        // taller list than a limit of 1.
        const int all = openHeight(20);
        const int one = openHeight(1);
        QVERIFY2(one < all, qPrintable(QStringLiteral("%1 / %2").arg(one).arg(all)));
        // A list open while the count changes follows at once.
        f.view->tableOptions()->setColumnsQuickCustomizationMaxDropDownCount(20);
        // The limit has just been put back to 20, because the last openHeight() call left it at 1
        // and the popup would otherwise open at the small height already.
        f.view->showQuickColumnsCustomization(f.grid->mapToGlobal(QPoint(0, 0)));
        f.settle();
        QCOMPARE(f.corner()->popup()->height(), all);
        // The popup is not hidden between the two measurements: the point is that an open list
        // shrinks, which closing and reopening it would not show.
        f.view->tableOptions()->setColumnsQuickCustomizationMaxDropDownCount(1);
        f.settle();
        QCOMPARE(f.corner()->popup()->height(), one);
        f.corner()->popup()->hide();
        break;
    }
    case RowsQuickSelection:
        // The button must be hidden at first, or its being visible afterwards would prove nothing.
        QVERIFY(!f.header(0)->selectButton()->visibility());
        o->setRowsQuickSelection(true);
        f.settle();
        QVERIFY(f.header(0)->selectButton()->visibility());
        // The same option also governs the select button in the corner, so both places are
        // checked.
        QVERIFY(f.corner()->selectButton()->visibility());
        break;
    case RowFrozenButtonVisible:
        QVERIFY(!f.header(0)->frozenButton()->visibility());
        o->setRowFrozenButtonVisible(true);
        f.settle();
        QVERIFY(f.header(0)->frozenButton()->visibility());
        break;
    case FrozenPlaceQuickSelection:
        QVERIFY(!f.corner()->frozenPlaceButton()->visibility());
        o->setFrozenPlaceQuickSelection(true);
        f.settle();
        QVERIFY(f.corner()->frozenPlaceButton()->visibility());
        break;
    case FixedSeparatorColor:
    case FixedSeparatorWidth:
    case FixedSeparatorPen: {
        // The separator marks the edge of the fixed columns, so one column is fixed before there
        // is anything to measure.
        column(0)->setFixedPosition(Zarvel::AtBeginning);
        const QRgb red = qRgb(255, 0, 0);
        // All three rows start from a red separator 2 pixels wide. The colour and width are set
        // here so that the later counts have a known start, whatever the defaults are.
        o->setFixedSeparatorColor(QColor(red));
        o->setFixedSeparatorWidth(2);
        f.settle();
        // The line sampled runs through the middle of row 3, away from the row's upper and lower
        // edges, where horizontal grid lines would be crossed.
        const int y = f.centre(f.header(3)).y();
        const int before = pixelsOf(shot(f), y, red);
        // Without this check, the later comparisons with zero red pixels would also pass on a
        // table that draws no separator at all.
        QVERIFY2(before >= 1, "no separator drawn");
        if (option == FixedSeparatorColor) {
            o->setFixedSeparatorColor(QColor(0, 0, 255));
            f.settle();
            // Both halves are needed: red gone shows that the old colour is dropped, and at least
            // as many blue pixels show that the line was recoloured and not just removed.
            QCOMPARE(pixelsOf(shot(f), y, red), 0);
            QVERIFY(pixelsOf(shot(f), y, qRgb(0, 0, 255)) >= before);
        } else if (option == FixedSeparatorWidth) {
            o->setFixedSeparatorWidth(6);
            f.settle();
            // The colour stays red and only the width goes from 2 to 6, so the red count on the
            // same line must rise.
            QVERIFY(pixelsOf(shot(f), y, red) > before);
        } else {
            QPen pen(QColor(0, 160, 0));
            // The pen differs from the earlier settings in both colour and width, so a pen set as
            // a whole has to win over the colour set on its own before it.
            pen.setWidth(4);
            o->setFixedSeparatorPen(pen);
            f.settle();
            QCOMPARE(pixelsOf(shot(f), y, red), 0);
            QVERIFY(pixelsOf(shot(f), y, qRgb(0, 160, 0)) >= 1);
        }
        break;
    }
    case ColumnHorSizing:
        // Asked before the option changes, to show that column 1 can be resized in the first place
        // and that the later no comes from the option.
        QVERIFY(f.view->isHorizontalResizable(column(1)));
        o->setColumnHorSizingEnabled(false);
        f.settle();
        QVERIFY(!f.view->isHorizontalResizable(column(1)));
        break;
    case RowSizing: {
        GridTableRowHeaderPrimitive *header = f.header(2);
        // A point in the header's own coordinates, on its last pixel row, where a row is gripped
        // to resize it: a header 40 high gives y 39.
        const QPoint band(header->width() / 2, header->height() - 1);
        // Off first, then on, so both answers are seen for the same point whatever the default is.
        o->setRowSizingEnabled(false);
        f.settle();
        QVERIFY(!header->isMouseUnderRowResizer(band));
        o->setRowSizingEnabled(true);
        f.settle();
        QVERIFY(f.header(2)->isMouseUnderRowResizer(band));
        break;
    }
    case ShowResizeContent: {
        // Dragging a column's edge: live, the header follows the pointer;
        // otherwise only the drop sets the width.
        for (const bool live : { false, true }) {
            o->setShowResizeContent(live);
            f.settle();
            const GraphicPrimitive *h = primitive(1);
            const int width = h->width();
            // The last pixel inside the header, at half its height. It is mapped first to the site
            // and then through visualPos() to the viewport, since the mouse events below take
            // viewport positions.
            const QPoint edge = f.viewport()->visualPos(h->mapToSite(QPoint(h->width() - 1, h->height() / 2)));
            // The pointer is brought to the edge before the press, as with a real mouse, so the
            // view sees it there first.
            QTest::mouseMove(f.viewport(), edge);
            QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, edge);
            // Both moves are measured from the edge, so the pointer ends 20 to the right, not 30.
            // A header 100 wide must reach 120.
            QTest::mouseMove(f.viewport(), edge + QPoint(10, 0));
            QTest::mouseMove(f.viewport(), edge + QPoint(20, 0));
            f.settle();
            // Checked while the button is still down, the only moment at which the two modes
            // differ: a width of 100 reads 120 when live and still 100 otherwise. After the
            // release both must read 120.
            QCOMPARE(primitive(1)->width(), live ? width + 20 : width);
            QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, edge + QPoint(20, 0));
            f.settle();
            QCOMPARE(primitive(1)->width(), width + 20);
        }
        break;
    }
    case CellHeight: {
        const int height = f.header(1)->height();
        // The top of row 1 depends on the height of row 0 above it, so comparing it later shows
        // that the new height reached another row too.
        const int second = f.header(1)->mapToSite(QPoint(0, 0)).y();
        general->setCellHeight(height + 20);
        f.settle();
        // At least, not exactly: the row may be taller than the cell height it was given, but not
        // lower.
        QVERIFY2(f.header(1)->height() >= height + 20,
                 qPrintable(QStringLiteral("%1 -> %2").arg(height).arg(f.header(1)->height())));
        QVERIFY(f.header(1)->mapToSite(QPoint(0, 0)).y() > second);
        break;
    }
    case ZoomFactor: {
        const int row = f.header(1)->height();
        // This local hides the column lambda for the rest of the case. primitive() still works,
        // since it captured the lambda and not this number.
        const int column = primitive(1)->width();
        general->setZoomFactor(2.0);
        f.settle();
        // The factor is 2, but the check asks for more than one and a half times the size, leaving
        // room for rounding and for parts that do not scale: a row of 20 must exceed 30.
        QVERIFY2(f.header(1)->height() > row * 3 / 2,
                 qPrintable(QStringLiteral("%1 -> %2").arg(row).arg(f.header(1)->height())));
        QVERIFY(primitive(1)->width() > column * 3 / 2);
        break;
    }
    case GroupsHeader: {
        // The group-by box above the header takes room only while shown.
        general->setGroupsHeader(true);
        f.settle();
        // Measured with the box switched on explicitly, so the default does not matter. The rows
        // must rise when it goes and return to exactly this position when it is shown again.
        const int shown = rowsTop();
        general->setGroupsHeader(false);
        f.settle();
        QVERIFY2(rowsTop() < shown, qPrintable(QStringLiteral("%1 -> %2").arg(shown).arg(rowsTop())));
        general->setGroupsHeader(true);
        f.settle();
        QCOMPARE(rowsTop(), shown);
        break;
    }
    }
}

namespace
{
// Pixels that differ by more than a rounding step in any channel.
int changedPixels(const QImage &a, const QImage &b)
{
    // Pictures of different sizes cannot be compared pixel by pixel, so a change of size counts as
    // a change of each pixel of the first picture.
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Reading a scan line as QRgb values requires 32 bits per pixel in both pictures.
        // gridShot() guarantees this by converting to RGB32; a picture from elsewhere must be
        // converted first.
        const QRgb *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            // A difference of 3 is still ignored and 4 counts, and one channel is enough: 100
            // against 103 is the same, 100 against 104 is changed.
            if (qAbs(qRed(p[x]) - qRed(q[x])) > 3 || qAbs(qGreen(p[x]) - qGreen(q[x])) > 3
                || qAbs(qBlue(p[x]) - qBlue(q[x])) > 3)
                ++count;
        }
    }
    return count;
}

// Settles first, so pending layout work is in the picture. It grabs the whole grid and not just
// the viewport, because some options change what lies around the viewport, such as borders and
// scroll bars.
QImage gridShot(RowHeaderFixture &f)
{
    f.settle();
    return f.grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// How the walk knows an option did what it says.
enum Effect
{
    // The grid looks different once the option is set.
    Picture,
    // The option acts only inside an interaction or a later event (named
    // in the row); setting it changes nothing on the screen, which the
    // walk checks: the picture stays as it was.
    Later,
    // A check of its own.
    Check
};

// One row of the inherited walk. inherited() runs prepare, takes a picture, runs apply, takes
// another, and then judges by effect. What must exist beforehand belongs in prepare; the option
// under test belongs in apply, or the two pictures will not show it.
struct InheritedOption
{
    // Also the title of the test row. A pointer is enough because the names are string literals,
    // which outlive the list they are listed in.
    const char *name;
    Effect effect;
    // Called for each row, so it must hold a function: calling an empty std::function throws. Rows
    // with nothing to prepare pass the lambda that does nothing.
    std::function<void(RowHeaderFixture &)> prepare;
    std::function<void(RowHeaderFixture &)> apply;
    // For Check: an empty text when the effect is there, else what is wrong.
    std::function<QString(RowHeaderFixture &)> check = {};
    // Handed to the fixture as its row count. Fields are filled by position, so a row that sets
    // this must write {} for check first; the scrolling options do so to get 60 rows.
    int rows = 6;
};

// Gives the column as a GridColumn, for setters the view's own return type does not offer. The
// result is null for an index or type that does not fit, and callers use it unchecked, so pass
// only columns the fixture has.
GridColumn *columnOf(RowHeaderFixture &f, int i)
{
    return qobject_cast<GridColumn *>(f.view->getColumn(i));
}

// Gives column 1 just two values and groups by it. With 6 rows, rows 0, 2 and 4 become "even" and
// rows 1, 3 and 5 "odd", so there are two groups of three and a group row comes first.
void groupBySecond(RowHeaderFixture &f)
{
    for (int r = 0; r < f.model.rowCount(); ++r)
        f.model.item(r, 1)->setText(r % 2 ? QStringLiteral("odd") : QStringLiteral("even"));
    columnOf(f, 1)->setGroupIndex(0);
}

void filterAndShowPanel(RowHeaderFixture &f)
{
    auto *tree = new GridFilterGroupCondition;
    tree->addValue(0, Qt::DisplayRole, QStringLiteral("r1c0"));
    // The condition and the panel are set inside one update, so the view handles them together.
    f.view->beginUpdate();
    f.view->filter()->setCondition(tree, true);
    f.view->showFilterPanel();
    f.view->endUpdate();
}

void withPreview(RowHeaderFixture &f)
{
    f.view->options()->setPreviewRowEnabled(true);
}

void decorate(RowHeaderFixture &f)
{
    // Gives one cell a picture, since switching model decoration off can only be seen where there
    // is a decoration to lose.
    QPixmap red(12, 12);
    red.fill(Qt::red);
    f.model.item(0, 0)->setData(red, Qt::DecorationRole);
}

void clickCell(RowHeaderFixture &f, int row, int column)
{
    GridTableRowHeaderPrimitive *header = f.header(row);
    GraphicPrimitive *h = GridColumnBasePrivate::columnPrimitive(f.view->getColumn(column));
    // The point is put together from two headers: x from the middle of the column's header, y from
    // the middle of the row's header. For row 2 and column 1 that is the centre of the cell where
    // they cross. Both are site coordinates, which visualPos() then turns into a viewport
    // position.
    const QPoint site(h->mapToSite(QPoint(h->width() / 2, 0)).x(), header->mapToSite(QPoint(0, header->height() / 2)).y());
    const QPoint at = f.viewport()->visualPos(site);
    // Does not settle afterwards; callers read the selection directly or let gridShot() settle.
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Builds the whole list anew on each call. inherited_data() and inherited() call it separately and
// share only an index, so the list must come out in the same order each time.
QList<InheritedOption> inheritedOptions()
{
    auto none = [](RowHeaderFixture &) {};
    // The lambdas below capture this helper and the font by value, because they are stored in the
    // list and run after this function has returned; references to its locals would dangle.
    auto o = [](RowHeaderFixture &f) { return f.view->options(); };
    // Large and bold, so that text drawn with it differs clearly from the default font in the
    // picture.
    QFont big;
    big.setPixelSize(22);
    big.setBold(true);
    QList<InheritedOption> list = {
        { "showWaitCursor (the cursor while the controller sorts or groups)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setShowWaitCursor(false); } },
        { "scrollBars (stored: the grid puts its view to automatic bars)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setScrollBars(Zarvel::ScrollNone); } },
        { "rowStyle", Picture, none, [o](RowHeaderFixture &f) { o(f)->setRowStyle(GridViewLayoutOptions::RowStyleOffice); } },
        { "gridLines", Picture, none, [o](RowHeaderFixture &f) { o(f)->setGridLines(Zarvel::LinesNone); } },
        { "gridLinePen", Picture, none, [o](RowHeaderFixture &f) { o(f)->setGridLinePen(QPen(Qt::red, 2)); } },
        { "gridLineWidth", Picture, none, [o](RowHeaderFixture &f) { o(f)->setGridLineWidth(4); } },
        { "gridLineColor", Picture, none, [o](RowHeaderFixture &f) { o(f)->setGridLineColor(Qt::red); } },
        { "gridLineBrush", Picture, none, [o](RowHeaderFixture &f) { o(f)->setGridLineBrush(QBrush(Qt::red)); } },
        { "cellWidth (card views: the width of a card's cells)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setCellWidth(200); } },
        { "cellFont", Picture, none, [o, big](RowHeaderFixture &f) { o(f)->setCellFont(big); } },
        { "groupRowFont", Picture, groupBySecond, [o, big](RowHeaderFixture &f) { o(f)->setGroupRowFont(big, -1); } },
        { "groupsHeaderBrush", Picture, none, [o](RowHeaderFixture &f) { o(f)->setGroupsHeaderBrush(QBrush(Qt::red)); } },
        { "groupsHeaderBorderPen", Picture, none,
          [o](RowHeaderFixture &f) { o(f)->setGroupsHeaderBorderPen(QPen(Qt::red, 3)); } },
        { "backgroundColor", Picture, none, [o](RowHeaderFixture &f) { o(f)->setBackgroundColor(Qt::red); } },
        { "transparentBackground", Picture,
          [](RowHeaderFixture &f) {
              // What shows through is the widget under the grid.
              auto *under = new QWidget;
              // Painted red, so the change is plain once the grid lets it through. A background
              // that looks like the grid's own could leave the two pictures the same.
              QPalette p = under->palette();
              p.setColor(QPalette::Window, Qt::red);
              under->setPalette(p);
              under->setAutoFillBackground(true);
              // As large as the grid, so there is red behind all of it.
              under->resize(f.grid->size());
              // Changing the parent hides a widget in Qt, so the grid is shown again below.
              f.grid->setParent(under);
              f.grid->move(0, 0);
              f.grid->show();
              under->show();
              // The new widget has no parent, so its life is tied to the grid's. It must be
              // deleted later and not at once: the signal comes while the grid is being destroyed
              // as its child, and deleting the parent at that moment would delete the grid a
              // second time.
              QObject::connect(f.grid, &QObject::destroyed, under, &QObject::deleteLater);
          },
          [o](RowHeaderFixture &f) { o(f)->setTransparentBackground(true); } },
        { "zoomEnabled", Picture, [o](RowHeaderFixture &f) { o(f)->setZoomFactor(2.0); },
          [o](RowHeaderFixture &f) { o(f)->setZoomEnabled(false); } },
        { "zoomIndicatorActive", Check, [o](RowHeaderFixture &f) { o(f)->setZoomIndicatorActive(false); },
          [o](RowHeaderFixture &f) { o(f)->setZoomFactor(1.5); },
          [o](RowHeaderFixture &f) {
              // The indicator was switched off in prepare and apply then zoomed to 1.5, so none
              // may show now. No primitive at all is as good as a hidden one.
              GridZoomIndicatorPrimitive *off = f.root()->zoomIndicator();
              if (off && off->visibility())
                  return QStringLiteral("an indicator shows while it is off");
              o(f)->setZoomIndicatorActive(true);
              // Has to differ from the 1.5 already set, so that this is a change of zoom. The
              // indicator is then asked for again, since the first answer may have been null.
              o(f)->setZoomFactor(1.75);
              GridZoomIndicatorPrimitive *on = f.root()->zoomIndicator();
              return on && on->visibility() ? QString() : QStringLiteral("no indicator once it is on");
          } },
        { "mainMenuDisabled (the view's context menu on a right click)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setMainMenuDisabled(true); } },
        { "selectionPolicy", Check, none,
          [o](RowHeaderFixture &f) { o(f)->setSelectionPolicy(GridViewOptions::IgnoreSelection); },
          [o](RowHeaderFixture &f) {
              // Apply has set IgnoreSelection, which replaces the policy that inherited() gives
              // each row, so the first click must leave row 2 unselected.
              GridModelController *c = f.view->modelController();
              clickCell(f, 2, 1);
              if (c->isRowSelected(c->getGridRow(2)))
                  return QStringLiteral("a click selects under IgnoreSelection");
              // The second half shows that clicks do reach the cells; otherwise the first half
              // could pass because the click missed. Another row is used, so that the first click
              // cannot account for the result.
              o(f)->setSelectionPolicy(GridViewOptions::RowSelection);
              clickCell(f, 3, 1);
              return c->isRowSelected(c->getGridRow(3)) ? QString() : QStringLiteral("a click does not select a row");
          } },
        { "alternatingRowColors", Picture, none, [o](RowHeaderFixture &f) { o(f)->setAlternatingRowColors(false); } },
        { "groupRowHeight", Picture, groupBySecond, [o](RowHeaderFixture &f) { o(f)->setGroupRowHeight(60); } },
        { "groupSummaryPlace", Picture, groupBySecond,
          [o](RowHeaderFixture &f) { o(f)->setGroupSummaryPlace(GridViewLayoutOptions::SummaryRowFooter); } },
        { "groupKeepLevelExpanded (groups of that level stay open when collapsed)", Check, groupBySecond,
          [o](RowHeaderFixture &f) { o(f)->setGroupKeepLevelExpanded(0); },
          [](RowHeaderFixture &f) {
              GridModelController *c = f.view->modelController();
              // With the rows grouped, row 0 is the first group's own row, at level 0, the level
              // that apply told the view to keep open. It is fetched again after the collapse, so
              // the answer comes from the current state.
              const GridRow group = c->getGridRow(0);
              c->collapseRow(group);
              return c->getGridRow(0).isGroupExpanded() ? QString() : QStringLiteral("a kept level collapsed");
          } },
        { "keepFocusedRow (the focus when the rows change)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setKeepFocusedRow(false); } },
        { "previewRowEnabled", Picture, none, [o](RowHeaderFixture &f) { o(f)->setPreviewRowEnabled(true); } },
        { "previewRowExpandStyle", Picture, withPreview,
          [o](RowHeaderFixture &f) { o(f)->setPreviewRowExpandStyle(GridViewLayoutOptions::PreviewExpandTextButton); } },
        { "previewExpandButtonVisible", Picture, withPreview,
          [o](RowHeaderFixture &f) { o(f)->setPreviewExpandButtonVisible(true); } },
        { "rowAutoHeight", Picture,
          [](RowHeaderFixture &f) {
              // A memo lays a long value out over several lines.
              columnOf(f, 0)->setEditorType(GridEditor::Memo);
              // Ten words, meant to need several lines at the column's width; a short value would
              // fit on one line and leave the row height as it was.
              f.model.item(0, 0)->setText(QStringLiteral("one two three four five six seven eight nine ten"));
          },
          [o](RowHeaderFixture &f) { o(f)->setRowAutoHeight(true); } },
        { "scrollRowStyle", Picture, none,
          [o](RowHeaderFixture &f) { o(f)->setScrollRowStyle(Zarvel::ScrollByPixel); }, {}, 60 },
        { "columnAutoScroll (while a column is dragged near an edge)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setColumnAutoScroll(false); } },
        { "rowsAutoScroll (while a selection is dragged near an edge)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setRowsAutoScroll(false); } },
        { "columnHeight", Picture, none, [o](RowHeaderFixture &f) { o(f)->setColumnHeight(60); } },
        { "autoCreateColumns", Check, none, [o](RowHeaderFixture &f) { o(f)->setAutoCreateColumns(false); },
          [](RowHeaderFixture &f) {
              // Columns already made are not the subject, so a second model is set to see whether
              // columns are made for it. Its size differs from the fixture's; one column for each
              // of its own would be reported as "5 columns made".
              QStandardItemModel other(3, 5);
              f.view->setModel(&other);
              // Counted before the fixture's model goes back, and that must happen before this
              // block ends, because the other model is a local and the view would be left pointing
              // at it.
              const int count = f.view->getColumnCount();
              f.view->setModel(&f.model);
              return count == 0 ? QString() : QStringLiteral("%1 columns made").arg(count);
          } },
        { "modelDecoration", Picture, decorate, [o](RowHeaderFixture &f) { o(f)->setModelDecoration(false); } },
        { "selectedDecorationOpacity", Picture,
          [](RowHeaderFixture &f) {
              // A colour as decoration is the cell's background, which a
              // selected cell shows at that opacity.
              f.model.item(0, 0)->setData(QColor(Qt::red), Qt::DecorationRole);
              // The click lands in column 1 but selects the whole row under the row policy, so the
              // coloured cell in column 0 is selected without being the one clicked.
              clickCell(f, 0, 1);
          },
          [o](RowHeaderFixture &f) { o(f)->setSelectedDecorationOpacity(0.0); } },
        { "rubberBandSelection (while cells are dragged over)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setRubberBandSelection(false); } },
        { "borderColor (the column filter popup's frame)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setBorderColor(Qt::red); } },
        { "groupsHeaderHeight", Picture, none, [o](RowHeaderFixture &f) { o(f)->setGroupsHeaderHeight(90); } },
        { "groupsHeaderText", Picture, none,
          [o](RowHeaderFixture &f) { o(f)->setGroupsHeaderText(QStringLiteral("WWWW WWWW WWWW")); } },
        { "filterEnabled", Check, none, [o](RowHeaderFixture &f) { o(f)->setFilterEnabled(false); },
          [](RowHeaderFixture &f) {
              // Asks the column itself, so the answer does not depend on how the button is drawn.
              return columnOf(f, 0)->isFilterButtonVisible() ? QStringLiteral("the filter button stays")
                                                              : QString();
          } },
        { "filterPanelHeight", Picture, filterAndShowPanel,
          [o](RowHeaderFixture &f) { o(f)->setFilterPanelHeight(70); } },
        { "filterAutoHide", Picture, filterAndShowPanel, [o](RowHeaderFixture &f) { o(f)->setFilterAutoHide(true); } },
        { "columnFilterPopupStyled (the column filter popup's look)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setColumnFilterPopupStyled(false); } },
        { "dragEnabled (a drag from the cells)", Later, none, [o](RowHeaderFixture &f) { o(f)->setDragEnabled(false); } },
        { "supportedDropActions (a drop on the cells)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setSupportedDropActions(Qt::CopyAction); } },
        { "modelItemsDragEnabled (a drag from the cells)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setModelItemsDragEnabled(true); } },
        { "summaryMenuDisabled (a right click on a summary)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setSummaryMenuDisabled(true); } },
        { "findColumnList (the columns the find panel searches)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setFindColumnList({ QStringLiteral("c1") }); } },
        { "newRowPlace", Picture, none, [o](RowHeaderFixture &f) { o(f)->setNewRowPlace(Zarvel::AtBeginning); } },
        { "newRowText", Picture, [o](RowHeaderFixture &f) { o(f)->setNewRowPlace(Zarvel::AtBeginning); },
          [o](RowHeaderFixture &f) { o(f)->setNewRowText(QStringLiteral("WWWW WWWW")); } },
        { "footerSummaryVisible", Picture, none, [o](RowHeaderFixture &f) { o(f)->setFooterSummaryVisible(true); } },
        { "columnHidingEnabled", Check, none, [o](RowHeaderFixture &f) { o(f)->setColumnHidingEnabled(false); },
          [](RowHeaderFixture &f) {
              return f.view->checkRemove(f.view->getColumn(1)) ? QStringLiteral("a column may be hidden") : QString();
          } },
        { "columnMovingEnabled", Check, none, [o](RowHeaderFixture &f) { o(f)->setColumnMovingEnabled(false); },
          [o](RowHeaderFixture &f) {
              // Tested both off and on: a refusal alone could have some other cause, so moving
              // must be allowed again once the option is back.
              if (f.view->checkMove(f.view->getColumn(1)))
                  return QStringLiteral("a column may be moved");
              o(f)->setColumnMovingEnabled(true);
              return f.view->checkMove(f.view->getColumn(1)) ? QString() : QStringLiteral("no column may be moved");
          } },
        { "lastColumnMovingEnabled", Check,
          [](RowHeaderFixture &f) {
              // Hides columns 1 to 3, so column 0 is the only visible one, the situation this
              // option is about.
              for (int i = 1; i < 4; ++i)
                  f.view->getColumn(i)->setVisible(false);
          },
          [o](RowHeaderFixture &f) { o(f)->setLastColumnMovingEnabled(true); },
          [o](RowHeaderFixture &f) {
              // Apply switched the option on, so the move must be allowed here; it is then
              // switched off below and must be refused.
              if (!f.view->checkMove(f.view->getColumn(0)))
                  return QStringLiteral("the only column may not be moved");
              o(f)->setLastColumnMovingEnabled(false);
              return f.view->checkMove(f.view->getColumn(0)) ? QStringLiteral("the only column may be moved")
                                                              : QString();
          } },
        { "columnHidingOnGroupingEnabled (a column dropped on the group box)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setColumnHidingOnGroupingEnabled(false); } },
        { "rowRemoveEnabled (card views: a card's remove button)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setRowRemoveEnabled(false); } },
        { "fastScrollEffect (rows coming into view while scrolling)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setFastScrollEffect(true); } },
        { "focusFollowsMouse (the pointer moving over the cells)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setFocusFollowsMouse(true); } },
        { "previewRowHeight", Picture, withPreview, [o](RowHeaderFixture &f) { o(f)->setPreviewRowHeight(110); } },
        { "previewRowText", Picture,
          [o](RowHeaderFixture &f) {
              withPreview(f);
              // The text belongs to the expand button, so the preview must be on and the button in
              // its text style before the first picture.
              o(f)->setPreviewRowExpandStyle(GridViewLayoutOptions::PreviewExpandTextButton);
          },
          [o](RowHeaderFixture &f) { o(f)->setPreviewRowText(QStringLiteral("WWWWWWWW")); } },
        { "newRowHighlightEffect (a row the user adds)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setNewRowHighlightEffect(Zarvel::FlashEffect); } },
        { "newRowFlashInterval (a row the user adds)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setNewRowFlashInterval(400); } },
        { "newRowOpacity (a row the user adds)", Later, none, [o](RowHeaderFixture &f) { o(f)->setNewRowOpacity(0.2); } },
        { "columnHeaderHints (a header's tool tip)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setColumnHeaderHints(false); } },
        { "findPanelPlaceholderText", Check, [](RowHeaderFixture &f) { f.view->showFindPanel(); },
          [o](RowHeaderFixture &f) { o(f)->setFindPanelPlaceholderText(QStringLiteral("WWWW WWWW WWWW")); },
          [](RowHeaderFixture &f) {
              // Searches all levels below the grid by type. If the panel or its line edit is
              // missing, the text stays empty and the row fails with a message instead of using a
              // null pointer.
              auto *panel = f.grid->findChild<GridFindPanelWidget *>();
              const QString shown = panel && panel->lineEdit() ? panel->lineEdit()->placeholderText() : QString();
              return shown == QStringLiteral("WWWW WWWW WWWW") ? QString() : QStringLiteral("shows ") + shown;
          } },
        { "allowFilterEditor", Picture, filterAndShowPanel,
          [o](RowHeaderFixture &f) { o(f)->setAllowFilterEditor(false); } },
        { "columnFont", Picture, none, [o, big](RowHeaderFixture &f) { o(f)->setColumnFont(big); } },
        { "columnPen", Picture, none, [o](RowHeaderFixture &f) { o(f)->setColumnPen(QPen(Qt::red, 3)); } },
        { "cellPalette", Picture, none,
          [o](RowHeaderFixture &f) {
              QPalette p = f.grid->palette();
              // Both base roles are changed, so plain and alternating rows alike turn red. The
              // palette starts from the grid's own, which leaves the other colours as they are.
              p.setColor(QPalette::Base, Qt::red);
              p.setColor(QPalette::AlternateBase, Qt::red);
              o(f)->setCellPalette(p);
          } },
        { "groupPalette", Picture, groupBySecond,
          [o](RowHeaderFixture &f) {
              QPalette p;
              p.setColor(QPalette::Dark, Qt::red);
              // Level 0 is the level groupBySecond() creates, so the palette meets group rows that
              // are on the screen.
              o(f)->setGroupPalette(0, p);
          } },
        { "sortEnabled", Picture, [](RowHeaderFixture &f) { columnOf(f, 0)->setSortOrder(Zarvel::SortDescending); },
          [o](RowHeaderFixture &f) { o(f)->setSortEnabled(false); } },
        { "groupSortEnabled", Picture, [](RowHeaderFixture &f) { columnOf(f, 0)->setSortOrder(Zarvel::SortDescending); },
          [o](RowHeaderFixture &f) { o(f)->setGroupSortEnabled(false); } },
        { "groupingEnabled", Picture, groupBySecond, [o](RowHeaderFixture &f) { o(f)->setGroupingEnabled(false); } },
        { "groupsHeaderColor", Picture, none, [o](RowHeaderFixture &f) { o(f)->setGroupsHeaderColor(Qt::red); } },
        { "groupsHeaderTextColor", Picture, none, [o](RowHeaderFixture &f) { o(f)->setGroupsHeaderTextColor(Qt::red); } },
        { "groupsHeaderTextFont", Picture, none, [o, big](RowHeaderFixture &f) { o(f)->setGroupsHeaderTextFont(big); } },
        { "dropEnabled", Check, none, [o](RowHeaderFixture &f) { o(f)->setDropEnabled(true); },
          [o](RowHeaderFixture &f) {
              // On was set by apply; off is tried below, so the grid must follow the option in
              // both directions.
              if (!f.grid->acceptDrops())
                  return QStringLiteral("the grid takes no drops");
              o(f)->setDropEnabled(false);
              return f.grid->acceptDrops() ? QStringLiteral("the grid still takes drops") : QString();
          } },
        { "dragDropMode", Check, none, [o](RowHeaderFixture &f) { o(f)->setDragDropMode(QAbstractItemView::DropOnly); },
          [o](RowHeaderFixture &f) {
              // Drop only has two sides: the grid must take drops, and dragging must be off.
              // Either one alone is not enough.
              return f.grid->acceptDrops() && !o(f)->dragEnabled() ? QString()
                                                                    : QStringLiteral("drop only not followed");
          } },
        { "cellButtonAutoRaise (cell buttons under the pointer)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setCellButtonAutoRaise(true); } },
        { "fieldChooserEnabled", Check, [](RowHeaderFixture &f) { f.view->showFieldChooser(); },
          [o](RowHeaderFixture &f) { o(f)->setFieldChooserEnabled(false); },
          [](RowHeaderFixture &f) {
              // Prepare opened the chooser, so this checks that switching the option off closes
              // one already open. The find panel is tested in the same way.
              return f.view->isFieldChooserVisible() ? QStringLiteral("the field chooser stays") : QString();
          } },
        { "findEnabled", Check, [](RowHeaderFixture &f) { f.view->showFindPanel(); },
          [o](RowHeaderFixture &f) { o(f)->setFindEnabled(false); },
          [](RowHeaderFixture &f) {
              return f.view->isFindPanelVisible() ? QStringLiteral("the find panel stays") : QString();
          } },
        { "focusFrameEnabled", Picture,
          [](RowHeaderFixture &f) {
              // The grid gets the keyboard focus and a cell is clicked before the first picture,
              // so that there is a focus frame for the option to remove.
              f.grid->setFocus();
              clickCell(f, 1, 1);
          },
          [o](RowHeaderFixture &f) { o(f)->setFocusFrameEnabled(false); } },
        { "gestureEnabled", Check, none, [o](RowHeaderFixture &f) { o(f)->setGestureEnabled(true); },
          [](RowHeaderFixture &f) {
              return f.viewport()->testAttribute(Qt::WA_AcceptTouchEvents) ? QString()
                                                                           : QStringLiteral("no touch events");
          } },
        { "scrollBarsTransparent", Picture, none, [o](RowHeaderFixture &f) { o(f)->setScrollBarsTransparent(true); }, {},
          60 },
        { "borderWidth", Picture, [o](RowHeaderFixture &f) { o(f)->setBorderStyled(false); },
          [o](RowHeaderFixture &f) { o(f)->setBorderWidth(6); } },
        { "borderMargins", Picture, none, [o](RowHeaderFixture &f) { o(f)->setBorderMargins(QMargins(12, 12, 12, 12)); } },
        { "borderStyled", Picture, [o](RowHeaderFixture &f) { o(f)->setBorderWidth(3); },
          [o](RowHeaderFixture &f) { o(f)->setBorderStyled(!o(f)->borderStyled()); } },
        { "columnFilterPopupBorder (the column filter popup's frame)", Later, none,
          [o](RowHeaderFixture &f) { o(f)->setColumnFilterPopupBorder(QPen(Qt::red)); } },
    };
    return list;
}
} // namespace

// Every option the table view inherits from the general view options, set
// on a shown table (cellHeight, zoomFactor and groupsHeader are walked above): the grid looks different at once, or the option does
// what it says when asked, or (for options that act only inside a later
// interaction, named with the option) the picture stays as it was.
void tst_GridTableOptions::inherited_data()
{
    QTest::addColumn<int>("index");
    const QList<InheritedOption> list = inheritedOptions();
    // The position in the list is the only data. The name titles the row, so a failure names the
    // option and, for Later, the interaction it waits for.
    for (int i = 0; i < list.size(); ++i)
        QTest::newRow(list.at(i).name) << i;
}

void tst_GridTableOptions::inherited()
{
    QFETCH(int, index);
    // Copied by value: the list is a temporary that is gone after this statement, so a reference
    // into it would dangle.
    const InheritedOption option = inheritedOptions().at(index);
    RowHeaderFixture f(option.rows);
    // Set before the first picture, as is the selection policy, so both appear in the two pictures
    // alike and do not count as a change.
    f.view->tableOptions()->setRowsQuickSelection(true);
    f.view->options()->setSelectionPolicy(GridViewOptions::MultiRowSelection);
    // Must come before the first picture. If it ran later, its own effect, such as grouping the
    // rows, would be taken for the option's.
    option.prepare(f);
    const QImage before = gridShot(f);
    option.apply(f);
    const QImage after = gridShot(f);
    const int changed = changedPixels(before, after);
    switch (option.effect) {
    case Picture:
        // One pixel beyond the tolerance is enough: the check shows that the option reaches the
        // screen, not that it draws the right thing.
        QVERIFY2(changed > 0, "the grid looks the same");
        break;
    case Later:
        // Strict on purpose: if such an option starts to change the picture at once, this fails,
        // and its row then belongs under Picture.
        QVERIFY2(changed == 0, qPrintable(QStringLiteral("%1 pixels changed").arg(changed)));
        break;
    case Check: {
        // Runs after both pictures, so a check is free to change options, click or swap the model.
        // The pixel count plays no part here.
        const QString problem = option.check(f);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        break;
    }
    }
}

// Supplies main(), which creates the application object that widgets need and runs the slots. The
// include after it brings in the code moc generates, necessary because the class with Q_OBJECT is
// declared in a source file.
QTEST_MAIN(tst_GridTableOptions)
#include "tst_gridtableoptions.moc"
