// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETALGORITHMBUFFER_P_H
#define FASTINFOSETALGORITHMBUFFER_P_H

#include <QtCore/qbytearray.h>
#include <zarvelfastinfoset_global.h>

// A growable array of typed values in native order, through which the
// built-in encoding algorithms and the stream classes pass typed data.
class ZARVEL_FASTINFOSET_EXPORT FastInfosetAlgorithmBuffer
{
public:
    // Fixes the element size and decides which typed adder has an effect; an adder for another
    // kind does nothing.
    enum Kind
    {
        KindBool = 0,
        KindLong = 1,
        KindShort = 2,
        KindInt = 3,
        KindByte = 4,
        KindFloat = 5,
        KindDouble = 6
    };

    explicit FastInfosetAlgorithmBuffer(Kind kind);
    FastInfosetAlgorithmBuffer(const FastInfosetAlgorithmBuffer &other);
    FastInfosetAlgorithmBuffer &operator=(const FastInfosetAlgorithmBuffer &other);
    virtual ~FastInfosetAlgorithmBuffer();

    Kind kind() const { return m_kind; }
    // In elements; multiply by elementSize() for octets.
    int capacity() const { return m_capacity; }
    int elementSize() const { return m_elementSize; }
    int length() const { return m_length; }
    void setLength(int length);
    // Keeps the capacity, so a buffer filled again need not grow anew.
    void clear() { setLength(0); }

    const unsigned char *bufferPtr() const;
    // The octets in use, which can be fewer than those allocated behind bufferPtr().
    int bufferSize() const { return m_length * m_elementSize; }

    void addChunk(const unsigned char *value);
    void addBoolChunk(bool value);
    void addLongChunk(qint64 value);
    void addShortChunk(short value);
    void addIntChunk(int value);
    void addByteChunk(unsigned char value);
    void addFloatChunk(float value);
    void addDoubleChunk(double value);

    // The getters check neither kind nor index: the caller must match kind() and stay below
    // length().
    bool boolChunk(int i) const;
    qint64 longChunk(int i) const;
    short shortChunk(int i) const;
    int intChunk(int i) const;
    unsigned char byteChunk(int i) const;
    float floatChunk(int i) const;
    double doubleChunk(int i) const;

    void setBoolChunk(int i, bool value);
    void setLongChunk(int i, qint64 value);
    void setShortChunk(int i, short value);
    void setIntChunk(int i, int value);
    void setByteChunk(int i, unsigned char value);
    void setFloatChunk(int i, float value);
    void setDoubleChunk(int i, double value);

    // Takes effect for KindByte alone, and discards what was there.
    void addByteData(const QByteArray &bytes);

private:
    void grow(int required);
    // Both templates are defined in the source file, so they can be used just there.
    template <typename T>
    T read(int i) const;
    template <typename T>
    void write(int i, T value);

    Kind m_kind;
    int m_capacity;
    int m_elementSize;
    // Never above m_capacity; addChunk() and setLength() both rely on this to stay within m_data.
    int m_length;
    // Sized for the capacity, not the length, so its own size() does not tell how many elements
    // are in use.
    QByteArray m_data;
};

#endif // FASTINFOSETALGORITHMBUFFER_P_H
