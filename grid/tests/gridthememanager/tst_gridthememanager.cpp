// SPDX-License-Identifier: MIT
#include "plaintestview.h"
#include "viewprimitivefixture.h"

#include <gridbase.h>
#include <gridthememanager.h>
#include <gridviewbase.h>
#include <gridviewport.h>

#include <QtGui/qimage.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>

namespace
{
using TestView = PlainTestView;

// Scans the icon at 32 by 32 row by row from the top left and returns the first pixel whose alpha
// is 255, so half-transparent edge pixels are passed over. Without such a pixel the result is an
// invalid colour.
QColor iconColour(const QIcon &icon)
{
    // The darkest opaque pixel: the glyph's own colour.
    const QImage image = icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    QColor found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() == 255)
                return c;
        }
    }
    return found;
}
} // namespace

// The theme manager is reached through a static call and shared by the living grids, so a shade
// set through one grid holds for the others. Several tests therefore clear the shade at their end.
class tst_GridThemeManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shadePalette();
    void icons();
    void styleChangeDropsShade();
    void groupPaletteFollowsShade();
    void livesWithTheGrids();
    void shownGridRepaints();
};

// Checks that the palette is derived from the shade alike in the three colour groups.
void tst_GridThemeManager::shadePalette()
{
    GridBase grid;
    GridThemeManager *theme = GridBase::themeManager();
    QVERIFY(!theme->hasShadeColor());
    const QColor shade(40, 120, 200);
    theme->setShadeColor(shade);
    QVERIFY(theme->hasShadeColor());
    QCOMPARE(theme->shadeColor(), shade);
    const QPalette &p = theme->shadePalette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        QCOMPARE(p.color(group, QPalette::Mid), shade);
        QCOMPARE(p.color(group, QPalette::Base), shade);
        // The factors are percentages: darker(300) divides the HSV value by 3, so the shade's 200
        // becomes about 67. lighter(350) multiplies it by 3.5, and where that passes the maximum
        // Qt lowers the saturation instead.
        QCOMPARE(p.color(group, QPalette::Dark), shade.darker(300));
        QCOMPARE(p.color(group, QPalette::Light), shade.lighter(350));
        QCOMPARE(p.color(group, QPalette::ButtonText), shade.darker(200));
        QCOMPARE(p.color(group, QPalette::WindowText), shade.lighter(150));
        QCOMPARE(p.color(group, QPalette::BrightText), shade.lighter(380));
    }
    const QGradient gradient = theme->shadeGradient(QRect(0, 0, 10, 40));
    QVERIFY(!gradient.stops().isEmpty());

    // An invalid colour means no shade. The palette then equals the one the application holds for
    // the grid's class name.
    theme->setShadeColor(QColor());
    QVERIFY(!theme->hasShadeColor());
    QCOMPARE(theme->shadePalette(), QApplication::palette("Zarvel::GridBase"));
}

void tst_GridThemeManager::icons()
{
    GridBase grid;
    GridThemeManager *theme = GridBase::themeManager();
    QVERIFY(theme->getIcon(GridThemeManager::NoIcon).isNull());
    // A number outside the known kinds gives a null icon, just as NoIcon does.
    QVERIFY(theme->getIcon(GridThemeManager::IconKind(42)).isNull());
    // Steps through the enum by number, so a kind added between these two ends needs a built-in
    // icon as well.
    for (int kind = GridThemeManager::QuickButtonIcon; kind <= GridThemeManager::EditorPopupCross; ++kind)
        QVERIFY2(!theme->getIcon(GridThemeManager::IconKind(kind)).isNull(), qPrintable(QString::number(kind)));

    theme->setShadeColor(QColor(0, 0, 255));
    const QColor sort = iconColour(theme->getIcon(GridThemeManager::SortAscendingIcon));
    QVERIFY(sort.blue() > 200 && sort.red() < 60);
    // The clear button stays red whatever the shade.
    const QColor clear = iconColour(theme->getIcon(GridThemeManager::ClearButtonIcon));
    QVERIFY(clear.red() > 150 && clear.blue() < 100);

    QPixmap own(16, 16);
    own.fill(Qt::green);
    // An icon set by the host wins over the built-in one and isn't tinted. Setting a null icon
    // brings back the built-in one in the current shade, hence the comparison with the colour
    // taken before.
    theme->setIcon(GridThemeManager::SortAscendingIcon, QIcon(own));
    QCOMPARE(iconColour(theme->getIcon(GridThemeManager::SortAscendingIcon)), QColor(Qt::green));
    theme->setIcon(GridThemeManager::SortAscendingIcon, QIcon());
    QCOMPARE(iconColour(theme->getIcon(GridThemeManager::SortAscendingIcon)), sort);
    theme->setShadeColor(QColor());
}

