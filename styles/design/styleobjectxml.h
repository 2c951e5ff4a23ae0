// SPDX-License-Identifier: MIT
#ifndef STYLEOBJECTXML_H
#define STYLEOBJECTXML_H

#include "kxglobal.h"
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
};

} // namespace kx

#endif
