// SPDX-License-Identifier: MIT
#ifndef GRIDVIEWOPTIONS_H
#define GRIDVIEWOPTIONS_H

#include <gridviewlayoutoptions.h>

#include <QtCore/qobject.h>

#include <memory>

class GridViewBase;
class GridViewOptionsPrivate;

// The base of every options class of a view: made with its view, without a
// Qt parent; the view owns it.
class ZARVEL_GRID_EXPORT GridViewOptionsAbstract : public QObject
{
public:
    enum Changes
    {
        All = 0,
        PaletteChanged = 1,
        StyleChanged = 2,
        FontChanged = 3
    };

    explicit GridViewOptionsAbstract(GridViewBase *view);
    ~GridViewOptionsAbstract() override;
    GridViewBase *view() const { return m_view; }
    virtual void updateOptions(Changes changes) = 0;

private:
    GridViewBase *m_view;
};

// The settings common to all views. Setters that change what is shown ask
// the view for a relayout.
class ZARVEL_GRID_EXPORT GridViewOptions : public GridViewOptionsAbstract, public GridViewLayoutOptions
{
    Q_OBJECT
public:
    enum SelectionPolicy
    {
        IgnoreSelection = 0,
        RowSelection = 1,
        CellSelection = 2,
        MultiRowSelection = 3,
        MultiCellSelection = 4
    };

    explicit GridViewOptions(GridViewBase *view);
    ~GridViewOptions() override;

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
    bool isMultiSelect() const;
    bool alternatingRowColors() const override;
    void setAlternatingRowColors(bool alternate);
    int groupRowHeight() const override;
    void setGroupRowHeight(int height);
    GroupSummaryPlace groupSummaryPlace() const override;
    void setGroupSummaryPlace(GroupSummaryPlace place);
    int keepGroupLevelExpanded() const;
    void setGroupKeepLevelExpanded(int level);
    bool keepFocusedRow() const;
    void setKeepFocusedRow(bool keep);
    bool isPreviewRowEnabled() const override;
    void setPreviewRowEnabled(bool enabled);
    PreviewRowExpandStyle previewRowExpandStyle() const override;
    void setPreviewRowExpandStyle(PreviewRowExpandStyle style);
    bool rowAutoHeight() const override;
    void setRowAutoHeight(bool autoHeight);

private:
    ZVL_DECLARE_PRIVATE(GridViewOptions)
};

#endif // GRIDVIEWOPTIONS_H
