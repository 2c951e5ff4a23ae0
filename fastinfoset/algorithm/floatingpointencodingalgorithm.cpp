// SPDX-License-Identifier: MIT
#include "floatingpointencodingalgorithm_p.h"

#include "algorithmvalues_p.h"

#include <ixmlstream.h>

#include <QtCore/qiodevice.h>

using namespace AlgorithmValues;

// ---------------------------------------------------------------------------
// float

void FloatEncodingAlgorithm::encodeToOutputStream(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device)
{
    encodeToOutputStreamFromFloatBuffer(buffer, device);
}

FastInfosetAlgorithmBuffer *FloatEncodingAlgorithm::convertFromValue(const QVariant &value)
{
    // Only a variant that holds exactly a float is stored directly. Other types, double included,
    // go through their XML text, which may list several values.
    if (value.metaType().id() == QMetaType::Float)
        return singleValue<float>(value.toFloat());
    // A part that does not parse, an empty one included, is stored as 0 and not dropped, so "1.5
    // x" gives two values, 1.5 and 0.
    return valuesFromText<float>(qvariant_to_xml(value), [](QStringView part, bool *ok) { return part.toFloat(ok); });
}

void FloatEncodingAlgorithm::convertToValue(const FastInfosetAlgorithmBuffer *buffer, QVariant &value)
{
    convertToCharactersFromFloatBuffer(buffer, value);
}

FastInfosetAlgorithmBuffer *FloatEncodingAlgorithm::decodeFromBytes(const unsigned char *data, int offset,
                                                                    int octetLength)
{
    // The count is worked out first, so a length that is not a multiple of 4 throws before a
    // buffer is allocated. Later failures free the new buffer before the exception goes on.
    return decodeNewBuffer<float>(getPrimtiveLengthFromOctetLength(octetLength), data, offset, octetLength);
}

void FloatEncodingAlgorithm::encodeToBytes(const FastInfosetAlgorithmBuffer *buffer, int start, int count,
                                           unsigned char *out, int outOffset)
{
    // The room behind out is not checked: the caller must provide four octets per value from
    // outOffset on, the size getOctetLengthFromPrimitiveLength returns.
    encodeToBytesFromFloatBuffer(buffer, start, count, out, outOffset);
}

int FloatEncodingAlgorithm::getPrimtiveLengthFromOctetLength(int octetLength)
{
    return valuesInOctets(octetLength, 4);
}

int FloatEncodingAlgorithm::getOctetLengthFromPrimitiveLength(int count)
{
    // Multiplied in 64 bits so that the limit check sees the true size: 536870912 values would
    // need 2147483648 octets, one more than an int can hold, and are refused. A negative count is
    // refused as well.
    return checkedOctetLength(qint64(count) * 4);
}

void FloatEncodingAlgorithm::decodeFromBytesToFloatBuffer(FastInfosetAlgorithmBuffer *buffer, int start,
                                                          const unsigned char *data, int offset, int octetLength)
{
    // Writes into the caller's buffer from start on and lengthens it if it is too short; values
    // outside the written range stay as they are. The octets 3F 80 00 00 become 1.0f. The data
    // must really hold octetLength octets from offset, since only its shape is checked.
    decodeValues<float>(buffer, start, data, offset, octetLength);
}

void FloatEncodingAlgorithm::encodeToOutputStreamFromFloatBuffer(const FastInfosetAlgorithmBuffer *buffer,
                                                                 QIODevice *device)
{
    // All octets are built before the device is touched, so a null buffer or one of another kind
    // throws with nothing written. An empty buffer writes nothing.
    writeAll(device, valuesAsOctets<float>(buffer));
}

void FloatEncodingAlgorithm::encodeToBytesFromFloatBuffer(const FastInfosetAlgorithmBuffer *buffer, int start,
                                                          int count, unsigned char *out, int outOffset)
{
    encodeValues<float>(buffer, start, count, out, outOffset);
}

