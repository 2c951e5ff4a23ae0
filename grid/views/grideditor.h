// SPDX-License-Identifier: MIT
#ifndef GRIDEDITOR_H
#define GRIDEDITOR_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qobject.h>
#include <QtCore/qrect.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>

class GridEditorRepository;
class GridEditorSite;
class GridEditorStyleOption;
class GridModelDataBinding;
class QCursor;
class QEnterEvent;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QWheelEvent;
class QWidget;

// What the view and the cells know of a cell editor. The view holds the
// active one and the columns their repositories through this class and
// GridEditorRepository; the kinds themselves live with the editors.
class ZARVEL_GRID_EXPORT GridEditor : public QObject
{
public:
    enum Type
    {
        Auto = 0,
        String = 1,
        Memo = 2,
        ComboBoxBlob = 3,
        Numeric = 4,
        CheckBox = 5,
        Color = 6,
        ComboBox = 7,
        Table = 8,
        DateTime = 9,
        Time = 10,
        Date = 11,
        Picture = 12,
        ComboBoxPicture = 13,
        DelegateAdapter = 14,
        ProgressBar = 15,
        Custom = 16
    };

    // The events that open a cell's editor; the repository only stores the
    // column's set, the view and the cell's click handling test it.
    enum ActivationPolicyFlag
    {
        NotActivate = 0x0000,
        ActivateByClickNoFocused = 0x0001,
        ActivateByClickFocused = 0x0002,
        ActivateByClick = 0x0003,
        ActivateByMousePressNoFocused = 0x0004,
        ActivateByMousePressFocused = 0x0008,
        ActivateByMousePress = 0x000C,
        ActivateByDblClickNoFocused = 0x0010,
        ActivateByDblClickFocused = 0x0020,
        ActivateByDblClick = 0x0030,
        ActivateByKeyboardFocus = 0x0040,
        ActivateByKeyPress = 0x0080,
        ActivateByEnter = 0x0100,
        ActivateByKeyPress_F2 = 0x0200,
        ActivateByEditPress = 0x0300,
        EatingKeyEvents = 0x0400,
        EatingMouseEvents = 0x0800,
        SelectCurrentEvent = 0x1000,
        OtherMouseEvents = 0x2000,
        ActivateByKeyPress_WithEating = 0x0480,
        ActivateByAnyEvents = 0x03FF
    };
    Q_DECLARE_FLAGS(ActivationPolicy, ActivationPolicyFlag)

    explicit GridEditor(QObject *parent = nullptr);
    ~GridEditor() override;

    virtual void initEditor(GridEditorRepository *repository, GridEditorSite *site) = 0;
    virtual GridEditorRepository *editorRepository() const = 0;
    virtual GridEditorSite *site() const = 0;
    virtual bool isEditMode() = 0;
    virtual void setEditMode(bool mode) = 0;
    virtual QVariant getContextValue() const = 0;
    virtual QString getToolTipText() const = 0;
    virtual void updateContext(const QVariant &value) = 0;
    virtual bool isContextModified() = 0;
    virtual bool isValidated() = 0;
    virtual QWidget *getCellWidget() = 0;
    virtual void repositoryUpdated() = 0;
    virtual bool validate() = 0;
    virtual bool isVisible() = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void paintEvent(QPainter &painter, const GridEditorStyleOption &option) = 0;
    virtual void mouseMoveEvent(QMouseEvent *event) = 0;
    virtual void mousePressEvent(QMouseEvent *event) = 0;
    virtual void mouseReleaseEvent(QMouseEvent *event) = 0;
    virtual void mouseClickEvent(QMouseEvent *event) = 0;
    virtual void mouseDblClickEvent(QMouseEvent *event) = 0;
    virtual void mouseOverEvent(QEnterEvent *event) = 0;
    virtual void mouseOutEvent() = 0;
    virtual void wheelEvent(QWheelEvent *event) = 0;
    virtual void focusInEvent(QFocusEvent *event) = 0;
    virtual void focusOutEvent(QFocusEvent *event) = 0;
    virtual void keyPressEvent(QKeyEvent *event) = 0;

private:
    Q_DISABLE_COPY(GridEditor)
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridEditor::ActivationPolicy)

// The host of an editor: a grid cell, or a widget container outside the
// grid. The editor reaches its cell, its model index and the view's hints
// only through it.
class ZARVEL_GRID_EXPORT GridEditorSite
{
public:
    virtual ~GridEditorSite();

    // Repaints the cell; editors pass false after a user change.
    virtual void invalidate(bool fullyViewUpdate = false) = 0;
    virtual GridModelDataBinding *dataBinding() const = 0;
    virtual QModelIndex modelIndex() const = 0;
    // The Qt parent of the editor's real widget.
    virtual QWidget *parent() const = 0;
    // The cell rectangle in parent() coordinates.
    virtual QRect geometry() const = 0;
    virtual bool isEnabled() const = 0;
    virtual bool isSelected() const = 0;
    // The option the cell paints with: alignment, font and palette of the
    // real widget come from it.
    virtual void initOption(GridEditorStyleOption *option) = 0;
    virtual void showHint(const QString &text) const = 0;
    virtual void updateCursor(const QCursor &cursor) = 0;
    virtual void linkActivated(const QString &anchor) = 0;
};

#endif // GRIDEDITOR_H
