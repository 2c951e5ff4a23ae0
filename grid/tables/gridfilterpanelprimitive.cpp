// SPDX-License-Identifier: MIT
#include "gridfilterpanelprimitive.h"

#include <graphiccontrol.h>
#include <graphiccontrol_p.h>
#include <graphicpainthelpers.h>
#include <gridbase.h>
#include <gridcellpaint.h>
#include <gridcheckbox.h>
#include <gridcheckboxprimitive.h>
#include <gridcolumn.h>
#include <gridfilter.h>
#include <gridfiltercondition.h>
#include <gridglobal.h>
#include <gridmodelcontroller.h>
#include <gridthememanager.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridviewprimitivebase.h>
#include <gridviewsizing.h>
#include <scrollablegraphicprimitive.h>

#include <ZarvelBase/fluenticons.h>
#include <ZarvelBase/zarveldpi.h>

#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtGui/qtextdocument.h>
#include <QtGui/qtextoption.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qstyle.h>

// --- GridPinButtonPrimitive ---------------------------------------------------

GridPinButtonPrimitive::GridPinButtonPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GridShadeButtonPrimitive(parent)
    , m_view(view)
{ }

GridPinButtonPrimitive::~GridPinButtonPrimitive() = default;

// The 13 by 13 size is in unscaled pixels and grows with the DPI of the control.
QSize GridPinButtonPrimitive::sizeHint()
{
    return zvl_DPIScaled(QSize(13, 13), control());
}

void GridPinButtonPrimitive::paintEvent(QPainter &painter)
{
    // With no view or layout to ask, the pin falls back to its pinned look.
    GridViewPrimitiveBase *layout = m_view ? m_view->layout() : nullptr;
    const bool pinned = layout == nullptr || !layout->isFooterAutoHide();
    QColor color = control() ? control()->palette().color(QPalette::WindowText) : QColor(Qt::black);
    // The icon stays slightly transparent until the mouse is over it; turning opaque is the only
    // hover effect painted here.
    if (!isMouseOver())
        color.setAlphaF(0.7f);
    const QIcon icon = FluentIcons::icon(pinned ? FluentIcons::Pin_20 : FluentIcons::PinOff_20, color);
    // Only the size of rect() is used: painting starts at the origin, not at the rectangle's own
    // position.
    icon.paint(&painter, QRect(QPoint(0, 0), rect().size()));
}

// --- GridFilterHistoryCloseButtonPrimitive ------------------------------------

GridFilterHistoryCloseButtonPrimitive::GridFilterHistoryCloseButtonPrimitive(GraphicPrimitive *parent)
    : GridCloseButtonPrimitive(parent)
{ }

// The popup is found through the parent instead of a stored pointer. Under a parent of another
// type the cast gives null and the click does nothing.
void GridFilterHistoryCloseButtonPrimitive::doClick(QMouseEvent *)
{
    if (auto *popup = dynamic_cast<GridWinShadowedPrimitive *>(parentGP()))
        popup->setWinVisible(false);
}

// --- FilterHistoryPopupPrimitive ----------------------------------------------

class FilterHistoryPopupPrimitivePrivate
{
public:
    // Guarded pointers: both turn null when their object is deleted, so test them before each use.
    QPointer<GridViewBase> view;
    QPointer<GridFilterHistory> history;
    GridFilterHistoryCloseButtonPrimitive *closeButton = nullptr;
    // Entry i belongs to condition i of the history. itemClicked relies on this match to turn a
    // button into a history index.
    QList<GridPushButtonPrimitive *> items;
    // Worked out by fillItems, so that sizeHint() can answer without measuring the buttons again.
    QSize sizeHint;
};

