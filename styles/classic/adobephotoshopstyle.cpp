// SPDX-License-Identifier: MIT
// The Photoshop look: its themes, configuration, geometry and colour hooks.
// It stands straight on the common style; the geometry it shares with the
// Office looks comes from their helpers.
#include "adobephotoshopstyle.h"
#include "adobephotoshopstyle_p.h"
#include "officestyle_p.h"

#include <zarvelstylelogging_p.h>

#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlistview.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtreeview.h>

// AdobePhotoshopStylePrivate

AdobePhotoshopStylePrivate::AdobePhotoshopStylePrivate() = default;

AdobePhotoshopStylePrivate::~AdobePhotoshopStylePrivate() = default;

QString AdobePhotoshopStylePrivate::themeName(int theme)
{
    // LightGray has no case of its own: it shares the default with every value outside the
    // enumeration, so a name always results.
    switch (theme) {
    case AdobePhotoshopStyle::Gray: return QStringLiteral("Gray");
    case AdobePhotoshopStyle::DarkGray: return QStringLiteral("DarkGray");
    case AdobePhotoshopStyle::Black: return QStringLiteral("Black");
    default: return QStringLiteral("LightGray");
    }
}

void AdobePhotoshopStylePrivate::updateTheme()
{
    Q_Q(CommonStyle);
    // The name comes from the stored theme, so a caller has to store the new theme before calling
    // this.
    q->setStyleConfig(resourceFolder(), themeName(theme));
}

void AdobePhotoshopStylePrivate::init()
{
    CommonStylePrivate::init();
}

bool AdobePhotoshopStylePrivate::isZarvelStyle() const
{
    return true;
}

QMap<QString, QFont> AdobePhotoshopStylePrivate::getFontList() const
{
    return ZvlClassicStyle::ribbonFontList(QStringLiteral("Roboto"), 1.0);
}

QColor AdobePhotoshopStylePrivate::textGalleryItem(const QPalette &palette) const
{
    return palette.color(QPalette::WindowText);
}

QColor AdobePhotoshopStylePrivate::buttonHighlightColor(const QPalette &palette, bool pressed, bool border,
                                                        const QWidget *) const
{
    if (border)
        return palette.color(QPalette::Light);
    // Pressed is the darker of the two: a highlight with an HSV value of 100 becomes 155 when
    // pressed and 170 otherwise. The border colour above ignores the pressed state.
    return palette.color(QPalette::Highlight).lighter(pressed ? 155 : 170);
}

QColor AdobePhotoshopStylePrivate::titleBarFrameColor(const QPalette &palette, bool active, bool) const
{
    return palette.color(active ? QPalette::Active : QPalette::Inactive, QPalette::Midlight);
}

// AdobePhotoshopStyle

AdobePhotoshopStyle::AdobePhotoshopStyle()
    : CommonStyle(*new AdobePhotoshopStylePrivate)
{
    // Comes before updateTheme(), which points the style at its resource folder.
    zvl_registerClassicStyleResources();
    Q_D(AdobePhotoshopStyle);
    d->updateTheme();
}

AdobePhotoshopStyle::~AdobePhotoshopStyle() = default;

AdobePhotoshopStyle::Theme AdobePhotoshopStyle::theme() const
{
    Q_D(const AdobePhotoshopStyle);
    return Theme(d->theme);
}

void AdobePhotoshopStyle::setTheme(Theme theme)
{
    Q_D(AdobePhotoshopStyle);
    // Returns before beginUpdate(), so that each begin is matched by the endUpdate() below.
    if (d->theme == int(theme))
        return;
    d->beginUpdate(true);
    d->theme = int(theme);
    d->updateTheme();
    d->endUpdate(true);
}

void AdobePhotoshopStyle::polish(QWidget *widget)
{
    CommonStyle::polish(widget);
    if (widget == nullptr)
        return;
    Q_D(AdobePhotoshopStyle);
    if (qobject_cast<QMenuBar *>(widget) != nullptr)
        d->menuBarHeight = widget->height();
    if (qobject_cast<QListView *>(widget) != nullptr || qobject_cast<QTreeView *>(widget) != nullptr) {
        // The viewport is the widget that receives the view's mouse and paint events, so the hover
        // attribute belongs there and not on the view.
        static_cast<QAbstractItemView *>(widget)->viewport()->setAttribute(Qt::WA_Hover);
    } else if (auto *tabBar = qobject_cast<QTabBar *>(widget)) {
        tabBar->setExpanding(false);
    } else if (widget->inherits("QTipLabel")) {
        widget->setContentsMargins(3, 0, 4, 0);
    }
}

