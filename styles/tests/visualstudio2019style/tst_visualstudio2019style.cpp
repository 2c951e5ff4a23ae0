// SPDX-License-Identifier: MIT
// The Visual Studio look: its themes' colours as the application and the
// painting hooks receive them (tables written out here from the look's
// colour lists), its fonts, polish and sizes, and its painting read back
// from decoded pixels at the application's device pixel ratio (the test also
// runs with QT_SCALE_FACTOR=2) and right to left.
#include <visualstudio2019style.h>
#include <visualstudio2019style_p.h>

#include <dockstyleoption.h>
#include <ribbonstyleoption.h>
#include <stylehelper.h>
#include <stylesample.h>

#include <QtCore/qmath.h>
#include <QtCore/qresource.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlistview.h>
#include <QtWidgets/qmdiarea.h>
#include <QtWidgets/qmdisubwindow.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qspinbox.h>
#include <QtWidgets/qsplitter.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtoolbar.h>
#include <QtWidgets/qtoolbutton.h>

#include <algorithm>
#include <cmath>
#include <functional>

// Stand-ins of the docking library's classes: the look recognises its
// widgets by class name.
class DockTitleBar : public QWidget
{
    Q_OBJECT
};
// Q_OBJECT gives the class a meta-object of its own, so className() answers "CloseButton"; without
// the macro it would answer "QWidget". dockPixmapStates() relies on this name: with the same
// inactive option, this widget gets the Black image where DockTitleBar gets LtGray.
class CloseButton : public QWidget
{
    Q_OBJECT
};
// hookPixels() hands an instance to drawFrameTabBarBase() for its document base rows.
// configuredColours_data() uses the same name as a string to ask for the class's palette, so the
// two spellings have to stay equal.
class DockDocumentAreaTabBar : public QWidget
{
    Q_OBJECT
};

namespace
{
// Indexed by theme number, in the order of VisualStudio2019Style::Theme: construction() pins Blue
// as the default and Light as 2. The colour tables below keep their three columns in the same
// order, and the names become part of the data tags.
const char *const themeNames[] = { "Blue", "Dark", "Light" };
// The opaque fill of each test image before a hook paints on it. A pixel that still reads 0x123456
// was left alone, which is how the tests prove that a hook kept clear of a place. No palette entry
// set for a probe may come near this colour.
const QColor background(0x12, 0x34, 0x56);

// Opens the private object, whose painting hooks the tests call directly instead of going through
// drawControl() and its relatives. The pointer belongs to the style and ends with it.
VisualStudio2019StylePrivate *privateOf(VisualStudio2019Style *style)
{
    // get() hands back the common base type and the static_cast checks nothing at run time. It
    // holds because the parameter is already a VisualStudio2019Style; construction() confirms the
    // private object's real class through its meta-object.
    return static_cast<VisualStudio2019StylePrivate *>(CommonStylePrivate::get(style));
}

// Installs a new style for the whole application. QApplication takes ownership and deletes the
// style it replaces, so the returned pointer is valid until the next setStyle(), which is the one
// in cleanup(). Tests must neither delete it nor hold it across rows.
VisualStudio2019Style *applyTheme(int theme)
{
    auto *style = new VisualStudio2019Style;
    // The theme is chosen before the style is installed, so the installation itself already brings
    // in this theme's palettes. For Blue, the default, the call changes nothing, as construction()
    // shows.
    style->setTheme(VisualStudio2019Style::Theme(theme));
    QApplication::setStyle(style);
    return style;
}

// An image of `size` logical pixels at the application's pixel ratio.
QImage paint(const QSize &size, const std::function<void(QPainter *)> &draw)
{
    // With a ratio of 2, a 12 x 12 request gives an image of 24 x 24 device pixels. The ratio is
    // set on the image before the painter opens, so the hooks go on drawing in logical coordinates
    // and the painter scales them up.
    const qreal s = qApp->devicePixelRatio();
    QImage image(size * s, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(s);
    image.fill(background);
    QPainter painter(&image);
    // The callbacks contain QVERIFY, which on failure returns from the callback alone. The failure
    // is recorded, yet paint() still finishes and the calling test runs on until its next own
    // check or a look at QTest::currentTestFailed().
    draw(&painter);
    // Ends painting before the image is returned. The painter is a local that would otherwise
    // still be open on the image while the return value is being made from it.
    painter.end();
    return image;
}

// Reads the first device pixel of a logical pixel: at ratio 2, (20, 10) reads device pixel (40,
// 20). That suits filled areas; for one-pixel outlines, which may land on the other device pixel,
// use logicalPixelHas().
QRgb at(const QImage &image, int x, int y)
{
    const qreal s = image.devicePixelRatio();
    return image.pixel(int(x * s), int(y * s));
}

// Builds the failure text for CHECK_AT and the line probes, naming the logical position, the
// colour found there and the wanted one as #AARRGGBB. It reads the pixel through at(), so for a
// line probe it reports the first device pixel of the block.
QByteArray mismatch(const QImage &image, int x, int y, const QColor &colour)
{
    return QByteArray("(") + QByteArray::number(x) + ", " + QByteArray::number(y) + ") is "
        + StyleSample::describe(at(image, x, y)) + ", expected " + colour.name(QColor::HexArgb).toLatin1();
}

// A macro and not a function, so that a failing QVERIFY2 leaves the test function itself and
// reports the line of the caller. The image, position and colour arguments are expanded twice and
// should therefore have no side effects. The temporary byte array lives until the end of the full
// expression, which keeps constData() valid.
#define CHECK_AT(image, x, y, colour, tolerance)                                                                       \
    QVERIFY2(StyleSample::near(at(image, x, y), colour, tolerance), mismatch(image, x, y, colour).constData())

// Whether any pixel of the image lies within `tolerance` of `colour`.
bool contains(const QImage &image, const QColor &colour, int tolerance = 3)
{
    // The loop runs over device pixels, since QImage's width() and height() do not take the pixel
    // ratio into account. Callers looking for text or slanted strokes pass a wide tolerance such
    // as 24 or 40, because smoothed edges mix with the fill; callers looking for a flat fill pass
    // 0.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (StyleSample::near(image.pixel(x, y), colour, tolerance))
                return true;
        }
    }
    return false;
}

// Whether one of the device pixels of logical pixel (x, y) is `colour`: thin
// outlines fall on different device pixels at different scales.
bool logicalPixelHas(const QImage &image, int x, int y, const QColor &colour, int tolerance = 2)
{
    // Rounds a fractional ratio up to whole device pixels. At ratio 2, logical (39, 19) covers
    // device columns 78 to 79 and rows 38 to 39, the last ones of an 80 x 40 image. At ratio 1 the
    // block is a single pixel.
    const int s = qCeil(image.devicePixelRatio());
    for (int dy = 0; dy < s; ++dy) {
        for (int dx = 0; dx < s; ++dx) {
            if (StyleSample::near(image.pixel(x * s + dx, y * s + dy), colour, tolerance))
                return true;
        }
    }
    return false;
}

// `over` laid on `under` with alpha `alpha` (0..1), channel by channel.
QColor blend(const QColor &over, double alpha, const QColor &under)
{
    // Rounds to the nearest whole value. Laying 255 over the background's red of 18 at alpha 0.75
    // gives 191.25 + 4.5 = 195.75, so 196. The under colour counts as opaque and so does the
    // result.
    auto mix = [alpha](int a, int b) { return int(std::lround(a * alpha + b * (1.0 - alpha))); };
    return QColor(mix(over.red(), under.red()), mix(over.green(), under.green()), mix(over.blue(), under.blue()));
}

// Shared by the data functions whose test runs once for each theme. The column is an int named
// "theme" and must match QFETCH(int, theme) in those tests, since QFETCH checks both name and
// type.
void addThemeRows()
{
    QTest::addColumn<int>("theme");
    // The row tag is the theme's name, and the tests put it into the names of the images they pass
    // to StyleSample::keep(). A theme added to the look needs a name in the array as well as a
    // higher bound here.
    for (int theme = 0; theme < 3; ++theme)
        QTest::newRow(themeNames[theme]) << theme;
}
} // namespace


// The painting hooks read back from pixels. Every hook gets the same option
// palette, one distinct colour per role, so each probed pixel tells which
// role painted it; the title bar's buttons take their configured colours.
namespace HookPixels
{
// Selects the hook that one row of hookPixels_data() exercises. The value travels through an int
// column and is cast back for the switch in hookPixels(). A new entry needs a case there: without
// one the std::function `draw` stays empty, and calling it throws std::bad_function_call.
enum Hook
{
    ComboBox,
    ComboBoxArrow,
    SpinBoxFrame,
    SpinBoxUp,
    MenuItem,
    MenuSeparator,
    MenuCheck,
    ToolButtonText,
    ScrollBarBody,
    GroupBox,
    GroupBoxFlat,
    LineEdit,
    TitleBarClose,
    TitleBarShade,
    TitleBarHelp,
    TabLabel,
    // For this hook the row's variant carries a QTabBar::Shape. For most others it is a switch in
    // which 1 makes the hook's sub-control the active one, and for RibbonTabLabel 1 sets a context
    // colour.
    DocumentTabBase,
    MenuPanel,
    MenuFrame,
    RadioButton,
    ToolBarHandle,
    ScrollBarSlider,
    ScrollBarPage,
    StatusBarPanel,
    ViewItem,
    ToolPanelInToolBar,
    ToolPanelInMdiWindow,
    RibbonTabLabel,
};
// How a probe reads: the pixel itself, one device pixel of a thin line at
// the logical pixel, or anywhere in the picture (text).
enum Probe
{
    At,
    Line,
    Anywhere,
    // The opposite of Anywhere: the test fails if one pixel of the picture comes within 3 of the
    // colour. These rows back up a positive one, showing that the colour of another state is
    // absent and not merely accompanied by the right one.
    Nowhere,
};
// Pairs of palette role and RGB value. A probe can only tell which role painted it while the
// values stay further from each other, and from `background`, than the tolerances used in
// hookPixels(), up to 40 for Anywhere. Roles not listed keep the default palette's colour.
const QRgb roleColours[][2] = {
    { QPalette::Base, 0x2040A0 },      { QPalette::Window, 0xA02040 },    { QPalette::Midlight, 0x40A020 },
    { QPalette::Mid, 0xC0C000 },       { QPalette::Dark, 0x00C0C0 },      { QPalette::Light, 0xC000C0 },
    { QPalette::Shadow, 0x804000 },    { QPalette::Highlight, 0x008040 }, { QPalette::HighlightedText, 0xFFE0A0 },
    { QPalette::Text, 0x000080 },      { QPalette::ButtonText, 0x800000 }, { QPalette::WindowText, 0x404040 },
    { QPalette::Button, 0x606000 },
};
// Differs from the ButtonText entry of the table, so disabled text in this colour can only have
// come from the palette's Disabled group.
const QColor disabledButtonText(0xFF8000);

// Looks up the colour that hookPalette() gives a role, so the expected values in hookPixels_data()
// and the painted ones come from one table. A role without an entry yields an invalid QColor, so
// add it to the table before using it in a row.
QColor roleColour(QPalette::ColorRole role)
{
    for (const auto &entry : roleColours) {
        if (entry[0] == QRgb(role))
            return QColor(entry[1]);
    }
    return QColor();
}

// Builds the palette that prepare() copies into the options of hookPixels(). Active, Inactive and
// Disabled agree in the listed roles except for ButtonText, which is what lets the two tool text
// rows tell the groups apart.
QPalette hookPalette()
{
    QPalette palette;
    for (const auto &entry : roleColours)
        palette.setColor(QPalette::All, QPalette::ColorRole(entry[0]), QColor(entry[1]));
    // Has to follow the loop: QPalette::All writes the Disabled group too, so in the other order
    // the loop would overwrite this colour with 0x800000.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, disabledButtonText);
    return palette;
}
} // namespace HookPixels

// Qt Test runs the private slots in the order of their declaration, and a slot with a _data twin
// runs once for each row of it. The tests share state through the application object, its style
// and its palettes, not through members of this class.
class tst_VisualStudio2019Style : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function and each data row. Replacing the application's
    // style deletes the one that applyTheme() installed, so a pointer kept from an earlier row
    // dangles afterwards.
    void cleanup() { QApplication::setStyle(QStringLiteral("Fusion")); }
    void construction();
    void compressedConfiguration();
    void globalPalette_data();
    void globalPalette();
    void imageStates_data();
    void imageStates();
    void configuredColours_data();
    void configuredColours();
    void frameColour_data();
    void frameColour();
    void fontsAndPolish();
    void ribbonHelpers();
    void sizes();
    void arrows();
    void checkBoxMark_data();
    void checkBoxMark();
    void scrollBarArrowStates();
    void menuBarItemText();
    void pushButtonPanel_data();
    void pushButtonPanel();
    void mdiTitleBar();
    void captionGlyphs();
    void helpGlyph_data();
    void helpGlyph();
    void areaMarker_data();
    void areaMarker();
    void targetAreaBlueOnly();
    void splitters();
    void tabShapes_data();
    void tabShapes();
    void tabButtonsRightToLeft();
    void sizeGrip();
    void statusSeparator();
    void dockPixmapStates_data();
    void dockPixmapStates();
    void dockTitleGrip_data();
    void dockTitleGrip();
    void ribbonTab();
    void tabCloseOnHoveredTabOnly();
    void hookPixels_data();
    void hookPixels();
};

