// SPDX-License-Identifier: MIT
#include "grideventargs.h"
#include "gridbase.h"
#include "gridcolumn.h"
#include "gridviewbase.h"

#include <gridglobal.h>
#include <gridmodelcontroller.h>

// The private halves only hold values; the back pointer keeps them in the
// shape of every other private class of the library.
#define ZVL_EVENTARGS_PRIVATE(Class) \
    Q_DECLARE_PUBLIC(Class) \
    Class *q_ptr = nullptr;

// Carries the facts of one grid notification to its receivers and brings their answer back. An
// emitter builds an args object, passes its address with the signal and reads it again afterwards,
// as GridEditorRepository::valueToText() does. Getters mostly return what the constructor stored,
// while a few look up a binding or model index on request. Setters exist just where a receiver may
// change the outcome. A derived class adds a private half of its own beside that of its base.
// Pointers are stored as given and not deleted here, so what they point to must outlive the args.
class ColumnLinkEventArgsPrivate
{
    // The macro stands before the public section, which leaves the back pointer private; the
    // constructor can set it because Q_DECLARE_PUBLIC makes the public class a friend.
    ZVL_EVENTARGS_PRIVATE(ColumnLinkEventArgs)
public:
    QString anchor;
};

// The column goes to the base class, so a receiver reads it there and only the anchor is kept
// here.
ColumnLinkEventArgs::ColumnLinkEventArgs(GridColumnBase *column, const QString &anchor)
    : ColumnClickEventArgs(column)
    , zvl_d_ColumnLinkEventArgs(new ColumnLinkEventArgsPrivate)
{
    Q_D(ColumnLinkEventArgs);
    d->q_ptr = this;
    d->anchor = anchor;
    // Nobody listening still means the link took the click.
    setHandled(true);
}

// Defaulted here, after the private class is complete, and not in the header, where its size and
// destructor are unknown.
ColumnLinkEventArgs::~ColumnLinkEventArgs() = default;

const QString &ColumnLinkEventArgs::anchor() const
{
    Q_D(const ColumnLinkEventArgs);
    return d->anchor;
}

class RowClickEventArgsPrivate
{
    ZVL_EVENTARGS_PRIVATE(RowClickEventArgs)
public:
    // Kept by value, so the args do not depend on the row object the emitter passed in.
    GridRow row;
};

RowClickEventArgs::RowClickEventArgs(const GridRow &gridRow)
    : zvl_d_RowClickEventArgs(new RowClickEventArgsPrivate)
{
    Q_D(RowClickEventArgs);
    d->q_ptr = this;
    d->row = gridRow;
}

RowClickEventArgs::~RowClickEventArgs() = default;

// The reference points into the args object; a receiver that needs the row after the signal must
// copy it.
const GridRow &RowClickEventArgs::row() const
{
    Q_D(const RowClickEventArgs);
    return d->row;
}

class PreviewRowLinkEventArgsPrivate
{
    ZVL_EVENTARGS_PRIVATE(PreviewRowLinkEventArgs)
public:
    QString anchor;
};

PreviewRowLinkEventArgs::PreviewRowLinkEventArgs(const GridRow &gridRow, const QString &anchor)
    : RowClickEventArgs(gridRow)
    , zvl_d_PreviewRowLinkEventArgs(new PreviewRowLinkEventArgsPrivate)
{
    Q_D(PreviewRowLinkEventArgs);
    d->q_ptr = this;
    d->anchor = anchor;
    // Done before a receiver can run, so the click on the link counts as taken by default, the
    // same rule as for a column link.
    setHandled(true);
}

PreviewRowLinkEventArgs::~PreviewRowLinkEventArgs() = default;

const QString &PreviewRowLinkEventArgs::anchor() const
{
    Q_D(const PreviewRowLinkEventArgs);
    return d->anchor;
}

class CellClickEventArgsPrivate
{
    ZVL_EVENTARGS_PRIVATE(CellClickEventArgs)
public:
    // Takes the cell at construction, so there is no moment at which the args hold an empty cell.
    explicit CellClickEventArgsPrivate(const GridCell &c)
        : cell(c)
    { }
    GridCell cell;
};

CellClickEventArgs::CellClickEventArgs(const GridCell &cell)
    : zvl_d_CellClickEventArgs(new CellClickEventArgsPrivate(cell))
{
    Q_D(CellClickEventArgs);
    d->q_ptr = this;
}

