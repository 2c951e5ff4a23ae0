// SPDX-License-Identifier: MIT
#include "fastinfosetencoder_p.h"

#include "encodingalgorithm_p.h"
#include "fastinfosetalgorithmbuffer_p.h"
#include "fastinfosetconstants.h"
#include "fastinfosetexception_p.h"
#include "fastinfosethash_p.h"
#include "fastinfosetintegerforms_p.h"
#include "fastinfosetqname_p.h"
#include "fastinfosetutf8groups_p.h"
#include "fastinfosetvocabulary_p.h"
#include "xmlchar_p.h"

#include <QtCore/qendian.h>
#include <QtCore/qfiledevice.h>

#include <cstring>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Forms = FastInfosetIntegerForms;

namespace
{
// Starting sizes in octets, not limits: the scratch buffer grows in the ensureEncodingBufferSize
// helpers and appendScratch(), the output buffer in write(), makeRoom() and ensureSize().
const int initialScratch = 512;
const int initialBuffer = 1024;
// The room a conversion needs for a unit: UTF-8 writes at most three octets
// a unit (four for a pair), and its runs store a little ahead; UTF-16 two.
const int utf8RoomPerUnit = 4;
const int utf16OctetsPerUnit = 2;
// Table positions the format can write: 0 to 2^20 - 1 (so written inline in
// encodeNonZeroIntegerOnSecondBitFirstBitOne() too).
const int positionLimit = 1 << 20;


// Shared end of writeLongForm(), when a form yields no octets, and of throwPositionTooLarge(). The
// message carries positionLimit, 1048576.
[[noreturn]] void throwIntegerTooLarge()
{
    throw FastInfosetMiscError(FastInfosetEncodedIntegerMaxSizeString + fastInfosetMessageNumber(positionLimit));
}

// The message ends in the code point as upper-case hex of at least four digits: U+0001 gives
// "0001", U+FFFE gives "FFFE".
[[noreturn]] void throwInvalidCharacter(unsigned int ch)
{
    throw FastInfosetMiscError(FastInfosetInvalidXMLCharacterString
                               + QString::number(ch, 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

// Only XML 1.0 characters reach the document: the reader refuses others.
void checkCharacter(unsigned int ch)
{
    if (!XMLChar::isValid(ch))
        throwInvalidCharacter(ch);
}

// The leading run of printable ASCII units (U+0020 to U+007F) of n units at
// text, narrowed to out; returns its length. Sixteen or eight units a step:
// narrowed with saturation, a unit outside the run becomes an octet outside
// it too (above U+00FF 0xFF, from U+8000 up 0x00), so the octets alone tell
// where the run ends. A step stores all its octets (out has room for four
// octets a unit; those past the run are written again by the caller), and
// the last step overlaps the run found so far, whose octets it stores
// again alike, instead of a loop over the few units left.
inline int narrowPrintableAscii(const QChar *text, int n, unsigned char *out)
{
#ifdef __SSE2__
    // Signed: octets from 0x80 up compare below 0x20 too.
    const __m128i low = _mm_set1_epi8(0x1F);
    // An unaligned load, because the offset can be any unit of the text and a QChar pointer
    // promises no 16-octet alignment.
    const auto load = [text](int at) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at)); };
    if (n >= 16) {
        const auto step = [&](int at) {
            const __m128i octets = _mm_packus_epi16(load(at), load(at + 8));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + at), octets);
            // One mask bit per unit, bit 0 for the first: 0xFFFF means all sixteen are printable.
            // With two letters and then a line feed, bits 0 and 1 are set and bit 2 is clear, so
            // counting the trailing zeros of the inverted mask gives a run of 2.
            return _mm_movemask_epi8(_mm_cmpgt_epi8(octets, low));
        };
        int at = 0;
        // Stops with 1 to 16 units left, so the closing step at n - 16 always has a full load and
        // reaches the end. For n = 40 the loop takes 0 to 15 and 16 to 31, then the closing step
        // takes 24 to 39 and repeats 24 to 31.
        for (; n - at > 16; at += 16) {
            if (const int printable = step(at); printable != 0xFFFF)
                return at + int(qCountTrailingZeroBits(quint32(~printable)));
        }
        at = n - 16;
        const int printable = step(at);
        return printable == 0xFFFF ? n : at + int(qCountTrailingZeroBits(quint32(~printable)));
    }
    // For 8 to 15 units two steps of eight are enough: n = 11 takes units 0 to 7, then 3 to 10.
    if (n >= 8) {
        const auto step = [&](int at) {
            const __m128i units = load(at);
            // The eight units are packed into both halves of the register; the store and the 0xFF
            // mask use the lower half alone.
            const __m128i octets = _mm_packus_epi16(units, units);
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out + at), octets);
            return _mm_movemask_epi8(_mm_cmpgt_epi8(octets, low)) & 0xFF;
        };
        if (const int printable = step(0); printable != 0xFF)
            return int(qCountTrailingZeroBits(quint32(~printable)));
        const int printable = step(n - 8);
        return printable == 0xFF ? n : n - 8 + int(qCountTrailingZeroBits(quint32(~printable)));
    }
#endif
    // With SSE2 this loop sees texts of fewer than eight units; without it, it does the whole run.
    int i = 0;
    for (; i < n; ++i) {
        const unsigned int c = text[i].unicode();
        if (c < 0x20 || c >= 0x80)
            break;
        out[i] = static_cast<unsigned char>(c);
    }
    return i;
}

// The conversion of mixed text in groups, where the processor has it.
const auto utf8FromUtf16Groups = fastInfosetUtf8Groups().fromUtf16;

// Units of one to three octets from text (n units), eight at a time, to out
// at position, which it advances; returns the units taken (none where
// there is no such conversion or fewer than eight units are left).
inline int utf8InGroups(const QChar *text, int n, unsigned char *out, int &position)
{
    if (!utf8FromUtf16Groups || n < 8)
        return 0;
    int written = 0;
    // The conversion reports two counts that differ: units consumed, which is returned, and octets
    // produced, which moves position. A return of 0 sends utf8Into() on to its branches for single
    // lengths.
    const int taken = utf8FromUtf16Groups(reinterpret_cast<const char16_t *>(text), n, out + position, &written);
    position += written;
    return taken;
}

// The four octets of a surrogate pair whose high unit is given and whose
// low unit is expected at text[index].
int utf8FourOctets(unsigned char *out, int high, const QChar *text, int index, int end, int position)
{
    // The end test keeps a pair from being completed with a unit beyond the range being encoded,
    // so a high surrogate as the last unit is refused.
    if (index >= end || !XMLChar::isLowSurrogate(text[index].unicode()))
        throw FastInfosetMiscError(FastInfosetEncodeCharacterAsUtf8FourByteString);
    // The pair D83D DE00 gives U+1F600 and so F0 9F 98 80. The result needs no character check,
    // since XML 1.0 admits all of U+10000 to U+10FFFF.
    const unsigned int c = XMLChar::surrogateToUcs4(static_cast<unsigned short>(high), text[index].unicode());
    out[position++] = static_cast<unsigned char>(0xF0 | (c >> 18));
    out[position++] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
    out[position++] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    out[position++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return position;
}

// The UTF-8 octets of length units at text + start, into out (room for four
// octets a unit); a unit XML cannot hold is refused, before the caller has
// written anything of its item. Returns the octet count.
int utf8Into(unsigned char *out, const QChar *text, int start, int length)
{
    int position = 0;
    const int end = start + length;
    // Each round makes progress: if the run is empty, text[i] is not printable ASCII, and the
    // inner loop then consumes at least that unit. Position never exceeds four times the units
    // taken, which is what lets the block stores below run ahead of it.
    for (int i = start; i < end;) {
        // Printable ASCII, most of any text, goes in runs with nothing to
        // check.
        const int run = narrowPrintableAscii(text + i, end - i, out + position);
        position += run;
        i += run;
        // Then unit by unit up to the next printable ASCII, or in groups
        // of eight of any length where the processor can. Only controls and
        // units from U+E000 up are checked: XML takes all of U+0080 to
        // U+D7FF.
        for (; i < end; ++i) {
            const unsigned int c = text[i].unicode();
            if (c < 0x80) {
                // A lone one before another script (the space between
                // words) goes here; a run, to the step above.
                if (c >= 0x20 && (i + 1 == end || text[i + 1].unicode() < 0x80))
                    break;
                // Tab, line feed and carriage return pass this check; the other controls below
                // U+0020 are not XML 1.0 characters and throw.
                if (c < 0x20)
                    checkCharacter(c);
                out[position++] = static_cast<unsigned char>(c);
            } else if (const int taken = c < 0xD800 ? utf8InGroups(text + i, end - i, out, position) : 0; taken > 0) {
                // One less than the units taken, because the loop's own ++i adds the last. The
                // same holds for the other branches that take several units at once.
                i += taken - 1;
            } else if (c < 0x800) {
#ifdef __SSE2__
                // A word of them (Cyrillic, Greek, Arabic...): eight units
                // at a time, each lane's two octets made in place (lead in
                // the low octet, continuation in the high one). Lanes past
                // the first of another length are stored and written
                // again; the out buffer's four octets a unit leave room.
                if (end - i >= 8 && text[i + 1].unicode() - 0x80u < 0x800u - 0x80u) {
                    // Signed: units from U+8000 up compare below 0x80.
                    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + i));
                    // Each lane becomes all ones if its unit is in U+0080 to U+07FF, the range
                    // that takes two octets, and zero otherwise.
                    const __m128i twoOctets = _mm_and_si128(_mm_cmpgt_epi16(units, _mm_set1_epi16(0x7F)),
                                                            _mm_cmplt_epi16(units, _mm_set1_epi16(0x800)));
                    // The mask has two bits per lane, hence the division by two: three Cyrillic
                    // letters followed by a space set the low six bits, six trailing ones, so word
                    // is 3. It is at least 2, as text[i] and text[i + 1] were both tested before.
                    const int lanes = _mm_movemask_epi8(twoOctets);
                    const int word = lanes == 0xFFFF ? 8 : int(qCountTrailingZeroBits(quint32(~lanes))) / 2;
                    // The unit's top five bits under the lead's 110, its low
                    // six above the continuation's 10.
                    const __m128i octets
                        = _mm_or_si128(_mm_or_si128(_mm_srli_epi16(units, 6),
                                                    _mm_and_si128(_mm_slli_epi16(units, 8), _mm_set1_epi16(0x3F00))),
                                       _mm_set1_epi16(short(0x80C0)));
                    // Lanes are stored low octet first, so the lead precedes its continuation.
                    // U+0416 makes 0x10 in the low octet and 0x16 in the high one, then 0xD0 and
                    // 0x96 with the marker bits.
                    _mm_storeu_si128(reinterpret_cast<__m128i *>(out + position), octets);
                    position += 2 * word;
                    i += word - 1;
                    continue;
                }
#endif
                // One two-octet unit on its own, or too near the end for a block of eight: U+00E9
                // becomes C3 A9.
                out[position++] = static_cast<unsigned char>(0xC0 | (c >> 6));
                out[position++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
            } else if (c < 0xD800 && end - i >= 2 && text[i + 1].unicode() - 0x800u < 0xD800u - 0x800u) {
                // Two of the units XML takes unchecked that take three
                // octets (ideographs, kana, Hangul), in one 64-bit store;
                // its last two octets are written again or left past the
                // end, in the room of the next unit.
                const quint64 next = text[i + 1].unicode();
                // Six octets are built in the low 48 bits, the first in the lowest: U+65E5 U+672C
                // gives E6 97 A5 E6 9C AC. The 64-bit operands matter, since the shifts by 32 and
                // 40 would not fit an int.
                const quint64 pair = quint64(0xE0 | (c >> 12)) | quint64(0x80 | ((c >> 6) & 0x3F)) << 8
                    | quint64(0x80 | (c & 0x3F)) << 16 | (0xE0 | (next >> 12)) << 24
                    | (0x80 | ((next >> 6) & 0x3F)) << 32 | (0x80 | (next & 0x3F)) << 40;
                // Makes the lowest octet of the value the first in memory on a big-endian host as
                // well. The eight octets stored equal the room of these two units, so the copy
                // stays inside the buffer even at the end of the text.
                const quint64 octets = qToLittleEndian(pair);
                std::memcpy(out + position, &octets, sizeof octets);
                position += 6;
                ++i;
            } else if (XMLChar::isHighSurrogate(static_cast<unsigned short>(c))) {
                // Reads the low surrogate at i + 1 as well, and the ++i after it steps over that
                // unit. A missing partner throws inside the call, before position is assigned.
                position = utf8FourOctets(out, int(c), text, i + 1, end, position);
                ++i;
            } else {
                // A lone low surrogate lands here and is refused.
                if (XMLChar::isLowSurrogate(static_cast<unsigned short>(c)))
                    throw FastInfosetMiscError(FastInfosetEncodeCharacterAsUtf8FourByteString);
                // From here up the units XML refuses are U+FFFE and U+FFFF; the private use area
                // passes. Units from U+0800 to U+D7FF also come here when they have no neighbour
                // to be paired with, and need no check.
                if (c >= 0xE000)
                    checkCharacter(c);
                // A single three-octet unit: U+20AC becomes E2 82 AC.
                out[position++] = static_cast<unsigned char>(0xE0 | (c >> 12));
                out[position++] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
                out[position++] = static_cast<unsigned char>(0x80 | (c & 0x3F));
            }
        }
    }
    return position;
}

