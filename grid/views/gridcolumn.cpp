// SPDX-License-Identifier: MIT
#include "gridcolumn.h"
#include "gridcolumn_p.h"
#include "gridbase.h"
#include "gridcellbuttoninfo.h"
#include "gridcolumneventargs.h"
#include "gridfilterdialoginterface_p.h"
#include "gridcolumnheaderlayout.h"
#include "grideventargs.h"
#include "grideditorrepository.h"
#include "gridthememanager.h"
#include "gridviewbase.h"

#include <gridglobal.h>
#include <gridfilter.h>
#include <gridfiltercondition.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/zarveldpi.h>
#include <ZarvelBase/styleoption.h>

#include <gridviewprimitivebase.h>
#include <gridviewsizing.h>

#include <QtCore/qpointer.h>
#include <QtCore/qpropertyanimation.h>
#include <QtGui/qaction.h>
#include <QtWidgets/qapplication.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qstyle.h>

// Keeps a column's settings and passes on to its view what depends on the view as a whole: place,
// sorting, grouping, and the width once the header lists the column. Some setters only store,
// others tell the view of the change, and those for sorting and grouping leave the value with the
// view, whose answer the getters return. GridColumn adds the model binding, the editor repository,
// cell buttons and the filter popup, which its destructor takes down in a fixed order. Signals and
// view calls can end in the column or the view being deleted, so the longer methods hold QPointer
// guards and test them before going on.
GridColumnBase::GridColumnBase(GridViewBase *view, const QString &caption)
    : QObject(view ? view->grid() : nullptr)
    , zvl_d_GridColumnBase(std::make_unique<GridColumnBasePrivate>())
{
    Q_D(GridColumnBase);
    d->q_ptr = this;
    d->view = view;
    d->caption = caption;
    if (zvl_tree_view(view))
        d->textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

// For a GridColumn the derived destructor has made the same columnDeleted() call already, so the
// view must bear being told twice about one column.
GridColumnBase::~GridColumnBase()
{
    Q_D(GridColumnBase);
    // A column deleted behind the view's back leaves its lists first.
    if (d->view)
        d->view->columnDeleted(this);
    // A header still showing the column goes with it.
    GridColumnBasePrivate::setColumnPrimitive(this, nullptr);
    // The column owns whatever actions stand in its list at this point.
    qDeleteAll(d->actions);
}

// Kept out of the constructor: there the derived part would not exist yet, and a virtual call from
// the view would reach the base class only.
void GridColumnBase::initialize()
{
    if (GridViewBase *v = viewBase())
        v->columnCreated(this);
}

void GridColumnBase::finalize()
{
    if (GridViewBase *v = viewBase())
        v->columnDestroying(this);
}

// The room one header button takes. With a margin of 4 and a button of 16 it is 20, and
// extraWidth() counts it once for each button shown.
int GridColumnBase::headerButtonWidth() const
{
    const QWidget *grid = viewBase() ? viewBase()->gridWidget() : nullptr;
    return zvl_getPixelMetric(QStyle::PM_HeaderMargin, grid)
        + zvl_getPixelMetric(CommonStyle::PM_GridSmallToolButtonSize, grid);
}

int GridColumnBase::extraWidth() const
{
    Q_D(const GridColumnBase);
    return d->menuButtonVisible ? headerButtonWidth() : 0;
}

// Leaves the option untouched when it is null or there is no grid widget. The rest is ordered:
// initFrom() fills the option from the grid widget, and what follows replaces the parts that
// belong to the column.
void GridColumnBase::initStyleOption(GridHeaderStyleOption *option) const
{
    Q_D(const GridColumnBase);
    GridViewBase *v = viewBase();
    QWidget *grid = v ? v->gridWidget() : nullptr;
    if (!option || !grid)
        return;
    option->initFrom(grid);
    const double zoom = v->options() ? v->options()->zoomFactor() : 1.0;
    option->scaleFactor = zoom;
    // The metrics on the next line must come from this scaled font, or text would be measured at
    // another size than it is drawn.
    option->font = zvl_font_apply_scale(v->getColumnFont(this), zoom);
    option->fontMetrics = QFontMetrics(option->font, grid);
    const int iconExtent = grid->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, grid);
    option->iconSize = QSize(iconExtent, iconExtent);
    option->icon = d->icon;
    option->text = d->captionVisible ? d->caption : QString();
    option->iconAlignment = d->iconAlignment;
    option->textAlignment = d->textAlignment;
    option->textElideMode = d->textElideMode;
    // Assigned, not added: the grid widget's own focus and mouse-over flags from initFrom() must
    // not show on a header section. Derived classes add their flags after this.
    option->state = QStyle::State_Active;
    if (grid->isEnabled())
        option->state |= QStyle::State_Enabled;
    if (d->textOrientation == Qt::Horizontal)
        option->state |= QStyle::State_Horizontal;
    option->orientation = d->textOrientation;
    // The section is laid out left to right and only its place is mirrored:
    // right to left the caption turns sides here, as the cells' text does,
    // so that it stays over the side its column's values take. A turned
    // caption runs along the section's height, which no direction changes.
    if (option->direction == Qt::RightToLeft && d->textOrientation == Qt::Horizontal)
        option->textAlignment = QStyle::visualAlignment(Qt::RightToLeft, d->textAlignment);
    // A single column is both first and last, so that case is tested before the two single ones;
    // otherwise it would be drawn as a beginning with no end.
    const bool first = isShowingFirst();
    const bool last = isShowingLast();
    if (first && last)
        option->position = QStyleOptionHeader::OnlyOneSection;
    else if (first)
        option->position = QStyleOptionHeader::Beginning;
    else if (last)
        option->position = QStyleOptionHeader::End;
    else
        option->position = QStyleOptionHeader::Middle;
    option->selectedPosition = QStyleOptionHeader::NotAdjacent;
    option->section = index();
    const GridThemeManager *theme = GridBase::themeManager();
    // Read before the column's pen may replace ButtonText below, so a coloured caption does not
    // change the fallback shade.
    option->shadeColor = theme->hasShadeColor() ? theme->shadeColor() : option->palette.color(QPalette::ButtonText);
    option->decorationColor = d->decorationColor;
    // The header's caption is written with the column's pen; a pen of the
    // palette's own text colour leaves the style its header text colour.
    const QPen pen = v->getColumnPen(this);
    if (pen.style() != Qt::NoPen && pen.brush() != grid->palette().brush(QPalette::Text))
        option->palette.setBrush(QPalette::ButtonText, pen.brush());
    // Replaces the grid's whole rectangle left by initFrom() with a nominal size; whoever paints a
    // real section has to set its own.
    option->rect = QRect(0, 0, 30, 24);
}

