// SPDX-License-Identifier: MIT
#include "griddragdropobject.h"

#include "graphiccontrol.h"

#include <QtGui/qguiapplication.h>

// Shows one of two override cursors during a drag, depending on whether a target is set.
// beginEvent pushes a cursor, moveEvent replaces it and endEvent pops it. A counter links these
// calls, so the destructor can pop whatever an interrupted drag left on the application-wide
// stack.
GridDragDropObject::GridDragDropObject(GraphicPrimitive *source)
    : m_source(source)
    , m_cursor(Qt::ForbiddenCursor)
    , m_acceptedCursor(Qt::ArrowCursor)
{ }

GridDragDropObject::~GridDragDropObject()
{
    // Whatever path ended the interaction, the application's cursor stack is
    // left as it was found.
    for (; m_pushedCursors > 0; --m_pushedCursors)
        QGuiApplication::restoreOverrideCursor();
}

bool GridDragDropObject::initialize()
{
    m_state = 2;
    return true;
}

void GridDragDropObject::beginEvent()
{
    updateCursor(false);
}

void GridDragDropObject::moveEvent(const QPoint &)
{
    // The target may have changed since the last call, so the cursor is chosen again.
    updateCursor(true);
}

void GridDragDropObject::acceptEvent()
{ }

void GridDragDropObject::endEvent()
{
    // Only the cursors this object pushed are popped: another owner's
    // override cursor stays.
    if (m_pushedCursors > 0) {
        --m_pushedCursors;
        QGuiApplication::restoreOverrideCursor();
    }
}

void GridDragDropObject::paintEvent(QPainter &)
{ }

bool GridDragDropObject::isAccepted() const
{
    return m_target != nullptr;
}

void GridDragDropObject::setDefaultCursor()
{
    m_cursor = QCursor(Qt::ForbiddenCursor);
}

void GridDragDropObject::setDefaultAcceptedCursor()
{
    m_acceptedCursor = QCursor(Qt::ArrowCursor);
}

void GridDragDropObject::updateCursor(bool change)
{
    const QCursor &shown = isAccepted() ? m_acceptedCursor : m_cursor;
    // With nothing pushed by this object, a change is skipped, as it could overwrite another
    // owner's cursor.
    if (change && m_pushedCursors > 0) {
        QGuiApplication::changeOverrideCursor(shown);
    } else if (!change) {
        QGuiApplication::setOverrideCursor(shown);
        ++m_pushedCursors;
    }
}

GridNativeDragObject::GridNativeDragObject(GraphicControl *control, GraphicPrimitive *source)
    : GridDragDropObject(source)
    , m_control(control)
{ }

GraphicControl *GridNativeDragObject::control() const
{
    return m_control;
}

void GridNativeDragObject::stopDragDrop()
{
    // The guarded pointer reads null once the control is destroyed; the comparison keeps this
    // object from ending a different drag of the same control.
    if (m_control && m_control->getDragDropObject() == this)
        m_control->deleteDragDropObject();
}
