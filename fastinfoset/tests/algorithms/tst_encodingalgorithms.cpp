// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include <booleanencodingalgorithm_p.h>
#include <encodingalgorithm_p.h>
#include <fastinfosetalgorithmbuffer_p.h>
#include <fastinfosetconstants.h>
#include <fastinfosetexception_p.h>
#include <floatingpointencodingalgorithm_p.h>
#include <integerencodingalgorithm_p.h>
#include <octetencodingalgorithm_p.h>

#include "../thrownby.h"

#include <QtCore/qbuffer.h>
#include <QtGui/qimage.h>
#include <QtGui/qpixmap.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using FastInfoset::EncodingAlgorithmId;

namespace
{
// Looks up the algorithm object for an id, taken as int so that the tests can also ask for ids
// without an algorithm. The result may be null, as factory() checks. The tests delete the buffers
// an algorithm hands out, but not the algorithm itself.
BuiltInEncodingAlgorithm *algorithm(int id)
{
    return BuiltInEncodingAlgorithmFactory::getAlgorithm(EncodingAlgorithmId(id));
}

// The octets of a buffer, through the encoder's path: size first, then
// straight into an array of exactly that size.
QByteArray octetsOf(BuiltInEncodingAlgorithm *a, const FastInfosetAlgorithmBuffer *buffer)
{
    // The size comes from the number of values, not from their content. For 13 booleans it has to
    // be 3: 4 leading bits and 13 value bits make 17.
    const int n = a->getOctetLengthFromPrimitiveLength(buffer->length());
    // One octet more than announced, so that the guard has a place even when n is 0.
    std::unique_ptr<unsigned char[]> out(new unsigned char[size_t(n) + 1]);
    out[n] = 0xA5; // a guard octet that must stay untouched
    a->encodeToBytes(buffer, 0, buffer->length(), out.get(), 0);
    // The marker text is returned instead of failing here, because the QtTest macros leave a
    // function by a plain return, which one with a result cannot do. The caller's comparison with
    // the expected octets then fails and shows it.
    if (out[n] != 0xA5)
        return QByteArray("written past the end");
    return QByteArray(reinterpret_cast<const char *>(out.get()), n);
}

// Decodes from a heap copy of exactly the given size, so that the sanitizer
// build reports any read past the data.
FastInfosetAlgorithmBuffer *decode(BuiltInEncodingAlgorithm *a, const QByteArray &octets)
{
    // Empty input still gets a block of one octet, left uninitialised; the length passed on stays
    // 0. The copy is released on return, so a decoded buffer must not refer to it. The caller owns
    // that buffer.
    std::unique_ptr<unsigned char[]> data(new unsigned char[size_t(qMax<qsizetype>(octets.size(), 1))]);
    std::memcpy(data.get(), octets.constData(), size_t(octets.size()));
    return a->decodeFromBytes(data.get(), 0, int(octets.size()));
}

// Decodes and converts in one go. The variant starts out invalid, which matters because some
// conversions add to the value they find or leave it alone: hexadecimal appends its digits to a
// text already there, and keeps the variant as it is when there are no octets.
QVariant valueOf(BuiltInEncodingAlgorithm *a, const QByteArray &octets)
{
    std::unique_ptr<FastInfosetAlgorithmBuffer> buffer(decode(a, octets));
    QVariant value;
    a->convertToValue(buffer.get(), value);
    return value;
}

// The word count times with single spaces between, the separator the algorithms split at: "t" and
// 3 give "t t t". A count of 0 gives an empty string.
QString repeated(const QString &word, int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << word;
    return words.join(QLatin1Char(' '));
}

// Stricter than the equality of QVariant, which converts between number types: an int 1 and a
// double 1.0 are different here. So a test also notices when a value comes back with the right
// number but the wrong type.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.metaType() != b.metaType())
        return false;
    // Comparing the octets tells -0 from 0, which == takes as equal. Two NaNs count as the same
    // whatever their bits are, since == would never match them.
    if (a.metaType().id() == QMetaType::Float) {
        const float x = a.toFloat(), y = b.toFloat();
        return (std::isnan(x) && std::isnan(y)) || std::memcmp(&x, &y, sizeof x) == 0;
    }
    if (a.metaType().id() == QMetaType::Double) {
        const double x = a.toDouble(), y = b.toDouble();
        return (std::isnan(x) && std::isnan(y)) || std::memcmp(&x, &y, sizeof x) == 0;
    }
    return a == b;
}
} // namespace

// QtTest runs each private slot as a test. A slot whose name ends in _data runs before the test of
// the same name and fills the table, whose rows the test then fetches one at a time by column
// name. The column names and types in QFETCH must therefore match those given to addColumn. The
// class has no fields, so no test depends on another having run.
class tst_EncodingAlgorithms : public QObject
{
    Q_OBJECT

private slots:
    void factory();
    void convertFromValue_data();
    void convertFromValue();
    void invalidUuidRefused_data();
    void invalidUuidRefused();
    void decodeFromBytes_data();
    void decodeFromBytes();
    void wrongOctetsRefused_data();
    void wrongOctetsRefused();
    void truncatedOctetsNeverReadPastTheEnd();
    void roundTrip_data();
    void roundTrip();
    void floatingPointTextRoundTrip_data();
    void floatingPointTextRoundTrip();
    void hexadecimalFromByteArrayTakesTheBytes();
    void textsAppendToThePresentValue();
    void picturesAsPng();
    void rangesOutsideTheBufferRefused();
    void uuidDigits();
};

