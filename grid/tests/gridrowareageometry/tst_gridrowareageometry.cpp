// SPDX-License-Identifier: MIT
#include <gridrowareageometry_p.h>

#include <QtTest/qtest.h>

// Checks the geometry helpers for row headers, the quick corner, the zoom indicator, fitted icons,
// quick-select marks and fixed-column separators on plain numbers, without building a grid. Each
// test is a pair: Qt Test runs the slot ending in _data first to fill a table, then calls the test
// of the same name once per row. Values pass between the two by column name and exact type, so a
// column and the QFETCH or QTEST that reads it must change together. The tests share no state and
// can run in any order.
class tst_GridRowAreaGeometry : public QObject
{
    Q_OBJECT

private slots:
    void fitAlignedRect_data();
    void fitAlignedRect();
    void quickSelectDrawnSize_data();
    void quickSelectDrawnSize();
    void quickSelectFlags_data();
    void quickSelectFlags();
    void fixedSeparatorLines_data();
    void fixedSeparatorLines();
    void rowHeaderSlots_data();
    void rowHeaderSlots();
    void quickCornerLength_data();
    void quickCornerLength();
    void zoomIndicator_data();
    void zoomIndicator();
};

// The switched-on parts are expected to share the header's width equally, in the order pin,
// select, indicator. A part that is off takes no space, so the next one moves up.
void tst_GridRowAreaGeometry::rowHeaderSlots_data()
{
    QTest::addColumn<QRect>("header");
    QTest::addColumn<bool>("pin");
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("indicator");
    QTest::addColumn<QRect>("pinSlot");
    QTest::addColumn<QRect>("selectSlot");
    QTest::addColumn<QRect>("indicatorSlot");
    // Width and height of -1 make this differ from a default QRect(), whose size is 0 by 0. The
    // comparison is exact, so an absent slot has to come back as precisely this value.
    const QRect none(0, 0, -1, -1);
    QTest::newRow("nothing") << QRect(0, 0, 40, 20) << false << false << false << none << none << none;
    QTest::newRow("indicator alone takes all") << QRect(0, 0, 40, 20) << false << false << true << none << none
                                               << QRect(0, 0, 40, 20);
    // A group row has no pin, yet its select mark stays in the second slot.
    QTest::newRow("pin slot kept") << QRect(0, 0, 60, 20) << true << true << true << QRect(0, 0, 20, 20)
                                   << QRect(20, 0, 20, 20) << QRect(40, 0, 20, 20);
    // Integer division: the remainder stays with the last slot's right.
    QTest::newRow("odd width") << QRect(0, 0, 41, 18) << true << false << true << QRect(0, 0, 20, 18) << none
                               << QRect(20, 0, 20, 18);
    // With the pin off, two parts share 36 pixels: 36 / 2 = 18 each, and select starts at 0.
    QTest::newRow("select and indicator") << QRect(0, 0, 36, 16) << false << true << true << none
                                          << QRect(0, 0, 18, 16) << QRect(18, 0, 18, 16);
}

void tst_GridRowAreaGeometry::rowHeaderSlots()
{
    QFETCH(QRect, header);
    QFETCH(bool, pin);
    QFETCH(bool, select);
    QFETCH(bool, indicator);
    // The results are checked by QTEST, which looks up the expected column by name itself, so
    // those three columns need no QFETCH.
    const GridRowHeaderSlots out = zvl_rowHeaderSlots(header, pin, select, indicator);
    QTEST(out.frozen, "pinSlot");
    QTEST(out.select, "selectSlot");
    QTEST(out.indicator, "indicatorSlot");
}

// Each non-zero part adds its own length plus one margin, and one more margin opens the row. With
// no parts at all the result is 0, without even that opening margin.
void tst_GridRowAreaGeometry::quickCornerLength_data()
{
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("pin");
    QTest::addColumn<int>("select");
    QTest::addColumn<int>("glyph");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty corner") << 3 << 0 << 0 << 0 << 0;
    QTest::newRow("glyph only") << 3 << 0 << 0 << 15 << 3 + 15 + 3;
    QTest::newRow("all three") << 3 << 20 << 13 << 15 << 3 + 20 + 3 + 13 + 3 + 15 + 3;
    // The zero select length is left out, so the sum is 20 + 15 = 35.
    QTest::newRow("no margin") << 0 << 20 << 0 << 15 << 35;
}

void tst_GridRowAreaGeometry::quickCornerLength()
{
    QFETCH(int, margin);
    QFETCH(int, pin);
    QFETCH(int, select);
    QFETCH(int, glyph);
    QTEST(zvl_quickCornerLength(margin, pin, select, glyph), "expected");
}

