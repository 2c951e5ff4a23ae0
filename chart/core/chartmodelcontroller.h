// SPDX-License-Identifier: MIT
#ifndef CHARTMODELCONTROLLER_H
#define CHARTMODELCONTROLLER_H

#include <ZarvelChart/zarvelchart_global.h>

#include <QtCore/qnamespace.h>
#include <QtCore/qobject.h>

#include <climits>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
QT_END_NAMESPACE

class ChartModelControllerPrivate;

// Binds a series to a Qt item model: the points run along the model's rows
// (Qt::Vertical) or columns (Qt::Horizontal), X and Y read from the given
// columns or rows, within an optional range. The series kind decides how a
// point is made from the model's values.
class ZARVEL_CHART_EXPORT ChartModelController : public QObject
{
    Q_OBJECT
public:
    // A range bound that is not set.
    static constexpr int DEFAULT_RANGE = INT_MIN;

    // The series is the parent when the parent is a series.
    ChartModelController(ChartModelControllerPrivate &d, QObject *parent);
    ~ChartModelController() override;

    // Null is ignored. The model is not owned; a model set before is let go.
    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const;

    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);

    // -1 (unset) reads as column 0 for X and 1 for Y, row 0 for X and 1 for
    // Y, when the model has that many.
    int axisXColumn() const;
    void setAxisXColumn(int column);
    int axisYColumn() const;
    void setAxisYColumn(int column);
    int axisXRow() const;
    void setAxisXRow(int row);
    int axisYRow() const;
    void setAxisYRow(int row);

    // Inclusive bounds. An unset range reads as 0 and the row (column)
    // count when the model has any rows (columns); an unset end alone runs
    // to the model's end.
    void rowRange(int &begin, int &end) const;
    void setRowRange(int begin = DEFAULT_RANGE, int end = DEFAULT_RANGE);
    void columnRange(int &begin, int &end) const;
    void setColumnRange(int begin = DEFAULT_RANGE, int end = DEFAULT_RANGE);

private:
    ZVL_DECLARE_PRIVATE(ChartModelController)
    Q_DISABLE_COPY(ChartModelController)
};

#endif
