// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include <xmlchar_p.h>

#include "documentwalker.h"
#include "testdocuments.h"

#include <fastinfosetstreamreader.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qxmlstream.h>
#include <QtCore/qrandom.h>

#include <functional>
#include <vector>

namespace
{
// What a call threw, flattened into a value so that tests can compare code and message separately.
// A code of 0 stands for "nothing thrown", which works because the refusals tested here all carry
// other codes.
struct Thrown
{
    int code = 0;
    QString message;
};

// Runs the callable and turns a FastInfosetException into a Thrown. Any other exception type
// passes straight through to the caller, so it can't be taken for an ordinary refusal. Results the
// callable computes have to leave it through captured variables.
Thrown thrownBy(const std::function<void()> &f)
{
    try {
        f();
    } catch (const FastInfosetException &e) {
        return { e.code, e.message };
    }
    // The default members give code 0 and an empty message, which is what tests of accepted input
    // compare against.
    return {};
}

// A decoder over the given octets (owning its buffer), with the header
// already consumed when withHeader is true.
class Decoder : public FastInfosetDecoder
{
public:
    // The cast gives both branches of the conditional one type, since SequentialBuffer and QBuffer
    // pointers have no common type the compiler would pick by itself. The device has to exist,
    // filled and open, before the base class constructor runs, so it is made inside the
    // initializer.
    explicit Decoder(const QByteArray &octets, bool sequential = false)
        : FastInfosetDecoder(sequential ? static_cast<QIODevice *>(new SequentialBuffer(octets)) : makeBuffer(octets),
                             true)
    { }

    using FastInfosetDecoder::m_capacity;
    using FastInfosetDecoder::m_charBuffer;

    // A device that can't seek and gives at most 7 octets a call. A decoder over it has to cope
    // with strings arriving in pieces and can't learn the total size beforehand. With 20 octets
    // and a large enough request the pieces are 7, 7, 6 and then 0.
    class SequentialBuffer : public QIODevice
    {
    public:
        explicit SequentialBuffer(const QByteArray &data)
            : m_data(data)
        {
            // Opened here because the object goes straight from new into the base class
            // constructor, leaving no other place to do it. The data member is already set by
            // then.
            open(QIODevice::ReadOnly);
        }
        bool isSequential() const override { return true; }
        qint64 readData(char *target, qint64 max) override
        {
            // Hand out small pieces, as a pipe or socket would.
            const qint64 n = qMin<qint64>(qMin<qint64>(max, 7), m_data.size() - m_offset);
            // n is the smallest of the request, 7 and what is left. As m_offset never passes the
            // size, n is never negative, and at the end it is 0, which makes the copy empty.
            memcpy(target, m_data.constData() + m_offset, size_t(n));
            m_offset += n;
            return n;
        }
        // QIODevice declares this as pure virtual, so it must be there for the class to be
        // instantiated. The device is opened for reading only, and -1 reports an error to anyone
        // who writes.
        qint64 writeData(const char *, qint64) override { return -1; }
        qint64 delivered() const { return m_offset; }

    private:
        // An own QByteArray, so the device doesn't depend on the lifetime of the array the test
        // passed in.
        QByteArray m_data;
        qint64 m_offset = 0;
    };

private:
    // Static because it is called while the base class is still being constructed, when no Decoder
    // member may be used yet. The buffer has no parent; the constructor passes it on with the
    // ownership flag set to true.
    static QIODevice *makeBuffer(const QByteArray &octets)
    {
        auto *buffer = new QBuffer;
        // The data goes in before open(), since QBuffer ignores setData() while it is open.
        buffer->setData(octets);
        buffer->open(QIODevice::ReadOnly);
        return buffer;
    }
};

// Decodes a whole document and gives it back as the walker's text, the form the expected strings
// in testDocuments() are written in. Exceptions aren't caught here, so a caller expecting a
// refusal wraps the call in thrownBy() or its own try block.
QString walk(const QByteArray &octets)
{
    DocumentWalker walker(octets);
    return walker.walk();
}


// The characters XML takes, as its grammar writes them.
bool xmlTakes(char32_t c)
{
    // Left out are the control characters other than tab, line feed and carriage return, the
    // surrogates D800 to DFFF, and FFFE and FFFF. 7F is taken. The same function judges decoded
    // text and lists the characters for utf8EveryCharacter(), so a change here moves both.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

// What reading the octets as UTF-8 text should give, by Qt's own decoder:
// the text, or a null string when the octets are not UTF-8 of characters
// XML takes (Qt replaces what it cannot decode, so those octets do not come
// back from the text).
QString judgedUtf8(const QByteArray &octets)
{
    // Takes no part of the tested decoder, which makes it an independent judge.
    const QString text = QString::fromUtf8(octets);
    // The round trip finds replaced octets: C0 80 decodes to replacement characters, each of which
    // encodes as EF BF BD, so the octets differ. A genuine U+FFFD, sent as EF BF BD, comes back
    // unchanged and is accepted.
    if (text.toUtf8() != octets)
        return QString();
    // Goes by code points, not UTF-16 units, so a surrogate pair counts as the one character it
    // stands for. Going by units would refuse every character above FFFF.
    for (const char32_t c : text.toUcs4()) {
        if (!xmlTakes(c))
            return QString();
    }
    return text;
}

// Octets as a string whose length starts on the second bit of its first
// octet, in whichever of the three forms the length takes.
QByteArray onSecondBit(const QByteArray &octets)
{
    // Must be at least 1: there is no form for an empty string, and 0 would turn into the octet
    // FF.
    const qsizetype n = octets.size();
    QByteArray out;
    if (n <= 64) {
        // One octet holds lengths 1 to 64 as length minus one, so 64 octets give 3F.
        out += char(n - 1);
    } else if (n <= 320) {
        // Two octets hold lengths 65 to 320, the second being the length minus 65: 65 gives 40 00
        // and 320 gives 40 FF.
        out += char(0x40);
        out += char(n - 65);
    } else {
        // Longer strings take 60 and then the length minus 321 in four octets, highest first. For
        // 3000 octets that is 2679, or 0A77, so the prefix is 60 00 00 0A 77. The conversions to
        // char keep just the low octet of each shift.
        const quint32 v = quint32(n - 321);
        out += char(0x60);
        out += char(v >> 24);
        out += char(v >> 16);
        out += char(v >> 8);
        out += char(v);
    }
    return out + octets;
}
} // namespace

class tst_FastInfosetDecoder : public QObject
{
    Q_OBJECT

private slots:
    void header_data();
    void header();
    void staticHeaderCheck();
    void bufferSize();
    void decodeDII_data();
    void decodeDII();
    void integers_data();
    void integers();
    void octetStringLengths_data();
    void octetStringLengths();
    void nonIdentifyingStrings_data();
    void nonIdentifyingStrings();
    void identifyingStrings();
    void reservedPrefixesAndNamespaces_data();
    void reservedPrefixesAndNamespaces();
    void utf8_data();
    void utf8();
    void utf8EveryCharacter();
    void utf8OddSequenceInRuns();
    void utf8MixedLengths();
    void malformedUtf8InDocuments_data();
    void malformedUtf8InDocuments();
    void utf16_data();
    void utf16();
    void restrictedAlphabets_data();
    void restrictedAlphabets();
    void sequenceLengths_data();
    void sequenceLengths();
    void version_data();
    void version();
    void initialVocabularyErrors_data();
    void initialVocabularyErrors();
    void listsEndOnlyWithTerminator_data();
    void listsEndOnlyWithTerminator();
    void duplicateAttributes();
    void handBuiltDocuments_data();
    void handBuiltDocuments();
    void ncNames_data();
    void ncNames();
    void asciiNameOctetsEverywhere();
    void chunksLargerThanTheBuffer();
    void elementNameIndexes();
    void hugeLengthsRefusedWithoutAllocation_data();
    void hugeLengthsRefusedWithoutAllocation();
    void documents_data();
    void documents();
    void truncatedDocuments();
    void mutatedDocuments();
};

// Rows for decodeHeader(): which octets count as a document start, how many of them are consumed,
// and with what message the others are refused.
void tst_FastInfosetDecoder::header_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<int>("code"); // 0: recognised
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("position"); // octets consumed when recognised

    // Keeps the input long, so that the rows using it are refused for their octets and not for
    // running out of input. The row of ten octets without a tail shows the difference: it gets the
    // end-of-input message.
    const QByteArray tail = hex("00") + QByteArray(60, '\xf0');
    // The leading :: is needed because inside this class the plain name header means the test
    // slot. Position 4 is the octet just after the header, the 00 that starts the tail.
    QTest::newRow("plain header") << ::header() + tail << 0 << QString() << 4;
    for (int i = 0; i < 9; ++i) {
        // The declarations come from the decoder's own array, so the test follows its exact
        // spelling. The position adds the 4 header octets to the length of the declaration.
        const QByteArray declaration = cFastInfosetDeclValuesArray[i].toLatin1();
        QTest::addRow("declaration %d", i)
            << declaration + ::header() + tail << 0 << QString() << int(declaration.size()) + 4;
    }
    // Between declaration and header nothing is allowed, not even a line feed, and the declaration
    // has to match octet for octet: the next row differs from an accepted form in its quotes.
    QTest::newRow("line feed before header")
        << QByteArray("<?xml encoding='finf'?>\n") + ::header() + tail << 1 << FastInfosetNotFIDocumentErrorString << 0;
    QTest::newRow("double quotes") << QByteArray("<?xml encoding=\"finf\"?>") + ::header() + tail << 1
                                   << FastInfosetNotFIDocumentErrorString << 0;
    QTest::newRow("version 2") << hex("e0000002") + tail << 1 << FastInfosetNotFIDocumentErrorString << 0;
    QTest::newRow("ten other octets") << QByteArray("0123456789") << 1 << FastInfosetUnexpecetedEOFString << 0;
    QTest::newRow("three octets") << hex("e00000") << 1 << FastInfosetUnexpecetedEOFString << 0;
    QTest::newRow("empty") << QByteArray() << 1 << FastInfosetUnexpecetedEOFString << 0;
}

void tst_FastInfosetDecoder::header()
{
    QFETCH(QByteArray, octets);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(int, position);
    Decoder decoder(octets);
    // decodeHeader() returns nothing; success shows in the missing exception and in where the
    // decoder stands afterwards.
    const Thrown thrown = thrownBy([&] { decoder.decodeHeader(); });
    QCOMPARE(thrown.code, code);
    QCOMPARE(thrown.message, message);
    // Position means something only for accepted rows. The cast through uchar keeps octets from 80
    // up positive, as read() returns them as 0 to 255 while plain char may be signed.
    if (code == 0) {
        // The next octet is the one after the header.
        QCOMPARE(decoder.read(), int(uchar(octets.at(position))));
    }
}

// The static check answers with a bool where decodeHeader() throws: too few octets and a null
// device both give false. It is also stricter, since it looks for the four header octets at once
// and takes no declaration. The buffers are on the stack, so the call mustn't take ownership of
// them.
void tst_FastInfosetDecoder::staticHeaderCheck()
{
    QBuffer good;
    good.setData(::header() + hex("00"));
    good.open(QIODevice::ReadOnly);
    QVERIFY(FastInfosetDecoder::isFastInfosetDocument(&good));
    QBuffer declared;
    declared.setData(QByteArray("<?xml encoding='finf'?>") + ::header());
    declared.open(QIODevice::ReadOnly);
    QVERIFY(!FastInfosetDecoder::isFastInfosetDocument(&declared)); // no declarations here
    QBuffer shorter;
    shorter.setData(hex("e00000"));
    shorter.open(QIODevice::ReadOnly);
    QVERIFY(!FastInfosetDecoder::isFastInfosetDocument(&shorter));
    QVERIFY(!FastInfosetDecoder::isFastInfosetDocument(nullptr));
}

