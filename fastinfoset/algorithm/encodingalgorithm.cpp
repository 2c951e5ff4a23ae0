// SPDX-License-Identifier: MIT
#include "encodingalgorithm_p.h"

#include "algorithmvalues_p.h"
#include "booleanencodingalgorithm_p.h"
#include "floatingpointencodingalgorithm_p.h"
#include "integerencodingalgorithm_p.h"
#include "octetencodingalgorithm_p.h"
#include "xmlchar_p.h"

#include <ixmlstream.h>

#include <QtCore/qlocale.h>

#include <cmath>

// Holds what the built-in algorithms share: the lookup from an algorithm id to its single
// instance, the removal of whitespace, and the splitting and number formatting used to turn values
// into text and back. The instances carry no state of their own, so each lookup of an id hands out
// the same object. The number texts take care of negative zero first, because the general
// formatting would lose its sign.
FastInfosetAlgorithmBuffer *BuiltInEncodingAlgorithm::decodeFromInputStream(QIODevice *)
{
    return nullptr;
}

QString BuiltInEncodingAlgorithm::removeWhitespace(const QString &text, int start, int length)
{
    XMLChar::init();
    // Out-of-range arguments are clamped rather than refused: for a text of 5 characters, start 3
    // and length 10 cover positions 3 and 4, and a negative length counts as 0.
    const int from = qBound(0, start, int(text.size()));
    const int to = int(qBound<qint64>(from, qint64(from) + qMax(0, length), text.size()));
    QString result;
    result.reserve(to - from);
    for (int i = from; i < to; ++i) {
        const QChar c = text.at(i);
        if (!XMLChar::isSpace(c.unicode()))
            result += c;
    }
    return result;
}

namespace
{
// One stateless instance per algorithm, constant-initialised at load time.
HexadecimalEncodingAlgorithm hexadecimalAlgorithm;
BASE64EncodingAlgorithm base64Algorithm;
ShortEncodingAlgorithm shortAlgorithm;
IntEncodingAlgorithm intAlgorithm;
LongEncodingAlgorithm longAlgorithm;
BooleanEncodingAlgorithm booleanAlgorithm;
FloatEncodingAlgorithm floatAlgorithm;
DoubleEncodingAlgorithm doubleAlgorithm;
UUIDEncodingAlgorithm uuidAlgorithm;

// The id is used directly as the index, so the entries must stay in the order of the enumerator
// values.
BuiltInEncodingAlgorithm *const builtInTable[]
    = { &hexadecimalAlgorithm, &base64Algorithm, &shortAlgorithm,  &intAlgorithm, &longAlgorithm,
        &booleanAlgorithm,     &floatAlgorithm,  &doubleAlgorithm, &uuidAlgorithm };
} // namespace

BuiltInEncodingAlgorithm *BuiltInEncodingAlgorithmFactory::getAlgorithm(FastInfoset::EncodingAlgorithmId id)
{
    if (id < FastInfoset::AlgorithmHexadecimal || id > FastInfoset::AlgorithmUUID)
        return nullptr;
    return builtInTable[id];
}

namespace AlgorithmValues
{

QList<QStringView> splitAtSpaces(const QString &text)
{
    return QStringView(text).split(QLatin1Char(' '), Qt::KeepEmptyParts, Qt::CaseSensitive);
}

namespace
{
// The number formatting drops the sign of a negative zero.
bool isNegativeZero(double value)
{
    // Negative zero compares equal to 0, so only the sign bit can tell the two apart.
    return value == 0 && std::signbit(value);
}
} // namespace

QString shortestText(double value)
{
    if (isNegativeZero(value))
        return QStringLiteral("-0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString listedDoubleText(double value)
{
    if (isNegativeZero(value))
        return QStringLiteral("-0");
    return doubleToXmlText(value);
}

QString shortestText(float value)
{
    // The double form of a float carries digits the float never had
    // (0.1f would read 0.10000000149011612); nine digits always suffice.
    if (!std::isfinite(value) || isNegativeZero(value))
        return shortestText(double(value));
    // Takes the first precision whose text reads back to the same float: 0.25f fails with one
    // digit and returns "0.25" with two.
    for (int precision = 1; precision < 9; ++precision) {
        const QString text = QString::number(double(value), 'g', precision);
        bool ok = false;
        // Read back as a float, not a double, so that the text is rounded just as a reader of
        // floats would round it.
        const float back = text.toFloat(&ok);
        if (ok && back == value && std::signbit(back) == std::signbit(value))
            return text;
    }
    return QString::number(double(value), 'g', 9);
}

} // namespace AlgorithmValues