// The same in UTF-16BE (room for two octets a unit).
int utf16Into(unsigned char *out, const QChar *text, int start, int length)
{
    const int end = start + length;
    for (int i = start; i < end; ++i) {
        // Each unit is checked on its own, a high surrogate by looking ahead and a low one by
        // looking back. Together the two tests refuse two highs or two lows in a row as well as a
        // half at either edge of the range.
        const unsigned short c = text[i].unicode();
        // Surrogates must come in pairs here too, or the reader refuses them.
        if (XMLChar::isHighSurrogate(c)) {
            if (i + 1 >= end || !XMLChar::isLowSurrogate(text[i + 1].unicode()))
                throw FastInfosetMiscError(FastInfosetEncodeCharacterAsUtf8FourByteString);
        } else if (XMLChar::isLowSurrogate(c)) {
            if (i == start || !XMLChar::isHighSurrogate(text[i - 1].unicode()))
                throw FastInfosetMiscError(FastInfosetEncodeCharacterAsUtf8FourByteString);
        } else {
            checkCharacter(c);
        }
        // High octet first, as UTF-16BE asks: U+0416 becomes 04 16. The index counts from start,
        // so the result begins at out[0] wherever the text lies in its buffer.
        out[2 * (i - start)] = static_cast<unsigned char>(c >> 8);
        out[2 * (i - start) + 1] = static_cast<unsigned char>(c);
    }
    return 2 * length;
}
} // namespace

FastInfosetEncoder::FastInfosetEncoder(QIODevice *device, bool ownsDevice)
    : m_device(device)
    , m_ownsDevice(ownsDevice)
{
    XMLChar::init();
    m_scratch.resize(initialScratch);
    m_buffer.resize(size_t(initialBuffer));
    // Goes through the setter so that the three fields derived from the encoding agree from the
    // beginning.
    setEncoding(UTF8);
    // The built-in alphabets never change: every encoder shares one map of
    // each, made by the first.
    static const QList<int> numeric
        = alphabetMap(FastInfosetBuiltInRestrictedAlphabets[FastInfosetRestrictedAlphabetNumericCharactersIndex]);
    static const QList<int> dateTime
        = alphabetMap(FastInfosetBuiltInRestrictedAlphabets[FastInfosetRestrictedAlphabetDateTimeCharactersIndex]);
    // Assigning a QList shares its data instead of copying it. alphabetMapSize() recognises a map
    // by its data pointer, so these members must not be modified between taking constData() and
    // packing, or they would detach to a new address.
    m_numericAlphabetMap = numeric;
    m_dateTimeAlphabetMap = dateTime;
    // Comes from make() and therefore goes back through retire() in the destructor as long as
    // m_ownVocabulary holds.
    m_vocabulary = HashVocabulary::make();
}

FastInfosetEncoder::~FastInfosetEncoder()
{
    // One given to the encoder may be of the giver's kind.
    if (m_ownVocabulary)
        HashVocabulary::retire(m_vocabulary);
    else
        delete m_vocabulary;
    // Nothing is flushed here: octets still in m_buffer reach the device through flush(), which
    // encodeDocumentTermination() calls. Ending a document is thus the caller's duty before
    // destroying the encoder.
    if (m_ownsDevice)
        delete m_device;
}

// Builds a table from UTF-16 unit to position in the alphabet, with -1 for units that are not in
// it. For the alphabet "AC" it has 68 entries: map[65] is 0, map[66] is -1 and map[67] is 1. A
// lookup must first compare the unit with the table's size, as packFourBit() does.
QList<int> FastInfosetEncoder::alphabetMap(const QString &alphabet)
{
    QList<int> map(maxCharacter(alphabet) + 1, -1);
    for (int i = 0; i < alphabet.size(); ++i)
        map[alphabet.at(i).unicode()] = i;
    return map;
}

// ---------------------------------------------------------------------------
// Settings

void FastInfosetEncoder::setEncoding(const QString &encoding)
{
    // Any name other than UTF16BE selects UTF-8, with no error for an unknown one. The head bits
    // for character chunks and for non-identifying strings are worked out here once, so they must
    // change together with m_utf8. Identifying strings, such as names and URIs, are written in
    // UTF-8 under either setting.
    m_utf8 = encoding != UTF16BE;
    m_characterChunkBase = FastInfosetCharacterChunkConst | (m_utf8 ? 0 : FastInfosetCharacterChunkUtf16FlagConst);
    m_stringEncodingBits = m_utf8 ? FastInfosetNIStringUtf8FlagConst : FastInfosetNIStringUtf16FlagConst;
}

QString FastInfosetEncoder::getEncoding() const
{
    return m_utf8 ? UTF8 : UTF16BE;
}

// Takes ownership: the vocabulary in use is deleted and the new one is deleted by the destructor.
// Null is ignored, and so is the current vocabulary, which would otherwise be deleted and then
// kept. Positions already written refer to the old tables, so a change belongs between documents.
void FastInfosetEncoder::setVocabulary(HashVocabulary *vocabulary)
{
    if (!vocabulary || vocabulary == m_vocabulary)
        return;
    delete m_vocabulary;
    m_vocabulary = vocabulary;
    m_ownVocabulary = false;
}

// Stores the pointers; the destructor does not delete the algorithms, so they must outlive their
// use here. encodeAlgorithmData() looks them up by URI.
void FastInfosetEncoder::setRegisteredEncodingAlgorithms(const QHash<QString, EncodingAlgorithm *> &algorithms)
{
    m_registeredAlgorithms = algorithms;
}

QHash<QString, EncodingAlgorithm *> FastInfosetEncoder::getRegisteredEncodingAlgorithms() const
{
    return m_registeredAlgorithms;
}

void FastInfosetEncoder::setMinAttributeValueSize(int size)
{
    m_minAttributeValueSize = qMax(0, size);
}
void FastInfosetEncoder::setMaxAttributeValueSize(int size)
{
    m_maxAttributeValueSize = qMax(0, size);
}
void FastInfosetEncoder::setAttributeValueMapMemoryLimit(int octets)
{
    // The limit is given in octets but kept in UTF-16 units of two octets, the measure of
    // getCharacterCount(): 1000 octets allow fewer than 500 characters. Zero or a negative value
    // leaves no room, so no value is added without force.
    m_attributeValueMapMemoryLimit = qMax(0, octets) / 2;
}
void FastInfosetEncoder::setMinCharacterValueSize(int size)
{
    m_minCharacterValueSize = qMax(0, size);
}
void FastInfosetEncoder::setMaxCharacterValueSize(int size)
{
    m_maxCharacterValueSize = qMax(0, size);
}
void FastInfosetEncoder::setCharacterContentChunkMapMemoryLimit(int octets)
{
    // Converted like the attribute value limit, from octets to units. It is compared with the
    // character count of whichever table is passed to canAddCharacterContentToTable(), not with a
    // total over several tables.
    m_characterContentChunkMapMemoryLimit = qMax(0, octets) / 2;
}

