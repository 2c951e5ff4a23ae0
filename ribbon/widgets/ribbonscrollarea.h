// SPDX-License-Identifier: MIT
#ifndef RIBBONSCROLLAREA_H
#define RIBBONSCROLLAREA_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <ZarvelBase/abstractscrollarea.h>

#include <QtWidgets/qmdiarea.h>

// The scroll area the ribbon's own scrolling widgets build on: the content
// size comes from viewportSizeHint, and the scroll bars follow it.
class ZARVEL_RIBBON_EXPORT RibbonScrollArea : public AbstractScrollArea
{
    Q_OBJECT
public:
    explicit RibbonScrollArea(QWidget *parent = nullptr);
    ~RibbonScrollArea() override;

    QSize viewportSizeHint() const override;
    // Call after the content changed size; the offsets are kept where the new
    // ranges allow.
    void updateScrollBars();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonScrollArea)
};

// The central area of a ribbon main window: a scroll area with overlay bars.
class ZARVEL_RIBBON_EXPORT RibbonWorkspace : public RibbonScrollArea
{
    Q_OBJECT
public:
    explicit RibbonWorkspace(QWidget *parent = nullptr);
    ~RibbonWorkspace() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonWorkspace)
};

// A QMdiArea whose tabbed view keeps its tab bar along the area's edge rather
// than inside the contents margins.
class ZARVEL_RIBBON_EXPORT RibbonMdiArea : public QMdiArea
{
public:
    explicit RibbonMdiArea(QWidget *parent = nullptr);
    ~RibbonMdiArea() override;

    static void fixupTabBar(RibbonMdiArea *area);

protected:
    bool event(QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonMdiArea)
};

#endif // RIBBONSCROLLAREA_H
