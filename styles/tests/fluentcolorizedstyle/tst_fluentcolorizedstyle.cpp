// SPDX-License-Identifier: MIT
// The colorized Microsoft 365 look: its colour table, the moves between its
// six themes, what each move re-polishes, and the palettes it hands out.
#include <ZarvelStyle/fluentcolorizedstyle.h>

#include <zarveltestseed.h>

#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qpushbutton.h>

namespace
{
class CountingStyle : public FluentColorizedStyle
{
public:
    int polishes = 0;
    void polish(QWidget *widget) override
    {
        ++polishes;
        FluentColorizedStyle::polish(widget);
    }
    using FluentColorizedStyle::polish;
};

using Colors = QList<QColor>;

Colors colorsOf(const FluentColorizedStyle &s)
{
    return { s.windowColor(), s.windowTextColor(), s.materialColor(), s.tileMenuColor(), s.menuColor(),
             s.linkColor(),   s.itemColor(),       s.itemTextColor(), s.captionColor() };
}

// With no window on screen the accent is the system colorization colour,
// which this platform gives as dark grey.
const QColor accent(Qt::darkGray);

// The nine colours of Light, Dark, Blue, LightBlue and Red, in the order
// window, window text, material, tile menu, menu, link, item, item text,
// caption.
const QList<Colors> &expectedColours()
{
    static const QList<Colors> table = {
        { QColor("#f0f0f0"), QColor("#000000"), QColor("#f0f0f0"), QColor("#c0c0c0"), QColor("#ffffff"), accent,
          QColor("#c0c0c0"), QColor("#000000"), accent },
        { QColor("#2d2d2d"), QColor("#ffffff"), QColor("#000000"), QColor("#808080"), QColor("#000000"), accent,
          QColor("#808080"), QColor("#ffffff"), accent },
        { QColor("#808080"), QColor("#ffffff"), QColor("#002050"), QColor("#c0c0c0"), QColor("#ffffff"),
          QColor("#000000"), QColor("#002050"), QColor("#000000"), QColor("#1160b7") },
        { QColor("#ffffff"), QColor("#1d1d1d"), QColor("#00aaff"), QColor("#c9dfff"), QColor("#ffffff"),
          QColor("#55aaff"), QColor("#0093dc"), QColor("#55aaff"), QColor("#01c4ff") },
        { QColor("#808080"), QColor("#ffffff"), QColor("#c0172b"), QColor("#ffaa7f"), QColor("#ffffff"),
          QColor("#cc1a1a"), QColor("#b91d47"), QColor("#cc1a1a"), QColor("#cc1a1a") },
    };
    return table;
}

// The setters, in the order of colorsOf().
using Setter = void (FluentColorizedStyle::*)(const QColor &);
const Setter setters[] = { &FluentColorizedStyle::setWindowColor,   &FluentColorizedStyle::setWindowTextColor,
                           &FluentColorizedStyle::setMaterialColor, &FluentColorizedStyle::setTileMenuColor,
                           &FluentColorizedStyle::setMenuColor,     &FluentColorizedStyle::setLinkColor,
                           &FluentColorizedStyle::setItemColor,     &FluentColorizedStyle::setItemTextColor,
                           &FluentColorizedStyle::setCaptionColor };

QPalette standardPaletteOf(QStyle &style)
{
    QPalette palette;
    style.polish(palette);
    return palette;
}
} // namespace

class tst_FluentColorizedStyle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void colourTable_data();
    void colourTable();
    void newStyle();
    void setterMovesToCustom();
    void customKeepsColours();
    void documentThemes_data();
    void documentThemes();
    void paletteOverlay();
    void classPalettes();
    void themeProperty();
    void randomOperations();
};

void tst_FluentColorizedStyle::colourTable_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<Colors>("colours");
    const char *const names[] = { "light", "dark", "blue", "light blue", "red" };
    for (int theme = 0; theme < 5; ++theme)
        QTest::addRow("%s", names[theme]) << theme << expectedColours()[theme];
}

