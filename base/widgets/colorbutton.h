// SPDX-License-Identifier: MIT
#ifndef COLORBUTTON_H
#define COLORBUTTON_H

#include <ZarvelBase/zarvelbase_global.h>

#include <QtGui/qbrush.h>
#include <QtWidgets/qabstractbutton.h>

class ColorButtonPrivate;

// A swatch showing a colour or brush, lit under the mouse and on a click.
class ZARVEL_BASE_EXPORT ColorButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ColorButton(const QColor &color = Qt::darkGray, QWidget *parent = nullptr);
    ~ColorButton() override;

    QColor color() const;
    const QBrush &brush() const;
    void setToolTip(const QString &text);
    QSize sizeHint() const override;

Q_SIGNALS:
    void colorChanged(QColor color);

public Q_SLOTS:
    virtual void setColor(const QColor &color);
    virtual void setBrush(const QBrush &brush);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(ColorButton)
    ZVL_DECLARE_PRIVATE(ColorButton)
};

// A swatch that opens the colour dialog when clicked and names its colour.
class ZARVEL_BASE_EXPORT ColorPickerButton : public ColorButton
{
    Q_OBJECT
public:
    explicit ColorPickerButton(const QColor &color = Qt::darkGray, QWidget *parent = nullptr);
    QSize sizeHint() const override;

Q_SIGNALS:
    void colorSelected(QColor color);

public Q_SLOTS:
    void selectColor();
    void setBrush(const QBrush &brush) override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif // COLORBUTTON_H
