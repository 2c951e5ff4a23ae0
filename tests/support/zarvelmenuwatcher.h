// SPDX-License-Identifier: MIT
// A popup menu runs its own loop: a test that opens one lets this watcher
// look at it and close it, so that the loop ends without anybody at the
// mouse.
#ifndef ZARVELMENUWATCHER_H
#define ZARVELMENUWATCHER_H

#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmenu.h>

#include <functional>

// While it lives, runs check on the first popup menu that opens and closes
// it.
class ZarvelMenuWatcher
{
public:
    explicit ZarvelMenuWatcher(std::function<void(QMenu *)> check)
        : m_check(std::move(check))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            m_timer.stop();
            ++opened;
            const QPointer<QMenu> guard = menu;
            m_check(menu);
            if (guard && guard->isVisible())
                guard->close();
        });
        m_timer.start(5);
    }
    int opened = 0;

private:
    std::function<void(QMenu *)> m_check;
    QTimer m_timer;
};

#endif // ZARVELMENUWATCHER_H
