// SPDX-License-Identifier: MIT
#include "gridcardview.h"
#include "gridcardviewprimitive.h"
#include "gridcardrows.h"
#include "gridcelleditsession_p.h"
#include "gridcolumnfilterpopup.h"
#include "gridcolumnfilterpopup_p.h"
#include "gridcontexthit_p.h"

#include <gridbase.h>
#include <gridcolumnheaderlayout.h>
#include <gridglobal.h>
#include <gridhittarget.h>
#include <gridprimitivekinds.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridtablecellprimitive.h>
#include <gridviewport.h>

#include <QtCore/qpointer.h>

// --- options -------------------------------------------------------------------

class GridCardViewOptionsPrivate
{
public:
    // The defaults allow 1 to 10 cards in a line; the room in the view decides the number in
    // between.
    int minimumItemCount = 1;
    int maximumItemCount = 10;
    Qt::Alignment itemAlignment = Qt::AlignLeft;
    // Margin and padding count on both sides of a card, so the defaults add 2 * (10 + 5) = 30 to
    // its width and to its height.
    int itemMargin = 10;
    int itemPadding = 5;
    int itemWidth = 250;
    int itemTitleHeight = 30;
    QString itemTitleText;
};

GridCardViewOptions::GridCardViewOptions(GridCardView *view)
    : GridViewOptionsAbstract(view)
    , zvl_d_GridCardViewOptions(std::make_unique<GridCardViewOptionsPrivate>())
{
    // The default title is translated once, here, and kept as text: a later change of language
    // leaves it as it is until setItemTitleText() is called.
    Q_D(GridCardViewOptions);
    d->itemTitleText = GridBase::tr_compatible(ZvlGridCardItemTitleRecordString);
}

GridCardViewOptions::~GridCardViewOptions() = default;

// Also null for a null view, which qobject_cast passes on as null, and for a card view whose
// initialize() has not made its options yet.
GridCardViewOptions *GridCardViewOptions::get(const GridViewBase *view)
{
    const auto *cards = qobject_cast<const GridCardView *>(view);
    return cards ? cards->cardOptions() : nullptr;
}

// Nothing is applied here: the setters below ask for the layout or the repaint themselves.
void GridCardViewOptions::updateOptions(Changes)
{ }

// Called after the new value is stored, because the layout reads the options back. Without a view
// there is nothing to lay out.
void GridCardViewOptions::requestLayout()
{
    if (GridViewBase *v = view())
        v->requestUpdateLayout(false);
}

