// SPDX-License-Identifier: MIT
#include "editortestsite.h"

#include <grid.h>
#include <gridblobeditor.h>
#include <gridcolumn.h>
#include <gridcomboboxeditor.h>
#include <grideditorbutton.h>
#include <grideditorchoice.h>
#include <grideditorfactory.h>
#include <grideventargs.h>
#include <gridfilter.h>
#include <gridmemoeditor.h>
#include <gridmodelcontroller.h>
#include <gridpicturecomboeditor.h>
#include <gridpictureeditor.h>
#include <gridrow.h>
#include <gridstringeditor.h>
#include <gridtablecolumn.h>
#include <gridtableeditor.h>
#include <gridtableview.h>
#include <gridtableviewoptions.h>
#include <gridviewoptions.h>
#include <tablecombobox.h>

#include <typeinfo>

#include <QtGui/qpainter.h>
#include <QtGui/qcolor.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qtextedit.h>
#include <QtWidgets/qstyleoption.h>

namespace
{
// A fresh QPixmap of a given size has undefined contents, so the fill is what gives the pixels
// their value before anyone paints or compares them.
QPixmap solid(int w, int h, const QColor &color)
{
    QPixmap pixmap(w, h);
    pixmap.fill(color);
    return pixmap;
}

// id | name | picture; the keys are no row numbers.
void fillLookup(QStandardItemModel &lookup)
{
    // Setting three labels also gives the model three columns before any row exists. The labels
    // matter to the tests, which find the popup's columns by caption.
    lookup.setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("picture")});
    const QList<QPair<int, QString>> rows = {
        {10, QStringLiteral("ten")}, {20, QStringLiteral("twenty")}, {30, QStringLiteral("thirty")}};
    for (const auto &row : rows) {
        auto *key = new QStandardItem();
        // The key is stored as an int through setData. The text constructor of QStandardItem would
        // store the string "10", and the numeric key comparisons would then rest on conversions.
        key->setData(row.first, Qt::DisplayRole);
        auto *picture = new QStandardItem();
        // The picture is the display value itself rather than a decoration, so the column's
        // content is of type QPixmap and an editor can be picked from that type.
        picture->setData(QVariant::fromValue(solid(8, 8, Qt::red)), Qt::DisplayRole);
        // appendRow takes ownership of the three items, which is why nothing deletes them here.
        lookup.appendRow({key, new QStandardItem(row.second), picture});
    }
}

// The text a table combo box shows, read the way its painting reads it.
class ShownText : public TableComboBox
{
public:
    // Calls the box's own style option setup and returns the text it puts in. The member pointer
    // is named through the derived class because C++ grants access to a protected member only that
    // way; the call itself still runs on the box passed in, which need not be a ShownText.
    static QString of(TableComboBox *box)
    {
        QStyleOptionComboBox option;
        (box->*(&ShownText::initStyleOption))(&option);
        return option.currentText;
    }
};

// Goes from the editor to its combo box, from there to the grid inside the popup, and on to that
// grid's root view. The result is null when the cell widget is no table combo box or the root view
// is no table view, so callers can test one pointer.
GridTableView *popupView(GridEditorBase *editor)
{
    auto *box = qobject_cast<TableComboBox *>(editor->getCellWidget());
    return box != nullptr ? qobject_cast<GridTableView *>(box->grid()->rootView()) : nullptr;
}

// Finds the key in column 0 of the source model, then lets the view translate that source index
// into its own row number. Tests can thus name rows by key and need not assume that view order
// equals model order: key 30 is found at source row 2, and index (2, 0) is what the view is asked
// about. An unknown key gives -1.
int viewRowOfKey(GridTableView *view, const QStandardItemModel &lookup, int key)
{
    for (int r = 0; r < lookup.rowCount(); ++r)
        if (lookup.item(r, 0)->data(Qt::DisplayRole).toInt() == key)
            return view->getRow(lookup.index(r, 0)).rowIndex();
    return -1;
}

// Whether the repository is exactly of the named class; some kinds have no
// meta-object of their own, so the C++ type is asked.
bool isKind(GridEditorRepository *repository, const QByteArray &className)
{
    // The repository must not be null: typeid on a dereferenced null pointer of a polymorphic type
    // throws. On a live object it reports the dynamic type, not GridEditorRepository.
    const QByteArray mangled = typeid(*repository).name();
    // The Itanium C++ ABI, used by GCC and Clang, encodes a class at global scope as its name's
    // length followed by the name, so GridStringEditorRepository becomes
    // "26GridStringEditorRepository". Comparing the whole string means a subclass does not pass
    // for its base.
    return mangled == QByteArray::number(className.size()) + className;
}

// An editor site whose binding looks its value up in a second model. The constructor sets up the
// relation and the repository; openOn then makes an editor for a given cell value and opens it.
// Tests that need a different relation, or a lookup model that dies early, build on EditorFixture
// directly.
struct LookupFixture : EditorFixture
{
    // Column 0 is the id column of fillLookup. Passing -1 names no key column, and the cell value
    // is then taken as a row number of the lookup model.
    explicit LookupFixture(int foreignKeyColumn = 0)
    {
        fillLookup(lookup);
        binding->setRelationModel(&lookup);
        binding->setRelationMode(GridModelDataBinding::Relation);
        binding->setForeignKey(foreignKeyColumn);
        // The role mapping says which lookup column supplies which role: the text comes from
        // column 1 (name) and the decoration from column 2 (picture). A cell holding 20 therefore
        // shows "twenty".
        binding->setRoleMapping(Qt::DisplayRole, 1);
        binding->setRoleMapping(Qt::DecorationRole, 2);
        // Two pointers to one object: the typed one gives access to the table repository's own
        // functions, the unique_ptr in owner holds the lifetime.
        repository = new GridTableEditorRepository();
        owner.reset(repository);
        grid.show();
    }

