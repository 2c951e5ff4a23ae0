// SPDX-License-Identifier: MIT
#include "popuphelpers.h"
#include "popuphelpers_p.h"

#include <stylehelper.h>
#include <styleoption.h>

#include <QtGui/qpainter.h>
#include <QtWidgets/qcommonstyle.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qwidget.h>

namespace
{
// Paints a popup window's frame, caption strip and close button in several looks, each a proxy
// style that hands other work to its base and finally to the proxied style. A look first fills its
// colours in refreshPalette, and the const paint methods then read them from the one private
// object that the class chain shares. Geometry comes from pixelMetric and subControlRect, which
// are virtual, so painting and hit testing follow a derived look's sizes without being overridden.
// Caption work happens only for the extended title bar option; a plain one takes the base route.
const StyleOptionPopupTitleBar *captionOption(const QStyleOptionComplex *opt)
{
    // Qt's own title bar option has version 1, so a version above 100 marks the extended one.
    // static_cast checks nothing, which makes this test the only guard for the extra fields read
    // by the callers.
    if (opt == nullptr || opt->type != QStyleOption::SO_TitleBar || opt->version <= 100)
        return nullptr;
    return static_cast<const StyleOptionPopupTitleBar *>(opt);
}

const QStyleOptionFrame *frameOption(const QStyleOption *opt)
{
    // Gives null for a null option as well as for one of another type, so callers need a single
    // test.
    return qstyleoption_cast<const QStyleOptionFrame *>(opt);
}

QColor rgb(unsigned value)
{
    // fromRgb ignores the top byte, so six-digit constants such as 0xc4dafa come out opaque rather
    // than transparent.
    return QColor::fromRgb(value);
}

// Writes the active, inactive and disabled groups alike, so a colour read back later does not
// depend on the palette's current group.
void setAllGroups(QPalette &palette, QPalette::ColorRole role, const QColor &color)
{
    palette.setColor(QPalette::All, role, color);
}

// The caption's text and close button, shared by the flat looks.
void drawCaptionText(const QStyle *style, const StyleOptionPopupTitleBar *opt, QPainter *p, const QWidget *w,
                     bool bold, const QColor &color, int maxWidth)
{
    // Asked through the virtual method, so each look places its own text here.
    const QRect label = style->subControlRect(QStyle::CC_TitleBar, opt, QStyle::SC_TitleBarLabel, w);
    // A look may answer with a null rectangle to say there is nothing to write, as the 2003 one
    // does for an empty caption.
    if (opt->text.isEmpty() || label.isNull())
        return;
    // The font and pen set below must not leak into what the caller paints next, such as the close
    // button.
    p->save();
    QFont font = p->font();
    if (bold)
        font.setWeight(QFont::Bold);
    p->setFont(font);
    p->setPen(color);
    // The tighter of the two limits wins: a label 180 wide with maxWidth 200 elides at 178.
    const QString text = QFontMetrics(font).elidedText(opt->text, Qt::ElideRight, qMin(maxWidth, label.width() - 2));
    p->drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    p->restore();
}
} // namespace

/* PopupDrawHelper */

PopupDrawHelper::PopupDrawHelper()
    : QProxyStyle()
    , zvl_d_PopupDrawHelper(new PopupDrawHelperPrivate(this))
{}

PopupDrawHelper::~PopupDrawHelper() = default;

void PopupDrawHelper::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
}

// These values must be set before the first paint, since the constructor does not call this
// method. Derived looks that skip this base version leave the background palette as it was
// constructed.
void PopupDrawHelper::refreshPalette()
{
    Q_D(PopupDrawHelper);
    d->m_clrText = QColor(Qt::white);
    d->m_boldCaption = true;
    setAllGroups(d->m_clrBackground, QPalette::Window, QColor(0x747474));
    // The WindowText role holds the fill of the window body here, not a text colour; the caption
    // text uses m_clrText.
    setAllGroups(d->m_clrBackground, QPalette::WindowText, QColor(0xffffff));
}

