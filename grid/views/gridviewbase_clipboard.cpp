// SPDX-License-Identifier: MIT
#include "gridbase.h"
#include "gridcolumn.h"
#include "grideventargs.h"
#include "gridviewbase.h"
#include "gridcontextmenu.h"
#include "gridviewcommands_p.h"

#include <gridglobal.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridviewprimitivebase.h>
#include <gridvieworientation_p.h>

#include <QtCore/qhash.h>
#include <QtCore/qmimedata.h>
#include <QtCore/qvarlengtharray.h>
#include <QtCore/qpointer.h>
#include <QtGui/qclipboard.h>
#include <QtGui/qguiapplication.h>

#include <algorithm>
#include <map>
#include <memory>

namespace
{
// The binding of each model column, looked up once for a whole copy: the
// first view column bound to it, as getColumnByModelColumn finds it.
QList<GridModelDataBinding *> bindingsByModelColumn(const GridViewBase *view)
{
    QList<GridModelDataBinding *> bindings;
    for (int i = 0; i < view->getColumnCount(); ++i) {
        GridModelDataBinding *binding = view->getDataBinding(view->getColumn(i));
        if (!binding || binding->column() < 0)
            continue;
        if (binding->column() >= bindings.size())
            bindings.resize(binding->column() + 1, nullptr);
        if (!bindings.at(binding->column()))
            bindings[binding->column()] = binding;
    }
    return bindings;
}

// A cell's text as the clipboard carries it: the column's display value.
QString clipboardCellText(const QList<GridModelDataBinding *> &bindings, const QModelIndex &index)
{
    GridModelDataBinding *binding = index.column() < bindings.size() ? bindings.at(index.column()) : nullptr;
    QVariant value;
    if (binding)
        binding->getValue(index, binding->displayRole(), value);
    else
        value = index.data(Qt::DisplayRole);
    return value.toString();
}

// The HTML form escapes markup: a cell holding "<script>" must reach the
// program it is pasted into as text. Line breaks stay inside the cell.
void appendHtmlCell(QString &html, const QString &text)
{
    QString escaped = text.toHtmlEscaped();
    escaped.replace(u'\n', QLatin1String("<br>"));
    html += escaped;
}
// The selected cells as the user sees them: row by row as the rows show,
// within a row the shown columns from the start side, hidden columns left
// out. The selection lists a row's cells by model column.
QList<QModelIndex> screenOrder(const GridViewBase *view, const QList<QModelIndex> &indexes)
{
    QList<int> rank;
    int shown = 0;
    for (const GridColumnBase *c = view->getFirstColumn(); c; c = view->getNextColumn(c)) {
        const GridModelDataBinding *binding = view->getDataBinding(c);
        if (!binding || binding->column() < 0)
            continue;
        if (binding->column() >= rank.size())
            rank.resize(binding->column() + 1, -1);
        if (rank.at(binding->column()) < 0)
            rank[binding->column()] = shown++;
    }
    // Columns shown in model order, none hidden: the selection's order is
    // the screen's already.
    bool inModelOrder = true;
    for (qsizetype c = 0; c < rank.size() && inModelOrder; ++c)
        inModelOrder = rank.at(c) == c;
    if (inModelOrder
        && std::all_of(indexes.cbegin(), indexes.cend(),
                       [&rank](const QModelIndex &index) { return index.column() < rank.size(); }))
        return indexes;
    const auto rankOf = [&rank](const QModelIndex &index) {
        return index.column() < rank.size() ? rank.at(index.column()) : -1;
    };
    QList<QModelIndex> result;
    result.reserve(indexes.size());
    QVarLengthArray<std::pair<int, QModelIndex>, 32> row;
    const auto flush = [&] {
        std::stable_sort(row.begin(), row.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (const auto &cell : std::as_const(row))
            result.append(cell.second);
        row.clear();
    };
    for (qsizetype i = 0; i < indexes.size(); ++i) {
        const QModelIndex &index = indexes.at(i);
        // A row of another parent has another internal id in the models
        // that have parents; asking for the parent of every cell would cost
        // a copy of a large table dearly.
        if (i > 0 && (index.row() != indexes.at(i - 1).row() || index.internalId() != indexes.at(i - 1).internalId()))
            flush();
        const int r = rankOf(index);
        if (r >= 0)
            row.append({ r, index });
    }
    flush();
    return result;
}

// The clipboard's copy: the text forms at once, the model's own formats only
// when a paste or drop asks for them. Until then the copied indexes must
// keep naming the copied values: a change that moves them makes the model's
// formats now, and a change of a copied value drops them (the text forms
// still hold what was copied).
class GridClipboardMimeData : public QMimeData
{
public:
    GridClipboardMimeData(GridModelController *controller, const QList<QModelIndex> &indexes)
        : m_controller(controller)
        , m_model(controller->model())
        , m_modelFormats(m_model ? m_model->mimeTypes() : QStringList())
    {
        QAbstractItemModel *model = m_model;
        if (!model || m_modelFormats.isEmpty()) {
            m_state = Dropped;
            return;
        }
        holdRuns(indexes);
        const auto build = [this] { materialize(); };
        const auto moved = [this](const QModelIndex &, int, int) { materialize(); };
        for (const auto signal : { &QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsAboutToBeRemoved,
                                   &QAbstractItemModel::columnsAboutToBeInserted,
                                   &QAbstractItemModel::columnsAboutToBeRemoved })
            QObject::connect(model, signal, this, moved);
        QObject::connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, build);
        QObject::connect(model, &QAbstractItemModel::columnsAboutToBeMoved, this, build);
        QObject::connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, build);
        QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, this, build);
        QObject::connect(model, &QObject::destroyed, this, [this] { drop(); });
        QObject::connect(model, &QAbstractItemModel::dataChanged, this,
                         [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                             // The bounds are taken at the first change:
                             // a copy that nothing changes never needs them.
                             if (m_bounds.isEmpty())
                                 collectBounds();
                             if (touchesCopy(topLeft, bottomRight))
                                 drop();
                         });
    }

    QStringList formats() const override
    {
        QStringList list = QMimeData::formats();
        if (m_state == Waiting) {
            for (const QString &format : m_modelFormats) {
                if (!list.contains(format))
                    list.append(format);
            }
        }
        return list;
    }

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        if (m_state == Waiting && m_modelFormats.contains(mimeType))
            const_cast<GridClipboardMimeData *>(this)->materialize();
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    enum State
    {
        Waiting,
        Made,
        Dropped
    };

    void materialize()
    {
        if (m_state != Waiting)
            return;
        m_state = Made;
        const QList<QModelIndex> indexes = heldIndexes();
        disconnectModel();
        if (!m_controller || !m_model)
            return;
        const std::unique_ptr<QMimeData> made(m_controller->createMimeData(indexes));
        if (!made)
            return;
        // The text forms are the view's, made from what the user saw.
        for (const QString &format : made->formats()) {
            if (!hasOwn(format))
                setData(format, made->data(format));
        }
    }

    void drop()
    {
        m_state = Dropped;
        disconnectModel();
    }

    void disconnectModel()
    {
        if (m_model)
            QObject::disconnect(m_model, nullptr, this, nullptr);
        m_runs.clear();
        m_bounds.clear();
    }

    // The copied cells are held as runs of neighbours in one row, each its
    // first index and length (a table's row is one run), not as an index a
    // cell: a large copy would otherwise hold a list as large as its text
    // until the next copy replaces it.
    void holdRuns(const QList<QModelIndex> &indexes)
    {
        for (const QModelIndex &index : indexes) {
            if (!m_runs.isEmpty()) {
                Run &last = m_runs.last();
                if (index.row() == last.first.row() && index.column() == last.first.column() + last.count
                    && index.internalId() == last.first.internalId() && index.model() == last.first.model()) {
                    ++last.count;
                    continue;
                }
            }
            m_runs.append({ index, 1 });
        }
    }

    QList<QModelIndex> heldIndexes() const
    {
        QList<QModelIndex> indexes;
        for (const Run &run : m_runs) {
            indexes.append(run.first);
            for (int k = 1; k < run.count; ++k)
                indexes.append(run.first.siblingAtColumn(run.first.column() + k));
        }
        return indexes;
    }

    bool hasOwn(const QString &format) const { return QMimeData::formats().contains(format); }

    // Whether a changed range meets the copied cells' bounds under its
    // parent: a few bounds are kept instead of asking every index.
    bool touchesCopy(const QModelIndex &topLeft, const QModelIndex &bottomRight) const
    {
        const QRect changed(QPoint(topLeft.column(), topLeft.row()), QPoint(bottomRight.column(), bottomRight.row()));
        for (const auto &bounds : m_bounds) {
            if (bounds.first == topLeft.parent() && bounds.second.intersects(changed))
                return true;
        }
        return false;
    }

    void collectBounds()
    {
        for (const Run &run : std::as_const(m_runs)) {
            const QModelIndex parent = run.first.parent();
            const QRect cell(run.first.column(), run.first.row(), run.count, 1);
            auto it = std::find_if(m_bounds.begin(), m_bounds.end(),
                                   [&parent](const auto &bounds) { return bounds.first == parent; });
            if (it == m_bounds.end())
                m_bounds.append({ parent, cell });
            else
                it->second |= cell;
        }
    }

    struct Run
    {
        QModelIndex first;
        int count;
    };

    QList<std::pair<QModelIndex, QRect>> m_bounds;
    QPointer<GridModelController> m_controller;
    QPointer<QAbstractItemModel> m_model;
    QList<Run> m_runs;
    QStringList m_modelFormats;
    State m_state = Waiting;
};
} // namespace

