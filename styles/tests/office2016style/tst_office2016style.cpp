// SPDX-License-Identifier: MIT
// The Office 2016 look: its four themes' colours and metrics as the
// application receives them, and the hooks where a theme paints differently
// from Office 2013, with hand-built options and the pixels they leave.
// Expected colours come from the look's tables written out here and from
// HSL arithmetic done here, never from the style's own helpers.
#include <office2016style.h>
#include <office2016style_p.h>
#include <ribbonstyleoption.h>
#include <styleoption.h>

#include <stylesample.h>

#include <memory>

#include <QtCore/qset.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qmdisubwindow.h>
#include <QtWidgets/qproxystyle.h>
#include <QtWidgets/qslider.h>
#include <QtWidgets/qstatusbar.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtoolbutton.h>

// Stand-ins carrying the bare class names the look recognises.
class RibbonBar : public QWidget
{
    Q_OBJECT
};
// Q_OBJECT is what makes metaObject()->className() return this name instead of the base class's.
// Declared at global scope, the name also carries no namespace prefix.
class RibbonBackstageView : public QWidget
{
    Q_OBJECT
};
// Serves as the parent that makes a button a tab bar button in buttonHighlight(), and as the
// widget behind the DarkGray arrow in standardImages().
class RibbonTabBar : public QWidget
{
    Q_OBJECT
};
// Derives from QToolButton, so code that casts to a Qt button type still accepts it.
class RibbonButton : public QToolButton
{
    Q_OBJECT
};
// Holds a RibbonQuickAccessBar in two tests; that nesting is what marks the buttons inside as
// lying on the title strip.
class RibbonTitleBarWidget : public QWidget
{
    Q_OBJECT
};
class RibbonQuickAccessBar : public QWidget
{
    Q_OBJECT
};
class RibbonSliderSlider : public QSlider
{
    Q_OBJECT
public:
    // A default-constructed QSlider is vertical, so the horizontal orientation is passed on
    // explicitly.
    RibbonSliderSlider()
        : QSlider(Qt::Horizontal)
    {
    }
};
// Used by the metrics rows, where a dock title margin asked for this class differs from the one
// asked for QDockWidget.
class DockTitleBar : public QWidget
{
    Q_OBJECT
};

namespace
{
// The tests do not set an accent, so this has to be the one a new Office2016Style starts with;
// most accent-based expectations below are derived from it.
const QColor defaultAccent(0x2B, 0x57, 0x9A);
// What StyleSample::render leaves wherever nothing is painted, unless a call passes its own colour
// as quickAccessArrowOnDarkStrip() does.
const QColor background(0x12, 0x34, 0x56);

// HSL lightness and saturation scaled by `k`, clamped; black turns into the
// grey of level k - 1 when made lighter.
QColor hslScaled(const QColor &color, double k, bool lighterStep)
{
    // Black has lightness 0, which no factor can raise, so it needs a rule of its own: k = 1.2
    // gives 0.2 x 255, the grey of level 51.
    if (lighterStep && color.red() == 0 && color.green() == 0 && color.blue() == 0) {
        const int v = qBound(0, qRound((k - 1.0) * 255), 255);
        return QColor(v, v, v);
    }
    const QColor hsl = color.toHsl();
    // Greys report a hue of -1. With saturation 0 the hue has no effect on the result, so 0 will
    // do.
    const double hue = qMax(0.0, hsl.hslHueF());
    // Clamping matters for the large factors used below: 0x909090 has lightness 0.56, and scaled
    // by 1.8 it would pass 1, so it ends as white.
    return QColor::fromHslF(hue, qMin(1.0, double(hsl.hslSaturationF()) * k), qMin(1.0, double(hsl.lightnessF()) * k))
        .toRgb();
}
// The step is added to 1, so 0.14 means a factor of 1.14 and 1.4 a factor of 2.4. This is not the
// percentage that QColor::lighter() takes.
QColor lighter(const QColor &c, double f)
{
    return hslScaled(c, 1.0 + f, true);
}
// For a grey only the lightness changes: 0x909090 (144) darkened by 0.2 becomes 115.
QColor darker(const QColor &c, double f)
{
    return hslScaled(c, 1.0 - f, false);
}
// Sets the lightness outright and keeps hue and saturation. The default accent at 0.9 comes out at
// about (215, 227, 244), the highlight expected of the light themes.
QColor pale(const QColor &c, double lightness)
{
    const QColor hsl = c.toHsl();
    return QColor::fromHslF(qMax(0.0, hsl.hslHueF()), hsl.hslSaturationF(), lightness).toRgb();
}

// Gives the tests access to colour and drawing hooks that QStyle's public interface does not
// offer. The cast is unchecked, so only a real Office2016Style may be passed, and the pointer is
// good only while that style lives.
Office2016StylePrivate *privateOf(Office2016Style *style)
{
    return static_cast<Office2016StylePrivate *>(CommonStylePrivate::get(style));
}

QPalette testPalette()
{
    QPalette palette;
    // The values carry no alpha byte; QColor's QRgb constructor ignores it and makes them opaque.
    // No two roles share a colour, so a result identifies the role it was taken from.
    const std::pair<QPalette::ColorRole, QRgb> roles[] = {
        { QPalette::Window, 0xEEEEEE },   { QPalette::WindowText, 0x303030 }, { QPalette::Text, 0x202020 },
        { QPalette::Button, 0xFAFAFA },   { QPalette::ButtonText, 0x101010 }, { QPalette::Midlight, 0xB0B0B0 },
        { QPalette::Mid, 0xC0C0C0 },      { QPalette::Light, 0x525252 },      { QPalette::Dark, 0x707070 },
        { QPalette::Shadow, 0x909090 },   { QPalette::BrightText, 0xF8F8F8 }, { QPalette::Highlight, 0xCCE0F8 },
    };
    // All three groups receive the same colours, so expectations built from this palette hold
    // whichever group a hook reads.
    for (QPalette::ColorGroup g : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        for (const auto &[role, rgb] : roles)
            palette.setColor(g, role, QColor(rgb));
    }
    return palette;
}

// What the look hands to text drawing.
class Recorder : public QProxyStyle
{
public:
    // Takes ownership of the style and becomes its proxy, so the text the look draws through
    // proxy() passes through here.
    explicit Recorder(QStyle *style)
        : QProxyStyle(style)
    {
    }
    // Pairs of text and resolved colour in drawing order; mutable because drawItemText is const.
    mutable QList<std::pair<QString, QColor>> texts;
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &pal, bool enabled,
                      const QString &text, QPalette::ColorRole role) const override
    {
        // Recorded before it is forwarded, so the image still shows the text.
        texts.append({ text, pal.color(role) });
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, role);
    }
};

// Indexed by the theme's numeric value, so the order has to follow the enumeration.
const char *const themeNames[] = { "Colorful", "White", "DarkGray", "Black" };
} // namespace

class tst_Office2016Style : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QApplication owns the style it is given, so installing Fusion deletes the look a test
    // installed and takes its palettes out of the application. Tests that keep their style on the
    // stack do not install it.
    void cleanup() { QApplication::setStyle(QStringLiteral("Fusion")); }
    void construction();
    void standardPalette_data();
    void standardPalette();
    void classPalettes_data();
    void classPalettes();
    void metrics_data();
    void metrics();
    void hints();
    void buttonHighlight_data();
    void buttonHighlight();
    void closeButtonHover_data();
    void closeButtonHover();
    void titleBarFill_data();
    void titleBarFill();
    void themeColours_data();
    void themeColours();
    void statusBar_data();
    void statusBar();
    void statusButton();
    void sizeGrip();
    void ribbonBarArea_data();
    void ribbonBarArea();
    void ribbonPageFrame();
    void ribbonTab();
    void contextualTab_data();
    void contextualTab();
    void titleBarWidget();
    void standardImages();
    void zoomSliderGeometry_data();
    void zoomSliderGeometry();
    void quickAccessArrowOnDarkStrip_data();
    void quickAccessArrowOnDarkStrip();
};

