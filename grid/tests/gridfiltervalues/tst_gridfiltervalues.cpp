// SPDX-License-Identifier: MIT
#include <filtervaluemodel_p.h>
#include <grid.h>
#include <gridcolumn.h>
#include <gridfiltercondition.h>
#include <gridglobal.h>
#include <gridmodeldatabinding.h>
#include <gridtableview.h>
#include <gridviewbase.h>
#include <treegrid.h>

#include <zarveltestseed.h>

#include <QtCore/qdatetime.h>
#include <QtCore/qrandom.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace
{
// A grid over a model of text cells; the value list of a column is made
// without any popup.
struct ValuesFixture
{
    explicit ValuesFixture(int columns = 2)
        : model(0, columns)
    {
        grid = std::make_unique<Grid>();
        grid->setViewType(Grid::TableView);
        view = grid->rootView();
        view->setModel(&model);
    }
    void addRow(const QList<QVariant> &values)
    {
        QList<QStandardItem *> items;
        for (const QVariant &v : values) {
            auto *item = new QStandardItem;
            item->setData(v, Qt::DisplayRole);
            items.append(item);
        }
        model.appendRow(items);
    }
    GridColumn *column(int i) const { return qobject_cast<GridColumn *>(view->getColumn(i)); }
    // The shown rows' texts, and which of them are checked.
    QStringList shown(const FilterValueModel &m) const
    {
        QStringList texts;
        for (int r = 0; r < m.rowCount(); ++r)
            texts.append(m.data(m.index(r, 1)).toString() + (m.data(m.index(r, 0)).toBool() ? "*" : ""));
        return texts;
    }

    QStandardItemModel model;
    std::unique_ptr<Grid> grid;
    GridViewBase *view = nullptr;
};

// A model of many rows whose values are made when asked, none stored.
class CountingModel : public QAbstractTableModel
{
public:
    explicit CountingModel(int rows)
        : m_rows(rows)
    { }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(index.row()) : QVariant();
    }

private:
    int m_rows;
};

// Text cells picked from a list: handed out shared (every row of a value the
// same string), as fresh copies made at each call (freed after use, so that
// the next copy may take the same address with other units), by turns, or
// written over one buffer of the model's: a buffer nobody else holds any
// more is rewritten in place, so that a string at the very address of an
// earlier one carries other units (reusedWithOtherUnits() counts them).
class TextModel : public QAbstractTableModel
{
public:
    enum Kind { Shared, Fresh, Mixed, Reused };
    TextModel(int rows, int distinct, Kind kind)
        : m_rows(rows), m_kind(kind)
    {
        setTexts(distinct, QStringLiteral("value "));
    }
    void setTexts(int distinct, const QString &head)
    {
        beginResetModel();
        m_texts.clear();
        for (int i = 0; i < distinct; ++i)
            m_texts.append(head + QString::number(i));
        endResetModel();
    }
    // The text of a row, for the reference: rows in pairs, so that a text
    // comes again at once while others are still new.
    QString textAt(int row) const { return m_texts.at(int((qint64(row / 2) * 7919) % m_texts.size())); }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 1; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        const QString &text = textAt(index.row());
        if (m_kind == Reused)
            return overwritten(text);
        const bool fresh = m_kind == Fresh || (m_kind == Mixed && index.row() % 3 == 0);
        return fresh ? QString(text.constData(), text.size()) : text;
    }
    int reusedWithOtherUnits() const { return m_reusedWithOtherUnits; }

private:
    QString overwritten(const QString &text) const
    {
        const QChar *before = m_buffer.constData();
        const QString old = m_buffer.isDetached() ? QString() : m_buffer;
        // Shared (still held by whoever took it): data() detaches to a new
        // buffer; else the units are written over the old ones.
        m_buffer.reserve(64);
        m_buffer.resize(text.size());
        std::copy(text.constBegin(), text.constEnd(), m_buffer.data());
        if (m_buffer.constData() == before && old.isNull() && m_last != text)
            ++m_reusedWithOtherUnits;
        m_last = text;
        return m_buffer;
    }

    int m_rows;
    Kind m_kind;
    QStringList m_texts;
    mutable QString m_buffer;
    mutable QString m_last;
    mutable int m_reusedWithOtherUnits = 0;
};
} // namespace