void tst_FastInfosetDecoder::bufferSize()
{
    // The braces matter: with round brackets, Decoder decoder(QByteArray()) would declare a
    // function instead of a variable.
    Decoder decoder{ QByteArray() };
    // The requested size has no effect on the reported one, which stays 1024.
    // chunksLargerThanTheBuffer() builds on that number.
    decoder.setBufferSize(4096);
    QCOMPARE(decoder.getBufferSize(), 1024);
    QVERIFY(decoder.getRegisteredEncodingAlgorithms().isEmpty());
}

// decodeDII() reads the octet of flags after the header. 00 announces no optional component; 20
// announces an initial vocabulary, whose own flags 10 00 then announce an external one, here a
// 5-octet name (04 is the length minus one).
void tst_FastInfosetDecoder::decodeDII_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("nothing") << hex("00") << 0 << QString();
    QTest::newRow("external vocabulary") << hex("20 1000 04") + "urn:v" << 1 << FastInfosetNoExternalVocabulariesString;
    // The lowest flag bit announces a version. decodeDII() refuses it, whereas the walker reads
    // the same component in the second document of testDocuments().
    QTest::newRow("version") << hex("01") << 1 << FastInfosetOptinalValuesString;
    QTest::newRow("empty") << QByteArray() << 1 << FastInfosetUnexpecetedEOFString;
}

void tst_FastInfosetDecoder::decodeDII()
{
    QFETCH(QByteArray, octets);
    QFETCH(int, code);
    QFETCH(QString, message);
    Decoder decoder(octets);
    const Thrown thrown = thrownBy([&] { decoder.decodeDII(); });
    QCOMPARE(thrown.code, code);
    QCOMPARE(thrown.message, message);
}

// Values at both ends of each integer form. Each longer form starts counting where the shorter one
// stops, so a wrong offset shows at the first value of a form and a wrong mask at its last.
void tst_FastInfosetDecoder::integers_data()
{
    // Selects the decoding method: 2, 3 and 4 are the bit the integer starts on, and 0 is the
    // second-bit overload that is handed an octet already read, as used for attribute names.
    QTest::addColumn<int>("bit");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<int>("value"); // -1: refused

    QTest::newRow("2nd small 0") << 2 << hex("80") << 0;
    QTest::newRow("2nd small 63") << 2 << hex("bf") << 63;
    QTest::newRow("2nd medium 64") << 2 << hex("c000") << 64;
    // The low 5 bits of DF and the octet FF make 1FFF, or 8191; adding the 64 values of the small
    // form gives 8255.
    QTest::newRow("2nd medium 8255") << 2 << hex("dfff") << 8255;
    QTest::newRow("2nd large 8256") << 2 << hex("e00000") << 8256;
    // The low 4 bits of EF and the next two octets make FDFBF, or 1040319; adding 8256 gives
    // 1048575, which is 2 to the power of 20 minus one. The row after it shows that the form
    // reaches further and is still decoded.
    QTest::newRow("2nd large 1048575") << 2 << hex("efdfbf") << 1048575;
    QTest::newRow("2nd large all ones") << 2 << hex("efffff") << 1056831;
    QTest::newRow("2nd no index f0") << 2 << hex("f0") << -1;
    QTest::newRow("2nd literal is no index") << 2 << hex("00") << -1;
    QTest::newRow("2nd truncated") << 2 << hex("e000") << -1;
    QTest::newRow("attribute small 5") << 0 << hex("05") << 5;
    // The attribute overload expects the top bit clear, so its forms start at 00, 40 and 60 where
    // the other method has 80, C0 and E0. The offsets 64 and 8256 are the same.
    QTest::newRow("attribute medium 64") << 0 << hex("4000") << 64;
    QTest::newRow("attribute large 8256") << 0 << hex("600000") << 8256;
    QTest::newRow("attribute 0x70 refused") << 0 << hex("70") << -1;
    QTest::newRow("3rd small 31") << 3 << hex("1f") << 31;
    QTest::newRow("3rd medium 32") << 3 << hex("2000") << 32;
    QTest::newRow("3rd medium 2079") << 3 << hex("27ff") << 2079;
    QTest::newRow("3rd large 2080") << 3 << hex("280000") << 2080;
    // 2F FF FF carries 19 bits, 7FFFF or 524287; with the offset 2080 that is 526367. The
    // four-octet form goes on from 526368.
    QTest::newRow("3rd large 526367") << 3 << hex("2fffff") << 526367;
    QTest::newRow("3rd largest 526368") << 3 << hex("30000000") << 526368;
    QTest::newRow("3rd largest 1048575") << 3 << hex("3007f7df") << 1048575;
    // In the four-octet form the value has 20 bits, so the upper half of the second octet is
    // padding and has to be zero. 10 sets one of these bits and the integer is refused.
    QTest::newRow("3rd largest padding set") << 3 << hex("30100000") << -1;
    QTest::newRow("3rd 0x31 refused") << 3 << hex("31") << -1;
    QTest::newRow("4th small 15") << 4 << hex("af") << 15;
    QTest::newRow("4th medium 16") << 4 << hex("b000") << 16;
    // B3 FF carries 10 bits, 3FF or 1023, on top of the 16 small values: 1039. The three-octet
    // form starts at 1040 and the four-octet form at 263184.
    QTest::newRow("4th medium 1039") << 4 << hex("b3ff") << 1039;
    QTest::newRow("4th large 1040") << 4 << hex("b40000") << 1040;
    QTest::newRow("4th largest 263184") << 4 << hex("b8000000") << 263184;
    QTest::newRow("4th largest 1048575") << 4 << hex("b80bfbef") << 1048575;
    QTest::newRow("4th 0xb9 refused") << 4 << hex("b9") << -1;
}

void tst_FastInfosetDecoder::integers()
{
    QFETCH(int, bit);
    QFETCH(QByteArray, octets);
    QFETCH(int, value);
    Decoder decoder(octets);
    // Starts at -1, a value no accepted row expects, so a call that returned nothing can't pass by
    // chance.
    int result = -1;
    const Thrown thrown = thrownBy([&] {
        switch (bit) {
        case 2: result = decoder.decodeIntegerIndexOnSecondBit(); break;
        // The test reads the first octet itself and passes it on, as these overloads expect. Only
        // the octets after it are taken from the decoder inside the call.
        case 0: result = decoder.decodeIntegerIndexOnSecondBit(decoder.read()); break;
        case 3: result = decoder.decodeIntegerIndexOnThirdBit(decoder.read()); break;
        case 4: result = decoder.decodeIntegerIndexOnFourthBit(decoder.read()); break;
        }
    });
    if (value < 0) {
        QVERIFY(thrown.code != 0);
        // The rows of a single octet whose first octet the test reads (70, 31 and B9) need only be
        // refused somehow. The others have to fail either as an illegal state or for want of
        // input, as in E0 00, where the third octet is absent.
        if (octets.size() > 1 || bit == 2)
            QVERIFY(thrown.code == int(FastInfoset::FSIIllegalStateError)
                    || thrown.message == FastInfosetUnexpecetedEOFString);
    } else {
        QCOMPARE(thrown.code, 0);
        QCOMPARE(result, value);
    }
}

// The same idea as in integers_data(), for lengths. The start bit decides how much room the first
// octet has: up to 64 on the second bit, 8 on the fifth and 2 on the seventh, with a one-octet and
// a four-octet extension after that.
void tst_FastInfosetDecoder::octetStringLengths_data()
{
    QTest::addColumn<int>("bit");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<int>("length"); // -1: refused

    // More octets than the longest accepted length (321), so that a refused row fails because of
    // its first octet and not because the chunk is incomplete.
    const QByteArray body(400, 'x');
    QTest::newRow("2nd 1") << 2 << hex("00") + body << 1;
    QTest::newRow("2nd 64") << 2 << hex("3f") + body << 64;
    QTest::newRow("2nd 65") << 2 << hex("4000") + body << 65;
    QTest::newRow("2nd 320") << 2 << hex("40ff") + body << 320;
    QTest::newRow("2nd 321") << 2 << hex("6000000000") + body << 321;
    // 41 and 61 are the extended forms 40 and 60 with a padding bit set. Padding has to be zero.
    QTest::newRow("2nd 0x41 padding") << 2 << hex("41") + body << -1;
    QTest::newRow("2nd 0x61 padding") << 2 << hex("61") + body << -1;
    QTest::newRow("2nd 0x80") << 2 << hex("80") + body << -1;
    QTest::newRow("5th 1") << 5 << hex("00") + body << 1;
    QTest::newRow("5th 8") << 5 << hex("07") + body << 8;
    QTest::newRow("5th 9") << 5 << hex("0800") + body << 9;
    // 08 announces one more octet: FF is 255, plus 9 gives 264. 0C announces four, counted from
    // 265.
    QTest::newRow("5th 264") << 5 << hex("08ff") + body << 264;
    QTest::newRow("5th 265") << 5 << hex("0c00000000") + body << 265;
    QTest::newRow("5th nibble 9") << 5 << hex("09") + body << -1;
    QTest::newRow("5th nibble f") << 5 << hex("0f") + body << -1;
    QTest::newRow("7th 1") << 7 << hex("80") + body << 1;
    QTest::newRow("7th 2") << 7 << hex("81") + body << 2;
    QTest::newRow("7th 3") << 7 << hex("8200") + body << 3;
    QTest::newRow("7th 258") << 7 << hex("82ff") + body << 258;
    QTest::newRow("7th 259") << 7 << hex("8300000000") + body << 259;
    // Announces 258 octets when 100 follow: the length itself is well formed, but the chunk must
    // be there in full.
    QTest::newRow("past the end") << 7 << hex("82ff") + QByteArray(100, 'x') << -1;
}

void tst_FastInfosetDecoder::octetStringLengths()
{
    QFETCH(int, bit);
    QFETCH(QByteArray, octets);
    QFETCH(int, length);
    Decoder decoder(octets);
    int result = -1;
    const Thrown thrown = thrownBy([&] {
        switch (bit) {
        case 2: result = decoder.decodeNonEmptyOctetStringLengthOnSecondBit(); break;
        case 5: result = decoder.decodeOctetsOnFifthBitOfNonIdentifyingStringOnFirstBit(decoder.read()); break;
        case 7: result = decoder.decodeOctetsOnSeventhBitOfNonIdentifyingStringOnThirdBit(decoder.read()); break;
        }
    });
    if (length < 0) {
        QVERIFY(thrown.code != 0);
        return;
    }
    QCOMPARE(thrown.code, 0);
    QCOMPARE(result, length);
    QCOMPARE(decoder.chunkLength(), length);
    // The length methods also make the chunk available through chunkData(), which is why the
    // string decoders in the other tests can be called right after them.
    QCOMPARE(decoder.chunkData()[0], uchar('x'));
    // The position has moved past the chunk.
    const int header = octets.indexOf('x');
    // No length octet in the accepted rows has the value of 'x', so the first one found is the
    // start of the chunk. Where octets remain after the chunk, the next read must give one of
    // them.
    if (header + length < octets.size())
        QCOMPARE(decoder.read(), int('x'));
}

