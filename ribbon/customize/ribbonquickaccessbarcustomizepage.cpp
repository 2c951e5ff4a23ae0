// SPDX-License-Identifier: MIT
#include "ribbonquickaccessbarcustomizepage.h"

#include "ribboncustomizedialog_p.h"
#include "ribboncustomizepages_p.h"
#include "ribbonbar.h"
#include "ribbonglobal.h"
#include "ribboncustomizemanager.h"
#include "ribboncustomizemanager_p.h"
#include "ribboncustomizeengine_p.h"
#include "ribbonquickaccessbar.h"

#include <ZarvelBase/fluenticonsbold.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qpointer.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlayout.h>
#include <QtWidgets/qlistwidget.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qtoolbutton.h>

#include <algorithm>

// Shows the commands of a chosen category beside the entries of the quick access bar and lets the
// user add, remove, reorder and reset those entries. Each show event refills both lists from the
// customize manager. Add, remove and move then change the visible list and the manager's edited
// state at the same index, while reset refills the list from the manager. That shared index is
// what ties a row to its entry, so one side must not change without the other. The buttons are
// worked out again after each change, and modified() tells the host. On acceptance the page itself
// sets only the bar's position.
QList<QAction *> zvl_sortedCommands(const QList<QAction *> &actions)
{
    // Prepending reverses the input, and the stable sort keeps that reversal among equal texts.
    // For "Copy", "Cut", "&Copy" the list becomes "&Copy", "Cut", "Copy" and sorts to "&Copy",
    // "Copy", "Cut". With append, or with an unstable sort, the order of equal texts would differ.
    QList<QAction *> sorted;
    for (QAction *a : actions) {
        // Null entries are dropped here because the comparison below dereferences both sides.
        if (a)
            sorted.prepend(a);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](QAction *a, QAction *b) {
        return zvl_withoutAmpersands(a->text()) < zvl_withoutAmpersands(b->text());
    });
    return sorted;
}

// Holds the page's widgets and its working state. It has no Q_OBJECT of its own; it serves as the
// context object of the connections made in init(), so these end when it is destroyed.
class RibbonQuickAccessBarCustomizePagePrivate : public QObject
{
    Q_DECLARE_PUBLIC(RibbonQuickAccessBarCustomizePage)
public:
    explicit RibbonQuickAccessBarCustomizePagePrivate(RibbonQuickAccessBarCustomizePage *page, RibbonBar *bar)
        : q_ptr(page), m_ribbonBar(bar) {}

    void init();
    void setupPage();
    void fillActions();
    void setCurrentCategoryText(const QString &category);
    void fillListCategorieCommads(const QList<QAction *> &actions);
    void fillStateCommands();
    void setButtons();
    void currentCommandChanged(QListWidgetItem *current);
    void addClicked();
    void removeClicked();
    void resetClicked();
    void moveClicked(int step);
    void accept();
    // Null once the bar is gone or when the page was built without one, so callers test the result
    // before use.
    RibbonCustomizeManager *manager() const { return m_ribbonBar ? m_ribbonBar->customizeManager() : nullptr; }
    QToolBar *toolBar() const;

    RibbonQuickAccessBarCustomizePage *q_ptr = nullptr;
    // A guarded pointer, since the bar may be destroyed while the page still exists.
    QPointer<RibbonBar> m_ribbonBar;
    QComboBox *comboBoxSourceCategory = nullptr;
    QListWidget *commandsList = nullptr;
    QCheckBox *checkBoxQATOn = nullptr;
    QPushButton *addButton = nullptr;
    QPushButton *removeButton = nullptr;
    QListWidget *quickAccessBarList = nullptr;
    QPushButton *pushButtonReset = nullptr;
    QToolButton *upButton = nullptr;
    QToolButton *downButton = nullptr;
    // Categories given by the host, in the order they were added. While this is empty the box
    // offers the manager's categories instead.
    QStringList m_categories;
    // Text of separator rows in both lists. It is also compared with a row's text to recognise a
    // separator, so both lists must use this same string.
    QString m_separatorText;
    QString m_separatorCategory;
    // The category last loaded, to which the box returns when the user picks the dividing entry.
    QString m_currentCategory;
    // Points into commandsList and dangles once that list is cleared, so it is reset before each
    // refill.
    QListWidgetItem *m_currentCommandRow = nullptr;
    // Maps each command row to its command. The separator row maps to null, and so does a row
    // whose command has since been destroyed; only the row's text tells the two apart.
    QMap<QListWidgetItem *, QPointer<QAction>> m_commandRows;
};

