// SPDX-License-Identifier: MIT
#ifndef RIBBONCUSTOMIZEMANAGER_P_H
#define RIBBONCUSTOMIZEMANAGER_P_H

#include "ribboncustomizemanager.h"

#include <QtCore/qpointer.h>

class RibbonBarCustomizeEngine;

class ZARVEL_RIBBON_EXPORT RibbonCustomizeManagerPrivate : public QObject
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(RibbonCustomizeManager)
public:
    explicit RibbonCustomizeManagerPrivate(RibbonCustomizeManager *manager, RibbonBar *ribbonBar);
    ~RibbonCustomizeManagerPrivate() override;

    static RibbonCustomizeManagerPrivate *get(RibbonCustomizeManager *manager) { return manager->d_func(); }

    // Every query and edit starts here: the first one after a commit, a
    // discard or the start captures the live ribbon.
    RibbonBarCustomizeEngine *begin() const;

    RibbonCustomizeManager *q_ptr = nullptr;
    QPointer<RibbonBar> m_ribbonBar;
    RibbonBarCustomizeEngine *m_engine = nullptr;
    bool m_modified = false;
    // Why the last save or load answered false.
    QString m_stateError;
};

#endif // RIBBONCUSTOMIZEMANAGER_P_H
