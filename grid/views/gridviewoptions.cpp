// SPDX-License-Identifier: MIT
#include "gridviewoptions.h"
#include "gridbase.h"
#include "gridfindpanelinterface_p.h"
#include "gridstylesheetinfo.h"
#include "gridthememanager.h"
#include "gridviewbase.h"

#include <gridglobal.h>
#include <gridviewprimitivebase.h>

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/paintinghelpers.h>

#include <QtCore/qpointer.h>
#include <QtCore/qhash.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpixmap.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

#include <algorithm>
#include <cmath>

// Keeps the look and behaviour settings of a grid view and tells the view when a change needs a
// new layout. Setters write to one private data object, and many then ask the view for a layout
// pass, some of them only if the value differs. Getters for settings that the grid's style sheet
// can give ask the sheet first, so they may report something other than the value last set. A few
// settings have no field here and live on the grid widget or on the view's layout object. The view
// may be null, in which case values are still stored but nothing is laid out.
class GridViewOptionsPrivate
{
public:
    bool showWaitCursor = true;
    bool groupsHeader = true;
    GridViewLayoutOptions::RowStyle rowStyle = GridViewLayoutOptions::RowStyleNormal;
    Zarvel::LinesStyle gridLines = Zarvel::LinesBoth2D;
    // Gray is a starting colour; updateOptions() replaces the brush with the colour the widget
    // style gives and leaves width and line style alone.
    QPen gridLinePen = QPen(QBrush(Qt::gray), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // The getter hands out -1 as it stands; no default is worked out here.
    int cellWidth = -1;
    int cellHeight = -1;
    QFont cellFont;
    // Keyed by group depth. Key -1 holds the font for depths that have no entry of their own.
    QHash<int, QFont> groupRowFonts;
    // Filled in the constructor, because building the noise texture loads and paints a pixmap.
    QBrush groupsHeaderBrush;
    QPen groupsHeaderBorderPen = QPen(QBrush(Qt::transparent), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    bool transparentBackground = false;
    bool zoomEnabled = true;
    // Kept between 0.25 and ZvlGridMaxZoomFactor by its setter. It survives zoom being switched
    // off, when the getter reports 1.0 instead.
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
    Zarvel::ScrollBarsMode scrollBars = Zarvel::ScrollNone;
    Zarvel::ScrollItemStyle scrollRowStyle = Zarvel::ScrollByItem;
    bool columnAutoScroll = true;
    bool rowsAutoScroll = true;
    int columnHeight = -1;
    bool autoCreateColumns = true;
    bool modelDecoration = true;
    double selectedDecorationOpacity = 0.5;
    bool rubberBandSelection = true;
    QColor borderColor = QColor(Qt::black);
    // -1 means not set, and the getter then takes the height from the style's pixel metric. Zero
    // is a real height.
    int groupsHeaderHeight = -1;
    QString groupsHeaderText;
    bool filterEnabled = true;
    int filterPanelHeight = -1;
    bool columnFilterPopupStyled = true;
    bool dragEnabled = true;
    Qt::DropActions supportedDropActions = Qt::CopyAction | Qt::MoveAction;
    bool modelItemsDragEnabled = false;
    bool summaryMenuDisabled = false;
    QStringList findColumnList;
    Zarvel::ItemPosition newRowPlace = Zarvel::AtNone;
    QString newRowText;
    bool footerSummaryVisible = false;
    bool columnHidingEnabled = true;
    bool columnMovingEnabled = true;
    bool lastColumnMovingEnabled = false;
    bool columnHidingOnGroupingEnabled = true;
    bool rowRemoveEnabled = true;
    bool fastScrollEffect = false;
    bool focusFollowsMouse = false;
    int previewRowHeight = 50;
    QString previewRowText;
    Zarvel::HighlightEffect newRowHighlightEffect = Zarvel::FlashEffect;
    int newRowFlashInterval = 170;
    double newRowOpacity = 0.7;
    bool columnHeaderHints = true;
    QString findPanelPlaceholderText;
    bool allowFilterEditor = true;
    QFont columnFont;
    // A default-constructed pen stands for "not set"; columnPen() then builds one from the grid's
    // palette.
    QPen columnPen;
    // Keyed by the exact depth, negative ones too, with no shared entry such as the group fonts
    // have.
    QHash<int, QPalette> groupPalettes;
    bool sortEnabled = true;
    bool groupSortEnabled = true;
    bool groupingEnabled = true;
    // An invalid colour means not set, and the theme's colour is used.
    QColor groupsHeaderTextColor;
    QFont groupsHeaderTextFont;
    // Kept for the getter; the effect comes from the drag and drop switches that setDragDropMode()
    // sets along with it.
    QAbstractItemView::DragDropMode dragDropMode = QAbstractItemView::NoDragDrop;
    bool cellButtonAutoRaise = false;
    bool fieldChooserEnabled = true;
    bool findEnabled = true;
    bool focusFrameEnabled = true;
    bool gestureEnabled = false;
    // A pen equal to QPen(Qt::NoPen) stands for "not set" and makes the getter build a border from
    // the theme.
    QPen columnFilterPopupBorder = QPen(Qt::NoPen);
};

namespace
{
// The find panel takes the placeholder and the group header's look from
// the options as they change.
void updateFindPanel(const GridViewOptions *options)
{
    // Both the view and its find panel may be absent, and then there is nothing to refresh.
    // Callers must store the new value first, since the panel reads it back from the options.
    if (GridViewBase *view = options->view()) {
        if (GridFindPanelInterface *panel = view->findPanel())
            panel->updateOptions();
    }
}

// A faint noise over the grouping panel's own background.
QBrush noiseBrush()
{
    // A pixmap needs a running QGuiApplication, and so does creating the options, which calls
    // this.
    const QPixmap noise(QStringLiteral(":/res/acrylic_noise.png"));
    // If the image cannot be loaded, a transparent brush lets the panel's background show
    // unchanged.
    if (noise.isNull())
        return QBrush(Qt::transparent);
    // A brush has no opacity of its own, so the image is painted at 5 percent onto a clear pixmap
    // of the same size, and that pixmap becomes the texture. Without the transparent fill the new
    // pixmap's contents would be undefined.
    QPixmap texture(noise.size());
    texture.fill(Qt::transparent);
    QPainter painter(&texture);
    painter.setOpacity(0.05);
    painter.drawPixmap(texture.rect(), noise);
    // The drawing has to be finished before the pixmap is handed to the brush.
    painter.end();
    return QBrush(texture);
}

// Null when there is no view or the view has no grid; callers check before they use the widget.
QWidget *gridOf(const GridViewOptionsAbstract *options)
{
    return options->view() ? options->view()->grid() : nullptr;
}

// A value the grid's style sheet set; it takes precedence over the option.
const QVariant &styled(const GridViewOptionsAbstract *options, GridStyleSheetInfo::PropID id)
{
    // Callers take an invalid QVariant to mean that the sheet does not set the property. Without a
    // view the lookup is made for a null grid.
    return GridStyleSheetInfo::getProperty(options->view() ? options->view()->grid() : nullptr, id);
}

// Pass true for metrics when sizes have to be worked out again, as after a change of font, row
// height or line width; pass false when a pass over the existing metrics is enough. Without a view
// this does nothing.
void relayout(const GridViewOptionsAbstract *options, bool metrics)
{
    if (options->view())
        options->view()->requestUpdateLayout(metrics);
}
} // namespace

// The view is told about the options while only this base part exists. The derived class and its
// private data are built afterwards, so optionsCreated() must not use them. The object has no
// QObject parent that would delete it.
GridViewOptionsAbstract::GridViewOptionsAbstract(GridViewBase *view)
    : QObject(nullptr)
    , m_view(view)
{
    if (view)
        view->optionsCreated(this);
}

GridViewOptionsAbstract::~GridViewOptionsAbstract() = default;

// The private data is created before the body runs, as the body and the accessors reach it through
// Q_D. Cell and column fonts stay default fonts until updateOptions() takes them from the grid.
GridViewOptions::GridViewOptions(GridViewBase *view)
    : GridViewOptionsAbstract(view)
    , zvl_d_GridViewOptions(std::make_unique<GridViewOptionsPrivate>())
{
    Q_D(GridViewOptions);
    d->groupsHeaderBrush = noiseBrush();
    // The texts are translated once, here. A later change of language leaves them as they are
    // until a setter replaces them.
    d->groupsHeaderText = GridBase::tr_compatible(ZvlGridHeaderString);
    d->newRowText = GridBase::tr_compatible(ZvlAddNewRowString);
    d->previewRowText = GridBase::tr_compatible(ZvlGridPreviewRowString);
    d->findPanelPlaceholderText = GridBase::tr_compatible(ZvlGridFindPlaceholderTextString);
    // Without a grid the font stays a default QFont. updateOptions() does not refresh it, so a
    // later change of the grid's font does not reach it that way.
    if (QWidget *grid = gridOf(this))
        d->groupsHeaderTextFont = grid->font();
}

GridViewOptions::~GridViewOptions()
{
    // The grid outlives its views: what the options switched on it goes.
    if (QWidget *grid = gridOf(this)) {
        // Drop acceptance and touch events are attributes of the widgets and not of the private
        // data, so they would outlast this object. The cleanup depends on view() still leading to
        // the grid at this point.
        grid->setAcceptDrops(false);
        if (GridBase *base = qobject_cast<GridBase *>(grid))
            base->viewport()->setAttribute(Qt::WA_AcceptTouchEvents, false);
    }
}

// Takes over fonts and line colour from the grid. FontChanged refreshes the two fonts and stops,
// All does both parts, and another value refreshes the line colour alone. Values set earlier
// through setCellFont(), setColumnFont() or setGridLineColor() are overwritten by the part that
// runs.
void GridViewOptions::updateOptions(Changes changes)
{
    Q_D(GridViewOptions);
    QWidget *grid = gridOf(this);
    if (!grid)
        return;
    if (changes == All || changes == FontChanged) {
        // Building the font with the grid as paint device fits it to that widget's resolution.
        d->columnFont = QFont(grid->font(), grid);
        d->cellFont = QFont(grid->font(), grid);
        if (changes == FontChanged)
            return;
    }
    // The style may answer by palette and widget state, so the option is filled from the grid
    // before the hint is asked for.
    QStyleOptionViewItem option;
    option.initFrom(grid);
    // The hint comes back as an int holding packed ARGB. It is cast to the unsigned QRgb, and
    // fromRgba() keeps its alpha, which the plain QColor constructor would drop.
    const QColor line = QColor::fromRgba(
        QRgb(grid->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, grid)));
    d->gridLinePen.setBrush(QBrush(line));
}

bool GridViewOptions::showWaitCursor() const
{
    Q_D(const GridViewOptions);
    return d->showWaitCursor;
}

void GridViewOptions::setShowWaitCursor(bool show)
{
    Q_D(GridViewOptions);
    d->showWaitCursor = show;
}

bool GridViewOptions::groupsHeader() const
{
    Q_D(const GridViewOptions);
    return d->groupsHeader;
}

// An unchanged value returns early, so setting the same state again costs no layout pass. Other
// setters below follow the same pattern.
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
    Q_D(const GridViewOptions);
    return d->rowStyle;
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
    Q_D(const GridViewOptions);
    return d->gridLines;
}

