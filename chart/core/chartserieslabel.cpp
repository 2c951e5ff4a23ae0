// SPDX-License-Identifier: MIT
#include "chartserieslabel.h"
#include "chartserieslabel_p.h"
#include "chartborder.h"
#include "chartdata.h"
#include "chartdrawhelpers.h"
#include "chartmath.h"
#include "chartpainter.h"
#include "chartseries.h"
#include "chartseries_p.h"
#include "charttheme.h"

#include <QtGui/qpainter.h>

#include <cmath>
#include <cstdio>

namespace {
bool isFlag(QChar c)
{
    return c == u'-' || c == u'+' || c == u' ' || c == u'0' || c == u'#';
}

bool isFloatConversion(QChar c)
{
    return QStringView(u"fFeEgGaA").contains(c);
}

// Up to two digits from i on; false for three or more.
bool readSmallNumber(const QString &format, qsizetype &i)
{
    int digits = 0;
    while (i < format.size() && format.at(i).isDigit()) {
        // No digits at all is accepted, as width and precision are optional. For 100 the third
        // digit makes the count 3 and the format is refused.
        if (++digits > 2)
            return false;
        ++i;
    }
    return true;
}

const ChartSeriesLabelTheme *labelTheme(const QObject *object)
{
    const ChartTheme *theme = ChartTheme::themeTopParent(object);
    return theme ? theme->seriesTheme()->labelTheme() : nullptr;
}
} // namespace

// Splits the format into the text before, one conversion and the text after, and gives only the
// conversion to snprintf. For 12.34 the format "%.1f%%" splits into an empty text, "%.1f" and "%",
// and gives "12.3%".
QString zvl_formatChartValue(const QString &format, double v, bool *ok)
{
    // Cleared first, so that each early return below reports failure.
    if (ok)
        *ok = false;
    QString before;
    QString after;
    QByteArray spec;
    bool seen = false;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        // Plain text goes before the number until a conversion has been read, and after it from
        // then on.
        QString &literal = seen ? after : before;
        if (c != u'%') {
            literal += c;
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format.at(i + 1) == u'%') {
            literal += u'%';
            i += 2;
            continue;
        }
        // A conversion: only one, and only of a double.
        if (seen)
            return QString();
        const qsizetype start = i++;
        // Flags may repeat and are read before the width, so in "%08.2f" the 0 is a flag and 8 the
        // width.
        while (i < format.size() && isFlag(format.at(i)))
            ++i;
        if (!readSmallNumber(format, i))
            return QString();
        if (i < format.size() && format.at(i) == u'.') {
            ++i;
            if (!readSmallNumber(format, i))
                return QString();
        }
        qsizetype modifier = 0;
        if (i < format.size() && format.at(i) == u'l') {
            modifier = 1;
            ++i;
        }
        // Refuses a format that ends inside its conversion, and also %d, %s or a width given as *.
        // snprintf gets one double as its argument, and these would read it as another type or ask
        // for more arguments.
        if (i >= format.size() || !isFloatConversion(format.at(i)))
            return QString();
        // Rebuilt from checked characters only, without the length
        // modifier, which means nothing for a double.
        const QString conversion = format.mid(start, i + 1 - start);
        // Takes the conversion without its last letter and the l, then puts the letter back:
        // "%5.2lf" has 6 characters, the left 4 are "%5.2", and the result is "%5.2f". A second l
        // was refused above, since l is not a conversion letter.
        spec = conversion.left(conversion.size() - 1 - modifier).toLatin1() + conversion.right(1).toLatin1();
        seen = true;
        ++i;
    }
    // Text without a conversion is refused, because it would show the same label for each value.
    if (!seen)
        return QString();
    // Width and precision are below 100, so the longest double fits.
    char buffer[512];
    // The worst case is %f of the largest double with precision 99: a sign, 309 digits, the point
    // and 99 decimals make 410 characters. Raising the two digit limit of readSmallNumber() would
    // break this bound.
    const int n = std::snprintf(buffer, sizeof buffer, spec.constData(), v);
    if (n < 0 || n >= int(sizeof buffer))
        return QString();
    if (ok)
        *ok = true;
    return before + QString::fromLatin1(buffer, n) + after;
}

