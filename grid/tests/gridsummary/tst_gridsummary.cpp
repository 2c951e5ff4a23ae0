// SPDX-License-Identifier: MIT
#include "fakegridview.h"
#include "testmodels.h"

#include <gridfilter.h>
#include <gridfiltercondition.h>
#include <gridmodelrecords.h>
#include <gridsummary.h>
#include <xmlstream.h>
#include <zarvel.h>

#include <QtCore/qbuffer.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <cmath>

namespace
{
// Columns: 0 group, 1 value, 2 second group, 3 text. Headers name the
// columns; ids are "id0".. when asked.
class SummaryModel : public VariantTableModel
{
public:
    SummaryModel()
        : VariantTableModel(4)
    {
        setHeaders({ "Group", "Value", "Region", "Text" });
    }
    // Off by default, which makes saved settings name their columns by header text; xmlRoundTrip
    // turns it on to have them named by id.
    bool withIds = false;
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // Answers the id role for columns only, for example "id1" for column 1. With the flag off
        // the role goes to the base class like any other.
        if (withIds && o == Qt::Horizontal && role == Zarvel::QueryIndexRole)
            return QStringLiteral("id%1").arg(section);
        return VariantTableModel::headerData(section, o, role);
    }
};

// The expected numbers in the tests come from these rows. Group A has 3 records with 5 + 7 = 12, B
// has 2 with 2.5 + 10 = 12.5, and C has 1 with no value, so the total is 24.5 over 6 records.
// Changing a row means working out the expectations again.
std::vector<QVariantList> sampleRows()
{
    const QVariant blank;
    return {
        { "A", 5, "north", "x" },   { "A", blank, "south", "y" }, { "A", 7, "north", "z" },
        { "B", 2.5, "south", "x" }, { "B", 10, "south", "y" },    { "C", blank, "north", blank },
    };
}

// A controller over the sample rows with the bindings of its four columns at hand; binding[c]
// belongs to model column c.
struct Fixture
{
    Fixture()
        : controller(new FakeGridView)
        , releaser(controller)
    {
        // The rows are in place before the controller sees the model, so setting them up causes no
        // change signals in a test.
        model.setRows(sampleRows());
        controller.setModel(&model);
        for (int c = 0; c < 4; ++c)
            binding[c] = controller.getDataBinding(c);
    }
    GridSummary *summary() { return controller.summary(); }
    // Returns the first group of that column with that value, or null. Under two grouping levels
    // the same inner value can occur in several groups, so only the first is found. The pointer
    // leads into the controller's own list and should be used before the grouping changes.
    const GridModelGroup *group(const QVariant &value, int column)
    {
        for (const GridModelGroup &g : controller.groups()) {
            if (g.dataBinding == binding[column] && g.value == value)
                return &g;
        }
        return nullptr;
    }
    // A group that is not found is passed on as null, which the summary answers with its default
    // value, so a wrong key shows as a failed comparison and not as a crash. The cast is needed
    // because the getter takes a non-const group.
    const GridSummary::SummaryValue &groupValue(const QVariant &value, int groupColumn, int column)
    {
        return summary()->getGroupSummaryValue(const_cast<GridModelGroup *>(group(value, groupColumn)), binding[column]);
    }

    // The order matters for destruction, which runs backwards: the releaser goes first, then the
    // controller it was built on, and the model last.
    SummaryModel model;
    GridModelController controller;
    ColumnBindingsReleaser releaser;
    GridModelDataBinding *binding[4] = {};
};

// Writes the summary inside a root element of the same name and namespace that wrap() spells out
// by hand, so loadSummary can read both.
QByteArray saveSummary(GridSummary *summary)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter writer(&buffer);
    writer.writeStartDocument();
    writer.writeNamespace(QStringLiteral("urn:zarvel-test"), QStringLiteral("Zarvel"));
    writer.writeStartElement(QStringLiteral("Zarvel:Layout"));
    summary->saveToXML(&writer);
    writer.writeEndElement();
    writer.writeEndDocument();
    return bytes;
}

