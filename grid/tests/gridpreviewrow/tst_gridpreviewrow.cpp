// SPDX-License-Identifier: MIT
#include <zarveltestseed.h>

#include <QtGui/qabstracttextdocumentlayout.h>
#include <QtGui/qtextdocument.h>
#include <QtGui/qtextlayout.h>
#include <QtGui/qtextobject.h>

#include "previewfixture.h"

#include <gridcolumn.h>
#include <grideventargs.h>
#include <gridglobal.h>
#include <gridhitinfo.h>
#include <gridheaderrowlengths_p.h>
#include <gridmodelcontroller.h>
#include <gridviewprimitivebase.h>

#include <QtCore/qrandom.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qscrollbar.h>

#include <cmath>
#include <set>

using Style = GridViewLayoutOptions::PreviewRowExpandStyle;

namespace
{
// The preview's share of a row worked out apart from the code: the text's
// height while expanded (always for the kept style), the text strip's
// height while the strip style is collapsed, nothing else.
int expectedPreview(Style style, bool expanded, int height, double zoom, int line)
{
    // A zero here means the row gets no preview share at all, which is how the plain button style
    // looks while collapsed.
    int h = 0;
    if (style == GridViewLayoutOptions::PreviewKeepExpanded || expanded)
        h = height;
    else if (style == GridViewLayoutOptions::PreviewExpandTextButton)
        h = 16;
    // The line is added unzoomed, and only when there is something to separate. A height of 33 at
    // zoom 1.25 is 41.25, rounded to 41, and a line of 1 makes 42; a height of 0 gives 0, not 1.
    return h > 0 ? line + int(std::lround(h * zoom)) : 0;
}

// A row's length with the previews off, at the fixture's current zoom.
int plainRowLength(PreviewFixture &f)
{
    // Switches the live option and settles after each switch, because the length is read from the
    // laid-out row. Row 1 must be laid out, and the previews are on again at return whatever they
    // were before. Both callers measure before they expand anything, so the result doesn't depend
    // on what happens to expanded previews meanwhile.
    f.view->options()->setPreviewRowEnabled(false);
    f.settle();
    const int length = f.dataRow(1)->height();
    f.view->options()->setPreviewRowEnabled(true);
    f.settle();
    return length;
}

// Counts ink in a rectangle given in the viewport's logical coordinates. Parts outside the image
// are clipped away, so a rectangle wholly outside counts 0.
int darkPixels(const QImage &image, const QRect &r)
{
    const qreal dpr = image.devicePixelRatio();
    // The grabbed image holds device pixels: at a ratio of 1.5 a 30 by 8 rectangle at (10, 20)
    // becomes 45 by 12 at (15, 30).
    const QRect d = QRect(r.topLeft() * dpr, r.size() * dpr).intersected(image.rect());
    int count = 0;
    for (int y = d.top(); y <= d.bottom(); ++y) {
        for (int x = d.left(); x <= d.right(); ++x) {
            // qGray runs from 0 to 255, so 110 keeps the dark strokes and drops light backgrounds
            // and the paler edge pixels of smoothed glyphs.
            if (qGray(image.pixel(x, y)) < 110)
                ++count;
        }
    }
    return count;
}
} // namespace

// Qt Test runs each slot once per row of the table its _data twin fills, pairing the two by name.
// Tests that need a grid build their own PreviewFixture, so no expansion, option or scroll
// position carries over from one to the next.
class tst_GridPreviewRow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lengthFunction_data();
    void lengthFunction();
    void geometry_data();
    void geometry();
    void buttonToggles_data();
    void buttonToggles();
    void loading();
    void links_data();
    void links();
    void hitInfo();
    void randomOperations();
    void looks_data();
    void looks();
};

