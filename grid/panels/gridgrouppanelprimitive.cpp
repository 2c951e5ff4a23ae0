// SPDX-License-Identifier: MIT
#include "gridgrouppanelprimitive.h"
#include "gridcolumndrophandler.h"
#include "gridfieldchooserprimitive.h"
#include "gridtabcolumnprimitive.h"

#include <graphiccontrol.h>
#include <graphicpainthelpers.h>
#include <griddragdropobject.h>
#include <gridbase.h>
#include <gridcolumn.h>
#include <gridglobal.h>
#include <gridprimitivekinds.h>
#include <gridtoolbutton.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridviewpanels_p.h>
#include <gridviewprimitivebase.h>

#include <ZarvelBase/segoemdl2font.h>
#include <ZarvelBase/zarveldpi.h>

#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qstyle.h>

#include <algorithm>

// The box as the view reaches it: every call goes to the box's own function
// of the same name.
class GridGroupPanelHandle final : public GridGroupingPanelInterface
{
public:
    explicit GridGroupPanelHandle(GridGroupPanelPrimitive *panel) : m_panel(panel) { }

    void addToolWidget(QWidget *widget) override { m_panel->addToolWidget(widget); }
    void setFieldChooserVisible(bool visible) override { m_panel->setFieldChooserVisible(visible); }
    bool isFieldChooserVisible() const override { return m_panel->isFieldChooserVisible(); }

private:
    // Not owned. The handle is a member of the panel's private object, so the pointer stays good
    // for as long as the handle exists.
    GridGroupPanelPrimitive *m_panel;
};

class GridGroupPanelPrimitivePrivate
{
public:
    explicit GridGroupPanelPrimitivePrivate(GridGroupPanelPrimitive *q) : handle(q) { }

    GridGroupPanelHandle handle;
    QPointer<GridViewBase> view;
    // Children of the panel: the primitive tree deletes them with it.
    QList<GridTabColumnPrimitiveBase *> tabs;
    // Owned; a child of the view root, which may delete it first when the
    // view goes.
    GridFieldChooserPrimitive *fieldChooser = nullptr;
    // Expires when the chooser is deleted, whoever deletes it. The raw pointer beside it is never
    // reset, so go through fieldChooser(), or test this first.
    std::weak_ptr<int> fieldChooserLife;
    // Owned, yet children of the control widget, which may take them down
    // first.
    QList<QPointer<QWidget>> toolWidgets;
    // Also an entry of toolWidgets, which takes care of its deletion; kept here only to tell it
    // from the other widgets in the layout.
    QPointer<QWidget> fieldChooserButton;
    QSize sizeHint = QSize(-1, -1);
    // Where the tabs end, trailing gap included. updateLayout() sets it and
    // updateFieldChooserLayout() reads it to see whether a tool widget still fits.
    int tabsEnd = 0;
    // Width taken at the right edge by the margin and the placed tool widgets.
    // updateFieldChooserLayout() sets it; paintEvent() shortens the empty panel's text by it.
    int rightReserve = 0;

    // Null already while the view is being destroyed, when the QPointer itself may still be set.
    GridViewBase *liveView() const { return view && !view->isDestroying() ? view.data() : nullptr; }
    // Makes the tab list the view's grouped columns, in grouping order.
    void synchronize(GridGroupPanelPrimitive *q);
};

void GridGroupPanelPrimitivePrivate::synchronize(GridGroupPanelPrimitive *q)
{
    GridViewBase *v = liveView();
    const QList<GridColumnBase *> groups = v ? v->groups() : QList<GridColumnBase *>();
    // Backwards, as removeColumnAt() shrinks the list under the loop. Without a live view the
    // groups are empty and every tab goes.
    for (qsizetype i = tabs.size() - 1; i >= 0; --i) {
        GridColumnBase *c = tabs.at(i)->column();
        if (!c || !groups.contains(c))
            q->removeColumnAt(int(i));
    }
    // Before step i the first i tabs already match the groups. With tabs A, B, C and groups C, A,
    // D: B was removed above, leaving A, C; step 0 moves C from 1 to 0, step 1 finds A in place,
    // and step 2 inserts D at 2.
    for (qsizetype i = 0; i < groups.size(); ++i) {
        GridColumnBase *c = groups.at(i);
        const auto it = std::find_if(tabs.cbegin(), tabs.cend(),
                                     [c](const GridTabColumnPrimitiveBase *tab) { return tab->column() == c; });
        if (it == tabs.cend())
            q->insertColumn(int(i), c);
        else
            q->moveColumn(int(it - tabs.cbegin()), int(i));
    }
}