// Fixed sizes for the title bar and frame. Other metrics are asked with a null option and widget,
// so they do not vary with the caller's arguments.
int PopupDrawHelper::pixelMetric(PixelMetric pm, const QStyleOption *opt, const QWidget *w) const
{
    switch (pm) {
    case PM_TitleBarHeight: return 25;
    case PM_DefaultFrameWidth: return 2;
    default: break;
    }
    Q_UNUSED(opt);
    Q_UNUSED(w);
    return QProxyStyle::pixelMetric(pm, nullptr, nullptr);
}

void PopupDrawHelper::drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const
{
    Q_D(const PopupDrawHelper);
    if (pe != PE_FrameWindow) {
        QProxyStyle::drawPrimitive(pe, opt, p, w);
        return;
    }
    const QStyleOptionFrame *frame = frameOption(opt);
    // A window frame with the wrong kind of option paints nothing instead of falling back to the
    // proxied style.
    if (frame == nullptr)
        return;
    QRect r = frame->rect;
    // The whole rectangle takes the frame colour first; the body painted over it leaves that
    // colour visible as the border and the title area.
    p->fillRect(r, d->m_clrBackground.color(QPalette::Window));
    // For a 200 by 100 frame at the origin and a title height of 25, the body spans columns 3 to
    // 196 and rows 25 to 96.
    r.adjust(3, pixelMetric(PM_TitleBarHeight, opt, w), -3, -3);
    const QColor body = d->m_clrBackground.color(QPalette::WindowText);
    p->fillRect(r, body);
    r.adjust(frame->lineWidth, frame->lineWidth, -frame->lineWidth, 0);
    // setBottom is inclusive, so the shaded band is 31 rows high: with a line width of 1 it runs
    // from row 26 to row 56.
    r.setBottom(r.top() + 30);
    StyleHelper::drawGradientFill(*p, r, body.darker(111), body, true);
}

QRect PopupDrawHelper::subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                                      const QWidget *w) const
{
    const StyleOptionPopupTitleBar *caption = cc == CC_TitleBar ? captionOption(opt) : nullptr;
    // Other controls, and title bars without the extended option, keep the proxied style's
    // geometry.
    if (caption == nullptr)
        return QProxyStyle::subControlRect(cc, opt, sc, w);
    const QRect r = caption->rect;
    const int t = pixelMetric(PM_TitleBarHeight, opt, w);
    switch (sc) {
    case SC_TitleBarCloseButton: {
        // Centres a 13 by 13 button in the title height: for 25, top is 6 and the button takes
        // rows 6 to 18.
        const int top = (t - 13) / 2;
        return QRect(QPoint(r.right() - 15, top), QPoint(r.right() - 3, top + 12));
    }
    case SC_TitleBarSysMenu: {
        // A square with side h - 2, offset two pixels from the corner: a caption 25 high gives an
        // icon area of 23 by 23.
        const int h = r.height();
        return QRect(QPoint(r.left() + 2, r.top() + 2), QPoint(r.left() + h - 1, r.top() + h - 1));
    }
    case SC_TitleBarLabel: {
        const QRect textRect = caption->fontMetrics.boundingRect(caption->text);
        const int th = textRect.height();
        // Centres the text height in the title bar. With r.top() 0, t 25 and th 15 this is 12 - 7
        // = 5, and the label ends at row 21.
        const int top = (2 * r.top() + t - 1) / 2 - (th - 1) / 2;
        // A visible icon pushes the text right by the caption height, the same measure that sizes
        // the icon square.
        const int left = (caption->subControls & SC_TitleBarSysMenu) && !caption->icon.isNull() ? r.height() : 2;
        int right = qMax(r.width(), textRect.width());
        // Keeps the text clear of the button: in a caption 200 wide, right becomes 200 - (13 + 1)
        // = 186.
        if (caption->subControls & SC_TitleBarCloseButton)
            right -= subControlRect(cc, opt, SC_TitleBarCloseButton, w).width() + 1;
        else
            right += 1;
        return QRect(QPoint(left, top), QPoint(right, top + th + 1));
    }
    default: return QProxyStyle::subControlRect(cc, opt, sc, w);
    }
}

