// SPDX-License-Identifier: MIT
#include "filtereditor.h"

#include "filterdialog.h"
#include "filterdialoghandles_p.h"

#include <gridbase.h>
#include <gridcelloption.h>
#include <gridcolumn.h>
#include <gridfilter.h>
#include <gridglobal.h>
#include <gridmodeldatabinding.h>
#include <gridthememanager.h>
#include <gridviewbase.h>
#include <gridviewoptions.h>

#include <ZarvelBase/textlinkbutton.h>
#include <ZarvelBase/zarveldpi.h>

#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qdialogbuttonbox.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qtabwidget.h>

namespace
{
// Gaps of the tree, in pixels: between a row's parts, around a row, between
// a group's link and its add button, and the reach of a branch line.
constexpr int RowPartGap = 4;
// Added once to the height of a row, so half of it lies above and half below the tallest part.
constexpr int RowPadding = 8;
// Added to the last pixel of the link, so the visible gap is one pixel smaller than this number.
constexpr int LinkButtonGap = 5;
constexpr int BranchReach = 3;
// Set as the editor's contents margins, which FilterEditor::updateLayout reads to place the root
// group.
constexpr int EditorMargin = 10;

// The last pixel's x of a rectangle placed at x with width w.
int rightEdge(int x, int w)
{
    // For x 10 and w 5 this gives 14, as pixels 10 to 14 are covered. Callers that need a width
    // add one again.
    return x + w - 1;
}

// Runs a structural change inside one editor update.
struct EditorUpdate
{
    // Guards nest: the layout runs when the outermost one ends, after the tree has its final
    // shape.
    explicit EditorUpdate(FilterEditor *e)
        : editor(e)
    {
        if (editor)
            editor->beginUpdate();
    }
    ~EditorUpdate()
    {
        // The editor may be destroyed inside the guarded scope; the QPointer is then null and the
        // closing call is skipped.
        if (editor)
            editor->endUpdate();
    }
    QPointer<FilterEditor> editor;
};

// Widgets place their children by x from the left whatever the direction:
// a right-to-left tree is laid out left to right, then turned over.
void mirrorChildren(QWidget *parent, const QList<QWidget *> &children)
{
    // In an area 100 wide, a child at x 0 with width 30 moves to x 70. The parent must have its
    // final size before this runs, and the children their left-to-right places.
    const QRect area(QPoint(0, 0), parent->size());
    for (QWidget *child : children)
        child->setGeometry(QStyle::visualRect(Qt::RightToLeft, area, child->geometry()));
}

// An undefined operator gives an empty string, which setGroupOperator takes as a sign to leave the
// link's text alone.
QString groupOperatorText(GridFilterCondition::GroupOperator op)
{
    switch (op) {
    case GridFilterCondition::FilterAnd:
        return GridBase::tr_compatible(ZvlGridFilterANDString);
    case GridFilterCondition::FilterNot:
        return GridBase::tr_compatible(ZvlGridFilterANDNOTString);
    case GridFilterCondition::FilterOr:
        return GridBase::tr_compatible(ZvlGridFilterORString);
    case GridFilterCondition::FilterGroupUndefined:
        break;
    }
    return QString();
}
} // namespace

// ---------------------------------------------------------------- editor

class FilterEditorPrivate
{
public:
    QPointer<GridViewBase> view;
    // Read when groups and rows are constructed, for the group links and the operator choosers.
    QColor operatorColor = Qt::red;
    bool modified = false;
    // Depth of open beginUpdate calls; updateLayout does nothing while it is above zero.
    int updateCount = 0;
    // Created in the constructor and kept for the editor's life: applyCondition empties this group
    // but does not replace it.
    FilterEditorGroupWidget *root = nullptr;
};

FilterEditor::FilterEditor(GridViewBase *view, QWidget *parent)
    : QWidget(parent)
    , zvl_d_FilterEditor(std::make_unique<FilterEditorPrivate>())
{
    Q_D(FilterEditor);
    d->view = view;
    d->root = new FilterEditorGroupWidget(this, this);
    d->root->show();
    updateLayout();
}

FilterEditor::~FilterEditor()
{
    Q_D(FilterEditor);
    // The rows ask the editor while they go; the editor must still be one.
    delete d->root;
    d->root = nullptr;
}

GridViewBase *FilterEditor::view() const
{
    Q_D(const FilterEditor);
    return d->view;
}

// Null once the view is gone, so callers must check it.
GridFilter *FilterEditor::filter() const
{
    GridViewBase *v = view();
    return v != nullptr ? v->filter() : nullptr;
}

QColor FilterEditor::operatorColor() const
{
    Q_D(const FilterEditor);
    return d->operatorColor;
}

void FilterEditor::setOperatorColor(const QColor &color)
{
    Q_D(FilterEditor);
    d->operatorColor = color;
}

void FilterEditor::beginUpdate()
{
    Q_D(FilterEditor);
    ++d->updateCount;
}

