// SPDX-License-Identifier: MIT
#include "ribbontooltipmanager_p.h"

#include <QtCore/qcoreapplication.h>

// Hooks the manager into the application's event stream for as long as it lives; every event goes
// on to QObject's filter, which returns false and so stops none.
RibbonToolTipManager::RibbonToolTipManager(QObject *parent)
    : QObject(parent)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
}

RibbonToolTipManager::~RibbonToolTipManager()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool RibbonToolTipManager::eventFilter(QObject *watched, QEvent *event)
{
    return QObject::eventFilter(watched, event);
}
