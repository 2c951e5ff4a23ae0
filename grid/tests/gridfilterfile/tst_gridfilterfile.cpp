// SPDX-License-Identifier: MIT
#include "fakegridview.h"
#include "testmodels.h"
#include "unwrittencondition.h"

#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>
#include <gridfilter.h>
#include <gridfiltercondition.h>
#include <gridmodelrecords.h>
#include <xmlstream.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qdatastream.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qmetatype.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qxmlstream.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <memory>

namespace
{
// Counts the filter notices the controller passes on.
class NoticeView : public FakeGridView
{
public:
    // The counts run from construction on, so a test that checks notices sets both to 0 after its
    // own setup and before the step it measures.
    int activated = 0;
    int deactivated = 0;
    void raiseFilterActivated() override { ++activated; }
    void raiseFilterDeactivated() override { ++deactivated; }
};

// A controller over three columns of numbers and texts, with the views'
// column bindings released before it goes.
struct Grid
{
    Grid()
        : view(new NoticeView)
        , controller(view)
        , releaser(controller)
    {
        // Column 0 is unique and identifies a row in the expected lists. Column 1 holds "a" in
        // rows 1 and 4, "b" only in row 2 and "c" only in row 3, so a condition on a text has a
        // known result. Changing these rows changes the expectations of nearly every test.
        model.setRows({ { 1, QString("a"), 10 }, { 2, QString("b"), 20 }, { 3, QString("c"), 30 },
                        { 4, QString("a"), 40 } });
        controller.setModel(&model);
    }
    GridFilter *filter() { return controller.filter(); }

    // The order of these members matters. They are destroyed from the last to the first: the
    // releaser, then the controller, then the model, so the controller never outlives the model it
    // was given.
    VariantTableModel model{ 3 };
    NoticeView *view;
    GridModelController controller;
    ColumnBindingsReleaser releaser;
};

// The tree as text, from its public accessors only.
QString describe(const GridFilterCondition *condition)
{
    // A missing tree gets its own mark, so a filter without a condition can be compared like any
    // other.
    if (!condition)
        return QStringLiteral("-");
    // A group yields its operator's number and then its children in their order, each described by
    // recursion. Two trees with the same children in another order therefore give different texts.
    if (auto *group = dynamic_cast<const GridFilterGroupCondition *>(condition)) {
        QString text = QStringLiteral("G%1(").arg(int(group->groupOperator()));
        for (int i = 0; i < group->count(); ++i)
            text += describe(group->getCondition(i)) + QLatin1Char(' ');
        return text + QLatin1Char(')');
    }
    auto *value = dynamic_cast<const GridFilterValueCondition *>(condition);
    QStringList values;
    // The type id goes in beside the text, so an int 2 that comes back as the string "2" counts as
    // a difference.
    for (const QVariant &v : value->values())
        values << QStringLiteral("%1:%2").arg(v.typeId()).arg(v.toString());
    // The values come from a QSet, which has no fixed order. Without the sort two equal conditions
    // could give different texts.
    values.sort();
    return QStringLiteral("V[c%1 r%2 o%3 %4]")
        .arg(value->modelColumn())
        .arg(int(value->modelRole()))
        .arg(int(value->valueOperator()))
        .arg(values.join(QLatin1Char(',')));
}

// Everything a filter document carries.
QString state(GridFilter *filter)
{
    // The history part is left out when the filter keeps no history, so a history that is switched
    // off reads differently from an empty one, which gives "history 0@-1:".
    QString text = describe(filter->condition()) + (filter->isActive() ? " active" : " inactive");
    if (GridFilterHistory *history = filter->history()) {
        text += QStringLiteral(" history %1@%2:").arg(history->count()).arg(history->currentIndex());
        for (int i = 0; i < history->count(); ++i)
            text += QLatin1Char(' ') + describe(history->getCondition(i));
    }
    return text;
}

// Builds "column 0 <= seed, or column 1 is "a" and column 2 > 2.5 * seed". Seed 1 takes row 1 by
// its number and row 4 by "a" and 40 > 2.5; seed 4 or more takes all four rows. The seed enters
// both an int and a double, so trees of different seeds never describe alike. The caller has to
// hand the tree on or delete it.
GridFilterGroupCondition *tree(int seed)
{
    auto *top = new GridFilterGroupCondition;
    top->setGroupOperator(GridFilterCondition::FilterOr);
    top->addValue(0, Qt::DisplayRole, seed, GridFilterCondition::FilterLessEqual);
    GridFilterGroupCondition *inner = top->addGroup(GridFilterCondition::FilterAnd);
    inner->addValue(1, Qt::EditRole, QString("a"));
    inner->addValue(2, Qt::DisplayRole, 2.5 * seed, GridFilterCondition::FilterGreater);
    return top;
}

// A filter with a tree, three history entries of which the second is
// current, switched on.
void fill(GridFilter *filter)
{
    // The flag true records each tree, so the history holds the trees of seeds 1, 2 and 3.
    for (int seed = 1; seed <= 3; ++seed)
        filter->setCondition(tree(seed), true);
    filter->history()->setCurrentIndex(1);
    // This has to follow the step back, which replaces the filter's tree with a copy of entry 1.
    // With the flag false the tree of seed 7 is not recorded, so the filter's own tree matches no
    // history entry and a load that mixed up the two would show.
    filter->setCondition(tree(7), false);
    filter->setActive(true);
}

// Returns an empty array when the save is refused, so bytes written before the failure can't pass
// for a document.
QByteArray saveDevice(GridFilter *filter)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!filter->saveToDevice(&buffer))
        return QByteArray();
    return bytes;
}

