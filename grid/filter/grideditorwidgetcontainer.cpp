// SPDX-License-Identifier: MIT
#include "grideditorwidgetcontainer.h"

#include <gridcelloption.h>
#include <gridcolumn.h>
#include <grideditorrepository.h>
#include <gridmodeldatabinding.h>
#include <gridrow.h>

#include <ZarvelBase/styleoption.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qtooltip.h>

// Hosts a single grid cell editor in an ordinary widget and answers it as the site it is used to
// having in a grid. setColumn() makes the editor from the column's repository, starts editing and
// fits the editor's widget to the container; getEditorValue() later validates and reads it. The
// private object holds column, editor and widget by guarded pointers, since each can die before
// the container. releaseEditor() ends the old editor before a column is replaced and on
// destruction.
class GridEditorWidgetContainerPrivate
{
    Q_DECLARE_PUBLIC(GridEditorWidgetContainer)
public:
    GridEditorWidgetContainer *q_ptr = nullptr;
    // The view may drop the column (and with it the binding and the
    // repository) while a kept dialog still shows its editor.
    QPointer<GridColumn> column;
    QPointer<GridEditor> editor;
    // Belongs to the editor, which releases it when leaving edit mode.
    QPointer<QWidget> widget;

    void releaseEditor()
    {
        widget = nullptr;
        // Both members are cleared before the editor is ended, so a call back into the container
        // from the steps below finds it empty, and a nested release stops at the null test.
        GridEditor *old = editor;
        editor = nullptr;
        if (old == nullptr)
            return;
        if (old->isEditMode())
            old->setEditMode(false);
        delete old;
    }
};

GridEditorWidgetContainer::GridEditorWidgetContainer(QWidget *parent)
    : QWidget(parent)
    , zvl_d_GridEditorWidgetContainer(std::make_unique<GridEditorWidgetContainerPrivate>())
{
    Q_D(GridEditorWidgetContainer);
    d->q_ptr = this;
}

// The editor is ended here, not left to QWidget's child clean-up: it may still call its site, and
// by then the overrides and the private object would be gone.
GridEditorWidgetContainer::~GridEditorWidgetContainer()
{
    Q_D(GridEditorWidgetContainer);
    d->releaseEditor();
}

// The old editor goes first and the column is stored before the early returns, so column() can
// give a column while editor() is null.
void GridEditorWidgetContainer::setColumn(GridColumn *column)
{
    Q_D(GridEditorWidgetContainer);
    d->releaseEditor();
    d->column = column;
    GridEditorRepository *repository = column != nullptr ? column->editorRepository() : nullptr;
    if (repository == nullptr)
        return;

    GridEditor *editor = repository->createEditor();
    if (editor == nullptr)
        return;
    d->editor = editor;
    editor->initEditor(repository, this);
    editor->setEditMode(true);
    if (GridModelDataBinding *binding = dataBinding())
        editor->updateContext(binding->defaultValue(binding->editRole()));

    QWidget *widget = editor->getCellWidget();
    if (widget == nullptr)
        return;
    widget->setAttribute(Qt::WA_NoSystemBackground, false);
    widget->setEnabled(true);
    widget->show();
    // Stored before the limits are set: they can resize the container, and resizeEvent() passes a
    // new size on only to a stored widget.
    d->widget = widget;
    widget->setGeometry(QRect(QPoint(0, 0), size()));
    setMinimumSize(widget->minimumSize());
    setMaximumSize(widget->maximumSize());
    updateGeometry();
}

GridColumn *GridEditorWidgetContainer::column() const
{
    Q_D(const GridEditorWidgetContainer);
    return d->column;
}

GridEditor *GridEditorWidgetContainer::editor() const
{
    Q_D(const GridEditorWidgetContainer);
    return d->editor;
}

QWidget *GridEditorWidgetContainer::editorWidget() const
{
    Q_D(const GridEditorWidgetContainer);
    return d->widget;
}

