// SPDX-License-Identifier: MIT
#ifndef KXSTYLE_H
#define KXSTYLE_H

#include <ZarvelStyle/zarvelstyle_global.h>

#include <ZarvelBase/commonstyle.h>

// Gives Qt a style whose answers come from a loaded design document. The class has no data members
// of its own: settings, the document and the per-widget clones sit in the private object reached
// through kxd(). The measuring overrides ask that object for the component fitted to the option,
// read its layout and convert the result to device pixels. Until loadDesign() has succeeded there
// is no component to find, so those calls end in the common style.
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

    void polish(QWidget *widget) override;
    void unpolish(QWidget *widget) override;
    void polish(QApplication *app) override;
    void unpolish(QApplication *app) override;
    void polish(QPalette &palette) override;
    QPalette standardPalette() const override;

    void drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p,
                       const QWidget *w = nullptr) const override;
    void drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p,
                     const QWidget *w = nullptr) const override;
    // Gives device pixels. The common style's rectangle is returned when the document has no
    // component for the element, and also when the component has no such part.
    QRect subElementRect(SubElement se, const QStyleOption *opt, const QWidget *w) const override;
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                            const QWidget *w = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, const QPoint &pt,
                                     const QWidget *w = nullptr) const override;
    // Unlike subElementRect(), a part that an existing component lacks gives a null rectangle
    // here, not the common style's.
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                         const QWidget *w) const override;
    int pixelMetric(PixelMetric pm, const QStyleOption *opt = nullptr, const QWidget *w = nullptr) const override;
    // contentsSize is in device pixels. Several types measure the option's text and use
    // contentsSize only as a fallback, so text and font must be set in the option before the call.
    QSize sizeFromContents(ContentsType ct, const QStyleOption *opt, const QSize &contentsSize,
                           const QWidget *w = nullptr) const override;
    int styleHint(StyleHint sh, const QStyleOption *opt = nullptr, const QWidget *w = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *opt = nullptr,
                       const QWidget *w = nullptr) const override;

protected:
    explicit KXStyle(KXStylePrivate &d);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The cast is unchecked; it holds because the constructor accepts nothing but a
    // KXStylePrivate.
    KXStylePrivate *kxd() const;
};

#endif // KXSTYLE_H
