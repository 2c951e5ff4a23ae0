// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include "encodertestsupport.h"

#include <fastinfosetalgorithmbuffer_p.h>
#include <fastinfosetencoder_p.h>
#include <fastinfosethash_p.h>
#include <fastinfosetintegerforms_p.h>
#include <encodingalgorithm_p.h>

#include <QtCore/qbuffer.h>

#include <algorithm>
#include <functional>
#include <memory>

// Checks the encoder from the smallest unit upwards: integer and length forms first, then single
// items against fixed octets, then refusals, then whole documents that the decoder's walker turns
// back into text. Most tests build a fresh Encoder, run calls on it and compare its flushed
// octets, because vocabulary tables and buffered octets carry over from one call to the next. Item
// cases travel through the data tables as Step closures, which is why that type is registered as a
// meta-type here. Later tests lean on the earlier ones: a round trip can succeed with encoder and
// decoder sharing a mistake, while the fixed octets pin the format itself.
Q_DECLARE_METATYPE(Step)

class tst_FastInfosetEncoder : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs these private slots in the order declared and calls the slot with the same name
    // plus _data beforehand to fill the table. A renamed test therefore has to keep its _data
    // partner in step, or it runs without rows.
    void sharedForms_data();
    void sharedForms();
    void formsMatchTheFormatConstants();
    void indexBoundaries_data();
    void indexBoundaries();
    void goldenOctets_data();
    void goldenOctets();
    void settings();
    void memoryLimitZeroStillUsesIndexes();
    void writesReachTheDeviceInWholeBuffers();
    void markKeepsOctetsBuffered();
    void headerKeepsTheOrderOfWrites();
    void utf8AsQtHasIt();
    void utf8RunsAsQtHasThem();
    void utf8GroupsAsQtHasThem();
    void loneSurrogatesRefused_data();
    void loneSurrogatesRefused();
    void invalidXmlCharactersRefused_data();
    void invalidXmlCharactersRefused();
    void encoderErrors_data();
    void encoderErrors();
    void roundTripDocuments_data();
    void roundTripDocuments();
    void roundTripIndexBoundaries();
    void applicationAlgorithmThroughTheStream();
};

// ---------------------------------------------------------------------------
// The shared integer and length forms

void tst_FastInfosetEncoder::sharedForms_data()
{
    // The column names and types have to match the QFETCH lines of the test, since both are looked
    // up at run time.
    QTest::addColumn<int>("form");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QByteArray>("octets");

    // Form numbers: 0-2 positions on the 2nd/3rd/4th bit, 3-5 lengths on the 2nd/5th/7th bit.
    const struct
    {
        int form;
        qint64 value;
        // Hex text of the whole encoding. Each form restarts counting at its own first value. On
        // the 2nd bit, 8255 gives 8255 - 64 = 0x1FFF, put on the flag 0x40 as 5fff, and 8256
        // starts the next form at 600000. Lengths count from 1, so on the 5th bit 70000 gives
        // 70000 - 265 = 0x11067 behind 0c.
        const char *octets;
    } rows[] = {
        { 0, 0, "00" },
        { 0, 63, "3f" },
        { 0, 64, "4000" },
        { 0, 8255, "5fff" },
        { 0, 8256, "600000" },
        { 0, 1048575, "6fdfbf" },
        { 1, 31, "1f" },
        { 1, 32, "2000" },
        { 1, 2079, "27ff" },
        { 1, 2080, "280000" },
        { 1, 526367, "2fffff" },
        { 1, 526368, "30000000" },
        { 1, 1048575, "3007f7df" },
        { 2, 15, "0f" },
        { 2, 16, "1000" },
        { 2, 1039, "13ff" },
        { 2, 1040, "140000" },
        { 2, 263183, "17ffff" },
        { 2, 263184, "18000000" },
        { 2, 1048575, "180bfbef" },
        { 3, 1, "00" },
        { 3, 64, "3f" },
        { 3, 65, "4000" },
        { 3, 320, "40ff" },
        { 3, 321, "6000000000" },
        { 4, 1, "00" },
        { 4, 8, "07" },
        { 4, 9, "0800" },
        { 4, 264, "08ff" },
        { 4, 265, "0c00000000" },
        { 4, 70000, "0c00011067" },
        { 5, 1, "00" },
        { 5, 2, "01" },
        { 5, 3, "0200" },
        { 5, 258, "02ff" },
        { 5, 259, "0300000000" },
    };
    // The row name is built from the form and the value, so a failure names the exact boundary;
    // two rows with the same pair could not be told apart.
    for (const auto &r : rows)
        QTest::addRow("form %d value %lld", r.form, r.value) << r.form << r.value << hex(r.octets);
}

namespace
{
// Turns the form number of a data row into the form itself. There is no range check, so n has to
// be 0 to 5.
const FastInfosetIntegerForm &formNumber(int n)
{
    namespace F = FastInfosetIntegerForms;
    // The order is the numbering used by the rows of sharedForms_data; moving an entry would test
    // values against another form.
    const FastInfosetIntegerForm *forms[] = { &F::indexOnSecondBit,  &F::indexOnThirdBit,  &F::indexOnFourthBit,
                                              &F::lengthOnSecondBit, &F::lengthOnFifthBit, &F::lengthOnSeventhBit };
    // The reference is to an object in FastInfosetIntegerForms, not to this local array of
    // pointers, so it stays valid after the return.
    return *forms[n];
}
} // namespace

// Encodes the value and compares the octets, then decodes those same octets and expects the value
// back with nothing left over.
void tst_FastInfosetEncoder::sharedForms()
{
    QFETCH(int, form);
    QFETCH(qint64, value);
    QFETCH(QByteArray, octets);
    const FastInfosetIntegerForm &f = formNumber(form);
    // The longest encodings in the table take five octets (3, 4 or 5 as form, with a 32-bit
    // remainder), so eight leave room.
    unsigned char out[8] = {};
    const int n = FastInfosetIntegerForms::encode(f, value, out);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(out), n).toHex(), octets.toHex());

    // Read back, with whatever item bits the first octet carries above the form.
    const int itemBits = 0xFF & ~((1 << f.firstOctetBits()) - 1);
    // Starts at 1 because the first octet is handed to decode as an argument; the callback
    // supplies the ones after it.
    int next = 1;
    qint64 decoded = -1;
    // The bits above the form are set on purpose: the decoder has to mask them off. With a form of
    // 6 bits in the first octet the mask is 0xC0, so 0x20 is passed in as 0xE0 and must still read
    // as the start of 32.
    QVERIFY(FastInfosetIntegerForms::decode(
        f, out[0] | itemBits, [&] { return int(out[next++]); }, decoded));
    QCOMPARE(decoded, value);
    // Since next began at 1, it now counts all octets consumed. Equality with n means decode read
    // neither too few octets nor any beyond the encoding.
    QCOMPARE(next, n);
}

