// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include <fastinfosetconstants.h>
#include <fastinfosetexception_p.h>
#include <fastinfosethash_p.h>
#include <fastinfosetvector_p.h>
#include <fastinfosetvocabulary_p.h>

using namespace FastInfosetVocabularyTable;

// Exercises the index tables that a Fast Infoset writer (HashVocabulary, text to index) and reader
// (VectorVocabulary, index to text) share for a document. The tests check that tables() follows
// the table enumeration, that indices run on after those of a linked vocabulary, and that clear()
// leaves linked entries in place. The last three cover the spare that retire() leaves for the next
// make(). That spare outlives a single test function, so those tests first drop any left over and
// end by deleting what they took.
class tst_FastInfosetVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void hashVocabularyPredefined();
    void hashVocabularyTableOrder();
    void hashVocabularyReadOnly();
    void vectorVocabularyTableOrder();
    void vectorVocabularyStartsEmpty();
    void identifierTablesLimit_data();
    void identifierTablesLimit();
    void externalVocabularySameUri();
    void externalVocabularyChaining();
    void spareHashVocabulary();
    void spareVectorVocabulary();
    void spareVocabularyRefused();
};

// The second round repeats the first after clear(), which shows that clear() restores the starting
// state: "p" is new again (-1) and takes index 1 once more, because "xml" still holds 0.
void tst_FastInfosetVocabulary::hashVocabularyPredefined()
{
    HashVocabulary vocabulary(nullptr);
    QVERIFY(!vocabulary.hasExternalVocabulary());
    QVERIFY(vocabulary.getExternalVocabularyURI().isEmpty());
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(vocabulary.prefix->get("xml"), 0);
        QCOMPARE(vocabulary.namespaceName->get(FastInfoseXMLNamespaceNameConst), 0);
        QCOMPARE(vocabulary.prefix->loadIndex("p"), -1);
        QCOMPARE(vocabulary.prefix->get("p"), 1);
        QCOMPARE(vocabulary.localName->loadIndex("e"), -1);
        QCOMPARE(vocabulary.localName->get("e"), 0);
        QCOMPARE(vocabulary.elementName->getIndex(), 0);
        vocabulary.clear();
    }
    // One entry is left in the prefix table because the predefined one survives clear(); the local
    // names have no such entry and go down to 0.
    QCOMPARE(vocabulary.prefix->size(), 1);
    QCOMPARE(vocabulary.localName->size(), 0);
}

// Code that picks a table by number relies on the list order matching the enumeration, so a table
// inserted in one place must be inserted in the other as well.
void tst_FastInfosetVocabulary::hashVocabularyTableOrder()
{
    HashVocabulary vocabulary;
    const QList<FastInfosetHash *> &tables = vocabulary.tables();
    QCOMPARE(tables.size(), 12);
    QCOMPARE(tables.at(RestrictedAlphabets), vocabulary.restrictedAlphabet);
    QCOMPARE(tables.at(EncodingAlgorithms), vocabulary.encodingAlgorithm);
    QCOMPARE(tables.at(Prefixes), vocabulary.prefix);
    QCOMPARE(tables.at(NamespaceNames), vocabulary.namespaceName);
    QCOMPARE(tables.at(LocalNames), vocabulary.localName);
    QCOMPARE(tables.at(OtherStrings), vocabulary.otherString);
    QCOMPARE(tables.at(CharacterContentChunks), vocabulary.characterContentChunk);
    QCOMPARE(tables.at(AttributeNames), vocabulary.attributeName);
    // The capacities are powers of two, as the hash tables round up whatever size they are given.
    QCOMPARE(vocabulary.prefix->getCapacity(), 8);
    QCOMPARE(vocabulary.localName->getCapacity(), 16);
    QCOMPARE(vocabulary.otherURI->getCapacity(), 4);
}

