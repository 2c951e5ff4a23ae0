// SPDX-License-Identifier: MIT
#include <gridhitinfo.h>
#include <grid.h>
#include <gridcellbuttoninfo.h>
#include <gridcolumn.h>
#include <grideventargs.h>
#include <gridmodelcontroller.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridtablecellbuttongraphic.h>
#include <gridtablecellprimitive.h>
#include <gridtablecolumn.h>
#include <gridtablerows.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>
#include <gridviewport.h>
#include <gridviewprimitivebase.h>
#include <zarvel.h>

#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtooltip.h>

#include <memory>

namespace
{
// Tests the buttons that a grid column puts into its cells, using a real shown grid that gets its
// events through the viewport. The column keeps descriptions, added with addButton(), and a cell
// keeps button primitives that point back at them in the same order. A test builds a Fixture, adds
// buttons, usually calls settle() so that the cells take them over, and then reads geometry,
// pixels, tool tips or the buttonClicked signal. A layout can drop or renumber primitives, so a
// pointer taken before a change has to be fetched again after it.
std::unique_ptr<QStandardItemModel> makeModel(int rows, int columns)
{
    auto model = std::make_unique<QStandardItemModel>(rows, columns);
    for (int c = 0; c < columns; ++c) {
        // The model owns the items from setItem() on, so nothing here deletes them. The text tells
        // the place: row 2 of column 1 holds "r2c1".
        for (int r = 0; r < rows; ++r)
            model->setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
    }
    return model;
}

// A shown table of 10 rows and 3 columns, each 140 pixels wide.
struct Fixture
{
    Fixture()
        : model(makeModel(10, 3))
        , grid(new Grid)
    {
        // Three columns of 140 pixels take 420 of the 520, so the cells the tests point at need no
        // horizontal scrolling.
        grid->resize(520, 320);
        // The view type has to be set before rootView() is read: the cast below gives null for a
        // root view of another type.
        grid->setViewType(Grid::TableView);
        view = qobject_cast<GridTableView *>(grid->rootView());
        view->options()->setFastScrollEffect(false);
        // The columns come with the model, so the widths can be set only after this call.
        view->setModel(model.get());
        for (int c = 0; c < view->getColumnCount(); ++c)
            view->getColumn(c)->setWidth(140);
        grid->show();
        // Grabs and mouse positions depend on a laid out window that is on screen, so the
        // constructor waits for it.
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    }

    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }
    // The cast is unchecked. It relies on the view being a table view, which the constructor sets
    // up.
    GridTableRowsPrimitive *rows() const { return static_cast<GridTableRowsPrimitive *>(view->layout()->rowsPanel()); }
    // Goes from the row's layout item to its row primitive and from there to the column's cell.
    // The result is null while the row has no layout item or no row primitive, so check it before
    // use.
    GridTableCellPrimitive *cell(int row, int column) const
    {
        GridRowLayoutItem *item = rows()->engine()->findVirtualRow(row, false);
        return item && item->dataRowGP() ? item->dataRowGP()->cellGraphic(this->column(column)) : nullptr;
    }
    // The index counts buttons in the order of the addButton() calls, not from left to right. An
    // index past the end gives null; a negative one is not caught.
    GridTableCellButtonGraphic *button(int row, int column, int index) const
    {
        GridTableCellPrimitive *c = cell(row, column);
        return c && index < c->buttons().size() ? c->buttons().at(index) : nullptr;
    }
    GridViewport *viewport() const { return GridViewport::get(grid.get()); }
    // Lets the view apply a change and lay its rows out.
    void settle() const
    {
        // The first pass delivers what the change has queued, the explicit layout then builds the
        // rows, and the second pass handles what that layout has queued in turn.
        QCoreApplication::processEvents();
        view->layout()->updateLayout();
        QCoreApplication::processEvents();
    }
    // Moves the primitive's origin into viewport coordinates and keeps its size, so the result
    // fits both simulated mouse positions and images from shot().
    QRect siteRect(const GraphicPrimitive *primitive) const
    {
        return QRect(primitive->mapToSite(QPoint(0, 0)), primitive->rect().size());
    }
    // Grabbing paints the viewport, so a call that ignores the result still runs the paint code. A
    // file is written only when ZVL_SAVE_PNG names a directory and the caller passes a name.
    QImage shot(const QString &name = QString()) const
    {
        // One fixed pixel format lets differingPixels() compare shots channel by channel.
        const QImage image = viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        if (!qEnvironmentVariableIsEmpty("ZVL_SAVE_PNG") && !name.isEmpty())
            image.save(qEnvironmentVariable("ZVL_SAVE_PNG") + QLatin1Char('/') + name + QStringLiteral(".png"));
        return image;
    }