void tst_VisualStudio2019Style::construction()
{
    // Lives on the stack and is not handed to QApplication, which would take ownership and delete
    // it. The checks up to the property need no installed style; the palette checks below do, and
    // use a second one made with new.
    VisualStudio2019Style style;
    QCOMPARE(style.theme(), VisualStudio2019Style::Blue);
    QCOMPARE(style.metaObject()->className(), "VisualStudio2019Style");
    QCOMPARE(privateOf(&style)->metaObject()->className(), "VisualStudio2019StylePrivate");
    QVERIFY(!style.inherits("OfficeStyle"));
    // The enum is read through the meta-object system, so the test fails if its registration is
    // lost as well as when a key is added, removed or renumbered.
    const QMetaEnum themes = QMetaEnum::fromType<VisualStudio2019Style::Theme>();
    QCOMPARE(themes.keyCount(), 3);
    QCOMPARE(themes.keyToValue("Light"), 2);
    // setProperty() returns true only for a declared, writable property that accepts the value.
    // Had "theme" not been declared, the call would create a dynamic property and return false.
    QVERIFY(style.setProperty("theme", int(VisualStudio2019Style::Dark)));
    QCOMPARE(style.theme(), VisualStudio2019Style::Dark);

    auto *installed = new VisualStudio2019Style;
    QApplication::setStyle(installed);
    QCOMPARE(QApplication::palette().color(QPalette::Active, QPalette::Window), QColor(0x5D6B99));
    // The same theme again reloads nothing: a palette set meanwhile stays.
    QPalette marked = QApplication::palette();
    // A marker that none of the themes uses for this role. If setTheme() reloaded for an unchanged
    // theme, the window colour would go back to 0x5D6B99 and the marker would be lost.
    marked.setColor(QPalette::Active, QPalette::Window, QColor(0x010203));
    QApplication::setPalette(marked);
    installed->setTheme(VisualStudio2019Style::Blue);
    QCOMPARE(QApplication::palette().color(QPalette::Active, QPalette::Window), QColor(0x010203));
    installed->setTheme(VisualStudio2019Style::Dark);
    QCOMPARE(installed->theme(), VisualStudio2019Style::Dark);
    QCOMPARE(QApplication::palette().color(QPalette::Active, QPalette::Window), QColor(0x2D2D30));
    // A number outside the themes loads the first theme's configuration.
    installed->setTheme(VisualStudio2019Style::Theme(7));
    // The Dark palette was in force just before, with 0x2D2D30 as its window colour. Reading
    // 0x5D6B99 therefore proves a reload and not a value left standing.
    QCOMPARE(QApplication::palette().color(QPalette::Active, QPalette::Window), QColor(0x5D6B99));
}

void tst_VisualStudio2019Style::compressedConfiguration()
{
    // The look's configuration is stored compressed, and the reader of the
    // plain ones reads it: the colours of every theme come from it.
    VisualStudio2019Style style;
    const QResource resource(QStringLiteral(":/res/VisualStudio2019/styleconfig.xml"));
    QVERIFY(resource.isValid());
    // Three views of the same fact: the entry names a compression method, its stored size is below
    // its unpacked size, and unpacking yields text that begins with an XML declaration. The size
    // check also fails if compression gained nothing.
    QVERIFY(resource.compressionAlgorithm() != QResource::NoCompression);
    QVERIFY(resource.uncompressedSize() > resource.size());
    QVERIFY(resource.uncompressedData().startsWith("<?xml"));
}

// Produces 109 rows: 15 roles in 3 themes and 2 groups make 90, the 6 disabled roles in 3 themes
// make 18, and the single placeholder row closes the list.
void tst_VisualStudio2019Style::globalPalette_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("colour");
    struct Row
    {
        // The role is what the test looks up, while the name beside it only goes into the row's
        // tag. When adding an entry keep the two in step, or a failure will be reported under the
        // wrong role.
        QPalette::ColorRole role;
        const char *name;
        const char *values[3]; // Blue, Dark, Light
    };
    static const Row rows[] = {
        { QPalette::Window, "Window", { "#5D6B99", "#2D2D30", "#EEEEF2" } },
        { QPalette::WindowText, "WindowText", { "#292929", "#F1F1F1", "#292929" } },
        { QPalette::Base, "Base", { "#F7F9FE", "#252526", "#FFFFFF" } },
        { QPalette::AlternateBase, "AlternateBase", { "#F4F4F4", "#3F3F46", "#F4F4F4" } },
        { QPalette::Text, "Text", { "#292929", "#F1F1F1", "#292929" } },
        { QPalette::Button, "Button", { "#CCD5F0", "#2D2D30", "#EEEEF2" } },
        { QPalette::ButtonText, "ButtonText", { "#292929", "#F1F1F1", "#292929" } },
        { QPalette::BrightText, "BrightText", { "#FFFFFF", "#F1F1F1", "#FFFFFF" } },
        { QPalette::Light, "Light", { "#C0CAE9", "#3F3F46", "#F5F5F5" } },
        { QPalette::Midlight, "Midlight", { "#D7E4FF", "#434346", "#CCCEDB" } },
        { QPalette::Mid, "Mid", { "#BCC7DD", "#3F3F46", "#CCCEDB" } },
        { QPalette::Dark, "Dark", { "#5D6B99", "#3F3F46", "#CCCEDB" } },
        { QPalette::Shadow, "Shadow", { "#CCD5F0", "#3F3F46", "#FFFFFF" } },
        { QPalette::Highlight, "Highlight", { "#B4C8FF", "#343434", "#C9DEF5" } },
        { QPalette::HighlightedText, "HighlightedText", { "#000000", "#F1F1F1", "#1E1E1E" } },
    };
    for (const Row &row : rows) {
        for (int t = 0; t < 3; ++t) {
            // Active and Inactive are expected to be equal for all roles of the table, but each
            // gets a row of its own, so a failure names the group that went wrong.
            for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive }) {
                QTest::addRow("%s %s %s", themeNames[t], group == QPalette::Active ? "Active" : "Inactive", row.name)
                    << t << int(group) << int(row.role) << QColor::fromString(QLatin1String(row.values[t]));
            }
        }
    }
    // The disabled group has a table of its own because its values differ: Button in Blue is
    // #CCD5F0 while enabled and #F0F0F0 here. The texts are the same grey in the three themes.
    static const Row disabled[] = {
        { QPalette::Window, "Window", { "#F0F0F0", "#2D2D30", "#F0F0F0" } },
        { QPalette::Button, "Button", { "#F0F0F0", "#2D2D30", "#F0F0F0" } },
        { QPalette::Base, "Base", { "#E8ECF7", "#2D2D30", "#EEEEF2" } },
        { QPalette::WindowText, "WindowText", { "#A8A8A8", "#A8A8A8", "#A8A8A8" } },
        { QPalette::ButtonText, "ButtonText", { "#A8A8A8", "#A8A8A8", "#A8A8A8" } },
        { QPalette::Text, "Text", { "#A8A8A8", "#A8A8A8", "#A8A8A8" } },
    };
    for (const Row &row : disabled) {
        for (int t = 0; t < 3; ++t)
            QTest::addRow("%s Disabled %s", themeNames[t], row.name)
                << t << int(QPalette::Disabled) << int(row.role) << QColor::fromString(QLatin1String(row.values[t]));
    }
    // Placeholder text is checked in one theme and group only, which is why it stands outside the
    // tables.
    QTest::newRow("Dark Active PlaceholderText") << 1 << int(QPalette::Active) << int(QPalette::PlaceholderText)
                                                 << QColor(0xA9A9B9);
}

void tst_VisualStudio2019Style::globalPalette()
{
    QFETCH(int, theme);
    QFETCH(int, group);
    QFETCH(int, role);
    QFETCH(QColor, colour);
    applyTheme(theme);
    // Reads the application's general palette, without a widget class. Palettes of single classes
    // are the business of configuredColours(). The int columns are cast back to the palette's
    // enums here.
    QCOMPARE(QApplication::palette().color(QPalette::ColorGroup(group), QPalette::ColorRole(role)), colour);
}

// Makes 30 rows, ten states in three themes. The table is indexed [state][theme], the other way
// round from what the order in the tags suggests.
void tst_VisualStudio2019Style::imageStates_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("colour");
    static const char *const table[10][3] = {
        { "#1E1E1E", "#F1F1F1", "#717171" }, { "#A4ADBA", "#434346", "#CCCEDB" }, { "#A0ACD2", "#F1F1F1", "#1E1E1E" },
        { "#FFFFFF", "#F1F1F1", "#717171" }, { "#A1772E", "#F1F1F1", "#D0E6F5" }, { "#825D07", "#FFFFFF", "#FFFFFF" },
        { "#B5B5B5", "#868999", "#868999" }, { "#4971B9", "#1C97EA", "#1C97EA" }, { "#1E4F97", "#007ACC", "#007ACC" },
        { "#868999", "#868999", "#868999" },
    };
    // The position in this array is cast to CommonStylePrivate::ImageState in the test, so the
    // order must follow that enum and the rows of the colour table above. Position 7, for example,
    // is Color1 with #4971B9 in Blue, the value scrollBarArrowStates() later looks for in pixels.
    static const char *const states[10] = { "Black", "Gray",  "LtGray", "White",  "DkGray",
                                            "Black2", "Color0", "Color1", "Color2", "Color3" };
    for (int s = 0; s < 10; ++s) {
        for (int t = 0; t < 3; ++t)
            QTest::addRow("%s %s", themeNames[t], states[s]) << t << s << QColor::fromString(QLatin1String(table[s][t]));
    }
}

void tst_VisualStudio2019Style::imageStates()
{
    QFETCH(int, theme);
    QFETCH(int, state);
    QFETCH(QColor, colour);
    VisualStudio2019Style *style = applyTheme(theme);
    // Asks the private object for the colour it gives a state, with no painting involved. The Blue
    // column serves as a reference for the pixel tests: arrows() expects #1E1E1E, the Black entry.
    QCOMPARE(privateOf(style)->stateColor(CommonStylePrivate::ImageState(state)), colour);
}

void tst_VisualStudio2019Style::configuredColours_data()
{
    // Class palettes (no sub-control) and sub-control colours of the look's widget entries.
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("subControl");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("colour");
    // Short names for the three palette groups, so that a row below still fits on one line.
    const int A = QPalette::Active;
    const int I = QPalette::Inactive;
    const int Dis = QPalette::Disabled;
    // An empty `sub` marks a row for a widget class's palette, a filled one a sub-control colour;
    // configuredColours() branches on it. The colour is given as plain RGB and becomes opaque in
    // the QColor constructor.
    const auto row = [](const char *name, int theme, const char *className, const char *sub, int group,
                        QPalette::ColorRole role, QRgb colour) {
        QTest::newRow(name) << theme << QString::fromLatin1(className) << QString::fromLatin1(sub) << group
                            << int(role) << QColor(colour);
    };
    // mdiTitleBar() and captionGlyphs() expect this same 0x40568D as the fill of a painted title
    // bar. If the colour changes on purpose, those tests need the new value as well.
    row("mdi title Blue button", 0, "QMdiSubWindow", "MdiTitleBar", A, QPalette::Button, 0x40568D);
    row("mdi title Blue disabled text", 0, "QMdiSubWindow", "MdiTitleBar", Dis, QPalette::Text, 0xA8A8A8);
    row("mdi title Dark highlight", 1, "QMdiSubWindow", "MdiTitleBar", A, QPalette::Highlight, 0x3F3F41);
    row("mdi title Light light", 2, "QMdiSubWindow", "MdiTitleBar", I, QPalette::Light, 0x007ACC);
    row("mdi close Dark highlight", 1, "QMdiSubWindow", "TitleBarCloseButton", A, QPalette::Highlight, 0xFF0000);
    row("mdi max Light text", 2, "QMdiSubWindow", "TitleBarMaxButton", A, QPalette::WindowText, 0x1E1E1E);
    row("mdi frame Blue inactive", 0, "QMdiSubWindow", "MdiFrameWindow", I, QPalette::Dark, 0x515152);
    row("main close Blue", 0, "QMainWindow", "TitleBarCloseButton", A, QPalette::WindowText, 0x4C5787);
    // The hovered close and shade button rows of hookPixels_data() look for this 0xF8F9FF in
    // painted pixels, so here the value is checked at its source and there at its use.
    row("main shade Blue", 0, "QMainWindow", "TitleBarShadeButton", A, QPalette::Highlight, 0xF8F9FF);
    row("dock main frame Light", 2, "DockMainWindow", "MainFrameWindow", A, QPalette::Dark, 0x9B9FB9);
    row("dock window frame Dark", 1, "DockWindow", "DockFrameWindow", I, QPalette::Dark, 0x424245);
    row("dock widget title Blue text", 0, "QDockWidget", "DockWidgetTitle", A, QPalette::WindowText, 0xFFFFFF);
    row("dock widget title Blue back", 0, "QDockWidget", "DockWidgetTitle", I, QPalette::Window, 0x40568D);
    row("dock widget title Dark back", 1, "QDockWidget", "DockWidgetTitle", I, QPalette::Window, 0x2D2D30);
    row("menu Blue window", 0, "QMenu", "", A, QPalette::Window, 0xE5EBFF);
    row("menu Light dark", 2, "QMenu", "", A, QPalette::Dark, 0xE0E3E6);
    row("menu bar Blue highlight", 0, "QMenuBar", "", A, QPalette::Highlight, 0xE5EBFF);
    row("status bar Blue", 0, "QStatusBar", "", A, QPalette::Window, 0x40508D);
    row("status bar Dark highlight", 1, "QStatusBar", "", A, QPalette::Highlight, 0x0067AD);
    row("scroll bar Dark dark", 1, "QScrollBar", "", A, QPalette::Dark, 0xEFEBEF);
    row("scroll bar Light shadow", 2, "QScrollBar", "", A, QPalette::Shadow, 0xF5F5F5);
    row("dock title Blue inactive", 0, "DockTitleBar", "", I, QPalette::Window, 0x40568D);
    row("dock title Dark inactive text", 1, "DockTitleBar", "", I, QPalette::WindowText, 0xD0D0D0);
    row("dock button Dark inactive", 1, "DockWidgetTitleButton", "", I, QPalette::Highlight, 0x393939);
    row("document tabs Blue base", 0, "DockDocumentAreaTabBar", "", A, QPalette::Base, 0xF5CC84);
    row("area tabs Light text", 2, "DockAreaTabBar", "", A, QPalette::WindowText, 0x0E70C0);
    row("auto hide Blue base", 0, "TabWidgetAutoHideBar", "", A, QPalette::Base, 0x3E527B);
    row("diamond Light inactive", 2, "DockGuideDiamond", "", I, QPalette::Highlight, 0x489DD7);
    row("diamond Dark midlight", 1, "DockGuideDiamond", "", A, QPalette::Midlight, 0x252526);
    // targetAreaBlueOnly() finds this 0xF7C671 again near the bottom of the left target area.
    row("diamond Blue shadow", 0, "DockGuideDiamond", "", A, QPalette::Shadow, 0xF7C671);
    row("phantom Dark", 1, "DockWidgetPhantomWidget", "", A, QPalette::Highlight, 0x4991D8);
    row("central Light", 2, "DockCentralWidget", "", A, QPalette::Dark, 0xEEEEF2);
    row("ribbon tabs Dark", 1, "RibbonTabBar", "", A, QPalette::Highlight, 0x00AAFF);
    row("ribbon bar Blue", 0, "RibbonBar", "", Dis, QPalette::Button, 0xD5DDF3);
    row("combo Dark base", 1, "QComboBox", "", A, QPalette::Base, 0x3F3F46);
    row("line edit Blue disabled", 0, "QLineEdit", "", Dis, QPalette::Midlight, 0xBDC5D8);
    row("check box Dark", 1, "QCheckBox", "", A, QPalette::Window, 0x363636);
    row("tree Light", 2, "QTreeView", "", A, QPalette::Base, 0xF5F5F5);
    row("dialog Blue", 0, "QDialog", "", A, QPalette::Dark, 0xBDC7DD);
    row("tab widget Blue", 0, "QTabWidget", "", A, QPalette::Window, 0xE2E7F5);
}

