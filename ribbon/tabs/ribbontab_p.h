// SPDX-License-Identifier: MIT
#ifndef RIBBONTAB_P_H
#define RIBBONTAB_P_H

#include <abstracttabbar.h>
#include <zarvelribbon_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>
#include <QtWidgets/qwidgetaction.h>

#include <memory>
#include <vector>

class ContextualTab;
class RibbonBar;
class RibbonContextualTabOption;
class RibbonPage;
class RibbonTabBar;
class RibbonTabPrivate;

// One page tab of the ribbon's tab row; its attached object is the page it
// switches to.
class ZARVEL_RIBBON_EXPORT RibbonTab : public AbstractTab
{
    Q_OBJECT
public:
    RibbonTab(RibbonTabBar *bar, const QString &text);
    ~RibbonTab() override;

    RibbonTabBar *tabBar() const;
    RibbonPage *page() const;

    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    const QString &text() const;
    void setText(const QString &text) override;

    // The page's values, or empty and invalid ones for a tab without a page.
    const QString &contextTitle() const;
    const QString &contextGroupName() const;
    const QColor &contextColor() const;
    const QColor &contextTextColor() const;

    QWidgetAction *defaultAction() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void initStyleOption(StyleOptionTab *option) const override;

public Q_SLOTS:
    void clicked() override;
    void dblClicked() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void paint(QPainter *painter, const StyleOptionTab *option) override;

private:
    ZVL_DECLARE_PRIVATE(RibbonTab)
    Q_DISABLE_COPY_MOVE(RibbonTab)
};

class ZARVEL_RIBBON_EXPORT RibbonTabPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonTabPrivate(RibbonTab *tab);

    static RibbonTabPrivate *get(RibbonTab *tab) { return tab->d_func(); }
    static const RibbonTabPrivate *get(const RibbonTab *tab) { return tab->d_func(); }

    void init();
    void updateLabel();
    void setContextualTab(ContextualTab *contextualTab);
    ContextualTab *contextualTab() const;

    Q_DECLARE_PUBLIC(RibbonTab)
    RibbonTab *q_ptr;
    Qt::Alignment m_alignment;
    ContextualTab *m_contextualTab = nullptr;
    QWidgetAction *m_defaultAction = nullptr;
    bool m_textSet = false;
};

// The header over a run of adjacent tabs of one contextual group, painted by
// the title bar widget, which owns the headers. A tab only points to its
// header; a destroyed tab clears the header's pointers to it.
class ZARVEL_RIBBON_EXPORT ContextualTab
{
public:
    ContextualTab(RibbonBar *ribbonBar, RibbonTab *tab);
    virtual ~ContextualTab();

    RibbonBar *ribbonBar() const { return m_ribbonBar; }
    RibbonTab *firstTab() const { return m_firstTab; }
    RibbonTab *lastTab() const { return m_lastTab; }

    // In the coordinates of the ribbon's title bar widget.
    QRect rect() const;
    QFont font() const;
    // The first tab's context values, empty and invalid when it is gone.
    const QString &title() const;
    const QString &groupName() const;
    const QColor &color() const;
    const QColor &textColor() const;
    void initStyleOption(RibbonContextualTabOption *option) const;

    // The grouping pass: the headers over the visible tabs of the bar's tab
    // row, in order; each grouped tab points to its header. Every tab's old
    // header pointer is cleared first.
    static std::vector<std::unique_ptr<ContextualTab>> groupTabs(RibbonBar *ribbonBar, RibbonTabBar *tabBar);

private:
    friend class RibbonTab;
    friend class RibbonTabPrivate;
    RibbonBar *m_ribbonBar;
    RibbonTab *m_firstTab;
    RibbonTab *m_lastTab;
    // Every tab that points here, so that neither side outlives the other's
    // pointer to it.
    QList<RibbonTab *> m_tabs;
    Q_DISABLE_COPY_MOVE(ContextualTab)
};

#endif // RIBBONTAB_P_H
