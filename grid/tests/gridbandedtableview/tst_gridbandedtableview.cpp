// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridbandedtableview.h>
#include <gridbandedtableviewoptions.h>
#include <gridcolumn_p.h>
#include <gridcolumnheaderlayout.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridmodelcontroller.h>
#include <gridtableviewoptions.h>
#include <gridviewoptions.h>

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/styleoption.h>

#include <QtCore/qpointer.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

#include <memory>

namespace
{
// Column captions run from "A", and a cell holds row times ten plus column: row 1 of column 2
// ("C") reads "12". The tests look columns up by these letters, so a change here breaks their
// expected strings. The tests ask for at most 6 columns; past 26 the captions would no longer be
// letters. The items pass into the model's ownership, and the model goes to the caller.
std::unique_ptr<QStandardItemModel> makeModel(int rows, int columns)
{
    auto model = std::make_unique<QStandardItemModel>(rows, columns);
    for (int c = 0; c < columns; ++c) {
        model->setHorizontalHeaderItem(c, new QStandardItem(QString(QChar(u'A' + c))));
        for (int r = 0; r < rows; ++r)
            model->setItem(r, c, new QStandardItem(QString::number(r * 10 + c)));
    }
    return model;
}

// A grid with a banded view over its own model; the model's columns are
// made automatically and so all stand in one band.
struct BandedFixture
{
    // The view type is set before the model, because setting the type gives the grid a root view
    // and the model belongs to that view. The model has 3 rows, whatever the column count.
    explicit BandedFixture(int columns = 4, Grid::GridViewType type = Grid::BandedTableView)
        : model(makeModel(3, columns))
    {
        grid.resize(640, 300);
        grid.setViewType(type);
        // The cast gives null for a type that is not banded; the model is then not set and view
        // stays null. The helpers below do not test for that, so a fixture is only of use with one
        // of the two banded types.
        view = qobject_cast<GridBandedTableView *>(grid.rootView());
        if (view)
            view->setModel(model.get());
    }

    // The captions are the model's header letters. An unknown caption gives null, and most callers
    // use the result at once, so ask only for a column that the test still has.
    GridBandedTableColumn *column(const QString &caption) const
    {
        return qobject_cast<GridBandedTableColumn *>(view->getColumnByCaption(caption));
    }
    // The tree as text: a band as caption[children], a column by caption,
    // a column's row as ":row" when it is not 0; top level in header order.
    QString tree() const { return items(view->headerLayout()->items()); }
    // Static and given a plain list, so that it can call itself on a band's children. Two bands
    // with Y inside X come out as "Band 1[B C] X[Y[A]]", and a band with nothing in it still gets
    // its brackets: "M[]".
    static QString items(const QList<GridColumnHeaderItem *> &list)
    {
        QString text;
        for (const GridColumnHeaderItem *item : list) {
            // The space goes in front of each item but the first of its own level, so no string
            // ends in a space and the expected texts can be compared exactly.
            if (!text.isEmpty())
                text += u' ';
            text += item->column()->caption();
            // The cast is static, so it relies on isGroupItem() being tested first. A band's own
            // row is not written; only a column gets the ":row" suffix.
            if (item->isGroupItem())
                text += u'[' + items(static_cast<const GridGroupColumnHeaderItem *>(item)->items()) + u']';
            else if (item->row() != 0)
                text += u':' + QString::number(item->row());
        }
        return text;
    }
    // The shown columns in navigation order.
    QString shown() const
    {
        QString text;
        // Captions are joined with nothing between them. With one-letter captions the length of
        // the text is therefore the number of shown columns, which createBandRowInsideOwnTree()
        // counts on. Bands do not turn up in it, and neither do columns under a hidden band.
        for (const GridColumnBase *c = view->getFirstColumn(); c; c = view->getNextColumn(c))
            text += c->caption();
        return text;
    }

    // Members are destroyed in reverse order, so the model declared first outlives the grid whose
    // view uses it. Keep it above the grid.
    std::unique_ptr<QStandardItemModel> model;
    Grid grid;
    // A plain pointer to the grid's root view, which the grid owns. It dangles once the grid is
    // given another view type, as viewReplacedWithBands() does.
    GridBandedTableView *view = nullptr;
};
} // namespace

// Qt Test calls the private slots one by one, and a slot with a partner ending in "_data" once for
// each row of that partner. The class holds no state: each test builds its own fixture or grid, so
// the tests do not depend on their order.
class tst_GridBandedTableView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void optionDefaults();
    void optionsOfViews_data();
    void optionsOfViews();
    void automaticColumnsGoToBandOne();
    void columnAddedLaterIsHiddenUntilBanded();
    void bandIndexes();
    void removeBandMovesColumns();
    void removeBandNested();
    void removeBandOutOfRange();
    void bandDeletedByHost();
    void fixingColumnFixesRootBand();
    void hidingBandHidesSubtree();
    void createBandRow_data();
    void createBandRow();
    void createBandRowInsideOwnTree_data();
    void createBandRowInsideOwnTree();
    void createColumnRow();
    void bandSectionNumber();
    void resizeAndMoveQueries();
    void viewReplacedWithBands();
    void bandRemovedByMoveReceiver();
    void groupingIndentOnlyAtTheStart();
    void createColumnRowUngroups();
    void columnLeavingBandTakesRowOfNewPlace();
    void bandFontAndPen();
    void verticalResizeEdges();
    void autoWidthLastOfRow();
    void columnWidthsShown_data();
    void columnWidthsShown();
};

void tst_GridBandedTableView::optionDefaults()
{
    BandedFixture f;
    QVERIFY(f.view);
    const GridBandedTableViewOptions *o = f.view->bandedOptions();
    QVERIFY(o);
    QVERIFY(o->bandsHeader());
    QVERIFY(o->bandsQuickMenuVisible());
    QVERIFY(o->bandsQuickCustomization());
    QVERIFY(o->bandHeaderHints());
    QVERIFY(o->isBandHidingEnabled());
    QVERIFY(o->isBandMovingEnabled());
    QVERIFY(o->changeNestedBandOnMoving());
    QVERIFY(o->changeColumnRowOnMoving());
    QVERIFY(o->isColumnVerSizingEnabled());
    QVERIFY(o->isBandHorSizingEnabled());
    QVERIFY(o->bandsQuickCustomizationToolTip().isEmpty());
    QCOMPARE(o->bandsQuickCustomizationMaxDropDownCount(), 10);
    QCOMPARE(o->bandHeight(), -1);
    QVERIFY(!o->ignoreRowSpanForCells());
    // Until a pen of its own is set, the band pen is the columns' pen.
    QPen columnPen(Qt::red, 3);
    // The options object was fetched before this change, yet bandPen() must give the new column
    // pen. The fallback therefore has to follow later changes and cannot be a pen taken once at
    // creation.
    f.view->options()->setColumnPen(columnPen);
    QCOMPARE(o->bandPen(), columnPen);
    QPen own(Qt::blue, 2);
    f.view->bandedOptions()->setBandPen(own);
    QCOMPARE(o->bandPen(), own);
    // The band font is the column font made bold.
    QCOMPARE(o->bandFont().weight(), QFont::Bold);
    // Together with the weight above, this shows that the family is taken over from the column
    // font and that bold is what the band adds.
    QCOMPARE(o->bandFont().family(), f.view->options()->columnFont().family());
}

