// SPDX-License-Identifier: MIT
#include "fakegridview.h"
#include "testmodels.h"

#include <gridfilter.h>
#include <gridfiltercondition.h>
#include <gridmodelrecords.h>
#include <gridvariantcompare.h>
#include <xmlstream.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qdatastream.h>
#include <QtCore/qdatetime.h>
#include <QtTest/qtest.h>

#include <cmath>
#include <memory>

using Op = GridFilterCondition::ValueOperator;
using GroupOp = GridFilterCondition::GroupOperator;

namespace
{
// Captions from the model's header, value texts as the values' own text.
class CaptionView : public FakeGridView
{
public:
    // Not owned. While it is null, captions are empty. It is separate from the controller's model,
    // so a test has to set both.
    QAbstractItemModel *model = nullptr;
    QString getColumnCaption(int column) override
    {
        // A column the model has no header for gives an invalid variant and so an empty caption.
        return model ? model->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString getColumnTextFromValue(int, const QVariant &value) override { return value.toString(); }
};

// The writer and wrap() both declare this namespace, so saved and handwritten documents look the
// same to the loader.
const QString ZarvelNamespace = QStringLiteral("urn:zarvel-test");

// A document with one condition element inside a root that declares the prefix.
QByteArray saveDocument(GridFilterCondition *condition)
{
    // QBuffer writes straight into this array, so the text is complete at the return although the
    // buffer is still open.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    XmlStreamWriter writer(&buffer);
    writer.writeStartDocument();
    // Written ahead of the root element so that the declaration lands on it and covers every
    // prefixed name inside.
    writer.writeNamespace(ZarvelNamespace, QStringLiteral("Zarvel"));
    writer.writeStartElement(QStringLiteral("Zarvel:Root"));
    // The result is not looked at here; the callers judge the bytes, or load them again.
    condition->saveToXML(&writer);
    writer.writeEndElement();
    writer.writeEndDocument();
    return bytes;
}

QByteArray wrap(const QByteArray &inner)
{
    // The inner text is pasted in as it is, so a caller may pass broken markup and still get a
    // proper root around it.
    return "<?xml version=\"1.0\"?><Zarvel:Root xmlns:Zarvel=\"" + ZarvelNamespace.toLatin1() + "\">" + inner
           + "</Zarvel:Root>";
}

bool loadDocument(GridFilterCondition *condition, const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    XmlStreamReader reader(&buffer);
    // The first call enters the root, the second its first child. The condition then starts with
    // the reader standing on its own start element, as EvenRowCondition::loadFromXML() expects. A
    // document without such a child counts as a failed load.
    if (!reader.readNextStartElement() || !reader.readNextStartElement())
        return false;
    return condition->loadFromXML(&reader);
}

// Produces the text of a Value element: the variant as QDataStream writes it, in base64. The
// version is fixed because the byte layout depends on it and must match what the loader reads.
QString encoded(const QVariant &value, QDataStream::Version version = QDataStream::Qt_6_5)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(version);
    stream << value;
    return QString::fromLatin1(bytes.toBase64());
}

// A condition kind of a host, registered by prototype.
class EvenRowCondition : public GridFilterCondition
{
public:
    // Looks at the row number alone, so it needs neither a filter nor a model column. Rows 0, 2
    // and 4 pass; an invalid index has row -1 and does not.
    bool isTrue(const QModelIndex &index) override { return index.row() % 2 == 0; }
    // There is no state to copy, so a fresh object is a full clone. Its filter has to be set by
    // whoever takes it in.
    GridFilterCondition *clone() const override { return new EvenRowCondition; }
    QString createPresentation() const override { return QStringLiteral("even"); }
    int conditionCount() const override { return 1; }
    bool saveToXML(IXmlStreamWriter *writer) override
    {
        // The part after the prefix must equal both the name given to addFactory() and the one
        // tested in loadFromXML().
        writer->writeEmptyElement(QStringLiteral("Zarvel:EvenRows"));
        return true;
    }
    bool loadFromXML(IXmlStreamReader *reader) override
    {
        // Reads no further than the start tag, since the element has no content.
        return reader->tokenType() == QXmlStreamReader::StartElement && reader->name().toString() == "EvenRows";
    }
};

// A kind without an XML form.
class UnsavedCondition : public EvenRowCondition
{
public:
    // Needed besides saveToXML(): the inherited clone() would return an EvenRowCondition, which
    // does write itself.
    GridFilterCondition *clone() const override { return new UnsavedCondition; }
    // Writes nothing before failing, so a group is left with whatever it wrote around the child.
    bool saveToXML(IXmlStreamWriter *) override { return false; }
};

// Evaluates a condition tree per row of a model the way the controller does.
QList<int> passingRows(GridFilterCondition *condition, QAbstractItemModel *model)
{
    // Asks for column 0 in every row. A value condition reads its own model column whatever the
    // column of the index, so one pass serves conditions on other columns too.
    QList<int> rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        if (condition->isTrue(model->index(r, 0)))
            rows.append(r);
    }
    return rows;
}
} // namespace

