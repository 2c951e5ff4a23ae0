// SPDX-License-Identifier: MIT
// The Photoshop look: its themes' colours and metrics as the application
// receives them, its fonts and colour hooks, its geometry (MDI buttons, spin
// box, combo box, title bar) and the shade-line function. Expected values
// are the look's tables written out here and arithmetic done here.
#include <adobephotoshopstyle.h>
#include <adobephotoshopstyle_p.h>

#include <stylesample.h>

#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtoolbar.h>

#include <algorithm>
#include <memory>

namespace
{
// Indexed by theme number, so the order must follow the Theme enum. The data functions use an
// entry in row tags, and dockIcons() uses one as its failure message.
const char *const themeNames[] = { "LightGray", "Gray", "DarkGray", "Black" };

// Gives the tests access to the private object, whose fields and hooks have no public way in. The
// cast is unchecked; it holds because the parameter type admits only a style that was built with
// this private class.
AdobePhotoshopStylePrivate *privateOf(AdobePhotoshopStyle *style)
{
    return static_cast<AdobePhotoshopStylePrivate *>(CommonStylePrivate::get(style));
}

// The opaque pixels of an icon's image, as a set of colours.
QSet<QRgb> glyphColours(const QIcon &icon)
{
    // Converting to plain ARGB gives each pixel a readable alpha, whatever format the pixmap had.
    const QImage image = icon.pixmap(QSize(13, 13)).toImage().convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Antialiased edges carry partial alpha and would add blended shades to the set.
            // Counting only alpha 255 leaves the colour the glyph was filled with, which
            // dockIcons() compares as a one-element set.
            if (qAlpha(image.pixel(x, y)) == 255)
                colours.insert(image.pixel(x, y));
        }
    }
    return colours;
}
} // namespace

// Checks the look in two ways. Tests of what the application receives put a heap-allocated style
// into QApplication, which takes ownership, and then read palettes back from QApplication. Tests
// of metrics, geometry and hooks mostly ask a style on the stack directly and leave the
// application alone. A _data function fills the table for the test of the same name, which runs
// once per row with a fresh style. The tests share no state except the application's style, so
// they can run in any order.
class tst_AdobePhotoshopStyle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function and after each data row. Putting Fusion in place makes
    // QApplication delete the style the test installed, so no palette or class palette of one row
    // can answer for the next.
    void cleanup() { QApplication::setStyle(QStringLiteral("Fusion")); }
    void construction();
    void standardPalette_data();
    void standardPalette();
    void classPalettes_data();
    void classPalettes();
    void metrics_data();
    void metrics();
    void fontsAndColourHooks();
    void polishing();
    void mdiControls();
    void spinBox();
    void comboBox();
    void titleBar();
    void dockIcons();
    void shadeLine();
};

void tst_AdobePhotoshopStyle::construction()
{
    // This object is not installed, so the checks up to the property write read the style alone
    // and say nothing about the application.
    AdobePhotoshopStyle style;
    QCOMPARE(style.theme(), AdobePhotoshopStyle::LightGray);
    QCOMPARE(style.metaObject()->className(), "AdobePhotoshopStyle");
    // inherits() walks the meta-object chain by class name, so this fails as soon as OfficeStyle
    // becomes a base class, even an indirect one.
    QVERIFY(!style.inherits("OfficeStyle"));
    // This starting height is what mdiControls() relies on before a menu bar is polished: 19 minus
    // 1 gives the 18-pixel buttons expected there.
    QCOMPARE(privateOf(&style)->menuBarHeight, 19);
    const QMetaEnum themes = QMetaEnum::fromType<AdobePhotoshopStyle::Theme>();
    // Four is also the length of the value tables and the bound of the theme loops in this class.
    // A fifth theme would need both extended.
    QCOMPARE(themes.keyCount(), 4);
    // setProperty() returns true only for a property declared in the meta-object; a merely dynamic
    // one would give false. The check therefore covers the declaration as well as the setter.
    QVERIFY(style.setProperty("theme", int(AdobePhotoshopStyle::Black)));
    QCOMPARE(style.theme(), AdobePhotoshopStyle::Black);

    // Allocated on the heap because QApplication::setStyle() takes ownership and deletes the style
    // when another replaces it.
    auto *installed = new AdobePhotoshopStyle;
    QApplication::setStyle(installed);
    QCOMPARE(QApplication::palette().color(QPalette::Active, QPalette::Window), QColor(0xF0F0F0));
    // No second setStyle() follows: changing the theme of the installed style has to bring the new
    // palette to the application by itself.
    installed->setTheme(AdobePhotoshopStyle::Black);
    QCOMPARE(QApplication::palette().color(QPalette::Active, QPalette::Window), QColor(0x323232));
    // A number outside the themes loads the first theme's configuration.
    installed->setTheme(AdobePhotoshopStyle::Theme(9));
    // Coming from Black makes this check count. Had the unknown number been ignored, Window would
    // still be 0x323232 and not the 0xF0F0F0 of the first theme.
    QCOMPARE(QApplication::palette().color(QPalette::Active, QPalette::Window), QColor(0xF0F0F0));
}

