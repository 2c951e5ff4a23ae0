// SPDX-License-Identifier: MIT
#include "ribbonbarcustomizepage.h"

#include "ribbonbar.h"
#include "ribboncustomizedialog_p.h"
#include "ribboncustomizepages_p.h"
#include "ribboncustomizeengine_p.h"
#include "ribboncustomizemanager.h"
#include "ribbonglobal.h"
#include "ribbongroup.h"
#include "ribbonpage.h"

#include <ZarvelBase/fluenticonsbold.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qpointer.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qdialogbuttonbox.h>
#include <QtWidgets/qgroupbox.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlayout.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qmessagebox.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qtreewidget.h>


// Lets the user rearrange a ribbon: one tree offers the commands, groups and pages of a chosen
// category, the other mirrors the current customization state. Hashes tie tree rows to ribbon
// objects through QPointers, which turn null when an object dies. Selecting a row stores the page,
// group and command rows around it, and setButtons derives from these what may be added, removed,
// renamed or moved. The click handlers then edit the manager and the rows in step, since positions
// are passed between them as sibling indexes. Both trees are filled when the widget is shown.
void RibbonCustomizeRibbonStyledItemDelegate::initStyleOption(QStyleOptionViewItem *option,
                                                             const QModelIndex &index) const
{
    // The base call has to come first: it fills option->text, which the lookup below depends on.
    QStyledItemDelegate::initStyleOption(option, index);
    // Captions are recognized by their displayed text, so any row with the same text is drawn from
    // the left edge too, across the tree's indentation.
    if (m_captions.contains(option->text))
        option->rect.setLeft(0);
}

// Forgets the captions of a tree about to be refilled. A null tree, or one with another kind of
// delegate, is left as it is.
void clearCategoryCaptionTree(QTreeWidget *tree)
{
    if (auto *delegate = tree ? dynamic_cast<RibbonCustomizeRibbonStyledItemDelegate *>(tree->itemDelegate()) : nullptr)
        delegate->m_captions.clear();
}

// The context is spelled out because the private class below has no Q_OBJECT, so its own tr()
// would look the texts up under QObject.
static QString trPage(const char *text)
{
    return QCoreApplication::translate("RibbonBarCustomizePage", text);
}

// Marks the pages and groups made by customization in the ribbon tree.
static const char *const CustomSuffix = QT_TRANSLATE_NOOP("RibbonBarCustomizePage", " (Custom)");

// Translates at each call, so the suffix follows the translator installed at that moment; the
// constant above holds only the source text.
static QString customSuffix()
{
    return QCoreApplication::translate("RibbonBarCustomizePage", CustomSuffix);
}

// The rename box: one line edit with OK and Cancel.
class RibbonRenameDialog : public QDialog
{
public:
    RibbonRenameDialog(const QString &text, QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("RibbonRenameDialog"));
        setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
        setWindowTitle(QCoreApplication::translate("RibbonRenameDialog", "Rename"));
        resize(278, 79);
        auto *layout = new QVBoxLayout(this);
        auto *top = new QHBoxLayout;
        auto *label = new QLabel(QCoreApplication::translate("RibbonRenameDialog", "&Display Name:"), this);
        lineEditName = new QLineEdit(text, this);
        lineEditName->setObjectName(QStringLiteral("lineEditName"));
        // The buddy makes the label's mnemonic, Alt+D in the untranslated text, move the focus to
        // the edit.
        label->setBuddy(lineEditName);
        top->addWidget(label);
        top->addWidget(lineEditName, 1);
        layout->addLayout(top);
        auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        box->setObjectName(QStringLiteral("buttonBox"));
        // Accepting or rejecting ends the modal loop with the result code that renameClicked
        // tests; the dialog itself changes nothing in the ribbon.
        connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(box);
    }
    // Public because renameClicked reads the edited text from it after the dialog has closed.
    QLineEdit *lineEditName = nullptr;
};

// Holds the page's widgets, row maps and handlers. It is a QObject so that it can be the receiver
// of the connections made in init, which end when it is destroyed; they use member pointers and
// lambdas, so no Q_OBJECT is needed.
class RibbonBarCustomizePagePrivate : public QObject
{
    Q_DECLARE_PUBLIC(RibbonBarCustomizePage)
public:
    RibbonBarCustomizePagePrivate(RibbonBarCustomizePage *page, RibbonBar *bar) : q_ptr(page), m_ribbonBar(bar) {}

    void init();
    void setupPage();
    void fillSourceCategories();
    void setCurrentCategoryText(const QString &category);
    void fillStateRibbon();
    // A negative index appends the row; otherwise it must be the page's position in the state.
    QTreeWidgetItem *addPageRow(RibbonPage *page, int index);
    QTreeWidgetItem *addGroupRow(QTreeWidgetItem *pageRow, RibbonGroup *group, int index);
    void fillStateActions(RibbonGroup *group, QTreeWidgetItem *groupRow);
    void currentSourceChanged(QTreeWidgetItem *row);
    void currentPageChanged(QTreeWidgetItem *row);
    void itemPageChanged(QTreeWidgetItem *row, int column);
    void setButtons();

    void addClicked();
    void newTabClicked();
    // With false the caller takes over announcing the change, and modified() is not emitted here.
    void newGroupClicked(bool emitModified = true);
    void removeClicked();
    void renameClicked();
    void moveClicked(int step);
    void resetClicked();
    void copyGroupTo(RibbonPage *page, QTreeWidgetItem *pageRow, RibbonGroup *source);

    // Null once the bar has been destroyed, which is why the handlers test it before each use.
    RibbonCustomizeManager *manager() const { return m_ribbonBar ? m_ribbonBar->customizeManager() : nullptr; }
    // Gives null for a null row, for a row that stands for something else, and for a page that has
    // been destroyed meanwhile.
    RibbonPage *pageOf(QTreeWidgetItem *row) const { return row ? m_pageRows.value(row) : nullptr; }
    RibbonGroup *groupOf(QTreeWidgetItem *row) const { return row ? m_groupRows.value(row) : nullptr; }