// Most tests build a controller over a fake view and use its filter to give conditions access to a
// model. The first tests check single values and groups, the middle ones ownership and texts, the
// last ones the XML form. The condition factory is shared by the whole process, so a test that
// registers a kind has to unregister it before it ends.
class tst_GridFilterConditions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void valueOperators_data();
    void valueOperators();
    void valueConditionThroughController();
    void textsAgainstManyNumbers();
    void groupOperators_data();
    void groupOperators();
    void ownershipAndClone();
    void presentation();
    void xmlRoundTrip();
    void hostileDocuments_data();
    void hostileDocuments();
    void factoryRegistration();
    void unsavedChildWritesEmptyItem();
};

void tst_GridFilterConditions::valueOperators_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QVariant>("cell");
    QTest::addColumn<bool>("expected");

    // A set holding this one invalid value asks for blank cells. That differs from the empty set
    // {}, which asks for nothing.
    const QVariant blank;
    // The operator travels as int because that is the column's type; valueOperators() casts it
    // back.
    auto row = [](const char *name, Op op, QVariantList values, QVariant cell, bool expected) {
        QTest::newRow(name) << int(op) << values << cell << expected;
    };
    using C = GridFilterCondition;
    row("equal same text", C::FilterEqual, { QString("abc") }, QString("abc"), true);
    row("equal is case sensitive", C::FilterEqual, { QString("abc") }, QString("ABC"), false);
    // An empty set lets nothing through for Equal, while the Not Equal, Less and Like rows further
    // down pass with an empty set.
    row("equal empty set", C::FilterEqual, {}, QString("abc"), false);
    row("equal any of two", C::FilterEqual, { 1, 2 }, 2, true);
    // Blank covers both an invalid cell and an empty text, as this row and the next show.
    row("equal blank set passes invalid", C::FilterEqual, { blank }, blank, true);
    row("equal blank set passes empty text", C::FilterEqual, { blank }, QString(""), true);
    row("equal blank set rejects text", C::FilterEqual, { blank }, QString("x"), false);
    row("equal number on text cell", C::FilterEqual, { 3 }, QString("3"), true);
    row("equal text on number cell", C::FilterEqual, { QString("3") }, 3, true);
    // The text has to be the number's own text: "3" matches 3, but "03" does not, although it
    // would convert to the same number.
    row("equal number rejects other text", C::FilterEqual, { 3 }, QString("03"), false);
    row("equal int on whole double", C::FilterEqual, { 3 }, 3.0, true);
    // Turning the cell into an int would round 3.4 to 3 and, in the next row, 3.6 to 4, and both
    // would then match. A fraction must never equal a whole number.
    row("equal int on fraction", C::FilterEqual, { 3 }, 3.4, false);
    row("equal int on fraction rounding up", C::FilterEqual, { 4 }, 3.6, false);
    row("equal date on text", C::FilterEqual, { QDate(2024, 5, 1) }, QString("2024-05-01"), true);
    row("not equal same", C::FilterNotEqual, { QString("abc") }, QString("abc"), false);
    // Equality respects case, so "ABC" counts as different from "abc" here.
    row("not equal other", C::FilterNotEqual, { QString("abc") }, QString("ABC"), true);
    row("not equal empty set", C::FilterNotEqual, {}, blank, true);
    row("not equal blank rejects blank", C::FilterNotEqual, { blank }, QString(""), false);
    row("not equal blank passes text", C::FilterNotEqual, { blank }, QString("x"), true);
    row("not equal value passes blank", C::FilterNotEqual, { 5 }, blank, true);
    row("not equal converted", C::FilterNotEqual, { 3 }, QString("3"), false);
    // Ordering ignores case although equality does not. So "ABC" passes Greater or Equal "abc" two
    // rows down, while the Equal operator rejects that same pair.
    row("greater ignores case", C::FilterGreater, { QString("abc") }, QString("ABD"), true);
    row("greater equal text", C::FilterGreater, { QString("abc") }, QString("ABC"), false);
    row("greater equal same", C::FilterGreaterEqual, { QString("abc") }, QString("ABC"), true);
    row("less numbers", C::FilterLess, { 10 }, 9, true);
    row("less text cell converted", C::FilterLess, { 10 }, QString("9"), true); // as text "9" > "10"
    row("less equal at bound", C::FilterLessEqual, { 10 }, 10.0, true);
    // An ordering operator must hold against each value of the set: 7 is below 10 but not below 5,
    // so the cell fails.
    row("less than every value", C::FilterLess, { 10, 5 }, 7, false);
    row("less doubles", C::FilterLess, { 2.5 }, 2.25, true);
    row("greater wide integers", C::FilterGreater, { qlonglong(1) << 40 }, (qlonglong(1) << 40) + 1, true);
    // Cut to 32 bits, the bound 2^40 would become 0 and 5 would wrongly be greater. The comparison
    // has to be made in the wider type.
    row("greater int against wide", C::FilterGreater, { qlonglong(1) << 40 }, 5, false);
    // NaN gets a fixed place after all numbers. Plain floating-point comparison would answer false
    // both here and in the next row.
    row("nan after numbers", C::FilterGreater, { 1e300 }, std::nan(""), true);
    row("less than nan", C::FilterLess, { std::nan("") }, 1e300, true);
    row("less empty set", C::FilterLess, {}, 7, true);
    // A blank cell sorts before every number, so it is not greater than 0 but is less than 0 in
    // the next row.
    row("greater blank cell", C::FilterGreater, { 0 }, blank, false);
    row("less blank cell", C::FilterLess, { 0 }, blank, true);
    // The pattern may match anywhere in the text and ignores case: "b?d" finds "BcD". The question
    // mark stands for exactly one character, which is why "bd" fails in the next row.
    row("like wildcard", C::FilterLike, { QString("b?d") }, QString("aBcDe"), true);
    row("like wildcard needs a character", C::FilterLike, { QString("b?d") }, QString("bd"), false);
    // The star has to cross the slash to match "a/b c". Wildcards meant for file paths stop there.
    row("like across slash", C::FilterLike, { QString("a*c") }, QString("x a/b c y"), true);
    row("like plain text", C::FilterLike, { QString("ell") }, QString("HELLO"), true);
    // The cell is matched by its text, so 123 is searched as "123" and contains "2".
    row("like number cell", C::FilterLike, { QString("2") }, 123, true);
    row("like empty set", C::FilterLike, {}, QString("x"), true);
    row("not like", C::FilterNotLike, { QString("b?d") }, QString("aBcDe"), false);
    row("not like other", C::FilterNotLike, { QString("b?d") }, QString("bd"), true);
    // Without an operator a condition that has values passes nothing, while an empty one does not
    // restrict at all.
    row("undefined with values", C::FilterUndefined, { 1 }, 1, false);
    row("undefined empty", C::FilterUndefined, {}, 1, true);
}

