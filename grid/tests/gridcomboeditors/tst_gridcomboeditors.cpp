// SPDX-License-Identifier: MIT
#include "editortestsite.h"

#include <customcombobox.h>
#include <grideditorbutton.h>
#include <gridcomboboxeditor.h>

#include <ZarvelBase/zarvel.h>
#include <ZarvelBase/zarveldpi.h>

#include <QtCore/qbuffer.h>

#include <QtGui/qpainter.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtextedit.h>
#include <QtGui/qvalidator.h>

// Checks a grid cell editor built on QComboBox, and a combo box whose popup holds a text edit. The
// grid tests put a list or a lookup model and a value into a fixture cell, open an editor made by
// a repository, then compare the box's items and current index with what getEditingValue and post
// deliver. The popup tests need no grid: they put a TextComboBox on a plain widget, or on its own,
// and drive its popup through commit, cancel, placement, animation and deletion. Cell data and
// repository settings have to be in place before the editor opens, because opening is what reads
// them.
Q_DECLARE_METATYPE(QList<QVariant>)

namespace
{
// QPixmap needs a running GUI application, so call this only from test or data functions, not from
// a static initializer. The fill colour matters little to the tests; what they check is that the
// picture yields a non-null icon.
QPixmap swatch(Qt::GlobalColor color)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(color);
    return pixmap;
}

// Gives null both when the editor has no cell widget and when the widget is not a QComboBox. Fetch
// the box again after the editor leaves edit mode, since the old widget is given away then.
QComboBox *comboOf(GridEditorBase *editor)
{
    return qobject_cast<QComboBox *>(editor->getCellWidget());
}

// A lookup model: key, name; keys are not row numbers.
void fillLookup(QStandardItemModel &lookup)
{
    lookup.setHorizontalHeaderLabels({QStringLiteral("id"), QStringLiteral("name")});
    const QList<QPair<int, QString>> rows = {{10, QStringLiteral("ten")},
                                             {20, QStringLiteral("twenty")},
                                             {30, QStringLiteral("thirty")}};
    for (const auto &row : rows) {
        // The key is stored as an int through setData; the text constructor would make it a
        // string. The cell values it is compared with, such as 20, are ints too.
        auto *key = new QStandardItem();
        key->setData(row.first, Qt::DisplayRole);
        // The model takes ownership of both items, so nothing here deletes them.
        lookup.appendRow({key, new QStandardItem(row.second)});
    }
}
} // namespace

// QtTest runs the private slots in declaration order and calls a slot ending in _data first, to
// fill the table for its partner. The class has no fields, so each test builds its own objects and
// none depends on what an earlier one left behind.
class tst_GridComboEditors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void itemShapes_data();
    void itemShapes();
    void chooseFromCellList_data();
    void chooseFromCellList();
    void unsupportedListKeepsItems();
    void writesOfTheEditorAreNoEdits();
    void editableComboTakesCellAlignmentAndValidator();
    void newRowListDefault();
    void lookupChoice_data();
    void lookupChoice();
    void lookupModelDeletedWhileShown();
    void lookupNeverClearedByALaterList();

    void textComboRoundTripAndCancel();
    void textComboCommitsOnceOnOutsideClose();
    void textComboHtmlText();
    void popupKeysAndButtons_data();
    void popupKeysAndButtons();
    void popupStaysUnderTheBox_data();
    void popupStaysUnderTheBox();
    void popupRollsOutWhenMenusAnimate();
    void arrowPressOpens_data();
    void arrowPressOpens();
    void comboDeletedWhilePopupOpen();
    void innerWidgetOfUnopenedComboIsFreed();
};

