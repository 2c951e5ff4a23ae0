// SPDX-License-Identifier: MIT
#include "gridtableviewoptions.h"
#include "gridtableview.h"
#include "gridtableviewprimitive.h"

#include <gridcolumnquickbuttonprimitive.h>
#include <gridtableheaderpanelprimitive.h>

#include <gridbase.h>
#include <gridcolumn.h>
#include <gridstylesheetinfo.h>

// Holds the table view's own settings and tells the view when a change needs work. Setters store
// the value in the private object and then, where it matters, request a layout or repaint the
// view's layout primitive. Auto width and the fixed separator's colour, width and style can also
// come from the grid's style sheet, which the getters consult first, so a getter may return
// something other than what its setter stored. The layout and the separator primitive read their
// settings through these getters.
class GridTableViewOptionsPrivate
{
public:
    bool columnAutoWidth = false;
    bool columnsHeader = true;
    bool columnsQuickMenuVisible = true;
    bool columnsQuickCustomization = true;
    QString columnsQuickCustomizationToolTip;
    int maxDropDownCount = 15;
    bool rowsQuickSelection = false;
    bool rowFrozenButtonVisible = false;
    bool frozenPlaceQuickSelection = false;
    QPen fixedSeparatorPen = QPen(QBrush(Qt::black, Qt::SolidPattern), 2, Qt::SolidLine, Qt::SquareCap,
                                  Qt::BevelJoin);
    bool columnHorSizingEnabled = true;
    bool showResizeContent = true;
    bool rowSizingEnabled = false;
};

namespace
{
// A value the grid's style sheet set; it takes precedence over the option.
const QVariant &styled(const GridTableViewOptions *options, GridStyleSheetInfo::PropID id)
{
    // Options without a view ask with a null grid. Callers test the result with isValid(): an
    // invalid value means the stored option applies.
    return GridStyleSheetInfo::getProperty(options->view() ? options->view()->grid() : nullptr, id);
}
} // namespace

GridTableViewOptions::GridTableViewOptions(GridTableView *view)
    : GridViewOptionsAbstract(view)
    , zvl_d_GridTableViewOptions(std::make_unique<GridTableViewOptionsPrivate>())
{ }

GridTableViewOptions::~GridTableViewOptions() = default;

GridTableViewOptions *GridTableViewOptions::get(const GridViewBase *view)
{
    // The cast gives null both for a null view and for a view of another kind, so callers have to
    // check the result.
    const GridTableView *table = qobject_cast<const GridTableView *>(view);
    return table ? table->tableOptions() : nullptr;
}

void GridTableViewOptions::updateOptions(Changes)
{ }

GridTableView *GridTableViewOptions::tableView() const
{
    // The static cast holds because the constructor takes nothing but a GridTableView; a null view
    // stays null.
    return static_cast<GridTableView *>(view());
}

void GridTableViewOptions::requestLayout()
{
    if (GridViewBase *v = view())
        v->requestUpdateLayout(false);
}

void GridTableViewOptions::repaint()
{
    // Redraws without a new layout, which suits the separator pen: its width and colour move no
    // column or row.
    if (GridViewBase *v = view()) {
        if (GridViewPrimitiveBase *layout = v->layout())
            layout->update();
    }
}

bool GridTableViewOptions::columnAutoWidth() const
{
    Q_D(const GridTableViewOptions);
    const QVariant &autoWidth = styled(this, GridStyleSheetInfo::ColumnAutoWidth);
    // Validity decides, not the value: a sheet that sets false still overrides a stored true.
    if (autoWidth.isValid())
        return autoWidth.toBool();
    return d->columnAutoWidth;
}

void GridTableViewOptions::setColumnAutoWidth(bool autoWidth)
{
    Q_D(GridTableViewOptions);
    GridViewBase *v = view();
    // The layout request falls inside the update bracket, so it is made before endUpdate() closes
    // the batch. Both calls must stay paired on the same view pointer.
    if (v)
        v->beginUpdate();
    d->columnAutoWidth = autoWidth;
    requestLayout();
    if (v)
        v->endUpdate();
}

