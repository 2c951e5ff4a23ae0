// SPDX-License-Identifier: MIT
#include "rowheaderfixture.h"

#include <gridcolumn.h>
#include <gridcolumn_p.h>
#include <gridmodelcontroller.h>
#include <gridrowareabuttons.h>
#include <gridrowareageometry_p.h>
#include <gridtablecellprimitive.h>
#include <gridzoomindicatorprimitive.h>

#include <textlinkbutton.h>
#include <zarveldpi.h>

#include <zarveltestseed.h>

#include <QtCore/qrandom.h>
#include <QtGui/qfontmetrics.h>
#include <QtWidgets/qstyle.h>

#include <cmath>

namespace
{
// Asks the grid's own style, so the expected widths follow whatever style the test runs under
// instead of a fixed number.
int headerMargin(const QWidget *grid)
{
    return grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid);
}

// The corner's length worked out from the parts, apart from the code.
int expectedCorner(RowHeaderFixture &f)
{
    // Each part that is switched on adds one margin and its zoomed width, and a single closing
    // margin follows the last part. Margins are not zoomed. With a margin of 4, a 20 pixel pin
    // part left unscaled by DPI and zoom 1.5, the pin part alone gives 4 + 30 + 4 = 38.
    const GridTableViewOptions *o = f.view->tableOptions();
    const double z = f.view->options()->zoomFactor();
    const int m = headerMargin(f.grid);
    int w = 0;
    // The row pins and the corner's place button share one part, so either option, or both
    // together, adds the width once.
    if (o->isRowFrozenButtonVisible() || o->frozenPlaceQuickSelection())
        w += m + int(std::lround(zvl_DPIScaled(20, f.grid) * z));
    if (o->rowsQuickSelection()) {
        const GridViewPrimitiveBase::Metrics &metrics = f.root()->metrics();
        // The mark is a check box in multi-selection and a radio button otherwise, so the
        // selection policy can change the corner's width.
        const QSize mark = f.view->options()->isMultiSelect() ? metrics.checkBoxSize : metrics.radioButtonSize;
        w += m + int(std::lround(mark.width() * z));
    }
    if (o->columnsQuickCustomization())
        w += m + int(std::lround(zvl_DPIScaled(15, f.grid) * z));
    // With no part at all the closing margin is dropped too, so the header disappears instead of
    // leaving a thin strip.
    return w > 0 ? w + m : 0;
}

// A button's rectangle in its header: centred in its slot, the header cut
// into as many equal parts as it has parts.
QRect expectedButton(const QRect &header, int slot, int parts, QSize hint, double zoom)
{
    // Integer division leaves any remainder at the far end: a width of 50 in 3 parts gives slots
    // of 16 and 2 unused pixels. For a 60 by 20 header, slot 1 of 3 and a 13 by 13 hint at zoom 1,
    // the slot starts at 20 and the button lands at x = 20 + 10 - 6 = 24, y = 10 - 6 = 4.
    const int w = header.width() / parts;
    const QSize size(int(std::lround(hint.width() * zoom)), int(std::lround(hint.height() * zoom)));
    const QRect s(slot * w, 0, w, header.height());
    return QRect(s.left() + s.width() / 2 - size.width() / 2, s.top() + s.height() / 2 - size.height() / 2,
                 size.width(), size.height());
}
} // namespace

// A comparison that names the step it failed at.
#define QCOMPARE_WITH(where, actual, expected)                                                             \
    do {                                                                                                   \
        if ((actual) != (expected))                                                                        \
            qWarning("%s", qPrintable(where));                                                             \
        QCOMPARE(actual, expected);                                                                        \
    } while (false)

// Tests the row headers and the corner above them by changing options, letting the layout settle
// and comparing geometry, model state or drawn pixels with values worked out here. A slot ending
// in _data fills a table and its partner runs once per row of it. Each test builds its own
// RowHeaderFixture, so no grid state passes from one to another, and a failed comparison returns
// early with the fixture still cleaned up by its destructor.
class tst_GridRowHeader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void corner_data();
    void corner();
    void quickSelect_data();
    void quickSelect();
    void pinAndPlace();
    void columnsList();
    void zoomIndicator();
    void randomOperations();
    void resizeFromHeader();
    void looks_data();
    void looks();
    void officeHeaderInFirstCell_data();
    void officeHeaderInFirstCell();
};