void tst_GridComboEditors::itemShapes_data()
{
    // The columns texts, icons and data run in parallel, one entry per expected item; icons tells
    // whether that item has a picture. Rows that are not accepted expect all three to be empty.
    QTest::addColumn<QVariant>("list");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<bool>>("icons");
    QTest::addColumn<QList<QVariant>>("data");

    // With a string list the text doubles as the data, and the repeated "a" stays as a separate
    // item.
    QTest::newRow("strings, repeated")
        << QVariant(QStringList{"a", "b", "a"}) << true << QStringList{"a", "b", "a"}
        << QList<bool>{false, false, false}
        << QList<QVariant>{QVariant(QStringLiteral("a")), QVariant(QStringLiteral("b")), QVariant(QStringLiteral("a"))};
    QVariantMap map;
    map.insert(QStringLiteral("zeta"), 26);
    map.insert(QStringLiteral("alpha"), QStringLiteral("first"));
    map.insert(QStringLiteral("red"), QVariant::fromValue(swatch(Qt::red)));
    // A null value still gives an item, with its key as text and null data. When such an item is
    // chosen the editor writes its position instead, as the row "map null value writes index"
    // shows.
    map.insert(QStringLiteral("none"), QVariant());
    // Key order, not insertion order; a picture value gives the key as data.
    QTest::newRow("map") << QVariant(map) << true << QStringList{"alpha", "none", "red", "zeta"}
                         << QList<bool>{false, false, true, false}
                         << QList<QVariant>{QVariant(QStringLiteral("first")), QVariant(),
                                            QVariant(QStringLiteral("red")), QVariant(26)};
    // The buffer writes straight into png, and the block ends it before the bytes are read for the
    // next row.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        swatch(Qt::blue).save(&buffer, "PNG");
    }
    // The data of each item is its position, 0 to 4, not the element itself. An image and bytes
    // that decode as a picture give an icon with empty text, while bytes that do not decode are
    // shown as text.
    QTest::newRow("variant list")
        << QVariant(QVariantList{QStringLiteral("x"), 7, QVariant::fromValue(QImage(4, 4, QImage::Format_ARGB32)), png,
                                 QByteArray("not a picture")})
        << true << QStringList{"x", "7", QString(), QString(), "not a picture"}
        << QList<bool>{false, false, true, true, false}
        << QList<QVariant>{QVariant(0), QVariant(1), QVariant(2), QVariant(3), QVariant(4)};
    // QVariant could convert a plain string to a one-element QStringList, so this row pins that it
    // is refused as a list and that the comma does not split it.
    QTest::newRow("plain string") << QVariant(QStringLiteral("a,b")) << false << QStringList() << QList<bool>()
                                  << QList<QVariant>();
    QTest::newRow("number") << QVariant(3) << false << QStringList() << QList<bool>() << QList<QVariant>();
    QTest::newRow("null") << QVariant() << false << QStringList() << QList<bool>() << QList<QVariant>();
}

void tst_GridComboEditors::itemShapes()
{
    QFETCH(QVariant, list);
    QFETCH(bool, accepted);
    QFETCH(QStringList, texts);
    QFETCH(QList<bool>, icons);
    QFETCH(QList<QVariant>, data);

    // The stale item shows that the output is replaced, not appended to. In the refused rows no
    // texts are expected, so it also shows that the list is emptied on failure.
    QList<GridComboBoxItem> items{{QStringLiteral("stale"), QIcon(), QVariant()}};
    QCOMPARE(zvl_combobox_items(list, items), accepted);
    // The sizes are compared first because QCOMPARE leaves the function on a mismatch, which keeps
    // the indexing in the loop within range.
    QCOMPARE(items.size(), texts.size());
    for (int i = 0; i < items.size(); ++i) {
        QCOMPARE(items.at(i).text, texts.at(i));
        QCOMPARE(!items.at(i).icon.isNull(), icons.at(i));
        QCOMPARE(items.at(i).data, data.at(i));
    }
}

