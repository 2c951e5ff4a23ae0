// SPDX-License-Identifier: MIT
#include <cardgrid.h>
#include <grid.h>
#include <gridcardsummary.h>
#include <gridcolumn.h>
#include <grideditorrepository.h>
#include <grideventargs.h>
#include <gridglobal.h>
#include <gridhitinfo.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridnumericeditor.h>
#include <gridprimitivekinds.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridrowsprimitiveabstract.h>
#include <gridsummarylayout.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>

#include <QtCore/qhash.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

#include <algorithm>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qscrollbar.h>

#include <memory>

namespace
{
// One row of the model: appendRecord puts the city in column 0, the amount in column 1 and the
// quantity in column 2. The tests address columns by these numbers, so the order of the fields is
// also the order of the columns.
struct Record
{
    QString city;
    int amount;
    int quantity;
};

// Two cities, five orders: Lyon 10+20+30, Faro 4+6.
const QList<Record> orders = { { QStringLiteral("Lyon"), 10, 1 },
                               { QStringLiteral("Faro"), 4, 2 },
                               { QStringLiteral("Lyon"), 20, 3 },
                               { QStringLiteral("Faro"), 6, 4 },
                               { QStringLiteral("Lyon"), 30, 5 } };

// Walks the tree depth first, a parent before its children. Kind and visibility decide only
// whether the primitive itself is taken; its children are visited either way, so a match below a
// primitive of another kind is still found. The list is appended to and not cleared, so the caller
// passes an empty one.
void collect(GraphicPrimitive *primitive, int kind, QList<GraphicPrimitive *> &out)
{
    if (primitive->id() == kind && primitive->visibleOnScreen())
        out.append(primitive);
    for (GraphicPrimitive *child : primitive->childrenGP())
        collect(child, kind, out);
}

// A shown table over the orders with the footer switched on.
struct SummaryGrid
{
    // Builds the grid in the order the parts need each other: the view exists only after the view
    // type is set, and its columns can be given widths only once the model is attached. The widths
    // add up to 110 + 90 + 80 = 280, so the default grid width of 420 shows every column, while a
    // test that needs to scroll passes a smaller width.
    explicit SummaryGrid(const QList<Record> &records = orders, int width = 420)
    {
        model.setColumnCount(3);
        for (const Record &r : records)
            appendRecord(r);
        grid.setViewType(Grid::TableView);
        // Without a horizontal scroll bar a narrow grid keeps its full height for rows and footer;
        // a test that scrolls sets the offset on the layout directly.
        grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view = qobject_cast<GridTableView *>(grid.rootView());
        // The summaries alone: the group-by box above the header is tested apart.
        view->options()->setGroupsHeader(false);
        view->setModel(&model);
        view->options()->setFooterSummaryVisible(true);
        const int widths[] = { 110, 90, 80 };
        view->beginUpdate();
        for (int c = 0; c < 3; ++c)
            view->getColumn(c)->setWidth(widths[c]);
        view->endUpdate();
        grid.resize(width, 260);
        grid.show();
        settle();
    }

    // The amounts and quantities go in as ints under the display role, not as strings, so the
    // aggregates and the column's editor see numbers. The model takes ownership of the three items
    // with appendRow.
    void appendRecord(const Record &r)
    {
        auto *city = new QStandardItem;
        city->setData(r.city, Qt::DisplayRole);
        auto *amount = new QStandardItem;
        amount->setData(r.amount, Qt::DisplayRole);
        auto *quantity = new QStandardItem;
        quantity->setData(r.quantity, Qt::DisplayRole);
        model.appendRow({ city, amount, quantity });
    }

    // Laid out and painted, so that every shown summary cell has loaded.
    void settle()
    {
        // Events go first so that pending layout work is done before the grab paints; the second
        // round delivers whatever the painting itself has posted. Tests call settle after each
        // change and before they read a cell's text, since the text is loaded by painting.
        QCoreApplication::processEvents();
        grid.grab();
        QCoreApplication::processEvents();
    }

    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }
    GridFooterSummaryPrimitive *footer() const
    {
        // The panel is looked up through the current view each time and the cast is unchecked, so
        // the result is good only for as long as that view and its layout live.
        return static_cast<GridFooterSummaryPrimitive *>(view->layout()->summaryPanel());
    }
    GridSummaryCellPrimitive *footerCell(int index) const
    {
        // The cell is found by its column object, not by a position in the footer. After columns
        // are removed or recreated, the index is resolved anew through the view.
        return footer()->layoutEngine()->summaryCell(column(index));
    }
    QRect siteRect(const GraphicPrimitive *primitive) const
    {
        // Goes through the hit information and not the primitive's own rect(), so that the result
        // is in the same viewport coordinates as headerRect and the two can be compared edge by
        // edge.
        return GridHitInfo::fromPrimitive(view, primitive).rect();
    }
    // The column header's rectangle in the viewport, as hit information gives it.
    QRect headerRect(int columnIndex) const
    {
        for (const GridHitInfo &info : grid.hitInfoAll()) {
            if (info.info() == GridHitInfo::ColumnHeaderHitInfo && info.columnIndex() == columnIndex)
                return info.rect();
        }
        // A null rectangle says that the column shows no header, as for a hidden column. Callers
        // that rely on a header check isValid() first.
        return QRect();
    }
    QList<GraphicPrimitive *> shown(int kind) const
    {
        // The search starts at the view's layout, so footer, group rows and group footers are all
        // covered and the kind alone selects among them.
        QList<GraphicPrimitive *> out;
        collect(view->layout(), kind, out);
        return out;
    }

    // Declared before the grid on purpose of lifetime: members are destroyed in reverse order, so
    // the grid and its view go first and the model they show is still alive while they do.
    QStandardItemModel model;
    Grid grid;
    // Not owned here; the grid owns its root view. The helpers all go through this pointer, so a
    // test that makes the grid replace its view must store the new one here before it uses them
    // again.
    GridTableView *view = nullptr;
};

// Takes a point in widget coordinates and scales it to the pixels of the grabbed image: at a
// device pixel ratio of 2, the point (10, 5) reads pixel (20, 10).
QColor pixelAt(const QImage &image, const QPoint &point)
{
    return image.pixelColor(point * image.devicePixelRatio());
}

// Pixels of the rectangle far from its most frequent colour: text or lines.
int inkCount(const QImage &image, const QRect &rect)
{
    // The rectangle comes in widget coordinates and is scaled to image pixels, then cut to the
    // image, so that a cell partly outside the picture leads to no read beyond its edge. A
    // rectangle wholly outside gives no pixels and a count of 0.
    const QRect device(rect.topLeft() * image.devicePixelRatio(), rect.size() * image.devicePixelRatio());
    const QRect inside = device.intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb background = 0;
    // Starting below zero lets the first colour win whatever its count, so the background is a
    // colour that really occurs as soon as there is one pixel.
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    const QColor b = QColor::fromRgb(background);
    int ink = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const QColor c = QColor::fromRgb(it.key());
        // The three channel differences are added up. Against white, a grey of (215, 215, 215)
        // differs by 3 * 40 = 120 and is still background, while (214, 214, 214) differs by 123
        // and counts as ink. Faint antialiasing is left out in this way.
        if (qAbs(c.red() - b.red()) + qAbs(c.green() - b.green()) + qAbs(c.blue() - b.blue()) > 120)
            ink += it.value();
    }
    return ink;
}

// Compares channel by channel, and the tolerance itself still passes. With the default of 40, (0,
// 160, 0) is near (0, 200, 0) but (0, 159, 0) is not. One channel out of range is enough to fail,
// unlike in inkCount, which adds the differences up.
bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}
} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot with the suffix _data
// fills the table for the slot of the same name, which then runs once for each row. The class has
// no fields: a test builds its own grid and model, so none depends on what an earlier one left
// behind.
class tst_GridSummaryCells : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void displayText_data();
    void displayText();
    void decimalsOfOtherEditors();

    void footerUnderTheHeaders_data();
    void footerUnderTheHeaders();
    void footerPaintedUnderTheGroupByBox_data();
    void footerPaintedUnderTheGroupByBox();
    void longTextKeepsItsStart();
    void footerSizeHint();
    void footerTextsFollowTheModel_data();
    void footerTextsFollowTheModel();
    void hostChangesTheText();
    void styleSheetColours();
    void groupSummaries_data();
    void groupSummaries();
    void groupCaptionRunsOverCellsWithoutValues_data();
    void groupCaptionRunsOverCellsWithoutValues();
    void hitInfoOnSummaryCells();
    void summaryMenu();
    void summaryMenuChoiceApplies();

    void modelResetWhileShown();
    void viewReplacedWhileShown();
    void columnRemovedInsideItsTextHandler();
    void placementChangedWhileShown();
    void groupSummariesAfterRowsMove_data();
    void groupSummariesAfterRowsMove();

    void settingsReachTheShownFooter_data();
    void settingsReachTheShownFooter();
    void settingsChangedInsideTheTextHandlers_data();
    void settingsChangedInsideTheTextHandlers();
};