void tst_GridBandedTableView::optionsOfViews_data()
{
    // The enum values travel as int and are cast back in the test.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("banded");
    QTest::addColumn<int>("orientation");
    QTest::newRow("table") << int(Grid::TableView) << false << int(Qt::Horizontal);
    QTest::newRow("vertical table") << int(Grid::TableViewVertical) << false << int(Qt::Vertical);
    QTest::newRow("banded") << int(Grid::BandedTableView) << true << int(Qt::Horizontal);
    QTest::newRow("vertical banded") << int(Grid::BandedTableViewVertical) << true << int(Qt::Vertical);
}

void tst_GridBandedTableView::optionsOfViews()
{
    QFETCH(int, type);
    QFETCH(bool, banded);
    QFETCH(int, orientation);
    Grid grid;
    grid.setViewType(Grid::GridViewType(type));
    GridViewBase *view = grid.rootView();
    QVERIFY(view);
    // For a view without bands get() answers null, so callers can use it as the test for a banded
    // view. The expected value comes from the row's flag.
    QCOMPARE(GridBandedTableViewOptions::get(view) != nullptr, banded);
    QCOMPARE(qobject_cast<GridBandedTableView *>(view) != nullptr, banded);
    // The vertical banded row expects this cast and the one above to succeed together: the
    // vertical view is also a GridBandedTableView. The horizontal banded view must fail here.
    QCOMPARE(qobject_cast<GridBandedTableViewVertical *>(view) != nullptr, banded && orientation == Qt::Vertical);
    auto *table = qobject_cast<GridTableView *>(view);
    QVERIFY(table);
    QCOMPARE(int(table->layout()->viewOrientation()), orientation);
    // A null view is accepted and gives null.
    QVERIFY(!GridBandedTableViewOptions::get(nullptr));
}

