// SPDX-License-Identifier: MIT
#ifndef BACKSTAGEFIXTURE_H
#define BACKSTAGEFIXTURE_H

#include <QtCore/qpointer.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qproxystyle.h>

#include <commonstyle.h>
#include <ribbonbackstageview.h>
#include <ribbonbar.h>
#include <ribbonsystembutton.h>

// The application's style with the backstage hint under the test's control.
class HideTabsStyle : public QProxyStyle
{
public:
    int hideTabs = 0;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        if (hint == static_cast<StyleHint>(CommonStyle::SH_RibbonBackstageHideTabs))
            return hideTabs;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// A page whose size hint is fixed, so that scrolling has known limits.
class SizedPage : public QLabel
{
public:
    SizedPage(const QString &title, QSize hint)
        : m_hint(hint)
    {
        setWindowTitle(title);
        setText(title);
    }
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

// A main window whose ribbon's system button holds a backstage view with
// two commands, a separator and two pages.
struct BackstageWindow
{
    explicit BackstageWindow(int hideTabs)
    {
        style = new HideTabsStyle;
        style->hideTabs = hideTabs;
        window = new QMainWindow;
        bar = new RibbonBar(window);
        window->setMenuWidget(bar);
        bar->addPage(QStringLiteral("Home"));
        bar->addPage(QStringLiteral("View"));
        bar->addSystemButton(QStringLiteral("&File"));
        view = new RibbonBackstageView(window);
        bar->systemButton()->setBackstage(view);
        save = view->addAction(QIcon(), QStringLiteral("Save"));
        separator = view->addSeparator();
        info = new SizedPage(QStringLiteral("Info"), QSize(300, 200));
        infoAction = view->addPage(info);
        print = new SizedPage(QStringLiteral("Print"), QSize(300, 200));
        printAction = view->addPage(print);
        exit = view->addAction(QIcon(), QStringLiteral("Exit"));
        window->setCentralWidget(new QLabel(QStringLiteral("document")));
        window->resize(800, 600);
        // A widget's own style does not reach its children.
        window->setStyle(style);
        bar->setStyle(style);
        view->setStyle(style);
    }
    ~BackstageWindow()
    {
        delete window;
        delete style;
    }

    HideTabsStyle *style = nullptr;
    QPointer<QMainWindow> window;
    QPointer<RibbonBar> bar;
    QPointer<RibbonBackstageView> view;
    QAction *save = nullptr;
    QAction *separator = nullptr;
    QAction *exit = nullptr;
    QPointer<QWidget> info;
    QPointer<QWidget> print;
    QAction *infoAction = nullptr;
    QAction *printAction = nullptr;
};

#endif // BACKSTAGEFIXTURE_H