void tst_GridComboEditors::chooseFromCellList_data()
{
    // An expectedCurrent of -1 means that no item is selected, and a choose of -1 ends the test
    // after the loading checks. Every other row chooses an index different from the current one,
    // since QComboBox reports only a change of index.
    QTest::addColumn<QVariant>("list");
    QTest::addColumn<QVariant>("cellValue");
    QTest::addColumn<int>("expectedCount");
    QTest::addColumn<int>("expectedCurrent");
    QTest::addColumn<int>("choose");
    QTest::addColumn<QVariant>("written");

    // "red" stands at 0 and 2, and the later match wins, so the first row starts at index 2.
    const QStringList strings{"red", "green", "red", "blue"};
    QTest::newRow("strings: last equal is current") << QVariant(strings) << QVariant(QStringLiteral("red")) << 4 << 2
                                                    << 3 << QVariant(QStringLiteral("blue"));
    QTest::newRow("strings: value in no item") << QVariant(strings) << QVariant(QStringLiteral("pink")) << 4 << -1 << 1
                                               << QVariant(QStringLiteral("green"));
    const QVariantList elements{QStringLiteral("zero"), QStringLiteral("one"), QStringLiteral("two")};
    // Cells hold positions for this kind of list: 1 selects "one", and choosing the third item
    // writes the number 2, not the text "two".
    QTest::newRow("variant list writes positions") << QVariant(elements) << QVariant(1) << 3 << 1 << 2 << QVariant(2);
    // A cell value of 2.0 still matches position 2, so the match does not depend on the number
    // type.
    QTest::newRow("variant list, value as double") << QVariant(elements) << QVariant(2.0) << 3 << 2 << 0 << QVariant(0);
    // QVariantMap sorts by key, which gives high 0, low 1, pic 2 and void 3. A cell value of 1
    // therefore selects "low", and choosing index 0 writes the value 3 of "high".
    QVariantMap map;
    map.insert(QStringLiteral("high"), 3);
    map.insert(QStringLiteral("low"), 1);
    map.insert(QStringLiteral("pic"), QVariant::fromValue(swatch(Qt::green)));
    map.insert(QStringLiteral("void"), QVariant());
    QTest::newRow("map writes values") << QVariant(map) << QVariant(1) << 4 << 1 << 0 << QVariant(3);
    QTest::newRow("map picture writes key") << QVariant(map) << QVariant(3) << 4 << 0 << 2
                                            << QVariant(QStringLiteral("pic"));
    // Two different threes meet here: the cell starts at 3, the value of "high", and the choice of
    // "void" writes 3, its position. The test still expects the editor to be modified, so that
    // state follows the choice and not a comparison of values.
    QTest::newRow("map null value writes index") << QVariant(map) << QVariant(3) << 4 << 0 << 3 << QVariant(3);
    // With a null or a bool in the cell the list is not even loaded, hence the count of 0 despite
    // four strings in the role.
    QTest::newRow("null cell: nothing loaded") << QVariant(strings) << QVariant() << 0 << -1 << -1 << QVariant();
    QTest::newRow("bool cell: nothing loaded") << QVariant(strings) << QVariant(true) << 0 << -1 << -1 << QVariant();
}

void tst_GridComboEditors::chooseFromCellList()
{
    QFETCH(QVariant, list);
    QFETCH(QVariant, cellValue);
    QFETCH(int, expectedCount);
    QFETCH(int, expectedCurrent);
    QFETCH(int, choose);
    QFETCH(QVariant, written);

    EditorFixture f;
    f.model.item(0)->setData(list, Zarvel::ComboBoxRole);
    f.model.item(0)->setData(cellValue, Qt::EditRole);
    auto *repository = new GridComboBoxEditorRepository();
    // The raw pointer stays for calling the repository, and this one owns it. Locals are destroyed
    // in reverse order, so the editor goes before its repository and the repository before the
    // fixture; keep that order in new tests.
    std::unique_ptr<GridEditorRepository> owner(repository);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    f.open(editor.get());

    QComboBox *box = comboOf(editor.get());
    QVERIFY(box != nullptr);
    QCOMPARE(box->count(), expectedCount);
    QCOMPARE(box->currentIndex(), expectedCurrent);
    // Filling the box and selecting the cell's item must not count as an edit.
    QVERIFY(!editor->isContextModified());
    if (choose < 0)
        return;
    box->setCurrentIndex(choose);
    QVERIFY(editor->isContextModified());
    QCOMPARE(editor->getEditingValue(), written);
    QVERIFY(f.post(editor.get()));
    QCOMPARE(f.model.data(f.site.index, Qt::EditRole), written);
    // A successful post clears the modified state, so the same choice is not pending any more.
    QVERIFY(!editor->isContextModified());
}

void tst_GridComboEditors::unsupportedListKeepsItems()
{
    EditorFixture f;
    f.model.item(0)->setData(QStringList{"a", "b"}, Zarvel::ComboBoxRole);
    f.model.item(0)->setData(QStringLiteral("b"), Qt::EditRole);
    auto *repository = new GridComboBoxEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    f.open(editor.get());
    QComboBox *box = comboOf(editor.get());
    QCOMPARE(box->currentIndex(), 1);
    // The model now answers a plain string: the earlier items and the
    // current one stay.
    f.model.item(0)->setData(QStringLiteral("a|b|c"), Zarvel::ComboBoxRole);
    // "a" is item 0 of the earlier list, yet index 1 is expected to stay: when the list is
    // refused, the new value is not looked up in the old items either.
    editor->updateContext(QVariant(QStringLiteral("a")));
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->currentIndex(), 1);
    QVERIFY(!editor->isContextModified());
}

