// SPDX-License-Identifier: MIT
#include "../gridrowheader/rowheaderfixture.h"

#include <gridcolumn.h>
#include <gridcolumn_p.h>

#include <QtGui/qevent.h>
#include <QtWidgets/qtooltip.h>

// Every option of the table view's own options class, set on a shown table:
// the table is relaid out at once and the option's effect shows (a
// primitive appears or goes, a size or a pixel changes).
class tst_GridTableOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void walk_data();
    void walk();
};

enum Option
{
    ColumnAutoWidth,
    ColumnsHeader,
    ColumnsQuickMenuVisible,
    ColumnsQuickCustomization,
    ColumnsQuickCustomizationToolTip,
    ColumnsQuickCustomizationMaxDropDownCount,
    RowsQuickSelection,
    RowFrozenButtonVisible,
    FrozenPlaceQuickSelection,
    FixedSeparatorColor,
    FixedSeparatorWidth,
    FixedSeparatorPen,
    ColumnHorSizing,
    RowSizing,
    ShowResizeContent,
    // Inherited from the view's general options.
    CellHeight,
    ZoomFactor,
    GroupsHeader
};

void tst_GridTableOptions::walk_data()
{
    QTest::addColumn<int>("option");
    QTest::newRow("columnAutoWidth") << int(ColumnAutoWidth);
    QTest::newRow("columnsHeader") << int(ColumnsHeader);
    QTest::newRow("columnsQuickMenuVisible") << int(ColumnsQuickMenuVisible);
    QTest::newRow("columnsQuickCustomization") << int(ColumnsQuickCustomization);
    QTest::newRow("columnsQuickCustomizationToolTip") << int(ColumnsQuickCustomizationToolTip);
    QTest::newRow("columnsQuickCustomizationMaxDropDownCount") << int(ColumnsQuickCustomizationMaxDropDownCount);
    QTest::newRow("rowsQuickSelection") << int(RowsQuickSelection);
    QTest::newRow("rowFrozenButtonVisible") << int(RowFrozenButtonVisible);
    QTest::newRow("frozenPlaceQuickSelection") << int(FrozenPlaceQuickSelection);
    QTest::newRow("fixedSeparatorColor") << int(FixedSeparatorColor);
    QTest::newRow("fixedSeparatorWidth") << int(FixedSeparatorWidth);
    QTest::newRow("fixedSeparatorPen") << int(FixedSeparatorPen);
    QTest::newRow("columnHorSizingEnabled") << int(ColumnHorSizing);
    QTest::newRow("rowSizingEnabled") << int(RowSizing);
    QTest::newRow("showResizeContent") << int(ShowResizeContent);
    QTest::newRow("cellHeight") << int(CellHeight);
    QTest::newRow("zoomFactor") << int(ZoomFactor);
    QTest::newRow("groupsHeader") << int(GroupsHeader);
}

namespace
{
// Pixels of one colour along the middle line of the rows.
int pixelsOf(const QImage &image, int y, QRgb colour)
{
    int count = 0;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        if (qAbs(qRed(p) - qRed(colour)) < 20 && qAbs(qGreen(p) - qGreen(colour)) < 20
            && qAbs(qBlue(p) - qBlue(colour)) < 20)
            ++count;
    }
    return count;
}

QImage shot(RowHeaderFixture &f)
{
    return f.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}
} // namespace

