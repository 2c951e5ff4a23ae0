// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridbandedtableheaderpanelprimitive.h>
#include <gridbandedtableview.h>
#include <gridbandedtableviewoptions.h>
#include <gridcolumn_p.h>
#include <gridcolumnheaderlayout.h>
#include <gridcolumnprimitive.h>
#include <gridcolumnquickbuttonprimitive.h>
#include <griddragwindows.h>
#include <gridprimitivekinds.h>
#include <gridtableviewoptions.h>
#include <gridtableviewprimitive.h>
#include <gridviewport.h>

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/zarveldpi.h>
#include <ZarvelBase/textlinkbutton.h>

#include <zarveltestseed.h>

#include <QtCore/qrandom.h>

#include <QtCore/qpointer.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

namespace
{
// A shown banded grid: "Left" holds A and B, "Right" holds "Inner" (C) and
// "Side" (D); every column is 100 wide.
struct HeaderFixture
{
    // The bands are made in an order that fixes their indexes: the band already present after
    // setModel() is 0, then Right, Inner and Side are 1, 2 and 3. The setBandIndex() calls below
    // use these numbers, so nesting Inner and Side into 1 puts them in Right. A and B are not
    // assigned and stay in band 0.
    explicit HeaderFixture(Grid::GridViewType type = Grid::BandedTableView)
        : model(3, 4)
    {
        for (int c = 0; c < 4; ++c) {
            model.setHorizontalHeaderItem(c, new QStandardItem(QString(QChar(u'A' + c))));
            for (int r = 0; r < 3; ++r)
                model.setItem(r, c, new QStandardItem(QString::number(r * 10 + c)));
        }
        // The view type has to be set before the root view is fetched, because the cast below
        // expects the view made for that type.
        grid.setViewType(type);
        view = qobject_cast<GridBandedTableView *>(grid.rootView());
        // The model comes first, as the columns fetched by index further down are made from it.
        view->setModel(&model);
        // The bands are built and the columns assigned inside one update block, so the half-built
        // tree is not handled as a series of separate changes.
        view->beginUpdate();
        left = view->getBand(0);
        left->setCaption(QStringLiteral("Left"));
        right = view->addBand(QStringLiteral("Right"));
        inner = view->addBand(QStringLiteral("Inner"));
        side = view->addBand(QStringLiteral("Side"));
        inner->setBandIndex(1);
        side->setBandIndex(1);
        qobject_cast<GridBandedTableColumn *>(view->getColumn(2))->setBandIndex(2);
        qobject_cast<GridBandedTableColumn *>(view->getColumn(3))->setBandIndex(3);
        view->endUpdate();
        for (int c = 0; c < 4; ++c)
            view->getColumn(c)->setWidth(100);
        grid.resize(640, 300);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        relayout();
    }
    // Has to follow a change before rectangles are read: the layout is updated directly, then
    // pending events are handled, so posted work is done as well.
    void relayout()
    {
        view->layout()->updateLayout();
        QCoreApplication::processEvents();
    }
    GraphicPrimitive *primitive(const GridColumnBase *column) const
    {
        return GridColumnBasePrivate::columnPrimitive(column);
    }
    // Serves bands and columns alike, since a band's header can be cast to the table column
    // primitive too. For any other primitive the result is null.
    GridTableColumnPrimitive *header(const GridColumnBase *column) const
    {
        return dynamic_cast<GridTableColumnPrimitive *>(primitive(column));
    }
    // Mouse events and grabs go to this widget and not to the grid, so the points sent must be in
    // its coordinates.
    QWidget *viewport() const { return GridViewport::get(&grid); }
    // The band headers the panel holds.
    int bandHeaderCount() const
    {
        int count = 0;
        // Filters the panel's children by kind, which leaves out the column headers and whatever
        // else the panel holds.
        for (const GraphicPrimitive *child : view->layout()->headerPanel()->childrenGP())
            count += child->id() == GridBandHeaderKind ? 1 : 0;
        return count;
    }
    // A point of a header (its own coordinates) in the viewport.
    QPoint at(const GridColumnBase *column, const QPoint &local) const
    {
        // Expects a point relative to the header's own corner. A point taken from the header's
        // rect() needs its top left subtracted first, as bandHeaderClickDoesNothing() does.
        return header(column)->mapViewportToSite(local);
    }

    // Declared before the grid, so on destruction the grid goes first and its view does not
    // outlive the model it shows.
    QStandardItemModel model;
    Grid grid;
    GridBandedTableView *view = nullptr;
    GridTableBand *left = nullptr;
    GridTableBand *right = nullptr;
    GridTableBand *inner = nullptr;
    GridTableBand *side = nullptr;
};
} // namespace

class tst_GridBandedHeader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bandHeadersAreBandKind();
    void bandRowsAboveColumnRows();
    void hiddenBandHeader();
    void verticalPanelSize();
    void resizeZones_data();
    void resizeZones();
    void bandHeaderClickDoesNothing();
    void bandRemovedWhilePressed();
    void bandRemovedDuringItsDrag();
    void bestFitSlot();
    void rowLengthFollowsBandRows();
    void bandHeadersPaint_data();
    void bandHeadersPaint();
    void bandCorner_data();
    void bandCorner();
    void bandsList();
    void bandsListRandom();
};

