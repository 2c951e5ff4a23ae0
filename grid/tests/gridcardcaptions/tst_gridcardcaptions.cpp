// SPDX-License-Identifier: MIT
#include <cardgrid.h>
#include <grid.h>
#include <gridcardcolumndragobject.h>
#include <gridcardrows.h>
#include <gridcardview.h>
#include <gridcardviewprimitive.h>
#include <gridcolumn.h>
#include <gridcolumn_p.h>
#include <grideditorbutton.h>
#include <gridcolumnfilterpopup.h>
#include <gridcolumnheaderlayout.h>
#include <griddragwindows.h>
#include <grideventargs.h>
#include <gridhitinfo.h>
#include <gridfieldchooserprimitive.h>
#include <gridgrouppanelprimitive.h>
#include <gridmodelcontroller.h>
#include <gridprimitivekinds.h>
#include <gridtabcolumnprimitive.h>
#include <gridtablecellprimitive.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>
#include <gridviewport.h>

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/styleoption.h>

#include <zarveltestseed.h>
#include <zarvelmenuwatcher.h>

#include <QtCore/qdir.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrandom.h>
#include <QtCore/qtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmenu.h>

#include <filtervaluemodel.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace
{
constexpr int RowCount = 6;
constexpr int ColumnCount = 3;

// Numbers with repeats, so that grouping makes groups and sorting by one
// column leaves ties for the next one.
int valueAt(int row, int column)
{
    // Down rows 0 to 5, column 0 reads 0, 2, 1, 0, 2, 1, column 1 reads 3, 2, 1, 0, 3, 2 and
    // column 2 reads 1, 0, 4, 3, 2, 1. The tests use this function as their reference instead of
    // reading the model, so a model row has to keep the values it was filled with.
    return (row * (column + 2) + column * 3) % (3 + column);
}

// A shown card grid over a model filled from valueAt, with helpers in three groups: finding
// primitives (card, caption, chooserTab), acting as the user does (drag, contextMenu) and reading
// the result as short strings (fieldOrder, groups). Primitives are looked up anew at each call, so
// ask again after a change and a settle instead of keeping a pointer.
struct CardFixture
{
    explicit CardFixture(Qt::LayoutDirection direction = Qt::LeftToRight, int rows = RowCount)
        : model(rows, ColumnCount)
    {
        for (int c = 0; c < ColumnCount; ++c) {
            model.setHorizontalHeaderItem(c, new QStandardItem(QString(QChar(u'A' + c))));
            for (int r = 0; r < rows; ++r) {
                auto *item = new QStandardItem;
                // The value is stored as a number and not as text, so sorting compares numbers.
                item->setData(valueAt(r, c), Qt::DisplayRole);
                model.setItem(r, c, item);
            }
        }
        grid = std::make_unique<CardGrid>();
        grid->setLayoutDirection(direction);
        grid->setViewType(CardGrid::CardView);
        view = qobject_cast<GridCardView *>(grid->rootView());
        view->options()->setFastScrollEffect(false);
        view->options()->setCellWidth(90);
        view->setModel(&model);
        grid->resize(900, 640);
        grid->show();
        if (!QTest::qWaitForWindowExposed(grid.get()))
            QFAIL("grid not exposed");
        settle();
    }

    // Runs the posted events, leaves 20 ms for timers and runs what these posted in turn. Call it
    // after a change and before looking at cards or pictures.
    void settle() const
    {
        QCoreApplication::processEvents();
        QTest::qWait(20);
        QCoreApplication::processEvents();
    }

    GridViewport *viewport() const { return GridViewport::get(grid.get()); }
    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }
    GridCardRowsLayoutEngine *engine() const
    {
        auto *rows = dynamic_cast<GridCardRowsPrimitive *>(view->layout()->rowsPanel());
        return rows ? rows->engine() : nullptr;
    }
    // Gives null for a row without a visible card. Tests that look for the first card walk over
    // all grid rows, group rows too, and rely on this to pass over them.
    GridCardDataRowPrimitive *card(int row) const
    {
        GridRowLayoutItem *item = engine()->findVirtualRow(row, false);
        auto *c = item ? static_cast<GridCardDataRowPrimitive *>(item->dataRowGP()) : nullptr;
        return c && c->visibility() ? c : nullptr;
    }
    // Null when the row shows no card. A hidden field still has its caption here, only an
    // invisible one.
    GridCardColumnPrimitive *caption(int row, int columnIndex) const
    {
        GridCardDataRowPrimitive *c = card(row);
        return c ? c->captionGraphic(column(columnIndex)) : nullptr;
    }
    // A point of a primitive at fractions of its size, where the user sees
    // it on the viewport.
    QPoint at(const GraphicPrimitive *p, double fx = 0.5, double fy = 0.5) const
    {
        // The point goes from the primitive's own coordinates to the scene and then to the
        // viewport. The last step matters from right to left: the scene is laid out from left to
        // right whatever the direction, the viewport is not.
        return viewport()->visualPos(p->mapToSite(QPoint(int(p->width() * fx), int(p->height() * fy))));
    }
    GridGroupPanelPrimitive *groupPanel() const
    {
        return dynamic_cast<GridGroupPanelPrimitive *>(view->layout()->groupingPanel());
    }
    // The three chooser lookups pass a missing panel or chooser on as null, so a test can check
    // the last result alone.
    GridFieldChooserPrimitive *chooser() const { return groupPanel() ? groupPanel()->fieldChooser() : nullptr; }
    GridFieldChooserPanel *chooserList() const { return chooser() ? chooser()->panel(0) : nullptr; }
    GridTabColumnPrimitiveBase *chooserTab(int columnIndex) const
    {
        return chooserList() ? chooserList()->tabForColumn(column(columnIndex)) : nullptr;
    }
    void showChooser()
    {
        view->showFieldChooser();
        settle();
    }

    // The captions of the card's fields as they stand, hidden ones in
    // brackets.
    QString fieldOrder() const
    {
        QStringList names;
        // The items come in the order of the fields on the card, not in the order of the column
        // indexes. With column 0 moved last and column 1 hidden the result is "(B) C A".
        for (const GridColumnHeaderItem *item : view->headerLayout()->items()) {
            const QString name = item->column()->caption();
            names << (item->column()->isVisible() ? name : QLatin1Char('(') + name + QLatin1Char(')'));
        }
        return names.join(QLatin1Char(' '));
    }
    // The captions in grouping order, for example "C B" when C groups first and B inside it.
    QString groups() const
    {
        QStringList names;
        for (const GridColumnBase *c : view->groups())
            names << c->caption();
        return names.join(QLatin1Char(' '));
    }

    // Null when no drag is running, which the tests use to see that a release has ended it.
    QObject *dragObject() const { return viewport()->getDragDropObject(); }
    // Presses at from and moves far enough for a drag to begin.
    void beginDrag(const QPoint &from) const
    {
        // Only the press is made here and the button stays down: whoever calls beginDrag has to
        // call release too.
        QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, from);
        // Two pixels more than the start distance. With a distance of 10 the moves end 12 pixels
        // below the press and then 12 pixels right of that, so already the first one is far
        // enough.
        const int d = QApplication::startDragDistance() + 2;
        moveTo(from + QPoint(0, d));
        moveTo(from + QPoint(d, d));
    }
    void moveTo(const QPoint &pos) const
    {
        // The event is built by hand to say that the left button is held while no button has
        // changed, which is what a drag sees between press and release.
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(viewport()->mapToGlobal(pos)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport(), &move);
    }
    void release(const QPoint &pos) const { QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, pos); }
    // Two moves onto the target: the target answers the first, the arrows
    // follow the second.
    void drag(const QPoint &from, const QPoint &to) const
    {
        beginDrag(from);
        moveTo(to);
        moveTo(to);
        release(to);
        QCoreApplication::processEvents();
    }
    // A point 150 pixels above the viewport. The events are sent straight to the viewport, so it
    // receives them although the position lies outside.
    QPoint outside() const { return QPoint(viewport()->width() / 2, -150); }

    // Opens the view's context menu at pos and, instead of running it, lets
    // check look at it (the actions' states are set by then).
    void contextMenu(const QPoint &pos, const std::function<void(QMenu *)> &check)
    {
        // The handler holds check by reference. That works because sendEvent handles the event
        // before it returns and the connection is cut below, before check can go out of scope.
        const QMetaObject::Connection c
            = QObject::connect(view, &GridViewBase::contextMenu, view, [&check](ContextMenuEventArgs *args) {
                  check(args->contextMenu());
                  // Marks the menu as dealt with, so that the view does not open it and wait for a
                  // choice.
                  args->setHandled(true);
              });
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport()->mapToGlobal(pos));
        QCoreApplication::sendEvent(viewport(), &event);
        // Without this the next context menu would run this check as well, through a reference
        // that is no longer valid.
        QObject::disconnect(c);
        settle();
    }
    // The action is triggered from inside the menu's signal, when its state and the column it acts
    // on belong to pos. A missing or disabled action is passed over silently, so callers have to
    // check the outcome themselves.
    void triggerContextAction(const QPoint &pos, GridViewBase::ActionType type)
    {
        QAction *action = view->actions().value(type);
        contextMenu(pos, [action](QMenu *) {
            if (action && action->isEnabled())
                action->trigger();
        });
    }

    // Declared before the grid and therefore destroyed after it: the grid does not outlive the
    // model it shows.
    QStandardItemModel model;
    std::unique_ptr<CardGrid> grid;
    // Belongs to the grid, whose root view it is; the fixture does not delete it.
    GridCardView *view = nullptr;
};