// Lays the tree out when the last open update closes: with a depth of 2 the first call just counts
// down to 1, the second one runs updateLayout. A call without a matching beginUpdate is ignored
// and cannot push the count below zero.
void FilterEditor::endUpdate()
{
    Q_D(FilterEditor);
    if (d->updateCount <= 0)
        return;
    if (--d->updateCount == 0)
        updateLayout();
}

bool FilterEditor::isModified() const
{
    Q_D(const FilterEditor);
    return d->modified;
}

// Acts just on a change of the flag. It then tells the nearest FilterEditorDialog above, which
// reads the flag back through isModified, so the flag must be stored before the walk. Outside such
// a dialog the flag is simply kept.
void FilterEditor::setModified(bool modified)
{
    Q_D(FilterEditor);
    if (d->modified == modified)
        return;
    d->modified = modified;
    for (QWidget *w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto *dialog = qobject_cast<FilterEditorDialog *>(w)) {
            dialog->editorUpdated();
            break;
        }
    }
}

// Replaces the whole tree with the given condition; null leaves an empty AND group. The condition
// is only read and turned into widgets.
void FilterEditor::applyCondition(GridFilterGroupCondition *condition)
{
    Q_D(FilterEditor);
    {
        EditorUpdate update(this);
        d->root->clearAll();
        d->root->setGroupOperator(GridFilterCondition::FilterAnd);
        if (condition != nullptr)
            d->root->applyCondition(condition);
    }
    // Must follow the building, since clearing and creating rows mark the editor modified. A
    // freshly loaded tree thus leaves the dialog's OK and Apply disabled.
    setModified(false);
}

// Returns a new tree built from the widgets, which the caller owns.
GridFilterGroupCondition *FilterEditor::createCondition()
{
    Q_D(FilterEditor);
    return d->root->createCondition();
}

FilterEditorGroupWidget *FilterEditor::rootGroup() const
{
    Q_D(const FilterEditor);
    return d->root;
}

// Lets the root group size itself from the leaves up, then puts it into the margins. The root has
// to be laid out first because the right-to-left position depends on its width: in an editor 400
// wide with margin 10, a root 150 wide goes to x 240.
void FilterEditor::updateLayout()
{
    Q_D(FilterEditor);
    if (d->updateCount > 0 || d->root == nullptr)
        return;
    d->root->updateLayout();
    const QMargins m = contentsMargins();
    if (layoutDirection() == Qt::RightToLeft)
        d->root->move(width() - m.right() - d->root->width(), m.top());
    else
        d->root->move(m.left(), m.top());
    update();
}

QSize FilterEditor::sizeHint() const
{
    return zvl_DPIScaled(QSize(400, 200), this);
}

// The position of a right-to-left tree follows the editor's width, so a resize has to place it
// again.
void FilterEditor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateLayout();
}

void FilterEditor::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    GridViewBase *v = view();
    if (v == nullptr || v->options() == nullptr) {
        painter.fillRect(rect(), palette().base());
        return;
    }
    painter.fillRect(rect(), v->options()->backgroundColor());
    // Painted over the plain background colour, which shows through where the brush is not opaque.
    painter.fillRect(rect(), v->options()->groupsHeaderBrush());
}

// ---------------------------------------------------------------- group

class FilterEditorGroupWidgetPrivate
{
public:
    FilterEditor *editor = nullptr;
    // Kept as an int so that -1 can stand for unset; the group's constructor replaces it with
    // FilterAnd.
    int groupOperator = -1;
    TextLinkButton *link = nullptr;
    AddButton *add = nullptr;
    // Rows and subgroups in display order, which is also the order of the conditions built from
    // them. The widgets are owned by their Qt parent, so a removed one must leave this list as
    // well.
    QList<QWidget *> children;
    // Branch lines in the group's own coordinates, rebuilt by updateLayout and drawn by
    // paintEvent.
    QList<QLine> lines;
};

FilterEditorGroupWidget::FilterEditorGroupWidget(FilterEditor *editor, QWidget *parent)
    : QWidget(parent)
    , zvl_d_FilterEditorGroupWidget(std::make_unique<FilterEditorGroupWidgetPrivate>())
{
    Q_D(FilterEditorGroupWidget);
    d->editor = editor;
    d->link = new TextLinkButton(this);
    d->link->setTextColor(editor->operatorColor());
    connect(d->link, &QAbstractButton::clicked, this, &FilterEditorGroupWidget::operatorClicked);
    d->add = new AddButton(this);
    d->add->setToolTip(GridBase::tr_compatible(ZvlGridFilterEditorAddConditionString));
    connect(d->add, &QAbstractButton::clicked, this, &FilterEditorGroupWidget::addClicked);
    setGroupOperator(GridFilterCondition::FilterAnd);
}

FilterEditorGroupWidget::~FilterEditorGroupWidget() = default;

FilterEditor *FilterEditorGroupWidget::editor() const
{
    Q_D(const FilterEditorGroupWidget);
    return d->editor;
}