    // Declared before the grid on purpose of order: members are destroyed in reverse, so the grid
    // goes first and its model is still there while it does.
    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<Grid> grid;
    // Belongs to the grid and dangles once the grid is reset, as gridDeletedInHandler() does.
    GridTableView *view = nullptr;
};

// Pixels that differ by more than a tolerance per channel.
int differingPixels(const QImage &a, const QImage &b, const QRect &rect, int tolerance = 24)
{
    int count = 0;
    // Clipping to both images keeps pixel() inside them. A rectangle that lies outside becomes
    // empty, the loops do not run and the count is 0.
    const QRect r = rect.intersected(a.rect()).intersected(b.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // A pixel counts once however many channels differ, and alpha is ignored. With the
            // tolerance of 24, red 100 against 124 is still equal, while 100 against 125 counts.
            if (qAbs(qRed(p) - qRed(q)) > tolerance || qAbs(qGreen(p) - qGreen(q)) > tolerance
                || qAbs(qBlue(p) - qBlue(q)) > tolerance)
                ++count;
        }
    }
    return count;
}
} // namespace

// Qt Test runs the private slots as tests; a slot named with _data fills the table for the slot it
// is named after, which then runs once for each row.
class tst_GridCellButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void metrics_data();
    void metrics();
    void themeIcon();
    void activation_data();
    void activation();
    void layoutAndPolicies();
    void fluentGrowth();
    void clicks_data();
    void clicks();
    void disabledByHost();
    void removedWhilePressed_data();
    void removedWhilePressed();
    void gridDeletedInHandler();
    void staleButtonHovered();
    void mirrored_data();
    void mirrored();
};

// An empty text stands for an icon-only button. The rows pair both kinds of button with zoom 1 and
// 1.5.
void tst_GridCellButtons::metrics_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("text");
    QTest::newRow("icon") << 1.0 << QString();
    QTest::newRow("icon, zoom 1.5") << 1.5 << QString();
    QTest::newRow("text") << 1.0 << QStringLiteral("Pick…");
    QTest::newRow("text, zoom 1.5") << 1.5 << QStringLiteral("Pick…");
}

