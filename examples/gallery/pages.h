// SPDX-License-Identifier: MIT
#ifndef GALLERY_PAGES_H
#define GALLERY_PAGES_H

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>

// Connects the gallery to its pages: a list entry pairs a title and description with a function
// that builds the page's widget.
QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

struct GalleryPage
{
    QString title;
    QString description;
    // A callable rather than a widget, so listing a page does not build it.
    std::function<QWidget *()> create;
};

QList<GalleryPage> galleryPages();

// One factory per page, each in its own source file.
QWidget *createEnvironmentPage();
QWidget *createTitleBarPage();
QWidget *createDockingPage();
QWidget *createTabBarPage();
QWidget *createMenuPage();
QWidget *createToolTipPage();
QWidget *createProgressPage();
QWidget *createRibbonPage();
QWidget *createChartPage();
QWidget *createGridPage();
QWidget *createNavigationPage();
QWidget *createNavigationViewPage();

#endif
