// SPDX-License-Identifier: MIT
// A page for the frame tests that paints itself in one colour: the frames
// turn a page's system background off, so an automatic fill would not show.
#pragma once

#include <QtGui/qpainter.h>
#include <QtWidgets/qwidget.h>

class ColorPage : public QWidget
{
public:
    explicit ColorPage(const QColor &color) : m_color(color) { }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_color); }

private:
    QColor m_color;
};
