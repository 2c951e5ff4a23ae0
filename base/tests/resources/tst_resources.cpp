// SPDX-License-Identifier: MIT
#include <zvlbaseresources_p.h>

#include <QtCore/QFile>
#include <QtCore/QResource>
#include <QtCore/QXmlStreamReader>
#include <QtGui/QFontDatabase>
#include <QtGui/QImage>
#include <QtTest/qtest.h>

// Checks the resource tree under :/res that the library embeds: listed paths open with content,
// indicator images match the size in their names, lookups respect case, and the style XML, fonts
// and stem constants hold the expected values. Slots ending in _data build rows, and Qt Test runs
// the slot of the same name once per row. The stems here and the sizes below are crossed to build
// two of those tables, 13 by 4 giving 52 images. The tree is shared by the whole process, so a
// slot that unregisters it has to register it again.
static const char *const IndicatorStems[] = {
    "group_option",
    "indicator_arrowdown",
    "indicator_arrowup",
    "indicator_menucheckmark",
    "indicator_shadedarrowdown",
    "indicator_shadedarrowleft",
    "indicator_shadedarrowright",
    "indicator_shadedarrowup",
    "qaccess_button",
    "titlebar_close",
    "titlebar_normal",
    "titlebar_pin",
    "titlebar_pinned",
};
// Side lengths in pixels. One more value here adds 13 paths, one per stem, and the literal 52 in
// filesOpen_data() must grow with it.
static const int IndicatorSizes[] = { 9, 11, 13, 18 };

// Qt Test runs the slots in declaration order, so the one that takes the tree away for a moment
// comes last.
class tst_Resources : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void filesOpen_data();
    void filesOpen();
    void indicatorImages_data();
    void indicatorImages();
    void pathsAreCaseSensitive_data();
    void pathsAreCaseSensitive();
    void defaultStyleConfig();
    void fonts_data();
    void fonts();
    void stemConstants();
    void registrationIsRepeatable();
};

void tst_Resources::filesOpen_data()
{
    QTest::addColumn<QString>("path");
    QStringList paths{
        QStringLiteral(":/res/Base/default_styleconfig.xml"),
        QStringLiteral(":/res/Fonts/FluentSystemIcons-Filled.ttf"),
        QStringLiteral(":/res/Fonts/FluentSystemIcons-Regular.ttf"),
        QStringLiteral(":/res/Fonts/FluentSystemIcons-Resizable.ttf"),
        QStringLiteral(":/res/Fonts/ZarvelMDL2Symbols.ttf"),
        QStringLiteral(":/res/acrylic_noise.png"),
        QStringLiteral(":/res/glass_background.png"),
        QStringLiteral(":/res/zarvel.png"),
        QStringLiteral(":/res/zarvelheader.png"),
        QStringLiteral(":/res/zarvellogo32x32.png"),
        QStringLiteral(":/res/zarvellogo64x64.png"),
    };
    // Both %2 marks are filled by the one arg(size), so "group_option" with 9 becomes
    // ":/res/Base/group_option-9x9.png".
    for (const char *stem : IndicatorStems)
        for (int size : IndicatorSizes)
            paths << QStringLiteral(":/res/Base/%1-%2x%2.png").arg(QLatin1String(stem)).arg(size);
    // 11 paths listed by hand plus 13 stems times 4 sizes. A stem or size added without updating
    // this count fails here, before any row exists.
    QCOMPARE(paths.size(), 11 + 52);
    for (const QString &path : paths)
        QTest::newRow(qPrintable(path)) << path;
}

// Found without any explicit registration: the tree is registered when the
// library is loaded.
void tst_Resources::filesOpen()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const QByteArray data = file.readAll();
    QVERIFY(!data.isEmpty());
    if (path.endsWith(QLatin1String(".png"))) {
        QImage image;
        QVERIFY(image.loadFromData(data, "PNG"));
        QVERIFY(!image.isNull());
    }
}

void tst_Resources::indicatorImages_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");
    for (const char *stem : IndicatorStems)
        for (int size : IndicatorSizes)
            QTest::addRow("%s-%d", stem, size)
                << QStringLiteral(":/res/Base/%1-%2x%2.png").arg(QLatin1String(stem)).arg(size) << size;
}

