// SPDX-License-Identifier: MIT
#ifndef KXSTYLE_H
#define KXSTYLE_H

#include <commonstyle.h>

class KXStylePrivate;

// An application style that paints widgets from the components of a design
// document and leaves every element the document lacks to the common style.
class KXStyle : public CommonStyle
{
    Q_OBJECT
public:
    ~KXStyle() override;

    // On failure the style keeps the common style's look; errorString()
    // says why.
    bool loadDesign(const QString &fileName);
    QString errorString() const;
    void setThemeName(const QString &name, bool force = false);
    QString themeName() const;

protected:
    explicit KXStyle(KXStylePrivate &d);

private:
    KXStylePrivate *kxd() const;
};

#endif // KXSTYLE_H