void AdobePhotoshopStyle::polish(QApplication *app)
{
    CommonStyle::polish(app);
}

// Asks in turn: the ribbon's sizes, the MDI buttons, then the common style's size as adjusted by
// the Office helper. An empty size from a helper counts as no answer and passes the question on.
QSize AdobePhotoshopStyle::sizeFromContents(ContentsType ct, const QStyleOption *opt, const QSize &contentsSize,
                                            const QWidget *widget) const
{
    Q_D(const AdobePhotoshopStyle);
    const QSize ribbon = d->ribbonSizeFromContents(ct, opt, contentsSize, widget);
    if (ribbon.width() > 0 && ribbon.height() > 0)
        return ribbon;
    if (ct == CT_MdiControls) {
        const auto *complex = qstyleoption_cast<const QStyleOptionComplex *>(opt);
        if (complex == nullptr)
            return QSize(60, 19);
        // One 19-pixel button per control, as high as the menu bar beside them.
        int width = 0;
        for (SubControl sc : { SC_MdiMinButton, SC_MdiNormalButton, SC_MdiCloseButton }) {
            if (complex->subControls & sc)
                width += 19;
        }
        // Two buttons beside a menu bar of 24 pixels give 38 by 23. With no button, or a height of
        // 1 or less, the size is empty and the common style answers.
        const QSize size(width, d->menuBarHeight - 1);
        if (size.width() > 0 && size.height() > 0)
            return size;
        return CommonStyle::sizeFromContents(ct, opt, contentsSize, widget);
    }
    const QSize common = CommonStyle::sizeFromContents(ct, opt, contentsSize, widget);
    // A menu item without its own option type keeps the common size; the Office helper is not
    // asked.
    if (ct == CT_MenuItem && qstyleoption_cast<const QStyleOptionMenuItem *>(opt) == nullptr)
        return common;
    // The helper starts from the common size, and gets proxy() so that a style wrapped around this
    // one is consulted too.
    const QSize office = ZvlClassicStyle::officeSizeFromContents(proxy(), ct, opt, common, widget);
    if (office.width() <= 0 || office.height() <= 0)
        return common;
    return office;
}

