// SPDX-License-Identifier: MIT
#ifndef GRIDMEMOEDITOR_H
#define GRIDMEMOEDITOR_H

#include <ZarvelGrid/grideditorbase.h>

#include <ZarvelGrid/grideditorrepository.h>

#include <QtGui/qtextformat.h>
#include <QtGui/qtextoption.h>
#include <QtWidgets/qtextedit.h>

class GridMemoEditorRepositoryPrivate;
class GridMemoEditorPrivate;
class QTextDocument;

// Plain or rich text laid out as a document, with clickable links; edited
// in a QTextEdit. The HTML flag says how cell values are read and written.
class ZARVEL_GRID_EXPORT GridMemoEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridMemoEditorRepository();
    ~GridMemoEditorRepository() override;

    GridEditor *createEditor() override;
    int widthForHeight(int height, const QFont &font, const QVariant &value) override;
    int heightForWidth(int width, const QFont &font, const QVariant &value) override;
    // The value's plain text, HTML markup removed.
    QString convertToText(const QVariant &value) override;

    // Apply the settings that live in a document, or in a text edit and
    // then its document; only what differs is set.
    void setProperties(QTextDocument *document) const;
    void setProperties(QTextEdit *edit) const;

    QTextCharFormat currentCharFormat() const;
    void setCurrentCharFormat(const QTextCharFormat &format);
    QTextEdit::AutoFormatting autoFormatting() const;
    void setAutoFormatting(QTextEdit::AutoFormatting features);
    bool tabChangesFocus() const;
    void setTabChangesFocus(bool b);
    QString documentTitle() const;
    void setDocumentTitle(const QString &title);
    bool isUndoRedoEnabled() const;
    void setUndoRedoEnabled(bool enable);
    QTextEdit::LineWrapMode lineWrapMode() const;
    void setLineWrapMode(QTextEdit::LineWrapMode mode);
    int lineWrapColumnOrWidth() const;
    void setLineWrapColumnOrWidth(int w);
    QTextOption::WrapMode wordWrapMode() const;
    void setWordWrapMode(QTextOption::WrapMode policy);
    bool overwriteMode() const;
    void setOverwriteMode(bool overwrite);
    int tabStopWidth() const;
    void setTabStopWidth(int width);
    int cursorWidth() const;
    void setCursorWidth(int width);
    bool acceptRichText() const;
    void setAcceptRichText(bool accept);
    bool isHTML() const;
    void setHTML(bool html);

private:
    // The editor's view-mode document is read the way the repository
    // measures a value.
    friend class GridMemoEditor;
    void fillDocument(QTextDocument *document, const QVariant &value) const;
    ZVL_DECLARE_PRIVATE(GridMemoEditorRepository)
};

class ZARVEL_GRID_EXPORT GridMemoEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridMemoEditor();
    ~GridMemoEditor() override;

    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;
    void focusInEvent(QFocusEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseClickEvent(QMouseEvent *event) override;

    // The document that shows the value in view mode.
    QTextDocument *document() const;
    QPoint translateMouseToTextDocument(const QPoint &pos) const;

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void textChanged();

private:
    QString anchorAt(const QPoint &pos) const;
    ZVL_DECLARE_PRIVATE(GridMemoEditor)
};

#endif // GRIDMEMOEDITOR_H