// The kind column holds the return value: 0 for text, 1 for a table index, 2 for algorithm data
// and 3 for the empty string. The index column doubles as the algorithm identifier when the kind
// is 2.
void tst_FastInfosetDecoder::nonIdentifyingStrings_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("add");
    QTest::addColumn<int>("index");

    // 42 is the add-to-table bit 40 plus 02, the length 3 minus one. The row below is the same
    // string without that bit.
    QTest::newRow("literal added") << hex("42") + "1.0" << 0 << "1.0" << true << 0;
    QTest::newRow("literal") << hex("02") + "1.0" << 0 << "1.0" << false << 0;
    QTest::newRow("nine octets, medium length") << hex("0800") + "123456789" << 0 << "123456789" << false << 0;
    // 10 marks UTF-16 and the length counts octets, not characters: 3 plus 1 gives 4 octets, which
    // are two characters.
    QTest::newRow("utf-16") << hex("13 00410042") << 0 << "AB" << false << 0;
    QTest::newRow("utf-16 added") << hex("51 00e9") << 0 << QString::fromUtf8("\u00e9") << true << 0;
    // The alphabet identifier is split over two octets: the low half of 20 and the high half of 01
    // give 0. The low half of 01 gives a length of 2. The chunk is read as half octets 1, 2, 3 and
    // F, where F ends the text and fills the last octet.
    QTest::newRow("numeric alphabet") << hex("20 01 123f") << 0 << "123" << false << 0;
    QTest::newRow("numeric alphabet all") << hex("20 07 0123456789abcdef") << 0 << "0123456789-+.E " << false << 0;
    // The high half of 11 makes the identifier 1, the low half a length of 2. The codes 1, C, 0
    // and D are the characters 1, T, 0 and Z; no filler is needed as four codes fill both octets.
    QTest::newRow("date-time alphabet") << hex("20 11 1c0d") << 0 << "1T0Z" << false << 0;
    QTest::newRow("index 0") << hex("80") << 1 << QString() << false << 0;
    QTest::newRow("index 63") << hex("bf") << 1 << QString() << false << 63;
    QTest::newRow("index 64") << hex("c000") << 1 << QString() << false << 64;
    QTest::newRow("index 8256") << hex("e00000") << 1 << QString() << false << 8256;
    QTest::newRow("empty") << hex("ff") << 3 << QString() << false << 0;
    QTest::newRow("algorithm base64") << hex("30 11") + "ab" << 2 << QString() << false << 1;
    // 72 is the add-to-table bit 40, the algorithm mark 30 and the upper part 2 of the identifier;
    // the high half of 10 is the lower part. 2 times 16 plus 1 is 33, and the low half 0 means one
    // octet of data.
    QTest::newRow("algorithm 33 added") << hex("72 10") + "z" << 2 << QString() << true << 33;
}

void tst_FastInfosetDecoder::nonIdentifyingStrings()
{
    QFETCH(QByteArray, octets);
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(bool, add);
    QFETCH(int, index);
    Decoder decoder(octets);
    // The return value tells which of the accessors below holds the result; the test reads only
    // those that belong to the kind.
    QCOMPARE(decoder.decodeNonIdentifyingStringOnFirstBit(), kind);
    if (kind == FastInfosetDecoder::NISTRING_STRING) {
        QCOMPARE(decoder.charBufferString(), text);
        QCOMPARE(decoder.addToTable(), add);
    } else if (kind == FastInfosetDecoder::NISTRING_INDEX) {
        QCOMPARE(decoder.stringIndex(), index);
    } else if (kind == FastInfosetDecoder::NISTRING_ENCODING_ALGORITHM) {
        QCOMPARE(decoder.identifier(), index);
        QCOMPARE(decoder.addToTable(), add);
        // In the rows of algorithm data the chunk is the last thing in the input, so its start can
        // be counted back from the end.
        const int start = octets.size() - decoder.chunkLength();
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(decoder.chunkData()), decoder.chunkLength()),
                 octets.mid(start));
    } else {
        QCOMPARE(decoder.charBufferLength(), 0);
    }

    // The illegal first octets of the table are refused.
    for (int b : { 0x09, 0x0b, 0x0d, 0x0f, 0x19, 0x1b, 0x1d, 0x1f, 0x49, 0x5f, 0xf0, 0xfe }) {
        // A new decoder for each octet, with enough letters behind it that the first octet alone
        // is the reason for the refusal.
        Decoder bad(QByteArray(1, char(b)) + QByteArray(20, 'a'));
        const Thrown thrown = thrownBy([&] { bad.decodeNonIdentifyingStringOnFirstBit(); });
        QCOMPARE(thrown.code, int(FastInfoset::FSIIllegalStateError));
        // Which of the two messages comes depends on where the octet fails: in the choice of the
        // string's form or in the reading of its length. The code is the same for both.
        QVERIFY2(thrown.message == FastInfosetDecodingNonIdentifyingString
                     || thrown.message == FastInfosetDecodingOctetsErrorString,
                 qPrintable(QString::number(b, 16)));
    }
}

void tst_FastInfosetDecoder::identifyingStrings()
{
    // Four items in a row: the literal abc, an index to position 0, an index to position 1, and a
    // literal of 64 octets. The third is refused because the table has one entry by then, yet its
    // octet is consumed, so the decoder can go on with the fourth.
    Decoder decoder(hex("02") + "abc" + hex("80") + hex("81") + hex("3f") + QByteArray(64, 'z'));
    FastInfosetStringVector *names = decoder.vocabulary()->localName;
    QCOMPARE(decoder.decodeIdentifyingNonEmptyStringOnFirstBit(names), QStringLiteral("abc"));
    QCOMPARE(decoder.identifier(), 0);
    // The literal was added to the table passed in, and identifier() reports the position it got.
    // That is what the next item, the index 80, refers to.
    QCOMPARE(names->getSize(), 1);
    QCOMPARE(decoder.decodeIdentifyingNonEmptyStringOnFirstBit(names), QStringLiteral("abc"));
    // Position 1 does not exist yet: refused, never read past the table.
    const Thrown past = thrownBy([&] { decoder.decodeIdentifyingNonEmptyStringOnFirstBit(names); });
    QCOMPARE(past.code, int(FastInfoset::FSIIllegalStateError));
    QCOMPARE(decoder.decodeIdentifyingNonEmptyStringOnFirstBit(names), QString(64, 'z'));
    // The literal after the refused index takes position 1, so the refusal didn't leave an entry
    // behind.
    QCOMPARE(decoder.identifier(), 1);

    for (int b : { 0x41, 0x5f, 0x61, 0x7f, 0xf0, 0xff }) {
        // The trailing letters keep the end of input from being the reason. The table used is the
        // decoder's own, still empty.
        Decoder bad(QByteArray(1, char(b)) + QByteArray(8, 'a'));
        const Thrown thrown
            = thrownBy([&] { bad.decodeIdentifyingNonEmptyStringOnFirstBit(bad.vocabulary()->localName); });
        QCOMPARE(thrown.message, FastInfosetDecodingIdentifyingString);
        QCOMPARE(thrown.code, int(FastInfoset::FSIIllegalStateError));
    }
}

// Position 0 of the prefix and namespace tables is taken by xml and its namespace from the start.
// They can be used by index under certain conditions but not sent as literals, and the first
// literal of a document gets position 1.
void tst_FastInfosetDecoder::reservedPrefixesAndNamespaces_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<int>("operation"); // 0 prefix, 1 namespace name, 2 prefix index only, 3 namespace index only
    // Tells the call whether the other half of the pair is present. It matters for position 0: the
    // prefix xml needs a namespace with it, and the xml namespace needs a prefix.
    QTest::addColumn<bool>("other"); // namespace present / prefix present
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    // The rows below write the length octet by hand, 1C for 29 octets and 23 for 36, so the two
    // names must have exactly these lengths.
    const QByteArray xmlns = FastInfoseXMLNSNamespaceNameConst.toLatin1();
    const QByteArray xmlName = FastInfoseXMLNamespaceNameConst.toLatin1();
    QTest::newRow("prefix xml literal") << hex("02") + "xml" << 0 << true << QString() << 0 << 1
                                        << FastInfosetPrefixIllegalString;
    QTest::newRow("prefix abc literal") << hex("02") + "abc" << 0 << true << "abc" << 1 << 0 << QString();
    QTest::newRow("prefix xmlns literal")
        << hex("04") + "xmlns" << 0 << true << QString() << 0 << 1 << FastInfosetPrefixXMLNSBoundToNamespaceErrorString;
    // As long as xmlns and different only in the last letter, which shows that the whole word is
    // compared.
    QTest::newRow("prefix xmlnt literal") << hex("04") + "xmlnt" << 0 << true << "xmlnt" << 1 << 0 << QString();
    // The prefix call looks at the octet behind its own: with 80, position 0 of the namespace
    // table, xml is accepted, while the row below has 81 there and is refused as the wrong
    // namespace.
    QTest::newRow("prefix index 0 with xml namespace") << hex("80 80") << 0 << true << "xml" << 0 << 0 << QString();
    QTest::newRow("prefix index 0 other namespace")
        << hex("80 81") << 0 << true << QString() << 0 << 1 << FastInfosetWrongNamespaceNameString;
    QTest::newRow("prefix index 0 no namespace")
        << hex("80") << 0 << false << QString() << 0 << 1 << FastInfosetMissingNamespaceStringName;
    QTest::newRow("prefix index past table")
        << hex("81") << 0 << true << QString() << 0 << 5 << FastInfosetDecodingIndexOnSecondBitErrorString;
    QTest::newRow("prefix bad octet") << hex("f0") << 0 << true << QString() << 0 << 5
                                      << FastInfosetDecodingIdentifyingStringForPrefix;
    QTest::newRow("namespace xmlns literal")
        << hex("1c") + xmlns << 1 << true << QString() << 0 << 1 << FastInfosetNamespaceXMLNSBoundToPrefixErrorString;
    QTest::newRow("namespace xml literal")
        << hex("23") + xmlName << 1 << true << QString() << 0 << 5 << FastInfosetIllegalNamespaceNameString;
    QTest::newRow("namespace other literal") << hex("04") + "urn:x" << 1 << false << "urn:x" << 1 << 0 << QString();
    QTest::newRow("namespace index 0 with prefix")
        << hex("80") << 1 << true << FastInfoseXMLNamespaceNameConst << 0 << 0 << QString();
    QTest::newRow("namespace index 0 without prefix")
        << hex("80") << 1 << false << QString() << 0 << 1 << FastInfosetNamespaceWithoutPrefixString;
    QTest::newRow("namespace bad octet") << hex("41") << 1 << true << QString() << 0 << 5
                                         << FastInfosetDecodingForNamespaceNameString;
    // Inside a literal qualified name other encoders may send literals too.
    QTest::newRow("prefix literal in a qualified name")
        << hex("02") + "abc" << 2 << true << "abc" << 1 << 0 << QString();
    QTest::newRow("namespace literal in a qualified name")
        << hex("04") + "urn:x" << 3 << true << "urn:x" << 1 << 0 << QString();
    QTest::newRow("prefix xml literal in a qualified name")
        << hex("02") + "xml" << 2 << true << QString() << 0 << 1 << FastInfosetPrefixIllegalString;
    QTest::newRow("prefix bad octet in a qualified name")
        << hex("f0") << 2 << true << QString() << 0 << 5 << FastInfosetDecodingIdentifyingStringForPrefix;
    // Prefixes are NCNames; namespace names are not.
    QTest::newRow("prefix with a blank") << hex("02") + "a b" << 0 << true << QString() << 0 << 5
                                         << FastInfosetUTF8EncodedNCNameString;
    QTest::newRow("prefix with a colon") << hex("02") + "a:b" << 2 << true << QString() << 0 << 5
                                         << FastInfosetUTF8EncodedNCNameString;
    // The same octets that are refused as a prefix above are accepted here, since namespace names
    // aren't checked as NCNames.
    QTest::newRow("namespace with a blank") << hex("02") + "a b" << 1 << true << "a b" << 1 << 0 << QString();
    QTest::newRow("prefix index only xml") << hex("80 80") << 2 << true << "xml" << 0 << 0 << QString();
    QTest::newRow("namespace index only xml")
        << hex("80") << 3 << true << FastInfoseXMLNamespaceNameConst << 0 << 0 << QString();
}