void tst_GridComboEditors::writesOfTheEditorAreNoEdits()
{
    EditorFixture f;
    f.model.item(0)->setData(QStringList{"a", "b", "c"}, Zarvel::ComboBoxRole);
    f.model.item(0)->setData(QStringLiteral("c"), Qt::EditRole);
    auto *repository = new GridComboBoxEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    f.open(editor.get());
    // The spy starts after the editor has opened, so only signals caused by the reloads below are
    // counted.
    QSignalSpy modifying(f.view, &GridViewBase::editorModifying);
    // Reloads rebuild the list and move the current item; none is a user edit.
    editor->updateContext(QVariant(QStringLiteral("a")));
    QCOMPARE(comboOf(editor.get())->currentIndex(), 0);
    editor->updateContext(QVariant(QStringLiteral("b")));
    QCOMPARE(comboOf(editor.get())->currentIndex(), 1);
    // Reloading moves the index from 2 to 0 and then to 1, and QComboBox signals each move. The
    // signal count, the modified state and the site's invalidation count all have to stay
    // untouched by that.
    QCOMPARE(modifying.count(), 0);
    QVERIFY(!editor->isContextModified());
    QCOMPARE(f.site.invalidations, 0);
}

void tst_GridComboEditors::editableComboTakesCellAlignmentAndValidator()
{
    EditorFixture f;
    f.site.alignment = Qt::AlignRight | Qt::AlignVCenter;
    auto *repository = new GridComboBoxEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    // Declared before the editor, so it outlives the box that points to it; the check below
    // expects this very object, not a copy.
    QIntValidator validator(0, 9);
    repository->setValidator(&validator);
    // A QComboBox keeps its validator in its line edit, so the validator takes effect only when
    // the box is editable.
    repository->setComboBoxEditable(true);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    f.open(editor.get());
    QComboBox *box = comboOf(editor.get());
    QVERIFY(box->isEditable());
    QVERIFY(box->lineEdit() != nullptr);
    QCOMPARE(box->lineEdit()->alignment(), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(box->validator(), &validator);
    // Leaving edit mode gives the widget away; the next opening reads the
    // setting again.
    editor->setEditMode(false);
    QVERIFY(editor->getCellWidget() == nullptr);
    // The same editor object is kept, which shows that the setting is read at each opening and not
    // once when the editor is made.
    repository->setComboBoxEditable(false);
    f.open(editor.get());
    QVERIFY(!comboOf(editor.get())->isEditable());
}

void tst_GridComboEditors::newRowListDefault()
{
    EditorFixture f;
    f.binding->setAutoValue(true);
    auto *repository = new GridComboBoxEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    // The list default reaches even an auto-value binding; the value
    // defaults do not.
    QCOMPARE(f.binding->defaultValue(Qt::ItemDataRole(Zarvel::ComboBoxRole)), QVariant(QStringList()));
    // Has to be checked before a default is set below, while the binding holds only what making
    // the editor gave it.
    QVERIFY(!f.binding->defaultValue(Qt::EditRole).isValid());

    // A cell outside the model (a new row) takes its list from the default.
    repository->setDefaultValue(QVariant(QStringList{"n1", "n2"}), Qt::ItemDataRole(Zarvel::ComboBoxRole));
    // An invalid index stands for a cell that has no model row yet, so no list can come from the
    // model.
    f.site.index = QModelIndex();
    editor->setEditMode(true);
    // 0 is not null, so the list is loaded, but it equals neither "n1" nor "n2", which leaves two
    // items and no current one.
    editor->updateContext(QVariant(0));
    QCOMPARE(comboOf(editor.get())->count(), 2);
    QCOMPARE(comboOf(editor.get())->currentIndex(), -1);
}

void tst_GridComboEditors::lookupChoice_data()
{
    // A foreignKeyColumn of -1 means that the cell holds lookup row numbers instead of keys. The
    // lookup rows 0, 1 and 2 have the keys 10, 20 and 30.
    QTest::addColumn<int>("foreignKeyColumn");
    QTest::addColumn<QVariant>("cellValue");
    QTest::addColumn<int>("expectedCurrent");
    QTest::addColumn<int>("choose");
    QTest::addColumn<QVariant>("written");
    QTest::addColumn<bool>("userData");

    // Key 20 is found in row 1, and choosing row 2 writes its key 30, not the row number.
    QTest::newRow("key column") << 0 << QVariant(20) << 1 << 2 << QVariant(30) << false;
    QTest::newRow("key absent") << 0 << QVariant(25) << -1 << 0 << QVariant(10) << false;
    QTest::newRow("row numbers") << -1 << QVariant(2) << 2 << 0 << QVariant(0) << false;
    // The cell value 1 is still read as a row number, but the chosen row 2 carries user data,
    // which is written in place of the 2.
    QTest::newRow("row numbers, user data") << -1 << QVariant(1) << 1 << 2
                                            << QVariant(QStringLiteral("user-thirty")) << true;
}

void tst_GridComboEditors::lookupChoice()
{
    QFETCH(int, foreignKeyColumn);
    QFETCH(QVariant, cellValue);
    QFETCH(int, expectedCurrent);
    QFETCH(int, choose);
    QFETCH(QVariant, written);
    QFETCH(bool, userData);

    EditorFixture f;
    QStandardItemModel lookup;
    fillLookup(lookup);
    // Only row 2 gets user data, and it goes on the name column, the one the box displays.
    if (userData)
        lookup.item(2, 1)->setData(QStringLiteral("user-thirty"), Qt::UserRole);
    f.binding->setRelationModel(&lookup);
    f.binding->setRelationMode(GridModelDataBinding::Relation);
    f.binding->setForeignKey(foreignKeyColumn);
    // The box shows the names from column 1, while the value may come from the key in column 0.
    f.binding->setRoleMapping(Qt::DisplayRole, 1);
    f.model.item(0)->setData(cellValue, Qt::EditRole);

    auto *repository = new GridComboBoxEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    f.open(editor.get());
    QComboBox *box = comboOf(editor.get());
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->currentIndex(), expectedCurrent);
    if (expectedCurrent >= 0)
        QCOMPARE(box->currentText(), lookup.item(expectedCurrent, 1)->text());
    box->setCurrentIndex(choose);
    QCOMPARE(editor->getEditingValue(), written);
    QVERIFY(f.post(editor.get()));
    QCOMPARE(f.model.data(f.site.index, Qt::EditRole), written);
    // The lookup model is shown, never changed.
    QCOMPARE(lookup.rowCount(), 3);
}