// Names the translation context explicitly. Inside the private class, tr() would be QObject's and
// would look the texts up in the wrong context.
static QString trQuickAccessPage(const char *text)
{
    return QCoreApplication::translate("RibbonQuickAccessBarCustomizePage", text);
}

QToolBar *RibbonQuickAccessBarCustomizePagePrivate::toolBar() const
{
    return m_ribbonBar ? m_ribbonBar->quickAccessBar() : nullptr;
}

// Builds the widgets, then the connections, then the first button state. The lists stay empty
// here; setupPage() fills them when the page is shown, so categories added after construction are
// still picked up.
void RibbonQuickAccessBarCustomizePagePrivate::init()
{
    Q_Q(RibbonQuickAccessBarCustomizePage);
    if (q->objectName().isEmpty())
        q->setObjectName(QStringLiteral("RibbonQuickAccessBarCustomizePage"));
    q->resize(600, 380);
    q->setMinimumSize(600, 380);
    q->setWindowTitle(trQuickAccessPage("Quick Access Toolbar"));
    q->setStatusTip(trQuickAccessPage("Customize the Quick Access Toolbar"));
    m_separatorText = RibbonBar::tr_compatible(ZvlRibbonSeparatorString);

    auto *horizontalLayout = new QHBoxLayout(q);
    auto *column1 = new QVBoxLayout;
    auto *labelCommandsFrom = new QLabel(trQuickAccessPage("&Choose commands from:"), q);
    comboBoxSourceCategory = new QComboBox(q);
    comboBoxSourceCategory->setObjectName(QStringLiteral("comboBoxSourceCategory"));
    labelCommandsFrom->setBuddy(comboBoxSourceCategory);
    auto *labelCommands = new QLabel(trQuickAccessPage("C&ommands:"), q);
    commandsList = new QListWidget(q);
    commandsList->setObjectName(QStringLiteral("commandsList"));
    labelCommands->setBuddy(commandsList);
    checkBoxQATOn = new QCheckBox(trQuickAccessPage("S&how Quick Access Toolbar below the Ribbon"), q);
    checkBoxQATOn->setObjectName(QStringLiteral("checkBoxQATOn"));
    column1->addWidget(labelCommandsFrom);
    column1->addWidget(comboBoxSourceCategory, 1);
    column1->addWidget(labelCommands);
    column1->addWidget(commandsList);
    column1->addWidget(checkBoxQATOn);
    // Indexes count the column's items from 0: the box at 1 gets no spare height, and the command
    // list at 3 takes all of it.
    column1->setStretch(1, 0);
    column1->setStretch(3, 1);

    auto *column2 = new QVBoxLayout;
    addButton = new QPushButton(trQuickAccessPage("&Add"), q);
    addButton->setObjectName(QStringLiteral("addButton"));
    removeButton = new QPushButton(trQuickAccessPage("&Remove"), q);
    removeButton->setObjectName(QStringLiteral("removeButton"));
    addButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    removeButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));
    column2->addWidget(addButton);
    column2->addWidget(removeButton);
    column2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding));

    auto *column3 = new QVBoxLayout;
    quickAccessBarList = new QListWidget(q);
    quickAccessBarList->setObjectName(QStringLiteral("quickAccessBarList"));
    pushButtonReset = new QPushButton(trQuickAccessPage("Re&set"), q);
    pushButtonReset->setObjectName(QStringLiteral("pushButtonReset"));
    pushButtonReset->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    column3->addWidget(quickAccessBarList);
    column3->addWidget(pushButtonReset);

    auto *column4 = new QVBoxLayout;
    upButton = new QToolButton(q);
    upButton->setObjectName(QStringLiteral("upButton"));
    downButton = new QToolButton(q);
    downButton->setObjectName(QStringLiteral("downButton"));
    for (QToolButton *b : {upButton, downButton}) {
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        b->setMinimumSize(0, 0);
        b->setMaximumSize(30, 30);
    }
    column4->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    column4->addWidget(upButton);
    column4->addWidget(downButton);
    column4->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    horizontalLayout->addLayout(column1);
    horizontalLayout->addLayout(column2);
    horizontalLayout->addLayout(column3);
    horizontalLayout->addLayout(column4, 1);

    addButton->setIcon(FluentIconsBold::icon(FluentIconsBold::ChevronDoubleRight_20, QColor()));
    removeButton->setIcon(FluentIconsBold::icon(FluentIconsBold::ChevronDoubleLeft_20, QColor()));
    upButton->setIcon(FluentIconsBold::icon(FluentIconsBold::ChevronDoubleUp_20, QColor()));
    downButton->setIcon(FluentIconsBold::icon(FluentIconsBold::ChevronDoubleDown_20, QColor()));

    // The box reports by text rather than by index, because categories are looked up by name.
    connect(comboBoxSourceCategory, &QComboBox::currentTextChanged, this,
            &RibbonQuickAccessBarCustomizePagePrivate::setCurrentCategoryText);
    connect(commandsList, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem *current) { currentCommandChanged(current); });
    connect(quickAccessBarList, &QListWidget::currentItemChanged, this, [this] { setButtons(); });
    connect(addButton, &QPushButton::released, this, &RibbonQuickAccessBarCustomizePagePrivate::addClicked);
    connect(removeButton, &QPushButton::released, this, &RibbonQuickAccessBarCustomizePagePrivate::removeClicked);
    connect(pushButtonReset, &QPushButton::released, this, &RibbonQuickAccessBarCustomizePagePrivate::resetClicked);
    connect(upButton, &QToolButton::released, this, [this] { moveClicked(-1); });
    connect(downButton, &QToolButton::released, this, [this] { moveClicked(1); });
    // Connected before the initial setChecked() below. That call may emit modified(), but the page
    // is still being constructed, so no host is listening yet; setupPage() has to block the signal
    // instead.
    connect(checkBoxQATOn, &QCheckBox::toggled, q, &RibbonQuickAccessBarCustomizePage::modified);
    if (m_ribbonBar)
        checkBoxQATOn->setChecked(m_ribbonBar->quickAccessBarPosition() != RibbonBar::TopPosition);
    // With both lists empty there is no current row anywhere, so this disables all four buttons it
    // governs.
    setButtons();
}