void tst_GridFilterConditions::valueOperators()
{
    QFETCH(int, op);
    QFETCH(QVariantList, values);
    QFETCH(QVariant, cell);
    QFETCH(bool, expected);

    // Built without a filter: matches() judges a bare value and needs neither model nor column.
    // Both are supplied below, before isTrue() is called.
    GridFilterValueCondition condition;
    condition.setValueOperator(Op(op));
    for (const QVariant &v : values)
        condition.addValue(v);
    QCOMPARE(condition.matches(cell), expected);

    // The same answer for a cell of a model read through a controller.
    VariantTableModel model(1);
    model.setRows({ { cell } });
    GridModelController controller(new FakeGridView);
    // Declared after the controller, so it is destroyed while the controller still exists.
    ColumnBindingsReleaser releaser(controller);
    controller.setModel(&model);
    // isTrue() reaches the model through the filter, and the column tells it which cell of the row
    // to read.
    condition.setFilter(controller.filter());
    condition.setModelColumn(0);
    QCOMPARE(condition.isTrue(model.index(0, 0)), expected);
}

void tst_GridFilterConditions::valueConditionThroughController()
{
    VariantTableModel model(2);
    model.setRows({ { 1, QString("a") }, { 2, QString("b") } });
    GridModelController controller(new FakeGridView);
    ColumnBindingsReleaser releaser(controller);
    controller.setModel(&model);

    GridFilterValueCondition condition(controller.filter());
    condition.setValueOperator(GridFilterCondition::FilterEqual);
    condition.addValue(QString("b"));
    condition.setModelColumn(1);
    QCOMPARE(passingRows(&condition, &model), QList<int>({ 1 }));
    // The sort order keeps 3 and "3" apart; a condition converts the cell to
    // its value's type first, so "= 3" passes the text "3".
    QVERIFY(zvl_variant_compare(QVariant(3), QVariant(QString("3")), false, false) != 0);
    // The value is the number 3 while the column holds texts, so a match depends on the conversion
    // described above.
    GridFilterValueCondition three(controller.filter());
    three.setModelColumn(1);
    three.setValueOperator(GridFilterCondition::FilterEqual);
    three.addValue(3);
    model.setData(model.index(0, 1), QString("3"));
    QCOMPARE(passingRows(&three, &model), QList<int>({ 0 }));
    // Puts the first text back, so the checks below see the rows they started with.
    model.setData(model.index(0, 1), QString("a"));
    // Without a binding every row passes.
    condition.setModelColumn(-1);
    // Neither -1 nor, below, 5 names a column of this two-column model, and such a condition must
    // not hide any rows.
    QCOMPARE(passingRows(&condition, &model), QList<int>({ 0, 1 }));
    condition.setModelColumn(5);
    QCOMPARE(passingRows(&condition, &model), QList<int>({ 0, 1 }));
    // Another role reads other values.
    condition.setModelColumn(1);
    condition.setModelRole(Qt::ToolTipRole);
    condition.clearValues();
    // The model has no tooltips, so both rows read as blank under that role and match. Under the
    // display role "a" and "b" would both fail.
    condition.addValue(QVariant());
    QCOMPARE(passingRows(&condition, &model), QList<int>({ 0, 1 }));
}

// "= 3" passes the text "3" and never "03", whatever slots the values take
// in the set: among this many values some text always shares a slot with
// its number.
void tst_GridFilterConditions::textsAgainstManyNumbers()
{
    GridFilterValueCondition condition;
    condition.setValueOperator(GridFilterCondition::FilterEqual);
    for (int i = 0; i < 2000; ++i)
        condition.addValue(i);
    // Collects every mismatch instead of stopping at the first, so a failure shows whether one
    // value or a whole pattern is affected.
    QStringList wrong;
    for (int i = 0; i < 2000; ++i) {
        const QString text = QString::number(i);
        if (!condition.matches(text))
            wrong.append(text);
        // No number is written with a leading zero, so none of these texts may match. This holds
        // for i = 0 too, where the text is "00".
        if (condition.matches(QLatin1Char('0') + text))
            wrong.append(QLatin1Char('0') + text);
    }
    // The message is cut to ten entries, since up to 4000 could have been collected.
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.mid(0, 10).join(QLatin1Char(' '))));
}

