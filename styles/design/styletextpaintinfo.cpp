// SPDX-License-Identifier: MIT
#include "styletextpaintinfo.h"

#include "stylelayoutengine.h"
#include "styleobjecttree.h"
#include "styletext.h"

#include <QtCore/qregularexpression.h>
#include <QtGui/qabstracttextdocumentlayout.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextcursor.h>
#include <QtGui/qtextobject.h>

#include <cmath>

namespace kx
{

namespace
{

// Measures and paints the text of a StyleText object along one of two paths, depending on whether
// its tree carries meta data. createInfo() works out font, alignment and rectangles and, on the
// rich path, fills a cached QTextDocument from the object's runs; it has to run before paint(),
// which draws that document, or the plain string when the document is empty. A side of -1 in a
// rectangle is open and has to be measured. For an open width both paths search by bisection for a
// narrow width that keeps within the given height.
constexpr int WrapFlags = Qt::TextWordWrap | Qt::TextShowMnemonic | Qt::TextDontClip;
constexpr int SingleLineFlags = Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::TextDontClip;

// Only eight alignment bits survive, because the result is OR-ed with text flags: the next bit,
// 0x100, would be read there as Qt::TextSingleLine and stop the wrapping.
int textAlignment(const StyleText *object)
{
    return int(object->attributes().alignment.toInt() & 0xFF);
}

// AutoHeight opens the height, the default case opens the width. createInfo() compares with
// exactly -1.0, so both places must use the same number.
QRectF frameRect(const StyleText *object, const QRectF &rect)
{
    switch (object->getFrame().type) {
    case StyleTextFrame::Area: return rect;
    case StyleTextFrame::AutoHeight: return QRectF(rect.x(), rect.y(), rect.width(), -1.0);
    default: return QRectF(rect.x(), rect.y(), -1.0, rect.height());
    }
}

const StyleShapeStroke &defaultRunStroke()
{
    static const StyleShapeStroke stroke;
    return stroke;
}

void fillDocument(QTextDocument &document, const StyleText *object, const QFont &font, int alignment,
                  const QBrush &brush, const QPen &pen)
{
    document.clear();
    QTextOption option(Qt::Alignment(alignment & 0x1FF));
    option.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(option);
    // QTextDocument has a margin by default, which would enlarge each measured size and shift the
    // painted text.
    document.setDocumentMargin(0);
    QTextCursor cursor(&document);
    // One edit block around all insertions keeps the layout from being updated after each run.
    cursor.beginEditBlock();
    document.setDefaultFont(font);
    if (QTextFrame *root = document.rootFrame()) {
        QTextFrameFormat format = root->frameFormat();
        format.setProperty(QTextFormat::ForegroundBrush, brush);
        root->setFrameFormat(format);
    }
    const StyleShapeFont defaultFont;
    const StyleShapeFill defaultFill;
    // Text enters the document only through runs, so characters that no run covers are left out. A
    // run's font, fill or stroke that equals a default-constructed one counts as not set and gives
    // way to the object's own.
    for (const StyleTextBlock &run : object->formatBlocks()) {
        QTextCharFormat format;
        if (!(run.font == defaultFont))
            format.setFont(run.font.toFontQt(), QTextCharFormat::FontPropertiesAll);
        // Run colours are made for a fixed size, not the frame's.
        const QBrush runBrush = run.fill == defaultFill ? brush : run.fill.toBrushQt(QSizeF(300, 300), object->tree());
        format.setProperty(QTextFormat::ForegroundBrush, runBrush);
        const QPen runPen = run.stroke == defaultRunStroke() ? pen : run.stroke.toPenQt(object->tree());
        if (runPen.style() != Qt::NoPen)
            format.setProperty(QTextFormat::TextOutline, runPen);
        cursor.setCharFormat(format);
        cursor.insertText(object->text().mid(run.position, run.length));
    }
    cursor.endEditBlock();
}

// For an open width the font's line height is the search precision. For a given width the result
// can be narrower than r, because idealWidth() reports what the lines really use.
QRectF documentSize(const QRectF &r, QTextDocument &document, const QFont &font)
{
    QRectF result = r;
    if (r.width() < 0.0) {
        const QSizeF size = kx_calculate_min_width_for_height(document, r.height(), QFontMetricsF(font).height());
        result.setWidth(size.width());
        result.setHeight(size.height());
    } else {
        document.setTextWidth(r.width());
        result.setWidth(document.idealWidth());
        result.setHeight(document.documentLayout()->documentSize().height());
    }
    return result;
}

} // namespace

StyleTextPaintInfo::StyleTextPaintInfo() = default;
StyleTextPaintInfo::~StyleTextPaintInfo() = default;

// Bisects between 1 and the width of all words on one line. With one paragraph of 30, 40 and 50,
// gap 10 and two lines, the total is 140; 70.5 needs three lines and fails, 105.75 needs two and
// fits, so the search goes on between 71.5 and 104.75. If no width fits, as with more paragraphs
// than maxLines, the total is returned.
double StyleTextPaintInfo::balancedLineWidth(const QList<QList<double>> &paragraphs, double gap, int maxLines)
{
    double total = 0.0;
    int words = 0;
    for (const QList<double> &paragraph : paragraphs) {
        for (double advance : paragraph) {
            total += advance;
            ++words;
        }
    }
    if (words > 1)
        total += gap * (words - 1);
    if (total == 0.0)
        total = 100.0;
    double lo = 1.0, hi = total, best = total;
    do {
        if (hi < lo)
            break;
        const double mid = (lo + hi) / 2;
        int lines = 0;
        bool fits = true;
        for (const QList<double> &paragraph : paragraphs) {
            // A paragraph without words still takes up one line.
            int count = 1;
            double running = 0.0;
            for (double advance : paragraph) {
                // A line's first word is accepted without a width check, even if it is wider than
                // mid. The caller makes up for this by never going below the widest word.
                if (running == 0.0) {
                    running = advance;
                    continue;
                }
                running += gap + advance;
                if (running > mid) {
                    ++count;
                    running = advance;
                }
            }
            lines += count;
            if (lines > maxLines) {
                fits = false;
                break;
            }
        }
        if (fits) {
            hi = mid - 1;
            best = mid;
        } else {
            lo = mid + 1;
        }
    } while (hi - lo >= 1);
    return best;
}

QRectF StyleTextPaintInfo::calcPlainTextContent(const StyleText *object, const QFont &font, const QRectF &rect,
                                                const QString &text, bool wordWrap, bool useFixedSize)
{
    const QFontMetricsF fm(font);
    const int flags = textAlignment(object) | (wordWrap ? WrapFlags : SingleLineFlags);
    QRectF r = rect;
    // A fixed width replaces an open one here, which also skips the search below.
    if (useFixedSize) {
        if (object->constraint().fixedWidth())
            r.setWidth(object->contentRect().width());
        if (object->constraint().fixedHeight())
            r.setHeight(object->contentRect().height());
    }
    if (!(wordWrap && r.width() < 0.0))
        return fm.boundingRect(r, flags, text);

    double width = 0.0;
    const double lineH = fm.height();
    const double gap = 2 * fm.horizontalAdvance(QLatin1Char(' '));
    if (lineH > 0.0) {
        if (lineH >= r.height()) {
            // Room for one line at most: every word on it.
            static const QRegularExpression spaces(QStringLiteral("\\s+"));
            const QStringList words = text.split(spaces, Qt::SkipEmptyParts);
            for (int i = 0; i < words.size(); ++i)
                width += fm.boundingRect(QRectF(0, 0, 10000, 1000), flags, words.at(i)).width() + (i > 0 ? gap : 0.0);
        } else {
            // The height exceeds one line here, so this is at least 1; a height of 50 with 16 per
            // line gives 3.
            const int maxLines = int(r.height() / lineH);
            if (maxLines >= 1) {
                QList<QList<double>> paragraphs;
                double widest = 0.0;
                // Empty parts are kept, so that blank lines count towards maxLines.
                for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
                    QList<double> advances;
                    const QString trimmed = paragraph.trimmed();
                    if (!trimmed.isEmpty()) {
                        for (const QString &word : trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                            advances.append(fm.horizontalAdvance(word));
                            widest = qMax(widest, advances.last());
                        }
                    }
                    paragraphs.append(advances);
                }
                const double best = balancedLineWidth(paragraphs, gap, maxLines);
                if (widest == 0.0)
                    widest = text.trimmed().isEmpty() ? 0.0 : fm.horizontalAdvance(QLatin1Char('A'));
                width = qMax(widest, best);
            }
        }
    }
    // Only the size is meaningful: the position is 0, 0 and the height is the requested one, not a
    // measured one.
    return QRectF(0.0, 0.0, width, r.height());
}