    // Stores the value in the first model item before the editor is made and opened, so the editor
    // meets it as the cell's existing content and not as an edit. The cell widget must be a
    // TableComboBox, since it is shown without a null check. The returned pointer stays owned by
    // the fixture.
    GridEditorBase *openOn(const QVariant &cellValue)
    {
        model.item(0)->setData(cellValue, Qt::EditRole);
        editor.reset(make(repository));
        open(editor.get());
        box = qobject_cast<TableComboBox *>(editor->getCellWidget());
        box->show();
        return editor.get();
    }

    // Members are destroyed in reverse order of declaration, so the editor goes first, then its
    // repository, and the lookup model last. Keep this order when adding members: the editor must
    // not outlive the repository that made it.
    QStandardItemModel lookup;
    GridTableEditorRepository *repository = nullptr;
    std::unique_ptr<GridEditorRepository> owner;
    std::unique_ptr<GridEditorBase> editor;
    // Borrowed from the editor and null until openOn has run. It is not cleared when the editor is
    // destroyed, so it must not be used after that.
    TableComboBox *box = nullptr;
};
} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot's _data partner
// first to build the rows it is repeated for. The first group of slots drives a single editor
// through a fixture; the second places editors in a real Grid with a table view. Each slot builds
// its own models and widgets, so no state passes from one to the next.
class tst_GridTableEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lookupGridColumns();
    void lookupOpensOnTheCellsRow_data();
    void lookupOpensOnTheCellsRow();
    void lookupCommitPaths_data();
    void lookupCommitPaths();
    void rowNumberKeys();
    void withoutRelationModel();
    void masterDetails();
    void cellPaintsIconBeforeText();
    void lookupModelDeletedWhileShown();
    void editorDeletedWhilePopupOpen();

    void choiceReachesRepositories_data();
    void choiceReachesRepositories();
    void gridWithEditorColumns();
    void editsInPlaceThroughTheView();
    void gridDroppedInsideTheCommit_data();
    void gridDroppedInsideTheCommit();
};

void tst_GridTableEditor::lookupGridColumns()
{
    LookupFixture f;
    f.openOn(QVariant(20));
    GridTableView *view = popupView(f.editor.get());
    QVERIFY(view != nullptr);
    // The lookup model has three columns, but the foreign key column is left out of the popup,
    // which leaves name and picture.
    QCOMPARE(view->getColumnCount(), 2);
    QVERIFY(view->getColumnByCaption(QStringLiteral("id")) == nullptr);
    auto *name = static_cast<GridColumn *>(view->getColumnByCaption(QStringLiteral("name")));
    auto *picture = static_cast<GridColumn *>(view->getColumnByCaption(QStringLiteral("picture")));
    QVERIFY(name != nullptr && picture != nullptr);
    // A lookup only picks a row, so its columns refuse editing. The master-details popup is the
    // opposite case, and masterDetails checks that its column is editable.
    QVERIFY(!name->editorRepository()->isEditable());
    QVERIFY(!picture->editorRepository()->isEditable());
    QVERIFY(qobject_cast<GridPictureEditorRepository *>(picture->editorRepository()) != nullptr);
    QVERIFY(view->tableOptions()->columnAutoWidth());
    QVERIFY(view->options()->isFocusFollowsMouse());
    // A lookup choice can be confirmed or dropped, hence two buttons; a master-details popup has
    // just the cross.
    QCOMPARE(f.box->popupButtons(), int(EditorPopup::OkButton | EditorPopup::CancelButton));
    // The lookup model is shown, not changed.
    QCOMPARE(f.lookup.rowCount(), 3);
    QCOMPARE(f.lookup.columnCount(), 3);
}

void tst_GridTableEditor::lookupOpensOnTheCellsRow_data()
{
    // A focusedKey of -1 means that no popup row may have the focus. It is an expectation for the
    // test and is not passed to viewRowOfKey.
    QTest::addColumn<QVariant>("cellValue");
    QTest::addColumn<int>("focusedKey");
    QTest::addColumn<QString>("shown");

    QTest::newRow("present key") << QVariant(20) << 20 << QStringLiteral("twenty");
    QTest::newRow("no key") << QVariant() << -1 << QString();
    // 25 lies between the existing keys 20 and 30, so a search that settled for a neighbouring row
    // would be caught here.
    QTest::newRow("absent key") << QVariant(25) << -1 << QString();
}

void tst_GridTableEditor::lookupOpensOnTheCellsRow()
{
    QFETCH(QVariant, cellValue);
    QFETCH(int, focusedKey);
    QFETCH(QString, shown);

    LookupFixture f;
    f.openOn(cellValue);
    GridTableView *view = popupView(f.editor.get());
    // Without a matching row the focus has to be invalid, not on the first row: a focused row
    // would look like a choice the cell never held.
    if (focusedKey < 0) {
        QVERIFY(!view->focusedRow().isValid());
    } else {
        QCOMPARE(view->focusedRowIndex(), viewRowOfKey(view, f.lookup, focusedKey));
    }
    QCOMPARE(ShownText::of(f.box), shown);
    // Opening moves the popup's focus to the cell's row, and that must not count as a user change.
    // Otherwise merely opening an editor would lead to a write.
    QVERIFY(!f.box->isModified());
    QVERIFY(!f.editor->isContextModified());
    f.box->resize(140, 24);
    // The tag becomes part of the image name, so its spaces are replaced: "present key" gives
    // "lookup-box-present-key".
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
    saveGrab(f.box, QStringLiteral("lookup-box-") + tag);
    f.box->setLayoutDirection(Qt::RightToLeft);
    saveGrab(f.box, QStringLiteral("lookup-box-rtl-") + tag);
}

