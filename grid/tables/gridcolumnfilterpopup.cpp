// SPDX-License-Identifier: MIT
#include "gridcolumnfilterpopup.h"
#include "gridcolumnfilterpopup_p.h"
#include "gridtableview.h"
#include "gridtableviewoptions.h"

#include <filtervaluemodel.h>
#include <gridcelloption.h>
#include <gridcheckboxeditor.h>
#include <gridcolumn.h>
#include <gridcolumn_p.h>
#include <grideditorbutton.h>
#include <grideditorrepository.h>
#include <grideventargs.h>
#include <gridfilter.h>
#include <gridfiltercondition.h>
#include <gridfilterdialoginterface_p.h>
#include <gridglobal.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridstylesheetinfo.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridviewprimitivebase.h>

#include <ZarvelBase/textlinkbutton.h>
#include <ZarvelBase/zarveldpi.h>

#include <QtCore/qpointer.h>
#include <QtGui/qbitmap.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qboxlayout.h>

// --- FilterValueGrid --------------------------------------------------------

FilterValueGrid::FilterValueGrid(QWidget *parent)
    : Grid(parent)
{ }

// --- GridColumnFilterPopup --------------------------------------------------

class GridColumnFilterPopupHandle final : public GridColumnFilterPopupInterface
{
public:
    // Lets code that knows only the interface reach the popup. The pointer is borrowed: the handle
    // is a member of the popup's private data and goes with it.
    explicit GridColumnFilterPopupHandle(GridColumnFilterPopup *popup)
        : m_popup(popup)
    { }
    QWidget *popup() override { return m_popup; }
    void updateModel(bool refill) override { m_popup->updateModel(refill); }

private:
    GridColumnFilterPopup *m_popup;
};

class GridColumnFilterPopupPrivate
{
    Q_DECLARE_PUBLIC(GridColumnFilterPopup)
public:
    explicit GridColumnFilterPopupPrivate(GridColumnFilterPopup *popup)
        : q_ptr(popup)
        , handle(popup)
    { }

    // Checked values, or a value filter kept from before, allow OK.
    void updateOkButton();
    // Links, value list, OK, Cancel, and round again, as a dialog's chain.
    QList<QWidget *> tabChain() const;
    // Null once the destructor has deleted the widget, so callers test the result.
    GridViewBase *valueView() const { return widget ? widget->getGridView() : nullptr; }

    GridColumnFilterPopup *q_ptr;
    GridColumnFilterPopupHandle handle;
    // The host may delete either while the popup is open or inside one of
    // the signals the popup raises.
    QPointer<GridViewBase> view;
    // Both guarded pointers turn null when the host deletes the object, which is why the methods
    // test them again after every step that can run host code.
    QPointer<GridColumn> column;
    // Made by createModel() as a child of the popup; the value grid only shows it.
    FilterValueModel *model = nullptr;
    GridColumnFilterPopupWidget *widget = nullptr;
    // The drawn balloon. updateMask() renders it for the current size and paintEvent() merely
    // copies it to the screen.
    QPixmap background;
    bool styled = false;
    QColor borderColor;
    // For the size and the style, -1 means not set, as an invalid colour does for borderColor;
    // borderPen() then keeps what the view's options give.
    int borderSize = -1;
    int borderStyle = -1;
};

// Empty when the widget is gone, in which case focusNextPrevChild() falls back to the base class.
QList<QWidget *> GridColumnFilterPopupPrivate::tabChain() const
{
    Q_Q(const GridColumnFilterPopup);
    QList<QWidget *> chain;
    if (widget == nullptr)
        return chain;
    // Only direct children count, so a link button deeper inside the value grid would not join the
    // chain. The links come in the order in which the widget's constructor made them.
    for (QWidget *link : widget->findChildren<TextLinkButton *>(Qt::FindDirectChildrenOnly))
        chain.append(link);
    if (widget->valueGrid() != nullptr)
        chain.append(widget->valueGrid());
    chain << q->okButton() << q->cancelButton();
    return chain;
}

// Scans the model up to the first checked value. A value filter already on the column also enables
// OK with nothing checked, so that OK can be used to remove that filter.
void GridColumnFilterPopupPrivate::updateOkButton()
{
    Q_Q(GridColumnFilterPopup);
    bool checked = false;
    if (model != nullptr) {
        for (const FilterValueModel::DataItem &item : model->items()) {
            if (item.checked) {
                checked = true;
                break;
            }
        }
    }
    q->okButton()->setEnabled(checked || q->hasCondition());
}

