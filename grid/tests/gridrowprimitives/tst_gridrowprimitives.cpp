// SPDX-License-Identifier: MIT
#include "rowsengine.h"

#include <gridmodelcontroller.h>
#include <gridthememanager.h>
#include <gridviewsizing.h>

#include <QtCore/qcoreapplication.h>
#include <QtGui/qbrush.h>
#include <QtGui/qevent.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qstyleoption.h>

namespace
{
// The pixel checks tell these colours apart channel by channel. The closest pair, the widget
// background and the alternate colour, is 80 apart in red, more than the tolerances of 40 and 60
// used below, so neither passes for the other. Keep that distance when changing one of them.
const QColor LineColour(220, 0, 0);
const QColor BandColour(0, 0, 200);
const QColor TextColour(255, 255, 0);
const QColor WidgetBackground(250, 240, 200);
const QColor AlternateColour(170, 230, 170);

// Each channel is compared on its own and alpha is left out. The tolerance is inclusive: with 40,
// a red of 180 still matches 220 and 179 does not.
bool near(const QColor &a, const QColor &b, int tolerance = 40)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// The loops run up to bottom() and right() inclusively, because QRect puts them on the last pixel
// inside: QRect(20, 0, 280, 22) covers x 20 to 299 and y 0 to 21. The area has to lie within the
// image.
int countNear(const QImage &image, const QRect &area, const QColor &colour, int tolerance = 60)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += near(image.pixelColor(x, y), colour, tolerance) ? 1 : 0;
    }
    return count;
}

// The ink of a colour: the smallest rectangle holding its pixels.
QRect inkOf(const QImage &image, const QColor &colour)
{
    // A default QRect is null, and uniting it with a pixel gives just that pixel. If no pixel
    // matches, the result stays null with width and height 0, so size checks on it fail as they
    // should.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (near(image.pixelColor(x, y), colour, 60))
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Renders one primitive alone into an image of its own size. Pixel coordinates in the tests
// therefore count from the primitive's corner: a row at y 20 in the view has its bottom line at y
// 19 here.
QImage shot(GraphicPrimitive *primitive, const QString &name)
{
    QImage image(primitive->rect().size(), QImage::Format_ARGB32);
    // White marks what the primitive did not paint. dataRowPaint relies on this to see that a row
    // left its background alone.
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is saved and returned.
        QPainter painter(&image);
        primitive->print(painter);
    }
    image.save(QCoreApplication::applicationDirPath() + QStringLiteral("/tst_gridrowprimitives_%1.png").arg(name));
    return image;
}

// One grouping level over A (two records) and B (one): grid rows
// [A] [0] [1] [B] [2].
struct PaintFixture : RowsFixture
{
    // With grouped false the same three records give plain data rows 0 to 2 without a group band,
    // which rowLinesBlendOnce needs to have nothing but background under the lines.
    explicit PaintFixture(bool grouped = true)
        : RowsFixture({ { QStringLiteral("A"), 1, 0 }, { QStringLiteral("A"), 2, 1 }, { QStringLiteral("B"), 3, 2 } })
    {
        QPalette palette = grid.palette();
        // A textured background: a row paints it itself, since the view
        // fills only a plain colour under its rows.
        QLinearGradient texture(0, 0, 0, 1000);
        // Both stops have the same colour, so the brush counts as a gradient while its pixels can
        // still be compared with one constant.
        texture.setColorAt(0, WidgetBackground);
        texture.setColorAt(1, WidgetBackground);
        palette.setBrush(QPalette::Window, QBrush(texture));
        palette.setBrush(QPalette::Base, QBrush(texture));
        palette.setColor(QPalette::AlternateBase, AlternateColour);
        grid.setPalette(palette);
        GridViewOptions *options = view->options();
        options->setAlternatingRowColors(false);
        options->setGridLines(Zarvel::LinesBoth);
        options->setGridLineWidth(1);
        options->setGridLinePen(QPen(LineColour, 1));
        options->setGroupSummaryPlace(GridViewLayoutOptions::SummaryRow);
        // The palette is a copy: it has to be handed back with setGroupPalette before the band and
        // text colours count.
        QPalette group = options->groupPalette(0);
        group.setColor(QPalette::Dark, BandColour);
        group.setColor(QPalette::BrightText, TextColour);
        options->setGroupPalette(0, group);
        GridModelController *c = controller();
        if (grouped) {
            c->setGroupOrder(c->getDataBinding(0), -1, Zarvel::SortAscending);
            c->expandAllGroup();
        }
        // An invalid row with column -1 leaves no cell focused, so the pixel checks look at rows
        // without the focus.
        c->setFocusCell(GridRow(), -1);
        relayout();
    }
    void relayout()
    {
        // The order matters: new metrics must stand and the old rows must be dropped before the
        // pass lays rows out again. Tests call this after changing an option that affects sizes,
        // such as the grid lines.
        view->layout()->createMetrics();
        engine->resetVirtualRows();
        pass(0, 200);
    }
    GridRowPrimitiveAbstract *rowPrimitive(int rowIndex)
    {
        // Null means that the last pass laid out no row with this index. An item has both a group
        // and a data primitive, so its type decides which of them stands for the row.
        GridRowLayoutItem *item = engine->findVirtualRow(rowIndex, false);
        if (!item)
            return nullptr;
        return item->isGroupType() ? static_cast<GridRowPrimitiveAbstract *>(item->groupRowGP())
                                   : static_cast<GridRowPrimitiveAbstract *>(item->dataRowGP());
    }
};
} // namespace