GridFilterCondition::GroupOperator FilterEditorGroupWidget::groupOperator() const
{
    Q_D(const FilterEditorGroupWidget);
    return GridFilterCondition::GroupOperator(d->groupOperator);
}

// Changes the operator and the link's text. It does not lay out again by itself; runMenuChoice and
// applyCondition call it inside an update because the text may change the link's width.
void FilterEditorGroupWidget::setGroupOperator(GridFilterCondition::GroupOperator op)
{
    Q_D(FilterEditorGroupWidget);
    d->groupOperator = op;
    const QString text = groupOperatorText(op);
    if (!text.isEmpty())
        d->link->setText(text);
}

// Adds an empty AND subgroup at the end. The update guard holds the layout back until the group is
// in the list and shown.
FilterEditorGroupWidget *FilterEditorGroupWidget::createGroup()
{
    Q_D(FilterEditorGroupWidget);
    EditorUpdate update(d->editor);
    auto *group = new FilterEditorGroupWidget(d->editor, this);
    d->children.append(group);
    // A child added to a visible parent stays hidden until it is shown explicitly.
    group->show();
    d->editor->setModified(true);
    return group;
}

// The new row has a value editor without a column until its applyCondition runs, so callers follow
// up with that call, passing null for a blank row.
FilterEditorValueWidget *FilterEditorGroupWidget::createValue()
{
    Q_D(FilterEditorGroupWidget);
    EditorUpdate update(d->editor);
    auto *row = new FilterEditorValueWidget(d->editor, this);
    d->children.append(row);
    row->show();
    d->editor->setModified(true);
    return row;
}

// Takes the row out of the list at once, so layout and createCondition no longer see it while the
// widget waits for its deferred deletion. A widget that is not in the list is ignored, which
// covers a repeated call.
void FilterEditorGroupWidget::removeValueWidget(FilterEditorValueWidget *widget)
{
    Q_D(FilterEditorGroupWidget);
    const int at = d->children.indexOf(widget);
    if (at < 0)
        return;
    EditorUpdate update(d->editor);
    d->children.removeAt(at);
    widget->hide();
    // The row's own remove button is still inside its click.
    widget->deleteLater();
    d->editor->setModified(true);
}

void FilterEditorGroupWidget::clearAll()
{
    Q_D(FilterEditorGroupWidget);
    EditorUpdate update(d->editor);
    // The list is emptied before the widgets die, so code that runs during their destruction finds
    // no dangling pointers in it.
    const QList<QWidget *> gone = std::exchange(d->children, {});
    // Deletes immediately, unlike removeValueWidget, so this must not be called from inside a
    // signal of a child. The menu path is fine with that: it starts at this group's own link.
    qDeleteAll(gone);
    d->editor->setModified(true);
}

QList<QWidget *> FilterEditorGroupWidget::children() const
{
    Q_D(const FilterEditorGroupWidget);
    return d->children;
}

// Appends the condition's children to this group, recursing into subgroups. It does not clear
// first; FilterEditor::applyCondition does that once at the root. A null condition changes
// nothing.
void FilterEditorGroupWidget::applyCondition(GridFilterGroupCondition *condition)
{
    Q_D(FilterEditorGroupWidget);
    if (condition == nullptr)
        return;
    EditorUpdate update(d->editor);
    setGroupOperator(condition->groupOperator());
    for (int i = 0; i < condition->count(); ++i) {
        GridFilterCondition *child = condition->getCondition(i);
        if (auto *group = dynamic_cast<GridFilterGroupCondition *>(child)) {
            createGroup()->applyCondition(group);
        } else if (auto *value = dynamic_cast<GridFilterValueCondition *>(child)) {
            const QSet<QVariant> &values = value->values();
            // A row shows a single value. No value gives one row with an empty value, one value
            // gives one row, and the values 1, 2 and 3 give an OR subgroup of three rows that
            // share column and operator. The set has no fixed order, so neither have those rows.
            if (values.size() < 2) {
                createValue()->applyCondition(value, values.isEmpty() ? QVariant() : *values.cbegin());
            } else {
                // Several values of one condition are alternatives.
                FilterEditorGroupWidget *alternatives = createGroup();
                alternatives->setGroupOperator(GridFilterCondition::FilterOr);
                for (const QVariant &v : values)
                    alternatives->createValue()->applyCondition(value, v);
            }
        }
    }
}

// Builds a new group condition, owned by the caller, with this group's operator and its children
// in display order. A subgroup is added even if it is empty; a row that yields no condition is
// left out.
GridFilterGroupCondition *FilterEditorGroupWidget::createCondition()
{
    Q_D(FilterEditorGroupWidget);
    auto *result = new GridFilterGroupCondition(nullptr);
    result->setGroupOperator(groupOperator());
    // A row's validation may hand control to the host; hold the list as it
    // was and skip what went meanwhile.
    const QList<QPointer<QWidget>> children(d->children.cbegin(), d->children.cend());
    for (const QPointer<QWidget> &child : children) {
        if (child == nullptr)
            continue;
        if (auto *group = qobject_cast<FilterEditorGroupWidget *>(child.data())) {
            result->addCondition(group->createCondition());
        } else if (auto *row = qobject_cast<FilterEditorValueWidget *>(child.data())) {
            if (GridFilterValueCondition *made = row->createCondition())
                result->addCondition(made);
        }
    }
    return result;
}