// Works out the button's width a second time from the widget style and compares it with what the
// description and the column report, so the numbers follow whichever style the test runs under.
void tst_GridCellButtons::metrics()
{
    QFETCH(double, zoom);
    QFETCH(QString, text);
    Fixture f;
    GridColumn *column = f.column(0);
    // Zoom first, then settle, then the button: the description is measured with the view's
    // metrics already zoomed.
    f.view->options()->setZoomFactor(zoom);
    f.settle();
    column->addButton(GridColumn::ChoiceButtonIcon, Zarvel::AtEnd, GridColumn::FixedPolicy, text);
    GridCellButtonInfo *info = column->buttonInfos().value(0);
    QVERIFY(info);

    // The style itself says what such a tool button needs.
    const int small = f.grid->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, f.grid.get());
    // The icon side is rounded to the nearest whole pixel: a 16 pixel icon gives 16 at zoom 1 and
    // 24 at zoom 1.5.
    const int side = int(std::lround(small * zoom));
    QStyleOptionToolButton option;
    info->initStyleOption(&option);
    QCOMPARE(option.iconSize, QSize(side, side));
    // A literal check beside the computed one, so that a mistake in this test's own formula would
    // show where the style uses 16 pixel icons.
    if (small == 16 && zoom == 1.5)
        QCOMPARE(option.iconSize, QSize(24, 24));
    QCOMPARE(option.toolButtonStyle, text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    QFont font = f.view->options()->cellFont();
    // cellFont() is taken as the unzoomed font, so the zoom is multiplied in exactly once here.
    // Option fonts are compared by point size alone.
    font.setPointSizeF(font.pointSizeF() * zoom);
    QCOMPARE(option.font.pointSizeF(), font.pointSizeF());

    QSize contents(side, side);
    // The text adds its single-line width in the zoomed font and 3 pixels more: a 16 pixel icon
    // with a 30 pixel text makes 16 + 30 + 3 = 49 before the style adds its own share.
    if (!text.isEmpty())
        contents.rwidth() += QFontMetrics(option.font).size(Qt::TextSingleLine, text).width() + 3;
    const int expected = f.grid->style()->sizeFromContents(QStyle::CT_ToolButton, &option, contents, f.grid.get()).width();
    QCOMPARE(info->getButtonWidth(), expected);
    // The column's extra width equals one button's width because this column has just the one
    // button.
    QCOMPARE(column->extraCellWidth(), expected);

    // A zoom set afterwards reaches the width with the view's next metrics.
    const int before = info->getButtonWidth();
    // Takes zoom 1 to 2 and 1.5 to 3. Only growth is checked, since the style's share of the width
    // need not double with the zoom.
    f.view->options()->setZoomFactor(zoom * 2);
    f.settle();
    QVERIFY2(info->getButtonWidth() > before, qPrintable(QString::number(info->getButtonWidth())));
}

// Compares three kinds of icon: one given by the caller, a named one and a number that yields no
// icon. The last still makes a description and counts as a button.
void tst_GridCellButtons::themeIcon()
{
    Fixture f;
    GridColumn *column = f.column(0);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    const QIcon own(red);
    column->addButton(own);
    column->addButton(GridColumn::ClearButtonIcon);
    column->addButton(GridColumn::CellButtonIcon(7));
    const QList<GridCellButtonInfo *> infos = column->buttonInfos();
    QCOMPARE(infos.size(), 3);
    QCOMPARE(column->buttonCount(), 3);
    // Copies of a QIcon share their cache key, so equal keys mean the caller's icon comes back
    // untouched instead of being redrawn.
    QCOMPARE(infos.at(0)->getIcon(QSize(16, 16)).cacheKey(), own.cacheKey());
    const QIcon themed = infos.at(1)->getIcon(QSize(24, 24));
    QVERIFY(!themed.isNull());
    // An icon can be non-null and still have nothing to draw at a given size, hence the second
    // check on the pixmap.
    QVERIFY(!themed.pixmap(QSize(24, 24)).isNull());
    QVERIFY(infos.at(2)->getIcon(QSize(16, 16)).isNull());

    // Three descriptions have the indexes 0 to 2, so 3 and -1 are refused and change nothing.
    QVERIFY(!column->removeButton(3));
    QVERIFY(!column->removeButton(-1));
    QVERIFY(column->removeButton(0));
    QCOMPARE(column->buttonCount(), 2);
    // The list was copied before the removal. The entry that was at 1 is now at 0 and is the same
    // object; infos.at(0) must not be used any more.
    QCOMPARE(column->buttonInfos().at(0), infos.at(1));
}

void tst_GridCellButtons::activation_data()
{
    // Each step: activate, immediate, expected width, expected result,
    // expected visibility; the full width is the description's.
    QTest::addColumn<QList<QList<int>>>("steps");
    // Two widths are markers that activation() resolves: -1 is the full width and -3 is the full
    // width less 2.
    QTest::newRow("immediate on, immediate off") << QList<QList<int>> { { 1, 1, -1, 0, 1 }, { 0, 1, 0, 0, 0 } };
    QTest::newRow("grow by two") << QList<QList<int>> { { 1, 0, 2, 1, 0 }, { 1, 0, 4, 1, 0 } };
    QTest::newRow("grown, then shrink") << QList<QList<int>> { { 1, 1, -1, 0, 1 }, { 0, 0, -3, 1, 0 } };
    QTest::newRow("shrink from two stops") << QList<QList<int>> { { 1, 0, 2, 1, 0 }, { 0, 0, 0, 0, 0 } };
    // The way down mirrors the way up: 2, 4, 2, 0. The result is 1 while steps remain and 0 at the
    // step that reaches the end.
    QTest::newRow("shrink from four goes on") << QList<QList<int>> { { 1, 0, 2, 1, 0 }, { 1, 0, 4, 1, 0 },
                                                                    { 0, 0, 2, 1, 0 }, { 0, 0, 0, 0, 0 } };
}

