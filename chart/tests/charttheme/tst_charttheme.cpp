// SPDX-License-Identifier: MIT
#include <ZarvelChart/chartdrawhelpers.h>
#include <ZarvelChart/chartpalette.h>
#include <ZarvelChart/charttheme.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtXml/QDomDocument>

#include <functional>

namespace {
// The index is the theme number given to setTheme(). Files, the row numbers in the tests and the
// cases in expected() all follow this order, so an entry cannot be moved or inserted in one place
// alone.
const char *const Names[12] = {"Default",     "Office",    "Fire",       "Sunny",    "Blue",     "Gray",
                               "Green",       "AzureOffice", "BlueSunny", "GreenGreen", "GrayGray", "BlackBlue"};
const char *const Files[12] = {"default",     "office",    "fire",       "sunny",    "blue",     "gray",
                               "green",       "azureoffice", "bluesunny", "greengreen", "graygray", "blackblue"};

// Writes a colour with its alpha, as in #FF808080 for mid grey. An invalid QColor gets a word of
// its own, because its name() would read as black and an unset value could not be told from a
// black one.
QString text(const QColor &c)
{
    return c.isValid() ? c.name(QColor::HexArgb).toUpper() : QStringLiteral("invalid");
}

// Puts a whole fill into one string that can be compared: style, direction, then the colours, as
// in Linear:BottomToTop:#FFF8FCFC,#FFC7E7FF. Colours are listed whatever the style, so a fill of
// style None may still show some, and one without colours ends in a colon.
QString text(const ChartFillDrawHelper *fill)
{
    const char *style = fill->fillStyle() == Qt::NoBrush ? "None"
        : fill->fillStyle() == Qt::SolidPattern           ? "Solid"
        : fill->fillStyle() == Qt::LinearGradientPattern  ? "Linear"
                                                          : "?";
    QStringList colors;
    for (const auto &info : fill->colors())
        colors << text(info.color);
    // The direction's name is looked up by its enum value, so the order of that array and of the
    // enum have to agree.
    return QStringLiteral("%1:%2:%3")
        .arg(QLatin1String(style), lpszGradientDirection[fill->getGradientDirection()], colors.join(','));
}

using Element = std::function<QString(const ChartTheme &)>;

// Every value a chart element can ask its theme for, by name.
const QList<std::pair<const char *, Element>> &themeElements()
{
    // Built once on first use. The rows of elements_data() hold an index into this list, and
    // elements() looks the reader up again by that index, so the list has to stay the same between
    // the two. The names are the keys of expected() as well.
    static const QList<std::pair<const char *, Element>> list = {
        {"frame.border", [](const ChartTheme &t) { return text(t.frameTheme()->borderColor); }},
        {"frame.round", [](const ChartTheme &t) { return QString::number(t.frameTheme()->rounded); }},
        {"frame.fill", [](const ChartTheme &t) { return text(t.frameTheme()->fillHelper); }},
        {"title.text", [](const ChartTheme &t) { return text(t.frameTheme()->getTitleTheme()->textColor); }},
        {"legend.text", [](const ChartTheme &t) { return text(t.frameTheme()->getLegendTheme()->textColor); }},
        {"legend.fill", [](const ChartTheme &t) { return text(t.frameTheme()->getLegendTheme()->fillHelper); }},
        {"legend.border", [](const ChartTheme &t) { return text(t.frameTheme()->getLegendTheme()->borderColor); }},
        {"legend.round",
         [](const ChartTheme &t) { return QString::number(t.frameTheme()->getLegendTheme()->rounded); }},
        {"area.fill", [](const ChartTheme &t) { return text(t.area2DTheme()->fillHelper); }},
        {"area.border", [](const ChartTheme &t) { return text(t.area2DTheme()->borderColor); }},
        {"axis.color", [](const ChartTheme &t) { return text(t.area2DTheme()->axisTheme()->color); }},
        {"axis.interlaced", [](const ChartTheme &t) { return text(t.area2DTheme()->axisTheme()->interlacedColor); }},
        {"axis.interlaced2",
         [](const ChartTheme &t) { return text(t.area2DTheme()->axisTheme()->interlacedColor2); }},
        {"axis.interlacedFill",
         [](const ChartTheme &t) { return text(t.area2DTheme()->axisTheme()->interlacedFillHelper); }},
        {"axis.grid", [](const ChartTheme &t) { return text(t.area2DTheme()->axisTheme()->gridLinesColor); }},
        {"axis.minor", [](const ChartTheme &t) { return text(t.area2DTheme()->axisTheme()->gridLinesMinorColor); }},
        {"axis.labelText",
         [](const ChartTheme &t) { return text(t.area2DTheme()->axisTheme()->axisLabelTextColor); }},
        {"axis.titleText",
         [](const ChartTheme &t) { return text(t.area2DTheme()->axisTheme()->axisTitleTextColor); }},
        {"axis.constant", [](const ChartTheme &t) { return text(t.area2DTheme()->axisTheme()->constantLineColor); }},
        {"axis.constantText",
         [](const ChartTheme &t) { return text(t.area2DTheme()->axisTheme()->constantLineTextColor); }},
        {"axis.strip", [](const ChartTheme &t) { return text(t.area2DTheme()->axisTheme()->stripColor); }},
        {"axis.strip2", [](const ChartTheme &t) { return text(t.area2DTheme()->axisTheme()->stripColor2); }},
        {"label.background",
         [](const ChartTheme &t) { return text(t.seriesTheme()->labelTheme()->backgroundColor); }},
        {"label.text", [](const ChartTheme &t) { return text(t.seriesTheme()->labelTheme()->textColor); }},
        {"label.border", [](const ChartTheme &t) { return text(t.seriesTheme()->labelTheme()->borderColor); }},
        {"label.connector", [](const ChartTheme &t) { return text(t.seriesTheme()->labelTheme()->connectorColor); }},
        {"pie.border", [](const ChartTheme &t) { return text(t.pieTheme()->borderColor); }},
        {"palette.count", [](const ChartTheme &t) { return QString::number(t.chartPalette()->getCount()); }},
    };
    return list;
}

// Flattens a theme into strings: the values of themeElements() as name=value, then the light and
// dark colour of every palette entry. Tests take it before and after a step to prove that the step
// changed nothing, or that two themes came out alike. A value missing from themeElements() is not
// noticed by any of them.
QStringList snapshot(const ChartTheme &theme)
{
    QStringList values;
    for (const auto &[name, element] : themeElements())
        values << QLatin1String(name) + QLatin1Char('=') + element(theme);
    // A palette entry is a QPalette whose Light and Dark roles hold the two series colours. The
    // count alone would not reveal a changed colour.
    for (const QPalette &entry : theme.chartPalette()->entries())
        values << text(entry.color(QPalette::Light)) + QLatin1Char(';') + text(entry.color(QPalette::Dark));
    return values;
}

using Expected = QHash<QString, QString>;

// The values each built-in theme gives, as the themes are designed.
Expected expected(int theme)
{
    // These are the values themes 0 to 6 share, and the starting point for the other five.
    // palette.count is left out on purpose, since it differs by theme and is filled in below.
    Expected e{
        {"frame.border", "#FF808080"},
        {"frame.round", "0"},
        {"frame.fill", "Linear:BottomToTop:#FFFFFFFF"},
        {"title.text", "#FF000000"},
        {"legend.text", "#FF000000"},
        {"legend.fill", "None:LeftToRight:#FFEEEEE3"},
        {"legend.border", "#FFC9CBA4"},
        {"legend.round", "0"},
        {"area.fill", "Linear:TopToBottom:#FFFFFFFF"},
        {"area.border", "#FFD9D9D9"},
        {"axis.color", "#FF4C5C2B"},
        {"axis.interlaced", "#FFF6F6F3"},
        {"axis.interlaced2", "#FFFAFAF7"},
        {"axis.interlacedFill", "None:LeftToRight:"},
        {"axis.grid", "#FFDCDDC5"},
        {"axis.minor", "#FFE8E9D8"},
        {"axis.labelText", "#FF000000"},
        {"axis.titleText", "#FF000000"},
        {"axis.constant", "#FF4C5C2B"},
        {"axis.constantText", "#FF000000"},
        {"axis.strip", "#FFDCDDC5"},
        {"axis.strip2", "#FFFFFFFF"},
        {"label.background", "#FFFFFFFF"},
        {"label.text", "invalid"},
        {"label.border", "invalid"},
        {"label.connector", "invalid"},
        {"pie.border", "#82FFFFFF"},
    };
    // Indexed by theme number, from Default to Green.
    const int paletteSizes[7] = {7, 6, 6, 8, 7, 7, 6};
    // The first seven themes differ from one another in their palette and not in the listed
    // elements, so the count is the one value to add.
    if (theme < 7) {
        e["palette.count"] = QString::number(paletteSizes[theme]);
        return e;
    }
    // Overwrites the named keys and leaves the rest at the common values. A theme's list therefore
    // shows just where it departs from them: axis.constant, for instance, stays #FF4C5C2B for
    // themes 7 to 10 and changes for 11.
    const auto set = [&](std::initializer_list<std::pair<const char *, const char *>> values) {
        for (const auto &[k, v] : values)
            e[k] = v;
    };
    switch (theme) {
    // The area's colours carry alpha C8, so they are partly transparent, while the frame's use the
    // same two colours opaque.
    case 7: // AzureOffice
        set({{"frame.border", "#FF6AC0FF"}, {"frame.round", "5"},
             {"frame.fill", "Linear:BottomToTop:#FFF8FCFC,#FFC7E7FF"}, {"title.text", "#FF0094FF"},
             {"legend.text", "#FF0064FF"}, {"legend.fill", "Linear:BottomToTop:#FFC7E7FF,#FFF8FCFC"},
             {"legend.border", "#FF6AC0FF"}, {"area.fill", "Linear:TopToBottom:#C8F8FCFC,#C8C7E7FF"},
             {"area.border", "#FF6AC0FF"}, {"axis.color", "#FF6AC0FF"}, {"axis.interlaced", "#FFF8FCFC"},
             {"axis.interlaced2", "#FFF8FCFC"}, {"axis.grid", "#FF6AC0FF"}, {"axis.minor", "#FF6AC0FF"},
             {"axis.labelText", "#FF0064FF"}, {"axis.titleText", "#FF0094FF"}, {"axis.constantText", "#FF0094FF"},
             {"axis.strip", "#FFF6F6F3"}, {"axis.strip2", "#FFFAFAF7"}, {"pie.border", "#85FFFFFF"},
             {"palette.count", "6"}});
        break;
    // The area border is expected to be invalid, not the common grey. The legend fill has style
    // None and still keeps both of its colours.
    case 8: // BlueSunny
        set({{"frame.border", "#FFC9CBA4"}, {"frame.round", "5"},
             {"frame.fill", "Linear:BottomToTop:#FF001DDD,#FF001D63"}, {"title.text", "#FFFFFFFF"},
             {"legend.text", "#FFFFFFFF"}, {"legend.fill", "None:LeftToRight:#FF001D63,#FF001D63"},
             {"legend.border", "#FF6AC0FF"}, {"area.fill", "Linear:TopToBottom:#C8001D63"},
             {"area.border", "invalid"}, {"axis.color", "#FF6AC0FF"}, {"axis.interlaced", "#FF001D63"},
             {"axis.interlaced2", "#FFF8FCFC"}, {"axis.grid", "#FF6AC0FF"}, {"axis.minor", "#FF6AC0FF"},
             {"axis.labelText", "#FFFFFFFF"}, {"axis.titleText", "#FFFFFFFF"}, {"axis.constantText", "#FF0094FF"},
             {"axis.strip", "#FFF6F6F3"}, {"axis.strip2", "#FFFAFAF7"}, {"palette.count", "8"}});
        break;
    // Rounding is not listed, so the frame keeps the common 0, unlike the two themes before it.
    case 9: // GreenGreen
        set({{"frame.border", "#FF003E0C"}, {"frame.fill", "Linear:BottomToTop:#FFFEFEFD,#FFCCD0A7"},
             {"title.text", "#FF003E0C"}, {"legend.text", "#FF003E0C"}, {"legend.fill", "Solid:LeftToRight:#FFFEFEFD"},
             {"legend.border", "#FF003E0C"}, {"area.fill", "Linear:TopToBottom:#C8FEFEFD,#C8CCD0A7"},
             {"area.border", "#FF003E0C"}, {"axis.color", "#FF003E0C"}, {"axis.interlaced", "#FFFFFFFF"},
             {"axis.interlaced2", "#FFFFFFFF"}, {"axis.grid", "#FF003E0C"}, {"axis.minor", "#FF003E0C"},
             {"axis.labelText", "#FF003E0C"}, {"axis.titleText", "#FF003E0C"}, {"axis.constantText", "#FF003E0C"},
             {"axis.strip", "#FFD0DEB9"}, {"axis.strip2", "#FFD0DEB9"}, {"pie.border", "#85FFFFFF"},
             {"palette.count", "6"}});
        break;
    // The expected direction is LeftToRight, which is what an unknown name falls back to. Title
    // and legend text are not listed and stay black.
    case 10: // GrayGray: its area's direction name matches none
        set({{"frame.border", "#FF858585"}, {"frame.round", "5"},
             {"frame.fill", "Linear:BottomToTop:#FFE5E5E5,#32000000"}, {"legend.fill", "Solid:LeftToRight:#14000000"},
             {"legend.border", "#FF858585"}, {"area.fill", "Linear:LeftToRight:#14000000,#14FFFFFF"},
             {"area.border", "#FF333333"}, {"axis.color", "#FF333333"}, {"axis.interlaced", "#FFE9E9E9"},
             {"axis.interlaced2", "#FFE9E9E9"}, {"axis.grid", "#FF858585"}, {"axis.minor", "#FFF3F3F3"},
             {"axis.constantText", "#FF0094FF"}, {"axis.strip", "#FF333333"}, {"axis.strip2", "#FF333333"},
             {"pie.border", "#85FFFFFF"}, {"palette.count", "7"}});
        break;
    // The expected style is None although two colours are read. This is also the one theme that
    // sets the label colours, which makes it the useful starting point for tests that look for
    // values left behind.
    case 11: // BlackBlue: its area gives the style in an attribute nobody reads
        set({{"frame.border", "#FF969696"}, {"frame.fill", "Linear:BottomToTop:#FF000000,#FF000000"},
             {"title.text", "#FFF8F8F8"}, {"legend.text", "#FFF8F8F8"},
             {"legend.fill", "Linear:LeftToRight:#FF000000,#FF000000"}, {"legend.border", "#FF969696"},
             {"area.fill", "None:TopToBottom:#FF000000,#FF000000"}, {"area.border", "#FF808080"},
             {"axis.color", "#FF969696"}, {"axis.interlaced", "#FF4D4D4D"}, {"axis.interlaced2", "#FF000000"},
             {"axis.grid", "#FF808080"}, {"axis.minor", "#FF4D4D4D"}, {"axis.labelText", "#FFF8F8F8"},
             {"axis.titleText", "#FFF8F8F8"}, {"axis.constant", "#FF000000"}, {"axis.constantText", "#FFF8F8F8"},
             {"axis.strip", "#FF000000"}, {"axis.strip2", "#FF000000"}, {"label.background", "#00FFFFFF"},
             {"label.text", "#FFFFFFFF"}, {"label.border", "#00FFFFFF"}, {"label.connector", "#FFFFFFFF"},
             {"pie.border", "#FF000000"}, {"palette.count", "7"}});
        break;
    }
    return e;
}

// The folder is a string literal supplied by the build and joined to the rest at compile time, so
// the tests read the theme files from the source tree and not the copies compiled into the
// library.
QString sourceFile(int theme)
{
    return QStringLiteral(ZVL_THEME_SOURCE_DIR "/%1.xml").arg(QLatin1String(Files[theme]));
}

// A file that cannot be opened and an empty file both give an empty array. A caller that needs the
// difference has to check, as filesWellFormed() does before comparing.
QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
} // namespace