// The order matters: the model must exist before the widget that shows it, and the widget before
// its view can be connected. The list is not filled here; that happens in updateModel().
GridColumnFilterPopup::GridColumnFilterPopup(QWidget *parent, GridColumn *column)
    : EditorPopup(parent, true, true, false)
    , zvl_d_GridColumnFilterPopup(std::make_unique<GridColumnFilterPopupPrivate>(this))
{
    Q_D(GridColumnFilterPopup);
    d->column = column;
    d->view = column ? column->viewBase() : nullptr;
    d->model = createModel();
    d->widget = new GridColumnFilterPopupWidget(this, column, d->model);
    setCentralWidget(d->widget);
    if (GridViewBase *values = d->valueView())
        connect(values, &GridViewBase::selectionChanged, this, &GridColumnFilterPopup::selectionChanged);
    // The check marks are the list's selection: they decide whether OK may
    // apply anything.
    connect(d->model, &QAbstractItemModel::dataChanged, this, [d]() { d->updateOkButton(); });
    // A refill can replace the whole list without reporting single changes, so a reset has to
    // update OK as well.
    connect(d->model, &QAbstractItemModel::modelReset, this, [d]() { d->updateOkButton(); });
    if (d->view && d->view->options())
        setStyled(d->view->options()->columnFilterPopupStyled());
    // The balloon's margins count in the size the column gives the popup.
    updateMask(QSize());
    d->updateOkButton();
}

// The model is a child of the popup and is destroyed only later, by the QObject base, when the
// private data is already gone. The lambdas connected to it capture that data, so they are cut off
// first, and the widget with its grid is deleted while the model still exists.
GridColumnFilterPopup::~GridColumnFilterPopup()
{
    Q_D(GridColumnFilterPopup);
    // The value grid lets go of the model while both, and what it tells
    // this popup on leaving, are still whole.
    disconnect(d->model, nullptr, this, nullptr);
    delete d->widget;
    d->widget = nullptr;
}

GridColumnBase *GridColumnFilterPopup::column() const
{
    Q_D(const GridColumnFilterPopup);
    return d->column;
}

FilterValueModel *GridColumnFilterPopup::valuesModel() const
{
    Q_D(const GridColumnFilterPopup);
    return d->model;
}

FilterValueGrid *GridColumnFilterPopup::valueGrid() const
{
    Q_D(const GridColumnFilterPopup);
    return d->widget ? d->widget->valueGrid() : nullptr;
}

FilterValueModel *GridColumnFilterPopup::createModel()
{
    return new FilterValueModel(this);
}

// Refills the value list. The host hears of it first and may fill the model itself by marking the
// arguments handled; then the steps below and the columnFilterMenuUpdated signal are skipped.
// After each step that can reach host code the popup, view and column are checked again, as the
// local pointers may be stale by then.
void GridColumnFilterPopup::updateModel(bool refill)
{
    Q_D(GridColumnFilterPopup);
    GridViewBase *view = d->view;
    GridColumn *column = d->column;
    if (view == nullptr || column == nullptr || view->isDestroying())
        return;
    QPointer<GridColumnFilterPopup> alive(this);
    ColumnFilterMenuArgs args(view, column, d->model);
    Q_EMIT view->columnFilterMenuUpdating(&args);
    if (alive == nullptr || d->view == nullptr || d->column == nullptr || view->isDestroying())
        return;
    if (args.isHandled())
        return;
    // Old selections are dropped before the refill, so they do not carry over to rows that then
    // hold other values.
    GridViewBase *values = d->valueView();
    if (values != nullptr)
        values->deselectAll();
    GridModelController *controller = view->modelController();
    // The list writes its values' texts now, which the host may answer by
    // ending the grid, the column or this popup.
    d->model->updateItems(column, controller ? controller->parentIndex() : QModelIndex(), findConditions(), refill);
    if (alive == nullptr || d->view == nullptr || d->column == nullptr || view->isDestroying())
        return;
    d->updateOkButton();
    Q_EMIT view->columnFilterMenuUpdated(&args);
    if (alive == nullptr)
        return;
    // The view is fetched anew, since a receiver of the signal may have changed or removed it.
    values = d->valueView();
    if (values != nullptr && values->modelController() != nullptr)
        values->modelController()->refresh();
    d->updateOkButton();
}