// The model rows in the order the view shows its records (group rows left
// out).
QList<int> shownRecords(GridViewBase *view)
{
    // The numbers are rows of the source model and not positions in the view, so they can be
    // passed to valueAt directly.
    QList<int> rows;
    GridModelController *controller = view->modelController();
    for (int i = 0; i < controller->getGridRowCount(); ++i) {
        const GridRow row = controller->getGridRow(i);
        if (row.type() == GridRow::DataRow)
            rows << row.modelIndex().row();
    }
    return rows;
}

// Counts the pixels of an image (at its own ratio) inside a rectangle of
// logical coordinates that differ from another image's.
int differingPixels(const QImage &a, const QImage &b, const QRect &logical)
{
    // The right and bottom edges of a QRect belong to it, hence the + 1 before scaling and the - 1
    // after. At a ratio of 2 the logical columns 10 to 19 become the pixels 20 to 39; scaling 19
    // alone would lose the last one.
    const double ratio = a.devicePixelRatio();
    const QRect r(QPoint(int(logical.left() * ratio), int(logical.top() * ratio)),
                  QPoint(int((logical.right() + 1) * ratio) - 1, int((logical.bottom() + 1) * ratio) - 1));
    // Both images are read at the same pixel positions, so they have to be pictures of the same
    // size and ratio, and the rectangle has to lie inside them.
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return count;
}

} // namespace

// Every test builds its own CardFixture or grid, so the tests share no state and can run in any
// order. They act through mouse and menu events on the viewport and compare what the view, the
// columns and the primitives then report.
class tst_GridCardCaptions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void captionsBesideCells_data();
    void captionsBesideCells();
    void pressFocusesFieldWithoutSorting();
    void contextMenuActsOnCaption_data();
    void contextMenuActsOnCaption();
    void tableHeaderContextMenu();
    void sortMarkShows();
    void menuButtonRunsColumnActions();
    void filterButtonOpensPopup();
    void captionChangesFollowColumn();
    void fieldChooserListsEveryField();
    void dragCaptionAmongCaptions_data();
    void dragCaptionAmongCaptions();
    void dragCaptionToGroupBoxAndBack_data();
    void dragCaptionToGroupBoxAndBack();
    void dragCaptionToFieldChooser();
    void dragChooserTab_data();
    void dragChooserTab();
    void randomCaptionOperations();
};

void tst_GridCardCaptions::cleanup()
{
    // Every drag pops the override cursors it pushed.
    QVERIFY(!QGuiApplication::overrideCursor());
}

void tst_GridCardCaptions::captionsBesideCells_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

