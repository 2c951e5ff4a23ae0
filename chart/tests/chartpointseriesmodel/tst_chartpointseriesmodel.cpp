// SPDX-License-Identifier: MIT
// A point series bound to a QStandardItemModel: after every change made
// through the model, the series' points must equal what the model holds.
#include <chart.h>
#include <chartdata.h>
#include <chartmodelcontroller.h>
#include <chartpointseries.h>
#include <imagecompare.h>

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QRandomGenerator>
#include <QtGui/QStandardItemModel>
#include <QtTest/QTest>

#include <iterator>
#include <memory>

namespace {
QStandardItemModel *makeModel(int rows, QRandomGenerator &random)
{
    auto *model = new QStandardItemModel(rows, 2);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 2; ++c)
            model->setData(model->index(r, c), double(random.bounded(1000)) / 4);
    return model;
}

// The judge is the model itself, read with Qt's own accessors: X in the
// first column (row), Y in the second.
QString mismatch(const ChartPointSeries &series, const QAbstractItemModel &model,
                 Qt::Orientation orientation = Qt::Vertical)
{
    const ChartDataTablePrivate *table = series.data();
    const bool vertical = orientation == Qt::Vertical;
    const int along = vertical ? model.rowCount() : model.columnCount();
    if (table->count() != along)
        return QStringLiteral("%1 points for %2 rows").arg(table->count()).arg(along);
    for (int r = 0; r < along; ++r) {
        const ChartDataPoint *p = table->at(r);
        const double x = (vertical ? model.index(r, 0) : model.index(0, r)).data().toDouble();
        const double y = (vertical ? model.index(r, 1) : model.index(1, r)).data().toDouble();
        if (p->valueX() != x || p->valueY() != y)
            return QStringLiteral("row %1: (%2, %3) for (%4, %5)").arg(r).arg(p->valueX()).arg(p->valueY()).arg(x).arg(y);
        if (p->axisLabelX() != QString::number(x, 'g', 6))
            return QStringLiteral("row %1: argument text %2").arg(r).arg(p->axisLabelX());
    }
    return {};
}

// Rows of X and Y that move and reset, which the standard item model does
// not offer.
class Pairs : public QAbstractTableModel
{
public:
    explicit Pairs(int rows)
    {
        for (int r = 0; r < rows; ++r)
            m_rows.append(QPointF(r, 100 + r));
    }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const QPointF &p = m_rows.at(index.row());
        return index.column() ? p.y() : p.x();
    }
    void setY(int row, double y)
    {
        m_rows[row].setY(y);
        emit dataChanged(index(row, 1), index(row, 1));
    }
    void moveRow(int from, int to)
    {
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
        m_rows.move(from, to);
        endMoveRows();
    }
    void reset(int rows)
    {
        beginResetModel();
        m_rows.resize(rows);
        for (int r = 0; r < rows; ++r)
            m_rows[r] = QPointF(r, 200 - r);
        endResetModel();
    }

private:
    QList<QPointF> m_rows;
};

// Six rows: X the row, Y 100 more.
QStandardItemModel *countingModel(int rows = 6, int columns = 2)
{
    auto *model = new QStandardItemModel(rows, columns);
    for (int r = 0; r < rows; ++r) {
        model->setData(model->index(r, 0), double(r));
        model->setData(model->index(r, 1), 100.0 + r);
    }
    return model;
}

QList<double> valuesY(const ChartPointSeries &series)
{
    QList<double> values;
    for (int i = 0; i < series.count(); ++i)
        values.append(series.at(i)->valueY());
    return values;
}
} // namespace

class tst_ChartPointSeriesModel : public QObject
{
    Q_OBJECT
private slots:
    void freshSeries();
    void followsModel_data();
    void followsModel();
    void changedPointKeepsAddress();
    void editAfterPointLeftModel_data();
    void editAfterPointLeftModel();
    void argumentText_data();
    void argumentText();
    void cellValues();
    void modelDeletedWhileBound();
    void seriesDeletedWhileBound();
    void modelDeletedWhileShown();
    void editReachesEveryReader_data();
    void editReachesEveryReader();
    void editThenHostChange_data();
    void editThenHostChange();
    void editThenModelShape_data();
    void editThenModelShape();
    void manyEditsOfRepeatedRows();
    void editsOutsideBoundCells();
    void blockEditReadsYCell();
    void editsAfterSettingsAndShape();
    void editThenModelDeleted();
    void editThenSeriesDeleted();
    void copiesOutliveTheirSeries();
    void editsPainted();
};

void tst_ChartPointSeriesModel::freshSeries()
{
    ChartPointSeries series;
    QCOMPARE(series.model(), nullptr);
    ChartModelController *controller = series.modelController();
    QVERIFY(controller);
    QCOMPARE(series.modelController(), controller);
    QCOMPARE(controller->parent(), &series);
}

void tst_ChartPointSeriesModel::followsModel_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("rows");
    // Small tables, and tables whose points fill several storage blocks.
    for (quint32 seed : {1u, 2u, 3u, 4u, 5u, 6u})
        QTest::addRow("seed %u", seed) << seed << 8;
    for (quint32 seed : {7u, 8u, 9u})
        QTest::addRow("seed %u, 300 rows", seed) << seed << 300;
}

