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
// its owner may change), else null.
const QString *ownedText(const QVariant &value)
{
    if (value.metaType().id() != QMetaType::QString)
        return nullptr;
    const QString *text = get_if<QString>(&value);
    return text->data_ptr().isMutable() ? text : nullptr;
}

// The strings the set holds, by the address of their units: a model hands
// out the same shared string for every row of a value (a column of 10,000
// values over 1,000,000 rows spent half its time hashing and comparing
// them). A string the set holds cannot change or be freed while held, so
// a value with the same units at the same address is one the set has.
class HeldTexts
{
public:
    // Two slots a place, the latest noted first: two strings of one place
    // do not push each other out.
    bool holds(const QString &text) const
    {
        const Entry *place = &m_entries[slot(text.constData())];
        return (place[0].units == text.constData() && place[0].size == text.size())
            || (place[1].units == text.constData() && place[1].size == text.size());
    }
    void note(const QString &text)
    {
        Entry *place = &m_entries[slot(text.constData())];
        place[1] = place[0];
        place[0] = { text.constData(), text.size() };
    }
    // Room for the set's strings (they would push each other out of too few
    // slots): past half full, four times the set's count, the set noted anew.
    void fit(const GridFilterValueSet &values)
    {
        if (values.size() * 2 <= m_entries.size() || m_bits >= MaxBits)
            return;
        while (m_bits < MaxBits && (size_t(1) << m_bits) < values.size() * 4)
            ++m_bits;
        m_entries.assign(size_t(1) << m_bits, Entry());
        for (const QVariant &value : values) {
            if (const QString *text = ownedText(value))
                note(*text);
        }
    }

private:
    static constexpr int MaxBits = 18;
    size_t slot(const QChar *units) const
    {
        // Mixed first: blocks a fixed stride apart (the allocator's) bunch
        // in the top bits of a plain product.
        quint64 key = quintptr(units);
        key ^= key >> 33;
        key *= 0xFF51AFD7ED558CCDull;
        key ^= key >> 33;
        return size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - m_bits)) & ~size_t(1);
    }
    struct Entry
    {
        const QChar *units = nullptr;
        qsizetype size = -1;
    };
    int m_bits = 8;
    std::vector<Entry> m_entries = std::vector<Entry>(size_t(1) << 8);
};

bool collectValues(GridModelDataBinding *binding, const QAbstractItemModel *model,
             const QModelIndex &parent, const QList<GridFilterCondition *> &conditions, bool tree,
             GridFilterValueSet &values, HeldTexts &held)
{
    const Qt::ItemDataRole role = binding->displayRole();
    const int rows = model->rowCount(parent);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        QVariant value;
        if (!binding->getValue(index, role, value))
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
            if (inserted.second)
                held.fit(values);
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
