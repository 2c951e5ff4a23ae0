// SPDX-License-Identifier: MIT
#include "fakegridview.h"
#include "testmodels.h"

#include <gridmodelrecords.h>
#include <gridsqlsupport.h>
#include <relationeventargs.h>

#include <QtGui/qstandarditemmodel.h>
#include <QtSql/qsqldatabase.h>
#include <QtSql/qsqlquery.h>
#include <QtSql/qsqlrecord.h>
#include <QtSql/qsqltablemodel.h>
#include <QtTest/qtest.h>

#include <array>
#include <memory>

namespace
{
// Master rows: a key in column 0 (edit role) and a plain value in column 1.
void fillMaster(QStandardItemModel &model, const QVariantList &keys)
{
    // Setting the width first gives the model both columns even when keys is empty.
    model.setColumnCount(2);
    for (const QVariant &key : keys) {
        auto *k = new QStandardItem;
        // QStandardItem keeps one value for the edit and display roles, so the key reads the same
        // through either. An invalid QVariant leaves the cell without a value, which is how the
        // "blank key" data rows are made.
        k->setData(key, Qt::EditRole);
        auto *v = new QStandardItem(QStringLiteral("plain"));
        model.appendRow({ k, v });
    }
}

// Lookup rows: id in column 0, name in column 1.
void fillLookup(QStandardItemModel &model)
{
    model.setColumnCount(2);
    // The header labels are the names that setForeignKey, setRoleMapping and columnByColumnName
    // are given in the tests below, so renaming one here breaks those lookups.
    model.setHorizontalHeaderLabels({ QStringLiteral("id"), QStringLiteral("name") });
    // No id equals a row number, so the two ways of reading a key give different answers: key 3
    // taken as a row number is row 3, "forty", while taken as an id it matches nothing. Id 30 sits
    // in row 2.
    const QList<QPair<int, QString>> rows = { { 10, "ten" }, { 20, "twenty" }, { 30, "thirty" }, { 40, "forty" } };
    for (const auto &r : rows) {
        auto *id = new QStandardItem;
        id->setData(r.first, Qt::DisplayRole);
        model.appendRow({ id, new QStandardItem(r.second) });
    }
}

// Opens an SQLite database held in memory under the given connection name and fills it with two
// tables and a view. The tables exist only if open() succeeded, so callers check isOpen() first.
// Qt keeps the connection registered under its name until removeDatabase, and each caller removes
// it once its own handles are gone.
QSqlDatabase memoryDatabase(const QString &name)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (db.open()) {
        QSqlQuery q(db);
        // The key is generated by the database, so the three inserted names get the ids 1, 2 and
        // 3. sqlPrimaryKey relies on this column being an AUTOINCREMENT one.
        q.exec(QStringLiteral("CREATE TABLE people (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT)"));
        q.exec(QStringLiteral("INSERT INTO people (name) VALUES ('Ann'), ('Bo'), ('Cy')"));
        q.exec(QStringLiteral("CREATE TABLE secrets (v TEXT)"));
        q.exec(QStringLiteral("INSERT INTO secrets VALUES ('s')"));
        // Only two-letter names pass the view: "Bo" and "Cy" do, "Ann" does not, which gives the 2
        // rows expected in sqlOpensListedNames_data.
        q.exec(QStringLiteral("CREATE VIEW short_names AS SELECT id, name FROM people WHERE length(name) = 2"));
    }
    return db;
}

// Returns -1 when the query fails, so a table that is gone can be told from an empty one, which
// gives 0. The name is joined to the statement as it is, so callers pass fixed table names.
int countRows(QSqlDatabase &db, const QString &table)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) || !q.next())
        return -1;
    return q.value(0).toInt();
}
} // namespace

// QtTest runs each private slot as a test, once per data row where a slot with the same name plus
// _data exists. The slots share no fields: each builds its own models and bindings. Where a
// controller is used, its ColumnBindingsReleaser is declared after it and so is destroyed before
// it.
class tst_GridModelDataBinding : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaults();
    void relationWithoutModel();
    void setRelationModelMapsDisplay();
    void rowNumberKeys_data();
    void rowNumberKeys();
    void foreignKeyColumn_data();
    void foreignKeyColumn();
    void writesThroughRelation();
    void relationModelAskedFromView();
    void deletedRelationModelReadsFalse();
    void mappingsByName();
    void defaultValues();
    void supportedSummaryTypes_data();
    void supportedSummaryTypes();
    void sqlTableModel();
    void sqlPrimaryKey();
    void rowForms();
    void sqlOpensListedNames_data();
    void sqlOpensListedNames();
    void sqlRejectsNames_data();
    void sqlRejectsNames();
    void sqlClosedDatabase();
};

