// SPDX-License-Identifier: MIT
#ifndef FLOATINGPOINTENCODINGALGORITHM_P_H
#define FLOATINGPOINTENCODINGALGORITHM_P_H

#include "encodingalgorithm_p.h"

// Groups the IEEE 754 algorithms: bit patterns, most significant octet first.
class ZARVEL_FASTINFOSET_EXPORT IEEE754FloatingPointEncodingAlgorithm : public BuiltInEncodingAlgorithm
{
protected:
    // Construction is left to subclasses, so this class serves only as the common base of the
    // float and double algorithms.
    IEEE754FloatingPointEncodingAlgorithm() = default;
    // Code outside the hierarchy cannot delete an object through a pointer to this type; the
    // subclasses' implicit destructors stay public.
    ~IEEE754FloatingPointEncodingAlgorithm() = default;
};

// Single precision, four octets per value. The overrides serve callers that know only the base
// interface, while the FloatBuffer methods name the value type outright.
class ZARVEL_FASTINFOSET_EXPORT FloatEncodingAlgorithm : public IEEE754FloatingPointEncodingAlgorithm
{
public:
    void encodeToOutputStream(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device) override;
    FastInfosetAlgorithmBuffer *convertFromValue(const QVariant &value) override;
    void convertToValue(const FastInfosetAlgorithmBuffer *buffer, QVariant &value) override;
    FastInfosetAlgorithmBuffer *decodeFromBytes(const unsigned char *data, int offset, int octetLength) override;
    void encodeToBytes(const FastInfosetAlgorithmBuffer *buffer, int start, int count, unsigned char *out,
                       int outOffset) override;
    // Counts floats, not octets: 12 octets hold 3 values. The name has to match the base class
    // letter for letter, since override turns a mismatch into a compile error.
    int getPrimtiveLengthFromOctetLength(int octetLength) override;
    int getOctetLengthFromPrimitiveLength(int count) override;

    // Fills a buffer that the caller supplies, whereas decodeFromBytes hands back a buffer as its
    // result. The start index applies to buffer, offset to data.
    void decodeFromBytesToFloatBuffer(FastInfosetAlgorithmBuffer *buffer, int start, const unsigned char *data,
                                      int offset, int octetLength);
    void encodeToOutputStreamFromFloatBuffer(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device);
    void encodeToBytesFromFloatBuffer(const FastInfosetAlgorithmBuffer *buffer, int start, int count,
                                      unsigned char *out, int outOffset);
    // Each value as the shortest text that reads back to the same float.
    void convertToCharactersFromFloatBuffer(const FastInfosetAlgorithmBuffer *buffer, QVariant &value);
};

// Double precision, eight octets per value, so the same number of values takes twice the octets
// that FloatEncodingAlgorithm needs.
class ZARVEL_FASTINFOSET_EXPORT DoubleEncodingAlgorithm : public IEEE754FloatingPointEncodingAlgorithm
{
public:
    void encodeToOutputStream(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device) override;
    FastInfosetAlgorithmBuffer *convertFromValue(const QVariant &value) override;
    void convertToValue(const FastInfosetAlgorithmBuffer *buffer, QVariant &value) override;
    FastInfosetAlgorithmBuffer *decodeFromBytes(const unsigned char *data, int offset, int octetLength) override;
    void encodeToBytes(const FastInfosetAlgorithmBuffer *buffer, int start, int count, unsigned char *out,
                       int outOffset) override;
    int getPrimtiveLengthFromOctetLength(int octetLength) override;
    // Reverses the count above: 3 doubles take 24 octets.
    int getOctetLengthFromPrimitiveLength(int count) override;

    void decodeFromBytesToDoubleBuffer(FastInfosetAlgorithmBuffer *buffer, int start, const unsigned char *data,
                                       int offset, int octetLength);
    void encodeToOutputStreamFromDoubleBuffer(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device);
    // The start and count arguments select values in buffer, while outOffset is a position in out.
    void encodeToBytesFromDoubleBuffer(const FastInfosetAlgorithmBuffer *buffer, int start, int count,
                                       unsigned char *out, int outOffset);
    // Each value as the shortest text that reads back to the same double.
    void convertToCharactersFromDoubleBuffer(const FastInfosetAlgorithmBuffer *buffer, QVariant &value);
};

#endif // FLOATINGPOINTENCODINGALGORITHM_P_H