// Most tests make their own ChartTheme, so they do not depend on one another. The exception is
// elements(), which keeps one object across its rows. QTest calls init() ahead of every test row,
// so the ban on warnings holds in each of them.
class tst_ChartTheme : public QObject
{
    Q_OBJECT
private slots:
    // The refused files are meant: their warnings would only bury the rest.
    // The library writes no warnings: a refused file is told through its
    // error text alone.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("."))); }
    void newThemeIsDefault();
    void elements_data();
    void elements();
    void filesWellFormed_data();
    void filesWellFormed();
    void combinedThemesShareTheirPalettes();
    void setThemeSameValueReloadsNothing();
    void switchingBackRestores();
    void otherValuesLoadNothing();
    void fileFromOutside();
    void hexColours_data();
    void hexColours();
    void valueForms_data();
    void valueForms();
    void hostileFiles_data();
    void hostileFiles();
    void paletteReading();
};

// The constructor alone has to load theme 0: no call to setTheme() comes before the checks.
void tst_ChartTheme::newThemeIsDefault()
{
    ChartTheme theme(nullptr);
    QCOMPARE(theme.theme(), 0);
    QVERIFY(theme.errorString().isEmpty());
    QCOMPARE(theme.frameTheme()->borderColor, QColor(0x80, 0x80, 0x80));
    const ChartFillDrawHelper *fill = theme.frameTheme()->fillHelper;
    QCOMPARE(fill->fillStyle(), Qt::LinearGradientPattern);
    QCOMPARE(fill->getGradientDirection(), ChartFillDrawHelper::BottomToTop);
    QCOMPARE(fill->colors().size(), 1);
    QCOMPARE(fill->colors().at(0).color, QColor(Qt::white));
    // lightColor() is static and equals QColor's lighter(150), which makes the colour half as
    // bright again.
    QCOMPARE(ChartTheme::lightColor(QColor(100, 50, 20)), QColor(100, 50, 20).lighter(150));
}