// Follows a style from its defaults to an installed one whose theme is switched. The first style
// is never installed; the second goes to the application, which is where the palette changes
// become visible.
void tst_Office2016Style::construction()
{
    Office2016Style style;
    QCOMPARE(style.theme(), Office2016Style::Colorful);
    // QCOMPARE compares C strings by content, not by address.
    QCOMPARE(style.metaObject()->className(), "Office2016Style");
    QVERIFY(style.inherits("OfficeStyle"));
    const QMetaEnum themes = QMetaEnum::fromType<Office2016Style::Theme>();
    // Four themes numbered 0 to 3 without gaps: the loops over themes and the arrays indexed by
    // theme further down depend on it.
    QCOMPARE(themes.keyCount(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(themes.value(i), i);
    QCOMPARE(style.property("theme").toInt(), 0);
    // Set through the property system here and through the setter further down; both ways have to
    // reach the same state.
    QVERIFY(style.setProperty("theme", int(Office2016Style::Black)));
    QCOMPARE(style.theme(), Office2016Style::Black);
    // The Colorful configuration is there at once: its global palette's window.
    auto *installed = new Office2016Style;
    // The application takes ownership, so this style must live on the heap and must not be deleted
    // here.
    QApplication::setStyle(installed);
    QCOMPARE(QApplication::palette().color(QPalette::Active, QPalette::Window), QColor(0xF1F1F1));
    // The style is already installed, so switching its theme has to refresh the application's
    // palette by itself; setStyle() is not called again.
    installed->setTheme(Office2016Style::Black);
    QCOMPARE(QApplication::palette().color(QPalette::Active, QPalette::Window), QColor(0x363636));
    // Setting the theme it has changes nothing.
    installed->setTheme(Office2016Style::Black);
    // Asking for the current theme again has to leave it as it is.
    QCOMPARE(installed->theme(), Office2016Style::Black);
}

void tst_Office2016Style::standardPalette_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("colour");
    struct Row
    {
        QPalette::ColorRole role;
        const char *name;
        // A null entry produces no row. Highlight is null for the two light themes because their
        // value is computed from the accent and gets rows of its own below.
        const char *values[4]; // Colorful, White, DarkGray, Black
    };
    static const Row active[] = {
        { QPalette::ToolTipText, "ToolTipText", { "#464646", "#666666", "#262626", "#E9E9E9" } },
        { QPalette::ToolTipBase, "ToolTipBase", { "#FDFDFD", "#FFFFFF", "#F0F0F0", "#434343" } },
        { QPalette::Button, "Button", { "#F1F1F1", "#FFFFFF", "#999999", "#363636" } },
        { QPalette::WindowText, "WindowText", { "#464646", "#3B3B3B", "#262626", "#E9E9E9" } },
        { QPalette::ButtonText, "ButtonText", { "#464646", "#3B3B3B", "#262626", "#E9E9E9" } },
        { QPalette::Window, "Window", { "#F1F1F1", "#FFFFFF", "#F0F0F0", "#363636" } },
        { QPalette::Base, "Base", { "#FFFFFF", "#FFFFFF", "#D4D4D4", "#303030" } },
        { QPalette::AlternateBase, "AlternateBase", { "#F4F4F4", "#F4F4F4", "#F4F4F4", "#404040" } },
        { QPalette::Text, "Text", { "#464646", "#3B3B3B", "#262626", "#E9E9E9" } },
        { QPalette::BrightText, "BrightText", { "#464646", "#FFFFFF", "#FFFFFF", "#E9E9E9" } },
        { QPalette::Light, "Light", { "#D5D5D5", "#D6D6D6", "#7B7070", "#404040" } },
        { QPalette::Midlight, "Midlight", { "#D5D5D5", "#A2A2A2", "#6A6A6A", "#626262" } },
        { QPalette::Dark, "Dark", { "#D5D5D5", "#A2A2A2", "#444444", "#404040" } },
        { QPalette::Mid, "Mid", { "#D5D5D5", "#A2A2A2", "#444444", "#434343" } },
        { QPalette::Shadow, "Shadow", { "#CDCDCD", "#D6D6D6", "#999999", "#363636" } },
        { QPalette::Highlight, "Highlight", { nullptr, nullptr, "#969696", "#575757" } },
        { QPalette::HighlightedText, "HighlightedText", { "#3B3B3B", "#3B3B3B", "#3B3B3B", "#E9E9E9" } },
        { QPalette::PlaceholderText, "PlaceholderText", { nullptr, nullptr, "#6A6A6A", "#A9A9B9" } },
    };
    // One table row turns into as many as eight test rows: four themes, each for the Active and
    // the Inactive group, less the null and absent entries.
    for (const Row &row : active) {
        for (int t = 0; t < 4; ++t) {
            if (row.values[t] == nullptr)
                continue;
            const QColor colour = QColor::fromString(QLatin1String(row.values[t]));
            QTest::addRow("%s Active %s", themeNames[t], row.name) << t << int(QPalette::Active) << int(row.role) << colour;
            // These role and theme pairs get an Active row only: BrightText for Colorful and
            // White, PlaceholderText for DarkGray and Black.
            const bool absentInactive = (row.role == QPalette::BrightText && t < 2)
                || (row.role == QPalette::PlaceholderText && t >= 2);
            if (!absentInactive)
                QTest::addRow("%s Inactive %s", themeNames[t], row.name)
                    << t << int(QPalette::Inactive) << int(row.role) << colour;
        }
    }
    // The light themes' highlight follows the accent, as in Office 2013.
    const QColor paleAccent = pale(defaultAccent, 0.9);
    // Only Colorful and White, themes 0 and 1; the fixed highlights of the dark themes are already
    // in the table.
    for (int t = 0; t < 2; ++t) {
        QTest::addRow("%s Active Highlight", themeNames[t]) << t << int(QPalette::Active) << int(QPalette::Highlight) << paleAccent;
        QTest::addRow("%s Inactive Highlight", themeNames[t])
            << t << int(QPalette::Inactive) << int(QPalette::Highlight) << paleAccent;
    }
    struct DisabledRow
    {
        QPalette::ColorRole role;
        const char *name;
        // As above, null means that the theme has no row for this role. It makes no statement
        // about the colour the theme then shows.
        const char *values[4];
    };
    static const DisabledRow disabled[] = {
        { QPalette::Button, "Button", { "#FFFFFF", "#FFFFFF", "#FFFFFF", "#363636" } },
        { QPalette::Window, "Window", { "#FFFFFF", "#FFFFFF", "#D2D2D2", "#363636" } },
        { QPalette::Base, "Base", { "#FFFFFF", "#FFFFFF", "#FFFFFF", "#363636" } },
        { QPalette::WindowText, "WindowText", { "#A2A2A2", "#A2A2A2", "#A2A2A2", nullptr } },
        { QPalette::Text, "Text", { "#A2A2A2", "#A2A2A2", "#A2A2A2", nullptr } },
        { QPalette::Light, "Light", { "#D2D2D2", "#D2D2D2", "#D2D2D2", "#404040" } },
        { QPalette::Midlight, "Midlight", { "#D2D2D2", "#D2D2D2", "#D2D2D2", "#626262" } },
        { QPalette::Shadow, "Shadow", { "#D2D2D2", "#D2D2D2", "#D2D2D2", nullptr } },
        { QPalette::Dark, "Dark", { "#D5D5D5", "#D2D2D2", "#D2D2D2", "#404040" } },
        { QPalette::Highlight, "Highlight", { nullptr, nullptr, "#D2D2D2", nullptr } },
    };
    // The Disabled group has a table of its own because its values do not follow the Active ones;
    // in Colorful, for instance, Window goes from 0xF1F1F1 to 0xFFFFFF.
    for (const DisabledRow &row : disabled) {
        for (int t = 0; t < 4; ++t) {
            if (row.values[t] != nullptr)
                QTest::addRow("%s Disabled %s", themeNames[t], row.name)
                    << t << int(QPalette::Disabled) << int(row.role) << QColor::fromString(QLatin1String(row.values[t]));
        }
    }
}

void tst_Office2016Style::standardPalette()
{
    QFETCH(int, theme);
    QFETCH(int, group);
    QFETCH(int, role);
    QFETCH(QColor, colour);
    // Allocated on the heap because setStyle() takes ownership; cleanup() gets rid of it by
    // installing another style.
    auto *style = new Office2016Style;
    // The theme is set before the style is installed, so the application gets this theme's palette
    // straight away and not first the one for Colorful.
    style->setTheme(Office2016Style::Theme(theme));
    QApplication::setStyle(style);
    const QColor actual = QApplication::palette().color(QPalette::ColorGroup(group), QPalette::ColorRole(role));
    // Colours worked out from the accent may differ by a step of rounding.
    QVERIFY2(StyleSample::near(actual.rgba(), colour, 1), qPrintable(actual.name() + QLatin1String(" vs ") + colour.name()));
}

void tst_Office2016Style::classPalettes_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("colour");
    const int C = Office2016Style::Colorful;
    const int W = Office2016Style::White;
    const int G = Office2016Style::DarkGray;
    const int B = Office2016Style::Black;
    const int A = QPalette::Active;
    const int I = QPalette::Inactive;
    const int D = QPalette::Disabled;
    // Converts the arguments to the column types. QTest streams values by exact type, so a bare
    // const char * or a ColorRole would not match the QByteArray and int columns.
    const auto row = [](const char *name, int theme, const char *className, int group, QPalette::ColorRole role,
                        const QColor &colour) {
        QTest::newRow(name) << theme << QByteArray(className) << group << int(role) << colour;
    };
    row("main window White", W, "QMainWindow", A, QPalette::Window, QColor(0xFFFFFF));
    row("main window DarkGray", G, "QMainWindow", I, QPalette::Window, QColor(0xABABAB));
    row("main window Black", B, "QMainWindow", A, QPalette::Window, QColor(0x0A0A0A));
    row("menu bar DarkGray", G, "QMenuBar", A, QPalette::Button, QColor(0xABABAB));
    row("office popup DarkGray", G, "OfficePopupMenu", A, QPalette::Midlight, QColor(0xD4D4D4));
    row("system button Black", B, "RibbonSystemButton", D, QPalette::Button, QColor(0x0A0A0A));
    // In Colorful the ribbon bar's window is 0xE6E6E6, while the global palette has 0xF1F1F1; rows
    // like this one fail if the class entry is missing, because the lookup then falls back to the
    // global palette.
    row("ribbon bar Colorful", C, "RibbonBar", A, QPalette::Window, QColor(0xE6E6E6));
    row("ribbon bar DarkGray", G, "RibbonBar", I, QPalette::Button, QColor(0xB2B2B2));
    row("ribbon bar Black", B, "RibbonBar", A, QPalette::Dark, QColor(0x252525));
    row("ribbon group Colorful", C, "RibbonGroup", A, QPalette::Mid, QColor(0xCDCDCD));
    row("ribbon group DarkGray disabled", G, "RibbonGroup", D, QPalette::WindowText, QColor(0x4C4C4C));
    row("ribbon group Black", B, "RibbonGroup", I, QPalette::Window, QColor(0x585858));
    row("tab bar Colorful", C, "RibbonTabBar", A, QPalette::Highlight, QColor(0x3164B1));
    row("tab bar DarkGray", G, "RibbonTabBar", A, QPalette::Text, QColor(Qt::black));
    row("recent files Black", B, "RibbonPageSystemRecentFileList", D, QPalette::Dark, QColor(0xE9E9E9));
    row("backstage menu DarkGray", G, "RibbonBackstageViewMenu", A, QPalette::Light, QColor(0x6A6A6A));
    row("backstage menu Black", B, "RibbonBackstageViewMenu", I, QPalette::Window, QColor(0x0A0A0A));
    row("backstage page Colorful", C, "RibbonBackstagePage", A, QPalette::Base, QColor(0xF1F1F1));
    row("backstage page DarkGray", G, "RibbonBackstagePage", D, QPalette::Light, QColor(0x8A8A8A));
    row("backstage button Black", B, "RibbonBackstageButton", A, QPalette::Window, QColor(0x303030));
    row("status bar Colorful", C, "RibbonStatusBar", A, QPalette::Window, QColor(0x555555));
    // White has dark text nearly everywhere, but its status bar is filled with the accent, as
    // statusBar() checks, hence the white text.
    row("status bar White", W, "RibbonStatusBar", A, QPalette::WindowText, QColor(0xFFFFFF));
    row("key tip White", W, "RibbonKeyTip", D, QPalette::Light, QColor(0x525252));
    row("key tip Black", B, "RibbonKeyTip", A, QPalette::Midlight, QColor(0xFFD633));
    row("key tip DarkGray text", G, "RibbonKeyTip", I, QPalette::ToolTipText, QColor(Qt::black));
    row("tab widget bar White", W, "QTabBar", A, QPalette::Dark, QColor(0xA2A2A1));
    row("mdi sub-window DarkGray", G, "QMdiSubWindow", A, QPalette::Text, QColor(Qt::black));
    row("menu Colorful", C, "QMenu", A, QPalette::Window, QColor(0xFDFDFD));
    row("dock Colorful", C, "QDockWidget", A, QPalette::Shadow, QColor(0xE6E6E6));
    // Looked up by a name that belongs to a button inside a dock title. QApplication::palette()
    // takes any string, so no widget of that class has to exist.
    row("dock title button Black", B, "QDockWidgetTitleButton", I, QPalette::Highlight, QColor(0x6B6B6B));
    row("line edit Black", B, "QLineEdit", A, QPalette::Base, QColor(0x434343));
    row("spin box Black inactive", B, "QAbstractSpinBox", I, QPalette::Dark, QColor(0x6A6A6A));
    row("spin box DarkGray disabled", G, "QAbstractSpinBox", D, QPalette::Shadow, QColor(0x8E8E8E));
    row("combo Colorful", C, "QComboBox", A, QPalette::Highlight, QColor(0xCFCFCF));
    row("combo DarkGray", G, "QComboBox", D, QPalette::Text, QColor(0x262626));
    row("tool bar Black", B, "QToolBar", A, QPalette::Button, QColor(0x303030));
    row("tree White", W, "QTreeView", A, QPalette::Dark, QColor(0xD4D4D4));
    row("table Black", B, "QTableView", I, QPalette::Light, QColor(0x717171));
    row("check box DarkGray", G, "QCheckBox", A, QPalette::Text, QColor(0x303030));
    row("radio Black", B, "QRadioButton", I, QPalette::Window, QColor(0x363636));
    row("push button Black", B, "QPushButton", A, QPalette::Dark, QColor(0x404040));
    row("gallery DarkGray", G, "RibbonGallery", D, QPalette::Window, QColor(0xE1E1E1));
    row("gallery Black", B, "RibbonGallery", A, QPalette::Mid, QColor(0x4A4A4A));
    row("dialog DarkGray", G, "QDialog", A, QPalette::ButtonText, QColor(0xF0F0F0));
    row("dialog Black", B, "QDialog", A, QPalette::Shadow, QColor(0x484848));
    row("toggle Colorful", C, "ToggleSwitch", A, QPalette::Light, QColor(0x7C92B3));
    row("toggle Black", B, "ToggleSwitch", D, QPalette::Highlight, QColor(0x007ACC));
    row("toggle DarkGray", G, "ToggleSwitch", A, QPalette::Window, QColor(0xC5C5C5));
    // The entries the look computes from the accent.
    row("recent files highlight Colorful", C, "RibbonPageSystemRecentFileList", A, QPalette::Highlight, QColor(0xCACACA));
    // Computed with this file's HSL helper: lightness and saturation times 1.5.
    row("recent files highlight DarkGray", G, "RibbonPageSystemRecentFileList", A, QPalette::Highlight,
        lighter(defaultAccent, 0.5));
    // The accent itself, unchanged, which makes it a check that the look fills in the accent where
    // the other rows have fixed table values.
    row("backstage menu Colorful", C, "RibbonBackstageViewMenu", I, QPalette::Midlight, defaultAccent);
    // This is QColor's own lighter(), which multiplies the HSV value: 154 x 1.3 is 200, giving
    // about (56, 113, 200). The HSL helper would give another colour for the same step.
    row("backstage menu White light", W, "RibbonBackstageViewMenu", A, QPalette::Light, defaultAccent.lighter(130));
    // The same HSV scaling with 115 per cent: the accent's value goes from 154 to about 177.
    row("status separator Black", B, "StatusSeparator", A, QPalette::Dark, defaultAccent.lighter(115));
    row("status button White", W, "StatusButton", I, QPalette::Button, defaultAccent);
    row("status button White text", W, "StatusButton", A, QPalette::ButtonText, QColor(Qt::white));
    row("status bar White light", W, "QStatusBar", A, QPalette::Light, defaultAccent);
    row("status button DarkGray text", G, "QStatusBar", I, QPalette::ButtonText, QColor(Qt::white));
    // In Colorful the status button is a fixed grey, not an accent colour as in White.
    row("status button Colorful", C, "StatusButton", A, QPalette::Button, QColor(0xC2C2C2));
}

