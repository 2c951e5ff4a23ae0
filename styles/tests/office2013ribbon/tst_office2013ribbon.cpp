// SPDX-License-Identifier: MIT
// The Office 2013 look's title bar and ribbon painting, element by element
// with hand-built options. A recording style stands in front of the look, so
// that the colours it hands to text and pixmap drawing are seen as well as
// the pixels it fills.
#include <office2013style.h>
#include <office2013style_p.h>
#include <ribbonstyleoption.h>
#include <styleoption.h>

#include <stylesample.h>

#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qproxystyle.h>
#include <QtWidgets/qstyleoption.h>

// Stand-ins carrying the bare class names the look recognises.
class RibbonBar : public QWidget
{
    Q_OBJECT
};

namespace
{
// Pixels that a test expects to stay unpainted are compared with this colour, so it has to equal
// what StyleSample::render lays down before painting starts. It differs from each colour
// testPalette() sets, so an unpainted pixel cannot pass for a filled one.
const QColor background(0x12, 0x34, 0x56);
// This QColor constructor takes a QRgb and ignores its alpha byte, so six-digit values such as
// 0xEEEEEE give opaque colours.
const QColor windowColour(0xEEEEEE);
const QColor textColour(0x202020);
const QColor windowTextColour(0x303030);
const QColor midlightColour(0xB0B0B0);

// The roles set here all have different colours, so an element painted with the wrong one of them
// leaves a wrong pixel. Filling all three colour groups keeps the platform's palette out of the
// result, whichever group the look reads.
QPalette testPalette()
{
    QPalette palette;
    for (QPalette::ColorGroup g : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        palette.setColor(g, QPalette::Window, windowColour);
        palette.setColor(g, QPalette::WindowText, windowTextColour);
        palette.setColor(g, QPalette::Text, textColour);
        palette.setColor(g, QPalette::Button, QColor(0xFAFAFA));
        palette.setColor(g, QPalette::ButtonText, QColor(0x101010));
        palette.setColor(g, QPalette::Midlight, midlightColour);
        palette.setColor(g, QPalette::Mid, QColor(0xC0C0C0));
        palette.setColor(g, QPalette::Light, QColor(0x525252));
        palette.setColor(g, QPalette::Highlight, QColor(0xCCE0F8));
    }
    // Has to follow the loop, which writes Text for the Disabled group too; placed before it, this
    // grey would be overwritten with textColour.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x909090));
    return palette;
}

// HSL lightness set to `lightness`, hue and saturation kept.
QColor pale(const QColor &color, double lightness)
{
    // For example (0x30, 0xA0, 0x30) has lightness 0.41 and saturation 0.54; at lightness 0.97 it
    // comes out at roughly (243, 251, 243), a near-white that still leans to green.
    const QColor hsl = color.toHsl();
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), lightness).toRgb();
}

// What the look asks of its proxy while painting.
class Recorder : public QProxyStyle
{
public:
    // QProxyStyle makes itself the proxy of the style it wraps, so whatever that style draws
    // through proxy() arrives in the overrides below. It also takes ownership of the wrapped
    // style.
    explicit Recorder(QStyle *style)
        : QProxyStyle(style)
    {
    }
    // One drawItemText call, with the colour already resolved from palette and role, so that a
    // test need not know which role the look chose.
    struct Text
    {
        QString text;
        QColor color;
    };
    // One standardPixmap request, with the two palette colours that came along in the option.
    struct Pixmap
    {
        StandardPixmap sp;
        QColor windowText;
        QColor highlightedText;
    };
    // Mutable because the style's drawing functions are const. Entries are appended in call order
    // and are not cleared within a test; init() starts each test with a new recorder.
    mutable QList<Text> texts;
    mutable QList<Pixmap> pixmaps;
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &pal, bool enabled,
                      const QString &text, QPalette::ColorRole role) const override
    {
        // pal.color(role) reads the palette's current colour group. The call is recorded first and
        // then forwarded, so the text still reaches the image for the tests that look at pixels.
        texts.append({ text, pal.color(role) });
        QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, text, role);
    }
    QPixmap standardPixmap(StandardPixmap sp, const QStyleOption *opt, const QWidget *widget) const override
    {
        // A request without an option carries no palette to read, so it is passed on unrecorded.
        // Recorded colours come from the Active group by name, whatever group the palette has
        // current.
        if (opt != nullptr)
            pixmaps.append({ sp, opt->palette.color(QPalette::Active, QPalette::WindowText),
                             opt->palette.color(QPalette::Active, QPalette::HighlightedText) });
        return QProxyStyle::standardPixmap(sp, opt, widget);
    }
    // Keeps order and duplicates, so comparing the result with an expected list checks which
    // pixmaps were asked for, how often and in what sequence.
    QList<StandardPixmap> pixmapIds() const
    {
        QList<StandardPixmap> ids;
        for (const Pixmap &p : pixmaps)
            ids.append(p.sp);
        return ids;
    }
};

