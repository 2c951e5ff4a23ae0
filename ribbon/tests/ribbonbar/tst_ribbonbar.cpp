// SPDX-License-Identifier: MIT
#include <QtTest/QtTest>

#include <ribbonbar.h>
#include <ribbonbar_p.h>
#include <ribbonpage.h>
#include <ribbonpage_p.h>

class tst_RibbonBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageOrder();
};

// Pages are kept in tab order and the first one becomes current.
void tst_RibbonBar::pageOrder()
{
    RibbonBar bar;
    RibbonPage *home = bar.addPage(QStringLiteral("Home"));
    RibbonPage *view = bar.addPage(QStringLiteral("View"));
    RibbonPage *first = bar.insertPage(0, QStringLiteral("File"));
    QCOMPARE(bar.pageCount(), 3);
    QCOMPARE(bar.pages(), (QList<RibbonPage *>{ first, home, view }));
    QCOMPARE(bar.pageIndex(view), 2);
    QCOMPARE(home->ribbonBar(), &bar);
    QCOMPARE(home->title(), QStringLiteral("Home"));
    QCOMPARE(bar.currentPage(), home);
}

QTEST_MAIN(tst_RibbonBar)
#include "tst_ribbonbar.moc"
