// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include <QtCore/qhash.h>

#include <fastinfosetconstants.h>
#include <fastinfosethash_p.h>
#include <fastinfosetqname_p.h>

namespace
{
// FastInfosetHash is abstract; this exposes its construction arithmetic.
class PlainHash : public FastInfosetHash
{
public:
    PlainHash(int capacity, float loadFactor)
        : FastInfosetHash(capacity, loadFactor)
    { }
    void clear() override { }
    void setFixedHash(FastInfosetHash *, bool) override { }
    std::size_t footprint() const override { return 0; }
};
} // namespace

class tst_FastInfosetHash : public QObject
{
    Q_OBJECT

private slots:
    void construction_data();
    void construction();
    void hashHash_data();
    void hashHash();
    void growthDoublesAtThreshold();
    void loadIndexAndGet();
    void indexesRestartAfterClear();
    void manyEntries();
    void hostileResizeRefused();
    void growthStopsAtMaximum();
    void anchor();
    void fixedTable();
    void anchorOnFixedTable();
    void keysGivenAsCharacters();
    void charactersKeysAcrossClears();
    void qnameBuckets();
    void qnameManyNames();
    void qnameFixed();
    void wideCharCopiesKey();
    void stringTableCopiesKeys();
    void wideCharIndexesAndHostileArguments();
    void wideCharFixed();
    void keysOfOneHashToldApart();
};

void tst_FastInfosetHash::construction_data()
{
    QTest::addColumn<int>("initial");
    QTest::addColumn<float>("loadFactor");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<float>("effectiveLoad");
    QTest::addColumn<int>("threshold");
    QTest::newRow("default capacity ignores load") << 16 << 0.5f << 16 << 0.75f << 12;
    QTest::newRow("rounded to power of two") << 5 << 0.5f << 8 << 0.5f << 4;
    QTest::newRow("negative") << -3 << 0.75f << 1048576 << 0.75f << 786432;
    QTest::newRow("too large") << 5000000 << 0.75f << 1048576 << 0.75f << 786432;
    QTest::newRow("exactly the maximum") << 1048576 << 0.75f << 1048576 << 0.75f << 786432;
    QTest::newRow("zero load factor") << 4 << 0.0f << 4 << 0.75f << 3;
    QTest::newRow("negative load factor") << 4 << -1.0f << 4 << 0.75f << 3;
    QTest::newRow("zero capacity") << 0 << 0.75f << 1 << 0.75f << 0;
    QTest::newRow("one") << 1 << 0.75f << 1 << 0.75f << 0;
}

void tst_FastInfosetHash::construction()
{
    QFETCH(int, initial);
    QFETCH(float, loadFactor);
    QFETCH(int, capacity);
    QFETCH(float, effectiveLoad);
    QFETCH(int, threshold);
    const PlainHash hash(initial, loadFactor);
    QCOMPARE(hash.getCapacity(), capacity);
    QCOMPARE(hash.getLoadFactor(), effectiveLoad);
    QCOMPARE(hash.getThreshold(), threshold);
    QCOMPARE(hash.size(), 0);
}

void tst_FastInfosetHash::hashHash_data()
{
    QTest::addColumn<int>("input");
    QTest::addColumn<int>("output");
    QTest::newRow("0") << 0 << int(0xFF83EF00);
    QTest::newRow("1") << 1 << int(0xFF83CEE7);
    QTest::newRow("-1") << -1 << 0x21D6;
}

void tst_FastInfosetHash::hashHash()
{
    QFETCH(int, input);
    QFETCH(int, output);
    QCOMPARE(FastInfosetHash::hashHash(input), output);
    QCOMPARE(FastInfosetHash::indexFor(-8130816, 16), 0);
}

void tst_FastInfosetHash::growthDoublesAtThreshold()
{
    FastInfosetStringHash hash(4, 0.75f);
    hash.add("a");
    hash.add("b");
    hash.add("c");
    QCOMPARE(hash.bucketCount(), 4);
    hash.add("d");
    QCOMPARE(hash.bucketCount(), 8);
    QCOMPARE(hash.getThreshold(), 6);
    QCOMPARE(hash.size(), 4);
    for (const char *key : { "a", "b", "c", "d" })
        QVERIFY(hash.get(QString::fromLatin1(key)) >= 0);
}

