// SPDX-License-Identifier: MIT
#include "fakegridview.h"
#include "testmodels.h"

#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>
#include <gridmodelgroup.h>
#include <xmlstream.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qdatetime.h>
#include <QtCore/qtimezone.h>
#include <QtCore/qxmlstream.h>
#include <QtTest/qtest.h>

namespace
{
// Tests that the open and closed state of grid groups survives being written to XML or Fast
// Infoset and read back. A Grid holds a small table grouped by its first two columns;
// setExpanded() puts the groups in a known state, save() or hand-written text gives a document,
// load() applies it, and expanded() lists the open groups for comparison. Groups are compared by
// the strings name() builds, so two controllers can be checked against each other without sharing
// pointers. The data-driven tests feed single faulty elements, which must cost only themselves,
// and broken documents, which must change nothing.
const QByteArray Namespace = "urn:zarvel:grid";

// Top-level values of many types in column 0 (the int 42 and the text "42"
// share a text), subgroup texts in column 1.
std::vector<QVariantList> rows()
{
    // Several values only match after loading if their text is exact: 1 << 40 does not fit an int,
    // the date-time carries 6 milliseconds, and 0.1 + 0.2 is not the double 0.3. The invalid
    // QVariant and the empty string both read as empty text, so only the type id (0 against 10)
    // keeps them apart.
    const QVariantList top = { 42, QString("x"), 2.5, QVariant(), QString(""), QDate(2024, 2, 29), true,
                               qlonglong(1) << 40, QDateTime(QDate(2021, 1, 2), QTime(3, 4, 5, 6), QTimeZone::UTC),
                               QTime(23, 59, 1), QByteArray("bytes"), uint(7), 0.1 + 0.2 };
    std::vector<QVariantList> list;
    int n = 0;
    for (const QVariant &v : top) {
        // Both subgroup texts repeat under every top value, so 13 values give 26 rows and 13 + 26
        // = 39 groups. The third cell is a running number from 0 to 25 that makes each row
        // distinct and is never grouped.
        list.push_back({ v, QString("42"), n++ });
        list.push_back({ v, QString("y"), n++ });
    }
    return list;
}

// The member order matters: members are destroyed in reverse, so the releaser goes first, then the
// controller it refers to, and the model last, after the controller that was given its address.
// With grouped set to false the model is loaded but no group exists until group() is called.
struct Grid
{
    explicit Grid(bool grouped = true)
        : controller(new FakeGridView)
        , releaser(controller)
    {
        model.setRows(rows());
        controller.setModel(&model);
        if (grouped)
            group();
    }
    void group()
    {
        // Both grouping columns are set inside one update. Column 0 supplies the groups of depth 0
        // and column 1 those of depth 1, which the expected names in the tests rely on.
        controller.beginUpdate();
        controller.setGroupOrder(controller.getDataBinding(0), -1, Zarvel::SortAscending);
        controller.setGroupOrder(controller.getDataBinding(1), -1, Zarvel::SortAscending);
        controller.endUpdate();
    }

