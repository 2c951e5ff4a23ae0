// SPDX-License-Identifier: MIT
#include "fluenticons.h"
#include "fluenticonsbold.h"
#include "fluenticonsregular.h"
#include "fluenticons_p.h"
#include "iconfonttables_p.h"
#include "resourcefont_p.h"

#include <QtGui/qfontdatabase.h>
#include <QtGui/qfontmetrics.h>

#include <iterator>

// The position in this table is the index that loadFluentFont() and fluentFont() take: FluentIcons
// passes 0, FluentIconsRegular 1 and FluentIconsBold 2. Each entry serves both as the family name
// looked up in the font database and as the base name of the .ttf resource, so the order and the
// spelling must both be kept.
static const char *const ZvlFluentFamilies[] = {
    "FluentSystemIcons-Resizable",
    "FluentSystemIcons-Regular",
    "FluentSystemIcons-Filled",
};

// Each family is registered on its first use, once per process, unless the
// font database knows it already (a system-wide installation wins).
static void loadFluentFont(int index)
{
    static bool tried[std::size(ZvlFluentFamilies)] = {};
    if (tried[index])
        return;
    // Set before the attempt, so a font that fails to register is not tried again on every paint.
    tried[index] = true;
    const QString name = QString::fromLatin1(ZvlFluentFamilies[index]);
    if (!QFontDatabase::families().contains(name, Qt::CaseSensitive))
        zvl_add_resource_font(QStringLiteral(":/res/Fonts/") + name + QStringLiteral(".ttf"));
}

static QFont fluentFont(int familyIndex, const QFont *from)
{
    loadFluentFont(familyIndex);
    QFont result{ QString::fromLatin1(ZvlFluentFamilies[familyIndex]) };
    if (from != nullptr) {
        // A QFont holds either a point size or a pixel size and reports -1 for the other, so the
        // size is copied in the unit the source uses.
        if (from->pointSizeF() > 0)
            result.setPointSizeF(from->pointSizeF());
        if (from->pixelSize() > 0)
            result.setPixelSize(from->pixelSize());
        // The source weight is reduced to two steps: Medium and lighter become Normal, DemiBold
        // and heavier become Bold.
        result.setWeight(from->weight() <= QFont::Medium ? QFont::Normal : QFont::Bold);
    }
    return result;
}

static QString fluentText(const char32_t *codes, int count, int symbol)
{
    // The symbol is a direct index into the code table. One out of range yields an empty string,
    // for which fluentPaint() draws nothing.
    if (symbol < 0 || symbol >= count)
        return QString();
    // A code above U+FFFF becomes a surrogate pair, so the text of one symbol may be two QChars
    // long.
    return QString::fromUcs4(&codes[symbol], 1);
}

static void fluentPaint(QFont &font, QPainter *painter, const QString &text, const QRectF &rect, const QColor &color)
{
    // The negated comparisons turn away NaN sizes as well as zero and negative ones.
    if (painter == nullptr || text.isEmpty() || !(rect.width() > 0) || !(rect.height() > 0))
        return;

    const QFont savedFont = painter->font();
    const QPen savedPen = painter->pen();
    const bool savedAntialiasing = painter->testRenderHint(QPainter::TextAntialiasing);
    // Read before setPixelSize() below, which discards a point size. The font belongs to the
    // caller, who must get its size back in the original unit.
    const int pixelSize = font.pixelSize();
    const qreal pointSize = font.pointSizeF();

    // The height of the rectangle alone decides the glyph size; the width does not shrink it. A
    // height of 0.4 rounds to 0 and is raised to 1, because QFont accepts only positive pixel
    // sizes.
    font.setPixelSize(qMax(1, qRound(rect.height())));
    painter->setFont(font);
    painter->setPen(color);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->drawText(rect, Qt::AlignCenter, text);

    // Only the unit that was in use is positive, so only that one is restored.
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    painter->setFont(savedFont);
    painter->setPen(savedPen);
    painter->setRenderHint(QPainter::TextAntialiasing, savedAntialiasing);
}

// A symbol outside the table still gets its transparent pixmap; only an
// empty size gives a null one.
static QPixmap fluentPixmap(QFont &font, const QString &text, const QSize &size, const QColor &color)
{
    if (size.width() <= 0 || size.height() <= 0)
        return QPixmap();
    QPixmap result(size);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    fluentPaint(font, &painter, text, QRectF(QPointF(0, 0), QSizeF(size)), color);
    return result;
}

static QSize glyphSquare(const QFont &font, const QString &text)
{
    const QRect bounds = QFontMetrics(font).boundingRect(text);
    // The longer side wins: bounds of 12 by 18 give 18 by 18. Empty text has empty bounds and
    // gives a size of 0 by 0.
    const int side = qMax(bounds.width(), bounds.height());
    return QSize(side, side);
}

// ---------------------------------------------------------------------------
// FluentIcons
// ---------------------------------------------------------------------------
FluentIcons::FluentIcons()
    : m_font(fluentFont(0, nullptr))
{ }

// Only the size and the reduced weight are taken from the given font; its family is replaced by
// the Fluent one.
FluentIcons::FluentIcons(const QFont &font)
    : m_font(fluentFont(0, &font))
{ }

QFont FluentIcons::font() const
{
    return m_font;
}

QIcon FluentIcons::icon(IconSymbol symbol, const QColor &color)
{
    // QIcon takes ownership of the engine. The engine keeps just the symbol and the colour and
    // draws through paintSymbol(), so no FluentIcons object has to outlive the icon.
    return QIcon(new FontIconEngine<FluentIcons, FluentIcons::IconSymbol>(symbol, color));
}