// Calls setActivate() on the primitive directly, with no mouse involved, and checks width, result,
// visibility and the active flag after each step.
void tst_GridCellButtons::activation()
{
    QFETCH(QList<QList<int>>, steps);
    Fixture f;
    // A mouse-over button starts hidden with width 0, which is where the steps of the table begin.
    f.column(1)->addButton(GridColumn::SelectButtonIcon, Zarvel::AtEnd, GridColumn::MouseOverPolicy);
    f.settle();
    GridTableCellButtonGraphic *button = f.button(0, 1, 0);
    QVERIFY(button);
    const int full = button->info()->getButtonWidth();
    // The table grows to 4 at most, so a full width above 6 makes sure that those steps stay short
    // of it and the button is still expected to be hidden.
    QVERIFY(full > 6);
    for (const QList<int> &step : steps) {
        const bool result = button->setActivate(step.at(0), step.at(1));
        // With a full width of 23, the marker -1 gives 23 and -3 gives 21; other values are pixels
        // as they stand.
        const int width = step.at(2) == -1 ? full : step.at(2) == -3 ? full - 2 : step.at(2);
        QCOMPARE(button->buttonWidth(), width);
        QCOMPARE(result, bool(step.at(3)));
        QCOMPARE(button->visibility(), bool(step.at(4)));
        QCOMPARE(button->isActivate(), bool(step.at(0)));
    }
}