// Places the link and add button in a header band and stacks the children below it, indented by
// the band's height. With a link 30 by 16 and an add button 20 by 20, H is 20, R is 28 and S is
// 14: the link sits at y 6, the button at x 34 and y 4, and the first child at 28, 28.
void FilterEditorGroupWidget::updateLayout()
{
    Q_D(FilterEditorGroupWidget);
    const QSize link = d->link->sizeHint();
    const QSize add = d->add->sizeHint();
    const int H = qMax(link.height(), add.height());
    const int R = H + RowPadding;
    const int S = R / 2;
    d->link->setGeometry(0, S - link.height() / 2, link.width(), link.height());
    const int addX = rightEdge(0, link.width()) + LinkButtonGap;
    d->add->setGeometry(addX, S - add.height() / 2, add.width(), add.height());

    // The whole add button, its last pixel included.
    int width = addX + add.width();
    int y = R;
    // Half the link's height serves as the x of the trunk, which puts it under the start of the
    // link: x 8 for a link 16 high.
    const int trunkX = link.height() / 2;
    d->lines.clear();
    // Stays -1 without children, and then no trunk is drawn.
    int lastConnection = -1;
    for (QWidget *child : std::as_const(d->children)) {
        int connection = 0;
        if (auto *group = qobject_cast<FilterEditorGroupWidget *>(child)) {
            // Children are laid out before they are moved, because their height decides where the
            // next one goes.
            group->updateLayout();
            // A branch meets a subgroup at the middle of its header band and not of its full
            // height. This group's S is used for that, as the subgroup computes its own from the
            // same kinds of link and button.
            connection = y + S;
        } else if (auto *row = qobject_cast<FilterEditorValueWidget *>(child)) {
            row->updateLayout();
            connection = y + child->height() / 2;
        }
        child->move(R, y);
        // The branch runs from the trunk to just past the header height: x 8 to 23 for H 20, short
        // of the child at x 28.
        d->lines.append(QLine(trunkX, connection, H + BranchReach, connection));
        lastConnection = connection;
        width = qMax(width, R + child->width());
        y += child->height();
    }
    // The trunk starts below the header and ends at the last branch, so nothing hangs below the
    // last child.
    if (lastConnection >= 0)
        d->lines.prepend(QLine(trunkX, R, trunkX, lastConnection));
    // The size must be set before mirroring, which measures against it. The parent group also
    // reads it straight after this call to stack what follows.
    resize(width, y);
    // Turns over this group's direct children and its lines; subgroups have already mirrored their
    // own contents. In a group 100 wide, a line end at x 8 moves to 91. Since the places are
    // computed afresh on each run, nothing is mirrored twice.
    if (layoutDirection() == Qt::RightToLeft) {
        QList<QWidget *> placed = d->children;
        placed << d->link << d->add;
        mirrorChildren(this, placed);
        for (QLine &line : d->lines)
            line = QLine(width - 1 - line.x1(), line.y1(), width - 1 - line.x2(), line.y2());
    }
    update();
}

TextLinkButton *FilterEditorGroupWidget::operatorLink() const
{
    Q_D(const FilterEditorGroupWidget);
    return d->link;
}

QAbstractButton *FilterEditorGroupWidget::addButton() const
{
    Q_D(const FilterEditorGroupWidget);
    return d->add;
}

QList<QLine> FilterEditorGroupWidget::treeLines() const
{
    Q_D(const FilterEditorGroupWidget);
    return d->lines;
}

// Builds the menu without showing it. Each entry carries its choice number as action data, which
// operatorClicked hands to runMenuChoice. With a null parent the caller has to delete the menu.
QMenu *FilterEditorGroupWidget::createOperatorMenu(QWidget *parent)
{
    Q_D(FilterEditorGroupWidget);
    auto *menu = new QMenu(parent);
    auto add = [menu](const QString &text, int choice, const QIcon &icon = QIcon()) {
        QAction *action = menu->addAction(icon, text);
        action->setData(choice);
    };
    add(GridBase::tr_compatible(ZvlGridFilterANDString), ChooseAnd);
    add(GridBase::tr_compatible(ZvlGridFilterORString), ChooseOr);
    add(GridBase::tr_compatible(ZvlGridFilterANDNOTString), ChooseAndNot);
    menu->addSeparator();
    GridViewBase *view = d->editor->view();
    // Null when the view is gone or its widget is not a GridBase; the icons are then requested
    // without a grid.
    GridBase *grid = view != nullptr ? qobject_cast<GridBase *>(view->gridWidget()) : nullptr;
    const QSize iconSize(64, 64);
    add(GridBase::tr_compatible(ZvlGridFilterEditorAddGroupString), ChooseAddGroup);
    add(GridBase::tr_compatible(ZvlGridFilterEditorAddConditionString), ChooseAddCondition,
        zvl_theme_icon(GridThemeManager::FilterAddConditionButton, iconSize, grid));
    menu->addSeparator();
    add(GridBase::tr_compatible(ZvlGridFilterEditorClearAllString), ChooseClearAll,
        zvl_theme_icon(GridThemeManager::FilterClearAllIcon, iconSize, grid));
    return menu;
}

