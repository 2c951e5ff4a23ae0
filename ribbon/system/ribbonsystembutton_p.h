// SPDX-License-Identifier: MIT
#ifndef RIBBONSYSTEMBUTTON_P_H
#define RIBBONSYSTEMBUTTON_P_H

#include "ribbonsystembutton.h"
#include "ribbonbackstageview.h"

#include <QtCore/qpointer.h>

// State of the application button: its bar, the attached backstage view and the connection opening
// that view. A null bar marks a button standing alone; the view is guarded because its host owns
// it and may delete it first.
class ZARVEL_RIBBON_EXPORT RibbonSystemButtonPrivate : public QObject
{
    Q_OBJECT
public:
    explicit RibbonSystemButtonPrivate(RibbonSystemButton *button);
    ~RibbonSystemButtonPrivate() override;

    static RibbonSystemButtonPrivate *get(RibbonSystemButton *button) { return button->d_func(); }

    // An icon-only button reaches into the title strip: both repaint.
    void updateExtension();
    bool isIconOnlyInBar() const;

public:
    RibbonSystemButton *m_button = nullptr;
    RibbonBar *m_ribbonBar = nullptr;
    QPointer<RibbonBackstageView> m_backstage;
    QMetaObject::Connection m_backstageConnection;
};

#endif // RIBBONSYSTEMBUTTON_P_H