// Ties the shared forms to the separate limit and flag constants, so that a change to one set
// without the other is noticed.
void tst_FastInfosetEncoder::formsMatchTheFormatConstants()
{
    // The forms' first octets are the flags the constants name.
    namespace F = FastInfosetIntegerForms;
    // Left uninitialised because out[0] is read just after an encode that is expected to fill it;
    // the refusals further down look at the return value instead.
    unsigned char out[8];
    // The limit constant is itself the first value of the next form. Its remainder is 0, so the
    // first octet is the bare flag with no value bits mixed in: 64 on the 2nd bit gives 40 00.
    F::encode(F::indexOnSecondBit, FastInfosetOctetInteger2ndBitSmallLimitConst, out);
    QCOMPARE(int(out[0]), FastInfosetOctetInteger2ndBitMediumFlagConst);
    F::encode(F::indexOnSecondBit, FastInfosetOctetInteger2ndBitMediumLimitConst, out);
    QCOMPARE(int(out[0]), FastInfosetOctetInteger2ndBitLargeFlagConst);
    F::encode(F::indexOnThirdBit, FastInfosetOctetInteger3rdBitSmallLimitConst, out);
    QCOMPARE(int(out[0]), FastInfosetOctetInteger3rdBitMediumFlagConst);
    F::encode(F::indexOnThirdBit, FastInfosetOctetInteger3rdBitMediumLimitConst, out);
    QCOMPARE(int(out[0]), FastInfosetOctetInteger3rdBitLargeFlagConst);
    // Positions on the 3rd and 4th bit have a fourth form, which the 2nd bit does not need: there
    // the third form already reaches 1048575, as 6f df bf.
    F::encode(F::indexOnThirdBit, FastInfosetOctetInteger3rdBitLargeLimitConst, out);
    QCOMPARE(int(out[0]), FastInfosetOctetInteger3rdBitLargeLargeFlagConst);
    F::encode(F::indexOnFourthBit, FastInfosetOctetInteger4thBitSmallLimitConst, out);
    QCOMPARE(int(out[0]), FastInfosetOctetInteger4thBitMediumFlagConst);
    F::encode(F::indexOnFourthBit, FastInfosetOctetInteger4thBitMediumLimitConst, out);
    QCOMPARE(int(out[0]), FastInfosetOctetInteger4thBitLargeFlagConst);
    F::encode(F::indexOnFourthBit, FastInfosetOctetInteger4thBitLargeLimitConst, out);
    QCOMPARE(int(out[0]), FastInfosetOctetInteger4thBitLargeLargeFlagConst);
    // Length limits work the same way although lengths count from 1: the constant has to be the
    // first length of the next form, which on the 2nd bit is 65 and encodes as 40 00.
    F::encode(F::lengthOnSecondBit, FastInfosetOctetStringLength2ndBitSmallLimitConst, out);
    QCOMPARE(int(out[0]), FastInfosetOctetStringLength2ndBitMediumFlagConst);
    F::encode(F::lengthOnSecondBit, FastInfosetOctetStringLength2ndBitMediumLimitConst, out);
    QCOMPARE(int(out[0]), FastInfosetOctetStringLength2ndBitLargeFlagConst);
    F::encode(F::lengthOnFifthBit, FastInfosetOctetStringLength5ndBitSmallLimitConst, out);
    QCOMPARE(int(out[0]), FastInfosetOctetStringLength5ndBitMediumFlagConst);
    F::encode(F::lengthOnFifthBit, FastInfosetOctetStringLength5ndBitMediumLimitConst, out);
    QCOMPARE(int(out[0]), FastInfosetOctetStringLength5ndBitLargeFlagConst);
    F::encode(F::lengthOnSeventhBit, FastInfosetOctetStringLength7ndBitSmallLimitConst, out);
    QCOMPARE(int(out[0]), FastInfosetOctetStringLength7ndBitMediumFlagConst);
    F::encode(F::lengthOnSeventhBit, FastInfosetOctetStringLength7ndBitMediumLimitConst, out);
    QCOMPARE(int(out[0]), FastInfosetOctetStringLength7ndBitLargeFlagConst);

    // Values no form holds are refused, not cut.
    QCOMPARE(F::encode(F::indexOnSecondBit, 1048576, out), 0);
    // A negative position would turn into stray high bits if it were merged into the octet, so the
    // result is 0 octets.
    QCOMPARE(F::encode(F::indexOnThirdBit, -1, out), 0);
    // Length 1 is stored as 0, which leaves no code for length 0. Callers have to write an empty
    // string in some other way, as the value octet ff does for attributes.
    QCOMPARE(F::encode(F::lengthOnFifthBit, 0, out), 0);
    // Octets that start no form, or carry wrong fixed bits further on.
    qint64 v = 0;
    // Supplies zeros for the following octets, so where it is used the refusal has to come from
    // the first octet.
    auto none = [] { return 0; };
    // The largest position starts with 6f, so 0x60 to 0x6f covers the third form, and 0x70 lies
    // beyond it.
    QVERIFY(!F::decode(F::indexOnSecondBit, 0x70, none, v));
    // The four-octet form keeps its whole remainder in the octets after 0x30, so a set low bit in
    // the first octet belongs to no form.
    QVERIFY(!F::decode(F::indexOnThirdBit, 0x31, none, v));
    // The first octet is valid here and the second one is not: 0x10 there would add 16 * 65536 =
    // 1048576 to the base 526368, past the largest position 1048575.
    QVERIFY(!F::decode(
        F::indexOnThirdBit, 0x30, [] { return 0x10; }, v));
    // For lengths the flag octets 0x40 and, on the next line, 0x08 hold no value bits; the length
    // sits in the octets behind them, so 0x41 and 0x09 fit no form.
    QVERIFY(!F::decode(F::lengthOnSecondBit, 0x41, none, v));
    QVERIFY(!F::decode(F::lengthOnFifthBit, 0x09, none, v));
}

// Takes the same boundaries through the encoder's own index methods, where the item bits are part
// of the first octet.
void tst_FastInfosetEncoder::indexBoundaries_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("position");
    QTest::addColumn<QByteArray>("octets");
    // kind 0: string index (bit 1 = 1); 1: element name; 2: attribute name; 3: chunk index.
    QTest::newRow("string 63") << 0 << 63 << hex("bf");
    // The string index is the 2nd-bit form with the top bit set: 64 is 40 00, and 0x80 | 0x40
    // makes c0 00.
    QTest::newRow("string 64") << 0 << 64 << hex("c000");
    QTest::newRow("string 8255") << 0 << 8255 << hex("dfff");
    QTest::newRow("string 8256") << 0 << 8256 << hex("e00000");
    QTest::newRow("string 1048575") << 0 << 1048575 << hex("efdfbf");
    QTest::newRow("element 31") << 1 << 31 << hex("1f");
    QTest::newRow("element 32") << 1 << 32 << hex("2000");
    QTest::newRow("element 2079") << 1 << 2079 << hex("27ff");
    QTest::newRow("element 2080") << 1 << 2080 << hex("280000");
    QTest::newRow("element 526368") << 1 << 526368 << hex("30000000");
    QTest::newRow("element 1048575") << 1 << 1048575 << hex("3007f7df");
    QTest::newRow("attribute 63") << 2 << 63 << hex("3f");
    QTest::newRow("attribute 64") << 2 << 64 << hex("4000");
    QTest::newRow("attribute 8256") << 2 << 8256 << hex("600000");
    // The chunk rows include the item bits 0xA0 that the test sets beforehand: 0xA0 | 0x0f is af,
    // and 16 moves to the next form as 0xA0 | 0x10, followed by 00.
    QTest::newRow("chunk 15") << 3 << 15 << hex("af");
    QTest::newRow("chunk 16") << 3 << 16 << hex("b000");
    QTest::newRow("chunk 1040") << 3 << 1040 << hex("b40000");
    QTest::newRow("chunk 263184") << 3 << 263184 << hex("b8000000");
}

// Writes one index with the method for its kind, then lets the decoder read the position back from
// the same octets.
void tst_FastInfosetEncoder::indexBoundaries()
{
    QFETCH(int, kind);
    QFETCH(int, position);
    QFETCH(QByteArray, octets);
    Encoder e;
    switch (kind) {
    case 0: e.encodeNonZeroIntegerOnSecondBitFirstBitOne(position); break;
    case 1: e.encodeNonZeroIntegerOnThirdBit(position); break;
    case 2: e.encodeNonZeroIntegerOnSecondBitFirstBitZero(position); break;
    default:
        // The 4th-bit method merges the index into the octet under construction, so the item bits
        // have to be in place first. The other kinds start from the zero octet of a new encoder.
        e.setCurrentOctet(0xA0);
        e.encodeNonZeroIntegerOnFourthBit(position);
        break;
    }
    const QByteArray written = e.octets();
    QCOMPARE(written.toHex(), octets.toHex());

    // Our decoder reads the same position from these octets.
    DocumentWalker decoder(written.mid(1));
    // Goes through unsigned char because plain char may be signed, and bf would then reach the
    // decoder as a negative number.
    const int first = static_cast<unsigned char>(written.at(0));
    switch (kind) {
    case 0:
    // Both kinds use the same reader, although string indexes arrive with the top bit set (bf) and
    // attribute names without it (3f). Both have to give 63, so the reader must ignore that bit.
    case 2: QCOMPARE(decoder.decodeIntegerIndexOnSecondBit(first), position); break;
    case 1: QCOMPARE(decoder.decodeIntegerIndexOnThirdBit(first), position); break;
    default: QCOMPARE(decoder.decodeIntegerIndexOnFourthBit(first), position); break;
    }
}

// ---------------------------------------------------------------------------
// Golden octets

