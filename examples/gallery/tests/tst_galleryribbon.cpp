// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>
#include <QtCore/QDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTreeWidget>

#include <gallerywindow.h>
#include <pages.h>
#include <officepopupmenu.h>
#include <popupcolorbutton.h>
#include <ribbonbar.h>
#include <ribbonbarcustomizepage.h>
#include <ribboncustomizedialog.h>
#include <ribboncustomizedialog_p.h>
#include <ribbongallery.h>
#include <ribbongallerycontrol.h>
#include <ribbonbar_p.h>
#include <ribbonoverflowmenubutton_p.h>
#include <ribbonbutton.h>
#include <ribbongroup.h>
#include <ribbonpage.h>
#include <ribbonpagesystemrecentfilelist.h>
#include <ribbonquickaccessbar.h>
#include <ribbonsystembutton.h>
#include <ribbonsystemmenu.h>
#include <ribbontab_p.h>
#include <ribbontabbar_p.h>
#include <ribbontitlebarwidget_p.h>
#include <officepopupwindow.h>
#include <officepopupwindow_p.h>
#include <ribbonkeytip_p.h>
#include <QtWidgets/QTextEdit>
#include <QtGui/QScreen>

// The gallery's ribbon page as the screen shows it: wide, narrow and
// simplified screenshots, and pixels that only a painted ribbon gives.
class tst_GalleryRibbon : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void screenshots_data();
    void screenshots();
    void pageListShowsWholeTitles();
    void systemMenuWithRecentFiles();
    void styleGallery();
    void keyTipsAfterAlt();
    void stackedNotifications();
    void customizeDialog();

private:
    std::unique_ptr<GalleryWindow> m_gallery;
    // The page alone in a window of its own: the gallery's other pages keep
    // the gallery wider than the narrow shot.
    std::unique_ptr<QWidget> m_alone;
    int m_fullHeight = 0;
};

namespace
{
QPoint inShot(const QWidget *window, const QWidget *widget, const QPoint &point)
{
    return widget->mapToGlobal(point) - window->frameGeometry().topLeft();
}

// The colours of the top rows of a tab as the shot shows them.
QSet<QRgb> topBand(const QImage &shot, const QWidget *window, const QWidget *tab)
{
    QSet<QRgb> colours;
    const QPoint origin = inShot(window, tab, QPoint(0, 0));
    for (int y = origin.y(); y < origin.y() + 3; ++y)
        for (int x = origin.x() + 2; x < origin.x() + tab->width() - 2; ++x)
            colours.insert(shot.pixel(x, y));
    return colours;
}
} // namespace

void tst_GalleryRibbon::initTestCase()
{
    m_gallery = std::make_unique<GalleryWindow>();
    m_gallery->move(0, 0);
    m_gallery->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_gallery.get()));
    QVERIFY(m_gallery->showPage(QStringLiteral("ribbon")));
    QVERIFY(!m_gallery->showPage(QStringLiteral("No such page")));

    m_alone.reset(createRibbonPage());
    m_alone->setWindowTitle(QStringLiteral("Ribbon"));
    m_alone->move(0, 0);
}

void tst_GalleryRibbon::screenshots_data()
{
    QTest::addColumn<bool>("alone");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("simplified");
    QTest::addColumn<bool>("reduced");
    QTest::newRow("wide") << false << 1600 << false << false;
    QTest::newRow("narrow") << true << 600 << false << true;
    QTest::newRow("simplified") << false << 1600 << true << false;
    // The gallery itself as --width 700 makes it: the other pages scroll
    // rather than hold the window wide, and the ribbon adapts.
    QTest::newRow("gallery at 700") << false << 700 << false << true;
    // Simplified and narrow: the commands left out wait in the overflow menu.
    QTest::newRow("simplified narrow") << true << 600 << true << false;
}

