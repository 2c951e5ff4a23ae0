#include <commonstyle.h>
#include <commonstyle_p.h>
#include <styleconfig.h>
#include <zarvelanimation_p.h>

#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleFactory>

// A private class that paints command buttons in one flat colour.
class RedButtonStylePrivate : public CommonStylePrivate
{
public:
    bool drawPanelButtonCommand(const QStyleOption *opt, QPainter *painter, const QWidget *) const override
    {
        painter->fillRect(opt->rect, QColor(255, 0, 0));
        return true;
    }
};

class RedButtonStyle : public CommonStyle
{
public:
    RedButtonStyle()
        : CommonStyle(*new RedButtonStylePrivate)
    {
    }
};

// A popup background derived from the window colour it is given.
class DerivedBackgroundStylePrivate : public CommonStylePrivate
{
public:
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
    {
    }
};

// Counts how often the style polishes and unpolishes one widget.
class CountingStyle : public CommonStyle
{
public:
    explicit CountingStyle(QStyle *base = nullptr)
        : CommonStyle(base)
    {
    }
    using CommonStyle::polish;
    using CommonStyle::unpolish;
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

    QWidget *watched = nullptr;
    int applicationPolished = 0;
    int polished = 0;
    int unpolished = 0;
};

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
    TrackedAnimation(QObject *target, bool *deleted, bool *targetSetAtDelete)
        : ZarvelAnimation(target)
        , m_deleted(deleted)
        , m_targetSetAtDelete(targetSetAtDelete)
    {
    }
    ~TrackedAnimation() override
    {
        *m_deleted = true;
        *m_targetSetAtDelete = target() != nullptr;
    }

private:
    bool *m_deleted;
    bool *m_targetSetAtDelete;
};

static bool ensureStyleWithoutApplicationIsNull = false;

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
    void extendedEnumValues();
    void contextColors_data();
    void contextColors();
    void colorStatics();
    void titleBarSymbolsDrawGlyphs();
    void animationsFreedWithStyle();
    void animationOfHiddenTargetEndsAtTick();
};

void tst_CommonStyle::cleanup()
{
    qApp->setStyleSheet(QString());
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

void tst_CommonStyle::ensureStyleWithoutApplication()
{
    QVERIFY(ensureStyleWithoutApplicationIsNull);
}

enum class Setup
{
    CommonInstalled,
    StyleSheetOverCommon,
    StyleSheetOverFusion,
    HostProxyOverCommon,
    HostProxyOverFusion,
    Fusion,
};
Q_DECLARE_METATYPE(Setup)

enum class Expect
{
    SameCommon,       // returns the CommonStyle that was installed before
    NewOverPrevious,  // returns a new CommonStyle over what was installed
};
Q_DECLARE_METATYPE(Expect)

void tst_CommonStyle::ensureStyle_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Expect>("expect");
    QTest::addColumn<QString>("applicationStyleAfter");

    QTest::newRow("common style installed") << Setup::CommonInstalled << Expect::SameCommon << "CommonStyle";
    QTest::newRow("style sheet over common style")
        << Setup::StyleSheetOverCommon << Expect::SameCommon << "QStyleSheetStyle";
    QTest::newRow("style sheet over Fusion")
        << Setup::StyleSheetOverFusion << Expect::NewOverPrevious << "QStyleSheetStyle";
    QTest::newRow("host proxy over common style")
        << Setup::HostProxyOverCommon << Expect::SameCommon << "QProxyStyle";
    QTest::newRow("host proxy over Fusion") << Setup::HostProxyOverFusion << Expect::NewOverPrevious << "CommonStyle";
    QTest::newRow("Fusion") << Setup::Fusion << Expect::NewOverPrevious << "CommonStyle";
}

