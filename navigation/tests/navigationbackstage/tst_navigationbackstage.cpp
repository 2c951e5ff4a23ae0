// SPDX-License-Identifier: MIT
#include <navigationbackstagemenu.h>
#include <navigationbar.h>
#include <navigationmainwindow.h>
#include <navigationtestwindow.h>

#include <QtCore/qpointer.h>
#include <QtCore/qpropertyanimation.h>
#include <QtTest/qtest.h>

namespace {

struct Window
{
    NavigationMainWindow window;
    NavigationBar *bar;
    Window() : bar(showNavigationWindow(&window, QSize(900, 600))) { }
};

// The group titles: the widgets of the row that are not items.
QList<QWidget *> titles(NavigationBackstageMenu *menu)
{
    QList<QWidget *> result;
    const auto widgets = menu->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->focusPolicy() == Qt::StrongFocus && qobject_cast<NavigationMenuItem *>(widget) == nullptr
            && widget->metaObject() == &QWidget::staticMetaObject)
            result.append(widget);
    }
    std::sort(result.begin(), result.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
    return result;
}

} // namespace

class tst_NavigationBackstage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void groupsFormColumns();
    void sizeHints();
    void sameNameKeepsGroups();
    void itemsDeletedWhileShown();
    void titlesReadable();
};

void tst_NavigationBackstage::groupsFormColumns()
{
    Window w;
    auto *menu = new NavigationBackstageMenu(w.bar);
    NavigationBackstageMenuItem *first = menu->addItem(QStringLiteral("x"), QIcon(), QStringLiteral("first"));
    NavigationBackstageMenuItem *second = menu->addItem(QStringLiteral("y"), QIcon(), QStringLiteral("second item"));
    NavigationBackstageMenuItem *third = menu->addItem(QStringLiteral("x"), QIcon(), QStringLiteral("a longer third"));
    w.bar->setCurrentMenu(menu);
    QCOMPARE(titles(menu).size(), 2);
    // Columns: x holds the first and the third, y the second.
    QCOMPARE(first->x(), third->x());
    QVERIFY(second->x() > third->x() + third->width());
    QCOMPARE(third->y(), first->y() + first->height());
    QCOMPARE(first->height(), 50);
    QCOMPARE(second->height(), 50);
    // An item is as wide as its column: the widest of title and items.
    QCOMPARE(first->width(), third->width());
    QCOMPARE(first->width(), qMax(third->sizeHint().width(), titles(menu).at(0)->sizeHint().width()));
    // The first title sits at the row's margins, its items 13 pixels under it.
    const QWidget *title = titles(menu).at(0);
    QCOMPARE(title->pos(), QPoint(25, 13));
    QCOMPARE(first->y(), title->geometry().bottom() + 1 + 13);
    QCOMPARE(second->x(), first->x() + first->width() + 10);
    QCOMPARE(title->font().pointSize(), 13);
    QVERIFY(title->font().bold());
}

void tst_NavigationBackstage::sizeHints()
{
    Window w;
    NavigationBackstageMenu menu(w.bar);
    NavigationBackstageMenuItem *item = menu.addItem(QStringLiteral("g"), QIcon(), QStringLiteral("text"));
    QCOMPARE(item->sizeHint(), QSize(50 + item->fontMetrics().boundingRect(QStringLiteral("text")).width() + 2, 50));
    // One column: the row's hint is 150 plus the column along, at least 150
    // across, plus the margins; the menu adds its 6-pixel shadow across.
    const int columnWidth = item->width();
    const int columnHeight = item->geometry().bottom() + 1 - 13;
    const QSize barHint(150 + columnWidth + 50, qMax(150, columnHeight) + 26);
    QCOMPARE(menu.sizeHint(), barHint + QSize(0, 6));
    menu.setOrientation(Qt::Vertical);
    QCOMPARE(menu.sizeHint().width(), qMax(150, item->width()) + 50 + 6);
}

void tst_NavigationBackstage::sameNameKeepsGroups()
{
    Window w;
    NavigationBackstageMenu menu(w.bar);
    NavigationBackstageMenuItem *item = menu.addItem(QStringLiteral("g"), QIcon(), QStringLiteral("text"));
    QPointer<QWidget> group = titles(&menu).value(0);
    QVERIFY(group != nullptr);
    item->setGroupName(QStringLiteral("g"));
    QCOMPARE(titles(&menu).value(0), group.data());
    item->setGroupName(QStringLiteral("h"));
    QVERIFY(group.isNull());
    QCOMPARE(item->groupName(), QStringLiteral("h"));
}

void tst_NavigationBackstage::itemsDeletedWhileShown()
{
    Window w;
    auto *menu = new NavigationBackstageMenu(w.bar);
    QAction *a = menu->addAction(QStringLiteral("x"), QIcon(), QStringLiteral("a"));
    menu->addAction(QStringLiteral("y"), QIcon(), QStringLiteral("b"));
    NavigationBackstageMenuItem *c = menu->addItem(QStringLiteral("x"), QIcon(), QStringLiteral("c"));
    w.bar->setCurrentMenu(menu);
    // The host deletes an action, then an item itself; the columns drop them
    // and an emptied group goes.
    delete a;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(titles(menu).size(), 2);
    QCOMPARE(c->pos(), QPoint(25, titles(menu).at(0)->geometry().bottom() + 1 + 13));
    delete c;
    QCOMPARE(titles(menu).size(), 1);
    menu->resize(menu->width() - 10, menu->height());
    (void)menu->sizeHint();
    // An item whose click removes its own action while the menu closes.
    NavigationBackstageMenuItem *d = menu->addItem(QStringLiteral("z"), QIcon(), QStringLiteral("d"));
    menu->setAutoClose(true);
    QAction *action = d->defaultAction();
    QObject::connect(action, &QAction::triggered, menu, [menu, action] { menu->removeAction(action); });
    QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!menu->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(titles(menu).size(), 1);
    delete menu;
}

// With the application's default palette a title stands out from the menu
// behind it: its strongest pixel differs clearly in lightness.
void tst_NavigationBackstage::titlesReadable()
{
    Window w;
    auto *menu = new NavigationBackstageMenu(w.bar);
    menu->addItem(QStringLiteral("Group title"), QIcon(), QStringLiteral("item"));
    w.bar->setCurrentMenu(menu);
    const auto animations = menu->findChildren<QAbstractAnimation *>();
    for (QAbstractAnimation *animation : animations)
        animation->setCurrentTime(animation->totalDuration());
    QWidget *title = titles(menu).value(0);
    QVERIFY(title != nullptr);
    const QImage image = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect area = QRect(title->mapTo(menu, QPoint(0, 0)), title->size()).intersected(image.rect());
    QVERIFY(!area.isEmpty());
    const int background = qGray(menu->backgroundColor().rgb());
    int strongest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = qMax(strongest, qAbs(qGray(image.pixel(x, y)) - background));
    }
    QVERIFY2(strongest >= 100, qPrintable(QStringLiteral("contrast %1").arg(strongest)));
}

QTEST_MAIN(tst_NavigationBackstage)
#include "tst_navigationbackstage.moc"