void tst_AdobePhotoshopStyle::standardPalette_data()
{
    // Theme, group and role travel as plain int and are cast back to their enums in the test, so
    // the order of the values in each row has to match these columns.
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("colour");
    struct Row
    {
        QPalette::ColorRole role;
        const char *name;
        // The index is the theme number. A null entry means that no value is expected for that
        // theme, and no row is made for it.
        const char *values[4]; // LightGray, Gray, DarkGray, Black
    };
    // One entry gives up to four rows. Window, for example, becomes "Black Active Window" with
    // theme 3 and the colour #323232.
    static const Row active[] = {
        { QPalette::ToolTipText, "ToolTipText", { "#292929", "#272727", "#E1E1E1", "#E9E9E9" } },
        { QPalette::ToolTipBase, "ToolTipBase", { "#FCFCFC", "#D1D1D1", "#535353", "#323232" } },
        { QPalette::Button, "Button", { "#F0F0F0", "#B8B8B8", "#535353", "#323232" } },
        { QPalette::WindowText, "WindowText", { "#292929", "#333333", "#E1E1E1", "#E1E1E1" } },
        { QPalette::Window, "Window", { "#F0F0F0", "#B8B8B8", "#535353", "#323232" } },
        { QPalette::Base, "Base", { "#FCFCFC", "#D1D1D1", "#454545", "#292929" } },
        { QPalette::AlternateBase, "AlternateBase", { "#F4F4F4", "#F4F4F4", "#535353", "#353535" } },
        { QPalette::Text, "Text", { "#292929", "#333333", "#E1E1E1", "#E1E1E1" } },
        { QPalette::BrightText, "BrightText", { "#FFFFFF", "#333333", "#FFFFFF", "#E1E1E1" } },
        { QPalette::Light, "Light", { "#CCCCCC", "#949494", "#383838", "#262626" } },
        { QPalette::Midlight, "Midlight", { "#CCCCCC", "#949494", "#535353", "#262626" } },
        { QPalette::Dark, "Dark", { "#CCCCCC", "#949494", "#3E3E3E", "#262626" } },
        { QPalette::Mid, "Mid", { "#CCCCCC", "#949494", "#3E3E3E", "#262626" } },
        { QPalette::Shadow, "Shadow", { "#B3B3B3", "#D1D1D1", "#3E3E3E", "#3E3E3E" } },
        { QPalette::Highlight, "Highlight", { "#0078D7", "#0078D7", "#0078D7", "#0078D7" } },
        { QPalette::HighlightedText, "HighlightedText", { "#E1E1E1", "#E1E1E1", "#E1E1E1", "#E1E1E1" } },
        { QPalette::PlaceholderText, "PlaceholderText", { nullptr, nullptr, "#6A6A6A", "#A9A9B9" } },
    };
    for (const Row &row : active) {
        for (int t = 0; t < 4; ++t) {
            // PlaceholderText has no expected value in the two light themes. Without this test the
            // null text would turn into an invalid colour and the row would fail. The table thus
            // gives 16 x 4 + 2 = 66 rows.
            if (row.values[t] != nullptr)
                QTest::addRow("%s Active %s", themeNames[t], row.name)
                    << t << int(QPalette::Active) << int(row.role) << QColor::fromString(QLatin1String(row.values[t]));
        }
    }
    // The inactive group is only sampled. Both samples expect the same value as the active group
    // of their theme in the table above.
    QTest::newRow("DarkGray Inactive Highlight") << 2 << int(QPalette::Inactive) << int(QPalette::Highlight) << QColor(0x0078D7);
    QTest::newRow("Gray Inactive Base") << 1 << int(QPalette::Inactive) << int(QPalette::Base) << QColor(0xD1D1D1);
    // Disabled: Button, Window, Base, then the three text roles.
    static const char *const disabled[4][4] = { { "#F0F0F0", "#F0F0F0", "#FAFAFA", "#A8A8A8" },
                                                { "#B8B8B8", "#F0F0F0", "#BDBDBD", "#808080" },
                                                { "#4D4D4D", "#535353", "#4D4D4D", "#878787" },
                                                { "#4D4D4D", "#535353", "#292929", "#878787" } };
    // Maps each role to its column in the disabled table. The three text roles share column 3, so
    // Text in Gray is expected to be disabled[1][3], which is #808080.
    const std::pair<QPalette::ColorRole, int> columns[] = { { QPalette::Button, 0 },     { QPalette::Window, 1 },
                                                            { QPalette::Base, 2 },       { QPalette::WindowText, 3 },
                                                            { QPalette::ButtonText, 3 }, { QPalette::Text, 3 } };
    for (int t = 0; t < 4; ++t) {
        // The tag holds the role's number, which keeps it unique where roles share a column.
        for (const auto &[role, column] : columns)
            QTest::addRow("%s Disabled %d", themeNames[t], int(role))
                << t << int(QPalette::Disabled) << int(role) << QColor::fromString(QLatin1String(disabled[t][column]));
    }
}

