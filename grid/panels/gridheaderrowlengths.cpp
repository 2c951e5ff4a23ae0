// SPDX-License-Identifier: MIT
#include "gridheaderrowlengths_p.h"

#include <gridglobal.h>

#include <algorithm>
#include <cmath>

namespace
{
// Zoomed cell lengths are truncated, as the header layout zooms them.
int zoomed(int length, double zoom)
{
    // The cut is toward zero: a 21 pixel cell at zoom 1.25 comes to 26.25 and is laid out as 26.
    return int(length * zoom);
}

// A group row's caption: none when its summaries stand in its place.
int groupCaption(const GridHeaderRowMetrics &m, const GridHeaderRowFacts &row)
{
    if (m.groupSummaryPlace == GridViewLayoutOptions::SummaryRow)
        return 0;
    // The office increment goes on top of the caption height as it stands; no zoom is applied
    // here.
    return row.groupHeight + (m.officeRows ? ZvlGridOffice11GroupRowHeightIncrement : 0);
}

int dataRowWidth(const GridHeaderRowMetrics &m)
{
    int w = zoomed(m.cellWidth, m.zoomFactor);
    if (w == -1)
        w = m.columnsViewWidth;
    else
        w *= m.layoutRows;
    // Each layout row brings its own vertical line: two rows of 100 at zoom 1 with lines of 1 give
    // 200 + 2 = 202.
    return w + m.verticalLines * m.layoutRows;
}

// The preview row and the double line between rows, after the row itself.
int additions(const GridHeaderRowMetrics &m, const GridHeaderRowFacts &row, int lines)
{
    int extra = 0;
    if (row.valid && m.previewRows)
        extra += row.previewLength;
    // The splitter counts only when it exceeds the line plus one: with lines of 1, a splitter of 0
    // adds 2 and one of 5 adds 5.
    if (m.doubleLines)
        extra += std::max(m.rowSplitter, lines + 1);
    return extra;
}
} // namespace

int zvl_header_summary_row_length(const GridHeaderRowMetrics &m, const GridHeaderRowFacts &row, bool stacked)
{
    const int B = ZvlGridSummaryCellBorder;
    const bool group = row.valid;
    const bool summaryRow = m.groupSummaryPlace == GridViewLayoutOptions::SummaryRow;
    if (stacked) {
        if (group && summaryRow)
            return (m.horizontalLines + m.groupSummaryCellHeight) * m.itemRows;
        const int h = group ? m.groupSummaryCellHeight : m.summaryCellHeight;
        // One border leads and one follows each item row: two rows of 20 with a line of 1 give 41
        // + 3B.
        return B + (h + B) * m.itemRows + m.horizontalLines;
    }
    if (group && summaryRow)
        return m.columnsViewWidth + m.verticalLines * m.layoutRows;
    const int c = group ? m.groupSummaryCellWidth : m.summaryCellWidth;
    // The view's width stands for the cells of all layout rows at once, so only the borders are
    // multiplied: 300 wide with three layout rows gives 300 + 4B.
    if (c == -1)
        return m.columnsViewWidth + B * m.layoutRows + B;
    return B + (c + B) * m.layoutRows + m.verticalLines;
}

int zvl_header_row_height(const GridHeaderRowMetrics &m, const GridHeaderRowFacts &row)
{
    const int hl = m.horizontalLines;
    int height = 0;
    if (row.valid && row.group) {
        const int g = groupCaption(m, row);
        switch (m.groupSummaryPlace) {
        case GridViewLayoutOptions::SummaryRow:
            // The caption is 0 here and the summary length already holds a line for each item row,
            // so none is added.
            height = g + zvl_header_summary_row_length(m, row, true);
            break;
        case GridViewLayoutOptions::SummaryRowPlus:
            // The last line belongs to the caption; the summaries bring their own.
            height = g + zvl_header_summary_row_length(m, row, true) + hl;
            break;
        default:
            height = g + hl;
            break;
        }
    } else if (row.valid && row.autoHeight) {
        height = row.autoHeightValue + hl * row.lineCount;
    } else {
        // A cell of 20 at zoom 1.5 with a line of 1 and two item rows gives (1 + 30) * 2 = 62.
        height = (hl + zoomed(m.cellHeight, m.zoomFactor)) * m.itemRows;
    }
    return height + additions(m, row, hl);
}

int zvl_header_row_width(const GridHeaderRowMetrics &m, const GridHeaderRowFacts &row)
{
    const int vl = m.verticalLines;
    int width = 0;
    if (row.valid && row.group) {
        const int g = groupCaption(m, row);
        const int q = row.quickRowButton;
        switch (m.groupSummaryPlace) {
        case GridViewLayoutOptions::SummaryRow:
            // The quick button's room is a lower bound on the row itself; the additions come on
            // top of it.
            width = std::max(zvl_header_summary_row_length(m, row, false) + vl, q);
            break;
        case GridViewLayoutOptions::SummaryRowPlus:
            width = std::max(g + zvl_header_summary_row_length(m, row, false) + 2 * vl, q);
            break;
        default:
            width = std::max(g + vl, q);
            break;
        }
    } else {
        width = dataRowWidth(m);
    }
    return width + additions(m, row, vl);
}

int zvl_preview_row_length(GridViewLayoutOptions::PreviewRowExpandStyle style, bool expanded, int previewHeight,
                           double zoom, int lineWidth)
{
    if (style == GridViewLayoutOptions::PreviewKeepExpanded)
        expanded = true;
    int height = 0;
    if (expanded)
        height = previewHeight;
    else if (style == GridViewLayoutOptions::PreviewExpandTextButton)
        height = ZvlGridPreviewExpandButtonHeight;
    // With nothing to show the line goes too, so the result is 0 and not lineWidth.
    if (height <= 0)
        return 0;
    // Rounded, where cell lengths are truncated: 25 at zoom 1.5 gives 38, and 39 with a line of 1.
    return lineWidth + int(std::lround(height * zoom));
}

int zvl_header_new_row_height(const GridHeaderRowMetrics &m)
{
    const int hl = m.horizontalLines;
    // The double line is taken without the row splitter that additions() weighs against it.
    return (hl + zoomed(m.cellHeight, m.zoomFactor)) * m.itemRows + (m.doubleLines ? hl + 1 : 0);
}

int zvl_header_new_row_width(const GridHeaderRowMetrics &m)
{
    return dataRowWidth(m);
}