void tst_GridComboEditors::lookupModelDeletedWhileShown()
{
    EditorFixture f;
    // Held by a pointer so that the model can be destroyed in the middle of the test, while the
    // box still shows it.
    auto lookup = std::make_unique<QStandardItemModel>();
    fillLookup(*lookup);
    f.binding->setRelationModel(lookup.get());
    f.binding->setRelationMode(GridModelDataBinding::Relation);
    f.binding->setForeignKey(0);
    f.binding->setRoleMapping(Qt::DisplayRole, 1);
    f.model.item(0)->setData(20, Qt::EditRole);
    auto *repository = new GridComboBoxEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    // QWidget::repaint does nothing on a hidden widget, so the grid and the box both have to be
    // visible for the repaint below to paint at all.
    f.grid.show();
    f.open(editor.get());
    QComboBox *box = comboOf(editor.get());
    box->show();
    QCOMPARE(box->currentIndex(), 1);
    lookup.reset();
    // Painting, reloading and choosing after the model went must not touch it.
    box->repaint();
    // What the box shows after this is not checked; the test asks only that reload, choice and
    // post get through without the model.
    editor->updateContext(QVariant(10));
    box->setCurrentIndex(-1);
    QVERIFY(f.post(editor.get()));
}

void tst_GridComboEditors::lookupNeverClearedByALaterList()
{
    EditorFixture f;
    QStandardItemModel lookup;
    fillLookup(lookup);
    f.binding->setRelationModel(&lookup);
    f.binding->setRelationMode(GridModelDataBinding::Relation);
    f.binding->setForeignKey(0);
    f.model.item(0)->setData(10, Qt::EditRole);
    // The cell has its own list as well, but the lookup takes precedence: 10 selects row 0 by key,
    // whereas it matches neither "p" nor "q".
    f.model.item(0)->setData(QStringList{"p", "q"}, Zarvel::ComboBoxRole);
    auto *repository = new GridComboBoxEditorRepository();
    std::unique_ptr<GridEditorRepository> owner(repository);
    std::unique_ptr<GridEditorBase> editor(f.make(repository));
    f.open(editor.get());
    QCOMPARE(comboOf(editor.get())->currentIndex(), 0);
    // The host drops the lookup while the editor is open: the cell's own
    // list is loaded without emptying the lookup model.
    f.binding->setRelationMode(GridModelDataBinding::NoRelation);
    editor->updateContext(QVariant(QStringLiteral("q")));
    // QComboBox::clear removes the rows of whatever model is set. Three remaining rows mean the
    // box had left the lookup model before its items were emptied.
    QCOMPARE(lookup.rowCount(), 3);
    QCOMPARE(comboOf(editor.get())->count(), 2);
    QCOMPARE(comboOf(editor.get())->currentIndex(), 1);
}

