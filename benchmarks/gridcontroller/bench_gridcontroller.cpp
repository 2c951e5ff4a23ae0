// Times the controller's first full pass and its sorts over a model of a
// million rows, beside QSortFilterProxyModel doing the same on the same model.

#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridviewinterface.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qcoreapplication.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qsortfilterproxymodel.h>

#include <cstdio>
#include <random>
#include <vector>

namespace
{
constexpr int RowCount = 1000000;

class NumbersModel : public QAbstractTableModel
{
public:
    NumbersModel()
    {
        std::mt19937 rng(2026);
        std::uniform_int_distribution<int> wide(0, RowCount);
        std::uniform_int_distribution<int> narrow(0, 99);
        m_a.resize(RowCount);
        m_b.resize(RowCount);
        for (int i = 0; i < RowCount; ++i)
        {
            m_a[i] = narrow(rng);
            m_b[i] = wide(rng);
        }
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : RowCount; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        return index.column() == 0 ? m_a[index.row()] : m_b[index.row()];
    }

private:
    std::vector<int> m_a;
    std::vector<int> m_b;
};

class SilentView : public GridViewInterface
{
public:
    void controllerChanging() override {}
    void controllerChanged(GridModelController::Changes) override {}
    void raiseQueryRelation(RelationEventArgs*) override {}
    void raiseGroupExpanding(GridModelGroup*, bool&) override {}
    void raiseGroupExpanded(GridModelGroup*) override {}
    void raiseGroupCollapsing(GridModelGroup*, bool&) override {}
    void raiseGroupCollapsed(GridModelGroup*) override {}
    void raiseFilterActivated() override {}
    void raiseFilterDeactivated() override {}
    void raiseSelectionChanged(GridSelection*, GridSelection*) override {}
    GridModelDataBinding* dataBindingByColumnIndex(int) override { return nullptr; }
    int getFirstColumnIndex() const override { return -1; }
    QString getColumnCaption(int) override { return QString(); }
    QString getColumnTextFromValue(int, const QVariant&) override { return QString(); }
    void modelAboutToBeUpdated(bool) override {}
    void modelUpdated() override {}
    void columnInserted(int) override {}
    void columnRemoved(GridModelDataBinding*) override {}
    void headerChanged(GridModelDataBinding*, Qt::Orientation, const QVariant&) override {}
    int keepGroupLevelExpanded() const override { return -1; }
    bool isDestroying() override { return false; }
    bool isTreeViewMode() const override { return false; }
    bool showWaitCursor() const override { return false; }
};

void report(const char* what, qint64 ms)
{
    std::printf("%-58s %8lld ms\n", what, static_cast<long long>(ms));
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    NumbersModel model;
    std::printf("rows: %d\n", model.rowCount());
    QElapsedTimer t;

    GridModelController controller(new SilentView);
    t.start();
    controller.setModel(&model);
    report("controller: first full pass (setModel)", t.elapsed());
    if (controller.getRecordCount() != RowCount)
        return 1;

    {
        QSortFilterProxyModel proxy;
        t.restart();
        proxy.setSourceModel(&model);
        const int rows = proxy.rowCount();
        const QModelIndex last = proxy.mapFromSource(model.index(RowCount - 1, 0));
        report("QSortFilterProxyModel: mapping the same model", t.elapsed());
        if (rows != RowCount || !last.isValid())
            return 1;

        t.restart();
        proxy.sort(1, Qt::AscendingOrder);
        report("QSortFilterProxyModel::sort, column 1", t.elapsed());
        t.restart();
        proxy.sort(0, Qt::DescendingOrder);
        report("QSortFilterProxyModel::sort, column 0 (many ties)", t.elapsed());
    }

    GridModelDataBinding* a = controller.getDataBinding(0);
    GridModelDataBinding* b = controller.getDataBinding(1);
    t.restart();
    controller.setSortOrder(b, -1, Zarvel::SortAscending);
    report("controller: sort, one rule (column 1)", t.elapsed());
    controller.clearSorting();
    t.restart();
    controller.setSortOrder(a, -1, Zarvel::SortDescending);
    report("controller: sort, one rule (column 0, many ties)", t.elapsed());
    t.restart();
    controller.beginUpdate();
    controller.clearSorting();
    controller.setSortOrder(a, -1, Zarvel::SortAscending);
    controller.setSortOrder(b, -1, Zarvel::SortDescending);
    controller.endUpdate();
    report("controller: sort, two rules (column 0, then column 1)", t.elapsed());
    t.restart();
    controller.refresh();
    report("controller: refill with two rules (refresh)", t.elapsed());
    return 0;
}
