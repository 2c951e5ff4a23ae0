// SPDX-License-Identifier: MIT
#include "styleoption.h"

// Handing Version to the Qt constructor stamps the option as 101; the Qt default would leave it
// looking like a plain title bar option. The window size of -1 by -1 is an invalid QSizeF, so an
// unfilled size can be told from an empty one.
StyleOptionWindowTitleBar::StyleOptionWindowTitleBar()
    : QStyleOptionTitleBar(Version)
    , frameMargins(0, 0, 0, 0)
    , extendViewIntoTitleBar(false)
    , darkMode(false)
    , titleBarRect(0, 0, 0, 0)
    , windowSize(-1.0, -1.0)
{ }

StyleOptionWindowFrame::StyleOptionWindowFrame()
    : QStyleOptionFrame(Version)
    , frameMargins(0, 0, 0, 0)
    , windowRect(0, 0, 0, 0)
{ }

StyleOptionPopupTitleBar::StyleOptionPopupTitleBar()
    : QStyleOptionTitleBar(Version)
{ }

StyleOptionTab::StyleOptionTab()
    : StyleOptionTab(Version)
{ }

// The default constructor delegates here, so the close button state is initialised in one place
// whichever version is passed.
StyleOptionTab::StyleOptionTab(int optionVersion)
    : QStyleOptionTab(optionVersion)
    , closeButtonState(0)
{ }

StyleOptionMenuScrollItem::StyleOptionMenuScrollItem()
    : QStyleOptionMenuItem(Version)
{ }

// The switch size starts invalid rather than empty, which lets a reader see that no size was
// given.
ToggleSwitchStyleOption::ToggleSwitchStyleOption()
    : QStyleOptionButton(Version)
    , animated(false)
    , switchSize(-1, -1)
    , orientation(Qt::Horizontal)
    , textAlignment(1)
    , parts(0)
    , shape(4)
    , animationOffset(0.0)
    , disabledOpacity(0.4)
{ }

// Qt's constructor takes the version first and the type second. Both are plain ints, so swapping
// them would still compile, but casts to this class would then fail.
GridHeaderStyleOption::GridHeaderStyleOption()
    : QStyleOptionComplex(Version, Type)
    , section(-1)
    , textAlignment()
    , iconSize(32, 32)
    , iconAlignment()
    , position(QStyleOptionHeader::OnlyOneSection)
    , selectedPosition(QStyleOptionHeader::NotAdjacent)
    , sortIndicator(QStyleOptionHeader::None)
    , filterActive(false)
    , orientation(Qt::Horizontal)
    , textElideMode(Qt::ElideRight)
    , scaleFactor(1.0)
    , shadeColor(Qt::transparent)
    , decorationColor(Qt::transparent)
    , textDocument(nullptr)
{ }

QStyleOptionHeaderV2 GridHeaderStyleOption::toHeaderOption() const
{
    QStyleOptionHeaderV2 header;
    // Only the common part is assigned; the header keeps its own type and
    // version.
    static_cast<QStyleOption &>(header) = static_cast<const QStyleOption &>(*this);
    // The base assignment has just copied SO_ComplexCustomBase + 1 and version 1 into the header.
    // Without these two lines a qstyleoption_cast to QStyleOptionHeaderV2 would return null.
    header.type = QStyleOptionHeaderV2::Type;
    header.version = QStyleOptionHeaderV2::Version;
    header.section = section;
    header.text = text;
    header.textAlignment = textAlignment;
    header.icon = icon;
    header.iconAlignment = iconAlignment;
    header.position = position;
    header.selectedPosition = selectedPosition;
    header.sortIndicator = sortIndicator;
    header.orientation = orientation;
    // The font, icon size, filter flag, scale factor, colours and text document have no field in
    // Qt's header option and do not travel with it.
    return header;
}

GridEditorStyleOption::GridEditorStyleOption()
    : QStyleOptionViewItem(Version)
    , iconSize(-1, -1)
    , selectCaseSensitivity(Qt::CaseInsensitive)
{ }
