// SPDX-License-Identifier: MIT
#ifndef TOGGLESWITCH_H
#define TOGGLESWITCH_H

#include <ZarvelBase/zarvelbase_global.h>

#include <QtWidgets/qabstractbutton.h>
#include <QtWidgets/qwidgetaction.h>

// Offers an on/off switch built on a checkable button, and an action that makes such switches for
// menus and tool bars. The on state is the button's checked state, so the button's usual signals
// report it, while setOn adds the slide and informs the default action. Settings live in the
// private class, and the common style does the drawing.
class ToggleSwitchPrivate;

// An on/off button drawn as a track with a sliding thumb and an optional
// on/off label beside its text. It can follow a checkable action.
class ZARVEL_BASE_EXPORT ToggleSwitch : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(bool on READ isOn WRITE setOn)
public:
    // Round and RoundInset have a thumb almost as long as the track is high, the other shapes one
    // of two thirds of it.
    enum Shape
    {
        Square = 0,
        SquareInset = 1,
        Rounded = 2,
        RoundedInset = 3,
        Round = 4,
        RoundInset = 5,
    };
    Q_ENUM(Shape)

    explicit ToggleSwitch(QWidget *parent = nullptr);
    explicit ToggleSwitch(QAction *action, QWidget *parent = nullptr);
    ~ToggleSwitch() override;

    bool isOn() const;

    Qt::Alignment textAlignment() const;
    void setTextAlignment(Qt::Alignment alignment);
    QString labelOff() const;
    void setLabelOff(const QString &text);
    QString labelOn() const;
    // The wider of the two labels sets the track's width, even while it is not the one shown.
    void setLabelOn(const QString &text);
    bool isAnimated() const;
    void setAnimated(bool animated);
    bool isVisibleLabels() const;
    void setVisibleLabels(bool visible);
    Shape shape() const;
    void setShape(Shape shape);
    QAction *defaultAction() const;
    void setDefaultAction(QAction *action);

    QSize sizeHint() const override;
    // Same as the hint, so that a layout does not squeeze the track or the text.
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    // The default argument lets a signal without arguments turn the switch on.
    void setOn(bool on = true);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void actionEvent(QActionEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
    void nextCheckState() override;

private:
    ZVL_DECLARE_PRIVATE(ToggleSwitch)
    Q_DISABLE_COPY_MOVE(ToggleSwitch)
};

// Puts a toggle switch into menus and tool bars.
class ZARVEL_BASE_EXPORT ToggleSwitchAction : public QWidgetAction
{
    Q_OBJECT
public:
    ToggleSwitchAction(const QString &text, QObject *parent);

protected:
    QWidget *createWidget(QWidget *parent) override;
    void deleteWidget(QWidget *widget) override;
};

#endif // TOGGLESWITCH_H