void tst_GridPreviewRow::lengthFunction_data()
{
    // Styles travel as plain ints and are cast to the enum in the test: 0 is the kept style, 1 the
    // text strip, 2 the plain button.
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("expected");
    // The kept style counts as expanded whatever the flag says: 50 plus a line of 1.
    QTest::newRow("kept, collapsed flag ignored") << 0 << false << 50 << 1.0 << 1 << 51;
    QTest::newRow("strip collapsed") << 1 << false << 50 << 1.0 << 1 << 17;
    QTest::newRow("strip expanded") << 1 << true << 50 << 1.0 << 1 << 51;
    // The strip's own 16 is zoomed, not the preview height: 16 * 1.5 = 24, with no line to add.
    QTest::newRow("strip collapsed zoomed") << 1 << false << 50 << 1.5 << 0 << 24;
    QTest::newRow("button collapsed") << 2 << false << 50 << 1.0 << 1 << 0;
    QTest::newRow("button expanded zoomed, rounded") << 2 << true << 33 << 1.25 << 1 << 42;
    // Without a height even an expanded preview takes no space, and the line goes with it.
    QTest::newRow("no height") << 0 << true << 0 << 1.0 << 1 << 0;
    // The collapsed strip doesn't need a preview height: 16 * 2 = 32, plus a line of 2.
    QTest::newRow("strip with no height collapsed") << 1 << false << 0 << 2.0 << 2 << 34;
}

void tst_GridPreviewRow::lengthFunction()
{
    QFETCH(int, style);
    QFETCH(bool, expanded);
    QFETCH(int, height);
    QFETCH(double, zoom);
    QFETCH(int, line);
    QFETCH(int, expected);
    // Calls the length function directly, without a grid. The expected values are literals, so
    // this check doesn't lean on expectedPreview either.
    QCOMPARE(zvl_preview_row_length(Style(style), expanded, height, zoom, line), expected);
}

void tst_GridPreviewRow::geometry_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("kept") << 0 << 1.0 << Qt::LeftToRight;
    QTest::newRow("strip") << 1 << 1.0 << Qt::LeftToRight;
    // The only zoomed row; the strip is 24 high here instead of 16.
    QTest::newRow("strip zoomed, right to left") << 1 << 1.5 << Qt::RightToLeft;
    QTest::newRow("button") << 2 << 1.0 << Qt::LeftToRight;
    QTest::newRow("button right to left") << 2 << 1.0 << Qt::RightToLeft;
}

