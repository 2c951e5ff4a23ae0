// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include <fastinfosetblockstore_p.h>
#include <fastinfosetconstants.h>
#include <fastinfosetexception_p.h>
#include <fastinfosetqname_p.h>
#include <fastinfosetstringarena_p.h>
#include <fastinfosetvector_p.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
// The code and text of the exception that f throws, or code 0 when it throws none.
std::pair<int, QString> thrownBy(const std::function<void()> &f)
{
    // Only the codec's own exception is turned into a result. An exception of another type passes
    // through to the calling test.
    try {
        f();
    } catch (const FastInfosetException &e) {
        return { e.code, e.message };
    }
    return { 0, QString() };
}
} // namespace

// The class has no fields: its slots build the tables they check, so they can run alone and in any
// order. A slot with a matching _data function runs once for each row that function adds.
class tst_FastInfosetVector : public QObject
{
    Q_OBJECT

private slots:
    void stringVectorGrowthAndLimit();
    void stringVectorAddReturnsSize();
    void stringVectorClear_data();
    void stringVectorClear();
    void stringVectorEntriesFromCharacters_data();
    void stringVectorEntriesFromCharacters();
    void positionsPastTheTableRefused();
    void stringVectorOnFixed();
    void prefixVectorPredeclared();
    void duplicateDeclarationAndShadowing();
    void nestedScopesWithTexts();
    void prefixesOfNamespace();
    void clearDeclarationIds();
    void clearAllRestoresPredeclared();
    void prefixVectorGrowsScopes();
    void pools();
    void blockStoreMakesAndDestroysWhatIsTaken();
    void arenaStringsOutliveTheArena();
    void arenaStringsChangeAlone();
    void qualifiedNameVectorGrowsFromEmpty();
    void qualifiedNameVectorLimit();
    void stringBufferReferences();
    void stringBufferCharacterLimit();
    void stringBufferReservedChunk();
};

// Fills a table up to its limit and notes the slot count whenever it changes, which makes the
// growth steps visible without looking inside the table.
void tst_FastInfosetVector::stringVectorGrowthAndLimit()
{
    FastInfosetStringVector vector(10, 256, true);
    QCOMPARE(vector.slotCount(), 10);
    QList<int> counts;
    for (int i = 0; i < 256; ++i) {
        vector.add(QString::number(i));
        if (counts.isEmpty() || counts.last() != vector.slotCount())
            counts.append(vector.slotCount());
    }
    // A full table goes to size * 3 / 2 + 1 in integer arithmetic: 10 gives 16, 25 gives 38, 133
    // gives 200. The last step would be 301 and is cut to the limit of 256.
    QCOMPARE(counts, QList<int>({ 10, 16, 25, 38, 58, 88, 133, 200, 256 }));
    const auto error = thrownBy([&] { vector.add("one too many"); });
    QCOMPARE(error.first, int(FastInfoset::FSIMiscError));
    QCOMPARE(error.second, FastInfosetVectorMaxCapacityErrorString);
    // The refused entry must change nothing: the size stays at the limit and the last entry can
    // still be read.
    QCOMPARE(vector.getSize(), 256);
    QCOMPARE(vector.get(255), QStringLiteral("255"));
}

// add() returns the size after adding, so a new entry's position is the returned value less one.
// The prefix tests below build on this when they turn a result into a position.
void tst_FastInfosetVector::stringVectorAddReturnsSize()
{
    FastInfosetStringVector vector(10, FastInfosetValueVectorMaxCapacityConst, false);
    QCOMPARE(vector.add("a"), 1);
    QCOMPARE(vector.add("b"), 2);
    QCOMPARE(vector.get(0), QStringLiteral("a"));
    QCOMPARE(vector.get(1), QStringLiteral("b"));
}

// The flag goes to the table's constructor and decides what clear() does with the strings in the
// slots it gives up.
void tst_FastInfosetVector::stringVectorClear_data()
{
    QTest::addColumn<bool>("clearStrings");
    QTest::addColumn<QString>("left");
    QTest::newRow("keep strings") << false << "old";
    QTest::newRow("clear strings") << true << QString();
}

