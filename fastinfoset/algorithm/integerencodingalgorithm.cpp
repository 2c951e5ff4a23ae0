// SPDX-License-Identifier: MIT
#include "integerencodingalgorithm_p.h"

#include "algorithmvalues_p.h"

#include <ixmlstream.h>

#include <QtCore/qiodevice.h>
#include <QtCore/quuid.h>

using namespace AlgorithmValues;

// ---------------------------------------------------------------------------
// short

void ShortEncodingAlgorithm::encodeToOutputStream(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device)
{
    encodeToOutputStreamFromShortArray(buffer, device);
}

// A variant that already holds a 16-bit integer is taken as it is. Any other type, a plain int
// included, goes through its XML text, which may list several values, each parsed with toShort.
FastInfosetAlgorithmBuffer *ShortEncodingAlgorithm::convertFromValue(const QVariant &value)
{
    const int type = value.metaType().id();
    // Unsigned shorts take the direct path because their upper half does not fit toShort: 65535
    // keeps its 16 bits and becomes -1, where the text "65535" would fail to parse.
    if (type == QMetaType::Short || type == QMetaType::UShort)
        return singleValue<short>(value.value<short>());
    return valuesFromText<short>(qvariant_to_xml(value), [](QStringView part, bool *ok) { return part.toShort(ok); });
}

void ShortEncodingAlgorithm::convertToValue(const FastInfosetAlgorithmBuffer *buffer, QVariant &value)
{
    convertToCharactersFromShortArray(buffer, value);
}

FastInfosetAlgorithmBuffer *ShortEncodingAlgorithm::decodeFromBytes(const unsigned char *data, int offset,
                                                                    int octetLength)
{
    // The first argument counts values and the last one octets: 6 octets make a buffer of 3
    // shorts.
    return decodeNewBuffer<short>(getPrimtiveLengthFromOctetLength(octetLength), data, offset, octetLength);
}

void ShortEncodingAlgorithm::encodeToBytes(const FastInfosetAlgorithmBuffer *buffer, int start, int count,
                                           unsigned char *out, int outOffset)
{
    encodeToBytesFromShortArray(buffer, start, count, out, outOffset);
}

int ShortEncodingAlgorithm::getPrimtiveLengthFromOctetLength(int octetLength)
{
    return valuesInOctets(octetLength, 2);
}

int ShortEncodingAlgorithm::getOctetLengthFromPrimitiveLength(int count)
{
    // The product is formed in 64 bits because it can exceed an int: 1500000000 shorts need
    // 3000000000 octets. checkedOctetLength thus receives the true length and not an overflowed
    // one.
    return checkedOctetLength(qint64(count) * 2);
}

void ShortEncodingAlgorithm::decodeFromBytesToShortArray(FastInfosetAlgorithmBuffer *buffer, int start,
                                                         const unsigned char *data, int offset, int octetLength)
{
    decodeValues<short>(buffer, start, data, offset, octetLength);
}

void ShortEncodingAlgorithm::encodeToOutputStreamFromShortArray(const FastInfosetAlgorithmBuffer *buffer,
                                                                QIODevice *device)
{
    // The values become octets first, and the result then goes to the device in a single writeAll
    // call.
    writeAll(device, valuesAsOctets<short>(buffer));
}

void ShortEncodingAlgorithm::encodeToBytesFromShortArray(const FastInfosetAlgorithmBuffer *buffer, int start, int count,
                                                         unsigned char *out, int outOffset)
{
    encodeValues<short>(buffer, start, count, out, outOffset);
}

// The type of the result depends on the count: one value gives a variant holding a short, any
// other number gives the joined text. Callers must be ready for both.
void ShortEncodingAlgorithm::convertToCharactersFromShortArray(const FastInfosetAlgorithmBuffer *buffer,
                                                               QVariant &value)
{
    // A null buffer counts as holding no values, so it takes the joined branch and is never
    // dereferenced.
    const int count = buffer ? buffer->length() : 0;
    // fromValue<short> keeps the type Short in the variant, since a plain assignment would promote
    // the number to int. convertFromValue can then take the value back without going through text.
    if (count == 1)
        value = QVariant::fromValue<short>(buffer->shortChunk(0));
    else
        value = joined(count, [buffer](int i) { return QString::number(buffer->shortChunk(i)); });
}

