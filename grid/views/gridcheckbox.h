// SPDX-License-Identifier: MIT
#ifndef GRIDCHECKBOX_H
#define GRIDCHECKBOX_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtWidgets/qcheckbox.h>

#include <memory>

class GridBase;
class GridCheckBoxPrivate;
class QStyleOptionButton;

// A check box whose indicator is measured and drawn by the style of its
// grid's hidden row check box (or radio button), so that a style sheet
// reaching that widget reaches every check box of the grid.
class ZARVEL_GRID_EXPORT GridCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    enum Appearance
    {
        CheckBoxAppearance = 0,
        RadioButtonAppearance = 1
    };

    explicit GridCheckBox(GridBase *gridBase, QWidget *parent = nullptr);
    ~GridCheckBox() override;

    Appearance appearance() const;
    void setAppearance(Appearance appearance);
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);
    // Whether a press anywhere on the widget toggles it, not only on the
    // indicator's click area.
    bool hitAnywhereEnabled() const;
    void setHitAnywhereEnabled(bool enabled);
    bool isMouseOverPaintEnabled() const;
    void setMouseOverPaintEnabled(bool enabled);

    QSize sizeHint() const override;
    // The indicator's size by the style source, one pixel more each way.
    QSize checkSizeHint(const QStyleOptionButton &option) const;
    // The indicator's click area, aligned inside the option's rectangle.
    QRect clickAreaRect(QStyleOptionButton *option) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    ZVL_DECLARE_PRIVATE(GridCheckBox)
};

#endif // GRIDCHECKBOX_H