// The size drops to 0 with either flag, so the difference shows only in the complete vector, which
// exposes slots beyond the entries in use.
void tst_FastInfosetVector::stringVectorClear()
{
    QFETCH(bool, clearStrings);
    QFETCH(QString, left);
    FastInfosetStringVector vector(10, 100, clearStrings);
    vector.add("old");
    vector.clear();
    QCOMPARE(vector.getSize(), 0);
    // QCOMPARE holds a null and an empty QString equal, so this row tells "old" from no text but
    // not null from empty.
    QCOMPARE(vector.getCompleteVector().at(0), left);
    QCOMPARE(vector.add("new"), 1);
    QCOMPARE(vector.get(0), QStringLiteral("new"));
}

void tst_FastInfosetVector::stringVectorEntriesFromCharacters_data()
{
    QTest::addColumn<bool>("clearStrings");
    QTest::newRow("keep strings") << false;
    QTest::newRow("clear strings") << true;
}

void tst_FastInfosetVector::stringVectorEntriesFromCharacters()
{
    QFETCH(bool, clearStrings);
    // Entries from characters the caller reuses at once, as a decoder does
    // with its buffer: short ones over several of the table's blocks, long
    // ones, empty and null ones, among entries given as strings.
    QList<QString> expected;
    // The three special kinds come round every 500 entries. Long ones are at 7, 507 and so on to
    // 2507, with lengths from 1507 to 4007, which still fit the scratch buffer of 4096. Empty ones
    // follow at 8 and null ones at 9 of the same rounds.
    for (int i = 0; i < 3000; ++i) {
        if (i % 500 == 7)
            expected << QString(1500 + i, QLatin1Char('a' + i % 26));
        else if (i % 500 == 8)
            expected << QString(QLatin1String(""));
        else if (i % 500 == 9)
            expected << QString();
        else
            expected << QStringLiteral("value %1").arg(i);
    }
    FastInfosetStringVector vector(10, FastInfosetValueVectorMaxCapacityConst, clearStrings);
    // One buffer, written over after every entry, as a decoder's.
    std::vector<QChar> scratch(4096);
    QList<QStringView> views;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const QString &entry = expected.at(i);
        // Every third entry goes in as a string, the others as characters. As 500 is not a
        // multiple of 3, the special kinds take both ways: the null entry at 9 is added as a
        // string, the one at 509 as characters.
        if (i % 3 == 0) {
            QCOMPARE(vector.add(entry), int(i) + 1);
        } else {
            std::copy(entry.cbegin(), entry.cend(), scratch.begin());
            // A null entry needs a null view. A view of length 0 on the scratch buffer has a data
            // pointer and would count as empty, not null.
            const QStringView characters = entry.isNull() ? QStringView() : QStringView(scratch.data(), entry.size());
            QCOMPARE(vector.add(characters), int(i) + 1);
            // Had the table kept a pointer to the caller's buffer instead of its own characters,
            // the entry would now read as '#' signs.
            std::fill(scratch.begin(), scratch.end(), QLatin1Char('#'));
        }
        // The view is taken now and compared only after all 3000 entries are in, so it has to
        // survive the growth in between.
        views << vector.view(int(i));
    }
    // Each view still shows its entry after the table grew past it, and the
    // strings made from them are equal, null and empty alike.
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(views.at(i), QStringView(expected.at(i)));
        // Equal text is not enough here: the same address shows that the stored characters have
        // not moved since the entry was added.
        QCOMPARE(vector.view(int(i)).data(), views.at(i).data());
        QCOMPARE(vector.get(int(i)), expected.at(i));
        // Checked apart from the text, because the comparison above holds null and empty strings
        // equal.
        QCOMPARE(vector.get(int(i)).isNull(), expected.at(i).isNull());
    }
    // The complete vector may have more slots than entries, so only its front part is compared.
    QCOMPARE(vector.getCompleteVector().mid(0, expected.size()), expected);
    // After a clear a kept entry is still in the complete vector, and a new
    // entry from characters takes its slot with nothing of it left.
    vector.clear();
    QCOMPARE(vector.getSize(), 0);
    // Slot 1 held "value 1", which went in as characters, so this covers what clear() leaves of an
    // entry not given as a string.
    QCOMPARE(vector.getCompleteVector().at(1), clearStrings ? QString() : expected.at(1));
    const QString fresh = QStringLiteral("new");
    QCOMPARE(vector.add(QStringView(fresh)), 1);
    // The new text is shorter than the old "value 1" in this slot, so leftover characters would
    // show in the result.
    QCOMPARE(vector.add(QStringView(fresh).left(2)), 2);
    QCOMPARE(vector.get(0), QStringLiteral("new"));
    QCOMPARE(vector.get(1), QStringLiteral("ne"));
    // Position 2 still has a slot from before the clear, but reads are bounded by the size, now 2,
    // not by the slots.
    QCOMPARE(thrownBy([&] { vector.view(2); }).first, int(FastInfoset::FSIIllegalStateError));
}