// Of a popup caption only the close button can be hit; the icon, the label and the bare strip all
// give SC_None. The rectangle is the one used for painting, so a look that moves its button moves
// the hit area too.
QStyle::SubControl PopupDrawHelper::hitTestComplexControl(ComplexControl cc, const QStyleOptionComplex *opt,
                                                          const QPoint &pt, const QWidget *w) const
{
    if (cc != CC_TitleBar || captionOption(opt) == nullptr)
        return QProxyStyle::hitTestComplexControl(cc, opt, pt, w);
    return subControlRect(cc, opt, SC_TitleBarCloseButton, w).contains(pt) ? SC_TitleBarCloseButton : SC_None;
}

void PopupDrawHelper::drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                                         const QWidget *w) const
{
    Q_D(const PopupDrawHelper);
    const StyleOptionPopupTitleBar *caption = cc == CC_TitleBar ? captionOption(opt) : nullptr;
    if (caption == nullptr) {
        QProxyStyle::drawComplexControl(cc, opt, p, w);
        return;
    }
    if ((caption->subControls & SC_TitleBarSysMenu) && !caption->icon.isNull()) {
        const QRect iconRect = subControlRect(cc, opt, SC_TitleBarSysMenu, w);
        caption->icon.paint(p, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
    drawCaptionText(this, caption, p, w, d->m_boldCaption, d->m_clrText, caption->rect.width());
    if (!(caption->subControls & SC_TitleBarCloseButton))
        return;
    // Both flags are needed: State_Sunken alone may belong to another part of the caption.
    const bool pressed = (caption->activeSubControls & SC_TitleBarCloseButton) && (caption->state & State_Sunken);
    QStyleOption button;
    button.palette = caption->palette;
    button.rect = subControlRect(cc, opt, SC_TitleBarCloseButton, w);
    button.state = pressed ? State_Sunken : State_Raised;
    QPixmap pixmap;
    if (caption->pixmap.isNull()) {
        // A plain QCommonStyle supplies the icon and the panel, so this button looks the same
        // whatever style is proxied.
        QCommonStyle common;
        pixmap = common.standardIcon(SP_TitleBarCloseButton).pixmap(QSize(10, 10), QIcon::Normal, QIcon::Off);
        common.drawPrimitive(PE_PanelButtonTool, &button, p, w);
    } else {
        // A strip of three equal parts: normal, hover, pressed.
        const int part = caption->pixmap.width() / 3;
        // Pressed wins over hover. With a strip 39 wide each part is 13, and a pressed button
        // copies columns 26 to 38; columns left over by the division are not used.
        int index = 0;
        if (pressed)
            index = 2;
        else if ((caption->activeSubControls & SC_TitleBarCloseButton) && (caption->state & State_MouseOver))
            index = 1;
        pixmap = caption->pixmap.copy(part * index, 0, part, caption->pixmap.height());
    }
    drawItemPixmap(p, button.rect, Qt::AlignCenter, pixmap);
}

/* PopupOffice2000DrawHelper */

PopupOffice2000DrawHelper::PopupOffice2000DrawHelper() = default;

// Sets the caption text only and does not call the base version, so the background and border
// palettes read in drawPrimitive stay as constructed.
void PopupOffice2000DrawHelper::refreshPalette()
{
    Q_D(PopupDrawHelper);
    d->m_clrText = QColor(Qt::white);
    d->m_boldCaption = false;
}

int PopupOffice2000DrawHelper::pixelMetric(PixelMetric pm, const QStyleOption *opt, const QWidget *w) const
{
    if (pm == PM_TitleBarHeight)
        return 22;
    return PopupDrawHelper::pixelMetric(pm, opt, w);
}

void PopupOffice2000DrawHelper::drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p,
                                              const QWidget *w) const
{
    Q_D(const PopupDrawHelper);
    const QStyleOptionFrame *frame = pe == PE_FrameWindow ? frameOption(opt) : nullptr;
    // This also catches a window frame with an unsuitable option, for which the base method paints
    // nothing.
    if (frame == nullptr) {
        PopupDrawHelper::drawPrimitive(pe, opt, p, w);
        return;
    }
    const QColor shadow = d->m_clrBorder.color(QPalette::Shadow);
    const int t = pixelMetric(PM_TitleBarHeight, opt, w);
    QRect r = frame->rect;
    p->fillRect(r, d->m_clrBackground.color(QPalette::Window));
    StyleHelper::draw3DRect(*p, shadow, shadow, r.x(), r.y(), r.width() - 1, r.height() - 1, false);
    // Each adjust steps inside what was just drawn. A 200 by 100 frame at the origin has its
    // gradient strip on rows 1 to 22 and its inner rectangle on columns 2 to 197, rows 24 to 97.
    r.adjust(1, 1, -1, -1);
    QRect strip = r;
    strip.setHeight(t);
    StyleHelper::drawGradientFill(*p, strip, QColor(0x000080), QColor(0x18b4c0), false);
    r.adjust(1, 1 + t, -1, -1);
    StyleHelper::draw3DRect(*p, shadow, shadow, r.x(), r.y(), r.width() - 1, r.height() - 1, false);
    // A side band 31 columns wide, since both corner points are included; it stays one pixel
    // inside the inner rectangle so that the outline remains visible.
    p->fillRect(QRect(QPoint(r.left() + 1, r.top() + 1), QPoint(r.left() + 31, r.bottom() - 1)), QColor(0x000080));
}

/* PopupMSNDrawHelper */

PopupMSNDrawHelper::PopupMSNDrawHelper() = default;

// Like its parent's version, this sets only the caption text, here black and not bold; the frame
// colours are constants in drawPrimitive.
void PopupMSNDrawHelper::refreshPalette()
{
    Q_D(PopupDrawHelper);
    d->m_clrText = QColor(Qt::black);
    d->m_boldCaption = false;
}

void PopupMSNDrawHelper::drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p,
                                       const QWidget *w) const
{
    const QStyleOptionFrame *frame = pe == PE_FrameWindow ? frameOption(opt) : nullptr;
    if (frame == nullptr) {
        PopupOffice2000DrawHelper::drawPrimitive(pe, opt, p, w);
        return;
    }
    QRect r = frame->rect;
    StyleHelper::draw3DRect(*p, QColor(0xa6b4cf), QColor(0x455690), r.x(), r.y(), r.width() - 1, r.height() - 1,
                            true);
    r.adjust(1, 1, -1, -1);
    StyleHelper::draw3DRect(*p, QColor(0xffffff), QColor(0xcfdef4), r.x(), r.y(), r.width() - 1, r.height() - 1,
                            true);
    r.adjust(1, 1, -1, -1);
    const int t = pixelMetric(PM_TitleBarHeight, opt, w);
    // Both row numbers are included. r is captured by reference, so the bands lie inside the two
    // borders drawn above, and adjusting r between the calls would shift the later ones.
    auto rows = [&r](int from, int to) { return QRect(QPoint(r.left(), from), QPoint(r.right(), to)); };
    // The bands overlap and are painted in call order, so swapping the calls changes the result.
    // With r.top() at 2 and t at 22 they cover rows 2 to 13, 2 to 24, 2 to 41, and 41 to the
    // bottom.
    StyleHelper::drawGradientFill(*p, rows(r.top(), r.top() + 11), QColor(0xcfd7ec), QColor(0xffffff), true);
    StyleHelper::drawGradientFill(*p, rows(r.top(), r.top() + t), QColor(0xffffff), QColor(0xcfddf4), true);
    StyleHelper::drawGradientFill(*p, rows(r.top(), r.top() + 39), QColor(0xcfddf4), QColor(0xffffff), true);
    StyleHelper::drawGradientFill(*p, rows(r.top() + 39, r.bottom()), QColor(0xffffff), QColor(0xcfddf4), true);
    const QRect inner(QPoint(r.left(), r.top() + t), r.bottomRight());
    StyleHelper::draw3DRect(*p, QColor(0x728eb8), QColor(0xb9c9ef), inner.x(), inner.y(), inner.width() - 1,
                            inner.height() - 1, true);
}

