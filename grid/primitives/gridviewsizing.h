// SPDX-License-Identifier: MIT
#ifndef GRIDVIEWSIZING_H
#define GRIDVIEWSIZING_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qpoint.h>
#include <QtCore/qsize.h>
#include <QtCore/qstring.h>
#include <QtGui/qfont.h>

QT_BEGIN_NAMESPACE
class QIcon;
class QTextDocument;
class QWidget;
QT_END_NAMESPACE

class GraphicPrimitive;
class GridRow;
class GridViewLayoutOptions;

// Where a dragged column or band lands relative to a header item.
enum ColumnMovePosition
{
    UndefinedPosition = 0,
    PreviousColumnPosition = 1,
    NextColumnPosition = 2,
    PreviousRowPosition = 3,
    NextRowPosition = 4
};

// The drop zone of a point (in the item's coordinates) over a header item.
// Along is the columns direction of the orientation. With rows, the first and
// last fifth across choose the previous or next row; otherwise the halves
// along choose the previous or next column.
ZARVEL_GRID_EXPORT ColumnMovePosition zvl_get_column_layout_zone(const GraphicPrimitive *item, const QPoint &point,
                                                                 Qt::Orientation orientation, bool rows);
// The same over a cell of that size, for callers that hold geometry only.
ZARVEL_GRID_EXPORT ColumnMovePosition zvl_get_column_layout_zone(const QSize &size, const QPoint &point,
                                                                 Qt::Orientation orientation, bool rows);
// With rowsOnly, a point inside the item picks the previous or next row by
// the half across it lies in; otherwise as above with rows allowed.
ZARVEL_GRID_EXPORT ColumnMovePosition zvl_get_layout_zone(const GraphicPrimitive *item, const QPoint &point,
                                                          Qt::Orientation orientation, bool rowsOnly);

// A group footer summary follows the row: the last data row of a group, or a
// collapsed group row.
ZARVEL_GRID_EXPORT bool zvl_is_next_summary(const GridRow &row);

// A header's preferred size for a caption in font at a zoom: the widget's
// header margin and small icon size, zoomed; room for an icon when there is
// one, and for the sort mark when sortMark.
ZARVEL_GRID_EXPORT QSize zvl_get_header_sizeHint(const QWidget *widget, const QIcon &icon, bool sortMark,
                                                 const QFont &font, double zoom, const QString &text,
                                                 QTextDocument *document);
// A copy of the font scaled by the factor.
ZARVEL_GRID_EXPORT QFont zvl_font_apply_scale(const QFont &font, double scale);
ZARVEL_GRID_EXPORT QFont zvl_get_group_font(int depth, const GridViewLayoutOptions &options);
ZARVEL_GRID_EXPORT int zvl_get_group_height(int depth, const QWidget *grid, const GridViewLayoutOptions &options);

#endif // GRIDVIEWSIZING_H