    VariantTableModel model{ 3 };
    GridModelController controller;
    ColumnBindingsReleaser releaser;
};

// Builds depth:type id:text, so the int 42 at the top is "0:2:42" and the subgroup text is
// "1:10:42". The parent is not part of the name, hence all 13 subgroups with the text "42" share
// one name.
QString name(const GridModelGroup &g)
{
    return QStringLiteral("%1:%2:%3").arg(g.depth).arg(g.value.typeId()).arg(g.value.toString());
}

// The expanded groups, also those inside a collapsed group.
QStringList expanded(GridModelController &c)
{
    // Names come in the order of the group list and may repeat, since equal subgroups under
    // different parents have equal names. Tests that expect distinct names remove the duplicates
    // themselves.
    QStringList list;
    for (int i = 0; i < c.modelGroupCount(); ++i) {
        if (c.modelGroup(i)->expanded)
            list << name(*c.modelGroup(i));
    }
    return list;
}

// Sets every group, not just the named ones: whatever is missing from the list is collapsed, so an
// empty list closes all. A subgroup name acts on each group that bears it, under every parent.
void setExpanded(GridModelController &c, const QStringList &names)
{
    c.beginUpdate();
    for (int i = 0; i < c.modelGroupCount(); ++i) {
        GridModelGroup *g = c.modelGroup(i);
        if (names.contains(name(*g)))
            c.expandGroup(g);
        else
            c.collapseGroup(g);
    }
    c.endUpdate();
}

QByteArray save(GridModelController &c)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter writer(&buffer);
    writer.writeStartDocument();
    // The namespace is declared before the root element is started, so that the declaration lands
    // on the root and its prefix is known there.
    writer.writeNamespace(QString::fromLatin1(Namespace), "Zarvel");
    writer.writeStartElement("Zarvel:Root");
    // A failed save gives an empty array, which then fails in load() because no start element can
    // be read from it.
    if (!c.saveToXML(&writer))
        return QByteArray();
    writer.writeEndElement();
    writer.writeEndDocument();
    return bytes;
}

QByteArray wrap(const QByteArray &groups)
{
    return "<?xml version=\"1.0\"?><Zarvel:Root xmlns:Zarvel=\"" + Namespace + "\"><Zarvel:GridRows>" + groups
           + "</Zarvel:GridRows></Zarvel:Root>";
}

// Steps into the root and then into its first child, and hands over the reader standing on that
// child. The child's name is not checked here, so refusing a wrong one is left to loadFromXML().
bool load(GridModelController &c, IXmlStreamReader &reader)
{
    if (!reader.readNextStartElement() || !reader.readNextStartElement())
        return false;
    return c.loadFromXML(&reader);
}

bool load(GridModelController &c, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    XmlStreamReader reader(&buffer);
    return load(c, reader);
}

QByteArray element(const QByteArray &attributes)
{
    return "<Zarvel:Group " + attributes + "/>";
}
} // namespace

class tst_GridGroupingXml : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void documentLayout();
    void noExpandedGroup();
    void malformedGroupsSkipped_data();
    void malformedGroupsSkipped();
    void failedDocumentChangesNothing_data();
    void failedDocumentChangesNothing();
    void stateWaitsForGroupRules();
};

void tst_GridGroupingXml::roundTrip_data()
{
    QTest::addColumn<bool>("fastInfoset");
    QTest::newRow("xml") << false;
    QTest::newRow("fast infoset") << true;
}

void tst_GridGroupingXml::roundTrip()
{
    QFETCH(bool, fastInfoset);
    Grid source;
    QStringList all;
    for (int i = 0; i < source.controller.modelGroupCount(); ++i)
        all << name(*source.controller.modelGroup(i));
    QCOMPARE(all.size(), 13 * 3);
    // Every top-level value, the subgroup "42" under each, and one subgroup
    // inside a collapsed group.
    QStringList chosen;
    // The chosen names cover 38 of the 39 groups: 12 top groups, as "0:2:42" is taken out again,
    // and the "42" and "y" subgroups under all 13. The closed group 42 therefore still holds open
    // subgroups, whose state has to be saved although they are hidden.
    for (const QString &n : all) {
        if (n.startsWith("0:") || n == "1:10:42")
            chosen << n;
    }
    chosen.removeOne("0:2:42");
    chosen << "1:10:y";
    setExpanded(source.controller, chosen);
    const QStringList saved = expanded(source.controller);
    QVERIFY(saved.contains("1:10:42"));
    QVERIFY(!saved.contains("0:2:42"));

    Grid target;
    // Starts from all groups closed, so that every open group found at the end must come from the
    // document.
    setExpanded(target.controller, {});
    if (fastInfoset) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        {
            // The block ends the writer's life before the buffer is closed. Opening the buffer
            // again for reading then starts at its first byte.
            FastInfosetStreamWriter writer(&buffer);
            writer.writeStartDocument();
            writer.writeNamespace(QString::fromLatin1(Namespace), "Zarvel");
            writer.writeStartElement("Zarvel:Root");
            QVERIFY(source.controller.saveToXML(&writer));
            writer.writeEndElement();
            writer.writeEndDocument();
        }
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        FastInfosetStreamReader reader(&buffer);
        QVERIFY(load(target.controller, reader));
    } else {
        QVERIFY(load(target.controller, save(source.controller)));
    }
    QCOMPARE(expanded(target.controller), saved);
}