// --- display text ----------------------------------------------------------

void tst_GridSummaryCells::displayText_data()
{
    // The type is carried as an int and not as the enumeration, which lets a row pass a bare
    // number such as the 3 of the last row. The test casts it back.
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<QString>("expected");

    const QString c = QStringLiteral("C");
    QTest::newRow("sum, two places") << int(GridSummary::Sum) << QVariant(1234.5) << 3 << 2 << c
                                     << QStringLiteral("SUM=1234.50");
    // A half is rounded away from the even neighbour here: 1234.5 with no places must give 1235,
    // where rounding half to even would give 1234.
    QTest::newRow("sum, whole, half up") << int(GridSummary::Sum) << QVariant(1234.5) << 3 << 0 << c
                                         << QStringLiteral("SUM=1235");
    QTest::newRow("sum, whole, down") << int(GridSummary::Sum) << QVariant(1234.4) << 3 << 0 << c
                                      << QStringLiteral("SUM=1234");
    QTest::newRow("sum, german") << int(GridSummary::Sum) << QVariant(1234.5) << 3 << 2
                                 << QStringLiteral("de_DE") << QStringLiteral("SUM=1.234,50");
    QTest::newRow("min of text") << int(GridSummary::Min) << QVariant(QStringLiteral("Faro")) << 5 << 2 << c
                                 << QStringLiteral("MIN=Faro");
    // The number of decimals does not touch a minimum or maximum: 2.125 keeps its three places
    // although 0 are asked for, because the value is one the model holds and not a computed one.
    QTest::newRow("max keeps the model's value") << int(GridSummary::Max) << QVariant(2.125) << 5 << 0 << c
                                                 << QStringLiteral("MAX=2.125");
    // The count has neither a name in front nor decimals, even though the value is a double and
    // two places are asked for.
    QTest::newRow("count is bare") << int(GridSummary::Count) << QVariant(7.0) << 7 << 2 << c
                                   << QStringLiteral("7");
    // For an average the value holds the total and the count the number of records; the text
    // function divides: 10.0 / 4 = 2.5, shown with two places as 2.50.
    QTest::newRow("average divides") << int(GridSummary::Avg) << QVariant(10.0) << 4 << 2 << c
                                     << QStringLiteral("AVG=2.50");
    // With a count of 0 there is nothing to divide by, and an empty text is expected instead of a
    // number.
    QTest::newRow("average over nothing") << int(GridSummary::Avg) << QVariant(0.0) << 0 << 2 << c << QString();
    QTest::newRow("no aggregate") << int(GridSummary::None_) << QVariant(5) << 1 << 2 << c << QString();
    QTest::newRow("unknown type") << 3 << QVariant(5) << 1 << 2 << c << QString();
}

void tst_GridSummaryCells::displayText()
{
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(int, count);
    QFETCH(int, decimals);
    QFETCH(QString, localeName);
    QFETCH(QString, expected);

    GridSummary::SummaryValue summary;
    summary.type = GridSummary::SummaryType(type);
    summary.value = value;
    summary.count = count;
    // The locale decides both separators: the same 1234.5 is 1234.50 in the C locale and 1.234,50
    // in the German one, with a point between the thousands and a comma before the decimals.
    QCOMPARE(zvl_summary_display_text(summary, decimals, QLocale(localeName)), expected);
}

// The numeric editor's precision and locale reach the footer; a text
// column shows its values as they are.
void tst_GridSummaryCells::decimalsOfOtherEditors()
{
    SummaryGrid f;
    // The amounts are ints, and the column is expected to have got a numeric editor repository
    // from that. The cast returns null for another kind of editor, and the check below stops the
    // test before it is used.
    auto *numeric = qobject_cast<GridNumericEditorRepository *>(f.column(1)->editorRepository());
    QVERIFY(numeric);
    QCOMPARE(zvl_summary_decimals(numeric), 0);
    numeric->setDecimals(2);
    numeric->setLocale(QLocale(QStringLiteral("de_DE")));
    QCOMPARE(zvl_summary_decimals(numeric), 2);
    GridEditorRepository *text = f.column(0)->editorRepository();
    QVERIFY(text && !qobject_cast<GridNumericEditorRepository *>(text));
    QCOMPARE(zvl_summary_decimals(text), 0);
    // A column without an editor is a legal case for the function: null gives 0 places, like an
    // editor that is not numeric.
    QCOMPARE(zvl_summary_decimals(nullptr), 0);

    f.column(0)->setFooterSummary(GridSummary::Min);
    f.column(1)->setFooterSummary(GridSummary::Avg);
    f.settle();
    QCOMPARE(f.footerCell(0)->getText(), QStringLiteral("MIN=Faro"));
    // The average of the five amounts is 70 / 5 = 14, shown with the two places and the comma that
    // were set on the editor above.
    QCOMPARE(f.footerCell(1)->getText(), QStringLiteral("AVG=14,00"));
    f.column(1)->setFooterSummary(GridSummary::Sum);
    // Lifts the total to 70 + 1200 = 1270, so that the thousands separator of the locale shows up
    // too.
    f.appendRecord({ QStringLiteral("Ghent"), 1200, 1 });
    f.settle();
    QCOMPARE(f.footerCell(1)->getText(), QStringLiteral("SUM=1.270,00"));
}

// --- footer layout ---------------------------------------------------------------

void tst_GridSummaryCells::footerUnderTheHeaders_data()
{
    // The word in this column selects the branch that footerUnderTheHeaders takes; the empty one
    // changes nothing. A new row needs a branch of the same word there, or it runs as the plain
    // case.
    QTest::addColumn<QString>("change");
    QTest::newRow("plain") << QString();
    QTest::newRow("scrolled across") << QStringLiteral("scroll");
    QTest::newRow("fixed first column, scrolled") << QStringLiteral("fixed");
    QTest::newRow("middle column hidden") << QStringLiteral("hide");
    QTest::newRow("column widened then narrowed back") << QStringLiteral("resize");
    QTest::newRow("right to left") << QStringLiteral("rtl");
    QTest::newRow("grouped, with the group indent") << QStringLiteral("group");
}

// Each footer cell lies under its column's header cell; the first one also
// covers the space in front of the first column.
void tst_GridSummaryCells::footerUnderTheHeaders()
{
    QFETCH(QString, change);
    // At 240 the grid is at least 40 narrower than the 280 of its columns, so the scroll offset of
    // 37 used below lies inside the range.
    SummaryGrid f(orders, 240);
    // Places before any change, used only by the resize case, which must come back to them
    // exactly.
    QList<QRect> before;
    for (int c = 0; c < 3; ++c)
        before.append(f.siteRect(f.footerCell(c)));

    if (change == QLatin1String("scroll")) {
        f.view->layout()->setScrollX(37);
    } else if (change == QLatin1String("fixed")) {
        f.column(0)->setFixedPosition(Zarvel::AtBeginning);
        // The fixed column is laid out first and the view scrolled afterwards, so that the
        // scrolling acts on a layout that already knows which column stays in place.
        f.settle();
        f.view->layout()->setScrollX(37);
    } else if (change == QLatin1String("hide")) {
        f.column(1)->setVisible(false);
    } else if (change == QLatin1String("resize")) {
        f.column(1)->setWidth(150);
        // Lays the view out at the width of 150 before the column goes back to 90. Without this
        // step the two changes could fall into one layout, and the way back would go untested.
        f.settle();
        f.column(1)->setWidth(90);
    } else if (change == QLatin1String("rtl")) {
        f.grid.setLayoutDirection(Qt::RightToLeft);
    } else if (change == QLatin1String("group")) {
        f.column(2)->setGroupingEnabled(true);
        f.column(0)->setGroupIndex(0);
        f.view->modelController()->expandAllGroup();
        // Guards the case itself: with no indent in front of the rows, the grouped case would be
        // the same as the plain one.
        QVERIFY(f.view->layout()->getRowGroupIndent(GridRow()) > 0);
    }
    f.settle();

    const QRect panel = f.siteRect(f.footer());
    QVERIFY(panel.height() > 0);
    for (int c = 0; c < 3; ++c) {
        GridSummaryCellPrimitive *cell = f.footerCell(c);
        QVERIFY(cell);
        // A hidden column keeps its cell in the layout engine, so the lookup succeeds, but the
        // cell must not be on the screen. There is no header to compare with, hence the early
        // continue.
        if (!f.column(c)->isVisible()) {
            QVERIFY(!cell->visibleOnScreen());
            continue;
        }
        const QRect header = f.headerRect(c);
        const QRect summary = f.siteRect(cell);
        QVERIFY2(header.isValid(), qPrintable(QStringLiteral("column %1 shows no header").arg(c)));
        // From right to left the columns run the other way, so the far edge of a column is its
        // left one and the near edge its right one. Only the far edge is compared for the first
        // column, because its footer cell reaches past the near edge of the header.
        const bool mirrored = f.grid.layoutDirection() == Qt::RightToLeft;
        // The far edge of the first column, both edges of the others.
        if (mirrored)
            QCOMPARE(summary.left(), header.left());
        else
            QCOMPARE(summary.right(), header.right());
        if (c > 0 || change == QLatin1String("hide")) {
            if (c > 0 && mirrored)
                QCOMPARE(summary.right(), header.right());
            else if (c > 0)
                QCOMPARE(summary.left(), header.left());
        }
        QCOMPARE(summary.top(), panel.top());
        QVERIFY(summary.bottom() <= panel.bottom());
    }
    // Back where it was: the same place as before the round trip.
    if (change == QLatin1String("resize")) {
        // Compares whole rectangles and not just the edges, so that a height or offset left over
        // from the wider layout is noticed too.
        for (int c = 0; c < 3; ++c)
            QCOMPARE(f.siteRect(f.footerCell(c)), before.at(c));
    }
}

