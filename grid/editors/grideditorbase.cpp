// SPDX-License-Identifier: MIT
#include "grideditorbase.h"

#include <grideditorrepository.h>
#include <grideventargs.h>
#include <gridbase.h>
#include <gridcelloption_p.h>
#include <gridcellpaint.h>
#include <gridviewbase.h>

#include <ZarvelBase/styleoption.h>

#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qwidget.h>

// Keeps one cell's value, paints it as text and carries an edit from the cell's widget to the
// view. updateContext takes in the grid's value. A change in the widget comes through
// editingValueUpdated, which stores it, has it validated unless that is left for later, marks the
// context modified and may make the view post it. View and text conversion are reached through the
// repository, so initEditor has to run first. Receivers of the view's signals may delete the
// editor, hence the guarded pointers in validate, setContextModified and editingValueUpdated.
class GridEditorBasePrivate
{
    Q_DECLARE_PUBLIC(GridEditorBase)
public:
    GridEditorBase *q_ptr = nullptr;

    // The column may drop its repository while cells still show editors.
    QPointer<GridEditorRepository> repository;
    bool editMode = false;
    // Set by the last paint; getToolTipText offers the full text only when this is true.
    bool textCut = false;
    // The value's text as last painted, laid out.
    ZvlCellTextCache textCache;
    // The accepted value: what the cell paints and what validate hands to receivers as the old
    // value.
    QVariant contextValue;
    // The value being edited. It may differ from contextValue until validate accepts it, and
    // updateContext empties it outside edit mode.
    QVariant editingValue;
    GridEditorSite *site = nullptr;
    // True while editingValue needs no further check; setEditingValue clears it.
    bool validated = false;
    bool contextModified = false;
    bool visible = true;
    // Depth of nested GridEditorUpdateScope brackets; a widget change counts as a user edit only
    // at 0.
    int updateDepth = 0;

    // Null before initEditor and once the repository is gone, so callers check the result.
    GridViewBase *view() const { return repository != nullptr ? repository->view() : nullptr; }
};

GridEditorBase::GridEditorBase()
    : zvl_d_GridEditorBase(new GridEditorBasePrivate)
{
    Q_D(GridEditorBase);
    d->q_ptr = this;
}

GridEditorBase::~GridEditorBase()
{
    Q_D(GridEditorBase);
    if (d->repository != nullptr)
        d->repository->unregisterEditor(this);
}

// Repository and site must be stored before repositoryUpdated runs, because overrides read both
// through the getters. A change of repository first takes the editor off the old one's list.
void GridEditorBase::initEditor(GridEditorRepository *repository, GridEditorSite *site)
{
    Q_D(GridEditorBase);
    if (d->repository != nullptr && d->repository != repository)
        d->repository->unregisterEditor(this);
    d->repository = repository;
    d->site = site;
    if (repository != nullptr)
        repository->registerEditor(this);
    repositoryUpdated();
}

GridEditorRepository *GridEditorBase::editorRepository() const
{
    Q_D(const GridEditorBase);
    return d->repository;
}

GridEditorSite *GridEditorBase::site() const
{
    Q_D(const GridEditorBase);
    return d->site;
}

bool GridEditorBase::isEditMode()
{
    Q_D(GridEditorBase);
    return d->editMode;
}

void GridEditorBase::setEditMode(bool mode)
{
    Q_D(GridEditorBase);
    if (d->editMode == mode)
        return;
    // The flag changes before the hook runs, so isEditMode already gives the new mode inside
    // createEditModeContext and destroyEditModeContext. No value is loaded here: the editing value
    // is filled by an updateContext that follows the switch to edit mode.
    d->editMode = mode;
    if (mode)
        createEditModeContext();
    else
        destroyEditModeContext();
}

QVariant GridEditorBase::getContextValue() const
{
    Q_D(const GridEditorBase);
    return d->contextValue;
}

QString GridEditorBase::getToolTipText() const
{
    Q_D(const GridEditorBase);
    if (d->textCut && d->repository != nullptr && d->repository->isHintVisible())
        return d->repository->valueToText(d->contextValue);
    return QString();
}

