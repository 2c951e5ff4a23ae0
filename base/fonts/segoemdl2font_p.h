// SPDX-License-Identifier: MIT
#ifndef SEGOEMDL2FONT_P_H
#define SEGOEMDL2FONT_P_H

#include <segoemdl2font.h>

#include <QtGui/qiconengine.h>

// A glyph icon engine's pixmap: the engine paints into a transparent pixmap
// with a pen of its colour (the palette's text colour when it has none, dark
// grey when disabled).
QPixmap zvl_glyphEnginePixmap(QIconEngine *engine, const QColor &color, const QSize &size, QIcon::Mode mode,
                              QIcon::State state);

// Draws one MDL2 symbol in one colour at whatever size the icon is asked for.
class SegoeMDL2IconEngine : public QIconEngine
{
public:
    SegoeMDL2IconEngine(SegoeMDL2Font::IconSymbol symbol, const QColor &color);
    ~SegoeMDL2IconEngine() override;

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString iconName() override;

private:
    SegoeMDL2Font::IconSymbol m_symbol;
    QColor m_color;
};

#endif // SEGOEMDL2FONT_P_H
