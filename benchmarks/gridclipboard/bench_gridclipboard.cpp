// SPDX-License-Identifier: MIT
// Copying 100,000 selected rows of 10 columns as text: the grid view's copy
// beside a QTableView over the same model. QAbstractItemView's own Ctrl+C
// copies only the current cell, so the peer is the plain loop a host writes
// for a QTableView: the selection model's indexes, each cell's
// QAbstractItemModel::data, the same tab-separated text and HTML table.
#include "benchtiming.h"

#include <grid.h>
#include <gridmodelcontroller.h>
#include <gridtableview.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qitemselectionmodel.h>
#include <QtCore/qmimedata.h>
#include <QtGui/qclipboard.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qtableview.h>

#include <cstdio>
#include <memory>

namespace
{
// Stored texts, so that both sides time their own work, not the model's.
class TextTable : public QAbstractTableModel
{
public:
    TextTable(int rows, int columns)
        : m_rows(rows)
        , m_columns(columns)
    {
        m_cells.reserve(qsizetype(rows) * columns);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c)
                m_cells.append(c == 3 ? QStringLiteral("<b>%1 & co</b>").arg(r) : QString::number(r * 37 + c * 1000));
        }
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return QVariant();
        return m_cells.at(qsizetype(index.row()) * m_columns + index.column());
    }

private:
    int m_rows;
    int m_columns;
    QStringList m_cells;
};

// The host's copy for a QTableView: text and HTML forms as the grid makes them.
void peerText(const QAbstractItemModel *model, const QModelIndexList &indexes, QString &text, QString &html)
{
    text.clear();
    html = QStringLiteral("<html><style>br{mso-data-placement:same-cell;}</style><table><tr><td>");
    int previousRow = -1;
    int previousColumn = -1;
    bool first = true;
    for (const QModelIndex &index : indexes) {
        if (!first) {
            if (index.row() != previousRow) {
                text += u'\n';
                html += QLatin1String("</td></tr><tr><td>");
            } else if (index.column() != previousColumn) {
                text += u'\t';
                html += QLatin1String("</td><td>");
            }
        }
        first = false;
        previousRow = index.row();
        previousColumn = index.column();
        const QString cell = model->data(index, Qt::DisplayRole).toString();
        text += cell;
        QString escaped = cell.toHtmlEscaped();
        escaped.replace(u'\n', QLatin1String("<br>"));
        html += escaped;
    }
    html += QLatin1String("</td></tr></table></html>");
}
// The host's whole copy: its text forms added to data, onto the clipboard,
// and the clipboard's text read back.
void peerCopy(QMimeData *data, const QAbstractItemModel *model, const QModelIndexList &indexes, QString &text,
              QString &html)
{
    peerText(model, indexes, text, html);
    data->setText(text);
    data->setHtml(html);
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data);
    text = clipboard->text();
}

