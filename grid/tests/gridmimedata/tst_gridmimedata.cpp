// SPDX-License-Identifier: MIT
#include "fakegridview.h"

#include <gridglobal.h>
#include <gridmimedata.h>

#include <QtCore/qdatastream.h>
#include <QtCore/qmimedata.h>
#include <QtCore/qpointer.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

#include <functional>
#include <memory>

namespace
{
// Qt's item models store their encoded items under this type by default, so a payload must carry
// exactly this name for a stock model's dropMimeData to find it.
const QString ItemList = QStringLiteral("application/x-qabstractitemmodeldatalist");

// Indexes whose internal ids the test chooses: row r, column c has the id
// 0x0102030405060700 + 16 * r + c, so every byte of an id is known.
class IdModel : public QAbstractTableModel
{
public:
    // Rows and columns exist only under the invalid root, so hasIndex() in index() refuses any
    // position below a cell.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 4; }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &, int) const override { return QVariant(); }
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override
    {
        if (!hasIndex(row, column, parent))
            return QModelIndex();
        // The id travels as a quintptr, so all eight bytes of it survive where pointers are 64
        // bits wide.
        return createIndex(row, column, quintptr(idOf(row, column)));
    }
    // Row 1, column 2 adds 18 and gives 0x0102030405060712; row 3, column 0 adds 48 and gives
    // 0x0102030405060730. Ids stay distinct as long as there are no more than 16 columns.
    static quint64 idOf(int row, int column) { return 0x0102030405060700ull + quint64(16 * row + column); }
};

// Big-endian bytes written by hand, apart from any stream.
QByteArray bigEndian(quint64 value, int size)
{
    QByteArray bytes;
    // Starts at the highest requested byte: size 4 shifts by 24, 16, 8 and 0, so 0x0102 becomes 00
    // 01 in the last-but-one places as 00 00 01 02. Bytes of the value above the requested size
    // are dropped.
    for (int i = size - 1; i >= 0; --i)
        bytes.append(char((value >> (8 * i)) & 0xff));
    return bytes;
}

// One index-list record is 4 + 4 + 8 = 16 bytes. A negative row passes through quint32, so -1 is
// written as four ff bytes and reads back as -1 in a signed field.
QByteArray record(int row, int column, quint64 id)
{
    return bigEndian(quint32(row), 4) + bigEndian(quint32(column), 4) + bigEndian(id, 8);
}

// A model with three text columns: "r<row>c<column>", and a tool tip in column 0.
void fill(QStandardItemModel &model, int rows, const QString &prefix = QStringLiteral("r"))
{
    model.clear();
    // clear() also sets the column count to zero, so the count has to be set after it. Setting it
    // here keeps three columns even when no row follows.
    model.setColumnCount(3);
    for (int r = 0; r < rows; ++r) {
        QList<QStandardItem *> items;
        for (int c = 0; c < 3; ++c)
            items << new QStandardItem(QStringLiteral("%1%2c%3").arg(prefix).arg(r).arg(c));
        // Gives column 0 a role besides its text, so a test can tell whether a payload carries all
        // roles or just the displayed one.
        items.first()->setToolTip(QStringLiteral("tip%1").arg(r));
        // The model takes ownership of the items, so nothing here deletes them.
        model.appendRow(items);
    }
}

// Mirrors what Qt writes for one item: row, column, then a map from role to value. The fields must
// be read in this order.
struct Record
{
    qint32 row;
    qint32 column;
    QMap<int, QVariant> values;
};

// The item-list payload read back the way Qt's format is laid out.
QList<Record> decode(const QByteArray &bytes)
{
    QList<Record> records;
    QDataStream stream(bytes);
    // The format has no leading count, so the records run until the bytes end.
    while (!stream.atEnd()) {
        Record r;
        stream >> r.row >> r.column >> r.values;
        // A payload that breaks off inside a record yields an empty list, not the records before
        // the break. The five bytes of "stale", for instance, fill the row but not the column, so
        // the read fails.
        if (stream.status() != QDataStream::Ok)
            return {};
        records << r;
    }
    return records;
}

QStringList columnTexts(const QAbstractItemModel &model, int column)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts << model.index(r, column).data().toString();
    return texts;
}

