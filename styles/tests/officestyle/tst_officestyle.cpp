// SPDX-License-Identifier: MIT
// The Office looks' accent colours, options, polish rules, geometry, themes,
// palettes and configuration, checked against the tables they come from.
#include <office2013style.h>
#include <office2013style_p.h>
#include <officestyle.h>
#include <styleconfig.h>
#include <styleglobal.h>
#include <ribbonstyleoption.h>
#include <stylehelper.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlistview.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qmdiarea.h>
#include <QtWidgets/qmdisubwindow.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qslider.h>
#include <QtWidgets/qstatusbar.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtabbar.h>

// Stand-ins that carry the bare class names the looks recognise.
class RibbonBar : public QWidget
{
    Q_OBJECT
};

// Q_OBJECT matters here: it puts this name into the meta-object, while a class without it would
// report its base's name. colourHooks uses an instance both as the widget asked about and as the
// parent of one.
class RibbonBackstageView : public QWidget
{
    Q_OBJECT
};

namespace
{
// Counts the style changes a widget is told of.
class StyleChangeProbe : public QWidget
{
public:
    // Public so that a test can set it back to 0 once the probe is polished and then read exact
    // counts from there.
    int changes = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        // QWidget delivers StyleChange when the style in force is replaced or set again, so one
        // repolish of the application by the look shows up here as one count.
        if (event->type() == QEvent::StyleChange)
            ++changes;
        // The event still has to reach QWidget, which does its own work on a style change. The
        // probe only listens.
        QWidget::changeEvent(event);
    }
};

// The cast is not checked at run time, so the argument must really be an Office2013Style. The
// pointer belongs to the style and dies with it, also when the application replaces an installed
// style.
Office2013StylePrivate *privateOf(Office2013Style *style)
{
    return static_cast<Office2013StylePrivate *>(CommonStylePrivate::get(style));
}

// Expected colours built with this name a factor instead of a finished value, so the rows that use
// it pin which factor the look picks. fromRgb() ignores alpha, so the result is opaque.
QColor lighter(const QColor &color, double factor)
{
    return QColor::fromRgb(StyleHelper::colorMakeLighter(color.rgb(), factor));
}
} // namespace

// QtTest runs each private slot and feeds it the rows of the slot with the same name plus _data.
// The tests use a look in two ways: a local object asked directly and never installed in the
// application, or one made with new and handed to QApplication::setStyle(), which then owns it.
// Theme, accent and palette effects on the application need the second way.
class tst_OfficeStyle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void styleVersion();
    void accentTable_data();
    void accentTable();
    void accentRepolishesOnlyOnChange();
    void themeRepolishesOnlyOnChange();
    void optionsAreStoredWithoutRepolish();
    void polishRules();
    void mdiAreaBackgroundComesBack();
    void comboArrowArea_data();
    void comboArrowArea();
    void sliderGeometry_data();
    void sliderGeometry();
    void sizes();
    void configurationLoads_data();
    void configurationLoads();
    void standardPalette_data();
    void standardPalette();
    void classPalettes_data();
    void classPalettes();
    void statusBarText_data();
    void statusBarText();
    void metricsAndHints();
    void frameWidth_data();
    void frameWidth();
    void learnedAnswersFollowThemes();
    void colourHooks();
    void unknownThemeKeepsOnlyCommonEntries();
};

// QtTest calls this after each test function and after each data row, also after a failed one, so
// no row starts under the look of the row before it.
void tst_OfficeStyle::cleanup()
{
    // Installing Fusion makes QApplication delete the look it owned. Pointers a test took from
    // that style, its private object included, are dead from here on.
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void tst_OfficeStyle::styleVersion()
{
    // Wrapping both sides in QByteArray compares the characters, not the addresses. A null return
    // would become an empty array and fail as a mismatch instead of crashing.
    QCOMPARE(QByteArray(getStyleVersion()), QByteArray("ZVL_VERSION_STYLE"));
}

void tst_OfficeStyle::accentTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QColor>("colour");
    // Kept apart from the colour because the two can part ways: an index outside 0 to 9 is
    // remembered as given while the colour falls back to that of index 0.
    QTest::addColumn<int>("storedIndex");
    QTest::newRow("blue") << 0 << QColor(0x2B579A) << 0;
    QTest::newRow("brown") << 1 << QColor(0xA13537) << 1;
    QTest::newRow("green") << 2 << QColor(0x217346) << 2;
    QTest::newRow("lime") << 3 << QColor(0x89A430) << 3;
    QTest::newRow("magenta") << 4 << QColor(0xD80073) << 4;
    QTest::newRow("orange") << 5 << QColor(0xD04525) << 5;
    QTest::newRow("pink") << 6 << QColor(0xE671B8) << 6;
    QTest::newRow("purple") << 7 << QColor(0x7E3878) << 7;
    QTest::newRow("red") << 8 << QColor(0xE51400) << 8;
    QTest::newRow("teal") << 9 << QColor(0x077265) << 9;
    // The first index past the table: the colour is blue again, but the style still reports 10,
    // not 0. The negative row shows the same at the other end.
    QTest::newRow("beyond the table") << 10 << QColor(0x2B579A) << 10;
    QTest::newRow("negative") << -5 << QColor(0x2B579A) << -5;
}

void tst_OfficeStyle::accentTable()
{
    QFETCH(int, index);
    QFETCH(QColor, colour);
    QFETCH(int, storedIndex);
    Office2013Style style;
    // Start from another colour, so that every row changes the accent.
    style.setAccentColor(QColor(1, 2, 3));
    // A free colour has no place in the table, and -1 is how the style says so. Setting an index
    // afterwards must replace the -1.
    QCOMPARE(int(style.accentIndexColor()), -1);
    style.setAccentColor(OfficeStyle::AccentColor(index));
    QCOMPARE(style.accentColor(), colour);
    QCOMPARE(int(style.accentIndexColor()), storedIndex);
    // The table literals carry no alpha byte, so this makes sure the stored accent is opaque and
    // not fully transparent.
    QCOMPARE(style.accentColor().alpha(), 255);
}