bool GridTableViewOptions::columnsHeader() const
{
    Q_D(const GridTableViewOptions);
    return d->columnsHeader;
}

void GridTableViewOptions::setColumnsHeader(bool visible)
{
    Q_D(GridTableViewOptions);
    d->columnsHeader = visible;
    if (GridViewBase *v = view()) {
        // The header rebuilds the items of the columns it shows.
        v->beginUpdate();
        // Columns that are already visible get setVisible(true) again, for the sake of the rebuild
        // and not to change their state; hidden ones are skipped and stay hidden. The bracket
        // keeps the whole loop in one update.
        for (int i = 0; i < v->getColumnCount(); ++i) {
            GridColumnBase *column = v->getColumn(i);
            if (v->isColumnVisible(column))
                column->setVisible(true);
        }
        v->endUpdate();
    }
    requestLayout();
}

bool GridTableViewOptions::columnsQuickMenuVisible() const
{
    Q_D(const GridTableViewOptions);
    return d->columnsQuickMenuVisible;
}

void GridTableViewOptions::setColumnsQuickMenuVisible(bool visible)
{
    Q_D(GridTableViewOptions);
    // An unchanged value returns early and spares the view a layout.
    if (d->columnsQuickMenuVisible == visible)
        return;
    d->columnsQuickMenuVisible = visible;
    requestLayout();
}

bool GridTableViewOptions::columnsQuickCustomization() const
{
    Q_D(const GridTableViewOptions);
    return d->columnsQuickCustomization;
}

void GridTableViewOptions::setColumnsQuickCustomization(bool enabled)
{
    Q_D(GridTableViewOptions);
    if (d->columnsQuickCustomization == enabled)
        return;
    d->columnsQuickCustomization = enabled;
    requestLayout();
}

QString GridTableViewOptions::columnsQuickCustomizationToolTip() const
{
    Q_D(const GridTableViewOptions);
    return d->columnsQuickCustomizationToolTip;
}

void GridTableViewOptions::setColumnsQuickCustomizationToolTip(const QString &toolTip)
{
    Q_D(GridTableViewOptions);
    // Only stored: no layout or repaint follows a new text.
    d->columnsQuickCustomizationToolTip = toolTip;
}

int GridTableViewOptions::columnsQuickCustomizationMaxDropDownCount() const
{
    Q_D(const GridTableViewOptions);
    return d->maxDropDownCount;
}

void GridTableViewOptions::setColumnsQuickCustomizationMaxDropDownCount(int count)
{
    // The quick button reads the count when it opens its list; a list open
    // now takes it at once.
    Q_D(GridTableViewOptions);
    d->maxDropDownCount = count;
    // view() is tested before tableView() is used, and each later step passes a null on, so
    // options without a view, a layout, a header panel or a button just store the count.
    GridTableViewPrimitive *root = view() ? tableView()->layout() : nullptr;
    GridTableHeaderPanelPrimitive *panel = root ? root->headerPanel() : nullptr;
    GridColumnQuickButtonPrimitive *button = panel ? panel->quickButton() : nullptr;
    GridColumnsQuickCustomization *popup = button ? button->popup() : nullptr;
    if (popup && popup->isVisible()) {
        // A popup that exists but is hidden is left alone. For a visible one the button gets the
        // new count first, then the popup lays itself out again.
        button->setDropDownCount(count);
        popup->updateLayout();
    }
}

bool GridTableViewOptions::rowsQuickSelection() const
{
    Q_D(const GridTableViewOptions);
    return d->rowsQuickSelection;
}

void GridTableViewOptions::setRowsQuickSelection(bool enabled)
{
    Q_D(GridTableViewOptions);
    if (d->rowsQuickSelection == enabled)
        return;
    d->rowsQuickSelection = enabled;
    requestLayout();
}

