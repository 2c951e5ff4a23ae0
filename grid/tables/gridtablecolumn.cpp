// SPDX-License-Identifier: MIT
#include "gridtablecolumn.h"
#include "gridtableview.h"
#include "gridtableviewprimitive.h"

#include <gridbase.h>
#include <gridcelloption.h>
#include <grideventargs.h>
#include <gridglobal.h>
#include <gridmodeldatabinding.h>
#include <gridthememanager.h>
#include <gridvieworientation_p.h>

#include <QtCore/qpointer.h>
#include <QtGui/qaction.h>

// Gives a table column two checkable actions that fix it at either end of the view, and adds
// best-fit sizing, header tooltips and the cell button signal. A triggered action sets the
// column's fixed position, and updateActions then derives both check marks from that position. The
// position is thus the one state that counts, and the actions only mirror it.
class GridTableColumnPrivate
{
public:
    QAction *fixedLeft = nullptr;
    QAction *fixedRight = nullptr;
};

GridTableColumn::GridTableColumn(GridTableView *view, int modelColumn, const QString &caption)
    : GridColumn(view, modelColumn, caption)
    , zvl_d_GridTableColumn(std::make_unique<GridTableColumnPrivate>())
{
    Q_D(GridTableColumn);
    // The labels are chosen once, at construction: left and right if rows run down, otherwise top
    // and bottom.
    const bool horizontal = zvl_rows_run_down(view);
    d->fixedLeft = new QAction(GridBase::tr_compatible(horizontal ? ZvlGridFixedLeftString : ZvlGridFixedTopString),
                               this);
    d->fixedLeft->setCheckable(true);
    d->fixedRight = new QAction(
        GridBase::tr_compatible(horizontal ? ZvlGridFixedRightString : ZvlGridFixedBottomString), this);
    d->fixedRight->setCheckable(true);
    actionGroup().append(d->fixedLeft);
    actionGroup().append(d->fixedRight);
    // triggered is not emitted by setChecked(), so updateActions can set the marks without calling
    // these slots again.
    connect(d->fixedLeft, &QAction::triggered, this, &GridTableColumn::fixedLeftChecked);
    connect(d->fixedRight, &QAction::triggered, this, &GridTableColumn::fixedRightChecked);
}

GridTableColumn::~GridTableColumn() = default;

GridTableView *GridTableColumn::view() const
{
    return static_cast<GridTableView *>(viewBase());
}

QAction *GridTableColumn::fixedLeftAction() const
{
    Q_D(const GridTableColumn);
    return d->fixedLeft;
}

QAction *GridTableColumn::fixedRightAction() const
{
    Q_D(const GridTableColumn);
    return d->fixedRight;
}

void GridTableColumn::updateActions()
{
    Q_D(GridTableColumn);
    GridColumn::updateActions();
    GridTableView *v = view();
    GridBase *grid = v ? v->grid() : nullptr;
    const QSize size(64, 64);
    d->fixedLeft->setIcon(zvl_theme_icon(GridThemeManager::FixedLeftIcon, size, grid));
    d->fixedRight->setIcon(zvl_theme_icon(GridThemeManager::FixedRightIcon, size, grid));
    const Zarvel::ItemPosition position = fixedPosition();
    // At most one mark is set; a column that is not fixed clears both.
    d->fixedLeft->setChecked(position == Zarvel::AtBeginning);
    d->fixedRight->setChecked(position == Zarvel::AtEnd);
}

void GridTableColumn::fixedLeftChecked(bool checked)
{
    // The change of position may delete the column, so the actions are touched only if it still
    // exists.
    QPointer<GridTableColumn> guard(this);
    setFixedPosition(checked ? Zarvel::AtBeginning : Zarvel::AtNone);
    if (guard)
        updateActions();
}

void GridTableColumn::fixedRightChecked(bool checked)
{
    QPointer<GridTableColumn> guard(this);
    setFixedPosition(checked ? Zarvel::AtEnd : Zarvel::AtNone);
    if (guard)
        updateActions();
}

void GridTableColumn::bestFit(Zarvel::BestFitMode mode)
{
    GridTableView *v = view();
    if (!v || v->isDestroying() || !v->layout())
        return;
    const QSize hint = v->layout()->calculateColumnSizeHint(this, mode);
    QPointer<GridTableView> guard(v);
    // An invalid hint keeps the old width, but a layout is still requested. The guard is needed
    // because setting the width may end the view.
    if (hint.isValid())
        setWidth(hint.width());
    if (guard)
        v->requestUpdateLayout(false);
}

QString GridTableColumn::getToolTipText() const
{
    const GridTableView *v = view();
    if (!v || !v->options() || !v->options()->columnHeaderHints())
        return QString();
    const QAbstractItemModel *model = v->model();
    const GridModelDataBinding *binding = dataBinding();
    if (model && binding && binding->column() >= 0) {
        const QVariant hint = model->headerData(binding->column(), Qt::Horizontal, Qt::ToolTipRole);
        // Any valid value from the model wins, even an empty string; only an invalid one falls
        // back to the column's own tooltip.
        if (hint.isValid())
            return hint.toString();
    }
    return toolTip();
}

void GridTableColumn::cellButtonClick(int index, const GridRow &row)
{
    // The arguments live on the stack, so a receiver must not keep the pointer after the signal
    // returns.
    CellButtonClickEventArgs args(index, this, row);
    Q_EMIT buttonClicked(&args);
}
