// SPDX-License-Identifier: MIT
// Where a header dragged in a banded header lands, worked out over the
// header layout alone: columns and bands made without a view, the point
// taken inside a named cell's laid-out rectangle.
#include <gridbandeddroptarget_p.h>
#include <gridcolumn.h>
#include <gridcolumnheaderlayout_p.h>

#include <QtTest/qtest.h>

#include <memory>
#include <vector>

using namespace ZvlPrivate;

namespace
{
// Checks which place a column or band dragged over a banded header would get, and which drops are
// refused. A header layout is filled with bare columns and bands, laid out once with fixed
// metrics, and then asked for the cell at a point and the drop target there. The main test is
// table driven: each row names the dragged cell, the cell under the pointer and a zone in it, and
// the expected target fields follow. The layout must be realigned before a rectangle is read,
// since the points are derived from those rectangles. Smaller tests cover the hit test, hidden
// items and cells without items.
class Column : public GridColumnBase
{
    Q_OBJECT
public:
    explicit Column(const QString &caption)
        : GridColumnBase(nullptr, caption)
    { }
    void click(QMouseEvent *) override { }
    QString getToolTipText() const override { return caption(); }
};

// Gives the layout constant answers, so that the visible flag of the columns is the only thing a
// test can vary through it.
class Context : public GridHeaderLayoutContext
{
public:
    double zoomFactor() const override { return 1.0; }
    bool columnAutoWidth() const override { return false; }
    bool isColumnsVisible() const override { return true; }
    bool isGroupsVisible() const override { return true; }
    bool ignoreRowSpanForCells() const override { return false; }
    // The column's own flag decides, and null counts as hidden. hitTest() relies on this when it
    // hides "g" with setVisible() and lays out again.
    bool isColumnVisible(const GridColumnBase *column) const override { return column && column->isVisible(); }
    bool isUpdating() const override { return false; }
    QSize columnSizeHint(const GridColumnBase *, Zarvel::BestFitMode) override { return QSize(60, 20); }
    CellMetrics cellMetrics() const override
    {
        CellMetrics m;
        m.cellSize = QSize(60, 20);
        m.summaryCellSize = QSize(60, 16);
        m.linesWidth = 1;
        m.linesHeight = 1;
        return m;
    }
    void columnsChanged() override { }
};

// L (fixed at the beginning) [f] | A [A1 [a b / c] | A2 [d]] | B [e g]
// a and b share row 0 of A1, c alone takes row 1.
struct BandedHeader
{
    // Declaration order matters here: the layout takes the address of the context while it is
    // being constructed, and on destruction it goes before the columns and the context it refers
    // to.
    Context context;
    // The vector may reallocate as it grows, but only the unique_ptr objects move. The columns
    // keep their addresses, so the pointers held by the layout and by byName stay valid.
    std::vector<std::unique_ptr<Column>> owned;
    GridColumnHeaderLayout layout { GridHeaderLayoutContext::layoutOn(&context) };
    QHash<QString, Column *> byName;

    // Names have to be unique within a header, because a second insert under the same name would
    // replace the first entry in byName and leave the earlier column out of reach.
    Column *make(const QString &name)
    {
        owned.push_back(std::make_unique<Column>(name));
        byName.insert(name, owned.back().get());
        return owned.back().get();
    }
    // Without a parent the band stays at the top level. A parent has to be made first, which is
    // why the constructor goes from the outer bands to the inner ones.
    Column *band(const QString &name, Column *parent = nullptr)
    {
        Column *b = make(name);
        layout.addGroupItem(b);
        if (parent)
            layout.setParent(b, parent);
        return b;
    }
    // The item has to be added first: the parent, the row and the width are all set on the entry
    // that addItem() makes for the column.
    Column *column(const QString &name, Column *band, int row = 0)
    {
        Column *c = make(name);
        layout.addItem(c);
        layout.setParent(c, band);
        layout.setRowIndex(c, row);
        layout.getItem(c)->setWidth(80);
        return c;
    }

