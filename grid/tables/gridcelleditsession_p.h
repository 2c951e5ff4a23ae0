// SPDX-License-Identifier: MIT
#ifndef GRIDCELLEDITSESSION_P_H
#define GRIDCELLEDITSESSION_P_H

#include <grideditor.h>

#include <QtCore/qpointer.h>

#include <functional>
#include <memory>

class GridColumn;
class GridEditorRepository;
class GridPersistentRow;
class GridTableCellPrimitive;
class GridViewBase;

// The editor repository a view gives a column: the kind chosen from what
// the column's first row holds.
GridEditorRepository *zvl_create_view_editor_repository(GridViewBase *view, const GridColumn *column);

// The one cell a view edits: its row followed through regrouping and
// sorting, its column and the cell's editor (owned by the cell). The views
// that host their editors in table cells (rows or cards) share it; they
// say where a row's cell is and how a posted new row is marked.
class GridCellEditSession
{
public:
    using CellFinder = std::function<GridTableCellPrimitive *(int rowIndex, int columnIndex)>;
    using NewRowModified = std::function<void()>;

    GridCellEditSession(GridViewBase *view, CellFinder findCell, NewRowModified newRowModified);
    ~GridCellEditSession();

    bool isEditing() const;
    GridEditor *activeEditor() const;
    bool showEditor(GridEditor::ActivationPolicy policy);
    bool postEditor();
    bool closeEditor();
    void cancelEditing();
    // Drops the followed row while the view goes.
    void reset();

private:
    GridViewBase *m_view;
    CellFinder m_findCell;
    NewRowModified m_newRowModified;
    std::unique_ptr<GridPersistentRow> m_editRow;
    int m_editColumn = -1;
    QPointer<GridEditor> m_editor;
};

#endif // GRIDCELLEDITSESSION_P_H
