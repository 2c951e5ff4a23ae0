// SPDX-License-Identifier: MIT
#include "styleobjectxml.h"

#include <QtCore/qstringlist.h>

namespace kx
{

namespace
{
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
constexpr int propertyNameCount = int(sizeof(propertyNames) / sizeof(propertyNames[0]));
} // namespace

QLatin1String StyleObjectXml::getObjectTypeText(StyleObjectID::Type type)
{
    if (type < 0 || type > StyleObjectID::LastType || typeTexts[type] == nullptr)
        return QLatin1String();
    return QLatin1String(typeTexts[type]);
}

QString StyleObjectXml::stylePropertyToString(StyleObjectProperty properties)
{
    QStringList names;
    for (int bit = 0; bit < propertyNameCount; ++bit) {
        if ((properties & (Q_UINT64_C(1) << bit)) && propertyNames[bit] != nullptr)
            names.append(QLatin1String(propertyNames[bit]));
    }
    return names.join(QLatin1String(" | "));
}

StyleObjectProperty StyleObjectXml::stringToStyleProperty(const QString &text)
{
    StyleObjectProperty result = NoProperty;
    const QStringList parts = text.split(QLatin1Char('|'));
    for (const QString &part : parts) {
        const QString name = part.trimmed();
        for (int bit = 0; bit < propertyNameCount; ++bit) {
            if (propertyNames[bit] != nullptr && name == QLatin1String(propertyNames[bit])) {
                result |= Q_UINT64_C(1) << bit;
                break;
            }
        }
    }
    return result;
}

} // namespace kx
