// SPDX-License-Identifier: MIT
#ifndef RIBBONGROUP_H
#define RIBBONGROUP_H

#include <ZarvelRibbon/ribboncontrols.h>

#include <QtGui/qicon.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qwidget.h>
#include <QtWidgets/qwidgetaction.h>

#include <type_traits>

// Gathers controls under one title in a widget that can give up room by stepping down through size
// levels. Adding a command, widget or separator yields a QAction, a control can also be handed
// over directly, and lookups lead from an index, action or widget back to the control.
// RibbonGroupPrivate holds the state and lays the controls out in the group or, when it is
// reduced, in a popup. RibbonButtonAction carries the style and popup mode for a button of its
// own.
class RibbonBar;
class RibbonPage;
class RibbonGroupPrivate;

// A titled block of controls on a ribbon page.
class ZARVEL_RIBBON_EXPORT RibbonGroup : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool reduced READ isReduced)
    Q_PROPERTY(QString title READ title WRITE setTitle)
    Q_PROPERTY(QFont titleFont READ titleFont WRITE setTitleFont)
    Q_PROPERTY(QColor titleColor READ titleColor WRITE setTitleColor)
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon)
    Q_PROPERTY(int spacing READ spacing WRITE setSpacing)
    Q_PROPERTY(bool optionButtonVisible READ isOptionButtonVisible WRITE setOptionButtonVisible DESIGNABLE false)
    Q_PROPERTY(Qt::Alignment contentAlignment READ contentAlignment WRITE setContentAlignment)
    Q_PROPERTY(Qt::TextElideMode titleElideMode READ titleElideMode WRITE setTitleElideMode)
    Q_PROPERTY(RibbonControlSizeDefinition::GroupSizes sizeDefinition READ sizeDefinition WRITE setSizeDefinition)
