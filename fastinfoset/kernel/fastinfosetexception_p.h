// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETEXCEPTION_P_H
#define FASTINFOSETEXCEPTION_P_H

#include <QtCore/qexception.h>
#include <QtCore/qstring.h>
#include <zarvelfastinfoset_global.h>
#include "fastinfoset.h"

// Identifiers, positions and limits in the codec's messages are integers and
// read as such ("identifier: 112", never "112.0000000000").
inline QString fastInfosetMessageNumber(qint64 value)
{
    return QString::number(value);
}

// Refusals the codec adds to the standard's messages (beside them in
// fastinfosetconstants.cpp): the text of errorString(), no public constants.
ZARVEL_FASTINFOSET_AUTOTEST_EXPORT extern const QString FastInfosetDocumentWithoutElementString;
ZARVEL_FASTINFOSET_AUTOTEST_EXPORT extern const QString FastInfosetTerminatorWithoutListString;
ZARVEL_FASTINFOSET_AUTOTEST_EXPORT extern const QString FastInfosetDocumentStartedString;

// The codec reports failure by throwing; the stream classes catch these at
// their entry points, so none of them ever leaves the library.
class ZARVEL_FASTINFOSET_EXPORT FastInfosetException : public QException
{
public:
    FastInfosetException(int code, const QString &message);
    ~FastInfosetException() override;

    FastInfosetException *clone() const override;

    int code;
    QString message;
};

class ZARVEL_FASTINFOSET_EXPORT FastInfosetMiscError : public FastInfosetException
{
public:
    explicit FastInfosetMiscError(const QString &message);
};

class ZARVEL_FASTINFOSET_EXPORT FastInfosetIllegalArgumentError : public FastInfosetException
{
public:
    explicit FastInfosetIllegalArgumentError(const QString &message);
};

class ZARVEL_FASTINFOSET_EXPORT FastInfosetNotImplementedError : public FastInfosetException
{
public:
    FastInfosetNotImplementedError();
};

class ZARVEL_FASTINFOSET_EXPORT FastInfosetNotSupportedError : public FastInfosetException
{
public:
    explicit FastInfosetNotSupportedError(const QString &message);
};

class ZARVEL_FASTINFOSET_EXPORT FastInfosetIllegalStateError : public FastInfosetException
{
public:
    explicit FastInfosetIllegalStateError(const QString &message);
};

class ZARVEL_FASTINFOSET_EXPORT FastInfosetEncodingAlgorithmError : public FastInfosetException
{
public:
    explicit FastInfosetEncodingAlgorithmError(const QString &message);
};

#endif // FASTINFOSETEXCEPTION_P_H
