// SPDX-License-Identifier: MIT
#ifndef GRIDEDITORBASE_H
#define GRIDEDITORBASE_H

#include <ZarvelGrid/grideditor.h>

class GridEditorBasePrivate;

// The common half of every cell editor. In view mode it keeps the cell's
// value and paints it as text; in edit mode a concrete kind owns one real
// widget on the cell, feeds its changes back as the editing value and has
// them validated through the view before the view posts them.
//
// Concrete kinds delete their real widget in their own destructor (the base
// cannot reach a derived override from its destructor) and hold it through
// a guarded pointer, since the widget's Qt parent belongs to the host.
class ZARVEL_GRID_EXPORT GridEditorBase : public GridEditor
{
public:
    GridEditorBase();
    ~GridEditorBase() override;

    void initEditor(GridEditorRepository *repository, GridEditorSite *site) override;
    GridEditorRepository *editorRepository() const override;
    GridEditorSite *site() const override;
    bool isEditMode() override;
    void setEditMode(bool mode) override;
    QVariant getContextValue() const override;
    QString getToolTipText() const override;
    void updateContext(const QVariant &value) override;
    bool isContextModified() override;
    bool isValidated() override;
    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    bool validate() override;
    bool isVisible() override;
    void setVisible(bool visible) override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseClickEvent(QMouseEvent *event) override;
    void mouseDblClickEvent(QMouseEvent *event) override;
    void mouseOverEvent(QEnterEvent *event) override;
    void mouseOutEvent() override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    QVariant getEditingValue() const;
    void setEditingValue(const QVariant &value);
    void setContextModified(bool modified);
    // The real widget changed: a user edit unless the editor is writing
    // into the widget itself.
    void editingValueUpdated(const QVariant &value, bool invalidate);

    // Every write of the editor into its own widget is bracketed so that
    // the widget's change signal is not taken for a user edit.
    void beginUpdateContext();
    void endUpdateContext();
    bool isContextUpdating() const;

    // Icon and one elided line in the cell; remembers whether it was cut.
    void paintSimpleText(QPainter &painter, const GridEditorStyleOption &option, const QString &text);
    bool isTextCut() const;
    void setTextCut(bool cut);

protected:
    // Where a kind keeps its real widget: made for an edit only, or kept
    // between edits too, showing the cell.
    enum class WidgetLife
    {
        EditModeOnly,
        BothModes
    };
    // What an updateContext override usually does whole: writes the value
    // into the real widget as one of the editor's own writes (between edits
    // only when the widget lives then), then takes it as the cell's context.
    void loadContext(const QVariant &value, WidgetLife life = WidgetLife::EditModeOnly);

    virtual void createEditModeContext() = 0;
    virtual void destroyEditModeContext() = 0;
    virtual void setValueToWidget(const QVariant &value) = 0;

private:
    ZVL_DECLARE_PRIVATE(GridEditorBase)
};

// Hides widget, disconnects it from editor and deletes it once control is
// back in the event loop.
ZARVEL_GRID_EXPORT void zvl_release_cell_widget(QWidget *widget, QObject *editor);

// Brackets a scope of the editor's own writes into its widget.
class GridEditorUpdateScope
{
public:
    explicit GridEditorUpdateScope(GridEditorBase *editor)
        : m_editor(editor)
    {
        m_editor->beginUpdateContext();
    }
    ~GridEditorUpdateScope() { m_editor->endUpdateContext(); }
    Q_DISABLE_COPY_MOVE(GridEditorUpdateScope)

private:
    GridEditorBase *m_editor;
};

#endif // GRIDEDITORBASE_H
