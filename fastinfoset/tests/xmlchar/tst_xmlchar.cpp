// SPDX-License-Identifier: MIT
#include <QtCore/qlibrary.h>
#include <QtTest/qtest.h>

#include <xmlchar_p.h>

// The character classes are checked twice: by the member counts that a
// correct table of XML 1.0 (Appendix B) shows, and unit by unit against the
// character predicates of the system's libxml2, an independent rendering of
// the same productions (skipped when that library cannot be loaded).
class tst_XMLChar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void counts_data();
    void counts();
    void againstLibxml2();
    void predicates_data();
    void predicates();
    void surrogates();
    void validFromU0800AsTheTable();
};

// Qt Test calls this once before the first test function, so the table is ready for each lookup,
// and the counts are taken after both calls.
void tst_XMLChar::initTestCase()
{
    XMLChar::init();
    XMLChar::init(); // a second call must not rebuild or change anything
}

void tst_XMLChar::counts_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("expected");
    // 65536 units less 2048 surrogates, less U+FFFE and U+FFFF, less the 29 control characters
    // below U+0020 other than TAB, LF and CR: 63457.
    QTest::newRow("valid") << int(XMLChar::MaskValid) << 63457;
    // Space, TAB, LF and CR.
    QTest::newRow("space") << int(XMLChar::MaskSpace) << 4;
    // One more than the NCName start count below, the difference being the colon; the same holds
    // for the two name counts.
    QTest::newRow("name start") << int(XMLChar::MaskNameStart) << 34516;
    QTest::newRow("name") << int(XMLChar::MaskName) << 35122;
    // 62 ASCII letters and digits, 19 punctuation marks, and space, CR and LF.
    QTest::newRow("public id") << int(XMLChar::MaskPubid) << 84;
    // Five fewer than the valid characters: '<', '&', ']', LF and CR are left out.
    QTest::newRow("content") << int(XMLChar::MaskContent) << 63452;
    QTest::newRow("NCName start") << int(XMLChar::MaskNCNameStart) << 34515;
    QTest::newRow("NCName") << int(XMLChar::MaskNCName) << 35121;
}

void tst_XMLChar::counts()
{
    QFETCH(int, mask);
    QFETCH(int, expected);
    int count = 0;
    // The counter has to be wider than 16 bits: a 16-bit one would wrap from 0xFFFF to 0 and the
    // loop would not end.
    for (unsigned int u = 0; u <= 0xFFFF; ++u) {
        if (XMLChar::classBits(u) & mask)
            ++count;
    }
    QCOMPARE(count, expected);
}

