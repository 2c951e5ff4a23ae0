// SPDX-License-Identifier: MIT
#include "gridfindpanelprimitive.h"
#include "gridshadebuttonprimitive.h"

#include <effects.h>

#include <graphiccontrol.h>
#include <gridbase.h>
#include <gridcheckbox.h>
#include <gridcolumn.h>
#include <grideditorrepository.h>
#include <gridfilter.h>
#include <gridglobal.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridmodelgroup.h>
#include <gridrow.h>
#include <gridrowsprimitiveabstract.h>
#include <gridtoolbutton.h>
#include <gridviewbase.h>
#include <gridviewinterface.h>
#include <gridviewpanels_p.h>
#include <gridviewoptions.h>
#include <gridviewprimitivebase.h>

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/segoemdl2font.h>

#include <QtCore/qpointer.h>
#include <QtCore/qset.h>
#include <QtCore/qstringlistmodel.h>
#include <QtCore/qtimer.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qcompleter.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qstyle.h>

#include <algorithm>
#include <cmath>

namespace
{
// A slide takes this long either way, in steps of the interval. Its time runs
// on the grid's effect clock, which tests may step by hand.
constexpr int slideDuration = 150;
// The timer fires once and is rearmed at each step, so a full slide takes about 150 / 10 = 15
// steps. Height and opacity follow the elapsed time and not the number of steps, so a late step
// jumps ahead instead of making the slide longer.
constexpr int slideInterval = 10;
// The column filter popup's value list has no room for the two boxes.
const char filterValueGridName[] = "zvl_filtervaluegrid";

// Sets a box without telling its receivers.
void setCheckedQuietly(GridCheckBox *box, bool checked)
{
    // A null box is a normal case here: the panel of the filter value grid is built without boxes.
    if (!box)
        return;
    // The boxes' toggled signals lead back to filterClicked and caseSensitiveClicked. Unblocked, a
    // change made by code would set the filter again or start another search.
    const QSignalBlocker blocker(box);
    box->setChecked(checked);
}
} // namespace

// --- widget ----------------------------------------------------------------

class GridFindPanelWidgetPrivate
{
    Q_DECLARE_PUBLIC(GridFindPanelWidget)
public:
    explicit GridFindPanelWidgetPrivate(GridFindPanelWidget *q)
        : q_ptr(q)
    { }

    // Back points towards the start of the reading direction.
    void updateArrows()
    {
        Q_Q(GridFindPanelWidget);
        // Only the icons are swapped; each button keeps its signal and so its search direction.
        const bool mirrored = q->layoutDirection() == Qt::RightToLeft;
        backButton->setIcon(SegoeMDL2Font::icon(mirrored ? SegoeMDL2Font::Forward : SegoeMDL2Font::Back));
        forwardButton->setIcon(SegoeMDL2Font::icon(mirrored ? SegoeMDL2Font::Back : SegoeMDL2Font::Forward));
    }

    GridFindPanelWidget *q_ptr;
    // The widget's children are made once in the constructor. The two boxes stay null for the
    // filter value grid, so whoever asks for them has to test the pointer.
    QLineEdit *lineEdit = nullptr;
    GridGroupPanelToolButton *backButton = nullptr;
    GridGroupPanelToolButton *forwardButton = nullptr;
    GridCheckBox *caseBox = nullptr;
    GridCheckBox *filterBox = nullptr;
    // Texts that were searched for more than once in a row, oldest first. The panel's findNext
    // adds to it and copies it into the completer's model.
    QStringList history;
};

// The widget starts without a parent. The panel hands it to its base class through setWidget and
// deletes it in its own destructor if it still exists by then.
GridFindPanelWidget::GridFindPanelWidget(GridBase *grid)
    : QWidget(nullptr)
    , zvl_d_GridFindPanelWidget(std::make_unique<GridFindPanelWidgetPrivate>(this))
{
    Q_D(GridFindPanelWidget);
    setAttribute(Qt::WA_NoSystemBackground);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    d->lineEdit = new QLineEdit(this);
    d->lineEdit->setClearButtonEnabled(true);
    layout->addWidget(d->lineEdit, 2);

    const auto makeButton = [this, layout](SegoeMDL2Font::IconSymbol symbol, const char *tip) {
        auto *button = new GridGroupPanelToolButton(this);
        button->setIcon(SegoeMDL2Font::icon(symbol));
        button->setToolTip(GridBase::tr_compatible(tip));
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        layout->addWidget(button, 1);
        return button;
    };
    d->backButton = makeButton(SegoeMDL2Font::Back, ZvlGridBackString);
    d->forwardButton = makeButton(SegoeMDL2Font::Forward, ZvlGridForwardString);
    d->updateArrows();

    // A null grid gets the boxes too; only a grid with the reserved object name goes without them.
    if (!grid || grid->objectName() != QLatin1String(filterValueGridName)) {
        const auto makeBox = [this, grid, layout](const char *text, const char *tip) {
            auto *box = new GridCheckBox(grid, this);
            box->setText(GridBase::tr_compatible(text));
            box->setToolTip(GridBase::tr_compatible(tip));
            box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            layout->addWidget(box, 1);
            return box;
        };
        d->caseBox = makeBox(ZvlGridCaseSensitiveString, ZvlGridCaseSensitiveToolTip);
        d->filterBox = makeBox(ZvlGridFilterString, ZvlGridFilterToolTip);
    }
    // The text box has a maximum width, set in updateOptions. The stretch takes the room left
    // over, so that the controls stay together at the start of the row.
    layout->addStretch();
    // Focus given to the widget as a whole lands in the text box. The panel relies on this when it
    // calls setFocus on the widget during a slide.
    setFocusProxy(d->lineEdit);
}