/* PopupOffice2003DrawHelper */

PopupOffice2003DrawHelper::PopupOffice2003DrawHelper() = default;

// Only records the choice; the colours change at the next refreshPalette, so call that afterwards.
void PopupOffice2003DrawHelper::setDecoration(OptionsStyle decoration)
{
    Q_D(PopupDrawHelper);
    d->m_decoration = decoration;
}

PopupOffice2003DrawHelper::OptionsStyle PopupOffice2003DrawHelper::getDecoration() const
{
    Q_D(const PopupDrawHelper);
    return static_cast<OptionsStyle>(d->m_decoration);
}

void PopupOffice2003DrawHelper::polish(QWidget *widget)
{
    PopupDrawHelper::polish(widget);
    // WA_Hover makes Qt repaint the widget when the mouse enters or leaves it, which the hover
    // fills depend on. The widget must not be null.
    widget->setAttribute(Qt::WA_Hover, true);
}

int PopupOffice2003DrawHelper::pixelMetric(PixelMetric pm, const QStyleOption *opt, const QWidget *w) const
{
    if (pm == PM_TitleBarHeight)
        return 7;
    return PopupDrawHelper::pixelMetric(pm, opt, w);
}

void PopupOffice2003DrawHelper::refreshPalette()
{
    // The base runs first to set the window and caption text values; the chosen row then adds the
    // Light and Dark roles and the button colours.
    PopupDrawHelper::refreshPalette();
    Q_D(PopupDrawHelper);
    // The field order must match the columns of the table. In flat rows hover holds the accent,
    // while pressed and frame are not read and stand at 0.
    struct Row
    {
        unsigned backLight, backDark, captionLight, captionDark, borderLight, borderDark, hover, pressed, frame;
        bool flat;
    };
    // Flat rows derive the hover fill from an accent, the rest from it.
    static const Row rows[] = {
        {0xc4dafa, 0x9ebef5, 0x5987d6, 0x002d96, 0x002dfa, 0x002dfa, 0xffeec2, 0xfe803e, 0x000080, false},
        {0xc4dafa, 0x9ebef5, 0x5987d6, 0x002d96, 0x002dfa, 0x002dfa, 0xffeec2, 0xfe803e, 0x000080, false},
        {0xc4dafa, 0x9ebef5, 0x5987d6, 0x002d96, 0x002dfa, 0x002dfa, 0xffeec2, 0xfe803e, 0x000080, false},
        {0xf2f1e4, 0xd9d9a7, 0x788e6f, 0x495b43, 0x608058, 0x608058, 0xffeec2, 0xfe803e, 0x3f5d38, false},
        {0xf3f3f7, 0xd7d7e5, 0xa8a7bf, 0x777697, 0x7c7c94, 0x7c7c94, 0xffeec2, 0xfe803e, 0x4b4b6f, false},
        {0xffffff, 0xffffff, 0xeeeeee, 0xeeeeee, 0xa2a2a2, 0xa2a2a2, 0x2b579a, 0, 0, true},
        {0xf1f1f1, 0xf1f1f1, 0xe6e6e6, 0xe6eee6, 0xc6c6c6, 0xc6c6c6, 0x2b579a, 0, 0, true},
        {0x6a6a6a, 0x6a6a6a, 0x6a6a6a, 0x6a6a6a, 0x2b579a, 0x2b579a, 0xf00000, 0, 0, true},
        {0xf1f1f1, 0xf1f1f1, 0xe6e6e6, 0xe6eee6, 0xc6c6c6, 0xc6c6c6, 0x2b579a, 0, 0, true},
        {0x252525, 0x252525, 0x252525, 0x252525, 0x2b579a, 0x2b579a, 0xf00000, 0, 0, true},
    };
    // The decoration is the index into the table, which has ten rows. A value outside 0 to 9
    // returns here and leaves the family's own colours unchanged.
    if (d->m_decoration < 0 || d->m_decoration > 9)
        return;
    const Row &row = rows[d->m_decoration];
    setAllGroups(d->m_clrBackground, QPalette::Light, rgb(row.backLight));
    setAllGroups(d->m_clrBackground, QPalette::Dark, rgb(row.backDark));
    setAllGroups(d->m_clrCaption, QPalette::Light, rgb(row.captionLight));
    setAllGroups(d->m_clrCaption, QPalette::Dark, rgb(row.captionDark));
    setAllGroups(d->m_clrBorder, QPalette::Light, rgb(row.borderLight));
    setAllGroups(d->m_clrBorder, QPalette::Dark, rgb(row.borderDark));
    if (row.flat) {
        // rgb() fills in the alpha byte, so the accent 0x2b579a reaches the helper as 0xff2b579a.
        // The pressed fill and both borders share one darker shade of the resulting hover colour.
        const unsigned hover = StyleHelper::colorMakePale(QColor(rgb(row.hover)).rgb(), 0.9);
        const unsigned darker = StyleHelper::colorMakeDarker(hover, 0.14);
        d->m_clrButtonSelected = rgb(hover);
        d->m_clrButtonPressed = rgb(darker);
        d->m_clrButtonSelectedBorder = rgb(darker);
        d->m_clrButtonPressedBorder = rgb(darker);
    } else {
        // Decoration 3, for example, takes 0xffeec2 for hover, 0xfe803e for pressed and 0x3f5d38
        // for both borders.
        d->m_clrButtonSelected = rgb(row.hover);
        d->m_clrButtonPressed = rgb(row.pressed);
        d->m_clrButtonSelectedBorder = rgb(row.frame);
        d->m_clrButtonPressedBorder = rgb(row.frame);
    }
}