void tst_FastInfosetEncoder::goldenOctets_data()
{
    // The step is the input of a row: a closure that makes the calls on a new encoder. Steps that
    // make two calls mostly show the second one using what the first left in the tables.
    QTest::addColumn<Step>("step");
    // The spaces in the hex texts separate fields for the reader; fromHex skips them.
    QTest::addColumn<QByteArray>("octets");

    // 53 is 0x40 for a value added to the table, 0x10 for UTF-16BE and 3 for a length of 4 octets
    // less 1. The next row drops the 0x40 and gets 13.
    QTest::newRow("UTF-16BE value added") << Step([](Encoder &e) {
        e.setEncoding(QStringLiteral("UTF-16BE"));
        attributeValue(e, QStringLiteral("ab"));
    }) << hex("53 0061 0062");
    QTest::newRow("UTF-16BE value not added") << Step([](Encoder &e) {
        e.setEncoding(QStringLiteral("UTF-16BE"));
        e.encodeNonIdentifyingStringOnFirstBit(QStringLiteral("ab"), e.vocabulary()->attributeValue, false, false);
    }) << hex("13 0061 0062");
    // A name that is not recognised falls back to UTF-8, so the same text takes two octets behind
    // 41 (0x40 | 2 - 1).
    QTest::newRow("encoding names are case-sensitive") << Step([](Encoder &e) {
        e.setEncoding(QStringLiteral("utf-16be"));
        attributeValue(e, QStringLiteral("ab"));
    }) << hex("41 6162");
    // 92 holds the add bit 0x10 and the medium length flag 0x02. The octet after it is the length
    // less 3, so four octets give 01.
    QTest::newRow("U+10400 as four UTF-8 octets")
        << Step([](Encoder &e) { characters(e, QString::fromUcs4(U"\U00010400")); }) << hex("92 01 f0909080");
    QTest::newRow("two- and three-octet characters")
        << Step([](Encoder &e) { characters(e, text("\xc3\xa9\xe2\x82\xac")); }) << hex("92 02 c3a9 e282ac");
    // The UTF-16BE bit 0x04 turns 92 into 96. The length counts octets and not characters: one
    // character as a surrogate pair is 4 octets, again 4 - 3 = 01.
    QTest::newRow("UTF-16BE chunk with a surrogate pair") << Step([](Encoder &e) {
        e.setEncoding(QStringLiteral("UTF-16BE"));
        characters(e, QString::fromUcs4(U"\U00010400"));
    }) << hex("96 01 d801dc00");
    // Null with length 0 is accepted: the item octet e2 is followed by ff for the empty string,
    // with no length.
    QTest::newRow("empty comment") << Step([](Encoder &e) { e.encodeComment(nullptr, 0, 0); }) << hex("e2 ff");
    QTest::newRow("comment added to the other strings") << Step([](Encoder &e) {
        const QString c = QStringLiteral("c");
        e.encodeComment(c.constData(), 0, 1);
        e.encodeComment(c.constData(), 0, 1);
    }) << hex("e2 40 63 e2 80");
    QTest::newRow("empty characters write nothing")
        << Step([](Encoder &e) { e.encodeCharacters(nullptr, 0, 0); }) << QByteArray();
    // The first call stores the value at position 0, so the second call shrinks to the single
    // index octet 80.
    QTest::newRow("value then its index") << Step([](Encoder &e) {
        attributeValue(e, QStringLiteral("1.0"));
        attributeValue(e, QStringLiteral("1.0"));
    }) << hex("42 312e30 80");
    // Both calls write the literal again: 08 lacks the add bit 0x40, and 17 is 32 - 9 = 23 in hex.
    // With the default limits 32 characters is already too long for the table.
    QTest::newRow("32 characters are never indexed") << Step([](Encoder &e) {
        attributeValue(e, repeatedText(32));
        attributeValue(e, repeatedText(32));
    }) << hex("08 17") + repeatedText(32).toLatin1() + hex("08 17") + repeatedText(32).toLatin1();
    QTest::newRow("9 octets use the medium fifth-bit length")
        << Step([](Encoder &e) { attributeValue(e, QStringLiteral("123456789")); })
        << hex("48 00") + QByteArray("123456789");
    QTest::newRow("empty value") << Step([](Encoder &e) {
        attributeValue(e, QString());
        attributeValue(e, QStringLiteral("x"));
    }) << hex("ff 40 78");
    QTest::newRow("chunk then its index") << Step([](Encoder &e) {
        characters(e, QStringLiteral("hi"));
        characters(e, QStringLiteral("hi"));
    }) << hex("91 6869 a0");
    // The first name is a literal: 3c, then 03 for four octets. The second is index 0 under the
    // attribute bit 0x40, which has to survive the merge with the name's bits.
    QTest::newRow("literal element name, then index") << Step([](Encoder &e) {
        e.encodeElementQualifiedNameOnThirdBit(QString(), QString(), QStringLiteral("root"));
        e.setCurrentOctet(0x40);
        e.encodeElementQualifiedNameOnThirdBit(QString(), QString(), QStringLiteral("root"));
    }) << hex("3c 03 726f6f74 40");
    // Element names and attribute names have tables of their own, but local names are shared. The
    // first attribute is thus a new name (78) whose local part is already index 0 (80); the second
    // attribute is a whole-name index, 00.
    QTest::newRow("local name shared between element and attribute") << Step([](Encoder &e) {
        e.setCurrentOctet(0x40);
        e.encodeElementQualifiedNameOnThirdBit(QString(), QString(), QStringLiteral("a"));
        e.encodeAttributeQualifiedNameOnSecondBit(QString(), QString(), QStringLiteral("a"));
        e.encodeAttributeQualifiedNameOnSecondBit(QString(), QString(), QStringLiteral("a"));
    }) << hex("7c 00 61 78 80 00");
    // The literal method skips the search for an existing name but still has to enter the local
    // name in the shared table, or the attribute after it could not refer to it as 80.
    QTest::newRow("local name of a literal name made without a look-up") << Step([](Encoder &e) {
        e.setCurrentOctet(0x40);
        e.encodeLiteralElementQualifiedNameOnThirdBit(QString(), QString(), QStringLiteral("a"), 0);
        e.encodeAttributeQualifiedNameOnSecondBit(QString(), QString(), QStringLiteral("a"));
    }) << hex("7c 00 61 78 80");
    // The xml prefix and namespace are known without a declaration, both at position 0. 7b is 78
    // with 2 for a prefix and 1 for a namespace, followed by the two indexes 80 80.
    QTest::newRow("names in the XML namespace") << Step([](Encoder &e) {
        e.encodeAttributeQualifiedNameOnSecondBit(FastInfoseXMLNamespaceNameConst, QStringLiteral("xml"),
                                                  QStringLiteral("lang"));
    }) << hex("7b 80 80 03 6c616e67");
    // The first declaration writes prefix and URI as literals and stores them at position 1,
    // behind the built-in xml entries. The repeat and the element name can then use 81 for both.
    QTest::newRow("namespace attribute and a name in it") << Step([](Encoder &e) {
        e.encodeNamespaceAttribute(QStringLiteral("p"), QStringLiteral("urn:p"));
        e.encodeNamespaceAttribute(QStringLiteral("p"), QStringLiteral("urn:p"));
        e.encodeElementQualifiedNameOnThirdBit(QStringLiteral("urn:p"), QStringLiteral("p"), QStringLiteral("e"));
    }) << hex("cf 00 70 04 75726e3a70 cf 81 81 3f 81 81 00 65");
    QTest::newRow("default namespace") << Step([](Encoder &e) {
        e.encodeNamespaceAttribute(QString(), QStringLiteral("urn:d"));
        e.encodeElementQualifiedNameOnThirdBit(QStringLiteral("urn:d"), QString(), QStringLiteral("e"));
    }) << hex("cd 04 75726e3a64 3d 81 00 65");
    QTest::newRow("processing instruction")
        << Step([](Encoder &e) { e.encodeProcessingInstruction(QStringLiteral("pi"), QStringLiteral("data")); })
        << hex("e1 01 7069 43 64617461");
    // c7 has a bit for each identifier, c6 just the one for the system id. The repeated system id
    // is found at position 0 and shrinks to 80.
    QTest::newRow("document type") << Step([](Encoder &e) {
        e.encodeDocumentTypeDeclaration(QStringLiteral("sys"), QStringLiteral("pub"));
        e.encodeDocumentTypeDeclaration(QStringLiteral("sys"), QString());
    }) << hex("c7 02 737973 02 707562 c6 80");
    // The algorithm id 9 straddles two octets: its upper two bits are 0 in 8c, and the lower six
    // give 9 << 2 = 0x24. The length code 2 - 1 makes that 25.
    QTest::newRow("CDATA") << Step([](Encoder &e) {
        const QString s = QStringLiteral("ab");
        e.encodeCIIBuiltInAlgorithmDataAsCDATA(s.constData(), 0, 2);
    }) << hex("8c 25 6162");
    // In an attribute value the id is split 4 and 4: id 3 leaves 30 as the first octet and puts 3
    // in the upper half of the second. The lower half is 4 octets less 1, giving 33.
    QTest::newRow("int attribute value") << Step([](Encoder &e) {
        FastInfosetAlgorithmBuffer b(FastInfosetAlgorithmBuffer::KindInt);
        b.addIntChunk(1);
        e.encodeNonIdentifyingStringOnFirstBit(QString(), FastInfoset::AlgorithmInt, &b);
    }) << hex("30 33 00000001");
    // Id 7 gives 7 << 2 = 0x1c, and the medium length flag 0x02 makes 1e. Eight octets are then
    // counted as 8 - 3 = 05.
    QTest::newRow("double chunk") << Step([](Encoder &e) {
        FastInfosetAlgorithmBuffer b(FastInfosetAlgorithmBuffer::KindDouble);
        b.addDoubleChunk(1.0);
        e.encodeNonIdentifyingStringOnThirdBit(QString(), FastInfoset::AlgorithmDouble, &b);
    }) << hex("8c 1e 05 3ff0000000000000");
    // A UUID is passed as two 64-bit halves, written high octet first. Id 8 gives 80, the medium
    // length flag makes 88, and 16 - 9 = 07.
    QTest::newRow("uuid attribute value") << Step([](Encoder &e) {
        FastInfosetAlgorithmBuffer b(FastInfosetAlgorithmBuffer::KindLong);
        b.addLongChunk(0x0102030405060708LL);
        b.addLongChunk(0x090a0b0c0d0e0f10LL);
        e.encodeNonIdentifyingStringOnFirstBit(QString(), FastInfoset::AlgorithmUUID, &b);
    }) << hex("30 88 07 0102030405060708090a0b0c0d0e0f10");
    // With no algorithm registered for id 40, the buffer's octets go out as they are: 40 << 2 =
    // 0xa0, with 2 - 1 as length code, is a1.
    QTest::newRow("application id, raw octets") << Step([](Encoder &e) {
        FastInfosetAlgorithmBuffer b(FastInfosetAlgorithmBuffer::KindByte);
        b.addByteData(QByteArray("xy"));
        e.encodeNonIdentifyingStringOnThirdBit(QString(), 40, &b);
    }) << hex("8c a1 7879");
    // Six characters pack into three octets at four bits each: 1 . is 1c, 5 E is 5d and - 3 is a3.
    // The restricted-alphabet value is stored like a plain one, so the second call is the index
    // 80.
    QTest::newRow("numeric alphabet value") << Step([](Encoder &e) {
        e.encodeNumericNonIdentifyingStringOnFirstBit(QStringLiteral("1.5E-3"), true, false);
        e.encodeNumericNonIdentifyingStringOnFirstBit(QStringLiteral("1.5E-3"), true, false);
    }) << hex("60 02 1c 5d a3 80");
    // Three characters are taken from a text of four, which shows that the length argument counts.
    // They fill one and a half octets, and the last half is padded with f: 12 bf.
    QTest::newRow("date-time alphabet chunk, odd length") << Step([](Encoder &e) {
        const QString s = QStringLiteral("12:3");
        e.encodeDateTimeFourBitCharacters(s.constData(), 0, 3, false);
    }) << hex("88 05 12 bf");
    // The first alphabet added to the table has id 32, so 32 << 2 gives 80. Its two characters
    // take two bits each: abba is 00 01 01 00, which is 14.
    QTest::newRow("table alphabet chunk") << Step([](Encoder &e) {
        e.vocabulary()->restrictedAlphabet->add(QStringLiteral("ab"));
        const QString s = QStringLiteral("abba");
        e.encodeAlphabetCharacters(QStringLiteral("ab"), s.constData(), 0, 4, false);
    }) << hex("88 80 14");
    // Terminators are half octets, paired where possible. Two make ff; the third waits as f0 until
    // encodeTermination writes it. The second encodeTermination finds nothing pending and adds
    // nothing.
    QTest::newRow("terminators") << Step([](Encoder &e) {
        e.encodeElementTermination();
        e.encodeElementTermination();
        e.encodeElementTermination();
        e.encodeTermination();
        e.encodeTermination();
    }) << hex("ff f0");
    QTest::newRow("document end") << Step([](Encoder &e) {
        e.encodeElementTermination();
        e.encodeDocumentTermination();
    }) << hex("ff");
    // Each call merges its first argument with the flag from the table: 0x40 | 0x28 gives 68 for
    // 2080, and 0x8c | 0x02 gives 8e for three octets.
    QTest::newRow("table-driven forms") << Step([](Encoder &e) {
        e.encodeNonZeroInteger(0x80, 64, FastInfosetOctetInteger2ndBitValuesArray);
        e.encodeNonZeroInteger(0x40, 2080, FastInfosetOctetInteger3rdBitValuesArray);
        e.encodeNonZeroInteger(0xA0, 16, FastInfosetOctetInteger4thBitValuesArray);
        e.encodeNonZeroOctetStringLength(0x40, 9, FastInfosetOctetStringLength5ndBitValuesArray);
        e.encodeNonEmptyUTF8StringAsOctetString(0x00, QStringLiteral("ab"),
                                                FastInfosetOctetStringLength2ndBitValuesArray);
        e.encodeNonEmptyUTF8StringAsOctetString(0x8c, QStringLiteral("abc"),
                                                FastInfosetOctetStringLength7ndBitValuesArray);
    }) << hex("c000 680000 b000 4800 01 6162 8e00 616263");
    QTest::newRow("header") << Step([](Encoder &e) { e.encodeHeader(false); }) << hex("e0000001");
    QTest::newRow("header with declaration")
        << Step([](Encoder &e) { e.encodeHeader(true); }) << QByteArray("<?xml encoding='finf'?>") + hex("e0000001");
    QTest::newRow("initial vocabulary") << Step([](Encoder &e) { e.encodeInitialVocabulary(); }) << hex("00");
    // The URI is written as a literal string, so 04 is its length 5 less 1. The external
    // vocabulary has to be set before this call, since its flags are part of the octets written
    // here.
    QTest::newRow("external vocabulary") << Step([](Encoder &e) {
        e.vocabulary()->setExternalVocabularyURI(QStringLiteral("urn:v"));
        e.encodeInitialVocabulary();
    }) << hex("20 10 00 04 75726e3a76");
}

