// SPDX-License-Identifier: MIT
// The gallery's navigation page as shown at three widths; run at scale 1 and,
// as a second test, at scale 2. With ZVL_SAVE_PNG set the pictures are saved
// there to be looked at.
#include "pages.h"

#include <navigationbackstagemenu.h>
#include <navigationbar.h>
#include <navigationmainwindow.h>
#include <navigationmenu.h>
#include <navigationsidepane.h>
#include <navigationtoolbutton.h>

#include <QtCore/qdir.h>
#include <QtCore/qpropertyanimation.h>
#include <QtGui/qimage.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qstatusbar.h>

#include <memory>

namespace
{
// Drives the navigation page in two ways and saves pictures of it on request. The width test lays
// the bar out in several sizes, directions and positions, then checks each button's place, mode
// and drawing. The pane test opens the menus and the help pane one after another in a single
// window, so each step starts from the state the last one left. Animations are not waited for but
// moved to their end, and visibility is checked after that.
void save(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("ZVL_SAVE_PNG");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(
            QStringLiteral("gallerynavigation-%1-x%2.png").arg(name).arg(image.devicePixelRatio())));
}

// Pixels of `rect` (device-independent) that differ from the bar's ground.
int ink(const QImage &image, const QRect &rect, const QColor &ground)
{
    const qreal scale = image.devicePixelRatio();
    const QRect r = QRect(rect.topLeft() * scale, rect.size() * scale).intersected(image.rect());
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The three channel differences are added, and the sum must pass 60. On a white
            // ground, (235, 235, 235) gives exactly 60 and does not count, while (234, 235, 235)
            // gives 61 and does.
            count += qAbs(c.red() - ground.red()) + qAbs(c.green() - ground.green()) + qAbs(c.blue() - ground.blue())
                             > 60
                         ? 1
                         : 0;
        }
    }
    return count;
}
} // namespace

class tst_GalleryNavigation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void widths_data();
    void widths();
    void panes_data();
    void panes();
};

void tst_GalleryNavigation::widths_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("rtl");
    QTest::addColumn<bool>("left");
    // The values are width, menu, rtl and left, in the order of the columns above.
    QTest::newRow("wide") << 1300 << true << false << false;
    QTest::newRow("medium") << 760 << true << false << false;
    QTest::newRow("narrow") << 420 << true << false << false;
    QTest::newRow("narrow popup") << 420 << false << false << false;
    QTest::newRow("medium rtl") << 760 << true << true << false;
    QTest::newRow("left side") << 760 << true << false << true;
}

void tst_GalleryNavigation::widths()
{
    QFETCH(int, width);
    QFETCH(bool, menu);
    QFETCH(bool, rtl);
    QFETCH(bool, left);
    std::unique_ptr<QWidget> page(createNavigationPage());
    // Looked up by object name, as are the other controls, so renaming one on the page breaks this
    // test.
    page->findChild<QCheckBox *>(QStringLiteral("overflowMenu"))->setChecked(menu);
    if (left)
        page->findChild<QComboBox *>(QStringLiteral("barSide"))->setCurrentIndex(2);
    page->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    page->resize(width, 420);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    auto *window = page->findChild<NavigationMainWindow *>(QStringLiteral("navigationWindow"));
    NavigationBar *bar = window->navigationBar();
    if (left) {
        // Retried because the layout may still be settling after the window is exposed. On the
        // left side the bar runs down to the status bar, and the 50 pixels become its width
        // instead of its height.
        QTRY_COMPARE(bar->height(), window->height() - window->statusBar()->height());
        QCOMPARE(bar->width(), 50);
        QCOMPARE(bar->orientation(), Qt::Vertical);
    } else {
        QTRY_COMPARE(bar->width(), window->width());
        QCOMPARE(bar->height(), 50);
    }

    const QImage image = page->grab().toImage();
    // The parts join to names such as 760-rtl, 420-popup or 760-left, so no two rows write the
    // same picture.
    save(image, QStringLiteral("%1%2%3%4").arg(width).arg(menu ? "" : "-popup", rtl ? "-rtl" : "", left ? "-left" : ""));
    const QImage barImage = bar->grab().toImage();
    const QColor ground = bar->palette().color(QPalette::Base);

    // Every button of the bar lies inside it, draws something, and none
    // overlaps another; in Menu mode what does not fit is behind the
    // overflow button.
    QList<QRect> placed;
    int behind = 0;
    for (int i = 0; i < bar->buttonCount(); ++i) {
        NavigationToolButton *button = bar->buttonByIndex(i);
        // A button that has another parent or is hidden counts as moved to the overflow. Its
        // geometry would not be in the bar's coordinates, so the loop goes on before using it.
        if (button->parentWidget() != bar || button->isHidden()) {
            QVERIFY(menu);
            QCOMPARE(button->getExpandingMode(), Zarvel::Popup);
            ++behind;
            continue;
        }
        const QRect geometry = button->geometry();
        // Without an overflow menu the last buttons may lie past the end.
        const bool inside = bar->rect().contains(geometry);
        QVERIFY2(inside || !menu, qPrintable(QString::number(i)));
        // Neighbours may touch: a button covering columns 0 to 49 does not intersect one that
        // starts at 50.
        for (const QRect &other : std::as_const(placed))
            QVERIFY(!other.intersects(geometry));
        placed << geometry;
        // The picture ends at the bar's edge, so a button reaching past it is not checked for
        // drawing.
        if (inside)
            QVERIFY2(ink(barImage, geometry, ground) > 0, qPrintable(QStringLiteral("button %1 is blank").arg(i)));
    }
    if (width >= 1300)
        QCOMPARE(behind, 0);
    // The left row is 760 wide, but a vertical bar has only the page's height of 420 at most for
    // its buttons, so some must overflow there as well.
    if ((width <= 420 && menu) || left)
        QVERIFY(behind > 0);
    // Narrower means smaller modes: the wide page shows its buttons in full.
    if (width >= 1300) {
        for (int i = 0; i < bar->buttonCount(); ++i)
            QCOMPARE(bar->buttonByIndex(i)->getExpandingMode(), Zarvel::Expanded);
    }
}

