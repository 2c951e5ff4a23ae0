// SPDX-License-Identifier: MIT
#ifndef GRIDEVENTARGS_H
#define GRIDEVENTARGS_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelBase/baseeventargs.h>
#include <ZarvelGrid/gridcolumneventargs.h>
#include <ZarvelGrid/grideditor.h>
#include <ZarvelGrid/gridhitinfo.h>
#include <ZarvelGrid/gridrow.h>
#include <ZarvelGrid/gridsummary.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <QtGui/qcolor.h>
#include <QtGui/qpixmap.h>

#include <memory>

class GridViewBase;
class GridColumn;
class GridColumnBase;
class GridModelDataBinding;
class GridEditorRepository;
class GridTableColumn;
class GridCellButtonStyleOption;
class QMenu;
class QMimeData;
class QPainter;

// Every class here lives on the emitter's stack for one emission: receivers
// read and answer through it, and must not keep its address. Pointers it
// carries belong to the emitter or to the receiver that supplied them.

class ColumnLinkEventArgsPrivate;
// A link in a column header's rich text was activated. Handled starts true,
// so the link consumes the click unless a receiver clears it.
class ZARVEL_GRID_EXPORT ColumnLinkEventArgs : public ColumnClickEventArgs
{
public:
    ColumnLinkEventArgs(GridColumnBase *column, const QString &anchor);
    ~ColumnLinkEventArgs() override;
    const QString &anchor() const;

private:
    ZVL_DECLARE_PRIVATE(ColumnLinkEventArgs)
};

class RowClickEventArgsPrivate;
class ZARVEL_GRID_EXPORT RowClickEventArgs : public BaseEventArgs
{
public:
    explicit RowClickEventArgs(const GridRow &gridRow);
    ~RowClickEventArgs() override;
    const GridRow &row() const;

private:
    ZVL_DECLARE_PRIVATE(RowClickEventArgs)
};

class PreviewRowLinkEventArgsPrivate;
class ZARVEL_GRID_EXPORT PreviewRowLinkEventArgs : public RowClickEventArgs
{
public:
    PreviewRowLinkEventArgs(const GridRow &gridRow, const QString &anchor);
    ~PreviewRowLinkEventArgs() override;
    const QString &anchor() const;

private:
    ZVL_DECLARE_PRIVATE(PreviewRowLinkEventArgs)
};

class CellClickEventArgsPrivate;
class ZARVEL_GRID_EXPORT CellClickEventArgs : public BaseEventArgs
{
public:
    explicit CellClickEventArgs(const GridCell &cell);
    ~CellClickEventArgs() override;
    const GridCell &cell() const;

private:
    ZVL_DECLARE_PRIVATE(CellClickEventArgs)
};

class ContextMenuEventArgsPrivate;
// Before a view's context menu shows: a receiver may change the menu, or
// mark the arguments handled to have it deleted unshown.
class ZARVEL_GRID_EXPORT ContextMenuEventArgs : public BaseEventArgs
{
public:
    ContextMenuEventArgs(GridViewBase *view, QMenu *menu, const GridHitInfo &info);
    ~ContextMenuEventArgs() override;
    GridViewBase *view() const;
    QMenu *contextMenu() const;
    // What lies where the menu was asked for.
    const GridHitInfo &hitInfo() const;

private:
    ZVL_DECLARE_PRIVATE(ContextMenuEventArgs)
};

class ErrorEventArgsPrivate;
// Unless handled, the view shows a critical message box with the error as
// title and the description, as receivers left it, as text.
class ZARVEL_GRID_EXPORT ErrorEventArgs : public BaseEventArgs
{
public:
    ErrorEventArgs(GridViewBase *view, const QString &error, const QString &description);
    ~ErrorEventArgs() override;
    GridViewBase *view() const;
    const QString &error() const;
    const QString &description() const;
    void setDescription(const QString &description);

private:
    ZVL_DECLARE_PRIVATE(ErrorEventArgs)
};

class RowRemovingEventArgsPrivate;
// Refers to the emitter's own row list (ascending model rows), which lives
// exactly as long as the emission.
class ZARVEL_GRID_EXPORT RowRemovingEventArgs : public BaseEventArgs
{
public:
    RowRemovingEventArgs(GridViewBase *view, const QList<int> &modelRows);
    ~RowRemovingEventArgs() override;
    int count() const;
    // Column 0 of the i-th row under the controller's root; an invalid index
    // for i outside 0 .. count() - 1 or a view without a model.
    QModelIndex index(int i) const;

private:
    ZVL_DECLARE_PRIVATE(RowRemovingEventArgs)
};