GridViewBase *GridColumnBase::viewBase() const
{
    Q_D(const GridColumnBase);
    return d->view;
}

// The view keeps the order, so the answer is asked for each time and is -1 without a view.
int GridColumnBase::index() const
{
    GridViewBase *v = viewBase();
    return v ? v->getColumnIndex(this) : -1;
}

int GridColumnBase::visualIndex() const
{
    GridViewBase *v = viewBase();
    return v ? v->getVisualIndex(this) : -1;
}

void GridColumnBase::setVisualIndex(int visualIndex)
{
    if (GridViewBase *v = viewBase())
        v->setVisualIndex(this, visualIndex);
}

QString GridColumnBase::caption() const
{
    Q_D(const GridColumnBase);
    return d->caption;
}

void GridColumnBase::setCaption(const QString &caption)
{
    Q_D(GridColumnBase);
    d->caption = caption;
}

QString GridColumnBase::htmlCaption() const
{
    Q_D(const GridColumnBase);
    return d->htmlCaption;
}

void GridColumnBase::setHtmlCaption(const QString &caption)
{
    Q_D(GridColumnBase);
    if (d->htmlCaption == caption)
        return;
    d->htmlCaption = caption;
    d->columnChanged();
}

bool GridColumnBase::isCaptionVisible() const
{
    Q_D(const GridColumnBase);
    return d->captionVisible;
}

void GridColumnBase::setCaptionVisible(bool visible)
{
    Q_D(GridColumnBase);
    if (d->captionVisible == visible)
        return;
    d->captionVisible = visible;
    d->columnChanged();
}

// Falls back to the caption, so an empty result means that both are empty.
QString GridColumnBase::toolTip() const
{
    Q_D(const GridColumnBase);
    return d->toolTip.isEmpty() ? d->caption : d->toolTip;
}

void GridColumnBase::setToolTip(const QString &toolTip)
{
    Q_D(GridColumnBase);
    d->toolTip = toolTip;
}

QFont GridColumnBase::font() const
{
    Q_D(const GridColumnBase);
    return d->font;
}

// Stored without telling the view, as are the pen, the icon and the elide mode: the new value is
// read when the column is next measured or painted.
void GridColumnBase::setFont(const QFont &font)
{
    Q_D(GridColumnBase);
    d->font = font;
}

QPen GridColumnBase::pen() const
{
    Q_D(const GridColumnBase);
    return d->pen;
}

void GridColumnBase::setPen(const QPen &pen)
{
    Q_D(GridColumnBase);
    d->pen = pen;
}

QColor GridColumnBase::textColor() const
{
    Q_D(const GridColumnBase);
    return d->pen.color();
}

// The text colour is the pen's colour, not a setting of its own, so a later setPen() replaces it.
void GridColumnBase::setTextColor(const QColor &color)
{
    Q_D(GridColumnBase);
    d->pen.setColor(color);
}

Qt::Alignment GridColumnBase::textAlignment() const
{
    Q_D(const GridColumnBase);
    return d->textAlignment;
}

// The view hears only of a real change, and after the field is set, so it can read the new value
// back.
void GridColumnBase::setTextAlignment(Qt::Alignment alignment)
{
    Q_D(GridColumnBase);
    if (d->textAlignment == alignment)
        return;
    d->textAlignment = alignment;
    if (GridViewBase *v = viewBase())
        v->textAlignmentChanged(this);
}

Qt::Alignment GridColumnBase::iconAlignment() const
{
    Q_D(const GridColumnBase);
    return d->iconAlignment;
}

void GridColumnBase::setIconAlignment(Qt::Alignment alignment)
{
    Q_D(GridColumnBase);
    d->iconAlignment = alignment;
}

Qt::TextElideMode GridColumnBase::textElideMode() const
{
    Q_D(const GridColumnBase);
    return d->textElideMode;
}

void GridColumnBase::setTextElideMode(Qt::TextElideMode mode)
{
    Q_D(GridColumnBase);
    d->textElideMode = mode;
}

Qt::Orientation GridColumnBase::textOrientation() const
{
    Q_D(const GridColumnBase);
    return d->textOrientation;
}

void GridColumnBase::setTextOrientation(Qt::Orientation orientation)
{
    Q_D(GridColumnBase);
    if (d->textOrientation == orientation)
        return;
    // A turned caption measures the header along its height: the header
    // row takes the new height with the next layout.
    d->bracket([&] { d->textOrientation = orientation; });
}

QIcon GridColumnBase::icon() const
{
    Q_D(const GridColumnBase);
    return d->icon;
}

void GridColumnBase::setIcon(const QIcon &icon)
{
    Q_D(GridColumnBase);
    d->icon = icon;
}