void tst_AdobePhotoshopStyle::standardPalette()
{
    QFETCH(int, theme);
    QFETCH(int, group);
    QFETCH(int, role);
    QFETCH(QColor, colour);
    // The theme is set before the style is installed, so the application gets the palette of the
    // chosen theme at once. The opposite order, a theme change on an installed style, is covered
    // by construction().
    auto *style = new AdobePhotoshopStyle;
    style->setTheme(AdobePhotoshopStyle::Theme(theme));
    QApplication::setStyle(style);
    QCOMPARE(QApplication::palette().color(QPalette::ColorGroup(group), QPalette::ColorRole(role)), colour);
}

void tst_AdobePhotoshopStyle::classPalettes_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("colour");
    const int L = AdobePhotoshopStyle::LightGray;
    const int G = AdobePhotoshopStyle::Gray;
    const int D = AdobePhotoshopStyle::DarkGray;
    const int B = AdobePhotoshopStyle::Black;
    const int A = QPalette::Active;
    const int I = QPalette::Inactive;
    const int Dis = QPalette::Disabled;
    const auto row = [](const char *name, int theme, const char *className, int group, QPalette::ColorRole role,
                        const QColor &colour) {
        QTest::newRow(name) << theme << QByteArray(className) << group << int(role) << colour;
    };
    row("main window LightGray", L, "QMainWindow", I, QPalette::Light, QColor(0xCCCCCC));
    row("main window Gray", G, "QMainWindow", A, QPalette::Midlight, QColor(0xB8B8B8));
    row("menu Gray", G, "QMenu", A, QPalette::Highlight, QColor(0x3399FF));
    row("menu Black disabled", B, "QMenu", Dis, QPalette::Text, QColor(0x878787));
    row("popup DarkGray", D, "OfficePopupMenu", A, QPalette::Midlight, QColor(0xB8B8B8));
    row("system button", G, "RibbonSystemButton", A, QPalette::Button, QColor(0x1979CA));
    row("ribbon button Black", B, "RibbonButton", A, QPalette::Highlight, QColor(0x292929));
    row("system menu DarkGray", D, "RibbonSystemMenu", A, QPalette::Mid, QColor(0x3C3C3C));
    row("recent files DarkGray", D, "RibbonPageSystemRecentFileList", I, QPalette::WindowText, QColor(0xAAAAAA));
    row("ribbon bar Black", B, "RibbonBar", A, QPalette::Dark, QColor(0x161616));
    row("ribbon group Gray", G, "RibbonGroup", Dis, QPalette::Midlight, QColor(0x9C9C9C));
    row("backstage DarkGray", D, "RibbonBackstageView", A, QPalette::Light, QColor(0x383838));
    row("backstage button Black", B, "RibbonBackstageButton", I, QPalette::Highlight, QColor(0x575757));
    row("key tip Black", B, "RibbonKeyTip", Dis, QPalette::Base, QColor(0xFFD633));
    row("dock title LightGray", L, "DockTitleBar", A, QPalette::Window, QColor(0x007ACC));
    row("dock title Black inactive", B, "DockTitleBar", I, QPalette::Window, QColor(0x262626));
    row("dock button DarkGray", D, "DockWidgetTitleButton", A, QPalette::Highlight, QColor(0x52B0EF));
    row("scroll bar Gray", G, "QScrollBar", A, QPalette::Button, QColor(0x939393));
    row("slider DarkGray", D, "QSlider", A, QPalette::Shadow, QColor(0x757575));
    row("check box Gray", G, "QCheckBox", A, QPalette::Window, QColor(0x4C4C4C));
    row("spin box Black", B, "QAbstractSpinBox", Dis, QPalette::Mid, QColor(0x262626));
    row("line edit Gray", G, "QLineEdit", Dis, QPalette::Light, QColor(0x949494));
    row("gallery Gray", G, "RibbonGallery", Dis, QPalette::Midlight, QColor(0x949494));
    row("toggle Gray", G, "ToggleSwitch", A, QPalette::Midlight, QColor(0xCBCCCC));
}

