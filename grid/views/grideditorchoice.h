// SPDX-License-Identifier: MIT
#ifndef GRIDEDITORCHOICE_H
#define GRIDEDITORCHOICE_H

#include <zarvelgrid_global.h>

#include <gridsummary.h>

#include <QtCore/qmetatype.h>

// Which editor repository a column gets and which summaries its binding
// offers: by the column's editor type when one is set, else by the type of
// the model's display value in the first row. Editor types are the values
// of the editor framework's type enumeration (0 automatic, 1 string, 2 memo,
// 3 blob combo box, 4 numeric, 5 check box, 6 colour, 7 combo box, 8 table,
// 9 date and time, 10 time, 11 date, 12 picture, 13 picture combo box,
// 14 delegate adapter, 15 progress bar, 16 custom).
struct GridEditorChoice
{
    // The repository's editor type; never automatic or custom.
    int repositoryType = 1;
    GridSummary::SummaryTypes summaryTypes = GridSummary::Count;
    // The binding keeps the summary types it had (a check box chosen by
    // the column's editor type).
    bool keepSummaryTypes = false;
    // Whole numbers: the numeric repository shows no decimals.
    bool zeroDecimals = false;
};

ZARVEL_GRID_EXPORT GridEditorChoice zvl_choose_editor(int editorType, QMetaType displayType);

#endif // GRIDEDITORCHOICE_H
