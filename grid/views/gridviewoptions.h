// SPDX-License-Identifier: MIT
#ifndef GRIDVIEWOPTIONS_H
#define GRIDVIEWOPTIONS_H

#include <ZarvelGrid/gridviewlayoutoptions.h>

#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>
#include <QtGui/qpalette.h>
#include <QtWidgets/qabstractitemview.h>

#include <memory>

// Declares the settings of a grid view: a small QObject base that ties an options object to one
// view, and a larger class with the settings that views share. The larger class also derives from
// GridViewLayoutOptions, and its getters marked override answer that interface, so code that holds
// only the interface reads the same settings. The QObject side has to stay the first base, because
// moc requires that of a class with Q_OBJECT. Changes from outside arrive through updateOptions(),
// which a concrete options class must implement.
class GridViewBase;
class GridViewOptionsPrivate;

// The base of every options class of a view: made with its view, without a
// Qt parent; the view owns it.
class ZARVEL_GRID_EXPORT GridViewOptionsAbstract : public QObject
{
public:
    // Plain numbers, not bits: PaletteChanged | StyleChanged would give 1 | 2 = 3, which is
    // FontChanged. A call of updateOptions() therefore names one change, or All, whose value 0
    // would vanish in a mask.
    enum Changes
    {
        All = 0,
        PaletteChanged = 1,
        StyleChanged = 2,
        FontChanged = 3
    };

    explicit GridViewOptionsAbstract(GridViewBase *view);
    ~GridViewOptionsAbstract() override;
    // Const for the options but not for the view: code that holds const options can still change
    // the view it gets here.
    GridViewBase *view() const { return m_view; }
    // Pure virtual, so an options class can only be created once it says how it reacts to a
    // change. It receives a single value of Changes at a time.
    virtual void updateOptions(Changes changes) = 0;

private:
    // A plain pointer, which is not cleared by itself when the view goes. It is private and has no
    // setter, so derived classes read it through view().
    GridViewBase *m_view;
};

// The settings common to all views. Setters that change what is shown ask
// the view for a relayout.
class ZARVEL_GRID_EXPORT GridViewOptions : public GridViewOptionsAbstract, public GridViewLayoutOptions
{
    Q_OBJECT
public:
    // Single and multiple selection are separate values: rows are 1 and 3, cells are 2 and 4. A
    // test for row selection has to compare with both RowSelection and MultiRowSelection. The
    // values do not combine as bits either, since 1 | 2 gives 3, MultiRowSelection.
    enum SelectionPolicy
    {
        IgnoreSelection = 0,
        RowSelection = 1,
        CellSelection = 2,
        MultiRowSelection = 3,
        MultiCellSelection = 4
    };

    // Explicit, so that a bare view pointer passed where options are expected does not quietly
    // create a second options object.
    explicit GridViewOptions(GridViewBase *view);
    // Declared here and defined elsewhere, because GridViewOptionsPrivate is only forward declared
    // in this header and its data can be destroyed only where that class is complete.
    ~GridViewOptions() override;

    // Implements the base's pure virtual; without it this class would be abstract and no view
    // could create one.
    void updateOptions(Changes changes) override;

