// SPDX-License-Identifier: MIT
#ifndef MICROSOFT365STYLE_H
#define MICROSOFT365STYLE_H

#include <ZarvelStyle/kxstyle.h>

class Microsoft365StylePrivate;

// A ready-made design style: loads its own document from the style library
// and offers its two themes as Light and Dark.
class ZARVEL_STYLE_EXPORT Microsoft365Style : public KXStyle
{
    Q_OBJECT
    Q_PROPERTY(Theme theme READ theme WRITE setTheme DESIGNABLE true SCRIPTABLE true STORED true)
public:
    enum Theme
    {
        Light = 0,
        Dark = 1
    };
    Q_ENUM(Theme)

    Microsoft365Style();
    ~Microsoft365Style() override;

    Theme theme() const;
    void setTheme(Theme theme);

protected:
    explicit Microsoft365Style(Microsoft365StylePrivate &d);
};

#endif // MICROSOFT365STYLE_H