// An unusable position must be reported as an illegal state by all four table types, for reads as
// well as for scope changes.
void tst_FastInfosetVector::positionsPastTheTableRefused()
{
    FastInfosetStringVector strings(10, 100, true);
    strings.add("only");
    FastInfosetPrefixVector prefixes(10, 100);
    QualifiedNameVector names(10, 100);
    FastInfosetStringBuffer chunks(10, 100, 16, 1000);
    // The calls are collected first and run one by one below, so that each gets its own try block.
    // They refer to the local tables, which outlive the list.
    const QList<std::function<void()>> reads = {
        [&] { strings.get(1); },
        [&] { strings.get(-1); },
        [&] { strings.get(5); }, // a slot exists, but holds no entry
        [&] { prefixes.get(0); },
        [&] { names.get(0); },
        [&] { chunks.getString(0); },
        [&] { prefixes.scope(12); },
        [&] { prefixes.pushScope(20, 0); },
        [&] { prefixes.popScope(-2); },
    };
    for (const auto &read : reads)
        QCOMPARE(thrownBy(read).first, int(FastInfoset::FSIIllegalStateError));
}

// With a fixed table set, its entries take the first positions and the table's own follow: "f0"
// and "f1" are 0 and 1, and "own" becomes 2, so add() returns 3.
void tst_FastInfosetVector::stringVectorOnFixed()
{
    FastInfosetStringVector fixed(10, 100, false);
    fixed.add("f0");
    fixed.add("f1");
    FastInfosetStringVector vector(10, 100, false);
    vector.add("gone");
    // The "gone" entry added before is dropped by this call; otherwise the size would be 3.
    vector.setFixedVector(&fixed, true);
    QCOMPARE(vector.getSize(), 2);
    QCOMPARE(vector.get(1), QStringLiteral("f1"));
    QCOMPARE(vector.add("own"), 3);
    QCOMPARE(vector.get(2), QStringLiteral("own"));
    // A clear removes only the table's own entries, so the size falls back to the 2 fixed ones and
    // not to 0.
    vector.clear();
    QCOMPARE(vector.getSize(), 2);
    QCOMPARE(vector.get(0), QStringLiteral("f0"));
    vector.setFixedVector(static_cast<FastInfosetStringVector *>(nullptr), true); // changes nothing
    QCOMPARE(vector.getSize(), 2);
}

// The "xml" binding exists from construction at prefix position 0, yet getSize() is 0, as it
// counts only added entries. Scope slots are one above the prefix position: slot 1 belongs to
// "xml", and slot 0 to the default namespace, unbound here.
void tst_FastInfosetVector::prefixVectorPredeclared()
{
    FastInfosetPrefixVector vector(10, FastInfosetValueVectorMaxCapacityConst);
    QCOMPARE(vector.getNamespaceFromPrefix("xml"), FastInfoseXMLNamespaceNameConst);
    QCOMPARE(vector.getPrefixFromNamespace(FastInfoseXMLNamespaceNameConst), FastInfoseXMLNamespacePrefixConst);
    QCOMPARE(vector.scope(1), 1);
    QCOMPARE(vector.scope(0), 0);
    QCOMPARE(vector.getSize(), 0);
    QVERIFY(vector.getNamespaceFromPrefix("p").isNull());
    const QString &unbound = vector.getPrefixFromNamespace("urn:unbound");
    // The addresses are compared, not the texts: the lookup returns a reference, and for an
    // unbound namespace it must be the shared empty string itself.
    QCOMPARE(&unbound, &emptyXMLString());
}