// Builds an enabled, active title bar of 300 x 30 with nothing hovered; flags and window states
// are the only things that vary between callers.
StyleOptionWindowTitleBar titleBarOption(Qt::WindowFlags flags, Qt::WindowStates states)
{
    StyleOptionWindowTitleBar option;
    option.rect = QRect(0, 0, 300, 30);
    option.titleBarRect = QRectF(option.rect);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    option.text = QStringLiteral("Caption");
    option.titleBarFlags = flags;
    option.titleBarState = int(states);
    // All sub-controls are requested, which leaves the choice of buttons to the window flags and
    // the window state alone.
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    return option;
}
} // namespace

// Qt Test runs init() before and cleanup() after each data row, so an accent, a theme or recorded
// calls from one row do not reach the next. A slot ending in _data supplies the rows for the slot
// of the same name without that ending.
class tst_Office2013Ribbon : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void ribbonHints();
    void titleBarFill_data();
    void titleBarFill();
    void titleBarButtons_data();
    void titleBarButtons();
    void ribbonBarArea_data();
    void ribbonBarArea();
    void tabLabelColour_data();
    void tabLabelColour();
    void selectedTabOutline();
    void contextualTabHeader();
    void unselectedContextualTabFill();
    void systemButton_data();
    void systemButton();
    void galleryCaption();
    void backstageFrame();
    void backstageCloseButton();
    void sliderButton_data();
    void sliderButton();
    void keyTip();
    void wrongOptions();

private:
    // Owned by m_recorder and valid only between init() and cleanup(). Tests use it to set
    // properties or ask hints; painting goes through m_recorder.
    Office2013Style *m_style = nullptr;
    Recorder *m_recorder = nullptr;
    // Asks the look when called instead of repeating a value, so tests using it check where the
    // accent is painted, not which colour it is.
    QColor accent() const { return m_style->accentColor(); }
};

// The recorder is built anew along with the look, so its lists start empty. Tests that require
// exactly one recorded text depend on this.
void tst_Office2013Ribbon::init()
{
    m_style = new Office2013Style;
    m_recorder = new Recorder(m_style);
}

void tst_Office2013Ribbon::cleanup()
{
    // Deleting m_style as well would free it twice, so both pointers are only cleared afterwards.
    delete m_recorder; // owns the look
    m_recorder = nullptr;
    m_style = nullptr;
}

void tst_Office2013Ribbon::ribbonHints()
{
    // The ribbon hints lie outside QStyle's own enumeration, hence the cast. This first one is why
    // systemButton() expects "FILE" for an option that says "File".
    QCOMPARE(m_style->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonItemUpperCase)), 1);
    QCOMPARE(m_style->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonBackstageHideTabs)), 0);
    // Other ribbon hints stay the engine's.
    QCOMPARE(m_style->styleHint(QStyle::StyleHint(CommonStyle::SH_RibbonStyledFrame)), 1);
}

void tst_Office2013Ribbon::titleBarFill_data()
{
    // An int rather than a bool, because a window without any ribbon is a third case; it has to
    // give the same fill as a ribbon with its backstage hidden.
    QTest::addColumn<int>("backstage"); // -1 no ribbon, 0 hidden, 1 shown
    QTest::addColumn<QColor>("fill");
    QTest::newRow("no ribbon") << -1 << windowColour;
    QTest::newRow("backstage hidden") << 0 << windowColour;
    QTest::newRow("backstage shown") << 1 << QColor(Qt::white);
}