void tst_GridBandedHeader::bandHeadersAreBandKind()
{
    HeaderFixture f;
    QVERIFY(dynamic_cast<GridBandedTableHeaderPanelPrimitive *>(f.view->layout()->headerPanel()));
    for (GridTableBand *band : f.view->bands()) {
        GraphicPrimitive *p = f.primitive(band);
        QVERIFY(dynamic_cast<GridTableBandPrimitive *>(p));
        QCOMPARE(p->id(), int(GridBandHeaderKind));
        // header() reaches a band through a table column primitive, yet this cast must refuse it,
        // so that code asking for a column header is not handed a band.
        QVERIFY(!castPrimitiveTo<GridColumnPrimitive>(p));
    }
    for (int c = 0; c < f.view->getColumnCount(); ++c) {
        GraphicPrimitive *p = f.primitive(f.view->getColumn(c));
        QVERIFY(!dynamic_cast<GridTableBandPrimitive *>(p));
        QVERIFY(castPrimitiveTo<GridColumnPrimitive>(p));
    }
    // A band made while shown gets its header at once; a removed one takes
    // it along.
    QCOMPARE(f.bandHeaderCount(), 4);
    // Neither the adding nor the removing is followed by relayout(): the count has to go from 4 to
    // 5 and back as part of the calls themselves.
    GridTableBand *late = f.view->addBand(QStringLiteral("Late"));
    QVERIFY(f.primitive(late));
    QCOMPARE(f.bandHeaderCount(), 5);
    f.view->removeBand(f.view->getBandIndex(late));
    QCOMPARE(f.bandHeaderCount(), 4);
}

void tst_GridBandedHeader::bandRowsAboveColumnRows()
{
    HeaderFixture f;
    const GridColumnHeaderLayout *layout = f.view->headerLayout();
    const int bandRows = layout->groupsViewSize().height();
    const int columnRows = layout->columnsViewSize().height();
    QVERIFY(bandRows > 0);
    QVERIFY(columnRows > 0);
    // The panel is exactly as high as its two parts, with no gap or line between them. The checks
    // below place the columns at bandRows for the same reason.
    QCOMPARE(f.view->layout()->headerPanel()->sizeHint().height(), bandRows + columnRows);

    const QRect left = f.header(f.left)->rect();
    const QRect right = f.header(f.right)->rect();
    const QRect inner = f.header(f.inner)->rect();
    const QRect side = f.header(f.side)->rect();
    const QRect a = f.header(f.view->getColumn(0))->rect();
    const QRect b = f.header(f.view->getColumn(1))->rect();
    const QRect c = f.header(f.view->getColumn(2))->rect();
    const QRect d = f.header(f.view->getColumn(3))->rect();
    // Root bands start the header; the nested ones stand below their parent.
    QCOMPARE(left.top(), 0);
    QCOMPARE(right.top(), 0);
    // QRect::bottom() is the last pixel inside the rectangle, so the neighbour that touches it
    // starts one further. The other "+ 1" comparisons here mean the same.
    QCOMPARE(inner.top(), right.bottom() + 1);
    QCOMPARE(side.top(), right.bottom() + 1);
    // The bottom band "Left" reaches down to the columns, as deep as the
    // two levels beside it.
    QCOMPARE(left.bottom(), inner.bottom());
    // Left starts at 0, so its bottom plus one is its height, and that has to be the height of
    // both band levels together.
    QCOMPARE(left.bottom() + 1, bandRows);
    for (const QRect &column : { a, b, c, d })
        QCOMPARE(column.top(), bandRows);
    // Each band spans its columns.
    QCOMPARE(left.left(), a.left());
    QCOMPARE(left.right(), b.right());
    QCOMPARE(inner.left(), c.left());
    QCOMPARE(inner.right(), c.right());
    QCOMPARE(side.left(), d.left());
    QCOMPARE(right.left(), c.left());
    QCOMPARE(right.right(), d.right());
    // Neighbours touch without a gap, even across a band border: with columns 100 wide, a covers x
    // to x + 99 and b starts at x + 100.
    QCOMPARE(b.left(), a.right() + 1);
    QCOMPARE(c.left(), b.right() + 1);
}

void tst_GridBandedHeader::hiddenBandHeader()
{
    HeaderFixture f;
    // Read while the bands are still shown, to prove that hiding them leaves the height of the
    // column rows as it was.
    const int columnRows = f.view->headerLayout()->columnsViewSize().height();
    f.view->bandedOptions()->setBandsHeader(false);
    f.relayout();
    // Band headers take no room: hidden or flat.
    for (GridTableBand *band : f.view->bands()) {
        const GraphicPrimitive *p = f.primitive(band);
        // Either outcome is accepted, a primitive switched off or one left with an empty
        // rectangle, because both take no room.
        QVERIFY(!p->visibility() || p->rect().isEmpty());
    }
    QCOMPARE(f.header(f.view->getColumn(0))->rect().top(), 0);
    QCOMPARE(f.view->layout()->headerPanel()->sizeHint().height(), columnRows);
    f.view->bandedOptions()->setBandsHeader(true);
    f.relayout();
    QVERIFY(f.primitive(f.left)->visibility());
    QVERIFY(!f.primitive(f.left)->rect().isEmpty());
    QVERIFY(f.header(f.view->getColumn(0))->rect().top() > 0);
}

