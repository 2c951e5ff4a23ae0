// SPDX-License-Identifier: MIT
// The header layout as pure geometry: columns made without a view, a
// context standing in for the view's options and measures, no widget.
#include <gridcolumn.h>
#include <gridcolumnheaderlayout_p.h>
#include <gridglobal.h>

#include <QtCore/qrandom.h>
#include <QtCore/qregularexpression.h>
#include <QtTest/qtest.h>

#include <memory>
#include <vector>

namespace
{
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

class Context : public GridHeaderLayoutContext
{
public:
    double zoomFactor() const override { return zoom; }
    bool columnAutoWidth() const override { return autoWidth; }
    bool isColumnsVisible() const override { return true; }
    bool isGroupsVisible() const override { return true; }
    bool ignoreRowSpanForCells() const override { return ignoreSpans; }
    bool isColumnVisible(const GridColumnBase *column) const override { return column && column->isVisible(); }
    bool isUpdating() const override { return updating; }
    QSize columnSizeHint(const GridColumnBase *column, Zarvel::BestFitMode) override
    {
        return hints.value(column, QSize(40, 20));
    }
    CellMetrics cellMetrics() const override { return metrics; }
    void columnsChanged() override { ++changes; }

    double zoom = 1.0;
    bool autoWidth = false;
    bool ignoreSpans = false;
    bool updating = false;
    int changes = 0;
    QHash<const GridColumnBase *, QSize> hints;
    CellMetrics metrics;
};

// Columns and bands by name over one layout.
struct Header
{
    Context context;
    std::vector<std::unique_ptr<Column>> owned;
    GridColumnHeaderLayout layout { GridHeaderLayoutContext::layoutOn(&context) };

    Column *column(const QString &name, int width = -1, Column *band = nullptr, int row = 0)
    {
        owned.push_back(std::make_unique<Column>(name));
        Column *c = owned.back().get();
        layout.addItem(c);
        if (band)
            layout.setParent(c, band);
        layout.setRowIndex(c, row);
        if (width >= 0)
            layout.getItem(c)->setWidth(width);
        return c;
    }
    Column *band(const QString &name, Column *parent = nullptr)
    {
        owned.push_back(std::make_unique<Column>(name));
        Column *b = owned.back().get();
        layout.addGroupItem(b);
        if (parent)
            layout.setParent(b, parent);
        return b;
    }
    QList<int> widths(const QList<Column *> &columns) const
    {
        QList<int> result;
        for (const Column *c : columns)
            result.append(layout.getWidth(c));
        return result;
    }
    QStringList names(const QList<GridColumnHeaderItem *> &items) const
    {
        QStringList result;
        for (const GridColumnHeaderItem *item : items)
            result.append(item->column()->caption());
        return result;
    }
    QStringList navigation() const
    {
        QStringList result;
        for (GridColumnBase *c = layout.getNextColumn(nullptr); c; c = layout.getNextColumn(c))
            result.append(c->caption());
        return result;
    }
};

// Every visible row of every band sums to its band's width whenever the
// band's width lies within what the row's limits allow; likewise the top
// level and the area. Returns the number of rows that could be checked.
int checkSums(const GridColumnHeaderLayout &layout, const QList<GridColumnHeaderItem *> &items, int width,
              int &feasibleRows, QString &failure)
{
    int rows = 0;
    for (int row = 0; row < 4; ++row) {
        int sum = 0;
        int minSum = 0;
        int maxSum = 0;
        int count = 0;
        for (const GridColumnHeaderItem *item : items) {
            if (item->row() != row || !item->isVisible())
                continue;
            ++count;
            sum += item->width();
            // A column without automatic width keeps its width.
            const bool fixed = !item->column()->autoWidth();
            // The maximum wins over a minimum above it.
            minSum += fixed ? item->width() : std::min(item->minWidth(), item->maxWidth());
            maxSum += fixed ? item->width() : item->maxWidth();
        }
        if (count == 0)
            continue;
        ++rows;
        if (width >= minSum && width <= maxSum) {
            ++feasibleRows;
            if (sum != width && failure.isEmpty())
                failure = QStringLiteral("row %1 sums to %2, not %3").arg(row).arg(sum).arg(width);
        }
    }
    for (const GridColumnHeaderItem *item : items) {
        if (item->isGroupItem() && item->isVisible())
            rows += checkSums(layout, static_cast<const GridGroupColumnHeaderItem *>(item)->items(), item->width(),
                              feasibleRows, failure);
    }
    return rows;
}

QList<double> unzoomedWidths(const GridColumnHeaderLayout &layout, const std::vector<std::unique_ptr<Column>> &cols)
{
    QList<double> result;
    for (const auto &c : cols)
        result.append(layout.getItem(c.get())->widthF());
    return result;
}

// Builds "A[A1[c0 c1 / c2] A2[c3]] B[c4]": a band as name[children], the
// rows of a band parted by "/", columns as plain names.
void build(Header &h, const QString &tree)
{
    static const QRegularExpression token(QStringLiteral("\\w+|\\[|\\]|/"));
    QList<Column *> bands;
    QList<int> rows { 0 };
    Column *last = nullptr;
    for (auto it = token.globalMatch(tree); it.hasNext();) {
        const QString t = it.next().captured();
        if (t == u'[') {
            bands.append(last);
            rows.append(0);
        } else if (t == u']') {
            bands.removeLast();
            rows.removeLast();
        } else if (t == u'/') {
            ++rows.last();
        } else if (t.startsWith(u'c')) {
            last = h.column(t, -1, bands.isEmpty() ? nullptr : bands.last(), rows.last());
        } else {
            last = h.band(t, bands.isEmpty() ? nullptr : bands.last());
        }
    }
}

QString text(const QRect &r)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect transposed(const QRect &r)
{
    return QRect(r.y(), r.x(), r.height(), r.width());
}
} // namespace

