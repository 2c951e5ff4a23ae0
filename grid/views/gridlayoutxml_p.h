// SPDX-License-Identifier: MIT
#ifndef GRIDLAYOUTXML_P_H
#define GRIDLAYOUTXML_P_H

// What the view base and the views with bands share when they read and write
// the layout document: the reading of its values, and the bounds a value
// taken from a file must keep before it reaches the header.

#include <ixmlstream.h>

#include <QtCore/qstring.h>

#include <cmath>
#include <optional>

namespace ZvlLayoutXml
{
// No header item is laid out wider than this: a file may name any number,
// and a width that large would only turn into overflowing pixel sums.
constexpr double MaxWidth = 100000.0;

// A decimal integer attribute; text that is not one reads as 0. Nothing
// when the attribute is absent.
inline std::optional<int> intAttribute(const IXmlStreamReader *reader, const QString &name)
{
    if (!reader->hasAttribute(name))
        return std::nullopt;
    bool ok = false;
    const int value = reader->attributeValue(name).toString().toInt(&ok);
    return ok ? value : 0;
}

inline std::optional<uint> uintAttribute(const IXmlStreamReader *reader, const QString &name)
{
    if (!reader->hasAttribute(name))
        return std::nullopt;
    bool ok = false;
    const uint value = reader->attributeValue(name).toString().toUInt(&ok);
    return ok ? value : 0u;
}

// A width or factor: nothing when absent or not a finite number.
inline std::optional<double> doubleAttribute(const IXmlStreamReader *reader, const QString &name)
{
    if (!reader->hasAttribute(name))
        return std::nullopt;
    bool ok = false;
    const double value = reader->attributeValue(name).toString().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A width as the header may take it: negative widths are refused, larger
// ones than any layout needs are cut down.
inline std::optional<double> widthAttribute(const IXmlStreamReader *reader, const QString &name)
{
    const std::optional<double> width = doubleAttribute(reader, name);
    if (!width || *width < 0.0)
        return std::nullopt;
    return std::min(*width, MaxWidth);
}

// A width or zoom factor as the document writes it: six significant digits.
inline QString numberText(double value)
{
    return QString::number(value, 'g', 6);
}

inline bool isStartOf(const IXmlStreamReader *reader, QStringView localName)
{
    return reader->tokenType() == QXmlStreamReader::StartElement && reader->name().toStringView() == localName;
}
} // namespace ZvlLayoutXml

#endif // GRIDLAYOUTXML_P_H