    // The order of the calls gives the visual indexes the expected values count with: L, A and B
    // are 0, 1 and 2 at the top level, A1 and A2 are 0 and 1 in A, and a, b and c are 0, 1 and 2
    // in A1 although c is in another row.
    explicit BandedHeader(bool vertical)
    {
        Column *l = band(QStringLiteral("L"));
        l->setFixedPosition(Zarvel::AtBeginning);
        column(QStringLiteral("f"), l);
        Column *a = band(QStringLiteral("A"));
        Column *a1 = band(QStringLiteral("A1"), a);
        column(QStringLiteral("a"), a1);
        column(QStringLiteral("b"), a1);
        column(QStringLiteral("c"), a1, 1);
        Column *a2 = band(QStringLiteral("A2"), a);
        column(QStringLiteral("d"), a2);
        Column *b = band(QStringLiteral("B"));
        column(QStringLiteral("e"), b);
        column(QStringLiteral("g"), b);
        // The direction is set before anything is measured, and realign() comes last, so that the
        // rectangles read by point() belong to the final direction, metrics and area.
        layout.setVertical(vertical);
        layout.updateMetrics(true);
        layout.setAreaSize(QSize(1000, 1000));
        layout.realign();
    }

    // An unknown name gives null, which targets() checks before it uses the result.
    Column *operator[](const QString &name) const { return byName.value(name); }

    // A point inside the named cell: "before" and "after" are the halves
    // along the header, "above" and "below" its first and last pixel line
    // across it.
    QPoint point(const QString &name, const QString &zone) const
    {
        const QRect r = layout.getItem(byName.value(name))->rect();
        const bool vertical = layout.vertical();
        const int along = vertical ? r.height() : r.width();
        const int across = vertical ? r.width() : r.height();
        // The middle is kept for the direction a zone does not name, so "above" and "below" lie
        // exactly halfway along. With row moves off such a point is expected to count as the near
        // half. An unknown zone name also ends up in the centre.
        int a = along / 2;
        int c = across / 2;
        if (zone == QLatin1String("before"))
            a = along / 4;
        else if (zone == QLatin1String("after"))
            a = along * 3 / 4;
        else if (zone == QLatin1String("above"))
            c = 1;
        else if (zone == QLatin1String("below"))
            c = across - 1;
        // A vertical header swaps the two distances. In a cell 80 long, "before" is 20 and "after"
        // is 60 from its start: an x offset in a horizontal header, a y offset in a vertical one.
        return r.topLeft() + (vertical ? QPoint(c, a) : QPoint(a, c));
    }

    QString name(const GridColumnBase *column) const
    {
        // Null stands for the top level and becomes a null string, which compares equal to the
        // empty band name used in the table.
        return column ? column->caption() : QString();
    }
};
} // namespace

// The expected positions travel through the test table as meta-type values, so the enum has to be
// declared at global scope before addColumn() and QFETCH name it.
Q_DECLARE_METATYPE(ColumnMovePosition)

class tst_GridBandedDropTarget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void targets_data();
    void targets();
    void hitTest();
    void visibilityDecidesNoOp_data();
    void visibilityDecidesNoOp();
    void missingCells();
};