class tst_GridColumnHeaderLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newLayout();
    void zoomedWidths_data();
    void zoomedWidths();
    void distribution_data();
    void distribution();
    void fixedAtEnd();
    void resizeAbsorption_data();
    void resizeAbsorption();
    void bandRowsAndCells();
    void treeEdits();
    void orderQueries();
    void bestFit();
    void verticalRowsShareWidths();
    void nestedBandGeometry_data();
    void nestedBandGeometry();
    void bandsHoldTheirColumns_data();
    void bandsHoldTheirColumns();
    void cloneAndSavedState();
    void randomisedSumsAndHistory_data();
    void randomisedSumsAndHistory();
};

void tst_GridColumnHeaderLayout::newLayout()
{
    Header h;
    QCOMPARE(h.layout.layoutRowCount(), 1);
    QCOMPARE(h.layout.itemRowCount(), 1);
    QCOMPARE(h.layout.viewSize(), QSize(-1, -1));
    QCOMPARE(h.layout.areaSize(), QSize(-1, -1));
    QCOMPARE(h.layout.columnsViewSize(), QSize(-1, -1));
    QCOMPARE(h.layout.getNextColumn(nullptr), nullptr);
    QVERIFY(h.context.changes > 0);

    Column *a = h.column(QStringLiteral("a"));
    Column *b = h.column(QStringLiteral("b"));
    Column *c = h.column(QStringLiteral("c"));
    GridColumnHeaderItem *item = h.layout.getItem(a);
    QCOMPARE(item->width(), ZvlGridDefColumnWidth);
    item->setRowSpan(0);
    QCOMPARE(item->rowSpan(), 1);
    item->setRowSpan(-3);
    QCOMPARE(item->rowSpan(), 1);
    h.layout.setVisualIndex(a, 10);
    QCOMPARE(h.layout.getVisualIndex(a), 2);
    QCOMPARE(h.names(h.layout.items()), (QStringList { "b", "c", "a" }));
    h.layout.setVisualIndex(a, -5);
    QCOMPARE(h.layout.getVisualIndex(a), 0);

    // A negative row would never be reached by the row loops.
    h.layout.setRowIndex(b, -4);
    QCOMPARE(h.layout.getRowIndex(b), 0);

    Column stranger(QStringLiteral("x"));
    QCOMPARE(h.layout.getVisualIndex(&stranger), -1);
    QCOMPARE(h.layout.getRowIndex(&stranger), -1);
    QCOMPARE(h.layout.getWidth(&stranger), -1);
    QCOMPARE(h.layout.getParent(&stranger), nullptr);
    QVERIFY(!h.layout.setWidth(&stranger, 100));
    QCOMPARE(h.layout.getNext(&stranger), nullptr);
    Q_UNUSED(c);
}

// Widths are kept unzoomed; what shows is zoom times that, halves away
// from zero, and so are the limits.
void tst_GridColumnHeaderLayout::zoomedWidths_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("extra"); // the header buttons' room, via a menu button: 0 or not
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");

    QTest::newRow("new item at 1.5") << 1.5 << 0 << 98 << 30 << 15000;
    QTest::newRow("new item at 1") << 1.0 << 0 << 65 << 20 << 10000;
    QTest::newRow("new item at 0.5") << 0.5 << 0 << 33 << 10 << 5000;
    QTest::newRow("new item at 1.25") << 1.25 << 0 << 81 << 25 << 12500;
}

void tst_GridColumnHeaderLayout::zoomedWidths()
{
    QFETCH(double, zoom);
    Header h;
    h.context.zoom = zoom;
    Column *a = h.column(QStringLiteral("a"));
    GridColumnHeaderItem *item = h.layout.getItem(a);
    QTEST(item->width(), "width");
    QTEST(item->minWidth(), "min");
    QTEST(item->maxWidth(), "max");
    QCOMPARE(item->widthF(), double(ZvlGridDefColumnWidth));

    // Zooming back and forth leaves the stored width where it was.
    QVERIFY(item->setWidth(item->width() + 7));
    const double stored = item->widthF();
    for (double z : { 1.1, 2.0, 0.75, zoom }) {
        h.context.zoom = z;
        item->width();
    }
    QCOMPARE(item->widthF(), stored);
    QVERIFY(!item->setWidth(item->width()));
    QVERIFY(!h.layout.setWidth(a, item->width()));
}

void tst_GridColumnHeaderLayout::distribution_data()
{
    QTest::addColumn<bool>("autoWidth");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<int>>("mins");
    QTest::addColumn<QList<int>>("maxs");
    QTest::addColumn<int>("area");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<int>("overflow");

    const QList<int> none;
    QTest::newRow("100/50/50 in 300") << true << 1.0 << QList<int> { 100, 50, 50 } << none << none << 300
                                      << QList<int> { 150, 75, 75 } << 0;
    QTest::newRow("3x65 in 60") << true << 1.0 << QList<int> { 65, 65, 65 } << none << none << 60
                                << QList<int> { 20, 20, 20 } << 0;
    QTest::newRow("3x65 in 30") << true << 1.0 << QList<int> { 65, 65, 65 } << none << none << 30
                                << QList<int> { 20, 20, 20 } << 30;
    // The running products leave no pixel over: 100 / 3 each.
    QTest::newRow("thirds") << true << 1.0 << QList<int> { 65, 65, 65 } << none << none << 100
                            << QList<int> { 33, 34, 33 } << 0;
    QTest::newRow("maximum pinned") << true << 1.0 << QList<int> { 100, 100, 100 } << none
                                    << QList<int> { 120, 10000, 10000 } << 600 << QList<int> { 120, 240, 240 } << 0;
    QTest::newRow("minimum pinned") << true << 1.0 << QList<int> { 100, 100, 100 } << QList<int> { 20, 20, 90 }
                                    << none << 150 << QList<int> { 30, 30, 90 } << 0;
    // The first would reach its maximum and the others fall below their
    // minimums: the minimums go first, the first takes what is left.
    QTest::newRow("mixed limits") << true << 1.0 << QList<int> { 300, 30, 30 } << QList<int> { 20, 127, 140 }
                                  << QList<int> { 107 } << 359 << QList<int> { 92, 127, 140 } << 0;
    QTest::newRow("all at maximum") << true << 1.0 << QList<int> { 100, 100 } << none << QList<int> { 150, 150 } << 400
                                    << QList<int> { 150, 150 } << -100;
    // At 1.5 the limits are 30 and the shares are zoomed pixels.
    QTest::newRow("zoom 1.5") << true << 1.5 << QList<int> { 98, 98, 98 } << none << none << 301
                              << QList<int> { 100, 101, 100 } << 0;
    QTest::newRow("zoom 1.5 at minimum") << true << 1.5 << QList<int> { 98, 98, 98 } << none << none << 60
                                         << QList<int> { 30, 30, 30 } << 30;
    // Without automatic width a column keeps its width whatever the area.
    QTest::newRow("no auto width") << false << 1.0 << QList<int> { 100, 50, 50 } << none << none << 300
                                   << QList<int> { 100, 50, 50 } << 0;
    QTest::newRow("no auto width, clamped") << false << 1.0 << QList<int> { 100, 50, 50 } << QList<int> { 20, 60, 20 }
                                            << none << 900 << QList<int> { 100, 60, 50 } << 0;
}

