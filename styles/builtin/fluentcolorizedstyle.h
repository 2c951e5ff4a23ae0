// SPDX-License-Identifier: MIT
#ifndef FLUENTCOLORIZEDSTYLE_H
#define FLUENTCOLORIZEDSTYLE_H

#include <ZarvelStyle/microsoft365style.h>

#include <QtGui/qcolor.h>

class FluentColorizedStylePrivate;

// The Microsoft 365 look recoloured by nine colours: Light and Dark paint
// from the document's own themes; Blue, LightBlue and Red lay fixed colours
// over the light theme; Custom keeps what the application set. Setting any
// one colour moves to Custom.
class ZARVEL_STYLE_EXPORT FluentColorizedStyle : public Microsoft365Style
{
    Q_OBJECT
    Q_PROPERTY(Theme theme READ theme WRITE setTheme DESIGNABLE true SCRIPTABLE true STORED true)
public:
    enum Theme
    {
        Light = 0,
        Dark = 1,
        Blue = 2,
        LightBlue = 3,
        Red = 4,
        Custom = 5
    };
    Q_ENUM(Theme)

    FluentColorizedStyle();
    ~FluentColorizedStyle() override;

    Theme theme() const;
    void setTheme(Theme theme);

    const QColor &windowColor() const;
    const QColor &windowTextColor() const;
    const QColor &materialColor() const;
    const QColor &tileMenuColor() const;
    const QColor &menuColor() const;
    const QColor &linkColor() const;
    const QColor &itemColor() const;
    const QColor &itemTextColor() const;
    const QColor &captionColor() const;

    void polish(QWidget *widget) override;
    void polish(QPalette &palette) override;
    using Microsoft365Style::polish;

public Q_SLOTS:
    void setWindowColor(const QColor &color);
    void setWindowTextColor(const QColor &color);
    void setMaterialColor(const QColor &color);
    void setTileMenuColor(const QColor &color);
    void setMenuColor(const QColor &color);
    void setLinkColor(const QColor &color);
    void setItemColor(const QColor &color);
    void setItemTextColor(const QColor &color);
    void setCaptionColor(const QColor &color);

private:
    Q_DECLARE_PRIVATE_D(zvl_d_CommonStyle, FluentColorizedStyle)
    Q_DISABLE_COPY_MOVE(FluentColorizedStyle)
};

#endif // FLUENTCOLORIZEDSTYLE_H
