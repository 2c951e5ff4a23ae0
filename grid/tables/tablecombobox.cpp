// SPDX-License-Identifier: MIT
#include "tablecombobox.h"
#include "grid.h"
#include "gridtableview.h"
#include "gridtableviewoptions.h"

#include <grideventargs.h>
#include <gridrow.h>
#include <gridviewoptions.h>

#include <QtWidgets/qstyleoption.h>

// Drives a combo box whose value is the focused row of a grid kept in its popup. The grid is built
// with the box and moves into the popup when that is first created, so setModel can be called
// before any opening. Focus changes in the view mark the box modified, and a row click is passed
// to the popup's okClick. No separate value is stored: the text is read from the focused row, and
// undo works by focusing the saved row index again.
class TableComboBoxPrivate
{
public:
    Grid *grid = nullptr;
    int modelColumn = 0;
    int savedRowIndex = -1;

    // Asks the grid each time instead of keeping a pointer, since setViewType can change the root
    // view; callers must handle null.
    GridViewBase *view() const { return grid != nullptr ? grid->rootView() : nullptr; }
};

TableComboBox::TableComboBox(QWidget *parent)
    : CustomComboBox(parent)
    , zvl_d_TableComboBox(new TableComboBoxPrivate)
{
    Q_D(TableComboBox);
    // A hidden child until the popup takes it, so that a box whose popup
    // was never opened does not leak it.
    d->grid = new Grid(this);
    d->grid->hide();
}

TableComboBox::~TableComboBox()
{
    Q_D(TableComboBox);
    // The slots use this class's state, so the view must not reach them while the base destructors
    // run.
    if (GridViewBase *view = d->view())
        disconnect(view, nullptr, this, nullptr);
}

Grid *TableComboBox::grid() const
{
    Q_D(const TableComboBox);
    return d->grid;
}

QWidget *TableComboBox::editorWidget() const
{
    return grid();
}

void TableComboBox::setModel(QAbstractItemModel *model)
{
    Q_D(TableComboBox);
    d->grid->setViewType(Grid::TableView);
    auto *view = qobject_cast<GridTableView *>(d->grid->rootView());
    if (view == nullptr)
        return;
    view->options()->setBorderWidth(0);
    view->options()->setAutoCreateColumns(false);
    view->tableOptions()->setColumnAutoWidth(true);
    // The view outlives a model change; connect once.
    disconnect(view, nullptr, this, nullptr);
    connect(view, &GridViewBase::focusRowChanged, this, &TableComboBox::grid_focusRowChanged);
    connect(view, &GridViewBase::rowClicked, this, &TableComboBox::grid_rowClicked);
    view->setModel(model, QModelIndex());
    // Comes last because the signals are already connected: a focus change raised while the model
    // is set would otherwise count as a user's edit.
    setModified(false);
}

int TableComboBox::modelColumn() const
{
    Q_D(const TableComboBox);
    return d->modelColumn;
}

void TableComboBox::setModelColumn(int modelColumn)
{
    Q_D(TableComboBox);
    d->modelColumn = modelColumn;
}

void TableComboBox::initStyleOption(QStyleOptionComboBox *option) const
{
    Q_D(const TableComboBox);
    CustomComboBox::initStyleOption(option);
    if (option == nullptr)
        return;
    GridViewBase *view = d->view();
    if (view == nullptr)
        return;
    const GridRow row = view->focusedRow();
    // Without a valid focused row the text set by the base class stays.
    if (row.isValid())
        option->currentText = row.modelIndex(d->modelColumn).data(Qt::DisplayRole).toString();
}

void TableComboBox::saveDefaultState()
{
    Q_D(TableComboBox);
    GridViewBase *view = d->view();
    d->savedRowIndex = view != nullptr ? view->focusedRowIndex() : -1;
}

void TableComboBox::undoModified()
{
    Q_D(TableComboBox);
    GridViewBase *view = d->view();
    // A saved index of -1 means there is no row to return to, so the focus stays where it is.
    if (view != nullptr && d->savedRowIndex != -1)
        view->setFocusedRowIndex(d->savedRowIndex, Qt::NoModifier, GridEditor::NotActivate);
}

void TableComboBox::hidePopup()
{
    if (isModified())
        Q_EMIT dataChanged();
}

void TableComboBox::grid_focusRowChanged(int oldRowIndex, int rowIndex)
{
    Q_UNUSED(oldRowIndex);
    Q_UNUSED(rowIndex);
    setModified(true);
}

void TableComboBox::grid_rowClicked(RowClickEventArgs *args)
{
    Q_UNUSED(args);
    // TableComboBoxPopup has no Q_OBJECT, which rules out qobject_cast; a null popup simply fails
    // the cast.
    if (auto *own = dynamic_cast<TableComboBoxPopup *>(popup()))
        own->okClick();
}

void TableComboBox::createPopup()
{
    Q_D(TableComboBox);
    if (popup() != nullptr)
        return;
    auto *popup = new TableComboBoxPopup(this);
    setPopup(popup);
    popup->setCentralWidget(d->grid);
    // The constructor hid the grid explicitly, so showing the popup alone would not reveal it.
    d->grid->show();
    popup->setMinimumWidth(150);
    popup->setMinimumHeight(100);
    popup->setGeometry(0, 0, 400, 320);
}

void TableComboBox::showPopup()
{
    Q_D(TableComboBox);
    CustomComboBox::showPopup();
    if (popup() != nullptr)
        d->grid->setFocus(Qt::OtherFocusReason);
}

TableComboBoxPopup::TableComboBoxPopup(TableComboBox *comboBox)
    : CustomComboBoxPopup(comboBox, true, true, true)
{ }

void TableComboBoxPopup::okClick()
{
    // Names EditorPopup directly, bypassing any okClick of CustomComboBoxPopup.
    EditorPopup::okClick();
}