// The counter climbs only on real changes: teal 1, teal again 1, a free colour 2, the same colour
// 2, accented tab on 3, on again 3. A setter that dropped its comparison with the stored value
// would repolish every widget for nothing and break the count.
void tst_OfficeStyle::accentRepolishesOnlyOnChange()
{
    auto *style = new Office2013Style;
    // The style must be installed first: the probe follows the application's style, so changes of
    // a look that is not installed would not reach it.
    QApplication::setStyle(style);
    StyleChangeProbe probe;
    // Polishing now and clearing the counter gives a fixed starting point, so whatever the first
    // polish brings is not taken for an effect of the setters.
    probe.ensurePolished();
    probe.changes = 0;

    style->setAccentColor(OfficeStyle::AccentColorTeal);
    QCOMPARE(probe.changes, 1);
    style->setAccentColor(OfficeStyle::AccentColorTeal);
    QCOMPARE(probe.changes, 1);
    style->setAccentColor(QColor(1, 2, 3));
    QCOMPARE(probe.changes, 2);
    // The free colour also drops the teal index that was stored before it.
    QCOMPARE(int(style->accentIndexColor()), -1);
    style->setAccentColor(QColor(1, 2, 3));
    QCOMPARE(probe.changes, 2);
    // This count can only rise if the option was off before, so the line also pins its default.
    style->setActiveTabAccented(true);
    QCOMPARE(probe.changes, 3);
    style->setActiveTabAccented(true);
    QCOMPARE(probe.changes, 3);
    QVERIFY(style->property("activeTabAccented").toBool());
}

void tst_OfficeStyle::themeRepolishesOnlyOnChange()
{
    auto *style = new Office2013Style;
    // The default theme is checked first because the next setter call relies on it: setting White
    // on a new style must count as no change.
    QCOMPARE(style->theme(), Office2013Style::White);
    QApplication::setStyle(style);
    StyleChangeProbe probe;
    probe.ensurePolished();
    probe.changes = 0;
    style->setTheme(Office2013Style::White);
    QCOMPARE(probe.changes, 0);
    style->setTheme(Office2013Style::Dark);
    QCOMPARE(probe.changes, 1);
    QCOMPARE(style->theme(), Office2013Style::Dark);
    // A theme change on the installed look also replaces the application's palette, not just what
    // the style paints. The value is the Active Window entry of the Dark column in
    // standardPalette_data.
    QCOMPARE(QApplication::palette().color(QPalette::Active, QPalette::Window), QColor(0xE5E5E5));
    // The property goes through the same setter.
    QVERIFY(style->setProperty("theme", QVariant::fromValue(Office2013Style::Gray)));
    // setProperty() returns true only for a declared property that accepts the value. A name the
    // class does not declare would become a dynamic property and return false, leaving the theme
    // as it was.
    QCOMPARE(style->theme(), Office2013Style::Gray);
    QCOMPARE(probe.changes, 2);
    QCOMPARE(QApplication::palette().color(QPalette::Active, QPalette::Window), QColor(0xF1F1F1));
}

// Unlike the accent and the theme, these two options are only stored. Widgets get no StyleChange
// for them, so code that keeps something derived from them will not be told this way.
void tst_OfficeStyle::optionsAreStoredWithoutRepolish()
{
    auto *style = new Office2013Style;
    QApplication::setStyle(style);
    StyleChangeProbe probe;
    probe.ensurePolished();
    probe.changes = 0;
    QVERIFY(!style->isMDIWindowTitleIgnored());
    style->setMDIWindowTitleIgnored(true);
    QVERIFY(style->isMDIWindowTitleIgnored());
    QCOMPARE(style->popupDecoration(), OfficeStyle::PopupSystemDecoration);
    style->setPopupDecoration(OfficeStyle::PopupMSNDecoration);
    QCOMPARE(style->popupDecoration(), OfficeStyle::PopupMSNDecoration);
    QCOMPARE(probe.changes, 0);
}

// Calls polish() and unpolish() by hand on a style that is not installed, so each attribute seen
// afterwards comes from that one call.
void tst_OfficeStyle::polishRules()
{
    Office2013Style style;
    QCheckBox check;
    QTabBar tabs;
    QListView list;
    RibbonBar ribbon;
    QWidget plain;
    // Hover is cleared beforehand because a widget may already have it from its own set-up, and
    // the checks below would then pass without the look doing anything.
    for (QWidget *w : std::initializer_list<QWidget *>{ &check, &tabs, &list, &ribbon, &plain })
        w->setAttribute(Qt::WA_Hover, false);
    // Set on purpose to the opposite of what polish() must leave behind.
    tabs.setExpanding(true);
    style.polish(&check);
    style.polish(&tabs);
    style.polish(&list);
    style.polish(&ribbon);
    style.polish(&plain);
    QVERIFY(check.testAttribute(Qt::WA_Hover));
    QVERIFY(tabs.testAttribute(Qt::WA_Hover));
    QVERIFY(!tabs.expanding());
    // An item view's mouse traffic goes to its viewport, so hover has to be set there and not on
    // the view itself.
    QVERIFY(list.viewport()->testAttribute(Qt::WA_Hover));
    // The look sets this attribute on the ribbon, which it finds by class name, and leaves the
    // plain widget alone. unpolish() must clear it again, or it would stay on the ribbon under the
    // next style.
    QVERIFY(ribbon.testAttribute(Qt::WA_MacSmallSize));
    QVERIFY(!plain.testAttribute(Qt::WA_MacSmallSize));
    style.unpolish(&ribbon);
    QVERIFY(!ribbon.testAttribute(Qt::WA_MacSmallSize));
}