void tst_CommonStyle::ensureStyle()
{
    QFETCH(Setup, setup);
    QFETCH(Expect, expect);
    QFETCH(QString, applicationStyleAfter);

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
        qApp->setStyleSheet(QStringLiteral("QPushButton { color: red; }"));
        break;
    case Setup::StyleSheetOverFusion:
        previous = QStyleFactory::create(QStringLiteral("Fusion"));
        QApplication::setStyle(previous);
        qApp->setStyleSheet(QStringLiteral("QPushButton { color: red; }"));
        break;
    case Setup::HostProxyOverCommon:
        installed = new CommonStyle(QStringLiteral("Fusion"));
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
        QCOMPARE(static_cast<const QStyle *>(QApplication::style()), before);
    } else {
        QVERIFY(result != installed);
        QCOMPARE(result->baseStyle(), previous);
    }
    QCOMPARE(QString::fromLatin1(QApplication::style()->metaObject()->className()), applicationStyleAfter);
    // Under a style sheet the common style still counts as the application's.
    if (applicationStyleAfter != QLatin1String("QProxyStyle"))
        QCOMPARE(CommonStylePrivate::effectiveStyle(QApplication::style()), static_cast<QStyle *>(result));
    // Asking again changes nothing.
    const QStyle *after = QApplication::style();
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
    plain.setStyle(nullptr);

    QPushButton red(QStringLiteral("x"));
    red.resize(80, 30);
    RedButtonStyle style;
    red.setStyle(&style);
    const QImage redImage = red.grab().toImage();
    QCOMPARE(redImage.pixelColor(2, 15), QColor(255, 0, 0));
    QCOMPARE(redImage.pixelColor(70, 5), QColor(255, 0, 0));
    red.setStyle(nullptr);
}

void tst_CommonStyle::switchRepolishesOnce_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<bool>("initial");
    QTest::addColumn<int>("repolishes");

    QTest::newRow("ignoreDialogs") << QByteArray("ignoreDialogs") << false << 1;
    QTest::newRow("ignoreScrollBars") << QByteArray("ignoreScrollBars") << false << 1;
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
    widget.ensurePolished();
    StyleChangeCounter counter;
    widget.installEventFilter(&counter);
    style->watched = &widget;

    QCOMPARE(style->property(property.constData()).toBool(), initial);
    QVERIFY(style->setProperty(property.constData(), !initial));
    QCOMPARE(style->property(property.constData()).toBool(), !initial);
    QCOMPARE(style->unpolished, repolishes);
    QCOMPARE(style->polished, repolishes);
    QCOMPARE(counter.count, repolishes);

    // The same value again does nothing.
    QVERIFY(style->setProperty(property.constData(), !initial));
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
    widget.setStyle(style);
    widget.ensurePolished();
    StyleChangeCounter counter;
    widget.installEventFilter(&counter);
    style->watched = &widget;

    style->reset();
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
    QVERIFY(QApplication::style() != style);
    const int before = style->applicationPolished;
    style->reset();
    QCOMPARE(style->applicationPolished, before + 1);
}

class OwnStylePrivate : public CommonStylePrivate
{
public:
    bool isZarvelStyle() const override { return true; }
};

class OwnStyle : public CommonStyle
{
public:
    OwnStyle()
        : CommonStyle(*new OwnStylePrivate)
    {
    }
};

void tst_CommonStyle::ownStylesSkipDefaultConfiguration()
{
    CommonStyle common(QStringLiteral("Fusion"));
    OwnStyle own;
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

    QWidget outer;
    QDialog *dialog = new QDialog(&outer);
    QWidget *inner = new QWidget(dialog);
    QPushButton *inDialog = new QPushButton(inner);
    QPushButton *outside = new QPushButton(&outer);
    QScrollBar *scrollBar = new QScrollBar(&outer);

    QVERIFY(d->widgetStyleSupport(nullptr));
    QVERIFY(d->widgetStyleSupport(inDialog));
    QVERIFY(d->widgetStyleSupport(scrollBar));

    style->setDialogsIgnored(true);
    QVERIFY(!d->widgetStyleSupport(inDialog));
    QVERIFY(!d->widgetStyleSupport(dialog));
    QVERIFY(d->widgetStyleSupport(outside));
    QVERIFY(d->widgetStyleSupport(scrollBar));

    style->setScrollBarsIgnored(true);
    QVERIFY(!d->widgetStyleSupport(scrollBar));
    QVERIFY(d->widgetStyleSupport(outside));
}