CellClickEventArgs::~CellClickEventArgs() = default;

const GridCell &CellClickEventArgs::cell() const
{
    Q_D(const CellClickEventArgs);
    return d->cell;
}

// Offers the menu for a receiver to fill or change in place. There is no setter, so the menu
// itself cannot be swapped for another one.
class ContextMenuEventArgsPrivate
{
    ZVL_EVENTARGS_PRIVATE(ContextMenuEventArgs)
public:
    GridViewBase *view = nullptr;
    QMenu *menu = nullptr;
    GridHitInfo info;
};

ContextMenuEventArgs::ContextMenuEventArgs(GridViewBase *view, QMenu *menu, const GridHitInfo &info)
    : zvl_d_ContextMenuEventArgs(new ContextMenuEventArgsPrivate)
{
    Q_D(ContextMenuEventArgs);
    d->q_ptr = this;
    d->view = view;
    d->menu = menu;
    // A copy, so the hit information stays as it was when the args were built.
    d->info = info;
}

ContextMenuEventArgs::~ContextMenuEventArgs() = default;

GridViewBase *ContextMenuEventArgs::view() const
{
    Q_D(const ContextMenuEventArgs);
    return d->view;
}

QMenu *ContextMenuEventArgs::contextMenu() const
{
    Q_D(const ContextMenuEventArgs);
    return d->menu;
}

const GridHitInfo &ContextMenuEventArgs::hitInfo() const
{
    Q_D(const ContextMenuEventArgs);
    return d->info;
}

// Holds two texts with different rights: the error is fixed by the emitter, the description can be
// reworded by a receiver.
class ErrorEventArgsPrivate
{
    ZVL_EVENTARGS_PRIVATE(ErrorEventArgs)
public:
    GridViewBase *view = nullptr;
    QString error;
    QString description;
};

ErrorEventArgs::ErrorEventArgs(GridViewBase *view, const QString &error, const QString &description)
    : zvl_d_ErrorEventArgs(new ErrorEventArgsPrivate)
{
    Q_D(ErrorEventArgs);
    d->q_ptr = this;
    d->view = view;
    d->error = error;
    d->description = description;
}

ErrorEventArgs::~ErrorEventArgs() = default;

GridViewBase *ErrorEventArgs::view() const
{
    Q_D(const ErrorEventArgs);
    return d->view;
}

const QString &ErrorEventArgs::error() const
{
    Q_D(const ErrorEventArgs);
    return d->error;
}

const QString &ErrorEventArgs::description() const
{
    Q_D(const ErrorEventArgs);
    return d->description;
}

// With several receivers the last one to write wins, and each sees what the one before it left.
void ErrorEventArgs::setDescription(const QString &description)
{
    Q_D(ErrorEventArgs);
    d->description = description;
}

// Refers to the rows about to be removed by their model row numbers, and turns them into model
// indexes only when asked.
class RowRemovingEventArgsPrivate
{
    ZVL_EVENTARGS_PRIVATE(RowRemovingEventArgs)
public:
    explicit RowRemovingEventArgsPrivate(const QList<int> &rows)
        : modelRows(rows)
    { }
    GridViewBase *view = nullptr;
    // A reference to the emitter's list, not a copy. The list must outlive the args, so a
    // temporary must not be passed, and a change to the list shows through count() and index() at
    // once.
    const QList<int> &modelRows;
};

// The reference can only be bound while the private object is built, which is why the rows go
// through its constructor and the view is assigned afterwards.
RowRemovingEventArgs::RowRemovingEventArgs(GridViewBase *view, const QList<int> &modelRows)
    : zvl_d_RowRemovingEventArgs(new RowRemovingEventArgsPrivate(modelRows))
{
    Q_D(RowRemovingEventArgs);
    d->q_ptr = this;
    d->view = view;
}

RowRemovingEventArgs::~RowRemovingEventArgs() = default;

int RowRemovingEventArgs::count() const
{
    Q_D(const RowRemovingEventArgs);
    // The size type of QList can be wider than int, hence the explicit cast.
    return int(d->modelRows.size());
}

