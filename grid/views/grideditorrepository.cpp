// SPDX-License-Identifier: MIT
#include "grideditorrepository.h"
#include "grideventargs.h"
#include "gridviewbase.h"

#include <gridmodeldatabinding.h>

#include <QtCore/qpointer.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qvalidator.h>

// Holds the editor settings of one grid column, hands them to its live editors and turns cell
// values into display text. The private object keeps the settings, the view, the binding and the
// list of registered editors. A setter stores its value and in most cases calls changed(), which
// calls repositoryUpdated() on the editors and then tells the view. For text, valueToText() asks
// the view's receivers first and falls back to the virtual convertToText(). initialize() must run
// before the default-value methods have a binding to work on.
class GridEditorRepositoryPrivate
{
    Q_DECLARE_PUBLIC(GridEditorRepository)
public:
    GridEditorRepository *q_ptr = nullptr;

    // These two wait here until initialize() copies them to the binding; nothing else reads them.
    QVariant displayDefault;
    QVariant editDefault;
    // The view and the validator belong to others and may go first.
    QPointer<GridViewBase> view;
    // A plain pointer, unlike the view: it is not cleared when the binding is deleted, so the
    // binding must outlive its use here. Null until initialize().
    GridModelDataBinding *binding = nullptr;
    // Pointers only, in order of registration and without duplicates; unregisterEditor() must run
    // before an editor is gone, or changed() would call into it.
    QList<GridEditor *> editors;
    Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
    // Set by the kind (a check box centres) or the host: a repository made
    // for a column then keeps it instead of taking the column's.
    bool alignmentSet = false;
    QIcon icon;
    Qt::Alignment iconAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool enabled = true;
    bool editable = true;
    bool transparentBackground = true;
    // F2 as in Qt's item views, where users expect it to start editing.
    GridEditor::ActivationPolicy activationPolicy = GridEditor::ActivateByMousePressFocused
        | GridEditor::ActivateByDblClick | GridEditor::ActivateByEnter | GridEditor::ActivateByKeyPress_F2;
    bool autoSelect = false;
    bool hintVisible = true;
    bool validateOnEnter = true;
    bool validationEnabled = true;
    QPointer<QValidator> validator;
    QLocale locale;
    bool immediatePost = false;
};

GridEditorRepository::GridEditorRepository()
    : zvl_d_GridEditorRepository(new GridEditorRepositoryPrivate)
{
    Q_D(GridEditorRepository);
    d->q_ptr = this;
}

GridEditorRepository::~GridEditorRepository() = default;

// Measures the text that valueToText() returns, so a replacement made by a receiver counts too.
// Each measurement can therefore emit editorValueToText.
int GridEditorRepository::widthForHeight(int height, const QFont &font, const QVariant &value)
{
    Q_UNUSED(height);
    const QString text = valueToText(value);
    if (text.isEmpty())
        return -1;
    const QFontMetrics metrics(font);
    // One font height is added to the text width as spare room that grows with the font: a text 40
    // wide in a font 16 high asks for 56.
    return metrics.size(Qt::TextSingleLine, text).width() + metrics.height();
}

int GridEditorRepository::heightForWidth(int width, const QFont &font, const QVariant &value)
{
    Q_UNUSED(width);
    Q_UNUSED(font);
    Q_UNUSED(value);
    return -1;
}

// Connects the repository to its column's view and binding. Both may be null; the methods that use
// them check first.
void GridEditorRepository::initialize(GridViewBase *view, GridModelDataBinding *binding)
{
    Q_D(GridEditorRepository);
    d->view = view;
    d->binding = binding;
    // A binding with an automatic value keeps its own defaults. For the others both roles are
    // written, even when a default here is still an invalid QVariant.
    if (binding != nullptr && !binding->isAutoValue()) {
        binding->setDefaultValue(d->displayDefault, Qt::DisplayRole);
        binding->setDefaultValue(d->editDefault, Qt::EditRole);
    }
}

