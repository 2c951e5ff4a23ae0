// SPDX-License-Identifier: MIT
#ifndef GRIDCARDROWS_H
#define GRIDCARDROWS_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/gridcolumnprimitive.h>
#include <ZarvelGrid/gridrowlayoutitem.h>
#include <ZarvelGrid/gridrowprimitives.h>
#include <ZarvelGrid/gridrowslayoutengine.h>
#include <ZarvelGrid/gridrowsprimitiveabstract.h>
#include <ZarvelGrid/gridshadebuttonprimitive.h>

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>

#include <memory>

class GridCardView;
class GridCardViewPrimitive;
class GridCardRowLayoutItem;
class GridCardRowsLayoutEnginePrivate;
class GridCardRowsPrimitivePrivate;
class GridCardDataRowPrimitivePrivate;
class GridCardRowRemoveButtonPrimitive;
class GridCardColumnPrimitive;

// Places cards in lines: a card follows the previous one across until the
// line is full, then a new line starts below (or to the right, in the
// vertical flow). Group and footer rows stand alone in their line. Each
// closed line is aligned as the card options ask.
class ZARVEL_GRID_EXPORT GridCardRowsLayoutEngine : public GridRowsLayoutEngine
{
    Q_OBJECT
public:
    GridCardRowsLayoutEngine(GridCardView *view, GraphicPrimitive *rowsParent);
    ~GridCardRowsLayoutEngine() override;

    void beginUpdate(int rowLength, int extent, int scrollOffset, bool force) override;
    void endUpdate() override;

    GridCardView *cardView() const;
    // Spreads, pushes or evens out the line from the line start.
    void alignItems();

protected:
    GridRowLayoutItem *createItem() override;
    bool appendNextGridRowRect(const GridRow &row, bool summary, Zarvel::ItemPosition position,
                               QRect &rect) override;

private:
    ZVL_DECLARE_PRIVATE(GridCardRowsLayoutEngine)
};

// One card, its group row and its group footer.
class ZARVEL_GRID_EXPORT GridCardRowLayoutItem : public GridRowLayoutItem
{
public:
    explicit GridCardRowLayoutItem(GridCardRowsLayoutEngine *engine);
    ~GridCardRowLayoutItem() override;

    // The item opens a line: it starts at across position 0.
    bool isFirstItem() const override;
    void columnCreated(const GridColumn *column) override;
    void columnDestroying(const GridColumn *column) override;
    void updateDataRowLayout(bool show) override;
    void updateGroupRowLayout(bool show) override;
    void updateGroupSummaryLayout(bool show) override;

    // The card's caption of the column, null when it has none.
    GridCardColumnPrimitive *primitiveForColumn(const GridColumnBase *column) const;
    // How far the card stands from the item's leading edge: the group indent
    // and the room the line's alignment gave the first card of a line.
    int alignOffset() const;
    GridCardView *cardView() const;

protected:
    GridDataRowPrimitive *createDataRowGraphic() override;
    GridGroupRowPrimitive *createGroupGraphic() override;
    GridRowPrimitiveAbstract *createSummaryPanelGraphic() override;

private:
    int m_alignOffset = 0;
};

// A card: shadowed background, a title band with the record's title and
// the remove button, and a caption beside each field's cell.
class ZARVEL_GRID_EXPORT GridCardDataRowPrimitive : public GridDataRowPrimitive
{
public:
    GridCardDataRowPrimitive(GraphicPrimitive *parent, GridCardRowLayoutItem *item);
    ~GridCardDataRowPrimitive() override;

    void paintEvent(QPainter &painter) override;
    // A card draws no grid lines.
    void updateBorder() override;
    // The row's rectangle less what the line's alignment put before the
    // card; with the margin, the card's own box.
    QRect paintContentRect(bool withMargin) const override;

    QRect titleRect() const;
    QString titleText() const;
    GridCardRowRemoveButtonPrimitive *removeButton() const;
    // The caption primitive of each column the card shows a field of.
    GridCardColumnPrimitive *captionGraphic(const GridColumnBase *column) const;
    void registrCaptionGraphic(GridColumn *column);
    void unregistrCaptionGraphic(const GridColumn *column);
    GridCardView *cardView() const;

private:
    void paintBackground(QPainter &painter, const QRect &box);
    ZVL_DECLARE_PRIVATE(GridCardDataRowPrimitive)
};

// A field's caption on a card: a header section that sorts, groups and
// filters through its menu and filter button and drags like a header; a
// press focuses the field's cell on the card instead of sorting.
class ZARVEL_GRID_EXPORT GridCardColumnPrimitive : public GridColumnPrimitive
{
public:
    GridCardColumnPrimitive(GridDataRowPrimitive *parent, GridColumn *column);
    ~GridCardColumnPrimitive() override;

    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void doClick(QMouseEvent *event) override;
    // The fields stack downwards: a caption's move zones are its upper and
    // lower halves.
    ColumnMovePosition getMovePositionByPoint(const QPoint &pos, bool rowMoveAllowed) const override;

    GridColumn *column() const;
    GridCardView *view() const;

private:
    GridDataRowPrimitive *m_card;
};

// The close button in a card's title: removes the card's record.
class ZARVEL_GRID_EXPORT GridCardRowRemoveButtonPrimitive : public GridCloseButtonPrimitive
{
    Q_OBJECT
public:
    explicit GridCardRowRemoveButtonPrimitive(GridCardDataRowPrimitive *card);
    ~GridCardRowRemoveButtonPrimitive() override;

protected:
    // Removing the record may reuse or delete the card: nothing of it is
    // touched afterwards.
    void doClick(QMouseEvent *event) override;

private:
    GridCardDataRowPrimitive *m_card;
};

// The new-item row panel: the new record is edited as one card in its
// middle.
class ZARVEL_GRID_EXPORT GridCardNewRowPrimitive : public GridNewRowPrimitive
{
public:
    GridCardNewRowPrimitive(GridCardView *view, GraphicPrimitive *parent);
    QRect getLayoutItemRect() const override;

private:
    QPointer<GridCardView> m_view;
};

// The card view's rows panel: the engine scrolls the lines along, the cards
// follow the view's scrolling across.
class ZARVEL_GRID_EXPORT GridCardRowsPrimitive : public GridRowsPrimitiveAbstract
{
public:
    GridCardRowsPrimitive(GridCardView *view, GraphicPrimitive *parent);
    ~GridCardRowsPrimitive() override;

    void updateLayout() override;
    GridRowsLayoutEngineInterface *layoutEngine() const override;
    int topFixedIndent() const override;
    int bottomFixedIndent() const override;
    void calculateFixedRows() override;

    GridCardRowsLayoutEngine *engine() const;
    GridCardNewRowPrimitive *newRowPanel() const;
    // Places the new-item row panel.
    void updateFixedLayout();
    // A new engine for printing, without rows parent; the caller owns it.
    GridCardRowsLayoutEngine *createPrinterLayoutEngine() const override;

private:
    std::unique_ptr<GridRowsLayoutEngineInterface> createPrinterLayout() const override;

    ZVL_DECLARE_PRIVATE(GridCardRowsPrimitive)
};

#endif // GRIDCARDROWS_H
