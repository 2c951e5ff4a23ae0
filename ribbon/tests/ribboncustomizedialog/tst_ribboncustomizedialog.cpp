// SPDX-License-Identifier: MIT
#include "customizefixture.h"

#include <ribbonbar_p.h>
#include <ribbonbarcustomizepage.h>
#include <ribboncustomizepages_p.h>
#include <ribboncustomizedialog.h>
#include <ribboncustomizedialog_p.h>
#include <ribbonquickaccessbarcustomizepage.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtranslator.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qdialogbuttonbox.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlayout.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qlistwidget.h>
#include <QtWidgets/qmessagebox.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qtreewidget.h>

// A host page: records the calls the dialog makes, and whether the manager
// had already been cleared when "rejected" came.
class RecordingPage : public QWidget
{
    Q_OBJECT
public:
    // With no manager given, rejected() logs "manager clean", because the null test in it comes
    // first. Pass the fixture's manager where the difference between clean and dirty matters.
    explicit RecordingPage(RibbonCustomizeManager *manager = nullptr) : m_manager(manager) {}
    // Entries stay in the order of the calls, so comparing the whole list checks both the number
    // of calls and their sequence.
    QStringList calls;
    RibbonCustomizeManager *m_manager;
Q_SIGNALS:
    // The dialog listens for this signal by name and signature, so a host page needs no common
    // base class beyond QWidget.
    void modified();
public Q_SLOTS:
    void accepted() { calls << "accepted"; }
    void rejected()
    {
        // isModified() is read at the moment of the call, not later. The logged word therefore
        // shows whether the manager's edits were already thrown away when the dialog told its
        // pages.
        calls << QStringLiteral("rejected, manager %1").arg(m_manager && m_manager->isModified() ? "dirty" : "clean");
    }
};

// Answers every modal box of the dialog; never blocks.
struct ModalAnswer
{
    // Holds one entry per box: its object name, with "message" appended for a QMessageBox. A box
    // with a name field adds a second entry, the text the field had on opening.
    QStringList seen;
    // A null string, the default, leaves the name field as the dialog filled it. An empty but
    // non-null string would be written into the field.
    QString renameTo;
    // What the dialog code gets back as the result of the box. It is read on each call, so a test
    // may change it between two clicks.
    int result = QDialog::Accepted;
    // The hook captures this object by address, so it has to stay in place for as long as the hook
    // is installed. The tests keep it as a local for the length of the test.
    ModalAnswer()
    {
        zvl_setCustomizeModalHook([this](QDialog *dialog) {
            seen << dialog->objectName() + (qobject_cast<QMessageBox *>(dialog) ? "message" : "");
            // A box without such a field, for instance the warning, yields null here and leaves a
            // single entry in the log.
            if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditName"))) {
                // Logged before the replacement below, so the entry is the title offered to the
                // user and not the new one.
                seen << edit->text();
                if (!renameTo.isNull())
                    edit->setText(renameTo);
            }
            return result;
        });
    }
    // Takes the hook out again, since it would otherwise call into a destroyed object when a later
    // test opens a box.
    ~ModalAnswer() { zvl_setCustomizeModalHook({}); }
};

// findChild() searches the whole dialog and returns one button box, so this relies on the dialog's
// own box being the one found. The result is null for a standard button the box does not have, and
// callers use it unchecked.
static QPushButton *button(RibbonCustomizeDialog *dialog, QDialogButtonBox::StandardButton which)
{
    return dialog->findChild<QDialogButtonBox *>()->button(which);
}

// Builds one digit per name, in the order given: with add, remove, up and down as names, "1101"
// means that only up is disabled.
static QString buttonStates(QWidget *page, const QStringList &names)
{
    QString s;
    for (const QString &name : names) {
        auto *b = page->findChild<QAbstractButton *>(name);
        // A button that cannot be found counts as "0", just like a disabled one, so a misspelt
        // name shows up only where "1" is expected.
        s += b && b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    }
    return s;
}

// Gives the shown texts from top to bottom, so a comparison covers the number of rows and their
// order as well.
static QStringList rows(QListWidget *list)
{
    QStringList r;
    for (int i = 0; i < list->count(); ++i)
        r << list->item(i)->text();
    return r;
}

// "Page|Group|Command" path of a ribbon tree row.
static QTreeWidgetItem *findRow(QTreeWidget *tree, const QStringList &path)
{
    // Null stands for the invisible root. For { "Home", "Font" } the first pass searches the
    // top-level rows and the second the children of "Home". An empty path therefore returns null.
    QTreeWidgetItem *row = nullptr;
    for (const QString &part : path) {
        const int count = row ? row->childCount() : tree->topLevelItemCount();
        QTreeWidgetItem *next = nullptr;
        // The loop stops at the first match, so of two siblings with the same text the upper one
        // is returned.
        for (int i = 0; i < count && !next; ++i) {
            QTreeWidgetItem *candidate = row ? row->child(i) : tree->topLevelItem(i);
            // The whole shown text has to match, including a suffix: a page made by the user is
            // found as "Mine (Custom)", not as "Mine".
            if (candidate->text(0) == part)
                next = candidate;
        }
        // One missing part ends the search with null. setCurrentItem() accepts that null quietly,
        // so a wrong path surfaces only in a later check.
        if (!next)
            return nullptr;
        row = next;
    }
    return row;
}

// Flattens the tree to one string per page, such as "Home: Clipboard[Cut|Copy|Paste],
// Font[Bold|Italic]". A page without groups gives its title followed by a colon and a space, and a
// group without commands gives empty brackets.
static QStringList treeText(QTreeWidget *tree)
{
    QStringList result;
    for (int p = 0; p < tree->topLevelItemCount(); ++p) {
        QTreeWidgetItem *page = tree->topLevelItem(p);
        QStringList groups;
        for (int g = 0; g < page->childCount(); ++g) {
            QStringList commands;
            for (int c = 0; c < page->child(g)->childCount(); ++c)
                commands << page->child(g)->child(c)->text(0);
            groups << page->child(g)->text(0) + '[' + commands.join('|') + ']';
        }
        result << page->text(0) + ": " + groups.join(", ");
    }
    return result;
}

// Returns an empty array when the manager reports failure, so callers have to check for that
// before they load the bytes elsewhere.
static QByteArray save(RibbonCustomizeManager *manager)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return manager->saveStateToDevice(&buffer) ? buffer.data() : QByteArray();
}