GridGroupPanelPrimitive::GridGroupPanelPrimitive(GraphicPrimitive *parent, GridViewBase *view)
    : GraphicPrimitive(parent)
    , zvl_d_GridGroupPanelPrimitive(std::make_unique<GridGroupPanelPrimitivePrivate>(this))
{
    Q_D(GridGroupPanelPrimitive);
    setId(GridGroupPanelKind);
    d->view = view;
    // The view gets the address of a member of this panel, so the destructor has to take it back.
    zvl_set_view_grouping_panel(view, &d->handle);
    GridViewPrimitiveBase *root = view ? view->layout() : nullptr;
    // A child of the view root, not of this panel, as it is laid out in the root's coordinates and
    // may reach below the strip.
    d->fieldChooser = new GridFieldChooserPrimitive(view, root);
    d->fieldChooser->setWinVisible(false);
    d->fieldChooserLife = d->fieldChooser->lifetime();
    // Without a control there is no parent for a button. The layout copes with a null button by
    // giving the chooser its own close button.
    if (!control())
        return;
    auto *button = new GridGroupPanelToolButton(control());
    button->setObjectName(QStringLiteral("zvl_fieldChooserButton"));
    button->setIcon(SegoeMDL2Font::icon(SegoeMDL2Font::Setting));
    button->setText(GridBase::tr_compatible(ZvlGridFieldsString));
    button->setToolTip(GridBase::tr_compatible(ZvlGridFieldChooserString));
    button->setHasMenu(true);
    d->fieldChooserButton = button;
    addToolWidget(button);
    // The button is deleted later than the panel, so the click handler holds a guarded view and
    // never touches the panel.
    const QPointer<GridViewBase> guard = view;
    QObject::connect(button, &QPushButton::clicked, button, [guard]() {
        if (!guard || guard->isDestroying())
            return;
        if (guard->isFieldChooserVisible())
            guard->hideFieldChooser();
        else
            guard->showFieldChooser();
    });
}

GridGroupPanelPrimitive::~GridGroupPanelPrimitive()
{
    Q_D(GridGroupPanelPrimitive);
    // Passes the plain pointer instead of liveView(), so that a view already being destroyed, but
    // still there, is reached as well.
    zvl_leave_view_grouping_panel(d->view, &d->handle);
    // Taking a child off the control makes it lay out and paint the scene,
    // of which this panel's root is half destroyed now: the widgets go once
    // the scene has settled.
    for (const QPointer<QWidget> &widget : std::as_const(d->toolWidgets)) {
        if (widget) {
            widget->hide();
            widget->deleteLater();
        }
    }
    // The view root deletes its children in turn: the chooser may have gone
    // before this panel. The view itself may be half destroyed: not asked.
    if (!d->fieldChooserLife.expired())
        delete d->fieldChooser;
}

GridViewBase *GridGroupPanelPrimitive::view() const
{
    Q_D(const GridGroupPanelPrimitive);
    return d->liveView();
}

GridFieldChooserPrimitive *GridGroupPanelPrimitive::fieldChooser() const
{
    Q_D(const GridGroupPanelPrimitive);
    // The stored pointer dangles once the token has expired, hence null in its place.
    return d->fieldChooserLife.expired() ? nullptr : d->fieldChooser;
}

QWidget *GridGroupPanelPrimitive::fieldChooserButton() const
{
    Q_D(const GridGroupPanelPrimitive);
    return d->fieldChooserButton;
}

int GridGroupPanelPrimitive::tabsEnd() const
{
    Q_D(const GridGroupPanelPrimitive);
    return d->tabsEnd;
}

// In the order added, which is also the order of placing from the right edge inwards. Widgets
// already deleted by the control are left out.
QList<QWidget *> GridGroupPanelPrimitive::toolWidgets() const
{
    Q_D(const GridGroupPanelPrimitive);
    QList<QWidget *> list;
    for (const QPointer<QWidget> &widget : d->toolWidgets) {
        if (widget)
            list.append(widget);
    }
    return list;
}

