// SPDX-License-Identifier: MIT
#include "filterdialog.h"

#include "filterdialoghandles_p.h"
#include "grideditorwidgetcontainer.h"

#include <gridbase.h>
#include <gridcolumn.h>
#include <gridfilter.h>
#include <gridfiltercondition.h>
#include <gridglobal.h>
#include <gridmodeldatabinding.h>
#include <gridviewbase.h>

#include <QtCore/qpointer.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qdialogbuttonbox.h>
#include <QtWidgets/qformlayout.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qradiobutton.h>
#include <QtWidgets/qtabwidget.h>

namespace ZvlFilterDialogDetail
{
// One condition row of the dialog.
struct ConditionRow
{
    // Holds the view's column index as item data, which differs from the item index once a column
    // is left out.
    QComboBox *column = nullptr;
    QComboBox *valueOperator = nullptr;
    // Hosts the cell editor of the chosen column; its column() is null while no usable column is
    // chosen.
    GridEditorWidgetContainer *value = nullptr;
    // Keeps operator and value side by side as one form field, and serves as the key for finding
    // that field's label.
    QHBoxLayout *layout = nullptr;
};

// Caps the operator chooser's width in pixels so that the value editor beside it gets the rest of
// the row.
constexpr int OperatorChooserMaxWidth = 100;
} // namespace ZvlFilterDialogDetail
using ZvlFilterDialogDetail::ConditionRow;
using ZvlFilterDialogDetail::OperatorChooserMaxWidth;

namespace ZvlFilterDialogDetail
{
// Forwards the view's dialog interface to the dialog. It is a value member of the dialog's private
// part, so the plain m_dialog pointer needs no lifetime check of its own.
class FilterDialogHandle final : public GridFilterDialogInterface
{
public:
    explicit FilterDialogHandle(FilterDialog *dialog)
        : m_dialog(dialog)
    { }
    QDialog *dialog() override { return m_dialog; }
    void setCurrentColumnIndex(int columnIndex) override { m_dialog->setCurrentColumnIndex(columnIndex); }
    GridFilterGroupCondition *condition() const override { return m_dialog->condition(); }

private:
    FilterDialog *m_dialog;
};
} // namespace ZvlFilterDialogDetail
using ZvlFilterDialogDetail::FilterDialogHandle;

// State of the dialog: the two rows, the join buttons and the working tree. The widgets belong to
// their Qt parents, while the tree belongs to this object.
class FilterDialogPrivate
{
    Q_DECLARE_PUBLIC(FilterDialog)
public:
    explicit FilterDialogPrivate(FilterDialog *q)
        : q_ptr(q)
        , handle(q)
    { }

    // A static member, so that the free function zvl_filterDialogHandle can reach the handle
    // through the dialog's d_func. The dialog must not be null here; that function checks it.
    static GridFilterDialogInterface *handleOf(FilterDialog *dialog) { return &dialog->d_func()->handle; }

    FilterDialog *q_ptr;
    FilterDialogHandle handle;
    // The view may go while the dialog is kept (its grid takes the dialog
    // along only later).
    QPointer<GridViewBase> view;
    // The working tree, owned here; condition() hands out a plain pointer that stays valid no
    // longer than the dialog.
    std::unique_ptr<GridFilterGroupCondition> condition;
    QTabWidget *tabs = nullptr;
    QWidget *page = nullptr;
    QFormLayout *form = nullptr;
    // Row 0 is the required condition; row 1 counts in dialogOk just while secondEnabled is set.
    ConditionRow rows[2];
    QCheckBox *searchInResults = nullptr;
    QRadioButton *orButton = nullptr;
    QRadioButton *andButton = nullptr;
    QRadioButton *andNotButton = nullptr;
    QDialogButtonBox *buttons = nullptr;

    void build();
    void chooseColumn(int row, int index);
    // Set by setEnabledSecondField and read by dialogOk, because the second row can hold a chosen
    // column even while it is disabled.
    bool secondEnabled = false;

    // A row's value, validated by its editor; false when refused (or when
    // the dialog went while validating).
    bool readRow(int row, QVariant &value, const QPointer<FilterDialog> &alive);
    // The row's value condition appended to the working tree.
    void addRow(int row, const QVariant &value);
};