// Qt Test runs the private slots in the order of declaration, and a slot ending in _data supplies
// the rows for the slot of the same name. Each test builds its own CustomizeFixture. The modal
// hook and the loaded language are not part of a fixture, so the tests that set them put them back
// at their end.
class tst_RibbonCustomizeDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dialogCommitAndDiscard();
    void pageList();
    void quickAccessSort_data();
    void quickAccessSort();
    void quickAccessEdits();
    void quickAccessPositionAndBlankEntries();
    void ribbonButtonStates_data();
    void ribbonButtonStates();
    void ribbonEdits();
    void addCommand();
    void endToEnd();
    void cancelLeavesRibbon();
    void barDeletedWhileOpen();
    void commandDeletedWhileShown();
    void deletedInsideModalBox_data();
    void deletedInsideModalBox();
    void groupDeletedWhileShown();
    void showCustomizeDialogDoesNotBlock();
    void lookGerman();
    void commandsOfferedByDefault();
    void captionDelegate();
    void pageListShowsWholeTitles();
};

// Drives the dialog with nothing but a recording page. A dialog built directly starts without
// pages, so the button states here depend on that page's signal and on the manager alone.
void tst_RibbonCustomizeDialog::dialogCommitAndDiscard()
{
    CustomizeFixture f;
    RibbonCustomizeDialog dialog(f.bar.get());
    // Created with new and not deleted here, because addPage() places it in a wrapper widget
    // inside the dialog.
    auto *page = new RecordingPage(f.manager);
    dialog.addPage(page);
    dialog.show();
    // Nothing has been edited, so there is nothing to commit, while Cancel has to work at any
    // time.
    QVERIFY(!button(&dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(!button(&dialog, QDialogButtonBox::Apply)->isEnabled());
    QVERIFY(button(&dialog, QDialogButtonBox::Cancel)->isEnabled());

    Q_EMIT page->modified();
    QVERIFY(button(&dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(button(&dialog, QDialogButtonBox::Apply)->isEnabled());
    button(&dialog, QDialogButtonBox::Apply)->click();
    // Apply reaches the page exactly once and, unlike Cancel below, leaves the dialog open with Ok
    // and Apply switched off again.
    QCOMPARE(page->calls, QStringList { "accepted" });
    QVERIFY(!button(&dialog, QDialogButtonBox::Ok)->isEnabled());
    QVERIFY(dialog.isVisible());

    // A manager edit alone enables them too.
    f.manager->movePage(0, 1);
    QVERIFY(button(&dialog, QDialogButtonBox::Apply)->isEnabled());
    Q_EMIT page->modified();
    button(&dialog, QDialogButtonBox::Cancel)->click();
    // The last entry fixes an order: the manager's edits are discarded first and the pages told
    // afterwards. In the opposite order the page would have logged "dirty", since movePage() was
    // still pending.
    QCOMPARE(page->calls, (QStringList { "accepted", "rejected, manager clean" }));
    QVERIFY(!dialog.isVisible());
    // The page moved through the manager is back in first place, so Cancel undid an edit that came
    // from outside the pages.
    QCOMPARE(f.pageTitles(), (QStringList { "&Home", "Insert", "View" }));
}

// Covers the page bookkeeping before the dialog is shown, then what a page switch does to
// visibility, focus and the header.
void tst_RibbonCustomizeDialog::pageList()
{
    CustomizeFixture f;
    RibbonCustomizeDialog dialog(f.bar.get());
    auto *a = new QWidget;
    a->setWindowTitle("A");
    auto *b = new QWidget;
    b->setWindowTitle("B");
    b->setStatusTip("About B");
    auto *focusable = new QLineEdit(b);
    auto *layout = new QVBoxLayout(b);
    layout->addWidget(focusable);
    dialog.addPage(a);
    // B goes in front of A although it is added later, which makes the order B, A and the index of
    // A 1.
    dialog.insertPage(0, b);
    QCOMPARE(dialog.pageCount(), 2);
    QCOMPARE(dialog.pageByIndex(0), b);
    QCOMPARE(dialog.indexOf(a), 1);
    QWidget stranger;
    QCOMPARE(dialog.indexOf(&stranger), -1);
    dialog.setCurrentPageIndex(1);
    // A widget that is no page of the dialog must not change the choice, so A stays current.
    dialog.setCurrentPage(&stranger);
    QCOMPARE(dialog.currentPage(), a);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.currentPage(), a); // a choice made before showing stays
    QVERIFY(a->parentWidget()->isVisible());
    // Keyboard focus arrives only in an active window, so without this the focus check below could
    // not succeed.
    dialog.activateWindow();
    dialog.setCurrentPage(b);
    // Visibility is checked on the parent, because the dialog shows and hides the wrapper around a
    // page and not the page by itself.
    QVERIFY(!a->parentWidget()->isVisible());
    QVERIFY(b->parentWidget()->isVisible());
    // Focus changes with window activation, which the platform may deliver late, so this polls
    // instead of comparing once.
    QTRY_COMPARE(QApplication::focusWidget(), focusable);
    // The cast is unchecked and holds as long as the dialog wraps each page directly in a
    // RibbonCustomizePageWidget.
    auto *wrapper = static_cast<RibbonCustomizePageWidget *>(b->parentWidget());
    // The header's description comes from the page's status tip, which was set before the page was
    // added.
    QCOMPARE(wrapper->descriptionLabel()->text(), QStringLiteral("About B"));
    // Without a window icon the header shows the suite's logo.
    QVERIFY(!wrapper->iconLabel()->pixmap().isNull());
    QCOMPARE(wrapper->iconLabel()->pixmap().size(), QSize(32, 32));
}

void tst_RibbonCustomizeDialog::quickAccessSort_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("expected");
    // Upper case sorts before lower case by character code, A (65), a (97), b (98), so "b", "A",
    // "a" becomes "A", "a", "b". The separator entry stays in front of the sorted commands.
    QTest::newRow("case-sensitive") << QStringList { "b", "A", "a" } << QStringList { "<Separator>", "A", "a", "b" };
    // Equal shown texts: the later one comes first. The icon tells them apart.
    QTest::newRow("mnemonic ignored") << QStringList { "&Open", "Open" } << QStringList { "<Separator>", "Open#1", "Open#0" };
}

// Checks the order of the commands list, including that of two commands which look the same. The
// texts cannot show which of those is which, so the icon colour carries the index.
void tst_RibbonCustomizeDialog::quickAccessSort()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, expected);
    CustomizeFixture f;
    // Each command's icon is a colour whose red channel is its index.
    for (int i = 0; i < texts.size(); ++i) {
        QPixmap pixmap(16, 16);
        pixmap.fill(QColor(i, 0, 0));
        auto *action = new QAction(QIcon(pixmap), texts.at(i), f.bar.get());
        f.manager->addToCategory("Sorted", action);
    }
    RibbonQuickAccessBarCustomizePage page(f.bar.get());
    // The name given to the page carries a mnemonic mark that the manager's category lacks. The
    // commands must be found all the same.
    page.addCustomCategory("&Sorted");
    page.show();
    auto *list = page.findChild<QListWidget *>("commandsList");
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) {
        QString text = list->item(i)->text();
        // The index is added only where the expected text has one. value() returns an empty string
        // past the end, so a surplus row does not read out of range but fails in the comparison.
        if (expected.value(i).contains('#')) {
            const QImage image = list->item(i)->icon().pixmap(16, 16).toImage();
            // The middle of the 16 by 16 icon is sampled, away from its edges. The second "Open"
            // has red 1 and so reads "Open#1".
            text += '#' + QString::number(QColor(image.pixel(8, 8)).red());
        }
        shown << text;
    }
    QCOMPARE(shown, expected);
    QCOMPARE(list->currentRow(), 0);
}

