// SPDX-License-Identifier: MIT
#ifndef GRIDCELLROWITEM_P_H
#define GRIDCELLROWITEM_P_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/gridrow.h>

#include <QtCore/qrect.h>

class GridEditorStyleOption;
class GridModelDataBinding;
class QWidget;

// The row a cell sits on, as the cell sees it: the grid row it shows, its
// selection and focus, and the style option its cells paint with. The rows
// layout answers it for its pooled row items, which live above the
// cells.
class GridCellRowItem
{
public:
    virtual ~GridCellRowItem();

    virtual const GridRow &gridRowValue() const = 0;
    virtual int rowIndex() const = 0;
    virtual bool isRowSelected() const = 0;
    virtual bool isCellSelected(int columnIndex) const = 0;
    virtual bool isRowFocused() const = 0;
    // Whether the item was just taken into use for a row that scrolled into
    // view: its cells fade in.
    virtual bool isJustShowed() const = 0;
    virtual bool isNewRowItem() const = 0;
    // Whether the rows fade in while scrolling fast (never when printing).
    virtual bool fastScrollEffect() const = 0;
    // Repaints the row's primitives.
    virtual void update() = 0;
    virtual void initEditorOption(GridEditorStyleOption &option, GridModelDataBinding *binding, int columnIndex,
                                  bool mouseOver, bool enabled, const QRect &rect,
                                  Qt::Alignment alignment) const = 0;
    // Where host's style puts the text of the column's cell laid out in
    // rect (enabled, as a layout sees it).
    virtual QRect cellTextRect(int columnIndex, bool mouseOver, const QRect &rect, const QWidget *host) const = 0;
};

#endif // GRIDCELLROWITEM_P_H