void tst_GridCardCaptions::captionsBesideCells()
{
    QFETCH(Qt::LayoutDirection, direction);
    CardFixture f(direction);
    // The middle field is hidden, so that the checks below see both an invisible caption and the
    // line it gives up.
    f.column(1)->setVisible(false);
    f.settle();
    for (int row = 0; row < 2; ++row) {
        GridCardDataRowPrimitive *card = f.card(row);
        QVERIFY(card);
        for (int c = 0; c < ColumnCount; ++c) {
            GridCardColumnPrimitive *caption = f.caption(row, c);
            QVERIFY(caption);
            // Code that looks for column headers by kind and by cast has to find card captions
            // too. The cast starts from a plain GraphicPrimitive pointer, as a search through the
            // scene would.
            QCOMPARE(caption->id(), int(GridColumnHeaderKind));
            QCOMPARE(caption->column(), f.column(c));
            QCOMPARE(caption->parentGP(), static_cast<GraphicPrimitive *>(card));
            QCOMPARE(castPrimitiveTo<GridColumnPrimitive>(static_cast<GraphicPrimitive *>(caption)), caption);
            GridTableCellPrimitive *cell = card->cellGraphic(f.column(c));
            // The hidden field keeps its caption primitive and only its visibility is off, so the
            // geometry is checked for the other two fields alone.
            QCOMPARE(caption->visibility(), c != 1);
            if (c == 1)
                continue;
            // The caption stands just before its cell, as tall, scene left
            // to right whatever the direction.
            QCOMPARE(caption->rect().right() + 1, cell->rect().left());
            // Same top and same height, so the caption fills its cell's line exactly.
            QCOMPARE(caption->rect().top(), cell->rect().top());
            QCOMPARE(caption->rect().height(), cell->rect().height());
            // The width comes from the shared header layout and not from the card, so the captions
            // of one field are equally wide on all cards checked.
            QCOMPARE(caption->width(), f.view->headerLayout()->getItem(f.column(c))->width());
        }
        // The hidden field's line is given to the next one.
        QCOMPARE(f.caption(row, 2)->rect().top(), f.caption(row, 0)->rect().bottom() + 1);
    }
    // The caption is painted: its section differs from the card without it.
    // The picture is kept for a look (in the temporary folder).
    f.column(0)->setSortOrder(Zarvel::SortAscending);
    // The two buttons and the sort mark set above are on before the picture is taken, so that the
    // kept picture shows them as well.
    f.column(2)->setFilterButtonVisible(true);
    f.column(2)->setMenuButtonVisible(true);
    f.settle();
    const QImage before = f.viewport()->grab().toImage();
    // The name carries the direction and the pixel ratio, for example zvl_cardcaptions_rtl_x2.png,
    // so runs with other settings do not overwrite each other.
    before.save(QDir::temp().filePath(QStringLiteral("zvl_cardcaptions_%1_x%2.png")
                                          .arg(direction == Qt::RightToLeft ? "rtl" : "ltr")
                                          .arg(before.devicePixelRatio())));
    GridCardColumnPrimitive *caption = f.caption(0, 0);
    // Taken while the caption is still shown, in viewport coordinates, because the pictures are of
    // the viewport.
    const QRect shown = f.viewport()->visualRect(QRect(caption->mapToSite(QPoint(0, 0)), caption->rect().size()));
    // Only this caption is switched off between the two pictures, so what differs inside its
    // rectangle is what it painted.
    caption->setVisibility(false);
    const QImage without = f.viewport()->grab().toImage();
    // More pixels than the caption is wide have to differ: for a width of 90 at least 91, so a
    // single thin line along an edge is not enough at a ratio of 1.
    QVERIFY2(differingPixels(before, without, shown) > shown.width(), "the caption paints nothing");
    // The view's hit information names the caption's column.
    const GridHitInfo hit = f.grid->hitInfo(f.at(f.caption(1, 2)));
    QCOMPARE(hit.columnIndex(), 2);
}

// On a card a press on a caption acts like a press on the field: it moves the focus. It does not
// act as a header click, which would raise columnClicked and sort.
void tst_GridCardCaptions::pressFocusesFieldWithoutSorting()
{
    CardFixture f;
    int clicked = 0;
    QObject::connect(f.view, &GridViewBase::columnClicked, f.view, [&clicked] { ++clicked; });
    // The order of the records is compared as well as the sort order, in case the rows were moved
    // without the column saying so.
    const QList<int> before = shownRecords(f.view);
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, f.at(f.caption(2, 1)));
    f.settle();
    QCOMPARE(f.view->focusedRowIndex(), 2);
    QCOMPARE(f.view->focusedColumnIndex(), 1);
    QCOMPARE(clicked, 0);
    QCOMPARE(f.column(1)->sortOrder(), Zarvel::SortNone);
    QCOMPARE(shownRecords(f.view), before);
    // Another button neither focuses nor sorts.
    QTest::mouseClick(f.viewport(), Qt::MiddleButton, Qt::NoModifier, f.at(f.caption(3, 2)));
    f.settle();
    // The middle click was on row 3, so a focus still on row 2 shows that it was ignored.
    QCOMPARE(f.view->focusedRowIndex(), 2);
}

void tst_GridCardCaptions::contextMenuActsOnCaption_data()
{
    // The action travels as an int and is cast back in the test. The expected text names the one
    // change it should make to column B.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sort ascending") << int(GridViewBase::SortAscendingAction) << "sort B up";
    QTest::newRow("sort descending") << int(GridViewBase::SortDescendingAction) << "sort B down";
    QTest::newRow("group by") << int(GridViewBase::GroupByColumnAction) << "group B";
    QTest::newRow("hide") << int(GridViewBase::HideColumnAction) << "fields A (B) C";
}

void tst_GridCardCaptions::contextMenuActsOnCaption()
{
    QFETCH(int, action);
    QFETCH(QString, expected);
    CardFixture f;
    const auto type = GridViewBase::ActionType(action);
    // Over a caption the header entries are on; over a cell they are off.
    bool onCaption = false;
    // Both flags start at the value that fails, so the test also fails when no menu opens and the
    // handlers do not run.
    bool onCell = true;
    f.contextMenu(f.at(f.caption(0, 1)), [&](QMenu *) { onCaption = f.view->actions().value(type)->isEnabled(); });
    GridTableCellPrimitive *cell = f.card(0)->cellGraphic(f.column(1));
    f.contextMenu(f.at(cell), [&](QMenu *) { onCell = f.view->actions().value(type)->isEnabled(); });
    QVERIFY(onCaption);
    QVERIFY(!onCell);

    // Triggered on the second card, while the states were checked on the first: the action has to
    // reach the column from the captions of either.
    f.triggerContextAction(f.at(f.caption(1, 1)), type);
    // A grouped column sorts its groups: the grouping is asked first.
    QString got;
    if (!f.groups().isEmpty())
        got = QStringLiteral("group ") + f.groups();
    else if (f.column(1)->sortOrder() != Zarvel::SortNone)
        got = f.column(1)->sortOrder() == Zarvel::SortAscending ? "sort B up" : "sort B down";
    else
        got = QStringLiteral("fields ") + f.fieldOrder();
    // One string stands for the whole outcome. Hiding B, for example, leaves no group and no sort
    // order, so the last branch is taken and gives "fields A (B) C".
    QCOMPARE(got, expected);
}