void tst_Office2013Ribbon::titleBarFill()
{
    QFETCH(int, backstage);
    QFETCH(QColor, fill);
    QWidget window;
    window.setPalette(testPalette());
    if (backstage >= 0) {
        // The ribbon bar is a grandchild of the window, so the look has to search all descendants;
        // looking at direct children alone would miss it and the "backstage shown" row would fail.
        // The window deletes both widgets.
        auto *holder = new QWidget(&window);
        auto *bar = new RibbonBar;
        bar->setParent(holder);
        bar->setProperty("backstageVisible", backstage == 1);
    }
    // With only the title hint set there are no buttons to paint, so the probed points near the
    // top edge and in the last corner show the bare fill.
    const auto option = titleBarOption(Qt::Window | Qt::WindowTitleHint, {});
    const QImage image = StyleSample::render(QSize(300, 30), [&](QPainter *p) {
        m_recorder->drawComplexControl(QStyle::CC_TitleBar, &option, p, &window);
    });
    ZVL_COMPARE_PIXEL(image, 150, 2, fill, 0);
    ZVL_COMPARE_PIXEL(image, 299, 29, fill, 0);
    // The caption in the Text colour of the active group.
    QVERIFY(image.pixel(0, 0) != background.rgb());
}

void tst_Office2013Ribbon::titleBarButtons_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("states");
    QTest::addColumn<QList<QStyle::StandardPixmap>>("expected");
    // WindowMinMaxButtonsHint is the minimize and maximize hints together. The expected lists
    // below are in painting order: close, maximize, minimize, then restore.
    const int all = int(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    QTest::newRow("normal") << all << 0
                            << QList<QStyle::StandardPixmap>{ QStyle::SP_TitleBarCloseButton,
                                                              QStyle::SP_TitleBarMaxButton,
                                                              QStyle::SP_TitleBarMinButton };
    // On a maximized window the maximize glyph drops out and the restore glyph takes its turn
    // after minimize.
    QTest::newRow("maximized") << all << int(Qt::WindowMaximized)
                               << QList<QStyle::StandardPixmap>{ QStyle::SP_TitleBarCloseButton,
                                                                 QStyle::SP_TitleBarMinButton,
                                                                 QStyle::SP_TitleBarNormalButton };
    // Here minimize is the one replaced by restore, while maximize stays available.
    QTest::newRow("minimized") << all << int(Qt::WindowMinimized)
                               << QList<QStyle::StandardPixmap>{ QStyle::SP_TitleBarCloseButton,
                                                                 QStyle::SP_TitleBarMaxButton,
                                                                 QStyle::SP_TitleBarNormalButton };
    // The close hint alone is not enough: without the system menu hint no close glyph is
    // requested, though maximize still is.
    QTest::newRow("no system menu") << int(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint) << 0
                                    << QList<QStyle::StandardPixmap>{ QStyle::SP_TitleBarMaxButton };
    QTest::newRow("help") << int(Qt::Window | Qt::WindowContextHelpButtonHint) << 0
                          << QList<QStyle::StandardPixmap>{ QStyle::SP_TitleBarContextHelpButton };
}

void tst_Office2013Ribbon::titleBarButtons()
{
    QFETCH(int, flags);
    QFETCH(int, states);
    QFETCH(QList<QStyle::StandardPixmap>, expected);
    auto option = titleBarOption(Qt::WindowFlags(flags), Qt::WindowStates(states));
    option.icon = QIcon(); // the system menu then asks for an icon, not a pixmap
    // The returned image is dropped; the call is made for the pixmap requests it leaves in the
    // recorder.
    StyleSample::render(QSize(300, 30), [&](QPainter *p) {
        m_recorder->drawComplexControl(QStyle::CC_TitleBar, &option, p, nullptr);
    });
    QCOMPARE(m_recorder->pixmapIds(), expected);
    // Office 2013 configures no caption-button colours: the glyphs take the
    // application's main-window colours, the help button black.
    const QColor mainWindowText = QApplication::palette("QMainWindow").color(QPalette::Active, QPalette::WindowText);
    // std::as_const keeps the range loop from detaching the shared list.
    for (const Recorder::Pixmap &pixmap : std::as_const(m_recorder->pixmaps)) {
        // Tells a colour that was never set from one that is merely wrong, which the comparison
        // after it would report.
        QVERIFY(pixmap.windowText.isValid());
        QCOMPARE(pixmap.windowText,
                 pixmap.sp == QStyle::SP_TitleBarContextHelpButton ? QColor(Qt::black) : mainWindowText);
    }
}