// The hook for a kind's own formatting, used when no receiver handled the text. An invalid value
// gives an empty string here, which widthForHeight() reports as -1.
QString GridEditorRepository::convertToText(const QVariant &value)
{
    return value.toString();
}

// The signal is emitted only while the view lives and says it is watched, so an unwatched grid
// pays nothing for it while painting or measuring.
QString GridEditorRepository::valueToText(const QVariant &value)
{
    Q_D(GridEditorRepository);
    if (d->view != nullptr && d->view->isValueToTextWatched()) {
        EditorValueToTextEventArgs args(this, value);
        // A receiver may delete the repository with its column.
        const QPointer<GridEditorRepository> self(this);
        Q_EMIT d->view->editorValueToText(&args);
        // The args object is on the stack and outlives a deleted repository, so a handled text is
        // still good. When the repository is gone and nothing was handled, plain toString() stands
        // in, because convertToText() would be a virtual call on a dead object.
        if (args.isHandled() || !self)
            return args.isHandled() ? args.text() : value.toString();
    }
    return convertToText(value);
}

GridViewBase *GridEditorRepository::view() const
{
    Q_D(const GridEditorRepository);
    return d->view;
}

GridModelDataBinding *GridEditorRepository::dataBinding() const
{
    Q_D(const GridEditorRepository);
    return d->binding;
}

QVariant GridEditorRepository::defaultValue(Qt::ItemDataRole role) const
{
    Q_D(const GridEditorRepository);
    return d->binding != nullptr ? d->binding->defaultValue(role) : QVariant();
}

// Goes straight to the binding and is not kept here: without a binding the value is dropped, and a
// later initialize() does not bring it back.
void GridEditorRepository::setDefaultValue(const QVariant &value, Qt::ItemDataRole role)
{
    Q_D(GridEditorRepository);
    if (d->binding != nullptr)
        d->binding->setDefaultValue(value, role);
}

void GridEditorRepository::removeDefaultValue(Qt::ItemDataRole role)
{
    Q_D(GridEditorRepository);
    if (d->binding != nullptr)
        d->binding->removeDefaultValue(role);
}

// Only stores the value, so it must be called before initialize(); a later call does not reach the
// binding.
void GridEditorRepository::setDisplayRoleDefault(const QVariant &value)
{
    Q_D(GridEditorRepository);
    d->displayDefault = value;
}

void GridEditorRepository::setEditRoleDefault(const QVariant &value)
{
    Q_D(GridEditorRepository);
    d->editDefault = value;
}

// Setters that notify only on a real change, as a column's settings dialog
// writes every value back whether the user touched it or not.
#define ZVL_REPOSITORY_SETTER(Type, Setter, field) \
    void GridEditorRepository::Setter(Type value) \
    { \
        Q_D(GridEditorRepository); \
        if (d->field == value) \
            return; \
        d->field = value; \
        changed(); \
    }

Qt::Alignment GridEditorRepository::alignment() const
{
    Q_D(const GridEditorRepository);
    return d->alignment;
}

void GridEditorRepository::setAlignment(Qt::Alignment alignment)
{
    Q_D(GridEditorRepository);
    // Marked before the comparison, so that setting the very default, right and vertically
    // centred, still counts as a choice and hasOwnAlignment() turns true without a notification.
    d->alignmentSet = true;
    if (d->alignment == alignment)
        return;
    d->alignment = alignment;
    changed();
}

bool GridEditorRepository::hasOwnAlignment() const
{
    Q_D(const GridEditorRepository);
    return d->alignmentSet;
}

QIcon GridEditorRepository::icon() const
{
    Q_D(const GridEditorRepository);
    return d->icon;
}

// QIcon has no equality operator, so there is no test for a real change and each call notifies.
void GridEditorRepository::setIcon(const QIcon &icon)
{
    Q_D(GridEditorRepository);
    d->icon = icon;
    changed();
}

Qt::Alignment GridEditorRepository::iconAlignment() const
{
    Q_D(const GridEditorRepository);
    return d->iconAlignment;
}
ZVL_REPOSITORY_SETTER(Qt::Alignment, setIconAlignment, iconAlignment)