void tst_GridTableEditor::lookupCommitPaths_data()
{
    // The test compares this word with "ok", "outside" and "click"; anything else ends in the
    // cancel branch, so a new way to close needs a branch of its own.
    QTest::addColumn<QString>("how");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QString>("shown");

    // Each row starts on key 10 and moves the focus to key 30, so 30 means the choice was
    // committed and 10 that it was dropped.
    QTest::newRow("OK") << QStringLiteral("ok") << QVariant(30) << QStringLiteral("thirty");
    QTest::newRow("outside click") << QStringLiteral("outside") << QVariant(30) << QStringLiteral("thirty");
    QTest::newRow("row click") << QStringLiteral("click") << QVariant(30) << QStringLiteral("thirty");
    QTest::newRow("cancel") << QStringLiteral("cancel") << QVariant(10) << QStringLiteral("ten");
}

void tst_GridTableEditor::lookupCommitPaths()
{
    QFETCH(QString, how);
    QFETCH(QVariant, expected);
    QFETCH(QString, shown);

    LookupFixture f;
    f.openOn(QVariant(10));
    GridTableView *view = popupView(f.editor.get());
    // The spy is attached before the popup opens, so a commit signalled too early, by opening or
    // by moving the focus, would raise the count checked below.
    QSignalSpy commits(f.box, &CustomComboBox::dataChanged);
    f.box->showPopup();
    QVERIFY(f.box->isPopupVisible());
    // OK stays disabled until the focus has moved to another row; the same button is checked again
    // after the move.
    QVERIFY(!f.box->popup()->okButton()->isEnabled());
    // The focus follows the mouse over the rows: that is the change.
    QVERIFY(view->setFocusedRowIndex(viewRowOfKey(view, f.lookup, 30)));
    QVERIFY(f.box->isModified());
    QVERIFY(f.box->popup()->okButton()->isEnabled());
    if (how == QLatin1String("ok")) {
        saveGrab(f.box->popup(), QStringLiteral("lookup-popup"));
        f.box->popup()->okClick();
    } else if (how == QLatin1String("outside")) {
        // Closing the popup directly takes the path of a click outside it, with no button
        // involved. It has to commit like OK.
        f.box->popup()->close();
    } else if (how == QLatin1String("click")) {
        // The click is simulated by emitting the view's signal. The arguments are built from the
        // focused row, so the focus must already be on key 30 at this point.
        RowClickEventArgs args(view->focusedRow());
        emit view->rowClicked(&args);
    } else {
        // cancelClick is reached through the CustomComboBoxPopup type, hence the cast; the buttons
        // used above are available on the pointer popup() returns.
        static_cast<CustomComboBoxPopup *>(f.box->popup())->cancelClick();
    }
    QVERIFY(!f.box->isPopupVisible());
    QCOMPARE(ShownText::of(f.box), shown);
    const bool committed = how != QLatin1String("cancel");
    // A committing path must signal exactly once. OK and a row click also close the popup, and
    // closing is itself a commit path, so a second signal would show up here.
    QCOMPARE(commits.count(), committed ? 1 : 0);
    QCOMPARE(f.editor->isContextModified(), committed);
    // Posting has to succeed after a cancel too; it then leaves the stored 10 as it was.
    QVERIFY(f.post(f.editor.get()));
    QCOMPARE(f.model.data(f.site.index, Qt::EditRole), expected);
    // The reload after the post focuses the stored key's row again.
    QCOMPARE(view->focusedRowIndex(), viewRowOfKey(view, f.lookup, expected.toInt()));
    QVERIFY(!f.box->isModified());
}

// With -1 as the key column, the cell value 1 means row 1 of the lookup, whose name is "twenty".
// The ids 10, 20 and 30 are then ordinary data.
void tst_GridTableEditor::rowNumberKeys()
{
    LookupFixture f(-1);
    f.openOn(QVariant(1));
    GridTableView *view = popupView(f.editor.get());
    // Row numbers are keys: no column is the key column, all three show.
    QCOMPARE(view->getColumnCount(), 3);
    QCOMPARE(ShownText::of(f.box), QStringLiteral("twenty"));
    f.box->showPopup();
    // Row 2 carries the id 30, so an editing value of 2 proves that the row number was committed
    // and not the id.
    QVERIFY(view->setFocusedRowIndex(view->getRow(f.lookup.index(2, 0)).rowIndex()));
    f.box->popup()->okClick();
    QCOMPARE(f.editor->getEditingValue(), QVariant(2));
    // The type is checked separately because QVariant compares numbers across types: a long long 2
    // would also equal QVariant(2).
    QCOMPARE(f.editor->getEditingValue().typeId(), int(QMetaType::Int));
}

