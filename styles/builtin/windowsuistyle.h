// SPDX-License-Identifier: MIT
#ifndef WINDOWSUISTYLE_H
#define WINDOWSUISTYLE_H

#include <ZarvelStyle/kxstyle.h>

class WindowsUIStylePrivate;

// A ready-made design style: loads its own document from the style library
// and offers its two themes as Light and Dark.
class ZARVEL_STYLE_EXPORT WindowsUIStyle : public KXStyle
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

    WindowsUIStyle();
    ~WindowsUIStyle() override;

    Theme theme() const;
    void setTheme(Theme theme);

protected:
    explicit WindowsUIStyle(WindowsUIStylePrivate &d);
};

#endif // WINDOWSUISTYLE_H