FilterHistoryPopupPrimitive::FilterHistoryPopupPrimitive(GraphicPrimitive *parent, GridViewBase *view,
                                                         GridFilterHistory *history)
    : GridWinShadowedPrimitive(parent)
    , zvl_d_FilterHistoryPopupPrimitive(std::make_unique<FilterHistoryPopupPrimitivePrivate>())
{
    Q_D(FilterHistoryPopupPrimitive);
    d->view = view;
    d->history = history;
    d->closeButton = new GridFilterHistoryCloseButtonPrimitive(this);
    // Each change of the history rebuilds the buttons. Without a history nothing is connected and
    // the popup stays empty, with room for its title only.
    if (history != nullptr)
        connect(history, &GridFilterHistory::changed, this, &FilterHistoryPopupPrimitive::fillItems);
    fillItems();
}

FilterHistoryPopupPrimitive::~FilterHistoryPopupPrimitive()
{
    // Cuts the history's signals while the private data still exists. QObject's own destructor
    // would cut them only after that data is gone, too late for a call to fillItems.
    Q_D(FilterHistoryPopupPrimitive);
    if (d->history != nullptr)
        disconnect(d->history, nullptr, this, nullptr);
}

int FilterHistoryPopupPrimitive::itemIndent() const
{
    return zvl_DPIScaled(10, control());
}

QFont FilterHistoryPopupPrimitive::getTitleFont() const
{
    QFont font = control() ? control()->font() : QFont();
    font.setWeight(QFont::Bold);
    return font;
}

// Height of the title strip: the title's line with one indent above and one below. An indent of 10
// and a line of 16 give 36.
int FilterHistoryPopupPrimitive::getTopOffset() const
{
    return 2 * itemIndent() + QFontMetrics(getTitleFont()).height();
}

const QList<GridPushButtonPrimitive *> &FilterHistoryPopupPrimitive::items() const
{
    Q_D(const FilterHistoryPopupPrimitive);
    return d->items;
}

GridCloseButtonPrimitive *FilterHistoryPopupPrimitive::closeButton() const
{
    Q_D(const FilterHistoryPopupPrimitive);
    return d->closeButton;
}

// Rebuilds the buttons from scratch, one for each condition in the history's order, and stores the
// size the popup needs. It runs once from the constructor and again on each change of the history.
void FilterHistoryPopupPrimitive::fillItems()
{
    Q_D(FilterHistoryPopupPrimitive);
    qDeleteAll(d->items);
    // The list must not keep the deleted buttons: the loop below can leave early, and itemClicked
    // searches this list.
    d->items.clear();
    GridFilterHistory *history = d->history;
    GridFilter *filter = history ? history->filter() : nullptr;
    int width = 0;
    int height = 0;
    for (int i = 0; history != nullptr && filter != nullptr && i < history->count(); ++i) {
        auto *item = new GridPushButtonPrimitive(this);
        connect(item, &GridShadeButtonPrimitive::clicked, this, &FilterHistoryPopupPrimitive::itemClicked);
        // The history keeps its copies apart from the filter; a copy on
        // the filter names the columns as the filter's own tree does.
        std::unique_ptr<GridFilterCondition> shown(history->getCondition(i)->clone());
        shown->setFilter(filter);
        // The text may reach the host, which may end the view, and this
        // popup with it.
        GraphicControl::Watch self(this);
        const QString text = filter->getPresentation(shown.get());
        // If the popup is gone, so is d: nothing more may be read or stored, not even the size.
        if (!self.alive())
            return;
        item->setText(text);
        d->items.append(item);
        // The hint is taken after setText so that it measures this button's own text.
        const QSize hint = item->sizeHint();
        width = qMax(width, hint.width());
        height += hint.height();
    }
    // The widest button sets the width, and the title strip's height is counted both above and
    // below the buttons. With an indent of 10, a strip of 36 and two buttons 20 high, the wider
    // 150, the result is 170 by 112.
    d->sizeHint = QSize(width + 2 * itemIndent(), 2 * getTopOffset() + height);
    // A hidden popup is not laid out here; updateHistoryPopupLayout does that once it is shown.
    if (visibility())
        updateLayout();
    update();
}

