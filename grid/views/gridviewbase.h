// SPDX-License-Identifier: MIT
#ifndef GRIDVIEWBASE_H
#define GRIDVIEWBASE_H

#include <ZarvelGrid/gridbase.h>
#include <ZarvelGrid/gridviewoptions.h>

#include <ZarvelGrid/gridmodelcontroller.h>
#include <ZarvelGrid/gridmodelgroup.h>
#include <ZarvelGrid/gridselection.h>
#include <ZarvelGrid/gridsummary.h>
#include <ZarvelGrid/relationeventargs.h>

#include <ZarvelGrid/grideditor.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtGui/qfont.h>
#include <QtGui/qpen.h>

QT_BEGIN_NAMESPACE
class QScrollBar;
QT_END_NAMESPACE

#include <memory>

class GridBase;
class GridColumn;
class IXmlStreamReader;
class IXmlStreamWriter;
class GridColumnBase;
class GridColumnHeaderLayout;
class CellClickEventArgs;
class CellMouseClickHandler;
class ColumnClickEventArgs;
class ColumnFilterMenuArgs;
class ColumnGroupArgs;
class ColumnLinkEventArgs;
class ContextMenuEventArgs;
class DragArgs;
class DragDropArgs;
class EditorEventArgs;
class EditorLinkEventArgs;
class EditorValidationEventArgs;
class EditorValueToTextEventArgs;
class ErrorEventArgs;
class GridEditor;
class GridFilter;
class GridFindPanelInterface;
class GridFilterDialogInterface;
class GridColumnFilterPopupInterface;
class GridFilterEditorDialogInterface;
class GridFilterGroupCondition;
class GridEditorRepository;
class NewRowEventArgs;
class PreviewRowArgs;
class PreviewRowLinkEventArgs;
class RowClickEventArgs;
class RowRemovingEventArgs;
class SummaryGroupTextEventArgs;
class SummaryTextEventArgs;
class GridModelDataBinding;
class GridViewBasePrivate;
class GridViewLayoutOptions;
class GridHeaderStyleOption;
struct GridViewCommandState;
class GridViewPrimitiveBase;
class GridFieldChooserProvider;
class GridViewSelectionHandler;
class GraphicPrimitive;
QT_BEGIN_NAMESPACE
class QAction;
class QDialog;
class QMenu;
class QMimeData;
class QPrinter;
QT_END_NAMESPACE

// The abstract base of every grid view: owns the model controller, the
// options and the root primitive of the view's scene, gathers every change
// between beginUpdate and endUpdate and applies the gathered set once.
class ZARVEL_GRID_EXPORT GridViewBase : public QObject
{
    Q_OBJECT
public:
    enum GridViewState
    {
        NoChanges = 0,
        ColumnsChanged = 1,
        ControllerChanged = 2,
        RequestUpdateLayout = 4,
        GroupExpanded = 8,
        GroupCollapsed = 16,
        FocusChanged = 32,
        UpdateMetrics = 64,
        RESERVEDFLAG0 = 128,
        ViewDestroying = 256
    };
    Q_DECLARE_FLAGS(GridViewStates, GridViewState)

    explicit GridViewBase(GridBase *grid);
    ~GridViewBase() override;

    // Marks the view as going, finalizes and deletes it.
    static void destroyView(GridViewBase *view);

    GridBase *grid() const;
    virtual GridModelController *modelController() const;
    GridViewOptions *options() const;
    GridViewPrimitiveBase *layout() const;
    // The header's geometry: the columns' widths, their visual order and
    // the band tree. Made with the view, gone with it.
    GridColumnHeaderLayout *headerLayout() const;
    QAbstractItemModel *model() const;
    void setModel(QAbstractItemModel *model, const QModelIndex &rootIndex = QModelIndex());

    virtual void beginUpdate();
    virtual void endUpdate();
    virtual bool isUpdating() const;
    virtual bool isDestroying() const;
    void markColumnsChanged();
    virtual void requestUpdateLayout(bool updateMetrics = false);
    void applyChanges(GridModelController::Changes controllerChanges, GridViewStates viewStates);
    // The view states of the change set being applied, none outside it.
    GridViewStates applyingStates() const;
    void controllerChanging();
    void controllerChanged(GridModelController::Changes changes);