// The first step enters the root element, the second its first child, because loadFromXML expects
// the reader to stand on the summary's own element. False therefore means either that there was no
// such child or that the summary refused it.
bool loadSummary(GridSummary *summary, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    XmlStreamReader reader(&buffer);
    if (!reader.readNextStartElement() || !reader.readNextStartElement())
        return false;
    return summary->loadFromXML(&reader);
}

QByteArray wrap(const QByteArray &inner)
{
    return "<?xml version=\"1.0\"?><Zarvel:Layout xmlns:Zarvel=\"urn:zarvel-test\">" + inner + "</Zarvel:Layout>";
}
} // namespace

class tst_GridSummary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aggregates_data();
    void aggregates();
    void maskHidesDefaultForItsGroupingOnly();
    void settingsBookkeeping();
    void signalsAndProgress();
    void cancelledCalculation();
    void followsFilterAndData();
    void xmlRoundTrip_data();
    void xmlRoundTrip();
    void xmlUnresolvedEntries();
};

void tst_GridSummary::aggregates_data()
{
    // The type travels as an int and is cast back in aggregates(). The two lists hold the results
    // for groups A, B and C in that order.
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("footer");
    QTest::addColumn<int>("footerCount");
    QTest::addColumn<QVariantList>("groups"); // A, B, C
    QTest::addColumn<QList<int>>("groupCounts");

    const QVariant blank;
    // Counts are of records read, blanks included; blanks add nothing.
    QTest::newRow("count") << int(GridSummary::Count) << QVariant(6.0) << 6 << QVariantList{ 3.0, 2.0, 1.0 }
                           << QList<int>{ 3, 2, 1 };
    // Group C has nothing to add, yet its sum is 0.0 and not an empty value. Minimum and maximum
    // differ here: without a value to compare they stay invalid.
    QTest::newRow("sum") << int(GridSummary::Sum) << QVariant(24.5) << 6 << QVariantList{ 12.0, 12.5, 0.0 }
                         << QList<int>{ 3, 2, 1 };
    // An average is kept as its sum and count, here 24.5 and 6, and the division is not part of
    // the stored value. Code that reads value directly must not take it for the mean.
    QTest::newRow("avg holds the sum") << int(GridSummary::Avg) << QVariant(24.5) << 6
                                       << QVariantList{ 12.0, 12.5, 0.0 } << QList<int>{ 3, 2, 1 };
    // A blank between values neither wins nor restarts the minimum.
    QTest::newRow("min") << int(GridSummary::Min) << QVariant(2.5) << 6 << QVariantList{ 5, 2.5, blank }
                         << QList<int>{ 3, 2, 1 };
    // Minimum and maximum hand back the model's own value, so 10 and 7 stay ints and 2.5 a double,
    // whereas counts and sums are doubles.
    QTest::newRow("max") << int(GridSummary::Max) << QVariant(10) << 6 << QVariantList{ 7, 10, blank }
                         << QList<int>{ 3, 2, 1 };
}

