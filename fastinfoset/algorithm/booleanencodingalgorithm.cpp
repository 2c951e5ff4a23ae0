// SPDX-License-Identifier: MIT
#include "booleanencodingalgorithm_p.h"

#include "algorithmvalues_p.h"

#include <ixmlstream.h>

using namespace AlgorithmValues;

namespace
{
// Packs booleans into octets from the highest bit down and unpacks them, and converts them from
// and to variants. The header set by this constant fills the upper half of the first octet, so
// that octet has room for four values and each later one for eight. Decoding takes the value count
// from the octet length and the header before it reads a bit; encoding sizes its output from the
// value count before it writes one. The size calculation and both bit loops rely on the same
// header width and must change together.
const int headerBits = 4;
}

void BooleanEncodingAlgorithm::encodeToOutputStream(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device)
{
    checkRange(buffer, 0, 0);
    // The array starts uninitialised, so its size must match exactly what the packing loop writes.
    QByteArray octets(getOctetLengthFromPrimitiveLength(buffer->length()), Qt::Uninitialized);
    encodeToBytesFromBooleanArray(buffer, 0, buffer->length(), reinterpret_cast<unsigned char *>(octets.data()), 0);
    writeAll(device, octets);
}

FastInfosetAlgorithmBuffer *BooleanEncodingAlgorithm::convertFromValue(const QVariant &value)
{
    auto *buffer = new FastInfosetAlgorithmBuffer(FastInfosetAlgorithmBuffer::KindBool);
    if (value.metaType().id() == QMetaType::Bool) {
        buffer->addBoolChunk(value.toBool());
        return buffer;
    }
    const QString text = qvariant_to_xml(value);
    const QList<QStringView> parts = splitAtSpaces(text);
    // The first letter alone decides: t or T gives true, anything else false. Empty parts count as
    // values too, so "true  false" with two spaces gives true, false, false.
    for (const QStringView &part : parts)
        buffer->addBoolChunk(!part.isEmpty() && (part.at(0) == QLatin1Char('t') || part.at(0) == QLatin1Char('T')));
    return buffer;
}

void BooleanEncodingAlgorithm::convertToValue(const FastInfosetAlgorithmBuffer *buffer, QVariant &value)
{
    // With a null or empty buffer the caller's variant is left untouched.
    const int count = buffer ? buffer->length() : 0;
    if (count == 0)
        return;
    if (count == 1) {
        value = buffer->boolChunk(0);
        return;
    }
    value = joined(count,
                   [buffer](int i) { return buffer->boolChunk(i) ? QStringLiteral("true") : QStringLiteral("false"); });
}

FastInfosetAlgorithmBuffer *BooleanEncodingAlgorithm::decodeFromBytes(const unsigned char *data, int offset,
                                                                      int octetLength)
{
    if (!data || offset < 0 || octetLength < 1)
        throwLengthError();
    // The overload with the first octet is needed, since the header in it tells how many bits of
    // the last octet to ignore.
    const int count = getPrimtiveLengthFromOctetLength(octetLength, data[offset]);
    auto *buffer = new FastInfosetAlgorithmBuffer(FastInfosetAlgorithmBuffer::KindBool);
    try {
        buffer->setLength(count);
        decodeFromBytesToBooleanArray(buffer, 0, count, data, offset, octetLength);
    } catch (...) {
        delete buffer;
        throw;
    }
    return buffer;
}

void BooleanEncodingAlgorithm::encodeToBytes(const FastInfosetAlgorithmBuffer *buffer, int start, int count,
                                             unsigned char *out, int outOffset)
{
    encodeToBytesFromBooleanArray(buffer, start, count, out, outOffset);
}

int BooleanEncodingAlgorithm::getPrimtiveLengthFromOctetLength(int)
{
    throw FastInfosetNotImplementedError();
}

int BooleanEncodingAlgorithm::getOctetLengthFromPrimitiveLength(int count)
{
    if (count < 0)
        throwLengthError();
    // Rounds up to whole octets, in 64 bits so that a count near the int limit cannot overflow: 4
    // values give 15 / 8 = 1 octet, 5 values give 16 / 8 = 2.
    return checkedOctetLength((qint64(count) + headerBits + 7) / 8);
}

int BooleanEncodingAlgorithm::getPrimtiveLengthFromOctetLength(int octetLength, int firstOctet)
{
    if (octetLength < 1)
        throwLengthError();
    const int unused = (firstOctet >> 4) & 0x0F;
    // A lone octet has only four bits behind the header, so at most three can be unused here,
    // against seven in longer data.
    if (octetLength == 1) {
        if (unused >= 4)
            throw FastInfosetEncodingAlgorithmError(FastInfosetUnusedBits4String);
        return headerBits - unused;
    }
    if (unused >= 8)
        throw FastInfosetEncodingAlgorithmError(FastInfosetUnusedBits8String);
    // Two octets with 3 unused bits hold 16 - 4 - 3 = 9 values.
    const qint64 count = qint64(octetLength) * 8 - headerBits - unused;
    if (count > std::numeric_limits<int>::max())
        throwLengthError();
    return int(count);
}

void BooleanEncodingAlgorithm::decodeFromBytesToBooleanArray(FastInfosetAlgorithmBuffer *buffer, int start, int count,
                                                             const unsigned char *data, int offset, int octetLength)
{
    // The values must lie inside the data: no bit is read past its end.
    if (!buffer || buffer->kind() != FastInfosetAlgorithmBuffer::KindBool || !data || offset < 0 || count < 0
        || headerBits + qint64(count) > qint64(octetLength) * 8)
        throwLengthError();
    ensureLength(buffer, start, count);
    const unsigned char *from = data + offset;
    for (int i = 0; i < count; ++i) {
        // Bits are numbered from the top of the first octet: value 0 is bit 4 (mask 0x08), value 4
        // is bit 8, the top bit of the second octet.
        const qint64 bit = headerBits + qint64(i);
        buffer->setBoolChunk(start + i, (from[bit / 8] & (0x80 >> (bit % 8))) != 0);
    }
}

void BooleanEncodingAlgorithm::encodeToBytesFromBooleanArray(const FastInfosetAlgorithmBuffer *buffer, int start,
                                                             int count, unsigned char *out, int outOffset)
{
    checkRange(buffer, start, count);
    if (!out || outOffset < 0 || buffer->kind() != FastInfosetAlgorithmBuffer::KindBool)
        throwLengthError();
    // Five true values give a rest of 1 and 7 unused bits, so the octets come out as 0x7F and
    // 0x80.
    const int rest = (count + headerBits) % 8;
    const int unused = rest == 0 ? 0 : 8 - rest;
    unsigned char *to = out + outOffset;
    int octet = unused << 4;
    int filled = headerBits;
    for (int i = 0; i < count; ++i) {
        if (buffer->boolChunk(start + i))
            octet |= 0x80 >> filled;
        if (++filled == 8) {
            *to++ = static_cast<unsigned char>(octet);
            octet = 0;
            filled = 0;
        }
    }
    // When the last value completes an octet, filled is back at 0 and nothing may be written, as
    // to already points past the output.
    if (filled > 0)
        *to = static_cast<unsigned char>(octet);
}