// Runs on each show. The check box is read from the bar again, which drops a tick that was never
// accepted, while the bar list comes from the manager's edited state.
void RibbonQuickAccessBarCustomizePagePrivate::setupPage()
{
    if (m_ribbonBar) {
        // Reflecting the bar's present position is not an edit by the user, so toggled() must not
        // reach modified().
        QtSignalBlocker blocker(checkBoxQATOn);
        checkBoxQATOn->setChecked(m_ribbonBar->quickAccessBarPosition() != RibbonBar::TopPosition);
    }
    fillActions();
    fillStateCommands();
    setButtons();
}

QString zvl_fillCategoryBox(QComboBox *box, const QStringList &categories, const RibbonCustomizeManager *manager)
{
    QStringList shown = categories;
    // The manager's categories are a fallback only; one category from the host is enough to
    // suppress them.
    if (shown.isEmpty() && manager) {
        // get() takes a non-const manager, hence the cast.
        const QString all = RibbonCustomizeManagerPrivate::get(const_cast<RibbonCustomizeManager *>(manager))
                                ->m_engine->categoryAllActions();
        if (!all.isEmpty())
            shown.append(all);
        const QStringList own = manager->categories();
        for (const QString &category : own) {
            // The all-commands category already stands first and must not appear twice. If it is
            // "All" and the manager lists "File", "All", "Edit", the box shows "All", "File",
            // "Edit".
            if (category != all)
                shown.append(category);
        }
    }
    // Clearing and filling would otherwise emit currentTextChanged and load command lists midway.
    // The caller gets the first category back and loads it once.
    QtSignalBlocker blocker(box);
    box->clear();
    box->addItems(shown);
    if (shown.isEmpty())
        return QString();
    box->setCurrentIndex(0);
    return shown.first();
}

