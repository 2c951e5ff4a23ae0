// SPDX-License-Identifier: MIT
#include "gridviewhost_p.h"
#include "gridviewprimitivebase_p.h"

#include <graphiccontrol.h>

#include <QtGui/qevent.h>

// The keys that move the focus. The event arrives unaccepted; a key the view
// does not move with is left so for the primitives and widgets above.
void GridViewPrimitiveBase::keyPressEvent(QKeyEvent *event)
{
    GridViewHost *host = GridViewPrimitiveBasePrivate::host(this);
    if (!host || host->isDestroying())
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    int key = event->key();
    // Left and Right go by what the eye sees, as in Qt's item views: right
    // to left the next column stands on the left.
    if (const GraphicControl *c = control(); c && c->isMirrored()) {
        if (key == Qt::Key_Left)
            key = Qt::Key_Right;
        else if (key == Qt::Key_Right)
            key = Qt::Key_Left;
    }
    switch (key) {
    case Qt::Key_Tab:
        host->navigateTab(modifiers);
        break;
    case Qt::Key_Backtab:
        host->navigateBacktab(modifiers);
        break;
    case Qt::Key_Up:
        host->navigateUp(modifiers);
        break;
    case Qt::Key_Down:
        host->navigateDown(modifiers);
        break;
    case Qt::Key_Left:
        host->navigateLeft(modifiers);
        break;
    case Qt::Key_Right:
        host->navigateRight(modifiers);
        break;
    case Qt::Key_PageUp:
        host->navigatePageUp(modifiers);
        break;
    case Qt::Key_PageDown:
        host->navigatePageDown(modifiers);
        break;
    case Qt::Key_Home:
    case Qt::Key_End: {
        const int count = host->getRowCount();
        if (count <= 0)
            return;
        const int row = key == Qt::Key_Home ? 0 : count - 1;
        if (!host->navigateToRow(row, modifiers))
            return;
        break;
    }
    case Qt::Key_Escape:
        if (!host->navigateCancel()) {
            host->typeIntoEditor(event);
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // While the find panel shows, Return steps to the next match;
        // otherwise it may open the focused cell's editor.
        if (!host->navigateReturn(modifiers)) {
            host->typeIntoEditor(event);
            return;
        }
        break;
    case Qt::Key_F2:
        if (!host->navigateEditKey()) {
            host->typeIntoEditor(event);
            return;
        }
        break;
    case Qt::Key_Space:
    case Qt::Key_Select:
        if ((modifiers & ~Qt::KeypadModifier) != Qt::ControlModifier
            || !host->navigateSelectCurrent(modifiers)) {
            host->typeIntoEditor(event);
            return;
        }
        break;
    case Qt::Key_A:
        if ((modifiers & ~Qt::KeypadModifier) != Qt::ControlModifier) {
            host->typeIntoEditor(event);
            return;
        }
        // Taken with or without multiple selection, so that no shortcut
        // outside the grid selects something else.
        host->navigateSelectAll();
        break;
    default:
        // Typing: the view accepts the key when it opened an editor.
        host->typeIntoEditor(event);
        return;
    }
    event->accept();
}
