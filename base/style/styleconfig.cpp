/*
 * Keeps style settings by class name and answers lookups for palettes, pixel metrics, style hints,
 * pixmap names and widget attributes. Metrics and hints are looked up for the class first, then in
 * the global table, and end at the caller's default. Those lookups and the sub-control ones
 * complete short class names through classKey(), while the palette and attribute functions use the
 * key as it stands. The tables are shared by all lookups, and load() empties them together with
 * the pixmap cache.
 */
#include "styleconfig.h"

#include "commonstyle_p.h"

#include <zarveldpi.h>

#include <QtGui/qpixmapcache.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qwidget.h>

namespace
{
// Marks a missing entry, so a metric or hint configured with this very number reads as missing.
// pixelMetric() relies on a default-constructed PixelMetricData holding it.
constexpr int unsetValue = -23576;
const QPalette::ColorGroup paletteGroups[] = { QPalette::Active, QPalette::Disabled, QPalette::Inactive };

// Turns RibbonBar into Zarvel::RibbonBar and leaves QComboBox alone. The test looks at the first
// letter only, so a library class starting with Q must be passed with its namespace.
QString classKey(const QString &name)
{
    if (name.startsWith(QLatin1Char('Q')) || name.startsWith(QLatin1String("Zarvel::")))
        return name;
    return QLatin1String("Zarvel::") + name;
}

// The brush of a role: the exact group, else the group for all, else the
// active group; false when the table has none of them.
bool resolveBrush(const StyleConfig::PaletteTable &table, QPalette::ColorGroup group, QPalette::ColorRole role,
                  QBrush &brush)
{
    // Writes to brush on success alone, so a failed attempt leaves the caller's value untouched.
    const auto lookup = [&](QPalette::ColorGroup g) {
        const auto groupIt = table.constFind(g);
        if (groupIt == table.constEnd())
            return false;
        const auto roleIt = groupIt->constFind(role);
        if (roleIt == groupIt->constEnd())
            return false;
        brush = *roleIt;
        return true;
    };
    if (lookup(group) || lookup(QPalette::All))
        return true;
    // For the active group the first lookup has already failed, so it is not repeated.
    return group != QPalette::Active && lookup(QPalette::Active);
}

bool applyTable(const StyleConfig::PaletteTable &table, QPalette &palette)
{
    bool changed = false;
    // The fallback runs for each group, so a table with nothing but an active window brush sets
    // that brush for the disabled and inactive groups as well.
    for (QPalette::ColorGroup group : paletteGroups) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            QBrush brush;
            if (resolveBrush(table, group, QPalette::ColorRole(role), brush)) {
                palette.setBrush(group, QPalette::ColorRole(role), brush);
                changed = true;
            }
        }
    }
    return changed;
}

// Unlike resolveBrush(), this has no fallback to another group: the class, sub-control, group and
// role must all be present.
bool exactSubControlBrush(const StyleConfig &config, const QString &className, const QString &subControlId,
                          QPalette::ColorGroup group, QPalette::ColorRole role, QBrush &brush)
{
    const auto widgetIt = config.widgets.constFind(classKey(className));
    if (widgetIt == config.widgets.constEnd())
        return false;
    const auto subIt = widgetIt->subControls.constFind(subControlId);
    if (subIt == widgetIt->subControls.constEnd())
        return false;
    const auto groupIt = subIt->constFind(group);
    if (groupIt == subIt->constEnd())
        return false;
    const auto roleIt = groupIt->constFind(role);
    if (roleIt == groupIt->constEnd())
        return false;
    brush = *roleIt;
    return true;
}
} // namespace

StyleConfig::StyleConfig() = default;
StyleConfig::~StyleConfig() = default;

bool StyleConfig::load(const QString &fileName, const QString &themeName)
{
    Q_UNUSED(fileName);
    Q_UNUSED(themeName);
    // Pixmaps cached under the old settings would otherwise go on being used. The cache belongs to
    // the whole application, so other users lose their entries too.
    QPixmapCache::clear();
    clear();
    // The reader of configuration files is not part of the library yet:
    // nothing is configured, and every lookup answers with its default.
    return false;
}

void StyleConfig::clear()
{
    globalPalette.clear();
    colorStates.clear();
    standardPixmaps.clear();
    globalStyleHints.clear();
    globalPixelMetrics.clear();
    widgetPixmaps.clear();
    widgetStyleHints.clear();
    widgetPixelMetrics.clear();
    widgets.clear();
}

int StyleConfig::pixelMetric(const QWidget *widget, const QString &className, const QString &metricName,
                             int defaultValue, bool *ok) const
{
    // Cleared first, so that each early return reports a value that was not configured.
    if (ok != nullptr)
        *ok = false;
    if (metricName.isEmpty())
        return defaultValue;

    PixelMetricData data;
    const auto classIt = widgetPixelMetrics.constFind(classKey(className));
    // value() gives a default-constructed entry for an unknown name, which sends the lookup on to
    // the global table.
    if (classIt != widgetPixelMetrics.constEnd())
        data = classIt->value(metricName);
    if (data.value == unsetValue)
        data = globalPixelMetrics.value(metricName);
    if (data.value == unsetValue)
        return defaultValue;
    if (ok != nullptr)
        *ok = true;
    // Scaling applies to configured values alone; defaultValue is returned as passed, so the
    // caller must have scaled it if needed.
    return data.scalableDpi ? CommonStylePrivate::dpiScaled(data.value, widget) : data.value;
}