// Apart from scaleTable, each test builds its own PaintFixture, so changed options, palettes and
// style sheets do not leak from one test into the next.
class tst_GridRowPrimitives : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scaleTable_data();
    void scaleTable();
    void dataRowPaint();
    void rowLinesBlendOnce_data();
    void rowLinesBlendOnce();
    void officeRowLeavesItsLevel();
    void groupRowPaint();
    void groupRowUnderStyleSheet();
    void verticalGroupTextRunsUp();
    void newItemRowPanel();
    void contentRectAndResizer();
    void zeroHeightRowsPaint();
    void clicksToggleGroups();
    void resizerBand();
};

void tst_GridRowPrimitives::scaleTable_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("expectedPixels");
    QTest::addColumn<double>("expectedPoints");
    QTest::addColumn<QSize>("expectedSize");

    // A size of -1 stands for the unit that is not in use, as QFont reports it. Pixel results are
    // whole numbers: 12 * 1.25 is 15, and the side of 11 gives 13.75, rounded to 14.
    QTest::newRow("12 px by 1.25") << 12 << -1.0 << QSize(11, 11) << 1.25 << 15 << -1.0 << QSize(14, 14);
    QTest::newRow("9 pt by 1.25") << -1 << 9.0 << QSize(8, 3) << 1.25 << -1 << 11.25 << QSize(10, 4);
    // Halves round up: 11 * 1.5 is 16.5 and becomes 17, just as 5 * 0.5 becomes 3 in the last row.
    QTest::newRow("11x11 by 1.5") << 10 << -1.0 << QSize(11, 11) << 1.5 << 15 << -1.0 << QSize(17, 17);
    QTest::newRow("factor 1 unchanged") << 13 << -1.0 << QSize(7, 5) << 1.0 << 13 << -1.0 << QSize(7, 5);
    QTest::newRow("halved") << -1 << 10.0 << QSize(10, 5) << 0.5 << -1 << 5.0 << QSize(5, 3);
}

void tst_GridRowPrimitives::scaleTable()
{
    QFETCH(int, pixelSize);
    QFETCH(double, pointSize);
    QFETCH(QSize, size);
    QFETCH(double, factor);
    QFETCH(int, expectedPixels);
    QFETCH(double, expectedPoints);
    QFETCH(QSize, expectedSize);

    QFont font(QStringLiteral("Sans"));
    // A QFont holds its size in one unit at a time, so only the unit under test is set. The scaled
    // font must keep that unit, which is why the pixel size is compared even where -1 is expected.
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    else
        font.setPointSizeF(pointSize);
    const QFont scaled = zvl_font_apply_scale(font, factor);
    QCOMPARE(scaled.pixelSize(), expectedPixels);
    if (expectedPoints > 0)
        QCOMPARE(scaled.pointSizeF(), expectedPoints);
    QCOMPARE(scaled.family(), font.family());
    QCOMPARE(zvl_size_apply_scale(size, factor), expectedSize);
}