// Creates the widgets, connects them, and fills the column choosers last. Filling selects the
// first item and so runs chooseColumn, which needs the value editors of both rows to exist.
void FilterDialogPrivate::build()
{
    Q_Q(FilterDialog);
    tabs = new QTabWidget(q);
    page = new QWidget(tabs);
    tabs->addTab(page, GridBase::tr_compatible(ZvlGridSettingsString));
    form = new QFormLayout(page);

    for (int r = 0; r < 2; ++r) {
        ConditionRow &row = rows[r];
        row.column = new QComboBox(page);
        // The two rows need separate slots because the signal carries the item index but not the
        // row it came from.
        if (r == 0)
            QObject::connect(row.column, &QComboBox::currentIndexChanged, q, &FilterDialog::column1IndexChanged);
        else
            QObject::connect(row.column, &QComboBox::currentIndexChanged, q, &FilterDialog::column2IndexChanged);
        row.value = new GridEditorWidgetContainer(page);
        row.valueOperator = new QComboBox(page);
        FilterDialog::fillOperatorComboBox(row.valueOperator);
        row.valueOperator->setMaximumWidth(OperatorChooserMaxWidth);
        // Created without a parent; form->addRow further down takes it over.
        row.layout = new QHBoxLayout;
        row.layout->addWidget(row.valueOperator);
        row.layout->addWidget(row.value);
    }

    const QString columnText = GridBase::tr_compatible(ZvlGridFilterColumnString);
    const QString findWhatText = GridBase::tr_compatible(ZvlGridFilterFindWhatString);
    form->addRow(columnText, rows[0].column);
    form->addRow(findWhatText, rows[0].layout);

    auto *joins = new QHBoxLayout;
    orButton = new QRadioButton(GridBase::tr_compatible(ZvlGridFilterORString), page);
    andButton = new QRadioButton(GridBase::tr_compatible(ZvlGridFilterANDString), page);
    andNotButton = new QRadioButton(GridBase::tr_compatible(ZvlGridFilterANDNOTString), page);
    joins->addWidget(orButton);
    joins->addWidget(andButton);
    joins->addWidget(andNotButton);
    joins->addStretch();
    QObject::connect(orButton, &QRadioButton::clicked, q, &FilterDialog::clickedOR);
    QObject::connect(andButton, &QRadioButton::clicked, q, &FilterDialog::clickedAND);
    QObject::connect(andNotButton, &QRadioButton::clicked, q, &FilterDialog::clickedANDNOT);
    form->addRow(joins);

    form->addRow(columnText, rows[1].column);
    form->addRow(findWhatText, rows[1].layout);

    searchInResults = new QCheckBox(GridBase::tr_compatible(ZvlGridFilterSearchInResultsString), page);
    searchInResults->setChecked(false);
    form->addRow(searchInResults);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                                       | QDialogButtonBox::RestoreDefaults,
                                   q);
    // The standard button is kept for its reset role, which dialogClicked tests; just its text is
    // replaced.
    buttons->button(QDialogButtonBox::RestoreDefaults)->setText(GridBase::tr_compatible(ZvlGridResetString));
    QObject::connect(buttons, &QDialogButtonBox::accepted, q, &FilterDialog::dialogOk);
    QObject::connect(buttons, &QDialogButtonBox::rejected, q, &FilterDialog::dialogCancel);
    QObject::connect(buttons, &QDialogButtonBox::clicked, q, &FilterDialog::dialogClicked);

    auto *layout = new QVBoxLayout(q);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    q->setWindowTitle(GridBase::tr_compatible(ZvlGridFilterDialogString));

    // The second row starts disabled and is opened by a click on one of the join buttons.
    q->setEnabledSecondField(false);
    // Adding the first item to an empty chooser makes it current and emits currentIndexChanged, so
    // both value editors have a column from here on if the view offers one.
    FilterDialog::fillColumnComboBox(view, rows[0].column);
    FilterDialog::fillColumnComboBox(view, rows[1].column);
}

// Gives the row's value editor the column behind a chooser item. A cleared selection (index -1), a
// vanished view or an index beyond the view's current columns sets a null column, and a null
// column in row 0 makes dialogOk return without closing.
void FilterDialogPrivate::chooseColumn(int row, int index)
{
    QComboBox *box = rows[row].column;
    GridColumn *column = nullptr;
    if (view != nullptr && index >= 0) {
        bool ok = false;
        const int columnIndex = box->itemData(index).toInt(&ok);
        if (ok && columnIndex >= 0 && columnIndex < view->getColumnCount())
            column = qobject_cast<GridColumn *>(view->getColumn(columnIndex));
    }
    rows[row].value->setColumn(column);
}

bool FilterDialogPrivate::readRow(int row, QVariant &value, const QPointer<FilterDialog> &alive)
{
    // The editor must be asked first: its validation can destroy the dialog, and alive is tested
    // afterwards to notice that. On false the caller must not touch its private data again.
    return rows[row].value->getEditorValue(value) && alive != nullptr;
}