// Every theme x every element.
void tst_ChartTheme::elements_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("value");
    // Twelve themes by 28 elements make 336 rows, each named like Fire/axis.grid, so a failure
    // points at one value of one theme.
    for (int theme = 0; theme < 12; ++theme) {
        const Expected e = expected(theme);
        for (int i = 0; i < themeElements().size(); ++i) {
            const QString name = QLatin1String(themeElements().at(i).first);
            // A name without an expected value would otherwise look up an empty string, and the
            // row would fail as if the theme were wrong.
            QVERIFY2(e.contains(name), qPrintable(name));
            QTest::addRow("%s/%s", Names[theme], themeElements().at(i).first) << theme << i << e.value(name);
        }
    }
}

void tst_ChartTheme::elements()
{
    QFETCH(int, theme);
    QFETCH(int, element);
    QFETCH(QString, value);
    // One object serves all rows. The rows come grouped by theme, and setting the same number
    // again loads nothing, so a theme is loaded once for its elements. Going from one theme to the
    // next on the same object also shows any value that a load fails to replace.
    static ChartTheme chart(nullptr);
    chart.setTheme(theme);
    QCOMPARE(chart.theme(), theme);
    QVERIFY2(chart.errorString().isEmpty(), qPrintable(chart.errorString()));
    QCOMPARE(themeElements().at(element).second(chart), value);
}

