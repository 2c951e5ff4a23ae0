// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridmodelcontroller.h>
#include <gridtablerows.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>
#include <gridviewport.h>
#include <gridviewprimitivebase.h>
#include <zarvel.h>

#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qproxystyle.h>
#include <QtWidgets/qstylefactory.h>

#include <memory>

namespace
{
// A splitter handle whose two halves differ, so a squeezed handle can be
// told from one cut off or drawn at the band's own size.
class HalvesStyle : public QProxyStyle
{
public:
    HalvesStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) { }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element != CE_Splitter) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        ++calls;
        lastHeight = option->rect.height();
        QRect top = option->rect;
        top.setHeight(option->rect.height() / 2);
        painter->fillRect(option->rect, Qt::blue);
        painter->fillRect(top, Qt::red);
    }
    mutable int calls = 0;
    mutable int lastHeight = 0;
};

bool isRed(QRgb p) { return qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80; }
bool isBlue(QRgb p) { return qBlue(p) > 180 && qRed(p) < 80 && qGreen(p) < 80; }
} // namespace

class tst_GridRowSplitter : public QObject
{
    Q_OBJECT

private slots:
    void squeezedStyleHandle();
};

void tst_GridRowSplitter::squeezedStyleHandle()
{
    QStandardItemModel model(10, 2);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 2; ++c)
            model.setItem(r, c, new QStandardItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
    // The style outlives the grid that uses it.
    auto owned = std::make_unique<HalvesStyle>();
    HalvesStyle *style = owned.get();
    Grid grid;
    grid.setStyle(style);
    grid.resize(500, 320);
    grid.setViewType(Grid::TableView);
    auto *view = qobject_cast<GridTableView *>(grid.rootView());
    view->options()->setFastScrollEffect(false);
    view->setModel(&model);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    view->modelController()->setIndexPinnedPosition(model.index(3, 0), Zarvel::AtBeginning);
    view->requestUpdateLayout();
    QCoreApplication::processEvents();

    auto *rows = static_cast<GridTableRowsPrimitive *>(view->layout()->rowsPanel());
    GraphicPrimitive *band = rows->splitter(1);
    QVERIFY(band->visibility());
    QVERIFY(band->height() < 20);
    QVERIFY(band->height() >= 2);

    style->calls = 0;
    const QImage image = GridViewport::get(&grid)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(style->calls > 0);
    // Drawn at the handle's own thickness, whatever the band's.
    QCOMPARE(style->lastHeight, 20);

    const qreal dpr = image.devicePixelRatio();
    const QRect site(band->mapToSite(QPoint(0, 0)), band->rect().size());
    const int x = int((site.left() + site.width() / 2) * dpr);
    const int top = int(site.top() * dpr);
    const int bottom = int((site.bottom() + 1) * dpr) - 1;
    // Both halves of the handle are in the band: its upper edge red, its
    // lower edge blue.
    QVERIFY2(isRed(image.pixel(x, top)), qPrintable(QColor(image.pixel(x, top)).name()));
    QVERIFY2(isBlue(image.pixel(x, bottom)), qPrintable(QColor(image.pixel(x, bottom)).name()));
    // Nothing of the handle spills outside the band.
    QVERIFY(!isRed(image.pixel(x, top - 1)) && !isBlue(image.pixel(x, top - 1)));
    QVERIFY(!isRed(image.pixel(x, bottom + 1)) && !isBlue(image.pixel(x, bottom + 1)));
}

QTEST_MAIN(tst_GridRowSplitter)
#include "tst_gridrowsplitter.moc"