void tst_AdobePhotoshopStyle::classPalettes()
{
    QFETCH(int, theme);
    QFETCH(QByteArray, className);
    QFETCH(int, group);
    QFETCH(int, role);
    QFETCH(QColor, colour);
    auto *style = new AdobePhotoshopStyle;
    style->setTheme(AdobePhotoshopStyle::Theme(theme));
    QApplication::setStyle(style);
    // QApplication looks the palette up by class name, so no widget of the class has to exist.
    // Where a class has no palette of its own the application's palette answers instead. The Gray
    // QMainWindow row tells the two apart: it expects Midlight 0xB8B8B8, while standardPalette()
    // expects 0x949494 from the application.
    QCOMPARE(QApplication::palette(className.constData()).color(QPalette::ColorGroup(group), QPalette::ColorRole(role)),
             colour);
}

void tst_AdobePhotoshopStyle::metrics_data()
{
    QTest::addColumn<QByteArray>("widget");
    QTest::addColumn<int>("metric");
    QTest::addColumn<int>("value");
    // An empty widget name means that the style is asked without a widget; other names select the
    // widget class that metrics() creates.
    const auto row = [](const char *name, const char *widget, QStyle::PixelMetric pm, int value) {
        QTest::newRow(name) << QByteArray(widget) << int(pm) << value;
    };
    row("menu button indicator", "", QStyle::PM_MenuButtonIndicator, 12);
    row("splitter", "", QStyle::PM_SplitterWidth, 4);
    row("scroll bar", "", QStyle::PM_ScrollBarExtent, 14);
    row("main window mdi frame", "QMainWindow", QStyle::PM_MdiSubWindowFrameWidth, 2);
    row("tool bar handle", "QToolBar", QStyle::PM_ToolBarHandleExtent, 3);
    row("tool bar item margin", "QToolBar", QStyle::PM_ToolBarItemMargin, 5);
    row("tool bar item spacing", "QToolBar", QStyle::PM_ToolBarItemSpacing, 0);
    row("tool bar frame", "QToolBar", QStyle::PM_ToolBarFrameWidth, 1);
    row("tab h space", "QTabBar", QStyle::PM_TabBarTabHSpace, 24);
    row("dock title margin", "QDockWidget", QStyle::PM_DockWidgetTitleMargin, 4);
    row("menu bar panel", "QMenuBar", QStyle::PM_MenuBarPanelWidth, 0);
}

void tst_AdobePhotoshopStyle::metrics()
{
    QFETCH(QByteArray, widget);
    QFETCH(int, metric);
    QFETCH(int, value);
    // Stays null for the rows with an empty name. A new widget name in the data needs its own
    // branch here, otherwise its metric would be asked without a widget.
    std::unique_ptr<QWidget> w;
    if (widget == "QMainWindow")
        w = std::make_unique<QMainWindow>();
    else if (widget == "QToolBar")
        w = std::make_unique<QToolBar>();
    else if (widget == "QTabBar")
        w = std::make_unique<QTabBar>();
    else if (widget == "QDockWidget")
        w = std::make_unique<QDockWidget>();
    else if (widget == "QMenuBar")
        w = std::make_unique<QMenuBar>();
    // One expected value serves four themes: these metrics must not depend on the theme, and a
    // theme that changes one of them fails the row.
    for (int theme = 0; theme < 4; ++theme) {
        AdobePhotoshopStyle style;
        style.setTheme(AdobePhotoshopStyle::Theme(theme));
        QCOMPARE(style.pixelMetric(QStyle::PixelMetric(metric), nullptr, w.get()), value);
    }
}