void tst_VisualStudio2019Style::configuredColours()
{
    QFETCH(int, theme);
    QFETCH(QString, className);
    QFETCH(QString, subControl);
    QFETCH(int, group);
    QFETCH(int, role);
    QFETCH(QColor, colour);
    VisualStudio2019Style *style = applyTheme(theme);
    QColor read;
    // A sub-control is not a widget class and has no application palette, so its colour is asked
    // from the private object. For classes, QApplication::palette() falls back to the general
    // palette when the class has none of its own; a row is therefore most telling where its colour
    // differs from the one in globalPalette_data().
    if (subControl.isEmpty())
        read = QApplication::palette(className.toLatin1().constData())
                   .color(QPalette::ColorGroup(group), QPalette::ColorRole(role));
    else
        read = privateOf(style)->colorSubControl(className, subControl, QPalette::ColorGroup(group),
                                                 QPalette::ColorRole(role));
    QCOMPARE(read, colour);
}

void tst_VisualStudio2019Style::frameColour_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("active");
    QTest::addColumn<QColor>("inactive");
    // Blue draws one frame colour whether the window is active or not; the two other themes change
    // it. In Dark the frame goes from 0x0079CB to 0x424245 when the window loses activation.
    QTest::newRow("Blue") << 0 << QColor(0x203D77) << QColor(0x203D77);
    QTest::newRow("Dark") << 1 << QColor(0x0079CB) << QColor(0x424245);
    QTest::newRow("Light") << 2 << QColor(0x9B9FB9) << QColor(0xCCCEDB);
}

void tst_VisualStudio2019Style::frameColour()
{
    QFETCH(int, theme);
    QFETCH(QColor, active);
    QFETCH(QColor, inactive);
    VisualStudio2019Style *style = applyTheme(theme);
    const QPalette palette = QApplication::palette("QMainWindow");
    // The second argument is the activation and is the only thing that differs between the two
    // calls, so a difference in the result comes from it and not from the palette passed in.
    QCOMPARE(privateOf(style)->titleBarFrameColor(palette, true, true), active);
    QCOMPARE(privateOf(style)->titleBarFrameColor(palette, false, true), inactive);
}

void tst_VisualStudio2019Style::fontsAndPolish()
{
    VisualStudio2019Style *style = applyTheme(VisualStudio2019Style::Blue);
    const QMap<QString, QFont> fonts = privateOf(style)->getFontList();
    // The menu bar's font depends on the platform, so the ribbon's size is checked relative to it
    // and not as a fixed number: a 9 point menu bar font means a 7 point ribbon font.
    const QFont menuBar = QApplication::font("QMenuBar");
    const QFont ribbon = fonts.value(QStringLiteral("RibbonBar"));
    // family() returns the family that was asked for, not the one the font matcher found, so this
    // holds on machines where the font is not installed.
    QCOMPARE(ribbon.family(), QStringLiteral("Microsoft Sans Serif"));
    QCOMPARE(ribbon.pointSizeF(), menuBar.pointSizeF() - 2);
    QCOMPARE(ribbon.weight(), QFont::Normal);
    QCOMPARE(ribbon.style(), QFont::StyleNormal);
    QCOMPARE(fonts.value(QStringLiteral("RibbonStatusBar")), ribbon);
    QCOMPARE(fonts.value(QStringLiteral("RibbonBackstageView")), ribbon);

    QTabBar tabBar;
    // Set to true on purpose, so that the false read below can only come from polish(). The hover
    // attribute of the plain widget is likewise cleared first, to show that polish() leaves such a
    // widget alone.
    tabBar.setExpanding(true);
    QListView list;
    QWidget plain;
    plain.setAttribute(Qt::WA_Hover, false);
    // polish() is called by hand because Qt polishes a widget only when it is about to be shown,
    // and none of these are shown.
    style->polish(&tabBar);
    style->polish(&list);
    style->polish(&plain);
    QVERIFY(!tabBar.expanding());
    // An item view receives its mouse events through the viewport, so that is the widget that
    // needs the hover attribute.
    QVERIFY(list.viewport()->testAttribute(Qt::WA_Hover));
    QVERIFY(!plain.testAttribute(Qt::WA_Hover));
}

void tst_VisualStudio2019Style::ribbonHelpers()
{
    QWidget window;
    // Both lookups are static and need no style object. A null window and a window without a
    // ribbon bar both answer null, and the backstage question answers false for such a window, so
    // a caller need not check for a ribbon bar first.
    QCOMPARE(VisualStudio2019StylePrivate::zvl_findRibbonBar(nullptr), nullptr);
    QCOMPARE(VisualStudio2019StylePrivate::zvl_findRibbonBar(&window), nullptr);
    QVERIFY(!VisualStudio2019StylePrivate::zvl_isBackstageVisible(&window));
}

void tst_VisualStudio2019Style::sizes()
{
    VisualStudio2019Style *style = applyTheme(VisualStudio2019Style::Blue);
    QStyleOptionMenuItem item;
    item.text = QStringLiteral("File");
    // The option is built without a widget, so nothing fills in its font metrics. They are set by
    // hand and the expected sizes are computed from the same metrics, which keeps the test
    // independent of the font in use.
    item.fontMetrics = QFontMetrics(QApplication::font());
    const QRect text = item.fontMetrics.boundingRect(item.text);
    const int fh = item.fontMetrics.height();
    // With a text of 24 x 14 and a font height of 16, the expected size is 24 + 16 + 1 = 41 wide
    // and 14 + 8 = 22 high. The half is a whole-number division, so a height of 15 adds 7.
    QCOMPARE(style->sizeFromContents(QStyle::CT_MenuBarItem, &item, QSize(1, 1), nullptr),
             QSize(text.width() + fh + 1, text.height() + fh / 2));
    // A view item grows by the header margin above and below.
    QStyleOptionViewItem view;
    view.text = QStringLiteral("item");
    // Marks the text as present; without the flag an item view option counts as having no text,
    // and the common size would not include it.
    view.features = QStyleOptionViewItem::HasDisplay;
    view.fontMetrics = item.fontMetrics;
    view.font = QApplication::font();
    // The qualified call skips the override and runs the common style's version on the same
    // option. With a header margin of 4, the look's own answer must be 8 higher and exactly as
    // wide.
    const QSize common = style->CommonStyle::sizeFromContents(QStyle::CT_ItemViewItem, &view, QSize(), nullptr);
    const int margin = style->pixelMetric(QStyle::PM_HeaderMargin);
    QCOMPARE(style->sizeFromContents(QStyle::CT_ItemViewItem, &view, QSize(), nullptr),
             common + QSize(0, 2 * margin));
}

// Drives drawIndicatorArrow() through its return value as well as its pixels. False hands the
// element back to the caller; true means it has been dealt with, which includes the case where the
// room is too small and nothing is drawn.
void tst_VisualStudio2019Style::arrows()
{
    VisualStudio2019Style *style = applyTheme(VisualStudio2019Style::Blue);
    VisualStudio2019StylePrivate *d = privateOf(style);
    QMenu menu;
    QWidget plain;
    QStyleOption opt;
    opt.state = QStyle::State_Enabled;
    opt.rect = QRect(0, 0, 12, 12);
    // On a menu the hook declines the arrow, although the option is a normal one with room to
    // spare.
    QImage image = paint(QSize(12, 12), [&](QPainter *p) {
        QVERIFY(!d->drawIndicatorArrow(QStyle::PE_IndicatorArrowDown, &opt, p, &menu));
    });
    opt.rect = QRect(0, 0, 1, 12);
    image = paint(QSize(12, 12), [&](QPainter *p) {
        QVERIFY(d->drawIndicatorArrow(QStyle::PE_IndicatorArrowDown, &opt, p, &plain));
    });
    // One pixel is too narrow for an arrow, yet the hook above still returned true. The tolerance
    // must stay below the distance between `background` and the arrow colour, 56 in the blue
    // channel, or the untouched picture would match.
    QVERIFY(!contains(image, QColor(0x1E1E1E), 40));
    // The enabled arrow is drawn in the Black state's colour; other elements are refused.
    opt.rect = QRect(0, 0, 16, 16);
    // The null painter is part of the test: the hook has to refuse a foreign element before it
    // touches the painter.
    QVERIFY(!d->drawIndicatorArrow(QStyle::PE_IndicatorCheckBox, &opt, nullptr, &plain));
    image = paint(QSize(16, 16), [&](QPainter *p) {
        QVERIFY(d->drawIndicatorArrow(QStyle::PE_IndicatorArrowDown, &opt, p, &plain));
    });
    StyleSample::keep(image, QStringLiteral("vs2019-arrow"));
    QVERIFY(contains(image, QColor(0x1E1E1E), 24));
}

void tst_VisualStudio2019Style::checkBoxMark_data()
{
    QTest::addColumn<QColor>("window");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<QColor>("mark");
    // A middle grey, so that the mark can move either way. It gets darker on a light window and
    // lighter on a dark one, which keeps it apart from the box behind it.
    const QColor text(0x707070);
    QTest::newRow("light window") << QColor(0xF0F0F0) << false
                                  << QColor::fromRgb(StyleHelper::colorMakeDarker(text.rgb(), 0.4));
    QTest::newRow("dark window") << QColor(0x202020) << false
                                 << QColor::fromRgb(StyleHelper::colorMakeLighter(text.rgb(), 0.4));
    // lighter(150) multiplies the brightness by 1.5: 0x70 is 112, which becomes 168, so the
    // expected mark is 0xA8A8A8. Hovering takes precedence here over the darkening that the light
    // window would otherwise cause.
    QTest::newRow("hovered") << QColor(0xF0F0F0) << true << text.lighter(150);
}

