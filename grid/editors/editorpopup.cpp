// SPDX-License-Identifier: MIT
#include "editorpopup.h"
#include "grideditorbutton.h"

#include <gridbase.h>
#include <gridglobal.h>

#include <ZarvelBase/fluenticons.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qgridlayout.h>

// Implements a borderless popup window that frames one central widget with OK, Cancel and Close
// buttons and a grip for resizing. The three buttons lead to virtual click handlers that merely
// close the window; subclasses add meaning by overriding them or by reacting to the hide. A single
// flag can block both hiding and closing while it is set. The grip keeps the pointer position and
// popup geometry from the press and works out each new size from them.
class QSizeGripExPrivate
{
    Q_DECLARE_PUBLIC(QSizeGripEx)
public:
    QSizeGripEx *q_ptr = nullptr;
    bool pressed = false;
    QPoint pressPosition;
    QRect startGeometry;
};

QSizeGripEx::QSizeGripEx(QWidget *parent)
    : QSizeGrip(parent)
    , zvl_d_QSizeGripEx(new QSizeGripExPrivate)
{
    Q_D(QSizeGripEx);
    d->q_ptr = this;
}

QSizeGripEx::~QSizeGripEx() = default;

void QSizeGripEx::mousePressEvent(QMouseEvent *event)
{
    Q_D(QSizeGripEx);
    // buttons() is the whole set held down, so a drag starts only with the left button alone.
    if (event->buttons() != Qt::LeftButton || parentWidget() == nullptr) {
        event->ignore();
        return;
    }
    // Global coordinates, because the grip moves with the popup's corner and local positions would
    // shift during the drag.
    d->pressPosition = event->globalPosition().toPoint();
    d->startGeometry = parentWidget()->geometry();
    d->pressed = true;
    // Keeps move and release events coming here when the pointer leaves the small grip; the
    // release handler has to end the grab.
    grabMouse();
}

void QSizeGripEx::mouseMoveEvent(QMouseEvent *event)
{
    Q_D(QSizeGripEx);
    if (!d->pressed || parentWidget() == nullptr) {
        event->ignore();
        return;
    }
    const QPoint delta = event->globalPosition().toPoint() - d->pressPosition;
    QWidget *popup = parentWidget();
    // Measured from the start, not from the last step, so clamping adds no drift. From 290 by 170,
    // a drag of +30, -100 asks for 320 by 70; a minimum height of 100 makes it 320 by 100.
    const QSize size = QSize(d->startGeometry.width() + delta.x(), d->startGeometry.height() + delta.y())
                           .expandedTo(popup->minimumSize())
                           .boundedTo(popup->maximumSize());
    popup->resize(size);
}

void QSizeGripEx::mouseReleaseEvent(QMouseEvent *event)
{
    Q_D(QSizeGripEx);
    if (!d->pressed) {
        event->ignore();
        return;
    }
    d->pressed = false;
    d->pressPosition = QPoint();
    d->startGeometry = QRect();
    releaseMouse();
}

class EditorPopupPrivate
{
    Q_DECLARE_PUBLIC(EditorPopup)
public:
    EditorPopup *q_ptr = nullptr;
    GridEditorButton *okButton = nullptr;
    GridEditorButton *cancelButton = nullptr;
    GridEditorButton *crossButton = nullptr;
    // While true, setVisible(false) returns without hiding and closeEvent() refuses to close.
    bool autoHiding = false;
    // Owned by the popup once set, but its owner may delete it first.
    QPointer<QWidget> centralWidget;
    QSizeGripEx *sizeGrip = nullptr;
};

EditorPopup::EditorPopup(QWidget *parent, bool okVisible, bool cancelVisible, bool crossVisible)
    : QWidget(parent, Qt::Popup | Qt::BypassWindowManagerHint)
    , zvl_d_EditorPopup(new EditorPopupPrivate)
{
    Q_D(EditorPopup);
    d->q_ptr = this;
    auto makeButton = [this](const char *text, void (EditorPopup::*slot)(), bool visible) {
        auto *button = new GridEditorButton(this);
        button->setSizePolicy(QSizePolicy());
        button->setText(GridBase::tr_compatible(text));
        // The member pointers name virtual functions, so a click reaches the override of a
        // subclass, such as the Cancel that restores the saved state.
        connect(button, &QAbstractButton::clicked, this, slot);
        button->setVisible(visible);
        return button;
    };
    d->okButton = makeButton(ZvlGridOkString, &EditorPopup::okClick, okVisible);
    // Starts disabled; the owner enables it once there is something to confirm.
    d->okButton->setEnabled(false);
    d->cancelButton = makeButton(ZvlGridCancelString, &EditorPopup::cancelClick, cancelVisible);
    d->crossButton = makeButton(ZvlGridCloseString, &EditorPopup::closeClick, crossVisible);
    d->sizeGrip = new QSizeGripEx(this);
}