void tst_Office2013Ribbon::ribbonBarArea_data()
{
    QTest::addColumn<bool>("backstage");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("backstage hidden") << false << windowColour;
    QTest::newRow("backstage shown") << true << QColor(Qt::white);
}

// The fill is chosen from the option's backstageVisible field, since no widget is passed;
// titleBarFill() reaches the same two colours through the property of a ribbon bar widget.
void tst_Office2013Ribbon::ribbonBarArea()
{
    QFETCH(bool, backstage);
    QFETCH(QColor, fill);
    RibbonStyleOption option;
    option.rect = QRect(0, 0, 40, 20);
    option.palette = testPalette();
    option.backstageVisible = backstage;
    const QImage image = StyleSample::render(QSize(40, 20), [&](QPainter *p) {
        m_recorder->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBarArea), &option, p, nullptr);
    });
    ZVL_COMPARE_PIXEL(image, 20, 10, fill, 0);
}

void tst_Office2013Ribbon::tabLabelColour_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("context");
    QTest::addColumn<bool>("accented");
    QTest::addColumn<QString>("expected"); // accent, window, windowText or a colour
    const int selected = int(QStyle::State_Enabled | QStyle::State_Selected);
    const int hovered = int(QStyle::State_Enabled | QStyle::State_MouseOver);
    const int plain = int(QStyle::State_Enabled);
    const QColor green(0x00, 0xA0, 0x00);
    // darker(green, 0.4): HSL lightness and saturation scaled by 0.6.
    const QColor greenHsl = green.toHsl();
    // Green (0, 160, 0) has saturation 1 and lightness 0.31; scaled by 0.6 they become 0.6 and
    // 0.19, which gives about (19, 77, 19).
    const QColor darkGreen = QColor::fromHslF(greenHsl.hslHueF(), greenHsl.hslSaturationF() * 0.6,
                                              greenHsl.lightnessF() * 0.6)
                                 .toRgb();
    // Qt Test calls the _data function before init() has built the look, so accent() cannot be
    // used here. The rows carry a marker word instead, which the test turns into a colour once the
    // look exists.
    QTest::newRow("selected") << selected << QColor() << false << QStringLiteral("accent");
    QTest::newRow("selected, accented") << selected << QColor() << true << QStringLiteral("window");
    // name() writes the colour as #rrggbb, which the last branch of the test reads back into a
    // QColor. Without accenting, a context colour takes the place of the accent.
    QTest::newRow("selected, context") << selected << green << false << darkGreen.name();
    // Accenting wins over the context colour: the label takes the window colour, as it does with
    // no context at all.
    QTest::newRow("selected, context, accented") << selected << green << true << QStringLiteral("window");
    QTest::newRow("hovered") << hovered << QColor() << false << QStringLiteral("accent");
    QTest::newRow("plain") << plain << QColor() << false << QStringLiteral("windowText");
    // The context colour counts only for a selected tab; a plain one keeps the window text colour.
    QTest::newRow("plain, context") << plain << green << false << QStringLiteral("windowText");
}