void tst_FastInfosetDecoder::reservedPrefixesAndNamespaces()
{
    QFETCH(QByteArray, octets);
    QFETCH(int, operation);
    QFETCH(bool, other);
    QFETCH(QString, result);
    QFETCH(int, position);
    QFETCH(int, code);
    QFETCH(QString, message);
    Decoder decoder(octets);
    QString decoded;
    const Thrown thrown = thrownBy([&] {
        switch (operation) {
        case 0: decoded = decoder.decodeIdentifyingNonEmptyStringOnFirstBitAsPrefix(other); break;
        // Operations 0 and 1 are the calls for namespace declarations; 2 and 3 are the ones used
        // inside a literal qualified name, where an index is usual but a literal must work as
        // well.
        case 1: decoded = decoder.decodeIdentifyingNonEmptyStringOnFirstBitAsNamespaceName(other); break;
        case 2: decoded = decoder.decodeIdentifyingNonEmptyStringIndexOnFirstBitAsPrefix(other); break;
        case 3: decoded = decoder.decodeIdentifyingNonEmptyStringIndexOnFirstBitAsNamespaceName(other); break;
        }
    });
    QCOMPARE(thrown.code, code);
    QCOMPARE(thrown.message, message);
    if (code == 0) {
        QCOMPARE(decoded, result);
        // Even operations read prefixes and odd ones namespace names, so the parity selects the
        // accessor. Positions are compared only after success.
        QCOMPARE(operation % 2 == 0 ? decoder.prefixPosition() : decoder.namespacePosition(), position);
    }
}

// The edges of UTF-8 as XML uses it. Two messages are told apart: one for octets that are wrong in
// themselves, and one for a character that the end of its string cuts off.
void tst_FastInfosetDecoder::utf8_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("ascii") << QByteArray("a<&]\t\n\r") << "a<&]\t\n\r" << QString();
    QTest::newRow("two octets") << hex("c3a9") << QString::fromUtf8("\u00e9") << QString();
    QTest::newRow("three octets") << hex("e282ac") << QString::fromUtf8("\u20ac") << QString();
    // U+1F600 becomes the two UTF-16 units D83D and DE00, so one character of four octets gives a
    // string of length 2.
    QTest::newRow("four octets") << hex("f09f9880") << QString::fromUtf16(u"\xD83D\xDE00") << QString();
    QTest::newRow("largest") << hex("f48fbfbf") << QString::fromUtf16(u"\xDBFF\xDFFF") << QString();
    QTest::newRow("overlong C0 80") << hex("c080") << QString() << FastInfosetUTF8EncodedString;
    QTest::newRow("overlong E0 80 80") << hex("e08080") << QString() << FastInfosetUTF8EncodedString;
    QTest::newRow("overlong F0 80 80 80") << hex("f0808080") << QString() << FastInfosetUTF8EncodedString;
    QTest::newRow("surrogate ED A0 80") << hex("eda080") << QString() << FastInfosetUTF8EncodedString;
    // F4 90 80 80 would be 110000, one past the largest character in the row "largest". The lead
    // octet F4 is allowed, so the second octet has to be checked along with it.
    QTest::newRow("above 10FFFF") << hex("f4908080") << QString() << FastInfosetUTF8EncodedString;
    QTest::newRow("F8") << hex("f8808080") << QString() << FastInfosetUTF8EncodedString;
    QTest::newRow("FFFE") << hex("efbfbe") << QString() << FastInfosetUTF8EncodedString;
    QTest::newRow("control character") << hex("01") << QString() << FastInfosetUTF8EncodedString;
    QTest::newRow("lone continuation") << hex("80") << QString() << FastInfosetUTF8EncodedString;
    // 41 isn't a continuation octet; the character is broken inside the string, so this is the
    // message for wrong octets, not the one for a cut.
    QTest::newRow("bad continuation") << hex("c341") << QString() << FastInfosetUTF8EncodedString;
    QTest::newRow("cut two") << hex("41c3") << QString() << FastInfosetDeliminatorTooSmallString;
    QTest::newRow("cut three") << hex("e282") << QString() << FastInfosetDeliminatorTooSmallString;
    QTest::newRow("cut four") << hex("f09f98") << QString() << FastInfosetDeliminatorTooSmallString;
}

void tst_FastInfosetDecoder::utf8()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // As a second-bit octet string followed by more input: the chunk end,
    // not the end of the input, limits a character.
    Decoder decoder(char(octets.size() - 1) + octets + hex("bfbfbf"));
    // For "cut two" the input is 01 41 C3 BF BF BF. A decoder that looked past the length would
    // read C3 BF as one good character instead of reporting the cut.
    QString decoded;
    const Thrown thrown = thrownBy([&] { decoded = decoder.decodeNonEmptyOctetStringOnSecondBitAsUtf8String(); });
    QCOMPARE(thrown.message, message);
    if (message.isEmpty())
        QCOMPARE(decoded, text);
    else
        QCOMPARE(thrown.code, int(FastInfoset::FSIIllegalStateError));
}

// Compares the decoder with Qt's over the whole range that xmlTakes() lets through.
void tst_FastInfosetDecoder::utf8EveryCharacter()
{
    // Every character XML takes, in order: runs of one, two, three and four
    // octets, and the turns between them, in strings of some 3000 octets
    // (each followed by the next one's octets in the buffer).
    QList<QByteArray> strings(1);
    // The last value is far below the limit of char32_t, so the inclusive comparison does end the
    // loop.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (!xmlTakes(c))
            continue;
        strings.last() += QString::fromUcs4(&c, 1).toUtf8();
        // A new string starts once 3000 octets are reached. As a character has at most four
        // octets, a finished string has 3000 to 3003 and takes the long length form of
        // onSecondBit(). Characters are never split between strings.
        if (strings.last().size() >= 3000)
            strings.append(QByteArray());
    }
    QByteArray input;
    for (const QByteArray &octets : std::as_const(strings))
        input += onSecondBit(octets);
    // One decoder reads all the strings in turn, so a position left wrong by one string spoils the
    // next, and characters come to lie across the edges of the 1024-octet buffer.
    Decoder decoder(input);
    for (const QByteArray &octets : std::as_const(strings)) {
        QString decoded;
        const Thrown thrown = thrownBy([&] { decoded = decoder.decodeNonEmptyOctetStringOnSecondBitAsUtf8String(); });
        QCOMPARE(thrown.message, QString());
        QCOMPARE(decoded, QString::fromUtf8(octets));
    }
}

namespace
{
// Reads octets as a UTF-8 string, from a buffer that holds all of it, from
// a device handing out a few octets at a time, and into a target with room
// for no more units than the string has octets; after the string the
// buffer holds what would complete a cut sequence, then `after`. Whether
// the judge refused the octets (and so did each read).
bool readsAsJudged(const QByteArray &octets, const QByteArray &after, const QByteArray &where)
{
    // A null string is the judge's refusal. The callers always pass at least one octet, so an
    // accepted string is never empty.
    const QString expected = judgedUtf8(octets);
    for (const int mode : { 0, 1, 2 }) {
        // Mode 1 uses the sequential device; modes 0 and 2 read from a QBuffer and differ in the
        // call.
        Decoder decoder(onSecondBit(octets) + hex("bfbfbf") + after, mode == 1);
        QString decoded;
        const Thrown thrown = thrownBy([&] {
            if (mode < 2) {
                decoded = decoder.decodeNonEmptyOctetStringOnSecondBitAsUtf8String();
                return;
            }
            // UTF-8 never yields more UTF-16 units than it has octets: one to three octets give
            // one unit, four give two. A target of that size therefore suffices, and a decoder
            // that writes past its units would leave the vector. The length call must come first,
            // as it sets the chunk that the next call decodes.
            std::vector<QChar> target(size_t(decoder.decodeNonEmptyOctetStringLengthOnSecondBit()));
            const int length = decoder.decodeUtf8StringAsCharBuffer(target.data(), 0);
            decoded = QString(target.data(), length);
        });
        if (expected.isNull()) {
            // QVERIFY2 leaves the enclosing function with a plain return, which isn't possible in
            // one that returns bool. The lambda gives it a void function to leave, and the check
            // of currentTestFailed() below stops the loop.
            [&] {
                QVERIFY2(thrown.code == int(FastInfoset::FSIIllegalStateError), where);
                QVERIFY2(thrown.message == FastInfosetUTF8EncodedString
                             || thrown.message == FastInfosetDeliminatorTooSmallString,
                         where);
            }();
        } else {
            [&] {
                QVERIFY2(thrown.message.isEmpty(), where + " " + thrown.message.toUtf8());
                QVERIFY2(decoded == expected, where);
            }();
        }
        if (QTest::currentTestFailed())
            break;
    }
    // Handed back so that callers can compare the judge's verdict with their own expectation.
    // Without that, a judge that refused everything would make a decoder that refuses everything
    // look right.
    return expected.isNull();
}
} // namespace

