// SPDX-License-Identifier: MIT
#ifndef GRIDPREVIEWROWPRIMITIVE_H
#define GRIDPREVIEWROWPRIMITIVE_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/gridshadebuttonprimitive.h>
#include <ZarvelGrid/gridtablecellprimitive.h>
#include <ZarvelGrid/gridthememanager.h>

#include <memory>

QT_BEGIN_NAMESPACE
class QTextDocument;
QT_END_NAMESPACE

class GridPreviewExpandButtonPrimitive;
class GridRow;
class GridRowLayoutItem;

// The text under a data row's cells, across the columns: the record's
// preview as rich text (or a widget the host hands over in
// previewRowChanged), expanded and collapsed with its button; a click on a
// link raises previewLinkActivated.
class ZARVEL_GRID_EXPORT GridTablePreviewRowPrimitive : public GridTableCellPrimitiveAbstract
{
public:
    GridTablePreviewRowPrimitive(GridViewBase *view, GraphicPrimitive *parent, GridRowLayoutItem *item);
    ~GridTablePreviewRowPrimitive() override;

    // The length the preview adds to the row, line included.
    static int calculateSize(GridViewBase *view, const GridRow &row, int lineWidth);

    bool isExpanded() const;
    void setExpanded(bool expanded);
    GridPreviewExpandButtonPrimitive *expandButton() const;
    // The button back under the preview, hidden: the first cell that held it
    // is going.
    void takeBackExpandButton();
    QTextDocument *textDocument() const;
    // Where the text was drawn last, in the painted (unmirrored) coordinates.
    QRect textRect() const { return m_textRect; }
    QPoint translateMouseToTextDocument(const QPoint &pos) const;
    // The link under a point of the primitive (handler coordinates), empty
    // where there is none or a widget shows.
    QString anchorAt(const QPoint &pos) const;

    void updateLayout() override;
    void mouseMoveEvent(const QPoint &pos, QMouseEvent *event) override;

    void loadData() override;
    void initEditorOption(GridEditorStyleOption &option) const override;
    void handler_mouseReleaseEvent(const QPoint &pos, QMouseEvent *event) override;
    void paintContent(QPainter &painter, GridEditorStyleOption &option) override;

private:
    GridRowLayoutItem *layoutItem() const;
    bool horizontal() const;

    QTextDocument *m_document = nullptr;
    QRect m_textRect = QRect(0, 0, -1, -1);
    GridPreviewExpandButtonPrimitive *m_button = nullptr;
};

// Expands and collapses its preview: a shaded strip with the preview text
// under the preview, or a plus/minus in the first cell.
class ZARVEL_GRID_EXPORT GridPreviewExpandButtonPrimitive : public GridShadeButtonPrimitive
{
public:
    GridPreviewExpandButtonPrimitive(GridTablePreviewRowPrimitive *preview, GraphicPrimitive *parent);
    ~GridPreviewExpandButtonPrimitive() override;

    GridTablePreviewRowPrimitive *previewRow() const { return m_preview; }
    QSize sizeHint() override;
    void mouseReleaseEvent(const QPoint &pos, QMouseEvent *event) override;
    void paintEvent(QPainter &painter) override;
    // The icon the button shows in the plain style.
    GridThemeManager::IconKind iconKind() const;

protected:
    void paintTexture(QPainter &painter, const QColor &color, const QRect &rect) override;
    QPalette getButtonPalette() const override;

private:
    GridTablePreviewRowPrimitive *m_preview = nullptr;
};

#endif // GRIDPREVIEWROWPRIMITIVE_H