void tst_AdobePhotoshopStyle::fontsAndColourHooks()
{
    AdobePhotoshopStyle style;
    const AdobePhotoshopStylePrivate *d = privateOf(&style);
    const QMap<QString, QFont> fonts = d->getFontList();
    // QMap returns its keys sorted, so the expected names stand in alphabetical order and not in
    // the order of insertion.
    QCOMPARE(fonts.keys(), QStringList({ QStringLiteral("RibbonBackstageView"), QStringLiteral("RibbonBar"),
                                         QStringLiteral("RibbonMainWindow"), QStringLiteral("RibbonStatusBar") }));
    // The menu bar's font is the reference for the sizes below, so the check adapts to the font
    // size of the platform it runs on.
    const QFont menuBar = QApplication::font("QMenuBar");
    for (const QFont &font : fonts) {
        QCOMPARE(font.families().value(0), QStringLiteral("Roboto"));
        // A font set in pixels reports a point size of -1, from which no smaller size can be
        // derived, so the check is left out then. With a 9-point menu bar the ribbon fonts are
        // expected at 8 points.
        if (menuBar.pointSizeF() > 1.0)
            QCOMPARE(font.pointSizeF(), menuBar.pointSizeF() - 1.0);
        QCOMPARE(font.weight(), QFont::Normal);
    }
    // Each role gets its own colour, so a result shows which role the hook read. Midlight differs
    // between the groups because titleBarFrameColor() has to choose between them.
    QPalette palette;
    palette.setColor(QPalette::Light, QColor(0x123456));
    palette.setColor(QPalette::Highlight, QColor(0x0078D7));
    palette.setColor(QPalette::WindowText, QColor(0x202020));
    palette.setColor(QPalette::Active, QPalette::Midlight, QColor(0x111111));
    palette.setColor(QPalette::Inactive, QPalette::Midlight, QColor(0x222222));
    // The two flags choose between Light and two strengths of Highlight: both set give Light, the
    // first alone gives lighter(155), neither gives lighter(170). lighter(155) multiplies the HSV
    // value by 1.55; here 0xD7 is 215, so it would pass 255 and Qt lowers the saturation instead.
    QCOMPARE(d->buttonHighlightColor(palette, true, true, nullptr), QColor(0x123456));
    QCOMPARE(d->buttonHighlightColor(palette, true, false, nullptr), QColor(0x0078D7).lighter(155));
    QCOMPARE(d->buttonHighlightColor(palette, false, false, nullptr), QColor(0x0078D7).lighter(170));
    QCOMPARE(d->titleBarFrameColor(palette, true, true), QColor(0x111111));
    QCOMPARE(d->titleBarFrameColor(palette, false, false), QColor(0x222222));
    QCOMPARE(d->textGalleryItem(palette), QColor(0x202020));
}

void tst_AdobePhotoshopStyle::polishing()
{
    auto *style = new AdobePhotoshopStyle;
    QApplication::setStyle(style);
    QTabBar tabs;
    // Set explicitly, so that a false value afterwards can only come from polish().
    tabs.setExpanding(true);
    style->polish(&tabs);
    QVERIFY(!tabs.expanding());
}

