// SPDX-License-Identifier: MIT
#include "gridstylesheetinfo.h"
#include "gridbase.h"
#include "gridviewbase.h"
#include "gridviewoptions.h"

#include <zarvelstylesheet_p.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qtableview.h>

namespace
{
// Keeps the values a style sheet set for a grid and makes the hidden widgets that lend their style
// to painting. Each grid's record holds one variant per property id and creates its check and
// radio widgets on first request, while a single table view is shared by the process. Lookups that
// have no answer return a reference to one static invalid variant, so callers can hold the result
// by reference.
const QVariant &invalidValue()
{
    static const QVariant none;
    return none;
}

// One hidden table view serves every grid of the process. It goes in the
// application's post routines, while the application can still delete a
// widget; a static destructor would run after it has gone.
QPointer<QTableView> sharedListView;

void destroySharedListView()
{
    delete sharedListView.data();
}

QTableView *listView()
{
    // The pointer clears itself when the view is deleted, so a request after the post routine has
    // run makes a new view and registers the routine again.
    if (!sharedListView) {
        sharedListView = new QTableView;
        sharedListView->setObjectName(QStringLiteral("zvl_grid_item_painter"));
        qAddPostRoutine(destroySharedListView);
    }
    return sharedListView;
}

bool isStyleSheetStyle(const QStyle *style)
{
    // Compared by name because Qt keeps this style class private, with no public header to cast
    // to.
    return style && qstrcmp(style->metaObject()->className(), "QStyleSheetStyle") == 0;
}
} // namespace

class GridStyleSheetInfoPrivate
{
public:
    GridStyleSheetInfoPrivate() { values.resize(GridStyleSheetInfo::PropCount); }

    QList<QVariant> values;
    QPointer<GridCheckBox> checkBox;
    QPointer<GridRowCheckBox> rowCheckBox;
    QPointer<GridRowRadioButton> rowRadioButton;
};

GridRowCheckBox::GridRowCheckBox(GridBase *grid, QWidget *parent)
    : GridCheckBox(grid, parent)
{ }

GridRowCheckBox::~GridRowCheckBox() = default;

GridStyleSheetInfo::GridStyleSheetInfo()
    : zvl_d_GridStyleSheetInfo(std::make_unique<GridStyleSheetInfoPrivate>())
{ }

GridStyleSheetInfo::~GridStyleSheetInfo()
{
    // The widgets are children of the grid and may have gone with it already; their pointers are
    // null then and the deletes do nothing.
    Q_D(GridStyleSheetInfo);
    delete d->checkBox.data();
    delete d->rowCheckBox.data();
    delete d->rowRadioButton.data();
}

void GridStyleSheetInfo::clear()
{
    Q_D(GridStyleSheetInfo);
    d->values.clear();
    // The list returns to full length at once, because getProperty and setProperty index it
    // directly after checking the id only against PropCount.
    d->values.resize(PropCount);
}

void GridStyleSheetInfo::setProperty(PropID id, const QVariant &value)
{
    Q_D(GridStyleSheetInfo);
    if (id >= 0 && id < PropCount)
        d->values[id] = value;
}

const QVariant &GridStyleSheetInfo::getProperty(PropID id) const
{
    Q_D(const GridStyleSheetInfo);
    if (id < 0 || id >= PropCount)
        return invalidValue();
    return d->values.at(id);
}

const QVariant &GridStyleSheetInfo::getProperty(const GridBase *grid, PropID id)
{
    return grid ? grid->styleSheetInfo().getProperty(id) : invalidValue();
}

QWidget *GridStyleSheetInfo::getCheckBox(GridBase *grid)
{
    if (!grid)
        return nullptr;
    // The static getters reach the private record of the given grid, so each grid has its own
    // widgets.
    GridStyleSheetInfoPrivate *d = grid->styleSheetInfo().d_func();
    if (!d->checkBox) {
        // A child of the grid, as the row check box, so that the grid's own
        // style sheet reaches it.
        d->checkBox = new GridCheckBox(grid, grid);
        d->checkBox->hide();
    }
    return d->checkBox;
}

QWidget *GridStyleSheetInfo::getRowCheckBox(GridBase *grid)
{
    if (!grid)
        return nullptr;
    GridStyleSheetInfoPrivate *d = grid->styleSheetInfo().d_func();
    if (!d->rowCheckBox) {
        // A child of the grid, so that the grid's own style sheet reaches it.
        d->rowCheckBox = new GridRowCheckBox(grid, grid);
        d->rowCheckBox->hide();
    }
    return d->rowCheckBox;
}

QWidget *GridStyleSheetInfo::getRowRadioButton(GridBase *grid)
{
    if (!grid)
        return nullptr;
    GridStyleSheetInfoPrivate *d = grid->styleSheetInfo().d_func();
    if (!d->rowRadioButton) {
        d->rowRadioButton = new GridRowRadioButton(grid);
        d->rowRadioButton->hide();
    }
    return d->rowRadioButton;
}

QWidget *GridStyleSheetInfo::getListView(GridBase *grid, bool rowSelection)
{
    if (grid && isStyleSheetStyle(grid->style()))
        return grid;
    QTableView *view = listView();
    const QAbstractItemView::SelectionBehavior behavior =
        rowSelection ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems;
    // The shared view may still be set up for another grid, so both settings are brought in line
    // on each call, and set only when they differ.
    if (view->selectionBehavior() != behavior)
        view->setSelectionBehavior(behavior);
    const GridViewBase *root = grid ? grid->rootView() : nullptr;
    const bool alternate = root && root->options() && root->options()->alternatingRowColors();
    if (view->alternatingRowColors() != alternate)
        view->setAlternatingRowColors(alternate);
    return view;
}

Qt::PenStyle QtCssValue_to_QtPenStyle(int value)
{
    // Solid is left out of the list because it is the fallback: its own number and any unknown one
    // both end at the last return.
    for (Qt::PenStyle style : { Qt::DotLine, Qt::DashLine, Qt::DashDotLine, Qt::DashDotDotLine }) {
        if (value == zvl_styleSheetBorderStyleValue(style))
            return style;
    }
    return Qt::SolidLine;
}

int QtPenStyle_to_QtCssValue(Qt::PenStyle style)
{
    return zvl_styleSheetBorderStyleValue(style);
}