void tst_GridSummary::aggregates()
{
    QFETCH(int, type);
    QFETCH(QVariant, footer);
    QFETCH(int, footerCount);
    QFETCH(QVariantList, groups);
    QFETCH(QList<int>, groupCounts);

    Fixture f;
    // Batches the two settings and the grouping. endUpdate() then brings the summary up to date,
    // which the cleared changed flag confirms.
    f.controller.beginUpdate();
    f.summary()->setFooterSetting(f.binding[1], Qt::DisplayRole, GridSummary::SummaryType(type));
    f.summary()->setDefaultGroupSetting(f.binding[1], Qt::DisplayRole, GridSummary::SummaryType(type));
    f.controller.setGroupOrder(f.binding[0], 0, Zarvel::SortAscending);
    f.controller.endUpdate();
    QVERIFY(!f.summary()->isChanged());

    const GridSummary::SummaryValue &fv = f.summary()->getFooterSummaryValue(f.binding[1]);
    QCOMPARE(int(fv.type), type);
    QCOMPARE(fv.count, footerCount);
    QCOMPARE(fv.value, footer);
    // QVariant treats an int 10 and a double 10.0 as equal, so the type has to be compared
    // separately.
    QCOMPARE(fv.value.metaType(), footer.metaType());
    // Columns without a setting answer an empty value.
    QCOMPARE(f.summary()->getFooterSummaryValue(f.binding[0]).type, GridSummary::None_);
    QCOMPARE(f.summary()->getFooterSummaryValue(f.binding[0]).count, 0);
    QVERIFY(!f.summary()->getFooterSummaryValue(f.binding[0]).value.isValid());
    // Compares addresses: a null binding has to yield the one shared default object and not an
    // equal copy.
    QCOMPARE(&f.summary()->getFooterSummaryValue(nullptr), &GridSummary::defaultValue());

    const char *names[] = { "A", "B", "C" };
    for (int g = 0; g < 3; ++g) {
        const GridSummary::SummaryValue &gv = f.groupValue(QString(names[g]), 0, 1);
        QCOMPARE(gv.count, groupCounts.at(g));
        QCOMPARE(gv.value, groups.at(g));
        QCOMPARE(gv.value.metaType(), groups.at(g).metaType());
    }
    // A group whose index lies past the calculated ones, as a stale group might have. It has to
    // give the shared default value instead of reading out of bounds.
    GridModelGroup beyond;
    beyond.index = 99;
    QCOMPARE(&f.summary()->getGroupSummaryValue(&beyond, f.binding[1]), &GridSummary::defaultValue());
    QCOMPARE(&f.summary()->getGroupSummaryValue(nullptr, f.binding[1]), &GridSummary::defaultValue());
}

void tst_GridSummary::maskHidesDefaultForItsGroupingOnly()
{
    Fixture f;
    GridSummary *s = f.summary();
    f.controller.beginUpdate();
    s->setDefaultGroupSetting(f.binding[1], Qt::DisplayRole, GridSummary::Sum);
    s->setDefaultGroupSetting(f.binding[3], Qt::DisplayRole, GridSummary::Count);
    // For a grouping column None_ is stored as a mask and does not remove anything: it hides the
    // default of column 1 under column 2, while column 3 keeps its default there.
    s->setGroupSetting(f.binding[2], f.binding[1], Qt::DisplayRole, GridSummary::None_);
    f.controller.setGroupOrder(f.binding[0], 0, Zarvel::SortAscending);
    f.controller.setGroupOrder(f.binding[2], 1, Zarvel::SortAscending);
    f.controller.endUpdate();

    QCOMPARE(s->groupSettingsCount(f.binding[2]), 1);
    QList<const GridSummary::GroupSetting *> effective;
    // The effective list is the defaults minus the masks. For column 2 that is 2 - 1 = 1 entry,
    // and for column 0, which has no mask, both defaults remain.
    s->getGroupSummarySettings(f.binding[2], effective);
    QCOMPARE(effective.size(), 1);
    QCOMPARE(effective.first()->dataBinding, f.binding[3]);
    effective.clear();
    s->getGroupSummarySettings(f.binding[0], effective);
    QCOMPARE(effective.size(), 2);

    QCOMPARE(f.groupValue(QString("A"), 0, 1).value, QVariant(12.0));
    bool sawRegion = false;
    for (const GridModelGroup &g : f.controller.groups()) {
        if (g.dataBinding != f.binding[2])
            continue;
        // Without this flag the test would pass if column 2 produced no groups at all, since the
        // checks in the loop would not run.
        sawRegion = true;
        GridModelGroup *group = const_cast<GridModelGroup *>(&g);
        QCOMPARE(s->getGroupSummaryValue(group, f.binding[1]).type, GridSummary::None_);
        QVERIFY(!s->getGroupSummaryValue(group, f.binding[1]).value.isValid());
        QCOMPARE(s->getGroupSummaryValue(group, f.binding[3]).type, GridSummary::Count);
        // Both record numbers are inclusive, hence the + 1. The "north" group inside A covers
        // records 0 to 1, which gives 1 - 0 + 1 = 2.
        QCOMPARE(s->getGroupSummaryValue(group, f.binding[3]).value.toDouble(), double(g.lastRecord - g.firstRecord + 1));
    }
    QVERIFY(sawRegion);
}