// polish() overwrites the area's background, so the style has to keep the former brush until
// unpolish() and give it back to the same area.
void tst_OfficeStyle::mdiAreaBackgroundComesBack()
{
    Office2013Style style;
    QMdiArea area;
    // A colour and a pattern that no theme would produce: comparing whole brushes at the end also
    // catches a restore that saves only the colour.
    const QBrush before(QColor(10, 200, 30), Qt::Dense4Pattern);
    area.setBackground(before);
    style.polish(&area);
    QCOMPARE(area.background().color(), area.palette().color(QPalette::Dark));
    style.unpolish(&area);
    QCOMPARE(area.background(), before);
}

void tst_OfficeStyle::comboArrowArea_data()
{
    QTest::addColumn<bool>("frame");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QRect>("expected");
    // 120 x 24 at (10, 5): right edge 129.
    QTest::newRow("framed") << true << Qt::LeftToRight << QRect(112, 5, 18, 24);
    // Without a frame the area is two pixels narrower but still ends at the right edge: 129 - 16 +
    // 1 = 114. With a frame it is 129 - 18 + 1 = 112. Both span the full height of 24.
    QTest::newRow("frameless") << false << Qt::LeftToRight << QRect(114, 5, 16, 24);
    // Right to left mirrors the area inside the option's rectangle: the width stays 18 and the
    // left edge becomes the rectangle's own, 10.
    QTest::newRow("framed, right to left") << true << Qt::RightToLeft << QRect(10, 5, 18, 24);
}

void tst_OfficeStyle::comboArrowArea()
{
    QFETCH(bool, frame);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QRect, expected);
    Office2013Style style;
    // The option is filled by hand and no widget is passed, so the answer can only depend on the
    // rectangle, the frame flag and the direction.
    QStyleOptionComboBox option;
    option.rect = QRect(10, 5, 120, 24);
    option.frame = frame;
    option.direction = direction;
    QCOMPARE(style.subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, nullptr), expected);
}

void tst_OfficeStyle::sliderGeometry_data()
{
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("groove");
    QTest::addColumn<int>("handle");
    // A 200 x 30 slider at the origin: centre row 14; tick offset 4, groove 7
    // high, handle 10 x 10 (QSlider's configured metrics).
    QTest::newRow("no ticks") << int(QSlider::NoTicks) << 14 - 3 << 14 - 5;
    // Ticks above push the track down by the tick offset: 14 + 4 = 18. The groove then starts at
    // 18 - 3 = 15 and the handle at 18 - 5 = 13.
    QTest::newRow("ticks above") << int(QSlider::TicksAbove) << 18 - 3 << 18 - 5;
    // Ticks below push it up by the same amount: 14 - 4 = 10, giving 7 for the groove and 5 for
    // the handle.
    QTest::newRow("ticks below") << int(QSlider::TicksBelow) << 10 - 3 << 10 - 5;
    // The two shifts cancel out, so both sides give the same rows as no ticks at all: 11 and 9.
    QTest::newRow("both sides") << int(QSlider::TicksBothSides) << 14 - 3 << 14 - 5;
}

void tst_OfficeStyle::sliderGeometry()
{
    QFETCH(int, ticks);
    QFETCH(int, groove);
    QFETCH(int, handle);
    Office2013Style style;
    QSlider slider(Qt::Horizontal);
    QStyleOptionSlider option;
    // initFrom() also copies the slider's own rectangle, so the fixed 200 x 30 one has to be
    // assigned after it.
    option.initFrom(&slider);
    option.rect = QRect(0, 0, 200, 30);
    option.orientation = Qt::Horizontal;
    option.tickPosition = QSlider::TickPosition(ticks);
    option.maximum = 100;
    const QRect grooveRect = style.subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &slider);
    QCOMPARE(grooveRect.top(), groove);
    QCOMPARE(grooveRect.height(), 7);
    // Groove and handle are centred on the same row: without ticks the groove covers rows 11 to 17
    // and the handle rows 9 to 18, both around 14.
    const QRect handleRect = style.subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    QCOMPARE(handleRect.top(), handle);
    // For a horizontal slider the length metric is the handle's width and the thickness metric its
    // height. A vertical slider would swap them.
    QCOMPARE(handleRect.size(), QSize(style.pixelMetric(QStyle::PM_SliderLength),
                                      style.pixelMetric(QStyle::PM_SliderThickness)));
}