// A value from the grid counts as valid and unmodified, so an edit still pending in this editor is
// dropped.
void GridEditorBase::updateContext(const QVariant &value)
{
    Q_D(GridEditorBase);
    d->contextValue = value;
    d->validated = true;
    d->contextModified = false;
    d->editingValue = d->editMode ? value : QVariant();
    if (QWidget *widget = getCellWidget(); widget != nullptr && d->site != nullptr)
        widget->setEnabled(d->site->isEnabled());
    if (GridViewBase *view = d->view())
        Q_EMIT view->editorUpdated(this);
}

void GridEditorBase::loadContext(const QVariant &value, WidgetLife life)
{
    {
        // The scope must close before the context is taken over; within it the widget's change
        // signal is ignored by editingValueUpdated.
        GridEditorUpdateScope scope(this);
        if (life == WidgetLife::BothModes || isEditMode())
            setValueToWidget(value);
    }
    // Called with its class name because updateContext overrides call loadContext; a virtual call
    // would recurse without end.
    GridEditorBase::updateContext(value);
}

bool GridEditorBase::isContextModified()
{
    Q_D(GridEditorBase);
    return d->editMode && d->contextModified;
}

bool GridEditorBase::isValidated()
{
    Q_D(GridEditorBase);
    return d->validated;
}

QWidget *GridEditorBase::getCellWidget()
{
    return nullptr;
}

void GridEditorBase::repositoryUpdated() { }

// Makes the editing value the context value if it is accepted. With context 5 and editing value 7,
// a receiver that handles the event, changes the value to 8 and calls it valid leaves 8 in the
// widget and in both values. If it calls the value invalid, the context stays 5, the hint is shown
// and the result is false.
bool GridEditorBase::validate()
{
    Q_D(GridEditorBase);
    if (d->repository == nullptr || !d->repository->isValidationEnabled()) {
        d->contextValue = d->editingValue;
        return true;
    }
    if (d->validated)
        return true;

    EditorValidationEventArgs args(this, d->editingValue, d->contextValue);
    // A receiver may close the editor or drop the column; only what is
    // still alive afterwards is touched.
    QPointer<GridEditorBase> alive(this);
    if (GridViewBase *view = d->view())
        Q_EMIT view->editorValidating(&args);
    // The private data died with the editor, so not even a member may be read here.
    if (alive == nullptr)
        return false;
    if (!args.isHandled()) {
        // Left unvalidated, so the next validate asks the receivers again.
        d->contextValue = d->editingValue;
        return true;
    }
    if (args.isEditingValueChanged()) {
        // setEditingValue clears validated, so it has to come before the receiver's verdict is
        // stored below. The scope keeps the corrected value from coming back as a new user edit.
        setEditingValue(args.editingValue());
        GridEditorUpdateScope scope(this);
        setValueToWidget(args.editingValue());
    }
    d->validated = args.isValueValid();
    if (d->validated) {
        d->contextValue = args.editingValue();
        return true;
    }
    if (!args.errorHint().isEmpty() && d->site != nullptr)
        d->site->showHint(args.errorHint());
    return false;
}

bool GridEditorBase::isVisible()
{
    Q_D(GridEditorBase);
    return d->visible;
}

void GridEditorBase::setVisible(bool visible)
{
    Q_D(GridEditorBase);
    d->visible = visible;
}

void GridEditorBase::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    Q_D(GridEditorBase);
    // The host asked for the text may take the column, its cells and this
    // editor away.
    const QPointer<GridEditorBase> alive(this);
    const QString text = d->repository != nullptr ? d->repository->valueToText(d->contextValue) : QString();
    if (alive)
        paintSimpleText(painter, option, text);
}

void GridEditorBase::mouseMoveEvent(QMouseEvent *) { }
void GridEditorBase::mousePressEvent(QMouseEvent *) { }
void GridEditorBase::mouseReleaseEvent(QMouseEvent *) { }
void GridEditorBase::mouseClickEvent(QMouseEvent *) { }
void GridEditorBase::mouseDblClickEvent(QMouseEvent *) { }
void GridEditorBase::mouseOverEvent(QEnterEvent *) { }
void GridEditorBase::mouseOutEvent() { }
void GridEditorBase::wheelEvent(QWheelEvent *) { }
void GridEditorBase::focusInEvent(QFocusEvent *) { }
void GridEditorBase::focusOutEvent(QFocusEvent *) { }
void GridEditorBase::keyPressEvent(QKeyEvent *) { }

QVariant GridEditorBase::getEditingValue() const
{
    Q_D(const GridEditorBase);
    return d->editingValue;
}

