// SPDX-License-Identifier: MIT
#ifndef GRIDCOLUMN_P_H
#define GRIDCOLUMN_P_H

#include "gridcolumn.h"
#include "gridcolumneditor.h"
#include "gridviewbase.h"

#include <gridglobal.h>
#include <gridviewprimitivebase.h>

#include <QtCore/qpointer.h>

#include <graphicprimitive.h>

class GridColumnBasePrivate
{
    Q_DECLARE_PUBLIC(GridColumnBase)
public:
    static GridColumnBasePrivate *get(const GridColumnBase *column)
    {
        return const_cast<GridColumnBase *>(column)->d_func();
    }

    GridColumnBase *q_ptr = nullptr;
    bool visible = true;
    int cachedIndex = -1;
    Zarvel::ItemPosition fixedPosition = Zarvel::AtNone;
    // The view may go first (a grid deleted with its columns); the column
    // then has nobody left to tell.
    QPointer<GridViewBase> view;
    QString caption;
    QString htmlCaption;
    bool captionVisible = true;
    QString toolTip;
    QIcon icon;
    QFont font;
    QPen pen;
    Qt::Alignment textAlignment = Qt::AlignRight | Qt::AlignVCenter;
    Qt::Alignment iconAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::TextElideMode textElideMode = Qt::ElideRight;
    Qt::Orientation textOrientation = Qt::Horizontal;
    QColor decorationColor = Qt::transparent;
    QList<QAction *> actions;
    // The host may delete its editor while the column still shows it.
    QPointer<GridColumnEditor> columnEditor;
    bool hidingEnabled = true;
    bool movingEnabled = true;
    bool horSizingEnabled = true;
    bool autoWidth = true;
    int minWidth = ZvlGridMinTableColumnWidth;
    int maxWidth = ZvlGridMaxTableColumnWidth;
    // The width of a column that no header holds (one made without a view).
    int width = ZvlGridDefColumnWidth;
    bool menuButtonVisible = false;
    // The column's header in the current layout, made by the header panel.
    // Its primitive tree may delete it first (the layout going): the header
    // then clears this itself.
    GraphicPrimitive *header = nullptr;

    static GraphicPrimitive *columnPrimitive(const GridColumnBase *column)
    {
        return column ? get(column)->header : nullptr;
    }
    // Deletes the header the column had; null leaves it without one.
    static void setColumnPrimitive(GridColumnBase *column, GraphicPrimitive *primitive)
    {
        if (!column)
            return;
        GridColumnBasePrivate *d = get(column);
        GraphicPrimitive *old = d->header;
        d->header = primitive;
        if (old != primitive)
            delete old;
    }

    // What the header shows of the column changed; its size did not.
    void columnChanged()
    {
        GridViewBase *v = view;
        if (v && v->layout() && !v->isDestroying())
            v->layout()->columnChanged(q_func());
    }

    // Runs the change inside the view's bracket, so changes made together
    // are laid out once.
    template<class F>
    void bracket(F &&change)
    {
        GridViewBase *v = view;
        if (!v) {
            change();
            return;
        }
        v->beginUpdate();
        change();
        v->markColumnsChanged();
        v->endUpdate();
    }
};

// The column's repository when it has one; unlike editorRepository() it
// never makes one.
GridEditorRepository *zvl_column_existing_repository(const GridColumn *column);

class GridFilterValueCondition;
class GridColumnFilterPopupInterface;

// The column's value filter and its filter popup, for the popup that edits
// them and the view that joins them into its filter.
class ZARVEL_GRID_EXPORT GridColumnFilterAccess
{
public:
    // Null when the column is not filtered by value.
    static GridFilterValueCondition *valueCondition(const GridColumn *column);
    // The column's value filter, made for the view's filter when missing.
    static GridFilterValueCondition *ensureValueCondition(GridColumn *column);
    static void deleteValueCondition(GridColumn *column);
    // The kept popup, or null.
    static QWidget *filterPopup(const GridColumn *column);
    // The popup is deleted from the event loop (it may be running one of
    // its own slots) and the next opening makes a fresh one.
    static void releaseFilterPopup(GridColumn *column);
};

#endif // GRIDCOLUMN_P_H
