// SPDX-License-Identifier: MIT
#ifndef OFFICEPOPUPWINDOW_P_H
#define OFFICEPOPUPWINDOW_P_H

#include "officepopupwindow.h"

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtGui/qpalette.h>
#include <QtGui/qpixmap.h>

QT_BEGIN_NAMESPACE
class QLabel;
class QMouseEvent;
QT_END_NAMESPACE
class StyleOptionPopupTitleBar;
class QStyleOptionFrame;

// The popup's rectangle for its anchor, the bottom-right corner just outside it.
ZARVEL_RIBBON_EXPORT QRect zvl_popupAnchoredRect(const QPoint &anchor, const QSize &size);
// One animation step of a value towards its target with `steps` steps left.
ZARVEL_RIBBON_EXPORT int zvl_popupStep(int current, int target, int steps);
// The anchor's y that puts `rect` above every one of `others` it would cover.
ZARVEL_RIBBON_EXPORT int zvl_popupStackedAnchorY(QRect rect, const QList<QRect> &others);

// The caption: icon and title labels.
class OfficePopupTitleBar : public QWidget
{
    Q_OBJECT
public:
    explicit OfficePopupTitleBar(QWidget *parent);
    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
};

// The visible popups in the order they were shown and where the last drag left
// the anchor; one per process.
class ZARVEL_RIBBON_EXPORT ManagerPopup
{
public:
    static ManagerPopup &getMngPopup();
    static QPoint findBestPosition(OfficePopupWindow *window);

    void append(OfficePopupWindow *window);
    void remove(OfficePopupWindow *window);

    QList<QPointer<OfficePopupWindow>> m_popups;
    QPoint m_anchor = QPoint(-1, -1);
};

class ZARVEL_RIBBON_EXPORT OfficePopupWindowPrivate : public QObject
{
    Q_OBJECT
public:
    Q_DECLARE_PUBLIC(OfficePopupWindow)
    enum PopupState
    {
        PopupStateClosed = 0,
        PopupStateExpanding = 1,
        PopupStateShow = 2,
        PopupStateCollapsing = 3,
    };

    explicit OfficePopupWindowPrivate(OfficePopupWindow *window);
    static OfficePopupWindowPrivate *get(OfficePopupWindow *window) { return window->d_func(); }

    void init();
    void initTitleBarStyleOption(StyleOptionPopupTitleBar *option) const;
    void initFormStyleOption(QStyleOptionFrame *option) const;
    QSize centralHint() const;
    int captionHintHeight() const;
    void calclayout();
    void onExpanding(bool updateCurrent);
    void onCollapsing();
    void showPopup();
    void updateState(bool repaint);
    void animate(int step);
    void handleMousePressEvent(QMouseEvent *event);
    void handleMouseReleaseEvent(QMouseEvent *event);
    void handleMouseMoveEvent(QMouseEvent *event);
    void mouseMoved(const QPoint &pos, Qt::MouseButtons buttons);

    OfficePopupWindow *q_ptr = nullptr;
    int m_transparency = 255;
    int m_showDelay = 5000;
    bool m_notCloseTimer = false;
    int m_animationSpeed = 256;
    int m_animationInterval = 16;
    int m_step = 0;
    bool m_capture = false;
    bool m_allowMove = false;
    bool m_dragging = false;
    QPoint m_positionPopup = QPoint(-1, -1);
    QPoint m_dragPressPosition = QPoint(-1, -1);
    OfficePopupWindow::PopupLocation m_popupLocation = OfficePopupWindow::PopupLocationBottomRight;
    OfficePopupWindow::PopupAnimation m_popupAnimation = OfficePopupWindow::PopupAnimationNone;
    PopupState m_popupState = PopupStateClosed;
    QRect m_targetRect;
    int m_targetAlpha = 255;
    QRect m_currentRect;
    int m_currentAlpha = 255;
    QTimer m_showDelayTimer;
    QTimer m_collapsingTimer;
    QTimer m_expandingTimer;
    QPointer<QWidget> m_form;
    OfficePopupTitleBar *m_titleBar = nullptr;
    QIcon m_titleIcon;
    QString m_titleText;
    QString m_bodyText;
    QPixmap m_closePixmap;
    QPalette m_titlePalette;
    int m_pressed = 0;
    bool m_buttonDown = false;
    bool m_closeButton = false;
};

#endif // OFFICEPOPUPWINDOW_P_H