// Checks a binding made without a controller first, then bindings a controller makes for the
// columns of a model, because the two start with different ids and names.
void tst_GridModelDataBinding::defaults()
{
    GridModelDataBinding detached(nullptr, -1);
    // The id is a valid variant that holds a null string, not an invalid variant. The next check
    // tells these two apart. A model column without an id of its own gives an invalid variant
    // instead, as column 0 does further down.
    QCOMPARE(detached.id(), QVariant(QString()));
    QVERIFY(detached.id().isValid());
    QCOMPARE(detached.columnName(), QString());
    QCOMPARE(int(detached.getRoleMapping(Qt::DisplayRole)), 1256);
    QCOMPARE(detached.getColumnMapping(Qt::DisplayRole), -1);
    QCOMPARE(detached.foreignKeyColumn(), -1);
    QCOMPARE(detached.foreignKeyMasterRole(), Qt::EditRole);
    QCOMPARE(detached.sortRole(), Qt::DisplayRole);
    QCOMPARE(detached.relationMode(), GridModelDataBinding::NoRelation);
    QCOMPARE(detached.supportedSummaryTypes(), GridSummary::SummaryTypes());
    QVariant out;
    QVERIFY(!detached.getValue(QModelIndex(), Qt::DisplayRole, out));

    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({ "A", "B" });
    // Only column 1 gets header data under this role. That value becomes the id by which
    // getDataBindingById finds the binding, while the column name still comes from the label "B".
    model.setHeaderData(1, Qt::Horizontal, QStringLiteral("key-b"), Zarvel::QueryIndexRole);
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    QCOMPARE(c.getDataBinding(1)->columnName(), QStringLiteral("B"));
    QCOMPARE(c.getDataBindingById(QStringLiteral("key-b")), c.getDataBinding(1));
    QVERIFY(!c.getDataBinding(0)->id().isValid());
    QCOMPARE(c.previewRowDataBinding()->displayRole(), Qt::WhatsThisRole);
}

// With the relation mode on and a role mapped but no relation model set, reading the mapped role
// fails. It does not fall back to the master's own value, so a caller can't mistake a raw key for
// a looked-up name.
void tst_GridModelDataBinding::relationWithoutModel()
{
    QStandardItemModel master;
    fillMaster(master, { 1 });
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&master);
    GridModelDataBinding *b = c.getDataBinding(1);
    b->setRelationMode(GridModelDataBinding::Relation);
    b->setRoleMapping(Qt::DisplayRole, 1);
    QVariant out;
    QVERIFY(!b->getValue(master.index(0, 0), Qt::DisplayRole, out));
    // Roles without a mapping read the model itself.
    QVERIFY(b->getValue(master.index(0, 0), Qt::EditRole, out));
    // The index passed in names column 0, yet "plain" is the value in column 1: the binding uses
    // its own column and takes just the row from the index.
    QCOMPARE(out.toString(), QStringLiteral("plain"));
}

// setRelationModel fills in what is still unset. A binding with no relation gets the Relation mode
// and a display mapping to column 0, while a mode and mapping chosen earlier are kept.
void tst_GridModelDataBinding::setRelationModelMapsDisplay()
{
    QStandardItemModel lookup;
    fillLookup(lookup);
    GridModelDataBinding plain(nullptr, 0);
    plain.setRelationModel(&lookup);
    QCOMPARE(plain.relationMode(), GridModelDataBinding::Relation);
    QCOMPARE(plain.getColumnMapping(Qt::DisplayRole), 0);
    QCOMPARE(plain.getRoleMapping(Qt::DisplayRole), Qt::DisplayRole);
    QVERIFY(plain.isRelationModelColumnRoleSupported(Qt::DisplayRole));

    GridModelDataBinding detail(nullptr, 0);
    detail.setRelationMode(GridModelDataBinding::MasterDetailsRelation);
    // The mapping is made by column number before any model is there. Once the lookup is set, the
    // same mapping also has a column name, "name", read from the header of column 1.
    detail.setRoleMapping(Qt::DisplayRole, 1, Qt::EditRole);
    detail.setRelationModel(&lookup);
    QCOMPARE(detail.relationMode(), GridModelDataBinding::MasterDetailsRelation);
    QCOMPARE(detail.getColumnMapping(Qt::DisplayRole), 1);
    QCOMPARE(detail.getColumnNameMapping(Qt::DisplayRole), QStringLiteral("name"));
}