public:
    RibbonGroup(RibbonPage *page, const QString &title);
    explicit RibbonGroup(QWidget *parent = nullptr);
    ~RibbonGroup() override;

    RibbonBar *ribbonBar() const;
    // There is no public setter: the level is kept in RibbonGroupPrivate and changes through calls
    // there such as reduce() and expand(). While reduced, the controls are placed in the popup.
    bool isReduced() const;

    QString title() const;
    void setTitle(const QString &title);
    QFont titleFont() const;
    void setTitleFont(const QFont &font);
    QColor titleColor() const;
    void setTitleColor(const QColor &color);
    QIcon icon() const;
    void setIcon(const QIcon &icon);
    Qt::TextElideMode titleElideMode() const;
    void setTitleElideMode(Qt::TextElideMode mode);

    Qt::Alignment contentAlignment() const;
    void setContentAlignment(Qt::Alignment alignment);
    Qt::Alignment controlsAlignment() const;
    void setControlsAlignment(Qt::Alignment alignment);
    void setControlsCentering(bool enabled = true);
    bool isControlsCentering() const;
    // Every command added from now on goes to one tool bar control.
    void setControlsGrouping(bool enabled = true);
    bool isControlsGrouping() const;
    int spacing() const;
    void setSpacing(int spacing);
    RibbonControlSizeDefinition::GroupSizes sizeDefinition() const;
    // Takes a set of flags, not one level. The set starts as 0x3F, the six lowest bits, and the
    // level in force is kept apart from it in m_level.
    void setSizeDefinition(const RibbonControlSizeDefinition::GroupSizes &sizes);

    bool isOptionButtonVisible() const;
    void setOptionButtonVisible(bool visible = true);
    QAction *optionButtonAction() const;
    void setOptionButtonAction(QAction *action);

    // The style has no default, so addAction(icon, text) picks QWidget's overload, brought in by
    // the using declaration below, and not this one.
    QAction *addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, QMenu *menu = nullptr,
                       QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    QAction *addAction(QAction *action, Qt::ToolButtonStyle style, QMenu *menu = nullptr,
                       QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    QAction *insertAction(QAction *before, QAction *action, Qt::ToolButtonStyle style, QMenu *menu = nullptr,
                          QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup);
    // A menu of a class derived from QMenu (the suite's PopupMenu) would
    // otherwise match QWidget's forwarding overload as well as these.
    template <class Menu, std::enable_if_t<std::is_base_of_v<QMenu, Menu>, int> = 0>
    QAction *addAction(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, Menu *menu,
                       QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup)
    {
        // The cast keeps this from calling itself. With a plain QMenu pointer both overloads fit
        // equally well, and C++ then prefers the one that is not a template.
        return addAction(icon, text, style, static_cast<QMenu *>(menu), mode);
    }
    // The base class test needs the complete type, so a caller must include the header of its menu
    // class; a forward declaration is not enough.
    template <class Menu, std::enable_if_t<std::is_base_of_v<QMenu, Menu>, int> = 0>
    QAction *addAction(QAction *action, Qt::ToolButtonStyle style, Menu *menu,
                       QToolButton::ToolButtonPopupMode mode = QToolButton::MenuButtonPopup)
    {
        return addAction(action, style, static_cast<QMenu *>(menu), mode);
    }
    using QWidget::addAction;
    using QWidget::insertAction;
    QAction *addWidget(QWidget *widget);
    QAction *addWidget(const QIcon &icon, const QString &text, QWidget *widget);
    QAction *addWidget(const QIcon &icon, const QString &text, bool stretch, QWidget *widget);
    QMenu *addMenu(const QIcon &icon, const QString &text, Qt::ToolButtonStyle style = Qt::ToolButtonFollowStyle);
    QAction *addSeparator();

    void addControl(RibbonControl *control);
    void removeControl(RibbonControl *control);
    void remove(QWidget *widget);
    void clear();

    int controlCount() const;
    RibbonControl *controlByIndex(int index) const;
    RibbonControl *controlByAction(QAction *action) const;
    RibbonWidgetControl *controlByWidget(QWidget *widget) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void released();
    void actionTriggered(QAction *action);
    void hidePopup();
    // The title and titleFont properties name no NOTIFY signal, so listeners have to connect to
    // these two signals directly.
    void titleChanged(const QString &title);
    void titleFontChanged(const QFont &font);

protected Q_SLOTS:
    void currentIndexChanged(int index);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // QWidget reports each action added to, changed in or removed from its list here, including
    // those that come in through the inherited overloads.
    void actionEvent(QActionEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(RibbonGroup)
    Q_DISABLE_COPY_MOVE(RibbonGroup)
};

// The action the group's convenience functions make: it brings its own
// ribbon button.
class ZARVEL_RIBBON_EXPORT RibbonButtonAction : public QWidgetAction
{
public:
    RibbonButtonAction(QObject *parent, const QIcon &icon, const QString &text, Qt::ToolButtonStyle style, QMenu *menu,
                       QToolButton::ToolButtonPopupMode mode);
    ~RibbonButtonAction() override;

protected:
    // QWidgetAction calls this for each container that asks for a widget, so one action may have
    // several buttons at once and every call needs a new one.
    QWidget *createWidget(QWidget *parent) override;

private:
    Qt::ToolButtonStyle m_style;
    QToolButton::ToolButtonPopupMode m_popupMode;
};

// The level comes in by non-const reference and may be overwritten, so a caller that must keep its
// present level should pass a copy.
ZARVEL_RIBBON_EXPORT bool zvl_reduce_size(const RibbonControlSizeDefinition::GroupSizes &sizes,
                                          RibbonControlSizeDefinition::GroupSize &size, bool simplified);
ZARVEL_RIBBON_EXPORT bool zvl_expand_size(const RibbonControlSizeDefinition::GroupSizes &sizes,
                                          RibbonControlSizeDefinition::GroupSize &size, bool simplified);

#endif // RIBBONGROUP_H
