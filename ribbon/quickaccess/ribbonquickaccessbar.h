// SPDX-License-Identifier: MIT
#ifndef RIBBONQUICKACCESSBAR_H
#define RIBBONQUICKACCESSBAR_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtWidgets/qtoolbar.h>

QT_BEGIN_NAMESPACE
class QMenu;
QT_END_NAMESPACE

class RibbonQuickAccessBarPrivate;

// The small tool bar of frequent commands above or below the ribbon. It
// always ends with a customize button whose menu shows or hides each
// command.
class ZARVEL_RIBBON_EXPORT RibbonQuickAccessBar : public QToolBar
{
    Q_OBJECT
public:
    explicit RibbonQuickAccessBar(QWidget *parent = nullptr);
    ~RibbonQuickAccessBar() override;

    QAction *actionCustomizeButton() const;
    void setActionVisible(QAction *action, bool visible);
    bool isActionVisible(QAction *action) const;
    // 1 when the bar holds a command besides its customize button, else 0.
    int visibleCount() const;
    void paintContent(QPainter *painter);

    QSize sizeHint() const override;

Q_SIGNALS:
    // The customize menu is filled and about to show; a host may add to it.
    void showCustomizeMenu(QMenu *menu);

protected:
    bool event(QEvent *event) override;
    void actionEvent(QActionEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(RibbonQuickAccessBar)
    Q_DISABLE_COPY_MOVE(RibbonQuickAccessBar)
};

#endif // RIBBONQUICKACCESSBAR_H
