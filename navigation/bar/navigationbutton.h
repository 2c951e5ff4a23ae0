// SPDX-License-Identifier: MIT
#ifndef NAVIGATIONBUTTON_H
#define NAVIGATIONBUTTON_H

#include <ZarvelNavigationDesignUI/zarvelnavigationdesignui_global.h>
#include <ZarvelBase/segoemdl2font.h>

#include <QtCore/qrect.h>
#include <QtWidgets/qabstractbutton.h>

QT_BEGIN_NAMESPACE
class QAction;
QT_END_NAMESPACE

class NavigationButtonPrivate;
class NavigationItemPrivate;

// The base of every clickable element of the navigation interface: a light
// follows the pointer, a press lights up, and a frame shows keyboard focus
// only when the focus came from the keyboard.
class ZARVEL_NAVIGATION_EXPORT NavigationButton : public QAbstractButton
{
public:
    explicit NavigationButton(QWidget *parent = nullptr);
    ~NavigationButton() override;

    // An invalid rect stands for the whole button.
    void paintLight(QPainter *painter, bool paintBackground = true, const QRect &rect = QRect());
    void paintFocus(QPainter *painter);
    bool hasKeyFocus() const;

protected:
    bool event(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(NavigationButton)
    Q_DISABLE_COPY_MOVE(NavigationButton)
};

// A button bound to an action (not owned): it shows the action's text and
// icon unless it has its own, and a click toggles or triggers the action. The
// widget that owns the item forwards the action's changes (actionChanged).
class ZARVEL_NAVIGATION_EXPORT NavigationItem : public NavigationButton
{
    Q_OBJECT
public:
    NavigationItem(QWidget *parent, const QIcon &icon, const QString &text);
    ~NavigationItem() override;

    QAction *defaultAction() const;
    void setDefaultAction(QAction *action);

    QString actualText() const;
    virtual QIcon actualIcon() const;

    bool isSeparator() const;
    bool isCheckable() const;
    bool isChecked() const;

    void setSymbolIcon(SegoeMDL2Font::IconSymbol symbol);

    QString brief() const;
    QString description() const;
    void setDescription(const QString &brief, const QString &description);

    virtual void actionChanged();
    virtual void acceptClick();
    virtual void updateToolTip();

protected:
    void updateFocusPolicy();
    void nextCheckState() override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(NavigationItem)
    Q_DISABLE_COPY_MOVE(NavigationItem)
};

#endif // NAVIGATIONBUTTON_H