// Has no test for an equal value, so each call asks for a layout with new metrics.
void GridViewOptions::setGridLines(Zarvel::LinesStyle lines)
{
    Q_D(GridViewOptions);
    d->gridLines = lines;
    relayout(this, true);
}

// The sheet can replace the width alone; colour and line style come from the stored pen. With a
// stored width of 1 and a sheet width of 3, the result is the stored pen drawn 3 wide.
QPen GridViewOptions::gridLinePen() const
{
    Q_D(const GridViewOptions);
    QPen pen = d->gridLinePen;
    const QVariant &width = styled(this, GridStyleSheetInfo::GridLineWidth);
    if (width.isValid())
        pen.setWidth(width.toInt());
    return pen;
}

void GridViewOptions::setGridLinePen(const QPen &pen)
{
    Q_D(GridViewOptions);
    d->gridLinePen = pen;
    relayout(this, true);
}

// Goes through gridLinePen() so that a width from the style sheet counts here too.
int GridViewOptions::gridLineWidth() const
{
    return gridLinePen().width();
}

void GridViewOptions::setGridLineWidth(int width)
{
    Q_D(GridViewOptions);
    // Compares with the stored width and not with the one in effect. With 1 stored and 3 from the
    // sheet, setting 3 is still a change and is stored, though the getter reported 3 already.
    if (d->gridLinePen.width() == width)
        return;
    d->gridLinePen.setWidth(width);
    relayout(this, true);
}

int GridViewOptions::cellWidth() const
{
    Q_D(const GridViewOptions);
    return d->cellWidth;
}

void GridViewOptions::setCellWidth(int width)
{
    Q_D(GridViewOptions);
    d->cellWidth = width;
    relayout(this, true);
}

// The sheet's height wins even after setCellHeight(); the stored value shows again once the sheet
// no longer sets one.
int GridViewOptions::cellHeight() const
{
    Q_D(const GridViewOptions);
    const QVariant &height = styled(this, GridStyleSheetInfo::CellHeight);
    if (height.isValid())
        return height.toInt();
    return d->cellHeight;
}