bool loadBytes(GridFilter *filter, const QByteArray &bytes)
{
    QBuffer buffer;
    // The data must be set while the buffer is still closed; QBuffer refuses setData() on an open
    // one.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return filter->loadFromDevice(&buffer);
}

QByteArray document(const QByteArray &filterAttributes, const QByteArray &content)
{
    return "<?xml version=\"1.0\"?>\n<Zarvel:Filter xmlns:Zarvel=\"urn:zarvel:grid\" " + filterAttributes + ">"
           + content + "</Zarvel:Filter>\n";
}

QByteArray group(const QByteArray &items);
QByteArray valueCondition(int column, const QVariant &value);

// Gives a value as the base64 text of its QVariant stream, so the type travels with the value.
QByteArray valueText(const QVariant &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The stream version is fixed before the write, so the bytes don't depend on the default of
    // the Qt the test runs with.
    stream.setVersion(QDataStream::Qt_6_5);
    stream << value;
    return bytes.toBase64();
}

// The item element is already around the condition, so results can be joined and passed to group()
// directly. The column is written unchecked, which lets tests name columns such as -1 or
// 2147483647.
QByteArray valueCondition(int column, const QVariant &value)
{
    return "<Zarvel:Item><Zarvel:ValueCondition column=\"" + QByteArray::number(column)
           + "\" role=\"0\" operator=\"0\"><Zarvel:Value>" + valueText(value)
           + "</Zarvel:Value></Zarvel:ValueCondition></Zarvel:Item>";
}

// Adds no item elements itself: a group nested in another one must be wrapped in one by the
// caller.
QByteArray group(const QByteArray &items)
{
    return "<Zarvel:GroupCondition operator=\"1\">" + items + "</Zarvel:GroupCondition>";
}

// A document every grid of the tests takes.
QByteArray good()
{
    // Has neither an active flag nor a history element, so it loads as an inactive filter with one
    // condition.
    return document("version=\"1.0\"", group(valueCondition(1, "b")));
}

// The same document in Fast Infoset, token by token; empty when the XML is
// not well-formed.
QByteArray toFastInfoset(const QByteArray &bytes)
{
    // Qt's reader walks the XML and the writer copies each token as it is reached. An error may
    // come up only after many tokens, so the half-written output is dropped and an empty array
    // returned.
    QXmlStreamReader xml(bytes);
    QByteArray fi;
    QBuffer out(&fi);
    out.open(QIODevice::WriteOnly);
    {
        // The inner block ends the writer's life before the array is returned, so anything it
        // still puts out on destruction is included.
        FastInfosetStreamWriter writer(&out);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.hasError())
                return QByteArray();
            writer.writeCurrentToken(xml);
        }
    }
    return fi;
}

// The bytes are taken by value because QBuffer wants a pointer to an array it may change.
bool loadFastInfoset(GridFilter *filter, QByteArray bytes)
{
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&in);
    return filter->loadFromXML(&reader);
}

// The rows the controller lists, by their first column.
QList<int> shownRows(GridModelController &controller)
{
    // Asks the controller's records rather than the model, so the result reflects filtering and
    // the order of listing. An unfiltered grid gives 1, 2, 3, 4.
    QList<int> rows;
    for (int r = 0; r < controller.getRecordCount(); ++r)
        rows << controller.records()->getModelIndex(r, 0).data().toInt();
    return rows;
}
} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data fills a
// table, and the slot without that ending then runs once for each row of it. The tests build their
// own grids, so none depends on what another left behind.
class tst_GridFilterFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void documentLayout();
    void version_data();
    void version();
    void activeFlag_data();
    void activeFlag();
    void history();
    void historyFromFile_data();
    void historyFromFile();
    void disabledHistorySkipped();
    void hostileDocuments_data();
    void hostileDocuments();
    void historyElementAlone();
    void historyDisabledInsideItsSignal();
    void presentationAndName();
    void files();
    void unwrittenChildRefused_data();
    void unwrittenChildRefused();
};

void tst_GridFilterFile::roundTrip_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("file") << "file";
    QTest::newRow("device") << "device";
    QTest::newRow("xml writer") << "xml";
    QTest::newRow("fast infoset writer") << "fastinfoset";
}

