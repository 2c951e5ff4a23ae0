// SPDX-License-Identifier: MIT
#include "gridstringeditor.h"

#include <gridviewbase.h>

#include <ZarvelBase/styleoption.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstyle.h>

// Paints a cell's text directly and puts a QLineEdit over it only for editing. The repository
// holds the settings, which repositoryUpdated copies to the line edit and paintEvent reads for the
// painted text. Values enter the line edit as text through setValueToWidget, and typing returns
// through textEdited to editingValueUpdated. For links, the mouse handlers push and pop the
// application's hand cursor, with overrideCursor keeping the two balanced.
class GridStringEditorRepositoryPrivate
{
    Q_DECLARE_PUBLIC(GridStringEditorRepository)
public:
    GridStringEditorRepository *q_ptr = nullptr;
    QString inputMask;
    QLineEdit::EchoMode echoMode = QLineEdit::Normal;
    // The same limit a new QLineEdit starts with.
    int maxLength = 32767;
    bool hyperlink = false;
};

GridStringEditorRepository::GridStringEditorRepository()
    : zvl_d_GridStringEditorRepository(new GridStringEditorRepositoryPrivate)
{
    Q_D(GridStringEditorRepository);
    d->q_ptr = this;
    setDisplayRoleDefault(QVariant(QString()));
    setEditRoleDefault(QVariant(QString()));
}

GridStringEditorRepository::~GridStringEditorRepository() = default;

GridEditor *GridStringEditorRepository::createEditor()
{
    return new GridStringEditor();
}

QString GridStringEditorRepository::inputMask() const
{
    Q_D(const GridStringEditorRepository);
    return d->inputMask;
}

// The mask affects only the line edit; paintEvent draws the text from valueToText without applying
// it.
void GridStringEditorRepository::setInputMask(const QString &mask)
{
    Q_D(GridStringEditorRepository);
    d->inputMask = mask;
    changed();
}

QLineEdit::EchoMode GridStringEditorRepository::echoMode() const
{
    Q_D(const GridStringEditorRepository);
    return d->echoMode;
}

// Used twice: the line edit takes the mode as it is, while paintEvent imitates it for the cell
// outside editing.
void GridStringEditorRepository::setEchoMode(QLineEdit::EchoMode mode)
{
    Q_D(GridStringEditorRepository);
    d->echoMode = mode;
    changed();
}

int GridStringEditorRepository::maxLength() const
{
    Q_D(const GridStringEditorRepository);
    return d->maxLength;
}

void GridStringEditorRepository::setMaxLength(int length)
{
    Q_D(GridStringEditorRepository);
    d->maxLength = length;
    changed();
}

bool GridStringEditorRepository::isHLink() const
{
    Q_D(const GridStringEditorRepository);
    return d->hyperlink;
}

// Turning this off under the mouse does not strand the hand cursor, because mouseOutEvent goes by
// overrideCursor and not by this setting.
void GridStringEditorRepository::setHLink(bool link)
{
    Q_D(GridStringEditorRepository);
    d->hyperlink = link;
    changed();
}

class GridStringEditorPrivate
{
    Q_DECLARE_PUBLIC(GridStringEditor)
public:
    GridStringEditor *q_ptr = nullptr;
    // Its Qt parent is the host's widget, which may delete it first.
    QPointer<QLineEdit> lineEdit;
    // Whether this editor set the application's hand cursor and owes the
    // restore.
    bool overrideCursor = false;

    GridStringEditorRepository *repository() const
    {
        Q_Q(const GridStringEditor);
        // Null when no repository is set or when it is of another class; the callers test for
        // that.
        return qobject_cast<GridStringEditorRepository *>(q->editorRepository());
    }
};

GridStringEditor::GridStringEditor()
    : zvl_d_GridStringEditor(new GridStringEditorPrivate)
{
    Q_D(GridStringEditor);
    d->q_ptr = this;
}

GridStringEditor::~GridStringEditor()
{
    Q_D(GridStringEditor);
    // A cell deleted under the mouse must not leave the hand cursor behind.
    if (d->overrideCursor)
        QGuiApplication::restoreOverrideCursor();
    destroyEditModeContext();
}

QWidget *GridStringEditor::getCellWidget()
{
    Q_D(GridStringEditor);
    // Null unless an edit context exists, since nothing is created here.
    return d->lineEdit;
}

void GridStringEditor::createEditModeContext()
{
    Q_D(GridStringEditor);
    d->lineEdit = new QLineEdit(site() != nullptr ? site()->parent() : nullptr);
    // textEdited fires for the user's changes but not for setText, so loading a value through
    // setValueToWidget is not reported back as an edit.
    connect(d->lineEdit, &QLineEdit::textEdited, this, &GridStringEditor::textEdited);
    repositoryUpdated();
}

void GridStringEditor::destroyEditModeContext()
{
    Q_D(GridStringEditor);
    // Leaving edit mode often starts inside the widget's own key or focus
    // handler: hide and cut it off now, delete it once that handler is done.
    zvl_release_cell_widget(d->lineEdit, this);
    // Cleared at once, because the released widget may live on for a while and must not be used
    // through this pointer.
    d->lineEdit = nullptr;
}

