// SPDX-License-Identifier: MIT
#ifndef GRIDPROGRESSBAR_H
#define GRIDPROGRESSBAR_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qvariant.h>
#include <QtWidgets/qabstractspinbox.h>
#include <QtWidgets/qprogressbar.h>
#include <QtWidgets/qstyle.h>

class GridProgressBarPrivate;
class QStyleOptionSlider;
class QStyleOptionSpinBox;

// A progress bar that can also be edited: with spin buttons around the bar,
// or with a dial at its trailing end. Stepping, auto-repeat, keys, wheel and
// the dial's angles behave as Qt's spin box and dial do. Without an edit
// field it only shows its value.
class ZARVEL_GRID_EXPORT GridProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    enum EditFieldKind
    {
        emNone = 0,
        emSpinBox = 1,
        emDial = 2
    };

    enum ButtonFlag
    {
        None = 0x00,
        Keyboard = 0x01,
        Mouse = 0x02,
        Wheel = 0x04,
        ButtonMask = 0x08,
        Up = 0x10,
        Down = 0x20,
        DirectionMask = 0x40
    };
    Q_DECLARE_FLAGS(Button, ButtonFlag)

    explicit GridProgressBar(QWidget *parent = nullptr);
    ~GridProgressBar() override;

    EditFieldKind editFieldKind() const;
    // Takes effect with the next paint and input; repaints nothing itself.
    void setEditFieldKind(EditFieldKind kind);
    double singleStep() const;
    void setSingleStep(double step);
    bool wrapping() const;
    void setWrapping(bool wrapping);

    void stepBy(int steps);
    int bound(int value) const;
    QVariant bound(const QVariant &value, const QVariant &old, int steps) const;
    int notchSize() const;
    QAbstractSpinBox::StepEnabled spin_stepEnabled() const;
    // Which spin button is held, and by what.
    Button buttonState() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void changeEvent(QEvent *event) override;

    void spin_reset();
    void spin_updateState(bool up, bool fromKeyboard = false);
    void spin_initStyleOption(QStyleOptionSpinBox *option) const;
    void dial_initStyleOption(QStyleOptionSlider *option) const;
    int dial_valueFromPoint(const QPoint &point) const;
    QStyle::SubControl newSpinBoxHoverControl(const QPoint &pos);
    bool updateSpiBoxHoverControl(const QPoint &pos);

private:
    // The dial's square and the bar's rectangle beside it, mirrored in a
    // right-to-left layout.
    QRect dialRect() const;
    QRect progressRect() const;
    void setValueFromDial(const QPoint &pos);

    ZVL_DECLARE_PRIVATE(GridProgressBar)
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridProgressBar::Button)

#endif // GRIDPROGRESSBAR_H
