// SPDX-License-Identifier: MIT
#include <zarveltestseed.h>

#include <QtTest/qtest.h>

#include "../designtesttree.h"

#include <styletext.h>
#include <styletextpaintinfo.h>

#include <QtCore/qrandom.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextcursor.h>
#include <QtGui/qtextformat.h>

using namespace kx;
using namespace designtest;

namespace
{

// Twelve words without a line break, so any line beyond the first comes from wrapping.
const QString sentence = QStringLiteral("the quick brown fox jumps over the lazy dog again and again");

// A tree whose texts are laid out as rich text documents.
class MetaTree : public RecordingTree
{
public:
    bool hasMeta() const override { return true; }
};

// The texts and the tests' own QFontMetricsF measurements both use this font; the line counts
// agree only while family and size are the same on both sides.
StyleShapeFont pinnedFont()
{
    StyleShapeFont f;
    f.setFamily(QStringLiteral("DejaVu Sans"));
    f.setSize(15.0);
    return f;
}

// Creates a parentless text named "t", the name the expected log lines use. The setters report
// changes of their own, so the log is cleared again after them.
StyleText *makeText(RecordingTree &tree, StyleTextFrame frame, const QString &text = sentence)
{
    StyleText *t = tree.make<StyleText>(StyleObjectID(), -1, "t");
    t->setFont(pinnedFont());
    t->setText(text);
    t->setFrame(frame);
    tree.log.clear();
    return t;
}

// How many lines Qt's own word wrapping needs for the text at a width.
int linesAt(const QFont &font, const QString &text, double width)
{
    const QFontMetricsF fm(font);
    // The height of 100000 leaves room for any number of lines, so the width alone decides the
    // wrapping.
    const QRectF r = fm.boundingRect(QRectF(0, 0, width, 100000), Qt::TextWordWrap, text);
    // Rounding absorbs small differences between the block's height and whole line steps: a height
    // of 53 at a spacing of 18 gives 2.94 and counts as 3 lines.
    return qRound(r.height() / fm.lineSpacing());
}

// Requests geometry, appearance and paths together, so the returned cache is current for measuring
// as well as painting. The cast relies on a text's cache being a StyleTextPaintInfo, which
// defaults() checks with a dynamic_cast.
StyleTextPaintInfo *cacheOf(const StyleText *t)
{
    return static_cast<StyleTextPaintInfo *>(StyleObjectPaintInfo::ensureInfo(
        t, StyleObjectPaintInfo::UpdateGeometry | StyleObjectPaintInfo::UpdateAppearance
            | StyleObjectPaintInfo::UpdatePaths));
}

} // namespace

// The slots share no state: those that need a tree build their own. A slot ending in _data
// supplies the rows for the slot of the same name without the suffix.
class tst_DesignText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void balancedWidth_data();
    void balancedWidth();
    void autoWidthWrapsIntoFrameHeight_data();
    void autoWidthWrapsIntoFrameHeight();
    void autoHeightAndArea();
    void alignmentPlacesTheBlock_data();
    void alignmentPlacesTheBlock();
    void setTextAndRuns();
    void frameChanges();
    void equalityAndAssign();
    void documentMode();
    void minWidthForHeight();
    void paintsInsideTheFrame();
    void directionAndAlignment_data();
    void directionAndAlignment();
    void rightToLeftWordsRunRightToLeft();
    void rightToLeftTextWraps();
    void overflowClippedToTheFrame();
    void randomOperations();
};

void tst_DesignText::defaults()
{
    RecordingTree tree;
    // Goes through the tree's creation by type rather than make(), so the result is a text with
    // untouched default values.
    StyleObject *o = tree.createObject(QUuid(), QUuid(), StyleObjectID::TextType, StyleObjectID(), -1);
    StyleText *t = castDerivedTo<StyleText>(o);
    QVERIFY(t != nullptr);
    QCOMPARE(t->getFrame().type, StyleTextFrame::Area);
    QCOMPARE(t->getFrame().width, -1.0);
    // 0x84 is Qt::AlignHCenter (0x04) combined with Qt::AlignVCenter (0x80), so a new text is
    // centred both ways.
    QCOMPARE(int(t->attributes().alignment.toInt()), 0x84);
    QCOMPARE(t->font().size(), 15.0);
    QVERIFY(t->hasHeightForWidth());
    QVERIFY(dynamic_cast<StyleTextPaintInfo *>(StyleObjectPaintInfo::getInfo(t)) != nullptr);
}