void tst_FastInfosetHash::loadIndexAndGet()
{
    FastInfosetStringHash hash(16, 0.75f);
    QCOMPARE(hash.get("absent"), -1);
    QCOMPARE(hash.size(), 0);
    QCOMPARE(hash.loadIndex("x"), -1);
    QCOMPARE(hash.loadIndex("x"), 0);
    QCOMPARE(hash.get("x"), 0);
    QCOMPARE(hash.get("x"), 0); // served by the last hit
    QCOMPARE(hash.getCharacterCount(), 1);
    QCOMPARE(hash.getIndex(), 1);
    QCOMPARE(hash.getNextIndex(), 1);
    QCOMPARE(hash.getIndex(), 2);
    QVERIFY(FastInfosetStringHash::equal("ab", "ab"));
    QVERIFY(!FastInfosetStringHash::equal("ab", "abc"));
}

void tst_FastInfosetHash::indexesRestartAfterClear()
{
    FastInfosetStringHash hash(16, 0.75f);
    hash.loadIndex("a");
    hash.loadIndex("b");
    hash.loadIndex("c");
    QCOMPARE(hash.get("a"), 0);
    QCOMPARE(hash.get("b"), 1);
    QCOMPARE(hash.get("c"), 2);
    hash.clear();
    QCOMPARE(hash.size(), 0);
    QCOMPARE(hash.get("a"), -1); // the last hit must not survive the clear
    QCOMPARE(hash.getCharacterCount(), 0);
    hash.loadIndex("z");
    QCOMPARE(hash.get("z"), 0);
}

void tst_FastInfosetHash::manyEntries()
{
    FastInfosetStringHash hash(4, 0.75f);
    const int n = 50000;
    for (int i = 0; i < n; ++i)
        QCOMPARE(hash.loadIndex(QString::number(i)), -1);
    QCOMPARE(hash.size(), n);
    QCOMPARE(hash.bucketCount(), 131072); // 65536 slots hold 49152 before doubling
    for (int i = 0; i < n; ++i) {
        if (hash.get(QString::number(i)) != i)
            QFAIL(qPrintable(QStringLiteral("entry %1 lost").arg(i)));
    }
    QCOMPARE(hash.get(QString::number(n)), -1);

    // Cleared, the table reports a new one's capacity, starts with the
    // slots the entries before took (up to a limit), and grows again (past
    // its largest size too) in the memory it kept. Cleared for keeping, it
    // leaves its slots to the clear that follows, which must empty them.
    struct Round
    {
        int count;
        int step;
        bool keptBefore;
    };
    const QList<Round> rounds = { { 100000, 7, false }, { 3000, 11, true },  { 3000, 13, false },
                                  { 3000, 17, true },   { 70000, 19, true }, { 20, 3, false } };
    for (const auto &[count, step, keptBefore] : rounds) {
        if (keptBefore)
            hash.clearForKeeping();
        hash.clear();
        QCOMPARE(hash.bucketCount(), 4);
        QCOMPARE(hash.get(QString::number(0)), -1);
        for (int i = 0; i < count; ++i)
            QCOMPARE(hash.loadIndex(QString::number(qint64(i) * step)), -1);
        for (int i = 0; i < count; ++i) {
            if (hash.get(QString::number(qint64(i) * step)) != i)
                QFAIL(qPrintable(QStringLiteral("entry %1 of %2 lost").arg(i).arg(count)));
        }
        QCOMPARE(hash.get(QString::number(qint64(count) * step)), -1);
    }
    WideCharBufferHash chunks(4, 0.75f);
    for (const auto &[count, step, keptBefore] : rounds) {
        if (keptBefore)
            chunks.clearForKeeping();
        chunks.clear();
        QCOMPARE(chunks.bucketCount(), 4);
        for (int i = 0; i < count; ++i) {
            const QString text = QString::number(qint64(i) * step);
            QCOMPARE(chunks.loadIndex(text.constData(), 0, int(text.size())), -1);
        }
        for (int i = 0; i < count; ++i) {
            const QString text = QString::number(qint64(i) * step);
            if (chunks.get(text.constData(), 0, int(text.size())) != i)
                QFAIL(qPrintable(QStringLiteral("chunk %1 of %2 lost").arg(i).arg(count)));
        }
    }
}

