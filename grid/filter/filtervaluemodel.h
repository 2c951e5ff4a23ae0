// SPDX-License-Identifier: MIT
#ifndef FILTERVALUEMODEL_H
#define FILTERVALUEMODEL_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>

class GridColumn;
class GridFilterCondition;

// The column filter's value list: every distinct value of the column,
// sorted, each with a check mark; a row map shows those the other columns'
// conditions leave (and every checked one). Column 0 is the check mark,
// column 1 the value's text as the column's editor writes it, made when the
// list is filled: the host may answer it (editorValueToText) and end the
// grid there, which must not happen while the list paints.
class ZARVEL_GRID_EXPORT FilterValueModel : public QAbstractItemModel
{
public:
    struct DataItem
    {
        bool checked = false;
        QVariant value;
        QString text;
    };

    explicit FilterValueModel(QObject *parent = nullptr);
    ~FilterValueModel() override;

    // Refill gathers the values anew (check marks of the new list cleared);
    // then the rows shown are the checked items and those whose value rows
    // that pass the conditions show. The texts are made anew each time, as
    // the column's editor writes them now. The host may delete this model,
    // the column or the conditions while it writes a text: nothing is
    // changed then, and the caller checks what it holds before going on.
    void updateItems(GridColumn *column, const QModelIndex &parent, const QList<GridFilterCondition *> &conditions,
                     bool refill);

    const QList<DataItem> &items() const { return m_items; }
    // The item shown in a row, -1 beyond the rows.
    int itemIndex(int row) const;
    // Every item (hidden ones too) checked or unchecked.
    void setAllChecked(bool checked);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<DataItem> m_items;
    QList<int> m_rowMap;
    int m_visibleCount = 0;
};

#endif // FILTERVALUEMODEL_H
