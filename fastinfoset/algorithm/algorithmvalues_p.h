// SPDX-License-Identifier: MIT
#ifndef ALGORITHMVALUES_P_H
#define ALGORITHMVALUES_P_H

// Helpers shared by the built-in algorithms (not exported): big-endian
// values, bounds checks and the text forms of values.

#include <QtCore/qendian.h>
#include <QtCore/qiodevice.h>
#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>

#include "fastinfosetalgorithmbuffer_p.h"
#include "fastinfosetconstants.h"
#include "fastinfosetexception_p.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace AlgorithmValues
{

template <int Size>
struct WireType;
template <>
struct WireType<2>
{
    using type = quint16;
};
template <>
struct WireType<4>
{
    using type = quint32;
};
template <>
struct WireType<8>
{
    using type = quint64;
};

// A value from its most-significant-first octets, bit pattern preserved
// (floating point included).
template <typename T>
T readBigEndian(const unsigned char *octets)
{
    using W = typename WireType<sizeof(T)>::type;
    const W wire = qFromBigEndian<W>(octets);
    T value;
    std::memcpy(&value, &wire, sizeof(T));
    return value;
}

template <typename T>
void writeBigEndian(T value, unsigned char *octets)
{
    using W = typename WireType<sizeof(T)>::type;
    W wire;
    std::memcpy(&wire, &value, sizeof(T));
    qToBigEndian<W>(wire, octets);
}

[[noreturn]] inline void throwLengthError()
{
    throw FastInfosetEncodingAlgorithmError(FastInfosetEncodingLengthErrorString);
}

// Refuses a range of values that the buffer does not hold, so that nothing
// is read beyond its end.
inline void checkRange(const FastInfosetAlgorithmBuffer *buffer, int start, int count)
{
    if (!buffer || start < 0 || count < 0 || qint64(start) + count > buffer->length())
        throwLengthError();
}

// Refuses octet data that cannot hold whole values of the given size.
inline void checkOctets(const unsigned char *data, int offset, int octetLength, int size)
{
    if (offset < 0 || octetLength < 0 || octetLength % size != 0 || (octetLength > 0 && !data))
        throwLengthError();
}

inline void writeAll(QIODevice *device, const QByteArray &octets)
{
    if (device && !octets.isEmpty())
        device->write(octets);
}

// The number of values of the given size in octetLength octets; a partial
// value is refused.
inline int valuesInOctets(int octetLength, int size)
{
    if (octetLength < 0 || octetLength % size != 0)
        throwLengthError();
    return octetLength / size;
}

inline int checkedOctetLength(qint64 octets)
{
    if (octets < 0 || octets > std::numeric_limits<int>::max())
        throwLengthError();
    return int(octets);
}

// Makes room for count values from position start.
inline void ensureLength(FastInfosetAlgorithmBuffer *buffer, int start, int count)
{
    if (start < 0 || count < 0 || qint64(start) + count > std::numeric_limits<int>::max())
        throwLengthError();
    if (buffer->length() < start + count)
        buffer->setLength(start + count);
    if (buffer->length() < start + count)
        throwLengthError();
}

// The values of a text, split at every space (empty parts kept, so "1  2"
// holds three values).
QList<QStringView> splitAtSpaces(const QString &text);

// The shortest texts that read back to exactly the same value.
QString shortestText(double value);
QString shortestText(float value);

// A double in a list: the 17-digit text a single double has, except that a
// negative zero keeps its sign, since the text is all a list leaves.
QString listedDoubleText(double value);

// The values' texts separated by single spaces.
template <typename F>
QString joined(int count, F textOf)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += QLatin1Char(' ');
        text += textOf(i);
    }
    return text;
}

// Typed access to the buffer's values, by the value type.
template <typename T>
T valueAt(const FastInfosetAlgorithmBuffer *buffer, int i);
template <>
inline short valueAt<short>(const FastInfosetAlgorithmBuffer *b, int i)
{
    return b->shortChunk(i);
}
template <>
inline int valueAt<int>(const FastInfosetAlgorithmBuffer *b, int i)
{
    return b->intChunk(i);
}
template <>
inline qint64 valueAt<qint64>(const FastInfosetAlgorithmBuffer *b, int i)
{
    return b->longChunk(i);
}
template <>
inline float valueAt<float>(const FastInfosetAlgorithmBuffer *b, int i)
{
    return b->floatChunk(i);
}
template <>
inline double valueAt<double>(const FastInfosetAlgorithmBuffer *b, int i)
{
    return b->doubleChunk(i);
}