void GridGroupPanelPrimitive::insertColumn(int position, GridColumnBase *column)
{
    Q_D(GridGroupPanelPrimitive);
    // One tab per column: a column that has a tab keeps it where it is, whatever the position
    // asked for.
    if (!column || getGraphicPrimitiveForColumn(column))
        return;
    auto *tab = new GridTabColumnPrimitive(this, column);
    // A position out of range is clamped: 9 with two tabs appends at 2.
    d->tabs.insert(std::clamp<qsizetype>(position, 0, d->tabs.size()), tab);
    update();
}

void GridGroupPanelPrimitive::moveColumn(int from, int to)
{
    Q_D(GridGroupPanelPrimitive);
    if (from == to || from < 0 || to < 0 || from >= d->tabs.size() || to >= d->tabs.size())
        return;
    // The target is the index the tab has afterwards: moving 2 to 0 turns A, B, C into C, A, B.
    // Only the tabs move; the view's grouping order is not changed here.
    d->tabs.move(from, to);
    update();
}

void GridGroupPanelPrimitive::removeColumnAt(int index)
{
    Q_D(GridGroupPanelPrimitive);
    if (index < 0 || index >= d->tabs.size())
        return;
    // Taken out before it is deleted, so the list never holds a dead tab, even while the tab's
    // destructor runs.
    delete d->tabs.takeAt(index);
    update();
}

// Drops the column's tab at once, without waiting for the next layout to synchronize, along with
// tabs that have already lost their column. The chooser's panels are then told too.
void GridGroupPanelPrimitive::columnDestroying(GridColumnBase *column)
{
    Q_D(GridGroupPanelPrimitive);
    for (qsizetype i = d->tabs.size() - 1; i >= 0; --i) {
        if (d->tabs.at(i)->column() == column || !d->tabs.at(i)->column())
            removeColumnAt(int(i));
    }
    if (GridFieldChooserPrimitive *chooser = fieldChooser()) {
        for (int i = 0; i < chooser->panelCount(); ++i)
            chooser->panel(i)->columnDestroying(column);
    }
}

GridTabColumnPrimitiveBase *GridGroupPanelPrimitive::getGraphicPrimitiveForColumn(const GridColumnBase *column) const
{
    Q_D(const GridGroupPanelPrimitive);
    for (GridTabColumnPrimitiveBase *tab : d->tabs) {
        if (tab->column() == column)
            return tab;
    }
    return nullptr;
}

int GridGroupPanelPrimitive::tabCount() const
{
    Q_D(const GridGroupPanelPrimitive);
    return int(d->tabs.size());
}

GridTabColumnPrimitiveBase *GridGroupPanelPrimitive::tabAt(int index) const
{
    Q_D(const GridGroupPanelPrimitive);
    const auto &tabs = d->tabs;
    return index >= 0 && index < tabs.size() ? tabs.at(index) : nullptr;
}

// The panel takes ownership: its destructor deletes the widget. Adding the same widget twice would
// place it twice, so a repeat is ignored.
void GridGroupPanelPrimitive::addToolWidget(QWidget *widget)
{
    Q_D(GridGroupPanelPrimitive);
    if (!widget || d->toolWidgets.contains(widget))
        return;
    if (QWidget *host = control())
        widget->setParent(host);
    // Stays hidden until updateFieldChooserLayout() has found room for it.
    widget->hide();
    d->toolWidgets.append(widget);
    if (GridViewBase *v = d->liveView())
        v->requestUpdateLayout(false);
}

void GridGroupPanelPrimitive::setFieldChooserVisible(bool visible)
{
    if (GridFieldChooserPrimitive *chooser = fieldChooser())
        chooser->setFieldChooserVisible(visible);
}

bool GridGroupPanelPrimitive::isFieldChooserVisible() const
{
    const GridFieldChooserPrimitive *chooser = fieldChooser();
    return chooser && chooser->isFieldChooserVisible();
}

QSize GridGroupPanelPrimitive::sizeHint()
{
    Q_D(GridGroupPanelPrimitive);
    // The result of the last updateLayout(), not a fresh measurement; (-1, -1) until the first
    // one.
    return d->sizeHint;
}

void GridGroupPanelPrimitive::resizeEvent(const QRect &)
{ }