void GridViewOptions::setCellHeight(int height)
{
    Q_D(GridViewOptions);
    d->cellHeight = height;
    relayout(this, true);
}

QFont GridViewOptions::cellFont() const
{
    Q_D(const GridViewOptions);
    return d->cellFont;
}

void GridViewOptions::setCellFont(const QFont &font)
{
    Q_D(GridViewOptions);
    QWidget *grid = gridOf(this);
    // Tied to the grid's resolution as in updateOptions(); without a grid the font is stored as
    // given.
    d->cellFont = grid ? QFont(font, grid) : font;
    relayout(this, true);
}

// Looks for the depth's own font, then the shared one under -1, then the cell font. With fonts
// stored for -1 and 0, depth 0 gets its own, depth 2 gets the shared one, and depth -5 is treated
// as -1.
QFont GridViewOptions::groupRowFont(int depth) const
{
    Q_D(const GridViewOptions);
    const int key = depth < 0 ? -1 : depth;
    const auto stored = d->groupRowFonts.constFind(key);
    // resolve() fills in the attributes the stored font leaves unset, so a font that sets bold
    // alone keeps the family and size of the cells.
    if (stored != d->groupRowFonts.cend())
        return stored->resolve(cellFont());
    // The recursion goes one step at most, because the call with -1 ends in either a stored font
    // or the cell font.
    return key == -1 ? cellFont() : groupRowFont(-1);
}

void GridViewOptions::setGroupRowFont(const QFont &font, int depth)
{
    Q_D(GridViewOptions);
    QWidget *grid = gridOf(this);
    // Negative depths fold to -1 just as in the getter; otherwise a font stored for -5 would not
    // be found again.
    d->groupRowFonts.insert(depth < 0 ? -1 : depth, grid ? QFont(font, grid) : font);
    relayout(this, true);
}

// A brush from the sheet replaces the stored one as a whole.
QBrush GridViewOptions::groupsHeaderBrush() const
{
    Q_D(const GridViewOptions);
    const QVariant &brush = styled(this, GridStyleSheetInfo::HeaderBrush);
    if (brush.isValid())
        return qvariant_cast<QBrush>(brush);
    return d->groupsHeaderBrush;
}

void GridViewOptions::setGroupsHeaderBrush(const QBrush &brush)
{
    Q_D(GridViewOptions);
    d->groupsHeaderBrush = brush;
}

// Style, colour and width are overridden one by one. A sheet that gives a size of 2 and nothing
// else widens the stored pen and keeps its colour, which starts out transparent, so the border
// stays unseen until a colour is set as well.
QPen GridViewOptions::groupsHeaderBorderPen() const
{
    Q_D(const GridViewOptions);
    QPen pen = d->groupsHeaderBorderPen;
    // The sheet holds the style as a CSS value, which has to be converted to Qt's pen style first.
    if (const QVariant &style = styled(this, GridStyleSheetInfo::HeaderBorderStyle); style.isValid())
        pen.setStyle(QtCssValue_to_QtPenStyle(style.toInt()));
    if (const QVariant &color = styled(this, GridStyleSheetInfo::HeaderBorderColor); color.isValid())
        pen.setColor(qvariant_cast<QColor>(color));
    if (const QVariant &width = styled(this, GridStyleSheetInfo::HeaderBorderSize); width.isValid())
        pen.setWidth(width.toInt());
    return pen;
}

void GridViewOptions::setGroupsHeaderBorderPen(const QPen &pen)
{
    Q_D(GridViewOptions);
    d->groupsHeaderBorderPen = pen;
    relayout(this, true);
}

// Falls back from the sheet to the grid's palette, under the role the grid uses for its
// background. Without a grid the result is an invalid colour, which callers can test with
// isValid().
QColor GridViewOptions::backgroundColor() const
{
    const QVariant &color = styled(this, GridStyleSheetInfo::ViewBackgroundColor);
    if (color.isValid())
        return qvariant_cast<QColor>(color);
    const QWidget *grid = gridOf(this);
    return grid ? grid->palette().brush(grid->backgroundRole()).color() : QColor();
}

// There is no field for this: the colour goes into the grid's own palette, which cellPalette()
// also returns. A colour from the style sheet still takes precedence in the getter, and without a
// grid the call has no effect.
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
    Q_D(const GridViewOptions);
    return d->transparentBackground;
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
    Q_D(const GridViewOptions);
    return d->zoomEnabled;
}

// The stored factor is not touched. With 1.5 stored, switching zoom off makes zoomFactor() report
// 1.0, and switching it on again brings back 1.5.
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
    // Not a number would pass every comparison and reach the painters; the
    // zoom steps stop at the largest factor, so a setter may not pass it.
    if (!std::isfinite(factor))
        return;
    // The range is applied before the comparison, so asking for 0.1 while the factor is already
    // 0.25 changes nothing and emits no signal.
    factor = std::clamp(factor, 0.25, ZvlGridMaxZoomFactor);
    // qFuzzyCompare() is unreliable near zero, but both values are at least 0.25 here.
    if (qFuzzyCompare(factor, d->zoomFactor))
        return;
    // Stored before the signal goes out, so a receiver that reads the options finds the new
    // factor.
    d->zoomFactor = factor;
    // The signal carries whole percent, 1.25 giving 125. Rounding matters: 0.29 * 100 comes out
    // just below 29 in floating point, and plain truncation would report 28.
    if (QPointer<GridViewBase> v = view()) {
        // A receiver may delete the view, these options with it.
        Q_EMIT v->zoomChanged(int(std::lround(factor * 100)));
        // After the signal neither the private data nor this object may be touched, only the
        // guarded pointer.
        if (v)
            v->requestUpdateLayout(true);
    }
}

bool GridViewOptions::isZoomIndicatorActive() const
{
    Q_D(const GridViewOptions);
    return d->zoomIndicatorActive;
}

void GridViewOptions::setZoomIndicatorActive(bool active)
{
    Q_D(GridViewOptions);
    d->zoomIndicatorActive = active;
}

bool GridViewOptions::isMainMenuDisabled() const
{
    Q_D(const GridViewOptions);
    return d->mainMenuDisabled;
}

void GridViewOptions::setMainMenuDisabled(bool disabled)
{
    Q_D(GridViewOptions);
    d->mainMenuDisabled = disabled;
}

GridViewOptions::SelectionPolicy GridViewOptions::selectionPolicy() const
{
    Q_D(const GridViewOptions);
    return d->selectionPolicy;
}

