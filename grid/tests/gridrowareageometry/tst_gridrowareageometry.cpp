// SPDX-License-Identifier: MIT
#include <gridrowareageometry_p.h>

#include <QtTest/qtest.h>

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
};

void tst_GridRowAreaGeometry::fitAlignedRect_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("expected");

    const int center = Qt::AlignCenter;
    // A square icon in a narrow slot shrinks by the narrower side and stays square.
    QTest::newRow("20x20 in 10x16") << Qt::LeftToRight << center << QSize(20, 20) << QRect(0, 0, 10, 16)
                                    << QRect(0, 3, 10, 10);
    QTest::newRow("fits, centred") << Qt::LeftToRight << center << QSize(8, 8) << QRect(10, 10, 20, 20)
                                   << QRect(16, 16, 8, 8);
    // Only the too-tall side forces the scale; the width follows the aspect.
    QTest::newRow("too tall") << Qt::LeftToRight << center << QSize(10, 40) << QRect(0, 0, 30, 20)
                              << QRect(13, 0, 5, 20);
    // Truncation, not rounding: 10 * 0.75 = 7.5 -> 7.
    QTest::newRow("truncates") << Qt::LeftToRight << center << QSize(16, 10) << QRect(0, 0, 12, 12)
                               << QRect(0, 3, 12, 7);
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
    if (!rect.isEmpty())
        QVERIFY(rect.contains(got));
}

void tst_GridRowAreaGeometry::quickSelectDrawnSize_data()
{
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("half") << QSize(13, 13) << 0.5 << QSize(7, 7);
    QTest::newRow("quarter") << QSize(13, 16) << 0.25 << QSize(4, 5);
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
    QTest::newRow("leading only") << h << area << 100 << 0 << 600 << true << QLine(133, 24, 133, 324) << false
                                  << QLine();
    // The narrower of view and area bounds where the trailing group starts.
    QTest::newRow("trailing, area narrower") << h << area << 0 << 80 << 600 << false << QLine() << true
                                             << QLine(456, 24, 456, 324);
    QTest::newRow("trailing, view narrower") << h << area << 0 << 80 << 300 << false << QLine() << true
                                             << QLine(256, 24, 256, 324);
    QTest::newRow("both") << h << area << 100 << 80 << 600 << true << QLine(133, 24, 133, 324) << true
                          << QLine(456, 24, 456, 324);
    // Both groups wider than the view: the lines would cross, only the leading stays.
    QTest::newRow("crossing") << h << area << 200 << 200 << 300 << true << QLine(233, 24, 233, 324) << false
                              << QLine();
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
    in.rootExtent = 300;
    in.viewExtent = viewExtent;
    in.groupIndent = 15;
    in.rowHeaderIndent = 20;
    in.leftFixed = leftFixed;
    in.rightFixed = rightFixed;
    const GridFixedSeparatorLines lines = zvl_fixedSeparatorLines(in);
    QCOMPARE(lines.hasLeading, hasLeading);
    QCOMPARE(lines.hasTrailing, hasTrailing);
    if (hasLeading)
        QCOMPARE(lines.leading, leading);
    if (hasTrailing)
        QCOMPARE(lines.trailing, trailing);
}

QTEST_MAIN(tst_GridRowAreaGeometry)
#include "tst_gridrowareageometry.moc"