void tst_FastInfosetHash::hostileResizeRefused()
{
    FastInfosetStringHash hash(4, 0.75f);
    hash.add("k");
    for (int capacity : { -1, 0, 1048577, std::numeric_limits<int>::max() }) {
        hash.resize(capacity);
        QCOMPARE(hash.bucketCount(), 4);
        QCOMPARE(hash.get("k"), 0);
    }
    FastInfosetQNameHash names(4, 0.75f);
    names.resize(-5);
    QCOMPARE(names.bucketCount(), 4);
    WideCharBufferHash chars(4, 0.75f);
    chars.resize(1 << 30);
    QCOMPARE(chars.bucketCount(), 4);
}

void tst_FastInfosetHash::growthStopsAtMaximum()
{
    FastInfosetStringHash hash(1048576, 0.75f);
    QCOMPARE(hash.bucketCount(), 1048576);
    hash.resize(2 * 1048576);
    QCOMPARE(hash.bucketCount(), 1048576);
    QCOMPARE(hash.getThreshold(), std::numeric_limits<int>::max());
    hash.add("still accepted");
    QCOMPARE(hash.get("still accepted"), 0);
    // It keeps finding and adding past as many entries as that capacity holds.
    for (int i = 1; i < 1048576 + 1000; ++i)
        QVERIFY(hash.loadIndex(QString::number(i)) == -1);
    QCOMPARE(hash.bucketCount(), 1048576);
    QCOMPARE(hash.get(QStringLiteral("1048999")), 1048999);
    QCOMPARE(hash.get("still accepted"), 0);

    // A character table keeps finding and adding past as many entries as
    // its largest capacity holds.
    WideCharBufferHash chars(1048576, 0.75f);
    const int count = 1048576 + 1000;
    char16_t key[5];
    const auto keyOf = [&key](int i) {
        for (int k = 0; k < 5; ++k)
            key[k] = char16_t(0x4E00 + ((i >> (5 * k)) & 31));
        return reinterpret_cast<const QChar *>(key);
    };
    for (int i = 0; i < count; ++i)
        QVERIFY(chars.loadIndex(keyOf(i), 0, 5) == -1);
    QCOMPARE(chars.bucketCount(), 1048576);
    QCOMPARE(chars.size(), count);
    for (int i : { 0, 1, 1048575, count - 1 })
        QCOMPARE(chars.get(keyOf(i), 0, 5), i);
}

void tst_FastInfosetHash::anchor()
{
    FastInfosetStringAnchorHash hash(FastInfoseXMLNamespacePrefixConst, 8, 0.75f);
    QCOMPARE(hash.size(), 1);
    QCOMPARE(hash.get("xml"), 0);
    QCOMPARE(hash.loadIndex("p"), -1);
    QCOMPARE(hash.get("p"), 1);
    hash.clear();
    QCOMPARE(hash.size(), 1);
    QCOMPARE(hash.get("xml"), 0);
    QCOMPARE(hash.get("p"), -1);
    hash.loadIndex("q");
    QCOMPARE(hash.get("q"), 1);

    // Entries placed after the anchor stay found once it is taken out.
    QStringList keys;
    for (int i = 0; i < 200; ++i)
        keys.append(QStringLiteral("k%1").arg(i));
    for (const QString &key : keys)
        QCOMPARE(hash.loadIndex(key), -1);
    hash.removeAnchorBucket();
    QVERIFY(!hash.hasAnchor());
    QCOMPARE(hash.size(), 201);
    QCOMPARE(hash.get("xml"), -1);
    QCOMPARE(hash.get("q"), 1);
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(hash.get(keys.at(i)), i + 2);
    hash.clear();
    hash.loadIndex("q");
    hash.removeAnchorBucket(); // nothing left to remove
    QCOMPARE(hash.size(), 1);
    hash.clear();
    QCOMPARE(hash.size(), 0);
}

void tst_FastInfosetHash::fixedTable()
{
    FastInfosetStringHash fixed(16, 0.75f);
    for (const char *key : { "f0", "f1", "f2", "f3", "f4" })
        fixed.loadIndex(QString::fromLatin1(key));
    FastInfosetStringHash hash(16, 0.75f);
    hash.loadIndex("own0");
    hash.loadIndex("own1");
    hash.setFixedHash(&fixed, false);
    QCOMPARE(hash.size(), 7);
    QCOMPARE(hash.getIndex(), 7);
    QCOMPARE(hash.loadIndex("new"), -1);
    QCOMPARE(hash.get("new"), 7);
    QCOMPARE(hash.get("f3"), 3);
    QCOMPARE(hash.loadIndex("f4"), 4); // found in the fixed table, not added
    QCOMPARE(hash.size(), 8);

    hash.clear();
    QCOMPARE(hash.getIndex(), 5);
    hash.setFixedHash(static_cast<FastInfosetStringHash *>(nullptr), false);
    QCOMPARE(hash.size(), 0);
    QCOMPARE(hash.get("f3"), -1);
}