QSize FilterHistoryPopupPrimitive::sizeHint()
{
    Q_D(FilterHistoryPopupPrimitive);
    return d->sizeHint;
}

// Puts the cross in the top right corner and stacks the buttons below the title strip, each as
// wide as the popup less an indent on both sides. Rectangles are relative to the popup, so its own
// position plays no part.
void FilterHistoryPopupPrimitive::updateLayout()
{
    Q_D(FilterHistoryPopupPrimitive);
    const int W = width();
    const int I = itemIndent();
    const QSize close = d->closeButton->sizeHint();
    // In a popup 200 wide, with a cross 12 wide and an indent of 10, the cross starts at 178 and
    // leaves 10 free on its right.
    d->closeButton->setRect(QRect(QPoint(W - close.width() - I, I), close));
    int y = getTopOffset();
    for (GridPushButtonPrimitive *item : std::as_const(d->items)) {
        const int h = item->sizeHint().height();
        item->setRect(QRect(I, y, W - 2 * I, h));
        // Three pixels part the buttons: starting at 36 with a height of 20, they stand at 36, 59
        // and 82.
        y += h + 3;
    }
    GridWinShadowedPrimitive::updateLayout();
}

void FilterHistoryPopupPrimitive::paintBackground(QPainter &painter)
{
    Q_D(FilterHistoryPopupPrimitive);
    const QRect inner = boundedRect();
    const int x1 = inner.left();
    const int y1 = inner.top();
    // QRect::right() and bottom() name the last pixel inside, so one is added to get the outer
    // edge the path needs.
    const int r = inner.right() + 1;
    const int k = zvl_DPIScaled(5, control());
    const int I = itemIndent();
    // The body ends one indent above the lower edge; the strip left free holds the pointer.
    const int b = inner.bottom() + 1 - I;
    // The middle of the body, where the pointer's tip sits. From x1 = 0 to r = 200 with k = 5 it
    // is 190 / 2 + 5 = 100.
    const qreal x = ((r - x1) - 2 * k) / 2 + k + x1;
    // A rounded rectangle with a pointer down at the panel.
    QPainterPath path;
    // The outline runs clockwise from the top right corner. arcTo counts angles counter-clockwise
    // from three o'clock, hence the sweep of -90 at each corner. A changed start angle would make
    // arcTo add a stray line to the arc's new start.
    path.moveTo(r - k, y1);
    path.arcTo(QRectF(r - 2 * k, y1, 2 * k, 2 * k), 90, -90);
    path.lineTo(r, b - k);
    path.arcTo(QRectF(r - 2 * k, b - 2 * k, 2 * k, 2 * k), 0, -90);
    // The pointer is one and a half indents wide at its base: with I = 10 and x = 100 it runs from
    // 107.5 to the tip at 100 and back to 92.5.
    path.lineTo(x + 0.75 * I, b);
    path.lineTo(x, inner.bottom() + 1);
    path.lineTo(x - 0.75 * I, b);
    path.lineTo(x1 + k, b);
    path.arcTo(QRectF(x1, b - 2 * k, 2 * k, 2 * k), -90, -90);
    path.lineTo(x1, y1 + k);
    path.arcTo(QRectF(x1, y1, 2 * k, 2 * k), -180, -90);
    path.lineTo(r - k, y1);
    path.closeSubpath();

    const QPalette shade = GridBase::themeManager()->shadePalette();
    const QColor light = shade.color(QPalette::Light);
    const QBrush brush = d->view && d->view->options() ? d->view->options()->groupsHeaderBrush() : QBrush(Qt::gray);
    zvl_draw_path(painter, path, brush, QPen(light), true);

    const QFont title = getTitleFont();
    painter.setFont(title);
    QPalette palette = shade;
    // Both text roles get the outline's light colour, so the title matches it whichever of the two
    // the helper reads.
    palette.setColor(QPalette::Text, light);
    palette.setColor(QPalette::WindowText, light);
    const QRect closeRect = d->closeButton->rect();
    const QRect text(I, closeRect.top(), closeRect.right() - I, QFontMetrics(title).height());
    zvl_paint_icon_and_text(painter, Qt::LeftToRight, palette, text, QIcon(), QSize(), control() && control()->isEnabled(),
                            Qt::AlignLeft, GridBase::tr_compatible(ZvlGridFilterHistoryText), Qt::AlignLeft | Qt::AlignTop,
                            Qt::ElideRight, 5, nullptr, QString(), Qt::CaseInsensitive);
}