void tst_GridFilterFile::roundTrip()
{
    QFETCH(QString, route);
    Grid source;
    // The filter ends up active with the tree of seed 7. All column 0 values are at most 7, so the
    // list below still has all four rows.
    fill(source.filter());
    const QString expected = state(source.filter());
    QVERIFY(expected.contains("history 3@1"));
    QCOMPARE(shownRows(source.controller), QList<int>({ 1, 2, 3, 4 }));

    Grid target;
    // The target starts with another tree and one recorded entry. The load has to replace both;
    // one that added to them would end with four entries instead of three.
    target.filter()->setCondition(tree(9), true);
    QTemporaryDir dir;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (route == "file") {
        const QString path = dir.filePath("filter.xml");
        QVERIFY(source.filter()->saveToFile(path));
        QVERIFY(target.filter()->loadFromFile(path));
    } else if (route == "device") {
        // A failed save gives an empty array here, which the load in the next line would then
        // refuse.
        bytes = saveDevice(source.filter());
        QVERIFY(loadBytes(target.filter(), bytes));
    } else if (route == "xml") {
        buffer.open(QIODevice::WriteOnly);
        XmlStreamWriter writer(&buffer);
        QVERIFY(source.filter()->saveToXML(&writer));
        // Closing and opening again puts the position back to the start; the reader would
        // otherwise begin behind the last byte written.
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        XmlStreamReader reader(&buffer);
        QVERIFY(target.filter()->loadFromXML(&reader));
    } else {
        buffer.open(QIODevice::WriteOnly);
        {
            // The writer is destroyed before the buffer is closed, so whatever it writes at its
            // end still finds an open device.
            FastInfosetStreamWriter writer(&buffer);
            QVERIFY(source.filter()->saveToXML(&writer));
        }
        buffer.close();
        // The document's magic and version: it really is Fast Infoset.
        QVERIFY(bytes.startsWith(QByteArray("\xE0\x00\x00\x01", 4)));
        buffer.open(QIODevice::ReadOnly);
        FastInfosetStreamReader reader(&buffer);
        QVERIFY(target.filter()->loadFromXML(&reader));
    }
    QCOMPARE(state(target.filter()), expected);
    // The loaded tree is the filter's: it decides which rows are listed.
    QCOMPARE(target.filter()->condition()->filter(), target.filter());
    // History entries too must point back to the filter that loaded them, not to the source or to
    // none.
    QCOMPARE(target.filter()->history()->getCondition(0)->filter(), target.filter());
    QCOMPARE(shownRows(target.controller), QList<int>({ 1, 2, 3, 4 }));
    // The loaded tree lists every row, just as an inactive filter would. A narrower tree shows
    // that the loaded flag really works: row 1 passes by 1 <= 1 and row 4 by "a" and 40 > 2.5.
    target.filter()->setCondition(tree(1));
    QCOMPARE(shownRows(target.controller), QList<int>({ 1, 4 }));
}

void tst_GridFilterFile::documentLayout()
{
    Grid grid;
    fill(grid.filter());
    const QByteArray bytes = saveDevice(grid.filter());
    // Qt's reader as the judge of the document.
    QXmlStreamReader xml(bytes);
    QCOMPARE(xml.readNext(), QXmlStreamReader::StartDocument);
    // From here readNextStartElement() only sees direct children of the current element, provided
    // each child is read to its end before the next call.
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.qualifiedName(), u"Zarvel:Filter");
    QCOMPARE(xml.namespaceUri(), zarvelGridNamespaceUri);
    QCOMPARE(xml.attributes().value("version"), u"1.0");
    QCOMPARE(xml.attributes().value("active"), u"true");
    QStringList children;
    while (xml.readNextStartElement()) {
        children << xml.qualifiedName().toString();
        if (xml.name() == u"FilterHistory") {
            QCOMPARE(xml.attributes().value("currentIndex"), u"1");
            int entries = 0;
            while (xml.readNextStartElement()) {
                QCOMPARE(xml.qualifiedName(), u"Zarvel:GroupCondition");
                ++entries;
                // Without the skip the next call would step into the condition and count its items
                // as entries.
                xml.skipCurrentElement();
            }
            QCOMPARE(entries, 3);
        } else {
            xml.skipCurrentElement();
        }
    }
    QCOMPARE(children, QStringList({ "Zarvel:GroupCondition", "Zarvel:FilterHistory" }));
    // The loop stopped on the root's end tag, so the next token has to be the end of the document:
    // nothing may follow the root.
    xml.readNext();
    QCOMPARE(xml.tokenType(), QXmlStreamReader::EndDocument);
    QVERIFY(!xml.hasError());

    // Inactive, without tree and without current entry: neither attribute.
    Grid empty;
    // An empty history is still written as an empty element, while the flag, the index and the
    // tree are left out when there is nothing to say.
    const QByteArray plain = saveDevice(empty.filter());
    QVERIFY(!plain.contains("active="));
    QVERIFY(!plain.contains("currentIndex"));
    QVERIFY(!plain.contains("GroupCondition"));
    QVERIFY(plain.contains("<Zarvel:FilterHistory/>"));
}

// The version is compared as text, not as a number: "1.00" and "1" are refused although they equal
// 1.0, and so is a leading blank. The attribute's name is case-sensitive, as XML names are.
void tst_GridFilterFile::version_data()
{
    QTest::addColumn<QByteArray>("attribute");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("1.0") << QByteArray("version=\"1.0\"") << true;
    QTest::newRow("1.00") << QByteArray("version=\"1.00\"") << false;
    QTest::newRow("1") << QByteArray("version=\"1\"") << false;
    QTest::newRow("2.0") << QByteArray("version=\"2.0\"") << false;
    QTest::newRow("padded") << QByteArray("version=\" 1.0\"") << false;
    QTest::newRow("empty") << QByteArray("version=\"\"") << false;
    QTest::newRow("absent") << QByteArray() << false;
    QTest::newRow("other case name") << QByteArray("VERSION=\"1.0\"") << false;
}

void tst_GridFilterFile::version()
{
    QFETCH(QByteArray, attribute);
    QFETCH(bool, accepted);
    Grid grid;
    const QString before = state(grid.filter());
    // The refused documents also carry a tree and an active flag. A load that applied either
    // before it checked the version would change the state or cut the four rows down to one.
    QCOMPARE(loadBytes(grid.filter(), document(attribute + " active=\"1\"", group(valueCondition(1, "b")))),
             accepted);
    if (accepted) {
        QVERIFY(grid.filter()->isActive());
        QCOMPARE(shownRows(grid.controller), QList<int>({ 2 }));
    } else {
        QCOMPARE(state(grid.filter()), before);
        QCOMPARE(grid.controller.getRecordCount(), 4);
    }
}