void tst_GridRowPrimitives::dataRowPaint()
{
    PaintFixture f;
    GridRowPrimitiveAbstract *first = f.rowPrimitive(1);
    GridRowPrimitiveAbstract *last = f.rowPrimitive(2);
    QVERIFY(first && last);
    // Row 1 starts at y 20, right under group row A. The first 15 pixels of its width are the
    // group indent: band at x 0 to 13 and the closing line at x 14.
    QCOMPARE(first->rect(), QRect(0, 20, 300, 20));
    QCOMPARE(first->borderRight(), 1);
    QCOMPARE(first->borderBottom(), 1);

    const QImage a = shot(first, QStringLiteral("data_first"));
    const QImage b = shot(last, QStringLiteral("data_last"));
    // The row background is the grid's own textured brush.
    QVERIFY2(near(a.pixelColor(150, 9), WidgetBackground, 12), qPrintable(a.pixelColor(150, 9).name()));
    // Grid lines: right edge and bottom edge.
    QVERIFY(near(a.pixelColor(299, 9), LineColour));
    QVERIFY(near(a.pixelColor(150, 19), LineColour));
    // The group level band in front of the row, closed by a line.
    QVERIFY(near(a.pixelColor(6, 9), BandColour));
    QVERIFY(near(a.pixelColor(14, 9), LineColour));
    QVERIFY(near(a.pixelColor(20, 9), WidgetBackground, 12));
    // The next row has the same indent: the bottom line starts after it and
    // the band runs on.
    QVERIFY(near(a.pixelColor(6, 19), BandColour));
    // The last row of the group is followed by a group row without an
    // indent: its bottom line runs across the band.
    QVERIFY(near(b.pixelColor(6, 19), LineColour));
    QVERIFY(near(b.pixelColor(6, 9), BandColour));

    // Alternating colours paint every second row's background, after the
    // indent.
    f.view->options()->setAlternatingRowColors(true);
    const QImage odd = shot(first, QStringLiteral("data_alternate"));
    const QImage even = shot(last, QStringLiteral("data_even"));
    // Row 1 takes the alternate colour and row 2 keeps the ordinary one. The band pixel at x 6
    // shows that the alternate colour stops short of the indent.
    QVERIFY2(near(odd.pixelColor(150, 9), AlternateColour, 12), qPrintable(odd.pixelColor(150, 9).name()));
    QVERIFY(near(odd.pixelColor(6, 9), BandColour));
    QVERIFY(near(even.pixelColor(150, 9), WidgetBackground, 12));

    // A plain background colour is the view's to paint, not the row's.
    f.view->options()->setBackgroundColor(QColor(10, 10, 10));
    f.view->options()->setAlternatingRowColors(false);
    const QImage plain = shot(last, QStringLiteral("data_plain"));
    // This is the white that shot() filled in, so the row painted no background here. The tight
    // tolerance of 4 also rules out the widget background, which is 55 away from white in blue.
    QVERIFY(near(plain.pixelColor(150, 9), Qt::white, 4));
    QVERIFY(near(plain.pixelColor(150, 19), LineColour));
}

void tst_GridRowPrimitives::rowLinesBlendOnce_data()
{
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<bool>("rightLine");
    QTest::newRow("1 px, both lines") << 1 << true;
    QTest::newRow("2 px, both lines") << 2 << true;
    QTest::newRow("1 px, bottom line alone") << 1 << false;
}