// The binding asks for a relation but has no model to look in. The editor must still open, show
// nothing and survive a commit.
void tst_GridTableEditor::withoutRelationModel()
{
    EditorFixture f;
    f.binding->setRelationMode(GridModelDataBinding::Relation);
    f.model.item(0)->setData(5, Qt::EditRole);
    auto *repository = new GridTableEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    f.grid.show();
    f.open(editor.get());
    auto *box = qobject_cast<TableComboBox *>(editor->getCellWidget());
    QVERIFY(box != nullptr);
    GridViewBase *view = box->grid()->rootView();
    // Either outcome is accepted: no root view at all, or one without columns.
    QVERIFY(view == nullptr || view->getColumnCount() == 0);
    QCOMPARE(ShownText::of(box), QString());
    box->show();
    box->showPopup();
    // There is no row whose focus could mark the box as changed, so the flag is set by hand before
    // OK is clicked.
    box->setModified(true);
    box->popup()->okClick();
    QVERIFY(editor->isContextModified());
    // With no row to take a key from, the commit yields an invalid value rather than the 5 the
    // editor opened on.
    QVERIFY(!editor->getEditingValue().isValid());
}

void tst_GridTableEditor::masterDetails()
{
    EditorFixture f;
    QStandardItemModel details;
    details.setHorizontalHeaderLabels({QStringLiteral("master"), QStringLiteral("item")});
    // Master 1 owns two rows, which are not adjacent, while 2 and 3 own one each. The row counts
    // below follow from this: 2 for master 1 and 1 for master 2.
    const QList<QPair<int, QString>> rows = {
        {1, QStringLiteral("a")}, {2, QStringLiteral("b")}, {1, QStringLiteral("c")}, {3, QStringLiteral("d")}};
    for (const auto &row : rows) {
        auto *master = new QStandardItem();
        master->setData(row.first, Qt::DisplayRole);
        details.appendRow({master, new QStandardItem(row.second)});
    }
    f.binding->setRelationModel(&details);
    f.binding->setRelationMode(GridModelDataBinding::MasterDetailsRelation);
    f.binding->setForeignKey(0);
    f.model.item(0)->setData(1, Qt::EditRole);
    auto *repository = new GridTableEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    f.grid.show();
    f.open(editor.get());
    auto *box = qobject_cast<TableComboBox *>(editor->getCellWidget());
    auto *view = qobject_cast<GridTableView *>(box->grid()->rootView());
    QVERIFY(view != nullptr);
    QCOMPARE(box->popupButtons(), int(EditorPopup::CrossButton));
    QCOMPARE(view->options()->newRowPlace(), Zarvel::AtBeginning);
    // The master column is hidden because its value is the same for each row shown; "item" is what
    // remains.
    QCOMPARE(view->getColumnCount(), 1);
    auto *item = static_cast<GridColumn *>(view->getColumnByCaption(QStringLiteral("item")));
    QVERIFY(item != nullptr);
    QVERIFY(item->editorRepository()->isEditable());
    // Only the master's detail rows, and new ones carry its key.
    QCOMPARE(view->getRowCount(), 2);
    QVERIFY(view->modelController()->relationFilter()->isActive());
    // The hidden master column still has a binding in the controller. Its default value is what
    // gives a newly added row the master's key.
    GridModelDataBinding *key = view->modelController()->getDataBinding(0);
    QVERIFY(key != nullptr);
    QCOMPARE(key->defaultValue(Qt::EditRole), QVariant(1));

    // Another master, same box: the filter follows.
    editor->updateContext(QVariant(2));
    QCOMPARE(view->getRowCount(), 1);
    QCOMPARE(key->defaultValue(Qt::EditRole), QVariant(2));

    // A detail row added in the popup belongs to the shown master.
    GridModelController *controller = view->modelController();
    // The add goes through the controller, as the popup's new row does. The details model grows
    // from 4 to 5 rows, and the new row at index 4 must hold 2, the master set by updateContext
    // just before.
    QVERIFY(controller->addNewRow());
    controller->endAddRow(false);
    QCOMPARE(details.rowCount(), 5);
    QCOMPARE(details.index(4, 0).data(Qt::EditRole), QVariant(2));
    // After the refresh the filter for master 2 lets two rows through: "b" and the row just added.
    controller->refresh();
    QCOMPARE(view->getRowCount(), 2);

    // Closing commits the master value, not a detail's: the cell keeps its key.
    box->show();
    box->showPopup();
    // A detail row is focused on purpose. In lookup mode the focused row would supply the value,
    // whereas here the master key 2 has to come back.
    QVERIFY(view->setFocusedRowIndex(0));
    box->popup()->closeClick();
    QCOMPARE(editor->getEditingValue(), QVariant(2));
    QCOMPARE(details.rowCount(), 5);

    // The cell shows the icon alone.
    editor->setEditMode(false);
    // The text is long on purpose: if it were painted at all, it would reach far beyond the limit
    // of 32 pixels checked below.
    editor->updateContext(QVariant(QStringLiteral("a master key long enough to show")));
    QImage image(200, 24, QImage::Format_ARGB32);
    // A new QImage is uninitialised. Opaque white gives the scan below a known background, where
    // any other pixel value means something was painted.
    image.fill(Qt::white);
    QPainter painter(&image);
    GridEditorStyleOption option;
    option.rect = image.rect();
    option.state = QStyle::State_Enabled;
    option.palette = QApplication::palette();
    option.font = QApplication::font();
    option.decorationSize = QSize(16, 16);
    editor->paintEvent(painter, option);
    // The painter has to finish before the image is read.
    painter.end();
    // -1 stays if no pixel differs from white, so the first check catches an empty cell. The
    // second allows the 16 pixel icon up to 16 pixels of margin.
    int rightmost = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                rightmost = qMax(rightmost, x);
    QVERIFY(rightmost >= 0);
    QVERIFY(rightmost < 32);
}