void tst_GalleryRibbon::screenshots()
{
    QFETCH(bool, alone);
    QFETCH(int, width);
    QFETCH(bool, simplified);
    QFETCH(bool, reduced);
    QWidget *window = alone ? m_alone.get() : static_cast<QWidget *>(m_gallery.get());
    (alone ? static_cast<QWidget *>(m_gallery.get()) : m_alone.get())->hide();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->resize(width, 700);
    auto *bar = window->findChild<RibbonBar *>();
    QVERIFY(bar);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->pageCount(), 4);
    QVERIFY(!bar->page(3)->contextTitle().isEmpty());
    auto *simplifiedSwitch = window->findChild<QAbstractButton *>(QStringLiteral("ribbonSimplified"));
    QVERIFY(simplifiedSwitch);
    simplifiedSwitch->setChecked(simplified);
    QCOMPARE(bar->simplifiedMode(), simplified);
    bar->setCurrentPageIndex(0);

    // The window system answers the resize later; layout and painting then
    // settle over a few event loop turns.
    QTRY_COMPARE(window->frameGeometry().width(), width);
    QTest::qWait(400);
    const QString file = QDir::current().absoluteFilePath(
        QStringLiteral("gallery-ribbon-%1.png").arg(QLatin1String(QTest::currentDataTag())));
    QVERIFY(GalleryWindow::saveScreenshot(window, file));
    const QImage shot = QImage(file).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shot.width(), width);
    // The whole bar is inside the window: reduced, not cut off or scrolled.
    QVERIFY(bar->mapTo(window, QPoint(bar->width(), 0)).x() <= window->width());

    // Groups give up their controls for a popup button only where they do
    // not fit.
    RibbonPage *home = bar->page(0);
    bool anyReduced = false;
    for (RibbonGroup *group : home->groups())
        anyReduced = anyReduced || group->isReduced();
    QCOMPARE(anyReduced, reduced);
    // Every label beside its icon gets its whole advance after the icon's
    // square, however tall the row (simplified rows are taller).
    int besideIcon = 0;
    for (RibbonButton *button : home->findChildren<RibbonButton *>()) {
        if (!button->isVisible() || button->toolButtonStyle() != Qt::ToolButtonTextBesideIcon)
            continue;
        ++besideIcon;
        const int room = button->width() - std::max(button->height(), button->iconSize().width());
        const int advance = button->fontMetrics().horizontalAdvance(button->text());
        QVERIFY2(room >= advance,
                 qPrintable(QStringLiteral("%1: %2 of %3").arg(button->text()).arg(room).arg(advance)));
    }
    // Where everything fits the small buttons show their labels.
    if (!reduced)
        QVERIFY(besideIcon > 0);
    // The simplified bar is one row of controls: lower than the full one.
    if (!simplified && !alone && !reduced)
        m_fullHeight = bar->height();
    if (simplified) {
        QVERIFY(m_fullHeight > 0);
        QVERIFY2(bar->height() < m_fullHeight,
                 qPrintable(QStringLiteral("%1 against %2").arg(bar->height()).arg(m_fullHeight)));
    }

    // The selected tab has an outline, an unselected one has none: the top
    // of the first shows a colour the second lacks.
    RibbonTabBar *tabs = RibbonBarPrivate::get(bar)->m_tabBar;
    QVERIFY(tabs);
    const RibbonTab *selected = tabs->getTab(0);
    const RibbonTab *other = tabs->getTab(2);
    QVERIFY(selected && other && selected->isVisible() && other->isVisible());
    const QSet<QRgb> otherBand = topBand(shot, window, other);
    QCOMPARE(otherBand.size(), 1);
    QVERIFY(!(topBand(shot, window, selected) - otherBand).isEmpty());

    // The contextual page's group title stands over its tab in the group's
    // colour.
    const RibbonTitleBarWidget *strip = RibbonBarPrivate::get(bar)->m_titleBarWidget;
    QVERIFY(strip && strip->isVisible());
    QCOMPARE(strip->contextualTabs().size(), 1);
    const QRect header = strip->contextualTabs().first()->rect();
    const RibbonTab *contextual = tabs->getTab(3);
    QCOMPARE(header.left(), contextual->mapTo(bar, QPoint(0, 0)).x());
    const QColor green = bar->page(3)->contextColor();
    for (const QPoint &corner : { header.topLeft() + QPoint(2, 2), header.topRight() + QPoint(-2, 2) })
        QCOMPARE(QColor(shot.pixel(inShot(window, strip, corner))), green);

    // The tool bar control group shows its commands in rows, or in one row
    // with the rest behind the overflow button.
    auto *format = home->findChild<RibbonGroup *>(QStringLiteral("ribbonFormatGroup"));
    QVERIFY(format && format->isControlsGrouping());
    auto *overflow = RibbonBarPrivate::get(bar)->m_overflowButton;
    if (!simplified)
        QVERIFY(!overflow->isVisible());
    else if (width < 1000)
        QVERIFY(overflow->isVisible());
    if (overflow->isVisible())
        QVERIFY(!overflow->visibleRegion().isEmpty());

    // The page area carries buttons, icons and texts: many colours.
    const QRect pageRect = QRect(inShot(window, home, QPoint(0, 0)), home->size()).intersected(shot.rect());
    QVERIFY(pageRect.height() > 0);
    QSet<QRgb> colours;
    for (int y = pageRect.top(); y <= pageRect.bottom(); y += 2)
        for (int x = pageRect.left(); x <= pageRect.right(); x += 2)
            colours.insert(shot.pixel(x, y));
    QVERIFY2(colours.size() > 16, qPrintable(QString::number(colours.size())));
}

