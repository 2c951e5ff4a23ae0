// SPDX-License-Identifier: MIT
#ifndef FASTINFOSET_H
#define FASTINFOSET_H

#include <ZarvelFastInfoset/zarvelfastinfoset_global.h>

namespace FastInfoset
{

// Codes carried by the codec's exceptions and kept by the stream classes.
enum ErrorCode
{
    FSINoError = 0,
    FSIMiscError = 1,
    FSIIllegalArgumentError = 2,
    FSINotImplementedError = 3,
    FSINotSupportedError = 4,
    FSIIllegalStateError = 5,
    FSIEncodingAlgorithmError = 6
};

// The encoding algorithm of a typed value: -1 writes the value as plain
// characters, 0 to 9 are the built-in algorithms in the format's table order
// (the number written into the document).
// Identifiers come from documents and callers: any int is a value of the type,
// so an unknown one can be refused rather than being undefined.
enum EncodingAlgorithmId : int
{
    AlgorithmNotUse = -1,
    AlgorithmHexadecimal = 0,
    AlgorithmBase64 = 1,
    AlgorithmShort = 2,
    AlgorithmInt = 3,
    AlgorithmLong = 4,
    AlgorithmBoolean = 5,
    AlgorithmFloat = 6,
    AlgorithmDouble = 7,
    AlgorithmUUID = 8,
    AlgorithmCDATA = 9
};

} // namespace FastInfoset

#endif // FASTINFOSET_H
