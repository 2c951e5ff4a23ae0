// SPDX-License-Identifier: MIT
#ifndef OCTETENCODINGALGORITHM_P_H
#define OCTETENCODINGALGORITHM_P_H

#include "encodingalgorithm_p.h"

// Octets given as hexadecimal digits.
class ZARVEL_FASTINFOSET_EXPORT HexadecimalEncodingAlgorithm : public BuiltInEncodingAlgorithm
{
public:
    void encodeToOutputStream(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device) override;
    // A byte array gives its own octets; any other value is read as
    // hexadecimal text.
    FastInfosetAlgorithmBuffer *convertFromValue(const QVariant &value) override;
    // The result comes back only through value; no status is returned, so a caller cannot learn of
    // a failure from the return.
    void convertToValue(const FastInfosetAlgorithmBuffer *buffer, QVariant &value) override;
    // No size comes with data, so the range cannot be checked against it here: the caller must
    // make sure that octetLength octets are readable from offset on.
    FastInfosetAlgorithmBuffer *decodeFromBytes(const unsigned char *data, int offset, int octetLength) override;
    // No capacity is passed for out, so the caller must provide room, from outOffset on, for the
    // encoded form of count primitives.
    void encodeToBytes(const FastInfosetAlgorithmBuffer *buffer, int start, int count, unsigned char *out,
                       int outOffset) override;
    int getPrimtiveLengthFromOctetLength(int octetLength) override;
    // Both length conversions work in int, so neither can express a length above the signed 32-bit
    // range.
    int getOctetLengthFromPrimitiveLength(int count) override;
};

// Octets given as Base64 text, byte arrays and pictures (stored as PNG).
class ZARVEL_FASTINFOSET_EXPORT BASE64EncodingAlgorithm : public BuiltInEncodingAlgorithm
{
public:
    void encodeToOutputStream(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device) override;
    FastInfosetAlgorithmBuffer *convertFromValue(const QVariant &value) override;
    void convertToValue(const FastInfosetAlgorithmBuffer *buffer, QVariant &value) override;
    FastInfosetAlgorithmBuffer *decodeFromBytes(const unsigned char *data, int offset, int octetLength) override;
    void encodeToBytes(const FastInfosetAlgorithmBuffer *buffer, int start, int count, unsigned char *out,
                       int outOffset) override;
    int getPrimtiveLengthFromOctetLength(int octetLength) override;
    int getOctetLengthFromPrimitiveLength(int count) override;

    // Not marked override, so the compiler does not check this signature against the base class.
    void convertToCharacters(const FastInfosetAlgorithmBuffer *buffer, int start, int length, QVariant &value);
};

#endif // OCTETENCODINGALGORITHM_P_H