// The minimum is included and the maximum is not: with 6 and 32, chunks of 6 to 31 units are
// candidates for the table. Other lengths are neither looked up nor added.
bool FastInfosetEncoder::isCharacterContentChunkLengthMatchesLimit(int length) const
{
    return length >= m_minCharacterValueSize && length < m_maxCharacterValueSize;
}

// Summed in 64 bits, so a long value on top of a full table cannot overflow. The total has to stay
// below the limit; reaching it exactly already refuses the entry.
bool FastInfosetEncoder::canAddAttributeToTable(int length) const
{
    return qint64(length) + m_vocabulary->attributeValue->getCharacterCount() < m_attributeValueMapMemoryLimit;
}

bool FastInfosetEncoder::canAddCharacterContentToTable(int length, WideCharBufferHash *table) const
{
    return qint64(length) + table->getCharacterCount() < m_characterContentChunkMapMemoryLimit;
}

// A table of 1048575 entries still takes one, at the last position that can be written; at 1048576
// the answer is false and further strings are written as literals.
bool FastInfosetEncoder::hasRoomForEntry(int tableSize)
{
    return tableSize < positionLimit;
}

// Drops a pending element end and nothing else. Buffered octets, settings and vocabulary stay; the
// tables are emptied by encodeInitialVocabulary().
void FastInfosetEncoder::reset()
{
    m_terminate = false;
}

int FastInfosetEncoder::maxCharacter(const QString &text)
{
    int result = 0;
    for (QChar c : text)
        result = qMax(result, int(c.unicode()));
    return result;
}

// Splits at the first colon: "p:name" gives "p". A name without a colon, or one that begins with
// it, gives an empty string.
QString FastInfosetEncoder::getPrefixFromQualifiedName(const QString &qualifiedName)
{
    const qsizetype colon = qualifiedName.indexOf(QLatin1Char(':'));
    return colon < 0 ? QString() : qualifiedName.left(colon);
}

// ---------------------------------------------------------------------------
// Output and bit packing

void FastInfosetEncoder::makeRoom()
{
    // Afterwards at least one octet is free. With no mark set (m_mark below 0) a full buffer goes
    // to the device; with a mark nothing may leave, so the buffer grows by half, from 1024 to
    // 1537. The + 1 makes even a buffer of one octet grow.
    if (m_outputLength < qsizetype(m_buffer.size()))
        return;
    if (m_mark < 0)
        flush();
    else
        m_buffer.resize(m_buffer.size() * 3 / 2 + 1);
}

void FastInfosetEncoder::write(const unsigned char *data, int start, int length)
{
    if (length <= 0)
        return;
    // Compared in 64 bits, since the sum of two int lengths could overflow.
    if (qint64(m_outputLength) + length <= qint64(m_buffer.size())) {
        std::memcpy(m_buffer.data() + m_outputLength, data + start, size_t(length));
        m_outputLength += length;
        return;
    }
    // Data that does not fit goes straight to the device instead of through the buffer. What is
    // buffered must go first to keep the order: with 1000 of 1024 octets held, 100 more cause one
    // write of 1000 and one of 100.
    if (m_mark < 0) {
        flush();
        writeToDevice(reinterpret_cast<const char *>(data + start), length);
        return;
    }
    // While a mark is set the buffered octets have to stay, so the buffer is enlarged past the
    // need to keep later growth rare.
    m_buffer.resize(size_t((qint64(m_buffer.size()) + length) * 3 / 2 + 1));
    std::memcpy(m_buffer.data() + m_outputLength, data + start, size_t(length));
    m_outputLength += length;
}

// Makes room for size octets behind m_outputLength without flushing, for a caller that then fills
// them itself. The buffer may move, so its data pointer has to be taken after this call, as
// encodeBuiltInData() does.
void FastInfosetEncoder::ensureSize(int size)
{
    if (qint64(m_buffer.size()) - m_outputLength < size)
        m_buffer.resize(size_t((qint64(size) + m_outputLength) * 3 / 2 + 1));
}

// Octets not yet written are never cut off: a size below m_outputLength is raised to it.
void FastInfosetEncoder::resize(int size)
{
    m_buffer.resize(size_t(qMax(size, m_outputLength)));
}

void FastInfosetEncoder::flush()
{
    // Does not look at m_mark; makeRoom() and write() test it before they call. The octets go to
    // the device, which may hold them in a buffer of its own until flushDevice().
    if (m_outputLength == 0)
        return;
    const int length = m_outputLength;
    // The octets are gone either way: kept, they would be written again
    // behind whatever follows.
    m_outputLength = 0;
    writeToDevice(m_buffer.data(), length);
}

void FastInfosetEncoder::writeToDevice(const char *data, qint64 length)
{
    // With no device the encoder still works and updates its tables, but the output is dropped.
    if (!m_device || length <= 0)
        return;
    // A closed or read-only device would only warn; a full disk or a broken
    // pipe answers with fewer octets. Both are failures of the document.
    if (!m_device->isWritable() || m_device->write(data, length) != length)
        throw FastInfosetMiscError(FastInfosetDeviceWriteErrorString);
}

void FastInfosetEncoder::flushDevice()
{
    // A file keeps octets in its own buffer: a full disk shows only when
    // that buffer goes out.
    if (auto *file = qobject_cast<QFileDevice *>(m_device)) {
        // A file that has been closed is skipped rather than reported; devices that are not files
        // have no such step here.
        if (file->isOpen() && !file->flush())
            throw FastInfosetMiscError(FastInfosetDeviceWriteErrorString);
    }
}

void FastInfosetEncoder::resetBits()
{
    // Eight free bits mean an empty octet. writeBits() relies on this state, so a bit sequence
    // starts with this call.
    m_freeBits = 8;
    m_currentOctet = 0;
}

void FastInfosetEncoder::writeBits(int count, int bits)
{
    // Takes the low count bits of the value, highest first, and sends an octet as soon as it is
    // full. After resetBits(), writing 5 in four bits leaves 0x50 with four bits free; four ones
    // after that complete 0x5F, which is written.
    for (int i = count - 1; i >= 0; --i) {
        if ((bits >> i) & 1)
            m_currentOctet |= 1 << (m_freeBits - 1);
        if (--m_freeBits == 0) {
            write(static_cast<unsigned char>(m_currentOctet));
            m_currentOctet = 0;
            m_freeBits = 8;
        }
    }
}

// Combines the head bits waiting in m_currentOctet with the integer's first octet, since both
// share it. The bits are cleared once used, or the next integer would carry them again. A count of
// 0 from the form means it cannot express the value, and nothing is written then.
void FastInfosetEncoder::writeLongForm(const FastInfosetIntegerForm &form, qint64 value)
{
    unsigned char octets[8];
    const int n = Forms::encode(form, value, octets);
    if (n == 0)
        throwIntegerTooLarge();
    octets[0] |= static_cast<unsigned char>(m_currentOctet);
    m_currentOctet = 0;
    write(octets, 0, n);
}

// Sized for the worst case before converting, so utf8Into() needs no bounds checks of its own: 200
// units ask for 800 octets and enlarge the initial 512. The buffer is never made smaller here.
void FastInfosetEncoder::ensureEncodingBufferSizeForUtf8String(int length)
{
    const qint64 needed = qint64(length) * utf8RoomPerUnit;
    if (needed > m_scratch.size())
        m_scratch.resize(needed);
}

void FastInfosetEncoder::ensureEncodingBufferSizeForUtf16String(int length)
{
    const qint64 needed = qint64(length) * utf16OctetsPerUnit;
    if (needed > m_scratch.size())
        m_scratch.resize(needed);
}

// Collects what an algorithm writes through EncodingBufferOutputStream, piece by piece behind
// m_scratchLength. Growing by half keeps many small writes from copying the whole buffer each
// time.
void FastInfosetEncoder::appendScratch(const char *data, int length)
{
    if (length <= 0)
        return;
    const qint64 needed = qint64(m_scratchLength) + length;
    if (needed > m_scratch.size())
        m_scratch.resize(qMax<qint64>(needed, qint64(m_scratch.size()) * 3 / 2 + 1));
    std::memcpy(m_scratch.data() + m_scratchLength, data, size_t(length));
    m_scratchLength += length;
}

int FastInfosetEncoder::encodeUTF8String(const QString &text)
{
    return encodeUTF8String(text.constData(), 0, int(text.size()));
}

// The octets land at the start of the scratch buffer and overwrite the previous string, so just
// one conversion can be pending. Callers convert first, because the length must precede the octets
// and because a refused character then throws before any octet of the string or a table entry
// exists; writeForm() and writeScratch() follow.
int FastInfosetEncoder::encodeUTF8String(const QChar *text, int start, int length)
{
    ensureEncodingBufferSizeForUtf8String(length);
    return utf8Into(reinterpret_cast<unsigned char *>(m_scratch.data()), text, start, length);
}

bool FastInfosetEncoder::convertsUtf8InGroups()
{
    return utf8FromUtf16Groups != nullptr;
}

// Writes into the scratch buffer at position and does not enlarge it: the caller must have made
// room for four more octets. Returns the position behind them.
int FastInfosetEncoder::encodeCharacterAsUtf8FourByte(int high, const QChar *text, int index, int end, int position)
{
    return utf8FourOctets(reinterpret_cast<unsigned char *>(m_scratch.data()), high, text, index, end, position);
}

int FastInfosetEncoder::encodeUtf16String(const QString &text)
{
    return encodeUtf16String(text.constData(), 0, int(text.size()));
}

int FastInfosetEncoder::encodeUtf16String(const QChar *text, int start, int length)
{
    ensureEncodingBufferSizeForUtf16String(length);
    return utf16Into(reinterpret_cast<unsigned char *>(m_scratch.data()), text, start, length);
}