void tst_GridBandedTableView::automaticColumnsGoToBandOne()
{
    BandedFixture f(3);
    // Nothing in the fixture adds a band. The view made this one by itself when it made the
    // columns for the model.
    QCOMPARE(f.view->bandCount(), 1);
    GridTableBand *band = f.view->getBand(0);
    QCOMPARE(band->caption(), QStringLiteral("Band 1"));
    QCOMPARE(band->index(), 0);
    QCOMPARE(f.tree(), QStringLiteral("Band 1[A B C]"));
    QCOMPARE(f.shown(), QStringLiteral("ABC"));
    for (const QString &name : { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") }) {
        QCOMPARE(f.column(name)->bandIndex(), 0);
        QCOMPARE(f.column(name)->parentBand(), band);
        QCOMPARE(f.column(name)->rowIndex(), 0);
        QCOMPARE(GridTableBand::getParentBand(f.column(name)), band);
    }
    QVERIFY(band->isRootBand());
    QVERIFY(band->isBottomBand());
    QCOMPARE(band->depth(), 0);
    // For a band, index() is its own place in the view's list and bandIndex() is the index of its
    // parent. So a root band can have index 0 and still answer -1 here.
    QCOMPARE(band->bandIndex(), -1);
    QCOMPARE(band->columns().size(), 3);
    QVERIFY(band->bands().isEmpty());
}

void tst_GridBandedTableView::columnAddedLaterIsHiddenUntilBanded()
{
    BandedFixture f(3);
    // Only the columns go. The automatic band stays, which is why setBandIndex(0) finds one
    // further down.
    f.view->removeColumns();
    GridBandedTableColumn *a = f.view->addColumn(0);
    QVERIFY(a);
    // Unlike the columns made automatically, one added by hand gets no band. It exists in the view
    // but is neither visible nor part of the navigation order.
    QCOMPARE(a->bandIndex(), -1);
    QVERIFY(!a->parentBand());
    QVERIFY(!f.view->isColumnVisible(a));
    QCOMPARE(f.shown(), QString());
    a->setBandIndex(0);
    QVERIFY(f.view->isColumnVisible(a));
    QCOMPARE(f.shown(), QStringLiteral("A"));
    // An index with no band means the top level, where a column never
    // stands beside bands: it goes to the first bottom band.
    GridTableBand *x = f.view->addBand(QStringLiteral("X"));
    a->setBandIndex(1);
    QCOMPARE(a->parentBand(), x);
    // Only the indexes 0 and 1 exist at this point. The call is not ignored: the column leaves X
    // and ends up in the automatic band, so bandIndex() reads 0 and not 7.
    a->setBandIndex(7);
    QCOMPARE(a->bandIndex(), 0);
    QVERIFY(f.view->isColumnVisible(a));
}

void tst_GridBandedTableView::bandIndexes()
{
    BandedFixture f(3);
    GridTableBand *b1 = f.view->addBand(QStringLiteral("X"));
    GridTableBand *b2 = f.view->addBand(QStringLiteral("Y"));
    QCOMPARE(f.view->bandCount(), 3);
    QCOMPARE(f.view->getBandIndex(b1), 1);
    QCOMPARE(b2->index(), 2);
    // The valid indexes are 0 to 2. One past the end and a negative one both give null, and a null
    // band gives -1 in turn.
    QVERIFY(!f.view->getBand(3));
    QVERIFY(!f.view->getBand(-1));
    QCOMPARE(f.view->getBandIndex(nullptr), -1);
    QCOMPARE(f.view->rootBands(), (QList<GridTableBand *>{ f.view->getBand(0), b1, b2 }));

    // Nesting: Y under X, the columns of a band stay in it.
    b2->setBandIndex(1);
    // This is the index of the parent X. Nesting does not renumber the list: Y keeps its own index
    // 2, and that is the number used below to put X under Y.
    QCOMPARE(b2->bandIndex(), 1);
    QCOMPARE(b2->parentBand(), b1);
    QCOMPARE(b2->depth(), 1);
    QVERIFY(b2->isDescendant(b1));
    // A band counts as its own descendant. Code that looks for a true ancestor has to rule out the
    // band itself.
    QVERIFY(b2->isDescendant(b2));
    QVERIFY(!b1->isDescendant(b2));
    QVERIFY(!b1->isBottomBand());
    QCOMPARE(b1->bands(), QList<GridTableBand *>{ b2 });
    QCOMPARE(f.view->rootBands(), (QList<GridTableBand *>{ f.view->getBand(0), b1 }));
    QCOMPARE(f.view->getRootBand(b2), b1);
    QCOMPARE(f.view->getRootBand(b1), b1);

    // A column put into a band with child bands lands in its first bottom band.
    GridBandedTableColumn *a = f.column(QStringLiteral("A"));
    a->setBandIndex(1);
    // The call asked for band 1, but X already holds a band, and a band holds bands or columns,
    // not both. The column goes one level down into Y, so its bandIndex() is then 2.
    QCOMPARE(a->parentBand(), b2);
    QVERIFY(a->isDescendant(b1));
    QVERIFY(a->isDescendant(b2));
    QVERIFY(!a->isDescendant(f.view->getBand(0)));
    QCOMPARE(f.view->getRootBand(a), b1);
    QCOMPARE(f.tree(), QStringLiteral("Band 1[B C] X[Y[A]]"));

    // Under its own descendant: the child band is lifted on the way.
    b1->setBandIndex(2);
    // Y rises to the top level and X goes under it. Y held column A and may not hold a column
    // beside a band, so A moves on into X.
    QCOMPARE(f.tree(), QStringLiteral("Band 1[B C] Y[X[A]]"));
    QVERIFY(b2->isRootBand());
    QCOMPARE(b1->parentBand(), b2);
}

void tst_GridBandedTableView::removeBandMovesColumns()
{
    BandedFixture f(4);
    GridTableBand *second = f.view->addBand(QStringLiteral("Second"));
    f.column(QStringLiteral("C"))->setBandIndex(1);
    f.column(QStringLiteral("D"))->setBandIndex(1);
    QCOMPARE(f.tree(), QStringLiteral("Band 1[A B] Second[C D]"));
    // The guarded pointer turns null when the band is destroyed, which shows that removeBand()
    // deletes the band before it returns and not at a later event.
    QPointer<GridTableBand> first = f.view->getBand(0);

    f.view->removeBand(0);
    QVERIFY(!first);
    QCOMPARE(f.view->bandCount(), 1);
    QCOMPARE(f.view->getBand(0), second);
    QCOMPARE(second->index(), 0);
    // The columns stay and join the remaining bottom band.
    QCOMPARE(f.view->getColumnCount(), 4);
    // A and B are added behind C and D and keep their order. The indexes have closed up as well,
    // so their bandIndex() of 0 now means "Second".
    QCOMPARE(f.tree(), QStringLiteral("Second[C D A B]"));
    QCOMPARE(f.shown(), QStringLiteral("CDAB"));
    for (const QString &name : { QStringLiteral("A"), QStringLiteral("B") })
        QCOMPARE(f.column(name)->bandIndex(), 0);
}

void tst_GridBandedTableView::removeBandNested()
{
    BandedFixture f(2);
    GridTableBand *outer = f.view->addBand(QStringLiteral("Outer"));
    GridTableBand *inner = f.view->addBand(QStringLiteral("Inner"));
    inner->setBandIndex(1);
    f.column(QStringLiteral("B"))->setBandIndex(2);
    QCOMPARE(f.tree(), QStringLiteral("Band 1[A] Outer[Inner[B]]"));
    // The removed band's child bands go to the end of the top level.
    f.view->removeBand(f.view->getBandIndex(outer));
    QCOMPARE(f.tree(), QStringLiteral("Band 1[A] Inner[B]"));
    QCOMPARE(inner->index(), 1);
    QVERIFY(inner->isRootBand());
    QCOMPARE(f.shown(), QStringLiteral("AB"));

    f.view->removeBands();
    QCOMPARE(f.view->bandCount(), 0);
    QCOMPARE(f.view->getColumnCount(), 2);
    // The two columns still exist, but with no band left to stand in none of them is shown.
    QCOMPARE(f.shown(), QString());
}

void tst_GridBandedTableView::removeBandOutOfRange()
{
    BandedFixture f(2);
    // With one band the only valid index is 0. Both 1, just past the end, and -1 must leave the
    // bands and their columns as they were.
    f.view->removeBand(1);
    f.view->removeBand(-1);
    QCOMPARE(f.view->bandCount(), 1);
    QCOMPARE(f.tree(), QStringLiteral("Band 1[A B]"));
}

void tst_GridBandedTableView::bandDeletedByHost()
{
    BandedFixture f(2);
    f.grid.show();
    // The window has to be on screen first, so that the header really is in use when the band is
    // deleted beneath it.
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    GridTableBand *x = f.view->addBand(QStringLiteral("X"));
    GridTableBand *y = f.view->addBand(QStringLiteral("Y"));
    f.column(QStringLiteral("B"))->setBandIndex(1);
    // Lets the pending work of the two new bands and the moved column finish, so that the delete
    // below meets a settled header.
    QCoreApplication::processEvents();
    // Deleted by the host while shown: the view forgets it and the next
    // band takes its index.
    delete x;
    QCOMPARE(f.view->bandCount(), 2);
    QCOMPARE(f.view->getBand(1), y);
    QCOMPARE(y->index(), 1);
    QCOMPARE(f.column(QStringLiteral("B"))->bandIndex(), 0);
    QCOMPARE(f.shown(), QStringLiteral("AB"));
    QCoreApplication::processEvents();
    // Nothing is compared here. Processing the events and painting the grid into a pixmap would
    // run into a pointer still held to the deleted band.
    f.grid.grab();
}

void tst_GridBandedTableView::fixingColumnFixesRootBand()
{
    BandedFixture f(4);
    GridTableBand *outer = f.view->addBand(QStringLiteral("Outer"));
    GridTableBand *inner = f.view->addBand(QStringLiteral("Inner"));
    inner->setBandIndex(1);
    f.column(QStringLiteral("C"))->setBandIndex(2);
    f.column(QStringLiteral("D"))->setBandIndex(2);
    QCOMPARE(f.tree(), QStringLiteral("Band 1[A B] Outer[Inner[C D]]"));

    // D lies two levels deep. The request climbs to the root band Outer and then holds for its
    // whole subtree, so C is fixed too although it was not named. A, under another root, stays as
    // it was.
    f.column(QStringLiteral("D"))->setFixedPosition(Zarvel::AtBeginning);
    QCOMPARE(outer->fixedPosition(), Zarvel::AtBeginning);
    QCOMPARE(inner->fixedPosition(), Zarvel::AtBeginning);
    QCOMPARE(f.column(QStringLiteral("C"))->fixedPosition(), Zarvel::AtBeginning);
    QCOMPARE(f.column(QStringLiteral("A"))->fixedPosition(), Zarvel::AtNone);
    // The root band moved to the start of the top level.
    QCOMPARE(f.tree(), QStringLiteral("Outer[Inner[C D]] Band 1[A B]"));
    QCOMPARE(f.shown(), QStringLiteral("CDAB"));

    // Fixing at the other end works per root band as well: B follows A because they share Band 1.
    f.column(QStringLiteral("A"))->setFixedPosition(Zarvel::AtEnd);
    QCOMPARE(f.view->getBand(0)->fixedPosition(), Zarvel::AtEnd);
    QCOMPARE(f.column(QStringLiteral("B"))->fixedPosition(), Zarvel::AtEnd);

    // Back among the scrolled bands.
    inner->setFixedPosition(Zarvel::AtNone);
    QCOMPARE(outer->fixedPosition(), Zarvel::AtNone);
    QCOMPARE(f.column(QStringLiteral("C"))->fixedPosition(), Zarvel::AtNone);

    // A column without a band has nothing to fix.
    f.view->removeColumn(f.column(QStringLiteral("B"))->index());
    // The second argument replaces the caption, so this column is found as "loose" and no longer
    // as "B". Added by hand, it has no band.
    GridBandedTableColumn *loose = f.view->addColumn(1, QStringLiteral("loose"));
    QVERIFY(loose);
    QVERIFY(!loose->parentBand());
    loose->setFixedPosition(Zarvel::AtBeginning);
    QCOMPARE(loose->fixedPosition(), Zarvel::AtNone);
}

void tst_GridBandedTableView::hidingBandHidesSubtree()
{
    BandedFixture f(4);
    GridTableBand *outer = f.view->addBand(QStringLiteral("Outer"));
    GridTableBand *inner = f.view->addBand(QStringLiteral("Inner"));
    inner->setBandIndex(1);
    f.column(QStringLiteral("C"))->setBandIndex(2);
    f.column(QStringLiteral("D"))->setBandIndex(2);
    // The focus is put on a column that is about to disappear, which is what sets up the focus
    // check below.
    f.view->setFocusedColumnIndex(f.column(QStringLiteral("D"))->index());
    QCOMPARE(f.view->focusedColumnIndex(), f.column(QStringLiteral("D"))->index());

    outer->setVisible(false);
    QCOMPARE(f.shown(), QStringLiteral("AB"));
    QVERIFY(!f.view->isColumnVisible(inner));
    QVERIFY(!f.view->isColumnVisible(f.column(QStringLiteral("C"))));
    // Two different questions: isVisible() is the column's own setting, which hiding a band leaves
    // alone, while isColumnVisible() also takes the bands above into account. That is why showing
    // Outer again brings C and D back without touching them.
    QVERIFY(f.column(QStringLiteral("C"))->isVisible());
    // The focus left the hidden column.
    QCOMPARE(f.view->focusedColumnIndex(), f.column(QStringLiteral("A"))->index());

    outer->setVisible(true);
    QCOMPARE(f.shown(), QStringLiteral("ABCD"));
    inner->setVisible(false);
    QCOMPARE(f.shown(), QStringLiteral("AB"));
    // Visibility passes down but not up. Outer stays visible although its only child is hidden and
    // no column shows beneath it.
    QVERIFY(f.view->isColumnVisible(outer));
    inner->setVisible(true);
    QCOMPARE(f.shown(), QStringLiteral("ABCD"));
}

void tst_GridBandedTableView::createBandRow_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    // Band index 1 is "T" holding "K1" and "K2"; "M" (index 4) is a root
    // band after it.
    QTest::newRow("above") << int(PreviousRowPosition) << "Band 1[A] M[T[K1[B] K2[C]]] Z[D]";
    // M goes in between: T keeps its place and gets M as its child, and K1 and K2 move from T to
    // M.
    QTest::newRow("below") << int(NextRowPosition) << "Band 1[A] T[M[K1[B] K2[C]]] Z[D]";
    // The two remaining rows are positions that do not stand for a new row above or below. The
    // call must then change nothing, so the expected text is the starting tree.
    QTest::newRow("before") << int(PreviousColumnPosition) << "Band 1[A] T[K1[B] K2[C]] M[] Z[D]";
    QTest::newRow("undefined") << int(UndefinedPosition) << "Band 1[A] T[K1[B] K2[C]] M[] Z[D]";
}

