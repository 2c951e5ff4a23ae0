// SPDX-License-Identifier: MIT
#ifndef BOOLEANENCODINGALGORITHM_P_H
#define BOOLEANENCODINGALGORITHM_P_H

#include "encodingalgorithm_p.h"

// Booleans packed one bit each behind a four-bit count of the unused bits
// in the last octet.
class ZARVEL_FASTINFOSET_EXPORT BooleanEncodingAlgorithm : public BuiltInEncodingAlgorithm
{
public:
    void encodeToOutputStream(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device) override;
    FastInfosetAlgorithmBuffer *convertFromValue(const QVariant &value) override;
    void convertToValue(const FastInfosetAlgorithmBuffer *buffer, QVariant &value) override;
    FastInfosetAlgorithmBuffer *decodeFromBytes(const unsigned char *data, int offset, int octetLength) override;
    void encodeToBytes(const FastInfosetAlgorithmBuffer *buffer, int start, int count, unsigned char *out,
                       int outOffset) override;
    // The count needs the first octet: always refused here.
    int getPrimtiveLengthFromOctetLength(int octetLength) override;
    int getOctetLengthFromPrimitiveLength(int count) override;

    int getPrimtiveLengthFromOctetLength(int octetLength, int firstOctet);
    void decodeFromBytesToBooleanArray(FastInfosetAlgorithmBuffer *buffer, int start, int count,
                                       const unsigned char *data, int offset, int octetLength);
    void encodeToBytesFromBooleanArray(const FastInfosetAlgorithmBuffer *buffer, int start, int count,
                                       unsigned char *out, int outOffset);
};

#endif // BOOLEANENCODINGALGORITHM_P_H