// A table linked as read-only is asked first, and the own entries are numbered after it. With
// "shared" at 0 in the initial vocabulary, "own" is reported as new (-1) and then found at 1.
void tst_FastInfosetVocabulary::hashVocabularyReadOnly()
{
    // The tables keep a plain pointer to the ones they read from, so this vocabulary is declared
    // first and thereby destroyed last.
    HashVocabulary initial;
    initial.localName->loadIndex("shared");
    HashVocabulary vocabulary;
    vocabulary.setInitialVocabulary(&initial, true);
    QVERIFY(!vocabulary.hasExternalVocabulary());
    QCOMPARE(vocabulary.localName->get("shared"), 0);
    QCOMPARE(vocabulary.localName->loadIndex("own"), -1);
    QCOMPARE(vocabulary.localName->get("own"), 1);

    // An initial vocabulary leaves hasExternalVocabulary() false; an external one sets it and
    // records the URI.
    HashVocabulary other;
    other.setExternalVocabulary("urn:vocabulary", &initial, false);
    QVERIFY(other.hasExternalVocabulary());
    QCOMPARE(other.getExternalVocabularyURI(), QStringLiteral("urn:vocabulary"));
}

// Each member is cast to the base type that the list holds, so both sides of the comparison have
// the same pointer type.
void tst_FastInfosetVocabulary::vectorVocabularyTableOrder()
{
    VectorVocabulary vocabulary;
    const QList<FastInfosetVector *> &tables = vocabulary.tables();
    QCOMPARE(tables.size(), 12);
    QCOMPARE(tables.at(Prefixes), static_cast<FastInfosetVector *>(vocabulary.prefix));
    QCOMPARE(tables.at(NamespaceNames), static_cast<FastInfosetVector *>(vocabulary.namespaceName));
    QCOMPARE(tables.at(CharacterContentChunks), static_cast<FastInfosetVector *>(vocabulary.characterContentChunk));
    QCOMPARE(tables.at(OtherStrings), static_cast<FastInfosetVector *>(vocabulary.otherString));
    QCOMPARE(tables.at(ElementNames), static_cast<FastInfosetVector *>(vocabulary.elementName));
    QCOMPARE(tables.at(AttributeNames), static_cast<FastInfosetVector *>(vocabulary.attributeName));
}

void tst_FastInfosetVocabulary::vectorVocabularyStartsEmpty()
{
    VectorVocabulary vocabulary;
    for (FastInfosetVector *table : vocabulary.tables())
        QCOMPARE(table->getSize(), 0);
    // The built-in X.891 entries live in the scope state, not in the tables.
    QCOMPARE(vocabulary.prefix->getNamespaceFromPrefix("xml"), FastInfoseXMLNamespaceNameConst);
    // These are the starting values of the scope state; spareVectorVocabulary() compares a reused
    // vocabulary with a new one on the same calls.
    QCOMPARE(vocabulary.prefix->scope(0), 0);
    QCOMPARE(vocabulary.prefix->scope(1), 1);
    vocabulary.localName->add("x");
    vocabulary.clear();
    QCOMPARE(vocabulary.localName->getSize(), 0);
}

// Qt Test calls this function first and then runs identifierTablesLimit() once per row.
void tst_FastInfosetVocabulary::identifierTablesLimit_data()
{
    QTest::addColumn<int>("table");
    QTest::newRow("restricted alphabets") << int(RestrictedAlphabets);
    QTest::newRow("encoding algorithms") << int(EncodingAlgorithms);
}

