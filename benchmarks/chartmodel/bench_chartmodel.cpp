// SPDX-License-Identifier: MIT
// A point series bound to a table model of 1,000,000 rows, then 10,000 single-cell
// changes, beside Qt Charts' QVXYModelMapper driving a QLineSeries and a
// QScatterSeries from the same model. The sides take turns round by round;
// after every round each side's points are checked against the model.
#include "benchtiming.h"

#include <chartdata.h>
#include <chartpointseries.h>

#include <QtCharts/QLineSeries>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QVXYModelMapper>
#include <QtCore/QAbstractTableModel>
#include <QtCore/QRandomGenerator>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {
constexpr int Rows = 1000000;
constexpr int Changes = 10000;
constexpr int Rounds = 5;

class Table : public QAbstractTableModel
{
public:
    Table()
    {
        m_x.resize(Rows);
        m_y.resize(Rows);
        for (int i = 0; i < Rows; ++i) {
            m_x[i] = i;
            m_y[i] = (qint64(i) * 7919) % 1000 / 10.0;
        }
    }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : Rows; }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return index.column() == 0 ? m_x[index.row()] : m_y[index.row()];
    }
    // One cell changed and announced, as an editor would.
    void setY(int row, double value)
    {
        m_y[row] = value;
        const QModelIndex cell = index(row, 1);
        emit dataChanged(cell, cell);
    }
    double x(int row) const { return m_x[row]; }
    double y(int row) const { return m_y[row]; }

private:
    std::vector<double> m_x;
    std::vector<double> m_y;
};

struct Side
{
    const char *name;
    std::function<void()> bind;
    std::function<void()> update;
    std::function<bool()> check;
    std::function<void()> release;
};

bool sameAsModel(const Table &model, const std::function<QPointF(int)> &pointAt, int count)
{
    if (count != Rows)
        return false;
    for (int i = 0; i < Rows; ++i) {
        const QPointF p = pointAt(i);
        if (p.x() != model.x(i) || p.y() != model.y(i))
            return false;
    }
    return true;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Table model;
    std::vector<int> rows(Changes);
    QRandomGenerator random(7);
    for (int &row : rows)
        row = int(random.bounded(Rows));
    int round = 0;
    const auto change = [&] {
        for (int i = 0; i < Changes; ++i)
            model.setY(rows[i], round * 1000.0 + i);
    };

    std::unique_ptr<ChartPointSeries> ours;
    std::unique_ptr<QXYSeries> theirs;
    std::unique_ptr<QVXYModelMapper> mapper;
    std::unique_ptr<QObject> receiver;
    const auto bindQt = [&](QXYSeries *series) {
        theirs.reset(series);
        mapper.reset(new QVXYModelMapper);
        mapper->setXColumn(0);
        mapper->setYColumn(1);
        mapper->setSeries(series);
        mapper->setModel(&model);
    };
    const auto checkQt = [&] {
        return sameAsModel(model, [&](int i) { return theirs->at(i); }, int(theirs->count()));
    };
    const auto releaseQt = [&] {
        mapper.reset();
        theirs.reset();
    };
    std::vector<Side> sides = {
        {"chart", [&] {
             ours.reset(new ChartPointSeries);
             ours->setModel(&model);
         },
         change,
         [&] {
             const ChartDataTablePrivate *table = ours->data();
             return sameAsModel(model, [&](int i) { return QPointF(table->at(i)->valueX(), table->at(i)->valueY()); },
                                table->count());
         },
         [&] { ours.reset(); }},
        {"QLineSeries", [&] { bindQt(new QLineSeries); }, change, checkQt, releaseQt},
        {"QScatterSeries", [&] { bindQt(new QScatterSeries); }, change, checkQt, releaseQt},
        // The model's own share: the same changes with nothing bound, then
        // with one receiver that does nothing (the signal's delivery, which
        // also waits for the model's own write of the cell).
        {"model alone", [] {}, change, [] { return true; }, [] {}},
        {"empty slot", [&] {
             receiver.reset(new QObject);
             QObject::connect(&model, &QAbstractItemModel::dataChanged, receiver.get(),
                              [](const QModelIndex &, const QModelIndex &) {});
         },
         change, [] { return true; }, [&] { receiver.reset(); }},
    };
    // The sides bound to a series; the rest are the model's share.
    constexpr size_t BoundSides = 3;

    // ZVL_BENCH_PROFILE=<side>[,<rounds>] runs one side alone for a profiler,
    // a bind and the updates each round (side 0 is ours).
    if (qEnvironmentVariableIsSet("ZVL_BENCH_PROFILE")) {
        const QList<QByteArray> args = qgetenv("ZVL_BENCH_PROFILE").split(',');
        const size_t s = std::min<size_t>(args.value(0).toUInt(), sides.size() - 1);
        const int repeats = std::max(args.size() > 1 ? args.at(1).toInt() : 20, 1);
        BenchTiming::Figures binds;
        BenchTiming::Figures updates;
        bool ok = true;
        for (round = 0; round < repeats; ++round) {
            binds.ms.push_back(BenchTiming::timeMs(sides[s].bind));
            updates.ms.push_back(BenchTiming::timeMs(sides[s].update));
            ok = ok && sides[s].check();
            sides[s].release();
        }
        std::printf("%s alone, %d rounds: bind %.2f / %.2f ms, updates %.2f / %.2f ms (min / median); %s\n",
                    sides[s].name, repeats, binds.min(), binds.median(), updates.min(), updates.median(),
                    ok ? "equal to the model" : "DIFFERS");
        return ok ? 0 : 1;
    }

    std::vector<BenchTiming::Figures> bind(sides.size());
    std::vector<BenchTiming::Figures> update(sides.size());
    bool allEqual = true;
    for (round = 0; round < Rounds; ++round) {
        const bool reversed = round % 2;
        for (size_t k = 0; k < sides.size(); ++k) {
            const size_t s = reversed ? sides.size() - 1 - k : k;
            bind[s].ms.push_back(BenchTiming::timeMs(sides[s].bind));
            update[s].ms.push_back(BenchTiming::timeMs(sides[s].update));
            if (!sides[s].check()) {
                std::printf("round %d: %s does not match the model\n", round, sides[s].name);
                allEqual = false;
            }
            sides[s].release();
        }
    }

    std::printf("%d rows bound, then %d single-cell dataChanged; %d interleaved rounds (ms, min / median)\n", Rows,
                Changes, Rounds);
    for (size_t s = 0; s < sides.size(); ++s)
        std::printf("  %-15s bind %9.2f / %9.2f   updates %8.2f / %8.2f\n", sides[s].name, bind[s].min(),
                    bind[s].median(), update[s].min(), update[s].median());
    for (size_t s = 1; s < BoundSides; ++s)
        std::printf("  chart / %-15s updates ratio %.3fx min, %.3fx median; bind ratio %.3fx min, %.3fx median\n",
                    sides[s].name, update[0].min() / update[s].min(), update[0].median() / update[s].median(),
                    bind[0].min() / bind[s].min(), bind[0].median() / bind[s].median());
    std::printf("results %s\n", allEqual ? "equal on every side" : "DIFFER");
    return allEqual ? 0 : 1;
}
