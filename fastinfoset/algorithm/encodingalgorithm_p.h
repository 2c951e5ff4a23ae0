// SPDX-License-Identifier: MIT
#ifndef ENCODINGALGORITHM_P_H
#define ENCODINGALGORITHM_P_H

#include <QtCore/qstring.h>
#include <zarvelfastinfoset_global.h>

#include "fastinfoset.h"

class QIODevice;
class QVariant;
class FastInfosetAlgorithmBuffer;

// Turns typed values into the octets of encoding-algorithm data and back.
// Application algorithms derive from this class and are registered by URI
// with the encoder and the decoder, which do not own them. Buffers returned
// by convertFromValue and the decoding operations belong to the caller.
// Failures are thrown as FastInfosetException.
class ZARVEL_FASTINFOSET_EXPORT EncodingAlgorithm
{
public:
    virtual FastInfosetAlgorithmBuffer *decodeFromInputStream(QIODevice *device) = 0;
    virtual void encodeToOutputStream(const FastInfosetAlgorithmBuffer *buffer, QIODevice *device) = 0;
    virtual FastInfosetAlgorithmBuffer *convertFromValue(const QVariant &value) = 0;
    virtual void convertToValue(const FastInfosetAlgorithmBuffer *buffer, QVariant &value) = 0;
    virtual FastInfosetAlgorithmBuffer *decodeFromBytes(const unsigned char *data, int offset, int octetLength) = 0;

protected:
    EncodingAlgorithm() = default;
    // Nobody deletes an algorithm through this class: the built-in ones are
    // static and registered ones stay with whoever registered them.
    ~EncodingAlgorithm() = default;
};

// Base of the nine built-in algorithms, which the encoder also asks for the
// size of their data so that they write straight into its output buffer.
class ZARVEL_FASTINFOSET_EXPORT BuiltInEncodingAlgorithm : public EncodingAlgorithm
{
public:
    virtual void encodeToBytes(const FastInfosetAlgorithmBuffer *buffer, int start, int count, unsigned char *out,
                               int outOffset)
        = 0;
    virtual int getPrimtiveLengthFromOctetLength(int octetLength) = 0;
    virtual int getOctetLengthFromPrimitiveLength(int count) = 0;

    // Built-in data cannot be read straight from a device: always null.
    FastInfosetAlgorithmBuffer *decodeFromInputStream(QIODevice *device) override;

    static QString removeWhitespace(const QString &text, int start, int length);

protected:
    BuiltInEncodingAlgorithm() = default;
    ~BuiltInEncodingAlgorithm() = default;
};

class ZARVEL_FASTINFOSET_EXPORT BuiltInEncodingAlgorithmFactory
{
public:
    // The static instance for AlgorithmHexadecimal to AlgorithmUUID; null
    // for AlgorithmCDATA, AlgorithmNotUse and every other value.
    static BuiltInEncodingAlgorithm *getAlgorithm(FastInfoset::EncodingAlgorithmId id);
};

#endif // ENCODINGALGORITHM_P_H