// Uses a plain Grid with a table view and no CardFixture. The model is declared first, so the grid
// is destroyed before it.
void tst_GridCardCaptions::tableHeaderContextMenu()
{
    // The table's headers are found by the same walk: the menu over one
    // sorts and groups by its column.
    QStandardItemModel model(4, 2);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 2; ++c)
            model.setItem(r, c, new QStandardItem(QString::number((r * 3 + c) % 4)));
    }
    Grid grid;
    grid.setViewType(Grid::TableView);
    auto *view = qobject_cast<GridTableView *>(grid.rootView());
    view->setModel(&model);
    grid.resize(500, 300);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    auto *column = qobject_cast<GridColumn *>(view->getColumn(1));
    // The header's primitive is asked from the column itself; a point in its middle is then mapped
    // to the viewport in the same way as CardFixture::at does it.
    GraphicPrimitive *header = GridColumnBasePrivate::columnPrimitive(column);
    QVERIFY(header);
    GridViewport *viewport = GridViewport::get(&grid);
    const QPoint at = viewport->visualPos(header->mapToSite(QPoint(header->width() / 2, header->height() / 2)));
    bool enabled = false;
    QAction *sort = view->actions().value(GridViewBase::SortDescendingAction);
    // The state is read and the action triggered inside the signal, while the menu belongs to this
    // header. The handler captures locals by reference and is disconnected right after the event.
    const QMetaObject::Connection c = QObject::connect(view, &GridViewBase::contextMenu, view, [&](ContextMenuEventArgs *args) {
        enabled = sort->isEnabled();
        sort->trigger();
        args->setHandled(true);
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QCoreApplication::sendEvent(viewport, &event);
    QObject::disconnect(c);
    QVERIFY(enabled);
    // Reading the order from the column under the pointer also shows that the action did not go to
    // another one.
    QCOMPARE(column->sortOrder(), Zarvel::SortDescending);
}

// Checks the mark in two ways at each step: the style option has to name the direction, and the
// picture has to change inside the caption's rectangle.
void tst_GridCardCaptions::sortMarkShows()
{
    CardFixture f;
    GridHeaderStyleOption option;
    f.caption(0, 0)->initStyleOption(&option);
    QCOMPARE(option.sortIndicator, QStyleOptionHeader::None);
    // The rectangle is taken once and used for all the pictures. Sorting puts other records on the
    // cards but leaves the first card's caption where it is, so the pictures can be compared.
    const QRect place = [&] {
        GridCardColumnPrimitive *c = f.caption(0, 0);
        return f.viewport()->visualRect(QRect(c->mapToSite(QPoint(0, 0)), c->rect().size()));
    }();
    const QImage plain = f.viewport()->grab().toImage();
    // The caption is looked up again for every action and every option below, so no primitive
    // pointer is kept across a sort.
    f.triggerContextAction(f.at(f.caption(0, 0)), GridViewBase::SortAscendingAction);
    GridHeaderStyleOption up;
    f.caption(0, 0)->initStyleOption(&up);
    QCOMPARE(up.sortIndicator, QStyleOptionHeader::SortUp);
    const QImage ascending = f.viewport()->grab().toImage();
    // One differing pixel is enough here, as the size of the mark is up to the style.
    QVERIFY2(differingPixels(plain, ascending, place) > 0, "no sort mark drawn");
    f.triggerContextAction(f.at(f.caption(0, 0)), GridViewBase::SortDescendingAction);
    GridHeaderStyleOption down;
    f.caption(0, 0)->initStyleOption(&down);
    QCOMPARE(down.sortIndicator, QStyleOptionHeader::SortDown);
    // Up and down have to look different from each other too, not only from the unsorted caption.
    QVERIFY(differingPixels(ascending, f.viewport()->grab().toImage(), place) > 0);
    // Cleared again, the caption looks as it did.
    f.triggerContextAction(f.at(f.caption(0, 0)), GridViewBase::SortNoneAction);
    QCOMPARE(differingPixels(plain, f.viewport()->grab().toImage(), place), 0);
}

// The menu button opens a menu with the column's own actions, and the chosen one runs. The action
// here sorts, so its effect can be read from the column.
void tst_GridCardCaptions::menuButtonRunsColumnActions()
{
    CardFixture f;
    GridColumn *column = f.column(2);
    column->setMenuButtonVisible(true);
    auto *sort = new QAction(QStringLiteral("Sort by C"), column);
    // The order set here is the sign that the action ran. No other action in this test sorts the
    // column.
    QObject::connect(sort, &QAction::triggered, column, [column] { column->setSortOrder(Zarvel::SortDescending); });
    column->actionGroup().append(sort);
    f.settle();
    GridCardColumnPrimitive *caption = f.caption(1, 2);
    GridHeaderStyleOption option;
    caption->initStyleOption(&option);
    // The style says where the button lies for this caption's option. contentRect then turns that
    // into the caption's coordinates, and the usual mapping leads on to the viewport.
    const QRect button = f.grid->style()->subControlRect(QStyle::ComplexControl(CommonStyle::CC_GridHeaderSection), &option,
                                                         QStyle::SubControl(CommonStyle::SC_GridHeaderMenu), f.viewport());
    QVERIFY(button.isValid());
    const QPoint press = f.viewport()->visualPos(caption->mapToSite(caption->contentRect(button).center()));
    QStringList seen;
    // Has to exist before the click, as it looks at the menu when that opens. It notes the entries
    // and triggers the first one.
    ZarvelMenuWatcher watcher([&seen](QMenu *menu) {
        for (QAction *a : menu->actions())
            seen << a->text();
        if (!menu->actions().isEmpty())
            menu->actions().first()->trigger();
    });
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, press);
    f.settle();
    QCOMPARE(watcher.opened, 1);
    // The menu holds the appended action and nothing else.
    QCOMPARE(seen, QStringList{ QStringLiteral("Sort by C") });
    QCOMPARE(column->sortOrder(), Zarvel::SortDescending);
}

void tst_GridCardCaptions::filterButtonOpensPopup()
{
    // Right to left, so that the button is found on the mirrored caption and the popup can be
    // checked for taking over the direction.
    CardFixture f(Qt::RightToLeft);
    GridColumn *column = f.column(0);
    column->setFilterButtonVisible(true);
    f.settle();
    GridCardColumnPrimitive *caption = f.caption(0, 0);
    const QRect filter = caption->filterRect();
    QVERIFY(filter.isValid());
    // The popup does not exist before the first press, so the one found after the click was made
    // by it.
    QVERIFY(!GridColumnFilterAccess::filterPopup(column));
    const QPoint press = f.viewport()->visualPos(caption->mapToSite(caption->contentRect(filter).center()));
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, press);
    f.settle();
    QWidget *popup = GridColumnFilterAccess::filterPopup(column);
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->layoutDirection(), Qt::RightToLeft);
    // The button opens the popup only: nothing is sorted.
    QCOMPARE(column->sortOrder(), Zarvel::SortNone);
    // Closed before the fixture goes, so that no popup is left open for the next test.
    popup->close();
}

// Captions exist once per card and column, so a change to a column has to reach all its captions.
// Three changes are tried: an HTML caption set and cleared, a column removed and a column added.
void tst_GridCardCaptions::captionChangesFollowColumn()
{
    CardFixture f;
    GridColumn *column = f.column(1);
    column->setHtmlCaption(QStringLiteral("<b>Bold</b> <a href=\"x\">link</a>"));
    f.settle();
    for (int row = 0; row < 3; ++row)
        QVERIFY(f.caption(row, 1)->textDocument());
    // An empty HTML caption goes back to the plain one, and the text documents made for the HTML
    // have to go with it.
    column->setHtmlCaption(QString());
    f.settle();
    for (int row = 0; row < 3; ++row)
        QVERIFY(!f.caption(row, 1)->textDocument());
    // A removed column takes its captions along; a column made later gets
    // a caption on every card.
    const QPointer<GridColumn> removed = f.column(2);
    QVERIFY(f.view->removeColumn(2));
    f.settle();
    // The guarded pointer is null only once the column object has really been destroyed, not just
    // taken out of the view.
    QVERIFY(!removed);
    GridCardColumn *added = f.view->addColumn(2, QStringLiteral("again"));
    QVERIFY(added);
    f.settle();
    for (int row = 0; row < 3; ++row) {
        // Asked by the new column and not by an index: the cards in place before it was added have
        // to carry a caption for it too.
        GridCardColumnPrimitive *caption = f.card(row)->captionGraphic(added);
        QVERIFY(caption && caption->visibility());
        QCOMPARE(caption->column(), added);
    }
}