// Follows one cell with four buttons through placement, painting, tool tips, hover, focus and
// removal. The parts build on each other, so their order matters.
void tst_GridCellButtons::layoutAndPolicies()
{
    Fixture f;
    // Taken before any button is added; it is the picture that the painted button is compared with
    // further down.
    const QImage plain = f.shot();
    GridColumn *column = f.column(1);
    column->addButton(GridColumn::ChoiceButtonIcon, Zarvel::AtEnd, GridColumn::FixedPolicy, QString(), QStringLiteral("Choose"));
    column->addButton(GridColumn::ClearButtonIcon, Zarvel::AtBeginning, GridColumn::FixedPolicy);
    column->addButton(GridColumn::SelectButtonIcon, Zarvel::AtEnd, GridColumn::MouseOverPolicy);
    column->addButton(GridColumn::TextButtonIcon, Zarvel::AtEnd, GridColumn::FocusPolicy);
    f.settle();

    GridTableCellPrimitive *cell = f.cell(2, 1);
    QVERIFY(cell);
    QCOMPARE(cell->buttons().size(), 4);
    // Every row's cell of the column has them, the other columns none.
    QCOMPARE(f.cell(5, 1)->buttons().size(), 4);
    QCOMPARE(f.cell(2, 0)->buttons().size(), 0);

    // Indexes follow the addButton() calls: 1 is the button at the beginning of the cell although
    // it was added second.
    GridTableCellButtonGraphic *end = cell->buttons().at(0);
    GridTableCellButtonGraphic *beginning = cell->buttons().at(1);
    GridTableCellButtonGraphic *hover = cell->buttons().at(2);
    GridTableCellButtonGraphic *focus = cell->buttons().at(3);
    QVERIFY(end->visibility());
    QVERIFY(beginning->visibility());
    QVERIFY(!hover->visibility());
    QCOMPARE(hover->buttonWidth(), 0);

    // Hit information names the button's cell.
    const GridHitInfo hit = GridHitInfo::fromPrimitive(f.view, end);
    QCOMPARE(hit.info(), GridHitInfo::CellButtonHitInfo);
    QCOMPARE(hit.rowIndex(), 2);
    QCOMPARE(hit.columnIndex(), 1);

    // Inside the cell: the beginning button at its left, the end button
    // flush with its right, the editor area between them.
    const QRect bounded = cell->boundedRect();
    QVERIFY(bounded.contains(beginning->rect()));
    QVERIFY(bounded.contains(end->rect()));
    QVERIFY(beginning->rect().left() < bounded.left() + 8);
    // Two more buttons were added at the end, but both are hidden now, so this one reaches the
    // right edge. Eight pixels allow for the cell's margins.
    QVERIFY(end->rect().right() > bounded.right() - 8);
    QCOMPARE(end->rect().width(), end->info()->getButtonWidth());
    const QRect area = cell->widgetGeometry();
    QVERIFY2(area.left() >= beginning->rect().right(), qPrintable(QStringLiteral("%1 %2").arg(area.left()).arg(beginning->rect().right())));
    QVERIFY(area.right() <= end->rect().left());

    // Drawn: the button's pixels differ from the cell without it.
    const QImage shown = f.shot(QStringLiteral("cellbuttons"));
    const QRect endSite = f.siteRect(end);
    // Asks for more changed pixels than one full row of the button: at a width of 20 at least 21,
    // so a single changed line would not be enough.
    QVERIFY(differingPixels(plain, shown, endSite) > endSite.width());

    // The button's own tool tip; a button without one hides any.
    QHelpEvent help(QEvent::ToolTip, endSite.center(), f.viewport()->mapToGlobal(endSite.center()));
    QCoreApplication::sendEvent(f.viewport(), &help);
    QCOMPARE(QToolTip::text(), QStringLiteral("Choose"));
    const QPoint beginningAt = f.siteRect(beginning).center();
    QHelpEvent none(QEvent::ToolTip, beginningAt, f.viewport()->mapToGlobal(beginningAt));
    QCoreApplication::sendEvent(f.viewport(), &none);
    // Polled, because QToolTip may take a moment to hide its text.
    QTRY_VERIFY(QToolTip::text().isEmpty());

    // Hovering the cell shows the mouse-over button; leaving hides it.
    QTest::mouseMove(f.viewport(), f.siteRect(cell).center());
    QTRY_VERIFY(hover->visibility());
    QCOMPARE(hover->buttonWidth(), hover->info()->getButtonWidth());
    QTest::mouseMove(f.viewport(), f.siteRect(f.cell(6, 0)).center());
    QTRY_VERIFY(!hover->visibility());

    // The focused cell shows its focus button.
    QVERIFY(!focus->visibility());
    // Focus is set through the controller, so no click can influence the buttons. The cell is
    // fetched again after the layout.
    f.view->modelController()->setFocusCell(f.view->modelController()->getGridRow(2), 1);
    f.settle();
    cell = f.cell(2, 1);
    QVERIFY(cell->buttons().at(3)->visibility());
    // Same column, next row: the focus button belongs to the focused cell, not to the whole
    // column.
    QVERIFY(!f.cell(3, 1)->buttons().at(3)->visibility());

    // Dropping a description drops its primitives in every cell.
    QVERIFY(column->removeButton(0));
    f.settle();
    QCOMPARE(f.cell(2, 1)->buttons().size(), 3);
    // The descriptions moved down by one, and the cell's first primitive has to point at the new
    // first description.
    QCOMPARE(f.cell(2, 1)->buttons().at(0)->info(), column->buttonInfos().at(0));
}

void tst_GridCellButtons::fluentGrowth()
{
    Fixture f;
    f.column(0)->addButton(GridColumn::ChoiceButtonIcon, Zarvel::AtEnd, GridColumn::FluentFixedPolicy);
    f.settle();
    GridTableCellButtonGraphic *button = f.button(1, 0, 0);
    QVERIFY(button);
    const int full = button->info()->getButtonWidth();
    // It grows step by step and shows only once fully grown.
    QVERIFY(button->buttonWidth() < full);
    QVERIFY(!button->visibility());
    // The 5 seconds are an upper limit. The wait processes events, which lets the growth go on,
    // and ends as soon as the button shows.
    QTRY_VERIFY_WITH_TIMEOUT(button->visibility(), 5000);
    QCOMPARE(button->buttonWidth(), full);
}

