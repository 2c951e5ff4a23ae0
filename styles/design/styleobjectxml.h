// SPDX-License-Identifier: MIT
#ifndef STYLEOBJECTXML_H
#define STYLEOBJECTXML_H

#include "kxglobal.h"
#include "stylepathshapes.h"
#include "styleshapeeffects.h"
#include "styleobjectid.h"

#include <QtCore/qstring.h>

namespace kx
{

// Text forms of the design-document vocabulary.
class StyleObjectXml
{
public:
    // "null", "root", ... "mask"; a null text for 5, 6 and ids above 18.
    static QLatin1String getObjectTypeText(StyleObjectID::Type type);
    // The names of the set bits joined with " | "; unnamed bits are left out.
    static QString stylePropertyToString(StyleObjectProperty properties);
    // Splits on "|", trims, ORs the bits of the known names.
    static StyleObjectProperty stringToStyleProperty(const QString &text);

    // Texts of the path parts; an unknown text reads as Move.
    static QLatin1String getPathPartTypeText(PathPart::PathPartType type);
    static PathPart::PathPartType getPathPartTypeValue(const QString &text);
    // Texts of the effect kinds; every value but the inside shadow writes as
    // a drop shadow, and an unknown text reads as one.
    static QLatin1String getShapeEffectTypeText(StyleShapeEffect::Type type);
    static StyleShapeEffect::Type getShapeEffectTypeValue(const QString &text);

    static const QLatin1String pathPartMove;
    static const QLatin1String pathPartLine;
    static const QLatin1String pathPartCurve;
    static const QLatin1String pathPartCurveData;
    static const QLatin1String pathPartClose;
    static const QLatin1String effectDropShadow;
    static const QLatin1String effectInsideShadow;
    // What a value outside its table writes as.
    static const QLatin1String unknownValue;
};

} // namespace kx

#endif