void tst_VisualStudio2019Style::checkBoxMark()
{
    QFETCH(QColor, window);
    QFETCH(bool, hovered);
    QFETCH(QColor, mark);
    VisualStudio2019Style *style = applyTheme(VisualStudio2019Style::Blue);
    QStyleOptionButton opt;
    opt.rect = QRect(0, 0, 26, 26);
    // State_On asks for the tick. The widget passed below is null, so what the hook paints has to
    // come from this option and the installed style.
    opt.state = QStyle::State_Enabled | QStyle::State_On;
    if (hovered)
        opt.state |= QStyle::State_MouseOver;
    opt.palette.setColor(QPalette::Window, window);
    opt.palette.setColor(QPalette::Text, QColor(0x707070));
    // Given the same value as the light window of the hovered row, so the fill of the box reads
    // alike from either role. The hovered row thus tests the mark's colour and not which role
    // fills the box.
    opt.palette.setColor(QPalette::Highlight, QColor(0xF0F0F0));
    const QImage image = paint(QSize(26, 26), [&](QPainter *p) {
        QVERIFY(privateOf(style)->drawIndicatorCheckBox(&opt, p, nullptr));
    });
    StyleSample::keep(image, QStringLiteral("vs2019-check-%1").arg(QTest::currentDataTag()));
    // The tick's middle (the bend at half the box, near its bottom) carries the mark colour.
    QVERIFY(contains(image, mark, 6));
    // The box inside is the Window colour (or Highlight when hovered, equal here).
    CHECK_AT(image, 4, 4, hovered ? QColor(0xF0F0F0) : window, 3);
}

void tst_VisualStudio2019Style::scrollBarArrowStates()
{
    VisualStudio2019Style *style = applyTheme(VisualStudio2019Style::Blue);
    VisualStudio2019StylePrivate *d = privateOf(style);
    QScrollBar bar(Qt::Vertical);
    QStyleOptionSlider opt;
    // The pointer is over the bar, and activeSubControls says over which part. Only the arrow of
    // that part reacts; the enabled and pressed flags apply to the bar as a whole.
    opt.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    opt.activeSubControls = QStyle::SC_ScrollBarAddLine;
    CommonStylePrivate::ImageState state;
    QVERIFY(d->arrowImageState(QStyle::SP_ArrowDown, &opt, &bar, &state));
    QCOMPARE(state, CommonStylePrivate::Color1);
    opt.state |= QStyle::State_Sunken;
    QVERIFY(d->arrowImageState(QStyle::SP_ArrowDown, &opt, &bar, &state));
    // Hovered gives Color1 and pressed Color2. The up arrow, queried with the same option, stays
    // at Color3, and a disabled bar gives Color3 as well.
    QCOMPARE(state, CommonStylePrivate::Color2);
    // The up arrow belongs to the other button.
    QVERIFY(d->arrowImageState(QStyle::SP_ArrowUp, &opt, &bar, &state));
    QCOMPARE(state, CommonStylePrivate::Color3);
    opt.state = QStyle::State_None;
    QVERIFY(d->arrowImageState(QStyle::SP_ArrowDown, &opt, &bar, &state));
    QCOMPARE(state, CommonStylePrivate::Color3);
    // A plain option on a scroll bar is left to the common style.
    QStyleOption plain;
    // The hook needs a slider option to know which button is active. Given a plain QStyleOption it
    // returns false, and `state` should then not be read.
    QVERIFY(!d->arrowImageState(QStyle::SP_ArrowDown, &plain, &bar, &state));

    // The pixels follow: the hovered add-line arrow is painted in Color1.
    bar.resize(16, 120);
    // initFrom() overwrites state, rectangle, palette and direction with the widget's own. It
    // therefore comes before the lines that set them; placed after, it would discard the hovered
    // state this picture is about.
    opt.initFrom(&bar);
    opt.orientation = Qt::Vertical;
    opt.rect = QRect(0, 0, 16, 16);
    opt.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    opt.activeSubControls = QStyle::SC_ScrollBarAddLine;
    const QImage image = paint(QSize(16, 16), [&](QPainter *p) {
        QVERIFY(d->drawScrollBarAddSubLine(QStyle::CE_ScrollBarAddLine, &opt, p, &bar));
    });
    StyleSample::keep(image, QStringLiteral("vs2019-scroll-arrow"));
    // 0x4971B9 is the Blue theme's Color1 from imageStates_data(), which ties the state chosen
    // above to the ink actually painted.
    QVERIFY(contains(image, QColor(0x4971B9), 24));
}

// Shows that the look writes menu bar titles in capitals. The hook paints "file", a plain
// drawItemText() paints "FILE", and the two pictures have to be equal pixel by pixel.
void tst_VisualStudio2019Style::menuBarItemText()
{
    VisualStudio2019Style *style = applyTheme(VisualStudio2019Style::Light);
    QMenuBar bar;
    QStyleOptionMenuItem opt;
    opt.initFrom(&bar);
    // Neither selected nor pressed, so the item should consist of text alone. A fill behind it
    // would make the pictures differ, because the reference leaves the background as it is.
    opt.state = QStyle::State_Enabled;
    opt.text = QStringLiteral("file");
    opt.rect = QRect(0, 0, 60, 24);
    opt.palette.setColor(QPalette::ButtonText, Qt::black);
    QImage upper = paint(QSize(60, 24), [&](QPainter *p) {
        p->setFont(QApplication::font());
        QVERIFY(privateOf(style)->drawMenuBarItem(&opt, p, &bar));
    });
    // The reference goes through the style's own text drawing with the same font, rectangle and
    // palette. The alignment and mnemonic flags have to match the hook's, since a shift of one
    // pixel already breaks the equality.
    QImage expected = paint(QSize(60, 24), [&](QPainter *p) {
        p->setFont(QApplication::font());
        style->drawItemText(p, opt.rect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip | Qt::TextShowMnemonic
                                             | Qt::TextHideMnemonic,
                            opt.palette, true, QStringLiteral("FILE"), QPalette::ButtonText);
    });
    QCOMPARE(upper, expected);
}

void tst_VisualStudio2019Style::pushButtonPanel_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("fill");
    const QColor highlight(0x80A0E0);
    QTest::newRow("normal") << int(QStyle::State_Enabled) << QColor(0xCCD5F0);
    QTest::newRow("hovered") << int(QStyle::State_Enabled | QStyle::State_MouseOver) << highlight;
    // A factor below 100 makes lighter() darken: 80 leaves four fifths of the brightness, so the
    // highlight's blue of 0xE0, or 224, drops to about 179. Pressed is thus darker than hovered.
    QTest::newRow("pressed") << int(QStyle::State_Enabled | QStyle::State_Sunken) << highlight.lighter(80);
    // Carries the mouse-over flag without State_Enabled. The expected fill is that of a normal
    // button, so a disabled button does not light up under the pointer.
    QTest::newRow("disabled") << int(QStyle::State_MouseOver) << QColor(0xCCD5F0);
}

void tst_VisualStudio2019Style::pushButtonPanel()
{
    QFETCH(int, state);
    QFETCH(QColor, fill);
    VisualStudio2019Style *style = applyTheme(VisualStudio2019Style::Blue);
    QStyleOptionButton opt;
    opt.rect = QRect(0, 0, 40, 20);
    opt.state = QStyle::State(state);
    opt.palette.setColor(QPalette::Button, QColor(0xCCD5F0));
    opt.palette.setColor(QPalette::Highlight, QColor(0x80A0E0));
    opt.palette.setColor(QPalette::Dark, QColor(0x203040));
    const QImage image = paint(QSize(40, 20), [&](QPainter *p) {
        QVERIFY(privateOf(style)->drawPanelButtonCommand(&opt, p, nullptr));
    });
    CHECK_AT(image, 20, 10, fill, 2);
    // Opposite corners of the 40 x 20 rectangle carry the dark outline, so the frame reaches both
    // ends and does not stop a pixel short at the right or bottom.
    QVERIFY(logicalPixelHas(image, 0, 0, QColor(0x203040)));
    QVERIFY(logicalPixelHas(image, 39, 19, QColor(0x203040)));
}

void tst_VisualStudio2019Style::mdiTitleBar()
{
    // An MDI window's title bar is filled in the configured MDI title colour,
    // its caption drawn in the configured text colour, in both directions.
    VisualStudio2019Style *style = applyTheme(VisualStudio2019Style::Blue);
    QMdiArea area;
    // The area takes over the new window, and the window its inner widget, so they are all deleted
    // together with `area` at the end of the test.
    QMdiSubWindow *sub = area.addSubWindow(new QWidget);
    sub->resize(200, 120);
    for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
        QStyleOptionTitleBar opt;
        opt.initFrom(sub);
        opt.direction = direction;
        opt.rect = QRect(0, 0, 200, 24);
        opt.state = QStyle::State_Active | QStyle::State_Enabled;
        opt.titleBarFlags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
        // Only the label is requested. No button is painted, so the end of the bar opposite the
        // caption stays bare for the probe below.
        opt.subControls = QStyle::SC_TitleBarLabel;
        opt.text = QStringLiteral("MMMMMMMM");
        const QImage image = paint(QSize(200, 24), [&](QPainter *p) {
            QVERIFY(privateOf(style)->drawTitleBar(&opt, p, sub));
        });
        StyleSample::keep(image, QStringLiteral("vs2019-mdi-title-%1").arg(int(direction)));
        // The caption starts at the leading side, so the probe sits at the other end. In a bar 200
        // wide the mirror of 196 is 199 - 196 = 3.
        const int x = direction == Qt::LeftToRight ? 196 : 3;
        CHECK_AT(image, x, 12, QColor(0x40568D), 0);
        QVERIFY(contains(image, Qt::white, 40));
    }
}

// The minimise, maximise and close glyphs of a title bar: each inside the
// room its button keeps for it (the button less a third of its height on
// every side), the maximise glyph a square outline. Drawn for the button's
// whole rectangle, the square overran that room and showed as two bars.
void tst_VisualStudio2019Style::captionGlyphs()
{
    VisualStudio2019Style *style = applyTheme(VisualStudio2019Style::Blue);
    QMdiArea area;
    QMdiSubWindow *sub = area.addSubWindow(new QWidget);
    sub->resize(240, 120);
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.rect = QRect(0, 0, 240, 30);
    opt.state = QStyle::State_Active | QStyle::State_Enabled;
    // The minimise and maximise hints give those two buttons their places, and the system menu
    // hint the close button. Without the matching flag subControlRect() has no place for a button
    // and the size check in the loop would fail.
    opt.titleBarFlags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    opt.subControls = QStyle::SC_TitleBarMinButton | QStyle::SC_TitleBarMaxButton | QStyle::SC_TitleBarCloseButton;
    const QImage image = paint(opt.rect.size(), [&](QPainter *p) {
        QVERIFY(privateOf(style)->drawTitleBar(&opt, p, sub));
    });
    StyleSample::keep(image, QStringLiteral("vs2019-caption-glyphs"));
    const QColor fill(0x40568D);
    const qreal s = image.devicePixelRatio();
    for (QStyle::SubControl sc :
         { QStyle::SC_TitleBarMinButton, QStyle::SC_TitleBarMaxButton, QStyle::SC_TitleBarCloseButton }) {
        const QRect button = style->subControlRect(QStyle::CC_TitleBar, &opt, sc, sub);
        QVERIFY(button.width() > 8 && button.height() > 8);
        // The button's height divided by about 3.33, rounded. A button 20 high shrinks by 6 on
        // each side, which leaves a room 8 high; the width loses the same 12.
        const int shrink = qRound(button.height() / 3.3333333333333335);
        const QRect room = button.adjusted(shrink, shrink, -shrink, -shrink);
        // The glyph's ink within the button, in logical pixels.
        QRectF ink;
        // Walks device pixels. QRect's bottom() is the last row inside, so the end is computed
        // from bottom() + 1: with top 3, bottom 22 and ratio 2, the rows run from 6 to 45.
        for (int y = int(button.top() * s); y <= int((button.bottom() + 1) * s) - 1; ++y) {
            for (int x = int(button.left() * s); x <= int((button.right() + 1) * s) - 1; ++x) {
                if (!StyleSample::near(image.pixel(x, y), fill, 40))
                    ink |= QRectF(x / s, y / s, 1 / s, 1 / s);
            }
        }
        const QByteArray where = QByteArray::number(int(sc)) + ": ink " + QByteArray::number(ink.x()) + ","
            + QByteArray::number(ink.y()) + " " + QByteArray::number(ink.width()) + "x"
            + QByteArray::number(ink.height()) + ", room " + QByteArray::number(room.x()) + ","
            + QByteArray::number(room.y()) + " " + QByteArray::number(room.width()) + "x"
            + QByteArray::number(room.height());
        QVERIFY2(!ink.isEmpty(), where.constData());
        // Allows one logical pixel around the room, for smoothed edges and rounding at fractional
        // ratios.
        QVERIFY2(QRectF(room).adjusted(-1, -1, 1, 1).contains(ink), where.constData());
        if (sc == QStyle::SC_TitleBarMaxButton) {
            // Guards against the opposite fault too: a glyph shrunk to a dot would fit the room
            // easily, so it must span at least half of it both ways. Width and height may differ
            // by 1.5 at most, which rules out a pair of bars.
            QVERIFY2(ink.width() >= room.width() / 2.0 && ink.height() >= room.height() / 2.0, where.constData());
            QVERIFY2(qAbs(ink.width() - ink.height()) <= 1.5, where.constData());
        }
        // On a denser device the glyph is drawn in its device pixels: one
        // made a pixel a logical pixel and enlarged shows every logical pixel
        // as a block of one colour (the outline and the slanted strokes show
        // it; a straight bar may fill whole blocks either way).
        const int k = int(s);
        // At ratio 1 a logical pixel is one device pixel and there is nothing to compare. int(s)
        // cuts a ratio of 1.5 down to 1, so fractional ratios below 2 skip this part.
        if (k >= 2 && sc != QStyle::SC_TitleBarMinButton) {
            // Searches for one logical pixel whose device pixels are not all alike. The loops stop
            // at the first find, as `finer` is part of their conditions.
            bool finer = false;
            for (int y = button.top(); y <= button.bottom() && !finer; ++y) {
                for (int x = button.left(); x <= button.right() && !finer; ++x) {
                    const QRgb corner = image.pixel(x * k, y * k);
                    for (int dy = 0; dy < k && !finer; ++dy) {
                        for (int dx = 0; dx < k && !finer; ++dx)
                            finer = image.pixel(x * k + dx, y * k + dy) != corner;
                    }
                }
            }
            QVERIFY2(finer, where.constData());
        }
    }
}