// The row's right and bottom grid lines under a translucent colour: every
// pixel of both strips, the shared corner too, is blended exactly once, and
// nothing else of the row changes.
void tst_GridRowPrimitives::rowLinesBlendOnce()
{
    QFETCH(int, lineWidth);
    QFETCH(bool, rightLine);
    PaintFixture f(false);
    GridViewOptions *options = f.view->options();
    options->setGridLines(rightLine ? Zarvel::LinesBoth : Zarvel::LinesHorizontal);
    options->setGridLineWidth(lineWidth);
    // Half transparent ink makes double painting visible. Over a red of 250, the ink's red of 20
    // gives 135 when blended once and 77 when blended twice, far more than the tolerance of 2 used
    // below.
    const QColor ink(20, 60, 220, 128);
    const auto paintedWith = [&](const QColor &colour) {
        // The pen is set before the relayout and the row is looked up after it, so the image shows
        // the new pen. The line width is the same in both runs; only the colour differs.
        options->setGridLinePen(QPen(colour, lineWidth));
        f.relayout();
        GridRowPrimitiveAbstract *row = f.rowPrimitive(1);
        QImage image(row->rect().size(), QImage::Format_ARGB32);
        image.fill(QColor(240, 200, 40));
        {
            QPainter painter(&image);
            row->print(painter);
        }
        return image;
    };
    // The transparent pen gives the reference picture: the same layout, with whatever the row
    // paints under its lines.
    const QImage plain = paintedWith(Qt::transparent);
    const QImage lined = paintedWith(ink);
    GridRowPrimitiveAbstract *row = f.rowPrimitive(1);
    QCOMPARE(row->borderBottom(), lineWidth);
    QCOMPARE(row->borderRight(), rightLine ? lineWidth : 0);
    QCOMPARE(lined.size(), QSize(300, 20));

    const auto blendedOnce = [&](const QColor &under) {
        // Plain source-over blending per channel. Rounding here may differ by a step from the
        // painter's integer arithmetic, hence the small tolerance in the comparison.
        const double a = ink.alphaF();
        return QColor(qRound(ink.red() * a + under.red() * (1 - a)), qRound(ink.green() * a + under.green() * (1 - a)),
                      qRound(ink.blue() * a + under.blue() * (1 - a)));
    };
    const int w = lined.width();
    const int h = lined.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // With 2 px lines on the 300 by 20 row this covers x 298 and 299 and y 18 and 19. The
            // corner meets both conditions but is still expected to be blended once.
            const bool onLine = y >= h - lineWidth || (rightLine && x >= w - lineWidth);
            const QColor expected = onLine ? blendedOnce(plain.pixelColor(x, y)) : plain.pixelColor(x, y);
            const QColor got = lined.pixelColor(x, y);
            if (!near(got, expected, 2))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2: %3, expected %4 over %5")
                                     .arg(x)
                                     .arg(y)
                                     .arg(got.name(), expected.name(), plain.pixelColor(x, y).name())));
        }
    }
}

void tst_GridRowPrimitives::officeRowLeavesItsLevel()
{
    PaintFixture f;
    f.view->options()->setRowStyle(GridViewLayoutOptions::RowStyleOffice);
    f.relayout();
    GridRowLayoutItem *item = f.engine->findVirtualRow(1, false);
    // The office row's own level is not an indent.
    QVERIFY(!item->indentRect().isValid());
    const QImage image = shot(item->dataRowGP(), QStringLiteral("data_office"));
    QVERIFY(!near(image.pixelColor(6, 9), BandColour));
    QVERIFY(near(image.pixelColor(150, 19), LineColour));
}