class tst_GridFilterValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstOpening();
    void order_data();
    void order();
    void narrowing();
    void treeDepths();
    void boundValues();
    void modelInterface();
    void capped();
    void sharedAndFreshTexts_data();
    void sharedAndFreshTexts();
    void noModel();
    void randomOperations();
};

// Texts b, a, b: two entries, a then b, none checked.
void tst_GridFilterValues::firstOpening()
{
    ValuesFixture f;
    f.addRow({ "b", "x" });
    f.addRow({ "a", "y" });
    f.addRow({ "b", "z" });
    FilterValueModel m;
    m.updateItems(f.column(0), QModelIndex(), {}, true);
    QCOMPARE(f.shown(m), (QStringList { "a", "b" }));
    QCOMPARE(m.items().size(), 2);
}

void tst_GridFilterValues::order_data()
{
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QVariantList>("expected");
    QTest::newRow("numbers of several widths")
        << QVariantList { 3, 1.5, qlonglong(-2), 10u } << QVariantList { qlonglong(-2), 1.5, 3, 10u };
    QTest::newRow("blank first, texts by text")
        << QVariantList { "b", QVariant(), "a" } << QVariantList { QVariant(), "a", "b" };
    QTest::newRow("dates") << QVariantList { QDate(2020, 5, 1), QDate(2019, 1, 1) }
                           << QVariantList { QDate(2019, 1, 1), QDate(2020, 5, 1) };
}

// Values of mixed kinds sort without breaking the order's rules: every
// pair is ordered one way at most, and the order is transitive.
void tst_GridFilterValues::order()
{
    QFETCH(QVariantList, values);
    QFETCH(QVariantList, expected);
    std::sort(values.begin(), values.end(), zvl_filter_value_less);
    QCOMPARE(values, expected);

    const QVariantList mixed { 3, "3", 2.5, QVariant(), "abc", QDate(2020, 1, 1), true, qQNaN(), -1, "", 7u };
    for (const QVariant &a : mixed) {
        QVERIFY(!zvl_filter_value_less(a, a));
        for (const QVariant &b : mixed) {
            QVERIFY2(!(zvl_filter_value_less(a, b) && zvl_filter_value_less(b, a)),
                     qPrintable(a.toString() + " / " + b.toString()));
            for (const QVariant &c : mixed) {
                if (zvl_filter_value_less(a, b) && zvl_filter_value_less(b, c))
                    QVERIFY2(zvl_filter_value_less(a, c),
                             qPrintable(a.toString() + " < " + b.toString() + " < " + c.toString()));
            }
        }
    }
}

// With another column's condition, the list shows the values of the rows
// that pass it, every checked value, and a blank for the rows it excludes.
void tst_GridFilterValues::narrowing()
{
    ValuesFixture f;
    f.addRow({ "a", "x" });
    f.addRow({ "b", "y" });
    f.addRow({ "c", "x" });
    f.addRow({ "d", "y" });
    FilterValueModel m;
    m.updateItems(f.column(0), QModelIndex(), {}, true);
    QCOMPARE(f.shown(m), (QStringList { "a", "b", "c", "d" }));
    QVERIFY(m.setData(m.index(3, 0), true));

    GridFilterValueCondition other(f.view->filter());
    other.setModelColumn(1);
    other.setModelRole(Qt::DisplayRole);
    other.setValueOperator(GridFilterCondition::FilterEqual);
    other.addValue(QStringLiteral("x"));
    m.updateItems(f.column(0), QModelIndex(), { &other }, false);
    QCOMPARE(f.shown(m), (QStringList { "a", "c", "d*" }));
    // A blank value in the list stays visible: the excluded rows give one.
    f.addRow({ QVariant(), "x" });
    m.updateItems(f.column(0), QModelIndex(), {}, true);
    QCOMPARE(f.shown(m).first(), QString());
    m.updateItems(f.column(0), QModelIndex(), { &other }, false);
    QCOMPARE(f.shown(m), (QStringList { "", "a", "c" }));
}

