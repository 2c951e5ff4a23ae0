// SPDX-License-Identifier: MIT
#ifndef CHART_H
#define CHART_H

#include <ZarvelChart/zarvelchart_global.h>

#include <ZarvelChart/chartobject.h>

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtGui/qbrush.h>
#include <QtWidgets/qwidget.h>

class Chart;
class ChartPrivate;
class ChartLegend;
class ChartSeries;
class ChartTitle;
class ChartView;

// The library's version text.
ZARVEL_CHART_EXPORT QString getChartVersion();

// What a hit test found under a point.
class ZARVEL_CHART_EXPORT ChartHitInfo
{
public:
    enum HitInfoTest
    {
        HitNone = 0,
        HitChartArea = 0x2,
        HitAxis = 0x4,
        HitAxisGridLine = 0x8,
        HitLegend = 0x10,
        HitLegendEntry = 0x20,
        HitTitle = 0x40,
        HitAxisName = 0x80,
        HitView = 0x100,
        HitDataPoint = 0x200,
        HitDataLabel = 0x400,
        HitAxisScrollBar = 0x800,
        HitAxisThumb = 0x1000,
        HitAxisResizeBand = 0x2000,
        HitObject = 0x4000,
        HitAllAxisElements = HitAxis | HitAxisName | HitAxisScrollBar | HitAxisThumb | HitAxisResizeBand,
        HitAllElements = 0xFFFF,
    };

    ChartHitInfo() = default;

    HitInfoTest hitInfo() const { return m_hitInfo; }
    quint32 index() const { return m_index; }
    quint32 axisID1() const { return m_index; }
    quint32 pointIndex() const { return m_pointIndex; }
    quint32 axisID2() const { return m_pointIndex; }
    Chart *chartObject() const { return m_chartObject; }
    QPoint hitPoint() const { return m_hitPoint; }
    Qt::MouseButton mouseButton() const { return m_mouseButton; }

    // Written by the items' hit tests.
    HitInfoTest m_hitInfo = HitNone;
    quint32 m_index = 0xFFFFFFFF;
    quint32 m_pointIndex = 0xFFFFFFFF;
    Chart *m_chartObject = nullptr;
    QPoint m_hitPoint;
    Qt::MouseButton m_mouseButton = Qt::NoButton;
};

// The chart widget: it owns its views (each with its series) and its theme,
// and paints them through a tree of items that it builds again when
// something structural changed and lays out again when only geometry did.
class ZARVEL_CHART_EXPORT Chart : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(Qt::Orientation areasOrientation READ areasOrientation WRITE setAreasOrientation)
    Q_PROPERTY(int areasSpacing READ areasSpacing WRITE setAreasSpacing)
    Q_PROPERTY(Theme theme READ theme WRITE setTheme)
public:
    enum Theme
    {
        Default = 0,
        Office = 1,
        Fire = 2,
        Sunny = 3,
        Blue = 4,
        Gray = 5,
        Green = 6,
        AzureOffice = 7,
        BlueSunny = 8,
        GreenGreen = 9,
        GrayGray = 10,
        BlackBlue = 11,
    };
    Q_ENUM(Theme)

    explicit Chart(QWidget *parent = nullptr);
    ~Chart() override;

    // Into the first view that can show it, else into a new view of its
    // kind. Null is ignored.
    void appendSeries(ChartSeries *series);
    // The series stays alive, without view.
    bool removeSeries(ChartSeries *series);
    void appendView(ChartView *view);
    // Deletes the view with its series; null is ignored.
    void removeView(ChartView *view);
    // Deletes every view with its series.
    void clearViews();
    void clearSeries();
    QList<ChartSeries *> series() const;
    const QList<ChartView *> &views() const;
    // The live titles in the order they were appended.
    QList<ChartTitle *> titles() const;
    // Null is ignored; the chart becomes the title's parent.
    void appendTitle(ChartTitle *title);
    // Deletes every title.
    void clearTitles();
    ChartLegend *legend() const;

    Theme theme() const;
    void setTheme(Theme theme);

    bool isBorderVisible() const;
    // The border's own colour, else the theme's.
    QColor borderColor() const;
    // An invalid colour is ignored.
    void setBorderColor(const QColor &color);
    int borderThickness() const;
    // The border's own corner radius, else the theme's.
    int borderRounded() const;

    QBrush backgroundBrush() const;
    void setBackgroundBrush(const QBrush &brush);
    bool transparentBackground() const;
    void setTransparentBackground(bool transparent);
    Qt::Orientation areasOrientation() const;
    void setAreasOrientation(Qt::Orientation orientation);
    int areasSpacing() const;
    void setAreasSpacing(int spacing);

    // 0 switches tracking off.
    QRect viewRect() const;
    void enableMouseTrackingMode(unsigned long hitInfoFlags = ChartHitInfo::HitAllElements);
    // A PNG at the widget's device pixel ratio. False when the file could
    // not be written; lastExportError() then says why (empty after success).
    bool exportToFile(const QString &fileName);
    QString lastExportError() const;

    void internalUpdate(ChartObject::UpdateOptions opt);
    void updateView();
    void updateLayout();
    void updateRedraw();

public Q_SLOTS:
    void setBorderVisible(bool visible);
    void setBorderThickness(int thickness);
    void setBorderRounded(int round);

Q_SIGNALS:
    // The hit information is valid during the emission only.
    void chartMouseTrack(ChartHitInfo *hit);
    void chartMouseUp(ChartHitInfo *hit);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(Chart)
    Q_DISABLE_COPY(Chart)
};

#endif