void FilterHistoryPopupPrimitive::itemClicked()
{
    Q_D(FilterHistoryPopupPrimitive);
    // The index must be read before the history changes, because that change replaces the list. A
    // sender that is not a listed button gives -1: the history is then left alone, though the
    // popup still closes.
    const int index = d->items.indexOf(qobject_cast<GridPushButtonPrimitive *>(sender()));
    QPointer<FilterHistoryPopupPrimitive> alive(this);
    // Held in a local pointer so that the last step does not depend on d after the calls in
    // between.
    QPointer<GridViewBase> view = d->view;
    if (index >= 0 && d->history != nullptr)
        d->history->setCurrentIndex(index);
    // The history's change refilled the items: the sender may be gone.
    if (alive == nullptr)
        return;
    setWinVisible(false);
    if (view != nullptr)
        view->showFilterPanel();
}

// --- GridFilterPanelPrimitive -------------------------------------------------

class GridFilterPanelPrimitivePrivate
{
public:
    // Turns null when the view is deleted, which can happen while the panel still exists; the
    // methods below therefore test it.
    QPointer<GridViewBase> view;
    // This and the next four are created in the constructor with the panel as parent and are not
    // replaced later, so the methods use them without a null test.
    GridCheckBoxPrimitive *active = nullptr;
    GridShadeButtonPrimitive *text = nullptr;
    GridPinButtonPrimitive *pin = nullptr;
    GridPushButtonPrimitive *edit = nullptr;
    GridCloseButtonPrimitive *close = nullptr;
    // Read as HTML by paintEvent, so markup in the translated status text takes effect. While it
    // is empty no status line is painted.
    QString status;
    // A child of the view root, which may delete it first.
    QPointer<FilterHistoryPopupPrimitive> history;
};