void tst_FastInfosetHash::anchorOnFixedTable()
{
    FastInfosetStringAnchorHash fixed("xml", 8, 0.75f);
    fixed.loadIndex("a");
    FastInfosetStringAnchorHash hash("xml", 8, 0.75f);
    hash.setFixedHash(&fixed, true);
    // The fixed table gives up its anchor; its other entries keep their indexes.
    QVERIFY(!fixed.hasAnchor());
    QCOMPARE(fixed.size(), 1);
    QCOMPARE(hash.get("a"), 1);
    QCOMPARE(hash.get("xml"), 0);
    QCOMPARE(hash.size(), 2);
}

// A key given as characters is copied into the table's own blocks: the
// caller's characters may change or go at once, and the key is found both
// ways, numbered in turn with the keys given as strings, also past the end
// of a block.
void tst_FastInfosetHash::keysGivenAsCharacters()
{
    FastInfosetStringHash hash(16, 0.75f);
    QString buffer = QStringLiteral("value");
    hash.add(QStringView(buffer), FastInfosetStringHash::keyHash(QStringView(buffer)));
    buffer[0] = QLatin1Char('V');
    QCOMPARE(hash.get(QStringLiteral("value")), 0);
    QCOMPARE(hash.get(QStringView(buffer), FastInfosetStringHash::keyHash(QStringView(buffer))), -1);
    hash.add(QStringLiteral("string"));
    QCOMPARE(hash.get(QStringView(u"string"), FastInfosetStringHash::keyHash(QStringView(u"string"))), 1);

    // Some 25000 units: several blocks, keys of up to 40 units at their ends.
    QStringList keys;
    for (int i = 0; i < 2500; ++i)
        keys.append(QStringLiteral("k%1-").arg(i) + QString(i % 31, QLatin1Char('x')));
    for (const QString &key : std::as_const(keys)) {
        QString copy(key.constData(), key.size());
        hash.add(QStringView(copy), FastInfosetStringHash::keyHash(QStringView(copy)));
        copy.fill(QLatin1Char('#'));
    }
    QCOMPARE(hash.size(), 2502);
    int characters = 11;
    for (int i = 0; i < keys.size(); ++i) {
        const QString &key = keys.at(i);
        characters += int(key.size());
        QCOMPARE(hash.get(key), i + 2);
        QCOMPARE(hash.get(QStringView(key), FastInfosetStringHash::keyHash(QStringView(key))), i + 2);
    }
    QCOMPARE(hash.getCharacterCount(), characters);
    // A key one unit off, in length or in its last unit, is another key.
    QCOMPARE(hash.get(keys.last().chopped(1)), -1);
    QCOMPARE(hash.get(keys.last() + QLatin1Char('x')), -1);
    QCOMPARE(hash.get(keys.last().chopped(1) + QLatin1Char('y')), -1);
}

// After a clear the blocks are gone and no look-up may find their keys,
// through the last hit either; an anchor outlives the clears that release
// the blocks around it; keys of a fixed table given as characters are found
// through the table on top.
void tst_FastInfosetHash::charactersKeysAcrossClears()
{
    const auto add = [](FastInfosetStringHash &table, QStringView key) {
        table.add(key, FastInfosetStringHash::keyHash(key));
    };
    const auto get = [](FastInfosetStringHash &table, QStringView key) {
        return table.get(key, FastInfosetStringHash::keyHash(key));
    };
    FastInfosetStringHash hash(16, 0.75f);
    add(hash, u"a");
    QCOMPARE(get(hash, u"a"), 0); // now the last hit
    hash.clear();
    QCOMPARE(get(hash, u"a"), -1);
    QCOMPARE(hash.get(QStringLiteral("a")), -1);
    add(hash, u"b");
    add(hash, u"a");
    QCOMPARE(get(hash, u"b"), 0);
    QCOMPARE(get(hash, u"a"), 1);

    FastInfosetStringAnchorHash anchored(QStringLiteral("xml"), 8, 0.75f);
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 3000; ++i)
            add(anchored, QString::number(i * 7919 + round));
        QCOMPARE(get(anchored, u"xml"), 0);
        QCOMPARE(get(anchored, QString::number(2999 * 7919 + round)), 3000);
        if (round == 1)
            anchored.clearForKeeping();
        anchored.clear();
        QCOMPARE(anchored.size(), 1);
        QCOMPARE(get(anchored, u"xml"), 0);
        QCOMPARE(get(anchored, QString::number(round)), -1);
    }

    FastInfosetStringHash fixed(16, 0.75f);
    add(fixed, u"f0");
    add(fixed, u"f1");
    FastInfosetStringHash onTop(16, 0.75f);
    onTop.setFixedHash(&fixed, true);
    add(onTop, u"own");
    QCOMPARE(get(onTop, u"f1"), 1);
    QCOMPARE(get(onTop, u"own"), 2);
    QCOMPARE(onTop.get(QStringLiteral("f0")), 0);
}

