// SPDX-License-Identifier: MIT
#ifndef CHARTLEGEND_H
#define CHARTLEGEND_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/chartobject.h>
#include <ZarvelChart/graphicsitem.h>

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>
#include <QtCore/qsize.h>
#include <QtGui/qcolor.h>
#include <QtGui/qfont.h>

QT_BEGIN_NAMESPACE
class QLinearGradient;
QT_END_NAMESPACE

class ChartBorder;
class ChartFillDrawHelper;
class ChartLegendInterface;
class ChartLegendItem;
class ChartLegendPrivate;

// The list of the chart's series (or of their points) with their glyphs.
// A new legend is invisible.
class ZARVEL_CHART_EXPORT ChartLegend : public ChartObject
{
    Q_OBJECT
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
public:
    enum LegendAlignment
    {
        LegendNearOutside = 0,
        LegendNear = 1,
        LegendCenter = 2,
        LegendFar = 3,
        LegendFarOutside = 4,
    };
    Q_ENUM(LegendAlignment)
    enum LegendDirection
    {
        LegendTopToBottom = 0,
        LegendLeftToRight = 1,
    };
    Q_ENUM(LegendDirection)

    explicit ChartLegend(QObject *parent = nullptr);
    ~ChartLegend() override;

    bool isVisible() const;
    void setVisible(bool visible);
    QFont font() const;
    void setFont(const QFont &font);
    // The border's colour, else the theme's.
    QColor borderColor() const;
    void setBorderColor(const QColor &color);
    // The border's radius, else the theme's.
    int borderRounded() const;
    QSize markerSize() const;
    void setMarkerSize(const QSize &size);
    bool isMarkerVisible() const;
    void setMarkerVisible(bool visible);
    bool antialiasing() const;
    void setAntialiasing(bool antialiasing);
    LegendAlignment horizontalAlignment() const;
    void setHorizontalAlignment(LegendAlignment alignment);
    LegendAlignment verticalAlignment() const;
    void setVerticalAlignment(LegendAlignment alignment);
    LegendDirection direction() const;
    void setDirection(LegendDirection direction);
    // 0: one column top to bottom, one row left to right.
    int columnCount() const;
    void setColumnCount(int count);
    // The own colour, else the theme's.
    QColor textColor() const;
    void setTextColor(const QColor &color);
    ChartBorder *border() const;

Q_SIGNALS:
    void fontChanged(QFont font);
    void visibleChanged(bool visible);

private:
    ZVL_DECLARE_PRIVATE(ChartLegend)
    Q_DISABLE_COPY(ChartLegend)
};


class ZARVEL_CHART_EXPORT ChartLegendItem : public GraphicsItem
{
    Q_OBJECT
public:
    // The grid of entries: entry(c, r) is the index of the entry in
    // column c, row r, or -1.
    struct Grid
    {
        int columns = 0;
        int rows = 0;
        QList<int> cells;
        int entry(int column, int row) const { return cells.value(column * rows + row, -1); }
    };

    ChartLegendItem(ChartLegend *legend, GraphicsItem *parent);
    ~ChartLegendItem() override;

    // Not owned: the entries live in the same item tree.
    void addItem(ChartLegendInterface *entry);
    QSize size() const;
    // Places the legend in remaining and, outside the content, cuts its room.
    void calculateItem(QRect &remaining);
    void paint(QPainter *p) override;
    bool hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags) override;

    QRect rect() const { return m_rect; }
    const QList<ChartLegendInterface *> &entries() const { return m_entries; }
    // The columns set on the legend, or, where it leaves them automatic,
    // as many as the entries need to fit in the room of the last layout.
    Grid grid() const;
    Grid grid(int columns) const;
    ChartLegend *legend() const { return m_legend; }

private:
    struct Measures
    {
        QList<int> columnWidths;
        QList<int> columnHeights;
        int pad = 2;
    };
    Measures measure(const Grid &grid) const;
    QSize size(const Grid &grid) const;
    // Width and row height of an entry, measured once per layout.
    QSize entrySize(int index) const;
    void fitColumns(const QRect &remaining);

    QPointer<ChartLegend> m_legend;
    QRect m_rect;
    QList<ChartLegendInterface *> m_entries;
    int m_fittedColumns = 0;
    mutable QList<QSize> m_entrySizes;
};

#endif