void tst_ChartTheme::filesWellFormed_data()
{
    QTest::addColumn<int>("theme");
    for (int theme = 0; theme < 12; ++theme)
        QTest::newRow(Files[theme]) << theme;
}

// Well-formed to Qt's stream reader, compiled in as written, and every
// palette colour readable.
void tst_ChartTheme::filesWellFormed()
{
    QFETCH(int, theme);
    const QByteArray source = readAll(sourceFile(theme));
    QVERIFY(!source.isEmpty());
    // The copy compiled into the library must match the source byte for byte. A stale resource or
    // a changed line ending fails here.
    QCOMPARE(readAll(ChartTheme::themeFileName(theme)), source);

    // A second parser, separate from the theme loader, reads the file. atEnd() also becomes true
    // after an error, so the loop ends on a broken file and hasError() tells the two endings
    // apart.
    QXmlStreamReader reader(source);
    while (!reader.atEnd())
        reader.readNext();
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));

    ChartTheme chart(nullptr);
    // The palette is read through the source file's path, so this also runs loadTheme() on every
    // theme file.
    QVERIFY(chart.loadTheme(sourceFile(theme)));
    const ChartPalette *palette = chart.chartPalette();
    for (int i = 0; i < palette->getCount(); ++i) {
        QVERIFY(palette->lightColor(i).isValid());
        QVERIFY(palette->darkColor(i).isValid());
        QVERIFY(palette->lightColor(i) != palette->darkColor(i));
    }
    // Three rounds through the palette: every one of that many series has a
    // colour of its own, and each later round's colour is told apart by eye
    // from the entry's earlier ones.
    const int n = palette->getCount();
    // Sum of the differences in red, green and blue, from 0 to 765. Colours (10, 20, 30) and (20,
    // 20, 0) are 10 + 0 + 30 = 40 apart, which just passes the limit below.
    const auto distance = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    QList<QColor> seen;
    // Indices from n onwards ask for more colours than there are entries. With n = 7, index 16
    // belongs to entry 2 and is compared with 9 and 2. The hue is compared where the saturation is
    // above 20, since a near grey has no steady hue, and two degrees are allowed for rounding to 8
    // bits.
    for (int i = 0; i < 3 * n; ++i) {
        const QColor c = palette->lightColor(i);
        QVERIFY2(!seen.contains(c), qPrintable(QStringLiteral("%1: %2").arg(i).arg(c.name())));
        for (int earlier = i - n; earlier >= 0; earlier -= n)
            QVERIFY2(distance(c, seen.at(earlier)) >= 40, qPrintable(QStringLiteral("%1 and %2").arg(i).arg(earlier)));
        // The same kind of colour: its hue stays.
        if (i >= n && c.hslSaturation() > 20)
            QVERIFY(std::abs(c.hslHue() - seen.at(i % n).hslHue()) <= 2);
        // Added after the checks, or contains() would find the colour itself. One colour is added
        // per round, so its position in the list equals i, which the lookups by index rely on.
        seen.append(c);
    }
}