void tst_GridColumnHeaderLayout::distribution()
{
    QFETCH(bool, autoWidth);
    QFETCH(double, zoom);
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, mins);
    QFETCH(QList<int>, maxs);
    QFETCH(int, area);
    QFETCH(QList<int>, expected);
    QFETCH(int, overflow);

    Header h;
    h.context.zoom = zoom;
    QList<Column *> columns;
    for (int i = 0; i < widths.size(); ++i) {
        Column *c = h.column(QString::number(i), widths.at(i));
        columns.append(c);
    }
    QCOMPARE(h.widths(columns), widths);
    for (int i = 0; i < widths.size(); ++i) {
        if (i < mins.size())
            columns.at(i)->setMinWidth(mins.at(i));
        if (i < maxs.size())
            columns.at(i)->setMaxWidth(maxs.at(i));
    }
    h.layout.updateMetrics(true);
    h.context.autoWidth = autoWidth;
    h.layout.setAreaSize(QSize(area, 100));
    QCOMPARE(h.widths(columns), expected);
    // A second pass over the result changes nothing.
    QCOMPARE(h.layout.adjustHorizontaly(area), autoWidth ? overflow : 0);
    QCOMPARE(h.widths(columns), expected);
    int x = 0;
    for (Column *c : columns) {
        QCOMPARE(h.layout.getItem(c)->rect().left(), x);
        x += h.layout.getWidth(c);
    }
    QCOMPARE(h.layout.viewSize().width(), x);
}

void tst_GridColumnHeaderLayout::fixedAtEnd()
{
    Header h;
    Column *a = h.column(QStringLiteral("a"), 100);
    Column *b = h.column(QStringLiteral("b"), 100);
    Column *c = h.column(QStringLiteral("c"), 80);
    c->setFixedPosition(Zarvel::AtEnd);
    h.layout.setAreaSize(QSize(300, 50));
    QCOMPARE(h.layout.getItem(c)->rect().left(), 200);
    QCOMPARE(h.layout.indentAtEnd(), 80);

    h.layout.setWidth(a, 150);
    h.layout.setWidth(b, 150);
    h.layout.realign();
    // The columns before it overflow: it stands against the far edge.
    QCOMPARE(h.layout.getItem(c)->rect().left(), 220);
    QCOMPARE(h.layout.indentAtEnd(), 80);
    QCOMPARE(h.layout.viewSize().width(), 380);

    a->setFixedPosition(Zarvel::AtBeginning);
    h.layout.realign();
    QCOMPARE(h.layout.indentAtBeginning(), 150);
    GridColumnBase *left = nullptr;
    GridColumnBase *right = nullptr;
    h.layout.getFixedColumns(left, right);
    QCOMPARE(left, a);
    QCOMPARE(right, c);
    c->setVisible(false);
    h.layout.changed();
    h.layout.getFixedColumns(left, right);
    QCOMPARE(left, a);
    QCOMPARE(right, nullptr);
}

// A user's resize: the items after the resized one absorb the change,
// what they cannot take widens or narrows the band, and what even that
// cannot take is refused.
void tst_GridColumnHeaderLayout::resizeAbsorption_data()
{
    QTest::addColumn<bool>("inBand");
    QTest::addColumn<int>("childMin");
    QTest::addColumn<int>("resized");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<int>("bandWidth");

    QTest::newRow("first, neighbours absorb") << false << 20 << 0 << 150 << true << QList<int> { 150, 75, 75 } << -1;
    QTest::newRow("middle, only later ones absorb") << false << 20 << 1 << 150 << true << QList<int> { 100, 150, 50 }
                                                    << -1;
    QTest::newRow("last, nobody to absorb") << false << 20 << 2 << 150 << false << QList<int> { 100, 100, 100 } << -1;
    QTest::newRow("first, at neighbours' minimum") << false << 90 << 0 << 200 << true << QList<int> { 120, 90, 90 }
                                                   << -1;
    QTest::newRow("band, neighbours absorb") << true << 20 << 0 << 160 << true << QList<int> { 160, 70, 70 } << 300;
    QTest::newRow("band grows") << true << 90 << 0 << 200 << true << QList<int> { 200, 90, 90 } << 380;
    QTest::newRow("band shrinks") << true << 20 << 2 << 60 << true << QList<int> { 100, 100, 60 } << 260;
}

void tst_GridColumnHeaderLayout::resizeAbsorption()
{
    QFETCH(bool, inBand);
    QFETCH(int, childMin);
    QFETCH(int, resized);
    QFETCH(int, width);
    QFETCH(bool, result);
    QFETCH(QList<int>, expected);
    QFETCH(int, bandWidth);

    Header h;
    Column *band = inBand ? h.band(QStringLiteral("band")) : nullptr;
    QList<Column *> columns;
    for (int i = 0; i < 3; ++i) {
        Column *c = h.column(QString::number(i), -1, band);
        c->setMinWidth(childMin);
        columns.append(c);
    }
    h.layout.updateMetrics(true);
    for (Column *c : columns)
        h.layout.getItem(c)->setWidth(100);
    if (band) {
        // The band itself keeps its width at the top level.
        band->setAutoWidth(false);
        h.layout.getItem(band)->setWidth(300);
    } else {
        h.context.autoWidth = true;
    }
    h.layout.setAreaSize(QSize(300, 40));
    QCOMPARE(h.widths(columns), (QList<int> { 100, 100, 100 }));

    QCOMPARE(h.layout.setWidth(columns.at(resized), width), result);
    h.layout.realign();
    QCOMPARE(h.widths(columns), expected);
    if (band)
        QCOMPARE(h.layout.getWidth(band), bandWidth);
    // The layout reached is where it stays.
    h.layout.setAreaSize(QSize(300, 40));
    QCOMPARE(h.widths(columns), expected);
}