void tst_Office2013Ribbon::tabLabelColour()
{
    QFETCH(int, state);
    QFETCH(QColor, context);
    QFETCH(bool, accented);
    QFETCH(QString, expected);
    // Set before painting, since the look consults it while it draws the label.
    m_style->setActiveTabAccented(accented);
    RibbonOptionHeaderStyleOption option;
    option.rect = QRect(0, 0, 60, 20);
    option.palette = testPalette();
    option.state = QStyle::State(state);
    option.text = QStringLiteral("Home");
    option.contextColor = context;
    StyleSample::render(QSize(60, 20), [&](QPainter *p) {
        m_recorder->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTabShapeLabel), &option, p, nullptr);
    });
    QCOMPARE(m_recorder->texts.size(), 1);
    QCOMPARE(m_recorder->texts.first().text, QStringLiteral("Home"));
    const QColor colour = m_recorder->texts.first().color;
    // The three marker words stand for colours passed through unchanged and are compared exactly.
    // The remaining case went through HSL arithmetic, so it may differ by 2.
    if (expected == QLatin1String("accent"))
        QCOMPARE(colour, accent());
    else if (expected == QLatin1String("window"))
        QCOMPARE(colour, windowColour);
    else if (expected == QLatin1String("windowText"))
        QCOMPARE(colour, windowTextColour);
    else
        QVERIFY2(StyleSample::near(colour.rgba(), QColor(expected), 2), qPrintable(colour.name()));
}

void tst_Office2013Ribbon::selectedTabOutline()
{
    RibbonOptionHeaderStyleOption option;
    option.rect = QRect(0, 0, 30, 20);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled | QStyle::State_Selected;
    // The image is larger than the 30 x 20 tab, because part of the outline falls outside the
    // option's rectangle.
    const QImage image = StyleSample::render(QSize(40, 24), [&](QPainter *p) {
        m_recorder->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTab), &option, p, nullptr);
    });
    ZVL_COMPARE_PIXEL(image, 15, 10, QColor(0xFAFAFA), 0); // Button
    ZVL_COMPARE_PIXEL(image, 0, 10, midlightColour, 0);
    ZVL_COMPARE_PIXEL(image, 15, 0, midlightColour, 0);
    // The right-hand line is at x = 0 + 30, one column past the rectangle's last column, 29.
    ZVL_COMPARE_PIXEL(image, 30, 10, midlightColour, 0);
    // No line along the bottom: the tab opens into its page.
    ZVL_COMPARE_PIXEL(image, 15, 19, QColor(0xFAFAFA), 0);

    // A narrow tab gets a line at its right edge.
    option.state = QStyle::State_Enabled | QStyle::State_Small;
    const QImage narrow = StyleSample::render(QSize(40, 24), [&](QPainter *p) {
        m_recorder->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTab), &option, p, nullptr);
    });
    // Unlike the selected tab's outline, this line lies inside the rectangle, in its last column;
    // the tab itself stays unfilled.
    ZVL_COMPARE_PIXEL(narrow, 29, 10, midlightColour, 0);
    ZVL_COMPARE_PIXEL(narrow, 15, 10, background, 0);
}

void tst_Office2013Ribbon::contextualTabHeader()
{
    const QColor green(0x30, 0xA0, 0x30);
    RibbonContextualTabOption option;
    option.rect = QRect(0, 0, 80, 24);
    option.palette = testPalette();
    option.color = green;
    option.text = QStringLiteral("Tools");
    const QImage image = StyleSample::render(QSize(80, 24), [&](QPainter *p) {
        m_recorder->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonContextualTab), &option, p, nullptr);
    });
    // Rows 0 to 4 are a strip in the full context colour; from row 5 down the same hue fills the
    // header at lightness 0.97.
    for (int y = 0; y <= 4; ++y)
        ZVL_COMPARE_PIXEL(image, 1, y, green, 0);
    ZVL_COMPARE_PIXEL(image, 1, 5, pale(green, 0.97), 2);
    ZVL_COMPARE_PIXEL(image, 78, 22, pale(green, 0.97), 2);
    // Looks for one pixel below the strip that is clearly not the fill. Both loop conditions test
    // the flag, so the search ends at the first hit.
    bool text = false;
    for (int x = 0; x < 80 && !text; ++x)
        for (int y = 6; y < 24 && !text; ++y)
            text = !StyleSample::near(image.pixel(x, y), pale(green, 0.97), 8);
    QVERIFY(text);
    // The title is upper-cased, since the look upper-cases ribbon items: it
    // paints as its upper-case spelling does.
    option.text = QStringLiteral("TOOLS");
    const QImage upper = StyleSample::render(QSize(80, 24), [&](QPainter *p) {
        m_recorder->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonContextualTab), &option, p, nullptr);
    });
    QCOMPARE(upper, image);
}