// Converts a chunk ahead of time into a buffer of its own, so that strings encoded through the
// scratch buffer in between do not disturb it. The returned count has to be passed to
// writePreparedLiteralChunk(), and the encoding must not change between the two, as the head octet
// is made at the later call.
int FastInfosetEncoder::prepareLiteralChunk(const QChar *text, int length)
{
    const size_t needed = size_t(length) * size_t(m_utf8 ? utf8RoomPerUnit : utf16OctetsPerUnit);
    if (m_preparedChunk.size() < needed)
        m_preparedChunk.resize(needed);
    return m_utf8 ? utf8Into(m_preparedChunk.data(), text, 0, length) : utf16Into(m_preparedChunk.data(), text, 0, length);
}

// Passes false for the table flag: preparing the chunk added nothing to a table, so the reader
// must not add it either.
void FastInfosetEncoder::writePreparedLiteralChunk(int octets)
{
    writeChunkLiteral(m_preparedChunk.data(), octets, false);
}

// ---------------------------------------------------------------------------
// Items

void FastInfosetEncoder::encodeHeader(bool withDeclaration)
{
    // Octets already buffered would otherwise land behind the header.
    flush();
    if (!m_device)
        return;
    // The optional textual declaration comes first, then the four octets of the binary header;
    // both bypass the output buffer.
    if (withDeclaration) {
        const QByteArray declaration = cFastInfosetDeclValuesArray[0].toLatin1();
        writeToDevice(declaration.constData(), declaration.size());
    }
    writeToDevice(reinterpret_cast<const char *>(cFastInfosetBinaryHeader), 4);
}

void FastInfosetEncoder::encodeInitialVocabulary()
{
    // Positions count from the start of a document, so entries left from the previous one would be
    // written as indexes the reader cannot resolve.
    m_vocabulary->clear();
    // Without an external vocabulary a single zero octet says that no optional part follows.
    // Otherwise that octet carries the initial vocabulary flag, two octets tell which parts the
    // vocabulary has, and the URI follows.
    if (!m_vocabulary->hasExternalVocabulary()) {
        write(0);
        return;
    }
    write(static_cast<unsigned char>(FastInfosetDocumentInitialVocabularyFlagConst));
    write(static_cast<unsigned char>(FastInfosetInitialVocabularyExternalVocabularyFlagConst));
    write(0);
    encodeNonEmptyOctetStringOnSecondBit(m_vocabulary->getExternalVocabularyURI());
}

// Looks the full name up but hashes the local name alone. The hash and the bucket found are left
// in lookup, so that a miss can go on to addName() without searching again.
int FastInfosetEncoder::qualifiedNamePosition(FastInfosetQNameHash *table, const QString &namespaceURI,
                                              const QString &prefix, const QString &localName, NameLookup &lookup)
{
    lookup.hash = FastInfosetQNameHash::keyHash(localName);
    return table->position(namespaceURI, prefix, localName, lookup.hash, &lookup.own);
}

// Gives the same hash and bucket to callers that want a literal without a lookup of the full name.
FastInfosetEncoder::NameLookup FastInfosetEncoder::literalLookup(FastInfosetQNameHash *table, const QString &localName)
{
    const int hash = FastInfosetQNameHash::keyHash(localName);
    return { hash, table->ownBucket(localName, hash) };
}

// A known name becomes its table position, merged with the bits already in m_currentOctet; any
// other is written as a literal. Position 40, for example, takes the octets 0x20 0x08, from which
// the decoder's decodeIntegerIndexOnThirdBit() gets 8 + 32.
void FastInfosetEncoder::encodeElementQualifiedNameOnThirdBit(const QString &namespaceURI, const QString &prefix,
                                                              const QString &localName)
{
    NameLookup lookup;
    const int position = qualifiedNamePosition(m_vocabulary->elementName, namespaceURI, prefix, localName, lookup);
    if (position >= 0) {
        encodeNonZeroIntegerOnThirdBit(position);
        return;
    }
    encodeLiteralElementQualifiedName(namespaceURI, prefix, localName, lookup);
}

// Spares the hash and search for a name written repeatedly: known keeps the position together with
// the table's generation. While it holds, the three name arguments are not looked at, so a caller
// must keep one NamePosition for each name and never share it between names.
void FastInfosetEncoder::encodeElementQualifiedNameOnThirdBit(const QString &namespaceURI, const QString &prefix,
                                                              const QString &localName, NamePosition &known)
{
    FastInfosetQNameHash *table = m_vocabulary->elementName;
    const quint64 generation = table->generation();
    if (known.holds(generation)) {
        encodeNonZeroIntegerOnThirdBit(known.position);
        return;
    }
    NameLookup lookup;
    const int position = qualifiedNamePosition(table, namespaceURI, prefix, localName, lookup);
    known = { position, generation };
    if (position >= 0) {
        encodeNonZeroIntegerOnThirdBit(position);
        return;
    }
    encodeLiteralElementQualifiedName(namespaceURI, prefix, localName, lookup);
}

namespace
{
// The positions of a literal name's namespace name and prefix, which must
// already be known; -1 where absent.
void namePositions(HashVocabulary *vocabulary, const QString &namespaceURI, const QString &prefix,
                   int &namespacePosition, int &prefixPosition)
{
    // A prefix without a namespace name is not looked up: both positions stay -1 and the name is
    // written without either. With a namespace, encodeNamespaceAttribute() must have put it and
    // the prefix into their tables earlier, or this throws.
    namespacePosition = prefixPosition = -1;
    if (namespaceURI.isEmpty())
        return;
    namespacePosition = vocabulary->namespaceName->get(namespaceURI);
    if (namespacePosition < 0)
        throw FastInfosetMiscError(FastInfosetNamespaceURINotIndexedString + namespaceURI);
    if (prefix.isEmpty())
        return;
    prefixPosition = vocabulary->prefix->get(prefix);
    if (prefixPosition < 0)
        throw FastInfosetMiscError(FastInfosetPrefixNotIndexedString + prefix);
}
} // namespace

void FastInfosetEncoder::encodeLiteralElementQualifiedNameOnThirdBit(const QString &namespaceURI, const QString &prefix,
                                                                     const QString &localName, int)
{
    encodeLiteralElementQualifiedName(namespaceURI, prefix, localName,
                                      literalLookup(m_vocabulary->elementName, localName));
}

void FastInfosetEncoder::encodeLiteralElementQualifiedName(const QString &namespaceURI, const QString &prefix,
                                                           const QString &localName, const NameLookup &lookup)
{
    // The bits in m_currentOctet that belong to the element's first octet are carried into the
    // head of the literal.
    encodeLiteralQualifiedName(m_vocabulary->elementName, m_currentOctet | FastInfosetElementLiteralQNameFlagConst,
                               namespaceURI, prefix, localName, lookup);
}

void FastInfosetEncoder::encodeLiteralQualifiedName(FastInfosetQNameHash *table, int head, const QString &namespaceURI,
                                                    const QString &prefix, const QString &localName,
                                                    const NameLookup &lookup)
{
    int namespacePosition = -1;
    int prefixPosition = -1;
    namePositions(m_vocabulary, namespaceURI, prefix, namespacePosition, prefixPosition);
    // Checked before anything joins a table, so a refused name changes nothing.
    FastInfosetStringHash *localNames = m_vocabulary->localName;
    // One hash serves both the name table and the local name table, which therefore have to hash a
    // local name alike.
    const int localHash = lookup.hash;
    const int localPosition = localNames->get(localName, localHash);
    const int localOctets = localPosition < 0 ? encodeUTF8String(localName) : 0;
    if (hasRoomForEntry(table->getIndex()))
        table->addName(lookup.own, lookup.hash, prefix, namespaceURI, localName);

    if (namespacePosition >= 0)
        head |= FastInfosetLiteralQNameNamespaceNameFlagConst;
    if (prefixPosition >= 0)
        head |= FastInfosetLiteralQNamePrefixFlagConst;
    // Its bits are in head by now; left here, the next integer would merge them into its own first
    // octet.
    m_currentOctet = 0;
    write(static_cast<unsigned char>(head));
    // The reader expects prefix, namespace name and local name in this order, as far as the head
    // flags announce them. All three use the same form, a table position with the first bit set
    // or, for the local name, a literal with that bit clear.
    if (prefixPosition >= 0)
        encodeNonZeroIntegerOnSecondBitFirstBitOne(prefixPosition);
    if (namespacePosition >= 0)
        encodeNonZeroIntegerOnSecondBitFirstBitOne(namespacePosition);
    if (localPosition >= 0) {
        encodeNonZeroIntegerOnSecondBitFirstBitOne(localPosition);
        return;
    }
    // From the octets made above: the writes since leave the scratch
    // buffer as it was.
    writeIdentifyingLiteral(localName, localNames, localOctets, localHash);
}

// Attribute names are positions with the first bit clear, unlike those of strings. Position 70
// goes out as 0x40 0x06, which decodeIntegerIndexOnSecondBit() in the decoder turns back into 6 +
// 64.
void FastInfosetEncoder::encodeAttributeQualifiedNameOnSecondBit(const QString &namespaceURI, const QString &prefix,
                                                                 const QString &localName)
{
    NameLookup lookup;
    const int position = qualifiedNamePosition(m_vocabulary->attributeName, namespaceURI, prefix, localName, lookup);
    if (position >= 0) {
        encodeNonZeroIntegerOnSecondBitFirstBitZero(position);
        return;
    }
    encodeLiteralAttributeQualifiedName(namespaceURI, prefix, localName, lookup);
}

// Uses known as the element version does, against the attribute name table. The generation is read
// before a literal can add to the table, so what is remembered belongs to the state that was
// searched.
void FastInfosetEncoder::encodeAttributeQualifiedNameOnSecondBit(const QString &namespaceURI, const QString &prefix,
                                                                 const QString &localName, NamePosition &known)
{
    FastInfosetQNameHash *table = m_vocabulary->attributeName;
    const quint64 generation = table->generation();
    if (known.holds(generation)) {
        encodeNonZeroIntegerOnSecondBitFirstBitZero(known.position);
        return;
    }
    NameLookup lookup;
    const int position = qualifiedNamePosition(table, namespaceURI, prefix, localName, lookup);
    known = { position, generation };
    if (position >= 0) {
        encodeNonZeroIntegerOnSecondBitFirstBitZero(position);
        return;
    }
    encodeLiteralAttributeQualifiedName(namespaceURI, prefix, localName, lookup);
}

