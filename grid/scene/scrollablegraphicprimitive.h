// SPDX-License-Identifier: MIT
#ifndef SCROLLABLEGRAPHICPRIMITIVE_H
#define SCROLLABLEGRAPHICPRIMITIVE_H

#include <ZarvelGrid/graphicprimitive.h>

#include <QtCore/qpointer.h>
#include <QtWidgets/qscrollbar.h>

class ScrollableGraphicPrimitive;

// A real scroll bar placed by its owner primitive over the owner's client
// area, as a child widget of the host control.
class ZARVEL_GRID_EXPORT GraphicPrimitiveScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    GraphicPrimitiveScrollBar(Qt::Orientation orientation, ScrollableGraphicPrimitive *owner, QWidget *parent);
    ScrollableGraphicPrimitive *owner() const { return m_owner; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private Q_SLOTS:
    void slot_valueChanged(int value);

private:
    ScrollableGraphicPrimitive *m_owner;
};

// A primitive whose content (the view size) may exceed its rectangle: its
// scroll offsets move its children, and bars appear by the overflow policy.
class ZARVEL_GRID_EXPORT ScrollableGraphicPrimitive : public GraphicPrimitive
{
public:
    enum ScrollOverflow
    {
        OverflowHidden = 0,
        OverflowScroll = 1,
        OverflowAuto = 2
    };

    explicit ScrollableGraphicPrimitive(GraphicControl *control);
    explicit ScrollableGraphicPrimitive(GraphicPrimitive *parent);
    ~ScrollableGraphicPrimitive() override;

    bool scrollable() const override;
    QRect viewRect() const override;
    void updateLayout() override;
    void wheelEvent(const QPoint &pos, QWheelEvent *event) override;

    // Appended after the virtual operations of GraphicPrimitive, in this order.
    virtual int scrollX() const;
    virtual int scrollY() const;
    virtual bool canScrollX() const;
    virtual bool canScrollY() const;
    virtual void updateScrollBars();
    virtual void scrollXEvent(int value);
    virtual void scrollYEvent(int value);

    void setScrollX(int value);
    void setScrollY(int value);
    void scrollHorChanged(int value);
    void scrollVerChanged(int value);

    const QSize &viewSize() const { return m_viewSize; }
    void setViewSize(const QSize &size) { m_viewSize = size; }
    QSize minBoundedSize() const;
    // The client area less the space of the wanted bars.
    QRect boundedRect() const;

    ScrollOverflow overflowX() const { return m_overflowX; }
    ScrollOverflow overflowY() const { return m_overflowY; }
    void setOverflow(ScrollOverflow overflow);
    void setOverflowX(ScrollOverflow overflow) { m_overflowX = overflow; }
    void setOverflowY(ScrollOverflow overflow) { m_overflowY = overflow; }
    bool isUpdateOnScrolling() const { return m_updateOnScrolling; }
    void setUpdateOnScrolling(bool update) { m_updateOnScrolling = update; }

    GraphicPrimitiveScrollBar *scrollHor();
    GraphicPrimitiveScrollBar *scrollVer();
    void setHorScrollBarVisible(bool visible);
    void setVerScrollBarVisible(bool visible);
    bool isHorScrollBarVisible() const { return m_horizontalBarVisible; }
    bool isVerScrollBarVisible() const { return m_verticalBarVisible; }
    QSize scrollBarSizeHint(Qt::Orientation orientation) const;
    void setScrollBarsPosition();

    // Width of the vertical and height of the horizontal bar while their
    // widgets are shown, 0 otherwise: the strips children are clipped from.
    int shownVerticalBarWidth() const;
    int shownHorizontalBarHeight() const;

    static void setFixedGPX(GraphicPrimitive *child, bool fixed);
    static void setFixedGPY(GraphicPrimitive *child, bool fixed);
    static bool isGPFixedX(const GraphicPrimitive *child);
    static bool isGPFixedY(const GraphicPrimitive *child);

protected:
    void initGP();

private:
    friend class GraphicPrimitive;

    GraphicPrimitiveScrollBar *createBar(Qt::Orientation orientation);
    void applyRange(GraphicPrimitiveScrollBar *bar, int content, int extent, int offset);

    // Children of the control, which deletes them when it goes first.
    QPointer<GraphicPrimitiveScrollBar> m_verticalBar;
    QPointer<GraphicPrimitiveScrollBar> m_horizontalBar;
    int m_scrollX = 0;
    int m_scrollY = 0;
    ScrollOverflow m_overflowX = OverflowHidden;
    ScrollOverflow m_overflowY = OverflowHidden;
    QSize m_viewSize;
    bool m_updateOnScrolling = false;
    bool m_verticalBarVisible = false;
    bool m_horizontalBarVisible = false;
};

#endif // SCROLLABLEGRAPHICPRIMITIVE_H