void tst_GridCardCaptions::fieldChooserListsEveryField()
{
    CardFixture f;
    f.column(1)->setVisible(false);
    // The fields start as A B C; moving A to visual index 2 gives B C A. With B hidden as well,
    // order and visibility can be told apart in the checks.
    f.column(0)->setVisualIndex(2);
    f.showChooser();
    GridFieldChooserPrimitive *chooser = f.chooser();
    QVERIFY(chooser);
    QVERIFY(chooser->isVisualOrderControlEnabled());
    QVERIFY(chooser->isFieldChooserVisible());
    GridFieldChooserPanel *list = f.chooserList();
    // One provider fills one list, and panel 0 asked above is that list.
    QCOMPARE(f.view->fieldChooserProviders().size(), 1);
    QVERIFY(dynamic_cast<GridFieldChooserCardColumnProvider *>(list->provider()));
    // Every field, shown or not, in the order the fields stand on the card.
    QStringList tabs;
    for (GridTabColumnPrimitiveBase *tab : list->visibleTabs())
        tabs << tab->column()->caption();
    // The tabs carry plain captions, so B stands here without brackets although it is hidden;
    // fieldOrder on the next line shows the brackets.
    QCOMPARE(tabs.join(QLatin1Char(' ')), QStringLiteral("B C A"));
    QCOMPARE(f.fieldOrder(), QStringLiteral("(B) C A"));
    QVERIFY(!list->isEmpty());
    // A table's field chooser lists only the hidden columns.
    Grid table;
    table.setViewType(Grid::TableView);
    auto *tableView = qobject_cast<GridTableView *>(table.rootView());
    tableView->setModel(&f.model);
    auto *group = dynamic_cast<GridGroupPanelPrimitive *>(tableView->layout()->groupingPanel());
    QVERIFY(group && group->fieldChooser());
    // With order control off, the chooser of a table is not used to arrange the fields.
    QVERIFY(!group->fieldChooser()->isVisualOrderControlEnabled());
}

// The height is the fraction of the target caption at which the pointer is let go: 0.2 lies in the
// upper part and lands before that field, 0.8 in the lower part and lands after it. From A B C,
// dropping A on C gives B C A at 0.8 and B A C at 0.2.
void tst_GridCardCaptions::dragCaptionAmongCaptions_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("onto");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("expected");
    for (const auto direction : { Qt::LeftToRight, Qt::RightToLeft }) {
        const char *d = direction == Qt::LeftToRight ? "ltr" : "rtl";
        QTest::addRow("%s: first below the last", d) << direction << 0 << 2 << 0.8 << "B C A";
        QTest::addRow("%s: first above the last", d) << direction << 0 << 2 << 0.2 << "B A C";
        QTest::addRow("%s: last above the first", d) << direction << 2 << 0 << 0.2 << "C A B";
        // A dropped above B would land where it already stands, so the drop has nothing to do.
        QTest::addRow("%s: beside itself changes nothing", d) << direction << 0 << 1 << 0.2 << "A B C";
        QTest::addRow("%s: onto itself changes nothing", d) << direction << 1 << 1 << 0.7 << "A B C";
    }
}

// Follows one drag in three stages: the target and arrows while the button is held, the field
// order after the release, and the places of the captions on a card.
void tst_GridCardCaptions::dragCaptionAmongCaptions()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, from);
    QFETCH(int, onto);
    QFETCH(double, height);
    QFETCH(QString, expected);
    CardFixture f(direction);
    const QPoint start = f.at(f.caption(1, from), 0.5, 0.5);
    // Onto a caption of another card: each card shows the same fields.
    const QPoint target = f.at(f.caption(2, onto), 0.5, height);
    // Done in steps instead of with drag(), because the drag object has to be looked at before the
    // release ends it.
    f.beginDrag(start);
    auto *drag = qobject_cast<GridCardColumnDragObject *>(f.dragObject());
    QVERIFY(drag);
    QVERIFY(!drag->hasHorizontalLayout());
    f.moveTo(target);
    f.moveTo(target);
    // The unchanged order doubles as the sign that no move is expected. The drag must then offer
    // no target at all, and not one that happens to change nothing.
    const bool moves = expected != QLatin1String("A B C");
    QCOMPARE(drag->target() != nullptr, moves);
    if (moves) {
        // The fields stack downwards: the arrows stand left and right of
        // the landing line.
        QVERIFY(drag->arrowWidget(NextColumnPosition)->isVisible());
        QVERIFY(drag->arrowWidget(PreviousColumnPosition)->isVisible());
        QVERIFY(!drag->arrowWidget(NextRowPosition)->isVisible());
        QVERIFY(!drag->arrowWidget(PreviousRowPosition)->isVisible());
        // The two column arrows frame the landing line: the next column arrow is on the left and
        // the previous column arrow on the right, and they must not overlap. The same holds from
        // right to left.
        const QRect left = drag->arrowWidget(NextColumnPosition)->geometry();
        const QRect right = drag->arrowWidget(PreviousColumnPosition)->geometry();
        QVERIFY(left.right() < right.left());
        QVERIFY(drag->dragColumnWidget()->isVisible());
    }
    f.release(target);
    f.settle();
    QVERIFY(!f.dragObject());
    QCOMPARE(f.fieldOrder(), expected);
    // The cards show the fields in the new order.
    QVERIFY(f.caption(0, from)->visibility());
    QStringList shown;
    QList<GridCardColumnPrimitive *> captions;
    // Collected by column index and then sorted by their place on the card, so the order read
    // below comes from the geometry and not from the header layout that fieldOrder uses.
    for (int c = 0; c < ColumnCount; ++c)
        captions << f.caption(0, c);
    std::sort(captions.begin(), captions.end(),
              [](const GridCardColumnPrimitive *a, const GridCardColumnPrimitive *b) { return a->rect().top() < b->rect().top(); });
    for (const GridCardColumnPrimitive *c : captions)
        shown << c->column()->caption();
    QCOMPARE(shown.join(QLatin1Char(' ')), expected);
}

void tst_GridCardCaptions::dragCaptionToGroupBoxAndBack_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