void tst_DesignText::balancedWidth_data()
{
    QTest::addColumn<QList<QList<double>>>("paragraphs");
    QTest::addColumn<double>("gap");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<double>("width");
    QTest::newRow("no words") << QList<QList<double>>{ {} } << 10.0 << 3 << 1.578125;
    // On two lines the fuller one holds two words and needs 30 + 10 + 30 = 70; the expected width
    // lies slightly above that. On one line the exact sum is 30 + 10 + 30 + 10 + 30 = 110.
    QTest::newRow("three words, two lines") << QList<QList<double>>{ { 30, 30, 30 } } << 10.0 << 2 << 71.109375;
    QTest::newRow("three words, one line") << QList<QList<double>>{ { 30, 30, 30 } } << 10.0 << 1 << 110.0;
    // Two paragraphs need two lines whatever the width.
    QTest::newRow("two paragraphs") << QList<QList<double>>{ { 40 }, { 40 } } << 10.0 << 2 << 2.84375;
}

void tst_DesignText::balancedWidth()
{
    QFETCH(QList<QList<double>>, paragraphs);
    QFETCH(double, gap);
    QFETCH(int, maxLines);
    QFETCH(double, width);
    // QCOMPARE allows doubles only a tiny relative difference, so a change in how the width is
    // searched for can alter these expected values even if the wrapping stays the same.
    QCOMPARE(StyleTextPaintInfo::balancedLineWidth(paragraphs, gap, maxLines), width);
}

void tst_DesignText::autoWidthWrapsIntoFrameHeight_data()
{
    QTest::addColumn<int>("lines");
    QTest::newRow("one") << 1;
    QTest::newRow("two") << 2;
    QTest::newRow("three") << 3;
    QTest::newRow("five") << 5;
}

void tst_DesignText::autoWidthWrapsIntoFrameHeight()
{
    QFETCH(int, lines);
    RecordingTree tree;
    const QFont font = pinnedFont().toFontQt();
    const double lineH = QFontMetricsF(font).height();
    // The extra half pixel keeps rounding from pushing the last line out of the frame: three lines
    // of 18 get a height of 54.5. The width of -1 is open and has to be measured.
    StyleText *t = makeText(tree, StyleTextFrame{ StyleTextFrame::AutoWidth, -1, lineH * lines + 0.5 });
    const QRectF content = t->contentRect();
    QCOMPARE(content.height(), lineH * lines + 0.5);
    // The measured width wraps the text into the lines the frame holds, and
    // a clearly narrower one would not.
    const double width = content.width();
    QVERIFY2(width > 0, qPrintable(QString::number(width)));
    if (lines > 1) {
        // The pixel added here allows for small differences between the two ways of measuring. For
        // a measured width of 200, the text must fit the lines at 201 and need more of them at
        // 160.
        QVERIFY2(linesAt(font, sentence, width + 1) <= lines, qPrintable(QString::number(width)));
        QVERIFY2(linesAt(font, sentence, width * 0.8) > lines, qPrintable(QString::number(width)));
    } else {
        // A single line cannot be checked by wrapping narrower, so the width is compared with the
        // advance of the whole sentence, with 5 percent of tolerance.
        QVERIFY(width >= QFontMetricsF(font).horizontalAdvance(sentence) * 0.95);
    }
}