void tst_OfficeStyle::sizes()
{
    Office2013Style style;
    QStyleOptionButton button;
    button.text = QStringLiteral("OK");
    button.fontMetrics = QFontMetrics(QApplication::font());
    const QSize small = style.sizeFromContents(QStyle::CT_PushButton, &button, QSize(10, 10), nullptr);
    // The content is only 10 wide, so 75 is the minimum width a button with text is given.
    QCOMPARE(small.width(), 75);
    // Only a lower bound, because the height may grow with the font of the machine the test runs
    // on.
    QVERIFY(small.height() >= 23);
    // The minimum width is tied to the text: the same button without any stays narrower than 75.
    button.text.clear();
    QVERIFY(style.sizeFromContents(QStyle::CT_PushButton, &button, QSize(10, 10), nullptr).width() < 75);

    QStyleOptionMenuItem separator;
    separator.menuItemType = QStyleOptionMenuItem::Separator;
    separator.fontMetrics = QFontMetrics(QApplication::font());
    // A separator without text has a fixed height of 9, whatever the content height passed in,
    // here 5.
    QCOMPARE(style.sizeFromContents(QStyle::CT_MenuItem, &separator, QSize(50, 5), nullptr).height(), 9);
    separator.text = QStringLiteral("Group");
    // With text the separator becomes a heading and follows the font, but never below 22: a font
    // height of 14 gives 20 and so 22, a font height of 20 gives 26.
    QCOMPARE(style.sizeFromContents(QStyle::CT_MenuItem, &separator, QSize(50, 5), nullptr).height(),
             qMax(22, separator.fontMetrics.height() + 6));
    QStyleOption plain;
    // A plain QStyleOption is not a menu item option, and neither is a null one. Both get the
    // invalid size (-1, -1) back, and the null option must not be read.
    QCOMPARE(style.sizeFromContents(QStyle::CT_MenuItem, &plain, QSize(50, 5), nullptr), QSize(-1, -1));
    QCOMPARE(style.sizeFromContents(QStyle::CT_MenuItem, nullptr, QSize(50, 5), nullptr), QSize(-1, -1));
}

void tst_OfficeStyle::configurationLoads_data()
{
    QTest::addColumn<QString>("theme");
    QTest::newRow("White") << QStringLiteral("White");
    QTest::newRow("Gray") << QStringLiteral("Gray");
    QTest::newRow("Dark") << QStringLiteral("Dark");
}

// The counts are the same for each of the three themes. Adding or removing an entry in the
// configuration means changing the number here too, which is how a lost entry gets noticed.
void tst_OfficeStyle::configurationLoads()
{
    QFETCH(QString, theme);
    Office2013Style style; // registers the trees
    StyleConfig config;
    // The theme is chosen by name within one folder, and the loader's own error text goes into the
    // failure message.
    QVERIFY2(config.load(QStringLiteral(":/res/Office2013/"), theme), qPrintable(config.errorString()));
    QCOMPARE(config.widgets.size(), 32);
    QCOMPARE(config.globalPalette.size(), 3);
    QCOMPARE(config.standardPixmaps.size(), 10);
    for (const QStringList &files : std::as_const(config.standardPixmaps))
        QCOMPARE(files.size(), 4);
    QCOMPARE(config.colorStates.size(), 2);
    QCOMPARE(config.globalPixelMetrics.size(), 7);
    QCOMPARE(config.globalStyleHints.value(QStringLiteral("RibbonStyledFrame")), 1);
    // Every class that is not Qt's is keyed as the suite's.
    for (auto it = config.widgets.constBegin(); it != config.widgets.constEnd(); ++it)
        QVERIFY2(it.key().startsWith(QLatin1Char('Q')) || it.key().startsWith(QLatin1String("Zarvel::")),
                 qPrintable(it.key()));
}

