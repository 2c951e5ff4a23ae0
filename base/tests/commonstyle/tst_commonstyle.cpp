// SPDX-License-Identifier: MIT
#include <commonstyle.h>
#include <commonstyle_p.h>
#include <styleconfig.h>
#include <zarvelanimation_p.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtTest/qtest.h>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

// A private class that paints command buttons in one flat colour.
class RedButtonStylePrivate : public CommonStylePrivate
{
public:
    // Fills the whole rectangle of the option, so a test may sample any pixel clear of the label
    // and expect exactly this red.
    bool drawPanelButtonCommand(const QStyleOption *opt, QPainter *painter, const QWidget *) const override
    {
        painter->fillRect(opt->rect, QColor(255, 0, 0));
        return true;
    }
};

class RedButtonStyle : public CommonStyle
{
public:
    // The hooks are virtual methods of the private class, so the derived private object has to be
    // handed over at construction.
    RedButtonStyle()
        : CommonStyle(*new RedButtonStylePrivate)
    { }
};

// A popup background derived from the window colour it is given.
class DerivedBackgroundStylePrivate : public CommonStylePrivate
{
public:
    // Darkens whatever window colour it is passed, so a second application gives a second, darker
    // step. popupPaletteDerivedInOrder() uses this to tell which palette state the caller passed.
    QColor darkBackgroundLight(const QPalette &palette) const override
    {
        return palette.color(QPalette::Window).darker(120);
    }
};

class DerivedBackgroundStyle : public CommonStyle
{
public:
    DerivedBackgroundStyle()
        : CommonStyle(*new DerivedBackgroundStylePrivate)
    { }
};

// Counts how often the style polishes and unpolishes one widget.
class CountingStyle : public CommonStyle
{
public:
    explicit CountingStyle(QStyle *base = nullptr)
        : CommonStyle(base)
    { }
    using CommonStyle::polish;
    using CommonStyle::unpolish;
    // Overriding one polish() hides the inherited overloads of that name, which the using lines
    // above bring back. The call is passed on, so counting doesn't change what the style does.
    void polish(QWidget *widget) override
    {
        if (widget == watched)
            ++polished;
        CommonStyle::polish(widget);
    }
    void unpolish(QWidget *widget) override
    {
        if (widget == watched)
            ++unpolished;
        CommonStyle::unpolish(widget);
    }
    void polish(QApplication *app) override
    {
        ++applicationPolished;
        CommonStyle::polish(app);
    }

    // Not owned. The tests set it back to null while their widget is still alive, because the
    // style stays installed until cleanup() and outlives the widget.
    QWidget *watched = nullptr;
    int applicationPolished = 0;
    int polished = 0;
    int unpolished = 0;
};

// An event filter that returns false, so the widget still gets each event it counts.
class StyleChangeCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::StyleChange)
            ++count;
        return false;
    }
};

// Records whether it was deleted, and whether its target was still set then.
class TrackedAnimation : public ZarvelAnimation
{
public:
    // Both flags belong to the test and are written by the destructor, so they must outlive the
    // animation.
    TrackedAnimation(QObject *target, bool *deleted, bool *targetSetAtDelete)
        : ZarvelAnimation(target)
        , m_deleted(deleted)
        , m_targetSetAtDelete(targetSetAtDelete)
    { }
    // Runs before the base class is torn down, so target() still answers with what the animation
    // held when it was deleted.
    ~TrackedAnimation() override
    {
        *m_deleted = true;
        *m_targetSetAtDelete = target() != nullptr;
    }

private:
    bool *m_deleted;
    bool *m_targetSetAtDelete;
};

// An application's own classes, named in a style file by their meta-object
// names as they are.
class MyToolBar : public QToolBar
{
    Q_OBJECT
};

namespace app
{
// Inside a namespace, so its meta-object name is "app::Panel" with the qualifier, which is how the
// test's style file names it.
class Panel : public QWidget
{
    Q_OBJECT
};
} // namespace app

// Set by main() before the application object exists. Test functions run with an application in
// place and can't see that state themselves.
static bool ensureStyleWithoutApplicationIsNull = false;

// Every test function starts with Fusion as the application style and no style sheet: main() sets
// this up and cleanup() restores it after each one, also after a failure. Styles handed to
// QApplication::setStyle() belong to the application, while those on the stack are used directly
// or set on single widgets.
class tst_CommonStyle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void ensureStyleWithoutApplication();
    void ensureStyle_data();
    void ensureStyle();
    void hookOverrideChangesPainting();
    void switchRepolishesOnce_data();
    void switchRepolishesOnce();
    void updateBracketWithoutUpdate();
    void ownStyleRepolishedWithoutStyleChange();
    void applicationRepolishedUnderStyleSheet();
    void ownStylesSkipDefaultConfiguration();
    void widgetSupportWithIgnoredDialogs();
    void classFontsAndPalettes();
    void popupPaletteDerivedInOrder();
    void configurationLookups();
    void applicationClassesConfigured();
    void configurationChangesSeenAtOnce();
    void subControlLookupsMatchConfiguration();
    void extendedEnumValues();
    void contextColors_data();
    void contextColors();
    void colorStatics();
    void titleBarSymbolsDrawGlyphs();
    void animationsFreedWithStyle();
    void installedStyleDeleted();
    void animationOfHiddenTargetEndsAtTick();
};

