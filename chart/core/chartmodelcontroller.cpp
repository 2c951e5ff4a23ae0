// SPDX-License-Identifier: MIT
#include "chartmodelcontroller.h"
#include "chartmodelcontroller_p.h"

#include "chartdata.h"
#include "chartobject.h"
#include "chartseries.h"

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qalgorithms.h>

#include <algorithm>
#include <utility>

ChartModelControllerPrivate::ChartModelControllerPrivate() = default;

ChartModelControllerPrivate::~ChartModelControllerPrivate()
{
    // The points keep the edits made before the binding went.
    applyDeferred();
}

namespace {
using Note = ChartModelControllerPrivate::Note;

// Sorts the notes by point, keeping the order of a point's notes, and keeps
// the last of each point: by the point's digits, 11 bits at a time, when
// there are many; the passes stay within lists as small as the notes.
void sortNotes(std::vector<Note> &notes, std::vector<Note> &scratch, int count)
{
    const auto byPoint = [](const Note &a, const Note &b) { return a.point < b.point; };
    if (notes.size() < 1024) {
        std::stable_sort(notes.begin(), notes.end(), byPoint);
    } else {
        constexpr int DigitBits = 11;
        constexpr size_t Digits = size_t(1) << DigitBits;
        const int bits = 32 - int(qCountLeadingZeroBits(quint32(std::max(count, 1))));
        scratch.resize(notes.size());
        for (int shift = 0; shift < bits; shift += DigitBits) {
            size_t start[Digits] = {};
            for (const Note &n : notes)
                ++start[(quint32(n.point) >> shift) & (Digits - 1)];
            size_t sum = 0;
            for (size_t &n : start)
                sum += std::exchange(n, sum);
            for (const Note &n : notes)
                scratch[start[(quint32(n.point) >> shift) & (Digits - 1)]++] = n;
            notes.swap(scratch);
        }
    }
    // The last note of each point.
    size_t kept = 0;
    for (size_t i = 0; i < notes.size(); ++i) {
        if (i + 1 < notes.size() && notes[i + 1].point == notes[i].point)
            continue;
        notes[kept++] = notes[i];
    }
    notes.resize(kept);
}
} // namespace

void ChartModelControllerPrivate::deferY(ChartDataTablePrivate *data, int point, double value)
{
    if (data->m_deferred != this) {
        // Another binding's notes on this table come first (a table has one
        // binding; this keeps each table noted by one at a time).
        data->settle();
        if (deferredTable && deferredTable != data)
            applyDeferred();
        data->m_deferred = this;
        deferredTable = data;
        deferredLimit = std::max<size_t>(size_t(data->count()) / 4, 4096);
    }
    // A point edited again is noted again: the list is appended to, never
    // searched, and repeats go when it is sorted. It is sorted early when
    // it grows long, so that endless edits of a few points need no more
    // room than the points.
    deferredNotes.push_back({point, value});
    if (deferredNotes.size() >= deferredLimit) {
        sortNotes(deferredNotes, deferredScratch, data->count());
        deferredLimit = std::max(deferredLimit, 2 * deferredNotes.size());
    }
}

ChartDataTablePrivate *ChartModelControllerPrivate::takeDeferred(std::vector<Note> &notes)
{
    ChartDataTablePrivate *data = deferredTable;
    if (data && data->m_deferred == this)
        data->m_deferred = nullptr;
    deferredTable = nullptr;
    notes.clear();
    notes.swap(deferredNotes);
    if (!data || notes.empty())
        return nullptr;
    // Written in the order noted, a point's last edit lands last: sorting
    // first would cost more than it saves, as the edited points of a large
    // series lie too far apart for their order to matter.
    return data;
}

void ChartModelControllerPrivate::giveBackRoom(std::vector<Note> &notes)
{
    notes.clear();
    if (deferredNotes.empty())
        deferredNotes.swap(notes);
}

void ChartModelControllerPrivate::applyDeferred()
{
    // The notes are taken for the pass; their room is given back after.
    std::vector<Note> notes;
    if (ChartDataTablePrivate *data = takeDeferred(notes)) {
        // A loop of stores alone: the misses of a large series overlap. A
        // software prefetch a few points ahead was no faster: it waits for
        // the TLB as the store does.
        for (const Note &n : notes) {
            if (ChartDataPoint *point = data->pointAt(n.point))
                point->m_valueY = n.value;
        }
    }
    giveBackRoom(notes);
}

void ChartModelControllerPrivate::dropDeferred()
{
    std::vector<Note> notes;
    takeDeferred(notes);
    giveBackRoom(notes);
}

