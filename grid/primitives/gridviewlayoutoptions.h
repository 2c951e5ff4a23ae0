// SPDX-License-Identifier: MIT
#ifndef GRIDVIEWLAYOUTOPTIONS_H
#define GRIDVIEWLAYOUTOPTIONS_H

#include <ZarvelGrid/zarvelgrid_global.h>
#include <ZarvelBase/zarvel.h>

#include <QtGui/qbrush.h>
#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>
#include <QtGui/qpen.h>

// The view settings that the view primitives read while they lay out,
// measure and paint. The view's options class implements it with its own
// getters, so the primitives never depend on the options class, which lives
// above them with the views.
class ZARVEL_GRID_EXPORT GridViewLayoutOptions
{
public:
    enum RowStyle
    {
        RowStyleNormal = 0,
        RowStyleOffice = 1
    };
    enum GroupSummaryPlace
    {
        SummaryHidden = 0,
        SummaryRow = 1,
        SummaryRowPlus = 2,
        SummaryRowFooter = 3
    };
    enum PreviewRowExpandStyle
    {
        PreviewKeepExpanded = 0,
        PreviewExpandTextButton = 1,
        PreviewExpandButton = 2
    };

    virtual ~GridViewLayoutOptions() = default;

    virtual Zarvel::LinesStyle gridLines() const = 0;
    virtual int gridLineWidth() const = 0;
    virtual QPen gridLinePen() const = 0;
    virtual QPen groupsHeaderBorderPen() const = 0;
    virtual QBrush groupsHeaderBrush() const = 0;
    // Whether the group-by box is shown.
    virtual bool groupsHeader() const = 0;
    virtual QFont cellFont() const = 0;
    // -1 keeps the style's cell width, respectively height.
    virtual int cellWidth() const = 0;
    virtual int cellHeight() const = 0;
    virtual double zoomFactor() const = 0;
    virtual bool isZoomIndicatorActive() const = 0;
    virtual bool alternatingRowColors() const = 0;
    virtual RowStyle rowStyle() const = 0;
    virtual GroupSummaryPlace groupSummaryPlace() const = 0;
    virtual bool rowAutoHeight() const = 0;
    virtual bool isPreviewRowEnabled() const = 0;
    virtual PreviewRowExpandStyle previewRowExpandStyle() const = 0;
    // Above 0 it replaces the height measured from the group row font.
    virtual int groupRowHeight() const = 0;
    virtual QFont groupRowFont(int depth) const = 0;
    virtual bool isTransparentBackground() const = 0;
    virtual QColor backgroundColor() const = 0;
    virtual bool isMainMenuDisabled() const = 0;
    // How the rows scroll and whether a drag near an edge scrolls the view.
    // The defaults are those of a new view.
    virtual Zarvel::ScrollItemStyle scrollRowStyle() const { return Zarvel::ScrollByItem; }
    // Every scroll position lays the rows out at once, instead of at most
    // once per short interval.
    virtual bool fastScrollEffect() const { return false; }
    virtual bool columnAutoScroll() const { return true; }
    virtual bool rowsAutoScroll() const { return true; }
};

#endif // GRIDVIEWLAYOUTOPTIONS_H
