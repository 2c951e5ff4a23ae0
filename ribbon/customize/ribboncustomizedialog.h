// SPDX-License-Identifier: MIT
#ifndef RIBBONCUSTOMIZEDIALOG_H
#define RIBBONCUSTOMIZEDIALOG_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtWidgets/qdialog.h>

QT_BEGIN_NAMESPACE
class QAbstractButton;
QT_END_NAMESPACE

class RibbonBar;
class RibbonCustomizeDialogPrivate;

// The modal options dialog in which the user customizes the ribbon. Each page
// is an ordinary widget; a page may have a signal modified() and slots named
// "accepted" and "rejected", which the dialog calls on commit and discard.
class ZARVEL_RIBBON_EXPORT RibbonCustomizeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit RibbonCustomizeDialog(RibbonBar *ribbonBar);
    ~RibbonCustomizeDialog() override;

    void addPage(QWidget *page);
    void insertPage(int index, QWidget *page);
    int indexOf(QWidget *page) const;
    QWidget *currentPage() const;
    int currentPageIndex() const;
    void setCurrentPageIndex(int index);
    void setCurrentPage(QWidget *page);
    int pageCount() const;
    QWidget *pageByIndex(int index) const;

public Q_SLOTS:
    void apply();
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private Q_SLOTS:
    void buttonClicked(QAbstractButton *button);
    void customizeChanged(bool modified);

private:
    friend class RibbonCustomizePageWidget;
    ZVL_DECLARE_PRIVATE(RibbonCustomizeDialog)
    Q_DISABLE_COPY_MOVE(RibbonCustomizeDialog)
};

#endif // RIBBONCUSTOMIZEDIALOG_H
