// SPDX-License-Identifier: MIT
#ifndef GRIDROWSLAYOUTENGINE_P_H
#define GRIDROWSLAYOUTENGINE_P_H

#include "gridrowslayoutengine.h"

#include <graphiccontrol.h>
#include <gridrowslayoutengineinterface_p.h>

#include <QtCore/qpointer.h>

#include <memory>

// Connects a rows layout engine to the view primitive that runs it and holds the engine's working
// state. Calls arrive at the handle through the interface and go straight to the engine, whose
// methods share the row items, the waiting rows and the running rectangles kept in the private
// class. The handle is itself a member of that private class, so it lasts exactly as long as the
// engine's state.
QT_BEGIN_NAMESPACE
class QTimer;
QT_END_NAMESPACE

// The engine as the view primitive below it runs it: every call goes to the
// engine's own function of the same name.
class GridRowsLayoutEngineHandle : public GridRowsLayoutEngineInterface
{
public:
    explicit GridRowsLayoutEngineHandle(GridRowsLayoutEngine *engine) : m_engine(engine) { }

    // The parameters go on by position: viewLength becomes the engine's rowLength, areaLength its
    // extent, offset its scrollOffset and flag its force.
    void beginUpdate(int viewLength, int areaLength, int offset, bool flag) override
    {
        m_engine->beginUpdate(viewLength, areaLength, offset, flag);
    }
    bool appendGridRow(const GridRow &row) override { return m_engine->appendGridRow(row); }
    bool appendFrozenGridRow(const GridRow &row, bool atBeginning) override
    {
        return m_engine->appendFrozenGridRow(row, atBeginning);
    }
    void endUpdate() override { m_engine->endUpdate(); }
    void setRowMask(const QRect &rect) override { m_engine->setRowMask(rect); }
    void resetVirtualRows() override { m_engine->resetVirtualRows(); }
    bool isRowVisible(int rowIndex) const override { return m_engine->isRowVisible(rowIndex); }
    void printer_setRowsPageSize(int width, int height) override { m_engine->printer_setRowsPageSize(width, height); }
    // length is passed on by reference, so what the engine adds to it reaches the caller.
    void render(QPainter *painter, int &length) override { m_engine->render(painter, length); }
    int printer_rowsLength() const override { return m_engine->printer_rowsLength(); }
    GraphicPrimitive *focusCellPrimitive(int columnIndex, bool *rowItemFound) const override
    {
        return m_engine->focusCellPrimitive(columnIndex, rowItemFound);
    }

private:
    // Borrowed: the handle does not delete it and does not test it for null, so the engine must
    // outlive the last call.
    GridRowsLayoutEngine *m_engine;
};

// The handle each engine keeps for its whole life.
GridRowsLayoutEngineInterface *zvl_rows_layout_handle(GridRowsLayoutEngine *engine);
// A handle that owns the engine: the printer's, which goes with the print.
std::unique_ptr<GridRowsLayoutEngineInterface> zvl_rows_layout_handle(std::unique_ptr<GridRowsLayoutEngine> engine);

class GridRowsLayoutEnginePrivate
{
    Q_DECLARE_PUBLIC(GridRowsLayoutEngine)
public:
    // Both members only store q and call nothing on it, so q may still be under construction here.
    explicit GridRowsLayoutEnginePrivate(GridRowsLayoutEngine *q)
        : q_ptr(q)
        , handle(q)
    { }

    static GridRowsLayoutEnginePrivate *get(GridRowsLayoutEngine *engine) { return engine->d_func(); }

    GridRowsLayoutEngine *q_ptr;
    // Held by value, so its address stays the same as long as this object lives.
    GridRowsLayoutEngineHandle handle;
    GridViewBase *view = nullptr;
    GraphicPrimitive *rowsParent = nullptr;
    // The parent's control outlives neither the grid nor, necessarily, us.
    QPointer<GraphicControl> control;
    GridRowLayoutItem *newRowItem = nullptr;
    GridRowLayoutItem *flashItem = nullptr;
    GridRowLayoutItem *editItem = nullptr;
    GridRowLayoutItem *firstItem = nullptr;
    GridRowLayoutItem *lastItem = nullptr;
    // A size of -1 by -1 makes the rectangle invalid and empty, yet it does not equal a default
    // QRect(), whose size is 0 by 0.
    QRect rowMask = QRect(0, 0, -1, -1);
    QList<GridRowLayoutItem *> virtualRows;
    QList<GridRowsLayoutEngine::WaitingRowParam> waitingRows;
    int appended = 0;
    int rowLength = 0;
    int extent = 0;
    int scrollOffset = 0;
    bool force = false;
    QTimer *flashTimer = nullptr;
    int focusedRowIndex = -1;
    double savedOpacity = 1.0;
    bool fading = false;
    QRect scrollCursor = QRect(0, 0, -1, -1);
    QRect topFrozenCursor = QRect(0, 0, -1, -1);
    QRect bottomFrozenCursor = QRect(0, 0, -1, -1);
    bool printLayout = false;

    int smallestRowHeight() const;
};

#endif // GRIDROWSLAYOUTENGINE_P_H