void tst_DesignText::autoHeightAndArea()
{
    RecordingTree tree;
    const QFont font = pinnedFont().toFontQt();
    const double lineH = QFontMetricsF(font).lineSpacing();
    // The height of 5 has no meaning for an automatic height; it is normalized away and reads back
    // as -1.
    StyleText *t = makeText(tree, StyleTextFrame{ StyleTextFrame::AutoHeight, 120, 5 });
    QCOMPARE(t->getFrame().height, -1.0);
    QRectF content = t->contentRect();
    QCOMPARE(content.width(), 120.0);
    // Line counts are compared instead of pixel heights, which keeps the check independent of
    // rounding within a line.
    QCOMPARE(qRound(content.height() / lineH), linesAt(font, sentence, 120));
    // Ensures that the text really wraps at 120, since the comparison above would prove little
    // with a single line.
    QVERIFY(linesAt(font, sentence, 120) > 2);
    // The layout's hint wraps at the width it offers.
    const QSizeF hint = t->contentSizeHint(QSizeF(200, 10));
    QCOMPARE(hint.width(), 200.0);
    QCOMPARE(qRound(hint.height() / lineH), linesAt(font, sentence, 200));

    // Becoming an area keeps the measured size; an area keeps its size
    // whatever the text.
    t->setFrameType(StyleTextFrame::Area);
    // The fixed width stays, and the measured height takes the place of the open -1.
    QCOMPARE(t->getFrame().width, 120.0);
    QCOMPARE(t->getFrame().height, content.height());
    // Twice the text would need more lines, so an unchanged rectangle shows that an area ignores
    // its content.
    t->setText(sentence + sentence);
    QCOMPARE(t->contentRect(), QRectF(0, 0, 120, content.height()));
    // An area accepts the offered size as it is, even one far too small for the text.
    QCOMPARE(t->contentSizeHint(QSizeF(7, 8)), QSizeF(7, 8));
}

void tst_DesignText::alignmentPlacesTheBlock_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<QPointF>("corner"); // 0 start, 0.5 centre, 1 end of the free room
    QTest::newRow("left top") << int(Qt::AlignLeft | Qt::AlignTop) << QPointF(0, 0);
    QTest::newRow("centre") << 0x84 << QPointF(0.5, 0.5);
    QTest::newRow("right bottom") << int(Qt::AlignRight | Qt::AlignBottom) << QPointF(1, 1);
}

void tst_DesignText::alignmentPlacesTheBlock()
{
    QFETCH(int, align);
    QFETCH(QPointF, corner);
    RecordingTree tree;
    // A short word in a large area leaves free room in both directions, without which the
    // alignments could not be told apart.
    StyleText *t = makeText(tree, StyleTextFrame{ StyleTextFrame::Area, 400, 300 }, QStringLiteral("short"));
    StyleTextAttributes a;
    a.alignment = StyleTextAttributes::Alignment(align);
    t->setAttributes(a);
    const StyleTextPaintInfo *info = cacheOf(t);
    // contentRect is the whole frame, while boundingRect is the block of text placed inside it.
    QCOMPARE(info->contentRect, QRectF(0, 0, 400, 300));
    const QRectF block = info->boundingRect;
    QVERIFY(block.width() > 0 && block.width() < 400 && block.height() < 300);
    // The free room is the frame size less the block size. A block 40 wide leaves 360, so its x is
    // 0 at the left, 180 in the centre and 360 at the right, within one pixel.
    QVERIFY(qAbs(block.x() - corner.x() * (400 - block.width())) < 1);
    QVERIFY(qAbs(block.y() - corner.y() * (300 - block.height())) < 1);
}

void tst_DesignText::setTextAndRuns()
{
    RecordingTree tree;
    StyleText *t = makeText(tree, StyleTextFrame{ StyleTextFrame::Area, 100, 40 }, QStringLiteral("abc"));
    StyleTextBlock run;
    // Covers "bc" and leaves "a" without a run, so it differs from the default run a layout makes.
    run.position = 1;
    run.length = 2;
    t->setFormatBlocks({ run });
    QVERIFY(tree.log.isEmpty()); // runs report nothing
    // Setting an equal text returns without a report and, as the next check shows, keeps the
    // existing runs.
    t->setText(QStringLiteral("abc"));
    QVERIFY(tree.log.isEmpty());
    QCOMPARE(t->formatBlocks().size(), 1);
    t->setText(QStringLiteral("abcd"));
    QCOMPARE(changes(tree.log), pair("t", NoProperty));
    // The run is gone; the new layout (the change is measured at once for
    // the parent) made one default run over all of the new text.
    QCOMPARE(t->formatBlocks().size(), 1);
    // The last two values are position and length: 0 and 4 cover "abcd", and the three empty ones
    // are default formatting.
    QCOMPARE(t->formatBlocks().first(), (StyleTextBlock{ {}, {}, {}, 0, 4 }));
    QCOMPARE(cacheOf(t)->text, QStringLiteral("abcd"));
}