// The preview lies under the cells across the row, the row grows by its
// share, and its button sits where its style puts it.
void tst_GridPreviewRow::geometry()
{
    QFETCH(int, style);
    QFETCH(double, zoom);
    QFETCH(Qt::LayoutDirection, direction);
    PreviewFixture f(20, direction, Style(style));
    f.view->options()->setZoomFactor(zoom);
    f.settle();
    // Must follow the zoom change, since the plain length depends on it, and come before the
    // expansion below.
    const int plain = plainRowLength(f);
    const int line = f.root()->metrics().horizontalGridLineWidth;
    // The option holds the unzoomed height; expectedPreview applies the zoom.
    const int height = f.view->options()->previewRowHeight();
    // Row 2 expanded, row 3 not.
    f.view->setPreviewRowExpanded(f.view->getRow(2), true);
    // The expansion shows in the row lengths only after the layout has settled.
    f.settle();
    for (int r : { 2, 3 }) {
        const QString where = QStringLiteral("row %1").arg(r);
        const bool expanded = r == 2;
        GridDataRowPrimitive *row = f.dataRow(r);
        GridTablePreviewRowPrimitive *p = f.preview(r);
        QVERIFY2(row && p, qPrintable(where));
        // In the kept style row 3 reports itself expanded too, although nobody asked for it.
        QCOMPARE(p->isExpanded(), expanded || style == 0);
        // For the collapsed strip at zoom 1.5 with a line of 1 this is 1 + 24 = 25, whatever the
        // preview height.
        const int share = expectedPreview(Style(style), expanded, height, zoom, line);
        QCOMPARE(row->height(), plain + share);
        // Starting at -1 makes a row without visible cells expect its preview at 0.
        int lowest = -1;
        for (GridTableCellPrimitive *cell : row->cellGraphics()) {
            // A hidden cell's rectangle takes no part in the layout and must not push the expected
            // top down.
            if (cell->visibility())
                lowest = std::max(lowest, cell->rect().bottom());
        }
        QVERIFY(p->visibility());
        QCOMPARE(p->rect().top(), lowest + 1);
        // QRect's bottom is inclusive, and the band for double lines stays free below the preview.
        // In a row 71 high with a gap of 2 the preview ends at 68, leaving 69 and 70.
        QCOMPARE(p->rect().bottom(), row->height() - 1 - f.rowGap());
        // The same left and right hold in both directions: primitives keep unmirrored coordinates,
        // and mirroring happens on the way to the viewport, as in shownAt.
        QCOMPARE(p->rect().left(), 0);
        QCOMPARE(p->rect().right(), row->width() - 1);
        GridPreviewExpandButtonPrimitive *button = p->expandButton();
        switch (style) {
        case 0:
            QVERIFY(!button->visibility());
            // Compared unzoomed, which fits because the kept style runs at zoom 1.0 only.
            QCOMPARE(p->marginLeft(), 5);
            QCOMPARE(p->marginBottom(), 5);
            break;
        case 1: {
            QVERIFY(button->visibility());
            QCOMPARE(button->parentGP(), p);
            QCOMPARE(button->height(), int(std::lround(16 * zoom)));
            // Centred at the bottom of the preview.
            QCOMPARE(button->rect().bottom(), p->boundedRect().bottom());
            // Left plus right is twice the centre, which avoids halving. A difference of 1 is
            // allowed because an odd width can't be centred exactly in an even one: 42 to 56
            // within 0 to 99 gives 98 against 99.
            QVERIFY(qAbs((button->rect().left() + button->rect().right()) - (p->boundedRect().left() + p->boundedRect().right())) <= 1);
            // The margin keeps the text above the strip.
            QCOMPARE(p->marginBottom(), button->height());
            break;
        }
        // Style 2. The button belongs to the first cell here, so its rectangle is measured against
        // that cell and not against the preview.
        default: {
            // In the first cell, at the end of its extra indent.
            GridTableCellPrimitive *first = row->cellGraphic(qobject_cast<GridColumn *>(f.view->getColumn(0)));
            QCOMPARE(button->parentGP(), static_cast<GraphicPrimitive *>(first));
            QVERIFY(button->visibility());
            // The cell gives up exactly the button's width, so its own content starts after the
            // button.
            QCOMPARE(first->extraLeftIndent(), button->sizeHint().width());
            // With the cell's bounds starting at 4 and an indent of 12, the button's last column
            // is 15.
            QCOMPARE(button->rect().right(), first->boundedRect().left() + first->extraLeftIndent() - 1);
            QCOMPARE(button->iconKind(), expanded ? GridThemeManager::PreviewRowButtonCollapse
                                                  : GridThemeManager::PreviewRowButtonExpand);
            break;
        }
        }
    }
    // The next row starts right after the grown one.
    QCOMPARE(f.item(3)->rect().top(), f.item(2)->rect().bottom() + 1);
}

void tst_GridPreviewRow::buttonToggles_data()
{
    // The kept style is left out because it shows no button to click.
    QTest::addColumn<int>("style");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("strip") << 1 << Qt::LeftToRight;
    QTest::newRow("strip right to left") << 1 << Qt::RightToLeft;
    QTest::newRow("button") << 2 << Qt::LeftToRight;
    QTest::newRow("button right to left") << 2 << Qt::RightToLeft;
}