void tst_VisualStudio2019Style::helpGlyph_data()
{
    addThemeRows();
}

// An MDI title bar's help button shows a question mark that stands out from
// the bar: ink of contrast 3 or more against the fill, with the dot apart
// from the hook (an empty row inside the ink's height). The base style's
// bitmap shrank to a lone stroke and was black on the dark bar.
void tst_VisualStudio2019Style::helpGlyph()
{
    QFETCH(int, theme);
    VisualStudio2019Style *style = applyTheme(theme);
    QMdiArea area;
    QMdiSubWindow *sub = area.addSubWindow(new QWidget);
    sub->resize(240, 120);
    QStyleOptionTitleBar opt;
    opt.initFrom(sub);
    opt.rect = QRect(0, 0, 240, 30);
    opt.state = QStyle::State_Active | QStyle::State_Enabled;
    // The help button is the one button asked for here, and it needs its window flag for
    // subControlRect() to give it a rectangle.
    opt.titleBarFlags = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowContextHelpButtonHint;
    opt.subControls = QStyle::SC_TitleBarContextHelpButton;
    const QImage image = paint(opt.rect.size(), [&](QPainter *p) {
        QVERIFY(privateOf(style)->drawTitleBar(&opt, p, sub));
    });
    StyleSample::keep(image, QStringLiteral("vs2019-help-%1").arg(QLatin1String(QTest::currentDataTag())));
    const QRect button = style->subControlRect(QStyle::CC_TitleBar, &opt, QStyle::SC_TitleBarContextHelpButton, sub);
    QVERIFY(button.width() > 8 && button.height() > 8);
    // Relative luminance: each channel is converted from sRGB to linear light and the three are
    // weighted, green the most. Black gives 0 and white 1, so black on white comes to (1 + 0.05) /
    // (0 + 0.05) = 21 in the ratio below.
    auto luminance = [](QRgb c) {
        auto channel = [](int v) {
            const double x = v / 255.0;
            return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const qreal s = image.devicePixelRatio();
    const QRect device(int(button.left() * s), int(button.top() * s), int(button.width() * s),
                       int(button.height() * s));
    // Takes the fill from the button itself, one device pixel in from its corner, where the
    // centred glyph does not reach. The contrast is then measured against what was painted and not
    // against a configured value.
    const QRgb fill = image.pixel(device.topLeft() + QPoint(1, 1));
    const double fillLuminance = luminance(fill);
    // 1.0 is the contrast of a colour with itself, so it is the right start for a maximum. If
    // nothing is drawn, it stays there and the check for 3 fails.
    double best = 1.0;
    QList<bool> inked;
    for (int y = device.top(); y <= device.bottom(); ++y) {
        bool row = false;
        for (int x = device.left(); x <= device.right(); ++x) {
            const double l = luminance(image.pixel(x, y));
            // Dividing the brighter by the darker keeps the ratio at 1 or above, whether the glyph
            // is lighter than the bar or darker. One measure therefore serves all three themes.
            const double ratio = (std::max(l, fillLuminance) + 0.05) / (std::min(l, fillLuminance) + 0.05);
            best = std::max(best, ratio);
            // A row counts as inked from a contrast of 2, lower than the 3 demanded of the best
            // pixel, so that rows holding only smoothed edges still belong to the glyph.
            row = row || ratio >= 2.0;
        }
        inked.append(row);
    }
    QVERIFY2(best >= 3.0, qPrintable(QStringLiteral("contrast %1 on %2").arg(best).arg(QColor(fill).name())));
    const qsizetype first = inked.indexOf(true);
    const qsizetype last = inked.lastIndexOf(true);
    // indexOf() gives -1 when no row is inked, and the slice below needs real positions.
    QVERIFY(first >= 0);
    // For the rows no, yes, yes, no, yes, no the first inked one is 1 and the last is 4; the slice
    // between them is yes, yes, no, yes, and its "no" is the gap. The empty rows above and below
    // the glyph fall outside the slice.
    QVERIFY2(inked.mid(first, last - first + 1).contains(false), "no gap between the dot and the hook");
}

void tst_VisualStudio2019Style::areaMarker_data()
{
    addThemeRows();
}

void tst_VisualStudio2019Style::areaMarker()
{
    QFETCH(int, theme);
    VisualStudio2019Style *style = applyTheme(theme);
    DockMarkerStyleOption opt;
    opt.palette = QApplication::palette("DockGuideDiamond");
    // color(role) without a group reads the palette's current group, both in this test and for
    // code that paints from the option. Fixing it to Active makes the two agree.
    opt.palette.setCurrentColorGroup(QPalette::Active);
    opt.rect = QRect(0, 0, 40, 40);
    const QImage image = paint(QSize(40, 40), [&](QPainter *p) {
        // SC_GuideDiamondCenter is the common style's own sub-control value, not one of QStyle's
        // enumerators, hence the cast.
        QVERIFY(privateOf(style)->drawHighDpiAreaDockMarker(QStyle::SubControl(CommonStyle::SC_GuideDiamondCenter), &opt, p, nullptr));
    });
    StyleSample::keep(image, QStringLiteral("vs2019-area-marker-%1").arg(QTest::currentDataTag()));
    const QColor button = opt.palette.color(QPalette::Button);
    const QColor light = opt.palette.color(QPalette::Light);
    // The probe positions are multiples of the style's own scaling of one pixel. At a factor of 1
    // the gradient is read at rows 7 and 33 of the 40, with the column at 20.
    const int s = CommonStylePrivate::dpiScaled(1, nullptr);
    const int top = 7 * s;
    const int bottom = 33 * s;
    if (theme == VisualStudio2019Style::Blue) {
        // A gradient: paler at the top than at the bottom, ending at Button.
        CHECK_AT(image, 20 * s, bottom, button, 6);
        // The tolerance is wider than at the bottom because the probe need not sit on the very
        // first row of the gradient, and each row below the start is already a little darker.
        CHECK_AT(image, 20 * s, top, QColor::fromRgb(StyleHelper::colorMakeLighter(button.rgb(), 0.5)), 10);
    } else {
        // Light at three quarters over the background, the same at top and bottom.
        const QColor expected = blend(light, 0.75, background);
        CHECK_AT(image, 20 * s, top, expected, 3);
        CHECK_AT(image, 20 * s, bottom, expected, 3);
    }
    // Outside the marker nothing is painted.
    CHECK_AT(image, 1, 1, background, 0);
    // A theme number outside the three is refused.
    privateOf(style)->theme = 5;
    // The member was written directly, since setTheme() would load a configuration for the number.
    // The painter is null, so the refusal has to come before the first drawing call.
    QVERIFY(!privateOf(style)->drawHighDpiAreaDockMarker(QStyle::SubControl(CommonStyle::SC_GuideDiamondCenter), &opt, nullptr, nullptr));
    // Puts the real theme back, because the style stays installed until cleanup() replaces it and
    // should not end its life with a number of no theme.
    privateOf(style)->theme = theme;
}

void tst_VisualStudio2019Style::targetAreaBlueOnly()
{
    VisualStudio2019Style *style = applyTheme(VisualStudio2019Style::Blue);
    DockMarkerStyleOption opt;
    opt.palette = QApplication::palette("DockGuideDiamond");
    opt.palette.setCurrentColorGroup(QPalette::Active);
    // opt.rect is left empty. The place of the area expected below therefore follows from the
    // sub-control and the scaling, not from a rectangle in the option.
    const QImage image = paint(QSize(40, 40), [&](QPainter *p) {
        QVERIFY(privateOf(style)->drawHighDpiWindowClientDockMarker(QStyle::SubControl(CommonStyle::SC_GuideDiamondLeft), &opt, p, nullptr));
    });
    const int s = CommonStylePrivate::dpiScaled(1, nullptr);
    // The left area covers x 8..19 and y 8..31; Shadow at its bottom.
    CHECK_AT(image, 12 * s, 30 * s, QColor(0xF7C671), 10);
    // To the right of the left area, where the picture must stay bare: asking for the left target
    // paints that one alone.
    CHECK_AT(image, 25 * s, 20 * s, background, 0);
    // Switches the theme on the same installed style. Outside Blue, tried here with Dark, the hook
    // declines before it uses the null painter.
    style->setTheme(VisualStudio2019Style::Dark);
    QVERIFY(!privateOf(style)->drawHighDpiWindowClientDockMarker(QStyle::SubControl(CommonStyle::SC_GuideDiamondLeft), &opt, nullptr, nullptr));
}

void tst_VisualStudio2019Style::splitters()
{
    VisualStudio2019Style *style = applyTheme(VisualStudio2019Style::Blue);
    QSplitter splitter;
    QStyleOption opt;
    opt.rect = QRect(0, 0, 8, 30);
    // A colour the look would not use by itself. If the hook filled the handle from the option's
    // palette, red would show.
    opt.palette.setColor(QPalette::Window, Qt::red);
    const QImage image = paint(QSize(8, 30), [&](QPainter *p) {
        QVERIFY(privateOf(style)->drawSplitter(&opt, p, &splitter));
    });
    // The hook returned true and yet painted nothing: the splitter is dealt with by leaving it
    // transparent, so whatever lies behind the handle shows through.
    QVERIFY(!contains(image, Qt::red, 0));
    CHECK_AT(image, 4, 15, background, 0);
}

void tst_VisualStudio2019Style::tabShapes_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("selected");
    QTest::newRow("north selected") << int(QTabBar::RoundedNorth) << true;
    QTest::newRow("north") << int(QTabBar::RoundedNorth) << false;
    QTest::newRow("south") << int(QTabBar::RoundedSouth) << false;
    QTest::newRow("west") << int(QTabBar::RoundedWest) << false;
    QTest::newRow("east selected") << int(QTabBar::RoundedEast) << true;
}

void tst_VisualStudio2019Style::tabShapes()
{
    QFETCH(int, shape);
    QFETCH(bool, selected);
    VisualStudio2019Style *style = applyTheme(VisualStudio2019Style::Blue);
    QTabBar bar;
    QStyleOptionTab opt;
    opt.shape = QTabBar::Shape(shape);
    // West and east tabs stand along a vertical bar, so their rectangle is 24 x 60 instead of 60 x
    // 24 and "leading edge" means the top.
    const bool vertical = shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast;
    opt.rect = vertical ? QRect(0, 0, 24, 60) : QRect(0, 0, 60, 24);
    opt.state = QStyle::State_Enabled;
    if (selected)
        opt.state |= QStyle::State_Selected;
    opt.position = QStyleOptionTab::Middle;
    // Red for Base and green for Button, the two roles that distinguish a selected tab from an
    // unselected one. With pure colours a tolerance of 0 is enough.
    opt.palette.setColor(QPalette::Base, QColor(0xFF0000));
    opt.palette.setColor(QPalette::Button, QColor(0x00FF00));
    const QImage image = paint(opt.rect.size(), [&](QPainter *p) {
        QVERIFY(privateOf(style)->drawTabBarTabShape(&opt, p, &bar));
    });
    StyleSample::keep(image, QStringLiteral("vs2019-tab-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    const QColor fill = selected ? QColor(0xFF0000) : QColor(0x00FF00);
    // The middle of the tab is filled, whatever the side it sits on.
    CHECK_AT(image, opt.rect.width() / 2, opt.rect.height() / 2, fill, 0);
    if (!selected) {
        // An unselected middle tab keeps one pixel free on its leading edge
        // along the bar, and two at its outer edge.
        switch (shape) {
        case QTabBar::RoundedNorth:
            // For a north tab of 60 x 24 the three probes are the leading column, the last row and
            // the first row. All three must still show the background.
            CHECK_AT(image, 0, 12, background, 0);
            CHECK_AT(image, 30, 23, background, 0);
            CHECK_AT(image, 30, 0, background, 0);
            break;
        case QTabBar::RoundedSouth:
            CHECK_AT(image, 0, 12, background, 0);
            // The south tab is already filled one pixel from its top, the side towards the page,
            // unlike the north tab, whose first row stays free.
            CHECK_AT(image, 30, 1, fill, 0);
            break;
        default:
            // Of the data rows only west gets here, as the east row is a selected tab. Along a
            // vertical bar the leading edge is the first row.
            CHECK_AT(image, 12, 0, background, 0);
            break;
        }
    }
}

void tst_VisualStudio2019Style::tabButtonsRightToLeft()
{
    VisualStudio2019Style *style = applyTheme(VisualStudio2019Style::Blue);
    QTabBar bar;
    QStyleOptionTab opt;
    opt.shape = QTabBar::RoundedNorth;
    opt.rect = QRect(0, 0, 100, 24);
    opt.state = QStyle::State_Enabled | QStyle::State_Selected;
    opt.rightButtonSize = QSize(16, 16);
    opt.leftButtonSize = QSize(16, 16);
    opt.direction = Qt::LeftToRight;
    const QRect right = privateOf(style)->dockSubElementRect(QStyle::SE_TabBarTabRightButton, &opt, &bar);
    // The right button ends just before the tab's last column: 99 - 16 = 83. Vertically it is
    // centred, (24 - 16) / 2 = 4.
    QCOMPARE(right, QRect(99 - 16, 4, 16, 16));
    opt.direction = Qt::RightToLeft;
    const QRect mirrored = privateOf(style)->dockSubElementRect(QStyle::SE_TabBarTabRightButton, &opt, &bar);
    // Mirroring within the tab moves the columns 83 to 98 to 1 to 16, so the button starts at x 1.
    // The private function does the mirroring itself and the caller must not mirror again.
    QCOMPARE(mirrored, QStyle::visualRect(Qt::RightToLeft, opt.rect, right));
    QStyleOption plain;
    // Without a tab option there is no shape or button size to work with, and the answer is a null
    // rectangle.
    QVERIFY(privateOf(style)->dockSubElementRect(QStyle::SE_TabBarTabRightButton, &plain, &bar).isNull());
}

void tst_VisualStudio2019Style::sizeGrip()
{
    VisualStudio2019Style *style = applyTheme(VisualStudio2019Style::Blue);
    QStyleOption opt;
    opt.rect = QRect(0, 0, 16, 16);
    opt.palette.setColor(QPalette::Dark, Qt::yellow);
    opt.direction = Qt::RightToLeft; // not mirrored
    const QImage image = paint(QSize(16, 16), [&](QPainter *p) {
        QVERIFY(privateOf(style)->drawSizeGrip(&opt, p, nullptr));
    });
    int squares = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Counts from the bottom right corner in steps of four: the probed columns and rows
            // are 12, 8 and 4.
            const bool filled = StyleSample::near(at(image, 15 - 3 - 4 * column, 15 - 3 - 4 * row), Qt::yellow, 0);
            // Row 0, the lowest, has three squares, the next two and the top one a single square.
            // That makes 3 + 2 + 1 = 6 and a triangle in the bottom right corner, although the
            // option asks for right to left.
            QCOMPARE(filled, column < 3 - row);
            squares += filled;
        }
    }
    QCOMPARE(squares, 6);
}

void tst_VisualStudio2019Style::statusSeparator()
{
    VisualStudio2019Style *style = applyTheme(VisualStudio2019Style::Blue);
    QWidget plain;
    QStyleOption opt;
    opt.rect = QRect(0, 0, 10, 20);
    // The widget has no parent, so there is no special bar to draw a separator for. The hook hands
    // the element back, and must do so before it uses the null painter.
    QVERIFY(!privateOf(style)->drawIndicatorToolBarSeparator(&opt, nullptr, &plain));
}

void tst_VisualStudio2019Style::dockPixmapStates_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("closeButton");
    // -1 passes a null option to the hook, while 0 passes an option with no flags set. Both end at
    // LtGray in the rows below, but they take different ways there.
    QTest::addColumn<int>("state"); // -1: no option
    QTest::addColumn<int>("image");
    const int active = int(QStyle::State_Active);
    const int hovered = int(QStyle::State_MouseOver);
    QTest::newRow("no option") << 0 << false << -1 << int(CommonStylePrivate::LtGray);
    // An active title bar takes its image by theme: Black in Blue, DkGray in Light, and DkGray in
    // Dark when hovered. For an inactive one the pointer decides, LtGray without it and White with
    // it.
    QTest::newRow("active Blue") << 0 << false << active << int(CommonStylePrivate::Black);
    QTest::newRow("active Light") << 2 << false << active << int(CommonStylePrivate::DkGray);
    QTest::newRow("active hovered Dark") << 1 << false << (active | hovered) << int(CommonStylePrivate::DkGray);
    QTest::newRow("inactive") << 0 << false << 0 << int(CommonStylePrivate::LtGray);
    QTest::newRow("inactive hovered") << 0 << false << hovered << int(CommonStylePrivate::White);
    QTest::newRow("close button inactive") << 0 << true << 0 << int(CommonStylePrivate::Black);
}

