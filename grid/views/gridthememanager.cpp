// SPDX-License-Identifier: MIT
#include "gridthememanager.h"
#include "gridbase.h"
#include "gridviewbase.h"

#include <gridglobal.h>

#include <ZarvelBase/fluenticons.h>

#include <QtWidgets/qapplication.h>

namespace
{
// Holds the shade colour, the palette derived from it and the icons, and repaints the registered
// grids when the colour or palette changes. A new shade goes through setShadeColor into
// updatePalette, which stores both values and calls updateViews; styleChanged takes the same path
// with no shade. Icons come from the host's replacements first, then from a table indexed by kind
// and tinted by the current shade.
const char *const GridPaletteClass = "Zarvel::GridBase";

struct ThemedIcon
{
    FluentIcons::IconSymbol symbol;
    enum Colour { Shade, Red, None } colour;
};

// Indexed by GridThemeManager::IconKind from QuickButtonIcon on.
const ThemedIcon themedIcons[] = {
    { FluentIcons::LineHorizontal4_20Bold, ThemedIcon::Shade },
    { FluentIcons::IosChevronRight_20Bold, ThemedIcon::Shade },
    { FluentIcons::Filter_20Bold, ThemedIcon::Shade },
    { FluentIcons::FilterAdd_20Bold, ThemedIcon::Shade },
    { FluentIcons::Tag_20Bold, ThemedIcon::Shade },
    { FluentIcons::TextSortAscending_20Bold, ThemedIcon::Shade },
    { FluentIcons::TextSortDescending_20Bold, ThemedIcon::Shade },
    { FluentIcons::Pin_20Bold, ThemedIcon::Shade },
    { FluentIcons::PinOff_20Bold, ThemedIcon::Shade },
    { FluentIcons::ArrowCollapseAll_20Bold, ThemedIcon::Shade },
    { FluentIcons::ArrowExpandAll_20Bold, ThemedIcon::Shade },
    { FluentIcons::LayerDiagonalAdd_20Bold, ThemedIcon::Shade },
    { FluentIcons::Edit_20, ThemedIcon::Shade },
    { FluentIcons::Edit_20Bold, ThemedIcon::Shade },
    { FluentIcons::CheckmarkNote_20Bold, ThemedIcon::Shade },
    { FluentIcons::ZoomIn_20, ThemedIcon::Shade },
    { FluentIcons::ZoomOut_20, ThemedIcon::Shade },
    { FluentIcons::StarAdd_20, ThemedIcon::Shade },
    { FluentIcons::TextT_20Bold, ThemedIcon::Shade },
    { FluentIcons::DismissSquareMultiple_20Bold, ThemedIcon::Red },
    { FluentIcons::LineHorizontal1Dot_20Bold, ThemedIcon::Shade },
    { FluentIcons::Settings_20Bold, ThemedIcon::Shade },
    { FluentIcons::ArrowSquareUpRight_20Bold, ThemedIcon::Shade },
    { FluentIcons::PanelRightGallery_20Bold, ThemedIcon::Shade },
    { FluentIcons::PanelTopGallery_20Bold, ThemedIcon::Shade },
    { FluentIcons::SkipForwardTab_20Bold, ThemedIcon::Shade },
    { FluentIcons::ChevronCircleRight_20, ThemedIcon::Shade },
    { FluentIcons::ChevronCircleDown_20, ThemedIcon::Shade },
    { FluentIcons::AlignLeft_20, ThemedIcon::Shade },
    { FluentIcons::AlignCenterVertical_20, ThemedIcon::Shade },
    { FluentIcons::AlignRight_20, ThemedIcon::Shade },
    { FluentIcons::PaddingLeft_20Bold, ThemedIcon::Shade },
    { FluentIcons::PaddingRight_20Bold, ThemedIcon::Shade },
    { FluentIcons::SlideMultipleArrowRight_20, ThemedIcon::Shade },
    { FluentIcons::SlideMultiple_20, ThemedIcon::Shade },
    { FluentIcons::AddCircle_20Bold, ThemedIcon::Shade },
    { FluentIcons::FilterSync_20Bold, ThemedIcon::Shade },
    { FluentIcons::FilterDismiss_20Bold, ThemedIcon::Shade },
    { FluentIcons::Checkmark_20Bold, ThemedIcon::None },
    { FluentIcons::Prohibited_20Bold, ThemedIcon::Red },
    { FluentIcons::DismissSquare_20Bold, ThemedIcon::Red },
};
// NoIcon is 0 and has no entry, so the last kind's value, 41, equals the number of entries. The
// check catches a missing entry but not a wrong order: a kind added to the enum needs its row at
// the same place.
static_assert(std::size(themedIcons) == GridThemeManager::EditorPopupCross, "one entry per themed icon kind");
} // namespace