// Runs one step on an untouched encoder, so positions in the expected octets start from empty
// tables. Reading through octets() flushes first; without that, short output would still sit in
// the buffer.
void tst_FastInfosetEncoder::goldenOctets()
{
    QFETCH(Step, step);
    QFETCH(QByteArray, octets);
    Encoder e;
    step(e);
    QCOMPARE(e.octets().toHex(' '), octets.toHex(' '));
}

void tst_FastInfosetEncoder::settings()
{
    Encoder e;
    QCOMPARE(e.getEncoding(), QStringLiteral("UTF-8"));
    e.setEncoding(QStringLiteral("UTF-16BE"));
    QCOMPARE(e.getEncoding(), QStringLiteral("UTF-16BE"));
    // Setting an unrecognised name is not a no-op: it replaces UTF-16BE with UTF-8.
    e.setEncoding(QStringLiteral("utf-16be"));
    QCOMPARE(e.getEncoding(), QStringLiteral("UTF-8"));
    QCOMPARE(e.getAttributeValueMapMemoryLimit(), 0x7FFFFFFE);
    QCOMPARE(e.getCharacterContentChunkMapMemoryLimit(), 0x7FFFFFFE);
    // Negative limits are raised to 0, while an odd limit reads back one lower, 7 as 6. Code that
    // compares a limit with what it set has to allow for that.
    e.setAttributeValueMapMemoryLimit(-5);
    QCOMPARE(e.getAttributeValueMapMemoryLimit(), 0);
    e.setAttributeValueMapMemoryLimit(7);
    QCOMPARE(e.getAttributeValueMapMemoryLimit(), 6);
    e.setMinCharacterValueSize(-1);
    QCOMPARE(e.getMinCharacterValueSize(), 0);
    // The maximum is exclusive: with 4, a value of three characters qualifies for the table and
    // one of four does not.
    e.setMaxAttributeValueSize(4);
    QVERIFY(e.isAttributeValueLengthMatchesLimit(3));
    QVERIFY(!e.isAttributeValueLengthMatchesLimit(4));
    QCOMPARE(FastInfosetEncoder::maxCharacter(QStringLiteral("aZ~")), int('~'));
    QCOMPARE(FastInfosetEncoder::maxCharacter(QString()), 0);
    // The prefix ends at the first colon, so p:q:r gives p; a name without a colon gives an empty
    // prefix.
    QCOMPARE(FastInfosetEncoder::getPrefixFromQualifiedName(QStringLiteral("p:q:r")), QStringLiteral("p"));
    QCOMPARE(FastInfosetEncoder::getPrefixFromQualifiedName(QStringLiteral("local")), QString());
}

// The limit governs additions, not look-ups: a value stored earlier keeps its position after the
// limit drops to 0.
void tst_FastInfosetEncoder::memoryLimitZeroStillUsesIndexes()
{
    Encoder e;
    attributeValue(e, QStringLiteral("old"));
    e.setAttributeValueMapMemoryLimit(0);
    // Both writes of this value are literals without the add bit, 02 where the stored one had 42.
    // The decoder keeps its own table from that bit, so it must be left out when the encoder
    // stores nothing.
    attributeValue(e, QStringLiteral("new"));
    attributeValue(e, QStringLiteral("new"));
    attributeValue(e, QStringLiteral("old"));
    QCOMPARE(e.octets().toHex(' '), hex("42 6f6c64 02 6e6577 02 6e6577 80").toHex(' '));
    QCOMPARE(e.vocabulary()->attributeValue->getIndex(), 1);
}

void tst_FastInfosetEncoder::writesReachTheDeviceInWholeBuffers()
{
    Encoder e;
    // 2000 octets against a buffer of 1024: one full buffer reaches the device during the loop,
    // and 2000 - 1024 = 976 wait for the flush.
    for (int i = 0; i < 2000; ++i)
        e.write(static_cast<unsigned char>(i));
    QCOMPARE(e.recorder()->writes, QList<qint64>({ 1024 }));
    QCOMPARE(e.outputLength(), 976);
    e.flush();
    QCOMPARE(e.recorder()->writes, QList<qint64>({ 1024, 976 }));
    QCOMPARE(e.recorder()->data.size(), 2000);
    QCOMPARE(uchar(e.recorder()->data.at(1999)), uchar(1999 & 0xFF));

    // A string longer than the free space goes straight behind the buffered octets.
    Encoder big;
    // This single octet has to reach the device before the block. The expected writes 1 and 3000
    // show that the block is then passed on whole instead of being cut into buffers.
    big.write(0x11);
    const QByteArray block(3000, 'x');
    big.write(reinterpret_cast<const unsigned char *>(block.constData()), 0, 3000);
    QCOMPARE(big.recorder()->writes, QList<qint64>({ 1, 3000 }));
    QCOMPARE(big.outputLength(), 0);
}