// One story in four drags, each starting from what the last one left: B is grouped, C is grouped
// before it, C is taken back to the cards and B is dragged out of the view.
void tst_GridCardCaptions::dragCaptionToGroupBoxAndBack()
{
    QFETCH(Qt::LayoutDirection, direction);
    CardFixture f(direction);
    GridGroupPanelPrimitive *box = f.groupPanel();
    QVERIFY(box && box->visibility());
    // A caption dropped on the box groups by its column, whose field leaves
    // the cards as the options ask.
    f.drag(f.at(f.caption(0, 1)), f.at(box, 0.5, 0.5));
    f.settle();
    QCOMPARE(f.groups(), QStringLiteral("B"));
    // Only B goes into brackets: its field has left the cards because it is grouped.
    QCOMPARE(f.fieldOrder(), QStringLiteral("A (B) C"));
    // Grouped, the records come in the groups' order.
    const QList<int> records = shownRecords(f.view);
    // Compares neighbours and allows equal ones, since records of one group share the value. For
    // column 1 the six rows read 0, 1, 2, 2, 3, 3 once grouped.
    for (qsizetype i = 1; i < records.size(); ++i)
        QVERIFY(valueAt(records.at(i - 1), 1) <= valueAt(records.at(i), 1));
    // A second one before the first, by dropping it at the box's start.
    GridTabColumnPrimitiveBase *first = box->getGraphicPrimitiveForColumn(f.column(1));
    QVERIFY(first);
    int row = 0;
    // Grouped, the view starts with a group row, which has no card, so row 0 cannot be taken for
    // granted. The loop stops at the first row that shows a card, and the check after it catches a
    // view without any.
    for (; row < f.view->modelController()->getGridRowCount() && !f.card(row); ++row) { }
    QVERIFY(f.card(row));
    // At a tenth of the tab's width the drop lands before B, so C becomes the outer group.
    f.drag(f.at(f.caption(row, 2)), f.at(first, 0.1, 0.5));
    f.settle();
    QCOMPARE(f.groups(), QStringLiteral("C B"));
    QCOMPARE(f.fieldOrder(), QStringLiteral("A (B) (C)"));
    // The tab taken back onto a caption leaves the grouping and lands there,
    // shown.
    for (row = 0; row < f.view->modelController()->getGridRowCount() && !f.card(row); ++row) { }
    QVERIFY(f.card(row));
    GridTabColumnPrimitiveBase *tab = box->getGraphicPrimitiveForColumn(f.column(2));
    // Dropped in the upper part of A's caption, so C lands before A. It had been hidden by the
    // grouping and is shown again, which gives "C A (B)".
    f.drag(f.at(tab), f.at(f.caption(row, 0), 0.5, 0.2));
    f.settle();
    QCOMPARE(f.groups(), QStringLiteral("B"));
    QCOMPARE(f.fieldOrder(), QStringLiteral("C A (B)"));
    // Out of the view, a tab leaves the grouping; its field stays as it is.
    tab = box->getGraphicPrimitiveForColumn(f.column(1));
    f.drag(f.at(tab), f.outside());
    f.settle();
    // The last tab has gone, so no group is left, but B keeps its brackets: leaving the grouping
    // this way does not show the field again.
    QCOMPARE(f.groups(), QString());
    QCOMPARE(f.fieldOrder(), QStringLiteral("C A (B)"));
}

// Tells two places apart that look alike for a caption: over the chooser a drop changes nothing,
// outside the view it hides the field, provided the column allows hiding.
void tst_GridCardCaptions::dragCaptionToFieldChooser()
{
    CardFixture f;
    f.showChooser();
    GridFieldChooserPrimitive *chooser = f.chooser();
    QVERIFY(chooser->isFieldChooserVisible());
    // Over the chooser a caption finds no place: its field stays where it is
    // and shown, the chooser lights up while the caption is over it.
    const QPoint over = f.at(f.chooserTab(2), 0.5, 0.7);
    f.beginDrag(f.at(f.caption(0, 0)));
    auto *drag = qobject_cast<GridCardColumnDragObject *>(f.dragObject());
    QVERIFY(drag);
    f.moveTo(over);
    // Moved twice to the same point, as drag() does, so that the state is settled before it is
    // looked at.
    f.moveTo(over);
    // The chooser shows that it has noticed the caption, yet there is no target and no hide flag:
    // the release over it must leave the field alone.
    QVERIFY(chooser->isDropTargetAreaShown());
    QVERIFY(!drag->target());
    QVERIFY(!drag->hideColumnFlag());
    f.release(over);
    f.settle();
    // The highlight lasts only as long as the drag.
    QVERIFY(!chooser->isDropTargetAreaShown());
    QCOMPARE(f.fieldOrder(), QStringLiteral("A B C"));
    // Out of the view it hides the field, which the chooser keeps listing.
    f.drag(f.at(f.caption(0, 0)), f.outside());
    f.settle();
    // The brackets show that A is hidden. It keeps its first place, so showing it again would put
    // it back there.
    QCOMPARE(f.fieldOrder(), QStringLiteral("(A) B C"));
    QVERIFY(f.chooserTab(0)->visibility());
    // A field the view may not remove stays.
    f.column(1)->setHidingEnabled(false);
    f.drag(f.at(f.caption(0, 1)), f.outside());
    f.settle();
    QCOMPARE(f.fieldOrder(), QStringLiteral("(A) B C"));
}

// The target is written as words that the test takes apart: the kind of place, the column letter
// and whether the pointer is low or high on it, as in "tab C low". The group box needs no column
// and is the single word "box".
void tst_GridCardCaptions::dragChooserTab_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QString>("onto");
    QTest::addColumn<QString>("expectedFields");
    QTest::addColumn<QString>("expectedGroups");
    for (const auto direction : { Qt::LeftToRight, Qt::RightToLeft }) {
        const char *d = direction == Qt::LeftToRight ? "ltr" : "rtl";
        QTest::addRow("%s: below the last tab", d) << direction << "tab C low" << "B C (A)" << "";
        // A already stands right before B, and the row after this one drops A on its own tab, so
        // both expect the starting order.
        QTest::addRow("%s: above the middle tab", d) << direction << "tab B high" << "(A) B C" << "";
        QTest::addRow("%s: below the previous tab", d) << direction << "tab A low" << "(A) B C" << "";
        QTest::addRow("%s: onto a caption", d) << direction << "caption C low" << "B C (A)" << "";
        // Grouping by A leaves the field order alone: A was hidden before and stays so.
        QTest::addRow("%s: onto the group box", d) << direction << "box" << "(A) B C" << "A";
    }
}