void tst_CommonStyle::cleanup()
{
    // The sheet goes first, so the application's style is no longer wrapped when it is replaced.
    // Installing Fusion then deletes the style the test left behind.
    qApp->setStyleSheet(QString());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_CommonStyle::ensureStyleWithoutApplication()
{
    // Reports the result main() recorded, so that it shows up as an ordinary test.
    QVERIFY(ensureStyleWithoutApplicationIsNull);
}

// What is installed before ensureStyle() is called, outermost layer first.
enum class Setup
{
    CommonInstalled,
    StyleSheetOverCommon,
    StyleSheetOverFusion,
    HostProxyOverCommon,
    HostProxyOverFusion,
    Fusion,
};
// Lets the enum travel through the data table as a column type.
Q_DECLARE_METATYPE(Setup)

enum class Expect
{
    SameCommon, // returns the CommonStyle that was installed before
    NewOverPrevious, // returns a new CommonStyle over what was installed
};
Q_DECLARE_METATYPE(Expect)

void tst_CommonStyle::ensureStyle_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Expect>("expect");
    QTest::addColumn<QString>("applicationStyleAfter");

    // The last column is the class name of the outermost application style, which tells whether
    // the call put a new layer on top, beneath a sheet, or nowhere.
    QTest::newRow("common style installed") << Setup::CommonInstalled << Expect::SameCommon << "CommonStyle";
    QTest::newRow("style sheet over common style")
        << Setup::StyleSheetOverCommon << Expect::SameCommon << "QStyleSheetStyle";
    // The new style goes between the sheet and Fusion, so the outermost style is still the
    // sheet's.
    QTest::newRow("style sheet over Fusion")
        << Setup::StyleSheetOverFusion << Expect::NewOverPrevious << "QStyleSheetStyle";
    QTest::newRow("host proxy over common style") << Setup::HostProxyOverCommon << Expect::SameCommon << "QProxyStyle";
    // Nothing of the proxy's chain is a common style, so a new one is installed on top and wraps
    // the proxy itself, not the Fusion style inside it.
    QTest::newRow("host proxy over Fusion") << Setup::HostProxyOverFusion << Expect::NewOverPrevious << "CommonStyle";
    QTest::newRow("Fusion") << Setup::Fusion << Expect::NewOverPrevious << "CommonStyle";
}

void tst_CommonStyle::ensureStyle()
{
    QFETCH(Setup, setup);
    QFETCH(Expect, expect);
    QFETCH(QString, applicationStyleAfter);

    // Each setup sets exactly one of these two: installed where that same style is expected back,
    // previous where a new one must wrap it.
    CommonStyle *installed = nullptr;
    QStyle *previous = nullptr; // the style a new CommonStyle must wrap
    switch (setup) {
    case Setup::CommonInstalled:
        installed = new CommonStyle(QStringLiteral("Fusion"));
        QApplication::setStyle(installed);
        break;
    case Setup::StyleSheetOverCommon:
        installed = new CommonStyle(QStringLiteral("Fusion"));
        QApplication::setStyle(installed);
        // Set after the style, which makes the sheet's style the outermost one with the common
        // style as its base.
        qApp->setStyleSheet(QStringLiteral("QPushButton { color: red; }"));
        break;
    case Setup::StyleSheetOverFusion:
        previous = QStyleFactory::create(QStringLiteral("Fusion"));
        QApplication::setStyle(previous);
        qApp->setStyleSheet(QStringLiteral("QPushButton { color: red; }"));
        break;
    case Setup::HostProxyOverCommon:
        installed = new CommonStyle(QStringLiteral("Fusion"));
        // The proxy takes ownership of the style it wraps, so replacing the proxy later frees
        // both.
        QApplication::setStyle(new QProxyStyle(installed));
        break;
    case Setup::HostProxyOverFusion:
        previous = new QProxyStyle(QStringLiteral("Fusion"));
        QApplication::setStyle(previous);
        break;
    case Setup::Fusion:
        previous = QStyleFactory::create(QStringLiteral("Fusion"));
        QApplication::setStyle(previous);
        break;
    }
    const QStyle *before = QApplication::style();

    CommonStyle *result = CommonStyle::ensureStyle();
    QVERIFY(result != nullptr);
    if (expect == Expect::SameCommon) {
        QCOMPARE(result, installed);
        // Finding a common style already in the chain must not replace the application's style,
        // not even by an equal one.
        QCOMPARE(static_cast<const QStyle *>(QApplication::style()), before);
    } else {
        QVERIFY(result != installed);
        QCOMPARE(result->baseStyle(), previous);
    }
    // Read after the call, when any new layer is in place.
    QCOMPARE(QString::fromLatin1(QApplication::style()->metaObject()->className()), applicationStyleAfter);
    // Under a style sheet the common style still counts as the application's.
    if (applicationStyleAfter != QLatin1String("QProxyStyle"))
        QCOMPARE(CommonStylePrivate::effectiveStyle(QApplication::style()), static_cast<QStyle *>(result));
    // Asking again changes nothing.
    const QStyle *after = QApplication::style();
    // Without this rule each call would wrap the result of the one before, and the chain would
    // grow with the number of callers.
    QCOMPARE(CommonStyle::ensureStyle(), result);
    QCOMPARE(static_cast<const QStyle *>(QApplication::style()), after);
}

void tst_CommonStyle::hookOverrideChangesPainting()
{
    QPushButton plain(QStringLiteral("x"));
    plain.resize(80, 30);
    CommonStyle plainStyle(QStringLiteral("Fusion"));
    plain.setStyle(&plainStyle);
    const QImage plainImage = plain.grab().toImage();
    QVERIFY(plainImage.pixelColor(2, 15) != QColor(255, 0, 0));
    // A widget doesn't own the style set on it. The style is declared after the button and is
    // destroyed first, so the button has to let go of it here.
    plain.setStyle(nullptr);

    QPushButton red(QStringLiteral("x"));
    red.resize(80, 30);
    RedButtonStyle style;
    red.setStyle(&style);
    const QImage redImage = red.grab().toImage();
    QCOMPARE(redImage.pixelColor(2, 15), QColor(255, 0, 0));
    // In the upper right part, clear of the "x" in the middle, so the flat colour is read and not
    // the label.
    QCOMPARE(redImage.pixelColor(70, 5), QColor(255, 0, 0));
    red.setStyle(nullptr);
}

void tst_CommonStyle::switchRepolishesOnce_data()
{
    // The last column is how many times one change of the property takes a widget through
    // unpolish, polish and a style change event.
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<bool>("initial");
    QTest::addColumn<int>("repolishes");

    QTest::newRow("ignoreDialogs") << QByteArray("ignoreDialogs") << false << 1;
    QTest::newRow("ignoreScrollBars") << QByteArray("ignoreScrollBars") << false << 1;
    // Starts out true, unlike the two above, and switches without any widget being polished again.
    QTest::newRow("animationEnabled") << QByteArray("animationEnabled") << true << 0;
}