// A table of texts that takes a drop on a cell as a paste over the cells
// from there, as Qt's table models do.
class TextTableModel : public QAbstractTableModel
{
public:
    explicit TextTableModel(int rows)
    {
        for (int r = 0; r < rows; ++r)
            texts.append({ QStringLiteral("r%1c0").arg(r), QStringLiteral("r%1c1").arg(r) });
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(texts.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Both roles return the same stored text, and other roles have no value. The role map of a
        // cell therefore holds the text twice, under the display and the edit role.
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        return texts.at(index.row()).at(index.column());
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // Refusing the remaining roles means that a paste can alter nothing but the text.
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return false;
        texts[index.row()][index.column()] = value.toString();
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return QAbstractTableModel::flags(index) | Qt::ItemIsEditable | Qt::ItemIsDropEnabled;
    }
    QList<QStringList> texts;
};

// Mime data also for no indexes, and a text format of its own.
class EmptyListModel : public QStandardItemModel
{
public:
    QMimeData *mimeData(const QModelIndexList &indexes) const override
    {
        // Qt's mimeData returns null for an empty list, so an object is made here; the setText()
        // call below needs one. The caller owns the result.
        QMimeData *data = indexes.isEmpty() ? new QMimeData : QStandardItemModel::mimeData(indexes);
        // Leaves a payload in the item-list format that itemListPayload expects the controller to
        // replace with an empty one.
        if (indexes.isEmpty())
            data->setData(ItemList, QByteArray("stale"));
        data->setText(QStringLiteral("model's own"));
        return data;
    }
};

// A model whose drop handler the test scripts.
class ScriptedDropModel : public QStandardItemModel
{
public:
    // Runs after the standard drop has done its work. When empty, the result of the standard drop
    // is returned unchanged; otherwise both must agree for the drop to count as accepted.
    std::function<bool(ScriptedDropModel *)> onDrop;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override
    {
        // The standard drop comes first, so a handler that refuses does so with the rows already
        // inserted.
        const bool accepted = QStandardItemModel::dropMimeData(data, action, row, column, parent);
        // After the handler returns, just the local accepted is read, because a handler may have
        // deleted this model.
        return onDrop ? onDrop(this) && accepted : accepted;
    }
};
} // namespace

// Checks two payloads that the grid exchanges through mime data. The index list is a run of
// fixed-size records that converts back only against the list last written for the same model; the
// item list is Qt's own format, which the controller writes and stock models must be able to
// decode. The remaining tests send drops through the controller and look at which inserted rows it
// reports, also when the controller or its model is destroyed during the drop. Each test builds
// its own models and controllers, so no state passes between them and their order is free.
class tst_GridMimeData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void indexListBytes();
    void forgedIndexLists_data();
    void forgedIndexLists();
    void indexListOfAGoneModel();
    void itemListPayload();
    void payloadJudgedByQt();
    void autoValueColumnKept();
    void drops_data();
    void drops();
    void dropDeletesController();
    void withoutModel();
};