void tst_GridRowPrimitives::groupRowPaint()
{
    PaintFixture f;
    GridRowLayoutItem *item = f.engine->findVirtualRow(0, false);
    QVERIFY(item && item->isGroupType());
    GridGroupRowPrimitive *group = item->groupRowGP();
    // Both primitives of an item exist at the same time; the one that does not fit the row's type
    // is hidden.
    QVERIFY(group->visibility());
    QVERIFY(!item->dataRowGP()->visibility());
    // The text starts with a blank and joins the column's caption and the group value.
    QCOMPARE(group->groupText(), QStringLiteral(" %1: A").arg(f.view->getColumn(0)->caption()));

    const QImage image = shot(group, QStringLiteral("group"));
    // The group's band (under the branch button's sign) and the group
    // background in the group's dark colour.
    QVERIFY(near(image.pixelColor(1, 2), BandColour));
    QVERIFY(near(image.pixelColor(290, 9), BandColour));
    // The text in the bright text colour, after the branch button.
    const QRect ink = inkOf(image, TextColour);
    // More than 20 pixels of width means a run of text and not a stray pixel. The left limit of 15
    // keeps it clear of the branch button, and the height has to stay within the 20 px row.
    QVERIFY2(ink.width() > 20, qPrintable(QStringLiteral("text ink %1").arg(ink.width())));
    QVERIFY(ink.left() >= 15);
    QVERIFY(ink.height() < 20);

    // The grouping column goes while its group row is shown: the grouping
    // goes with it and the view resets the items before anything paints.
    f.view->removeColumn(0);
    // The reset hides the group primitive and empties its text but does not delete it, so the
    // pointer taken earlier can still be asked.
    f.engine->resetVirtualRows();
    QVERIFY(!group->visibility());
    QCOMPARE(group->groupText(), QString());
    f.pass(0, 200);
    // After the next pass the rows are data rows alone. Printing them shows that painting copes
    // without any group to take an indent or a colour from.
    for (const GridRowLayoutItem *shown : f.engine->printer_rows()) {
        QCOMPARE(shown->type(), int(GridRowLayoutItem::DataRow));
        shot(shown->dataRowGP(), QStringLiteral("ungrouped"));
    }
}

void tst_GridRowPrimitives::groupRowUnderStyleSheet()
{
    PaintFixture f;
    // The grid's item rules reach rows only when the grid itself paints
    // them; the level colour comes from a qproperty- rule.
    const QColor item(0, 160, 0);
    const QColor level(200, 0, 200);
    f.grid.setStyleSheet(QStringLiteral("GridBase::item { background: rgb(0, 160, 0); }"
                                        " GridBase { qproperty-groupColorLevel0: rgb(200, 0, 200); }"));
    // The grid is not shown in this test, and a widget is otherwise polished only before it is
    // first shown. Polishing it here applies the qproperty- rule before the rows are laid out.
    f.grid.ensurePolished();
    f.relayout();
    GridRowLayoutItem *row = f.engine->findVirtualRow(0, false);
    QVERIFY(row && row->isGroupType());
    const QImage styled = shot(row->groupRowGP(), QStringLiteral("group_stylesheet"));
    QVERIFY2(near(styled.pixelColor(290, 9), item), qPrintable(styled.pixelColor(290, 9).name()));
    // Tolerance 0: the rule's colour has to reach the group palette exactly, not through blending.
    QVERIFY(near(f.view->options()->groupPalette(0).color(QPalette::Dark), level, 0));
    // The band in front of the data rows takes the level's colour.
    const QImage data = shot(f.rowPrimitive(1), QStringLiteral("data_stylesheet"));
    QVERIFY2(near(data.pixelColor(6, 9), level), qPrintable(data.pixelColor(6, 9).name()));

    // Without the sheet the platform style paints through the shared table
    // view: the rule's colour is gone.
    f.grid.setStyleSheet(QString());
    f.relayout();
    const QImage plain = shot(row->groupRowGP(), QStringLiteral("group_plain"));
    QVERIFY(!near(plain.pixelColor(290, 9), item));
    // The level colour from the sheet is 200 away from BandColour in red, so this also shows that
    // the fixture's own colour is back in force.
    QVERIFY(near(plain.pixelColor(290, 9), BandColour));
}

void tst_GridRowPrimitives::verticalGroupTextRunsUp()
{
    PaintFixture f;
    f.view->layout()->setViewOrientation(Qt::Vertical);
    f.engine->rowHeight = 20;
    f.relayout();
    GridRowLayoutItem *item = f.engine->findVirtualRow(0, false);
    GridGroupRowPrimitive *group = item->groupRowGP();
    // In a vertical view a row is a column: give it that shape.
    group->setRect(QRect(0, 0, 20, 300));
    group->branchButon()->setRect(QRect(0, 0, 20, 15));
    const QImage image = shot(group, QStringLiteral("group_vertical"));
    const QRect ink = inkOf(image, TextColour);
    // Text turned upright is much taller than wide. Text still running across would be cut at 20
    // pixels of width and fail the ratio.
    QVERIFY2(ink.height() > 20 && ink.height() > 2 * ink.width(),
             qPrintable(QStringLiteral("%1x%2").arg(ink.width()).arg(ink.height())));
    QVERIFY(ink.top() >= 15);
}