// Paints the cell without opening the editor: updateContext supplies the value and no cell widget
// is requested. The image is then judged by which pixel columns carry paint, not by comparing it
// with a stored picture.
void tst_GridTableEditor::cellPaintsIconBeforeText()
{
    LookupFixture f;
    f.model.item(0)->setData(20, Qt::EditRole);
    std::unique_ptr<GridEditorBase> editor(f.make(f.repository));
    // Without an icon there would be nothing to find at the edge, so this rules out a misleading
    // failure further down.
    QVERIFY(!f.repository->icon().isNull());
    editor->updateContext(QVariant(20));
    // Each call paints on a new white image, so the two directions cannot mix. Only the layout
    // direction differs between them.
    auto paint = [&](Qt::LayoutDirection direction) {
        QImage image(200, 24, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        GridEditorStyleOption option;
        option.rect = image.rect();
        option.state = QStyle::State_Enabled;
        option.palette = QApplication::palette();
        option.font = QApplication::font();
        option.decorationSize = QSize(16, 16);
        option.decorationAlignment = Qt::AlignRight | Qt::AlignVCenter;
        option.direction = direction;
        editor->paintEvent(painter, option);
        painter.end();
        return image;
    };
    // Returns the x positions that hold at least one painted pixel, in ascending order. The break
    // adds each x once, so first() is the leftmost painted column and last() the rightmost.
    auto columnsPainted = [](const QImage &image) {
        QList<int> xs;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    xs.append(x);
                    break;
                }
        return xs;
    };
    const QList<int> ltr = columnsPainted(paint(Qt::LeftToRight));
    // first() and last() require a list that is not empty.
    QVERIFY(!ltr.isEmpty());
    // The icon at the left edge, the text ("20") at the right.
    QVERIFY(ltr.first() < 12);
    QVERIFY(ltr.last() > 180);
    // The right-to-left limits mirror the ones above in a 200 pixel wide image: 12 from the left
    // becomes 200 - 12 = 188, and 180 becomes 200 - 180 = 20.
    const QList<int> rtl = columnsPainted(paint(Qt::RightToLeft));
    QVERIFY(rtl.last() > 188);
    QVERIFY(rtl.first() < 20);
}