void tst_GridMimeData::indexListBytes()
{
    IdModel model;
    const QList<QModelIndex> indexes = { model.index(1, 2), model.index(3, 0) };
    const QByteArray bytes = zvl_indexListToData(&model, indexes);
    QCOMPARE(bytes.size(), 32);
    // Comparing with handwritten bytes fixes the layout and byte order themselves; a round trip
    // alone would also pass if writer and reader were changed together.
    QCOMPARE(bytes, record(1, 2, IdModel::idOf(1, 2)) + record(3, 0, IdModel::idOf(3, 0)));
    QCOMPARE(zvl_dataToIndexList(&model, bytes), indexes);
    QCOMPARE(zarvelIndexListMimeType, QLatin1String("application/zarvel-internalIndexList"));

    // A list cut short gives the records before the cut.
    QCOMPARE(zvl_dataToIndexList(&model, bytes + "\x01\x02\x03"), indexes);
    // 31 bytes are one whole record and 15 of the 16 bytes of the next, so just the first index
    // comes back.
    QCOMPARE(zvl_dataToIndexList(&model, bytes.left(16 + 15)), QList<QModelIndex>({ indexes.first() }));
    QCOMPARE(zvl_dataToIndexList(&model, QByteArray()), QList<QModelIndex>());
    // The same index twice is two records.
    const QList<QModelIndex> twice = { model.index(0, 0), model.index(0, 0) };
    QCOMPARE(zvl_dataToIndexList(&model, zvl_indexListToData(&model, twice)), twice);
}

void tst_GridMimeData::forgedIndexLists_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // This record equals the first one that forgedIndexLists writes, so on its own it would be
    // accepted. In the mixed rows it shows that the forged neighbour is what empties the result.
    const QByteArray genuine = record(1, 2, IdModel::idOf(1, 2));
    // Ids the grid never handed out: another cell's id, a raw address, an
    // id moved to another cell.
    QTest::newRow("raw id") << record(1, 2, 0xdeadbeefull);
    QTest::newRow("zero id") << record(1, 2, 0);
    // Cell (1, 2) is in the written list, but the id belongs to (2, 2): position and id must match
    // together.
    QTest::newRow("id of another cell") << record(1, 2, IdModel::idOf(2, 2));
    // Row, column and id agree with each other here, yet the cell was not part of the written
    // list.
    QTest::newRow("cell not in the list") << record(2, 2, IdModel::idOf(2, 2));
    QTest::newRow("moved id") << record(0, 0, IdModel::idOf(1, 2));
    QTest::newRow("negative row") << record(-1, 2, IdModel::idOf(1, 2));
    QTest::newRow("huge row") << record(0x7fffffff, 2, IdModel::idOf(1, 2));
    // One forged record refuses the whole list.
    QTest::newRow("genuine then forged") << genuine + record(3, 1, 0x1234);
    // With the forged record in either place the result is empty, so no index may be returned
    // before all records have been checked.
    QTest::newRow("forged then genuine") << record(3, 1, 0x1234) + genuine;
}

void tst_GridMimeData::forgedIndexLists()
{
    QFETCH(QByteArray, bytes);
    IdModel model;
    // Called for its side effect: it makes these two cells the known list of the model. The
    // returned bytes are not needed.
    zvl_indexListToData(&model, { model.index(1, 2), model.index(3, 0) });
    QCOMPARE(zvl_dataToIndexList(&model, bytes), QList<QModelIndex>());
    // A model the grid never wrote a list for takes nothing either.
    IdModel other;
    // The other model has the same shape and the same ids, so the record would fit it; it is
    // refused because no list was written for that model.
    QCOMPARE(zvl_dataToIndexList(&other, record(1, 2, IdModel::idOf(1, 2))), QList<QModelIndex>());
    QCOMPARE(zvl_dataToIndexList(nullptr, bytes), QList<QModelIndex>());
}