void tst_GridSummary::settingsBookkeeping()
{
    Fixture f;
    GridSummary *s = f.summary();
    QCOMPARE(s->controller(), &f.controller);
    QVERIFY(!s->isChanged());
    // Removing what does not exist changes nothing.
    s->setFooterSetting(f.binding[1], Qt::DisplayRole, GridSummary::None_);
    s->setDefaultGroupSetting(f.binding[1], Qt::DisplayRole, GridSummary::None_);
    QCOMPARE(s->footerSettingsCount(), 0);
    QCOMPARE(s->defaultGroupSettingsCount(), 0);

    // A column has one footer setting. The second call replaces the type and the role of the
    // first, so the count stays at 1.
    s->setFooterSetting(f.binding[1], Qt::DisplayRole, GridSummary::Sum);
    s->setFooterSetting(f.binding[1], Qt::EditRole, GridSummary::Max);
    QCOMPARE(s->footerSettingsCount(), 1);
    QCOMPARE(s->footerSetting(0).type, GridSummary::Max);
    QCOMPARE(s->footerSetting(0).role, Qt::EditRole);
    QVERIFY(s->footerSettingsExists(f.binding[1]));
    QVERIFY(!s->footerSettingsExists(f.binding[0]));

    // A mask alone creates its grouping column's settings.
    s->setGroupSetting(f.binding[0], f.binding[3], Qt::DisplayRole, GridSummary::None_);
    QCOMPARE(s->groupSettingsCount(f.binding[0]), 1);
    QCOMPARE(s->groupSetting(f.binding[0], 0).groupDataBinding, f.binding[0]);
    // Looks for a summarised column among the group settings, and a mask counts. Column 1 has just
    // a footer setting at this point, so it is not found.
    QVERIFY(s->groupSettingsExists(f.binding[3]));
    QVERIFY(!s->groupSettingsExists(f.binding[1]));
    s->setDefaultGroupSetting(f.binding[1], Qt::DisplayRole, GridSummary::Avg);
    QCOMPARE(s->defaultGroupSetting(0).type, GridSummary::Avg);
    QVERIFY(!s->defaultGroupSetting(0).groupDataBinding);
    // For a default None_ does remove the entry, unlike in setGroupSetting, where it is kept as a
    // mask.
    s->setDefaultGroupSetting(f.binding[1], Qt::DisplayRole, GridSummary::None_);
    QCOMPARE(s->defaultGroupSettingsCount(), 0);

    // markChanged of a column marks only columns that take part.
    f.controller.applyChanges();
    QVERIFY(!s->isChanged());
    // Column 2 has no setting and groups none, so a change in it must not cost a recalculation.
    s->markChanged(2);
    QVERIFY(!s->isChanged());
    s->markChanged(0); // a grouping column of a setting
    QVERIFY(s->isChanged());
    f.controller.applyChanges();
    // Column 1 takes part through its footer setting alone.
    s->markChanged(1);
    QVERIFY(s->isChanged());
    f.controller.applyChanges();

    // A binding going away leaves no setting behind.
    s->setGroupSetting(f.binding[0], f.binding[1], Qt::DisplayRole, GridSummary::Min);
    // Takes the column out of the footer and out of column 0's settings. The mask for column 3 is
    // left, so column 0 still has one setting.
    s->clearForDataBinding(f.binding[1]);
    QVERIFY(s->isChanged());
    QCOMPARE(s->footerSettingsCount(), 0);
    QCOMPARE(s->groupSettingsCount(f.binding[0]), 1);
    // Here the column is the one grouped by, so its whole set of settings goes, including the one
    // for another column.
    s->clearForDataBinding(f.binding[0]);
    QCOMPARE(s->groupSettingsCount(f.binding[0]), 0);
    s->setFooterSetting(f.binding[3], Qt::DisplayRole, GridSummary::Count);
    s->clear();
    QCOMPARE(s->footerSettingsCount(), 0);
}