// Black on transparent, of the size the name says, with something drawn and
// something left clear.
void tst_Resources::indicatorImages()
{
    QFETCH(QString, path);
    QFETCH(int, size);
    // One pixel format for the checks below, whatever the PNG stores. A path that fails to load
    // gives a null image of size 0x0, which the size comparison catches.
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(size, size));
    int opaque = 0;
    int clear = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = image.pixel(x, y);
            // A fully clear pixel shows no colour, so it is counted and left out of the black
            // check.
            if (qAlpha(px) == 0) {
                ++clear;
                continue;
            }
            QVERIFY2(qRed(px) == 0 && qGreen(px) == 0 && qBlue(px) == 0,
                     qPrintable(QStringLiteral("colour at %1,%2").arg(x).arg(y)));
            // Soft edges with alpha from 1 to 200 must still be black but count neither as opaque
            // nor as clear.
            if (qAlpha(px) > 200)
                ++opaque;
        }
    }
    // The limits grow with the image: size 9 needs at least 4 opaque and 20 clear pixels, size 18
    // needs 9 and 81.
    QVERIFY(opaque >= size / 2);
    QVERIFY(clear >= size * size / 4);
}

void tst_Resources::pathsAreCaseSensitive_data()
{
    QTest::addColumn<QString>("path");
    // Each row is a path from filesOpen_data() with only the case of a letter or two changed, so a
    // lookup that succeeds here has ignored case.
    QTest::newRow("folder") << ":/res/base/default_styleconfig.xml";
    QTest::newRow("file") << ":/res/Base/Default_StyleConfig.xml";
    QTest::newRow("image") << ":/res/Base/Group_option-9x9.png";
    QTest::newRow("fonts folder") << ":/res/fonts/FluentSystemIcons-Filled.ttf";
    QTest::newRow("root image") << ":/res/Zarvel.png";
}

void tst_Resources::pathsAreCaseSensitive()
{
    QFETCH(QString, path);
    QVERIFY(!QFile::exists(path));
    QVERIFY(!QFile(path).open(QIODevice::ReadOnly));
}

void tst_Resources::defaultStyleConfig()
{
    QFile file(QStringLiteral(":/res/Base/default_styleconfig.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QLatin1String("STYLE"));
    QCOMPARE(xml.attributes().value(QLatin1String("version")), QLatin1String("1.0"));

    // Hashes make the comparison independent of element order, while a missing or an extra entry
    // still fails it.
    QHash<QString, QString> hover;
    QHash<QString, QString> autoFill;
    QHash<QString, QString> metrics; // "class/metric" -> value
    // Set by the latest global or widget start tag, so a metric is filed under whichever of the
    // two came last before it.
    QString owner;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("global")) {
            owner = QStringLiteral("global");
        } else if (xml.name() == QLatin1String("widget")) {
            owner = xml.attributes().value(QLatin1String("className")).toString();
            // Only attributes that are present are recorded, which keeps an explicit "false" apart
            // from an attribute left out.
            if (xml.attributes().hasAttribute(QLatin1String("hover")))
                hover.insert(owner, xml.attributes().value(QLatin1String("hover")).toString());
            if (xml.attributes().hasAttribute(QLatin1String("autoFillBackground")))
                autoFill.insert(owner, xml.attributes().value(QLatin1String("autoFillBackground")).toString());
        } else if (xml.name() == QLatin1String("metric")) {
            const QString name = xml.attributes().value(QLatin1String("number")).toString();
            QVERIFY(!xml.attributes().hasAttribute(QLatin1String("scalableDpi"))); // both scale with DPI
            // Reading the text moves the stream on to the end tag, so the attributes have to be
            // read before this.
            metrics.insert(owner + QLatin1Char('/') + name, xml.readElementText());
        }
    }
    // Malformed XML also ends the loop, because atEnd() turns true on an error. This check tells
    // that from a normal end.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));

    const QHash<QString, QString> expectedMetrics{
        { QStringLiteral("global/ToggleSwitchThumbSize"), QStringLiteral("2") },
        { QStringLiteral("Zarvel::DockTitleBar/DockWidgetTitleMargin"), QStringLiteral("1") },
    };
    QCOMPARE(metrics, expectedMetrics);
    const QHash<QString, QString> expectedHover{
        { QStringLiteral("Zarvel::RibbonGallery"), QStringLiteral("true") },
        { QStringLiteral("Zarvel::DockTitleBar"), QStringLiteral("false") },
    };
    QCOMPARE(hover, expectedHover);
    const QHash<QString, QString> expectedAutoFill{
        { QStringLiteral("Zarvel::DockDocumentLayoutPanel"), QStringLiteral("true") },
        { QStringLiteral("Zarvel::DockCentralPanel"), QStringLiteral("true") },
        { QStringLiteral("Zarvel::DockTitleBar"), QStringLiteral("false") },
    };
    QCOMPARE(autoFill, expectedAutoFill);
}