void tst_FastInfosetVocabulary::identifierTablesLimit()
{
    QFETCH(int, table);
    VectorVocabulary vocabulary;
    // The cast is unchecked, so a row added to the data function must name a table of this string
    // type.
    auto *vector = static_cast<FastInfosetStringVector *>(vocabulary.tables().at(table));
    // The loop fills the table exactly to its limit with "urn:0" to "urn:255"; each entry is
    // accepted.
    for (int i = 0; i < 256; ++i)
        vector->add(QStringLiteral("urn:%1").arg(i));
    QCOMPARE(vector->getSize(), 256);
    try {
        // This text differs from the 256 added before, so the refusal comes from the limit and not
        // from a repeated entry. Without an exception QFAIL ends the test.
        vector->add("urn:257");
        QFAIL("the 257th entry was accepted");
    } catch (const FastInfosetException &e) {
        QCOMPARE(e.code, int(FastInfoset::FSIMiscError));
        QCOMPARE(e.message, QStringLiteral("FastInfoset::ErrorCode: Array has reached maximum capacity."));
    }
    // The refused entry must leave no trace: the size is still 256 after the exception.
    QCOMPARE(vector->getSize(), 256);
}

// Linking is keyed by the URI: a second call with the URI already set has no effect, even when it
// passes another vocabulary and asks for clearing.
void tst_FastInfosetVocabulary::externalVocabularySameUri()
{
    VectorVocabulary external;
    external.localName->add("fromExternal");
    VectorVocabulary vocabulary;
    vocabulary.setExternalVocabulary("urn:v", &external, false);
    // getSize() counts the linked entries too, so one external entry and no own entry give 1.
    QCOMPARE(vocabulary.localName->getSize(), 1);
    vocabulary.localName->add("own");
    // The same URI again keeps everything as it is.
    VectorVocabulary different;
    // Three entries here against two in the vocabulary under test make a wrongly accepted second
    // link visible in the size.
    different.localName->add("a");
    different.localName->add("b");
    different.localName->add("c");
    vocabulary.setExternalVocabulary("urn:v", &different, true);
    QCOMPARE(vocabulary.localName->getSize(), 2);
    QCOMPARE(vocabulary.localName->get(1), QStringLiteral("own"));
}

// An index below the size of the external table is answered from there, and higher ones from the
// own table; both kinds are read through the same get() or getString().
void tst_FastInfosetVocabulary::externalVocabularyChaining()
{
    VectorVocabulary external;
    external.localName->add("l0");
    external.prefix->add("p0");
    external.characterContentChunk->add(QStringLiteral("chunk").constData(), 5);
    VectorVocabulary vocabulary;
    vocabulary.setExternalVocabulary("urn:v", &external, true);
    QCOMPARE(vocabulary.getExternalVocabularyURI(), QStringLiteral("urn:v"));
    QCOMPARE(vocabulary.localName->get(0), QStringLiteral("l0"));
    QCOMPARE(vocabulary.prefix->get(0), QStringLiteral("p0"));
    QCOMPARE(vocabulary.characterContentChunk->getString(0), QStringLiteral("chunk"));
    // add() returns the size after the addition, not the index of the new entry: one external
    // entry plus "l1" gives 2, while "l1" itself sits at index 1.
    QCOMPARE(vocabulary.localName->add("l1"), 2);
    const QString more = QStringLiteral("more");
    vocabulary.characterContentChunk->add(more.constData(), 4);
    // Index 1 is the first own chunk, as the external one holds 0; adding it must not shift or
    // hide the chunk at 0.
    QCOMPARE(vocabulary.characterContentChunk->getString(1), more);
    QCOMPARE(vocabulary.characterContentChunk->getString(0), QStringLiteral("chunk"));
    vocabulary.clear();
    // clear() drops "l1" but keeps the link, so "l0" is still counted.
    QCOMPARE(vocabulary.localName->getSize(), 1);
}