QRect PopupOffice2003DrawHelper::subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                                                const QWidget *w) const
{
    const StyleOptionPopupTitleBar *caption = cc == CC_TitleBar ? captionOption(opt) : nullptr;
    // Only the button and the label move in this look; the icon area and the parts of tool buttons
    // come from the base.
    if (caption == nullptr || (sc != SC_TitleBarCloseButton && sc != SC_TitleBarLabel))
        return PopupDrawHelper::subControlRect(cc, opt, sc, w);
    const QRect r = caption->rect;
    const int fw = pixelMetric(PM_DefaultFrameWidth, opt, w);
    if (sc == SC_TitleBarCloseButton) {
        // Puts the button below the strip: 7 + 2 * 2 + 12 = 23 is its last row, so it covers rows
        // 11 to 23.
        const int b = pixelMetric(PM_TitleBarHeight, opt, w) + 2 * fw + 12;
        return QRect(QPoint(r.right() - 15, b - 12), QPoint(r.right() - 3, b));
    }
    if (caption->text.isEmpty())
        return QRect();
    const QRect textRect = caption->fontMetrics.boundingRect(caption->text);
    int right = qMax(r.width(), textRect.width());
    if (caption->subControls & SC_TitleBarCloseButton)
        right -= subControlRect(cc, opt, SC_TitleBarCloseButton, w).width() + 1;
    else
        right += 1;
    // The label starts below the caption rectangle, not inside it. With a height of 7, a frame
    // width of 2 and text 15 high, it covers rows 9 to 27.
    return QRect(QPoint(5, r.height() + fw), QPoint(right, r.height() + fw + textRect.height() + fw + 2 - 1));
}

