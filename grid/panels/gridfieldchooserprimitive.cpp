// SPDX-License-Identifier: MIT
#include "gridfieldchooserprimitive.h"
#include "gridgrouppanelprimitive.h"
#include "gridtabcolumnprimitive.h"

#include <customshadoweffect.h>
#include <graphiccontrol.h>
#include <griddragdropobject.h>
#include <gridbase.h>
#include <gridcolumn.h>
#include <gridcolumndrophandler.h>
#include <gridfieldchooserprovider.h>
#include <gridglobal.h>
#include <gridprimitivekinds.h>
#include <gridthememanager.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>
#include <gridviewprimitivebase.h>
#include <scrollablegraphicprimitive.h>

#include <ZarvelBase/zarveldpi.h>

#include <QtCore/qhash.h>
#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpainterpath.h>
#include <QtWidgets/qgraphicseffect.h>
#include <QtWidgets/qscrollbar.h>

#include <algorithm>

namespace
{
// Draws the field chooser, a shadowed window over the grid that lists fields as tabs which can be
// dragged. The chooser makes up to two panels from the view's field sources, and each panel keeps
// one tab per field. columnsUpdated() brings panels and tabs in step with the sources, after which
// updateSizeHint() has the panels choose and stack their tabs and then places the panels side by
// side. Asking for the size therefore also does the layout. Turning visual order control on or off
// discards the tabs, since each mode may use another kind.
constexpr int shadowExtent = 50;

QWidget *widgetOf(const GraphicPrimitive *primitive)
{
    return primitive ? primitive->control() : nullptr;
}
} // namespace

// --- GridWinShadowedPrimitive ---------------------------------------------

GridWinShadowedPrimitive::GridWinShadowedPrimitive(GraphicPrimitive *parent)
    : GraphicPrimitive(parent)
{
    ScrollableGraphicPrimitive::setFixedGPX(this, true);
    ScrollableGraphicPrimitive::setFixedGPY(this, true);
}

GridWinShadowedPrimitive::~GridWinShadowedPrimitive() = default;

int GridWinShadowedPrimitive::shadowSize() const
{
    // clipRect() and paintEvent() both take their margin from here; if the two differed, the
    // shadow would be cut off or misplaced.
    return zvl_DPIScaled(shadowExtent, widgetOf(this));
}

QRect GridWinShadowedPrimitive::clipRect() const
{
    const int s = shadowSize();
    // The shadow lies outside the window's own rectangle. With a margin of 50, a window of 200 by
    // 100 may paint over 300 by 200.
    return rect().adjusted(-s, -s, s, s);
}