EditorPopup::~EditorPopup() = default;

GridEditorButton *EditorPopup::okButton() const
{
    Q_D(const EditorPopup);
    return d->okButton;
}

GridEditorButton *EditorPopup::cancelButton() const
{
    Q_D(const EditorPopup);
    return d->cancelButton;
}

GridEditorButton *EditorPopup::crossButton() const
{
    Q_D(const EditorPopup);
    return d->crossButton;
}

bool EditorPopup::isAutoHiding() const
{
    Q_D(const EditorPopup);
    return d->autoHiding;
}

void EditorPopup::setAutoHiding(bool autoHiding)
{
    Q_D(EditorPopup);
    d->autoHiding = autoHiding;
}

QWidget *EditorPopup::centralWidget() const
{
    Q_D(const EditorPopup);
    return d->centralWidget;
}

// Arranges the popup and takes over the widget as a child. With null, only the row of buttons and
// the grip is laid out.
void EditorPopup::setCentralWidget(QWidget *widget)
{
    Q_D(EditorPopup);
    // The upper limit that also bounds resizing with the grip.
    setMaximumSize(1000, 1000);
    d->centralWidget = widget;
    // A second call replaces the arrangement: the old layout goes, its
    // items' widgets stay children of the popup.
    delete layout();
    if (widget != nullptr)
        widget->setParent(this);

    auto *grid = new QGridLayout(this);
    if (widget != nullptr)
        grid->addWidget(widget, 0, 0, 1, 5);
    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(10, 10, 10, 10);
    buttons->addWidget(d->crossButton);
    buttons->addWidget(d->okButton);
    buttons->addWidget(d->cancelButton);
    grid->addLayout(buttons, 1, 3);
    grid->addWidget(d->sizeGrip, 1, 4, Qt::AlignRight | Qt::AlignBottom);
    // Column 0 takes all spare width, which pushes the buttons and the grip to the right; the
    // widget above spans all five columns.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 0);
    grid->setColumnStretch(3, 0);
    grid->setColumnStretch(4, 0);
    grid->setContentsMargins(3, 3, 3, 3);
}

void EditorPopup::updateButtons()
{
    Q_D(EditorPopup);
    d->okButton->setIcon(getButtonIcon(OkButton));
    d->cancelButton->setIcon(getButtonIcon(CancelButton));
    d->crossButton->setIcon(getButtonIcon(CrossButton));
}

void EditorPopup::setVisible(bool visible)
{
    Q_D(EditorPopup);
    // Icons are fetched anew on each show, before the window appears. A refused hide returns
    // without reaching QWidget, so no hide event follows.
    if (visible)
        updateButtons();
    else if (d->autoHiding)
        return;
    QWidget::setVisible(visible);
}

QSize EditorPopup::sizeHint() const
{
    return QWidget::sizeHint();
}

QIcon EditorPopup::getButtonIcon(EditorPopup::Buttons button)
{
    switch (button) {
    case OkButton:
        return FluentIcons::icon(FluentIcons::Checkmark_20Bold, QColor());
    case CancelButton:
        return FluentIcons::icon(FluentIcons::Prohibited_20Bold, ZvlGridREDColor);
    case CrossButton:
        return FluentIcons::icon(FluentIcons::DismissSquare_20Bold, ZvlGridREDColor);
    }
    return QIcon();
}

// Does the same as closeClick(); the result is left to whoever handles the hide.
void EditorPopup::okClick()
{
    close();
}

void EditorPopup::cancelClick()
{
    close();
}

void EditorPopup::closeClick()
{
    close();
}

void EditorPopup::closeEvent(QCloseEvent *event)
{
    Q_D(EditorPopup);
    // An ignored close event leaves the window open, so the button handlers have no effect while
    // the flag is set.
    if (d->autoHiding) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void EditorPopup::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setPen(Qt::gray);
    painter.setBrush(Qt::NoBrush);
    // The outline of a rectangle falls one pixel beyond its inclusive right and bottom edge, hence
    // the -2: at width 290 the rectangle ends at 288 and the line is drawn in column 289, the last
    // one.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 2, height() - 2)));
}
