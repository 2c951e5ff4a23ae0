// SPDX-License-Identifier: MIT
#ifndef KXSTYLE_H
#define KXSTYLE_H

#include <ZarvelStyle/zarvelstyle_global.h>

#include <ZarvelBase/commonstyle.h>

class KXStylePrivate;

// An application style that paints widgets from the components of a design
// document and leaves every element the document lacks to the common style.
// Derived styles bring their private object and load their document.
class ZARVEL_STYLE_EXPORT KXStyle : public CommonStyle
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

    // Device pixels per design unit on a 96 DPI screen.
    qreal scaleFactor() const;
    void setScaleFactor(qreal factor);
    qreal layoutHorizontalSpacing() const;
    void setLayoutHorizontalSpacing(qreal spacing);
    qreal layoutVerticalSpacing() const;
    void setLayoutVerticalSpacing(qreal spacing);
    qreal windowFrameRadius() const;
    void setWindowFrameRadius(qreal radius);
    bool comboBoxPopup() const;
    void setComboBoxPopup(bool popup);
    bool isMenuScrollable() const;
    void setMenuScrollable(bool scrollable);
    bool menuDropShadow() const;
    void setMenuDropShadow(bool shadow);
    Qt::ToolButtonStyle toolButtonStyle() const;
    void setToolButtonStyle(Qt::ToolButtonStyle style);

protected:
    explicit KXStyle(KXStylePrivate &d);

private:
    KXStylePrivate *kxd() const;
};

#endif // KXSTYLE_H
