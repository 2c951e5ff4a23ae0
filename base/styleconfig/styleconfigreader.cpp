// SPDX-License-Identifier: MIT
#include "styleconfigreader_p.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qiodevice.h>

namespace
{
// Reads a style configuration from XML and fills the tables of a StyleConfig for one theme. read()
// checks the root element and hands over to readStyle(), which sends each "global" and "widget"
// element down to the reader for its kind of content. All of them share the one stream, m_xml, so
// each must consume its element up to the end tag, by reading or by skipping, before it returns;
// otherwise the caller's loop would go on at the wrong depth. Theme-dependent elements are dropped
// while reading, so the tables never record which theme an entry came from.
QPalette::ColorGroup colorGroupFromName(QStringView name)
{
    if (name == u"Disabled")
        return QPalette::Disabled;
    if (name == u"Inactive")
        return QPalette::Inactive;
    // These last three are stored as table keys of their own; the reader does not spread "All"
    // over the real groups.
    if (name == u"NColorGroups")
        return QPalette::NColorGroups;
    if (name == u"Current")
        return QPalette::Current;
    if (name == u"All")
        return QPalette::All;
    // "Normal", "Active" and every name we do not know.
    return QPalette::Active;
}

// -1 for a name that is no role a palette can hold: such colours are read
// and dropped, so no brush ever lands outside the palette's range.
int colorRoleFromName(QStringView name)
{
    static const struct
    {
        const char16_t *name;
        QPalette::ColorRole role;
    } roles[] = {
        { u"WindowText", QPalette::WindowText },
        { u"Button", QPalette::Button },
        { u"Light", QPalette::Light },
        { u"Midlight", QPalette::Midlight },
        { u"Dark", QPalette::Dark },
        { u"Mid", QPalette::Mid },
        { u"Text", QPalette::Text },
        { u"BrightText", QPalette::BrightText },
        { u"ButtonText", QPalette::ButtonText },
        { u"Base", QPalette::Base },
        { u"Window", QPalette::Window },
        { u"Shadow", QPalette::Shadow },
        { u"Highlight", QPalette::Highlight },
        { u"HighlightedText", QPalette::HighlightedText },
        { u"Link", QPalette::Link },
        { u"LinkVisited", QPalette::LinkVisited },
        { u"AlternateBase", QPalette::AlternateBase },
        { u"ToolTipBase", QPalette::ToolTipBase },
        { u"ToolTipText", QPalette::ToolTipText },
        { u"PlaceholderText", QPalette::PlaceholderText },
    };
    // The comparison is exact, case included, so "window" finds no role and gives -1.
    for (const auto &entry : roles) {
        if (name == QStringView(entry.name))
            return entry.role;
    }
    return -1;
}

uint colorStateFromName(QStringView name)
{
    // The position in this list is the key used in colorStates, so the order must not change:
    // "Black" is 0, "White" is 3, "Color3" is 9. Unknown names all share 10, one past the end.
    static const char16_t *const states[]
        = { u"Black", u"Gray", u"LtGray", u"White", u"DkGray", u"Black2", u"Color0", u"Color1", u"Color2", u"Color3" };
    for (uint i = 0; i < sizeof(states) / sizeof(states[0]); ++i) {
        if (name == QStringView(states[i]))
            return i;
    }
    return 10;
}

// Absent or empty: unset (-1); "true": 1; anything else: 0.
int tristateFromAttribute(QStringView value)
{
    if (value.isEmpty())
        return -1;
    // Only the exact text "true" counts; "True" and "1" both give 0.
    return value == u"true" ? 1 : 0;
}

// Text that is not a decimal int, such as "12px" or a number too large for int, gives 0. The entry
// then counts as set to 0 rather than as unset, so it hides the caller's default.
int integerFromText(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}
} // namespace

// The configuration is filled in place through the pointer and must outlive the reader. The file
// name is not opened here; it serves as the start of widget image paths.
StyleConfigReader::StyleConfigReader(StyleConfig *config, const QString &fileName, const QString &themeName)
    : m_fileName(fileName)
    , m_themeName(themeName)
    , m_config(config)
{ }