void tst_GridComboEditors::textComboRoundTripAndCancel()
{
    QWidget host;
    auto *box = new TextComboBox(&host);
    host.show();
    QSignalSpy changed(box, &CustomComboBox::dataChanged);
    // Newline, tab and tags have to come back unchanged, because outside HTML mode the text is not
    // interpreted.
    const QString text = QStringLiteral("line one\nline two\t<b>not bold</b>");
    box->setText(text);
    QCOMPARE(box->text(), text);
    QVERIFY(!box->isModified());

    box->showPopup();
    QVERIFY(box->isPopupVisible());
    EditorPopup *popup = box->popup();
    // OK stays disabled until the text is edited, so an untouched popup offers nothing to commit.
    QVERIFY(!popup->okButton()->isEnabled());
    QTest::keyClicks(box->textEdit(), QStringLiteral("xyz"));
    QVERIFY(box->isModified());
    saveGrab(popup, QStringLiteral("text-popup"));
    QVERIFY(popup->okButton()->isEnabled());
    // Cancel has to do four things together: close the popup, restore the text from before the
    // opening, clear the modified state and send no dataChanged.
    popup->cancelClick();
    QVERIFY(!box->isPopupVisible());
    QCOMPARE(box->text(), text);
    QVERIFY(!box->isModified());
    QCOMPARE(changed.count(), 0);
}

void tst_GridComboEditors::textComboCommitsOnceOnOutsideClose()
{
    QWidget host;
    auto *box = new TextComboBox(&host);
    host.show();
    QSignalSpy changed(box, &CustomComboBox::dataChanged);
    box->setText(QStringLiteral("start"));
    box->showPopup();
    // Setting the text from code while the popup is open counts as an edit, just like typing.
    box->textEdit()->setPlainText(QStringLiteral("changed"));
    // A click outside a Qt::Popup window closes it.
    box->popup()->close();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(box->text(), QStringLiteral("changed"));
    // Opening and closing again without a change: the flag is still set
    // until the owner loads a value, so the box commits again; after a
    // load it does not.
    box->setText(box->text());
    box->showPopup();
    box->popup()->okClick();
    // The setText call above cleared the modified state, so even an explicit OK commits nothing
    // and the count stays at 1.
    QCOMPARE(changed.count(), 1);
}

void tst_GridComboEditors::textComboHtmlText()
{
    TextComboBox box;
    // The mode has to be set before the text, so that the tags are parsed and not shown as
    // characters.
    box.setHTML(true);
    box.setText(QStringLiteral("<p>a <b>bold</b> word</p>"));
    QCOMPARE(box.textEdit()->toPlainText(), QStringLiteral("a bold word"));
    // Qt writes bold text back as a font-weight style and not as the original tag, so the test
    // looks for the style.
    QVERIFY(box.text().contains(QStringLiteral("font-weight")));
    // The saved state is HTML too: Cancel brings the bold back.
    box.showPopup();
    // Plain text drops the formatting, so the bold found after Cancel can only come from the saved
    // state.
    box.textEdit()->setPlainText(QStringLiteral("plain"));
    static_cast<CustomComboBoxPopup *>(box.popup())->cancelClick();
    QVERIFY(box.text().contains(QStringLiteral("font-weight")));
    QCOMPARE(box.textEdit()->toPlainText(), QStringLiteral("a bold word"));
}

void tst_GridComboEditors::popupKeysAndButtons_data()
{
    // Opening and accepting are separate outcomes: Ctrl+Space and a bare Down are consumed without
    // opening the popup, while a letter is left unaccepted.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true << true;
    QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier) << true << true;
    QTest::newRow("ctrl+space") << int(Qt::Key_Space) << int(Qt::ControlModifier) << false << true;
    QTest::newRow("alt+down") << int(Qt::Key_Down) << int(Qt::AltModifier) << true << true;
    QTest::newRow("down") << int(Qt::Key_Down) << int(Qt::NoModifier) << false << true;
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false << false;
}

void tst_GridComboEditors::popupKeysAndButtons()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, opens);
    QFETCH(bool, accepted);

    QWidget host;
    auto *box = new TextComboBox(&host);
    box->setPopupButtons(EditorPopup::OkButton | EditorPopup::CancelButton);
    host.show();
    QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    // sendEvent delivers at once and leaves the event with the caller, so its accepted flag can be
    // read afterwards. An ignored key goes on to the host, which ignores it too, so the flag ends
    // up false for the letter.
    QApplication::sendEvent(box, &event);
    QCOMPARE(event.isAccepted(), accepted);
    QCOMPARE(box->isPopupVisible(), opens);
    if (!opens)
        return;
    EditorPopup *popup = box->popup();
    // isVisibleTo asks whether the button would show when the popup does, which tests the choice
    // of buttons rather than the state of the window.
    QVERIFY(popup->okButton()->isVisibleTo(popup));
    QVERIFY(popup->cancelButton()->isVisibleTo(popup));
    QVERIFY(!popup->crossButton()->isVisibleTo(popup));
    QVERIFY(box->textEdit()->isVisibleTo(popup));
    // Once open, the popup is the parent of the text edit, so the edit takes its place and
    // visibility from there.
    QCOMPARE(box->textEdit()->parentWidget(), popup);
}

