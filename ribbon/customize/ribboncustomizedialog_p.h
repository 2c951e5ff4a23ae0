// SPDX-License-Identifier: MIT
#ifndef RIBBONCUSTOMIZEDIALOG_P_H
#define RIBBONCUSTOMIZEDIALOG_P_H

#include "ribboncustomizedialog.h"

#include <QtCore/qpointer.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlistwidget.h>
#include <QtWidgets/qscrollbar.h>

#include <functional>

// Declares the inner parts of the customize dialog. The list on the left holds items that point to
// wrappers, and each wrapper carries one page widget with its modified flag. Selecting an item
// makes the private object show that wrapper and hide the previous one. The pointers between these
// parts are guarded, since a page, a wrapper or the bar may be destroyed while the others live on.
QT_BEGIN_NAMESPACE
class QDialogButtonBox;
class QFrame;
class QHBoxLayout;
class QSpacerItem;
class QVBoxLayout;
QT_END_NAMESPACE

// Every modal box of the customize dialog runs through here, so that a test
// can answer it instead of blocking in exec(). The hook returns the result
// the box would have ended with.
using RibbonCustomizeModalHook = std::function<int(QDialog *)>;
ZARVEL_RIBBON_EXPORT void zvl_setCustomizeModalHook(RibbonCustomizeModalHook hook);
ZARVEL_RIBBON_EXPORT int zvl_execCustomizeModal(QDialog *dialog);

// Blocks the signals of the objects for its lifetime.
class QtSignalBlocker
{
public:
    explicit QtSignalBlocker(QObject *object) : QtSignalBlocker(QList<QObject *>{object}) {}
    explicit QtSignalBlocker(const QList<QObject *> &objects) : m_objects(objects)
    {
        for (QObject *o : m_objects)
            o->blockSignals(true);
    }
    ~QtSignalBlocker()
    {
        for (QObject *o : m_objects)
            o->blockSignals(false);
    }

private:
    // Plain pointers that are used again on destruction, so each object must be non-null and
    // outlive the blocker.
    QList<QObject *> m_objects;
    Q_DISABLE_COPY_MOVE(QtSignalBlocker)
};

class ZARVEL_RIBBON_EXPORT RibbonCustomizePageWidget : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonCustomizePageWidget(RibbonCustomizeDialog *dialog);
    ~RibbonCustomizePageWidget() override;

    void setContent(QWidget *content);
    QWidget *content() const;
    bool isModified() const { return m_modified; }
    void accepted();
    void rejected();
    QLabel *iconLabel() { return &m_iconLabel; }
    QLabel *descriptionLabel() { return &m_descriptionLabel; }

public Q_SLOTS:
    void modified();

private:
    QPointer<RibbonCustomizeDialog> m_dialog;
    QHBoxLayout *m_headerLayout = nullptr;
    QVBoxLayout *m_mainLayout = nullptr;
    QLabel m_iconLabel;
    QLabel m_descriptionLabel;
    // Set by modified(); cleared by setContent(), accepted() and rejected().
    bool m_modified = false;
    QPointer<QWidget> m_content;
};

class RibbonCustomizePageItem : public QListWidgetItem
{
public:
    explicit RibbonCustomizePageItem(const QString &text, RibbonCustomizePageWidget *page)
        : QListWidgetItem(text, nullptr, 0), m_page(page) {}
    RibbonCustomizePageWidget *page() const { return m_page; }

private:
    // An item that outlives its wrapper reports no page instead of a stale pointer; wrappers()
    // leaves such items out.
    QPointer<RibbonCustomizePageWidget> m_page;
};

class RibbonCustomizeListWidget : public QListWidget
{
public:
    using QListWidget::QListWidget;
    // Starts from the scroll area's hint and widens it where the titles need more. insertPage()
    // calls updateGeometry() so that this is asked again.
    QSize sizeHint() const override { return withWholeTitles(QAbstractScrollArea::sizeHint()); }
    QSize minimumSizeHint() const override { return withWholeTitles(QAbstractScrollArea::minimumSizeHint()); }

private:
    // Page titles are never cut: the list is at least as wide as the longest.
    QSize withWholeTitles(QSize size) const
    {
        // With titles 140 wide, a frame of 1 and no visible scroll bar the list needs 142; a wider
        // base hint is kept.
        const int titles = count() > 0 ? sizeHintForColumn(0) : 0;
        const int scrollBar = verticalScrollBar()->isVisible() ? verticalScrollBar()->sizeHint().width() : 0;
        size.setWidth(qMax(size.width(), titles + 2 * frameWidth() + scrollBar));
        return size;
    }
};

class RibbonCustomizeDialogPrivate : public QObject
{
    Q_OBJECT
    Q_DECLARE_PUBLIC(RibbonCustomizeDialog)
public:
    // Only stores the two pointers. The widgets come from init(), which has to run before the
    // other methods are used.
    explicit RibbonCustomizeDialogPrivate(RibbonCustomizeDialog *dialog, RibbonBar *bar);
    void init();
    void insertPage(int index, RibbonCustomizePageWidget *page);
    void updateButtons();
    RibbonCustomizePageWidget *wrapperAt(int row) const;
    QList<RibbonCustomizePageWidget *> wrappers() const;

public Q_SLOTS:
    void currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);

public:
    RibbonCustomizeDialog *q_ptr = nullptr;
    // The bar may go while the dialog is open; the dialog then only closes.
    QPointer<RibbonBar> m_ribbonBar;
    QVBoxLayout *m_mainLayout = nullptr;
    QHBoxLayout *m_horizontalLayout = nullptr;
    RibbonCustomizeListWidget *m_listPage = nullptr;
    QFrame *m_pageFrame = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QVBoxLayout *m_pageLayout = nullptr;
    // Stays the last item of m_pageLayout. insertPage() finds its place by it, and
    // currentItemChanged() changes its policy.
    QSpacerItem *m_spacer = nullptr;
};

#endif // RIBBONCUSTOMIZEDIALOG_P_H