GridFindPanelWidget::~GridFindPanelWidget() = default;

// Shows a text without starting a search. While the user types, the search comes back here with
// the text already in the box; the early return then leaves the box alone, since setting the text
// again would move the cursor to the end.
void GridFindPanelWidget::setText(const QString &text)
{
    Q_D(GridFindPanelWidget);
    if (d->lineEdit->text() == text)
        return;
    const QSignalBlocker blocker(d->lineEdit);
    d->lineEdit->setText(text);
}

QLineEdit *GridFindPanelWidget::lineEdit() const
{
    Q_D(const GridFindPanelWidget);
    return d->lineEdit;
}

GridGroupPanelToolButton *GridFindPanelWidget::backButton() const
{
    Q_D(const GridFindPanelWidget);
    return d->backButton;
}

GridGroupPanelToolButton *GridFindPanelWidget::forwardButton() const
{
    Q_D(const GridFindPanelWidget);
    return d->forwardButton;
}

GridCheckBox *GridFindPanelWidget::caseBox() const
{
    Q_D(const GridFindPanelWidget);
    return d->caseBox;
}

GridCheckBox *GridFindPanelWidget::filterBox() const
{
    Q_D(const GridFindPanelWidget);
    return d->filterBox;
}

QStringList GridFindPanelWidget::history() const
{
    Q_D(const GridFindPanelWidget);
    return d->history;
}

void GridFindPanelWidget::setHistory(const QStringList &history)
{
    Q_D(GridFindPanelWidget);
    d->history = history;
}

void GridFindPanelWidget::changeEvent(QEvent *event)
{
    Q_D(GridFindPanelWidget);
    // The arrows are drawn for one reading direction, so a change at run time has to choose them
    // again.
    if (event->type() == QEvent::LayoutDirectionChange)
        d->updateArrows();
    QWidget::changeEvent(event);
}

void GridFindPanelWidget::keyPressEvent(QKeyEvent *event)
{
    // The text box leaves Escape and Return unaccepted, as it does in a
    // dialog; here they close the panel and step to the next match.
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape with a modifier does not close the panel. It leaves the switch and is swallowed
        // by the accept at the end.
        if (event->modifiers() != Qt::NoModifier)
            break;
        event->accept();
        Q_EMIT escapePressed();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        // The modifiers go along because the view decides from them how to move. For the Enter key
        // of the number pad Qt includes KeypadModifier, so a receiver should not expect NoModifier
        // there.
        Q_EMIT returnPressed(event->modifiers());
        return;
    default:
        break;
    }
    // What the text box leaves (Up, Down, Page Up...) stays in the panel:
    // the rows below would take it as a move of their focused cell.
    event->accept();
}

// --- panel -----------------------------------------------------------------

// The panel as the view reaches it: every call goes to the panel's own
// function of the same name.
class GridFindPanelHandle final : public GridFindPanelInterface
{
public:
    explicit GridFindPanelHandle(GridFindPanelPrimitive *panel) : m_panel(panel) { }

    void setPanelVisible(bool visible, bool cancel) override { m_panel->setPanelVisible(visible, cancel); }
    bool isPanelVisible() const override { return m_panel->isPanelVisible(); }
    void find(const QString &text, Qt::CaseSensitivity caseSensitivity, bool filter) override
    {
        m_panel->find(text, caseSensitivity, filter);
    }
    void findClear() override { m_panel->findClear(); }
    void forwardClicked() override { m_panel->forwardClicked(); }
    void backClicked() override { m_panel->backClicked(); }
    void setFilterActive(bool active) override { m_panel->setFilterActive(active); }
    bool isFilterActive() const override { return m_panel->isFilterActive(); }
    void setSelectedText(const QString &text) override { m_panel->setSelectedText(text); }
    QString selectedText() const override { return m_panel->selectedText(); }
    void setSelectedCaseSensitivity(Qt::CaseSensitivity caseSensitivity) override
    {
        m_panel->setSelectedCaseSensitivity(caseSensitivity);
    }
    Qt::CaseSensitivity selectedCaseSensitivity() const override { return m_panel->selectedCaseSensitivity(); }
    bool hasSelectedText(const GridModelDataBinding *binding) const override
    {
        return m_panel->hasSelectedText(binding);
    }
    bool hasEditFocus() const override { return m_panel->hasEditFocus(); }
    void updateOptions() override { m_panel->updateOptions(); }

private:
    // Not guarded: the handle is a member of the panel's private data and so goes together with
    // the panel.
    GridFindPanelPrimitive *m_panel;
};

class GridFindPanelPrimitivePrivate
{
    Q_DECLARE_PUBLIC(GridFindPanelPrimitive)
public:
    explicit GridFindPanelPrimitivePrivate(GridFindPanelPrimitive *q)
        : q_ptr(q)
        , handle(q)
    { }

    // Tests only that the view exists, not whether it is being destroyed; callers check viewAlive
    // first.
    GridModelController *controller() const { return view ? view->modelController() : nullptr; }
    // The QPointer is cleared only when the view's QObject part goes. isDestroying covers the time
    // before that, when the view can still be reached but is already being taken down.
    bool viewAlive() const { return view && !view->isDestroying(); }
    void startSlide();