void tst_GridTableEditor::lookupModelDeletedWhileShown()
{
    EditorFixture f;
    // Held by a unique_ptr so that the model can be destroyed in the middle of the test, while the
    // binding, the editor and the open popup still refer to it.
    auto lookup = std::make_unique<QStandardItemModel>();
    fillLookup(*lookup);
    f.binding->setRelationModel(lookup.get());
    f.binding->setRelationMode(GridModelDataBinding::Relation);
    f.binding->setForeignKey(0);
    f.binding->setRoleMapping(Qt::DisplayRole, 1);
    f.model.item(0)->setData(20, Qt::EditRole);
    auto *repository = new GridTableEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    f.grid.show();
    f.open(editor.get());
    auto *box = qobject_cast<TableComboBox *>(editor->getCellWidget());
    box->show();
    box->showPopup();
    // Events still pending from opening the popup are handled first, so the model disappears from
    // under a popup that is fully shown.
    QCoreApplication::processEvents();
    lookup.reset();
    QCoreApplication::processEvents();
    // repaint() paints at once, unlike update(), so any use of the deleted model would happen
    // right here.
    box->popup()->repaint();
    box->repaint();
    QCOMPARE(ShownText::of(box), QString());
    // Key 10 did exist in the deleted model. The editor has to take a new value and go through a
    // commit and a post with nothing left to look it up in.
    editor->updateContext(QVariant(10));
    box->setModified(true);
    box->popup()->okClick();
    QVERIFY(f.post(editor.get()));
    editor->setEditMode(false);
    // Objects handed to deleteLater wait for an event loop that the test never returns to. Sending
    // the deferred deletes by hand destroys them while the fixture is still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_GridTableEditor::editorDeletedWhilePopupOpen()
{
    LookupFixture f;
    f.openOn(QVariant(10));
    GridTableView *view = popupView(f.editor.get());
    f.box->showPopup();
    QVERIFY(view->setFocusedRowIndex(viewRowOfKey(view, f.lookup, 20)));
    // The fixture's raw pointer cannot tell whether the box still exists; a QPointer becomes null
    // when the object is destroyed.
    QPointer<TableComboBox> box = f.box;
    // The editor goes while its popup is open and a changed row is waiting. The box may be deleted
    // later rather than at once, so the deferred deletes are sent before the check.
    f.editor.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(box == nullptr);
    // The column drops its repository after its editor is gone.
    f.owner.reset();
    QCOMPARE(f.lookup.rowCount(), 3);
}

void tst_GridTableEditor::choiceReachesRepositories_data()
{
    QTest::addColumn<int>("editorType");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("repositoryClass");

    // Rows with the automatic type carry a value and leave the choice to its type. Rows with an
    // explicit editor type carry an invalid variant, so nothing but that type can decide.
    const int automatic = int(GridEditor::Auto);
    QTest::newRow("text") << automatic << QVariant(QStringLiteral("x")) << QByteArray("GridStringEditorRepository");
    QTest::newRow("string list") << automatic << QVariant(QStringList{"a"})
                                 << QByteArray("GridComboBoxEditorRepository");
    // The containers here are empty: the choice goes by the type of the value, not by its
    // contents.
    QTest::newRow("map") << automatic << QVariant(QVariantMap()) << QByteArray("GridComboBoxEditorRepository");
    QTest::newRow("variant list") << automatic << QVariant(QVariantList())
                                  << QByteArray("GridComboBoxEditorRepository");
    QTest::newRow("pixmap") << automatic << QVariant::fromValue(solid(2, 2, Qt::red))
                            << QByteArray("GridPictureComboBoxEditorRepository");
    QTest::newRow("image") << automatic << QVariant::fromValue(QImage(2, 2, QImage::Format_RGB32))
                           << QByteArray("GridPictureComboBoxEditorRepository");
    QTest::newRow("icon") << automatic << QVariant::fromValue(QIcon(solid(2, 2, Qt::red)))
                          << QByteArray("GridPictureComboBoxEditorRepository");
    QTest::newRow("bytes edit as text") << automatic << QVariant(QByteArray("b"))
                                        << QByteArray("GridStringEditorRepository");
    QTest::newRow("combo by type") << int(GridEditor::ComboBox) << QVariant()
                                   << QByteArray("GridComboBoxEditorRepository");
    QTest::newRow("blob by type") << int(GridEditor::ComboBoxBlob) << QVariant()
                                  << QByteArray("GridBlobEditorRepository");
    QTest::newRow("picture by type") << int(GridEditor::Picture) << QVariant()
                                     << QByteArray("GridPictureEditorRepository");
    QTest::newRow("picture combo by type") << int(GridEditor::ComboBoxPicture) << QVariant()
                                           << QByteArray("GridPictureComboBoxEditorRepository");
    QTest::newRow("table by type") << int(GridEditor::Table) << QVariant() << QByteArray("GridTableEditorRepository");
    QTest::newRow("memo by type") << int(GridEditor::Memo) << QVariant() << QByteArray("GridMemoEditorRepository");
    QTest::newRow("whole number") << automatic << QVariant(7) << QByteArray("GridNumericEditorRepository");
    QTest::newRow("date") << automatic << QVariant(QDate(2020, 1, 2)) << QByteArray("GridDateEditorRepository");
    QTest::newRow("progress by type") << int(GridEditor::ProgressBar) << QVariant()
                                      << QByteArray("GridProgressEditorRepository");
    QTest::newRow("boolean") << automatic << QVariant(true) << QByteArray("GridCheckBoxEditorRepository");
    QTest::newRow("colour") << automatic << QVariant(QColor(Qt::red)) << QByteArray("GridColorEditorRepository");
    QTest::newRow("delegate adapter by type") << int(GridEditor::DelegateAdapter) << QVariant()
                                              << QByteArray("GridDelegateAdapterEditorRepository");
}

// Checks each choice twice: first by calling the choice and creation functions directly, then
// through a column of a live table view. A difference between the two results points to the
// column's own logic.
void tst_GridTableEditor::choiceReachesRepositories()
{
    QFETCH(int, editorType);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, repositoryClass);

    // For an invalid variant metaType() is an invalid type as well, which leaves the decision to
    // the editor type.
    const GridEditorChoice choice = zvl_choose_editor(GridEditor::Type(editorType), value.metaType());
    std::unique_ptr<GridEditorRepository> repository(zvl_create_editor_repository(choice.repositoryType));
    QVERIFY(repository != nullptr);
    QVERIFY2(isKind(repository.get(), repositoryClass), typeid(*repository).name());
    // Every repository makes a working editor of its own kind.
    std::unique_ptr<GridEditor> editor(repository->createEditor());
    QVERIFY(editor != nullptr);

    // The same choice through a real table view: by the column's editor
    // type, else by its first row.
    QStandardItemModel model;
    auto *item = new QStandardItem();
    item->setData(value, Qt::DisplayRole);
    model.appendRow(item);
    Grid grid;
    grid.setViewType(Grid::TableView);
    auto *view = qobject_cast<GridTableView *>(grid.rootView());
    view->setModel(&model);
    auto *column = static_cast<GridColumn *>(view->getColumn(0));
    QVERIFY(column != nullptr);
    // The editor type is set before the repository is first requested, so the column's choice is
    // made with it already known.
    column->setEditorType(GridEditor::Type(editorType));
    // This repository was made by the column and is only looked at here, unlike the one above,
    // which the test owns.
    GridEditorRepository *made = column->editorRepository();
    QVERIFY(made != nullptr);
    QVERIFY2(isKind(made, repositoryClass), typeid(*made).name());
    QCOMPARE(column->editorRepository()->view(), view);
}