void FloatEncodingAlgorithm::convertToCharactersFromFloatBuffer(const FastInfosetAlgorithmBuffer *buffer,
                                                                QVariant &value)
{
    // A null buffer counts as empty, and both set the variant to an empty text.
    const int count = buffer ? buffer->length() : 0;
    // A single value stays a float in the variant and so keeps its exact bits; two or more become
    // one text, such as "0.1 2.5".
    if (count == 1)
        value = buffer->floatChunk(0);
    else
        value = joined(count, [buffer](int i) { return shortestText(buffer->floatChunk(i)); });
}

// ---------------------------------------------------------------------------
// double

void DoubleEncodingAlgorithm::encodeToOutputStream(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device)
{
    encodeToOutputStreamFromDoubleBuffer(buffer, device);
}

FastInfosetAlgorithmBuffer *DoubleEncodingAlgorithm::convertFromValue(const QVariant &value)
{
    // As with floats, only an exact double skips the text form; a float or an integer variant is
    // formatted and parsed again.
    if (value.metaType().id() == QMetaType::Double)
        return singleValue<double>(value.toDouble());
    return valuesFromText<double>(qvariant_to_xml(value), [](QStringView part, bool *ok) { return part.toDouble(ok); });
}

void DoubleEncodingAlgorithm::convertToValue(const FastInfosetAlgorithmBuffer *buffer, QVariant &value)
{
    convertToCharactersFromDoubleBuffer(buffer, value);
}

FastInfosetAlgorithmBuffer *DoubleEncodingAlgorithm::decodeFromBytes(const unsigned char *data, int offset,
                                                                     int octetLength)
{
    // 16 octets give two values; 12 are refused, although they would make three floats.
    return decodeNewBuffer<double>(getPrimtiveLengthFromOctetLength(octetLength), data, offset, octetLength);
}

void DoubleEncodingAlgorithm::encodeToBytes(const FastInfosetAlgorithmBuffer *buffer, int start, int count,
                                            unsigned char *out, int outOffset)
{
    encodeToBytesFromDoubleBuffer(buffer, start, count, out, outOffset);
}

int DoubleEncodingAlgorithm::getPrimtiveLengthFromOctetLength(int octetLength)
{
    return valuesInOctets(octetLength, 8);
}

int DoubleEncodingAlgorithm::getOctetLengthFromPrimitiveLength(int count)
{
    // The largest count that fits is 268435455, which needs 2147483640 octets.
    return checkedOctetLength(qint64(count) * 8);
}

void DoubleEncodingAlgorithm::decodeFromBytesToDoubleBuffer(FastInfosetAlgorithmBuffer *buffer, int start,
                                                            const unsigned char *data, int offset, int octetLength)
{
    decodeValues<double>(buffer, start, data, offset, octetLength);
}

void DoubleEncodingAlgorithm::encodeToOutputStreamFromDoubleBuffer(const FastInfosetAlgorithmBuffer *buffer,
                                                                   QIODevice *device)
{
    writeAll(device, valuesAsOctets<double>(buffer));
}

void DoubleEncodingAlgorithm::encodeToBytesFromDoubleBuffer(const FastInfosetAlgorithmBuffer *buffer, int start,
                                                            int count, unsigned char *out, int outOffset)
{
    // The requested range must lie inside the buffer. A count of 0 returns before out and the
    // buffer's kind are looked at, so out may then be null.
    encodeValues<double>(buffer, start, count, out, outOffset);
}

void DoubleEncodingAlgorithm::convertToCharactersFromDoubleBuffer(const FastInfosetAlgorithmBuffer *buffer,
                                                                  QVariant &value)
{
    const int count = buffer ? buffer->length() : 0;
    // A lone double is passed on as a number, leaving its formatting to whoever reads the variant.
    // In a list the text is made here, by listedDoubleText rather than shortestText, so that a
    // listed value reads like a single one.
    if (count == 1)
        value = buffer->doubleChunk(0);
    else
        value = joined(count, [buffer](int i) { return listedDoubleText(buffer->doubleChunk(i)); });
}
