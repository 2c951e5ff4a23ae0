// SPDX-License-Identifier: MIT
#ifndef WINDOWTITLEBAR_H
#define WINDOWTITLEBAR_H

#include <ZarvelBase/zarvelbase_global.h>
#include <ZarvelBase/zarvel.h>

#include <QtCore/qobject.h>
#include <QtCore/qrect.h>
#include <QtGui/qcolor.h>
#include <QtGui/qpalette.h>

// Declares the controller object that gives a top-level window its own title bar. Callers obtain
// it with get() or find(), set the appearance, buttons and hosted widget, and turn it on with
// show(). The setters store their values in WindowTitleBarPrivate, which installs itself on the
// window and drives the painting. The signals report requests to go back, switch dark mode, or
// open settings or help, and it is up to the application to act on them.
QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

class StyleOptionWindowTitleBar;
class WindowTitleBarPrivate;

// The frameless title bar of one top-level window; a child of the window it
// serves, so a window carries at most one. The style paints the title bar and
// the frame; the window manager moves and resizes the window.
class ZARVEL_BASE_EXPORT WindowTitleBar : public QObject
{
    Q_OBJECT
public:
    // Each value is its own bit, as they are combined in SystemButtons. A new button needs the
    // next free power of two, 0x20.
    enum SystemButton
    {
        SysMenuButton = 0x1,
        HelpButton = 0x2,
        BackButton = 0x4,
        DarkModeButton = 0x8,
        SettingsButton = 0x10
    };
    Q_DECLARE_FLAGS(SystemButtons, SystemButton)
    Q_FLAG(SystemButtons)

    enum WidgetAlign
    {
        // The alignment is handed as a plain int to the function that places the hosted widget, so
        // the numbers matter as well as the names.
        AlignLeft = 0,
        AlignRight = 1,
        AlignClient = 2
    };

    explicit WindowTitleBar(QWidget *window);
    ~WindowTitleBar() override;

    // May create a title bar, while find() never does and returns null instead. Use find() where
    // merely asking must not change the window.
    static WindowTitleBar *get(QWidget *window);
    static WindowTitleBar *find(const QWidget *window);

    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    bool isVisible() const;

    void setTitleHeight(int height);
    int titleHeight() const;
    void setBorderThickness(int thickness);
    int borderThickness() const;
    void setStyledFrame(bool styled);
    bool styledFrame() const;
    void setExtendViewIntoTitleBar(bool extend);
    bool extendViewIntoTitleBar() const;
    void setResizible(bool resizible);
    bool isResizible() const;
    void setSystemButtonVisible(SystemButton button, bool visible);
    bool isSystemButtonVisible(SystemButton button) const;
    void setSysMenuButtonVisible(bool visible);
    bool isSysMenuButtonVisible() const;
    void setDarkMode(bool darkMode);
    bool isDarkMode() const;
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const;
    void setTextColor(const QColor &color);
    QColor textColor() const;
    QColor frameColor() const;
    void setBackdropWindowEffect(Zarvel::BackdropWindowEffect effect);
    Zarvel::BackdropWindowEffect backdropWindowEffect() const;
    void setQWizardSupports(bool supports) const;
    bool isQWizardSupports() const;

    void setWidget(QWidget *widget, WidgetAlign align = AlignLeft);
    QWidget *widget() const;

    // The default empty rectangle stands for the whole non-client area, not for nothing.
    void update(const QRect &rect = QRect());
    void updateLayout();
    QRectF systemButtonsRect() const;
    void initStyleOption(StyleOptionWindowTitleBar *option) const;
    QPalette palette() const;

    static void startDrag(QWidget *window, const QPoint &pos);
    static void setCompositionEnabled(bool enabled);

    // Works from inside the title bar's own event handling too, where a plain delete would destroy
    // the object under its running filter.
    void removeAndDelete();

    bool event(QEvent *event) override;

Q_SIGNALS:
    void backRequested();
    void darkModeActivated(bool darkMode);
    void showSettings();
    void showHelp();

private Q_SLOTS:
    void windowDestroyed();

private:
    ZVL_DECLARE_PRIVATE(WindowTitleBar)
    Q_DISABLE_COPY_MOVE(WindowTitleBar)
};

Q_DECLARE_OPERATORS_FOR_FLAGS(WindowTitleBar::SystemButtons)

#endif // WINDOWTITLEBAR_H