int StyleConfig::styleHint(const QString &className, const QString &hintName, int defaultValue) const
{
    if (hintName.isEmpty())
        return defaultValue;
    const auto classIt = widgetStyleHints.constFind(classKey(className));
    if (classIt != widgetStyleHints.constEnd()) {
        // Asking with the marker as default lets 0 and -1 count as configured hints.
        const int value = classIt->value(hintName, unsetValue);
        if (value != unsetValue)
            return value;
    }
    const int value = globalStyleHints.value(hintName, unsetValue);
    return value != unsetValue ? value : defaultValue;
}

QPalette StyleConfig::getWidgetPalette(const QString &key) const
{
    QPalette palette;
    const auto it = widgets.constFind(key);
    if (it != widgets.constEnd())
        applyTable(it->palette, palette);
    return palette;
}

QPalette StyleConfig::getWidgetPalette(QWidget *widget) const
{
    if (widget != nullptr) {
        // Goes from the most derived class towards the bases, and the first class with a palette
        // wins outright; palettes of several classes are not merged.
        for (const QMetaObject *mo = widget->metaObject(); mo != nullptr && mo != &QObject::staticMetaObject;
             mo = mo->superClass()) {
            const QPalette palette = getWidgetPalette(QString::fromLatin1(mo->className()));
            // Setting a brush detaches the palette from the default data, so one that still shares
            // that data had nothing configured.
            if (!palette.isCopyOf(QPalette()))
                return palette;
        }
    }
    return QPalette();
}

void StyleConfig::setPaletteFromGlobal(QPalette::ColorGroup group, QPalette::ColorRole role, QPalette &palette) const
{
    QBrush brush;
    if (resolveBrush(globalPalette, group, role, brush))
        palette.setBrush(group, role, brush);
}

QMap<QString, QPalette> StyleConfig::getPaletteList() const
{
    QMap<QString, QPalette> list;
    for (auto it = widgets.constBegin(); it != widgets.constEnd(); ++it) {
        QPalette palette;
        // Classes whose table sets no brush are left out, so the list does not carry plain default
        // palettes.
        if (applyTable(it->palette, palette))
            list.insert(it.key(), palette);
    }
    return list;
}

void StyleConfig::setWidgetAttribute(QWidget *widget, const WidgetData &data)
{
    if (widget == nullptr)
        return;
    // Here -1 means not configured and leaves the widget as it is; 1 switches the attribute on,
    // and other values switch it off.
    if (data.hover != -1)
        widget->setAttribute(Qt::WA_Hover, data.hover == 1);
    if (data.autoFillBackground != -1)
        widget->setAutoFillBackground(data.autoFillBackground == 1);
}

void StyleConfig::updateWidgetAttribute(QWidget *widget)
{
    if (widget == nullptr || widgets.isEmpty())
        return;
    QList<const QMetaObject *> chain;
    // Prepending puts the base classes first, so a derived class is applied later and overrides
    // them. If QWidget turns hover off and QPushButton turns it on, a push button ends with hover
    // on.
    for (const QMetaObject *mo = widget->metaObject(); mo != nullptr; mo = mo->superClass())
        chain.prepend(mo);
    for (const QMetaObject *mo : std::as_const(chain)) {
        const auto it = widgets.constFind(QString::fromLatin1(mo->className()));
        if (it != widgets.constEnd())
            setWidgetAttribute(widget, *it);
    }
}

QBrush StyleConfig::brushSubControl(const QString &className, const QString &subControlId,
                                    QPalette::ColorGroup group, QPalette::ColorRole role) const
{
    if (className.isEmpty() || subControlId.isEmpty())
        return QBrush();
    QBrush brush;
    if (exactSubControlBrush(*this, className, subControlId, group, role, brush))
        return brush;
    // Without a brush of its own, the sub-control takes the one from the application's palette for
    // the class. The temporary Latin-1 array lives until the end of this statement, which covers
    // the call.
    return QApplication::palette(classKey(className).toLatin1().constData()).brush(group, role);
}

QColor StyleConfig::colorSubControl(const QString &className, const QString &subControlId,
                                    QPalette::ColorGroup group, QPalette::ColorRole role) const
{
    if (className.isEmpty() || subControlId.isEmpty())
        return QColor();
    QBrush brush;
    if (exactSubControlBrush(*this, className, subControlId, group, role, brush))
        return brush.color();
    // There is no fallback to the application palette here, so an invalid colour tells the caller
    // that nothing is configured.
    return QColor();
}

QString StyleConfig::standardPixmapName(const QString &id, const QWidget *widget) const
{
    const auto it = standardPixmaps.constFind(id);
    if (it == standardPixmaps.constEnd())
        return QString();
    const int s = zvl_DPIScaled(QSize(10, 10), widget).width();
    // Picks the image size that suits the screen: a scaled side of 10 takes 9x9, 15 takes 13x13
    // and 20 takes 18x18. If no configured name contains that size, the result is empty, even when
    // other sizes exist.
    const QLatin1String suffix(s > 17 ? "18x18.png" : s > 12 ? "13x13.png" : s > 10 ? "11x11.png" : "9x9.png");
    for (const QString &name : *it) {
        if (name.contains(suffix))
            return name;
    }
    return QString();
}

QColor StyleConfig::standardColorPixmap(uint state) const
{
    // An unknown state gives an invalid colour.
    return colorStates.value(state);
}

QString StyleConfig::widgetPixmapName(const QString &key, const QString &id) const
{
    // A missing key or id gives an empty list at either step, so no separate checks are needed.
    // The first path wins.
    const QStringList paths = widgetPixmaps.value(key).value(id);
    return paths.isEmpty() ? QString() : paths.constFirst();
}

QByteArray StyleConfig::getMetaObjectClassName(const QString &name) const
{
    // The name is converted as it stands, without the namespace that classKey() would add.
    return name.toLatin1();
}