QRectF StyleTextPaintInfo::calcTextContent(const StyleText *object, const QRectF &rect)
{
    const QRectF r = frameRect(object, rect);
    const QFont qfont = object->font().toFontQt();
    // Uses a scratch document, so measuring a trial rectangle leaves the cached one alone.
    if (isDocumentNeeded(object)) {
        QTextDocument document;
        fillDocument(document, object, qfont, textAlignment(object),
                     object->getFill().toBrushQt(r.size(), object->tree()), object->getStroke().toPenQt(object->tree()));
        return documentSize(r, document, qfont);
    }
    return calcPlainTextContent(object, qfont, r, object->text(), true, false);
}

bool StyleTextPaintInfo::isDocumentNeeded(const StyleText *object)
{
    return object != nullptr && object->tree() != nullptr && object->tree()->hasMeta();
}

void StyleTextPaintInfo::textToDocument(const StyleText *object, QTextDocument &document)
{
    fillDocument(document, object, object->font().toFontQt(), textAlignment(object),
                 object->getFill().toBrushQt(object->contentRect().size(), object->tree()),
                 object->getStroke().toPenQt(object->tree()));
}

void StyleTextPaintInfo::documentToText(const QTextDocument &document, StyleText *object)
{
    // Read first: the document may be the object's own cache, which
    // dropping the runs empties.
    const QString raw = document.toRawText();
    // The runs hold positions in the old text, so they go before the new text is set. Only
    // characters are carried over, no formatting.
    object->setFormatBlocks({});
    object->setText(raw);
}

