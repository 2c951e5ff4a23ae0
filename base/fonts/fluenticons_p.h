// SPDX-License-Identifier: MIT
#ifndef FLUENTICONS_P_H
#define FLUENTICONS_P_H

#include <fluenticons.h>
#include <segoemdl2font_p.h>

#include <QtGui/qguiapplication.h>
#include <QtGui/qiconengine.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpalette.h>

// Draws one symbol of a Fluent font class in one colour at any size. Font is
// the font class, Symbol its IconSymbol enumeration.
template <class Font, typename Symbol>
class FontIconEngine : public QIconEngine
{
public:
    FontIconEngine(Symbol symbol, const QColor &color)
        : m_symbol(symbol)
        , m_color(color)
    { }
    ~FontIconEngine() override = default;

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        Q_UNUSED(state);
        if (painter == nullptr)
            return;
        // Without a valid colour the icon follows the painter's pen at the time of painting.
        // Disabled mode overrides both.
        QColor color = m_color.isValid() ? m_color : painter->pen().color();
        if (mode == QIcon::Disabled)
            color = Qt::darkGray;
        // A tenth of the shorter side is left free on each edge: a 40 by 20 rectangle has a margin
        // of 2 and leaves 36 by 16 for the glyph.
        const qreal margin = 0.1 * qMin(rect.width(), rect.height());
        Font::paintSymbol(painter, m_symbol, QRectF(rect).adjusted(margin, margin, -margin, -margin), color);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        Q_UNUSED(mode);
        Q_UNUSED(state);
        // Glyphs are given square room, so a request for 32 by 20 is answered with 20 by 20.
        const int side = qMin(size.width(), size.height());
        return QSize(side, side);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return zvl_glyphEnginePixmap(this, m_color, size, mode, state);
    }

    // The symbol and the colour are the whole state, so the copy paints the same; the caller owns
    // it.
    QIconEngine *clone() const override { return new FontIconEngine(m_symbol, m_color); }
    QString iconName() override { return QIconEngine::iconName(); }

private:
    Symbol m_symbol;
    QColor m_color;
};

#endif // FLUENTICONS_P_H