void tst_OfficeStyle::standardPalette_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("colour");
    // The table of the look, theme by theme: Active, Inactive, Disabled.
    struct Row
    {
        // Used twice below: the role goes into the test data, and name only into the row's title.
        QPalette::ColorRole role;
        const char *name;
        // Three themes of three groups each, indexed by theme * 3 + group. A null entry means the
        // theme sets nothing there, and no row is made for it.
        const char *values[9];
    };
    static const Row rows[] = {
        { QPalette::WindowText, "WindowText", { "#3B3B3B", "#3B3B3B", "#A2A2A2", "#1E1E1E", "#1E1E1E", "#A2A2A2", "#1E1E1E", "#1E1E1E", "#A2A2A2" } },
        { QPalette::Button, "Button", { "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FAFAFA", "#FAFAFA", "#E5E5E5", "#E5E5E5", "#E5E5E5", "#E5E5E5" } },
        { QPalette::Light, "Light", { "#D6D6D6", "#D6D6D6", "#D2D2D2", "#D6D6D6", "#D6D6D6", "#ABABAB", "#D6D6D6", "#D6D6D6", "#ABABAB" } },
        { QPalette::Midlight, "Midlight", { "#A2A2A2", "#A2A2A2", "#D2D2D2", "#A2A2A2", "#A2A2A2", "#ABABAB", "#ABABAB", "#ABABAB", "#ABABAB" } },
        { QPalette::Dark, "Dark", { "#A2A2A2", "#A2A2A2", "#D2D2D2", "#A2A2A2", "#A2A2A2", "#ABABAB", "#ABABAB", "#ABABAB", "#ABABAB" } },
        { QPalette::Mid, "Mid", { "#A2A2A2", "#A2A2A2", "#D2D2D2", "#A2A2A2", "#A2A2A2", "#D2D2D2", "#ABABAB", "#A2A2A2", "#D2D2D2" } },
        { QPalette::Text, "Text", { "#3B3B3B", "#3B3B3B", "#A2A2A2", "#1E1E1E", "#1E1E1E", "#A2A2A2", "#1E1E1E", "#1E1E1E", "#A2A2A2" } },
        { QPalette::BrightText, "BrightText", { "#FFFFFF", nullptr, nullptr, "#F1F1F1", nullptr, nullptr, "#FFFFFF", nullptr, nullptr } },
        { QPalette::ButtonText, "ButtonText", { "#3B3B3B", "#3B3B3B", "#A2A2A2", "#1E1E1E", "#1E1E1E", "#A2A2A2", "#1E1E1E", "#1E1E1E", "#A2A2A2" } },
        { QPalette::Base, "Base", { "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF" } },
        { QPalette::Window, "Window", { "#FFFFFF", "#FFFFFF", "#FFFFFF", "#F1F1F1", "#F1F1F1", "#FFFFFF", "#E5E5E5", "#E5E5E5", "#FFFFFF" } },
        { QPalette::Shadow, "Shadow", { "#D6D6D6", "#D6D6D6", "#D2D2D2", "#E6E6E6", "#E6E6E6", "#D2D2D2", "#C5C5C5", "#C5C5C5", "#D2D2D2" } },
        { QPalette::HighlightedText, "HighlightedText", { "#3B3B3B", "#3B3B3B", "#D2D2D2", "#1E1E1E", "#1E1E1E", "#D2D2D2", "#3B3B3B", "#3B3B3B", "#D2D2D2" } },
        { QPalette::AlternateBase, "AlternateBase", { "#FFFFFF", "#FFFFFF", nullptr, "#FFFFFF", "#FFFFFF", nullptr, "#E5E5E5", "#FFFFFF", nullptr } },
        { QPalette::ToolTipBase, "ToolTipBase", { "#FFFFFF", "#FFFFFF", nullptr, "#FFFFFF", "#FFFFFF", nullptr, "#FFFFFF", "#FFFFFF", nullptr } },
        { QPalette::ToolTipText, "ToolTipText", { "#666666", "#666666", nullptr, "#666666", "#666666", nullptr, "#666666", "#666666", nullptr } },
    };
    static const char *const themes[] = { "White", "Gray", "Dark" };
    static const QPalette::ColorGroup groups[] = { QPalette::Active, QPalette::Inactive, QPalette::Disabled };
    static const char *const groupNames[] = { "Active", "Inactive", "Disabled" };
    for (const Row &row : rows) {
        // The loop index is stored as the theme and later cast to Office2013Style::Theme, so the
        // order of the names above has to match the enum.
        for (int t = 0; t < 3; ++t) {
            for (int g = 0; g < 3; ++g) {
                // For example Gray, Disabled is 1 * 3 + 2 = 5, which for Button is #E5E5E5.
                const char *value = row.values[t * 3 + g];
                if (value == nullptr)
                    continue;
                QTest::addRow("%s %s %s", themes[t], groupNames[g], row.name)
                    << t << int(groups[g]) << int(row.role) << QColor::fromString(QLatin1String(value));
            }
        }
    }
    // Highlight follows the accent: the pale blue of the default accent.
    const QColor pale = QColor::fromRgb(StyleHelper::colorMakePale(QColor(0x2B579A).rgb(), 0.9));
    for (int t = 0; t < 3; ++t) {
        QTest::addRow("%s Active Highlight", themes[t]) << t << int(QPalette::Active) << int(QPalette::Highlight) << pale;
        QTest::addRow("%s Inactive Highlight", themes[t])
            << t << int(QPalette::Inactive) << int(QPalette::Highlight) << pale;
        // The disabled highlight does not follow the accent: it is the same grey in all three
        // themes.
        QTest::addRow("%s Disabled Highlight", themes[t])
            << t << int(QPalette::Disabled) << int(QPalette::Highlight) << QColor(0x919191);
    }
}

void tst_OfficeStyle::standardPalette()
{
    QFETCH(int, theme);
    QFETCH(int, group);
    QFETCH(int, role);
    QFETCH(QColor, colour);
    auto *style = new Office2013Style;
    // The theme is set before the style is installed, so this checks the palette the application
    // gets at installation. statusBarText covers the other order.
    style->setTheme(Office2013Style::Theme(theme));
    QApplication::setStyle(style);
    QCOMPARE(QApplication::palette().color(QPalette::ColorGroup(group), QPalette::ColorRole(role)), colour);
}