    RibbonBarCustomizePage *q_ptr = nullptr;
    // Not owned. The bar may be destroyed while this page is still open.
    QPointer<RibbonBar> m_ribbonBar;
    QComboBox *comboBoxSourceCategory = nullptr;
    QTreeWidget *treeCommands = nullptr;
    QTreeWidget *treeRibbon = nullptr;
    QPushButton *addButton = nullptr;
    QPushButton *removeButton = nullptr;
    QPushButton *newTabButton = nullptr;
    QPushButton *newGroupButton = nullptr;
    QPushButton *renameButton = nullptr;
    QPushButton *resetButton = nullptr;
    QToolButton *upButton = nullptr;
    QToolButton *downButton = nullptr;
    QGroupBox *switchTabsBox = nullptr;

    QStringList m_categories;
    // Text of the category box entry that only divides the list. It starts out empty, which cannot
    // match a choice because empty categories are turned away first.
    QString m_separatorCategory;
    // The last category really shown, to which the box returns when the separator is picked.
    QString m_currentCategory;
    // Command tree.
    QHash<QTreeWidgetItem *, QPointer<RibbonPage>> m_sourcePages;
    QHash<QTreeWidgetItem *, QPointer<RibbonGroup>> m_sourceGroups;
    // Filled for both kinds of category: top-level rows in a flat command list, third-level rows
    // below pages and groups.
    QHash<QTreeWidgetItem *, QPointer<QAction>> m_sourceCommands;
    QTreeWidgetItem *m_sourcePageRow = nullptr;
    QTreeWidgetItem *m_sourceGroupRow = nullptr;
    // These three describe the path to the selected source row, so several can be set at once; the
    // innermost one decides what Add does.
    QTreeWidgetItem *m_sourceCommandRow = nullptr;
    // Ribbon tree. Every page, group and command of the current state has a
    // row, so a row's index among its siblings is its position in the state.
    QHash<QTreeWidgetItem *, QPointer<RibbonPage>> m_pageRows;
    QHash<QTreeWidgetItem *, QPointer<RibbonGroup>> m_groupRows;
    // Holds rows of custom groups only. A command row of a host-made group is missing here, and
    // that absence is what keeps it from being moved.
    QHash<QTreeWidgetItem *, QPointer<QAction>> m_commandRows;
    QTreeWidgetItem *m_pageRow = nullptr;
    QTreeWidgetItem *m_groupRow = nullptr;
    // Set for any row below a group, including rows that are not in m_commandRows, so being set
    // does not mean that the command can be edited.
    QTreeWidgetItem *m_commandRow = nullptr;
};

