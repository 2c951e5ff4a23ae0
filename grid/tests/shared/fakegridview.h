// SPDX-License-Identifier: MIT
#ifndef FAKEGRIDVIEW_H
#define FAKEGRIDVIEW_H

#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridviewinterface.h>
#include <relationeventargs.h>

#include <QtCore/qstringlist.h>

#include <functional>

// A view that records what the controller tells it, for the tests.
class FakeGridView : public GridViewInterface
{
public:
    explicit FakeGridView(QStringList *log = nullptr, bool tree = false)
        : m_log(log)
        , m_tree(tree)
    { }

    bool destroying = false;
    bool waitCursor = false;
    QList<GridModelController::Changes> changes;
    QList<GridModelDataBinding *> removedBindings;
    QList<int> insertedColumns;
    QAbstractItemModel *relationAnswer = nullptr;
    int relationQueries = 0;
    bool refuseExpand = false;
    bool refuseCollapse = false;
    int groupsExpanded = 0;
    int groupsCollapsed = 0;
    int keepLevel = -1;
    int selectionChanges = 0;
    std::function<void(GridSelection *, GridSelection *)> onSelectionChanged;
    // The view's columns by index; none unless a test sets them.
    QList<GridModelDataBinding *> columnBindings;

    void controllerChanging() override { add(QStringLiteral("controllerChanging")); }
    void controllerChanged(GridModelController::Changes c) override
    {
        changes.append(c);
        add(QStringLiteral("controllerChanged:%1").arg(int(c)));
    }
    void raiseQueryRelation(RelationEventArgs *args) override;
    void raiseGroupExpanding(GridModelGroup *, bool &allow) override
    {
        if (refuseExpand)
            allow = false;
    }
    void raiseGroupExpanded(GridModelGroup *) override { ++groupsExpanded; }
    void raiseGroupCollapsing(GridModelGroup *, bool &allow) override
    {
        if (refuseCollapse)
            allow = false;
    }
    void raiseGroupCollapsed(GridModelGroup *) override { ++groupsCollapsed; }
    void raiseFilterActivated() override { }
    void raiseFilterDeactivated() override { }
    void raiseSelectionChanged(GridSelection *now, GridSelection *old) override
    {
        ++selectionChanges;
        if (onSelectionChanged)
            onSelectionChanged(now, old);
    }
    GridModelDataBinding *dataBindingByColumnIndex(int columnIndex) override
    {
        return columnBindings.value(columnIndex);
    }
    int getFirstColumnIndex() const override { return -1; }
    QString getColumnCaption(int) override { return QString(); }
    QString getColumnTextFromValue(int, const QVariant &) override { return QString(); }
    void modelAboutToBeUpdated(bool b) override { add(QStringLiteral("modelAboutToBeUpdated:%1").arg(b)); }
    void modelUpdated() override { add(QStringLiteral("modelUpdated")); }
    void columnInserted(int c) override { insertedColumns.append(c); }
    void columnRemoved(GridModelDataBinding *b) override { removedBindings.append(b); }
    void headerChanged(GridModelDataBinding *, Qt::Orientation, const QVariant &v) override
    {
        add(QStringLiteral("headerChanged:") + v.toString());
    }
    int keepGroupLevelExpanded() const override { return keepLevel; }
    bool isDestroying() override { return destroying; }
    bool isTreeViewMode() const override { return m_tree; }
    bool showWaitCursor() const override { return waitCursor; }

private:
    void add(const QString &s)
    {
        if (m_log)
            m_log->append(s);
    }
    QStringList *m_log;
    bool m_tree;
};

// A view's columns own the bindings they show and destroy them when they go.
// Without a view a test keeps one of these beside its controller (declared
// after it, so it runs first) to do the same for every model column.
class ColumnBindingsReleaser
{
public:
    explicit ColumnBindingsReleaser(GridModelController &controller)
        : m_controller(controller)
    { }
    ~ColumnBindingsReleaser() { release(); }
    // Early, for a test that takes the model away before its end.
    void release()
    {
        // One pass for all: each binding taken out of the rules re-sorts.
        m_controller.beginUpdate();
        for (int i = 0; i < m_controller.getModelColumnCount(); ++i)
            m_controller.destroyDataBinding(m_controller.getDataBinding(i));
        m_controller.endUpdate();
    }

private:
    GridModelController &m_controller;
};

inline void FakeGridView::raiseQueryRelation(RelationEventArgs *args)
{
    ++relationQueries;
    if (relationAnswer)
        args->setModel(relationAnswer);
}

#endif // FAKEGRIDVIEW_H