void tst_GridBandedTableView::createBandRow()
{
    QFETCH(int, position);
    QFETCH(QString, expected);
    BandedFixture f(4);
    GridTableBand *t = f.view->addBand(QStringLiteral("T"));
    GridTableBand *k1 = f.view->addBand(QStringLiteral("K1"));
    GridTableBand *k2 = f.view->addBand(QStringLiteral("K2"));
    GridTableBand *m = f.view->addBand(QStringLiteral("M"));
    GridTableBand *z = f.view->addBand(QStringLiteral("Z"));
    // Both calls name T by its index 1. The indexes stay put while bands are nested, so 2, 3 and 5
    // below still mean K1, K2 and Z.
    k1->setBandIndex(1);
    k2->setBandIndex(1);
    f.column(QStringLiteral("B"))->setBandIndex(2);
    f.column(QStringLiteral("C"))->setBandIndex(3);
    f.column(QStringLiteral("D"))->setBandIndex(5);
    // With K1 and K2 nested, the top level holds Band 1, T, M and Z, so 3 is the last place.
    z->setVisualIndex(3);
    QCOMPARE(f.tree(), QStringLiteral("Band 1[A] T[K1[B] K2[C]] M[] Z[D]"));
    // The target is passed as its index in the view's list, not as its place in the header. M
    // holds no columns, so it can take in bands in the first two rows of the data.
    f.view->createBandRow(m, f.view->getBandIndex(t), ColumnMovePosition(position));
    QCOMPARE(f.tree(), expected);
    // Moving bands about must not hide or reorder the columns beneath them.
    QCOMPARE(f.shown(), QStringLiteral("ABCD"));
}

void tst_GridBandedTableView::createBandRowInsideOwnTree_data()
{
    // The bands are made only inside the test, so the rows name them by caption. T holds K1 and
    // K2, which hold B and C; A and D stay in the automatic band.
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("position");
    QTest::newRow("parent above its child") << "T" << "K1" << int(PreviousRowPosition);
    QTest::newRow("parent below its child") << "T" << "K1" << int(NextRowPosition);
    QTest::newRow("child above its parent") << "K1" << "T" << int(PreviousRowPosition);
    QTest::newRow("child below its parent") << "K1" << "T" << int(NextRowPosition);
    QTest::newRow("onto itself") << "T" << "T" << int(NextRowPosition);
}

