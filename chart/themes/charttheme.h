// SPDX-License-Identifier: MIT
#ifndef CHARTTHEME_H
#define CHARTTHEME_H

#include <ZarvelChart/zarvelchart_global.h>

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtGui/qcolor.h>

QT_BEGIN_NAMESPACE
class QDomElement;
QT_END_NAMESPACE

class ChartFillDrawHelper;
class ChartPalette;
class ChartThemePrivate;

// Reads a colour written "#AARRGGBB" or "#RRGGBB" (two hexadecimal digits a
// channel). False, colour untouched, when the text does not start with '#'
// or a red, green or blue digit is wrong; a wrong alpha digit makes the
// colour invalid. Any other length after '#' gives opaque black.
ZARVEL_CHART_EXPORT bool zvl_get_hex_rgb(const char *text, QColor &color);

// The default colours of the chart's parts. The members are read directly by
// the chart elements that fall back on them; an invalid colour, a fill
// without brush or a rounding of 0 means the theme sets nothing there.

class ZARVEL_CHART_EXPORT ChartTitleTheme : public QObject
{
public:
    explicit ChartTitleTheme(QObject *parent);
    ~ChartTitleTheme() override;
    void extractXML(const QDomElement &element);
    void resetAllElements();

    QColor textColor;
};

class ZARVEL_CHART_EXPORT ChartLegendTheme : public QObject
{
public:
    explicit ChartLegendTheme(QObject *parent);
    ~ChartLegendTheme() override;
    void extractXML(const QDomElement &element);
    void resetAllElements();

    QColor textColor;
    ChartFillDrawHelper *fillHelper;
    QColor borderColor;
    int rounded = 0;
};

// The chart's outer frame.
class ZARVEL_CHART_EXPORT ChartFrameTheme : public QObject
{
public:
    explicit ChartFrameTheme(QObject *parent);
    ~ChartFrameTheme() override;
    void extractXML(const QDomElement &element);
    void resetAllElements();
    ChartTitleTheme *getTitleTheme() const { return m_titleTheme; }
    ChartLegendTheme *getLegendTheme() const { return m_legendTheme; }

    ChartFillDrawHelper *fillHelper;
    QColor borderColor;
    int rounded = 0;

private:
    ChartTitleTheme *m_titleTheme;
    ChartLegendTheme *m_legendTheme;
};

class ZARVEL_CHART_EXPORT ChartAxisTheme : public QObject
{
public:
    explicit ChartAxisTheme(QObject *parent);
    ~ChartAxisTheme() override;
    void extractXML(const QDomElement &element);
    void resetAllElements();

    QColor color;
    QColor interlacedColor;
    QColor interlacedColor2;
    // Theme files do not set it.
    ChartFillDrawHelper *interlacedFillHelper;
    QColor gridLinesColor;
    QColor gridLinesMinorColor;
    QColor axisLabelTextColor;
    QColor axisTitleTextColor;
    QColor constantLineColor;
    QColor constantLineTextColor;
    QColor stripColor;
    QColor stripColor2;
};

// The 2D plotting area.
class ZARVEL_CHART_EXPORT ChartAreas2DTheme : public QObject
{
public:
    explicit ChartAreas2DTheme(QObject *parent);
    ~ChartAreas2DTheme() override;
    void extractXML(const QDomElement &element);
    void resetAllElements();
    ChartAxisTheme *axisTheme() const { return m_axisTheme; }

    QColor borderColor;
    ChartFillDrawHelper *fillHelper;

private:
    ChartAxisTheme *m_axisTheme;
};

class ZARVEL_CHART_EXPORT ChartSeriesLabelTheme : public QObject
{
public:
    explicit ChartSeriesLabelTheme(QObject *parent);
    ~ChartSeriesLabelTheme() override;
    void extractXML(const QDomElement &element);
    void resetAllElements();

    QColor backgroundColor;
    QColor textColor;
    QColor borderColor;
    // The line from a label to its point.
    QColor connectorColor;
};

class ZARVEL_CHART_EXPORT ChartSeriesTheme : public QObject
{
public:
    explicit ChartSeriesTheme(QObject *parent);
    ~ChartSeriesTheme() override;
    void extractXML(const QDomElement &element);
    void resetAllElements();
    ChartSeriesLabelTheme *labelTheme() const { return m_labelTheme; }

private:
    ChartSeriesLabelTheme *m_labelTheme;
};

class ZARVEL_CHART_EXPORT ChartPieSeriesTheme : public QObject
{
public:
    explicit ChartPieSeriesTheme(QObject *parent);
    ~ChartPieSeriesTheme() override;
    void extractXML(const QDomElement &element);
    void resetAllElements();

    QColor borderColor;
};

// The default colours, fills and corner rounding of one chart, read from
// one of the twelve built-in theme files or from any file of that form.
class ZARVEL_CHART_EXPORT ChartTheme : public QObject
{
public:
    // The built-in themes, by the value of Chart::Theme.
    enum
    {
        ThemeCount = 12
    };

    explicit ChartTheme(QObject *parent);
    ~ChartTheme() override;

    // The current theme value.
    int theme() const;
    // Loads the built-in file of a value 0 to 11; any other value is only
    // stored. Nothing happens for the current value.
    void setTheme(int theme);
    // The built-in file of a theme value, empty for other values.
    static QString themeFileName(int theme);

    // Replaces every value by the file's. A file that cannot be read or is
    // not a well-formed theme file leaves the current values as they are,
    // returns false and tells why in errorString(). Elements and values it
    // does not know are skipped. When the parent is a widget, it is updated.
    bool loadTheme(const QString &fileName);
    // The same for a document already in memory.
    bool loadThemeData(const QByteArray &data);
    // Why the last load failed; empty after a successful one.
    QString errorString() const;

    void extractXML(const QDomElement &root);
    // Every colour invalid, every rounding 0, every fill without brush; the
    // palette is kept.
    void resetAllElements();

    ChartAreas2DTheme *area2DTheme() const;
    ChartFrameTheme *frameTheme() const;
    ChartSeriesTheme *seriesTheme() const;
    ChartPieSeriesTheme *pieTheme() const;
    ChartPalette *chartPalette() const;

    static QColor lightColor(const QColor &color);
    // The theme of the chart that object is, or lies in; null outside a chart.
    static ChartTheme *themeTopParent(const QObject *object);

private:
    ZVL_DECLARE_PRIVATE(ChartTheme)
    Q_DISABLE_COPY(ChartTheme)
};

#endif
