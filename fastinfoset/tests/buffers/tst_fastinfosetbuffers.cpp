// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include <fastinfosetalgorithmbuffer_p.h>
#include <fastinfosetqname_p.h>

// Exercises FastInfosetQName and the typed FastInfosetAlgorithmBuffer and compares the results
// with fixed values. The name tests look at the joined name, the stored indexes and the attribute
// id and hash; the buffer tests follow length, capacity and element access through adding,
// replacing, clearing and copying. QtTest runs a slot ending in _data first and then the slot of
// the same stem once per row. The tests build their own objects, so none depends on another having
// run.
class tst_FastInfosetBuffers : public QObject
{
    Q_OBJECT

private slots:
    void qualifiedName_data();
    void qualifiedName();
    void decoderIndexes();
    void attributeValues_data();
    void attributeValues();
    void elementSizes_data();
    void elementSizes();
    void growth();
    void setLengthGrowsInPowersOfTwo();
    void wrongKindIsIgnored();
    void typedRoundTrip();
    void copyKeepsContent();
    void byteData();
};

void tst_FastInfosetBuffers::qualifiedName_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("local");
    QTest::addColumn<QString>("qualified");
    QTest::newRow("no prefix") << QString() << "b"
                               << "b";
    QTest::newRow("prefix") << "a"
                            << "b"
                            << "a:b";
}

void tst_FastInfosetBuffers::qualifiedName()
{
    QFETCH(QString, prefix);
    QFETCH(QString, local);
    QFETCH(QString, qualified);
    // The four-argument form takes prefix, namespace, local name and encode index; with no decode
    // indexes passed, those three must read back as -1.
    const FastInfosetQName name(prefix, "urn:x", local, 7);
    QCOMPARE(name.name(), qualified);
    QCOMPARE(name.prefix(), prefix);
    QCOMPARE(name.localName(), local);
    QCOMPARE(name.namespaceURI(), QStringLiteral("urn:x"));
    QCOMPARE(name.encodeIndex(), 7);
    QCOMPARE(name.decodePrefixIndex(), -1);
    QCOMPARE(name.decodeNamespaceNameIndex(), -1);
    QCOMPARE(name.decodeLocalNameIndex(), -1);
}

void tst_FastInfosetBuffers::decoderIndexes()
{
    const FastInfosetQName empty;
    QCOMPARE(empty.encodeIndex(), -1);
    QCOMPARE(empty.attributeId(), 0);
    QCOMPARE(empty.attributeHash(), 0);
    QVERIFY(empty.name().isEmpty());

    // The namespace index is kept one higher than passed, 4 becoming 5, while the local index 7
    // stays as it is. No prefix index is passed, and 0 is expected for it.
    const FastInfosetQName name(QString(), "urn:x", "b", -1, 4, 7);
    QCOMPARE(name.decodePrefixIndex(), 0);
    QCOMPARE(name.decodeNamespaceNameIndex(), 5);
    QCOMPARE(name.decodeLocalNameIndex(), 7);
    QCOMPARE(name.encodeIndex(), -1);
}

void tst_FastInfosetBuffers::attributeValues_data()
{
    QTest::addColumn<int>("namespaceIndex");
    QTest::addColumn<int>("localIndex");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("hash");
    // The id is (namespace index + 1) * 2^20 + local index, here 5242887, and the hash is the id
    // modulo the table size 256. As 2^20 is a multiple of 256, the namespace drops out and the
    // hash is 7.
    QTest::newRow("namespace 4, local 7") << 4 << 7 << 5 * (1 << 20) + 7 << 7;
    QTest::newRow("no namespace, local 300") << -1 << 300 << 300 << 300 % 256;
    // The hash is 44 as in the row above, but the id is 1048876 instead of 300, so names that
    // share a hash still differ by id.
    QTest::newRow("same local, other namespace") << 0 << 300 << (1 << 20) + 300 << 300 % 256;
}

void tst_FastInfosetBuffers::attributeValues()
{
    QFETCH(int, namespaceIndex);
    QFETCH(int, localIndex);
    QFETCH(int, id);
    QFETCH(int, hash);
    FastInfosetQName name(QString(), QString(), "a", -1, namespaceIndex, localIndex);
    name.createAttributeValues(256);
    QCOMPARE(name.attributeId(), id);
    QCOMPARE(name.attributeHash(), hash);
}

void tst_FastInfosetBuffers::elementSizes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("elementSize");
    QTest::newRow("bool") << int(FastInfosetAlgorithmBuffer::KindBool) << 1;
    QTest::newRow("long") << int(FastInfosetAlgorithmBuffer::KindLong) << 8;
    QTest::newRow("short") << int(FastInfosetAlgorithmBuffer::KindShort) << 2;
    QTest::newRow("int") << int(FastInfosetAlgorithmBuffer::KindInt) << 4;
    QTest::newRow("byte") << int(FastInfosetAlgorithmBuffer::KindByte) << 1;
    QTest::newRow("float") << int(FastInfosetAlgorithmBuffer::KindFloat) << 4;
    QTest::newRow("double") << int(FastInfosetAlgorithmBuffer::KindDouble) << 8;
    QTest::newRow("unknown") << 42 << 1;
}

void tst_FastInfosetBuffers::elementSizes()
{
    QFETCH(int, kind);
    QFETCH(int, elementSize);
    FastInfosetAlgorithmBuffer buffer(static_cast<FastInfosetAlgorithmBuffer::Kind>(kind));
    QCOMPARE(buffer.elementSize(), elementSize);
    QCOMPARE(buffer.capacity(), 64);
    QCOMPARE(buffer.length(), 0);
    QCOMPARE(buffer.bufferSize(), 0);
}

