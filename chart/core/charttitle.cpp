// SPDX-License-Identifier: MIT
#include "charttitle.h"
#include "charttitle_p.h"
#include "chart.h"
#include "chart_p.h"
#include "charttextpainter.h"
#include "charttheme.h"

#include <QtGui/qpainter.h>

// Docks a text at one side of a rectangle, cuts its room from that rectangle, then draws it and
// answers hit tests. The private object holds the settings and derives from them the side,
// alignment and angle to show, mirrored for a right to left chart. An item copies the text when it
// is created, but reads font, colour and side from the title at each use. calculateItem has to run
// before paint and hitTest, because it stores the anchor both of them use.
ChartTitlePrivate::~ChartTitlePrivate() = default;

ChartTitleItem *ChartTitlePrivate::createItem(GraphicsItem *parent)
{
    if (!visible)
        return nullptr;
    return new ChartTitleItem(owner, text, parent);
}

ChartTitle::DockPosition ChartTitlePrivate::shownDock() const
{
    // The stored dockPosition is not touched by the mirroring, so dockPosition() still returns
    // what the host set.
    if (!owner || !ChartPrivate::isRightToLeft(owner->chart()))
        return dockPosition;
    switch (dockPosition) {
    case ChartTitle::LeftDock:
        return ChartTitle::RightDock;
    case ChartTitle::RightDock:
        return ChartTitle::LeftDock;
    default:
        return dockPosition;
    }
}

Qt::Alignment ChartTitlePrivate::shownAlignment() const
{
    if (!owner || !ChartPrivate::isRightToLeft(owner->chart()))
        return alignment;
    // Whole flag values are compared: Qt::AlignLeft | Qt::AlignTop matches neither test and is
    // returned unchanged.
    if (alignment == Qt::AlignLeft)
        return Qt::AlignRight;
    if (alignment == Qt::AlignRight)
        return Qt::AlignLeft;
    return alignment;
}

// Built on shownDock(), so the text turns with its side: a LeftDock title on a right to left chart
// is shown at 90.
int ChartTitlePrivate::shownAngle() const
{
    switch (shownDock()) {
    case ChartTitle::LeftDock:
        return 270;
    case ChartTitle::RightDock:
        return 90;
    default:
        return 0;
    }
}

// The text extends inwards from its anchor: a top title lies below it, a left title to the right
// of it.
int ChartTitlePrivate::nearTextPosition() const
{
    switch (shownDock()) {
    case ChartTitle::TopDock:
        return ChartRotatedTextPainterNearLine::Bottom;
    case ChartTitle::BottomDock:
        return ChartRotatedTextPainterNearLine::Top;
    case ChartTitle::LeftDock:
        return ChartRotatedTextPainterNearLine::Right;
    case ChartTitle::RightDock:
    default:
        return ChartRotatedTextPainterNearLine::Left;
    }
}

// The anchor sits margin inside the docked edge, at the middle of the text along that edge. With
// remaining 400 x 300 at (0, 0), a margin of 5 and a text box 80 wide, a top title gets y = 5 and
// x = 0 + 40 + 5 = 45 at the start or 399 - 40 - 5 = 354 at the end, since QRect::right() is left
// + width - 1.
QPoint ChartTitlePrivate::calculateGeometryPoint(const QRect &remaining, const QRect &bounds,
                                                 const QRect &textRect) const
{
    const int m = margin;
    const double tw = textRect.width();
    const double th = textRect.height();
    const Qt::Alignment shown = shownAlignment();
    const bool centred = shown == Qt::AlignCenter;
    const bool start = shown == Qt::AlignLeft;
    const ChartTitle::DockPosition dock = shownDock();
    switch (dock) {
    case ChartTitle::LeftDock: {
        const int x = remaining.left() + m;
        // Centring uses bounds, not remaining, so titles placed earlier do not push this one off
        // the middle. The start is at the bottom, as text turned by 270 degrees reads upwards.
        const int y = centred ? int(bounds.top() + bounds.height() / 2.0)
                    : start   ? int(remaining.bottom() - th / 2 - m)
                              : int(remaining.top() + th / 2 + m);
        return QPoint(x, y);
    }
    case ChartTitle::RightDock: {
        const int x = remaining.right() - m;
        // At 90 degrees the text reads downwards, so start and end trade places compared with the
        // left dock.
        const int y = centred ? int(bounds.top() + bounds.height() / 2.0)
                    : start   ? int(remaining.top() + th / 2 + m)
                              : int(remaining.bottom() - th / 2 - m);
        return QPoint(x, y);
    }
    case ChartTitle::TopDock:
    case ChartTitle::BottomDock:
    default: {
        const int y = dock == ChartTitle::BottomDock ? remaining.bottom() - m : remaining.top() + m;
        const int x = centred ? int(bounds.left() + bounds.width() / 2.0)
                    : start   ? int(remaining.left() + tw / 2 + m)
                              : int(remaining.right() - tw / 2 - m);
        return QPoint(x, y);
    }
    }
}

ChartTitlePrivate *ChartTitlePrivate::get(const ChartTitle *title)
{
    return title ? const_cast<ChartTitlePrivate *>(title->d_func()) : nullptr;
}

ChartTitle::ChartTitle(QObject *parent)
    : ChartObject(parent)
    , zvl_d_ChartTitle(new ChartTitlePrivate)
{
    Q_D(ChartTitle);
    // Until this is set, the shown side and alignment are the stored ones, without mirroring.
    d->owner = this;
}

ChartTitle::~ChartTitle() = default;