void tst_GridSummary::signalsAndProgress()
{
    Fixture f;
    QStringList order;
    QList<int> percents;
    // Connected before the first setting is made, so that order holds the complete sequence.
    connect(&f.controller, &GridModelController::aboutToBeSummaryCalculated, this,
            [&order](bool &) { order.append("about"); });
    connect(&f.controller, &GridModelController::summaryProgress, this, [&](int p) {
        order.append("progress");
        percents.append(p);
    });
    connect(&f.controller, &GridModelController::summaryCompleted, this, [&order] { order.append("completed"); });

    // Batched so that one calculation covers the three settings; single calls would each start
    // their own and upset the step count.
    f.controller.beginUpdate();
    f.summary()->setFooterSetting(f.binding[1], Qt::DisplayRole, GridSummary::Sum);
    f.summary()->setFooterSetting(f.binding[3], Qt::DisplayRole, GridSummary::Count);
    f.summary()->setDefaultGroupSetting(f.binding[1], Qt::DisplayRole, GridSummary::Max);
    f.controller.setGroupOrder(f.binding[0], 0, Zarvel::SortAscending);
    f.controller.endUpdate();
    // 6 records x 2 footer settings + 6 x 1 group setting = 18 steps.
    QCOMPARE(order.first(), QString("about"));
    QVERIFY(order.contains("completed"));
    QVERIFY(!percents.isEmpty());
    QCOMPARE(percents.last(), 100);
    for (qsizetype i = 1; i < percents.size(); ++i)
        QVERIFY(percents.at(i) > percents.at(i - 1));
    // One step is worth 100 / 18, about 5.6 percent, so no two steps share a whole number and each
    // is reported. With more than 100 steps some would fall together.
    QCOMPARE(percents.size(), 18); // every step of 18 raises the percentage
    // indexOf() finds the first match, so its being the last entry also shows that the signal came
    // exactly once.
    QCOMPARE(order.indexOf("completed"), order.size() - 1);

    // Nothing is recomputed while nothing changed.
    order.clear();
    f.controller.applyChanges();
    QVERIFY(order.isEmpty());
    // Column 3 has a footer setting, so editing one of its cells starts a new calculation without
    // an explicit call.
    f.model.setData(f.model.index(0, 3), QString("changed"));
    QCOMPARE(order.first(), QString("about"));
}

void tst_GridSummary::cancelledCalculation()
{
    Fixture f;
    bool cancel = true;
    int completed = 0;
    // The handler cancels through the signal's reference argument. The local flag lets the same
    // connection allow the later calculation.
    connect(&f.controller, &GridModelController::aboutToBeSummaryCalculated, this,
            [&cancel](bool &c) { c = cancel; });
    connect(&f.controller, &GridModelController::summaryCompleted, this, [&completed] { ++completed; });
    // Outside beginUpdate() a setting starts the calculation at once, so the cancellation has
    // already happened when the next line runs.
    f.summary()->setFooterSetting(f.binding[1], Qt::DisplayRole, GridSummary::Sum);
    QCOMPARE(completed, 0);
    // Cancelling clears the changed flag as well, so the summary does not try again by itself.
    QVERIFY(!f.summary()->isChanged());
    const GridSummary::SummaryValue &v = f.summary()->getFooterSummaryValue(f.binding[1]);
    QCOMPARE(v.type, GridSummary::None_);
    QVERIFY(!v.value.isValid());
    cancel = false;
    // A full refresh is needed because the flag is clear and the setting itself has not changed.
    f.controller.refresh();
    QCOMPARE(completed, 1);
    QCOMPARE(f.summary()->getFooterSummaryValue(f.binding[1]).value, QVariant(24.5));
}