void tst_OfficeStyle::classPalettes_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("role");
    QTest::addColumn<QColor>("colour");
    const int W = Office2013Style::White;
    const int G = Office2013Style::Gray;
    const int D = Office2013Style::Dark;
    const int A = QPalette::Active;
    const int I = QPalette::Inactive;
    const int Dis = QPalette::Disabled;
    QTest::newRow("main window White") << W << QByteArray("QMainWindow") << A << int(QPalette::Window) << QColor(0xFFFFFF);
    QTest::newRow("main window Gray") << G << QByteArray("QMainWindow") << I << int(QPalette::Window) << QColor(0xF1F1F1);
    QTest::newRow("main window Dark") << D << QByteArray("QMainWindow") << A << int(QPalette::Window) << QColor(0xE5E5E5);
    QTest::newRow("ribbon group White") << W << QByteArray("RibbonGroup") << A << int(QPalette::Mid) << QColor(0xEEEEEE);
    QTest::newRow("ribbon group Dark") << D << QByteArray("RibbonGroup") << Dis << int(QPalette::Dark) << QColor(0xA3A3A3);
    QTest::newRow("ribbon bar Dark") << D << QByteArray("RibbonBar") << A << int(QPalette::Button) << QColor(0xF3F3F3);
    QTest::newRow("tab bar Dark") << D << QByteArray("QTabBar") << A << int(QPalette::Dark) << QColor(0x404040);
    // The last digit tells the class entry from the general palette, whose Inactive Dark in White
    // is #A2A2A2. QApplication::palette() falls back to that one for a class without its own, and
    // this row would then fail.
    QTest::newRow("push button White") << W << QByteArray("QPushButton") << I << int(QPalette::Dark) << QColor(0xA2A2A1);
    QTest::newRow("tree view Gray") << G << QByteArray("QTreeView") << A << int(QPalette::Dark) << QColor(0xC6C6C6);
    QTest::newRow("check box Gray") << G << QByteArray("QCheckBox") << A << int(QPalette::Text) << QColor(0xC6C6C6);
    QTest::newRow("radio button Dark") << D << QByteArray("QRadioButton") << I << int(QPalette::Text) << QColor(0xABABAB);
    QTest::newRow("line edit Gray disabled") << G << QByteArray("QLineEdit") << Dis << int(QPalette::Base) << QColor(0xF1F1F1);
    QTest::newRow("spin box Dark disabled") << D << QByteArray("QAbstractSpinBox") << Dis << int(QPalette::Shadow) << QColor(0xA2A2A2);
    QTest::newRow("combo Dark") << D << QByteArray("QComboBox") << A << int(QPalette::Window) << QColor(0xFFFFFF);
    QTest::newRow("dock White") << W << QByteArray("QDockWidget") << A << int(QPalette::Shadow) << QColor(0xFFFFFF);
    QTest::newRow("dock Dark") << D << QByteArray("QDockWidget") << A << int(QPalette::Shadow) << QColor(0xC6C6C6);
    QTest::newRow("menu Dark") << D << QByteArray("QMenu") << A << int(QPalette::Window) << QColor(0xFFFFFF);
    QTest::newRow("key tip") << G << QByteArray("RibbonKeyTip") << Dis << int(QPalette::ToolTipText) << QColor(0xFFFFFF);
    QTest::newRow("gallery Dark") << D << QByteArray("RibbonGallery") << A << int(QPalette::Mid) << QColor(0xC5C5C5);
    QTest::newRow("toggle Gray") << G << QByteArray("ToggleSwitch") << A << int(QPalette::Light) << QColor(0x899FC0);
    QTest::newRow("toggle Dark") << D << QByteArray("ToggleSwitch") << A << int(QPalette::Highlight) << QColor(0x2B579A);
    QTest::newRow("status bar Dark") << D << QByteArray("RibbonStatusBar") << A << int(QPalette::Window) << QColor(0x333333);
    QTest::newRow("backstage disabled") << W << QByteArray("RibbonBackstageView") << Dis << int(QPalette::Light) << QColor(0xD4D4D4);
    QTest::newRow("backstage menu White") << W << QByteArray("RibbonBackstageViewMenu") << A << int(QPalette::Midlight) << QColor(0x2B579A);
    QTest::newRow("backstage menu Dark text") << D << QByteArray("RibbonBackstageViewMenu") << I << int(QPalette::WindowText) << QColor(0xFFFFFF);
    // Derived from the accent and not a fixed colour, as is the separator below, so a change of
    // the default accent moves both.
    QTest::newRow("recent files") << W << QByteArray("RibbonPageSystemRecentFileList") << A << int(QPalette::Highlight)
                                  << lighter(QColor(0x2B579A), 0.5);
    QTest::newRow("status separator White") << W << QByteArray("StatusSeparator") << A << int(QPalette::Dark)
                                            << QColor(0x2B579A).lighter(115);
}

void tst_OfficeStyle::classPalettes()
{
    QFETCH(int, theme);
    QFETCH(QByteArray, className);
    QFETCH(int, group);
    QFETCH(int, role);
    QFETCH(QColor, colour);
    auto *style = new Office2013Style;
    style->setTheme(Office2013Style::Theme(theme));
    QApplication::setStyle(style);
    // The lookup is by class name alone, so no widget of these classes has to exist.
    QCOMPARE(QApplication::palette(className.constData()).color(QPalette::ColorGroup(group), QPalette::ColorRole(role)),
             colour);
}

void tst_OfficeStyle::statusBarText_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("accent");
    QTest::addColumn<QColor>("text");
    // Dark accents (integer brightness below 143) take white text, others
    // black; the Dark theme always white. Lime's brightness is 142.
    const int W = Office2013Style::White;
    const int G = Office2013Style::Gray;
    const int D = Office2013Style::Dark;
    QTest::newRow("White, pink") << W << QColor(0xE671B8) << QColor(Qt::black);
    QTest::newRow("Gray, pink") << G << QColor(0xE671B8) << QColor(Qt::black);
    // Pink is bright enough for black text in the other two themes. Here the theme decides before
    // brightness is looked at.
    QTest::newRow("Dark, pink") << D << QColor(0xE671B8) << QColor(Qt::white);
    // With the usual weights of 299, 587 and 114 per thousand, lime (137, 164, 48) comes to 142.7.
    // Cut to 142 it gets white text; rounded to 143 it would get black.
    QTest::newRow("White, lime") << W << QColor(0x89A430) << QColor(Qt::white);
    // A grey's brightness is its channel value, so 143 here and 142 in the next row sit on either
    // side of the limit.
    QTest::newRow("White, grey 143") << W << QColor(143, 143, 143) << QColor(Qt::black);
    QTest::newRow("Gray, grey 142") << G << QColor(142, 142, 142) << QColor(Qt::white);
    QTest::newRow("White, blue") << W << QColor(0x2B579A) << QColor(Qt::white);
    QTest::newRow("Gray, blue") << G << QColor(0x2B579A) << QColor(Qt::white);
    QTest::newRow("Dark, blue") << D << QColor(0x2B579A) << QColor(Qt::white);
}

void tst_OfficeStyle::statusBarText()
{
    QFETCH(int, theme);
    QFETCH(QColor, accent);
    QFETCH(QColor, text);
    auto *style = new Office2013Style;
    // Installed first and changed afterwards: the two setters have to refresh the class palettes
    // already registered with the application.
    QApplication::setStyle(style);
    style->setTheme(Office2013Style::Theme(theme));
    style->setAccentColor(accent);
    const QColor a = accent;
    for (const char *name : { "QStatusBar", "StatusButton" }) {
        const QPalette palette = QApplication::palette(name);
        QCOMPARE(palette.color(QPalette::Active, QPalette::ButtonText), text);
        // Only the Active text follows the brightness rule. Inactive text stays white even on an
        // accent that takes black.
        QCOMPARE(palette.color(QPalette::Inactive, QPalette::ButtonText), QColor(Qt::white));
        QCOMPARE(palette.color(QPalette::Active, QPalette::Button), a);
    }
    // A shown status bar reads them.
    QStatusBar bar;
    // Polishing lets the bar settle its palette, so it need not appear on screen for this.
    bar.ensurePolished();
    QCOMPARE(bar.palette().color(QPalette::Active, QPalette::Button), a);
}