    virtual void initialize();
    virtual void finalize();
    virtual void updateControllerModel();
    virtual void showColumnOnScreen(int oldColumnIndex, int columnIndex) = 0;
    virtual void updateOptions(GridViewOptionsAbstract::Changes changes);
    // Every concrete view makes its root primitive here, on the grid's
    // viewport; a view without one cannot be initialised.
    virtual GridViewPrimitiveBase *createLayout();

    // Columns, in the order of the view's list (their index) and in the
    // order the header shows them (their visual index).
    GridColumnBase *addColumn(int modelColumn, const QString &caption = QString());
    GridColumnBase *addColumn(const QString &modelColumnName, const QString &caption = QString());
    virtual void addColumns();
    bool removeColumn(int index);
    void removeColumns();
    // A paint or print of the view runs between these. The cells being
    // painted ask the host for texts; a host that takes the model away
    // there (deletes it, or resets or shrinks it so that columns go) would
    // delete the column a cell is painting: the columns the model drops
    // stay, unbound, until the outermost pass has ended.
    void beginPaintPass();
    void endPaintPass();
    int getColumnCount() const;
    GridColumnBase *getColumn(int index) const;
    virtual int getColumnIndex(const GridColumnBase *column) const;
    virtual int getVisualIndex(const GridColumnBase *column) const;
    virtual void setVisualIndex(const GridColumnBase *column, int visualIndex);
    virtual GridColumnBase *getFirstColumn() const;
    virtual GridColumnBase *getLastColumn() const;
    virtual GridColumnBase *getNextColumn(const GridColumnBase *anchor) const;
    virtual GridColumnBase *getPrevColumn(const GridColumnBase *anchor) const;
    GridColumnBase *getColumnByCaption(const QString &caption) const;
    GridColumnBase *getColumnByModelColumn(int modelColumn) const;
    GridColumnBase *getColumnByModelColumnName(const QString &name) const;
    GridColumnBase *getColumnByDataBinding(const GridModelDataBinding *dataBinding) const;
    GridModelDataBinding *getDataBinding(const GridColumnBase *column) const;
    bool isColumnVisible(const GridColumnBase *column) const;
    virtual void setColumnVisible(GridColumnBase *column, bool visible);
    virtual Zarvel::ItemPosition getColumnFixedPosition(const GridColumnBase *column) const;
    virtual void setColumnFixedPosition(GridColumnBase *column, Zarvel::ItemPosition position);
    virtual int getColumnRowIndex(const GridColumn *column) const;
    virtual bool checkMove(const GridColumnBase *column) const;
    virtual bool checkRemove(const GridColumnBase *column) const;
    virtual bool checkGrouping(const GridColumnBase *column) const;
    virtual bool hasGroupingIndent(const GridColumnBase *column) const;

    int columnGroupIndex(const GridColumnBase *column) const;
    int groupColumnCount() const;
    GridColumnBase *groupColumnByIndex(int index) const;
    QList<GridColumnBase *> groups() const;
    void setColumnGroupIndex(GridColumnBase *column, int groupIndex, bool caseSensitivity, bool localeAware);
    void changeGrouping(GridColumnBase *column, int groupIndex, bool caseSensitivity, bool localeAware);
    void clearGrouping();
    Zarvel::SortOrder getColumnSortOrder(const GridColumnBase *column) const;
    void setColumnSortOrder(GridColumnBase *column, Zarvel::SortOrder order, bool caseSensitivity, bool localeAware);
    void clearSorting();
    int getColumnSortIndex(const GridColumnBase *column) const;
    void setColumnSortIndex(const GridColumnBase *column, int index);

    virtual QFont getColumnFont(const GridColumnBase *column) const;
    virtual QPen getColumnPen(const GridColumnBase *column) const;
    virtual int getColumnHeight(const GridColumnBase *column) const;
    void textAlignmentChanged(GridColumnBase *column);
    // The width of the view primitive's columns strip.
    int actualWidth() const;

    // What the header layout reads of the concrete view's own options:
    // whether auto-width columns fill the visible width, whether the column
    // and band headers show, and whether every band row is one cell row high.
    virtual bool headerColumnAutoWidth() const;
    virtual bool headerColumnsVisible() const;
    virtual bool headerGroupsVisible() const;
    virtual bool headerIgnoresRowSpanForCells() const;