void tst_GridBandedTableView::createBandRowInsideOwnTree()
{
    QFETCH(QString, moved);
    QFETCH(QString, target);
    QFETCH(int, position);
    BandedFixture f(4);
    f.view->addBand(QStringLiteral("T"));
    GridTableBand *k1 = f.view->addBand(QStringLiteral("K1"));
    GridTableBand *k2 = f.view->addBand(QStringLiteral("K2"));
    k1->setBandIndex(1);
    k2->setBandIndex(1);
    f.column(QStringLiteral("B"))->setBandIndex(2);
    f.column(QStringLiteral("C"))->setBandIndex(3);
    // Looks a band up by caption in the flat list, nested bands included. The null at the end is
    // cast so that both returns have the same type, which a lambda without a declared return type
    // needs.
    auto band = [&](const QString &caption) {
        for (GridTableBand *b : f.view->bands()) {
            if (b->caption() == caption)
                return b;
        }
        return static_cast<GridTableBand *>(nullptr);
    };
    f.view->createBandRow(band(moved), f.view->getBandIndex(band(target)), ColumnMovePosition(position));
    // Whatever the move, the tree stays a tree: no band holds itself, a
    // band holds bands or columns but not both, and nothing is lost.
    QCOMPARE(f.view->bandCount(), 4);
    // The four letters A to D: a column lost with a misplaced band would make the text shorter.
    QCOMPARE(f.shown().size(), 4);
    for (GridTableBand *b : f.view->bands()) {
        QVERIFY(b->bands().isEmpty() || b->columns().isEmpty());
        int steps = 0;
        // The step limit is there for a ring of parents that does not contain the starting band.
        // Such a walk would not end by itself; this one stops at 5 steps with 4 bands, and the
        // check below then fails. In a sound tree of 4 bands a walk takes at most 3 steps.
        for (GridTableBand *p = b->parentBand(); p && steps <= f.view->bandCount(); p = p->parentBand(), ++steps)
            QVERIFY(p != b);
        QVERIFY(steps < f.view->bandCount());
        QCOMPARE(b->depth(), steps);
    }
    // Moved and target must end up on one line of ancestry, whichever is on top. "Onto itself"
    // passes because a band counts as its own descendant.
    QCOMPARE(band(moved)->isDescendant(band(target)) || band(target)->isDescendant(band(moved)), true);
}

void tst_GridBandedTableView::createColumnRow()
{
    BandedFixture f(4);
    GridTableBand *band = f.view->getBand(0);
    f.column(QStringLiteral("C"))->setRowIndex(1);
    f.column(QStringLiteral("D"))->setRowIndex(1);
    QCOMPARE(f.tree(), QStringLiteral("Band 1[A B C:1 D:1]"));
    // B into a new row 1: the former row 1 moves down to row 2.
    f.view->createColumnRow(1, f.column(QStringLiteral("B")));
    QCOMPARE(f.column(QStringLiteral("A"))->rowIndex(), 0);
    QCOMPARE(f.column(QStringLiteral("B"))->rowIndex(), 1);
    QCOMPARE(f.column(QStringLiteral("C"))->rowIndex(), 2);
    QCOMPARE(f.column(QStringLiteral("D"))->rowIndex(), 2);
    QCOMPARE(band->columns().size(), 4);
    QCOMPARE(f.view->headerLayout()->itemRowCount(), 3);

    // A column without a band has no row to make.
    f.view->removeColumn(f.column(QStringLiteral("B"))->index());
    GridBandedTableColumn *loose = f.view->addColumn(1, QStringLiteral("loose"));
    QVERIFY(loose);
    f.view->createColumnRow(0, loose);
    QCOMPARE(loose->rowIndex(), 0);
    QVERIFY(!loose->parentBand());
    // Row 0 was asked for, so a call that took effect in the band would have pushed A down to row
    // 1.
    QCOMPARE(f.column(QStringLiteral("A"))->rowIndex(), 0);
}

void tst_GridBandedTableView::bandSectionNumber()
{
    BandedFixture f(1);
    // The automatic band has index 0, so these three get 1 to 3. The band fetched below is the
    // last of them, captioned "2".
    for (int i = 0; i < 3; ++i)
        f.view->addBand(QString::number(i));
    GridTableBand *band = f.view->getBand(3);
    band->setMenuButtonVisible(true);
    GridHeaderStyleOption option;
    band->initStyleOption(&option);
    // The section is 100000 plus the band's index, here 3.
    QCOMPARE(option.section, 100003);
    QCOMPARE(option.sortIndicator, QStyleOptionHeader::None);
    QCOMPARE(option.selectedPosition, QStyleOptionHeader::NotAdjacent);
    QCOMPARE(int(option.subControls), int(CommonStyle::SC_GridHeaderMenu));
    band->setMenuButtonVisible(false);
    // The same option object is filled a second time on purpose: initStyleOption() has to clear
    // the sub-control left by the first call, not only add to it.
    band->initStyleOption(&option);
    QCOMPARE(int(option.subControls), int(QStyle::SC_None));
    // The band's tool tip follows the hints option.
    band->setToolTip(QStringLiteral("tip"));
    QCOMPARE(band->getToolTipText(), QStringLiteral("tip"));
    // The band keeps its tip. The option only decides whether getToolTipText() hands it out.
    f.view->bandedOptions()->setBandHeaderHints(false);
    QVERIFY(band->getToolTipText().isEmpty());
}