void tst_GridCardCaptions::dragChooserTab()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QString, onto);
    QFETCH(QString, expectedFields);
    QFETCH(QString, expectedGroups);
    CardFixture f(direction);
    // A hidden field is moved in the chooser and stays hidden.
    f.column(0)->setVisible(false);
    f.showChooser();
    QCOMPARE(f.fieldOrder(), QStringLiteral("(A) B C"));
    const QPoint start = f.at(f.chooserTab(0));
    QPoint target;
    const QStringList parts = onto.split(QLatin1Char(' '));
    // The letter becomes a column index: 'C' - 'A' is 2. For "box" there is no second word, and
    // the index is not used.
    const int c = parts.size() > 1 ? parts.at(1).at(0).unicode() - u'A' : 0;
    // Low means 0.8 of the target's height, which lands after it; anything else means 0.2, which
    // lands before it.
    const double y = parts.size() > 2 && parts.at(2) == QLatin1String("low") ? 0.8 : 0.2;
    if (parts.first() == QLatin1String("tab"))
        target = f.at(f.chooserTab(c), 0.5, y);
    else if (parts.first() == QLatin1String("caption"))
        target = f.at(f.caption(0, c), 0.5, y);
    else
        target = f.at(f.groupPanel(), 0.2, 0.5);
    f.beginDrag(start);
    auto *drag = qobject_cast<GridCardColumnDragObject *>(f.dragObject());
    QVERIFY(drag);
    f.moveTo(target);
    f.moveTo(target);
    // A change is expected when the order differs from the starting "(A) B C" or a group is made.
    // Only then may the drag have a target.
    const bool changes = expectedFields != QLatin1String("(A) B C") || !expectedGroups.isEmpty();
    QCOMPARE(drag->target() != nullptr, changes);
    // The chooser is no place that hides.
    QVERIFY(!drag->hideColumnFlag());
    f.release(target);
    f.settle();
    QCOMPARE(f.fieldOrder(), expectedFields);
    QCOMPARE(f.groups(), expectedGroups);
    // The chooser lists the fields in their new order.
    QStringList tabs;
    for (GridTabColumnPrimitiveBase *tab : f.chooserList()->visibleTabs())
        tabs << tab->column()->caption();
    // The chooser lists hidden fields without marking them, so the brackets are taken off before
    // comparing: "B C (A)" becomes "B C A".
    QString plain = expectedFields;
    plain.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    QCOMPARE(tabs.join(QLatin1Char(' ')), plain);
}

