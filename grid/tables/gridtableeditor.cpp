// SPDX-License-Identifier: MIT
#include "gridtableeditor.h"
#include "grid.h"
#include "gridtablecolumn.h"
#include "gridtableview.h"
#include "tablecombobox.h"

#include <gridcellwidgetrelease_p.h>
#include <gridfilter.h>
#include <gridfiltercondition.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridpictureeditor.h>
#include <gridcolumn.h>
#include <gridrow.h>
#include <gridviewoptions.h>

#include <ZarvelBase/styleoption.h>

#include <QtCore/qpointer.h>
#include <QtGui/qbitmap.h>

namespace
{
QIcon tableIcon()
{
    // The magenta background becomes transparent through the mask. If the image cannot be loaded,
    // the repository gets an empty icon.
    QPixmap pixmap(QStringLiteral(":res/Grid/combobox_table_icon.png"));
    if (pixmap.isNull())
        return QIcon();
    pixmap.setMask(pixmap.createMaskFromColor(Qt::magenta, Qt::MaskInColor));
    return QIcon(pixmap);
}
} // namespace

GridTableEditorRepository::GridTableEditorRepository()
{
    setIcon(tableIcon());
}

GridTableEditorRepository::~GridTableEditorRepository() = default;

GridEditor *GridTableEditorRepository::createEditor()
{
    return new GridTableEditor();
}

// What the editor keeps between calls: the combo box whose popup grid shows the related rows and,
// for a master-details relation, the master's key with the binding that hands this key to new
// detail rows.
class GridTableEditorPrivate
{
public:
    // Its Qt parent is the host's widget, which may delete it first.
    QPointer<TableComboBox> comboBox;
    // The key last loaded in master-details mode. resolveValue returns it for a focused detail
    // row, so moving among the details does not replace the master's value.
    QVariant masterValue;
    // The detail grid shows no column for the key, so the binding that
    // gives new detail rows their key has no column to own it: the editor
    // owns it for as long as the detail grid lives.
    QPointer<GridModelDataBinding> keyBinding;
    // The controller that made keyBinding: it must also destroy it, and a different controller in
    // the view shows that the binding is out of date.
    QPointer<GridModelController> keyController;

    GridModelDataBinding *detailKeyBinding(GridTableView *view, int keyColumn)
    {
        GridModelController *controller = view->modelController();
        if (controller == nullptr)
            return nullptr;
        // If the view does have a column for the key, that column's binding is used, and the
        // editor neither stores nor releases it.
        if (const auto *column = qobject_cast<GridColumn *>(view->getColumnByModelColumn(keyColumn)))
            return column->dataBinding();
        // The binding is made once per controller. When the view has changed controllers, the old
        // binding is released before a new one is fetched.
        if (keyBinding == nullptr || keyController != controller) {
            releaseKeyBinding();
            keyBinding = controller->getDataBinding(keyColumn);
            keyController = controller;
        }
        return keyBinding;
    }

    void releaseKeyBinding()
    {
        if (keyBinding == nullptr)
            return;
        // With its controller gone nobody else is left to destroy the binding, so it is deleted
        // directly. Both pointers are then reset, which makes a second call harmless.
        if (keyController != nullptr)
            keyController->destroyDataBinding(keyBinding);
        else
            delete keyBinding.data();
        keyBinding = nullptr;
        keyController = nullptr;
    }

    GridTableView *view() const
    {
        // Null without a combo box, or when the root view is not a table view; callers then skip
        // the work on the grid.
        return comboBox != nullptr ? qobject_cast<GridTableView *>(comboBox->grid()->rootView()) : nullptr;
    }
    // Reports of the widget in progress (see zvl_release_reporting_cell_widget).
    int reportDepth = 0;
};

GridTableEditor::GridTableEditor()
    : zvl_d_GridTableEditor(new GridTableEditorPrivate)
{ }

GridTableEditor::~GridTableEditor()
{
    destroyEditModeContext();
}

QWidget *GridTableEditor::getCellWidget()
{
    Q_D(GridTableEditor);
    return d->comboBox;
}