void tst_GalleryNavigation::panes_data()
{
    QTest::addColumn<bool>("rtl");
    QTest::newRow("left to right") << false;
    QTest::newRow("right to left") << true;
}

// The main menu with its backstage sub-menu, the backstage menu and the help
// pane, each opened by its bar button, run to the end of its animations.
void tst_GalleryNavigation::panes()
{
    QFETCH(bool, rtl);
    std::unique_ptr<QWidget> page(createNavigationPage());
    page->setLayoutDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    page->resize(1300, 560);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    auto *window = page->findChild<NavigationMainWindow *>(QStringLiteral("navigationWindow"));
    NavigationBar *bar = window->navigationBar();
    // Setting the time to the total duration puts an animation in its end state at once. Just the
    // pane's direct children are searched, so each menu has to be settled by its own call.
    const auto settle = [](QWidget *pane) {
        const auto animations = pane->findChildren<QPropertyAnimation *>(Qt::FindDirectChildrenOnly);
        for (QPropertyAnimation *animation : animations)
            animation->setCurrentTime(animation->totalDuration());
    };
    const QString suffix = rtl ? QStringLiteral("-rtl") : QString();

    auto *mainMenu = window->findChild<NavigationMainMenu *>(QStringLiteral("mainMenu"));
    auto *share = window->findChild<NavigationBackstageMenu *>(QStringLiteral("shareMenu"));
    auto *accounts = window->findChild<NavigationBackstageMenu *>(QStringLiteral("backstageMenu"));
    auto *help = window->findChild<NavigationSidePane *>(QStringLiteral("helpPane"));
    QVERIFY(mainMenu && share && accounts && help);

    bar->setCurrentMenu(mainMenu);
    settle(mainMenu);
    // The tile is picked by its position, the third one found, and the check below confirms that
    // it carries the share menu before it is clicked.
    auto *shareTile = qobject_cast<NavigationMainMenuItem *>(mainMenu->findChildren<NavigationMainMenuItem *>().at(2));
    QVERIFY(shareTile != nullptr && shareTile->menu() == share);
    shareTile->click();
    settle(share);
    // Opening the sub-menu must leave the main menu on show.
    QVERIFY(mainMenu->isVisible() && share->isVisible());
    QVERIFY(window->rect().contains(mainMenu->geometry()));
    QVERIFY(window->rect().contains(share->geometry()));
    // bottom() is the last row inside a rectangle, so the sub-menu starts on the next one: a main
    // menu covering rows 0 to 199 puts it at 200.
    QCOMPARE(share->y(), mainMenu->geometry().bottom() + 1);
    save(page->grab().toImage(), QStringLiteral("mainmenu") + suffix);
    // The tiles' colours show: the Share tile's orange.
    const QImage tiles = mainMenu->grab().toImage();
    const qreal scale = tiles.devicePixelRatio();
    // The point is mapped into the menu first and scaled afterwards, because the picture is in
    // device pixels; for a tile at the menu's origin, scale 2 reads (180, 60).
    const QPoint inTile = (shareTile->mapTo(mainMenu, QPoint(90, 30)) * scale);
    QCOMPARE(tiles.pixelColor(inTile), QColor(202, 80, 16));

    bar->setCurrentMenu(accounts);
    settle(accounts);
    // Both menus left open by the step before are brought to the end of their closing animations
    // too, since the next check expects them hidden.
    settle(mainMenu);
    settle(share);
    QVERIFY(!mainMenu->isVisible() && !share->isVisible());
    QVERIFY(accounts->isVisible());
    QVERIFY(window->rect().contains(accounts->geometry()));
    save(page->grab().toImage(), QStringLiteral("backstage") + suffix);
    // The group titles, built while the menu was hidden, show with it.
    int titles = 0;
    const auto children = accounts->findChildren<QWidget *>();
    for (QWidget *child : children) {
        // Comparing meta-objects finds plain QWidgets and subclasses without Q_OBJECT, but not
        // labels or buttons, which have meta-objects of their own. The focus policy then separates
        // the titles from plain containers.
        if (child->metaObject() == &QWidget::staticMetaObject && child->focusPolicy() == Qt::StrongFocus)
            titles += child->isVisible() ? 1 : 0;
    }
    QCOMPARE(titles, 2);

    bar->setCurrentMenu(nullptr);
    settle(accounts);
    // The test places the pane itself, over the window's full height. In a window 1300 wide, a
    // hint of 300 puts it at x 1000, or at 0 from right to left, and the alignment names the same
    // side.
    help->setGeometry(rtl ? QRect(0, 0, help->sizeHint().width(), window->height())
                          : QRect(window->width() - help->sizeHint().width(), 0, help->sizeHint().width(),
                                  window->height()));
    help->setAlignment(rtl ? Qt::AlignLeft : Qt::AlignRight);
    help->setCaption(QStringLiteral("Help"));
    help->showPanel();
    settle(help);
    QVERIFY(help->isVisible());
    QVERIFY(help->widget() != nullptr && help->widget()->isVisible());
    save(page->grab().toImage(), QStringLiteral("helppane") + suffix);
    // No settle follows, so the pane must already be hidden when the click returns.
    help->findChild<NavigationCloseButton *>()->click();
    QVERIFY(!help->isVisible());
}

QTEST_MAIN(tst_GalleryNavigation)
#include "tst_gallerynavigation.moc"
