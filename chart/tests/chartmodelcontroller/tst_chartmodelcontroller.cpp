// SPDX-License-Identifier: MIT
#include "testseries.h"

#include <chartmodelcontroller.h>
#include <chartmodelcontroller_p.h>

#include <QtCore/QAbstractTableModel>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>

#include <functional>

namespace {

// A table of numbers that can move rows and columns (the standard item
// model cannot), driving the binding only through Qt's model signals.
class GridModel : public QAbstractTableModel
{
public:
    explicit GridModel(int rows, int columns, QObject *parent = nullptr)
        : QAbstractTableModel(parent)
    {
        m_cells.resize(rows, QList<double>(columns));
        for (auto &row : m_cells)
            for (double &v : row)
                v = next();
        m_columns = columns;
    }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_cells.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : m_columns; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
            return {};
        return m_cells[index.row()][index.column()];
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole)
            return false;
        m_cells[index.row()][index.column()] = value.toDouble();
        emit dataChanged(index, index);
        return true;
    }
    // Many cells at once, announced as one block.
    void fillBlock(int row, int column, int rows, int columns)
    {
        for (int r = row; r < row + rows; ++r)
            for (int c = column; c < column + columns; ++c)
                m_cells[r][c] = next();
        emit dataChanged(index(row, column), index(row + rows - 1, column + columns - 1));
    }
    bool insertRows(int row, int count, const QModelIndex &parent = {}) override
    {
        beginInsertRows(parent, row, row + count - 1);
        for (int i = 0; i < count; ++i) {
            QList<double> cells(m_columns);
            for (double &v : cells)
                v = next();
            m_cells.insert(row, cells);
        }
        endInsertRows();
        return true;
    }
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override
    {
        beginRemoveRows(parent, row, row + count - 1);
        m_cells.remove(row, count);
        endRemoveRows();
        return true;
    }
    bool moveRows(const QModelIndex &, int source, int count, const QModelIndex &, int destination) override
    {
        if (!beginMoveRows({}, source, source + count - 1, {}, destination))
            return false;
        const QList<QList<double>> moved = m_cells.mid(source, count);
        m_cells.remove(source, count);
        const int at = destination > source ? destination - count : destination;
        for (int i = 0; i < count; ++i)
            m_cells.insert(at + i, moved[i]);
        endMoveRows();
        return true;
    }
    bool insertColumns(int column, int count, const QModelIndex &parent = {}) override
    {
        beginInsertColumns(parent, column, column + count - 1);
        for (auto &row : m_cells)
            for (int i = 0; i < count; ++i)
                row.insert(column, next());
        m_columns += count;
        endInsertColumns();
        return true;
    }
    bool removeColumns(int column, int count, const QModelIndex &parent = {}) override
    {
        beginRemoveColumns(parent, column, column + count - 1);
        for (auto &row : m_cells)
            row.remove(column, count);
        m_columns -= count;
        endRemoveColumns();
        return true;
    }
    bool moveColumns(const QModelIndex &, int source, int count, const QModelIndex &, int destination) override
    {
        if (!beginMoveColumns({}, source, source + count - 1, {}, destination))
            return false;
        const int at = destination > source ? destination - count : destination;
        for (auto &row : m_cells) {
            const QList<double> moved = row.mid(source, count);
            row.remove(source, count);
            for (int i = 0; i < count; ++i)
                row.insert(at + i, moved[i]);
        }
        endMoveColumns();
        return true;
    }
    void resetTo(int rows, int columns)
    {
        beginResetModel();
        m_columns = columns;
        m_cells.clear();
        m_cells.resize(rows, QList<double>(columns));
        for (auto &row : m_cells)
            for (double &v : row)
                v = next();
        endResetModel();
    }
    void sortByColumn(int column)
    {
        emit layoutAboutToBeChanged();
        std::stable_sort(m_cells.begin(), m_cells.end(),
                         [column](const QList<double> &a, const QList<double> &b) { return a[column] < b[column]; });
        emit layoutChanged();
    }