void tst_GridBandedTableView::resizeAndMoveQueries()
{
    BandedFixture f(3);
    GridTableBand *band = f.view->getBand(0);
    GridBandedTableColumn *b = f.column(QStringLiteral("B"));
    QVERIFY(f.view->checkHorSizing(band));
    // A band is resized in width only. Height is a matter for the columns, and their own option
    // switches it off just below.
    QVERIFY(!f.view->isVerticalResizable(band));
    QVERIFY(f.view->isVerticalResizable(b));
    f.view->bandedOptions()->setColumnVerSizingEnabled(false);
    QVERIFY(!f.view->isVerticalResizable(b));
    f.view->bandedOptions()->setBandHorSizingEnabled(false);
    QVERIFY(!f.view->checkHorSizing(band));
    // The option for bands leaves the columns alone, so B can still be resized in width.
    QVERIFY(f.view->checkHorSizing(b));

    QVERIFY(f.view->checkRemove(band));
    f.view->bandedOptions()->setBandHidingEnabled(false);
    QVERIFY(!f.view->checkRemove(band));
    // The only visible root band cannot move unless the last may.
    f.view->options()->setLastColumnMovingEnabled(false);
    QVERIFY(!f.view->checkMove(band));
    // An empty band counts as a second visible root band, which is enough to let the first one
    // move again.
    f.view->addBand(QStringLiteral("Other"));
    QVERIFY(f.view->checkMove(band));
    f.view->bandedOptions()->setBandMovingEnabled(false);
    QVERIFY(!f.view->checkMove(band));

    // The edge in front of the first column of a band is the previous
    // band's; inside a row it is the previous column's.
    GridTableBand *other = f.view->getBand(1);
    // The header is now Band 1[A B] Other[C]. C is the first column of its band, so the edge in
    // front of it and the edge in front of Other are the same one, and both belong to Band 1.
    f.column(QStringLiteral("C"))->setBandIndex(1);
    QCOMPARE(f.view->getPreviousResizeColumn(b), f.column(QStringLiteral("A")));
    QCOMPARE(f.view->getPreviousResizeColumn(f.column(QStringLiteral("C"))), band);
    QCOMPARE(f.view->getPreviousResizeColumn(other), band);
    // Nothing stands in front of the first root band, so it has no edge to resize.
    QVERIFY(!f.view->getPreviousResizeColumn(band));
    // Fixed at the end, the edge towards a scrolled band does not resize.
    other->setFixedPosition(Zarvel::AtEnd);
    QVERIFY(!f.view->getPreviousResizeColumn(f.column(QStringLiteral("C"))));
}

void tst_GridBandedTableView::viewReplacedWithBands()
{
    BandedFixture f(3);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    // The view and the band are watched by guarded pointers, as both must be gone as soon as the
    // type changes. From then on the fixture's own view pointer must not be used; the test works
    // with the new view instead.
    QPointer<GridTableBand> band = f.view->addBand(QStringLiteral("X"));
    QPointer<GridBandedTableView> view = f.view;
    QCoreApplication::processEvents();
    f.grid.setViewType(Grid::TableView);
    QVERIFY(!view);
    QVERIFY(!band);
    QCoreApplication::processEvents();
    f.grid.setViewType(Grid::BandedTableViewVertical);
    auto *vertical = qobject_cast<GridBandedTableViewVertical *>(f.grid.rootView());
    QVERIFY(vertical);
    // The model belongs to the fixture and survives the change of view, so it can be set again.
    // The new view makes its own single band, and X does not carry over.
    vertical->setModel(f.model.get());
    QCOMPARE(vertical->bandCount(), 1);
    QCoreApplication::processEvents();
    f.grid.grab();
}

void tst_GridBandedTableView::bandRemovedByMoveReceiver()
{
    BandedFixture f(3);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    GridTableBand *other = f.view->addBand(QStringLiteral("Other"));
    f.column(QStringLiteral("C"))->setBandIndex(1);
    // Serves two ends: the receiver compares the moved item with it, and the test sees from it
    // that the band is really deleted. After the removal it is null, so the receiver no longer
    // matches a column or band that moves later.
    QPointer<GridTableBand> guard(other);
    // Fixing moves the root band; the move's receiver removes it.
    connect(f.view, &GridViewBase::columnMoved, f.view, [&](const GridColumnBase *moved, int) {
        if (moved == guard)
            f.view->removeBand(f.view->getBandIndex(guard));
    });
    // The receiver runs inside this call and deletes the very band the call was made on. Whatever
    // setFixedPosition() still does after the signal must cope with the band being gone.
    other->setFixedPosition(Zarvel::AtBeginning);
    QVERIFY(!guard);
    QCOMPARE(f.view->bandCount(), 1);
    // C has lost its band to the receiver and stands in Band 1 again, behind A and B.
    QCOMPARE(f.shown(), QStringLiteral("ABC"));
    QCoreApplication::processEvents();
    f.grid.grab();
}

void tst_GridBandedTableView::groupingIndentOnlyAtTheStart()
{
    BandedFixture f(4);
    GridTableBand *left = f.view->getBand(0);
    GridTableBand *right = f.view->addBand(QStringLiteral("Right"));
    GridTableBand *inner = f.view->addBand(QStringLiteral("Inner"));
    inner->setBandIndex(1);
    f.column(QStringLiteral("C"))->setBandIndex(2);
    f.column(QStringLiteral("D"))->setBandIndex(2);
    // Gives the first band two rows, A in row 0 and B in row 1, so that each row has a first item
    // of its own.
    f.column(QStringLiteral("B"))->setRowIndex(1);
    QList<GridColumnBase *> all = { left, right, inner };
    for (int c = 0; c < f.view->getColumnCount(); ++c)
        all << f.view->getColumn(c);
    // Without grouping there is no indent, not even at the start of the header.
    for (const GridColumnBase *c : all)
        QVERIFY(!f.view->hasGroupingIndent(c));

    f.column(QStringLiteral("D"))->setGroupIndex(0);
    QVERIFY(f.view->modelController()->hasGrouping());
    // The first item of each row of the first band, in the first band.
    QStringList indented;
    for (const GridColumnBase *c : all) {
        if (f.view->hasGroupingIndent(c))
            indented << c->caption();
    }
    // Band 1 is the first root band, A starts its row 0 and B its row 1. Right, Inner, C and D are
    // not at the left edge and get none. The order is that of the list built above, bands first.
    QCOMPARE(indented, (QStringList{ QStringLiteral("Band 1"), QStringLiteral("A"), QStringLiteral("B") }));
}

void tst_GridBandedTableView::createColumnRowUngroups()
{
    BandedFixture f(3);
    GridBandedTableColumn *b = f.column(QStringLiteral("B"));
    b->setGroupIndex(0);
    QCOMPARE(b->groupIndex(), 0);
    // Giving a grouped column a row puts it back among the ordinary columns: its group index goes
    // from 0 to -1. C stays in row 0, since only rows from 1 on would have been pushed down.
    f.view->createColumnRow(1, b);
    QCOMPARE(b->groupIndex(), -1);
    QCOMPARE(b->rowIndex(), 1);
    QCOMPARE(f.tree(), QStringLiteral("Band 1[A B:1 C]"));
}