void tst_VisualStudio2019Style::dockPixmapStates()
{
    QFETCH(int, theme);
    QFETCH(bool, closeButton);
    QFETCH(int, state);
    QFETCH(int, image);
    VisualStudio2019Style *style = applyTheme(theme);
    VisualStudio2019StylePrivate *d = privateOf(style);
    DockTitleBar title;
    CloseButton close;
    // The two branches of the conditional have unrelated pointer types, so one is cast to QWidget
    // to give them a common type.
    QWidget *widget = closeButton ? static_cast<QWidget *>(&close) : &title;
    QStyleOption opt;
    opt.state = QStyle::State(state < 0 ? 0 : state);
    const QPixmap expected
        = d->standardPixmap(QStringLiteral("Image_Close"), CommonStylePrivate::ImageState(image), widget);
    const QPixmap pixmap = d->dockStandardPixmap(QStyle::SP_TitleBarCloseButton, state < 0 ? nullptr : &opt, widget);
    QVERIFY(!pixmap.isNull());
    // Pixmaps are compared as images, pixel by pixel, since two pixmaps made separately share no
    // identity.
    QCOMPARE(pixmap.toImage(), expected.toImage());
    // The states tell apart: the Blue theme's colours of them all differ.
    if (theme == VisualStudio2019Style::Blue) {
        // Picks a state that is sure to differ from the expected one: LtGray when Black is
        // expected, Black otherwise. Without this check the comparison above would also pass if
        // all states gave the same picture.
        const auto other = CommonStylePrivate::ImageState(image == CommonStylePrivate::Black ? CommonStylePrivate::LtGray
                                                                                           : CommonStylePrivate::Black);
        QVERIFY(pixmap.toImage() != d->standardPixmap(QStringLiteral("Image_Close"), other, widget).toImage());
    }
    // The public call asks the dock pixmaps first.
    QCOMPARE(style->standardPixmap(QStyle::SP_TitleBarCloseButton, state < 0 ? nullptr : &opt, widget).toImage(),
             expected.toImage());
    // A widget of no docking class gets the common style's pixmap.
    QWidget plain;
    // The qualified call on the right runs the common version of the function. Equality shows that
    // the look's override passes unknown widget classes through unchanged.
    QCOMPARE(d->dockStandardPixmap(QStyle::SP_TitleBarCloseButton, &opt, &plain).toImage(),
             d->CommonStylePrivate::dockStandardPixmap(QStyle::SP_TitleBarCloseButton, &opt, &plain).toImage());
}

void tst_VisualStudio2019Style::dockTitleGrip_data()
{
    addThemeRows();
}

void tst_VisualStudio2019Style::dockTitleGrip()
{
    QFETCH(int, theme);
    VisualStudio2019Style *style = applyTheme(theme);
    DockTitleBar title;
    DockTitleBarStyleOption opt;
    opt.rect = QRect(0, 0, 120, 20);
    opt.palette.setColor(QPalette::Window, QColor(0x102030));
    opt.palette.setColor(QPalette::Dark, QColor(0xFFFF00));
    opt.palette.setColor(QPalette::WindowText, QColor(0xFFFFFF));
    // Columns 70 to 109 and rows 4 to 15 of the bar. The left part checked below ends before
    // column 60, so there are ten columns between it and the grip.
    opt.gripRect = QRect(70, 4, 40, 12);
    opt.state = QStyle::State_Enabled;
    const QImage image = paint(QSize(120, 20), [&](QPainter *p) {
        QVERIFY(privateOf(style)->drawDockWidgetTitle(&opt, p, &title));
    });
    StyleSample::keep(image, QStringLiteral("vs2019-dock-grip-%1").arg(QTest::currentDataTag()));
    CHECK_AT(image, 2, 2, QColor(0x102030), 0);
    // Dotted rows in the Dark and Light themes only, and only inside the grip.
    QCOMPARE(contains(image, QColor(0xFFFF00), 0), theme != VisualStudio2019Style::Blue);
    // copy() works in device pixels, so the 60 logical columns are multiplied by the ratio; the
    // height is already in device pixels.
    const QImage left = image.copy(0, 0, int(60 * image.devicePixelRatio()), image.height());
    QVERIFY(!contains(left, QColor(0xFFFF00), 0));
    // A title bar option of the wrong kind is handed back.
    QStyleOption plain;
    // The null painter is never reached: the hook checks the option's type first and returns
    // false.
    QVERIFY(!privateOf(style)->drawDockWidgetTitle(&plain, nullptr, &title));
}

void tst_VisualStudio2019Style::ribbonTab()
{
    VisualStudio2019Style *style = applyTheme(VisualStudio2019Style::Blue);
    RibbonOptionHeaderStyleOption opt;
    opt.rect = QRect(0, 0, 60, 24);
    // The selected tab comes first: a Button fill with a Midlight outline, probed at the middle of
    // the top edge and of the left edge.
    opt.state = QStyle::State_Enabled | QStyle::State_Selected;
    opt.palette.setColor(QPalette::Button, QColor(0x00FF00));
    opt.palette.setColor(QPalette::Midlight, QColor(0xFF00FF));
    QImage image = paint(QSize(60, 24), [&](QPainter *p) { QVERIFY(privateOf(style)->drawRibbonTab(&opt, p, nullptr)); });
    CHECK_AT(image, 30, 12, QColor(0x00FF00), 0);
    QVERIFY(logicalPixelHas(image, 30, 0, QColor(0xFF00FF)));
    QVERIFY(logicalPixelHas(image, 0, 12, QColor(0xFF00FF)));
    // A contextual tab's own colour edges the selected tab.
    opt.contextColor = QColor(0x0000FF);
    image = paint(QSize(60, 24), [&](QPainter *p) { QVERIFY(privateOf(style)->drawRibbonTab(&opt, p, nullptr)); });
    // The same option with a context colour set. Its top edge changes from Midlight to that
    // colour, so the context colour takes precedence over the palette.
    QVERIFY(logicalPixelHas(image, 30, 0, QColor(0x0000FF)));
    // Unselected contextual tabs lie on a pale strip of the context colour.
    opt.state = QStyle::State_Enabled;
    // The rectangles of the first and last tab tell the hook how far the contextual group extends:
    // 0 to 39 and 40 to 59, together the whole picture. The context colour is still the one set
    // above.
    opt.firstTabRect = QRect(0, 0, 40, 24);
    opt.lastTabRect = QRect(40, 0, 20, 24);
    image = paint(QSize(60, 24), [&](QPainter *p) { QVERIFY(privateOf(style)->drawRibbonTab(&opt, p, nullptr)); });
    // The expected colour is computed with the same helper and a factor of 0.97, so the strip is
    // almost white with a trace of the context blue.
    const QColor strip = QColor::fromRgb(StyleHelper::colorMakePale(QColor(0x0000FF).rgb(), 0.97));
    CHECK_AT(image, 50, 12, strip, 1);
}

void tst_VisualStudio2019Style::tabCloseOnHoveredTabOnly()
{
    VisualStudio2019Style *style = applyTheme(VisualStudio2019Style::Blue);
    QTabBar bar;
    bar.setTabsClosable(true);
    bar.addTab(QStringLiteral("first"));
    bar.addTab(QStringLiteral("second"));
    bar.setCurrentIndex(0);
    bar.resize(bar.sizeHint());
    bar.show();
    // The rows below place the real pointer over a tab, which needs a window on the screen:
    // mapToGlobal() and tabAt() are only meaningful once the bar has been laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // The side of the close button is a style hint, so it is asked for instead of assumed.
    // tabButton() returns null for the other side.
    const auto position = QTabBar::ButtonPosition(style->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, &bar));
    QWidget *second = bar.tabButton(1, position);
    QVERIFY(second != nullptr);
    QStyleOption opt;
    opt.initFrom(second);
    opt.rect = QRect(0, 0, 16, 16);
    opt.state = QStyle::State_Enabled | QStyle::State_Raised;
    // Captures by reference, so each call paints with the state `opt` has at that moment and with
    // the pointer where it then is.
    auto draw = [&] {
        return paint(QSize(16, 16), [&](QPainter *p) { QVERIFY(privateOf(style)->drawIndicatorTabClose(&opt, p, second)); });
    };
    // The bare background. A hidden button must equal this exactly, and a visible one must differ
    // from it.
    const QImage empty = paint(QSize(16, 16), [](QPainter *) {});
    // The pointer over the first tab: the second, unselected tab shows no button.
    QCursor::setPos(bar.mapToGlobal(bar.tabRect(0).center()));
    QCOMPARE(draw(), empty);
    // Over the second tab, its button shows.
    QCursor::setPos(bar.mapToGlobal(bar.tabRect(1).center()));
    if (bar.tabAt(bar.mapFromGlobal(QCursor::pos())) != 1)
        QSKIP("The platform does not move the pointer");
    QVERIFY(draw() != empty);
    // The selected tab always shows it, wherever the pointer is.
    QCursor::setPos(bar.mapToGlobal(bar.tabRect(1).center()));
    // The pointer is over the second tab while the first tab's button is painted. If it shows,
    // that is due to the selected flag and not to hovering.
    opt.state |= QStyle::State_Selected;
    QWidget *first = bar.tabButton(0, position);
    const QImage selected = paint(QSize(16, 16), [&](QPainter *p) {
        QVERIFY(privateOf(style)->drawIndicatorTabClose(&opt, p, first));
    });
    QVERIFY(selected != empty);
}