private:
    double next() { return ++m_serial + 0.25; }

    QList<QList<double>> m_cells;
    int m_columns = 0;
    int m_serial = 0;
};

// A series kind's side of the binding, as simple as one can be: a reload
// reads every point afresh; a changed cell rewrites its point's Y.
class TestControllerPrivate : public ChartModelControllerPrivate
{
public:
    void modelChanged(QModelIndex topLeft, QModelIndex bottomRight) override
    {
        ChartDataTablePrivate *data = table();
        if (!model || !data)
            return;
        const bool vertical = orientation == Qt::Vertical;
        const int from = vertical ? topLeft.row() : topLeft.column();
        const int to = vertical ? bottomRight.row() : bottomRight.column();
        for (int along = from; along <= to; ++along) {
            const int n = along - beginPos();
            ChartDataPoint *point = data->at(n);
            if (!point)
                continue;
            const QModelIndex y = modelIndexY(n);
            if (y.isValid())
                point->setValueY(y.data().toDouble());
        }
    }
    void reloadData() override
    {
        ++reloads;
        ChartDataTablePrivate *data = table();
        data->clear();
        for (int n = 0;; ++n) {
            const QModelIndex x = modelIndexX(n);
            const QModelIndex y = modelIndexY(n);
            if (!x.isValid() || !y.isValid())
                break;
            insertPoint(n, x, y);
        }
    }
    int reloads = 0;
};

struct Binding
{
    QPointer<TestSeries> series = new TestSeries;
    TestControllerPrivate *d = new TestControllerPrivate;
    ChartModelController *controller = new ChartModelController(*d, series);
    ~Binding() { delete series; }
};

QList<double> pointsOf(const ChartSeries *series)
{
    QList<double> values;
    for (const ChartDataPoint *point : series->data()->data())
        values.append(point->valueY());
    return values;
}

// What the series should show, read from the model alone.
struct Window
{
    Qt::Orientation orientation = Qt::Vertical;
    int begin = ChartModelController::DEFAULT_RANGE;
    int end = ChartModelController::DEFAULT_RANGE;
    int yColumn = -1; // stored; -1 means the second column (row) when there is one
    int xColumn = -1;
};

QList<double> expected(const QAbstractItemModel &model, const Window &w)
{
    const bool vertical = w.orientation == Qt::Vertical;
    const int along = vertical ? model.rowCount() : model.columnCount();
    const int across = vertical ? model.columnCount() : model.rowCount();
    const int y = w.yColumn != -1 ? w.yColumn : (across >= 2 ? 1 : -1);
    const int x = w.xColumn != -1 ? w.xColumn : (across >= 1 ? 0 : -1);
    QList<double> values;
    if (y < 0 || y >= across || x < 0 || x >= across)
        return values;
    const int first = w.begin == ChartModelController::DEFAULT_RANGE ? 0 : w.begin;
    const int last = w.end == ChartModelController::DEFAULT_RANGE ? along - 1 : std::min(w.end, along - 1);
    for (int p = first; p <= last; ++p)
        values.append((vertical ? model.index(p, y) : model.index(y, p)).data().toDouble());
    return values;
}

} // namespace

class tst_ChartModelController : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void randomSequences_data();
    void randomSequences();
    void acrossChanges();
    void rangeWindow();
    void secondModelLetsFirstGo();
    void modelDeletedWhileBound();
    void seriesDeletedWhileBound();
    void seriesDeletedInsideModelSignal();
    void withoutSeries();
};

