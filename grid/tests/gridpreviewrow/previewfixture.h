// SPDX-License-Identifier: MIT
#ifndef PREVIEWFIXTURE_H
#define PREVIEWFIXTURE_H

#include "../gridrowheader/rowheaderfixture.h"

#include <gridpreviewrowprimitive.h>
#include <gridrowprimitives.h>

// A table whose first column's records carry their preview text in the
// role the preview reads (WhatsThis).
struct PreviewFixture : RowHeaderFixture
{
    explicit PreviewFixture(int rows = 30, Qt::LayoutDirection direction = Qt::LeftToRight,
                            GridViewLayoutOptions::PreviewRowExpandStyle style = GridViewLayoutOptions::PreviewKeepExpanded)
        : RowHeaderFixture(rows, direction)
    {
        for (int r = 0; r < rows; ++r)
            model.item(r, 0)->setData(previewText(r), Qt::WhatsThisRole);
        view->options()->setPreviewRowExpandStyle(style);
        view->options()->setPreviewRowEnabled(true);
        grid->resize(560, 640);
        settle();
    }
    // The band between two rows drawn with double lines.
    int rowGap() const
    {
        const GridViewPrimitiveBase::Metrics &m = root()->metrics();
        return m.twoDimensionalRowLines ? std::max(root()->rowSplitterSize(), m.horizontalGridLineWidth + 1) : 0;
    }
    static QString previewText(int row)
    {
        return QStringLiteral("<a href='row%1'>LINK%1</a> preview of record %1").arg(row);
    }
    GridTableRowLayoutItem *item(int rowIndex) const
    {
        return dynamic_cast<GridTableRowLayoutItem *>(engine()->findVirtualRow(rowIndex, false));
    }
    GridDataRowPrimitive *dataRow(int rowIndex) const
    {
        GridTableRowLayoutItem *i = item(rowIndex);
        return i ? i->dataRowGP() : nullptr;
    }
    GridTablePreviewRowPrimitive *preview(int rowIndex) const
    {
        GridDataRowPrimitive *row = dataRow(rowIndex);
        return row ? row->previewGP() : nullptr;
    }
    // The viewport point of a point in a primitive's own coordinates.
    QPoint shownAt(const GraphicPrimitive *p, const QPoint &own) const
    {
        return viewport()->visualPos(p->mapToSite(own));
    }
    // Where the first link of a preview's text was drawn: the handler's
    // coordinates of the preview (the painted text is mirrored back).
    QPoint linkPoint(const GridTablePreviewRowPrimitive *p) const
    {
        QTextDocument *doc = p->textDocument();
        const QTextBlock block = doc->begin();
        const QTextLine line = block.layout()->lineAt(0);
        const QPointF blockPos = doc->documentLayout()->blockBoundingRect(block).topLeft();
        // Between the link's second and third letter.
        const qreal x = (line.cursorToX(1) + line.cursorToX(2)) / 2;
        const QPoint painted = p->textRect().topLeft()
            + QPoint(int(blockPos.x() + x), int(blockPos.y() + line.y() + line.height() / 2));
        return p->contentPos(painted);
    }
};

#endif // PREVIEWFIXTURE_H