ChartDataTablePrivate *ChartModelControllerPrivate::table() const
{
    return series ? series->data() : nullptr;
}

int ChartModelControllerPrivate::modelCount() const
{
    if (!model)
        return 0;
    return orientation == Qt::Vertical ? model->rowCount() : model->columnCount();
}

// The range window and the X and Y positions, read with one look at the
// model's row and column counts: the per-cell path runs through here.
ChartModelControllerPrivate::Shape ChartModelControllerPrivate::shape() const
{
    Shape s;
    if (model) {
        s.rows = model->rowCount();
        s.columns = model->columnCount();
    }
    const bool vertical = orientation == Qt::Vertical;
    const int along = vertical ? s.rows : s.columns;
    const int across = vertical ? s.columns : s.rows;
    int begin = vertical ? rowRangeBegin : columnRangeBegin;
    int end = vertical ? rowRangeEnd : columnRangeEnd;
    constexpr int unset = ChartModelController::DEFAULT_RANGE;
    if (model && begin == unset && end == unset && along >= 1) {
        begin = 0;
        end = along;
    }
    // An unset begin starts at the model's first row (column); rows before
    // it do not exist.
    s.pos = begin == unset ? 0 : std::max(begin, 0);
    // An open end (also the unset range of an empty model) has no limit: the
    // rows that arrive later belong to the series. A reversed range holds
    // nothing.
    if (end != unset)
        s.size = int(std::clamp<qint64>(qint64(end) - s.pos + 1, 0, INT_MAX));
    const int storedX = vertical ? axisXColumn : axisXRow;
    const int storedY = vertical ? axisYColumn : axisYRow;
    s.x = storedX == -1 && model && across >= 1 ? 0 : storedX;
    s.y = storedY == -1 && model && across >= 2 ? 1 : storedY;
    return s;
}

int ChartModelControllerPrivate::beginPos() const
{
    return shape().pos;
}

int ChartModelControllerPrivate::sizeRange() const
{
    return shape().size;
}

QModelIndex ChartModelControllerPrivate::indexAt(const Shape &s, int n, bool x) const
{
    if (!model || n < 0 || (s.size != -1 && n >= s.size))
        return QModelIndex();
    const qint64 p = qint64(s.pos) + n;
    const int across = x ? s.x : s.y;
    const bool vertical = orientation == Qt::Vertical;
    const qint64 row = vertical ? p : across;
    const qint64 column = vertical ? across : p;
    // Item models need not check their bounds in index().
    if (row < 0 || column < 0 || row >= s.rows || column >= s.columns)
        return QModelIndex();
    return model->index(int(row), int(column));
}

QModelIndex ChartModelControllerPrivate::modelIndexX(int n) const
{
    return indexAt(shape(), n, true);
}

QModelIndex ChartModelControllerPrivate::modelIndexY(int n) const
{
    return indexAt(shape(), n, false);
}

bool ChartModelControllerPrivate::modelIndexes(int n, QModelIndex &xIndex, QModelIndex &yIndex) const
{
    const Shape s = shape();
    xIndex = indexAt(s, n, true);
    yIndex = indexAt(s, n, false);
    if (xIndex.isValid() && yIndex.isValid())
        return true;
    xIndex = yIndex = QModelIndex();
    return false;
}

bool ChartModelControllerPrivate::isValueIndex(const QModelIndex &index) const
{
    Q_Q(const ChartModelController);
    return orientation == Qt::Vertical ? index.column() == q->axisXColumn() : index.row() == q->axisXRow();
}

bool ChartModelControllerPrivate::isLabelIndex(const QModelIndex &index) const
{
    Q_Q(const ChartModelController);
    return orientation == Qt::Vertical ? index.column() == q->axisYColumn() : index.row() == q->axisYRow();
}

void ChartModelControllerPrivate::insertPoint(int pos, const QModelIndex &xIndex, const QModelIndex &yIndex)
{
    ChartDataTablePrivate *data = table();
    if (!model || !data)
        return;
    const QString text = xIndex.data(Qt::DisplayRole).toString();
    const double y = yIndex.data(Qt::DisplayRole).toDouble();
    data->insert(pos, ChartDataPoint(0, y, text));
}

void ChartModelControllerPrivate::insertAt(int h)
{
    QModelIndex x;
    QModelIndex y;
    if (modelIndexes(h, x, y))
        insertPoint(h, x, y);
}