void GridViewBase::addTextToMimeData(QMimeData *mimeData, const QList<QModelIndex> &indexes)
{
    if (!mimeData)
        return;
    QString html = QStringLiteral("<html><style>br{mso-data-placement:same-cell;}</style><table><tr><td>");
    QString text;
    const bool horizontal = zvl_rows_run_down(this);

    QList<QModelIndex> ordered = indexes;
    if (!horizontal) {
        // Records are columns on screen: the copy is turned the same way.
        // The given order is the screen's, so a field's line comes where
        // the field first shows, and its records in the order they show.
        QHash<int, int> firstSeen;
        for (const QModelIndex &index : indexes) {
            if (!firstSeen.contains(index.column()))
                firstSeen.insert(index.column(), int(firstSeen.size()));
        }
        std::stable_sort(ordered.begin(), ordered.end(), [&firstSeen](const QModelIndex &a, const QModelIndex &b) {
            return firstSeen.value(a.column()) < firstSeen.value(b.column());
        });
    }
    const QList<GridModelDataBinding *> bindings = bindingsByModelColumn(this);
    bool first = true;
    int previousRow = -1;
    int previousColumn = -1;
    for (const QModelIndex &index : std::as_const(ordered)) {
        if (!first) {
            const bool newLine = horizontal ? index.row() != previousRow : index.column() != previousColumn;
            const bool newCell = horizontal ? index.column() != previousColumn : index.row() != previousRow;
            if (newLine) {
                html += QLatin1String("</td></tr><tr><td>");
                text += u'\n';
            } else if (newCell) {
                html += QLatin1String("</td><td>");
                text += u'\t';
            }
        }
        first = false;
        previousRow = index.row();
        previousColumn = index.column();
        const QString cell = clipboardCellText(bindings, index);
        text += cell;
        appendHtmlCell(html, cell);
    }
    html += QLatin1String("</td></tr></table></html>");
    mimeData->setHtml(html);
    mimeData->setText(text);
}