void tst_OfficeStyle::metricsAndHints()
{
    Office2013Style style;
    QSlider slider;
    QTabBar tabs;
    QMenu menu;
    QCOMPARE(style.pixelMetric(QStyle::PM_SplitterWidth), 4);
    QCOMPARE(style.pixelMetric(QStyle::PM_ScrollBarExtent), 14);
    QCOMPARE(style.pixelMetric(QStyle::PM_LargeIconSize), 32);
    QCOMPARE(style.pixelMetric(QStyle::PM_SmallIconSize), 16);
    QCOMPARE(style.pixelMetric(QStyle::PM_MenuButtonIndicator), 14);
    // From here on a widget is passed where the value belongs to its class: slider, tab bar and
    // menu have their own entries, while the metrics above are asked without a widget.
    QCOMPARE(style.pixelMetric(QStyle::PM_SliderTickmarkOffset, nullptr, &slider), 4);
    QCOMPARE(style.pixelMetric(QStyle::PM_SliderThickness, nullptr, &slider), 10);
    QCOMPARE(style.pixelMetric(QStyle::PM_SliderLength, nullptr, &slider), 10);
    QCOMPARE(style.pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &tabs), 24);
    QCOMPARE(style.pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, &menu), 0);
    QCOMPARE(style.styleHint(QStyle::SH_UnderlineShortcut), 0);
    QCOMPARE(style.styleHint(QStyle::SH_ComboBox_ListMouseTracking), 1);
    QCOMPARE(style.styleHint(QStyle::SH_Menu_SupportsSections, nullptr, &menu), 1);
    // The Office 2013 look has no tool tip mask, with or without a mask to fill.
    QStyleOption option;
    // A real size, so that an empty region below cannot come from an empty rectangle.
    option.rect = QRect(0, 0, 20, 10);
    QStyleHintReturnMask mask;
    QCOMPARE(style.styleHint(QStyle::SH_ToolTip_Mask, &option, nullptr, &mask), 0);
    QVERIFY(mask.region.isEmpty());
}

void tst_OfficeStyle::frameWidth_data()
{
    // 0 is a main window, 1 the same one shown with the style set on it, 2 a sub-window, and 3
    // leaves the widget null, which must answer like a sub-window.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("expected");
    // The main window's row gives 1, the sub-window's 3.
    QTest::newRow("main window") << 0 << 1;
    QTest::newRow("main window, shown") << 1 << 1;
    QTest::newRow("sub-window") << 2 << 3;
    QTest::newRow("no widget") << 3 << 3;
}

void tst_OfficeStyle::frameWidth()
{
    QFETCH(int, kind);
    QFETCH(int, expected);
    Office2013Style style;
    QMainWindow main;
    QMdiSubWindow sub;
    const QWidget *widget = nullptr;
    if (kind <= 1) {
        widget = &main;
        if (kind == 1) {
            // QWidget::setStyle() does not take ownership. The style is declared before the window
            // and so outlives it, even when a failed QCOMPARE returns early.
            main.setStyle(&style);
            main.show();
        }
    } else if (kind == 2) {
        widget = &sub;
    }
    // Asked twice: the second answer may come from what the first taught.
    QCOMPARE(style.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, widget), expected);
    QCOMPARE(style.pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, widget), expected);
    // Puts the window back on the application's style while the local one still exists.
    main.setStyle(nullptr);
}

void tst_OfficeStyle::learnedAnswersFollowThemes()
{
    // The dispatch learns which answers are the style below's; a theme or
    // accent change must not leave an answer of the former theme behind.
    // A style that has answered everything in every theme is compared with
    // a new style in the same state.
    QMainWindow main;
    QMdiSubWindow sub;
    QPushButton button;
    QMenu menu;
    QTabBar tabs;
    QSlider slider;
    RibbonBar ribbon;
    const QWidget *widgets[] = { nullptr, &main, &sub, &button, &menu, &tabs, &slider, &ribbon };
    // Asks each metric and hint in the ranges below, for each widget and in a fixed order, so two
    // result lists can be compared entry by entry. The first mismatching index leads back to the
    // widget and the question.
    const auto answers = [&](QStyle *style) {
        QList<int> out;
        for (const QWidget *w : widgets) {
            for (int pm = 0; pm <= int(QStyle::PM_LineEditIconMargin); ++pm)
                out.append(style->pixelMetric(QStyle::PixelMetric(pm), nullptr, w));
            for (int sh = 0; sh <= int(QStyle::SH_Table_AlwaysDrawLeftTopGridLines); ++sh) {
                if (sh == QStyle::SH_Widget_Animate)
                    continue;
                out.append(style->styleHint(QStyle::StyleHint(sh), nullptr, w));
            }
        }
        return out;
    };
    Office2013Style learned;
    const struct
    {
        // The steps change the theme alone, or theme and accent together, and come back to White
        // and to Dark with another accent. Answers learned on the first visit are therefore put to
        // the test on the second.
        Office2013Style::Theme theme;
        OfficeStyle::AccentColor accent;
    } steps[] = { { Office2013Style::White, OfficeStyle::AccentColorBlue },
                  { Office2013Style::Dark, OfficeStyle::AccentColorBlue },
                  { Office2013Style::Gray, OfficeStyle::AccentColorRed },
                  { Office2013Style::White, OfficeStyle::AccentColorRed },
                  { Office2013Style::Dark, OfficeStyle::AccentColorTeal } };
    for (const auto &step : steps) {
        learned.setTheme(step.theme);
        learned.setAccentColor(step.accent);
        // Made anew in each step so that it can hold nothing from an earlier theme. It is the
        // reference for the style that lives through all steps.
        Office2013Style fresh;
        fresh.setTheme(step.theme);
        fresh.setAccentColor(step.accent);
        const QList<int> first = answers(&learned);
        QCOMPARE(first, answers(&fresh));
        // The second round may be answered from what the first one taught, and must not differ
        // from it.
        QCOMPARE(answers(&learned), first);
    }
}