// Moves 32 short sequences through runs of 0 to 17 characters before and 0 to 9 after, for fillers
// of one to four octets. The longest string has 17 times 4 plus 4 plus 9 times 4, that is 108
// octets, so both the one-octet and the two-octet length form occur.
void tst_FastInfosetDecoder::utf8OddSequenceInRuns()
{
    // A sequence that is refused, cut by the string's end, or at the edge
    // of what is taken, at every place of a run of characters of one
    // length (the runs are read several at a time). After the string the
    // buffer holds what would complete a cut sequence, then more of the
    // run: none of it is the string's.
    const QByteArray fillers[] = { "a", hex("c3a9"), hex("e4b8ad"), hex("f09f9880") };
    // Refused and accepted neighbours stand side by side: C1 BF and C2 80, E0 9F BF and E0 A0 80,
    // ED 9F BF and ED A0 80, F0 8F BF BF and F0 90 80 80. A limit off by one in either direction
    // changes a verdict.
    const QByteArray odd[] = {
        hex("c080"),     hex("c1bf"),     hex("c241"),     hex("c2"),       hex("e08080"),   hex("e09fbf"),
        hex("eda080"),   hex("edbfbf"),   hex("efbfbe"),   hex("efbfbf"),   hex("e4b8"),     hex("e441ad"),
        hex("e4b841"),   hex("f08fbfbf"), hex("f4908080"), hex("f09f98"),   hex("80"),       hex("bf"),
        hex("ff"),       hex("01"),       hex("1f"),       hex("c280"),     hex("dfbf"),     hex("e0a080"),
        hex("ed9fbf"),   hex("ee8080"),   hex("efbfbd"),   hex("f0908080"), hex("f48fbfbf"), hex("7f"),
        hex("09"),       hex("0a0d"),
    };
    int refused = 0;
    for (const QByteArray &filler : fillers) {
        for (int before = 0; before <= 17; ++before) {
            for (const QByteArray &sequence : odd) {
                for (int after = 0; after <= 9; ++after) {
                    const QByteArray octets = filler.repeated(before) + sequence + filler.repeated(after);
                    // Names the case in a failure message, for instance "c3a9 x5 c080 c3a9 x2",
                    // since these loops have no data rows of their own.
                    const QByteArray where = filler.toHex() + " x" + QByteArray::number(before) + " "
                        + sequence.toHex() + " " + filler.toHex() + " x" + QByteArray::number(after);
                    // The bool counts as 0 or 1. The twelve fillers that follow the string are
                    // there for a decoder that reads ahead, and must not show up in the result.
                    refused += readsAsJudged(octets, filler.repeated(12), where);
                    // A failure inside a helper doesn't end the calling test, so the loops have to
                    // be left by hand. Otherwise each further combination would run and could fail
                    // as well.
                    if (QTest::currentTestFailed())
                        return;
                }
            }
        }
    }
    // The judge refuses what it should: 21 of the odd sequences.
    QCOMPARE(refused, 4 * 18 * 10 * 21);
}

void tst_FastInfosetDecoder::utf8MixedLengths()
{
    // Words of one length are read several characters at a time, and where
    // the processor has SSSE3 characters of one and two octets sixteen
    // octets a step whatever their order (the test runs a second time
    // without): every order of eight characters of one, two and three
    // octets (3^8), with the edges of each length in every place, after a
    // word of two-octet characters, then part of the same again and what
    // ends the text: the string's end, line breaks, a character of four
    // octets, or a sequence refused or cut.
    const QByteArray kinds[3][4] = { { "a", " ", "\x7f", "\t" },
                                     { hex("c280"), hex("c3a9"), hex("dfbf"), hex("d0b6") },
                                     { hex("e0a080"), hex("ed9fbf"), hex("ee8080"), hex("efbfbd") } };
    // The verdict is written down by hand for each ending, independent of judgedUtf8(), and
    // compared with it at the end of the loop.
    const struct
    {
        QByteArray octets;
        bool refused;
    } ends[] = {
        { QByteArray(), false },
        { "\nxyz", false },
        { "\r\n\t", false },
        { hex("f09f9880") + "abc", false },
        { hex("c080"), true },
        { hex("c141") + "abcdefghij", true },
        { hex("eda080"), true },
        { hex("efbfbe"), true },
        { hex("e4b8"), true },
        { hex("e4b8c3a9") + "abcdefghij", true },
        { hex("c2c3a9") + "abcdefghijklmnop", true },
        { hex("0141"), true },
    };
    // Four characters of two octets, eight octets in all, ahead of the mixed group.
    const QByteArray lead = hex("d0b6").repeated(4);
    for (int pattern = 0; pattern < 6561; ++pattern) {
        QByteArray group;
        QByteArray part;
        // The pattern is read as eight digits in base 3, lowest first, each giving the length of
        // one character. Pattern 5 is 2 plus 1 times 3: one character of three octets, one of two,
        // then six of one.
        for (int lane = 0, kind = pattern; lane < 8; ++lane, kind /= 3) {
            // The second index walks through the four examples of a length. In pattern 5 the first
            // places get ED 9F BF, DF BF and a tab.
            group += kinds[kind % 3][(pattern + lane) % 4];
            // The repeated part has 0 to 8 characters, so the ending falls at changing distances
            // from the start of the group. Pattern 5 repeats its first five.
            if (lane < pattern % 9)
                part += kinds[kind % 3][(pattern + lane) % 4];
        }
        // Pattern 5 modulo the 12 endings selects C1 41 with letters behind it, one that must be
        // refused.
        const auto &end = ends[pattern % std::size(ends)];
        const bool refused = readsAsJudged(lead + group + part + end.octets, group,
                                           QByteArray::number(pattern) + " " + end.octets.toHex());
        if (QTest::currentTestFailed())
            return;
        // The judge refuses what it should.
        QCOMPARE(refused, end.refused);
    }
}

namespace
{
// A whole document <e a="v">t</e>, every string a literal in UTF-8.
QByteArray smallDocument(const QByteArray &element, const QByteArray &attribute, const QByteArray &value,
                         const QByteArray &text)
{
    // Attribute values have their length on the first bit, character
    // chunks on the third.
    const QByteArray valueLength
        = value.size() <= 8 ? QByteArray(1, char(value.size() - 1)) : hex("08") + char(value.size() - 9);
    // One or two octets fit in the first octet as 80 or 81; more take 82 and the length minus 3. A
    // text of 55 octets gives 82 34, and the same string as an attribute value gives 08 2E,
    // because there the extension counts from 9. That limits values to 264 octets and text to 258.
    const QByteArray textLength
        = text.size() <= 2 ? QByteArray(1, char(0x80 | (text.size() - 1))) : hex("82") + char(text.size() - 3);
    // 7C is an element with attributes and a literal name, 78 an attribute with a literal name, F0
    // ends the attributes, and the last FF ends both element and document. Names go through
    // literal() and so may have up to 64 octets.
    return header() + hex("00") + hex("7c") + literal(element) + hex("78") + literal(attribute) + valueLength + value
        + hex("f0") + textLength + text + hex("ff");
}
} // namespace

void tst_FastInfosetDecoder::malformedUtf8InDocuments_data()
{
    QTest::addColumn<QByteArray>("octets");
    // A well-formed twin of each damaged document. If it reads without error, the structure around
    // the damage is right and the refusal can be put down to the sequence.
    QTest::addColumn<QByteArray>("sound");
    // Sequences UTF-8 or XML forbids, each in an element name, an attribute
    // name, an attribute value and a character chunk; values and text short
    // and long (long ones go through the steps that take many octets at a
    // time, the odd sequence in the middle of a run).
    const struct
    {
        const char *name;
        const char *octets;
    } odd[] = {
        { "overlong C0", "c080" },          { "overlong C1", "c1bf" },
        { "overlong E0", "e09fbf" },        { "overlong F0", "f08fbfbf" },
        { "surrogate high", "eda080" },     { "surrogate low", "edbfbf" },
        { "above 10FFFF", "f4908080" },     { "F5 lead", "f5808080" },
        { "F8 lead", "f888808080" },        { "FE", "fe" },
        { "FF", "ff" },                     { "stray continuation 80", "80" },
        { "stray continuation BF", "bf" },  { "continuations after two", "c3a9a9" },
        { "two cut by ASCII", "c341" },     { "three cut by ASCII", "e28241" },
        { "four cut by ASCII", "f09f9841" }, { "U+FFFE", "efbfbe" },
        { "U+FFFF", "efbfbf" },             { "control", "01" },
    };
    // 27 octets: twenty of ASCII and then characters of two, two and three. With a run on each
    // side the long strings have 54 octets plus the sequence.
    const QByteArray run = QByteArray("abcdefghijklmnopqrst") + hex("c3a9d0b6e282ac");
    const QByteArray x("x");
    for (const auto &o : odd) {
        // The sequences are kept as hexadecimal text so that the table holds plain pointers; they
        // become octets here.
        const QByteArray bad = hex(o.octets);
        // Each row comes with the same document where a letter stands for
        // the sequence.
        const auto row = [&](const char *where, const std::function<QByteArray(const QByteArray &)> &document) {
            // Builds both documents from one function, so that nothing but the inserted sequence
            // can differ. Twenty sequences in six places give 120 rows.
            QTest::addRow("%s in %s", o.name, where) << document(bad) << document(x);
        };
        row("element name", [&](const QByteArray &s) { return smallDocument("e" + s, "a", "v", "t"); });
        row("attribute name", [&](const QByteArray &s) { return smallDocument("e", "a" + s, "v", "t"); });
        row("short value", [&](const QByteArray &s) { return smallDocument("e", "a", s, "t"); });
        row("long value", [&](const QByteArray &s) { return smallDocument("e", "a", run + s + run, "t"); });
        row("short text", [&](const QByteArray &s) { return smallDocument("e", "a", "v", s); });
        row("long text", [&](const QByteArray &s) { return smallDocument("e", "a", "v", run + s + run); });
    }
    // Sequences cut by the end of their string, the next string's octets
    // completing them.
    QTest::newRow("two cut by value end")
        << smallDocument("e", "a", "v" + hex("c3"), hex("a9")) << smallDocument("e", "a", "v" + hex("c3a9"), "t");
    // The damaged value stops after two of three octets, and the missing AC is the text that
    // follows. Each string must be judged within its own length; the sound twin has all three
    // octets in the value.
    QTest::newRow("three cut by value end")
        << smallDocument("e", "a", run + hex("e282"), hex("ac")) << smallDocument("e", "a", run + hex("e282ac"), "t");
    QTest::newRow("four cut by text end") << smallDocument("e", "a", "v", run + hex("f09f98")) + hex("80")
                                          << smallDocument("e", "a", "v", run + hex("f09f9880"));
    QTest::newRow("two cut by name end")
        << smallDocument("e" + hex("c3"), hex("a9"), "v", "t") << smallDocument("e" + hex("c3a9"), "a", "v", "t");
}

void tst_FastInfosetDecoder::malformedUtf8InDocuments()
{
    QFETCH(QByteArray, octets);
    QFETCH(QByteArray, sound);
    // What refuses the damaged document is the sequence, nothing around it.
    QString read;
    // The sound document goes first. A mistake in building the row shows up here and not as a
    // refusal below that would look like the expected one.
    QCOMPARE(thrownBy([&] { read = walk(sound); }).message, QString());
    QVERIFY(read.startsWith(QLatin1Char('<')));
    const Thrown thrown = thrownBy([&] { walk(octets); });
    QCOMPARE(thrown.code, int(FastInfoset::FSIIllegalStateError));
    QVERIFY(!thrown.message.isEmpty());

    // The same octets through the stream reader, which reports errors through its state and
    // doesn't throw. The buffer works on the array itself, so the array has to outlive the reader.
    QBuffer device(&octets);
    QVERIFY(device.open(QIODevice::ReadOnly));
    FastInfosetStreamReader reader(&device);
    // atEnd() also becomes true after an error, so the loop ends at the damaged place.
    while (!reader.atEnd())
        reader.readNext();
    QVERIFY(reader.hasError());
    QCOMPARE(reader.tokenType(), QXmlStreamReader::Invalid);
    // The reader's error text has to include the decoder's message, which ties both ways of
    // reading to the same cause.
    QVERIFY2(reader.errorString().contains(thrown.message), qPrintable(reader.errorString()));
}