void tst_Office2016Style::classPalettes()
{
    QFETCH(int, theme);
    QFETCH(QByteArray, className);
    QFETCH(int, group);
    QFETCH(int, role);
    QFETCH(QColor, colour);
    auto *style = new Office2016Style;
    style->setTheme(Office2016Style::Theme(theme));
    QApplication::setStyle(style);
    // Asking by class name returns the palette registered for that class, or the application's own
    // palette when there is none.
    const QColor actual
        = QApplication::palette(className.constData()).color(QPalette::ColorGroup(group), QPalette::ColorRole(role));
    // One step of tolerance per colour allows for rounding in the entries computed from the
    // accent; the message shows both colours, which a bare QVERIFY would not.
    QVERIFY2(StyleSample::near(actual.rgba(), colour, 1), qPrintable(actual.name() + QLatin1String(" vs ") + colour.name()));
}

void tst_Office2016Style::metrics_data()
{
    QTest::addColumn<QByteArray>("widget");
    QTest::addColumn<int>("metric");
    QTest::addColumn<int>("value");
    // An empty widget name asks for the metric without a widget; any other name selects the class
    // the metric is asked for.
    const auto row = [](const char *name, const char *widget, QStyle::PixelMetric pm, int value) {
        QTest::newRow(name) << QByteArray(widget) << int(pm) << value;
    };
    row("splitter", "", QStyle::PM_SplitterWidth, 4);
    row("menu button indicator", "", QStyle::PM_MenuButtonIndicator, 14);
    row("large icon", "", QStyle::PM_LargeIconSize, 32);
    row("button icon", "", QStyle::PM_ButtonIconSize, 16);
    row("small icon", "", QStyle::PM_SmallIconSize, 16);
    row("scroll bar", "", QStyle::PM_ScrollBarExtent, 14);
    row("menu bar v margin", "", QStyle::PM_MenuBarVMargin, 2);
    row("menu bar h margin", "", QStyle::PM_MenuBarHMargin, 2);
    row("main window mdi frame", "QMainWindow", QStyle::PM_MdiSubWindowFrameWidth, 1);
    row("menu bar panel", "QMenuBar", QStyle::PM_MenuBarPanelWidth, 0);
    row("menu panel", "QMenu", QStyle::PM_MenuPanelWidth, 0);
    row("tab h space", "QTabBar", QStyle::PM_TabBarTabHSpace, 24);
    row("button shift", "QToolButton", QStyle::PM_ButtonShiftHorizontal, 0);
    row("dock title margin", "QDockWidget", QStyle::PM_DockWidgetTitleMargin, 4);
    row("dock button margin", "QDockWidget", QStyle::PM_DockWidgetTitleBarButtonMargin, 5);
    // The same metric as two rows up, which expects 4 for QDockWidget; here the class name
    // DockTitleBar has to make it 1.
    row("dock title bar margin", "DockTitleBar", QStyle::PM_DockWidgetTitleMargin, 1);
    row("slider length", "QSlider", QStyle::PM_SliderLength, 10);
    row("slider thickness", "QSlider", QStyle::PM_SliderThickness, 10);
    // The engine halves a ribbon slider's configured length (7).
    row("zoom slider length", "RibbonSliderSlider", QStyle::PM_SliderLength, 7 / 2);
    // zoomSliderGeometry() relies on this 4: it is the distance by which tick marks move the
    // handle off the middle row.
    row("zoom slider tick offset", "RibbonSliderSlider", QStyle::PM_SliderTickmarkOffset, 4);
}