void ChartModelControllerPrivate::insertData(int first, int last)
{
    ChartDataTablePrivate *data = table();
    if (!model || !data || last < first)
        return;
    const qint64 pos = beginPos();
    const int size = sizeRange();
    qint64 n = qint64(last) - first + 1;
    if (size != -1) {
        if (first >= pos + size)
            return;
        n = std::min<qint64>(size, n);
    }
    const qint64 total = modelCount();
    // Rows inserted before the window shift rows into its start: those are
    // the ones that join.
    const qint64 start = std::max<qint64>(first, pos);
    const qint64 stop = std::min(total - 1, start + n - 1);
    for (qint64 h = start - pos; pos + h <= stop; ++h)
        insertAt(int(h));
    if (size != -1 && data->count() > size)
        data->removeRange(size, data->count() - size);
}

void ChartModelControllerPrivate::removeData(int first, int last)
{
    ChartDataTablePrivate *data = table();
    if (!model || !data || last < first)
        return;
    const qint64 pos = beginPos();
    const int size = sizeRange();
    if (size != -1 && first >= pos + size)
        return;
    const qint64 count = data->count();
    // Rows removed before the window shift its first points out of it.
    const qint64 start = std::max<qint64>(first, pos);
    const qint64 end = std::min<qint64>(count, qint64(last) - first + 1) + start;
    const qint64 lastPoint = std::min(end - 1, pos + count - 1) - pos;
    const qint64 firstPoint = start - pos;
    // One removal of the whole run: the same points as one by one from the
    // end, without moving the rest of the table once per point.
    if (lastPoint >= firstPoint) {
        data->removeRange(int(firstPoint), int(lastPoint - firstPoint + 1));
        if (series)
            series->internalUpdate(ChartObject::UpdateView);
    }
    if (size == -1)
        return;
    // Rows after the window move into it.
    const qint64 kept = data->count();
    const qint64 k = std::min<qint64>(modelCount() - pos - kept, size - kept);
    for (qint64 m = kept; m < kept + k; ++m)
        insertAt(int(m));
}

void ChartModelControllerPrivate::changeCount(int first, int last, bool rows, bool removed)
{
    Q_Q(ChartModelController);
    forgetShape();
    const bool vertical = orientation == Qt::Vertical;
    if (rows == vertical) {
        if (removed)
            removeData(first, last);
        else
            insertData(first, last);
        return;
    }
    const int xPos = vertical ? q->axisXColumn() : q->axisXRow();
    const int yPos = vertical ? q->axisYColumn() : q->axisYRow();
    // The X or Y column (row) may have moved.
    if (std::max(xPos, yPos) >= first)
        reloadData();
}

void ChartModelControllerPrivate::modelUpdated(QModelIndex topLeft, QModelIndex bottomRight)
{
    modelChanged(topLeft, bottomRight);
}

void ChartModelControllerPrivate::modelRowsAdded(QModelIndex, int start, int finish)
{
    changeCount(start, finish, true, false);
}

void ChartModelControllerPrivate::modelRowsRemoved(QModelIndex, int start, int finish)
{
    changeCount(start, finish, true, true);
}

void ChartModelControllerPrivate::modelColumnsAdded(QModelIndex, int start, int finish)
{
    changeCount(start, finish, false, false);
}

void ChartModelControllerPrivate::modelColumnsRemoved(QModelIndex, int start, int finish)
{
    changeCount(start, finish, false, true);
}

void ChartModelControllerPrivate::modelDestroyed()
{
    // Edits not yet written are kept: their values were read already.
    model = nullptr;
    forgetShape();
}

void ChartModelControllerPrivate::reread()
{
    forgetShape();
    if (model && table())
        reloadData();
}

void ChartModelControllerPrivate::connectModel()
{
    QAbstractItemModel *m = model;
    disconnect(m, nullptr, this, nullptr);
    using P = ChartModelControllerPrivate;
    connect(m, &QAbstractItemModel::dataChanged, this, &P::modelUpdated);
    connect(m, &QAbstractItemModel::rowsInserted, this, &P::modelRowsAdded);
    connect(m, &QAbstractItemModel::rowsRemoved, this, &P::modelRowsRemoved);
    connect(m, &QAbstractItemModel::columnsInserted, this, &P::modelColumnsAdded);
    connect(m, &QAbstractItemModel::columnsRemoved, this, &P::modelColumnsRemoved);
    connect(m, &QObject::destroyed, this, &P::modelDestroyed);
    // Moves, resets and sorting change what every point reads.
    connect(m, &QAbstractItemModel::rowsMoved, this, &P::reread);
    connect(m, &QAbstractItemModel::columnsMoved, this, &P::reread);
    connect(m, &QAbstractItemModel::modelReset, this, &P::reread);
    connect(m, &QAbstractItemModel::layoutChanged, this, &P::reread);
}