void tst_GridFilterConditions::groupOperators_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("children");
    QTest::addColumn<QList<int>>("expected");
    // Children: A = rows 0-3, B = rows 2, 3, C = rows 3, 4 of rows 0..5.
    QTest::newRow("and") << int(GridFilterCondition::FilterAnd) << 3 << QList<int>{ 3 };
    // The union of the three sets; row 5 lies in none of them.
    QTest::newRow("or") << int(GridFilterCondition::FilterOr) << 3 << QList<int>{ 0, 1, 2, 3, 4 };
    // Not keeps what the first child passes and no later child does: rows 0 to 3 without 2, 3 and
    // 4 leave 0 and 1.
    QTest::newRow("not") << int(GridFilterCondition::FilterNot) << 3 << QList<int>{ 0, 1 };
    // With no later children nothing is taken away, so the first child's rows remain. A single
    // child is not negated.
    QTest::newRow("not single") << int(GridFilterCondition::FilterNot) << 1 << QList<int>{ 0, 1, 2, 3 };
    // A group without an operator passes nothing once it has a child, but without children, as in
    // the last row, it passes everything.
    QTest::newRow("undefined") << int(GridFilterCondition::FilterGroupUndefined) << 1 << QList<int>{};
    QTest::newRow("empty and") << int(GridFilterCondition::FilterAnd) << 0 << QList<int>{ 0, 1, 2, 3, 4, 5 };
    QTest::newRow("empty undefined") << int(GridFilterCondition::FilterGroupUndefined) << 0
                                     << QList<int>{ 0, 1, 2, 3, 4, 5 };
}

void tst_GridFilterConditions::groupOperators()
{
    QFETCH(int, op);
    QFETCH(int, children);
    QFETCH(QList<int>, expected);

    VariantTableModel model(1);
    // Each cell holds its own row number, so a set of values is at the same time the set of rows
    // it passes.
    model.setRows({ { 0 }, { 1 }, { 2 }, { 3 }, { 4 }, { 5 } });
    GridModelController controller(new FakeGridView);
    ColumnBindingsReleaser releaser(controller);
    controller.setModel(&model);

    GridFilterGroupCondition group(controller.filter());
    group.setGroupOperator(GroupOp(op));
    // Sets A, B and C in this order; a row with fewer children uses them from the front.
    const QList<QVariantList> sets = { { 0, 1, 2, 3 }, { 2, 3 }, { 3, 4 } };
    for (int i = 0; i < children; ++i) {
        // addValue() on the group creates the child with its first value. The loop below adds that
        // value once more, which changes nothing because the values form a set.
        GridFilterValueCondition *c = group.addValue(0, Qt::DisplayRole, sets[i].first());
        for (const QVariant &v : sets[i])
            c->addValue(v);
    }
    QCOMPARE(passingRows(&group, &model), expected);
}

void tst_GridFilterConditions::ownershipAndClone()
{
    GridModelController controller(new FakeGridView);
    // Held by pointer so that the original can be destroyed in the middle of the test while its
    // clone lives on.
    auto group = std::make_unique<GridFilterGroupCondition>(controller.filter());
    group->setGroupOperator(GridFilterCondition::FilterOr);
    GridFilterValueCondition *value = group->addValue(2, Qt::EditRole, 7, GridFilterCondition::FilterGreater);
    value->addValue(9);
    GridFilterGroupCondition *inner = group->addGroup(GridFilterCondition::FilterNot);
    inner->addValue(1, Qt::DisplayRole, QString("x"));
    QCOMPARE(value->filter(), controller.filter());
    QCOMPARE(inner->getCondition(0)->filter(), controller.filter());
    // count() covers direct children, the value condition and the inner group. conditionCount()
    // also looks inside them and comes to 3.
    QCOMPARE(group->count(), 2);
    QCOMPARE(group->conditionCount(), 3);
    // A position outside the list gives null at either end, so callers can probe without checking
    // count() first.
    QVERIFY(!group->getCondition(2));
    QVERIFY(!group->getCondition(-1));

    // clone() returns a new object through the base type and the caller owns it. The cast holds
    // because a group clones to a group.
    std::unique_ptr<GridFilterGroupCondition> copy(static_cast<GridFilterGroupCondition *>(group->clone()));
    group.reset(); // the copy shares nothing with the original
    QCOMPARE(copy->groupOperator(), GridFilterCondition::FilterOr);
    QCOMPARE(copy->count(), 2);
    // The dynamic casts check that each child kept its own kind and was not copied as a plain base
    // condition.
    auto *copiedValue = dynamic_cast<GridFilterValueCondition *>(copy->getCondition(0));
    QVERIFY(copiedValue);
    QCOMPARE(copiedValue->modelColumn(), 2);
    QCOMPARE(copiedValue->modelRole(), Qt::EditRole);
    QCOMPARE(copiedValue->valueOperator(), GridFilterCondition::FilterGreater);
    QCOMPARE(copiedValue->values(), QSet<QVariant>({ 7, 9 }));
    auto *copiedInner = dynamic_cast<GridFilterGroupCondition *>(copy->getCondition(1));
    QVERIFY(copiedInner);
    QCOMPARE(copiedInner->groupOperator(), GridFilterCondition::FilterNot);
    QCOMPARE(copiedInner->conditionCount(), 1);

    // A second filter on the same controller. Setting it on the top group must reach the child of
    // the nested group, two levels down.
    GridFilter other(&controller);
    copy->setFilter(&other);
    QCOMPARE(copiedInner->getCondition(0)->filter(), &other);
    // There is no position 5, so this must leave both children in place; only the next call brings
    // the count down to 1.
    copy->removeCondition(5);
    copy->removeCondition(0);
    QCOMPARE(copy->count(), 1);
    copy->clear();
    QCOMPARE(copy->count(), 0);
    QCOMPARE(copy->conditionCount(), 0);
}