// A vocabulary retired on a thread comes back from the next make() there,
// as a new one would be.
void tst_FastInfosetVocabulary::spareHashVocabulary()
{
    // The thread's spare, if an earlier test left one.
    delete HashVocabulary::make();
    HashVocabulary *used = HashVocabulary::make();
    // 500 keys take the tables well past their first capacity (16 for the local names), so the
    // capacity comparison below shows whether a reused vocabulary has shrunk back.
    for (int i = 0; i < 500; ++i) {
        const QString key = QStringLiteral("key%1").arg(i);
        used->localName->loadIndex(key);
        used->attributeValue->loadIndex(key);
        used->prefix->loadIndex(key);
        // A null bucket tells addName() that this local name has none yet, which holds because
        // each key in the loop is different.
        used->elementName->addName(nullptr, FastInfosetQNameHash::keyHash(key), QString(), QString(), key);
        used->characterContentChunk->loadIndex(key.constData(), 0, int(key.size()));
    }
    // From here on the vocabulary no longer belongs to the test; the old pointer serves only for
    // the address comparison.
    HashVocabulary::retire(used);
    HashVocabulary *again = HashVocabulary::make();
    QCOMPARE(again, used);
    HashVocabulary fresh;
    // Size and capacity are both compared, since a table could be empty and still keep the large
    // slot array of its former use.
    for (int table = 0; table < Count; ++table) {
        QCOMPARE(again->tables().at(table)->size(), fresh.tables().at(table)->size());
        QCOMPARE(again->tables().at(table)->getCapacity(), fresh.tables().at(table)->getCapacity());
    }
    // Each key is new to it again, and takes the position it takes in a new
    // vocabulary.
    for (const QString &key : { QStringLiteral("key7"), QStringLiteral("other") }) {
        // "key7" was in the tables before retirement, so a leftover would give its old index here
        // instead of -1; "other" was never there. In the local names the two end up at 0 and 1.
        QCOMPARE(again->localName->loadIndex(key), fresh.localName->loadIndex(key));
        QCOMPARE(again->localName->get(key), fresh.localName->get(key));
        QCOMPARE(again->prefix->loadIndex(key), fresh.prefix->loadIndex(key));
        QCOMPARE(again->prefix->get(key), fresh.prefix->get(key));
        QCOMPARE(again->characterContentChunk->loadIndex(key.constData(), 0, int(key.size())),
                 fresh.characterContentChunk->loadIndex(key.constData(), 0, int(key.size())));
        FastInfosetQNameHash::QNameHashBucket *own = nullptr;
        const int hash = FastInfosetQNameHash::keyHash(key);
        // position() must run before addName(): besides the answer it delivers the bucket, or
        // null, that addName() needs to put a name with the same local part in the right place.
        QCOMPARE(again->elementName->position(QString(), QString(), key, hash, &own), -1);
        QCOMPARE(again->elementName->addName(own, hash, QString(), QString(), key)->encodeIndex(),
                 fresh.elementName->addName(nullptr, hash, QString(), QString(), key)->encodeIndex());
    }
    // Deleting instead of retiring leaves no spare behind for the tests that follow.
    delete again;
}