void FluentIcons::paint(QPainter *painter, IconSymbol symbol, const QRectF &rect, const QColor &color) const
{
    loadFluentFont(0);
    // Although this method is const, fluentPaint() resizes m_font while it draws and then puts the
    // size back, so paints on one object must not overlap.
    fluentPaint(m_font, painter, fluentText(ZvlFluentResizableCodes, ZvlFluentResizableCount, symbol), rect, color);
}

void FluentIcons::paintSymbol(QPainter *painter, IconSymbol symbol, const QRectF &rect, const QColor &color)
{
    const FluentIcons font;
    font.paint(painter, symbol, rect, color);
}

QPixmap FluentIcons::pixmap(IconSymbol symbol, const QSize &size, const QColor &color)
{
    // The default font size does not matter here, since fluentPaint() sizes the glyph to the
    // height of the pixmap.
    const FluentIcons font;
    return fluentPixmap(font.m_font, fluentText(ZvlFluentResizableCodes, ZvlFluentResizableCount, symbol), size, color);
}

QPixmap FluentIcons::pixmap(IconSymbol symbol, const QColor &color) const
{
    loadFluentFont(0);
    const QString text = fluentText(ZvlFluentResizableCodes, ZvlFluentResizableCount, symbol);
    // The font's own size determines the square, and the glyph is then drawn with that side as its
    // pixel size. A symbol outside the table measures 0 by 0 and so gives a null pixmap.
    return fluentPixmap(m_font, text, glyphSquare(m_font, text), color);
}

// ---------------------------------------------------------------------------
// FluentIconsRegular
// ---------------------------------------------------------------------------
FluentIconsRegular::FluentIconsRegular()
    : m_font(fluentFont(1, nullptr))
{ }

FluentIconsRegular::FluentIconsRegular(const QFont &font)
    : m_font(fluentFont(1, &font))
{ }

QFont FluentIconsRegular::font() const
{
    return m_font;
}

QIcon FluentIconsRegular::icon(IconSymbol symbol, const QColor &color)
{
    return QIcon(new FontIconEngine<FluentIconsRegular, FluentIconsRegular::IconSymbol>(symbol, color));
}

void FluentIconsRegular::paint(QPainter *painter, IconSymbol symbol, const QRectF &rect, const QColor &color) const
{
    loadFluentFont(1);
    // The code table must belong to the same family as m_font, because a symbol's index is only
    // meaningful in its own table.
    fluentPaint(m_font, painter, fluentText(ZvlFluentRegularCodes, ZvlFluentRegularCount, symbol), rect, color);
}

void FluentIconsRegular::paintSymbol(QPainter *painter, IconSymbol symbol, const QRectF &rect, const QColor &color)
{
    const FluentIconsRegular font;
    font.paint(painter, symbol, rect, color);
}

QPixmap FluentIconsRegular::pixmap(IconSymbol symbol, const QSize &size, const QColor &color)
{
    const FluentIconsRegular font;
    return fluentPixmap(font.m_font, fluentText(ZvlFluentRegularCodes, ZvlFluentRegularCount, symbol), size, color);
}

QPixmap FluentIconsRegular::pixmap(IconSymbol symbol, const QColor &color) const
{
    loadFluentFont(1);
    const QString text = fluentText(ZvlFluentRegularCodes, ZvlFluentRegularCount, symbol);
    return fluentPixmap(m_font, text, glyphSquare(m_font, text), color);
}

// ---------------------------------------------------------------------------
// FluentIconsBold
// ---------------------------------------------------------------------------
FluentIconsBold::FluentIconsBold()
    : m_font(fluentFont(2, nullptr))
{ }

FluentIconsBold::FluentIconsBold(const QFont &font)
    : m_font(fluentFont(2, &font))
{ }

QFont FluentIconsBold::font() const
{
    return m_font;
}

QIcon FluentIconsBold::icon(IconSymbol symbol, const QColor &color)
{
    return QIcon(new FontIconEngine<FluentIconsBold, FluentIconsBold::IconSymbol>(symbol, color));
}

void FluentIconsBold::paint(QPainter *painter, IconSymbol symbol, const QRectF &rect, const QColor &color) const
{
    // The constructors have already tried this family through fluentFont(), so this is normally a
    // single flag test.
    loadFluentFont(2);
    fluentPaint(m_font, painter, fluentText(ZvlFluentFilledCodes, ZvlFluentFilledCount, symbol), rect, color);
}

void FluentIconsBold::paintSymbol(QPainter *painter, IconSymbol symbol, const QRectF &rect, const QColor &color)
{
    const FluentIconsBold font;
    font.paint(painter, symbol, rect, color);
}

QPixmap FluentIconsBold::pixmap(IconSymbol symbol, const QSize &size, const QColor &color)
{
    const FluentIconsBold font;
    return fluentPixmap(font.m_font, fluentText(ZvlFluentFilledCodes, ZvlFluentFilledCount, symbol), size, color);
}

QPixmap FluentIconsBold::pixmap(IconSymbol symbol, const QColor &color) const
{
    loadFluentFont(2);
    const QString text = fluentText(ZvlFluentFilledCodes, ZvlFluentFilledCount, symbol);
    // Unlike the overload that takes a size, this one depends on the size of m_font, so a larger
    // font passed to the constructor gives a larger pixmap.
    return fluentPixmap(m_font, text, glyphSquare(m_font, text), color);
}