// An error raised at any depth ends every readNextStartElement() loop above it, so one check at
// the end covers the whole read. Entries stored before the error are not taken back here.
bool StyleConfigReader::read(QIODevice *device)
{
    m_xml.setDevice(device);
    if (m_xml.readNextStartElement()) {
        // The version is compared as text, so "1" or "1.00" is refused.
        if (m_xml.name() == u"STYLE" && m_xml.attributes().value(u"version") == u"1.0")
            readStyle();
        else
            m_xml.raiseError(QObject::tr("The file is not an STYLE version 1.0 file."));
    }
    return !m_xml.hasError();
}

QString StyleConfigReader::errorString() const
{
    // The position is where the stream stands now, so this has to be asked before the reader is
    // used for anything else.
    return QObject::tr("%1\nLine %2, column %3")
        .arg(m_xml.errorString())
        .arg(m_xml.lineNumber())
        .arg(m_xml.columnNumber());
}

// A theme list names themes separated by ",", compared exactly; an empty name
// (an empty list, or an empty current theme) never matches.
bool StyleConfigReader::isCurrentTheme(QStringView themes) const
{
    if (m_themeName.isEmpty())
        return false;
    // Spaces are not trimmed: for the theme "light", the list "dark,light" matches but "dark,
    // light" does not.
    for (QStringView theme : themes.tokenize(u',')) {
        if (theme == m_themeName)
            return true;
    }
    return false;
}

void StyleConfigReader::readStyle()
{
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == u"widget")
            readWidget();
        else if (m_xml.name() == u"global")
            readGlobal();
        else
            m_xml.skipCurrentElement();
    }
}

// The same readers serve the global and the per-class tables; the table passed in decides where
// the values go. A repeated element adds to what is there, and a later value for the same name
// wins.
void StyleConfigReader::readGlobal()
{
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == u"standardPixmap")
            readStandardPixmap();
        else if (m_xml.name() == u"styleHint")
            readStyleHint(m_config->globalStyleHints);
        else if (m_xml.name() == u"pixelMetric")
            readPixelMetric(m_config->globalPixelMetrics);
        else if (m_xml.name() == u"palette")
            readPalette(m_config->globalPalette);
        else
            m_xml.skipCurrentElement();
    }
}

void StyleConfigReader::readWidget()
{
    const QXmlStreamAttributes attributes = m_xml.attributes();
    const QString key = attributes.value(u"className").toString();
    StyleConfig::WidgetData data;
    data.hover = tristateFromAttribute(attributes.value(u"hover"));
    data.autoFillBackground = tristateFromAttribute(attributes.value(u"autoFillBackground"));

    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == u"palette")
            readPalette(data.palette);
        else if (m_xml.name() == u"subControl")
            readSubControl(data.subControls);
        else if (m_xml.name() == u"pixelMetric")
            readPixelMetric(m_config->widgetPixelMetrics[key]);
        else if (m_xml.name() == u"styleHint")
            readStyleHint(m_config->widgetStyleHints[key]);
        else if (m_xml.name() == u"pixmaps")
            readWidgetPixmap(m_config->widgetPixmaps[key]);
        else
            m_xml.skipCurrentElement();
    }
    // A later element of the same class replaces the record whole; its
    // metrics, hints and pixmaps merge into the tables above instead.
    m_config->widgets.insert(key, data);
}

void StyleConfigReader::readPalette(PaletteTable &palette)
{
    // Skipping the whole element keeps the stream in step and leaves the table untouched, so an
    // earlier palette of the current theme survives.
    if (!isCurrentTheme(m_xml.attributes().value(u"theme"))) {
        m_xml.skipCurrentElement();
        return;
    }
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == u"colors")
            readColors(palette);
        else
            m_xml.skipCurrentElement();
    }
}