void GridViewOptions::setSelectionPolicy(SelectionPolicy policy)
{
    Q_D(GridViewOptions);
    if (d->selectionPolicy == policy)
        return;
    d->selectionPolicy = policy;
    // The row selection marks turn from radio buttons to check boxes, and
    // the select-all mark comes or goes.
    relayout(this, false);
}

// A new policy that allows several selected items has to be added here; a policy not named counts
// as single selection.
bool GridViewOptions::isMultiSelect() const
{
    const SelectionPolicy policy = selectionPolicy();
    return policy == MultiRowSelection || policy == MultiCellSelection;
}

bool GridViewOptions::alternatingRowColors() const
{
    Q_D(const GridViewOptions);
    return d->alternatingRowColors;
}

void GridViewOptions::setAlternatingRowColors(bool alternate)
{
    Q_D(GridViewOptions);
    d->alternatingRowColors = alternate;
}

int GridViewOptions::groupRowHeight() const
{
    Q_D(const GridViewOptions);
    return d->groupRowHeight;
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
    Q_D(const GridViewOptions);
    return d->groupSummaryPlace;
}

void GridViewOptions::setGroupSummaryPlace(GroupSummaryPlace place)
{
    Q_D(GridViewOptions);
    if (d->groupSummaryPlace == place)
        return;
    d->groupSummaryPlace = place;
    relayout(this, true);
}

// A level from the style sheet wins over the stored one.
int GridViewOptions::keepGroupLevelExpanded() const
{
    Q_D(const GridViewOptions);
    const QVariant &level = styled(this, GridStyleSheetInfo::KeepGroupLevelExpanded);
    if (level.isValid())
        return level.toInt();
    return d->keepGroupLevelExpanded;
}

// Only stores the level; groups are neither expanded nor collapsed by this call.
void GridViewOptions::setGroupKeepLevelExpanded(int level)
{
    Q_D(GridViewOptions);
    d->keepGroupLevelExpanded = level;
}

bool GridViewOptions::keepFocusedRow() const
{
    Q_D(const GridViewOptions);
    return d->keepFocusedRow;
}

void GridViewOptions::setKeepFocusedRow(bool keep)
{
    Q_D(GridViewOptions);
    d->keepFocusedRow = keep;
}

bool GridViewOptions::isPreviewRowEnabled() const
{
    Q_D(const GridViewOptions);
    return d->previewRowEnabled;
}

// The new state is stored first, then the layout object updates its custom values cache, and the
// layout pass is requested last. The view may not have a layout object yet, and then the cache
// step is skipped.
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
    Q_D(const GridViewOptions);
    return d->previewRowExpandStyle;
}

// Same order as in setPreviewRowEnabled(), but here the metrics are worked out again as well.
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

// The sheet can switch this on or off; its false also overrides a stored true.
bool GridViewOptions::rowAutoHeight() const
{
    Q_D(const GridViewOptions);
    const QVariant &autoHeight = styled(this, GridStyleSheetInfo::RowAutoHeight);
    if (autoHeight.isValid())
        return autoHeight.toBool();
    return d->rowAutoHeight;
}

void GridViewOptions::setRowAutoHeight(bool autoHeight)
{
    Q_D(GridViewOptions);
    // The test is against the stored flag, so a change made while the sheet decides is kept and
    // still asks for a layout.
    if (d->rowAutoHeight == autoHeight)
        return;
    d->rowAutoHeight = autoHeight;
    relayout(this, true);
}

Zarvel::ScrollBarsMode GridViewOptions::scrollBars() const
{
    Q_D(const GridViewOptions);
    return d->scrollBars;
}

void GridViewOptions::setScrollBars(Zarvel::ScrollBarsMode value)
{
    Q_D(GridViewOptions);
    d->scrollBars = value;
}

Zarvel::ScrollItemStyle GridViewOptions::scrollRowStyle() const
{
    Q_D(const GridViewOptions);
    return d->scrollRowStyle;
}

void GridViewOptions::setScrollRowStyle(Zarvel::ScrollItemStyle value)
{
    Q_D(GridViewOptions);
    if (d->scrollRowStyle == value)
        return;
    d->scrollRowStyle = value;
    relayout(this, false);
}

bool GridViewOptions::columnAutoScroll() const
{
    Q_D(const GridViewOptions);
    return d->columnAutoScroll;
}

void GridViewOptions::setColumnAutoScroll(bool value)
{
    Q_D(GridViewOptions);
    d->columnAutoScroll = value;
}

bool GridViewOptions::rowsAutoScroll() const
{
    Q_D(const GridViewOptions);
    return d->rowsAutoScroll;
}

void GridViewOptions::setRowsAutoScroll(bool value)
{
    Q_D(GridViewOptions);
    d->rowsAutoScroll = value;
}

// A height from the sheet wins; otherwise the stored value is returned, including the starting -1.
int GridViewOptions::columnHeight() const
{
    Q_D(const GridViewOptions);
    const QVariant &height = styled(this, GridStyleSheetInfo::ColumnHeight);
    if (height.isValid())
        return height.toInt();
    return d->columnHeight;
}

void GridViewOptions::setColumnHeight(int value)
{
    Q_D(GridViewOptions);
    d->columnHeight = value;
    relayout(this, true);
}

bool GridViewOptions::autoCreateColumns() const
{
    Q_D(const GridViewOptions);
    return d->autoCreateColumns;
}

void GridViewOptions::setAutoCreateColumns(bool value)
{
    Q_D(GridViewOptions);
    d->autoCreateColumns = value;
}

bool GridViewOptions::modelDecoration() const
{
    Q_D(const GridViewOptions);
    return d->modelDecoration;
}

void GridViewOptions::setModelDecoration(bool value)
{
    Q_D(GridViewOptions);
    if (d->modelDecoration == value)
        return;
    d->modelDecoration = value;
    relayout(this, true);
}

double GridViewOptions::selectedDecorationOpacity() const
{
    Q_D(const GridViewOptions);
    return d->selectedDecorationOpacity;
}

void GridViewOptions::setSelectedDecorationOpacity(double value)
{
    Q_D(GridViewOptions);
    d->selectedDecorationOpacity = value;
}

bool GridViewOptions::rubberBandSelection() const
{
    Q_D(const GridViewOptions);
    return d->rubberBandSelection;
}

void GridViewOptions::setRubberBandSelection(bool value)
{
    Q_D(GridViewOptions);
    d->rubberBandSelection = value;
}

QColor GridViewOptions::borderColor() const
{
    Q_D(const GridViewOptions);
    return d->borderColor;
}

void GridViewOptions::setBorderColor(const QColor &value)
{
    Q_D(GridViewOptions);
    d->borderColor = value;
}

