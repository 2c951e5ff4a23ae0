// SPDX-License-Identifier: MIT
#ifndef NAVIGATIONFRAME_P_H
#define NAVIGATIONFRAME_P_H

#include "navigationframe.h"

#include <QtCore/qlist.h>
#include <QtGui/qpixmap.h>

QT_BEGIN_NAMESPACE
class QVariantAnimation;
QT_END_NAMESPACE

class NavigationOpacityWidget;

class NavigationFramePrivate
{
public:
    QList<NavigationFrame::HistoryItem> history;
    int currentIndex = -1;
    int historySize = 5;
    QVariantAnimation *moveAnimation = nullptr;
    QVariantAnimation *opacityAnimation = nullptr;
    NavigationOpacityWidget *overlay = nullptr;
    // The buffer of the last snapshot, kept for the next one.
    QPixmap snapshot;
    bool backward = false;
    // Set while the frame goes: removing pages then shows no other page.
    bool destroying = false;

    static NavigationFramePrivate *get(NavigationFrame *frame) { return frame->d_func(); }
    static const NavigationFramePrivate *get(const NavigationFrame *frame) { return frame->d_func(); }

    const NavigationFrame::HistoryItem *current() const;
    // The first entry showing `page`; compares addresses only, so that a
    // page already being destroyed can still be looked up.
    int indexOf(const QObject *page) const;
    // Drops every entry of `page`; true when the current page changed.
    bool removeEntries(NavigationFrame *frame, const QObject *page);
    // Goes back (-1) or forward (1) one entry, unless a handler refuses.
    void step(NavigationFrame *frame, int by);
    // Puts a picture of the whole page, as QWidget::grab() takes it, on the
    // overlay.
    void showSnapshotOf(QWidget *page);
    // Ends a running transition at once: overlay hidden, page at rest.
    void settle(NavigationFrame *frame);
};

#endif // NAVIGATIONFRAME_P_H