// While a mark is set, octets have to stay in memory, so the buffer must grow past its usual 1024
// instead of being written out.
void tst_FastInfosetEncoder::markKeepsOctetsBuffered()
{
    Encoder e;
    e.mark();
    for (int i = 0; i < 3000; ++i)
        e.write(0x22);
    QVERIFY(e.recorder()->writes.isEmpty());
    QCOMPARE(e.outputLength(), 3000);
    // Clearing the mark lets the buffer go to the device again; the flush then delivers the 3000
    // octets in one write.
    e.resetMark();
    e.flush();
    QCOMPARE(e.recorder()->writes, QList<qint64>({ 3000 }));
}

void tst_FastInfosetEncoder::headerKeepsTheOrderOfWrites()
{
    // Octets already buffered reach the device before the header that
    // follows them, not behind it.
    Encoder e;
    // Leaves one octet in the buffer, the case in which a header written directly to the device
    // would overtake it.
    e.write(0x00);
    e.encodeHeader(false);
    e.write(0x01);
    QCOMPARE(e.octets().toHex(' '), hex("00 e0000001 01").toHex(' '));
}

// Printable ASCII is narrowed in runs; whatever ends a run, wherever it
// stands in a text of any length, the octets are those Qt's own converter
// makes.
void tst_FastInfosetEncoder::utf8AsQtHasIt()
{
    // U+1F600 as its two surrogate halves, one character of four UTF-8 octets.
    const QString pair = QString(QChar(0xD83D)) + QChar(0xDE00);
    // What may end an ASCII run: a control character, the edges of the two- and three-octet
    // lengths, a pair, and longer stretches of other lengths, two of them followed by yet another
    // length.
    const QString others[] = { QStringLiteral("\n"),  QString(QChar(0x7F)),  QString(QChar(0x80)),
                               QString(QChar(0xE9)),   QString(QChar(0xFF)),  QString(QChar(0x100)),
                               QString(QChar(0x7FFF)), QString(QChar(0x8000)), QString(QChar(0xFFFD)),
                               pair,                   QString(2, QChar(0xE9)) + QStringLiteral("\t"),
                               QString(20, QChar(0x436)), QString(20, QChar(0x8868)) + QChar(0xE9) };
    Encoder e;
    // Up to 40 characters, so the runs cover lengths well below and above any group of 8, 16 or 32
    // units, each with its remainders.
    for (int length = 0; length <= 40; ++length) {
        QString ascii;
        // Steps by 7 through the 95 printable characters from 0x20 to 0x7E. As 7 and 95 share no
        // factor, none repeats within 40, so a misplaced or doubled character shows up.
        for (int i = 0; i < length; ++i)
            ascii += QLatin1Char(char(0x20 + (i * 7) % 0x5F));
        for (const QString &other : others) {
            for (int at = 0; at <= length; ++at) {
                const QString text = ascii.left(at) + other + ascii.mid(at);
                // The result is a count; the octets themselves lie in the encoder's scratch space,
                // which the next conversion overwrites, so they are compared at once.
                const int octets = e.encodeUTF8String(text);
                QCOMPARE(QByteArray(reinterpret_cast<const char *>(e.scratch()), octets), text.toUtf8());
            }
        }
        // The run with nothing to end it but the end of the text; at length 0 this is also the
        // empty string.
        const int octets = e.encodeUTF8String(ascii);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(e.scratch()), octets), ascii.toUtf8());
    }
}

namespace
{
// Whether XML takes the text, by its grammar: characters #x9, #xA, #xD,
// #x20-#xD7FF, #xE000-#xFFFD and #x10000-#x10FFFF, a surrogate only as
// half of a pair.
bool xmlTakesText(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // A valid pair is taken as a whole. It stands for a character from #x10000 to #x10FFFF, so
        // it needs no further check.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            continue;
        }
        // A surrogate that reaches this line has no partner. It lies between the two ranges,
        // #xD7FF and #xE000, and so is refused without a test of its own.
        if (!(u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD)))
            return false;
    }
    return true;
}

// Writes text as UTF-8 and checks the octets against Qt's, or the refusal
// where XML refuses a unit of it; whether XML takes the text.
bool writesAsQtHas(Encoder &e, const QString &text)
{
    // Keeps -1 if the encoder throws, so that a refusal cannot pass for a count of octets.
    int octets = -1;
    const Thrown t = thrownBy([&] { octets = e.encodeUTF8String(text); });
    const QByteArray where = text.toUtf8().toHex(' ');
    const bool taken = xmlTakesText(text);
    // The QTest macros leave the enclosing function with a plain return, which a function
    // returning bool cannot have, so they run inside a lambda. A failure thus ends the lambda and
    // not the caller, which has to ask currentTestFailed() itself.
    [&] {
        if (taken) {
            QVERIFY2(t.message.isEmpty(), where + ": " + t.message.toUtf8());
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(e.scratch()), octets), text.toUtf8());
        } else {
            // Just the code is compared: a lone surrogate and a forbidden character are refused
            // with the same code but different messages.
            QVERIFY2(t.code == int(FastInfoset::FSIMiscError), where);
        }
    }();
    return taken;
}
} // namespace

void tst_FastInfosetEncoder::utf8RunsAsQtHasThem()
{
    // Runs of units of one length are converted several at a time: a unit
    // of another length, one XML refuses or half a pair at every place of
    // such runs, then more of the run. The octets are Qt's.
    const QString pair = QString(QChar(0xD83D)) + QChar(0xDE00);
    // Runs of one, two and three octets for each unit, including the lowest and highest unit of
    // some lengths, and runs of pairs with four octets a character.
    const QString fillers[] = { QStringLiteral("a"), QString(QChar(0x436)), QString(QChar(0xE9)),
                                QString(QChar(0x80)), QString(QChar(0x7FF)), QString(QChar(0x8868)),
                                QString(QChar(0x800)), QString(QChar(0xD7FF)), pair };
    // #xD800 and #xDFFF stay unpaired even among the filler pairs: a pair after #xD800 begins with
    // another high half, and one before #xDFFF ends with a low half. The count of refusals below
    // relies on that.
    const QString odd[] = { QStringLiteral("\t"),  QStringLiteral("a"),     QString(QChar(0x7F)),  QString(QChar(0x80)),
                            QString(QChar(0x7FF)), QString(QChar(0x800)), QString(QChar(0xD7FF)), QString(QChar(0xE000)),
                            QString(QChar(0xFFFD)), QString(QChar(0xFFFE)), QString(QChar(0xFFFF)), QString(QChar(0x01)),
                            QString(QChar(0xD800)), QString(QChar(0xDFFF)), pair };
    Encoder e;
    int refused = 0;
    for (const QString &filler : fillers) {
        // Up to 17 units before and 9 after put the odd unit at each place of a group of 8 or 16
        // and leave different remainders behind it.
        for (int before = 0; before <= 17; ++before) {
            for (const QString &unit : odd) {
                for (int after = 0; after <= 9; ++after) {
                    refused += !writesAsQtHas(e, filler.repeated(before) + unit + filler.repeated(after));
                    // The check inside writesAsQtHas can only leave its own lambda, so the loops
                    // have to be stopped here; otherwise one fault would be reported thousands of
                    // times.
                    if (QTest::currentTestFailed())
                        return;
                }
            }
        }
    }
    // Five of the odd units are refused wherever they are.
    QCOMPARE(refused, 9 * 18 * 5 * 10);

    // Every character XML takes, in order, in texts of some 1000 units.
    QString text;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Surrogates and the two values #xFFFE and #xFFFF are passed over, since they would make
        // the whole text be refused.
        if (c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
            || c >= 0x10000)
            text += QString::fromUcs4(&c, 1);
        // A pair can take the text from 999 to 1001 units, hence the comparison with >=. The
        // second condition converts what is left after the last character.
        if (text.size() >= 1000 || c == 0x10FFFF) {
            const int octets = e.encodeUTF8String(text);
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(e.scratch()), octets), text.toUtf8());
            text.clear();
        }
    }
}

