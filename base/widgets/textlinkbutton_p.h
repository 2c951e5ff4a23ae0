// SPDX-License-Identifier: MIT
#ifndef TEXTLINKBUTTON_P_H
#define TEXTLINKBUTTON_P_H

#include "textlinkbutton.h"

class TextLinkButtonPrivate
{
public:
    bool webStyle = false;
};

class TextLinkComboBoxPrivate
{
public:
    bool useQuotes = false;
};

namespace ZvlPrivate
{
// The popup's minimum width: the combo box's hint, never forced past 250.
constexpr int zvl_textLinkPopupMaxWidth = 250;
} // namespace ZvlPrivate

#endif // TEXTLINKBUTTON_P_H
