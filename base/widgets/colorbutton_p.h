// SPDX-License-Identifier: MIT
#ifndef COLORBUTTON_P_H
#define COLORBUTTON_P_H

#include "colorbutton.h"

class ColorButtonPrivate
{
public:
    QBrush brush;
};

namespace ZvlPrivate
{
// The text a colour picker shows for a brush; a null string where the brush
// style names nothing, so that the text stays as it is.
ZARVEL_BASE_EXPORT QString zvl_colorPickerText(const QBrush &brush);
} // namespace ZvlPrivate

#endif // COLORBUTTON_P_H