void tst_FluentColorizedStyle::colourTable()
{
    QFETCH(int, theme);
    QFETCH(Colors, colours);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    FluentColorizedStyle style;
    // Going through another theme first, so that each row is a real change.
    style.setTheme(theme == 4 ? FluentColorizedStyle::Blue : FluentColorizedStyle::Red);
    style.setTheme(FluentColorizedStyle::Theme(theme));
    QCOMPARE(style.theme(), FluentColorizedStyle::Theme(theme));
    const Colors got = colorsOf(style);
    for (int i = 0; i < colours.size(); ++i) {
        QVERIFY2(got[i].isValid() && got[i].rgba() == colours[i].rgba(),
                 qPrintable(QStringLiteral("colour %1: %2, not %3").arg(i).arg(got[i].name(), colours[i].name())));
    }
}

// A new style says Light and holds the Light colours while its document
// still shows its first theme, the dark one.
void tst_FluentColorizedStyle::newStyle()
{
    FluentColorizedStyle style;
    QCOMPARE(style.theme(), FluentColorizedStyle::Light);
    QCOMPARE(style.windowColor(), QColor("#f0f0f0"));
    QCOMPARE(style.captionColor(), accent);
    QCOMPARE(style.themeName(), QStringLiteral("Dark Theme / Qt"));
    QVERIFY(standardPaletteOf(style).color(QPalette::Window).lightness() < 60);
    // Light is the stored theme already: nothing changes.
    style.setTheme(FluentColorizedStyle::Light);
    QCOMPARE(style.themeName(), QStringLiteral("Dark Theme / Qt"));
}

void tst_FluentColorizedStyle::setterMovesToCustom()
{
    CountingStyle style;
    QPushButton button(QStringLiteral("Text"));
    button.setStyle(&style);
    button.ensurePolished();
    style.polishes = 0;

    style.setWindowColor(QColor("#f0f0f0")); // the colour it holds
    QCOMPARE(style.polishes, 0);
    QCOMPARE(style.theme(), FluentColorizedStyle::Light);

    const Colors before = colorsOf(style);
    style.setWindowColor(QColor("#123456"));
    QCOMPARE(style.theme(), FluentColorizedStyle::Custom);
    QCOMPARE(style.themeName(), QStringLiteral("Light Theme / Qt"));
    QCOMPARE(style.polishes, 1);
    const Colors after = colorsOf(style);
    QCOMPARE(after[0], QColor("#123456"));
    QCOMPARE(after.mid(1), before.mid(1));

    // Each setter stores its own colour; another change re-polishes once.
    style.polishes = 0;
    for (int i = 0; i < 9; ++i) {
        const QColor colour = QColor::fromHsv(i * 40, 200, 100 + i * 10);
        (style.*setters[i])(colour);
        QCOMPARE(colorsOf(style)[i], colour);
        QCOMPARE(style.polishes, i + 1);
    }
    // An invalid colour is stored like any other.
    style.setLinkColor(QColor());
    QVERIFY(!style.linkColor().isValid());
    QCOMPARE(style.polishes, 10);
}

void tst_FluentColorizedStyle::customKeepsColours()
{
    CountingStyle style;
    QPushButton button(QStringLiteral("Text"));
    button.setStyle(&style);
    style.setTheme(FluentColorizedStyle::Red);
    const Colors red = colorsOf(style);
    button.ensurePolished();
    style.polishes = 0;
    style.setTheme(FluentColorizedStyle::Custom);
    QCOMPARE(style.polishes, 1);
    QCOMPARE(colorsOf(style), red);
    // Leaving Custom takes the table's colours again.
    style.setTheme(FluentColorizedStyle::Blue);
    QCOMPARE(style.polishes, 2);
    QCOMPARE(style.materialColor(), QColor("#002050"));
    style.setTheme(FluentColorizedStyle::Blue);
    QCOMPARE(style.polishes, 2);
    // A change of the document's theme re-polishes once too.
    style.setTheme(FluentColorizedStyle::Dark);
    QCOMPARE(style.themeName(), QStringLiteral("Dark Theme / Qt"));
    QCOMPARE(style.polishes, 3);
}