void tst_ChartTheme::combinedThemesShareTheirPalettes()
{
    ChartTheme a(nullptr), b(nullptr);
    // Each pair is a combined theme and the simple one whose palette it uses: AzureOffice and
    // Office, BlueSunny and Sunny, GreenGreen and Green, GrayGray and Gray, BlackBlue and Blue.
    const int pairs[5][2] = {{7, 1}, {8, 3}, {9, 6}, {10, 5}, {11, 4}};
    for (const auto &pair : pairs) {
        a.setTheme(pair[0]);
        b.setTheme(pair[1]);
        QCOMPARE(a.chartPalette()->entries(), b.chartPalette()->entries());
    }
}

void tst_ChartTheme::setThemeSameValueReloadsNothing()
{
    ChartTheme theme(nullptr);
    // The border is changed by hand behind the theme's back. A reload of theme 0 would bring back
    // grey, so red surviving proves that none took place.
    theme.frameTheme()->borderColor = Qt::red;
    theme.setTheme(0);
    QCOMPARE(theme.frameTheme()->borderColor, QColor(Qt::red));
}

void tst_ChartTheme::switchingBackRestores()
{
    ChartTheme theme(nullptr);
    const QStringList fresh = snapshot(theme);
    // BlackBlue sets a connector colour and Default has none. Coming back, the colour must be
    // invalid again and not stay white.
    theme.setTheme(11);
    QCOMPARE(theme.seriesTheme()->labelTheme()->connectorColor, QColor(Qt::white));
    theme.setTheme(0);
    QCOMPARE(snapshot(theme), fresh);
    QVERIFY(!theme.seriesTheme()->labelTheme()->connectorColor.isValid());
}

void tst_ChartTheme::otherValuesLoadNothing()
{
    ChartTheme theme(nullptr);
    theme.setTheme(4);
    const QStringList blue = snapshot(theme);
    // One past the last theme. The number is stored and reported by theme(), but the values of
    // theme 4 stay in force.
    theme.setTheme(12);
    QCOMPARE(theme.theme(), 12);
    QCOMPARE(snapshot(theme), blue);
    // A negative number is treated alike, so neither end of the range reaches the list of files.
    theme.setTheme(-1);
    QCOMPARE(snapshot(theme), blue);
    QVERIFY(ChartTheme::themeFileName(12).isEmpty());
    QVERIFY(ChartTheme::themeFileName(-1).isEmpty());
}

// A file from outside loads as the built-in one does; values it lacks are
// reset, not kept.
void tst_ChartTheme::fileFromOutside()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("mine.xml"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(readAll(sourceFile(9)));
    // Closing writes out what is still buffered. loadTheme() opens the file by name, so without
    // this it could read a partial file.
    out.close();

    ChartTheme builtIn(nullptr), external(nullptr);
    builtIn.setTheme(9);
    // Starting from BlackBlue matters: it sets label colours that GreenGreen lacks, so anything
    // not reset by the load would differ from the built-in theme.
    external.setTheme(11);
    QVERIFY(external.loadTheme(file));
    QCOMPARE(snapshot(external), snapshot(builtIn));

    // The document holds nothing but a title colour. Everything else has to fall back to unset:
    // colours invalid, the fill without a brush, the palette empty. The Default theme's values are
    // not used to fill the gaps.
    QVERIFY(external.loadThemeData("<Theme><Chart><Title>#123456</Title></Chart></Theme>"));
    QCOMPARE(external.frameTheme()->getTitleTheme()->textColor, QColor(0x12, 0x34, 0x56));
    QVERIFY(!external.frameTheme()->getLegendTheme()->textColor.isValid());
    QVERIFY(!external.frameTheme()->borderColor.isValid());
    QCOMPARE(external.frameTheme()->fillHelper->fillStyle(), Qt::NoBrush);
    QCOMPARE(external.chartPalette()->getCount(), 0);
}

