// SPDX-License-Identifier: MIT
#ifndef GRIDBANDEDTABLEVIEWOPTIONS_H
#define GRIDBANDEDTABLEVIEWOPTIONS_H

#include <ZarvelGrid/gridviewoptions.h>

#include <QtGui/qfont.h>
#include <QtGui/qpen.h>

#include <memory>

class GridBandedTableView;
class GridBandedTableViewOptionsPrivate;

// The options only banded views have: the band header, its quick
// customization, band sizing, moving and hiding, and the band font, pen and
// height.
class ZARVEL_GRID_EXPORT GridBandedTableViewOptions : public GridViewOptionsAbstract
{
    Q_OBJECT
public:
    explicit GridBandedTableViewOptions(GridBandedTableView *view);
    ~GridBandedTableViewOptions() override;

    // The banded options of a banded view, null for any other view.
    static GridBandedTableViewOptions *get(GridViewBase *view);

    void updateOptions(Changes changes) override;

    bool bandsHeader() const;
    void setBandsHeader(bool visible);
    bool bandsQuickMenuVisible() const;
    void setBandsQuickMenuVisible(bool visible);
    bool bandsQuickCustomization() const;
    void setBandsQuickCustomization(bool enabled);
    QString bandsQuickCustomizationToolTip() const;
    void setBandsQuickCustomizationToolTip(const QString &toolTip);
    bool bandHeaderHints() const;
    void setBandHeaderHints(bool enabled);
    int bandsQuickCustomizationMaxDropDownCount() const;
    void setBandsQuickCustomizationMaxDropDownCount(int count);
    bool isBandHidingEnabled() const;
    void setBandHidingEnabled(bool enabled);
    bool isBandMovingEnabled() const;
    void setBandMovingEnabled(bool enabled);
    bool changeNestedBandOnMoving() const;
    void setChangeNestedBandOnMoving(bool enabled);
    bool changeColumnRowOnMoving() const;
    void setChangeColumnRowOnMoving(bool enabled);
    bool isColumnVerSizingEnabled() const;
    void setColumnVerSizingEnabled(bool enabled);
    bool isBandHorSizingEnabled() const;
    void setBandHorSizingEnabled(bool enabled);
    // Until a pen is set, the bands draw with the columns' pen.
    QPen bandPen() const;
    void setBandPen(const QPen &pen);
    QFont bandFont() const;
    void setBandFont(const QFont &font);
    // -1: the style's height.
    int bandHeight() const;
    void setBandHeight(int height);
    bool ignoreRowSpanForCells() const;
    void setIgnoreRowSpanForCells(bool ignore);

private:
    void requestLayout();
    ZVL_DECLARE_PRIVATE(GridBandedTableViewOptions)
};

#endif // GRIDBANDEDTABLEVIEWOPTIONS_H