// Builds the four columns and connects them, once, from the constructor. The trees stay empty
// until setupPage runs.
void RibbonBarCustomizePagePrivate::init()
{
    Q_Q(RibbonBarCustomizePage);
    if (q->objectName().isEmpty())
        q->setObjectName(QStringLiteral("RibbonBarCustomizePage"));
    q->setWindowTitle(trPage("Customize Ribbon"));
    q->setStatusTip(trPage("Customize the Ribbon"));

    auto *horizontalLayout = new QHBoxLayout(q);
    auto *column1 = new QVBoxLayout;
    auto *labelFrom = new QLabel(trPage("&Choose commands from:"), q);
    comboBoxSourceCategory = new QComboBox(q);
    comboBoxSourceCategory->setObjectName(QStringLiteral("comboBoxSourceCategory"));
    labelFrom->setBuddy(comboBoxSourceCategory);
    treeCommands = new QTreeWidget(q);
    treeCommands->setObjectName(QStringLiteral("treeCommands"));
    treeCommands->setHeaderHidden(true);
    column1->addWidget(labelFrom);
    column1->addWidget(comboBoxSourceCategory);
    column1->addWidget(treeCommands, 1);

    auto *column2 = new QVBoxLayout;
    addButton = new QPushButton(trPage("&Add"), q);
    addButton->setObjectName(QStringLiteral("addButton"));
    removeButton = new QPushButton(trPage("&Remove"), q);
    removeButton->setObjectName(QStringLiteral("removeButton"));
    // The equal spacers above and below keep the two buttons in the vertical middle of the column.
    column2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
    column2->addWidget(addButton);
    column2->addWidget(removeButton);
    column2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));

    auto *column3 = new QVBoxLayout;
    auto *labelRibbon = new QLabel(trPage("Customize the Ri&bbon:"), q);
    switchTabsBox = new QGroupBox(q);
    switchTabsBox->setObjectName(QStringLiteral("switchTabsBox"));
    switchTabsBox->hide();
    treeRibbon = new QTreeWidget(q);
    treeRibbon->setObjectName(QStringLiteral("treeRibbon"));
    treeRibbon->setHeaderHidden(true);
    labelRibbon->setBuddy(treeRibbon);
    auto *buttonsRow = new QHBoxLayout;
    newTabButton = new QPushButton(trPage("Ne&w Tab"), q);
    newTabButton->setObjectName(QStringLiteral("newTabButton"));
    newGroupButton = new QPushButton(trPage("&New Group"), q);
    newGroupButton->setObjectName(QStringLiteral("newGroupButton"));
    renameButton = new QPushButton(trPage("Rena&me..."), q);
    renameButton->setObjectName(QStringLiteral("renameButton"));
    buttonsRow->addWidget(newTabButton);
    buttonsRow->addWidget(newGroupButton);
    buttonsRow->addWidget(renameButton);
    auto *resetRow = new QHBoxLayout;
    resetRow->addWidget(new QLabel(trPage("Customizations:"), q));
    resetButton = new QPushButton(trPage("Re&set"), q);
    resetButton->setObjectName(QStringLiteral("resetButton"));
    resetRow->addWidget(resetButton);
    resetRow->addStretch(1);
    column3->addWidget(labelRibbon);
    column3->addWidget(switchTabsBox);
    column3->addWidget(treeRibbon, 1);
    column3->addLayout(buttonsRow);
    column3->addLayout(resetRow);

    auto *column4 = new QVBoxLayout;
    upButton = new QToolButton(q);
    upButton->setObjectName(QStringLiteral("upButton"));
    downButton = new QToolButton(q);
    downButton->setObjectName(QStringLiteral("downButton"));
    column4->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    column4->addWidget(upButton);
    column4->addWidget(downButton);
    column4->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // The two tree columns have the same stretch and share the spare width equally, while the
    // button columns keep their natural width.
    horizontalLayout->addLayout(column1, 1);
    horizontalLayout->addLayout(column2);
    horizontalLayout->addLayout(column3, 1);
    horizontalLayout->addLayout(column4);

    // A view does not take ownership of its delegate, so the tree is made its parent to have it
    // freed. Each tree has its own, as the captions are kept per delegate.
    treeCommands->setItemDelegate(new RibbonCustomizeRibbonStyledItemDelegate(treeCommands));
    treeRibbon->setItemDelegate(new RibbonCustomizeRibbonStyledItemDelegate(treeRibbon));

    upButton->setIcon(FluentIconsBold::icon(FluentIconsBold::ChevronDoubleUp_20, QColor()));
    downButton->setIcon(FluentIconsBold::icon(FluentIconsBold::ChevronDoubleDown_20, QColor()));
    addButton->setIcon(FluentIconsBold::icon(FluentIconsBold::ChevronDoubleRight_20, QColor()));
    removeButton->setIcon(FluentIconsBold::icon(FluentIconsBold::ChevronDoubleLeft_20, QColor()));

    connect(addButton, &QPushButton::released, this, &RibbonBarCustomizePagePrivate::addClicked);
    connect(newTabButton, &QPushButton::released, this, &RibbonBarCustomizePagePrivate::newTabClicked);
    // The lambda is needed because released() carries no argument for the bool parameter, and a
    // member pointer cannot use the default value.
    connect(newGroupButton, &QPushButton::released, this, [this] { newGroupClicked(); });
    connect(removeButton, &QPushButton::released, this, &RibbonBarCustomizePagePrivate::removeClicked);
    connect(resetButton, &QPushButton::released, this, &RibbonBarCustomizePagePrivate::resetClicked);
    // The step is added to the row's index, so -1 moves towards the start and 1 towards the end.
    connect(upButton, &QToolButton::released, this, [this] { moveClicked(-1); });
    connect(downButton, &QToolButton::released, this, [this] { moveClicked(1); });
    connect(renameButton, &QPushButton::released, this, &RibbonBarCustomizePagePrivate::renameClicked);
    // Follows the text and not user activation, so a change made by code, such as the return from
    // the separator, refills the tree as well.
    connect(comboBoxSourceCategory, &QComboBox::currentTextChanged, this,
            &RibbonBarCustomizePagePrivate::setCurrentCategoryText);
    connect(treeCommands, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *row) { currentSourceChanged(row); });
    connect(treeRibbon, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *row) { currentPageChanged(row); });
    // This signal reports any change of a row's data, text included, so the handler has to find
    // out whether a check mark really changed.
    connect(treeRibbon, &QTreeWidget::itemChanged, this, &RibbonBarCustomizePagePrivate::itemPageChanged);
    // No row is selected yet, so Remove, Rename and the two arrows start disabled.
    setButtons();
}

// Runs at each show. The ribbon tree comes last, and its filling ends in setButtons, so the
// buttons reflect both new trees.
void RibbonBarCustomizePagePrivate::setupPage()
{
    fillSourceCategories();
    fillStateRibbon();
}

void RibbonBarCustomizePagePrivate::fillSourceCategories()
{
    // The category is applied by a direct call because the box emits no signal when its text is
    // the same as before, and the tree would then keep its old rows.
    setCurrentCategoryText(zvl_fillCategoryBox(comboBoxSourceCategory, m_categories, manager()));
}