// Walks through add, move, remove and reset. After these steps the visible list is compared with
// the manager's list, because the page has to change both in step.
void tst_RibbonCustomizeDialog::quickAccessEdits()
{
    CustomizeFixture f;
    RibbonQuickAccessBarCustomizePage page(f.bar.get());
    page.addCustomCategory("File");
    page.addSeparatorCategory();
    QSignalSpy modified(&page, &RibbonQuickAccessBarCustomizePage::modified);
    page.show();
    auto *combo = page.findChild<QComboBox *>("comboBoxSourceCategory");
    auto *commands = page.findChild<QListWidget *>("commandsList");
    auto *bar = page.findChild<QListWidget *>("quickAccessBarList");
    QToolBar *qab = f.bar->quickAccessBar();
    const QStringList names { "addButton", "removeButton", "upButton", "downButton" };
    // Reads the pending list from the manager, where a null action stands for a separator. The
    // mark is removed from a returned copy of the text, so the action itself keeps its "&".
    auto mirrored = [&] {
        QStringList r;
        for (QAction *a : f.manager->actionsToolBar(qab))
            r << (a ? a->text().remove('&') : QStringLiteral("<Separator>"));
        return r;
    };
    QCOMPARE(rows(bar), (QStringList { "Save", "<Separator>", "Undo" }));
    QCOMPARE(rows(commands), (QStringList { "<Separator>", "Open...", "Save", "Undo" }));
    // Up is off because the first bar row is current. Add is on because the separator entry is
    // current, and a separator may be added repeatedly.
    QCOMPARE(buttonStates(&page, names), QStringLiteral("1101"));

    // The separator category bounces back.
    combo->setCurrentText("----------");
    QCOMPARE(combo->currentText(), QStringLiteral("File"));
    QCOMPARE(commands->count(), 4);

    // Add a separator twice after row 0, then "Open..." after it.
    page.findChild<QPushButton *>("addButton")->click();
    // After an add the selection moves to the next command, here from row 0 to row 1. The
    // separator therefore has to be selected again before it is added a second time.
    QCOMPARE(commands->currentRow(), 1);
    commands->setCurrentRow(0);
    page.findChild<QPushButton *>("addButton")->click();
    // Each new entry goes below the current bar row and becomes current itself. Two adds starting
    // from row 0 fill rows 1 and 2 and push the old separator to row 3.
    QCOMPARE(mirrored(), (QStringList { "Save", "<Separator>", "<Separator>", "<Separator>", "Undo" }));
    commands->setCurrentRow(1);
    QCOMPARE(buttonStates(&page, names), QStringLiteral("1111"));
    page.findChild<QPushButton *>("addButton")->click();
    QCOMPARE(rows(bar), mirrored());
    // Row 2 was current, so "Open..." lands at row 3, between the two added separators and the
    // original one.
    QCOMPARE(mirrored(), (QStringList { "Save", "<Separator>", "<Separator>", "Open...", "<Separator>", "Undo" }));
    // Save is on the bar already: Add refuses it.
    commands->setCurrentRow(2);
    QCOMPARE(buttonStates(&page, names).at(0), QLatin1Char('0'));

    // Move "Open..." to the top and back down one.
    bar->setCurrentRow(3);
    // Row 3 takes three steps to reach row 0. The moved row has to stay current after each click,
    // or the next click would move another entry.
    for (int i = 0; i < 3; ++i)
        page.findChild<QToolButton *>("upButton")->click();
    QCOMPARE(bar->currentRow(), 0);
    QVERIFY(!page.findChild<QToolButton *>("upButton")->isEnabled());
    page.findChild<QToolButton *>("downButton")->click();
    QCOMPARE(mirrored(), (QStringList { "Save", "Open...", "<Separator>", "<Separator>", "<Separator>", "Undo" }));
    QCOMPARE(rows(bar), mirrored());

    // Removing the last row selects the new last one.
    bar->setCurrentRow(5);
    page.findChild<QPushButton *>("removeButton")->click();
    // Row 5 of six is gone, so no row follows it, and the selection has to fall back to row 4.
    QCOMPARE(bar->currentRow(), 4);
    QCOMPARE(rows(bar), mirrored());
    QCOMPARE(mirrored().size(), 5);
    // A lower bound and not an exact count, so an edit may emit the signal more than once.
    QVERIFY(modified.count() >= 6);

    // Nothing reached the real bar yet; reset goes back to the default.
    QCOMPARE(f.quickAccess(), (QStringList { "&Save", "-", "Undo" }));
    page.findChild<QPushButton *>("pushButtonReset")->click();
    QCOMPARE(mirrored(), (QStringList { "Save", "<Separator>", "Undo" }));
    QCOMPARE(rows(bar), mirrored());
}

void tst_RibbonCustomizeDialog::quickAccessPositionAndBlankEntries()
{
    CustomizeFixture f;
    // A command without a text still has its place in the bar's list: rows
    // and list positions must stay in step around it.
    auto *blank = new QAction(f.bar.get());
    // Given an object name because it has no text by which it could be told apart.
    blank->setObjectName("blank");
    f.bar->quickAccessBar()->addAction(blank);
    f.manager->setDefaultState();
    f.bar->show();
    QVERIFY(!f.bar->quickAccessBar()->isHidden());
    // This dialog belongs to the bar, unlike the ones built on the stack above. It comes with the
    // quick access page at index 0 and the ribbon page at index 1.
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    dialog->setCurrentPageIndex(0);
    dialog->show();
    auto *page = dialog->findChild<RibbonQuickAccessBarCustomizePage *>();
    auto *bar = page->findChild<QListWidget *>("quickAccessBarList");
    // Had the blank command been left out of the list, the count would be one short and later rows
    // would point at the wrong actions.
    QCOMPARE(bar->count(), f.manager->actionsToolBar(f.bar->quickAccessBar()).size());
    // The blank command is last, at row 3 after Save, the separator and Undo. Two steps up bring
    // it to row 1.
    bar->setCurrentRow(bar->count() - 1);
    page->findChild<QToolButton *>("upButton")->click();
    page->findChild<QToolButton *>("upButton")->click();
    QCOMPARE(f.manager->actionsToolBar(f.bar->quickAccessBar()).at(1), blank);

    // The position check box reaches the bar only on Apply.
    page->findChild<QCheckBox *>("checkBoxQATOn")->setChecked(true);
    QCOMPARE(f.bar->quickAccessBarPosition(), RibbonBar::TopPosition);
    QVERIFY(button(dialog, QDialogButtonBox::Apply)->isEnabled());
    button(dialog, QDialogButtonBox::Apply)->click();
    QCOMPARE(f.bar->quickAccessBarPosition(), RibbonBar::BottomPosition);
    // Apply has to carry the new position and the new order together, so the blank command must
    // still be at row 1.
    QCOMPARE(f.manager->actionsToolBar(f.bar->quickAccessBar()).at(1), blank);
    dialog->close();
}