// Builds the expected class bits of each unit from the libxml2 predicates and compares the whole
// value, so a bit too many in the table counts as a mismatch just like a missing one.
void tst_XMLChar::againstLibxml2()
{
    // The version number makes QLibrary look for that major version, on Linux libxml2.so.2, which
    // is present without the development package's plain libxml2.so.
    QLibrary libxml2(QStringLiteral("xml2"), 2);
    if (!libxml2.load())
        QSKIP("libxml2 is not available in this environment");
    using Predicate = int (*)(unsigned int);
    // resolve() gives null for a symbol that the library does not export. The cast is right only
    // for functions that take an unsigned int and return an int.
    const auto resolve = [&](const char *name) { return reinterpret_cast<Predicate>(libxml2.resolve(name)); };
    const Predicate isBaseChar = resolve("xmlIsBaseChar");
    const Predicate isIdeographic = resolve("xmlIsIdeographic");
    const Predicate isCombining = resolve("xmlIsCombining");
    const Predicate isDigit = resolve("xmlIsDigit");
    const Predicate isExtender = resolve("xmlIsExtender");
    const Predicate isChar = resolve("xmlIsChar");
    const Predicate isBlank = resolve("xmlIsBlank");
    const Predicate isPubid = resolve("xmlIsPubidChar");
    // The loop calls all eight functions without a further check, so a single missing one is
    // reason enough to skip.
    if (!isBaseChar || !isIdeographic || !isCombining || !isDigit || !isExtender || !isChar || !isBlank || !isPubid)
        QSKIP("this libxml2 does not export its character predicates");

    int mismatches = 0;
    for (unsigned int u = 0; u <= 0xFFFF; ++u) {
        const bool letter = isBaseChar(u) || isIdeographic(u);
        // Characters that may continue a name but not begin one. The colon is not among them, as
        // it may begin a Name.
        const bool nameExtra = isDigit(u) || isCombining(u) || isExtender(u) || u == '.' || u == '-';
        const bool colon = u == ':';
        const bool nameStart = letter || u == '_' || colon;
        const bool valid = isChar(u);
        const bool content = valid && u != '<' && u != '&' && u != ']' && u != 0x0A && u != 0x0D;
        int expected = 0;
        if (valid)
            expected |= XMLChar::MaskValid;
        if (isBlank(u))
            expected |= XMLChar::MaskSpace;
        // Whatever may start a name may also continue it, so both bits are set together.
        if (nameStart)
            expected |= XMLChar::MaskNameStart | XMLChar::MaskName;
        if (nameExtra)
            expected |= XMLChar::MaskName;
        if (isPubid(u))
            expected |= XMLChar::MaskPubid;
        if (content)
            expected |= XMLChar::MaskContent;
        // The colon is where Name and NCName differ: ':' gets the two name bits from above but
        // neither of the NCName bits.
        if (nameStart && !colon)
            expected |= XMLChar::MaskNCNameStart | XMLChar::MaskNCName;
        if (nameExtra)
            expected |= XMLChar::MaskNCName;
        if (XMLChar::classBits(u) != expected) {
            // The counter goes up for each mismatch, but only the first ten are printed, so a
            // badly broken table does not flood the log.
            if (++mismatches <= 10)
                qWarning("U+%04X: table %02X, libxml2 %02X", u, XMLChar::classBits(u), expected);
        }
    }
    QCOMPARE(mismatches, 0);
}

// The values carry a u suffix or a uint cast because the type streamed into a row must be exactly
// that of its column.
void tst_XMLChar::predicates_data()
{
    QTest::addColumn<QString>("predicate");
    QTest::addColumn<uint>("ch");
    QTest::addColumn<bool>("expected");
    QTest::newRow("valid FFFE") << "valid" << 0xFFFEu << false;
    // A surrogate on its own is not a character.
    QTest::newRow("valid D800") << "valid" << 0xD800u << false;
    // The first code point past the 16-bit table, so the predicate has to answer it by range;
    // U+110000 in the next row is one past the last valid code point.
    QTest::newRow("valid 10000") << "valid" << 0x10000u << true;
    QTest::newRow("valid 110000") << "valid" << 0x110000u << false;
    QTest::newRow("invalid 0") << "invalid" << 0x0u << true;
    QTest::newRow("content 10FFFF") << "content" << 0x10FFFFu << true;
    QTest::newRow("content <") << "content" << uint('<') << false;
    QTest::newRow("content &") << "content" << uint('&') << false;
    QTest::newRow("content ]") << "content" << uint(']') << false;
    QTest::newRow("content LF") << "content" << 0x0Au << false;
    QTest::newRow("content CR") << "content" << 0x0Du << false;
    // TAB stays content, unlike LF and CR.
    QTest::newRow("content TAB") << "content" << 0x09u << true;
    QTest::newRow("nameStart :") << "nameStart" << uint(':') << true;
    QTest::newRow("ncNameStart :") << "ncNameStart" << uint(':') << false;
    QTest::newRow("name -") << "name" << uint('-') << true;
    QTest::newRow("nameStart -") << "nameStart" << uint('-') << false;
    // U+0E46 is an extender: allowed within a name, as the next row shows, but not at its start.
    QTest::newRow("ncNameStart extender") << "ncNameStart" << 0x0E46u << false;
    QTest::newRow("ncName extender") << "ncName" << 0x0E46u << true;
    QTest::newRow("space 85") << "space" << 0x85u << false;
    // U+0085 and U+2028 count as line ends in XML 1.1 only, so the plain space predicate rejects
    // U+0085.
    QTest::newRow("xml11Space 85") << "xml11Space" << 0x85u << true;
    QTest::newRow("xml11Space 2028") << "xml11Space" << 0x2028u << true;
    QTest::newRow("nameStart 10000") << "nameStart" << 0x10000u << false;
    QTest::newRow("markup %") << "markup" << uint('%') << true;
    QTest::newRow("markup >") << "markup" << uint('>') << false;
    QTest::newRow("pubid ;") << "pubid" << uint(';') << true;
    QTest::newRow("pubid \"") << "pubid" << uint('"') << false;
    // This predicate asks whether a code point needs a surrogate pair, not whether it is itself a
    // surrogate: true from 0x10000 on, false for 0xFFFF.
    QTest::newRow("surrogate 10000") << "surrogate" << 0x10000u << true;
    QTest::newRow("surrogate FFFF") << "surrogate" << 0xFFFFu << false;
}

