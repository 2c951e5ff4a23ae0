// SPDX-License-Identifier: MIT
#include <ribbonglobal.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QResource>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/qtest.h>

// The largest difference of one channel between two images of one size, in
// colour steps of the non-premultiplied 8-bit channels.
static int largestChannelStep(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGBA8888);
    const QImage y = b.convertToFormat(QImage::Format_RGBA8888);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar *p = x.constScanLine(row);
        const uchar *q = y.constScanLine(row);
        for (int i = 0; i < x.width() * 4; ++i)
            largest = qMax(largest, qAbs(int(p[i]) - int(q[i])));
    }
    return largest;
}

class tst_RibbonResources : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void pathsExist_data();
    void pathsExist();
    void backIcon();
    void standardImages();
    void registration_data();
    void registration();
    void generatorReproduces();
};

void tst_RibbonResources::initTestCase()
{
    // Uses the library, so that it is loaded with its trees.
    QCOMPARE(QByteArray(getRibbonVersion()), QByteArray("8.0.1"));
}

void tst_RibbonResources::pathsExist_data()
{
    QTest::addColumn<QString>("path");
    for (const char *path :
         { ":/res/standard_images.png", ":/res/ribbonbackstageback_icon.png", ":/translations/ribbon/de_DE.qm",
           ":/translations/ribbon/fr_FR.qm", ":/translations/ribbon/it_IT.qm", ":/translations/ribbon/pl_PL.qm",
           ":/translations/ribbon/ru_RU.qm", ":/translations/ribbon/zh_CN.qm" })
        QTest::newRow(path) << QString::fromLatin1(path);
}

void tst_RibbonResources::pathsExist()
{
    QFETCH(QString, path);
    QVERIFY(QFile::exists(path));
    QVERIFY(QResource(path).uncompressedSize() > 0);
}

void tst_RibbonResources::backIcon()
{
    const QImage icon(QStringLiteral(":/res/ribbonbackstageback_icon.png"));
    QCOMPARE(icon.size(), QSize(35, 35));
    QVERIFY(icon.hasAlphaChannel());
    for (const QPoint corner : { QPoint(0, 0), QPoint(34, 0), QPoint(0, 34), QPoint(34, 34) })
        QCOMPARE(qAlpha(icon.pixel(corner)), 0);
    // The arrow: its shaft crosses the middle, its head points left, and
    // nothing is drawn above or below the shaft's right end.
    QCOMPARE(qAlpha(icon.pixel(17, 17)), 255);
    QCOMPARE(qAlpha(icon.pixel(10, 17)), 255);
    QCOMPARE(qAlpha(icon.pixel(26, 8)), 0);
    QCOMPARE(qAlpha(icon.pixel(26, 27)), 0);
}

void tst_RibbonResources::standardImages()
{
    const QImage strip(QStringLiteral(":/res/standard_images.png"));
    QVERIFY(!strip.isNull());
    QCOMPARE(strip.height(), 16);
    QCOMPARE(strip.width() % 16, 0);
    QVERIFY(strip.width() > 16);
}

void tst_RibbonResources::registration_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<void *>("init");
    QTest::addColumn<void *>("cleanup");
    QTest::newRow("images") << QStringLiteral(":/res/ribbonbackstageback_icon.png")
                            << reinterpret_cast<void *>(&qInitResources_ZvlRibbonResources)
                            << reinterpret_cast<void *>(&qCleanupResources_ZvlRibbonResources);
    QTest::newRow("translations") << QStringLiteral(":/translations/ribbon/de_DE.qm")
                                  << reinterpret_cast<void *>(&qInitResources_ZvlRibbonTranslations)
                                  << reinterpret_cast<void *>(&qCleanupResources_ZvlRibbonTranslations);
}

void tst_RibbonResources::registration()
{
    QFETCH(QString, path);
    QFETCH(void *, init);
    QFETCH(void *, cleanup);
    using Registration = int (*)();
    const auto initTree = reinterpret_cast<Registration>(init);
    const auto cleanupTree = reinterpret_cast<Registration>(cleanup);

    // A second registration of a registered tree adds nothing: one
    // unregistration then removes it.
    QCOMPARE(initTree(), 1);
    QVERIFY(QFile::exists(path));
    QCOMPARE(cleanupTree(), 1);
    QVERIFY(!QFile::exists(path));
    QCOMPARE(initTree(), 1);
    QVERIFY(QFile::exists(path));
}

void tst_RibbonResources::generatorReproduces()
{
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QProcess generator;
    generator.setProcessChannelMode(QProcess::ForwardedChannels);
    generator.start(
        QStringLiteral(ZVL_PYTHON3),
        { QStringLiteral(ZVL_SOURCE_DIR "/tools/gen_ribbon_images.py"), QStringLiteral("--out"), out.path() });
    QVERIFY(generator.waitForFinished(120000));
    QCOMPARE(generator.exitCode(), 0);

    for (const char *name : { "ribbonbackstageback_icon.png", "standard_images.png" }) {
        // The raster engine antialiases along a code path that depends on
        // the processor: an edge pixel may be one colour step off the
        // committed image drawn on another machine, and nothing more.
        const QImage drawn(out.filePath(QStringLiteral("ribbon/res/") + QLatin1String(name)));
        const QImage committed(QStringLiteral(ZVL_SOURCE_DIR "/ribbon/res/") + QLatin1String(name));
        QVERIFY2(!drawn.isNull(), name);
        QVERIFY2(!committed.isNull(), name);
        QCOMPARE(drawn.size(), committed.size());
        QCOMPARE(drawn.format(), committed.format());
        const int step = largestChannelStep(drawn, committed);
        QVERIFY2(step <= 1, qPrintable(QStringLiteral("%1: a channel is %2 steps off").arg(QLatin1String(name)).arg(step)));

        // The library embeds the committed file itself.
        QFile committedFile(QStringLiteral(ZVL_SOURCE_DIR "/ribbon/res/") + QLatin1String(name));
        QVERIFY2(committedFile.open(QIODevice::ReadOnly), name);
        QFile embedded(QStringLiteral(":/res/") + QLatin1String(name));
        QVERIFY2(embedded.open(QIODevice::ReadOnly), name);
        QVERIFY2(committedFile.readAll() == embedded.readAll(), name);
    }
}

QTEST_GUILESS_MAIN(tst_RibbonResources)
#include "tst_ribbonresources.moc"