// Checks which class answers for each id from 0 to 8, and that no two ids share an object.
void tst_EncodingAlgorithms::factory()
{
    // A set keeps equal pointers once, so its size reaches 9 only if the nine ids give nine
    // different objects.
    QSet<BuiltInEncodingAlgorithm *> seen;
    for (int id = FastInfoset::AlgorithmHexadecimal; id <= FastInfoset::AlgorithmUUID; ++id) {
        BuiltInEncodingAlgorithm *a = algorithm(id);
        QVERIFY(a);
        seen.insert(a);
    }
    QCOMPARE(seen.size(), 9);
    QVERIFY(dynamic_cast<HexadecimalEncodingAlgorithm *>(algorithm(0)));
    QVERIFY(dynamic_cast<BASE64EncodingAlgorithm *>(algorithm(1)));
    QVERIFY(dynamic_cast<ShortEncodingAlgorithm *>(algorithm(2)));
    QVERIFY(dynamic_cast<IntEncodingAlgorithm *>(algorithm(3)));
    // The second cast is needed because the UUID algorithm can also be cast to the long one: the
    // first cast alone would accept it at id 4.
    QVERIFY(dynamic_cast<LongEncodingAlgorithm *>(algorithm(4))
            && !dynamic_cast<UUIDEncodingAlgorithm *>(algorithm(4)));
    QVERIFY(dynamic_cast<BooleanEncodingAlgorithm *>(algorithm(5)));
    QVERIFY(dynamic_cast<FloatEncodingAlgorithm *>(algorithm(6)));
    QVERIFY(dynamic_cast<DoubleEncodingAlgorithm *>(algorithm(7)));
    QVERIFY(dynamic_cast<UUIDEncodingAlgorithm *>(algorithm(8)));
    // The neighbours of the valid range on both sides and some larger ids must give null, not an
    // object or a failure.
    for (int id : { -1, 9, 10, 31, 32, 255 })
        QVERIFY2(!algorithm(id), qPrintable(QString::number(id)));
    QVERIFY(!algorithm(0)->decodeFromInputStream(nullptr));
}

