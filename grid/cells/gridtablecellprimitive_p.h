// SPDX-License-Identifier: MIT
#ifndef GRIDTABLECELLPRIMITIVE_P_H
#define GRIDTABLECELLPRIMITIVE_P_H

#include "gridtablecellprimitive.h"

#include <effectsettings.h>
#include <gridcolumn.h>

#include <QtCore/qlist.h>
#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qpointer.h>

#include <memory>

class GridTableCellPrimitiveAbstractPrivate
{
    Q_DECLARE_PUBLIC(GridTableCellPrimitiveAbstract)
public:
    explicit GridTableCellPrimitiveAbstractPrivate(GridTableCellPrimitiveAbstract *q)
        : q_ptr(q)
    { }

    GridTableCellPrimitiveAbstract *q_ptr;
    GridViewBase *view = nullptr;
    // The column may be deleted behind its view's back.
    QPointer<const GridColumn> column;
    GridCellRowItem *rowItem = nullptr;
    bool dataDirty = true;
    // A load of the value is posted and has not run yet; a paint found the
    // value missing.
    bool loadQueued = false;
    bool loadForPaint = false;
    // The data changed since the cell last painted: the next paint may fade.
    bool fadeDue = true;
    bool restartFade = false;
    bool fadeAllowed = true;
    // Cleared by the destructor: the host asked for a cell's text while it
    // paints may take the cell away.
    std::shared_ptr<bool> painting = std::make_shared<bool>(true);
};

class GridTableCellPrimitivePrivate
{
    Q_DECLARE_PUBLIC(GridTableCellPrimitive)
public:
    explicit GridTableCellPrimitivePrivate(GridTableCellPrimitive *q)
        : q_ptr(q)
    { }

    GridTableCellPrimitive *q_ptr;
    int extraLeftIndent = 0;
    bool gridLinesByRow = false;
    // While a key is handed to the hosted widget: 1, and 2 once Qt has
    // brought it back through the widget's parents.
    int forwardingKey = 0;
    GridEditor *editor = nullptr;
    // The model cell the editor went into edit mode on: a row removed or
    // moved under it must not leave what was typed over another row.
    QPersistentModelIndex editedIndex;
    bool editBound = false;
    EffectSettings effectSettings;
    QList<GridTableCellButtonGraphic *> buttons;
    // Cleared by the destructor: a button-state handler may drop the cell.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

#endif // GRIDTABLECELLPRIMITIVE_P_H