void tst_FastInfosetEncoder::utf8GroupsAsQtHasThem()
{
    // Where the processor has SSSE3, text of mixed lengths is converted in
    // groups of eight units, each unit's octets made in place and closed up
    // by a shuffle chosen by the units' lengths; unless turned off, as the
    // second run of this test does.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    const bool turnedOff
        = qEnvironmentVariable("ZVL_NO_CPU_FEATURE").split(QLatin1Char(' ')).contains(QLatin1String("ssse3"));
    // The encoder's own report has to agree with the processor and the environment variable.
    // Otherwise the groups below could pass on the one-by-one path without the shuffles having
    // run. The variable is split at spaces, so the name must stand as a word of its own.
    QCOMPARE(FastInfosetEncoder::convertsUtf8InGroups(), __builtin_cpu_supports("ssse3") && !turnedOff);
#endif
    // Every group of units of one, two and three octets (3^8 of them),
    // with the edges of each length in every lane, after a group of two
    // octets each (where the groups begin) and before what ends them: too
    // few units, a unit converted one by one (a tab, a pair, U+E000) or one
    // XML refuses.
    const char16_t kinds[3][3] = { { 0x20, u'a', 0x7F }, { 0x80, 0xE9, 0x7FF }, { 0x800, 0x2019, 0xD7FF } };
    // Eight units of two octets, the uniform group that the mixed ones follow.
    const QString lead = QString(QChar(0x436)).repeated(8);
    const QString pair = QString(QChar(0xD83D)) + QChar(0xDE00);
    // What follows the groups, chosen by pattern number. The last two entries begin with a unit
    // XML refuses, and the count at the end depends on there being seven entries with exactly two
    // such.
    const QString ends[] = { QString(), QStringLiteral("xyz"), QStringLiteral("\t") + QString(QChar(0xE9)).repeated(8),
                             pair + QString(QChar(0x4E2D)).repeated(9), QString(QChar(0xE000)) + QStringLiteral("abcdefgh"),
                             QString(QChar(0x1)) + QStringLiteral("abcdefgh"), QString(QChar(0xFFFE)) };
    Encoder e;
    int groups = 0;
    for (int pattern = 0; pattern < 6561; ++pattern) {
        QString group;
        // The base-3 digits of the pattern choose the length in each lane, lowest digit first.
        // Pattern 5 has digits 2, 1, 0 and so on: lane 0 takes kinds[2][2] = 0xD7FF, lane 1
        // kinds[1][0] = 0x80, lane 2 kinds[0][1] = a.
        for (int lane = 0, kind = pattern; lane < 8; ++lane, kind /= 3)
            group += QChar(kinds[kind % 3][(pattern + lane) % 3]);
        // 6561 is 7 * 937 + 2, and the two extra patterns fall to the first two ends. The refused
        // ends, numbers 5 and 6, therefore come up 937 times each.
        const QString &end = ends[pattern % std::size(ends)];
        // After the full group come 0 to 8 units of it again, so the end is met at different
        // places within a group.
        groups += writesAsQtHas(e, lead + group + group.left(pattern % 9) + end);
        if (QTest::currentTestFailed())
            return;
    }
    // All but those of the two ends XML refuses (a seventh each).
    QCOMPARE(groups, 6561 - 2 * 937);
}

void tst_FastInfosetEncoder::loneSurrogatesRefused_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("value");
    // Both encodings are covered because UTF-16BE could copy the units straight through, and a
    // lone half has to be refused there as well.
    for (const char *encoding : { "UTF-8", "UTF-16BE" }) {
        QTest::addRow("%s high at end", encoding)
            << QString::fromLatin1(encoding) << (QStringLiteral("a") + QChar(0xD801));
        QTest::addRow("%s high before a letter", encoding)
            << QString::fromLatin1(encoding) << (QString(QChar(0xD801)) + QStringLiteral("a"));
        QTest::addRow("%s low alone", encoding)
            << QString::fromLatin1(encoding) << (QStringLiteral("a") + QChar(0xDC00));
        QTest::addRow("%s low before high", encoding)
            << QString::fromLatin1(encoding) << (QString(QChar(0xDC00)) + QChar(0xD801));
    }
}

void tst_FastInfosetEncoder::loneSurrogatesRefused()
{
    QFETCH(QString, encoding);
    QFETCH(QString, value);
    Encoder e;
    e.setEncoding(encoding);
    // The three kinds share one encoder, so each refusal also has to leave it fit for the next
    // call.
    for (int kind = 0; kind < 3; ++kind) {
        const Thrown t = thrownBy([&] {
            if (kind == 0)
                attributeValue(e, value);
            else if (kind == 1)
                characters(e, value);
            else
                e.encodeComment(value.constData(), 0, int(value.size()));
        });
        QCOMPARE(t.code, int(FastInfoset::FSIMiscError));
        QCOMPARE(t.message, FastInfosetEncodeCharacterAsUtf8FourByteString);
    }
    // Nothing of the refused strings was written or remembered.
    QVERIFY(e.octets().size() <= 1); // at most the comment's item octet
    // The value must not be entered before it has been checked. An entry left behind would shift
    // later positions away from those the decoder counts.
    QCOMPARE(e.vocabulary()->attributeValue->getIndex(), 0);
    QCOMPARE(e.vocabulary()->characterContentChunk->size(), 0);
}

void tst_FastInfosetEncoder::invalidXmlCharactersRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("code");
    // Each value comes with the four upper-case hex digits the message has to end in. The last one
    // puts the zero character behind valid text, so it has to be found by length and not taken as
    // the end of a string.
    const QList<QPair<QString, QString>> invalid = {
        { QString(QChar(0x01)), QStringLiteral("0001") },
        { QString(QChar(0x1F)), QStringLiteral("001F") },
        { QString(QChar(0xFFFE)), QStringLiteral("FFFE") },
        { QString(QChar(0xFFFF)), QStringLiteral("FFFF") },
        { QStringLiteral("ok") + QChar(0x00), QStringLiteral("0000") },
    };
    // The order matches the case numbers of the switch in invalidXmlCharactersRefused, and the
    // loop below relies on there being five.
    const char *kinds[] = { "attribute value", "chunk", "element name", "comment", "processing instruction" };
    for (int kind = 0; kind < 5; ++kind) {
        for (const auto &c : invalid)
            QTest::addRow("%s U+%s", kinds[kind], qPrintable(c.second)) << kind << c.first << c.second;
    }
}

void tst_FastInfosetEncoder::invalidXmlCharactersRefused()
{
    QFETCH(int, kind);
    QFETCH(QString, value);
    QFETCH(QString, code);
    for (const char *encoding : { "UTF-8", "UTF-16BE" }) {
        // A new encoder for each encoding, because an item may have written its first octet before
        // its text was refused.
        Encoder e;
        e.setEncoding(QString::fromLatin1(encoding));
        const Thrown t = thrownBy([&] {
            switch (kind) {
            case 0: attributeValue(e, value); break;
            case 1: characters(e, value); break;
            case 2: e.encodeElementQualifiedNameOnThirdBit(QString(), QString(), value); break;
            case 3: e.encodeComment(value.constData(), 0, int(value.size())); break;
            default: e.encodeProcessingInstruction(QStringLiteral("t"), value); break;
            }
        });
        QCOMPARE(t.code, int(FastInfoset::FSIMiscError));
        QCOMPARE(t.message, FastInfosetInvalidXMLCharacterString + code);
        QCOMPARE(e.vocabulary()->attributeValue->getIndex(), 0);
        QCOMPARE(e.vocabulary()->elementName->getIndex(), 0);
    }
    // The characters XML allows at the edges pass.
    Encoder ok;
    const QString allowed = QStringLiteral("\t\n\r ") + QChar(0xD7FF) + QChar(0xE000) + QChar(0xFFFD);
    characters(ok, allowed);
    // Puts the chunk into a minimal document by hand: the header, 00 for no initial vocabulary, 3c
    // 00 65 for an element e, and ff, whose two halves end the element and the document.
    QCOMPARE(walk(hex("e0000001 00 3c 00 65") + ok.octets() + hex("ff")), QStringLiteral("<e>%1</e>").arg(allowed));
}

