// SPDX-License-Identifier: MIT
#ifndef RIBBONTITLEBARWIDGET_P_H
#define RIBBONTITLEBARWIDGET_P_H

#include <zarvelribbon_global.h>

#include <QtCore/qpointer.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qwidget.h>

#include <memory>
#include <vector>

QT_BEGIN_NAMESPACE
class QHBoxLayout;
class QSpacerItem;
QT_END_NAMESPACE

class ContextualTab;
class RibbonBar;
class RibbonSearchBar;
class RibbonTab;
class RibbonTabBar;
class TitleBarStyleOption;
class WindowTitleBar;

// The title strip of the ribbon: quick access bar, caption room, contextual
// tab titles and the widgets at its right end. A window title bar may host it.
class ZARVEL_RIBBON_EXPORT RibbonTitleBarWidget : public QWidget
{
    Q_OBJECT
public:
    // Where the strip shows its search bar. The bar's public appearance has
    // the same values and passes them through.
    enum SearchBarPlacement
    {
        SearchBarCentral = 1,
        SearchBarCompact = 2,
        SearchBarHidden = 3
    };

    explicit RibbonTitleBarWidget(RibbonBar *ribbonBar);
    ~RibbonTitleBarWidget() override;

    RibbonBar *ribbonBar() const;
    RibbonTabBar *ribbonTabBar() const;

    // Left widgets go before the caption room, right widgets after it.
    void addWidget(QWidget *widget, int stretch = 0);
    void addWidgetToRightSide(QWidget *widget, int stretch = 0);
    void removeWidget(QWidget *widget);
    // A square button at the right end whose action carries the icon and,
    // as its tool tip, the text; the caller owns the action.
    QAction *addTitleButton(const QIcon &icon, const QString &text);
    void removeTitleButton(QAction *action);
    void updateLayout();
    void adjustSizeTitleBar();

    // The window title bar hosting the strip, null when the ribbon shows it.
    WindowTitleBar *getWindowTitleBar() const;
    // The headers of the contextual tab groups, owned here and made again
    // from the tabs on every relayout.
    QList<ContextualTab *> contextualTabs() const;
    void updateContextualTabs();
    void removeContextualTabs();
    // The caption is read from the window lazily, at the next paint.
    void updateTextTitle();

    QRect calcTextRect() const;
    QRect calcContextualAreaRect() const;
    QRect logicalRect(const QRect &rect) const;
    // The first tab of the header under the point, null when none.
    RibbonTab *hitContextualTab(const QPoint &point) const;
    // The layout index of the rightmost left widget, -1 when there is none.
    int lastLeftWidgetIndex() const;
    QWidget *titleBarWindow() const;
    QWidget *topWidget() const;
    QFont titleFont() const;
    void initTitleBarOption(TitleBarStyleOption *option) const;
    // The smallest size a box layout gives the widget.
    static QSize calcMinSize(QWidget *widget);

    RibbonSearchBar *searchBar() const;
    SearchBarPlacement searchBarAppearance() const;
    void setSearchBarAppearance(SearchBarPlacement appearance);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *object, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void updateContextualSpacer();
    void watchTopWidget();

    RibbonBar *m_ribbonBar = nullptr;
    QHBoxLayout *m_layout = nullptr;
    QSpacerItem *m_contextualSpacer = nullptr;
    QSpacerItem *m_textSpacer = nullptr;
    QSpacerItem *m_searchSpacer = nullptr;
    // Handed out through the bar: a host may delete it.
    QPointer<RibbonSearchBar> m_searchBar;
    std::vector<std::unique_ptr<ContextualTab>> m_contextualTabs;
    SearchBarPlacement m_searchBarAppearance = SearchBarCentral;
    QString m_windowTitle;
    // Read on the first paint too: the window may carry its title already.
    bool m_titleDirty = true;
    QPointer<QWidget> m_filteredTop;
    QPointer<QWidget> m_filteredScrollView;
    Q_DISABLE_COPY_MOVE(RibbonTitleBarWidget)
};

// The tool button of the title strip made by addTitleButton.
class ZARVEL_RIBBON_EXPORT RibbonTitleBarButton : public QToolButton
{
    Q_OBJECT
public:
    explicit RibbonTitleBarButton(RibbonTitleBarWidget *titleBar);

    RibbonTitleBarWidget *titleBarWidget() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<RibbonTitleBarWidget> m_titleBar;
    Q_DISABLE_COPY_MOVE(RibbonTitleBarButton)
};

#endif // RIBBONTITLEBARWIDGET_P_H