void tst_GridColumnHeaderLayout::bandRowsAndCells()
{
    Header h;
    h.context.metrics.cellSize = QSize(50, 20);
    h.context.metrics.zoomFactor = 1.0;
    h.context.metrics.linesHeight = 1;
    h.context.metrics.linesWidth = 1;
    h.context.metrics.summaryCellSize = QSize(50, 16);
    Column *band = h.band(QStringLiteral("band"));
    Column *a = h.column(QStringLiteral("a"), -1, band, 0);
    Column *b = h.column(QStringLiteral("b"), -1, band, 2);
    Column *c = h.column(QStringLiteral("c"), -1, band, 2);
    h.layout.getItem(c)->setRowSpan(2);
    h.layout.updateMetrics(true);
    for (Column *col : { a, b, c })
        h.layout.getItem(col)->setWidth(100);
    h.layout.getItem(band)->setWidth(200);
    h.layout.setAreaSize(QSize(400, 200));

    // Row 2 closes up to row 1; the row spans add up to the item rows.
    QCOMPARE(h.layout.getRowIndex(a), 0);
    QCOMPARE(h.layout.getRowIndex(b), 1);
    QCOMPARE(h.layout.getRowIndex(c), 1);
    QCOMPARE(h.layout.layoutRowCount(), 2);
    QCOMPARE(h.layout.itemRowCount(), 3);
    GridColumnHeaderItem *ia = h.layout.getItem(a);
    GridColumnHeaderItem *ic = h.layout.getItem(c);
    QCOMPARE(ia->width(), 200);
    QCOMPARE(h.widths({ b, c }), (QList<int> { 100, 100 }));
    QCOMPARE(ia->rect(), QRect(0, 20, 200, 20));
    QCOMPARE(ic->rect(), QRect(100, 40, 100, 40));
    QCOMPARE(ic->itemRowIndex(), 1);
    QCOMPARE(ic->layoutRowIndex(), 1);
    QCOMPARE(ic->cellRect(), QRect(QPoint(100, 21), QPoint(199, 21 + 2 * 21 - 1)));
    QCOMPARE(ic->summaryCellRect(), QRect(QPoint(100, 20), QPoint(199, 20 + 2 * 20 - 1)));
    QCOMPARE(h.layout.getItem(band)->cellRect(), QRect());
    QVERIFY(ic->isBottom());
    QVERIFY(!ia->isBottom());
    QCOMPARE(h.navigation(), (QStringList { "a", "b", "c" }));

    // With one cell row per band row the spans do not reach the records.
    h.context.ignoreSpans = true;
    h.layout.realign();
    QCOMPARE(h.layout.itemRowCount(), 2);
    QCOMPARE(ic->cellRect(), QRect(QPoint(100, 21), QPoint(199, 41)));
    h.context.ignoreSpans = false;

    // A row whose children are all hidden keeps its number.
    a->setVisible(false);
    h.layout.changed();
    h.layout.realign();
    QCOMPARE(h.layout.getRowIndex(b), 1);
    QCOMPARE(h.layout.layoutRowCount(), 1);
    QCOMPARE(h.navigation(), (QStringList { "b", "c" }));
}

