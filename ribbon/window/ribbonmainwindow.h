// SPDX-License-Identifier: MIT
#ifndef RIBBONMAINWINDOW_H
#define RIBBONMAINWINDOW_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtWidgets/qmainwindow.h>

class RibbonBar;

// A main window whose menu widget is a ribbon. Building it loads the ribbon's
// translation for the user's languages; the bar itself is made on first use.
class ZARVEL_RIBBON_EXPORT RibbonMainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit RibbonMainWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~RibbonMainWindow() override;

    // The window's ribbon, made and installed when the window has no menu
    // widget yet; null when the menu widget is something else.
    RibbonBar *ribbonBar() const;
    void setRibbonBar(RibbonBar *ribbonBar);

    using QMainWindow::setCentralWidget;
    // Kept for source compatibility; a style is no central widget, so it does
    // nothing.
    void setCentralWidget(QStyle *style);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY_MOVE(RibbonMainWindow)
};

#endif // RIBBONMAINWINDOW_H
