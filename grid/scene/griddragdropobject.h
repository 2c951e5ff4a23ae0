// SPDX-License-Identifier: MIT
#ifndef GRIDDRAGDROPOBJECT_H
#define GRIDDRAGDROPOBJECT_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qobject.h>
#include <QtCore/qpoint.h>
#include <QtCore/qpointer.h>
#include <QtGui/qcursor.h>

QT_BEGIN_NAMESPACE
class QMimeData;
class QPainter;
QT_END_NAMESPACE

class GraphicControl;
class GraphicPrimitive;

// One pointer interaction that outlives a click. The host control creates,
// drives and deletes it: initialize, begin, move, accept, end.
class ZARVEL_GRID_EXPORT GridDragDropObject : public QObject
{
    Q_OBJECT
public:
    explicit GridDragDropObject(GraphicPrimitive *source);
    ~GridDragDropObject() override;

    // In this order after QObject's.
    virtual bool initialize();
    virtual void beginEvent();
    virtual void moveEvent(const QPoint &pos);
    virtual void acceptEvent();
    virtual void endEvent();
    virtual void paintEvent(QPainter &painter);
    virtual bool isAccepted() const;

    int state() const { return m_state; }
    GraphicPrimitive *source() const { return m_source; }
    GraphicPrimitive *target() const { return m_target; }
    void setTarget(GraphicPrimitive *target) { m_target = target; }
    bool getImmediateStart() const { return m_immediateStart; }
    void setImmediateStart(bool immediate) { m_immediateStart = immediate; }
    const QCursor &cursor() const { return m_cursor; }
    void setCursor(const QCursor &cursor) { m_cursor = cursor; }
    void setDefaultCursor();
    const QCursor &acceptedCursor() const { return m_acceptedCursor; }
    void setAcceptedCursor(const QCursor &cursor) { m_acceptedCursor = cursor; }
    void setDefaultAcceptedCursor();

protected:
    void setState(int state) { m_state = state; }
    // Pushes (change false) or replaces (change true) the application's
    // override cursor with the cursor that fits isAccepted().
    void updateCursor(bool change);

private:
    friend class GraphicControl;

    int m_state = 1;
    GraphicPrimitive *m_source = nullptr;
    GraphicPrimitive *m_target = nullptr;
    bool m_immediateStart = false;
    QCursor m_cursor;
    QCursor m_acceptedCursor;
    // Override cursors this object pushed and has not popped yet: the end,
    // or at the latest the destructor, pops exactly these.
    int m_pushedCursors = 0;
};

// Stands for a Qt drag and drop operation: its data, actions and source.
class ZARVEL_GRID_EXPORT GridNativeDragObject : public GridDragDropObject
{
    Q_OBJECT
public:
    GridNativeDragObject(GraphicControl *control, GraphicPrimitive *source);

    GraphicControl *control() const;
    QMimeData *mimeData() const { return m_mimeData; }
    void setMimeData(QMimeData *data) { m_mimeData = data; }
    Qt::DropAction defaultDropAction() const { return m_defaultDropAction; }
    void setDefaultDropAction(Qt::DropAction action) { m_defaultDropAction = action; }
    Qt::DropActions supportedDropActions() const { return m_supportedDropActions; }
    void setSupportedDropActions(Qt::DropActions actions) { m_supportedDropActions = actions; }
    QObject *sourceObject() const { return m_sourceObject; }
    void setSourceObject(QObject *source) { m_sourceObject = source; }
    // Asks the control to end and delete its current drag object.
    void stopDragDrop();

private:
    QPointer<GraphicControl> m_control;
    QMimeData *m_mimeData = nullptr;
    Qt::DropAction m_defaultDropAction = Qt::CopyAction;
    Qt::DropActions m_supportedDropActions = Qt::CopyAction | Qt::MoveAction;
    QObject *m_sourceObject = nullptr;
};

#endif // GRIDDRAGDROPOBJECT_H