GridFilterPanelPrimitive::GridFilterPanelPrimitive(GraphicPrimitive *parent, GridViewBase *view)
    : GraphicPrimitive(parent)
    , zvl_d_GridFilterPanelPrimitive(std::make_unique<GridFilterPanelPrimitivePrivate>())
{
    Q_D(GridFilterPanelPrimitive);
    d->view = view;
    d->active = new GridCheckBoxPrimitive(this, true);
    if (GridCheckBox *box = d->active->checkBox()) {
        box->setToolTip(GridBase::tr_compatible(ZvlGridFilterActiveToolTip));
        // Connected to clicked and not to toggled: Qt emits clicked for the user's action but not
        // for setChecked(), so showing the filter's state in the box does not switch the filter
        // again.
        connect(box, &QAbstractButton::clicked, this, &GridFilterPanelPrimitive::checkFilterActive);
    }
    d->text = new GridShadeButtonPrimitive(this);
    d->text->setToolTip(GridBase::tr_compatible(ZvlGridFilterHistoryButtonToolTip));
    d->text->setSubButton(true);
    d->text->setAutoRaise(true);
    connect(d->text, &GridShadeButtonPrimitive::clicked, this, &GridFilterPanelPrimitive::filterTextClicked);
    d->pin = new GridPinButtonPrimitive(view, this);
    d->pin->setToolTip(GridBase::tr_compatible(ZvlGridFilterAutoHidePanelToolTip));
    d->pin->setSubButton(true);
    connect(d->pin, &GridShadeButtonPrimitive::clicked, this, &GridFilterPanelPrimitive::autoHideClicked);
    d->edit = new GridPushButtonPrimitive(this);
    d->edit->setText(GridBase::tr_compatible(ZvlGridFilterEditorButtonString));
    d->edit->setToolTip(GridBase::tr_compatible(ZvlGridFilterEditorButtonToolTip));
    d->edit->setSubButton(true);
    connect(d->edit, &GridShadeButtonPrimitive::clicked, this, &GridFilterPanelPrimitive::editFilterClicked);
    d->close = new GridCloseButtonPrimitive(this);
    d->close->setSubButton(true);
    connect(d->close, &GridShadeButtonPrimitive::clicked, this, &GridFilterPanelPrimitive::closeFilterClicked);

    // The history floats over the view root, above the rows' scrolling.
    GraphicPrimitive *root = parent;
    // Climbs to the topmost ancestor. A panel made without a parent becomes the popup's parent
    // itself, below.
    while (root != nullptr && root->parentGP() != nullptr)
        root = root->parentGP();
    GridFilter *filter = view ? view->filter() : nullptr;
    d->history = new FilterHistoryPopupPrimitive(root ? root : this, view, filter ? filter->history() : nullptr);
    d->history->setWinVisible(false);
    ScrollableGraphicPrimitive::setFixedGPX(d->history, true);
    ScrollableGraphicPrimitive::setFixedGPY(d->history, true);
    // Hiding the panel deactivates the filter: the history goes with it.
    if (view != nullptr)
        connect(view, &GridViewBase::filterDeactivated, this, [this] { setHistoryWindowVisible(false); });
    // A new tree or new rows change the texts and counts of a shown panel.
    if (GridModelController *controller = view ? view->modelController() : nullptr) {
        connect(controller, &GridModelController::changed, this, [this] {
            // A hidden or empty panel has nothing to refresh; its texts are read when it next gets
            // a real rectangle.
            if (!visibility() || rect().isEmpty())
                return;
            resizeEvent(rect());
            update();
        });
    }
}

GridFilterPanelPrimitive::~GridFilterPanelPrimitive()
{
    Q_D(GridFilterPanelPrimitive);
    // The popup hangs on the root and not on the panel, so it has to be deleted here. If the root
    // went first, the guarded pointer is null and the delete does nothing.
    delete d->history.data();
}

void GridFilterPanelPrimitive::setFilterText(const QString &text)
{
    Q_D(GridFilterPanelPrimitive);
    d->text->setText(text);
}

void GridFilterPanelPrimitive::setFilterChecked(bool checked)
{
    Q_D(GridFilterPanelPrimitive);
    d->active->setChecked(checked);
}

void GridFilterPanelPrimitive::setFilterStatus(int rows, int filtered, int conditions)
{
    Q_D(GridFilterPanelPrimitive);
    // Each arg() fills the lowest numbered marker left, so %1 is the row count, %2 the filtered
    // count and %3 the number of conditions; a translation may put them in another order. The text
    // is only stored and shows at the next paint.
    d->status = GridBase::tr_compatible(ZvlGridFilterStatusText).arg(rows).arg(filtered).arg(conditions);
}

QString GridFilterPanelPrimitive::filterStatus() const
{
    Q_D(const GridFilterPanelPrimitive);
    return d->status;
}

void GridFilterPanelPrimitive::setHistoryWindowVisible(bool visible)
{
    Q_D(GridFilterPanelPrimitive);
    if (d->history == nullptr)
        return;
    // The popup must be made visible before updateHistoryPopupLayout runs, since that method skips
    // a hidden one.
    d->history->setWinVisible(visible);
    if (visible) {
        updateHistoryPopupLayout();
        if (GridViewPrimitiveBase *layout = d->view ? d->view->layout() : nullptr) {
            layout->updateLayout();
            layout->update();
        }
    }
}