QRect AdobePhotoshopStyle::subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                                          const QWidget *widget) const
{
    // The common style's rectangle is both the fallback for what is not handled below and an input
    // to the slider and title bar geometry.
    const QRect r = CommonStyle::subControlRect(cc, opt, sc, widget);
    switch (cc) {
    case CC_SpinBox:
        if (qstyleoption_cast<const QStyleOptionSpinBox *>(opt) != nullptr
            && (sc == SC_SpinBoxUp || sc == SC_SpinBoxDown || sc == SC_SpinBoxFrame || sc == SC_SpinBoxEditField))
            return ZvlClassicStyle::spinBoxRect(opt, sc, widget);
        return r;
    case CC_ComboBox: {
        if (opt == nullptr)
            return r;
        // Margin and arrow width, scaled for the widget's screen. Unscaled, a combo box of 100 by
        // 24 at the origin has its edit field at (2, 2) with 77 by 20 pixels, and its arrow from x
        // 80 to 98.
        const int m = CommonStylePrivate::dpiScaled(2, widget);
        const int a = CommonStylePrivate::dpiScaled(19, widget);
        const QRect &o = opt->rect;
        QRect rect;
        if (sc == SC_ComboBoxEditField) {
            rect = QRect(o.left() + m, o.top() + m, o.width() - a - 2 * m, o.height() - 2 * m);
            const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(opt);
            if (combo != nullptr && !combo->editable)
                rect.setLeft(rect.left() + 2);
            if (opt->state & (State_Sunken | State_On))
                rect.adjust(1, 1, 1, 1);
        } else if (sc == SC_ComboBoxArrow) {
            // Reaches beyond the box by the margin at top and bottom: from -2 to 25 for a height
            // of 24.
            rect.setCoords(o.right() - a, o.top() - m, o.right() - 1, o.bottom() + m);
        } else {
            return r;
        }
        // The rectangles above are worked out left to right; this mirrors them for right-to-left
        // layouts.
        return visualRect(opt->direction, o, rect);
    }
    case CC_Slider:
        if (ZvlClassicStyle::inherits(widget, "RibbonSliderSlider"))
            return ZvlClassicStyle::ribbonZoomSliderRect(proxy(), opt, sc, r, widget);
        return ZvlClassicStyle::officeSliderRect(proxy(), opt, sc, r, widget);
    case CC_TitleBar: {
        const auto *titleBar = qstyleoption_cast<const QStyleOptionTitleBar *>(opt);
        if (titleBar == nullptr)
            return r;
        const QRect &o = titleBar->rect;
        // The button side, taken from the common style's rectangle for the requested control. A
        // bar 30 high with a rectangle at top 4 and 22 high gives 30 - 4 - 10 = 16, as 22 * 46 /
        // 100 rounds down to 10. A plain button then takes 26 pixels and the close button 42.
        const int s = o.height() - r.top() - (r.height() * 46 / 100);
        const int delta = s + 10;
        const int d2 = 2 * s + 10;
        const Qt::WindowFlags flags = titleBar->titleBarFlags;
        // The state picks one button of a pair. With both hints, an ordinary window has the
        // maximize and minimize buttons; once it is maximized, the normal button stands in for
        // maximize.
        const bool minimized = titleBar->titleBarState & Qt::WindowMinimized;
        const bool maximized = titleBar->titleBarState & Qt::WindowMaximized;
        QRect rect;
        if (sc == SC_TitleBarSysMenu) {
            if (!(flags & Qt::WindowSystemMenuHint))
                return visualRect(opt->direction, o, r);
            rect = QRect(o.left() + 8, o.top() + s / 2, s, s);
        } else if (sc == SC_TitleBarLabel) {
            if (!(flags & (Qt::WindowTitleHint | Qt::WindowSystemMenuHint)))
                return visualRect(opt->direction, o, r);
            rect = o;
            // Leaves room for the system menu on the left and the close button on the right. With
            // a side of 16 in a bar 300 wide, the label runs from 26 to 241, and each further
            // button hint takes 26 more from the right.
            if (flags & Qt::WindowSystemMenuHint)
                rect.adjust(delta, 0, -(s + d2), 0);
            for (Qt::WindowType hint : { Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                         Qt::WindowShadeButtonHint, Qt::WindowContextHelpButtonHint }) {
                if (flags & hint)
                    rect.adjust(0, 0, -(s + 10), 0);
            }
        } else {
            // The buttons from the right; each one's offset sums the widths
            // of itself and of those present to its right.
            const std::pair<SubControl, bool> buttons[] = {
                { SC_TitleBarCloseButton, bool(flags & Qt::WindowSystemMenuHint) },
                { SC_TitleBarUnshadeButton, (flags & Qt::WindowShadeButtonHint) && minimized },
                { SC_TitleBarShadeButton, (flags & Qt::WindowShadeButtonHint) && !minimized },
                { SC_TitleBarMaxButton, (flags & Qt::WindowMaximizeButtonHint) && !maximized },
                { SC_TitleBarNormalButton, ((flags & Qt::WindowMinimizeButtonHint) && minimized)
                                               || ((flags & Qt::WindowMaximizeButtonHint) && maximized) },
                { SC_TitleBarMinButton, (flags & Qt::WindowMinimizeButtonHint) && !minimized },
                { SC_TitleBarContextHelpButton, bool(flags & Qt::WindowContextHelpButtonHint) },
            };
            int offset = 0;
            bool found = false;
            for (const auto &[control, present] : buttons) {
                // An absent button takes no room. If it is the one asked for, the search ends and
                // the common rectangle is returned.
                if (!present) {
                    if (control == sc)
                        break;
                    continue;
                }
                const int width = control == SC_TitleBarCloseButton ? d2 : delta;
                offset += width;
                if (control == sc) {
                    // The extra pixel makes neighbours share an edge. In a bar 300 wide with a
                    // side of 16, close covers 250 to 292 and maximize, at offset 42 + 26 = 68,
                    // covers 224 to 250.
                    rect = QRect(o.right() - 7 - offset, o.top() + r.top(), width + 1, s);
                    found = true;
                    break;
                }
            }
            if (!found)
                return visualRect(opt->direction, o, r);
        }
        return visualRect(opt->direction, o, rect);
    }
    case CC_MdiControls: {
        if (opt == nullptr)
            return r;
        const SubControl order[] = { SC_MdiMinButton, SC_MdiNormalButton, SC_MdiCloseButton };
        int count = 0;
        int index = -1;
        // The index counts only the buttons present, so the close button moves to the first place
        // when it is alone.
        for (SubControl control : order) {
            if (opt->subControls & control) {
                if (control == sc)
                    index = count;
                ++count;
            }
        }
        if (count == 0 || index < 0)
            return r;
        // Three buttons in 57 by 21 pixels give w 19 and a button width of 18. The heights differ,
        // so top is (21 - 19) / 2 + 1 = 2 and bottom 20; the middle button then covers x 18 to 35
        // and the last 36 to 53.
        const int w = opt->rect.width() / count;
        const int h = opt->rect.height();
        const int buttonWidth = count == 1 ? w - 2 : w - 1;
        int top = opt->rect.top();
        int bottom = opt->rect.bottom();
        if (w != h) {
            top = (h - w) / 2 + 1;
            bottom = top + w - 1;
        }
        return QRect(QPoint(index * (w - 1), top), QPoint(index * (w - 1) + buttonWidth - 1, bottom));
    }
    default: return r;
    }
}