// Page rows are Home, Insert, View and the added Mine. Host pages can be renamed and moved but not
// removed, while host groups can also be removed. Host commands are fixed, and commands in a
// custom group can be removed and moved but not renamed.
void tst_RibbonCustomizeDialog::ribbonButtonStates_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("states"); // remove, rename, up, down
    // Read as remove off, rename on, up off, down on: a host page with nothing above it.
    QTest::newRow("first page") << QStringList { "Home" } << "0101";
    QTest::newRow("middle page") << QStringList { "Insert" } << "0111";
    QTest::newRow("last custom page") << QStringList { "Mine (Custom)" } << "1110";
    QTest::newRow("host group, first") << QStringList { "Home", "Clipboard" } << "1101";
    QTest::newRow("host group, last") << QStringList { "Home", "Font" } << "1110";
    QTest::newRow("host command") << QStringList { "Home", "Clipboard", "Copy" } << "0000";
    // Extra is the sole group of its page, so it can go neither up nor down.
    QTest::newRow("custom group") << QStringList { "Mine (Custom)", "Extra (Custom)" } << "1100";
    QTest::newRow("custom command, first") << QStringList { "Mine (Custom)", "Extra (Custom)", "Cut" } << "1001";
    QTest::newRow("custom command, last") << QStringList { "Mine (Custom)", "Extra (Custom)", "Bold" } << "1010";
}

void tst_RibbonCustomizeDialog::ribbonButtonStates()
{
    QFETCH(QStringList, path);
    QFETCH(QString, states);
    CustomizeFixture f;
    // The custom page is made through the manager before the customize page exists, so the tree
    // has to pick it up when it is filled.
    RibbonPage *mine = f.manager->createPage("Mine");
    RibbonGroup *extra = f.manager->createGroup(mine, "Extra");
    // Cut becomes the first command and Bold the last, which the two "custom command" rows of the
    // data depend on.
    f.manager->appendActions(extra, { f.cut, f.bold });
    RibbonBarCustomizePage page(f.bar.get());
    page.show();
    auto *tree = page.findChild<QTreeWidget *>("treeRibbon");
    QTreeWidgetItem *row = findRow(tree, path);
    // Without this check a wrong path would leave no row selected, and the states compared would
    // say nothing about the row meant.
    QVERIFY(row);
    tree->setCurrentItem(row);
    QCOMPARE(buttonStates(&page, { "removeButton", "renameButton", "upButton", "downButton" }), states);
}

// Takes the ribbon tree through its edits in one long run. Each step builds on the order of rows
// left by the one before, so a step added or removed in the middle shifts the indexes used later.
void tst_RibbonCustomizeDialog::ribbonEdits()
{
    CustomizeFixture f;
    ModalAnswer answer;
    RibbonBarCustomizePage page(f.bar.get());
    QSignalSpy modified(&page, &RibbonBarCustomizePage::modified);
    page.show();
    auto *tree = page.findChild<QTreeWidget *>("treeRibbon");
    QCOMPARE(treeText(tree),
             (QStringList { "Home: Clipboard[Cut|Copy|Paste], Font[Bold|Italic]", "Insert: Tables[Table]",
                            "View: Show[Ruler]" }));
    QCOMPARE(tree->topLevelItem(0)->checkState(0), Qt::Checked);

    // New Tab after Insert, with its New Group, current.
    tree->setCurrentItem(findRow(tree, { "Insert" }));
    page.findChild<QPushButton *>("newTabButton")->click();
    // Insert is at row 1, so the new page takes row 2 and View moves to row 3. The suffix "
    // (Custom)" belongs to the shown row and not to the title.
    QCOMPARE(tree->topLevelItem(2)->text(0), QStringLiteral("New Page (Custom)"));
    QCOMPARE(tree->currentItem(), findRow(tree, { "New Page (Custom)", "New Group (Custom)" }));
    // The page and its first group are created by one click and count as one change.
    QCOMPARE(modified.count(), 1);

    // Rename the new page.
    tree->setCurrentItem(tree->topLevelItem(2));
    answer.renameTo = "&Tools";
    page.findChild<QPushButton *>("renameButton")->click();
    // The box offers the title as the manager has it, without the suffix of the tree row.
    QCOMPARE(answer.seen, (QStringList { "RibbonRenameDialog", "New Page" }));
    QCOMPARE(tree->topLevelItem(2)->text(0), QStringLiteral("Tools (Custom)"));
    // Relies on tree rows and manager pages having the same index, which the page has to keep true
    // through its edits.
    RibbonPage *tools = f.manager->pages().at(2);
    // The manager keeps the mnemonic mark that was typed, while the tree row above drops it and
    // adds the suffix.
    QCOMPARE(f.manager->pageTitle(tools), QStringLiteral("&Tools"));
    // A cancelled rename changes nothing but still reports.
    answer.result = QDialog::Rejected;
    answer.renameTo = "Other";
    const int before = modified.count();
    page.findChild<QPushButton *>("renameButton")->click();
    QCOMPARE(f.manager->pageTitle(tools), QStringLiteral("&Tools"));
    QCOMPARE(modified.count(), before + 1);

    // New Group with a group row current inserts after it.
    tree->setCurrentItem(findRow(tree, { "Home", "Clipboard" }));
    page.findChild<QPushButton *>("newGroupButton")->click();
    const QList<RibbonGroup *> homeGroups = f.manager->pageGroups(f.home);
    // Clipboard keeps place 0, the new group takes 1 and Font moves to 2.
    QCOMPARE(homeGroups.size(), 3);
    QCOMPARE(homeGroups.at(0), f.clipboard);
    QCOMPARE(homeGroups.at(2), f.font);
    QCOMPARE(f.manager->groupTitle(homeGroups.at(1)), QStringLiteral("New Group"));
    QCOMPARE(findRow(tree, { "Home" })->child(1)->text(0), QStringLiteral("New Group (Custom)"));
    QVERIFY(zvl_is_custom_group(f.manager->pageGroups(f.home).at(1)));

    // Down on a page and a group, mirrored in the manager.
    tree->setCurrentItem(findRow(tree, { "Home" }));
    page.findChild<QToolButton *>("downButton")->click();
    // The pages are now Insert, Home, Tools, View, with Home keeping its groups.
    QCOMPARE(f.manager->pages().at(1), f.home);
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Home"));
    tree->setCurrentItem(findRow(tree, { "Home", "Font" }));
    page.findChild<QToolButton *>("upButton")->click();
    // Font passes the new group, which leaves Clipboard, Font, New Group.
    QCOMPARE(f.manager->pageGroups(f.home).at(1), f.font);

    // Removing the last page row (a custom one) selects the previous page.
    tree->setCurrentItem(findRow(tree, { "View" }));
    // View is already the last page, so its down button is disabled and click() does nothing. The
    // move of Tools that follows is what puts the custom page behind it.
    page.findChild<QToolButton *>("downButton")->click();
    tree->setCurrentItem(findRow(tree, { "Tools (Custom)" }));
    page.findChild<QToolButton *>("downButton")->click();
    QCOMPARE(tree->topLevelItemCount(), 4);
    QCOMPARE(tree->topLevelItem(3)->text(0), QStringLiteral("Tools (Custom)"));
    page.findChild<QPushButton *>("removeButton")->click();
    QCOMPARE(tree->topLevelItemCount(), 3);
    // Row 3 is gone, so the selection falls back to row 2 and does not become empty.
    QCOMPARE(tree->currentItem(), tree->topLevelItem(2));
    QCOMPARE(f.manager->pages().size(), 3);

    // A host page's check box hides it in the state, without modified().
    const int count = modified.count();
    // The check box writes to the manager directly through the item's state, without a button. The
    // count is taken just before so that only this change is measured.
    findRow(tree, { "Insert" })->setCheckState(0, Qt::Unchecked);
    QVERIFY(!f.manager->isPageVisible(f.insert));
    QCOMPARE(modified.count(), count);

    // Reset rebuilds from the default state.
    page.findChild<QPushButton *>("resetButton")->click();
    QCOMPARE(treeText(tree),
             (QStringList { "Home: Clipboard[Cut|Copy|Paste], Font[Bold|Italic]", "Insert: Tables[Table]",
                            "View: Show[Ruler]" }));
    // Compares the ribbon itself, which none of the edits above were meant to reach, since nothing
    // was applied.
    QCOMPARE(f.layout(), (QStringList { "&Home: Clipboard, Font", "Insert: Tables", "View: Show" }));
}

