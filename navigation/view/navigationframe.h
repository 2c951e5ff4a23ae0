// SPDX-License-Identifier: MIT
#ifndef NAVIGATIONFRAME_H
#define NAVIGATIONFRAME_H

#include <ZarvelNavigationDesignUI/zarvelnavigationdesignui_global.h>
#include <ZarvelBase/zarvel.h>

#include <QtGui/qicon.h>
#include <QtWidgets/qwidget.h>

class NavigationFramePrivate;

// Shows one page at a time and remembers the pages navigated to, so that the
// user can go back and forward. Pages belong to the host: the frame adopts a
// page while it is in the history and gives it back, without a parent, when
// it leaves through removePage or clear. Each change of page is animated
// with a snapshot of a page, never by moving more than one live widget.
class ZARVEL_NAVIGATION_EXPORT NavigationFrame : public QWidget
{
    Q_OBJECT
public:
    struct HistoryItem
    {
        QWidget *page = nullptr;
        QString title;
        QIcon icon;
        Zarvel::TransitionMode transition = Zarvel::DrillIn;
    };

    explicit NavigationFrame(QWidget *parent = nullptr);
    ~NavigationFrame() override;

    void navigateTo(QWidget *page, const QString &title, const QIcon &icon = QIcon(),
                    Zarvel::TransitionMode transition = Zarvel::DrillIn);
    void navigateTo(QWidget *page, Zarvel::TransitionMode transition = Zarvel::DrillIn);
    void back();
    void forward();
    bool canBack() const;
    bool canForward() const;

    void addToHistory(QWidget *page, const QString &title, const QIcon &icon, Zarvel::TransitionMode transition);
    void removeFromHistory(int index);
    void removePage(QWidget *page);
    void clear();
    int getHistoryIndex(QWidget *page) const;
    int historySize() const;
    // At least one entry is kept: a smaller limit counts as one.
    void setHistorySize(int size);

    QWidget *page() const;
    QString title() const;
    QIcon icon() const;
    Zarvel::TransitionMode pageTransition() const;

public Q_SLOTS:
    virtual void updateLayout();

Q_SIGNALS:
    void aboutToBeNavigated(QWidget *page, bool &cancel);
    void navigated(QWidget *page);

protected Q_SLOTS:
    virtual void pageDestroyed(QObject *obj);

protected:
    virtual bool navigateInternal(QWidget *page, const QString &title, const QIcon &icon,
                                  Zarvel::TransitionMode transition);
    virtual QRect getPageRect() const;
    void removePageInternal(QWidget *page, bool destroyed);
    void startAnimation(Zarvel::TransitionMode transition);

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void moveFinished();
    void opacityFinished();
    void moveValueChanged(const QVariant &value);
    void opacityValueChanged(const QVariant &value);

    ZVL_DECLARE_PRIVATE(NavigationFrame)
    Q_DISABLE_COPY_MOVE(NavigationFrame)
};

#endif // NAVIGATIONFRAME_H