// UTF-16 chunks, highest octet first. Surrogates must come in pairs, high before low, within the
// chunk, and characters that XML forbids are refused as in UTF-8.
void tst_FastInfosetDecoder::utf16_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::newRow("pair") << hex("d83dde00") << QString::fromUtf16(u"\xD83D\xDE00") << true;
    // The characters < and & are ordinary content in a binary document and come through unescaped.
    QTest::newRow("markup is text") << hex("003c0026") << "<&" << true;
    QTest::newRow("lone high") << hex("d83d0041") << QString() << false;
    QTest::newRow("high at end") << hex("0041d83d") << QString() << false;
    QTest::newRow("lone low") << hex("de00") << QString() << false;
    QTest::newRow("FFFF") << hex("ffff") << QString() << false;
    QTest::newRow("NUL") << hex("0000") << QString() << false;
    QTest::newRow("odd length") << hex("004100") << QString() << false;
}

void tst_FastInfosetDecoder::utf16()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    // 10 marks UTF-16 and the low bits hold the length minus one, so a chunk of 4 octets gives 13.
    // This form has room for up to 8 octets, enough for the rows above.
    Decoder decoder(char(0x10 | (octets.size() - 1)) + octets);
    int kind = -1;
    const Thrown thrown = thrownBy([&] { kind = decoder.decodeNonIdentifyingStringOnFirstBit(); });
    if (ok) {
        QCOMPARE(kind, 0);
        QCOMPARE(decoder.charBufferString(), text);
    } else {
        QCOMPARE(thrown.code, int(FastInfoset::FSIIllegalStateError));
        QCOMPARE(thrown.message, FastInfosetDecodingNonIdentifyingString);
    }
}

// Characters are packed with as many bits as the alphabet needs when one more code, all ones, is
// kept as terminator. The terminator may only fill up the last octet; the rows check its place,
// codes without a letter, and identifiers without an alphabet.
void tst_FastInfosetDecoder::restrictedAlphabets_data()
{
    QTest::addColumn<QString>("alphabet"); // added to the table as id 32 when not empty
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("chunk");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("built-in 12 3F") << QString() << 0 << hex("123f") << "123" << 0 << QString();
    // The half octets are 1, F, 2 and 3: after the terminator more codes follow in another octet,
    // so it stands too early.
    QTest::newRow("built-in terminator too early")
        << QString() << 0 << hex("1f23") << QString() << 1 << FastInfosetAlphabetNotTerminatedCorrectlyString;
    QTest::newRow("built-in high nibble f")
        << QString() << 1 << hex("f1") << QString() << 1 << FastInfosetAlphabetNotTerminatedCorrectlyString;
    QTest::newRow("reserved 2") << QString() << 2 << hex("00") << QString() << 1
                                << FastInfosetAlphabetIdentifiersReservedString;
    QTest::newRow("reserved 31") << QString() << 31 << hex("00") << QString() << 1
                                 << FastInfosetAlphabetIdentifiersReservedString;
    // The alphabet added by the test gets identifier 32, so 33 doesn't exist. The message ends
    // with the number asked for.
    QTest::newRow("absent 33") << "ab" << 33 << hex("00") << QString() << 1
                               << FastInfosetAlphabetNotPresentErrorString + "33";
    // Two letters take two bits each, as the codes 0 and 1 must leave room for the terminator 3.
    // 17 is 00 01 01 11 in bits: a, b, b, terminator.
    QTest::newRow("two letters, terminated") << "ab" << 32 << hex("17") << "abb" << 0 << QString();
    QTest::newRow("two letters, full octet") << "ab" << 32 << hex("14") << "abba" << 0 << QString();
    QTest::newRow("two letters, terminator early")
        << "ab" << 32 << hex("3f00") << QString() << 1 << FastInfosetAlphabetNotTerminatedCorrectlyString;
    // 80 begins with the bits 10, code 2, which is neither one of the two letters nor the
    // terminator.
    QTest::newRow("code beyond alphabet")
        << "ab" << 32 << hex("80") << QString() << 1 << FastInfosetCharacterOutofAlphabetRangeString;
    QTest::newRow("one letter") << "a" << 32 << hex("00") << QString() << 2
                                << FastInfosetAlphabetMustContain2orMoreCharsString;
    // 300 letters need 9 bits. The first nine bits of 95 80 are 100101011, which is 299, the place
    // where the test put the Z. The seven bits left over are too few for another character.
    QTest::newRow("large alphabet, 9 bits")
        << QString(300, 'q').replace(299, 1, 'Z') << 32 << hex("95 80") << "Z" << 0 << QString();
    QTest::newRow("large alphabet, chunk too short")
        << QString(300, 'q') << 32 << hex("95") << QString() << 1 << FastInfosetUnknownErrorString;
}

void tst_FastInfosetDecoder::restrictedAlphabets()
{
    QFETCH(QString, alphabet);
    QFETCH(int, id);
    QFETCH(QByteArray, chunk);
    QFETCH(QString, text);
    QFETCH(int, code);
    QFETCH(QString, message);
    // The alphabet id, split over two octets as in a non-identifying string.
    const QByteArray octets
        = QByteArray(1, char(0x20 | (id >> 4))) + char(((id & 0x0f) << 4) | (chunk.size() - 1)) + chunk;
    Decoder decoder(octets);
    if (!alphabet.isEmpty())
        decoder.vocabulary()->restrictedAlphabet->add(alphabet);
    // The alphabet has to be in the vocabulary before this call, because the identifier is looked
    // up while the chunk is decoded.
    const Thrown thrown = thrownBy([&] { decoder.decodeNonIdentifyingStringOnFirstBit(); });
    QCOMPARE(thrown.message, message);
    QCOMPARE(thrown.code, code);
    if (code == 0)
        QCOMPARE(decoder.charBufferString(), text);
}

// Counts up to 128 fit in one octet as the count minus one. Larger ones take three octets with 20
// bits, counted from 129: 8F FF FF is 1048575 plus 129, or 1048704. In 90 a bit above these 20 is
// set, and it is refused.
void tst_FastInfosetDecoder::sequenceLengths_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<int>("count");
    QTest::newRow("1") << hex("00") << 1;
    QTest::newRow("128") << hex("7f") << 128;
    QTest::newRow("129") << hex("800000") << 129;
    QTest::newRow("2^20 + 128") << hex("8fffff") << 1048704;
    QTest::newRow("refused") << hex("90") << -1;
}

void tst_FastInfosetDecoder::sequenceLengths()
{
    QFETCH(QByteArray, octets);
    QFETCH(int, count);
    Decoder decoder(octets);
    int result = -1;
    const Thrown thrown = thrownBy([&] { result = decoder.decodeNumberOfItemsOfSequence(); });
    if (count < 0)
        QCOMPARE(thrown.code, int(FastInfoset::FSIIllegalStateError));
    else
        QCOMPARE(result, count);
}

// decodeVersion() reads a non-identifying string and does the table work itself: a literal with
// the add bit 40 enters the other-string table, one without doesn't. An index into the empty table
// and algorithm data are refused with different codes.
void tst_FastInfosetDecoder::version_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("otherStrings");
    QTest::addColumn<int>("code");
    QTest::newRow("literal added") << hex("42") + "1.0"
                                   << "1.0" << 1 << 0;
    QTest::newRow("literal") << hex("02") + "1.1"
                             << "1.1" << 0 << 0;
    QTest::newRow("empty") << hex("ff") << QString() << 0 << 0;
    QTest::newRow("index past table") << hex("80") << QString() << 0 << 5;
    QTest::newRow("algorithm data") << hex("30 10 00") << QString() << 0 << 4;
}

void tst_FastInfosetDecoder::version()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, version);
    QFETCH(int, otherStrings);
    QFETCH(int, code);
    Decoder decoder(octets);
    QString decoded;
    const Thrown thrown = thrownBy([&] { decoded = decoder.decodeVersion(); });
    QCOMPARE(thrown.code, code);
    if (code == 4)
        QCOMPARE(thrown.message, FastInfosetDecodingNotSupportedString);
    if (code == 0) {
        QCOMPARE(decoded, version);
        // The table is looked at only after success, since the column says nothing about refused
        // rows.
        QCOMPARE(decoder.vocabulary()->otherString->getSize(), otherStrings);
    }
}

// Each row starts with two octets of flags telling which tables follow; each table is then a count
// minus one and its entries. 0008 is the chunk table, 0004 other strings, 0002 element names, and
// 0080, 0100 and 0200 local names, namespace names and prefixes.
void tst_FastInfosetDecoder::initialVocabularyErrors_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("external only") << hex("1000 04") + "urn:v" << 1 << FastInfosetNoExternalVocabulariesString;
    QTest::newRow("external with tables") << hex("1180 04") + "urn:v" << 1 << FastInfosetNoExternalVocabulariesString;
    // One entry, sent as index 80. An entry of a table has to be the string itself, so an index is
    // refused, as algorithm data is in the next row.
    QTest::newRow("chunk table entry as index") << hex("0008 00 80") << 5 << FastInfosetIllegalStateString;
    QTest::newRow("other string as algorithm data") << hex("0004 00 3010 00") << 5 << FastInfosetIllegalStateString;
    // A name entry starts with its own flags, 02 for a prefix and 01 for a namespace name. With 02
    // alone there is a prefix and no namespace, which can't form a qualified name.
    QTest::newRow("surrogate prefix without namespace")
        << hex("0002 00 02 80 80") << 1 << FastInfosetMissingNamespaceString;
    QTest::newRow("surrogate literal index")
        << hex("0002 00 00 00") << 5 << FastInfosetDecodingIndexOnSecondBitErrorString;
    QTest::newRow("surrogate local name past table")
        << hex("0002 00 00 80") << 5 << FastInfosetDecodingIndexOnSecondBitErrorString;
    // The namespace table gets urn:x at position 1, so 81 would be found. The prefix index 82 asks
    // for position 2 when the table holds just the built-in entry at 0.
    QTest::newRow("surrogate prefix past table")
        << hex("0102 00 04 75726e3a78 00 03 82 81 80") << 5 << FastInfosetDecodingIndexOnSecondBitErrorString;
    QTest::newRow("prefix entry bad length") << hex("0200 00 41") << 5 << FastInfosetDecodingNonEmptyOctetString;
    // The count 05 promises six local names and the input ends after the first.
    QTest::newRow("truncated") << hex("0080 05 00") + "a" << 1 << FastInfosetUnexpecetedEOFString;
}

void tst_FastInfosetDecoder::initialVocabularyErrors()
{
    QFETCH(QByteArray, octets);
    QFETCH(int, code);
    QFETCH(QString, message);
    Decoder decoder(octets);
    // Called directly, so the octets begin at the vocabulary's flags, without a header or the
    // document flags before them.
    const Thrown thrown = thrownBy([&] { decoder.decodeExternalVocabulary(); });
    QCOMPARE(thrown.code, code);
    QCOMPARE(thrown.message, message);
}