void tst_GridGroupingXml::documentLayout()
{
    Grid grid;
    GridModelController &c = grid.controller;
    // Everything is closed first, so that the document lists just the three groups opened below.
    setExpanded(c, {});
    // The group 42, its first subgroup (the text "42") and the group "x".
    c.beginUpdate();
    for (int i = 0; i < c.modelGroupCount(); ++i) {
        if (name(*c.modelGroup(i)) == "0:2:42") {
            c.expandGroup(c.modelGroup(i));
            // The first subgroup directly follows its parent in the group list, and "42" sorts
            // before "y".
            QCOMPARE(name(*c.modelGroup(i + 1)), QString("1:10:42"));
            c.expandGroup(c.modelGroup(i + 1));
        }
        if (name(*c.modelGroup(i)) == "0:10:x")
            c.expandGroup(c.modelGroup(i));
    }
    c.endUpdate();
    QXmlStreamReader xml(save(grid.controller));
    QVERIFY(xml.readNextStartElement());
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.qualifiedName(), u"Zarvel:GridRows");
    QVERIFY(xml.attributes().isEmpty());
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.qualifiedName(), u"Zarvel:Groups");
    QStringList groups;
    while (xml.readNextStartElement()) {
        QCOMPARE(xml.qualifiedName(), u"Zarvel:Group");
        QStringList attributes;
        for (const QXmlStreamAttribute &a : xml.attributes())
            attributes << a.qualifiedName().toString() + '=' + a.value().toString();
        groups << attributes.join(' ');
        // Moves past the end of this element. Without it the next readNextStartElement() would
        // meet that end tag, return false and finish the loop after one group.
        xml.skipCurrentElement();
    }
    QVERIFY(!xml.hasError());
    // In the group list's order; the text "42" of the int and of the
    // subgroup text is numbered once.
    QCOMPARE(groups, QStringList({ "valueType=2 column=0 depth=0 index=0 value=42",
                                   "valueType=10 column=1 depth=1 index=0",
                                   "valueType=10 column=0 depth=0 index=1 value=x" }));
}

void tst_GridGroupingXml::noExpandedGroup()
{
    Grid grid;
    setExpanded(grid.controller, {});
    const QByteArray bytes = save(grid.controller);
    QVERIFY(bytes.contains("<Zarvel:GridRows><Zarvel:Groups/></Zarvel:GridRows>")
            || bytes.contains("<Zarvel:Groups></Zarvel:Groups>"));
    Grid target;
    // An empty group list is a state of its own: loading it must close the groups opened here, not
    // leave them as they are.
    setExpanded(target.controller, { "0:2:42", "1:10:y" });
    QVERIFY(load(target.controller, bytes));
    QCOMPARE(expanded(target.controller), QStringList());
}

