// SPDX-License-Identifier: MIT
#include "filtervaluemodel.h"
#include "filtervaluemodel_p.h"

#include <gridcolumn.h>
#include <grideditorrepository.h>
#include <gridfiltercondition.h>
#include <gridglobal.h>
#include <gridmodeldatabinding.h>
#include <gridvariantcompare.h>
#include <gridviewbase.h>

#include <QtCore/qhashfunctions.h>

#include <algorithm>
#include <vector>

namespace
{
// The text of a value that holds a string of its own (not raw data, which
// its owner may change), else null. get_if checks the type inline, without
// a call a row for the value's type.
const QString *ownedText(const QVariant &value)
{
    const QString *text = get_if<QString>(&value);
    return text && text->data_ptr().isMutable() ? text : nullptr;
}

// The strings the set holds, by the address of their units: a model hands
// out the same shared string for every row of a value (a column of 10,000
// values over 1,000,000 rows spent half its time hashing and comparing
// them). A string the set holds cannot change or be freed while held, so
// a value with the same units at the same address is one the set has.
// Every held string stays in the table (open addressing, at most half
// full): a table that let strings push each other out sent a tenth of the
// rows to the set, whose scattered nodes missed the cache on every look-up.
class HeldTexts
{
public:
    bool holds(const QString &text) const
    {
        const quint64 key = keyOf(text);
        if (key == 0)
            return false;
        for (size_t i = slot(key);; i = (i + 1) & m_mask) {
            if (m_keys[i] == key)
                return true;
            if (m_keys[i] == 0)
                return false;
        }
    }
    void note(const QString &text)
    {
        const quint64 key = keyOf(text);
        if (key == 0 || ((m_count + 1) * 2 > m_keys.size() && !grow()))
            return;
        add(key);
    }

private:
    static constexpr int MaxBits = 18;
    // A string's units' address and its length in one word, 0 for one that
    // does not fit (it is then looked up in the set): eight bytes a slot keep
    // the table of a large set in the processor's nearer caches.
    static quint64 keyOf(const QString &text)
    {
        const quint64 units = quintptr(text.constData());
        const quint64 size = quint64(text.size());
        if ((units >> 48) != 0 || size >= (quint64(1) << 16))
            return 0;
        return units | (size << 48);
    }
    size_t slot(quint64 key) const
    {
        // Mixed first: blocks a fixed stride apart (the allocator's) bunch
        // in the top bits of a plain product.
        key ^= key >> 33;
        key *= 0xFF51AFD7ED558CCDull;
        key ^= key >> 33;
        return size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - m_bits));
    }
    void add(quint64 key)
    {
        size_t i = slot(key);
        for (; m_keys[i] != 0; i = (i + 1) & m_mask) {
            if (m_keys[i] == key)
                return;
        }
        m_keys[i] = key;
        ++m_count;
    }
    // Twice the room; false at the largest size (a string not noted is
    // found in the set instead).
    bool grow()
    {
        if (m_bits >= MaxBits)
            return false;
        std::vector<quint64> old(size_t(1) << ++m_bits, 0);
        old.swap(m_keys);
        m_mask = m_keys.size() - 1;
        m_count = 0;
        for (quint64 key : old) {
            if (key != 0)
                add(key);
        }
        return true;
    }
    int m_bits = 8;
    size_t m_mask = (size_t(1) << 8) - 1;
    size_t m_count = 0;
    std::vector<quint64> m_keys = std::vector<quint64>(size_t(1) << 8, 0);
};

bool collectValues(GridModelDataBinding *binding, const QAbstractItemModel *model,
             const QModelIndex &parent, const QList<GridFilterCondition *> &conditions, bool tree,
             GridFilterValueSet &values, HeldTexts &held)
{
    const Qt::ItemDataRole role = binding->displayRole();
    // Where the binding's value is the model's own data at its column (no
    // relation maps the role), the model is asked directly and the value
    // made in place: the binding's calls and the move of each value out of
    // them were a fifth of the instructions.
    const int column = binding->column();
    const bool direct = binding->controller() && column >= 0
        && (binding->relationMode() != GridModelDataBinding::Relation
            || !binding->isRelationModelColumnRoleSupported(role));
    const int rows = model->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        // The cell is read where index() left it: a copy loaded the index
        // back whole while the call's writes of its parts were still on
        // their way, a stall a row.
        QModelIndex sibling;
        const QModelIndex *cell = &index;
        if (direct && column != 0) {
            sibling = index.siblingAtColumn(column);
            cell = &sibling;
        }
        const bool readable = direct && cell->isValid();
        QVariant value = readable ? model->data(*cell, role) : QVariant();
        if (!readable && (direct || !binding->getValue(index, role, value)))
            continue;
        for (GridFilterCondition *condition : conditions) {
            if (!condition->isTrue(index)) {
                value = QVariant();
                break;
            }
        }
        const QString *text = ownedText(value);
        if (!text || !held.holds(*text)) {
            const auto inserted = values.insert(std::move(value));
            if (const QString *kept = ownedText(*inserted.first))
                held.note(*kept);
            if (int(values.size()) >= ZvlGridColumnFilterItemsMaximumCount)
                return false;
        }
        if (tree && model->hasChildren(index)
            && !collectValues(binding, model, index, conditions, tree, values, held))
            return false;
    }
    return true;
}
} // namespace

size_t GridFilterValueHash::operator()(const QVariant &value) const
{
    // A string is hashed as it is, not through a copy.
    if (value.metaType().id() == QMetaType::QString)
        return qHash(*get_if<QString>(&value), 0);
    return qHash(value.toString(), 0);
}