// Covers where an added command goes, when Add refuses, and how a whole page is copied.
void tst_RibbonCustomizeDialog::addCommand()
{
    CustomizeFixture f;
    ModalAnswer answer;
    RibbonBarCustomizePage page(f.bar.get());
    page.addCustomCategory("File");
    page.show();
    auto *tree = page.findChild<QTreeWidget *>("treeRibbon");
    auto *commands = page.findChild<QTreeWidget *>("treeCommands");
    QCOMPARE(commands->topLevelItemCount(), 3); // Open..., Save, Undo
    // A category of plain commands is shown as a flat list, so no expand arrows are wanted. This
    // turns round further down, where a category holds a page.
    QVERIFY(!commands->rootIsDecorated());

    // Onto a host group: the warning, and nothing changes.
    tree->setCurrentItem(findRow(tree, { "Home", "Clipboard" }));
    page.findChild<QPushButton *>("addButton")->click();
    // The box is a QMessageBox without an object name, so the log holds the bare word "message".
    QCOMPARE(answer.seen, QStringList { "message" });
    QCOMPARE(f.manager->actionsGroup(f.clipboard).size(), 3);

    // Onto a custom group: at the top, then after the current command row.
    tree->setCurrentItem(findRow(tree, { "Home" }));
    page.findChild<QPushButton *>("newGroupButton")->click();
    // With a page row current, the new group becomes the first one of that page, so it is found at
    // index 0.
    RibbonGroup *group = f.manager->pageGroups(f.home).at(0);
    commands->setCurrentItem(commands->topLevelItem(1)); // Save
    QVERIFY(page.findChild<QPushButton *>("addButton")->isEnabled());
    page.findChild<QPushButton *>("addButton")->click();
    QCOMPARE(f.manager->actionsGroup(group), QList<QAction *> { f.save });
    // As in the quick access page, the selection moves on by itself, from Save to Undo. The second
    // click therefore adds another command without a new selection.
    QCOMPARE(commands->currentItem(), commands->topLevelItem(2));
    page.findChild<QPushButton *>("addButton")->click();
    // Save was the current row in the tree, so Undo goes in after it and becomes current in turn.
    QCOMPARE(f.manager->actionsGroup(group), (QList<QAction *> { f.save, f.undo }));
    QCOMPARE(tree->currentItem()->text(0), QStringLiteral("Undo"));
    // Already there: Add is off.
    commands->setCurrentItem(commands->topLevelItem(1));
    QVERIFY(!page.findChild<QPushButton *>("addButton")->isEnabled());

    // Copy a whole page from a page category.
    f.manager->addToCategory("Tabs", f.insert);
    page.addCustomCategory("Tabs");
    // Hidden and shown again so that the category just added is in the combo box before it is
    // chosen.
    page.hide();
    page.show();
    auto *combo = page.findChild<QComboBox *>("comboBoxSourceCategory");
    combo->setCurrentText("Tabs");
    QVERIFY(commands->rootIsDecorated());
    commands->setCurrentItem(commands->topLevelItem(0));
    // Row 2 is View, the last host page, so the copy is expected at row 3.
    tree->setCurrentItem(tree->topLevelItem(2));
    page.findChild<QPushButton *>("addButton")->click();
    QCOMPARE(tree->topLevelItem(3)->text(0), QStringLiteral("Insert (Custom)"));
    QCOMPARE(tree->topLevelItem(3)->child(0)->text(0), QStringLiteral("Tables (Custom)"));
    RibbonPage *copy = f.manager->pages().at(3);
    // The copied page and group are new custom ones, but the command in them is the same action
    // object as in the original.
    QCOMPARE(f.manager->actionsGroup(f.manager->pageGroups(copy).at(0)), QList<QAction *> { f.table });
}

// The order a user would take: edit, Apply, save; a fresh ribbon loading the
// file looks the same.
void tst_RibbonCustomizeDialog::endToEnd()
{
    CustomizeFixture a;
    ModalAnswer answer;
    RibbonCustomizeDialog *dialog = a.bar->customizeDialog();
    dialog->setCurrentPageIndex(1);
    dialog->show();
    auto *page = dialog->findChild<RibbonBarCustomizePage *>();
    auto *tree = page->findChild<QTreeWidget *>("treeRibbon");
    tree->setCurrentItem(findRow(tree, { "View" }));
    page->findChild<QToolButton *>("upButton")->click();
    // View now sits at row 1, above Insert, so the tab made next lands between these two.
    tree->setCurrentItem(findRow(tree, { "View" }));
    page->findChild<QPushButton *>("newTabButton")->click();
    tree->setCurrentItem(findRow(tree, { "Home", "Font" }));
    answer.renameTo = "Fonts";
    page->findChild<QPushButton *>("renameButton")->click();
    QVERIFY(button(dialog, QDialogButtonBox::Apply)->isEnabled());
    button(dialog, QDialogButtonBox::Apply)->click();
    // View has moved up to second place with the new page right after it. The group Font, although
    // it came from the host, carries its new title.
    const QStringList expected { "&Home: Clipboard, Fonts", "View: Show", "New Page*: New Group", "Insert: Tables" };
    QCOMPARE(a.layout(), expected);

    const QByteArray saved = save(a.manager);
    // An empty array would mean that saving failed, and the load below would then test nothing of
    // use.
    QVERIFY(!saved.isEmpty());
    CustomizeFixture b;
    QBuffer buffer;
    // The data has to be set before open(), because QBuffer ignores setData() while it is open.
    buffer.setData(saved);
    buffer.open(QIODevice::ReadOnly);
    // The second fixture has seen none of the edits, so whatever matches below came through the
    // saved bytes.
    QVERIFY(b.manager->loadStateFromDevice(&buffer));
    QCOMPARE(b.layout(), expected);
    dialog->close();
}