void tst_GridModelDataBinding::rowNumberKeys_data()
{
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("name");
    QTest::newRow("row 3") << QVariant(3) << true << "forty";
    QTest::newRow("row 0") << QVariant(0) << true << "ten";
    QTest::newRow("past the end") << QVariant(4) << false << "";
    // An invalid QVariant converts to the int 0, so without a check on the key this row would read
    // "ten" from row 0.
    QTest::newRow("blank key") << QVariant() << false << "";
    // The text "abc" also converts to 0. The read must fail on the conversion itself and not take
    // the result for row 0.
    QTest::newRow("text key") << QVariant("abc") << false << "";
}

// No foreign key is set here, so the master's key is used as a row number of the lookup. Key 3
// leads to row 3, whose column 1 holds "forty"; key 4 is past the last of the four rows and the
// read returns false.
void tst_GridModelDataBinding::rowNumberKeys()
{
    QFETCH(QVariant, key);
    QFETCH(bool, found);
    QFETCH(QString, name);
    QStandardItemModel master;
    fillMaster(master, { key });
    QStandardItemModel lookup;
    fillLookup(lookup);
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&master);
    GridModelDataBinding *b = c.getDataBinding(0);
    b->setRelationModel(&lookup);
    b->setRoleMapping(Qt::DisplayRole, 1);
    QVariant out;
    QCOMPARE(b->getValue(master.index(0, 0), Qt::DisplayRole, out), found);
    // The output value is compared only after a successful read, so the names in the failing data
    // rows are mere fillers.
    if (found)
        QCOMPARE(out.toString(), name);
}

void tst_GridModelDataBinding::foreignKeyColumn_data()
{
    QTest::addColumn<QVariant>("key");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("name");
    QTest::newRow("held key") << QVariant(30) << true << "thirty";
    // 3 would be a good row number, but no id equals 3. Once a foreign key column is set, a key
    // that isn't found there must not fall back to counting rows.
    QTest::newRow("missing key") << QVariant(3) << false << "";
    QTest::newRow("blank key") << QVariant() << false << "";
}

// With a foreign key column set, the master's key is searched for among the lookup's ids. Key 30
// is found in row 2, and the display mapping then reads "thirty" from column 1 of that row.
void tst_GridModelDataBinding::foreignKeyColumn()
{
    QFETCH(QVariant, key);
    QFETCH(bool, found);
    QFETCH(QString, name);
    QStandardItemModel master;
    fillMaster(master, { key });
    QStandardItemModel lookup;
    fillLookup(lookup);
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&master);
    GridModelDataBinding *b = c.getDataBinding(0);
    b->setRelationModel(&lookup);
    // Both names are header labels of the lookup, so the relation model is set before them. "id"
    // resolves to column 0, which the two checks below confirm by number and by name.
    b->setForeignKey(QStringLiteral("id"));
    b->setRoleMapping(Qt::DisplayRole, QStringLiteral("name"));
    QCOMPARE(b->foreignKeyColumn(), 0);
    QCOMPARE(b->foreignKeyColumnName(), QStringLiteral("id"));
    QVariant out;
    // The index points at column 1, but the key still comes from column 0, the column this binding
    // was made for.
    QCOMPARE(b->getValue(master.index(0, 1), Qt::DisplayRole, out), found);
    if (found)
        QCOMPARE(out.toString(), name);
}