// Translates each choice into one of the ordinary settings and does not undo an earlier choice.
// After IconInvisible the icon has to be set again, and after IconOnly the caption stays hidden
// until setCaptionVisible(true).
void GridColumnBase::setIconApperance(Zarvel::IconApperance apperance)
{
    switch (apperance) {
    case Zarvel::IconInvisible:
        setIcon(QIcon());
        break;
    case Zarvel::IconOnly:
        setCaptionVisible(false);
        break;
    case Zarvel::IconAlignLeft:
        setIconAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    case Zarvel::IconAlignRight:
        setIconAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    }
}

bool GridColumnBase::isVisible() const
{
    Q_D(const GridColumnBase);
    return d->visible;
}

void GridColumnBase::setVisible(bool visible)
{
    Q_D(GridColumnBase);
    if (d->visible == visible)
        return;
    // Set before the view is told, so that a nested call with the same value ends at the test
    // above instead of recursing.
    d->visible = visible;
    QPointer<GridColumnBase> guard(this);
    // Held weakly because showing or hiding may run host code that deletes the view or this
    // column; the signal goes out only when both are still there.
    QPointer<GridViewBase> view = d->view;
    if (view)
        view->setColumnVisible(this, visible);
    if (guard && view)
        Q_EMIT view->columnVisibleChanged(this, visible);
}

QColor GridColumnBase::decorationColor() const
{
    Q_D(const GridColumnBase);
    return d->decorationColor;
}

// Forces the alpha to 85, a third of 255, whatever the caller's colour has. setBackgroundColor()
// writes the same field with the alpha untouched, so the later of the two calls wins.
void GridColumnBase::setDecorationColor(const QColor &color)
{
    Q_D(GridColumnBase);
    QColor c = color;
    c.setAlpha(85);
    d->decorationColor = c;
}

QColor GridColumnBase::backgroundColor() const
{
    Q_D(const GridColumnBase);
    return d->decorationColor;
}

void GridColumnBase::setBackgroundColor(const QColor &color)
{
    Q_D(GridColumnBase);
    d->decorationColor = color;
}

bool GridColumnBase::isHidingEnabled() const
{
    Q_D(const GridColumnBase);
    return d->hidingEnabled;
}

void GridColumnBase::setHidingEnabled(bool enabled)
{
    Q_D(GridColumnBase);
    d->hidingEnabled = enabled;
}

bool GridColumnBase::isMovingEnabled() const
{
    Q_D(const GridColumnBase);
    return d->movingEnabled;
}

void GridColumnBase::setMovingEnabled(bool enabled)
{
    Q_D(GridColumnBase);
    d->movingEnabled = enabled;
}

bool GridColumnBase::isHorSizingEnabled() const
{
    Q_D(const GridColumnBase);
    return d->horSizingEnabled;
}

void GridColumnBase::setHorSizingEnabled(bool enabled)
{
    Q_D(GridColumnBase);
    d->horSizingEnabled = enabled;
}

bool GridColumnBase::autoWidth() const
{
    Q_D(const GridColumnBase);
    return d->autoWidth;
}

void GridColumnBase::setAutoWidth(bool autoWidth)
{
    Q_D(GridColumnBase);
    d->autoWidth = autoWidth;
}

// Once the header lists the column, the header's width is the one that counts; the column's own
// field answers only before that or without a view.
int GridColumnBase::width() const
{
    Q_D(const GridColumnBase);
    const GridViewBase *v = viewBase();
    const GridColumnHeaderLayout *header = v ? v->headerLayout() : nullptr;
    if (header && header->getItem(this))
        return header->getWidth(this);
    return d->width;
}

void GridColumnBase::setWidth(int width)
{
    Q_D(GridColumnBase);
    GridViewBase *view = viewBase();
    GridColumnHeaderLayout *header = view ? view->headerLayout() : nullptr;
    if (header && header->getItem(this)) {
        // The header applies the limits with the header buttons' room and
        // the zoom, and lets the neighbours absorb the change.
        if (!header->setWidth(this, width))
            return;
    } else {
        // Relies on the minimum not exceeding the maximum, which setMinWidth() and setMaxWidth()
        // keep true. With limits 20 and 500 a request for 10 gives 20, and repeating it stops at
        // the next test.
        const int w = qBound(d->minWidth, width, d->maxWidth);
        if (w == d->width)
            return;
        d->width = w;
    }
    // The hook's listeners may delete this column or the view.
    if (QPointer<GridViewBase> v = viewBase()) {
        v->beginUpdate();
        v->columnWidthChanged(this);
        if (!v)
            return;
        // From here on only v is used and no member of the column, which may already be gone.
        v->requestUpdateLayout(false);
        v->endUpdate();
    }
}

int GridColumnBase::minWidth() const
{
    Q_D(const GridColumnBase);
    return d->minWidth;
}

// Raises the maximum along with the minimum when needed: with limits 50 and 100, setting 120 makes
// both 120.
void GridColumnBase::setMinWidth(int width)
{
    Q_D(GridColumnBase);
    d->bracket([d, width] {
        d->minWidth = width;
        d->maxWidth = qMax(d->maxWidth, width);
    });
}

int GridColumnBase::maxWidth() const
{
    Q_D(const GridColumnBase);
    return d->maxWidth;
}

// Here the minimum wins: with a minimum of 50, asking for 30 stores 50.
void GridColumnBase::setMaxWidth(int width)
{
    Q_D(GridColumnBase);
    d->bracket([d, width] { d->maxWidth = qMax(width, d->minWidth); });
}

bool GridColumnBase::isMenuButtonVisible() const
{
    Q_D(const GridColumnBase);
    return d->menuButtonVisible;
}