void tst_GridFilterConditions::presentation()
{
    VariantTableModel model(3);
    model.setHeaders({ QString("Name"), QString("Age"), QString("City") });
    model.setRows({ { QString("Smith"), 30, QString("Oslo") } });
    auto *view = new CaptionView;
    // Captions come from this pointer, while the filter looks at the controller's model, which is
    // still unset. That is why the first presentation is empty even though captions are available.
    view->model = &model;
    GridModelController controller(view);
    ColumnBindingsReleaser releaser(controller);
    GridFilter *filter = controller.filter();

    GridFilterGroupCondition top(filter);
    top.addValue(0, Qt::DisplayRole, QString("Smith"));
    // Without a model no value condition can be described.
    QCOMPARE(filter->getPresentation(&top), QString());
    controller.setModel(&model);

    // One child is presented as the top level.
    QCOMPARE(filter->getPresentation(&top), QString("'Name' Equal 'Smith'"));
    // Parts are joined by the group's operator word, and the number 30 appears as the text that
    // the view returns for it.
    top.addValue(1, Qt::DisplayRole, 30, GridFilterCondition::FilterGreater);
    QCOMPARE(filter->getPresentation(&top), QString("'Name' Equal 'Smith' AND 'Age' Greater '30'"));

    GridFilterGroupCondition *nested = top.addGroup(GridFilterCondition::FilterOr);
    GridFilterValueCondition *city = nested->addValue(2, Qt::DisplayRole, QString("Oslo"));
    city->addValue(QString("Rome"));
    // Asked for on its own, the condition is the top level and carries no brackets. The text is
    // kept so that the longer expectation below uses the same order of the two cities.
    const QString cities = filter->getPresentation(city);
    // A set has no order; either order reads alike.
    QVERIFY2(cities == "'City' Equal 'Oslo' OR 'City' Equal 'Rome'"
                 || cities == "'City' Equal 'Rome' OR 'City' Equal 'Oslo'",
             qPrintable(cities));
    // There are two pairs of brackets: one for the nested group, one for the condition that needs
    // an OR between its two values. A condition with a single value gets none.
    QCOMPARE(filter->getPresentation(&top), QString("'Name' Equal 'Smith' AND 'Age' Greater '30' AND ((%1))").arg(cities));

    GridFilterGroupCondition blanks(filter);
    blanks.setGroupOperator(GridFilterCondition::FilterNot);
    // An invalid value has no text, so the closing quotes stand empty after "is Blank" in the
    // expected string. The empty group added last appears as a bare pair of brackets.
    blanks.addValue(0, Qt::DisplayRole, QVariant());
    blanks.addValue(1, Qt::DisplayRole, QVariant(), GridFilterCondition::FilterNotEqual);
    blanks.addValue(2, Qt::DisplayRole, QString("o?l"), GridFilterCondition::FilterLike);
    blanks.addGroup();
    QCOMPARE(filter->getPresentation(&blanks),
             QString("'Name' is Blank'' NOT 'Age' is not Blank'' NOT 'City' Like 'o?l' NOT ()"));

    // Covers the operator words that the groups above do not use. An undefined operator has no
    // word, so the whole text is empty.
    const struct
    {
        GridFilterCondition::ValueOperator op;
        const char *text;
    } words[] = { { GridFilterCondition::FilterNotEqual, "'Age' Not Equal '1'" },
                  { GridFilterCondition::FilterLess, "'Age' Less '1'" },
                  { GridFilterCondition::FilterLessEqual, "'Age' Less or Equal '1'" },
                  { GridFilterCondition::FilterGreaterEqual, "'Age' Greater or Equal '1'" },
                  { GridFilterCondition::FilterNotLike, "'Age' Not Like '1'" },
                  { GridFilterCondition::FilterUndefined, "" } };
    for (const auto &w : words) {
        GridFilterValueCondition c(filter);
        c.setModelColumn(1);
        c.setValueOperator(w.op);
        c.addValue(1);
        QCOMPARE(filter->getPresentation(&c), QString::fromLatin1(w.text));
    }

    // A single child needs no joining word and is shown even without a group operator. With a
    // second child there is no word to join them, and the text becomes empty.
    GridFilterGroupCondition undefined(filter);
    undefined.setGroupOperator(GridFilterCondition::FilterGroupUndefined);
    undefined.addValue(0, Qt::DisplayRole, QString("a"));
    QCOMPARE(filter->getPresentation(&undefined), QString("'Name' Equal 'a'"));
    undefined.addValue(0, Qt::DisplayRole, QString("b"));
    QCOMPARE(filter->getPresentation(&undefined), QString());

    // Long texts stop growing past 1023 characters, without closing.
    GridFilterGroupCondition many(filter);
    many.setGroupOperator(GridFilterCondition::FilterOr);
    // Uncut, the text would be 5286 characters long, far past the limit: 200 parts of 21 to 23
    // characters and 199 joining words of 4.
    for (int i = 0; i < 200; ++i)
        many.addValue(0, Qt::DisplayRole, QString("value%1").arg(i));
    const QString longText = filter->getPresentation(&many);
    QVERIFY(longText.size() > 1023);
    // The limit may be passed by the part being added when it is reached. Such a part with its
    // joining word is at most 27 characters, well within the 40 allowed here.
    QVERIFY(longText.size() < 1023 + 40);
    // A missing condition gives a fixed text, unlike a condition that cannot be described, which
    // gives an empty one.
    QCOMPARE(filter->getPresentation(nullptr), QString("<Filter is Empty>"));
    // Nothing stays marked as top level after a call.
    QVERIFY(!filter->isPresentedAtTopLevel(&top));
}