void tst_GridGroupingXml::malformedGroupsSkipped_data()
{
    QTest::addColumn<QByteArray>("bad");
    QTest::addColumn<QStringList>("restored");
    // When this element is read the table holds only "x" at number 0, so 5 refers to nothing.
    QTest::newRow("index past the table") << element("valueType=\"2\" column=\"0\" index=\"5\"") << QStringList();
    QTest::newRow("negative index") << element("valueType=\"2\" column=\"0\" index=\"-1\"") << QStringList();
    QTest::newRow("no index, no value") << element("valueType=\"2\" column=\"0\"") << QStringList();
    // Its value still enters the table, so later numbers stay right.
    QTest::newRow("no type") << element("column=\"0\" index=\"1\" value=\"42\"") << QStringList();
    QTest::newRow("empty type") << element("valueType=\"\" column=\"0\" index=\"1\" value=\"42\"") << QStringList();
    QTest::newRow("column -1") << element("valueType=\"2\" column=\"-1\" index=\"1\" value=\"42\"") << QStringList();
    QTest::newRow("column past the model") << element("valueType=\"2\" column=\"3\" index=\"1\" value=\"42\"")
                                           << QStringList();
    QTest::newRow("huge column") << element("valueType=\"2\" column=\"2147483647\" index=\"1\" value=\"42\"")
                                 << QStringList();
    QTest::newRow("no column") << element("valueType=\"2\" index=\"1\" value=\"42\"") << QStringList();
    QTest::newRow("not convertible") << element("valueType=\"2\" column=\"0\" index=\"1\" value=\"abc\"")
                                     << QStringList();
    // 65536 is QMetaType::User, the first id for types registered at run time, so such an id has
    // no fixed meaning in a stored document.
    QTest::newRow("user type") << element("valueType=\"65536\" column=\"0\" index=\"1\" value=\"42\"")
                               << QStringList();
    QTest::newRow("unknown type") << element("valueType=\"999999\" column=\"0\" index=\"1\" value=\"42\"")
                                  << QStringList();
    QTest::newRow("negative type") << element("valueType=\"-5\" column=\"0\" index=\"1\" value=\"42\"")
                                   << QStringList();
    QTest::newRow("huge value") << element("valueType=\"10\" column=\"0\" index=\"1\" value=\""
                                           + QByteArray(1 << 20, 'v') + "\"")
                                << QStringList();
    // Has no value attribute and so takes no number. Its child makes sure that the whole element
    // is skipped, not just its start tag.
    QTest::newRow("other element") << QByteArray("<Zarvel:Other valueType=\"2\" column=\"0\" text=\"42\"><a/></Zarvel:Other>")
                                   << QStringList();
    // Sound elements around them: a number read from the text, the empty
    // text, the blank value and a shared text.
    QTest::newRow("good: int from text") << element("valueType=\"2\" column=\"0\" index=\"1\" value=\"42\"")
                                         << QStringList({ "0:2:42" });
    QTest::newRow("good: empty text") << element("valueType=\"10\" column=\"0\" index=\"1\" value=\"\"")
                                      << QStringList({ "0:10:" });
    QTest::newRow("good: blank value") << element("valueType=\"0\" column=\"0\" index=\"1\" value=\"\"")
                                       << QStringList({ "0:0:" });
    // The second element carries no text and refers to number 1, the "42" that the first one
    // entered as an int. The same text thus serves a string subgroup in column 1.
    QTest::newRow("good: by index") << element("valueType=\"2\" column=\"0\" index=\"1\" value=\"42\"")
                                           + element("valueType=\"10\" column=\"1\" index=\"1\"")
                                    << QStringList({ "0:2:42", "1:10:42" });
}