// Plays 40 random steps (filter, sort, clear, group, ungroup) through captions and tabs, and keeps
// a small reference of its own beside the view. After a step the groups and the order of the
// records are compared with what the reference works out from valueAt. When a case changes the
// view, it has to change the reference in the same way.
void tst_GridCardCaptions::randomCaptionOperations()
{
    CardFixture f(Qt::LeftToRight, 9);
    // Grouped fields stay on the cards, where their captions are clicked.
    f.view->options()->setColumnHidingOnGroupingEnabled(false);
    for (int c = 0; c < ColumnCount; ++c)
        f.column(c)->setFilterButtonVisible(true);
    // Each filtered column's values that pass.
    QHash<int, QSet<int>> filters;
    // All draws come from this one generator, so the same seed plays the same steps. Adding or
    // leaving out a draw changes everything that follows it.
    QRandomGenerator random(zarvelTestSeed());
    // The reference, kept from what the steps asked for: the sort keys in
    // the order they were first given (a changed key keeps its place), the
    // grouping columns and the order of each group. A grouped column shows
    // its groups' order; asking for the order it shows changes nothing,
    // another order turns its groups too (cleared, they ascend).
    QList<std::pair<int, Zarvel::SortOrder>> sortKeys;
    QList<int> groupColumns;
    QHash<int, Zarvel::SortOrder> groupOrder;
    // The order a caption shows: the group order for a grouped column, else that of its sort key,
    // else none. Both sortBy and the comparison at the end of a step depend on it.
    const auto shownOrder = [&](int column) {
        if (groupColumns.contains(column))
            return groupOrder.value(column);
        for (const auto &key : sortKeys) {
            if (key.first == column)
                return key.second;
        }
        return Zarvel::SortNone;
    };
    const auto sortBy = [&](int column, Zarvel::SortOrder order) {
        // Asking for the shown order adds no key. A column grouped without a key shows ascending;
        // sorted ascending then, it still has no key and is unsorted once ungrouped.
        if (order == shownOrder(column))
            return;
        auto it = std::find_if(sortKeys.begin(), sortKeys.end(), [column](const auto &k) { return k.first == column; });
        if (order == Zarvel::SortNone) {
            // The key loses its place: sorted again later, the column goes to the end of the keys.
            if (it != sortKeys.end())
                sortKeys.erase(it);
        } else if (it != sortKeys.end()) {
            // Only the direction changes. With the keys A, B, turning A to descending still sorts
            // by A first.
            it->second = order;
        } else {
            sortKeys.append({ column, order });
        }
        // A group cannot be without an order, so clearing the sort of a grouped column leaves its
        // groups ascending.
        if (groupColumns.contains(column))
            groupOrder[column] = order == Zarvel::SortNone ? Zarvel::SortAscending : order;
    };
    const auto before = [](Zarvel::SortOrder order, int va, int vb) {
        return order == Zarvel::SortDescending ? va > vb : va < vb;
    };
    // Works out the model rows that should show, in order: first the rows that pass every filter,
    // then sorted by the groups and after them by the sort keys. With only the filter 0 to {2},
    // the rows 1, 4 and 7 remain.
    const auto expected = [&] {
        QList<int> rows;
        for (int r = 0; r < f.model.rowCount(); ++r) {
            bool passes = true;
            for (auto it = filters.cbegin(); it != filters.cend(); ++it)
                passes = passes && it.value().contains(valueAt(r, it.key()));
            if (passes)
                rows << r;
        }
        std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
            for (const int g : groupColumns) {
                if (valueAt(a, g) != valueAt(b, g))
                    return before(groupOrder.value(g), valueAt(a, g), valueAt(b, g));
            }
            // A grouped column may have a key too. That does no harm: two rows that get this far
            // have equal values in all the grouped columns.
            for (const auto &[column, order] : sortKeys) {
                if (valueAt(a, column) != valueAt(b, column))
                    return before(order, valueAt(a, column), valueAt(b, column));
            }
            // Equal in all keys means neither comes first, as a sort's comparison has to say; the
            // stable sort then keeps them in model order.
            return false;
        });
        return rows;
    };
    // The first grid row with a visible card, or -1 when there is none. Grouped, row 0 is a group
    // row and is passed over.
    const auto firstCard = [&f] {
        for (int row = 0; row < f.view->modelController()->getGridRowCount(); ++row) {
            if (f.card(row))
                return row;
        }
        return -1;
    };
    for (int step = 0; step < 40; ++step) {
        const int column = int(random.bounded(ColumnCount));
        const int row = firstCard();
        QVERIFY(row >= 0);
        const QPoint caption = f.at(f.caption(row, column));
        QString what;
        // Six equally likely numbers for five operations: 0 and 1 both sort, so sorting comes up
        // twice as often as the others.
        switch (random.bounded(6)) {
        case 5: {
            // The caption's filter button, then values ticked at random in
            // the popup's list; nothing ticked is cancelled, which drops the
            // column's filter.
            what = QStringLiteral("filter %1").arg(column);
            GridCardColumnPrimitive *p = f.caption(row, column);
            // The filter button's rectangle is mapped like the caption's own points, so the click
            // meets the button and not the rest of the caption, which would only move the focus.
            const QPoint button = f.viewport()->visualPos(p->mapToSite(p->contentRect(p->filterRect()).center()));
            QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, button);
            f.settle();
            auto *popup = qobject_cast<GridColumnFilterPopup *>(GridColumnFilterAccess::filterPopup(f.column(column)));
            QVERIFY2(popup && popup->isVisible(), qPrintable(what));
            FilterValueModel *values = popup->valuesModel();
            QList<bool> ticks;
            QSet<int> ticked;
            for (int r = 0; r < values->rowCount(); ++r) {
                ticks << (random.bounded(2) == 1);
                // In the list model, column 1 holds the value and column 0 the tick. The reference
                // keeps the values as numbers, ready to compare with valueAt.
                if (ticks.last())
                    ticked.insert(values->data(values->index(r, 1)).toString().toInt());
            }
            // Some card stays, so that the next step has captions: with
            // every listed value ticked, the rows the other filters pass do.
            const QHash<int, QSet<int>> kept = filters;
            if (!ticked.isEmpty())
                filters.insert(column, ticked);
            // Tries the ticks in the reference before touching the popup. Column 0 limited to 2
            // together with a filter on another column may leave no row; then every listed value
            // is ticked instead. No ticks at all needs no trial, because dropping a filter cannot
            // remove rows.
            if (!ticked.isEmpty() && expected().isEmpty()) {
                ticked.clear();
                for (int r = 0; r < values->rowCount(); ++r) {
                    ticks[r] = true;
                    ticked.insert(values->data(values->index(r, 1)).toString().toInt());
                }
            }
            // The trial is taken back here; the real entry is made after the popup has been
            // closed.
            filters = kept;
            // Every tick is written, the empty ones too, because the popup may open with ticks
            // from an earlier filter on this column.
            for (int r = 0; r < values->rowCount(); ++r)
                values->setData(values->index(r, 0), ticks.at(r), Qt::EditRole);
            QWidget *close = ticked.isEmpty() ? static_cast<QWidget *>(popup->cancelButton())
                                              : static_cast<QWidget *>(popup->okButton());
            QTest::mouseClick(close, Qt::LeftButton, Qt::NoModifier, close->rect().center());
            if (ticked.isEmpty())
                filters.remove(column);
            else
                filters.insert(column, ticked);
            what += QStringLiteral(" to %1 values").arg(ticked.size());
            break;
        }
        case 0:
        case 1: {
            const bool down = random.bounded(2) == 1;
            what = QStringLiteral("sort %1 %2").arg(column).arg(down ? "down" : "up");
            // The view is changed by the menu and the reference by sortBy with the same column and
            // order, so the two can be compared below.
            f.triggerContextAction(caption, down ? GridViewBase::SortDescendingAction : GridViewBase::SortAscendingAction);
            sortBy(column, down ? Zarvel::SortDescending : Zarvel::SortAscending);
            break;
        }
        case 2:
            what = QStringLiteral("clear sort %1").arg(column);
            f.triggerContextAction(caption, GridViewBase::SortNoneAction);
            sortBy(column, Zarvel::SortNone);
            break;
        case 3: {
            what = QStringLiteral("group %1 by dragging").arg(column);
            // A grouped column cannot be grouped again, so the step ends here, without the
            // comparison: nothing has changed.
            if (groupColumns.contains(column))
                continue;
            // Dropped behind the last tab, or anywhere in an empty box.
            GridTabColumnPrimitiveBase *last = groupColumns.isEmpty()
                ? nullptr
                : f.groupPanel()->getGraphicPrimitiveForColumn(f.column(groupColumns.last()));
            f.drag(caption, last ? f.at(last, 0.9, 0.5) : f.at(f.groupPanel(), 0.3, 0.5));
            // The groups take over the order the column already shows, or ascend when it shows
            // none. This has to come before the column is added to groupColumns, as shownOrder
            // would then read the group order that is just being set.
            groupOrder[column] = shownOrder(column) == Zarvel::SortNone ? Zarvel::SortAscending : shownOrder(column);
            groupColumns.append(column);
            break;
        }
        case 4: {
            if (groupColumns.isEmpty())
                continue;
            const int g = groupColumns.at(int(random.bounded(int(groupColumns.size()))));
            what = QStringLiteral("ungroup %1 by dragging its tab out").arg(g);
            GridTabColumnPrimitiveBase *tab = f.groupPanel()->getGraphicPrimitiveForColumn(f.column(g));
            QVERIFY(tab);
            f.drag(f.at(tab), f.outside());
            // Only the grouping is forgotten. A sort key of the column stays, so its order counts
            // again among the other keys.
            groupColumns.removeAll(g);
            groupOrder.remove(g);
            break;
        }
        }
        // Every record shows, the groups open.
        f.view->expandAll();
        f.settle();
        QStringList grouped;
        for (const int g : groupColumns)
            grouped << f.column(g)->caption();
        // The grouping is checked before the records: if it were wrong, the record order would
        // differ as well and hide the cause.
        QVERIFY2(f.groups() == grouped.join(QLatin1Char(' ')), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(what)));
        const QList<int> shown = shownRecords(f.view);
        const QList<int> want = expected();
        // Ties keep no particular order: compare the keys row by row.
        QCOMPARE(shown.size(), want.size());
        for (qsizetype i = 0; i < shown.size(); ++i) {
            for (int c = 0; c < ColumnCount; ++c) {
                // Only grouped or sorted columns are compared. In the others, records that tie may
                // stand in either order, and their values may differ without anything being wrong.
                const bool keyed = groupColumns.contains(c) || shownOrder(c) != Zarvel::SortNone;
                if (keyed && valueAt(shown.at(i), c) != valueAt(want.at(i), c)) {
                    QStringList a, b, keys;
                    for (qsizetype k = 0; k < shown.size(); ++k) {
                        // Each record is printed as its three values in a row, so model row 0
                        // reads 031.
                        a << QStringLiteral("%1%2%3").arg(valueAt(shown.at(k), 0)).arg(valueAt(shown.at(k), 1)).arg(valueAt(shown.at(k), 2));
                        b << QStringLiteral("%1%2%3").arg(valueAt(want.at(k), 0)).arg(valueAt(want.at(k), 1)).arg(valueAt(want.at(k), 2));
                    }
                    // A sort key is printed as column and direction: 1v is column 1 descending, 0^
                    // is column 0 ascending.
                    for (const auto &[kc, ko] : sortKeys)
                        keys << QStringLiteral("%1%2").arg(kc).arg(ko == Zarvel::SortDescending ? "v" : "^");
                    QFAIL(qPrintable(QStringLiteral("step %1 (%2): record %3 differs in column %4; shown %5, expected %6, sort %7, groups %8")
                                         .arg(step).arg(what).arg(i).arg(c).arg(a.join(' '), b.join(' '), keys.join(' '), f.groups())));
                }
            }
        }
    }
}

QTEST_MAIN(tst_GridCardCaptions)
#include "tst_gridcardcaptions.moc"
