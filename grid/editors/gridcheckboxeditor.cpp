// SPDX-License-Identifier: MIT
#include "gridcheckboxeditor.h"
#include "gridcellwidgetrelease_p.h"

#include <gridbase.h>
#include <gridglobal.h>
#include <gridviewbase.h>

#include <ZarvelBase/styleoption.h>

#include <QtCore/qpointer.h>

namespace
{
// With tristate a value is a check state, anything else unchecked; without,
// whatever converts to true is checked.
Qt::CheckState checkStateOf(const QVariant &value, bool tristate)
{
    // The mode decides what a number means: 1 is checked here, but partially checked with
    // tristate.
    if (!tristate)
        return value.toBool() ? Qt::Checked : Qt::Unchecked;
    // toInt yields 0 for what it cannot convert, so "abc" ends up unchecked, as does an
    // out-of-range 5. A bool true becomes 1 and therefore partially checked.
    switch (value.toInt()) {
    case Qt::PartiallyChecked:
        return Qt::PartiallyChecked;
    case Qt::Checked:
        return Qt::Checked;
    default:
        return Qt::Unchecked;
    }
}
} // namespace

class GridCheckBoxEditorRepositoryPrivate
{
    Q_DECLARE_PUBLIC(GridCheckBoxEditorRepository)
public:
    GridCheckBoxEditorRepository *q_ptr = nullptr;
    bool tristate = false;
    GridCheckBox::Appearance appearance = GridCheckBox::CheckBoxAppearance;
};

GridCheckBoxEditorRepository::GridCheckBoxEditorRepository()
    : zvl_d_GridCheckBoxEditorRepository(new GridCheckBoxEditorRepositoryPrivate)
{
    Q_D(GridCheckBoxEditorRepository);
    d->q_ptr = this;
    // A check box toggles on the event that opens it: every activation
    // opens the editor and the event goes on to the box.
    setEditorActivationPolicy(GridEditor::ActivateByAnyEvents | GridEditor::EatingKeyEvents
                              | GridEditor::EatingMouseEvents);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // False suits both modes: it converts to 0, which is Qt::Unchecked with tristate.
    setDisplayRoleDefault(QVariant(false));
    setEditRoleDefault(QVariant(false));
}

GridCheckBoxEditorRepository::~GridCheckBoxEditorRepository() = default;

GridEditor *GridCheckBoxEditorRepository::createEditor()
{
    return new GridCheckBoxEditor();
}

QString GridCheckBoxEditorRepository::convertToText(const QVariant &value)
{
    // There are only two texts: check states 1 and 2 both convert to true and share one.
    return GridBase::tr_compatible(value.toBool() ? ZvlGridTrueString : ZvlGridFalseString);
}

bool GridCheckBoxEditorRepository::isTristate() const
{
    Q_D(const GridCheckBoxEditorRepository);
    return d->tristate;
}

void GridCheckBoxEditorRepository::setTristate(bool state)
{
    Q_D(GridCheckBoxEditorRepository);
    d->tristate = state;
    // Editors react in repositoryUpdated, where a changed mode also reloads the value into the
    // box.
    changed();
}

GridCheckBox::Appearance GridCheckBoxEditorRepository::appearance() const
{
    Q_D(const GridCheckBoxEditorRepository);
    return d->appearance;
}

void GridCheckBoxEditorRepository::setAppearance(GridCheckBox::Appearance appearance)
{
    Q_D(GridCheckBoxEditorRepository);
    d->appearance = appearance;
    changed();
}

class GridCheckBoxEditorPrivate
{
    Q_DECLARE_PUBLIC(GridCheckBoxEditor)
public:
    GridCheckBoxEditor *q_ptr = nullptr;
    // Its Qt parent is the cell's control, which may delete it first.
    QPointer<GridCheckBox> checkBox;
    // Set only around the base's setEditMode; while it is set, creating and destroying the box do
    // nothing.
    bool switchingMode = false;
    // The box's toggles being reported now.
    int reportDepth = 0;

    GridCheckBoxEditorRepository *repository() const
    {
        Q_Q(const GridCheckBoxEditor);
        return qobject_cast<GridCheckBoxEditorRepository *>(q->editorRepository());
    }
    // Used for loading and for reporting alike, so that both directions encode the value the same
    // way. Without a matching repository the value is treated as a bool.
    bool tristate() const
    {
        const GridCheckBoxEditorRepository *r = repository();
        return r != nullptr && r->isTristate();
    }
};

GridCheckBoxEditor::GridCheckBoxEditor()
    : zvl_d_GridCheckBoxEditor(new GridCheckBoxEditorPrivate)
{
    Q_D(GridCheckBoxEditor);
    d->q_ptr = this;
}

GridCheckBoxEditor::~GridCheckBoxEditor()
{
    destroyEditModeContext();
}

