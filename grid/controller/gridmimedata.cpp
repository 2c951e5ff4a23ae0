// SPDX-License-Identifier: MIT
#include "gridmimedata.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"

#include <QtCore/qdatastream.h>
#include <QtCore/qiodevice.h>
#include <QtCore/qhash.h>
#include <QtCore/qmap.h>
#include <QtCore/qmimedata.h>
#include <QtCore/qpointer.h>

#include <utility>
#include <vector>

namespace
{
// Builds the drag data of a grid and turns drops back into model indexes. zvl_indexListToData
// writes plain records and remembers the same indexes, one list per model, in a function-local
// store; zvl_dataToIndexList answers from that store and uses the bytes as look-up keys alone. The
// controller's createMimeData rewrites the model's own item list so that automatic columns carry
// no ordinary role. Its dropMimeData hands the drop to the model and collects the rows that the
// controller's insertion slot records while the model's handler runs.
const QString ItemListMimeType = QStringLiteral("application/x-qabstractitemmodeldatalist");
// A column whose values the model makes itself travels with this role only,
// which models do not answer: a paste or drop leaves the column to the model.
constexpr int AutoValueRole = Qt::UserRole + 1000;
constexpr qsizetype IndexRecordSize = 16;

struct IssuedList
{
    // Clears itself when the model is destroyed, which is how issuedFor recognises a list to drop,
    // even if a new model later gets the same address.
    QPointer<const QAbstractItemModel> model;
    QList<QPersistentModelIndex> indexes;
};

// The lists handed out, one per model, the newest; GUI thread only, like the
// models themselves.
std::vector<IssuedList> &issuedLists()
{
    static std::vector<IssuedList> lists;
    return lists;
}

// The pointer returned points into the vector, so it holds only until the next call, which may
// erase or append entries.
IssuedList *issuedFor(const QAbstractItemModel *model, bool create)
{
    std::vector<IssuedList> &lists = issuedLists();
    // Lists of models that are gone are dropped on the way.
    for (auto it = lists.begin(); it != lists.end();) {
        if (!it->model)
            it = lists.erase(it);
        else
            ++it;
    }
    for (IssuedList &list : lists) {
        if (list.model == model)
            return &list;
    }
    if (!create)
        return nullptr;
    lists.push_back(IssuedList{ QPointer<const QAbstractItemModel>(model), {} });
    return &lists.back();
}

struct IndexKey
{
    qint32 row;
    qint32 column;
    qint64 id;
    bool operator==(const IndexKey &other) const
    {
        return row == other.row && column == other.column && id == other.id;
    }
};

size_t qHash(const IndexKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.row, key.column, key.id);
}
} // namespace

QByteArray zvl_indexListToData(const QAbstractItemModel *model, const QList<QModelIndex> &indexes)
{
    Q_UNUSED(model);
    QByteArray bytes;
    bytes.reserve(indexes.size() * IndexRecordSize);
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Each model remembers the indexes of its newest list.
    QHash<const QAbstractItemModel *, QList<QPersistentModelIndex>> byModel;
    // An invalid index is written like any other but not remembered, so zvl_dataToIndexList later
    // refuses a list holding one.
    for (const QModelIndex &index : indexes) {
        stream << qint32(index.row()) << qint32(index.column()) << qint64(index.internalId());
        if (index.isValid())
            byModel[index.model()].append(QPersistentModelIndex(index));
    }
    for (auto it = byModel.begin(); it != byModel.end(); ++it)
        issuedFor(it.key(), true)->indexes = std::move(it.value());
    return bytes;
}

QList<QModelIndex> zvl_dataToIndexList(const QAbstractItemModel *model, const QByteArray &data)
{
    QList<QModelIndex> result;
    const IssuedList *issued = model ? issuedFor(model, false) : nullptr;
    if (!issued)
        return result;
    // Keys are built from where the persistent indexes stand now. A row that moved from 4 to 6
    // since the drag began no longer matches its record, which still says 4, and the list is
    // refused.
    QHash<IndexKey, QModelIndex> known;
    known.reserve(issued->indexes.size());
    for (const QPersistentModelIndex &index : issued->indexes) {
        if (index.isValid())
            known.insert(IndexKey{ index.row(), index.column(), qint64(index.internalId()) }, QModelIndex(index));
    }
    // Whole records only: 40 bytes give 2 records, and the last 8 bytes are ignored.
    const qsizetype records = data.size() / IndexRecordSize;
    result.reserve(qMin(records, qsizetype(known.size())));
    QDataStream stream(data);
    for (qsizetype i = 0; i < records; ++i) {
        IndexKey key{};
        stream >> key.row >> key.column >> key.id;
        const auto it = known.constFind(key);
        if (it == known.cend())
            return {};
        result.append(it.value());
    }
    return result;
}

QMimeData *GridModelController::createMimeData(const QList<QModelIndex> &indexes)
{
    if (!m_model)
        return nullptr;
    QMimeData *data = m_model->mimeData(indexes);
    if (!data || !data->hasFormat(ItemListMimeType))
        return data;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Each entry is row, column and a map of role to value, the layout Qt's default item model
    // encoding uses, so a model with the default drop handling can read it.
    for (const QModelIndex &index : indexes) {
        // An index of another model is read by no call on this one.
        if (index.model() != m_model)
            continue;
        GridModelDataBinding *binding = getDataBinding(index.column());
        if (!binding)
            continue;
        QMap<int, QVariant> values;
        if (binding->isAutoValue()) {
            const QVariant value = m_model->data(index, AutoValueRole);
            if (value.isValid())
                values.insert(AutoValueRole, value);
        } else {
            values = m_model->itemData(index);
        }
        stream << qint32(index.row()) << qint32(index.column()) << values;
    }
    data->setData(ItemListMimeType, bytes);
    return data;
}

bool GridModelController::canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                          const QModelIndex &parent) const
{
    return m_model && m_model->canDropMimeData(data, action, row, column, parent);
}

QList<QModelIndex> GridModelController::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                                     int column, const QModelIndex &parent)
{
    if (!m_model)
        return {};
    // The model's handler may delete the model or the grid; neither is
    // touched afterwards then.
    const QPointer<GridModelController> self(this);
    const QPointer<QAbstractItemModel> model(m_model);
    // While this is not IgnoreAction, modelRowsInserted adds the rows it hears of to
    // m_droppedRows. They are persistent indexes because later changes in the same drop can shift
    // or remove rows.
    m_dropAction = action;
    m_droppedRows.clear();
    const bool accepted = m_model->dropMimeData(data, action, row, column, parent);
    if (!self)
        return {};
    m_dropAction = Qt::IgnoreAction;
    // Taken out before the result is checked, so a refused drop leaves no rows behind for the next
    // one.
    const QList<QPersistentModelIndex> dropped = std::exchange(m_droppedRows, {});
    if (!accepted || !model)
        return {};
    QList<QModelIndex> rows;
    rows.reserve(dropped.size());
    for (const QPersistentModelIndex &index : dropped) {
        if (index.isValid())
            rows.append(QModelIndex(index));
    }
    return rows;
}
