// SPDX-License-Identifier: MIT
#ifndef STYLECONFIG_H
#define STYLECONFIG_H

#include <ZarvelBase/zarvelbase_global.h>

#include <QtCore/qbytearray.h>
#include <QtCore/qhash.h>
#include <QtCore/qmap.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtGui/qbrush.h>
#include <QtGui/qcolor.h>
#include <QtGui/qpalette.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// "No value here": what a configuration lookup holds for a metric or hint it
// was not given, and what the style's metric and hint hooks answer to send a
// call on to the next source.
#define ZVL_UNSET_VALUE (-23576)

// What one style configuration file says for one theme, and the lookups that
// answer the style's questions from it. Every lookup falls back to the
// caller's default when the tables hold nothing for it.
//
// The per-class tables are keyed as the files name classes: the suite's
// classes as "Zarvel::" + class name, any other class (Qt's, an
// application's) by its meta-object class name as it is. The suite's classes
// live in the global namespace, so a lookup by class name takes the
// "Zarvel::" entry where the file has one and the name as it is otherwise.
class ZARVEL_BASE_EXPORT StyleConfig
{
public:
    struct PixelMetricData
    {
        int value = ZVL_UNSET_VALUE;
        bool scalableDpi = true;
    };

    using PaletteTable = QHash<QPalette::ColorGroup, QHash<QPalette::ColorRole, QBrush>>;

    struct WidgetData
    {
        PaletteTable palette;
        QHash<QString, PaletteTable> subControls;
        int hover = -1;
        int autoFillBackground = -1;
    };

public:
    StyleConfig();
    ~StyleConfig();

    // False when the file cannot be opened or does not read to its end,
    // which configures nothing; errorString() then says why.
    bool load(const QString &fileName, const QString &themeName);
    QString errorString() const;
    void clear();

    int pixelMetric(const QWidget *widget, const QString &className, const QString &metricName, int defaultValue,
                    bool *ok = nullptr) const;
    int styleHint(const QString &className, const QString &hintName, int defaultValue) const;
    QPalette getWidgetPalette(const QString &key) const;
    QPalette getWidgetPalette(QWidget *widget) const;
    void setPaletteFromGlobal(QPalette::ColorGroup group, QPalette::ColorRole role, QPalette &palette) const;
    QMap<QString, QPalette> getPaletteList() const;
    void setWidgetAttribute(QWidget *widget, const WidgetData &data);
    void updateWidgetAttribute(QWidget *widget);
    QBrush brushSubControl(const QString &className, const QString &subControlId, QPalette::ColorGroup group,
                           QPalette::ColorRole role) const;
    QColor colorSubControl(const QString &className, const QString &subControlId, QPalette::ColorGroup group,
                           QPalette::ColorRole role) const;
    QString standardPixmapName(const QString &id, const QWidget *widget) const;
    QColor standardColorPixmap(uint state) const;
    QString widgetPixmapName(const QString &key, const QString &id) const;
    QByteArray getMetaObjectClassName(const QString &name) const;

public:
    PaletteTable globalPalette;
    QHash<uint, QColor> colorStates;
    QHash<QString, QStringList> standardPixmaps;
    QHash<QString, int> globalStyleHints;
    QHash<QString, PixelMetricData> globalPixelMetrics;
    QHash<QString, QHash<QString, QStringList>> widgetPixmaps;
    QHash<QString, QHash<QString, int>> widgetStyleHints;
    QHash<QString, QHash<QString, PixelMetricData>> widgetPixelMetrics;
    QHash<QString, WidgetData> widgets;

private:
    QString m_errorString;
};

#endif // STYLECONFIG_H