// The declaration id stands for one element. A second binding of a prefix under the same id is a
// duplicate and is refused; under another id it shadows the first until it is popped.
void tst_FastInfosetVector::duplicateDeclarationAndShadowing()
{
    FastInfosetPrefixVector vector(10, FastInfosetValueVectorMaxCapacityConst);
    vector.pushScope(0, 3);
    // A scope slot holds the namespace index plus one, which leaves 0 free to mean unbound. Index
    // 3 therefore reads as 4.
    QCOMPARE(vector.scope(1), 4);
    const auto error = thrownBy([&] { vector.pushScope(0, 4); });
    QCOMPARE(error.first, int(FastInfoset::FSIMiscError));
    QCOMPARE(error.second, FastInfosetDuplicateNamespaceAttributeString);
    // The refused push must leave the earlier binding in force.
    QCOMPARE(vector.scope(1), 4);

    vector.setDeclarationId(vector.declarationId() + 1); // the next element
    vector.pushScope(0, 4);
    QCOMPARE(vector.scope(1), 5);
    // Pops go back through the bindings in reverse order: 5, then 4, then 1.
    vector.popScope(0);
    QCOMPARE(vector.scope(1), 4);
    vector.popScope(0);
    QCOMPARE(vector.scope(1), 1); // back to the predeclared binding
}

// Binds by text as well as by index, so that lookups in both directions can be followed through an
// inner element that redeclares a prefix.
void tst_FastInfosetVector::nestedScopesWithTexts()
{
    FastInfosetPrefixVector vector(10, FastInfosetValueVectorMaxCapacityConst);
    // add() returns 1, so p is 0, the prefix position is p + 1 = 1, and its scope slot is p + 2 =
    // 2.
    const int p = vector.add("p") - 1; // vector entry 0 is prefix position 1
    vector.setDeclarationId(1);
    vector.pushScopeWithPrefixEntry("p", "urn:outer", p + 1, 0);
    // Position -1 is the default namespace, with a null prefix. Its scope slot is 0 by the same
    // shift of one.
    vector.pushScopeWithPrefixEntry(QString(), "urn:default", -1, 1);
    QCOMPARE(vector.getNamespaceFromPrefix("p"), QStringLiteral("urn:outer"));
    QCOMPARE(vector.getNamespaceFromPrefix(QString()), QStringLiteral("urn:default"));

    // Without a new id the push of "p" below would be refused as a duplicate of the outer one.
    vector.setDeclarationId(2);
    vector.pushScopeWithPrefixEntry("p", "urn:inner", p + 1, 2);
    QCOMPARE(vector.getNamespaceFromPrefix("p"), QStringLiteral("urn:inner"));
    // Namespace index 2 plus one.
    QCOMPARE(vector.scope(p + 2), 3);
    QVERIFY(vector.getPrefixFromNamespace("urn:outer").isNull()); // shadowed

    // Only the inner binding goes, so the outer namespace is found by its prefix again and the
    // prefix by its namespace; the slot is back to index 0 plus one.
    vector.popScopeWithPrefixEntry(p + 1);
    QCOMPARE(vector.getNamespaceFromPrefix("p"), QStringLiteral("urn:outer"));
    QCOMPARE(vector.getPrefixFromNamespace("urn:outer"), QStringLiteral("p"));
    QCOMPARE(vector.scope(p + 2), 1);

    // One pop for each push still open. Afterwards "p" has no binding left, while the predeclared
    // "xml", which was not pushed here, remains.
    vector.popScopeWithPrefixEntry(p + 1);
    vector.popScopeWithPrefixEntry(-1);
    QVERIFY(vector.getNamespaceFromPrefix("p").isNull());
    QCOMPARE(vector.scope(p + 2), 0);
    QCOMPARE(vector.getNamespaceFromPrefix("xml"), FastInfoseXMLNamespaceNameConst);
}