// Does two separate jobs: it places the history popup if that is shown, and it brings the panel's
// text, check box and status up to date if the panel is visible. resizeEvent calls it for the
// second even while the popup is hidden.
void GridFilterPanelPrimitive::updateHistoryPopupLayout()
{
    Q_D(GridFilterPanelPrimitive);
    GridViewBase *view = d->view;
    GridViewPrimitiveBase *layout = view ? view->layout() : nullptr;
    if (d->history != nullptr && d->history->visibility() && layout != nullptr) {
        const int m = zvl_DPIScaled(7, control());
        const QSize hint = d->history->sizeHint();
        const QRect area = layout->rect();
        // The width is the least of the wanted width, 900 and the panel's width less both margins:
        // a hint of 300 in a panel 500 wide with m = 7 stays 300, a hint of 600 becomes 486.
        const int w = qMin(qMin(hint.width(), 900), width() - 2 * m);
        // Stacked up from the bottom of the view: the panel's height, the popup's height and two
        // margins. With a bottom of 399, a panel 40 high, a popup 112 high and m = 7 the popup
        // starts at 233.
        d->history->setRect(QRect(area.left() + m, area.bottom() - height() - hint.height() - 2 * m, w, hint.height()));
        d->history->updateLayout();
    }
    if (visibility() && view != nullptr && view->filter() != nullptr) {
        GridFilter *filter = view->filter();
        // The text may reach the host, which may end the view, and this
        // panel with it.
        GraphicControl::Watch self(this);
        // A filter without a condition shows an empty text.
        const QString text = filter->condition() ? filter->getPresentation(filter->condition()) : QString();
        if (!self.alive())
            return;
        setFilterText(text);
        setFilterChecked(filter->isActive());
        GridModelController *controller = view->modelController();
        setFilterStatus(controller ? controller->getPureRowCount() : 0, controller ? controller->getRecordCount() : 0,
                        filter->conditionCount());
    }
}

GridCheckBoxPrimitive *GridFilterPanelPrimitive::activeCheckBox() const
{
    Q_D(const GridFilterPanelPrimitive);
    return d->active;
}

GridShadeButtonPrimitive *GridFilterPanelPrimitive::filterTextButton() const
{
    Q_D(const GridFilterPanelPrimitive);
    return d->text;
}

GridPinButtonPrimitive *GridFilterPanelPrimitive::pinButton() const
{
    Q_D(const GridFilterPanelPrimitive);
    return d->pin;
}

GridPushButtonPrimitive *GridFilterPanelPrimitive::editButton() const
{
    Q_D(const GridFilterPanelPrimitive);
    return d->edit;
}

GridCloseButtonPrimitive *GridFilterPanelPrimitive::closeButton() const
{
    Q_D(const GridFilterPanelPrimitive);
    return d->close;
}

FilterHistoryPopupPrimitive *GridFilterPanelPrimitive::historyPopup() const
{
    Q_D(const GridFilterPanelPrimitive);
    return d->history;
}

// Only the height counts; the width is left at 0. A height of at least 1 in the view's options
// wins over the computed one.
QSize GridFilterPanelPrimitive::sizeHint()
{
    Q_D(GridFilterPanelPrimitive);
    GridViewOptions *options = d->view ? d->view->options() : nullptr;
    if (options != nullptr && options->filterPanelHeight() >= 1)
        return QSize(0, options->filterPanelHeight());
    QWidget *grid = d->view ? d->view->gridWidget() : nullptr;
    const QFont font = control() ? control()->font() : QFont();
    // Height of one status line at nine tenths of the font, the scale paintEvent uses as well. The
    // sample holds a tall letter and one that reaches below the baseline.
    const int text = zvl_get_column_sizeHint(grid, nullptr, font, 0.9, QStringLiteral("Ag"), nullptr).height();
    // Button row, status line and 9 pixels of spacing: a button of 22 and a line of 14 give 45.
    return QSize(0, d->text->sizeHint().height() + text + 9);
}

void GridFilterPanelPrimitive::updateLayout()
{
    // An empty rectangle makes the footer's next setRect a change, which
    // runs resizeEvent and so refreshes the texts on every layout pass.
    if (visibility())
        setRect(QRect());
    GraphicPrimitive::updateLayout();
}

