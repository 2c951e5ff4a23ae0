// SPDX-License-Identifier: MIT
// A ribbon as a host builds it for customization: three pages of named
// groups, commands registered under categories, a quick access bar with a
// separator, and the default state taken. Two fixtures built alike name
// everything alike, so one's saved customization loads into the other.
#ifndef RIBBON_TESTS_CUSTOMIZEFIXTURE_H
#define RIBBON_TESTS_CUSTOMIZEFIXTURE_H

#include <ribbonbar.h>
#include <ribboncustomizeengine_p.h>
#include <ribboncustomizemanager.h>
#include <ribboncustomizemanager_p.h>
#include <ribbongroup.h>
#include <ribbonpage.h>
#include <ribbonquickaccessbar.h>
#include <ribbonquickaccessbar_p.h>
#include <actiongroupcustomization_p.h>

#include <QtGui/qaction.h>
#include <QtWidgets/qmenu.h>

#include <memory>

struct CustomizeFixture
{
    std::unique_ptr<RibbonBar> bar { new RibbonBar };
    RibbonCustomizeManager *manager = nullptr;
    RibbonPage *home = nullptr;
    RibbonPage *insert = nullptr;
    RibbonPage *view = nullptr;
    RibbonGroup *clipboard = nullptr;
    RibbonGroup *font = nullptr;
    RibbonGroup *tables = nullptr;
    RibbonGroup *show = nullptr;
    QAction *save = nullptr;
    QAction *open = nullptr;
    QAction *undo = nullptr;
    QAction *cut = nullptr;
    QAction *copy = nullptr;
    QAction *paste = nullptr;
    QAction *bold = nullptr;
    QAction *italic = nullptr;
    QAction *table = nullptr;
    QAction *ruler = nullptr;

    explicit CustomizeFixture(bool takeDefaults = true)
    {
        home = bar->addPage(QStringLiteral("&Home"));
        insert = bar->addPage(QStringLiteral("Insert"));
        view = bar->addPage(QStringLiteral("View"));
        clipboard = home->addGroup(QStringLiteral("Clipboard"));
        font = home->addGroup(QStringLiteral("Font"));
        tables = insert->addGroup(QStringLiteral("Tables"));
        show = view->addGroup(QStringLiteral("Show"));
        cut = command(clipboard, "Cu&t");
        copy = command(clipboard, "&Copy");
        paste = command(clipboard, "&Paste");
        bold = command(font, "Bold");
        italic = command(font, "Italic");
        table = command(tables, "Table");
        ruler = command(show, "Ruler");
        save = new QAction(QStringLiteral("&Save"), bar.get());
        save->setObjectName(QStringLiteral("actionSave"));
        open = new QAction(QStringLiteral("&Open..."), bar.get());
        undo = new QAction(QStringLiteral("Undo"), bar.get());

        RibbonQuickAccessBar *qab = bar->quickAccessBar();
        qab->addAction(save);
        qab->addSeparator();
        qab->addAction(undo);

        manager = new RibbonCustomizeManager(bar.get());
        manager->addAllActionsCategory(QStringLiteral("All Commands"));
        manager->addToCategory(QStringLiteral("&Home"), clipboard);
        manager->addToCategory(QStringLiteral("&Home"), font);
        manager->addToCategory(QStringLiteral("Insert"), tables);
        manager->addToCategory(QStringLiteral("View"), show);
        manager->addToCategory(QStringLiteral("File"), save);
        manager->addToCategory(QStringLiteral("File"), open);
        manager->addToCategory(QStringLiteral("File"), undo);
        if (takeDefaults)
            manager->setDefaultState();
    }

    QAction *command(RibbonGroup *group, const char *text)
    {
        QAction *action = group->addAction(QString::fromUtf8(text));
        return action;
    }

    RibbonBarCustomizeEngine *engine() const { return RibbonCustomizeManagerPrivate::get(manager)->m_engine; }

    QStringList pageTitles() const
    {
        QStringList titles;
        for (RibbonPage *page : bar->pages())
            titles << page->title();
        return titles;
    }

    // Titles of each page's groups, "Page: Group, Group".
    QStringList layout() const
    {
        QStringList result;
        for (RibbonPage *page : bar->pages()) {
            QStringList groups;
            for (RibbonGroup *group : page->groups()) {
                QStringList commands;
                if (zvl_is_custom_group(group)) {
                    for (QAction *action : group->actions())
                        commands << action->text();
                }
                groups << group->title() + (commands.isEmpty() ? QString() : " [" + commands.join('|') + ']');
            }
            result << page->title() + (zvl_is_custom_page(page) ? "*" : "") + (page->isVisible() ? "" : " (hidden)")
                    + ": " + groups.join(", ");
        }
        return result;
    }

    // The quick access bar as text, in the order of its command list: "-" a
    // separator of the list, "(x)" a listed command without a button. What
    // has a button is what Qt's tool bar holds.
    QStringList quickAccess() const { return quickAccessOf(bar->quickAccessBar()); }

    static QStringList quickAccessOf(RibbonQuickAccessBar *qab)
    {
        const QList<QAction *> onBar = qab->actions();
        QStringList result;
        for (QAction *action : RibbonQuickAccessBarPrivate::get(qab)->m_customization->actions()) {
            if (!action)
                result << "-";
            else if (!onBar.contains(action))
                result << '(' + action->text() + ')';
            else
                result << action->text();
        }
        return result;
    }

    // The bar's customize menu as its opening fills it: "x+" checked, "x-"
    // unchecked.
    QStringList customizeMenu() const
    {
        QMenu *menu = RibbonQuickAccessBarPrivate::get(bar->quickAccessBar())->m_customization->customizeMenu();
        Q_EMIT menu->aboutToShow();
        QStringList result;
        for (QAction *entry : menu->actions()) {
            if (!entry->isSeparator())
                result << entry->text() + (entry->isChecked() ? '+' : '-');
        }
        Q_EMIT menu->aboutToHide();
        return result;
    }

    // The bar's own customize button is its last action and no command.
    bool customizeButtonLast() const
    {
        RibbonQuickAccessBar *qab = bar->quickAccessBar();
        return !qab->actions().isEmpty() && qab->actions().constLast() == qab->actionCustomizeButton()
            && qab->actions().count(qab->actionCustomizeButton()) == 1;
    }
};

#endif // RIBBON_TESTS_CUSTOMIZEFIXTURE_H
