// SPDX-License-Identifier: MIT
#include "textlinkbutton_p.h"

#include <paintinghelpers_p.h>

#include <QtGui/qpainter.h>
#include <QtWidgets/qabstractitemview.h>


namespace
{
// Both link widgets keep their colour in their own palette, not in a field: paintLink reads the
// ButtonText role back when it draws. All colour groups are set, so a disabled link keeps the same
// colour.
void setButtonTextColor(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setBrush(QPalette::All, QPalette::ButtonText, color);
    widget->setPalette(pal);
}

// unsetCursor gives the cursor back to the parent's choice instead of forcing an arrow.
void setLinkCursor(QWidget *widget, bool link)
{
    if (link)
        widget->setCursor(Qt::PointingHandCursor);
    else
        widget->unsetCursor();
}

// The font a link paints with; its size is measured in the same one.
QFont linkFont(const QWidget *widget, bool underline, bool bold)
{
    QFont font = widget->font();
    // The underline is set either way, so one in the widget's own font does not survive a false;
    // the weight is only ever raised.
    font.setUnderline(underline);
    if (bold)
        font.setWeight(QFont::Bold);
    return font;
}

// A text box of 50 by 12 pixels gives a hint of 54 by 12; the text is painted centred, so the four
// spare pixels fall on both sides.
QSize linkSizeHint(const QWidget *widget, const QString &text, bool underline, bool bold)
{
    const QRect r = QFontMetrics(linkFont(widget, underline, bold)).boundingRect(text);
    return QSize(r.width() + 4, r.height());
}

// The link's text centred in the widget in the palette's button-text colour,
// with the style's focus frame around it while it has the keyboard focus.
void paintLink(QWidget *widget, const QString &text, bool underline, bool bold)
{
    QPainter p(widget);
    p.setPen(widget->palette().color(QPalette::ButtonText));
    const QFont font = linkFont(widget, underline, bold);
    p.setFont(font);
    p.drawText(widget->rect(), Qt::AlignCenter, text);
    zvl_drawFocusFrame(&p, widget, widget->rect());
}
} // namespace

TextLinkButton::TextLinkButton(QWidget *parent)
    : QAbstractButton(parent)
    , zvl_d_TextLinkButton(new TextLinkButtonPrivate)
{ }

TextLinkButton::~TextLinkButton()
{
}

void TextLinkButton::setTextColor(const QColor &color)
{
    setButtonTextColor(this, color);
}
bool TextLinkButton::isWebStyle() const
{
    Q_D(const TextLinkButton);
    return d->webStyle;
}

void TextLinkButton::setWebStyle(bool webStyle)
{
    Q_D(TextLinkButton);
    d->webStyle = webStyle;
    setLinkCursor(this, webStyle);
}

// "Open" becomes "[Open]" unless web style is on. Painting and measuring both take the string from
// here, so the brackets count in the width.
QString TextLinkButton::paintText() const
{
    Q_D(const TextLinkButton);
    return d->webStyle ? text() : QStringLiteral("[%1]").arg(text());
}

QSize TextLinkButton::sizeHint() const
{
    Q_D(const TextLinkButton);
    // Must be the same underline and bold pair as in paintEvent, or the text is measured in
    // another font than it is drawn in.
    return linkSizeHint(this, paintText(), d->webStyle, !d->webStyle);
}

bool TextLinkButton::event(QEvent *event)
{
    return QAbstractButton::event(event);
}

void TextLinkButton::paintEvent(QPaintEvent *)
{
    Q_D(TextLinkButton);
    paintLink(this, paintText(), d->webStyle, !d->webStyle);
}

TextLinkComboBox::TextLinkComboBox(QWidget *parent)
    : QComboBox(parent)
    , zvl_d_TextLinkComboBox(new TextLinkComboBoxPrivate)
{
    setLinkCursor(this, false);
}

TextLinkComboBox::~TextLinkComboBox()
{
}

void TextLinkComboBox::setTextColor(const QColor &color)
{
    setButtonTextColor(this, color);
}
bool TextLinkComboBox::useQuotes() const
{
    Q_D(const TextLinkComboBox);
    return d->useQuotes;
}

void TextLinkComboBox::setUseQuotes(bool use)
{
    Q_D(TextLinkComboBox);
    d->useQuotes = use;
    setLinkCursor(this, use);
}

QString TextLinkComboBox::paintText() const
{
    Q_D(const TextLinkComboBox);
    return d->useQuotes ? QStringLiteral("'%1'").arg(currentText()) : currentText();
}

QSize TextLinkComboBox::sizeHint() const
{
    Q_D(const TextLinkComboBox);
    return linkSizeHint(this, paintText(), d->useQuotes, false);
}

void TextLinkComboBox::showPopup()
{
    // The base class's hint is asked for by name, because the override here covers the current
    // text only. A base hint of 180 gives 180, one of 400 gives 250. It is set before the base
    // class opens the popup.
    if (QWidget *container = view()->parentWidget())
        container->setMinimumWidth(qMin(QComboBox::sizeHint().width(), ZvlPrivate::zvl_textLinkPopupMaxWidth));
    QComboBox::showPopup();
}

void TextLinkComboBox::paintEvent(QPaintEvent *)
{
    Q_D(TextLinkComboBox);
    paintLink(this, paintText(), d->useQuotes, false);
}