void GridColumnBase::setMenuButtonVisible(bool visible)
{
    Q_D(GridColumnBase);
    if (d->menuButtonVisible == visible)
        return;
    d->bracket([d, visible] { d->menuButtonVisible = visible; });
}

// With a view the view decides; the column's own field is only used while there is none.
Zarvel::ItemPosition GridColumnBase::fixedPosition() const
{
    Q_D(const GridColumnBase);
    GridViewBase *v = viewBase();
    return v ? v->getColumnFixedPosition(this) : d->fixedPosition;
}

void GridColumnBase::setFixedPosition(Zarvel::ItemPosition position)
{
    Q_D(GridColumnBase);
    if (GridViewBase *v = viewBase())
        v->setColumnFixedPosition(this, position);
    else
        d->fixedPosition = position;
}

bool GridColumnBase::isShowingFirst() const
{
    GridViewBase *v = viewBase();
    return v && v->getFirstColumn() == this;
}

bool GridColumnBase::isShowingLast() const
{
    GridViewBase *v = viewBase();
    return v && v->getLastColumn() == this;
}

// Hands out the list itself. An action added to it becomes the column's to delete, so one deleted
// elsewhere must be taken out of the list first.
QList<QAction *> &GridColumnBase::actionGroup()
{
    Q_D(GridColumnBase);
    return d->actions;
}

GridColumnEditor *GridColumnBase::columnEditor() const
{
    Q_D(const GridColumnBase);
    return d->columnEditor;
}

// The previous editor is replaced, not deleted here. The layout is told only while the view is
// alive and not being torn down.
void GridColumnBase::setColumnEditor(GridColumnEditor *editor)
{
    Q_D(GridColumnBase);
    if (d->columnEditor == editor)
        return;
    d->columnEditor = editor;
    GridViewBase *v = d->view;
    if (v && v->layout() && !v->isDestroying())
        v->layout()->columnEditorChanged(this, editor);
}

// --- GridColumn ------------------------------------------------------------

class GridColumnPrivate
{
public:
    // Stays null when the column was made without a controller; the code that uses it tests for
    // that.
    GridModelDataBinding *binding = nullptr;
    // Reads the binding: goes before it.
    std::unique_ptr<GridEditorRepository> repository;
    GridEditor::Type editorType = GridEditor::Auto;
    // The controller that made the binding; it alone may destroy it.
    QPointer<GridModelController> controller;
    // The column's own wish; isFilterButtonVisible() also asks the view's options.
    bool filterButtonVisible = true;
    QString filterButtonToolTip;
    bool sortLocaleAware = false;
    bool sortCaseSensitivity = false;
    bool sortEnabled = true;
    bool groupSortEnabled = true;
    bool groupingEnabled = true;
    bool hidingOnGroupingEnabled = true;
    bool checkable = false;
    // Used only when the model gives no check state for the header.
    bool checked = false;
    // Owned: entries are deleted by removeButton() or with the column.
    QList<GridCellButtonInfo *> buttons;
    // What the column's filter popup checked, as the view's filter reads it.
    std::unique_ptr<GridFilterValueCondition> valueCondition;
    // A child of the grid widget, which may delete it first; the handle
    // lives exactly as long as the popup.
    QPointer<QWidget> filterPopup;
    // A plain pointer that is not cleared when the grid deletes the popup. Test filterPopup before
    // using it, not this pointer.
    GridColumnFilterPopupInterface *popupHandle = nullptr;
};

// The controller is kept apart from the view because the destructor needs it to give the binding
// back. Without a view both stay null and the column has no model data.
GridColumn::GridColumn(GridViewBase *view, int modelColumn, const QString &caption)
    : GridColumnBase(view, caption)
    , zvl_d_GridColumn(std::make_unique<GridColumnPrivate>())
{
    Q_D(GridColumn);
    d->controller = view ? view->modelController() : nullptr;
    if (d->controller)
        d->binding = d->controller->getDataBinding(modelColumn);
}

// The view is told first, while this is still a whole GridColumn. The popup and the repository
// then go before the binding, since the repository reads it.
GridColumn::~GridColumn()
{
    Q_D(GridColumn);
    if (GridViewBase *v = viewBase())
        v->columnDeleted(this);
    deleteFilterPopup();
    d->repository.reset();
    qDeleteAll(d->buttons);
    d->buttons.clear();
    // If the controller is already gone the binding is not touched, as only its maker may destroy
    // it.
    if (d->controller && d->binding)
        d->controller->destroyDataBinding(d->binding);
    d->binding = nullptr;
}

void GridColumn::updateActions()
{ }

namespace
{
// The wait cursor shown while the popup is made and filled.
struct FilterPopupWaitCursor
{
    // Override cursors stack, so each one set needs exactly one restore; tying the pair to a scope
    // covers every early return of showFilterPopup().
    FilterPopupWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~FilterPopupWaitCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor twice.
    Q_DISABLE_COPY(FilterPopupWaitCursor)
};

// Centred below point when there is room on the screen's free area A (less
// the menu frame m), else moved inside it; above the point when it would
// end below A.
QPoint filterPopupPos(const QPoint &point, const QSize &size, const QRect &A, int m)
{
    const int w = size.width();
    const int h = size.height();
    // On an area ending at x 1919 with m = 2, a popup 200 wide for x 1900 starts at 1800, would
    // end at 1999, and is moved to 1718 so that its last pixel is 1917.
    int left = point.x() - w / 2;
    if (left + w - 1 > A.right() - m)
        left = A.right() - m - w + 1;
    // Applied last, so a popup wider than the area keeps its left edge in view.
    left = qMax(left, A.left() + m);
    int top = qMax(point.y(), A.top() + m);
    if (point.y() + h - 1 > A.bottom() - m) {
        // With an area from 0 to 1079, m = 2 and a height of 300, a point at y 1000 leaves too
        // little room below. The top becomes the lesser of 778 and 698, so the popup ends at 997,
        // two pixels clear of the point.
        top = qMin(A.bottom() - m - h + 1, point.y() - m - h);
        top = qMax(top, A.top() + m);
        // True only for a popup too tall for the area less its frames. It then gives up the frame
        // and keeps its bottom edge in view: 1100 high in an area from 0 to 1079 starts at -20.
        if (top + h - 1 > A.bottom() - m)
            top = A.bottom() - h + 1;
    }
    return QPoint(left, top);
}
} // namespace