void tst_CommonStyle::switchRepolishesOnce()
{
    QFETCH(QByteArray, property);
    QFETCH(bool, initial);
    QFETCH(int, repolishes);

    CountingStyle *style = new CountingStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setStyle(style);
    QWidget widget;
    // The first polish happens here, before the widget is watched and the filter installed, so all
    // counters start at zero.
    widget.ensurePolished();
    StyleChangeCounter counter;
    widget.installEventFilter(&counter);
    style->watched = &widget;

    QCOMPARE(style->property(property.constData()).toBool(), initial);
    // setProperty() returns true only for a property the class declares; a misspelt name would
    // become a dynamic property and return false.
    QVERIFY(style->setProperty(property.constData(), !initial));
    QCOMPARE(style->property(property.constData()).toBool(), !initial);
    QCOMPARE(style->unpolished, repolishes);
    QCOMPARE(style->polished, repolishes);
    QCOMPARE(counter.count, repolishes);

    // The same value again does nothing.
    QVERIFY(style->setProperty(property.constData(), !initial));
    // The totals are unchanged, so setting the value already held must return before any repolish.
    QCOMPARE(style->polished, repolishes);
    QCOMPARE(counter.count, repolishes);
    style->watched = nullptr;
}

void tst_CommonStyle::updateBracketWithoutUpdate()
{
    CountingStyle *style = new CountingStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setStyle(style);
    QWidget widget;
    widget.ensurePolished();
    style->watched = &widget;
    CommonStylePrivate *d = CommonStylePrivate::get(style);

    // Both halves of the bracket are told that nothing needs an update, so the watched widget is
    // left alone. The reset() below is the contrast: one unpolish and one polish.
    d->beginUpdate(false);
    d->endUpdate(false);
    QCOMPARE(style->unpolished, 0);
    QCOMPARE(style->polished, 0);

    style->reset();
    QCOMPARE(style->unpolished, 1);
    QCOMPARE(style->polished, 1);
    style->watched = nullptr;
}

void tst_CommonStyle::ownStyleRepolishedWithoutStyleChange()
{
    CountingStyle *style = new CountingStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setStyle(style);
    QWidget widget;
    // The widget now uses the application's style as its own too, so reset() can reach it in two
    // ways.
    widget.setStyle(style);
    widget.ensurePolished();
    StyleChangeCounter counter;
    widget.installEventFilter(&counter);
    style->watched = &widget;

    style->reset();
    // One polish, not one for each way, and no style change event, although the widget without a
    // style of its own in switchRepolishesOnce() does get one.
    QCOMPARE(style->polished, 1);
    QCOMPARE(counter.count, 0);
    style->watched = nullptr;
    widget.setStyle(nullptr);
}

void tst_CommonStyle::applicationRepolishedUnderStyleSheet()
{
    CountingStyle *style = new CountingStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setStyle(style);
    qApp->setStyleSheet(QStringLiteral("QLabel { color: blue; }"));
    // The sheet's style is now the outermost, so a plain comparison with QApplication::style()
    // would not find this style in use.
    QVERIFY(QApplication::style() != style);
    // Installing the style and setting the sheet may have polished the application already, so
    // just the difference is checked.
    const int before = style->applicationPolished;
    style->reset();
    QCOMPARE(style->applicationPolished, before + 1);
}

class OwnStylePrivate : public CommonStylePrivate
{
public:
    // The one answer in which this class differs from the plain common style.
    // ownStylesSkipDefaultConfiguration() shows that it empties the font and palette lists.
    bool isZarvelStyle() const override { return true; }
};

class OwnStyle : public CommonStyle
{
public:
    OwnStyle()
        : CommonStyle(*new OwnStylePrivate)
    { }
};

void tst_CommonStyle::ownStylesSkipDefaultConfiguration()
{
    CommonStyle common(QStringLiteral("Fusion"));
    OwnStyle own;
    // The glow default is the same for both kinds of style; the difference lies in the lists
    // checked below.
    QCOMPARE(common.property("zvl_win32_glow"), QVariant::fromValue(uint(2)));
    QCOMPARE(own.property("zvl_win32_glow"), QVariant::fromValue(uint(2)));
    // The suite's own styles paint everything themselves: no class fonts and
    // no palettes of the common style's own.
    QVERIFY(CommonStylePrivate::get(&own)->getFontList().isEmpty());
    QVERIFY(CommonStylePrivate::get(&own)->getPaletteList().isEmpty());
    QVERIFY(!CommonStylePrivate::get(&common)->getFontList().isEmpty());
    QVERIFY(CommonStylePrivate::get(&common)->getPaletteList().contains(QStringLiteral("RibbonBar")));
}

void tst_CommonStyle::widgetSupportWithIgnoredDialogs()
{
    CommonStyle *style = new CommonStyle(QStringLiteral("Fusion"));
    QApplication::setStyle(style);
    const CommonStylePrivate *d = CommonStylePrivate::get(style);

    // The button in the dialog has a plain widget between itself and the dialog, so its direct
    // parent is no dialog. The other button and the scroll bar hang from the outer window and must
    // not be affected by the dialog switch.
    QWidget outer;
    QDialog *dialog = new QDialog(&outer);
    QWidget *inner = new QWidget(dialog);
    QPushButton *inDialog = new QPushButton(inner);
    QPushButton *outside = new QPushButton(&outer);
    QScrollBar *scrollBar = new QScrollBar(&outer);

    // A call without a widget counts as supported.
    QVERIFY(d->widgetStyleSupport(nullptr));
    QVERIFY(d->widgetStyleSupport(inDialog));
    QVERIFY(d->widgetStyleSupport(scrollBar));

    // Turns off support for the dialog and for everything below it, however deep, but not for the
    // dialog's own parent tree.
    style->setDialogsIgnored(true);
    QVERIFY(!d->widgetStyleSupport(inDialog));
    QVERIFY(!d->widgetStyleSupport(dialog));
    QVERIFY(d->widgetStyleSupport(outside));
    QVERIFY(d->widgetStyleSupport(scrollBar));

    // Both switches are on from here, and the button outside the dialog is still supported.
    style->setScrollBarsIgnored(true);
    QVERIFY(!d->widgetStyleSupport(scrollBar));
    QVERIFY(d->widgetStyleSupport(outside));
}