// Gathers the conditions that limit which values the list offers: the value filters of the other
// columns and the view's active find filter. This column's own condition is left out, so that its
// present choice is not handed on as a limit to its own list. The pointers are borrowed; nothing
// is copied or created here.
QList<GridFilterCondition *> GridColumnFilterPopup::findConditions() const
{
    Q_D(const GridColumnFilterPopup);
    QList<GridFilterCondition *> conditions;
    GridViewBase *view = d->view;
    if (view == nullptr)
        return conditions;
    for (int i = 0; i < view->getColumnCount(); ++i) {
        auto *other = qobject_cast<GridColumn *>(view->getColumn(i));
        if (other == nullptr || other == d->column)
            continue;
        if (GridFilterValueCondition *condition = GridColumnFilterAccess::valueCondition(other))
            conditions.append(condition);
    }
    GridModelController *controller = view->modelController();
    GridFilter *find = controller ? controller->findFilter() : nullptr;
    if (find != nullptr && find->isActive() && find->condition() != nullptr)
        conditions.append(find->condition());
    return conditions;
}

// Looks only for a value condition on the column. A filter set on the view in another way does not
// count.
bool GridColumnFilterPopup::hasCondition() const
{
    Q_D(const GridColumnFilterPopup);
    return GridColumnFilterAccess::valueCondition(d->column) != nullptr;
}

namespace
{
// The filter the popup's view now shows: the AND of the columns' value
// filters, with its panel; none of them, and the panel goes. Either step
// reaches host code.
void applyColumnFilters(GridViewBase *view)
{
    QPointer<GridViewBase> alive(view);
    GridViewPrimitiveBase *layout = view->layout();
    const bool built = layout != nullptr && layout->buildColumnFilters();
    if (alive == nullptr)
        return;
    if (built)
        view->showFilterPanel();
    else
        view->hideFilterPanel();
}

// The column's value filter emptied for a new choice on the binding's
// column and display role.
GridFilterValueCondition *resetValueCondition(GridColumn *column, GridFilterCondition::ValueOperator op)
{
    GridFilterValueCondition *condition = GridColumnFilterAccess::ensureValueCondition(column);
    condition->clearValues();
    if (GridModelDataBinding *binding = column->dataBinding()) {
        condition->setModelColumn(binding->column());
        condition->setModelRole(binding->displayRole());
    }
    condition->setValueOperator(op);
    return condition;
}
} // namespace

// Turns the check marks into the column's filter. With A and C checked out of A, B and C, the
// condition becomes FilterEqual with the two values A and C. With nothing checked the condition is
// deleted, so the column is no longer filtered by value. The result reaches the view through
// applyColumnFilters().
void GridColumnFilterPopup::setCustomFilter()
{
    Q_D(GridColumnFilterPopup);
    QPointer<GridViewBase> view = d->view;
    GridColumn *column = d->column;
    if (view == nullptr || column == nullptr || view->isDestroying())
        return;
    // Must be paired with endUpdate() at the end. The view is held in a guarded pointer because
    // applyColumnFilters() can run host code that deletes it.
    view->beginUpdate();
    GridFilterValueCondition *condition = nullptr;
    for (const FilterValueModel::DataItem &item : d->model->items()) {
        if (!item.checked)
            continue;
        // Done once, at the first checked value: the view's earlier filter is cleared and the
        // column's condition emptied. Later values are only added, since another reset would drop
        // those already collected.
        if (condition == nullptr) {
            if (view->filter())
                view->filter()->clear();
            condition = resetValueCondition(column, GridFilterCondition::FilterEqual);
        }
        condition->addValue(item.value);
    }
    if (condition == nullptr) {
        // Nothing checked: the next opening starts from a full, fresh list.
        GridColumnFilterAccess::deleteValueCondition(column);
        // Released only if this popup is still the one the column holds, so that a newer popup is
        // left alone.
        if (GridColumnFilterAccess::filterPopup(column) == this)
            GridColumnFilterAccess::releaseFilterPopup(column);
    }
    applyColumnFilters(view);
    if (view != nullptr)
        view->endUpdate();
}