void tst_GridTableOptions::walk()
{
    QFETCH(int, option);
    RowHeaderFixture f;
    GridTableViewOptions *o = f.view->tableOptions();
    f.view->options()->setSelectionPolicy(GridViewOptions::MultiRowSelection);
    f.settle();
    auto column = [&f](int i) { return f.view->getColumn(i); };
    auto primitive = [&](int i) { return GridColumnBasePrivate::columnPrimitive(column(i)); };
    // Where the rows start on the grid: the first row header's top.
    auto rowsTop = [&f] { return f.header(0)->mapToSite(QPoint(0, 0)).y(); };
    GridViewOptions *general = f.view->options();
    switch (Option(option)) {
    case ColumnAutoWidth: {
        o->setColumnAutoWidth(false);
        f.settle();
        const int panel = f.root()->headerPanel()->width();
        QVERIFY(primitive(3)->rect().right() + 1 < panel);
        QVERIFY(f.view->isHorizontalResizable(column(3)));
        o->setColumnAutoWidth(true);
        f.settle();
        // The columns fill the header; the last takes what is left.
        QVERIFY(qAbs(primitive(3)->rect().right() + 1 - f.root()->headerPanel()->width()) <= 1);
        QVERIFY(!f.view->isHorizontalResizable(column(3)));
        break;
    }
    case ColumnsHeader: {
        QVERIFY(primitive(0)->visibility());
        const int top = f.header(0)->mapToSite(QPoint(0, 0)).y();
        o->setColumnsHeader(false);
        f.settle();
        QVERIFY(!primitive(0)->visibility() || primitive(0)->height() <= 0);
        // The rows move up into the room the header took.
        QVERIFY2(f.header(0)->mapToSite(QPoint(0, 0)).y() < top,
                 qPrintable(QStringLiteral("%1 -> %2, header panel %3")
                                .arg(top)
                                .arg(f.header(0)->mapToSite(QPoint(0, 0)).y())
                                .arg(f.root()->headerPanel()->height())));
        // And give it back when the headers return.
        o->setColumnsHeader(true);
        f.settle();
        QVERIFY(primitive(0)->visibility() && primitive(0)->height() > 0);
        QCOMPARE(f.header(0)->mapToSite(QPoint(0, 0)).y(), top);
        break;
    }
    case ColumnsQuickMenuVisible:
    case ColumnsQuickCustomization: {
        QVERIFY(!f.corner()->glyphRect().isEmpty());
        if (option == ColumnsQuickMenuVisible)
            o->setColumnsQuickMenuVisible(false);
        else
            o->setColumnsQuickCustomization(false);
        f.settle();
        QVERIFY(f.corner()->glyphRect().isEmpty());
        break;
    }
    case ColumnsQuickCustomizationToolTip: {
        o->setColumnsQuickCustomizationToolTip(QStringLiteral("Pick the columns"));
        f.settle();
        const QPoint at = f.centre(f.corner());
        QHelpEvent help(QEvent::ToolTip, at, f.viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(f.viewport(), &help);
        QCOMPARE(QToolTip::text(), QStringLiteral("Pick the columns"));
        QToolTip::hideText();
        break;
    }
    case ColumnsQuickCustomizationMaxDropDownCount: {
        auto openHeight = [&f](int count) {
            f.view->tableOptions()->setColumnsQuickCustomizationMaxDropDownCount(count);
            f.view->showQuickColumnsCustomization(f.grid->mapToGlobal(QPoint(0, 0)));
            f.settle();
            const int h = f.corner()->popup()->height();
            f.corner()->popup()->hide();
            return h;
        };
        const int all = openHeight(20);
        const int one = openHeight(1);
        QVERIFY2(one < all, qPrintable(QStringLiteral("%1 / %2").arg(one).arg(all)));
        // A list open while the count changes follows at once.
        f.view->tableOptions()->setColumnsQuickCustomizationMaxDropDownCount(20);
        f.view->showQuickColumnsCustomization(f.grid->mapToGlobal(QPoint(0, 0)));
        f.settle();
        QCOMPARE(f.corner()->popup()->height(), all);
        f.view->tableOptions()->setColumnsQuickCustomizationMaxDropDownCount(1);
        f.settle();
        QCOMPARE(f.corner()->popup()->height(), one);
        f.corner()->popup()->hide();
        break;
    }
    case RowsQuickSelection:
        QVERIFY(!f.header(0)->selectButton()->visibility());
        o->setRowsQuickSelection(true);
        f.settle();
        QVERIFY(f.header(0)->selectButton()->visibility());
        QVERIFY(f.corner()->selectButton()->visibility());
        break;
    case RowFrozenButtonVisible:
        QVERIFY(!f.header(0)->frozenButton()->visibility());
        o->setRowFrozenButtonVisible(true);
        f.settle();
        QVERIFY(f.header(0)->frozenButton()->visibility());
        break;
    case FrozenPlaceQuickSelection:
        QVERIFY(!f.corner()->frozenPlaceButton()->visibility());
        o->setFrozenPlaceQuickSelection(true);
        f.settle();
        QVERIFY(f.corner()->frozenPlaceButton()->visibility());
        break;
    case FixedSeparatorColor:
    case FixedSeparatorWidth:
    case FixedSeparatorPen: {
        column(0)->setFixedPosition(Zarvel::AtBeginning);
        const QRgb red = qRgb(255, 0, 0);
        o->setFixedSeparatorColor(QColor(red));
        o->setFixedSeparatorWidth(2);
        f.settle();
        const int y = f.centre(f.header(3)).y();
        const int before = pixelsOf(shot(f), y, red);
        QVERIFY2(before >= 1, "no separator drawn");
        if (option == FixedSeparatorColor) {
            o->setFixedSeparatorColor(QColor(0, 0, 255));
            f.settle();
            QCOMPARE(pixelsOf(shot(f), y, red), 0);
            QVERIFY(pixelsOf(shot(f), y, qRgb(0, 0, 255)) >= before);
        } else if (option == FixedSeparatorWidth) {
            o->setFixedSeparatorWidth(6);
            f.settle();
            QVERIFY(pixelsOf(shot(f), y, red) > before);
        } else {
            QPen pen(QColor(0, 160, 0));
            pen.setWidth(4);
            o->setFixedSeparatorPen(pen);
            f.settle();
            QCOMPARE(pixelsOf(shot(f), y, red), 0);
            QVERIFY(pixelsOf(shot(f), y, qRgb(0, 160, 0)) >= 1);
        }
        break;
    }
    case ColumnHorSizing:
        QVERIFY(f.view->isHorizontalResizable(column(1)));
        o->setColumnHorSizingEnabled(false);
        f.settle();
        QVERIFY(!f.view->isHorizontalResizable(column(1)));
        break;
    case RowSizing: {
        GridTableRowHeaderPrimitive *header = f.header(2);
        const QPoint band(header->width() / 2, header->height() - 1);
        o->setRowSizingEnabled(false);
        f.settle();
        QVERIFY(!header->isMouseUnderRowResizer(band));
        o->setRowSizingEnabled(true);
        f.settle();
        QVERIFY(f.header(2)->isMouseUnderRowResizer(band));
        break;
    }
    case ShowResizeContent: {
        // Dragging a column's edge: live, the header follows the pointer;
        // otherwise only the drop sets the width.
        for (const bool live : { false, true }) {
            o->setShowResizeContent(live);
            f.settle();
            const GraphicPrimitive *h = primitive(1);
            const int width = h->width();
            const QPoint edge = f.viewport()->visualPos(h->mapToSite(QPoint(h->width() - 1, h->height() / 2)));
            QTest::mouseMove(f.viewport(), edge);
            QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, edge);
            QTest::mouseMove(f.viewport(), edge + QPoint(10, 0));
            QTest::mouseMove(f.viewport(), edge + QPoint(20, 0));
            f.settle();
            QCOMPARE(primitive(1)->width(), live ? width + 20 : width);
            QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, edge + QPoint(20, 0));
            f.settle();
            QCOMPARE(primitive(1)->width(), width + 20);
        }
        break;
    }
    case CellHeight: {
        const int height = f.header(1)->height();
        const int second = f.header(1)->mapToSite(QPoint(0, 0)).y();
        general->setCellHeight(height + 20);
        f.settle();
        QVERIFY2(f.header(1)->height() >= height + 20,
                 qPrintable(QStringLiteral("%1 -> %2").arg(height).arg(f.header(1)->height())));
        QVERIFY(f.header(1)->mapToSite(QPoint(0, 0)).y() > second);
        break;
    }
    case ZoomFactor: {
        const int row = f.header(1)->height();
        const int column = primitive(1)->width();
        general->setZoomFactor(2.0);
        f.settle();
        QVERIFY2(f.header(1)->height() > row * 3 / 2,
                 qPrintable(QStringLiteral("%1 -> %2").arg(row).arg(f.header(1)->height())));
        QVERIFY(primitive(1)->width() > column * 3 / 2);
        break;
    }
    case GroupsHeader: {
        // The group-by box above the header takes room only while shown.
        general->setGroupsHeader(true);
        f.settle();
        const int shown = rowsTop();
        general->setGroupsHeader(false);
        f.settle();
        QVERIFY2(rowsTop() < shown, qPrintable(QStringLiteral("%1 -> %2").arg(shown).arg(rowsTop())));
        general->setGroupsHeader(true);
        f.settle();
        QCOMPARE(rowsTop(), shown);
        break;
    }
    }
}

QTEST_MAIN(tst_GridTableOptions)
#include "tst_gridtableoptions.moc"
