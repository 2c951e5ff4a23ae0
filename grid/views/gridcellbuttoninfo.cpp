// SPDX-License-Identifier: MIT
#include "gridcellbuttoninfo.h"

#include <ZarvelBase/commonstyle.h>
#include <gridbase.h>
#include <gridcelloption.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridviewsizing.h>

#include <QtGui/qfontmetrics.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

#include <cmath>

// Describes one button shown in a column's cells and turns it into the tool button option that the
// grid's style draws and measures. The constructor stores its arguments in the private object and
// then measures. Measuring builds the option through initStyleOption, which takes its image from
// getIcon, and caches the resulting width for getButtonWidth. View, grid and options are looked up
// through the column on each call, so a button whose column has no view still gets an icon size
// and a width from fallbacks. The cached width changes only in updateMetrics.
class GridCellButtonInfoPrivate
{
    Q_DECLARE_PUBLIC(GridCellButtonInfo)
public:
    explicit GridCellButtonInfoPrivate(GridCellButtonInfo *q)
        : q_ptr(q)
    { }

    GridCellButtonInfo *q_ptr;
    GridColumn *column = nullptr;
    GridColumn::CellButtonIcon iconKind = GridColumn::SelectButtonIcon;
    QIcon icon;
    QString text;
    QString toolTip;
    Zarvel::ItemPosition position = Zarvel::AtEnd;
    GridColumn::CellButtonActivatePolicy policy = GridColumn::FixedPolicy;
    // Holds -1 only until the constructor has measured the button.
    int buttonWidth = -1;
};

GridCellButtonInfo::GridCellButtonInfo(GridColumn *column, GridColumn::CellButtonIcon iconKind, const QIcon &icon,
                                       const QString &text, const QString &toolTip, Zarvel::ItemPosition position,
                                       GridColumn::CellButtonActivatePolicy policy)
    : zvl_d_GridCellButtonInfo(new GridCellButtonInfoPrivate(this))
{
    Q_D(GridCellButtonInfo);
    d->column = column;
    d->iconKind = iconKind;
    d->icon = icon;
    d->text = text;
    d->toolTip = toolTip;
    d->position = position;
    d->policy = policy;
    // Has to come last: measuring reads the column, icon and text stored above, and with the text
    // still unset the width would leave out the caption.
    updateMetrics();
}

GridCellButtonInfo::~GridCellButtonInfo() = default;

GridColumn *GridCellButtonInfo::column() const
{
    Q_D(const GridCellButtonInfo);
    return d->column;
}

GridColumn::CellButtonIcon GridCellButtonInfo::iconKind() const
{
    Q_D(const GridCellButtonInfo);
    return d->iconKind;
}

QIcon GridCellButtonInfo::icon() const
{
    Q_D(const GridCellButtonInfo);
    return d->icon;
}

QString GridCellButtonInfo::text() const
{
    Q_D(const GridCellButtonInfo);
    return d->text;
}

QString GridCellButtonInfo::toolTip() const
{
    Q_D(const GridCellButtonInfo);
    return d->toolTip;
}

Zarvel::ItemPosition GridCellButtonInfo::position() const
{
    Q_D(const GridCellButtonInfo);
    return d->position;
}

GridColumn::CellButtonActivatePolicy GridCellButtonInfo::activatePolicy() const
{
    Q_D(const GridCellButtonInfo);
    return d->policy;
}

int GridCellButtonInfo::getButtonWidth() const
{
    Q_D(const GridCellButtonInfo);
    return d->buttonWidth;
}

// Null as soon as the column, its view or the view's grid is missing, so callers need only one
// check.
static GridBase *buttonGrid(const GridColumn *column)
{
    const GridViewBase *view = column ? column->viewBase() : nullptr;
    return view ? view->grid() : nullptr;
}

QIcon GridCellButtonInfo::getIcon(const QSize &size) const
{
    Q_D(const GridCellButtonInfo);
    // The host's icon is returned as it is; size matters only for the theme lookup below.
    if (!d->icon.isNull())
        return d->icon;
    GridThemeManager::IconKind kind;
    switch (d->iconKind) {
    case GridColumn::ChoiceButtonIcon:
        kind = GridThemeManager::ChoiceButtonIcon;
        break;
    case GridColumn::SelectButtonIcon:
        kind = GridThemeManager::SelectButtonIcon;
        break;
    case GridColumn::ClearButtonIcon:
        kind = GridThemeManager::ClearButtonIcon;
        break;
    case GridColumn::TextButtonIcon:
        kind = GridThemeManager::TextButtonIcon;
        break;
    // A kind outside the four above gives an empty icon. The option keeps its icon size, so
    // updateMetrics still reserves the room.
    default:
        return QIcon();
    }
    return zvl_theme_icon(kind, size, buttonGrid(d->column));
}

void GridCellButtonInfo::initStyleOption(QStyleOptionToolButton *option) const
{
    Q_D(const GridCellButtonInfo);
    if (!option)
        return;
    GridBase *grid = buttonGrid(d->column);
    const GridViewBase *view = d->column ? d->column->viewBase() : nullptr;
    const GridViewOptions *options = view ? view->options() : nullptr;
    // Must run before the rest: initFrom overwrites state and font metrics, which are adjusted
    // further down.
    if (grid)
        option->initFrom(grid);
    option->subControls = QStyle::SC_ToolButton;
    option->activeSubControls |= QStyle::SC_ToolButton;
    option->features = QStyleOptionToolButton::None;
    option->arrowType = Qt::NoArrow;

    const double zoom = options ? options->zoomFactor() : 1.0;
    const int small = grid ? zvl_getPixelMetric(QStyle::PM_SmallIconSize, grid) : 16;
    // Rounds to the nearest pixel: a metric of 16 at zoom 1.1 gives 17.6 and so a side of 18,
    // where a plain cast would give 17.
    const int side = int(std::lround(small * zoom));
    option->iconSize = QSize(side, side);
    option->icon = getIcon(option->iconSize);

    if (options) {
        option->font = zvl_font_apply_scale(options->cellFont(), zoom);
        // Rebuilt from the scaled font, as initFrom left the metrics of the grid widget's own
        // font.
        option->fontMetrics = QFontMetrics(option->font);
    }
    option->text = d->text;
    // Follows the same test as updateMetrics, which adds room for text only when there is some.
    option->toolButtonStyle = d->text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon;
    if (options && options->cellButtonAutoRaise())
        option->state |= QStyle::State_AutoRaise;
}

// Measures with the same option that is used for drawing, so the width follows the zoomed icon and
// font. Only the width is kept; the height is dropped.
void GridCellButtonInfo::updateMetrics()
{
    Q_D(GridCellButtonInfo);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // A 16 pixel icon with a 40 pixel text makes 16 + 40 + 3 = 59 pixels of contents, before the
    // style adds its own margins.
    QSize contents = option.iconSize;
    if (!d->text.isEmpty())
        contents.rwidth() += QFontMetrics(option.font).size(Qt::TextSingleLine, d->text).width() + 3;
    GridBase *grid = buttonGrid(d->column);
    const QStyle *style = grid ? grid->style() : nullptr;
    // Without a grid there is no style to ask, and the bare contents width stands.
    d->buttonWidth = style ? style->sizeFromContents(QStyle::CT_ToolButton, &option, contents, grid).width()
                           : contents.width();
}