// Carries out one menu entry on this group. The guard merges the nested updates of the called
// methods into one layout, and also renews the layout after a plain operator change. Unknown
// numbers change nothing.
void FilterEditorGroupWidget::runMenuChoice(int choice)
{
    Q_D(FilterEditorGroupWidget);
    EditorUpdate update(d->editor);
    switch (choice) {
    case ChooseAnd:
        setGroupOperator(GridFilterCondition::FilterAnd);
        break;
    case ChooseOr:
        setGroupOperator(GridFilterCondition::FilterOr);
        break;
    case ChooseAndNot:
        setGroupOperator(GridFilterCondition::FilterNot);
        break;
    case ChooseAddGroup:
        createGroup();
        break;
    case ChooseAddCondition:
        addClicked();
        break;
    case ChooseClearAll:
        clearAll();
        break;
    default:
        break;
    }
}

void FilterEditorGroupWidget::operatorClicked()
{
    Q_D(FilterEditorGroupWidget);
    QPointer<FilterEditorGroupWidget> alive(this);
    // The menu has no parent, so it is deleted by hand below; the QPointer turns that into a no-op
    // if it went earlier.
    QPointer<QMenu> menu(createOperatorMenu(nullptr));
    QAction *chosen = menu->exec(d->link->mapToGlobal(d->link->rect().bottomLeft()));
    // The data is copied out before the menu is deleted, because the action belongs to the menu. A
    // dismissed menu gives no action and so an invalid choice.
    const QVariant choice = chosen != nullptr ? chosen->data() : QVariant();
    delete menu.data();
    // The dialog, and this group with it, may have gone while the menu ran.
    if (alive == nullptr || !choice.isValid())
        return;
    runMenuChoice(choice.toInt());
}

void FilterEditorGroupWidget::addClicked()
{
    Q_D(FilterEditorGroupWidget);
    EditorUpdate update(d->editor);
    // Null stands for no condition: the row keeps its preselected column and operator and just
    // sets up the value editor.
    createValue()->applyCondition(nullptr, QVariant());
}

void FilterEditorGroupWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    Q_D(FilterEditorGroupWidget);
    if (d->lines.isEmpty())
        return;
    QPainter painter(this);
    const QColor shade = GridBase::themeManager() != nullptr ? GridBase::themeManager()->shadeColor()
                                                             : palette().color(QPalette::Mid);
    // The dense brush pattern makes the one-pixel lines look dotted.
    painter.setPen(QPen(QBrush(shade, Qt::Dense4Pattern), 1));
    painter.drawLines(d->lines);
}

// ---------------------------------------------------------------- value container

FilterEditorValueContainer::FilterEditorValueContainer(FilterEditor *editor, QWidget *parent)
    : GridEditorWidgetContainer(parent)
    , m_editor(editor)
{
}

// Called by the hosted cell editor's machinery; it marks the filter editor modified once the typed
// value differs in the cell editor's context, which enables the dialog's OK and Apply.
void FilterEditorValueContainer::invalidate(bool fullyViewUpdate)
{
    Q_UNUSED(fullyViewUpdate);
    if (GridEditor *e = editor(); e != nullptr && e->isContextModified() && m_editor != nullptr)
        m_editor->setModified(true);
    update();
}

// ---------------------------------------------------------------- condition row

class FilterEditorValueWidgetPrivate
{
public:
    FilterEditor *editor = nullptr;
    TextLinkComboBox *column = nullptr;
    TextLinkComboBox *valueOperator = nullptr;
    FilterEditorValueContainer *value = nullptr;
    RemoveButton *remove = nullptr;

    // Turns a chooser item into the view's column through the item data: item 1 may carry column
    // index 2 when a column is left out. The index is checked against the view's present column
    // count, as the view may have changed since the chooser was filled. Null means no usable
    // column.
    GridColumn *columnAt(int index) const
    {
        GridViewBase *view = editor->view();
        if (view == nullptr || index < 0)
            return nullptr;
        bool ok = false;
        const int columnIndex = column->itemData(index).toInt(&ok);
        if (!ok || columnIndex < 0 || columnIndex >= view->getColumnCount())
            return nullptr;
        return qobject_cast<GridColumn *>(view->getColumn(columnIndex));
    }
};