void StyleTextPaintInfo::createInfo(const StyleObject *object, UpdatePolicy flags)
{
    // UpdateAppearance is always added for the base class, because brush and pen are read below
    // even if the caller asked for geometry only.
    StyleAppearancePaintInfo::createInfo(object, flags | UpdateAppearance);
    if (!(flags & (UpdateGeometry | UpdateAppearance | UpdatePaths)))
        return;
    auto *textObject = const_cast<StyleText *>(castDerivedTo<StyleText>(object));
    if (textObject == nullptr)
        return;
    // Has to come before fillDocument(), which sees text only through the runs.
    textObject->makeFormatBlocks();
    font = textObject->font().toFontQt();
    alignment = textAlignment(textObject);
    text = textObject->text();
    const StyleTextFrame &frame = textObject->getFrame();
    const QRectF r = frameRect(textObject, QRectF(0.0, 0.0, frame.width, frame.height));
    QRectF measured;
    if (isDocumentNeeded(textObject)) {
        // Tests the caller's flags, not the widened ones, so a pure geometry update keeps the
        // filled document and only measures it again.
        if (document.isEmpty() || flags.testFlag(UpdateAppearance))
            fillDocument(document, textObject, font, alignment, brush, pen);
        measured = documentSize(r, document, font);
    } else {
        measured = calcPlainTextContent(textObject, font, r, text, true, false);
    }
    contentRect = r;
    if (r.width() == -1.0)
        contentRect.setWidth(measured.width());
    if (r.height() == -1.0)
        contentRect.setHeight(measured.height());
    boundingRect = alignedRectF(Qt::LeftToRight, Qt::Alignment(alignment), measured.size(), contentRect);
    // The width search leaves the document at the last width it tried, which may be one that
    // failed. Setting the final width makes the painted lines match the measured ones.
    const double textWidth = document.textWidth();
    if (textWidth != boundingRect.width() || std::isnan(textWidth) || std::isnan(boundingRect.width()))
        document.setTextWidth(boundingRect.width());
    // Each update that gets this far switches clipping off, so clip has to be set after
    // createInfo().
    clip = false;
}

// Clip, translation, font and pen are changed without being restored, so a caller that needs the
// old painter state has to save it.
void StyleTextPaintInfo::paint(QPainter *painter, const QRegion &region) const
{
    if (clip)
        painter->setClipRect(contentRect, Qt::IntersectClip);
    if (document.isEmpty()) {
        paintPlainText(painter, text, region, true);
        return;
    }
    painter->translate(boundingRect.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.cursorPosition = -1;
    context.palette = QPalette();
    context.clip = clip ? boundingRect : QRectF();
    document.documentLayout()->draw(painter, context);
}

void StyleTextPaintInfo::paintPlainText(QPainter *painter, const QString &plain, const QRegion &, bool wordWrap) const
{
    if (clip)
        painter->setClipRect(contentRect, Qt::IntersectClip);
    painter->setFont(font);
    // Only the brush's plain colour is used, so a gradient or texture does not show on the plain
    // path.
    painter->setPen(brush.color());
    // Draws into contentRect, not boundingRect, since the alignment flags already place the text
    // inside it.
    painter->drawText(contentRect, alignment | (wordWrap ? WrapFlags : SingleLineFlags), plain);
}

} // namespace kx

// If even the unwrapped layout is too high, narrowing cannot help and its size is returned.
// Otherwise hi is a width that fits and lo moves up past those that do not. An ideal width of 200
// with precision 16 takes four rounds: the range shrinks from 199 to 99.5, 49.75, 24.9 and 12.4.
QSizeF kx_calculate_min_width_for_height(QTextDocument &doc, double height, double precision)
{
    doc.setTextWidth(-1);
    const double iw = doc.idealWidth();
    doc.setTextWidth(iw);
    const QSizeF s = doc.size();
    if (s.height() > height)
        return s;
    // A zero or negative precision (a font without height) would never end.
    const double step = qMax(precision, 0.5);
    double lo = 1.0, hi = iw;
    QSizeF result = s;
    for (int round = 0; hi - lo > step && round < 64; ++round) {
        const double mid = (lo + hi) / 2;
        doc.setTextWidth(mid);
        const QSizeF t = doc.size();
        if (t.height() <= height) {
            hi = mid;
            result = t;
        } else {
            lo = mid;
        }
    }
    return result;
}