class ColumnFilterMenuArgsPrivate;
class ZARVEL_GRID_EXPORT ColumnFilterMenuArgs : public BaseEventArgs
{
public:
    ColumnFilterMenuArgs(GridViewBase *view, GridColumn *column, QAbstractItemModel *model);
    ~ColumnFilterMenuArgs() override;
    GridViewBase *view() const;
    GridColumn *column() const;
    // The value list of the column's filter popup.
    QAbstractItemModel *model() const;

private:
    ZVL_DECLARE_PRIVATE(ColumnFilterMenuArgs)
};

class NewRowEventArgsPrivate;
class ZARVEL_GRID_EXPORT NewRowEventArgs : public BaseEventArgs
{
public:
    NewRowEventArgs();
    ~NewRowEventArgs() override;
    bool isModified() const;
    void setModified(bool modified);

private:
    ZVL_DECLARE_PRIVATE(NewRowEventArgs)
};

class EditorEventArgsPrivate;
// The steps of a cell's editing: starting, started, stopping, stopped,
// posting and posted.
class ZARVEL_GRID_EXPORT EditorEventArgs : public BaseEventArgs
{
public:
    EditorEventArgs(const GridColumnBase *column, const GridRow &row,
                    GridEditor::ActivationPolicyFlag activationPolicy);
    ~EditorEventArgs() override;
    const GridColumnBase *column() const;
    const GridRow &row() const;
    GridEditor::ActivationPolicyFlag activationPolicy() const;
    // The column's binding as its view gives it; null without a view.
    GridModelDataBinding *dataBinding() const;

private:
    ZVL_DECLARE_PRIVATE(EditorEventArgs)
};

class EditorLinkEventArgsPrivate;
// A link in a cell's content was clicked; nothing is read back.
class ZARVEL_GRID_EXPORT EditorLinkEventArgs : public EditorEventArgs
{
public:
    EditorLinkEventArgs(const GridColumnBase *column, const GridRow &row, const QString &anchor);
    ~EditorLinkEventArgs() override;
    const QString &anchor() const;

private:
    ZVL_DECLARE_PRIVATE(EditorLinkEventArgs)
};

class EditorValidationEventArgsPrivate;
// Handled: a value given by setEditingValue replaces the editor's, and
// isValueValid() decides; a non-empty error hint is shown on a rejection.
class ZARVEL_GRID_EXPORT EditorValidationEventArgs : public BaseEventArgs
{
public:
    EditorValidationEventArgs(GridEditor *editor, const QVariant &editingValue, const QVariant &editValue);
    ~EditorValidationEventArgs() override;
    GridEditor *editor() const;
    const QVariant &editingValue() const;
    // Marks the value as replaced even when it equals the old one.
    void setEditingValue(const QVariant &value);
    bool isEditingValueChanged() const;
    const QVariant &editValue() const;
    bool isValueValid() const;
    void setValueValid(bool valid);
    const QString &errorHint() const;
    void setErrorHint(const QString &hint);
    // Those of the editor's site: the edited cell's binding and index.
    GridModelDataBinding *dataBinding() const;
    QModelIndex modelIndex() const;

private:
    ZVL_DECLARE_PRIVATE(EditorValidationEventArgs)
};

class EditorValueToTextEventArgsPrivate;
class ZARVEL_GRID_EXPORT EditorValueToTextEventArgs : public BaseEventArgs
{
public:
    EditorValueToTextEventArgs(GridEditorRepository *repository, const QVariant &value);
    ~EditorValueToTextEventArgs() override;
    GridEditorRepository *repository() const;
    const QVariant &value() const;
    const QString &text() const;
    void setText(const QString &text);

private:
    ZVL_DECLARE_PRIVATE(EditorValueToTextEventArgs)
};

class SummaryTextEventArgsPrivate;
// The summary cell takes text, colours and alignment back whether handled
// or not; a colour left transparent keeps the cell's default.
class ZARVEL_GRID_EXPORT SummaryTextEventArgs : public BaseEventArgs
{
public:
    SummaryTextEventArgs(GridModelDataBinding *binding, GridSummary::SummaryType type, const QVariant &value,
                         const QString &text);
    ~SummaryTextEventArgs() override;
    GridModelDataBinding *dataBinding() const;
    GridSummary::SummaryType type() const;
    const QVariant &value() const;
    const QString &text() const;
    void setText(const QString &t);
    const QColor &textColor() const;
    void setTextColor(const QColor &color);
    const QColor &backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    Qt::Alignment textAlignment() const;
    void setTextAlignment(Qt::Alignment alignment);

private:
    ZVL_DECLARE_PRIVATE(SummaryTextEventArgs)
};