void tst_FastInfosetEncoder::encoderErrors_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    // 1048576 is 2^20, one past the largest position; the message has to carry the value that was
    // refused.
    QTest::newRow("string index past the limit")
        << Step([](Encoder &e) { e.encodeNonZeroIntegerOnSecondBitFirstBitOne(1048576); })
        << int(FastInfoset::FSIMiscError) << FastInfosetEncodedIntegerMaxSizeString + QStringLiteral("1048576");
    QTest::newRow("table-driven integer past the limit")
        << Step([](Encoder &e) { e.encodeNonZeroInteger(0x00, 1048576, FastInfosetOctetInteger3rdBitValuesArray); })
        << int(FastInfoset::FSIMiscError) << FastInfosetEncodedIntegerMaxSizeString + QStringLiteral("1048576");
    // A namespace has to be indexed by a declaration before a name uses it. The name is refused as
    // a whole, and the test then checks that its local part was not stored either.
    QTest::newRow("namespace not indexed") << Step([](Encoder &e) {
        e.encodeElementQualifiedNameOnThirdBit(QStringLiteral("urn:x"), QString(), QStringLiteral("e"));
    }) << int(FastInfoset::FSIMiscError) << FastInfosetNamespaceURINotIndexedString + QStringLiteral("urn:x");
    // The declaration stores the namespace without a prefix, so the URI is found and the refusal
    // comes from the prefix q.
    QTest::newRow("prefix not indexed") << Step([](Encoder &e) {
        e.encodeNamespaceAttribute(QString(), QStringLiteral("urn:x"));
        e.encodeAttributeQualifiedNameOnSecondBit(QStringLiteral("urn:x"), QStringLiteral("q"), QStringLiteral("a"));
    }) << int(FastInfoset::FSIMiscError) << FastInfosetPrefixNotIndexedString + QStringLiteral("q");
    // When a URI is given, it is what gets looked up; the id 0 beside it does not fall back to a
    // built-in algorithm.
    QTest::newRow("algorithm URI unknown") << Step([](Encoder &e) {
        FastInfosetAlgorithmBuffer b(FastInfosetAlgorithmBuffer::KindByte);
        b.addByteChunk(1);
        e.encodeNonIdentifyingStringOnFirstBit(QStringLiteral("urn:alg"), 0, &b);
    }) << int(FastInfoset::FSIEncodingAlgorithmError)
                                           << FastInfosetEncodingAlgorithmURIErrorString + QStringLiteral("urn:alg");
    // The buffer is empty here as well, yet the error is about CDATA: the id is judged before the
    // contents.
    QTest::newRow("CDATA as typed data") << Step([](Encoder &e) {
        FastInfosetAlgorithmBuffer b(FastInfosetAlgorithmBuffer::KindByte);
        e.encodeNonIdentifyingStringOnFirstBit(QString(), FastInfoset::AlgorithmCDATA, &b);
    }) << int(FastInfoset::FSINotSupportedError)
                                         << FastInfosetCDATAEncodingIsNotSupportedString;
    QTest::newRow("negative id") << Step([](Encoder &e) {
        FastInfosetAlgorithmBuffer b(FastInfosetAlgorithmBuffer::KindByte);
        e.encodeNonIdentifyingStringOnThirdBit(QString(), -1, &b);
    }) << int(FastInfoset::FSINotSupportedError)
                                 << FastInfosetUnsupportedBuiltInAlgorithmString + QStringLiteral("-1");
    QTest::newRow("reserved id") << Step([](Encoder &e) {
        FastInfosetAlgorithmBuffer b(FastInfosetAlgorithmBuffer::KindByte);
        e.encodeNonIdentifyingStringOnThirdBit(QString(), 10, &b);
    }) << int(FastInfoset::FSIEncodingAlgorithmError)
                                 << FastInfosetIdentifiers10to31ReservedString;
    QTest::newRow("no values") << Step([](Encoder &e) {
        FastInfosetAlgorithmBuffer b(FastInfosetAlgorithmBuffer::KindBool);
        e.encodeNonIdentifyingStringOnFirstBit(QString(), FastInfoset::AlgorithmBoolean, &b);
    }) << int(FastInfoset::FSIEncodingAlgorithmError)
                               << FastInfosetEncodingLengthErrorString;
    QTest::newRow("character outside the numeric alphabet")
        << Step([](Encoder &e) { e.encodeNumericNonIdentifyingStringOnFirstBit(QStringLiteral("12a"), true, false); })
        << int(FastInfoset::FSIMiscError) << FastInfosetCharacterOutofAlphabetRangeString;
    // U+4E00 lies far outside the range the alphabet's map covers, so it must be refused before it
    // is used as a position in the map.
    QTest::newRow("character beyond the alphabet map") << Step([](Encoder &e) {
        const QString s = QString(QChar(0x4E00));
        e.encodeDateTimeFourBitCharacters(s.constData(), 0, 1, false);
    }) << int(FastInfoset::FSIMiscError) << FastInfosetCharacterOutofAlphabetRangeString;
    QTest::newRow("alphabet not in the table") << Step([](Encoder &e) {
        const QString s = QStringLiteral("a");
        e.encodeAlphabetCharacters(QStringLiteral("ab"), s.constData(), 0, 1, false);
    }) << int(FastInfoset::FSIMiscError) << FastInfosetRestrictedAlphabetNotPresentString;
    QTest::newRow("character outside a table alphabet") << Step([](Encoder &e) {
        e.vocabulary()->restrictedAlphabet->add(QStringLiteral("ab"));
        const QString s = QStringLiteral("abc");
        e.encodeAlphabetCharacters(QStringLiteral("ab"), s.constData(), 0, 3, false);
    }) << int(FastInfoset::FSIMiscError) << FastInfosetCharacterOutofAlphabetRangeString;
}

void tst_FastInfosetEncoder::encoderErrors()
{
    QFETCH(Step, step);
    QFETCH(int, code);
    QFETCH(QString, message);
    Encoder e;
    // The step runs inside thrownBy, which keeps the code and message, so the tables can still be
    // examined after the refusal.
    const Thrown t = thrownBy([&] { step(e); });
    QCOMPARE(t.code, code);
    QCOMPARE(t.message, message);
    // A refused name leaves no trace in the tables.
    QCOMPARE(e.vocabulary()->elementName->getIndex(), 0);
    QCOMPARE(e.vocabulary()->attributeName->getIndex(), 0);
    QCOMPARE(e.vocabulary()->localName->getIndex(), 0);
}

// ---------------------------------------------------------------------------
// Encoded, then decoded by our decoder

void tst_FastInfosetEncoder::roundTripDocuments_data()
{
    // An empty encoding makes Writer leave the encoder at its default.
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<bool>("declaration");

    QTest::newRow("UTF-8") << QString() << false;
    QTest::newRow("UTF-16BE") << QStringLiteral("UTF-16BE") << false;
    QTest::newRow("UTF-8 with declaration") << QString() << true;
}

// Writes one document that passes through most kinds of item and compares the walker's text with a
// literal. The order matters: later items use names, values and chunks stored by earlier ones.
void tst_FastInfosetEncoder::roundTripDocuments()
{
    QFETCH(QString, encoding);
    QFETCH(bool, declaration);
    using A = Writer::Attribute;
    const QString ns = QStringLiteral("urn:p");
    // 300 characters are past the medium length forms, which end at 264 octets for attribute
    // values and 258 for chunks. The 70000 below do not fit in 16 bits and far exceed the
    // encoder's buffer.
    const QString medium = repeatedText(300);
    const QString large = repeatedText(70000);
    const QString unicode = text("\xc3\xa9\xe2\x82\xac") + QString::fromUcs4(U"\U00010400");

    Writer w(encoding, declaration);
    w.item([](Encoder &e) { e.encodeDocumentTypeDeclaration(QStringLiteral("sys"), QStringLiteral("pub")); });
    w.item([](Encoder &e) { e.encodeProcessingInstruction(QStringLiteral("inner"), QStringLiteral("x")); });
    // Ends the document type, whose content is the processing instruction just written. The half
    // octet stays pending until the next item calls encodeTermination.
    w.e.encodeElementTermination();
    w.item([](Encoder &e) {
        const QString c = QStringLiteral("top");
        e.encodeComment(c.constData(), 0, 3);
    });
    // The declaration of p has to come before the children, whose names look up both the prefix
    // and the URI.
    w.start({}, {}, QStringLiteral("root"), { A{ {}, {}, QStringLiteral("a"), QStringLiteral("1.0") } },
            { { QStringLiteral("p"), ns } });
    w.start(ns, QStringLiteral("p"), QStringLiteral("child"),
            { A{ {}, {}, QStringLiteral("b"), QStringLiteral("1.0") } });
    w.item([](Encoder &e) { characters(e, QStringLiteral("text")); });
    w.end();
    // The same element name again, now from the table, with an empty value and a name in the XML
    // namespace, which needs no declaration.
    w.start(
        ns, QStringLiteral("p"), QStringLiteral("child"),
        { A{ {}, {}, QStringLiteral("b"), QString() },
          A{ FastInfoseXMLNamespaceNameConst, QStringLiteral("xml"), QStringLiteral("lang"), QStringLiteral("en") } });
    w.end();
    w.item([](Encoder &e) { characters(e, QStringLiteral("text")); });
    w.item([&](Encoder &e) { characters(e, unicode); });
    w.item([](Encoder &e) {
        const QString c = QStringLiteral("c");
        e.encodeComment(c.constData(), 0, 1);
    });
    w.item([](Encoder &e) { e.encodeProcessingInstruction(QStringLiteral("pi"), QStringLiteral("data")); });
    w.item([](Encoder &e) { e.encodeProcessingInstruction(QStringLiteral("pi"), QString()); });
    w.item([](Encoder &e) {
        const QString s = QStringLiteral("<cd>");
        e.encodeCIIBuiltInAlgorithmDataAsCDATA(s.constData(), 0, 4);
    });
    // The typed attributes give their values as text for the algorithm. In the expected string,
    // true is 38: the upper half 3 counts the unused bits, and the next bit is the value.
    w.start(QStringLiteral("typed"),
            { A{ {}, {}, QStringLiteral("n"), QStringLiteral("1 -2"), FastInfoset::AlgorithmInt },
              A{ {}, {}, QStringLiteral("f"), QStringLiteral("true"), FastInfoset::AlgorithmBoolean },
              A{ {}, {}, QStringLiteral("m"), medium }, A{ {}, {}, QStringLiteral("w"), unicode } });
    w.item([](Encoder &e) {
        FastInfosetAlgorithmBuffer b(FastInfosetAlgorithmBuffer::KindDouble);
        b.addDoubleChunk(1.0);
        e.encodeNonIdentifyingStringOnThirdBit(QString(), FastInfoset::AlgorithmDouble, &b);
    });
    w.item([&](Encoder &e) { characters(e, medium); });
    w.item([&](Encoder &e) { characters(e, large); });
    w.item([](Encoder &e) {
        const QString s = QStringLiteral("-1.5E+3 ");
        e.encodeNumericFourBitCharacters(s.constData(), 0, int(s.size()), true);
        // One step writes two chunks here, so it has to settle terminators between them itself;
        // item() does so just once, before the step.
        e.encodeTermination();
        e.encodeNumericFourBitCharacters(s.constData(), 0, int(s.size()), true);
    });
    w.end();
    // Repeats the element and the long value. At 300 characters the value is over the table's size
    // limit and is written out in full again, while the names come from the tables.
    w.start(QStringLiteral("typed"), { A{ {}, {}, QStringLiteral("m"), medium } });
    w.end();
    w.start(QStringLiteral("dates"));
    w.item([](Encoder &e) {
        // 17 characters at four bits each fill eight and a half octets, so the reader has to drop
        // the padding half at the end.
        const QString s = QStringLiteral("2024-01-31T12:00Z");
        e.encodeDateTimeFourBitCharacters(s.constData(), 0, int(s.size()), false);
    });
    w.end();
    w.e.encodeTermination();
    // Writer has no attribute kind for restricted alphabets, so this does by hand what start()
    // does: pending terminators, the attribute bit 0x40, the element name, the attribute, the end
    // of the list. end() then closes the element as usual.
    w.e.setCurrentOctet(0x40);
    w.e.encodeElementQualifiedNameOnThirdBit(QString(), QString(), QStringLiteral("when"));
    w.e.encodeAttributeQualifiedNameOnSecondBit(QString(), QString(), QStringLiteral("at"));
    w.e.encodeDateTimeNonIdentifyingStringOnFirstBit(QStringLiteral("2024-01-31"), true, false);
    w.e.encodeElementTermination();
    w.end();
    w.end();
    const QByteArray octets = w.finish();

    // The walker's notation: {uri} before a prefixed element name, and [id:hex] for data of an
    // algorithm, so [9:3c63643e] is the CDATA text in octets. Indexed items appear in full, which
    // shows that the references were resolved.
    const QString expected = QStringLiteral("<!DOCTYPE sys pub><?inner x?><!--top-->")
        + QStringLiteral("<root xmlns:p=\"urn:p\" a=\"1.0\">")
        + QStringLiteral("<{urn:p}p:child b=\"1.0\">text</p:child>")
        + QStringLiteral("<{urn:p}p:child b=\"\" xml:lang=\"en\"></p:child>") + QStringLiteral("text") + unicode
        + QStringLiteral("<!--c--><?pi data?><?pi ?>[9:3c63643e]")
        + QStringLiteral("<typed n=\"[3:00000001fffffffe]\" f=\"[5:38]\" m=\"%1\" w=\"%2\">").arg(medium, unicode)
        + QStringLiteral("[7:3ff0000000000000]") + medium + large + QStringLiteral("-1.5E+3 -1.5E+3 ")
        + QStringLiteral("</typed><typed m=\"%1\"></typed>").arg(medium)
        + QStringLiteral("<dates>2024-01-31T12:00Z</dates>") + QStringLiteral("<when at=\"2024-01-31\"></when>")
        + QStringLiteral("</root>");
    QCOMPARE(walk(octets), expected);
    QVERIFY(octets.startsWith(declaration ? QByteArray("<?xml encoding='finf'?>") + hex("e0000001 00")
                                          : hex("e0000001 00")));
    QVERIFY(octets.endsWith(hex("ff")));
}

