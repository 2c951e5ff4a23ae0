// SPDX-License-Identifier: MIT
#ifndef MODELLOSS_H
#define MODELLOSS_H

#include "testmodels.h"

#include <QtCore/qstring.h>
#include <QtTest/qtest.h>

#include <memory>

// The ways a host takes a view's columns away while it paints: the model
// goes, is read anew with fewer columns, or loses columns.
enum class ModelLoss
{
    Deleted,
    ResetWithFewerColumns,
    ColumnsRemoved
};
Q_DECLARE_METATYPE(ModelLoss)

inline void addModelLossRows()
{
    QTest::addColumn<ModelLoss>("loss");
    QTest::newRow("model deleted") << ModelLoss::Deleted;
    QTest::newRow("model reset with fewer columns") << ModelLoss::ResetWithFewerColumns;
    QTest::newRow("columns removed") << ModelLoss::ColumnsRemoved;
}

// Rows of text "rNcM" under the headers c0, c1, ...
inline std::unique_ptr<VariantTableModel> textTable(int rows, int columns)
{
    auto model = std::make_unique<VariantTableModel>(columns);
    QStringList headers;
    for (int c = 0; c < columns; ++c)
        headers << QStringLiteral("c%1").arg(c);
    model->setHeaders(headers);
    std::vector<QVariantList> data;
    for (int r = 0; r < rows; ++r) {
        QVariantList row;
        for (int c = 0; c < columns; ++c)
            row << QStringLiteral("r%1c%2").arg(r).arg(c);
        data.push_back(row);
    }
    model->setRows(std::move(data));
    return model;
}

// Leaves the first column alone (or nothing, when the model goes); answers
// the columns the view keeps.
inline int loseModel(std::unique_ptr<VariantTableModel> &model, ModelLoss loss)
{
    switch (loss) {
    case ModelLoss::Deleted:
        model.reset();
        return 0;
    case ModelLoss::ResetWithFewerColumns: {
        std::vector<QVariantList> rows;
        for (int r = 0; r < model->rowCount(); ++r)
            rows.push_back({ model->row(r).first() });
        model->resetWith(std::move(rows), { QStringLiteral("c0") }, 1);
        return 1;
    }
    case ModelLoss::ColumnsRemoved:
        model->removeColumns(1, model->columnCount() - 1);
        return 1;
    }
    return -1;
}

#endif // MODELLOSS_H
