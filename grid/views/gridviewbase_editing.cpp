// SPDX-License-Identifier: MIT
#include "gridviewbase.h"
#include "grideditorrepository.h"
#include "gridviewoptions.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qwidget.h>

GridEditorRepository *GridViewBase::createEditorRepository(const GridColumn *column)
{
    Q_UNUSED(column);
    return nullptr;
}

void GridViewBase::editorRepositoryChanged(GridEditorRepository *repository)
{
    Q_UNUSED(repository);
}

// The edited cell lives in the rows engine, which only the concrete views
// reach; the base edits nothing and so has nothing to write.
bool GridViewBase::postEditor()
{
    return false;
}

bool GridViewBase::isEditing() const
{
    return false;
}

bool GridViewBase::showEditor(GridEditor::ActivationPolicy policy)
{
    Q_UNUSED(policy);
    return false;
}

bool GridViewBase::closeEditor()
{
    return true;
}

bool GridViewBase::isModified() const
{
    GridEditor *editor = activeEditor();
    return editor && editor->isContextModified();
}

bool GridViewBase::validateEditor()
{
    GridEditor *editor = activeEditor();
    return editor && editor->validate();
}

GridEditor *GridViewBase::activeEditor() const
{
    return nullptr;
}

void GridViewBase::cancelEditing() { }

void GridViewBase::hideEditor()
{
    beginUpdate();
    QPointer<GridViewBase> guard(this);
    cancelEditing();
    if (guard)
        endUpdate();
}

void GridViewBase::resetEditor(const GridColumn *column)
{
    Q_UNUSED(column);
}

namespace
{
// One per view, installed on each editor widget it opens. Escape is claimed
// before shortcuts see it, as in Qt's item views, so that it never closes a
// dialog the grid sits in while a cell is being edited.
class EditorKeyFilter : public QObject
{
public:
    explicit EditorKeyFilter(GridViewBase *view)
        : QObject(view)
        , m_view(view)
    {
        setObjectName(QStringLiteral("zvl_editorKeys"));
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        auto *key = static_cast<QKeyEvent *>(event);
        const bool escape = key->key() == Qt::Key_Escape;
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((!escape && !enter) || modifiers != Qt::NoModifier || !m_view || !m_view->isEditing())
            return QObject::eventFilter(watched, event);
        // Only the editor being edited answers: a widget of a closed
        // editor keeps the filter until its cell drops it.
        GridEditor *editor = m_view->activeEditor();
        if (!editor || editor->getCellWidget() != watched)
            return QObject::eventFilter(watched, event);
        if (type == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        // Receivers of the editing signals may delete the view (and this).
        QPointer<GridViewBase> view = m_view;
        if (escape)
            view->hideEditor();
        else
            view->closeEditor();
        return true;
    }

private:
    QPointer<GridViewBase> m_view;
};
} // namespace

void GridViewBase::watchEditorKeys(QWidget *editorWidget)
{
    if (!editorWidget)
        return;
    auto *filter = findChild<QObject *>(QStringLiteral("zvl_editorKeys"), Qt::FindDirectChildrenOnly);
    if (!filter)
        filter = new EditorKeyFilter(this);
    // Installing again moves the filter to the front instead of doubling it.
    editorWidget->installEventFilter(filter);
}

namespace
{
// Whether a typed character starts editing: letters, digits, symbols,
// punctuation and white space (line breaks, NEL and no-break space among
// them); control characters do not.
bool startsTyping(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
        return true;
    switch (c.unicode()) {
    case u'\t':
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085:
    case 0x00A0:
        return true;
    default:
        return c.isLetterOrNumber() || c.isSymbol() || c.isSpace() || c.isPunct();
    }
}
} // namespace

bool GridViewBase::navigateEditKey()
{
    // While editing, F2 belongs to the editor.
    if (isEditing())
        return false;
    if (checkActivationEditorPolicy(GridEditor::ActivateByKeyPress_F2))
        showEditor(GridEditor::ActivateByKeyPress_F2);
    return true;
}

bool GridViewBase::navigateSelectCurrent(Qt::KeyboardModifiers modifiers)
{
    setCellFocus(focusedRowIndex(), focusedColumnIndex(), modifiers, GridEditor::SelectCurrentEvent);
    return true;
}

bool GridViewBase::navigateSelectAll()
{
    if (options()->isMultiSelect())
        selectAll();
    return true;
}

bool GridViewBase::typeIntoEditor(QKeyEvent *event)
{
    if (!event || event->isAccepted() || isEditing() || !checkActivationEditorPolicy(GridEditor::ActivateByKeyPress)
        || !startsTyping(event->text()))
        return false;
    // Control with Space (or Select) alone selects the focused cell.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Select) && modifiers == Qt::ControlModifier)
        return false;
    QPointer<GridViewBase> guard(this);
    if (!checkActivationEditorPolicy(GridEditor::EatingKeyEvents)) {
        if (!showEditor(GridEditor::ActivateByKeyPress) || !guard)
            return false;
        event->accept();
        return true;
    }
    if (!showEditor(GridEditor::ActivateByKeyPress_WithEating) || !guard)
        return false;
    event->accept();
    // The new editor receives the key that opened it, as its cell would
    // hand it on: to the real widget when there is one.
    GridEditor *editor = activeEditor();
    if (!editor)
        return true;
    if (QWidget *widget = editor->getCellWidget()) {
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                       event->nativeVirtualKey(), event->nativeModifiers(), event->text(), event->isAutoRepeat(),
                       quint16(event->count()), event->device());
        QCoreApplication::sendEvent(widget, &copy);
    } else {
        event->setAccepted(false);
        editor->keyPressEvent(event);
        event->accept();
    }
    return true;
}