void tst_ChartModelController::defaults()
{
    Binding b;
    QCOMPARE(b.controller->orientation(), Qt::Vertical);
    QCOMPARE(b.controller->axisYColumn(), -1);
    int begin = 0;
    int end = 0;
    b.controller->rowRange(begin, end);
    QCOMPARE(begin, ChartModelController::DEFAULT_RANGE);

    QStandardItemModel one(5, 1);
    b.controller->setModel(&one);
    QCOMPARE(b.controller->axisXColumn(), 0);
    QCOMPARE(b.controller->axisYColumn(), -1);
    QCOMPARE(b.series->data()->count(), 0);

    GridModel model(5, 2);
    b.controller->setModel(&model);
    QCOMPARE(b.controller->axisYColumn(), 1);
    b.controller->rowRange(begin, end);
    QCOMPARE(begin, 0);
    QCOMPARE(end, 5);
    QCOMPARE(b.d->beginPos(), 0);
    QVERIFY(!b.d->modelIndexX(5).isValid());
    QVERIFY(b.d->modelIndexY(4).isValid());
    QCOMPARE(pointsOf(b.series), expected(model, Window()));
    QCOMPARE(b.series->data()->count(), 5);
    QVERIFY(b.d->isLabelIndex(model.index(3, 1)));
    QVERIFY(b.d->isValueIndex(model.index(3, 0)));
    QVERIFY(!b.d->isValueIndex(model.index(3, 1)));
}

// Random sequences of model changes; after every step the series must show
// exactly what the model holds in the bound window.
void tst_ChartModelController::randomSequences_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("yColumn");
    const int unset = ChartModelController::DEFAULT_RANGE;
    struct Shape
    {
        const char *name;
        int begin;
        int end;
        int y;
    };
    const Shape shapes[] = {
        {"whole", unset, unset, -1}, {"0-9", 0, 9, -1},   {"3-12", 3, 12, -1},
        {"5-open", 5, unset, -1},    {"y=2", unset, unset, 2}, {"2-6 y=0", 2, 6, 0},
    };
    for (quint32 seed = 1; seed <= 6; ++seed) {
        for (const Shape &shape : shapes) {
            for (Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
                QTest::addRow("%s %s seed %u", o == Qt::Vertical ? "rows" : "columns", shape.name, seed)
                    << seed << int(o) << shape.begin << shape.end << shape.y;
            }
        }
    }
}