void tst_GridCellButtons::clicks_data()
{
    // Where the press and the release happen: 0 on the button, 1 elsewhere
    // in the cell, 2 in another cell; whether a move precedes the release.
    QTest::addColumn<int>("pressAt");
    QTest::addColumn<int>("releaseAt");
    QTest::addColumn<Qt::MouseButton>("mouseButton");
    QTest::addColumn<int>("expected");
    QTest::newRow("press and release on it") << 0 << 0 << Qt::LeftButton << 1;
    QTest::newRow("released in the cell beside it") << 0 << 1 << Qt::LeftButton << 0;
    QTest::newRow("released in another cell") << 0 << 2 << Qt::LeftButton << 0;
    QTest::newRow("pressed beside, released on it") << 1 << 0 << Qt::LeftButton << 0;
    QTest::newRow("right button") << 0 << 0 << Qt::RightButton << 0;
}

// Plays press, moves and release one by one, since a click counts only when the left button goes
// down and up on the same cell button.
void tst_GridCellButtons::clicks()
{
    QFETCH(int, pressAt);
    QFETCH(int, releaseAt);
    QFETCH(Qt::MouseButton, mouseButton);
    QFETCH(int, expected);
    Fixture f;
    GridColumn *column = f.column(1);
    column->addButton(GridColumn::ChoiceButtonIcon);
    // A second button makes the expected index 1, so a handler that always reported 0 would be
    // noticed.
    column->addButton(GridColumn::SelectButtonIcon);
    f.settle();
    GridTableCellPrimitive *cell = f.cell(3, 1);
    QVERIFY(cell);
    GridTableCellButtonGraphic *button = cell->buttons().at(1);
    QVERIFY(button->visibility());

    struct Click
    {
        int index;
        GridColumn *column;
        int row;
    };
    QList<Click> clicks;
    // The values are copied out of the arguments while the signal runs, and compared after the
    // gesture is over.
    connect(column, &GridColumn::buttonClicked, this, [&](CellButtonClickEventArgs *args) {
        clicks.append({ args->buttonIndex(), args->column(), args->row().rowIndex() });
    });

    const QPoint on = f.siteRect(button).center();
    // Ten pixels in from the cell's left edge at half its height; the test needs this point to be
    // off both buttons.
    const QPoint beside = f.siteRect(cell).topLeft() + QPoint(10, f.siteRect(cell).height() / 2);
    const QPoint other = f.siteRect(f.cell(6, 0)).center();
    const QPoint places[] = { on, beside, other };
    QTest::mouseMove(f.viewport(), places[pressAt]);
    QTest::mousePress(f.viewport(), mouseButton, Qt::NoModifier, places[pressAt]);
    // A stop halfway makes it a drag instead of a jump. When both places are the same, the
    // midpoint is that place again.
    QTest::mouseMove(f.viewport(), (places[pressAt] + places[releaseAt]) / 2);
    QTest::mouseMove(f.viewport(), places[releaseAt]);
    QTest::mouseRelease(f.viewport(), mouseButton, Qt::NoModifier, places[releaseAt]);

    QCOMPARE(clicks.size(), expected);
    if (expected) {
        QCOMPARE(clicks.at(0).index, 1);
        QCOMPARE(clicks.at(0).column, column);
        QCOMPARE(clicks.at(0).row, 3);
    }
}

