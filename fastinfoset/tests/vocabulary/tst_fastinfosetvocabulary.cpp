// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include <fastinfosetconstants.h>
#include <fastinfosetexception_p.h>
#include <fastinfosethash_p.h>
#include <fastinfosetvector_p.h>
#include <fastinfosetvocabulary_p.h>

using namespace FastInfosetVocabularyTable;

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
};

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
    QCOMPARE(vocabulary.prefix->size(), 1);
    QCOMPARE(vocabulary.localName->size(), 0);
}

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
    QCOMPARE(vocabulary.prefix->getCapacity(), 8);
    QCOMPARE(vocabulary.localName->getCapacity(), 16);
    QCOMPARE(vocabulary.otherURI->getCapacity(), 4);
}

void tst_FastInfosetVocabulary::hashVocabularyReadOnly()
{
    HashVocabulary initial;
    initial.localName->loadIndex("shared");
    HashVocabulary vocabulary;
    vocabulary.setInitialVocabulary(&initial, true);
    QVERIFY(!vocabulary.hasExternalVocabulary());
    QCOMPARE(vocabulary.localName->get("shared"), 0);
    QCOMPARE(vocabulary.localName->loadIndex("own"), -1);
    QCOMPARE(vocabulary.localName->get("own"), 1);

    HashVocabulary other;
    other.setExternalVocabulary("urn:vocabulary", &initial, false);
    QVERIFY(other.hasExternalVocabulary());
    QCOMPARE(other.getExternalVocabularyURI(), QStringLiteral("urn:vocabulary"));
}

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
    QCOMPARE(vocabulary.prefix->scope(0), 0);
    QCOMPARE(vocabulary.prefix->scope(1), 1);
    vocabulary.localName->add("x");
    vocabulary.clear();
    QCOMPARE(vocabulary.localName->getSize(), 0);
}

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
    auto *vector = static_cast<FastInfosetStringVector *>(vocabulary.tables().at(table));
    for (int i = 0; i < 256; ++i)
        vector->add(QStringLiteral("urn:%1").arg(i));
    QCOMPARE(vector->getSize(), 256);
    try {
        vector->add("urn:257");
        QFAIL("the 257th entry was accepted");
    } catch (const FastInfosetException &e) {
        QCOMPARE(e.code, int(FastInfoset::FSIMiscError));
        QCOMPARE(e.message, QStringLiteral("FastInfoset::ErrorCode: Array has reached maximum capacity."));
    }
    QCOMPARE(vector->getSize(), 256);
}

void tst_FastInfosetVocabulary::externalVocabularySameUri()
{
    VectorVocabulary external;
    external.localName->add("fromExternal");
    VectorVocabulary vocabulary;
    vocabulary.setExternalVocabulary("urn:v", &external, false);
    QCOMPARE(vocabulary.localName->getSize(), 1);
    vocabulary.localName->add("own");
    // The same URI again keeps everything as it is.
    VectorVocabulary different;
    different.localName->add("a");
    different.localName->add("b");
    different.localName->add("c");
    vocabulary.setExternalVocabulary("urn:v", &different, true);
    QCOMPARE(vocabulary.localName->getSize(), 2);
    QCOMPARE(vocabulary.localName->get(1), QStringLiteral("own"));
}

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
    QCOMPARE(vocabulary.localName->add("l1"), 2);
    const QString more = QStringLiteral("more");
    vocabulary.characterContentChunk->add(more.constData(), 4);
    QCOMPARE(vocabulary.characterContentChunk->getString(1), more);
    QCOMPARE(vocabulary.characterContentChunk->getString(0), QStringLiteral("chunk"));
    vocabulary.clear();
    QCOMPARE(vocabulary.localName->getSize(), 1);
}

QTEST_APPLESS_MAIN(tst_FastInfosetVocabulary)
#include "tst_fastinfosetvocabulary.moc"