void tst_Resources::fonts_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("family");
    // Whether the file is stored with Zstandard compression inside the tree; only the resizable
    // font is.
    QTest::addColumn<bool>("compressed");
    QTest::newRow("filled") << ":/res/Fonts/FluentSystemIcons-Filled.ttf"
                            << "FluentSystemIcons-Filled" << false;
    QTest::newRow("regular") << ":/res/Fonts/FluentSystemIcons-Regular.ttf"
                             << "FluentSystemIcons-Regular" << false;
    QTest::newRow("resizable") << ":/res/Fonts/FluentSystemIcons-Resizable.ttf"
                               << "FluentSystemIcons-Resizable" << true;
    QTest::newRow("symbols") << ":/res/Fonts/ZarvelMDL2Symbols.ttf"
                             << "ZarvelMDL2Symbols" << false;
}

void tst_Resources::fonts()
{
    QFETCH(QString, path);
    QFETCH(QString, family);
    QFETCH(bool, compressed);
    // QResource shows how the entry is stored, which QFile would hide by unpacking it.
    const QResource resource(path);
    QVERIFY(resource.isValid());
    QCOMPARE(resource.compressionAlgorithm(), compressed ? QResource::ZstdCompression : QResource::NoCompression);

    // Loading by path gives -1 on failure. The font is removed at the end so that one row's family
    // is not left behind for the next.
    const int id = QFontDatabase::addApplicationFont(path);
    QVERIFY(id != -1);
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{ family });
    QFontDatabase::removeApplicationFont(id);
}

void tst_Resources::stemConstants()
{
    QCOMPARE(ZvlGroupOptionStem, QStringLiteral("group_option"));
    QCOMPARE(ZvlQAccessButtonStem, QStringLiteral("qaccess_button"));
    QCOMPARE(ZvlShadedArrowDownStem, QStringLiteral("indicator_shadedarrowdown"));
    QCOMPARE(ZvlShadedArrowUpStem, QStringLiteral("indicator_shadedarrowup"));
    // The smallest size stands for the set here; indicatorImages() covers the others.
    for (const QString &stem :
         { ZvlGroupOptionStem, ZvlQAccessButtonStem, ZvlShadedArrowDownStem, ZvlShadedArrowUpStem })
        QVERIFY(QFile::exists(QStringLiteral(":/res/Base/") + stem + QStringLiteral("-9x9.png")));
}

// A second registration (every style construction makes one) is ignored: the
// tree is there once, and one unregistration removes it until the next
// registration.
void tst_Resources::registrationIsRepeatable()
{
    const QString path = QStringLiteral(":/res/Base/default_styleconfig.xml");
    QCOMPARE(qInitResources_ZvlBaseResources(), 1);
    QCOMPARE(qInitResources_ZvlBaseResources(), 1);
    QVERIFY(QFile::exists(path));
    // Two registrations above, yet one cleanup is enough to make the path vanish: registrations
    // are not counted.
    QCOMPARE(qCleanupResources_ZvlBaseResources(), 1);
    QVERIFY(!QFile::exists(path));
    // Puts the tree back, as it was when the slot began.
    QCOMPARE(qInitResources_ZvlBaseResources(), 1);
    QVERIFY(QFile::exists(path));
}

QTEST_MAIN(tst_Resources)
#include "tst_resources.moc"