void tst_Office2016Style::metrics()
{
    QFETCH(QByteArray, widget);
    QFETCH(int, metric);
    QFETCH(int, value);
    // Stays null when the row names no widget, so pixelMetric() receives a null pointer. Created
    // once, the widget then serves the styles of all four themes.
    std::unique_ptr<QWidget> w;
    if (widget == "QMainWindow")
        w = std::make_unique<QMainWindow>();
    else if (widget == "QMenuBar")
        w = std::make_unique<QMenuBar>();
    else if (widget == "QMenu")
        w = std::make_unique<QMenu>();
    else if (widget == "QTabBar")
        w = std::make_unique<QTabBar>();
    else if (widget == "QToolButton")
        w = std::make_unique<QToolButton>();
    else if (widget == "QDockWidget")
        w = std::make_unique<QDockWidget>();
    else if (widget == "DockTitleBar")
        w = std::make_unique<DockTitleBar>();
    else if (widget == "QSlider")
        w = std::make_unique<QSlider>();
    else if (widget == "RibbonSliderSlider")
        w = std::make_unique<RibbonSliderSlider>();
    // The same in every theme; at scale 1 the scaled metrics keep their value.
    for (int theme = 0; theme < 4; ++theme) {
        // A new style for each theme, so no metric can be left over from the theme before.
        Office2016Style style;
        style.setTheme(Office2016Style::Theme(theme));
        QCOMPARE(style.pixelMetric(QStyle::PixelMetric(metric), nullptr, w.get()), value);
    }
}

void tst_Office2016Style::hints()
{
    Office2016Style style;
    // The sections hint is asked with a menu, as Qt asks it when it lays one out; the other hints
    // need no widget.
    QMenu menu;
    for (int theme = 0; theme < 4; ++theme) {
        // One style steps through the themes, so this also shows that switching does not disturb
        // the hints.
        style.setTheme(Office2016Style::Theme(theme));
        // Ribbon captions keep their case in every theme.
        QCOMPARE(style.styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase)), 0);
        // The casts are needed because the ribbon hints are values of CommonStyle's own
        // enumeration.
        QCOMPARE(style.styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonBackstageHideTabs)), 0);
        QCOMPARE(style.styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonStyledFrame)), 1);
        QCOMPARE(style.styleHint(QStyle::SH_UnderlineShortcut), 0);
        QCOMPARE(style.styleHint(QStyle::SH_Menu_SupportsSections, nullptr, &menu), 1);
    }
}

void tst_Office2016Style::buttonHighlight_data()
{
    QTest::addColumn<int>("theme");
    // A marker word that the test turns into a widget with the right parents; the look judges by
    // the widget's place in the tree.
    QTest::addColumn<QString>("widget");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("border");
    QTest::addColumn<QColor>("expected");
    const QColor a = defaultAccent;
    // Rows based on Shadow expect a shade of this grey. It must stay equal to the Shadow entry of
    // testPalette(), which the test passes in.
    const QColor shadow(0x909090); // testPalette's Shadow
    const QColor red(0xFF0000);
    const int C = Office2016Style::Colorful;
    const int W = Office2016Style::White;
    const int G = Office2016Style::DarkGray;
    const int B = Office2016Style::Black;
    // Argument order is theme, widget, pressed, border; the two neighbouring booleans are easily
    // swapped without the compiler noticing.
    const auto row = [](const char *name, int theme, const char *widget, bool pressed, bool border, const QColor &c) {
        QTest::newRow(name) << theme << QString::fromLatin1(widget) << pressed << border << c;
    };
    // 1: the backstage view, every theme.
    row("backstage border", G, "backstage", true, true, lighter(a, 0.2));
    row("backstage fill pressed", B, "backstage", true, false, lighter(a, 0.11));
    // In the backstage a resting button is lightened more (0.19) than a pressed one (0.11), so
    // pressing makes it darker although both are lighter than the accent.
    row("backstage fill", C, "backstage", false, false, lighter(a, 0.19));
    // 2 and 3: tab bar and title-bar quick access buttons in Colorful.
    row("tab bar button", C, "tabButton", false, true, lighter(a, 0.14));
    row("tab bar button pressed", C, "tabButton", true, false, darker(a, 0.1));
    row("title quick access pressed", C, "titleQuickAccess", true, false, darker(a, 0.1));
    row("title quick access", C, "titleQuickAccess", false, false, lighter(a, 0.14));
    // ... in other themes they are ordinary buttons (5).
    row("tab bar button White", W, "tabButton", false, false, lighter(a, 1.4));
    // The same button outside Colorful: the tab bar no longer matters and the border comes from
    // Shadow, exactly as for the "child Colorful border" row.
    row("tab bar button DarkGray", G, "tabButton", false, true, darker(shadow, 0.2));
    // 4: windows.
    row("window Colorful", C, "window", false, false, lighter(a, 0.14));
    row("window Colorful pressed", C, "window", true, true, darker(a, 0.1));
    // With the backstage shown the same window stops using the accent and lightens Shadow by 0.05
    // instead.
    row("window Colorful backstage", C, "windowBackstage", false, false, lighter(shadow, 0.05));
    // A QMenu is a top-level window too, yet it takes its shade from Shadow and not from the
    // accent.
    row("menu Colorful", C, "menu", false, false, lighter(shadow, 0.14));
    // Factor 2.45 takes the accent's lightness from 0.39 to about 0.95 and drives the saturation
    // into its limit of 1.
    row("window White", W, "window", false, true, lighter(a, 1.45));
    row("window White pressed", W, "window", true, false, lighter(a, 1.35));
    // A step of 0 is a factor of 1, so the expected colour is Shadow itself.
    row("window DarkGray", G, "window", false, false, lighter(shadow, 0.0));
    row("window DarkGray pressed", G, "window", true, false, lighter(shadow, 0.5));
    row("window Black", B, "window", false, false, lighter(shadow, 0.2));
    row("close Colorful", C, "windowRed", false, false, lighter(red, 0.14));
    // White starts from half-bright red. From full red, with lightness 0.5, a factor of 2.45 would
    // clamp to 1 and give white; 0x800000 has lightness 0.25 and reaches about 0.61, which is
    // still red.
    row("close White", W, "windowRed", false, false, lighter(QColor(0x800000), 1.45));
    // Lightness 0.5 x 1.5 is 0.75, which gives about (255, 128, 128).
    row("close Black pressed", B, "windowRed", true, false, lighter(red, 0.5));
    // 5: everything else.
    row("none White border", W, "none", false, true, lighter(a, 1.2));
    row("none White border pressed", W, "none", true, true, lighter(a, 1.3));
    // In White the three unpressed and pressed shades of "none" differ only in the step: 1.2 and
    // 1.3 for borders, 1.4 for the fill.
    row("none White fill", W, "none", false, false, lighter(a, 1.4));
    // Lightness 0.56 x 1.8 exceeds 1 and is clamped, so this expects plain white.
    row("child Black", B, "child", false, false, lighter(shadow, 0.8));
    // Pressed uses the smaller step: 144 x 1.4 is about 202, a light grey and not the white of the
    // unpressed fill.
    row("child Black pressed", B, "child", true, true, lighter(shadow, 0.4));
    row("child Colorful border", C, "child", false, true, darker(shadow, 0.2));
    row("child Colorful border pressed", C, "child", true, true, darker(shadow, 0.3));
    row("child DarkGray fill", G, "child", false, false, darker(shadow, 0.01));
    // The two fills are close together: 144 becomes about 143 unpressed and 130 pressed. The
    // test's tolerance of 3 still keeps them apart.
    row("child DarkGray fill pressed", G, "child", true, false, darker(shadow, 0.1));
}