void tst_DesignText::frameChanges()
{
    RecordingTree tree;
    StyleText *t = makeText(tree, StyleTextFrame{ StyleTextFrame::AutoWidth, 500, 30 });
    QCOMPARE(t->getFrame().width, -1.0); // normalized
    // The width of 500 above was already normalized to -1, so this frame equals the stored one and
    // nothing is reported.
    t->setFrame(StyleTextFrame{ StyleTextFrame::AutoWidth, -1, 30 });
    QVERIFY(tree.log.isEmpty());
    t->setFrame(StyleTextFrame{ StyleTextFrame::AutoWidth, -1, 60 });
    QCOMPARE(changes(tree.log), pair("t", TextFrameProperty));
    // A layout pass hands the rectangle: the open width stays open.
    t->updateContentRect(QRectF(0, 0, 77, 45), NoResizePolicy);
    QCOMPARE(t->getFrame().width, -1.0);
    QCOMPARE(t->getFrame().height, 45.0);
    t->setFrameType(StyleTextFrame::AutoHeight);
    // The opposite case to the one above: the width of 150 is taken over and the height of 45 is
    // dropped, because the height is now the open dimension.
    t->updateContentRect(QRectF(0, 0, 150, 45), NoResizePolicy);
    QCOMPARE(t->getFrame().width, 150.0);
    QCOMPARE(t->getFrame().height, -1.0);
    // Clears what the frame changes above recorded, so that the check below sees only the two
    // setters given equal values.
    tree.log.clear();
    StyleTextAttributes same = t->attributes();
    t->setAttributes(same);
    t->setFont(pinnedFont());
    QVERIFY(tree.log.isEmpty());
}

void tst_DesignText::equalityAndAssign()
{
    RecordingTree tree;
    StyleText *a = makeText(tree, StyleTextFrame{ StyleTextFrame::Area, 100, 40 });
    StyleText *b = makeText(tree, StyleTextFrame{ StyleTextFrame::Area, 100, 40 });
    StyleTextBlock run;
    // Both texts get a run of the same length, so equality has to look at more than the number and
    // lengths of runs.
    run.length = 3;
    a->setFormatBlocks({ run });
    QVERIFY(!a->isEqual(b));
    run.position = 1;
    b->setFormatBlocks({ run });
    QVERIFY(!a->isEqual(b)); // only the position differs
    b->assign(a, NoProperty); // copies the text values whatever the set
    QVERIFY(a->isEqual(b));
    StyleTextAttributes attributes;
    attributes.afterSpacing = 3;
    b->setAttributes(attributes);
    QVERIFY(!a->isEqual(b));
    // By now b has both a run and a spacing that is not the default, so a clone that lost either
    // would compare unequal.
    StyleObject *copy = tree.cloneObject(b, nullptr, -1, true, nullptr);
    QVERIFY(copy->isEqual(b));
}