namespace
{
// Tells a setter whether the value really changed, so that setting the same value again costs no
// layout. Setters with a lower limit pass the limited value: with a margin of 0, setting -3
// compares 0 with 0 and does nothing.
template<typename T>
bool store(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

int GridCardViewOptions::minimumItemCount() const { Q_D(const GridCardViewOptions); return d->minimumItemCount; }
int GridCardViewOptions::maximumItemCount() const { Q_D(const GridCardViewOptions); return d->maximumItemCount; }
Qt::Alignment GridCardViewOptions::itemAlignment() const { Q_D(const GridCardViewOptions); return d->itemAlignment; }
int GridCardViewOptions::itemMargin() const { Q_D(const GridCardViewOptions); return d->itemMargin; }
int GridCardViewOptions::itemPadding() const { Q_D(const GridCardViewOptions); return d->itemPadding; }
int GridCardViewOptions::itemWidth() const { Q_D(const GridCardViewOptions); return d->itemWidth; }
int GridCardViewOptions::itemTitleHeight() const { Q_D(const GridCardViewOptions); return d->itemTitleHeight; }
QString GridCardViewOptions::itemTitleText() const { Q_D(const GridCardViewOptions); return d->itemTitleText; }

// A count below 1 is stored as 1. It is not checked against the maximum: where the two conflict,
// getItemsPerLine() applies the maximum last, so a minimum of 5 and a maximum of 3 give 3 cards in
// a line.
void GridCardViewOptions::setMinimumItemCount(int count)
{
    Q_D(GridCardViewOptions);
    if (count == d->minimumItemCount)
        return;
    d->minimumItemCount = count < 1 ? 1 : count;
    requestLayout();
}

// Every negative count is stored as -1, while 0 is kept. Both end as one card per line, since
// getItemsPerLine() turns a result of 0 or less into 1.
void GridCardViewOptions::setMaximumItemCount(int count)
{
    Q_D(GridCardViewOptions);
    if (count == d->maximumItemCount)
        return;
    d->maximumItemCount = count < 0 ? -1 : count;
    requestLayout();
}

void GridCardViewOptions::setItemAlignment(Qt::Alignment alignment)
{
    Q_D(GridCardViewOptions);
    if (store(d->itemAlignment, alignment))
        requestLayout();
}

void GridCardViewOptions::setItemMargin(int margin)
{
    Q_D(GridCardViewOptions);
    // A negative margin would make cards overlap their neighbours.
    if (store(d->itemMargin, qMax(0, margin)))
        requestLayout();
}

void GridCardViewOptions::setItemPadding(int padding)
{
    Q_D(GridCardViewOptions);
    if (store(d->itemPadding, qMax(0, padding)))
        requestLayout();
}

// Stored as given, without the lower limit that margin and padding have;
// calculateGridDataRowWidth() does not read it.
void GridCardViewOptions::setItemWidth(int width)
{
    Q_D(GridCardViewOptions);
    if (store(d->itemWidth, width))
        requestLayout();
}

// A height of 0, or a negative one, takes the title band's share out of the card height.
void GridCardViewOptions::setItemTitleHeight(int height)
{
    Q_D(GridCardViewOptions);
    if (store(d->itemTitleHeight, qMax(0, height)))
        requestLayout();
}

// No layout is requested, as the band's height comes from itemTitleHeight() and not from the text.
// Before the view has a layout there is nothing to repaint.
void GridCardViewOptions::setItemTitleText(const QString &text)
{
    Q_D(GridCardViewOptions);
    d->itemTitleText = text;
    // The title is painted from the option: a repaint shows it.
    if (GridCardView *v = qobject_cast<GridCardView *>(view()); v && v->layout())
        v->layout()->update();
}

// --- column -------------------------------------------------------------------

GridCardColumn::GridCardColumn(GridCardView *view, int modelColumn, const QString &caption)
    : GridColumn(view, modelColumn, caption)
{ }

GridCardColumn::~GridCardColumn() = default;

GridCardView *GridCardColumn::view() const
{
    return qobject_cast<GridCardView *>(viewBase());
}

QString GridCardColumn::getToolTipText() const
{
    return toolTip();
}

// Fits the caption through the view's one header layout, then requests a layout of the view: the
// caption widths are part of every card's width, so a wider caption can change how many cards fit
// in a line. A view that is being destroyed is left alone.
void GridCardColumn::bestFit(Zarvel::BestFitMode mode)
{
    GridCardView *v = view();
    if (!v || v->isDestroying())
        return;
    if (GridColumnHeaderLayout *header = v->headerLayout())
        header->bestFit(this, mode);
    v->requestUpdateLayout(false);
}

// --- field chooser source ----------------------------------------------------------

GridFieldChooserCardColumnProvider::GridFieldChooserCardColumnProvider(GridViewBase *view)
    : GridFieldChooserColumnProvider(view)
{ }

GridFieldChooserCardColumnProvider::~GridFieldChooserCardColumnProvider() = default;

// Walks the header layout's items, whose order is the order of the fields on the card. Visibility
// is not tested, so hidden fields are not dropped here. Items without a column are skipped, and
// the list is empty when the header layout is missing or the view is being destroyed.
QList<GridColumnBase *> GridFieldChooserCardColumnProvider::fields() const
{
    QList<GridColumnBase *> list;
    const GridViewBase *v = view();
    const GridColumnHeaderLayout *header = v && !v->isDestroying() ? v->headerLayout() : nullptr;
    if (!header)
        return list;
    for (const GridColumnHeaderItem *item : header->items()) {
        if (GridColumnBase *column = item->column())
            list.append(column);
    }
    return list;
}

// --- view -------------------------------------------------------------------

class GridCardViewPrivate
{
public:
    // Null until initialize() makes it, so readers of cardOptions() have to test it.
    std::unique_ptr<GridCardViewOptions> cardOptions;
    // Made in the constructor and kept as long as the private data, which is why the editing
    // methods use it without a null check.
    std::unique_ptr<GridCellEditSession> editing;
};

namespace
{
// Null while the view has no layout or no card rows panel; callers must test the result.
GridCardRowsLayoutEngine *engineOf(const GridCardView *view)
{
    const GridCardViewPrimitive *layout = view->layout();
    auto *rows = layout ? dynamic_cast<GridCardRowsPrimitive *>(layout->rowsPanel()) : nullptr;
    return rows ? rows->engine() : nullptr;
}

// The field's cell on the row's card; the focused card's item stays
// reserved while the card is out of view.
GridTableCellPrimitive *findCell(const GridCardView *view, int rowIndex, int columnIndex)
{
    // Each step can come up empty: no engine yet, no item held for the row, no such column, or an
    // item without a card. The result is then null.
    GridCardRowsLayoutEngine *engine = engineOf(view);
    GridRowLayoutItem *item = engine ? engine->findVirtualRow(rowIndex, false) : nullptr;
    auto *column = qobject_cast<GridColumn *>(view->getColumn(columnIndex));
    GridDataRowPrimitive *row = item ? item->dataRowGP() : nullptr;
    return row && column ? row->cellGraphic(column) : nullptr;
}
} // namespace

GridCardView::GridCardView(GridBase *grid)
    : GridViewBase(grid)
    , zvl_d_GridCardView(std::make_unique<GridCardViewPrivate>())
{
    Q_D(GridCardView);
    // The session gets a lookup by row and column instead of a cell pointer, so it can ask for the
    // cell that now stands on the card. The second callback marks the new record as modified. Both
    // lambdas hold the bare view pointer, which works because the view owns the session through
    // its private data.
    d->editing = std::make_unique<GridCellEditSession>(
        this, [this](int rowIndex, int columnIndex) { return findCell(this, rowIndex, columnIndex); },
        [this]() { setNewRowModified(true); });
}

GridCardView::~GridCardView()
{
    Q_D(GridCardView);
    // The arrow calls the session's own reset(); it does not free the session, which goes later
    // with the private data. It runs first, while the card options still exist.
    d->editing->reset();
    d->cardOptions.reset();
}

GridEditorRepository *GridCardView::createEditorRepository(const GridColumn *column)
{
    return zvl_create_view_editor_repository(this, column);
}

bool GridCardView::isEditing() const
{
    Q_D(const GridCardView);
    return d->editing->isEditing();
}

GridEditor *GridCardView::activeEditor() const
{
    Q_D(const GridCardView);
    return d->editing->activeEditor();
}

bool GridCardView::showEditor(GridEditor::ActivationPolicy policy)
{
    Q_D(GridCardView);
    return d->editing->showEditor(policy);
}

bool GridCardView::postEditor()
{
    Q_D(GridCardView);
    return d->editing->postEditor();
}

bool GridCardView::closeEditor()
{
    Q_D(GridCardView);
    return d->editing->closeEditor();
}

void GridCardView::cancelEditing()
{
    Q_D(GridCardView);
    d->editing->cancelEditing();
}

// Without an engine there are no cards, and so no cell editors to reset.
void GridCardView::resetEditor(const GridColumn *column)
{
    if (GridCardRowsLayoutEngine *engine = engineOf(this))
        engine->resetEditor(column);
}

// Construction and set-up are two steps because initialize() needs the finished object: a virtual
// call made from a base class constructor would not reach the overrides of this class, such as
// createLayout().
GridCardView *GridCardView::create(GridBase *grid)
{
    auto *view = new GridCardView(grid);
    view->GridCardView::initialize();
    return view;
}

void GridCardView::initialize()
{
    Q_D(GridCardView);
    // The layout reads the card options while it is built.
    d->cardOptions = std::make_unique<GridCardViewOptions>(this);
    // The view's first (and only) field source.
    addFieldChooserProvider(new GridFieldChooserCardColumnProvider(this));
    GridViewBase::initialize();
}

GridViewPrimitiveBase *GridCardView::createLayout()
{
    return new GridCardViewPrimitive(GridViewport::get(grid()));
}

// The cast is unchecked and relies on createLayout() making a GridCardViewPrimitive. A subclass
// that makes another kind of layout would break every caller. Null stays null before the layout
// exists.
GridCardViewPrimitive *GridCardView::layout() const
{
    return static_cast<GridCardViewPrimitive *>(GridViewBase::layout());
}

GridCardViewOptions *GridCardView::cardOptions() const
{
    Q_D(const GridCardView);
    return d->cardOptions.get();
}

// The addColumn() overloads below count on this type: their casts would give null for any other
// kind of column.
GridColumnBase *GridCardView::createColumn(int modelColumn, const QString &caption)
{
    return new GridCardColumn(this, modelColumn, caption);
}

GridCardColumn *GridCardView::addColumn(int modelColumn, const QString &caption)
{
    return qobject_cast<GridCardColumn *>(GridViewBase::addColumn(modelColumn, caption));
}

GridCardColumn *GridCardView::addColumn(const QString &modelColumnName, const QString &caption)
{
    return qobject_cast<GridCardColumn *>(GridViewBase::addColumn(modelColumnName, caption));
}

void GridCardView::navigateUp(Qt::KeyboardModifiers modifiers)
{
    doNavigatePrevColumn(modifiers);
}

void GridCardView::navigateDown(Qt::KeyboardModifiers modifiers)
{
    doNavigateNextColumn(modifiers);
}

void GridCardView::navigateLeft(Qt::KeyboardModifiers modifiers)
{
    doNavigatePrevRow(modifiers);
}

// Cards are walked in record order. In the vertical flow the next card of a line stands below, yet
// it is still reached with Right and not with Down.
void GridCardView::navigateRight(Qt::KeyboardModifiers modifiers)
{
    doNavigateNextRow(modifiers);
}

void GridCardView::showColumnOnScreen(int, int)
{ }

// The cached backgrounds are found by card size alone, so after a palette change the old colours
// would still be found and painted unless the cache is emptied.
void GridCardView::updateOptions(GridViewOptionsAbstract::Changes changes)
{
    GridViewBase::updateOptions(changes);
    // Backgrounds are rendered from the palette; style and font keep them.
    if (changes == GridViewOptionsAbstract::All || changes == GridViewOptionsAbstract::PaletteChanged)
        GridCardViewPrimitive::clearItemBackgroundPixmapCache();
}

bool GridCardView::isRowSizingEnabled() const
{
    // A card's size follows its fields.
    return false;
}

void GridCardView::showContextMenu(const QPoint &pos)
{
    execContextMenu(pos);
}

GridColumnFilterPopupInterface *GridCardView::createColumnFilterPopup(GridColumn *column, QWidget *parent)
{
    return zvl_columnFilterPopupHandle(new GridColumnFilterPopup(parent, column));
}

GridViewBase::ContextTarget GridCardView::contextTarget(GraphicPrimitive *primitive) const
{
    const ZvlContextHit hit = zvl_context_hit(this, primitive);
    return { hit.header, hit.column, hit.row };
}

// --- vertical ------------------------------------------------------------------

GridCardViewVertical::GridCardViewVertical(GridBase *grid)
    : GridCardView(grid)
{ }

// The orientation is set after initialize(), since the layout that holds it does not exist before.
// Until then the layout has its initial orientation.
GridCardViewVertical *GridCardViewVertical::create(GridBase *grid)
{
    auto *view = new GridCardViewVertical(grid);
    view->GridCardView::initialize();
    if (GridCardViewPrimitive *l = view->layout())
        l->setViewOrientation(Qt::Vertical);
    return view;
}