void tst_CommonStyle::classFontsAndPalettes()
{
    CommonStyle *style = new CommonStyle(QStringLiteral("Fusion"));
    QApplication::setStyle(style);
    const qreal menuBarSize = QApplication::font("QMenuBar").pointSizeF();
    QVERIFY(menuBarSize > 2.0);
    for (const char *className : { "RibbonBar", "RibbonStatusBar", "RibbonBackstageView" })
        QCOMPARE(QApplication::font(className).pointSizeF(), menuBarSize - 2.0);

    const QPalette buttons = QApplication::palette("DockWidgetTitleButton");
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        QCOMPARE(buttons.color(group, QPalette::HighlightedText), QPalette().color(QPalette::ButtonText));

    // Another style takes the class fonts away again.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QCOMPARE(QApplication::font("RibbonBar"), QApplication::font());
}

void tst_CommonStyle::popupPaletteDerivedInOrder()
{
    DerivedBackgroundStyle style;
    const QPalette popup = CommonStylePrivate::get(&style)->getPaletteList().value(QStringLiteral("OfficePopupMenu"));
    const QColor window = QPalette().color(QPalette::Window).darker(120);
    QCOMPARE(popup.color(QPalette::Window), window);
    // The button colour sees the window colour as already changed.
    QCOMPARE(popup.color(QPalette::Button), window.darker(120));
}

void tst_CommonStyle::configurationLookups()
{
    StyleConfig config;
    QCOMPARE(config.pixelMetric(nullptr, QString(), QStringLiteral("SplitterWidth"), 7), 7);
    QVERIFY(config.load(QStringLiteral(":/res/Base/"), QStringLiteral("Default")));
    config.clear();

    StyleConfig::PixelMetricData global;
    global.value = 2;
    config.globalPixelMetrics.insert(QStringLiteral("ToggleSwitchThumbSize"), global);
    StyleConfig::PixelMetricData perClass;
    perClass.value = 5;
    perClass.scalableDpi = false;
    config.widgetPixelMetrics[QStringLiteral("Zarvel::RibbonSliderSlider")].insert(QStringLiteral("SliderLength"),
                                                                                perClass);
    StyleConfig::PixelMetricData unset;
    config.widgetPixelMetrics[QStringLiteral("QSlider")].insert(QStringLiteral("ToggleSwitchThumbSize"), unset);

    bool ok = false;
    QCOMPARE(config.pixelMetric(nullptr, QString(), QStringLiteral("ToggleSwitchThumbSize"), 0, &ok), 2);
    QVERIFY(ok);
    // A metric written as unset counts as absent: the global value answers.
    QCOMPARE(config.pixelMetric(nullptr, QStringLiteral("QSlider"), QStringLiteral("ToggleSwitchThumbSize"), 0), 2);
    QCOMPARE(config.pixelMetric(nullptr, QStringLiteral("RibbonSliderSlider"), QStringLiteral("SliderLength"), 9), 5);
    QCOMPARE(config.pixelMetric(nullptr, QStringLiteral("QSlider"), QStringLiteral("SliderLength"), 9, &ok), 9);
    QVERIFY(!ok);

    config.widgetStyleHints[QStringLiteral("QMenu")].insert(QStringLiteral("Menu_MouseTracking"), 0);
    QCOMPARE(config.styleHint(QStringLiteral("QMenu"), QStringLiteral("Menu_MouseTracking"), 1), 0);
    QCOMPARE(config.styleHint(QStringLiteral("QMenuBar"), QStringLiteral("Menu_MouseTracking"), 1), 1);

    // Inactive and disabled fall back to the active brush, a group for all
    // roles to itself.
    StyleConfig::WidgetData data;
    data.palette[QPalette::Active].insert(QPalette::Window, QBrush(QColor(1, 2, 3)));
    data.palette[QPalette::All].insert(QPalette::Button, QBrush(QColor(4, 5, 6)));
    data.palette[QPalette::Disabled].insert(QPalette::Button, QBrush(QColor(7, 8, 9)));
    config.widgets.insert(QStringLiteral("Zarvel::RibbonBar"), data);
    const QPalette palette = config.getWidgetPalette(QStringLiteral("Zarvel::RibbonBar"));
    QCOMPARE(palette.color(QPalette::Inactive, QPalette::Window), QColor(1, 2, 3));
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Window), QColor(1, 2, 3));
    QCOMPARE(palette.color(QPalette::Active, QPalette::Button), QColor(4, 5, 6));
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Button), QColor(7, 8, 9));
    // Class palettes are installed under the class's meta-object name.
    QVERIFY(config.getPaletteList().contains(QStringLiteral("RibbonBar")));
    QVERIFY(!config.colorSubControl(QStringLiteral("RibbonBar"), QString(), QPalette::Active, QPalette::Window)
                 .isValid());

    config.clear();
    QVERIFY(config.widgets.isEmpty());
    QVERIFY(config.globalPixelMetrics.isEmpty());
}