// The same sums as for the horizontal header with the axes exchanged: the depth of the band and
// column rows is now measured in widths, and the bands follow each other downwards.
void tst_GridBandedHeader::verticalPanelSize()
{
    HeaderFixture f(Grid::BandedTableViewVertical);
    const GridColumnHeaderLayout *layout = f.view->headerLayout();
    const int bandRows = layout->groupsViewSize().width();
    const int columnRows = layout->columnsViewSize().width();
    QVERIFY(bandRows > 0);
    QVERIFY(columnRows > 0);
    QCOMPARE(f.view->layout()->headerPanel()->sizeHint().width(), bandRows + columnRows);
    // Turned: the bands stand left of their columns, and above each other
    // along the header.
    QCOMPARE(f.header(f.left)->rect().left(), 0);
    QCOMPARE(f.header(f.view->getColumn(0))->rect().left(), bandRows);
    QVERIFY(f.header(f.right)->rect().top() > f.header(f.left)->rect().top());
}

// Each row names a header, a spot in it and a setup step, then the caption of what a drag there
// would resize. An empty caption with orientation 0 means that nothing is resized.
void tst_GridBandedHeader::resizeZones_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("resized");
    QTest::addColumn<int>("orientation");
    const int H = Qt::Horizontal;
    const int V = Qt::Vertical;
    QTest::newRow("band's own end edge") << "Left" << "end" << "" << "Left" << H;
    QTest::newRow("band's start edge: the band before") << "Right" << "start" << "" << "Left" << H;
    QTest::newRow("first root band has none before") << "Left" << "start" << "" << "" << 0;
    // Inner is the first child of Right, so the two share their start edge. The search has to go
    // up to Right and take the band before it, Left. For column C it goes up two levels, through
    // Inner and Right.
    QTest::newRow("nested band's start edge: the band before its parent") << "Inner" << "start" << "" << "Left" << H;
    QTest::newRow("nested band after a sibling") << "Side" << "start" << "" << "Inner" << H;
    QTest::newRow("first column of a band: the band before") << "C" << "start" << "" << "Left" << H;
    QTest::newRow("column after a sibling") << "B" << "start" << "" << "A" << H;
    QTest::newRow("band sizing off") << "Left" << "end" << "noBandSizing" << "" << 0;
    // The pointer is over Right, but the item to be resized is Left, so it is Left's own flag that
    // counts.
    QTest::newRow("band's own flag off") << "Right" << "start" << "noLeft" << "" << 0;
    QTest::newRow("band's bottom: never vertical") << "Left" << "bottom" << "" << "" << 0;
    // Only a column offers its bottom edge, and with the vertical option off it does not either; a
    // band's bottom edge gives nothing even with the options as they are.
    QTest::newRow("column's bottom: vertical") << "A" << "bottom" << "" << "A" << V;
    QTest::newRow("column's bottom, option off") << "A" << "bottom" << "noVertical" << "" << 0;
    // Left still scrolls while Right is fixed at the end, so the edge between them is not taken as
    // the end of Left.
    QTest::newRow("band fixed at the end, scrolled before") << "Right" << "start" << "rightAtEnd" << "" << 0;
}

void tst_GridBandedHeader::resizeZones()
{
    QFETCH(QString, header);
    QFETCH(QString, where);
    QFETCH(QString, setup);
    QFETCH(QString, resized);
    QFETCH(int, orientation);
    HeaderFixture f;
    // Bands are searched first, then columns. The captions in the fixture do not repeat between
    // the two, so one lookup serves both kinds.
    auto byCaption = [&](const QString &caption) -> GridColumnBase * {
        for (GridTableBand *band : f.view->bands()) {
            if (band->caption() == caption)
                return band;
        }
        return f.view->getColumnByCaption(caption);
    };
    if (setup == QStringLiteral("noBandSizing"))
        f.view->bandedOptions()->setBandHorSizingEnabled(false);
    if (setup == QStringLiteral("noLeft"))
        f.left->setHorSizingEnabled(false);
    if (setup == QStringLiteral("noVertical"))
        f.view->bandedOptions()->setColumnVerSizingEnabled(false);
    if (setup == QStringLiteral("rightAtEnd"))
        f.right->setFixedPosition(Zarvel::AtEnd);
    // Needed after the setup, since fixing a band at the end can move the headers whose sizes are
    // read next.
    f.relayout();

    const GridTableColumnPrimitive *h = f.header(byCaption(header));
    QVERIFY(h);
    const int w = h->width();
    const int ht = h->height();
    // Keeps the three points apart: in a very small header the start, end and bottom spots would
    // run into each other and the case would prove nothing.
    QVERIFY(w > 20 && ht > 10);
    const QHash<QString, QPoint> points = {
        { QStringLiteral("start"), QPoint(1, ht / 2 - 4) },
        { QStringLiteral("end"), QPoint(w - 1, ht / 2 - 4) },
        { QStringLiteral("bottom"), QPoint(w / 2, ht - 1) },
    };
    // Both start out empty, so after a miss the comparisons below also show that nothing was left
    // in them.
    GridColumnBase *column = nullptr;
    Qt::Orientation found = Qt::Orientation(0);
    const bool hit = h->getResizeDragDropParams(points.value(where), column, found);
    QCOMPARE(hit, !resized.isEmpty());
    QCOMPARE(column, resized.isEmpty() ? nullptr : byCaption(resized));
    QCOMPARE(int(found), orientation);
}