// Rebuilds the command tree for a category. An empty name or a missing manager leaves the tree as
// it was.
void RibbonBarCustomizePagePrivate::setCurrentCategoryText(const QString &category)
{
    if (category.isEmpty())
        return;
    if (category == m_separatorCategory) {
        // Picking the separator puts the former text back. That emits currentTextChanged again and
        // re-enters this method with the real category, which refills the tree.
        comboBoxSourceCategory->setCurrentText(m_currentCategory);
        return;
    }
    RibbonCustomizeManager *m = manager();
    if (!m)
        return;
    {
        // Keeps currentSourceChanged from running while rows are being deleted. The block ends
        // before the new rows are added, so the selection made below does reach the handler.
        QtSignalBlocker blocker(treeCommands);
        // The hashes are keyed by row pointers that clear() leaves dangling, so they are emptied
        // together with the tree.
        m_sourcePages.clear();
        m_sourceGroups.clear();
        m_sourceCommands.clear();
        m_sourcePageRow = m_sourceGroupRow = m_sourceCommandRow = nullptr;
        treeCommands->clear();
        clearCategoryCaptionTree(treeCommands);
    }
    auto commandRow = [this](QAction *action, QTreeWidgetItem *parent) {
        const QString text = zvl_withoutAmpersands(action->text());
        // A command without a visible text gets no row, as the user could not tell what it is.
        if (text.isEmpty())
            return;
        auto *row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(treeCommands);
        row->setText(0, text);
        row->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
        // Read as a property, which yields a null icon if the value is missing.
        row->setIcon(0, action->property("icon").value<QIcon>());
        m_sourceCommands.insert(row, action);
    };
    const QList<QAction *> actions = m->actionsByCategory(category);
    const QList<RibbonPage *> pages = m->pagesByCategory(category);
    // A category shows either commands or pages. Should it have both, the commands win and the
    // pages are not listed.
    if (!actions.isEmpty()) {
        // A flat list has nothing to expand, so the space for the branch arrows is dropped; the
        // page branch turns it on again.
        treeCommands->setRootIsDecorated(false);
        for (QAction *action : zvl_sortedCommands(actions))
            commandRow(action, nullptr);
        // Selecting the first row sets m_sourceCommandRow through the signal, so Add has a command
        // to work with straight away.
        if (treeCommands->topLevelItemCount() > 0)
            treeCommands->setCurrentItem(treeCommands->topLevelItem(0));
    } else if (!pages.isEmpty()) {
        treeCommands->setRootIsDecorated(true);
        for (RibbonPage *page : pages) {
            const QString title = zvl_withoutAmpersands(m->pageTitle(page, true));
            // A page without a title is left out together with its groups, and the same goes for
            // an untitled group and its commands.
            if (title.isEmpty())
                continue;
            auto *pageRow = new QTreeWidgetItem(treeCommands, QStringList(title));
            m_sourcePages.insert(pageRow, page);
            for (RibbonGroup *group : m->pageGroups(page, true)) {
                const QString groupTitle = zvl_withoutAmpersands(m->groupTitle(group, true));
                if (groupTitle.isEmpty())
                    continue;
                auto *groupRow = new QTreeWidgetItem(pageRow, QStringList(groupTitle));
                m_sourceGroups.insert(groupRow, group);
                for (QAction *action : m->actionsGroup(group, false)) {
                    if (action)
                        commandRow(action, groupRow);
                }
            }
        }
    }
    // Stored only at the end, after the early returns, so neither the separator nor an empty text
    // can become the category to go back to.
    m_currentCategory = category;
    setButtons();
}

// Adds a page with all its groups and commands to the ribbon tree. The manager must exist; the
// callers check it.
QTreeWidgetItem *RibbonBarCustomizePagePrivate::addPageRow(RibbonPage *page, int index)
{
    RibbonCustomizeManager *m = manager();
    // The title held by the manager comes first, so a renamed page shows its new name; the page's
    // own title is used if the manager has none.
    QString title = m->pageTitle(page, false);
    if (title.isEmpty())
        title = page->title();
    title = zvl_withoutAmpersands(title);
    // The suffix exists only in the row's text and is never written to the page or the manager.
    if (zvl_is_custom_page(page))
        title += customSuffix();
    auto *row = new QTreeWidgetItem(QStringList(title));
    // The check state comes before the row enters the map: setting it is
    // then no user change.
    row->setCheckState(0, m->isPageVisible(page, false) ? Qt::Checked : Qt::Unchecked);
    treeRibbon->insertTopLevelItem(index < 0 ? treeRibbon->topLevelItemCount() : index, row);
    m_pageRows.insert(row, page);
    const QList<RibbonGroup *> groups = m->pageGroups(page, false);
    // Appending the groups in the manager's order makes a row's index equal to the group's
    // position.
    for (RibbonGroup *group : groups) {
        if (group)
            addGroupRow(row, group, -1);
    }
    return row;
}

// Works like addPageRow one level lower. The group's actions must already be in place, because the
// command rows are read from the manager right here.
QTreeWidgetItem *RibbonBarCustomizePagePrivate::addGroupRow(QTreeWidgetItem *pageRow, RibbonGroup *group, int index)
{
    RibbonCustomizeManager *m = manager();
    QString title = m->groupTitle(group, false);
    if (title.isEmpty())
        title = group->title();
    title = zvl_withoutAmpersands(title);
    if (zvl_is_custom_group(group))
        title += customSuffix();
    auto *row = new QTreeWidgetItem(QStringList(title));
    pageRow->insertChild(index < 0 ? pageRow->childCount() : index, row);
    m_groupRows.insert(row, group);
    fillStateActions(group, row);
    return row;
}

// Rebuilds the command rows of one group from the manager's list. It can be called again after an
// edit, since the old rows are removed first.
void RibbonBarCustomizePagePrivate::fillStateActions(RibbonGroup *group, QTreeWidgetItem *groupRow)
{
    // Runs backwards because deleting a child shifts the ones behind it: three children go in the
    // order 2, 1, 0.
    for (int i = groupRow->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *child = groupRow->child(i);
        // Taken out of the hash before the delete. A stale key could otherwise match a later row
        // that gets the same address.
        m_commandRows.remove(child);
        delete child;
    }
    const bool custom = zvl_is_custom_group(group);
    for (QAction *action : manager()->actionsGroup(group, false)) {
        auto *row = new QTreeWidgetItem(groupRow);
        // A null action still gets a row, without text or icon, so the rows behind it keep the
        // same index as their actions.
        if (action) {
            row->setText(0, zvl_withoutAmpersands(action->text()));
            const QIcon icon = action->property("icon").value<QIcon>();
            // The icon is rendered once in the fitting mode: normal for custom groups, disabled
            // for host-made ones, which matches their gray text.
            if (!icon.isNull())
                row->setIcon(0, QIcon(icon.pixmap(QSize(16, 16), custom ? QIcon::Normal : QIcon::Disabled, QIcon::Off)));
        }
        row->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
        if (custom)
            m_commandRows.insert(row, action);
        else
            row->setForeground(0, QBrush(Qt::gray));
    }
}