// Makes and fills the popup on the first call and only refreshes it later, then places and shows
// it. Does nothing without a grid widget or while the view is being destroyed.
void GridColumn::showFilterPopup(const QPoint &globalPos)
{
    Q_D(GridColumn);
    GridViewBase *view = viewBase();
    QWidget *grid = view ? view->gridWidget() : nullptr;
    if (grid == nullptr || view->isDestroying())
        return;
    grid->unsetCursor();
    const FilterPopupWaitCursor wait;
    // Filling the list emits the view's columnFilterMenuUpdating and
    // columnFilterMenuUpdated: the host may delete the column, the view,
    // the grid or the popup there.
    QPointer<GridColumn> alive(this);
    QPointer<QWidget> popup = d->filterPopup;
    if (popup == nullptr) {
        GridColumnFilterPopupInterface *handle = view->createColumnFilterPopup(this, grid);
        if (handle == nullptr || handle->popup() == nullptr)
            return;
        // Stored before the list is filled, so that a release of the popup during filling finds it
        // and is seen by the comparison below.
        d->filterPopup = popup = handle->popup();
        d->popupHandle = handle;
        popup->setLayoutDirection(grid->layoutDirection());
        handle->updateModel(true);
        // The order matters: d belongs to the column, so alive must be tested before d is read. A
        // popup that differs from the stored one was released meanwhile and must not be shown.
        if (alive == nullptr || popup == nullptr || d->filterPopup != popup)
            return;
        // Done only for a new popup; one shown before keeps the size it has.
        popup->adjustSize();
    } else {
        d->popupHandle->updateModel(false);
        if (alive == nullptr || popup == nullptr || d->filterPopup != popup)
            return;
    }
    // A window does not take its parent's direction by itself.
    popup->setLayoutDirection(grid->layoutDirection());
    const int m = popup->style()->pixelMetric(QStyle::PM_MenuDesktopFrameWidth, nullptr, popup);
    popup->setGeometry(QRect(filterPopupPos(globalPos, popup->size(), zvl_availableGeometry(grid), m), popup->size()));
    if (QApplication::isEffectEnabled(Qt::UI_AnimateMenu) && QApplication::isEffectEnabled(Qt::UI_FadeMenu)) {
        // Faded in as Qt fades its menus.
        popup->setWindowOpacity(0.0);
        popup->show();
        // Without a start value the fade begins at the present opacity, the 0.0 set before show()
        // to avoid a flash. As the popup's child the animation cannot outlive it, and otherwise it
        // deletes itself when it stops.
        auto *fade = new QPropertyAnimation(popup, "windowOpacity", popup);
        fade->setDuration(150);
        fade->setEndValue(1.0);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        // An earlier faded show may have left the popup partly transparent.
        popup->setWindowOpacity(1.0);
        popup->show();
    }
}

// Drops the checked values as well as the popup; releaseFilterPopup() alone keeps the values for
// the next popup.
void GridColumn::deleteFilterPopup()
{
    Q_D(GridColumn);
    d->valueCondition.reset();
    GridColumnFilterAccess::releaseFilterPopup(this);
}

GridFilterValueCondition *GridColumnFilterAccess::valueCondition(const GridColumn *column)
{
    return column != nullptr ? column->d_func()->valueCondition.get() : nullptr;
}

// Makes the condition on first need, where valueCondition() only looks. The column keeps
// ownership, so the pointer is good until deleteValueCondition(), deleteFilterPopup() or the
// column's end.
GridFilterValueCondition *GridColumnFilterAccess::ensureValueCondition(GridColumn *column)
{
    if (column == nullptr)
        return nullptr;
    GridColumnPrivate *d = column->d_func();
    if (d->valueCondition == nullptr) {
        GridViewBase *view = column->viewBase();
        d->valueCondition = std::make_unique<GridFilterValueCondition>(view ? view->filter() : nullptr);
    }
    return d->valueCondition.get();
}

void GridColumnFilterAccess::deleteValueCondition(GridColumn *column)
{
    if (column != nullptr)
        column->d_func()->valueCondition.reset();
}

QWidget *GridColumnFilterAccess::filterPopup(const GridColumn *column)
{
    return column != nullptr ? column->d_func()->filterPopup.data() : nullptr;
}

void GridColumnFilterAccess::releaseFilterPopup(GridColumn *column)
{
    if (column == nullptr)
        return;
    GridColumnPrivate *d = column->d_func();
    QPointer<QWidget> popup = d->filterPopup;
    // Both fields are cleared before hide(), so code run by the hiding that comes back here finds
    // nothing left to release.
    d->filterPopup = nullptr;
    d->popupHandle = nullptr;
    if (popup == nullptr)
        return;
    popup->hide();
    // Hiding may already have deleted the popup. Otherwise the deletion is deferred, since this
    // call may come from one of the popup's own event handlers.
    if (popup != nullptr)
        popup->deleteLater();
}

GridModelDataBinding *GridColumn::dataBinding() const
{
    Q_D(const GridColumn);
    return d->binding;
}

GridEditor::Type GridColumn::editorType() const
{
    Q_D(const GridColumn);
    return d->editorType;
}

