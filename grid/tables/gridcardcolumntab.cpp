// SPDX-License-Identifier: MIT
#include "gridcardcolumntab.h"

#include <graphiccontrol.h>
#include <gridbase.h>
#include <gridcheckbox.h>
#include <gridcheckboxprimitive.h>
#include <gridcolumn.h>
#include <gridviewbase.h>

#include <QtWidgets/qstyle.h>

namespace
{
// Room between the box and the tab's right end, as in the header tabs.
constexpr int boxIndent = 5;

int headerMargin(const GraphicPrimitive *primitive)
{
    QWidget *control = primitive->control();
    return control ? control->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, control) : 0;
}
} // namespace

class GridCardColumnTabPrimitivePrivate
{
public:
    GridCheckBoxPrimitive *box = nullptr;
};

GridCardColumnTabPrimitive::GridCardColumnTabPrimitive(GraphicPrimitive *parent, GridColumnBase *column)
    : GridTabColumnPrimitiveBase(parent, column)
    , zvl_d_GridCardColumnTabPrimitive(std::make_unique<GridCardColumnTabPrimitivePrivate>())
{
    Q_D(GridCardColumnTabPrimitive);
    d->box = new GridCheckBoxPrimitive(this, false);
    if (GridCheckBox *box = d->box->checkBox())
    {
        // The box goes with the tab, and the connection with the box.
        QObject::connect(box, &QAbstractButton::clicked, box, [this](bool checked) { checkBoxClicked(checked); });
    }
    updateChecked();
}

GridCardColumnTabPrimitive::~GridCardColumnTabPrimitive() = default;

GridCheckBoxPrimitive *GridCardColumnTabPrimitive::checkBox() const
{
    Q_D(const GridCardColumnTabPrimitive);
    return d->box;
}

int GridCardColumnTabPrimitive::extraRightIndent() const
{
    Q_D(const GridCardColumnTabPrimitive);
    if (!d->box->visibility())
        return 0;
    const int width = d->box->rect().isEmpty() ? d->box->sizeHint().width() : d->box->width();
    return width + headerMargin(this);
}

void GridCardColumnTabPrimitive::updateLayout()
{
    Q_D(GridCardColumnTabPrimitive);
    GridTabColumnPrimitiveBase::updateLayout();
    // Placed left to right: the scene mirrors the tab's children itself.
    const QRect room = boundedRect().adjusted(0, 0, -boxIndent, 0);
    d->box->setRect(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignRight | Qt::AlignVCenter, d->box->sizeHint(), room));
    updateChecked();
}

void GridCardColumnTabPrimitive::updateChecked()
{
    Q_D(GridCardColumnTabPrimitive);
    GridViewBase *v = view();
    GridColumnBase *c = column();
    d->box->setChecked(v && c && v->isColumnVisible(c));
}

void GridCardColumnTabPrimitive::checkBoxClicked(bool checked)
{
    GridColumnBase *c = column();
    if (!c || !view()) {
        updateChecked();
        return;
    }
    // Shown or hidden, the view lays out and the chooser updates the box;
    // a host listening to the change may delete the tab meanwhile.
    const std::weak_ptr<int> alive = lifeToken();
    c->setVisible(checked);
    if (!alive.expired())
        updateChecked();
}