// Three sources in order: the sheet, the value set, the style's metric. A sheet height of 40 gives
// 40 whatever is stored; with no sheet value, a stored 0 gives 0 and a stored -1 gives the metric.
int GridViewOptions::groupsHeaderHeight() const
{
    Q_D(const GridViewOptions);
    const QVariant &height = styled(this, GridStyleSheetInfo::HeaderHeight);
    if (height.isValid())
        return height.toInt();
    if (d->groupsHeaderHeight != -1)
        return d->groupsHeaderHeight;
    return zvl_getPixelMetric(CommonStyle::PM_GridGroupPanelHeight, gridOf(this));
}

// Setting -1 goes back to the height from the style.
void GridViewOptions::setGroupsHeaderHeight(int value)
{
    Q_D(GridViewOptions);
    if (d->groupsHeaderHeight == value)
        return;
    d->groupsHeaderHeight = value;
    relayout(this, true);
}

QString GridViewOptions::groupsHeaderText() const
{
    Q_D(const GridViewOptions);
    return d->groupsHeaderText;
}

void GridViewOptions::setGroupsHeaderText(const QString &value)
{
    Q_D(GridViewOptions);
    d->groupsHeaderText = value;
}

bool GridViewOptions::isFilterEnabled() const
{
    Q_D(const GridViewOptions);
    return d->filterEnabled;
}

void GridViewOptions::setFilterEnabled(bool value)
{
    Q_D(GridViewOptions);
    if (d->filterEnabled == value)
        return;
    d->filterEnabled = value;
    relayout(this, false);
}

int GridViewOptions::filterPanelHeight() const
{
    Q_D(const GridViewOptions);
    return d->filterPanelHeight;
}

void GridViewOptions::setFilterPanelHeight(int value)
{
    Q_D(GridViewOptions);
    if (d->filterPanelHeight == value)
        return;
    d->filterPanelHeight = value;
    relayout(this, false);
}

// The flag is kept by the layout object, not here; without a view or a layout the answer is false.
bool GridViewOptions::filterAutoHide() const
{
    const GridViewBase *v = view();
    const GridViewPrimitiveBase *layout = v ? v->layout() : nullptr;
    return layout && layout->isFooterAutoHide();
}

// Without a layout object there is nowhere to keep the flag, and the call has no effect. The
// options hold no copy that could be handed to another layout object later.
void GridViewOptions::setFilterAutoHide(bool autoHide)
{
    GridViewBase *v = view();
    GridViewPrimitiveBase *layout = v ? v->layout() : nullptr;
    if (!layout)
        return;
    layout->setFooterAutoHide(autoHide);
    relayout(this, false);
}

bool GridViewOptions::columnFilterPopupStyled() const
{
    Q_D(const GridViewOptions);
    return d->columnFilterPopupStyled;
}

void GridViewOptions::setColumnFilterPopupStyled(bool value)
{
    Q_D(GridViewOptions);
    if (d->columnFilterPopupStyled == value)
        return;
    d->columnFilterPopupStyled = value;
    relayout(this, false);
}

bool GridViewOptions::dragEnabled() const
{
    Q_D(const GridViewOptions);
    return d->dragEnabled;
}

// setDragDropMode() also writes this flag. Calling this directly leaves the stored drag and drop
// mode as it was.
void GridViewOptions::setDragEnabled(bool value)
{
    Q_D(GridViewOptions);
    d->dragEnabled = value;
}

Qt::DropActions GridViewOptions::supportedDropActions() const
{
    Q_D(const GridViewOptions);
    return d->supportedDropActions;
}

void GridViewOptions::setSupportedDropActions(Qt::DropActions value)
{
    Q_D(GridViewOptions);
    d->supportedDropActions = value;
}

bool GridViewOptions::modelItemsDragEnabled() const
{
    Q_D(const GridViewOptions);
    return d->modelItemsDragEnabled;
}

void GridViewOptions::setModelItemsDragEnabled(bool value)
{
    Q_D(GridViewOptions);
    d->modelItemsDragEnabled = value;
}

bool GridViewOptions::isSummaryMenuDisabled() const
{
    Q_D(const GridViewOptions);
    return d->summaryMenuDisabled;
}

void GridViewOptions::setSummaryMenuDisabled(bool value)
{
    Q_D(GridViewOptions);
    d->summaryMenuDisabled = value;
}

QStringList GridViewOptions::findColumnList() const
{
    Q_D(const GridViewOptions);
    return d->findColumnList;
}

void GridViewOptions::setFindColumnList(const QStringList &value)
{
    Q_D(GridViewOptions);
    d->findColumnList = value;
}

Zarvel::ItemPosition GridViewOptions::newRowPlace() const
{
    Q_D(const GridViewOptions);
    return d->newRowPlace;
}

void GridViewOptions::setNewRowPlace(Zarvel::ItemPosition value)
{
    Q_D(GridViewOptions);
    if (d->newRowPlace == value)
        return;
    d->newRowPlace = value;
    relayout(this, false);
}

QString GridViewOptions::newRowText() const
{
    Q_D(const GridViewOptions);
    return d->newRowText;
}

// Stores the text without asking for a layout, unlike setPreviewRowText().
void GridViewOptions::setNewRowText(const QString &value)
{
    Q_D(GridViewOptions);
    d->newRowText = value;
}

bool GridViewOptions::isFooterSummaryVisible() const
{
    Q_D(const GridViewOptions);
    return d->footerSummaryVisible;
}

void GridViewOptions::setFooterSummaryVisible(bool value)
{
    Q_D(GridViewOptions);
    if (d->footerSummaryVisible == value)
        return;
    d->footerSummaryVisible = value;
    relayout(this, true);
}

bool GridViewOptions::isColumnHidingEnabled() const
{
    Q_D(const GridViewOptions);
    return d->columnHidingEnabled;
}

void GridViewOptions::setColumnHidingEnabled(bool value)
{
    Q_D(GridViewOptions);
    d->columnHidingEnabled = value;
}

bool GridViewOptions::isColumnMovingEnabled() const
{
    Q_D(const GridViewOptions);
    return d->columnMovingEnabled;
}

void GridViewOptions::setColumnMovingEnabled(bool value)
{
    Q_D(GridViewOptions);
    d->columnMovingEnabled = value;
}

bool GridViewOptions::isLastColumnMovingEnabled() const
{
    Q_D(const GridViewOptions);
    return d->lastColumnMovingEnabled;
}

void GridViewOptions::setLastColumnMovingEnabled(bool value)
{
    Q_D(GridViewOptions);
    d->lastColumnMovingEnabled = value;
}

bool GridViewOptions::isColumnHidingOnGroupingEnabled() const
{
    Q_D(const GridViewOptions);
    return d->columnHidingOnGroupingEnabled;
}

