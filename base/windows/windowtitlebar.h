#ifndef WINDOWTITLEBAR_H
#define WINDOWTITLEBAR_H

#include <zarvelbase_global.h>

#include <QtCore/qobject.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

class WindowTitleBarPrivate;

// The frameless title bar of one top-level window; a child of the window it
// serves, so a window carries at most one.
class ZARVEL_BASE_EXPORT WindowTitleBar : public QObject
{
    Q_OBJECT
public:
    explicit WindowTitleBar(QWidget *window);
    ~WindowTitleBar() override;

    static WindowTitleBar *get(QWidget *window);
    static WindowTitleBar *find(const QWidget *window);

    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    bool isVisible() const;

private Q_SLOTS:
    void windowDestroyed();

private:
    WindowTitleBarPrivate *d_ptr;
    Q_DECLARE_PRIVATE(WindowTitleBar)
    Q_DISABLE_COPY_MOVE(WindowTitleBar)
};

#endif // WINDOWTITLEBAR_H