// ---------------------------------------------------------------------------
// int

void IntEncodingAlgorithm::encodeToOutputStream(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device)
{
    encodeToOutputStreamFromIntArray(buffer, device);
}

// Works like the short version with 32-bit values: integers of that width are taken directly, and
// everything else is parsed from its XML text.
FastInfosetAlgorithmBuffer *IntEncodingAlgorithm::convertFromValue(const QVariant &value)
{
    const int type = value.metaType().id();
    // An unsigned value above 2147483647 keeps its bits and turns negative, so 4294967295 becomes
    // -1. As text it would be out of range for toInt.
    if (type == QMetaType::Int || type == QMetaType::UInt)
        return singleValue<int>(value.toInt());
    return valuesFromText<int>(qvariant_to_xml(value), [](QStringView part, bool *ok) { return part.toInt(ok); });
}

void IntEncodingAlgorithm::convertToValue(const FastInfosetAlgorithmBuffer *buffer, QVariant &value)
{
    convertToCharactersFromIntArray(buffer, value);
}

FastInfosetAlgorithmBuffer *IntEncodingAlgorithm::decodeFromBytes(const unsigned char *data, int offset,
                                                                  int octetLength)
{
    return decodeNewBuffer<int>(getPrimtiveLengthFromOctetLength(octetLength), data, offset, octetLength);
}

void IntEncodingAlgorithm::encodeToBytes(const FastInfosetAlgorithmBuffer *buffer, int start, int count,
                                         unsigned char *out, int outOffset)
{
    encodeToBytesFromIntArray(buffer, start, count, out, outOffset);
}

int IntEncodingAlgorithm::getPrimtiveLengthFromOctetLength(int octetLength)
{
    return valuesInOctets(octetLength, 4);
}

int IntEncodingAlgorithm::getOctetLengthFromPrimitiveLength(int count)
{
    // Widened before multiplying, as 600000000 ints already need 2400000000 octets, more than an
    // int can hold.
    return checkedOctetLength(qint64(count) * 4);
}

void IntEncodingAlgorithm::decodeFromBytesToIntArray(FastInfosetAlgorithmBuffer *buffer, int start,
                                                     const unsigned char *data, int offset, int octetLength)
{
    decodeValues<int>(buffer, start, data, offset, octetLength);
}

void IntEncodingAlgorithm::encodeToOutputStreamFromIntArray(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device)
{
    writeAll(device, valuesAsOctets<int>(buffer));
}

void IntEncodingAlgorithm::encodeToBytesFromIntArray(const FastInfosetAlgorithmBuffer *buffer, int start, int count,
                                                     unsigned char *out, int outOffset)
{
    encodeValues<int>(buffer, start, count, out, outOffset);
}

void IntEncodingAlgorithm::convertToCharactersFromIntArray(const FastInfosetAlgorithmBuffer *buffer, QVariant &value)
{
    const int count = buffer ? buffer->length() : 0;
    // A single value stays a number in the variant; none or several become text. A null buffer has
    // count 0 and so never reaches intChunk.
    if (count == 1)
        value = buffer->intChunk(0);
    else
        value = joined(count, [buffer](int i) { return QString::number(buffer->intChunk(i)); });
}

// ---------------------------------------------------------------------------
// long

void LongEncodingAlgorithm::encodeToOutputStream(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device)
{
    encodeToOutputStreamFromLongBuffer(buffer, device);
}

// UUIDEncodingAlgorithm replaces this conversion, so only plain 64-bit integers and lists of them
// are parsed here.
FastInfosetAlgorithmBuffer *LongEncodingAlgorithm::convertFromValue(const QVariant &value)
{
    const int type = value.metaType().id();
    // An unsigned 64-bit value keeps its bits: the largest one becomes -1, although its decimal
    // text would not fit toLongLong.
    if (type == QMetaType::LongLong || type == QMetaType::ULongLong)
        return singleValue<qint64>(value.toLongLong());
    return valuesFromText<qint64>(qvariant_to_xml(value),
                                  [](QStringView part, bool *ok) { return qint64(part.toLongLong(ok)); });
}

void LongEncodingAlgorithm::convertToValue(const FastInfosetAlgorithmBuffer *buffer, QVariant &value)
{
    convertToCharactersFromLongBuffer(buffer, value);
}

