// SPDX-License-Identifier: MIT
#include "gridmemoeditor.h"

#include <graphicpainthelpers.h>
#include <gridviewbase.h>
#include <gridviewsizing.h>

#include <ZarvelBase/styleoption.h>

#include <QtCore/qpointer.h>
#include <QtGui/qabstracttextdocumentlayout.h>
#include <QtGui/qevent.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextdocument.h>

// Shows and edits multi-line text, plain or HTML. The repository holds the column's settings and
// copies them into text documents and edit widgets through the setProperties overloads. Each
// editor paints its cell from its own QTextDocument and creates a QTextEdit only for the time of
// an edit. Values go in through updateContext, to the document between edits and to the widget
// during one; user changes come back through textChanged. paintEvent also records where the
// document was drawn, which the mouse handlers need to find links.
class GridMemoEditorRepositoryPrivate
{
    Q_DECLARE_PUBLIC(GridMemoEditorRepository)
public:
    GridMemoEditorRepository *q_ptr = nullptr;
    QTextCharFormat currentCharFormat;
    QTextEdit::AutoFormatting autoFormatting = QTextEdit::AutoNone;
    bool tabChangesFocus = false;
    QString documentTitle;
    bool undoRedoEnabled = true;
    QTextEdit::LineWrapMode lineWrapMode = QTextEdit::WidgetWidth;
    int lineWrapColumnOrWidth = 0;
    QTextOption::WrapMode wordWrapMode = QTextOption::WrapAtWordBoundaryOrAnywhere;
    bool overwriteMode = false;
    // Negative means unset: setProperties then leaves the widget's tab distance alone.
    int tabStopWidth = -1;
    int cursorWidth = 1;
    bool acceptRichText = true;
    // Chooses between markup and plain text in fillDocument, setValueToWidget and textChanged; the
    // three must agree, or markup would be shown or stored as text.
    bool html = false;
};

GridMemoEditorRepository::GridMemoEditorRepository()
    : zvl_d_GridMemoEditorRepository(new GridMemoEditorRepositoryPrivate)
{
    Q_D(GridMemoEditorRepository);
    d->q_ptr = this;
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setDisplayRoleDefault(QVariant(QString()));
    setEditRoleDefault(QVariant(QString()));
}

GridMemoEditorRepository::~GridMemoEditorRepository() = default;

GridEditor *GridMemoEditorRepository::createEditor()
{
    return new GridMemoEditor();
}

// Replaces the whole content. A value that does not convert to a string gives an empty string and
// so clears the document.
void GridMemoEditorRepository::fillDocument(QTextDocument *document, const QVariant &value) const
{
    Q_D(const GridMemoEditorRepository);
    if (d->html)
        document->setHtml(value.toString());
    else
        document->setPlainText(value.toString());
}

int GridMemoEditorRepository::widthForHeight(int height, const QFont &font, const QVariant &value)
{
    // Measures the converted text rather than the raw value; empty text gives -1 without any
    // measuring.
    const QString text = valueToText(value);
    if (text.isEmpty())
        return -1;
    return QFontMetrics(font).boundingRect(QRect(0, 0, 0, height), Qt::TextWordWrap, text).width();
}

int GridMemoEditorRepository::heightForWidth(int width, const QFont &font, const QVariant &value)
{
    // A temporary document gets the same settings and fill as the painted one, so the height
    // matches what the cell will draw. Font and width have to be set before the size is read,
    // since the line breaks depend on both.
    QTextDocument document;
    setProperties(&document);
    document.setDefaultFont(font);
    document.setTextWidth(width);
    fillDocument(&document, value);
    return int(document.size().height());
}

QString GridMemoEditorRepository::convertToText(const QVariant &value)
{
    QTextDocument document;
    setProperties(&document);
    if (view() != nullptr && view()->gridWidget() != nullptr)
        document.setDefaultFont(
            zvl_font_apply_scale(view()->gridWidget()->font(), view()->layoutOptions().zoomFactor()));
    fillDocument(&document, value);
    // Raw text leaves out the markup but keeps Qt's own separators: paragraphs are split by
    // U+2029, not by a newline.
    return document.toRawText();
}