void tst_GridFilterConditions::xmlRoundTrip()
{
    GridModelController controller(new FakeGridView);
    GridFilterGroupCondition top(controller.filter());
    top.setGroupOperator(GridFilterCondition::FilterNot);
    // Angle brackets, the ampersand and quotes have special meaning in XML, so the value would
    // damage the document if it were written unprotected.
    GridFilterValueCondition *values = top.addValue(3, Qt::EditRole, QString("text <&> \"q\""));
    // One value for each of several types, so that every one has to survive the trip. It includes
    // an invalid variant beside an empty string, and an int beside a 64-bit integer.
    const QVariantList all = { QVariant(), 42, qlonglong(1) << 40, 2.5, true, QString(), QDate(2020, 2, 29),
                               QDateTime(QDate(2021, 1, 2), QTime(3, 4, 5), QTimeZone::UTC), QByteArray("\0\1", 2),
                               QChar(0x263A), QUuid::createUuid() };
    for (const QVariant &v : all)
        values->addValue(v);
    GridFilterGroupCondition *inner = top.addGroup(GridFilterCondition::FilterOr);
    inner->addValue(0, Qt::DisplayRole, QString("b?d"), GridFilterCondition::FilterLike);
    top.addGroup(GridFilterCondition::FilterAnd); // empty

    const QByteArray document = saveDocument(&top);
    GridFilterGroupCondition loaded(controller.filter());
    QVERIFY2(loadDocument(&loaded, document), document.constData());
    QCOMPARE(loaded.groupOperator(), GridFilterCondition::FilterNot);
    QCOMPARE(loaded.count(), 3);
    auto *lv = dynamic_cast<GridFilterValueCondition *>(loaded.getCondition(0));
    QVERIFY(lv);
    QCOMPARE(lv->filter(), controller.filter());
    QCOMPARE(lv->modelColumn(), 3);
    QCOMPARE(lv->modelRole(), Qt::EditRole);
    QCOMPARE(lv->valueOperator(), GridFilterCondition::FilterEqual);
    // Compared with the set and not with the list above, so values that the set merges do not
    // count. Equal sizes plus the search below mean nothing was lost or added.
    QCOMPARE(lv->values().size(), values->values().size());
    // The sets have no order, so each value is searched for. The type is compared as well, because
    // equal numbers of different types compare equal as variants.
    for (const QVariant &v : values->values()) {
        bool found = false;
        for (const QVariant &w : lv->values())
            found = found || (v.metaType() == w.metaType() && v == w);
        QVERIFY2(found, qPrintable(v.toString()));
    }
    auto *li = dynamic_cast<GridFilterGroupCondition *>(loaded.getCondition(1));
    QVERIFY(li);
    QCOMPARE(li->groupOperator(), GridFilterCondition::FilterOr);
    QCOMPARE(li->count(), 1);
    auto *like = dynamic_cast<GridFilterValueCondition *>(li->getCondition(0));
    QVERIFY(like);
    // Checks behaviour and not just the stored text: a loaded pattern has to work as a wildcard
    // again.
    QVERIFY(like->matches(QString("aBcDe")));
    QVERIFY(!like->matches(QString("bd")));
    // An empty group is a valid child and must be loaded, not dropped.
    QCOMPARE(dynamic_cast<GridFilterGroupCondition *>(loaded.getCondition(2))->count(), 0);
    // Writing the loaded tree gives the same document.
    QCOMPARE(saveDocument(&loaded), document);
    // So do the same values added in another order: enough of them that
    // some share a slot of the set's table, where the order they came in
    // decides which comes first.
    GridFilterValueCondition forward(controller.filter());
    GridFilterValueCondition backward(controller.filter());
    for (int i = 0; i < 200; ++i) {
        // Odd numbers go in as ints and even ones as texts. The backward set follows the same rule
        // for j = 199 - i, so it starts with the int 199 and ends with the text "0", and both hold
        // equal values of equal types.
        forward.addValue(i % 2 ? QVariant(i) : QVariant(QString::number(i)));
        const int j = 199 - i;
        backward.addValue(j % 2 ? QVariant(j) : QVariant(QString::number(j)));
    }
    QCOMPARE(forward.values(), backward.values());
    // The bytes can agree only if the writer puts the values in an order of its own, independent
    // of how the set iterates.
    QCOMPARE(saveDocument(&forward), saveDocument(&backward));

    // Names are compared without regard to case; a missing group operator means AND.
    GridFilterGroupCondition lower;
    const QString v = encoded(5);
    // The names mix upper, lower and camel case on purpose. Operator 4 must come back as Greater,
    // which ties the enumerator's number to the file format. No filter is set, and loading works
    // without one.
    QVERIFY(loadDocument(&lower, wrap("<Zarvel:GROUPCONDITION><Zarvel:item><Zarvel:ValueCondition column=\"0\" "
                                      "role=\"0\" operator=\"4\"><Zarvel:VALUE>"
                                      + v.toLatin1()
                                      + "</Zarvel:VALUE></Zarvel:ValueCondition></Zarvel:item>"
                                        "</Zarvel:GROUPCONDITION>")));
    QCOMPARE(lower.groupOperator(), GridFilterCondition::FilterAnd);
    QCOMPARE(lower.count(), 1);
    QCOMPARE(static_cast<GridFilterValueCondition *>(lower.getCondition(0))->valueOperator(),
             GridFilterCondition::FilterGreater);
}