bool GridTableViewOptions::isRowFrozenButtonVisible() const
{
    Q_D(const GridTableViewOptions);
    return d->rowFrozenButtonVisible;
}

void GridTableViewOptions::setRowFrozenButtonVisible(bool visible)
{
    Q_D(GridTableViewOptions);
    d->rowFrozenButtonVisible = visible;
    requestLayout();
}

bool GridTableViewOptions::frozenPlaceQuickSelection() const
{
    Q_D(const GridTableViewOptions);
    return d->frozenPlaceQuickSelection;
}

void GridTableViewOptions::setFrozenPlaceQuickSelection(bool enabled)
{
    Q_D(GridTableViewOptions);
    d->frozenPlaceQuickSelection = enabled;
    requestLayout();
}

QPen GridTableViewOptions::fixedSeparatorPen() const
{
    Q_D(const GridTableViewOptions);
    QPen pen = d->fixedSeparatorPen;
    if (const QVariant &color = styled(this, GridStyleSheetInfo::FixedSeparatorColor); color.isValid())
        pen.setColor(qvariant_cast<QColor>(color));
    if (const QVariant &width = styled(this, GridStyleSheetInfo::FixedSeparatorWidth); width.isValid())
        pen.setWidth(width.toInt());
    // The sheet keeps the style as a CSS value, whose numbers are not those of Qt::PenStyle, hence
    // the conversion.
    if (const QVariant &style = styled(this, GridStyleSheetInfo::FixedSeparatorStyle); style.isValid())
        pen.setStyle(QtCssValue_to_QtPenStyle(style.toInt()));
    return pen;
}

void GridTableViewOptions::setFixedSeparatorPen(const QPen &pen)
{
    Q_D(GridTableViewOptions);
    d->fixedSeparatorPen = pen;
    repaint();
}

QColor GridTableViewOptions::fixedSeparatorColor() const
{
    // Read from the combined pen, so this is the colour actually painted.
    return fixedSeparatorPen().color();
}

void GridTableViewOptions::setFixedSeparatorColor(const QColor &color)
{
    Q_D(GridTableViewOptions);
    // Changes the stored pen alone; while the sheet sets a colour, that one goes on being painted.
    d->fixedSeparatorPen.setColor(color);
    repaint();
}

int GridTableViewOptions::fixedSeparatorWidth() const
{
    return fixedSeparatorPen().width();
}

void GridTableViewOptions::setFixedSeparatorWidth(int width)
{
    Q_D(GridTableViewOptions);
    d->fixedSeparatorPen.setWidth(width);
    repaint();
}

bool GridTableViewOptions::isColumnHorSizingEnabled() const
{
    Q_D(const GridTableViewOptions);
    return d->columnHorSizingEnabled;
}

void GridTableViewOptions::setColumnHorSizingEnabled(bool enabled)
{
    Q_D(GridTableViewOptions);
    // Takes effect when the flag is next read; nothing on screen is laid out or repainted for it.
    d->columnHorSizingEnabled = enabled;
}

bool GridTableViewOptions::showResizeContent() const
{
    Q_D(const GridTableViewOptions);
    return d->showResizeContent;
}

void GridTableViewOptions::setShowResizeContent(bool show)
{
    Q_D(GridTableViewOptions);
    d->showResizeContent = show;
}

bool GridTableViewOptions::rowSizingEnabled() const
{
    Q_D(const GridTableViewOptions);
    return d->rowSizingEnabled;
}

void GridTableViewOptions::setRowSizingEnabled(bool enabled)
{
    Q_D(GridTableViewOptions);
    if (d->rowSizingEnabled == enabled)
        return;
    d->rowSizingEnabled = enabled;
    if (GridViewBase *v = view()) {
        // The custom row values are refreshed before the layout is requested, because
        // calculateGridRowLength() prefers a row's custom size to its natural length.
        if (GridViewPrimitiveBase *layout = v->layout())
            layout->updateCustomValuesCache(true);
    }
    requestLayout();
}