void GridTableEditor::createEditModeContext()
{
    Q_D(GridTableEditor);
    d->comboBox = new TableComboBox(site() != nullptr ? site()->parent() : nullptr);
    TableComboBox *box = d->comboBox;
    // Changes in the box reach the editor only through this connection; focusChanged turns them
    // into a new editing value.
    connect(box, &CustomComboBox::dataChanged, this, &GridTableEditor::focusChanged);

    // Without a binding or a relation the box is still created, only with no model and no columns.
    GridModelDataBinding *binding = site() != nullptr ? site()->dataBinding() : nullptr;
    const GridModelDataBinding::RelationMode mode =
        binding != nullptr ? binding->relationMode() : GridModelDataBinding::NoRelation;
    QAbstractItemModel *model = binding != nullptr && mode != GridModelDataBinding::NoRelation
                                    ? binding->relationModel()
                                    : nullptr;
    if (model != nullptr) {
        // A lookup picks one row of the related model as the value. The other relation shows the
        // rows that belong to the value, and these can be edited.
        const bool lookup = mode == GridModelDataBinding::Relation;
        box->setModel(model);
        GridTableView *view = d->view();
        if (lookup) {
            box->setModelColumn(binding->getColumnMapping(Qt::DisplayRole));
            if (view != nullptr) {
                view->options()->setFocusFollowsMouse(true);
                // A key the lookup does not hold shows no row at all, not
                // whichever row the view would keep focused.
                view->options()->setKeepFocusedRow(false);
            }
            box->setPopupButtons(EditorPopup::OkButton | EditorPopup::CancelButton);
        } else {
            if (view != nullptr)
                view->options()->setNewRowPlace(Zarvel::AtBeginning);
            box->setPopupButtons(EditorPopup::CrossButton);
        }
        if (view != nullptr) {
            const QString keyName = binding->foreignKeyColumnName();
            const int pictureColumn = binding->getColumnMapping(Qt::DecorationRole);
            // The columns are added inside one update of the view, which is closed after the loop.
            view->beginUpdate();
            for (int i = 0; i < model->columnCount(binding->relationParentIndex()); ++i) {
                const QString name = model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
                // The key column is recognised by its header text and gets no column in the popup.
                // That is why detailKeyBinding usually has to fetch a binding of its own.
                if (name == keyName)
                    continue;
                GridTableColumn *column = view->addColumn(i, name);
                // Detail columns keep the editors they were given; the steps below prepare a
                // lookup's columns for display only.
                if (column == nullptr || !lookup)
                    continue;
                if (i == pictureColumn) {
                    auto *pictures = new GridPictureEditorRepository();
                    pictures->initialize(view, column->dataBinding());
                    column->setEditorRepository(pictures);
                }
                // Read after the picture repository may have been put in, so the one actually in
                // use is made read-only.
                if (GridEditorRepository *repository = column->editorRepository())
                    repository->setEditable(false);
            }
            view->endUpdate();
        }
    }
    // The box exists only now, so the repository's icon and alignment can be applied to it.
    repositoryUpdated();
}

void GridTableEditor::destroyEditModeContext()
{
    Q_D(GridTableEditor);
    // This comes before the box is released, while the controller of its grid can still destroy
    // the binding.
    d->releaseKeyBinding();
    // The box may be in the middle of reporting a change through focusChanged; reportDepth tells
    // the helper so.
    zvl_release_reporting_cell_widget(d->comboBox, this, d->reportDepth);
    d->comboBox = nullptr;
}

void GridTableEditor::repositoryUpdated()
{
    Q_D(GridTableEditor);
    // The repository may change before edit mode has begun, when there is no box to update yet.
    if (d->comboBox == nullptr || editorRepository() == nullptr)
        return;
    GridEditorUpdateScope scope(this);
    GridEditorRepository *repository = editorRepository();
    d->comboBox->setIcon(repository->icon());
    d->comboBox->setAlignment(repository->alignment());
    d->comboBox->setIconAlignment(repository->iconAlignment());
    d->comboBox->setAttribute(Qt::WA_NoSystemBackground, repository->transparentBackground());
}