// Has to run before updateFieldChooserLayout(), which needs the tabsEnd computed here. Tabs step
// down to the right, each one indent lower than the one before. Say the indent is 4 and three tabs
// are 20 high: total is 20 + 4 + 4 = 28. An option height of 40 gives tops of 6, 10 and 14; a
// height of 30 would leave a top of 1, so the panel grows to 36 and starts at 4.
void GridGroupPanelPrimitive::updateLayout()
{
    Q_D(GridGroupPanelPrimitive);
    d->tabsEnd = ZvlGridDefHeaderWidthIndent;
    GridViewBase *v = d->liveView();
    if (!visibility() || !v || !v->options()) {
        d->sizeHint = QSize(0, 0);
        return;
    }
    d->synchronize(this);
    const int indent = ZvlGridDefHeaderHeightIndent;
    int height = v->options()->groupsHeaderHeight();
    int total = 0;
    QList<QSize> sizes;
    for (GridTabColumnPrimitiveBase *tab : std::as_const(d->tabs)) {
        if (auto *closable = dynamic_cast<GridTabColumnPrimitive *>(tab)) {
            const auto *column = qobject_cast<const GridColumn *>(tab->column());
            // Set before the size is asked for, so that the tab is measured with its button in the
            // final state. A column that is no GridColumn keeps the button.
            closable->setCloseButtonVisible(!column || column->isGroupingEnabled());
        }
        const QSize size = tab->sizeHint();
        sizes.append(size);
        // Only the first tab counts with its full height; each further one adds just its step
        // down.
        total += sizes.size() == 1 ? size.height() : indent;
    }
    int top = (height - total) / 2;
    if (top < indent) {
        height = total + 2 * indent;
        top = indent;
    }
    for (qsizetype i = 0; i < d->tabs.size(); ++i) {
        GridTabColumnPrimitiveBase *tab = d->tabs.at(i);
        tab->setRect(QRect(QPoint(d->tabsEnd, top), sizes.at(i)));
        tab->updateLayout();
        d->tabsEnd += sizes.at(i).width() + ZvlGridDefHeaderWidthIndent;
        top += indent;
    }
    // Only the height is a request; the width is left at 0.
    d->sizeHint = QSize(0, height);
}

// Places the tool widgets from right to left, then the open chooser. The tabs must have been laid
// out first.
void GridGroupPanelPrimitive::updateFieldChooserLayout()
{
    Q_D(GridGroupPanelPrimitive);
    GridViewBase *v = d->liveView();
    GridViewPrimitiveBase *root = v ? v->layout() : nullptr;
    const GridViewOptions *options = v ? v->options() : nullptr;
    if (!root || !options)
        return;
    QWidget *host = control();
    // Transparent scroll bars: the width of a vertical one is kept free at the right edge.
    if (options->isScrollBarsTransparent() && v->grid())
        d->rightReserve = QScrollBar(Qt::Vertical).sizeHint().width();
    else
        d->rightReserve = zvl_DPIScaled(ZvlGridFieldChooserPanelIndent, host);
    // The option's height, not the panel's own: when stacked tabs have made the panel taller, the
    // widgets stay centred in its upper part.
    const int panelHeight = options->groupsHeaderHeight();
    for (const QPointer<QWidget> &widget : std::as_const(d->toolWidgets)) {
        if (!widget)
            continue;
        // These are real widgets, not part of the scene, so hiding the panel does not hide them.
        if (!visibility()) {
            widget->hide();
            continue;
        }
        // The option governs the chooser button alone; other tool widgets need only room.
        const bool enabled = widget != d->fieldChooserButton || options->isFieldChooserEnabled();
        const QSize hint = widget->sizeHint();
        const int x = width() - d->rightReserve - hint.width();
        // A widget that doesn't fit adds nothing to the reserve, so a narrower one after it may
        // still show. With width 300, reserve 71 and tabsEnd 150, a widget 80 wide would start at
        // 149 and is hidden; the next, 40 wide, starts at 189 and shows.
        if (!enabled || x <= d->tabsEnd) {
            widget->hide();
            continue;
        }
        const QPoint site = mapToSite(QPoint(x, panelHeight / 2 - hint.height() / 2));
        const QRect geometry(site, hint);
        // The scene is shown mirrored right to left; widgets are placed
        // where their part of the scene shows.
        const GraphicControl *c = control();
        widget->setGeometry(c ? c->visualRect(geometry) : geometry);
        widget->show();
        widget->raise();
        d->rightReserve += hint.width() + zvl_DPIScaled(1, host);
    }
    GridFieldChooserPrimitive *chooser = fieldChooser();
    if (!chooser)
        return;
    // The chooser gets its own close button when the button that toggles it can't be seen.
    // isVisible() is also false while a parent widget is hidden.
    chooser->setCloseButtonShown(!d->fieldChooserButton || !d->fieldChooserButton->isVisible());
    if (chooser->isFieldChooserVisible()) {
        // The chooser's top right corner in root coordinates: the panel's own when the button
        // shows, otherwise the root's.
        QPoint anchor;
        if (!d->fieldChooserButton || !d->fieldChooserButton->isVisible())
            anchor = QPoint(root->width(), 0);
        else
            anchor = root->mapFromSite(mapToSite(QPoint(width(), 0)));
        chooser->updateSizeHint();
        const QSize hint = chooser->sizeHint();
        // Keeps the chooser inside the root: with a root 400 high and the anchor at 250, a hint of
        // 200 is cut to 150.
        const int available = std::max(0, root->height() - anchor.y());
        chooser->setRect(QRect(anchor.x() - hint.width(), anchor.y(), hint.width(), std::min(hint.height(), available)));
        chooser->updateLayout();
        chooser->update();
    }
    chooser->raise();
}

