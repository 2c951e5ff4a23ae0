// SPDX-License-Identifier: MIT
#ifndef RELATIONEVENTARGS_H
#define RELATIONEVENTARGS_H

#include <ZarvelBase/baseeventargs.h>

class GridModelController;
class GridModelDataBinding;
class QAbstractItemModel;

// Lets the host hand a lookup model to a binding that asks for one.
class RelationEventArgs : public BaseEventArgs
{
public:
    RelationEventArgs(GridModelController *controller, GridModelDataBinding *dataBinding)
        : m_controller(controller)
        , m_dataBinding(dataBinding)
    { }

    GridModelController *controller() const { return m_controller; }
    GridModelDataBinding *dataBinding() const { return m_dataBinding; }
    QAbstractItemModel *model() const { return m_model; }
    void setModel(QAbstractItemModel *model) { m_model = model; }

private:
    GridModelController *m_controller;
    GridModelDataBinding *m_dataBinding;
    QAbstractItemModel *m_model = nullptr;
};

#endif // RELATIONEVENTARGS_H