// Two prefixes may name one namespace within the same element, since only a repeated prefix is a
// duplicate. The list lookup returns both, the single lookup the first one declared.
void tst_FastInfosetVector::prefixesOfNamespace()
{
    FastInfosetPrefixVector vector(10, FastInfosetValueVectorMaxCapacityConst);
    vector.add("a");
    vector.add("b");
    vector.setDeclarationId(1);
    vector.pushScopeWithPrefixEntry("a", "urn:same", 1, 0);
    vector.pushScopeWithPrefixEntry("b", "urn:same", 2, 0);
    QList<QString> prefixes;
    vector.getPrefixsFromNamespace("urn:same", prefixes);
    QCOMPARE(prefixes, QList<QString>({ "a", "b" }));
    QCOMPARE(vector.getPrefixFromNamespace("urn:same"), QStringLiteral("a"));
}

// The id is raised by one per element, and raising the largest int would overflow, which is
// undefined for a signed type. Clearing the ids lets the count start again at 1 without popping
// the bindings.
void tst_FastInfosetVector::clearDeclarationIds()
{
    FastInfosetPrefixVector vector(10, FastInfosetValueVectorMaxCapacityConst);
    vector.add("a");
    vector.setDeclarationId(std::numeric_limits<int>::max());
    vector.pushScope(1, 0);
    vector.clearDeclarationIds();
    QCOMPARE(vector.declarationId(), 1);
    // The prefix is already bound, so this push succeeds only if the old binding's id was reset
    // too. Index 5 then reads as 6.
    vector.pushScope(1, 5); // the old binding no longer counts as this element's
    QCOMPARE(vector.scope(2), 6);
}

// Leaves one added prefix bound and "xml" bound to another namespace, then expects clearAll() to
// bring back the state of a new table without any pops.
void tst_FastInfosetVector::clearAllRestoresPredeclared()
{
    FastInfosetPrefixVector vector(10, FastInfosetValueVectorMaxCapacityConst);
    vector.add("a");
    vector.setDeclarationId(1);
    vector.pushScopeWithPrefixEntry("a", "urn:a", 1, 0);
    vector.pushScopeWithPrefixEntry("xml", "urn:odd", 0, 1);
    vector.clearAll(false);
    QCOMPARE(vector.getSize(), 0);
    QCOMPARE(vector.declarationId(), 0);
    QCOMPARE(vector.scope(2), 0);
    QCOMPARE(vector.scope(1), 1);
    QVERIFY(vector.getNamespaceFromPrefix("a").isNull());
    QCOMPARE(vector.getNamespaceFromPrefix("xml"), FastInfoseXMLNamespaceNameConst);
    // A new table of this capacity also starts at 9, so the two bindings made above have returned
    // to the pool.
    QCOMPARE(vector.countNamespacePool(), 9);
}

// Goes far beyond the initial capacity of 10 with all bindings left open, so the scope slots and
// the lookups must keep their contents through several growths.
void tst_FastInfosetVector::prefixVectorGrowsScopes()
{
    FastInfosetPrefixVector vector(10, FastInfosetValueVectorMaxCapacityConst);
    vector.setDeclarationId(1);
    for (int i = 0; i < 500; ++i) {
        // The returned size serves directly as the prefix position, because "xml" already takes
        // position 0.
        const int position = vector.add(QStringLiteral("p%1").arg(i)); // entry i is position i + 1
        vector.pushScopeWithPrefixEntry(QStringLiteral("p%1").arg(i), QStringLiteral("urn:%1").arg(i), position, i);
    }
    for (int i = 0; i < 500; ++i) {
        // Entry i has position i + 1 and so slot i + 2, and its namespace index i is held as i +
        // 1: for entry 0, slot 2 holds 1.
        QCOMPARE(vector.scope(i + 2), i + 1);
        QCOMPARE(vector.getNamespaceFromPrefix(QStringLiteral("p%1").arg(i)), QStringLiteral("urn:%1").arg(i));
    }
    QCOMPARE(vector.getPrefixFromNamespace("urn:499"), QStringLiteral("p499"));
}