void tst_GridSummaryCells::footerPaintedUnderTheGroupByBox_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("box") << false << Qt::LeftToRight;
    QTest::newRow("box with a tab, rows grouped") << true << Qt::LeftToRight;
    QTest::newRow("box, right to left") << false << Qt::RightToLeft;
}

// The group-by box moves the header down, not the footer: each footer cell
// is painted whole in its box, as it is without the box.
void tst_GridSummaryCells::footerPaintedUnderTheGroupByBox()
{
    QFETCH(bool, grouped);
    QFETCH(Qt::LayoutDirection, direction);
    // The fixture switches the group-by box off, so the test turns it on again further down. The
    // handler gives the cells a strong green, which makes it possible to tell from the pixels
    // whether a cell's box was painted and where.
    SummaryGrid f;
    const QColor fill(0, 200, 0);
    QObject::connect(f.view, &GridViewBase::summaryFooterTextChanging, f.view,
                     [fill](SummaryTextEventArgs *args) { args->setBackgroundColor(fill); });
    f.column(1)->setFooterSummary(GridSummary::Sum);
    f.column(2)->setFooterSummary(GridSummary::Avg);
    f.grid.setLayoutDirection(direction);
    f.view->options()->setGroupsHeader(true);
    if (grouped) {
        f.column(0)->setGroupIndex(0);
        f.view->modelController()->expandAllGroup();
    }
    f.settle();
    // Makes sure the box really pushes the header down; otherwise the footer would be checked in
    // the same layout as without the box.
    QVERIFY2(f.headerRect(1).top() > 20, "the box stands above the header");

    const QImage image = f.grid.grab().toImage();
    // The picture is of the whole grid, while the cell rectangles are relative to its viewport.
    // The offset of the viewport inside the grid has to be added before a pixel is looked up.
    const QPoint viewport = f.grid.viewport()->mapTo(&f.grid, QPoint());
    // Starts at the second column because only columns 1 and 2 were given a footer aggregate.
    for (int c = 1; c < 3; ++c) {
        // Shrinks the cell to the inside of its box. The border lies at the left, top and bottom
        // of the cell and not at the right, so the right edge moves in by a single pixel and the
        // others by the border and one more.
        const QRect box = f.siteRect(f.footerCell(c)).translated(viewport).adjusted(
            ZvlGridSummaryCellBorder + 1, ZvlGridSummaryCellBorder + 1, -1, -ZvlGridSummaryCellBorder - 1);
        QVERIFY(box.height() > 4 && box.width() > 20);
        int filled = 0;
        // Steps in widget coordinates, not in image pixels; pixelAt does the scaling. The number
        // of samples is therefore width times height of the box on every screen, which is what the
        // comparison below divides by two.
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x)
                filled += near(pixelAt(image, QPoint(x, y)), fill) ? 1 : 0;
        }
        // The text takes some of the box; the fill the most of it.
        QVERIFY2(filled * 2 > box.width() * box.height(),
                 qPrintable(QStringLiteral("column %1: %2 of %3 pixels filled")
                                .arg(c)
                                .arg(filled)
                                .arg(box.width() * box.height())));
    }
}

// A text longer than its box is cut at its end, whatever side it is aligned
// to: the box still shows the summary's name, its start painted as in a box
// wide enough for the whole text.
void tst_GridSummaryCells::longTextKeepsItsStart()
{
    // The two amounts add up to 1111111110, ten digits behind the name of the aggregate, which is
    // more than a column 80 wide can show.
    SummaryGrid f({ { QStringLiteral("Lyon"), 123456789, 1 }, { QStringLiteral("Faro"), 987654321, 2 } });
    // Aligned to the right, a text that is too long would lose its start if it were simply
    // clipped. That is why this alignment is the one to test.
    QObject::connect(f.view, &GridViewBase::summaryFooterTextChanging, f.view,
                     [](SummaryTextEventArgs *args) { args->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter); });
    f.column(1)->setFooterSummary(GridSummary::Sum);
    // Settles first, so a width set just before the call is laid out and painted in the picture.
    // Only the cell is grabbed, and the fixed format makes the pixels of two pictures comparable.
    const auto cellImage = [&f] {
        f.settle();
        const QRect site = f.siteRect(f.footerCell(1));
        return f.grid.viewport()->grab(site).toImage().convertToFormat(QImage::Format_RGB32);
    };
    // The first column of the text's ink inside the frame, and the strip of
    // ink from there.
    const auto inkStrip = [](const QImage &image, int width) {
        // Keeps the search off the frame around the box, which would otherwise be taken for the
        // first ink. The inset is scaled because the loops run over image pixels.
        const int inset = (ZvlGridSummaryCellBorder + 4) * image.devicePixelRatio();
        const QColor background = image.pixelColor(inset, image.height() / 2);
        // The columns are the outer loop, so the first hit is the leftmost ink whatever its
        // height. The strip starts at that column and takes the full height between the insets,
        // which keeps the vertical position of the glyphs in the comparison.
        for (int x = inset; x < image.width() - inset; ++x) {
            for (int y = inset; y < image.height() - inset; ++y) {
                if (!near(image.pixelColor(x, y), background, 25))
                    return image.copy(x, inset, width, image.height() - 2 * inset);
            }
        }
        // No ink at all gives a null image, which the caller checks for before it compares.
        return QImage();
    };
    f.column(1)->setWidth(300);
    const QImage wide = cellImage();
    f.column(1)->setWidth(80);
    const QImage narrow = cellImage();
    const QFontMetrics metrics(f.view->getColumnFont(f.column(1)));
    // The precondition of the test: if a font made the text fit into 80, nothing would be cut and
    // the comparison would prove nothing.
    QVERIFY2(metrics.horizontalAdvance(f.footerCell(1)->getText()) > f.siteRect(f.footerCell(1)).width(),
             "the text is longer than the narrow box");
    // Only as much as the three letters is compared. Further right the narrow box may already end
    // the text, so the pictures may differ there.
    const int strip = metrics.horizontalAdvance(QStringLiteral("SUM"));
    const QImage whole = inkStrip(wide, strip);
    const QImage cut = inkStrip(narrow, strip);
    QVERIFY(!whole.isNull() && !cut.isNull());
    QCOMPARE(cut.size(), whole.size());
    // Ink against no ink: the glyphs' edges shade a little differently
    // where the box stands elsewhere, and the first faint column of ink may
    // fall a pixel either side; the best of the three alignments counts.
    const QColor paper = whole.pixelColor(whole.width() - 1, 0);
    // The tolerance is far wider than the 25 used to find the first ink: there a faint edge should
    // count, here only strong strokes should, so that soft glyph edges do not add to the
    // difference.
    const auto ink = [&paper](const QImage &image, int x, int y) { return !near(image.pixelColor(x, y), paper, 90); };
    int differ = whole.width() * whole.height();
    // Compares the strips pixel by pixel at shifts of -1, 0 and 1 and keeps the lowest number of
    // mismatches. At the borders the clamp repeats the outermost column, so a shift reads no pixel
    // outside the image.
    for (int dx = -1; dx <= 1; ++dx) {
        int count = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x)
                count += ink(whole, x, y) == ink(cut, std::clamp(x + dx, 0, cut.width() - 1), y) ? 0 : 1;
        }
        differ = std::min(differ, count);
    }
    // Fewer than one pixel in ten may differ. For a strip of 30 by 12, that is 360 pixels, 35
    // mismatches pass and 36 fail.
    QVERIFY2(differ * 10 < whole.width() * whole.height(),
             qPrintable(QStringLiteral("%1 of %2 pixels differ").arg(differ).arg(whole.width() * whole.height())));
}

