// SPDX-License-Identifier: MIT
#ifndef OFFICEPOPUPMENU_H
#define OFFICEPOPUPMENU_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtWidgets/qmenu.h>

#include <memory>

class OfficePopupMenuPrivate;

// A menu that hosts whole widgets, above all a gallery showing the full list
// of a small one; with a resizable gallery it grows a grip along its bottom.
class ZARVEL_RIBBON_EXPORT OfficePopupMenu : public QMenu
{
    Q_OBJECT
    Q_PROPERTY(bool gripVisible READ isGripVisible WRITE setGripVisible)
public:
    explicit OfficePopupMenu(QWidget *parent = nullptr);
    ~OfficePopupMenu() override;

    static OfficePopupMenu *createPopupMenu(QWidget *parent = nullptr);

    QAction *addWidget(QWidget *widget);
    void setGripVisible(bool visible);
    bool isGripVisible() const;
    void setWidgetBar(QWidget *widget);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(OfficePopupMenu)
    Q_DISABLE_COPY_MOVE(OfficePopupMenu)
};

#endif // OFFICEPOPUPMENU_H