void tst_Office2016Style::buttonHighlight()
{
    QFETCH(int, theme);
    QFETCH(QString, widget);
    QFETCH(bool, pressed);
    QFETCH(bool, border);
    QFETCH(QColor, expected);
    Office2016Style style;
    style.setTheme(Office2016Style::Theme(theme));
    QPalette palette = testPalette();
    // Parent of most widgets created below, which it deletes at the end of the test; widgets
    // without a parent go to the unique_ptr.
    QWidget window;
    // Remains null for "none", the case of a highlight asked for without any widget.
    QWidget *w = nullptr;
    std::unique_ptr<QWidget> owned;
    if (widget == QLatin1String("backstage")) {
        owned = std::make_unique<RibbonBackstageView>();
        w = owned.get();
    } else if (widget == QLatin1String("tabButton")) {
        auto *bar = new RibbonTabBar;
        bar->setParent(&window);
        // Only the pair counts here: a RibbonButton whose parent is a RibbonTabBar.
        w = new RibbonButton;
        w->setParent(bar);
    } else if (widget == QLatin1String("titleQuickAccess")) {
        auto *title = new RibbonTitleBarWidget;
        title->setParent(&window);
        auto *quick = new RibbonQuickAccessBar;
        quick->setParent(title);
        // The button's parent is the quick access bar, and the title bar widget is one level
        // further up, so the look has to go beyond the direct parent to recognise the place.
        w = new QToolButton(quick);
    } else if (widget.startsWith(QLatin1String("window"))) {
        // Three markers share this prefix. All of them pass the window itself, which is how the
        // look tells a title bar button from a button inside a window.
        w = &window;
        if (widget == QLatin1String("windowBackstage")) {
            auto *bar = new RibbonBar;
            bar->setParent(&window);
            // A dynamic property under the name the look asks for; the class defined here has no
            // such member.
            bar->setProperty("backstageVisible", true);
        } else if (widget == QLatin1String("windowRed")) {
            // A red Highlight is what sets the close button apart from the other title bar
            // buttons. Only the Active group is changed.
            palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0xFF0000));
        }
    } else if (widget == QLatin1String("menu")) {
        owned = std::make_unique<QMenu>();
        w = owned.get();
    } else if (widget == QLatin1String("child")) {
        // A plain child widget: neither a window nor inside one of the special bars, so the
        // general rule applies.
        w = new QWidget(&window);
    }
    const QColor colour = privateOf(&style)->buttonHighlightColor(palette, pressed, border, w);
    QVERIFY2(StyleSample::near(colour.rgba(), expected, 3),
             qPrintable(colour.name() + QLatin1String(" vs ") + expected.name()));
}

void tst_Office2016Style::closeButtonHover_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<QColor>("fill");
    // Hovered, the close button shows its configured red; pressed, the
    // colour the look works out from that red.
    const QColor red(0xFF0000);
    // Hovering shows the configured red as it is in all four themes; only pressing brings in the
    // arithmetic of the theme.
    for (int theme = 0; theme < 4; ++theme)
        QTest::addRow("%s hovered", themeNames[theme]) << theme << false << red;
    QTest::newRow("Colorful pressed") << int(Office2016Style::Colorful) << true << darker(red, 0.1);
    // Lightness 0.25 x 2.35 gives about 0.59, a medium red. It corresponds to the "close White"
    // row of buttonHighlight_data(), with the pressed step of 1.35 in place of 1.45.
    QTest::newRow("White pressed") << int(Office2016Style::White) << true << lighter(QColor(0x800000), 1.35);
    QTest::newRow("DarkGray pressed") << int(Office2016Style::DarkGray) << true << lighter(red, 0.5);
    QTest::newRow("Black pressed") << int(Office2016Style::Black) << true << lighter(red, 0.5);
}

void tst_Office2016Style::closeButtonHover()
{
    QFETCH(int, theme);
    QFETCH(bool, pressed);
    QFETCH(QColor, fill);
    auto *style = new Office2016Style;
    style->setTheme(Office2016Style::Theme(theme));
    // Installed as the application's style, so that colours not found in the look's configuration
    // can come from its palettes.
    QApplication::setStyle(style);
    QWidget window;
    StyleOptionWindowTitleBar option;
    option.rect = QRect(0, 0, 300, 30);
    option.titleBarRect = QRectF(option.rect);
    option.palette = testPalette();
    // Hovering takes two things: the MouseOver state here and the close button named in
    // activeSubControls below. The latter says which button is meant.
    option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_MouseOver;
    if (pressed)
        option.state |= QStyle::State_Sunken;
    option.titleBarFlags = Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint;
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_TitleBarCloseButton;
    const QImage image = StyleSample::render(QSize(300, 30), [&](QPainter *p) {
        style->drawComplexControl(QStyle::CC_TitleBar, &option, p, &window);
    });
    // The button's place is asked of the style with the same option and widget as the painting, so
    // the probe follows any change of the layout.
    const QRect close = style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton, &window);
    QVERIFY(close.isValid());
    // Two pixels in from the left edge at mid-height lies within the button's fill but beside the
    // cross in its middle.
    ZVL_COMPARE_PIXEL(image, close.left() + 2, close.center().y(), fill, 3);
    // The maximize button is not under the mouse: no red there.
    const QRect max = style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarMaxButton, &window);
    // The maximize button is painted by the same call and with the same state, so this shows that
    // hover and press are tied to the active sub-control.
    QVERIFY(!StyleSample::near(image.pixel(max.left() + 2, max.center().y()), fill, 20));
}

void tst_Office2016Style::titleBarFill_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("backstage");
    QTest::addColumn<QColor>("fill");
    const QPalette pal = testPalette();
    // The accent and not a palette role: Colorful is the only theme here whose plain title bar
    // ignores the option's palette.
    QTest::newRow("Colorful") << int(Office2016Style::Colorful) << false << defaultAccent;
    QTest::newRow("Colorful backstage") << int(Office2016Style::Colorful) << true << pal.color(QPalette::Window);
    QTest::newRow("DarkGray") << int(Office2016Style::DarkGray) << false << pal.color(QPalette::Dark);
    // Showing the backstage moves DarkGray from Dark to Midlight.
    QTest::newRow("DarkGray backstage") << int(Office2016Style::DarkGray) << true << pal.color(QPalette::Midlight);
    // A fixed grey that occurs nowhere in testPalette(), so it cannot come from the option.
    QTest::newRow("Black backstage") << int(Office2016Style::Black) << true << QColor(0x252525);
    // Office 2013's: white over the backstage, else the window's colour.
    QTest::newRow("White backstage") << int(Office2016Style::White) << true << QColor(Qt::white);
    QTest::newRow("Black") << int(Office2016Style::Black) << false << pal.color(QPalette::Window);
}

void tst_Office2016Style::titleBarFill()
{
    QFETCH(int, theme);
    QFETCH(bool, backstage);
    QFETCH(QColor, fill);
    Office2016Style style;
    style.setTheme(Office2016Style::Theme(theme));
    QWidget window;
    window.setPalette(testPalette());
    auto *bar = new RibbonBar;
    bar->setParent(&window);
    // Set in each row, false included, so the look finds a ribbon bar in either case and the
    // property's value alone decides.
    bar->setProperty("backstageVisible", backstage);
    StyleOptionWindowTitleBar option;
    option.rect = QRect(0, 0, 300, 30);
    option.titleBarRect = QRectF(option.rect);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.titleBarFlags = Qt::Window | Qt::WindowTitleHint;
    option.subControls = QStyle::SC_All;
    const QImage image = StyleSample::render(QSize(300, 30), [&](QPainter *p) {
        style.drawComplexControl(QStyle::CC_TitleBar, &option, p, &window);
    });
    // No caption text and no button hints are set, so this point shows nothing but the fill.
    ZVL_COMPARE_PIXEL(image, 200, 15, fill, 0);
}

void tst_Office2016Style::themeColours_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("hook");
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("expected");
    const QPalette pal = testPalette();
    const QColor a = defaultAccent;
    const int hover = int(QStyle::State_Enabled | QStyle::State_MouseOver);
    const int selected = int(QStyle::State_Enabled | QStyle::State_Selected);
    const int plain = int(QStyle::State_Enabled);
    const int C = Office2016Style::Colorful;
    const int W = Office2016Style::White;
    const int G = Office2016Style::DarkGray;
    const int B = Office2016Style::Black;
    // The hook word selects which function of the private class the test calls; the state is used
    // by the "tabText" and "fileButton" hooks only.
    const auto row = [](const char *name, int theme, const char *hook, int state, const QColor &c) {
        QTest::newRow(name) << theme << QString::fromLatin1(hook) << state << c;
    };
    // 2.4 times the accent's HSV value of 154 exceeds 255. QColor::lighter() then stops the value
    // at 255 and takes the excess off the saturation, which leaves a pale blue of about (186, 213,
    // 255).
    row("tab text Colorful hover", C, "tabText", hover, a.lighter(240));
    // Selection takes precedence over hovering: the text is the plain accent and not the lightened
    // one of the row above.
    row("tab text Colorful hover selected", C, "tabText", hover | selected, a);
    row("tab text DarkGray selected", G, "tabText", selected, pal.color(QPalette::Text));
    row("tab text DarkGray", G, "tabText", plain, pal.color(QPalette::WindowText));
    row("tab text Black hover", B, "tabText", hover, pal.color(QPalette::WindowText));
    // In Black a resting tab has the accent and a hovered one the window text colour, the reverse
    // of what one might expect from White.
    row("tab text Black", B, "tabText", plain, a);
    row("tab text White", W, "tabText", hover, a);
    // A factor under 100 makes lighter() darken: 70 acts like darker(142), which takes the value
    // from 154 to about 108. The row is for DarkGray and shows that a pressed button uses the
    // accent even where a resting one does not.
    row("file button pressed", G, "fileButton", int(QStyle::State_Enabled | QStyle::State_Sunken), a.lighter(70));
    row("file button hover", C, "fileButton", hover, a.lighter(125));
    row("file button DarkGray", G, "fileButton", plain, pal.color(QPalette::Button));
    row("file button Colorful", C, "fileButton", plain, a);
    row("file button White", W, "fileButton", plain, a);
    row("backstage frame Black", B, "backstageFrame", plain, pal.color(QPalette::Window));
    row("backstage frame Colorful", C, "backstageFrame", plain, a);
    row("frame DarkGray active", G, "frameActive", plain, pal.color(QPalette::Active, QPalette::Dark));
    row("frame DarkGray inactive", G, "frameInactive", plain, pal.color(QPalette::Shadow));
    row("frame Black active", B, "frameActive", plain, pal.color(QPalette::Light));
    // Black's inactive frame is a fixed black; the other three rows for the dark themes take
    // theirs from the palette.
    row("frame Black inactive", B, "frameInactive", plain, QColor(Qt::black));
    row("frame Colorful active", C, "frameActive", plain, a);
    // Over the backstage the caption colour turns to bright text, which the
    // close button's entry does not give: the main window's palette has it
    // (the global palette's).
    row("close text Colorful", C, "closeText", plain, QColor(0xFFFFFF));
    // This is the BrightText that standardPalette_data() lists for Colorful.
    row("close text Colorful backstage", C, "closeTextBackstage", plain, QColor(0x464646));
    row("close text DarkGray backstage", G, "closeTextBackstage", plain, QColor(0xFFFFFF));
    row("close text Black backstage", B, "closeTextBackstage", plain, QColor(0xFFFFFF));
    row("close text White", W, "closeText", plain, QColor(0x777777));
}