// The window is first drawn into a transparent pixmap, margin included, and the shadow is then
// computed from the pixmap's opaque parts.
void GridWinShadowedPrimitive::paintEvent(QPainter &painter)
{
    const int s = shadowSize();
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The pixmap is sized in device pixels: a window 200 wide with a margin of 50 needs 600 pixels
    // at a ratio of 2. Without the ratio it would look blurred on such a screen.
    QPixmap pixmap(QSize(int((width() + 2 * s) * ratio), int((height() + 2 * s) * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        // The inner scope ends this painter before the pixmap is handed on. The shift by the
        // margin lets paintBackground() draw from 0, 0 as usual.
        QPainter inner(&pixmap);
        inner.setFont(painter.font());
        inner.translate(s, s);
        paintBackground(inner);
    }
    auto *shadow = new QGraphicsDropShadowEffect;
    shadow->setColor(QColor(40, 40, 40, 245));
    shadow->setOffset(0, 5);
    // A blur of 30 and an offset of 5 reach at most 35 below the window, within the unscaled
    // margin of 50.
    shadow->setBlurRadius(30);
    painter.drawPixmap(QPoint(-s, -s), zvl_apply_effect_to_pixmap(pixmap, shadow, 1.0));
}

// Left empty on purpose of drawing nothing here: the chooser draws its outline in
// paintBackground(), where it becomes part of the shadowed picture.
void GridWinShadowedPrimitive::paintBorder(QPainter &)
{ }

void GridWinShadowedPrimitive::setWinVisible(bool visible)
{
    setVisibility(visible);
    update();
}

// --- GridFieldChooserPrimitive --------------------------------------------

class GridFieldChooserPrimitivePrivate
{
public:
    QPointer<GridViewBase> view;
    // Index 0 belongs to the first field source and index 1 to the second. Panels are added by
    // columnsUpdated() and not removed while the chooser lives.
    QList<GridFieldChooserPanel *> panels;
    // Not valid until updateSizeHint() has run.
    QSize sizeHint = QSize(-1, -1);
    bool dropTargetShown = false;
    bool closeShown = false;
    bool closePressed = false;
    bool visualOrderControl = false;
    GridFieldChooserPrimitive::TabMaker tabMaker;
    // The one strong reference is held here, so weak pointers handed out by lifetime() expire when
    // the chooser is destroyed.
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

// No panels are made yet, because the view's field sources may not exist at this point;
// columnsUpdated() adds them later.
GridFieldChooserPrimitive::GridFieldChooserPrimitive(GridViewBase *view, GraphicPrimitive *parent)
    : GridWinShadowedPrimitive(parent)
    , zvl_d_GridFieldChooserPrimitive(std::make_unique<GridFieldChooserPrimitivePrivate>())
{
    Q_D(GridFieldChooserPrimitive);
    setId(GridFieldChooserKind);
    d->view = view;
}

GridFieldChooserPrimitive::~GridFieldChooserPrimitive() = default;

std::weak_ptr<int> GridFieldChooserPrimitive::lifetime() const
{
    Q_D(const GridFieldChooserPrimitive);
    // Lets a caller keep a token across a call that may destroy the chooser, and test afterwards
    // whether it is still there.
    return d->life;
}

GridViewBase *GridFieldChooserPrimitive::view() const
{
    Q_D(const GridFieldChooserPrimitive);
    const GridViewBase *v = d->view;
    // A view that is being destroyed counts as no view, so the methods here stop asking it for
    // fields, options or layout while it comes apart.
    return v && !v->isDestroying() ? d->view.data() : nullptr;
}

int GridFieldChooserPrimitive::getPanelIndent() const
{
    return zvl_DPIScaled(ZvlGridFieldChooserPanelIndent, widgetOf(this));
}

GridFieldChooserPanel *GridFieldChooserPrimitive::panel(int index) const
{
    Q_D(const GridFieldChooserPrimitive);
    const auto &panels = d->panels;
    // An index out of range gives null; updateSizeHint() uses that to tell whether a first and a
    // second panel exist.
    return index >= 0 && index < panels.size() ? panels.at(index) : nullptr;
}

int GridFieldChooserPrimitive::panelCount() const
{
    Q_D(const GridFieldChooserPrimitive);
    return int(d->panels.size());
}

void GridFieldChooserPrimitive::setFieldChooserVisible(bool visible)
{
    Q_D(GridFieldChooserPrimitive);
    // The visibility changes first, so that the bars are positioned against the new state.
    setWinVisible(visible);
    // The lists' bars are widgets of the control: they go with the chooser.
    for (GridFieldChooserPanel *p : std::as_const(d->panels))
        p->setScrollBarsPosition();
    // Closing also drops the highlight, or the chooser would reopen still marked as a drop target.
    if (!visible)
        showDropTargetArea(false);
    else
        columnsUpdated();
}

bool GridFieldChooserPrimitive::isFieldChooserVisible() const
{
    return visibility();
}

void GridFieldChooserPrimitive::showDropTargetArea(bool shown)
{
    Q_D(GridFieldChooserPrimitive);
    if (d->dropTargetShown == shown)
        return;
    d->dropTargetShown = shown;
    update();
}

bool GridFieldChooserPrimitive::isDropTargetAreaShown() const
{
    Q_D(const GridFieldChooserPrimitive);
    return d->dropTargetShown;
}

void GridFieldChooserPrimitive::columnsUpdated()
{
    Q_D(GridFieldChooserPrimitive);
    GridViewBase *v = view();
    // The loop below starts at the number of panels already made. With two sources the first call
    // adds both, and later calls start at 2 and add nothing. A third source gets no panel.
    const QList<GridFieldChooserProvider *> providers = v ? v->fieldChooserProviders() : QList<GridFieldChooserProvider *>();
    // The sources are the view's for its whole life: panels are made once
    // they exist, and never for a source that is not there.
    for (qsizetype i = d->panels.size(); i < providers.size() && i < 2; ++i)
        d->panels.append(new GridFieldChooserPanel(this, providers.at(i)));
    for (GridFieldChooserPanel *p : std::as_const(d->panels))
        p->columnsUpdated();
}

void GridFieldChooserPrimitive::setVisualOrderControlEnabled(bool enabled)
{
    Q_D(GridFieldChooserPrimitive);
    if (d->visualOrderControl == enabled)
        return;
    // Set before the tabs are remade, because makeTab() reads this flag to pick their kind.
    d->visualOrderControl = enabled;
    // The tabs made so far are of the other kind.
    for (GridFieldChooserPanel *p : std::as_const(d->panels))
        p->clearTabs();
    columnsUpdated();
    // A shown list changes its length.
    if (GridViewBase *v = view(); v && visibility())
        v->requestUpdateLayout(false);
}

bool GridFieldChooserPrimitive::isVisualOrderControlEnabled() const
{
    Q_D(const GridFieldChooserPrimitive);
    return d->visualOrderControl;
}

void GridFieldChooserPrimitive::setVisualOrderTabMaker(TabMaker maker)
{
    Q_D(GridFieldChooserPrimitive);
    d->tabMaker = std::move(maker);
    // With visual order control off, no present tab came from a maker, so the new one is just
    // stored for later.
    if (!d->visualOrderControl)
        return;
    for (GridFieldChooserPanel *p : std::as_const(d->panels))
        p->clearTabs();
    columnsUpdated();
}

GridTabColumnPrimitiveBase *GridFieldChooserPrimitive::makeTab(GridFieldChooserPanel *panel, GridColumnBase *column) const
{
    Q_D(const GridFieldChooserPrimitive);
    if (d->visualOrderControl && d->tabMaker) {
        // A maker may decline a column by returning null, and the plain tab below is then used.
        if (GridTabColumnPrimitiveBase *tab = d->tabMaker(panel, column))
            return tab;
    }
    return new GridTabColumnPrimitive(panel, column);
}

void GridFieldChooserPrimitive::setCloseButtonShown(bool shown)
{
    Q_D(GridFieldChooserPrimitive);
    if (d->closeShown == shown)
        return;
    d->closeShown = shown;
    update();
}

// Serves both the painting and the hit test. Being empty while the button is not shown, it also
// keeps clicks from closing the chooser.
QRect GridFieldChooserPrimitive::closeButtonRect() const
{
    Q_D(const GridFieldChooserPrimitive);
    if (!d->closeShown)
        return QRect();
    const QSize size = zvl_DPIScaled(ZvlGridCloseButtonSize, widgetOf(this));
    const int i = getPanelIndent();
    // With a width of 300, an indent of 5 and a button 16 wide, the left edge is 279, which leaves
    // 5 pixels free on the right.
    return QRect(QPoint(width() - i - size.width(), i), size);
}

// Computes the chooser's size and, on the way, sets the rectangles of the panels. The tabs are
// brought up to date first, since the panels measure them.
void GridFieldChooserPrimitive::updateSizeHint()
{
    Q_D(GridFieldChooserPrimitive);
    columnsUpdated();
    const int i = getPanelIndent();
    QSize header;
    const GridViewBase *v = view();
    const auto *group = v && v->layout() ? dynamic_cast<const GridGroupPanelPrimitive *>(v->layout()->groupingPanel()) : nullptr;
    const QWidget *button = group ? group->fieldChooserButton() : nullptr;
    // The header strip above the lists makes room for the group panel's chooser button when that
    // is visible, and otherwise for a close button, whether or not one is shown.
    if (button && button->isVisible())
        header = button->sizeHint() + QSize(2 * i, 2 * i);
    else
        header = zvl_DPIScaled(ZvlGridCloseButtonSize, widgetOf(this)) + QSize(2 * i, i);
    GridFieldChooserPanel *first = panel(0);
    GridFieldChooserPanel *second = panel(1);
    if (!first) {
        d->sizeHint = QSize(header.width() + 2 * i, header.height() + 2 * i);
        return;
    }
    const QSize s1 = first->updateColumnViewLayout(header);
    if (!second) {
        first->setRect(QRect(QPoint(i, i + header.height()), s1));
        d->sizeHint = QSize(s1.width() + 2 * i, header.height() + s1.height() + 2 * i);
        return;
    }
    // The second source (the bands) stands left of the first, both as tall
    // as the taller one.
    const QSize s2 = second->updateColumnViewLayout(header);
    const int h = std::max(s1.height(), s2.height());
    second->setRect(QRect(i, i + header.height(), s2.width(), h));
    first->setRect(QRect(i + s2.width(), i + header.height(), s1.width(), h));
    // With an indent of 5, a header 30 high and lists of 150 by 200 and 100 by 120, the second
    // stands at x 5, the first at x 105, both 200 high, and the result is 260 by 240.
    d->sizeHint = QSize(s1.width() + s2.width() + 2 * i, header.height() + h + 2 * i);
}

QSize GridFieldChooserPrimitive::sizeHint()
{
    Q_D(GridFieldChooserPrimitive);
    // Recomputed on every call, so the result follows the present columns; the panels are moved as
    // a side effect.
    updateSizeHint();
    return d->sizeHint;
}

void GridFieldChooserPrimitive::updateLayout()
{
    Q_D(GridFieldChooserPrimitive);
    // Shown first, so that the lists place their bars in this pass.
    for (GridFieldChooserPanel *p : std::as_const(d->panels))
        p->setVisibility(true);
    GraphicPrimitive::updateLayout();
}

void GridFieldChooserPrimitive::paintBackground(QPainter &painter)
{
    Q_D(GridFieldChooserPrimitive);
    const GridViewBase *v = view();
    const QPalette &shade = GridBase::themeManager()->shadePalette();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The outline colour is the sign that a column may be dropped here, which is why
    // showDropTargetArea() asks for a repaint.
    QPen pen(shade.color(d->dropTargetShown ? QPalette::ButtonText : QPalette::Light));
    // A cosmetic pen keeps its width whatever scaling the painter carries.
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::BevelJoin);
    painter.setPen(pen);
    painter.setBrush(v && v->options() ? v->options()->groupsHeaderBrush() : QBrush(shade.color(QPalette::Window)));
    painter.drawRect(QRect(0, 0, width() - 1, height() - 1));
    const QRect close = closeButtonRect();
    if (!close.isEmpty()) {
        // The cross is drawn 3 pixels inside the button on each side, while the whole button
        // rectangle takes the click.
        const QRectF cross = QRectF(close).adjusted(3, 3, -3, -3);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
    }
    painter.restore();
}

int GridFieldChooserPrimitive::checkDragDropEvent(const QPoint &, GridDragDropObject *object)
{
    // Whatever lies under the window is no target while a column is over it.
    return dynamic_cast<GridColumnDropHandler *>(object) ? 1 : 0;
}

void GridFieldChooserPrimitive::mouseReleaseEvent(const QPoint &pos, QMouseEvent *event)
{
    GraphicPrimitive::mouseReleaseEvent(pos, event);
    // Both must hold: the release lies on the close button, and it completes a left click. Any
    // other release is left to the base class.
    if (!closeButtonRect().contains(pos) || !checkClickEvent(event, false, Qt::LeftButton))
        return;
    if (GridViewBase *v = view())
        v->hideFieldChooser();
}

// --- GridFieldChooserPanel --------------------------------------------------

class GridFieldChooserPanelPrivate
{
public:
    // Comes from the view's list of sources; the panel uses it but does not delete it.
    GridFieldChooserProvider *provider = nullptr;
    // Children of the panel: deleted with it or when their field goes.
    QHash<const GridColumnBase *, GridTabColumnPrimitiveBase *> tabs;
    // Set by updateColumnViewLayout() and read in paintEvent(), which then draws the description
    // in place of tabs.
    bool empty = true;
};

GridFieldChooserPanel::GridFieldChooserPanel(GridFieldChooserPrimitive *parent, GridFieldChooserProvider *provider)
    : ScrollableGraphicPrimitive(parent)
    , zvl_d_GridFieldChooserPanel(std::make_unique<GridFieldChooserPanelPrivate>())
{
    Q_D(GridFieldChooserPanel);
    d->provider = provider;
    setOverflowY(OverflowAuto);
    setUpdateOnScrolling(true);
}

GridFieldChooserPanel::~GridFieldChooserPanel() = default;

GridFieldChooserProvider *GridFieldChooserPanel::provider() const
{
    Q_D(const GridFieldChooserPanel);
    return d->provider;
}

GridFieldChooserPrimitive *GridFieldChooserPanel::fieldChooser() const
{
    // The cast holds because the constructor accepts no other kind of parent.
    return static_cast<GridFieldChooserPrimitive *>(parentGP());
}

GridTabColumnPrimitiveBase *GridFieldChooserPanel::tabForColumn(const GridColumnBase *column) const
{
    Q_D(const GridFieldChooserPanel);
    return d->tabs.value(column);
}

bool GridFieldChooserPanel::isEmpty() const
{
    Q_D(const GridFieldChooserPanel);
    return d->empty;
}

// Measuring and painting both use this font; the title strip is as wide as its height, so the two
// have to agree.
QFont GridFieldChooserPanel::getTitleFont() const
{
    GridViewBase *v = fieldChooser()->view();
    QFont font = v && v->grid() ? v->grid()->font() : QFont();
    font.setWeight(QFont::Bold);
    return font;
}

QFont GridFieldChooserPanel::getDescriptionFont() const
{
    GridViewBase *v = fieldChooser()->view();
    return v && v->grid() ? v->grid()->font() : QFont();
}

// Matches the tabs to the source's fields: tabs of lost fields are deleted and new fields get a
// hidden tab. Without a usable view the tabs stay as they are.
void GridFieldChooserPanel::columnsUpdated()
{
    Q_D(GridFieldChooserPanel);
    if (!fieldChooser()->view())
        return;
    const QList<GridColumnBase *> fields = d->provider->fields();
    for (auto it = d->tabs.begin(); it != d->tabs.end();) {
        // The key is compared by address alone, and a new field can be created where a deleted one
        // stood. Asking the tab for its column as well drops a tab that has lost its own.
        if (fields.contains(it.key()) && it.value()->column()) {
            ++it;
            continue;
        }
        delete it.value();
        // erase() returns the next entry, so the iterator must not be advanced again on this path.
        it = d->tabs.erase(it);
    }
    for (GridColumnBase *field : fields) {
        if (!d->tabs.contains(field)) {
            GridTabColumnPrimitiveBase *tab = fieldChooser()->makeTab(this, field);
            // Hidden until updateColumnViewLayout() decides whether the field belongs in the list.
            tab->setVisibility(false);
            d->tabs.insert(field, tab);
        }
    }
}

void GridFieldChooserPanel::clearTabs()
{
    Q_D(GridFieldChooserPanel);
    // The hash is emptied before the tabs are deleted, so a lookup made during their destruction
    // finds none of them. New tabs appear only with the next columnsUpdated().
    qDeleteAll(std::exchange(d->tabs, {}));
}

void GridFieldChooserPanel::columnDestroying(GridColumnBase *column)
{
    Q_D(GridFieldChooserPanel);
    // The entry is taken out before the tab is deleted, and a column without a tab changes
    // nothing.
    if (GridTabColumnPrimitiveBase *tab = d->tabs.take(column))
        delete tab;
}

QList<GridTabColumnPrimitiveBase *> GridFieldChooserPanel::visibleTabs() const
{
    Q_D(const GridFieldChooserPanel);
    QList<GridTabColumnPrimitiveBase *> list;
    // Goes through the source's fields because the hash keeps no order; the result is in list
    // order.
    for (GridColumnBase *field : d->provider->fields()) {
        GridTabColumnPrimitiveBase *tab = d->tabs.value(field);
        if (tab && tab->visibility())
            list.append(tab);
    }
    return list;
}

// A first pass picks the visible tabs and finds the largest width and height, and a second stacks
// them at that common size. The result is the room the panel wants, limited by the height of the
// view.
QSize GridFieldChooserPanel::updateColumnViewLayout(const QSize &header)
{
    Q_D(GridFieldChooserPanel);
    GridFieldChooserPrimitive *chooser = fieldChooser();
    GridViewBase *v = chooser->view();
    const int indent = chooser->getPanelIndent();
    d->empty = true;
    int w = 0;
    int h = 0;
    // Without a view the list is empty, which keeps the loop below from using the null pointer.
    const QList<GridColumnBase *> fields = v ? d->provider->fields() : QList<GridColumnBase *>();
    // Every field is listed under visual order control; each tab's own
    // layout then brings its parts in step with the field.
    const bool all = chooser->isVisualOrderControlEnabled();
    for (GridColumnBase *field : fields) {
        GridTabColumnPrimitiveBase *tab = d->tabs.value(field);
        if (!tab)
            continue;
        const bool shown = all || !v->isColumnVisible(field);
        tab->setVisibility(shown);
        if (!shown)
            continue;
        d->empty = false;
        const QSize hint = tab->sizeHint();
        // All tabs get the largest size found: hints of 80 by 20 and 120 by 24 make two tabs of
        // 120 by 24, at 0 and 24, with a total height of 48.
        w = std::max(w, hint.width());
        h = std::max(h, hint.height());
    }
    const QFontMetrics title(getTitleFont());
    // Leaves a strip on the left for the turned title. paintEvent() computes the same width, and
    // the two must stay equal or the title would run into the tabs.
    const int left = title.height() + indent;
    int y = 0;
    for (GridColumnBase *field : fields) {
        GridTabColumnPrimitiveBase *tab = d->tabs.value(field);
        if (!tab || !tab->visibility())
            continue;
        tab->setRect(QRect(left, y, w, h));
        tab->updateLayout();
        y += h;
    }
    // The box has no width, so the text wraps wherever it can and the result tells how narrow the
    // description may get.
    const QRect description = QFontMetrics(getDescriptionFont())
                                  .boundingRect(QRect(0, 0, 0, 0), Qt::TextWordWrap, d->provider->description());
    // The title is turned on its side, so its text length counts towards the height and not the
    // width.
    QSize size(std::max(w, description.width() + 6) + left,
               std::max({ y, title.horizontalAdvance(d->provider->title()), description.height() + 4 }));
    // The tabs scroll under the title; the list keeps the whole of them.
    setViewSize(QSize(size.width(), y));
    const GridViewPrimitiveBase *root = v ? v->layout() : nullptr;
    if (root) {
        // With a view 400 high, a header of 30 and an indent of 5, 345 remain. Twenty tabs of 24
        // need 480, so the panel is cut to 345 and widened by the scroll bar.
        const int available = root->height() - header.height() - 5 * indent;
        // When no room is left at all the size is not cut, which avoids a panel with zero or
        // negative height.
        if (size.height() > available && available > 0) {
            size.setHeight(available);
            // Cut short, the list scrolls: its bar stands beside the tabs.
            if (y > available)
                size.setWidth(size.width() + scrollBarSizeHint(Qt::Vertical).width());
        }
    }
    return size;
}

void GridFieldChooserPanel::paintEvent(QPainter &painter)
{
    Q_D(GridFieldChooserPanel);
    GridFieldChooserPrimitive *chooser = fieldChooser();
    const int indent = chooser->getPanelIndent();
    const QFont titleFont = getTitleFont();
    const int strip = QFontMetrics(titleFont).height() + indent;
    painter.save();
    // The shade palette's light colour vanishes on the light default fill:
    // the words take the grid's own text colour, dimmed.
    GridViewBase *v = chooser->view();
    QColor pen = v && v->grid() ? v->grid()->palette().color(QPalette::WindowText)
                                : GridBase::themeManager()->shadePalette().color(QPalette::Light);
    pen.setAlpha(190);
    painter.setPen(pen);
    // The description stands to the right of the title strip, and only while there is no tab to
    // show.
    if (d->empty) {
        painter.setFont(getDescriptionFont());
        const QRect box = QRect(0, 0, width(), height()).adjusted(indent + strip, indent, -indent, -indent);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, d->provider->description());
    }
    // The title reads upwards along the left strip.
    painter.setFont(titleFont);
    // After the shift and the turn, x runs up from the bottom left corner and y runs to the right.
    // A rectangle as long as the panel is high thus covers exactly the left strip.
    painter.translate(0, height());
    painter.rotate(-90);
    painter.drawText(QRect(0, 0, height(), strip), Qt::AlignCenter, d->provider->title());
    painter.restore();
}

// Answers 0 for a drag that carries no column, 1 when the list is under the drag but offers no
// drop place, and 2 when the handler accepts a place in the list.
int GridFieldChooserPanel::checkDragDropEvent(const QPoint &pos, GridDragDropObject *object)
{
    auto *handler = dynamic_cast<GridColumnDropHandler *>(object);
    if (!handler)
        return 0;
    // Without an order of its own the list is no place to drop into: a
    // column released over it is hidden by the drag itself.
    if (!fieldChooser()->isVisualOrderControlEnabled())
        return 1;
    // Only the list's own tabs are ordered here.
    const auto *tab = castPrimitiveTo<GridTabColumnPrimitiveBase>(object->source());
    auto *column = tab ? qobject_cast<GridColumn *>(tab->column()) : nullptr;
    // Ends here for a drag that did not start on a tab, and for a tab whose field is not a
    // GridColumn, such as a band.
    if (!column)
        return 1;
    return handler->checkDropFieldChooserTarget(pos, this, column) ? 2 : 1;
}
