// SPDX-License-Identifier: MIT
#ifndef GRIDSUMMARYLAYOUT_H
#define GRIDSUMMARYLAYOUT_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/gridrowprimitives.h>

#include <ZarvelGrid/gridhittarget.h>
#include <ZarvelGrid/gridsummary.h>
#include <ZarvelGrid/scrollablegraphicprimitive.h>

#include <QtCore/qlist.h>
#include <QtCore/qlocale.h>
#include <QtGui/qcolor.h>
#include <QtGui/qpen.h>

#include <memory>

QT_BEGIN_NAMESPACE
class QPalette;
QT_END_NAMESPACE

class GridColumn;
class GridColumnHeaderItem;
class GridEditorRepository;
class GridFooterSummaryPrimitivePrivate;
class GridRowLayoutItem;
class GridSummaryCellPrimitive;
class GridSummaryCellPrimitivePrivate;
class GridSummaryLayoutEnginePrivate;
class GridTableRowLayoutItem;
class GridViewBase;

// The text a summary cell shows for a value: the aggregate's name and the
// value ("SUM=1234.50"), the bare number for a count, empty for no
// aggregate or an average over nothing. Sums and averages show decimals
// places in the locale.
ZARVEL_GRID_EXPORT QString zvl_summary_display_text(const GridSummary::SummaryValue &value, int decimals,
                                                    const QLocale &locale);
// The places a column's summaries show: the numeric editor's precision,
// whole numbers for every other kind of editor.
ZARVEL_GRID_EXPORT int zvl_summary_decimals(const GridEditorRepository *repository);

// Places one summary cell per column, either in the footer panel (no row
// item) or in the group summary of one row item. It owns the cells; they
// are children of its parent primitive, which it may be given anew.
class ZARVEL_GRID_EXPORT GridSummaryLayoutEngine
{
public:
    GridSummaryLayoutEngine(GridViewBase *view, GridRowLayoutItem *item);
    virtual ~GridSummaryLayoutEngine();

    virtual void updateCellsLayout() = 0;

    GridViewBase *view() const;
    GridRowLayoutItem *rowLayoutItem() const;
    GraphicPrimitive *parentGP() const;
    bool isGroupRow() const;
    // Moves every cell under the primitive; null leaves them unshown.
    void setParentPrimitive(GraphicPrimitive *parent);

    GridSummaryCellPrimitive *createSummaryCell(const GridColumn *column);
    void columnCreated(const GridColumn *column);
    void columnDestroying(const GridColumn *column);
    void updateSummaryCellsData();
    void destroySummaryCells();
    GridSummaryCellPrimitive *summaryCell(const GridColumn *column) const;
    QList<GridSummaryCellPrimitive *> summaryCells() const;

    // What the group summary row gives the group row in front of its cells
    // (SummaryRowPlus), and the group indent before the first cell.
    int getGroupRowIndent() const;
    int getGroupingIndent() const;
    // The group row paints its caption itself unless its summaries sit in it.
    bool needPaintGroupText() const;
    // The summary area painted as an empty menu bar.
    void paintBackgroud(QPainter &painter, const QPalette &palette, const QRect &rect) const;

private:
    friend class GridSummaryCellPrimitive;
    // A cell deleted with its parent primitive before the engine.
    void cellDestroyed(GridSummaryCellPrimitive *cell);

    GridSummaryLayoutEngine(const GridSummaryLayoutEngine &) = delete;
    GridSummaryLayoutEngine &operator=(const GridSummaryLayoutEngine &) = delete;
    ZVL_DECLARE_PRIVATE(GridSummaryLayoutEngine)
};

// The table places each cell under its column's header cell.
class ZARVEL_GRID_EXPORT GridTableSummaryLayoutEngine : public GridSummaryLayoutEngine
{
public:
    using GridSummaryLayoutEngine::GridSummaryLayoutEngine;
    void updateCellsLayout() override;
};

// The footer strip below the rows with the view's footer summaries.
class ZARVEL_GRID_EXPORT GridFooterSummaryPrimitive : public ScrollableGraphicPrimitive
{
public:
    GridFooterSummaryPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    ~GridFooterSummaryPrimitive() override;

    void updateLayout() override;
    QSize sizeHint() override;
    void paintEvent(QPainter &painter) override;
    void resizeEvent(const QRect &rect) override;
    int scrollX() const override;
    int scrollY() const override;

