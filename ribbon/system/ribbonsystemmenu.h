// SPDX-License-Identifier: MIT
#ifndef RIBBONSYSTEMMENU_H
#define RIBBONSYSTEMMENU_H

#include <ZarvelBase/popupmenu.h>
#include <ZarvelRibbon/zarvelribbon_global.h>

class RibbonBar;
class RibbonPageSystemPopup;
class RibbonPageSystemRecentFileList;
class RibbonSystemMenuPrivate;
class RibbonSystemMenuStyleOption;

// The menu of the system button: a column of commands, a page area beside
// it (the recent file list, or the page popup of the active command) and a
// row of buttons at the bottom. It hangs from the system button, whose copy
// it draws into the free strip at its top.
class ZARVEL_RIBBON_EXPORT RibbonSystemMenu : public PopupMenu
{
    Q_OBJECT
public:
    explicit RibbonSystemMenu(RibbonBar *ribbonBar);
    ~RibbonSystemMenu() override;

    RibbonBar *ribbonBar() const;

    // The one recent file list of the menu, made on the first call.
    RibbonPageSystemRecentFileList *addPageRecentFile(const QString &caption = QString());
    // A page popup as the menu of defaultAction, which the caller adds to
    // the menu. A split item triggers its action on a click left of its
    // last 20 pixels; the popup opens by hovering.
    RibbonPageSystemPopup *addPageSystemPopup(const QString &caption, QAction *defaultAction, bool splitAction);
    // A button in the bottom row; the first added stands rightmost.
    void addPopupBarAction(QAction *action, Qt::ToolButtonStyle style = Qt::ToolButtonTextOnly);
    QAction *addPopupBarAction(const QString &text);

    void initFrameMenuStyleOption(RibbonSystemMenuStyleOption *option) const;

    void setVisible(bool visible) override;
    QSize sizeHint() const override;
    void updateLayout() override;
    void paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class RibbonSystemMenuPrivate;
    Q_DISABLE_COPY_MOVE(RibbonSystemMenu)
};

#endif // RIBBONSYSTEMMENU_H