// Uses one invalid QVariant as the value for blank: FilterEqual keeps the blank rows and
// FilterNotEqual keeps the others. The check marks in the list are neither read nor changed.
void GridColumnFilterPopup::setValueFilter(bool blanks)
{
    Q_D(GridColumnFilterPopup);
    QPointer<GridViewBase> view = d->view;
    GridColumn *column = d->column;
    if (view == nullptr || column == nullptr || view->isDestroying())
        return;
    view->beginUpdate();
    if (view->filter())
        view->filter()->clear();
    resetValueCondition(column, blanks ? GridFilterCondition::FilterEqual : GridFilterCondition::FilterNotEqual)
        ->addValue(QVariant());
    // The column now has a value filter: the panel shows.
    applyColumnFilters(view);
    if (view != nullptr)
        view->endUpdate();
}

void GridColumnFilterPopup::setBlanksFilter()
{
    setValueFilter(true);
}

void GridColumnFilterPopup::setNoBlanksFilter()
{
    setValueFilter(false);
}

void GridColumnFilterPopup::selectionChanged(GridSelection *, GridSelection *)
{
    Q_D(GridColumnFilterPopup);
    d->updateOkButton();
}

// The choice is applied before the base class handles the click. Closing the cell editor and
// applying the filter can both run host code that deletes the popup, hence a check after each.
void GridColumnFilterPopup::okClick()
{
    Q_D(GridColumnFilterPopup);
    QPointer<GridColumnFilterPopup> alive(this);
    // A check box still being edited posts its mark first.
    if (GridViewBase *values = d->valueView())
        values->closeEditor();
    if (alive == nullptr)
        return;
    setCustomFilter();
    if (alive != nullptr)
        EditorPopup::okClick();
}

// Cancel does not restore the earlier state: it unchecks every value and then applies, so
// setCustomFilter() finds nothing checked and removes the column's value filter. Escape closes the
// popup without going through here.
void GridColumnFilterPopup::cancelClick()
{
    Q_D(GridColumnFilterPopup);
    QPointer<GridColumnFilterPopup> alive(this);
    if (d->widget != nullptr)
        d->widget->unselectClicked();
    if (alive == nullptr)
        return;
    setCustomFilter();
    if (alive != nullptr)
        EditorPopup::cancelClick();
}

bool GridColumnFilterPopup::isStyled() const
{
    Q_D(const GridColumnFilterPopup);
    return d->styled;
}

void GridColumnFilterPopup::setStyled(bool styled)
{
    Q_D(GridColumnFilterPopup);
    d->styled = styled;
}

QColor GridColumnFilterPopup::borderColor() const
{
    Q_D(const GridColumnFilterPopup);
    return d->borderColor;
}

void GridColumnFilterPopup::setBorderColor(const QColor &color)
{
    Q_D(GridColumnFilterPopup);
    d->borderColor = color;
}

int GridColumnFilterPopup::borderSize() const
{
    Q_D(const GridColumnFilterPopup);
    return d->borderSize;
}

void GridColumnFilterPopup::setBorderSize(int size)
{
    Q_D(GridColumnFilterPopup);
    d->borderSize = size;
}

int GridColumnFilterPopup::borderStyle() const
{
    Q_D(const GridColumnFilterPopup);
    return d->borderStyle;
}

void GridColumnFilterPopup::setBorderStyle(int style)
{
    Q_D(GridColumnFilterPopup);
    d->borderStyle = style;
}

// Starts from the pen in the view's options, or a default QPen without them, and replaces only the
// parts that were set on the popup. With size 2 and the other two unset, the result is the
// options' pen at width 2.
QPen GridColumnFilterPopup::borderPen() const
{
    Q_D(const GridColumnFilterPopup);
    QPen pen = d->view && d->view->options() ? d->view->options()->columnFilterPopupBorder() : QPen();
    if (d->borderSize != -1)
        pen.setWidth(d->borderSize);
    if (d->borderColor.isValid())
        pen.setBrush(QBrush(d->borderColor));
    // The stored style is a style sheet value, not a Qt::PenStyle, and has to be converted.
    if (d->borderStyle != -1)
        pen.setStyle(QtCssValue_to_QtPenStyle(d->borderStyle));
    return pen;
}

