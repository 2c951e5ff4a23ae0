// SPDX-License-Identifier: MIT
#ifndef GRIDCOLUMNQUICKBUTTONPRIMITIVE_H
#define GRIDCOLUMNQUICKBUTTONPRIMITIVE_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/graphicprimitive.h>
#include <ZarvelGrid/gridrow.h>

#include <ZarvelBase/scrollwidgetbar.h>

#include <QtCore/qpointer.h>
#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qwidget.h>

class GridColumnBase;
class GridColumnCustomizationBar;
class GridTableColumnFrozenPlaceButtonPrimitive;
class GridTableHeaderPanelPrimitive;
class GridTableQuickSelectButtonPrimitive;
class GridViewBase;

// One row of the quick customization list: shows or hides its column.
class ZARVEL_GRID_EXPORT GridColumnCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit GridColumnCheckBox(GridColumnBase *column);
    GridColumnBase *column() const;

private:
    QPointer<GridColumnBase> m_column;
};

// The scrolling list of the quick customization popup.
class ZARVEL_GRID_EXPORT GridColumnCustomizationBar : public ScrollWidgetBar
{
    Q_OBJECT
public:
    explicit GridColumnCustomizationBar(QWidget *parent);
    // Brings every box in line with its column: caption, shown, and whether
    // the user may hide it.
    void synchColumns();
};

// The popup that lists the view's columns (or its bands) with a check box
// each, under two links that show or hide them all.
class ZARVEL_GRID_EXPORT GridColumnsQuickCustomization : public QWidget
{
    Q_OBJECT
public:
    explicit GridColumnsQuickCustomization(GridViewBase *view, bool bands = false);
    ~GridColumnsQuickCustomization() override;

    GridViewBase *view() const;
    bool isBands() const { return m_bands; }
    GridColumnCustomizationBar *bar() const { return m_bar; }
    // The boxes in list order.
    QList<GridColumnCheckBox *> boxes() const;
    // Makes the list follow the view's columns and resizes the popup to it.
    void updateLayout();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void columnBoxClicked(bool checked);
    void selectClicked();
    void unselectClicked();
    void setAllShown(bool shown);

    QPointer<GridViewBase> m_view;
    GridColumnCustomizationBar *m_bar = nullptr;
    bool m_bands = false;
};

// The corner of a table header above the row headers: the pin place button,
// the select-all mark and the glyph that opens the columns list. A banded
// header stacks a second one above it, beside the band rows, whose glyph
// opens the bands list and which follows the band options only.
class ZARVEL_GRID_EXPORT GridColumnQuickButtonPrimitive : public GraphicPrimitive
{
public:
    explicit GridColumnQuickButtonPrimitive(GridTableHeaderPanelPrimitive *parent, bool bands = false);
    ~GridColumnQuickButtonPrimitive() override;

    void updateLayout() override;
    void paintEvent(QPainter &painter) override;
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;
    QSize sizeHint() override;
    void toolTipEvent(const QPoint &pos, QHelpEvent *event) override;

    void showCustomization(const QPoint &globalPos);
    void setDropDownCount(int count);
    // The corner's size for a row: its length is the row header's width.
    QSize quickRowButtonSizeHint(const GridRow &row);
    int buttonSize() const;
    GridColumnsQuickCustomization *popup() const { return m_popup; }
    GridTableColumnFrozenPlaceButtonPrimitive *frozenPlaceButton() const { return m_frozenPlace; }
    GridTableQuickSelectButtonPrimitive *selectButton() const { return m_select; }
    GridViewBase *view() const;
    bool isBands() const { return m_bands; }
    // Where the glyph that opens the list is drawn; empty when it is not.
    QRect glyphRect() const;

private:
    bool menuShown() const;
    // The kind's quick customization: the columns' or the bands'.
    bool customizationOn() const;
    int margin() const;

    GridTableHeaderPanelPrimitive *m_panel = nullptr;
    QPointer<GridColumnsQuickCustomization> m_popup;
    GridTableColumnFrozenPlaceButtonPrimitive *m_frozenPlace = nullptr;
    GridTableQuickSelectButtonPrimitive *m_select = nullptr;
    bool m_bands = false;
};

#endif // GRIDCOLUMNQUICKBUTTONPRIMITIVE_H