void tst_GridMimeData::indexListOfAGoneModel()
{
    QByteArray bytes;
    {
        IdModel model;
        bytes = zvl_indexListToData(&model, { model.index(0, 1) });
        QCOMPARE(zvl_dataToIndexList(&model, bytes).size(), 1);
    }
    // Same shape and ids as the destroyed model, and possibly the same address on the stack. The
    // old bytes must still be refused, so what was remembered has to go with the model.
    IdModel next;
    QCOMPARE(zvl_dataToIndexList(&next, bytes), QList<QModelIndex>());

    // A newer list of the model replaces the older one; a list follows its
    // rows as the model moves them.
    QStandardItemModel model;
    fill(model, 4);
    const QByteArray first = zvl_indexListToData(&model, { model.index(3, 0) });
    const QByteArray second = zvl_indexListToData(&model, { model.index(2, 1) });
    QCOMPARE(zvl_dataToIndexList(&model, first), QList<QModelIndex>());
    QCOMPARE(zvl_dataToIndexList(&model, second), QList<QModelIndex>({ model.index(2, 1) }));
    // Moves the remembered cell from (2, 1) to (3, 1). The old bytes still say row 2 and no longer
    // match, while a record naming row 3 does.
    model.insertRow(0);
    QCOMPARE(zvl_dataToIndexList(&model, second), QList<QModelIndex>());
    QCOMPARE(zvl_dataToIndexList(&model, record(3, 1, model.index(3, 1).internalId())),
             QList<QModelIndex>({ model.index(3, 1) }));
    // Gone with its row.
    model.removeRow(3);
    // Row 3 exists again, as five rows became four, but the remembered index went with the removed
    // row. The id can be read from (0, 0) because QStandardItemModel gives its top-level cells the
    // same internal id.
    QCOMPARE(zvl_dataToIndexList(&model, record(3, 1, model.index(0, 0).internalId())), QList<QModelIndex>());
    QCOMPARE(zvl_dataToIndexList(&model, second), QList<QModelIndex>());
}

void tst_GridMimeData::itemListPayload()
{
    EmptyListModel model;
    fill(model, 3);
    GridModelController controller(new FakeGridView);
    // Declared after the controller, so it is destroyed before it, while the controller it refers
    // to still exists.
    ColumnBindingsReleaser releaser(controller);
    controller.setModel(&model);
    // A column the model gained behind the controller's back has no slot.
    model.blockSignals(true);
    // With signals blocked the controller does not hear of column 3. The index is valid but
    // getDataBinding(3) is null, which is the case the payload has to leave out.
    model.setColumnCount(4);
    model.blockSignals(false);
    QVERIFY(model.index(0, 3).isValid());
    QVERIFY(!controller.getDataBinding(3));

    std::unique_ptr<QMimeData> data(controller.createMimeData(
        { model.index(2, 0), model.index(0, 1), model.index(0, 3), model.index(1, 1) }));
    QVERIFY(data);
    const QList<Record> records = decode(data->data(ItemList));
    // Four indexes went in; (0, 3) is dropped and the others keep the order they were given in,
    // unsorted: (2, 0), (0, 1), (1, 1).
    QCOMPARE(records.size(), 3);
    QCOMPARE(records.at(0).row, 2);
    QCOMPARE(records.at(0).column, 0);
    QCOMPARE(records.at(0).values, model.itemData(model.index(2, 0)));
    QCOMPARE(records.at(0).values.value(Qt::ToolTipRole), QVariant(QString("tip2")));
    QCOMPARE(records.at(1).row, 0);
    QCOMPARE(records.at(1).column, 1);
    QCOMPARE(records.at(2).row, 1);
    QCOMPARE(records.at(2).values.value(Qt::DisplayRole), QVariant(QString("r1c1")));
    // The model's other formats stay as it made them.
    QCOMPARE(data->text(), QString("model's own"));

    // No indexes: the item-list format is there, empty.
    std::unique_ptr<QMimeData> empty(controller.createMimeData({}));
    QVERIFY(empty);
    QVERIFY(empty->hasFormat(ItemList));
    // EmptyListModel had put "stale" here, so an empty value proves that the controller replaced
    // the payload and did not merely keep the format.
    QCOMPARE(empty->data(ItemList), QByteArray());
}

