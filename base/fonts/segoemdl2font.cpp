// SPDX-License-Identifier: MIT
#include "segoemdl2font.h"
#include "segoemdl2font_p.h"
#include "iconfonttables_p.h"
#include "resourcefont_p.h"

#include <QtGui/qfontdatabase.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpalette.h>

// Draws single-colour symbols with an icon font taken from the resources. A symbol becomes a glyph
// code through the table, and the non-static paint() draws that code as one centred character; the
// pixmap functions and the icon engine all end there. Code 0 means no glyph and draws nothing. The
// font has to be registered before its family name can be found, so the default constructor loads
// it before it builds the QFont.
static const char ZvlMDL2FontFamily[] = "ZarvelMDL2Symbols";
static const char ZvlMDL2FontFile[] = ":/res/Fonts/ZarvelMDL2Symbols.ttf";

// Registers the font once per process. A failure is not reported: Qt then
// substitutes a font, which draws no symbols but breaks nothing.
static void loadMDL2Font()
{
    // The initialiser runs on the first call alone, so a failed registration is not tried again.
    static const bool loaded
        = [] { return zvl_add_resource_font(QString::fromLatin1(ZvlMDL2FontFile)) != -1; }();
    Q_UNUSED(loaded);
}

SegoeMDL2Font::SegoeMDL2Font()
{
    loadMDL2Font();
    m_font = QFont(QString::fromLatin1(ZvlMDL2FontFamily));
}

SegoeMDL2Font::SegoeMDL2Font(const QFont &font)
    : SegoeMDL2Font()
{
    // A QFont holds its size in points or in pixels and answers -1 for the other, so one of these
    // two applies.
    if (font.pointSizeF() > 0)
        m_font.setPointSizeF(font.pointSizeF());
    if (font.pixelSize() > 0)
        m_font.setPixelSize(font.pixelSize());
    // Weights are reduced to two: Light and Medium become Normal, DemiBold and above become Bold.
    m_font.setWeight(font.weight() <= QFont::Medium ? QFont::Normal : QFont::Bold);
}

QFont SegoeMDL2Font::font() const
{
    return m_font;
}

ushort SegoeMDL2Font::code(IconSymbol symbol)
{
    loadMDL2Font();
    // The symbol is used directly as the row number, so a value outside the table must stop here;
    // 0 then draws nothing.
    if (symbol <= None_ || symbol >= ZvlMDL2SymbolCount)
        return 0;
    return ZvlMDL2Codes[symbol].code;
}

QIcon SegoeMDL2Font::icon(IconSymbol symbol, const QColor &color)
{
    return QIcon(new SegoeMDL2IconEngine(symbol, color));
}

void SegoeMDL2Font::paint(QPainter *painter, ushort code, const QRect &rect, const QColor &color) const
{
    if (painter == nullptr || code == 0 || rect.width() <= 0 || rect.height() <= 0)
        return;

    // The three painter settings changed below are put back one by one at the end.
    const QFont savedFont = painter->font();
    const QPen savedPen = painter->pen();
    const bool savedAntialiasing = painter->testRenderHint(QPainter::TextAntialiasing);
    const int pixelSize = m_font.pixelSize();
    const qreal pointSize = m_font.pointSizeF();

    // The glyph size follows the height of the rectangle; the width matters only for centring.
    m_font.setPixelSize(rect.height());
    painter->setFont(m_font);
    painter->setPen(color);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->drawText(rect, Qt::AlignCenter, QString(QChar(code)));

    // Setting a pixel size discarded the point size. Just one of the saved sizes is positive, and
    // setting it again brings back the kind of size the font had before.
    if (pixelSize > 0)
        m_font.setPixelSize(pixelSize);
    if (pointSize > 0)
        m_font.setPointSizeF(pointSize);
    painter->setFont(savedFont);
    painter->setPen(savedPen);
    painter->setRenderHint(QPainter::TextAntialiasing, savedAntialiasing);
}

void SegoeMDL2Font::paintSymbol(QPainter *painter, IconSymbol symbol, const QRect &rect, const QColor &color)
{
    const SegoeMDL2Font font;
    font.paint(painter, code(symbol), rect, color);
}

QPixmap SegoeMDL2Font::pixmap(ushort code, const QSize &size, const QColor &color)
{
    loadMDL2Font();
    if (code == 0 || size.width() <= 0 || size.height() <= 0)
        return QPixmap();
    QPixmap result(size);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    const SegoeMDL2Font font;
    font.paint(&painter, code, QRect(QPoint(0, 0), size), color);
    return result;
}

QPixmap SegoeMDL2Font::pixmap(IconSymbol symbol, const QSize &size, const QColor &color)
{
    return pixmap(code(symbol), size, color);
}

QPixmap SegoeMDL2Font::pixmap(ushort code, const QColor &color) const
{
    if (code == 0)
        return QPixmap();
    // Measured at the font's present size. A glyph 14 wide and 16 high gives a 16x16 pixmap, in
    // which paint() then draws with a pixel size of 16.
    const QRect bounds = QFontMetrics(m_font).boundingRect(QChar(code));
    const int side = qMax(bounds.width(), bounds.height());
    return pixmap(code, QSize(side, side), color);
}

QPixmap SegoeMDL2Font::pixmap(IconSymbol symbol, const QColor &color) const
{
    return pixmap(code(symbol), color);
}

// ---------------------------------------------------------------------------
// SegoeMDL2IconEngine
// ---------------------------------------------------------------------------
SegoeMDL2IconEngine::SegoeMDL2IconEngine(SegoeMDL2Font::IconSymbol symbol, const QColor &color)
    : m_symbol(symbol)
    , m_color(color)
{ }

SegoeMDL2IconEngine::~SegoeMDL2IconEngine() = default;

void SegoeMDL2IconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    Q_UNUSED(state);
    if (painter == nullptr)
        return;
    // An icon without a colour of its own takes the painter's pen, so it follows the text around
    // it. Disabled overrides both.
    QColor color = m_color.isValid() ? m_color : painter->pen().color();
    if (mode == QIcon::Disabled)
        color = Qt::darkGray;
    // A tenth of the height, cut to a whole number, is left free on each side: height 32 gives
    // margin 3 and a glyph 26 high; below 10 there is no margin.
    const int margin = int(rect.height() * 0.1);
    SegoeMDL2Font::paintSymbol(painter, m_symbol, rect.adjusted(margin, margin, -margin, -margin), color);
}

QSize SegoeMDL2IconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    Q_UNUSED(mode);
    Q_UNUSED(state);
    const int side = qMin(size.width(), size.height());
    return QSize(side, side);
}

QPixmap zvl_glyphEnginePixmap(QIconEngine *engine, const QColor &engineColor, const QSize &size, QIcon::Mode mode,
                              QIcon::State state)
{
    if (size.width() <= 0 || size.height() <= 0)
        return QPixmap();
    QPixmap result(size);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    // The palette is read when the pixmap is made, so a pixmap made after a palette change has the
    // new text colour.
    QColor color = engineColor.isValid() ? engineColor : QGuiApplication::palette().color(QPalette::Text);
    if (mode == QIcon::Disabled)
        color = Qt::darkGray;
    // The pen is how the colour reaches an engine that has none of its own.
    painter.setPen(color);
    engine->paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return result;
}

QPixmap SegoeMDL2IconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return zvl_glyphEnginePixmap(this, m_color, size, mode, state);
}

QIconEngine *SegoeMDL2IconEngine::clone() const
{
    return new SegoeMDL2IconEngine(m_symbol, m_color);
}

QString SegoeMDL2IconEngine::iconName()
{
    return QIconEngine::iconName();
}