void tst_GridBandedHeader::bandHeaderClickDoesNothing()
{
    HeaderFixture f;
    QSignalSpy sorted(f.view, &GridViewBase::sortingChanged);
    // The centre is in the panel's coordinates, and at() wants it relative to the header, hence
    // the subtraction.
    const QPoint middle = f.at(f.left, f.header(f.left)->rect().center() - f.header(f.left)->rect().topLeft());
    QTest::mouseMove(f.viewport(), middle);
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, middle);
    QCoreApplication::processEvents();
    QCOMPARE(sorted.size(), 0);
    for (int c = 0; c < f.view->getColumnCount(); ++c)
        QCOMPARE(qobject_cast<GridColumn *>(f.view->getColumn(c))->sortOrder(), Zarvel::SortNone);
    // A column header beside it still sorts: the click reached the header.
    const QPoint column = f.at(f.view->getColumn(0), QPoint(30, 8));
    // The pointer is moved there before the press, so that the header under it is known first, as
    // with a real mouse.
    QTest::mouseMove(f.viewport(), column);
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, column);
    QCoreApplication::processEvents();
    QVERIFY(sorted.size() > 0);
}

void tst_GridBandedHeader::bandRemovedWhilePressed()
{
    HeaderFixture f;
    // A QPointer turns null when its object is destroyed, so the check after removeBand() proves
    // that the band is deleted at once and not later from the event loop.
    QPointer<GridTableBand> band = f.right;
    const QPoint pos = f.at(f.right, QPoint(40, 8));
    QTest::mouseMove(f.viewport(), pos);
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    // The button is still down here. Whatever remembered the pressed header has to let go of it,
    // or the move and release below would reach a deleted one.
    f.view->removeBand(f.view->getBandIndex(f.right));
    QVERIFY(!band);
    // Only Right goes. Inner and Side, nested in it, keep their headers, so 4 becomes 3.
    QCOMPARE(f.bandHeaderCount(), 3);
    // Its columns stay shown, in the first bottom band.
    QCOMPARE(f.view->getColumn(2)->fixedPosition(), Zarvel::AtNone);
    QTest::mouseMove(f.viewport(), pos + QPoint(30, 0));
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, pos + QPoint(30, 0));
    QCoreApplication::processEvents();
    QVERIFY(f.view->isColumnVisible(f.view->getColumn(2)));
    // The grab makes the viewport paint once more, which would run into any header still kept for
    // the removed band.
    QVERIFY(!f.viewport()->grab().isNull());
}

void tst_GridBandedHeader::bandRemovedDuringItsDrag()
{
    HeaderFixture f;
    QPointer<GridTableBand> band = f.right;
    // Read before the drag, so that the order of the columns can be compared after the drop.
    const QString before = f.view->getColumn(0)->caption();
    const QPoint pos = f.at(f.right, QPoint(40, 8));
    QTest::mouseMove(f.viewport(), pos);
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    // Far enough to start moving the band's header.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(f.viewport(), pos - QPoint(20 * step, 0));
    // Proves that the drag has really begun. Without this check the test could pass while doing no
    // more than the one for a pressed band.
    QVERIFY(!f.grid.findChildren<DragColumnWidget *>().isEmpty());
    f.view->removeBand(f.view->getBandIndex(f.right));
    QVERIFY(!band);
    QTest::mouseMove(f.viewport(), pos - QPoint(100, 0));
    // The press was 40 into Right, which starts after two columns of 100, so the release at 240 -
    // 100 = 140 from the first column is over Left, a place where a live band could be dropped.
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, pos - QPoint(100, 0));
    QCoreApplication::processEvents();
    // Nothing moved or hid on the gone band's account.
    QCOMPARE(f.bandHeaderCount(), 3);
    QCOMPARE(f.view->getFirstColumn()->caption(), before);
    for (int c = 0; c < f.view->getColumnCount(); ++c)
        QVERIFY(f.view->isColumnVisible(f.view->getColumn(c)));
    QVERIFY(!f.viewport()->grab().isNull());
}