void RibbonQuickAccessBarCustomizePagePrivate::fillActions()
{
    // The box was filled with its signals blocked, so the first category has to be loaded by this
    // direct call.
    setCurrentCategoryText(zvl_fillCategoryBox(comboBoxSourceCategory, m_categories, manager()));
}

void RibbonQuickAccessBarCustomizePagePrivate::setCurrentCategoryText(const QString &category)
{
    // An empty text means the box has no categories. Returning first also keeps it from matching
    // m_separatorCategory, which is empty until a dividing entry is added.
    if (category.isEmpty())
        return;
    if (category == m_separatorCategory) {
        // The dividing entry is not a real category. Going back to the previous one emits
        // currentTextChanged, which enters this method again with that category and reloads its
        // commands.
        comboBoxSourceCategory->setCurrentText(m_currentCategory);
        return;
    }
    if (RibbonCustomizeManager *m = manager())
        fillListCategorieCommads(m->actionsByCategory(category));
    m_currentCategory = category;
}

void RibbonQuickAccessBarCustomizePagePrivate::fillListCategorieCommads(const QList<QAction *> &actions)
{
    // Both the pointer and the map refer to rows that clear() deletes. They are emptied first, so
    // a current-row signal sent during the clearing finds no stale row.
    m_currentCommandRow = nullptr;
    m_commandRows.clear();
    commandsList->clear();
    auto *separator = new QListWidgetItem(m_separatorText, commandsList);
    // Registered before it is made current, because currentCommandChanged() accepts only rows
    // found in the map.
    m_commandRows.insert(separator, nullptr);
    commandsList->setCurrentItem(separator);
    for (QAction *action : zvl_sortedCommands(actions)) {
        auto *row = new QListWidgetItem(action->icon(), zvl_withoutAmpersands(action->text()), commandsList);
        row->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_commandRows.insert(row, action);
    }
    m_currentCommandRow = separator;
    setButtons();
}

void RibbonQuickAccessBarCustomizePagePrivate::fillStateCommands()
{
    quickAccessBarList->clear();
    RibbonCustomizeManager *m = manager();
    QToolBar *bar = toolBar();
    // Without a manager or a bar the list stays empty, and the buttons are updated to match.
    if (!m || !bar) {
        setButtons();
        return;
    }
    // Every entry gets a row, so that a row's index is always the entry's
    // position in the manager's list; a command without a text shows its
    // object name.
    for (QAction *action : m->actionsToolBar(bar, false)) {
        QListWidgetItem *row = nullptr;
        // A null entry in the manager's list is a separator.
        if (!action) {
            row = new QListWidgetItem(m_separatorText, quickAccessBarList);
        } else {
            QString text = zvl_withoutAmpersands(action->text());
            if (text.isEmpty())
                text = action->objectName();
            row = new QListWidgetItem(action->property("icon").value<QIcon>(), text, quickAccessBarList);
            row->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        }
        // The first row added becomes current, so Add inserts after it and Remove has a target at
        // once.
        if (quickAccessBarList->count() == 1)
            quickAccessBarList->setCurrentItem(row);
    }
    setButtons();
}

