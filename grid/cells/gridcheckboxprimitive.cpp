// SPDX-License-Identifier: MIT
#include "gridcheckboxprimitive.h"

#include <graphiccontrol.h>
#include <gridbase.h>
#include <gridcheckbox.h>

#include <QtCore/qpointer.h>

// Shows a GridCheckBox widget as a primitive. The constructor creates the box and hands it to the
// base class, the setters pass values on while it exists, and the destructor takes it back and
// deletes it. The control may delete the box first, so it is held by a guarded pointer. Hover is
// passed on to the parent primitive.
class GridCheckBoxPrimitivePrivate
{
    Q_DECLARE_PUBLIC(GridCheckBoxPrimitive)
public:
    explicit GridCheckBoxPrimitivePrivate(GridCheckBoxPrimitive *q)
        : q_ptr(q)
    { }

    GridCheckBoxPrimitive *q_ptr;
    // Hosted as a child of the control, which deletes it with its
    // children when it goes first.
    QPointer<GridCheckBox> checkBox;
};

static GridBase *owningGrid(const GraphicControl *control)
{
    // The search starts above the control; with no grid there the box is created without a parent.
    for (QWidget *w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *grid = qobject_cast<GridBase *>(w))
            return grid;
    }
    return nullptr;
}

GridCheckBoxPrimitive::GridCheckBoxPrimitive(GraphicPrimitive *parent, bool styled)
    : EmbedGraphicPrimitive(parent)
    , zvl_d_GridCheckBoxPrimitive(std::make_unique<GridCheckBoxPrimitivePrivate>(this))
{
    Q_D(GridCheckBoxPrimitive);
    auto *box = new GridCheckBox(owningGrid(control()));
    if (!styled) {
        box->setAppearance(GridCheckBox::CheckBoxAppearance);
        box->setMouseOverPaintEnabled(false);
    }
    box->setAttribute(Qt::WA_NoSystemBackground);
    d->checkBox = box;
    setWidget(box);
}

GridCheckBoxPrimitive::~GridCheckBoxPrimitive()
{
    Q_D(GridCheckBoxPrimitive);
    // The base class lets go of the box before it is deleted. If the control already deleted it,
    // the pointer is null and the delete does nothing.
    setWidget(nullptr);
    delete d->checkBox.data();
}

GridCheckBox *GridCheckBoxPrimitive::checkBox() const
{
    Q_D(const GridCheckBoxPrimitive);
    return d->checkBox;
}

void GridCheckBoxPrimitive::setText(const QString &text)
{
    if (GridCheckBox *box = checkBox())
        box->setText(text);
}

void GridCheckBoxPrimitive::setChecked(bool checked)
{
    if (GridCheckBox *box = checkBox())
        box->setChecked(checked);
}

bool GridCheckBoxPrimitive::isChecked() const
{
    const GridCheckBox *box = checkBox();
    return box && box->isChecked();
}

void GridCheckBoxPrimitive::setFont(const QFont &font)
{
    if (GridCheckBox *box = checkBox())
        box->setFont(font);
}

void GridCheckBoxPrimitive::mouseOverEvent(const QPoint &pos)
{
    EmbedGraphicPrimitive::mouseOverEvent(pos);
    // Translates to the parent's coordinates: (3, 2) in a box at (10, 5), with parent borders of
    // 1, becomes (14, 8).
    if (GraphicPrimitive *parent = parentGP())
        parent->mouseOverEvent(pos + rect().topLeft() + QPoint(parent->borderLeft(), parent->borderTop()));
}

void GridCheckBoxPrimitive::mouseOutEvent()
{
    EmbedGraphicPrimitive::mouseOutEvent();
    if (GraphicPrimitive *parent = parentGP())
        parent->mouseOutEvent();
}