// ---------------------------------------------------------------------------

ChartSeriesLabelPrivate::ChartSeriesLabelPrivate() = default;

ChartSeriesLabelPrivate::~ChartSeriesLabelPrivate() = default;

// Runs from the ChartSeriesLabel constructor once q_ptr is set. The border and the fill helper are
// made here, and the label's getters and setters use the border without testing it for null.
void ChartSeriesLabelPrivate::init()
{
    Q_Q(ChartSeriesLabel);
    font = QFont(QStringLiteral("Tahoma"), 8, 400);
    border = new ChartBorder(q);
    fillHelper = new ChartFillDrawHelper(q);
    fillHelper->setFillStyle(Qt::SolidPattern);
}

// The base makes no label item; a kind that shows labels overrides this.
// ChartSeriesItem::createPointsItem() calls it once for each point item and ignores the result.
ChartSeriesLabelItem *ChartSeriesLabelPrivate::createItem(ChartSeriesPointItem *, GraphicsItem *)
{
    return nullptr;
}

ChartSeriesLabelPrivate *ChartSeriesLabelPrivate::get(const ChartSeriesLabel *label)
{
    return label ? const_cast<ChartSeriesLabelPrivate *>(label->d_func()) : nullptr;
}

ChartSeriesLabel::ChartSeriesLabel(QObject *parent)
    : ChartSeriesLabel(*new ChartSeriesLabelPrivate, parent)
{
}

ChartSeriesLabel::ChartSeriesLabel(ChartSeriesLabelPrivate &d, QObject *parent)
    : ChartObject(parent)
    , zvl_d_ChartSeriesLabel(&d)
{
    // init() reaches the label through q_ptr, so this has to come first.
    d.q_ptr = this;
    d.init();
}

ChartSeriesLabel::~ChartSeriesLabel() = default;

// The text is chosen in a fixed order: the point's own label, "0" for values next to zero, the
// format, and last a plain number.
QString ChartSeriesLabel::pointLabel(ChartDataPoint *point, int valueIndex) const
{
    Q_D(const ChartSeriesLabel);
    if (!point)
        return QString();
    if (!point->label().isEmpty())
        return point->label();
    if (valueIndex == -1) {
        const ChartSeries *series = point->series();
        const ChartSeriesPrivate *sd = ChartSeriesPrivate::get(series);
        valueIndex = sd ? sd->seriesPointValueIndex() : 0;
    }
    // Only index 1 picks the second value; any other index prints the first.
    const double v = valueIndex == 1 ? point->valueY1() : point->valueY();
    // Comes before the format, so 0.0000004 prints as "0" even where "%.2f" would give "0.00". A
    // NaN fails the comparison and goes on to the format.
    if (std::fabs(v) < 1e-6)
        return QStringLiteral("0");
    if (!d->format.isEmpty()) {
        bool ok = false;
        const QString text = zvl_formatChartValue(d->format, v, &ok);
        // A format that is refused is not an error for the caller: the plain number below is shown
        // in its place.
        if (ok)
            return text;
    }
    // Precision -1 leaves Qt its default of six significant digits, so 0.1234567 prints as
    // 0.123457.
    return QStringLiteral("%1").arg(v, 0, 'g', -1);
}

QFont ChartSeriesLabel::font() const { Q_D(const ChartSeriesLabel); return d->font; }

void ChartSeriesLabel::setFont(const QFont &font)
{
    Q_D(ChartSeriesLabel);
    if (font == d->font)
        return;
    d->font = font;
    // Sent after the font is stored, so a slot that calls font() reads the new one.
    Q_EMIT fontChanged(font);
    chartUpdate(UpdateView);
}

bool ChartSeriesLabel::isVisible() const { Q_D(const ChartSeriesLabel); return d->visible; }

void ChartSeriesLabel::setVisible(bool visible)
{
    Q_D(ChartSeriesLabel);
    if (visible == d->visible)
        return;
    d->visible = visible;
    Q_EMIT visibleChanged(visible);
    // A repaint would not be enough: createPointsItem() makes label items only while the label is
    // visible, and may keep plain pairs when it is not.
    chartUpdate(UpdateView);
}