void tst_ChartTheme::hexColours_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("result");
    // The function's bool and the colour are separate answers, so each row states both: the return
    // value, and what the passed colour holds afterwards.
    QTest::addColumn<QString>("color"); // "untouched" keeps the marker colour
    QTest::newRow("#AARRGGBB") << QByteArray("#80FF0000") << true << "#80FF0000";
    QTest::newRow("#RRGGBB") << QByteArray("#FF0000") << true << "#FFFF0000";
    QTest::newRow("lower case") << QByteArray("#a0b1c2") << true << "#FFA0B1C2";
    // With the hash, 7 or 9 characters are read as digits. Other lengths, here 4, then 1 and 11,
    // still count as success and give opaque black.
    QTest::newRow("short form is black") << QByteArray("#FFF") << true << "#FF000000";
    QTest::newRow("hash alone is black") << QByteArray("#") << true << "#FF000000";
    QTest::newRow("too long is black") << QByteArray("#0123456789") << true << "#FF000000";
    // A bad digit in red, green or blue refuses the text and leaves the caller's colour alone.
    QTest::newRow("bad red digit") << QByteArray("#GG0000") << false << "untouched";
    QTest::newRow("bad blue digit, eight") << QByteArray("#FF0000ZZ") << false << "untouched";
    // A bad alpha digit behaves differently: the call reports success, yet the colour comes out
    // invalid. Callers that care have to check isValid() as well as the result.
    QTest::newRow("bad alpha digit") << QByteArray("#XX112233") << true << "invalid";
    QTest::newRow("no hash") << QByteArray("FF0000") << false << "untouched";
    QTest::newRow("empty") << QByteArray("") << false << "untouched";
}

void tst_ChartTheme::hexColours()
{
    QFETCH(QByteArray, input);
    QFETCH(bool, result);
    QFETCH(QString, color);
    // A colour that no row produces, so finding it afterwards means the function did not write to
    // it.
    const QColor marker(1, 2, 3);
    QColor c = marker;
    QCOMPARE(zvl_get_hex_rgb(input.constData(), c), result);
    // For an untouched row the colour must still equal the marker. If it does not, the comparison
    // uses the text of the actual colour, so the failure message shows what was written.
    QCOMPARE(color == QLatin1String("untouched") ? (c == marker ? color : text(c)) : text(c), color);
    // A null pointer is answered with false.
    QColor n;
    QVERIFY(!zvl_get_hex_rgb(nullptr, n));
    // Each 8-bit value fills the 16-bit channel.
    QColor exact;
    zvl_get_hex_rgb("#80FF0000", exact);
    // QColor keeps 16 bits per channel, and 0x80 has to become 0x8080: 128 * 257 = 32896. A plain
    // shift would give 32768, and the colour would not equal one made from the same 8-bit values.
    QCOMPARE(exact.rgba64().alpha(), quint16(128 * 257));
}