void tst_CommonStyle::classFontsAndPalettes()
{
    CommonStyle *style = new CommonStyle(QStringLiteral("Fusion"));
    QApplication::setStyle(style);
    const qreal menuBarSize = QApplication::font("QMenuBar").pointSizeF();
    // The expected size is two points less, so this keeps it above zero. It also rules out a font
    // set in pixels, whose point size reads -1.
    QVERIFY(menuBarSize > 2.0);
    for (const char *className : { "RibbonBar", "RibbonStatusBar", "RibbonBackstageView" })
        QCOMPARE(QApplication::font(className).pointSizeF(), menuBarSize - 2.0);

    // All three groups, the disabled one included, must carry the plain button text colour of the
    // default palette.
    const QPalette buttons = QApplication::palette("DockWidgetTitleButton");
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        QCOMPARE(buttons.color(group, QPalette::HighlightedText), QPalette().color(QPalette::ButtonText));

    // Another style takes the class fonts away again.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Asking for the font of a class with no entry gives the application's font, so equality shows
    // that the entry is gone.
    QCOMPARE(QApplication::font("RibbonBar"), QApplication::font());
}

void tst_CommonStyle::popupPaletteDerivedInOrder()
{
    DerivedBackgroundStyle style;
    // The style is not installed; the list is read straight from its private object, where the
    // hook of DerivedBackgroundStylePrivate has been asked for the colours.
    const QPalette popup = CommonStylePrivate::get(&style)->getPaletteList().value(QStringLiteral("OfficePopupMenu"));
    // One step of darkening for the window and two for the button: a grey of 240 becomes 200 and
    // then about 167. A button equal to the window colour would mean that the hook had been given
    // the palette before its change.
    const QColor window = QPalette().color(QPalette::Window).darker(120);
    QCOMPARE(popup.color(QPalette::Window), window);
    // The button colour sees the window colour as already changed.
    QCOMPARE(popup.color(QPalette::Button), window.darker(120));
}

void tst_CommonStyle::configurationLookups()
{
    StyleConfig config;
    // With empty tables the caller's default comes back.
    QCOMPARE(config.pixelMetric(nullptr, QString(), QStringLiteral("SplitterWidth"), 7), 7);
    // Loads the built-in configuration just to prove that it can be read. It is cleared again, so
    // the answers below come from the entries inserted here.
    QVERIFY(config.load(QStringLiteral(":/res/Base/"), QStringLiteral("Default")));
    config.clear();

    StyleConfig::PixelMetricData global;
    global.value = 2;
    config.globalPixelMetrics.insert(QStringLiteral("ToggleSwitchThumbSize"), global);
    StyleConfig::PixelMetricData perClass;
    perClass.value = 5;
    // Keeps the 5 from being scaled with the screen, so the comparison holds at any resolution.
    perClass.scalableDpi = false;
    config.widgetPixelMetrics[QStringLiteral("Zarvel::RibbonSliderSlider")].insert(QStringLiteral("SliderLength"),
                                                                                   perClass);
    // Left without a value on purpose, to stand for an entry that is present but says nothing.
    StyleConfig::PixelMetricData unset;
    config.widgetPixelMetrics[QStringLiteral("QSlider")].insert(QStringLiteral("ToggleSwitchThumbSize"), unset);

    bool ok = false;
    QCOMPARE(config.pixelMetric(nullptr, QString(), QStringLiteral("ToggleSwitchThumbSize"), 0, &ok), 2);
    QVERIFY(ok);
    // A metric written as unset counts as absent: the global value answers.
    QCOMPARE(config.pixelMetric(nullptr, QStringLiteral("QSlider"), QStringLiteral("ToggleSwitchThumbSize"), 0), 2);
    // Filed with the prefix and asked for without it: the bare class name finds the entry.
    QCOMPARE(config.pixelMetric(nullptr, QStringLiteral("RibbonSliderSlider"), QStringLiteral("SliderLength"), 9), 5);
    // QSlider has a table of its own, but no such entry in it, and there is no global one either.
    // The default 9 is returned and ok turns false, though it was true before.
    QCOMPARE(config.pixelMetric(nullptr, QStringLiteral("QSlider"), QStringLiteral("SliderLength"), 9, &ok), 9);
    QVERIFY(!ok);

    config.widgetStyleHints[QStringLiteral("QMenu")].insert(QStringLiteral("Menu_MouseTracking"), 0);
    // The stored 0 has to win over the default 1, so a value of zero must not be taken for a
    // missing one. The next line shows that "QMenu" doesn't match "QMenuBar".
    QCOMPARE(config.styleHint(QStringLiteral("QMenu"), QStringLiteral("Menu_MouseTracking"), 1), 0);
    QCOMPARE(config.styleHint(QStringLiteral("QMenuBar"), QStringLiteral("Menu_MouseTracking"), 1), 1);

    // Inactive and disabled fall back to the active brush, a group for all
    // roles to itself.
    StyleConfig::WidgetData data;
    // Three cases in one palette: a role given for the active group alone, one given for all
    // groups, and one of these overridden for the disabled group.
    data.palette[QPalette::Active].insert(QPalette::Window, QBrush(QColor(1, 2, 3)));
    data.palette[QPalette::All].insert(QPalette::Button, QBrush(QColor(4, 5, 6)));
    data.palette[QPalette::Disabled].insert(QPalette::Button, QBrush(QColor(7, 8, 9)));
    config.widgets.insert(QStringLiteral("Zarvel::RibbonBar"), data);
    const QPalette palette = config.getWidgetPalette(QStringLiteral("Zarvel::RibbonBar"));
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Window), QColor(1, 2, 3));
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Window), QColor(1, 2, 3));
    QCOMPARE(palette.color(QPalette::Active, QPalette::Button), QColor(4, 5, 6));
    // The group's own entry goes before the one for all groups.
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Button), QColor(7, 8, 9));
    // Class palettes are installed under the class's meta-object name.
    QVERIFY(config.getPaletteList().contains(QStringLiteral("RibbonBar")));
    QVERIFY(
        !config.colorSubControl(QStringLiteral("RibbonBar"), QString(), QPalette::Active, QPalette::Window).isValid());

    // Emptying must reach the tables filled by hand above, not just what load() read.
    config.clear();
    QVERIFY(config.widgets.isEmpty());
    QVERIFY(config.globalPixelMetrics.isEmpty());
}

