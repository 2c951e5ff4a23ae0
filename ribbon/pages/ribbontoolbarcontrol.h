// SPDX-License-Identifier: MIT
#ifndef RIBBONTOOLBARCONTROL_H
#define RIBBONTOOLBARCONTROL_H

#include <ZarvelRibbon/ribboncontrols.h>

#include <QtGui/qicon.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qtoolbutton.h>

// Arranges the QAction objects of one ribbon group as tool buttons and embedded widgets in rows.
// The order of the control's own action list decides the order of the layout, and the private
// class keeps the resulting groups, the size hint and the widths. The overflow menu can borrow
// widgets from those groups and gives them back on release.
class RibbonToolBarControlPrivate;

// Many small commands of one group in two or three rows. Separator actions
// divide the commands into action groups, which never break across rows; in
// simplified mode the action groups that do not fit go to an overflow menu.
class ZARVEL_RIBBON_EXPORT RibbonToolBarControl : public RibbonControl
{
    Q_OBJECT
public:
    explicit RibbonToolBarControl(RibbonGroup *parent = nullptr);
    ~RibbonToolBarControl() override;

    using QWidget::addAction;
    using QWidget::insertAction;
    // Overloads declared here would hide the QWidget functions of the same name, hence the using
    // declarations above.
    QAction *addAction(const QString &text);
    QAction *addAction(const QIcon &icon, const QString &text);
    QAction *addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, QMenu *menu = nullptr,
                       QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    QAction *addAction(QAction *action, Qt::ToolButtonStyle style, QMenu *menu = nullptr,
                       QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    QAction *insertAction(QAction *before, QAction *action, Qt::ToolButtonStyle style, QMenu *menu = nullptr,
                          QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    QAction *addMenu(const QIcon &icon, const QString &text, QMenu *menu,
                     QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    QAction *addWidget(QWidget *widget);
    QAction *addWidget(const QIcon &icon, const QString &text, QWidget *widget);
    QAction *addSeparator();
    void clear();

    QWidget *widgetByAction(QAction *action);
    QMenu *overflowMenu();
    bool isOverflowMenuIsEmpty() const;

    // The private gap() adds this margin to the group spacing, so a margin of 3 and a spacing of 4
    // give 7.
    int margin() const;
    void setMargin(int margin);
    int rowsCount();
    void setRowsCount(int count);

    QSize sizeHint() const override;

    bool adjustCurrentSize(bool expand) override;
    void sizeChanged(RibbonControlSizeDefinition::GroupSize size) override;
    void updateLayout() override;
    void setDirty() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Qt sends an action event for an action added, changed or removed, so a plain
    // QWidget::addAction() call arrives here too.
    void actionEvent(QActionEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The menu fills itself from the unplaced groups, which are held in the private part.
    friend class RibbonToolBarOverflowMenu;
    ZVL_DECLARE_PRIVATE(RibbonToolBarControl)
    Q_DISABLE_COPY_MOVE(RibbonToolBarControl)
};

#endif // RIBBONTOOLBARCONTROL_H
