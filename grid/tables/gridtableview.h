// SPDX-License-Identifier: MIT
#ifndef GRIDTABLEVIEW_H
#define GRIDTABLEVIEW_H

#include <ZarvelGrid/gridviewbase.h>

#include <memory>

class GridTableColumn;
class GridTableViewOptions;
class GridTableViewPrimitive;
class GridTableViewPrivate;

// The view of a flat table: records are rows and the model's columns stand
// side by side under one column header, some fixed at the start or the end
// of the row.
class ZARVEL_GRID_EXPORT GridTableView : public GridViewBase
{
    Q_OBJECT
public:
    ~GridTableView() override;

    // A new, initialised table view on the grid.
    static GridTableView *create(GridBase *grid);

    // Along the rows or across them, as the view's orientation lays them.
    void navigateUp(Qt::KeyboardModifiers modifiers = Qt::NoModifier) override;
    void navigateDown(Qt::KeyboardModifiers modifiers = Qt::NoModifier) override;
    void navigateLeft(Qt::KeyboardModifiers modifiers = Qt::NoModifier) override;
    void navigateRight(Qt::KeyboardModifiers modifiers = Qt::NoModifier) override;
    void initialize() override;
    void setColumnFixedPosition(GridColumnBase *column, Zarvel::ItemPosition position) override;
    void showColumnOnScreen(int oldColumnIndex, int columnIndex) override;
    GridViewPrimitiveBase *createLayout() override;

    GridTableViewPrimitive *layout() const;
    GridTableViewOptions *tableOptions() const;
    // Opens the list of the columns to show at globalPos.
    void showQuickColumnsCustomization(const QPoint &globalPos);

    GridTableColumn *addColumn(int modelColumn, const QString &caption = QString());
    GridTableColumn *addColumn(const QString &modelColumnName, const QString &caption = QString());

    int getMaximumVisualIndex(const GridColumnBase *anchor) const;
    void scrollToColumn(int columnIndex, bool firstPosition = true);
    bool isColumnOnScreen(const GridColumnBase *column) const;

    // Which column a grip at a header edge resizes, and whether it may.
    virtual GridColumnBase *getPreviousResizeColumn(GridColumnBase *column) const;
    virtual GridColumnBase *getNextResizeColumn(GridColumnBase *column) const;
    virtual bool isVerticalResizable(GridColumnBase *column) const;
    virtual bool isHorizontalResizable(GridColumnBase *column) const;
    virtual bool checkHorSizing(GridColumnBase *column) const;

    bool isRowSizingEnabled() const override;
    void showContextMenu(const QPoint &pos) override;
    bool headerColumnAutoWidth() const override;
    bool headerColumnsVisible() const override;
    // A text editor for every column until the other kinds exist.
    GridEditorRepository *createEditorRepository(const GridColumn *column) override;
    GridFilterDialogInterface *createFilterDialog(GridFilterGroupCondition *condition, QWidget *parent) override;
    GridFilterEditorDialogInterface *createFilterEditorDialog(QWidget *parent) override;
    GridColumnFilterPopupInterface *createColumnFilterPopup(GridColumn *column, QWidget *parent) override;
    // The focused cell's editor, hosted by its cell in the rows panel.
    bool isEditing() const override;
    bool showEditor(GridEditor::ActivationPolicy policy) override;
    bool postEditor() override;
    bool closeEditor() override;
    // Closes the editor without posting.
    void cancelEditing() override;
    GridEditor *activeEditor() const override;
    void resetEditor(const GridColumn *column) override;

protected:
    explicit GridTableView(GridBase *grid);
    GridColumnBase *createColumn(int modelColumn, const QString &caption) override;
    ContextTarget contextTarget(GraphicPrimitive *primitive) const override;

private:
    ZVL_DECLARE_PRIVATE(GridTableView)
};

// The table turned by 90 degrees: records are columns, fields are rows.
class ZARVEL_GRID_EXPORT GridTableViewVertical : public GridTableView
{
    Q_OBJECT
public:
    static GridTableViewVertical *create(GridBase *grid);

protected:
    explicit GridTableViewVertical(GridBase *grid);
};

#endif // GRIDTABLEVIEW_H