// Each row holds the input first and then the fields of the expected target, where -1 and
// UndefinedPosition mean that the field is not set. A drop is described in one of three ways: a
// visual index among siblings, an inserted column row, or a new band level.
void tst_GridBandedDropTarget::targets_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("over");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<bool>("rows"); // nested bands or column rows on moving
    QTest::addColumn<bool>("accepted");
    // The band to hold the item or to make the level at: "-" none chosen,
    // "" the top level.
    QTest::addColumn<QString>("band");
    // Counted among all children of the target band with the dragged item taken out. For a dropped
    // after b, what remains is b, c, so a gets 1; dropped after c it gets 2, although c is in
    // another row.
    QTest::addColumn<int>("visualIndex");
    // Set in the rows below only where a column joins another existing row of its own band, as
    // with a beside c, which gives 1.
    QTest::addColumn<int>("rowIndex");
    // The index the new row will have: above row 0 gives 0, below row 1 gives 2.
    QTest::addColumn<int>("insertedRow");
    // Set only for a new band level, and then equal to the arrow: previous for a level above the
    // band, next for one below it.
    QTest::addColumn<ColumnMovePosition>("bandMove");
    QTest::addColumn<ColumnMovePosition>("arrow");
    QTest::addColumn<bool>("rowArrows");

    // The values after "accepted" only fill the row up, because targets() stops at a refused drop
    // and does not compare them.
    const auto no = [](const char *tag, const QString &dragged, const QString &over, const QString &zone, bool rows,
                       bool vertical = false) {
        QTest::newRow(tag) << vertical << dragged << over << zone << rows << false << QStringLiteral("-") << -1 << -1
                           << -1 << UndefinedPosition << UndefinedPosition << false;
    };
    // The direction is the last parameter and has a default, so that only the rows for a vertical
    // header need to name it.
    const auto yes = [](const char *tag, const QString &dragged, const QString &over, const QString &zone, bool rows,
                        const QString &band, int visual, int row, int inserted, ColumnMovePosition bandMove,
                        ColumnMovePosition arrow, bool rowArrows, bool vertical = false) {
        QTest::newRow(tag) << vertical << dragged << over << zone << rows << true << band << visual << row << inserted
                           << bandMove << arrow << rowArrows;
    };
    // The two strings differ in meaning: "-" expects that no band is chosen, while the empty one
    // expects a chosen band that is null, the top level.
    const QString none = QStringLiteral("-");
    const QString top;

    // Columns among columns of their own band and row.
    yes("column after next sibling", "a", "b", "after", false, none, 1, -1, -1, UndefinedPosition,
        NextColumnPosition, false);
    // The near half of b is the gap between a and b, where a already ends, so the drop would
    // change nothing and is refused. The rows marked "just before" or "after previous" below rest
    // on the same rule.
    no("column just before next sibling", "a", "b", "before", false);
    yes("column before previous sibling", "b", "a", "before", false, none, 0, -1, -1, UndefinedPosition,
        PreviousColumnPosition, false);
    no("column after previous sibling", "b", "a", "after", false);
    no("column onto itself", "a", "a", "before", false);
    no("column onto itself, rows on", "a", "a", "after", true);
    // Into another row of the same band: the row is taken over.
    yes("column beside a column of another row", "a", "c", "after", false, none, 2, 1, -1, UndefinedPosition,
        NextColumnPosition, false);
    yes("column of row 1 before one of row 0", "c", "a", "before", false, none, 0, 0, -1, UndefinedPosition,
        PreviousColumnPosition, false);
    // Into another band.
    yes("column into another bottom band", "a", "d", "before", false, QStringLiteral("A2"), 0, -1, -1,
        UndefinedPosition, PreviousColumnPosition, false);
    yes("column after a column of another root band", "d", "g", "after", false, QStringLiteral("B"), 2, -1, -1,
        UndefinedPosition, NextColumnPosition, false);
    // L is fixed at the beginning and the other root bands are not. Neither a column going in nor
    // one coming out may cross that border.
    no("column into a band fixed elsewhere", "a", "f", "before", false);
    no("fixed column out of its band", "f", "e", "after", false);
    // New rows.
    yes("column as a new row above", "a", "b", "above", true, none, -1, -1, 0, UndefinedPosition,
        PreviousRowPosition, true);
    yes("column as a new row below", "a", "c", "below", true, none, -1, -1, 2, UndefinedPosition, NextRowPosition,
        true);
    yes("column as a new row in another band", "a", "d", "above", true, QStringLiteral("A2"), -1, -1, 0,
        UndefinedPosition, PreviousRowPosition, true);
    // Works over the column itself because b stays behind in row 0, so a really gets a row of its
    // own, number 1. With c, alone in its row, the same move would change nothing.
    yes("column split off its own row", "a", "a", "below", true, none, -1, -1, 1, UndefinedPosition,
        NextRowPosition, true);
    no("column alone in its row onto itself", "c", "c", "above", true);
    // Without row moves the same point is an ordinary place in the row.
    yes("no rows: top edge is the near half", "a", "d", "above", false, QStringLiteral("A2"), 0, -1, -1,
        UndefinedPosition, PreviousColumnPosition, false);
    // Over band captions.
    yes("column below a bottom band's caption", "a", "A2", "below", true, QStringLiteral("A2"), -1, -1, 0,
        UndefinedPosition, NextRowPosition, true);
    // A holds bands, so it cannot take columns directly; A2 in the row before can, and there the
    // new row becomes row 0 above d.
    no("column below a band holding bands", "a", "A", "below", true);
    no("column beside a band caption", "a", "A1", "before", true);
    no("column below a caption without row moves", "e", "B", "below", false);

    // Bands among their siblings.
    yes("band after next sibling", "A1", "A2", "after", false, QStringLiteral("A"), 1, -1, -1, UndefinedPosition,
        NextColumnPosition, false);
    no("band just before next sibling", "A1", "A2", "before", false);
    yes("band before previous sibling", "A2", "A1", "before", false, QStringLiteral("A"), 0, -1, -1,
        UndefinedPosition, PreviousColumnPosition, false);
    yes("root band before root band", "B", "A", "before", false, top, 1, -1, -1, UndefinedPosition,
        PreviousColumnPosition, false);
    yes("nested band out to the top level", "A1", "B", "before", false, top, 2, -1, -1, UndefinedPosition,
        PreviousColumnPosition, false);
    yes("root band into another band's children", "B", "A1", "after", false, QStringLiteral("A"), 1, -1, -1,
        UndefinedPosition, NextColumnPosition, false);
    no("band beside a band fixed elsewhere", "B", "L", "after", false);
    no("band onto itself", "A", "A", "before", true);
    // A place beside A1 is a place inside A, so accepting it would make the band its own child.
    // The refusals over A2 and over column a guard against the same loop at greater depth.
    no("band beside its own child", "A", "A1", "after", false);
    no("band as a level of itself", "A", "A", "below", true);
    no("band as a level below its own child", "A", "A2", "below", true);
    // New band levels.
    yes("band as a level above another", "B", "A2", "above", true, QStringLiteral("A2"), -1, -1, -1,
        PreviousRowPosition, PreviousRowPosition, true);
    yes("band as a level below another", "B", "A1", "below", true, QStringLiteral("A1"), -1, -1, -1,
        NextRowPosition, NextRowPosition, true);
    // The pointer is over a column, but the level is made at the band that holds it, B. Only the
    // upper edge does this; the lower edge and the sides of e are refused.
    yes("band above the columns of a bottom band", "A1", "e", "above", true, QStringLiteral("B"), -1, -1, -1,
        PreviousRowPosition, PreviousRowPosition, true);
    no("band below columns", "A1", "e", "below", true);
    no("band beside columns", "A1", "e", "before", true);
    no("band above its own column", "A", "a", "above", true);
    // With nested moves off the upper edge has no meaning of its own, and the point halfway along
    // counts as the near side of A2: index 1 in A, after A1.
    yes("no nested moves: band caption top edge is a side", "B", "A2", "above", false, QStringLiteral("A"), 1, -1,
        -1, UndefinedPosition, PreviousColumnPosition, false);

    // The same rules across a vertical header: along is downwards.
    yes("vertical: column after next sibling", "a", "b", "after", false, none, 1, -1, -1, UndefinedPosition,
        NextColumnPosition, false, true);
    yes("vertical: column as a new row below", "a", "c", "below", true, none, -1, -1, 2, UndefinedPosition,
        NextRowPosition, true, true);
    no("vertical: column onto itself", "a", "a", "after", false, true);
}