// Random inserts, removals and edits (single cells and blocks), each step
// compared with the model.
void tst_ChartPointSeriesModel::followsModel()
{
    QFETCH(quint32, seed);
    QFETCH(int, rows);
    QRandomGenerator random(seed);
    std::unique_ptr<QStandardItemModel> model(makeModel(rows, random));
    ChartPointSeries series;
    series.setModel(model.get());
    QCOMPARE(series.model(), model.get());
    QCOMPARE(mismatch(series, *model), QString());
    for (int step = 0; step < 150; ++step) {
        const int rows = model->rowCount();
        QString what;
        switch (random.bounded(9)) {
        case 0: {
            const int at = random.bounded(rows + 1);
            const int n = 1 + random.bounded(3);
            QList<QList<QStandardItem *>> added;
            model->insertRows(at, n);
            for (int r = at; r < at + n; ++r)
                for (int c = 0; c < 2; ++c)
                    model->setData(model->index(r, c), double(random.bounded(1000)) / 4);
            what = QStringLiteral("insert %1 at %2").arg(n).arg(at);
            break;
        }
        case 1: {
            if (rows == 0)
                continue;
            const int at = random.bounded(rows);
            const int n = 1 + random.bounded(std::min(3, rows - at));
            model->removeRows(at, n);
            what = QStringLiteral("remove %1 at %2").arg(n).arg(at);
            break;
        }
        case 2:
        case 3: {
            if (rows == 0)
                continue;
            const int r = random.bounded(rows);
            const int c = random.bounded(2);
            model->setData(model->index(r, c), double(random.bounded(100000)) / 8);
            what = QStringLiteral("set %1,%2").arg(r).arg(c);
            break;
        }
        case 4: {
            // A block edit announced once: items changed with signals off.
            if (rows < 2)
                continue;
            const int top = random.bounded(rows - 1);
            const int bottom = top + 1 + random.bounded(rows - top - 1);
            {
                const QSignalBlocker blocker(model.get());
                for (int r = top; r <= bottom; ++r)
                    for (int c = 0; c < 2; ++c)
                        model->setData(model->index(r, c), double(random.bounded(1000)));
            }
            emit model->dataChanged(model->index(top, 0), model->index(bottom, 1));
            what = QStringLiteral("block %1-%2").arg(top).arg(bottom);
            break;
        }
        case 5: {
            const int n = 1 + random.bounded(70);
            model->insertRows(rows, n);
            for (int r = rows; r < rows + n; ++r)
                for (int c = 0; c < 2; ++c)
                    model->setData(model->index(r, c), double(random.bounded(1000)) / 4);
            what = QStringLiteral("append %1").arg(n);
            break;
        }
        case 6: {
            if (rows == 0)
                continue;
            const int n = 1 + random.bounded(std::min(70, rows));
            model->removeRows(rows - n, n);
            what = QStringLiteral("remove last %1").arg(n);
            break;
        }
        case 7: {
            // Y alone changed in a block and announced so: X is not read.
            if (rows == 0)
                continue;
            const int top = random.bounded(rows);
            const int bottom = top + random.bounded(rows - top);
            {
                const QSignalBlocker blocker(model.get());
                for (int r = top; r <= bottom; ++r)
                    model->setData(model->index(r, 1), double(random.bounded(1000)));
            }
            emit model->dataChanged(model->index(top, 1), model->index(bottom, 1));
            what = QStringLiteral("Y block %1-%2").arg(top).arg(bottom);
            break;
        }
        default:
            // Sorting moves every row: the points are read afresh.
            model->sort(int(random.bounded(2)), random.bounded(2) ? Qt::AscendingOrder : Qt::DescendingOrder);
            what = QStringLiteral("sort");
            break;
        }
        const QString wrong = mismatch(series, *model);
        if (!wrong.isEmpty())
            QFAIL(qPrintable(QStringLiteral("step %1 (%2): %3").arg(step).arg(what, wrong)));
    }
}

// An edit changes the point where it lives: a point pointer taken before
// stays valid and shows the new value.
void tst_ChartPointSeriesModel::changedPointKeepsAddress()
{
    QRandomGenerator random(9);
    std::unique_ptr<QStandardItemModel> model(makeModel(5, random));
    ChartPointSeries series;
    series.setModel(model.get());
    ChartDataPoint *third = series.data()->at(2);
    third->setAxisLabelX(QStringLiteral("host text"));
    model->setData(model->index(2, 1), 42.5);
    QCOMPARE(series.data()->at(2), third);
    QCOMPARE(third->valueY(), 42.5);
    // Loading gives every point its X as text: an edit restores that form.
    QCOMPARE(third->axisLabelX(), QString::number(model->index(2, 0).data().toDouble(), 'g', 6));
    // An X the host set is read again from the model by an edit of Y alone.
    third->setValueX(-1);
    model->setData(model->index(2, 1), 43.5);
    QCOMPARE(third->valueX(), model->index(2, 0).data().toDouble());
    QCOMPARE(third->axisLabelX(), QString::number(third->valueX(), 'g', 6));
    QCOMPARE(third->valueY(), 43.5);
    // So is the X of another point assigned over it.
    *third = ChartDataPoint(99, 1);
    model->setData(model->index(2, 1), 44.5);
    QCOMPARE(third->valueX(), model->index(2, 0).data().toDouble());
    QCOMPARE(third->axisLabelX(), QString::number(third->valueX(), 'g', 6));
    QCOMPARE(third->valueY(), 44.5);
    // A cell outside the X and Y columns changes nothing.
    model->setColumnCount(3);
    third = series.data()->at(2);
    const double y = third->valueY();
    model->setData(model->index(2, 2), 7.0);
    QCOMPARE(third->valueY(), y);
}

