// SPDX-License-Identifier: MIT
#ifndef INTEGERENCODINGALGORITHM_P_H
#define INTEGERENCODINGALGORITHM_P_H

#include "encodingalgorithm_p.h"

#include <QtCore/qglobal.h>

// Groups the two's-complement integer algorithms.
class ZARVEL_FASTINFOSET_EXPORT IntegerEncodingAlgorithm : public BuiltInEncodingAlgorithm
{
protected:
    // Protected, so that only the concrete short, int and long classes and their subclasses create
    // this part.
    IntegerEncodingAlgorithm() = default;
    // Keeps outside code from deleting through a pointer to this grouping type.
    ~IntegerEncodingAlgorithm() = default;
};

// 16-bit values, two octets each.
class ZARVEL_FASTINFOSET_EXPORT ShortEncodingAlgorithm : public IntegerEncodingAlgorithm
{
public:
    void encodeToOutputStream(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device) override;
    // A variant of type Short or UShort is converted directly; other types are read from their XML
    // text. The new buffer is handed over as a raw pointer.
    FastInfosetAlgorithmBuffer *convertFromValue(const QVariant &value) override;
    // Overwrites value with a short if the buffer holds exactly one, otherwise with text.
    void convertToValue(const FastInfosetAlgorithmBuffer *buffer, QVariant &value) override;
    FastInfosetAlgorithmBuffer *decodeFromBytes(const unsigned char *data, int offset, int octetLength) override;
    void encodeToBytes(const FastInfosetAlgorithmBuffer *buffer, int start, int count, unsigned char *out,
                       int outOffset) override;
    // Turns a length in octets into a number of shorts, which decodeFromBytes uses to size its new
    // buffer.
    int getPrimtiveLengthFromOctetLength(int octetLength) override;
    int getOctetLengthFromPrimitiveLength(int count) override;

    // Decodes into a buffer supplied by the caller, beginning at value index start, where
    // decodeFromBytes creates a new one.
    void decodeFromBytesToShortArray(FastInfosetAlgorithmBuffer *buffer, int start, const unsigned char *data,
                                     int offset, int octetLength);
    void encodeToOutputStreamFromShortArray(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device);
    void encodeToBytesFromShortArray(const FastInfosetAlgorithmBuffer *buffer, int start, int count, unsigned char *out,
                                     int outOffset);
    // Does the work of convertToValue. Despite the name, a single value is stored as a number and
    // not as characters.
    void convertToCharactersFromShortArray(const FastInfosetAlgorithmBuffer *buffer, QVariant &value);
};

// 32-bit values, four octets each.
class ZARVEL_FASTINFOSET_EXPORT IntEncodingAlgorithm : public IntegerEncodingAlgorithm
{
public:
    void encodeToOutputStream(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device) override;
    // Direct for Int and UInt, through text for the rest, so a variant holding a short is also
    // parsed from its text.
    FastInfosetAlgorithmBuffer *convertFromValue(const QVariant &value) override;
    void convertToValue(const FastInfosetAlgorithmBuffer *buffer, QVariant &value) override;
    FastInfosetAlgorithmBuffer *decodeFromBytes(const unsigned char *data, int offset, int octetLength) override;
    void encodeToBytes(const FastInfosetAlgorithmBuffer *buffer, int start, int count, unsigned char *out,
                       int outOffset) override;
    // 12 octets correspond to 3 values.
    int getPrimtiveLengthFromOctetLength(int octetLength) override;
    int getOctetLengthFromPrimitiveLength(int count) override;

    void decodeFromBytesToIntArray(FastInfosetAlgorithmBuffer *buffer, int start, const unsigned char *data, int offset,
                                   int octetLength);
    void encodeToOutputStreamFromIntArray(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device);
    void encodeToBytesFromIntArray(const FastInfosetAlgorithmBuffer *buffer, int start, int count, unsigned char *out,
                                   int outOffset);
    // Accepts a null buffer, which counts as empty.
    void convertToCharactersFromIntArray(const FastInfosetAlgorithmBuffer *buffer, QVariant &value);
};

// 64-bit values, eight octets each.
class ZARVEL_FASTINFOSET_EXPORT LongEncodingAlgorithm : public IntegerEncodingAlgorithm
{
public:
    void encodeToOutputStream(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device) override;
    // Overridden for UUIDs, which need two longs per value and have a text form of their own.
    FastInfosetAlgorithmBuffer *convertFromValue(const QVariant &value) override;
    void convertToValue(const FastInfosetAlgorithmBuffer *buffer, QVariant &value) override;
    // Shared with UUIDEncodingAlgorithm, which changes its behaviour only through
    // getPrimtiveLengthFromOctetLength. A change to how the count is obtained here therefore
    // affects UUID decoding too.
    FastInfosetAlgorithmBuffer *decodeFromBytes(const unsigned char *data, int offset, int octetLength) override;
    void encodeToBytes(const FastInfosetAlgorithmBuffer *buffer, int start, int count, unsigned char *out,
                       int outOffset) override;
    // Has to remain virtual and be called by decodeFromBytes, as the UUID class hooks its length
    // check in here.
    int getPrimtiveLengthFromOctetLength(int octetLength) override;
    int getOctetLengthFromPrimitiveLength(int count) override;

    // Does not consult the virtual length check, so a caller decoding UUIDs through it must itself
    // pass multiples of 16 octets.
    void decodeFromBytesToLongBuffer(FastInfosetAlgorithmBuffer *buffer, int start, const unsigned char *data,
                                     int offset, int octetLength);
    void encodeToOutputStreamFromLongBuffer(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device);
    void encodeToBytesFromLongBuffer(const FastInfosetAlgorithmBuffer *buffer, int start, int count, unsigned char *out,
                                     int outOffset);
    void convertToCharactersFromLongBuffer(const FastInfosetAlgorithmBuffer *buffer, QVariant &value);
};

// A UUID as two longs: data1, data2 and data3 in the first, data4 in the
// second, so that the sixteen octets follow the UUID's text order.
class ZARVEL_FASTINFOSET_EXPORT UUIDEncodingAlgorithm : public LongEncodingAlgorithm
{
public:
    // Encoding to octets is inherited unchanged from LongEncodingAlgorithm, so start and count
    // there still mean longs: the second UUID of a buffer is start 2, count 2.
    FastInfosetAlgorithmBuffer *convertFromValue(const QVariant &value) override;
    // Gives a QUuid for one pair of longs and joined text otherwise.
    void convertToValue(const FastInfosetAlgorithmBuffer *buffer, QVariant &value) override;
    // Counts longs; refuses octets that hold no whole number of UUIDs.
    int getPrimtiveLengthFromOctetLength(int octetLength) override;

    // The arguments are the two longs of one pair, in the order in which convertFromValue stores
    // them.
    QString toUUID(qint64 high, qint64 low);
    // Accepts one UUID with or without braces and throws FastInfosetIllegalArgumentError
    // otherwise, in which case high and low are not written.
    void fromUUID(const QString &text, qint64 &high, qint64 &low);
    QString digits(quint64 value, unsigned count);
};

#endif // INTEGERENCODINGALGORITHM_P_H
