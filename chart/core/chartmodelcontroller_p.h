// SPDX-License-Identifier: MIT
#ifndef CHARTMODELCONTROLLER_P_H
#define CHARTMODELCONTROLLER_P_H

#include "chartdata.h"
#include "chartmodelcontroller.h"

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qpointer.h>

#include <vector>

class ChartDataTablePrivate;
class ChartSeries;

// The model side of a binding: it follows the model's signals and keeps the
// series' points in step. A series kind derives from it to say how a point
// is made from model values and how changed cells update points.
class ZARVEL_CHART_EXPORT ChartModelControllerPrivate : public QObject
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(ChartModelController)
public:
    ChartModelControllerPrivate();
    ~ChartModelControllerPrivate() override;

    // A one-value point: X 0, Y the display value of yIndex, inserted at pos.
    virtual void insertPoint(int pos, const QModelIndex &xIndex, const QModelIndex &yIndex);
    // The cells of a dataChanged; a kind checks that the model and the
    // series' table are still there.
    virtual void modelChanged(QModelIndex topLeft, QModelIndex bottomRight) = 0;
    // Rebuilds the series' points from the model.
    virtual void reloadData() = 0;

    // The number of points the range allows (-1: no limit) and the row or
    // column of the first one.
    int sizeRange() const;
    int beginPos() const;
    // The cells of point n; invalid beyond the range or the model.
    QModelIndex modelIndexX(int n) const;
    QModelIndex modelIndexY(int n) const;
    // Both cells of point n at once (one look at the model's shape); false,
    // with both invalid, when either is missing.
    bool modelIndexes(int n, QModelIndex &xIndex, QModelIndex &yIndex) const;
    bool isValueIndex(const QModelIndex &index) const;
    bool isLabelIndex(const QModelIndex &index) const;

    // Rows (columns) first to last of the model along the points were
    // inserted or removed: the points follow, and the range window is kept
    // full.
    void insertData(int first, int last);
    void removeData(int first, int last);

    // An edit of Y alone is not written into its point at once: the point
    // and the value read from the model's cell (at hand, the model has just
    // written it) are noted at the end of a list, where the point of a
    // large series is a cache and a TLB miss. The noted values are written
    // in one pass, in the order made, before anything reads or changes
    // the points (the table settles at each such door, also when the
    // model's rows come or go); a reload forgets them. The pass has the
    // misses overlap; the edit itself reaches no point.
    void deferY(ChartDataTablePrivate *data, int point, double value);
    struct Note
    {
        int point;
        double value;
    };
    void applyDeferred();
    void dropDeferred();
    // deferY() for an edit of one cell, inline while the table's notes wait
    // and need no sorting; true when the note is the table's first waiting
    // one, which tells the view (see notesWait()).
    bool noteY(ChartDataTablePrivate *data, int point, double value)
    {
        if (Q_LIKELY(data->m_deferred == this && deferredNotes.size() + 1 < deferredLimit)) {
            deferredNotes.push_back({ point, value });
            return false;
        }
        const bool first = !notesWait(data);
        deferY(data, point, value);
        return first;
    }
    // Whether edits of this table wait in the notes. The first of them told
    // the view; whatever reads the points writes the notes first, so while
    // they wait the view has read nothing it must be told of again.
    bool notesWait(const ChartDataTablePrivate *data) const
    {
        return !deferredNotes.empty() && deferredTable.data() == data;
    }

    // Drops the kept shape: the model's shape or a setting changed.
    void forgetShape() { shapeKnown = false; }
    // A setting or the model changed, or the model's rows or columns moved,
    // reset or sorted: the kept shape goes and the points are read afresh.
    void reread();

    // The series' table; null without a series.
    ChartDataTablePrivate *table() const;
    int modelCount() const;

    ChartModelController *q_ptr = nullptr;
    // Neither is owned; both may go while bound.
    QPointer<QAbstractItemModel> model;
    QPointer<ChartSeries> series;
    // The settings change only through the controller's setters, which
    // forget the kept shape (see knownShape()).
    Qt::Orientation orientation = Qt::Vertical;
    int axisXColumn = -1;
    int axisYColumn = -1;
    int columnRangeBegin = ChartModelController::DEFAULT_RANGE;
    int columnRangeEnd = ChartModelController::DEFAULT_RANGE;
    int axisXRow = -1;
    int axisYRow = -1;
    int rowRangeBegin = ChartModelController::DEFAULT_RANGE;
    int rowRangeEnd = ChartModelController::DEFAULT_RANGE;

protected Q_SLOTS:
    void modelUpdated(QModelIndex topLeft, QModelIndex bottomRight);
    void modelRowsAdded(QModelIndex parent, int start, int finish);
    void modelRowsRemoved(QModelIndex parent, int start, int finish);
    void modelColumnsAdded(QModelIndex parent, int start, int finish);
    void modelColumnsRemoved(QModelIndex parent, int start, int finish);
    void modelDestroyed();

protected:
    // The range window and the X and Y positions, read with one look at the
    // model's row and column counts.
    struct Shape
    {
        int pos = 0;
        int size = -1;
        int x = -1; // the row or column of X and Y
        int y = -1;
        int rows = 0;
        int columns = 0;
    };
    Shape shape() const;
    // shape() as last read, kept until the model's rows or columns come,
    // go, move or reset, the model goes or is replaced, or a setting
    // changes: the edit of one cell reads it without asking the model for
    // its counts.
    const Shape &knownShape() const
    {
        if (!shapeKnown) {
            keptShape = shape();
            shapeKnown = true;
        }
        return keptShape;
    }
    QModelIndex indexAt(const Shape &s, int n, bool x) const;

private:
    friend class ChartModelController;
    // Hands the notes over in an order in which a point's last note comes
    // last, and lets the table go; the table they belong to (null when none
    // or gone).
    ChartDataTablePrivate *takeDeferred(std::vector<Note> &notes);
    // The room of notes taken and done with goes back to the list, unless
    // new notes came meanwhile.
    void giveBackRoom(std::vector<Note> &notes);
    // The notes in the order made, repeats included until sorted; room for
    // sorting them; the length at which they are sorted early.
    std::vector<Note> deferredNotes;
    std::vector<Note> deferredScratch;
    size_t deferredLimit = 0;
    QPointer<ChartDataTablePrivate> deferredTable;
    mutable Shape keptShape;
    mutable bool shapeKnown = false;
    void connectModel();
    void changeCount(int first, int last, bool rows, bool removed);
    void insertAt(int h);
};

#endif