void GridColumn::setEditorType(GridEditor::Type type)
{
    Q_D(GridColumn);
    // Stored first, because the repository made at the end is for the column's current type.
    d->editorType = type;
    // Dropping the repository closes the column's open editor and the
    // cells' cached ones; the next one is made for the new kind at once, so
    // that the cells repaint in it.
    setEditorRepository(nullptr);
    editorRepository();
}

// Made on first use, hence the cast in a const method. Without a view the result is null, and the
// next call tries again.
GridEditorRepository *GridColumn::editorRepository() const
{
    GridColumnPrivate *d = const_cast<GridColumnPrivate *>(d_func());
    if (!d->repository) {
        if (GridViewBase *v = viewBase())
            d->repository.reset(v->createEditorRepository(this));
    }
    return d->repository.get();
}

// Looks without creating, for callers that must not bring a repository into being just by asking.
GridEditorRepository *zvl_column_existing_repository(const GridColumn *column)
{
    return column != nullptr ? column->d_func()->repository.get() : nullptr;
}

// Takes ownership of the repository. Null is allowed and lets editorRepository() make a fresh one;
// passing the current one again changes nothing, which also keeps it from being deleted and then
// kept.
void GridColumn::setEditorRepository(GridEditorRepository *repository)
{
    Q_D(GridColumn);
    if (repository == d->repository.get())
        return;
    // The cells' cached editors were made by the old repository: drop them
    // (and the open one, unposted) before it goes.
    if (QPointer<GridViewBase> v = viewBase(); v && d->repository) {
        // The open editor belongs to the focused column, so it is hidden only when that is this
        // one.
        if (v->isEditing() && v->focusedColumnIndex() == index())
            v->hideEditor();
        if (v)
            v->resetEditor(this);
    }
    d->repository.reset(repository);
}

// Counts the same buttons that initStyleOption() switches on, and the two must stay in step or the
// caption would run under a button. With buttons of 20, all three shown take 60.
int GridColumn::extraWidth() const
{
    int width = 0;
    const int button = headerButtonWidth();
    if (isFilterButtonVisible())
        width += button;
    if (isMenuButtonVisible())
        width += button;
    if (isCheckable())
        width += button;
    return width;
}

// The base class goes first because it assigns the state as a whole; flags added before it would
// be lost.
void GridColumn::initStyleOption(GridHeaderStyleOption *option) const
{
    GridColumnBase::initStyleOption(option);
    if (!option)
        return;
    option->subControls = QStyle::SC_None;
    if (isMenuButtonVisible())
        option->subControls |= QStyle::SubControl(CommonStyle::SC_GridHeaderMenu);
    if (isFilterButtonVisible())
        option->subControls |= QStyle::SubControl(CommonStyle::SC_GridHeaderFilter);
    if (isCheckable()) {
        option->subControls |= QStyle::SubControl(CommonStyle::SC_GridHeaderCheckIndicator);
        // One of the two flags is set for a checkable column, and neither for the others.
        option->state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    }
    const GridViewBase *v = viewBase();
    const GridModelController *controller = v ? v->modelController() : nullptr;
    // Without the test for -1, a column whose index is -1 would look focused whenever no column
    // is.
    if (controller && controller->focusedColumnIndex() != -1 && controller->focusedColumnIndex() == index())
        option->state |= QStyle::State_HasFocus;
    switch (sortOrder()) {
    case Zarvel::SortAscending:
        option->sortIndicator = QStyleOptionHeader::SortUp;
        break;
    case Zarvel::SortDescending:
        option->sortIndicator = QStyleOptionHeader::SortDown;
        break;
    default:
        option->sortIndicator = QStyleOptionHeader::None;
        break;
    }
    // The value filter condition arrives with the column filter popup.
    option->filterActive = false;
}

// Offers the click to the host through columnClicked first, and sorts only if the event was not
// marked as handled. A null event counts as a click without modifiers.
void GridColumn::click(QMouseEvent *event)
{
    QPointer<GridViewBase> view = viewBase();
    if (!view)
        return;
    QPointer<GridColumn> guard(this);
    ColumnClickEventArgs args(this);
    Q_EMIT view->columnClicked(&args);
    if (!guard || !view || args.isHandled())
        return;
    const Qt::KeyboardModifiers modifiers = event ? event->modifiers() : Qt::NoModifier;
    // Groups clearing and sorting into one update, closed at the end even if the column has been
    // deleted on the way.
    view->beginUpdate();
    // Read before clearSorting(), which would wipe it: the direction could then not alternate, and
    // each plain click would sort ascending.
    const Zarvel::SortOrder old = sortOrder();
    // Control removes only this column's sort; a plain click sorts by this
    // column alone; Shift adds it to the sort already there.
    if (modifiers.testFlag(Qt::ControlModifier)) {
        setSortOrder(Zarvel::SortNone);
    } else {
        // An exact comparison: Shift held together with another modifier clears the sort like a
        // plain click.
        if (modifiers != Qt::ShiftModifier)
            view->clearSorting();
        // A sortingChanged receiver may have deleted the column or the view.
        if (guard && view) {
            GridViewOptions *options = view->options();
            // A grouped column obeys the group sort switches, any other the ordinary ones, and the
            // view's and the column's switch must both be on. An unsorted or descending column
            // turns ascending, an ascending one descending.
            const bool allowed = groupIndex() == -1 ? (options->isSortEnabled() && isSortEnabled())
                                                    : (options->isGroupSortEnabled() && isGroupSortEnabled());
            if (allowed)
                setSortOrder(old == Zarvel::SortAscending ? Zarvel::SortDescending : Zarvel::SortAscending);
        }
    }
    if (view)
        view->endUpdate();
}

