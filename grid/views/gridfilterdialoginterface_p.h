// SPDX-License-Identifier: MIT
#ifndef GRIDFILTERDIALOGINTERFACE_P_H
#define GRIDFILTERDIALOGINTERFACE_P_H

#include <zarvelgrid_global.h>

#include <QtCore/qrect.h>

class GridFilterGroupCondition;
QT_BEGIN_NAMESPACE
class QDialog;
class QWidget;
QT_END_NAMESPACE

// The custom filter dialog as the view keeps and runs it. The dialog lives
// with the filter dialogs above the views; a concrete view makes it
// (GridViewBase::createFilterDialog) and hands out the dialog's own handle,
// which lives as long as the dialog.
class ZARVEL_GRID_EXPORT GridFilterDialogInterface
{
public:
    virtual ~GridFilterDialogInterface();

    virtual QDialog *dialog() = 0;
    // Preselects the column (an index into the view's column list) where
    // the dialog offers it.
    virtual void setCurrentColumnIndex(int columnIndex) = 0;
    // The tree the dialog has built; the view installs a copy after OK.
    virtual GridFilterGroupCondition *condition() const = 0;
};

// The filter editor dialog as the view runs it: one dialog per run, made by
// a concrete view (GridViewBase::createFilterEditorDialog).
class ZARVEL_GRID_EXPORT GridFilterEditorDialogInterface
{
public:
    virtual ~GridFilterEditorDialogInterface();

    virtual QDialog *dialog() = 0;
    // Shows the tree in the dialog's editor; the tree stays the caller's.
    virtual void loadCondition(GridFilterGroupCondition *condition) = 0;
};

// A column's filter popup as the column keeps and shows it, made by a
// concrete view (GridViewBase::createColumnFilterPopup). The handle lives as
// long as the popup.
class ZARVEL_GRID_EXPORT GridColumnFilterPopupInterface
{
public:
    virtual ~GridColumnFilterPopupInterface();

    virtual QWidget *popup() = 0;
    // Fills the value list (refill: anew) or shows again what the other
    // columns' filters leave. Reaches host code: the popup, its column or
    // the view may be gone afterwards.
    virtual void updateModel(bool refill) = 0;
};

// Where a dialog of sizeHint stands centred over area (global coordinates),
// halves truncated towards zero.
ZARVEL_GRID_EXPORT QPoint zvl_centered_dialog_pos(const QRect &area, const QSize &sizeHint);

#endif // GRIDFILTERDIALOGINTERFACE_P_H