// A write to a mapped role follows the same path as a read: master key 20 matches the id in lookup
// row 1, and the new text lands in column 1 of that row. A write to a role without a mapping
// changes the key itself.
void tst_GridModelDataBinding::writesThroughRelation()
{
    QStandardItemModel master;
    fillMaster(master, { 20 });
    QStandardItemModel lookup;
    fillLookup(lookup);
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&master);
    GridModelDataBinding *b = c.getDataBinding(0);
    b->setRelationModel(&lookup);
    b->setForeignKey(0);
    b->setRoleMapping(Qt::DisplayRole, 1, Qt::EditRole);
    QVERIFY(b->setValue(master.index(0, 1), Qt::DisplayRole, QStringLiteral("zwanzig")));
    QCOMPARE(lookup.item(1, 1)->text(), QStringLiteral("zwanzig"));
    // The master key stays; an unmapped role writes the master model.
    QCOMPARE(master.item(0, 0)->data(Qt::EditRole).toInt(), 20);
    // The edit role has no mapping as a master role; it was only named above as the role to use
    // inside the lookup. So 40 replaces the key in column 0, although the index given is in column
    // 1.
    QVERIFY(b->setValue(master.index(0, 1), Qt::EditRole, 40));
    QCOMPARE(master.item(0, 0)->data(Qt::EditRole).toInt(), 40);
    QVERIFY(!b->setValue(QModelIndex(), Qt::EditRole, 1));
}

// relationModel() asks the view as long as it has no model, and keeps the first model it gets. The
// counter goes to 1 with no answer, to 2 with the lookup, and stays at 2 on the third call.
void tst_GridModelDataBinding::relationModelAskedFromView()
{
    QStandardItemModel master;
    fillMaster(master, { 1 });
    QStandardItemModel lookup;
    fillLookup(lookup);
    auto *view = new FakeGridView;
    GridModelController c(view);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&master);
    GridModelDataBinding *b = c.getDataBinding(0);
    QVERIFY(!b->relationModel());
    QCOMPARE(view->relationQueries, 1);
    QCOMPARE(b->relationMode(), GridModelDataBinding::NoRelation);
    // The earlier call without an answer was not remembered as final, so the view can supply a
    // model later. Taking it also switches the binding to the Relation mode.
    view->relationAnswer = &lookup;
    QCOMPARE(b->relationModel(), &lookup);
    QCOMPARE(b->relationMode(), GridModelDataBinding::Relation);
    QCOMPARE(b->relationModel(), &lookup);
    QCOMPARE(view->relationQueries, 2);
    // Reading values never asks.
    GridModelDataBinding *other = c.getDataBinding(1);
    other->setRelationMode(GridModelDataBinding::Relation);
    other->setRoleMapping(Qt::DisplayRole, 1);
    QVariant out;
    // The view could answer with the lookup by now, but getValue returns false without asking, so
    // painting cells can't trigger queries to the view.
    QVERIFY(!other->getValue(master.index(0, 0), Qt::DisplayRole, out));
    QCOMPARE(view->relationQueries, 2);
}

// The lookup is deleted while the binding still refers to it. From then on reads return false and
// name searches return -1, the same results as for a binding that never had a relation model.
void tst_GridModelDataBinding::deletedRelationModelReadsFalse()
{
    QStandardItemModel master;
    fillMaster(master, { 1 });
    auto *lookup = new QStandardItemModel;
    fillLookup(*lookup);
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&master);
    GridModelDataBinding *b = c.getDataBinding(0);
    b->setRelationModel(lookup);
    QVariant out;
    // No mapping is set by hand: setRelationModel mapped the display role to column 0, and key 1
    // names lookup row 1, so there is a value to read.
    QVERIFY(b->getValue(master.index(0, 0), Qt::DisplayRole, out));
    delete lookup;
    QVERIFY(!b->getValue(master.index(0, 0), Qt::DisplayRole, out));
    QCOMPARE(b->columnByColumnName(QStringLiteral("id")), -1);
}

void tst_GridModelDataBinding::mappingsByName()
{
    QStandardItemModel lookup;
    fillLookup(lookup);
    GridModelDataBinding b(nullptr, 0);
    // Without a relation model there are no columns to search, so the answer is -1, the same as
    // for an unknown name once the model is there.
    QCOMPARE(b.columnByColumnName(QStringLiteral("name")), -1);
    b.setRelationModel(&lookup);
    QCOMPARE(b.columnByColumnName(QStringLiteral("name")), 1);
    QCOMPARE(b.columnByColumnName(QStringLiteral("none")), -1);
    // The name is turned into a column number when the mapping is made, so "name" reads back as
    // column 1. The last argument is the role read in that column.
    b.setRoleMapping(Qt::ToolTipRole, QStringLiteral("name"), Qt::EditRole);
    QCOMPARE(b.getColumnMapping(Qt::ToolTipRole), 1);
    QCOMPARE(b.getRoleMapping(Qt::ToolTipRole), Qt::EditRole);
}

