// SPDX-License-Identifier: MIT
#ifndef RIBBONTOOLTIPMANAGER_P_H
#define RIBBONTOOLTIPMANAGER_P_H

#include <zarvelribbon_global.h>

#include <QtCore/qobject.h>

// Shows the ribbon's rich tool tips; filters the application's events.
class ZARVEL_RIBBON_EXPORT RibbonToolTipManager : public QObject
{
    Q_OBJECT
public:
    explicit RibbonToolTipManager(QObject *parent);
    ~RibbonToolTipManager() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonToolTipManager)
};

#endif // RIBBONTOOLTIPMANAGER_P_H