// Each row switches the four options explicitly, so the test does not lean on the view's defaults.
void tst_GridRowHeader::corner_data()
{
    QTest::addColumn<bool>("customization");
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("pin");
    QTest::addColumn<bool>("place");
    QTest::addColumn<double>("zoom");
    QTest::newRow("default") << true << false << false << false << 1.0;
    // With all parts off the expected width is 0, which takes the branches for a hidden corner and
    // hidden headers.
    QTest::newRow("nothing") << false << false << false << false << 1.0;
    QTest::newRow("select only") << false << true << false << false << 1.0;
    QTest::newRow("everything") << true << true << true << true << 1.0;
    // Place without pin still needs the shared pin part, here at a zoom that changes its width.
    QTest::newRow("pin place only, zoomed") << false << false << false << true << 1.5;
    // Place is off here while pin is on: the width keeps the shared part, yet the corner's place
    // button must be hidden.
    QTest::newRow("everything, zoomed out") << true << true << true << false << 0.5;
}

// Applies one combination of options and checks that the indent, the corner, the header of row 0
// and the first column all agree on the same length.
void tst_GridRowHeader::corner()
{
    QFETCH(bool, customization);
    QFETCH(bool, select);
    QFETCH(bool, pin);
    QFETCH(bool, place);
    QFETCH(double, zoom);
    RowHeaderFixture f;
    GridTableViewOptions *o = f.view->tableOptions();
    // Multi-selection makes the mark a check box, which is the size expectedCorner() then picks.
    f.view->options()->setSelectionPolicy(GridViewOptions::MultiRowSelection);
    o->setColumnsQuickCustomization(customization);
    o->setRowsQuickSelection(select);
    o->setRowFrozenButtonVisible(pin);
    o->setFrozenPlaceQuickSelection(place);
    f.view->options()->setZoomFactor(zoom);
    f.settle();

    // Worked out after settle(), from the options as they now stand, and compared with the indent
    // the view itself reports.
    const int P = expectedCorner(f);
    QCOMPARE(f.root()->getRowHeaderIndent(), P);
    // The corner, the row headers and the first cells line up.
    GridColumnQuickButtonPrimitive *corner = f.corner();
    QCOMPARE(corner->visibility(), P > 0);
    // Width is compared only for a visible corner; at P = 0 visibility alone is checked.
    if (P > 0)
        QCOMPARE(corner->width(), P);
    GridTableRowHeaderPrimitive *header = f.header(0);
    QVERIFY(header);
    QCOMPARE(header->visibility(), P > 0);
    if (P > 0) {
        QCOMPARE(header->width(), P);
        QCOMPARE(header->rect().left(), 0);
    }
    // The first column must start exactly where the corner ends, or the column headers would be
    // shifted against the cells.
    GraphicPrimitive *first = GridColumnBasePrivate::columnPrimitive(f.view->getColumn(0));
    QCOMPARE(first->rect().left(), P);
    // The corner's own buttons follow the options.
    QCOMPARE(corner->frozenPlaceButton()->visibility(), place);
    QCOMPARE(corner->selectButton()->visibility(), select);
    // The customization glyph is not a button of its own, so an empty rectangle stands for its
    // absence.
    QCOMPARE(!corner->glyphRect().isEmpty(), customization);
}

// The expected list holds the selected row indexes after one click on the mark of row 3.
void tst_GridRowHeader::quickSelect_data()
{
    QTest::addColumn<bool>("multi");
    QTest::addColumn<bool>("wasSelected");
    QTest::addColumn<QList<int>>("expected");
    // Row 1 is selected beforehand in the multi cases, so these two rows show that the click
    // changes row 3 and leaves row 1 alone.
    QTest::newRow("multi, select") << true << false << QList<int>{ 1, 3 };
    QTest::newRow("multi, deselect") << true << true << QList<int>{ 1 };
    QTest::newRow("single, select") << false << false << QList<int>{ 3 };
    // Clicking the mark of the one selected row must leave nothing selected, even in single
    // selection.
    QTest::newRow("single, deselect clears") << false << true << QList<int>{};
}