void PopupOffice2003DrawHelper::drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p,
                                              const QWidget *w) const
{
    Q_D(const PopupDrawHelper);
    if (pe == PE_FrameWindow) {
        const QStyleOptionFrame *frame = frameOption(opt);
        if (frame == nullptr)
            return;
        const QRect r = frame->rect;
        StyleHelper::drawGradientFill(*p, r, d->m_clrBackground.color(QPalette::Light),
                                      d->m_clrBackground.color(QPalette::Dark), true);
        StyleHelper::draw3DRect(*p, d->m_clrBorder.color(QPalette::Light), d->m_clrBorder.color(QPalette::Dark), r.x(),
                                r.y(), r.width() - 1, r.height() - 1, false);
        return;
    }
    if (pe == PE_PanelButtonTool) {
        if (opt == nullptr)
            return;
        // drawRect with a one-pixel pen reaches one pixel beyond the rectangle at the right and
        // bottom. A 13 by 13 button thus gets an 11 by 11 fill and a 12 by 12 outline, still
        // within its bounds.
        const QRect r = opt->rect.adjusted(0, 0, -2, -2);
        // Pressed is tested before hover because both flags can be set at once. With neither set
        // the button has no panel at all.
        if (opt->state & State_Sunken) {
            p->fillRect(r, d->m_clrButtonPressed);
            p->save();
            p->setPen(d->m_clrButtonPressedBorder);
            p->drawRect(r);
            p->restore();
        } else if (opt->state & State_MouseOver) {
            p->fillRect(r, d->m_clrButtonSelected);
            p->save();
            p->setPen(d->m_clrButtonSelectedBorder);
            p->drawRect(r);
            p->restore();
        }
        return;
    }
    PopupDrawHelper::drawPrimitive(pe, opt, p, w);
}