void GridViewOptions::setColumnHidingOnGroupingEnabled(bool value)
{
    Q_D(GridViewOptions);
    d->columnHidingOnGroupingEnabled = value;
}

bool GridViewOptions::rowRemoveEnabled() const
{
    Q_D(const GridViewOptions);
    return d->rowRemoveEnabled;
}

void GridViewOptions::setRowRemoveEnabled(bool value)
{
    Q_D(GridViewOptions);
    if (d->rowRemoveEnabled == value)
        return;
    d->rowRemoveEnabled = value;
    relayout(this, false);
}

bool GridViewOptions::fastScrollEffect() const
{
    Q_D(const GridViewOptions);
    return d->fastScrollEffect;
}

void GridViewOptions::setFastScrollEffect(bool value)
{
    Q_D(GridViewOptions);
    d->fastScrollEffect = value;
}

bool GridViewOptions::isFocusFollowsMouse() const
{
    Q_D(const GridViewOptions);
    return d->focusFollowsMouse;
}

void GridViewOptions::setFocusFollowsMouse(bool value)
{
    Q_D(GridViewOptions);
    d->focusFollowsMouse = value;
}

int GridViewOptions::previewRowHeight() const
{
    Q_D(const GridViewOptions);
    return d->previewRowHeight;
}

void GridViewOptions::setPreviewRowHeight(int value)
{
    Q_D(GridViewOptions);
    if (d->previewRowHeight == value)
        return;
    d->previewRowHeight = value;
    relayout(this, true);
}

QString GridViewOptions::previewRowText() const
{
    Q_D(const GridViewOptions);
    return d->previewRowText;
}

// The text change asks for new metrics too, not just for a fresh pass.
void GridViewOptions::setPreviewRowText(const QString &value)
{
    Q_D(GridViewOptions);
    if (d->previewRowText == value)
        return;
    d->previewRowText = value;
    relayout(this, true);
}

Zarvel::HighlightEffect GridViewOptions::newRowHighlightEffect() const
{
    Q_D(const GridViewOptions);
    return d->newRowHighlightEffect;
}

void GridViewOptions::setNewRowHighlightEffect(Zarvel::HighlightEffect value)
{
    Q_D(GridViewOptions);
    d->newRowHighlightEffect = value;
}

int GridViewOptions::newRowFlashInterval() const
{
    Q_D(const GridViewOptions);
    return d->newRowFlashInterval;
}

void GridViewOptions::setNewRowFlashInterval(int value)
{
    Q_D(GridViewOptions);
    d->newRowFlashInterval = value;
}

double GridViewOptions::newRowOpacity() const
{
    Q_D(const GridViewOptions);
    return d->newRowOpacity;
}

void GridViewOptions::setNewRowOpacity(double value)
{
    Q_D(GridViewOptions);
    d->newRowOpacity = value;
}

bool GridViewOptions::columnHeaderHints() const
{
    Q_D(const GridViewOptions);
    return d->columnHeaderHints;
}

void GridViewOptions::setColumnHeaderHints(bool value)
{
    Q_D(GridViewOptions);
    d->columnHeaderHints = value;
}

QString GridViewOptions::findPanelPlaceholderText() const
{
    Q_D(const GridViewOptions);
    return d->findPanelPlaceholderText;
}

// The text is stored before the panel is told, as the panel takes it from these options.
void GridViewOptions::setFindPanelPlaceholderText(const QString &value)
{
    Q_D(GridViewOptions);
    d->findPanelPlaceholderText = value;
    updateFindPanel(this);
}

bool GridViewOptions::allowFilterEditor() const
{
    Q_D(const GridViewOptions);
    return d->allowFilterEditor;
}

void GridViewOptions::setAllowFilterEditor(bool value)
{
    Q_D(GridViewOptions);
    if (d->allowFilterEditor == value)
        return;
    d->allowFilterEditor = value;
    relayout(this, false);
}

QFont GridViewOptions::columnFont() const
{
    Q_D(const GridViewOptions);
    return d->columnFont;
}

// Replaced by the grid's font when updateOptions() next runs for All or FontChanged.
void GridViewOptions::setColumnFont(const QFont &font)
{
    Q_D(GridViewOptions);
    d->columnFont = font;
    relayout(this, true);
}