// The flag is off when it is absent, empty, "0" or "false" in upper case; the other texts tried,
// even "yes", switch it on.
void tst_GridFilterFile::activeFlag_data()
{
    QTest::addColumn<QByteArray>("attribute");
    QTest::addColumn<bool>("active");
    QTest::newRow("absent") << QByteArray() << false;
    QTest::newRow("0") << QByteArray("active=\"0\"") << false;
    QTest::newRow("FALSE") << QByteArray("active=\"FALSE\"") << false;
    QTest::newRow("empty") << QByteArray("active=\"\"") << false;
    QTest::newRow("true") << QByteArray("active=\"true\"") << true;
    QTest::newRow("TRUE") << QByteArray("active=\"TRUE\"") << true;
    QTest::newRow("yes") << QByteArray("active=\"yes\"") << true;
}

void tst_GridFilterFile::activeFlag()
{
    QFETCH(QByteArray, attribute);
    QFETCH(bool, active);
    // Both starting values are needed: a document without the flag must switch an active filter
    // off, not leave it as it was.
    for (const bool wasActive : { false, true }) {
        Grid grid;
        grid.filter()->setActive(wasActive);
        // Switching the filter on above may already have raised a notice, which must not count for
        // the load.
        grid.view->activated = grid.view->deactivated = 0;
        // The document has no content, so the flag is shown to load without any condition.
        QVERIFY(loadBytes(grid.filter(), document("version=\"1.0\" " + attribute, QByteArray())));
        QCOMPARE(grid.filter()->isActive(), active);
        // A notice only when the flag changed.
        QCOMPARE(grid.view->activated, int(active && !wasActive));
        QCOMPARE(grid.view->deactivated, int(!active && wasActive));
    }
}

void tst_GridFilterFile::history()
{
    Grid grid;
    GridFilterHistory *history = grid.filter()->history();
    QVERIFY(history);
    QCOMPARE(history->filter(), grid.filter());
    // An index of -1 means that no entry is current, as in a history without entries.
    QCOMPARE(history->currentIndex(), -1);
    // The other filters keep none.
    QVERIFY(!grid.controller.findFilter()->history());
    QVERIFY(!grid.controller.relationFilter()->history());
    QSignalSpy changed(history, &GridFilterHistory::changed);

    for (int seed = 1; seed <= 6; ++seed)
        grid.filter()->setCondition(tree(seed), true);
    // One signal for each recorded tree, also for the sixth, which both adds an entry and drops
    // one.
    QCOMPARE(changed.size(), 6);
    // The sixth entry pushed the oldest out.
    QCOMPARE(history->count(), GridFilterHistory::MaximumCount);
    // Five entries remain, those of seeds 2 to 6, so the entry at index i was made from seed i + 2
    // and the newest is at index 4.
    QCOMPARE(history->currentIndex(), 4);
    for (int i = 0; i < history->count(); ++i)
        QCOMPARE(describe(history->getCondition(i)), describe(std::unique_ptr<GridFilterCondition>(tree(i + 2)).get()));
    // An entry is a copy: the filter's own tree is another object.
    QVERIFY(history->getCondition(4) != grid.filter()->condition());

    // Going back makes a copy of the entry the tree and switches the filter on.
    changed.clear();
    // Only the position moves, so no changed signal is expected: the signal stands for the
    // entries. Entry 1 is the tree of seed 3 here.
    history->setCurrentIndex(1);
    QCOMPARE(changed.size(), 0);
    QVERIFY(grid.filter()->isActive());
    QCOMPARE(describe(grid.filter()->condition()), describe(history->getCondition(1)));
    QVERIFY(grid.filter()->condition() != history->getCondition(1));
    // 5 is the first index past the entries. An index out of range is ignored rather than pulled
    // to the nearest entry, and -1 can't be used to leave the current entry.
    for (const int outside : { -1, 5, 100 }) {
        history->setCurrentIndex(outside);
        QCOMPARE(history->currentIndex(), 1);
    }

    // A new entry first drops those after the current one.
    history->clear();
    QCOMPARE(history->currentIndex(), -1);
    // Four entries from seeds 1 to 4 with index 1 current: adding seed 9 drops those of seeds 3
    // and 4, which leaves 1, 2 and 9 with index 2 current.
    for (int seed = 1; seed <= 4; ++seed)
        history->addCondition(tree(seed));
    history->setCurrentIndex(1);
    history->addCondition(tree(9));
    QCOMPARE(history->count(), 3);
    QCOMPARE(history->currentIndex(), 2);
    QCOMPARE(describe(history->getCondition(1)), describe(std::unique_ptr<GridFilterCondition>(tree(2)).get()));
    QCOMPARE(describe(history->getCondition(2)), describe(std::unique_ptr<GridFilterCondition>(tree(9)).get()));

    // Not recorded: without the flag, or with no tree.
    grid.filter()->setCondition(tree(5), false);
    grid.filter()->setCondition(nullptr, true);
    QCOMPARE(history->count(), 3);

    // Switching the history off drops its entries, and a tree set meanwhile isn't recorded even
    // with the flag true. The history is asked for anew from here on, since the filter has none in
    // between.
    grid.filter()->setHistoryEnabled(false);
    QVERIFY(!grid.filter()->history());
    grid.filter()->setCondition(tree(5), true);
    grid.filter()->setHistoryEnabled(true);
    QCOMPARE(grid.filter()->history()->count(), 0);
}