    GridSummaryLayoutEngine *layoutEngine() const;
    GridViewBase *view() const;

protected:
    // Takes the engine, made for the view without a row item.
    void setLayoutEngine(GridSummaryLayoutEngine *engine);

private:
    ZVL_DECLARE_PRIVATE(GridFooterSummaryPrimitive)
};

class ZARVEL_GRID_EXPORT GridTableFooterSummaryPrimitive : public GridFooterSummaryPrimitive
{
public:
    GridTableFooterSummaryPrimitive(GridViewBase *view, GraphicPrimitive *parent);
};

// A group footer row: the summary area behind its cells.
class ZARVEL_GRID_EXPORT GridSummaryRowPrimitive : public GridRowPrimitiveAbstract
{
public:
    GridSummaryRowPrimitive(GraphicPrimitive *parent, GridRowLayoutItem *item);
    void paintEvent(QPainter &painter) override;
};

class ZARVEL_GRID_EXPORT GridTableSummaryRowPrimitive : public GridSummaryRowPrimitive
{
public:
    GridTableSummaryRowPrimitive(GraphicPrimitive *parent, GridTableRowLayoutItem *item);
    void paintEvent(QPainter &painter) override;
    int scrollX() const override;
    int scrollY() const override;
};

// One column's summary: loads the controller's value, lets the host change
// its text and look, and paints a framed box or, inside a group row, text.
class ZARVEL_GRID_EXPORT GridSummaryCellPrimitive : public GraphicPrimitive, public GridSummaryHitTarget
{
public:
    GridSummaryCellPrimitive(GridSummaryLayoutEngine *engine, const GridColumn *column);
    ~GridSummaryCellPrimitive() override;

    void paintEvent(QPainter &painter) override;
    void paintBorder(QPainter &painter) override;
    void mouseMoveEvent(const QPoint &pos, QMouseEvent *event) override;
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseReleaseEvent(const QPoint &pos, QMouseEvent *event) override;
    void mouseDoubleClickEvent(const QPoint &pos, QMouseEvent *event) override;
    void showContextMenuEvent(const QPoint &pos, QContextMenuEvent *event) override;
    GridDragDropObject *createDragDropObject(const QPoint &pos) override;

    virtual void loadData() = 0;

    int hitColumnIndex() const override;
    GridSummary::SummaryType currentSummaryType() const override;

    GridSummaryLayoutEngine *engine() const;
    const GridColumn *tableColumn() const;
    GridColumnHeaderItem *columnLayoutItem() const;
    const GridSummary::SummaryValue &getValue() const;
    const QString &getText() const;
    Qt::Alignment textAlignment() const;
    // The host's colour, else the style sheet's, else transparent (unset).
    QColor getTextColor() const;
    QColor getBackgroundColor() const;
    QPen getPen() const;
    void setDirtyData();
    bool isDirtyData() const;
    QString getGroupSummaryDisplayText() const;
    QString getFooterSummaryDisplayText() const;
    bool isFirstInGroup() const;
    void setFirstInGroup(bool first);

protected:
    GridSummary *summary() const;
    void setValue(const GridSummary::SummaryValue &value);
    // The value a host sees: an average divided out.
    QVariant hostValue() const;
    // Expires when the cell is deleted: a text handler may remove the cell's
    // column, or the whole view, while it runs.
    std::weak_ptr<int> lifeGuard() const;
    // What a text handler left in the arguments.
    void takeText(const QString &text, const QColor &textColor, const QColor &background, Qt::Alignment alignment);

private:
    void paintInGroupRow(QPainter &painter);
    void paintBox(QPainter &painter);
    QString displayText() const;
    QVariant styleValue(int footerId, int groupId) const;

    ZVL_DECLARE_PRIVATE(GridSummaryCellPrimitive)
};

// A cell of a group summary: the group of its row item's row.
class ZARVEL_GRID_EXPORT GridTableGroupSummaryCellPrimitive : public GridSummaryCellPrimitive
{
public:
    GridTableGroupSummaryCellPrimitive(GridSummaryLayoutEngine *engine, const GridColumn *column);

    void setSummaryType(GridSummary::SummaryType type) override;
    void loadData() override;
    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent() override;
    int hitRowIndex() const override;

    int rowIndex() const;
};

class ZARVEL_GRID_EXPORT GridTableFooterSummaryCellGraphic : public GridSummaryCellPrimitive
{
public:
    GridTableFooterSummaryCellGraphic(GridSummaryLayoutEngine *engine, const GridColumn *column);

    void setSummaryType(GridSummary::SummaryType type) override;
    void loadData() override;
};

#endif // GRIDSUMMARYLAYOUT_H