// Small documents that show how each value form is read.
void tst_ChartTheme::valueForms_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("value");
    // The three helpers wrap a fragment in the elements that lead to it, so each row shows just
    // the value being read.
    const auto axis = [](const char *inner) {
        return QByteArray("<Theme><Chart><Area2D><Axis>") + inner + "</Axis></Area2D></Chart></Theme>";
    };
    const auto label = [](const char *inner) {
        return QByteArray("<Theme><SeriesImpl><Label>") + inner + "</Label></SeriesImpl></Theme>";
    };
    const auto pie = [](const char *inner) {
        return QByteArray("<Theme><PieSeries><BorderColor>") + inner + "</BorderColor></PieSeries></Theme>";
    };
    // A pair is written as two colours with a semicolon between them. With one part the first
    // colour is set and the second stays invalid.
    QTest::newRow("pair, one part") << axis("<InterlacedColor>#FFFFFF</InterlacedColor>") << "axis.interlaced2"
                                    << "invalid";
    QTest::newRow("pair, one part sets the first")
        << axis("<InterlacedColor>#FFFFFF</InterlacedColor>") << "axis.interlaced" << "#FFFFFFFF";
    // More than two parts make the whole value unusable, so not even the first colour is taken.
    QTest::newRow("pair, three parts set none") << axis("<InterlacedColor>#FFFFFF;#000000;#111111</InterlacedColor>")
                                                << "axis.interlaced" << "invalid";
    // The semicolon is there but nothing follows, so the second colour is as unset as if it were
    // missing.
    QTest::newRow("pair, empty second part") << axis("<StripColor>#102030;</StripColor>") << "axis.strip2"
                                             << "invalid";
    // Pairs are read as hex colours, so names have no meaning here, unlike in the single axis
    // colour further down.
    QTest::newRow("pair, names are no hex") << axis("<StripColor>red;blue</StripColor>") << "axis.strip"
                                            << "invalid";
    QTest::newRow("pie, alpha") << pie("#82FFFFFF") << "pie.border" << "#82FFFFFF";
    QTest::newRow("pie, no hash") << pie("red") << "pie.border" << "invalid";
    QTest::newRow("pie, bad digit") << pie("#GG0000") << "pie.border" << "invalid";
    // Here a text that is too long gives an invalid colour, whereas zvl_get_hex_rgb() called
    // directly answers black for such a length.
    QTest::newRow("pie, too long") << pie("#FF00000000") << "pie.border" << "invalid";
    // The three bytes are one character outside the single-byte range, and reading stops in front
    // of it. What is left is #12, a length that is neither of the two full forms, so the result is
    // opaque black.
    QTest::newRow("pie, wide character ends the text") << pie("#12\xe2\x82\xac") << "pie.border" << "#FF000000";
    // Label colours take their opacity from the alpha attribute, here 0 with white kept
    // underneath.
    QTest::newRow("label alpha 0") << label("<BackgroundColor alpha=\"0\">#FFFFFF</BackgroundColor>")
                                   << "label.background" << "#00FFFFFF";
    // The 80 in front of the digits is dropped: without the attribute a label colour is opaque.
    QTest::newRow("label without alpha is opaque") << label("<BackgroundColor>#80FFFFFF</BackgroundColor>")
                                                   << "label.background" << "#FFFFFFFF";
    // 999 is held to the largest channel value, 255, which shows as FF.
    QTest::newRow("label alpha beyond the channel")
        << label("<BorderColor alpha=\"999\">#102030</BorderColor>") << "label.border" << "#FF102030";
    // An attribute that is no number counts as 0, so the colour becomes fully transparent and not
    // opaque as it would be without the attribute.
    QTest::newRow("label alpha no integer") << label("<BorderColor alpha=\"x\">#102030</BorderColor>")
                                            << "label.border" << "#00102030";
    // The single axis colour does accept names: navy is #000080.
    QTest::newRow("axis colour name") << axis("<Color>navy</Color>") << "axis.color" << "#FF000080";
    QTest::newRow("axis colour empty is invalid") << axis("<Color/>") << "axis.color" << "invalid";
    // Ten digits do not fit in a 32-bit colour value, and the result is an invalid colour instead
    // of one cut to size.
    QTest::newRow("axis colour out of range") << axis("<Color>#1FFFFFFFFF</Color>") << "axis.color" << "invalid";
    QTest::newRow("rounding, no integer is 0")
        << QByteArray("<Theme><Chart><Border><Rounded round=\"five\"/></Border></Chart></Theme>") << "frame.round"
        << "0";
    QTest::newRow("rounding") << QByteArray("<Theme><Chart><Border><Rounded round=\"7\"/></Border></Chart></Theme>")
                              << "frame.round" << "7";
    // The Chart inside the unknown element must not be taken for the theme's own. If it were, the
    // border colour from the real one would be missed.
    QTest::newRow("unknown elements are skipped")
        << QByteArray("<Theme><Whatever><Chart/></Whatever><Chart><Sparkle>1</Sparkle><Border><Color>#010203"
                      "</Color></Border></Chart></Theme>")
        << "frame.border" << "#FF010203";
    QTest::newRow("first element of a name wins")
        << QByteArray("<Theme><Chart><Border><Color>#010203</Color><Color>#040506</Color></Border></Chart></Theme>")
        << "frame.border" << "#FF010203";
}

void tst_ChartTheme::valueForms()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, element);
    QFETCH(QString, value);
    // The new object starts with the Default theme's values. A row that expects an invalid colour
    // therefore also shows that loading clears what was there.
    ChartTheme theme(nullptr);
    QVERIFY2(theme.loadThemeData(xml), qPrintable(theme.errorString()));
    // Finds the reader by name and stops at the first match. A misspelt name in the table runs off
    // the end and fails, instead of passing without a check.
    for (const auto &[name, read] : themeElements()) {
        if (element == QLatin1String(name)) {
            QCOMPARE(read(theme), value);
            return;
        }
    }
    QFAIL("no such element");
}

// Bad input: a clear error, and the theme as it was.
void tst_ChartTheme::hostileFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("errorPart");
    // A real theme is cut at several places: nothing left, a single byte, inside the early
    // elements, and three bytes short of the end.
    const QByteArray good = readAll(sourceFile(7));
    for (const int cut : {0, 1, 20, 300, 900, int(good.size()) - 3})
        QTest::addRow("truncated at %d", cut) << good.left(cut) << "not well-formed";
    QTest::newRow("mismatched tags") << QByteArray("<Theme><Chart></Theme></Chart>") << "not well-formed";
    QTest::newRow("two roots") << QByteArray("<Theme/><Theme/>") << "not well-formed";
    // The length is given because the data starts with a zero byte. Taken as a C string it would
    // end at once and the row would test an empty file. Five bytes and the eight of the word with
    // its space make 13.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01\x02 garbage", 13) << "not well-formed";
    // The byte FF does not occur in UTF-8, so the content contradicts the encoding it declares.
    QTest::newRow("bad encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Theme>\xff\xfe</Theme>")
                                  << "not well-formed";
    // This one is well-formed, so it gets past the parser and is refused for its root element,
    // with a message of its own.
    QTest::newRow("other root") << QByteArray("<Palette><Chart/></Palette>") << "not a theme";
    QTest::newRow("undefined entity") << QByteArray("<Theme><Chart><Title>&boom;</Title></Chart></Theme>")
                                      << "not well-formed";
    // Entity a is ten letters, and each of the nine entities from b to j names the one before it
    // ten times. Expanding j would give 10 * 10^9 = 10^10 characters from a document of a few
    // hundred bytes, so it has to be refused without being expanded.
    QByteArray laughs("<?xml version=\"1.0\"?><!DOCTYPE Theme [<!ENTITY a \"aaaaaaaaaa\">");
    for (char c = 'b'; c <= 'j'; ++c)
        laughs += QByteArray("<!ENTITY ") + c + " \"" + QByteArray("&") + char(c - 1) + ";" + QByteArray("&") +
            char(c - 1) + ";" + QByteArray("&") + char(c - 1) + ";" + QByteArray("&") + char(c - 1) + ";" +
            QByteArray("&") + char(c - 1) + ";" + QByteArray("&") + char(c - 1) + ";" + QByteArray("&") +
            char(c - 1) + ";" + QByteArray("&") + char(c - 1) + ";" + QByteArray("&") + char(c - 1) + ";" +
            QByteArray("&") + char(c - 1) + ";\">";
    laughs += "]><Theme><Chart><Title>&j;</Title></Chart></Theme>";
    QTest::newRow("entity expansion") << laughs << "not well-formed";
    // Well-formed, but 100000 levels deep. Code that calls itself for each level could run out of
    // stack, so depth has an error of its own.
    QTest::newRow("deep nesting") << (QByteArray("<Theme>") + QByteArray("<a>").repeated(100000) +
                                      QByteArray("</a>").repeated(100000) + QByteArray("</Theme>"))
                                  << "nested";
    // Five MiB of blanks inside a valid root: the size alone is the reason to refuse it.
    QTest::newRow("too large") << (QByteArray("<Theme>") + QByteArray(5 * 1024 * 1024, ' ') + "</Theme>")
                               << "too large";
}

