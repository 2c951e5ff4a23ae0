// SPDX-License-Identifier: MIT
#ifndef GRAPHICCONTROL_P_H
#define GRAPHICCONTROL_P_H

#include "graphiccontrol.h"
#include "graphicprimitive.h"

#include <QtCore/qpointer.h>

// A local pointer to a primitive that deleteGPNotify clears when the primitive
// goes while a handler runs, so a walk over the tree never reads freed memory.
class GraphicControl::Watch
{
public:
    // A primitive of no control has nobody to report its end: it is taken
    // as living, as nothing host-side can reach it.
    Watch(GraphicControl *control, GraphicPrimitive *watched)
        : m_control(control)
        , primitive(watched)
    {
        if (m_control)
            m_control->m_watches.append(&this->primitive);
    }
    explicit Watch(GraphicPrimitive *watched)
        : Watch(watched ? watched->control() : nullptr, watched)
    { }
    bool alive() const { return primitive != nullptr; }
    ~Watch()
    {
        if (m_control)
            m_control->m_watches.removeOne(&primitive);
    }
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;

private:
    QPointer<GraphicControl> m_control;

public:
    GraphicPrimitive *primitive;
};

#endif // GRAPHICCONTROL_P_H