namespace {
// How a point of a bound series comes to hold something the model did not
// give it.
enum class Leave { SetX, SetText, Assign, HostInsertFirst, HostAppend, HostTwoValues };
} // namespace

void tst_ChartPointSeriesModel::editAfterPointLeftModel_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("row"); // the row of the point that left
    // Then the model adds a row of its own: that point holds the model's
    // X, the one that left still does not.
    QTest::addColumn<bool>("modelAddsRow");
    QTest::addRow("X set") << int(Leave::SetX) << 2 << false;
    QTest::addRow("X set, then a model row") << int(Leave::SetX) << 2 << true;
    QTest::addRow("text set") << int(Leave::SetText) << 4 << false;
    QTest::addRow("point assigned") << int(Leave::Assign) << 3 << false;
    QTest::addRow("point assigned, then a model row") << int(Leave::Assign) << 3 << true;
    QTest::addRow("host point inserted first") << int(Leave::HostInsertFirst) << 0 << false;
    QTest::addRow("host point in place of the last") << int(Leave::HostAppend) << 5 << false;
    QTest::addRow("host point of two values") << int(Leave::HostTwoValues) << 5 << false;
}

// While every point holds what the model gave it, an edit of Y writes Y
// alone; once one point does not, an edit of its Y must restore its X and
// text from the model as before, and the other points still follow.
void tst_ChartPointSeriesModel::editAfterPointLeftModel()
{
    QFETCH(int, how);
    QFETCH(int, row);
    QFETCH(bool, modelAddsRow);
    QRandomGenerator random(21);
    std::unique_ptr<QStandardItemModel> model(makeModel(6, random));
    ChartPointSeries series;
    series.setModel(model.get());
    ChartDataTablePrivate *table = series.data();
    // As loaded: Y follows, X and its text stay.
    for (int r : {1, row}) {
        model->setData(model->index(r, 1), 10.5 + r);
        QCOMPARE(mismatch(series, *model), QString());
    }

    double hostY = 0;
    switch (Leave(how)) {
    case Leave::SetX:
        table->at(row)->setValueX(-7);
        break;
    case Leave::SetText:
        table->at(row)->setAxisLabelX(QStringLiteral("host"));
        break;
    case Leave::Assign:
        *table->at(row) = ChartDataPoint(99, 1);
        break;
    case Leave::HostInsertFirst:
        table->insert(0, ChartDataPoint(-5, -6));
        break;
    case Leave::HostAppend:
        series.remove(row);
        series.addXY(77, 1);
        break;
    case Leave::HostTwoValues:
        series.remove(row);
        hostY = 3;
        series.addXYY1(77, hostY, 4);
        break;
    }
    if (modelAddsRow) {
        const int added = model->rowCount();
        model->insertRows(added, 1);
        model->setData(model->index(added, 0), 6.5);
        model->setData(model->index(added, 1), 7.5);
    }
    ChartDataPoint *point = table->at(row);
    model->setData(model->index(row, 1), 42.5);
    const double x = model->index(row, 0).data().toDouble();
    QCOMPARE(point->valueX(), x);
    QCOMPARE(point->axisLabelX(), QString::number(x, 'g', 6));
    // A point of more than one value takes no single Y.
    QCOMPARE(point->valueY(), Leave(how) == Leave::HostTwoValues ? hostY : 42.5);
    if (Leave(how) == Leave::HostInsertFirst || Leave(how) == Leave::HostTwoValues)
        return;
    QCOMPARE(mismatch(series, *model), QString());
    model->setData(model->index(1, 1), 0.25);
    QCOMPARE(mismatch(series, *model), QString());
}

void tst_ChartPointSeriesModel::argumentText_data()
{
    QTest::addColumn<double>("x");
    // Ties, negative zero and the switch to exponents are where a second
    // formatting routine would differ.
    const double values[] = {0.0, -0.0, 0.5, -2.25, 7533.625, 1e6, 999999.5, 1234567.0, 1e-4, 1.2345e-5,
                             123456.7, 1e21, -3.5e-300, qInf(), -qInf(), qQNaN(),
                             // Whole numbers are written without the general conversion up to a million.
                             1.0, -1.0, 7.0, 42.0, -305.0, 100000.0, 999999.0, -999999.0, -1e6, 1e6 + 1, 4503599627370497.0};
    for (int i = 0; i < int(std::size(values)); ++i)
        QTest::addRow("%d: %g", i, values[i]) << values[i];
}