// Default values are kept per role. Removing one role leaves the others in place, and a role
// without a default gives an invalid QVariant.
void tst_GridModelDataBinding::defaultValues()
{
    GridModelDataBinding b(nullptr, 0);
    b.setDefaultValue(5, Qt::EditRole);
    b.setDefaultValue(QStringLiteral("x"), Qt::ToolTipRole);
    QCOMPARE(b.defaultValue(Qt::EditRole), QVariant(5));
    QCOMPARE(b.defaultValues().size(), 2);
    b.removeDefaultValue(Qt::EditRole);
    QVERIFY(!b.defaultValue(Qt::EditRole).isValid());
    b.removeDefaultValues();
    QVERIFY(b.defaultValues().isEmpty());
}

// The flags are passed as int, a type QtTest can store in a column without registration, and are
// turned back into SummaryTypes in the test.
void tst_GridModelDataBinding::supportedSummaryTypes_data()
{
    QTest::addColumn<int>("types");
    QTest::newRow("none") << int(GridSummary::None_);
    QTest::newRow("count only") << int(GridSummary::Count);
    QTest::newRow("numbers") << int(GridSummary::Sum | GridSummary::Min | GridSummary::Max | GridSummary::Count
                                    | GridSummary::Avg);
    QTest::newRow("order only") << int(GridSummary::Min | GridSummary::Max | GridSummary::Count);
}

void tst_GridModelDataBinding::supportedSummaryTypes()
{
    QFETCH(int, types);
    QStandardItemModel model(1, 2);
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    GridModelDataBinding *b = c.getDataBinding(1);
    // The first call adds Sum so that the second has something to take away. If the setter merged
    // flags instead of replacing them, "count only" would end up as Count and Sum.
    b->setSupportedSummaryTypes(GridSummary::SummaryTypes(types | GridSummary::Sum));
    b->setSupportedSummaryTypes(GridSummary::SummaryTypes(types));
    QCOMPARE(int(b->supportedSummaryTypes()), types);
    // Each binding keeps its own set, and the same binding comes back.
    QCOMPARE(c.getDataBinding(0)->supportedSummaryTypes(), GridSummary::SummaryTypes());
    QCOMPARE(int(c.getDataBinding(1)->supportedSummaryTypes()), types);
}

void tst_GridModelDataBinding::sqlTableModel()
{
    QSqlDatabase db = memoryDatabase(QStringLiteral("tables"));
    QVERIFY(db.isOpen());
    QObject owner;
    QSqlTableModel *model = GridSQLSupport::createSQLModel(db, QStringLiteral("people"), &owner);
    QVERIFY(model);
    QCOMPARE(model->parent(), &owner);
    // No select() is called in this test, so createSQLModel must return a model whose rows are
    // already loaded.
    QCOMPARE(model->rowCount(), 3);
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(model);
    QCOMPARE(c.getRecordCount(), 3);
    QCOMPARE(c.getDataBinding(1)->columnName(), QStringLiteral("name"));
    // Sorting by name downwards puts the three people in the order Cy, Bo, Ann, so record 0 is
    // "Cy" although it is the last row in the table.
    c.setSortOrder(c.getDataBinding(1), -1, Zarvel::SortDescending);
    QCOMPARE(c.records()->getModelIndex(0, 1).data().toString(), QStringLiteral("Cy"));
    // The order matters here: bindings and controller let go of the model, then the model is
    // deleted, then the local handle is emptied. Qt warns and leaves queries unusable if a
    // connection is removed while something still uses it.
    cBindings.release();
    c.setModel(nullptr);
    delete model;
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("tables"));
}