// A click on the button expands the preview and a second one collapses
// it; the rows after it move.
void tst_GridPreviewRow::buttonToggles()
{
    QFETCH(int, style);
    QFETCH(Qt::LayoutDirection, direction);
    PreviewFixture f(20, direction, Style(style));
    // Both values are taken while collapsed and serve twice: as the base for the growth and as the
    // state the second click must restore.
    const int before = f.dataRow(1)->height();
    const int nextTop = f.item(2)->rect().top();
    f.click(f.preview(1)->expandButton());
    f.settle();
    QVERIFY(f.preview(1)->isExpanded());
    QVERIFY(f.view->isPreviewRowExpanded(f.view->getRow(1)));
    // A neighbour stays collapsed, so the click changed its own row and not the whole view.
    QVERIFY(!f.view->isPreviewRowExpanded(f.view->getRow(0)));
    const int grown = f.dataRow(1)->height() - before;
    // The strip already takes 16 plus the line while collapsed, so the line cancels out and 16 is
    // subtracted. The plain button takes nothing while collapsed, so the line comes on top. With a
    // height of 50 and a line of 1 the growth is 34 or 51; no zoom is set here.
    QCOMPARE(grown, f.view->options()->previewRowHeight() - (style == 1 ? 16 : 0)
                        + (style == 2 ? f.root()->metrics().horizontalGridLineWidth : 0));
    QCOMPARE(f.item(2)->rect().top(), nextTop + grown);
    f.click(f.preview(1)->expandButton());
    f.settle();
    QVERIFY(!f.preview(1)->isExpanded());
    QCOMPARE(f.dataRow(1)->height(), before);
    QCOMPARE(f.item(2)->rect().top(), nextTop);
}

// previewRowChanged may hand a widget over; the text falls back to the
// fixed message without data.
void tst_GridPreviewRow::loading()
{
    PreviewFixture f(10);
    // An invalid variant removes the text the fixture stored for this record.
    f.model.item(4, 0)->setData(QVariant(), Qt::WhatsThisRole);
    f.settle();
    f.viewport()->grab();
    // The role holds HTML; the plain text keeps the link's words and loses the tag.
    QCOMPARE(f.preview(3)->textDocument()->toPlainText(), QStringLiteral("LINK3 preview of record 3"));
    QCOMPARE(f.preview(4)->textDocument()->toPlainText(), QStringLiteral("Preview is empty."));

    // Becomes null by itself when the label is destroyed, which is how the end of the test sees
    // the deletion.
    QPointer<QLabel> given;
    int mode = 1; // 1: hand a widget to row 5; 2: handled without a widget; 0: not handled
    int raised = 0;
    connect(f.view, &GridViewBase::previewRowChanged, f.grid, [&](PreviewRowArgs *args) {
        ++raised;
        // Other rows leave the arguments unhandled and so keep showing their own text.
        if (args->row().rowIndex() != 5 || mode == 0)
            return;
        args->setHandled(true);
        if (mode == 1) {
            // The label is made once, so a second load hands over the same pointer.
            if (!given)
                given = new QLabel(QStringLiteral("hosted"));
            args->setWidget(given);
        } else {
            args->setWidget(nullptr);
        }
    });
    // The preview loads before the next paint, not inside it.
    f.preview(5)->setDataDirty();
    f.settle();
    QVERIFY(raised > 0);
    QVERIFY(given);
    QCOMPARE(f.preview(5)->widget(), given.data());
    // Neither the label nor the receiver sets this attribute; it comes from taking the widget
    // over.
    QVERIFY(given->testAttribute(Qt::WA_NoSystemBackground));
    // The same widget again keeps it.
    f.preview(5)->setDataDirty();
    f.settle();
    QCOMPARE(f.preview(5)->widget(), given.data());
    // Handled without a widget: the earlier widget goes.
    mode = 2;
    f.preview(5)->setDataDirty();
    f.settle();
    QVERIFY(!f.preview(5)->widget());
    // The label is gone and not merely detached: a widget handed over belongs to the preview,
    // which destroys it when it is replaced by none.
    QVERIFY(given.isNull());
    // Without a widget the preview goes back to the record's text, not to the message for empty
    // data.
    QCOMPARE(f.preview(5)->textDocument()->toPlainText(), QStringLiteral("LINK5 preview of record 5"));
}

void tst_GridPreviewRow::links_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<bool>("keepHandled");
    QTest::newRow("left to right") << Qt::LeftToRight << true;
    QTest::newRow("right to left") << Qt::RightToLeft << true;
    QTest::newRow("receiver lets it go on") << Qt::LeftToRight << false;
}