// Makes edits on both pages before Cancel, among them a reset in between, because Cancel has to
// undo them all whichever page made them.
void tst_RibbonCustomizeDialog::cancelLeavesRibbon()
{
    CustomizeFixture f;
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    dialog->setCurrentPageIndex(1);
    dialog->show();
    auto *page = dialog->findChild<RibbonBarCustomizePage *>();
    auto *tree = page->findChild<QTreeWidget *>("treeRibbon");
    tree->setCurrentItem(findRow(tree, { "Home" }));
    page->findChild<QPushButton *>("newTabButton")->click();
    page->findChild<QPushButton *>("resetButton")->click();
    // Looked up again, since the reset has rebuilt the tree and earlier row pointers may no longer
    // be valid.
    tree->setCurrentItem(findRow(tree, { "Home", "Clipboard" }));
    page->findChild<QPushButton *>("removeButton")->click();
    dialog->setCurrentPageIndex(0);
    auto *qabPage = dialog->findChild<RibbonQuickAccessBarCustomizePage *>();
    qabPage->findChild<QListWidget *>("quickAccessBarList")->setCurrentRow(0);
    qabPage->findChild<QPushButton *>("removeButton")->click();
    button(dialog, QDialogButtonBox::Cancel)->click();
    // Taken from the ribbon and the bar, not from the manager, so this is what the user would see.
    QCOMPARE(f.layout(), (QStringList { "&Home: Clipboard, Font", "Insert: Tables", "View: Show" }));
    QCOMPARE(f.quickAccess(), (QStringList { "&Save", "-", "Undo" }));
    // Opened again, the pages show the ribbon as it is.
    dialog->show();
    dialog->setCurrentPageIndex(1);
    // The tree pointer from before is still good, because Cancel closes the dialog without
    // destroying its pages. Their content has to be refilled, though, and the removed Clipboard
    // group is back.
    QCOMPARE(treeText(tree).first(), QStringLiteral("Home: Clipboard[Cut|Copy|Paste], Font[Bold|Italic]"));
    dialog->close();
}

void tst_RibbonCustomizeDialog::barDeletedWhileOpen()
{
    QWidget window;
    // On the heap so that it can be destroyed in the middle of the test, while the window around
    // it lives on.
    auto *f = new CustomizeFixture;
    f->bar->setParent(&window);
    QPointer<RibbonCustomizeDialog> dialog = f->bar->customizeDialog();
    dialog->setCurrentPageIndex(1);
    dialog->show();
    auto *page = dialog->findChild<RibbonBarCustomizePage *>();
    auto *tree = page->findChild<QTreeWidget *>("treeRibbon");
    // Makes a group row current, so the page is holding on to something of the bar when the bar is
    // destroyed.
    tree->setCurrentItem(findRow(tree, { "Home", "Clipboard" }));
    QPointer<QWidget> pageGuard = page;
    // The bar goes: its dialog goes with it.
    delete f;
    QVERIFY(!dialog);
    QVERIFY(!pageGuard);
    // Rules out a dialog that was handed over to the window instead of being destroyed.
    QVERIFY(window.findChildren<RibbonCustomizeDialog *>().isEmpty());
}

// The page lists actions it does not own, so the host may delete one while its row is current. Add
// then has to do nothing.
void tst_RibbonCustomizeDialog::commandDeletedWhileShown()
{
    CustomizeFixture f;
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    auto *qabPage = dialog->findChild<RibbonQuickAccessBarCustomizePage *>();
    qabPage->addCustomCategory("File");
    dialog->setCurrentPageIndex(0);
    dialog->show();
    auto *commands = qabPage->findChild<QListWidget *>("commandsList");
    commands->setCurrentRow(1); // Open...
    delete f.open;
    qabPage->findChild<QPushButton *>("addButton")->click();
    // Still Save, the separator and Undo: a deleted action must not enter the list, neither as a
    // dangling pointer nor as a null, which would read as a separator.
    QCOMPARE(f.manager->actionsToolBar(f.bar->quickAccessBar()).size(), 3);
    button(dialog, QDialogButtonBox::Ok)->click();
    QCOMPARE(f.quickAccess(), (QStringList { "&Save", "-", "Undo" }));
}

// Pairs each of the two boxes, rename and warning, with both orders of destruction. Clipboard is a
// host group, so Add brings up the warning there.
void tst_RibbonCustomizeDialog::deletedInsideModalBox_data()
{
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("buttonName");
    QTest::addColumn<QString>("victim");
    QTest::newRow("rename, dialog goes") << QStringList { "Home" } << "renameButton" << "dialog";
    QTest::newRow("rename, bar goes") << QStringList { "Home", "Font" } << "renameButton" << "bar";
    QTest::newRow("warning, dialog goes") << QStringList { "Home", "Clipboard" } << "addButton" << "dialog";
    QTest::newRow("warning, bar goes") << QStringList { "Home", "Clipboard" } << "addButton" << "bar";
}

// The host answers a modal box by tearing things down: the page must not
// touch what went.
void tst_RibbonCustomizeDialog::deletedInsideModalBox()
{
    QFETCH(QStringList, path);
    QFETCH(QString, buttonName);
    QFETCH(QString, victim);
    QWidget window;
    auto *f = new CustomizeFixture;
    f->bar->setParent(&window);
    QPointer<RibbonCustomizeDialog> dialog = f->bar->customizeDialog();
    auto *page = dialog->findChild<RibbonBarCustomizePage *>();
    page->addCustomCategory("File");
    dialog->setCurrentPageIndex(1);
    dialog->show();
    auto *tree = page->findChild<QTreeWidget *>("treeRibbon");
    tree->setCurrentItem(findRow(tree, path));
    // Counts the boxes, so that a click which opens none cannot pass unnoticed.
    int calls = 0;
    zvl_setCustomizeModalHook([&](QDialog *box) {
        ++calls;
        // Gives the rename a new title, so that the page would have something to write after the
        // box closes and has to notice that its target is gone.
        if (auto *edit = box->findChild<QLineEdit *>())
            edit->setText("Gone");
        // With "dialog" the dialog is destroyed first and the fixture right after it. With "bar"
        // the fixture goes alone and takes the dialog with it.
        if (victim == "dialog")
            delete dialog.data();
        delete f;
        // Nulled so that the delete at the end of the test does nothing once the hook has run.
        f = nullptr;
        return int(QDialog::Accepted);
    });
    // Guarded, because the button is destroyed during its own click.
    QPointer<QAbstractButton> button = page->findChild<QAbstractButton *>(buttonName);
    QVERIFY(button->isEnabled());
    button->click();
    zvl_setCustomizeModalHook({});
    QCOMPARE(calls, 1);
    QVERIFY(dialog.isNull());
    if (dialog) {
        dialog->apply();
        dialog->reject();
    }
    delete dialog.data();
    delete f;
}