void tst_Office2013Ribbon::unselectedContextualTabFill()
{
    const QColor green(0x30, 0xA0, 0x30);
    RibbonOptionHeaderStyleOption option;
    option.rect = QRect(0, 0, 30, 20);
    option.firstTabRect = QRect(0, 0, 30, 20);
    // Together with firstTabRect this spans 60 x 20, although the option's own rectangle covers
    // only the left half.
    option.lastTabRect = QRect(30, 0, 30, 20);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled;
    option.contextColor = green;
    const QImage image = StyleSample::render(QSize(64, 24), [&](QPainter *p) {
        m_recorder->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonTab), &option, p, nullptr);
    });
    ZVL_COMPARE_PIXEL(image, 5, 5, pale(green, 0.97), 2);
    // x = 55 is outside option.rect, so this pixel is filled only if the look paints the united
    // rectangle of the whole tab group.
    ZVL_COMPARE_PIXEL(image, 55, 18, pale(green, 0.97), 2);
    // The union less its last row.
    ZVL_COMPARE_PIXEL(image, 55, 19, background, 0);
}

void tst_Office2013Ribbon::systemButton_data()
{
    QTest::addColumn<int>("theme");
    QTest::addColumn<QColor>("accent");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("text");
    // The caption colour follows the fill: white on the dark blue, black on the pale yellow in the
    // next row. Neither is taken from the option's palette.
    QTest::newRow("White, blue") << int(Office2013Style::White) << QColor(0x2B579A) << QColor(0x2B579A)
                                 << QColor(Qt::white);
    QTest::newRow("White, pale accent") << int(Office2013Style::White) << QColor(0xF0F0A0) << QColor(0xF0F0A0)
                                        << QColor(Qt::black);
    // Dark: the option's Button colour.
    QTest::newRow("Dark") << int(Office2013Style::Dark) << QColor(0x2B579A) << QColor(0xFAFAFA)
                          << QColor(Qt::black);
}

void tst_Office2013Ribbon::systemButton()
{
    QFETCH(int, theme);
    QFETCH(QColor, accent);
    QFETCH(QColor, fill);
    QFETCH(QColor, text);
    m_style->setTheme(Office2013Style::Theme(theme));
    m_style->setAccentColor(accent);
    RibbonSystemButtonStyleOption option;
    option.rect = QRect(0, 0, 50, 22);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled;
    option.text = QStringLiteral("File");
    // Text only, so the caption is what the button has to show and exactly one text is recorded.
    option.toolButtonStyle = Qt::ToolButtonTextOnly;
    const QImage image = StyleSample::render(QSize(50, 22), [&](QPainter *p) {
        m_recorder->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_RibbonSystemButton), &option, p,
                                       nullptr);
    });
    // Taken at the corner, where the centred part of the button cannot hide the fill.
    ZVL_COMPARE_PIXEL(image, 1, 1, fill, 0);
    QCOMPARE(m_recorder->texts.size(), 1);
    QCOMPARE(m_recorder->texts.first().text, QStringLiteral("FILE"));
    QCOMPARE(m_recorder->texts.first().color, text);
}

void tst_Office2013Ribbon::galleryCaption()
{
    RibbonGalleryItemStyleOption option;
    option.rect = QRect(0, 0, 100, 20);
    option.palette = testPalette();
    // The separator flag turns the item into a group heading: caption, filled background and a
    // line, with no picture needed.
    option.separator = true;
    option.caption = QStringLiteral("Recent");
    const QImage image = StyleSample::render(QSize(100, 20), [&](QPainter *p) {
        m_recorder->drawControl(QStyle::ControlElement(CommonStyle::CE_RibbonGalleryItem), &option, p, nullptr);
    });
    ZVL_COMPARE_PIXEL(image, 2, 5, QColor(0xC0C0C0), 0);  // Mid
    ZVL_COMPARE_PIXEL(image, 99, 19, QColor(0xC0C0C0), 0); // below the line
    // The line one row above the bottom.
    QVERIFY(!StyleSample::near(image.pixel(99, 18), QColor(0xC0C0C0), 0));
    // One text only: the caption is not drawn a second time as the label of an item.
    QCOMPARE(m_recorder->texts.size(), 1);
    QCOMPARE(m_recorder->texts.first().text, QStringLiteral("Recent"));
    QCOMPARE(m_recorder->texts.first().color, windowTextColour); // the look's gallery text role
}

