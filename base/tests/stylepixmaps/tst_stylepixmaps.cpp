// SPDX-License-Identifier: MIT
#include <commonstyle.h>
#include <commonstyle_p.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOption>

// Widgets named like the suite's classes, which live in the global namespace
// while the style files name them "Zarvel::" + class name.
class RibbonGallery : public QWidget
{
    Q_OBJECT
};

// Derives from the configured class without being configured itself, which shows which settings
// are inherited and which go by the exact class.
class RibbonGalleryPopup : public RibbonGallery
{
    Q_OBJECT
};

class DockTitleBar : public QWidget
{
    Q_OBJECT
};

class DockDocumentLayoutPanel : public QWidget
{
    Q_OBJECT
};

namespace
{
// The id under which the configuration files list the arrow and under which the pixmap caches
// store it. The spelling has to match in all of these places, so it must not be corrected here
// alone.
const QString arrowId = QStringLiteral("Image_ArowUpMenu");

// Brings a pixmap into one fixed format. QImage's comparison treats images of different formats as
// different, and the format behind a pixmap depends on the platform.
QImage argb(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}
} // namespace

// Each test makes its own style, mostly loads a small configuration written to a temporary folder,
// and then asks for metrics, palettes or pixmaps through QStyle or the style's private object.
// Styles from makeStyle are collected in m_styles and deleted by cleanup after each test, so
// widgets using them must be gone when the test function returns.
class tst_StylePixmaps : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void defaultConfigurationOnSuiteWidgets();
    void perClassSettingsFromFile();
    void setStyleConfigFailureLeavesNothing();
    void standardPixmapsByColourState();
    void standardPixmapOverrides();
    void defaultThemeKeepsStateColours();
    void dockWidgetsKeepBaseIcons();
    void drawWidgetPixmap();

private:
    // A configuration folder with the file of `theme` holding `body`.
    QString writeConfig(const QString &theme, const QString &body);
    CommonStyle *makeStyle();

    // Holds the folders of writeConfig for the whole run and removes them when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    int m_count = 0;
    // Guarded pointers, because a style can also be deleted by its owner; such an entry reads as
    // null.
    QList<QPointer<CommonStyle>> m_styles;
};

void tst_StylePixmaps::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The arrow must be compiled in as a resource. Checked here once, because otherwise the pixmap
    // tests would fail later with null pixmaps and no hint at the cause.
    QVERIFY(QFile::exists(QStringLiteral(":/res/Base/zvltest_arrow-9x9.png")));
}

void tst_StylePixmaps::cleanup()
{
    // Replaces the application style first. If a test installed its own style there, QApplication
    // owns it and deletes it at this point, before the collected ones go.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QPointer<CommonStyle> &style : std::as_const(m_styles))
        delete style.data();
    m_styles.clear();
}

// Wraps the body in a STYLE element and writes it into a new numbered folder, c1, c2 and so on, so
// configurations of different calls never overwrite each other. Returns the folder with a trailing
// slash, ready for appending file names, or a null string if the file can't be opened.
QString tst_StylePixmaps::writeConfig(const QString &theme, const QString &body)
{
    const QString prefix = m_dir.path() + QStringLiteral("/c%1/").arg(++m_count);
    QDir().mkpath(prefix);
    // The theme named "Default" is written under a file name of its own; other themes share
    // styleconfig.xml.
    QFile file(prefix
               + (theme == QLatin1String("Default") ? QStringLiteral("default_styleconfig.xml")
                                                    : QStringLiteral("styleconfig.xml")));
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE STYLE>\n<STYLE version=\"1.0\">%1</STYLE>\n")
                   .arg(body)
                   .toUtf8());
    // The file is flushed and closed when it goes out of scope here, so the caller can load it at
    // once.
    return prefix;
}

// The new style sits on top of a Fusion style. It stays registered for cleanup, so a caller that
// gives it to another owner has to take it off the list.
CommonStyle *tst_StylePixmaps::makeStyle()
{
    auto *style = new CommonStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    m_styles << style;
    return style;
}

