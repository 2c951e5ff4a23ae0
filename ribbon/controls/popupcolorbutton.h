// SPDX-License-Identifier: MIT
#ifndef POPUPCOLORBUTTON_H
#define POPUPCOLORBUTTON_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtWidgets/qtoolbutton.h>

#include <memory>

class PopupColorButtonPrivate;

// A tool button with a colour bar under its icon; its drop-down part picks
// the colour in the standard colour dialog, its main part applies it.
class ZARVEL_RIBBON_EXPORT PopupColorButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit PopupColorButton(QWidget *parent = nullptr);
    ~PopupColorButton() override;

    QColor color() const;
    void setColor(const QColor &color);
    QSize sizeHint() const override;

Q_SIGNALS:
    void colorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(PopupColorButton)
    Q_DISABLE_COPY_MOVE(PopupColorButton)
};

#endif // POPUPCOLORBUTTON_H