// Clicks a row's mark with the row selected or not, then switches to multi-selection and tries the
// corner's mark for all rows.
void tst_GridRowHeader::quickSelect()
{
    QFETCH(bool, multi);
    QFETCH(bool, wasSelected);
    QFETCH(QList<int>, expected);
    RowHeaderFixture f;
    f.view->options()->setSelectionPolicy(multi ? GridViewOptions::MultiRowSelection : GridViewOptions::RowSelection);
    f.view->tableOptions()->setRowsQuickSelection(true);
    f.settle();
    if (multi)
        f.view->selectRow(1, Zarvel::Select);
    // The | binds tighter than ?:, so Clear applies to the single case only. In the multi case the
    // selection of row 1 has to survive.
    if (wasSelected)
        f.view->selectRow(3, multi ? Zarvel::Select : Zarvel::Clear | Zarvel::Select);
    f.settle();
    GridTableRowHeaderPrimitive *header = f.header(3);
    QVERIFY(header && header->selectButton()->visibility());
    // The mark must already mirror the selection before the click; otherwise the result below
    // would say little about toggling.
    QCOMPARE(header->selectButton()->isChecked(), wasSelected);
    f.click(header->selectButton());
    f.settle();
    GridModelController *c = f.view->modelController();
    QList<int> selected;
    // Six rows are enough to cover rows 1 and 3 and to notice a stray selection next to them.
    // Going upwards gives the list the ascending order of the expected one.
    for (int r = 0; r < 6; ++r) {
        if (c->isRowSelected(c->getGridRow(r)))
            selected << r;
    }
    QCOMPARE(selected, expected);

    // The corner's mark selects every row, and then none.
    f.view->options()->setSelectionPolicy(GridViewOptions::MultiRowSelection);
    // In the single cases the policy has just changed, so the layout is brought up to date before
    // the corner's button is looked up and clicked.
    f.settle();
    GridTableQuickSelectButtonPrimitive *all = f.corner()->selectButton();
    QVERIFY(all->visibility());
    f.click(all);
    QVERIFY(c->isAllSelected());
    QVERIFY(all->isChecked());
    f.click(all);
    // Row 0 stands in for the rest: after the second click it must no longer be selected.
    QVERIFY(!c->isRowSelected(c->getGridRow(0)));
}

// Pins row 4 through its header, finds it again as row 0, unpins it there and then tries the
// corner's place button.
void tst_GridRowHeader::pinAndPlace()
{
    RowHeaderFixture f;
    GridTableViewOptions *o = f.view->tableOptions();
    o->setRowFrozenButtonVisible(true);
    o->setFrozenPlaceQuickSelection(true);
    f.settle();
    GridModelController *c = f.view->modelController();
    GridTableRowHeaderPrimitive *header = f.header(4);
    QVERIFY(header && header->frozenButton()->visibility());
    // The pin of a row that is not pinned shows only under the pointer.
    QTest::mouseMove(f.viewport(), f.centre(f.header(6)));
    QVERIFY(!header->frozenButton()->isPinShown());
    QTest::mouseMove(f.viewport(), f.centre(header));
    QVERIFY(header->frozenButton()->isPinShown());
    f.click(header->frozenButton());
    f.settle();
    // A source index keeps naming the same record while its row index in the grid moves from 4 to
    // 0, so the later checks use it rather than a row number.
    const QModelIndex source = f.model.index(4, 0);
    // The click does not choose a side itself; the row must land at the controller's default
    // position.
    QCOMPARE(c->indexPinnedPosition(source), c->defaultPinnedPosition());
    // Now pinned, at the top: its header shows the pin always, and a click
    // unpins it.
    GridTableRowHeaderPrimitive *pinned = f.header(0);
    // The header is looked up afresh, since the pinned row now has another index and the pointer
    // for row 4 need not belong to it.
    QVERIFY(pinned);
    QCOMPARE(pinned->item()->type(), int(GridRowLayoutItem::FrozenDataRow));
    // Moving away to row 8 first rules out that the pin shows just because the pointer is over the
    // header.
    QTest::mouseMove(f.viewport(), f.centre(f.header(8)));
    QVERIFY(pinned->frozenButton()->isPinShown());
    QCOMPARE(c->getGridRow(0).modelIndex(0), source);
    f.click(pinned->frozenButton());
    f.settle();
    QCOMPARE(c->indexPinnedPosition(source), Zarvel::AtNone);

    // The place button switches where pinned rows go.
    const Zarvel::ItemPosition before = c->defaultPinnedPosition();
    f.click(f.corner()->frozenPlaceButton());
    // Only a change is required, not a particular side; the second click must then bring the first
    // value back.
    QCOMPARE_NE(c->defaultPinnedPosition(), before);
    f.click(f.corner()->frozenPlaceButton());
    QCOMPARE(c->defaultPinnedPosition(), before);
}