void tst_Office2013Ribbon::backstageFrame()
{
    RibbonBackstageStyleOption option;
    option.rect = QRect(0, 0, 200, 60);
    option.palette = testPalette();
    // The probes below find the accent at x = 10 and still at x = 50, so the menu column includes
    // the column numbered menuWidth.
    option.menuWidth = 50;
    const QImage image = StyleSample::render(QSize(200, 60), [&](QPainter *p) {
        m_recorder->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstageFrame), &option, p, nullptr);
    });
    // The menu column in the accent below a two-pixel gradient band; the
    // gradient runs from the accent to the window colour.
    ZVL_COMPARE_PIXEL(image, 10, 30, accent(), 0);
    ZVL_COMPARE_PIXEL(image, 50, 59, accent(), 0);
    ZVL_COMPARE_PIXEL(image, 199, 1, windowColour, 8);
    // To the right of the menu and below the band the frame uses neither of the gradient's end
    // colours.
    QVERIFY(!StyleSample::near(image.pixel(100, 30), accent(), 8));
    QVERIFY(!StyleSample::near(image.pixel(100, 30), windowColour, 8));
}

void tst_Office2013Ribbon::backstageCloseButton()
{
    QStyleOptionToolButton option;
    option.rect = QRect(0, 0, 16, 16);
    option.palette = testPalette();
    option.iconSize = QSize(16, 16);
    option.state = QStyle::State_Enabled;
    // Without an icon nothing is painted.
    const QImage empty = StyleSample::render(QSize(16, 16), [&](QPainter *p) {
        m_recorder->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstageCloseButton), &option, p,
                                  nullptr);
    });
    for (int x : { 0, 8, 15 })
        ZVL_COMPARE_PIXEL(empty, x, 8, background, 0);

    // An icon of a black cross on transparency: hovered, the cross turns to
    // the accent and the rest stays transparent.
    QPixmap cross(16, 16);
    // A new QPixmap has undefined contents, so it is cleared before the cross is drawn.
    cross.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is handed to QIcon; a pixmap should not be
        // copied while it is still being painted on.
        QPainter p(&cross);
        p.fillRect(QRect(7, 0, 2, 16), Qt::black);
    }
    option.icon = QIcon(cross);
    const QImage plain = StyleSample::render(QSize(16, 16), [&](QPainter *p) {
        m_recorder->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstageCloseButton), &option, p,
                                  nullptr);
    });
    ZVL_COMPARE_PIXEL(plain, 7, 8, QColor(Qt::black), 0);
    ZVL_COMPARE_PIXEL(plain, 2, 8, background, 0);
    // Only the state changes between the two renderings, so the difference in the stroke at x = 7
    // and 8 comes from hovering alone.
    option.state |= QStyle::State_MouseOver;
    const QImage hovered = StyleSample::render(QSize(16, 16), [&](QPainter *p) {
        m_recorder->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonBackstageCloseButton), &option, p,
                                  nullptr);
    });
    ZVL_COMPARE_PIXEL(hovered, 7, 8, accent(), 0);
    ZVL_COMPARE_PIXEL(hovered, 2, 8, background, 0);
}

void tst_Office2013Ribbon::sliderButton_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("hovered");
    QTest::newRow("plus") << false << false;
    QTest::newRow("plus, hovered") << false << true;
    // Direction alone decides the sign: the button that increases in left-to-right layout draws a
    // minus in right-to-left.
    QTest::newRow("minus") << true << false;
}

