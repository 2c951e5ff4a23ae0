// SPDX-License-Identifier: MIT
#ifndef EDITORPOPUP_H
#define EDITORPOPUP_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtGui/qicon.h>
#include <QtWidgets/qsizegrip.h>
#include <QtWidgets/qwidget.h>

class GridEditorButton;
class EditorPopupPrivate;
class QSizeGripExPrivate;

// Resizes its parent (the popup) from the fixed top-left corner while the
// left button is held.
class ZARVEL_GRID_EXPORT QSizeGripEx : public QSizeGrip
{
public:
    explicit QSizeGripEx(QWidget *parent);
    ~QSizeGripEx() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(QSizeGripEx)
};

// The frame of the grid's editor popups: one central widget above Close,
// OK and Cancel and a size grip. Owners reuse one popup; while auto hiding
// is set (a modal dialog of its content runs) hiding is refused.
class ZARVEL_GRID_EXPORT EditorPopup : public QWidget
{
    Q_OBJECT
public:
    enum Buttons
    {
        OkButton = 1,
        CancelButton = 2,
        CrossButton = 4
    };

    EditorPopup(QWidget *parent, bool okVisible, bool cancelVisible, bool crossVisible);
    ~EditorPopup() override;

    GridEditorButton *okButton() const;
    GridEditorButton *cancelButton() const;
    GridEditorButton *crossButton() const;
    bool isAutoHiding() const;
    void setAutoHiding(bool autoHiding);
    QWidget *centralWidget() const;
    void setCentralWidget(QWidget *widget);

    // Gives each button its icon; runs on every show.
    void updateButtons();

    void setVisible(bool visible) override;
    QSize sizeHint() const override;

    virtual QIcon getButtonIcon(EditorPopup::Buttons button);

public Q_SLOTS:
    virtual void okClick();
    virtual void cancelClick();
    virtual void closeClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    // close() hides a window without setVisible: auto hiding refuses it here.
    void closeEvent(QCloseEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(EditorPopup)
};

#endif // EDITORPOPUP_H