// The fallback is built at each call, so it follows changes of the grid's palette; without a grid
// it is black. Setting a pen equal to QPen() counts as not set and brings the fallback back.
QPen GridViewOptions::columnPen() const
{
    Q_D(const GridViewOptions);
    if (d->columnPen != QPen())
        return d->columnPen;
    const QWidget *grid = gridOf(this);
    const QBrush text = grid ? grid->palette().brush(QPalette::Text) : QBrush(Qt::black);
    return QPen(text, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

void GridViewOptions::setColumnPen(const QPen &pen)
{
    Q_D(GridViewOptions);
    d->columnPen = pen;
}

QColor GridViewOptions::gridLineColor() const
{
    return gridLinePen().color();
}

void GridViewOptions::setGridLineColor(const QColor &color)
{
    // The cells take their line pen when they are laid out: a shown view
    // draws the new colour only after a layout pass.
    Q_D(GridViewOptions);
    d->gridLinePen.setColor(color);
    relayout(this, true);
}

QBrush GridViewOptions::gridLineBrush() const
{
    return gridLinePen().brush();
}

// Replaces colour and pattern together while the pen's width and style stay.
void GridViewOptions::setGridLineBrush(const QBrush &brush)
{
    Q_D(GridViewOptions);
    d->gridLinePen.setBrush(brush);
    relayout(this, true);
}

// This is the palette of the whole grid widget, so the background colour read and set above
// belongs to it as well.
QPalette GridViewOptions::cellPalette() const
{
    const QWidget *grid = gridOf(this);
    return grid ? grid->palette() : QPalette();
}

// Nothing is stored in the options, so without a grid the palette is lost.
void GridViewOptions::setCellPalette(const QPalette &palette)
{
    if (QWidget *grid = gridOf(this))
        grid->setPalette(palette);
}

// Built in layers, later ones winning: the theme's shade palette or the cells' palette, a Dark
// colour computed from the depth, the roles of a palette stored for this depth, and last the style
// sheet's colour for the level.
QPalette GridViewOptions::groupPalette(int depth) const
{
    Q_D(const GridViewOptions);
    const GridThemeManager *theme = GridBase::themeManager();
    const bool shaded = theme->hasShadeColor();
    QPalette palette = shaded ? theme->shadePalette() : cellPalette();
    const QColor base = palette.color(shaded ? QPalette::Light : QPalette::Window);
    // BrightText is set in both cases, so users of the palette can read one role whether or not
    // the theme has a shade colour.
    palette.setBrush(QPalette::BrightText, QBrush(palette.color(shaded ? QPalette::BrightText : QPalette::ButtonText)));
    // Brings the depth into 0 to 9, so the shades repeat every ten levels: 13 gives 3. Adding 10
    // is needed because % keeps the sign in C++: -1 gives 9 and not -1.
    const int k = ((depth % 10) + 10) % 10;
    // On a light base the factor falls from 200 at k = 0 to 20 at k = 9. It is 140 at k = 3 and
    // 100 at k = 5, which leaves the base as it is; below 100 darker() returns a lighter colour.
    // On a dark base it rises from 120 to 300. Both ranges stay above zero, as QColor requires.
    const QColor dark = zvl_isColorLight(base) ? base.darker(200 - 20 * k) : base.lighter(120 + 20 * k);
    palette.setBrush(QPalette::Dark, QBrush(dark));
    // Looked up by the depth itself and not by k: depth 13 shares its computed shade with depth 3
    // but not a palette stored for 3.
    const auto stored = d->groupPalettes.constFind(depth);
    // Roles the stored palette does not set are filled from the computed one, so a palette that
    // sets only the text keeps the computed Dark colour.
    if (stored != d->groupPalettes.cend())
        palette = stored->resolve(palette);
    // The style sheet colours the first eight levels only.
    if (depth >= 0 && depth < 8) {
        // Relies on the eight level ids following each other in the enum: depth 3 is
        // GroupColorLevel0 + 3. The range check keeps other depths from landing on unrelated
        // properties.
        const auto id = GridStyleSheetInfo::PropID(GridStyleSheetInfo::GroupColorLevel0 + depth);
        if (const QVariant &color = styled(this, id); color.isValid())
            palette.setBrush(QPalette::Dark, QBrush(qvariant_cast<QColor>(color)));
    }
    return palette;
}

// Replaces an earlier palette for the same depth. No layout pass is requested.
void GridViewOptions::setGroupPalette(int depth, const QPalette &palette)
{
    Q_D(GridViewOptions);
    d->groupPalettes.insert(depth, palette);
}

bool GridViewOptions::isSortEnabled() const
{
    Q_D(const GridViewOptions);
    return d->sortEnabled;
}

// The flag is stored before the sorting is cleared, so code reached from clearSorting() sees the
// new state. Switching on again does not bring the former sorting back. There is no test for an
// equal value, so a second call with false clears once more.
void GridViewOptions::setSortEnabled(bool enabled)
{
    Q_D(GridViewOptions);
    d->sortEnabled = enabled;
    if (!enabled && view())
        view()->clearSorting();
}

bool GridViewOptions::isGroupSortEnabled() const
{
    Q_D(const GridViewOptions);
    return d->groupSortEnabled;
}

// Switching this off clears the sorting through the same call as setSortEnabled(), not a part of
// it that belongs to groups.
void GridViewOptions::setGroupSortEnabled(bool enabled)
{
    Q_D(GridViewOptions);
    d->groupSortEnabled = enabled;
    if (!enabled && view())
        view()->clearSorting();
}

bool GridViewOptions::isGroupingEnabled() const
{
    Q_D(const GridViewOptions);
    return d->groupingEnabled;
}

// Switching off removes the present grouping too; switching on restores nothing.
void GridViewOptions::setGroupingEnabled(bool enabled)
{
    Q_D(GridViewOptions);
    d->groupingEnabled = enabled;
    if (!enabled && view())
        view()->clearGrouping();
}

// For a texture brush, such as the noise one set at the start, this is the brush's own colour,
// black by default, and not what the texture shows.
QColor GridViewOptions::groupsHeaderColor() const
{
    return groupsHeaderBrush().color();
}

// A solid brush takes the place of the texture; a brush from the style sheet still wins in the
// getters.
void GridViewOptions::setGroupsHeaderColor(const QColor &color)
{
    setGroupsHeaderBrush(QBrush(color));
}

// Sheet first, then the colour set, then the theme. Setting an invalid colour therefore returns to
// the theme's.
QColor GridViewOptions::groupsHeaderTextColor() const
{
    Q_D(const GridViewOptions);
    const QVariant &styledColor = styled(this, GridStyleSheetInfo::HeaderTextColor);
    if (styledColor.isValid())
        return qvariant_cast<QColor>(styledColor);
    if (d->groupsHeaderTextColor.isValid())
        return d->groupsHeaderTextColor;
    return GridBase::themeManager()->shadePalette().color(QPalette::ButtonText);
}

void GridViewOptions::setGroupsHeaderTextColor(const QColor &color)
{
    Q_D(GridViewOptions);
    d->groupsHeaderTextColor = color;
    updateFindPanel(this);
}

// The sheet can give a whole font, a size or a family. Size and family are applied last, over
// either the sheet's font or the stored one, so a sheet with a family alone keeps the stored size.
QFont GridViewOptions::groupsHeaderTextFont() const
{
    Q_D(const GridViewOptions);
    const QVariant &styledFont = styled(this, GridStyleSheetInfo::HeaderTextFont);
    QFont font = styledFont.isValid() ? qvariant_cast<QFont>(styledFont) : d->groupsHeaderTextFont;
    // The size is in pixels and replaces a point size the font may have had.
    if (const QVariant &size = styled(this, GridStyleSheetInfo::HeaderTextFontSize); size.isValid())
        font.setPixelSize(size.toInt());
    if (const QVariant &family = styled(this, GridStyleSheetInfo::HeaderTextFontFamily); family.isValid())
        font.setFamily(family.toString());
    return font;
}

void GridViewOptions::setGroupsHeaderTextFont(const QFont &font)
{
    Q_D(GridViewOptions);
    d->groupsHeaderTextFont = font;
    updateFindPanel(this);
}

// Reads the grid's own accept-drops state, so a change made directly on the widget shows here too.
bool GridViewOptions::dropEnabled() const
{
    const QWidget *grid = gridOf(this);
    return grid && grid->acceptDrops();
}

void GridViewOptions::setDropEnabled(bool enabled)
{
    if (QWidget *grid = gridOf(this))
        grid->setAcceptDrops(enabled);
}

QAbstractItemView::DragDropMode GridViewOptions::dragDropMode() const
{
    Q_D(const GridViewOptions);
    return d->dragDropMode;
}

// Splits the mode into two switches: DragOnly gives drag, DropOnly gives drop, DragDrop and
// InternalMove give both, and NoDragDrop gives neither. The drag switch is a stored option while
// the drop switch is the grid's own state, so without a grid only the mode and the drag half take
// effect.
void GridViewOptions::setDragDropMode(QAbstractItemView::DragDropMode mode)
{
    Q_D(GridViewOptions);
    d->dragDropMode = mode;
    setDragEnabled(mode == QAbstractItemView::DragOnly || mode == QAbstractItemView::DragDrop
                   || mode == QAbstractItemView::InternalMove);
    setDropEnabled(mode == QAbstractItemView::DropOnly || mode == QAbstractItemView::DragDrop
                   || mode == QAbstractItemView::InternalMove);
}

bool GridViewOptions::cellButtonAutoRaise() const
{
    Q_D(const GridViewOptions);
    return d->cellButtonAutoRaise;
}

// Asks the layout object for an update but not the view for a layout pass.
void GridViewOptions::setCellButtonAutoRaise(bool autoRaise)
{
    Q_D(GridViewOptions);
    d->cellButtonAutoRaise = autoRaise;
    if (view() && view()->layout())
        view()->layout()->update();
}

bool GridViewOptions::isFieldChooserEnabled() const
{
    Q_D(const GridViewOptions);
    return d->fieldChooserEnabled;
}

void GridViewOptions::setFieldChooserEnabled(bool enabled)
{
    Q_D(GridViewOptions);
    if (d->fieldChooserEnabled == enabled)
        return;
    // Stored before the chooser is hidden, so code run by the hiding already sees it disabled.
    d->fieldChooserEnabled = enabled;
    // A chooser left open would have no button to close it by.
    if (!enabled && view())
        view()->hideFieldChooser();
    relayout(this, false);
}

bool GridViewOptions::isFindEnabled() const
{
    Q_D(const GridViewOptions);
    return d->findEnabled;
}

// Switching finding on does not open the panel; it only stores the flag.
void GridViewOptions::setFindEnabled(bool enabled)
{
    Q_D(GridViewOptions);
    if (d->findEnabled == enabled)
        return;
    d->findEnabled = enabled;
    // A panel left open would go on finding with finding switched off.
    if (!enabled && view())
        view()->hideFindPanel(true);
}

bool GridViewOptions::focusFrameEnabled() const
{
    Q_D(const GridViewOptions);
    return d->focusFrameEnabled;
}

void GridViewOptions::setFocusFrameEnabled(bool enabled)
{
    Q_D(GridViewOptions);
    if (d->focusFrameEnabled == enabled)
        return;
    d->focusFrameEnabled = enabled;
    if (view() && view()->layout())
        view()->layout()->update();
}

bool GridViewOptions::isGestureEnabled() const
{
    Q_D(const GridViewOptions);
    return d->gestureEnabled;
}

// In a scroll area the viewport receives the touch events, so the attribute goes there and not on
// the grid itself. The flag is stored even if there is no grid to set it on.
void GridViewOptions::setGestureEnabled(bool enabled)
{
    Q_D(GridViewOptions);
    if (d->gestureEnabled == enabled)
        return;
    d->gestureEnabled = enabled;
    if (GridBase *grid = qobject_cast<GridBase *>(gridOf(this)))
        grid->viewport()->setAttribute(Qt::WA_AcceptTouchEvents, enabled);
}

// Shorthand for two of the expand styles; the test for a change, the cache update and the layout
// request are left to setPreviewRowExpandStyle().
void GridViewOptions::setPreviewExpandButtonVisible(bool visible)
{
    setPreviewRowExpandStyle(visible ? PreviewExpandTextButton : PreviewKeepExpanded);
}

// The fallback is made from the theme at each call and so follows a change of theme. Because a
// NoPen pen means "not set", setting QPen(Qt::NoPen) brings back the theme's border instead of
// removing it.
QPen GridViewOptions::columnFilterPopupBorder() const
{
    Q_D(const GridViewOptions);
    if (d->columnFilterPopupBorder != QPen(Qt::NoPen))
        return d->columnFilterPopupBorder;
    const QBrush light = GridBase::themeManager()->shadePalette().brush(QPalette::Light);
    return QPen(light, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

void GridViewOptions::setColumnFilterPopupBorder(const QPen &pen)
{
    Q_D(GridViewOptions);
    if (d->columnFilterPopupBorder == pen)
        return;
    d->columnFilterPopupBorder = pen;
    relayout(this, false);
}

namespace
{
// Like gridOf(), but keeps the GridBase type, which the frame, scroll bar and viewport calls below
// need.
GridBase *gridBaseOf(const GridViewOptionsAbstract *options)
{
    return options->view() ? options->view()->grid() : nullptr;
}
} // namespace

bool GridViewOptions::isScrollBarsTransparent() const
{
    const GridBase *grid = gridBaseOf(this);
    return grid && grid->isScrollBarsTransparent();
}

// Kinetic animation is switched together with the transparency, so a separate setting of it on the
// grid is overwritten here.
void GridViewOptions::setScrollBarsTransparent(bool transparent)
{
    if (GridBase *grid = gridBaseOf(this)) {
        grid->setScrollBarsTransparent(transparent);
        grid->setKineticAnimationEnabled(transparent);
    }
}

// A frame has two widths, and the larger is reported: line width 1 and mid-line width 3 give 3.
// Without a grid the answer is 0.
int GridViewOptions::borderWidth() const
{
    const GridBase *grid = gridBaseOf(this);
    return grid ? qMax(grid->lineWidth(), grid->midLineWidth()) : 0;
}

// Both widths are written so that the getter returns what was set. Setting just the line width to
// 1 beside a mid-line width of 3 would still read 3.
void GridViewOptions::setBorderWidth(int width)
{
    if (GridBase *grid = gridBaseOf(this)) {
        grid->setLineWidth(width);
        grid->setMidLineWidth(width);
    }
}

// The space inside the frame around the cells. A scroll area's own
// contents margins are its frame's, set anew at each of its layouts, so
// the space is kept as the viewport's margins, which the layouts keep.
QMargins GridViewOptions::borderMargins() const
{
    const GridBase *grid = gridBaseOf(this);
    return grid ? grid->viewportMargins() : QMargins();
}

// Without a grid the margins are dropped, as the options keep no copy.
void GridViewOptions::setBorderMargins(const QMargins &margins)
{
    if (GridBase *grid = gridBaseOf(this))
        grid->setViewportMargins(margins);
}

// Only the StyledPanel shape counts as styled; a box or no frame gives false.
bool GridViewOptions::borderStyled() const
{
    const GridBase *grid = gridBaseOf(this);
    return grid && grid->frameShape() == QFrame::StyledPanel;
}

// Switching off sets a plain panel and does not restore the shape the frame had before.
void GridViewOptions::setBorderStyled(bool styled)
{
    if (GridBase *grid = gridBaseOf(this))
        grid->setFrameShape(styled ? QFrame::StyledPanel : QFrame::Panel);
}
