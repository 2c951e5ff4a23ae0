// SPDX-License-Identifier: MIT
#ifndef MOUSESIGNALS_H
#define MOUSESIGNALS_H

// A host that acts from inside the chart's mouse signals: the handler is
// connected to chartMouseTrack (pointer moves) or chartMouseUp (left button
// releases), and two such events are sent at the point, so that the second
// one meets whatever the handler left.

#include <ZarvelChart/chart.h>

#include <QtGui/qevent.h>
#include <QtWidgets/qapplication.h>

#include <functional>

inline void sendTwiceFromMouseSignal(Chart &chart, QPoint at, bool release,
                                     const std::function<void(ChartHitInfo *)> &handler)
{
    if (release)
        QObject::connect(&chart, &Chart::chartMouseUp, &chart, handler);
    else
        QObject::connect(&chart, &Chart::chartMouseTrack, &chart, handler);
    const QEvent::Type type = release ? QEvent::MouseButtonRelease : QEvent::MouseMove;
    for (int i = 0; i < 2; ++i) {
        QMouseEvent event(type, QPointF(at), chart.mapToGlobal(QPointF(at)), release ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&chart, &event);
    }
}

#endif
