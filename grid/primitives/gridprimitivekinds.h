// SPDX-License-Identifier: MIT
#ifndef GRIDPRIMITIVEKINDS_H
#define GRIDPRIMITIVEKINDS_H

#include <ZarvelGrid/zarvelgrid_global.h>

class GraphicPrimitive;

// The kind numbers (GraphicPrimitive::id) the grid's primitive classes set,
// by which hit information and castPrimitiveTo tell them apart.
enum GridPrimitiveKind
{
    GridGroupPanelKind = 1,
    GridFieldChooserKind = 2,
    GridColumnHeaderKind = 4,
    GridTabColumnKind = 5,
    GridColumnFilterButtonKind = 6,
    GridBandHeaderKind = 7,
    GridDataCellKind = 8,
    GridPreviewRowKind = 9,
    GridDataRowKind = 10,
    GridRowsPanelKind = 11,
    GridCellButtonKind = 12,
    GridGroupSummaryCellKind = 13,
    GridFooterSummaryCellKind = 14,
    GridGroupBranchButtonKind = 16
};

class GridColumnPrimitive;
class GridTabColumnPrimitiveBase;
class GridTableCellPrimitive;
class GridTableCellPrimitiveAbstract;
class GridDataRowPrimitive;
class GridSummaryCellPrimitive;

// Which kind numbers a primitive class may carry. A class that castPrimitiveTo
// accepts has a specialisation; the others do not compile.
template <class T>
struct GridPrimitiveKindOf;

template <>
struct GridPrimitiveKindOf<GridColumnPrimitive>
{
    static constexpr bool matches(int kind) { return kind == GridColumnHeaderKind; }
};
template <>
struct GridPrimitiveKindOf<GridTabColumnPrimitiveBase>
{
    static constexpr bool matches(int kind) { return kind == GridTabColumnKind; }
};
template <>
struct GridPrimitiveKindOf<GridTableCellPrimitive>
{
    static constexpr bool matches(int kind) { return kind == GridDataCellKind; }
};
// The preview row is drawn by a cell class too.
template <>
struct GridPrimitiveKindOf<GridTableCellPrimitiveAbstract>
{
    static constexpr bool matches(int kind) { return kind == GridDataCellKind || kind == GridPreviewRowKind; }
};
template <>
struct GridPrimitiveKindOf<GridDataRowPrimitive>
{
    static constexpr bool matches(int kind) { return kind == GridDataRowKind; }
};

template <>
struct GridPrimitiveKindOf<GridSummaryCellPrimitive>
{
    static constexpr bool matches(int kind)
    {
        return kind == GridGroupSummaryCellKind || kind == GridFooterSummaryCellKind;
    }
};

// The type-safe down-cast of a primitive by its kind number; null for a null
// pointer or a primitive of another kind.
template <class T, class P>
T *castPrimitiveTo(P *primitive)
{
    if (!primitive || !GridPrimitiveKindOf<T>::matches(primitive->id()))
        return nullptr;
    return static_cast<T *>(primitive);
}

#endif // GRIDPRIMITIVEKINDS_H
