// SPDX-License-Identifier: MIT
// A point series bound to a table model of 1,000,000 rows, then 10,000
// single-cell changes, beside Qt Charts' QVXYModelMapper driving a
// QLineSeries and a QScatterSeries from the same model. The sides take turns
// round by round; after every round the model is checked to hold the round's
// edits and each series' points are checked against the model.
//
// Two more sides measure the model's own share: "model alone" makes the same
// edits with nothing connected (writing the cell and an emission that finds
// no receiver), "empty slot" with one receiver that does nothing (the
// signal's delivery). Whatever a binding costs on top of "model alone" is
// the binding's: a side's net minimum is its least update time minus the
// least "model alone" time, its net median the same of the medians, and the
// net ratios are ours over the peer's of those. (Differences taken round by
// round were tried: their minimum is set by whichever round the load hit on
// "model alone", not on the side, and falls far below what any side costs.)
// The gross ratios compare the update times as measured.
//
// A side's updates are timed until its series holds them: a series that
// brings its points up to date when they are next read is read once, through
// its public accessors, inside the timed region (the peers are read the same
// way, at no cost to them).
//
// Every timed update starts from the same cache state: a buffer larger than
// the last-level cache is written just before, so that no side finds the
// model's cells or its points warm because of what ran before it (a bind
// that wrote 100 MB leaves the model colder than one that wrote 16 MB).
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
constexpr int DefaultRounds = 9;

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
        Q_EMIT dataChanged(cell, cell);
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
    std::function<bool()> check;
    std::function<void()> release;
    // A read of one value through the series' public accessors, timed with
    // the updates.
    std::function<double()> read = [] { return 0.0; };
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

