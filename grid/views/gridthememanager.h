// SPDX-License-Identifier: MIT
#ifndef GRIDTHEMEMANAGER_H
#define GRIDTHEMEMANAGER_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtGui/qbrush.h>
#include <QtGui/qicon.h>
#include <QtGui/qpalette.h>

class GridBase;

// The accent every grid of the process shares: a shade colour, the palette
// made from it and the grid's themed icons. GridBase makes it on first use;
// every grid registers while it lives and the last one to go deletes it.
class ZARVEL_GRID_EXPORT GridThemeManager
{
public:
    enum IconKind
    {
        NoIcon,
        QuickButtonIcon,
        FocusRowIndicatorIcon,
        ColumnFilterToolIcon,
        ColumnFilterToolBoldIcon,
        ColumnMenuToolIcon,
        SortAscendingIcon,
        SortDescendingIcon,
        FrozenPinOnIcon,
        FrozenPinOffIcon,
        FrozenPlaceTopIcon,
        FrozenPlaceBottomIcon,
        DragDropBoxIcon,
        FocusRowEditIcon,
        FocusRowEditModifyIcon,
        FocusRowEditValidIcon,
        ZoomInIcon,
        ZoomOutIcon,
        NewRowIcon,
        TextButtonIcon,
        ClearButtonIcon,
        ChoiceButtonIcon,
        SettingsButtonIcon,
        SelectButtonIcon,
        FieldChooserIcon,
        GroupByBoxIcon,
        GroupByColumnIcon,
        ExpandGroupIcon,
        CollapseGroupIcon,
        AlignLeftIcon,
        AlignCenterIcon,
        AlignRightIcon,
        FixedLeftIcon,
        FixedRightIcon,
        PreviewRowButtonExpand,
        PreviewRowButtonCollapse,
        FilterAddConditionButton,
        FilterEditorIcon,
        FilterClearAllIcon,
        EditorPopupOk,
        EditorPopupCancel,
        EditorPopupCross
    };

    GridThemeManager();

    bool hasGrid() const;
    void addGrid(GridBase *grid);
    void removeGrid(GridBase *grid);

    const QColor &shadeColor() const;
    bool hasShadeColor() const;
    const QPalette &shadePalette() const;
    QGradient shadeGradient(const QRect &rect);
    // An invalid colour clears the shade and brings back the application's
    // palette for grids.
    void setShadeColor(const QColor &color);
    void updatePalette(const QPalette &palette, const QColor &color);
    void styleChanged();
    void updateViews();

    QIcon getIcon(IconKind kind) const;
    // A null icon brings back the built-in one.
    void setIcon(IconKind kind, const QIcon &icon);

private:
    QList<GridBase *> m_grids;
    QPalette m_shadePalette;
    QColor m_shadeColor;
    QHash<IconKind, QIcon> m_icons;
};

#endif // GRIDTHEMEMANAGER_H