// A group vanishes while its row is current. Every button of the page is then pressed, followed by
// Ok, and no trace of the group may reach the ribbon.
void tst_RibbonCustomizeDialog::groupDeletedWhileShown()
{
    CustomizeFixture f;
    // Keeps a click that opens a box, such as rename or the warning, from waiting for input.
    ModalAnswer answer;
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    dialog->setCurrentPageIndex(1);
    dialog->show();
    auto *page = dialog->findChild<RibbonBarCustomizePage *>();
    auto *tree = page->findChild<QTreeWidget *>("treeRibbon");
    tree->setCurrentItem(findRow(tree, { "Home", "Font" }));
    // Deleted directly and not through the manager, as a host would do, so the tree still shows
    // its row.
    delete f.font;
    // click() has no effect on a disabled button, so the list can name all of them whatever their
    // state. New Tab comes last, after the clicks aimed at the vanished group.
    for (const char *name : { "upButton", "downButton", "renameButton", "newGroupButton", "removeButton",
                              "addButton", "newTabButton" })
        page->findChild<QAbstractButton *>(name)->click();
    button(dialog, QDialogButtonBox::Ok)->click();
    // A group list with a null in it would crash code that walks the groups, and Ok is the step
    // that could put one there.
    for (RibbonPage *p : f.bar->pages())
        QVERIFY(!p->groups().contains(nullptr));
}

void tst_RibbonCustomizeDialog::showCustomizeDialogDoesNotBlock()
{
    CustomizeFixture f;
    QStringList seen;
    zvl_setCustomizeModalHook([&](QDialog *dialog) {
        auto *d = qobject_cast<RibbonCustomizeDialog *>(dialog);
        // Logs which page was current at the moment of opening. Another kind of dialog would leave
        // an empty entry and fail the comparison.
        seen << (d ? d->currentPage()->objectName() : QString());
        return int(QDialog::Rejected);
    });
    f.bar->showCustomizeDialog();
    // Called without a choice of page, the dialog opens on the ribbon page and not on the first
    // one.
    QCOMPARE(seen, QStringList { "RibbonBarCustomizePage" });
    // The context menu's two entries open their own pages.
    f.bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.bar.get()));
    for (const char *name : { "customizeQAToolBar", "customizeRibbonBar" }) {
        // The caller owns the menu, and the smart pointer destroys it before the next round builds
        // a new one.
        std::unique_ptr<QMenu> menu(RibbonBarPrivate::get(f.bar.get())->createContextMenu());
        for (QAction *entry : menu->actions()) {
            // Object name and text both have to match, so another entry under the same name is
            // passed over. Leaving off the first letter accepts "Customize" and "customize" alike,
            // but ties the test to the English texts.
            if (entry->objectName() == QLatin1String(name) && entry->text().contains("ustomize"))
                entry->trigger();
        }
    }
    zvl_setCustomizeModalHook({});
    // The first entry is from the direct call, the other two from the menu, in the order of the
    // loop.
    QCOMPARE(seen, (QStringList { "RibbonBarCustomizePage", "RibbonQuickAccessBarCustomizePage",
                                  "RibbonBarCustomizePage" }));
    QCOMPARE(f.bar->customizeDialog()->windowTitle(), QStringLiteral("Options"));
    QCOMPARE(f.bar->customizeDialog()->pageCount(), 2);
}

void tst_RibbonCustomizeDialog::lookGerman()
{
    // Loaded before the fixture is made, so that the dialog and its pages are created with the
    // German texts.
    QVERIFY(RibbonBar::loadTranslation(QStringLiteral("de_DE")));
    CustomizeFixture f;
    f.manager->createPage("Mine");
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    auto *page = dialog->findChild<RibbonBarCustomizePage *>();
    page->addCustomCategory("File");
    dialog->resize(900, 520);
    dialog->setCurrentPageIndex(1);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(page->windowTitle() != QStringLiteral("Customize Ribbon"));
    // Only asks that the text differs from the English one, so the wording of the translation can
    // change freely.
    QVERIFY(page->findChild<QPushButton *>("newTabButton")->text() != QStringLiteral("Ne&w Tab"));
    // Mine is the fourth page, hence row 3. The suffix is translated while the title given by the
    // host stays as it is.
    QCOMPARE(page->findChild<QTreeWidget *>("treeRibbon")->topLevelItem(3)->text(0),
             QStringLiteral("Mine (Benutzerdefiniert)"));
    // Without this environment variable no picture is written, and the checks above are all that
    // runs.
    const QString out = qEnvironmentVariable("ZVL_SCREENSHOT_DIR");
    if (!out.isEmpty())
        dialog->grab().save(out + "/customizedialog_de.png");
    dialog->close();
    // The language outlasts this test, and later ones compare English texts such as "All
    // Commands".
    RibbonBar::loadTranslation(QStringLiteral("en_US"));
}

// A host that named an all-commands category but gave the pages no category
// list of their own: both pages offer the manager's categories, the
// all-commands one first and listed at once.
void tst_RibbonCustomizeDialog::commandsOfferedByDefault()
{
    CustomizeFixture f;
    // Already in sorted order and without mnemonic marks, so it can be compared with the sorted
    // rows directly.
    const QStringList withText { "Bold",  "Copy",  "Cut",  "Italic", "Open...",
                                 "Paste", "Ruler", "Save", "Table",  "Undo" };

    RibbonBarCustomizePage ribbonPage(f.bar.get());
    ribbonPage.show();
    auto *combo = ribbonPage.findChild<QComboBox *>("comboBoxSourceCategory");
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i)
        offered << combo->itemText(i);
    QCOMPARE(offered, (QStringList { "All Commands", "File", "Home", "Insert", "View" }));
    auto *commands = ribbonPage.findChild<QTreeWidget *>("treeCommands");
    QStringList listed;
    for (int i = 0; i < commands->topLevelItemCount(); ++i)
        listed << commands->topLevelItem(i)->text(0);
    // Sorted here, so this test makes no demand on the order in which the tree lists the commands.
    listed.sort();
    QCOMPARE(listed, withText);

    RibbonQuickAccessBarCustomizePage quickPage(f.bar.get());
    quickPage.show();
    auto *quickCombo = quickPage.findChild<QComboBox *>("comboBoxSourceCategory");
    QCOMPARE(quickCombo->currentText(), QStringLiteral("All Commands"));
    auto *list = quickPage.findChild<QListWidget *>("commandsList");
    // One separator plus the ten commands makes 11 rows.
    QCOMPARE(list->count(), 1 + withText.size()); // the separator entry first

    // Categories a host gives take the place of the defaults.
    RibbonBarCustomizePage own(f.bar.get());
    own.addCustomCategory("File");
    own.show();
    // A single category is left, so the host's list replaces the defaults and is not appended to
    // them.
    QCOMPARE(own.findChild<QComboBox *>("comboBoxSourceCategory")->count(), 1);
}

