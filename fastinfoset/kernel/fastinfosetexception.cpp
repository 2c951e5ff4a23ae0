// SPDX-License-Identifier: MIT
#include "fastinfosetexception_p.h"

// Builds the exceptions with which the codec reports failure. Each subclass constructor fixes an
// error code and hands it with the text to the base, which stores both, so code that catches the
// base type can tell the kinds apart by the code.
FastInfosetException::FastInfosetException(int errorCode, const QString &text)
    : code(errorCode)
    , message(text)
{ }

FastInfosetException::~FastInfosetException() = default;

// The caller owns the new object. The subclasses inherit this override, so a clone of one has the
// base type and tells its kind through the code.
FastInfosetException *FastInfosetException::clone() const
{
    // A clone keeps only what catchers read: the code and the text.
    return new FastInfosetException(code, message);
}

FastInfosetMiscError::FastInfosetMiscError(const QString &text)
    : FastInfosetException(FastInfoset::FSIMiscError, text)
{ }

FastInfosetIllegalArgumentError::FastInfosetIllegalArgumentError(const QString &text)
    : FastInfosetException(FastInfoset::FSIIllegalArgumentError, text)
{ }

FastInfosetNotImplementedError::FastInfosetNotImplementedError()
    : FastInfosetException(FastInfoset::FSINotImplementedError, QString::fromLatin1("Operation is not implemented."))
{ }

FastInfosetNotSupportedError::FastInfosetNotSupportedError(const QString &text)
    : FastInfosetException(FastInfoset::FSINotSupportedError, text)
{ }

FastInfosetIllegalStateError::FastInfosetIllegalStateError(const QString &text)
    : FastInfosetException(FastInfoset::FSIIllegalStateError, text)
{ }

FastInfosetEncodingAlgorithmError::FastInfosetEncodingAlgorithmError(const QString &text)
    : FastInfosetException(FastInfoset::FSIEncodingAlgorithmError, text)
{ }