void tst_OfficeStyle::colourHooks()
{
    auto *style = new Office2013Style;
    QApplication::setStyle(style);
    Office2013StylePrivate *d = privateOf(style);
    const QColor a(0x2B579A);
    // Each role gets a colour of its own that the look does not use, so a result shows which role
    // a hook read, or that it read none and took the accent.
    QPalette palette;
    palette.setColor(QPalette::Button, QColor(0x123456));
    palette.setColor(QPalette::Inactive, QPalette::Dark, QColor(0x654321));
    palette.setColor(QPalette::Window, QColor(0x111111));
    palette.setColor(QPalette::WindowText, QColor(0x222222));

    // Highlight colours of buttons: factors by place, border and pressing.
    RibbonBackstageView backstage;
    QWidget inside(&backstage);
    QWidget outside;
    // Outside a backstage the factor is 1.4 with neither flag, 1.3 with the first, 1.2 with the
    // second and 1.0 with both. A null widget counts as outside.
    QCOMPARE(d->buttonHighlightColor(palette, false, false, &outside), lighter(a, 1.4));
    QCOMPARE(d->buttonHighlightColor(palette, true, false, &outside), lighter(a, 1.3));
    QCOMPARE(d->buttonHighlightColor(palette, false, true, nullptr), lighter(a, 1.2));
    QCOMPARE(d->buttonHighlightColor(palette, true, true, nullptr), lighter(a, 1.0));
    // Within a backstage much smaller factors apply. The view itself and a child of it count
    // alike, so the hook has to look at the widget as well as its parents.
    QCOMPARE(d->buttonHighlightColor(palette, false, false, &inside), lighter(a, 0.19));
    QCOMPARE(d->buttonHighlightColor(palette, true, false, &backstage), lighter(a, 0.11));
    QCOMPARE(d->buttonHighlightColor(palette, true, true, &inside), lighter(a, 0.2));

    QCOMPARE(d->darkBackgroundLight(palette), QColor(0x111111));
    QCOMPARE(d->textGalleryItem(palette), QColor(0x222222));
    QCOMPARE(d->fillTitleBarColor(palette, true), QColor(Qt::white));
    // An invalid colour is the answer for the other state, so a caller has to test isValid()
    // before painting with it.
    QVERIFY(!d->fillTitleBarColor(palette, false).isValid());
    QCOMPARE(d->textRibbonTabBarColor(nullptr), a);
    QCOMPARE(d->titleBarWindowColor(palette, true, true), a);
    QCOMPARE(d->titleBarFrameColor(palette, true, true), a);
    // An inactive window's frame comes from the palette's Inactive group, an active one's from the
    // accent.
    QCOMPARE(d->titleBarFrameColor(palette, false, true), QColor(0x654321));

    RibbonSystemButtonStyleOption file;
    file.palette = palette;
    QCOMPARE(d->buttonRibbonFileColor(&file), a);
    QCOMPARE(d->fillBackstageFrameColor(palette), a);

    style->setTheme(Office2013Style::Dark);
    // In the Dark theme the active frame is no longer the accent itself, though the palette passed
    // in is unchanged.
    QCOMPARE(d->titleBarFrameColor(palette, true, true), QColor(0, 0, 11));
    // The file button changes its source with the theme: the accent in White, the option's Button
    // colour in Dark.
    QCOMPARE(d->buttonRibbonFileColor(&file), QColor(0x123456));
    // color() without a group reads the palette's current group, Active by default, so this is not
    // the 0x654321 set for Inactive above.
    QCOMPARE(d->fillBackstageFrameColor(palette), palette.color(QPalette::Dark));

    // The hooks read the accent at the time of the call, so the new one shows at once, still in
    // the Dark theme.
    style->setAccentColor(OfficeStyle::AccentColorRed);
    QCOMPARE(d->textRibbonTabBarColor(nullptr), QColor(0xE51400));
}

void tst_OfficeStyle::unknownThemeKeepsOnlyCommonEntries()
{
    // A number outside the known themes has no name, and the empty string must come back instead
    // of a neighbour's name.
    QCOMPARE(Office2013StylePrivate::themeName(7), QString());
    auto *style = new Office2013Style;
    Office2013StylePrivate *d = privateOf(style);
    // Written straight into the private object, so the reload has to be called by hand afterwards,
    // and in this order, because it works from the stored theme.
    d->theme = 7;
    d->updateTheme();
    // Metrics hold for every theme; palettes belong to a theme.
    QVERIFY(d->config.globalPalette.isEmpty());
    QCOMPARE(style->pixelMetric(QStyle::PM_SplitterWidth), 4);
    // This style was never given to the application, so nobody else deletes it.
    delete style;
}

// Supplies main() with a QApplication, which has to exist before widgets and styles are created.
// The moc output is included after it because the Q_OBJECT classes are defined in this source and
// not in a header.
QTEST_MAIN(tst_OfficeStyle)
#include "tst_officestyle.moc"