void tst_DesignText::documentMode()
{
    MetaTree tree;
    StyleText *t = makeText(tree, StyleTextFrame{ StyleTextFrame::AutoHeight, 150, -1 });
    t->setFill([] {
        StyleShapeFill f;
        f.setSolidColor(Qt::red);
        return f;
    }());
    // Has no fill of its own, so its characters take the red fill of the whole text.
    StyleTextBlock plain;
    plain.length = 4;
    StyleTextBlock blue;
    // The runs cover characters 0 to 3 and 4 to 8. The document holds just those nine characters,
    // "the quick", and not the rest of the sentence.
    blue.position = 4;
    blue.length = 5;
    blue.fill.setSolidColor(Qt::blue);
    t->setFormatBlocks({ plain, blue });
    StyleTextPaintInfo *info = cacheOf(t);
    QCOMPARE(info->document.toPlainText(), QStringLiteral("the quick"));
    QTextCursor cursor(&info->document);
    // A cursor's character format is that of the character before it, so position 2 reads
    // character 1 in the plain run and position 6 reads character 5 in the blue one.
    cursor.setPosition(2);
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::red));
    cursor.setPosition(6);
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::blue));
    QCOMPARE(info->contentRect.width(), 150.0);
    QVERIFY(info->contentRect.height() > 0);

    // A new text drops the runs and refills the document with one run.
    t->setText(QStringLiteral("other words"));
    QCOMPARE(cacheOf(t)->document.toPlainText(), QStringLiteral("other words"));
    // Uses the pointer fetched earlier, which relies on the cache being refreshed in place rather
    // than replaced.
    cursor = QTextCursor(&info->document);
    // Reads character 7, which lay inside the former blue run, so red here shows that the old run
    // is gone.
    cursor.setPosition(8);
    QCOMPARE(cursor.charFormat().foreground().color(), QColor(Qt::red));

    StyleTextPaintInfo::documentToText(info->document, t);
    QCOMPARE(t->text(), QStringLiteral("other words"));
    QVERIFY(t->formatBlocks().isEmpty());
}

void tst_DesignText::minWidthForHeight()
{
    QTextDocument doc;
    doc.setDefaultFont(pinnedFont().toFontQt());
    // Qt gives a document a margin by default; it would add to both sizes and upset the line
    // arithmetic below.
    doc.setDocumentMargin(0);
    doc.setPlainText(sentence);
    doc.setTextWidth(-1);
    const QSizeF unwrapped(doc.idealWidth(), doc.size().height());
    // Lower than one line: the unwrapped size.
    QCOMPARE(kx_calculate_min_width_for_height(doc, unwrapped.height() - 1, 1), unwrapped);
    // A precision wider than the text: no bisection.
    QCOMPARE(kx_calculate_min_width_for_height(doc, 1000, unwrapped.width()), unwrapped);
    // Three lines: narrower, and at most that high.
    const QSizeF three = kx_calculate_min_width_for_height(doc, unwrapped.height() * 3 + 1, 1);
    // An even split over three lines would take about a third of the width. Half leaves room for
    // uneven breaks: for a text 420 wide, the limit is 210 rather than 140.
    QVERIFY(three.width() < unwrapped.width() / 2);
    QVERIFY(three.height() <= unwrapped.height() * 3 + 1);
    // A font without height gives a precision of 0: the search still ends.
    const QSizeF zero = kx_calculate_min_width_for_height(doc, unwrapped.height() * 3 + 1, 0);
    QVERIFY(zero.height() <= unwrapped.height() * 3 + 1);
    // The two searches stop at different precisions, so their widths need only agree to within 2
    // pixels.
    QVERIFY(qAbs(zero.width() - three.width()) < 2);
}

void tst_DesignText::paintsInsideTheFrame()
{
    RecordingTree tree;
    StyleText *t = makeText(tree, StyleTextFrame{ StyleTextFrame::Area, 120, 60 }, QStringLiteral("Hello world"));
    StyleShapeFill fill;
    fill.setSolidColor(Qt::black);
    t->setFill(fill);
    // The frame is painted at (40, 20) and measures 120 by 60, which leaves a border of 40 at the
    // sides and 20 above and below where stray ink would show.
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The block ends the painter before the pixels of the image are read.
        QPainter painter(&image);
        painter.translate(40, 20);
        cacheOf(t)->paint(&painter, QRegion());
    }
    int inside = 0, outside = 0;
    const QRect frame(40, 20, 120, 60);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Counts pixels darker than mid-grey as ink, so faint antialiased edges are left out
            // of both counts.
            if (qGray(image.pixel(x, y)) < 128)
                ++(frame.contains(x, y) ? inside : outside);
        }
    }
    QVERIFY2(inside > 30, qPrintable(QString::number(inside)));
    QCOMPARE(outside, 0);
}