bool zvl_collect_column_values(GridColumn *column, const QModelIndex &parent,
                               const QList<GridFilterCondition *> &conditions, GridFilterValueSet &values)
{
    GridViewBase *view = column ? column->viewBase() : nullptr;
    GridModelDataBinding *binding = column ? column->dataBinding() : nullptr;
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model || !binding)
        return false;
    HeldTexts held;
    return collectValues(binding, model, parent, conditions, zvl_tree_view(view), values, held);
}

bool zvl_filter_value_less(const QVariant &a, const QVariant &b)
{
    // QVariant::compare is a partial order: taking "unordered" as "not less"
    // is no strict weak order, which sorting needs. The grid's own value
    // order is one; the text tells apart what it takes as equal.
    // Two texts (a column's usual values) in that order without copies: the
    // code units decide both.
    if (a.metaType().id() == QMetaType::QString && b.metaType().id() == QMetaType::QString) {
        const QString &x = *get_if<QString>(&a);
        const QString &y = *get_if<QString>(&b);
        if (!x.isEmpty() && !y.isEmpty())
            return QtPrivate::compareStrings(x, y, Qt::CaseSensitive) < 0;
    }
    if (const qint64 order = zvl_variant_compare(a, b, true, false))
        return order < 0;
    return a.toString() < b.toString();
}

FilterValueModel::FilterValueModel(QObject *parent)
    : QAbstractItemModel(parent)
{ }

FilterValueModel::~FilterValueModel() = default;

void FilterValueModel::updateItems(GridColumn *column, const QModelIndex &parent,
                                   const QList<GridFilterCondition *> &conditions, bool refill)
{
    // Everything that can reach host code runs before the reset, so the
    // list never shows half of a change and this model's members are not
    // touched once the host has ended it.
    QList<DataItem> fresh;
    if (refill) {
        GridFilterValueSet all;
        zvl_collect_column_values(column, parent, {}, all);
        QList<QVariant> sorted(all.begin(), all.end());
        std::sort(sorted.begin(), sorted.end(), zvl_filter_value_less);
        fresh.reserve(sorted.size());
        for (QVariant &value : sorted)
            fresh.append(DataItem { false, std::move(value), QString() });
    }
    // A fresh list under no conditions shows every value.
    const bool everyValue = refill && conditions.isEmpty();
    GridFilterValueSet passing;
    if (!everyValue)
        zvl_collect_column_values(column, parent, conditions, passing);

    // The texts last: the host may delete the column (and with it its
    // conditions), the grid or this model while writing one.
    const QPointer<FilterValueModel> self(this);
    const QPointer<GridColumn> watched(column);
    auto textOf = [&watched](const QVariant &value) {
        GridEditorRepository *repository = watched ? watched->editorRepository() : nullptr;
        return repository ? repository->valueToText(value) : value.toString();
    };
    QList<DataItem> kept;
    if (refill) {
        for (DataItem &item : fresh) {
            item.text = textOf(item.value);
            if (self == nullptr)
                return;
        }
    } else {
        // A copy: the host may fill this list again meanwhile.
        kept = m_items;
        for (DataItem &item : kept) {
            item.text = textOf(item.value);
            if (self == nullptr)
                return;
        }
    }

    beginResetModel();
    if (refill) {
        m_items = std::move(fresh);
    } else if (kept.size() == m_items.size()) {
        // Check marks set meanwhile stay; a list filled again meanwhile
        // keeps the texts that fill gave it.
        for (qsizetype i = 0; i < m_items.size(); ++i) {
            if (m_items.at(i).value == kept.at(i).value)
                m_items[i].text = std::move(kept[i].text);
        }
    }
    m_rowMap.resize(m_items.size());
    m_visibleCount = 0;
    for (int i = 0; i < int(m_items.size()); ++i) {
        const DataItem &item = m_items.at(i);
        if (everyValue || item.checked || (!passing.empty() && passing.count(item.value)))
            m_rowMap[m_visibleCount++] = i;
    }
    endResetModel();
}

int FilterValueModel::itemIndex(int row) const
{
    return row >= 0 && row < m_visibleCount ? m_rowMap.at(row) : -1;
}

void FilterValueModel::setAllChecked(bool checked)
{
    for (DataItem &item : m_items)
        item.checked = checked;
    if (m_visibleCount > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_visibleCount - 1, 0));
}

int FilterValueModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_visibleCount;
}

int FilterValueModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QModelIndex FilterValueModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= m_visibleCount || column < 0 || column >= 2)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex FilterValueModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

Qt::ItemFlags FilterValueModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.column() == 0)
        return Qt::ItemIsEditable | Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled;
}

QVariant FilterValueModel::data(const QModelIndex &index, int role) const
{
    const int item = index.isValid() ? itemIndex(index.row()) : -1;
    if (item < 0)
        return QVariant();
    const DataItem &entry = m_items.at(item);
    if (index.column() == 0 && (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::CheckStateRole))
        return entry.checked;
    if (index.column() == 1 && (role == Qt::DisplayRole || role == Qt::EditRole))
        return entry.text;
    return QVariant();
}

bool FilterValueModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const int item = index.isValid() ? itemIndex(index.row()) : -1;
    if (role != Qt::EditRole || item < 0 || index.column() > 1)
        return false;
    if (index.column() == 0)
        m_items[item].checked = value.toBool();
    Q_EMIT dataChanged(index, index, {});
    return true;
}

QVariant FilterValueModel::headerData(int section, Qt::Orientation, int) const
{
    // The value list's columns are named by their kinds.
    if (section == 0)
        return QStringLiteral("Boolean");
    if (section == 1)
        return QStringLiteral("Integer");
    return QVariant();
}