// Loads no configuration, so the results come from what a newly constructed style brings along.
void tst_StylePixmaps::defaultConfigurationOnSuiteWidgets()
{
    CommonStyle *style = makeStyle();

    RibbonGallery gallery;
    QWidget plain;
    DockDocumentLayoutPanel panel;
    DockTitleBar titleBar;
    // Both flags are switched on beforehand so that the checks below prove that polishing clears
    // them; left at their defaults they would pass without any work by the style.
    titleBar.setAttribute(Qt::WA_Hover, true);
    titleBar.setAutoFillBackground(true);
    for (QWidget *w : { static_cast<QWidget *>(&gallery), &plain, static_cast<QWidget *>(&panel),
                        static_cast<QWidget *>(&titleBar) }) {
        w->setStyle(style);
        // The widgets are never shown, so polishing has to be requested explicitly.
        w->ensurePolished();
    }

    QVERIFY(gallery.testAttribute(Qt::WA_Hover));
    QVERIFY(!plain.testAttribute(Qt::WA_Hover));
    QVERIFY(panel.autoFillBackground());
    QVERIFY(!titleBar.testAttribute(Qt::WA_Hover));
    QVERIFY(!titleBar.autoFillBackground());

    QCOMPARE(style->pixelMetric(QStyle::PM_DockWidgetTitleMargin, nullptr, &titleBar), 1);
    // The metric belongs to CommonStyle's own enumeration and needs the cast to pass through
    // QStyle's signature.
    QCOMPARE(style->pixelMetric(QStyle::PixelMetric(CommonStyle::PM_ToggleSwitchThumbSize), nullptr, &plain), 2);
}

void tst_StylePixmaps::perClassSettingsFromFile()
{
    const QString prefix = writeConfig(
        QStringLiteral("Blue"),
        QStringLiteral("<widget className=\"Zarvel::RibbonGallery\"><palette theme=\"Blue\"><colors>"
                       "<color colorRole=\"Window\">#123456</color></colors></palette>"
                       "<pixelMetric><metric number=\"ToolBarItemSpacing\" scalableDpi=\"false\">9</metric>"
                       "</pixelMetric></widget>"));
    CommonStyle *style = makeStyle();
    style->setStyleConfig(prefix, QStringLiteral("Blue"));
    QApplication::setStyle(style);
    // QApplication::setStyle takes ownership, so the style leaves the list and is deleted when
    // cleanup installs the next application style.
    m_styles.removeAll(style);

    RibbonGallery gallery;
    RibbonGalleryPopup popup;
    QWidget plain;
    for (QWidget *w : { static_cast<QWidget *>(&gallery), static_cast<QWidget *>(&popup), &plain })
        w->ensurePolished();

    // Class palettes reach the class and what derives from it.
    QCOMPARE(gallery.palette().color(QPalette::Window), QColor(0x123456));
    QCOMPARE(popup.palette().color(QPalette::Window), QColor(0x123456));
    QVERIFY(plain.palette().color(QPalette::Window) != QColor(0x123456));

    // Metrics by the widget's own class only.
    QCOMPARE(style->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, &gallery), 9);
    QVERIFY(style->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, &popup) != 9);
    QVERIFY(style->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, &plain) != 9);
}