void tst_XMLChar::predicates()
{
    QFETCH(QString, predicate);
    QFETCH(uint, ch);
    QFETCH(bool, expected);
    static const QHash<QString, bool (*)(unsigned int)> functions = {
        { "valid", &XMLChar::isValid },
        { "invalid", &XMLChar::isInvalid },
        { "content", &XMLChar::isContent },
        { "space", &XMLChar::isSpace },
        { "nameStart", &XMLChar::isNameStart },
        { "name", &XMLChar::isName },
        { "ncNameStart", &XMLChar::isNCNameStart },
        { "ncName", &XMLChar::isNCName },
        { "pubid", &XMLChar::isPubid },
        { "xml11Space", &XMLChar::isXML11Space },
        { "markup", &XMLChar::isMarkup },
        { "surrogate", &XMLChar::isSurrogate },
    };
    // value() returns a null pointer for a name that is not in the hash, so each predicate named
    // in a data row needs an entry above.
    QCOMPARE(functions.value(predicate)(ch), expected);
}

void tst_XMLChar::surrogates()
{
    // 0x10000 + (0xD83D - 0xD800) * 0x400 + (0xDE00 - 0xDC00) = 0x10000 + 0xF400 + 0x200 =
    // 0x1F600.
    QCOMPARE(XMLChar::surrogateToUcs4(0xD83D, 0xDE00), 0x1F600u);
    QCOMPARE(XMLChar::highSurrogate(0x1F600), (unsigned short)0xD83D);
    QCOMPARE(XMLChar::lowSurrogate(0x1F600), (unsigned short)0xDE00);
    // High surrogates end at 0xDBFF and low ones run from 0xDC00 to 0xDFFF; the four checks sit on
    // both sides of these borders.
    QVERIFY(XMLChar::isHighSurrogate(0xDBFF));
    QVERIFY(!XMLChar::isHighSurrogate(0xDC00));
    QVERIFY(XMLChar::isLowSurrogate(0xDC00));
    QVERIFY(!XMLChar::isLowSurrogate(0xE000));
    // Round trip through the pair for the extremes of the supplementary planes.
    for (unsigned int ch : { 0x10000u, 0x10FFFFu }) {
        // The two extremes are the pairs D800 DC00 and DBFF DFFF.
        QCOMPARE(XMLChar::surrogateToUcs4(XMLChar::highSurrogate(ch), XMLChar::lowSurrogate(ch)), ch);
    }
}

// U+0800 to U+FFFF is the range that UTF-8 writes in three octets. It takes in the surrogates and
// U+FFFE and U+FFFF, which both answers must reject.
void tst_XMLChar::validFromU0800AsTheTable()
{
    // The converters' inline answer for three-octet units is the table's.
    for (unsigned int ch = 0x800; ch <= 0xFFFF; ++ch) {
        if (XMLChar::isValidFromU0800(ch) != XMLChar::isValid(ch))
            QFAIL(qPrintable(QStringLiteral("U+%1").arg(ch, 4, 16, QLatin1Char('0'))));
    }
}

QTEST_APPLESS_MAIN(tst_XMLChar)
#include "tst_xmlchar.moc"