void GridMemoEditorRepository::setProperties(QTextDocument *document) const
{
    Q_D(const GridMemoEditorRepository);
    if (document == nullptr)
        return;
    // The option is changed in a copy and written back only if something differs, because setting
    // it lays the whole document out again.
    QTextOption option = document->defaultTextOption();
    bool changedOption = false;
    if (option.alignment() != alignment()) {
        option.setAlignment(alignment());
        changedOption = true;
    }
    // NoWrap as the line mode overrides the word mode: with NoWrap and
    // WrapAtWordBoundaryOrAnywhere the document does not wrap.
    const QTextOption::WrapMode wrap =
        d->lineWrapMode == QTextEdit::NoWrap ? QTextOption::NoWrap : d->wordWrapMode;
    if (option.wrapMode() != wrap) {
        option.setWrapMode(wrap);
        changedOption = true;
    }
    if (changedOption)
        document->setDefaultTextOption(option);
    if (document->metaInformation(QTextDocument::DocumentTitle) != d->documentTitle)
        document->setMetaInformation(QTextDocument::DocumentTitle, d->documentTitle);
}

// Each setting is written only when it differs, which spares needless layouts and signals. Some
// setters can still make the widget emit textChanged, so call this inside a GridEditorUpdateScope,
// as repositoryUpdated does.
void GridMemoEditorRepository::setProperties(QTextEdit *edit) const
{
    Q_D(const GridMemoEditorRepository);
    if (edit == nullptr)
        return;
    if (edit->currentCharFormat() != d->currentCharFormat)
        edit->setCurrentCharFormat(d->currentCharFormat);
    if (edit->autoFormatting() != d->autoFormatting)
        edit->setAutoFormatting(d->autoFormatting);
    if (edit->tabChangesFocus() != d->tabChangesFocus)
        edit->setTabChangesFocus(d->tabChangesFocus);
    if (edit->document()->isUndoRedoEnabled() != d->undoRedoEnabled)
        edit->document()->setUndoRedoEnabled(d->undoRedoEnabled);
    if (edit->lineWrapColumnOrWidth() != d->lineWrapColumnOrWidth)
        edit->setLineWrapColumnOrWidth(d->lineWrapColumnOrWidth);
    if (edit->wordWrapMode() != d->wordWrapMode)
        edit->setWordWrapMode(d->wordWrapMode);
    if (edit->overwriteMode() != d->overwriteMode)
        edit->setOverwriteMode(d->overwriteMode);
    // Qt keeps the distance as a real number, so it is rounded for the comparison: 39.6 counts as
    // equal to a stored 40 and is left alone.
    if (qRound(edit->tabStopDistance()) != d->tabStopWidth && d->tabStopWidth >= 0)
        edit->setTabStopDistance(d->tabStopWidth);
    if (edit->cursorWidth() != d->cursorWidth)
        edit->setCursorWidth(d->cursorWidth);
    if (edit->acceptRichText() != d->acceptRichText)
        edit->setAcceptRichText(d->acceptRichText);
    // The widget's document gets the same alignment, wrapping and title as the painted one.
    setProperties(edit->document());
}

// Defines a getter and a setter for one field. The setter calls changed() even if the value stays
// the same, unlike setHTML.
#define ZVL_MEMO_PROPERTY(Type, getter, Setter, field) \
    Type GridMemoEditorRepository::getter() const \
    { \
        Q_D(const GridMemoEditorRepository); \
        return d->field; \
    } \
    void GridMemoEditorRepository::Setter(Type value) \
    { \
        Q_D(GridMemoEditorRepository); \
        d->field = value; \
        changed(); \
    }

// A new option needs its field in the private class and its declarations in the public one, and it
// affects a widget or document only once a setProperties overload copies it.
ZVL_MEMO_PROPERTY(QTextEdit::AutoFormatting, autoFormatting, setAutoFormatting, autoFormatting)
ZVL_MEMO_PROPERTY(bool, tabChangesFocus, setTabChangesFocus, tabChangesFocus)
ZVL_MEMO_PROPERTY(bool, isUndoRedoEnabled, setUndoRedoEnabled, undoRedoEnabled)
ZVL_MEMO_PROPERTY(QTextEdit::LineWrapMode, lineWrapMode, setLineWrapMode, lineWrapMode)
ZVL_MEMO_PROPERTY(int, lineWrapColumnOrWidth, setLineWrapColumnOrWidth, lineWrapColumnOrWidth)
ZVL_MEMO_PROPERTY(QTextOption::WrapMode, wordWrapMode, setWordWrapMode, wordWrapMode)
ZVL_MEMO_PROPERTY(bool, overwriteMode, setOverwriteMode, overwriteMode)
ZVL_MEMO_PROPERTY(int, tabStopWidth, setTabStopWidth, tabStopWidth)
ZVL_MEMO_PROPERTY(int, cursorWidth, setCursorWidth, cursorWidth)
ZVL_MEMO_PROPERTY(bool, acceptRichText, setAcceptRichText, acceptRichText)