// An absent index means no current entry, but one that isn't a valid int counts as 0 and so names
// the first entry. "99999999999" doesn't fit an int and falls under the same rule, unlike
// 2147483647, which fits and is pulled to the last entry.
void tst_GridFilterFile::historyFromFile_data()
{
    QTest::addColumn<QByteArray>("currentIndex");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    QTest::newRow("in range") << QByteArray("currentIndex=\"1\"") << 2 << 2 << 1;
    QTest::newRow("absent") << QByteArray() << 2 << 2 << -1;
    QTest::newRow("not a number") << QByteArray("currentIndex=\"x\"") << 2 << 2 << 0;
    // Indexes past the entries name the last one, below -1 none.
    QTest::newRow("past the end") << QByteArray("currentIndex=\"2\"") << 2 << 2 << 1;
    QTest::newRow("huge") << QByteArray("currentIndex=\"2147483647\"") << 2 << 2 << 1;
    QTest::newRow("beyond int") << QByteArray("currentIndex=\"99999999999\"") << 2 << 2 << 0;
    QTest::newRow("negative") << QByteArray("currentIndex=\"-7\"") << 2 << 2 << -1;
    QTest::newRow("no entries") << QByteArray("currentIndex=\"3\"") << 0 << 0 << -1;
    // Only the newest entries a history keeps are taken; the index follows them.
    QTest::newRow("many entries") << QByteArray("currentIndex=\"2999\"") << 3000 << 5 << 4;
    // Of eight entries 3 to 7 stay, so the index moves down by three: 1 becomes -2, which means
    // none. Of 3000 entries 2995 to 2999 stay and index 2999 becomes 4.
    QTest::newRow("current dropped") << QByteArray("currentIndex=\"1\"") << 8 << 5 << -1;
}

void tst_GridFilterFile::historyFromFile()
{
    QFETCH(QByteArray, currentIndex);
    QFETCH(int, entries);
    QFETCH(int, count);
    QFETCH(int, current);
    // Entry i holds the value i, so the value in the last entry tells whether the newest entries
    // were the ones kept.
    QByteArray list;
    for (int i = 0; i < entries; ++i)
        list += group(valueCondition(0, i));
    Grid grid;
    QSignalSpy changed(grid.filter()->history(), &GridFilterHistory::changed);
    QVERIFY(loadBytes(grid.filter(),
                      document("version=\"1.0\"", "<Zarvel:FilterHistory " + currentIndex + ">" + list
                                                      + "</Zarvel:FilterHistory>")));
    GridFilterHistory *history = grid.filter()->history();
    QCOMPARE(history->count(), count);
    QCOMPARE(history->currentIndex(), current);
    // A load signals once, however many entries it brings, and also when it brings none.
    QCOMPARE(changed.size(), 1);
    if (count > 0) {
        // The cast relies on the document built above, in which each entry is a group with one
        // value condition.
        const auto *last = static_cast<GridFilterValueCondition *>(history->getCondition(count - 1)->getCondition(0));
        QCOMPARE(last->values(), QSet<QVariant>({ entries - 1 }));
    }
    // Stepping to the current entry is safe whatever the file said.
    history->setCurrentIndex(history->currentIndex());
}

void tst_GridFilterFile::disabledHistorySkipped()
{
    // Deeply nested groups a person could build still load.
    QByteArray nested = group(valueCondition(1, "c"));
    // Together with the innermost one this makes 41 groups, each wrapped in an item as a nested
    // group has to be.
    for (int i = 0; i < 40; ++i)
        nested = group("<Zarvel:Item>" + nested + "</Zarvel:Item>");
    // The history and an unknown element with a child stand before the tree. Both must be skipped
    // up to their own end tags, or the tree behind them would be missed.
    const QByteArray bytes = document("version=\"1.0\" active=\"true\"",
                                      "<Zarvel:FilterHistory currentIndex=\"0\">" + group(valueCondition(0, 1))
                                          + "</Zarvel:FilterHistory><Zarvel:Unknown a=\"b\"><Zarvel:X/></Zarvel:Unknown>"
                                          + nested);
    for (const bool fastInfoset : { false, true }) {
        Grid grid;
        // The find filter keeps no history, so the history in the document has nowhere to go and
        // is no error.
        GridFilter *find = grid.controller.findFilter();
        QVERIFY(fastInfoset ? loadFastInfoset(find, toFastInfoset(bytes)) : loadBytes(find, bytes));
        QVERIFY(!find->history());
        QVERIFY(find->isActive());
        // Only row 3 has "c". The skipped history entry asks for 1 in column 0, so row 1 would
        // show up if it had been applied.
        QCOMPARE(shownRows(grid.controller), QList<int>({ 3 }));
    }
}