void tst_Office2016Style::themeColours()
{
    QFETCH(int, theme);
    QFETCH(QString, hook);
    QFETCH(int, state);
    QFETCH(QColor, expected);
    auto *style = new Office2016Style;
    style->setTheme(Office2016Style::Theme(theme));
    QApplication::setStyle(style); // the application's palettes are the fallback of configured colours
    // Taken after the theme is set and used only while the application still holds the style.
    const Office2016StylePrivate *d = privateOf(style);
    const QPalette pal = testPalette();
    QColor colour;
    if (hook == QLatin1String("tabText")) {
        RibbonOptionHeaderStyleOption option;
        option.palette = pal;
        option.state = QStyle::State(state);
        colour = d->textRibbonTabBarColor(&option);
    } else if (hook == QLatin1String("fileButton")) {
        RibbonSystemButtonStyleOption option;
        option.palette = pal;
        option.state = QStyle::State(state);
        // The same for all "fileButton" rows, so the differences between their colours come from
        // theme and state alone.
        option.activeSubControls = QStyle::SC_ToolButtonMenu;
        colour = d->buttonRibbonFileColor(&option);
    } else if (hook == QLatin1String("backstageFrame")) {
        colour = d->fillBackstageFrameColor(pal);
    } else if (hook.startsWith(QLatin1String("frame"))) {
        // Whatever follows "frame" other than "Active" counts as inactive, so a misspelt marker
        // would silently be tested as an inactive frame.
        colour = d->titleBarFrameColor(pal, hook == QLatin1String("frameActive"), true);
    } else {
        // Asks the configuration by class and element name, as the title bar does for its close
        // glyph. The last argument says whether the backstage is shown.
        colour = d->brushFromConfig(QStringLiteral("QMainWindow"), QStringLiteral("TitleBarCloseButton"), QPalette::Active,
                                    QPalette::WindowText, QStyle::State_None,
                                    hook == QLatin1String("closeTextBackstage"))
                     .color();
    }
    QVERIFY2(StyleSample::near(colour.rgba(), expected, 1),
             qPrintable(colour.name() + QLatin1String(" vs ") + expected.name()));
}

void tst_Office2016Style::statusBar_data()
{
    QTest::addColumn<int>("theme");
    // The hook's return value: false hands the element back to the caller, and then nothing may
    // have been painted either.
    QTest::addColumn<bool>("handled");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("Colorful declines") << int(Office2016Style::Colorful) << false << background;
    // White fills the bar with the accent and ignores the Window colour that both dark themes use.
    QTest::newRow("White accent") << int(Office2016Style::White) << true << defaultAccent;
    QTest::newRow("DarkGray window") << int(Office2016Style::DarkGray) << true << testPalette().color(QPalette::Window);
    QTest::newRow("Black window") << int(Office2016Style::Black) << true << testPalette().color(QPalette::Window);
}

void tst_Office2016Style::statusBar()
{
    QFETCH(int, theme);
    QFETCH(bool, handled);
    QFETCH(QColor, fill);
    Office2016Style style;
    style.setTheme(Office2016Style::Theme(theme));
    QStyleOption option;
    option.rect = QRect(0, 0, 40, 20);
    option.palette = testPalette();
    // Set from inside the lambda by reference, because render() returns only the image.
    bool answer = false;
    const QImage image = StyleSample::render(QSize(40, 20), [&](QPainter *p) {
        // The hook is called directly and not through drawPrimitive(), which would paint a
        // fallback for Colorful and so hide that the hook declined.
        answer = privateOf(&style)->drawPanelStatusBar(&option, p, nullptr);
    });
    QCOMPARE(answer, handled);
    ZVL_COMPARE_PIXEL(image, 20, 10, fill, 0);
}

void tst_Office2016Style::statusButton()
{
    Office2016Style style;
    QStatusBar bar;
    // Being a child of a QStatusBar is what makes this an ordinary widget with status bar buttons'
    // colours; it is passed as the widget of the tool button being painted. The theme stays the
    // default, Colorful.
    auto *child = new QWidget(&bar);
    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 20, 20);
    option.palette = testPalette();
    const QColor shadow = option.palette.color(QPalette::Shadow);
    // From Shadow, 144, pressed and checked both give about 130 and hovered about 143; at rest the
    // button shows the palette's Button colour.
    const std::pair<QStyle::State, QColor> rows[] = {
        { QStyle::State_Enabled, option.palette.color(QPalette::Active, QPalette::Button) },
        { QStyle::State_Enabled | QStyle::State_Sunken, darker(shadow, 0.1) },
        { QStyle::State_Enabled | QStyle::State_MouseOver, darker(shadow, 0.01) },
        { QStyle::State_Enabled | QStyle::State_On, darker(shadow, 0.1) },
    };
    for (const auto &[state, colour] : rows) {
        option.state = state;
        const QImage image = StyleSample::render(QSize(20, 20), [&](QPainter *p) {
            style.drawPrimitive(QStyle::PE_PanelButtonTool, &option, p, child);
        });
        // A tolerance of 2 covers the rounding of the HSL steps and is far smaller than the gap of
        // 13 between hovered and pressed.
        ZVL_COMPARE_PIXEL(image, 10, 10, colour, 2);
    }
}

void tst_Office2016Style::sizeGrip()
{
    Office2016Style style;
    QStyleOption option;
    // Set 4 pixels in from the image's edges, so that dots painted outside the rectangle would be
    // seen as well.
    option.rect = QRect(4, 4, 16, 16); // right 19, bottom 19
    option.palette = testPalette();
    const QImage image = StyleSample::render(QSize(24, 24), [&](QPainter *p) {
        style.drawControl(QStyle::CE_SizeGrip, &option, p, nullptr);
    });
    // Derived from testPalette()'s Dark: darker(110) divides 112 by 1.1, which gives about 102.
    const QColor dot = QColor(0x707070).darker(110);
    // Squares of 2 x 2 at (17 - 4i, 17 - 4j) for i + j < 3: three, two, one.
    QList<QPoint> expected;
    // j counts rows from the bottom and i columns from the right. The top-left corners come to
    // (17, 17), (13, 17), (9, 17), (17, 13), (13, 13) and (17, 9), a triangle in the bottom right
    // corner.
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i + j < 3; ++i) {
            for (const QPoint &offset : { QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1) })
                expected.append(QPoint(17 - 4 * i, 17 - 4 * j) + offset);
        }
    }
    int dots = 0;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const bool inDot = StyleSample::near(image.pixel(x, y), dot, 0);
            // Works in both directions: a dot where none belongs fails just like a missing one,
            // and the message names the first such pixel.
            if (inDot != expected.contains(QPoint(x, y)))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) %3").arg(x).arg(y).arg(inDot ? "painted" : "missing")));
            // Adds 0 or 1, since a bool converts to int.
            dots += inDot;
        }
    }
    // Six squares of four pixels each; this guards against an expected list that is itself too
    // short or too long.
    QCOMPARE(dots, 6 * 4);
}

