// SPDX-License-Identifier: MIT
#include "gridviewsizing.h"
#include "gridviewhost_p.h"
#include "gridviewlayoutoptions.h"

#include <graphicprimitive.h>
#include <gridmodelgroup.h>
#include <gridrow.h>

#include <ZarvelBase/commonstyle.h>

#include <QtGui/qfontmetrics.h>
#include <QtGui/qicon.h>
#include <QtGui/qtextdocument.h>
#include <QtWidgets/qstyle.h>

#include <algorithm>
#include <cmath>

namespace
{
// Zoomed style lengths round half away from zero.
int zoomed(int length, double zoom)
{
    // Rounding, not truncating: 3 at zoom 1.5 is 4.5 and gives 5, where a plain cast would give 4.
    return int(std::lround(length * zoom));
}
} // namespace

ColumnMovePosition zvl_get_column_layout_zone(const QSize &size, const QPoint &point, Qt::Orientation orientation,
                                              bool rows)
{
    // Swapping the axes once here lets one set of tests serve both orientations; everything below
    // speaks only of along and across.
    const bool horizontal = orientation == Qt::Horizontal;
    const int along = horizontal ? point.x() : point.y();
    const int across = horizontal ? point.y() : point.x();
    const int alongLength = horizontal ? size.width() : size.height();
    const int acrossLength = horizontal ? size.height() : size.width();
    if (rows) {
        // Integer division: a header 20 high has row zones of 4, so with rows set y 0 to 3 means
        // the previous row and 17 to 20 the next. Below a length of 5 the fifth is 0 and both row
        // tests fail, leaving only the column halves.
        const int fifth = acrossLength / 5;
        if (across >= 0 && across < fifth)
            return PreviousRowPosition;
        if (across > acrossLength - fifth && across <= acrossLength)
            return NextRowPosition;
    }
    // Tested after the row zones, so a corner point counts as a row drop. With a length of 101 the
    // half is 50: 0 to 50 is the previous column, 51 to 101 the next.
    const int half = alongLength / 2;
    if (along >= 0 && along <= half)
        return PreviousColumnPosition;
    if (along > half && along <= alongLength)
        return NextColumnPosition;
    // Reached only when the point lies outside the item along the columns.
    return UndefinedPosition;
}

ColumnMovePosition zvl_get_column_layout_zone(const GraphicPrimitive *item, const QPoint &point,
                                              Qt::Orientation orientation, bool rows)
{
    return zvl_get_column_layout_zone(QSize(item->width(), item->height()), point, orientation, rows);
}

ColumnMovePosition zvl_get_layout_zone(const GraphicPrimitive *item, const QPoint &point,
                                       Qt::Orientation orientation, bool rowsOnly)
{
    if (!rowsOnly)
        return zvl_get_column_layout_zone(item, point, orientation, true);
    // The halves below have no outer bounds of their own, so without this test a point far outside
    // would still pick a row.
    if (!QRect(0, 0, item->width(), item->height()).contains(point))
        return UndefinedPosition;
    const bool horizontal = orientation == Qt::Horizontal;
    const int across = horizontal ? point.y() : point.x();
    const int acrossLength = horizontal ? item->height() : item->width();
    return across < acrossLength / 2 ? PreviousRowPosition : NextRowPosition;
}

bool zvl_is_next_summary(const GridRow &row)
{
    if (!row.isValid() || !row.modelGroup())
        return false;
    // An expanded group row answers false, because its summary comes after the last row inside it.
    if (row.type() == GridRow::GroupRow)
        return !row.isGroupExpanded();
    return row.last();
}

QFont zvl_font_apply_scale(const QFont &font, double scale)
{
    QFont scaled = font;
    if (scale == 1.0)
        return scaled;
    // QFont reports -1 for the unit it was not set in, so the scale goes to whichever unit the
    // font uses. The pixel size is kept at 1 or more, as QFont rejects zero.
    if (font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * scale);
    else if (font.pixelSize() > 0)
        scaled.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale))));
    return scaled;
}

QSize zvl_get_header_sizeHint(const QWidget *widget, const QIcon &icon, bool sortMark, const QFont &font,
                              double zoom, const QString &text, QTextDocument *document)
{
    // Font, margin and icon size are each zoomed before they are added, so the sum must not be
    // zoomed again.
    const QFont scaled = zvl_font_apply_scale(font, zoom);
    const int margin = zoomed(zvl_getPixelMetric(QStyle::PM_HeaderMargin, widget), zoom);
    const int iconSize = zoomed(zvl_getPixelMetric(QStyle::PM_SmallIconSize, widget), zoom);
    const QSize textSize = QFontMetrics(scaled).size(Qt::TextSingleLine, text);

    const int height = std::max(iconSize, textSize.height()) + 2 * margin;
    // A document supplies only the width, rounded up so that its text does not wrap; the height
    // still comes from the plain text.
    int width = document ? int(std::ceil(document->idealWidth())) : textSize.width();
    // With a margin of 4, an icon of 16 and a caption 50 wide: 50 + 4 + 4 = 58 without an icon, 50
    // + 24 + 4 = 78 with one, and 20 more for a sort mark.
    width += icon.isNull() ? margin : iconSize + 2 * margin;
    width += margin;
    if (sortMark)
        width += margin + iconSize;
    return QSize(width, height);
}

QFont zvl_get_group_font(int depth, const GridViewLayoutOptions &options)
{
    const QFont font = options.groupRowFont(depth);
    return options.groupSummaryPlace() == GridViewLayoutOptions::SummaryRowPlus ? zvl_font_apply_scale(font, 0.75)
                                                                                 : font;
}

int zvl_get_group_height(int depth, const QWidget *grid, const GridViewLayoutOptions &options)
{
    // A set height wins over the font and is cut down to whole pixels: 21 at zoom 1.25 gives 26.
    // Zero or less means the height is measured from the group font.
    if (options.groupRowHeight() > 0)
        return int(options.groupRowHeight() * options.zoomFactor());
    // The sample text has an ascender and a descender, and only the height of the hint is used.
    // The group font goes in unzoomed, since the hint applies the zoom itself.
    return zvl_get_header_sizeHint(grid, QIcon(), false, zvl_get_group_font(depth, options), options.zoomFactor(),
                                   QStringLiteral("Ag"), nullptr)
        .height();
}

int zvl_get_summary_cell_height(const GridViewHost &host, bool group)
{
    // A valid style sheet value overrides the measured height and is returned as it stands,
    // without the zoom factor.
    const QVariant styled = host.styleSheetSummaryItemHeight(group);
    if (styled.isValid())
        return styled.toInt();
    const GridViewLayoutOptions &options = host.layoutOptions();
    return zvl_get_header_sizeHint(host.gridWidget(), QIcon(), false, options.cellFont(), options.zoomFactor(),
                                   QStringLiteral("Ag"), nullptr)
        .height();
}