void tst_GridSummaryCells::footerSizeHint()
{
    SummaryGrid f;
    const QSize shown = f.footer()->sizeHint();
    // The hint speaks for the height only; the width is left at 0. The height is there although no
    // column has an aggregate yet: the option alone makes room for the footer.
    QCOMPARE(shown.width(), 0);
    QVERIFY(shown.height() > ZvlGridSummaryCellBorder);
    QCOMPARE(f.siteRect(f.footer()).height(), shown.height());

    f.view->options()->setFooterSummaryVisible(false);
    f.settle();
    QCOMPARE(f.footer()->sizeHint(), QSize(0, 0));
    // The hint and the rectangle are checked apart, because the layout has to act on the hint: a
    // footer that reports no size but keeps its old height would leave a gap under the rows.
    QCOMPARE(f.footer()->rect().height(), 0);
    // The rows take the room back.
    const QRect rows = f.siteRect(f.view->layout()->rowsPanel());
    QCOMPARE(rows.bottom(), f.siteRect(f.view->layout()).bottom());
}

// --- texts -------------------------------------------------------------------------

void tst_GridSummaryCells::footerTextsFollowTheModel_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("expected"); // city, amount, quantity

    QTest::newRow("as made") << QString()
                             << QStringList{ QStringLiteral("5"), QStringLiteral("SUM=70"), QStringLiteral("AVG=3") };
    // The last amount goes from 30 to 120, so the total is 70 - 30 + 120 = 160. The count and the
    // average of the quantities must stay as they were.
    QTest::newRow("value changed") << QStringLiteral("set")
                                   << QStringList{ QStringLiteral("5"), QStringLiteral("SUM=160"),
                                                   QStringLiteral("AVG=3") };
    // The new record adds 100 to the total of 70 and a quantity of 6 to the 15 of the others. The
    // average is 21 / 6 = 3.5, shown without decimals and rounded up to 4.
    QTest::newRow("row appended") << QStringLiteral("append")
                                  << QStringList{ QStringLiteral("6"), QStringLiteral("SUM=170"),
                                                  QStringLiteral("AVG=4") };
    // Three rows from index 1 on are removed, which leaves the first and the last record: 10 + 30
    // = 40 for the amounts and (1 + 5) / 2 = 3 for the quantities.
    QTest::newRow("rows removed") << QStringLiteral("remove")
                                  << QStringList{ QStringLiteral("2"), QStringLiteral("SUM=40"),
                                                  QStringLiteral("AVG=3") };
    // Without records the count and the sum still have a value, 0, and say so. An average has
    // none, so its cell is empty.
    QTest::newRow("all rows removed") << QStringLiteral("empty")
                                      << QStringList{ QStringLiteral("0"), QStringLiteral("SUM=0"), QString() };
    QTest::newRow("type changed") << QStringLiteral("max")
                                  << QStringList{ QStringLiteral("5"), QStringLiteral("MAX=30"),
                                                  QStringLiteral("AVG=3") };
}

void tst_GridSummaryCells::footerTextsFollowTheModel()
{
    // Each change is made on a shown grid whose aggregates have been loaded once, so the new texts
    // prove that the footer follows and not merely that it starts out right.
    QFETCH(QString, change);
    QFETCH(QStringList, expected);

    SummaryGrid f;
    f.column(0)->setFooterSummary(GridSummary::Count);
    f.column(1)->setFooterSummary(GridSummary::Sum);
    f.column(2)->setFooterSummary(GridSummary::Avg);
    f.settle();

    if (change == QLatin1String("set")) {
        f.model.setData(f.model.index(4, 1), 120);
    } else if (change == QLatin1String("append")) {
        f.appendRecord({ QStringLiteral("Ghent"), 100, 6 });
    } else if (change == QLatin1String("remove")) {
        f.model.removeRows(1, 3);
    } else if (change == QLatin1String("empty")) {
        f.model.removeRows(0, f.model.rowCount());
    } else if (change == QLatin1String("max")) {
        f.column(1)->setFooterSummary(GridSummary::Max);
    }
    f.settle();

    for (int c = 0; c < 3; ++c)
        QCOMPARE(f.footerCell(c)->getText(), expected.at(c));
}

// A receiver of the footer text signal sees the aggregate and the text the
// cell made, and what it leaves in the arguments is what the cell paints.
void tst_GridSummaryCells::hostChangesTheText()
{
    SummaryGrid f;
    f.column(2)->setFooterSummary(GridSummary::Avg);
    QVariant seenValue;
    QString seenText;
    // Starts at a value that the comparison below does not accept, so the test fails if the
    // handler is not reached for the quantity column.
    int seenType = -1;
    const QColor fill(250, 0, 200);
    QObject::connect(f.view, &GridViewBase::summaryFooterTextChanging, f.view,
                     [&](SummaryTextEventArgs *args) {
                         // The signal belongs to the view and comes for the cells of other columns
                         // as well. The binding tells whose text is being asked for; the others
                         // are left with what they have.
                         if (args->dataBinding() != f.column(2)->dataBinding())
                             return;
                         seenValue = args->value();
                         seenText = args->text();
                         seenType = args->type();
                         // The value arrives as the finished average, 3.0, so the host can format
                         // it without knowing the count. Printed as a double it gives "about 3".
                         args->setText(QStringLiteral("about %1").arg(args->value().toDouble()));
                         args->setBackgroundColor(fill);
                         args->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                     });
    f.settle();
    // The average handed over divided out: (1+2+3+4+5) / 5.
    QCOMPARE(seenType, int(GridSummary::Avg));
    QCOMPARE(seenValue.toDouble(), 3.0);
    QCOMPARE(seenText, QStringLiteral("AVG=3"));
    GridSummaryCellPrimitive *cell = f.footerCell(2);
    QCOMPARE(cell->getText(), QStringLiteral("about 3"));
    QCOMPARE(cell->getBackgroundColor(), fill);
    QCOMPARE(cell->textAlignment(), Qt::AlignLeft | Qt::AlignVCenter);

    // The box, inset by the border, is filled with the host's colour.
    const QImage image = f.grid.grab().toImage();
    const QRect box = f.siteRect(cell).adjusted(ZvlGridSummaryCellBorder, ZvlGridSummaryCellBorder, 0,
                                                -ZvlGridSummaryCellBorder);
    const QPoint viewport = f.grid.viewport()->mapTo(&f.grid, QPoint());
    // A point near the lower right corner: the text is short and aligned to the left, so the fill
    // is expected there and not a glyph.
    const QPoint inside = box.translated(viewport).bottomRight() - QPoint(3, 1);
    QVERIFY2(near(pixelAt(image, inside), fill),
             qPrintable(pixelAt(image, inside).name()));
    // A cell without a handler's colour keeps the default shade.
    f.column(1)->setFooterSummary(GridSummary::Sum);
    f.settle();
    const QImage again = f.grid.grab().toImage();
    const QRect plain = f.siteRect(f.footerCell(1)).translated(viewport);
    QVERIFY(!near(pixelAt(again, plain.bottomRight() - QPoint(3, ZvlGridSummaryCellBorder + 1)), fill));
}