// Rebuilds the ribbon tree from the manager and selects the first page. All earlier row pointers
// are invalid afterwards.
void RibbonBarCustomizePagePrivate::fillStateRibbon()
{
    RibbonCustomizeManager *m = manager();
    {
        // Without the block, clearing and refilling would reach the selection and check handlers
        // while the hashes and the tree do not match.
        QtSignalBlocker blocker(treeRibbon);
        treeRibbon->clear();
        m_pageRows.clear();
        m_groupRows.clear();
        m_commandRows.clear();
        m_pageRow = m_groupRow = m_commandRow = nullptr;
        if (m) {
            for (RibbonPage *page : m->pages(false)) {
                if (page)
                    addPageRow(page, -1);
            }
        }
    }
    if (QTreeWidgetItem *first = treeRibbon->topLevelItem(0)) {
        treeRibbon->setCurrentItem(first);
        first->setExpanded(true);
    }
    // Called directly as well, since an empty tree sends no selection signal; a null row then
    // clears the stored rows and updates the buttons.
    currentPageChanged(treeRibbon->currentItem());
}

// Walks from the selected row up to the root and notes the nearest row of each kind. For a command
// below a group all three are set, for a group the group and its page, for a null row none.
void RibbonBarCustomizePagePrivate::currentSourceChanged(QTreeWidgetItem *row)
{
    m_sourcePageRow = m_sourceGroupRow = m_sourceCommandRow = nullptr;
    for (QTreeWidgetItem *r = row; r; r = r->parent()) {
        if (!m_sourcePageRow && m_sourcePages.contains(r))
            m_sourcePageRow = r;
        if (!m_sourceGroupRow && m_sourceGroups.contains(r))
            m_sourceGroupRow = r;
        if (!m_sourceCommandRow && m_sourceCommands.contains(r))
            m_sourceCommandRow = r;
    }
    setButtons();
}

// Finds the page and group of the selected row by walking up its parents. Handlers rely on this
// having run after each change of the current row.
void RibbonBarCustomizePagePrivate::currentPageChanged(QTreeWidgetItem *row)
{
    m_pageRow = m_groupRow = nullptr;
    for (QTreeWidgetItem *r = row; r; r = r->parent()) {
        if (!m_pageRow && m_pageRows.contains(r))
            m_pageRow = r;
        if (!m_groupRow && m_groupRows.contains(r))
            m_groupRow = r;
    }
    // A group found above the row means that the row itself is a command. This goes by the tree's
    // structure because commands of host-made groups are not in m_commandRows.
    m_commandRow = (m_groupRow && m_groupRow != row) ? row : nullptr;
    setButtons();
}

// Passes a changed check mark on to the manager. Group and command rows are not in m_pageRows and
// drop out here.
void RibbonBarCustomizePagePrivate::itemPageChanged(QTreeWidgetItem *row, int)
{
    RibbonCustomizeManager *m = manager();
    RibbonPage *page = m_pageRows.value(row);
    if (!m || !page)
        return;
    // Comparing with the manager's state filters out other changes: renaming a page also triggers
    // this handler, but both sides agree then and nothing is called.
    const bool visible = m->isPageVisible(page, false);
    if (row->checkState(0) == Qt::Checked && !visible)
        m->setPageVisible(page, true);
    else if (row->checkState(0) == Qt::Unchecked && visible)
        m->setPageVisible(page, false);
}

// Works out the enabled state of the buttons from the stored rows and the manager. It has to run
// again after each edit, as positions may change while the selection does not.
void RibbonBarCustomizePagePrivate::setButtons()
{
    RibbonCustomizeManager *m = manager();
    bool add = true;
    if (!m) {
        add = false;
    } else if (m_sourceCommandRow) {
        RibbonGroup *group = groupOf(m_groupRow);
        QAction *action = m_sourceCommands.value(m_sourceCommandRow);
        // A command needs a target group that does not contain it yet. Host-made groups are let
        // through, since addClicked answers those with a warning.
        add = group && action && !m->containsAction(group, action);
    } else if (m_sourceGroupRow) {
        RibbonPage *target = pageOf(m_pageRow);
        RibbonPage *source = m_sourcePages.value(m_sourcePageRow);
        RibbonGroup *sourceGroup = m_sourceGroups.value(m_sourceGroupRow);
        // A group can be copied only to a page other than the one it comes from.
        add = target && source && sourceGroup && target != source;
        if (add) {
            const QList<QAction *> wanted = m->actionsGroup(sourceGroup, false);
            for (RibbonGroup *g : m->pageGroups(target, false)) {
                // A group with the same actions in the same order counts as a copy already made,
                // whatever its title; one action more or a different order still allows Add.
                if (g && g->actions() == wanted)
                    add = false;
            }
        }
    }
    addButton->setEnabled(add);

    bool remove = false;
    bool rename = false;
    if (m_groupRow && !m_commandRow) {
        // Any group can be removed or renamed, host-made ones included, unlike pages and commands,
        // which can be removed only where customization made them.
        remove = rename = true;
    } else if (m_commandRow) {
        remove = zvl_is_custom_group(groupOf(m_groupRow));
    } else if (m_pageRow) {
        remove = zvl_is_custom_page(pageOf(m_pageRow));
        rename = true;
    }
    removeButton->setEnabled(remove);
    renameButton->setEnabled(rename);

    bool up = false;
    bool down = false;
    if (m && m_pageRow) {
        if (!m_groupRow) {
            // With three pages, index 0 allows only down, 1 both and 2 only up.
            const int i = treeRibbon->indexOfTopLevelItem(m_pageRow);
            up = i > 0;
            down = i >= 0 && i < treeRibbon->topLevelItemCount() - 1;
        } else if (m_commandRow) {
            // Commands of a group the host made cannot be moved: the manager
            // edits only custom groups' lists.
            if (m_commandRows.contains(m_commandRow)) {
                const int i = m_groupRow->indexOfChild(m_commandRow);
                up = i > 0;
                down = i < m_groupRow->childCount() - 1;
            }
        } else {
            const QList<RibbonGroup *> groups = m->pageGroups(pageOf(m_pageRow), false);
            // The position comes from the manager's list. If the group is not found the index is
            // -1, and both arrows stay disabled.
            const int gi = groups.indexOf(groupOf(m_groupRow));
            up = gi > 0;
            down = gi >= 0 && gi < groups.size() - 1;
        }
    }
    upButton->setEnabled(up);
    downButton->setEnabled(down);
}

