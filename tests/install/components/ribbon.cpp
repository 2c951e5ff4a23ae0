// SPDX-License-Identifier: MIT
// The ribbon library alone: a bar with a page, a group and a command.
#include <ZarvelRibbon/ribbonbar.h>
#include <ZarvelRibbon/ribbongroup.h>
#include <ZarvelRibbon/ribbonpage.h>

#include <QtGui/QAction>
#include <QtGui/QIcon>
#include <QtWidgets/QApplication>

#include <cstdio>

// Builds the smallest ribbon with a command in it, shows it without entering the event loop, and
// exits with 0 only if the page count, the action and the height are right.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    RibbonBar bar;
    RibbonPage *page = bar.addPage(QStringLiteral("Home"));
    RibbonGroup *group = page->addGroup(QStringLiteral("Clipboard"));
    QAction *paste = group->addAction(QIcon(), QStringLiteral("Paste"), Qt::ToolButtonTextUnderIcon);
    // The hint is read after the page is filled, so it can take the content into account.
    bar.resize(640, bar.sizeHint().height());
    bar.show();
    QCoreApplication::processEvents();
    const bool built = bar.pageCount() == 1 && paste != nullptr && bar.height() > 0;
    std::printf("ribbon: %d page, %s\n", bar.pageCount(), built ? "shown" : "not built");
    return built ? 0 : 1;
}
