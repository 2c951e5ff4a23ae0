// SPDX-License-Identifier: MIT
#ifndef POPUPMENU_H
#define POPUPMENU_H

#include <ZarvelBase/zarvelbase_global.h>

#include <QtWidgets/qmenu.h>

class PopupMenuPrivate;

// A menu whose items are painted by a scrolling view: more items than fit
// scroll with arrow buttons, keys and the wheel, in one column or in several.
// QMenu still lays the items out and handles actions, keys and sub-menus.
class ZARVEL_BASE_EXPORT PopupMenu : public QMenu
{
    Q_OBJECT
public:
    explicit PopupMenu(QWidget *parent = nullptr);
    ~PopupMenu() override;

    QWidget *previewWidget() const;
    // The menu takes the widget as its child; a replaced preview (or any
    // preview, for null) is hidden and stays the menu's child.
    void setPreviewWidget(QWidget *preview);

    void setMaxItemCount(int maxCount);
    int maxItemCount() const;
    void setMultiColumn(bool multiColumn);
    bool isMultiColumn() const;
    QRect scrollMenuRect() const;

    QSize sizeHint() const override;

    virtual void updateLayout();
    virtual void paintMenuItem(QPainter *painter, QStyleOptionMenuItem *option);

protected:
    PopupMenu(PopupMenuPrivate &d, QWidget *parent);

    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void init();

    friend class PopupMenuView;
    ZVL_DECLARE_PRIVATE(PopupMenu)
    Q_DISABLE_COPY_MOVE(PopupMenu)
};

#endif // POPUPMENU_H