// Maps a position in the list, from 0 to count() - 1, to a model index. The position is not itself
// a model row.
QModelIndex RowRemovingEventArgs::index(int i) const
{
    Q_D(const RowRemovingEventArgs);
    // A receiver iterating past the end must get an invalid index, not a
    // read outside the emitter's list.
    if (i < 0 || i >= d->modelRows.size() || !d->view)
        return QModelIndex();
    // Both are fetched anew on each call, so the index belongs to the model the view has at that
    // moment; without a model or controller it is invalid.
    const QAbstractItemModel *model = d->view->model();
    const GridModelController *controller = d->view->modelController();
    if (!model || !controller)
        return QModelIndex();
    // Column 0 stands for the whole row, below the parent the controller works under. With the
    // rows 4 and 7, index(1) gives model row 7 and index(2) was already answered with an invalid
    // index.
    return model->index(d->modelRows.at(i), 0, controller->parentIndex());
}

// The three pointers are fixed for the life of the args. A receiver can work on the filter model
// they lead to but cannot put another model in its place.
class ColumnFilterMenuArgsPrivate
{
    ZVL_EVENTARGS_PRIVATE(ColumnFilterMenuArgs)
public:
    GridViewBase *view = nullptr;
    GridColumn *column = nullptr;
    QAbstractItemModel *model = nullptr;
};

ColumnFilterMenuArgs::ColumnFilterMenuArgs(GridViewBase *view, GridColumn *column, QAbstractItemModel *model)
    : zvl_d_ColumnFilterMenuArgs(new ColumnFilterMenuArgsPrivate)
{
    Q_D(ColumnFilterMenuArgs);
    d->q_ptr = this;
    d->view = view;
    d->column = column;
    d->model = model;
}

ColumnFilterMenuArgs::~ColumnFilterMenuArgs() = default;

GridViewBase *ColumnFilterMenuArgs::view() const
{
    Q_D(const ColumnFilterMenuArgs);
    return d->view;
}

GridColumn *ColumnFilterMenuArgs::column() const
{
    Q_D(const ColumnFilterMenuArgs);
    return d->column;
}

QAbstractItemModel *ColumnFilterMenuArgs::model() const
{
    Q_D(const ColumnFilterMenuArgs);
    return d->model;
}

// Starts with nothing known about the row; the only thing exchanged is the flag, by which a
// receiver tells the emitter that it modified the new row.
class NewRowEventArgsPrivate
{
    ZVL_EVENTARGS_PRIVATE(NewRowEventArgs)
public:
    // False until a receiver says otherwise, so a row nobody touched is reported as unmodified.
    bool modified = false;
};

NewRowEventArgs::NewRowEventArgs()
    : zvl_d_NewRowEventArgs(new NewRowEventArgsPrivate)
{
    Q_D(NewRowEventArgs);
    d->q_ptr = this;
}

NewRowEventArgs::~NewRowEventArgs() = default;

bool NewRowEventArgs::isModified() const
{
    Q_D(const NewRowEventArgs);
    return d->modified;
}

void NewRowEventArgs::setModified(bool modified)
{
    Q_D(NewRowEventArgs);
    d->modified = modified;
}

// Names a cell by column and row, together with the single activation flag that applies. The
// column is const: receivers may look at it but not alter it through the args.
class EditorEventArgsPrivate
{
    ZVL_EVENTARGS_PRIVATE(EditorEventArgs)
public:
    const GridColumnBase *column = nullptr;
    GridRow row;
    // A single flag and not a combination of them: it tells which trigger applied, while the
    // repository's policy tells which ones are allowed.
    GridEditor::ActivationPolicyFlag activationPolicy = GridEditor::NotActivate;
};

EditorEventArgs::EditorEventArgs(const GridColumnBase *column, const GridRow &row,
                                 GridEditor::ActivationPolicyFlag activationPolicy)
    : zvl_d_EditorEventArgs(new EditorEventArgsPrivate)
{
    Q_D(EditorEventArgs);
    d->q_ptr = this;
    d->column = column;
    d->row = row;
    d->activationPolicy = activationPolicy;
}

EditorEventArgs::~EditorEventArgs() = default;

const GridColumnBase *EditorEventArgs::column() const
{
    Q_D(const EditorEventArgs);
    return d->column;
}

const GridRow &EditorEventArgs::row() const
{
    Q_D(const EditorEventArgs);
    return d->row;
}

GridEditor::ActivationPolicyFlag EditorEventArgs::activationPolicy() const
{
    Q_D(const EditorEventArgs);
    return d->activationPolicy;
}