void tst_GridBandedTableView::columnLeavingBandTakesRowOfNewPlace()
{
    // A column's row is a place in its band: leaving the band, it takes a
    // row that stands in the new one (its own number where a column of the
    // new band stands in it, else the last row there), so that no band
    // shows a row of one column apart from the others.
    BandedFixture f(6);
    GridTableBand *second = f.view->addBand(QStringLiteral("Second"));
    f.column(QStringLiteral("E"))->setBandIndex(1);
    f.column(QStringLiteral("F"))->setBandIndex(1);
    f.column(QStringLiteral("F"))->setRowIndex(1);
    f.column(QStringLiteral("B"))->setRowIndex(1);
    f.column(QStringLiteral("C"))->setRowIndex(2);
    f.column(QStringLiteral("D"))->setRowIndex(3);
    QCOMPARE(f.tree(), QStringLiteral("Band 1[A B:1 C:2 D:3] Second[E F:1]"));
    GridColumnHeaderLayout *header = f.view->headerLayout();
    // Counts the rows of a band as the header item sees them, so the check does not rest on the
    // columns' row numbers alone.
    const auto rowsOf = [header](const GridTableBand *band) {
        const auto *item = static_cast<const GridGroupColumnHeaderItem *>(header->getItem(band));
        // The value is dropped and only the call counts: childRowCount() is read after it, so keep
        // this order.
        item->minWidth();
        return item->childRowCount();
    };
    QCOMPARE(rowsOf(second), 2);

    // Row 1 stands in the new band: kept.
    f.column(QStringLiteral("B"))->setBandIndex(1);
    // Second has F in row 1, so B's number is valid there and does not change. C and D come with 2
    // and 3, for which Second has no row, and end in row 1 as well.
    QCOMPARE(f.column(QStringLiteral("B"))->rowIndex(), 1);
    // Rows 2 and 3 do not: the last row there.
    f.column(QStringLiteral("C"))->setBandIndex(1);
    QCOMPARE(f.column(QStringLiteral("C"))->rowIndex(), 1);
    f.column(QStringLiteral("D"))->setBandIndex(1);
    QCOMPARE(f.column(QStringLiteral("D"))->rowIndex(), 1);
    QCOMPARE(f.tree(), QStringLiteral("Band 1[A] Second[E F:1 B:1 C:1 D:1]"));
    // Three columns were taken in and the band still has two rows. Band 1 is down to one, with
    // only A left in it.
    QCOMPARE(rowsOf(second), 2);
    QCOMPARE(rowsOf(f.view->getBand(0)), 1);
    QCOMPARE(f.shown(), QStringLiteral("AEFBCD"));

    // Into an empty band: its first row.
    GridTableBand *third = f.view->addBand(QStringLiteral("Third"));
    f.column(QStringLiteral("F"))->setBandIndex(2);
    // F stood in row 1, but an empty band has no such row, so it starts at 0.
    QCOMPARE(f.column(QStringLiteral("F"))->rowIndex(), 0);
    QCOMPARE(rowsOf(third), 1);

    // A band removed hands its columns to the first bottom band, where
    // their rows are made to fit in the same way; with no band left the
    // columns stand in the first row.
    f.column(QStringLiteral("A"))->setBandIndex(2);
    f.column(QStringLiteral("A"))->setRowIndex(1);
    QCOMPARE(f.tree(), QStringLiteral("Band 1[] Second[E B:1 C:1 D:1] Third[F A:1]"));
    // Band 1 is empty and is the first bottom band, so it gets both. F comes in at row 0, which
    // leaves no row 1 for A, and A drops from 1 to 0. Second is not touched.
    f.view->removeBand(2);
    QCOMPARE(f.tree(), QStringLiteral("Band 1[F A] Second[E B:1 C:1 D:1]"));
    f.view->removeBands();
    QCOMPARE(f.view->bandCount(), 0);
    // A colon in the text would mean a column whose row is not 0, such as B, C or D, which stood
    // in row 1 until now. On failure the tree itself is printed.
    QVERIFY2(!f.tree().contains(u':'), qPrintable(f.tree()));
}

void tst_GridBandedTableView::bandFontAndPen()
{
    BandedFixture f(2);
    GridTableBand *band = f.view->getBand(0);
    // Bold from the option, the rest from the grid.
    QCOMPARE(f.view->getColumnFont(band).weight(), QFont::Bold);
    QVERIFY(f.view->getColumnFont(f.column(QStringLiteral("A"))).weight() != QFont::Bold);
    // The band's own attributes win over the option's, the option's over
    // the grid's.
    QFont own;
    // Only italic is set on this font, so only italic overrides. The weight is not set and still
    // comes from the option's bold.
    own.setItalic(true);
    band->setFont(own);
    QFont font = f.view->getColumnFont(band);
    QVERIFY(font.italic());
    QCOMPARE(font.weight(), QFont::Bold);
    QFont optionFont;
    optionFont.setPointSize(23);
    // This font sets only its point size. The 23 comes through while the band's italic stays, so
    // the two fonts are merged attribute by attribute and neither replaces the other whole.
    f.view->bandedOptions()->setBandFont(optionFont);
    font = f.view->getColumnFont(band);
    QCOMPARE(font.pointSize(), 23);
    QVERIFY(font.italic());
    // A font change of the grid makes the band font bold again.
    f.view->updateOptions(GridViewOptionsAbstract::FontChanged);
    QCOMPARE(f.view->bandedOptions()->bandFont().weight(), QFont::Bold);
    f.view->updateOptions(GridViewOptionsAbstract::PaletteChanged);
    QCOMPARE(f.view->bandedOptions()->bandFont().weight(), QFont::Bold);

    QPen pen(Qt::green, 4);
    f.view->bandedOptions()->setBandPen(pen);
    QCOMPARE(f.view->getColumnPen(band), pen);
    QVERIFY(f.view->getColumnPen(f.column(QStringLiteral("A"))) != pen);
    f.view->bandedOptions()->setBandHeight(40);
    QCOMPARE(f.view->getColumnHeight(band), 40);
    // The band height holds for bands only; a column still follows the general column height.
    QCOMPARE(f.view->getColumnHeight(f.column(QStringLiteral("A"))), f.view->options()->columnHeight());
}

void tst_GridBandedTableView::verticalResizeEdges()
{
    BandedFixture f(3, Grid::BandedTableViewVertical);
    GridTableBand *band = f.view->getBand(0);
    GridTableBand *outer = f.view->addBand(QStringLiteral("Outer"));
    // The header becomes Outer[Band 1[A B C]], three levels in a row: A leads back to Band 1, Band
    // 1 to Outer, and Outer to nothing.
    band->setBandIndex(1);
    // Turned, the edge before a column of the first row is its band's.
    QCOMPARE(f.view->getPreviousResizeColumn(f.column(QStringLiteral("A"))), band);
    QCOMPARE(f.view->getPreviousResizeColumn(band), outer);
    QVERIFY(!f.view->getPreviousResizeColumn(outer));
    f.column(QStringLiteral("B"))->setRowIndex(1);
    // B now starts in the second row, so its band is no longer directly in front of it and there
    // is no edge to give. A null column gives null too.
    QVERIFY(!f.view->getPreviousResizeColumn(f.column(QStringLiteral("B"))));
    QVERIFY(!f.view->getPreviousResizeColumn(nullptr));
}