    // Told by the columns: made and initialised, about to go, resized.
    virtual void columnCreated(GridColumnBase *column);
    virtual void columnDestroying(GridColumnBase *column);
    virtual void columnWidthChanged(GridColumnBase *column);

    virtual QWidget *gridWidget() const;
    virtual bool hasModel() const;
    virtual int getRowCount() const;
    virtual const GridViewLayoutOptions &layoutOptions() const;
    // A view whose options let the user size rows.
    virtual bool isRowSizingEnabled() const = 0;
    // From the grid's style-sheet record.
    virtual QVariant styleSheetSummaryItemHeight(bool group) const;
    virtual QWidget *rowCheckBox() const;
    virtual QWidget *rowRadioButton() const;
    virtual void initColumnHeaderOption(const GridColumnBase *column, GridHeaderStyleOption *option) const;

    // The editor settings of a column that has none yet; the column owns
    // what this returns. None here: the concrete views know the kinds.
    virtual GridEditorRepository *createEditorRepository(const GridColumn *column);
    // A new custom filter dialog starting from a copy of condition (may be
    // null), a child of parent; none here: the concrete views make it.
    virtual GridFilterDialogInterface *createFilterDialog(GridFilterGroupCondition *condition, QWidget *parent);
    virtual GridFilterEditorDialogInterface *createFilterEditorDialog(QWidget *parent);
    // A new filter popup for column, a child of parent; none here.
    virtual GridColumnFilterPopupInterface *createColumnFilterPopup(GridColumn *column, QWidget *parent);
    // Told by a repository after its settings changed.
    virtual void editorRepositoryChanged(GridEditorRepository *repository);
    // Writes the edited cell's value to the model; editors with immediate
    // post call it for each accepted change.
    virtual bool postEditor();
    // The focused cell's editor. The concrete views host it on their cells:
    // here nothing is ever edited.
    virtual bool isEditing() const;
    // Opens the focused cell's editor for a focus move with the policy.
    virtual bool showEditor(GridEditor::ActivationPolicy policy);
    // Posts and closes the editor; false keeps it open (a stopping receiver
    // vetoed, or the value could not be written).
    virtual bool closeEditor();
    // Ends editing without writing: the cell shows the model's value again.
    virtual void cancelEditing();
    void hideEditor();
    // The open editor, null when nothing is edited.
    virtual GridEditor *activeEditor() const;
    bool isModified() const;
    bool validateEditor();
    // Drops the column's cached editors; called when its repository is replaced.
    virtual void resetEditor(const GridColumn *column);
    // Escape in the given editor widget cancels editing, Enter posts and
    // closes (the editor stays open when the model refuses the value).
    void watchEditorKeys(QWidget *editorWidget);