// Looked up through the column's view at each call and not stored. Null when there is no column or
// the column is in no view.
GridModelDataBinding *EditorEventArgs::dataBinding() const
{
    Q_D(const EditorEventArgs);
    if (d->column == nullptr || d->column->viewBase() == nullptr)
        return nullptr;
    return d->column->viewBase()->getDataBinding(d->column);
}

class EditorLinkEventArgsPrivate
{
    ZVL_EVENTARGS_PRIVATE(EditorLinkEventArgs)
public:
    QString anchor;
};

// A click on a link is not an activation of the editor, so the base is given NotActivate and
// activationPolicy() reports that for this class.
EditorLinkEventArgs::EditorLinkEventArgs(const GridColumnBase *column, const GridRow &row, const QString &anchor)
    : EditorEventArgs(column, row, GridEditor::NotActivate)
    , zvl_d_EditorLinkEventArgs(new EditorLinkEventArgsPrivate)
{
    Q_D(EditorLinkEventArgs);
    d->q_ptr = this;
    d->anchor = anchor;
}

EditorLinkEventArgs::~EditorLinkEventArgs() = default;

const QString &EditorLinkEventArgs::anchor() const
{
    Q_D(const EditorLinkEventArgs);
    return d->anchor;
}

// Carries a value through validation. The emitter supplies the value being edited and the edit
// value; a receiver can replace the first, reject it and give the reason.
class EditorValidationEventArgsPrivate
{
    ZVL_EVENTARGS_PRIVATE(EditorValidationEventArgs)
public:
    // Valid until a receiver objects, so a validation that nobody handles does not reject the
    // value by itself.
    bool valueValid = true;
    QString errorHint;
    QVariant editingValue;
    QVariant editValue;
    // Lets the emitter tell a value replaced by a receiver from the one it passed in, without
    // comparing two QVariants.
    bool editingValueChanged = false;
    GridEditor *editor = nullptr;
};

EditorValidationEventArgs::EditorValidationEventArgs(GridEditor *editor, const QVariant &editingValue,
                                                     const QVariant &editValue)
    : zvl_d_EditorValidationEventArgs(new EditorValidationEventArgsPrivate)
{
    Q_D(EditorValidationEventArgs);
    d->q_ptr = this;
    // The hint starts with the grid's general, translated message, so a receiver that only calls
    // setValueValid(false) still leaves a text to show.
    d->errorHint = GridBase::tr_compatible(ZvlGridValidationErrorString);
    d->editingValue = editingValue;
    d->editValue = editValue;
    d->editor = editor;
}

EditorValidationEventArgs::~EditorValidationEventArgs() = default;

GridEditor *EditorValidationEventArgs::editor() const
{
    Q_D(const EditorValidationEventArgs);
    return d->editor;
}

const QVariant &EditorValidationEventArgs::editingValue() const
{
    Q_D(const EditorValidationEventArgs);
    return d->editingValue;
}

// Replaces the value under validation only; editValue() keeps returning what the emitter passed.
void EditorValidationEventArgs::setEditingValue(const QVariant &value)
{
    Q_D(EditorValidationEventArgs);
    d->editingValue = value;
    // Set on every call, even for an equal value, and not cleared again: writing 12 over 12 still
    // counts as a change.
    d->editingValueChanged = true;
}

bool EditorValidationEventArgs::isEditingValueChanged() const
{
    Q_D(const EditorValidationEventArgs);
    return d->editingValueChanged;
}

const QVariant &EditorValidationEventArgs::editValue() const
{
    Q_D(const EditorValidationEventArgs);
    return d->editValue;
}

bool EditorValidationEventArgs::isValueValid() const
{
    Q_D(const EditorValidationEventArgs);
    return d->valueValid;
}

// Touches the verdict alone. The hint is left as it is, so it can hold a text even while the value
// is valid, and must be read together with the verdict.
void EditorValidationEventArgs::setValueValid(bool valid)
{
    Q_D(EditorValidationEventArgs);
    d->valueValid = valid;
}

const QString &EditorValidationEventArgs::errorHint() const
{
    Q_D(const EditorValidationEventArgs);
    return d->errorHint;
}

void EditorValidationEventArgs::setErrorHint(const QString &hint)
{
    Q_D(EditorValidationEventArgs);
    d->errorHint = hint;
}

// Goes through the editor's site, which knows the cell. Null when the args have no editor or the
// editor has no site.
GridModelDataBinding *EditorValidationEventArgs::dataBinding() const
{
    Q_D(const EditorValidationEventArgs);
    if (d->editor == nullptr || d->editor->site() == nullptr)
        return nullptr;
    return d->editor->site()->dataBinding();
}