void tst_GridFilterFile::hostileDocuments_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // What the refusal must say (a part of it), and the line it must name
    // (0: none).
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("line");
    const QString broken = QStringLiteral("The document is broken: ");
    const QByteArray good = document("version=\"1.0\" active=\"true\"",
                                     group(valueCondition(1, "b"))
                                         + "<Zarvel:FilterHistory currentIndex=\"0\">" + group(valueCondition(0, 1))
                                         + "</Zarvel:FilterHistory>");
    // Every cut of a good document fails as a whole.
    for (const int cut : { 10, 60, 120, 200, 300, int(good.size()) - 30, int(good.size()) - 5 })
        QTest::addRow("cut at %d", cut) << good.left(cut) << broken << (cut < 22 ? 1 : 2);
    QTest::newRow("empty") << QByteArray() << broken << 1;
    // The length is given because the first byte is zero, where a plain C string would end.
    QTest::newRow("not xml") << QByteArray("\x00\xff garbage", 10) << broken << 1;
    QTest::newRow("unclosed condition")
        << document("version=\"1.0\"", "<Zarvel:GroupCondition><Zarvel:Item></Zarvel:GroupCondition>") << broken << 2;
    QTest::newRow("undeclared prefix")
        << QByteArray("<?xml version=\"1.0\"?>\n<Zarvel:Filter version=\"1.0\"/>") << broken << 2;
    QTest::newRow("other root")
        << QByteArray("<?xml version=\"1.0\"?><Zarvel:GridRows xmlns:Zarvel=\"urn:zarvel:grid\" version=\"1.0\"/>")
        << QStringLiteral("Expected \"Zarvel:Filter\", found \"Zarvel:GridRows\"") << 1;
    QTest::newRow("two roots") << good + "\n<Zarvel:Filter/>" << broken << 4;
    QTest::newRow("bad condition")
        << document("version=\"1.0\"", group("<Zarvel:Item><Zarvel:QObject/></Zarvel:Item>"))
        << QStringLiteral("The filter's condition is refused") << 2;
    QTest::newRow("bad history entry")
        << document("version=\"1.0\"", group(valueCondition(1, "b")) + "<Zarvel:FilterHistory>"
                                           + group(valueCondition(0, 1))
                                           + group("<Zarvel:Item><Zarvel:Nothing/></Zarvel:Item>")
                                           + "</Zarvel:FilterHistory>")
        << QStringLiteral("A condition of the history is refused") << 2;
    QTest::newRow("history stranger")
        << document("version=\"1.0\"", "<Zarvel:FilterHistory><Zarvel:Other/></Zarvel:FilterHistory>")
        << QStringLiteral("Expected \"Zarvel:GroupCondition\", found \"Zarvel:Other\"") << 2;
    // The model has columns 0 to 2, so 3 is the first one refused. Such documents are well-formed;
    // only the comparison with the model turns them away, in the tree as well as in the history.
    const QString unknownColumn = QStringLiteral("names a column the model does not have");
    QTest::newRow("unknown column") << document("version=\"1.0\"", group(valueCondition(3, 1))) << unknownColumn << 2;
    QTest::newRow("huge column") << document("version=\"1.0\"", group(valueCondition(2147483647, 1))) << unknownColumn
                                 << 2;
    QTest::newRow("negative column") << document("version=\"1.0\"", group(valueCondition(-1, 1))) << unknownColumn
                                     << 2;
    QTest::newRow("unknown column in history")
        << document("version=\"1.0\"",
                    "<Zarvel:FilterHistory>" + group(valueCondition(12, 1)) + "</Zarvel:FilterHistory>")
        << unknownColumn << 2;
    QTest::newRow("other version") << document("version=\"2.0\"", group(valueCondition(1, "b")))
                                   << QStringLiteral("Unknown filter version \"2.0\"") << 2;
    QByteArray deep;
    for (int i = 0; i < 20000; ++i)
        deep += "<Zarvel:GroupCondition><Zarvel:Item>";
    // All tags are closed, so the document is well-formed and it is the depth of the nesting that
    // has to be refused. A depth of 41 groups loads in disabledHistorySkipped().
    for (int i = 0; i < 20000; ++i)
        deep += "</Zarvel:Item></Zarvel:GroupCondition>";
    QTest::newRow("nested without end")
        << document("version=\"1.0\"", "<Zarvel:GroupCondition><Zarvel:Item>" + deep
                                            + "</Zarvel:Item></Zarvel:GroupCondition>")
        << QStringLiteral("The filter's condition is refused") << 2;
}

void tst_GridFilterFile::hostileDocuments()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QFETCH(int, line);
    Grid grid;
    fill(grid.filter());
    // Several of the documents switch the filter on. Starting inactive makes a flag applied too
    // early visible in the state, the notices and the row count.
    grid.filter()->setActive(false);
    const QString before = state(grid.filter());
    QSignalSpy changed(grid.filter()->history(), &GridFilterHistory::changed);
    grid.view->activated = grid.view->deactivated = 0;

    QVERIFY(!loadBytes(grid.filter(), bytes));
    // A refused load changes nothing: the tree, the flag, the history and its index all read as
    // before, and no signal or notice goes out.
    QCOMPARE(state(grid.filter()), before);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(grid.view->activated + grid.view->deactivated, 0);
    QCOMPARE(grid.controller.getRecordCount(), 4);
    const QString error = grid.filter()->lastError();
    QVERIFY2(error.contains(reason), qPrintable(error));
    if (line > 0)
        QVERIFY2(error.startsWith(QStringLiteral("Line %1: ").arg(line)), qPrintable(error));
    else
        QVERIFY2(!error.startsWith(QStringLiteral("Line ")), qPrintable(error));

    // A good document afterwards loads and clears the reason.
    QVERIFY(loadBytes(grid.filter(), good()));
    // The reason belongs to the last attempt, so a successful load must leave it empty.
    QCOMPARE(grid.filter()->lastError(), QString());

    // The same through a Fast Infoset document of the same content, where
    // the content is well-formed.
    const QByteArray fi = toFastInfoset(bytes);
    // Documents that aren't well-formed have no Fast Infoset counterpart and are done here. Those
    // refused for their meaning go on.
    if (fi.isEmpty())
        return;
    // A new grid is needed because the first one has just taken the good document. It is filled in
    // the same way, so the text in before is still the expected state.
    Grid other;
    fill(other.filter());
    other.filter()->setActive(false);
    QVERIFY(!loadFastInfoset(other.filter(), fi));
    QCOMPARE(state(other.filter()), before);
    QVERIFY(!other.filter()->lastError().isEmpty());
}