FastInfosetAlgorithmBuffer *LongEncodingAlgorithm::decodeFromBytes(const unsigned char *data, int offset,
                                                                   int octetLength)
{
    // The count comes from the virtual check, so UUID data must hold whole UUIDs.
    return decodeNewBuffer<qint64>(getPrimtiveLengthFromOctetLength(octetLength), data, offset, octetLength);
}

void LongEncodingAlgorithm::encodeToBytes(const FastInfosetAlgorithmBuffer *buffer, int start, int count,
                                          unsigned char *out, int outOffset)
{
    encodeToBytesFromLongBuffer(buffer, start, count, out, outOffset);
}

int LongEncodingAlgorithm::getPrimtiveLengthFromOctetLength(int octetLength)
{
    // 24 octets give 3 longs. UUIDEncodingAlgorithm overrides this method with a stricter multiple
    // of 16.
    return valuesInOctets(octetLength, 8);
}

int LongEncodingAlgorithm::getOctetLengthFromPrimitiveLength(int count)
{
    // Also used for UUIDs, where count is still the number of longs: one UUID is 2 longs and so 16
    // octets.
    return checkedOctetLength(qint64(count) * 8);
}

void LongEncodingAlgorithm::decodeFromBytesToLongBuffer(FastInfosetAlgorithmBuffer *buffer, int start,
                                                        const unsigned char *data, int offset, int octetLength)
{
    // Goes straight to decodeValues without calling getPrimtiveLengthFromOctetLength, so the
    // whole-UUID check of the subclass does not apply on this path.
    decodeValues<qint64>(buffer, start, data, offset, octetLength);
}

void LongEncodingAlgorithm::encodeToOutputStreamFromLongBuffer(const FastInfosetAlgorithmBuffer *buffer,
                                                               QIODevice *device)
{
    writeAll(device, valuesAsOctets<qint64>(buffer));
}

void LongEncodingAlgorithm::encodeToBytesFromLongBuffer(const FastInfosetAlgorithmBuffer *buffer, int start, int count,
                                                        unsigned char *out, int outOffset)
{
    encodeValues<qint64>(buffer, start, count, out, outOffset);
}

// Writes plain decimal numbers even when called on a UUIDEncodingAlgorithm; the UUID form comes
// only from that class's own convertToValue.
void LongEncodingAlgorithm::convertToCharactersFromLongBuffer(const FastInfosetAlgorithmBuffer *buffer, QVariant &value)
{
    const int count = buffer ? buffer->length() : 0;
    // The cast selects the variant type LongLong, which convertFromValue accepts directly on the
    // way back.
    if (count == 1)
        value = qlonglong(buffer->longChunk(0));
    else
        value = joined(count, [buffer](int i) { return QString::number(buffer->longChunk(i)); });
}

// ---------------------------------------------------------------------------
// UUID

namespace
{
// Inverse of longsOf. Each cast keeps just the low bits of the shifted value: a high long of
// 0x0011223344556677 yields 00112233, 4455 and 6677, and a low long of 0x8899AABBCCDDEEFF yields
// the octets 88, 99 and so on up to FF.
QUuid uuidOf(qint64 high, qint64 low)
{
    const quint64 h = quint64(high);
    const quint64 l = quint64(low);
    QUuid uuid(uint(h >> 32), ushort(h >> 16), ushort(h), uchar(l >> 56), uchar(l >> 48), uchar(l >> 40),
               uchar(l >> 32), uchar(l >> 24), uchar(l >> 16), uchar(l >> 8), uchar(l));
    return uuid;
}

// Packs the fields in the order in which uuidOf takes them apart. The two functions must change
// together, or UUIDs no longer survive a round trip.
void longsOf(const QUuid &uuid, qint64 &high, qint64 &low)
{
    // Each field is widened before its shift. data1 has only 32 bits, so shifting it by 32
    // unwidened would be undefined, and data2 would be promoted to a signed int, where a value
    // such as 0x8455 shifted by 16 reaches the sign bit and would spill over data1.
    high = qint64((quint64(uuid.data1) << 32) | (quint64(uuid.data2) << 16) | quint64(uuid.data3));
    quint64 l = 0;
    // The first octet is shifted furthest: after eight rounds data4[0] occupies bits 56 to 63 and
    // data4[7] the lowest eight.
    for (int i = 0; i < 8; ++i)
        l = (l << 8) | uuid.data4[i];
    low = qint64(l);
}
} // namespace

