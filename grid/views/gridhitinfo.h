// SPDX-License-Identifier: MIT
#ifndef GRIDHITINFO_H
#define GRIDHITINFO_H

#include <ZarvelGrid/zarvelgrid_global.h>
#include <ZarvelGrid/gridprimitivekinds.h>
#include <ZarvelGrid/gridrow.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtCore/qrect.h>

class GraphicPrimitive;
class GridViewBase;

// What lies at a point of a grid: the kind of element, the view, the
// element's rectangle in viewport coordinates and the cell it belongs to.
// A value: it holds the view guarded, and answers nothing of a view gone.
class ZARVEL_GRID_EXPORT GridHitInfo
{
public:
    // The primitive kind numbers.
    enum Info
    {
        NoHitInfo = 0,
        GroupPanelHitInfo = GridGroupPanelKind,
        FieldChooserHitInfo = GridFieldChooserKind,
        ColumnHeaderHitInfo = GridColumnHeaderKind,
        ColumnTabHitInfo = GridTabColumnKind,
        ColumnFilterButtonHitInfo = GridColumnFilterButtonKind,
        BandHeaderHitInfo = GridBandHeaderKind,
        CellHitInfo = GridDataCellKind,
        PreviewRowHitInfo = GridPreviewRowKind,
        DataRowHitInfo = GridDataRowKind,
        RowsPanelHitInfo = GridRowsPanelKind,
        CellButtonHitInfo = GridCellButtonKind,
        GroupSummaryCellHitInfo = GridGroupSummaryCellKind,
        FooterSummaryCellHitInfo = GridFooterSummaryCellKind,
        GroupBranchButtonHitInfo = GridGroupBranchButtonKind
    };

    GridHitInfo() = default;
    GridHitInfo(Info info, GridViewBase *view, const QRect &rect, int row, int column);

    Info info() const { return m_info; }
    GridViewBase *view() const;
    QRect rect() const { return m_rect; }
    GridCell cell() const;
    int rowIndex() const { return m_row; }
    int columnIndex() const { return m_column; }
    // Invalid once the view or its controller is gone.
    QModelIndex modelIndex() const;
    GridRow row() const;

    // The hit information of a primitive of the view's scene: its kind, its
    // outer rectangle mapped to the viewport, and the row and column where
    // the kind has them. Kind 0 for none or a primitive of no listed kind.
    static GridHitInfo fromPrimitive(GridViewBase *view, const GraphicPrimitive *primitive);
    // The kind a primitive's kind number stands for; 0 for an unlisted one.
    static Info kindOf(int kindNumber);
    // Whether the kind carries a row, a column.
    static bool kindHasRow(Info info);
    static bool kindHasColumn(Info info);
    // The grid row of the nearest data cell or data row at or above the
    // primitive; invalid when there is none.
    static GridRow rowOfPrimitive(GridViewBase *view, const GraphicPrimitive *primitive);

private:
    Info m_info = NoHitInfo;
    QPointer<GridViewBase> m_view;
    QRect m_rect;
    int m_row = -1;
    int m_column = -1;
};

#endif // GRIDHITINFO_H