void tst_GridSummary::followsFilterAndData()
{
    Fixture f;
    f.summary()->setFooterSetting(f.binding[1], Qt::DisplayRole, GridSummary::Sum);
    QCOMPARE(f.summary()->getFooterSummaryValue(f.binding[1]).value, QVariant(24.5));
    auto *tree = new GridFilterGroupCondition;
    // Keeps the records whose column 0 is "A".
    tree->addValue(0, Qt::DisplayRole, QString("A"));
    f.controller.filter()->setCondition(tree);
    f.controller.filter()->setActive(true);
    QCOMPARE(f.summary()->getFooterSummaryValue(f.binding[1]).value, QVariant(12.0));
    // The filtered count still includes A's blank record, so it is 3 although just two values were
    // added.
    QCOMPARE(f.summary()->getFooterSummaryValue(f.binding[1]).count, 3);
    // Fills the blank in the second row: 5 + 100 + 7 = 112.
    f.model.setData(f.model.index(1, 1), 100);
    QCOMPARE(f.summary()->getFooterSummaryValue(f.binding[1]).value, QVariant(112.0));
    f.model.setData(f.model.index(1, 0), QString("B")); // leaves the filter
    QCOMPARE(f.summary()->getFooterSummaryValue(f.binding[1]).value, QVariant(12.0));
    // Without the filter the edited record counts again under its new group: 24.5 + 100 = 124.5.
    f.controller.filter()->setActive(false);
    QCOMPARE(f.summary()->getFooterSummaryValue(f.binding[1]).value, QVariant(124.5));
}

void tst_GridSummary::xmlRoundTrip_data()
{
    QTest::addColumn<bool>("withIds");
    QTest::newRow("by name") << false;
    QTest::newRow("by id") << true;
}

void tst_GridSummary::xmlRoundTrip()
{
    QFETCH(bool, withIds);
    Fixture f;
    f.model.withIds = withIds;
    GridSummary *s = f.summary();
    f.controller.beginUpdate();
    s->setFooterSetting(f.binding[1], Qt::DisplayRole, GridSummary::Avg);
    s->setFooterSetting(f.binding[3], Qt::DisplayRole, GridSummary::Count);
    s->setDefaultGroupSetting(f.binding[1], Qt::DisplayRole, GridSummary::Sum);
    s->setGroupSetting(f.binding[2], f.binding[1], Qt::DisplayRole, GridSummary::None_);
    s->setGroupSetting(f.binding[2], f.binding[3], Qt::DisplayRole, GridSummary::Max);
    f.controller.endUpdate();

    const QByteArray document = saveSummary(s);
    // A column is saved under its id when the model gives one and under its name otherwise, and
    // the two attributes are not mixed in a document.
    QVERIFY(document.contains(withIds ? "columnId=\"id1\"" : "columnName=\"Value\""));
    QVERIFY(!document.contains(withIds ? "columnName" : "columnId"));
    // The mask has to be written out too; left out, the default would reappear in that grouping
    // after loading.
    QVERIFY(document.contains("type=\"0\""));

    // Changed after saving, to show that the document carries no role. Loading takes it from the
    // binding, and saving again below still gives the same bytes.
    f.binding[1]->setSummaryRole(Qt::EditRole);
    // Empties the settings first, so that what is found afterwards can only come from the
    // document.
    s->clear();
    QVERIFY(loadSummary(s, document));
    QCOMPARE(s->footerSettingsCount(), 2);
    QCOMPARE(s->footerSetting(0).dataBinding, f.binding[1]);
    QCOMPARE(s->footerSetting(0).type, GridSummary::Avg);
    QCOMPARE(s->footerSetting(0).role, Qt::EditRole); // the binding's summary role
    QCOMPARE(s->footerSetting(1).type, GridSummary::Count);
    QCOMPARE(s->defaultGroupSettingsCount(), 1);
    QCOMPARE(s->defaultGroupSetting(0).type, GridSummary::Sum);
    // The mask survives.
    QCOMPARE(s->groupSettingsCount(f.binding[2]), 2);
    QCOMPARE(s->groupSetting(f.binding[2], 0).dataBinding, f.binding[1]);
    QCOMPARE(s->groupSetting(f.binding[2], 0).type, GridSummary::None_);
    QCOMPARE(s->groupSetting(f.binding[2], 1).type, GridSummary::Max);
    QCOMPARE(saveSummary(s), document);
    // Loaded settings are computed.
    QCOMPARE(s->getFooterSummaryValue(f.binding[3]).value, QVariant(6.0));
}