    // The focused cell and the rows it moves over: row indexes into the
    // controller's grid rows, column indexes into the view's column list.
    // The activation policy says which events open the focused cell's editor.
    GridRow focusedRow() const;
    int focusedRowIndex() const;
    int focusedColumnIndex() const;
    GridRow getRow(int rowIndex) const;
    GridRow getRow(const QModelIndex &index) const;
    GridSelection *selection() const;
    GridFilter *filter() const;
    GridColumnBase *getPrevious(GridColumnBase *column) const;
    GridColumnBase *getNext(GridColumnBase *column) const;
    QScrollBar *verticalScrollBar() const;
    QScrollBar *horizontalScrollBar() const;
    void setPreviewRowExpanded(const GridRow &row, bool expanded = true);
    bool isPreviewRowExpanded(const GridRow &row) const;
    bool setCellFocus(int rowIndex, int columnIndex, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      GridEditor::ActivationPolicy activationPolicy = GridEditor::NotActivate);
    bool setFocusedRowIndex(int rowIndex, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                            GridEditor::ActivationPolicy activationPolicy = GridEditor::NotActivate);
    virtual bool navigateToRow(int rowIndex, Qt::KeyboardModifiers modifiers);
    bool setFocusedColumnIndex(int columnIndex, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                               GridEditor::ActivationPolicy activationPolicy = GridEditor::NotActivate);
    // One step of the keyboard: a row up or down (entering or leaving the
    // new-item row at the ends), a column left or right (wrapping within
    // the row; on a group row collapsing or expanding it).
    void doNavigatePrevRow(Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void doNavigateNextRow(Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void doNavigatePrevColumn(Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void doNavigateNextColumn(Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The next or previous cell, wrapping to the next or previous row and
    // from the last row to the first.
    virtual void navigateTab(Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    virtual void navigateBacktab(Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The row a page up or down from the focused one, as the rows area
    // holds them; nothing without a focused scrolled row.
    virtual void navigatePageUp(Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    virtual void navigatePageDown(Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Scrolls the rows so that row is the first (or the last) one shown;
    // pinned rows never scroll.
    void scrollToRow(const GridRow &row, bool firstPosition = true);
    void scrollToIndex(const QModelIndex &index, bool topPosition = true);
    // Brings a newly focused row into view: a row reached upwards becomes
    // the first shown, one reached downwards the last.
    void showRowOnScreen(int oldRowIndex, int newRowIndex);
    // Whether the row shows whole in the rows area.
    bool isRowShowing(const GridRow &row) const;
    // Gives the scene's key focus to the focused cell's primitive (a group
    // row's own primitive), or to the view primitive when its row shows no
    // such primitive. While the grid has no keyboard focus the primitive is
    // only remembered, taking the keys once the grid is focused: moving the
    // focused cell never takes the focus from another widget.
    void updateFocusedGP();
    // The arrow keys, as the concrete view lays its rows and columns out.
    virtual void navigateUp(Qt::KeyboardModifiers modifiers = Qt::NoModifier) = 0;
    virtual void navigateDown(Qt::KeyboardModifiers modifiers = Qt::NoModifier) = 0;
    virtual void navigateLeft(Qt::KeyboardModifiers modifiers = Qt::NoModifier) = 0;
    virtual void navigateRight(Qt::KeyboardModifiers modifiers = Qt::NoModifier) = 0;

    // The new-item row's add transaction: a model row appended and focused,
    // then kept (submitted) when it was modified or dropped.
    bool isNewRowEditing() const;
    bool showNewRowEditor();
    bool closeNewRowEditor();
    void hideNewRowEditor();
    // Emits error; unless handled, a critical message box on the grid.
    virtual void raiseError(const QString &error, const QString &description);

    // What a focus move does to the selection, by its modifiers and policy.
    GridViewSelectionHandler *selectionHandler() const;
    // The click gesture on a cell in progress; the view owns it, a new one
    // replaces (deletes) the old.
    CellMouseClickHandler *cellClickHandler() const;
    void setCellClickHandler(CellMouseClickHandler *handler);
    // Set when the view opened the focused cell's editor, cleared by the
    // cells before each mouse step.
    bool isEditorShown() const;
    // Whether anything listens to editorValueToText: the repositories turn
    // values into text for every cell shown, and skip making the signal's
    // arguments when nobody would read them.
    bool isValueToTextWatched() const;
    void setEditorShown(bool shown);
    // Whether the focused column's editor activation policy holds every
    // flag of the policy; never for none.
    bool checkActivationEditorPolicy(GridEditor::ActivationPolicy policy) const;
    virtual bool typeIntoEditor(QKeyEvent *event);

    // Selection commands: ranges over the shown columns in header order,
    // handed to the controller as one call.
    void selectAll();
    void deselectAll();
    void selectRow(int rowIndex, const Zarvel::SelectionOperation &operation = Zarvel::Select);
    void selectRowRange(int firstRowIndex, int lastRowIndex,
                        const Zarvel::SelectionOperation &operation = Zarvel::Select);
    void selectRange(int firstRowIndex, int lastRowIndex, int firstColumnIndex, int lastColumnIndex,
                     const Zarvel::SelectionOperation &operation = Zarvel::Select);
    void selectColumnRange(const GridRow &firstRow, const GridRow &lastRow, const QList<GridColumn *> &columns,
                           const Zarvel::SelectionOperation &operation);
    void selectCurrentRanges(const QList<GridCellSelectionRange> &ranges, const Zarvel::SelectionOperation &operation);

    // --- actions, context menu, clipboard, row removal ---
    enum ActionType
    {
        ExpandAllAction = 0,
        CollapseAllAction = 1,
        SortNoneAction = 2,
        SortAscendingAction = 3,
        SortDescendingAction = 4,
        HideColumnAction = 5,
        GroupByColumnAction = 6,
        GroupByBoxAction = 7,
        FieldChooserAction = 8,
        FooterAction = 9,
        GroupFootersAction = 10,
        AlignmentGroupAction = 11,
        AlignLeftAction = 12,
        AlignRightAction = 13,
        AlignCenterAction = 14,
        FilterAction = 15,
        FilterEditorAction = 16,
        FindAction = 17,
        FindNextAction = 18,
        FindPreviousAction = 19,
        ZoomInAction = 20,
        ZoomOutAction = 21,
        DeleteRowAction = 22,
        BestFitAction = 23,
        CopyAction = 24,
        PasteAction = 25
    };

    // Runs the custom filter dialog modally with the column preselected;
    // on OK its conditions become the filter, recorded in the history. The
    // dialog is kept while a filter is active, so its edits carry over.
    void showFilterDialog(int columnIndex);
    void destroyFilterDialog();
    // The kept custom filter dialog, null when there is none.
    QDialog *filterDialog() const;

    // The view's actions, made by initialize and deleted by finalize; each
    // belongs to the grid widget, which carries its shortcut.
    QHash<ActionType, QAction *> &actions();
    void createActions();
    void setActionIcons();
    void removeActions();

    // A new menu of the summary types, owned by the caller; out maps each
    // type to its entry.
    QMenu *createSummaryContextMenu(QHash<GridSummary::SummaryType, QAction *> &out);
    // Runs the summary menu of the footer or group summary cell at the
    // viewport point (nothing elsewhere) and applies the chosen aggregate.
    void showSummaryContextMenu(const QPoint &pos);

    // The primitive the running context menu was opened on; null when no
    // menu runs or the primitive has left the scene.
    GraphicPrimitive *contextPrimitive() const;

    // Sets the tab-separated text and the HTML table of the indexes' cells.
    void addTextToMimeData(QMimeData *mimeData, const QList<QModelIndex> &indexes);

    bool removeRow(const GridRow &row);
    bool removeRowByIndex(int rowIndex);
    bool removeRows(const GridRow &row, int count);
    bool removeRowsByIndex(int rowIndex, int count);
    void removeSelectedRows();
    bool removeModelIndexes(const QList<QModelIndex> &indexes);
    // Sorts modelRows ascending in place (repeats merged); rowRemoving may
    // veto, then the runs go highest first and the model is submitted once.
    bool removeModelRows(const QModelIndex &parent, QList<int> &modelRows);

    // The view primitive's find panel; null for a view without one.
    GridFindPanelInterface *findPanel() const;
    // Searches for text from the first row, as typing it into the panel
    // would; filter also hides the rows without a match.
    void find(const QString &text, Qt::CaseSensitivity caseSensitivity = Qt::CaseInsensitive, bool filter = false);
    void findClear();
    // What the view primitive's Escape and Return ask of the open panel.
    virtual bool navigateCancel();
    virtual bool navigateReturn(Qt::KeyboardModifiers modifiers);
    virtual bool navigateEditKey();
    virtual bool navigateSelectCurrent(Qt::KeyboardModifiers modifiers);
    virtual bool navigateSelectAll();

    // --- end of actions, context menu, clipboard, row removal ---

    // --- layout document ---
    // The whole document: root, the view's columns, then its options and
    // the parts the options ask for. The document is read to its end and
    // checked before anything of it is applied: one refused anywhere
    // answers false and changes nothing (GridBase::lastLayoutError() says
    // why).
    bool saveToXML(IXmlStreamWriter *writer, GridBase::SaveOption options);
    bool loadFromXML(IXmlStreamReader *reader);
    // The view's part: its columns. Views with more than columns (bands)
    // write and read theirs around these.
    virtual bool saveLayoutToXML(IXmlStreamWriter *writer, GridBase::SaveOption options);
    virtual bool loadLayoutFromXML(IXmlStreamReader *reader);
    bool saveColumnBaseLayout(const GridColumnBase *column, IXmlStreamWriter *writer);
    bool loadColumnBaseLayout(GridColumnBase *column, IXmlStreamReader *reader);
    virtual bool saveTableColumnLayout(const GridColumn *column, IXmlStreamWriter *writer);
    virtual bool loadTableColumnLayout(GridColumn *column, IXmlStreamReader *reader);
    bool saveMiscToXML(IXmlStreamWriter *writer, GridBase::SaveOption options);
    bool loadMiscFromXML(IXmlStreamReader *reader);
    // --- end of layout document ---
    // Prints the view on printer, page by page, at the view's own pixels.
    // Model changes a receiver makes while the pages are painted wait for
    // the print to end; a model reset or deleted meanwhile ends the print
    // with the pages done so far.
    void print(QPrinter *printer);
    // Hands a widget to the group-by box, which owns it from then on and
    // shows it after its own tool buttons.
    void addToolWidget(QWidget *widget);
    // The sources the field chooser lists, in the order it shows them.
    QList<GridFieldChooserProvider *> fieldChooserProviders() const;
    // Takes the provider over; it lives as long as the view.
    void addFieldChooserProvider(GridFieldChooserProvider *provider);

private Q_SLOTS:
    // The context menu's entries: they act on the running menu's target.
    void slot_removeRow();
    void sortNone();
    void sortAscending();
    void sortDescending();
    void hideColumn();
    void groupByColumn();
    void alignLeftAct();
    void alignRightAct();
    void alignCenterAct();
    void groupByBox();
    void showHideFooter();
    void showHideGroupFooters();

public Q_SLOTS:
    void expandAll();
    void collapseAll();
    // What a print preview's page request reaches: print(printer).
    void printAreaRequested(QPrinter *printer);
    // A modal preview of the printed view on a screen-resolution printer.
    void printPreview();
    // One zoom step (a quarter) in or out, within the factor's limits;
    // nothing while the options turn zooming off.
    virtual void zoomIn();
    virtual void zoomOut();
    // The floating list of hidden columns under the group-by box.
    void showFieldChooser();
    void hideFieldChooser();
    bool isFieldChooserVisible() const;
    // The filter panel in the footer area: showing it switches the filter
    // on, hiding it switches the filter off; neither changes the condition.
    void showFilterPanel();
    void hideFilterPanel();
    bool isFilterPanelVisible() const;
    // The find panel: shown (with its filter on, when asked), hidden (the
    // flag selects nothing), and stepped as its buttons step.
    void showFindPanel(bool filterActive = false);
    void hideFindPanel(bool cancel = false);
    bool isFindPanelVisible() const;
    void findNext();
    void findPrevious();
    // The custom filter dialog for the focused column.
    void executeFilterDialog();
    // Runs the condition-tree editor modally over the view, loaded with the
    // filter's tree while the filter is active; the dialog installs what it
    // builds itself.
    void showFilterEditor();
    // The clipboard: the selected cells' text and HTML table; text pasted
    // as rows below the focused row.
    void copy();
    void paste();
    // Sizes every column to what the mode asks for (its header, the cells
    // on screen or all cells), within the column's width limits.
    void bestFit(Zarvel::BestFitMode mode = Zarvel::FitToHeaderAndViewContent);
    virtual void showContextMenu(const QPoint &pos) = 0;

Q_SIGNALS:
    // Hosts connect to every signal here; some have no emitter yet and
    // are raised by the parts of the view that bring them.
    void columnClicked(ColumnClickEventArgs *args);
    void rowClicked(RowClickEventArgs *args);
    void rowDblClicked(RowClickEventArgs *args);
    void cellClicked(CellClickEventArgs *args);
    void cellDblClicked(CellClickEventArgs *args);
    void summaryCalculated();
    void contextMenu(ContextMenuEventArgs *args);
    void error(ErrorEventArgs *args);
    void columnsUpdated();
    void columnMoved(const GridColumnBase *column, int fromVisualIndex);
    void columnVisibleChanged(GridColumnBase *column, bool visible);
    void groupExpanding(GridModelGroup *group, bool &allow);
    void groupExpanded(GridModelGroup *group);
    void groupCollapsing(GridModelGroup *group, bool &allow);
    void groupCollapsed(GridModelGroup *group);
    void rowRemoving(RowRemovingEventArgs *args);
    void filterActivated();
    void filterDeactivated();
    void columnFilterMenuUpdating(ColumnFilterMenuArgs *args);
    void columnFilterMenuUpdated(ColumnFilterMenuArgs *args);
    void focusRowChanged(int oldRowIndex, int rowIndex);
    void focusColumnChanged(int oldColumnIndex, int columnIndex);
    void editorRepositoryCreated(const GridColumn *column, GridEditorRepository *repository);
    void editorCreated(GridEditor *editor);
    void editorDestroying(GridEditor *editor);
    void editorModifying(GridEditor *editor);
    void editorEditModeChanged(GridEditor *editor);
    void editorUpdated(GridEditor *editor);
    void editorStarting(EditorEventArgs *args);
    void editorStarted(EditorEventArgs *args);
    void editorStoping(EditorEventArgs *args);
    void editorStoped(EditorEventArgs *args);
    void editorValidating(EditorValidationEventArgs *args);
    void editorPosting(EditorEventArgs *args);
    void editorPosted(EditorEventArgs *args);
    void editorValueToText(EditorValueToTextEventArgs *args);
    void relationConnecting(RelationEventArgs *args);
    void startDragDrop(DragArgs *args);
    void endDragDrop(DragArgs *args);
    void checkDragDrop(DragDropArgs *args);
    void dragDrop(DragDropArgs *args);
    void newRowEditorClicked(NewRowEventArgs *args);
    void startGrouping(ColumnGroupArgs *args);
    void groupingChanged();
    void sortingChanged();
    void selectionChanged(GridSelection *selection, GridSelection *oldSelection);
    void zoomChanged(int value);
    void summaryFooterTextChanging(SummaryTextEventArgs *args);
    void summaryGroupTextChanging(SummaryGroupTextEventArgs *args);
    void previewLinkActivated(PreviewRowLinkEventArgs *args);
    void columnLinkActivated(ColumnLinkEventArgs *args);
    void editorLinkActivated(EditorLinkEventArgs *args);
    void previewRowChanged(PreviewRowArgs *args);

protected:
    // What a context menu acts on: the column whose header was hit, the
    // column of a header or cell that was hit, and the data row hit.
    struct ContextTarget
    {
        GridColumn *header = nullptr;
        GridColumn *column = nullptr;
        GridRow row;
    };
    // Read from the primitive and its parents; only the concrete views
    // know their header, cell and row primitives.
    virtual ContextTarget contextTarget(GraphicPrimitive *primitive) const;
    // The view's context menu at pos (viewport coordinates): fills it,
    // sets the actions' states, lets contextMenu receivers change or
    // suppress it, runs it.
    void execContextMenu(const QPoint &pos);
    // Sets visible, enabled and checked of the menu's actions for a target.
    void updateContextActions(const ContextTarget &target);
    // The target of the running menu; none while no menu runs.
    ContextTarget runningMenuTarget() const;
    // The concrete view's column class, bound to the model column.
    virtual GridColumnBase *createColumn(int modelColumn, const QString &caption) = 0;
    // Whether the column's parent (a band) is shown; plain views have none.
    virtual bool hasVisibleParent(const GridColumnBase *column) const;
    // Whether changed data may change row heights: table views under
    // automatic row height.
    virtual bool autoHeightFollowsData() const;
    // The announced focused cell is forgotten: the next change set reports
    // the focus anew.
    void resetAnnouncedFocus();
    // A value was written into the new-item row: closing it keeps it.
    void setNewRowModified(bool modified);

private:
    friend class GridViewInterfaceImpl;
    friend struct GridViewCommandState;
    friend class GridColumnBase;
    friend class GridColumn;
    friend class GridViewOptionsAbstract;
    // Every options object made for the view, in the order made: the
    // view's own and any a host made, which updateOptions tells alike.
    void optionsCreated(GridViewOptionsAbstract *options);
    // A column's destructor: it leaves every list of the view.
    void columnDeleted(GridColumnBase *column);
    // A column the model no longer has: removed now, or once the paint
    // passes have ended.
    void dropModelColumn(GridColumnBase *column);
    void removeDroppedColumns();
    void leaveNewRowTowards(int rowIndex, Qt::KeyboardModifiers modifiers);
    void stepColumn(bool forward, Qt::KeyboardModifiers modifiers);
    GridViewCommandState *commandState() const;
    ZVL_DECLARE_PRIVATE(GridViewBase)
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridViewBase::GridViewStates)

// Whether the view shows a tree: decided by its grid widget's class (a tree
// grid), whatever the view's own class, so every view of a tree grid gets
// tree records and tree cells.
ZARVEL_GRID_EXPORT bool zvl_tree_view(const GridViewBase *view);

#endif // GRIDVIEWBASE_H