// The box is centred in the parent and cut off at 0. The pixel size is a quarter of the parent's
// shorter side, held between 10 and 100: 400 by 300 gives 300 / 4 = 75.
void tst_GridRowAreaGeometry::zoomIndicator_data()
{
    QTest::addColumn<QSize>("parent");
    QTest::addColumn<QSize>("text");
    QTest::addColumn<QRect>("expected");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("centred") << QSize(400, 300) << QSize(100, 40) << QRect(150, 130, 100, 40) << 75;
    // Integer division drops the odd pixel: 301 / 4 is still 75, and the box starts at (401 - 101)
    // / 2 = 150.
    QTest::newRow("odd halves") << QSize(401, 301) << QSize(101, 41) << QRect(150, 130, 101, 41) << 75;
    // Wider than the parent: the box loses what would stand before 0.
    QTest::newRow("too wide") << QSize(60, 300) << QSize(100, 40) << QRect(0, 130, 80, 40) << 15;
    // The start would be (20 - 30) / 2 = -5, so 5 comes off each side of the box, leaving 25,
    // still larger than the parent. The pixel size 20 / 4 = 5 is raised to the lower bound 10.
    QTest::newRow("tiny view") << QSize(20, 20) << QSize(30, 30) << QRect(0, 0, 25, 25) << 10;
    // A quarter of 1200 would be 300, so the upper bound of 100 applies.
    QTest::newRow("huge view") << QSize(2000, 1200) << QSize(10, 10) << QRect(995, 595, 10, 10) << 100;
}

void tst_GridRowAreaGeometry::zoomIndicator()
{
    QFETCH(QSize, parent);
    QFETCH(QSize, text);
    QTEST(zvl_zoomIndicatorRect(parent, text), "expected");
    QTEST(zvl_zoomIndicatorPixelSize(parent), "pixelSize");
}

void tst_GridRowAreaGeometry::fitAlignedRect_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("expected");

    // Kept as int because the alignment column is declared int; the test turns it back into
    // Qt::Alignment.
    const int center = Qt::AlignCenter;
    // A square icon in a narrow slot shrinks by the narrower side and stays square.
    QTest::newRow("20x20 in 10x16") << Qt::LeftToRight << center << QSize(20, 20) << QRect(0, 0, 10, 16)
                                    << QRect(0, 3, 10, 10);
    // A size that already fits is not enlarged: 8 by 8 stays, placed at 10 + 20 / 2 - 8 / 2 = 16.
    QTest::newRow("fits, centred") << Qt::LeftToRight << center << QSize(8, 8) << QRect(10, 10, 20, 20)
                                   << QRect(16, 16, 8, 8);
    // Only the too-tall side forces the scale; the width follows the aspect.
    QTest::newRow("too tall") << Qt::LeftToRight << center << QSize(10, 40) << QRect(0, 0, 30, 20)
                              << QRect(13, 0, 5, 20);
    // Truncation, not rounding: 10 * 0.75 = 7.5 -> 7.
    QTest::newRow("truncates") << Qt::LeftToRight << center << QSize(16, 10) << QRect(0, 0, 12, 12)
                               << QRect(0, 3, 12, 7);
    // A slot without width scales the icon to nothing, but the empty result is still centred
    // vertically: 5 + 16 / 2 = 13.
    QTest::newRow("empty slot") << Qt::LeftToRight << center << QSize(20, 20) << QRect(5, 5, 0, 16)
                                << QRect(5, 13, 0, 0);
    // The alignment is the visual one: leading in a right-to-left widget is the right side.
    QTest::newRow("leading, rtl") << Qt::RightToLeft << int(Qt::AlignLeft | Qt::AlignVCenter) << QSize(6, 6)
                                  << QRect(0, 0, 20, 10) << QRect(14, 2, 6, 6);
    QTest::newRow("leading, ltr") << Qt::LeftToRight << int(Qt::AlignLeft | Qt::AlignVCenter) << QSize(6, 6)
                                  << QRect(0, 0, 20, 10) << QRect(0, 2, 6, 6);
}

void tst_GridRowAreaGeometry::fitAlignedRect()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, alignment);
    QFETCH(QSize, size);
    QFETCH(QRect, rect);
    QFETCH(QRect, expected);
    const QRect got = zvl_fitAlignedRect(direction, Qt::Alignment(alignment), size, rect);
    QCOMPARE(got, expected);
    // The empty slot is left out because QRect::contains() returns false for a null rectangle,
    // which is what that row yields.
    if (!rect.isEmpty())
        QVERIFY(rect.contains(got));
}

void tst_GridRowAreaGeometry::quickSelectDrawnSize_data()
{
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("half") << QSize(13, 13) << 0.5 << QSize(7, 7);
    // 13 * 0.25 = 3.25 gives 4, but 16 * 0.25 is exactly 4 and gives 5. The expected size is thus
    // the truncated product plus one, not the product rounded up.
    QTest::newRow("quarter") << QSize(13, 16) << 0.25 << QSize(4, 5);
    // At zoom 1 the natural size is kept, without the extra pixel that smaller zooms add.
    QTest::newRow("one") << QSize(13, 13) << 1.0 << QSize(13, 13);
    // Zooming in leaves the mark at its natural size: the style draws it at one size only.
    QTest::newRow("double") << QSize(13, 13) << 2.0 << QSize(13, 13);
}