// Follows the same path as dataBinding() and gives an invalid index in the same two cases, so
// receivers must test it before they use it.
QModelIndex EditorValidationEventArgs::modelIndex() const
{
    Q_D(const EditorValidationEventArgs);
    if (d->editor == nullptr || d->editor->site() == nullptr)
        return QModelIndex();
    return d->editor->site()->modelIndex();
}

// The exchange behind GridEditorRepository::valueToText(): the value goes out, a replacement text
// comes back.
class EditorValueToTextEventArgsPrivate
{
    ZVL_EVENTARGS_PRIVATE(EditorValueToTextEventArgs)
public:
    // Not tracked: a receiver that deletes the repository must not read this pointer afterwards.
    GridEditorRepository *repository = nullptr;
    QVariant value;
    // Starts empty and does not hold the default text, so a receiver that marks the event handled
    // without setting a text gets an empty one displayed.
    QString text;
};

EditorValueToTextEventArgs::EditorValueToTextEventArgs(GridEditorRepository *repository, const QVariant &value)
    : zvl_d_EditorValueToTextEventArgs(new EditorValueToTextEventArgsPrivate)
{
    Q_D(EditorValueToTextEventArgs);
    d->q_ptr = this;
    d->repository = repository;
    d->value = value;
}

EditorValueToTextEventArgs::~EditorValueToTextEventArgs() = default;

GridEditorRepository *EditorValueToTextEventArgs::repository() const
{
    Q_D(const EditorValueToTextEventArgs);
    return d->repository;
}

const QVariant &EditorValueToTextEventArgs::value() const
{
    Q_D(const EditorValueToTextEventArgs);
    return d->value;
}

const QString &EditorValueToTextEventArgs::text() const
{
    Q_D(const EditorValueToTextEventArgs);
    return d->text;
}

// Setting the text is not enough: valueToText() uses it only when the event is also marked
// handled, which this setter does not do.
void EditorValueToTextEventArgs::setText(const QString &text)
{
    Q_D(EditorValueToTextEventArgs);
    d->text = text;
}

// Lets a receiver restyle one summary before it is shown. Binding, type and value are read-only;
// the text, both colours and the alignment can be changed.
class SummaryTextEventArgsPrivate
{
    ZVL_EVENTARGS_PRIVATE(SummaryTextEventArgs)
public:
    GridModelDataBinding *dataBinding = nullptr;
    QString text;
    GridSummary::SummaryType type = GridSummary::None_;
    QVariant value;
    // Both colours begin fully transparent, with an alpha of 0, which lets an emitter recognise
    // that no receiver has picked one.
    QColor textColor = Qt::transparent;
    QColor backgroundColor = Qt::transparent;
    // The same right and vertically centred start as in GridEditorRepository, so summaries line up
    // with the cells of a column left at its default.
    Qt::Alignment textAlignment = Qt::AlignRight | Qt::AlignVCenter;
};

// The text arrives ready formatted, so unlike EditorValueToTextEventArgs a receiver can extend it
// and need not build it from the value.
SummaryTextEventArgs::SummaryTextEventArgs(GridModelDataBinding *binding, GridSummary::SummaryType type,
                                           const QVariant &value, const QString &text)
    : zvl_d_SummaryTextEventArgs(new SummaryTextEventArgsPrivate)
{
    Q_D(SummaryTextEventArgs);
    d->q_ptr = this;
    d->dataBinding = binding;
    d->text = text;
    d->type = type;
    d->value = value;
}

SummaryTextEventArgs::~SummaryTextEventArgs() = default;

GridModelDataBinding *SummaryTextEventArgs::dataBinding() const
{
    Q_D(const SummaryTextEventArgs);
    return d->dataBinding;
}

GridSummary::SummaryType SummaryTextEventArgs::type() const
{
    Q_D(const SummaryTextEventArgs);
    return d->type;
}

const QVariant &SummaryTextEventArgs::value() const
{
    Q_D(const SummaryTextEventArgs);
    return d->value;
}

const QString &SummaryTextEventArgs::text() const
{
    Q_D(const SummaryTextEventArgs);
    return d->text;
}

// Changes the text only; value() still returns the summary's original value, so the two can differ
// on purpose.
void SummaryTextEventArgs::setText(const QString &t)
{
    Q_D(SummaryTextEventArgs);
    d->text = t;
}