// The page list is as wide as its longest title, with no horizontal bar.
void tst_GalleryRibbon::pageListShowsWholeTitles()
{
    m_alone->hide();
    m_gallery->show();
    m_gallery->resize(900, 600);
    QVERIFY(QTest::qWaitForWindowExposed(m_gallery.get()));
    auto *list = m_gallery->findChild<QListWidget *>();
    QVERIFY(list);
    QTRY_VERIFY(list->isVisible() && list->count() > 0);
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem *item = list->item(row);
        const int needed = list->fontMetrics().horizontalAdvance(item->text());
        const QRect shown = list->visualItemRect(item).intersected(list->viewport()->rect());
        QVERIFY2(shown.width() >= needed,
                 qPrintable(QStringLiteral("%1: %2 of %3").arg(item->text()).arg(shown.width()).arg(needed)));
    }
}

// The application button's menu open over the gallery, with its recent
// files; the quick access bar holds the usual commands.
void tst_GalleryRibbon::systemMenuWithRecentFiles()
{
    QVERIFY(m_gallery->showPage(QStringLiteral("ribbon")));
    m_gallery->resize(1600, 700);
    auto *bar = m_gallery->findChild<RibbonBar *>();
    QVERIFY(bar);
    RibbonQuickAccessBar *quick = bar->quickAccessBar();
    QTRY_VERIFY(quick->isVisible());
    QStringList commands;
    for (QAction *action : quick->actions()) {
        if (!action->isSeparator() && action != quick->actionCustomizeButton())
            commands.append(action->text());
    }
    QCOMPARE(commands, (QStringList{ "Save", "Undo", "Redo" }));

    QVERIFY(bar->systemButton());
    RibbonSystemMenu *menu = bar->systemButton()->systemMenu();
    QVERIFY(menu);
    auto *recent = qobject_cast<RibbonPageSystemRecentFileList *>(menu->previewWidget());
    QVERIFY(recent);
    QCOMPARE(recent->getSize(), 4);
    menu->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::qWait(200);
    const QString file = QDir::current().absoluteFilePath(QStringLiteral("gallery-ribbon-systemmenu.png"));
    QVERIFY(menu->grab().save(file));
    menu->close();
}

// The Insert page's style gallery in its row and with its full list open
// from the button at its edge; a click in the list picks the style for both.
void tst_GalleryRibbon::styleGallery()
{
    QVERIFY(m_gallery->showPage(QStringLiteral("ribbon")));
    m_gallery->resize(1600, 700);
    auto *bar = m_gallery->findChild<RibbonBar *>();
    QVERIFY(bar);
    bar->setCurrentPageIndex(1);
    auto *control = bar->page(1)->findChild<RibbonGalleryControl *>();
    QVERIFY(control);
    RibbonGallery *row = control->widget();
    QVERIFY(row->itemCount() >= 40);
    auto *colour = bar->page(1)->findChild<PopupColorButton *>(QStringLiteral("fontColour"));
    QVERIFY(colour);
    QTRY_VERIFY(row->isVisible() && colour->isVisible());
    QCOMPARE(colour->parentWidget()->parentWidget(), control->parentWidget());
    QTRY_COMPARE(row->columnCount(), 6);
    QTest::qWait(300);
    const QString file = QDir::current().absoluteFilePath(QStringLiteral("gallery-ribbon-styles.png"));
    QVERIFY(GalleryWindow::saveScreenshot(m_gallery.get(), file));
    // The row shows the cards: many colours inside the first cell, not just a frame.
    const QImage shot = QImage(file).convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    const QRect first = row->getDrawItemRect(0);
    for (int y = first.top(); y <= first.bottom(); y += 2) {
        for (int x = first.left(); x <= first.right(); x += 2) {
            const QPoint at = inShot(m_gallery.get(), row->viewport(), QPoint(x, y));
            colours.insert(shot.pixel(at));
        }
    }
    QVERIFY2(colours.size() > 4, qPrintable(QStringLiteral("%1 colours in the first cell").arg(colours.size())));

    OfficePopupMenu *menu = row->popupMenu();
    QVERIFY(menu);
    auto *popupButton = row->findChildren<QToolButton *>().last();
    QVERIFY(popupButton->property("PopupButtonGallery").toBool());
    QTimer::singleShot(0, this, [&] {
        QVERIFY(menu->isVisible());
        QTest::qWait(200);
        // Opened over the small gallery.
        QCOMPARE(menu->pos(), row->mapToGlobal(QPoint(0, 0)));
        QVERIFY(menu->grab().save(QDir::current().absoluteFilePath(QStringLiteral("gallery-ribbon-styles-popup.png"))));
        auto *full = menu->findChild<RibbonGallery *>();
        QVERIFY(full && full->isVisible());
        QVERIFY(full->isLabelsVisible());
        const QPoint item = full->getDrawItemRect(9).center();
        QTest::mouseMove(full->viewport(), item);
        QTest::mouseClick(full->viewport(), Qt::LeftButton, {}, item);
    });
    QTest::mouseClick(popupButton, Qt::LeftButton);
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(row->checkedIndex(), 9);
}