// Creates a custom group at the end of the page and gives it the source's title, icon and actions.
// The source group itself is not changed.
void RibbonBarCustomizePagePrivate::copyGroupTo(RibbonPage *page, QTreeWidgetItem *pageRow, RibbonGroup *source)
{
    RibbonCustomizeManager *m = manager();
    // Taken before the group is created, so the group and its row get the same position: with two
    // groups present, both go to index 2.
    const int t = pageRow->childCount();
    RibbonGroup *group = m->createGroup(page, source->title(), t);
    if (!group)
        return;
    group->setIcon(source->icon());
    // The actions must be added before the row is built, since addGroupRow reads them to make the
    // command rows.
    m->appendActions(group, source->actions());
    QTreeWidgetItem *row = addGroupRow(pageRow, group, t);
    // This changes m_pageRow and m_groupRow through the signal, so callers copying several groups
    // must hold on to their own page row.
    treeRibbon->setCurrentItem(row);
}

// Adds the innermost selected source item: a command into the current group, else a whole group
// into the current page, else a copy of a page as a new one.
void RibbonBarCustomizePagePrivate::addClicked()
{
    Q_Q(RibbonBarCustomizePage);
    RibbonCustomizeManager *m = manager();
    if (!m)
        return;
    if (m_sourceCommandRow) {
        RibbonGroup *group = groupOf(m_groupRow);
        QAction *action = m_sourceCommands.value(m_sourceCommandRow);
        // Only custom groups accept commands; for a host-made group the user gets a message and
        // the group stays as it is.
        if (group && action && !zvl_is_custom_group(group)) {
            // The message box runs an event loop in which this page may be destroyed. No member
            // may be touched afterwards until the guard has been tested.
            QPointer<RibbonBarCustomizePage> guard(q);
            QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Warning, q->windowTitle(),
                RibbonBar::tr_compatible(ZvlRibbonAddCommandWarningString), QMessageBox::Ok, q);
            box->setDefaultButton(static_cast<QPushButton *>(nullptr));
            zvl_execCustomizeModal(box);
            // The box is a child of the page and may have gone with it; the QPointer is null then,
            // and deleting null does nothing.
            delete box.data();
            if (!guard)
                return;
        } else if (group && action && !zvl_withoutAmpersands(action->text()).isEmpty()
                   && !m->containsAction(group, action)) {
            // Inserts behind the selected command, or at the front if the group itself is
            // selected. With the command at index 1 selected, the new one goes to index 2.
            const int c = m_commandRow ? m_groupRow->indexOfChild(m_commandRow) + 1 : 0;
            m->insertAction(group, action, c);
            // Deletes and recreates all command rows of the group, so a command row pointer taken
            // earlier must not be used after this.
            fillStateActions(group, m_groupRow);
            // Falls back to the last row if the rebuilt list has no row at the wanted index.
            QTreeWidgetItem *row = m_groupRow->child(c) ? m_groupRow->child(c)
                                                        : m_groupRow->child(m_groupRow->childCount() - 1);
            QTreeWidgetItem *groupRow = m_groupRow;
            treeRibbon->setCurrentItem(row);
            // The source selection moves on to the next row, so repeated clicks on Add take over
            // one command after another. Behind the last row there is no next one, and the
            // selection stays.
            QTreeWidgetItem *source = m_sourceCommandRow;
            QTreeWidgetItem *next = source->parent()
                ? source->parent()->child(source->parent()->indexOfChild(source) + 1)
                : treeCommands->topLevelItem(treeCommands->indexOfTopLevelItem(source) + 1);
            if (next)
                treeCommands->setCurrentItem(next);
            groupRow->setExpanded(true);
        }
    } else if (m_sourceGroupRow && pageOf(m_pageRow) && m_sourceGroups.value(m_sourceGroupRow)) {
        QTreeWidgetItem *source = m_sourceGroupRow;
        copyGroupTo(pageOf(m_pageRow), m_pageRow, m_sourceGroups.value(source));
        // A source group row always has a page row as parent, so parent() is not null here.
        if (QTreeWidgetItem *next = source->parent()->child(source->parent()->indexOfChild(source) + 1))
            treeCommands->setCurrentItem(next);
    } else if (RibbonPage *sourcePage = m_sourcePages.value(m_sourcePageRow)) {
        QTreeWidgetItem *source = m_sourcePageRow;
        if (QTreeWidgetItem *next = treeCommands->topLevelItem(treeCommands->indexOfTopLevelItem(source) + 1))
            treeCommands->setCurrentItem(next);
        // The copy goes right behind the current page: page 2 gives index 3. Without a current
        // page it goes to the end.
        const int index = m_pageRow ? treeRibbon->indexOfTopLevelItem(m_pageRow) + 1 : treeRibbon->topLevelItemCount();
        RibbonPage *page = m->createPage(zvl_withoutAmpersands(sourcePage->title()), index);
        if (page) {
            QTreeWidgetItem *pageRow = addPageRow(page, index);
            treeRibbon->setCurrentItem(pageRow);
            for (RibbonGroup *group : m->pageGroups(sourcePage, false)) {
                if (group)
                    copyGroupTo(page, pageRow, group);
            }
            // Each copied group has made itself current, so the selection is brought back to the
            // new page.
            treeRibbon->setCurrentItem(pageRow);
        }
    }
    // The target may have changed without a new selection, for instance when no next source row
    // exists, so the buttons are worked out once more.
    setButtons();
    Q_EMIT q->modified();
}