// Creates the parts from left to right but does not give the value editor a column yet;
// applyCondition does that.
FilterEditorValueWidget::FilterEditorValueWidget(FilterEditor *editor, FilterEditorGroupWidget *group)
    : QWidget(group)
    , zvl_d_FilterEditorValueWidget(std::make_unique<FilterEditorValueWidgetPrivate>())
{
    Q_D(FilterEditorValueWidget);
    d->editor = editor;
    d->column = new TextLinkComboBox(this);
    d->column->setUseQuotes(true);
    if (GridThemeManager *theme = GridBase::themeManager())
        d->column->setTextColor(theme->shadePalette().color(QPalette::ButtonText));
    // Items carry the view's column index, as in the custom filter dialog.
    FilterDialog::fillColumnComboBox(editor->view(), d->column);
    // Connected after filling on purpose: filling selects the first item, and columnsChanged would
    // then use d->value before it exists.
    connect(d->column, &QComboBox::currentIndexChanged, this, &FilterEditorValueWidget::columnsChanged);
    d->valueOperator = new TextLinkComboBox(this);
    FilterDialog::fillOperatorComboBox(d->valueOperator);
    d->valueOperator->setTextColor(editor->operatorColor());
    connect(d->valueOperator, &QComboBox::currentIndexChanged, this, &FilterEditorValueWidget::operatorChanged);
    d->value = new FilterEditorValueContainer(editor, this);
    d->remove = new RemoveButton(this);
    d->remove->setToolTip(GridBase::tr_compatible(ZvlGridFilterEditorRemoveConditionString));
    connect(d->remove, &QAbstractButton::clicked, this, &FilterEditorValueWidget::removeClicked);
}

FilterEditorValueWidget::~FilterEditorValueWidget() = default;

FilterEditorGroupWidget *FilterEditorValueWidget::parentGroupWidget() const
{
    return qobject_cast<FilterEditorGroupWidget *>(parentWidget());
}

TextLinkComboBox *FilterEditorValueWidget::columnChooser() const
{
    Q_D(const FilterEditorValueWidget);
    return d->column;
}

TextLinkComboBox *FilterEditorValueWidget::operatorChooser() const
{
    Q_D(const FilterEditorValueWidget);
    return d->valueOperator;
}

FilterEditorValueContainer *FilterEditorValueWidget::valueEditor() const
{
    Q_D(const FilterEditorValueWidget);
    return d->value;
}

QAbstractButton *FilterEditorValueWidget::removeButton() const
{
    Q_D(const FilterEditorValueWidget);
    return d->remove;
}

// Puts the cell editor of the chosen column into the row. The update guard lays the tree out again
// afterwards, since another editor may need another size.
void FilterEditorValueWidget::columnsChanged(int index)
{
    Q_D(FilterEditorValueWidget);
    EditorUpdate update(d->editor);
    d->value->setColumn(d->columnAt(index));
}

void FilterEditorValueWidget::operatorChanged(int index)
{
    Q_UNUSED(index);
    Q_D(FilterEditorValueWidget);
    // The guard is the whole effect: when it ends, the tree is laid out again for the chooser's
    // new text.
    EditorUpdate update(d->editor);
}

void FilterEditorValueWidget::removeClicked()
{
    // The group hides this row and defers its deletion, so returning from the button's click is
    // still valid.
    if (FilterEditorGroupWidget *group = parentGroupWidget())
        group->removeValueWidget(this);
}

// Fills the row in a fixed order: column, operator, value. The value comes last because it goes
// into the editor that the column sets up. With a null condition just the value editor is set up
// for the current column.
void FilterEditorValueWidget::applyCondition(GridFilterValueCondition *condition, const QVariant &value)
{
    Q_D(FilterEditorValueWidget);
    EditorUpdate update(d->editor);
    if (condition == nullptr) {
        columnsChanged(d->column->currentIndex());
        return;
    }
    // A condition names a model column, the items the view's columns: match
    // them through each column's binding.
    int found = -1;
    for (int i = 0; i < d->column->count() && found < 0; ++i) {
        GridColumn *column = d->columnAt(i);
        GridModelDataBinding *binding = column != nullptr ? column->dataBinding() : nullptr;
        if (binding != nullptr && binding->column() == condition->modelColumn())
            found = i;
    }
    // setCurrentIndex emits no signal for the item that is already current, so the value editor is
    // set up directly in that case; otherwise the signal does it.
    if (found < 0 || found == d->column->currentIndex())
        columnsChanged(d->column->currentIndex());
    else
        d->column->setCurrentIndex(found);

    const int op = d->valueOperator->findData(int(condition->valueOperator()));
    // An operator the chooser does not list leaves the current one selected.
    if (op >= 0)
        d->valueOperator->setCurrentIndex(op);

    if (d->value->editor() != nullptr && d->value->dataBinding() != nullptr)
        d->value->editor()->updateContext(value);
}

