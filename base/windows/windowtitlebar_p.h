// SPDX-License-Identifier: MIT
#ifndef WINDOWTITLEBAR_P_H
#define WINDOWTITLEBAR_P_H

#include "windowtitlebar.h"
#include "windowtitlebar_paint_p.h"

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qmargins.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtGui/qicon.h>
#include <QtGui/qpixmap.h>
#include <QtGui/qregion.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qwidget.h>

QT_BEGIN_NAMESPACE
class QContextMenuEvent;
class QInputMethodEvent;
class QMouseEvent;
class QPainter;
class QScreen;
class QStyleOptionTitleBar;
QT_END_NAMESPACE

class BackstageWidget;
class StyleOptionWindowFrame;
class StyleOptionWindowTitleBar;
class WindowTitleBarPrivate;

// Paints the title bar over client widgets that extend under it; the mouse
// passes through it to them.
class ExendedView : public QWidget
{
public:
    ExendedView(WindowTitleBarPrivate *titleBar, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    WindowTitleBarPrivate *m_titleBar;
};

// State and work of a frameless title bar on Qt's own platform windows. The
// title bar sees its window only through an application-wide event filter.
class ZARVEL_BASE_EXPORT WindowTitleBarPrivate : public QObject
{
public:
    struct MouseDoubleClick
    {
        bool isDoubleClick(const QPointF &pos);
        QElapsedTimer m_timer;
        QPointF m_pos;
    };

    WindowTitleBarPrivate();
    ~WindowTitleBarPrivate() override;

    static WindowTitleBarPrivate *get(WindowTitleBar *titleBar) { return titleBar ? titleBar->d_func() : nullptr; }

    // Attachment, installation, re-evaluation and reset.
    void setWindow(QWidget *window);
    bool installWindow();
    bool installWindowInternal();
    void resetWindow();
    void styleChanged();
    bool isActive() const;
    bool underMouse() const { return m_underMouse; }
    bool isExtendedViewVisible() const { return m_extendViewIntoTitleBar; }
    void updateBlurBehindWindow();
    void screenChanged(QScreen *screen);

    // Geometry in non-client coordinates.
    double titleHeight() const;
    double borderThickness() const;
    QMarginsF invisibleNonClientMaximizeMargins() const;
    QMarginsF systemFrameMargins() const { return QMarginsF(); }
    QRectF getClientRect() const;
    QRegion getNonClientRegion() const;
    bool containsPoint(const QPointF &p) const;
    QPointF mapFromGlobal(const QPointF &p) const;
    QPointF mapToGlobal(const QPointF &p) const;
    Qt::WindowFrameSection checkFrameSection(const QPointF &p) const;
    QStyle::SubControl hitTest(const QPointF &p, Qt::WindowFrameSection &section) const;
    QStyle::SubControl getHoverSubControl(const QPointF &p) const;
    QRectF getSubControlRect(QStyle::SubControl sc) const;
    bool defaultResizeHandler() const;
    static Qt::CursorShape getCursorForFrameSection(Qt::WindowFrameSection section);
    // The largest title height and frame thickness a window gets, in pixels:
    // contents margins are kept in 16 bits, and a frame beyond this leaves no
    // usable window.
    static constexpr double MaxTitleHeight = 512;
    static constexpr double MaxBorderThickness = 64;
    // `value` brought into 0 ... `maximum`, with a warning naming `what` when
    // it was outside; -1 (from the style) passes when `fromStyle` allows it.
    static double saneLength(double value, double maximum, const char *what, bool fromStyle);

    void updateFrame(bool force);
    void updateWindowSize();
    void resizeNonClientEvent(const QSizeF &size);
    void updateContentsMargins() const;
    void syncContentsMargins() const;
    void updateLayout();
    void updateCursor();
    void setCursor(const QCursor &cursor);
    void unsetCursor();