QColor ChartSeriesLabel::textColor() const { Q_D(const ChartSeriesLabel); return d->textColor; }
void ChartSeriesLabel::setTextColor(const QColor &color) { Q_D(ChartSeriesLabel); d->textColor = color; chartUpdate(UpdateView); }
QColor ChartSeriesLabel::lineColor() const { Q_D(const ChartSeriesLabel); return d->lineColor; }
void ChartSeriesLabel::setLineColor(const QColor &color) { Q_D(ChartSeriesLabel); d->lineColor = color; chartUpdate(UpdateView); }
QColor ChartSeriesLabel::borderColor() const { Q_D(const ChartSeriesLabel); return d->border->color(); }

void ChartSeriesLabel::setBorderColor(const QColor &color)
{
    Q_D(ChartSeriesLabel);
    if (color == d->border->color())
        return;
    d->border->setColor(color);
    chartUpdate(UpdateView);
}

QColor ChartSeriesLabel::backgroundColor() const
{
    Q_D(const ChartSeriesLabel);
    if (d->backgroundColor.isValid())
        return d->backgroundColor;
    // The theme is consulted here already, unlike in textColor(), lineColor() and borderColor(),
    // which return the label's own setting and leave the theme to ChartSeriesLabelItem. Without a
    // theme the result is an invalid colour.
    const ChartSeriesLabelTheme *theme = labelTheme(this);
    return theme ? theme->backgroundColor : QColor();
}

void ChartSeriesLabel::setBackgroundColor(const QColor &color)
{
    Q_D(ChartSeriesLabel);
    d->backgroundColor = color;
    chartUpdate(UpdateView);
}

bool ChartSeriesLabel::showLines() const { Q_D(const ChartSeriesLabel); return d->showLines; }
void ChartSeriesLabel::setShowLines(bool show) { Q_D(ChartSeriesLabel); d->showLines = show; chartUpdate(UpdateView); }
int ChartSeriesLabel::lineLength() const { Q_D(const ChartSeriesLabel); return d->lineLength; }
void ChartSeriesLabel::setLineLength(int length) { Q_D(ChartSeriesLabel); d->lineLength = length; chartUpdate(UpdateView); }
bool ChartSeriesLabel::antialiasing() const { Q_D(const ChartSeriesLabel); return d->antialiasing; }
void ChartSeriesLabel::setAntialiasing(bool on) { Q_D(ChartSeriesLabel); d->antialiasing = on; chartUpdate(UpdateView); }
QString ChartSeriesLabel::format() const { Q_D(const ChartSeriesLabel); return d->format; }
void ChartSeriesLabel::setFormat(const QString &format) { Q_D(ChartSeriesLabel); d->format = format; chartUpdate(UpdateView); }
ChartBorder *ChartSeriesLabel::border() const { Q_D(const ChartSeriesLabel); return d->border; }
ChartFillDrawHelper *ChartSeriesLabel::fillHelper() const { Q_D(const ChartSeriesLabel); return d->fillHelper; }

// ---------------------------------------------------------------------------

ChartSeriesLabelItem::ChartSeriesLabelItem(ChartSeriesLabel *label, ChartSeriesPointItem *pointItem,
                                           GraphicsItem *parent)
    : GraphicsItem(parent)
    , m_label(label)
    , m_pointItem(pointItem)
{
}

ChartSeriesLabelItem::~ChartSeriesLabelItem() = default;

void ChartSeriesLabelItem::calculateLayout()
{
}

ChartSmartLabel *ChartSeriesLabelItem::smartLabel()
{
    return nullptr;
}

namespace {
QColor darkPointColor(const ChartSeriesPointItem *item)
{
    // A factor of 200 halves the brightness, so the text stays related to its point's colour but
    // darker.
    return item ? item->startColor().darker(200) : QColor(Qt::black);
}
} // namespace

// An invalid colour means unset at each level: first the label's own, then the theme's, then a
// dark shade of the point's colour. The border and link colours follow the same order.
QColor ChartSeriesLabelItem::textColor() const
{
    if (m_label && m_label->textColor().isValid())
        return m_label->textColor();
    if (const ChartSeriesLabelTheme *theme = labelTheme(m_label); theme && theme->textColor.isValid())
        return theme->textColor;
    return darkPointColor(m_pointItem);
}