namespace
{

// Four letters stored in reading order: left(1) is the letter read first, which is painted at the
// right end of the word.
const QString hebrew = QStringLiteral("\u05e9\u05dc\u05d5\u05dd");

// Paints the text in black on white with the frame's corner at (20, 20), which leaves a border of
// 20 around a frame of 200 by 40. The fill is set before the cache is fetched, so the cache
// already includes it.
QImage paintedText(StyleText *t, Qt::LayoutDirection direction, bool clip = false)
{
    StyleShapeFill fill;
    fill.setSolidColor(Qt::black);
    t->setFill(fill);
    QImage image(240, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    StyleTextPaintInfo *info = cacheOf(t);
    // The flag lives in the cache, which later calls for the same text use again, so it is written
    // on each call and not only when clipping is wanted.
    info->clip = clip;
    QPainter painter(&image);
    painter.setLayoutDirection(direction);
    painter.translate(20, 20);
    info->paint(&painter, QRegion());
    return image;
}

// Returns the smallest rectangle around the dark pixels, or a null one if there are none. A null
// `within` means the whole image.
QRect inkBox(const QImage &image, const QRect &within = QRect())
{
    const QRect area = within.isNull() ? image.rect() : within;
    QRect box;
    // QRect::bottom() and right() name the last row and column inside the rectangle, hence the
    // inclusive comparisons.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Starts from the current attributes so that values other than the alignment are kept.
void setAlignment(StyleText *t, int alignment)
{
    StyleTextAttributes a = t->attributes();
    a.alignment = StyleTextAttributes::Alignment(alignment);
    t->setAttributes(a);
}

} // namespace

void tst_DesignText::directionAndAlignment_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<char>("side"); // where the ink sits in the frame

    using A = StyleTextAttributes;
    const QString latin = QStringLiteral("Hello");
    QTest::newRow("latin, left") << latin << Qt::LeftToRight << int(A::Left) << 'L';
    QTest::newRow("latin, right") << latin << Qt::LeftToRight << int(A::Right) << 'R';
    QTest::newRow("latin, left, mirrored") << latin << Qt::RightToLeft << int(A::Left) << 'R';
    QTest::newRow("latin, right, mirrored") << latin << Qt::RightToLeft << int(A::Right) << 'L';
    QTest::newRow("latin, absolute left, mirrored") << latin << Qt::RightToLeft << int(A::Left | A::Absolute) << 'L';
    QTest::newRow("latin, absolute right, mirrored")
        << latin << Qt::RightToLeft << int(A::Right | A::Absolute) << 'R';
    QTest::newRow("latin, centre, mirrored") << latin << Qt::RightToLeft << int(A::HCenter) << 'C';
    // The painter's direction decides the side, not the script: Hebrew aligned left stays left
    // under a left-to-right painter and moves right under a mirrored one, just like the Latin
    // rows.
    QTest::newRow("hebrew, left") << hebrew << Qt::LeftToRight << int(A::Left) << 'L';
    QTest::newRow("hebrew, left, mirrored") << hebrew << Qt::RightToLeft << int(A::Left) << 'R';
    QTest::newRow("hebrew, absolute left, mirrored") << hebrew << Qt::RightToLeft << int(A::Left | A::Absolute) << 'L';
    QTest::newRow("hebrew, centre") << hebrew << Qt::LeftToRight << int(A::HCenter) << 'C';
}

void tst_DesignText::directionAndAlignment()
{
    // A mirrored painter (a right-to-left widget's) mirrors left and right
    // unless the alignment is absolute.
    QFETCH(QString, text);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, alignment);
    QFETCH(char, side);
    RecordingTree tree;
    StyleText *t = makeText(tree, StyleTextFrame{ StyleTextFrame::Area, 200, 40 }, text);
    // Vertical centring is added to each row's alignment, so the last check of the test holds for
    // all of them.
    setAlignment(t, alignment | StyleTextAttributes::VCenter);
    const QImage image = paintedText(t, direction);
    const QRect ink = inkBox(image);
    QVERIFY(ink.width() > 20);
    const QRect frame(20, 20, 200, 40);
    QVERIFY2(frame.contains(ink), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
    // The frame spans x 20 to 219. Ink on the left must start at 26 or before, ink on the right
    // must end at 213 or beyond, and each must stay in its own half of the frame.
    const int edge = 6;
    switch (side) {
    case 'L': QVERIFY(ink.left() - frame.left() <= edge && ink.right() < frame.center().x()); break;
    case 'R': QVERIFY(frame.right() - ink.right() <= edge && ink.left() > frame.center().x()); break;
    default: QVERIFY(qAbs(ink.center().x() - frame.center().x()) <= 3); break;
    }
    QVERIFY(qAbs(ink.center().y() - frame.center().y()) <= 4);
}

void tst_DesignText::rightToLeftWordsRunRightToLeft()
{
    // A Hebrew word starts at its right end: its first letter, painted alone
    // against the right edge, matches the right end of the whole word.
    RecordingTree tree;
    // Absolute ties the text to the right edge whatever the direction, so the single letters and
    // the whole word end at the same place.
    const int align = StyleTextAttributes::Right | StyleTextAttributes::Absolute | StyleTextAttributes::VCenter;
    StyleText *word = makeText(tree, StyleTextFrame{ StyleTextFrame::Area, 200, 40 }, hebrew);
    setAlignment(word, align);
    StyleText *first = makeText(tree, StyleTextFrame{ StyleTextFrame::Area, 200, 40 }, hebrew.left(1));
    setAlignment(first, align);
    StyleText *last = makeText(tree, StyleTextFrame{ StyleTextFrame::Area, 200, 40 }, hebrew.right(1));
    setAlignment(last, align);
    const QImage whole = paintedText(word, Qt::LeftToRight);
    // Returns the share of pixels in the letter's ink box that differ clearly from the same spot
    // in the whole word. The images have equal size and origin, so coordinates match directly. Six
    // differing pixels in a box of 10 by 12 give 0.05, which counts as a match.
    const auto mismatch = [&whole](const QImage &letter) {
        const QRect box = inkBox(letter);
        int differing = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                if (qAbs(qGray(letter.pixel(x, y)) - qGray(whole.pixel(x, y))) > 96)
                    ++differing;
            }
        }
        return double(differing) / (box.width() * box.height());
    };
    const double firstMismatch = mismatch(paintedText(first, Qt::LeftToRight));
    const double lastMismatch = mismatch(paintedText(last, Qt::LeftToRight));
    QVERIFY2(firstMismatch < 0.1, qPrintable(QString::number(firstMismatch)));
    // The counter-check: the last letter painted at the right end must not match, which proves
    // that the measure can tell letters apart.
    QVERIFY2(lastMismatch > 0.2, qPrintable(QString::number(lastMismatch)));
}