// In a tree grid values at every depth are listed.
void tst_GridFilterValues::treeDepths()
{
    QStandardItemModel model(0, 1);
    auto *top = new QStandardItem("top");
    auto *child = new QStandardItem("child");
    child->appendRow(new QStandardItem("grandchild"));
    top->appendRow(child);
    model.appendRow(top);
    model.appendRow(new QStandardItem("second"));
    TreeGrid grid;
    grid.setViewType(TreeGrid::TreeView);
    grid.rootView()->setModel(&model);
    auto *column = qobject_cast<GridColumn *>(grid.rootView()->getColumn(0));
    QVERIFY(column);
    FilterValueModel m;
    m.updateItems(column, QModelIndex(), {}, true);
    QStringList texts;
    for (int r = 0; r < m.rowCount(); ++r)
        texts.append(m.data(m.index(r, 1)).toString());
    QCOMPARE(texts, (QStringList { "child", "grandchild", "second", "top" }));
}

// The values a column shows: those of its own model column (not the
// first), and, where a relation maps the shown role, the related texts,
// rows whose key has no match giving none.
void tst_GridFilterValues::boundValues()
{
    ValuesFixture f;
    f.addRow({ 2, "x" });
    f.addRow({ 1, "y" });
    f.addRow({ 2, "x" });
    f.addRow({ 9, "z" });
    FilterValueModel m;
    m.updateItems(f.column(1), QModelIndex(), {}, true);
    QCOMPARE(f.shown(m), (QStringList { "x", "y", "z" }));
    m.updateItems(f.column(0), QModelIndex(), {}, true);
    QCOMPARE(f.shown(m), (QStringList { "1", "2", "9" }));

    QStandardItemModel lookup(0, 2);
    for (const auto &[key, name] : { std::pair(1, "one"), std::pair(2, "two"), std::pair(3, "three") }) {
        auto *keyItem = new QStandardItem;
        keyItem->setData(key, Qt::DisplayRole);
        lookup.appendRow({ keyItem, new QStandardItem(QString::fromLatin1(name)) });
    }
    GridModelDataBinding *binding = f.column(0)->dataBinding();
    QVERIFY(binding);
    binding->setRelationModel(&lookup);
    binding->setForeignKey(0, Qt::DisplayRole, Qt::DisplayRole);
    binding->setRoleMapping(Qt::DisplayRole, 1);
    m.updateItems(f.column(0), QModelIndex(), {}, true);
    QCOMPARE(f.shown(m), (QStringList { "one", "two" }));
}

// The value list as a flat two-column model.
void tst_GridFilterValues::modelInterface()
{
    ValuesFixture f;
    f.addRow({ "a", "x" });
    f.addRow({ "b", "y" });
    FilterValueModel m;
    m.updateItems(f.column(0), QModelIndex(), {}, true);
    QCOMPARE(m.rowCount(), 2);
    QCOMPARE(m.columnCount(), 2);
    QCOMPARE(m.rowCount(m.index(0, 0)), 0);
    QCOMPARE(m.columnCount(m.index(0, 0)), 0);
    QVERIFY(!m.index(2, 0).isValid());
    QVERIFY(!m.index(0, 2).isValid());
    QVERIFY(!m.index(-1, 0).isValid());
    QVERIFY(!m.index(0, 0, m.index(0, 0)).isValid());
    QVERIFY(!m.parent(m.index(1, 1)).isValid());
    QCOMPARE(m.flags(m.index(0, 0)), Qt::ItemIsEditable | Qt::ItemIsEnabled);
    QCOMPARE(m.flags(m.index(0, 1)), Qt::ItemFlags(Qt::ItemIsEnabled));
    QCOMPARE(m.flags(QModelIndex()), Qt::ItemFlags(Qt::NoItemFlags));
    QCOMPARE(m.data(m.index(0, 0), Qt::CheckStateRole), QVariant(false));
    QVERIFY(!m.data(m.index(0, 1), Qt::CheckStateRole).isValid());
    QVERIFY(!m.data(m.index(0, 0), Qt::ToolTipRole).isValid());
    QCOMPARE(m.headerData(0, Qt::Vertical, Qt::ToolTipRole), QVariant(QStringLiteral("Boolean")));
    QCOMPARE(m.headerData(1, Qt::Horizontal), QVariant(QStringLiteral("Integer")));
    QVERIFY(!m.headerData(2, Qt::Horizontal).isValid());

    int changes = 0;
    connect(&m, &QAbstractItemModel::dataChanged, &m, [&] { ++changes; });
    QVERIFY(!m.setData(m.index(1, 0), true, Qt::CheckStateRole));
    QVERIFY(!m.setData(QModelIndex(), true));
    QCOMPARE(changes, 0);
    QVERIFY(m.setData(m.index(1, 0), true));
    QCOMPARE(m.data(m.index(1, 0)), QVariant(true));
    QVERIFY(m.items().at(1).checked);
    // The text column takes the edit role but keeps its value.
    QVERIFY(m.setData(m.index(1, 1), QStringLiteral("zzz")));
    QCOMPARE(m.data(m.index(1, 1)).toString(), QStringLiteral("b"));
    QCOMPARE(changes, 2);
    m.setAllChecked(false);
    QVERIFY(!m.items().at(1).checked);
}