namespace
{
int namePosition(const FastInfosetQNameHash &hash, const QString &namespaceURI, const QString &prefix,
                 const QString &localName, FastInfosetQNameHash::QNameHashBucket **own = nullptr)
{
    FastInfosetQNameHash::QNameHashBucket *bucket = nullptr;
    const int position
        = hash.position(namespaceURI, prefix, localName, FastInfosetQNameHash::keyHash(localName), &bucket);
    if (own)
        *own = bucket;
    return position;
}

const FastInfosetQName *addName(FastInfosetQNameHash &hash, const QString &namespaceURI, const QString &prefix,
                                const QString &localName)
{
    FastInfosetQNameHash::QNameHashBucket *own = nullptr;
    if (namePosition(hash, namespaceURI, prefix, localName, &own) >= 0)
        return nullptr;
    return hash.addName(own, FastInfosetQNameHash::keyHash(localName), prefix, namespaceURI, localName);
}
} // namespace

void tst_FastInfosetHash::qnameBuckets()
{
    FastInfosetQNameHash hash(16, 0.75f);
    FastInfosetQNameHash::QNameHashBucket *own = nullptr;
    QCOMPARE(namePosition(hash, QString(), QString(), "item", &own), -1);
    QVERIFY(!own);

    // The table keeps its own copy of the local name: the caller's string
    // may change in place once the call has returned.
    QString localName = QStringLiteral("item");
    const FastInfosetQName *item = addName(hash, QString(), QString(), localName);
    QVERIFY(item);
    localName[0] = u'x';
    QCOMPARE(item->localName(), QStringLiteral("item"));
    QCOMPARE(namePosition(hash, QString(), QString(), "item", &own), 0);
    QCOMPARE(own->count, 1);
    QCOMPARE(namePosition(hash, QString(), QString(), "xtem"), -1);

    // Another namespace of the local name joins its bucket.
    const FastInfosetQName *other = addName(hash, "urn:a", "a", "item");
    QCOMPARE(namePosition(hash, "urn:a", "a", "item", &own), 1);
    QCOMPARE(own->count, 2);
    QCOMPARE(own->name(1), other);
    QCOMPARE(other->localName(), QStringLiteral("item"));
    QCOMPARE(other->name(), QStringLiteral("a:item"));
    QCOMPARE(namePosition(hash, "urn:b", "a", "item"), -1);
    QCOMPARE(namePosition(hash, "urn:a", "b", "item"), -1);
    QCOMPARE(hash.size(), 1);
    QCOMPARE(hash.getIndex(), 2);

    // Local names of one hash are told apart by their texts, however many.
    FastInfosetQNameHash colliding(4, 0.75f);
    QList<const FastInfosetQName *> names;
    for (int i = 0; i < 100; ++i) {
        const QString name = QStringLiteral("n%1").arg(i);
        FastInfosetQNameHash::QNameHashBucket *bucket = nullptr;
        QCOMPARE(colliding.position(QString(), QString(), name, 7, &bucket), -1);
        QVERIFY(!bucket);
        names.append(colliding.addName(nullptr, 7, QString(), QString(), name));
    }
    for (int i = 0; i < 100; ++i) {
        FastInfosetQNameHash::QNameHashBucket *bucket = nullptr;
        QCOMPARE(colliding.position(QString(), QString(), QStringLiteral("n%1").arg(i), 7, &bucket), i);
        QCOMPARE(bucket->first, names.at(i));
    }
    QCOMPARE(colliding.ownBucket(u"n100", 7), nullptr);
}