ChartModelController::ChartModelController(ChartModelControllerPrivate &d, QObject *parent)
    : QObject(parent)
    , zvl_d_ChartModelController(&d)
{
    d.q_ptr = this;
    d.series = qobject_cast<ChartSeries *>(parent);
}

ChartModelController::~ChartModelController() = default;

void ChartModelController::setModel(QAbstractItemModel *model)
{
    Q_D(ChartModelController);
    if (!model)
        return;
    // A model let go must no longer drive this series.
    if (d->model && d->model != model)
        QObject::disconnect(d->model, nullptr, d, nullptr);
    d->model = model;
    d->connectModel();
    d->reread();
}

QAbstractItemModel *ChartModelController::model() const
{
    Q_D(const ChartModelController);
    return d->model;
}

Qt::Orientation ChartModelController::orientation() const
{
    Q_D(const ChartModelController);
    return d->orientation;
}

namespace {
template <typename T>
void store(ChartModelControllerPrivate *d, T &field, T value)
{
    if (field == value)
        return;
    field = value;
    d->reread();
}

int countAtRoot(const QAbstractItemModel *model, bool rows)
{
    if (!model)
        return 0;
    return rows ? model->rowCount() : model->columnCount();
}
} // namespace

void ChartModelController::setOrientation(Qt::Orientation orientation)
{
    Q_D(ChartModelController);
    store(d, d->orientation, orientation);
}

int ChartModelController::axisXColumn() const
{
    Q_D(const ChartModelController);
    if (d->axisXColumn == -1 && countAtRoot(d->model, false) >= 1)
        return 0;
    return d->axisXColumn;
}

void ChartModelController::setAxisXColumn(int column)
{
    Q_D(ChartModelController);
    store(d, d->axisXColumn, column);
}

int ChartModelController::axisYColumn() const
{
    Q_D(const ChartModelController);
    if (d->axisYColumn == -1 && countAtRoot(d->model, false) >= 2)
        return 1;
    return d->axisYColumn;
}

void ChartModelController::setAxisYColumn(int column)
{
    Q_D(ChartModelController);
    store(d, d->axisYColumn, column);
}

int ChartModelController::axisXRow() const
{
    Q_D(const ChartModelController);
    if (d->axisXRow == -1 && countAtRoot(d->model, true) >= 1)
        return 0;
    return d->axisXRow;
}

void ChartModelController::setAxisXRow(int row)
{
    Q_D(ChartModelController);
    store(d, d->axisXRow, row);
}

int ChartModelController::axisYRow() const
{
    Q_D(const ChartModelController);
    if (d->axisYRow == -1 && countAtRoot(d->model, true) >= 2)
        return 1;
    return d->axisYRow;
}

void ChartModelController::setAxisYRow(int row)
{
    Q_D(ChartModelController);
    store(d, d->axisYRow, row);
}

void ChartModelController::rowRange(int &begin, int &end) const
{
    Q_D(const ChartModelController);
    const int rows = countAtRoot(d->model, true);
    if (d->model && d->rowRangeBegin == DEFAULT_RANGE && d->rowRangeEnd == DEFAULT_RANGE && rows >= 1) {
        begin = 0;
        end = rows;
        return;
    }
    begin = d->rowRangeBegin;
    end = d->rowRangeEnd;
}

void ChartModelController::setRowRange(int begin, int end)
{
    Q_D(ChartModelController);
    if (d->rowRangeBegin == begin && d->rowRangeEnd == end)
        return;
    d->rowRangeBegin = begin;
    d->rowRangeEnd = end;
    d->reread();
}

void ChartModelController::columnRange(int &begin, int &end) const
{
    Q_D(const ChartModelController);
    const int columns = countAtRoot(d->model, false);
    if (d->model && d->columnRangeBegin == DEFAULT_RANGE && d->columnRangeEnd == DEFAULT_RANGE && columns >= 1) {
        begin = 0;
        end = columns;
        return;
    }
    begin = d->columnRangeBegin;
    end = d->columnRangeEnd;
}

void ChartModelController::setColumnRange(int begin, int end)
{
    Q_D(ChartModelController);
    if (d->columnRangeBegin == begin && d->columnRangeEnd == end)
        return;
    d->columnRangeBegin = begin;
    d->columnRangeEnd = end;
    d->reread();
}