void tst_GridColumnHeaderLayout::treeEdits()
{
    // Removing a band: its child bands go to the end of the top level, its
    // columns into the band reached by following first children.
    {
        Header h;
        Column *first = h.band(QStringLiteral("first"));
        Column *inner = h.band(QStringLiteral("inner"), first);
        Column *removed = h.band(QStringLiteral("removed"));
        Column *child = h.band(QStringLiteral("child"), removed);
        Column *x = h.column(QStringLiteral("x"), -1, child);
        Column *solo = h.band(QStringLiteral("solo"));
        Column *y = h.column(QStringLiteral("y"), -1, solo);
        QCOMPARE(h.layout.getParent(x), child);
        h.layout.removeItem(child);
        QCOMPARE(h.layout.getParent(x), inner);
        h.layout.removeItem(removed);
        QCOMPARE(h.names(h.layout.items()), (QStringList { "first", "solo" }));
        h.layout.removeItem(solo);
        // Its column goes down the first children of the top level.
        QCOMPARE(h.layout.getParent(y), inner);
        QCOMPARE(h.names(static_cast<GridGroupColumnHeaderItem *>(h.layout.getItem(inner))->items()),
                 (QStringList { "x", "y" }));
        QCOMPARE(h.layout.getItem(removed), nullptr);
        QCOMPARE(h.layout.allItems().size(), 4);
        Q_UNUSED(first);
    }
    // Removing a band with child bands appends them to the top level.
    {
        Header h;
        Column *a = h.band(QStringLiteral("a"));
        Column *b = h.band(QStringLiteral("b"));
        Column *b1 = h.band(QStringLiteral("b1"), b);
        Column *b2 = h.band(QStringLiteral("b2"), b);
        Column *c = h.band(QStringLiteral("c"));
        h.layout.removeItem(b);
        QCOMPARE(h.names(h.layout.items()), (QStringList { "a", "c", "b1", "b2" }));
        QCOMPARE(h.layout.getParent(b1), nullptr);
        Q_UNUSED(a);
        Q_UNUSED(b2);
        Q_UNUSED(c);
    }
    // Moving a band under its own child band lifts the child to its place.
    {
        Header h;
        Column *a = h.band(QStringLiteral("a"));
        Column *top = h.band(QStringLiteral("top"));
        Column *mid = h.band(QStringLiteral("mid"), top);
        Column *low = h.band(QStringLiteral("low"), mid);
        Column *z = h.band(QStringLiteral("z"));
        h.layout.setParent(top, low);
        QCOMPARE(h.names(h.layout.items()), (QStringList { "a", "mid", "z" }));
        QCOMPARE(h.layout.getParent(top), low);
        QCOMPARE(h.layout.getParent(low), mid);
        QCOMPARE(static_cast<GridGroupColumnHeaderItem *>(h.layout.getItem(top))->level(), 3);
        // A band is never its own parent; a column is never a parent.
        const int changes = h.context.changes;
        h.layout.setParent(top, top);
        Column *col = h.column(QStringLiteral("col"), -1, z);
        h.layout.setParent(mid, col);
        h.layout.setParent(mid, nullptr);
        QCOMPARE(h.layout.getParent(mid), nullptr);
        QVERIFY(h.context.changes > changes);
        Q_UNUSED(a);
    }
    // A column put into a band with child bands lands in its first bottom
    // band; a band put over columns takes them in.
    {
        Header h;
        Column *outer = h.band(QStringLiteral("outer"));
        Column *left = h.band(QStringLiteral("left"), outer);
        Column *deep = h.band(QStringLiteral("deep"), left);
        h.band(QStringLiteral("right"), outer);
        Column *c = h.column(QStringLiteral("c"));
        h.layout.setParent(c, outer);
        QCOMPARE(h.layout.getParent(c), deep);

        Header g;
        Column *p = g.column(QStringLiteral("p"));
        Column *q = g.column(QStringLiteral("q"));
        Column *bandOverColumns = g.band(QStringLiteral("b"));
        g.layout.setParent(bandOverColumns, nullptr); // no change: already top level
        Column *holder = g.band(QStringLiteral("holder"));
        g.layout.removeItem(holder);
        g.layout.setParent(p, bandOverColumns);
        QCOMPARE(g.layout.getParent(p), bandOverColumns);
        Column *wrap = g.band(QStringLiteral("wrap"));
        g.layout.setParent(wrap, bandOverColumns);
        // The band's columns moved into the band put beside them.
        QCOMPARE(g.layout.getParent(p), wrap);
        QCOMPARE(g.names(static_cast<GridGroupColumnHeaderItem *>(g.layout.getItem(bandOverColumns))->items()),
                 (QStringList { "wrap" }));
        Q_UNUSED(q);
    }
}

void tst_GridColumnHeaderLayout::orderQueries()
{
    Header h;
    Column *a = h.column(QStringLiteral("a"), 50);
    Column *b = h.column(QStringLiteral("b"), 50);
    Column *c = h.column(QStringLiteral("c"), 50);
    Column *d = h.column(QStringLiteral("d"), 50);
    h.layout.setAreaSize(QSize(500, 30));
    QCOMPARE(h.layout.getNextColumn(nullptr), a);
    QCOMPARE(h.layout.getPrevColumn(nullptr), d);
    QCOMPARE(h.navigation(), (QStringList { "a", "b", "c", "d" }));
    QVERIFY(h.layout.isShowingFirst(a));
    QVERIFY(h.layout.isShowingLast(d));

    // Inside one batch a search sees the order the batch made, not the one
    // of the last layout pass.
    h.layout.setVisualIndex(d, 0);
    b->setVisible(false);
    h.layout.changed();
    QCOMPARE(h.navigation(), (QStringList { "d", "a", "c" }));
    QCOMPARE(h.layout.getNextColumn(nullptr), d);
    QCOMPARE(h.layout.getPrevColumn(a), d);
    QCOMPARE(h.layout.getPrevColumn(d), nullptr);
    // A hidden anchor is not in the order: navigation starts over.
    QCOMPARE(h.layout.getNextColumn(b), d);
    QCOMPARE(h.layout.getPrevColumn(b), c);
    QCOMPARE(h.layout.getNext(a), c);
    QCOMPARE(h.layout.getPrevious(c), a);
    QCOMPARE(h.layout.getPrevious(d), nullptr);
    QCOMPARE(h.layout.firstSibling(c), d);
    QCOMPARE(h.layout.lastSibling(a), c);
    QVERIFY(h.layout.isShowingFirst(d));
    QVERIFY(!h.layout.isShowingFirst(a));
    QVERIFY(!h.layout.isShowingLast(b));
    QVERIFY(h.layout.getItem(d)->isColumnFirstAtView());

    // Bands: row by row inside each band, bands in order.
    Header g;
    Column *left = g.band(QStringLiteral("left"));
    Column *right = g.band(QStringLiteral("right"));
    Column *r0 = g.column(QStringLiteral("r0"), -1, right, 0);
    Column *l1 = g.column(QStringLiteral("l1"), -1, left, 1);
    g.column(QStringLiteral("l0"), -1, left, 0);
    Column *l1b = g.column(QStringLiteral("l1b"), -1, left, 1);
    QCOMPARE(g.navigation(), (QStringList { "l0", "l1", "l1b", "r0" }));
    QVERIFY(g.layout.isShowingFirst(l1));
    QVERIFY(g.layout.isShowingLast(l1b));
    // First of its own row in the first band: first at view.
    QVERIFY(g.layout.getItem(l1)->isColumnFirstAtView());
    QVERIFY(!g.layout.getItem(l1b)->isColumnFirstAtView());
    QVERIFY(g.layout.isShowingFirst(r0));
    QVERIFY(!g.layout.getItem(r0)->isColumnFirstAtView());
    right->setVisible(false);
    g.layout.changed();
    QCOMPARE(g.navigation(), (QStringList { "l0", "l1", "l1b" }));
    Q_UNUSED(left);
}

