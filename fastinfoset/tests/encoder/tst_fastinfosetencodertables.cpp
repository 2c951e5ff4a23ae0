// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include "encodertestsupport.h"

// Kept apart from the encoder's other tests: encoding and decoding more
// than a million table entries takes seconds.
class tst_FastInfosetEncoderTables : public QObject
{
    Q_OBJECT

private slots:
    void tablesStopAtTheFormatLimit();
};

void tst_FastInfosetEncoderTables::tablesStopAtTheFormatLimit()
{
    // Past 2^20 entries new chunks stay literals, references to the early
    // ones keep working and nothing throws; our decoder reads it all back.
    const int count = 1100000;
    QElapsedTimer timer;
    timer.start();
    Writer w;
    w.start(QStringLiteral("r"));
    QString expected;
    expected.reserve(count * 8);
    for (int i = 0; i < count; ++i) {
        const QString chunk = QString::number(i, 36) + QLatin1Char(' ');
        w.item([&](Encoder &e) { characters(e, chunk); });
        expected += chunk;
    }
    QCOMPARE(w.e.vocabulary()->characterContentChunk->size(), 1 << 20);
    const int before = w.e.recorder()->data.size() + w.e.outputLength();
    w.item([](Encoder &e) { characters(e, QString::number(1048575, 36) + QLatin1Char(' ')); });
    QCOMPARE(w.e.recorder()->data.size() + w.e.outputLength() - before, 4); // B8 0B FB EF
    w.item([](Encoder &e) { characters(e, QString::number(1048576, 36) + QLatin1Char(' ')); });
    w.item([](Encoder &e) { characters(e, QString::number(0, 36) + QLatin1Char(' ')); });
    expected += QString::number(1048575, 36) + QLatin1Char(' ') + QString::number(1048576, 36) + QLatin1Char(' ')
        + QString::number(0, 36) + QLatin1Char(' ');
    w.end();
    const QByteArray octets = w.finish();
    QVERIFY(octets.contains(hex("b8 0b fb ef 82 02") + QString::number(1048576, 36).toLatin1() + hex("20 a0 ff")));
    QCOMPARE(walk(octets), QStringLiteral("<r>%1</r>").arg(expected));
    qDebug() << "1.1 million chunks encoded and decoded in" << timer.elapsed() << "ms";
}

QTEST_MAIN(tst_FastInfosetEncoderTables)
#include "tst_fastinfosetencodertables.moc"