void tst_GridComboEditors::popupStaysUnderTheBox_data()
{
    QTest::addColumn<int>("direction");
    QTest::newRow("left to right") << int(Qt::LeftToRight);
    QTest::newRow("right to left") << int(Qt::RightToLeft);
}

void tst_GridComboEditors::popupStaysUnderTheBox()
{
    QFETCH(int, direction);
    const bool rightToLeft = direction == int(Qt::RightToLeft);
    QWidget host;
    host.setLayoutDirection(Qt::LayoutDirection(direction));
    auto *box = new TextComboBox(&host);
    // The box is only 60 wide, well under the popup's minimum of at least 150, so the popup has to
    // stick out on one side. That makes the choice of edge for each direction visible.
    box->setGeometry(100, 10, 60, 22);
    host.resize(200, 100);
    host.show();
    box->showPopup();
    EditorPopup *popup = box->popup();
    const QPoint origin = box->mapToGlobal(QPoint(0, 0));
    // QRect::right is the last column inside the rectangle, which explains the -1 below: a box
    // starting at global x 100 with width 60 ends at 159.
    QCOMPARE(popup->geometry().top(), origin.y() + box->height());
    // Flush with the box's leading edge, mirrored right to left.
    if (rightToLeft)
        QCOMPARE(popup->geometry().right(), origin.x() + box->width() - 1);
    else
        QCOMPARE(popup->geometry().left(), origin.x());
    // Never narrower than its minimum, even under a narrow box.
    QCOMPARE(popup->width(), qMax(box->width(), popup->minimumWidth()));
    QVERIFY(popup->width() >= 150);

    // Near the bottom of the screen only the height is cut.
    popup->hide();
    const QRect screen = zvl_screenGeometry(origin, box);
    // The host's top goes 200 pixels above the bottom of the screen. The box ends 10 + 22 = 32
    // pixels further down, which leaves about 168 for the popup.
    host.move(host.x(), screen.bottom() - 200);
    // Lets the window move take effect before the popup is placed from the box's global position.
    QCoreApplication::processEvents();
    box->showPopup();
    const QPoint lowered = box->mapToGlobal(QPoint(0, box->height()));
    QCOMPARE(popup->geometry().top(), lowered.y());
    if (!rightToLeft)
        QCOMPARE(popup->geometry().left(), lowered.x());
    // Confirms that the popup really wants more room than is left; otherwise the next check would
    // pass without any cut.
    QVERIFY(popup->sizeHint().height() > screen.bottom() - lowered.y());
    QVERIFY(popup->geometry().bottom() <= screen.bottom());
}

void tst_GridComboEditors::popupRollsOutWhenMenusAnimate()
{
    // Effects are settings of the whole application, so both values are kept and put back for the
    // tests that follow.
    const bool wasEnabled = QApplication::isEffectEnabled(Qt::UI_FadeMenu);
    const bool general = QApplication::isEffectEnabled(Qt::UI_General);
    // Qt reports a single effect as enabled only while the general switch is on too, so both have
    // to be set.
    QApplication::setEffectEnabled(Qt::UI_General, true);
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, true);
    QVERIFY(QApplication::isEffectEnabled(Qt::UI_FadeMenu));
    QWidget host;
    auto *box = new TextComboBox(&host);
    host.show();
    box->showPopup();
    EditorPopup *popup = box->popup();
    // Starts as a sliver under the box and ends whole, unmasked.
    QVERIFY(!popup->mask().isEmpty());
    // An empty mask means the widget shows whole, and its height of 0 would pass this check as
    // well. Only together with the check above does it prove that the popup is partly rolled out.
    QVERIFY(popup->mask().boundingRect().height() < popup->height());
    // The macro runs the event loop while it waits, which gives the animation the chance to
    // advance to its end.
    QTRY_VERIFY(popup->mask().isEmpty());
    QVERIFY(popup->isVisible());
    // Closed half way: the next opening starts over.
    popup->hide();
    box->showPopup();
    QVERIFY(popup->mask().boundingRect().height() < popup->height());
    popup->hide();
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, wasEnabled);
    QApplication::setEffectEnabled(Qt::UI_General, general);

    // Without the effect the popup shows whole at once.
    if (!wasEnabled) {
        // The original settings are back by now, so this part runs only where the menu effect was
        // off before the test.
        box->showPopup();
        QVERIFY(popup->mask().isEmpty());
    }
}