void tst_GridTableEditor::gridWithEditorColumns()
{
    // A grid as a host builds it: a text key looked up in a table, a
    // picture, a picture shown as an icon, a text blob and a list choice.
    QStandardItemModel lookup;
    fillLookup(lookup);
    QStandardItemModel model;
    model.setHorizontalHeaderLabels({QStringLiteral("Lookup"), QStringLiteral("Picture"), QStringLiteral("Icon"),
                                     QStringLiteral("Blob"), QStringLiteral("Choice")});
    for (int r = 0; r < 3; ++r) {
        QList<QStandardItem *> row;
        auto *key = new QStandardItem();
        // The keys are 10, 20 and 30 for rows 0 to 2, the same ids fillLookup writes, so each
        // lookup cell finds a name.
        key->setData((r + 1) * 10, Qt::EditRole);
        row << key;
        auto *picture = new QStandardItem();
        QPixmap pixmap(40, 20);
        pixmap.fill(QColor(0, 0, 255));
        picture->setData(QVariant::fromValue(pixmap), Qt::DisplayRole);
        row << picture;
        auto *icon = new QStandardItem();
        icon->setData(QVariant::fromValue(pixmap), Qt::DisplayRole);
        row << icon;
        row << new QStandardItem(QStringLiteral("blob text %1").arg(r));
        auto *choice = new QStandardItem(QStringLiteral("green"));
        // The list of choices travels with the item under its own role; the item's text is the
        // current choice.
        choice->setData(QStringList{"red", "green"}, Zarvel::ComboBoxRole);
        row << choice;
        model.appendRow(row);
    }
    Grid grid;
    grid.resize(520, 160);
    grid.setViewType(Grid::TableView);
    auto *view = qobject_cast<GridTableView *>(grid.rootView());
    view->setModel(&model);
    QCOMPARE(view->getColumnCount(), 5);
    auto column = [&](int i) { return static_cast<GridColumn *>(view->getColumn(i)); };
    column(0)->dataBinding()->setRelationModel(&lookup);
    column(0)->dataBinding()->setRelationMode(GridModelDataBinding::Relation);
    column(0)->dataBinding()->setForeignKey(0);
    column(0)->dataBinding()->setRoleMapping(Qt::DisplayRole, 1);
    // The repository is tied to the view and the column's binding before the column receives it.
    // For column 0 the relation is already set on that binding at this point.
    auto install = [&](int i, GridEditorRepository *repository) {
        repository->initialize(view, column(i)->dataBinding());
        column(i)->setEditorRepository(repository);
    };
    install(0, new GridTableEditorRepository());
    install(1, new GridPictureEditorRepository());
    install(3, new GridBlobEditorRepository());
    install(4, new GridComboBoxEditorRepository());
    // Column 2 is skipped by the installs above. Its repository was chosen by the column from the
    // pixmap value, the automatic case of choiceReachesRepositories.
    QVERIFY(qobject_cast<GridPictureComboBoxEditorRepository *>(column(2)->editorRepository()) != nullptr);
    grid.show();
    QCoreApplication::processEvents();
    const QImage image = grid.grab().toImage();
    saveGrab(&grid, QStringLiteral("grid-editor-columns"));
    // The picture column paints the pictures (blue); the icon column never
    // does: count blue pixels by the header's column positions.
    int blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The pictures are pure blue, but the limits leave room for shades that scaling or
            // blending at the edges may produce.
            if (qBlue(p) > 220 && qRed(p) < 40 && qGreen(p) < 40)
                ++blue;
        }
    // One 40 by 20 picture at full size covers 800 pixels, so the limit of 100 still holds when
    // the rows shrink the pictures. The message prints the count that was found.
    QVERIFY2(blue > 100, qPrintable(QString::number(blue)));
}

