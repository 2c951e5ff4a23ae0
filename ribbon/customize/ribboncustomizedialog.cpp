// SPDX-License-Identifier: MIT
#include "ribboncustomizedialog.h"
#include "ribboncustomizedialog_p.h"

#include "ribbonbar.h"
#include "ribbonbar_p.h"
#include "ribbonbarcustomizepage.h"
#include "ribbonglobal.h"
#include "ribboncustomizemanager.h"
#include "ribbonquickaccessbar.h"
#include "ribbonquickaccessbarcustomizepage.h"

#include <ZarvelBase/zarveldpi.h>

#include <zarvelribbonlogging_p.h>

#include <QtCore/qmetaobject.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qabstractbutton.h>
#include <QtWidgets/qdialogbuttonbox.h>
#include <QtWidgets/qframe.h>
#include <QtWidgets/qlayout.h>
#include <QtWidgets/qpushbutton.h>

namespace {
// Runs the dialog in which a user rearranges the ribbon: a title list on the left picks the page
// widget shown on the right. Each inserted widget gets a wrapper, which records that its content
// was modified and passes commit and discard on to it by slot name. Applying lets the modified
// pages commit first and then has the bar's customize manager apply; rejecting clears the manager
// and lets modified pages discard. Function pointers stored while the library loads let the bar
// create the manager and the dialog and run the dialog.
RibbonCustomizeModalHook &modalHook()
{
    static RibbonCustomizeModalHook hook;
    return hook;
}
} // namespace

// The hook is one object shared by the whole process. Passing an empty function brings back the
// real exec().
void zvl_setCustomizeModalHook(RibbonCustomizeModalHook hook)
{
    modalHook() = std::move(hook);
}

int zvl_execCustomizeModal(QDialog *dialog)
{
    if (modalHook())
        return modalHook()(dialog);
    return dialog->exec();
}

// The slots are looked up by name: a page need not derive from anything.
static void invokeSlot(QWidget *content, const char *name)
{
    // A wrapper holds no content if it was given none or if the page has been destroyed since.
    if (!content)
        return;
    const QMetaObject *mo = content->metaObject();
    // The name is completed to a signature such as "accepted()", so only a slot without parameters
    // matches. A page without the slot, or with just a signal or invokable method of that name, is
    // silently passed over.
    const int index = mo->indexOfMethod(QMetaObject::normalizedSignature(QByteArray(name) + "()").constData());
    if (index >= 0 && mo->method(index).methodType() == QMetaMethod::Slot)
        mo->method(index).invoke(content, Qt::DirectConnection);
}

// Created without a parent; inserting it into the dialog's page layout gives it one. The header
// row with icon and bold description is built here, and setContent() puts the page widget below
// it.
RibbonCustomizePageWidget::RibbonCustomizePageWidget(RibbonCustomizeDialog *dialog)
    : QWidget(nullptr)
    , m_dialog(dialog)
{
    m_mainLayout = new QVBoxLayout(this);
    m_headerLayout = new QHBoxLayout;
    m_headerLayout->addWidget(&m_iconLabel);
    m_headerLayout->addWidget(&m_descriptionLabel, 1);
    QFont font = m_descriptionLabel.font();
    font.setWeight(QFont::Bold);
    m_descriptionLabel.setFont(font);
    m_mainLayout->addLayout(m_headerLayout);
}

RibbonCustomizePageWidget::~RibbonCustomizePageWidget()
{
    // The labels are members: take them out of the layout before they go.
    delete m_mainLayout;
}

void RibbonCustomizePageWidget::setContent(QWidget *content)
{
    if (!content)
        return;
    m_content = content;
    const QMetaObject *mo = content->metaObject();
    // The signal is optional. Without it the wrapper hears of no edits from this content, stays
    // unmodified, and apply() and reject() then leave out the page's slots.
    const int signal = mo->indexOfSignal("modified()");
    if (signal >= 0)
        connect(content, mo->method(signal), this,
                metaObject()->method(metaObject()->indexOfSlot("modified()")), Qt::DirectConnection);
    const QIcon icon = content->windowIcon();
    if (!icon.isNull())
        m_iconLabel.setPixmap(icon.pixmap(QSize(32, 32), QIcon::Normal, QIcon::Off));
    else
        m_iconLabel.setPixmap(QPixmap(QStringLiteral(":/res/zarvellogo32x32.png")));
    m_descriptionLabel.setText(content->statusTip());
    m_mainLayout->addWidget(content);
    // Cleared last, so that a modified() emitted while the content is being added does not count
    // as an edit by the user.
    m_modified = false;
}

QWidget *RibbonCustomizePageWidget::content() const
{
    return m_content;
}

// The flag is cleared after the slot has run, so a modified() emitted by the page during its own
// commit does not leave it marked.
void RibbonCustomizePageWidget::accepted()
{
    invokeSlot(m_content, "accepted");
    m_modified = false;
}