    GridFindPanelPrimitive *q_ptr;
    GridFindPanelHandle handle;
    QPointer<GridViewBase> view;
    // The text of the current search. findNext compares a new text with it to tell a step to the
    // next match from a fresh search, and hasSelectedText answers false while it is empty.
    QString findText;
    Qt::CaseSensitivity caseSensitivity = Qt::CaseInsensitive;
    // Hosted as a child of the control, which deletes it with its
    // children when it goes first.
    QPointer<GridFindPanelWidget> widget;
    GridCloseButtonPrimitive *closeButton = nullptr;
    // Where the slide is heading, not what is on screen: it changes as the slide starts, while
    // visibility() follows currentHeight step by step.
    bool panelVisible = false;
    // Mirrors the filter box, and gives the answer in isFilterActive when there is no box.
    bool filterActive = false;
    QTimer *timer = nullptr;
    // When the running slide began, on the effect clock.
    qint64 slideStart = 0;
    // Runs between 0 and sizeHintForHeight during a slide. sizeHint passes it on, which is how the
    // layout follows the slide.
    int currentHeight = 0;
    // Guarded: a value-to-text receiver inside a search may drop columns.
    QList<QPointer<GridColumn>> visibleColumns;
    // In the order of the group levels, so that a position in this list is a level. Group rows are
    // searched with this list, other rows with visibleColumns.
    QList<QPointer<GridColumn>> groupedColumns;
    // The bindings the last search looked at. They are raw pointers, used only for comparing
    // addresses and never followed, so an entry whose column has gone does no harm until the next
    // search rebuilds the set.
    QSet<const GridModelDataBinding *> searchSet;
};

GridFindPanelPrimitive::GridFindPanelPrimitive(GraphicPrimitive *parent, GridViewBase *view)
    : QObject(nullptr)
    , EmbedGraphicPrimitive(parent)
    , zvl_d_GridFindPanelPrimitive(std::make_unique<GridFindPanelPrimitivePrivate>(this))
{
    Q_D(GridFindPanelPrimitive);
    d->view = view;
    zvl_set_view_find_panel(view, &d->handle);
    // The panel starts shut. The first slide step that gives it a height above 0 makes it visible.
    setVisibility(false);

    auto *widget = new GridFindPanelWidget(view ? view->grid() : nullptr);
    d->widget = widget;
    // Each edit by the user starts a search of its own. Texts set by code come through the
    // widget's setText, which blocks this signal.
    connect(widget->lineEdit(), &QLineEdit::textChanged, this, &GridFindPanelPrimitive::textChanged);
    connect(widget->backButton(), &QPushButton::clicked, this, &GridFindPanelPrimitive::backClicked);
    connect(widget->forwardButton(), &QPushButton::clicked, this, &GridFindPanelPrimitive::forwardClicked);
    if (widget->caseBox())
        connect(widget->caseBox(), &QCheckBox::toggled, this, &GridFindPanelPrimitive::caseSensitiveClicked);
    if (widget->filterBox())
        connect(widget->filterBox(), &QCheckBox::toggled, this, &GridFindPanelPrimitive::filterClicked);
    if (view) {
        // The view is the context object of these connections, so Qt drops them when the view is
        // destroyed and the captured pointer is not used after that.
        connect(widget, &GridFindPanelWidget::escapePressed, view, [view] { view->hideFindPanel(true); });
        connect(widget, &GridFindPanelWidget::returnPressed, view,
                [view](Qt::KeyboardModifiers modifiers) { view->navigateReturn(modifiers); });
    }
    setWidget(widget);

    d->closeButton = new GridCloseButtonPrimitive(this);
    if (view)
        connect(d->closeButton, &GridShadeButtonPrimitive::clicked, view, [view] { view->hideFindPanel(); });

    d->timer = new QTimer(this);
    d->timer->setObjectName(QStringLiteral("zvl_findpanelslide"));
    // Single shot, so a slide ends simply by not being rearmed in updateLayoutTimeout.
    d->timer->setSingleShot(true);
    connect(d->timer, &QTimer::timeout, this, &GridFindPanelPrimitive::updateLayoutTimeout);
    d->currentHeight = 0;
    // Comes last because it sets the font, colours and widths of the widget made above.
    updateOptions();
}

GridFindPanelPrimitive::~GridFindPanelPrimitive()
{
    Q_D(GridFindPanelPrimitive);
    // The view gives up the handle first, so that it cannot call into a panel that is already
    // partly taken down.
    zvl_leave_view_find_panel(d->view, &d->handle);
    delete d->timer;
    // The base class lets go of the widget before it is deleted. The guarded pointer below is null
    // if the widget went first with its parent, and deleting null does nothing.
    setWidget(nullptr);
    delete d->widget.data();
}

GridViewBase *GridFindPanelPrimitive::view() const
{
    Q_D(const GridFindPanelPrimitive);
    return d->view;
}

GridFindPanelWidget *GridFindPanelPrimitive::findWidget() const
{
    Q_D(const GridFindPanelPrimitive);
    return d->widget;
}

GridCloseButtonPrimitive *GridFindPanelPrimitive::closeButton() const
{
    Q_D(const GridFindPanelPrimitive);
    return d->closeButton;
}

int GridFindPanelPrimitive::currentHeight() const
{
    Q_D(const GridFindPanelPrimitive);
    return d->currentHeight;
}

// The height at rest: the widget's own hint plus 6 pixels, so a hint of 24 gives 30. Without a
// widget it is 0, and the panel then stays hidden whatever the slide does.
int GridFindPanelPrimitive::sizeHintForHeight()
{
    const GridFindPanelWidget *widget = findWidget();
    return widget ? widget->sizeHint().height() + 6 : 0;
}