void tst_GridMimeData::payloadJudgedByQt()
{
    QStandardItemModel source;
    fill(source, 3);
    GridModelController controller(new FakeGridView);
    ColumnBindingsReleaser releaser(controller);
    controller.setModel(&source);
    std::unique_ptr<QMimeData> data(controller.createMimeData({ source.index(1, 0), source.index(1, 2) }));
    QVERIFY(data);

    // Qt's own model decodes what the grid wrote.
    QStandardItemModel target;
    fill(target, 2, "t");
    QVERIFY(target.canDropMimeData(data.get(), Qt::CopyAction, 1, 0, QModelIndex()));
    // Dropping before row 1 inserts one row there, so two rows become three. Source row 1 is the
    // top of the payload and lands on the new row, with its columns kept.
    QVERIFY(target.dropMimeData(data.get(), Qt::CopyAction, 1, 0, QModelIndex()));
    QCOMPARE(target.rowCount(), 3);
    QCOMPARE(target.index(1, 0).data().toString(), QString("r1c0"));
    QCOMPARE(target.index(1, 0).data(Qt::ToolTipRole).toString(), QString("tip1"));
    QCOMPARE(target.index(1, 2).data().toString(), QString("r1c2"));
    // Column 1 was not among the dragged cells, so the new row has no value there.
    QCOMPARE(target.index(1, 1).data(), QVariant());
    QCOMPARE(columnTexts(target, 0), QStringList({ "t0c0", "r1c0", "t1c0" }));
}

void tst_GridMimeData::autoValueColumnKept()
{
    TextTableModel model(3);
    GridModelController controller(new FakeGridView);
    ColumnBindingsReleaser releaser(controller);
    controller.setModel(&model);
    controller.getDataBinding(0)->setAutoValue(true);

    std::unique_ptr<QMimeData> data(controller.createMimeData({ model.index(0, 0), model.index(0, 1) }));
    const QList<Record> records = decode(data->data(ItemList));
    // The generated column still gets a record, with an empty role map. Qt aligns the leftmost
    // column of the payload with the target cell, so without that record the text of column 1
    // would be pasted into column 0.
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).column, 0);
    QVERIFY(records.at(0).values.isEmpty());
    QCOMPARE(records.at(1).values.value(Qt::DisplayRole), QVariant(QString("r0c1")));

    // Pasted over row 2: the generated column keeps its value.
    QVERIFY(data->hasFormat(ItemList));
    // Row and column -1 with a valid parent mean a drop onto that cell. The payload starts at (0,
    // 0), so its cell (0, 1) lands on (2, 1).
    QVERIFY(model.dropMimeData(data.get(), Qt::CopyAction, -1, -1, model.index(2, 0)));
    QCOMPARE(columnTexts(model, 0), QStringList({ "r0c0", "r1c0", "r2c0" }));
    QCOMPARE(columnTexts(model, 1), QStringList({ "r0c1", "r1c1", "r0c1" }));
}

void tst_GridMimeData::drops_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QStringList>("dropped");
    // Qt's model inserts one row per dropped record row, in one go.
    QTest::newRow("copy") << int(Qt::CopyAction) << false << QStringList({ "r0c0", "r2c0" });
    QTest::newRow("move") << int(Qt::MoveAction) << false << QStringList({ "r0c0", "r2c0" });
    // The rows are in the model by the time the handler refuses, yet the controller must report
    // none as dropped.
    QTest::newRow("refused after inserting") << int(Qt::CopyAction) << true << QStringList();
    QTest::newRow("ignore") << int(Qt::IgnoreAction) << false << QStringList();
}