void tst_GridModelDataBinding::sqlPrimaryKey()
{
    {
        QSqlDatabase db = memoryDatabase(QStringLiteral("keys"));
        QVERIFY(db.isOpen());
        // This table pulls the two signs of a generated key apart: "code" is the primary key but
        // holds text, and "id" is an integer with a familiar name but not the key.
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE codes (code TEXT PRIMARY KEY, id INTEGER)"));
        QObject owner;
        QSqlTableModel *people = GridSQLSupport::createSQLModel(db, QStringLiteral("people"), &owner);
        QSqlTableModel *codes = GridSQLSupport::createSQLModel(db, QStringLiteral("codes"), &owner);
        QVERIFY(people && codes);
        GridModelController c(new FakeGridView);
        ColumnBindingsReleaser cBindings(c);
        c.setModel(people);
        // The generated key column, and only it.
        GridSQLSupport::setPrimaryKey(people, c.getDataBinding(0));
        GridSQLSupport::setPrimaryKey(people, c.getDataBinding(1));
        QVERIFY(c.getDataBinding(0)->isAutoValue());
        QVERIFY(!c.getDataBinding(1)->isAutoValue());
        // A null binding is accepted and changes nothing.
        GridSQLSupport::setPrimaryKey(people, nullptr);

        // A key the program gives, and a column named like a key elsewhere.
        GridModelController k(new FakeGridView);
        ColumnBindingsReleaser kBindings(k);
        k.setModel(codes);
        GridSQLSupport::setPrimaryKey(codes, k.getDataBinding(0));
        GridSQLSupport::setPrimaryKey(codes, k.getDataBinding(1));
        QVERIFY(!k.getDataBinding(0)->isAutoValue());
        QVERIFY(!k.getDataBinding(1)->isAutoValue());

        // Any other model is left alone.
        QStandardItemModel plain(1, 1);
        plain.setHorizontalHeaderLabels({ QStringLiteral("id") });
        GridModelController p(new FakeGridView);
        ColumnBindingsReleaser pBindings(p);
        p.setModel(&plain);
        // The only column is labelled "id", but a QStandardItemModel has no SQL table behind it,
        // so the label alone must not mark the column as generated.
        GridSQLSupport::setPrimaryKey(&plain, p.getDataBinding(0));
        QVERIFY(!p.getDataBinding(0)->isAutoValue());
        // After this the block ends and destroys its locals in reverse order: controllers, then
        // owner with both SQL models, then db. Only then is the connection removed below.
        cBindings.release();
        kBindings.release();
        c.setModel(nullptr);
        k.setModel(nullptr);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("keys"));
}

// Runs the overloads that take a GridRow in place of a model index. The binding supplies the
// column, so one row object serves both the plain column 1 and the key column 0.
void tst_GridModelDataBinding::rowForms()
{
    QStandardItemModel master;
    fillMaster(master, { 2, 0 });
    master.item(1, 1)->setEditable(false);
    master.item(1, 1)->setToolTip(QStringLiteral("tip"));
    QStandardItemModel lookup;
    fillLookup(lookup);
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&master);
    const GridRow row = c.getGridRowByModelIndex(master.index(1, 0));
    QVERIFY(row.isValid());
    GridModelDataBinding *plain = c.getDataBinding(1);

    QCOMPARE(plain->getFlags(row), master.index(1, 1).flags());
    QVERIFY(!(plain->getFlags(row) & Qt::ItemIsEditable));
    QCOMPARE(plain->getFlags(GridRow()), Qt::ItemFlags());
    QVariant out;
    QVERIFY(plain->getValue(row, Qt::ToolTipRole, out));
    QCOMPARE(out.toString(), QStringLiteral("tip"));
    // The item isn't editable, yet the write succeeds: item flags tell views what to offer the
    // user, and QStandardItemModel doesn't check them in setData.
    QVERIFY(plain->setValue(row, Qt::DisplayRole, QStringLiteral("new")));
    QCOMPARE(master.index(1, 1).data().toString(), QStringLiteral("new"));

    // Several roles at once, from the model...
    std::array<QModelRoleData, 2> roles = { QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::ToolTipRole) };
    // The span only points into the array, so results appear in roles. Assigning new contents to
    // the array later keeps its storage, and the same span can be used again for the relation
    // read.
    QModelRoleDataSpan span(roles);
    QVERIFY(plain->getMultiValue(row, span));
    QCOMPARE(roles[0].data().toString(), QStringLiteral("new"));
    QCOMPARE(roles[1].data().toString(), QStringLiteral("tip"));
    QVERIFY(!plain->getMultiValue(GridRow(), span));

    // ...and through the relation, role by role: the key 0 of row 1 names
    // the lookup's row 0.
    GridModelDataBinding *key = c.getDataBinding(0);
    key->setRelationModel(&lookup);
    key->setRoleMapping(Qt::DisplayRole, 1);
    key->setRoleMapping(Qt::ToolTipRole, 0);
    roles = { QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::ToolTipRole) };
    QVERIFY(key->getMultiValue(row, span));
    QCOMPARE(roles[0].data().toString(), QStringLiteral("ten"));
    // The id item has no tooltip, so 10 shows that a mapping made without a third argument reads
    // the cell's value, not the tooltip role.
    QCOMPARE(roles[1].data().toInt(), 10);
    // One role that cannot be read fails the whole read.
    std::array<QModelRoleData, 2> failing = { QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::ToolTipRole) };
    QModelRoleDataSpan failingSpan(failing);
    const GridRow outOfRange = c.getGridRowByModelIndex(master.index(0, 0)); // key 2: the lookup's row 2
    QVERIFY(key->getMultiValue(outOfRange, failingSpan));
    // The lookup has four rows, so key 9 names none of them and the read that succeeded a moment
    // ago with key 2 now returns false.
    master.item(0, 0)->setData(9, Qt::EditRole);
    QVERIFY(!key->getMultiValue(c.getGridRowByModelIndex(master.index(0, 0)), failingSpan));
}