// Loads a valid file, overwrites it in place with a malformed one and loads again. Neither the old
// value 11 nor the 12 that precedes the error may remain.
void tst_StylePixmaps::setStyleConfigFailureLeavesNothing()
{
    CommonStyle *style = makeStyle();
    const QString good = writeConfig(
        QStringLiteral("T"),
        QStringLiteral("<global><pixelMetric><metric number=\"SplitterWidth\">11</metric></pixelMetric></global>"));
    style->setStyleConfig(good, QStringLiteral("T"));
    QCOMPARE(style->pixelMetric(QStyle::PM_SplitterWidth), 11);

    QFile broken(good + QStringLiteral("styleconfig.xml"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The second global element is opened but not closed, which makes the document malformed only
    // after the metric has been read.
    broken.write("<?xml version=\"1.0\"?><STYLE version=\"1.0\"><global><pixelMetric>"
                 "<metric number=\"SplitterWidth\">12</metric></pixelMetric><global></STYLE>");
    broken.close();
    // Must be announced before the call that warns. The test also fails if no matching warning
    // appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("was not loaded")));
    style->setStyleConfig(good, QStringLiteral("T"));
    // With no configured value left, the base style's width counts, but at least 3: a base width
    // of 1 gives 3, one of 5 stays 5.
    QCOMPARE(style->pixelMetric(QStyle::PM_SplitterWidth),
             qMax(style->baseStyle()->pixelMetric(QStyle::PM_SplitterWidth), 3));
    QVERIFY(CommonStylePrivate::get(style)->config.globalPixelMetrics.isEmpty());
}

void tst_StylePixmaps::standardPixmapsByColourState()
{
    const QString prefix = writeConfig(QStringLiteral("T"),
                                       QStringLiteral("<global><standardPixmap>"
                                                      "<colorState theme=\"T\" state=\"Black\">#102030</colorState>"
                                                      "<colorState theme=\"T\" state=\"Gray\">#A0B0C0</colorState>"
                                                      "<pixmap id=\"Image_ArowUpMenu\">zvltest_arrow-11x11.png</pixmap>"
                                                      "<pixmap id=\"Image_ArowUpMenu\">zvltest_arrow-9x9.png</pixmap>"
                                                      "</standardPixmap></global>"));
    CommonStyle *style = makeStyle();
    style->setStyleConfig(prefix, QStringLiteral("T"));
    CommonStylePrivate *d = CommonStylePrivate::get(style);
    QWidget widget;

    const QPixmap black = d->standardPixmap(arrowId, CommonStylePrivate::Black, &widget);
    const QPixmap gray = d->standardPixmap(arrowId, CommonStylePrivate::Gray, &widget);
    QVERIFY(!black.isNull());
    QVERIFY(!gray.isNull());
    QCOMPARE(black.size(), QSize(9, 9));

    // Opaque black takes the state's colour; everything else stays.
    const QImage b = argb(black);
    const QImage g = argb(gray);
    QVERIFY(b != g);
    // In the 9x9 arrow the top row is y = 9 / 4 = 2 and holds the single pixel x = 9 / 2 = 4, so
    // (4, 2) is opaque black in the source. The other probes are the transparent corner (0, 0),
    // the half-transparent pixel (0, 8) and the dark gray one (8, 8).
    QCOMPARE(b.pixel(4, 2), qRgba(0x10, 0x20, 0x30, 255));
    QCOMPARE(g.pixel(4, 2), qRgba(0xA0, 0xB0, 0xC0, 255));
    QCOMPARE(qAlpha(b.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(b.pixel(0, 8)), 128);
    QCOMPARE(b.pixel(8, 8), qRgba(0x40, 0x40, 0x40, 255));
    QCOMPARE(g.pixel(8, 8), qRgba(0x40, 0x40, 0x40, 255));

    // One cache per state, filled once.
    QCOMPARE(d->pixmapCache(CommonStylePrivate::Black).value(arrowId).cacheKey(), black.cacheKey());
    QCOMPARE(d->pixmapCache(CommonStylePrivate::Gray).value(arrowId).cacheKey(), gray.cacheKey());
    QVERIFY(black.cacheKey() != gray.cacheKey());
    // An equal cache key means the same pixmap data, so the second request was answered from the
    // cache and not coloured again.
    QCOMPARE(d->standardPixmap(arrowId, CommonStylePrivate::Black, &widget).cacheKey(), black.cacheKey());

    // States without a colour in this theme have nothing.
    QVERIFY(d->standardPixmap(arrowId, CommonStylePrivate::White, &widget).isNull());
    // A failed request leaves no null entry behind in the cache.
    QVERIFY(!d->pixmapCache(CommonStylePrivate::White).contains(arrowId));
    QVERIFY(d->standardPixmap(QStringLiteral("Image_Close"), CommonStylePrivate::Black, &widget).isNull());

    // Through QStyle: disabled or without option Gray, enabled Black.
    QCOMPARE(argb(style->standardPixmap(QStyle::SP_ArrowUp, nullptr, &widget)), g);
    QStyleOption option;
    option.state = QStyle::State_None;
    QCOMPARE(argb(style->standardPixmap(QStyle::SP_ArrowUp, &option, &widget)), g);
    option.state = QStyle::State_Enabled;
    QCOMPARE(argb(style->standardPixmap(QStyle::SP_ArrowUp, &option, &widget)), b);
    const QIcon icon = style->standardIcon(QStyle::SP_ArrowUp, &option, &widget);
    QCOMPARE(argb(icon.pixmap(QSize(9, 9))), b);

    // Another theme empties the caches and takes its colours.
    const QString other = writeConfig(
        QStringLiteral("U"),
        QStringLiteral("<global><standardPixmap><colorState theme=\"U\" state=\"Black\">#FF0000</colorState>"
                       "<pixmap id=\"Image_ArowUpMenu\">zvltest_arrow-9x9.png</pixmap>"
                       "</standardPixmap></global>"));
    style->setStyleConfig(other, QStringLiteral("U"));
    QCOMPARE(argb(d->standardPixmap(arrowId, CommonStylePrivate::Black, &widget)).pixel(4, 2), qRgb(255, 0, 0));
    // The new theme defines no Gray, so a pixmap here could only be a leftover of theme T.
    QVERIFY(d->standardPixmap(arrowId, CommonStylePrivate::Gray, &widget).isNull());
}

// A derived style's pixmaps count for its icons.
class ArrowStyle : public CommonStyle
{
public:
    using CommonStyle::CommonStyle;
    // Answers the up arrow with a green 5x5 square and leaves other pixmaps to CommonStyle.
    QPixmap standardPixmap(StandardPixmap sp, const QStyleOption *opt, const QWidget *w) const override
    {
        if (sp != SP_ArrowUp)
            return CommonStyle::standardPixmap(sp, opt, w);
        QPixmap pixmap(5, 5);
        pixmap.fill(Qt::green);
        return pixmap;
    }
};

// Calls standardIcon, which ArrowStyle does not override. The green pixel shows that it asks the
// virtual standardPixmap instead of going to the configuration directly.
void tst_StylePixmaps::standardPixmapOverrides()
{
    ArrowStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    const QImage icon = argb(style.standardIcon(QStyle::SP_ArrowUp).pixmap(QSize(5, 5)));
    QCOMPARE(icon.pixel(2, 2), qRgb(0, 255, 0));
}

void tst_StylePixmaps::defaultThemeKeepsStateColours()
{
    // Only the base configuration: no colour states, the base style answers.
    CommonStyle *style = makeStyle();
    QWidget widget;
    QStyleOption option;
    option.state = QStyle::State_Enabled;
    QCOMPARE(argb(style->standardPixmap(QStyle::SP_ArrowUp, &option, &widget)),
             argb(style->baseStyle()->standardPixmap(QStyle::SP_ArrowUp, &option, &widget)));

    // Loading "Default" after a theme keeps that theme's colours and caches.
    const QString prefix = writeConfig(
        QStringLiteral("T"),
        QStringLiteral("<global><standardPixmap><colorState theme=\"T\" state=\"Black\">#0000FF</colorState>"
                       "<pixmap id=\"Image_ArowUpMenu\">zvltest_arrow-9x9.png</pixmap>"
                       "</standardPixmap></global>"));
    style->setStyleConfig(prefix, QStringLiteral("T"));
    const QPixmap themed = style->standardPixmap(QStyle::SP_ArrowUp, &option, &widget);
    QCOMPARE(argb(themed).pixel(4, 2), qRgb(0, 0, 255));
    style->setStyleConfig(QStringLiteral(":/res/Base/"), QStringLiteral("Default"));
    // The same cache key, not merely the same colour, shows that the cached pixmap itself survived
    // the second load.
    QCOMPARE(style->standardPixmap(QStyle::SP_ArrowUp, &option, &widget).cacheKey(), themed.cacheKey());
}

void tst_StylePixmaps::dockWidgetsKeepBaseIcons()
{
    CommonStyle *style = makeStyle();
    QDockWidget dock;
    const QImage base
        = argb(style->baseStyle()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &dock).pixmap(QSize(16, 16)));
    QCOMPARE(argb(style->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &dock).pixmap(QSize(16, 16))), base);
    QCOMPARE(argb(style->standardPixmap(QStyle::SP_TitleBarCloseButton, nullptr, &dock)),
             argb(style->baseStyle()->standardPixmap(QStyle::SP_TitleBarCloseButton, nullptr, &dock)));
}

void tst_StylePixmaps::drawWidgetPixmap()
{
    const QString prefix
        = writeConfig(QStringLiteral("Single"),
                      QStringLiteral("<widget className=\"Zarvel::ToolTip\"><pixmaps>"
                                     "<pixmap theme=\"Single\" id=\"frame\">frame.png</pixmap></pixmaps></widget>"));
    // Two frames of 4x4 stacked in one image, red above blue.
    QImage source(4, 8, QImage::Format_ARGB32);
    source.fill(Qt::red);
    for (int y = 4; y < 8; ++y) {
        for (int x = 0; x < 4; ++x)
            source.setPixelColor(x, y, Qt::blue);
    }
    // The image has to exist in the configuration's folder before setStyleConfig is called, since
    // the file name there is relative to it.
    QVERIFY(source.save(prefix + QStringLiteral("frame.png")));
    CommonStyle *style = makeStyle();
    style->setStyleConfig(prefix, QStringLiteral("Single"));
    const CommonStylePrivate *d = CommonStylePrivate::get(style);

    QImage canvas(20, 20, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    // An unknown pixmap id and a class name without its namespace both return false and paint
    // nothing, as the white pixel confirms.
    QVERIFY(
        !d->drawWidgetPixmap(QStringLiteral("Zarvel::ToolTip"), QStringLiteral("back"), QRect(0, 0, 10, 10), &painter));
    QVERIFY(!d->drawWidgetPixmap(QStringLiteral("ToolTip"), QStringLiteral("frame"), QRect(0, 0, 10, 10), &painter));
    QCOMPARE(canvas.pixelColor(5, 5), QColor(Qt::white));

    // The last two arguments pick a frame: index 1 of 2 takes rows 4 to 7 of the source, which are
    // blue, and index 0 takes the red rows 0 to 3.
    QVERIFY(d->drawWidgetPixmap(QStringLiteral("Zarvel::ToolTip"), QStringLiteral("frame"), QRect(2, 2, 8, 8), &painter,
                                1, 2));
    QVERIFY(d->drawWidgetPixmap(QStringLiteral("Zarvel::ToolTip"), QStringLiteral("frame"), QRect(10, 10, 8, 8),
                                &painter, 0, 2));
    painter.end();
    // The first target covers 2 to 9 in both directions, so (1, 1) lies just outside it and must
    // stay white.
    QCOMPARE(canvas.pixelColor(1, 1), QColor(Qt::white));
    QCOMPARE(canvas.pixelColor(5, 5), QColor(Qt::blue));
    QCOMPARE(canvas.pixelColor(14, 14), QColor(Qt::red));
}

QTEST_MAIN(tst_StylePixmaps)
#include "tst_stylepixmaps.moc"