void tst_GridThemeManager::styleChangeDropsShade()
{
    GridBase grid;
    GridBase::themeManager()->setShadeColor(Qt::red);
    QEvent change(QEvent::StyleChange);
    // sendEvent() delivers at once, so the result can be checked without running the event loop.
    QApplication::sendEvent(&grid, &change);
    QVERIFY(!GridBase::themeManager()->hasShadeColor());
}

// The group colours are worked out in two steps: the shade is lightened to 350 percent first, and
// the dark role is then taken from that lighter colour, not from the shade itself.
void tst_GridThemeManager::groupPaletteFollowsShade()
{
    GridBase grid;
    auto *view = new TestView(&grid);
    view->initialize();
    grid.setRootView(view);
    const QColor shade(200, 40, 40);
    GridBase::themeManager()->setShadeColor(shade);
    const QPalette p = view->options()->groupPalette(0);
    const QColor base = shade.lighter(350);
    QCOMPARE(p.color(QPalette::Dark), base.darker(200));
    QCOMPARE(p.color(QPalette::BrightText), shade.lighter(380));
    QCOMPARE(view->options()->groupsHeaderTextColor(), shade.darker(200));
    GridBase::themeManager()->setShadeColor(QColor());
}

// The manager stays the same object as long as one grid is left. After the last is deleted the old
// pointer must not be used, so it is asked for again below.
void tst_GridThemeManager::livesWithTheGrids()
{
    auto *first = new GridBase;
    auto *second = new GridBase;
    GridThemeManager *theme = GridBase::themeManager();
    theme->setShadeColor(Qt::blue);
    theme->setIcon(GridThemeManager::NewRowIcon, QIcon(QPixmap(4, 4)));
    delete first;
    QCOMPARE(GridBase::themeManager(), theme);
    QVERIFY(theme->hasGrid());
    delete second;

    // A later grid starts from a fresh accent.
    GridBase third;
    QVERIFY(!GridBase::themeManager()->hasShadeColor());
    QVERIFY(GridBase::themeManager()->hasGrid());
}

namespace
{
// Counts paint events without holding them up: returning false lets the widget handle them as
// usual.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
} // namespace

void tst_GridThemeManager::shownGridRepaints()
{
    // The shade reaches the cells only through a repaint of what shows them.
    GridBase grid;
    auto *view = new TestView(&grid);
    view->initialize();
    grid.setRootView(view);
    grid.resize(200, 120);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QWidget *surface = grid.viewport();
    QVERIFY(surface);
    PaintCounter counter;
    surface->installEventFilter(&counter);
    // The first paints of the new window are let through before the count is reset, so that they
    // can't pass for the repaint under test.
    QCoreApplication::processEvents();
    counter.paints = 0;

    GridBase::themeManager()->setShadeColor(QColor(30, 120, 200));
    // A repaint is delivered through the event loop, so the check keeps the loop running until the
    // count rises or the wait times out.
    QTRY_VERIFY(counter.paints > 0);

    counter.paints = 0;
    // Dropping the shade on a style change alters the colours too and has to repaint just as
    // setting it does.
    QEvent change(QEvent::StyleChange);
    QApplication::sendEvent(&grid, &change);
    QTRY_VERIFY(counter.paints > 0);
    QVERIFY(!GridBase::themeManager()->hasShadeColor());
}

QTEST_MAIN(tst_GridThemeManager)
#include "tst_gridthememanager.moc"
