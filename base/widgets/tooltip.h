// SPDX-License-Identifier: MIT
#ifndef TOOLTIP_H
#define TOOLTIP_H

#include <ZarvelBase/zarvelbase_global.h>

#include <QtGui/qicon.h>
#include <QtWidgets/qframe.h>

// Declares a tool-tip window whose static functions manage the one shared tip, while the instance
// methods fill, time, place and hide a particular tip. The state lives in ToolTipPrivate. Its
// instance pointer, wrap mode and icon switch are static there, so setWrapMode() and
// setIconVisible() are settings for the whole process, not for one tip.
class ToolTipPrivate;

// A tool-tip window with a bold title, an optional icon and a body text.
// There is at most one at a time; showToolTip creates, reuses or hides it.
class ZARVEL_BASE_EXPORT ToolTip : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon)
    Q_PROPERTY(int margin READ margin WRITE setMargin)
public:
    enum WrapMode
    {
        // NoWrap and NativeWrap share the value 0, so wordWrap() cannot tell which of them was
        // set, and a switch may name just one of them.
        NoWrap = 0,
        NativeWrap = 0,
        AutoWrap = 1,
    };

    ToolTip(const QString &title, const QString &text, const QIcon &icon, QWidget *parent = nullptr);
    ~ToolTip() override;

    static void showToolTip(const QPoint &pos, const QString &title, const QString &text, const QIcon &icon = QIcon(),
                            QWidget *parent = nullptr);
    static void hideToolTip();
    static ToolTip *instance();
    static bool isToolTipVisible();
    static void setWrapMode(WrapMode mode);
    static WrapMode wordWrap();
    static void setIconVisible(bool visible);
    static bool isIconVisible();

    QString title() const;
    QString text() const;
    QIcon icon() const;
    void setIcon(const QIcon &icon);
    int margin() const;
    void setMargin(int margin);

    void reuseTip(const QString &textTitle, const QString &text);
    void restartExpireTimer();
    void hideTip();
    void closeToolTip();
    void placeTip(const QPoint &pos, QWidget *w);
    void setTipRect(QWidget *w, const QRect &r);
    // Takes the body before the title, the reverse of showToolTip() and reuseTip(). Both are
    // QString, so swapped arguments still compile.
    bool tipChanged(const QPoint &pos, const QString &text, const QString &textTitle, QObject *o);
    bool fadingOut() const;
    QSize sizeHint() const override;

public Q_SLOTS:
    void setTitle(const QString &title);
    void setText(const QString &text);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    Q_DISABLE_COPY(ToolTip)
    ZVL_DECLARE_PRIVATE(ToolTip)
};

#endif // TOOLTIP_H