// Inserts a custom page behind the current one and gives it a first group. Without a current page
// it does nothing.
void RibbonBarCustomizePagePrivate::newTabClicked()
{
    RibbonCustomizeManager *m = manager();
    if (!m || !m_pageRow)
        return;
    const int index = treeRibbon->indexOfTopLevelItem(m_pageRow) + 1;
    RibbonPage *page = m->createPage(RibbonBar::tr_compatible(ZvlRibbonNewPageString), index);
    if (!page)
        return;
    QTreeWidgetItem *row = addPageRow(page, index);
    // Must come before the next call: the selection sets m_pageRow, which newGroupClicked takes as
    // the page to extend.
    treeRibbon->setCurrentItem(row);
    // This call also emits modified(), so the new page and its group are announced once and not
    // twice.
    newGroupClicked();
}

// Creates an empty custom group on the current page, behind the selected group or, if the page
// itself is selected, in first place.
void RibbonBarCustomizePagePrivate::newGroupClicked(bool emitModified)
{
    Q_Q(RibbonBarCustomizePage);
    RibbonCustomizeManager *m = manager();
    RibbonPage *page = pageOf(m_pageRow);
    if (!m || !page)
        return;
    int a = 0;
    if (m_groupRow) {
        const int found = m->pageGroups(page, false).indexOf(groupOf(m_groupRow));
        // A selected group at position 1 gives 2; one that the manager does not know gives 0.
        a = found >= 0 ? found + 1 : 0;
    }
    RibbonGroup *group = m->createGroup(page, RibbonBar::tr_compatible(ZvlRibbonNewGroupString), a);
    if (!group)
        return;
    QTreeWidgetItem *pageRow = m_pageRow;
    QTreeWidgetItem *row = addGroupRow(pageRow, group, a);
    pageRow->setExpanded(true);
    treeRibbon->setCurrentItem(row);
    setButtons();
    if (emitModified)
        Q_EMIT q->modified();
}

// Removes the selected command, group or page. A command goes only if its group is custom, a page
// only if it is custom itself.
void RibbonBarCustomizePagePrivate::removeClicked()
{
    Q_Q(RibbonBarCustomizePage);
    RibbonCustomizeManager *m = manager();
    if (!m || !treeRibbon->currentItem())
        return;
    if (m_groupRow && m_commandRow) {
        RibbonGroup *group = groupOf(m_groupRow);
        if (zvl_is_custom_group(group)) {
            // The row's index is the action's index in the group, so it has to be read while the
            // row is still in the tree.
            const int k = m_groupRow->indexOfChild(m_commandRow);
            // Deleting the current row moves the selection, which rewrites m_commandRow, so the
            // pointer is kept in a local variable.
            QTreeWidgetItem *row = m_commandRow;
            m_commandRows.remove(row);
            m->removeActionAt(group, k);
            delete row;
        }
    } else if (m_groupRow && pageOf(m_pageRow)) {
        const int k = m_pageRow->indexOfChild(m_groupRow);
        QTreeWidgetItem *row = m_groupRow;
        m->deleteGroup(pageOf(m_pageRow), k);
        // Deleting the group row deletes its children too, so their hash entries have to go first.
        for (int i = 0; i < row->childCount(); ++i)
            m_commandRows.remove(row->child(i));
        m_groupRows.remove(row);
        delete row;
    } else if (RibbonPage *page = pageOf(m_pageRow)) {
        if (zvl_is_custom_page(page)) {
            const int k = treeRibbon->indexOfTopLevelItem(m_pageRow);
            QTreeWidgetItem *row = m_pageRow;
            // The same cleanup over two levels: commands, then groups, then the page, all before
            // the row is deleted.
            for (int g = 0; g < row->childCount(); ++g) {
                for (int i = 0; i < row->child(g)->childCount(); ++i)
                    m_commandRows.remove(row->child(g)->child(i));
                m_groupRows.remove(row->child(g));
            }
            m_pageRows.remove(row);
            delete row;
            const int count = treeRibbon->topLevelItemCount();
            // Selects the page that moved into the gap, or the last one. Removing index 2 of three
            // pages leaves two, and min(2, 1) selects index 1.
            treeRibbon->setCurrentItem(count == 0 ? nullptr : treeRibbon->topLevelItem(std::min(k, count - 1)));
            // The page itself goes last, when no row or hash entry refers to it any more.
            m->deletePage(page);
        }
    }
    // Recomputed without relying on a signal, so that no stored row points to a deleted item.
    currentPageChanged(treeRibbon->currentItem());
    Q_EMIT q->modified();
}

// Asks for a new name for the selected page or group. For a command row both lookups give null,
// the text stays empty and no dialog opens.
void RibbonBarCustomizePagePrivate::renameClicked()
{
    Q_Q(RibbonBarCustomizePage);
    RibbonCustomizeManager *m = manager();
    QTreeWidgetItem *row = treeRibbon->currentItem();
    if (!m || !row)
        return;
    RibbonPage *page = m_pageRows.value(row);
    RibbonGroup *group = m_groupRows.value(row);
    QString text;
    if (page) {
        text = m->pageTitle(page, false);
        if (text.isEmpty())
            text = page->title();
    } else if (group) {
        text = m->groupTitle(group, false);
        if (text.isEmpty())
            text = group->title();
    }
    if (!text.isEmpty()) {
        // The modal box runs an event loop: the page, its bar or the row
        // may go meanwhile.
        QPointer<RibbonBarCustomizePage> guard(q);
        QPointer<RibbonRenameDialog> dialog = new RibbonRenameDialog(text, q);
        const bool accepted = zvl_execCustomizeModal(dialog) == QDialog::Accepted;
        if (!guard)
            return;
        // Read before the dialog is deleted. If the dialog has already gone, the empty text makes
        // the rename drop out below.
        const QString edited = dialog ? dialog->lineEditName->text() : QString();
        delete dialog.data();
        // Fetched again, since the bar may have been destroyed while the dialog was open.
        m = manager();
        // The row pointer serves only as a key here and is not dereferenced until a hash confirms
        // that it still exists.
        const bool rowAlive = m_pageRows.contains(row) || m_groupRows.contains(row);
        if (accepted && m && rowAlive && !edited.isEmpty()) {
            // Checks that the row still stands for the same page. If the tree was refilled the
            // address may belong to another row, and a destroyed page gives null, which does not
            // match either.
            if (page && m_pageRows.value(row) == page) {
                m->setPageTitle(page, edited);
                // The manager gets the text as typed, with its ampersands; the row shows it
                // without them and with the suffix put back.
                row->setText(0, zvl_withoutAmpersands(edited) + (zvl_is_custom_page(page) ? customSuffix() : QString()));
            } else if (group && m_groupRows.value(row) == group) {
                m->setGroupTitle(group, edited);
                row->setText(0, zvl_withoutAmpersands(edited) + (zvl_is_custom_group(group) ? customSuffix() : QString()));
            }
        }
    }
    Q_EMIT q->modified();
}