void GridStringEditor::repositoryUpdated()
{
    Q_D(GridStringEditor);
    GridStringEditorRepository *repository = d->repository();
    if (d->lineEdit == nullptr || repository == nullptr)
        return;
    GridEditorUpdateScope scope(this);
    GridEditorStyleOption option;
    if (site() != nullptr)
        site()->initOption(&option);
    QLineEdit *edit = d->lineEdit;
    edit->setAttribute(Qt::WA_NoSystemBackground, repository->transparentBackground());
    // The setters run only on a difference, so an unrelated repository change does not disturb the
    // text being edited.
    if (edit->validator() != repository->validator())
        edit->setValidator(repository->validator());
    // The mask goes before the maximum length: QLineEdit returns its length limit to 32767 when a
    // mask is cleared, which would overwrite a limit set earlier. While a mask is in force, the
    // mask decides the length.
    if (edit->inputMask() != repository->inputMask())
        edit->setInputMask(repository->inputMask());
    if (edit->echoMode() != repository->echoMode())
        edit->setEchoMode(repository->echoMode());
    if (edit->maxLength() != repository->maxLength())
        edit->setMaxLength(repository->maxLength());
    // Comes from the site's option; without a site the option's default alignment is used.
    const Qt::Alignment alignment = option.decorationAlignment;
    if (edit->alignment() != alignment)
        edit->setAlignment(alignment);
}

void GridStringEditor::setValueToWidget(const QVariant &value)
{
    Q_D(GridStringEditor);
    if (d->lineEdit == nullptr || editorRepository() == nullptr)
        return;
    GridEditorUpdateScope scope(this);
    const QString text = editorRepository()->valueToText(value);
    // The pointer is tested again because valueToText can run host code that ends the editing.
    // Equal text is left alone because setText would move the cursor to the end and drop the
    // selection and undo history.
    if (d->lineEdit == nullptr || d->lineEdit->text() == text)
        return;
    d->lineEdit->setAttribute(Qt::WA_UpdatesDisabled, true);
    d->lineEdit->setText(text);
    d->lineEdit->setAttribute(Qt::WA_UpdatesDisabled, false);
}

void GridStringEditor::updateContext(const QVariant &value)
{
    loadContext(value);
}

void GridStringEditor::textEdited(const QString &text)
{
    // The value leaves as a string, whatever type the cell's value had.
    editingValueUpdated(QVariant(text), true);
}

void GridStringEditor::focusInEvent(QFocusEvent *event)
{
    Q_D(GridStringEditor);
    // Coming back from another window keeps the user's cursor and selection; selecting everything
    // would let the next key replace the text.
    if (event != nullptr && event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (d->lineEdit != nullptr && editorRepository() != nullptr && editorRepository()->autoSelect())
        d->lineEdit->selectAll();
}

// Fetches the text, hides it as the echo mode asks, cuts it to the maximum length and draws it, as
// a link if set. The steps after valueToText work on a local string, so the cell's value is not
// touched.
void GridStringEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    Q_D(GridStringEditor);
    GridStringEditorRepository *repository = d->repository();
    if (repository == nullptr) {
        paintSimpleText(painter, option, QString());
        return;
    }
    // The host asked for the text may take the column, its cells and this
    // editor away.
    const QPointer<GridStringEditor> alive(this);
    const QPointer<GridStringEditorRepository> repositoryAlive(repository);
    QString text = repository->valueToText(getContextValue());
    if (!alive || !repositoryAlive)
        return;
    const QLineEdit::EchoMode mode = repository->echoMode();
    // PasswordEchoOnEdit counts as a password here because this paints the cell, not the line edit
    // where typing is visible.
    const bool password = mode == QLineEdit::Password || mode == QLineEdit::PasswordEchoOnEdit;
    if (mode == QLineEdit::NoEcho) {
        text.clear();
    } else if (password) {
        QWidget *grid = repository->view() != nullptr ? repository->view()->gridWidget() : nullptr;
        // The grid's own style supplies the mask character, so the cell follows a style set on the
        // grid; without a view the application's style is used.
        QStyle *style = grid != nullptr ? grid->style() : QApplication::style();
        const QChar mask(style->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, grid));
        // One mask character for each QChar of the text: "abcd" is painted as four.
        text = QString(text.size(), mask);
    }
    // Applied after masking, so it also limits the mask characters: with 5, "abcdefg" is painted
    // as "abcde".
    if (repository->maxLength() > 0 && text.size() > repository->maxLength())
        text.truncate(repository->maxLength());

    if (repository->isHLink()) {
        // The passed option is const, so the link's font and colour are set on a copy.
        GridEditorStyleOption linkOption(option);
        linkOption.font.setUnderline(true);
        linkOption.palette.setBrush(QPalette::Text, QBrush(Qt::blue));
        paintSimpleText(painter, linkOption, text);
    } else {
        paintSimpleText(painter, option, text);
    }
    // The tooltip would show the hidden value.
    if (password)
        setTextCut(false);
}

void GridStringEditor::mouseOverEvent(QEnterEvent *event)
{
    Q_UNUSED(event);
    Q_D(GridStringEditor);
    GridStringEditorRepository *repository = d->repository();
    // Qt stacks override cursors. Testing the flag means a repeated enter pushes no second cursor,
    // which a single mouseOutEvent could not undo.
    if (isEditMode() || repository == nullptr || !repository->isHLink() || d->overrideCursor)
        return;
    QGuiApplication::setOverrideCursor(Qt::PointingHandCursor);
    d->overrideCursor = true;
}

void GridStringEditor::mouseOutEvent()
{
    Q_D(GridStringEditor);
    // Pops only what this editor pushed; otherwise it would remove an override cursor set
    // elsewhere in the application.
    if (!d->overrideCursor)
        return;
    QGuiApplication::restoreOverrideCursor();
    d->overrideCursor = false;
}