Zarvel::SortOrder GridColumn::sortOrder() const
{
    GridViewBase *v = viewBase();
    return v ? v->getColumnSortOrder(this) : Zarvel::SortNone;
}

// The comparison flags travel with each call, so a change to them does not affect a sort already
// in place until the order or the group index is set again.
void GridColumn::setSortOrder(Zarvel::SortOrder order)
{
    if (GridViewBase *v = viewBase())
        v->setColumnSortOrder(this, order, sortCaseSensitivity(), isSortLocaleAware());
}

int GridColumn::sortIndex() const
{
    GridViewBase *v = viewBase();
    return v ? v->getColumnSortIndex(this) : -1;
}

void GridColumn::setSortIndex(int index)
{
    if (GridViewBase *v = viewBase())
        v->setColumnSortIndex(this, index);
}

bool GridColumn::isSortLocaleAware() const
{
    Q_D(const GridColumn);
    return d->sortLocaleAware;
}

void GridColumn::setSortLocaleAware(bool aware)
{
    Q_D(GridColumn);
    d->sortLocaleAware = aware;
}

bool GridColumn::sortCaseSensitivity() const
{
    Q_D(const GridColumn);
    return d->sortCaseSensitivity;
}

void GridColumn::setSortCaseSensitivity(bool sensitive)
{
    Q_D(GridColumn);
    d->sortCaseSensitivity = sensitive;
}

bool GridColumn::isSortEnabled() const
{
    Q_D(const GridColumn);
    return d->sortEnabled;
}

// Switching it off also removes the sort in place. setSortOrder() itself does not test the flag;
// click() does.
void GridColumn::setSortEnabled(bool enabled)
{
    Q_D(GridColumn);
    d->sortEnabled = enabled;
    if (!enabled)
        setSortOrder(Zarvel::SortNone);
}

bool GridColumn::isGroupSortEnabled() const
{
    Q_D(const GridColumn);
    return d->groupSortEnabled;
}

// Clears the column's sort order when switched off, whether or not the column is grouped at the
// time.
void GridColumn::setGroupSortEnabled(bool enabled)
{
    Q_D(GridColumn);
    d->groupSortEnabled = enabled;
    if (!enabled)
        setSortOrder(Zarvel::SortNone);
}

bool GridColumn::isGroupingEnabled() const
{
    Q_D(const GridColumn);
    return d->groupingEnabled;
}

// Switching it off takes the column out of the grouping, as index -1 stands for not grouped.
void GridColumn::setGroupingEnabled(bool enabled)
{
    Q_D(GridColumn);
    d->groupingEnabled = enabled;
    if (!enabled)
        setGroupIndex(-1);
}

bool GridColumn::isHidingOnGroupingEnabled() const
{
    Q_D(const GridColumn);
    return d->hidingOnGroupingEnabled;
}

void GridColumn::setHidingOnGroupingEnabled(bool enabled)
{
    Q_D(GridColumn);
    d->hidingOnGroupingEnabled = enabled;
}

int GridColumn::groupIndex() const
{
    GridViewBase *v = viewBase();
    return v ? v->columnGroupIndex(this) : -1;
}

void GridColumn::setGroupIndex(int index)
{
    if (GridViewBase *v = viewBase())
        v->setColumnGroupIndex(this, index, sortCaseSensitivity(), isSortLocaleAware());
}

// The view's filter switch overrules the column: when it is off the answer is false, though the
// column's own setting is kept and counts again later.
bool GridColumn::isFilterButtonVisible() const
{
    Q_D(const GridColumn);
    GridViewBase *v = viewBase();
    if (v && v->options() && !v->options()->isFilterEnabled())
        return false;
    return d->filterButtonVisible;
}

void GridColumn::setFilterButtonVisible(bool visible)
{
    Q_D(GridColumn);
    // Compares with the column's own setting, not with isFilterButtonVisible(), which may be false
    // only because of the view.
    if (d->filterButtonVisible == visible)
        return;
    GridViewBase *v = viewBase();
    if (v)
        v->beginUpdate();
    d->filterButtonVisible = visible;
    if (v) {
        v->markColumnsChanged();
        v->endUpdate();
    }
}

QString GridColumn::filterButtonToolTip() const
{
    Q_D(const GridColumn);
    return d->filterButtonToolTip;
}

void GridColumn::setFilterButtonToolTip(const QString &toolTip)
{
    Q_D(GridColumn);
    d->filterButtonToolTip = toolTip;
}

// Has no effect without a controller and binding. The summary is filed under the binding and its
// summary role, as in the two group variants below.
void GridColumn::setFooterSummary(GridSummary::SummaryType type)
{
    Q_D(GridColumn);
    if (d->controller && d->binding)
        d->controller->summary()->setFooterSetting(d->binding, d->binding->summaryRole(), type);
}

void GridColumn::setGroupSummary(GridColumn *groupColumn, GridSummary::SummaryType type)
{
    Q_D(GridColumn);
    // A null groupColumn is passed on as a null binding.
    if (d->controller && d->binding)
        d->controller->summary()->setGroupSetting(groupColumn ? groupColumn->dataBinding() : nullptr, d->binding,
                                                  d->binding->summaryRole(), type);
}

void GridColumn::setDefaultGroupSummary(GridSummary::SummaryType type)
{
    Q_D(GridColumn);
    if (d->controller && d->binding)
        d->controller->summary()->setDefaultGroupSetting(d->binding, d->binding->summaryRole(), type);
}

bool GridColumn::isCheckable() const
{
    Q_D(const GridColumn);
    return d->checkable;
}

void GridColumn::setCheckable(bool checkable)
{
    Q_D(GridColumn);
    if (d->checkable == checkable)
        return;
    GridViewBase *v = viewBase();
    if (v)
        v->beginUpdate();
    d->checkable = checkable;
    if (v) {
        v->markColumnsChanged();
        v->endUpdate();
    }
}