void tst_GridBandedTableView::autoWidthLastOfRow()
{
    BandedFixture f(4);
    GridTableBand *left = f.view->getBand(0);
    GridTableBand *right = f.view->addBand(QStringLiteral("Right"));
    f.column(QStringLiteral("C"))->setBandIndex(1);
    f.column(QStringLiteral("D"))->setBandIndex(1);
    // The header is Band 1[A B] Right[C D], and the columns now have to fill the width of the
    // view.
    f.view->tableOptions()->setColumnAutoWidth(true);
    // The last of a row answers as its band: B as "Band 1", which is not
    // last; D as "Right", the last root band, which fills the view.
    QVERIFY(f.view->isHorizontalResizable(f.column(QStringLiteral("A"))));
    QVERIFY(f.view->isHorizontalResizable(f.column(QStringLiteral("B"))));
    QVERIFY(f.view->isHorizontalResizable(left));
    QVERIFY(!f.view->isHorizontalResizable(right));
    QVERIFY(!f.view->isHorizontalResizable(f.column(QStringLiteral("D"))));
    // C is in the last band but not last in its row, so D can take up the difference.
    QVERIFY(f.view->isHorizontalResizable(f.column(QStringLiteral("C"))));
    // With automatic width off nothing has to fill the view, and the last column and the last band
    // can be resized like the rest.
    f.view->tableOptions()->setColumnAutoWidth(false);
    QVERIFY(f.view->isHorizontalResizable(f.column(QStringLiteral("D"))));
    QVERIFY(f.view->isHorizontalResizable(right));
}

void tst_GridBandedTableView::columnWidthsShown_data()
{
    // The two flags are independent, so the four rows cover each pair: the width set with or
    // without an update bracket, and set in place or just before a change of band.
    QTest::addColumn<bool>("batch");
    QTest::addColumn<bool>("beforeJoining");
    QTest::newRow("set alone") << false << false;
    QTest::newRow("set in a batch") << true << false;
    QTest::newRow("set before joining a band") << false << true;
    QTest::newRow("set in a batch before joining a band") << true << true;
}

// What the header shows: a column keeps the width it is given, wherever and
// whenever it is given, and setting the old width back restores the header.
void tst_GridBandedTableView::columnWidthsShown()
{
    QFETCH(bool, batch);
    QFETCH(bool, beforeJoining);
    BandedFixture f(3);
    // Automatic width would stretch the columns to the view, and the exact widths compared below
    // would not hold.
    f.view->tableOptions()->setColumnAutoWidth(false);
    GridTableBand *two = f.view->addBand(QStringLiteral("Two"));
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    QCoreApplication::processEvents();
    const QStringList names { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") };
    // Reads the rectangles from what the header shows and not from the width properties. The order
    // matters to the checks: 0 to 2 are A, B and C, 3 is Band 1, and 4 is "Two".
    auto shown = [&f, &names, two] {
        QList<QRect> rects;
        for (const QString &name : names)
            rects.append(GridColumnBasePrivate::columnPrimitive(f.column(name))->rect());
        for (GridColumnBase *band : { static_cast<GridColumnBase *>(f.view->getBand(0)), static_cast<GridColumnBase *>(two) })
            rects.append(GridColumnBasePrivate::columnPrimitive(band)->rect());
        return rects;
    };
    // Made automatically, the columns stand in their band at their own
    // widths, side by side.
    const QList<QRect> before = shown();
    const int a = f.column(names.at(0))->width();
    const int b = f.column(names.at(1))->width();
    const int old = f.column(names.at(2))->width();
    QCOMPARE(before.at(0).width(), a);
    QCOMPARE(before.at(1).width(), b);
    QCOMPARE(before.at(2).width(), old);
    // A band is exactly as wide as the columns side by side in it.
    QCOMPARE(before.at(3).width(), a + b + old);
    // Guards the test itself: if C were 90 wide from the start, setting it to 90 would prove
    // nothing.
    QVERIFY(old != 90);

    GridBandedTableColumn *c = f.column(QStringLiteral("C"));
    if (batch)
        f.view->beginUpdate();
    if (beforeJoining) {
        c->setBandIndex(f.view->getBandIndex(two));
        // Lets C be laid out in "Two" once before it goes back, so a width remembered from that
        // stay could show up later.
        QCoreApplication::processEvents();
        c->setBandIndex(-1); // the top level starts with a band: C goes back into it
        // The width is given while C is in Band 1, and C changes band straight afterwards with no
        // events processed in between. The new width has to go along to "Two".
        c->setWidth(90);
        c->setBandIndex(f.view->getBandIndex(two));
    } else {
        c->setWidth(90);
    }
    if (batch)
        f.view->endUpdate();
    // The header is read only after the pending events have run, in the batch rows as in the
    // others.
    QCoreApplication::processEvents();
    QList<QRect> after = shown();
    QCOMPARE(after.at(2).width(), 90);
    QCOMPARE(after.at(0).width(), a);
    QCOMPARE(after.at(1).width(), b);
    if (beforeJoining) {
        // C has left, so Band 1 is only as wide as A and B, and "Two" is as wide as its one
        // column.
        QCOMPARE(after.at(3).width(), a + b);
        QCOMPARE(after.at(4).width(), 90);
        // C has to be back in Band 1 before its old width is restored, or the comparison with the
        // first rectangles could not succeed. It joins at the end, which is where it stood at
        // first.
        c->setBandIndex(0);
    } else {
        QCOMPARE(after.at(3).width(), a + b + 90);
    }
    if (batch)
        f.view->beginUpdate();
    c->setWidth(old);
    if (batch)
        f.view->endUpdate();
    QCoreApplication::processEvents();
    after = shown();
    // Whole rectangles are compared, so positions must be restored as well as widths. The four are
    // A, B, C and Band 1; the one for "Two" at index 4 is not compared.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(after.at(i), before.at(i));
}

// Supplies main() with the application object that widgets need and runs the slots of the class.
// The include after it brings in the meta-object code, needed here because a class with Q_OBJECT
// is declared in a .cpp file.
QTEST_MAIN(tst_GridBandedTableView)
#include "tst_gridbandedtableview.moc"