void tst_GridCellButtons::disabledByHost()
{
    Fixture f;
    GridColumn *column = f.column(2);
    // Connected before the button is added, so the handler is there from the first time a cell
    // asks for its button's state.
    connect(column, &GridColumn::buttonStateChanged, this, [](CellButtonEventArgs *args) {
        if (args->row().rowIndex() == 4)
            args->setEnabled(false);
    });
    int clicks = 0;
    connect(column, &GridColumn::buttonClicked, this, [&clicks](CellButtonClickEventArgs *) { ++clicks; });
    column->addButton(GridColumn::ChoiceButtonIcon);
    f.settle();
    f.shot(QStringLiteral("cellbuttons-disabled"));
    // Both buttons come from one description; the rows alone make the difference between disabled
    // and enabled.
    GridTableCellButtonGraphic *disabled = f.button(4, 2, 0);
    GridTableCellButtonGraphic *enabled = f.button(5, 2, 0);
    QVERIFY(disabled && enabled);
    QVERIFY(!disabled->isEnabled());
    QVERIFY(enabled->isEnabled());

    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, f.siteRect(disabled).center());
    QCOMPARE(clicks, 0);
    // The click on the enabled button shows that the counter works, so the 0 before it is not just
    // a missing signal.
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, f.siteRect(enabled).center());
    QCOMPARE(clicks, 1);

    // Drawn differently: the disabled button's icon is greyed.
    const QImage image = f.shot();
    const QRect a = f.siteRect(disabled), b = f.siteRect(enabled).translated(0, 0);
    // Both crops get the size of the first, because differingPixels() compares equal coordinates.
    const QImage one = image.copy(a), two = image.copy(QRect(b.topLeft(), a.size()));
    QVERIFY(differingPixels(one, two, one.rect(), 16) > 0);
}

void tst_GridCellButtons::removedWhilePressed_data()
{
    QTest::addColumn<bool>("wholeColumn");
    QTest::newRow("button removed") << false;
    QTest::newRow("column removed") << true;
}

// Takes the button, or its whole column, away between press and release, and expects no click from
// the release.
void tst_GridCellButtons::removedWhilePressed()
{
    QFETCH(bool, wholeColumn);
    Fixture f;
    // Turns null by itself when the column is deleted, which the last check reads.
    QPointer<GridColumn> column = f.column(1);
    column->addButton(GridColumn::ChoiceButtonIcon);
    f.settle();
    int clicks = 0;
    connect(column, &GridColumn::buttonClicked, this, [&clicks](CellButtonClickEventArgs *) { ++clicks; });
    GridTableCellButtonGraphic *button = f.button(2, 1, 0);
    QVERIFY(button);
    const QPoint on = f.siteRect(button).center();
    QTest::mouseMove(f.viewport(), on);
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, on);
    if (wholeColumn)
        QVERIFY(f.view->removeColumn(1));
    else
        QVERIFY(column->removeButton(0));
    // The release reaches a button whose description is gone, or no button.
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, on);
    // Laying out and painting once more shows that no cell still needs the removed description.
    f.settle();
    f.shot();
    QCOMPARE(clicks, 0);
    QCOMPARE(bool(column), !wholeColumn);
}

void tst_GridCellButtons::gridDeletedInHandler()
{
    Fixture f;
    GridColumn *column = f.column(0);
    column->addButton(GridColumn::ChoiceButtonIcon);
    f.settle();
    GridTableCellButtonGraphic *button = f.button(1, 0, 0);
    QVERIFY(button);
    int clicks = 0;
    QPointer<Grid> watch = f.grid.get();
    // Deletes the grid from inside the click signal. The arguments are read before the reset, and
    // nothing after it may touch the column, the view or the viewport.
    connect(column, &GridColumn::buttonClicked, this, [&](CellButtonClickEventArgs *args) {
        ++clicks;
        QCOMPARE(args->buttonIndex(), 0);
        f.grid.reset();
    });
    const QPoint on = f.siteRect(button).center();
    GridViewport *viewport = f.viewport();
    QTest::mouseMove(viewport, on);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, on);
    // QTest would touch the deleted widget after the release; send it by hand.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(on), viewport->mapToGlobal(QPointF(on)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // sendEvent() delivers at once, so the handler has run and the grid is gone when it returns.
    // The viewport pointer is not to be used from here on.
    QCoreApplication::sendEvent(viewport, &release);
    QCOMPARE(clicks, 1);
    QVERIFY(!watch);
}