void tst_GridBandedDropTarget::targets()
{
    QFETCH(bool, vertical);
    QFETCH(QString, dragged);
    QFETCH(QString, over);
    QFETCH(QString, zone);
    QFETCH(bool, rows);
    BandedHeader h(vertical);
    QVERIFY(h[dragged] && h[over]);
    const QPoint pos = h.point(over, zone);
    // Makes sure that the point really hits the intended cell, so that a wrong hit test is not
    // taken for a wrong drop rule further down.
    QCOMPARE(zvl_header_item_at(h.layout, pos), h.layout.getItem(h[over]));

    // One table value feeds both switches, the one for nested bands and the one for column rows,
    // so the rows of the table turn them on and off together.
    const BandedDropTarget t = zvl_banded_drop_target_at(h.layout, h[dragged], pos, rows, rows);
    QTEST(t.accepted, "accepted");
    if (!t.accepted)
        return;
    QFETCH(QString, band);
    // The name is compared only when a band was chosen, since "-" is a marker and not a caption.
    QCOMPARE(t.bandChosen, band != QLatin1String("-"));
    if (t.bandChosen)
        QCOMPARE(h.name(t.band), band);
    QTEST(t.visualIndex, "visualIndex");
    QTEST(t.rowIndex, "rowIndex");
    QTEST(t.insertedRowIndex, "insertedRow");
    QTEST(t.bandMovePosition, "bandMove");
    QTEST(t.arrowPosition, "arrow");
    QTEST(t.rowArrows, "rowArrows");
}