void tst_AdobePhotoshopStyle::mdiControls()
{
    auto *style = new AdobePhotoshopStyle;
    QApplication::setStyle(style);
    QStyleOptionComplex option;
    // The width counts the requested buttons at 19 pixels each, 3 x 19 = 57, and the height is the
    // stored menu bar height less one, 19 - 1 = 18.
    option.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    // Before a menu bar is polished: three 19-pixel buttons, 18 high.
    QCOMPARE(style->sizeFromContents(QStyle::CT_MdiControls, &option, QSize(), nullptr), QSize(57, 18));
    option.subControls = QStyle::SC_MdiCloseButton;
    QCOMPARE(style->sizeFromContents(QStyle::CT_MdiControls, &option, QSize(), nullptr), QSize(19, 18));
    // A plain QStyleOption has no sub-control flags to count, so the size no longer depends on the
    // buttons and a fixed 60 by 19 is expected.
    QStyleOption plain;
    QCOMPARE(style->sizeFromContents(QStyle::CT_MdiControls, &plain, QSize(), nullptr), QSize(60, 19));
    // A 24-pixel menu bar polished: the buttons follow its height.
    QMenuBar bar;
    bar.resize(200, 24);
    // Polishing records the bar's height in the style, so the checks after this line depend on it.
    // The height becomes 24 - 1 = 23 while the width remains 3 x 19 = 57.
    style->polish(&bar);
    option.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    QCOMPARE(style->sizeFromContents(QStyle::CT_MdiControls, &option, QSize(), nullptr), QSize(57, 23));

    // The buttons' rectangles: left to right, each w - 1 wide, square in the height.
    option.rect = QRect(0, 0, 57, 23);
    // With these numbers w is 19 and top is (23 - 19) / 2 + 1 = 3. The three rectangles start at x
    // = 0, 18 and 36, each 18 wide and 19 high.
    const int w = 57 / 3;
    const int top = (23 - w) / 2 + 1;
    const QStyle::SubControl order[] = { QStyle::SC_MdiMinButton, QStyle::SC_MdiNormalButton, QStyle::SC_MdiCloseButton };
    for (int k = 0; k < 3; ++k)
        QCOMPARE(style->subControlRect(QStyle::CC_MdiControls, &option, order[k], nullptr),
                 QRect(k * (w - 1), top, w - 1, w));
    // The formulas for the row of three do not carry over to a single button. They would give a
    // width of 18 and a top of 1, while 17 and 0 are expected.
    option.subControls = QStyle::SC_MdiCloseButton;
    option.rect = QRect(0, 0, 19, 19);
    QCOMPARE(style->subControlRect(QStyle::CC_MdiControls, &option, QStyle::SC_MdiCloseButton, nullptr),
             QRect(0, 0, 17, 19));
}

void tst_AdobePhotoshopStyle::spinBox()
{
    AdobePhotoshopStyle style;
    QStyleOptionSpinBox option;
    // The origin is deliberately not zero, so an answer that is relative to the option's rectangle
    // and lacks the offset of 10 and 5 fails.
    option.rect = QRect(10, 5, 100, 24);
    option.frame = true;
    option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    // Buttons 14 wide at the right inside a 3-pixel frame.
    const int bx = 100 - 3 - 14 + 2;
    // bx is 85, so the up button spans x 95 to 108 and y 8 to 16. QRect includes both corner
    // points, which makes it 14 wide and 9 high; the down button takes the next 9 rows, 17 to 25.
    // Together they fill the 24 pixels less the two 3-pixel frames.
    QCOMPARE(style.subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, nullptr),
             QRect(QPoint(10 + bx, 5 + 3), QPoint(10 + bx + 13, 5 + 11)));
    QCOMPARE(style.subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, nullptr),
             QRect(QPoint(10 + bx, 5 + 12), QPoint(10 + bx + 13, 5 + 20)));
    // The field starts inside the frame at 13, 8 and ends at x = 92, which leaves columns 93 and
    // 94 free before the buttons.
    QCOMPARE(style.subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, nullptr),
             QRect(QPoint(13, 8), QPoint(10 + bx - 3, 5 + 20)));
    // Right to left the buttons are at the left.
    option.direction = Qt::RightToLeft;
    // Mirroring swaps the distances to the two edges. The right edge of the button was at 10 + 98
    // = 108, one pixel short of the last column 109, so its left edge is now at 11.
    QCOMPARE(style.subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, nullptr).left(), 10 + 100 - 1 - (bx + 13));
    // Without buttons: no up button, the field reaches the right frame.
    option.direction = Qt::LeftToRight;
    // The last column is 109, and a 3-pixel frame leaves 106 as the field's right edge, since
    // QRect::right() is the last column inside the rectangle.
    option.buttonSymbols = QAbstractSpinBox::NoButtons;
    QVERIFY(style.subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, nullptr).isNull());
    QCOMPARE(style.subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, nullptr).right(),
             10 + 100 - 3 - 1);
}

