// SPDX-License-Identifier: MIT
#include "fastinfosetalgorithmbuffer_p.h"

#include <cstring>
#include <limits>

namespace
{
// Counted in elements, not octets: a new buffer of doubles takes 64 * 8 = 512 octets, one of
// booleans 64.
const int initialElements = 64;

// These sizes must equal sizeof of the type that the typed accessors pass to read() and write(),
// because those compute offsets from sizeof(T) while addChunk() uses m_elementSize.
int elementSizeOf(FastInfosetAlgorithmBuffer::Kind kind)
{
    switch (kind) {
    case FastInfosetAlgorithmBuffer::KindLong:
    case FastInfosetAlgorithmBuffer::KindDouble: return 8;
    case FastInfosetAlgorithmBuffer::KindShort: return 2;
    case FastInfosetAlgorithmBuffer::KindInt:
    case FastInfosetAlgorithmBuffer::KindFloat: return 4;
    // Booleans and bytes both take one octet an element.
    default: return 1;
    }
}
} // namespace

FastInfosetAlgorithmBuffer::FastInfosetAlgorithmBuffer(Kind kind)
    : m_kind(kind)
    , m_capacity(initialElements)
    , m_elementSize(elementSizeOf(kind))
    , m_length(0)
{
    // QByteArray leaves the added octets uninitialised, so an element has a meaning only once it
    // is added or set.
    m_data.resize(qsizetype(m_capacity) * m_elementSize);
}

FastInfosetAlgorithmBuffer::FastInfosetAlgorithmBuffer(const FastInfosetAlgorithmBuffer &other)
    : m_kind(other.m_kind)
    , m_capacity(other.m_capacity)
    , m_elementSize(other.m_elementSize)
    , m_length(other.m_length)
{
    // The copy gets storage of its own at the full capacity, but just the elements in use are
    // copied; the spare room stays uninitialised.
    m_data.resize(qsizetype(m_capacity) * m_elementSize);
    if (m_length > 0)
        std::memcpy(m_data.data(), other.m_data.constData(), size_t(m_length) * m_elementSize);
}

FastInfosetAlgorithmBuffer &FastInfosetAlgorithmBuffer::operator=(const FastInfosetAlgorithmBuffer &other)
{
    if (this != &other) {
        m_kind = other.m_kind;
        m_capacity = other.m_capacity;
        m_elementSize = other.m_elementSize;
        m_length = other.m_length;
        // Dropping the old array first keeps resize() from carrying over octets that are about to
        // be overwritten.
        m_data = QByteArray();
        m_data.resize(qsizetype(m_capacity) * m_elementSize);
        if (m_length > 0)
            std::memcpy(m_data.data(), other.m_data.constData(), size_t(m_length) * m_elementSize);
    }
    return *this;
}

FastInfosetAlgorithmBuffer::~FastInfosetAlgorithmBuffer() = default;

// Changes m_capacity alone: the caller must resize m_data before it touches the new room. Doubling
// keeps repeated adds cheap; from 64 elements, a need of 100 gives 128.
void FastInfosetAlgorithmBuffer::grow(int required)
{
    // A capacity of 0 (after empty byte data) restarts from one element.
    qint64 capacity = m_capacity > 0 ? m_capacity : 1;
    while (capacity < required)
        capacity *= 2;
    // The sum is done in 64 bits because doubling can pass the range of int. The cap also keeps
    // bufferSize() within int: for eight-octet elements it is 2147483647 / 8 = 268435455.
    m_capacity = int(qMin<qint64>(capacity, std::numeric_limits<int>::max() / m_elementSize));
}

// Elements kept by the new length hold their values, while added ones are unspecified until set.
// Shortening does not give capacity back.
void FastInfosetAlgorithmBuffer::setLength(int length)
{
    if (length < 0)
        length = 0;
    if (length > m_capacity)
        grow(length);
    m_data.resize(qsizetype(m_capacity) * m_elementSize);
    // The length can end up below the one asked for when grow() met its cap, so callers should
    // read length() afterwards.
    m_length = qMin(length, m_capacity);
}

// Never null, even for an empty array. The pointer is good until the next call that changes the
// buffer.
const unsigned char *FastInfosetAlgorithmBuffer::bufferPtr() const
{
    static const unsigned char empty[1] = { 0 };
    if (m_data.isEmpty())
        return empty;
    return reinterpret_cast<const unsigned char *>(m_data.constData());
}