// Each row gives an algorithm, a variant and the octets it must become. Numbers are big-endian,
// and fromHex() skips the spaces that separate the values in the expected octets.
void tst_EncodingAlgorithms::convertFromValue_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("octets");

    using namespace FastInfoset;
    // Each single space separates, so "1  2" has three parts, and the empty one in the middle
    // counts as 0.
    QTest::newRow("int: two spaces give an empty middle value")
        << int(AlgorithmInt) << QVariant(QStringLiteral("1  2")) << QByteArray::fromHex("00000001 00000000 00000002");
    QTest::newRow("int: no value is one zero") << int(AlgorithmInt) << QVariant() << QByteArray::fromHex("00000000");
    QTest::newRow("int: typed") << int(AlgorithmInt) << QVariant(-1) << QByteArray::fromHex("ffffffff");
    // Above the largest int, yet taken by its bits: 0x80000000 is written as 80 00 00 00 and does
    // not fall back to 0 as an out-of-range text does.
    QTest::newRow("int: unsigned typed") << int(AlgorithmInt) << QVariant(uint(0x80000000u))
                                         << QByteArray::fromHex("80000000");
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold. It becomes 0 as the word
    // does, and the value after them is still read.
    QTest::newRow("int: out of range and words give 0")
        << int(AlgorithmInt) << QVariant(QStringLiteral("4294967296 x -7"))
        << QByteArray::fromHex("00000000 00000000 fffffff9");
    // Without a space the whole text is one part, which is no number: one 0, not 1 and 2.
    QTest::newRow("int: tab does not separate")
        << int(AlgorithmInt) << QVariant(QStringLiteral("1\t2")) << QByteArray::fromHex("00000000");
    // The value becomes 0 and is not cut to its low 16 bits, which would give 4464 (0x1170).
    QTest::newRow("short: 70000 is out of range")
        << int(AlgorithmShort) << QVariant(QStringLiteral("70000")) << QByteArray::fromHex("0000");
    QTest::newRow("short: typed") << int(AlgorithmShort) << QVariant::fromValue<short>(-2)
                                  << QByteArray::fromHex("fffe");
    QTest::newRow("short: unsigned typed")
        << int(AlgorithmShort) << QVariant::fromValue<ushort>(0x8001) << QByteArray::fromHex("8001");
    QTest::newRow("short: text") << int(AlgorithmShort) << QVariant(QStringLiteral("-32768 32767"))
                                 << QByteArray::fromHex("8000 7fff");
    QTest::newRow("long: text") << int(AlgorithmLong) << QVariant(QStringLiteral("9223372036854775807 -1"))
                                << QByteArray::fromHex("7fffffffffffffff ffffffffffffffff");
    QTest::newRow("long: typed") << int(AlgorithmLong) << QVariant(qlonglong(0x0102030405060708LL))
                                 << QByteArray::fromHex("0102030405060708");
    // An int is not the type this algorithm works with, but its text "5" is read like any other
    // and gives a 64-bit value.
    QTest::newRow("long: an int value goes through its text")
        << int(AlgorithmLong) << QVariant(5) << QByteArray::fromHex("0000000000000005");
    // The high four bits of the first octet tell how many bits at the end are unused, and the
    // values follow from the highest bit down. Three values use 4 + 3 = 7 bits and leave 1 unused:
    // 0001, then 1 0 1 and a filling 0, which is 1a. "True" and "t" count as true, "yes" as false.
    QTest::newRow("boolean: words") << int(AlgorithmBoolean) << QVariant(QStringLiteral("True yes t"))
                                    << QByteArray::fromHex("1a");
    QTest::newRow("boolean: typed") << int(AlgorithmBoolean) << QVariant(true) << QByteArray::fromHex("38");
    QTest::newRow("boolean: no value is one false") << int(AlgorithmBoolean) << QVariant() << QByteArray::fromHex("30");
    QTest::newRow("boolean: 4 values fill one octet")
        << int(AlgorithmBoolean) << QVariant(repeated("t", 4)) << QByteArray::fromHex("0f");
    // 4 + 5 = 9 bits need two octets and leave 7 unused: 0111 with 1000 gives 78, and the fifth
    // value stands alone at the top of the next octet, 80.
    QTest::newRow("boolean: 5 values leave 7 bits unused")
        << int(AlgorithmBoolean) << QVariant(QStringLiteral("t f f f t")) << QByteArray::fromHex("78 80");
    QTest::newRow("boolean: 12 values fill two octets")
        << int(AlgorithmBoolean) << QVariant(repeated("t", 12)) << QByteArray::fromHex("0f ff");
    // The first count past two full octets: 4 + 13 = 17 bits, so the last value takes a third
    // octet and 7 of its bits are unused.
    QTest::newRow("boolean: 13 values take three octets")
        << int(AlgorithmBoolean) << QVariant(repeated("t", 13)) << QByteArray::fromHex("7f ff 80");
    QTest::newRow("float: typed") << int(AlgorithmFloat) << QVariant(1.5f) << QByteArray::fromHex("3fc00000");
    QTest::newRow("float: text") << int(AlgorithmFloat) << QVariant(QStringLiteral("1.5 2.25"))
                                 << QByteArray::fromHex("3fc00000 40100000");
    QTest::newRow("float: words give 0") << int(AlgorithmFloat) << QVariant(QStringLiteral("x"))
                                         << QByteArray::fromHex("00000000");
    QTest::newRow("double: typed") << int(AlgorithmDouble) << QVariant(1.0) << QByteArray::fromHex("3ff0000000000000");
    QTest::newRow("double: text") << int(AlgorithmDouble) << QVariant(QStringLiteral("-2"))
                                  << QByteArray::fromHex("c000000000000000");
    const QByteArray uuidOctets = QByteArray::fromHex("123456789abcdef0123456789abcdef0");
    QTest::newRow("uuid: braces") << int(AlgorithmUUID)
                                  << QVariant(QStringLiteral("{12345678-9abc-def0-1234-56789abcdef0}")) << uuidOctets;
    QTest::newRow("uuid: no braces") << int(AlgorithmUUID)
                                     << QVariant(QStringLiteral("12345678-9ABC-DEF0-1234-56789ABCDEF0")) << uuidOctets;
    QTest::newRow("uuid: typed") << int(AlgorithmUUID)
                                 << QVariant(QUuid(QStringLiteral("12345678-9abc-def0-1234-56789abcdef0")))
                                 << uuidOctets;
    // A missing value is written as zeros, whereas a text that spells out the all-zero UUID is
    // refused, see invalidUuidRefused_data().
    QTest::newRow("uuid: no value is sixteen zeros") << int(AlgorithmUUID) << QVariant() << QByteArray(16, '\0');
    QTest::newRow("hexadecimal: white space")
        << int(AlgorithmHexadecimal) << QVariant(QStringLiteral("0a ff")) << QByteArray::fromHex("0aff");
    // Two digits make an octet; the c left over at the end is dropped, not filled up to c0.
    QTest::newRow("hexadecimal: odd digit dropped")
        << int(AlgorithmHexadecimal) << QVariant(QStringLiteral("abc")) << QByteArray::fromHex("ab");
    // The z counts as 0, so zF gives 0f, and the character e9 followed by 1 gives 01. Unlike white
    // space, such characters keep their place in the pair. The literal is split because the 1
    // would otherwise be read as part of the \x escape.
    QTest::newRow("hexadecimal: non-digits count 0") << int(AlgorithmHexadecimal)
                                                     << QVariant(QStringLiteral("zF\xe9"
                                                                                "1"))
                                                     << QByteArray::fromHex("0f01");
    QTest::newRow("hexadecimal: no value") << int(AlgorithmHexadecimal) << QVariant() << QByteArray();
    QTest::newRow("base64: white space") << int(AlgorithmBase64) << QVariant(QStringLiteral(" Q U J D "))
                                         << QByteArray("ABC");
    QTest::newRow("base64: one pad") << int(AlgorithmBase64) << QVariant(QStringLiteral("QUI=")) << QByteArray("AB");
    QTest::newRow("base64: two pads") << int(AlgorithmBase64) << QVariant(QStringLiteral("QQ==")) << QByteArray("A");
    // Only whole groups of four characters are decoded. Two characters are too few for a group and
    // give nothing, although they carry enough bits for one octet.
    QTest::newRow("base64: short text") << int(AlgorithmBase64) << QVariant(QStringLiteral("QU")) << QByteArray();
    QTest::newRow("base64: characters after the last group")
        << int(AlgorithmBase64) << QVariant(QStringLiteral("QUJDRA")) << QByteArray("ABC");
    // Each of the four characters counts as 0 instead of being skipped or refused, so the group
    // still gives its three octets.
    QTest::newRow("base64: outside the alphabet")
        << int(AlgorithmBase64) << QVariant(QStringLiteral("*\x7f\xff!")) << QByteArray(3, '\0');
    // The explicit length is needed because the data begin with a zero octet, where a plain C
    // string would end. The octets are not read as Base64 text, so the = stays too.
    QTest::newRow("base64: byte array taken as is")
        << int(AlgorithmBase64) << QVariant(QByteArray("\x00\xff=", 3)) << QByteArray("\x00\xff=", 3);
    QTest::newRow("base64: no value") << int(AlgorithmBase64) << QVariant() << QByteArray();
}

// Runs each row through both ways of writing, into memory and to a device, which have to agree
// octet by octet. Comparing the hex texts makes a failure readable.
void tst_EncodingAlgorithms::convertFromValue()
{
    QFETCH(int, id);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, octets);
    BuiltInEncodingAlgorithm *a = algorithm(id);
    std::unique_ptr<FastInfosetAlgorithmBuffer> buffer(a->convertFromValue(value));
    QVERIFY(buffer);
    QCOMPARE(octetsOf(a, buffer.get()).toHex(' '), octets.toHex(' '));

    // The device path writes the same octets.
    QBuffer device;
    // A QBuffer that is not open refuses writes, and the comparison would then see no octets.
    device.open(QIODevice::WriteOnly);
    a->encodeToOutputStream(buffer.get(), &device);
    QCOMPARE(device.data().toHex(' '), octets.toHex(' '));
}

