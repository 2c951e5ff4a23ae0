// SPDX-License-Identifier: MIT
#ifndef RIBBONGROUP_P_H
#define RIBBONGROUP_P_H

#include "ribbongroup.h"

class ZARVEL_RIBBON_EXPORT RibbonGroupPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonGroupPrivate(RibbonGroup *group);
    ~RibbonGroupPrivate() override;

    static RibbonGroupPrivate *get(RibbonGroup *group) { return group->d_ptr; }
    static const RibbonGroupPrivate *get(const RibbonGroup *group) { return group->d_ptr; }

    void init();
    RibbonPage *parentPage() const;
    // Relayout through the bar's update bracket; nothing without a bar.
    void updateLayoutParent();
    // Every control of the group recomputes its size on the next layout.
    void setControlsDirty();

public:
    RibbonGroup *m_group = nullptr;
    QString m_title;
    QIcon m_icon;
};

#endif // RIBBONGROUP_P_H