// Translates the view column into the model column and display role of its binding. Without a
// column or a binding nothing is appended.
void FilterDialogPrivate::addRow(int row, const QVariant &value)
{
    GridColumn *column = rows[row].value->column();
    GridModelDataBinding *binding = column != nullptr ? column->dataBinding() : nullptr;
    if (binding == nullptr)
        return;
    const auto op = GridFilterCondition::ValueOperator(rows[row].valueOperator->currentData().toInt());
    condition->addValue(binding->column(), binding->displayRole(), value, op);
}

FilterDialog::FilterDialog(GridViewBase *view, GridFilterGroupCondition *condition, QWidget *parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , zvl_d_FilterDialog(std::make_unique<FilterDialogPrivate>(this))
{
    Q_D(FilterDialog);
    d->view = view;
    // A window does not inherit its parent's direction.
    if (parent != nullptr)
        setLayoutDirection(parent->layoutDirection());
    // The dialog edits a clone, so cancelling leaves the caller's tree as it was. The cast relies
    // on the clone of a group being a group again.
    if (condition != nullptr) {
        d->condition.reset(static_cast<GridFilterGroupCondition *>(condition->clone()));
    } else {
        // Without a view the new group is tied to no filter.
        d->condition = std::make_unique<GridFilterGroupCondition>(view != nullptr ? view->filter() : nullptr);
        d->condition->setGroupOperator(GridFilterCondition::FilterAnd);
    }
    d->build();
}

FilterDialog::~FilterDialog() = default;

// Selecting an item also runs chooseColumn through the chooser's signal, so the value editors
// follow. The second row is preset too although it may be disabled; secondEnabled keeps it out of
// the result.
void FilterDialog::setCurrentColumnIndex(int columnIndex)
{
    Q_D(FilterDialog);
    for (const ConditionRow &row : d->rows) {
        const int found = row.column->findData(columnIndex);
        if (found >= 0)
            row.column->setCurrentIndex(found);
    }
}

GridFilterGroupCondition *FilterDialog::condition() const
{
    Q_D(const FilterDialog);
    return d->condition.get();
}

// Passes a null dialog through as a null handle.
GridFilterDialogInterface *zvl_filterDialogHandle(FilterDialog *dialog)
{
    return dialog ? FilterDialogPrivate::handleOf(dialog) : nullptr;
}

// Switches the second row together with its labels, and records the state for dialogOk. The labels
// are looked up in the form, the second one by the row's layout because that layout is the field.
void FilterDialog::setEnabledSecondField(bool enabled)
{
    Q_D(FilterDialog);
    d->secondEnabled = enabled;
    const ConditionRow &row = d->rows[1];
    row.column->setEnabled(enabled);
    if (QWidget *label = d->form->labelForField(row.column))
        label->setEnabled(enabled);
    row.value->setEnabled(enabled);
    row.valueOperator->setEnabled(enabled);
    if (QWidget *label = d->form->labelForField(row.layout))
        label->setEnabled(enabled);
}

// Appends to the box without clearing it. If column 1 of three has no filter button, item 0
// carries 0 and item 1 carries 2, so readers must use the item data and not the item index.
void FilterDialog::fillColumnComboBox(GridViewBase *view, QComboBox *box)
{
    if (view == nullptr || box == nullptr)
        return;
    for (int i = 0; i < view->getColumnCount(); ++i) {
        auto *column = qobject_cast<GridColumn *>(view->getColumn(i));
        if (column != nullptr && column->isFilterButtonVisible())
            box->addItem(column->caption(), i);
    }
}

void FilterDialog::fillOperatorComboBox(QComboBox *box)
{
    if (box == nullptr)
        return;
    struct Entry
    {
        const char *text;
        GridFilterCondition::ValueOperator op;
    };
    static const Entry entries[] = {
        { ZvlGridFilterEqualString, GridFilterCondition::FilterEqual },
        { ZvlGridFilterNotEqualString, GridFilterCondition::FilterNotEqual },
        { ZvlGridFilterLikekString, GridFilterCondition::FilterLike },
        { ZvlGridFilterNotLikekString, GridFilterCondition::FilterNotLike },
        { ZvlGridFilterLessString, GridFilterCondition::FilterLess },
        { ZvlGridFilterLessOrEqualString, GridFilterCondition::FilterLessEqual },
        { ZvlGridFilterGreaterString, GridFilterCondition::FilterGreater },
        { ZvlGridFilterGreaterOrEqualString, GridFilterCondition::FilterGreaterEqual },
    };
    // The operator travels as an int in the item data; addRow and the filter editor's rows cast it
    // back to ValueOperator.
    for (const Entry &entry : entries)
        box->addItem(GridBase::tr_compatible(entry.text), int(entry.op));
}

// Rows are 0 and 1; other numbers give null, as in the two accessors below.
QComboBox *FilterDialog::columnComboBox(int row) const
{
    Q_D(const FilterDialog);
    return row == 0 || row == 1 ? d->rows[row].column : nullptr;
}

QComboBox *FilterDialog::operatorComboBox(int row) const
{
    Q_D(const FilterDialog);
    return row == 0 || row == 1 ? d->rows[row].valueOperator : nullptr;
}

GridEditorWidgetContainer *FilterDialog::valueEditor(int row) const
{
    Q_D(const FilterDialog);
    return row == 0 || row == 1 ? d->rows[row].value : nullptr;
}

QRadioButton *FilterDialog::orButton() const
{
    Q_D(const FilterDialog);
    return d->orButton;
}

QRadioButton *FilterDialog::andButton() const
{
    Q_D(const FilterDialog);
    return d->andButton;
}

QRadioButton *FilterDialog::andNotButton() const
{
    Q_D(const FilterDialog);
    return d->andNotButton;
}

QCheckBox *FilterDialog::searchInResultsCheckBox() const
{
    Q_D(const FilterDialog);
    return d->searchInResults;
}

QDialogButtonBox *FilterDialog::buttonBox() const
{
    Q_D(const FilterDialog);
    return d->buttons;
}

// Reads the enabled rows, then rebuilds or extends the working tree and closes. With row 1 enabled
// and AND NOT checked, the tree gets the first condition, the FilterNot operator and then the
// second condition.
void FilterDialog::dialogOk()
{
    Q_D(FilterDialog);
    const ConditionRow &first = d->rows[0];
    const ConditionRow &second = d->rows[1];
    if (first.value->column() == nullptr)
        return;
    // Both values are read before the tree changes: a refused value keeps
    // the dialog open with the tree as it was, so a second OK cannot add
    // the first condition twice.
    QPointer<FilterDialog> alive(this);
    QVariant value1;
    if (!d->readRow(0, value1, alive))
        return;
    // A second row that is disabled or has no column is left out, and the group operator then
    // stays as it is.
    const bool twoRows = second.value->column() != nullptr && d->secondEnabled;
    QVariant value2;
    if (twoRows && !d->readRow(1, value2, alive))
        return;

    // Searching in results keeps the conditions copied at construction and appends to them;
    // otherwise the tree starts empty.
    if (!d->searchInResults->isChecked())
        d->condition->clear();
    d->addRow(0, value1);
    if (twoRows) {
        // The last branch also covers a second row enabled through setEnabledSecondField with no
        // join button checked.
        if (d->orButton->isChecked())
            d->condition->setGroupOperator(GridFilterCondition::FilterOr);
        else if (d->andNotButton->isChecked())
            d->condition->setGroupOperator(GridFilterCondition::FilterNot);
        else
            d->condition->setGroupOperator(GridFilterCondition::FilterAnd);
        d->addRow(1, value2);
    }
    accept();
}

void FilterDialog::dialogCancel()
{
    reject();
}

// The box emits clicked for OK and Cancel too, so the role is tested. Reset disables the second
// row and unchecks the joins; it leaves the working tree and the first row alone and keeps the
// dialog open.
void FilterDialog::dialogClicked(QAbstractButton *button)
{
    Q_D(FilterDialog);
    if (button == nullptr || d->buttons->buttonRole(button) != QDialogButtonBox::ResetRole)
        return;
    setEnabledSecondField(false);
    for (QRadioButton *radio : { d->orButton, d->andButton, d->andNotButton }) {
        // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted
        // for the change. setChecked emits no clicked signal, hence the second row stays disabled.
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
}

// Connected to clicked and not to toggled: checking the button with setChecked does not open the
// second row, a click or click() does.
void FilterDialog::clickedOR(bool checked)
{
    Q_UNUSED(checked);
    setEnabledSecondField(true);
}

void FilterDialog::clickedAND(bool checked)
{
    Q_UNUSED(checked);
    setEnabledSecondField(true);
}

void FilterDialog::clickedANDNOT(bool checked)
{
    Q_UNUSED(checked);
    setEnabledSecondField(true);
}

// Receives the item index, which chooseColumn turns into a view column; -1 means no selection.
void FilterDialog::column1IndexChanged(int index)
{
    Q_D(FilterDialog);
    d->chooseColumn(0, index);
}

void FilterDialog::column2IndexChanged(int index)
{
    Q_D(FilterDialog);
    d->chooseColumn(1, index);
}