// Gathering stops at the cap with what it has.
void tst_GridFilterValues::capped()
{
    CountingModel model(ZvlGridColumnFilterItemsMaximumCount + 10);
    Grid grid;
    grid.setViewType(Grid::TableView);
    grid.rootView()->setModel(&model);
    auto *column = qobject_cast<GridColumn *>(grid.rootView()->getColumn(0));
    GridFilterValueSet values;
    QVERIFY(!zvl_collect_column_values(column, QModelIndex(), {}, values));
    QCOMPARE(int(values.size()), ZvlGridColumnFilterItemsMaximumCount);
    QVERIFY(values.count(QVariant(0)) && values.count(QVariant(ZvlGridColumnFilterItemsMaximumCount - 1)));
    QVERIFY(!values.count(QVariant(ZvlGridColumnFilterItemsMaximumCount)));
}

// Every distinct text once, however the model hands its strings out; the
// texts replaced between two gatherings (their strings freed) are gathered
// anew.
void tst_GridFilterValues::sharedAndFreshTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("shared") << int(TextModel::Shared);
    QTest::newRow("fresh") << int(TextModel::Fresh);
    QTest::newRow("mixed") << int(TextModel::Mixed);
    QTest::newRow("reused") << int(TextModel::Reused);
}

void tst_GridFilterValues::sharedAndFreshTexts()
{
    QFETCH(int, kind);
    constexpr int rows = 20000;
    TextModel model(rows, 1500, TextModel::Kind(kind));
    Grid grid;
    grid.setViewType(Grid::TableView);
    grid.rootView()->setModel(&model);
    auto *column = qobject_cast<GridColumn *>(grid.rootView()->getColumn(0));
    for (const QString &head : { QStringLiteral("value "), QStringLiteral("other "), QStringLiteral("value ") }) {
        model.setTexts(head == QLatin1String("other ") ? 700 : 1500, head);
        std::set<QString> expected;
        for (int r = 0; r < rows; ++r)
            expected.insert(model.textAt(r));
        GridFilterValueSet values;
        QVERIFY(zvl_collect_column_values(column, QModelIndex(), {}, values));
        std::set<QString> got;
        for (const QVariant &v : values)
            got.insert(v.toString());
        QCOMPARE(int(values.size()), int(expected.size()));
        QVERIFY(got == expected);
    }
    // The rewritten buffer did come back at its address with other units.
    if (kind == TextModel::Reused)
        QVERIFY(model.reusedWithOtherUnits() > 0);
}

void tst_GridFilterValues::noModel()
{
    Grid grid;
    grid.setViewType(Grid::TableView);
    GridFilterValueSet values;
    QVERIFY(!zvl_collect_column_values(nullptr, QModelIndex(), {}, values));
    FilterValueModel m;
    m.updateItems(nullptr, QModelIndex(), {}, true);
    QCOMPARE(m.rowCount(), 0);
}