void tst_FastInfosetHash::qnameManyNames()
{
    FastInfosetQNameHash hash(4, 0.75f);
    QList<const FastInfosetQName *> names;
    for (int i = 0; i < 2000; ++i)
        names.append(addName(hash, QString(), QString(), QStringLiteral("n%1").arg(i)));
    QCOMPARE(hash.size(), 2000);
    QVERIFY(hash.bucketCount() > 2000);
    // Growth moves slots, never buckets or names: what was made stays.
    for (int i = 0; i < 2000; ++i) {
        FastInfosetQNameHash::QNameHashBucket *own = nullptr;
        QCOMPARE(namePosition(hash, QString(), QString(), QStringLiteral("n%1").arg(i), &own), i);
        QCOMPARE(own->first, names.at(i));
    }

    // One local name under many prefixes: the bucket lists them in the
    // order they came, and a name stays where it was made while more are.
    FastInfosetQNameHash::QNameHashBucket *bucket = nullptr;
    namePosition(hash, QString(), QString(), "n0", &bucket);
    QList<const FastInfosetQName *> made;
    for (int i = 0; i < 300; ++i)
        made.append(addName(hash, QStringLiteral("urn:x"), QStringLiteral("p%1").arg(i), QStringLiteral("n0")));
    QCOMPARE(bucket->count, 301);
    for (int i = 0; i < 300; ++i) {
        QCOMPARE(bucket->name(i + 1), made.at(i));
        QCOMPARE(bucket->name(i + 1)->encodeIndex(), 2000 + i);
        QCOMPARE(bucket->name(i + 1)->name(), QStringLiteral("p%1:n0").arg(i));
        QCOMPARE(namePosition(hash, QStringLiteral("urn:x"), QStringLiteral("p%1").arg(i), "n0"), 2000 + i);
    }
    // The same local name under every pair of 20 prefixes and 20
    // namespaces, checked after each addition against the positions given
    // so far, with pairs never added (a prefix of one namespace asked with
    // another) not found.
    QHash<std::pair<QString, QString>, int> given;
    for (int n = 0; n < 20; ++n) {
        for (int p = 0; p < 20; ++p) {
            const QString uri = QStringLiteral("urn:y%1").arg(n);
            const QString prefix = QStringLiteral("q%1").arg((p + n) % 20);
            given.insert({ uri, prefix }, addName(hash, uri, prefix, QStringLiteral("n0"))->encodeIndex());
            for (const auto &[binding, position] : given.asKeyValueRange())
                QCOMPARE(namePosition(hash, binding.first, binding.second, "n0"), position);
            QCOMPARE(namePosition(hash, uri, QStringLiteral("p%1").arg(p), "n0"), -1);
            QCOMPARE(namePosition(hash, QStringLiteral("urn:z"), prefix, "n0"), -1);
        }
    }
    QCOMPARE(namePosition(hash, QString(), QString(), "n0"), 0);
    QCOMPARE(bucket->count, 701);
    hash.clear(); // releases the names; the sanitizer build checks no leak or double free
    QCOMPARE(hash.size(), 0);
    QCOMPARE(hash.getIndex(), 0);
    QCOMPARE(namePosition(hash, QString(), QString(), "n1"), -1);
    // Filled and cleared for keeping, then cleared: the names of the next
    // document take the positions a new table gives them.
    for (int i = 0; i < 2000; ++i)
        addName(hash, QString(), QString(), QStringLiteral("n%1").arg(i));
    hash.clearForKeeping();
    hash.clear();
    for (int i = 0; i < 1000; ++i) {
        const QString name = QStringLiteral("m%1").arg(i * 2);
        QCOMPARE(namePosition(hash, QString(), QString(), name), -1);
        QCOMPARE(addName(hash, QString(), QString(), name)->encodeIndex(), i);
    }
    for (int i = 0; i < 1000; ++i) {
        QCOMPARE(namePosition(hash, QString(), QString(), QStringLiteral("n%1").arg(i)), -1);
        QCOMPARE(namePosition(hash, QString(), QString(), QStringLiteral("m%1").arg(i * 2)), i);
    }
}