// A click on a link raises previewLinkActivated with its anchor; a click
// beside the text raises nothing; a receiver clearing the handled flag
// lets the click go on to the cell's own handling.
void tst_GridPreviewRow::links()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(bool, keepHandled);
    PreviewFixture f(10, direction);
    // linkPoint measures the first line of the text's layout, so the preview is painted once
    // beforehand.
    f.viewport()->grab();
    QStringList anchors;
    QList<int> rows;
    connect(f.view, &GridViewBase::previewLinkActivated, f.grid, [&](PreviewRowLinkEventArgs *args) {
        // The flag arrives already set, so a receiver that does nothing swallows the click. A
        // failure here leaves only the lambda, but still fails the test.
        QVERIFY(args->isHandled());
        anchors.append(args->anchor());
        rows.append(args->row().rowIndex());
        args->setHandled(keepHandled);
    });
    GridTablePreviewRowPrimitive *p = f.preview(2);
    const QPoint link = f.linkPoint(p);
    QCOMPARE(p->anchorAt(link), QStringLiteral("row2"));
    // anchorAt takes the preview's own coordinates, mouse events take the viewport's; shownAt
    // converts and mirrors.
    const QPoint at = f.shownAt(p, link);
    QTest::mouseMove(f.viewport(), at);
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    f.settle();
    // Comparing the whole list also proves that one click raises the signal once.
    QCOMPARE(anchors, QStringList { QStringLiteral("row2") });
    QCOMPARE(rows, QList<int> { 2 });
    // The press focused the row either way.
    QCOMPARE(f.view->modelController()->focusedRowIndex(), 2);
    // Beyond the end of the text's last line: no link.
    const QPoint blank = p->contentPos(QPoint(p->textRect().center().x(), p->textRect().bottom() - 1));
    // Makes sure the point really misses the link; otherwise the click below would prove nothing.
    QVERIFY(p->anchorAt(blank).isEmpty());
    const QPoint blankAt = f.shownAt(p, blank);
    QTest::mouseClick(f.viewport(), Qt::LeftButton, Qt::NoModifier, blankAt);
    f.settle();
    QCOMPARE(anchors.size(), 1);
}

// Hit information names the preview where the viewport shows it, also
// mirrored.
void tst_GridPreviewRow::hitInfo()
{
    for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
        PreviewFixture f(10, direction);
        GridTablePreviewRowPrimitive *p = f.preview(4);
        // A third of the width is off centre on purpose: a missed mirroring would land at two
        // thirds, while the centre would hide it.
        const QPoint at = f.shownAt(p, QPoint(p->width() / 3, p->height() / 2));
        const GridHitInfo info = f.grid->hitInfo(at);
        QCOMPARE(info.info(), GridHitInfo::PreviewRowHitInfo);
        // The reported rectangle is in viewport coordinates, so the expected one is mapped to the
        // site first and then mirrored as a whole.
        QCOMPARE(info.rect(), f.viewport()->visualRect(QRect(p->mapToSite(QPoint(0, 0)), p->rect().size())));
    }
}