// A binding takes an entry out of the namespace pool and a pop puts it back. Capacity 10 less the
// predeclared binding gives 9, adding 5 gives 14, three pushes leave 11, and one pop makes 12.
void tst_FastInfosetVector::pools()
{
    FastInfosetPrefixVector vector(10, FastInfosetValueVectorMaxCapacityConst);
    QCOMPARE(vector.countNamespacePool(), 9);
    QCOMPARE(vector.countPrefixPool(), 9);
    vector.increaseNamespacePool(5);
    QCOMPARE(vector.countNamespacePool(), 14);
    vector.add("a");
    vector.add("b");
    vector.add("c");
    vector.setDeclarationId(1);
    for (int i = 0; i < 3; ++i)
        vector.pushScope(i + 1, i);
    QCOMPARE(vector.countNamespacePool(), 11);
    vector.popScope(3);
    QCOMPARE(vector.countNamespacePool(), 12);

    // Emptying the pool refills it instead of failing.
    FastInfosetPrefixVector small(0, FastInfosetValueVectorMaxCapacityConst);
    QCOMPARE(small.countNamespacePool(), 16); // one created, then 16 more for the second predeclared entry
    small.add("a");
    small.pushScope(1, 0);
    // The push worked although the table was made with capacity 0: namespace index 0 reads as 1.
    QCOMPARE(small.scope(2), 1);
}

// The store makes an object only when it is taken, from the taker's
// arguments, and destroys exactly the objects taken, at clear() and at its
// end; an object keeps its place while blocks are added after it.
void tst_FastInfosetVector::blockStoreMakesAndDestroysWhatIsTaken()
{
    // Writes its value to the log when made and the negative value when destroyed, so the log
    // shows which objects lived and died, and how often.
    struct Counted
    {
        explicit Counted(std::vector<int> &log, int value, QString text = QString())
            : log(log)
            , value(value)
            , text(std::move(text))
        {
            log.push_back(value);
        }
        ~Counted() { log.push_back(-value); }
        // A reference, so the log has to outlive the store. That is why the log is declared
        // outside the block that holds the store.
        std::vector<int> &log;
        int value;
        QString text;
    };
    std::vector<int> log;
    {
        FastInfosetBlockStore<Counted, 4> store;
        QCOMPARE(store.size(), size_t(0));
        std::vector<Counted *> taken;
        for (int i = 1; i <= 10; ++i)
            taken.push_back(store.take(log, i, QString::number(i)));
        QCOMPARE(store.size(), size_t(10));
        QCOMPARE(log, (std::vector<int>{ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }));
        for (size_t i = 0; i < taken.size(); ++i) {
            // The address is compared with the pointer take() returned earlier: positions follow
            // the order of taking, and no object has moved since.
            QCOMPARE(&store.at(i), taken[i]);
            QCOMPARE(taken[i]->text, QString::number(int(i) + 1));
        }
        log.clear();
        store.clear();
        QCOMPARE(store.size(), size_t(0));
        std::vector<int> destroyed = log;
        // Sorted because the order of destruction is not checked, only that each object is
        // destroyed exactly once.
        std::sort(destroyed.begin(), destroyed.end());
        QCOMPARE(destroyed, (std::vector<int>{ -10, -9, -8, -7, -6, -5, -4, -3, -2, -1 }));
        log.clear();
        // Taken again after a clear, and left to the store's end.
        store.take(log, 11);
        store.take(log, 12);
        QCOMPARE(store.at(1).value, 12);
        // Empties the log just before the store goes out of scope, so what is found afterwards
        // comes from its destructor alone.
        log.clear();
    }
    std::sort(log.begin(), log.end());
    QCOMPARE(log, (std::vector<int>{ -12, -11 }));
}

namespace
{
// Makes a string the way the arena requires: room() gives space for that many units, the caller
// fills it, and commit() with the same count turns the units into the string.
QString arenaString(FastInfosetStringArena &arena, const QString &text)
{
    std::copy(text.utf16(), text.utf16() + text.size(), arena.room(text.size()));
    return arena.commit(text.size());
}
} // namespace