QSize GridFindPanelPrimitive::sizeHint()
{
    Q_D(GridFindPanelPrimitive);
    return QSize(0, d->currentHeight);
}

// Takes font, palette and placeholder from the grid and the view's options. Nothing here is kept
// up to date by itself, so it has to be called again when one of them changes.
void GridFindPanelPrimitive::updateOptions()
{
    Q_D(GridFindPanelPrimitive);
    GridFindPanelWidget *widget = d->widget;
    if (!widget || !d->viewAlive())
        return;
    const GridViewOptions *options = d->view->options();
    const GridBase *grid = d->view->grid();
    if (!options || !grid)
        return;
    widget->setFont(grid->font());
    QPalette palette = grid->palette();
    palette.setBrush(QPalette::All, QPalette::WindowText, QBrush(options->groupsHeaderTextColor()));
    widget->setPalette(palette);
    QLineEdit *edit = widget->lineEdit();
    const QString placeholder = options->findPanelPlaceholderText();
    edit->setPlaceholderText(placeholder);
    const int advance = edit->fontMetrics().horizontalAdvance(placeholder);
    // The box is capped at 1.3 times the width of the placeholder, but never below the minimum: a
    // placeholder 200 pixels wide gives 260. The font has to be set before this, as the measure
    // depends on it.
    edit->setMaximumWidth(std::max(int(std::lround(advance * 1.3)), ZvlGridFindEditBoxMinWidth));
}

void GridFindPanelPrimitive::setPanelVisible(bool visible, bool cancel)
{
    Q_UNUSED(cancel);
    Q_D(GridFindPanelPrimitive);
    // Compares with the target state, so a second call for the same direction does not restart a
    // running slide.
    if (visible == d->panelVisible)
        return;
    if (!visible) {
        // Changed before anything calls out: startSlide's steps read the flag for their direction,
        // and hasEditFocus answers false from here on, though the text box is still on screen.
        d->panelVisible = false;
        d->startSlide();
        // The text box is about to go: the keys go back to the rows.
        const bool hadFocus = hasFocus();
        // Turning the filter off refreshes the rows, which calls out.
        const QPointer<GridFindPanelPrimitive> self(this);
        findClear();
        if (!self)
            return;
        // Focus is handed on only if the panel had it, so hiding the panel from elsewhere does not
        // pull the focus to the rows.
        if (hadFocus && d->viewAlive() && d->view->layout())
            d->view->layout()->setFocus();
        return;
    }
    // Only showing depends on the find option; hiding works with it switched off too.
    if (!d->viewAlive() || !d->view->options() || !d->view->options()->isFindEnabled())
        return;
    // Closing the editor posts it, which calls out to receivers.
    const QPointer<GridFindPanelPrimitive> self(this);
    // If the editor does not close, the panel stays shut and the focus stays where it is.
    const bool closed = d->view->closeEditor();
    if (!self || !closed || !d->viewAlive())
        return;
    // The text box is still hidden at this point. updateLayoutTimeout passes the focus on to it at
    // the step where the panel appears.
    setFocus();
    d->panelVisible = true;
    d->startSlide();
}

// A slide that turns back midway starts as far from its end as the other one
// had come, so that the panel moves on from the height it has: a hide undone
// before its first step leaves the panel as it was, and a show undone so
// leaves it shut.
void GridFindPanelPrimitivePrivate::startSlide()
{
    const qint64 now = EffectAbstract::currentTime();
    qint64 done = 0;
    // Example: a show with 60 of 150 ms behind it is turned into a hide. done becomes 150 - 60 =
    // 90, so the hide starts at 0.6 of its way. With a full height of 30 the show stood at 12, and
    // the hide goes on from 30 - 18 = 12.
    if (timer->isActive())
        done = slideDuration - std::clamp<qint64>(now - slideStart, 0, slideDuration);
    slideStart = now - done;
    timer->start(slideInterval);
}

bool GridFindPanelPrimitive::isPanelVisible() const
{
    Q_D(const GridFindPanelPrimitive);
    return d->panelVisible;
}

// One step of the slide: works out height and opacity from the elapsed time, then asks the view
// for a new layout, which reads the height back through sizeHint.
void GridFindPanelPrimitive::updateLayoutTimeout()
{
    Q_D(GridFindPanelPrimitive);
    const int full = sizeHintForHeight();
    const qint64 now = EffectAbstract::currentTime();
    // A clock stepping back starts the slide over rather than stalling it.
    if (now < d->slideStart)
        d->slideStart = now;
    const qint64 elapsed = now - d->slideStart;
    double opacity;
    // Reaching the duration exactly ends the slide as well: the full height
    // is only ever shown at rest, with the panel opaque.
    if (elapsed < slideDuration) {
        d->timer->start(slideInterval);
        const double f = double(elapsed) / slideDuration;
        if (d->panelVisible) {
            // Example: 75 of 150 ms with a full height of 30 gives f = 0.5, a height of 15 and an
            // opacity of 0.35.
            d->currentHeight = int(full * f);
            // The opacity stays below 0.7 while the panel moves and jumps to 1 only when a show
            // ends.
            opacity = 0.7 * f;
        } else {
            d->currentHeight = full - int(full * f);
            opacity = 0.7 * (1.0 - f);
        }
    } else {
        d->currentHeight = d->panelVisible ? full : 0;
        opacity = d->panelVisible ? 1.0 : 0.0;
    }
    setOpacity(opacity);
    const bool shown = d->currentHeight > 0;
    // Taken before setVisibility, which would otherwise make the old state look like the new one.
    const bool appeared = shown && !visibility();
    setVisibility(shown);
    // The text box could not take the focus while it was hidden.
    if (appeared && hasFocus() && d->widget)
        d->widget->setFocus(Qt::OtherFocusReason);
    if (d->viewAlive())
        d->view->requestUpdateLayout(false);
}