void FastInfosetEncoder::encodeLiteralAttributeQualifiedNameOnSecondBit(const QString &namespaceURI,
                                                                        const QString &prefix, const QString &localName,
                                                                        int)
{
    encodeLiteralAttributeQualifiedName(namespaceURI, prefix, localName,
                                        literalLookup(m_vocabulary->attributeName, localName));
}

void FastInfosetEncoder::encodeLiteralAttributeQualifiedName(const QString &namespaceURI, const QString &prefix,
                                                             const QString &localName, const NameLookup &lookup)
{
    // Namespace declarations travel as namespace attributes, never as names.
    if (!namespaceURI.isEmpty() && namespaceURI == FastInfoseXMLNSNamespaceNameConst
        && m_vocabulary->namespaceName->get(namespaceURI) < 0)
        return;
    encodeLiteralQualifiedName(m_vocabulary->attributeName, FastInfosetAttrLiteralQNameFlagConst, namespaceURI, prefix,
                               localName, lookup);
}

// Enters prefix and namespace name into the tables that namePositions() reads, so it has to
// precede the names that use them. The head flags tell which parts follow: with both empty, the
// head octet alone undeclares the default namespace.
void FastInfosetEncoder::encodeNamespaceAttribute(const QString &prefix, const QString &namespaceURI)
{
    unsigned char head = static_cast<unsigned char>(FastInfosetNamespaceAttrConst);
    if (!prefix.isEmpty())
        head |= FastInfosetNamespaceAttrPrefixConst;
    if (!namespaceURI.isEmpty())
        head |= FastInfosetNamespaceAttrNameConst;
    write(head);
    if (!prefix.isEmpty())
        encodeIdentifyingNonEmptyStringOnFirstBit(prefix, m_vocabulary->prefix);
    if (!namespaceURI.isEmpty())
        encodeIdentifyingNonEmptyStringOnFirstBit(namespaceURI, m_vocabulary->namespaceName);
}

// Both identifiers share the otherURI table, so one that repeats becomes an index. System comes
// before public, matching the order in which the reader takes the parts.
void FastInfosetEncoder::encodeDocumentTypeDeclaration(const QString &systemId, const QString &publicId)
{
    unsigned char head = static_cast<unsigned char>(FastInfosetDocumentTypeDeclConst);
    if (!systemId.isEmpty())
        head |= FastInfosetDocumentTypeSystemIdFlagConst;
    if (!publicId.isEmpty())
        head |= FastInfosetDocumentTypePublicIdFlagConst;
    write(head);
    if (!systemId.isEmpty())
        encodeIdentifyingNonEmptyStringOnFirstBit(systemId, m_vocabulary->otherURI);
    if (!publicId.isEmpty())
        encodeIdentifyingNonEmptyStringOnFirstBit(publicId, m_vocabulary->otherURI);
}

// The target is an identifying string and always joins its table while there is room. The data
// follow the size and memory limits for character chunks, and empty data take one octet.
void FastInfosetEncoder::encodeProcessingInstruction(const QString &target, const QString &data)
{
    write(static_cast<unsigned char>(FastInfosetProcessingInstructionConst));
    encodeIdentifyingNonEmptyStringOnFirstBit(target, m_vocabulary->otherNCName);
    encodeNonIdentifyingStringOnFirstBit(data, m_vocabulary->otherString, true);
}

// Comments share the otherString table with the data of processing instructions, so equal texts of
// either kind can refer to one entry.
void FastInfosetEncoder::encodeComment(const QChar *text, int start, int length)
{
    write(static_cast<unsigned char>(FastInfosetCommentConst));
    encodeNonIdentifyingStringOnFirstBit(text, start, length, m_vocabulary->otherString, true);
}

void FastInfosetEncoder::encodeCommentNoClone(const QChar *text, int start, int length)
{
    encodeComment(text, start, length);
}

void FastInfosetEncoder::encodeCharacters(const QChar *text, int start, int length)
{
    // An empty chunk cannot be written, as its length form begins at 1; no text therefore means no
    // item.
    if (length <= 0)
        return;
    encodeNonIdentifyingStringOnThirdBit(text, start, length, m_vocabulary->characterContentChunk, true);
}

// A terminator takes half an octet, so an element's end waits in m_currentOctet for a second one
// to share it. The first end leaves a single terminator pending, the second turns it into a double
// one, and the third writes that octet and leaves a single one pending again. m_terminate tells
// that something is waiting.
void FastInfosetEncoder::encodeElementTermination()
{
    if (!m_terminate) {
        m_terminate = true;
        m_currentOctet = FastInfosetTerminatorFlag;
    } else if (m_currentOctet == FastInfosetTerminatorFlag) {
        m_currentOctet = FastInfosetDoubleTerminatorFlag;
    } else {
        write(static_cast<unsigned char>(FastInfosetDoubleTerminatorFlag));
        m_currentOctet = FastInfosetTerminatorFlag;
    }
}

// The document's own end counts as one more terminator and can share the octet of the last
// element's end. encodeTermination() then settles what is pending, and it must run before the
// flush or that octet would stay behind.
void FastInfosetEncoder::encodeDocumentTermination()
{
    encodeElementTermination();
    encodeTermination();
    flush();
    flushDevice();
}

// The text is sent as UTF-8 whatever encoding is set. The algorithm id fits six bits, so nothing
// of it goes into the first octet; it fills the upper six bits of the second, whose last two begin
// the length. Empty text writes nothing.
void FastInfosetEncoder::encodeCIIBuiltInAlgorithmDataAsCDATA(const QChar *text, int start, int length)
{
    const int octets = encodeUTF8String(text, start, length);
    if (octets == 0)
        return;
    write(static_cast<unsigned char>(FastInfosetCharacterChunkConst
                                     | FastInfosetCharacterChunkEncodingAlgorithmFlagConst));
    m_currentOctet = (FastInfoset::AlgorithmCDATA & 0x3F) << 2;
    writeForm(Forms::lengthOnSeventhBit, octets);
    writeScratch(octets);
}

// ---------------------------------------------------------------------------
// Indexing policy

int FastInfosetEncoder::attributeValuePosition(const QString &text, FastInfosetStringHash *table, bool addToTable,
                                               bool force, bool &add)
{
    add = false;
    // Tested before hashing, so a value that cannot be in the table costs no pass over its
    // characters.
    if (!isAttributeValueLookedUp(int(text.size()), addToTable, force))
        return -1;
    return attributeValuePosition(text, FastInfosetStringHash::keyHash(text), table, addToTable, force, add);
}

int FastInfosetEncoder::attributeValuePosition(QStringView text, int hash, FastInfosetStringHash *table,
                                               bool addToTable, bool force, bool &add)
{
    add = false;
    const int length = int(text.size());
    if (!isAttributeValueLookedUp(length, addToTable, force))
        return -1;
    const int position = table->get(text, hash);
    // Force lifts the memory limit but not the position limit, because an entry past the last
    // writable position could never be referred to. Add stays false when the value was found.
    if (position < 0)
        add = (force || canAddAttributeToTable(length)) && hasRoomForEntry(table->getIndex());
    return position;
}

// Returns the position of a known chunk, or -1 with add telling whether the caller should enter
// it. The caller does so after converting the text, so a refused character leaves the table alone.
int FastInfosetEncoder::characterChunkPosition(const QChar *text, int start, int length, WideCharBufferHash *table,
                                               bool addToTable, bool &add)
{
    add = false;
    if (!addToTable || !isCharacterContentChunkLengthMatchesLimit(length))
        return -1;
    const int position = table->get(text, start, length);
    if (position < 0)
        add = mayAddCharacterChunk(length, table);
    return position;
}

// True means the chunk has been written in full as an index. On false the caller still has to
// write a literal and honour add.
bool FastInfosetEncoder::encodeCharacterChunkIndex(const QChar *text, int start, int length, WideCharBufferHash *table,
                                                   bool addToTable, bool &add)
{
    const int position = characterChunkPosition(text, start, length, table, addToTable, add);
    if (position < 0)
        return false;
    encodeCharacterChunkPosition(position);
    return true;
}

// For a caller whose own search has already failed, with the hash from that search. The length
// limits are not tested again here, so the caller must have applied them. Converting comes before
// inserting, so text XML refuses never enters the table.
void FastInfosetEncoder::encodeCharacterChunkMissed(const QChar *text, int length, int hash, WideCharBufferHash *table)
{
    const bool add = mayAddCharacterChunk(length, table);
    const int octets = m_utf8 ? encodeUTF8String(text, 0, length) : encodeUtf16String(text, 0, length);
    if (add)
        table->insertHashed(text, length, hash);
    writeChunkLiteral(scratch(), octets, add);
}

// ---------------------------------------------------------------------------
// Strings

void FastInfosetEncoder::encodeIdentifyingNonEmptyStringOnFirstBit(const QString &text, FastInfosetStringHash *table)
{
    // A hit is one position with the first bit set; a miss is written once as a literal, and the
    // reader enters it at the same position. Size limits do not apply to these strings.
    const int position = table->get(text);
    if (position >= 0) {
        encodeNonZeroIntegerOnSecondBitFirstBitOne(position);
        return;
    }
    writeIdentifyingLiteral(text, table, encodeUTF8String(text), FastInfosetStringHash::keyHash(text));
}

void FastInfosetEncoder::writeIdentifyingLiteral(const QString &text, FastInfosetStringHash *table, int octets,
                                                 int hash)
{
    // Past the last writable position the string stays a literal each time.
    if (hasRoomForEntry(table->getIndex()))
        table->add(QStringView(text), hash);
    // Leaves the first bit clear, which marks a literal in contrast to an index. The octets must
    // still be at the start of the scratch buffer from the caller's conversion.
    m_currentOctet = 0;
    writeForm(Forms::lengthOnSecondBit, octets);
    writeScratch(octets);
}

// Writes the literal without touching a table, as for the external vocabulary's URI.
void FastInfosetEncoder::encodeNonEmptyOctetStringOnSecondBit(const QString &text)
{
    const int octets = encodeUTF8String(text);
    m_currentOctet = 0;
    writeForm(Forms::lengthOnSecondBit, octets);
    writeScratch(octets);
}