void tst_GridFilterConditions::hostileDocuments_data()
{
    QTest::addColumn<QByteArray>("document");
    // A valid payload, so that a row using it fails because of its one defect and not because of
    // the value.
    const QByteArray good = encoded(5).toLatin1();
    // Puts a value condition with the given attributes and content into an otherwise correct group
    // and item.
    auto value = [](const QByteArray &attributes, const QByteArray &content) {
        return "<Zarvel:GroupCondition operator=\"1\"><Zarvel:Item><Zarvel:ValueCondition " + attributes + ">"
               + content + "</Zarvel:ValueCondition></Zarvel:Item></Zarvel:GroupCondition>";
    };
    const QByteArray attrs = "column=\"0\" role=\"0\" operator=\"0\"";
    // QString is a name that Qt's type system knows, but not a condition. Only names of condition
    // kinds may lead to an object.
    QTest::newRow("meta-type name") << wrap("<Zarvel:GroupCondition><Zarvel:Item><Zarvel:QString/>"
                                            "</Zarvel:Item></Zarvel:GroupCondition>");
    QTest::newRow("qobject name") << wrap("<Zarvel:GroupCondition><Zarvel:Item><Zarvel:QObject/>"
                                          "</Zarvel:Item></Zarvel:GroupCondition>");
    QTest::newRow("unknown class") << wrap("<Zarvel:GroupCondition><Zarvel:Item><Zarvel:NoSuchCondition/>"
                                           "</Zarvel:Item></Zarvel:GroupCondition>");
    // An item has to contain a condition. A child that cannot save itself leaves exactly this
    // behind.
    QTest::newRow("empty item") << wrap("<Zarvel:GroupCondition><Zarvel:Item/></Zarvel:GroupCondition>");
    QTest::newRow("not an item") << wrap("<Zarvel:GroupCondition><Zarvel:Other/></Zarvel:GroupCondition>");
    // A value condition must state its operator, while a group without one is read as AND.
    QTest::newRow("no operator") << wrap(value("column=\"0\" role=\"0\"", "<Zarvel:Value>" + good + "</Zarvel:Value>"));
    QTest::newRow("negative role") << wrap(value("column=\"0\" role=\"-4\" operator=\"0\"", ""));
    QTest::newRow("empty value") << wrap(value(attrs, "<Zarvel:Value></Zarvel:Value>"));
    QTest::newRow("not a value") << wrap(value(attrs, "<Zarvel:Other>" + good + "</Zarvel:Other>"));
    QTest::newRow("not base64") << wrap(value(attrs, "<Zarvel:Value>@@@@</Zarvel:Value>"));
    // An encoded int takes 9 bytes: 4 for the type, 1 for the null flag and 4 for the number. The
    // first 5 keep the header and lose the number.
    QTest::newRow("truncated stream") << wrap(value(attrs, "<Zarvel:Value>" + QByteArray::fromBase64(good).left(5).toBase64() + "</Zarvel:Value>"));
    // The value itself is complete, but two bytes follow it. A loader has to check that it used up
    // the whole text, not just that reading worked.
    QTest::newRow("trailing bytes") << wrap(value(attrs, "<Zarvel:Value>" + (QByteArray::fromBase64(good) + "xx").toBase64() + "</Zarvel:Value>"));
    // QSize can be written to a stream without trouble, yet it is not among the types a filter
    // value may have.
    QTest::newRow("user type")
        << wrap(value(attrs, "<Zarvel:Value>" + encoded(QVariant::fromValue(QSize(1, 2))).toLatin1() + "</Zarvel:Value>"));
    QByteArray named;
    {
        // A stream that names a type to be made from the file.
        QDataStream s(&named, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_6_5);
        // Follows the layout of a streamed variant: type number, null flag and, for user types,
        // the type's name, from which a reader would create the value.
        s << quint32(QMetaType::User) << qint8(0) << QByteArray("QObject*");
    }
    QTest::newRow("named type") << wrap(value(attrs, "<Zarvel:Value>" + named.toBase64() + "</Zarvel:Value>"));
    QTest::newRow("nested list")
        << wrap(value(attrs, "<Zarvel:Value>" + encoded(QVariantList{ 1 }).toLatin1() + "</Zarvel:Value>"));
    // The first item is correct and the second is not. The good child must not be kept when the
    // load fails later.
    QTest::newRow("second child bad")
        << wrap("<Zarvel:GroupCondition><Zarvel:Item><Zarvel:GroupCondition/></Zarvel:Item>"
                "<Zarvel:Item><Zarvel:QString/></Zarvel:Item></Zarvel:GroupCondition>");
    // The inner group is never closed, so the error appears only after several elements have been
    // read.
    QTest::newRow("malformed") << QByteArray("<?xml version=\"1.0\"?><Zarvel:Root xmlns:Zarvel=\"u\">"
                                             "<Zarvel:GroupCondition><Zarvel:Item><Zarvel:GroupCondition>"
                                             "</Zarvel:Item></Zarvel:Root>");
    // The closing root tag is 14 characters long, so the cut removes just that and leaves the
    // document ending inside the item.
    QTest::newRow("truncated") << wrap("<Zarvel:GroupCondition><Zarvel:Item><Zarvel:GroupCondition/>").chopped(14);
    // A correct condition of the wrong kind: a group must refuse it instead of taking it in as a
    // child.
    QTest::newRow("other root") << wrap("<Zarvel:ValueCondition column=\"0\" role=\"0\" operator=\"0\"/>");
}

