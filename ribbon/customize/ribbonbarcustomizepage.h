// SPDX-License-Identifier: MIT
#ifndef RIBBONBARCUSTOMIZEPAGE_H
#define RIBBONBARCUSTOMIZEPAGE_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtWidgets/qwidget.h>

class RibbonBar;
class RibbonBarCustomizePagePrivate;

// The customize dialog's page that rearranges the ribbon's pages, groups and
// the commands of custom groups. Like the quick access bar page it edits the
// customize manager; the dialog applies or clears it.
class ZARVEL_RIBBON_EXPORT RibbonBarCustomizePage : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonBarCustomizePage(RibbonBar *ribbonBar);
    ~RibbonBarCustomizePage() override;

    RibbonBar *ribbonBar() const;
    void addCustomCategory(const QString &strCategory);
    void addSeparatorCategory(const QString &strCategory = QString());

Q_SIGNALS:
    void modified();

public Q_SLOTS:
    void accepted();
    void rejected();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(RibbonBarCustomizePage)
    Q_DISABLE_COPY_MOVE(RibbonBarCustomizePage)
};

#endif // RIBBONBARCUSTOMIZEPAGE_H