void tst_ChartModelController::randomSequences()
{
    QFETCH(quint32, seed);
    QFETCH(int, orientation);
    QFETCH(int, begin);
    QFETCH(int, end);
    QFETCH(int, yColumn);
    const bool vertical = orientation == Qt::Vertical;
    QRandomGenerator random(seed);

    GridModel model(vertical ? 8 : 4, vertical ? 4 : 8);
    Binding b;
    Window w;
    w.orientation = Qt::Orientation(orientation);
    w.begin = begin;
    w.end = end;
    w.yColumn = yColumn;
    b.controller->setOrientation(w.orientation);
    b.controller->setModel(&model);
    if (vertical) {
        b.controller->setRowRange(begin, end);
        b.controller->setAxisYColumn(yColumn);
    } else {
        b.controller->setColumnRange(begin, end);
        b.controller->setAxisYRow(yColumn);
    }
    QCOMPARE(pointsOf(b.series), expected(model, w));

    for (int step = 0; step < 80; ++step) {
        const int along = vertical ? model.rowCount() : model.columnCount();
        const int across = vertical ? model.columnCount() : model.rowCount();
        QString what;
        const auto insertAlong = [&](int at, int n) {
            vertical ? model.insertRows(at, n) : model.insertColumns(at, n);
        };
        const auto removeAlong = [&](int at, int n) {
            vertical ? model.removeRows(at, n) : model.removeColumns(at, n);
        };
        switch (random.bounded(10)) {
        case 0:
        case 1: {
            const int at = random.bounded(along + 1);
            const int n = 1 + random.bounded(along > 30 ? 2 : 5);
            what = QStringLiteral("insert %1 at %2").arg(n).arg(at);
            insertAlong(at, n);
            break;
        }
        case 2:
        case 3: {
            if (along == 0)
                continue;
            const int at = random.bounded(along);
            const int n = 1 + random.bounded(std::min(along - at, 6));
            what = QStringLiteral("remove %1 at %2").arg(n).arg(at);
            removeAlong(at, n);
            break;
        }
        case 4: {
            if (along < 2)
                continue;
            const int source = random.bounded(along);
            const int n = 1 + random.bounded(std::min(along - source, 3));
            int destination = random.bounded(along + 1);
            if (destination >= source && destination <= source + n)
                destination = destination < along / 2 ? along : 0;
            what = QStringLiteral("move %1 from %2 to %3").arg(n).arg(source).arg(destination);
            vertical ? model.moveRows({}, source, n, {}, destination)
                     : model.moveColumns({}, source, n, {}, destination);
            break;
        }
        case 5:
        case 6: {
            if (along == 0 || across == 0)
                continue;
            const int p = random.bounded(along);
            const int c = random.bounded(across);
            what = QStringLiteral("set %1, %2").arg(p).arg(c);
            model.setData(vertical ? model.index(p, c) : model.index(c, p), random.bounded(1000) + 0.5);
            break;
        }
        case 7: {
            if (along < 2 || across == 0)
                continue;
            const int p = random.bounded(along - 1);
            const int n = 1 + random.bounded(along - p);
            what = QStringLiteral("block of %1 at %2").arg(n).arg(p);
            vertical ? model.fillBlock(p, 0, n, across) : model.fillBlock(0, p, across, n);
            break;
        }
        case 8: {
            // Across: columns for row points. Keep at least the Y column.
            const int at = random.bounded(across + 1);
            if (random.bounded(2) && across > 3) {
                const int removeAt = random.bounded(across);
                what = QStringLiteral("remove across at %1").arg(removeAt);
                vertical ? model.removeColumns(removeAt, 1) : model.removeRows(removeAt, 1);
            } else {
                what = QStringLiteral("insert across at %1").arg(at);
                vertical ? model.insertColumns(at, 1) : model.insertRows(at, 1);
            }
            break;
        }
        case 9:
            if (random.bounded(3) == 0) {
                const int n = random.bounded(20);
                what = QStringLiteral("reset to %1").arg(n);
                vertical ? model.resetTo(n, 4) : model.resetTo(4, n);
            } else if (vertical && across > 0) {
                what = QStringLiteral("sort");
                model.sortByColumn(across - 1);
            } else {
                continue;
            }
            break;
        }
        const QList<double> actual = pointsOf(b.series);
        const QList<double> wanted = expected(model, w);
        if (actual != wanted) {
            QString message;
            QDebug(&message) << "step" << step << what << "series" << actual << "model" << wanted;
            QFAIL(qPrintable(message));
        }
    }
}

void tst_ChartModelController::acrossChanges()
{
    GridModel model(6, 4);
    Binding b;
    b.controller->setModel(&model);
    b.controller->setAxisYColumn(2);
    const int reloads = b.d->reloads;
    // Right of both X and Y: nothing to read again.
    model.insertColumns(3, 2);
    QCOMPARE(b.d->reloads, reloads);
    model.removeColumns(4, 1);
    QCOMPARE(b.d->reloads, reloads);
    // Left of Y: the cells under column 2 are others now.
    model.insertColumns(1, 1);
    QCOMPARE(b.d->reloads, reloads + 1);
    Window w;
    w.yColumn = 2;
    QCOMPARE(pointsOf(b.series), expected(model, w));
}

void tst_ChartModelController::rangeWindow()
{
    GridModel model(40, 2);
    Binding b;
    b.controller->setModel(&model);
    b.controller->setRowRange(0, 9);
    Window w;
    w.begin = 0;
    w.end = 9;
    QCOMPARE(b.series->data()->count(), 10);
    QCOMPARE(b.d->sizeRange(), 10);
    const ChartDataPoint *kept = b.series->data()->at(5);
    model.insertRows(20, 11);
    QCOMPARE(pointsOf(b.series), expected(model, w));
    QCOMPARE(b.series->data()->at(5), kept); // untouched, not rebuilt
    model.removeRows(0, 3);
    QCOMPARE(pointsOf(b.series), expected(model, w));
    QCOMPARE(b.series->data()->count(), 10);
    // A reversed range holds nothing; an open end runs to the model's end.
    b.controller->setRowRange(7, 3);
    QCOMPARE(b.series->data()->count(), 0);
    b.controller->setRowRange(30);
    QCOMPARE(b.series->data()->count(), model.rowCount() - 30);
    // Everything removed and added again.
    b.controller->setRowRange();
    model.removeRows(0, model.rowCount());
    QCOMPARE(b.series->data()->count(), 0);
    model.insertRows(0, 3);
    QCOMPARE(pointsOf(b.series), expected(model, Window()));
}

