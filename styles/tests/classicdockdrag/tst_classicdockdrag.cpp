// SPDX-License-Identifier: MIT
// A panel dragged over another in each theme of the classic looks that paint
// the docking library's guide markers: the picture of the window with the
// markers and the landing phantom as the drag shows them, and the markers'
// colours taken from the theme.
#include "dockhostwidget.h"
#include "dockmarkers.h"

#include <adobephotoshopstyle.h>
#include <commonstyle.h>
#include <dockpanelmanager_p.h>
#include <dockstyleoption.h>
#include <dockwidgetdragdrop_p.h>
#include <dockwidgetpanel.h>
#include <stylesample.h>
#include <visualstudio2019style.h>

#include <QtCore/qpointer.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qplaintextedit.h>

#include <functional>
#include <memory>

namespace
{
// The pixels of an image painted on transparency whose colour (alpha taken
// out) lies near `colour` and whose opacity lies near `alpha`.
int countNear(const QImage &image, const QColor &colour, int alpha, int tolerance)
{
    int count = 0;
    const QImage plain = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const QRgb p = plain.pixel(x, y);
            if (qAbs(qAlpha(p) - alpha) <= tolerance && qAbs(qRed(p) - colour.red()) <= tolerance
                && qAbs(qGreen(p) - colour.green()) <= tolerance && qAbs(qBlue(p) - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}
} // namespace

class tst_ClassicDockDrag : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { QApplication::setStyle(QStringLiteral("Fusion")); }
    void markersDuringDrag_data();
    void markersDuringDrag();
};

void tst_ClassicDockDrag::markersDuringDrag_data()
{
    QTest::addColumn<QString>("look");
    QTest::addColumn<int>("theme");
    const char *const vs[] = { "Blue", "Dark", "Light" };
    for (int t = 0; t < 3; ++t)
        QTest::addRow("VisualStudio2019 %s", vs[t]) << QStringLiteral("VisualStudio2019") << t;
    const char *const ps[] = { "LightGray", "Gray", "DarkGray", "Black" };
    for (int t = 0; t < 4; ++t)
        QTest::addRow("AdobePhotoshop %s", ps[t]) << QStringLiteral("AdobePhotoshop") << t;
}

void tst_ClassicDockDrag::markersDuringDrag()
{
    QFETCH(QString, look);
    QFETCH(int, theme);
    const bool vs = look == QLatin1String("VisualStudio2019");
    if (vs) {
        auto *style = new VisualStudio2019Style;
        style->setTheme(VisualStudio2019Style::Theme(theme));
        QApplication::setStyle(style);
    } else {
        auto *style = new AdobePhotoshopStyle;
        style->setTheme(AdobePhotoshopStyle::Theme(theme));
        QApplication::setStyle(style);
    }

    HostWidget host;
    host.setGeometry(100, 100, 700, 480);
    DockPanelManager *manager = host.manager;
    manager->setCentralWidget(new QPlainTextEdit);
    const auto panel = [&](const QString &caption) {
        auto *result = new DockWidgetPanel(caption, manager);
        result->setWidget(new QPlainTextEdit);
        return result;
    };
    DockWidgetPanel *a = panel(QStringLiteral("Solution"));
    DockWidgetPanel *b = panel(QStringLiteral("Properties"));
    manager->insertDockPanel(a, QSize(200, 200), Zarvel::LeftDockPanelArea);
    manager->insertDockPanel(b, QSize(220, 200), Zarvel::RightDockPanelArea);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));

    const QRect bRect = globalRect(b->parentPanel());
    QImage picture;
    int diamonds = 0;
    QStringList faults;
    DockWidgetDragDrop::setLoopHook([&](DockWidgetDragDrop *drag) {
        drag->moveEvent(bRect.center());
        drag->moveEvent(markerPoint(drag, 1, CommonStyle::SC_GuideDiamondCenter));
        // The window as the drag shows it: the phantom where the panel
        // would land, the markers over it.
        const qreal ratio = host.devicePixelRatio();
        picture = QImage(host.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::white);
        host.render(&picture);
        QPainter painter(&picture);
        if (DockWidgetPhantomWidget *phantom = drag->phantom(); phantom != nullptr && phantom->isVisible())
            painter.drawPixmap(host.mapFromGlobal(phantom->mapToGlobal(QPoint(0, 0))), phantom->grab());
        for (DockGuideDiamond *marker : drag->guides()) {
            if (!marker->isVisible())
                continue;
            QImage image(marker->size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::transparent);
            QPainter markerPainter(&image);
            marker->draw(&markerPainter);
            markerPainter.end();
            painter.drawImage(host.mapFromGlobal(marker->mapToGlobal(QPoint(0, 0))), image);
            if (marker->frameShape() != 1 || !vs)
                continue;
            ++diamonds;
            // The markers take the theme's marker colours: in the Blue theme
            // the area markers' gradient ends in its Button colour, in the
            // others the glyphs show its Highlight colour.
            DockMarkerStyleOption option;
            marker->initStyleOption(&option);
            const QColor expected = option.palette.color(theme == 0 ? QPalette::Button : QPalette::Highlight);
            const int alpha = 255;
            const int found = countNear(image, expected, alpha, 4);
            if (found < 10)
                faults << QStringLiteral("%1 pixels of %2 at alpha %3").arg(found).arg(expected.name()).arg(alpha);
        }
        painter.end();
    });
    QPointer<DockPanelBase> group = a->parentPanel();
    DockPanelManagerPrivate::get(manager)->dragPanel(group.data(), QPoint(20, 8));
    DockWidgetDragDrop::setLoopHook(nullptr);

    QVERIFY(!picture.isNull());
    StyleSample::keep(picture, QStringLiteral("dockdrag-%1-%2@%3")
                                   .arg(look)
                                   .arg(theme)
                                   .arg(qApp->devicePixelRatio()));
    if (vs) {
        QCOMPARE(diamonds, 1);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
    // The drag ended in the middle of the other panel: both share its tabs.
    QCOMPARE(a->parentPanel(), b->parentPanel());
}

QTEST_MAIN(tst_ClassicDockDrag)
#include "tst_classicdockdrag.moc"
