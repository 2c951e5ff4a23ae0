// SPDX-License-Identifier: MIT
#ifndef GRIDFILTERPANELPRIMITIVE_H
#define GRIDFILTERPANELPRIMITIVE_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/gridfieldchooserprimitive.h>
#include <ZarvelGrid/gridshadebuttonprimitive.h>

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>

#include <memory>

class GridCheckBoxPrimitive;
class GridFilterHistory;
class GridViewBase;
class GridFilterPanelPrimitivePrivate;
class FilterHistoryPopupPrimitivePrivate;

// The pin that switches the filter panel's auto-hide; it paints only its
// icon, pinned while the panel stays open.
class ZARVEL_GRID_EXPORT GridPinButtonPrimitive : public GridShadeButtonPrimitive
{
    Q_OBJECT
public:
    GridPinButtonPrimitive(GridViewBase *view, GraphicPrimitive *parent);
    ~GridPinButtonPrimitive() override;

    QSize sizeHint() override;
    void paintEvent(QPainter &painter) override;

private:
    QPointer<GridViewBase> m_view;
};

// The cross of the filter history popup: it hides the popup.
class ZARVEL_GRID_EXPORT GridFilterHistoryCloseButtonPrimitive : public GridCloseButtonPrimitive
{
    Q_OBJECT
public:
    explicit GridFilterHistoryCloseButtonPrimitive(GraphicPrimitive *parent);

protected:
    void doClick(QMouseEvent *event) override;
};

// The recent filters as buttons, oldest first, in a balloon pointing down at
// the filter panel; a click makes that filter the view's again.
class ZARVEL_GRID_EXPORT FilterHistoryPopupPrimitive : public QObject, public GridWinShadowedPrimitive
{
    Q_OBJECT
public:
    FilterHistoryPopupPrimitive(GraphicPrimitive *parent, GridViewBase *view, GridFilterHistory *history);
    ~FilterHistoryPopupPrimitive() override;

    int itemIndent() const;
    QFont getTitleFont() const;
    int getTopOffset() const;
    const QList<GridPushButtonPrimitive *> &items() const;
    GridCloseButtonPrimitive *closeButton() const;

    void updateLayout() override;
    QSize sizeHint() override;
    void paintBackground(QPainter &painter) override;

public Q_SLOTS:
    void itemClicked();
    void fillItems();

private:
    ZVL_DECLARE_PRIVATE(FilterHistoryPopupPrimitive)
};

// The strip at the bottom of a filtered view: the auto-hide pin, the box
// that switches the filter on and off, the filter's text (opening the
// history), "Edit Filter" and the cross that removes the filter, over a
// status line with the row counts.
class ZARVEL_GRID_EXPORT GridFilterPanelPrimitive : public QObject, public GraphicPrimitive
{
    Q_OBJECT
public:
    GridFilterPanelPrimitive(GraphicPrimitive *parent, GridViewBase *view);
    ~GridFilterPanelPrimitive() override;

    void setFilterText(const QString &text);
    void setFilterChecked(bool checked);
    void setFilterStatus(int rows, int filtered, int conditions);
    QString filterStatus() const;
    void setHistoryWindowVisible(bool visible);
    void updateHistoryPopupLayout();

    GridCheckBoxPrimitive *activeCheckBox() const;
    GridShadeButtonPrimitive *filterTextButton() const;
    GridPinButtonPrimitive *pinButton() const;
    GridPushButtonPrimitive *editButton() const;
    GridCloseButtonPrimitive *closeButton() const;
    FilterHistoryPopupPrimitive *historyPopup() const;

    QSize sizeHint() override;
    void updateLayout() override;
    void paintEvent(QPainter &painter) override;
    void mouseOverEvent(const QPoint &pos) override;
    void mouseOutEvent() override;
    void resizeEvent(const QRect &rect) override;

public Q_SLOTS:
    void checkFilterActive(bool checked);
    void filterTextClicked();
    void closeFilterClicked();
    void autoHideClicked();
    void editFilterClicked();

private:
    ZVL_DECLARE_PRIVATE(GridFilterPanelPrimitive)
};

#endif // GRIDFILTERPANELPRIMITIVE_H