void tst_FastInfosetBuffers::growth()
{
    FastInfosetAlgorithmBuffer buffer(FastInfosetAlgorithmBuffer::KindInt);
    for (int i = 0; i < 64; ++i)
        buffer.addIntChunk(i);
    QCOMPARE(buffer.capacity(), 64);
    // The 65th element no longer fits in 64 and doubles the capacity; the loop below shows that
    // growing kept the earlier values.
    buffer.addIntChunk(64);
    QCOMPARE(buffer.capacity(), 128);
    QCOMPARE(buffer.length(), 65);
    QCOMPARE(buffer.bufferSize(), 65 * 4);
    for (int i = 0; i < 65; ++i)
        QCOMPARE(buffer.intChunk(i), i);
}

void tst_FastInfosetBuffers::setLengthGrowsInPowersOfTwo()
{
    FastInfosetAlgorithmBuffer buffer(FastInfosetAlgorithmBuffer::KindByte);
    // 64 doubles to 128 and then to 256, the first capacity that holds 200. The clear below resets
    // the length but keeps that capacity.
    buffer.setLength(200);
    QCOMPARE(buffer.capacity(), 256);
    QCOMPARE(buffer.length(), 200);
    buffer.clear();
    QCOMPARE(buffer.capacity(), 256);
    QCOMPARE(buffer.length(), 0);
}

void tst_FastInfosetBuffers::wrongKindIsIgnored()
{
    FastInfosetAlgorithmBuffer buffer(FastInfosetAlgorithmBuffer::KindDouble);
    // A call for another kind must leave length and capacity as they were, with no conversion of 5
    // to 5.0.
    buffer.addIntChunk(5);
    buffer.addBoolChunk(true);
    buffer.addByteData(QByteArray("abc"));
    QCOMPARE(buffer.length(), 0);
    QCOMPARE(buffer.capacity(), 64);
    buffer.addDoubleChunk(2.5);
    QCOMPARE(buffer.length(), 1);
}

void tst_FastInfosetBuffers::typedRoundTrip()
{
    FastInfosetAlgorithmBuffer longs(FastInfosetAlgorithmBuffer::KindLong);
    // The value lies outside the 32-bit range, so a cut to int on the way in or out would show.
    longs.addLongChunk(Q_INT64_C(-9000000000));
    longs.setLongChunk(0, longs.longChunk(0) - 1);
    QCOMPARE(longs.longChunk(0), Q_INT64_C(-9000000001));

    FastInfosetAlgorithmBuffer shorts(FastInfosetAlgorithmBuffer::KindShort);
    shorts.addShortChunk(-2);
    QCOMPARE(shorts.shortChunk(0), short(-2));

    FastInfosetAlgorithmBuffer floats(FastInfosetAlgorithmBuffer::KindFloat);
    floats.addFloatChunk(1.5f);
    QCOMPARE(floats.floatChunk(0), 1.5f);

    FastInfosetAlgorithmBuffer bools(FastInfosetAlgorithmBuffer::KindBool);
    bools.addBoolChunk(true);
    bools.addBoolChunk(false);
    QCOMPARE(bools.boolChunk(0), true);
    QCOMPARE(bools.boolChunk(1), false);
    QCOMPARE(bools.bufferPtr()[0], (unsigned char)1);
}

void tst_FastInfosetBuffers::copyKeepsContent()
{
    FastInfosetAlgorithmBuffer buffer(FastInfosetAlgorithmBuffer::KindDouble);
    for (int i = 0; i < 70; ++i)
        buffer.addDoubleChunk(i / 2.0);
    FastInfosetAlgorithmBuffer copy(buffer);
    FastInfosetAlgorithmBuffer assigned(FastInfosetAlgorithmBuffer::KindBool);
    assigned = buffer;
    // Changing the source after both copies proves that the storage is not shared: they must keep
    // 3 / 2.0 = 1.5 at index 3. The grown capacity of 128 is carried over too, and the assigned
    // buffer gives up its own KindBool.
    buffer.setDoubleChunk(3, -1.0);
    for (const FastInfosetAlgorithmBuffer *b : { &copy, &assigned }) {
        QCOMPARE(b->kind(), FastInfosetAlgorithmBuffer::KindDouble);
        QCOMPARE(b->length(), 70);
        QCOMPARE(b->capacity(), 128);
        QCOMPARE(b->doubleChunk(3), 1.5);
        QCOMPARE(b->doubleChunk(69), 34.5);
    }
}

void tst_FastInfosetBuffers::byteData()
{
    FastInfosetAlgorithmBuffer buffer(FastInfosetAlgorithmBuffer::KindByte);
    buffer.addByteData(QByteArray("hello"));
    QCOMPARE(buffer.length(), 5);
    // Byte data sets the capacity to the exact size instead of keeping the starting 64.
    QCOMPARE(buffer.capacity(), 5);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(buffer.bufferPtr()), buffer.bufferSize()), QByteArray("hello"));

    // From an empty array the buffer must still grow to what is needed.
    buffer.addByteData(QByteArray());
    // The new array replaces the old content instead of being appended, so the capacity falls to
    // 0. Doubling alone would stay at 0, hence the checks below on adding an element and on
    // setLength.
    QCOMPARE(buffer.capacity(), 0);
    QVERIFY(buffer.bufferPtr() != nullptr);
    buffer.addByteChunk('x');
    QCOMPARE(buffer.length(), 1);
    QVERIFY(buffer.capacity() >= 1);
    QCOMPARE(buffer.byteChunk(0), (unsigned char)'x');
    buffer.setLength(10);
    QVERIFY(buffer.capacity() >= 10);
}

QTEST_APPLESS_MAIN(tst_FastInfosetBuffers)
#include "tst_fastinfosetbuffers.moc"