// Writes a buffer larger than the last-level cache: what a side left in
// the caches is gone before the next side's updates are timed.
void evictCaches()
{
    static std::vector<char> buffer(size_t(192) << 20);
    static char turn = 0;
    ++turn;
    for (size_t i = 0; i < buffer.size(); i += 64)
        buffer[i] = turn;
    volatile char keep = buffer[buffer.size() / 2];
    Q_UNUSED(keep);
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(QByteArray(argv[1]).toInt(), 1) : DefaultRounds;
    Table model;
    std::vector<int> rows(Changes);
    QRandomGenerator random(7);
    for (int &row : rows)
        row = int(random.bounded(Rows));
    int round = 0;
    // Edits made since the empty receiver was connected.
    int made = 0;
    const auto change = [&] {
        for (int i = 0; i < Changes; ++i)
            model.setY(rows[i], round * 1000.0 + i);
        made += Changes;
    };
    // The model holds this round's edits: a row changed more than once
    // holds the last value written to it.
    const auto modelEdited = [&] {
        std::vector<double> expected(Rows, -1);
        for (int i = 0; i < Changes; ++i)
            expected[rows[i]] = round * 1000.0 + i;
        for (int i = 0; i < Changes; ++i) {
            if (model.y(rows[i]) != expected[rows[i]])
                return false;
        }
        return true;
    };

    std::unique_ptr<ChartPointSeries> ours;
    std::unique_ptr<QXYSeries> theirs;
    std::unique_ptr<QVXYModelMapper> mapper;
    std::unique_ptr<QObject> receiver;
    int delivered = 0;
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
    const auto readQt = [&] { return theirs->at(0).y(); };
    const auto releaseQt = [&] {
        mapper.reset();
        theirs.reset();
    };
    std::vector<Side> sides = {
        {"chart", [&] {
             ours.reset(new ChartPointSeries);
             ours->setModel(&model);
         },
         [&] {
             const ChartDataTablePrivate *table = ours->data();
             return sameAsModel(model, [&](int i) { return QPointF(table->at(i)->valueX(), table->at(i)->valueY()); },
                                table->count());
         },
         [&] { ours.reset(); }, [&] { return ours->at(0)->valueY(); }},
        {"QLineSeries", [&] { bindQt(new QLineSeries); }, checkQt, releaseQt, readQt},
        {"QScatterSeries", [&] { bindQt(new QScatterSeries); }, checkQt, releaseQt, readQt},
        {"model alone", [] {}, [] { return true; }, [] {}},
        {"empty slot", [&] {
             delivered = made = 0;
             receiver.reset(new QObject);
             // Counting is the least a receiver does; it shows the signal
             // reached it once per edit.
             QObject::connect(&model, &QAbstractItemModel::dataChanged, receiver.get(),
                              [&delivered](const QModelIndex &, const QModelIndex &) { ++delivered; });
         },
         [&] { return delivered == made; }, [&] { receiver.reset(); }},
    };
    // The edits, then the one read: what is timed.
    volatile double sink = 0;
    const auto updateOf = [&](const Side &side) {
        return [&change, &sink, read = side.read] {
            change();
            sink = read();
        };
    };
    // The sides bound to a series; then "model alone", the base of the net
    // figures.
    constexpr size_t BoundSides = 3;
    constexpr size_t ModelAlone = 3;

    // ZVL_BENCH_PROFILE=<side>[,<rounds>] runs one side alone for a profiler
    // (side 0 is ours): one bind, then each round the caches written over
    // and the updates; the points are checked after the last round, so that
    // the profile is mostly the updates (and the writing of the buffer, in
    // evictCaches).
    if (qEnvironmentVariableIsSet("ZVL_BENCH_PROFILE")) {
        const QList<QByteArray> args = qgetenv("ZVL_BENCH_PROFILE").split(',');
        const size_t s = std::min<size_t>(args.value(0).toUInt(), sides.size() - 1);
        const int repeats = std::max(args.size() > 1 ? args.at(1).toInt() : 200, 1);
        BenchTiming::Figures updates;
        const double bind = BenchTiming::timeMs(sides[s].bind);
        bool ok = true;
        for (round = 0; round < repeats; ++round) {
            evictCaches();
            updates.ms.push_back(BenchTiming::timeMs(updateOf(sides[s])));
            ok = ok && modelEdited();
        }
        ok = ok && sides[s].check();
        sides[s].release();
        std::printf("%s alone, %d rounds: bind %.2f ms, updates %.2f / %.2f ms (min / median); %s\n",
                    sides[s].name, repeats, bind, updates.min(), updates.median(),
                    ok ? "equal to the model" : "DIFFERS");
        return ok ? 0 : 1;
    }

    std::vector<BenchTiming::Figures> bind(sides.size());
    std::vector<BenchTiming::Figures> update(sides.size());
    bool allEqual = true;
    for (round = 0; round < rounds; ++round) {
        const bool reversed = round % 2;
        for (size_t k = 0; k < sides.size(); ++k) {
            const size_t s = reversed ? sides.size() - 1 - k : k;
            bind[s].ms.push_back(BenchTiming::timeMs(sides[s].bind));
            evictCaches();
            update[s].ms.push_back(BenchTiming::timeMs(updateOf(sides[s])));
            if (!modelEdited() || !sides[s].check()) {
                std::printf("round %d: %s does not match the model\n", round, sides[s].name);
                allEqual = false;
            }
            sides[s].release();
        }
    }
    // What a side adds to the model's own share.
    struct Net
    {
        double min;
        double median;
    };
    std::vector<Net> net;
    for (size_t s = 0; s < sides.size(); ++s)
        net.push_back({update[s].min() - update[ModelAlone].min(), update[s].median() - update[ModelAlone].median()});

    std::printf("%d rows bound, then %d single-cell dataChanged; %d interleaved rounds (ms, min / median)\n", Rows,
                Changes, rounds);
    for (size_t s = 0; s < sides.size(); ++s)
        std::printf("  %-15s bind %9.2f / %9.2f   updates %8.2f / %8.2f   net %8.2f / %8.2f\n", sides[s].name,
                    bind[s].min(), bind[s].median(), update[s].min(), update[s].median(), net[s].min,
                    net[s].median);
    for (size_t s = 1; s < BoundSides; ++s) {
        std::printf("  chart / %-15s updates net ratio %.3fx min, %.3fx median; gross %.3fx min, %.3fx median\n",
                    sides[s].name, net[0].min / net[s].min, net[0].median / net[s].median,
                    update[0].min() / update[s].min(), update[0].median() / update[s].median());
        std::printf("  chart / %-15s bind ratio %.3fx min, %.3fx median\n", sides[s].name,
                    bind[0].min() / bind[s].min(), bind[0].median() / bind[s].median());
    }
    std::printf("results %s\n", allEqual ? "equal on every side" : "DIFFER");
    return allEqual ? 0 : 1;
}