void tst_ChartModelController::secondModelLetsFirstGo()
{
    auto *first = new GridModel(5, 2);
    GridModel second(3, 2);
    Binding b;
    b.controller->setModel(first);
    b.controller->setModel(&second);
    QCOMPARE(pointsOf(b.series), expected(second, Window()));
    // The first model no longer drives the series...
    first->insertRows(0, 4);
    first->setData(first->index(0, 1), 99.0);
    QCOMPARE(pointsOf(b.series), expected(second, Window()));
    // ... and its end does not unbind the second.
    delete first;
    QCOMPARE(b.controller->model(), &second);
    second.insertRows(1, 1);
    QCOMPARE(pointsOf(b.series), expected(second, Window()));
}

void tst_ChartModelController::modelDeletedWhileBound()
{
    auto *model = new GridModel(5, 2);
    Binding b;
    b.controller->setModel(model);
    const QList<double> before = pointsOf(b.series);
    delete model;
    QVERIFY(!b.controller->model());
    // The points stay; changing the binding reads nothing and does not crash.
    QCOMPARE(pointsOf(b.series), before);
    b.controller->setAxisYColumn(0);
    b.controller->setRowRange(1, 3);
    QCOMPARE(b.controller->axisYColumn(), 0);
    QCOMPARE(pointsOf(b.series), before);
}

void tst_ChartModelController::seriesDeletedWhileBound()
{
    GridModel model(5, 2);
    Binding b;
    b.controller->setModel(&model);
    QPointer<ChartModelController> controller = b.controller;
    delete b.series;
    QVERIFY(!controller);
    model.insertRows(0, 2);
    model.setData(model.index(0, 1), 3.0);
    model.removeRows(0, 4);
    model.resetTo(3, 3);

    // A controller with its own parent outlives the series it was made for.
    auto *series = new TestSeries;
    auto *d = new TestControllerPrivate;
    auto *controllerOfSeries = new ChartModelController(*d, series);
    controllerOfSeries->setModel(&model);
    QCOMPARE(series->data()->count(), 3);
    controllerOfSeries->setParent(nullptr);
    delete series;
    model.insertRows(0, 2);
    model.setData(model.index(0, 1), 3.0);
    delete controllerOfSeries;
    model.insertRows(0, 1);
}

void tst_ChartModelController::seriesDeletedInsideModelSignal()
{
    GridModel model(5, 2);
    Binding b;
    // A host reacts to the model before the binding does and drops the series.
    connect(&model, &QAbstractItemModel::rowsInserted, &model, [&b] { delete b.series; });
    b.controller->setModel(&model);
    model.insertRows(0, 2);
    QVERIFY(!b.series);
    model.setData(model.index(0, 1), 1.0);
}

void tst_ChartModelController::withoutSeries()
{
    // Under a plain parent there is no table: the model is held, nothing
    // is read.
    QObject parent;
    auto *d = new TestControllerPrivate;
    auto *controller = new ChartModelController(*d, &parent);
    GridModel model(5, 2);
    controller->setModel(&model);
    QCOMPARE(controller->model(), &model);
    QCOMPARE(d->reloads, 0);
    model.insertRows(0, 3);
    model.removeRows(0, 1);
    model.setData(model.index(0, 1), 2.0);
    controller->setModel(nullptr);
    QCOMPARE(controller->model(), &model);
}

QTEST_MAIN(tst_ChartModelController)
#include "tst_chartmodelcontroller.moc"