void RibbonCustomizePageWidget::rejected()
{
    invokeSlot(m_content, "rejected");
    m_modified = false;
}

// The flag has to be set before the call: the dialog's slot works out the button states at once by
// asking each wrapper.
void RibbonCustomizePageWidget::modified()
{
    m_modified = true;
    if (m_dialog)
        QMetaObject::invokeMethod(m_dialog, "customizeChanged", Qt::DirectConnection, Q_ARG(bool, true));
}

RibbonCustomizeDialogPrivate::RibbonCustomizeDialogPrivate(RibbonCustomizeDialog *dialog, RibbonBar *bar)
    : q_ptr(dialog)
    , m_ribbonBar(bar)
{
}

void RibbonCustomizeDialogPrivate::init()
{
    Q_Q(RibbonCustomizeDialog);
    q->setWindowFlags(q->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    q->setWindowTitle(RibbonBar::tr_compatible(ZvlRibbonCustomizeDialogOptionsString));
    // Two fifths of the available area each way: 1920 by 1040 gives a dialog of 768 by 416.
    const QRect available = zvl_availableGeometry(q);
    q->resize(available.width() * 2 / 5, available.height() * 2 / 5);

    m_mainLayout = new QVBoxLayout(q);
    m_horizontalLayout = new QHBoxLayout;
    m_horizontalLayout->setSpacing(1);
    m_listPage = new RibbonCustomizeListWidget(q);
    m_listPage->setObjectName(QStringLiteral("customizePageList"));
    m_listPage->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_listPage->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_horizontalLayout->addWidget(m_listPage, 0, Qt::AlignLeft);
    m_pageFrame = new QFrame(q);
    m_pageFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_pageFrame->setAutoFillBackground(false);
    m_pageFrame->setFrameShape(QFrame::StyledPanel);
    m_pageFrame->setFrameShadow(QFrame::Sunken);
    m_horizontalLayout->addWidget(m_pageFrame, 1);
    m_mainLayout->addLayout(m_horizontalLayout);

    m_buttonBox = new QDialogButtonBox(Qt::Horizontal, q);
    m_buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply);
    m_mainLayout->addWidget(m_buttonBox);

    QObject::connect(m_buttonBox, &QDialogButtonBox::clicked, q, &RibbonCustomizeDialog::buttonClicked);
    // Edits made in the manager without a page's modified() signal refresh the buttons through
    // this connection.
    if (m_ribbonBar)
        QObject::connect(m_ribbonBar->customizeManager(), &RibbonCustomizeManager::changed, q,
                         &RibbonCustomizeDialog::customizeChanged);
    QObject::connect(m_listPage, &QListWidget::currentItemChanged, this,
                     &RibbonCustomizeDialogPrivate::currentItemChanged);

    m_pageLayout = new QVBoxLayout(m_pageFrame);
    m_pageLayout->setSpacing(0);
    m_pageLayout->addSpacing(0);
    m_spacer = new QSpacerItem(0, 0, QSizePolicy::Ignored, QSizePolicy::MinimumExpanding);
    m_pageLayout->addSpacerItem(m_spacer);
}

// A row outside the list, such as -1, has no item and gives null, as does an item whose wrapper
// has been destroyed. The cast needs each item to be a RibbonCustomizePageItem, as insertPage()
// makes them.
RibbonCustomizePageWidget *RibbonCustomizeDialogPrivate::wrapperAt(int row) const
{
    auto *item = static_cast<RibbonCustomizePageItem *>(m_listPage->item(row));
    return item ? item->page() : nullptr;
}

QList<RibbonCustomizePageWidget *> RibbonCustomizeDialogPrivate::wrappers() const
{
    QList<RibbonCustomizePageWidget *> result;
    for (int i = 0; i < m_listPage->count(); ++i) {
        if (RibbonCustomizePageWidget *w = wrapperAt(i))
            result.append(w);
    }
    return result;
}

void RibbonCustomizeDialogPrivate::insertPage(int index, RibbonCustomizePageWidget *page)
{
    if (!page) {
        qCWarning(lcZarvelRibbon, "RibbonCustomizeDialogPrivate::insertPage: Cannot insert null page");
        return;
    }
    // An index outside 0..count appends: with two pages, both -1 and 3 put the new one at row 2.
    if (index < 0 || index > m_listPage->count())
        index = m_listPage->count();
    m_listPage->insertItem(index, new RibbonCustomizePageItem(page->windowTitle(), page));
    // A longer title widens the list.
    m_listPage->updateGeometry();
    const bool enabled = m_pageLayout->isEnabled();
    m_pageLayout->setEnabled(false);
    // Wrappers go in front of the spacer whatever their row is. Their order in this layout does
    // not matter, since the selection shows one at a time. The layout is switched off meanwhile,
    // so nothing is laid out before the wrapper is hidden.
    m_pageLayout->insertWidget(m_pageLayout->indexOf(m_spacer), page);
    page->hide();
    m_pageLayout->setEnabled(enabled);
}

