// SPDX-License-Identifier: MIT
#ifndef OFFICEPOPUPWINDOW_H
#define OFFICEPOPUPWINDOW_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtGui/qicon.h>
#include <QtWidgets/qwidget.h>

#include <memory>

// Declares the public face of a notification popup whose state lives in a separate private object.
// A host sets title, content, timing and animation, then calls showPopup(); the popup then runs on
// timers until it collapses or closePopup() is called. Hosts can follow it through aboutToShow and
// aboutToHide. Settings are stored when set, and most take effect at the next show, so they belong
// before showPopup().
class OfficePopupWindowPrivate;

// A desktop notification: it enters at a screen corner (or where the host
// says), stays for its display time and leaves; visible popups stack upwards.
class ZARVEL_RIBBON_EXPORT OfficePopupWindow : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(PopupAnimation animation READ animation WRITE setAnimation)
    Q_PROPERTY(qreal transparency READ transparency WRITE setTransparency)
    Q_PROPERTY(int displayTime READ displayTime WRITE setDisplayTime)
    Q_PROPERTY(int animationSpeed READ animationSpeed WRITE setAnimationSpeed)
    Q_PROPERTY(QIcon titleIcon READ titleIcon WRITE setTitleIcon)
    Q_PROPERTY(QString titleText READ titleText WRITE setTitleText)
    Q_PROPERTY(QString bodyText READ bodyText WRITE setBodyText)
    Q_PROPERTY(bool titleCloseButtonVisible READ isTitleCloseButtonVisible WRITE setTitleCloseButtonVisible)
    Q_PROPERTY(PopupLocation location READ location WRITE setLocation)
public:
    enum PopupLocation
    {
        // getPosition() treats this like PopupLocationBottomRight; only the centre is computed
        // differently.
        PopupLocationNearTaskBar = 0,
        PopupLocationBottomRight = 1,
        PopupLocationCenter = 2,
    };
    Q_ENUM(PopupLocation)
    enum PopupAnimation
    {
        PopupAnimationNone = 0,
        PopupAnimationFade = 1,
        PopupAnimationSlide = 2,
        PopupAnimationUnfold = 3,
    };
    Q_ENUM(PopupAnimation)

    explicit OfficePopupWindow(QWidget *parent);
    ~OfficePopupWindow() override;

    // One-call form with a preset fade, display time and dragging; the popup deletes itself when
    // closed.
    static void showPopup(QWidget *parent, const QIcon &titleIcon, const QString &titleText, const QString &bodyText,
                          bool closeButtonVisible = true);

    // Stacks the popup above the visible ones, whereas the overload with a position uses that
    // point as given.
    bool showPopup();
    bool showPopup(const QPoint &pos);

    void setCentralWidget(QWidget *widget);
    QWidget *centralWidget() const;
    void setBodyText(const QString &text);
    QString bodyText() const;
    void setTitleIcon(const QIcon &icon);
    QIcon titleIcon() const;
    void setTitleText(const QString &text);
    QString titleText() const;
    void setCloseButtonPixmap(const QPixmap &pm);
    QPixmap closeButtonPixmap() const;
    void setTitleCloseButtonVisible(bool visible = true);
    bool isTitleCloseButtonVisible() const;
    QSize sizeHint() const override;
    // The point is the corner just outside the bottom right, not the top left.
    void setPosition(const QPoint &pos);
    QPoint getPosition() const;
    void setAnimation(PopupAnimation popupAnimation);
    PopupAnimation animation() const;
    void setTransparency(qreal transparency);
    qreal transparency() const;
    // In milliseconds; a negative time keeps the popup open until it is closed explicitly.
    void setDisplayTime(int time);
    int displayTime() const;
    // Total length of the animation in milliseconds, so larger is slower; 0 turns animation off.
    void setAnimationSpeed(int time);
    int animationSpeed() const;
    void setDragDropEnabled(bool enabled);
    bool dragDropEnabled() const;
    void setLocation(PopupLocation location);
    PopupLocation location() const;

public Q_SLOTS:
    // Closes at once, without the collapse animation, and stops the timers.
    void closePopup();

Q_SIGNALS:
    void aboutToShow();
    void aboutToHide();

protected Q_SLOTS:
    void showDelayTimer();
    void collapsingTimer();
    void expandingTimer();

protected:
    bool event(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(OfficePopupWindow)
    Q_DISABLE_COPY_MOVE(OfficePopupWindow)
};

#endif // OFFICEPOPUPWINDOW_H