// Opens the column list from the corner and checks that its boxes and links act on the columns at
// once, and that a column whose hiding is disabled stays visible.
void tst_GridRowHeader::columnsList()
{
    RowHeaderFixture f;
    // Set before the list opens, so that its box comes up disabled and column 2 can serve as the
    // exception to hiding.
    f.view->getColumn(2)->setHidingEnabled(false);
    f.view->showQuickColumnsCustomization(f.grid->mapToGlobal(QPoint(0, 0)));
    GridColumnsQuickCustomization *popup = f.corner()->popup();
    QVERIFY(popup && popup->isVisible());
    QList<GridColumnCheckBox *> boxes = popup->boxes();
    QCOMPARE(boxes.size(), 4);
    QVERIFY(!boxes.at(2)->isEnabled());
    for (GridColumnCheckBox *box : boxes)
        QVERIFY(box->isChecked());
    // The box is checked at this point, so the click unchecks it and hides column 1 without any
    // further confirmation.
    boxes.at(1)->click();
    QVERIFY(!f.view->getColumn(1)->isVisible());
    QVERIFY(f.view->getColumn(0)->isVisible());
    // "Unselect All" hides what may be hidden; "Select All" shows all.
    QMetaObject::invokeMethod(popup, [popup] {
        popup->findChildren<TextLinkButton *>().at(1)->click();
    });
    QCoreApplication::processEvents();
    // Column 1 was hidden before the link was clicked and column 2 may not be hidden, so only
    // column 2 is left: false, false, true, false.
    QList<bool> shown;
    for (int c = 0; c < 4; ++c)
        shown << f.view->getColumn(c)->isVisible();
    QCOMPARE(shown, (QList<bool>{ false, false, true, false }));
    // The links are found by their order among the popup's children: index 0 shows all columns,
    // index 1 hides them. Adding or moving a link would change what these clicks do.
    popup->findChildren<TextLinkButton *>().at(0)->click();
    for (int c = 0; c < 4; ++c)
        QVERIFY(f.view->getColumn(c)->isVisible());
    // A renamed column shows its new caption the next time the list opens.
    f.view->getColumn(3)->setCaption(QStringLiteral("renamed"));
    // The list has to close and open again, because the caption is checked on the next opening.
    popup->hide();
    f.view->showQuickColumnsCustomization(f.grid->mapToGlobal(QPoint(0, 0)));
    // The boxes are asked for again instead of reading the earlier copy of the list, which may no
    // longer match the reopened popup.
    QCOMPARE(popup->boxes().at(3)->text(), QStringLiteral("renamed"));
    popup->hide();
}

// Checks that a zoom change brings up the percentage only while the indicator is active, then
// checks its text, font, place and pixels.
void tst_GridRowHeader::zoomIndicator()
{
    RowHeaderFixture f;
    f.view->options()->setZoomIndicatorActive(false);
    f.view->options()->setZoomFactor(1.25);
    // With the indicator inactive the zoom to 1.25 must not even create it, so a null pointer is
    // expected.
    QVERIFY(!f.root()->zoomIndicator());
    f.view->options()->setZoomIndicatorActive(true);
    // The activation alone is not relied on; a further zoom change, to 1.5, is what should show
    // 150%.
    f.view->options()->setZoomFactor(1.5);
    GridZoomIndicatorPrimitive *indicator = f.root()->zoomIndicator();
    QVERIFY(indicator && indicator->visibility());
    QCOMPARE(indicator->text(), QStringLiteral("150%"));
    const QSize parent = f.root()->rect().size();
    // The font is a quarter of the shorter side, held between 10 and 100 pixels. A shorter side of
    // 300 gives 75, one of 30 would give 7 and becomes 10, and one of 500 would give 125 and
    // becomes 100.
    QCOMPARE(indicator->font().pixelSize(), std::clamp(std::min(parent.width(), parent.height()) / 4, 10, 100));
    // Measured with a fixed text instead of the current one, so the box does not depend on which
    // digits are shown.
    const QRect box = QFontMetrics(indicator->font()).boundingRect(QStringLiteral("000%"));
    // QRect::center() rounds down from left and right, which makes it left + (width - 1) / 2. With
    // a parent width of 480 and a box of 101, left is 240 - 50 = 190 and the centre 190 + 50 =
    // 240.
    QCOMPARE(indicator->rect().center().x(), parent.width() / 2 - box.width() / 2 + (box.width() - 1) / 2);
    // The digits are drawn: dark grey pixels in the middle of the view.
    const QImage image = f.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The grabbed image is in device pixels while the rectangles are in logical ones, so each
    // sample position is multiplied by the ratio.
    const qreal dpr = image.devicePixelRatio();
    int grey = 0;
    const QRect shown =
        f.viewport()->visualRect(QRect(indicator->mapToSite(QPoint(0, 0)), indicator->rect().size()));
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        for (int x = shown.left(); x <= shown.right(); ++x) {
            const QRgb p = image.pixel(int(x * dpr), int(y * dpr));
            // Counts a pixel as grey when red lies from 89 to 167 and green and blue are within 9
            // of red, which leaves out black text, white background and tinted edges.
            if (qAbs(qRed(p) - 128) < 40 && qAbs(qGreen(p) - qRed(p)) < 10 && qAbs(qBlue(p) - qRed(p)) < 10)
                ++grey;
        }
    }
    // More than 20 matches are required, so a few stray blended pixels do not pass for digits.
    QVERIFY2(grey > 20, qPrintable(QString::number(grey)));
}

