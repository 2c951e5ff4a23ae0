// SPDX-License-Identifier: MIT
#include "roundicon.h"
#include "roundicon_p.h"

#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>

// Shows the middle of a picture as a square or a disc at any icon size. The icon passes a new
// engine to QIcon, which owns it from then on. The engine crops the picture once, on construction;
// each paint scales that crop to the room the margin leaves, and pixmap() goes through the same
// paint().
RoundIcon::RoundIcon(const QPixmap &picture, int margin, bool round)
    : QIcon(new RoundIconEngine(picture, margin, round))
{ }

RoundIconEngine::RoundIconEngine(const QPixmap &picture, int margin, bool round)
    : m_margin(margin)
    , m_round(round)
{
    // A null picture leaves m_picture null, which paint() takes as nothing to draw. A 100x60
    // picture is cut to the 60x60 square that starts at x = 20.
    if (!picture.isNull()) {
        const int side = qMin(picture.width(), picture.height());
        m_picture
            = picture.copy(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(side, side), picture.rect()));
    }
}

RoundIconEngine::~RoundIconEngine() = default;

QSize RoundIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    Q_UNUSED(mode);
    Q_UNUSED(state);
    // A margin larger than half the size leaves nothing to show, not a
    // negative size.
    const int side = qMax(0, qMin(size.width(), size.height()) - 2 * m_margin);
    return QSize(side, side);
}

void RoundIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    if (painter == nullptr || m_picture.isNull())
        return;
    const int side = qMin(rect.width(), rect.height());
    const QSize targetSize = actualSize(QSize(side, side), mode, state);
    if (targetSize.isEmpty())
        return;
    // In a 40x30 rectangle with margin 3, the side is 30 - 6 = 24 and the target starts at (8, 3).
    const QRect target = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, targetSize, rect);

    painter->save();
    // A pen would add an outline around the filled shape.
    painter->setPen(Qt::NoPen);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(m_picture.scaled(target.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The brush texture starts at the origin: move the origin to the target so
    // the picture lands inside the shape.
    painter->translate(target.topLeft());
    const QRect shape(QPoint(0, 0), target.size());
    if (m_round)
        painter->drawEllipse(shape);
    else
        painter->drawRect(shape);
    painter->restore();
}

QPixmap RoundIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    if (size.width() <= 0 || size.height() <= 0)
        return QPixmap();
    QPixmap result(size);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return result;
}

QIconEngine *RoundIconEngine::clone() const
{
    // The copy shares the cropped picture's data, so cloning neither crops nor copies pixels.
    return new RoundIconEngine(*this);
}

QString RoundIconEngine::iconName()
{
    return QIconEngine::iconName();
}