const QColor &SummaryTextEventArgs::textColor() const
{
    Q_D(const SummaryTextEventArgs);
    return d->textColor;
}

void SummaryTextEventArgs::setTextColor(const QColor &color)
{
    Q_D(SummaryTextEventArgs);
    d->textColor = color;
}

const QColor &SummaryTextEventArgs::backgroundColor() const
{
    Q_D(const SummaryTextEventArgs);
    return d->backgroundColor;
}

void SummaryTextEventArgs::setBackgroundColor(const QColor &color)
{
    Q_D(SummaryTextEventArgs);
    d->backgroundColor = color;
}

Qt::Alignment SummaryTextEventArgs::textAlignment() const
{
    Q_D(const SummaryTextEventArgs);
    return d->textAlignment;
}

void SummaryTextEventArgs::setTextAlignment(Qt::Alignment alignment)
{
    Q_D(SummaryTextEventArgs);
    d->textAlignment = alignment;
}

class SummaryGroupTextEventArgsPrivate
{
    ZVL_EVENTARGS_PRIVATE(SummaryGroupTextEventArgs)
public:
    // A column number of the model, as opposed to a position in the view; -1 stands for none until
    // the constructor stores the one it was given.
    int modelGroupColumn = -1;
};

// Argument order differs from the base: the group column comes before the text here, while the
// base takes the text directly after the value.
SummaryGroupTextEventArgs::SummaryGroupTextEventArgs(GridModelDataBinding *binding, GridSummary::SummaryType type,
                                                     const QVariant &value, int modelGroupColumn,
                                                     const QString &text)
    : SummaryTextEventArgs(binding, type, value, text)
    , zvl_d_SummaryGroupTextEventArgs(new SummaryGroupTextEventArgsPrivate)
{
    Q_D(SummaryGroupTextEventArgs);
    d->q_ptr = this;
    d->modelGroupColumn = modelGroupColumn;
}

SummaryGroupTextEventArgs::~SummaryGroupTextEventArgs() = default;

int SummaryGroupTextEventArgs::modelGroupColumn() const
{
    Q_D(const SummaryGroupTextEventArgs);
    return d->modelGroupColumn;
}

// Asks receivers for the widget of a preview row. The emitter may pass one in, and whatever the
// pointer holds after the signal is the answer.
class PreviewRowArgsPrivate
{
    ZVL_EVENTARGS_PRIVATE(PreviewRowArgs)
public:
    GridRow row;
    QWidget *widget = nullptr;
};

PreviewRowArgs::PreviewRowArgs(const GridRow &gridRow, QWidget *widget)
    : zvl_d_PreviewRowArgs(new PreviewRowArgsPrivate)
{
    Q_D(PreviewRowArgs);
    d->q_ptr = this;
    d->row = gridRow;
    d->widget = widget;
}

PreviewRowArgs::~PreviewRowArgs() = default;

const GridRow &PreviewRowArgs::row() const
{
    Q_D(const PreviewRowArgs);
    return d->row;
}

QWidget *PreviewRowArgs::widget() const
{
    Q_D(const PreviewRowArgs);
    return d->widget;
}

// Only swaps the pointer. The widget held before is neither deleted nor hidden, so whoever
// replaces it must take care of it.
void PreviewRowArgs::setWidget(QWidget *widget)
{
    Q_D(PreviewRowArgs);
    d->widget = widget;
}

// Gives receivers a way into the model without going through the row object.
QModelIndex PreviewRowArgs::index() const
{
    Q_D(const PreviewRowArgs);
    // The validity test comes first so that modelIndex() is not asked of a row that is not there.
    // Column 0 serves as the index of the row as a whole.
    return d->row.isValid() ? d->row.modelIndex(0) : QModelIndex();
}

// Reports a click on one button of a cell; buttonIndex tells the buttons of the same cell apart.
// It has no setters, as the click has already happened.
class CellButtonClickEventArgsPrivate
{
    ZVL_EVENTARGS_PRIVATE(CellButtonClickEventArgs)
public:
    // -1 is no button; the constructor replaces it with the index passed in, without checking its
    // range.
    int buttonIndex = -1;
    GridTableColumn *column = nullptr;
    GridRow row;
};