QModelIndexList tableIndexes(const QAbstractItemModel &model, int rows, int columns)
{
    QModelIndexList list;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            list.append(model.index(r, c));
    }
    return list;
}
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
    // For a profiler: --ctrlc runs the 10,000-row copy alone.
    const bool ctrlCOnly = argc > 2 && qstrcmp(argv[2], "--ctrlc") == 0;
    const int rows = 100000;
    const int columns = 10;
    TextTable model(rows, columns);

    Grid grid;
    grid.setViewType(Grid::TableView);
    GridViewBase *view = grid.rootView();
    view->setModel(&model);
    GridModelController *controller = view->modelController();
    controller->selectRanges({ GridCellSelectionRange(controller, GridCell(controller, 0, 0),
                                                      GridCell(controller, rows - 1, columns - 1)) },
                             Zarvel::Select);
    controller->commitCurrentSelect();

    QTableView table;
    table.setModel(&model);
    table.selectAll();

    QString ourText, ourHtml, peerTextOut, peerHtml;
    std::printf("rows: %d, columns: %d, runs: %d; times in ms\n", rows, columns, rounds);
    std::printf("%-46s %9s %9s %11s %9s %9s %6s\n", "", "ours min", "median", "peer min", "median", "ratio", "median");

    auto report = [](const char *what, const BenchTiming::Figures &ours, const BenchTiming::Figures &peer) {
        std::printf("%-46s %9.1f %9.1f %11.1f %9.1f %9.2f %6.2f\n", what, ours.min(), ours.median(), peer.min(),
                    peer.median(), ours.min() / peer.min(), ours.median() / peer.median());
    };

    // The two text forms from the selection.
    if (!ctrlCOnly) {
        const auto figures = BenchTiming::interleave(
            rounds, { [&] {
                         QMimeData data;
                         view->addTextToMimeData(&data, controller->selection()->selectedIndexes());
                         ourText = data.text();
                         ourHtml = data.html();
                     },
                      [&] { peerText(&model, table.selectionModel()->selectedIndexes(), peerTextOut, peerHtml); } });
        BenchTiming::checkOrFail(ourText == peerTextOut && ourHtml == peerHtml, "text forms differ");
        BenchTiming::checkOrFail(ourText.count(u'\n') == rows - 1, "not every row was copied");
        report("text and HTML from the selection", figures[0], figures[1]);
    }

    // The view's copy beside the host's, onto the clipboard; the host adds
    // the model's own formats when asked to.
    QClipboard *clipboard = QGuiApplication::clipboard();
    const auto timeCopies = [&](const char *what, bool modelFormats) {
        const auto figures = BenchTiming::interleave(
            rounds, { [&] {
                         view->copy();
                         ourText = clipboard->text();
                     },
                      [&] {
                          const QModelIndexList indexes = table.selectionModel()->selectedIndexes();
                          peerCopy(modelFormats ? model.mimeData(indexes) : new QMimeData, &model, indexes,
                                   peerTextOut, peerHtml);
                      } });
        BenchTiming::checkOrFail(ourText == peerTextOut, "clipboard texts differ");
        report(what, figures[0], figures[1]);
        return figures;
    };
    if (!ctrlCOnly)
        timeCopies("copy to the clipboard (with model MIME data)", true);
    // What a user's Ctrl+C costs on 10,000 rows: the view's copy beside a
    // host putting the same text on the clipboard for a QTableView (the text
    // alone: a QTableView host offers no model formats).
    {
        const int part = 10000;
        controller->selectRanges({ GridCellSelectionRange(controller, GridCell(controller, 0, 0),
                                                          GridCell(controller, part - 1, columns - 1)) },
                                 Zarvel::Select | Zarvel::Clear);
        controller->commitCurrentSelect();
        table.selectionModel()->select(QItemSelection(model.index(0, 0), model.index(part - 1, columns - 1)),
                                       QItemSelectionModel::ClearAndSelect);
        const auto copies = timeCopies("Ctrl+C of 10,000 rows beside a host's text", false);
        // The first side of a round alternates, so each side runs twice in
        // a row at every other round's start: that copy replaces its own
        // previous one (the clipboard frees it) and meets the allocator in
        // another state, which on this machine cost either side several
        // times a copy after the other side's. The median mixes both kinds
        // of round, so they are also shown apart (round 0 left out).
        BenchTiming::Figures split[2][2];
        for (int side = 0; side < 2; ++side) {
            for (size_t round = 1; round < copies[size_t(side)].ms.size(); ++round) {
                const bool afterItself = (round % 2 == 1) == (side == 1);
                split[afterItself ? 0 : 1][side].ms.push_back(copies[size_t(side)].ms[round]);
            }
        }
        if (!split[0][0].ms.empty() && !split[1][0].ms.empty()) {
            report("  rounds after its own copy", split[0][0], split[0][1]);
            report("  rounds after the other side's copy", split[1][0], split[1][1]);
        }
        BenchTiming::checkOrFail(ourText.count(u'\n') == part - 1, "not every row was copied");
        // A paste asks for the model's formats only now; they hold every
        // copied cell.
        view->copy();
        const QMimeData *held = clipboard->mimeData();
        const std::unique_ptr<QMimeData> own(model.mimeData(tableIndexes(model, part, columns)));
        BenchTiming::checkOrFail(held && own && held->formats().contains(own->formats().value(0))
                                     && held->data(own->formats().value(0)).size() > 0,
                                 "the model's formats are missing");
        controller->selectRanges({ GridCellSelectionRange(controller, GridCell(controller, 0, 0),
                                                          GridCell(controller, rows - 1, columns - 1)) },
                                 Zarvel::Select | Zarvel::Clear);
        controller->commitCurrentSelect();
        table.selectAll();
    }

    // Where the rest of the copy goes: the grid's MIME data beside the
    // model's own (the grid's adds its item list of every cell's item data).
    if (!ctrlCOnly) {
        qsizetype ours = 0;
        qsizetype peer = 0;
        const QModelIndexList indexes = table.selectionModel()->selectedIndexes();
        const auto figures = BenchTiming::interleave(
            rounds, { [&] {
                         std::unique_ptr<QMimeData> data(controller->createMimeData(indexes));
                         ours = data ? data->formats().size() : 0;
                     },
                      [&] {
                          std::unique_ptr<QMimeData> data(model.mimeData(indexes));
                          peer = data ? data->formats().size() : 0;
                      } });
        BenchTiming::checkOrFail(ours == peer && ours > 0, "MIME formats differ");
        report("model MIME data alone", figures[0], figures[1]);
    }
    return 0;
}