void tst_GridMimeData::drops()
{
    QFETCH(int, action);
    QFETCH(bool, refuse);
    QFETCH(QStringList, dropped);
    QStandardItemModel source;
    fill(source, 3);
    ScriptedDropModel model;
    fill(model, 2);
    model.onDrop = [refuse](ScriptedDropModel *) { return !refuse; };
    GridModelController controller(new FakeGridView);
    ColumnBindingsReleaser releaser(controller);
    controller.setModel(&model);
    GridModelController sourceController(new FakeGridView);
    ColumnBindingsReleaser sourceReleaser(sourceController);
    sourceController.setModel(&source);
    std::unique_ptr<QMimeData> data(sourceController.createMimeData({ source.index(0, 0), source.index(2, 0) }));

    // The controller has to give the same answer as its model, whichever action is asked for.
    QCOMPARE(controller.canDropMimeData(data.get(), Qt::DropAction(action), 1, 0, QModelIndex()),
             model.canDropMimeData(data.get(), Qt::DropAction(action), 1, 0, QModelIndex()));
    const QList<QModelIndex> rows = controller.dropMimeData(data.get(), Qt::DropAction(action), 1, 0, QModelIndex());
    QStringList texts;
    for (const QModelIndex &index : rows) {
        QCOMPARE(index.column(), 0);
        QCOMPARE(index.model(), &model);
        texts << index.data().toString();
    }
    QCOMPARE(texts, dropped);
    // Includes the refused drop: its two rows stay in the model although the returned list is
    // empty.
    QCOMPARE(model.rowCount(), 2 + (action == Qt::IgnoreAction ? 0 : 2));
    // Rows inserted later are not taken for dropped ones.
    model.appendRow(new QStandardItem("later"));
    // The appended row came between two calls, so it must not show up in the result of the second,
    // which has no data to drop.
    QCOMPARE(controller.dropMimeData(nullptr, Qt::CopyAction, 0, 0, QModelIndex()), QList<QModelIndex>());
}

void tst_GridMimeData::dropDeletesController()
{
    QStandardItemModel source;
    fill(source, 1);
    // Made by the source model itself, so this payload does not depend on a controller.
    std::unique_ptr<QMimeData> data(source.mimeData({ source.index(0, 0) }));
    ScriptedDropModel model;
    fill(model, 1);
    auto *controller = new GridModelController(new FakeGridView);
    auto *releaser = new ColumnBindingsReleaser(*controller);
    controller->setModel(&model);
    QPointer<GridModelController> watch(controller);
    model.onDrop = [&](ScriptedDropModel *) {
        // The releaser refers to the controller and so has to go first.
        delete releaser;
        delete controller;
        return true;
    };
    // The controller is gone when the model's handler returns, so the call must finish without
    // using its members and report no rows.
    QCOMPARE(controller->dropMimeData(data.get(), Qt::CopyAction, 0, 0, QModelIndex()), QList<QModelIndex>());
    QVERIFY(!watch);

    // The model goes inside its own handler.
    auto *doomed = new ScriptedDropModel;
    fill(*doomed, 1);
    GridModelController survivor(new FakeGridView);
    ColumnBindingsReleaser survivorReleaser(survivor);
    survivor.setModel(doomed);
    doomed->onDrop = [](ScriptedDropModel *self) {
        delete self;
        return true;
    };
    QCOMPARE(survivor.dropMimeData(data.get(), Qt::CopyAction, 0, 0, QModelIndex()), QList<QModelIndex>());
    // The controller outlives its model here and must no longer hold a pointer to it.
    QCOMPARE(survivor.model(), nullptr);
}

void tst_GridMimeData::withoutModel()
{
    GridModelController controller(new FakeGridView);
    QStandardItemModel model;
    fill(model, 1);
    // The payload is a real one, so the refusals below come from the controller having no model.
    std::unique_ptr<QMimeData> data(model.mimeData({ model.index(0, 0) }));
    QVERIFY(!controller.createMimeData({ model.index(0, 0) }));
    QVERIFY(!controller.canDropMimeData(data.get(), Qt::CopyAction, 0, 0, QModelIndex()));
    QCOMPARE(controller.dropMimeData(data.get(), Qt::CopyAction, 0, 0, QModelIndex()), QList<QModelIndex>());
}

QTEST_MAIN(tst_GridMimeData)
#include "tst_gridmimedata.moc"