void tst_CommonStyle::applicationClassesConfigured()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // setStyleConfig() is given the folder alone, so the file has to carry this name.
    QFile file(dir.filePath(QStringLiteral("styleconfig.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<STYLE version=\"1.0\">"
               "<widget className=\"MyToolBar\" hover=\"false\"><palette theme=\"T\"><colors>"
               "<color colorRole=\"Window\">#123456</color></colors></palette>"
               "<pixelMetric><metric number=\"ToolBarItemSpacing\" scalableDpi=\"false\">9</metric></pixelMetric>"
               "</widget>"
               "<widget className=\"app::Panel\" hover=\"true\" autoFillBackground=\"true\"><palette theme=\"T\">"
               "<colors><color colorRole=\"Base\">#654321</color></colors></palette>"
               "<pixelMetric><metric number=\"ToolBarHandleExtent\" scalableDpi=\"false\">13</metric></pixelMetric>"
               "</widget></STYLE>");
    // Puts the buffered text on disk before the style reads the file.
    file.close();

    CommonStyle *style = new CommonStyle(QStringLiteral("Fusion"));
    // The folder is passed with its trailing slash. The configuration is set before the style is
    // installed, so the class palettes are known when the application takes it over.
    style->setStyleConfig(dir.path() + QLatin1Char('/'), QStringLiteral("T"));
    QApplication::setStyle(style);
    // Also runs when a comparison fails and returns early. Being declared before the widgets, it
    // runs after they are destroyed.
    const auto restore = qScopeGuard([] { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); });

    MyToolBar toolBar;
    app::Panel panel;
    QToolBar plain;
    // The widgets are not shown, so they have to be polished by hand to get palettes and
    // attributes.
    for (QWidget *widget :
         { static_cast<QWidget *>(&toolBar), static_cast<QWidget *>(&panel), static_cast<QWidget *>(&plain) })
        widget->ensurePolished();

    // The class palette, the hover attribute and the metrics of the file.
    QCOMPARE(toolBar.palette().color(QPalette::Window), QColor(0x123456));
    QCOMPARE(panel.palette().color(QPalette::Base), QColor(0x654321));
    QVERIFY(plain.palette().color(QPalette::Window) != QColor(0x123456));
    // The base style turns hover on for tool bars; the file turns it off.
    QVERIFY(plain.testAttribute(Qt::WA_Hover));
    // An explicit false in the file must undo what the base style has set, and not count as
    // nothing said.
    QVERIFY(!toolBar.testAttribute(Qt::WA_Hover));
    QVERIFY(panel.testAttribute(Qt::WA_Hover));
    QVERIFY(panel.autoFillBackground());
    // Both metrics are marked as not scalable, so the numbers of the file come back as written.
    QCOMPARE(style->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, &toolBar), 9);
    QCOMPARE(style->pixelMetric(QStyle::PM_ToolBarHandleExtent, nullptr, &panel), 13);
    // QToolBar has no entry in the file, and the one for its subclass must not apply to it, so the
    // base style answers.
    QCOMPARE(style->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, &plain),
             style->baseStyle()->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, &plain));
}

namespace
{
// A configuration file with its metrics, hints and a theme's sub-control
// colour given as numbers.
QByteArray configurationFile(int scrollBarExtent, int menuTracking, int toolBarSpacing, const char *theme,
                             const char *frameColor)
{
    // Each arg() fills the lowest numbered marker left, so the calls must keep the order of the
    // markers. The theme applies to the sub-control colour alone; the metrics and the hint hold
    // for any theme.
    return QStringLiteral("<STYLE version=\"1.0\">"
                          "<global><pixelMetric><metric number=\"ScrollBarExtent\" scalableDpi=\"false\">%1"
                          "</metric></pixelMetric></global>"
                          "<widget className=\"QMenu\"><styleHint><hint number=\"Menu_MouseTracking\">%2</hint>"
                          "</styleHint></widget>"
                          "<widget className=\"MyToolBar\"><pixelMetric><metric number=\"ToolBarItemSpacing\" "
                          "scalableDpi=\"false\">%3</metric></pixelMetric></widget>"
                          "<widget className=\"QMdiSubWindow\"><subControl id=\"MdiFrameWindow\">"
                          "<palette theme=\"%4\"><colors><color colorRole=\"Window\">%5</color></colors></palette>"
                          "</subControl></widget></STYLE>")
        .arg(scrollBarExtent)
        .arg(menuTracking)
        .arg(toolBarSpacing)
        .arg(QLatin1String(theme), QLatin1String(frameColor))
        .toUtf8();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // Truncating keeps the tail of a longer earlier file from surviving a rewrite. The file is
    // closed when the function returns, so a caller may load it right away.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}
} // namespace

void tst_CommonStyle::configurationChangesSeenAtOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The trailing slash lets the file name be appended directly, and is the form in which the
    // folder goes to setStyleConfig().
    const QString first = dir.filePath(QStringLiteral("first/"));
    const QString second = dir.filePath(QStringLiteral("second/"));
    // writeFile() creates no folders, so they must exist first. The folder named "missing" further
    // down is left out on purpose.
    QVERIFY(QDir().mkpath(first) && QDir().mkpath(second));