void tst_FluentColorizedStyle::documentThemes_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QString>("documentTheme");
    QTest::addRow("dark") << 1 << QStringLiteral("Dark Theme / Qt");
    QTest::addRow("blue") << 2 << QStringLiteral("Light Theme / Qt");
    QTest::addRow("light blue") << 3 << QStringLiteral("Light Theme / Qt");
    QTest::addRow("red") << 4 << QStringLiteral("Light Theme / Qt");
    QTest::addRow("custom") << 5 << QStringLiteral("Light Theme / Qt");
}

void tst_FluentColorizedStyle::documentThemes()
{
    QFETCH(int, theme);
    QFETCH(QString, documentTheme);
    FluentColorizedStyle style;
    style.setTheme(FluentColorizedStyle::Theme(theme));
    QCOMPARE(style.themeName(), documentTheme);
    QCOMPARE(style.Microsoft365Style::theme(), theme == 1 ? Microsoft365Style::Dark : Microsoft365Style::Light);
}

// Under Blue, LightBlue, Red and Custom the colours lie over the document's
// palette in every colour group; under Light and Dark the document's palette
// is handed out as it is.
void tst_FluentColorizedStyle::paletteOverlay()
{
    FluentColorizedStyle style;
    style.setTheme(FluentColorizedStyle::Dark);
    style.setTheme(FluentColorizedStyle::Light);
    Microsoft365Style plain;
    plain.setTheme(Microsoft365Style::Light);
    const QPalette light = standardPaletteOf(style);
    QCOMPARE(light, standardPaletteOf(plain));
    QVERIFY(light.color(QPalette::Window) != style.windowColor());

    style.setTheme(FluentColorizedStyle::Blue);
    const QPalette blue = standardPaletteOf(style);
    const struct
    {
        QPalette::ColorRole role;
        QColor colour;
    } expected[] = {
        { QPalette::Window, QColor("#808080") },     { QPalette::WindowText, QColor("#ffffff") },
        { QPalette::Base, QColor("#c0c0c0") },       { QPalette::AlternateBase, QColor("#c0c0c0").lighter(150) },
        { QPalette::Button, QColor("#002050") },     { QPalette::ButtonText, QColor("#000000") },
        { QPalette::BrightText, QColor("#1160b7") }, { QPalette::Light, QColor("#ffffff") },
        { QPalette::Link, QColor("#000000") },       { QPalette::LinkVisited, QColor("#000000") },
    };
    for (const auto &e : expected) {
        for (const auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
            QVERIFY2(blue.color(group, e.role) == e.colour,
                     qPrintable(QStringLiteral("role %1 group %2").arg(int(e.role)).arg(int(group))));
    }
    // Roles the colours leave alone keep the document's light theme.
    QCOMPARE(blue.color(QPalette::Highlight), light.color(QPalette::Highlight));
    QCOMPARE(blue.color(QPalette::Text), light.color(QPalette::Text));
}

void tst_FluentColorizedStyle::classPalettes()
{
    auto *style = new FluentColorizedStyle;
    QApplication::setStyle(style);
    const auto palettesNamed = [] {
        QList<QPalette> out;
        for (const char *name :
             { "NavigationBar", "NavigationFrame", "NavigationMainMenu", "NavigationViewHeader", "NavigationView" })
            out.append(QApplication::palette(name));
        return out;
    };
    style->setTheme(FluentColorizedStyle::Red);
    QList<QPalette> red = palettesNamed();
    QCOMPARE(red[0].color(QPalette::Disabled, QPalette::Base), QColor("#c0172b"));
    QCOMPARE(red[0].color(QPalette::Text), QColor("#ffffff"));
    QCOMPARE(red[0].color(QPalette::ButtonText), QColor("#ffffff"));
    QCOMPARE(red[1].color(QPalette::WindowText), QColor("#cc1a1a"));
    QCOMPARE(red[1].color(QPalette::Inactive, QPalette::Window), QColor("#ffffff"));
    QCOMPARE(red[2].color(QPalette::Window), QColor("#ffaa7f"));
    QCOMPARE(red[3].color(QPalette::BrightText), QColor("#cc1a1a"));
    QCOMPARE(red[4].color(QPalette::ButtonText), QColor("#ffffff"));

    // Under Light and Dark none of the colours reaches a class palette.
    style->setTheme(FluentColorizedStyle::Dark);
    const QList<QPalette> dark = palettesNamed();
    QCOMPARE(dark[0].color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    QVERIFY(dark[2].color(QPalette::Window) != QColor(Qt::darkGray));
    QApplication::setStyle(QStringLiteral("Fusion"));
}

// The property keeps its name from the Microsoft 365 style and reaches
// this style's setter, with the wider enumeration.
void tst_FluentColorizedStyle::themeProperty()
{
    FluentColorizedStyle style;
    QVERIFY(style.setProperty("theme", QVariant::fromValue(FluentColorizedStyle::LightBlue)));
    QCOMPARE(style.theme(), FluentColorizedStyle::LightBlue);
    QCOMPARE(style.property("theme").value<FluentColorizedStyle::Theme>(), FluentColorizedStyle::LightBlue);
    QCOMPARE(QMetaType::fromType<FluentColorizedStyle::Theme>().name(), "FluentColorizedStyle::Theme");
    const QMetaObject *mo = style.metaObject();
    for (const char *slot : { "setWindowColor(QColor)", "setWindowTextColor(QColor)", "setMaterialColor(QColor)",
                              "setTileMenuColor(QColor)", "setMenuColor(QColor)", "setLinkColor(QColor)",
                              "setItemColor(QColor)", "setItemTextColor(QColor)", "setCaptionColor(QColor)" })
        QVERIFY2(mo->indexOfSlot(slot) >= mo->methodOffset(), slot);
    QVERIFY(QMetaObject::invokeMethod(&style, "setMenuColor", Q_ARG(QColor, QColor(Qt::red))));
    QCOMPARE(style.menuColor(), QColor(Qt::red));
    QCOMPARE(style.theme(), FluentColorizedStyle::Custom);
}

// Random theme changes and colour settings against a model of the nine
// colours kept apart from the style: after each step the theme, the colours,
// the document's theme and the number of re-polishes (one per change that
// takes effect, none otherwise) agree with the model.
void tst_FluentColorizedStyle::randomOperations()
{
    QRandomGenerator random(zarvelTestSeed());
    const QList<Colors> &table = expectedColours();
    CountingStyle style;
    QPushButton button(QStringLiteral("Text"));
    button.setStyle(&style);
    button.ensurePolished();
    style.polishes = 0;
    int theme = 0;
    Colors colours = table[0];
    bool documentChosen = false; // a new style shows the dark theme until a change
    int polishes = 0;
    for (int step = 0; step < 120; ++step) {
        const int pick = int(random.bounded(14));
        if (pick < 6) {
            style.setTheme(FluentColorizedStyle::Theme(pick));
            if (pick != theme) {
                theme = pick;
                if (theme != FluentColorizedStyle::Custom)
                    colours = table[theme];
                documentChosen = true;
                ++polishes;
            }
        } else {
            const int slot = pick - 6 + (random.bounded(2) == 0 ? 0 : 1);
            // Half the time the colour it holds already.
            const QColor colour
                = random.bounded(2) == 0 ? colours[slot] : QColor::fromRgb(random.generate() | 0xff000000u);
            (style.*setters[slot])(colour);
            if (colour != colours[slot]) {
                colours[slot] = colour;
                theme = FluentColorizedStyle::Custom;
                documentChosen = true;
                ++polishes;
            }
        }
        QCOMPARE(int(style.theme()), theme);
        QCOMPARE(colorsOf(style), colours);
        QCOMPARE(style.polishes, polishes);
        const QString document = !documentChosen || theme == FluentColorizedStyle::Dark
            ? QStringLiteral("Dark Theme / Qt")
            : QStringLiteral("Light Theme / Qt");
        QCOMPARE(style.themeName(), document);
    }
}

QTEST_MAIN(tst_FluentColorizedStyle)
#include "tst_fluentcolorizedstyle.moc"
