// SPDX-License-Identifier: MIT
// A table grid beside QTableView over the same model of 1,000,000 rows x 10
// columns, the same column widths, row height and viewport: the first show,
// scrolling one page, 200 pages down, scrolling to the end and a full
// repaint, offscreen. Both scroll by pixel (the grid's gathering of item
// scrolls waits for a timer) and paint what the scroll invalidated; the full
// repaint paints the whole viewport, the grid's column header in it. After
// every step both must show the same first and last row, and the grid's
// cells of the last row must hold the model's values. Then the grid alone:
// a grouped view's first show beside the flat and the sorted view's.
// Memory: the resident size each side adds and its peak, each in a fresh
// process.

#include <grid.h>
#include <gridcolumn.h>
#include <grideditor.h>
#include <gridmodelcontroller.h>
#include <gridrow.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridtablecellprimitive.h>
#include <gridtablerows.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>
#include <zarvel.h>

#include <benchtiming.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qthread.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qheaderview.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qtableview.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace
{
constexpr int Rows = 1000000;
constexpr int Columns = 10;
constexpr int ColumnWidth = 96;
constexpr int PagesDown = 200;
constexpr int GroupValues = 100;
const QSize Viewport(1000, 640);

// Values computed from the index: the model costs next to nothing and
// counts the display values it is asked for.
class FastModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : Rows; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : Columns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        ++displayRequests;
        if (index.column() == 0)
            return groupValues > 0 ? index.row() % groupValues : index.row();
        return QString::number(qint64(index.row()) * (index.column() + 1) % 100003);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
            return QStringLiteral("Column %1").arg(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    mutable qint64 displayRequests = 0;
    // With a count, the first column holds row % count: as many groups.
    int groupValues = 0;
};

long residentKb()
{
    QFile file(QStringLiteral("/proc/self/statm"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = file.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * 4 : 0;
}

// A figure of /proc/self/status in kB: "VmHWM" (the peak resident size so
// far), "RssAnon" (the heap and other private memory), "RssFile" (mapped
// files: the libraries' code and resources read so far).
long statusKb(const char *key)
{
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

long peakKb()
{
    return statusKb("VmHWM");
}

struct Side
{
    virtual ~Side() = default;
    virtual void create(FastModel *model) = 0;
    virtual void destroy() = 0;
    virtual QWidget *widget() const = 0;
    virtual QScrollBar *bar() const = 0;
    virtual QWidget *viewport() const = 0;
    virtual int firstRow() const = 0;
    virtual int lastRow() const = 0;
    // The first show: the widget made, bound, shown and painted once.
    void show(FastModel *model)
    {
        create(model);
        present();
    }
    void present()
    {
        widget()->show();
        QApplication::processEvents();
        viewport()->repaint();
    }
    // The scroll and the painting it asks for, delivered at once: each side
    // paints what it invalidated (the peer blits what stays in view, the
    // grid repaints its rows and keeps its column header).
    void scrollTo(int value)
    {
        bar()->setValue(value);
        QCoreApplication::sendPostedEvents(widget()->window(), QEvent::UpdateRequest);
    }
};

struct GridSide : Side
{
    std::unique_ptr<Grid> grid;
    GridTableView *view = nullptr;
    int rowHeight = 0;
    enum Arrangement { Flat, Sorted, Grouped };
    // How the first column arranges the rows, set before the first show.
    Arrangement arrangement = Flat;

    void create(FastModel *model) override
    {
        grid = std::make_unique<Grid>();
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid->setViewType(Grid::TableView);
        view = qobject_cast<GridTableView *>(grid->rootView());
        view->options()->setFastScrollEffect(false);
        view->options()->setScrollRowStyle(Zarvel::ScrollByPixel);
        // The peer has no group-by box: measure the same rows area.
        view->options()->setGroupsHeader(false);
        view->setModel(model);
        view->beginUpdate();
        for (int c = 0; c < view->getColumnCount(); ++c)
            view->getColumn(c)->setWidth(ColumnWidth);
        if (auto *first = qobject_cast<GridColumn *>(view->getColumn(0))) {
            if (arrangement == Sorted)
                first->setSortOrder(Zarvel::SortAscending);
            else if (arrangement == Grouped)
                first->setGroupIndex(0);
        }
        view->endUpdate();
        grid->resize(Viewport + grid->size() - grid->viewport()->size());
    }
    void destroy() override
    {
        grid.reset();
        view = nullptr;
    }
    QWidget *widget() const override { return grid.get(); }
    QScrollBar *bar() const override { return grid->verticalScrollBar(); }
    QWidget *viewport() const override { return grid->viewport(); }
    GridTableRowsLayoutEngine *engine() const
    {
        return static_cast<GridTableRowsPrimitive *>(view->layout()->rowsPanel())->engine();
    }
    int firstRow() const override { return engine()->firstGridRowIndex(); }
    int lastRow() const override { return engine()->lastGridRowIndex(); }
    int rowsAreaHeight() const { return view->layout()->rowsScrollAreaRect().height(); }
    int firstRowHeight() const
    {
        GridRowLayoutItem *item = engine()->findVirtualRow(firstRow(), false);
        return item ? item->rect().height() : 0;
    }
    // The value the grid's cell of the row shows, as its editor holds it.
    QVariant cellValue(int row, int column) const
    {
        GridRowLayoutItem *item = engine()->findVirtualRow(row, false);
        if (!item || !item->dataRowGP())
            return QVariant();
        GridTableCellPrimitive *cell
            = item->dataRowGP()->cellGraphic(qobject_cast<GridColumn *>(view->getColumn(column)));
        return cell && cell->editor() ? cell->editor()->getContextValue() : QVariant();
    }
};

struct TableSide : Side
{
    std::unique_ptr<QTableView> table;
    int rowHeight = 20;
    int areaHeight = Viewport.height();
    int headerHeight = 0;

    void create(FastModel *model) override
    {
        table = std::make_unique<QTableView>();
        table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        // The grid's rows alternate their colours by default: the same picture.
        table->setAlternatingRowColors(true);
        table->verticalHeader()->hide();
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table->verticalHeader()->setMinimumSectionSize(1);
        table->verticalHeader()->setDefaultSectionSize(rowHeight);
        if (headerHeight > 0)
            table->horizontalHeader()->setFixedHeight(headerHeight);
        table->setModel(model);
        for (int c = 0; c < Columns; ++c)
            table->setColumnWidth(c, ColumnWidth);
        table->resize(QSize(Viewport.width(), areaHeight + headerHeight) + table->size() - table->viewport()->size());
    }
    void destroy() override { table.reset(); }
    QWidget *widget() const override { return table.get(); }
    QScrollBar *bar() const override { return table->verticalScrollBar(); }
    QWidget *viewport() const override { return table->viewport(); }
    int firstRow() const override { return table->rowAt(0); }
    int lastRow() const override
    {
        const int row = table->rowAt(table->viewport()->height() - 1);
        return row < 0 ? Rows - 1 : row;
    }
};

void checkSame(const GridSide &grid, const TableSide &table, FastModel &model, const char *what)
{
    if (grid.firstRow() != table.firstRow() || grid.lastRow() != table.lastRow()) {
        std::fprintf(stderr, "%s: grid rows %d-%d, table rows %d-%d\n", what, grid.firstRow(), grid.lastRow(),
                     table.firstRow(), table.lastRow());
        BenchTiming::checkOrFail(false, what);
    }
    for (int c = 0; c < Columns; ++c) {
        const QVariant expected = model.data(model.index(grid.lastRow(), c), Qt::DisplayRole);
        if (grid.cellValue(grid.lastRow(), c).toString() != expected.toString()) {
            std::fprintf(stderr, "%s: the grid's cell %d,%d holds %s, the model %s\n", what, grid.lastRow(), c,
                         qPrintable(grid.cellValue(grid.lastRow(), c).toString()), qPrintable(expected.toString()));
            BenchTiming::checkOrFail(false, what);
        }
    }
}

// One side alone in this process: its resident size above the model's.
int memoryRun(const QString &which)
{
    FastModel model;
    // The model and the application are made; the start of the peak too.
    const long before = std::max(residentKb(), peakKb());
    const long anonBefore = statusKb("RssAnon");
    const long fileBefore = statusKb("RssFile");
    std::unique_ptr<Side> side;
    if (which == QLatin1String("grid")) {
        side = std::make_unique<GridSide>();
    } else {
        auto table = std::make_unique<TableSide>();
        table->rowHeight = qEnvironmentVariableIntValue("ZVL_BENCH_ROW");
        table->headerHeight = qEnvironmentVariableIntValue("ZVL_BENCH_HEADER");
        table->areaHeight = qEnvironmentVariableIntValue("ZVL_BENCH_AREA");
        side = std::move(table);
    }
    side->create(&model);
    const long bound = residentKb() - before;
    side->present();
    const long shown = residentKb() - before;
    side->scrollTo(side->bar()->pageStep());
    side->scrollTo(side->bar()->maximum());
    side->scrollTo(0);
    // The steps on the error channel, for a look by hand.
    // The peak counts from the same start: what the side made the process
    // grow to at its highest, above the resident size before it.
    std::fprintf(stderr, "%s: bound %ld kB, shown %ld kB, scrolled %ld kB, peak %ld kB (private %ld, files %ld)\n",
                 qPrintable(which), bound, shown, residentKb() - before, peakKb() - before,
                 statusKb("RssAnon") - anonBefore, statusKb("RssFile") - fileBefore);
    std::printf("%ld %ld\n", residentKb() - before, peakKb() - before);
    // For a look at the process's mappings from outside (/proc/<pid>/smaps).
    if (const int hold = qEnvironmentVariableIntValue("ZVL_BENCH_HOLD"); hold > 0) {
        std::fflush(stdout);
        QThread::sleep(std::chrono::seconds(hold));
    }
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 2 && args.at(1) == QLatin1String("--memory"))
        return memoryRun(args.at(2));
    const int rounds = args.size() > 1 ? qMax(1, args.at(1).toInt()) : 9;
    // Profiling one side alone: --only grid|table.
    const QString only = args.size() > 3 && args.at(2) == QLatin1String("--only") ? args.at(3) : QString();

    FastModel model;
    GridSide grid;
    TableSide table;
    // The peer takes the grid's row height, header height and rows area.
    grid.show(&model);
    table.rowHeight = grid.firstRowHeight();
    table.areaHeight = grid.rowsAreaHeight();
    table.headerHeight = grid.view->layout()->rowsScrollAreaRect().top();
    grid.destroy();
    table.show(&model);
    table.destroy();

    struct Case
    {
        const char *name;
        std::function<void(Side &)> prepare;
        std::function<void(Side &)> work;
    };
    const std::vector<Case> cases = {
        { "first show", [](Side &s) { s.destroy(); }, [&](Side &s) { s.show(&model); } },
        { "scroll one page", [](Side &s) { s.scrollTo(s.bar()->pageStep() * 3); },
          [](Side &s) { s.scrollTo(s.bar()->value() + s.bar()->pageStep()); } },
        { "200 pages down", [](Side &s) { s.scrollTo(0); },
          [](Side &s) {
              for (int page = 0; page < PagesDown; ++page)
                  s.scrollTo(s.bar()->value() + s.bar()->pageStep());
          } },
        { "scroll to the end", [](Side &s) { s.scrollTo(0); }, [](Side &s) { s.scrollTo(s.bar()->maximum()); } },
        { "full repaint", [](Side &s) { s.scrollTo(s.bar()->maximum() / 2); }, [](Side &s) { s.viewport()->repaint(); } },
    };

    grid.show(&model);
    table.show(&model);
    checkSame(grid, table, model, "first show");
    std::printf("rows: %d x %d columns of %d px, viewport %dx%d, row height %d, rounds: %d; times in ms\n", Rows,
                Columns, ColumnWidth, Viewport.width(), table.areaHeight + table.headerHeight, table.rowHeight, rounds);
    std::printf("%-22s %10s %10s %10s %10s %8s %8s\n", "", "grid min", "median", "table min", "median", "ratio min",
                "median");
    // ZVL_BENCH_CASE=<n> runs that case alone (0 to 4; 5: the grouped first
    // shows; 6: the memory runs), both sides, or with --only one of them.
    const int onlyCase = qEnvironmentVariableIsEmpty("ZVL_BENCH_CASE")
        ? -1
        : qEnvironmentVariableIntValue("ZVL_BENCH_CASE");
    for (const Case &c : cases) {
        if (onlyCase >= 0 && (size_t(onlyCase) >= cases.size() || &c != &cases.at(size_t(onlyCase))))
            continue;
        std::vector<BenchTiming::Figures> figures(2);
        for (int round = 0; round < rounds; ++round) {
            // The preparation is not timed; the side going first alternates.
            const bool reversed = round % 2;
            for (int k = 0; k < 2; ++k) {
                Side *side = (k == 0) != reversed ? static_cast<Side *>(&grid) : static_cast<Side *>(&table);
                if (!only.isEmpty() && (side == &grid) != (only == QLatin1String("grid")))
                    continue;
                c.prepare(*side);
                figures[side == &grid ? 0 : 1].ms.push_back(BenchTiming::timeMs([&] { c.work(*side); }));
            }
            if (only.isEmpty())
                checkSame(grid, table, model, c.name);
        }
        if (!only.isEmpty())
            continue;
        const auto &g = figures[0];
        const auto &t = figures[1];
        std::printf("%-22s %10.2f %10.2f %10.2f %10.2f %8.2f %8.2f\n", c.name, g.min(), g.median(), t.min(),
                    t.median(), g.min() / t.min(), g.median() / t.median());
    }
    if (onlyCase >= 0 && onlyCase < 5)
        return 0;

    // A grouped view's first show beside the flat view's, the grid alone, a
    // fresh grid each round over a model whose first column holds 100
    // values: flat in model order, sorted by the first column (the order the
    // groups need, so the difference is the group rows) and grouped by it.
    if (onlyCase < 0 || onlyCase == 5) {
        FastModel groupModel;
        groupModel.groupValues = GroupValues;
        const char *names[] = { "first show, flat", "first show, sorted", "first show, grouped" };
        const GridSide::Arrangement kinds[] = { GridSide::Flat, GridSide::Sorted, GridSide::Grouped };
        std::vector<BenchTiming::Figures> shows(3);
        GridSide sides[3];
        for (int k = 0; k < 3; ++k)
            sides[k].arrangement = kinds[k];
        const int showRounds = std::max(3, rounds / 2);
        for (int round = 0; round < showRounds; ++round) {
            for (int i = 0; i < 3; ++i) {
                // The side going first turns round by round.
                GridSide &side = sides[(i + round) % 3];
                side.destroy();
                QCoreApplication::processEvents();
                shows[size_t(&side - sides)].ms.push_back(BenchTiming::timeMs([&] { side.show(&groupModel); }));
            }
            // Each did its work: the flat view shows the model's first rows,
            // the sorted one the rows of the lowest value, the grouped one a
            // group row per value, the lowest first.
            GridModelController *flat = sides[0].view->modelController();
            GridModelController *sorted = sides[1].view->modelController();
            GridModelController *grouped = sides[2].view->modelController();
            BenchTiming::checkOrFail(flat->getGridRow(1).modelIndex().row() == 1, "flat order");
            BenchTiming::checkOrFail(sorted->getGridRow(1).modelIndex().row() == GroupValues
                                         && sorted->getGridRow(Rows / GroupValues - 1).modelIndex().data().toInt() == 0
                                         && sorted->getGridRow(Rows / GroupValues).modelIndex().data().toInt() == 1,
                                     "sorted order");
            const GridRow firstGroup = grouped->getGridRow(0);
            if (qEnvironmentVariableIsSet("ZVL_BENCH_VERBOSE"))
                std::fprintf(stderr, "groups %d rows %d first type %d value %s\n", grouped->modelGroupCount(),
                             grouped->getGridRowCount(), int(firstGroup.type()),
                             qPrintable(firstGroup.groupValue().toString()));
            const GridRow lastRow = grouped->getGridRow(grouped->getGridRowCount() - 1);
            BenchTiming::checkOrFail(grouped->modelGroupCount() > 0 && firstGroup.type() != GridRow::Type(0)
                                         && firstGroup.groupValue().toInt() == 0
                                         // a group row per value and the rows of
                                         // the groups shown open
                                         && grouped->getGridRowCount() >= GroupValues
                                         && (grouped->getGridRowCount() - GroupValues) % (Rows / GroupValues) == 0
                                         && (lastRow.type() != GridRow::Type(0)
                                                 ? lastRow.groupValue().toInt() == GroupValues - 1
                                                 : lastRow.modelIndex().data().toInt() == GroupValues - 1),
                                     "grouped rows");
            for (const GridSide &side : sides)
                BenchTiming::checkOrFail(side.firstRow() == 0 && side.lastRow() > 0, "shown rows");
        }
        std::printf("\n%d rounds, the grid alone, first column holding %d values; ms\n", showRounds, GroupValues);
        std::printf("%-22s %10s %10s %18s %18s\n", "", "min", "median", "/ flat min, median",
                    "/ sorted min, median");
        for (int k = 0; k < 3; ++k) {
            std::printf("%-22s %10.2f %10.2f %8.2f %9.2f %8.2f %9.2f\n", names[k], shows[size_t(k)].min(),
                        shows[size_t(k)].median(), shows[size_t(k)].min() / shows[0].min(),
                        shows[size_t(k)].median() / shows[0].median(), shows[size_t(k)].min() / shows[1].min(),
                        shows[size_t(k)].median() / shows[1].median());
        }
        std::printf("(grid rows grouped: %d)\n", sides[2].view->modelController()->getGridRowCount());
    }
    if (!only.isEmpty() || onlyCase == 5)
        return 0;

    // Memory, each side in a process of its own, three times in turn.
    std::vector<double> memory[2];
    std::vector<double> peak[2];
    for (int round = 0; round < 3; ++round) {
        for (int side = 0; side < 2; ++side) {
            QProcess process;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("ZVL_BENCH_ROW"), QString::number(table.rowHeight));
            env.insert(QStringLiteral("ZVL_BENCH_HEADER"), QString::number(table.headerHeight));
            env.insert(QStringLiteral("ZVL_BENCH_AREA"), QString::number(table.areaHeight));
            process.setProcessEnvironment(env);
            process.start(QCoreApplication::applicationFilePath(),
                          { QStringLiteral("--memory"), side == 0 ? QStringLiteral("grid") : QStringLiteral("table") });
            process.waitForFinished(-1);
            const QList<QByteArray> figures = process.readAllStandardOutput().trimmed().split(' ');
            BenchTiming::checkOrFail(process.exitCode() == 0 && figures.size() == 2, "memory run");
            memory[side].push_back(figures.at(0).toDouble() / 1024.0);
            peak[side].push_back(figures.at(1).toDouble() / 1024.0);
        }
    }
    std::printf("resident size added (fresh process, show, scroll, back; MB, min / median of 3): grid %.1f / %.1f, "
                "table %.1f / %.1f, ratio %.2f / %.2f\n",
                BenchTiming::minimum(memory[0]), BenchTiming::median(memory[0]), BenchTiming::minimum(memory[1]),
                BenchTiming::median(memory[1]), BenchTiming::minimum(memory[0]) / BenchTiming::minimum(memory[1]),
                BenchTiming::median(memory[0]) / BenchTiming::median(memory[1]));
    std::printf("peak resident size added (VmHWM, same runs; MB, min / median of 3): grid %.1f / %.1f, "
                "table %.1f / %.1f, ratio %.2f / %.2f\n",
                BenchTiming::minimum(peak[0]), BenchTiming::median(peak[0]), BenchTiming::minimum(peak[1]),
                BenchTiming::median(peak[1]), BenchTiming::minimum(peak[0]) / BenchTiming::minimum(peak[1]),
                BenchTiming::median(peak[0]) / BenchTiming::median(peak[1]));
    return 0;
}
