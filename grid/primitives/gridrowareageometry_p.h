// SPDX-License-Identifier: MIT
#ifndef GRIDROWAREAGEOMETRY_P_H
#define GRIDROWAREAGEOMETRY_P_H

#include <zarvelgrid_global.h>

#include <QtCore/qitemselectionmodel.h>
#include <QtCore/qline.h>
#include <QtCore/qnamespace.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>

// Geometry of the small things in the row area (row buttons, the lines after
// the fixed columns), kept apart from the primitives so it can be checked
// without a widget.

// The rectangle an icon or glyph of the given size takes inside rect: a size
// that does not fit is scaled down, keeping its aspect, until it does (to
// nothing when rect is empty), then aligned as the style would.
ZARVEL_GRID_EXPORT QRect zvl_fitAlignedRect(Qt::LayoutDirection direction, Qt::Alignment alignment,
                                            QSize size, const QRect &rect);

// The size a row-selection mark of the given natural size is drawn at under
// a zoom factor. Below 1 it shrinks (rounded up by one so a 13-pixel mark
// keeps a visible centre); it never grows past its natural size.
ZARVEL_GRID_EXPORT QSize zvl_quickSelectDrawnSize(QSize natural, double zoom);

// What a click on a row's selection mark does to that row's selection.
ZARVEL_GRID_EXPORT QItemSelectionModel::SelectionFlags zvl_quickSelectFlags(bool rowSelected,
                                                                           bool multiSelect);

struct GridFixedSeparatorInput
{
    Qt::Orientation orientation = Qt::Horizontal;
    QRect columnsArea;  // the view's columns area
    int rootExtent = 0; // height (width when vertical) of the view's root
    int viewExtent = 0; // width (height when vertical) of the view
    int groupIndent = 0;
    int rowHeaderIndent = 0;
    int leftFixed = 0;
    int rightFixed = 0;
};

struct GridFixedSeparatorLines
{
    bool hasLeading = false;
    bool hasTrailing = false;
    QLine leading;
    QLine trailing;
};

// The lines that mark where the fixed columns end. A trailing line that
// would stand at or before the leading one (both fixed groups overlapping
// on a narrow view) is dropped so the two never cross.
ZARVEL_GRID_EXPORT GridFixedSeparatorLines zvl_fixedSeparatorLines(const GridFixedSeparatorInput &in);

// Where a row header puts its buttons and its focus indicator: the header is
// cut into equal slots in this order, a slot for the pin whenever pins are
// shown at all (so the select marks of rows without a pin stay in line), one
// for the select mark when the row has one, one for the indicator. A slot
// that is not used is (0,0,-1,-1); with no slot at all the whole header is
// the one slot, so the indicator, when wanted, takes all of it.
struct GridRowHeaderSlots
{
    QRect frozen = QRect(0, 0, -1, -1);
    QRect select = QRect(0, 0, -1, -1);
    QRect indicator = QRect(0, 0, -1, -1);
};
ZARVEL_GRID_EXPORT GridRowHeaderSlots zvl_rowHeaderSlots(const QRect &header, bool frozenSlot, bool selectSlot,
                                                         bool indicatorSlot);

// The extent of the header corner above the row headers along the header:
// each part shown (pin place button, select-all mark, drop-down glyph) takes
// its length after a margin; a corner with anything in it ends with one more
// margin. Lengths of 0 are parts not shown.
ZARVEL_GRID_EXPORT int zvl_quickCornerLength(int margin, int frozenLength, int selectLength, int glyphLength);

// Where the zoom percentage is shown: the box of the measured text centred
// in the parent; a box larger than the parent keeps its far edges and loses
// what would stand before the origin.
ZARVEL_GRID_EXPORT QRect zvl_zoomIndicatorRect(QSize parent, QSize text);
// The pixel size of the zoom percentage for a parent of that size.
ZARVEL_GRID_EXPORT int zvl_zoomIndicatorPixelSize(QSize parent);

#endif // GRIDROWAREAGEOMETRY_P_H