void GridViewBase::copy()
{
    GridModelController *controller = modelController();
    GridSelection *selection = controller ? controller->selection() : nullptr;
    if (!selection)
        return;
    const QList<QModelIndex> indexes = screenOrder(this, selection->selectedIndexes());
    if (indexes.isEmpty())
        return;
    auto *data = new GridClipboardMimeData(controller, indexes);
    addTextToMimeData(data, indexes);
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

void GridViewBase::paste()
{
    GridModelController *controller = modelController();
    QAbstractItemModel *model = controller ? controller->model() : nullptr;
    if (!model)
        return;
    const QModelIndex focused = controller->focusedRow().modelIndex(0);
    const int insertRow = focused.isValid() ? focused.row() + 1 : 0;
    const QModelIndex parent = focused.isValid() ? focused.parent() : QModelIndex();

    // A receiver of the model's signals may drop the model or the grid.
    QPointer<QAbstractItemModel> modelGuard(model);
    QPointer<GridViewBase> self(this);
    const QMimeData *clipboard = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!clipboard)
        return;
    if (model->supportedDropActions().testFlag(Qt::CopyAction)
        && controller->canDropMimeData(clipboard, Qt::CopyAction, insertRow, 0, parent)) {
        beginUpdate();
        controller->dropMimeData(clipboard, Qt::CopyAction, insertRow, 0, parent);
        if (modelGuard)
            modelGuard->submit();
        if (self)
            endUpdate();
        return;
    }

    const QString text = clipboard->text();
    if (text.isEmpty())
        return;
    QList<QStringView> lines = QStringView(text).split(u'\n');
    // Spreadsheets end every copied line with a break, the last one too,
    // and some write CR LF: neither is a value of its own.
    for (QStringView &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (lines.size() > 1 && lines.constLast().isEmpty())
        lines.removeLast();
    const int lineCount = int(qMin<qsizetype>(lines.size(), std::numeric_limits<int>::max() - insertRow));
    const int before = model->rowCount(parent);
    const int columnCount = model->columnCount(parent);
    // Whether each model column takes pasted text, asked before the model
    // is touched: a receiver of its signals may take the view away.
    QList<bool> writable(columnCount, true);
    for (int i = 0; i < columnCount; ++i) {
        const GridModelDataBinding *binding = getDataBinding(getColumnByModelColumn(i));
        writable[i] = !binding || !binding->isAutoValue();
    }
    // A receiver of the model's signals may move or drop the parent: it is
    // held before the insertion runs them, and asked for only through the
    // guard after.
    const QPersistentModelIndex parentGuard(parent);
    const bool underRoot = !parent.isValid();
    beginUpdate();
    // Values go only into rows the paste made: a model that refused the
    // rows must not have the rows below the focus written over.
    const bool inserted = model->insertRows(insertRow, lineCount, parent);
    const bool parentKept = underRoot || parentGuard.isValid();
    const int made = (inserted && modelGuard && parentKept)
        ? qMin(lineCount, modelGuard->rowCount(underRoot ? QModelIndex() : QModelIndex(parentGuard)) - before)
        : 0;
    for (int k = 0; k < made && modelGuard && (underRoot || parentGuard.isValid()); ++k) {
        const QList<QStringView> cells = lines.at(k).split(u'\t');
        // Cells past the last model column have nowhere to go.
        const QModelIndex at = underRoot ? QModelIndex() : QModelIndex(parentGuard);
        const int count = int(qMin<qsizetype>(cells.size(), qMin(columnCount, modelGuard->columnCount(at))));
        for (int i = 0; i < count && modelGuard && (underRoot || parentGuard.isValid()); ++i) {
            if (!writable.at(i))
                continue;
            const QModelIndex index =
                modelGuard->index(insertRow + k, i, underRoot ? QModelIndex() : QModelIndex(parentGuard));
            if (index.isValid())
                modelGuard->setData(index, QVariant(cells.at(i).toString()), Qt::EditRole);
        }
    }
    if (modelGuard)
        modelGuard->submit();
    if (self)
        endUpdate();
}

// --- row removal ----------------------------------------------------------------

bool GridViewBase::removeRow(const GridRow &row)
{
    return removeRows(row, 1);
}

bool GridViewBase::removeRowByIndex(int rowIndex)
{
    GridModelController *controller = modelController();
    if (!controller || rowIndex < 0 || rowIndex >= controller->getGridRowCount())
        return false;
    return removeRow(controller->getGridRow(rowIndex));
}

bool GridViewBase::removeRows(const GridRow &row, int count)
{
    GridModelController *controller = modelController();
    if (!controller || controller->isNewRowMode() || !row.isValid())
        return false;
    QList<QModelIndex> indexes;
    const int last = controller->getGridRowCount() - 1;
    const int first = row.rowIndex();
    for (int i = first; count > 0 && i <= last && i - first < count; ++i) {
        // A group row stands for no record of its own: its index would be
        // the group's first record, removed without being asked for.
        const GridRow gridRow = controller->getGridRow(i);
        if (gridRow.type() != GridRow::DataRow)
            continue;
        const QModelIndex index = gridRow.modelIndex(0);
        if (index.isValid())
            indexes.append(index);
    }
    return removeModelIndexes(indexes);
}

bool GridViewBase::removeRowsByIndex(int rowIndex, int count)
{
    GridModelController *controller = modelController();
    if (!controller || rowIndex < 0 || rowIndex >= controller->getGridRowCount())
        return false;
    return removeRows(controller->getGridRow(rowIndex), count);
}

void GridViewBase::removeSelectedRows()
{
    GridModelController *controller = modelController();
    GridSelection *selection = controller ? controller->selection() : nullptr;
    if (selection)
        removeModelIndexes(selection->selectedIndexes());
}

bool GridViewBase::removeModelIndexes(const QList<QModelIndex> &indexes)
{
    // The parents in ascending order, each with its distinct rows; kept as
    // persistent indexes, since removing under one parent renumbers the
    // rows of the parents after it.
    std::map<QModelIndex, QList<int>> byParent;
    const QAbstractItemModel *m = model();
    for (const QModelIndex &index : indexes) {
        if (!index.isValid() || index.row() < 0 || index.column() < 0 || !index.model() || index.model() != m)
            continue;
        byParent[index.parent()].append(index.row());
    }
    QList<QPair<QPersistentModelIndex, QList<int>>> groups;
    bool underRoot = false;
    QList<int> rootRows;
    for (auto &[parent, rows] : byParent) {
        if (!parent.isValid()) {
            underRoot = true;
            rootRows = rows;
        } else {
            groups.append({ QPersistentModelIndex(parent), rows });
        }
    }
    QPointer<GridViewBase> self(this);
    if (underRoot && !removeModelRows(QModelIndex(), rootRows))
        return false;
    for (auto &[parent, rows] : groups) {
        // A removal above may have taken the parent with it.
        if (!self)
            return false;
        if (!parent.isValid())
            continue;
        if (!removeModelRows(parent, rows))
            return false;
    }
    return true;
}

bool GridViewBase::removeModelRows(const QModelIndex &parent, QList<int> &modelRows)
{
    std::sort(modelRows.begin(), modelRows.end());
    modelRows.erase(std::unique(modelRows.begin(), modelRows.end()), modelRows.end());
    modelRows.removeIf([](int row) { return row < 0; });
    GridModelController *controller = modelController();
    if (!controller || !controller->model() || modelRows.isEmpty())
        return modelRows.isEmpty();

    QPointer<GridViewBase> self(this);
    {
        RowRemovingEventArgs args(this, modelRows);
        Q_EMIT rowRemoving(&args);
        if (!self || args.isHandled())
            return false;
    }
    const QPersistentModelIndex parentGuard(parent);
    const bool underRoot = !parent.isValid();
    beginUpdate();
    // Highest run first: the rows of the runs below keep their numbers.
    qsizetype end = modelRows.size();
    while (end > 0) {
        qsizetype start = end - 1;
        while (start > 0 && modelRows.at(start - 1) == modelRows.at(start) - 1)
            --start;
        GridModelController *c = self ? modelController() : nullptr;
        const bool parentGone = !underRoot && !parentGuard.isValid();
        if (!c || parentGone
            || !c->removeModelRows(underRoot ? QModelIndex() : QModelIndex(parentGuard), modelRows.at(start),
                                   int(end - start))) {
            if (!self)
                return false;
            endUpdate();
            if (self)
                raiseError(GridBase::tr_compatible(ZvlGridDataErrorString),
                           GridBase::tr_compatible(ZvlGridDataErrorDescription_005_String));
            return false;
        }
        end = start;
    }
    if (!self)
        return false;
    endUpdate();
    GridModelController *c = self ? modelController() : nullptr;
    if (!c)
        return false;
    if (!c->submitData()) {
        if (self)
            raiseError(GridBase::tr_compatible(ZvlGridDataErrorString),
                       GridBase::tr_compatible(ZvlGridDataErrorDescription_004_String));
        return false;
    }
    return true;
}

void GridViewBase::slot_removeRow()
{
    GridViewOptions *o = options();
    GridModelController *controller = modelController();
    if (!o || !controller)
        return;
    if (o->isMultiSelect()) {
        removeSelectedRows();
        return;
    }
    if (commandState()->runningMenu) {
        // Opened on a row: that row, and only while it is still there.
        const GridRow row = runningMenuTarget().row;
        if (row.isValid())
            removeRow(row);
        return;
    }
    removeRowByIndex(controller->focusedRowIndex());
}