void tst_FastInfosetHash::qnameFixed()
{
    FastInfosetQNameHash fixed(16, 0.75f);
    addName(fixed, QString(), QString(), "shared");
    FastInfosetQNameHash hash(16, 0.75f);
    hash.setFixedHash(&fixed, true);
    QCOMPARE(hash.getIndex(), 1);
    FastInfosetQNameHash::QNameHashBucket *own = nullptr;
    QCOMPARE(namePosition(hash, QString(), QString(), "shared", &own), 0);
    QVERIFY(!own);

    // A name of the fixed table's local name in another namespace joins the
    // table on top, never the fixed table's bucket: it would outlive its
    // name there once the table on top is cleared.
    QVERIFY(addName(hash, "urn:a", "a", "shared"));
    QCOMPARE(namePosition(hash, "urn:a", "a", "shared", &own), 1);
    QVERIFY(own);
    QCOMPARE(fixed.ownBucket(u"shared", FastInfosetQNameHash::keyHash(u"shared"))->count, 1);
    QCOMPARE(namePosition(fixed, "urn:a", "a", "shared"), -1);
    QCOMPARE(namePosition(hash, QString(), QString(), "shared"), 0);

    hash.clear();
    QCOMPARE(hash.getIndex(), 1);
    QCOMPARE(namePosition(hash, "urn:a", "a", "shared"), -1);
    // The fixed table's names outlive a clear of the table on top.
    QCOMPARE(namePosition(hash, QString(), QString(), "shared"), 0);
    const FastInfosetQNameHash::QNameHashBucket *shared
        = fixed.ownBucket(u"shared", FastInfosetQNameHash::keyHash(u"shared"));
    QCOMPARE(shared->name(0)->localName(), QStringLiteral("shared"));
    QCOMPARE(shared->name(0)->encodeIndex(), 0);
}

void tst_FastInfosetHash::wideCharCopiesKey()
{
    WideCharBufferHash hash(16, 0.75f);
    QString buffer = QStringLiteral("xxabcyy");
    QCOMPARE(hash.loadIndex(buffer.constData(), 2, 3), -1);
    buffer[2] = QLatin1Char('Z');
    const QString abc = QStringLiteral("abc");
    QCOMPARE(hash.get(abc.constData(), 0, 3), 0);
    QCOMPARE(hash.get(buffer.constData(), 2, 3), -1);
    QCOMPARE(hash.getCharacterCount(), 3);
}

void tst_FastInfosetHash::stringTableCopiesKeys()
{
    // A string over raw data can change under anyone who holds it: the table
    // must have taken its own copy, whichever way the key came.
    char16_t units[] = u"alphabet betatron";
    const QString alphabet = QString::fromRawData(reinterpret_cast<const QChar *>(units), 8);
    const QString betatron = QString::fromRawData(reinterpret_cast<const QChar *>(units + 9), 8);
    FastInfosetStringHash hash(16, 0.75f);
    hash.add(alphabet);
    hash.add(QStringView(betatron), FastInfosetStringHash::keyHash(betatron));
    units[6] = u'E';
    units[15] = u'O';
    QCOMPARE(hash.get(QStringLiteral("alphabet")), 0);
    QCOMPARE(hash.get(QStringLiteral("betatron")), 1);
    QCOMPARE(hash.get(QStringLiteral("alphabEt")), -1);
    QCOMPARE(hash.get(QStringLiteral("betatrOn")), -1);
}

void tst_FastInfosetHash::wideCharIndexesAndHostileArguments()
{
    WideCharBufferHash hash(4, 0.75f);
    QStringList keys;
    for (int i = 0; i < 3000; ++i)
        keys.append(QStringLiteral("chunk %1").arg(i));
    for (const QString &key : keys)
        QCOMPARE(hash.loadIndex(key.constData(), 0, int(key.size())), -1);
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(hash.loadIndex(keys.at(i).constData(), 0, int(keys.at(i).size())), i);
    QCOMPARE(hash.size(), 3000);

    const QString key = QStringLiteral("abc");
    QCOMPARE(hash.loadIndex(key.constData(), 0, -5), -1);
    QCOMPARE(hash.loadIndex(key.constData(), -1, 2), -1);
    QCOMPARE(hash.loadIndex(nullptr, 0, 2), -1);
    QCOMPARE(hash.size(), 3000);

    // The empty key is a key like any other.
    QCOMPARE(hash.loadIndex(key.constData(), 0, 0), -1);
    QCOMPARE(hash.get(key.constData(), 1, 0), 3000);
    hash.clear();
    QCOMPARE(hash.size(), 0);
    QCOMPARE(hash.getCharacterCount(), 0);
}