    CommonStyle style(QStringLiteral("Fusion"));
    CommonStylePrivate *d = CommonStylePrivate::get(&style);
    MyToolBar toolBar;
    QMenu menu;
    // Puts four lookups into one string: a global metric, a class's hint, a class's metric and a
    // theme's colour. Calling it between the changes gives the style a chance to remember an
    // answer, so one that is out of date would show at the next call.
    const auto look = [&]() {
        const QColor frame = d->colorSubControl(QStringLiteral("QMdiSubWindow"), QStringLiteral("MdiFrameWindow"),
                                                QPalette::Active, QPalette::Window);
        return QStringLiteral("%1 %2 %3 %4")
            .arg(style.pixelMetric(QStyle::PM_ScrollBarExtent))
            .arg(style.styleHint(QStyle::SH_Menu_MouseTracking, nullptr, &menu))
            .arg(style.pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, &toolBar))
            .arg(frame.isValid() ? frame.name() : QStringLiteral("none"));
    };
    // The base style's own three answers and no colour, which is what must come back whenever the
    // configuration is empty.
    const QString fusion = QStringLiteral("%1 %2 %3 none")
                               .arg(style.baseStyle()->pixelMetric(QStyle::PM_ScrollBarExtent))
                               .arg(style.baseStyle()->styleHint(QStyle::SH_Menu_MouseTracking, nullptr, &menu))
                               .arg(style.baseStyle()->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, &toolBar));
    QCOMPARE(look(), fusion);

    // Each file and theme shows at the first call after it is set.
    QVERIFY(writeFile(first + QStringLiteral("styleconfig.xml"), configurationFile(21, 0, 9, "Light", "#102030")));
    QVERIFY(writeFile(second + QStringLiteral("styleconfig.xml"), configurationFile(23, 1, 4, "Dark", "#405060")));
    style.setStyleConfig(first, QStringLiteral("Light"));
    QCOMPARE(look(), QStringLiteral("21 0 9 #102030"));
    // The first file has no "Dark" palette, so the colour goes while the metrics and the hint,
    // which belong to no theme, stay.
    style.setStyleConfig(first, QStringLiteral("Dark"));
    QCOMPARE(look(), QStringLiteral("21 0 9 none"));
    style.setStyleConfig(second, QStringLiteral("Dark"));
    QCOMPARE(look(), QStringLiteral("23 1 4 #405060"));

    // The same folder and theme with the file rewritten.
    QVERIFY(writeFile(second + QStringLiteral("styleconfig.xml"), configurationFile(25, 0, 6, "Dark", "#708090")));
    // Folder and theme are the same as in the call before, so skipping the load on equal arguments
    // would miss the new content.
    style.setStyleConfig(second, QStringLiteral("Dark"));
    QCOMPARE(look(), QStringLiteral("25 0 6 #708090"));

    // Tables changed in place, and emptied.
    StyleConfig::PixelMetricData extent;
    extent.value = 27;
    extent.scalableDpi = false;
    // Goes around setStyleConfig() and writes to the tables directly. The two changed values show
    // at once as 27 and 1, while the 6 and the colour stay as loaded.
    d->config.globalPixelMetrics.insert(QStringLiteral("ScrollBarExtent"), extent);
    d->config.widgetStyleHints[QStringLiteral("QMenu")].insert(QStringLiteral("Menu_MouseTracking"), 1);
    QCOMPARE(look(), QStringLiteral("27 1 6 #708090"));
    d->config.clear();
    QCOMPARE(look(), fusion);

    // A file that cannot be read leaves nothing of the one before.
    style.setStyleConfig(first, QStringLiteral("Light"));
    QCOMPARE(look(), QStringLiteral("21 0 9 #102030"));
    // Must come before the call that warns. It also makes the test fail if the warning does not
    // arrive.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot open the style configuration")));
    // Nothing can be loaded from here, and 21, 0, 9 and the colour must not linger: the old tables
    // are dropped even though no new ones take their place.
    style.setStyleConfig(dir.filePath(QStringLiteral("missing/")), QStringLiteral("Light"));
    QCOMPARE(look(), fusion);
}

void tst_CommonStyle::subControlLookupsMatchConfiguration()
{
    // The style's sub-control hooks answer from resolved tables; the answers
    // are those of the configuration's own lookups, for the suite's classes
    // filed with the prefix, classes filed both ways, application classes
    // and every miss.
    CommonStyle style(QStringLiteral("Fusion"));
    CommonStylePrivate *d = CommonStylePrivate::get(&style);
    // Builds one widget element with a single button colour for one class, sub-control and colour
    // group.
    const auto entry = [](const char *className, const char *id, const char *group, const char *color) {
        return QStringLiteral("<widget className=\"%1\"><subControl id=\"%2\"><palette theme=\"T\">"
                              "<colors colorGroup=\"%3\"><color colorRole=\"Button\">%4</color></colors>"
                              "</palette></subControl></widget>")
            .arg(QLatin1String(className), QLatin1String(id), QLatin1String(group), QLatin1String(color));
    };
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(
        writeFile(dir.filePath(QStringLiteral("styleconfig.xml")),
                  (QStringLiteral("<STYLE version=\"1.0\">") + entry("Zarvel::RibbonBar", "Tab", "Active", "#000001")
                   + entry("RibbonBar", "Tab", "Active", "#000002") + entry("DockTitleBar", "Pin", "All", "#000003")
                   + entry("app::Panel", "Grip", "Disabled", "#000004") + entry("Zarvel::", "Odd", "Active", "#000005")
                   + entry("Zarvel::Zarvel::X", "Deep", "Active", "#000006") + QStringLiteral("</STYLE>"))
                      .toUtf8()));
    // The six entries have the colours #000001 to #000006, so an answer tells which entry it came
    // from.
    style.setStyleConfig(dir.path() + QLatin1Char('/'), QStringLiteral("T"));

    // Names with and without the prefix, the prefix alone, the prefix doubled, a class that is not
    // in the file, and no name at all.
    const QStringList classes{ QStringLiteral("RibbonBar"),    QStringLiteral("Zarvel::RibbonBar"),
                               QStringLiteral("DockTitleBar"), QStringLiteral("Zarvel::DockTitleBar"),
                               QStringLiteral("app::Panel"),   QStringLiteral("Zarvel::"),
                               QStringLiteral("Zarvel::X"),    QStringLiteral("Zarvel::Zarvel::X"),
                               QStringLiteral("QMenu"),        QString() };
    const QStringList ids{ QStringLiteral("Tab"), QStringLiteral("Pin"),  QStringLiteral("Grip"),
                           QStringLiteral("Odd"), QStringLiteral("Deep"), QString() };
    int found = 0;
    // Asks 10 classes by 6 ids by 3 groups, 180 combinations, in two ways: through the style's
    // hook and through the configuration. Most are misses, which must agree as well.
    for (const QString &className : classes) {
        for (const QString &id : ids) {
            for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Disabled, QPalette::All }) {
                const QColor expected = d->config.colorSubControl(className, id, group, QPalette::Button);
                QCOMPARE(d->colorSubControl(className, id, group, QPalette::Button), expected);
                QCOMPARE(d->brushSubControl(className, id, group, QPalette::Button),
                         d->config.brushSubControl(className, id, group, QPalette::Button));
                found += expected.isValid() ? 1 : 0;
            }
        }
    }
    // Guards against agreement on nothing: if the file had not been loaded, every pair would match
    // as invalid.
    QCOMPARE(found, 6);
    // This class is filed both ways, and the entry with the prefix, #000001, wins over #000002.
    QCOMPARE(d->colorSubControl(QStringLiteral("RibbonBar"), QStringLiteral("Tab"), QPalette::Active, QPalette::Button),
             QColor(0x000001));
    QCOMPARE(
        d->colorSubControl(QStringLiteral("app::Panel"), QStringLiteral("Grip"), QPalette::Disabled, QPalette::Button),
        QColor(0x000004));
}