// Random option changes, zooms, focus moves and pins; after each step every
// shown row header must sit at its row's leading edge with the corner's
// width, its buttons in the parts worked out here, and the indicator on the
// focused row alone.
void tst_GridRowHeader::randomOperations()
{
    // The seed goes into the failure texts below, so a failing run can be repeated with the same
    // sequence.
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    RowHeaderFixture f(40);
    GridTableViewOptions *o = f.view->tableOptions();
    f.view->options()->setZoomIndicatorActive(false);
    GridModelController *c = f.view->modelController();
    for (int step = 0; step < 60; ++step) {
        // Drawn once and kept, because the operation's number is also reported when a step fails.
        const int op = int(random.bounded(8));
        switch (op) {
        case 0: o->setColumnsQuickCustomization(random.bounded(2)); break;
        case 1: o->setRowsQuickSelection(random.bounded(2)); break;
        case 2: o->setRowFrozenButtonVisible(random.bounded(2)); break;
        // Gives one of 0.5, 0.75, 1.0, 1.25 or 1.5.
        case 3: f.view->options()->setZoomFactor(0.5 + 0.25 * random.bounded(5)); break;
        case 4: f.view->setFocusedRowIndex(random.bounded(12)); break;
        case 5: {
            // Toggles whatever row currently has this index. Pins move rows around, so the same
            // index may name another record at the next step.
            GridRow row = c->getGridRow(random.bounded(12));
            row.setPinned(!row.isPinned());
            break;
        }
        case 6:
            f.view->options()->setRowStyle(random.bounded(2) ? GridViewLayoutOptions::RowStyleOffice
                                                             : GridViewLayoutOptions::RowStyleNormal);
            break;
        default: f.view->options()->setSelectionPolicy(random.bounded(2) ? GridViewOptions::MultiRowSelection
                                                                          : GridViewOptions::RowSelection);
        }
        f.settle();
        // Recalculated at each step from the live options, so no history of earlier steps is
        // needed to know the right width.
        const int P = expectedCorner(f);
        QCOMPARE(f.root()->getRowHeaderIndent(), P);
        const double zoom = f.view->options()->zoomFactor();
        int indicators = 0;
        // Walks the layout items the engine holds now. Items that are not table rows, and headers
        // that are hidden, are passed over by the checks inside.
        for (GridRowLayoutItem *item = f.engine()->firstRowLayoutItem(); item; item = item->nextRowLayoutItem()) {
            auto *table = dynamic_cast<GridTableRowLayoutItem *>(item);
            GridTableRowHeaderPrimitive *h = table ? table->rowHeaderGP() : nullptr;
            if (!h || !h->visibility())
                continue;
            const QString where = QStringLiteral("seed %1 step %2 op %3 row %4 P %5")
                                      .arg(seed)
                                      .arg(step)
                                      .arg(op)
                                      .arg(item->rowIndex())
                                      .arg(P);
            // A header may be visible only if some part gives it a width.
            QVERIFY2(P > 0, qPrintable(where));
            const bool office = f.view->options()->rowStyle() == GridViewLayoutOptions::RowStyleOffice;
            if (office) {
                // Inside the first shown cell, which makes room for it; only
                // a header with buttons shows.
                auto *cell = dynamic_cast<GridTableCellPrimitive *>(h->parentGP());
                // The parent tells which style is in force: a cell for the office style, the
                // common rows parent otherwise. The cell must belong to the view's first column.
                QVERIFY2(cell && cell->column() == f.view->getFirstColumn(), qPrintable(where));
                QVERIFY2(h->hasButtons(), qPrintable(where));
                QCOMPARE_WITH(where, cell->extraLeftIndent(), P);
                // The cell's height includes the horizontal grid line, which the header must leave
                // uncovered. Its rectangle starts at 0, 0 because it is relative to the cell.
                const int lines = f.root()->metrics().horizontalGridLineWidth;
                QCOMPARE_WITH(where, h->rect(), QRect(0, 0, P, cell->height() - lines));
            } else {
                // In the normal style the header is a sibling of the row, so it takes the row's
                // own left, top and full height.
                QCOMPARE_WITH(where, h->parentGP(), f.engine()->getRowsParent());
                QCOMPARE(h->rect(), QRect(item->rect().left(), item->rect().top(), P, item->rect().height()));
            }
            const bool dataKind = item->type() == GridRowLayoutItem::DataRow
                || item->type() == GridRowLayoutItem::FrozenDataRow;
            // The item's type and the controller's view of the row must agree in both directions,
            // so a stale layout after a pin change is caught.
            QCOMPARE(item->type() == GridRowLayoutItem::FrozenDataRow, c->getGridRow(item->rowIndex()).isPinned());
            // Group rows can carry a select mark, but no pin, which is limited to data rows below.
            const bool select = o->rowsQuickSelection() && (dataKind || item->type() == GridRowLayoutItem::GroupRow);
            // The pin option counts as a part even on a row that shows no pin, so the mark stays
            // in line down the column. The indicator's part is left out in the office style,
            // although the customization option still widens P. With P = 60, pin and select on,
            // slots are 20 wide normally if customization is on, and 30 in the office style.
            const int parts = int(o->isRowFrozenButtonVisible()) + int(select)
                + int(o->columnsQuickCustomization() && !office);
            const QRect local(0, 0, P, h->height());
            QCOMPARE(h->frozenButton()->visibility(), o->isRowFrozenButtonVisible() && dataKind);
            if (h->frozenButton()->visibility())
                QCOMPARE_WITH(where, h->frozenButton()->rect(),
                         expectedButton(local, 0, parts, h->frozenButton()->sizeHint(), zoom));
            QCOMPARE(h->selectButton()->visibility(), select);
            // The mark takes slot 1 behind the pin part, or slot 0 when that part is off.
            if (select)
                QCOMPARE_WITH(where, h->selectButton()->rect(),
                         expectedButton(local, o->isRowFrozenButtonVisible() ? 1 : 0, parts,
                                        h->selectButton()->sizeHint(), zoom));
            const bool focused = dataKind && item->rowIndex() == f.view->focusedRowIndex();
            const bool shows = h->indicatorIcon() != GridThemeManager::NoIcon;
            // Equality checks both sides: the icon must be there on the focused data row, and must
            // be missing elsewhere, in the office style or with customization off.
            QVERIFY2(shows == (focused && o->columnsQuickCustomization() && !office), qPrintable(where));
            indicators += shows ? 1 : 0;
        }
        // Zero is allowed, since the focused row may not be among the items laid out, or the
        // options may hide the icon.
        QVERIFY(indicators <= 1);
    }
}