// The model's header check state comes first and the stored flag stands in when there is none. The
// state is read as a boolean, so the number for partially checked, 1, counts as checked.
bool GridColumn::isChecked() const
{
    Q_D(const GridColumn);
    const GridViewBase *v = viewBase();
    const QAbstractItemModel *model = v ? v->model() : nullptr;
    if (model && d->binding && d->binding->column() >= 0) {
        const QVariant state = model->headerData(d->binding->column(), Qt::Horizontal, Qt::CheckStateRole);
        if (state.isValid())
            return state.toBool();
    }
    return d->checked;
}

void GridColumn::setChecked(bool checked)
{
    Q_D(GridColumn);
    if (checked == isChecked())
        return;
    // Set before the signal, so receivers asking isChecked() get the new value, unless the model
    // supplies the state: that is written only after the signal.
    d->checked = checked;
    QPointer<GridColumn> guard(this);
    Q_EMIT toggled(checked);
    if (!guard)
        return;
    // Fetched after the signal, whose receivers may have changed the view or its model.
    GridViewBase *v = viewBase();
    if (QAbstractItemModel *model = v ? v->model() : nullptr) {
        if (d->binding && d->binding->column() >= 0)
            model->setHeaderData(d->binding->column(), Qt::Horizontal, checked, Qt::CheckStateRole);
    }
    // Writing to the model may run host code as well, so the column is tested and the view fetched
    // once more.
    if (guard && (v = viewBase()) && v->layout())
        v->layout()->columnChanged(this);
}

// Uses the same steps as filterPopupPos() and adds the size to the result; a change to the placing
// has to be made in both.
QRect zvl_filter_popup_geometry(const QPoint &point, const QSize &size, const QRect &available, int margin)
{
    const int w = size.width();
    const int h = size.height();
    int left = point.x() - w / 2;
    if (left + w - 1 > available.right() - margin)
        left = available.right() - margin - w + 1;
    left = qMax(left, available.left() + margin);

    int top = qMax(point.y(), available.top() + margin);
    if (point.y() + h - 1 > available.bottom() - margin) {
        top = qMin(available.bottom() - margin - h + 1, point.y() - margin - h);
        top = qMax(top, available.top() + margin);
        if (top + h - 1 > available.bottom() - margin)
            top = available.bottom() - h + 1;
    }
    return QRect(left, top, w, h);
}

QSize zvl_get_column_sizeHint(const QWidget *widget, const GridColumnBase *column, const QFont &font, double zoom,
                              const QString &text, QTextDocument *document)
{
    // Null for a column that is not a GridColumn, or for no column at all; such a header is
    // measured as not sortable.
    const auto *data = qobject_cast<const GridColumn *>(column);
    return zvl_get_header_sizeHint(widget, column ? column->icon() : QIcon(), data && data->isSortEnabled(), font,
                                   zoom, text, document);
}

// --- cell buttons ---------------------------------------------------------------

int GridColumn::addButton(const QIcon &icon, Zarvel::ItemPosition position, CellButtonActivatePolicy policy,
                          const QString &title, const QString &toolTip)
{
    Q_D(GridColumn);
    GridViewBase *v = viewBase();
    if (v)
        v->beginUpdate();
    // The list owns the description. A button with its own icon is filed under ClearButtonIcon,
    // while the other overload passes a kind and an empty icon.
    d->buttons.append(new GridCellButtonInfo(this, ClearButtonIcon, icon, title, toolTip, position, policy));
    if (v) {
        v->markColumnsChanged();
        v->endUpdate();
    }
    return int(d->buttons.size()) - 1;
}

int GridColumn::addButton(CellButtonIcon buttonIcon, Zarvel::ItemPosition position, CellButtonActivatePolicy policy,
                          const QString &title, const QString &toolTip)
{
    Q_D(GridColumn);
    GridViewBase *v = viewBase();
    if (v)
        v->beginUpdate();
    d->buttons.append(new GridCellButtonInfo(this, buttonIcon, QIcon(), title, toolTip, position, policy));
    if (v) {
        v->markColumnsChanged();
        v->endUpdate();
    }
    return int(d->buttons.size()) - 1;
}

// Later buttons move down by one, so indexes returned by addButton() go stale: of three buttons,
// the last has index 1 once the first is removed.
bool GridColumn::removeButton(int index)
{
    Q_D(GridColumn);
    if (index < 0 || index >= d->buttons.size())
        return false;
    // The cells drop their primitives of the description when they next lay
    // out, and never reach a description the column no longer lists.
    delete d->buttons.takeAt(index);
    if (GridViewBase *v = viewBase()) {
        v->beginUpdate();
        v->markColumnsChanged();
        v->endUpdate();
    }
    return true;
}

int GridColumn::buttonCount() const
{
    Q_D(const GridColumn);
    return int(d->buttons.size());
}

// The pointers stay the column's and are good until removeButton() or the column's end.
const QList<GridCellButtonInfo *> &GridColumn::buttonInfos() const
{
    Q_D(const GridColumn);
    return d->buttons;
}

// Room for the buttons inside the cells, separate from extraWidth(), which is about the header.
int GridColumn::extraCellWidth() const
{
    Q_D(const GridColumn);
    int width = 0;
    for (const GridCellButtonInfo *info : d->buttons)
        width += info->getButtonWidth();
    return width;
}

void GridColumn::cellButtonClick(int index, const GridRow &row)
{
    // Lives on the stack for the length of the signal, so a receiver must not keep the pointer or
    // take it through a queued connection.
    CellButtonClickEventArgs args(index, nullptr, row);
    Q_EMIT buttonClicked(&args);
}