// Random expansions, style, height and zoom changes and scrolls; after
// each step every laid-out row's length and its preview's place are
// checked against a separate account of which previews are expanded.
void tst_GridPreviewRow::randomOperations()
{
    // The seed goes into the failure text together with the step, so that a failing sequence can
    // be identified.
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    PreviewFixture f(40, Qt::LeftToRight, GridViewLayoutOptions::PreviewExpandTextButton);
    const double zooms[] = { 1.0, 1.5 };
    // Measured for both zooms up front, since plainRowLength switches the previews off and on and
    // would disturb the run later.
    int plain[2] = { 0, 0 };
    for (int z = 0; z < 2; ++z) {
        f.view->options()->setZoomFactor(zooms[z]);
        f.settle();
        plain[z] = plainRowLength(f);
    }
    // Index into zooms and plain; the loop above left the view at the second zoom, 1.5.
    int zoom = 1;
    Style style = GridViewLayoutOptions::PreviewExpandTextButton;
    int height = f.view->options()->previewRowHeight();
    // The rows expected to be expanded. Height, zoom and scroll steps leave it alone, so
    // expansions have to survive those.
    std::set<int> expanded;
    // Read once and used at both zooms, as expectedPreview never scales it.
    const int line = f.root()->metrics().horizontalGridLineWidth;
    for (int step = 0; step < 50; ++step) {
        QString what;
        // Half of the steps toggle a preview (0 to 4), one in ten each changes style, height or
        // zoom (5, 6, 7), and two in ten scroll (8 and 9).
        const int op = random.bounded(10);
        if (op < 5) {
            // Toggle a shown row's preview by its button or through the view.
            QList<int> shown;
            for (int r = 0; r < 40; ++r) {
                if (f.item(r) && f.item(r)->rect().isValid() && f.preview(r) && f.preview(r)->visibility())
                    shown.append(r);
            }
            // The kept style can't be toggled. Nothing has changed at this point, so the checks
            // are skipped as well.
            if (shown.isEmpty() || style == GridViewLayoutOptions::PreviewKeepExpanded)
                continue;
            const int r = shown.at(random.bounded(int(shown.size())));
            // The coin is tossed first, so the number of random draws doesn't depend on where the
            // button lies. The centre has to be inside the viewport, or the click would miss it.
            const bool viaButton = random.bounded(2) == 0 && f.preview(r)->expandButton()->visibility()
                && f.viewport()->rect().contains(f.centre(f.preview(r)->expandButton()));
            if (viaButton)
                f.click(f.preview(r)->expandButton());
            else
                f.view->setPreviewRowExpanded(f.view->getRow(r), !expanded.count(r));
            // Both ways of toggling flip the same record: a click relies on the view's own state,
            // the call above on this set.
            if (expanded.count(r))
                expanded.erase(r);
            else
                expanded.insert(r);
            what = QStringLiteral("toggle %1%2").arg(r).arg(viaButton ? " by click" : "");
        } else if (op == 5) {
            const Style next = Style(random.bounded(3));
            f.view->options()->setPreviewRowExpandStyle(next);
            // A new style starts with every preview collapsed; the same one
            // again changes nothing.
            if (next != style)
                expanded.clear();
            style = next;
            what = QStringLiteral("style %1").arg(int(style));
        } else if (op == 6) {
            const int heights[] = { 30, 50, 72 };
            height = heights[random.bounded(3)];
            f.view->options()->setPreviewRowHeight(height);
            what = QStringLiteral("height %1").arg(height);
        } else if (op == 7) {
            zoom = random.bounded(2);
            f.view->options()->setZoomFactor(zooms[zoom]);
            what = QStringLiteral("zoom %1").arg(zooms[zoom]);
        } else {
            // The bound is exclusive, so 1 is added to make the last position reachable; a maximum
            // of 0 still gives a valid draw of 0.
            f.grid->verticalScrollBar()->setValue(random.bounded(f.grid->verticalScrollBar()->maximum() + 1));
            what = QStringLiteral("scroll to %1").arg(f.grid->verticalScrollBar()->value());
        }
        f.settle();
        const QString where = QStringLiteral("step %1 (%2), seed %3").arg(step).arg(what).arg(seed);
        int checked = 0;
        // Marks that no row has been checked yet, so the first shown row isn't compared with a
        // predecessor.
        int previousBottom = INT_MIN;
        for (int r = 0; r < 40; ++r) {
            GridTableRowLayoutItem *item = f.item(r);
            // Rows scrolled out of view may have no item, or one without a valid place.
            if (!item || !item->rect().isValid() || !f.dataRow(r)->visibility())
                continue;
            ++checked;
            const bool open = style == GridViewLayoutOptions::PreviewKeepExpanded || expanded.count(r);
            // An open strip preview of height 30 at zoom 1.5 with a line of 1 adds 46 to the plain
            // length; a collapsed one adds 25.
            const int want = plain[zoom] + expectedPreview(style, open, height, zooms[zoom], line);
            // QCOMPARE names neither step nor row and leaves the function when it fails, so the
            // warning has to come first.
            if (f.dataRow(r)->height() != want)
                qWarning("%s: row %d", qPrintable(where), r);
            QCOMPARE(f.dataRow(r)->height(), want);
            QCOMPARE(f.preview(r)->isExpanded(), open);
            if (previousBottom != INT_MIN)
                QCOMPARE(item->rect().top(), previousBottom + 1);
            previousBottom = item->rect().bottom();
            GridTablePreviewRowPrimitive *p = f.preview(r);
            QVERIFY(p->visibility());
            QCOMPARE(p->rect().bottom(), f.dataRow(r)->height() - 1 - f.rowGap());
            QCOMPARE(p->expandButton()->visibility(), style != GridViewLayoutOptions::PreviewKeepExpanded);
        }
        // Without this a step that laid out no rows would pass with nothing checked.
        if (checked == 0)
            QFAIL(qPrintable(where + QStringLiteral(": no rows shown")));
    }
}