void tst_CommonStyle::extendedEnumValues()
{
    // Values shared by every component library and style.
    QCOMPARE(uint(CommonStyle::PE_RibbonStatusBarItem), 0x0F000015u);
    // Compared as unsigned, since these values have their top bit set and would turn negative as
    // int.
    QCOMPARE(uint(CommonStyle::CE_ToggleSwitch), 0xF0000011u);
    QCOMPARE(uint(CommonStyle::CC_GridHeaderTab), 0xF0000009u);
    QCOMPARE(uint(CommonStyle::SE_DockWidgetCustomButtonsRect), 0xF0000006u);
    QCOMPARE(uint(CommonStyle::PM_ToggleSwitchThumbSize), 0xF000000Bu);
    // The begin and end marks are not hints of their own but share the values of the first and the
    // last hint in their range.
    QCOMPARE(uint(CommonStyle::SH_ZarvelBegin), uint(CommonStyle::SH_RibbonStyledFrame));
    QCOMPARE(uint(CommonStyle::SH_RibbonEnd), uint(CommonStyle::SH_RibbonBackstageHideTabs));
    QCOMPARE(uint(CommonStyle::SH_WindowHasNativeBorder), 0xF0000009u);
    QCOMPARE(uint(CommonStyle::CT_GuideDiamond), 0xF0000006u);
    QCOMPARE(uint(CommonStyle::SP_NavigationBackButton), 0xF000000Bu);
    // Sub-control values are read relative to their complex control, so different controls may use
    // the same bit.
    QCOMPARE(uint(CommonStyle::SC_GuideDiamondLeft), uint(QStyle::SC_TitleBarSysMenu));
    QCOMPARE(uint(CommonStyle::SC_GridHeaderMenu), uint(QStyle::SC_TitleBarSysMenu));
    // The bit next to Qt's title bar label, so the flag can be combined with that one without
    // overlapping it.
    QCOMPARE(uint(CommonStyle::SC_TitleBarBackButton), uint(QStyle::SC_TitleBarLabel) << 1);
}

void tst_CommonStyle::contextColors_data()
{
    // A plain int, so that the table can hold -1 and 8, which lie on either side of the range 0 to
    // 7.
    QTest::addColumn<int>("context");
    QTest::addColumn<QColor>("color");

    QTest::newRow("none") << 0 << QColor();
    QTest::newRow("green") << 1 << QColor(0x71, 0xBE, 0x59);
    QTest::newRow("blue") << 2 << QColor(0x80, 0xB5, 0xC4);
    QTest::newRow("red") << 3 << QColor(0xFF, 0xA0, 0xA0);
    QTest::newRow("yellow") << 4 << QColor(0xFD, 0xE5, 0x1B);
    QTest::newRow("cyan") << 5 << QColor(0x72, 0xA3, 0xE0);
    QTest::newRow("purple") << 6 << QColor(0xD6, 0xB2, 0xD1);
    QTest::newRow("orange") << 7 << QColor(0xEF, 0xBD, 0x37);
    QTest::newRow("out of range") << 8 << QColor();
    QTest::newRow("negative") << -1 << QColor();
}

void tst_CommonStyle::contextColors()
{
    QFETCH(int, context);
    QFETCH(QColor, color);
    const QColor result = CommonStyle::contextColorToColor(Zarvel::ContextColor(context));
    // Validity is compared first. For "none" and the values out of range it is all there is to
    // check; the others must also be fully opaque.
    QCOMPARE(result.isValid(), color.isValid());
    if (color.isValid()) {
        QCOMPARE(result, color);
        QCOMPARE(result.alpha(), 255);
    }
}

namespace
{
// Counts pixels that are more than half opaque, so faint smoothing at the edges of a glyph doesn't
// pass for a drawn one.
int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    return count;
}
} // namespace

void tst_CommonStyle::titleBarSymbolsDrawGlyphs()
{
    CommonStyle style(QStringLiteral("Fusion"));
    QStyleOption option;
    option.rect = QRect(0, 0, 16, 16);
    // Two colours far apart, so the colour of the glyph tells which palette role was used.
    option.palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    option.palette.setColor(QPalette::HighlightedText, QColor(255, 0, 0));

    const QImage close = style.standardPixmap(QStyle::SP_TitleBarCloseButton, &option, nullptr).toImage();
    const QImage maximize = style.standardPixmap(QStyle::SP_TitleBarMaxButton, &option, nullptr).toImage();
    // No widget is passed; the size follows from the option's rectangle.
    QCOMPARE(close.size(), QSize(16, 16));
    QVERIFY(opaquePixels(close) > 8);
    QVERIFY(opaquePixels(maximize) > 8);
    QVERIFY(close != maximize);

    // The glyph takes the text colour, and the highlighted text colour on hover.
    auto dominantColor = [](const QImage &image) {
        // Returns the first fully opaque pixel in row order, which is enough for a glyph in one
        // colour. If there is none, the invalid colour fails the comparison.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255)
                    return QColor(image.pixel(x, y));
        return QColor();
    };
    QCOMPARE(dominantColor(close), QColor(0, 0, 255));
    // The hover state is the only thing changed, so the switch from blue to red is due to it.
    option.state |= QStyle::State_MouseOver;
    QCOMPARE(dominantColor(style.standardPixmap(QStyle::SP_TitleBarCloseButton, &option, nullptr).toImage()),
             QColor(255, 0, 0));
}