void tst_AdobePhotoshopStyle::comboBox()
{
    AdobePhotoshopStyle style;
    QStyleOptionComboBox option;
    option.rect = QRect(0, 0, 120, 24);
    option.editable = false;
    QCOMPARE(style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, nullptr),
             QRect(2 + 2, 2, 120 - 19 - 4 - 2, 20));
    // The arrow area spans x 100 to 118 and reaches two pixels beyond the 24-pixel control at the
    // top and at the bottom, from y = -2 to 25.
    QCOMPARE(style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, nullptr),
             QRect(QPoint(119 - 19, -2), QPoint(118, 25)));
    // An editable box with State_On moves the field to 3, 3 and makes it 97 wide, against 4, 2 and
    // 95 for the box that is not editable.
    option.editable = true;
    option.state = QStyle::State_On;
    QCOMPARE(style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, nullptr),
             QRect(3, 3, 120 - 19 - 4, 20));
}

void tst_AdobePhotoshopStyle::titleBar()
{
    AdobePhotoshopStyle style;
    QStyleOptionTitleBar option;
    option.rect = QRect(0, 0, 400, 30);
    option.titleBarFlags = Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowTitleHint;
    option.subControls = QStyle::SC_All;
    const QRect close = style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, nullptr);
    const QRect max = style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarMaxButton, nullptr);
    const QRect min = style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarMinButton, nullptr);
    const QRect label = style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, nullptr);
    // The style derives the button size itself. The test takes it from the close button and
    // expresses the other positions through it, so no particular size is fixed here.
    const int s = close.height();
    QVERIFY(s > 0);
    // Close 2s + 11 wide at the right end, maximize and minimize s + 11 to its left.
    QCOMPARE(close.width(), 2 * s + 11);
    // The terms in s cancel out, so the close button ends at 392 for whatever size the style
    // chooses.
    QCOMPARE(close.right(), 399 - 7 - (2 * s + 10) + 2 * s + 10);
    QCOMPARE(max.width(), s + 11);
    // Neighbouring buttons share one column. With s = 16 as an example, close starts at 350,
    // maximize covers 324 to 350 and minimize covers 298 to 324.
    QCOMPARE(max.left(), 399 - 7 - (2 * s + 10) - (s + 10));
    QCOMPARE(min.width(), s + 11);
    QCOMPARE(min.left(), max.left() - (s + 10));
    // The label stops before the buttons.
    QVERIFY2(label.right() < min.left(), qPrintable(QStringLiteral("%1 %2").arg(label.right()).arg(min.left())));
    QCOMPARE(label.left(), s + 10);
    // Right to left the close button is at the left end.
    option.direction = Qt::RightToLeft;
    const QRect mirrored = style.subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, nullptr);
    // The title bar's columns run from 0 to 399, so a right edge at 392 is mirrored to a left edge
    // at 7.
    QCOMPARE(mirrored.left(), 399 - close.right());
}

void tst_AdobePhotoshopStyle::dockIcons()
{
    // The glyph colours of the image states: White in DarkGray, Black in Gray.
    const std::pair<int, QRgb> rows[] = { { AdobePhotoshopStyle::DarkGray, 0xFFADADADu },
                                          { AdobePhotoshopStyle::Gray, 0xFF525252u } };
    for (const auto &[theme, colour] : rows) {
        AdobePhotoshopStyle style;
        style.setTheme(AdobePhotoshopStyle::Theme(theme));
        // The dock widget is passed as the widget argument, so the style is asked for the icon as
        // a dock widget's title bar would ask.
        QDockWidget dock;
        const QSet<QRgb> colours = glyphColours(style.standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &dock));
        // Comparing whole sets demands exactly one opaque colour. An empty glyph fails, and so
        // does one drawn in two colours.
        QVERIFY2(colours == QSet<QRgb>{ colour }, themeNames[theme]);
        QVERIFY(!style.standardIcon(QStyle::SP_TitleBarNormalButton, nullptr, &dock).isNull());
    }
}