bool GridEditorWidgetContainer::getEditorValue(QVariant &value)
{
    Q_D(GridEditorWidgetContainer);
    GridModelDataBinding *binding = dataBinding();
    if (d->editor == nullptr || binding == nullptr)
        return true;
    // A receiver of the validation may delete the dialog holding this
    // container, or replace the column's editor settings.
    QPointer<GridEditorWidgetContainer> alive(this);
    const bool valid = d->editor->validate();
    // The container is tested first: once it is deleted, d points to freed memory.
    if (alive == nullptr || !valid || d->editor == nullptr)
        return false;

    QVariant result = d->editor->getContextValue();
    // Fetched again, as validation may have changed what the column holds.
    binding = dataBinding();
    if (binding != nullptr && binding->relationMode() == GridModelDataBinding::Relation
        && binding->relationModel() != nullptr) {
        Qt::ItemDataRole foreignRole = binding->displayRole();
        // A lookup column's value is searched in the related model and replaced by the matching
        // row's data. No match gives an invalid value, still with true.
        const QModelIndex found = binding->findRelationModelIndex(result, binding->displayRole(), foreignRole);
        result = found.isValid() ? found.data(foreignRole) : QVariant();
    }
    value = result;
    return true;
}

QSize GridEditorWidgetContainer::sizeHint() const
{
    Q_D(const GridEditorWidgetContainer);
    if (d->widget != nullptr)
        return d->widget->sizeHint();
    return QLineEdit().sizeHint();
}

void GridEditorWidgetContainer::resizeEvent(QResizeEvent *event)
{
    Q_D(GridEditorWidgetContainer);
    QWidget::resizeEvent(event);
    if (d->widget != nullptr)
        d->widget->setGeometry(QRect(QPoint(0, 0), event->size()));
}

void GridEditorWidgetContainer::invalidate(bool fullyViewUpdate)
{
    Q_UNUSED(fullyViewUpdate);
    update();
}

// Asked of the column on every call and never kept, so it turns null with the column.
GridModelDataBinding *GridEditorWidgetContainer::dataBinding() const
{
    Q_D(const GridEditorWidgetContainer);
    return d->column != nullptr ? d->column->dataBinding() : nullptr;
}

QModelIndex GridEditorWidgetContainer::modelIndex() const
{
    return QModelIndex();
}

// Hides QObject::parent(): this gives the container itself, while parentWidget() still gives the
// widget around it.
QWidget *GridEditorWidgetContainer::parent() const
{
    return const_cast<GridEditorWidgetContainer *>(this);
}

// Hides QWidget::geometry() with local coordinates: a container of 120 by 24 placed at (30, 50)
// gives (0, 0, 120, 24).
QRect GridEditorWidgetContainer::geometry() const
{
    return QRect(0, 0, width(), height());
}

// Hides QWidget::isEnabled(), so it is true even for a disabled container.
bool GridEditorWidgetContainer::isEnabled() const
{
    return true;
}

bool GridEditorWidgetContainer::isSelected() const
{
    return true;
}

// There is no model row behind the editor, so an empty GridRow is passed. Without a repository the
// option is disabled and centred.
void GridEditorWidgetContainer::initOption(GridEditorStyleOption *option)
{
    Q_D(GridEditorWidgetContainer);
    if (option == nullptr || d->column == nullptr)
        return;
    GridEditorRepository *repository = d->column->editorRepository();
    const bool enabled = repository != nullptr && repository->isEnabled();
    const Qt::Alignment alignment = repository != nullptr ? repository->alignment() : Qt::AlignHCenter | Qt::AlignVCenter;
    zvl_init_editor_option(d->column->viewBase(), option, d->column->dataBinding(), GridRow(), d->column->index(), false,
                           false, enabled, false, testAttribute(Qt::WA_UnderMouse), geometry(), alignment);
}

void GridEditorWidgetContainer::showHint(const QString &text) const
{
    QToolTip::showText(mapToGlobal(QPoint(0, 0)), text, nullptr, QRect(), -1);
}

void GridEditorWidgetContainer::updateCursor(const QCursor &cursor)
{
    setCursor(cursor);
}

void GridEditorWidgetContainer::linkActivated(const QString &anchor)
{
    Q_UNUSED(anchor);
}
