// SPDX-License-Identifier: MIT
#ifndef GRIDVIEWHOST_P_H
#define GRIDVIEWHOST_P_H

#include <zarvelgrid_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qvariant.h>

QT_BEGIN_NAMESPACE
class QKeyEvent;
class QWidget;
QT_END_NAMESPACE

class GridColumnBase;
class GridFilterValueCondition;
class GridHeaderStyleOption;
class GridModelController;
class GridViewLayoutOptions;

// The view as its view primitive reaches it. The view base implements it and
// hands it to the primitive's init; the primitives never include the view,
// which lives above them and creates them.
class ZARVEL_GRID_EXPORT GridViewHost
{
public:
    virtual ~GridViewHost() = default;

    // The grid widget: its style, palette and screen measure the view.
    virtual QWidget *gridWidget() const = 0;
    virtual GridModelController *modelController() const = 0;
    virtual bool hasModel() const = 0;
    virtual int getRowCount() const = 0;
    // Between the controller's beginUpdate and endUpdate.
    virtual bool isUpdating() const = 0;
    virtual bool isDestroying() const = 0;
    // A table view whose table options let the user size rows.
    virtual bool isRowSizingEnabled() const = 0;
    virtual const GridViewLayoutOptions &layoutOptions() const = 0;
    // The summary cell height a style sheet set for the grid (group or
    // footer summaries), invalid when none was set.
    virtual QVariant styleSheetSummaryItemHeight(bool group) const = 0;
    // Hidden widgets the style measures row check boxes and radio buttons with.
    virtual QWidget *rowCheckBox() const = 0;
    virtual QWidget *rowRadioButton() const = 0;
    virtual void requestUpdateLayout(bool recalculateMetrics) = 0;
    // Fills the header option the style draws and measures the column's
    // header with; the columns live above the primitives.
    virtual void initColumnHeaderOption(const GridColumnBase *column, GridHeaderStyleOption *option) const = 0;
    virtual void showContextMenu(const QPoint &pos) = 0;
    // One zoom step in or out; a host that cannot zoom ignores it.
    virtual void zoomIn() { }
    virtual void zoomOut() { }
    // What the view primitive's keys ask of the view. A host that cannot
    // move a focus leaves them as they are: nothing happens.
    virtual void navigateUp(Qt::KeyboardModifiers) { }
    virtual void navigateDown(Qt::KeyboardModifiers) { }
    virtual void navigateLeft(Qt::KeyboardModifiers) { }
    virtual void navigateRight(Qt::KeyboardModifiers) { }
    virtual void navigateTab(Qt::KeyboardModifiers) { }
    virtual void navigateBacktab(Qt::KeyboardModifiers) { }
    virtual void navigatePageUp(Qt::KeyboardModifiers) { }
    virtual void navigatePageDown(Qt::KeyboardModifiers) { }
    // A key's jump to a row (Home, End): the view focuses it as a key press
    // would, opening the editor the column asks for then.
    virtual bool navigateToRow(int, Qt::KeyboardModifiers) { return false; }
    // Escape and Return, for what the view shows above its rows (the find
    // panel); false leaves the key to others.
    virtual bool navigateCancel() { return false; }
    virtual bool navigateReturn(Qt::KeyboardModifiers) { return false; }
    // F2 (opens the focused cell's editor when its column allows), Control
    // with Space (selects the focused cell) and Control with A (selects all
    // under multiple selection). False leaves the key to typing.
    virtual bool navigateEditKey() { return false; }
    virtual bool navigateSelectCurrent(Qt::KeyboardModifiers) { return false; }
    virtual bool navigateSelectAll() { return false; }
    // A key no other handling took: typing opens the focused cell's editor
    // when its column allows, and the editor may receive the key. True when
    // an editor opened.
    virtual bool typeIntoEditor(QKeyEvent *) { return false; }

    // The value filters of the view's columns, in column order (columns
    // without one left out); they stay the columns'.
    virtual QList<GridFilterValueCondition *> columnValueConditions() const { return {}; }
    // Every column drops its value filter and its filter popup.
    virtual void deleteColumnFilterPopups() { }
};

// A summary cell's height (group or footer) in the host's grid: what a style
// sheet set, else a header's height for the cell font at the view's zoom.
ZARVEL_GRID_EXPORT int zvl_get_summary_cell_height(const GridViewHost &host, bool group);

#endif // GRIDVIEWHOST_P_H