void tst_GridBandedHeader::bestFitSlot()
{
    HeaderFixture f;
    // The slot, called by name as a host would, sizes the band and its
    // columns to their headers; the band still spans its columns.
    f.left->setWidth(400);
    f.relayout();
    QCOMPARE(f.left->width(), 400);
    // Called without an argument, so the slot must also exist in a form that takes none.
    // invokeMethod() returns false if no such method is found.
    QVERIFY(QMetaObject::invokeMethod(f.left, "bestFit"));
    f.relayout();
    const int a = f.view->getColumn(0)->width();
    const int b = f.view->getColumn(1)->width();
    QVERIFY(f.left->width() < 400);
    // The band must end up exactly as wide as its columns together, first in the stored widths and
    // then in the laid-out header.
    QCOMPARE(f.left->width(), a + b);
    QCOMPARE(f.header(f.left)->rect().width(), a + b);
    // The band's caption fits: wider than a band with no caption.
    f.left->setCaption(QString(40, u'W'));
    // The type named in Q_ARG has to match the slot's parameter as the meta-object records it,
    // otherwise the call fails at run time and not when compiling.
    QVERIFY(QMetaObject::invokeMethod(f.left, "bestFit", Q_ARG(Zarvel::BestFitMode, Zarvel::FitToHeader)));
    // Compared with the width before the long caption: the band has to grow past what its columns
    // needed. The stored width is read at once, without another layout pass.
    QVERIFY(f.left->width() > a + b);
}

void tst_GridBandedHeader::rowLengthFollowsBandRows()
{
    HeaderFixture f;
    GridTableHeaderPanelPrimitive *panel = f.view->layout()->headerPanel();
    // Height is asked for the first data row and compared with itself under different column rows,
    // so no pixel value has to be known in advance.
    const GridRow row = f.view->getRow(0);
    QVERIFY(row.isValid());
    const int one = panel->calculateGridRowHeightEx(row, false);
    QVERIFY(one > 0);
    // A second column row in any band makes every record two cell rows high.
    qobject_cast<GridBandedTableColumn *>(f.view->getColumn(1))->setRowIndex(1);
    f.relayout();
    QCOMPARE(f.view->headerLayout()->itemRowCount(), 2);
    const int two = panel->calculateGridRowHeightEx(row, false);
    QVERIFY(two > one);
    const int columnRows = f.view->headerLayout()->columnsViewSize().height();
    QCOMPARE(panel->sizeHint().height(), f.view->headerLayout()->groupsViewSize().height() + columnRows);
    // Also shows where the second row stands: B moves from beside A to directly below it.
    QCOMPARE(f.header(f.view->getColumn(1))->rect().top(), f.header(f.view->getColumn(0))->rect().bottom() + 1);
    // Each further cell row adds the same length.
    auto *c = qobject_cast<GridBandedTableColumn *>(f.view->getColumn(2));
    // C goes into the band of A and B before it gets row 2, so that this band has the rows 0, 1
    // and 2 filled by one column each.
    c->setBandIndex(0);
    c->setRowIndex(2);
    f.relayout();
    QCOMPARE(f.view->headerLayout()->itemRowCount(), 3);
    // Compares differences and not heights, because the first cell row may carry a length of its
    // own. If one row is 20 high and two are 39, three have to be 58.
    QCOMPARE(panel->calculateGridRowHeightEx(row, false) - two, two - one);
    // Only the row is reset. C stays in Left, where A, B and C now share row 0.
    c->setRowIndex(0);
    // Back in one row, one cell row again.
    qobject_cast<GridBandedTableColumn *>(f.view->getColumn(1))->setRowIndex(0);
    f.relayout();
    QCOMPARE(panel->calculateGridRowHeightEx(row, false), one);
}

void tst_GridBandedHeader::bandHeadersPaint_data()
{
    QTest::addColumn<int>("direction");
    QTest::newRow("left to right") << int(Qt::LeftToRight);
    QTest::newRow("right to left") << int(Qt::RightToLeft);
}

void tst_GridBandedHeader::bandHeadersPaint()
{
    QFETCH(int, direction);
    HeaderFixture f;
    // Set before the layout pass and the grab, so that the picture and the rectangles are for the
    // same direction.
    f.grid.setLayoutDirection(Qt::LayoutDirection(direction));
    f.left->setCaption(QStringLiteral("WWWW"));
    f.relayout();
    f.viewport()->repaint();
    const QImage shot = f.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Gives the rectangle where the header appears in the picture. The mapped position does not
    // yet take the direction into account; visualRect() mirrors it for right to left.
    auto shown = [&](const GridColumnBase *column) {
        const GridTableColumnPrimitive *h = f.header(column);
        const QRect site(h->mapViewportToSite(QPoint(0, 0)), h->rect().size());
        return h->control()->visualRect(site);
    };
    // Dark pixels of a caption inside the band header, none in a band
    // header without caption.
    auto ink = [&](const QRect &rect) {
        int count = 0;
        // Three pixels are left out on every side, so that the border lines are not counted as
        // part of the caption.
        const QRect inner = rect.adjusted(3, 3, -3, -3);
        for (int y = inner.top(); y <= inner.bottom(); ++y)
            for (int x = inner.left(); x <= inner.right(); ++x)
                count += qGray(shot.pixel(x, y)) < 110;
        // The number of pixels with a gray value below 110, each comparison adding 0 or 1.
        return count;
    };
    const QRect left = shown(f.left);
    const QRect right = shown(f.right);
    QVERIFY(ink(left) > 20);
    f.inner->setCaption(QString());
    f.viewport()->repaint();
    // A second picture is needed because ink() reads the first one, taken while Inner still had
    // its caption. Hence also the separate loop below.
    const QImage blank = f.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect inner = shown(f.inner).adjusted(3, 3, -3, -3);
    int innerInk = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            innerInk += qGray(blank.pixel(x, y)) < 110;
    QCOMPARE(innerInk, 0);
    // The first band stands at the start of the row: at the right when
    // mirrored.
    if (direction == Qt::LeftToRight)
        QVERIFY(left.right() < right.left());
    else
        QVERIFY(left.left() > right.right());
    // The width as drawn equals the band's stored width, in both directions.
    QCOMPARE(left.width(), f.left->width());
}