void tst_GridRowPrimitives::newItemRowPanel()
{
    PaintFixture f;
    f.view->options()->setNewRowText(QStringLiteral("Click here to add a new row"));
    auto *layout = static_cast<TestViewPrimitive *>(f.view->layout());
    // The row header takes the first 20 pixels of the panel, which leaves x 20 to 299 for the
    // text.
    layout->rowHeader = 20;
    // The panel is declared after the fixture and so is destroyed first, while its parent still
    // exists.
    GridNewRowPrimitive panel(f.view, f.parent);
    panel.setRect(QRect(0, 0, 300, 22));
    QCOMPARE(panel.getLayoutItemRect(), QRect(0, 0, 300, 22));
    QCOMPARE(panel.getTitleFont().weight(), QFont::Bold);

    const QImage image = shot(&panel, QStringLiteral("newrow"));
    // The expected fill is read from the grid's palette through a style option, the way a style
    // would see it, instead of being fixed in the test.
    QStyleOption probe;
    probe.initFrom(&f.grid);
    const QColor fill = probe.palette.color(QPalette::AlternateBase);
    QVERIFY(near(image.pixelColor(298, 2), fill, 12));
    // The text is centred in what the header cell leaves.
    const QColor ink = GridBase::themeManager()->shadePalette().color(QPalette::WindowText);
    QRect text;
    for (int y = 0; y < image.height(); ++y) {
        // Starting at x 20 leaves out the header cell, whose own drawing would otherwise count as
        // text. Anything that differs from the fill by more than 30 in a channel is taken as ink.
        for (int x = 20; x < image.width(); ++x) {
            if (!near(image.pixelColor(x, y), fill, 30))
                text |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(text.width() > 60);
    // The middle of the remaining 280 pixels is 20 + 140 = 160.
    QVERIFY(qAbs(text.center().x() - 160) < 12);
    // The rectangle above accepts ink of any colour; this count asks for the theme's text colour.
    // The wide tolerance lets in antialiased glyph edges.
    QVERIFY(countNear(image, QRect(20, 0, 280, 22), ink, 90) > 20);
}

void tst_GridRowPrimitives::contentRectAndResizer()
{
    PaintFixture f;
    auto *data = static_cast<GridDataRowPrimitive *>(f.rowPrimitive(1));
    // After the group indent, inside the borders.
    QCOMPARE(data->paintContentRect(false), QRect(15, 0, 284, 19));
    QVERIFY(!data->isMouseUnderRowResizer(QPoint(100, 18)));
    f.view->options()->setGridLines(Zarvel::LinesBoth2D);
    f.relayout();
    // 2D lines cut the separator from the content, but without row sizing
    // there is no resizer band.
    QCOMPARE(data->paintContentRect(true).bottom(), 19 - 1 - 2);
    QVERIFY(!data->isMouseUnderRowResizer(QPoint(100, 18)));
}

void tst_GridRowPrimitives::zeroHeightRowsPaint()
{
    PaintFixture f;
    f.view->options()->setCellHeight(0);
    // The row and summary heights come from the test engine, so they have to be zeroed along with
    // the view's cell height.
    f.engine->rowHeight = 0;
    f.engine->summaryHeight = 0;
    f.relayout();
    QImage image(300, 10, QImage::Format_ARGB32);
    image.fill(Qt::white);
    int length = 0;
    {
        QPainter painter(&image);
        // The length comes back through the reference and must still be 0 after five rows without
        // height.
        f.engine->render(&painter, length);
        for (GridRowLayoutItem *item : f.engine->printer_rows())
            print_gp_with_buffer(painter, item->isGroupType() ? static_cast<GraphicPrimitive *>(item->groupRowGP())
                                                              : item->dataRowGP());
    }
    QCOMPARE(length, 0);
    // Rows without height are still collected: both group rows and all three data rows are in the
    // list and were printed above.
    QCOMPARE(f.engine->printer_rows().size(), 5);
}

void tst_GridRowPrimitives::clicksToggleGroups()
{
    PaintFixture f;
    f.grid.resize(360, 320);
    f.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.grid));
    // The primitives have to be in the scene for the viewport to find them, and the relayout then
    // gives them the positions that mapToSite and hitTest work with.
    f.moveIntoScene();
    f.relayout();
    GridViewport *viewport = GridViewport::get(&f.grid);
    GridRowLayoutItem *item = f.engine->findVirtualRow(0, false);
    GridTableGroupBranchButton *button = item->groupRowGP()->branchButon();
    const QPoint onButton = button->mapToSite(QPoint(7, 10));
    // Checking the hit first separates the two causes of a failure: a wrong position shows up
    // here, a wrong reaction to the click further down.
    QCOMPARE(viewport->hitTest(onButton), static_cast<GraphicPrimitive *>(button));
    GridModelController *c = f.controller();
    QVERIFY(c->getGridRow(0).isGroupExpanded());

    QTest::mouseMove(viewport, onButton);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, onButton);
    QVERIFY(!c->getGridRow(0).isGroupExpanded());
    // The rows changed: the view resets its engine, as here.
    f.engine->resetVirtualRows();
    f.pass(0, 200);
    // The item is looked up again because the reset and the new pass may have given row 0 another
    // one.
    item = f.engine->findVirtualRow(0, false);
    GridGroupRowPrimitive *group = item->groupRowGP();
    // The point lies well to the right of the branch button, so the double click reaches the group
    // row itself.
    const QPoint onText = group->mapToSite(QPoint(150, 10));
    QCOMPARE(viewport->hitTest(onText), static_cast<GraphicPrimitive *>(group));
    QTest::mouseMove(viewport, onText);
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, onText);
    QVERIFY(c->getGridRow(0).isGroupExpanded());
    // A right double click does not toggle.
    QTest::mouseDClick(viewport, Qt::RightButton, Qt::NoModifier, onText);
    // The group is expanded already, so a toggle by the right button would show as collapsed.
    QVERIFY(c->getGridRow(0).isGroupExpanded());
}

