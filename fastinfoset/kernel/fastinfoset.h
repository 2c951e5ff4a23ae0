#ifndef FASTINFOSET_H
#define FASTINFOSET_H

#include <zarvelfastinfoset_global.h>

namespace FastInfoset {

// Codes carried by the codec's exceptions and kept by the stream classes.
enum ErrorCode {
    FSINoError = 0,
    FSIMiscError = 1,
    FSIIllegalArgumentError = 2,
    FSINotImplementedError = 3,
    FSINotSupportedError = 4,
    FSIIllegalStateError = 5,
    FSIEncodingAlgorithmError = 6
};

} // namespace FastInfoset

#endif // FASTINFOSET_H