void PopupOffice2003DrawHelper::drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                                                   const QWidget *w) const
{
    Q_D(const PopupDrawHelper);
    if (cc == CC_ToolButton) {
        const auto *tb = qstyleoption_cast<const QStyleOptionToolButton *>(opt);
        if (tb == nullptr) {
            PopupDrawHelper::drawComplexControl(cc, opt, p, w);
            return;
        }
        const QRect button = subControlRect(cc, opt, SC_ToolButton, w);
        if (tb->subControls & SC_ToolButton) {
            // Copying into the plain option keeps just the common fields; the panel needs only the
            // rectangle and the state.
            QStyleOption panel = *tb;
            panel.rect = button;
            drawPrimitive(PE_PanelButtonTool, &panel, p, w);
        }
        QStyleOptionToolButton label = *tb;
        const int fw = pixelMetric(PM_DefaultFrameWidth, opt, w);
        label.rect = button.adjusted(fw, fw, -fw, -fw);
        // The panel alone shows the press, so the label is drawn without the sunken state. An
        // auto-raise button also loses the raised state unless it is enabled and under the mouse.
        label.state &= ~State_Sunken;
        if ((tb->state & State_AutoRaise)
            && !((tb->state & State_Enabled) && (tb->state & State_MouseOver)))
            label.state &= ~State_Raised;
        proxy()->drawControl(CE_ToolButtonLabel, &label, p, w);
        if (tb->subControls & SC_ToolButtonMenu) {
            QStyleOption menu = *tb;
            menu.rect = subControlRect(cc, opt, SC_ToolButtonMenu, w);
            if (tb->state & (State_Raised | State_Sunken | State_On))
                proxy()->drawPrimitive(PE_IndicatorButtonDropDown, &menu, p, w);
            proxy()->drawPrimitive(PE_IndicatorArrowDown, &menu, p, w);
        } else if (tb->features & QStyleOptionToolButton::HasMenu) {
            const int mbi = pixelMetric(PM_MenuButtonIndicator, opt, w);
            QStyleOption arrow = *tb;
            // A button with a menu but no separate menu part gets a small arrow in its lower right
            // corner. With mbi 12 and a right edge at 39, the arrow spans columns 32 to 37.
            arrow.rect = QRect(QPoint(tb->rect.right() - mbi + 5, tb->rect.bottom() - mbi + 5),
                               QPoint(tb->rect.right() - 2, tb->rect.bottom() - 2));
            proxy()->drawPrimitive(PE_IndicatorArrowDown, &arrow, p, w);
        }
        return;
    }
    const StyleOptionPopupTitleBar *caption = cc == CC_TitleBar ? captionOption(opt) : nullptr;
    if (caption == nullptr) {
        PopupDrawHelper::drawComplexControl(cc, opt, p, w);
        return;
    }
    const QRect r = caption->rect;
    const int t = pixelMetric(PM_TitleBarHeight, opt, w);
    // Both corners are included, so a title height of 7 paints eight rows, 1 to 8 for a caption at
    // the origin.
    StyleHelper::drawGradientFill(*p, QRect(QPoint(r.left() + 1, r.top() + 1), QPoint(r.right() - 1, r.top() + 1 + t)),
                                  d->m_clrCaption.color(QPalette::Light), d->m_clrCaption.color(QPalette::Dark), true);
    const int width = (r.right() - 1) - (r.left() + 1) - 35;
    // Starts the row of grip dots near the middle: a caption 200 wide gives width 162 and dots 81,
    // so nine dots stand at x 82, 86 and on to 114. A very narrow caption starts from 2 instead.
    const int dots = width > 5 ? width / 2 : 2;
    const int y = r.top() + 1;
    for (int x = dots + 1; x <= dots + 33; x += 4) {
        // Each dot is a dark square, a light one shifted by a pixel to the right and down, and a
        // blend pixel where they overlap. The blend must come last or the light square would cover
        // it.
        p->fillRect(QRect(x - 1, y + 1, 2, 2), QColor(0x283247));
        p->fillRect(QRect(x, y + 2, 2, 2), QColor(0xf9f9fb));
        p->fillRect(QRect(x, y + 2, 1, 1), QColor(0x617498));
    }
    // This look writes in bold with the Text colour of the option's palette, so m_clrText and
    // m_boldCaption have no effect on it.
    drawCaptionText(this, caption, p, w, true, caption->palette.color(QPalette::Text), r.width() - 2);
    if (!(caption->subControls & SC_TitleBarCloseButton))
        return;
    const bool active = caption->activeSubControls & SC_TitleBarCloseButton;
    QStyleOption button;
    button.palette = caption->palette;
    button.rect = subControlRect(cc, opt, SC_TitleBarCloseButton, w);
    if (active && (caption->state & State_Sunken))
        button.state = State_Sunken;
    else if (active && (caption->state & State_MouseOver))
        button.state = State_MouseOver;
    else
        button.state = State_Raised;
    // Called on this object rather than the proxied style, so the button gets the fills chosen in
    // refreshPalette.
    drawPrimitive(PE_PanelButtonTool, &button, p, w);
    // The icon comes from the style in use; the option's own pixmap strip, which the base look
    // honours, is not read here.
    const QPixmap pixmap =
        proxy()->standardIcon(SP_TitleBarCloseButton).pixmap(QSize(10, 10), QIcon::Normal, QIcon::Off);
    drawItemPixmap(p, button.rect, Qt::AlignCenter, pixmap);
}

/* PopupOffice2007DrawHelper */

PopupOffice2007DrawHelper::PopupOffice2007DrawHelper() = default;

// Decoration 0 is also the initial value, so until setDecoration picks another one this call
// changes nothing, the caption text settings included.
void PopupOffice2007DrawHelper::refreshPalette()
{
    // Decoration 0 keeps the palettes as constructed: the application's.
    if (getDecoration() != OS_Office2003Blue)
        PopupOffice2003DrawHelper::refreshPalette();
}

PopupOffice2010DrawHelper::PopupOffice2010DrawHelper() = default;