// Each row names a hook, the option's state, a variant, a logical position, the way of reading it
// and the expected colour. Expected colours mostly come from roleColour(), so a failure points to
// the role the hook should have used.
void tst_VisualStudio2019Style::hookPixels_data()
{
    using namespace HookPixels;
    QTest::addColumn<int>("hook");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<int>("how");
    QTest::addColumn<QColor>("colour");
    // State_Enabled is part of both shorthands; a row that passes 0 or leaves it out tests the
    // disabled look, for which hookPixels() also switches the palette's group.
    const int E = QStyle::State_Enabled;
    const int Hot = E | QStyle::State_MouseOver;
    const auto row = [](const char *name, Hook hook, int state, int variant, QPoint probe, Probe how,
                        const QColor &colour) {
        QTest::newRow(name) << int(hook) << state << variant << probe << int(how) << colour;
    };
    const auto role = [](QPalette::ColorRole r) { return roleColour(r); };
    // Combo box (100 x 24): base inside, the outline lit by the mouse, the
    // arrow's button filled when hot (lighter) or pressed (darker).
    row("combo inside", ComboBox, E, 0, QPoint(20, 12), At, role(QPalette::Base));
    row("combo outline", ComboBox, E, 0, QPoint(0, 12), Line, role(QPalette::Midlight));
    // Position and hook are the same as in the row before and only the mouse-over flag differs, so
    // the change from Midlight to Mid is the effect of hovering.
    row("combo outline hot", ComboBox, Hot, 0, QPoint(0, 12), Line, role(QPalette::Mid));
    // Near the top right corner of the 100 x 24 box: inside the arrow's button but above the
    // arrow, so the probe reads the button's fill.
    row("combo arrow cold", ComboBoxArrow, E, 0, QPoint(97, 3), At, role(QPalette::Base));
    row("combo arrow hot", ComboBoxArrow, Hot, 0, QPoint(97, 3), At, role(QPalette::Light));
    row("combo arrow pressed", ComboBoxArrow, Hot | QStyle::State_Sunken, 1, QPoint(97, 3), At,
        role(QPalette::Dark));
    // Spin box (100 x 24): window inside and a dark edge; disabled: base and
    // shadow; focused: a light edge; its up button filled in the highlight
    // under the mouse, in the base otherwise.
    row("spin inside", SpinBoxFrame, E, 0, QPoint(20, 12), At, role(QPalette::Window));
    row("spin edge", SpinBoxFrame, E, 0, QPoint(0, 12), Line, role(QPalette::Dark));
    row("spin edge focused", SpinBoxFrame, E | QStyle::State_HasFocus, 0, QPoint(0, 12), Line,
        role(QPalette::Light));
    row("spin inside disabled", SpinBoxFrame, 0, 0, QPoint(20, 12), At, role(QPalette::Base));
    row("spin edge disabled", SpinBoxFrame, 0, 0, QPoint(0, 12), Line, role(QPalette::Shadow));
    row("spin up cold", SpinBoxUp, E, 0, QPoint(95, 3), At, role(QPalette::Base));
    // The hot up button needs both the mouse-over flag and variant 1, which makes it the active
    // sub-control. The same position without them reads Base.
    row("spin up hot", SpinBoxUp, Hot, 1, QPoint(95, 3), At, role(QPalette::Highlight));
    // Menu item (200 x 22): the selected one in the highlight, the others
    // leave the menu's panel alone; a separator (200 x 9) is a dark line
    // across its middle; a checked item without icon sits on the shadow.
    row("menu item selected", MenuItem, E | QStyle::State_Selected, 0, QPoint(3, 11), At,
        role(QPalette::Highlight));
    row("menu item plain", MenuItem, E, 0, QPoint(3, 11), At, background);
    // Selected but not enabled: the item is left unpainted like a plain one, so a disabled entry
    // does not light up as the user moves over it.
    row("menu item selected disabled", MenuItem, QStyle::State_Selected, 0, QPoint(3, 11), At, background);
    row("menu separator", MenuSeparator, E, 0, QPoint(150, 4), Line, role(QPalette::Dark));
    row("menu separator clear above", MenuSeparator, E, 0, QPoint(150, 1), At, background);
    row("menu check", MenuCheck, E, 0, QPoint(6, 10), At, role(QPalette::Shadow));
    // Tool button label, text only: in the button text, the disabled one in
    // the disabled group's.
    row("tool text", ToolButtonText, E, 0, QPoint(), Anywhere, role(QPalette::ButtonText));
    row("tool text disabled", ToolButtonText, 0, 0, QPoint(), Anywhere, disabledButtonText);
    // Together with the row before, this proves that disabled text changes its colour and is not
    // drawn in the normal one as well.
    row("tool text disabled not active", ToolButtonText, 0, 0, QPoint(), Nowhere, role(QPalette::ButtonText));
    // Scroll bar body (200 x 16) in the shadow.
    row("scroll bar body", ScrollBarBody, E, 0, QPoint(100, 8), At, role(QPalette::Shadow));
    row("scroll bar body end", ScrollBarBody, E, 0, QPoint(1, 1), At, role(QPalette::Shadow));
    // Group box frame (100 x 40): Qt's one-pixel shaded frame, in the mid
    // colour all round; flat: the line under the top alone.
    row("group box top", GroupBox, E, 0, QPoint(50, 0), Line, role(QPalette::Mid));
    row("group box bottom", GroupBox, E, 0, QPoint(50, 39), Line, role(QPalette::Mid));
    row("group box right", GroupBox, E, 0, QPoint(99, 20), Line, role(QPalette::Mid));
    row("group box inside", GroupBox, E, 0, QPoint(50, 20), At, background);
    row("group box flat", GroupBoxFlat, E, 0, QPoint(50, 1), Line, role(QPalette::Mid));
    row("group box flat no left edge", GroupBoxFlat, E, 0, QPoint(0, 20), At, background);
    row("group box flat below", GroupBoxFlat, E, 0, QPoint(50, 20), At, background);
    // Line edit frame (100 x 24): a ring only, lit by the mouse.
    row("line edit edge", LineEdit, E, 0, QPoint(0, 12), Line, role(QPalette::Midlight));
    row("line edit edge hot", LineEdit, Hot, 0, QPoint(99, 12), Line, role(QPalette::Mid));
    row("line edit inside", LineEdit, E, 0, QPoint(50, 12), At, background);
    // The main window's title bar (300 x 30, Blue theme): a hovered close or
    // shade button fills in its configured highlight.
    row("title close hovered", TitleBarClose, Hot | QStyle::State_Active, 1, QPoint(), At, QColor(0xF8F9FF));
    row("title shade hovered", TitleBarShade, Hot | QStyle::State_Active, 1, QPoint(), At, QColor(0xF8F9FF));
    // The counterpart of the hovered rows: with no active button, the highlight must not occur in
    // the whole bar. Without it the hovered rows would also pass for buttons that are always
    // filled.
    row("title close cold", TitleBarClose, E | QStyle::State_Active, 0, QPoint(), Nowhere, QColor(0xF8F9FF));
    row("title shade cold", TitleBarShade, E | QStyle::State_Active, 0, QPoint(), Nowhere, QColor(0xF8F9FF));
    row("title help hovered", TitleBarHelp, Hot | QStyle::State_Active, 1, QPoint(), Anywhere, Qt::black);
    // Tab label: selected in the window text, hovered in the highlighted
    // text, else in the button text.
    row("tab selected", TabLabel, E | QStyle::State_Selected, 0, QPoint(), Anywhere, role(QPalette::WindowText));
    row("tab hovered", TabLabel, Hot, 0, QPoint(), Anywhere, role(QPalette::HighlightedText));
    row("tab plain", TabLabel, E, 0, QPoint(), Anywhere, role(QPalette::ButtonText));
    row("tab plain not selected colour", TabLabel, E, 0, QPoint(), Nowhere, role(QPalette::WindowText));
    // The document tab bar's base (rect 100 x 20 at y 10 in 120 x 40), a
    // four pixel line by shape.
    row("document base north", DocumentTabBase, E, QTabBar::RoundedNorth, QPoint(50, 10), At,
        role(QPalette::Light));
    row("document base south", DocumentTabBase, E, QTabBar::RoundedSouth, QPoint(50, 27), At,
        role(QPalette::Dark));
    // The base's rectangle covers the rows 10 to 29, so this probe at 30 lies in the row just
    // below it.
    row("document base south outer", DocumentTabBase, E, QTabBar::RoundedSouth, QPoint(50, 30), At,
        role(QPalette::Shadow));
    // Column 99 is the last one of the rectangle; for the west shape the probe is column 0. For
    // these shapes the line runs down the side instead of across.
    row("document base east", DocumentTabBase, E, QTabBar::RoundedEast, QPoint(99, 20), At, role(QPalette::Dark));
    row("document base west", DocumentTabBase, E, QTabBar::RoundedWest, QPoint(0, 20), At, role(QPalette::Light));
    row("document base middle", DocumentTabBase, E, QTabBar::RoundedNorth, QPoint(50, 20), At, background);
    // A menu's panel (100 x 24): the window inside a light edge; its frame
    // the light edge alone.
    row("menu panel edge", MenuPanel, E, 0, QPoint(0, 12), Line, role(QPalette::Light));
    row("menu panel inside", MenuPanel, E, 0, QPoint(50, 12), At, role(QPalette::Window));
    row("menu frame edge", MenuFrame, E, 0, QPoint(99, 12), Line, role(QPalette::Light));
    row("menu frame inside", MenuFrame, E, 0, QPoint(50, 12), At, background);
    // A radio button (16 x 16): the window inside the ring, the highlight
    // under the mouse.
    row("radio inside", RadioButton, E, 0, QPoint(4, 8), At, role(QPalette::Window));
    row("radio inside hot", RadioButton, Hot, 0, QPoint(4, 8), At, role(QPalette::Highlight));
    // A tool bar handle: a dotted dark bar.
    row("tool bar handle", ToolBarHandle, E | QStyle::State_Horizontal, 0, QPoint(), Anywhere, role(QPalette::Dark));
    // A scroll bar's slider (100 x 16) keeps a quarter of its height clear
    // at top and bottom: light, the mid colour when under the mouse, dark
    // when pressed; its pages are not painted.
    row("slider", ScrollBarSlider, E, 0, QPoint(50, 8), At, role(QPalette::Light));
    // A quarter of 16 is 4, so the slider takes the rows 4 to 11. Row 1 is clear and row 8, used
    // by the other probes, lies in the middle.
    row("slider clear above", ScrollBarSlider, E, 0, QPoint(50, 1), At, background);
    row("slider hot", ScrollBarSlider, Hot, 1, QPoint(50, 8), At, role(QPalette::Mid));
    row("slider pressed", ScrollBarSlider, Hot | QStyle::State_Sunken, 1, QPoint(50, 8), At, role(QPalette::Dark));
    row("scroll bar page", ScrollBarPage, E, 0, QPoint(50, 8), At, background);
    // The status bar's panel in the window colour.
    row("status bar panel", StatusBarPanel, E, 0, QPoint(50, 12), At, role(QPalette::Window));
    // A selected view item showing its decoration selected fills the whole
    // item with the highlight.
    row("view item selected", ViewItem, E | QStyle::State_Active | QStyle::State_Selected, 0, QPoint(2, 12), At,
        role(QPalette::Highlight));
    // The same probe near the left end as in the selected row. Without the selection the item
    // paints nothing there.
    row("view item plain", ViewItem, E | QStyle::State_Active, 0, QPoint(2, 12), At, background);
    // A tool button in a tool bar (40 x 24): the highlight, the light colour
    // pressed, inside a dark edge; under an MDI window's title, the
    // configured title bar highlight (Blue) when hovered, nothing when not.
    row("tool panel in tool bar", ToolPanelInToolBar, E, 0, QPoint(20, 12), At, role(QPalette::Highlight));
    row("tool panel in tool bar pressed", ToolPanelInToolBar, E | QStyle::State_Sunken, 0, QPoint(20, 12), At,
        role(QPalette::Light));
    row("tool panel in tool bar edge", ToolPanelInToolBar, E, 0, QPoint(0, 12), Line, role(QPalette::Dark));
    row("tool panel mdi hovered", ToolPanelInMdiWindow, Hot, 0, QPoint(20, 12), At, QColor(0xFFFCF4));
    row("tool panel mdi cold", ToolPanelInMdiWindow, E, 0, QPoint(20, 12), At, background);
    // A ribbon tab's label: the window text, the highlight when hovered or
    // selected, a darkened context colour for a selected contextual tab.
    row("ribbon tab label", RibbonTabLabel, E, 0, QPoint(), Anywhere, role(QPalette::WindowText));
    row("ribbon tab label hot", RibbonTabLabel, Hot, 0, QPoint(), Anywhere, role(QPalette::Highlight));
    row("ribbon tab label hot not window text", RibbonTabLabel, Hot, 0, QPoint(), Nowhere, role(QPalette::WindowText));
    // Variant 1 makes hookPixels() set the context colour 0x20A0F0. The value is written in both
    // places and has to stay the same in both.
    row("ribbon tab label context", RibbonTabLabel, E | QStyle::State_Selected, 1, QPoint(), Anywhere,
        QColor::fromRgb(StyleHelper::colorMakeDarker(QColor(0x20A0F0).rgb(), 0.4)));
}