bool GridEditorRepository::isEnabled() const
{
    Q_D(const GridEditorRepository);
    return d->enabled;
}
ZVL_REPOSITORY_SETTER(bool, setEnabled, enabled)

bool GridEditorRepository::isEditable() const
{
    Q_D(const GridEditorRepository);
    return d->editable;
}
ZVL_REPOSITORY_SETTER(bool, setEditable, editable)

bool GridEditorRepository::transparentBackground() const
{
    Q_D(const GridEditorRepository);
    return d->transparentBackground;
}
ZVL_REPOSITORY_SETTER(bool, setTransparentBackground, transparentBackground)

GridEditor::ActivationPolicy GridEditorRepository::editorActivationPolicy() const
{
    Q_D(const GridEditorRepository);
    return d->activationPolicy;
}
ZVL_REPOSITORY_SETTER(GridEditor::ActivationPolicy, setEditorActivationPolicy, activationPolicy)

bool GridEditorRepository::autoSelect() const
{
    Q_D(const GridEditorRepository);
    return d->autoSelect;
}
ZVL_REPOSITORY_SETTER(bool, setAutoSelect, autoSelect)

bool GridEditorRepository::isHintVisible() const
{
    Q_D(const GridEditorRepository);
    return d->hintVisible;
}
ZVL_REPOSITORY_SETTER(bool, setHintVisible, hintVisible)

bool GridEditorRepository::validateOnEnter() const
{
    Q_D(const GridEditorRepository);
    return d->validateOnEnter;
}
ZVL_REPOSITORY_SETTER(bool, setValidateOnEnter, validateOnEnter)

bool GridEditorRepository::isValidationEnabled() const
{
    Q_D(const GridEditorRepository);
    return d->validationEnabled;
}

void GridEditorRepository::setValidationEnabled(bool enabled)
{
    Q_D(GridEditorRepository);
    d->validationEnabled = enabled;
    changed();
}

// Null when none was set, and also once the validator's owner has deleted it.
QValidator *GridEditorRepository::validator() const
{
    Q_D(const GridEditorRepository);
    return d->validator;
}

void GridEditorRepository::setValidator(QValidator *validator)
{
    Q_D(GridEditorRepository);
    if (d->validator == validator)
        return;
    d->validator = validator;
    changed();
}

QLocale GridEditorRepository::locale() const
{
    Q_D(const GridEditorRepository);
    return d->locale;
}

void GridEditorRepository::setLocale(const QLocale &locale)
{
    Q_D(GridEditorRepository);
    d->locale = locale;
    changed();
}

bool GridEditorRepository::immediatePost() const
{
    Q_D(const GridEditorRepository);
    return d->immediatePost;
}

// Skips changed() because no editor has anything to redraw; the new value is seen the next time
// immediatePost() is read.
void GridEditorRepository::setImmediatePost(bool immediate)
{
    Q_D(GridEditorRepository);
    d->immediatePost = immediate;
}

QList<GridEditor *> GridEditorRepository::editors() const
{
    Q_D(const GridEditorRepository);
    return d->editors;
}

void GridEditorRepository::changed()
{
    Q_D(GridEditorRepository);
    // An editor may ask its site to relayout, which can make or drop other
    // editors of this repository: walk a copy and skip the ones gone.
    const QList<GridEditor *> editors = d->editors;
    for (GridEditor *editor : editors) {
        // The test compares addresses only, so it is sound for an editor already deleted, provided
        // it was unregistered.
        if (d->editors.contains(editor))
            editor->repositoryUpdated();
    }
    // The view comes last, when the editors already hold the new settings.
    if (d->view != nullptr)
        d->view->editorRepositoryChanged(this);
}

void GridEditorRepository::registerEditor(GridEditor *editor)
{
    Q_D(GridEditorRepository);
    // Keeps a second registration from making changed() update the same editor twice.
    if (!d->editors.contains(editor))
        d->editors.append(editor);
}

void GridEditorRepository::unregisterEditor(GridEditor *editor)
{
    Q_D(GridEditorRepository);
    d->editors.removeAll(editor);
}