// Moves the selected row by one place among its siblings and makes the same move in the manager. A
// target outside the siblings leaves the order unchanged.
void RibbonBarCustomizePagePrivate::moveClicked(int step)
{
    Q_Q(RibbonBarCustomizePage);
    RibbonCustomizeManager *m = manager();
    QTreeWidgetItem *row = treeRibbon->currentItem();
    if (!m || !row)
        return;
    if (m_groupRow && m_commandRow) {
        // Null for commands of host-made groups, as those are not in the hash, so the move below
        // is skipped for them.
        QAction *action = m_commandRows.value(row);
        RibbonGroup *group = groupOf(m_groupRow);
        const int k = m_groupRow->indexOfChild(row);
        const int t = k + step;
        if (action && group && t >= 0 && t < m_groupRow->childCount()) {
            QTreeWidgetItem *parent = m_groupRow;
            // Taking out the current row shifts the selection. The block keeps m_groupRow and the
            // others from changing halfway through the move.
            QtSignalBlocker blocker(treeRibbon);
            parent->takeChild(k);
            parent->insertChild(t, row);
            // The target index counts after the removal, as in the tree. Moving A in A B C from 0
            // to 1 leaves B C, and inserting at 1 gives B A C.
            m->removeActionAt(group, k);
            m->insertAction(group, action, t);
        }
    } else if (m_pageRows.contains(row)) {
        const int k = treeRibbon->indexOfTopLevelItem(row);
        const int t = k + step;
        if (t >= 0 && t < treeRibbon->topLevelItemCount()) {
            QtSignalBlocker blocker(treeRibbon);
            // A row taken out of the tree loses its expanded state, so it is noted and set again.
            const bool expanded = row->isExpanded();
            treeRibbon->takeTopLevelItem(k);
            treeRibbon->insertTopLevelItem(t, row);
            row->setExpanded(expanded);
            m->movePage(k, t);
        }
    } else if (m_groupRows.contains(row) && pageOf(m_pageRow)) {
        const int k = m_pageRow->indexOfChild(row);
        const int t = k + step;
        if (t >= 0 && t < m_pageRow->childCount()) {
            QtSignalBlocker blocker(treeRibbon);
            // takeChild detaches the row without deleting it, so its pointer and the hash entries
            // stay valid.
            m_pageRow->takeChild(k);
            m_pageRow->insertChild(t, row);
            m->moveGroup(pageOf(m_pageRow), k, t);
        }
    }
    // Taking the row out cost it the selection; it is selected again now that the blockers are
    // gone.
    treeRibbon->setCurrentItem(row);
    // Called directly because the same row may still be current, with no signal sent, while its
    // new position changes which arrows are enabled.
    currentPageChanged(row);
    Q_EMIT q->modified();
}

// Resets the manager and then rebuilds the whole ribbon tree, as the old rows may stand for pages
// and groups that no longer exist.
void RibbonBarCustomizePagePrivate::resetClicked()
{
    Q_Q(RibbonBarCustomizePage);
    if (RibbonCustomizeManager *m = manager()) {
        m->reset();
        fillStateRibbon();
    }
    Q_EMIT q->modified();
}

// Creates the page without a parent, so whoever creates it must put it into a dialog or layout, or
// delete it.
RibbonBarCustomizePage::RibbonBarCustomizePage(RibbonBar *ribbonBar)
    : QWidget(nullptr)
    , zvl_d_RibbonBarCustomizePage(new RibbonBarCustomizePagePrivate(this, ribbonBar))
{
    Q_D(RibbonBarCustomizePage);
    d->init();
}

RibbonBarCustomizePage::~RibbonBarCustomizePage() = default;

// Returns null once the bar has been destroyed.
RibbonBar *RibbonBarCustomizePage::ribbonBar() const
{
    Q_D(const RibbonBarCustomizePage);
    return d->m_ribbonBar;
}

// Categories keep the order in which they are added. They reach the box when the page is next
// shown, so add them before that.
void RibbonBarCustomizePage::addCustomCategory(const QString &strCategory)
{
    Q_D(RibbonBarCustomizePage);
    d->m_categories.append(strCategory);
}

// The separator is recognized by its text alone, so it must differ from every real category name.
// An empty name stands for a line of dashes.
void RibbonBarCustomizePage::addSeparatorCategory(const QString &strCategory)
{
    Q_D(RibbonBarCustomizePage);
    d->m_separatorCategory = strCategory.isEmpty() ? QStringLiteral("----------") : strCategory;
    d->m_categories.append(d->m_separatorCategory);
}

// Nothing is left to do here, because the handlers pass each change to the manager as it is made.
void RibbonBarCustomizePage::accepted()
{
}

void RibbonBarCustomizePage::rejected()
{
}

// Refills both trees at each show, so changes made to the ribbon in the meantime appear; the
// selection goes back to the first page.
void RibbonBarCustomizePage::showEvent(QShowEvent *event)
{
    Q_D(RibbonBarCustomizePage);
    QWidget::showEvent(event);
    d->setupPage();
}

void RibbonBarCustomizePage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
}
