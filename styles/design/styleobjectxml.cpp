// SPDX-License-Identifier: MIT
#include "styleobjectxml.h"

#include <QtCore/qstringlist.h>

namespace kx
{

namespace
{
// Translates between design-object enums or flags and the text names used for them. Object types
// only go to text, while property flags, path part types and shape effect types convert both ways.
// The methods keep no state: they index or search constant tables, so a table's order must match
// the numeric values it stands for. No lookup fails loudly, as unmatched input gives an empty
// text, an error text, a default value or is dropped. In the table below the position is the
// type's value, so "link" is 4, and 5 and 6 have no text.
const char *const typeTexts[]
    = { "null", "root",    "components", "artboards", "link", nullptr, nullptr,    "component", "artboard", "rect",
        "line", "ellipse", "polygon",    "path",      "text", "group", "compound", "grid",      "mask" };

// Names of bits 0 to 42; bits 37 to 39 have none.
const char *const propertyNames[] = { "Name",
                                      "Visible",
                                      "Composition",
                                      "Opacity",
                                      "Rotation",
                                      "CenterRatioX",
                                      "CenterRatioY",
                                      "Translate",
                                      "Margins",
                                      "ConstraintAlign",
                                      "ConstraintFixedWidth",
                                      "ConstraintFixedHeight",
                                      "ConstraintAnchorLeft",
                                      "ConstraintAnchorRight",
                                      "ConstraintAnchorTop",
                                      "ConstraintAnchorBottom",
                                      "ConstraintVerticalSpacing",
                                      "ConstraintHorizontalSpacing",
                                      "CanonicalMargins",
                                      "CanonicalSize",
                                      "ScaleAlgorithmX",
                                      "ScaleAlgorithmY",
                                      "Fill",
                                      "Stroke",
                                      "MinimumSize",
                                      "MaximumSize",
                                      "TextFrame",
                                      "FrameClipping",
                                      "Frame",
                                      "FrameRect",
                                      "FramePaddings",
                                      "FrameAspectRatio",
                                      "FrameContentAlignment",
                                      "RadiusCorners",
                                      "BorderStrokeWeights",
                                      "ActiveState",
                                      "Published",
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      "ContentSize",
                                      "Effects",
                                      "Animation" };
// Taken from the array, so a name appended for bit 43 extends both conversion loops without
// further edits.
constexpr int propertyNameCount = int(sizeof(propertyNames) / sizeof(propertyNames[0]));
} // namespace

QLatin1String StyleObjectXml::getObjectTypeText(StyleObjectID::Type type)
{
    // The range check must come before the table access. It relies on the table having an entry
    // for each value up to LastType, with nullptr holding the place of a value without text.
    if (type < 0 || type > StyleObjectID::LastType || typeTexts[type] == nullptr)
        return QLatin1String();
    return QLatin1String(typeTexts[type]);
}

// Names appear in ascending bit order, so bits 0 and 3 together give "Name | Opacity". Set bits
// without a name are left out, and no named bit gives an empty string.
QString StyleObjectXml::stylePropertyToString(StyleObjectProperty properties)
{
    QStringList names;
    for (int bit = 0; bit < propertyNameCount; ++bit) {
        // The one being shifted has to be 64 bits wide, because the table runs past bit 31;
        // "Effects" is bit 41.
        if ((properties & (Q_UINT64_C(1) << bit)) && propertyNames[bit] != nullptr)
            names.append(QLatin1String(propertyNames[bit]));
    }
    return names.join(QLatin1String(" | "));
}

// Reads what stylePropertyToString() writes, in any order and with repeats: "Opacity | Name" gives
// 8 | 1 = 9. Matching is case-sensitive, and unknown names are skipped without a report.
StyleObjectProperty StyleObjectXml::stringToStyleProperty(const QString &text)
{
    StyleObjectProperty result = NoProperty;
    const QStringList parts = text.split(QLatin1Char('|'));
    for (const QString &part : parts) {
        // Splitting on the bare bar leaves the blanks around it in the parts; trimming makes "A|B"
        // and "A | B" equal.
        const QString name = part.trimmed();
        for (int bit = 0; bit < propertyNameCount; ++bit) {
            // Without the null check, an empty part, as from an empty text, would equal the null
            // name of bit 37 and set that bit.
            if (propertyNames[bit] != nullptr && name == QLatin1String(propertyNames[bit])) {
                result |= Q_UINT64_C(1) << bit;
                break;
            }
        }
    }
    return result;
}

const QLatin1String StyleObjectXml::pathPartMove("Move");
const QLatin1String StyleObjectXml::pathPartLine("Line");
const QLatin1String StyleObjectXml::pathPartCurve("Curve");
const QLatin1String StyleObjectXml::pathPartCurveData("CurveData");
const QLatin1String StyleObjectXml::pathPartClose("Close");
const QLatin1String StyleObjectXml::effectDropShadow("dropShadow");
const QLatin1String StyleObjectXml::effectInsideShadow("insideShadow");
const QLatin1String StyleObjectXml::unknownValue("Error - unknown value");

namespace
{
// Indexed by PathPartType, from Move to Close. It holds addresses, so it does not depend on the
// strings being initialized first.
const QLatin1String *const pathPartTexts[] = { &StyleObjectXml::pathPartMove, &StyleObjectXml::pathPartLine,
                                               &StyleObjectXml::pathPartCurve, &StyleObjectXml::pathPartCurveData,
                                               &StyleObjectXml::pathPartClose };
} // namespace

QLatin1String StyleObjectXml::getPathPartTypeText(PathPart::PathPartType type)
{
    if (type > PathPart::Close)
        return unknownValue;
    return *pathPartTexts[type];
}

// Unknown text falls back to Move, so the error text from getPathPartTypeText() also reads back as
// Move.
PathPart::PathPartType StyleObjectXml::getPathPartTypeValue(const QString &text)
{
    for (int i = 0; i <= PathPart::Close; ++i) {
        if (text == *pathPartTexts[i])
            return PathPart::PathPartType(i);
    }
    return PathPart::Move;
}

QLatin1String StyleObjectXml::getShapeEffectTypeText(StyleShapeEffect::Type type)
{
    // Every type other than InsideShadow is written as a drop shadow, the same default that
    // getShapeEffectTypeValue() uses for unknown text.
    return type == StyleShapeEffect::InsideShadow ? effectInsideShadow : effectDropShadow;
}

StyleShapeEffect::Type StyleObjectXml::getShapeEffectTypeValue(const QString &text)
{
    return text == effectInsideShadow ? StyleShapeEffect::InsideShadow : StyleShapeEffect::DropShadow;
}

} // namespace kx