// The band at the far edge of a data row's header resizes that row, only
// while row sizing is on.
void tst_GridRowHeader::resizeFromHeader()
{
    RowHeaderFixture f;
    GridModelController *c = f.view->modelController();
    // Asks for the row again at each call, so the length is the current one and not a value
    // remembered from before the drag.
    auto length = [&](int row) { return f.root()->calculateGridRowLength(c->getGridRow(row), false); };
    // The same drag runs with sizing off and then on. The first pass shows it does nothing, and
    // the second proves the press point was right.
    for (const bool enabled : { false, true }) {
        f.view->tableOptions()->setRowSizingEnabled(enabled);
        f.settle();
        GridTableRowHeaderPrimitive *header = f.header(2);
        QVERIFY(header);
        // Two pixels above the bottom edge, in the header's own coordinates, is meant to fall
        // inside the band.
        const QPoint band(header->width() / 2, header->height() - 2);
        QCOMPARE(header->isMouseUnderRowResizer(band), enabled);
        const QPoint press = f.viewport()->visualPos(header->mapToSite(band));
        const int before = length(2);
        const int neighbour = length(3);
        QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, press);
        // The event is built by hand so that it reports the left button as held during the move,
        // while the button that caused it is NoButton, as in a real drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(press + QPoint(0, 12)),
                         QPointF(f.viewport()->mapToGlobal(press + QPoint(0, 12))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(f.viewport(), &move);
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, press + QPoint(0, 12));
        f.settle();
        // A drag of 12 pixels downwards must add exactly 12 to row 2, and row 3 must keep its
        // length.
        QCOMPARE(length(2), enabled ? before + 12 : before);
        QCOMPARE(length(3), neighbour);
    }
}

// Both reading directions go through the same checks; the fixture applies the direction before the
// grid is shown.
void tst_GridRowHeader::looks_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