void tst_GridColumnHeaderLayout::bestFit()
{
    Header h;
    Column *band = h.band(QStringLiteral("band"));
    Column *a = h.column(QStringLiteral("a"), 100, band, 0);
    Column *b = h.column(QStringLiteral("b"), 100, band, 0);
    Column *c = h.column(QStringLiteral("c"), 100, band, 1);
    Column *solo = h.column(QStringLiteral("solo"), 100);
    h.layout.removeItem(solo); // a column never stands beside bands
    h.context.hints.insert(a, QSize(70, 20));
    h.context.hints.insert(b, QSize(45, 20));
    h.context.hints.insert(c, QSize(300, 20));
    h.context.hints.insert(band, QSize(90, 20));
    h.layout.updateMetrics(true);
    h.layout.bestFit(Zarvel::FitToHeader);
    QCOMPARE(h.widths({ a, b, c }), (QList<int> { 70, 45, 300 }));
    // The band is as wide as its widest row.
    QCOMPARE(h.layout.getWidth(band), 300);

    // Fitting stays within the limits, zoomed.
    h.context.zoom = 2.0;
    a->setMaxWidth(30);
    h.layout.updateMetrics(true);
    h.layout.bestFit(a, Zarvel::FitToHeader);
    QCOMPARE(h.layout.getWidth(a), 60);
    Column stranger(QStringLiteral("x"));
    h.layout.bestFit(&stranger, Zarvel::FitToHeader);
}

void tst_GridColumnHeaderLayout::verticalRowsShareWidths()
{
    Header h;
    Column *b1 = h.band(QStringLiteral("b1"));
    Column *b2 = h.band(QStringLiteral("b2"));
    Column *x0 = h.column(QStringLiteral("x0"), -1, b1, 0);
    Column *x1 = h.column(QStringLiteral("x1"), -1, b1, 1);
    Column *y1 = h.column(QStringLiteral("y1"), -1, b2, 1);
    Column *y0 = h.column(QStringLiteral("y0"), -1, b2, 0);
    const QList<int> own { 100, 120, 70, 90 };
    const QList<Column *> all { x0, x1, y1, y0 };
    for (int i = 0; i < all.size(); ++i)
        h.layout.getItem(all.at(i))->setWidth(own.at(i));
    QCOMPARE(h.widths(all), own);
    h.layout.setVertical(true);
    h.layout.updateMetrics(true);
    h.layout.setAreaSize(QSize(300, 600));
    // Row 1 of every band takes the width of the first such column.
    QCOMPARE(h.layout.getWidth(y1), 120);
    QCOMPARE(h.layout.alignementItem(h.layout.getItem(y1)), h.layout.getItem(x1));
    QVERIFY(h.layout.setWidth(y1, 150));
    QCOMPARE(h.layout.getWidth(x1), 150);
    QCOMPARE(h.layout.getWidth(y1), 150);
    QCOMPARE(h.layout.getWidth(y0), 100);
    // Their limits are common: the largest minimum of the row.
    Column *x1b = h.column(QStringLiteral("x1b"), 80, b1, 1);
    x1b->setMinWidth(200);
    h.layout.updateMetrics(true);
    QCOMPARE(h.layout.getItem(x1)->minWidth(), 200);
    QCOMPARE(h.layout.getItem(y1)->minWidth(), 200);
    QCOMPARE(h.layout.getItem(y1)->maxWidth(), ZvlGridMaxTableColumnWidth);
    Q_UNUSED(b2);
}

void tst_GridColumnHeaderLayout::nestedBandGeometry_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<bool>("transposes"); // a band's later rows are not stretched across a vertical header

    QTest::newRow("two nested siblings") << "A[A1[c0 c1] A2[c2]] B[c3]" << true;
    QTest::newRow("three levels") << "A[A1[A11[c0 c1 c2] A12[c3]] A2[c4]] B[c5 c6]" << true;
    QTest::newRow("root band after a deep one") << "A[A1[A11[c0] A12[c1 c2]]] B[B1[c3]] C[c4]" << true;
    QTest::newRow("tall first sibling") << "A[A1[c0 c1 c2 c3] A2[c4]] B[c5]" << true;
    QTest::newRow("band rows") << "A[A1[c0 c1 / c2] A2[c3 / c4 c5]] B[c6 / c7]" << false;
    QTest::newRow("columns beside bands") << "c0 A[A1[c1 c2] A2[c3]] c4" << true;
}

// Every header cell keeps clear of every other, and a band's children stand
// within its extent along the header and beyond its own cell across it, in
// both orientations; the vertical header is the horizontal one turned.
void tst_GridColumnHeaderLayout::nestedBandGeometry()
{
    QFETCH(QString, tree);
    QFETCH(bool, transposes);

    QHash<QString, QRect> shown[2];
    for (const bool vertical : { false, true }) {
        Header h;
        h.layout.setVertical(vertical);
        build(h, tree);
        h.layout.updateMetrics(true);
        // Cells as wide as a header row is high, so the two headers are
        // each other's transposition.
        for (const auto &c : h.owned)
            h.layout.getItem(c.get())->setWidth(20);
        h.layout.setAreaSize(QSize(2000, 2000));

        QList<GridColumnHeaderItem *> all = h.layout.allItems().values();
        const QString orientation = vertical ? QStringLiteral("vertical") : QStringLiteral("horizontal");
        for (const GridColumnHeaderItem *item : std::as_const(all)) {
            const QRect r = item->rect();
            const QString name = item->column()->caption();
            QVERIFY2(r.isValid(), qPrintable(orientation + u' ' + name));
            QVERIFY2(QRect(QPoint(0, 0), h.layout.viewSize()).contains(r), qPrintable(orientation + u' ' + name));
            shown[vertical].insert(name, r);
            for (const GridColumnHeaderItem *other : std::as_const(all)) {
                if (other != item && r.intersects(other->rect()))
                    QFAIL(qPrintable(QStringLiteral("%1: %2 %3 overlaps %4 %5")
                                         .arg(orientation, name, text(r), other->column()->caption(),
                                              text(other->rect()))));
            }
            if (const GridGroupColumnHeaderItem *band = item->parent()) {
                const QRect p = band->rect();
                const bool along = vertical ? (r.top() >= p.top() && r.bottom() <= p.bottom())
                                            : (r.left() >= p.left() && r.right() <= p.right());
                const bool beyond = vertical ? r.left() > p.right() : r.top() > p.bottom();
                QVERIFY2(along && beyond, qPrintable(QStringLiteral("%1: %2 outside %3").arg(orientation, name,
                                                                                          band->column()->caption())));
            }
        }
    }
    if (transposes) {
        for (auto it = shown[false].cbegin(); it != shown[false].cend(); ++it)
            QCOMPARE(shown[true].value(it.key()), transposed(it.value()));
    }
}