// Produces exactly one UUID, that is two longs, and does not read lists: a text with two UUIDs
// makes fromUUID throw. A value with empty text leaves both longs at zero.
FastInfosetAlgorithmBuffer *UUIDEncodingAlgorithm::convertFromValue(const QVariant &value)
{
    qint64 high = 0;
    qint64 low = 0;
    if (value.metaType().id() == QMetaType::QUuid) {
        longsOf(value.toUuid(), high, low);
    } else {
        const QString text = qvariant_to_xml(value);
        if (!text.isEmpty())
            fromUUID(text, high, low);
    }
    // Allocated only after the parsing, because fromUUID may throw and nothing here would then
    // release the buffer. The caller receives the raw pointer.
    auto *buffer = new FastInfosetAlgorithmBuffer(FastInfosetAlgorithmBuffer::KindLong);
    // The high long goes first; convertToValue and the octet order both rely on this.
    buffer->addLongChunk(high);
    buffer->addLongChunk(low);
    return buffer;
}

// Reads the longs in pairs, high before low. One pair gives a variant holding a QUuid, any other
// number gives joined text without braces.
void UUIDEncodingAlgorithm::convertToValue(const FastInfosetAlgorithmBuffer *buffer, QVariant &value)
{
    // Integer division counts whole pairs only, so of 5 longs the first 4 are read as 2 UUIDs. A
    // null buffer has no pairs.
    const int pairs = buffer ? buffer->length() / 2 : 0;
    if (pairs == 1)
        value = uuidOf(buffer->longChunk(0), buffer->longChunk(1));
    else
        value = joined(
            pairs, [this, buffer](int i) { return toUUID(buffer->longChunk(2 * i), buffer->longChunk(2 * i + 1)); });
}

int UUIDEncodingAlgorithm::getPrimtiveLengthFromOctetLength(int octetLength)
{
    // The sign needs its own test because -16 % 16 is 0. A length of 40 would pass as 5 longs in
    // the base class but is two and a half UUIDs, so it is refused here.
    if (octetLength < 0 || octetLength % 16 != 0)
        throw FastInfosetEncodingAlgorithmError(FastInfosetLengthNotMultipleOfUUIDString);
    // Divides by 8 and not 16 because the inherited decodeFromBytes uses the result as a number of
    // longs: 32 octets are 2 UUIDs and give 4.
    return octetLength / 8;
}

// Yields 36 characters, 32 lowercase hexadecimal digits and 4 hyphens, a length that fromUUID
// accepts.
QString UUIDEncodingAlgorithm::toUUID(qint64 high, qint64 low)
{
    return uuidOf(high, low).toString(QUuid::WithoutBraces);
}

void UUIDEncodingAlgorithm::fromUUID(const QString &text, qint64 &high, qint64 &low)
{
    // The whole text must be one UUID: the parser alone would take the first
    // one of "a b" and silently drop the rest.
    const bool braces = text.startsWith(QLatin1Char('{')) && text.endsWith(QLatin1Char('}'));
    const QUuid uuid = QUuid::fromString(text);
    // The exact length excludes surrounding text: 32 digits and 4 hyphens make 36, and a pair of
    // braces makes 38. With only one brace present, 36 is still the length required.
    if (uuid.isNull() || text.size() != (braces ? 38 : 36))
        throw FastInfosetIllegalArgumentError(FastInfosetInvalidUUIDString + text);
    // Reached only when the text was accepted, so high and low keep their previous contents if the
    // method throws.
    longsOf(uuid, high, low);
}

// Writes the lowest count hexadecimal digits of value: 0x12345 with count 4 gives "2345". Leading
// zeros are not written, so the text can be shorter than count.
QString UUIDEncodingAlgorithm::digits(quint64 value, unsigned count)
{
    // Sixteen digits already cover all 64 bits, and shifting by 64 would be undefined, so from 16
    // upwards the value is used whole. For count 4 the mask is 0xFFFF.
    const quint64 kept = count >= 16 ? value : value & ((quint64(1) << (4 * count)) - 1);
    return QString::number(kept, 16);
}