void tst_GridFilterFile::historyElementAlone()
{
    Grid grid;
    fill(grid.filter());
    GridFilterHistory *history = grid.filter()->history();
    const QString before = state(grid.filter());
    // The element's start tag is left open, so the argument brings the remaining attributes, the
    // closing bracket and the content. The reader is moved onto the element before the call
    // because loadFromXML() of a history starts from the element it stands on.
    auto load = [&](const QByteArray &element) {
        QBuffer buffer;
        buffer.setData("<?xml version=\"1.0\"?><Zarvel:FilterHistory xmlns:Zarvel=\"urn:zarvel:grid\" " + element);
        buffer.open(QIODevice::ReadOnly);
        XmlStreamReader reader(&buffer);
        reader.readNextStartElement();
        return history->loadFromXML(&reader);
    };
    // A failing entry leaves the history as it was.
    QVERIFY(!load(">" + group(valueCondition(0, 1)) + group("<Zarvel:Item><Zarvel:QObject/></Zarvel:Item>")
                  + "</Zarvel:FilterHistory>"));
    QCOMPARE(state(grid.filter()), before);
    // Replaces the three entries of fill() with the single one read and takes the index from the
    // attribute.
    QVERIFY(load("currentIndex=\"0\">" + group(valueCondition(0, 1)) + "</Zarvel:FilterHistory>"));
    QCOMPARE(history->count(), 1);
    QCOMPARE(history->currentIndex(), 0);
    // Written as it is read.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter writer(&buffer);
    writer.writeStartDocument();
    // Declared before any element is open, the namespace goes onto the next start tag. That is why
    // the expected text has it on the history element itself.
    writer.writeNamespace(zarvelGridNamespaceUri, "Zarvel");
    QVERIFY(history->saveToXML(&writer));
    writer.writeEndDocument();
    QVERIFY(bytes.contains("<Zarvel:FilterHistory xmlns:Zarvel=\"urn:zarvel:grid\" currentIndex=\"0\">"));
}

void tst_GridFilterFile::historyDisabledInsideItsSignal()
{
    Grid grid;
    GridFilter *filter = grid.filter();
    // The receiver switches the history off while that history is still emitting, so
    // setCondition() has to get through without relying on it afterwards.
    QObject::connect(filter->history(), &GridFilterHistory::changed, filter,
                     [filter] { filter->setHistoryEnabled(false); });
    filter->setCondition(tree(1), true);
    QVERIFY(!filter->history());
    filter->setHistoryEnabled(true);
    // Connected again to the history that switching on has given, as the earlier connection
    // belonged to the one dropped.
    QObject::connect(filter->history(), &GridFilterHistory::changed, filter,
                     [filter] { filter->setHistoryEnabled(false); });
    QVERIFY(loadBytes(filter, document("version=\"1.0\" active=\"1\"",
                                       "<Zarvel:FilterHistory>" + group(valueCondition(0, 1))
                                           + "</Zarvel:FilterHistory>")));
    QVERIFY(!filter->history());
    // The flag has to arrive although the history went away during the load: a receiver must not
    // cut the rest of the load short.
    QVERIFY(filter->isActive());

    // Going back through the history refreshes the grid, whose receiver
    // switches the history off while it is still stepping.
    filter->setHistoryEnabled(true);
    filter->setCondition(tree(1), true);
    filter->setCondition(tree(2), true);
    // Connected only after both trees are recorded; a change of the grid during those calls would
    // otherwise switch the history off before the step back is tried.
    const QMetaObject::Connection off = QObject::connect(&grid.controller, &GridModelController::changed, filter,
                                                         [filter] { filter->setHistoryEnabled(false); });
    filter->history()->setCurrentIndex(0);
    QObject::disconnect(off);
    QVERIFY(!filter->history());
    QVERIFY(filter->isActive());
    // The step to entry 0 must finish with that entry's tree although the history was dropped on
    // the way.
    QCOMPARE(describe(filter->condition()), describe(std::unique_ptr<GridFilterCondition>(tree(1)).get()));
}