void RibbonCustomizeDialogPrivate::currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    // The old wrapper is hidden before the new one is shown, or the two would share the frame for
    // a moment.
    if (auto *prev = previous ? static_cast<RibbonCustomizePageItem *>(previous)->page() : nullptr) {
        prev->hide();
        m_pageFrame->update();
    }
    auto *page = current ? static_cast<RibbonCustomizePageItem *>(current)->page() : nullptr;
    if (!page)
        return;
    page->show();
    QWidget *candidate = page;
    // The focus chain is a ring through the whole window, so widgets outside the page are passed
    // over. The walk ends at the first tab stop inside the page, on coming round to the page
    // itself, or after 100 steps; in the last two cases the focus stays where it was.
    for (int i = 0; i < 100; ++i) {
        candidate = candidate->nextInFocusChain();
        if (!candidate || candidate == page)
            break;
        if ((candidate->focusPolicy() & Qt::TabFocus) && page->isAncestorOf(candidate)) {
            candidate->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    // A page that can expand vertically gets the spare height, because the spacer then gives up
    // its own expanding policy. For other pages the spacer expands and keeps the page at the top.
    const bool grows = page->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag;
    m_spacer->changeSize(0, 0, QSizePolicy::Ignored, grows ? QSizePolicy::Ignored : QSizePolicy::MinimumExpanding);
    // A spacer's changeSize() takes effect only after the layout has been invalidated.
    m_pageLayout->invalidate();
    m_pageFrame->update();
}

// Ok and Apply are enabled when the manager holds edits or at least one wrapper is marked. Cancel
// stays enabled, so the dialog can be left in either case.
void RibbonCustomizeDialogPrivate::updateButtons()
{
    bool modified = m_ribbonBar && m_ribbonBar->customizeManager()->isModified();
    for (RibbonCustomizePageWidget *w : wrappers())
        modified = modified || w->isModified();
    m_buttonBox->button(QDialogButtonBox::Ok)->setEnabled(modified);
    m_buttonBox->button(QDialogButtonBox::Apply)->setEnabled(modified);
    m_buttonBox->button(QDialogButtonBox::Cancel)->setEnabled(true);
}

RibbonCustomizeDialog::RibbonCustomizeDialog(RibbonBar *ribbonBar)
    : QDialog(ribbonBar ? ribbonBar->parentWidget() : nullptr)
    , zvl_d_RibbonCustomizeDialog(new RibbonCustomizeDialogPrivate(this, ribbonBar))
{
    Q_D(RibbonCustomizeDialog);
    d->init();
}

RibbonCustomizeDialog::~RibbonCustomizeDialog() = default;

void RibbonCustomizeDialog::addPage(QWidget *page)
{
    insertPage(-1, page);
}

void RibbonCustomizeDialog::insertPage(int index, QWidget *page)
{
    Q_D(RibbonCustomizeDialog);
    auto *wrapper = new RibbonCustomizePageWidget(this);
    wrapper->setContent(page);
    // The title has to be on the wrapper before the next call, since the list item takes its text
    // from there. It is copied once: a later change of the page's window title does not reach the
    // list.
    if (page)
        wrapper->setWindowTitle(page->windowTitle());
    d->insertPage(index, wrapper);
}

// Compares the wrapped contents, as callers know their own widget and not the wrapper around it.
// Null or an unknown widget gives -1, which setCurrentPage() ignores.
int RibbonCustomizeDialog::indexOf(QWidget *page) const
{
    Q_D(const RibbonCustomizeDialog);
    if (!page)
        return -1;
    for (int i = 0; i < d->m_listPage->count(); ++i) {
        RibbonCustomizePageWidget *w = d->wrapperAt(i);
        if (w && w->content() == page)
            return i;
    }
    return -1;
}

QWidget *RibbonCustomizeDialog::currentPage() const
{
    Q_D(const RibbonCustomizeDialog);
    RibbonCustomizePageWidget *w = d->wrapperAt(d->m_listPage->currentRow());
    return w ? w->content() : nullptr;
}

int RibbonCustomizeDialog::currentPageIndex() const
{
    Q_D(const RibbonCustomizeDialog);
    return d->m_listPage->currentRow();
}

// An index outside the list keeps the current page. A real change of row reaches
// currentItemChanged(), which swaps the visible wrappers.
void RibbonCustomizeDialog::setCurrentPageIndex(int index)
{
    Q_D(RibbonCustomizeDialog);
    if (index < 0 || index >= d->m_listPage->count())
        return;
    d->m_listPage->setCurrentRow(index);
}

void RibbonCustomizeDialog::setCurrentPage(QWidget *page)
{
    const int index = indexOf(page);
    if (index >= 0)
        setCurrentPageIndex(index);
}

int RibbonCustomizeDialog::pageCount() const
{
    Q_D(const RibbonCustomizeDialog);
    return d->m_listPage->count();
}

QWidget *RibbonCustomizeDialog::pageByIndex(int index) const
{
    Q_D(const RibbonCustomizeDialog);
    RibbonCustomizePageWidget *w = d->wrapperAt(index);
    return w ? w->content() : nullptr;
}

void RibbonCustomizeDialog::apply()
{
    Q_D(RibbonCustomizeDialog);
    // A page's slot may run any code, so the guarded pointer is tested again before each later use
    // of the bar.
    QPointer<RibbonBar> bar = d->m_ribbonBar;
    if (bar)
        bar->beginUpdate();
    // Pages commit before the manager applies, so that whatever they hand to it in their slot is
    // part of the same apply.
    for (RibbonCustomizePageWidget *w : d->wrappers()) {
        if (w->isModified())
            w->accepted();
    }
    if (bar)
        bar->customizeManager()->apply();
    d->updateButtons();
    if (bar)
        bar->endUpdate();
}

void RibbonCustomizeDialog::accept()
{
    apply();
    QDialog::accept();
}

// The manager drops its pending edits first, so a page that reads it again in its rejected slot
// sees the cleared state. Escape ends here too, as QDialog turns it into reject().
void RibbonCustomizeDialog::reject()
{
    Q_D(RibbonCustomizeDialog);
    if (d->m_ribbonBar)
        d->m_ribbonBar->customizeManager()->clear();
    for (RibbonCustomizePageWidget *w : d->wrappers()) {
        if (w->isModified())
            w->rejected();
    }
    QDialog::reject();
}

void RibbonCustomizeDialog::showEvent(QShowEvent *event)
{
    Q_D(RibbonCustomizeDialog);
    QDialog::showEvent(event);
    // The bar may have chosen a page before showing; keep that choice.
    if (currentPageIndex() < 0)
        setCurrentPageIndex(0);
    d->updateButtons();
}

void RibbonCustomizeDialog::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
}