// Texts the UUID algorithm must refuse instead of turning them into a value, unlike the number
// algorithms, where a word counts as 0.
void tst_EncodingAlgorithms::invalidUuidRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("nonsense") << QStringLiteral("nonsense");
    QTest::newRow("all zero") << QStringLiteral("00000000-0000-0000-0000-000000000000");
    QTest::newRow("all zero, braces") << QStringLiteral("{00000000-0000-0000-0000-000000000000}");
    QTest::newRow("trailing text") << QStringLiteral("12345678-9abc-def0-1234-56789abcdef0x");
    // Decoding two UUIDs gives just such a text with a space between, so that text cannot be
    // converted back.
    QTest::newRow("two uuids are not split")
        << QStringLiteral("12345678-9abc-def0-1234-56789abcdef0 12345678-9abc-def0-1234-56789abcdef0");
}

void tst_EncodingAlgorithms::invalidUuidRefused()
{
    QFETCH(QString, text);
    // The delete is reached only if nothing was thrown. It then frees the buffer, and the code
    // stays 0, which the next comparison reports.
    const Thrown t = thrownBy([&] { delete algorithm(FastInfoset::AlgorithmUUID)->convertFromValue(text); });
    QCOMPARE(t.code, int(FastInfoset::FSIIllegalArgumentError));
    QCOMPARE(t.message, FastInfosetInvalidUUIDString + text);
}

// The rows show which type comes back. A single number, boolean or UUID keeps its own type;
// several become one text with spaces between. Base64 data stay a byte array and hexadecimal data
// become text whatever their length.
void tst_EncodingAlgorithms::decodeFromBytes_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QVariant>("value");

    using namespace FastInfoset;
    QTest::newRow("short: two values") << int(AlgorithmShort) << QByteArray::fromHex("00010002")
                                       << QVariant(QStringLiteral("1 2"));
    // The two octets are a signed number: 0xff80 is 65408, and less 65536 that is -128.
    QTest::newRow("short: one value keeps its type")
        << int(AlgorithmShort) << QByteArray::fromHex("ff80") << QVariant::fromValue<short>(-128);
    // No octets are valid for short and give an empty text, because there is no single value whose
    // type could be kept.
    QTest::newRow("short: none") << int(AlgorithmShort) << QByteArray() << QVariant(QString());
    QTest::newRow("int: one") << int(AlgorithmInt) << QByteArray::fromHex("ffffffff") << QVariant(-1);
    QTest::newRow("int: two") << int(AlgorithmInt) << QByteArray::fromHex("80000000 7fffffff")
                              << QVariant(QStringLiteral("-2147483648 2147483647"));
    QTest::newRow("long: one") << int(AlgorithmLong) << QByteArray::fromHex("8000000000000000")
                               << QVariant(qlonglong(std::numeric_limits<qint64>::min()));
    QTest::newRow("long: two") << int(AlgorithmLong) << QByteArray::fromHex("0000000000000001 fffffffffffffffe")
                               << QVariant(QStringLiteral("1 -2"));
    // The leading 0 says that no bit is unused, so all four low bits are values: a is 1010, true
    // false true false.
    QTest::newRow("boolean: one octet, four values")
        << int(AlgorithmBoolean) << QByteArray::fromHex("0a") << QVariant(QStringLiteral("true false true false"));
    QTest::newRow("boolean: one value") << int(AlgorithmBoolean) << QByteArray::fromHex("38") << QVariant(true);
    QTest::newRow("boolean: 13 values") << int(AlgorithmBoolean) << QByteArray::fromHex("7fff80")
                                        << QVariant(repeated(QStringLiteral("true"), 13));
    // 4 + 12 bits fill both octets. The values begin in the low half of the first octet and go on
    // without a gap into the second: 1111, then 0000 1111.
    QTest::newRow("boolean: 12 values") << int(AlgorithmBoolean) << QByteArray::fromHex("0f0f")
                                        << QVariant(QStringLiteral(
                                               "true true true true false false false false true true true true"));
    QTest::newRow("float: one keeps its type")
        << int(AlgorithmFloat) << QByteArray::fromHex("3fc00000") << QVariant(1.5f);
    QTest::newRow("float: two") << int(AlgorithmFloat) << QByteArray::fromHex("3fc00000 40100000")
                                << QVariant(QStringLiteral("1.5 2.25"));
    // Floats are written with as few digits as bring back the same float. Doubles differ: the same
    // 0.1 has 17 digits in the double row below.
    QTest::newRow("float: shortest text")
        << int(AlgorithmFloat) << QByteArray::fromHex("3dcccccd 3e4ccccd") << QVariant(QStringLiteral("0.1 0.2"));
    QTest::newRow("double: one") << int(AlgorithmDouble) << QByteArray::fromHex("3ff0000000000000") << QVariant(1.0);
    QTest::newRow("double: 17 digits, as one double's text")
        << int(AlgorithmDouble) << QByteArray::fromHex("3fb999999999999a 4000000000000000")
        << QVariant(QStringLiteral("0.10000000000000001 2"));
    // Two values are needed to reach the text form; a single double would come back typed. The
    // sign must show in the text, or it would be lost on the way back.
    QTest::newRow("double: negative zero keeps its sign")
        << int(AlgorithmDouble) << QByteArray::fromHex("8000000000000000 3ff8000000000000")
        << QVariant(QStringLiteral("-0 1.5"));
    QTest::newRow("uuid: one") << int(AlgorithmUUID) << QByteArray::fromHex("123456789abcdef0123456789abcdef0")
                               << QVariant(QUuid(QStringLiteral("12345678-9abc-def0-1234-56789abcdef0")));
    QTest::newRow("uuid: two")
        << int(AlgorithmUUID)
        << QByteArray::fromHex("123456789abcdef0123456789abcdef0 00000000000000000000000000000001")
        << QVariant(QStringLiteral("12345678-9abc-def0-1234-56789abcdef0 00000000-0000-0000-0000-000000000001"));
    QTest::newRow("hexadecimal") << int(AlgorithmHexadecimal) << QByteArray::fromHex("0aff")
                                 << QVariant(QStringLiteral("0AFF"));
    // With no octets the variant is not touched, so it stays invalid. Base64 gives an empty byte
    // array in the same case.
    QTest::newRow("hexadecimal: none keeps the value") << int(AlgorithmHexadecimal) << QByteArray() << QVariant();
    QTest::newRow("base64") << int(AlgorithmBase64) << QByteArray("ABC") << QVariant(QByteArray("ABC"));
    QTest::newRow("base64: none") << int(AlgorithmBase64) << QByteArray() << QVariant(QByteArray());
}