void tst_GridSummaryCells::styleSheetColours()
{
    SummaryGrid f;
    f.column(1)->setFooterSummary(GridSummary::Sum);
    f.settle();
    GridSummaryCellPrimitive *cell = f.footerCell(1);
    // Before the style sheet is set, a transparent text colour and a default pen are what the cell
    // reports. They are checked here so that the values after it are known to come from the sheet.
    QCOMPARE(cell->getTextColor(), QColor(Qt::transparent));
    QCOMPARE(cell->getPen(), QPen());

    // The qproperty- entries make Qt write the named properties of the widget when the sheet is
    // applied to it. The colours are far apart, so that text, box, frame and group text cannot be
    // mistaken for each other.
    f.grid.setStyleSheet(QStringLiteral("Grid { qproperty-summaryItemTextColor: #102030;"
                                        " qproperty-summaryItemBackgroundColor: #00c800;"
                                        " qproperty-summaryItemBorderColor: #0000ff;"
                                        " qproperty-summaryItemBorderSize: 3;"
                                        " qproperty-summaryGroupItemTextColor: #ff0000; }"));
    f.settle();
    // The cell fetched before the sheet was set is read again on purpose: the new colours must
    // reach the existing cell.
    QCOMPARE(cell->getTextColor(), QColor(0x10, 0x20, 0x30));
    QCOMPARE(cell->getBackgroundColor(), QColor(0, 200, 0));
    QCOMPARE(cell->getPen().color(), QColor(0, 0, 255));
    QCOMPARE(cell->getPen().width(), 3);

    // The frame, three pixels wide, is drawn in the border colour and the
    // box inside it in the background colour.
    const QImage image = f.grid.grab().toImage();
    const QPoint viewport = f.grid.viewport()->mapTo(&f.grid, QPoint());
    const QRect box = f.siteRect(cell).translated(viewport).adjusted(ZvlGridSummaryCellBorder,
                                                                     ZvlGridSummaryCellBorder, 0,
                                                                     -ZvlGridSummaryCellBorder);
    // One pixel in from the right edge lies within the three pixels of the frame. The point used
    // for the fill, 5 in and 4 up from the corner, lies beyond them.
    const QPoint frame(box.right() - 1, box.center().y());
    QVERIFY2(near(pixelAt(image, frame), QColor(0, 0, 255)), qPrintable(pixelAt(image, frame).name()));
    const QPoint fill(box.right() - 5, box.bottom() - 4);
    QVERIFY2(near(pixelAt(image, fill), QColor(0, 200, 0)), qPrintable(pixelAt(image, fill).name()));

    // A host's colour beats the style sheet's.
    QObject::connect(f.view, &GridViewBase::summaryFooterTextChanging, f.view,
                     [](SummaryTextEventArgs *args) { args->setTextColor(QColor(1, 2, 3)); });
    f.settle();
    QCOMPARE(cell->getTextColor(), QColor(1, 2, 3));

    // Group summaries read the group values: their own text colour, and
    // no footer background or border.
    f.view->options()->setGroupSummaryPlace(GridViewLayoutOptions::SummaryRowFooter);
    f.column(1)->setDefaultGroupSummary(GridSummary::Sum);
    f.column(0)->setGroupIndex(0);
    f.view->modelController()->expandAllGroup();
    f.settle();
    const QList<GraphicPrimitive *> groups = f.shown(GridGroupSummaryCellKind);
    // The loop below would pass without checking anything if no group cell were shown, so the list
    // must not be empty.
    QVERIFY(!groups.isEmpty());
    for (GraphicPrimitive *p : groups) {
        const auto *group = castPrimitiveTo<GridSummaryCellPrimitive>(p);
        QCOMPARE(group->getTextColor(), QColor(255, 0, 0));
        QCOMPARE(group->getBackgroundColor(), QColor(Qt::transparent));
        QCOMPARE(group->getPen(), QPen());
    }
}

// --- group summaries ---------------------------------------------------------------

void tst_GridSummaryCells::groupSummaries_data()
{
    QTest::addColumn<int>("place");
    QTest::newRow("group footers") << int(GridViewLayoutOptions::SummaryRowFooter);
    QTest::newRow("in the group row") << int(GridViewLayoutOptions::SummaryRow);
    QTest::newRow("below the group caption") << int(GridViewLayoutOptions::SummaryRowPlus);
}

// Grouped by city, each group's cells show that group's sum, sit under the
// amount header, and say which row and column they stand for.
void tst_GridSummaryCells::groupSummaries()
{
    // The three places share one test. What differs is decided by inGroupRow: only inside the
    // group row does a cell carry the caption and the row's grid lines.
    QFETCH(int, place);
    SummaryGrid f;
    f.view->options()->setGroupSummaryPlace(GridViewLayoutOptions::GroupSummaryPlace(place));
    f.column(1)->setDefaultGroupSummary(GridSummary::Sum);
    // Keyed by the model column whose group text is asked for, with the column the rows are
    // grouped by as the value. It is filled while the cells paint.
    QHash<int, int> groupColumns;
    QObject::connect(f.view, &GridViewBase::summaryGroupTextChanging, f.view,
                     [&](SummaryGroupTextEventArgs *args) {
                         groupColumns[args->dataBinding()->column()] = args->modelGroupColumn();
                     });
    f.column(0)->setGroupIndex(0);
    f.view->modelController()->expandAllGroup();
    f.settle();

    QStringList texts;
    const QRect header = f.headerRect(1);
    const bool inGroupRow = place == GridViewLayoutOptions::SummaryRow;
    int firsts = 0;
    for (GraphicPrimitive *p : f.shown(GridGroupSummaryCellKind)) {
        auto *cell = castPrimitiveTo<GridSummaryCellPrimitive>(p);
        QVERIFY(cell);
        // Inside the group row the first column's cell carries the group
        // caption and every cell the row's grid lines.
        const bool first = cell->tableColumn() == f.column(0);
        // Checked for each shown cell, also those of the columns without an aggregate; the texts
        // and places further down are looked at for the amount column alone.
        QCOMPARE(cell->isFirstInGroup(), inGroupRow && first);
        firsts += cell->isFirstInGroup();
        QCOMPARE(cell->borderRight() > 0, inGroupRow);
        if (cell->tableColumn() != f.column(1))
            continue;
        texts.append(cell->getText());
        const QRect rect = f.siteRect(cell);
        QCOMPARE(rect.left(), header.left());
        QCOMPARE(rect.right(), header.right());
        // The cell stands for its group's row: the group row, or the footer
        // row that closes the group.
        const GridHitInfo info = f.grid.hitInfo(rect.center());
        // Asks the grid what lies at the centre of the cell, rather than asking the cell. The test
        // thereby covers the way a mouse position is turned into a row and a column as well.
        QCOMPARE(info.info(), GridHitInfo::GroupSummaryCellHitInfo);
        QCOMPARE(info.columnIndex(), 1);
        const GridRow row = info.row();
        QVERIFY(row.isValid());
        QVERIFY(row.modelGroup());
        // The group's value is the city its rows share. It selects the expected sum: 10 + 20 + 30
        // = 60 for Lyon and 4 + 6 = 10 for Faro.
        const QString city = row.modelGroup()->value.toString();
        QCOMPARE(cell->getText(), city == QLatin1String("Lyon") ? QStringLiteral("SUM=60")
                                                                : QStringLiteral("SUM=10"));
    }
    // Sorted because the order in which the cells are collected follows the tree of primitives,
    // not the order of the rows. The comparison then also proves that each sum occurs exactly
    // once.
    texts.sort();
    QCOMPARE(texts, QStringList({ QStringLiteral("SUM=10"), QStringLiteral("SUM=60") }));
    // There are two groups, and each has one first cell when the summaries sit in the group row.
    QCOMPARE(firsts, inGroupRow ? 2 : 0);
    // The group row paints its own caption unless the summaries sit in it.
    for (GraphicPrimitive *p : f.shown(GridGroupSummaryCellKind)) {
        const GridSummaryLayoutEngine *engine = static_cast<GridSummaryCellPrimitive *>(p)->engine();
        QCOMPARE(engine->needPaintGroupText(), !inGroupRow);
    }
    QCOMPARE(groupColumns.value(1), 0);
}

void tst_GridSummaryCells::groupCaptionRunsOverCellsWithoutValues_data()
{
    // The column that shows the value is 0 or 2 and not 1, because the test looks for the
    // caption's ink in the cell of column 1, which has to be without a value of its own.
    QTest::addColumn<int>("valueColumn");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<double>("zoom");
    QTest::newRow("value in the last column") << 2 << Qt::LeftToRight << 1.0;
    QTest::newRow("right to left") << 2 << Qt::RightToLeft << 1.0;
    QTest::newRow("zoomed") << 2 << Qt::LeftToRight << 1.5;
    QTest::newRow("value in the first column") << 0 << Qt::LeftToRight << 1.0;
}