void tst_CommonStyle::colorStatics()
{
    // Half the way to white, and half the way to black, of a grey.
    QCOMPARE(CommonStyle::lightColor(qRgb(0, 0, 0), 50), qRgb(127, 127, 127));
    // Half of 255 is 127.5, which is cut to 127. The amount is negative here, while lightColor()
    // takes a positive one.
    QCOMPARE(CommonStyle::darkColor(qRgb(255, 255, 255), -50), qRgb(127, 127, 127));
    // No tint keeps a saturated colour.
    QCOMPARE(CommonStyle::lightColor(qRgb(255, 0, 0), 0), qRgb(255, 0, 0));
    QCOMPARE(CommonStyle::darkColor(qRgb(0, 0, 255), 0), qRgb(0, 0, 255));

    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 255));
    image.setPixel(1, 0, qRgba(0, 0, 0, 255));
    // Each channel becomes 255 minus itself: 10, 20, 30 turns into 245, 235, 225. The black pixel
    // comes back fully transparent.
    const QImage inverted = CommonStyle::invertColors(image);
    QCOMPARE(inverted.size(), image.size());
    QCOMPARE(inverted.pixel(0, 0), qRgba(245, 235, 225, 255));
    QCOMPARE(qAlpha(inverted.pixel(1, 0)), 0);

    // A pixel of the base colour takes the tone's hue; others stay.
    QImage source(2, 1, QImage::Format_ARGB32_Premultiplied);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 0, 255));
    // Pure red is the base colour and pure green the tone, so the red pixel must turn exactly
    // green and the blue one must not move.
    const QImage adapted = CommonStyle::addaptColors(source, qRgb(255, 0, 0), qRgb(0, 255, 0), false);
    QCOMPARE(adapted.pixel(0, 0), qRgb(0, 255, 0));
    QCOMPARE(adapted.pixel(1, 0), qRgb(0, 0, 255));
}

void tst_CommonStyle::animationsFreedWithStyle()
{
    // Both flags start with the opposite of what is expected, so the checks also fail if the
    // destructor does not run.
    bool deleted = false;
    bool targetSetAtDelete = true;
    {
        CommonStyle style(QStringLiteral("Fusion"));
        QWidget *target = new QWidget;
        // Hands the animation over to the style, which has to free it. The flags are declared
        // outside the block and are still there when the style goes.
        CommonStylePrivate::get(&style)->startAnimation(new TrackedAnimation(target, &deleted, &targetSetAtDelete));
        QVERIFY(CommonStylePrivate::get(&style)->isAnimationTimerActive());
        QCOMPARE(CommonStylePrivate::get(&style)->animationCount(), 1);
        // The target goes first; the animation must not reach it afterwards.
        delete target;
    }
    QVERIFY(deleted);
    QVERIFY(!targetSetAtDelete);

    // A live target is detached before its animation is freed, too.
    deleted = false;
    // Set back to the opposite again, or the result of the first half would satisfy the checks
    // below.
    targetSetAtDelete = true;
    // Declared outside the block, so the widget is still alive when the style is destroyed. The
    // null target can then only come from the style detaching it, not from the widget's own end.
    QWidget live;
    {
        CommonStyle style(QStringLiteral("Fusion"));
        CommonStylePrivate::get(&style)->startAnimation(new TrackedAnimation(&live, &deleted, &targetSetAtDelete));
    }
    QVERIFY(deleted);
    QVERIFY(!targetSetAtDelete);
}

void tst_CommonStyle::installedStyleDeleted()
{
    // The application takes the style it is given for its own, but a binding's
    // user may still delete it while it is installed.
    QPushButton button(QStringLiteral("Press"));
    // Shown so that a live widget is using the style when it is deleted.
    button.show();
    auto *style = new CommonStyle(QStringLiteral("Fusion"));
    QApplication::setStyle(style);
    QCOMPARE(QApplication::style(), static_cast<QStyle *>(style));
    // From here on neither the application nor the button may touch the old style.
    delete style;
    QStyle *fallback = QApplication::style();
    QVERIFY(fallback != nullptr);
    QVERIFY(qobject_cast<CommonStyle *>(fallback) == nullptr);
    // Painting goes through the style, so this shows that the button has moved on to the fallback.
    QVERIFY(!button.grab().isNull());
    // Replacing the fallback unpolishes it, not the deleted style.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    // The factory's key is written "Windows", while the style gives its name in lower case.
    QCOMPARE(QApplication::style()->name(), QStringLiteral("windows"));
}

void tst_CommonStyle::animationOfHiddenTargetEndsAtTick()
{
    CommonStyle style(QStringLiteral("Fusion"));
    CommonStylePrivate *d = CommonStylePrivate::get(&style);
    QWidget hidden;
    bool deleted = false;
    bool targetSet = false;
    d->startAnimation(new TrackedAnimation(&hidden, &deleted, &targetSet));
    // Starting an animation does not ask whether the target is visible, so it is registered until
    // the first tick.
    QVERIFY(d->findAnimation(&hidden) != nullptr);

    // A hidden widget does not accept the update, which ends the animation.
    d->doTimer();
    // The tick was called by hand and no event loop ran, so the animation was deleted at once and
    // not left for later.
    QVERIFY(deleted);
    QCOMPARE(d->findAnimation(&hidden), nullptr);
    // The timer stops with the last animation.
    QVERIFY(!d->isAnimationTimerActive());

    // A new animation for the same target replaces the old one.
    bool firstDeleted = false;
    bool secondDeleted = false;
    d->startAnimation(new TrackedAnimation(&hidden, &firstDeleted, &targetSet));
    // There is one animation for each target, so this start frees the first one immediately. The
    // count below is 1, not 2.
    d->startAnimation(new TrackedAnimation(&hidden, &secondDeleted, &targetSet));
    QVERIFY(firstDeleted);
    QVERIFY(!secondDeleted);
    QCOMPARE(d->animationCount(), 1);
    // Stopping deletes the animation as well, so a pointer to it must not be used afterwards.
    d->stopAnimation(&hidden);
    QVERIFY(secondDeleted);
    QCOMPARE(d->animationCount(), 0);
}

int main(int argc, char *argv[])
{
    // Has to come before the application is created, which is why this test has its own main() and
    // not the usual macro. The result is checked later, in ensureStyleWithoutApplication().
    ensureStyleWithoutApplicationIsNull = CommonStyle::ensureStyle() == nullptr;
    QApplication app(argc, argv);
    // Gives the first test the same start as cleanup() gives the later ones, whatever style the
    // platform would choose.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    tst_CommonStyle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commonstyle.moc"