void tst_Office2016Style::ribbonBarArea_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<bool>("backstage");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<int>("quickAccess");
    QTest::addColumn<QColor>("fill");
    // For several rows this is the untouched background: the area's last row is then left
    // unpainted.
    QTest::addColumn<QColor>("bottomRow");
    QTest::addColumn<QColor>("band");
    const QPalette pal = testPalette();
    const int C = Office2016Style::Colorful;
    const int G = Office2016Style::DarkGray;
    const int B = Office2016Style::Black;
    const QColor a = defaultAccent;
    // An invalid colour marks the rows without a band; the test asks isValid() to choose between
    // its two sets of probes.
    const QColor none;
    QTest::newRow("Colorful") << C << false << false << 1 << a << background << none;
    QTest::newRow("Colorful backstage") << C << true << false << 1 << pal.color(QPalette::Button) << background << none;
    // Minimized, Colorful paints the last row in Midlight, where otherwise it leaves it alone.
    QTest::newRow("Colorful minimized") << C << false << true << 1 << a << pal.color(QPalette::Midlight) << none;
    // Quick access position 2 puts the bar below the ribbon, and the strip behind it gets a colour
    // of its own down to the last row.
    QTest::newRow("Colorful bar below") << C << false << false << 2 << a << pal.color(QPalette::Window)
                                        << pal.color(QPalette::Window);
    // Minimized as well, but DarkGray adds no line at the bottom, unlike Colorful.
    QTest::newRow("DarkGray") << G << false << true << 1 << pal.color(QPalette::Dark) << background << none;
    // Band and fill are the same here, so the strip below cannot be told from the rest.
    QTest::newRow("DarkGray backstage below") << G << true << false << 2 << pal.color(QPalette::Midlight)
                                              << pal.color(QPalette::Midlight) << pal.color(QPalette::Midlight);
    QTest::newRow("Black") << B << false << false << 1 << pal.color(QPalette::Window) << background << none;
    // The fill is the option's Dark and the band its Button colour, so the two roles must not be
    // exchanged.
    QTest::newRow("Black backstage below") << B << true << false << 2 << pal.color(QPalette::Dark)
                                           << pal.color(QPalette::Button) << pal.color(QPalette::Button);
}

void tst_Office2016Style::ribbonBarArea()
{
    QFETCH(int, theme);
    QFETCH(bool, backstage);
    QFETCH(bool, minimized);
    QFETCH(int, quickAccess);
    QFETCH(QColor, fill);
    QFETCH(QColor, bottomRow);
    QFETCH(QColor, band);
    Office2016Style style;
    style.setTheme(Office2016Style::Theme(theme));
    RibbonStyleOption option;
    option.rect = QRect(0, 0, 60, 50);
    option.palette = testPalette();
    option.backstageVisible = backstage;
    option.minimized = minimized;
    option.quickAccessBarPosition = quickAccess;
    // The band checked below takes up rows 40 to 49 of the 50, as many as this height.
    option.titleBarHeight = 10;
    const QImage image = StyleSample::render(QSize(60, 50), [&](QPainter *p) {
        style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBarArea), &option, p, nullptr);
    });
    ZVL_COMPARE_PIXEL(image, 30, 5, fill, 0);
    ZVL_COMPARE_PIXEL(image, 30, 49, bottomRow, 0);
    // With a band its first row, 40, and the fill directly above it pin down the edge exactly;
    // without one the fill has to reach past that point.
    if (band.isValid()) {
        ZVL_COMPARE_PIXEL(image, 30, 40, band, 0);
        ZVL_COMPARE_PIXEL(image, 30, 39, fill, 0);
    } else {
        ZVL_COMPARE_PIXEL(image, 30, 40, fill, 0);
    }
}

void tst_Office2016Style::ribbonPageFrame()
{
    // The page under the tabs: Base, except in DarkGray, whose configured
    // Base is the dark tab row's colour behind black group captions.
    const QColor base(0x444444);
    // Far lighter than the Base value, so that choosing the wrong role cannot go unnoticed.
    const QColor button(0xB2B2B2);
    for (int theme = 0; theme < 4; ++theme) {
        Office2016Style style;
        style.setTheme(Office2016Style::Theme(theme));
        RibbonStyleOption option;
        option.rect = QRect(0, 0, 60, 40);
        option.palette = testPalette();
        // Both roles replace testPalette()'s near-white Button and its unset Base with the values
        // DarkGray is concerned with, and they are used for all four themes.
        option.palette.setColor(QPalette::Base, base);
        option.palette.setColor(QPalette::Button, button);
        option.tabBarPosition = 1;
        const QImage image = StyleSample::render(QSize(60, 40), [&](QPainter *p) {
            style.drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBarFrame), &option, p, nullptr);
        });
        // Three themes have to show Base and only DarkGray the Button colour.
        ZVL_COMPARE_PIXEL(image, 30, 20, theme == Office2016Style::DarkGray ? button : base, 0);
    }
}

void tst_Office2016Style::ribbonTab()
{
    Office2016Style style;
    // A plain widget that stands for the tab bar; metric and painting receive the same one, so
    // they agree about the overlap.
    QWidget tabs;
    RibbonOptionHeaderStyleOption option;
    option.rect = QRect(5, 5, 30, 20); // right 34, bottom 24
    option.palette = testPalette();
    // Hovered, not selected: the accent made lighter, above the overlap.
    option.state = QStyle::State_Enabled | QStyle::State_MouseOver;
    // Asked of the style instead of written down, so the probes below stay right if the metric
    // changes.
    const int overlap = style.pixelMetric(QStyle::PixelMetric(CommonStyle::PM_RibbonTabBarOverlap), nullptr, &tabs);
    QImage image = StyleSample::render(QSize(40, 30), [&](QPainter *p) {
        style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTab), &option, p, &tabs);
    });
    const QColor hover = lighter(defaultAccent, 0.1);
    ZVL_COMPARE_PIXEL(image, 20, 5, hover, 2);
    // The tab covers rows 5 to 24. With an overlap of 1, for example, the hover fill ends in row
    // 23 and row 24 keeps the background.
    ZVL_COMPARE_PIXEL(image, 20, 24 - overlap, hover, 2);
    // Without an overlap row 25 would lie outside the tab, so there would be nothing to check.
    if (overlap > 0)
        ZVL_COMPARE_PIXEL(image, 20, 25 - overlap, background, 0);
    // Not hovered: nothing.
    option.state = QStyle::State_Enabled;
    image = StyleSample::render(QSize(40, 30), [&](QPainter *p) {
        style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTab), &option, p, &tabs);
    });
    ZVL_COMPARE_PIXEL(image, 20, 10, background, 0);

    // Selected: the button colour outlined left, top and right, open below.
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    image = StyleSample::render(QSize(40, 30), [&](QPainter *p) {
        style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTab), &option, p, &tabs);
    });
    const QColor button(0xFAFAFA);
    const QColor outline(0xB0B0B0);
    ZVL_COMPARE_PIXEL(image, 20, 15, button, 0);
    ZVL_COMPARE_PIXEL(image, 5, 15, outline, 0);
    ZVL_COMPARE_PIXEL(image, 20, 5, outline, 0);
    // The right-hand line lies one column beyond the rectangle's last column, 34, which is why the
    // image is wider than the tab.
    ZVL_COMPARE_PIXEL(image, 35, 15, outline, 0);
    // The last row shows the fill and not the outline: the selected tab ignores the overlap and
    // joins the page below it.
    ZVL_COMPARE_PIXEL(image, 20, 24, button, 0);
    // A context colour outlines a selected contextual tab.
    option.contextColor = QColor(0x00A000);
    image = StyleSample::render(QSize(40, 30), [&](QPainter *p) {
        style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTab), &option, p, &tabs);
    });
    // The context colour takes the place of Midlight in the outline.
    ZVL_COMPARE_PIXEL(image, 5, 15, QColor(0x00A000), 0);

    // A tab option of an older kind paints nothing outside White.
    QStyleOptionTab plainTab;
    // QStyleOptionTab lacks the ribbon's own fields, so it must not be read as a ribbon tab
    // option. The style here is Colorful.
    plainTab.rect = option.rect;
    plainTab.state = QStyle::State_Enabled | QStyle::State_Selected;
    image = StyleSample::render(QSize(40, 30), [&](QPainter *p) {
        style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTab), &plainTab, p, &tabs);
    });
    ZVL_COMPARE_PIXEL(image, 20, 15, background, 0);
}

void tst_Office2016Style::contextualTab_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("fill");
    const QColor context(0x00A000);
    // Colorful takes this fill from the accent and not from the tab's own colour: darkened by 0.1
    // it is about (44, 79, 134).
    QTest::newRow("Colorful") << int(Office2016Style::Colorful) << darker(defaultAccent, 0.1);
    // The tab's colour at lightness 0.97, about (240, 255, 240).
    QTest::newRow("White") << int(Office2016Style::White) << pale(context, 0.97);
    QTest::newRow("Black") << int(Office2016Style::Black) << pale(context, 0.97);
}

void tst_Office2016Style::contextualTab()
{
    QFETCH(int, theme);
    QFETCH(QColor, fill);
    Office2016Style style;
    style.setTheme(Office2016Style::Theme(theme));
    RibbonContextualTabOption option;
    option.rect = QRect(0, 0, 80, 24);
    option.palette = testPalette();
    option.color = QColor(0x00A000);
    // No caption, so the probes in the middle of the header cannot hit a letter.
    option.text = QString();
    const QImage image = StyleSample::render(QSize(80, 24), [&](QPainter *p) {
        style.drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonContextualTab), &option, p, nullptr);
    });
    // The strip at the top, rows 0 to 4, has the tab's colour in every theme listed; only the area
    // below it differs.
    for (int y = 0; y <= 4; ++y)
        ZVL_COMPARE_PIXEL(image, 40, y, QColor(0x00A000), 0);
    ZVL_COMPARE_PIXEL(image, 40, 5, fill, 1);
    ZVL_COMPARE_PIXEL(image, 2, 20, fill, 1);
}