// Reads m_elementSize octets at value, in native order. The element is dropped without notice if
// the capacity is already at its cap.
void FastInfosetAlgorithmBuffer::addChunk(const unsigned char *value)
{
    if (m_length >= m_capacity) {
        grow(m_length + 1);
        m_data.resize(qsizetype(m_capacity) * m_elementSize);
    }
    if (m_length >= m_capacity)
        return;
    std::memcpy(m_data.data() + qsizetype(m_length) * m_elementSize, value, size_t(m_elementSize));
    ++m_length;
}

// Copying octets avoids any demand on alignment or aliasing. The index must lie in 0 to length() -
// 1, and sizeof(T) must match the buffer's element size.
template <typename T>
T FastInfosetAlgorithmBuffer::read(int i) const
{
    T value;
    std::memcpy(&value, m_data.constData() + qsizetype(i) * sizeof(T), sizeof(T));
    return value;
}

template <typename T>
void FastInfosetAlgorithmBuffer::write(int i, T value)
{
    // data() detaches first, so octets still shared with the array given to addByteData() do not
    // change for its owner.
    std::memcpy(m_data.data() + qsizetype(i) * sizeof(T), &value, sizeof(T));
}

// As in the other typed adders, a value of the wrong kind is ignored and the length stays as it
// was.
void FastInfosetAlgorithmBuffer::addBoolChunk(bool value)
{
    if (m_kind != KindBool)
        return;
    const unsigned char octet = value ? 1 : 0;
    addChunk(&octet);
}

void FastInfosetAlgorithmBuffer::addLongChunk(qint64 value)
{
    if (m_kind == KindLong)
        addChunk(reinterpret_cast<const unsigned char *>(&value));
}

void FastInfosetAlgorithmBuffer::addShortChunk(short value)
{
    if (m_kind == KindShort)
        addChunk(reinterpret_cast<const unsigned char *>(&value));
}

void FastInfosetAlgorithmBuffer::addIntChunk(int value)
{
    if (m_kind == KindInt)
        addChunk(reinterpret_cast<const unsigned char *>(&value));
}

void FastInfosetAlgorithmBuffer::addByteChunk(unsigned char value)
{
    if (m_kind == KindByte)
        addChunk(&value);
}

void FastInfosetAlgorithmBuffer::addFloatChunk(float value)
{
    if (m_kind == KindFloat)
        addChunk(reinterpret_cast<const unsigned char *>(&value));
}

void FastInfosetAlgorithmBuffer::addDoubleChunk(double value)
{
    if (m_kind == KindDouble)
        addChunk(reinterpret_cast<const unsigned char *>(&value));
}

bool FastInfosetAlgorithmBuffer::boolChunk(int i) const
{
    return read<unsigned char>(i) != 0;
}
qint64 FastInfosetAlgorithmBuffer::longChunk(int i) const
{
    return read<qint64>(i);
}
short FastInfosetAlgorithmBuffer::shortChunk(int i) const
{
    return read<short>(i);
}
int FastInfosetAlgorithmBuffer::intChunk(int i) const
{
    return read<int>(i);
}
unsigned char FastInfosetAlgorithmBuffer::byteChunk(int i) const
{
    return read<unsigned char>(i);
}
float FastInfosetAlgorithmBuffer::floatChunk(int i) const
{
    return read<float>(i);
}
double FastInfosetAlgorithmBuffer::doubleChunk(int i) const
{
    return read<double>(i);
}

// The setters overwrite an element within the length and never extend it; call setLength() or an
// adder first.
void FastInfosetAlgorithmBuffer::setBoolChunk(int i, bool value)
{
    write<unsigned char>(i, value ? 1 : 0);
}
void FastInfosetAlgorithmBuffer::setLongChunk(int i, qint64 value)
{
    write(i, value);
}
void FastInfosetAlgorithmBuffer::setShortChunk(int i, short value)
{
    write(i, value);
}
void FastInfosetAlgorithmBuffer::setIntChunk(int i, int value)
{
    write(i, value);
}
void FastInfosetAlgorithmBuffer::setByteChunk(int i, unsigned char value)
{
    write(i, value);
}
void FastInfosetAlgorithmBuffer::setFloatChunk(int i, float value)
{
    write(i, value);
}
void FastInfosetAlgorithmBuffer::setDoubleChunk(int i, double value)
{
    write(i, value);
}

// Replaces the contents rather than appending to them. The octets are shared until one side
// writes, and there is no spare capacity: after 10 octets, the next addByteChunk() grows to 20.
void FastInfosetAlgorithmBuffer::addByteData(const QByteArray &bytes)
{
    if (m_kind != KindByte)
        return;
    m_data = bytes;
    m_length = m_capacity = int(qMin<qsizetype>(bytes.size(), std::numeric_limits<int>::max()));
}