void tst_GridRowAreaGeometry::quickSelectDrawnSize()
{
    QFETCH(QSize, natural);
    QFETCH(double, zoom);
    QFETCH(QSize, expected);
    QCOMPARE(zvl_quickSelectDrawnSize(natural, zoom), expected);
}

// A click toggles the row. In single mode Clear is added, which drops the whole existing
// selection; in multi mode it is absent, so other rows keep their state.
void tst_GridRowAreaGeometry::quickSelectFlags_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("multi");
    QTest::addColumn<int>("expected");
    using M = QItemSelectionModel;
    QTest::newRow("single, selected") << true << false << int(M::Deselect | M::Clear);
    QTest::newRow("single, not selected") << false << false << int(M::Select | M::Clear);
    QTest::newRow("multi, selected") << true << true << int(M::Deselect);
    QTest::newRow("multi, not selected") << false << true << int(M::Select);
}

void tst_GridRowAreaGeometry::quickSelectFlags()
{
    QFETCH(bool, selected);
    QFETCH(bool, multi);
    QFETCH(int, expected);
    // Compared as int, so the whole flag combination must match, and an extra flag fails too.
    QCOMPARE(int(zvl_quickSelectFlags(selected, multi)), expected);
}

void tst_GridRowAreaGeometry::fixedSeparatorLines_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QRect>("columnsArea");
    QTest::addColumn<int>("leftFixed");
    QTest::addColumn<int>("rightFixed");
    QTest::addColumn<int>("viewExtent");
    QTest::addColumn<bool>("hasLeading");
    QTest::addColumn<QLine>("leading");
    QTest::addColumn<bool>("hasTrailing");
    QTest::addColumn<QLine>("trailing");

    // Group indent 15, row header 20, root extent 300 throughout.
    const QRect area(35, 24, 500, 280);
    const int h = Qt::Horizontal;
    const int v = Qt::Vertical;
    QTest::newRow("no fixed columns") << h << area << 0 << 0 << 600 << false << QLine() << false << QLine();
    // The line stands 2 pixels before the end of the fixed columns: 35 + 100 - 2 = 133. It runs
    // from 24 to 24 + 300 = 324, so the root extent sets its length, not the area's height of 280.
    QTest::newRow("leading only") << h << area << 100 << 0 << 600 << true << QLine(133, 24, 133, 324) << false
                                  << QLine();
    // The narrower of view and area bounds where the trailing group starts.
    QTest::newRow("trailing, area narrower") << h << area << 0 << 80 << 600 << false << QLine() << true
                                             << QLine(456, 24, 456, 324);
    // The trailing line is at 35 + 300 - 80 + 1 = 256. In the row before, the area's 500 is the
    // smaller bound, giving 35 + 500 - 80 + 1 = 456.
    QTest::newRow("trailing, view narrower") << h << area << 0 << 80 << 300 << false << QLine() << true
                                             << QLine(256, 24, 256, 324);
    QTest::newRow("both") << h << area << 100 << 80 << 600 << true << QLine(133, 24, 133, 324) << true
                          << QLine(456, 24, 456, 324);
    // Both groups wider than the view: the lines would cross, only the leading stays.
    QTest::newRow("crossing") << h << area << 200 << 200 << 300 << true << QLine(233, 24, 233, 324) << false
                              << QLine();
    // The same figures with x and y swapped: columns stacked vertically get horizontal separator
    // lines.
    QTest::newRow("vertical both") << v << QRect(24, 35, 280, 500) << 100 << 80 << 600 << true
                                   << QLine(24, 133, 324, 133) << true << QLine(24, 456, 324, 456);
}

void tst_GridRowAreaGeometry::fixedSeparatorLines()
{
    QFETCH(int, orientation);
    QFETCH(QRect, columnsArea);
    QFETCH(int, leftFixed);
    QFETCH(int, rightFixed);
    QFETCH(int, viewExtent);
    QFETCH(bool, hasLeading);
    QFETCH(QLine, leading);
    QFETCH(bool, hasTrailing);
    QFETCH(QLine, trailing);

    GridFixedSeparatorInput in;
    in.orientation = Qt::Orientation(orientation);
    in.columnsArea = columnsArea;
    // These three constants go with the table's rectangles: the indents 15 + 20 make up the 35
    // where the columns area starts. Changing one means recomputing the expected lines.
    in.rootExtent = 300;
    in.viewExtent = viewExtent;
    in.groupIndent = 15;
    in.rowHeaderIndent = 20;
    in.leftFixed = leftFixed;
    in.rightFixed = rightFixed;
    const GridFixedSeparatorLines lines = zvl_fixedSeparatorLines(in);
    QCOMPARE(lines.hasLeading, hasLeading);
    QCOMPARE(lines.hasTrailing, hasTrailing);
    // A line is compared only when its flag is expected to be set; otherwise its content is left
    // open, and the QLine() in the table just fills the column.
    if (hasLeading)
        QCOMPARE(lines.leading, leading);
    if (hasTrailing)
        QCOMPARE(lines.trailing, trailing);
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
QTEST_MAIN(tst_GridRowAreaGeometry)
#include "tst_gridrowareageometry.moc"
