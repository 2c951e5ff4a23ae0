// SPDX-License-Identifier: MIT
#include "fastinfosetexception_p.h"

FastInfosetException::FastInfosetException(int code, const QString &message)
    : code(code)
    , message(message)
{ }

FastInfosetException::~FastInfosetException() = default;

FastInfosetException *FastInfosetException::clone() const
{
    // A clone keeps only what catchers read: the code and the text.
    return new FastInfosetException(code, message);
}

FastInfosetMiscError::FastInfosetMiscError(const QString &message)
    : FastInfosetException(FastInfoset::FSIMiscError, message)
{ }

FastInfosetIllegalArgumentError::FastInfosetIllegalArgumentError(const QString &message)
    : FastInfosetException(FastInfoset::FSIIllegalArgumentError, message)
{ }

FastInfosetNotImplementedError::FastInfosetNotImplementedError()
    : FastInfosetException(FastInfoset::FSINotImplementedError, QString::fromLatin1("Operation is not implemented."))
{ }

FastInfosetNotSupportedError::FastInfosetNotSupportedError(const QString &message)
    : FastInfosetException(FastInfoset::FSINotSupportedError, message)
{ }

FastInfosetIllegalStateError::FastInfosetIllegalStateError(const QString &message)
    : FastInfosetException(FastInfoset::FSIIllegalStateError, message)
{ }

FastInfosetEncodingAlgorithmError::FastInfosetEncodingAlgorithmError(const QString &message)
    : FastInfosetException(FastInfoset::FSIEncodingAlgorithmError, message)
{ }