void tst_GridModelDataBinding::sqlOpensListedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<int>("rows");
    QTest::newRow("table") << "people"
                           << "people" << 3;
    // SQLite compares table names without regard to case, so these spellings mean the same table.
    // The "listed" column holds the spelling the database itself reports.
    QTest::newRow("table in upper case") << "PEOPLE"
                                         << "people" << 3;
    QTest::newRow("table in mixed case") << "People"
                                         << "people" << 3;
    QTest::newRow("view") << "short_names"
                          << "short_names" << 2;
    QTest::newRow("view in other case") << "Short_Names"
                                        << "short_names" << 2;
}

void tst_GridModelDataBinding::sqlOpensListedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, listed);
    QFETCH(int, rows);
    {
        QSqlDatabase db = memoryDatabase(QStringLiteral("listed"));
        QVERIFY(db.isOpen());
        // No parent is passed, so the test owns the model. It is declared after db and therefore
        // destroyed before it, ahead of the removeDatabase call.
        std::unique_ptr<QSqlTableModel> model(GridSQLSupport::createSQLModel(db, name, nullptr));
        QVERIFY(model);
        // The model works on the name the database lists, never the text given.
        QCOMPARE(model->tableName(), listed);
        QCOMPARE(model->rowCount(), rows);
        QCOMPARE(model->record().indexOf(QStringLiteral("name")), 1);
        QCOMPARE(countRows(db, QStringLiteral("secrets")), 1);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("listed"));
}

// Each text must be refused as a whole because it doesn't equal a table or view name. Several
// contain "people", so finding a known name inside the text isn't enough.
void tst_GridModelDataBinding::sqlRejectsNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("unknown table") << "nobody";
    QTest::newRow("statement") << "people; DROP TABLE secrets";
    QTest::newRow("quote") << "people\" WHERE 0 UNION SELECT v, v FROM secrets --";
    QTest::newRow("subquery") << "(SELECT * FROM secrets)";
    QTest::newRow("statement in other case") << "PEOPLE; DROP TABLE secrets";
    // Differs from a real table by one blank, so names are compared without trimming.
    QTest::newRow("name with trailing blank") << "people ";
    QTest::newRow("schema-qualified unknown") << "nowhere.people";
}

void tst_GridModelDataBinding::sqlRejectsNames()
{
    QFETCH(QString, name);
    QSqlDatabase db = memoryDatabase(QStringLiteral("names"));
    QVERIFY(db.isOpen());
    QVERIFY(!GridSQLSupport::createSQLModel(db, name, nullptr));
    // Both counts are unchanged after the refused call. Had a statement inside the name been run
    // and dropped the table, countRows would give -1.
    QCOMPARE(countRows(db, QStringLiteral("secrets")), 1);
    QCOMPARE(countRows(db, QStringLiteral("people")), 3);
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("names"));
}

void tst_GridModelDataBinding::sqlClosedDatabase()
{
    // A default-constructed QSqlDatabase has no driver and no connection, unlike the named one
    // below, which has a driver but can't be opened.
    QSqlDatabase invalid;
    QVERIFY(!GridSQLSupport::createSQLModel(invalid, QStringLiteral("people"), nullptr));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("closed"));
        db.setDatabaseName(QStringLiteral("/nonexistent-folder/none.db"));
        // Read-only mode keeps SQLite from creating a missing file, and the folder doesn't exist
        // either, so opening this database fails.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(!GridSQLSupport::createSQLModel(db, QStringLiteral("people"), nullptr));
        QVERIFY(!db.isOpen());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("closed"));
}

QTEST_MAIN(tst_GridModelDataBinding)
#include "tst_gridmodeldatabinding.moc"