// The leftmost column of the row's text pixels, or -1.
static int textLeft(const QImage &image, const QRect &row, QRgb background)
{
    // Goes column by column, so the first hit is the leftmost one in the whole row. The other way
    // round it would be the leftmost pixel of the topmost line.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = row.top(); y <= row.bottom(); ++y) {
            const QRgb pixel = image.pixel(x, y);
            // The threshold passes over faint pixels such as smoothed edges or thin lines. On a
            // white background (255) a pixel counts from grey 158 downwards.
            if (qAbs(qGray(pixel) - qGray(background)) > 96)
                return x;
        }
    }
    return -1;
}

// Both trees draw their rows through the page's delegate: row texts paint as
// with Qt's own delegate, and a caption row is drawn from the left edge.
void tst_RibbonCustomizeDialog::captionDelegate()
{
    CustomizeFixture f;
    RibbonBarCustomizePage page(f.bar.get());
    page.addCustomCategory("Insert");
    page.show();
    auto *ribbonTree = page.findChild<QTreeWidget *>("treeRibbon");
    auto *commandTree = page.findChild<QTreeWidget *>("treeCommands");
    // The checked cast proves the type for both trees, which allows the unchecked casts further
    // down.
    for (QTreeWidget *tree : { ribbonTree, commandTree })
        QVERIFY(dynamic_cast<RibbonCustomizeRibbonStyledItemDelegate *>(tree->itemDelegate()));
    auto *delegate = static_cast<RibbonCustomizeRibbonStyledItemDelegate *>(ribbonTree->itemDelegate());
    QVERIFY(delegate->m_captions.isEmpty());

    QTreeWidgetItem *home = findRow(ribbonTree, { "Home" });
    QTreeWidgetItem *clipboard = findRow(ribbonTree, { "Home", "Clipboard" });
    ribbonTree->expandItem(home);
    // A selected or current row would be drawn with a highlight, whose pixels textLeft() could
    // take for text.
    ribbonTree->setCurrentItem(nullptr);
    ribbonTree->clearSelection();
    const QRgb background = ribbonTree->viewport()->palette().color(QPalette::Base).rgb();
    const QRect rowRect = ribbonTree->visualItemRect(clipboard);
    QVERIFY(rowRect.isValid());

    // The same rows through Qt's delegate.
    QStyledItemDelegate plain;
    QAbstractItemDelegate *own = ribbonTree->itemDelegate();
    ribbonTree->setItemDelegate(&plain);
    const QImage reference = ribbonTree->viewport()->grab().toImage();
    ribbonTree->setItemDelegate(own);
    const QImage drawn = ribbonTree->viewport()->grab().toImage();
    QCOMPARE(drawn.size(), reference.size());
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            // Differences of up to 8 grey levels are let through, so only a visible change in
            // painting counts.
            if (qAbs(qGray(drawn.pixel(x, y)) - qGray(reference.pixel(x, y))) > 8)
                ++differing;
        }
    }
    QCOMPARE(differing, 0);
    const int indented = textLeft(drawn, rowRect, background);
    // Also rules out -1, which would mean that no text was painted in the row at all.
    QVERIFY2(indented > 4, "the group row's text is painted, indented");

    // As a caption the row starts at the view's left edge.
    delegate->m_captions << clipboard->text(0);
    // The view cannot notice a change in the delegate's list, so the repaint is asked for
    // explicitly.
    ribbonTree->viewport()->update();
    const QImage caption = ribbonTree->viewport()->grab().toImage();
    const int left = textLeft(caption, rowRect, background);
    // Zero is allowed, as the text may begin at the very edge, but -1 is not. On failure the
    // message gives both positions.
    QVERIFY2(left >= 0 && left < indented, qPrintable(QStringLiteral("%1 %2").arg(left).arg(indented)));
    clearCategoryCaptionTree(ribbonTree);
    QVERIFY(delegate->m_captions.isEmpty());
    // A null tree has to be accepted without harm.
    clearCategoryCaptionTree(nullptr);

    // A new category empties the command tree's captions.
    auto *commandDelegate = static_cast<RibbonCustomizeRibbonStyledItemDelegate *>(commandTree->itemDelegate());
    // Planted as a leftover from an earlier category. Showing the page again has to remove it
    // while the commands are filled in anew.
    commandDelegate->m_captions << "Insert";
    page.hide();
    page.show();
    QVERIFY(commandDelegate->m_captions.isEmpty());
    QVERIFY(commandTree->topLevelItemCount() > 0);
}

// The dialog's list names each page with its whole title, also when a host
// adds a page with a long one.
void tst_RibbonCustomizeDialog::pageListShowsWholeTitles()
{
    CustomizeFixture f;
    RibbonCustomizeDialog *dialog = f.bar->customizeDialog();
    auto *extra = new QWidget;
    // Much longer than the titles of the built-in pages, so a list with a fixed narrow width would
    // cut it off.
    extra->setWindowTitle(QStringLiteral("Keyboard Shortcuts and Other Long Settings"));
    dialog->addPage(extra);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *list = dialog->findChild<QListWidget *>("customizePageList");
    QVERIFY(list);
    // Two built-in pages and the one added here.
    QCOMPARE(list->count(), 3);
    for (int i = 0; i < list->count(); ++i) {
        const int needed = list->fontMetrics().horizontalAdvance(list->item(i)->text());
        QVERIFY2(list->visualItemRect(list->item(i)).width() >= needed, qPrintable(list->item(i)->text()));
        // A row can be wide enough and still be cut off by the view around it, so the visible area
        // is measured as well.
        QVERIFY2(list->viewport()->width() >= needed, qPrintable(list->item(i)->text()));
    }
    dialog->close();
}

// Supplies main() with an application object and runs the test slots. The moc output is included
// below because the classes with Q_OBJECT are defined in a source file and not in a header.
QTEST_MAIN(tst_RibbonCustomizeDialog)
#include "tst_ribboncustomizedialog.moc"