QString ChartTitle::text() const { Q_D(const ChartTitle); return d->text; }
void ChartTitle::setText(const QString &text) { Q_D(ChartTitle); d->text = text; chartUpdate(UpdateView); }
QFont ChartTitle::font() const { Q_D(const ChartTitle); return d->font; }
void ChartTitle::setFont(const QFont &font) { Q_D(ChartTitle); d->font = font; chartUpdate(UpdateView); }

QColor ChartTitle::textColor() const
{
    Q_D(const ChartTitle);
    if (d->textColor.isValid())
        return d->textColor;
    const ChartTheme *theme = ChartTheme::themeTopParent(this);
    return theme ? theme->frameTheme()->getTitleTheme()->textColor : QColor(Qt::black);
}

void ChartTitle::setTextColor(const QColor &color) { Q_D(ChartTitle); d->textColor = color; chartUpdate(UpdateView); }
ChartTitle::DockPosition ChartTitle::dockPosition() const { Q_D(const ChartTitle); return d->dockPosition; }
void ChartTitle::setDockPosition(DockPosition p) { Q_D(ChartTitle); d->dockPosition = p; chartUpdate(UpdateView); }
int ChartTitle::indent() const { Q_D(const ChartTitle); return d->indent; }
void ChartTitle::setIndent(int indent) { Q_D(ChartTitle); d->indent = indent; chartUpdate(UpdateView); }
Qt::Alignment ChartTitle::alignment() const { Q_D(const ChartTitle); return d->alignment; }
void ChartTitle::setAlignment(Qt::Alignment a) { Q_D(ChartTitle); d->alignment = a; chartUpdate(UpdateView); }
bool ChartTitle::antialiasing() const { Q_D(const ChartTitle); return d->antialiasing; }
void ChartTitle::setAntialiasing(bool on) { Q_D(ChartTitle); d->antialiasing = on; chartUpdate(UpdateView); }
bool ChartTitle::isVisible() const { Q_D(const ChartTitle); return d->visible; }

void ChartTitle::setVisible(bool visible)
{
    Q_D(ChartTitle);
    // An unchanged value stops here, so two objects that set each other's visibility through
    // visibleChanged do not loop.
    if (visible == d->visible)
        return;
    d->visible = visible;
    Q_EMIT visibleChanged(visible);
    chartUpdate(UpdateView);
}

int ChartTitle::textAngle() const
{
    Q_D(const ChartTitle);
    return d->shownAngle();
}

// ---------------------------------------------------------------------------

namespace {
// Measuring, drawing and hit testing share this one set-up, so the box that was measured matches
// the one drawn. The title must not be null; the callers test m_title first.
ChartRotatedTextPainterNearLine textPainter(const ChartTitle *title, const QString &text, const QPoint &base)
{
    const ChartTitlePrivate *d = ChartTitlePrivate::get(title);
    return ChartRotatedTextPainterNearLine(text, d->font, d->antialiasing, base,
                                           ChartRotatedTextPainterNearLine::NearTextPosition(d->nearTextPosition()),
                                           float(title->textAngle()));
}
} // namespace

ChartTitleItem::ChartTitleItem(ChartTitle *title, QString &text, GraphicsItem *parent)
    : GraphicsItem(parent)
    , m_text(text)
    , m_title(title)
{
}

ChartTitleItem::~ChartTitleItem() = default;

void ChartTitleItem::calculateItem(const QRect &bounds, QRect &remaining)
{
    if (!m_title)
        return;
    const ChartTitlePrivate *d = ChartTitlePrivate::get(m_title);
    ChartRotatedTextPainterNearLine painter = textPainter(m_title, m_text, QPoint(0, 0));
    // Only the size of the box is used, so the painter can stand at (0, 0) while the anchor is
    // still unknown.
    const QRect textRect = painter.roundedBounds();
    const ChartTitle::DockPosition dock = d->shownDock();
    const bool vertical = dock == ChartTitle::LeftDock || dock == ChartTitle::RightDock;
    const int extent = vertical ? textRect.width() : textRect.height();
    // Has to come before remaining is cut, or the title would be placed beyond its own room.
    m_anchor = d->calculateGeometryPoint(remaining, bounds, textRect);
    switch (dock) {
    case ChartTitle::TopDock:
        // A title 24 high with an indent of 3 moves a top of 0 to 27, where the next top title
        // starts.
        remaining.setTop(remaining.top() + extent + d->indent);
        break;
    case ChartTitle::BottomDock:
        remaining.setBottom(remaining.bottom() - extent + d->indent);
        break;
    case ChartTitle::LeftDock:
        remaining.setLeft(remaining.left() + extent + d->indent);
        break;
    case ChartTitle::RightDock:
        remaining.setRight(remaining.right() - extent + d->indent);
        break;
    }
}

void ChartTitleItem::paint(QPainter *p)
{
    if (!m_title)
        return;
    ChartRotatedTextPainterNearLine painter = textPainter(m_title, m_text, m_anchor);
    painter.drawBoundedText(p, m_title->textColor());
}

bool ChartTitleItem::hitTest(const QPoint &point, ChartHitInfo *hitInfo, unsigned long flags)
{
    if (!m_title || !(flags & ChartHitInfo::HitTitle))
        return false;
    ChartRotatedTextPainterNearLine painter = textPainter(m_title, m_text, m_anchor);
    // The whole box counts as a hit, gaps between letters included; hitInfo is left untouched on a
    // miss.
    if (!painter.roundedBounds().contains(point))
        return false;
    hitInfo->m_hitInfo = ChartHitInfo::HitTitle;
    return true;
}