void tst_GridSummary::xmlUnresolvedEntries()
{
    Fixture f;
    GridSummary *s = f.summary();
    // A setting that the document does not contain. A successful load has to replace it and not
    // add to it.
    s->setFooterSetting(f.binding[0], Qt::DisplayRole, GridSummary::Count);
    // Of the footer entries only type 4 for column 3 is usable. The others have an unknown name,
    // type 0, no type, a type out of range, or sit inside a foreign element that has to be skipped
    // with its content. In the second group item the mask stays and column 99, which does not
    // exist, is dropped.
    const QByteArray document = wrap("<Zarvel:summary>"
                                     "<Zarvel:FooterSetting type=\"1\" columnName=\"Nothing\"/>"
                                     "<Zarvel:FooterSetting type=\"0\" columnName=\"Value\"/>"
                                     "<Zarvel:FooterSetting columnName=\"Value\"/>"
                                     "<Zarvel:FooterSetting type=\"12345\" columnName=\"Value\"/>"
                                     "<Zarvel:FooterSetting type=\"4\" column=\"3\"/>"
                                     "<Zarvel:Other><Zarvel:FooterSetting type=\"1\" column=\"1\"/></Zarvel:Other>"
                                     "<Zarvel:GroupSettingItem columnName=\"Nothing\">"
                                     "<Zarvel:GroupSetting type=\"1\" columnName=\"Value\"/>"
                                     "<Zarvel:GroupSetting type=\"0\" columnName=\"Text\"/>"
                                     "</Zarvel:GroupSettingItem>"
                                     "<Zarvel:GroupSettingItem groupColumn=\"2\">"
                                     "<Zarvel:GroupSetting type=\"0\" columnName=\"Value\"/>"
                                     "<Zarvel:GroupSetting type=\"2\" column=\"99\"/>"
                                     "</Zarvel:GroupSettingItem>"
                                     "</Zarvel:summary>");
    // Entries that cannot be used are passed over one by one and do not make the load fail, so a
    // layout saved for other columns still loads in part.
    QVERIFY(loadSummary(s, document));
    QCOMPARE(s->footerSettingsCount(), 1);
    QCOMPARE(s->footerSetting(0).dataBinding, f.binding[3]);
    QCOMPARE(s->footerSetting(0).type, GridSummary::Max);
    // An unresolved grouping column makes defaults; a default None_ is nothing.
    QCOMPARE(s->defaultGroupSettingsCount(), 1);
    QCOMPARE(s->defaultGroupSetting(0).dataBinding, f.binding[1]);
    QCOMPARE(s->groupSettingsCount(f.binding[2]), 1);
    QCOMPARE(s->groupSetting(f.binding[2], 0).type, GridSummary::None_);

    // Not a summary element: nothing is touched.
    QVERIFY(!loadSummary(s, wrap("<Zarvel:Filter/>")));
    // The one setting left is the one loaded above, so a refused element must be recognised before
    // the current settings are cleared.
    QCOMPARE(s->footerSettingsCount(), 1);
    // A plain reader interface without a document behind it has to be turned down with false.
    IXmlStreamReader bare;
    QVERIFY(!s->loadFromXML(&bare));
}

QTEST_MAIN(tst_GridSummary)
#include "tst_gridsummary.moc"