CellButtonClickEventArgs::CellButtonClickEventArgs(int index, GridTableColumn *column, const GridRow &gridRow)
    : zvl_d_CellButtonClickEventArgs(new CellButtonClickEventArgsPrivate)
{
    Q_D(CellButtonClickEventArgs);
    d->q_ptr = this;
    d->buttonIndex = index;
    d->column = column;
    d->row = gridRow;
}

CellButtonClickEventArgs::~CellButtonClickEventArgs() = default;

int CellButtonClickEventArgs::buttonIndex() const
{
    Q_D(const CellButtonClickEventArgs);
    return d->buttonIndex;
}

GridTableColumn *CellButtonClickEventArgs::column() const
{
    Q_D(const CellButtonClickEventArgs);
    return d->column;
}

const GridRow &CellButtonClickEventArgs::row() const
{
    Q_D(const CellButtonClickEventArgs);
    return d->row;
}

// Asks about the state of one button, in contrast to CellButtonClickEventArgs, which reports a
// click. The row and the column are folded into one cell, from which the getters take them back.
class CellButtonEventArgsPrivate
{
    ZVL_EVENTARGS_PRIVATE(CellButtonEventArgs)
public:
    CellButtonEventArgsPrivate(const GridRow &row, int columnIndex)
        : cell(row, columnIndex)
    { }
    GridCell cell;
    int buttonIndex = -1;
    // Buttons are enabled unless a receiver turns them off, so a grid without a receiver shows
    // them all usable.
    bool enabled = true;
};

CellButtonEventArgs::CellButtonEventArgs(const GridRow &gridRow, int columnIndex, int buttonIndex)
    : zvl_d_CellButtonEventArgs(new CellButtonEventArgsPrivate(gridRow, columnIndex))
{
    Q_D(CellButtonEventArgs);
    d->q_ptr = this;
    d->buttonIndex = buttonIndex;
}

CellButtonEventArgs::~CellButtonEventArgs() = default;

// Returns a copy and not a reference as the other args do, because the row is taken from the cell
// and not stored by itself.
GridRow CellButtonEventArgs::row() const
{
    Q_D(const CellButtonEventArgs);
    return d->cell.row();
}

int CellButtonEventArgs::columnIndex() const
{
    Q_D(const CellButtonEventArgs);
    return d->cell.columnIndex();
}

// Resolved by the cell at each call, so it is the index for this row and column and not just for
// the row.
QModelIndex CellButtonEventArgs::modelIndex() const
{
    Q_D(const CellButtonEventArgs);
    return d->cell.modelIndex();
}

int CellButtonEventArgs::buttonIndex() const
{
    Q_D(const CellButtonEventArgs);
    return d->buttonIndex;
}

bool CellButtonEventArgs::isEnabled() const
{
    Q_D(const CellButtonEventArgs);
    return d->enabled;
}

void CellButtonEventArgs::setEnabled(bool enabled)
{
    Q_D(CellButtonEventArgs);
    d->enabled = enabled;
}

// Serves both ends of drag and drop: the data and the actions offered on one side, the target
// position and the verdict on the other. DragArgs reuses it for the start of a drag.
class DragDropArgsPrivate
{
    ZVL_EVENTARGS_PRIVATE(DragDropArgs)
public:
    QMimeData *mimeData = nullptr;
    // Copy and move are both offered, with copy as the default, the choice that leaves the source
    // data in place.
    Qt::DropActions supportedDropActions = Qt::CopyAction | Qt::MoveAction;
    Qt::DropAction defaultDropAction = Qt::CopyAction;
    // Row and column follow the convention of Qt's models, where -1 for both means no particular
    // position below the parent.
    int row = -1;
    int column = -1;
    QModelIndex parentIndex;
    // Accepted from the start, so a receiver has to act only to refuse.
    bool accepted = true;
};

DragDropArgs::DragDropArgs(QMimeData *mimeData, int row, int column, const QModelIndex &parentIndex)
    : zvl_d_DragDropArgs(new DragDropArgsPrivate)
{
    Q_D(DragDropArgs);
    d->q_ptr = this;
    d->mimeData = mimeData;
    d->row = row;
    d->column = column;
    d->parentIndex = parentIndex;
}

DragDropArgs::~DragDropArgs() = default;

QMimeData *DragDropArgs::mimeData() const
{
    Q_D(const DragDropArgs);
    return d->mimeData;
}