// Works from the layout margins that updateMask() has just set, so the outline and the space kept
// for the content follow the same numbers.
void GridColumnFilterPopup::fillBackground(const QBrush &brush, QPixmap &pixmap, bool shade)
{
    Q_D(GridColumnFilterPopup);
    const int w = pixmap.width();
    const int h = pixmap.height();
    const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
    const qreal L = margins.left();
    const qreal T = margins.top();
    QPainterPath path;
    if (!d->styled) {
        path.addRect(0, 0, w, h);
    } else {
        // A rounded rectangle of radius L with a pointer T high and 1.5 T
        // wide in the middle of its top edge.
        const qreal W = w - 2 * L;
        const qreal H = h - 2 * L;
        const qreal x = int(W - 2 * L) / 2 + 2 * L;
        path.moveTo(W, T + L);
        path.arcTo(QRectF(W - L, T + L, 2 * L, 2 * L), 90, -90);
        path.lineTo(W + L, H);
        path.arcTo(QRectF(W - L, H - L, 2 * L, 2 * L), 0, -90);
        path.lineTo(2 * L, H + L);
        path.arcTo(QRectF(L, H - L, 2 * L, 2 * L), -90, -90);
        path.lineTo(L, T + 2 * L);
        path.arcTo(QRectF(L, T + L, 2 * L, 2 * L), -180, -90);
        path.lineTo(x - 0.75 * T, T + L);
        path.lineTo(x, L);
        path.lineTo(x + 0.75 * T, T + L);
        path.lineTo(W, T + L);
        path.closeSubpath();
    }
    QPainter painter(&pixmap);
    zvl_draw_path(painter, path, brush, borderPen(), shade);
}

// Sets the margins, draws the background at the given size and cuts the window to its shape. An
// empty size stops after the margins, which is how the constructor uses it before the popup has a
// real size.
void GridColumnFilterPopup::updateMask(const QSize &size)
{
    Q_D(GridColumnFilterPopup);
    // Unless a style sheet applies to the popup, the balloon shape and the options' pen are used,
    // whatever the setters stored before.
    if (!testAttribute(Qt::WA_StyleSheet)) {
        d->styled = true;
        d->borderColor = QColor();
        d->borderSize = -1;
        d->borderStyle = -1;
    }
    const int penWidth = borderPen().width();
    // With a pen 1 wide and no scaling, the balloon gets 3 + 1 = 4 at the sides and bottom and 10
    // + 1 = 11 at the top, where the pointer needs the room. The plain shape gets only the pen's
    // width.
    const int L = zvl_DPIScaled(d->styled ? 3 : 0, this) + penWidth;
    const int T = zvl_DPIScaled(d->styled ? 10 : 0, this) + penWidth;
    if (layout() != nullptr)
        layout()->setContentsMargins(L, T, L, L);
    if (size.isEmpty())
        return;

    // Marks the pixels that the path leaves uncovered. It is almost transparent, so that a brush
    // drawing the body is unlikely to produce the same colour; the mask below makes exactly these
    // pixels transparent.
    const QColor clear(255, 255, 255, 1);
    d->background = QPixmap(size);
    d->background.fill(clear);
    const QPalette::ColorGroup group = palette().currentColorGroup();
    // A background brush set on the popup's own palette wins over the one in the view's options,
    // and is drawn without shading.
    const bool own = palette().isBrushSet(group, backgroundRole());
    QBrush brush;
    if (own)
        brush = palette().brush(group, backgroundRole());
    else if (d->view && d->view->options())
        brush = d->view->options()->groupsHeaderBrush();
    fillBackground(brush, d->background, !own);
    setMask(d->background.createMaskFromColor(clear, Qt::MaskInColor));
    update();
}

// Takes the icon from the theme of the grid that owns the view. Without a view or grid, or when
// the theme has no such icon, the base class supplies it.
QIcon GridColumnFilterPopup::getButtonIcon(EditorPopup::Buttons button)
{
    Q_D(GridColumnFilterPopup);
    GridThemeManager::IconKind kind;
    switch (button) {
    case OkButton:
        kind = GridThemeManager::EditorPopupOk;
        break;
    case CancelButton:
        kind = GridThemeManager::EditorPopupCancel;
        break;
    case CrossButton:
        kind = GridThemeManager::EditorPopupCross;
        break;
    default:
        return EditorPopup::getButtonIcon(button);
    }
    auto *grid = d->view ? qobject_cast<GridBase *>(d->view->gridWidget()) : nullptr;
    const QIcon icon = grid ? zvl_theme_icon(kind, QSize(16, 16), grid) : QIcon();
    return icon.isNull() ? EditorPopup::getButtonIcon(button) : icon;
}

