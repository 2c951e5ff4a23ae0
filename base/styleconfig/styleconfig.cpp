// SPDX-License-Identifier: MIT
#include "styleconfig.h"
#include "styleconfigindex_p.h"
#include <zarvelbaselogging_p.h>
#include "styleconfigreader_p.h"

#include <zarveldpi.h>
#include <zarveldpi_p.h>

#include <QtCore/qfile.h>
#include <QtCore/qloggingcategory.h>
#include <QtGui/qpixmapcache.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qwidget.h>

namespace
{
// The groups a palette really stores. QPalette::All is missing because in the tables it serves as
// a fallback, which resolveBrush() handles.
const QPalette::ColorGroup paletteGroups[] = { QPalette::Active, QPalette::Disabled, QPalette::Inactive };

using ZvlStyleConfigKeys::findClass;
using ZvlStyleConfigKeys::suitePrefix;

// Meta-objects give class names as char pointers, the tables use QString. The inner call does not
// come back here, since a QString does not convert to const char *.
template <typename Table>
typename Table::const_iterator findClass(const Table &table, const char *metaClassName)
{
    return findClass(table, QString::fromLatin1(metaClassName));
}

// The brush of a role: the exact group, else the group for all, else the
// active group; false when the table has none of them.
bool resolveBrush(const StyleConfig::PaletteTable &table, QPalette::ColorGroup group, QPalette::ColorRole role,
                  QBrush &brush)
{
    // Writes to brush only on a hit, so a failed search leaves the caller's brush as it was.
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
    return group != QPalette::Active && lookup(QPalette::Active);
}

// Roles the table does not resolve are left untouched, so they are not marked as set in the
// palette and Qt can still inherit them. A single role stored under All is written three times,
// once per group.
bool applyTable(const StyleConfig::PaletteTable &table, QPalette &palette)
{
    bool changed = false;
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

// The palette of one stored key; false when the key sets no brush.
bool widgetPalette(const StyleConfig &config, const QString &key, QPalette &palette)
{
    // Looks the key up exactly as stored, while classPalette() goes through findClass().
    const auto it = config.widgets.constFind(key);
    return it != config.widgets.constEnd() && applyTable(it->palette, palette);
}

bool classPalette(const StyleConfig &config, const char *metaClassName, QPalette &palette)
{
    const auto it = findClass(config.widgets, metaClassName);
    return it != config.widgets.constEnd() && applyTable(it->palette, palette);
}

// Takes the stored group and role literally, with no fallback to All or Active, unlike
// resolveBrush(). The two callers differ in what they do when it returns false.
bool exactSubControlBrush(const StyleConfig &config, const QString &className, const QString &subControlId,
                          QPalette::ColorGroup group, QPalette::ColorRole role, QBrush &brush)
{
    const auto widgetIt = findClass(config.widgets, className);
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

// Replaces the whole configuration. The old one is dropped before anything is checked, so each
// failure leaves empty tables, false as the result and a message in errorString().
bool StyleConfig::load(const QString &fileName, const QString &themeName)
{
    // Cached widget pixmaps were scaled from the files of the old configuration.
    QPixmapCache::clear();
    clear();
    m_errorString.clear();
    if (fileName.isEmpty()) {
        m_errorString = QStringLiteral("No style configuration folder given");
        return false;
    }

    // The file name is appended without a separator, so the folder has to end with one: "themes/"
    // with the theme "Default" gives "themes/default_styleconfig.xml", and any other theme name
    // gives "themes/styleconfig.xml".
    QFile file(fileName
               + (themeName == u"Default" ? QLatin1StringView("default_styleconfig.xml")
                                          : QLatin1StringView("styleconfig.xml")));
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        m_errorString = QStringLiteral("Cannot open %1: %2").arg(file.fileName(), file.errorString());
        qCWarning(lcZarvelBase, "StyleConfig: cannot open the style configuration %s", qPrintable(file.fileName()));
        return false;
    }

    // The reader works directly on this object, so its tables may be partly filled by the time
    // read() fails.
    StyleConfigReader reader(this, fileName, themeName);
    if (reader.read(&file))
        return true;

    // Half a configuration would mix the old look into the new one; a file
    // that does not read to its end configures nothing.
    clear();
    m_errorString = QStringLiteral("%1 was not loaded: %2").arg(file.fileName(), reader.errorString());
    qCWarning(lcZarvelBase, "StyleConfig: the style configuration %s was not loaded: %s", qPrintable(file.fileName()),
              qPrintable(reader.errorString()));
    return false;
}

QString StyleConfig::errorString() const
{
    return m_errorString;
}

// Empties the tables but leaves m_errorString and the pixmap cache alone; load() resets those
// itself. A table added to the class has to be cleared here too, or its entries would survive a
// change of theme.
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

// The class's own metric wins, then the global one, then defaultValue. ok tells a configured value
// from the default, even when the two are equal.
int StyleConfig::pixelMetric(const QWidget *widget, const QString &className, const QString &metricName,
                             int defaultValue, bool *ok) const
{
    if (ok != nullptr)
        *ok = false;
    if (metricName.isEmpty())
        return defaultValue;

    // The fallbacks below depend on a default-constructed PixelMetricData holding ZVL_UNSET_VALUE,
    // because that is what remains when the class or the metric is not found.
    PixelMetricData data;
    const auto classIt = findClass(widgetPixelMetrics, className);
    if (classIt != widgetPixelMetrics.constEnd())
        data = classIt->value(metricName);
    if (data.value == ZVL_UNSET_VALUE)
        data = globalPixelMetrics.value(metricName);
    // The default goes back as the caller passed it, without DPI scaling.
    if (data.value == ZVL_UNSET_VALUE)
        return defaultValue;
    if (ok != nullptr)
        *ok = true;
    // At a factor of 1.25 a stored 8 becomes 10 if it is marked scalable and stays 8 if not.
    return data.scalableDpi ? zvl_DPIScaled(data.value, widget) : data.value;
}

// Searches in the same order as pixelMetric(), but has no ok flag: a caller that must notice a
// missing hint has to pass a default that cannot occur as a value.
int StyleConfig::styleHint(const QString &className, const QString &hintName, int defaultValue) const
{
    if (hintName.isEmpty())
        return defaultValue;
    const auto classIt = findClass(widgetStyleHints, className);
    if (classIt != widgetStyleHints.constEnd()) {
        // A class entry without this hint does not end the search; the global table is still
        // asked.
        const int value = classIt->value(hintName, ZVL_UNSET_VALUE);
        if (value != ZVL_UNSET_VALUE)
            return value;
    }
    const int value = globalStyleHints.value(hintName, ZVL_UNSET_VALUE);
    return value != ZVL_UNSET_VALUE ? value : defaultValue;
}

// An unknown key gives a default-constructed palette, the same as a key that sets no brush.
QPalette StyleConfig::getWidgetPalette(const QString &key) const
{
    QPalette palette;
    widgetPalette(*this, key, palette);
    return palette;
}

QPalette StyleConfig::getWidgetPalette(QWidget *widget) const
{
    if (widget != nullptr) {
        // Walks from the widget's own class towards its bases and stops before QObject. The first
        // class that sets at least one brush supplies the whole palette; brushes of its bases are
        // not merged in. A class configured without brushes does not end the walk.
        for (const QMetaObject *mo = widget->metaObject(); mo != nullptr && mo != &QObject::staticMetaObject;
             mo = mo->superClass()) {
            QPalette palette;
            if (classPalette(*this, mo->className(), palette))
                return palette;
        }
    }
    return QPalette();
}

// Changes one role of one group, and leaves the palette alone when the global table has nothing
// for it.
void StyleConfig::setPaletteFromGlobal(QPalette::ColorGroup group, QPalette::ColorRole role, QPalette &palette) const
{
    QBrush brush;
    if (resolveBrush(globalPalette, group, role, brush))
        palette.setBrush(group, role, brush);
}

// Keyed by meta-object class names, as QApplication::setPalette matches them.
// A key that the lookups never reach (a name also filed with the prefix, or
// the bare prefix) gives no entry, here as in every other lookup.
QMap<QString, QPalette> StyleConfig::getPaletteList() const
{
    QMap<QString, QPalette> list;
    for (auto it = widgets.constBegin(); it != widgets.constEnd(); ++it) {
        if (it.key() == suitePrefix() || findClass(widgets, it.key()) != it)
            continue;
        QPalette palette;
        // Classes configured without brushes are left out, so the list does not hand out empty
        // palettes for them.
        if (applyTable(it->palette, palette))
            list.insert(QString::fromLatin1(getMetaObjectClassName(it.key())), palette);
    }
    return list;
}

// Both settings have three states: -1 leaves the widget as it is, 1 switches on and any other
// value switches off.
void StyleConfig::setWidgetAttribute(QWidget *widget, const WidgetData &data)
{
    if (widget == nullptr)
        return;
    if (data.hover != -1)
        widget->setAttribute(Qt::WA_Hover, data.hover == 1);
    if (data.autoFillBackground != -1)
        widget->setAutoFillBackground(data.autoFillBackground == 1);
}

void StyleConfig::updateWidgetAttribute(QWidget *widget)
{
    if (widget == nullptr || widgets.isEmpty())
        return;
    // Prepending while walking up puts the root class first. A derived class that stores -1 keeps
    // what its base set: with hover 1 in the base and -1 in the derived class, hover stays on.
    QList<const QMetaObject *> chain;
    for (const QMetaObject *mo = widget->metaObject(); mo != nullptr; mo = mo->superClass())
        chain.prepend(mo);
    // Base classes first: the most derived configured class decides last.
    for (const QMetaObject *mo : std::as_const(chain)) {
        const auto it = findClass(widgets, mo->className());
        if (it != widgets.constEnd())
            setWidgetAttribute(widget, *it);
    }
}

// An empty class or sub-control name gives an empty brush at once. Otherwise a missing entry falls
// back to the application's palette for the class, so the caller still gets something to paint
// with.
QBrush StyleConfig::brushSubControl(const QString &className, const QString &subControlId, QPalette::ColorGroup group,
                                    QPalette::ColorRole role) const
{
    if (className.isEmpty() || subControlId.isEmpty())
        return QBrush();
    QBrush brush;
    if (exactSubControlBrush(*this, className, subControlId, group, role, brush))
        return brush;
    // The temporary QByteArray lives until the end of the full expression, so the pointer stays
    // valid during the call.
    return QApplication::palette(getMetaObjectClassName(className).constData()).brush(group, role);
}

// Has no palette fallback, unlike brushSubControl(): an invalid colour tells the caller that
// nothing is configured.
QColor StyleConfig::colorSubControl(const QString &className, const QString &subControlId, QPalette::ColorGroup group,
                                    QPalette::ColorRole role) const
{
    if (className.isEmpty() || subControlId.isEmpty())
        return QColor();
    QBrush brush;
    if (exactSubControlBrush(*this, className, subControlId, group, role, brush))
        return brush.color();
    return QColor();
}

// Returns the first stored name that contains the size suffix for this widget, so the order of the
// stored names decides between several matches. When none contains it the result is empty; no
// other size is substituted.
QString StyleConfig::standardPixmapName(const QString &id, const QWidget *widget) const
{
    const auto it = standardPixmaps.constFind(id);
    if (it == standardPixmaps.constEnd())
        return QString();
    const QLatin1StringView suffix = zvl_sizeStepSuffix(widget);
    for (const QString &name : *it) {
        if (name.contains(suffix))
            return name;
    }
    return QString();
}

QColor StyleConfig::standardColorPixmap(uint state) const
{
    return colorStates.value(state);
}

QString StyleConfig::widgetPixmapName(const QString &key, const QString &id) const
{
    // A missing key or id yields an empty list rather than an inserted entry. Of several paths the
    // first is used.
    const QStringList paths = widgetPixmaps.value(key).value(id);
    return paths.isEmpty() ? QString() : paths.constFirst();
}

// The class name that QApplication and the meta-objects use for a key: the
// suite's classes carry no namespace in code.
QByteArray StyleConfig::getMetaObjectClassName(const QString &name) const
{
    // A bare prefix would leave an empty class name, which is why getPaletteList() skips that key.
    // Characters outside Latin-1 do not survive the conversion, so class names in the
    // configuration have to stay within it.
    if (name.startsWith(suitePrefix()))
        return name.mid(suitePrefix().size()).toLatin1();
    return name.toLatin1();
}