class SummaryGroupTextEventArgsPrivate;
class ZARVEL_GRID_EXPORT SummaryGroupTextEventArgs : public SummaryTextEventArgs
{
public:
    SummaryGroupTextEventArgs(GridModelDataBinding *binding, GridSummary::SummaryType type, const QVariant &value,
                              int modelGroupColumn, const QString &text);
    ~SummaryGroupTextEventArgs() override;
    int modelGroupColumn() const;

private:
    ZVL_DECLARE_PRIVATE(SummaryGroupTextEventArgs)
};

class PreviewRowArgsPrivate;
class ZARVEL_GRID_EXPORT PreviewRowArgs : public BaseEventArgs
{
public:
    PreviewRowArgs(const GridRow &gridRow, QWidget *widget);
    ~PreviewRowArgs() override;
    const GridRow &row() const;
    QWidget *widget() const;
    void setWidget(QWidget *widget);
    // Model column 0 of the row; invalid for an invalid row.
    QModelIndex index() const;

private:
    ZVL_DECLARE_PRIVATE(PreviewRowArgs)
};

class CellButtonClickEventArgsPrivate;
class ZARVEL_GRID_EXPORT CellButtonClickEventArgs : public BaseEventArgs
{
public:
    CellButtonClickEventArgs(int index, GridTableColumn *column, const GridRow &gridRow);
    ~CellButtonClickEventArgs() override;
    // The button's position among the cell's buttons, -1 when not found.
    int buttonIndex() const;
    GridTableColumn *column() const;
    const GridRow &row() const;

private:
    ZVL_DECLARE_PRIVATE(CellButtonClickEventArgs)
};

class CellButtonEventArgsPrivate;
class ZARVEL_GRID_EXPORT CellButtonEventArgs : public BaseEventArgs
{
public:
    CellButtonEventArgs(const GridRow &gridRow, int columnIndex, int buttonIndex);
    ~CellButtonEventArgs() override;
    GridRow row() const;
    int columnIndex() const;
    QModelIndex modelIndex() const;
    int buttonIndex() const;
    bool isEnabled() const;
    void setEnabled(bool enabled);

private:
    ZVL_DECLARE_PRIVATE(CellButtonEventArgs)
};

class DragDropArgsPrivate;
class ZARVEL_GRID_EXPORT DragDropArgs : public BaseEventArgs
{
public:
    DragDropArgs(QMimeData *mimeData, int row, int column, const QModelIndex &parentIndex);
    ~DragDropArgs() override;
    QMimeData *mimeData() const;
    void setMimeData(QMimeData *data);
    Qt::DropActions supportedDropActions() const;
    void setSupportedDropActions(Qt::DropActions actions);
    Qt::DropAction defaultDropAction() const;
    void setDefaultDropAction(Qt::DropAction action);
    int row() const;
    int column() const;
    const QModelIndex &parentIndex() const;
    bool isAccepted() const;
    void setAccepted(bool accepted);

private:
    ZVL_DECLARE_PRIVATE(DragDropArgs)
};

class DragArgsPrivate;
class ZARVEL_GRID_EXPORT DragArgs : public DragDropArgs
{
public:
    explicit DragArgs(QMimeData *mimeData);
    ~DragArgs() override;
    const QList<QModelIndex> &indexes() const;
    void setIndexes(const QList<QModelIndex> &indexes);
    const QPixmap &pixmap() const;
    void setPixmap(const QPixmap &pixmap);

private:
    ZVL_DECLARE_PRIVATE(DragArgs)
};

class GridCustomDrawEventArgsPrivate;
// For hosts that draw cell buttons themselves; the grid never emits it.
class ZARVEL_GRID_EXPORT GridCustomDrawEventArgs : public BaseEventArgs
{
public:
    GridCustomDrawEventArgs(QPainter *painter, GridCellButtonStyleOption *option);
    ~GridCustomDrawEventArgs() override;
    QPainter *painter() const;
    GridCellButtonStyleOption *option() const;

private:
    ZVL_DECLARE_PRIVATE(GridCustomDrawEventArgs)
};

#endif // GRIDEVENTARGS_H