void tst_EncodingAlgorithms::decodeFromBytes()
{
    QFETCH(int, id);
    QFETCH(QByteArray, octets);
    QFETCH(QVariant, value);
    const QVariant decoded = valueOf(algorithm(id), octets);
    QVERIFY2(sameValue(decoded, value),
             qPrintable(decoded.toString() + QLatin1String(" / ") + value.metaType().name()));
}

// Octets that cannot be a whole number of values, or whose count of unused bits is impossible,
// each with the message expected.
void tst_EncodingAlgorithms::wrongOctetsRefused_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("message");

    using namespace FastInfoset;
    const QString length = FastInfosetEncodingLengthErrorString;
    QTest::newRow("short: odd") << int(AlgorithmShort) << QByteArray(5, '\1') << length;
    QTest::newRow("int: 3") << int(AlgorithmInt) << QByteArray(3, '\1') << length;
    QTest::newRow("int: 5") << int(AlgorithmInt) << QByteArray(5, '\1') << length;
    QTest::newRow("float: 6") << int(AlgorithmFloat) << QByteArray(6, '\1') << length;
    QTest::newRow("long: 7") << int(AlgorithmLong) << QByteArray(7, '\1') << length;
    QTest::newRow("double: 12") << int(AlgorithmDouble) << QByteArray(12, '\1') << length;
    // UUID has its own message and its own unit. 8 and 24 octets are whole numbers of 64-bit
    // values but not of 16-octet UUIDs, so the length rule of long is not enough here.
    QTest::newRow("uuid: 8") << int(AlgorithmUUID) << QByteArray(8, '\1') << FastInfosetLengthNotMultipleOfUUIDString;
    QTest::newRow("uuid: 24") << int(AlgorithmUUID) << QByteArray(24, '\1') << FastInfosetLengthNotMultipleOfUUIDString;
    // The count is 4, but a single octet has only four bits for values, so no value would be left.
    // At most 3 can be unused there, as in 38 for one value.
    QTest::newRow("boolean: empty buffer octet 40")
        << int(AlgorithmBoolean) << QByteArray::fromHex("40") << FastInfosetUnusedBits4String;
    QTest::newRow("boolean: one octet f0")
        << int(AlgorithmBoolean) << QByteArray::fromHex("f0") << FastInfosetUnusedBits4String;
    // With more than one octet the count may go up to 7. With 8 the last octet would hold no value
    // and should not be there at all.
    QTest::newRow("boolean: two octets, 8 unused")
        << int(AlgorithmBoolean) << QByteArray::fromHex("8000") << FastInfosetUnusedBits8String;
    // A boolean needs at least the octet with the count, so empty input is refused here, while
    // short, hexadecimal and base64 accept it.
    QTest::newRow("boolean: no octet") << int(AlgorithmBoolean) << QByteArray() << length;
}

void tst_EncodingAlgorithms::wrongOctetsRefused()
{
    QFETCH(int, id);
    QFETCH(QByteArray, octets);
    QFETCH(QString, message);
    const Thrown t = thrownBy([&] { delete decode(algorithm(id), octets); });
    QCOMPARE(t.code, int(FastInfoset::FSIEncodingAlgorithmError));
    QCOMPARE(t.message, message);

    // The number of booleans does not follow from the number of octets: two octets can hold 5 to
    // 12 values, depending on the unused bits. The general question is therefore answered by a
    // failure with another code.
    if (id == FastInfoset::AlgorithmBoolean) {
        const Thrown t2
            = thrownBy([] { algorithm(FastInfoset::AlgorithmBoolean)->getPrimtiveLengthFromOctetLength(2); });
        QCOMPARE(t2.code, int(FastInfoset::FSINotImplementedError));
        QCOMPARE(t2.message, QStringLiteral("Operation is not implemented."));
    }
}