void tst_Office2013Ribbon::sliderButton()
{
    QFETCH(bool, rightToLeft);
    QFETCH(bool, hovered);
    QStyleOption option;
    option.rect = QRect(0, 0, 15, 15);
    option.palette = testPalette();
    option.state = QStyle::State_Enabled | (hovered ? QStyle::State_MouseOver : QStyle::State_None);
    option.direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    const QImage image = StyleSample::render(QSize(15, 15), [&](QPainter *p) {
        m_recorder->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonSliderButton), &option, p, nullptr);
    });
    // darker(120) divides the HSV value by 1.2, so 0x10 (16) becomes about 13.
    const QColor text = hovered ? QColor(0x101010).darker(120) : QColor(0x101010);
    // Centre (7, 7), strokes of seven pixels from 7 - 3 to 7 + 3.
    ZVL_COMPARE_PIXEL(image, 4, 7, text, 40);
    ZVL_COMPARE_PIXEL(image, 10, 7, text, 40);
    ZVL_COMPARE_PIXEL(image, 12, 7, background, 0);
    // A minus has no vertical stroke, so the point above the centre must be untouched; for a plus
    // both ends of that stroke are checked.
    if (rightToLeft) {
        ZVL_COMPARE_PIXEL(image, 7, 4, background, 0);
    } else {
        ZVL_COMPARE_PIXEL(image, 7, 4, text, 40);
        ZVL_COMPARE_PIXEL(image, 7, 10, text, 40);
    }
}

void tst_Office2013Ribbon::keyTip()
{
    TextStyleOption option;
    option.rect = QRect(0, 0, 20, 20);
    option.palette = testPalette();
    // testPalette() gives Midlight another grey than Light. Making them equal turns a fill running
    // between the two into one colour, so opposite corners can be compared with a single value.
    option.palette.setColor(QPalette::Midlight, QColor(0x525252));
    option.palette.setColor(QPalette::ToolTipText, Qt::white);
    option.state = QStyle::State_Enabled;
    option.text = QStringLiteral("H");
    const QImage image = StyleSample::render(QSize(20, 20), [&](QPainter *p) {
        m_recorder->drawPrimitive(QStyle::PrimitiveElement(CommonStyle::PE_RibbonKeyTip), &option, p, nullptr);
    });
    // Light and Midlight alike: an even fill, no frame pixmap round it.
    ZVL_COMPARE_PIXEL(image, 0, 0, QColor(0x525252), 1);
    ZVL_COMPARE_PIXEL(image, 19, 19, QColor(0x525252), 1);
    QCOMPARE(m_recorder->texts.size(), 1);
    QCOMPARE(m_recorder->texts.first().color, QColor(Qt::white));
}

void tst_Office2013Ribbon::wrongOptions()
{
    // Options of another kind: taken without painting, or handed back.
    const QStyleOption plain;
    // The drawing functions are members of the private class, so they are called directly instead
    // of through QStyle. The cast is valid because m_style is always created as an
    // Office2013Style.
    auto *d = static_cast<Office2013StylePrivate *>(CommonStylePrivate::get(m_style));
    QImage image = StyleSample::render(QSize(10, 10), [&](QPainter *p) {
        // The results matter: true means the element counts as dealt with, false that the caller
        // should go on to its fallback. QVERIFY returns from the lambda only, so the pixel check
        // after it still runs when one of these fails.
        QVERIFY(d->drawRibbonSystemButton(nullptr, p, nullptr));
        QVERIFY(d->drawRibbonGalleryItem(&plain, p, nullptr));
        QVERIFY(d->drawRibbonKeyTip(&plain, p, nullptr));
        QVERIFY(d->drawRibbonTab(&plain, p, nullptr));
        QVERIFY(!d->drawRibbonTabShapeLabel(&plain, p, nullptr));
        QVERIFY(!d->drawRibbonBarArea(&plain, p, nullptr));
        QVERIFY(!d->drawRibbonFrameGallery(&plain, p, nullptr));
        QVERIFY(!d->drawRibbonBackstageFrame(&plain, p, nullptr));
        QVERIFY(!d->drawRibbonBackstageCloseButton(&plain, p, nullptr));
        QVERIFY(!d->drawTitleBar(nullptr, p, nullptr));
    });
    ZVL_COMPARE_PIXEL(image, 5, 5, background, 0);
}

// With Qt Widgets in use this creates a QApplication, which widgets, pixmaps and
// QApplication::palette() need. The moc include after it is required because the Q_OBJECT classes
// are defined in this source file and not in a header.
QTEST_MAIN(tst_Office2013Ribbon)
#include "tst_office2013ribbon.moc"