// The three buttons are handled through clicked() alone. Connecting the box's accepted() and
// rejected() signals as well would run accept() and reject() twice.
void RibbonCustomizeDialog::buttonClicked(QAbstractButton *button)
{
    Q_D(RibbonCustomizeDialog);
    switch (d->m_buttonBox->standardButton(button)) {
    case QDialogButtonBox::Ok:
        accept();
        break;
    case QDialogButtonBox::Cancel:
        reject();
        break;
    case QDialogButtonBox::Apply:
        apply();
        break;
    default:
        break;
    }
}

// The argument is ignored because a sender knows only its own part: the manager may be unmodified
// while a page is not. updateButtons() asks them all again.
void RibbonCustomizeDialog::customizeChanged(bool)
{
    Q_D(RibbonCustomizeDialog);
    d->updateButtons();
}

// The bar lives below the customize layer: it reaches the manager and the
// dialog through these.
static RibbonCustomizeManager *createManager(RibbonBar *bar)
{
    return new RibbonCustomizeManager(bar);
}

static RibbonCustomizeDialog *createDialog(RibbonBar *bar)
{
    auto *dialog = new RibbonCustomizeDialog(bar);
    // The order matters: this page gets index 0 and the next one index 1, which runDialog() falls
    // back to.
    dialog->addPage(new RibbonQuickAccessBarCustomizePage(bar));
    dialog->addPage(new RibbonBarCustomizePage(bar));
    RibbonBarPrivate *d = RibbonBarPrivate::get(bar);
    d->m_customizeDialog = dialog;
    d->m_customizeDialogPtr = dialog;
    return dialog;
}

// A page of 0 or more is selected if it exists. With a negative one the dialog keeps a page chosen
// earlier and otherwise opens at index 1.
static void runDialog(RibbonCustomizeDialog *dialog, int page)
{
    if (page >= 0)
        dialog->setCurrentPageIndex(page);
    else if (dialog->currentPageIndex() < 0)
        dialog->setCurrentPageIndex(1);
    zvl_execCustomizeModal(dialog);
}

// Runs while the library is being loaded, possibly before there is an application object, so it
// only stores function pointers and creates nothing.
static void registerCustomizeHooks()
{
    RibbonBarPrivate::s_createCustomizeManager = &createManager;
    RibbonBarPrivate::s_createCustomizeDialog = &createDialog;
    RibbonBarPrivate::s_runCustomizeDialog = &runDialog;
}
Q_CONSTRUCTOR_FUNCTION(registerCustomizeHooks)