void tst_GridBandedDropTarget::hitTest()
{
    BandedHeader h(false);
    // Every visible cell is found at each of its corners and nowhere else:
    // a band's own cell, not the area of its children.
    for (auto it = h.byName.cbegin(); it != h.byName.cend(); ++it) {
        const QRect r = h.layout.getItem(it.value())->rect();
        QVERIFY2(r.isValid(), qPrintable(it.key()));
        // QRect corners are inclusive, so all four points belong to the cell itself. Two
        // neighbours overlapping by a single pixel would already give a wrong name at one of them.
        for (const QPoint &p : { r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight() })
            QCOMPARE(h.name(zvl_header_item_at(h.layout, p)->column()), it.key());
    }
    const QRect a1 = h.layout.getItem(h[QStringLiteral("A1")])->rect();
    const QRect a = h.layout.getItem(h[QStringLiteral("a")])->rect();
    QCOMPARE(a.top(), a1.bottom() + 1);
    QCOMPARE(zvl_header_item_at(h.layout, QPoint(-1, 0)), nullptr);
    QCOMPARE(zvl_header_item_at(h.layout, QPoint(5000, 5)), nullptr);

    // A hidden column leaves no target behind.
    const QRect g = h.layout.getItem(h[QStringLiteral("g")])->rect();
    // The old rectangle was read before the hiding. Afterwards the layout has to be told of the
    // change and realigned. The old centre may then be empty or belong to another cell, and both
    // are accepted.
    h[QStringLiteral("g")]->setVisible(false);
    h.layout.changed();
    h.layout.realign();
    const GridColumnHeaderItem *at = zvl_header_item_at(h.layout, g.center());
    QVERIFY(!at || at->column() != h[QStringLiteral("g")]);
}

void tst_GridBandedDropTarget::visibilityDecidesNoOp_data()
{
    QTest::addColumn<bool>("draggedVisible");
    QTest::addColumn<bool>("accepted");
    // Dropped at its own place, a hidden column is shown there: a change.
    QTest::newRow("visible at its own place") << true << false;
    QTest::newRow("hidden at its own place") << false << true;
}

void tst_GridBandedDropTarget::visibilityDecidesNoOp()
{
    QFETCH(bool, draggedVisible);
    BandedHeader h(false);
    h[QStringLiteral("g")]->setVisible(draggedVisible);
    h.layout.changed();
    h.layout.realign();
    for (const bool band : { false, true }) {
        // g after e, or B after A: both land where they are.
        const QString dragged = band ? QStringLiteral("B") : QStringLiteral("g");
        const QString over = band ? QStringLiteral("A") : QStringLiteral("e");
        // B is hidden without another layout pass: the point is taken inside A, so only B's
        // visible flag matters for the answer.
        if (band)
            h[QStringLiteral("B")]->setVisible(draggedVisible);
        const BandedDropTarget t
            = zvl_banded_drop_target_at(h.layout, h[dragged], h.point(over, QStringLiteral("after")), false, false);
        QTEST(t.accepted, "accepted");
        // Without the dragged item, g follows e at 1, and B follows L and A at 2.
        if (t.accepted)
            QCOMPARE(t.visualIndex, band ? 2 : 1);
    }
}

void tst_GridBandedDropTarget::missingCells()
{
    BandedHeader h(false);
    // Never added to the layout, so there is no item for it. The point over a is a valid one,
    // which leaves the dragged column as the only reason for the refusal.
    Column stranger(QStringLiteral("x"));
    const QPoint overA = h.point(QStringLiteral("a"), QStringLiteral("after"));
    QVERIFY(!zvl_banded_drop_target_at(h.layout, &stranger, overA, true, true).accepted);
    QVERIFY(!zvl_banded_drop_target_at(h.layout, h[QStringLiteral("b")], QPoint(-10, -10), true, true).accepted);
    // Cells without items never accept, whatever else they say.
    BandedDropCell empty;
    BandedDropCell b = zvl_banded_drop_cell(h.layout.getItem(h[QStringLiteral("b")]));
    // The empty cell is tried on both sides, first as the first argument and then as the second,
    // each time with a real cell opposite.
    QVERIFY(!zvl_banded_drop_target(empty, b, PreviousColumnPosition).accepted);
    QVERIFY(!zvl_banded_drop_target(b, empty, PreviousColumnPosition).accepted);
}

QTEST_MAIN(tst_GridBandedDropTarget)
#include "tst_gridbandeddroptarget.moc"