void tst_DesignText::rightToLeftTextWraps()
{
    // Right-to-left text wraps and measures as Qt wraps it.
    RecordingTree tree;
    QStringList words;
    // Alternates words of two and four letters, so the line breaks do not fall at regular
    // intervals.
    for (int i = 0; i < 12; ++i)
        words.append(i % 2 ? hebrew : hebrew.left(2));
    const QString text = words.join(QLatin1Char(' '));
    StyleText *t = makeText(tree, StyleTextFrame{ StyleTextFrame::AutoHeight, 110, -1 }, text);
    const QFont font = pinnedFont().toFontQt();
    const double lineH = QFontMetricsF(font).lineSpacing();
    QVERIFY(linesAt(font, text, 110) > 2);
    QCOMPARE(qRound(cacheOf(t)->contentRect.height() / lineH), linesAt(font, text, 110));
    QCOMPARE(cacheOf(t)->contentRect.width(), 110.0);
    // The height checked above comes from measuring; the painted ink must also span more than two
    // lines and stay within the frame.
    const QRect ink = inkBox(paintedText(t, Qt::RightToLeft));
    QVERIFY(ink.height() > 2 * lineH);
    // The frame starts at x 20 and is 110 wide, so with 2 pixels of tolerance the ink may reach
    // 132.
    QVERIFY(ink.right() <= 20 + 110 + 2);
}