QTextCharFormat GridMemoEditorRepository::currentCharFormat() const
{
    Q_D(const GridMemoEditorRepository);
    return d->currentCharFormat;
}

void GridMemoEditorRepository::setCurrentCharFormat(const QTextCharFormat &format)
{
    Q_D(GridMemoEditorRepository);
    d->currentCharFormat = format;
    changed();
}

QString GridMemoEditorRepository::documentTitle() const
{
    Q_D(const GridMemoEditorRepository);
    return d->documentTitle;
}

void GridMemoEditorRepository::setDocumentTitle(const QString &title)
{
    Q_D(GridMemoEditorRepository);
    d->documentTitle = title;
    changed();
}

bool GridMemoEditorRepository::isHTML() const
{
    Q_D(const GridMemoEditorRepository);
    return d->html;
}

void GridMemoEditorRepository::setHTML(bool html)
{
    Q_D(GridMemoEditorRepository);
    if (d->html == html)
        return;
    d->html = html;
    changed();
}

class GridMemoEditorPrivate
{
    Q_DECLARE_PUBLIC(GridMemoEditor)
public:
    GridMemoEditor *q_ptr = nullptr;
    // Set only during an edit. The pointer is guarded because the widget's parent belongs to the
    // host and may delete it first.
    QPointer<QTextEdit> textEdit;
    // What the cell paints and what links are looked up in; the edit widget has a document of its
    // own.
    QTextDocument *document = nullptr;
    // Where the last paint put the document, in the coordinates of the paint event.
    QRect paintedRect;

    // Null without a repository and also for one of another kind, so callers check before use.
    GridMemoEditorRepository *repository() const
    {
        Q_Q(const GridMemoEditor);
        return qobject_cast<GridMemoEditorRepository *>(q->editorRepository());
    }
};

GridMemoEditor::GridMemoEditor()
    : zvl_d_GridMemoEditor(new GridMemoEditorPrivate)
{
    Q_D(GridMemoEditor);
    d->q_ptr = this;
    d->document = new QTextDocument(this);
}

GridMemoEditor::~GridMemoEditor()
{
    Q_D(GridMemoEditor);
    // In a destructor this call reaches this class's own version, and it does nothing harmful when
    // no edit is open, since the release helper accepts null.
    destroyEditModeContext();
    delete d->document;
    d->document = nullptr;
}

QWidget *GridMemoEditor::getCellWidget()
{
    Q_D(GridMemoEditor);
    return d->textEdit;
}

QTextDocument *GridMemoEditor::document() const
{
    Q_D(const GridMemoEditor);
    return d->document;
}

void GridMemoEditor::createEditModeContext()
{
    Q_D(GridMemoEditor);
    d->textEdit = new QTextEdit(site() != nullptr ? site()->parent() : nullptr);
    // Connecting first is harmless: repositoryUpdated changes the widget inside an update scope,
    // and textChanged ignores what happens there. The widget is still empty afterwards; its text
    // comes with setValueToWidget.
    connect(d->textEdit, &QTextEdit::textChanged, this, &GridMemoEditor::textChanged);
    repositoryUpdated();
}

void GridMemoEditor::destroyEditModeContext()
{
    Q_D(GridMemoEditor);
    // Leaving edit mode often starts inside the widget's own key or focus
    // handler: hide and cut it off now, delete it once that handler is done.
    zvl_release_cell_widget(d->textEdit, this);
    // The widget lives on until the event loop deletes it. Clearing the pointer now keeps
    // getCellWidget and repositoryUpdated from using it in the meantime.
    d->textEdit = nullptr;
}

void GridMemoEditor::repositoryUpdated()
{
    Q_D(GridMemoEditor);
    GridMemoEditorRepository *repository = d->repository();
    if (repository == nullptr)
        return;
    // Covers the document and the widget, as new formats or alignment may count as a text change
    // in QTextEdit.
    GridEditorUpdateScope scope(this);
    repository->setProperties(d->document);
    if (d->textEdit == nullptr)
        return;
    GridEditorStyleOption option;
    if (site() != nullptr)
        site()->initOption(&option);
    d->textEdit->setAttribute(Qt::WA_NoSystemBackground, repository->transparentBackground());
    repository->setProperties(d->textEdit);
    if (d->textEdit->alignment() != option.decorationAlignment)
        d->textEdit->setAlignment(option.decorationAlignment);
}

