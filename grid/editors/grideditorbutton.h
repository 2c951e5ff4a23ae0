// SPDX-License-Identifier: MIT
#ifndef GRIDEDITORBUTTON_H
#define GRIDEDITORBUTTON_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtWidgets/qabstractbutton.h>

class GridEditorButtonPrivate;

// The flat push button of the editor popups, shaded with the grid's theme.
class ZARVEL_GRID_EXPORT GridEditorButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit GridEditorButton(QWidget *parent);
    ~GridEditorButton() override;

    bool autoRise() const;
    void setAutoRaise(bool autoRaise);

    QSize sizeHint() const override;
    // The widget's palette; inside a grid its shade roles follow the theme.
    QPalette getButtonPalette() const;
    void paintTexture(QPainter &painter, const QColor &color, const QRect &rect);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(GridEditorButton)
};

#endif // GRIDEDITORBUTTON_H