namespace
{
// How many pixels of two equally sized areas of the image differ by more
// than a small tolerance per channel.
int differing(const QImage &image, const QRect &a, const QRect &b)
{
    // The areas come in logical pixels and are scaled to the image's device pixels. At a ratio of
    // 2, an area at 10, 5 sized 13 by 13 becomes one at 20, 10 sized 26 by 26.
    const qreal dpr = image.devicePixelRatio();
    const QRect da(a.topLeft() * dpr, a.size() * dpr);
    const QRect db(b.topLeft() * dpr, b.size() * dpr);
    int count = 0;
    // If the two areas differ in size, only the part common to both is compared.
    for (int y = 0; y < std::min(da.height(), db.height()); ++y) {
        for (int x = 0; x < std::min(da.width(), db.width()); ++x) {
            const QRgb p = image.pixel(da.left() + x, da.top() + y);
            const QRgb q = image.pixel(db.left() + x, db.top() + y);
            // One channel is enough. Values 200 and 224 count as equal, 200 and 225 as different,
            // so slight antialiasing differences are ignored.
            if (qAbs(qRed(p) - qRed(q)) > 24 || qAbs(qGreen(p) - qGreen(q)) > 24 || qAbs(qBlue(p) - qBlue(q)) > 24)
                ++count;
        }
    }
    return count;
}
} // namespace

// The drawn row area: the indicator on the focused row only, the selected
// row's mark checked, the headers at the reading direction's start.
void tst_GridRowHeader::looks()
{
    QFETCH(Qt::LayoutDirection, direction);
    RowHeaderFixture f(30, direction);
    f.view->options()->setSelectionPolicy(GridViewOptions::MultiRowSelection);
    f.view->tableOptions()->setRowsQuickSelection(true);
    f.view->tableOptions()->setRowFrozenButtonVisible(true);
    f.view->tableOptions()->setFrozenPlaceQuickSelection(true);
    f.settle();
    // The pinned row was already the first, so rows 2, 3, 5 and 6 keep their indexes for the
    // checks below.
    f.view->getRow(0).setPinned(true);
    f.settle();
    f.view->setFocusedRowIndex(3);
    f.view->selectRow(2, Zarvel::Select);
    f.settle();
    const QImage image = f.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Saves the picture for a person to look at when the variable names a folder; the test's
    // result does not depend on it.
    if (const QString folder = qEnvironmentVariable("ZVL_SAVE_PNG"); !folder.isEmpty())
        image.save(QStringLiteral("%1/rowheader-%2-x%3.png")
                       .arg(folder, direction == Qt::LeftToRight ? QStringLiteral("ltr") : QStringLiteral("rtl"))
                       .arg(image.devicePixelRatio()));
    // Turns a rectangle in a primitive's own coordinates into the place where it appears on the
    // viewport, mirrored if the direction asks for it. Image comparisons need this form.
    auto shown = [&f](const GraphicPrimitive *p, const QRect &r) {
        return f.viewport()->visualRect(QRect(p->mapToSite(r.topLeft()), r.size()));
    };
    GridTableRowHeaderPrimitive *focused = f.header(3);
    GridTableRowHeaderPrimitive *other = f.header(5);
    GridTableRowHeaderPrimitive *selected = f.header(2);
    QVERIFY(focused && other && selected);
    QCOMPARE(f.header(0)->item()->type(), int(GridRowLayoutItem::FrozenDataRow));
    QCOMPARE(focused->indicatorIcon(), GridThemeManager::FocusRowIndicatorIcon);
    QCOMPARE(other->indicatorIcon(), GridThemeManager::NoIcon);
    const QRect indicator = focused->indicatorRect();
    QVERIFY(!indicator.isEmpty());
    // Compares the same spot in the focused and in another header, so no knowledge of the icon's
    // colours is needed; more than 8 differing pixels prove that something was drawn.
    QVERIFY2(differing(image, shown(focused, indicator), shown(other, indicator)) > 8, "no indicator drawn");
    const QRect mark = selected->selectButton()->rect();
    // The state is checked before the pixels, so a failure tells a wrong selection apart from
    // wrong drawing.
    QVERIFY(selected->selectButton()->isChecked() && !other->selectButton()->isChecked());
    QVERIFY2(differing(image, shown(selected, mark), shown(other, mark)) > 4, "the check mark does not show");
    // Two unfocused, unselected rows' headers look the same.
    QCOMPARE(differing(image, shown(other, QRect(0, 0, other->width(), other->height())),
                       shown(f.header(6), QRect(0, 0, other->width(), other->height()))),
             0);
    // The headers stand at the start of the reading direction.
    const QRect header = shown(focused, QRect(0, 0, focused->width(), focused->height()));
    // Right to left, the expected edge works out to the root's width less one: a viewport of 500
    // and a root of 483 give 500 - 1 - 17 = 482.
    if (direction == Qt::LeftToRight)
        QCOMPARE(header.left(), 0);
    else
        QCOMPARE(header.right(), f.viewport()->width() - 1 - (f.viewport()->width() - f.root()->width()));
}