// Derives the state of all four buttons from the current rows and the manager's list. It is called
// after each change instead of adjusting single buttons, so no caller needs to know the previous
// state.
void RibbonQuickAccessBarCustomizePagePrivate::setButtons()
{
    QListWidgetItem *c = commandsList->currentItem();
    QListWidgetItem *qRow = quickAccessBarList->currentItem();
    bool add = false;
    bool remove = false;
    // Adding needs a place to insert: after the current bar row, or at the start of an empty bar
    // list.
    if (c && (qRow || quickAccessBarList->count() == 0)) {
        remove = true;
        // A separator may be added any number of times. The null test alone would also accept a
        // row whose command was destroyed, so the text is checked too.
        if (c->text() == m_separatorText && m_commandRows.value(c).isNull()) {
            add = true;
        } else {
            QAction *action = m_commandRows.value(c);
            RibbonCustomizeManager *m = manager();
            // A command may stand on the bar only once.
            add = action && m && toolBar() && !m->containsAction(toolBar(), action);
        }
    }
    // Remove works on the bar list: it needs a row there.
    remove = remove && qRow;
    addButton->setEnabled(add);
    removeButton->setEnabled(remove);
    const int row = quickAccessBarList->currentRow();
    // With three rows, row 0 allows only down, row 1 both and row 2 only up. Without a current row
    // the index is -1 and both are off.
    upButton->setEnabled(row > 0);
    downButton->setEnabled(row >= 0 && row < quickAccessBarList->count() - 1);
}

void RibbonQuickAccessBarCustomizePagePrivate::currentCommandChanged(QListWidgetItem *current)
{
    // A null or unregistered row leaves no current command, and addClicked() then does nothing.
    m_currentCommandRow = m_commandRows.contains(current) ? current : nullptr;
    setButtons();
}

// Inserts the current command or separator after the current bar row. It repeats the checks behind
// the button's state, since the command may have been destroyed since setButtons() last ran.
void RibbonQuickAccessBarCustomizePagePrivate::addClicked()
{
    Q_Q(RibbonQuickAccessBarCustomizePage);
    RibbonCustomizeManager *m = manager();
    if (!m_currentCommandRow || !m || !toolBar())
        return;
    QAction *action = m_commandRows.value(m_currentCommandRow);
    if (!action && m_currentCommandRow->text() != m_separatorText)
        return; // the command went away while the page was shown
    if (action && m->containsAction(toolBar(), action))
        return;
    QListWidgetItem *row = nullptr;
    if (action) {
        row = new QListWidgetItem(action->icon(), zvl_withoutAmpersands(action->text()));
        row->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        row = new QListWidgetItem(m_separatorText);
    }
    QListWidgetItem *current = quickAccessBarList->currentItem();
    // With rows A and B and A current, the position is 0 + 1 = 1, giving A, new, B. Without a
    // current row the entry goes to the end, which is 0 for an empty list.
    const int position = current ? quickAccessBarList->row(current) + 1 : quickAccessBarList->count();
    quickAccessBarList->insertItem(position, row);
    m->insertAction(toolBar(), action, position);
    // Steps to the next command, and the new bar row becomes current below, so repeated presses
    // add neighbouring commands in order. This changes m_currentCommandRow through the signal, so
    // the command had to be read beforehand.
    commandsList->setCurrentRow(commandsList->row(m_currentCommandRow) + 1);
    quickAccessBarList->setCurrentItem(row);
    setButtons();
    Q_EMIT q->modified();
}

void RibbonQuickAccessBarCustomizePagePrivate::removeClicked()
{
    Q_Q(RibbonQuickAccessBarCustomizePage);
    RibbonCustomizeManager *m = manager();
    QListWidgetItem *current = quickAccessBarList->currentItem();
    if (!current || !m || !toolBar())
        return;
    // Taken before the deletion, as the manager needs the index the row had.
    const int r = quickAccessBarList->row(current);
    m->removeActionAt(toolBar(), r);
    // Deleting a list item also takes it out of its list widget.
    delete current;
    const int count = quickAccessBarList->count();
    // The row that moves into the gap becomes current, or the new last row. Of three rows,
    // removing row 0 selects 0, and removing row 2 selects min(2, 1) = 1.
    quickAccessBarList->setCurrentRow(count == 0 ? -1 : std::min(r, count - 1));
    setButtons();
    Q_EMIT q->modified();
}

void RibbonQuickAccessBarCustomizePagePrivate::resetClicked()
{
    Q_Q(RibbonQuickAccessBarCustomizePage);
    RibbonCustomizeManager *m = manager();
    if (m && toolBar()) {
        m->reset(toolBar());
        // The manager's list may now differ in any row, so it is read again rather than patched.
        fillStateCommands();
    }
    Q_EMIT q->modified();
}