// Replaces the pointer without deleting the data held before. Ownership is not tracked here, so
// the receiver and the emitter must agree on who frees which object.
void DragDropArgs::setMimeData(QMimeData *data)
{
    Q_D(DragDropArgs);
    d->mimeData = data;
}

Qt::DropActions DragDropArgs::supportedDropActions() const
{
    Q_D(const DragDropArgs);
    return d->supportedDropActions;
}

// Leaves the default action alone: a receiver that offers only a move must also call
// setDefaultDropAction(), or the default stays at copy.
void DragDropArgs::setSupportedDropActions(Qt::DropActions actions)
{
    Q_D(DragDropArgs);
    d->supportedDropActions = actions;
}

Qt::DropAction DragDropArgs::defaultDropAction() const
{
    Q_D(const DragDropArgs);
    return d->defaultDropAction;
}

void DragDropArgs::setDefaultDropAction(Qt::DropAction action)
{
    Q_D(DragDropArgs);
    d->defaultDropAction = action;
}

int DragDropArgs::row() const
{
    Q_D(const DragDropArgs);
    return d->row;
}

int DragDropArgs::column() const
{
    Q_D(const DragDropArgs);
    return d->column;
}

const QModelIndex &DragDropArgs::parentIndex() const
{
    Q_D(const DragDropArgs);
    return d->parentIndex;
}

bool DragDropArgs::isAccepted() const
{
    Q_D(const DragDropArgs);
    return d->accepted;
}

void DragDropArgs::setAccepted(bool accepted)
{
    Q_D(DragDropArgs);
    d->accepted = accepted;
}

// Adds what is needed when a drag begins: the indexes being dragged and the picture shown under
// the cursor.
class DragArgsPrivate
{
    ZVL_EVENTARGS_PRIVATE(DragArgs)
public:
    QList<QModelIndex> indexes;
    QPixmap pixmap;
};

// A starting drag has no target yet, so the base gets -1 for row and column and an invalid parent.
// Indexes and pixmap begin empty and are filled in through their setters.
DragArgs::DragArgs(QMimeData *mimeData)
    : DragDropArgs(mimeData, -1, -1, QModelIndex())
    , zvl_d_DragArgs(new DragArgsPrivate)
{
    Q_D(DragArgs);
    d->q_ptr = this;
}

DragArgs::~DragArgs() = default;

const QList<QModelIndex> &DragArgs::indexes() const
{
    Q_D(const DragArgs);
    return d->indexes;
}

// Only records the list. The mime data is not rebuilt from it, so a caller that changes the
// indexes must keep the two in step.
void DragArgs::setIndexes(const QList<QModelIndex> &indexes)
{
    Q_D(DragArgs);
    d->indexes = indexes;
}

const QPixmap &DragArgs::pixmap() const
{
    Q_D(const DragArgs);
    return d->pixmap;
}

// Stores a copy, which is cheap as QPixmap shares its data implicitly. Until it is called,
// pixmap() returns a null pixmap, to be tested with isNull().
void DragArgs::setPixmap(const QPixmap &pixmap)
{
    Q_D(DragArgs);
    d->pixmap = pixmap;
}

// Hands a receiver the means to paint by itself. Both pointers belong to the painting in progress
// and must not be kept after the signal.
class GridCustomDrawEventArgsPrivate
{
    ZVL_EVENTARGS_PRIVATE(GridCustomDrawEventArgs)
public:
    QPainter *painter = nullptr;
    // Not const and not copied: a change a receiver makes to the option lands in the emitter's own
    // object.
    GridCellButtonStyleOption *option = nullptr;
};

GridCustomDrawEventArgs::GridCustomDrawEventArgs(QPainter *painter, GridCellButtonStyleOption *option)
    : zvl_d_GridCustomDrawEventArgs(new GridCustomDrawEventArgsPrivate)
{
    Q_D(GridCustomDrawEventArgs);
    d->q_ptr = this;
    d->painter = painter;
    d->option = option;
}

GridCustomDrawEventArgs::~GridCustomDrawEventArgs() = default;

// The painter is the emitter's own, so a receiver that changes its pen, clip or transform should
// save and restore its state around the drawing.
QPainter *GridCustomDrawEventArgs::painter() const
{
    Q_D(const GridCustomDrawEventArgs);
    return d->painter;
}

GridCellButtonStyleOption *GridCustomDrawEventArgs::option() const
{
    Q_D(const GridCustomDrawEventArgs);
    return d->option;
}