void GridMemoEditor::setValueToWidget(const QVariant &value)
{
    Q_D(GridMemoEditor);
    GridMemoEditorRepository *repository = d->repository();
    if (d->textEdit == nullptr || repository == nullptr)
        return;
    // Opened here as well as in loadContext, because validate and other callers may write a value
    // directly; the scopes nest.
    GridEditorUpdateScope scope(this);
    d->textEdit->setAttribute(Qt::WA_UpdatesDisabled, true);
    if (repository->isHTML())
        d->textEdit->setHtml(value.toString());
    else
        d->textEdit->setPlainText(value.toString());
    d->textEdit->setAttribute(Qt::WA_UpdatesDisabled, false);
}

// During an edit the painted document is left as it was and only the widget gets the value. The
// document takes the new text with the next call outside edit mode.
void GridMemoEditor::updateContext(const QVariant &value)
{
    Q_D(GridMemoEditor);
    // Between edits the cell paints the document.
    if (GridMemoEditorRepository *repository = d->repository(); repository != nullptr && !isEditMode())
        repository->fillDocument(d->document, value);
    loadContext(value);
}

void GridMemoEditor::textChanged()
{
    Q_D(GridMemoEditor);
    GridMemoEditorRepository *repository = d->repository();
    if (d->textEdit == nullptr || repository == nullptr || isContextUpdating())
        return;
    // In HTML mode the edited value is the complete document that Qt writes, not the markup that
    // was loaded: after one keystroke a short "<b>a</b>" comes back with header and style
    // sections.
    const QString value = repository->isHTML() ? d->textEdit->toHtml() : d->textEdit->toPlainText();
    editingValueUpdated(QVariant(value), true);
}

void GridMemoEditor::focusInEvent(QFocusEvent *event)
{
    Q_D(GridMemoEditor);
    // When only the window becomes active again, cursor and selection stay as the user left them.
    // Otherwise the next key typed would replace the whole text.
    if (event != nullptr && event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (d->textEdit != nullptr && editorRepository() != nullptr && editorRepository()->autoSelect())
        d->textEdit->selectAll();
}

void GridMemoEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    Q_D(GridMemoEditor);
    QPalette palette = option.palette;
    // The group has to be set before the color is read, since color() without a group uses the
    // current one. The chosen color is then stored as Text for all groups, so a selected cell
    // hands its highlight color to the drawing helper as ordinary text color.
    palette.setCurrentColorGroup(option.state.testFlag(QStyle::State_Active) ? QPalette::Active
                                                                             : QPalette::Inactive);
    const QColor color = palette.color(
        option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text);
    palette.setBrush(QPalette::All, QPalette::Text, QBrush(color));

    painter.setFont(option.font);
    // A new default font lays the whole document out again: only on change.
    if (d->document->defaultFont() != painter.font())
        d->document->setDefaultFont(painter.font());
    // The width decides the line breaks, so a column dragged from 120 to 150 causes one new
    // layout, and repaints at 150 cause none.
    if (d->document->textWidth() != option.rect.width())
        d->document->setTextWidth(option.rect.width());
    d->paintedRect = option.rect;
    zvl_QTextDocument_draw(painter, d->document, palette, option.rect);
}

// Turns a mouse position into one relative to the painted document: with the last paint at (100,
// 40), a mouse at (112, 45) becomes (12, 5). Before the first paint the rectangle is empty at the
// origin and the position stays unchanged.
QPoint GridMemoEditor::translateMouseToTextDocument(const QPoint &pos) const
{
    Q_D(const GridMemoEditor);
    return pos - d->paintedRect.topLeft();
}

// Gives the link target under the position, or an empty string where there is none. The answer
// rests on the last painted rectangle and layout.
QString GridMemoEditor::anchorAt(const QPoint &pos) const
{
    Q_D(const GridMemoEditor);
    if (d->document->documentLayout() == nullptr)
        return QString();
    return d->document->documentLayout()->anchorAt(translateMouseToTextDocument(pos));
}

void GridMemoEditor::mouseMoveEvent(QMouseEvent *event)
{
    if (event == nullptr || site() == nullptr)
        return;
    const QString anchor = anchorAt(event->position().toPoint());
    // The default cursor is passed on purpose away from links, or the hand would stay after the
    // mouse has left one.
    site()->updateCursor(anchor.isEmpty() ? QCursor() : QCursor(Qt::PointingHandCursor));
}

// Looks the link up again at the click position instead of relying on an earlier move, so a click
// works without one. Clicks beside a link do nothing.
void GridMemoEditor::mouseClickEvent(QMouseEvent *event)
{
    if (event == nullptr || site() == nullptr)
        return;
    const QString anchor = anchorAt(event->position().toPoint());
    if (!anchor.isEmpty())
        site()->linkActivated(anchor);
}
