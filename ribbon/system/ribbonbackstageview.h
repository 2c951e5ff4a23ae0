// SPDX-License-Identifier: MIT
#ifndef RIBBONBACKSTAGEVIEW_H
#define RIBBONBACKSTAGEVIEW_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtGui/qicon.h>
#include <QtWidgets/qframe.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qwidget.h>

class RibbonBackstageViewPrivate;
class RibbonBackstageButtonPrivate;

// The full-window view that the system button opens instead of a menu: a
// menu column of commands, separators and pages at the left and the active
// page, a widget of the host, at the right.
class ZARVEL_RIBBON_EXPORT RibbonBackstageView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool closePrevented READ isClosePrevented WRITE setClosePrevented)
public:
    explicit RibbonBackstageView(QWidget *parent = nullptr);
    ~RibbonBackstageView() override;

    bool isClosePrevented() const;
    void setClosePrevented(bool prevent);

    using QWidget::addAction;
    QAction *addAction(const QIcon &icon, const QString &text);
    QAction *addSeparator();
    // The page becomes the view's child; its window title names its item.
    QAction *addPage(QWidget *widget);

    QWidget *activePage() const;
    void setActivePage(QWidget *widget);

    // In menu coordinates; null for an action that is not the view's.
    QRect actionGeometry(QAction *action) const;
    QRect menuGeometry() const;

public Q_SLOTS:
    void open();

Q_SIGNALS:
    void aboutToShow();
    void aboutToHide();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void actionEvent(QActionEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend class RibbonBackstageViewMenu;
    ZVL_DECLARE_PRIVATE(RibbonBackstageView)
    Q_DISABLE_COPY_MOVE(RibbonBackstageView)
};

// A large word-wrapped tool button for backstage pages.
class ZARVEL_RIBBON_EXPORT RibbonBackstageButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(bool tabStyle READ tabStyle WRITE setTabStyle)
public:
    explicit RibbonBackstageButton(QWidget *parent = nullptr);
    ~RibbonBackstageButton() override;

    bool tabStyle() const;
    void setTabStyle(bool style);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(RibbonBackstageButton)
    Q_DISABLE_COPY_MOVE(RibbonBackstageButton)
};

// A line between parts of a backstage page.
class ZARVEL_RIBBON_EXPORT RibbonBackstageSeparator : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(Qt::Orientation orientation READ orientation WRITE setOrientation)
public:
    explicit RibbonBackstageSeparator(QWidget *parent = nullptr);
    ~RibbonBackstageSeparator() override;

    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orient);

private:
    Q_DISABLE_COPY_MOVE(RibbonBackstageSeparator)
};

// A backstage page with the style's framed panel behind it.
class ZARVEL_RIBBON_EXPORT RibbonBackstagePage : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonBackstagePage(QWidget *parent = nullptr);
    ~RibbonBackstagePage() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonBackstagePage)
};

#endif // RIBBONBACKSTAGEVIEW_H