// Writes an empty string as one octet, a known one as its position, and the rest as literals.
// Position 5 becomes 0x85 and position 100 becomes 0xC0 0x24, which takeStringIndex() in the
// decoder reads as 36 + 64.
void FastInfosetEncoder::encodeNonIdentifyingStringOnFirstBit(const QString &text, FastInfosetStringHash *table,
                                                              bool addToTable, bool force)
{
    if (text.isEmpty()) {
        write(static_cast<unsigned char>(FastInfosetDoubleTerminatorFlag));
        return;
    }
    bool add = false;
    const int position = attributeValuePosition(text, table, addToTable, force, add);
    if (position >= 0) {
        encodeNonZeroIntegerOnSecondBitFirstBitOne(position);
        return;
    }
    const int octets = m_utf8 ? encodeUTF8String(text) : encodeUtf16String(text);
    if (add)
        table->add(text);
    // The flag tells the reader to add the string too, so it must match what happened to the table
    // just before. If the two ever differed, every later position on one side would be shifted.
    m_currentOctet = int(m_stringEncodingBits) | (add ? FastInfosetNIStringAddToTableFlagConst : 0);
    writeForm(Forms::lengthOnFifthBit, octets);
    writeScratch(octets);
}

// The hash must be that of FastInfosetStringHash::keyHash() for this text: it is used both to
// search and to insert.
void FastInfosetEncoder::encodeNonIdentifyingStringOnFirstBit(QStringView text, int hash, FastInfosetStringHash *table,
                                                              bool addToTable)
{
    if (text.isEmpty()) {
        write(static_cast<unsigned char>(FastInfosetDoubleTerminatorFlag));
        return;
    }
    bool add = false;
    const int position = attributeValuePosition(text, hash, table, addToTable, false, add);
    if (position >= 0) {
        encodeNonZeroIntegerOnSecondBitFirstBitOne(position);
        return;
    }
    encodeAttributeValueLiteral(text, hash, table, add);
}

// Skips the search for a caller that has already done it and missed, and decides about adding
// without force.
void FastInfosetEncoder::encodeAttributeValueMissed(QStringView text, int hash, FastInfosetStringHash *table)
{
    const bool add = canAddAttributeToTable(int(text.size())) && hasRoomForEntry(table->getIndex());
    encodeAttributeValueLiteral(text, hash, table, add);
}

void FastInfosetEncoder::encodeAttributeValueLiteral(QStringView text, int hash, FastInfosetStringHash *table, bool add)
{
    const int length = int(text.size());
    const int octets = m_utf8 ? encodeUTF8String(text.data(), 0, length) : encodeUtf16String(text.data(), 0, length);
    if (add)
        table->add(text, hash);
    m_currentOctet = int(m_stringEncodingBits) | (add ? FastInfosetNIStringAddToTableFlagConst : 0);
    writeForm(Forms::lengthOnFifthBit, octets);
    writeScratch(octets);
}

void FastInfosetEncoder::encodeNonIdentifyingStringOnFirstBit(const QString &text, WideCharBufferHash *table,
                                                              bool addToTable)
{
    encodeNonIdentifyingStringOnFirstBit(text.constData(), 0, int(text.size()), table, addToTable);
}

// Takes the wide-character table with its chunk limits, but writes the first-bit form of attribute
// values; comments and processing instruction data come this way.
void FastInfosetEncoder::encodeNonIdentifyingStringOnFirstBit(const QChar *text, int start, int length,
                                                              WideCharBufferHash *table, bool addToTable)
{
    if (length <= 0) {
        write(static_cast<unsigned char>(FastInfosetDoubleTerminatorFlag));
        return;
    }
    bool add = false;
    const int position = characterChunkPosition(text, start, length, table, addToTable, add);
    if (position >= 0) {
        encodeNonZeroIntegerOnSecondBitFirstBitOne(position);
        return;
    }
    const int octets = m_utf8 ? encodeUTF8String(text, start, length) : encodeUtf16String(text, start, length);
    if (add)
        table->insert(text, start, length);
    m_currentOctet = m_stringEncodingBits | (add ? FastInfosetNIStringAddToTableFlagConst : 0);
    writeForm(Forms::lengthOnFifthBit, octets);
    writeScratch(octets);
}

void FastInfosetEncoder::encodeNonIdentifyingStringOnThirdBit(const QChar *text, int start, int length,
                                                              WideCharBufferHash *table, bool addToTable)
{
    bool add = false;
    if (encodeCharacterChunkIndex(text, start, length, table, addToTable, add))
        return;
    const int octets = m_utf8 ? encodeUTF8String(text, start, length) : encodeUtf16String(text, start, length);
    if (add)
        table->insert(text, start, length);
    writeChunkLiteral(scratch(), octets, add);
}

// The two lowest bits of the head octet are left to the length, hence the form on the seventh bit.
// The octets must not lie in m_buffer, which write() may empty or move while they are copied.
void FastInfosetEncoder::writeChunkLiteral(const unsigned char *octets, int length, bool add)
{
    m_currentOctet = int(m_characterChunkBase) | (add ? FastInfosetCharacterChunkAddToTableFlagConst : 0);
    writeForm(Forms::lengthOnSeventhBit, length);
    write(octets, 0, length);
}

void FastInfosetEncoder::encodeNonEmptyCharacterStringOnFifthBit(const QString &text)
{
    encodeNonEmptyCharacterStringOnFifthBit(text.constData(), 0, int(text.size()));
}

// The caller puts the item's head bits into m_currentOctet beforehand; the length form adds its
// own to the same octet.
void FastInfosetEncoder::encodeNonEmptyCharacterStringOnFifthBit(const QChar *text, int start, int length)
{
    const int bits = m_currentOctet;
    const int octets = m_utf8 ? encodeUTF8String(text, start, length) : encodeUtf16String(text, start, length);
    m_currentOctet = bits;
    writeForm(Forms::lengthOnFifthBit, octets);
    writeScratch(octets);
}

void FastInfosetEncoder::encodeNonEmptyCharacterStringOnSeventhBit(const QChar *text, int start, int length)
{
    const int bits = m_currentOctet;
    const int octets = m_utf8 ? encodeUTF8String(text, start, length) : encodeUtf16String(text, start, length);
    m_currentOctet = bits;
    writeForm(Forms::lengthOnSeventhBit, octets);
    writeScratch(octets);
}

void FastInfosetEncoder::encodeNonIdentifyingStringOnFirstBit(const QString &uri, int id,
                                                              const FastInfosetAlgorithmBuffer *buffer)
{
    encodeAlgorithmData(true, uri, id, buffer);
}

void FastInfosetEncoder::encodeNonIdentifyingStringOnThirdBit(const QString &uri, int id,
                                                              const FastInfosetAlgorithmBuffer *buffer)
{
    encodeAlgorithmData(false, uri, id, buffer);
}

// A URI takes precedence over the id passed in and must be in the vocabulary already. Application
// algorithms are numbered from FastInfosetEncodingAlgorithmApplicationStartConst, so table
// position 0 gets exactly that id.
void FastInfosetEncoder::encodeNonIdentifyingStringOnThirdBit(const QString &uri, int id, const unsigned char *data,
                                                              int start, int length)
{
    if (!uri.isEmpty()) {
        const int position = m_vocabulary->encodingAlgorithm->get(uri);
        if (position < 0)
            throw FastInfosetEncodingAlgorithmError(FastInfosetEncodingAlgorithmURIErrorString + uri);
        id = position + FastInfosetEncodingAlgorithmApplicationStartConst;
    }
    encodeCIIOctetAlgorithmData(id, data, start, length);
}

void FastInfosetEncoder::encodeAlgorithmData(bool attribute, const QString &uri, int id,
                                             const FastInfosetAlgorithmBuffer *buffer)
{
    if (!buffer)
        throw FastInfosetEncodingAlgorithmError(FastInfosetEncodingLengthErrorString);
    if (!uri.isEmpty()) {
        const int position = m_vocabulary->encodingAlgorithm->get(uri);
        if (position < 0)
            throw FastInfosetEncodingAlgorithmError(FastInfosetEncodingAlgorithmURIErrorString + uri);
        id = position + FastInfosetEncodingAlgorithmApplicationStartConst;
        // A registered algorithm turns the buffer's object into octets itself; without one, the
        // buffer's octets are sent as they are.
        if (EncodingAlgorithm *algorithm = m_registeredAlgorithms.value(uri)) {
            if (attribute)
                encodeAIIObjectAlgorithmData(id, buffer, algorithm);
            else
                encodeCIIObjectAlgorithmData(id, buffer, algorithm);
        } else if (attribute) {
            encodeAIIOctetAlgorithmData(id, buffer->bufferPtr(), 0, buffer->bufferSize());
        } else {
            encodeCIIOctetAlgorithmData(id, buffer->bufferPtr(), 0, buffer->bufferSize());
        }
        return;
    }
    // From here on the id alone decides, and the order of the tests matters: negative ids and
    // CDATA are refused first, so that what is below CDATA is a built-in algorithm and what lies
    // between it and the application range is reserved.
    if (id < 0)
        throw FastInfosetNotSupportedError(FastInfosetUnsupportedBuiltInAlgorithmString + fastInfosetMessageNumber(id));
    if (id == FastInfoset::AlgorithmCDATA)
        throw FastInfosetNotSupportedError(FastInfosetCDATAEncodingIsNotSupportedString);
    if (id < FastInfoset::AlgorithmCDATA) {
        if (attribute)
            encodeAIIBuiltInAlgorithmData(id, buffer, 0, buffer->length());
        else
            encodeCIIBuiltInAlgorithmData(id, buffer, 0, buffer->length());
        return;
    }
    if (id < FastInfosetEncodingAlgorithmApplicationStartConst)
        throw FastInfosetEncodingAlgorithmError(FastInfosetIdentifiers10to31ReservedString);
    if (attribute)
        encodeAIIOctetAlgorithmData(id, buffer->bufferPtr(), 0, buffer->bufferSize());
    else
        encodeCIIOctetAlgorithmData(id, buffer->bufferPtr(), 0, buffer->bufferSize());
}