void GridFindPanelPrimitive::resizeEvent(const QRect &rect)
{
    Q_D(GridFindPanelPrimitive);
    const QWidget *grid = d->view ? d->view->gridWidget() : nullptr;
    const int m = grid ? zvl_getPixelMetric(QStyle::PM_HeaderMargin, grid) : 0;
    int r = m;
    // With transparent scroll bars the right edge also leaves out the width of the vertical bar.
    // With a margin of 4 and a bar of 16, the close button ends 20 pixels before the edge.
    if (d->viewAlive() && d->view->options() && d->view->options()->isScrollBarsTransparent()
        && d->view->verticalScrollBar())
        r += d->view->verticalScrollBar()->sizeHint().width();
    const QRect bounded = boundedRect().adjusted(m, 0, -r, 0);
    const QSize buttonSize = d->closeButton->sizeHint();
    // The direction is fixed to left to right, so that AlignRight means the right edge in a
    // mirrored layout as well. This matches the right margin reserved for the button below.
    d->closeButton->setRect(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignRight | Qt::AlignVCenter, buttonSize, bounded));
    // The right margin keeps the widget clear of the button: r plus the button's width. It is set
    // before the base class handles the resize, so that the base works with the new margins.
    setMargins(m, 0, r + buttonSize.width(), 0);
    EmbedGraphicPrimitive::resizeEvent(rect);
}

void GridFindPanelPrimitive::mousePressEvent(const QPoint &pos, QMouseEvent *event)
{
    setFocus();
    EmbedGraphicPrimitive::mousePressEvent(pos, event);
}

// The filter is switched on first, then the case is set, and the text comes last: setSelectedText
// runs the search and refreshes an active filter, and by then the case must be in place.
void GridFindPanelPrimitive::find(const QString &text, Qt::CaseSensitivity caseSensitivity, bool filter)
{
    const QPointer<GridFindPanelPrimitive> self(this);
    // A false value does not switch an active filter off; findClear and setFilterActive do that.
    if (filter)
        setFilterActive(true);
    if (!self)
        return;
    setSelectedCaseSensitivity(caseSensitivity);
    setSelectedText(text);
}

// Returns the search to its starting state: no text, no filter, case ignored. The text goes first,
// so that rows tested while the filter is being switched off already find it empty.
void GridFindPanelPrimitive::findClear()
{
    Q_D(GridFindPanelPrimitive);
    d->findText.clear();
    if (d->widget)
        d->widget->setText(QString());
    const QPointer<GridFindPanelPrimitive> self(this);
    setFilterActive(false);
    if (!self)
        return;
    setSelectedCaseSensitivity(Qt::CaseInsensitive);
    // A repaint is enough to take the marks of the old text off the rows.
    if (d->viewAlive() && d->view->layout() && d->view->layout()->rowsPanel())
        d->view->layout()->rowsPanel()->update();
}

void GridFindPanelPrimitive::setSelectedText(const QString &textArgument)
{
    Q_D(GridFindPanelPrimitive);
    // The caller's text may be the stored one, which is emptied below.
    const QString text = textArgument;
    // Forgetting the old text makes the search start from the first row.
    d->findText.clear();
    const QPointer<GridFindPanelPrimitive> self(this);
    // As the stored text is empty now, findNext takes this as a fresh search and tests the first
    // cell as well. It also rebuilds the set of searched columns, which the filter refresh below
    // depends on.
    findNext(text, true);
    if (!self || !d->viewAlive())
        return;
    // An active filter keeps its condition object when the text changes, so the rows have to be
    // tested again by an explicit refresh.
    if (isFilterActive()) {
        if (GridModelController *controller = d->controller())
            controller->refresh();
        if (!self || !d->viewAlive())
            return;
    }
    if (d->view->layout() && d->view->layout()->rowsPanel())
        d->view->layout()->rowsPanel()->update();
    if (d->widget)
        d->widget->setText(text);
}

QString GridFindPanelPrimitive::selectedText() const
{
    Q_D(const GridFindPanelPrimitive);
    return d->findText;
}

// Stores the setting and updates the box but does not search. Callers that want new matches follow
// it with setSelectedText.
void GridFindPanelPrimitive::setSelectedCaseSensitivity(Qt::CaseSensitivity caseSensitivity)
{
    Q_D(GridFindPanelPrimitive);
    d->caseSensitivity = caseSensitivity;
    if (d->widget)
        setCheckedQuietly(d->widget->caseBox(), caseSensitivity == Qt::CaseSensitive);
}

Qt::CaseSensitivity GridFindPanelPrimitive::selectedCaseSensitivity() const
{
    Q_D(const GridFindPanelPrimitive);
    return d->caseSensitivity;
}