void tst_CommonStyle::extendedEnumValues()
{
    // Values shared by every component library and style.
    QCOMPARE(uint(CommonStyle::PE_RibbonStatusBarItem), 0x0F000015u);
    QCOMPARE(uint(CommonStyle::CE_ToggleSwitch), 0xF0000011u);
    QCOMPARE(uint(CommonStyle::CC_GridHeaderTab), 0xF0000009u);
    QCOMPARE(uint(CommonStyle::SE_DockWidgetCustomButtonsRect), 0xF0000006u);
    QCOMPARE(uint(CommonStyle::PM_ToggleSwitchThumbSize), 0xF000000Bu);
    QCOMPARE(uint(CommonStyle::SH_ZarvelBegin), uint(CommonStyle::SH_RibbonStyledFrame));
    QCOMPARE(uint(CommonStyle::SH_RibbonEnd), uint(CommonStyle::SH_RibbonBackstageHideTabs));
    QCOMPARE(uint(CommonStyle::SH_WindowHasNativeBorder), 0xF0000009u);
    QCOMPARE(uint(CommonStyle::CT_GuideDiamond), 0xF0000006u);
    QCOMPARE(uint(CommonStyle::SP_NavigationBackButton), 0xF000000Bu);
    QCOMPARE(uint(CommonStyle::SC_GuideDiamondLeft), uint(QStyle::SC_TitleBarSysMenu));
    QCOMPARE(uint(CommonStyle::SC_GridHeaderMenu), uint(QStyle::SC_TitleBarSysMenu));
    QCOMPARE(uint(CommonStyle::SC_TitleBarBackButton), uint(QStyle::SC_TitleBarLabel) << 1);
}

void tst_CommonStyle::contextColors_data()
{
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
    QCOMPARE(result.isValid(), color.isValid());
    if (color.isValid()) {
        QCOMPARE(result, color);
        QCOMPARE(result.alpha(), 255);
    }
}

namespace {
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
    option.palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    option.palette.setColor(QPalette::HighlightedText, QColor(255, 0, 0));

    const QImage close = style.standardPixmap(QStyle::SP_TitleBarCloseButton, &option, nullptr).toImage();
    const QImage maximize = style.standardPixmap(QStyle::SP_TitleBarMaxButton, &option, nullptr).toImage();
    QCOMPARE(close.size(), QSize(16, 16));
    QVERIFY(opaquePixels(close) > 8);
    QVERIFY(opaquePixels(maximize) > 8);
    QVERIFY(close != maximize);