// The id is split over two octets so that the length can start in the second. For id 33 an
// attribute puts 2 into the first octet and 0x10 into the second, leaving four bits; a character
// chunk puts 0 and 0x84, leaving two. The add-to-table flag is never set, so algorithm data stay
// out of the tables.
void FastInfosetEncoder::writeAlgorithmHeader(bool attribute, int id, int octetLength)
{
    // The id is an octet and the data are never empty in the format.
    if (id < 0 || id > FastInfosetEncodingAlgorithmApplicationMaxConst)
        throw FastInfosetNotSupportedError(FastInfosetUnsupportedBuiltInAlgorithmString + fastInfosetMessageNumber(id));
    if (octetLength < 1)
        throw FastInfosetEncodingAlgorithmError(FastInfosetEncodingLengthErrorString);
    if (attribute) {
        write(static_cast<unsigned char>(FastInfosetNIStringEncodingAlgorithmFlagConst | (id >> 4)));
        m_currentOctet = (id & 0x0F) << 4;
        writeForm(Forms::lengthOnFifthBit, octetLength);
    } else {
        write(static_cast<unsigned char>(FastInfosetCharacterChunkConst
                                         | FastInfosetCharacterChunkEncodingAlgorithmFlagConst | (id >> 6)));
        m_currentOctet = (id & 0x3F) << 2;
        writeForm(Forms::lengthOnSeventhBit, octetLength);
    }
}

// Here start and length count values, not octets; the algorithm converts the count. All checks
// come before the header is written, so a refused call leaves no partial item.
void FastInfosetEncoder::encodeBuiltInData(bool attribute, int id, const FastInfosetAlgorithmBuffer *buffer, int start,
                                           int length)
{
    BuiltInEncodingAlgorithm *algorithm
        = BuiltInEncodingAlgorithmFactory::getAlgorithm(FastInfoset::EncodingAlgorithmId(id));
    if (!algorithm)
        throw FastInfosetNotSupportedError(FastInfosetUnsupportedBuiltInAlgorithmString + fastInfosetMessageNumber(id));
    // No values make no data: the format has no empty algorithm data, and an
    // empty boolean list would be the octet 0x40 that readers refuse.
    if (!buffer || length < 1 || start < 0 || qint64(start) + length > buffer->length())
        throw FastInfosetEncodingAlgorithmError(FastInfosetEncodingLengthErrorString);
    const int octets = algorithm->getOctetLengthFromPrimitiveLength(length);
    writeAlgorithmHeader(attribute, id, octets);
    // The algorithm writes straight into the output buffer.
    ensureSize(octets);
    // The data pointer is taken after the header and ensureSize(), as either may have moved the
    // buffer or changed m_outputLength. The algorithm has to write exactly the number of octets
    // announced, because m_outputLength advances by that number.
    algorithm->encodeToBytes(buffer, start, length, reinterpret_cast<unsigned char *>(m_buffer.data()), m_outputLength);
    m_outputLength += octets;
}

void FastInfosetEncoder::encodeAIIBuiltInAlgorithmData(int id, const FastInfosetAlgorithmBuffer *buffer, int start,
                                                       int length)
{
    encodeBuiltInData(true, id, buffer, start, length);
}

void FastInfosetEncoder::encodeCIIBuiltInAlgorithmData(int id, const FastInfosetAlgorithmBuffer *buffer, int start,
                                                       int length)
{
    encodeBuiltInData(false, id, buffer, start, length);
}

void FastInfosetEncoder::encodeAIIOctetAlgorithmData(int id, const unsigned char *data, int start, int length)
{
    writeAlgorithmHeader(true, id, length);
    write(data, start, length);
}

void FastInfosetEncoder::encodeCIIOctetAlgorithmData(int id, const unsigned char *data, int start, int length)
{
    writeAlgorithmHeader(false, id, length);
    write(data, start, length);
}

void FastInfosetEncoder::encodeAIIObjectAlgorithmData(int id, const FastInfosetAlgorithmBuffer *buffer,
                                                      EncodingAlgorithm *algorithm)
{
    encodeObjectData(true, id, buffer, algorithm);
}

void FastInfosetEncoder::encodeCIIObjectAlgorithmData(int id, const FastInfosetAlgorithmBuffer *buffer,
                                                      EncodingAlgorithm *algorithm)
{
    encodeObjectData(false, id, buffer, algorithm);
}

// Used where the octet count is not known until the algorithm has run. Since its output shares the
// scratch buffer with string conversions, the algorithm must not encode strings through this
// encoder meanwhile. No output at all is refused by the header.
void FastInfosetEncoder::encodeObjectData(bool attribute, int id, const FastInfosetAlgorithmBuffer *buffer,
                                          EncodingAlgorithm *algorithm)
{
    // The algorithm's octets collect in the scratch buffer, so that their
    // length can precede them.
    m_scratchLength = 0;
    EncodingBufferOutputStream stream(this);
    stream.open(QIODevice::WriteOnly);
    algorithm->encodeToOutputStream(buffer, &stream);
    const int octets = m_scratchLength;
    writeAlgorithmHeader(attribute, id, octets);
    writeScratch(octets);
}

// ---------------------------------------------------------------------------
// Restricted alphabets

void FastInfosetEncoder::encodeNumericNonIdentifyingStringOnFirstBit(const QString &text, bool addToTable, bool force)
{
    encodeNonIdentifyingStringOnFirstBit(FastInfosetRestrictedAlphabetNumericCharactersIndex,
                                         m_numericAlphabetMap.constData(), text, addToTable, force);
}

void FastInfosetEncoder::encodeDateTimeNonIdentifyingStringOnFirstBit(const QString &text, bool addToTable, bool force)
{
    encodeNonIdentifyingStringOnFirstBit(FastInfosetRestrictedAlphabetDateTimeCharactersIndex,
                                         m_dateTimeAlphabetMap.constData(), text, addToTable, force);
}

namespace
{
// Packs characters two per octet into out; throws for a character outside
// the map. Returns the octet count.
int packFourBit(const int *map, int mapSize, const QChar *text, int start, int length, unsigned char *out)
{
    // The size test comes first, so a character beyond the table is refused without reading
    // outside it.
    auto nibble = [map, mapSize](QChar c) {
        const int code = c.unicode();
        if (code >= mapSize || map[code] < 0)
            throw FastInfosetMiscError(FastInfosetCharacterOutofAlphabetRangeString);
        return map[code];
    };
    int octets = 0;
    for (int i = 0; i + 1 < length; i += 2)
        out[octets++] = static_cast<unsigned char>((nibble(text[start + i]) << 4) | nibble(text[start + i + 1]));
    // Fills the unused half of the last octet with ones: codes 1, 2, 3 become 0x12 0x3F. The
    // filler must belong to no character, so a four-bit alphabet can use codes 0 to 14.
    if (length % 2)
        out[octets++] = static_cast<unsigned char>((nibble(text[start + length - 1]) << 4) | 0x0F);
    return octets;
}

// Finds the size of a bare map pointer by identity, not content. Any other map gets size 0, and
// packFourBit() then refuses every character instead of reading beyond an unknown end.
int alphabetMapSize(const int *map, const QList<int> &numeric, const QList<int> &dateTime)
{
    if (map == numeric.constData())
        return int(numeric.size());
    if (map == dateTime.constData())
        return int(dateTime.size());
    return 0;
}
} // namespace

void FastInfosetEncoder::encodeNonIdentifyingStringOnFirstBit(int alphabetId, const int *map, const QString &text,
                                                              bool addToTable, bool force)
{
    if (text.isEmpty()) {
        write(static_cast<unsigned char>(FastInfosetDoubleTerminatorFlag));
        return;
    }
    const int length = int(text.size());
    FastInfosetStringHash *table = m_vocabulary->attributeValue;
    bool add = false;
    // Searches by the text itself, so a value that entered the table as a plain string is also
    // found here and written as an index.
    const int position = attributeValuePosition(text, table, addToTable, force, add);
    if (position >= 0) {
        encodeNonZeroIntegerOnSecondBitFirstBitOne(position);
        return;
    }
    // Room for two octets a unit is more than the half octet that packing needs.
    ensureEncodingBufferSizeForUtf16String(length);
    const int octets = packFourBit(map, alphabetMapSize(map, m_numericAlphabetMap, m_dateTimeAlphabetMap),
                                   text.constData(), 0, length, reinterpret_cast<unsigned char *>(m_scratch.data()));
    if (add)
        table->add(text);
    // The alphabet id is divided like an algorithm id: its upper four bits here, its lower four in
    // the next octet ahead of the length.
    write(static_cast<unsigned char>(FastInfosetNIStringRestrictedAlphabetFlagConst
                                     | (add ? FastInfosetNIStringAddToTableFlagConst : 0) | (alphabetId >> 4)));
    m_currentOctet = (alphabetId & 0x0F) << 4;
    writeForm(Forms::lengthOnFifthBit, octets);
    writeScratch(octets);
}

void FastInfosetEncoder::encodeNumericFourBitCharacters(const QChar *text, int start, int length, bool addToTable)
{
    encodeFourBitCharacters(FastInfosetRestrictedAlphabetNumericCharactersIndex, m_numericAlphabetMap.constData(), text,
                            start, length, addToTable);
}

void FastInfosetEncoder::encodeDateTimeFourBitCharacters(const QChar *text, int start, int length, bool addToTable)
{
    encodeFourBitCharacters(FastInfosetRestrictedAlphabetDateTimeCharactersIndex, m_dateTimeAlphabetMap.constData(),
                            text, start, length, addToTable);
}

