// SPDX-License-Identifier: MIT
#ifndef RIBBONQUICKACCESSBARCUSTOMIZEPAGE_H
#define RIBBONQUICKACCESSBARCUSTOMIZEPAGE_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtWidgets/qwidget.h>

class RibbonBar;
class RibbonQuickAccessBarCustomizePagePrivate;

// The customize dialog's page that arranges the quick access bar. It edits
// the bar's customize manager; nothing reaches the bar before the dialog
// applies the manager.
class ZARVEL_RIBBON_EXPORT RibbonQuickAccessBarCustomizePage : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonQuickAccessBarCustomizePage(RibbonBar *ribbonBar);
    ~RibbonQuickAccessBarCustomizePage() override;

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

private:
    ZVL_DECLARE_PRIVATE(RibbonQuickAccessBarCustomizePage)
    Q_DISABLE_COPY_MOVE(RibbonQuickAccessBarCustomizePage)
};

#endif // RIBBONQUICKACCESSBARCUSTOMIZEPAGE_H