QColor ChartSeriesLabelItem::borderColor() const
{
    if (m_label && m_label->borderColor().isValid())
        return m_label->borderColor();
    if (const ChartSeriesLabelTheme *theme = labelTheme(m_label); theme && theme->borderColor.isValid())
        return theme->borderColor;
    return darkPointColor(m_pointItem);
}

QColor ChartSeriesLabelItem::linkColor() const
{
    if (m_label && m_label->lineColor().isValid())
        return m_label->lineColor();
    // The theme calls this colour connectorColor, while the label's own setting is lineColor.
    if (const ChartSeriesLabelTheme *theme = labelTheme(m_label); theme && theme->connectorColor.isValid())
        return theme->connectorColor;
    return darkPointColor(m_pointItem);
}

// ---------------------------------------------------------------------------

ChartSeriesLabelConnectorPainterBase::ChartSeriesLabelConnectorPainterBase(QPointF s, QPointF e, QRectF r)
    : start(s)
    , end(e)
    , labelRect(r)
{
}

// Finds the box of a label that touches point on the side angle leads to, with angles counted
// counterclockwise and y growing downwards. For point (100, 100), size 40 by 16 and border 1 the
// box is 42 by 18: at 0 degrees its corner is (100, 91), at 45 degrees (100, 82) and at 90 degrees
// (79, 82).
QRectF ChartSeriesLabelConnectorPainterBase::calcBorderBoundsForTangentDrawing(const QPointF &point, double angle,
                                                                                const QSizeF &size, int border,
                                                                                QRectF &inner)
{
    // The border is added on both sides before rounding down, so a width of 40.7 with border 1
    // gives 42.
    const double w = float(std::floor(size.width() + 2.0 * border));
    const double h = float(std::floor(size.height() + 2.0 * border));
    double a = ChartMath::normalizeRadian(angle);
    // The quadrant tests below read the angle as counted from 0 upwards, so a negative one is
    // shifted first.
    if (a < 0)
        a += ChartMath::ZVL_PI2;
    const double tolerance = ChartMath::degree2Radian(10);
    // Within about 10 degrees of an axis the label is centred on it. At 85 degrees it sits centred
    // above the point, at 60 its lower left corner touches the point. These tests must come before
    // the quadrant tests, which would otherwise take such angles.
    const auto near = [a, tolerance](double x) { return ChartMath::fuzzyCmp(a, x, tolerance) == 0; };
    const double px = point.x();
    const double py = point.y();
    const double pi = ChartMath::ZVL_PI;
    double left;
    double top;
    // Only 0 itself counts as rightwards: 355 degrees lies below right.
    if (near(0)) {
        left = px;
        top = py - h / 2;
    } else if (near(pi / 2)) {
        left = px - w / 2;
        top = py - h;
    } else if (near(pi)) {
        left = px - w;
        top = py - h / 2;
    } else if (near(3 * pi / 2)) {
        left = px - w / 2;
        top = py;
    } else if (a < pi / 2) {
        left = px;
        top = py - h;
    } else if (a < pi) {
        left = px - w;
        top = py - h;
    } else if (a < 3 * pi / 2) {
        left = px - w;
        top = py;
    } else {
        left = px;
        top = py;
    }
    // The inner box starts one border in and is three borders smaller, which leaves two borders at
    // the right and bottom. In the example above it is 39 by 15.
    inner = QRectF(left + border, top + border, w - 3.0 * border, h - 3.0 * border);
    return QRectF(left, top, w, h);
}

ChartSeriesLabelLineConnectorPainter::ChartSeriesLabelLineConnectorPainter(QPointF s, QPointF e, double a, QRectF r)
    : ChartSeriesLabelConnectorPainterBase(s, e, r)
    , angle(a)
{
}

void ChartSeriesLabelLineConnectorPainter::drawFillLine(QPainter *painter, ChartSeriesLabel *, const QColor &color)
{
    ChartPainter *cp = ChartPainter::painter();
    // The connector is drawn antialiased whatever the label's own setting says. The unset call
    // after drawing belongs to this one, since the same painter goes on to draw other things.
    cp->setAntialiasing(painter, true);
    cp->drawFillLine(painter, start, end, color, 1);
    cp->unsetAntialiasing(painter);
}