// The columns-only and bands-only rows matter most: there one corner has no length of its own and
// still has to take the length of the other.
void tst_GridBandedHeader::bandCorner_data()
{
    QTest::addColumn<bool>("columnsMenu");
    QTest::addColumn<bool>("bandsMenu");
    QTest::addColumn<int>("direction");
    QTest::newRow("both") << true << true << int(Qt::LeftToRight);
    QTest::newRow("both, right to left") << true << true << int(Qt::RightToLeft);
    QTest::newRow("bands only") << false << true << int(Qt::LeftToRight);
    QTest::newRow("columns only") << true << false << int(Qt::LeftToRight);
    QTest::newRow("neither") << false << false << int(Qt::LeftToRight);
}

// The band corner stands beside the band rows above the column corner,
// both as long as the longer one; the headers start after them; each corner
// draws its glyph and opens its list only with its own options on.
void tst_GridBandedHeader::bandCorner()
{
    QFETCH(bool, columnsMenu);
    QFETCH(bool, bandsMenu);
    QFETCH(int, direction);
    HeaderFixture f;
    f.grid.setLayoutDirection(Qt::LayoutDirection(direction));
    f.view->tableOptions()->setColumnsQuickCustomization(columnsMenu);
    f.view->bandedOptions()->setBandsQuickCustomization(bandsMenu);
    f.relayout();
    // The band corner is offered only by the banded panel, so the general header panel is cast
    // first.
    auto *panel = dynamic_cast<GridBandedTableHeaderPanelPrimitive *>(f.view->layout()->headerPanel());
    QVERIFY(panel);
    GridColumnQuickButtonPrimitive *bands = panel->quickBandButton();
    GridColumnQuickButtonPrimitive *columns = panel->quickButton();
    QVERIFY(bands && columns && bands != columns);
    QVERIFY(bands->isBands() && !columns->isBands());
    // The lengths, worked out from the parts: margin, glyph, margin.
    const int m = f.grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &f.grid);
    const int glyph = zvl_DPIScaled(15, &f.grid);
    // A corner whose option is off has no length. With a margin of 4 and no scaling, one with its
    // option on would be 4 + 15 + 4 = 23 long.
    const int bandLength = bandsMenu ? m + glyph + m : 0;
    const int columnLength = columnsMenu ? m + glyph + m : 0;
    const int W = std::max(bandLength, columnLength);
    QCOMPARE(bands->sizeHint().width(), bandLength);
    QCOMPARE(panel->rowHeaderLength(), W);
    const GridColumnHeaderLayout *layout = f.view->headerLayout();
    const int B = layout->groupsViewSize().height();
    const int C = layout->columnsViewSize().height();
    // Both corners show as soon as one option is on. The one whose option is off is then an empty
    // field of the same length, which the glyph checks below confirm.
    QCOMPARE(bands->visibility(), W > 0);
    QCOMPARE(columns->visibility(), W > 0);
    if (W > 0) {
        // The band corner is as high as the band rows and the column corner starts right below it,
        // so together they fill the height of the header.
        QCOMPARE(bands->rect(), QRect(0, 0, W, B));
        QCOMPARE(columns->rect(), QRect(0, B, W, C));
    }
    // The first column and its band start right after the corner.
    QCOMPARE(f.header(f.view->getColumn(0))->rect().left(), W);
    QCOMPARE(f.header(f.left)->rect().left(), W);
    QCOMPARE(bands->glyphRect().isEmpty(), !bandsMenu);
    QCOMPARE(columns->glyphRect().isEmpty(), !columnsMenu);
    // The glyph is drawn: the corner differs from the same corner without.
    if (W > 0) {
        f.viewport()->repaint();
        const QImage shot = f.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // With the variable set, the picture is kept in that folder. Spaces in the data tag become
        // underscores and commas are dropped, so "both, right to left" is saved as
        // bandcorner-both_right_to_left.png.
        if (const QString folder = qEnvironmentVariable("ZVL_SAVE_PNG"); !folder.isEmpty())
            shot.save(QStringLiteral("%1/bandcorner-%2.png").arg(folder, QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_').remove(',')));
        const QRect corner = GridViewport::get(&f.grid)->visualRect(QRect(bands->mapToSite(QPoint(0, 0)), bands->rect().size()));
        // Right to left the corner stands at the right end of the header.
        if (direction == Qt::RightToLeft)
            QVERIFY(corner.right() > f.viewport()->width() / 2);
        else
            QCOMPARE(corner.left(), 0);
        // The loops leave out two pixels on each side, since QRect::bottom() and right() are
        // inclusive. A corner border is thus not taken for a glyph.
        int ink = 0;
        for (int y = corner.top() + 2; y < corner.bottom() - 1; ++y)
            for (int x = corner.left() + 2; x < corner.right() - 1; ++x)
                ink += qGray(shot.pixel(x, y)) < 140;
        // Holds in both directions: with the band option off the corner is still drawn here, but
        // must contain no dark pixel.
        QCOMPARE(ink > 0, bandsMenu);
    }
    // Only a corner with its menu on opens a list.
    f.view->showQuickBandsCustomization(f.grid.mapToGlobal(QPoint(0, 0)));
    // Called directly, the list opens in every row of the table, even with both options off. The
    // options decide only about the click on the corner below.
    QVERIFY(bands->popup() && bands->popup()->isVisible());
    QVERIFY(bands->popup()->isBands());
    // Closed again first, so that a list seen after the click can only come from the click.
    bands->popup()->hide();
    QCoreApplication::processEvents();
    // With both options off the corners are not shown, so there is nothing to click.
    if (W > 0) {
        QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier,
                          GridViewport::get(&f.grid)->visualRect(QRect(bands->mapToSite(QPoint(0, 0)), bands->rect().size())).center());
        QCOMPARE(bands->popup() && bands->popup()->isVisible(), bandsMenu);
        if (bands->popup())
            bands->popup()->hide();
    }
}