    bool showWaitCursor() const;
    void setShowWaitCursor(bool show);
    bool groupsHeader() const override;
    void setGroupsHeader(bool show);
    RowStyle rowStyle() const override;
    void setRowStyle(RowStyle style);
    Zarvel::LinesStyle gridLines() const override;
    void setGridLines(Zarvel::LinesStyle lines);
    QPen gridLinePen() const override;
    void setGridLinePen(const QPen &pen);
    int gridLineWidth() const override;
    void setGridLineWidth(int width);
    int cellWidth() const override;
    void setCellWidth(int width);
    int cellHeight() const override;
    void setCellHeight(int height);
    QFont cellFont() const override;
    void setCellFont(const QFont &font);
    QFont groupRowFont(int depth) const override;
    // The font comes first and the depth second, the other way round from setGroupPalette(depth,
    // palette).
    void setGroupRowFont(const QFont &font, int depth);
    QBrush groupsHeaderBrush() const override;
    void setGroupsHeaderBrush(const QBrush &brush);
    QPen groupsHeaderBorderPen() const override;
    void setGroupsHeaderBorderPen(const QPen &pen);
    QColor backgroundColor() const override;
    void setBackgroundColor(const QColor &color);
    bool isTransparentBackground() const override;
    void setTransparentBackground(bool transparent);
    bool zoomEnabled() const;
    void setZoomEnabled(bool enabled);
    double zoomFactor() const override;
    void setZoomFactor(double factor);
    bool isZoomIndicatorActive() const override;
    void setZoomIndicatorActive(bool active);
    bool isMainMenuDisabled() const override;
    void setMainMenuDisabled(bool disabled);
    SelectionPolicy selectionPolicy() const;
    void setSelectionPolicy(SelectionPolicy policy);
    // Declared without a setter beside it: the selection mode is chosen through
    // setSelectionPolicy().
    bool isMultiSelect() const;
    bool alternatingRowColors() const override;
    void setAlternatingRowColors(bool alternate);
    int groupRowHeight() const override;
    void setGroupRowHeight(int height);
    GroupSummaryPlace groupSummaryPlace() const override;
    void setGroupSummaryPlace(GroupSummaryPlace place);
    int keepGroupLevelExpanded() const;
    // The words stand in another order than in its getter, keepGroupLevelExpanded(), which matters
    // to code or searches that pair getters and setters by name.
    void setGroupKeepLevelExpanded(int level);
    bool keepFocusedRow() const;
    void setKeepFocusedRow(bool keep);
    bool isPreviewRowEnabled() const override;
    void setPreviewRowEnabled(bool enabled);
    PreviewRowExpandStyle previewRowExpandStyle() const override;
    void setPreviewRowExpandStyle(PreviewRowExpandStyle style);
    bool rowAutoHeight() const override;
    void setRowAutoHeight(bool autoHeight);
    Zarvel::ScrollBarsMode scrollBars() const;
    void setScrollBars(Zarvel::ScrollBarsMode value);
    Zarvel::ScrollItemStyle scrollRowStyle() const override;
    void setScrollRowStyle(Zarvel::ScrollItemStyle value);
    bool columnAutoScroll() const override;
    void setColumnAutoScroll(bool value);
    bool rowsAutoScroll() const override;
    void setRowsAutoScroll(bool value);
    int columnHeight() const;
    void setColumnHeight(int value);
    bool autoCreateColumns() const;
    void setAutoCreateColumns(bool value);
    bool modelDecoration() const;
    void setModelDecoration(bool value);
    double selectedDecorationOpacity() const;
    void setSelectedDecorationOpacity(double value);
    bool rubberBandSelection() const;
    void setRubberBandSelection(bool value);
    QColor borderColor() const;
    void setBorderColor(const QColor &value);
    // A stored height, else the style's height for the grouping panel.
    int groupsHeaderHeight() const;
    void setGroupsHeaderHeight(int value);
    QString groupsHeaderText() const;
    void setGroupsHeaderText(const QString &value);
    bool isFilterEnabled() const;
    void setFilterEnabled(bool value);
    int filterPanelHeight() const;
    void setFilterPanelHeight(int value);
    // Whether the filter panel slides away while the pointer is not over
    // it: the view layout's footer auto-hide.
    bool filterAutoHide() const;
    void setFilterAutoHide(bool autoHide);
    bool columnFilterPopupStyled() const;
    void setColumnFilterPopupStyled(bool value);
    bool dragEnabled() const;
    void setDragEnabled(bool value);
    // A set of flags, unlike the enums of this class: several actions can be joined, for example
    // Qt::CopyAction | Qt::MoveAction, which is 1 | 2 = 3.
    Qt::DropActions supportedDropActions() const;
    void setSupportedDropActions(Qt::DropActions value);
    bool modelItemsDragEnabled() const;
    void setModelItemsDragEnabled(bool value);
    bool isSummaryMenuDisabled() const;
    void setSummaryMenuDisabled(bool value);
    QStringList findColumnList() const;
    void setFindColumnList(const QStringList &value);
    Zarvel::ItemPosition newRowPlace() const;
    void setNewRowPlace(Zarvel::ItemPosition value);
    QString newRowText() const;
    void setNewRowText(const QString &value);
    bool isFooterSummaryVisible() const;
    void setFooterSummaryVisible(bool value);
    bool isColumnHidingEnabled() const;
    void setColumnHidingEnabled(bool value);
    bool isColumnMovingEnabled() const;
    void setColumnMovingEnabled(bool value);
    bool isLastColumnMovingEnabled() const;
    void setLastColumnMovingEnabled(bool value);
    bool isColumnHidingOnGroupingEnabled() const;
    void setColumnHidingOnGroupingEnabled(bool value);
    bool rowRemoveEnabled() const;
    void setRowRemoveEnabled(bool value);
    bool fastScrollEffect() const override;
    void setFastScrollEffect(bool value);
    bool isFocusFollowsMouse() const;
    void setFocusFollowsMouse(bool value);
    int previewRowHeight() const;
    void setPreviewRowHeight(int value);
    QString previewRowText() const;
    void setPreviewRowText(const QString &value);
    Zarvel::HighlightEffect newRowHighlightEffect() const;
    void setNewRowHighlightEffect(Zarvel::HighlightEffect value);
    int newRowFlashInterval() const;
    void setNewRowFlashInterval(int value);
    double newRowOpacity() const;
    void setNewRowOpacity(double value);
    bool columnHeaderHints() const;
    void setColumnHeaderHints(bool value);
    QString findPanelPlaceholderText() const;
    void setFindPanelPlaceholderText(const QString &value);
    bool allowFilterEditor() const;
    void setAllowFilterEditor(bool value);
    QFont columnFont() const;
    void setColumnFont(const QFont &font);
    // While no pen is set: one pixel of the grid's text colour.
    QPen columnPen() const;
    void setColumnPen(const QPen &pen);
    // Not marked as an override, unlike gridLinePen() and gridLineWidth(): a caller who wants the
    // colour or the brush alone asks this class, not the layout interface.
    QColor gridLineColor() const;
    void setGridLineColor(const QColor &color);
    QBrush gridLineBrush() const;
    void setGridLineBrush(const QBrush &brush);
    QPalette cellPalette() const;
    void setCellPalette(const QPalette &palette);
    // Group rows paint their background with Dark and their text with
    // BrightText; deeper levels alternate in ten steps.
    QPalette groupPalette(int depth) const;
    // The depth comes first here. Each call names one depth, so a palette meant for several levels
    // takes a call for each of them.
    void setGroupPalette(int depth, const QPalette &palette);
    bool isSortEnabled() const;
    void setSortEnabled(bool enabled);
    bool isGroupSortEnabled() const;
    void setGroupSortEnabled(bool enabled);
    bool isGroupingEnabled() const;
    void setGroupingEnabled(bool enabled);
    QColor groupsHeaderColor() const;
    void setGroupsHeaderColor(const QColor &color);
    QColor groupsHeaderTextColor() const;
    void setGroupsHeaderTextColor(const QColor &color);
    QFont groupsHeaderTextFont() const;
    void setGroupsHeaderTextFont(const QFont &font);
    bool dropEnabled() const;
    void setDropEnabled(bool enabled);
    // In this header QAbstractItemView serves only for this enum; the grid's view type is
    // GridViewBase.
    QAbstractItemView::DragDropMode dragDropMode() const;
    void setDragDropMode(QAbstractItemView::DragDropMode mode);
    bool cellButtonAutoRaise() const;
    void setCellButtonAutoRaise(bool autoRaise);
    bool isFieldChooserEnabled() const;
    void setFieldChooserEnabled(bool enabled);
    bool isFindEnabled() const;
    void setFindEnabled(bool enabled);
    bool focusFrameEnabled() const;
    void setFocusFrameEnabled(bool enabled);
    bool isGestureEnabled() const;
    void setGestureEnabled(bool enabled);
    // Only the setter is declared in this class, with no matching getter beside it, so a caller
    // who needs the present state later should keep it.
    void setPreviewExpandButtonVisible(bool visible);
    bool isScrollBarsTransparent() const;
    void setScrollBarsTransparent(bool transparent);
    // The grid's frame: line width, contents margins and shape.
    int borderWidth() const;
    void setBorderWidth(int width);
    QMargins borderMargins() const;
    void setBorderMargins(const QMargins &margins);
    bool borderStyled() const;
    void setBorderStyled(bool styled);
    QPen columnFilterPopupBorder() const;
    void setColumnFilterPopupBorder(const QPen &pen);

private:
    // Ties the class to GridViewOptionsPrivate, which holds the data behind the accessors. A new
    // setting can then get its storage there, without a new member in this exported class.
    ZVL_DECLARE_PRIVATE(GridViewOptions)
};

#endif // GRIDVIEWOPTIONS_H