void tst_Office2016Style::titleBarWidget()
{
    auto *style = new Office2016Style;
    // Takes ownership of the style, which therefore lives on the heap and is not deleted here.
    Recorder recorder(style);
    TitleBarStyleOption option;
    option.rect = QRect(0, 0, 200, 30);
    option.textRect = QRect(10, 0, 180, 30);
    option.alignment = Qt::AlignCenter;
    option.palette = testPalette();
    option.text = QStringLiteral("Document - Editor");
    // Set to show that even with the backstage open the widget paints no background of its own.
    option.backstageVisible = true;
    const QImage image = StyleSample::render(QSize(200, 30), [&](QPainter *p) {
        recorder.drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonTitleBarWidget), &option, p, nullptr);
    });
    // The caption alone, in the option's window text: no background.
    QCOMPARE(recorder.texts.size(), 1);
    QCOMPARE(recorder.texts.first().first, option.text);
    QCOMPARE(recorder.texts.first().second, QColor(0x303030));
    ZVL_COMPARE_PIXEL(image, 2, 2, background, 0);
    // An option of another kind is the engine's to paint.
    QStyleOptionComplex other;
    other.rect = option.rect;
    // A null painter is passed, so the hook has to reject the option before it paints anything.
    QCOMPARE(privateOf(style)->drawRibbonTitleBarWidget(&other, nullptr, nullptr), false);
}

void tst_Office2016Style::standardImages()
{
    // The glyph's opaque pixels, in one colour.
    const auto glyphColour = [](const QPixmap &pixmap) {
        // ARGB32 stores colours without premultiplied alpha, so they can be compared with plain
        // values.
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Half-transparent pixels at smoothed edges are left out; only full coverage shows
                // the glyph's true colour.
                if (qAlpha(image.pixel(x, y)) == 255)
                    colours.insert(image.pixel(x, y) | 0xFF000000u);
            }
        }
        return colours;
    };
    const std::pair<int, QRgb> black[] = { { Office2016Style::Colorful, 0xFF777777u }, { Office2016Style::Black, 0xFFFFFFFFu } };
    for (const auto &[theme, colour] : black) {
        Office2016Style style;
        style.setTheme(Office2016Style::Theme(theme));
        QDockWidget dock;
        // Asked with a QDockWidget, which is what makes the look supply its own glyph in place of
        // the general icon.
        const QIcon close = style.standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &dock);
        QVERIFY(!close.isNull());
        // Uses the icon's first available size, so no scaling blends its colours; 13 x 13 applies
        // when the icon names no sizes.
        const QPixmap pixmap = close.pixmap(close.availableSizes().value(0, QSize(13, 13)));
        const QSet<QRgb> colours = glyphColour(pixmap);
        // Has to come before the next check, whose message dereferences begin(), which an empty
        // set does not allow.
        QVERIFY(!colours.isEmpty());
        QVERIFY2(colours == QSet<QRgb>{ colour }, qPrintable(QString::number(*colours.begin(), 16)));
        QVERIFY(!style.standardIcon(QStyle::SP_TitleBarNormalButton, nullptr, &dock).isNull());
        // Elsewhere the engine's icon, not the configured glyph.
        QWidget plain;
        const QIcon engine = style.standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &plain);
        // Cache keys identify an icon's contents, so different keys mean that the two widgets did
        // not receive the same icon.
        QVERIFY(engine.cacheKey() != close.cacheKey());
    }
    // The tab bar's up arrow in DarkGray: the "White" image state.
    Office2016Style style;
    style.setTheme(Office2016Style::DarkGray);
    RibbonTabBar tabBar;
    QStyleOption enabled;
    // The option has to say the arrow is enabled, since the image is chosen by state.
    enabled.state = QStyle::State_Enabled;
    const QSet<QRgb> up = glyphColour(style.standardPixmap(QStyle::SP_ArrowUp, &enabled, &tabBar));
    // Asks only that white is present; other opaque colours may occur beside it.
    QVERIFY2(up.contains(0xFFFFFFFFu), "no white in the arrow");
}

void tst_Office2016Style::zoomSliderGeometry_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("ticks");
    QTest::newRow("left to right") << int(Qt::LeftToRight) << int(QSlider::NoTicks);
    QTest::newRow("right to left") << int(Qt::RightToLeft) << int(QSlider::NoTicks);
    QTest::newRow("ticks above") << int(Qt::LeftToRight) << int(QSlider::TicksAbove);
    // Covers the opposite shift and the mirrored direction in one row.
    QTest::newRow("ticks below, right to left") << int(Qt::RightToLeft) << int(QSlider::TicksBelow);
}

void tst_Office2016Style::zoomSliderGeometry()
{
    QFETCH(int, direction);
    QFETCH(int, ticks);
    Office2016Style style;
    RibbonSliderSlider slider;
    QStyleOptionSlider option;
    // An odd height of 21 has an exact middle row, 10, from which the positions below are
    // reckoned.
    option.rect = QRect(0, 0, 120, 21);
    option.orientation = Qt::Horizontal;
    option.direction = Qt::LayoutDirection(direction);
    option.tickPosition = QSlider::TickPosition(ticks);
    option.minimum = 0;
    option.maximum = 100;
    option.sliderPosition = 0;
    option.sliderValue = 0;
    // QSlider sets this flag for a horizontal slider in right-to-left layout; an option built by
    // hand has to do the same, or the minimum would stay on the left.
    option.upsideDown = direction == int(Qt::RightToLeft);
    const QRect handle = style.subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    const QRect groove = style.subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &slider);
    // The zoom slider's own length and the common thickness.
    QCOMPARE(handle.size(), QSize(7 / 2, 10));
    // The groove's height of 7 differs from the handle's 10, so the two rectangles cannot be
    // mistaken for each other.
    QCOMPARE(groove.height(), 7);
    // Centred on the option's middle row, moved by the tick offset.
    const int shift = ticks == QSlider::TicksAbove ? 4 : ticks == QSlider::TicksBelow ? -4 : 0;
    // Half the handle's thickness is 5, so its top is at 5 without ticks, at 9 with ticks above
    // and at 1 with ticks below.
    QCOMPARE(handle.top(), 10 + shift - 5);
    // At the minimum the handle sits at the start of the reading direction.
    if (direction == int(Qt::LeftToRight))
        QVERIFY2(handle.left() < 10, qPrintable(QString::number(handle.left())));
    else
        QVERIFY2(handle.right() > 110, qPrintable(QString::number(handle.right())));
    // Shifted by the ticks or placed at either end, handle and groove must stay inside the option;
    // contains() is also false for a null rectangle.
    QVERIFY(option.rect.contains(handle));
    QVERIFY(option.rect.contains(groove));
}

void tst_Office2016Style::quickAccessArrowOnDarkStrip_data()
{
    QTest::addColumn<int>("theme");
    // The colour the icon is painted over, close to what the theme's title strip shows.
    QTest::addColumn<QColor>("strip");
    QTest::newRow("DarkGray") << int(Office2016Style::DarkGray) << QColor(0x444444);
    QTest::newRow("Black") << int(Office2016Style::Black) << QColor(0x0A0A0A);
}

// The customize arrow of the quick access bar is light on the dark title
// strip: the whole arrow, not only its few fully opaque pixels.
void tst_Office2016Style::quickAccessArrowOnDarkStrip()
{
    QFETCH(int, theme);
    QFETCH(QColor, strip);
    Office2016Style style;
    style.setTheme(Office2016Style::Theme(theme));
    // On the stack, it deletes the bar and the button parented to it when the test ends.
    RibbonTitleBarWidget title;
    auto *bar = new RibbonQuickAccessBar;
    bar->setParent(&title);
    auto *button = new QToolButton(bar);
    QStyleOptionToolButton option;
    // initFrom() fills in state and rectangle from the button, which was never shown, so both are
    // set again after it.
    option.initFrom(button);
    option.state = QStyle::State_Enabled;
    option.rect = QRect(0, 0, 18, 18);
    // The button is passed as the widget, since the look chooses the light arrow by the bars the
    // button sits in.
    const QIcon icon = style.standardIcon(QStyle::StandardPixmap(CommonStyle::SP_RibbonButtonPopupMenu), &option, button);
    QVERIFY(!icon.isNull());
    // The strip colour replaces the usual background, so partly transparent pixels blend with it
    // as they would on screen.
    const QImage image = StyleSample::render(option.rect.size(), [&](QPainter *p) {
        icon.paint(p, option.rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }, strip);
    // Light pixels, and the rows they span: the arrow's bar and its point.
    int light = 0;
    QSet<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Grey level 0x90 is 144, well above the strips at 68 and 10. A half-covered white
            // pixel on the lighter strip reaches about 161 and still counts.
            if (qGray(image.pixel(x, y)) >= 0x90) {
                ++light;
                rows.insert(y);
            }
        }
    }
    QVERIFY2(light >= 8, qPrintable(QString::number(light)));
    // Three rows or more cannot be filled by the arrow's bar alone if that is only one or two rows
    // high, so part of the point has to be light as well.
    QVERIFY2(rows.size() >= 3, qPrintable(QString::number(rows.size())));
}

// Creates the QApplication that the palettes, widgets and icons need. The moc include below
// belongs to the Q_OBJECT classes defined in this source file, which have no header of their own.
QTEST_MAIN(tst_Office2016Style)
#include "tst_office2016style.moc"