namespace
{
QStringList boxTexts(const GridColumnsQuickCustomization *popup)
{
    // Keeps the order of the boxes, because the tests compare the order as well as the names.
    QStringList texts;
    for (const GridColumnCheckBox *box : popup->boxes())
        texts << box->text();
    return texts;
}
} // namespace

// The bands list: one box per band in creation order; a box hides or shows
// its band; a band under a hidden band cannot be switched; the two links.
void tst_GridBandedHeader::bandsList()
{
    HeaderFixture f;
    f.view->showQuickBandsCustomization(f.grid.mapToGlobal(QPoint(0, 0)));
    auto *panel = dynamic_cast<GridBandedTableHeaderPanelPrimitive *>(f.view->layout()->headerPanel());
    // The pointer is kept for the whole test, also after the list is opened a second time, so the
    // button has to reuse the same popup.
    GridColumnsQuickCustomization *popup = panel->quickBandButton()->popup();
    QVERIFY(popup && popup->isVisible());
    QCOMPARE(boxTexts(popup), (QStringList{ "Left", "Right", "Inner", "Side" }));
    // The columns' list stays the columns'.
    f.view->showQuickColumnsCustomization(f.grid.mapToGlobal(QPoint(0, 0)));
    QCOMPARE(boxTexts(panel->quickButton()->popup()), (QStringList{ "A", "B", "C", "D" }));
    panel->quickButton()->popup()->hide();
    f.view->showQuickBandsCustomization(f.grid.mapToGlobal(QPoint(0, 0)));
    // Box 1 is Right. Hiding it locks the boxes of its children, Inner and Side, at 2 and 3, while
    // Left beside it stays free. Box 1 itself must stay usable, as the second click shows the band
    // again.
    popup->boxes().at(1)->click();
    QVERIFY(!f.right->isVisible());
    QVERIFY(!popup->boxes().at(1)->isChecked());
    QVERIFY(!popup->boxes().at(2)->isEnabled());
    QVERIFY(!popup->boxes().at(3)->isEnabled());
    QVERIFY(popup->boxes().at(0)->isEnabled());
    popup->boxes().at(1)->click();
    QVERIFY(f.right->isVisible());
    QVERIFY(popup->boxes().at(2)->isEnabled());
    // The second link hides all bands and the first one shows them, so the index into the found
    // children stands for their order in the list.
    popup->findChildren<TextLinkButton *>().at(1)->click();
    for (GridTableBand *band : f.view->bands())
        QVERIFY(!band->isVisible());
    popup->findChildren<TextLinkButton *>().at(0)->click();
    for (GridTableBand *band : f.view->bands())
        QVERIFY(band->isVisible());
    // The drop-down count limits the list's height, also while it is open.
    const int all = popup->height();
    // Set while the list is still open: its height has to shrink at once from four boxes, without
    // being opened again.
    f.view->bandedOptions()->setBandsQuickCustomizationMaxDropDownCount(1);
    QVERIFY(popup->height() < all);
    popup->hide();
}

