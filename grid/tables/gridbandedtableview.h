// SPDX-License-Identifier: MIT
#ifndef GRIDBANDEDTABLEVIEW_H
#define GRIDBANDEDTABLEVIEW_H

#include <ZarvelGrid/gridtablecolumn.h>
#include <ZarvelGrid/gridtableview.h>
#include <ZarvelGrid/gridviewsizing.h>

#include <QtCore/qlist.h>

#include <memory>

class GridBandedTableColumn;
class GridBandedTableViewOptions;
class GridBandedTableViewPrivate;
class GridTableBand;
class GridTableBandPrivate;
class GridBandedTableColumnPrivate;

// A table whose columns stand under bands: bands nest, and inside a bottom
// band the columns may take several rows, so one record spans several cell
// rows. The geometry of the tree lives in the header layout; the view owns
// the bands and answers the questions the header and the rows ask of them.
class ZARVEL_GRID_EXPORT GridBandedTableView : public GridTableView
{
    Q_OBJECT
public:
    ~GridBandedTableView() override;

    // A new, initialised banded view on the grid.
    static GridBandedTableView *create(GridBase *grid);

    void addColumns() override;
    QFont getColumnFont(const GridColumnBase *column) const override;
    QPen getColumnPen(const GridColumnBase *column) const override;
    int getColumnHeight(const GridColumnBase *column) const override;
    void initialize() override;
    void finalize() override;
    int getColumnIndex(const GridColumnBase *column) const override;
    Zarvel::ItemPosition getColumnFixedPosition(const GridColumnBase *column) const override;
    void setColumnFixedPosition(GridColumnBase *column, Zarvel::ItemPosition position) override;
    int getColumnRowIndex(const GridColumn *column) const override;
    void setColumnVisible(GridColumnBase *column, bool visible) override;
    bool checkMove(const GridColumnBase *column) const override;
    bool checkRemove(const GridColumnBase *column) const override;
    GridViewPrimitiveBase *createLayout() override;
    // Opens the list of bands to show and hide, as the band header's corner
    // does.
    void showQuickBandsCustomization(const QPoint &globalPos);
    bool hasGroupingIndent(const GridColumnBase *column) const override;

    GridColumnBase *getPreviousResizeColumn(GridColumnBase *column) const override;
    bool isVerticalResizable(GridColumnBase *column) const override;
    bool isHorizontalResizable(GridColumnBase *column) const override;
    bool checkHorSizing(GridColumnBase *column) const override;
    bool checkVerSizing(const GridColumnBase *column) const;

    bool headerGroupsVisible() const override;
    bool headerIgnoresRowSpanForCells() const override;
    // The layout document: the bands before the columns, and each column's
    // band, row and row span after its table data. Loading arranges the
    // bands that exist; it makes and deletes none.
    bool saveLayoutToXML(IXmlStreamWriter *writer, GridBase::SaveOption options) override;
    bool loadLayoutFromXML(IXmlStreamReader *reader) override;
    bool saveTableColumnLayout(const GridColumn *column, IXmlStreamWriter *writer) override;
    bool loadTableColumnLayout(GridColumn *column, IXmlStreamReader *reader) override;

    // A column added one by one belongs to no band: it shows once a band
    // takes it.
    GridBandedTableColumn *addColumn(int modelColumn, const QString &caption = QString());
    GridBandedTableColumn *addColumn(const QString &modelColumnName, const QString &caption = QString());

    // Bands, in the order they were made (their index).
    GridTableBand *addBand(const QString &caption);
    // Deletes the band; its child bands go to the end of the top level and
    // its columns, which stay, into the first bottom band.
    void removeBand(int index);
    void removeBands();
    int bandCount() const;
    const QList<GridTableBand *> &bands() const;
    GridTableBand *getBand(int index) const;
    int getBandIndex(const GridTableBand *band) const;
    // The top-level bands in header order.
    QList<GridTableBand *> rootBands() const;
    // The outermost band above a column or band (a root band is its own);
    // null for a column without a band.
    GridTableBand *getRootBand(const GridColumnBase *column) const;

    // Drops of a dragged band or column: the band as a new level above
    // (ColumnMovePosition::PreviousRowPosition) or below (NextRowPosition)
    // the band at bandIndex; the column into a new row of its band.
    void createBandRow(GridTableBand *band, int bandIndex, ColumnMovePosition position);
    void createColumnRow(int row, GridBandedTableColumn *column);
    void setColumnRowIndex(GridBandedTableColumn *column, int rowIndex);

    GridBandedTableViewOptions *bandedOptions() const;

protected:
    explicit GridBandedTableView(GridBase *grid);
    GridColumnBase *createColumn(int modelColumn, const QString &caption) override;
    bool hasVisibleParent(const GridColumnBase *column) const override;

private:
    friend class GridTableBand;
    // A band deleted behind the view's back leaves its list.
    void bandDeleted(GridTableBand *band);
    ZVL_DECLARE_PRIVATE(GridBandedTableView)
};

// The banded table turned by 90 degrees: records are columns, fields rows.
class ZARVEL_GRID_EXPORT GridBandedTableViewVertical : public GridBandedTableView
{
    Q_OBJECT
public:
    static GridBandedTableViewVertical *create(GridBase *grid);

protected:
    explicit GridBandedTableViewVertical(GridBase *grid);
};

// A band: a header cell over columns or over other bands. The view owns it.
class ZARVEL_GRID_EXPORT GridTableBand : public GridColumnBase
{
    Q_OBJECT
public:
    GridTableBand(GridBandedTableView *view, const QString &caption);
    ~GridTableBand() override;

    void initStyleOption(GridHeaderStyleOption *option) const override;
    // A band header does not sort: a click on it does nothing.
    void click(QMouseEvent *event) override;
    QString getToolTipText() const override;

    GridBandedTableView *view() const;
    GridTableBand *parentBand() const;
    bool isRootBand() const;
    // The index of the parent band, -1 at the top level.
    int bandIndex() const;
    // Under the band of that index; an index with no band: the top level.
    void setBandIndex(int index);
    int depth() const;
    bool isBottomBand() const;
    // Whether band is this band or one above it.
    bool isDescendant(GridTableBand *band) const;
    // The child bands in header order; empty for a bottom band.
    QList<GridTableBand *> bands() const;
    // The columns of a bottom band, whatever their rows; empty otherwise.
    QList<GridBandedTableColumn *> columns() const;
    // The band that holds a band or banded column; null for anything else.
    static GridTableBand *getParentBand(const GridColumnBase *column);

public Q_SLOTS:
    void bestFit(Zarvel::BestFitMode mode = Zarvel::FitToHeader);
};

// A column of a banded view: it stands in a row of its band.
class ZARVEL_GRID_EXPORT GridBandedTableColumn : public GridTableColumn
{
    Q_OBJECT
public:
    GridBandedTableColumn(GridBandedTableView *view, int modelColumn, const QString &caption);
    ~GridBandedTableColumn() override;

    GridBandedTableView *view() const;
    GridTableBand *parentBand() const;
    int bandIndex() const;
    // Into the band of that index (its first bottom band when it holds
    // bands); an index with no band leaves the column without one.
    void setBandIndex(int index);
    // The row inside the band; -1 without a header item.
    int rowIndex() const;
    void setRowIndex(int index);
    bool isDescendant(GridTableBand *band) const;
    bool isVerSizingEnabled() const;
    void setVerSizingEnabled(bool enabled);

private:
    ZVL_DECLARE_PRIVATE(GridBandedTableColumn)
};

#endif // GRIDBANDEDTABLEVIEW_H
