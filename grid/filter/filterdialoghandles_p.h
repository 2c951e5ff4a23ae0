// SPDX-License-Identifier: MIT
#ifndef FILTERDIALOGHANDLES_P_H
#define FILTERDIALOGHANDLES_P_H

// The filter dialogs as the views below them run them: each dialog keeps a
// handle of the view's interface, which lives as long as the dialog.

#include <gridfilterdialoginterface_p.h>

class FilterDialog;
class FilterEditorDialog;

GridFilterDialogInterface *zvl_filterDialogHandle(FilterDialog *dialog);
GridFilterEditorDialogInterface *zvl_filterEditorDialogHandle(FilterEditorDialog *dialog);

#endif // FILTERDIALOGHANDLES_P_H