void tst_ChartTheme::hostileFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, errorPart);
    ChartTheme theme(nullptr);
    // A theme with many values of its own is loaded first, so a partial load or a reset before the
    // failure would show in the snapshot.
    theme.setTheme(11);
    const QStringList before = snapshot(theme);

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("hostile.xml"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(content);
    out.close();

    QVERIFY(!theme.loadTheme(file));
    // The text has to name the reason and, in the next check, the file, since the library writes
    // no warning that would tell either.
    QVERIFY2(theme.errorString().contains(errorPart), qPrintable(theme.errorString()));
    QVERIFY(theme.errorString().contains(file));
    QCOMPARE(snapshot(theme), before);
    // The same bytes are given directly as well, so both ways in have to refuse them and leave the
    // theme unchanged.
    QVERIFY(!theme.loadThemeData(content));
    QCOMPARE(snapshot(theme), before);

    // A missing file and a folder: the same.
    QVERIFY(!theme.loadTheme(dir.filePath(QStringLiteral("missing.xml"))));
    QVERIFY(theme.errorString().contains(QLatin1String("cannot be read")));
    // A folder exists but holds no content to read as a theme. It is refused too, and the values
    // stay.
    QVERIFY(!theme.loadTheme(dir.path()));
    QCOMPARE(snapshot(theme), before);

    // A good load afterwards clears the error.
    QVERIFY(theme.loadTheme(sourceFile(0)));
    // The error text describes the latest load, so a caller need not clear it between attempts.
    QVERIFY(theme.errorString().isEmpty());
}

void tst_ChartTheme::paletteReading()
{
    QDomDocument doc;
    // Four children give three entries: the empty Color is skipped, while Other counts like a
    // Color, because an entry depends on the element's text and not on its tag.
    QVERIFY(doc.setContent(QByteArray("<SeriePalette><Color>#B24700;#FF6600</Color><Color/><Other>#000010</Other>"
                                      "<Color>#111111;#222222;#333333</Color></SeriePalette>")));
    ChartPalette palette;
    // With no entries there is nothing to index, so any index, negative ones included, gives white
    // for light and black for dark.
    QCOMPARE(palette.lightColor(3), QColor(Qt::white));
    QCOMPARE(palette.darkColor(-2), QColor(Qt::black));
    palette.extractXML(doc.documentElement());
    QCOMPARE(palette.getCount(), 3);
    // The first part is the light colour and the second the dark one, whatever their real
    // brightness: here the second is the brighter of the two.
    QCOMPARE(palette.lightColor(0), QColor(0xB2, 0x47, 0x00));
    QCOMPARE(palette.darkColor(0), QColor(0xFF, 0x66, 0x00));
    // One colour keeps the final colour of the entry before.
    QCOMPARE(palette.lightColor(1), QColor(0, 0, 0x10));
    QCOMPARE(palette.darkColor(1), QColor(0xFF, 0x66, 0x00));
    // The last further part wins.
    QCOMPARE(palette.darkColor(2), QColor(0x33, 0x33, 0x33));
    // Index modulo the count; a negative index does not read before the list.
    // Past the entries, the next round is a lighter or darker kind of the
    // same colours, never the same colour again.
    QVERIFY(palette.lightColor(5) != palette.lightColor(2));
    // 5 modulo 3 is 2, so index 5 is entry 2 in its second round: another shade with the same hue.
    QCOMPARE(palette.lightColor(5).hslHue(), palette.lightColor(2).hslHue());
    QCOMPARE(palette.lightColor(-1), palette.lightColor(2));
    // Reading replaces the list instead of adding to it, and a null element leaves it empty.
    palette.extractXML(QDomElement());
    QCOMPARE(palette.getCount(), 0);
}

QTEST_MAIN(tst_ChartTheme)
#include "tst_charttheme.moc"