void tst_EncodingAlgorithms::truncatedOctetsNeverReadPastTheEnd()
{
    // Every prefix of valid data either decodes or is refused; the heap
    // copies have exactly the announced size.
    const QList<QPair<int, QVariant>> samples = {
        { FastInfoset::AlgorithmShort, QStringLiteral("1 2 3") },
        { FastInfoset::AlgorithmInt, QStringLiteral("1 2 3") },
        { FastInfoset::AlgorithmLong, QStringLiteral("1 2 3") },
        { FastInfoset::AlgorithmBoolean, repeated(QStringLiteral("t"), 21) },
        { FastInfoset::AlgorithmFloat, QStringLiteral("1 2 3") },
        { FastInfoset::AlgorithmDouble, QStringLiteral("1 2 3") },
        { FastInfoset::AlgorithmUUID, QUuid::createUuid() },
        { FastInfoset::AlgorithmHexadecimal, QStringLiteral("00112233") },
        { FastInfoset::AlgorithmBase64, QByteArray("abcdef") },
    };
    // Cuts each sample at every length from 0 to one short of the whole. For three shorts, 6
    // octets, the cuts at 2 and 4 leave whole values, while 1, 3 and 5 end inside one and are
    // refused.
    for (const auto &sample : samples) {
        BuiltInEncodingAlgorithm *a = algorithm(sample.first);
        std::unique_ptr<FastInfosetAlgorithmBuffer> buffer(a->convertFromValue(sample.second));
        const QByteArray full = octetsOf(a, buffer.get());
        for (int n = 0; n < full.size(); ++n) {
            const QByteArray part = full.left(n);
            FastInfosetAlgorithmBuffer *decoded = nullptr;
            // Code 0 means that nothing was thrown, and only then has decoded been set. The 21
            // booleans take 4 octets beginning with 7f: cut to one octet, 7 unused bits are too
            // many, but cut to two (7f ff) they are valid and give 5 values. Writing those again
            // gives 7f 80, so just the sizes can be compared for booleans.
            const Thrown t = thrownBy([&] { decoded = decode(a, part); });
            if (t.code == 0) {
                QVERIFY(decoded);
                // What decodes must encode back to the same octets (the
                // unused bits of a cut boolean octet need not be zero).
                if (sample.first != FastInfoset::AlgorithmBoolean)
                    QCOMPARE(octetsOf(a, decoded).toHex(), part.toHex());
                else
                    QCOMPARE(octetsOf(a, decoded).size(), part.size());
                delete decoded;
            } else {
                QCOMPARE(t.code, int(FastInfoset::FSIEncodingAlgorithmError));
            }
        }
    }
}

// Single values mostly, at the ends of their ranges, where a lost sign or a cut octet would show.
// The expected column differs from the value only where the type or the spelling changes on the
// way.
void tst_EncodingAlgorithms::roundTrip_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");

    using namespace FastInfoset;
    // Adds a row whose value must come back unchanged, type included.
    auto same = [](const char *name, int id, const QVariant &v) { QTest::newRow(name) << id << v << v; };
    // fromValue<short> is needed for the type: a plain 0 would make an int variant, which
    // sameValue() tells from the short that comes back.
    same("short 0", AlgorithmShort, QVariant::fromValue<short>(0));
    same("short -1", AlgorithmShort, QVariant::fromValue<short>(-1));
    same("short min", AlgorithmShort, QVariant::fromValue<short>(std::numeric_limits<short>::min()));
    same("short max", AlgorithmShort, QVariant::fromValue<short>(std::numeric_limits<short>::max()));
    same("int 0", AlgorithmInt, 0);
    same("int -1", AlgorithmInt, -1);
    same("int min", AlgorithmInt, std::numeric_limits<int>::min());
    same("int max", AlgorithmInt, std::numeric_limits<int>::max());
    // The cast makes the variant hold the 64-bit type that comes back; an int 0 would encode alike
    // but fail the comparison of types.
    same("long 0", AlgorithmLong, qlonglong(0));
    same("long -1", AlgorithmLong, qlonglong(-1));
    same("long min", AlgorithmLong, qlonglong(std::numeric_limits<qint64>::min()));
    same("long max", AlgorithmLong, qlonglong(std::numeric_limits<qint64>::max()));
    same("boolean true", AlgorithmBoolean, true);
    same("boolean false", AlgorithmBoolean, false);
    same("float 0", AlgorithmFloat, 0.0f);
    same("float -0", AlgorithmFloat, -0.0f);
    same("float -1", AlgorithmFloat, -1.0f);
    same("float min", AlgorithmFloat, std::numeric_limits<float>::min());
    same("float max", AlgorithmFloat, std::numeric_limits<float>::max());
    same("float lowest", AlgorithmFloat, std::numeric_limits<float>::lowest());
    same("float denormal", AlgorithmFloat, std::numeric_limits<float>::denorm_min());
    same("float nan", AlgorithmFloat, std::numeric_limits<float>::quiet_NaN());
    same("float inf", AlgorithmFloat, std::numeric_limits<float>::infinity());
    same("float -inf", AlgorithmFloat, -std::numeric_limits<float>::infinity());
    same("double 0", AlgorithmDouble, 0.0);
    same("double -0", AlgorithmDouble, -0.0);
    same("double -1", AlgorithmDouble, -1.0);
    same("double min", AlgorithmDouble, std::numeric_limits<double>::min());
    same("double max", AlgorithmDouble, std::numeric_limits<double>::max());
    same("double lowest", AlgorithmDouble, std::numeric_limits<double>::lowest());
    same("double denormal", AlgorithmDouble, std::numeric_limits<double>::denorm_min());
    same("double nan", AlgorithmDouble, std::numeric_limits<double>::quiet_NaN());
    same("double inf", AlgorithmDouble, std::numeric_limits<double>::infinity());
    same("double -inf", AlgorithmDouble, -std::numeric_limits<double>::infinity());
    // All sixteen octets differ, so any two that change places are noticed. The first half has its
    // top bit set and is negative as a signed 64-bit number, which would show a wrong sign
    // extension.
    same("uuid", AlgorithmUUID, QUuid(QStringLiteral("f0e1d2c3-b4a5-9687-7869-5a4b3c2d1e0f")));
    same("uuid all ones", AlgorithmUUID, QUuid(QStringLiteral("ffffffff-ffff-ffff-ffff-ffffffffffff")));
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    same("base64 every octet", AlgorithmBase64, all);
    same("base64 empty", AlgorithmBase64, QByteArray());
    // Goes in as bytes and comes back as text with upper-case digits, while toHex() writes lower
    // case.
    QTest::newRow("hexadecimal every octet")
        << int(AlgorithmHexadecimal) << QVariant(all) << QVariant(QString::fromLatin1(all.toHex().toUpper()));
    // Nothing is written for no octets, so the variant from valueOf() stays invalid instead of
    // becoming an empty text.
    QTest::newRow("hexadecimal empty") << int(AlgorithmHexadecimal) << QVariant(QByteArray()) << QVariant();
    QTest::newRow("boolean text") << int(AlgorithmBoolean) << QVariant(QStringLiteral("t f T F"))
                                  << QVariant(QStringLiteral("true false true false"));
}