// An edit of either cell writes the argument text exactly as loading does.
void tst_ChartPointSeriesModel::argumentText()
{
    QFETCH(double, x);
    QStandardItemModel model(2, 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            model.setData(model.index(r, c), double(r + c));
    ChartPointSeries series;
    series.setModel(&model);
    ChartDataPoint *point = series.data()->at(1);
    model.setData(model.index(1, 0), x);
    QCOMPARE(point->axisLabelX(), QString::number(x, 'g', 6));
    point->setAxisLabelX(QStringLiteral("host"));
    model.setData(model.index(1, 1), 4.0);
    QCOMPARE(point->axisLabelX(), QString::number(x, 'g', 6));
    QCOMPARE(point->valueY(), 4.0);
}

void tst_ChartPointSeriesModel::cellValues()
{
    QStandardItemModel model(3, 2);
    const QDate day(2001, 1, 1);
    const QDateTime moment(QDate(2010, 5, 6), QTime(7, 8, 9), QTimeZone::UTC);
    model.setData(model.index(0, 0), day);
    model.setData(model.index(0, 1), QStringLiteral("not a number"));
    model.setData(model.index(1, 0), moment);
    model.setData(model.index(1, 1), QStringLiteral("2.5"));
    model.setData(model.index(2, 0), 3);
    model.setData(model.index(2, 1), -1.25);
    ChartPointSeries series;
    series.setModel(&model);
    const ChartDataTablePrivate *table = series.data();
    QCOMPARE(table->count(), 3);
    QCOMPARE(table->at(0)->valueX(), double(day.startOfDay().toMSecsSinceEpoch()));
    QCOMPARE(table->at(0)->valueY(), 0.0);
    QCOMPARE(table->at(1)->valueX(), double(moment.toMSecsSinceEpoch()));
    QCOMPARE(table->at(1)->valueY(), 2.5);
    QCOMPARE(table->at(2)->valueX(), 3.0);
    QCOMPARE(table->at(2)->valueY(), -1.25);

    // An X column the model lacks: the point number stands in for X.
    series.modelController()->setAxisXColumn(5);
    QCOMPARE(table->count(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(table->at(i)->valueX(), double(i));
    QCOMPARE(table->at(2)->valueY(), -1.25);
}

void tst_ChartPointSeriesModel::modelDeletedWhileBound()
{
    QRandomGenerator random(11);
    QPointer<QStandardItemModel> model = makeModel(20, random);
    ChartPointSeries series;
    series.setModel(model);
    QCOMPARE(series.data()->count(), 20);
    delete model;
    QCOMPARE(series.model(), nullptr);
    // The points stay as they were; a new model takes over.
    QCOMPARE(series.data()->count(), 20);
    std::unique_ptr<QStandardItemModel> next(makeModel(4, random));
    series.setModel(next.get());
    QCOMPARE(mismatch(series, *next), QString());
    next->removeRows(1, 2);
    QCOMPARE(mismatch(series, *next), QString());
}

void tst_ChartPointSeriesModel::seriesDeletedWhileBound()
{
    QRandomGenerator random(12);
    std::unique_ptr<QStandardItemModel> model(makeModel(6, random));
    auto *series = new ChartPointSeries;
    series->setModel(model.get());
    delete series;
    // The model's signals must reach nothing that is gone.
    model->setData(model->index(1, 1), 3.0);
    model->insertRows(0, 2);
    model->removeRows(0, 3);
}

// The chart paints points the model keeps changing, then the model goes
// while the chart is shown.
void tst_ChartPointSeriesModel::modelDeletedWhileShown()
{
    QRandomGenerator random(13);
    QPointer<QStandardItemModel> model = makeModel(30, random);
    Chart chart;
    chart.resize(400, 300);
    auto *series = new ChartPointSeries;
    series->setXScaleType(ChartSeries2D::ScaleNumerical);
    series->setModel(model);
    chart.appendSeries(series);
    const QImage before = chart.grab().toImage();
    QVERIFY(!before.isNull());
    if (qEnvironmentVariableIsSet("ZVL_TEST_PICTURES"))
        before.save(qEnvironmentVariable("ZVL_TEST_PICTURES") + QStringLiteral("/boundseries.png"));
    model->setData(model->index(3, 1), 1e4);
    model->removeRows(0, 10);
    model->insertRows(5, 3);
    chart.grab();
    QCOMPARE(mismatch(*series, *model), QString());
    delete model;
    QCOMPARE(series->model(), nullptr);
    chart.grab();
    QCOMPARE(series->data()->count(), 23);
    delete series;
    chart.grab();
}

namespace {
// The ways a point's Y is read by a host, without the chart painting.
enum class Reader { PointTakenBefore, SeriesAt, TableAt, TableList, Copied, AssignedFrom };
} // namespace

void tst_ChartPointSeriesModel::editReachesEveryReader_data()
{
    QTest::addColumn<int>("reader");
    QTest::addRow("point taken before the edit") << int(Reader::PointTakenBefore);
    QTest::addRow("series at") << int(Reader::SeriesAt);
    QTest::addRow("table at") << int(Reader::TableAt);
    QTest::addRow("table list") << int(Reader::TableList);
    QTest::addRow("copy of the point") << int(Reader::Copied);
    QTest::addRow("point assigned from it") << int(Reader::AssignedFrom);
}

// Whatever reads a point right after an edit of Y alone sees the edit,
// however it reached the point.
void tst_ChartPointSeriesModel::editReachesEveryReader()
{
    QFETCH(int, reader);
    std::unique_ptr<QStandardItemModel> model(countingModel());
    ChartPointSeries series;
    series.setModel(model.get());
    ChartDataPoint *taken = series.data()->at(2);
    model->setData(model->index(2, 1), 42.5);
    model->setData(model->index(4, 1), -3.0);
    double y = 0;
    switch (Reader(reader)) {
    case Reader::PointTakenBefore:
        y = taken->valueY();
        break;
    case Reader::SeriesAt:
        y = series.at(2)->valueY();
        break;
    case Reader::TableAt:
        y = series.data()->at(2)->valueY();
        break;
    case Reader::TableList:
        y = series.data()->data().at(2)->valueY();
        break;
    case Reader::Copied: {
        const ChartDataPoint copy(*taken);
        y = copy.valueY();
        break;
    }
    case Reader::AssignedFrom: {
        ChartDataPoint other;
        other = *taken;
        y = other.valueY();
        break;
    }
    }
    QCOMPARE(y, 42.5);
    QCOMPARE(series.at(4)->valueY(), -3.0);
    QCOMPARE(mismatch(series, *model), QString());
}

namespace {
// What a host does to the points of a bound series right after edits.
enum class HostChange { SetY, Assign, InsertFirst, RemoveFirst, RemoveAllThenAdd, ClearThenAdd };
} // namespace

void tst_ChartPointSeriesModel::editThenHostChange_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QList<double>>("expected"); // Y of every point after
    // Rows 2 and 4 edited to 42.5 and 44.5; the host comes after the edits.
    QTest::addRow("Y set") << int(HostChange::SetY) << QList<double>{100, 101, 7, 103, 44.5, 105};
    QTest::addRow("point assigned") << int(HostChange::Assign) << QList<double>{100, 101, 1, 103, 44.5, 105};
    // The edits stay with their points as the points move.
    QTest::addRow("point inserted first")
        << int(HostChange::InsertFirst) << QList<double>{-6, 100, 101, 42.5, 103, 44.5, 105};
    QTest::addRow("first point removed") << int(HostChange::RemoveFirst) << QList<double>{101, 42.5, 103, 44.5, 105};
    // Points of the host's own in place of the edited ones take no edit.
    QTest::addRow("all removed, then points added")
        << int(HostChange::RemoveAllThenAdd) << QList<double>{10, 11, 12, 13, 14};
    QTest::addRow("cleared, then points added")
        << int(HostChange::ClearThenAdd) << QList<double>{10, 11, 12, 13, 14};
}

void tst_ChartPointSeriesModel::editThenHostChange()
{
    QFETCH(int, change);
    QFETCH(QList<double>, expected);
    std::unique_ptr<QStandardItemModel> model(countingModel());
    ChartPointSeries series;
    series.setModel(model.get());
    model->setData(model->index(2, 1), 42.5);
    model->setData(model->index(4, 1), 44.5);
    switch (HostChange(change)) {
    case HostChange::SetY:
        series.data()->at(2)->setValueY(7);
        break;
    case HostChange::Assign:
        *series.data()->at(2) = ChartDataPoint(99, 1);
        break;
    case HostChange::InsertFirst:
        series.data()->insert(0, ChartDataPoint(-5, -6));
        break;
    case HostChange::RemoveFirst:
        series.remove(0);
        break;
    case HostChange::RemoveAllThenAdd:
    case HostChange::ClearThenAdd:
        if (HostChange(change) == HostChange::ClearThenAdd)
            series.clear();
        else
            series.removeRange(0, series.count());
        for (int i = 0; i < 5; ++i)
            series.addXY(i, 10 + i);
        break;
    }
    QCOMPARE(valuesY(series), expected);
}

namespace {
enum class Shape { InsertRowsBefore, RemoveRowsBefore, InsertColumnsBefore, RemoveColumnsBefore, Sort, MoveRow, Reset };
} // namespace

void tst_ChartPointSeriesModel::editThenModelShape_data()
{
    QTest::addColumn<int>("shape");
    QTest::addRow("rows inserted before") << int(Shape::InsertRowsBefore);
    QTest::addRow("rows removed before") << int(Shape::RemoveRowsBefore);
    // Points along the columns.
    QTest::addRow("columns inserted before") << int(Shape::InsertColumnsBefore);
    QTest::addRow("columns removed before") << int(Shape::RemoveColumnsBefore);
    QTest::addRow("sorted") << int(Shape::Sort);
    QTest::addRow("row moved") << int(Shape::MoveRow);
    QTest::addRow("reset") << int(Shape::Reset);
}

// Edits of Y alone, then the model's rows (columns) come, go, move or
// reset before anything reads the points: the edits are not lost nor
// written into the wrong points.
void tst_ChartPointSeriesModel::editThenModelShape()
{
    QFETCH(int, shape);
    ChartPointSeries series;
    if (Shape(shape) == Shape::MoveRow || Shape(shape) == Shape::Reset) {
        Pairs model(8);
        series.setModel(&model);
        model.setY(1, 41.5);
        model.setY(5, 45.5);
        if (Shape(shape) == Shape::MoveRow) {
            model.moveRow(5, 0);
            QCOMPARE(series.at(0)->valueY(), 45.5);
        } else {
            model.reset(6);
        }
        QCOMPARE(mismatch(series, model), QString());
        model.setY(3, 43.5);
        QCOMPARE(mismatch(series, model), QString());
        return;
    }
    const bool along = Shape(shape) == Shape::InsertColumnsBefore || Shape(shape) == Shape::RemoveColumnsBefore;
    const Qt::Orientation orientation = along ? Qt::Horizontal : Qt::Vertical;
    std::unique_ptr<QStandardItemModel> model(along ? new QStandardItemModel(2, 8) : countingModel(8));
    if (along) {
        for (int c = 0; c < 8; ++c) {
            model->setData(model->index(0, c), double(c));
            model->setData(model->index(1, c), 100.0 + c);
        }
        series.modelController()->setOrientation(Qt::Horizontal);
    }
    series.setModel(model.get());
    QCOMPARE(mismatch(series, *model, orientation), QString());
    const auto cellY = [&](int n) { return along ? model->index(1, n) : model->index(n, 1); };
    model->setData(cellY(3), 43.5);
    model->setData(cellY(6), 46.5);
    switch (Shape(shape)) {
    case Shape::InsertRowsBefore:
        model->insertRows(1, 2);
        break;
    case Shape::RemoveRowsBefore:
        model->removeRows(0, 2);
        break;
    case Shape::InsertColumnsBefore:
        model->insertColumns(1, 2);
        break;
    case Shape::RemoveColumnsBefore:
        model->removeColumns(0, 2);
        break;
    default:
        model->sort(1, Qt::DescendingOrder);
        break;
    }
    QCOMPARE(mismatch(series, *model, orientation), QString());
}

// Many edits, most of rows edited before: every point ends with the last
// value its row was given, however often it was edited.
void tst_ChartPointSeriesModel::manyEditsOfRepeatedRows()
{
    constexpr int Rows = 3000;
    std::unique_ptr<QStandardItemModel> model(countingModel(Rows));
    ChartPointSeries series;
    series.setModel(model.get());
    QRandomGenerator random(31);
    ChartDataPoint *third = series.data()->at(2);
    for (int i = 0; i < 3; ++i)
        model->setData(model->index(2, 1), 10.0 + i);
    QCOMPARE(third->valueY(), 12.0);
    // Rows of a small set again and again, then rows of the whole model:
    // the notes outgrow the points several times over before a read.
    for (int i = 0; i < 20000; ++i) {
        const int row = i < 12000 ? int(random.bounded(40)) : int(random.bounded(Rows));
        model->setData(model->index(row, 1), double(i));
    }
    QCOMPARE(mismatch(series, *model), QString());
}

// A cell outside X and Y, or outside the row range, changes no point: a Y
// the host set stays.
void tst_ChartPointSeriesModel::editsOutsideBoundCells()
{
    std::unique_ptr<QStandardItemModel> model(countingModel(8, 3));
    ChartPointSeries series;
    series.setModel(model.get());
    series.modelController()->setRowRange(1, 5);
    QCOMPARE(series.count(), 5);
    series.at(1)->setValueY(77);
    model->setData(model->index(2, 1), 42.5); // point 1
    model->setData(model->index(2, 2), 9.0);  // a third column
    model->setData(model->index(6, 1), 9.0);  // past the range
    model->setData(model->index(0, 1), 9.0);  // before it
    QCOMPARE(valuesY(series), (QList<double>{101, 42.5, 103, 104, 105}));
    series.at(2)->setValueY(77);
    model->setData(model->index(3, 2), 9.0);
    model->setData(model->index(7, 1), 9.0);
    QCOMPARE(valuesY(series), (QList<double>{101, 42.5, 77, 104, 105}));
}

// An edit announced for a block of cells that starts left of the Y column
// (X elsewhere): each point reads its own Y cell, not the block's first.
void tst_ChartPointSeriesModel::blockEditReadsYCell()
{
    std::unique_ptr<QStandardItemModel> model(countingModel(4, 3));
    for (int r = 0; r < 4; ++r)
        model->setData(model->index(r, 2), 200.0 + r);
    ChartPointSeries series;
    series.modelController()->setAxisYColumn(2);
    series.setModel(model.get());
    {
        const QSignalBlocker blocker(model.get());
        for (int r = 1; r < 3; ++r) {
            model->setData(model->index(r, 1), -1.0);
            model->setData(model->index(r, 2), 50.5 + r);
        }
    }
    emit model->dataChanged(model->index(1, 1), model->index(2, 2));
    QCOMPARE(valuesY(series), (QList<double>{200, 51.5, 52.5, 203}));
}

// Single-cell edits after each change of the Y column, the row window, the
// model's rows and columns and the model itself: every edit reaches the
// points the current settings and shape give it and no other. The judge
// reads the model by the settings the script names.
void tst_ChartPointSeriesModel::editsAfterSettingsAndShape()
{
    struct Expect
    {
        int x = 0;
        int y = 1; // -1: no Y cell, the point number stands in
        int first = 0;
        int count = INT_MAX;
    };
    const auto judge = [](const ChartPointSeries &series, const QAbstractItemModel &model, const Expect &e) {
        QList<QPointF> expected;
        for (int n = 0; n < e.count && e.first + n < model.rowCount(); ++n) {
            const auto value = [&](int column) {
                return column >= 0 ? model.index(e.first + n, column).data().toDouble() : double(n);
            };
            expected.append(QPointF(value(e.x), value(e.y)));
        }
        QList<QPointF> actual;
        for (int n = 0; n < series.count(); ++n)
            actual.append(QPointF(series.at(n)->valueX(), series.at(n)->valueY()));
        return actual == expected;
    };
    QRandomGenerator random(41);
    std::unique_ptr<QStandardItemModel> model(countingModel(12, 3));
    ChartPointSeries series;
    series.setModel(model.get());
    ChartModelController *controller = series.modelController();
    // Edits of every column at random rows, each followed by a look.
    const auto edits = [&](const QAbstractItemModel &m, const Expect &e, const char *step) {
        for (int i = 0; i < 12; ++i) {
            QAbstractItemModel &target = const_cast<QAbstractItemModel &>(m);
            const QModelIndex cell = target.index(random.bounded(target.rowCount()), random.bounded(target.columnCount()));
            target.setData(cell, double(random.bounded(10000)) / 4);
            if (!judge(series, m, e))
                return QStringLiteral("%1: edit of %2,%3").arg(QLatin1String(step)).arg(cell.row()).arg(cell.column());
        }
        return QString();
    };
    QCOMPARE(edits(*model, {}, "bound"), QString());
    controller->setAxisYColumn(2);
    QCOMPARE(edits(*model, {0, 2}, "Y column 2"), QString());
    controller->setRowRange(3, 8);
    QCOMPARE(edits(*model, {0, 2, 3, 6}, "rows 3-8"), QString());
    model->insertRows(0, 2);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            model->setData(model->index(r, c), double(-r - c));
    QCOMPARE(edits(*model, {0, 2, 3, 6}, "rows inserted above"), QString());
    controller->setRowRange();
    QCOMPARE(edits(*model, {0, 2}, "whole range"), QString());
    // X stays the first column; Y, stored as 2, now names another cell.
    model->insertColumns(0, 1);
    for (int r = 0; r < model->rowCount(); ++r)
        model->setData(model->index(r, 0), double(1000 + r));
    QCOMPARE(edits(*model, {0, 2}, "column inserted first"), QString());
    model->removeRows(model->rowCount() - 5, 5);
    QCOMPARE(edits(*model, {0, 2}, "last rows removed"), QString());
    // One column: no Y cell until a second column comes, which is then Y.
    QStandardItemModel narrow(6, 1);
    for (int r = 0; r < 6; ++r)
        narrow.setData(narrow.index(r, 0), double(r * 3));
    controller->setAxisYColumn(-1);
    series.setModel(&narrow);
    QVERIFY(judge(series, narrow, {0, -1}));
    narrow.insertColumns(1, 1);
    for (int r = 0; r < 6; ++r)
        narrow.setData(narrow.index(r, 1), double(50 + r));
    QVERIFY(judge(series, narrow, {0, 1}));
    QCOMPARE(edits(narrow, {0, 1}, "second column"), QString());
}

// The model goes while edits wait to be written: the points still take
// them, as when each edit is written at once, and a new model takes over.
void tst_ChartPointSeriesModel::editThenModelDeleted()
{
    QPointer<QStandardItemModel> model = countingModel();
    ChartPointSeries series;
    series.setModel(model);
    model->setData(model->index(2, 1), 42.5);
    delete model;
    QCOMPARE(series.model(), nullptr);
    QCOMPARE(valuesY(series), (QList<double>{100, 101, 42.5, 103, 104, 105}));
    std::unique_ptr<QStandardItemModel> next(countingModel(4));
    series.setModel(next.get());
    next->setData(next->index(1, 1), 7.5);
    QCOMPARE(mismatch(series, *next), QString());
}

// The series goes while edits wait: the model's later signals reach
// nothing that is gone.
void tst_ChartPointSeriesModel::editThenSeriesDeleted()
{
    std::unique_ptr<QStandardItemModel> model(countingModel());
    auto *series = new ChartPointSeries;
    series->setModel(model.get());
    ChartPointSeries other;
    other.setModel(model.get());
    model->setData(model->index(2, 1), 42.5);
    delete series;
    model->setData(model->index(3, 1), 43.5);
    model->insertRows(0, 2);
    model->removeRows(0, 3);
    QCOMPARE(mismatch(other, *model), QString());
}

// Copies of a bound series' points, taken while edits wait, hold the
// edits and stay usable once the series and its table are gone; a point
// of the series given a copy's values stays in its series.
void tst_ChartPointSeriesModel::copiesOutliveTheirSeries()
{
    std::unique_ptr<QStandardItemModel> model(countingModel());
    auto *series = new ChartPointSeries;
    series->setModel(model.get());
    model->setData(model->index(2, 1), 42.5);
    ChartDataPoint copy(*series->at(2));
    QCOMPARE(copy.valueY(), 42.5);
    ChartDataPoint assigned;
    assigned = *series->at(3);
    model->setData(model->index(3, 1), 43.5);
    *series->at(4) = copy;
    QCOMPARE(series->at(4)->valueY(), 42.5);
    QCOMPARE(series->at(4)->series(), series);
    ChartPointSeries other;
    other.setModel(model.get());
    *series->at(5) = *other.at(1);
    QCOMPARE(series->at(5)->valueY(), 101.0);
    QCOMPARE(series->at(5)->series(), series);
    QCOMPARE(series->at(3)->valueY(), 43.5);
    // A copy names its source's series while that lives, and nothing after.
    const ChartDataPoint copyOfCopy(copy);
    const ChartDataPoint *const copies[] = { &copy, &assigned, &copyOfCopy };
    for (const ChartDataPoint *p : copies) {
        QCOMPARE(p->series(), series);
        QCOMPARE(p->table(), series->at(0)->table());
    }
    ChartDataPoint labelled;
    labelled.setLabel(QStringLiteral("kept"));
    labelled = *other.at(2);
    QCOMPARE(labelled.series(), &other);
    QCOMPARE(labelled.label(), QString());
    delete series;
    for (const ChartDataPoint *p : copies) {
        QCOMPARE(p->series(), nullptr);
        QCOMPARE(p->table(), nullptr);
    }
    QCOMPARE(labelled.series(), &other);
    QCOMPARE(copy.valueY(), 42.5);
    // Taken before row 3 was edited.
    QCOMPARE(assigned.valueY(), 103.0);
    copy.setValueY(7);
    copy.setValueX(3);
    // Asks the series it no longer has to rebuild.
    copy.setLabel(QStringLiteral("late"));
    assigned = copy;
    QCOMPARE(assigned.valueY(), 7.0);
    QCOMPARE(assigned.valueX(), 3.0);
    QCOMPARE(assigned.label(), QStringLiteral("late"));
    QCOMPARE(assigned.series(), nullptr);
}

// A shown chart paints the edits: the same picture as a series given the
// same points by hand.
void tst_ChartPointSeriesModel::editsPainted()
{
    std::unique_ptr<QStandardItemModel> model(countingModel(12));
    const auto render = [](ChartPointSeries *series) {
        Chart chart;
        chart.resize(400, 300);
        series->setXScaleType(ChartSeries2D::ScaleNumerical);
        chart.appendSeries(series);
        return chart.grab().toImage();
    };
    auto *bound = new ChartPointSeries;
    bound->setModel(model.get());
    Chart chart;
    chart.resize(400, 300);
    bound->setXScaleType(ChartSeries2D::ScaleNumerical);
    chart.appendSeries(bound);
    chart.grab();
    // The edits widen the value range: the axis and every point move.
    model->setData(model->index(3, 1), 400.0);
    model->setData(model->index(8, 1), -250.0);
    const QImage painted = chart.grab().toImage();
    auto *byHand = new ChartPointSeries;
    for (int r = 0; r < 12; ++r)
        byHand->addXY(r, model->index(r, 1).data().toDouble());
    const QImage expected = render(byHand);
    const ImageDifference diff = compareImages(painted, expected, 8);
    QVERIFY2(diff.pixels == 0, qPrintable(diff.describe()));
    // Not a picture of the points before the edits.
    auto *before = new ChartPointSeries;
    for (int r = 0; r < 12; ++r)
        before->addXY(r, 100 + r);
    QVERIFY(compareImages(painted, render(before), 8).pixels > 100);

    // Edits after that paint reach the next one: the view is told again
    // once the notes were written, not only at the first edit of all.
    model->setData(model->index(5, 1), 900.0);
    model->setData(model->index(3, 1), 20.0);
    const QImage again = chart.grab().toImage();
    auto *byHandAgain = new ChartPointSeries;
    for (int r = 0; r < 12; ++r)
        byHandAgain->addXY(r, model->index(r, 1).data().toDouble());
    const ImageDifference diffAgain = compareImages(again, render(byHandAgain), 8);
    QVERIFY2(diffAgain.pixels == 0, qPrintable(diffAgain.describe()));
    QVERIFY(compareImages(again, painted, 8).pixels > 100);
    if (qEnvironmentVariableIsSet("ZVL_TEST_PICTURES")) {
        const QString dir = qEnvironmentVariable("ZVL_TEST_PICTURES");
        painted.save(dir + QStringLiteral("/boundedits1.png"));
        again.save(dir + QStringLiteral("/boundedits2.png"));
    }
}

QTEST_MAIN(tst_ChartPointSeriesModel)
#include "tst_chartpointseriesmodel.moc"