// C0 starts a notation and D0 an unparsed entity; the low bits tell which identifiers follow, as
// C1 adds a public one. The list has to close with F0. FF, which ends two levels at once
// elsewhere, is refused.
void tst_FastInfosetDecoder::listsEndOnlyWithTerminator_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<bool>("notations");
    QTest::addColumn<QString>("message");
    QTest::newRow("notations f0") << hex("c0 00 6e f0") << true << QString();
    QTest::newRow("notations ff") << hex("c0 00 6e ff") << true << FastInfosetIIsNotTerminatedCorrectlyString;
    QTest::newRow("notations public id") << hex("c1 00 6e 00 70 f0") << true << QString();
    QTest::newRow("unparsed f0") << hex("d0 00 75 00 73 00 6e f0") << false << QString();
    QTest::newRow("unparsed ff") << hex("d0 00 75 00 73 00 6e ff") << false << FastInfosetUnparsedEntitiesString;
    // A notation where an entity is expected: the unparsed-entity list accepts neither other items
    // nor an empty list without its terminator.
    QTest::newRow("unparsed other item") << hex("c0") << false << FastInfosetUnparsedEntitiesString;
}

void tst_FastInfosetDecoder::listsEndOnlyWithTerminator()
{
    QFETCH(QByteArray, octets);
    QFETCH(bool, notations);
    QFETCH(QString, message);
    Decoder decoder(octets);
    const Thrown thrown = thrownBy([&] {
        if (notations)
            decoder.decodeNotations();
        else
            decoder.decodeUnparsedEntities();
    });
    // An accepted list leaves the default empty message in place, so one comparison covers both
    // outcomes.
    QCOMPARE(thrown.message, message);
}

// The check for repeated attributes, first through whole documents and then on AttributeVerifier
// alone, where the number of entries and the bucket they fall into can be chosen freely.
void tst_FastInfosetDecoder::duplicateAttributes()
{
    // Two attributes with the same name in one element.
    const QByteArray duplicate = ::header() + hex("00") + hex("7c") + literal("e") + hex("78") + literal("a")
        + hex("00") + "1" + hex("00") + hex("00") + "2" + hex("ff");
    // The second attribute is sent as index 00, the position the literal name a got just before.
    // The same position twice in one element is the plain case of a duplicate.
    const Thrown thrown = thrownBy([&] { walk(duplicate); });
    QCOMPARE(thrown.code, int(FastInfoset::FSIMiscError));
    QCOMPARE(thrown.message, FastInfosetDuplicateAttributeString);

    // The same attribute on sibling elements, and same local name in two namespaces.
    const QByteArray siblings = ::header() + hex("00") + hex("3c") + literal("r") + hex("7c") + literal("e") + hex("78")
        + literal("a") + hex("00") + "1" + hex("ff") + hex("41") + hex("00") + hex("00") + "2" + hex("ff") + hex("78")
        + hex("cf") + literal("p") + literal("urn:p") + hex("f0") + hex("01") + hex("00") + hex("00") + "3"
        + hex("7b 81 81 82") + hex("00") + "4" + hex("ff") + hex("ff");
    // By the third element the local names are r, e and a, so 82 means a, while 81 twice is prefix
    // p with its namespace. The attribute a without a namespace and p:a share a local name and
    // still count as different.
    QCOMPARE(walk(siblings),
             QStringLiteral("<r><e a=\"1\"></e><e a=\"2\"></e><e xmlns:p=\"urn:p\" a=\"3\" p:a=\"4\"></e></r>"));

    // The calls follow a fixed course for each element: next(), one check() per attribute, then
    // reset(). check() takes a bucket from 0 to 255 and the number that identifies the name.
    AttributeVerifier verifier;
    QCOMPARE(verifier.getMapSize(), 256);
    for (int element = 0; element < 100; ++element) {
        // The same 40 numbers are checked for all hundred elements. Entries of one element must
        // not count for the next, otherwise the second round would already throw.
        QVERIFY(verifier.next());
        for (int i = 0; i < 40; ++i)
            verifier.check(i % 256, i);
        verifier.reset();
    }
    QVERIFY(verifier.next());
    verifier.check(7, 7);
    QCOMPARE(thrownBy([&] { verifier.check(7, 7); }).message, FastInfosetDuplicateAttributeString);

    // An element with thousands of attributes outgrows the 256 buckets: its
    // duplicates are still found, and the elements after it start clean.
    for (int element = 0; element < 3; ++element) {
        QVERIFY(verifier.next());
        // 5000 entries over 256 buckets come to about 20 in each. The low bits of the second
        // argument hold i, so no two are equal; the part shifted by 20 makes the numbers differ in
        // the high bits too.
        for (int i = 0; i < 5000; ++i)
            verifier.check(i % 256, (i % 7) << 20 | i);
        // Just the middle element gets a duplicate. The third then shows that an element following
        // a refused one starts afresh.
        if (element == 1) {
            QCOMPARE(thrownBy([&] { verifier.check(4321 % 256, (4321 % 7) << 20 | 4321); }).message,
                     FastInfosetDuplicateAttributeString);
        }
        verifier.reset();
    }
    QVERIFY(verifier.next());
    verifier.check(9, 9);
    QCOMPARE(thrownBy([&] { verifier.check(9, 9); }).message, FastInfosetDuplicateAttributeString);

    // After a clear (the table small again, the checks going on without
    // next(), as the reader goes on when the numbers run out): the
    // element's first attribute again once its table grew three times.
    verifier.clear();
    // All 300 entries go into bucket 0 and share their low bits, differing only from bit 20 up, so
    // they can be told apart only by the full number. The last one, 299 shifted by 20, still fits
    // in an int.
    for (int i = 0; i < 300; ++i)
        verifier.check(0, i << 20 | 3);
    // The entry for i equal to 0 is the number 3. It went in before the table grew and has to be
    // found afterwards.
    QCOMPARE(thrownBy([&] { verifier.check(0, 3); }).message, FastInfosetDuplicateAttributeString);
}

// Whole documents built by hand from the format, as other encoders may write
// them: names sent again as literals, literals inside qualified names.
void tst_FastInfosetDecoder::handBuiltDocuments_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");

    // The second literal a is a new entry of the name table, so comparing positions in that table
    // wouldn't find the duplicate. The names have to be recognised as equal by what they are.
    QTest::newRow("attribute name sent twice as literal")
        << hex("e0000001 00 7c 0065 78 0061 0031 78 0061 0032 ff f0") << QString() << int(FastInfoset::FSIMiscError)
        << FastInfosetDuplicateAttributeString;
    QTest::newRow("attribute name literal, then index")
        << hex("e0000001 00 7c 0065 78 0061 0031 00 0032 ff f0") << QString() << int(FastInfoset::FSIMiscError)
        << FastInfosetDuplicateAttributeString;
    // The local name "a" repeated as a literal under two namespace names
    // that are themselves sent twice: p:a and q:a are one expanded name.
    QTest::newRow("namespace name sent twice as literal")
        << hex("e0000001 00 78 cf 0070 04 75726e3a61 cf 0071 04 75726e3a61 f0 3c 0065"
               "7b 81 81 0061 0031 7b 82 82 0061 0032 ff f0")
        << QString() << int(FastInfoset::FSIMiscError) << FastInfosetDuplicateAttributeString;
    // Differs from the row above by one octet: the second namespace name ends in 62, so it is
    // urn:b. The prefixes p and q are at positions 1 and 2, since position 0 is xml.
    QTest::newRow("same local name, two namespaces")
        << hex("e0000001 00 78 cf 0070 04 75726e3a61 cf 0071 04 75726e3a62 f0 3c 0065"
               "7b 81 81 0061 0031 7b 82 82 0061 0032 ff f0")
        << "<e xmlns:p=\"urn:a\" xmlns:q=\"urn:b\" p:a=\"1\" q:a=\"2\"></e>" << 0 << QString();
    // The element's local name, read as a literal, is the attribute's by
    // its position, and so the element's again below.
    QTest::newRow("local name by position")
        << hex("e0000001 00 7c 0065 78 80 0031 f0 3c 80 f0 f0 f0") << "<e e=\"1\"><e></e></e>" << 0 << QString();
    // The name is a<b. In a binary document nothing else would keep such a name out, and text
    // written from it would no longer be XML.
    QTest::newRow("element name with markup")
        << hex("e0000001 00 3c 02 613c62 f0 f0") << QString() << int(FastInfoset::FSIIllegalStateError)
        << FastInfosetUTF8EncodedNCNameString;
    QTest::newRow("attribute name with a colon")
        << hex("e0000001 00 7c 0065 78 02 613a62 0031 ff f0") << QString() << int(FastInfoset::FSIIllegalStateError)
        << FastInfosetUTF8EncodedNCNameString;
    QTest::newRow("prefix with a blank") << hex("e0000001 00 38 cf 02 612062 04 75726e3a61 f0 3c 0065 f0 f0")
                                         << QString() << int(FastInfoset::FSIIllegalStateError)
                                         << FastInfosetUTF8EncodedNCNameString;
    // 3F stands for a literal name with both prefix and namespace name, here sent as literals too.
    // No namespace declaration precedes it, and the names in the expected text come from the
    // element itself.
    QTest::newRow("literal prefix and namespace in a qualified name")
        << hex("e0000001 00 3f 0070 04 75726e3a61 0065 f0 f0") << "<{urn:a}p:e></p:e>" << 0 << QString();
}

void tst_FastInfosetDecoder::handBuiltDocuments()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, expected);
    QFETCH(int, code);
    QFETCH(QString, message);
    QString walked;
    const Thrown thrown = thrownBy([&] { walked = walk(octets); });
    QCOMPARE(thrown.message, message);
    QCOMPARE(thrown.code, code);
    // After a refusal the variable is still empty, which the rows for refused documents expect.
    QCOMPARE(walked, expected);
}

// Names are checked against the rules for an NCName: a colon is never allowed, and digits, dashes
// and extenders may stand inside a name but not at its start. E0 B9 86 (U+0E46) appears in both
// places.
void tst_FastInfosetDecoder::ncNames_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<bool>("ok");
    QTest::newRow("ascii") << QByteArray("a-1.b_") << true;
    QTest::newRow("letter start") << hex("c3a978") << true;
    QTest::newRow("digit start") << QByteArray("1a") << false;
    QTest::newRow("colon") << QByteArray("a:b") << false;
    QTest::newRow("extender start") << hex("e0b986") << false;
    QTest::newRow("extender inside") << hex("61e0b986") << true;
    QTest::newRow("letter between ascii") << hex("6162c3a97a2d31") << true;
    QTest::newRow("dash start") << QByteArray("-a") << false;
    QTest::newRow("blank after ascii") << QByteArray("abc d") << false;
    QTest::newRow("supplementary") << hex("61f09f9880") << false;
}

namespace
{
// The name of a document's octets (its length first, as a literal's), or
// the refusal's message; `after` follows the name in the document.
QString decodedName(const QByteArray &octets, const QByteArray &after)
{
    // The length is written in one octet, so names may have up to 64 octets. The decoder has to
    // read that length first, because decodeUtf8NCName() works on the chunk it sets.
    Decoder decoder(char(octets.size() - 1) + octets + after);
    decoder.decodeNonEmptyOctetStringLengthOnSecondBit();
    QString name;
    const Thrown thrown = thrownBy([&] { name = decoder.decodeUtf8NCName(); });
    // The prefix holds a colon and a blank, which no NCName can, so a refusal is never mistaken
    // for a name that was read.
    return thrown.code == 0 ? name : QStringLiteral("refused: ") + thrown.message;
}

// Octets of a name, short and long, at the end of the document and with
// octets of names after it (read with it, never part of it).
const QByteArray namesAfter[] = { QByteArray(), QByteArray(16, 'a') };
} // namespace

