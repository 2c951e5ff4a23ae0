// SPDX-License-Identifier: MIT
#include "grideditorbutton.h"

#include <gridbase.h>
#include <gridcellpaint.h>
#include <gridcolumn.h>
#include <gridthememanager.h>

#include <paintinghelpers_p.h>

#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>

// Draws a flat button whose background follows mouse and press state and whose shades come from
// the theme of the grid around it. paintEvent asks getButtonPalette for the colors, picks one,
// lets paintTexture lay it down and then puts icon and text on top. autoRaise matters only while
// the mouse is elsewhere: the background is then left out.
class GridEditorButtonPrivate
{
    Q_DECLARE_PUBLIC(GridEditorButton)
public:
    GridEditorButton *q_ptr = nullptr;
    bool autoRaise = false;
};

GridEditorButton::GridEditorButton(QWidget *parent)
    : QAbstractButton(parent)
    , zvl_d_GridEditorButton(new GridEditorButtonPrivate)
{
    Q_D(GridEditorButton);
    d->q_ptr = this;
    setMouseTracking(true);
}

GridEditorButton::~GridEditorButton() = default;

bool GridEditorButton::autoRise() const
{
    Q_D(const GridEditorButton);
    return d->autoRaise;
}

void GridEditorButton::setAutoRaise(bool autoRaise)
{
    Q_D(GridEditorButton);
    if (d->autoRaise == autoRaise)
        return;
    d->autoRaise = autoRaise;
    update();
}

// An icon adds a square of the text's height plus the gap of 5 that paintEvent also uses: a hint
// of 60 by 20 becomes 85 by 20.
QSize GridEditorButton::sizeHint() const
{
    QSize hint = zvl_get_column_sizeHint(this, nullptr, font(), 1.0, text(), nullptr);
    if (!icon().isNull())
        hint.rwidth() += hint.height() + 5;
    return hint;
}

QPalette GridEditorButton::getButtonPalette() const
{
    QPalette palette = this->palette();
    // The nearest grid among the ancestors decides. Setting a role without a group fills all color
    // groups, so the theme's current shade also serves the disabled and inactive button. Without a
    // grid the widget's own palette is returned unchanged.
    for (const QWidget *w = parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (qobject_cast<const GridBase *>(w) == nullptr)
            continue;
        const QPalette &shade = GridBase::themeManager()->shadePalette();
        for (QPalette::ColorRole role : {QPalette::Mid, QPalette::Light, QPalette::Dark})
            palette.setBrush(role, QBrush(shade.color(QPalette::Current, role)));
        break;
    }
    return palette;
}

void GridEditorButton::paintTexture(QPainter &painter, const QColor &color, const QRect &rect)
{
    // The plain fill is the fallback for when the helper reports that it drew no texture.
    if (!zvl_draw_tinted_texture(&painter, rect, QPixmap(QStringLiteral(":res/grid_glass_bg.png")), color, 6, 6, 5, 5))
        painter.fillRect(rect, color);
}

void GridEditorButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    Q_D(GridEditorButton);
    const QPalette palette = getButtonPalette();
    QPainter painter(this);
    painter.save();
    QColor color;
    // The pressed shade needs the mouse over the button: if it is dragged off while held down, the
    // resting color returns.
    if (underMouse())
        color = palette.color(isDown() ? QPalette::Dark : QPalette::Light);
    else
        color = d->autoRaise ? QColor(Qt::transparent) : palette.color(QPalette::Mid);
    if (color != QColor(Qt::transparent))
        paintTexture(painter, color, rect());

    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    // The icon is as high as the area inside the margin: a button 24 high with margin 4 gets an
    // icon of 16 by 16.
    const QRect r = rect().adjusted(margin, margin, -margin, -margin);
    painter.setFont(font());
    painter.setOpacity(1.0);
    painter.setPen(palette.color(QPalette::ButtonText));
    zvl_paint_icon_and_text(painter, Qt::LeftToRight, palette, r, icon(), QSize(r.height(), r.height()), true,
                            Qt::AlignLeft | Qt::AlignVCenter, text(), Qt::AlignHCenter | Qt::AlignVCenter,
                            Qt::ElideRight, 5, nullptr, QString(), Qt::CaseInsensitive);
    painter.restore();
}