void tst_GridRowPrimitives::resizerBand()
{
    PaintFixture f;
    auto *data = static_cast<GridDataRowPrimitive *>(f.rowPrimitive(1));
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 18), QPointF(100, 18), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // No band without row sizing, nor without 2D row lines.
    f.view->rowSizing = true;
    QVERIFY(!data->isMouseUnderRowResizer(QPoint(100, 18)));
    f.view->options()->setGridLines(Zarvel::LinesBoth2D);
    f.relayout();
    QVERIFY(f.view->layout()->rowSplitterSize() > 0);
    const int band = f.view->layout()->rowSplitterSize();
    // The band is the last part of the 20 px row. With a size of 3, for example, y 17 would be the
    // first pixel inside and y 16 the last one outside.
    QVERIFY(data->isMouseUnderRowResizer(QPoint(100, 20 - band)));
    QVERIFY(!data->isMouseUnderRowResizer(QPoint(100, 20 - band - 1)));
    // The handler goes by the point passed to it. The event keeps its own position of 100, 18 in
    // both calls, yet the cursor has to change.
    data->mouseMoveEvent(QPoint(100, 19), &move);
    QCOMPARE(data->cursor().shape(), Qt::SplitVCursor);
    data->mouseMoveEvent(QPoint(100, 5), &move);
    QCOMPARE(data->cursor().shape(), Qt::ArrowCursor);
    f.view->rowSizing = false;
    // Switching sizing off takes effect at once, without a relayout, even at the row's last pixel.
    QVERIFY(!data->isMouseUnderRowResizer(QPoint(100, 19)));
}

QTEST_MAIN(tst_GridRowPrimitives)
#include "tst_gridrowprimitives.moc"