void GridTableEditor::setValueToWidget(const QVariant &value)
{
    Q_D(GridTableEditor);
    if (d->comboBox == nullptr)
        return;
    GridEditorUpdateScope scope(this);
    // Moving the focus or refreshing the grid below may take the box away, so it is held weakly
    // and tested again before each later use.
    QPointer<TableComboBox> box = d->comboBox;
    // Painting is held back until the value is loaded. No path below returns early, so the last
    // step turns it on again whenever the box still exists.
    box->setAttribute(Qt::WA_UpdatesDisabled, true);
    GridModelDataBinding *binding = site() != nullptr ? site()->dataBinding() : nullptr;
    GridTableView *view = d->view();
    const GridModelDataBinding::RelationMode mode =
        binding != nullptr ? binding->relationMode() : GridModelDataBinding::NoRelation;

    if (mode == GridModelDataBinding::Relation && binding->relationModel() != nullptr && view != nullptr) {
        Qt::ItemDataRole foreignRole = binding->displayRole();
        const QModelIndex index = binding->findRelationModelIndex(value, binding->displayRole(), foreignRole);
        if (index.isValid()) {
            const GridRow row = view->getRow(index);
            // A key found in the model may have no row in the view; the focus is then left where
            // it was.
            if (row.isValid())
                view->setFocusedRowIndex(row.rowIndex(), Qt::NoModifier, GridEditor::NotActivate);
        } else {
            // An unknown key clears the focus and the selection too, so that the row of the
            // previous value does not look chosen.
            view->setFocusedRowIndex(-1, Qt::NoModifier, GridEditor::NotActivate);
            view->deselectAll();
        }
        // Loading a value moves the focus, but it is not a change made by the user.
        if (box != nullptr)
            box->setModified(false);
    } else if (mode == GridModelDataBinding::MasterDetailsRelation && view != nullptr) {
        if (GridModelController *controller = view->modelController()) {
            // New detail rows belong to this master.
            if (GridModelDataBinding *keyBinding = d->detailKeyBinding(view, binding->foreignKeyColumn()))
                keyBinding->setDefaultValue(value, Qt::EditRole);
            GridFilter *filter = controller->relationFilter();
            // The condition for the previous master is dropped first, so the details are matched
            // against the new key alone.
            filter->clear();
            auto *condition = new GridFilterGroupCondition(filter);
            filter->setCondition(condition, false);
            condition->addValue(binding->foreignKeyColumn(), binding->foreignKeyRole(), value,
                                GridFilterCondition::FilterEqual);
            // The filter is switched on once its condition is complete, and the refresh then
            // brings in the matching rows.
            filter->setActive(true);
            controller->refresh();
        }
        d->masterValue = value;
    } else if (mode == GridModelDataBinding::MasterDetailsRelation) {
        // Even without a table view the key is kept, so that resolveValue can return it.
        d->masterValue = value;
    }
    if (box != nullptr)
        box->setAttribute(Qt::WA_UpdatesDisabled, false);
}

void GridTableEditor::updateContext(const QVariant &value)
{
    loadContext(value);
}

void GridTableEditor::resolveValue(int rowIndex, QVariant &value)
{
    Q_D(GridTableEditor);
    // Without a row the caller's value is left untouched; focusChanged passes in an invalid
    // QVariant, which then stands for no choice.
    if (d->comboBox == nullptr || rowIndex < 0)
        return;
    GridModelDataBinding *binding = site() != nullptr ? site()->dataBinding() : nullptr;
    if (binding == nullptr)
        return;
    if (binding->relationMode() == GridModelDataBinding::Relation) {
        QAbstractItemModel *model = binding->relationModel();
        if (model == nullptr)
            return;
        // With no key column the row number itself is the value, so row 3 gives 3. Otherwise the
        // value is read from the key column of that row.
        if (binding->foreignKeyColumn() == -1)
            value = QVariant(rowIndex);
        else
            value = model->index(rowIndex, binding->foreignKeyColumn(), binding->relationParentIndex())
                        .data(binding->foreignKeyRole());
    } else if (binding->relationMode() == GridModelDataBinding::MasterDetailsRelation) {
        value = d->masterValue;
    }
}

void GridTableEditor::focusChanged()
{
    Q_D(GridTableEditor);
    // Counts this report for as long as the method runs, so that destroyEditModeContext can tell
    // when it is called from inside one.
    const GridWidgetReportScope report(this, d->reportDepth);
    // While the editor is updating its own context, a change of focus is not passed on as an edit.
    if (isContextUpdating())
        return;
    // Stays at -1 when no row is focused or the focused row has no model index.
    int modelRow = -1;
    if (GridTableView *view = d->view()) {
        const GridRow row = view->focusedRow();
        if (row.isValid()) {
            // Column 0 serves only to reach the model row; resolveValue picks the key column
            // itself.
            const QModelIndex index = row.modelIndex(0);
            if (index.isValid())
                modelRow = index.row();
        }
    }
    QVariant value;
    resolveValue(modelRow, value);
    editingValueUpdated(value, true);
}

void GridTableEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    GridModelDataBinding *binding = site() != nullptr ? site()->dataBinding() : nullptr;
    const bool details = binding != nullptr && binding->relationMode() == GridModelDataBinding::MasterDetailsRelation;
    // The host asked for the text may take the column, its cells and this
    // editor away.
    const QPointer<GridTableEditor> alive(this);
    // A master-details cell shows no text, since its value is only the key that selects the detail
    // rows.
    const QString text =
        details || editorRepository() == nullptr ? QString() : editorRepository()->valueToText(getContextValue());
    // text is a local copy, so only the editor itself has to be checked before painting.
    if (alive)
        paintSimpleText(painter, option, text);
}