void FastInfosetEncoder::encodeFourBitCharacters(int alphabetId, const int *map, const QChar *text, int start,
                                                 int length, bool addToTable)
{
    if (length <= 0)
        return;
    WideCharBufferHash *table = m_vocabulary->characterContentChunk;
    bool add = false;
    if (encodeCharacterChunkIndex(text, start, length, table, addToTable, add))
        return;
    // Packing follows the index attempt and precedes the table entry, so a character outside the
    // alphabet throws before the table or the output has changed.
    ensureEncodingBufferSizeForUtf16String(length);
    const int octets = packFourBit(map, alphabetMapSize(map, m_numericAlphabetMap, m_dateTimeAlphabetMap), text, start,
                                   length, reinterpret_cast<unsigned char *>(m_scratch.data()));
    if (add)
        table->loadIndex(text, start, length);
    write(static_cast<unsigned char>(FastInfosetCharacterChunkConst
                                     | FastInfosetCharacterChunkRestrictedAlphabetFlagConst
                                     | (add ? FastInfosetCharacterChunkAddToTableFlagConst : 0) | (alphabetId >> 6)));
    m_currentOctet = (alphabetId & 0x3F) << 2;
    writeForm(Forms::lengthOnSeventhBit, octets);
    writeScratch(octets);
}

void FastInfosetEncoder::encodeAlphabetCharacters(const QString &alphabet, const QChar *text, int start, int length,
                                                  bool addToTable)
{
    // The alphabet must be in the vocabulary, which is checked even for empty text. Its position
    // plus the application start becomes the id, limited by what the id field may hold.
    const int position = m_vocabulary->restrictedAlphabet->get(alphabet);
    if (position < 0)
        throw FastInfosetMiscError(FastInfosetRestrictedAlphabetNotPresentString);
    if (length <= 0)
        return;
    const int id = position + FastInfosetRestrictedAlphabetApplicationStartConst;
    if (id > FastInfosetRestrictedAlphabetApplicationMaxConst)
        throw FastInfosetMiscError(FastInfosetRestrictedAlphabetNotPresentString);
    WideCharBufferHash *table = m_vocabulary->characterContentChunk;
    bool add = false;
    if (encodeCharacterChunkIndex(text, start, length, table, addToTable, add))
        return;
    if (alphabet.size() < 2)
        throw FastInfosetMiscError(FastInfosetAlphabetMustContain2orMoreCharsString);
    // The whole text is checked first, because the bit packer's own check would come after the
    // table entry and the first head octet.
    for (int i = 0; i < length; ++i) {
        if (!alphabet.contains(text[start + i]))
            throw FastInfosetMiscError(FastInfosetCharacterOutofAlphabetRangeString);
    }
    if (add)
        table->loadIndex(text, start, length);
    write(static_cast<unsigned char>(FastInfosetCharacterChunkConst
                                     | FastInfosetCharacterChunkRestrictedAlphabetFlagConst
                                     | (add ? FastInfosetCharacterChunkAddToTableFlagConst : 0) | (id >> 6)));
    m_currentOctet = (id & 0x3F) << 2;
    encodeNonEmptyNBitCharacterStringOnSeventhBit(alphabet, text, start, length);
}

// Writes packed octets with no head or length, both of which are the caller's task. Pairs counts
// pairs of characters, and a non-zero odd adds one more character.
void FastInfosetEncoder::encodeNonEmptyFourBitCharacterString(const int *map, const QChar *text, int start, int pairs,
                                                              int odd)
{
    const int length = pairs * 2 + (odd ? 1 : 0);
    ensureEncodingBufferSizeForUtf16String(length);
    const int octets = packFourBit(map, alphabetMapSize(map, m_numericAlphabetMap, m_dateTimeAlphabetMap), text, start,
                                   length, reinterpret_cast<unsigned char *>(m_scratch.data()));
    writeScratch(octets);
}

void FastInfosetEncoder::encodeNonEmptyFourBitCharacterStringOnSeventhBit(const int *map, const QChar *text, int start,
                                                                          int length)
{
    const int bits = m_currentOctet;
    ensureEncodingBufferSizeForUtf16String(length);
    const int octets = packFourBit(map, alphabetMapSize(map, m_numericAlphabetMap, m_dateTimeAlphabetMap), text, start,
                                   length, reinterpret_cast<unsigned char *>(m_scratch.data()));
    m_currentOctet = bits;
    writeForm(Forms::lengthOnSeventhBit, octets);
    writeScratch(octets);
}

void FastInfosetEncoder::encodeNonEmptyNBitCharacterStringOnSeventhBit(const QString &alphabet, const QChar *text,
                                                                       int start, int length)
{
    const qsizetype size = alphabet.size();
    if (size < 2)
        throw FastInfosetMiscError(FastInfosetAlphabetMustContain2orMoreCharsString);
    int bitsPerCharacter = 1;
    // Looks for a width whose all-ones code no character uses: 10 characters take four bits, but
    // 16 take five. That spare code is what the padding at the end consists of.
    while (size >= (qsizetype(1) << bitsPerCharacter))
        ++bitsPerCharacter;
    // Positions are gathered before the length is written, so a character outside the alphabet
    // leaves no half-written item from this step.
    QList<int> positions;
    positions.reserve(length);
    for (int i = 0; i < length; ++i) {
        const qsizetype position = alphabet.indexOf(text[start + i]);
        if (position < 0)
            throw FastInfosetMiscError(FastInfosetCharacterOutofAlphabetRangeString);
        positions.append(int(position));
    }
    // Rounded up to whole octets, in 64 bits against overflow: three characters of five bits are
    // 15 bits and take two octets.
    const int octets = int((qint64(length) * bitsPerCharacter + 7) / 8);
    writeForm(Forms::lengthOnSeventhBit, octets);
    // Comes after the length form, which still needs the head bits this call clears.
    resetBits();
    for (int position : std::as_const(positions))
        writeBits(bitsPerCharacter, position);
    // Completes the last octet with ones; writeBits() uses only as many low bits of 0xFF as are
    // free.
    if (m_freeBits != 8)
        writeBits(m_freeBits, 0xFF);
    resetBits();
}

// ---------------------------------------------------------------------------
// Primitive encoders

void FastInfosetEncoder::throwPositionTooLarge()
{
    throwIntegerTooLarge();
}

void FastInfosetEncoder::encodeNonZeroIntegerOnFourthBit(int position)
{
    writeForm(Forms::indexOnFourthBit, position);
}

void FastInfosetEncoder::encodeNonZeroOctetStringLengthOnSecondBit(int length)
{
    // Cleared because this length begins an octet of its own; the fifth-bit and seventh-bit
    // versions keep the head bits the caller has prepared.
    m_currentOctet = 0;
    writeForm(Forms::lengthOnSecondBit, length);
}

void FastInfosetEncoder::encodeNonZeroOctetStringLengthOnFifthBit(int length)
{
    writeForm(Forms::lengthOnFifthBit, length);
}

void FastInfosetEncoder::encodeNonZeroOctetStringLengthOnSenventhBit(int length)
{
    writeForm(Forms::lengthOnSeventhBit, length);
}

namespace
{
// Recognises a form by the address of its value table, not by the numbers in it. An equal copy of
// the table gives nullptr, which encodeNonZeroInteger() reports as an error.
const FastInfosetIntegerForm *integerFormOf(const int *table)
{
    if (table == FastInfosetOctetInteger2ndBitValuesArray)
        return &Forms::indexOnSecondBit;
    if (table == FastInfosetOctetInteger3rdBitValuesArray)
        return &Forms::indexOnThirdBit;
    if (table == FastInfosetOctetInteger4thBitValuesArray)
        return &Forms::indexOnFourthBit;
    return nullptr;
}

const FastInfosetIntegerForm *lengthFormOf(const int *table)
{
    if (table == FastInfosetOctetStringLength2ndBitValuesArray)
        return &Forms::lengthOnSecondBit;
    if (table == FastInfosetOctetStringLength5ndBitValuesArray)
        return &Forms::lengthOnFifthBit;
    if (table == FastInfosetOctetStringLength7ndBitValuesArray)
        return &Forms::lengthOnSeventhBit;
    return nullptr;
}
} // namespace

void FastInfosetEncoder::encodeNonZeroInteger(int bits, int value, const int *table)
{
    const FastInfosetIntegerForm *form = integerFormOf(table);
    // Positions start at 0, whereas the lengths in encodeNonZeroOctetStringLength() start at 1;
    // both functions refuse before changing m_currentOctet.
    if (!form || value < 0 || value >= FastInfosetOctetIntegerMaxSize)
        throw FastInfosetMiscError(FastInfosetEncodedIntegerMaxSizeString
                                   + fastInfosetMessageNumber(FastInfosetOctetIntegerMaxSize));
    m_currentOctet = bits;
    writeForm(*form, value);
}

void FastInfosetEncoder::encodeNonZeroOctetStringLength(int bits, int length, const int *table)
{
    const FastInfosetIntegerForm *form = lengthFormOf(table);
    if (!form || length < 1)
        throw FastInfosetEncodingAlgorithmError(FastInfosetEncodingLengthErrorString);
    m_currentOctet = bits;
    writeForm(*form, length);
}

// Empty text throws here, as its length of 0 has no form.
void FastInfosetEncoder::encodeNonEmptyUTF8StringAsOctetString(int bits, const QString &text, const int *table)
{
    const int octets = encodeUTF8String(text);
    encodeNonZeroOctetStringLength(bits, octets, table);
    writeScratch(octets);
}

// ---------------------------------------------------------------------------
// EncodingBufferOutputStream

EncodingBufferOutputStream::EncodingBufferOutputStream(FastInfosetEncoder *encoder)
    : m_encoder(encoder)
{ }

EncodingBufferOutputStream::~EncodingBufferOutputStream() = default;

bool EncodingBufferOutputStream::reset()
{
    // Lets an algorithm discard what it has written and start over; the scratch memory is kept.
    m_encoder->setScratchLength(0);
    return true;
}

qint64 EncodingBufferOutputStream::readData(char *, qint64)
{
    // The stream is for writing alone; -1 is how a QIODevice reports a failed read.
    return -1;
}

qint64 EncodingBufferOutputStream::writeData(const char *data, qint64 size)
{
    // The scratch length is an int, so data that would take it beyond that range are refused with
    // -1, the error result of QIODevice, before anything is copied.
    if (size < 0 || qint64(m_encoder->scratchLength()) + size > std::numeric_limits<int>::max())
        return -1;
    m_encoder->appendScratch(data, int(size));
    return size;
}
