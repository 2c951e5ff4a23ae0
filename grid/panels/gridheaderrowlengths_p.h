// SPDX-License-Identifier: MIT
#ifndef GRIDHEADERROWLENGTHS_P_H
#define GRIDHEADERROWLENGTHS_P_H

#include <ZarvelGrid/gridviewlayoutoptions.h>

// What a table's row lengths are measured from: the view's cell metrics, its
// header's rows and its options. Values, so that the measures need no view.
struct GridHeaderRowMetrics
{
    double zoomFactor = 1.0;
    // Unzoomed cell size; -1 keeps the style's.
    int cellWidth = -1;
    int cellHeight = -1;
    int summaryCellWidth = -1;
    int summaryCellHeight = 0;
    int groupSummaryCellWidth = -1;
    int groupSummaryCellHeight = 0;
    // The lines between rows (horizontal grid lines) and between columns.
    int horizontalLines = 0;
    int verticalLines = 0;
    bool doubleLines = false;
    int rowSplitter = 0;
    // Cell rows of one record, and rows of the header layout.
    int itemRows = 1;
    int layoutRows = 1;
    // The width of the header's column rows.
    int columnsViewWidth = 0;
    GridViewLayoutOptions::GroupSummaryPlace groupSummaryPlace = GridViewLayoutOptions::SummaryHidden;
    bool officeRows = false;
    bool previewRows = false;
};

// One row as the measures see it.
struct GridHeaderRowFacts
{
    bool valid = false;
    bool group = false;
    // The group row's caption height at its depth (the font's, or the
    // option's fixed height).
    int groupHeight = 0;
    // Asked for the automatic height: the tallest cells of the row and the
    // number of cell lines in it.
    bool autoHeight = false;
    int autoHeightValue = 0;
    int lineCount = 0;
    // The preview row's length under the row, and the quick button's room
    // for a group row laid side by side.
    int previewLength = 0;
    int quickRowButton = 0;
};

// Rows stacked top to bottom (a horizontal header): the row's height.
ZARVEL_GRID_AUTOTEST_EXPORT int zvl_header_row_height(const GridHeaderRowMetrics &m, const GridHeaderRowFacts &row);
// Records side by side (a vertical header): the record's width.
ZARVEL_GRID_AUTOTEST_EXPORT int zvl_header_row_width(const GridHeaderRowMetrics &m, const GridHeaderRowFacts &row);
// The group summary row of a valid group row, the footer summary row for an
// invalid one; stacked says whether rows are stacked top to bottom.
ZARVEL_GRID_AUTOTEST_EXPORT int zvl_header_summary_row_length(const GridHeaderRowMetrics &m, const GridHeaderRowFacts &row,
                                                              bool stacked);
// The length a data row's preview adds under the row: the collapsed text
// button keeps its strip, the other styles take nothing while collapsed.
ZARVEL_GRID_AUTOTEST_EXPORT int zvl_preview_row_length(GridViewLayoutOptions::PreviewRowExpandStyle style, bool expanded,
                                                       int previewHeight, double zoom, int lineWidth);
ZARVEL_GRID_AUTOTEST_EXPORT int zvl_header_new_row_height(const GridHeaderRowMetrics &m);
ZARVEL_GRID_AUTOTEST_EXPORT int zvl_header_new_row_width(const GridHeaderRowMetrics &m);

#endif // GRIDHEADERROWLENGTHS_P_H