void tst_GridGroupingXml::malformedGroupsSkipped()
{
    QFETCH(QByteArray, bad);
    QFETCH(QStringList, restored);
    // The first element numbers "x". After the one under test an element
    // that is itself skipped numbers "y", and the last one refers to "y" by
    // its number: it opens only when every value text before it, the empty
    // one included, took its number.
    const int y = bad.contains("value=") ? 2 : 1;
    // The number of "y" is 2 if the tested element brings a value text and 1 if not; "valueType="
    // does not contain "value=", so it is not counted by mistake. The carrier of "y" says index 9,
    // yet its text is numbered by its place in the document. The group under Skipped must neither
    // open 42 nor take a number.
    const QByteArray document
        = wrap("<Zarvel:Skipped><Zarvel:Group valueType=\"2\" column=\"0\" value=\"42\"/></Zarvel:Skipped>"
               "<Zarvel:Groups>"
               + element("valueType=\"10\" column=\"0\" depth=\"0\" index=\"0\" value=\"x\"") + bad
               + element("valueType=\"10\" column=\"-1\" depth=\"1\" index=\"9\" value=\"y\"")
               + element("valueType=\"10\" column=\"1\" depth=\"1\" index=\"" + QByteArray::number(y) + "\"")
               + "</Zarvel:Groups>");
    Grid grid;
    // This group is open before loading and absent from the document, so it must be closed
    // afterwards.
    setExpanded(grid.controller, { "0:1:true" });
    QVERIFY(load(grid.controller, document));
    QStringList expected = QStringList({ "0:10:x" }) + restored + QStringList({ "1:10:y" });
    QStringList actual = expanded(grid.controller);
    // Every "y" subgroup opens; only the distinct names count here.
    actual.removeDuplicates();
    expected.sort();
    actual.sort();
    QCOMPARE(actual, expected);
}

void tst_GridGroupingXml::failedDocumentChangesNothing_data()
{
    QTest::addColumn<QByteArray>("document");
    const QByteArray good = wrap("<Zarvel:Groups>" + element("valueType=\"10\" column=\"0\" index=\"0\" value=\"x\"")
                                 + "</Zarvel:Groups>");
    // The full text has 206 bytes. The cuts fall inside the root's namespace value (60), after the
    // name of the group element (110), inside its last attribute name (150) and, at 186, inside
    // the end tag of GridRows, when the group list is already complete.
    for (const int cut : { 60, 110, 150, int(good.size()) - 20 })
        QTest::addRow("cut at %d", cut) << good.left(cut);
    // The group itself reads well and the error comes only after it, so nothing may be applied
    // before the document has been read through.
    QTest::newRow("mismatched end")
        << wrap("<Zarvel:Groups>" + element("valueType=\"10\" column=\"0\" index=\"0\" value=\"x\"")
                + "</Zarvel:Group>");
    // Well-formed, with a Groups element inside, but the enclosing element is not GridRows and
    // must be refused.
    QTest::newRow("filter element")
        << QByteArray("<?xml version=\"1.0\"?><Zarvel:Root xmlns:Zarvel=\"" + Namespace
                      + "\"><Zarvel:Filter version=\"1.0\"><Zarvel:Groups/></Zarvel:Filter></Zarvel:Root>");
}

void tst_GridGroupingXml::failedDocumentChangesNothing()
{
    QFETCH(QByteArray, document);
    Grid grid;
    setExpanded(grid.controller, { "0:2:42", "1:10:y" });
    const QStringList before = expanded(grid.controller);
    QVERIFY(!load(grid.controller, document));
    QCOMPARE(expanded(grid.controller), before);
    // And nothing waits for a later regrouping either.
    grid.controller.refresh();
    QCOMPARE(expanded(grid.controller), before);
}

void tst_GridGroupingXml::stateWaitsForGroupRules()
{
    // Loading succeeds with no groups present. The state must outlast a refresh() that still finds
    // none, and take effect once group() creates them.
    Grid grid(false);
    QCOMPARE(grid.controller.modelGroupCount(), 0);
    QVERIFY(load(grid.controller, wrap("<Zarvel:Groups>"
                                       + element("valueType=\"2\" column=\"0\" index=\"0\" value=\"42\"")
                                       + element("valueType=\"10\" column=\"1\" index=\"1\" value=\"y\"")
                                       + "</Zarvel:Groups>")));
    grid.controller.refresh();
    grid.group();
    QStringList opened = expanded(grid.controller);
    // "y" opens under all 13 parents, so duplicates are dropped before comparing.
    opened.removeDuplicates();
    opened.sort();
    QCOMPARE(opened, QStringList({ "0:2:42", "1:10:y" }));
}

QTEST_MAIN(tst_GridGroupingXml)
#include "tst_gridgroupingxml.moc"