void tst_GridCellButtons::staleButtonHovered()
{
    // A description dropped inside an update bracket leaves the cells'
    // primitives until the next layout, which the hover itself runs.
    Fixture f;
    GridColumn *column = f.column(0);
    column->addButton(GridColumn::ChoiceButtonIcon);
    column->addButton(GridColumn::ClearButtonIcon, Zarvel::AtBeginning);
    f.settle();
    GridTableCellPrimitive *cell = f.cell(1, 0);
    QCOMPARE(cell->buttons().size(), 2);
    GridTableCellButtonGraphic *first = cell->buttons().at(0);
    GridTableCellButtonGraphic *second = cell->buttons().at(1);
    // The bracket holds the layout back, so the cell keeps both primitives after the removal
    // below.
    f.view->beginUpdate();
    QVERIFY(column->removeButton(0));
    // The primitive outlives its description and reports null, while the other one already matches
    // the description that moved to index 0.
    QCOMPARE(first->info(), nullptr);
    QCOMPARE(second->info(), column->buttonInfos().at(0));
    // The hover runs the layout that drops this very primitive, so first is not used again; the
    // cell is asked for its buttons anew.
    first->mouseOverEvent(QPoint(1, 1));
    QCOMPARE(cell->buttons().size(), 1);
    cell->buttons().at(0)->mouseOutEvent();
    f.view->endUpdate();
    f.settle();
    QCOMPARE(f.cell(1, 0)->buttons().size(), 1);
    QCOMPARE(f.cell(1, 0)->buttons().at(0)->info(), column->buttonInfos().at(0));
}

void tst_GridCellButtons::mirrored_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

// Runs the same buttons in both directions and compares their places as shown, with the mirroring
// already applied.
void tst_GridCellButtons::mirrored()
{
    QFETCH(Qt::LayoutDirection, direction);
    Fixture f;
    f.grid->setLayoutDirection(direction);
    GridColumn *column = f.column(1);
    column->addButton(GridColumn::ChoiceButtonIcon, Zarvel::AtEnd);
    column->addButton(GridColumn::ClearButtonIcon, Zarvel::AtBeginning);
    column->addButton(GridColumn::SelectButtonIcon, Zarvel::AtEnd);
    f.settle();
    GridTableCellPrimitive *cell = f.cell(2, 1);
    QVERIFY(cell);
    // The places as the cell shows them: right to left the viewport shows
    // the left-to-right scene mirrored, each child with its cell.
    const QRect end1 = cell->contentRect(cell->buttons().at(0)->rect());
    const QRect beginning = cell->contentRect(cell->buttons().at(1)->rect());
    const QRect end2 = cell->contentRect(cell->buttons().at(2)->rect());
    const QRect area = cell->contentRect(cell->widgetGeometry());
    const QRect bounded = cell->contentRect(cell->boundedRect());
    // The name depends on the direction, so the saved pictures of the two rows stay apart.
    f.shot(direction == Qt::RightToLeft ? QStringLiteral("cellbuttons-rtl") : QStringLiteral("cellbuttons-ltr"));
    QVERIFY(bounded.contains(end1) && bounded.contains(end2) && bounded.contains(beginning));
    QVERIFY(!end1.intersects(end2) && !end1.intersects(beginning) && !end2.intersects(beginning));
    if (direction == Qt::LeftToRight) {
        // right() is the last pixel inside: a button from 0 to 19 next to an area starting at 20
        // passes as 19 <= 20.
        QVERIFY(beginning.right() <= area.left());
        QVERIFY(area.right() <= end1.left());
        // Buttons at the end keep the order in which they were added, so the later one lies
        // further out.
        QVERIFY(end1.right() < end2.left());
        QVERIFY(end2.right() > bounded.right() - 8);
    } else {
        // Each place is its left-to-right place mirrored: the beginning at
        // the right, the end buttons at the left in reading order.
        QVERIFY2(beginning.left() >= area.right(), qPrintable(QStringLiteral("%1 %2").arg(beginning.left()).arg(area.right())));
        QVERIFY(end1.right() <= area.left());
        // In a cell from 0 to 139, a button at 120 to 139 is shown at 0 to 19. The outermost end
        // button therefore comes to lie left of the other.
        QVERIFY(end2.right() < end1.left());
        QVERIFY(end2.left() < bounded.left() + 8);
        QVERIFY(beginning.right() > bounded.right() - 8);
    }
}

QTEST_MAIN(tst_GridCellButtons)
#include "tst_gridcellbuttons.moc"