GridThemeManager::GridThemeManager()
{
    styleChanged();
}

bool GridThemeManager::hasGrid() const
{
    return !m_grids.isEmpty();
}

void GridThemeManager::addGrid(GridBase *grid)
{
    m_grids.append(grid);
    // Registering repaints the grids at once, the new one included if it already has a root view.
    updateViews();
}

void GridThemeManager::removeGrid(GridBase *grid)
{
    m_grids.removeAll(grid);
}

const QColor &GridThemeManager::shadeColor() const
{
    return m_shadeColor;
}

bool GridThemeManager::hasShadeColor() const
{
    // A default QColor is the invalid colour, which stands for no shade.
    return m_shadeColor != QColor();
}

const QPalette &GridThemeManager::shadePalette() const
{
    return m_shadePalette;
}

QGradient GridThemeManager::shadeGradient(const QRect &rect)
{
    return zvl_create_gradient(m_shadePalette.color(QPalette::Mid), rect);
}

void GridThemeManager::setShadeColor(const QColor &color)
{
    // Starts from the application's palette for the grid class, not from the last shade's, so
    // roles set by an earlier shade do not linger. An invalid colour leaves this palette
    // untouched.
    QPalette palette = QApplication::palette(GridPaletteClass);
    if (color.isValid()) {
        const auto set = [&palette](QPalette::ColorRole role, const QColor &c) {
            // Each role is written for all colour groups, so active, inactive and disabled grids
            // look alike in it. QColor::darker(300) gives a third of the brightness, lighter(150)
            // half as much again.
            palette.setBrush(QPalette::All, role, QBrush(c));
        };
        set(QPalette::Mid, color);
        set(QPalette::Base, color);
        set(QPalette::Dark, color.darker(300));
        set(QPalette::Light, color.lighter(350));
        set(QPalette::ButtonText, color.darker(200));
        set(QPalette::WindowText, color.lighter(150));
        set(QPalette::BrightText, color.lighter(380));
    }
    updatePalette(palette, color);
}

void GridThemeManager::updatePalette(const QPalette &palette, const QColor &color)
{
    m_shadeColor = color;
    m_shadePalette = palette;
    updateViews();
}

void GridThemeManager::styleChanged()
{
    // A style change drops a shade set before, as the stored colour becomes invalid.
    updatePalette(QApplication::palette(GridPaletteClass), QColor());
}

void GridThemeManager::updateViews()
{
    // A repaint may not reach back here, but a copy keeps the walk safe
    // should a grid register or leave meanwhile.
    const QList<GridBase *> grids = m_grids;
    for (GridBase *grid : grids) {
        // A grid may have no root view yet, or one on its way out; neither is repainted.
        const GridViewBase *view = grid->rootView();
        if (view && !view->isDestroying())
            grid->update();
    }
}

QIcon GridThemeManager::getIcon(IconKind kind) const
{
    const auto own = m_icons.constFind(kind);
    // A host's icon is returned as it was given, without tinting and before the range check.
    if (own != m_icons.cend())
        return *own;
    if (kind <= NoIcon || kind > EditorPopupCross)
        return QIcon();
    // The table has no entry for NoIcon, hence the shift: QuickButtonIcon, 1, reads entry 0, and
    // EditorPopupCross, 41, reads entry 40.
    const ThemedIcon &themed = themedIcons[kind - 1];
    QColor colour = m_shadeColor;
    if (themed.colour == ThemedIcon::Red)
        colour = ZvlGridREDColor;
    else if (themed.colour == ThemedIcon::None)
        colour = QColor();
    return FluentIcons::icon(themed.symbol, colour);
}

void GridThemeManager::setIcon(IconKind kind, const QIcon &icon)
{
    if (icon.isNull())
        m_icons.remove(kind);
    else
        m_icons.insert(kind, icon);
}