// Returns a new condition owned by the caller, or null when the row has no column, its editor
// refuses the value, the row goes during validation, or the column has no binding.
GridFilterValueCondition *FilterEditorValueWidget::createCondition()
{
    Q_D(FilterEditorValueWidget);
    GridColumn *column = d->value->column();
    if (column == nullptr)
        return nullptr;
    QPointer<FilterEditorValueWidget> alive(this);
    QVariant value;
    // Validation may destroy this row, so alive is tested before d is used again.
    if (!d->value->getEditorValue(value) || alive == nullptr)
        return nullptr;
    GridModelDataBinding *binding = column->dataBinding();
    if (binding == nullptr)
        return nullptr;
    auto *condition = new GridFilterValueCondition(nullptr);
    // Stores the model column and role and not the view's column index; applyCondition finds the
    // view column again through the same binding.
    condition->setModelColumn(binding->column());
    condition->setModelRole(binding->displayRole());
    condition->setValueOperator(GridFilterCondition::ValueOperator(d->valueOperator->currentData().toInt()));
    condition->addValue(value);
    return condition;
}

// Sets the parts side by side, each at its size hint and centred on a common middle line. With a
// tallest part of 22, the row is 30 high and M is 15, so a part 17 high starts at y 7.
void FilterEditorValueWidget::updateLayout()
{
    Q_D(FilterEditorValueWidget);
    QWidget *parts[] = { d->column, d->valueOperator, d->value, d->remove };
    int E = 0;
    for (QWidget *part : parts)
        E = qMax(E, part->sizeHint().height());
    const int M = (E + RowPadding) / 2;
    int x = 0;
    int right = 0;
    for (QWidget *part : parts) {
        const QSize hint = part->sizeHint();
        part->setGeometry(x, M - hint.height() / 2, hint.width(), hint.height());
        right = rightEdge(x, hint.width());
        // After a part at x 0 with width 80, right is 79 and the next part starts at 83.
        x = right + RowPartGap;
    }
    // The whole remove button, its last pixel included.
    resize(right + 1, E + RowPadding);
    if (layoutDirection() == Qt::RightToLeft)
        mirrorChildren(this, { d->column, d->valueOperator, d->value, d->remove });
}

// ---------------------------------------------------------------- buttons

AddButton::AddButton(QWidget *parent)
    : QAbstractButton(parent)
{
}

QSize AddButton::sizeHint() const
{
    // A square that grows with the font; the sample text has both an ascender and a descender, so
    // it spans the usual text height.
    const int side = zvl_DPIScaled(5, this) + fontMetrics().boundingRect(QStringLiteral("Ag")).height();
    return QSize(side, side);
}

void AddButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    const QIcon icon = zvl_theme_icon(GridThemeManager::FilterAddConditionButton, size(), nullptr);
    QRect r = rect();
    // While pressed with the mouse over it, the icon shifts by one scaled pixel to look pushed in.
    if (isDown() && testAttribute(Qt::WA_UnderMouse))
        r.translate(zvl_DPIScaled(1, this), zvl_DPIScaled(1, this));
    icon.paint(&painter, r, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}

RemoveButton::RemoveButton(QWidget *parent)
    : QAbstractButton(parent)
{
}

QSize RemoveButton::sizeHint() const
{
    return zvl_DPIScaled(QSize(17, 17), this);
}

void RemoveButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool hot = testAttribute(Qt::WA_UnderMouse);
    // The half-pixel inset puts the one-pixel outline on pixel centres, which keeps its straight
    // edges sharp under antialiasing.
    QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (hot || isDown()) {
        painter.setPen(palette().color(QPalette::Mid));
        painter.setBrush(palette().color(isDown() ? QPalette::Mid : QPalette::Midlight));
        painter.drawRoundedRect(r, 2, 2);
    }
    // The cross takes the middle 40 percent. For a 17 by 17 button, r is 16 wide, the inset 4.8,
    // and the cross runs from 5.3 to 11.7.
    const qreal inset = r.width() * 0.3;
    const QRectF cross = r.adjusted(inset, inset, -inset, -inset).translated(isDown() ? 1 : 0, isDown() ? 1 : 0);
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1.5));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
}

// ---------------------------------------------------------------- dialog

namespace ZvlFilterEditorDetail
{
// Forwards the view's interface to the editor dialog. As a value member of the dialog's private
// part it cannot outlive m_dialog.
class FilterEditorDialogHandle final : public GridFilterEditorDialogInterface
{
public:
    explicit FilterEditorDialogHandle(FilterEditorDialog *dialog)
        : m_dialog(dialog)
    { }
    QDialog *dialog() override { return m_dialog; }
    void loadCondition(GridFilterGroupCondition *condition) override
    {
        m_dialog->filterEditor()->applyCondition(condition);
    }

private:
    FilterEditorDialog *m_dialog;
};
} // namespace ZvlFilterEditorDetail
using ZvlFilterEditorDetail::FilterEditorDialogHandle;

// Holds the handle, the buttons and the visual editor; the view is tracked weakly, as it may go
// before the dialog.
class FilterEditorDialogPrivate
{
public:
    explicit FilterEditorDialogPrivate(FilterEditorDialog *q)
        : handle(q)
    { }