// Value to buffer, to octets, to a new buffer, to value. The second buffer is made from the octets
// alone, so nothing of the first can help the result.
void tst_EncodingAlgorithms::roundTrip()
{
    QFETCH(int, id);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    BuiltInEncodingAlgorithm *a = algorithm(id);
    std::unique_ptr<FastInfosetAlgorithmBuffer> buffer(a->convertFromValue(value));
    const QVariant back = valueOf(a, octetsOf(a, buffer.get()));
    QVERIFY2(sameValue(back, expected), qPrintable(back.toString()));
}

void tst_EncodingAlgorithms::floatingPointTextRoundTrip_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    using namespace FastInfoset;
    // 1.00000012 names the float next to 1; written with six digits it would come back as 1.
    // 16777216, which is 2 to the power of 24, needs eight digits.
    QTest::newRow("float: six digits were not enough")
        << int(AlgorithmFloat) << QStringLiteral("0.1 16777216 3.14159274 1.00000012 123456.789");
    // The largest float, the smallest normal one and the smallest of all, followed by both zeros
    // and the values that are not finite. Both limits rows have several values, since a single one
    // would not become text.
    QTest::newRow("float: limits") << int(AlgorithmFloat)
                                   << QStringLiteral("3.40282347e38 1.17549435e-38 1.4e-45 -0 0 -1 inf -inf nan");
    QTest::newRow("double: limits")
        << int(AlgorithmDouble)
        << QStringLiteral("1.7976931348623157e308 2.2250738585072014e-308 4.9e-324 -0 0 -1 inf -inf nan");
    QTest::newRow("double: many digits") << int(
        AlgorithmDouble) << QStringLiteral("0.1 0.30000000000000004 3.141592653589793 1e23 123456789.12345679");
}

void tst_EncodingAlgorithms::floatingPointTextRoundTrip()
{
    // text -> values -> text -> values must give the very same bit patterns.
    QFETCH(int, id);
    QFETCH(QString, text);
    BuiltInEncodingAlgorithm *a = algorithm(id);
    std::unique_ptr<FastInfosetAlgorithmBuffer> first(a->convertFromValue(text));
    const QByteArray firstOctets = octetsOf(a, first.get());
    QVariant written;
    std::unique_ptr<FastInfosetAlgorithmBuffer> decoded(decode(a, firstOctets));
    a->convertToValue(decoded.get(), written);
    // Makes sure that the text form was really used: a typed value here would leave the writing of
    // digits untested.
    QCOMPARE(written.metaType().id(), int(QMetaType::QString));
    std::unique_ptr<FastInfosetAlgorithmBuffer> second(a->convertFromValue(written));
    // Compares bits, so a last digit lost or a -0 turned into 0 is noticed.
    QCOMPARE(octetsOf(a, second.get()).toHex(' '), firstOctets.toHex(' '));
    // And the values are the ones the original text names.
    const QStringList parts = text.split(QLatin1Char(' '));
    QCOMPARE(second->length(), parts.size());
    for (int i = 0; i < parts.size(); ++i) {
        // NaN is not equal to itself and is therefore asked for by isnan(); its row entry is
        // passed over after that.
        if (parts.at(i) == QLatin1String("nan")) {
            QVERIFY(id == FastInfoset::AlgorithmFloat ? std::isnan(second->floatChunk(i))
                                                      : std::isnan(second->doubleChunk(i)));
            continue;
        }
        // QCOMPARE allows a small relative difference between floating-point numbers. It shows
        // that the right number is at the right place; that no bit changes between the two
        // conversions is held by the comparison of octets above.
        if (id == FastInfoset::AlgorithmFloat)
            QCOMPARE(second->floatChunk(i), parts.at(i).toFloat());
        else
            QCOMPARE(second->doubleChunk(i), parts.at(i).toDouble());
    }
}

// Bytes go in unchanged and come out as two upper-case digits each, leading zeros kept: 00 gives
// "00" and 10 gives "10".
void tst_EncodingAlgorithms::hexadecimalFromByteArrayTakesTheBytes()
{
    // The bytes themselves, not their Base64 text read as digits.
    const QByteArray bytes = QByteArray::fromHex("00 10 ab ff");
    BuiltInEncodingAlgorithm *hex = algorithm(FastInfoset::AlgorithmHexadecimal);
    std::unique_ptr<FastInfosetAlgorithmBuffer> buffer(hex->convertFromValue(bytes));
    QCOMPARE(octetsOf(hex, buffer.get()), bytes);
    QVariant text;
    hex->convertToValue(buffer.get(), text);
    QCOMPARE(text.toString(), QStringLiteral("0010ABFF"));
}