void tst_FastInfosetDecoder::ncNames()
{
    QFETCH(QByteArray, octets);
    QFETCH(bool, ok);
    const QString expected
        = ok ? QString::fromUtf8(octets) : QStringLiteral("refused: ") + FastInfosetUTF8EncodedNCNameString;
    // Each name is read twice, once at the very end of the input and once with sixteen letters
    // behind it. The result mustn't depend on what follows.
    for (const QByteArray &after : namesAfter)
        QCOMPARE(decodedName(octets, after), expected);
}

void tst_FastInfosetDecoder::asciiNameOctetsEverywhere()
{
    // Every ASCII octet at every place of names of 1 to 17 octets; the
    // class table is the judge. Places and lengths where a name is read
    // in one step and where it is not.
    XMLChar::init();
    // Lengths 1 to 17 give 153 places; with 128 octets and both kinds of following input that
    // makes 39168 names.
    const QByteArray letters("abcdefghijklmnopq");
    for (int length = 1; length <= 17; ++length) {
        for (int at = 0; at < length; ++at) {
            for (int octet = 0; octet < 0x80; ++octet) {
                QByteArray name = letters.left(length);
                name[at] = char(octet);
                // The first octet is judged by the stricter class for name starts, the others by
                // the one for the rest of a name. The letters around the octet are valid in every
                // place, so the verdict rests on this octet.
                const bool ok = at == 0 ? XMLChar::isNCNameStart(uint(octet)) : XMLChar::isNCName(uint(octet));
                const QString expected
                    = ok ? QString::fromLatin1(name) : QStringLiteral("refused: ") + FastInfosetUTF8EncodedNCNameString;
                for (const QByteArray &after : namesAfter) {
                    const QString got = decodedName(name, after);
                    // A plain comparison, so that the long message is put together only when
                    // something differs. The two strings go in through one arg() call, because a
                    // percent sign from the tested octet could be taken for a place marker in a
                    // later one.
                    if (got != expected)
                        QFAIL(qPrintable(QStringLiteral("length %1, octet 0x%2 at %3, %4 after: %5, expected %6")
                                             .arg(length)
                                             .arg(octet, 2, 16, QLatin1Char('0'))
                                             .arg(at)
                                             .arg(after.size())
                                             .arg(got, expected)));
                }
            }
        }
    }
}

void tst_FastInfosetDecoder::chunksLargerThanTheBuffer()
{
    // A chunk longer than the 1024-octet buffer, behind unread octets, from a
    // device that delivers a few octets at a time.
    QByteArray text;
    for (int i = 0; i < 5000; ++i)
        text += char('a' + i % 26);
    // The long chunk has its length in four octets after 0C: 5000 minus 265 is 4735, or 127F. The
    // two letters before it leave the buffer partly used when the long chunk begins, and FF after
    // it shows whether the position is right again.
    const QByteArray octets = hex("41") + "xy" + hex("0c") + hex("0000127f") + text + hex("ff");
    for (bool sequential : { false, true }) {
        Decoder decoder(octets, sequential);
        QCOMPARE(decoder.decodeNonIdentifyingStringOnFirstBit(), 0);
        QCOMPARE(decoder.charBufferString(), QStringLiteral("xy"));
        QCOMPARE(decoder.decodeNonIdentifyingStringOnFirstBit(), 0);
        QCOMPARE(decoder.charBufferString(), QString::fromLatin1(text));
        QCOMPARE(decoder.decodeNonIdentifyingStringOnFirstBit(), 3);
        // The end of input is an exception for both read() and peek(), never a special return
        // value that a caller would have to check.
        QCOMPARE(thrownBy([&] { decoder.read(); }).message, FastInfosetUnexpecetedEOFString);
        QCOMPARE(thrownBy([&] { decoder.peek(); }).message, FastInfosetUnexpecetedEOFString);
    }
}

void tst_FastInfosetDecoder::elementNameIndexes()
{
    // The first octet of the item is the current octet; the rest follows.
    Decoder decoder(hex("01 0000 000000"));
    QualifiedNameVector *names = decoder.vocabulary()->elementName;
    // More than 2080 entries, so that the first position of the three-octet form exists.
    for (int i = 0; i < 2100; ++i)
        names->add(new FastInfosetQName(QString(), QString(), QStringLiteral("n%1").arg(i), -1, -1, i));
    decoder.setCurrentOctet(0x20);
    // The medium form adds one octet to the current one: 20 and 01 give 1 plus 32, position 33.
    // With 27 and the next octet 00 it is 1792 plus 32, or 1824.
    QCOMPARE(decoder.decodeEIIIndexMedium()->localName(), QStringLiteral("n33"));
    decoder.setCurrentOctet(0x27);
    QCOMPARE(decoder.decodeEIIIndexMedium()->localName(), QStringLiteral("n1824"));
    decoder.setCurrentOctet(0x28);
    // The large form takes two octets and counts from 2080. The calls go on reading from the same
    // input, so their order is bound to the octets given to the decoder.
    QCOMPARE(decoder.decodeEIIIndexLarge()->localName(), QStringLiteral("n2080"));
    // Position 526368 lies far beyond the table: refused, not read.
    Decoder beyond(hex("000000"));
    // 30 is followed by three octets and counts from 526368, so with zeros that is the position
    // asked for.
    beyond.setCurrentOctet(0x30);
    QCOMPARE(thrownBy([&] { beyond.decodeEIIIndexLarge(); }).code, int(FastInfoset::FSIIllegalStateError));
}

void tst_FastInfosetDecoder::hugeLengthsRefusedWithoutAllocation_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<bool>("sequential");
    // Four-octet lengths announcing up to 4 GB, followed by a few octets only.
    for (bool sequential : { false, true }) {
        const char *kind = sequential ? "sequential" : "seekable";
        // 7FFFFEF6 plus the offset 265 is 7FFFFFFF, the largest int. In the next row the sum is
        // 4294967560, which cut to 32 bits would be 264 and look like an ordinary length.
        QTest::addRow("utf-8 2 GB, %s", kind) << hex("0c 7ffffef6") + QByteArray(50, 'a') << sequential;
        QTest::addRow("utf-8 4 GB, %s", kind) << hex("0c ffffffff") + QByteArray(50, 'a') << sequential;
        QTest::addRow("utf-16 1 GB, %s", kind) << hex("1c 3fffffff") + QByteArray(50, 'a') << sequential;
        QTest::addRow("algorithm 2 GB, %s", kind) << hex("30 1c 7ffffef6") + QByteArray(50, 'a') << sequential;
        // On the second bit the offset is 321, so the number is a little lower to arrive at
        // 7FFFFFFF again.
        QTest::addRow("second bit 2 GB, %s", kind) << hex("60 7ffffebe") + QByteArray(50, 'a') << sequential;
    }
}

void tst_FastInfosetDecoder::hugeLengthsRefusedWithoutAllocation()
{
    QFETCH(QByteArray, octets);
    QFETCH(bool, sequential);
    Decoder decoder(octets, sequential);
    const Thrown thrown = thrownBy([&] {
        // Only the rows of second-bit strings start with 60, so the first octet is enough to
        // choose the method.
        if (uchar(octets.at(0)) == 0x60)
            decoder.decodeNonEmptyOctetStringLengthOnSecondBit();
        else
            decoder.decodeNonIdentifyingStringOnFirstBit();
    });
    // The length is reported as input that ended too early, just like a short chunk that is cut,
    // whatever the encoding and the kind of device.
    QCOMPARE(thrown.code, int(FastInfoset::FSIMiscError));
    QCOMPARE(thrown.message, FastInfosetUnexpecetedEOFString);
    // Neither buffer grew towards the announced size.
    QCOMPARE(decoder.m_capacity, 1024);
    QCOMPARE(decoder.m_charBuffer.size(), 512);
}

void tst_FastInfosetDecoder::documents_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("expected");
    for (const Document &d : testDocuments())
        QTest::newRow(d.name) << d.octets << d.expected;
}

void tst_FastInfosetDecoder::documents()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, expected);
    // Element, attribute and table handling are all compared at once through the walker's text.
    QCOMPARE(walk(octets), expected);
    // The same document behind an accepted declaration.
    QCOMPARE(walk(QByteArray("<?xml version='1.0' encoding='finf' standalone='yes'?>") + octets), expected);
}

// Cuts each document at every length from 0 up to one octet short. None of the beginnings may pass
// as a document, because the terminators that close the open elements and the document come last.
void tst_FastInfosetDecoder::truncatedDocuments()
{
    for (const Document &d : testDocuments()) {
        for (int length = 0; length < d.octets.size(); ++length) {
            const Thrown thrown = thrownBy([&] { walk(d.octets.left(length)); });
            // Any refusal will do here, as the message depends on where the cut falls.
            if (thrown.code == 0)
                QFAIL(qPrintable(QStringLiteral("%1 cut to %2 octets was accepted").arg(d.name).arg(length)));
        }
    }
}

void tst_FastInfosetDecoder::mutatedDocuments()
{
    // Every octet replaced by values that change its meaning, then random
    // multi-octet damage: the decoder either reads a document or refuses it
    // with its own error; it never crashes, hangs or throws anything else.
    const uchar replacements[] = { 0x00, 0x01, 0x3c, 0x3f, 0x40, 0x60, 0x78, 0x7f, 0x80,
                                   0xa0, 0xb8, 0xc0, 0xcf, 0xe0, 0xe1, 0xf0, 0xfe, 0xff };
    int accepted = 0;
    int refused = 0;
    // Only the decoder's own exception counts as a refusal. Anything else leaves the lambda and
    // the test, and so shows up as a failure.
    const auto attempt = [&](const QByteArray &octets) {
        try {
            walk(octets);
            ++accepted;
        } catch (const FastInfosetException &) {
            ++refused;
        }
    };
    for (const Document &d : testDocuments()) {
        for (int i = 0; i < d.octets.size(); ++i) {
            for (uchar value : replacements) {
                QByteArray mutated = d.octets;
                // Where the octet already has this value the document stays whole and counts as
                // read. Each octet gets 18 replacements and one flipped lowest bit, which often
                // turns an index or a length into its neighbour.
                mutated[i] = char(value);
                attempt(mutated);
            }
            QByteArray flipped = d.octets;
            flipped[i] = char(flipped.at(i) ^ 0x01);
            attempt(flipped);
        }
        // A fixed seed, set anew for each document, gives the same damage in every run, so a
        // failure can be repeated.
        QRandomGenerator random(20261214);
        for (int round = 0; round < 2000; ++round) {
            QByteArray mutated = d.octets;
            // One to four changes; two of them may hit the same octet, and a change may put back
            // the value that was there.
            const int changes = 1 + random.bounded(4);
            for (int c = 0; c < changes; ++c)
                mutated[random.bounded(int(mutated.size()))] = char(random.bounded(256));
            attempt(mutated);
        }
    }
    // Damage on this scale has to be noticed at least once. How many documents are still read
    // isn't fixed, because many changes only alter a letter.
    QVERIFY(refused > 0);
    qInfo("mutations: %d read, %d refused", accepted, refused);
}

// Supplies a main() without an application object, which is enough because no test here needs an
// event loop.
QTEST_APPLESS_MAIN(tst_FastInfosetDecoder)
#include "tst_fastinfosetdecoder.moc"
