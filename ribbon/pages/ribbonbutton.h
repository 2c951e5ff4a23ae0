// SPDX-License-Identifier: MIT
#ifndef RIBBONBUTTON_H
#define RIBBONBUTTON_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtWidgets/qtoolbutton.h>

// Declares a tool button that adds three switches to QToolButton: word wrap, large icon and
// simplified mode. Each is also a Qt property, so code that knows the button just as a QObject can
// read or set it by name. Both size hints, painting, event handling and the filling of the style
// option are overridden, so size and look are decided in this class rather than in QToolButton.
class RibbonButtonPrivate;

// The ribbon-drawn tool button of controls, the tab row and the overflow button.
class ZARVEL_RIBBON_EXPORT RibbonButton : public QToolButton
{
    Q_OBJECT
    // The style reads wordWrap by name.
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(bool largeIcon READ isLargeIcon WRITE setLargeIcon)
    Q_PROPERTY(bool simplified READ simplifiedMode WRITE setSimplifiedMode)
public:
    explicit RibbonButton(QWidget *parent = nullptr);
    ~RibbonButton() override;

    bool wordWrap() const;
    void setWordWrap(bool on);
    bool isLargeIcon() const;
    void setLargeIcon(bool large);
    bool simplifiedMode() const;
    void setSimplifiedMode(bool on);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void actionEvent(QActionEvent *event) override;
    void changeEvent(QEvent *event) override;
    void initStyleOption(QStyleOptionToolButton *option) const override;

private:
    ZVL_DECLARE_PRIVATE(RibbonButton)
    Q_DISABLE_COPY_MOVE(RibbonButton)
};

#endif // RIBBONBUTTON_H