// Keeps the flag, the box and the controller's find filter in step. The first two are set even
// when there is no view or filter to act on.
void GridFindPanelPrimitive::setFilterActive(bool active)
{
    Q_D(GridFindPanelPrimitive);
    d->filterActive = active;
    if (d->widget)
        setCheckedQuietly(d->widget->filterBox(), active);
    GridModelController *controller = d->viewAlive() ? d->controller() : nullptr;
    GridFilter *filter = controller ? controller->findFilter() : nullptr;
    if (!filter)
        return;
    if (!active) {
        filter->clear();
        filter->setActive(false);
    } else if (!filter->isActive()) {
        // Built only when the filter goes from off to on, so repeated calls do not pile up
        // conditions. The condition asks this panel for the text each time, and so needs no
        // rebuilding for a new one.
        auto *group = new GridFilterGroupCondition(filter);
        group->addCondition(new FindFilterCondition(filter, this));
        filter->setCondition(group, false);
        filter->setActive(true);
    }
}

bool GridFindPanelPrimitive::isFilterActive() const
{
    Q_D(const GridFindPanelPrimitive);
    // After a click the box already has its new state when its signal arrives, so it is asked
    // before the stored flag.
    if (d->widget && d->widget->filterBox())
        return d->widget->filterBox()->isChecked();
    return d->filterActive;
}

// Needs both a text and a searched column. Unlike isSearched, it is false for all columns while
// the text is empty.
bool GridFindPanelPrimitive::hasSelectedText(const GridModelDataBinding *binding) const
{
    Q_D(const GridFindPanelPrimitive);
    return !d->findText.isEmpty() && binding && d->searchSet.contains(binding);
}

bool GridFindPanelPrimitive::isSearched(const GridModelDataBinding *binding) const
{
    Q_D(const GridFindPanelPrimitive);
    return binding && d->searchSet.contains(binding);
}

int GridFindPanelPrimitive::searchedCount() const
{
    Q_D(const GridFindPanelPrimitive);
    return int(d->searchSet.size());
}

bool GridFindPanelPrimitive::hasEditFocus() const
{
    Q_D(const GridFindPanelPrimitive);
    return d->panelVisible && d->widget && d->widget->lineEdit()->hasFocus();
}

void GridFindPanelPrimitive::textChanged(const QString &text)
{
    setSelectedText(text);
}

void GridFindPanelPrimitive::caseSensitiveClicked(bool checked)
{
    Q_D(GridFindPanelPrimitive);
    // The case has to be set before the search runs, because checkValue reads it from the panel.
    setSelectedCaseSensitivity(checked ? Qt::CaseSensitive : Qt::CaseInsensitive);
    // A copy: the search empties the stored text before it reads this.
    const QString text = d->findText;
    setSelectedText(text);
}

void GridFindPanelPrimitive::filterClicked(bool checked)
{
    setFilterActive(checked);
}

void GridFindPanelPrimitive::backClicked()
{
    Q_D(GridFindPanelPrimitive);
    const QString text = d->findText;
    // Passing on the stored text unchanged makes findNext go on from the focused cell instead of
    // starting over.
    findNext(text, false);
}

void GridFindPanelPrimitive::forwardClicked()
{
    Q_D(GridFindPanelPrimitive);
    const QString text = d->findText;
    findNext(text, true);
}

void GridFindPanelPrimitive::clearColumnOrderList()
{
    Q_D(GridFindPanelPrimitive);
    d->visibleColumns.clear();
    d->groupedColumns.clear();
    d->searchSet.clear();
}

// Rebuilds both column lists and the set of searched bindings. findNext calls it on every search,
// so columns shown, hidden, moved or grouped since the last one are taken into account.
void GridFindPanelPrimitive::creatColumnOrderList()
{
    Q_D(GridFindPanelPrimitive);
    clearColumnOrderList();
    if (!d->viewAlive())
        return;
    GridViewBase *view = d->view;
    const QStringList names = view->options() ? view->options()->findColumnList() : QStringList();
    // An empty list of names lets every bound column in. A column without a binding has no value
    // to search and never joins the set.
    const auto join = [d, &names](GridColumn *column) {
        const GridModelDataBinding *binding = column->dataBinding();
        if (binding && (names.isEmpty() || names.contains(binding->columnName())))
            d->searchSet.insert(binding);
    };
    for (GridColumnBase *base = view->getFirstColumn(); base; base = view->getNextColumn(base)) {
        auto *column = qobject_cast<GridColumn *>(base);
        if (!column || !view->isColumnVisible(column))
            continue;
        // Columns outside the search are listed as well, so that positions follow the view's
        // column order; findNext passes over those missing from the set.
        d->visibleColumns.append(column);
        join(column);
    }
    const int groups = view->groupColumnCount();
    for (int i = 0; i < groups; ++i) {
        if (auto *column = qobject_cast<GridColumn *>(view->groupColumnByIndex(i))) {
            // A column that is both visible and grouped stands in both lists, while the set holds
            // its binding once.
            d->groupedColumns.append(column);
            join(column);
        }
    }
}

// Reads the position in the list that fits the row: a group level for group rows, a visible column
// otherwise. The answer is null for an invalid row, a position out of range or a column deleted
// meanwhile.
GridColumn *GridFindPanelPrimitive::getOrderColumn(const GridRow &row, int position) const
{
    Q_D(const GridFindPanelPrimitive);
    if (!row.isValid())
        return nullptr;
    const QList<QPointer<GridColumn>> &list =
        row.type() == GridRow::GroupRow ? d->groupedColumns : d->visibleColumns;
    return position >= 0 && position < list.size() ? list.at(position).data() : nullptr;
}