void tst_AdobePhotoshopStyle::shadeLine()
{
    QPalette palette;
    // Light and Dark are pure red and pure blue, so a drawn pixel tells which role was used. Both
    // must differ from the background, because painted() finds pixels only by that difference.
    palette.setColor(QPalette::Light, QColor(0xFF0000));
    palette.setColor(QPalette::Dark, QColor(0x0000FF));
    const QColor background(0x123456);
    const auto draw = [&](int x1, int y1, int x2, int y2, bool sunken, int lineWidth, int mid) {
        return StyleSample::render(QSize(40, 40), [&](QPainter *p) {
            zvlDrawShadeLine(p, x1, y1, x2, y2, palette, sunken, lineWidth, mid);
        }, background);
    };
    const auto painted = [&](const QImage &image) {
        QList<QPoint> points;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != background.rgb())
                    points.append(QPoint(x, y));
            }
        }
        return points;
    };
    // A diagonal draws nothing.
    QVERIFY(painted(draw(5, 5, 30, 30, true, 2, 1)).isEmpty());
    // Horizontal, width 2, middle 1: t = 5, top = 20 - 2 = 18; two nested L
    // shapes along rows 22 and 21 and up the right end.
    const QImage horizontal = draw(5, 20, 30, 20, false, 2, 1);
    // The expected pixels are worked out by hand. For i = 0 they are row 22 from x = 5 to 30 and
    // column 30 from y = 19 to 21; for i = 1 they are row 21 from x = 6 to 29 and the single pixel
    // 29, 20.
    QList<QPoint> expected;
    for (int i = 0; i < 2; ++i) {
        const int row = 18 + 5 - 1 - i;
        for (int x = 5 + i; x <= 30 - i; ++x)
            expected.append(QPoint(x, row));
        // Stops before the row itself, whose corner pixel the loop above has already added.
        for (int y = 18 + 1 + i; y < row; ++y)
            expected.append(QPoint(30 - i, y));
    }
    QList<QPoint> actual = painted(horizontal);
    const auto byPosition = [](const QPoint &a, const QPoint &b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); };
    std::sort(expected.begin(), expected.end(), byPosition);
    // std::unique removes only neighbouring duplicates, which is why the points are sorted first.
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    std::sort(actual.begin(), actual.end(), byPosition);
    // Nothing outside the two L shapes; of them, only the inner one's
    // one-pixel upright (and its corner) may be left out by the rasterizer.
    for (const QPoint &point : std::as_const(actual))
        QVERIFY2(expected.contains(point), qPrintable(QStringLiteral("%1 %2").arg(point.x()).arg(point.y())));
    // The outer shape has to be complete. The only points that may be absent are 29, 20 and 29,
    // 21, so the count can reach two at most.
    int missing = 0;
    for (const QPoint &point : std::as_const(expected)) {
        if (!actual.contains(point)) {
            QVERIFY2(point.x() == 29 && (point.y() == 20 || point.y() == 21),
                     qPrintable(QStringLiteral("%1 %2").arg(point.x()).arg(point.y())));
            ++missing;
        }
    }
    QVERIFY(missing <= 2);
    // Not sunken: the Dark colour only.
    for (const QPoint &point : std::as_const(actual))
        QCOMPARE(QColor(horizontal.pixel(point)), QColor(0x0000FF));
    // Sunken and vertical: the Light colour.
    const QImage vertical = draw(20, 5, 20, 30, true, 1, 0);
    const QList<QPoint> verticalPoints = painted(vertical);
    // The colour check below loops over the painted points and would pass on an empty image, so
    // something must have been drawn.
    QVERIFY(!verticalPoints.isEmpty());
    for (const QPoint &point : verticalPoints)
        QCOMPARE(QColor(vertical.pixel(point)), QColor(0xFF0000));
    // Bad parameters: nothing drawn, one warning each.
    QTest::ignoreMessage(QtWarningMsg, "zvlDrawShadeLine: Invalid parameters");
    QVERIFY(painted(draw(5, 20, 30, 20, false, -1, 1)).isEmpty());
    QTest::ignoreMessage(QtWarningMsg, "zvlDrawShadeLine: Invalid parameters");
    // A null painter has to be refused before it is used, with the same warning as the negative
    // width above.
    zvlDrawShadeLine(nullptr, 0, 0, 10, 0, palette, false, 1, 0);
}

// Because the widgets headers are included, this macro creates a QApplication. The moc file is
// included below since the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_AdobePhotoshopStyle)
#include "tst_adobephotoshopstyle.moc"