// An empty panel shows its prompt, cut short before the tool widgets; otherwise only the
// connectors are drawn here.
void GridGroupPanelPrimitive::paintEvent(QPainter &painter)
{
    Q_D(GridGroupPanelPrimitive);
    GridViewBase *v = d->liveView();
    const GridViewOptions *options = v ? v->options() : nullptr;
    if (!options)
        return;
    painter.save();
    if (d->tabs.isEmpty()) {
        QWidget *grid = v->grid();
        const int margin = grid ? grid->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid) : 0;
        QRect r(0, 0, width() - d->rightReserve, height());
        r.adjust(margin, margin, -margin, -margin);
        painter.setFont(options->groupsHeaderTextFont());
        painter.setPen(options->groupsHeaderTextColor());
        const QString text = painter.fontMetrics().elidedText(options->groupsHeaderText(), Qt::ElideRight,
                                                               std::max(0, r.width()));
        const Qt::LayoutDirection direction = grid ? grid->layoutDirection() : Qt::LeftToRight;
        zvl_draw_text(painter, text, contentRect(r),
                      int(QStyle::visualAlignment(direction, Qt::AlignLeft | Qt::AlignVCenter)), false);
    } else {
        // Connectors lead from under each tab to the left edge of the next.
        painter.setPen(Qt::black);
        // One connector fewer than tabs. QRect::right() is the last column inside: for a tab at
        // 10, 100 wide, it is 109, so the line drops at 105 and runs on to 115.
        for (qsizetype i = 0; i + 1 < d->tabs.size(); ++i) {
            const QRect r = d->tabs.at(i)->rect();
            const int right = r.right() - 4;
            const int bottom = r.bottom();
            painter.drawLine(QLine(QPoint(right, bottom + 1), QPoint(right, bottom + 4)));
            painter.drawLine(QLine(QPoint(right, bottom + 4), QPoint(r.right() + 6, bottom + 4)));
        }
    }
    painter.restore();
}

// Returns 0 when the object is no column drag, 1 for a column that can't be dropped here, and 2
// when the drop target check accepts it.
int GridGroupPanelPrimitive::checkDragDropEvent(const QPoint &pos, GridDragDropObject *object)
{
    Q_D(GridGroupPanelPrimitive);
    auto *handler = dynamic_cast<GridColumnDropHandler *>(object);
    if (!handler)
        return 0;
    GridViewBase *v = d->liveView();
    GridColumn *column = qobject_cast<GridColumn *>(handler->draggedColumn());
    // Columns that can't be grouped are turned down before the handler is asked for a drop target.
    if (!v || !column || !v->checkGrouping(column))
        return 1;
    return handler->checkDropHeaderTarget(pos, this, column) ? 2 : 1;
}
