// SPDX-License-Identifier: MIT
#include "charttheme.h"
#include "charttheme_p.h"
#include "chartdrawhelpers.h"
#include "chartpalette.h"

#include <zarvelchartlogging_p.h>

#include <QtCore/qfile.h>
#include <QtCore/qxmlstream.h>
#include <QtWidgets/qwidget.h>
#include <QtXml/qdom.h>

#include <algorithm>
#include <cstring>

namespace {
// Theme files are a few kilobytes; anything far beyond is not one.
constexpr qint64 MaxThemeFileSize = 4 * 1024 * 1024;
// Theme files nest a few levels; a document nested far deeper is refused
// before the DOM, whose tree code recurses over the depth, sees it.
constexpr int MaxThemeDepth = 64;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Two digits from text, or -1.
int hexPair(const char *text)
{
    // Reads two characters without looking at the length, so callers check it first. "1f" gives 1
    // * 16 + 15 = 31.
    const int high = hexDigit(text[0]);
    const int low = hexDigit(text[1]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

QColor rgb16(int red, int green, int blue, int alpha)
{
    // Widens 8 bits to 16 by repeating the byte: 255 * 257 = 65535 and 128 * 257 = 32896, or
    // 0x8080, so both ends of the range stay exact. The arguments have to lie in 0 to 255, or the
    // cast would cut them off.
    return QColor::fromRgba64(quint16(red * 257), quint16(green * 257), quint16(blue * 257), quint16(alpha * 257));
}

QDomElement child(const QDomElement &parent, const char *name)
{
    // A null parent gives a null child, so calls can be nested without checks in between; the read
    // functions then leave their target alone.
    return parent.firstChildElement(QLatin1String(name));
}

// Colour text: an empty text gives an invalid colour, unless emptyKeeps.
// A missing element changes nothing.
void readColor(const QDomElement &element, QColor &color, bool emptyKeeps = false)
{
    if (element.isNull())
        return;
    const QString text = element.text();
    if (text.isEmpty() && emptyKeeps)
        return;
    // Text that names no colour gives an invalid colour too, replacing the value held before.
    color = QColor::fromString(text);
}

// A label colour: the "alpha" attribute (0 when no integer) or 255.
void readLabelColor(const QDomElement &element, QColor &color)
{
    if (element.isNull())
        return;
    readColor(element, color, true);
    const QString alpha = element.attribute(QStringLiteral("alpha"));
    // Replaces any alpha from the colour text: "#80FF0000" without the attribute ends up opaque.
    // An attribute of "300" is limited to 255, and "abc" gives 0. When the text is empty, the
    // alpha goes onto the colour already held.
    color.setAlpha(alpha.isEmpty() ? 255 : std::clamp(alpha.toInt(), 0, 255));
}

QColor readHexColor(const QString &text)
{
    QColor color;
    // Nine characters are the longest form, '#' and eight digits. Named colours such as "red" are
    // not accepted here, unlike in readColor().
    if (text.isEmpty() || !text.startsWith(QLatin1Char('#')) || text.size() > 9)
        return color;
    QByteArray narrow;
    for (const QChar c : text) {
        // A character outside Latin-1 ends the text, and what precedes it is judged by its own
        // length.
        if (c.unicode() > 255)
            break;
        narrow.append(char(c.unicode()));
    }
    if (!zvl_get_hex_rgb(narrow.constData(), color))
        return QColor();
    return color;
}

void readHexColor(const QDomElement &element, QColor &color)
{
    // A missing element keeps the colour, but one that is present with empty or unreadable text
    // makes it invalid.
    if (!element.isNull())
        color = readHexColor(element.text());
}

// "first;second": one part sets the first colour, two both, any other count
// neither.
void readColorPair(const QDomElement &element, QColor &first, QColor &second)
{
    if (element.isNull())
        return;
    // Splitting an empty text still yields one empty part, so an empty element makes the first
    // colour invalid and leaves the second as it was.
    const QStringList parts = element.text().split(QLatin1Char(';'));
    if (parts.isEmpty() || parts.size() > 2)
        return;
    first = readHexColor(parts.at(0));
    if (parts.size() == 2)
        second = readHexColor(parts.at(1));
}

// The "round" attribute when not empty; 0 when it is no integer.
void readRounding(const QDomElement &element, int &rounded)
{
    if (element.isNull())
        return;
    const QString round = element.attribute(QStringLiteral("round"));
    if (!round.isEmpty())
        rounded = round.toInt();
}

// Indexed by the theme number, so the order is part of the interface: 0 is default.xml and 7
// azureoffice.xml. ThemeCount has to match the number of names, since surplus entries would be
// null pointers.
const char *const ThemeFiles[ChartTheme::ThemeCount] = {
    "default.xml", "office.xml",      "fire.xml",       "sunny.xml",      "blue.xml",     "gray.xml",
    "green.xml",   "azureoffice.xml", "bluesunny.xml",  "greengreen.xml", "graygray.xml", "blackblue.xml",
};
} // namespace

// Reads "#RRGGBB" or "#AARRGGBB", with alpha in front: "#80FF0000" is red with an alpha of 128. On
// false the colour is untouched. True does not promise a valid colour, because unreadable alpha
// digits give an invalid one.
bool zvl_get_hex_rgb(const char *text, QColor &color)
{
    if (!text || text[0] != '#')
        return false;
    const char *digits = text + 1;
    const size_t n = std::strlen(digits);
    if (n == 8) {
        const int red = hexPair(digits + 2);
        const int green = hexPair(digits + 4);
        const int blue = hexPair(digits + 6);
        if (red < 0 || green < 0 || blue < 0)
            return false;
        // Alpha is read after the colour digits, so a bad colour digit returns false whatever the
        // alpha holds; a bad alpha alone counts as read, with an invalid colour.
        const int alpha = hexPair(digits);
        if (alpha < 0) {
            color = QColor();
            return true;
        }
        color = rgb16(red, green, blue, alpha);
        return true;
    }
    if (n == 6) {
        const int red = hexPair(digits);
        const int green = hexPair(digits + 2);
        const int blue = hexPair(digits + 4);
        if (red < 0 || green < 0 || blue < 0)
            return false;
        color = rgb16(red, green, blue, 255);
        return true;
    }
    // Reached for lengths other than six and eight, such as "#" or "#FFF". The digits are not
    // looked at, and the result is opaque black.
    color = rgb16(0, 0, 0, 255);
    return true;
}

// ---------------------------------------------------------------------------

ChartTitleTheme::ChartTitleTheme(QObject *parent)
    : QObject(parent)
{
}

ChartTitleTheme::~ChartTitleTheme() = default;

void ChartTitleTheme::extractXML(const QDomElement &element)
{
    // Needs no null check of its own, as readColor() has one. An empty text keeps the colour,
    // which after a reset is the invalid one.
    readColor(element, textColor, true);
}

void ChartTitleTheme::resetAllElements()
{
    textColor = QColor();
}

ChartLegendTheme::ChartLegendTheme(QObject *parent)
    : QObject(parent)
    , fillHelper(new ChartFillDrawHelper(this))
{
}

ChartLegendTheme::~ChartLegendTheme() = default;

void ChartLegendTheme::extractXML(const QDomElement &element)
{
    // Returning early keeps the current values. Unset values come from resetAllElements(), which
    // has to run before this when a new theme replaces an old one.
    if (element.isNull())
        return;
    readColor(child(element, "TextColor"), textColor, true);
    fillHelper->extractXML(child(element, "Background"));
    // Without a Border element both lookups below give null elements, so the colour and the
    // rounding stay as they are.
    const QDomElement border = child(element, "Border");
    readColor(child(border, "Color"), borderColor);
    readRounding(child(border, "Rounded"), rounded);
}

void ChartLegendTheme::resetAllElements()
{
    textColor = QColor();
    // The helper is reset in place rather than replaced, so pointers to it stay usable across
    // theme changes.
    fillHelper->resetAllElements();
    borderColor = QColor();
    rounded = 0;
}

ChartFrameTheme::ChartFrameTheme(QObject *parent)
    : QObject(parent)
    , fillHelper(new ChartFillDrawHelper(this))
    , m_titleTheme(new ChartTitleTheme(this))
    , m_legendTheme(new ChartLegendTheme(this))
{
}

ChartFrameTheme::~ChartFrameTheme() = default;

void ChartFrameTheme::extractXML(const QDomElement &element)
{
    if (element.isNull())
        return;
    fillHelper->extractXML(child(element, "Background"));
    const QDomElement border = child(element, "Border");
    readColor(child(border, "Color"), borderColor);
    readRounding(child(border, "Rounded"), rounded);
    // Title and legend are nested in the same element as the frame's own values, so a theme
    // without that element leaves all three as they were.
    m_titleTheme->extractXML(child(element, "Title"));
    m_legendTheme->extractXML(child(element, "Legend"));
}

void ChartFrameTheme::resetAllElements()
{
    fillHelper->resetAllElements();
    borderColor = QColor();
    rounded = 0;
    m_titleTheme->resetAllElements();
    m_legendTheme->resetAllElements();
}

ChartAxisTheme::ChartAxisTheme(QObject *parent)
    : QObject(parent)
    , interlacedFillHelper(new ChartFillDrawHelper(this))
{
}

ChartAxisTheme::~ChartAxisTheme() = default;

void ChartAxisTheme::extractXML(const QDomElement &element)
{
    if (element.isNull())
        return;
    readColor(child(element, "Color"), color);
    // Pairs go through the hexadecimal reader, while the single colours of an axis go through
    // QColor::fromString(). A name such as "red" therefore works for Color but gives an invalid
    // colour here.
    readColorPair(child(element, "InterlacedColor"), interlacedColor, interlacedColor2);
    const QDomElement gridLines = child(element, "GridLines");
    readColor(child(gridLines, "Color"), gridLinesColor);
    readColor(child(gridLines, "MinorColor"), gridLinesMinorColor);
    readColor(child(child(element, "AxisLabel"), "TextColor"), axisLabelTextColor);
    readColor(child(child(element, "AxisTitle"), "TextColor"), axisTitleTextColor);
    const QDomElement constantLine = child(element, "ConstantLine");
    readColor(child(constantLine, "Color"), constantLineColor);
    readColor(child(constantLine, "TextColor"), constantLineTextColor);
    readColorPair(child(element, "StripColor"), stripColor, stripColor2);
}

void ChartAxisTheme::resetAllElements()
{
    // A colour added to this class has to join this list; otherwise a theme that does not mention
    // it would show the value of the theme loaded before.
    for (QColor *c : {&color, &interlacedColor, &interlacedColor2, &gridLinesColor, &gridLinesMinorColor,
                      &axisLabelTextColor, &axisTitleTextColor, &constantLineColor, &constantLineTextColor,
                      &stripColor, &stripColor2})
        *c = QColor();
    interlacedFillHelper->resetAllElements();
}

ChartAreas2DTheme::ChartAreas2DTheme(QObject *parent)
    : QObject(parent)
    , fillHelper(new ChartFillDrawHelper(this))
    , m_axisTheme(new ChartAxisTheme(this))
{
}

ChartAreas2DTheme::~ChartAreas2DTheme() = default;

void ChartAreas2DTheme::extractXML(const QDomElement &element)
{
    if (element.isNull())
        return;
    fillHelper->extractXML(child(element, "Background"));
    readColor(child(child(element, "Border"), "Color"), borderColor);
    m_axisTheme->extractXML(child(element, "Axis"));
}

void ChartAreas2DTheme::resetAllElements()
{
    borderColor = QColor();
    fillHelper->resetAllElements();
    m_axisTheme->resetAllElements();
}

ChartSeriesLabelTheme::ChartSeriesLabelTheme(QObject *parent)
    : QObject(parent)
{
}

ChartSeriesLabelTheme::~ChartSeriesLabelTheme() = default;

void ChartSeriesLabelTheme::extractXML(const QDomElement &element)
{
    if (element.isNull())
        return;
    // Background and border take their opacity from an "alpha" attribute; text and connector take
    // it from the colour text alone.
    readLabelColor(child(element, "BackgroundColor"), backgroundColor);
    readColor(child(element, "TextColor"), textColor, true);
    readLabelColor(child(element, "BorderColor"), borderColor);
    readColor(child(element, "ConnectorColor"), connectorColor, true);
}

void ChartSeriesLabelTheme::resetAllElements()
{
    backgroundColor = textColor = borderColor = connectorColor = QColor();
}

ChartSeriesTheme::ChartSeriesTheme(QObject *parent)
    : QObject(parent)
    , m_labelTheme(new ChartSeriesLabelTheme(this))
{
}

ChartSeriesTheme::~ChartSeriesTheme() = default;

void ChartSeriesTheme::extractXML(const QDomElement &element)
{
    if (!element.isNull())
        m_labelTheme->extractXML(child(element, "Label"));
}

void ChartSeriesTheme::resetAllElements()
{
    m_labelTheme->resetAllElements();
}

ChartPieSeriesTheme::ChartPieSeriesTheme(QObject *parent)
    : QObject(parent)
{
}

ChartPieSeriesTheme::~ChartPieSeriesTheme() = default;

void ChartPieSeriesTheme::extractXML(const QDomElement &element)
{
    // Read as hexadecimal text, so a colour name gives an invalid border colour.
    if (!element.isNull())
        readHexColor(child(element, "BorderColor"), borderColor);
}

void ChartPieSeriesTheme::resetAllElements()
{
    borderColor = QColor();
}

// ---------------------------------------------------------------------------

class ChartThemePrivate
{
    Q_DECLARE_PUBLIC(ChartTheme)
public:
    explicit ChartThemePrivate(ChartTheme *owner)
        : q_ptr(owner)
    {
    }

    // Stores the reason and returns false, so that a caller can leave with a single return
    // statement.
    bool fail(const QString &why);
    bool apply(const QByteArray &data, const QString &source);

    // Points back to the theme that created this object; it is not owned.
    ChartTheme *q_ptr;
    int theme = 7;
    // The parts below are QObject children of the theme, which deletes them. They are null until
    // the constructor of ChartTheme fills them in.
    ChartAreas2DTheme *area2D = nullptr;
    ChartFrameTheme *frame = nullptr;
    ChartSeriesTheme *series = nullptr;
    ChartPieSeriesTheme *pie = nullptr;
    ChartPalette *palette = nullptr;
    // Why the last load failed. A load that succeeds empties it.
    QString errorString;
};

bool ChartThemePrivate::fail(const QString &why)
{
    // The caller reads the reason; a warning per refused file would flood a
    // host that tries many.
    errorString = why;
    return false;
}

// The document is checked whole before anything is reset, so that a bad
// file leaves the theme as it was.
bool ChartThemePrivate::apply(const QByteArray &data, const QString &source)
{
    Q_Q(ChartTheme);
    // The first pass streams through the tokens and builds no tree, so its cost in stack does not
    // grow with the nesting of the document.
    QXmlStreamReader reader(data);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // The counter rises on start elements alone, as && skips the increment for other tokens.
        // The root is level 1, so 64 levels pass and the 65th is refused.
        if (token == QXmlStreamReader::StartElement && ++depth > MaxThemeDepth)
            return fail(QStringLiteral("The theme file %1 is nested too deeply (line %2).")
                            .arg(source)
                            .arg(reader.lineNumber()));
        // An empty element reports a start and an end as well, so siblings do not add to the
        // depth.
        if (token == QXmlStreamReader::EndElement)
            --depth;
    }
    // The loop also ends at the first error, because atEnd() is then true; this check tells that
    // from a complete document.
    if (reader.hasError()) {
        return fail(QStringLiteral("The theme file %1 is not well-formed XML (line %2, column %3): %4")
                        .arg(source)
                        .arg(reader.lineNumber())
                        .arg(reader.columnNumber())
                        .arg(reader.errorString()));
    }
    QDomDocument document(QStringLiteral("theme"));
    // The second parse builds the tree. Its result is checked separately, since the DOM may object
    // where the stream reader did not.
    const QDomDocument::ParseResult parsed = document.setContent(data);
    if (!parsed) {
        return fail(QStringLiteral("The theme file %1 is not well-formed XML (line %2, column %3): %4")
                        .arg(source)
                        .arg(parsed.errorLine)
                        .arg(parsed.errorColumn)
                        .arg(parsed.errorMessage));
    }
    const QDomElement root = document.firstChildElement(QStringLiteral("Theme"));
    if (root.isNull())
        return fail(QStringLiteral("The file %1 is not a theme file: its root element is not \"Theme\".").arg(source));
    errorString.clear();
    // Reset comes before extraction because the read functions skip missing elements; without it,
    // colours of the previous theme would shine through. Nothing from here on can fail.
    q->resetAllElements();
    q->extractXML(root);
    // A theme whose parent is no widget just keeps its new values. update() schedules the repaint
    // and does not paint at once.
    if (auto *widget = qobject_cast<QWidget *>(q->parent()))
        widget->update();
    return true;
}

ChartTheme::ChartTheme(QObject *parent)
    : QObject(parent)
    , zvl_d_ChartTheme(new ChartThemePrivate(this))
{
    Q_D(ChartTheme);
    // The parts have to exist before setTheme() below, which loads a file at once and writes into
    // them.
    d->area2D = new ChartAreas2DTheme(this);
    d->frame = new ChartFrameTheme(this);
    d->series = new ChartSeriesTheme(this);
    d->pie = new ChartPieSeriesTheme(this);
    d->palette = new ChartPalette(this);
    // Differs from Default, so that the first setTheme loads its file.
    d->theme = 7;
    setTheme(0);
}

ChartTheme::~ChartTheme() = default;

int ChartTheme::theme() const
{
    Q_D(const ChartTheme);
    return d->theme;
}

void ChartTheme::setTheme(int theme)
{
    Q_D(ChartTheme);
    // A number already held is not loaded again. loadTheme() and loadThemeData() do not change the
    // number, so it tells what was last chosen here, not what was last loaded.
    if (theme == d->theme)
        return;
    // Stored before the load and whatever its outcome: a number out of range is kept too, with the
    // colours left as they are.
    d->theme = theme;
    const QString file = themeFileName(theme);
    if (!file.isEmpty())
        loadTheme(file);
}

QString ChartTheme::themeFileName(int theme)
{
    // Guards the index into ThemeFiles; the empty name tells setTheme() that there is nothing to
    // load.
    if (theme < 0 || theme >= ThemeCount)
        return QString();
    return QStringLiteral(":/res/ChartTheme/") + QLatin1String(ThemeFiles[theme]);
}

bool ChartTheme::loadTheme(const QString &fileName)
{
    Q_D(ChartTheme);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return d->fail(QStringLiteral("The theme file %1 cannot be read: %2").arg(fileName, file.errorString()));
    // A resource may not know its size until read; read one byte past the
    // limit to tell.
    const QByteArray data = file.read(MaxThemeFileSize + 1);
    // Exactly 4194304 bytes are accepted; one more means the limit was passed, and the rest of the
    // file is never read.
    if (data.size() > MaxThemeFileSize)
        return d->fail(QStringLiteral("The theme file %1 is too large to be a theme.").arg(fileName));
    // read() returns what it got even when it fails part way, so the error state has to be asked
    // for before the data is used.
    if (file.error() != QFileDevice::NoError)
        return d->fail(QStringLiteral("The theme file %1 cannot be read: %2").arg(fileName, file.errorString()));
    return d->apply(data, fileName);
}

bool ChartTheme::loadThemeData(const QByteArray &data)
{
    Q_D(ChartTheme);
    if (data.size() > MaxThemeFileSize)
        return d->fail(QStringLiteral("The theme data is too large to be a theme."));
    // The source name stands in for a file name in the error messages.
    return d->apply(data, QStringLiteral("(data)"));
}

QString ChartTheme::errorString() const
{
    Q_D(const ChartTheme);
    return d->errorString;
}

void ChartTheme::extractXML(const QDomElement &root)
{
    Q_D(ChartTheme);
    // Frame and plot area are both described under Chart, while series, pie and palette are its
    // siblings. Nothing is reset here, so a direct call lays the document over the current values,
    // apart from the palette, which is replaced.
    const QDomElement chart = child(root, "Chart");
    d->frame->extractXML(chart);
    d->area2D->extractXML(child(chart, "Area2D"));
    d->series->extractXML(child(root, "SeriesImpl"));
    d->pie->extractXML(child(root, "PieSeries"));
    d->palette->extractXML(child(root, "SeriePalette"));
}

void ChartTheme::resetAllElements()
{
    // The palette is left out because its extractXML() clears the entries itself, even for a
    // missing element. Calling this alone therefore keeps the palette.
    Q_D(ChartTheme);
    d->area2D->resetAllElements();
    d->frame->resetAllElements();
    d->series->resetAllElements();
    d->pie->resetAllElements();
}

ChartAreas2DTheme *ChartTheme::area2DTheme() const
{
    // This and the accessors below return parts made once in the constructor and owned by the
    // theme. A load changes their values in place, so the pointers stay the same but colours
    // copied from them go stale.
    Q_D(const ChartTheme);
    return d->area2D;
}

ChartFrameTheme *ChartTheme::frameTheme() const
{
    Q_D(const ChartTheme);
    return d->frame;
}

ChartSeriesTheme *ChartTheme::seriesTheme() const
{
    Q_D(const ChartTheme);
    return d->series;
}

ChartPieSeriesTheme *ChartTheme::pieTheme() const
{
    Q_D(const ChartTheme);
    return d->pie;
}

ChartPalette *ChartTheme::chartPalette() const
{
    Q_D(const ChartTheme);
    return d->palette;
}

QColor ChartTheme::lightColor(const QColor &color)
{
    // Multiplies the HSV value by 1.5, so a value of 100 becomes 150, while black stays black.
    return color.lighter(150);
}

namespace
{
// One hook for the whole process, null until zvl_setChartThemeLookup() sets it.
ChartTheme *(*s_themeOfChart)(const QObject *) = nullptr;
} // namespace

// Lets other code supply the way from an object to its theme, so that this file need not know the
// chart class. A later call replaces the earlier function, and null switches the lookup off.
void zvl_setChartThemeLookup(ChartTheme *(*lookup)(const QObject *))
{
    s_themeOfChart = lookup;
}

ChartTheme *ChartTheme::themeTopParent(const QObject *object)
{
    // Null without a lookup, and also when the lookup finds nothing and says so, so callers have
    // to be ready for it.
    return s_themeOfChart ? s_themeOfChart(object) : nullptr;
}
