// SPDX-License-Identifier: MIT
// The Visual Studio look's configuration is stored zstd-compressed. A damaged
// copy of it (garbled, truncated, not a zstd frame at all) must be refused by
// the configuration reader with a reason, leave the engine with nothing of
// the file, and paint on without crashing; the intact copy, packed the same
// way, must load, so that the refusals come from the damage alone.
#include <visualstudio2019style.h>
#include <visualstudio2019style_p.h>

#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qresource.h>
#include <QtCore/qscopeguard.h>
#include <QtCore/qendian.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qstyleoption.h>

namespace
{
const QString mapRoot = QStringLiteral("/damaged");
const QString folder = QStringLiteral(":/damaged/res/VisualStudio2019/");

enum Damage
{
    Intact,
    Garbled,
    Truncated,
    NotAFrame,
};

// The offset of the one zstd frame in the packed file.
qsizetype frameOffset(const QByteArray &packed)
{
    return packed.indexOf(QByteArray::fromHex("28b52ffd"));
}

QByteArray damaged(QByteArray packed, Damage damage)
{
    const qsizetype frame = frameOffset(packed);
    switch (damage) {
    case Intact:
        break;
    case Garbled:
        // Past the frame and block headers: the compressed content itself.
        for (qsizetype i = frame + 24; i < frame + 280 && i < packed.size(); ++i)
            packed[i] = char(packed.at(i) ^ 0x5A);
        break;
    case Truncated: {
        // The entry's size field (big endian, before the frame) now ends the
        // frame half way.
        uchar *size = reinterpret_cast<uchar *>(packed.data() + frame - 4);
        qToBigEndian<quint32>(qFromBigEndian<quint32>(size) / 2, size);
        break;
    }
    case NotAFrame:
        packed[frame] = char(0x29);
        break;
    }
    return packed;
}
} // namespace

class tst_VisualStudio2019Config : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QApplication::setStyle(QStringLiteral("Fusion")); }
    void damagedCopy_data();
    void damagedCopy();
};

void tst_VisualStudio2019Config::damagedCopy_data()
{
    QTest::addColumn<int>("damage");
    QTest::newRow("intact") << int(Intact);
    QTest::newRow("garbled") << int(Garbled);
    QTest::newRow("truncated") << int(Truncated);
    QTest::newRow("not a zstd frame") << int(NotAFrame);
}

void tst_VisualStudio2019Config::damagedCopy()
{
    QFETCH(int, damage);
    QFile file(QStringLiteral(CONFIG_RCC));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const QByteArray packed = file.readAll();
    QVERIFY(frameOffset(packed) > 4);
    const QByteArray data = damaged(packed, Damage(damage));
    QVERIFY(QResource::registerResource(reinterpret_cast<const uchar *>(data.constData()), mapRoot));
    const auto unregister = qScopeGuard([&data] {
        QResource::unregisterResource(reinterpret_cast<const uchar *>(data.constData()), mapRoot);
    });
    // The copy is stored compressed, as the library's own is.
    QVERIFY(QResource(folder + QStringLiteral("styleconfig.xml")).compressionAlgorithm()
            == QResource::ZstdCompression);

    auto *style = new VisualStudio2019Style;
    QApplication::setStyle(style);
    const StyleConfig &config = CommonStylePrivate::get(style)->config;
    QVERIFY(config.errorString().isEmpty());
    QVERIFY(!config.globalPalette.isEmpty());

    if (damage == Intact)
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    style->setStyleConfig(folder, QStringLiteral("Dark"));
    // The Dark theme's red close button of an MDI window, only in that theme.
    const auto darkClose = [style] {
        return CommonStylePrivate::get(style)->colorSubControl(QStringLiteral("QMdiSubWindow"),
                                                              QStringLiteral("TitleBarCloseButton"), QPalette::Active,
                                                              QPalette::Highlight);
    };
    if (damage == Intact) {
        QCOMPARE(config.errorString(), QString());
        QCOMPARE(darkClose(), QColor(0xFF0000));
        return;
    }

    QVERIFY2(config.errorString().contains(folder + QStringLiteral("styleconfig.xml")), qPrintable(config.errorString()));
    QVERIFY2(config.errorString().size() > (folder + QStringLiteral("styleconfig.xml")).size() + 12,
             qPrintable(config.errorString()));
    // Nothing of the damaged file, nor of the configuration before it.
    QVERIFY(config.globalPalette.isEmpty());
    QVERIFY(config.widgets.isEmpty());
    QVERIFY(config.globalPixelMetrics.isEmpty());
    QVERIFY(config.globalStyleHints.isEmpty());
    QVERIFY(darkClose() != QColor(0xFF0000));

    // The look paints on with the engine's defaults.
    QPushButton button(QStringLiteral("Build"));
    button.resize(120, 30);
    QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    button.render(&image);
    QVERIFY(image.pixel(60, 15) != 0u);

    // A good file afterwards loads again.
    style->setStyleConfig(QStringLiteral(":/res/VisualStudio2019/"), QStringLiteral("Dark"));
    QCOMPARE(config.errorString(), QString());
    QCOMPARE(darkClose(), QColor(0xFF0000));
}

QTEST_MAIN(tst_VisualStudio2019Config)
#include "tst_visualstudio2019config.moc"