    static GridFilterEditorDialogInterface *handleOf(FilterEditorDialog *dialog)
    {
        // Goes through a static member to reach the dialog's private part; the caller has already
        // excluded null.
        return &dialog->d_func()->handle;
    }

    FilterEditorDialogHandle handle;
    QPointer<GridViewBase> view;
    QDialogButtonBox *buttons = nullptr;
    FilterEditor *editor = nullptr;
};

FilterEditorDialog::FilterEditorDialog(GridViewBase *view, QWidget *parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , zvl_d_FilterEditorDialog(std::make_unique<FilterEditorDialogPrivate>(this))
{
    Q_D(FilterEditorDialog);
    d->view = view;
    if (parent != nullptr)
        setLayoutDirection(parent->layoutDirection());
    d->buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    connect(d->buttons, &QDialogButtonBox::accepted, this, &FilterEditorDialog::dialogOk);
    connect(d->buttons, &QDialogButtonBox::rejected, this, &FilterEditorDialog::dialogCancel);
    connect(d->buttons, &QDialogButtonBox::clicked, this, &FilterEditorDialog::dialogClicked);
    auto *tabs = new QTabWidget(this);
    // With its single tab the widget shows no tab bar.
    tabs->setTabBarAutoHide(true);
    // The editor must not report a modification while it is constructed: it would find this dialog
    // above it, and editorUpdated would use d->editor before this assignment.
    d->editor = new FilterEditor(view, tabs);
    d->editor->setContentsMargins(EditorMargin, EditorMargin, EditorMargin, EditorMargin);
    tabs->addTab(d->editor, QStringLiteral("Visual"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(d->buttons);
    setWindowTitle(GridBase::tr_compatible(ZvlGridFilterEditorDialogString));
    // Sets the initial button state from the unmodified editor, so OK and Apply start disabled.
    editorUpdated();
}

FilterEditorDialog::~FilterEditorDialog() = default;

FilterEditor *FilterEditorDialog::filterEditor() const
{
    Q_D(const FilterEditorDialog);
    return d->editor;
}

QDialogButtonBox *FilterEditorDialog::buttonBox() const
{
    Q_D(const FilterEditorDialog);
    return d->buttons;
}

// Called by FilterEditor::setModified when the flag changes; OK and Apply are enabled exactly
// while the editor is modified.
void FilterEditorDialog::editorUpdated()
{
    Q_D(FilterEditorDialog);
    const bool modified = d->editor->isModified();
    d->buttons->button(QDialogButtonBox::Ok)->setEnabled(modified);
    d->buttons->button(QDialogButtonBox::Apply)->setEnabled(modified);
}

// Turns the rows into a condition tree and installs it in the view's filter, inside one view
// update. View and dialog may both vanish during the calls, so they are tested again after the
// steps that can cause it.
void FilterEditorDialog::applyFilter()
{
    Q_D(FilterEditorDialog);
    // A local copy, because d goes with the dialog while the view may still need its endUpdate.
    QPointer<GridViewBase> view = d->view;
    if (view == nullptr || view->isDestroying())
        return;
    QPointer<FilterEditorDialog> alive(this);
    view->beginUpdate();
    view->hideFilterPanel();
    if (view == nullptr)
        return;
    // Reading the rows validates their values, which may hand control to
    // the host.
    std::unique_ptr<GridFilterGroupCondition> tree(alive != nullptr ? d->editor->createCondition() : nullptr);
    if (view == nullptr)
        return;
    // A tree without conditions is not installed, and the filter keeps its condition.
    if (tree != nullptr && tree->conditionCount() >= 1 && view->filter() != nullptr) {
        // The tree is released to the filter, so it must not be used here afterwards. The view is
        // tested again because applying a filter can run other code.
        view->filter()->setCondition(tree.release(), true);
        if (view != nullptr)
            view->showFilterPanel();
    }
    // Balances beginUpdate on the paths where the view still lives.
    if (view != nullptr)
        view->endUpdate();
}

GridFilterEditorDialogInterface *zvl_filterEditorDialogHandle(FilterEditorDialog *dialog)
{
    return dialog ? FilterEditorDialogPrivate::handleOf(dialog) : nullptr;
}

// Applying can destroy the dialog, so accept is called just when it still exists.
void FilterEditorDialog::dialogOk()
{
    QPointer<FilterEditorDialog> alive(this);
    applyFilter();
    if (alive != nullptr)
        accept();
}

void FilterEditorDialog::dialogCancel()
{
    reject();
}

// The box emits clicked for OK and Cancel as well. Without the role test, OK would apply the
// filter twice, here and in dialogOk. Apply leaves the dialog open.
void FilterEditorDialog::dialogClicked(QAbstractButton *button)
{
    Q_D(FilterEditorDialog);
    if (button != nullptr && d->buttons->buttonRole(button) == QDialogButtonBox::ApplyRole)
        applyFilter();
}