// Random clicks on the bands list, its links, bands hidden, locked, added
// and removed from code; after each step the list matches a reference kept
// here: the bands in creation order, each box checked as its band shows and
// enabled as the band may be hidden under shown parents.
void tst_GridBandedHeader::bandsListRandom()
{
    // The seed is part of each failure message, so that a failing run can be repeated with the
    // same steps.
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    HeaderFixture f;
    // The parent is kept by name and not by position, since positions shift when a band is removed
    // from the list.
    struct Ref
    {
        QString name;
        QString parent;
        bool shown = true;
        bool hiding = true;
    };
    QList<Ref> ref = { { "Left", {}, true, true }, { "Right", {}, true, true }, { "Inner", "Right", true, true },
                       { "Side", "Right", true, true } };
    // Also ends the walk up the parents: a root band has an empty parent name, which no entry
    // carries, so the result is null. The pointer holds only until the list is next changed.
    auto find = [&](const QString &name) -> Ref * {
        for (Ref &r : ref)
            if (r.name == name)
                return &r;
        return nullptr;
    };
    // Looks at the parents alone, not at the band itself: a hidden band under shown parents must
    // stay switchable, or it could not be brought back.
    auto parentsShown = [&](const Ref &r) {
        for (const Ref *p = find(r.parent); p; p = find(p->parent))
            if (!p->shown)
                return false;
        return true;
    };
    auto band = [&](const QString &name) -> GridTableBand * {
        for (GridTableBand *b : f.view->bands())
            if (b->caption() == name)
                return b;
        return nullptr;
    };
    auto *panel = dynamic_cast<GridBandedTableHeaderPanelPrimitive *>(f.view->layout()->headerPanel());
    // Only counts up, so the name of a removed band is not used again and the lookup by caption
    // stays unambiguous.
    int made = 0;
    for (int step = 0; step < 40; ++step) {
        f.view->showQuickBandsCustomization(f.grid.mapToGlobal(QPoint(0, 0)));
        GridColumnsQuickCustomization *popup = panel->quickBandButton()->popup();
        // Both numbers are drawn in each step, whether the operation needs the pick or not. Two of
        // the seven values are clicks on a box, which makes these twice as likely as the others.
        const int op = int(random.bounded(7));
        // The list is never empty here, as the four bands of the fixture are not removed.
        const int pick = int(random.bounded(int(ref.size())));
        // A reference into the list, valid until an entry is appended or removed. The two cases
        // that do so no longer use it afterwards.
        Ref &r = ref[pick];
        switch (op) {
        case 0:
        case 1: {
            // A click on a disabled box does nothing.
            GridColumnCheckBox *box = popup->boxes().at(pick);
            // The expected state follows the rule for an enabled box, while the click below is
            // sent in either case, so clicks on disabled boxes are tried too.
            if (r.hiding && parentsShown(r))
                r.shown = !r.shown;
            box->click();
            break;
        }
        case 2:
            // The show link also brings back bands that may not be hidden, so the hiding flag is
            // not asked here.
            for (Ref &each : ref)
                each.shown = true;
            popup->findChildren<TextLinkButton *>().at(0)->click();
            break;
        case 3:
            // A band survives the hide link only if it is shown and locked against hiding. If
            // Right is locked and Inner is not, Right stays shown and Inner goes; a band already
            // hidden stays hidden.
            for (Ref &each : ref)
                each.shown = each.shown && !each.hiding;
            popup->findChildren<TextLinkButton *>().at(1)->click();
            break;
        case 4:
            // Changes only whether the band may be hidden, not whether it shows, so a hidden band
            // can become locked while it is hidden.
            r.hiding = !r.hiding;
            band(r.name)->setHidingEnabled(r.hiding);
            break;
        case 5: {
            const QString name = QStringLiteral("New%1").arg(made++);
            f.view->addBand(name);
            // A new band comes in at the top level, shown and free to hide, and stands last, as
            // the list follows the order of creation.
            ref.append({ name, {}, true, true });
            break;
        }
        default:
            // A band with nested bands keeps them: only leaves without
            // columns go.
            if (r.name.startsWith(QLatin1String("New"))) {
                // The band is looked up by the name in r, so the entry may be dropped only after
                // this call. If the pick is one of the four fixture bands, the step does nothing.
                f.view->removeBand(f.view->getBandIndex(band(r.name)));
                ref.removeAt(pick);
            }
            break;
        }
        f.relayout();
        // The list is still open from the start of the step, so it is brought up to date
        // explicitly before its boxes are read.
        popup->updateLayout();
        const QString where = QStringLiteral("seed %1 step %2 op %3 band %4").arg(seed).arg(step).arg(op).arg(pick);
        QStringList names;
        for (const Ref &each : ref)
            names << each.name;
        // Checked before the loop: equal names also mean an equal number of boxes, so the loop can
        // use one index for both lists.
        QVERIFY2(boxTexts(popup) == names, qPrintable(where + ": " + boxTexts(popup).join(',')));
        const QList<GridColumnCheckBox *> boxes = popup->boxes();
        for (int i = 0; i < ref.size(); ++i) {
            const QString what = where + QStringLiteral(" box ") + ref.at(i).name;
            // The band's own flag is compared, which does not follow its parents: with Right
            // hidden, Inner still counts as shown and its box stays checked, only disabled.
            QVERIFY2(band(ref.at(i).name)->isVisible() == ref.at(i).shown, qPrintable(what));
            QVERIFY2(boxes.at(i)->isChecked() == ref.at(i).shown, qPrintable(what));
            QVERIFY2(boxes.at(i)->isEnabled() == (ref.at(i).hiding && parentsShown(ref.at(i))), qPrintable(what));
        }
        // Closed at the end of each step, so the next one opens the list anew and also tests how
        // it is filled on opening.
        popup->hide();
    }
}

QTEST_MAIN(tst_GridBandedHeader)
#include "tst_gridbandedheader.moc"
