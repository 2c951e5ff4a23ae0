// SPDX-License-Identifier: MIT
#ifndef ROUNDICON_P_H
#define ROUNDICON_P_H

#include <roundicon.h>

#include <QtGui/qiconengine.h>

// Engine that keeps a picture already cropped to a square and draws it, round or square, at the
// size asked for.
class RoundIconEngine : public QIconEngine
{
public:
    RoundIconEngine(const QPixmap &picture, int margin, bool round);
    ~RoundIconEngine() override;

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString iconName() override;

private:
    // Private, so that a copy is made through clone() alone.
    RoundIconEngine(const RoundIconEngine &other) = default;

    QPixmap m_picture;
    // Taken off each side in the units of the painted rectangle.
    int m_margin;
    bool m_round;
};

#endif // ROUNDICON_P_H
