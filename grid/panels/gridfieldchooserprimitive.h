// SPDX-License-Identifier: MIT
#ifndef GRIDFIELDCHOOSERPRIMITIVE_H
#define GRIDFIELDCHOOSERPRIMITIVE_H

#include <ZarvelGrid/graphicprimitive.h>
#include <ZarvelGrid/scrollablegraphicprimitive.h>
#include <ZarvelGrid/zarvelgrid_global.h>

#include <functional>
#include <memory>

class GridColumnBase;
class GridFieldChooserPanel;
class GridFieldChooserProvider;
class GridTabColumnPrimitiveBase;
class GridViewBase;
class GridFieldChooserPrimitivePrivate;
class GridFieldChooserPanelPrivate;

// A floating primitive that casts a soft shadow around itself; it does not
// scroll with its parent.
class ZARVEL_GRID_EXPORT GridWinShadowedPrimitive : public GraphicPrimitive
{
public:
    explicit GridWinShadowedPrimitive(GraphicPrimitive *parent);
    ~GridWinShadowedPrimitive() override;

    QRect clipRect() const override;
    void paintEvent(QPainter &painter) override;
    void paintBorder(QPainter &painter) override;
    virtual void paintBackground(QPainter &painter) = 0;

    void setWinVisible(bool visible);
    int shadowSize() const;
};

// The floating list of the columns a user may bring back into the header:
// one panel per field source of the view. A header dragged over it is
// hidden when released there; a tab dragged from it into the header shows
// its column at the drop place.
class ZARVEL_GRID_EXPORT GridFieldChooserPrimitive : public GridWinShadowedPrimitive
{
public:
    GridFieldChooserPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    ~GridFieldChooserPrimitive() override;

    void updateLayout() override;
    QSize sizeHint() override;
    void paintBackground(QPainter &painter) override;
    int checkDragDropEvent(const QPoint &pos, GridDragDropObject *object) override;

    void setFieldChooserVisible(bool visible);
    bool isFieldChooserVisible() const;
    void showDropTargetArea(bool shown);
    bool isDropTargetAreaShown() const;
    // Brings the panels' tabs in step with their sources' fields.
    void columnsUpdated();
    void updateSizeHint();
    int getPanelIndent() const;
    GridViewBase *view() const;
    // The panels in the order their sources come; the first lists the
    // first source (the columns).
    GridFieldChooserPanel *panel(int index) const;
    int panelCount() const;
    // On in the card view: every field is listed, shown or hidden, with a
    // tab the maker makes (one with a check box that shows or hides it);
    // without a maker the plain tabs are listed. A tab dropped among the
    // others moves its field there.
    using TabMaker = std::function<GridTabColumnPrimitiveBase *(GridFieldChooserPanel *, GridColumnBase *)>;
    void setVisualOrderControlEnabled(bool enabled);
    bool isVisualOrderControlEnabled() const;
    void setVisualOrderTabMaker(TabMaker maker);
    // A tab for the column in the kind the chooser's mode asks for.
    GridTabColumnPrimitiveBase *makeTab(GridFieldChooserPanel *panel, GridColumnBase *column) const;
    // Set when the group panel's field chooser button is hidden: the
    // chooser then carries a close button of its own.
    void setCloseButtonShown(bool shown);
    // In the chooser's own coordinates; empty while the button is hidden.
    QRect closeButtonRect() const;
    void mouseReleaseEvent(const QPoint &pos, QMouseEvent *event) override;
    // Expires with the chooser: its owner may find it deleted with the view
    // root, whose child it is.
    std::weak_ptr<int> lifetime() const;

private:
    ZVL_DECLARE_PRIVATE(GridFieldChooserPrimitive)
};

// One source's list of tabs inside the field chooser: the hidden fields (all
// of them under visual order control), in the source's order, with the source's title written upwards at the left.
// A list taller than the view has room for scrolls, by its bar or the wheel.
class ZARVEL_GRID_EXPORT GridFieldChooserPanel : public ScrollableGraphicPrimitive
{
public:
    GridFieldChooserPanel(GridFieldChooserPrimitive *parent, GridFieldChooserProvider *provider);
    ~GridFieldChooserPanel() override;

    void paintEvent(QPainter &painter) override;
    int checkDragDropEvent(const QPoint &pos, GridDragDropObject *object) override;

    void columnsUpdated();
    // Deletes every tab; the next columnsUpdated makes them anew.
    void clearTabs();
    void columnDestroying(GridColumnBase *column);
    // Lays out the tabs and answers the size the panel needs.
    QSize updateColumnViewLayout(const QSize &header);
    GridFieldChooserProvider *provider() const;
    GridFieldChooserPrimitive *fieldChooser() const;
    GridTabColumnPrimitiveBase *tabForColumn(const GridColumnBase *column) const;
    // The tabs shown, top to bottom.
    QList<GridTabColumnPrimitiveBase *> visibleTabs() const;
    bool isEmpty() const;
    QFont getTitleFont() const;
    QFont getDescriptionFont() const;

private:
    ZVL_DECLARE_PRIVATE(GridFieldChooserPanel)
};

#endif // GRIDFIELDCHOOSERPRIMITIVE_H