// Moves the current entry by one place; step is -1 for up and 1 for down.
void RibbonQuickAccessBarCustomizePagePrivate::moveClicked(int step)
{
    Q_Q(RibbonQuickAccessBarCustomizePage);
    RibbonCustomizeManager *m = manager();
    QListWidgetItem *current = quickAccessBarList->currentItem();
    if (!current || !m || !toolBar())
        return;
    const int r = quickAccessBarList->row(current);
    const int t = r + step;
    if (t < 0 || t >= quickAccessBarList->count())
        return;
    const QList<QAction *> list = m->actionsToolBar(toolBar(), false);
    if (r >= list.size())
        return;
    // The entry is fetched before removal, because removeActionAt() does not hand it back. It may
    // be null for a separator, which moves like any other entry.
    QAction *entry = list.at(r);
    // takeItem() gives up ownership without deleting the row, and insertItem() takes it back.
    quickAccessBarList->takeItem(r);
    quickAccessBarList->insertItem(t, current);
    m->removeActionAt(toolBar(), r);
    // The target index needs no correction after the removal. In A, B, C, moving A down leaves B,
    // C and inserts at 1 for B, A, C; moving C up leaves A, B and inserts at 1 for A, C, B.
    m->insertAction(toolBar(), entry, t);
    // Taking the row out moved the current row elsewhere, so it is restored for repeated moves.
    quickAccessBarList->setCurrentItem(current);
    setButtons();
    Q_EMIT q->modified();
}

// Commits the check box only; the edited entries stay with the manager until it is applied. A
// missing or hidden bar keeps its position.
void RibbonQuickAccessBarCustomizePagePrivate::accept()
{
    if (!m_ribbonBar || !m_ribbonBar->quickAccessBar() || m_ribbonBar->quickAccessBar()->isHidden())
        return;
    m_ribbonBar->setQuickAccessBarPosition(checkBoxQATOn->isChecked() ? RibbonBar::BottomPosition
                                                                       : RibbonBar::TopPosition);
}

RibbonQuickAccessBarCustomizePage::RibbonQuickAccessBarCustomizePage(RibbonBar *ribbonBar)
    : QWidget(nullptr)
    , zvl_d_RibbonQuickAccessBarCustomizePage(new RibbonQuickAccessBarCustomizePagePrivate(this, ribbonBar))
{
    Q_D(RibbonQuickAccessBarCustomizePage);
    d->init();
}

RibbonQuickAccessBarCustomizePage::~RibbonQuickAccessBarCustomizePage() = default;

RibbonBar *RibbonQuickAccessBarCustomizePage::ribbonBar() const
{
    Q_D(const RibbonQuickAccessBarCustomizePage);
    return d->m_ribbonBar;
}

// The stripped text is both shown in the box and passed to the manager as the category's name. It
// appears when the page is next shown.
void RibbonQuickAccessBarCustomizePage::addCustomCategory(const QString &strCategory)
{
    Q_D(RibbonQuickAccessBarCustomizePage);
    d->m_categories.append(zvl_withoutAmpersands(strCategory));
}

// Adds an entry that only divides the box. Choosing it sends the box back to the category loaded
// before.
void RibbonQuickAccessBarCustomizePage::addSeparatorCategory(const QString &strCategory)
{
    Q_D(RibbonQuickAccessBarCustomizePage);
    d->m_separatorCategory = strCategory.isEmpty() ? QStringLiteral("----------") : strCategory;
    d->m_categories.append(d->m_separatorCategory);
}

void RibbonQuickAccessBarCustomizePage::accepted()
{
    Q_D(RibbonQuickAccessBarCustomizePage);
    d->accept();
}

// Nothing to undo here: the entries' edits are held by the manager, and the check box is read from
// the bar again on the next show.
void RibbonQuickAccessBarCustomizePage::rejected()
{
}

void RibbonQuickAccessBarCustomizePage::showEvent(QShowEvent *event)
{
    Q_D(RibbonQuickAccessBarCustomizePage);
    QWidget::showEvent(event);
    d->setupPage();
}