// Summaries inside the group row: a caption longer than the first column
// runs on over the cells that show no value, up to the first that shows
// one, instead of being cut at the first column; a first cell with a value
// keeps the caption before it.
void tst_GridSummaryCells::groupCaptionRunsOverCellsWithoutValues()
{
    QFETCH(int, valueColumn);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(double, zoom);
    SummaryGrid f(orders, 520);
    f.grid.setLayoutDirection(direction);
    f.view->options()->setZoomFactor(zoom);
    f.view->options()->setGroupSummaryPlace(GridViewLayoutOptions::SummaryRow);
    // The caption is made long enough to need more than the 110 of the first column; with a short
    // one there would be nothing to run over.
    f.column(0)->setCaption(QStringLiteral("Delivery city of the order"));
    f.column(valueColumn)->setDefaultGroupSummary(GridSummary::Count);
    f.column(0)->setGroupIndex(0);
    f.settle();
    const QImage image = f.grid.grab().toImage();
    // An aid for looking at the result: when the variable holds a path, the picture is written
    // there. Each data row writes to the same path, so the last one stays. The test's outcome does
    // not depend on it.
    if (!qEnvironmentVariableIsEmpty("ZVL_SAVE_PNG"))
        image.save(qEnvironmentVariable("ZVL_SAVE_PNG"));

    int groups = 0;
    for (GraphicPrimitive *p : f.shown(GridGroupSummaryCellKind)) {
        auto *cell = castPrimitiveTo<GridSummaryCellPrimitive>(p);
        QVERIFY(cell);
        if (cell->tableColumn() != f.column(1))
            continue;
        ++groups;
        // The caption's text reaches into the second column's cell when the
        // first shows no value, and stays out of it when it does.
        const QRect middle = f.siteRect(cell).adjusted(2, 2, -2, -2);
        // With the value in the first column the caption has to end before it, so not a single ink
        // pixel may be found here. In the other cases more than 10 are wanted, enough to be text
        // and not a stray dot.
        const int ink = inkCount(image, middle);
        if (valueColumn == 0)
            QCOMPARE(ink, 0);
        else
            QVERIFY2(ink > 10, qPrintable(QStringLiteral("ink %1 in %2,%3").arg(ink).arg(middle.x()).arg(middle.y())));
        // The value stays readable where it is.
        const GridSummaryCellPrimitive *valueCell = cell->engine()->summaryCell(f.column(valueColumn));
        QVERIFY(valueCell);
        QVERIFY(!valueCell->getText().isEmpty());
        QVERIFY(inkCount(image, f.siteRect(valueCell).adjusted(2, 2, -2, -2)) > 10);
    }
    QCOMPARE(groups, 2);
}

void tst_GridSummaryCells::hitInfoOnSummaryCells()
{
    SummaryGrid f;
    f.column(1)->setFooterSummary(GridSummary::Sum);
    f.settle();
    // Only the middle column has an aggregate, yet all three cells must answer: an empty footer
    // cell is still the footer of its column.
    for (int c = 0; c < 3; ++c) {
        const QRect rect = f.siteRect(f.footerCell(c));
        const GridHitInfo info = f.grid.hitInfo(rect.center());
        QCOMPARE(info.info(), GridHitInfo::FooterSummaryCellHitInfo);
        QCOMPARE(info.columnIndex(), c);
        // The footer stands for the whole column and belongs to no row.
        QCOMPARE(info.rowIndex(), -1);
        QCOMPARE(info.rect(), rect);
    }
    int footers = 0;
    for (const GridHitInfo &info : f.grid.hitInfoAll())
        footers += info.info() == GridHitInfo::FooterSummaryCellHitInfo;
    QCOMPARE(footers, 3);
}

// --- menu ---------------------------------------------------------------------------