// The direction matters here because the header must sit at the leading side of the cell, which is
// the right one when mirrored.
void tst_GridRowHeader::officeHeaderInFirstCell_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

// In the office row style a row header with buttons moves into the row's
// first cell, which indents its content by the header's width; its select
// mark still selects the row; a removed first column hands it to the next;
// the normal style takes it back before the row.
void tst_GridRowHeader::officeHeaderInFirstCell()
{
    QFETCH(Qt::LayoutDirection, direction);
    RowHeaderFixture f(30, direction);
    f.view->options()->setSelectionPolicy(GridViewOptions::MultiRowSelection);
    f.view->tableOptions()->setRowsQuickSelection(true);
    f.view->options()->setRowStyle(GridViewLayoutOptions::RowStyleOffice);
    f.settle();
    const int P = f.root()->getRowHeaderIndent();
    QVERIFY(P > 0);
    // Gives null when the header's parent is not a cell, which is how the two row styles are told
    // apart. It looks the header up at each call, so it remains usable after columns change.
    auto cellOf = [&f](int row) { return dynamic_cast<GridTableCellPrimitive *>(f.header(row)->parentGP()); };
    GridTableCellPrimitive *cell = cellOf(2);
    QVERIFY(cell);
    QCOMPARE(cell->column(), f.view->getColumn(0));
    // The cell has to reserve exactly the header's width, or its text would run under the buttons
    // or leave a gap.
    QCOMPARE(cell->extraLeftIndent(), P);
    QVERIFY(f.header(2)->visibility());
    QCOMPARE(f.header(2)->rect().width(), P);
    QVERIFY(f.header(2)->selectButton()->visibility());
    // The mark sits at the reading direction's start of the cell.
    const QRect shownCell = f.viewport()->visualRect(QRect(cell->mapToSite(QPoint(0, 0)), cell->rect().size()));
    const QPoint mark = f.centre(f.header(2)->selectButton());
    QVERIFY(shownCell.contains(mark));
    // The mark's centre must lie within P pixels of the leading edge. With a cell from 0 to 119
    // and P = 40, that means x below 40 left to right, and above 79 right to left.
    if (direction == Qt::LeftToRight)
        QVERIFY(mark.x() < shownCell.left() + P);
    else
        QVERIFY(mark.x() > shownCell.right() - P);
    const QImage image = f.viewport()->grab().toImage();
    if (const QString folder = qEnvironmentVariable("ZVL_SAVE_PNG"); !folder.isEmpty())
        image.save(QStringLiteral("%1/officeheader-%2.png")
                       .arg(folder, direction == Qt::LeftToRight ? QStringLiteral("ltr") : QStringLiteral("rtl")));
    // The click goes through the viewport like a user's, so it also shows that the mark inside a
    // cell still receives the mouse.
    f.click(f.header(2)->selectButton());
    f.settle();
    QVERIFY(f.view->modelController()->isRowSelected(f.view->modelController()->getGridRow(2)));
    // The first column goes: the header lives on in the next first cell.
    QPointer<Grid> alive = f.grid;
    // Deleting the column makes the former second one column 0. The pointer in cell belonged to
    // the deleted column, so from here on the cell is fetched again through cellOf().
    delete f.view->getColumn(0);
    f.settle();
    QVERIFY(f.header(2));
    QCOMPARE(cellOf(2)->column(), f.view->getColumn(0));
    // Without buttons there is nothing to put into the cell.
    f.view->tableOptions()->setRowsQuickSelection(false);
    // The customization option alone would still give the corner a width, so it has to go too
    // before the indent can be 0.
    f.view->tableOptions()->setColumnsQuickCustomization(false);
    f.settle();
    QCOMPARE(f.root()->getRowHeaderIndent(), 0);
    // The mark comes back before the style changes, so the header has something to show and a
    // width to compare in the normal style.
    f.view->tableOptions()->setRowsQuickSelection(true);
    f.view->options()->setRowStyle(GridViewLayoutOptions::RowStyleNormal);
    f.settle();
    QVERIFY(!dynamic_cast<GridTableCellPrimitive *>(f.header(2)->parentGP()));
    // It is not enough that the header left the cell; it must be back under the common rows parent
    // with the full indent as its width.
    QCOMPARE(f.header(2)->parentGP(), f.engine()->getRowsParent());
    QCOMPARE(f.header(2)->rect().width(), f.root()->getRowHeaderIndent());
}

// Supplies main() with an application object and runs the slots. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_GridRowHeader)
#include "tst_gridrowheader.moc"
