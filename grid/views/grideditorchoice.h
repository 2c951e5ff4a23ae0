// SPDX-License-Identifier: MIT
#ifndef GRIDEDITORCHOICE_H
#define GRIDEDITORCHOICE_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/gridsummary.h>

#include <ZarvelGrid/grideditor.h>

#include <QtCore/qmetatype.h>

// Which editor repository a column gets and which summaries its binding
// offers: by the column's editor type when one is set, else by the type of
// the model's display value in the first row.
struct GridEditorChoice
{
    // The repository's editor type; never automatic or custom.
    GridEditor::Type repositoryType = GridEditor::String;
    GridSummary::SummaryTypes summaryTypes = GridSummary::Count;
    // The binding keeps the summary types it had (a check box chosen by
    // the column's editor type).
    bool keepSummaryTypes = false;
    // Whole numbers: the numeric repository shows no decimals.
    bool zeroDecimals = false;
};

ZARVEL_GRID_EXPORT GridEditorChoice zvl_choose_editor(GridEditor::Type editorType, QMetaType displayType);

#endif // GRIDEDITORCHOICE_H