void tst_GridColumnHeaderLayout::bandsHoldTheirColumns_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("nested");
    QTest::newRow("zoom 1") << 1.0 << false;
    QTest::newRow("zoom 1.5") << 1.5 << false;
    QTest::newRow("nested, zoom 1") << 1.0 << true;
    QTest::newRow("nested, zoom 1.25") << 1.25 << true;
}

// A column's width survives joining a band and being set in a batch; the
// band follows, and undoing a step gives back the layout it started from.
void tst_GridColumnHeaderLayout::bandsHoldTheirColumns()
{
    QFETCH(double, zoom);
    QFETCH(bool, nested);

    Header h;
    h.context.zoom = zoom;
    Column *outer = h.band(QStringLiteral("outer"));
    Column *band = nested ? h.band(QStringLiteral("inner"), outer) : outer;
    Column *a = h.column(QStringLiteral("a"));
    Column *b = h.column(QStringLiteral("b"));
    Column *c = h.column(QStringLiteral("c"));
    h.layout.updateMetrics(true);
    QVERIFY(h.layout.setWidth(a, 90));
    QVERIFY(h.layout.setWidth(b, 150));
    QVERIFY(h.layout.setWidth(c, 40));
    h.layout.setAreaSize(QSize(800, 100));
    const QList<Column *> columns { a, b, c };
    const QList<int> own = h.widths(columns);
    QCOMPARE(own, (QList<int> { 90, 150, 40 }));

    // Joining: the band widens to hold the row, whatever it was before.
    h.layout.setParent(a, band);
    h.layout.realign();
    const QList<int> oneIn = h.widths(columns);
    const QRect aAlone = h.layout.getItem(a)->rect();
    QCOMPARE(h.layout.getWidth(a), 90);
    QCOMPARE(h.layout.getWidth(band), 90);
    h.layout.setParent(b, band);
    h.layout.realign();
    QCOMPARE(h.widths(columns), own);
    QCOMPARE(h.layout.getWidth(band), 240);
    QCOMPARE(h.layout.getWidth(outer), 240);

    // A second row is as wide as the band; the band holds its widest row.
    h.layout.setParent(c, band);
    h.layout.setRowIndex(c, 1);
    h.layout.updateMetrics(true);
    h.layout.realign();
    QCOMPARE(h.layout.getWidth(band), 240);
    QCOMPARE(h.widths({ a, b }), (QList<int> { 90, 150 }));
    QCOMPARE(h.layout.getWidth(c), 240);

    // Set in a batch: the width holds and the bands follow, growing and
    // shrinking alike.
    h.context.updating = true;
    QVERIFY(h.layout.setWidth(b, 200));
    h.context.updating = false;
    h.layout.realign();
    QCOMPARE(h.widths({ a, b }), (QList<int> { 90, 200 }));
    QCOMPARE(h.layout.getWidth(band), 290);
    QCOMPARE(h.layout.getWidth(outer), 290);
    h.context.updating = true;
    QVERIFY(h.layout.setWidth(b, 150));
    h.context.updating = false;
    h.layout.realign();
    QCOMPARE(h.widths({ a, b }), (QList<int> { 90, 150 }));
    QCOMPARE(h.layout.getWidth(band), 240);

    // Leaving: the band closes up to what stays, as if the others had never
    // joined, and the band they go to holds them at their widths.
    Column *spare = h.band(QStringLiteral("spare"));
    h.layout.setRowIndex(c, 0);
    h.layout.setParent(c, spare);
    h.layout.setParent(b, spare);
    h.layout.updateMetrics(true);
    h.layout.realign();
    QCOMPARE(h.widths(columns), oneIn);
    QCOMPARE(h.layout.getWidth(band), 90);
    QCOMPARE(h.layout.getItem(a)->rect(), aAlone);
    QCOMPARE(h.layout.getWidth(spare), 190);
}

void tst_GridColumnHeaderLayout::cloneAndSavedState()
{
    Header h;
    h.context.autoWidth = true;
    Column *band = h.band(QStringLiteral("band"));
    Column *a = h.column(QStringLiteral("a"), 120, band, 0);
    Column *b = h.column(QStringLiteral("b"), 80, band, 1);
    Column *other = h.band(QStringLiteral("other"));
    Column *c = h.column(QStringLiteral("c"), 100, other, 0);
    h.layout.updateMetrics(true);
    h.layout.setAreaSize(QSize(333, 100));

    std::unique_ptr<GridColumnHeaderLayout> copy(h.layout.clone());
    QCOMPARE(copy->areaSize(), h.layout.areaSize());
    QCOMPARE(copy->viewSize(), h.layout.viewSize());
    QCOMPARE(copy->vertical(), h.layout.vertical());
    QCOMPARE(copy->itemRowCount(), h.layout.itemRowCount());
    QCOMPARE(copy->allItems().size(), h.layout.allItems().size());
    for (const Column *col : { band, a, b, other, c }) {
        QVERIFY(copy->getItem(col) != h.layout.getItem(col));
        QCOMPARE(copy->getItem(col)->layout(), copy.get());
        QCOMPARE(copy->getWidth(col), h.layout.getWidth(col));
        QCOMPARE(copy->getItem(col)->rect(), h.layout.getItem(col)->rect());
        QCOMPARE(copy->getParent(col), h.layout.getParent(col));
        QCOMPARE(copy->getRowIndex(col), h.layout.getRowIndex(col));
    }
    QCOMPARE(Header().names(copy->items()), h.names(h.layout.items()));
    QCOMPARE(copy->getNextColumn(nullptr), a);

    // Resizing the copy leaves the real header as it was.
    const int before = h.layout.getWidth(a);
    QVERIFY(copy->setWidth(a, 40));
    copy->realign();
    QCOMPARE(copy->getWidth(a), 40);
    QCOMPARE(h.layout.getWidth(a), before);

    h.layout.saveState();
    const QList<double> saved = unzoomedWidths(h.layout, h.owned);
    h.layout.setWidth(c, 20);
    h.layout.setWidth(a, 300);
    QVERIFY(unzoomedWidths(h.layout, h.owned) != saved);
    h.layout.restoreState();
    QCOMPARE(unzoomedWidths(h.layout, h.owned), saved);
    h.layout.realign();
    QCOMPARE(copy->getWidth(band) + copy->getWidth(other), 333);
    QCOMPARE(h.layout.getWidth(band) + h.layout.getWidth(other), 333);
}

