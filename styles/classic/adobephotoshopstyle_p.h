// SPDX-License-Identifier: MIT
#ifndef ADOBEPHOTOSHOPSTYLE_P_H
#define ADOBEPHOTOSHOPSTYLE_P_H

#include "adobephotoshopstyle.h"

#include <commonstyle_p.h>

// The Photoshop look's state and its colour hooks; it adds no hooks of its own.
class ZARVEL_STYLE_AUTOTEST_EXPORT AdobePhotoshopStylePrivate : public CommonStylePrivate
{
public:
    AdobePhotoshopStylePrivate();
    ~AdobePhotoshopStylePrivate() override;

    static QString resourceFolder() { return QStringLiteral(":/res/AdobePhotoshop/"); }
    // The configuration's name of a theme; the first theme's for a value outside the enumeration.
    static QString themeName(int theme);
    void updateTheme();

public:
    void init() override;
    bool isZarvelStyle() const override;
    QMap<QString, QFont> getFontList() const override;
    QColor textGalleryItem(const QPalette &palette) const override;
    QColor buttonHighlightColor(const QPalette &palette, bool pressed, bool border,
                                const QWidget *widget) const override;
    QColor titleBarFrameColor(const QPalette &palette, bool active, bool officeFrame) const override;

public:
    // The height of the last menu bar polished: the MDI buttons beside it match it.
    int menuBarHeight = 19;
    int theme = AdobePhotoshopStyle::LightGray;

private:
    Q_DISABLE_COPY_MOVE(AdobePhotoshopStylePrivate)
};

#endif // ADOBEPHOTOSHOPSTYLE_P_H