int AdobePhotoshopStyle::styleHint(StyleHint hint, const QStyleOption *opt, const QWidget *widget,
                                   QStyleHintReturn *returnData) const
{
    return CommonStyle::styleHint(hint, opt, widget, returnData);
}

QIcon AdobePhotoshopStyle::standardIcon(StandardPixmap sp, const QStyleOption *opt, const QWidget *widget) const
{
    // Only the close and normal buttons of dock widgets get the style's own images; other icons
    // come from the common style.
    if (ZvlClassicStyle::inherits(widget, "QDockWidget")
        && (sp == SP_TitleBarCloseButton || sp == SP_TitleBarNormalButton)) {
        Q_D(const AdobePhotoshopStyle);
        // Light glyphs on the dark themes' title bars.
        const bool dark = d->theme == DarkGray || d->theme == Black;
        const QString name = sp == SP_TitleBarCloseButton ? QStringLiteral("Image_Close") : QStringLiteral("Image_Normal");
        return QIcon(d->standardPixmap(name, dark ? CommonStylePrivate::White : CommonStylePrivate::Black, widget));
    }
    return CommonStyle::standardIcon(sp, opt, widget);
}

// Draws the lower and right edges of a shaded line in one colour, light when sunken and dark
// otherwise. Only horizontal and vertical lines are drawn: a slanted one leaves nothing, and a
// single point counts as horizontal.
void zvlDrawShadeLine(QPainter *p, int x1, int y1, int x2, int y2, const QPalette &pal, bool sunken, int lineWidth,
                      int midLineWidth)
{
    // Leaves before the pen is touched, so the painter's state is the same on this path too.
    if (p == nullptr || lineWidth < 0 || midLineWidth < 0) {
        qCWarning(lcZarvelStyle, "zvlDrawShadeLine: Invalid parameters");
        return;
    }
    const QPen oldPen = p->pen();
    p->setPen(pal.color(sunken ? QPalette::Light : QPalette::Dark));
    // The full thickness; the middle width only pushes the edges apart. With widths 1 and 1 at y
    // 10 it is 3 and top is 9, so the line runs along y 11 and turns up to y 10 at its right end.
    const int t = midLineWidth + 2 * lineWidth;
    if (y1 == y2) {
        const int top = y1 - t / 2;
        // Each pass draws one pixel further in, and a line width of 0 draws nothing.
        for (int i = 0; i < lineWidth; ++i) {
            const QPoint points[] = { QPoint(x1 + i, top + t - 1 - i), QPoint(x2 - i, top + t - 1 - i),
                                      QPoint(x2 - i, top + 1 + i) };
            p->drawPolyline(points, 3);
        }
    } else if (x1 == x2) {
        const int left = x1 - t / 2;
        for (int j = 0; j < lineWidth; ++j) {
            const QPoint points[] = { QPoint(left + lineWidth, y2 - j), QPoint(left + t - 1 - j, y2 - j),
                                      QPoint(left + t - 1 - j, y1 + lineWidth) };
            p->drawPolyline(points, 3);
        }
    }
    p->setPen(oldPen);
}