// Conversion to text adds to a text already in the variant, so that a caller can build a value
// piece by piece; a caller who wants only the new text has to start with an empty variant.
void tst_EncodingAlgorithms::textsAppendToThePresentValue()
{
    auto *hex = algorithm(FastInfoset::AlgorithmHexadecimal);
    std::unique_ptr<FastInfosetAlgorithmBuffer> octets(decode(hex, QByteArray::fromHex("0aff")));
    QVariant value(QStringLiteral("AB"));
    hex->convertToValue(octets.get(), value);
    QCOMPARE(value.toString(), QStringLiteral("AB0AFF"));

    // The cast to the concrete class is unchecked; factory() shows that id 1 has this type.
    auto *base64 = static_cast<BASE64EncodingAlgorithm *>(algorithm(FastInfoset::AlgorithmBase64));
    std::unique_ptr<FastInfosetAlgorithmBuffer> abcd(decode(base64, QByteArray("ABCD")));
    QVariant text(QStringLiteral("x"));
    // The two numbers are the first octet and how many. With none to convert, no padding is added
    // either.
    base64->convertToCharacters(abcd.get(), 0, 0, text);
    QCOMPARE(text.toString(), QStringLiteral("x"));
    // Octets 1 and 2 are "BC", 42 43, which give QkM and one pad. Each call ends its own last
    // group, so the pieces together are not one Base64 text unless each but the last has a
    // multiple of three octets.
    base64->convertToCharacters(abcd.get(), 1, 2, text);
    QCOMPARE(text.toString(), QStringLiteral("xQkM="));
    base64->convertToCharacters(abcd.get(), 0, 1, text);
    QCOMPARE(text.toString(), QStringLiteral("xQkM=QQ=="));
    // The start lies inside the four octets, but 3 + 2 is 5 and passes their end: refused, not
    // shortened.
    QCOMPARE(thrownBy([&] { base64->convertToCharacters(abcd.get(), 3, 2, text); }).code,
             int(FastInfoset::FSIEncodingAlgorithmError));

    // A boolean with no value leaves the variant as it was.
    FastInfosetAlgorithmBuffer none(FastInfosetAlgorithmBuffer::KindBool);
    QVariant kept(42);
    // The buffer is made by hand because the usual ways do not lead to an empty one: converting no
    // value gives one false, and decoding no octets is refused.
    algorithm(FastInfoset::AlgorithmBoolean)->convertToValue(&none, kept);
    QCOMPARE(kept, QVariant(42));
}

// A picture given to Base64 is stored as PNG data, which is lossless, so every pixel can be
// compared afterwards.
void tst_EncodingAlgorithms::picturesAsPng()
{
    QImage image(5, 3, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30));
    // One pixel of another colour in the last corner: without it a mirrored or turned picture
    // would look the same.
    image.setPixelColor(4, 2, Qt::red);
    auto *base64 = algorithm(FastInfoset::AlgorithmBase64);
    for (const QVariant &picture : { QVariant(image), QVariant(QPixmap::fromImage(image)) }) {
        std::unique_ptr<FastInfosetAlgorithmBuffer> buffer(base64->convertFromValue(picture));
        const QByteArray octets = octetsOf(base64, buffer.get());
        // These are the first four octets of the PNG signature.
        QVERIFY(octets.startsWith(QByteArray::fromHex("89504e47")));
        // Images of different formats do not compare equal even if their pixels look the same, and
        // neither the PNG reader nor the way through a pixmap promises ARGB32.
        const QImage back = QImage::fromData(octets, "PNG").convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(back, image);
    }
}

// For each algorithm, a range that does not lie within the buffer is refused before anything is
// written.
void tst_EncodingAlgorithms::rangesOutsideTheBufferRefused()
{
    for (int id = FastInfoset::AlgorithmHexadecimal; id <= FastInfoset::AlgorithmUUID; ++id) {
        BuiltInEncodingAlgorithm *a = algorithm(id);
        // No value gives an empty buffer for hexadecimal and base64 but one value for int, boolean
        // and UUID, so the first range is built from the actual length and is one too long in each
        // case.
        std::unique_ptr<FastInfosetAlgorithmBuffer> buffer(a->convertFromValue(QVariant()));
        unsigned char out[64] = {};
        // One range ends too late, one begins too early and one has a negative length. In the
        // last, start and length add up to 0, so a check of the end alone would let it pass.
        for (auto range :
             { QPair<int, int>(0, buffer->length() + 1), QPair<int, int>(-1, 1), QPair<int, int>(1, -1) }) {
            const Thrown t = thrownBy([&] { a->encodeToBytes(buffer.get(), range.first, range.second, out, 0); });
            QVERIFY2(t.code == FastInfoset::FSIEncodingAlgorithmError, qPrintable(QString::number(id)));
        }
        // Negative octet lengths never reach the data.
        QVERIFY(thrownBy([&] { delete a->decodeFromBytes(out, 0, -4); }).code != 0);
    }
}

// Checks the helpers between the two 64-bit halves of a UUID and its text.
void tst_EncodingAlgorithms::uuidDigits()
{
    auto *uuid = static_cast<UUIDEncodingAlgorithm *>(algorithm(FastInfoset::AlgorithmUUID));
    // Takes the lowest digits of the number, here the last 4 of 15.
    QCOMPARE(uuid->digits(0x123456789abcdefULL, 4), QStringLiteral("cdef"));
    // The lowest three digits of 0x1000 are all 0 and give a single "0", not "000". The next call
    // shows the same for a short number: no zeros are put in front to reach the count.
    QCOMPARE(uuid->digits(0x1000ULL, 3), QStringLiteral("0"));
    QCOMPARE(uuid->digits(0x00ffULL, 15), QStringLiteral("ff"));
    // The first half gives the first three groups and the second half the last two. The zeros at
    // the front of 0102 and 030405060708 must stay, though digits() drops such zeros in the calls
    // above.
    QCOMPARE(uuid->toUUID(0x123456789abcdef0LL, 0x0102030405060708LL),
             QStringLiteral("12345678-9abc-def0-0102-030405060708"));
    // Both start at 0, which neither half of this UUID is, so a half that was not written is
    // noticed.
    qint64 high = 0, low = 0;
    uuid->fromUUID(QStringLiteral("{12345678-9abc-def0-0102-030405060708}"), high, low);
    QCOMPARE(high, 0x123456789abcdef0LL);
    QCOMPARE(low, 0x0102030405060708LL);
}

// Supplies main() and the application object. The pixmap in picturesAsPng() needs a GUI
// application, which this macro makes when the test is built with Qt Gui or Qt Widgets.
QTEST_MAIN(tst_EncodingAlgorithms)
#include "tst_encodingalgorithms.moc"
