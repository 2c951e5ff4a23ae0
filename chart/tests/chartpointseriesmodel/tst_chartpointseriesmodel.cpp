// SPDX-License-Identifier: MIT
// A point series bound to a QStandardItemModel: after every change made
// through the model, the series' points must equal what the model holds.
#include <chart.h>
#include <chartdata.h>
#include <chartmodelcontroller.h>
#include <chartpointseries.h>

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

// The judge is the model itself, read with Qt's own accessors.
QString mismatch(const ChartPointSeries &series, const QStandardItemModel &model)
{
    const ChartDataTablePrivate *table = series.data();
    if (table->count() != model.rowCount())
        return QStringLiteral("%1 points for %2 rows").arg(table->count()).arg(model.rowCount());
    for (int r = 0; r < model.rowCount(); ++r) {
        const ChartDataPoint *p = table->at(r);
        const double x = model.index(r, 0).data().toDouble();
        const double y = model.index(r, 1).data().toDouble();
        if (p->valueX() != x || p->valueY() != y)
            return QStringLiteral("row %1: (%2, %3) for (%4, %5)").arg(r).arg(p->valueX()).arg(p->valueY()).arg(x).arg(y);
        if (p->axisLabelX() != QString::number(x, 'g', 6))
            return QStringLiteral("row %1: argument text %2").arg(r).arg(p->axisLabelX());
    }
    return {};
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

QTEST_MAIN(tst_ChartPointSeriesModel)
#include "tst_chartpointseriesmodel.moc"