void tst_GridFilterConditions::hostileDocuments()
{
    QFETCH(QByteArray, document);
    GridModelController controller(new FakeGridView);
    GridFilterGroupCondition group(controller.filter());
    // The group starts with an operator and one child of its own, so a document that is applied in
    // part before failing would show.
    group.setGroupOperator(GridFilterCondition::FilterOr);
    group.addValue(1, Qt::DisplayRole, QString("kept"));

    QVERIFY(!loadDocument(&group, document));
    // Nothing of the document was taken.
    QCOMPARE(group.groupOperator(), GridFilterCondition::FilterOr);
    QCOMPARE(group.count(), 1);
    auto *kept = dynamic_cast<GridFilterValueCondition *>(group.getCondition(0));
    QVERIFY(kept);
    QCOMPARE(kept->values(), QSet<QVariant>({ QString("kept") }));
}

void tst_GridFilterConditions::factoryRegistration()
{
    GridModelController controller(new FakeGridView);
    GridFilterGroupCondition top(controller.filter());
    // The group takes the new object over; the test does not delete it.
    top.addCondition(new EvenRowCondition);
    const QByteArray document = saveDocument(&top);
    QVERIFY(document.contains("<Zarvel:EvenRows/>"));

    GridFilterGroupCondition loaded(controller.filter());
    // Saving needs no registration but loading does: the name in the document means nothing until
    // a prototype stands for it.
    QVERIFY(!loadDocument(&loaded, document));
    QCOMPARE(loaded.count(), 0);

    // The name is given without the prefix. The prototype is handed over, and loading is expected
    // to work on clones of it.
    GridFilter::addFactory(QStringLiteral("EvenRows"), new EvenRowCondition);
    QVERIFY(GridFilterConditionFactory::instance);
    // The factory belongs to the application object, so it lives until that is destroyed and needs
    // no cleanup here.
    QCOMPARE(GridFilterConditionFactory::instance->parent(), QCoreApplication::instance());
    // Uses the same group as the failed attempt, which shows that the failure left it usable.
    QVERIFY(loadDocument(&loaded, document));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.getCondition(0)->createPresentation(), QString("even"));
    // The prototype has no filter, so the group must have set its own on the child it loaded.
    QCOMPARE(loaded.getCondition(0)->filter(), controller.filter());

    // A registered prototype cannot stand in for the library's own kinds.
    GridFilter::addFactory(GridFilterValueCondition::xml_name, new EvenRowCondition);
    GridFilterGroupCondition own;
    own.addValue(0, Qt::DisplayRole, 1);
    GridFilterGroupCondition ownLoaded;
    QVERIFY(loadDocument(&ownLoaded, saveDocument(&own)));
    QVERIFY(dynamic_cast<GridFilterValueCondition *>(ownLoaded.getCondition(0)));
    // Passing null removes the entry. The factory outlives this test, so leaving it would affect
    // whatever runs later.
    GridFilter::addFactory(GridFilterValueCondition::xml_name, nullptr);

    // Unregistering makes the name unknown again.
    GridFilter::addFactory(QStringLiteral("EvenRows"), nullptr);
    // The factory object stays after its entries are gone; a lookup of the removed name gives
    // null.
    QVERIFY(!GridFilterConditionFactory::instance->prototype(QStringLiteral("EvenRows")));
    GridFilterGroupCondition again;
    QVERIFY(!loadDocument(&again, document));
}

void tst_GridFilterConditions::unsavedChildWritesEmptyItem()
{
    GridFilterGroupCondition top;
    top.addCondition(new UnsavedCondition);
    const QByteArray document = saveDocument(&top);
    // Both spellings of an empty element mean the same in XML, and which one appears is up to the
    // writer.
    QVERIFY2(document.contains("<Zarvel:Item></Zarvel:Item>") || document.contains("<Zarvel:Item/>"),
             document.constData());
    GridFilterGroupCondition loaded;
    // The empty item makes the whole document unreadable, so a tree with such a child can be saved
    // but not loaded again.
    QVERIFY(!loadDocument(&loaded, document));
}

// The application object must exist before the tests run, since the condition factory is expected
// to have it as parent.
QTEST_MAIN(tst_GridFilterConditions)
#include "tst_gridfilterconditions.moc"