void tst_GridSummaryCells::summaryMenu()
{
    SummaryGrid f;
    // Limits what the column can compute. The menu is expected to list the other aggregates as
    // well, but disabled.
    f.column(1)->dataBinding()->setSupportedSummaryTypes(GridSummary::Sum | GridSummary::Count);
    f.column(1)->setFooterSummary(GridSummary::Sum);
    f.settle();
    QHash<QString, std::pair<bool, bool>> entries; // text -> (enabled, checked)
    int menus = 0;
    // The handler gets the menu filled but not yet run, so the entries can be read without any
    // interaction. Separators have no text to be looked up by and are skipped.
    QObject::connect(f.view, &GridViewBase::contextMenu, f.view, [&](ContextMenuEventArgs *args) {
        ++menus;
        QCOMPARE(args->hitInfo().info(), GridHitInfo::FooterSummaryCellHitInfo);
        for (QAction *action : args->contextMenu()->actions()) {
            if (!action->isSeparator())
                entries.insert(action->text(), { action->isEnabled(), action->isChecked() });
        }
        // Marked as handled, so that the view does not go on to run the menu. In
        // summaryMenuChoiceApplies it is left unmarked and the menu does run.
        args->setHandled(true);
    });
    const QPoint at = f.siteRect(f.footerCell(1)).center();
    // The event carries the position both in the viewport and on the screen. It is sent and not
    // posted, so the handler has finished by the time the counter is read.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, f.grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(f.grid.viewport(), &event);
    QCOMPARE(menus, 1);
    using E = std::pair<bool, bool>;
    QCOMPARE(entries.value(QStringLiteral("Sum")), E(true, true));
    QCOMPARE(entries.value(QStringLiteral("Count")), E(true, false));
    QCOMPARE(entries.value(QStringLiteral("Min")), E(false, false));
    QCOMPARE(entries.value(QStringLiteral("Max")), E(false, false));
    QCOMPARE(entries.value(QStringLiteral("Average")), E(false, false));
    // "None" stays enabled although it is not among the supported types: removing an aggregate
    // must be possible for any column.
    QCOMPARE(entries.value(QStringLiteral("None")), E(true, false));

    // Switched off in the options: no menu at all.
    f.view->options()->setSummaryMenuDisabled(true);
    QContextMenuEvent again(QContextMenuEvent::Mouse, at, f.grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(f.grid.viewport(), &again);
    QCOMPARE(menus, 1);
}

// The entry chosen in the running menu becomes the column's footer aggregate,
// even when the footer was laid out anew while the menu ran.
void tst_GridSummaryCells::summaryMenuChoiceApplies()
{
    SummaryGrid f;
    f.column(1)->setFooterSummary(GridSummary::Sum);
    f.settle();
    QObject::connect(f.view, &GridViewBase::contextMenu, f.view, [&](ContextMenuEventArgs *args) {
        QPointer<QMenu> menu = args->contextMenu();
        // The timer fires from the event loop of the running menu, since the code behind the
        // handler would otherwise wait for a user. With the menu as its context, the call is
        // dropped if the menu is gone before.
        QTimer::singleShot(0, menu, [&f, menu] {
            // A value and a width are changed while the menu is open, so the footer is laid out
            // again between the click and the choice. The maximum stays 30, as the amount only
            // goes from 10 to 11.
            f.model.setData(f.model.index(0, 1), 11);
            f.column(1)->setWidth(120);
            for (QAction *action : menu->actions()) {
                if (action->text() == QLatin1String("Max"))
                    menu->setActiveAction(action);
            }
            // Return triggers the entry made active just before and closes the menu, which lets
            // the sendEvent below come back.
            QTest::keyClick(menu, Qt::Key_Return);
        });
    });
    const QPoint at = f.siteRect(f.footerCell(1)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, f.grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(f.grid.viewport(), &event);
    f.settle();
    QCOMPARE(f.footerCell(1)->getValue().type, GridSummary::Max);
    QCOMPARE(f.footerCell(1)->getText(), QStringLiteral("MAX=30"));
}

// --- lifetimes ------------------------------------------------------------------------

void tst_GridSummaryCells::modelResetWhileShown()
{
    SummaryGrid f;
    f.column(1)->setFooterSummary(GridSummary::Sum);
    f.column(0)->setGroupIndex(0);
    f.view->options()->setGroupSummaryPlace(GridViewLayoutOptions::SummaryRowFooter);
    f.column(1)->setDefaultGroupSummary(GridSummary::Sum);
    f.view->modelController()->expandAllGroup();
    f.settle();
    QVERIFY(!f.shown(GridGroupSummaryCellKind).isEmpty());

    // Takes away the rows and the columns while footer cells and group cells still refer to them.
    // The settle that follows paints the empty view, so a cell holding on to an old column would
    // be used there.
    f.model.clear();
    f.settle();
    QVERIFY(f.shown(GridGroupSummaryCellKind).isEmpty());
    f.model.setColumnCount(3);
    for (const Record &r : orders)
        f.appendRecord(r);
    f.settle();
    // The columns came back as new ones with new cells.
    QCOMPARE(f.view->getColumnCount(), 3);
    QVERIFY(f.footerCell(1));
    // The aggregate was a setting of the old column and went with it. The new column starts
    // without one and shows nothing until it is set again.
    QCOMPARE(f.footerCell(1)->getText(), QString());
    f.column(1)->setFooterSummary(GridSummary::Sum);
    f.settle();
    QCOMPARE(f.footerCell(1)->getText(), QStringLiteral("SUM=70"));
}

void tst_GridSummaryCells::viewReplacedWhileShown()
{
    SummaryGrid f;
    f.column(1)->setFooterSummary(GridSummary::Sum);
    f.settle();
    // The pointer becomes null when the view is destroyed, which lets the test see the destruction
    // without touching the old object.
    QPointer<GridViewBase> old = f.view;
    f.grid.setViewType(Grid::TableViewVertical);
    // Objects given to deleteLater are destroyed now and not at some later turn of the event loop,
    // so that the check below has a definite answer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
    auto *vertical = qobject_cast<GridTableView *>(f.grid.rootView());
    QVERIFY(vertical);
    // The new view starts on its own: the model, the footer option and the aggregate have to be
    // given to it again.
    vertical->setModel(&f.model);
    vertical->options()->setFooterSummaryVisible(true);
    qobject_cast<GridColumn *>(vertical->getColumn(2))->setFooterSummary(GridSummary::Count);
    // From here on the helpers must look at the new view; the pointer kept so far refers to one
    // that no longer exists.
    f.view = vertical;
    f.settle();
    // Across the columns, which run downwards now.
    QCOMPARE(f.footerCell(2)->getText(), QStringLiteral("5"));
    const QRect panel = f.siteRect(f.footer());
    QVERIFY(panel.width() > 0);
    // Each cell beside its column's header cell, the footer right of the rows.
    for (int c = 1; c < 3; ++c) {
        const QRect header = f.headerRect(c);
        const QRect summary = f.siteRect(f.footerCell(c));
        QVERIFY(header.isValid());
        QCOMPARE(summary.top(), header.top());
        QCOMPARE(summary.bottom(), header.bottom());
        QCOMPARE(summary.left(), panel.left());
    }
    QVERIFY(panel.left() > f.siteRect(f.view->layout()->rowsPanel()).left());
}

// A handler that removes the very column whose text it is asked for, while
// the cell paints.
void tst_GridSummaryCells::columnRemovedInsideItsTextHandler()
{
    SummaryGrid f;
    f.column(1)->setFooterSummary(GridSummary::Sum);
    f.column(2)->setFooterSummary(GridSummary::Sum);
    f.settle();
    int calls = 0;
    QObject::connect(f.view, &GridViewBase::summaryFooterTextChanging, f.view, [&](SummaryTextEventArgs *args) {
        // The counter goes up only for the amount column, and only its first call goes on to the
        // removal. Later calls, including any made during the removal, return at once, so no
        // second column is taken away.
        if (args->dataBinding()->column() != 1 || calls++)
            return;
        f.view->removeColumn(1);
    });
    // Asks for a repaint, because the text signal comes while the cell paints and nothing else has
    // changed since the last one.
    f.footerCell(1)->update();
    f.settle();
    QVERIFY(calls >= 1);
    QCOMPARE(f.view->getColumnCount(), 2);
    f.settle();
    // The layout engine must have dropped the cell along with its column, leaving one for each of
    // the two that remain.
    QCOMPARE(f.footer()->layoutEngine()->summaryCells().size(), 2);
}

// The group summary cells move between the group rows and the group
// footers, and the grid goes down with them in each place.
void tst_GridSummaryCells::placementChangedWhileShown()
{
    // Held by a pointer so that the test itself decides when the grid is destroyed, namely at the
    // end while the group cells are placed nowhere.
    auto f = std::make_unique<SummaryGrid>();
    f->column(1)->setDefaultGroupSummary(GridSummary::Sum);
    f->column(0)->setGroupIndex(0);
    f->view->modelController()->expandAllGroup();
    const GridViewLayoutOptions::GroupSummaryPlace places[] = {
        GridViewLayoutOptions::SummaryRow, GridViewLayoutOptions::SummaryRowFooter,
        GridViewLayoutOptions::SummaryHidden, GridViewLayoutOptions::SummaryRowPlus,
        GridViewLayoutOptions::SummaryRow
    };
    // The list ends with the place it began with, so the cells also go back to a row they were in
    // before. Hiding them in the middle checks that they can be placed again from nowhere.
    for (const auto place : places) {
        f->view->options()->setGroupSummaryPlace(place);
        f->settle();
        const int shown = f->shown(GridGroupSummaryCellKind).size();
        if (place == GridViewLayoutOptions::SummaryHidden)
            QCOMPARE(shown, 0);
        else
            QCOMPARE(shown, 2 * 3); // two groups, three columns each
    }
    f->view->removeColumn(2);
    f->settle();
    // With the third column gone each of the two groups keeps two cells, 4 in place of 6.
    QCOMPARE(f->shown(GridGroupSummaryCellKind).size(), 2 * 2);
    // Unplaced cells belong to no row when the grid goes.
    f->view->options()->setGroupSummaryPlace(GridViewLayoutOptions::SummaryHidden);
    f->settle();
    QCOMPARE(f->shown(GridGroupSummaryCellKind).size(), 0);
    // Destroys the grid while the cells exist but hang in no row, the state in which nothing in
    // the rows would clean up after them.
    f.reset();
}

void tst_GridSummaryCells::groupSummariesAfterRowsMove_data()
{
    groupSummaries_data();
}

// Collapsing and expanding hands the pooled row items other rows: an item
// that showed a data row, or the other group, shows a group's summaries
// again, and those must be that group's.
void tst_GridSummaryCells::groupSummariesAfterRowsMove()
{
    QFETCH(int, place);
    SummaryGrid f;
    f.view->options()->setGroupSummaryPlace(GridViewLayoutOptions::GroupSummaryPlace(place));
    f.column(1)->setDefaultGroupSummary(GridSummary::Sum);
    f.column(0)->setGroupIndex(0);
    GridModelController *controller = f.view->modelController();
    controller->expandAllGroup();
    f.settle();

    // Both groups show, collapsed or not, each with its own sum.
    QString seen;
    // Compares two independent sources: the sum comes from the cell, the city from a hit test at
    // the cell's place. A reused row item that kept the other group's text would show that group's
    // sum beside the wrong city. The loop does not stop at a mismatch, so the collected string
    // lists every cell for the failure message.
    const auto check = [&]() {
        seen.clear();
        int count = 0;
        bool right = true;
        for (GraphicPrimitive *p : f.shown(GridGroupSummaryCellKind)) {
            auto *cell = castPrimitiveTo<GridSummaryCellPrimitive>(p);
            if (!cell || cell->tableColumn() != f.column(1))
                continue;
            const GridRow row = f.grid.hitInfo(f.siteRect(cell).center()).row();
            const QString city = row.isValid() && row.modelGroup() ? row.modelGroup()->value.toString() : QString();
            seen += QStringLiteral("%1:%2 ").arg(city, cell->getText());
            right = right
                && cell->getText()
                    == (city == QLatin1String("Lyon") ? QStringLiteral("SUM=60") : QStringLiteral("SUM=10"));
            ++count;
        }
        // The number matters as much as the texts: a group whose summary vanished after the rows
        // moved would leave nothing wrong to find.
        return right && count == 2;
    };
    QVERIFY2(check(), qPrintable(seen));
    // The first group row is Faro's (ascending): closed, Lyon's rows move
    // up into the items Faro's rows had.
    const GridRow faro = controller->getGridRow(0);
    QVERIFY(faro.modelGroup());
    QCOMPARE(faro.modelGroup()->value.toString(), QStringLiteral("Faro"));
    controller->collapseRow(faro);
    f.settle();
    QVERIFY2(check(), qPrintable(seen));
    // The row is fetched anew after the collapse instead of reusing the one from before; the first
    // row is still Faro's group.
    controller->expandRow(controller->getGridRow(0));
    f.settle();
    QVERIFY2(check(), qPrintable(seen));
    // With both groups closed no data rows are left between the group cells; opening them again
    // afterwards gives every item a row of another kind once more.
    controller->collapseAllGroup();
    f.settle();
    QVERIFY2(check(), qPrintable(seen));
    controller->expandAllGroup();
    f.settle();
    QVERIFY2(check(), qPrintable(seen));
}

// --- settings changed on a shown view ----------------------------------------

namespace
{
// A shown table or card grid over the orders, the footer on.
std::unique_ptr<GridBase> footedGrid(bool cards, QStandardItemModel &model)
{
    // The model belongs to the caller and must outlive the returned grid, so both callers declare
    // it first. Unlike in appendRecord the values are stored as strings. The quantities have one
    // digit each, so their maximum is 5 whether they are compared as text or as numbers.
    model.setColumnCount(3);
    for (const Record &r : orders) {
        model.appendRow({ new QStandardItem(r.city), new QStandardItem(QString::number(r.amount)),
                          new QStandardItem(QString::number(r.quantity)) });
    }
    std::unique_ptr<GridBase> grid;
    if (cards) {
        auto *card = new CardGrid;
        card->setViewType(CardGrid::CardView);
        grid.reset(card);
    } else {
        auto *table = new Grid;
        table->setViewType(Grid::TableView);
        grid.reset(table);
    }
    // The view is fetched only after the type has been set, and through the common base class, so
    // that everything from here on is the same for tables and cards.
    GridViewBase *view = grid->rootView();
    view->setModel(&model);
    view->options()->setFooterSummaryVisible(true);
    grid->resize(700, 400);
    grid->show();
    return grid;
}
} // namespace

void tst_GridSummaryCells::settingsReachTheShownFooter_data()
{
    QTest::addColumn<bool>("cards");
    QTest::newRow("table") << false;
    QTest::newRow("cards") << true;
}

// A summary setting moves no record, yet decides what the footer shows and,
// in the card view, how many lines it has: the shown view follows the
// setting itself, not a later paint or another event.
void tst_GridSummaryCells::settingsReachTheShownFooter()
{
    QFETCH(bool, cards);
    QStandardItemModel model;
    std::unique_ptr<GridBase> grid = footedGrid(cards, model);
    GridViewBase *view = grid->rootView();
    const auto column = [view](int index) { return qobject_cast<GridColumn *>(view->getColumn(index)); };
    column(1)->setFooterSummary(GridSummary::Count);
    QCoreApplication::processEvents();
    grid->grab();
    QCoreApplication::processEvents();

    auto *footer = static_cast<GridFooterSummaryPrimitive *>(view->layout()->summaryPanel());
    QVERIFY(footer);
    GridSummaryCellPrimitive *first = footer->layoutEngine()->summaryCell(column(1));
    GridSummaryCellPrimitive *second = footer->layoutEngine()->summaryCell(column(2));
    QCOMPARE(first->getText(), QStringLiteral("5"));
    // In the table the footer is one line high whatever is set, so this height must stay the same
    // through all the changes below. The card footer has a line for each aggregate instead.
    const int tableHeight = footer->rect().height();
    QVERIFY(tableHeight > 0);
    const int b = GridCardSummaryLayoutEngine::CellBorder;
    const int h = first->rect().height();

    // No events are processed between this setting and the geometry checks, so they hold only if
    // the view lays itself out within the call.
    column(2)->setFooterSummary(GridSummary::Max);
    QVERIFY(second->visibility());
    if (cards) {
        // A line more at once: the new box under the first.
        QCOMPARE(footer->rect().height(), b + 2 * (h + b));
        // QRect::bottom() is the last row of pixels inside the rectangle, so the next free one is
        // at bottom() + 1, and the border comes after that.
        QCOMPARE(second->rect().top(), first->rect().bottom() + 1 + b);
        QCOMPARE(second->rect().left(), first->rect().left());
    } else {
        QCOMPARE(footer->rect().height(), tableHeight);
    }
    // What the view asked for is painted without being asked again.
    QCoreApplication::processEvents();
    // Only events were processed, without a grab, so the text is there only if the view asked for
    // the repaint itself.
    QCOMPARE(second->getText(), QStringLiteral("MAX=5"));

    // Taking the first aggregate away separates the two layouts: in the card footer its line goes
    // and the second cell moves up to the top border, while in the table the cell stays under its
    // column and merely loses its text.
    column(1)->setFooterSummary(GridSummary::None_);
    if (cards) {
        QVERIFY(!first->visibility());
        QCOMPARE(footer->rect().height(), b + (h + b));
        QCOMPARE(second->rect().top(), b);
    } else {
        QCOMPARE(footer->rect().height(), tableHeight);
    }
    QCoreApplication::processEvents();
    if (!cards)
        QCOMPARE(first->getText(), QString());
    QCOMPARE(second->getText(), QStringLiteral("MAX=5"));
}

void tst_GridSummaryCells::settingsChangedInsideTheTextHandlers_data()
{
    // The two flags are independent, and the four rows cover each combination of grid type and
    // action.
    QTest::addColumn<bool>("cards");
    QTest::addColumn<bool>("replaceView");
    QTest::newRow("table, setting") << false << false;
    QTest::newRow("table, view replaced") << false << true;
    QTest::newRow("cards, setting") << true << false;
    QTest::newRow("cards, view replaced") << true << true;
}

// The text signals come while the cells paint; a host that changes the
// settings there lays the view out at once, and one that replaces the view
// takes the footer away under the paint.
void tst_GridSummaryCells::settingsChangedInsideTheTextHandlers()
{
    QFETCH(bool, cards);
    QFETCH(bool, replaceView);
    QStandardItemModel model;
    std::unique_ptr<GridBase> grid = footedGrid(cards, model);
    // The view may be destroyed while the grid paints, so it is held by a pointer that turns null.
    // The lambdas refer to this same variable and see the change.
    QPointer<GridViewBase> view = grid->rootView();
    const auto column = [&view](int index) { return qobject_cast<GridColumn *>(view->getColumn(index)); };
    // Sets up aggregates in the footer and in the group footers, so that both text signals have a
    // reason to come when the grid is painted.
    column(0)->setGroupIndex(0);
    view->options()->setGroupSummaryPlace(GridViewLayoutOptions::SummaryRowFooter);
    view->modelController()->expandAllGroup();
    column(1)->setFooterSummary(GridSummary::Count);
    column(1)->setDefaultGroupSummary(GridSummary::Count);
    QCoreApplication::processEvents();
    int footerCalls = 0;
    int groupCalls = 0;
    // What a host might do from inside a handler: either replace the view that is painting, or
    // change settings that lay it out anew. Which class the grid has is found out by the cast, as
    // the view types differ between the two.
    const auto act = [&] {
        if (replaceView) {
            if (auto *card = dynamic_cast<CardGrid *>(grid.get()))
                card->setViewType(CardGrid::CardViewVertical);
            else
                static_cast<Grid *>(grid.get())->setViewType(Grid::TableViewVertical);
        } else {
            column(2)->setFooterSummary(GridSummary::Max);
            column(2)->setDefaultGroupSummary(GridSummary::Max);
        }
    };
    QObject::connect(view, &GridViewBase::summaryFooterTextChanging, view, [&](SummaryTextEventArgs *) {
        // Acts on the first call only. The action leads to more painting and so to more calls,
        // which would otherwise start it again and again.
        if (!footerCalls++)
            act();
    });
    QObject::connect(view, &GridViewBase::summaryGroupTextChanging, view, [&](SummaryGroupTextEventArgs *) {
        // The footer's handler may have replaced the view already. If the view is gone or on its
        // way out, nothing more is done to it.
        if (!groupCalls++ && view && !view->isDestroying())
            act();
    });
    // The grab paints at once and thereby runs the handlers. Then the replaced view is really
    // deleted, and the second grab paints what is there now, so that a reference left behind to
    // the old footer would be used.
    grid->grab();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    grid->grab();
    QCoreApplication::processEvents();
    // Either signal may be the one that acted, depending on which cells paint first; what matters
    // is that at least one handler ran.
    QVERIFY(footerCalls + groupCalls >= 1);
    if (replaceView) {
        QVERIFY(!view);
        QVERIFY(grid->rootView());
        // The checks below read the old view, which no longer exists in this case.
        return;
    }
    // Both settings hold and show.
    auto *footer = static_cast<GridFooterSummaryPrimitive *>(view->layout()->summaryPanel());
    GridSummaryCellPrimitive *max = footer->layoutEngine()->summaryCell(column(2));
    QVERIFY(max->visibility());
    QCOMPARE(max->getText(), QStringLiteral("MAX=5"));
}

// Supplies the main function with a QApplication, which the widgets need. The class is declared in
// a source file and not in a header, so the generated meta-object code has to be included after
// it.
QTEST_MAIN(tst_GridSummaryCells)
#include "tst_gridsummarycells.moc"