// Strings of a block (many blocks' worth, and one longer than a block) keep
// their units, null-terminated as any string's, after the arena is gone.
void tst_FastInfosetVector::arenaStringsOutliveTheArena()
{
    QStringList expected;
    QStringList made;
    {
        FastInfosetStringArena arena;
        for (int i = 0; i < 3000; ++i) {
            // Entry 1500, with 5000 units, is the one longer than a block; short names before and
            // after it show that the arena carries on normally around it.
            expected << (i == 1500 ? QString(5000, QLatin1Char('w')) : QStringLiteral("name%1").arg(i));
            made << arenaString(arena, expected.last());
        }
        // A null text commits 0 units. The comparison below takes the result as equal to a null
        // string, but it is in fact empty and not null, as the last check shows.
        made << arenaString(arena, QString());
        expected << QString();
    }
    QCOMPARE(made, expected);
    // Reads the unit just past the end, which the comparison of the texts does not cover. Code
    // that passes utf16() to a C interface depends on it.
    for (const QString &string : std::as_const(made))
        QCOMPARE(string.utf16()[string.size()], u'\0');
    QVERIFY(!made.last().isNull());
}

// A string of a block changes alone: while the block is shared the change
// copies it, and a string left alone with its block grows there without
// touching what others held.
void tst_FastInfosetVector::arenaStringsChangeAlone()
{
    FastInfosetStringArena arena;
    QString a = arenaString(arena, QStringLiteral("alpha"));
    QString b = arenaString(arena, QStringLiteral("beta"));
    const QString bCopy = b;
    // Being not detached is what makes QString copy before a change; a true here would let the
    // append below write into the block in place.
    QVERIFY(!a.isDetached());
    // "beta" was made right after "alpha", so growing in place could run over it. The checks on a
    // and b show that the change went to a copy.
    a += QStringLiteral("-more");
    a[0] = QLatin1Char('A');
    QCOMPARE(a, QStringLiteral("Alpha-more"));
    QCOMPARE(b, QStringLiteral("beta"));
    b.replace(0, 1, QStringLiteral("B"));
    QCOMPARE(b, QStringLiteral("Beta"));
    // The copy shares its characters with b, so it must keep the old text after b is changed.
    QCOMPARE(bCopy, QStringLiteral("beta"));

    QString last = arenaString(arena, QStringLiteral("gamma"));
    QString other = arenaString(arena, QStringLiteral("delta"));
    arena.release();
    other = QString();
    // `last` holds its block alone now.
    last.append(QString(3000, QLatin1Char('g')));
    last.prepend(QStringLiteral(">"));
    QCOMPARE(last, QStringLiteral(">gamma") + QString(3000, QLatin1Char('g')));
    last.chop(3000);
    last.squeeze();
    QCOMPARE(last, QStringLiteral(">gamma"));

    // A string alone with its block once the arena let it go: every
    // reference the arena counted in advance for strings it never made went
    // back with it.
    FastInfosetStringArena single;
    // The string is const, so nothing in the test can detach it by a change; only the release of
    // the arena can alter the answer.
    const QString only = arenaString(single, QStringLiteral("only"));
    QVERIFY(!only.isDetached());
    single.release();
    QVERIFY(only.isDetached());
}

// The vector takes over the names handed to it, so the test makes them with new and does not
// delete them. Unlike the string table, clear() here also gives up the slots, and growth starts
// again from 0.
void tst_FastInfosetVector::qualifiedNameVectorGrowsFromEmpty()
{
    QualifiedNameVector vector(10, FastInfosetValueVectorMaxCapacityConst);
    vector.add(new FastInfosetQName(QString(), QString(), "a", -1, -1, 0));
    vector.clear();
    QCOMPARE(vector.vector().size(), 0);
    QList<int> counts;
    for (int i = 0; i < 5; ++i) {
        vector.add(new FastInfosetQName(QString(), QString(), QStringLiteral("n%1").arg(i), -1, -1, i));
        // Counts slots, not entries: the fourth name finds a free slot, so 4 appears twice, and
        // the fifth forces the step to 7.
        counts.append(int(vector.vector().size()));
    }
    // Slot counts 1, 2, 4, 7: each growth is size * 3 / 2 + 1.
    QCOMPARE(counts, QList<int>({ 1, 2, 4, 4, 7 }));
    QCOMPARE(vector.get(3)->localName(), QStringLiteral("n3"));
    // The last constructor argument comes back as the local name index, so the entry at position 2
    // gives 2.
    QCOMPARE(vector.vector().at(2)->decodeLocalNameIndex(), 2);
}