void GridColumnFilterPopup::paintEvent(QPaintEvent *)
{
    Q_D(GridColumnFilterPopup);
    QPainter painter(this);
    painter.drawPixmap(0, 0, d->background);
}

void GridColumnFilterPopup::resizeEvent(QResizeEvent *event)
{
    EditorPopup::resizeEvent(event);
    // A hidden popup is not redrawn on each change of size; showEvent() catches up with the final
    // size.
    if (isVisible())
        updateMask(event->size());
}

void GridColumnFilterPopup::showEvent(QShowEvent *event)
{
    EditorPopup::showEvent(event);
    updateMask(size());
}

// Walks the chain from tabChain() as a ring and passes over entries that are hidden, disabled or
// not reachable by Tab, such as a disabled OK button.
bool GridColumnFilterPopup::focusNextPrevChild(bool next)
{
    Q_D(GridColumnFilterPopup);
    // The list makes its viewport and cell widgets when first shown, so the
    // window's own chain would split it from its place after the links.
    const QList<QWidget *> chain = d->tabChain();
    QWidget *focus = QApplication::focusWidget();
    qsizetype at = -1;
    for (qsizetype i = 0; i < chain.size() && at < 0; ++i) {
        // The focus often sits in a child of the list, such as its viewport or a cell editor; that
        // counts as the list itself.
        if (focus == chain.at(i) || chain.at(i)->isAncestorOf(focus))
            at = i;
    }
    if (at < 0)
        return EditorPopup::focusNextPrevChild(next);
    for (qsizetype step = 1; step < chain.size(); ++step) {
        // Adding the chain's size before the modulo keeps a backward step from going negative. In
        // a chain of 8, forward from entry 7 gives 8 % 8 = 0, and backward from entry 0 gives (0 +
        // 7) % 8 = 7.
        QWidget *candidate = chain.at((at + (next ? step : chain.size() - step)) % chain.size());
        if (candidate->isVisibleTo(this) && candidate->isEnabled()
            && (candidate->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // No other entry can take the focus, so it stays where it is. True keeps Qt from looking for a
    // target elsewhere.
    return true;
}

void GridColumnFilterPopup::keyPressEvent(QKeyEvent *event)
{
    // Return applies, as the default button of a dialog would; Escape
    // closes the popup unchanged (the popup's own handling).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        // Accepted even while OK is disabled, so that the key does nothing rather than reach the
        // base class.
        event->accept();
        if (okButton()->isEnabled())
            okClick();
        return;
    }
    EditorPopup::keyPressEvent(event);
}

// The handle lives inside the popup's private data: callers must not delete it or keep it beyond
// the popup's life.
GridColumnFilterPopupInterface *zvl_columnFilterPopupHandle(GridColumnFilterPopup *popup)
{
    return popup != nullptr ? &popup->d_func()->handle : nullptr;
}

// --- GridColumnFilterPopupWidget --------------------------------------------

class GridColumnFilterPopupWidgetPrivate
{
public:
    // Every value (hidden ones too), and the list's selection with them.
    void checkAll(bool checked)
    {
        // The model is marked first and the view's selection follows. The selection change then
        // makes the popup update its OK button from marks that are already up to date.
        model->setAllChecked(checked);
        GridViewBase *view = grid ? grid->rootView() : nullptr;
        if (view == nullptr)
            return;
        if (checked)
            view->selectAll();
        else
            view->deselectAll();
        if (view->modelController())
            view->modelController()->refresh();
    }
    // The column filtered for its blank (or non-blank) values; the popup
    // closes unless the host deleted it meanwhile.
    void applyBlankChoice(bool blanks)
    {
        // This object is destroyed together with the popup, so after the filter call only the
        // local guarded pointer may be used, not the members.
        QPointer<GridColumnFilterPopup> kept = popup;
        if (blanks)
            kept->setBlanksFilter();
        else
            kept->setNoBlanksFilter();
        if (kept != nullptr)
            kept->close();
    }

    // A plain pointer is enough here, because the widget is the popup's child and its destructor
    // deletes it.
    GridColumnFilterPopup *popup = nullptr;
    QPointer<GridColumn> column;
    FilterValueModel *model = nullptr;
    FilterValueGrid *grid = nullptr;
};

// Turns a complete grid into a plain check list and puts the links above it. The popup and the
// model are borrowed, while the grid is a child of this widget.
GridColumnFilterPopupWidget::GridColumnFilterPopupWidget(GridColumnFilterPopup *popup, GridColumn *column,
                                                         FilterValueModel *model)
    : QWidget(popup)
    , zvl_d_GridColumnFilterPopupWidget(std::make_unique<GridColumnFilterPopupWidgetPrivate>())
{
    Q_D(GridColumnFilterPopupWidget);
    d->popup = popup;
    d->column = column;
    d->model = model;

    d->grid = new FilterValueGrid(this);
    d->grid->setObjectName(QStringLiteral("zvl_filtervaluegrid"));
    d->grid->setViewType(Grid::TableView);
    auto *view = qobject_cast<GridTableView *>(d->grid->rootView());
    if (view != nullptr) {
        // Groups the many option changes into one update of the view.
        view->beginUpdate();
        GridViewOptions *options = view->options();
        GridTableViewOptions *table = GridTableViewOptions::get(view);
        options->setGroupingEnabled(false);
        options->setGroupsHeader(false);
        options->setFocusFollowsMouse(true);
        options->setColumnHidingEnabled(false);
        options->setGridLines(Zarvel::LinesNone);
        options->setFilterEnabled(false);
        options->setBorderWidth(0);
        options->setAlternatingRowColors(false);
        options->setTransparentBackground(true);
        options->setBackgroundColor(Qt::transparent);
        options->setMainMenuDisabled(true);
        options->setSelectionPolicy(GridViewOptions::IgnoreSelection);
        options->setFindEnabled(true);
        options->setScrollBarsTransparent(true);
        options->setFocusFrameEnabled(false);
        if (table != nullptr) {
            table->setColumnAutoWidth(true);
            table->setColumnsQuickCustomization(false);
            table->setColumnsHeader(false);
        }
        view->endUpdate();

        // The model is set before the columns are looked up: column 0 holds the check marks and
        // column 1 the value texts. Each lookup is guarded, so a missing column is merely left
        // without its settings.
        view->setModel(model, QModelIndex());
        connect(view, &GridViewBase::editorCreated, this, &GridColumnFilterPopupWidget::editorCreated);
        if (auto *check = qobject_cast<GridColumn *>(view->getColumn(0))) {
            check->setHorSizingEnabled(false);
            // Equal limits fix the check column at 30, which leaves the remaining width to the
            // texts under the automatic column width.
            check->setMinWidth(30);
            check->setMaxWidth(30);
            check->setEditorType(GridEditor::CheckBox);
            if (auto *repository = dynamic_cast<GridCheckBoxEditorRepository *>(check->editorRepository())) {
                repository->setAppearance(GridCheckBox::CheckBoxAppearance);
                repository->setImmediatePost(true);
                repository->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
            }
        }
        if (auto *text = qobject_cast<GridColumn *>(view->getColumn(1))) {
            text->setCaption(GridBase::tr_compatible(ZvlGridSetFilterTitleString));
            if (GridEditorRepository *repository = text->editorRepository())
                repository->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(10, 10, 10, 10);
    // Pairs each link's text with its handler. The order here is the order on screen and also the
    // Tab order, since tabChain() lists the buttons as they were created.
    const struct
    {
        const char *text;
        void (GridColumnFilterPopupWidget::*slot)();
    } links[] = {
        { ZvlGridFilterBlanksString, &GridColumnFilterPopupWidget::selectBlanksClicked },
        { ZvlGridFilterNoBlanksString, &GridColumnFilterPopupWidget::selectNoBlanksClicked },
        { ZvlGridFilterSelectAllString, &GridColumnFilterPopupWidget::selectClicked },
        { ZvlGridFilterUnselectAllString, &GridColumnFilterPopupWidget::unselectClicked },
        { ZvlGridFilterCustomString, &GridColumnFilterPopupWidget::customClicked },
    };
    for (const auto &link : links) {
        auto *button = new TextLinkButton(this);
        button->setWebStyle(true);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        button->setText(QStringLiteral("(%1)").arg(GridBase::tr_compatible(link.text)));
        connect(button, &QAbstractButton::clicked, this, link.slot);
        box->addWidget(button);
    }
    // Stretch 1 gives the list all the spare height; the links have a fixed size.
    box->addWidget(d->grid, 1);
    // Space toggles the focused value's check mark, as in Qt's item views.
    d->grid->installEventFilter(this);
    // Keys may arrive at the grid or at its viewport, so both are watched, and eventFilter() tests
    // for both.
    if (QWidget *viewport = d->grid->viewport())
        viewport->installEventFilter(this);
    d->grid->setFocus(Qt::OtherFocusReason);
}

GridColumnFilterPopupWidget::~GridColumnFilterPopupWidget() = default;

// Takes over the keys that would otherwise be handled by the list as by a full grid: Space, Tab,
// Escape and Return. True means the list does not see the key; everything else goes on to it.
bool GridColumnFilterPopupWidget::eventFilter(QObject *watched, QEvent *event)
{
    Q_D(GridColumnFilterPopupWidget);
    // The list answers a key's release too, by taking the focus back: the
    // release of a Tab that moved the focus away is not its to answer.
    if (event->type() == QEvent::KeyRelease && d->grid != nullptr
        && (watched == d->grid || watched == d->grid->viewport())) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return true;
    }
    if (event->type() == QEvent::KeyPress && d->grid != nullptr
        && (watched == d->grid || watched == d->grid->viewport())) {
        auto *key = static_cast<QKeyEvent *>(event);
        GridViewBase *view = getGridView();
        const int row = view ? view->focusedRowIndex() : -1;
        // The row is -1 when no view or no row has the focus; then Space is left to the list.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && row >= 0
            && row < d->model->rowCount()) {
            const QModelIndex check = d->model->index(row, 0);
            d->model->setData(check, !d->model->data(check).toBool(), Qt::EditRole);
            return true;
        }
        // Tab leaves the list as it leaves a list in a Qt dialog, instead
        // of walking its cells.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && (key->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier) {
            // QWidget hands this request up to its parent, so it ends in the popup's own
            // focusNextPrevChild(). Only a plain Tab goes forward; Backtab, and Tab with Shift, go
            // back.
            focusNextPrevChild(key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier);
            return true;
        }
        // The list would take Escape and Return as a grid does; in the
        // popup they close it and apply, as in Qt's popups and dialogs.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            // Closing may destroy the popup and this widget with it, so nothing here is touched
            // afterwards.
            d->popup->close();
            return true;
        }
        // Enter on the number pad carries the keypad modifier, which is masked out so that it acts
        // like Return.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (d->popup->okButton()->isEnabled())
                d->popup->okClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

GridViewBase *GridColumnFilterPopupWidget::getGridView() const
{
    Q_D(const GridColumnFilterPopupWidget);
    return d->grid ? d->grid->rootView() : nullptr;
}

FilterValueGrid *GridColumnFilterPopupWidget::valueGrid() const
{
    Q_D(const GridColumnFilterPopupWidget);
    return d->grid;
}

void GridColumnFilterPopupWidget::selectBlanksClicked()
{
    Q_D(GridColumnFilterPopupWidget);
    d->applyBlankChoice(true);
}

void GridColumnFilterPopupWidget::selectNoBlanksClicked()
{
    Q_D(GridColumnFilterPopupWidget);
    d->applyBlankChoice(false);
}

void GridColumnFilterPopupWidget::selectClicked()
{
    Q_D(GridColumnFilterPopupWidget);
    d->checkAll(true);
}

void GridColumnFilterPopupWidget::unselectClicked()
{
    Q_D(GridColumnFilterPopupWidget);
    d->checkAll(false);
}

// Opens the view's filter dialog at this column and leaves the check marks as they are. It does
// nothing when the column has been deleted or belongs to no view.
void GridColumnFilterPopupWidget::customClicked()
{
    Q_D(GridColumnFilterPopupWidget);
    GridColumn *column = d->column;
    GridViewBase *view = column ? column->viewBase() : nullptr;
    if (view == nullptr)
        return;
    // The dialog runs modally over the open popup, which stays.
    QPointer<GridColumnFilterPopup> popup = d->popup;
    popup->setAutoHiding(true);
    view->showFilterDialog(column->index());
    // The host may delete the popup while the dialog is open, so the setting is changed back only
    // on a popup that still exists.
    if (popup != nullptr)
        popup->setAutoHiding(false);
}

void GridColumnFilterPopupWidget::editorCreated(GridEditor *)
{ }
