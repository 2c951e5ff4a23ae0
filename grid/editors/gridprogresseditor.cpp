// SPDX-License-Identifier: MIT
#include "gridprogresseditor.h"
#include "gridprogressbar.h"
#include "gridcellwidgetrelease_p.h"

#include <ZarvelBase/styleoption.h>

#include <QtCore/qpointer.h>
#include <QtCore/qscopedvaluerollback.h>

#include <climits>
#include <cmath>

// Shows a number on a progress bar that the cell keeps in both modes. The repository holds the
// settings; the editor creates the bar on request, copies the settings to it in repositoryUpdated
// and pushes cell values in through setValueToWidget. Changes of the bar come back through its
// valueChanged signal and go on to editingValueUpdated. Switching the mode changes only the bar's
// edit field and mouse handling, because switchingMode turns destroyEditModeContext into a no-op
// meanwhile. The bar may vanish with its host, so its pointer is tested before use.
class GridProgressEditorRepositoryPrivate
{
    Q_DECLARE_PUBLIC(GridProgressEditorRepository)
public:
    GridProgressEditorRepository *q_ptr = nullptr;
    bool textVisible = true;
    bool dialEdit = false;
};

GridProgressEditorRepository::GridProgressEditorRepository()
    : zvl_d_GridProgressEditorRepository(new GridProgressEditorRepositoryPrivate)
{
    Q_D(GridProgressEditorRepository);
    d->q_ptr = this;
    // The range comes first because both defaults below read minimum(); set earlier, they would
    // take the base's minimum instead of 0.
    setRange(0.0, 100.0);
    setDisplayRoleDefault(QVariant(minimum()));
    setEditRoleDefault(QVariant(minimum()));
}

GridProgressEditorRepository::~GridProgressEditorRepository() = default;

GridEditor *GridProgressEditorRepository::createEditor()
{
    return new GridProgressEditor();
}

bool GridProgressEditorRepository::isTextVisible() const
{
    Q_D(const GridProgressEditorRepository);
    return d->textVisible;
}

void GridProgressEditorRepository::setTextVisible(bool visible)
{
    Q_D(GridProgressEditorRepository);
    d->textVisible = visible;
    // Called even when the value is unchanged; repositoryUpdated compares before it touches the
    // bar.
    changed();
}

bool GridProgressEditorRepository::isDialEdit() const
{
    Q_D(const GridProgressEditorRepository);
    return d->dialEdit;
}

void GridProgressEditorRepository::setDialEdit(bool dial)
{
    Q_D(GridProgressEditorRepository);
    d->dialEdit = dial;
    changed();
}

namespace
{
// A bound of the bar: halves away from zero, and within an int.
int barBound(double value)
{
    // NaN passes through no comparison reliably, and converting it to int is undefined.
    if (std::isnan(value))
        return 0;
    // Clamped before the cast, since an out-of-range double has no defined int value: 1e12 becomes
    // 2147483647, 2.5 becomes 3 and -2.5 becomes -3.
    return int(std::round(qBound(double(INT_MIN), value, double(INT_MAX))));
}
} // namespace

class GridProgressEditorPrivate
{
    Q_DECLARE_PUBLIC(GridProgressEditor)
public:
    GridProgressEditor *q_ptr = nullptr;
    // Embedded by the cell, whose host may delete it: made again on demand.
    QPointer<GridProgressBar> bar;
    // Set while the base switches the mode: the bar outlives edit mode.
    bool switchingMode = false;
    // Changes of the bar being reported.
    int reportDepth = 0;

    GridProgressEditorRepository *repository() const
    {
        Q_Q(const GridProgressEditor);
        return qobject_cast<GridProgressEditorRepository *>(q->editorRepository());
    }

    // Reads the current mode from isEditMode(), so setEditMode calls it after the base has
    // switched. Without a repository, edit mode falls back to spin buttons.
    void applyEditField()
    {
        Q_Q(GridProgressEditor);
        if (bar == nullptr)
            return;
        GridProgressEditorRepository *r = repository();
        const bool editing = q->isEditMode();
        if (!editing)
            bar->setEditFieldKind(GridProgressBar::emNone);
        else
            bar->setEditFieldKind(r != nullptr && r->isDialEdit() ? GridProgressBar::emDial
                                                                   : GridProgressBar::emSpinBox);
        // Only shown, the bar lets clicks and the wheel through to the grid.
        bar->setAttribute(Qt::WA_TransparentForMouseEvents, !editing);
        // setEditFieldKind schedules no repaint, so the new look is requested here.
        bar->update();
    }
};