// Starts with one slot and a limit of two, so the second name makes the table grow and the third
// is refused with the size left at 2.
void tst_FastInfosetVector::qualifiedNameVectorLimit()
{
    QualifiedNameVector vector(1, 2);
    vector.add(new FastInfosetQName);
    vector.add(new FastInfosetQName);
    // The refused name is still released by the vector (checked by the sanitizer build).
    const auto error = thrownBy([&] { vector.add(new FastInfosetQName); });
    QCOMPARE(error.second, FastInfosetVectorMaxCapacityErrorString);
    QCOMPARE(vector.getSize(), 2);
}

// The chunks lie one after another in a single character buffer, and a reference is the start and
// length of a chunk. With "ab" at 0 and "cde" at 2, five characters are used, more than the
// initial 4, so the buffer also has to grow.
void tst_FastInfosetVector::stringBufferReferences()
{
    FastInfosetStringBuffer buffer(10, FastInfosetValueVectorMaxCapacityConst, 4,
                                   FastInfosetValueVectorMaxCapacityConst);
    const QString ab = QStringLiteral("ab"), cde = QStringLiteral("cde");
    buffer.add(ab.constData(), 2);
    buffer.add(cde.constData(), 3);
    QCOMPARE(buffer.reference(0), std::make_pair(0, 2));
    QCOMPARE(buffer.reference(1), std::make_pair(2, 3));
    QCOMPARE(buffer.getString(1), cde);
    QCOMPARE(buffer.getString(0), ab);
    QCOMPARE(buffer.getBufferLength(), 5);
    // A clear starts the characters again at 0 as well as the references; otherwise the next chunk
    // would begin at 5.
    buffer.clear();
    buffer.add(cde.constData(), 3);
    QCOMPARE(buffer.reference(0), std::make_pair(0, 3));
    QCOMPARE(buffer.getSize(), 1);
}

// The limit applies to the characters of all chunks together, 10 here. After 6 characters, 5 more
// would make 11 and are refused, while 4 fill the buffer exactly and are accepted.
void tst_FastInfosetVector::stringBufferCharacterLimit()
{
    FastInfosetStringBuffer buffer(10, 100, 4, 10);
    const QString text = QStringLiteral("0123456789AB");
    buffer.add(text.constData(), 6);
    const auto error = thrownBy([&] { buffer.add(text.constData(), 5); });
    QCOMPARE(error.first, int(FastInfoset::FSIMiscError));
    QCOMPARE(error.second, FastInfosetMaxNumberOfCharactersString);
    // A refused chunk leaves no reference behind that would point past the buffer.
    QCOMPARE(buffer.getSize(), 1);
    buffer.add(text.constData(), 4);
    QCOMPARE(buffer.getString(1), QStringLiteral("0123"));
    // The buffer is now full, so even a single character is too many.
    QCOMPARE(thrownBy([&] { buffer.add(text.constData(), 1); }).second, FastInfosetMaxNumberOfCharactersString);
    // A negative size is refused too, rather than passing as one that already fits.
    QCOMPARE(thrownBy([&] { buffer.ensureSize(-1); }).first, int(FastInfoset::FSIMiscError));
}

// Covers the other way to add a chunk: the caller reserves room, writes the characters straight
// into the buffer and then adds them by count alone, without a copy from elsewhere.
void tst_FastInfosetVector::stringBufferReservedChunk()
{
    FastInfosetStringBuffer buffer(10, 100, 2, 1000);
    // Must come before the writes: the buffer starts with 2 characters and five are written.
    buffer.ensureSize(5);
    QVERIFY(buffer.buffer().size() >= 5);
    // Writing starts at the end of the used characters, since that is where add() with a count
    // takes the new chunk from. The reservation itself does not use up any.
    const int start = buffer.getBufferLength();
    for (int i = 0; i < 5; ++i)
        buffer.buffer()[start + i] = QLatin1Char('a' + i);
    buffer.add(5);
    QCOMPARE(buffer.getString(0), QStringLiteral("abcde"));
}

// Runs the slots without creating an application object, which these tests do not need as they use
// no event loop.
QTEST_APPLESS_MAIN(tst_FastInfosetVector)
#include "tst_fastinfosetvector.moc"
