// SPDX-License-Identifier: MIT
#include "gridviewoptions.h"
#include "gridbase.h"
#include "gridviewbase.h"

#include <gridviewprimitivebase.h>

#include <QtCore/qhash.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpixmap.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

#include <cmath>

class GridViewOptionsPrivate
{
public:
    bool showWaitCursor = true;
    bool groupsHeader = true;
    GridViewLayoutOptions::RowStyle rowStyle = GridViewLayoutOptions::RowStyleNormal;
    Zarvel::LinesStyle gridLines = Zarvel::LinesBoth2D;
    QPen gridLinePen = QPen(QBrush(Qt::gray), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    int cellWidth = -1;
    int cellHeight = -1;
    QFont cellFont;
    QHash<int, QFont> groupRowFonts;
    QBrush groupsHeaderBrush;
    QPen groupsHeaderBorderPen = QPen(QBrush(Qt::transparent), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    bool transparentBackground = false;
    bool zoomEnabled = true;
    double zoomFactor = 1.0;
    bool zoomIndicatorActive = true;
    bool mainMenuDisabled = false;
    GridViewOptions::SelectionPolicy selectionPolicy = GridViewOptions::RowSelection;
    bool alternatingRowColors = true;
    int groupRowHeight = -1;
    GridViewLayoutOptions::GroupSummaryPlace groupSummaryPlace = GridViewLayoutOptions::SummaryHidden;
    int keepGroupLevelExpanded = -1;
    bool keepFocusedRow = true;
    bool previewRowEnabled = false;
    GridViewLayoutOptions::PreviewRowExpandStyle previewRowExpandStyle = GridViewLayoutOptions::PreviewKeepExpanded;
    bool rowAutoHeight = false;
};

namespace
{
// A faint noise over the grouping panel's own background.
QBrush noiseBrush()
{
    const QPixmap noise(QStringLiteral(":/res/acrylic_noise.png"));
    if (noise.isNull())
        return QBrush(Qt::transparent);
    QPixmap texture(noise.size());
    texture.fill(Qt::transparent);
    QPainter painter(&texture);
    painter.setOpacity(0.05);
    painter.drawPixmap(texture.rect(), noise);
    painter.end();
    return QBrush(texture);
}

QWidget *gridOf(const GridViewOptionsAbstract *options)
{
    return options->view() ? options->view()->grid() : nullptr;
}

void relayout(const GridViewOptionsAbstract *options, bool metrics)
{
    if (options->view())
        options->view()->requestUpdateLayout(metrics);
}
} // namespace

GridViewOptionsAbstract::GridViewOptionsAbstract(GridViewBase *view)
    : QObject(nullptr)
    , m_view(view)
{ }

GridViewOptionsAbstract::~GridViewOptionsAbstract() = default;

GridViewOptions::GridViewOptions(GridViewBase *view)
    : GridViewOptionsAbstract(view)
    , zvl_d_GridViewOptions(std::make_unique<GridViewOptionsPrivate>())
{
    zvl_d_GridViewOptions->groupsHeaderBrush = noiseBrush();
}

GridViewOptions::~GridViewOptions() = default;

void GridViewOptions::updateOptions(Changes changes)
{
    Q_D(GridViewOptions);
    QWidget *grid = gridOf(this);
    if (!grid)
        return;
    if (changes == All || changes == FontChanged) {
        d->cellFont = QFont(grid->font(), grid);
        if (changes == FontChanged)
            return;
    }
    QStyleOptionViewItem option;
    option.initFrom(grid);
    const QColor line = QColor::fromRgba(
        QRgb(grid->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, grid)));
    d->gridLinePen.setBrush(QBrush(line));
}

bool GridViewOptions::showWaitCursor() const
{
    return d_func()->showWaitCursor;
}

void GridViewOptions::setShowWaitCursor(bool show)
{
    d_func()->showWaitCursor = show;
}

bool GridViewOptions::groupsHeader() const
{
    return d_func()->groupsHeader;
}

void GridViewOptions::setGroupsHeader(bool show)
{
    Q_D(GridViewOptions);
    if (d->groupsHeader == show)
        return;
    d->groupsHeader = show;
    relayout(this, false);
}

GridViewLayoutOptions::RowStyle GridViewOptions::rowStyle() const
{
    return d_func()->rowStyle;
}

void GridViewOptions::setRowStyle(RowStyle style)
{
    Q_D(GridViewOptions);
    if (d->rowStyle == style)
        return;
    d->rowStyle = style;
    relayout(this, false);
}

Zarvel::LinesStyle GridViewOptions::gridLines() const
{
    return d_func()->gridLines;
}

void GridViewOptions::setGridLines(Zarvel::LinesStyle lines)
{
    d_func()->gridLines = lines;
    relayout(this, true);
}

QPen GridViewOptions::gridLinePen() const
{
    return d_func()->gridLinePen;
}

void GridViewOptions::setGridLinePen(const QPen &pen)
{
    d_func()->gridLinePen = pen;
    relayout(this, true);
}

int GridViewOptions::gridLineWidth() const
{
    return gridLinePen().width();
}

void GridViewOptions::setGridLineWidth(int width)
{
    Q_D(GridViewOptions);
    if (d->gridLinePen.width() == width)
        return;
    d->gridLinePen.setWidth(width);
    relayout(this, true);
}

int GridViewOptions::cellWidth() const
{
    return d_func()->cellWidth;
}

void GridViewOptions::setCellWidth(int width)
{
    d_func()->cellWidth = width;
    relayout(this, true);
}

int GridViewOptions::cellHeight() const
{
    return d_func()->cellHeight;
}

void GridViewOptions::setCellHeight(int height)
{
    d_func()->cellHeight = height;
    relayout(this, true);
}

QFont GridViewOptions::cellFont() const
{
    return d_func()->cellFont;
}

void GridViewOptions::setCellFont(const QFont &font)
{
    QWidget *grid = gridOf(this);
    d_func()->cellFont = grid ? QFont(font, grid) : font;
    relayout(this, true);
}

QFont GridViewOptions::groupRowFont(int depth) const
{
    Q_D(const GridViewOptions);
    const int key = depth < 0 ? -1 : depth;
    const auto stored = d->groupRowFonts.constFind(key);
    if (stored != d->groupRowFonts.cend())
        return stored->resolve(cellFont());
    return key == -1 ? cellFont() : groupRowFont(-1);
}

void GridViewOptions::setGroupRowFont(const QFont &font, int depth)
{
    QWidget *grid = gridOf(this);
    d_func()->groupRowFonts.insert(depth < 0 ? -1 : depth, grid ? QFont(font, grid) : font);
    relayout(this, true);
}

QBrush GridViewOptions::groupsHeaderBrush() const
{
    return d_func()->groupsHeaderBrush;
}

void GridViewOptions::setGroupsHeaderBrush(const QBrush &brush)
{
    d_func()->groupsHeaderBrush = brush;
}

QPen GridViewOptions::groupsHeaderBorderPen() const
{
    return d_func()->groupsHeaderBorderPen;
}

void GridViewOptions::setGroupsHeaderBorderPen(const QPen &pen)
{
    d_func()->groupsHeaderBorderPen = pen;
    relayout(this, true);
}

QColor GridViewOptions::backgroundColor() const
{
    const QWidget *grid = gridOf(this);
    return grid ? grid->palette().brush(grid->backgroundRole()).color() : QColor();
}

void GridViewOptions::setBackgroundColor(const QColor &color)
{
    QWidget *grid = gridOf(this);
    if (!grid)
        return;
    QPalette palette = grid->palette();
    palette.setBrush(grid->backgroundRole(), QBrush(color));
    grid->setPalette(palette);
}

bool GridViewOptions::isTransparentBackground() const
{
    return d_func()->transparentBackground;
}

void GridViewOptions::setTransparentBackground(bool transparent)
{
    Q_D(GridViewOptions);
    if (d->transparentBackground == transparent)
        return;
    d->transparentBackground = transparent;
    relayout(this, false);
}

bool GridViewOptions::zoomEnabled() const
{
    return d_func()->zoomEnabled;
}

void GridViewOptions::setZoomEnabled(bool enabled)
{
    Q_D(GridViewOptions);
    if (d->zoomEnabled == enabled)
        return;
    d->zoomEnabled = enabled;
    relayout(this, true);
}

double GridViewOptions::zoomFactor() const
{
    Q_D(const GridViewOptions);
    return d->zoomEnabled ? d->zoomFactor : 1.0;
}

void GridViewOptions::setZoomFactor(double factor)
{
    Q_D(GridViewOptions);
    factor = std::max(factor, 0.25);
    if (qFuzzyCompare(factor, d->zoomFactor))
        return;
    d->zoomFactor = factor;
    if (GridViewBase *v = view()) {
        Q_EMIT v->zoomChanged(int(std::lround(factor * 100)));
        v->requestUpdateLayout(true);
    }
}

bool GridViewOptions::isZoomIndicatorActive() const
{
    return d_func()->zoomIndicatorActive;
}

void GridViewOptions::setZoomIndicatorActive(bool active)
{
    d_func()->zoomIndicatorActive = active;
}

bool GridViewOptions::isMainMenuDisabled() const
{
    return d_func()->mainMenuDisabled;
}

void GridViewOptions::setMainMenuDisabled(bool disabled)
{
    d_func()->mainMenuDisabled = disabled;
}

GridViewOptions::SelectionPolicy GridViewOptions::selectionPolicy() const
{
    return d_func()->selectionPolicy;
}

void GridViewOptions::setSelectionPolicy(SelectionPolicy policy)
{
    d_func()->selectionPolicy = policy;
}

bool GridViewOptions::isMultiSelect() const
{
    const SelectionPolicy policy = selectionPolicy();
    return policy == MultiRowSelection || policy == MultiCellSelection;
}

bool GridViewOptions::alternatingRowColors() const
{
    return d_func()->alternatingRowColors;
}

void GridViewOptions::setAlternatingRowColors(bool alternate)
{
    d_func()->alternatingRowColors = alternate;
}

int GridViewOptions::groupRowHeight() const
{
    return d_func()->groupRowHeight;
}

void GridViewOptions::setGroupRowHeight(int height)
{
    Q_D(GridViewOptions);
    if (d->groupRowHeight == height)
        return;
    d->groupRowHeight = height;
    relayout(this, true);
}

GridViewLayoutOptions::GroupSummaryPlace GridViewOptions::groupSummaryPlace() const
{
    return d_func()->groupSummaryPlace;
}

void GridViewOptions::setGroupSummaryPlace(GroupSummaryPlace place)
{
    Q_D(GridViewOptions);
    if (d->groupSummaryPlace == place)
        return;
    d->groupSummaryPlace = place;
    relayout(this, true);
}

int GridViewOptions::keepGroupLevelExpanded() const
{
    return d_func()->keepGroupLevelExpanded;
}

void GridViewOptions::setGroupKeepLevelExpanded(int level)
{
    d_func()->keepGroupLevelExpanded = level;
}

bool GridViewOptions::keepFocusedRow() const
{
    return d_func()->keepFocusedRow;
}

void GridViewOptions::setKeepFocusedRow(bool keep)
{
    d_func()->keepFocusedRow = keep;
}

bool GridViewOptions::isPreviewRowEnabled() const
{
    return d_func()->previewRowEnabled;
}

void GridViewOptions::setPreviewRowEnabled(bool enabled)
{
    Q_D(GridViewOptions);
    if (d->previewRowEnabled == enabled)
        return;
    d->previewRowEnabled = enabled;
    if (view() && view()->layout())
        view()->layout()->updateCustomValuesCache(true);
    relayout(this, false);
}

GridViewLayoutOptions::PreviewRowExpandStyle GridViewOptions::previewRowExpandStyle() const
{
    return d_func()->previewRowExpandStyle;
}

void GridViewOptions::setPreviewRowExpandStyle(PreviewRowExpandStyle style)
{
    Q_D(GridViewOptions);
    if (d->previewRowExpandStyle == style)
        return;
    d->previewRowExpandStyle = style;
    if (view() && view()->layout())
        view()->layout()->updateCustomValuesCache(true);
    relayout(this, true);
}

bool GridViewOptions::rowAutoHeight() const
{
    return d_func()->rowAutoHeight;
}

void GridViewOptions::setRowAutoHeight(bool autoHeight)
{
    Q_D(GridViewOptions);
    if (d->rowAutoHeight == autoHeight)
        return;
    d->rowAutoHeight = autoHeight;
    relayout(this, true);
}