void GridEditorBase::setEditingValue(const QVariant &value)
{
    Q_D(GridEditorBase);
    d->editingValue = value;
    d->validated = false;
}

// Setting the flag also tells the view and, with immediatePost, posts the edit at once; clearing
// it does neither. Either step may end the editor, so callers check that it is alive afterwards.
void GridEditorBase::setContextModified(bool modified)
{
    Q_D(GridEditorBase);
    d->contextModified = modified;
    if (!modified)
        return;
    GridViewBase *view = d->view();
    if (view == nullptr)
        return;
    QPointer<GridEditorBase> alive(this);
    QPointer<GridViewBase> viewAlive(view);
    Q_EMIT view->editorModifying(this);
    if (alive == nullptr || viewAlive == nullptr)
        return;
    if (d->repository != nullptr && d->repository->immediatePost())
        view->postEditor();
}

void GridEditorBase::editingValueUpdated(const QVariant &value, bool invalidate)
{
    Q_D(GridEditorBase);
    if (isContextUpdating())
        return;
    setEditingValue(value);
    QPointer<GridEditorBase> alive(this);
    // With validateOnEnter the edit is marked modified unchecked and validation is left to a later
    // call. Otherwise a rejected value stays as the editing value but is not marked modified, so
    // it is not posted from here.
    if (d->repository == nullptr || d->repository->validateOnEnter()) {
        setContextModified(true);
    } else if (validate()) {
        if (alive == nullptr)
            return;
        setContextModified(true);
    }
    if (alive == nullptr)
        return;
    if (invalidate && d->site != nullptr)
        d->site->invalidate(false);
}

void GridEditorBase::beginUpdateContext()
{
    Q_D(GridEditorBase);
    ++d->updateDepth;
}

void GridEditorBase::endUpdateContext()
{
    // An unmatched end is ignored. At -1 the next begin would only reach 0, and the editor's own
    // write would pass for a user edit.
    Q_D(GridEditorBase);
    if (d->updateDepth > 0)
        --d->updateDepth;
}

// Scopes nest: loadContext raises the depth to 1, a setValueToWidget with its own scope to 2, and
// widget changes count again only after both have closed.
bool GridEditorBase::isContextUpdating() const
{
    Q_D(const GridEditorBase);
    return d->updateDepth > 0;
}

void GridEditorBase::paintSimpleText(QPainter &painter, const GridEditorStyleOption &option, const QString &text)
{
    Q_D(GridEditorBase);
    GridViewBase *view = d->view();
    const int padding = zvl_cell_text_padding(view);

    const QPalette::ColorRole role =
        option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter.setPen(option.palette.brush(QPalette::Current, role).color());
    // Setting a font builds it anew for the device, each cell alike.
    if (painter.font() != option.font)
        painter.setFont(option.font);

    // Padding is taken off left and right only: a cell 100 wide with padding 4 leaves 92 for icon
    // and text.
    const QRect rect = option.rect.adjusted(padding, 0, -padding, 0);
    // The cell's own icon wins; the repository's icon is the fallback for the whole column.
    QIcon icon = option.icon;
    if (icon.isNull() && d->repository != nullptr)
        icon = d->repository->icon();
    const Qt::Alignment iconAlignment =
        d->repository != nullptr ? d->repository->iconAlignment() : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);

    bool fits = true;
    zvl_paint_icon_and_text(painter, option.direction, option.palette, rect, icon, option.decorationSize,
                            option.state.testFlag(QStyle::State_Enabled), iconAlignment, text,
                            option.decorationAlignment, Qt::ElideRight, padding, &fits, option.selectedText,
                            option.selectCaseSensitivity, &d->textCache);
    d->textCut = !fits;
}

bool GridEditorBase::isTextCut() const
{
    Q_D(const GridEditorBase);
    return d->textCut;
}

void GridEditorBase::setTextCut(bool cut)
{
    Q_D(GridEditorBase);
    d->textCut = cut;
}

// Accepts null, so it may be called when no edit is open. The disconnect comes before hide, so
// that signals sent while the widget loses focus or visibility no longer reach the editor.
void zvl_release_cell_widget(QWidget *widget, QObject *editor)
{
    if (widget == nullptr)
        return;
    QObject::disconnect(widget, nullptr, editor, nullptr);
    widget->hide();
    widget->deleteLater();
}