// Random cell edits, row inserts and removals, check marks, another
// column's condition and refills; after each step the list equals a brute
// force account of the model.
void tst_GridFilterValues::randomOperations()
{
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    const QStringList alphabet { "", "a", "b", "c", "d", "e" };
    auto pick = [&]() -> QVariant {
        const QString s = alphabet.at(random.bounded(int(alphabet.size())));
        return s.isEmpty() ? QVariant() : QVariant(s);
    };
    ValuesFixture f;
    for (int r = 0; r < 8; ++r)
        f.addRow({ pick(), pick() });
    FilterValueModel m;
    m.updateItems(f.column(0), QModelIndex(), {}, true);
    // The reference: the listed values in order with their marks.
    std::map<QString, bool> listed; // key: "" for blank, else "v" + text
    auto key = [](const QVariant &v) { return v.isValid() ? QStringLiteral("v") + v.toString() : QString(); };
    auto refill = [&] {
        listed.clear();
        for (int r = 0; r < f.model.rowCount(); ++r)
            listed[key(f.model.item(r, 0)->data(Qt::DisplayRole))] = false;
    };
    refill();
    std::unique_ptr<GridFilterValueCondition> other;
    // The keys the list showed after its last update.
    std::set<QString> visible;
    for (const auto &entry : listed)
        visible.insert(entry.first);
    for (int step = 0; step < 120; ++step) {
        QString what;
        const int op = random.bounded(8);
        bool refresh = true;
        if (op == 0 && f.model.rowCount() < 14) {
            f.addRow({ pick(), pick() });
            what = "add row";
        } else if (op == 1 && f.model.rowCount() > 1) {
            f.model.removeRow(random.bounded(f.model.rowCount()));
            what = "remove row";
        } else if (op == 2) {
            f.model.item(random.bounded(f.model.rowCount()), random.bounded(2))->setData(pick(), Qt::DisplayRole);
            what = "edit";
        } else if (op == 3 && m.rowCount() > 0) {
            const int row = random.bounded(m.rowCount());
            const bool on = random.bounded(2);
            QVERIFY(m.setData(m.index(row, 0), on));
            listed[key(m.items().at(m.itemIndex(row)).value)] = on;
            what = QStringLiteral("check %1 %2").arg(row).arg(on);
            refresh = false;
        } else if (op == 4) {
            other.reset();
            if (random.bounded(2)) {
                other = std::make_unique<GridFilterValueCondition>(f.view->filter());
                other->setModelColumn(1);
                other->setModelRole(Qt::DisplayRole);
                other->setValueOperator(GridFilterCondition::FilterEqual);
                other->addValue(pick());
            }
            what = other ? "other column condition" : "no condition";
        } else if (op == 5) {
            m.updateItems(f.column(0), QModelIndex(), {}, true);
            refill();
            visible.clear();
            for (const auto &entry : listed)
                visible.insert(entry.first);
            what = "refill";
            refresh = false;
        } else {
            what = "refresh";
        }
        if (refresh) {
            QList<GridFilterCondition *> conditions;
            if (other)
                conditions.append(other.get());
            m.updateItems(f.column(0), QModelIndex(), conditions, false);
            // Brute force: the values of the rows that pass; a failing row
            // gives a blank.
            std::set<QString> passing;
            for (int r = 0; r < f.model.rowCount(); ++r) {
                const bool pass = !other || other->matches(f.model.item(r, 1)->data(Qt::DisplayRole));
                passing.insert(pass ? key(f.model.item(r, 0)->data(Qt::DisplayRole)) : QString());
            }
            visible.clear();
            for (const auto &[k, checked] : listed) {
                if (checked || passing.count(k))
                    visible.insert(k);
            }
        }
        QStringList expected;
        for (const auto &[k, checked] : listed) {
            if (visible.count(k))
                expected.append(k.mid(1) + (checked ? "*" : ""));
        }
        const QStringList actual = f.shown(m);
        if (actual != expected)
            qWarning("step %d (%s), seed %u", step, qPrintable(what), seed);
        QCOMPARE(actual, expected);
    }
}

QTEST_MAIN(tst_GridFilterValues)
#include "tst_gridfiltervalues.moc"