// Refreshes the texts and then shares out the button row. Pin and check box take the left end,
// cross and edit button the right end, and the filter text gets what remains between them. Each
// placed item narrows the row for the next, so the order of the steps decides the layout.
void GridFilterPanelPrimitive::resizeEvent(const QRect &rect)
{
    Q_D(GridFilterPanelPrimitive);
    GraphicPrimitive::resizeEvent(rect);
    // updateLayout passes an empty rectangle through here on purpose; the texts wait for the real
    // one.
    if (rect.isEmpty())
        return;
    // The texts may reach the host, which may end the view and this panel.
    GraphicControl::Watch self(this);
    // The texts come first because the text button's size hint, used for the row below, depends on
    // them.
    updateHistoryPopupLayout();
    if (!self.alive())
        return;
    const Qt::LayoutDirection direction = Qt::LeftToRight; // the scene mirrors, not the panel
    QRect row = boundedRect().adjusted(3, 0, -3, 0);
    const int buttonHeight = d->text->sizeHint().height();
    // QRect's bottom is inclusive, so the row is six pixels higher than the button: a button of 22
    // from top 0 covers 0 to 27. paintEvent starts the status at 28 by adding the same 6; change
    // both together.
    row.setBottom(row.top() + buttonHeight + 5);
    // Aligns an item within what is left of the row, at its own hinted size and centred
    // vertically, and returns the rectangle so that the caller can narrow the row.
    auto place = [&row, direction](GraphicPrimitive *p, Qt::Alignment alignment) {
        const QRect r = QStyle::alignedRect(direction, alignment | Qt::AlignVCenter, p->sizeHint(), row);
        p->setRect(r);
        return r;
    };
    QRect r = place(d->pin, Qt::AlignLeft);
    // Leaves four free pixels: a pin ending at 15 moves the row's left edge to 20.
    row.setLeft(r.right() + 1 + 4);
    r = place(d->active, Qt::AlignLeft);
    row.setLeft(r.right() + 1 + 4);
    GridViewOptions *options = d->view ? d->view->options() : nullptr;
    // With transparent scroll bars the width of the vertical bar is kept free at the right end, so
    // that the cross does not end up under it.
    if (options != nullptr && options->isScrollBarsTransparent() && d->view->gridWidget() != nullptr) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(d->view->gridWidget()))
            row.setRight(row.right() - area->verticalScrollBar()->sizeHint().width());
    }
    r = place(d->close, Qt::AlignRight);
    row.setRight(row.right() - (r.width() + 6));
    const bool editing = options != nullptr && options->allowFilterEditor();
    // The edit button is hidden, not just skipped, when the options forbid the editor; the filter
    // text then gets its room.
    d->edit->setVisibility(editing);
    if (editing) {
        r = place(d->edit, Qt::AlignRight);
        row.setRight(row.right() - (r.width() + 3));
    }
    const QSize hint = d->text->sizeHint();
    // The text is centred and cut to the space left: a hint of 300 in a row of 180 becomes 180.
    // The inner qMax keeps a row used up by the other items from giving a negative width.
    d->text->setRect(QStyle::alignedRect(direction, Qt::AlignCenter, QSize(qMin(hint.width(), qMax(0, row.width())), hint.height()), row));
}