void tst_GridColumnHeaderLayout::randomisedSumsAndHistory_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : { 1u, 7u, 42u, 1234u, 98765u, 31337u })
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

// Many random trees, limits, zooms, areas and resizes: rows always fill
// their width exactly when their limits allow, and the widths reached for
// an area do not depend on the areas visited before.
void tst_GridColumnHeaderLayout::randomisedSumsAndHistory()
{
    QFETCH(quint32, seed);
    QRandomGenerator rng(seed);
    int feasible = 0;
    int rows = 0;
    for (int round = 0; round < 60; ++round) {
        Header h;
        h.context.autoWidth = true;
        h.context.zoom = QList<double> { 1.0, 1.25, 1.5, 2.0, 0.8 }.at(rng.bounded(5));
        QList<Column *> columns;
        auto addColumn = [&](Column *parent, int row) {
            Column *c = h.column(QStringLiteral("c%1").arg(h.owned.size()), -1, parent, row);
            c->setMinWidth(10 + rng.bounded(40));
            if (rng.bounded(3) == 0)
                c->setMaxWidth(c->minWidth() + 20 + rng.bounded(200));
            c->setAutoWidth(rng.bounded(8) != 0);
            columns.append(c);
        };
        if (rng.bounded(2) == 0) {
            for (int i = 1 + rng.bounded(6); i > 0; --i)
                addColumn(nullptr, 0);
        } else {
            for (int i = 1 + rng.bounded(3); i > 0; --i) {
                Column *band = h.band(QStringLiteral("b%1").arg(h.owned.size()));
                const int nested = rng.bounded(3) == 0 ? 1 + rng.bounded(2) : 0;
                QList<Column *> holders { band };
                if (nested) {
                    holders.clear();
                    for (int n = 0; n < nested; ++n)
                        holders.append(h.band(QStringLiteral("b%1").arg(h.owned.size()), band));
                }
                for (Column *holder : holders) {
                    for (int k = 1 + rng.bounded(5); k > 0; --k)
                        addColumn(holder, rng.bounded(3));
                }
            }
        }
        h.layout.updateMetrics(true);
        for (Column *c : columns)
            h.layout.getItem(c)->setWidth(20 + rng.bounded(200));
        h.layout.updateMetrics(true);

        auto check = [&](const char *step) {
            QString failure;
            int topMin = 0;
            int topMax = 0;
            int topSum = 0;
            for (const GridColumnHeaderItem *item : h.layout.items()) {
                if (!item->isVisible())
                    continue;
                const bool fixed = !item->column()->autoWidth();
                topMin += fixed ? item->width() : std::min(item->minWidth(), item->maxWidth());
                topMax += fixed ? item->width() : item->maxWidth();
                topSum += item->width();
            }
            const int area = h.layout.areaSize().width();
            if (area >= topMin && area <= topMax) {
                ++feasible;
                if (topSum != area)
                    failure = QStringLiteral("top level sums to %1, not %2").arg(topSum).arg(area);
            }
            ++rows;
            rows += checkSums(h.layout, h.layout.items(), area, feasible, failure);
            if (!failure.isEmpty())
                QFAIL(qPrintable(QStringLiteral("seed %1 round %2 %3: %4").arg(seed).arg(round).arg(step, failure)));
        };

        const int base = 150 + rng.bounded(900);
        h.layout.setAreaSize(QSize(base, 200));
        check("first area");
        const QList<double> reached = unzoomedWidths(h.layout, h.owned);

        // Grow and shrink through other areas and come back.
        for (int step = 0; step < 6; ++step) {
            h.layout.setAreaSize(QSize(60 + rng.bounded(1500), 200));
            check("other area");
        }
        h.layout.setAreaSize(QSize(base, 200));
        QCOMPARE(unzoomedWidths(h.layout, h.owned), reached);

        // A zoom there and back leaves the layout as it was.
        const double zoom = h.context.zoom;
        h.context.zoom = 1.75;
        h.layout.updateMetrics(true);
        h.layout.setAreaSize(QSize(base, 200));
        h.context.zoom = zoom;
        h.layout.updateMetrics(true);
        h.layout.setAreaSize(QSize(base, 200));
        QCOMPARE(unzoomedWidths(h.layout, h.owned), reached);

        // User resizes keep every row exact, and the layout they leave is
        // the same after growing and after shrinking back to the area.
        for (int resize = 0; resize < 4; ++resize) {
            Column *c = columns.at(rng.bounded(int(columns.size())));
            h.layout.setWidth(c, 10 + rng.bounded(300));
            h.layout.realign();
            check("resize");
            const QList<double> afterResize = unzoomedWidths(h.layout, h.owned);
            h.layout.setAreaSize(QSize(base + 400, 200));
            h.layout.setAreaSize(QSize(base, 200));
            QCOMPARE(unzoomedWidths(h.layout, h.owned), afterResize);
            h.layout.setAreaSize(QSize(std::max(10, base - 100), 200));
            h.layout.setAreaSize(QSize(base, 200));
            QCOMPARE(unzoomedWidths(h.layout, h.owned), afterResize);
        }
    }
    // Most rows could be checked: the test is not vacuous.
    QVERIFY2(feasible * 2 > rows, qPrintable(QStringLiteral("%1 of %2 rows checked").arg(feasible).arg(rows)));
}

QTEST_MAIN(tst_GridColumnHeaderLayout)
#include "tst_gridcolumnheaderlayout.moc"