void tst_FastInfosetVocabulary::spareVectorVocabulary()
{
    // Drops a spare that an earlier test may have left, so that the vocabulary filled below starts
    // out new.
    delete VectorVocabulary::make();
    VectorVocabulary *used = VectorVocabulary::make();
    const QString p = QStringLiteral("p");
    const QString uri = QStringLiteral("urn:p");
    for (int i = 0; i < 500; ++i) {
        const QString key = QStringLiteral("key%1").arg(i);
        used->localName->add(QStringView(key));
        used->attributeValue->add(key);
        used->elementName->make(QString(), QString(), key, -1, -1, i);
    }
    // A document cut short: its prefix is still bound.
    used->prefix->add(p);
    used->namespaceName->add(uri);
    // Nothing pops this scope again, so the binding is still in force when the vocabulary is
    // retired.
    used->prefix->pushScopeWithPrefixEntry(p, uri, 1, 1);
    // Proves that the binding works before retirement; otherwise the empty answer expected from
    // the reused vocabulary would say nothing.
    QCOMPARE(used->prefix->getNamespaceFromPrefix(p), uri);
    VectorVocabulary::retire(used);
    VectorVocabulary *again = VectorVocabulary::make();
    QCOMPARE(again, used);
    const VectorVocabulary fresh;
    for (int table = 0; table < Count; ++table)
        QCOMPARE(again->tables().at(table)->getSize(), fresh.tables().at(table)->getSize());
    // A binding carried over from the former document would resolve a prefix that the new document
    // never declared.
    QVERIFY(again->prefix->getNamespaceFromPrefix(p).isEmpty());
    for (int slot = 0; slot < 3; ++slot)
        QCOMPARE(again->prefix->scope(slot), fresh.prefix->scope(slot));
    QCOMPARE(again->prefix->getNamespaceFromPrefix(QStringLiteral("xml")),
             fresh.prefix->getNamespaceFromPrefix(QStringLiteral("xml")));
    // New entries read as added, none of the old left.
    QCOMPARE(again->localName->add(QStringView(u"new")), 1);
    QCOMPARE(again->localName->get(0), QStringLiteral("new"));
    QCOMPARE(again->attributeValue->add(QStringLiteral("v")), 1);
    QCOMPARE(again->attributeValue->get(0), QStringLiteral("v"));
    // Index 1 was filled in the former use, which had 500 local names. With one entry now, reading
    // it must throw and not return the old text.
    QVERIFY_THROWS_EXCEPTION(FastInfosetIllegalStateError, again->localName->get(1));
    // make() may reuse the storage of an earlier name, so the local name is read back to see that
    // the new one replaced it.
    QCOMPARE(again->elementName->make(QString(), QString(), QStringLiteral("n"), -1, -1, 0)->localName(),
             QStringLiteral("n"));
    QCOMPARE(again->elementName->getSize(), 1);
    delete again;
}

// A vocabulary whose tables refer to another one's, or that holds more
// than a spare may, is not kept: the next make() is a new vocabulary.
void tst_FastInfosetVocabulary::spareVocabularyRefused()
{
    delete VectorVocabulary::make();
    VectorVocabulary external;
    external.localName->add(QStringLiteral("outside"));
    VectorVocabulary *dependent = VectorVocabulary::make();
    // The tables of this vocabulary now point into "external", whose lifetime a spare could not
    // control.
    dependent->setExternalVocabulary(QStringLiteral("urn:v"), &external, false);
    VectorVocabulary::retire(dependent);
    VectorVocabulary *next = VectorVocabulary::make();
    QVERIFY(!next->hasExternalVocabulary());
    // A read-only size of 0 shows that no table is still linked to "external".
    QCOMPARE(next->localName->getReadOnlySize(), 0);

    const QString text(1000, QLatin1Char('x'));
    // The same text is added again and again, and each addition has to count as a new entry for
    // the footprint to grow. The loop ends just above the limit, the smallest case that must be
    // refused.
    while (next->footprint() <= FastInfosetSpareVocabularyLimitConst)
        next->attributeValue->add(QStringView(text));
    VectorVocabulary::retire(next);
    VectorVocabulary *small = VectorVocabulary::make();
    // Comparing addresses would prove nothing here, because a new object may be given the address
    // of a freed one. The small footprint is what tells a new vocabulary from the oversized one.
    QVERIFY(small->footprint() < FastInfosetSpareVocabularyLimitConst / 16);
    delete small;

    delete HashVocabulary::make();
    HashVocabulary readOnly;
    HashVocabulary *reading = HashVocabulary::make();
    // The linked vocabulary is empty, so it is the link itself and not any entry that keeps this
    // one from becoming a spare.
    reading->setExternalVocabulary(QStringLiteral("urn:v"), &readOnly, false);
    HashVocabulary::retire(reading);
    HashVocabulary *own = HashVocabulary::make();
    QVERIFY(!own->hasExternalVocabulary());
    delete own;
}

// Runs the tests without an application object, one after the other on the same thread, which is
// why a spare can pass from one test function to the next.
QTEST_APPLESS_MAIN(tst_FastInfosetVocabulary)
#include "tst_fastinfosetvocabulary.moc"