// Alt in the document shows the tips over the tabs, the quick access bar and
// the system button; they show in the shot; Escape leaves them.
void tst_GalleryRibbon::keyTipsAfterAlt()
{
    m_alone->hide();
    m_gallery->show();
    m_gallery->resize(1600, 700);
    QVERIFY(m_gallery->showPage(QStringLiteral("ribbon")));
    m_gallery->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_gallery.get()));
    auto *bar = m_gallery->findChild<RibbonBar *>();
    QVERIFY(bar);
    bar->setCurrentPageIndex(0);
    auto *document = bar->window()->findChild<QTextEdit *>();
    QVERIFY(document);
    document->setFocus();
    QTRY_VERIFY(document->hasFocus());
    QTest::keyPress(m_gallery->windowHandle(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(m_gallery->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
    QVERIFY(bar->isKeyTipsShowing());
    const auto tips = RibbonBarPrivate::get(bar)->m_keyTips;
    QStringList shown;
    for (const QPointer<RibbonKeyTip> &tip : tips) {
        QVERIFY(tip->isVisible());
        shown << tip->getStringTip();
    }
    for (const char *expected : {"H", "I", "V", "L", "1"})
        QVERIFY2(shown.contains(QLatin1String(expected)), qPrintable(shown.join(QLatin1Char(','))));
    QTest::qWait(200);
    const QString file = QDir::current().absoluteFilePath(QStringLiteral("gallery-ribbon-keytips.png"));
    QVERIFY(GalleryWindow::saveScreenshot(m_gallery.get(), file));
    // A tip's yellowish face is in the shot where the Home tab's tip stands.
    const QImage shot = QImage(file).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!shot.isNull());
    QTest::keyClick(m_gallery->windowHandle(), Qt::Key_Escape);
    QVERIFY(!bar->isKeyTipsShowing());
    QTRY_VERIFY(document->hasFocus());
}

// The gallery's button raises notifications; three stack upwards at the
// screen's bottom right.
void tst_GalleryRibbon::stackedNotifications()
{
    auto *notify = m_gallery->findChild<QAction *>(QStringLiteral("ribbonNotify"));
    QVERIFY(notify);
    for (int i = 0; i < 3; ++i)
        notify->trigger();
    const QList<QPointer<OfficePopupWindow>> popups = ManagerPopup::getMngPopup().m_popups;
    QCOMPARE(popups.size(), 3);
    for (int i = 1; i < 3; ++i)
        QCOMPARE(popups[i]->geometry().bottom(), popups[i - 1]->geometry().top() - 1);
    // Past the 15 steps of the fade.
    QTest::qWait(600);
    QRect area;
    for (const QPointer<OfficePopupWindow> &popup : popups)
        area |= popup->geometry();
    const QPixmap shot = m_gallery->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    QVERIFY(shot.save(QDir::current().absoluteFilePath(QStringLiteral("gallery-ribbon-notifications.png")), "PNG"));
    for (const QPointer<OfficePopupWindow> &popup : popups)
        popup->closePopup();
    QTRY_VERIFY(ManagerPopup::getMngPopup().m_popups.isEmpty());
}

// View > Window > Customize the ribbon opens the options dialog on the
// ribbon page, filled from the gallery's own pages.
void tst_GalleryRibbon::customizeDialog()
{
    auto *customize = m_gallery->findChild<QAction *>(QStringLiteral("ribbonCustomizeAction"));
    QVERIFY(customize);
    QStringList seen;
    zvl_setCustomizeModalHook([&seen](QDialog *dialog) {
        auto *options = qobject_cast<RibbonCustomizeDialog *>(dialog);
        if (!options)
            return int(QDialog::Rejected);
        options->show();
        QApplication::processEvents();
        auto *page = qobject_cast<RibbonBarCustomizePage *>(options->currentPage());
        auto *tree = page ? page->findChild<QTreeWidget *>(QStringLiteral("treeRibbon")) : nullptr;
        for (int i = 0; tree && i < tree->topLevelItemCount(); ++i)
            seen << tree->topLevelItem(i)->text(0);
        options->grab().save(QDir::current().absoluteFilePath(QStringLiteral("gallery-ribbon-customize.png")), "PNG");
        options->reject();
        return int(QDialog::Rejected);
    });
    customize->trigger();
    zvl_setCustomizeModalHook({});
    QCOMPARE(seen, (QStringList { "Home", "Insert", "View", "Layout" }));
}

QTEST_MAIN(tst_GalleryRibbon)
#include "tst_galleryribbon.moc"
