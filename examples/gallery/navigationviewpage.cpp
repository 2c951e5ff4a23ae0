// SPDX-License-Identifier: MIT
// A navigation view on an edge frame: page items under a header, a group,
// a separator, a search field in a widget item and the settings item; the
// pages open in the frame, each with a tab whose preview shows the page, and
// the add-page button makes one more. Narrow the gallery to see the view go
// from Expanded to Compact and Minimal.
#include "pages.h"

#include <navigationedgeframe.h>
#include <navigationview.h>

#include <ZarvelBase/segoemdl2font.h>

#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlineedit.h>

namespace
{
// The frame paints behind its pages (it turns their own background off).
QWidget *viewPage(const QString &title, const QString &text)
{
    auto *page = new QWidget;
    page->setObjectName(title);
    auto *layout = new QVBoxLayout(page);
    auto *heading = new QLabel(title, page);
    QFont font = heading->font();
    font.setPointSize(font.pointSize() * 2);
    heading->setFont(font);
    layout->addWidget(heading);
    auto *body = new QLabel(text, page);
    body->setWordWrap(true);
    layout->addWidget(body);
    layout->addStretch();
    return page;
}
} // namespace

QWidget *createNavigationViewPage()
{
    auto *view = new NavigationEdgeView;
    view->setObjectName(QStringLiteral("navigationView"));
    view->addHeader(QStringLiteral("Library"));
    NavigationViewPageItem *home = view->addPageItem(
        SegoeMDL2Font::Home, QStringLiteral("Home"),
        viewPage(QStringLiteral("Home"), QStringLiteral("Pages open in the frame; each gets a tab above it.")));
    view->addPageItem(SegoeMDL2Font::Document, QStringLiteral("Documents"),
                      viewPage(QStringLiteral("Documents"),
                               QStringLiteral("The back button returns through the frame's history.")));
    NavigationViewPageItem *pictures = view->addPageItem(
        SegoeMDL2Font::Photo, QStringLiteral("Pictures"),
        viewPage(QStringLiteral("Pictures"), QStringLiteral("This page rises into place as it opens.")));
    pictures->setTransition(Zarvel::Entrance);
    view->addSeparator();
    view->addItem(new NavigationViewItemGroup(view, SegoeMDL2Font::Folder, QStringLiteral("Shared")));
    auto *search = new QLineEdit;
    search->setPlaceholderText(QStringLiteral("Search"));
    view->addWidgetItem(SegoeMDL2Font::Search, search);
    view->settingsItem()->setPage(viewPage(QStringLiteral("Settings"),
                                           QStringLiteral("The settings item stays at the pane's bottom.")));
    QObject::connect(view, &NavigationEdgeView::newTab, view, [view] {
        view->frame()->navigateTo(viewPage(QStringLiteral("New page"),
                                           QStringLiteral("Made when the add-page button asked for it.")),
                                  QStringLiteral("New page"));
    });
    view->frame()->navigateTo(pictures->page());
    view->frame()->navigateTo(home->page());
    return view;
}