GridProgressEditor::GridProgressEditor()
    : zvl_d_GridProgressEditor(new GridProgressEditorPrivate)
{
    Q_D(GridProgressEditor);
    d->q_ptr = this;
}

GridProgressEditor::~GridProgressEditor()
{
    Q_D(GridProgressEditor);
    // With the flag still set, destroyEditModeContext would return early and the bar would not be
    // released.
    d->switchingMode = false;
    destroyEditModeContext();
}

QWidget *GridProgressEditor::getCellWidget()
{
    Q_D(GridProgressEditor);
    if (d->bar == nullptr)
        createEditModeContext();
    return d->bar;
}

void GridProgressEditor::setEditMode(bool mode)
{
    Q_D(GridProgressEditor);
    {
        // The rollback restores the flag at the end of this block, before a bar is created or the
        // edit field applied.
        const QScopedValueRollback<bool> switching(d->switchingMode, true);
        GridEditorBase::setEditMode(mode);
    }
    if (d->bar == nullptr)
        createEditModeContext();
    d->applyEditField();
}

void GridProgressEditor::createEditModeContext()
{
    Q_D(GridProgressEditor);
    if (d->bar == nullptr) {
        d->bar = new GridProgressBar(site() != nullptr ? site()->parent() : nullptr);
        // Styles must not animate a bar that is painted into a cell.
        d->bar->setProperty("_q_no_animation", true);
        connect(d->bar, &QProgressBar::valueChanged, this, &GridProgressEditor::valueChanged);
        // repositoryUpdated also does this, but returns early without a repository; the new bar
        // needs its mode applied in that case too.
        d->applyEditField();
    }
    repositoryUpdated();
}

void GridProgressEditor::destroyEditModeContext()
{
    Q_D(GridProgressEditor);
    if (d->switchingMode)
        return;
    // reportDepth goes along because the release can be requested from inside the bar's own
    // valueChanged signal.
    zvl_release_reporting_cell_widget(d->bar, this, d->reportDepth);
    d->bar = nullptr;
}

void GridProgressEditor::repositoryUpdated()
{
    Q_D(GridProgressEditor);
    GridProgressEditorRepository *repository = d->repository();
    if (d->bar == nullptr || repository == nullptr)
        return;
    GridEditorUpdateScope scope(this);
    GridEditorStyleOption option;
    if (site() != nullptr)
        site()->initOption(&option);
    GridProgressBar *bar = d->bar;
    bar->setAttribute(Qt::WA_NoSystemBackground, repository->transparentBackground());
    const int maximum = barBound(repository->maximum());
    const int minimum = barBound(repository->minimum());
    // The bar keeps its range ordered after each call. From 0..100 to -50..-10, setting the
    // maximum gives -10..-10 and the minimum then opens it to -50..-10.
    if (bar->maximum() != maximum)
        bar->setMaximum(maximum);
    if (bar->minimum() != minimum)
        bar->setMinimum(minimum);
    if (bar->isTextVisible() != repository->isTextVisible())
        bar->setTextVisible(repository->isTextVisible());
    if (bar->singleStep() != repository->singleStep())
        bar->setSingleStep(repository->singleStep());
    if (bar->wrapping() != repository->wrapping())
        bar->setWrapping(repository->wrapping());
    d->applyEditField();
}

void GridProgressEditor::setValueToWidget(const QVariant &value)
{
    Q_D(GridProgressEditor);
    if (d->bar == nullptr)
        return;
    GridEditorUpdateScope scope(this);
    const int number = value.toInt();
    if (d->bar->value() == number)
        return;
    d->bar->setAttribute(Qt::WA_UpdatesDisabled, true);
    // QProgressBar ignores a value outside its range, so the number goes through bound first.
    d->bar->setValue(d->bar->bound(number));
    // setValue emits valueChanged, and whoever handles it may have deleted the bar.
    if (d->bar != nullptr) {
        d->bar->setAttribute(Qt::WA_UpdatesDisabled, false);
        d->bar->update();
    }
}

void GridProgressEditor::updateContext(const QVariant &value)
{
    // BothModes because the bar also displays the value outside edit mode, unlike an editor whose
    // widget exists only while editing.
    loadContext(value, WidgetLife::BothModes);
}

void GridProgressEditor::valueChanged(int value)
{
    Q_D(GridProgressEditor);
    const GridWidgetReportScope report(this, d->reportDepth);
    editingValueUpdated(QVariant(value), true);
}