    // Input in the non-client area.
    bool mouseEventFilter(QObject *object, QEvent *event);
    void updateSubControl(const QPointF &p);
    void setSubControlPressed(QStyle::SubControl sc);
    void checkUnderMouse(const QPointF &p);
    void mousePressNonClientEvent(QMouseEvent *e);
    void mouseReleaseNonClientEvent(QMouseEvent *e);
    void mouseDoubleClickNonClientEvent(QMouseEvent *e);
    void mouseMoveNonClientEvent(QMouseEvent *e);
    void mouseNonClientOver(const QPoint &pos);
    void mouseNonClientOut(const QPoint &pos);
    void mouseContextNonClientEvent(QContextMenuEvent *e);
    void processContextMenuEvent(QMouseEvent *e);
    void processExtendViewEvent(QMouseEvent *e);
    void subControlClicked(QStyle::SubControl sc);
    bool nativeCommand(Qt::MouseButton button, const QPointF &globalPos, Qt::WindowFrameSection section);
    void showSystemMenu(const QPoint &globalPos);
    void nonClientActivateEvent(bool active);
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const;
    void inputMethodEvent(QInputMethodEvent *event);
    void updateInputMethod();

    // Painting, the hosted widget and the extended view.
    void update(const QRect &rect);
    void update(const QRegion &region);
    void initTitleBarOption(StyleOptionWindowTitleBar &option) const;
    void initFrameOption(StyleOptionWindowFrame &option) const;
    void paintWindow(QPaintEvent *event);
    void paintNonClientEvent(QPainter *painter, Qt::WindowFrameSection section);
    void paintTitleBarText(QPainter *painter, const QStyleOptionTitleBar &option);
    void paintExtendedViewEvent(QPainter *painter, const QRegion &region);
    void setTitleBarWidget(QWidget *widget);
    void setTitleBarWidgetAlign(WindowTitleBar::WidgetAlign align);
    QWidget *titleBarWidget() const;
    WindowTitleBar::WidgetAlign titleBarWidgetAlign() const { return m_widgetAlign; }
    void updateTitleBarWidgetGeometry();
    void updateExtendedViewGeometry();
    void updateSysButtonsRect();
    // What the option fillers and the painting read of this title bar.
    ZvlPrivate::TitleBarOptionSource optionSource() const;
    const QPixmap &behindWindowBackground() const;
    void paintMaterialBehindWindow(QPainter *painter, QWidget *widget) const;
    void backstageWidgetUpdate(const QList<QRectF> &region);
    void updateWidgetPosition();

    bool eventFilter(QObject *object, QEvent *event) override;

public:
    WindowTitleBar *q_ptr = nullptr;
    QWidget *m_window = nullptr;
    QMarginsF m_frameMargins;
    QSizeF m_nonClientSize = QSizeF(-1, -1);
    bool m_windowDestroyed = false;
    uint m_installed : 1;
    uint m_visible : 1;
    uint m_resizible : 1;
    uint m_underMouse : 1;
    uint m_styledFrame : 1;
    uint m_extendViewIntoTitleBar : 1;
    uint m_maximized : 1;
    uint m_minimized : 1;
    uint m_fullScreen : 1;
    uint m_darkMode : 1;
    uint m_cursorChanged : 1;
    uint m_qwizardSupports : 1;
    uint m_forwardingToWindow : 1;
    Zarvel::BackdropWindowEffect m_backdropEffect = Zarvel::NoBackdrop;
    Qt::WindowFlags m_savedWindowFlags;
    BackstageWidget *m_titleBarWidget = nullptr;
    WindowTitleBar::WidgetAlign m_widgetAlign = WindowTitleBar::AlignLeft;
    QRect m_captionRect;
    Qt::WindowFrameSection m_hoverSection = Qt::NoSection;
    QStyle::SubControl m_hoverSubControl = QStyle::SC_None;
    QStyle::SubControl m_pressedSubControl = QStyle::SC_None;
    QRectF m_sysButtonsRect;
    double m_borderThickness = -1;
    double m_titleHeight = -1;
    double m_requestedBorderThickness = -1;
    double m_requestedTitleHeight = -1;
    QIcon m_icon;
    WindowTitleBar::SystemButtons m_systemButtons = WindowTitleBar::SysMenuButton;
    MouseDoubleClick m_doubleClick;
    QColor m_backgroundColor;
    QColor m_textColor;
    QPalette m_palette;
    ExendedView *m_extendedView = nullptr;
    QMargins m_savedContentsMargins;
    QPixmap m_behindWindowPixmap;
    int m_filterDepth = 0;
    // Set while the contents margins are being changed: the resize that this
    // causes must not change them again.
    mutable bool m_updatingContentsMargins = false;

private:
    Q_DECLARE_PUBLIC(WindowTitleBar)
};

ZARVEL_BASE_EXPORT void zvl_updateTitleBarWidgetPosition(QWidget *window);

#endif // WINDOWTITLEBAR_P_H