// Turns a position into one that is valid for the row, or -1. For a group row the given position
// is ignored and the level is found by its binding: a row of the second group level gives 1
// whatever was passed in.
int GridFindPanelPrimitive::checkColumnOrderIndex(const GridRow &row, int position) const
{
    Q_D(const GridFindPanelPrimitive);
    if (!row.isValid())
        return -1;
    if (row.type() == GridRow::GroupRow) {
        const GridModelDataBinding *binding = row.modelGroup() ? row.modelGroup()->dataBinding : nullptr;
        if (!binding)
            return -1;
        for (int i = 0; i < d->groupedColumns.size(); ++i) {
            const GridColumn *column = d->groupedColumns.at(i);
            if (column && column->dataBinding() == binding)
                return i;
        }
        return -1;
    }
    return position >= 0 && position < d->visibleColumns.size() ? position : -1;
}

// Converts the view's column index into a position in visibleColumns. The two differ as soon as a
// column is hidden; a column that is not listed gives -1.
int GridFindPanelPrimitive::getColumnOrderListIndex(int columnIndex) const
{
    Q_D(const GridFindPanelPrimitive);
    for (int i = 0; i < d->visibleColumns.size(); ++i) {
        const GridColumn *column = d->visibleColumns.at(i);
        if (column && column->index() == columnIndex)
            return i;
    }
    return -1;
}

// Moves one cell on or back and wraps around at both ends of the grid. A group row counts as a
// single cell, so leaving it always changes the row.
bool GridFindPanelPrimitive::getNextCell(int &row, int &column, bool forward)
{
    Q_D(GridFindPanelPrimitive);
    GridModelController *controller = d->viewAlive() ? d->controller() : nullptr;
    if (!controller)
        return false;
    const int count = controller->getGridRowCount();
    if (row < 0 || row >= count)
        return false;
    const GridRow leaving = controller->getGridRow(row);
    if (!leaving.isValid())
        return false;
    const bool group = leaving.type() == GridRow::GroupRow;
    const int size = int(d->visibleColumns.size());
    if (forward) {
        if (column >= 0)
            ++column;
        // Example with 10 rows and 3 visible columns: from row 9, position 2, the position becomes
        // 3, which is past the end, so the walk goes on at row 0, position 0.
        if (group || column >= size) {
            column = 0;
            row = row + 1 >= count ? 0 : row + 1;
        }
    } else {
        if (column >= 0)
            --column;
        // The mirror case: from row 0, position 0, the walk goes on at the last visible column of
        // the last row.
        if (group || column < 0) {
            column = size - 1;
            row = row - 1 < 0 ? count - 1 : row - 1;
        }
    }
    const GridRow landed = controller->getGridRow(row);
    if (!landed.isValid())
        return false;
    // The position was worked out for an ordinary row; if the walk has landed on a group row, it
    // is replaced by that row's group level.
    column = checkColumnOrderIndex(landed, column);
    return true;
}

bool GridFindPanelPrimitive::checkValue(GridColumn *column, const QVariant &value)
{
    Q_D(GridFindPanelPrimitive);
    const QString findText = d->findText;
    const Qt::CaseSensitivity cs = d->caseSensitivity;
    QString text;
    // With a repository the search compares the text it makes of the value, not the raw value. If
    // it turns 1 into "Open", then "open" finds the cell and "1" does not.
    GridEditorRepository *repository = column ? column->editorRepository() : nullptr;
    // The repository asks the view's receivers for the text; they may
    // delete this panel: everything needed afterwards is copied above.
    text = repository ? repository->valueToText(value) : value.toString();
    // A match anywhere in the text counts: "an" finds "Banana".
    return text.contains(findText, cs);
}