void tst_VisualStudio2019Style::hookPixels()
{
    using namespace HookPixels;
    QFETCH(int, hook);
    QFETCH(int, state);
    QFETCH(int, variant);
    QFETCH(QPoint, probe);
    QFETCH(int, how);
    QFETCH(QColor, colour);
    VisualStudio2019Style *style = applyTheme(VisualStudio2019Style::Blue);
    VisualStudio2019StylePrivate *d = privateOf(style);
    const QPalette palette = hookPalette();
    // Fills the fields shared by all options. It assigns the palette as a whole, so a case that
    // wants a palette colour of its own must set it after this call, as the title bar case does.
    // The font metrics are set by hand because no widget initialises the option.
    const auto prepare = [&](QStyleOption &opt, const QRect &rect) {
        opt.rect = rect;
        opt.state = QStyle::State(state);
        opt.palette = palette;
        opt.direction = Qt::LeftToRight;
        opt.fontMetrics = QFontMetrics(QApplication::font());
        // Clearing State_Enabled does not change the palette by itself. Switching the current
        // group makes color(role) answer with the disabled colours, as it would for a disabled
        // widget.
        if (!(opt.state & QStyle::State_Enabled))
            opt.palette.setCurrentColorGroup(QPalette::Disabled);
    };
    QSize size(100, 24);
    // Set by the switch and called once, in paint() below. The closures refer to the option
    // objects by reference, which is why those are all declared here and not inside the cases:
    // they have to outlive the switch.
    std::function<bool(QPainter *)> draw;
    QStyleOptionComboBox combo;
    QStyleOptionSpinBox spin;
    QStyleOptionMenuItem item;
    QStyleOptionToolButton tool;
    QStyleOptionSlider slider;
    QStyleOptionFrame frame;
    QStyleOptionTitleBar title;
    QStyleOptionTab tab;
    QStyleOptionTabBarBase base;
    DockDocumentAreaTabBar documentBar;
    QSpinBox spinBox;
    QStyleOptionButton button;
    QStyleOption plain;
    QStyleOptionViewItem view;
    RibbonOptionHeaderStyleOption header;
    QMenu menu;
    QToolBar toolBar;
    // A child of the tool bar, which deletes it. The parent is what the ToolPanelInToolBar case is
    // about: the hook gets this button as its widget and can find the tool bar from there.
    auto *barButton = new QToolButton(&toolBar);
    QMdiSubWindow mdiWindow;
    switch (Hook(hook)) {
    case ComboBox:
    case ComboBoxArrow:
        prepare(combo, QRect(0, 0, 100, 24));
        combo.frame = true;
        // The frame is part of both hooks, and the arrow is added for ComboBoxArrow only. The
        // inside and outline rows are thus read from a picture without the arrow's button.
        combo.subControls = QStyle::SC_ComboBoxFrame | (hook == ComboBoxArrow ? QStyle::SC_ComboBoxArrow : QStyle::SC_None);
        combo.activeSubControls = variant == 1 ? QStyle::SC_ComboBoxArrow : QStyle::SC_None;
        draw = [&](QPainter *p) { return d->drawComboBox(&combo, p, nullptr); };
        break;
    case SpinBoxFrame:
    case SpinBoxUp:
        prepare(spin, QRect(0, 0, 100, 24));
        spin.frame = true;
        spin.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        // One sub-control at a time, so the frame rows do not see the buttons and the button rows
        // do not see the frame.
        spin.subControls = hook == SpinBoxFrame ? QStyle::SC_SpinBoxFrame : QStyle::SC_SpinBoxUp;
        spin.activeSubControls = variant == 1 ? QStyle::SC_SpinBoxUp : QStyle::SC_None;
        draw = [&](QPainter *p) { return d->drawSpinBox(&spin, p, &spinBox); };
        break;
    case MenuItem:
    case MenuSeparator:
    case MenuCheck:
        size = QSize(200, hook == MenuSeparator ? 9 : 22);
        prepare(item, QRect(QPoint(0, 0), size));
        item.menuItemType = hook == MenuSeparator ? QStyleOptionMenuItem::Separator : QStyleOptionMenuItem::Normal;
        item.checkType = hook == MenuCheck ? QStyleOptionMenuItem::NonExclusive : QStyleOptionMenuItem::NotCheckable;
        item.checked = hook == MenuCheck;
        item.font = QApplication::font();
        // Reserves the column for icons and check marks at the left of the item. The probe of the
        // check row at (6, 10) lies in it.
        item.maxIconWidth = 16;
        draw = [&](QPainter *p) { return d->drawMenuItem(&item, p, nullptr); };
        break;
    case ToolButtonText:
        size = QSize(80, 24);
        prepare(tool, QRect(QPoint(0, 0), size));
        tool.text = QStringLiteral("MMMM");
        tool.font = QApplication::font();
        tool.toolButtonStyle = Qt::ToolButtonTextOnly;
        draw = [&](QPainter *p) { return d->drawToolButtonLabel(&tool, p, nullptr); };
        break;
    case ScrollBarBody:
        size = QSize(200, 16);
        prepare(slider, QRect(QPoint(0, 0), size));
        slider.orientation = Qt::Horizontal;
        // With no sub-control requested, the body is painted without slider and buttons on top, so
        // even the probe at (1, 1) reads the body's own colour.
        slider.subControls = QStyle::SC_None;
        draw = [&](QPainter *p) { return d->drawScrollBar(&slider, p, nullptr); };
        break;
    case GroupBox:
    case GroupBoxFlat:
        size = QSize(100, 40);
        prepare(frame, QRect(QPoint(0, 0), size));
        frame.lineWidth = 1;
        frame.features = hook == GroupBoxFlat ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
        draw = [&](QPainter *p) { return d->drawFrameGroupBox(&frame, p, nullptr); };
        break;
    case LineEdit:
        prepare(frame, QRect(0, 0, 100, 24));
        frame.lineWidth = 1;
        draw = [&](QPainter *p) { return d->drawFrameLineEdit(&frame, p, nullptr); };
        break;
    case TitleBarClose:
    case TitleBarShade:
    case TitleBarHelp: {
        size = QSize(300, 30);
        prepare(title, QRect(QPoint(0, 0), size));
        // Set after prepare(), which would overwrite it. The value is a dark blue outside the role
        // table, so none of the title rows' expected colours can be mistaken for it.
        title.palette.setColor(QPalette::Button, QColor(0x203040));
        title.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
        const QStyle::SubControl sc = hook == TitleBarClose ? QStyle::SC_TitleBarCloseButton
            : hook == TitleBarShade                          ? QStyle::SC_TitleBarShadeButton
                                                             : QStyle::SC_TitleBarContextHelpButton;
        // The shade and help buttons exist only with their window flags; the close button comes
        // with the system menu hint set above. subControlRect() needs these flags to give the
        // button a place.
        title.titleBarFlags |= hook == TitleBarShade ? Qt::WindowShadeButtonHint
            : hook == TitleBarHelp                   ? Qt::WindowContextHelpButtonHint
                                                     : Qt::WindowFlags();
        title.subControls = sc;
        title.activeSubControls = variant == 1 ? sc : QStyle::SC_None;
        // The button's place depends on the style's metrics, so it is asked for instead of written
        // into the table. The check that follows catches an empty rectangle before a probe is
        // derived from it.
        const QRect button = style->subControlRect(QStyle::CC_TitleBar, &title, sc, nullptr);
        QVERIFY2(button.width() > 4 && QRect(QPoint(0, 0), size).contains(button), "the button lies in the bar");
        // The button's corner: its glyph sits in the middle.
        if (how == At)
            probe = button.topLeft() + QPoint(1, 1);
        draw = [&](QPainter *p) { return d->drawTitleBar(&title, p, nullptr); };
        break;
    }
    case TabLabel:
        size = QSize(80, 24);
        prepare(tab, QRect(QPoint(0, 0), size));
        tab.text = QStringLiteral("MMMM");
        tab.shape = QTabBar::RoundedNorth;
        draw = [&](QPainter *p) { return d->drawTabBarTabLabel(&tab, p, nullptr); };
        break;
    case DocumentTabBase:
        size = QSize(120, 40);
        // The rectangle starts ten rows down and is smaller than the picture, which leaves bare
        // space around it where painting beyond the edge can be seen.
        prepare(base, QRect(0, 10, 100, 20));
        base.shape = QTabBar::Shape(variant);
        draw = [&](QPainter *p) { return d->drawFrameTabBarBase(&base, p, &documentBar); };
        break;
    case MenuPanel:
    case MenuFrame:
        prepare(frame, QRect(0, 0, 100, 24));
        draw = [&](QPainter *p) {
            return hook == MenuPanel ? d->drawPanelMenu(&frame, p, &menu) : d->drawFrameMenu(&frame, p, &menu);
        };
        break;
    case RadioButton:
        size = QSize(16, 16);
        prepare(button, QRect(QPoint(0, 0), size));
        draw = [&](QPainter *p) { return d->drawIndicatorRadioButton(&button, p, nullptr); };
        break;
    case ToolBarHandle:
        size = QSize(12, 24);
        prepare(plain, QRect(QPoint(0, 0), size));
        draw = [&](QPainter *p) { return d->drawIndicatorToolBarHandle(&plain, p, nullptr); };
        break;
    case ScrollBarSlider:
    case ScrollBarPage:
        size = QSize(100, 16);
        prepare(slider, QRect(QPoint(0, 0), size));
        slider.orientation = Qt::Horizontal;
        slider.activeSubControls = variant == 1 ? QStyle::SC_ScrollBarSlider : QStyle::SC_None;
        draw = [&](QPainter *p) {
            // Both hooks share one option. The page hook must return true without painting, so its
            // row expects the background.
            return hook == ScrollBarSlider ? d->drawScrollBarSlider(&slider, p, nullptr)
                                           : d->drawScrollBarAddSubPage(QStyle::CE_ScrollBarAddPage, &slider, p, nullptr);
        };
        break;
    case StatusBarPanel:
        prepare(plain, QRect(0, 0, 100, 24));
        draw = [&](QPainter *p) { return d->drawPanelStatusBar(&plain, p, nullptr); };
        break;
    case ViewItem:
        prepare(view, QRect(0, 0, 100, 24));
        // Lets the selection cover the whole item and not the text alone, so the probe near the
        // left end at (2, 12) reads the highlight.
        view.showDecorationSelected = true;
        draw = [&](QPainter *p) { return d->drawPanelItemViewItem(&view, p, nullptr); };
        break;
    case ToolPanelInToolBar:
    case ToolPanelInMdiWindow:
        size = QSize(40, 24);
        prepare(tool, QRect(QPoint(0, 0), size));
        draw = [&](QPainter *p) {
            // The tool bar's button or the MDI window itself is passed as the widget; the option
            // is the same in both cases, so the different results come from the widget. The cast
            // gives the two pointer types a common one.
            const QWidget *widget = hook == ToolPanelInToolBar ? static_cast<QWidget *>(barButton) : &mdiWindow;
            return d->drawPanelButtonTool(&tool, p, widget);
        };
        break;
    case RibbonTabLabel:
        size = QSize(80, 24);
        prepare(header, QRect(QPoint(0, 0), size));
        header.text = QStringLiteral("MMMM");
        header.textAlignment = Qt::AlignCenter;
        if (variant == 1)
            header.contextColor = QColor(0x20A0F0);
        draw = [&](QPainter *p) { return d->drawRibbonTabShapeLabel(&header, p, nullptr); };
        break;
    }
    const QImage image = paint(size, [&](QPainter *p) { QVERIFY(draw(p)); });
    // The QVERIFY inside the callback has left only the callback. Without this check a hook that
    // refused to paint would be followed by a second, misleading complaint about a pixel.
    if (QTest::currentTestFailed())
        return;
    StyleSample::keep(image, QStringLiteral("vs2019-hook-%1").arg(QLatin1String(QTest::currentDataTag())));
    // The tolerance depends on the way of reading. Flat fills and lines must match within 3. Text
    // is smoothed, so Anywhere accepts 40, while Nowhere goes back to 3, because a wide tolerance
    // would also catch the mixed edge pixels of another colour.
    switch (Probe(how)) {
    case At: CHECK_AT(image, probe.x(), probe.y(), colour, 3); break;
    case Line: QVERIFY2(logicalPixelHas(image, probe.x(), probe.y(), colour, 3), mismatch(image, probe.x(), probe.y(), colour).constData()); break;
    case Anywhere: QVERIFY2(contains(image, colour, 40), qPrintable(colour.name())); break;
    case Nowhere: QVERIFY2(!contains(image, colour, 3), qPrintable(colour.name())); break;
    }
}

// Creates the QApplication that styles, palettes and widgets need before it runs the slots. The
// include after it brings in the moc output for the Q_OBJECT classes defined in this source file;
// without it their meta-objects would be undefined at link time.
QTEST_MAIN(tst_VisualStudio2019Style)
#include "tst_visualstudio2019style.moc"