inline void setValueAt(FastInfosetAlgorithmBuffer *b, int i, short v)
{
    b->setShortChunk(i, v);
}
inline void setValueAt(FastInfosetAlgorithmBuffer *b, int i, int v)
{
    b->setIntChunk(i, v);
}
inline void setValueAt(FastInfosetAlgorithmBuffer *b, int i, qint64 v)
{
    b->setLongChunk(i, v);
}
inline void setValueAt(FastInfosetAlgorithmBuffer *b, int i, float v)
{
    b->setFloatChunk(i, v);
}
inline void setValueAt(FastInfosetAlgorithmBuffer *b, int i, double v)
{
    b->setDoubleChunk(i, v);
}

template <typename T>
constexpr FastInfosetAlgorithmBuffer::Kind kindOf();
template <>
constexpr FastInfosetAlgorithmBuffer::Kind kindOf<short>()
{
    return FastInfosetAlgorithmBuffer::KindShort;
}
template <>
constexpr FastInfosetAlgorithmBuffer::Kind kindOf<int>()
{
    return FastInfosetAlgorithmBuffer::KindInt;
}
template <>
constexpr FastInfosetAlgorithmBuffer::Kind kindOf<qint64>()
{
    return FastInfosetAlgorithmBuffer::KindLong;
}
template <>
constexpr FastInfosetAlgorithmBuffer::Kind kindOf<float>()
{
    return FastInfosetAlgorithmBuffer::KindFloat;
}
template <>
constexpr FastInfosetAlgorithmBuffer::Kind kindOf<double>()
{
    return FastInfosetAlgorithmBuffer::KindDouble;
}

// octetLength octets from data + offset, read as whole values into the
// buffer from position start; a partial value is refused.
template <typename T>
void decodeValues(FastInfosetAlgorithmBuffer *buffer, int start, const unsigned char *data, int offset, int octetLength)
{
    checkOctets(data, offset, octetLength, int(sizeof(T)));
    if (!buffer || buffer->kind() != kindOf<T>())
        throwLengthError();
    const int count = octetLength / int(sizeof(T));
    ensureLength(buffer, start, count);
    const unsigned char *from = data + offset;
    for (int i = 0; i < count; ++i)
        setValueAt(buffer, start + i, readBigEndian<T>(from + qsizetype(i) * sizeof(T)));
}

template <typename T>
void encodeValues(const FastInfosetAlgorithmBuffer *buffer, int start, int count, unsigned char *out, int outOffset)
{
    checkRange(buffer, start, count);
    if (count == 0)
        return;
    if (!out || outOffset < 0 || buffer->kind() != kindOf<T>())
        throwLengthError();
    unsigned char *to = out + outOffset;
    for (int i = 0; i < count; ++i)
        writeBigEndian<T>(valueAt<T>(buffer, start + i), to + qsizetype(i) * sizeof(T));
}

template <typename T>
QByteArray valuesAsOctets(const FastInfosetAlgorithmBuffer *buffer)
{
    checkRange(buffer, 0, 0);
    QByteArray octets(qsizetype(buffer->length()) * qsizetype(sizeof(T)), Qt::Uninitialized);
    encodeValues<T>(buffer, 0, buffer->length(), reinterpret_cast<unsigned char *>(octets.data()), 0);
    return octets;
}

// A new buffer of the data's values; the caller owns it.
template <typename T>
FastInfosetAlgorithmBuffer *decodeNewBuffer(int count, const unsigned char *data, int offset, int octetLength)
{
    auto *buffer = new FastInfosetAlgorithmBuffer(kindOf<T>());
    try {
        buffer->setLength(count);
        decodeValues<T>(buffer, 0, data, offset, octetLength);
    } catch (...) {
        delete buffer;
        throw;
    }
    return buffer;
}

// The values of a text, one per space-separated part, each read by parse.
template <typename T, typename F>
FastInfosetAlgorithmBuffer *valuesFromText(const QString &text, F parse)
{
    auto *buffer = new FastInfosetAlgorithmBuffer(kindOf<T>());
    const QList<QStringView> parts = splitAtSpaces(text);
    for (const QStringView &part : parts) {
        bool ok = false;
        const T value = parse(part, &ok);
        T stored = ok ? value : T(0);
        buffer->addChunk(reinterpret_cast<const unsigned char *>(&stored));
    }
    return buffer;
}

template <typename T>
FastInfosetAlgorithmBuffer *singleValue(T value)
{
    auto *buffer = new FastInfosetAlgorithmBuffer(kindOf<T>());
    buffer->addChunk(reinterpret_cast<const unsigned char *>(&value));
    return buffer;
}

} // namespace AlgorithmValues

#endif // ALGORITHMVALUES_P_H