void tst_FastInfosetHash::wideCharFixed()
{
    WideCharBufferHash fixed(16, 0.75f);
    const QString a = QStringLiteral("a"), b = QStringLiteral("b");
    fixed.loadIndex(a.constData(), 0, 1);
    WideCharBufferHash hash(16, 0.75f);
    hash.setFixedHash(&fixed, true);
    QCOMPARE(hash.loadIndex(a.constData(), 0, 1), 0);
    QCOMPARE(hash.loadIndex(b.constData(), 0, 1), -1);
    QCOMPARE(hash.get(b.constData(), 0, 1), 1);
}

// The slots hold a key's length and first four units: keys that share a
// hash (given here, so that every compare is made) are told apart by them
// and, past four units, by the rest of their characters; so too after the
// slots grow and, for an anchor, after a clear.
void tst_FastInfosetHash::keysOfOneHashToldApart()
{
    const int oneHash = 12345;
    QStringList keys{ QString(),
                      QStringLiteral("a"),
                      QStringLiteral("a") + QChar(0),
                      QStringLiteral("b"),
                      QStringLiteral("ab"),
                      QStringLiteral("ba"),
                      QStringLiteral("abc"),
                      QStringLiteral("abd"),
                      QStringLiteral("abcd"),
                      QStringLiteral("abce"),
                      QStringLiteral("abcde"),
                      QStringLiteral("abcdf"),
                      QStringLiteral("abcd") + QString(20, QLatin1Char('x')),
                      QStringLiteral("\u00e9"),
                      QStringLiteral("\U0001F600"),
                      QChar(0xFFFD) + QStringLiteral("bc"),
                      QStringLiteral("abc\u20ac1") };
    // Enough more for the slots to grow twice.
    for (int i = 0; i < 40; ++i)
        keys.append(QStringLiteral("abcd%1").arg(i));
    const QStringList absent{ QStringLiteral("c"),
                              QStringLiteral("ac"),
                              QStringLiteral("a") + QChar(0) + QChar(0),
                              QStringLiteral("abcdy"),
                              QStringLiteral("abcd") + QString(19, QLatin1Char('x')),
                              QStringLiteral("abcd") + QString(21, QLatin1Char('x')),
                              QStringLiteral("\U0001F601"),
                              QStringLiteral("abc\u20ac2"),
                              QStringLiteral("abcd40") };

    FastInfosetStringAnchorHash strings(QStringLiteral("anchor"), 4, 0.75f);
    WideCharBufferHash chunks(4, 0.75f);
    for (int i = 0; i < keys.size(); ++i) {
        const QString &key = keys.at(i);
        strings.add(QStringView(key), oneHash);
        chunks.addHashBucket(key.constData(), 0, int(key.size()), oneHash, i);
    }
    const auto check = [&] {
        for (int i = 0; i < keys.size(); ++i) {
            const QString copy(keys.at(i).constData(), keys.at(i).size());
            QCOMPARE(strings.get(QStringView(copy), oneHash), i + 1);
            QCOMPARE(chunks.get(copy.constData(), 0, int(copy.size()), oneHash), i);
        }
        for (const QString &key : absent) {
            QCOMPARE(strings.get(QStringView(key), oneHash), -1);
            QCOMPARE(chunks.get(key.constData(), 0, int(key.size()), oneHash), -1);
        }
    };
    check();
    if (QTest::currentTestFailed())
        return;
    // Found by its own hash, the anchor stays found through a clear, the
    // others are gone.
    const QString anchor = QStringLiteral("anchor");
    QCOMPARE(strings.get(QStringView(anchor), FastInfosetStringHash::keyHash(QStringView(anchor))), 0);
    strings.clear();
    chunks.clear();
    QCOMPARE(strings.get(QStringView(anchor), FastInfosetStringHash::keyHash(QStringView(anchor))), 0);
    QCOMPARE(strings.get(QStringView(keys.at(1)), oneHash), -1);
    QCOMPARE(chunks.get(keys.at(1).constData(), 0, 1, oneHash), -1);
}

QTEST_APPLESS_MAIN(tst_FastInfosetHash)
#include "tst_fastinfosethash.moc"
