// SPDX-License-Identifier: MIT
#ifndef RIBBONTITLEBARWIDGET_P_H
#define RIBBONTITLEBARWIDGET_P_H

#include "ribbonbar.h"

#include <QtWidgets/qwidget.h>

QT_BEGIN_NAMESPACE
class QHBoxLayout;
class QSpacerItem;
QT_END_NAMESPACE

class ContextualTab;
class RibbonTabBar;
class WindowTitleBar;

// The title strip of the ribbon: quick access bar, caption room, contextual
// tab titles and the widgets at its right end. A window title bar may host it.
class ZARVEL_RIBBON_EXPORT RibbonTitleBarWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonTitleBarWidget(RibbonBar *ribbonBar);
    ~RibbonTitleBarWidget() override;

    RibbonBar *ribbonBar() const;
    RibbonTabBar *ribbonTabBar() const;

    // Left widgets go before the caption room, right widgets after it.
    void addWidget(QWidget *widget, int stretch = 0);
    void addWidgetToRightSide(QWidget *widget, int stretch = 0);
    void removeWidget(QWidget *widget);
    void updateLayout();
    void adjustSizeTitleBar();

    // The window title bar hosting the strip, null when the ribbon shows it.
    WindowTitleBar *getWindowTitleBar() const;
    // The headers of the contextual tab groups, owned here and made again
    // from the tabs on every relayout.
    const QList<ContextualTab *> &contextualTabs() const;
    void updateContextualTabs();

    RibbonBar::SearchBarAppearance searchBarAppearance() const;
    void setSearchBarAppearance(RibbonBar::SearchBarAppearance appearance);

private:
    RibbonBar *m_ribbonBar = nullptr;
    QHBoxLayout *m_layout = nullptr;
    QSpacerItem *m_contextualSpacer = nullptr;
    QSpacerItem *m_textSpacer = nullptr;
    QSpacerItem *m_searchSpacer = nullptr;
    QList<ContextualTab *> m_contextualTabs;
    RibbonBar::SearchBarAppearance m_searchBarAppearance = RibbonBar::SearchBarCentral;
    Q_DISABLE_COPY_MOVE(RibbonTitleBarWidget)
};

#endif // RIBBONTITLEBARWIDGET_P_H