void tst_DesignText::overflowClippedToTheFrame()
{
    // Text longer than an area overflows it, unless the cache clips it.
    RecordingTree tree;
    StyleText *t = makeText(tree, StyleTextFrame{ StyleTextFrame::Area, 60, 20 });
    const QRect frame(20, 20, 60, 20);
    const QImage overflowing = paintedText(t, Qt::LeftToRight);
    // Confirms that the text really overflows, without which the clipped case below would show
    // nothing.
    QVERIFY(!frame.contains(inkBox(overflowing)));
    const QImage clipped = paintedText(t, Qt::LeftToRight, true);
    const QRect ink = inkBox(clipped);
    QVERIFY(!ink.isEmpty());
    QVERIFY(frame.contains(ink));
    // Clipping may only remove ink outside the frame; the pixels inside must be identical with and
    // without it.
    QCOMPARE(clipped.copy(frame), overflowing.copy(frame));
}

void tst_DesignText::randomOperations()
{
    // After any mix of changes the cache equals one built afresh for a copy:
    // a missed invalidation shows as a difference.
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    RecordingTree tree;
    StyleText *t = makeText(tree, StyleTextFrame{ StyleTextFrame::Area, 100, 40 });
    // Covers an empty text, a single letter, a text that wraps, one with an empty paragraph and
    // one of spaces only.
    const QStringList texts = { QString(), QStringLiteral("a"), sentence, QStringLiteral("one\n\ntwo three"),
                                QStringLiteral("   ") };
    for (int step = 0; step < 200; ++step) {
        switch (random.bounded(6)) {
        case 0: t->setText(texts.at(int(random.bounded(texts.size())))); break;
        case 1: {
            StyleTextFrame::Type type = StyleTextFrame::Type(random.bounded(3));
            // The upper bounds are exclusive, so widths run from 10 to 299 and heights from 10 to
            // 119. Dimensions that the chosen type leaves open are normalized by the text.
            t->setFrame(StyleTextFrame{ type, double(random.bounded(10, 300)), double(random.bounded(10, 120)) });
            break;
        }
        case 2: {
            StyleTextAttributes a;
            const int h[] = { Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter };
            const int v[] = { Qt::AlignTop, Qt::AlignBottom, Qt::AlignVCenter };
            a.alignment = StyleTextAttributes::Alignment(h[random.bounded(3)] | v[random.bounded(3)]);
            t->setAttributes(a);
            break;
        }
        case 3: {
            StyleShapeFont f = pinnedFont();
            // Sizes run from 8 to 27, so a change of font nearly always changes the measured lines
            // too.
            f.setSize(8 + random.bounded(20));
            t->setFont(f);
            break;
        }
        case 4: t->updateContentRect(QRectF(0, 0, random.bounded(10, 300), random.bounded(10, 120)), NoResizePolicy);
            break;
        // Refreshes the geometry alone, so later steps also start from a cache that is only partly
        // up to date.
        default: StyleObjectPaintInfo::ensureInfo(t, StyleObjectPaintInfo::UpdateGeometry); break;
        }
        // The copy has the same values but none of the history, so its cache is computed without
        // relying on anything kept from earlier steps.
        StyleObject *copy = tree.cloneObject(t, nullptr, -1, true, nullptr);
        const StyleTextPaintInfo *kept = cacheOf(t);
        const StyleTextPaintInfo *fresh = cacheOf(static_cast<StyleText *>(copy));
        // Names the failing step in the message of each check below.
        const QByteArray where = "step " + QByteArray::number(step);
        QVERIFY2(kept->contentRect == fresh->contentRect, where);
        QVERIFY2(kept->boundingRect == fresh->boundingRect, where);
        QVERIFY2(kept->text == t->text() && kept->font == fresh->font, where);
        QVERIFY2(kept->alignment == fresh->alignment, where);
        // Open dimensions are measured, fixed ones kept.
        if (t->getFrame().width >= 0)
            QVERIFY2(kept->contentRect.width() == t->getFrame().width, where);
        // Removes the copy so that copies do not pile up over the 200 steps.
        tree.deleteObject(copy);
    }
}

// Also creates the application object that the fonts and text layout in these tests need.
QTEST_MAIN(tst_DesignText)
#include "tst_designtext.moc"