QWidget *GridCheckBoxEditor::getCellWidget()
{
    Q_D(GridCheckBoxEditor);
    // Made on demand, since the box is needed in view mode too. During a mode switch
    // createEditModeContext declines, so the result can still be null.
    if (d->checkBox == nullptr)
        createEditModeContext();
    return d->checkBox;
}

void GridCheckBoxEditor::setEditMode(bool mode)
{
    Q_D(GridCheckBoxEditor);
    // The box lives in both modes: only the flag changes. The base keeps
    // the flag and would make or drop the widget with it.
    d->switchingMode = true;
    GridEditorBase::setEditMode(mode);
    d->switchingMode = false;
}

void GridCheckBoxEditor::createEditModeContext()
{
    Q_D(GridCheckBoxEditor);
    // An existing box is kept: a second one would replace the pointer and leave the first in the
    // cell with no editor tracking it.
    if (d->checkBox != nullptr || d->switchingMode)
        return;
    GridEditorRepository *repository = editorRepository();
    GridViewBase *view = repository != nullptr ? repository->view() : nullptr;
    d->checkBox = new GridCheckBox(view != nullptr ? view->grid() : nullptr, site() != nullptr ? site()->parent() : nullptr);
    d->checkBox->setHitAnywhereEnabled(true);
    // With this as the context object, Qt drops the connection when the editor dies, so the lambda
    // never runs on a dead editor.
    connect(d->checkBox, &QCheckBox::checkStateChanged, this,
            [this](Qt::CheckState state) { stateChanged(int(state)); });
    repositoryUpdated();
}

void GridCheckBoxEditor::destroyEditModeContext()
{
    Q_D(GridCheckBoxEditor);
    // Leaving edit mode must not take the box out of the cell.
    if (d->switchingMode)
        return;
    // A toggle that closes the editor runs inside the box's own handler.
    zvl_release_reporting_cell_widget(d->checkBox, this, d->reportDepth);
    d->checkBox = nullptr;
}

void GridCheckBoxEditor::repositoryUpdated()
{
    Q_D(GridCheckBoxEditor);
    GridCheckBoxEditorRepository *repository = d->repository();
    if (d->checkBox == nullptr || repository == nullptr)
        return;
    GridEditorUpdateScope scope(this);
    GridEditorStyleOption option;
    if (site() != nullptr)
        site()->initOption(&option);
    GridCheckBox *box = d->checkBox;
    box->setAttribute(Qt::WA_NoSystemBackground, repository->transparentBackground());
    // Value 1 shows as checked in a two-state box and as partially checked after the switch. An
    // open editor reloads its editing value, so a toggle not yet stored in the cell is kept.
    if (box->isTristate() != repository->isTristate()) {
        box->setTristate(repository->isTristate());
        // The same value maps to another state.
        setValueToWidget(isEditMode() ? getEditingValue() : getContextValue());
    }
    if (box->appearance() != repository->appearance())
        box->setAppearance(repository->appearance());
    if (box->alignment() != option.decorationAlignment)
        box->setAlignment(option.decorationAlignment);
}

void GridCheckBoxEditor::updateContext(const QVariant &value)
{
    // BothModes tells the base that the widget also exists outside edit mode, unlike the editors
    // that call loadContext with the value alone.
    loadContext(value, WidgetLife::BothModes);
}

void GridCheckBoxEditor::setValueToWidget(const QVariant &value)
{
    Q_D(GridCheckBoxEditor);
    if (d->checkBox == nullptr)
        return;
    GridEditorUpdateScope scope(this);
    const Qt::CheckState state = checkStateOf(value, d->tristate());
    GridCheckBox *box = d->checkBox;
    // An unchanged state needs no repaint and leaves the no-transition property untouched.
    if (box->checkState() == state)
        return;
    box->setAttribute(Qt::WA_UpdatesDisabled, true);
    // The style shows a loaded value at once, without a transition.
    box->setProperty("_zvl_no_transition", true);
    // This emits checkStateChanged synchronously, so stateChanged runs inside this call; its
    // isContextUpdating test is there for such loads.
    box->setCheckState(state);
    box->setAttribute(Qt::WA_UpdatesDisabled, false);
    // Clearing the attribute directly schedules no repaint, unlike setUpdatesEnabled(true), so one
    // is requested here.
    box->update();
}

void GridCheckBoxEditor::stateChanged(int state)
{
    Q_D(GridCheckBoxEditor);
    // Tested before the mode: a load in view mode must not be taken for a click that has to be
    // undone.
    if (isContextUpdating())
        return;
    if (!isEditMode()) {
        // Only an open editor takes a toggle.
        setValueToWidget(getContextValue());
        return;
    }
    // The counterpart of checkStateOf: a checked box posts 2 with tristate and true without; an
    // unchecked one posts 0 or false.
    const QVariant value = d->tristate() ? QVariant(state) : QVariant(state == Qt::Checked);
    // If a receiver closes the editor, destroyEditModeContext sees the raised depth and detaches
    // the box, whose click handler is still running.
    const GridWidgetReportScope report(this, d->reportDepth);
    editingValueUpdated(value, true);
}