void GridFilterPanelPrimitive::paintEvent(QPainter &painter)
{
    Q_D(GridFilterPanelPrimitive);
    GraphicPrimitive::paintEvent(painter);
    QRect area = boundedRect();
    // The status takes the area below the button row. A panel too low for it leaves this area
    // empty and shows the buttons alone.
    area.setTop(area.top() + d->text->height() + 6);
    if (area.isEmpty() || d->status.isEmpty())
        return;
    GridViewOptions *options = d->view ? d->view->options() : nullptr;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    document.setUseDesignMetrics(true);
    QTextOption option = document.defaultTextOption();
    // The status ends at the panel's end, which the scene mirrors.
    const bool rtl = control() && control()->layoutDirection() == Qt::RightToLeft;
    // AlignAbsolute keeps left and right as given; without it Qt would swap them for right-to-left
    // text.
    option.setAlignment(rtl ? Qt::AlignLeft | Qt::AlignAbsolute : Qt::AlignRight | Qt::AlignAbsolute);
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    document.setDefaultTextOption(option);
    document.setDefaultFont(zvl_font_apply_scale(options ? options->groupsHeaderTextFont() : painter.font(), 0.9));
    document.setHtml(d->status);
    // Alignment needs a width to work against; without one the document would be only as wide as
    // its text.
    document.setTextWidth(area.width());
    QPalette palette = control() ? control()->palette() : QPalette();
    if (options != nullptr)
        palette.setColor(QPalette::Text, options->groupsHeaderTextColor());
    zvl_QTextDocument_draw(painter, &document, palette, area);
    painter.restore();
}

void GridFilterPanelPrimitive::mouseOverEvent(const QPoint &pos)
{
    Q_D(GridFilterPanelPrimitive);
    // The panel is part of the footer, so the mouse over it asks the layout to show the footer,
    // and mouseOutEvent asks to hide it again.
    if (GridViewPrimitiveBase *layout = d->view ? d->view->layout() : nullptr)
        layout->showFooter();
    GraphicPrimitive::mouseOverEvent(pos);
}

void GridFilterPanelPrimitive::mouseOutEvent()
{
    Q_D(GridFilterPanelPrimitive);
    if (GridViewPrimitiveBase *layout = d->view ? d->view->layout() : nullptr)
        layout->hideFooter();
    GraphicPrimitive::mouseOutEvent();
}

void GridFilterPanelPrimitive::checkFilterActive(bool checked)
{
    Q_D(GridFilterPanelPrimitive);
    QPointer<GridViewBase> view = d->view;
    GridFilter *filter = view ? view->filter() : nullptr;
    // Nothing to do if the filter already has the wanted state; this also avoids an empty update.
    if (filter == nullptr || filter->isActive() == checked)
        return;
    view->beginUpdate();
    filter->setActive(checked);
    // Switching the filter may end the view. The local guarded pointer shows this, while d could
    // be gone along with the panel.
    if (view != nullptr)
        view->endUpdate();
}

void GridFilterPanelPrimitive::filterTextClicked()
{
    Q_D(GridFilterPanelPrimitive);
    // Toggles the popup. If it has been deleted, the call asks to show it and
    // setHistoryWindowVisible returns at once.
    setHistoryWindowVisible(d->history == nullptr || !d->history->visibility());
}

void GridFilterPanelPrimitive::closeFilterClicked()
{
    Q_D(GridFilterPanelPrimitive);
    QPointer<GridViewBase> view = d->view;
    if (view == nullptr || view->filter() == nullptr)
        return;
    // Hiding the panel and clearing the filter are bracketed in one update. The view is held in a
    // local pointer because the panel, and d with it, may not outlast these calls.
    view->beginUpdate();
    view->hideFilterPanel();
    if (view == nullptr)
        return;
    view->filter()->clear();
    view->filter()->setActive(false);
    if (view == nullptr)
        return;
    view->requestUpdateLayout(false);
    view->endUpdate();
}

void GridFilterPanelPrimitive::autoHideClicked()
{
    Q_D(GridFilterPanelPrimitive);
    // Only the option is flipped here. The pin's icon follows the layout's isFooterAutoHide(), not
    // this value directly.
    if (GridViewOptions *options = d->view ? d->view->options() : nullptr)
        options->setFilterAutoHide(!options->filterAutoHide());
}

void GridFilterPanelPrimitive::editFilterClicked()
{
    Q_D(GridFilterPanelPrimitive);
    if (d->view != nullptr)
        d->view->showFilterEditor();
}