void tst_GridFilterFile::presentationAndName()
{
    Grid grid;
    GridFilter *filter = grid.filter();
    QCOMPARE(filter->getPresentation(nullptr), QString("<Filter is Empty>"));
    QCOMPARE(filter->getName(), QString("<Filter is Empty>"));
    filter->setCondition(tree(1));
    // The name keeps the first text it was given.
    QCOMPARE(filter->getName(), QString("<Filter is Empty>"));
    // An empty name clears the kept one, so the next getName() takes its text from the current
    // condition.
    filter->setName(QString());
    QVERIFY(filter->getName() != QString("<Filter is Empty>"));
    QCOMPARE(filter->getName(), filter->getPresentation(filter->condition()));
    filter->setName("mine");
    QCOMPARE(filter->getName(), QString("mine"));
    // The condition kinds are known to Qt's type system by their element names.
    QVERIFY(QMetaType::fromName("ValueCondition").isValid());
    QVERIFY(QMetaType::fromName("GroupCondition").isValid());
}

void tst_GridFilterFile::files()
{
    QTemporaryDir dir;
    Grid grid;
    // The filter has content to save, so the failures below come from the path or the device
    // alone.
    fill(grid.filter());
    // Each failure names its cause and the file.
    QVERIFY(!grid.filter()->saveToFile(dir.filePath("missing/filter.xml")));
    QVERIFY2(grid.filter()->lastError().startsWith("Cannot write " + dir.filePath("missing/filter.xml") + ": "),
             qPrintable(grid.filter()->lastError()));
    QVERIFY(!grid.filter()->loadFromFile(dir.filePath("missing.xml")));
    QVERIFY2(grid.filter()->lastError().startsWith("Cannot open " + dir.filePath("missing.xml") + ": "),
             qPrintable(grid.filter()->lastError()));
    QVERIFY(!grid.filter()->saveToDevice(nullptr));
    QCOMPARE(grid.filter()->lastError(), QStringLiteral("No device"));
    QVERIFY(!grid.filter()->loadFromDevice(nullptr));
    QCOMPARE(grid.filter()->lastError(), QStringLiteral("No device"));
    // A device that cannot take the bytes is a failed save.
    QBuffer closed;
    // The buffer was never opened, so it refuses every write and the save has to report that
    // instead of succeeding with no output.
    QVERIFY(!grid.filter()->saveToDevice(&closed));
    QVERIFY2(grid.filter()->lastError().startsWith("The filter could not be written"),
             qPrintable(grid.filter()->lastError()));

    // A save that fails keeps the file that was there.
    const QString path = dir.filePath("filter.xml");
    QVERIFY(grid.filter()->saveToFile(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    QVERIFY(saved.contains("Zarvel:Filter"));
    // The save clears the reason the failures above left behind.
    QCOMPARE(grid.filter()->lastError(), QString());
    Grid other;
    QVERIFY(other.filter()->loadFromFile(path));
    QCOMPARE(state(other.filter()), state(grid.filter()));
    QCOMPARE(other.filter()->lastError(), QString());
}

void tst_GridFilterFile::unwrittenChildRefused_data()
{
    QTest::addColumn<bool>("inHistory");
    QTest::addColumn<QString>("reason");
    // The reasons are compared as a whole, so each case shows which part of the filter was being
    // written when the save stopped.
    QTest::newRow("in the filter's tree") << false << "The filter's condition could not be written";
    QTest::newRow("in a history entry") << true << "The filter's history could not be written";
}

// A group whose child cannot be written refuses: every save route fails
// with the reason, a file saved earlier stays as it was, and nothing reads
// as saved. Its tree set back, the filter writes the same bytes as before.
void tst_GridFilterFile::unwrittenChildRefused()
{
    QFETCH(bool, inHistory);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("filter.xml");
    Grid grid;
    fill(grid.filter());
    // Taken before the tree is changed: these bytes are what the file must still hold after the
    // failed save and what a repaired filter must write again.
    const QByteArray written = saveDevice(grid.filter());
    QVERIFY(grid.filter()->saveToFile(path));

    // Deep in the tree, after children that are written.
    GridFilterGroupCondition *withUnwritten = tree(5);
    // The cast holds because tree() always puts a value condition at index 0 and the inner group
    // at index 1.
    static_cast<GridFilterGroupCondition *>(withUnwritten->getCondition(1))->addCondition(new UnwrittenCondition);
    if (inHistory) {
        // The first call records the tree, the second gives the filter a tree that can be written,
        // so only the history can cause the refusal.
        grid.filter()->setCondition(withUnwritten, true);
        grid.filter()->setCondition(tree(7), false);
    } else {
        grid.filter()->setCondition(withUnwritten, false);
    }

    QVERIFY(!grid.filter()->saveToFile(path));
    QCOMPARE(grid.filter()->lastError(), reason);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), written);
    file.close();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(!grid.filter()->saveToDevice(&buffer));
    QCOMPARE(grid.filter()->lastError(), reason);
    // The writer goes on in the buffer the failed save used. That is fine here, as only the result
    // and the reason are checked, not the bytes.
    XmlStreamWriter writer(&buffer);
    QVERIFY(!grid.filter()->saveToXML(&writer));
    QCOMPARE(grid.filter()->lastError(), reason);

    // Only the tree can be put back by setCondition(). In the other case the history still holds
    // the entry that can't be written. Seed 7 without recording is the tree fill() left, and the
    // history was never touched, so the bytes must match exactly.
    if (!inHistory) {
        grid.filter()->setCondition(tree(7), false);
        QCOMPARE(saveDevice(grid.filter()), written);
        QCOMPARE(grid.filter()->lastError(), QString());
    }
}

// Supplies main() with an application object and runs the slots. The class is declared in a source
// file, so its moc output has to be included after it.
QTEST_MAIN(tst_GridFilterFile)
#include "tst_gridfilterfile.moc"