void tst_GridComboEditors::arrowPressOpens_data()
{
    QTest::addColumn<int>("direction");
    QTest::newRow("left to right") << int(Qt::LeftToRight);
    QTest::newRow("right to left") << int(Qt::RightToLeft);
}

void tst_GridComboEditors::arrowPressOpens()
{
    QFETCH(int, direction);
    QWidget host;
    host.setLayoutDirection(Qt::LayoutDirection(direction));
    auto *box = new TextComboBox(&host);
    box->setGeometry(0, 0, 160, 24);
    host.show();
    QStyleOptionComboBox option;
    // Copies the box's rectangle and layout direction, so the style returns the arrow already
    // mirrored for right to left.
    option.initFrom(box);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    QVERIFY(arrow.isValid() && field.isValid());
    // The arrow sits at the trailing edge: mirrored for right to left.
    QCOMPARE(arrow.center().x() > field.center().x(), direction == int(Qt::LeftToRight));

    // The presses that must not open the popup come first, as the last one leaves it open. Both
    // the place and the button count: a left press in the field and a right press on the arrow do
    // nothing.
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, field.center());
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, field.center());
    QVERIFY(!box->isPopupVisible());
    QTest::mousePress(box, Qt::RightButton, Qt::NoModifier, arrow.center());
    QVERIFY(!box->isPopupVisible());
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, arrow.center());
    QVERIFY(box->isPopupVisible());
}

void tst_GridComboEditors::comboDeletedWhilePopupOpen()
{
    // The box itself, with its popup open and modified.
    {
        QWidget host;
        auto *box = new TextComboBox(&host);
        host.show();
        int commits = 0;
        QObject::connect(box, &CustomComboBox::dataChanged, &host, [&] { ++commits; });
        box->showPopup();
        box->textEdit()->setPlainText(QStringLiteral("typed"));
        // QPointer turns null when its object is destroyed, which shows that deleting the box
        // takes the open popup with it.
        QPointer<EditorPopup> popup = box->popup();
        delete box;
        QVERIFY(popup == nullptr);
        // Deleting a box with a modified open popup may commit the text or drop it, but must not
        // commit it twice.
        QVERIFY(commits <= 1);
    }
    // The editor that owns the box leaves edit mode, then is deleted,
    // while the popup is open.
    {
        EditorFixture f;
        f.model.item(0)->setData(QStringList{"a", "b"}, Zarvel::ComboBoxRole);
        auto *repository = new GridComboBoxEditorRepository();
        std::unique_ptr<GridEditorRepository> owner(repository);
        std::unique_ptr<GridEditorBase> editor(f.make(repository));
        f.grid.show();
        f.open(editor.get());
        QComboBox *box = comboOf(editor.get());
        box->show();
        box->showPopup();
        editor.reset();
        // Runs pending deleteLater calls now, while the fixture still exists; without a running
        // event loop they would not happen inside this block.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The host widget goes first, the editor later.
    {
        EditorFixture f;
        auto *repository = new GridComboBoxEditorRepository();
        std::unique_ptr<GridEditorRepository> owner(repository);
        std::unique_ptr<GridEditorBase> editor(f.make(repository));
        auto host = std::make_unique<QWidget>();
        // The site's host is replaced before opening, so the cell widget is created under it and
        // is destroyed along with it.
        f.site.host = host.get();
        f.open(editor.get());
        QVERIFY(editor->getCellWidget() != nullptr);
        host.reset();
        QVERIFY(editor->getCellWidget() == nullptr);
        // Leaving edit mode has to cope with a widget that is already gone.
        editor->setEditMode(false);
    }
}

void tst_GridComboEditors::innerWidgetOfUnopenedComboIsFreed()
{
    // Declared outside the block so that it can be checked after the box is destroyed.
    QPointer<QTextEdit> edit;
    {
        TextComboBox box;
        edit = box.textEdit();
        QVERIFY(edit != nullptr);
        // Before the first opening the text edit exists but stays hidden. No popup has been shown
        // to take it over, so this covers the case where the box alone must see to its release.
        QVERIFY(!edit->isVisible());
    }
    QVERIFY(edit == nullptr);
}

// The test class with Q_OBJECT is defined in this source and not in a header, so its generated moc
// code has to be included at the end.
QTEST_MAIN(tst_GridComboEditors)
#include "tst_gridcomboeditors.moc"