    // The glyph takes the text colour, and the highlighted text colour on hover.
    auto dominantColor = [](const QImage &image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255)
                    return QColor(image.pixel(x, y));
        return QColor();
    };
    QCOMPARE(dominantColor(close), QColor(0, 0, 255));
    option.state |= QStyle::State_MouseOver;
    QCOMPARE(dominantColor(style.standardPixmap(QStyle::SP_TitleBarCloseButton, &option, nullptr).toImage()),
             QColor(255, 0, 0));
}

void tst_CommonStyle::colorStatics()
{
    // Half the way to white, and half the way to black, of a grey.
    QCOMPARE(CommonStyle::lightColor(qRgb(0, 0, 0), 50), qRgb(127, 127, 127));
    QCOMPARE(CommonStyle::darkColor(qRgb(255, 255, 255), -50), qRgb(127, 127, 127));
    // No tint keeps a saturated colour.
    QCOMPARE(CommonStyle::lightColor(qRgb(255, 0, 0), 0), qRgb(255, 0, 0));
    QCOMPARE(CommonStyle::darkColor(qRgb(0, 0, 255), 0), qRgb(0, 0, 255));

    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 255));
    image.setPixel(1, 0, qRgba(0, 0, 0, 255));
    const QImage inverted = CommonStyle::invertColors(image);
    QCOMPARE(inverted.size(), image.size());
    QCOMPARE(inverted.pixel(0, 0), qRgba(245, 235, 225, 255));
    QCOMPARE(qAlpha(inverted.pixel(1, 0)), 0);

    // A pixel of the base colour takes the tone's hue; others stay.
    QImage source(2, 1, QImage::Format_ARGB32_Premultiplied);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 0, 255));
    const QImage adapted = CommonStyle::addaptColors(source, qRgb(255, 0, 0), qRgb(0, 255, 0), false);
    QCOMPARE(adapted.pixel(0, 0), qRgb(0, 255, 0));
    QCOMPARE(adapted.pixel(1, 0), qRgb(0, 0, 255));
}

void tst_CommonStyle::animationsFreedWithStyle()
{
    bool deleted = false;
    bool targetSetAtDelete = true;
    {
        CommonStyle style(QStringLiteral("Fusion"));
        QWidget *target = new QWidget;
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
    targetSetAtDelete = true;
    QWidget live;
    {
        CommonStyle style(QStringLiteral("Fusion"));
        CommonStylePrivate::get(&style)->startAnimation(new TrackedAnimation(&live, &deleted, &targetSetAtDelete));
    }
    QVERIFY(deleted);
    QVERIFY(!targetSetAtDelete);
}

void tst_CommonStyle::animationOfHiddenTargetEndsAtTick()
{
    CommonStyle style(QStringLiteral("Fusion"));
    CommonStylePrivate *d = CommonStylePrivate::get(&style);
    QWidget hidden;
    bool deleted = false;
    bool targetSet = false;
    d->startAnimation(new TrackedAnimation(&hidden, &deleted, &targetSet));
    QVERIFY(d->findAnimation(&hidden) != nullptr);

    // A hidden widget does not accept the update, which ends the animation.
    d->doTimer();
    QVERIFY(deleted);
    QCOMPARE(d->findAnimation(&hidden), nullptr);
    QVERIFY(!d->isAnimationTimerActive());

    // A new animation for the same target replaces the old one.
    bool firstDeleted = false;
    bool secondDeleted = false;
    d->startAnimation(new TrackedAnimation(&hidden, &firstDeleted, &targetSet));
    d->startAnimation(new TrackedAnimation(&hidden, &secondDeleted, &targetSet));
    QVERIFY(firstDeleted);
    QVERIFY(!secondDeleted);
    QCOMPARE(d->animationCount(), 1);
    d->stopAnimation(&hidden);
    QVERIFY(secondDeleted);
    QCOMPARE(d->animationCount(), 0);
}

int main(int argc, char *argv[])
{
    ensureStyleWithoutApplicationIsNull = CommonStyle::ensureStyle() == nullptr;
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    tst_CommonStyle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commonstyle.moc"