void tst_GridPreviewRow::looks_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("style");
    QTest::newRow("left to right, strip") << Qt::LeftToRight << 1;
    QTest::newRow("right to left, strip") << Qt::RightToLeft << 1;
    QTest::newRow("left to right, button") << Qt::LeftToRight << 2;
    QTest::newRow("right to left, button") << Qt::RightToLeft << 2;
}

// The text shows under the cells, starting at the reading direction's
// start; a collapsed preview shows none.
void tst_GridPreviewRow::looks()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, style);
    PreviewFixture f(10, direction, Style(style));
    // Row 1 is opened and row 2 stays collapsed, so one image serves for both cases.
    f.view->setPreviewRowExpanded(f.view->getRow(1), true);
    f.settle();
    const QImage image = f.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Images are written only when the variable names a folder; the name carries direction, style
    // and pixel ratio so that the runs don't overwrite each other.
    if (const QString folder = qEnvironmentVariable("ZVL_SAVE_PNG"); !folder.isEmpty())
        image.save(QStringLiteral("%1/preview-%2-%3-x%4.png")
                       .arg(folder, direction == Qt::LeftToRight ? QStringLiteral("ltr") : QStringLiteral("rtl"))
                       .arg(style)
                       .arg(image.devicePixelRatio()));
    GridTablePreviewRowPrimitive *open = f.preview(1);
    GridTablePreviewRowPrimitive *closed = f.preview(2);
    // Mirrors the whole rectangle and not just its corner, which would end up on the wrong side in
    // right to left.
    auto shown = [&f](const GraphicPrimitive *p, const QRect &r) {
        return f.viewport()->visualRect(QRect(p->mapToSite(r.topLeft()), r.size()));
    };
    // textRect is where the text is painted; contentRect brings it back to the preview's own
    // coordinates before the mapping.
    const QRect text = shown(open, open->contentRect(open->textRect()));
    QVERIFY(darkPixels(image, text) > 30);
    // The text begins at the start side: more ink in the starting third.
    const int third = text.width() / 3;
    // For a text 90 wide starting at 0 the thirds cover 0 to 29 and 60 to 89; the middle is
    // ignored. The link and the sentence are short enough to leave the far end emptier.
    const QRect left(text.left(), text.top(), third, text.height());
    const QRect right(text.right() - third + 1, text.top(), third, text.height());
    if (direction == Qt::LeftToRight)
        QVERIFY(darkPixels(image, left) > darkPixels(image, right));
    else
        QVERIFY(darkPixels(image, right) > darkPixels(image, left));
    // The collapsed preview shows no text.
    QVERIFY(closed->textRect() == QRect(0, 0, -1, -1) || !closed->isExpanded());
    const QRect closedArea = shown(closed, QRect(0, 0, closed->width(), closed->height()));
    // Only the plain button style is checked for ink, since a collapsed strip still draws its
    // button inside the preview. An area without height counts as 0 without being sampled.
    if (style == 2)
        QCOMPARE(closedArea.height() <= 0 ? 0 : darkPixels(image, closedArea), 0);
}

// Creates the QApplication the widgets need and runs the slots. The moc output is included after
// it because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(tst_GridPreviewRow)
#include "tst_gridpreviewrow.moc"