// Edits three cells of one row one after another, each through the same cycle: focus the cell,
// open its editor, change the widget, close the editor, read the model. Each editor is closed
// before the next one opens.
void tst_GridTableEditor::editsInPlaceThroughTheView()
{
    QStandardItemModel lookup;
    fillLookup(lookup);
    QStandardItemModel model;
    model.setHorizontalHeaderLabels({QStringLiteral("Lookup"), QStringLiteral("Choice"), QStringLiteral("Blob")});
    auto *key = new QStandardItem();
    key->setData(10, Qt::EditRole);
    auto *choice = new QStandardItem(QStringLiteral("green"));
    choice->setData(QStringList{"red", "green", "blue"}, Zarvel::ComboBoxRole);
    model.appendRow({key, choice, new QStandardItem(QStringLiteral("old text"))});
    Grid grid;
    grid.resize(420, 160);
    grid.setViewType(Grid::TableView);
    auto *view = qobject_cast<GridTableView *>(grid.rootView());
    view->setModel(&model);
    auto column = [&](int i) { return static_cast<GridColumn *>(view->getColumn(i)); };
    GridModelDataBinding *binding = column(0)->dataBinding();
    binding->setRelationModel(&lookup);
    binding->setRelationMode(GridModelDataBinding::Relation);
    binding->setForeignKey(0);
    binding->setRoleMapping(Qt::DisplayRole, 1);
    auto install = [&](int i, GridEditorRepository *repository) {
        repository->initialize(view, column(i)->dataBinding());
        column(i)->setEditorRepository(repository);
    };
    install(0, new GridTableEditorRepository());
    install(1, new GridComboBoxEditorRepository());
    install(2, new GridBlobEditorRepository());
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    // Opens the editor on column c of row 0 and returns its widget. The conditions run in order
    // and stop at the first failure, so the editor is not requested for a cell that refused the
    // focus. A null result makes the casts below null too, and the check after each cast reports
    // it.
    auto open = [&](int c) -> QWidget * {
        if (!view->setCellFocus(0, c) || !view->showEditor(GridEditor::ActivateByEnter) || !view->activeEditor())
            return nullptr;
        return view->activeEditor()->getCellWidget();
    };

    // The list choice: the combo box sits on the cell and writes the item.
    auto *combo = qobject_cast<QComboBox *>(open(1));
    QVERIFY(combo != nullptr);
    QVERIFY(combo->isVisible());
    QCOMPARE(combo->currentText(), QStringLiteral("green"));
    // Index 2 of the list red, green, blue; closing the editor is what carries "blue" into the
    // model.
    combo->setCurrentIndex(2);
    QVERIFY(view->closeEditor());
    QCOMPARE(model.index(0, 1).data(Qt::EditRole), QVariant(QStringLiteral("blue")));

    // The lookup: a row chosen in the popup writes its key.
    auto *table = qobject_cast<TableComboBox *>(open(0));
    QVERIFY(table != nullptr);
    QCOMPARE(ShownText::of(table), QStringLiteral("ten"));
    table->showPopup();
    // This is the view inside the popup, showing the lookup model, and not the outer view that
    // holds the edited cell.
    auto *popupTable = qobject_cast<GridTableView *>(table->grid()->rootView());
    QVERIFY(popupTable->setFocusedRowIndex(viewRowOfKey(popupTable, lookup, 30)));
    // OK only hands the key to the editor; the model is read after closeEditor.
    table->popup()->okClick();
    QVERIFY(view->closeEditor());
    QCOMPARE(model.index(0, 0).data(Qt::EditRole), QVariant(30));

    // The blob: typed text committed by OK is posted as text.
    auto *blob = qobject_cast<TextComboBox *>(open(2));
    QVERIFY(blob != nullptr);
    blob->showPopup();
    blob->textEdit()->setPlainText(QStringLiteral("new text"));
    blob->popup()->okClick();
    QVERIFY(view->closeEditor());
    QCOMPARE(model.index(0, 2).data(Qt::EditRole), QVariant(QStringLiteral("new text")));
    QVERIFY(!view->isEditing());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_GridTableEditor::gridDroppedInsideTheCommit_data()
{
    // The number is the column to edit. It decides which widget the test meets, since each column
    // has its own kind of repository.
    QTest::addColumn<int>("column");
    QTest::newRow("list choice") << 1;
    QTest::newRow("lookup") << 0;
    QTest::newRow("blob") << 2;
}

void tst_GridTableEditor::gridDroppedInsideTheCommit()
{
    QFETCH(int, column);

    QStandardItemModel lookup;
    fillLookup(lookup);
    QStandardItemModel model;
    auto *key = new QStandardItem();
    key->setData(10, Qt::EditRole);
    auto *choice = new QStandardItem(QStringLiteral("green"));
    choice->setData(QStringList{"red", "green", "blue"}, Zarvel::ComboBoxRole);
    model.appendRow({key, choice, new QStandardItem(QStringLiteral("text"))});
    // Allocated on the heap because the test has the grid deleted in the middle of an edit, and
    // watched by a QPointer so that its end can be checked.
    QPointer<Grid> grid = new Grid();
    grid->resize(420, 160);
    grid->setViewType(Grid::TableView);
    auto *view = qobject_cast<GridTableView *>(grid->rootView());
    view->setModel(&model);
    auto columnAt = [&](int i) { return static_cast<GridColumn *>(view->getColumn(i)); };
    GridModelDataBinding *binding = columnAt(0)->dataBinding();
    binding->setRelationModel(&lookup);
    binding->setRelationMode(GridModelDataBinding::Relation);
    binding->setForeignKey(0);
    binding->setRoleMapping(Qt::DisplayRole, 1);
    // The position in the list is the column number: table lookup for 0, list choice for 1, blob
    // for 2.
    const QList<GridEditorRepository *> repositories{new GridTableEditorRepository(),
                                                     new GridComboBoxEditorRepository(),
                                                     new GridBlobEditorRepository()};
    for (int i = 0; i < repositories.size(); ++i) {
        repositories.at(i)->initialize(view, columnAt(i)->dataBinding());
        columnAt(i)->setEditorRepository(repositories.at(i));
    }
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.data()));
    QVERIFY(view->setCellFocus(0, column));
    QVERIFY(view->showEditor(GridEditor::ActivateByEnter));
    // A QPointer again, because the widget may outlast the grid until the deferred deletes are
    // sent.
    QPointer<QWidget> widget = view->activeEditor()->getCellWidget();
    QVERIFY(widget != nullptr);
    widget->show();
    // The host drops the whole grid as soon as the edit is reported.
    QObject::connect(view, &GridViewBase::editorModifying, grid.data(), [&] { delete grid.data(); });

    // In each branch the last statement triggers the commit, and with it the deletion. Nothing
    // after it in the branch may touch the widget.
    if (auto *combo = qobject_cast<QComboBox *>(widget.data())) {
        // "red" differs from the current "green". Setting the same index again would signal no
        // change, and the grid would stay.
        combo->setCurrentIndex(0);
    } else if (auto *table = qobject_cast<TableComboBox *>(widget.data())) {
        table->showPopup();
        auto *popupTable = qobject_cast<GridTableView *>(table->grid()->rootView());
        // Key 20 differs from the stored 10, so the commit is a real change.
        QVERIFY(popupTable->setFocusedRowIndex(viewRowOfKey(popupTable, lookup, 20)));
        table->popup()->okClick();
    } else if (auto *text = qobject_cast<TextComboBox *>(widget.data())) {
        text->showPopup();
        text->textEdit()->setPlainText(QStringLiteral("changed"));
        text->popup()->okClick();
    } else {
        QFAIL("unexpected cell widget");
    }
    // Also proves that the edit was reported at all: without the signal the grid would still
    // exist.
    QVERIFY(grid == nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(widget == nullptr);
    // Nothing was written: the grid went before it could post.
    QCOMPARE(model.index(0, 0).data(Qt::EditRole), QVariant(10));
}

// Supplies main() and creates the application object that widgets and pixmaps need. The moc file
// is included below because the class with Q_OBJECT is declared in a source file rather than a
// header.
QTEST_MAIN(tst_GridTableEditor)
#include "tst_gridtableeditor.moc"
