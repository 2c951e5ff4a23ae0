// SPDX-License-Identifier: MIT
#include "gridcontextmenu.h"

#include <graphiccontrol.h>
#include <graphicprimitive.h>

#include <QtCore/qpointer.h>

// Keeps the primitive a popup menu was opened on and hands it out only while it can still be
// found. Showing the menu stores the primitive with its control; each later query walks that
// control's tree again.
class GridContextMenuPrivate
{
public:
    GraphicPrimitive *hit = nullptr;
    // Primitives are no QObjects: the one hit counts only while its
    // control still holds it in its tree.
    QPointer<GraphicControl> control;
};

namespace
{
// Compares addresses only, so wanted is never dereferenced and may already be deleted.
bool inTree(const GraphicPrimitive *node, const GraphicPrimitive *wanted)
{
    if (!node)
        return false;
    if (node == wanted)
        return true;
    for (const GraphicPrimitive *child : node->childrenGP()) {
        if (inTree(child, wanted))
            return true;
    }
    return false;
}
} // namespace

GridContextMenu::GridContextMenu(QWidget *parent)
    : PopupMenu(parent)
    , zvl_d_GridContextMenu(std::make_unique<GridContextMenuPrivate>())
{ }

GridContextMenu::~GridContextMenu() = default;

void GridContextMenu::show(int x, int y, GraphicPrimitive *hit)
{
    setHit(hit);
    move(x, y);
    PopupMenu::show();
}

GraphicPrimitive *GridContextMenu::hit() const
{
    Q_D(const GridContextMenu);
    // The control is tested first: its QPointer turns null on destruction, and rootPrimitive()
    // needs a live control.
    if (!d->hit || !d->control || !inTree(d->control->rootPrimitive(), d->hit))
        return nullptr;
    return d->hit;
}

void GridContextMenu::setHit(GraphicPrimitive *hit)
{
    Q_D(GridContextMenu);
    d->hit = hit;
    d->control = hit ? hit->control() : nullptr;
}