// Walks the cells from a starting point until one matches and moves the focus there. A new text
// starts at the first cell; the text already stored goes on from the focused cell in the given
// direction.
void GridFindPanelPrimitive::findNext(const QString &textArgument, bool forward)
{
    Q_D(GridFindPanelPrimitive);
    const QString text = textArgument;
    if (!d->viewAlive())
        return;
    creatColumnOrderList();
    const bool continued = !text.isEmpty() && text == d->findText;
    if (continued) {
        QLineEdit *edit = d->widget ? d->widget->lineEdit() : nullptr;
        QCompleter *completer = edit ? edit->completer() : nullptr;
        // Only a repeated search is remembered. Typing "abc" searches for "a", "ab" and "abc"
        // without storing them; stepping on to the next match then adds "abc" once.
        if (auto *model = completer ? qobject_cast<QStringListModel *>(completer->model()) : nullptr) {
            QStringList history = d->widget->history();
            if (!history.contains(text)) {
                history.append(text);
                d->widget->setHistory(history);
            }
            model->setStringList(history);
        }
    } else {
        // A fresh search begins at the first cell and so always runs forward.
        forward = true;
    }
    // Must be stored before the walk, as checkValue compares with the stored text and not with a
    // parameter.
    d->findText = text;

    const QPointer<GridFindPanelPrimitive> self(this);
    const QPointer<GridViewBase> view = d->view;
    GridModelController *controller = d->controller();
    if (!controller || controller->getGridRowCount() <= 0 || d->visibleColumns.isEmpty())
        return;

    int row = 0;
    int position = 0;
    if (continued) {
        const GridRow focused = controller->focusedRow();
        if (!focused.isValid())
            return;
        row = controller->focusedRowIndex();
        // For a focused group row the position is its level; the -1 passed in is not used in that
        // case.
        position = focused.type() == GridRow::GroupRow ? checkColumnOrderIndex(focused, -1)
                                                       : getColumnOrderListIndex(view->focusedColumnIndex());
        if (position == -1)
            return;
    }
    const int startRow = row;
    const int startPosition = position;
    // Leaves the focused cell before the first test; otherwise a repeated search would find the
    // same cell again and never move on.
    if (continued && !getNextCell(row, position, forward))
        return;

    // A receiver inside the search may change the rows; the walk never
    // visits more cells than there were when it started.
    const qint64 columns = std::max(d->visibleColumns.size(), d->groupedColumns.size());
    // Example: 10 rows and at most 4 columns allow 11 * 5 = 55 steps, more than one full round
    // needs. A normal search ends earlier at its starting cell; this limit is for a grid that
    // changes during the walk.
    qint64 budget = (qint64(controller->getGridRowCount()) + 1) * (columns + 1);
    while (budget-- > 0) {
        const GridRow gridRow = controller->getGridRow(row);
        GridColumn *column = getOrderColumn(gridRow, position);
        GridModelDataBinding *binding = column ? column->dataBinding() : nullptr;
        // A cell that is not searched is passed over without asking for its text, which also
        // avoids calling out to receivers for it.
        if (binding && d->searchSet.contains(binding)) {
            QVariant value;
            if (gridRow.type() == GridRow::GroupRow)
                value = gridRow.groupValue();
            else if (!binding->getValue(gridRow, binding->displayRole(), value))
                value = QVariant();
            // checkValue may call receivers that delete the column, so its index is read below
            // only if the guard still holds.
            const QPointer<GridColumn> guardedColumn(column);
            const bool match = checkValue(column, value);
            if (!self || !view || view->isDestroying())
                return;
            if (match && guardedColumn) {
                // The focus move calls out: nothing of this panel is
                // touched after it.
                view->setCellFocus(row, guardedColumn->index(), Qt::NoModifier);
                return;
            }
            // Fetched again because the receivers called by checkValue may have changed what the
            // view holds.
            controller = d->controller();
            if (!controller)
                return;
        }
        if (!getNextCell(row, position, forward))
            return;
        // Back at the start the round is complete. A group row has one cell, so reaching its row
        // is enough; in other rows the position has to agree too, as the cells before it may still
        // be untested.
        if (row == startRow) {
            const GridRow landed = controller->getGridRow(row);
            if (landed.type() == GridRow::GroupRow || position == startPosition)
                return;
        }
    }
}

// --- find filter condition -------------------------------------------------

class FindFilterConditionPrivate
{
public:
    // Guarded because the filter may keep the condition longer than the panel lives; isTrue then
    // lets every row through.
    QPointer<GridFindPanelPrimitive> panel;
};

FindFilterCondition::FindFilterCondition(GridFilter *filter, GridFindPanelPrimitive *panel)
    : GridFilterCondition(filter)
    , zvl_d_FindFilterCondition(std::make_unique<FindFilterConditionPrivate>())
{
    Q_D(FindFilterCondition);
    d->panel = panel;
}

FindFilterCondition::~FindFilterCondition() = default;

GridFindPanelPrimitive *FindFilterCondition::panel() const
{
    Q_D(const FindFilterCondition);
    return d->panel;
}

// Tests a row against the panel's current text, column by column, and stops at the first match.
// Without a panel, a text or a living view it filters nothing out.
bool FindFilterCondition::isTrue(const QModelIndex &index)
{
    GridFindPanelPrimitive *panel = this->panel();
    if (!panel || panel->selectedText().isEmpty())
        return true;
    GridViewBase *view = panel->view();
    if (!view || view->isDestroying())
        return true;
    const QPointer<GridFindPanelPrimitive> guard(panel);
    const int count = view->getColumnCount();
    for (int i = 0; i < count; ++i) {
        auto *column = qobject_cast<GridColumn *>(view->getColumn(i));
        GridModelDataBinding *binding = column ? column->dataBinding() : nullptr;
        // The set comes from the panel's last search, so a hidden column that is not grouped does
        // not keep a row.
        if (!binding || !panel->isSearched(binding))
            continue;
        QVariant value;
        if (!binding->getValue(index, binding->displayRole(), value))
            continue;
        const bool match = panel->checkValue(column, value);
        // The row stays if the panel was deleted while the text was being made, as there is
        // nothing left to test against.
        if (!guard)
            return true;
        if (match)
            return true;
    }
    // In a tree, an expanded parent stays while one of its children shows.
    GridModelController *controller = view->modelController();
    GridViewInterface *host = controller ? controller->viewInterface() : nullptr;
    const QAbstractItemModel *model = index.model();
    // Outside a tree, or for a collapsed parent, the row's own columns decide alone.
    if (!host || !model || !host->isTreeViewMode() || !controller->isExpanded(index))
        return false;
    // By Qt's convention children hang under column 0, while the index passed in may lie in
    // another column.
    const QModelIndex parent = index.siblingAtColumn(0);
    const int rows = model->rowCount(parent);
    for (int r = 0; r < rows; ++r) {
        if (controller->validateIndex(model->index(r, 0, parent)))
            return true;
    }
    return false;
}

GridFilterCondition *FindFilterCondition::clone() const
{
    // The copy refers to the same panel and holds no text of its own, so it follows later changes
    // of the search just as the original does.
    return new FindFilterCondition(filter(), panel());
}

QString FindFilterCondition::createPresentation() const
{
    return QStringLiteral("find filter: row in ()");
}

int FindFilterCondition::conditionCount() const
{
    // Counts one condition for each searched column, as isTrue tests the row against each of them;
    // without a panel there are none.
    const GridFindPanelPrimitive *panel = this->panel();
    return panel ? panel->searchedCount() : 0;
}