void tst_FastInfosetEncoder::roundTripIndexBoundaries()
{
    // Enough names and values that their references take every index form
    // up to the boundaries, read back by our decoder.
    Writer w;
    QString expected = QStringLiteral("<r>");
    w.start(QStringLiteral("r"));
    // Position 0 of the element names is r, so name n at number i gets position i + 1, up to 2081.
    // From i = 2081 on, the names repeat as indexes while each value is still new, filling value
    // positions 0 to 8256.
    for (int i = 0; i < 8257; ++i) {
        const QString name = QStringLiteral("n%1").arg(i % 2081);
        const QString value = QStringLiteral("v%1").arg(i);
        w.start(name, { Writer::Attribute{ {}, {}, QStringLiteral("a"), value } });
        w.end();
        expected += QStringLiteral("<%1 a=\"%2\"></%1>").arg(name, value);
    }
    // Now both name and value are references, taken on either side of the limits: i = 30 and 31
    // give name positions 31 and 32, 63 and 64 are the value limit, and 2078 to 2080 give names
    // 2079 to 2081.
    for (int i : { 0, 30, 31, 63, 64, 2078, 2079, 2080, 8255, 8256 }) {
        const QString name = QStringLiteral("n%1").arg(i % 2081);
        const QString value = QStringLiteral("v%1").arg(i);
        w.start(name, { Writer::Attribute{ {}, {}, QStringLiteral("a"), value } });
        w.end();
        expected += QStringLiteral("<%1 a=\"%2\"></%1>").arg(name, value);
    }
    w.end();
    expected += QStringLiteral("</r>");
    const QByteArray octets = w.finish();
    QCOMPARE(walk(octets), expected);

    // Element octet, attribute name 0, value index, terminator, for element
    // names at positions 2079, 2080 and 2081 ("r" is position 0) and values
    // 8255 and 8256.
    QVERIFY(octets.contains(hex("67 ff 00 c7 de ff")));
    // Name position 2080 starts the three-octet form: 0x40 | 0x28 is 68, then 00 00. The value
    // 2079 is 2079 - 64 = 0x7df, so c7 df. The final ff joins the end of the attribute list with
    // the end of the element.
    QVERIFY(octets.contains(hex("68 00 00 00 c7 df ff")));
    QVERIFY(octets.contains(hex("68 00 01 00 c7 e0 ff")));
    // Number 8255 uses name 8255 % 2081 = 2012 at position 2013, and 2013 - 32 = 0x7bd gives 67
    // bd. Value 8255 is the last of the two-octet form, df ff; the next one needs e0 00 00.
    QVERIFY(octets.contains(hex("67 bd 00 df ff ff")));
    QVERIFY(octets.contains(hex("67 be 00 e0 00 00 ff")));
}

namespace
{
// An application algorithm that writes its octets through the stream in two pieces.
class ReversingAlgorithm : public EncodingAlgorithm
{
public:
    // The decoding and conversion methods are stubs that satisfy the interface; this test goes
    // through encodeToOutputStream.
    FastInfosetAlgorithmBuffer *decodeFromInputStream(QIODevice *) override { return nullptr; }
    void encodeToOutputStream(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device) override
    {
        // Works on a copy, because the test encodes the same buffer a second time and expects it
        // in its first order.
        QByteArray octets(reinterpret_cast<const char *>(buffer->bufferPtr()), buffer->bufferSize());
        std::reverse(octets.begin(), octets.end());
        // Two writes, c and then ba, so the encoder has to gather the whole output before it can
        // write the length 3 in front of it.
        device->write(octets.left(1));
        device->write(octets.mid(1));
    }
    FastInfosetAlgorithmBuffer *convertFromValue(const QVariant &) override { return nullptr; }
    void convertToValue(const FastInfosetAlgorithmBuffer *, QVariant &) override { }
    FastInfosetAlgorithmBuffer *decodeFromBytes(const unsigned char *, int, int) override { return nullptr; }
};
} // namespace

// Compares a registered application algorithm with an unregistered one on the same buffer, then
// uses the stream on its own.
void tst_FastInfosetEncoder::applicationAlgorithmThroughTheStream()
{
    ReversingAlgorithm reversing;
    Encoder e;
    // The order of the two additions decides the ids: the first table entry gets 32, the second
    // 33.
    e.vocabulary()->encodingAlgorithm->add(QStringLiteral("urn:rev"));
    e.vocabulary()->encodingAlgorithm->add(QStringLiteral("urn:raw"));
    // The map holds a pointer to the local object, which is declared before the encoder and so
    // outlives it.
    e.setRegisteredEncodingAlgorithms({ { QStringLiteral("urn:rev"), &reversing } });
    QCOMPARE(e.getRegisteredEncodingAlgorithms().value(QStringLiteral("urn:rev")), &reversing);
    FastInfosetAlgorithmBuffer b(FastInfosetAlgorithmBuffer::KindByte);
    b.addByteData(QByteArray("abc"));
    e.encodeNonIdentifyingStringOnFirstBit(QStringLiteral("urn:rev"), 0, &b);
    // This URI is in the table but has no algorithm registered, so the octets abc go out
    // unchanged.
    e.encodeNonIdentifyingStringOnThirdBit(QStringLiteral("urn:raw"), 0, &b);
    // id 32 (0x20): attribute 0x30|0x2, 0x0|len-1; chunk id 33: 0x8c|0, (33&0x3f)<<2=0x84|len code
    QCOMPARE(e.octets().toHex(' '), hex("32 02 636261 8c 86 00 616263").toHex(' '));

    // The stream collects into the encoder's scratch octets and cannot be read.
    EncodingBufferOutputStream stream(&e);
    QVERIFY(stream.open(QIODevice::WriteOnly));
    // The encoding above has used the same scratch space, so its length is put back to 0 before
    // the stream is tried alone.
    e.setScratchLength(0);
    QCOMPARE(stream.write("xyz", 3), qint64(3));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(e.scratch()), e.scratchLength()), QByteArray("xyz"));
    // reset() discards what was collected by setting the scratch length to 0, so one stream can
    // serve several values in turn.
    QVERIFY(stream.reset());
    QCOMPARE(e.scratchLength(), 0);
    char c;
    QCOMPARE(stream.read(&c, 1), qint64(-1));
}

// Supplies main() for the test program. The moc output is included below because the Q_OBJECT
// class is defined in a source file and not in a header.
QTEST_MAIN(tst_FastInfosetEncoder)
#include "tst_fastinfosetencoder.moc"