void StyleConfigReader::readColors(PaletteTable &palette)
{
    const QPalette::ColorGroup group = colorGroupFromName(m_xml.attributes().value(u"colorGroup"));
    QHash<QPalette::ColorRole, QBrush> roles;
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != u"color") {
            m_xml.skipCurrentElement();
            continue;
        }
        // The attribute is read before the text because readElementText() moves the stream on to
        // the end tag, where there are no attributes.
        const int role = colorRoleFromName(m_xml.attributes().value(u"colorRole"));
        // The text is read even for an unknown role, since the element has to be consumed either
        // way. A child element inside it is an error that fails the whole read.
        const QString text = m_xml.readElementText();
        if (role >= 0)
            roles.insert(QPalette::ColorRole(role), QBrush(QColor::fromString(text), Qt::SolidPattern));
    }
    // The group's roles are those of the last "colors" element for it.
    palette.insert(group, roles);
}

void StyleConfigReader::readSubControl(QHash<QString, PaletteTable> &subControls)
{
    const QString id = m_xml.attributes().value(u"id").toString();
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != u"palette") {
            m_xml.skipCurrentElement();
            continue;
        }
        // A fresh table for each palette makes a matching one replace the id's earlier table
        // whole, instead of merging with it group by group.
        PaletteTable palette;
        readPalette(palette);
        // A palette of another theme leaves the id's earlier one in place.
        if (!palette.isEmpty())
            subControls.insert(id, palette);
    }
}

void StyleConfigReader::readPixelMetric(QHash<QString, StyleConfig::PixelMetricData> &metrics)
{
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != u"metric") {
            m_xml.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = m_xml.attributes();
        const QString name = attributes.value(u"number").toString();
        StyleConfig::PixelMetricData data;
        // Without the attribute the metric keeps the default and scales with the DPI; any text
        // other than "true" turns scaling off.
        const QStringView scalable = attributes.value(u"scalableDpi");
        if (!scalable.isEmpty())
            data.scalableDpi = scalable == u"true";
        data.value = integerFromText(m_xml.readElementText());
        metrics.insert(name, data);
    }
}

void StyleConfigReader::readStyleHint(QHash<QString, int> &hints)
{
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != u"hint") {
            m_xml.skipCurrentElement();
            continue;
        }
        // The name is copied out before readElementText() moves the stream past the start tag.
        const QString name = m_xml.attributes().value(u"number").toString();
        hints.insert(name, integerFromText(m_xml.readElementText()));
    }
}

void StyleConfigReader::readStandardPixmap()
{
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() == u"colorState") {
            const QXmlStreamAttributes attributes = m_xml.attributes();
            const QStringView theme = attributes.value(u"theme");
            // Unlike isCurrentTheme(), this takes a single name and not a list: with the current
            // theme "dark", the value "dark,light" does not match.
            if (m_themeName.isEmpty() || theme != m_themeName) {
                m_xml.skipCurrentElement();
                continue;
            }
            const uint state = colorStateFromName(attributes.value(u"state"));
            m_config->colorStates.insert(state, QColor::fromString(m_xml.readElementText()));
        } else if (m_xml.name() == u"pixmap") {
            // The files are listed after the colours of the theme they serve:
            // without a colour of the current theme there is nothing to paint.
            if (m_config->colorStates.isEmpty()) {
                m_xml.skipCurrentElement();
                continue;
            }
            const QString id = m_xml.attributes().value(u"id").toString();
            // An id may have several files; they are kept in the order of the document.
            m_config->standardPixmaps[id].append(m_xml.readElementText());
        } else {
            m_xml.skipCurrentElement();
        }
    }
}

void StyleConfigReader::readWidgetPixmap(QHash<QString, QStringList> &pixmaps)
{
    while (m_xml.readNextStartElement()) {
        if (m_xml.name() != u"pixmap") {
            m_xml.skipCurrentElement();
            continue;
        }
        const QXmlStreamAttributes attributes = m_xml.attributes();
        if (!isCurrentTheme(attributes.value(u"theme"))) {
            m_xml.skipCurrentElement();
            continue;
        }
        const QString id = attributes.value(u"id").toString();
        // The parts are joined as plain text, and the only separator added is the one after the
        // theme. With the file name "s/", the theme "dark" and the text "a.png" the path is
        // "s/dark/a.png"; with the theme "Single" it is "s/a.png".
        QString path = m_fileName;
        // A style with a single theme keeps its images beside the file.
        if (m_themeName != u"Single")
            path += m_themeName + QLatin1Char('/');
        path += m_xml.readElementText();
        pixmaps[id].append(path);
    }
}
