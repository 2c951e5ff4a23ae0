// SPDX-License-Identifier: MIT
// Changes a host makes to a ribbon already on screen: each must show once the
// batch of changes is done, without waiting for the next resize.
#include <QtTest/qtest.h>

#include "../shared/samplewindow.h"

#include <ribbonprogressbar.h>
#include <ribbontab_p.h>
#include <ribbontitlebarwidget_p.h>

#include <QtWidgets/qlabel.h>

class tst_RibbonMutation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void changeWhileShown_data();
    void changeWhileShown();
    void contextualHeader();
    void progressBarHidden();
    void actionIntoOpenPopup();
};

namespace
{
const QString longText = QStringLiteral("A much longer command text than before");

void showAt(sample::Window &w, int width)
{
    w.window.resize(width, 500);
    w.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QCoreApplication::processEvents();
}
} // namespace

void tst_RibbonMutation::changeWhileShown_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("long text on a small button's action") << QStringLiteral("small text");
    QTest::newRow("long text on a large button's action") << QStringLiteral("large text");
    QTest::newRow("long label of a hosted widget's action") << QStringLiteral("hosted action text");
    QTest::newRow("long text of a hosted label") << QStringLiteral("hosted label");
    QTest::newRow("action added with a style") << QStringLiteral("styled action");
    QTest::newRow("several texts in a row") << QStringLiteral("batch");
}

// After the change and one pass of the event loop, every control is as wide
// as it asks to be and the groups stand side by side.
void tst_RibbonMutation::changeWhileShown()
{
    QFETCH(QString, change);
    sample::Window w;
    showAt(w, 1600);
    RibbonPage *page = w.page(0);
    QVERIFY2(sample::layoutFault(page).isEmpty(), qPrintable(sample::layoutFault(page)));
    RibbonGroup *clipboard = w.group(0, 0);
    RibbonGroup *font = w.group(0, 1);
    RibbonControl *grown = nullptr;

    if (change == QLatin1String("small text")) {
        QAction *cut = clipboard->actions().at(1);
        cut->setText(longText);
        grown = clipboard->controlByAction(cut);
    } else if (change == QLatin1String("large text")) {
        QAction *paste = clipboard->actions().at(0);
        paste->setText(longText);
        grown = clipboard->controlByAction(paste);
    } else if (change == QLatin1String("hosted action text")) {
        QAction *size = font->actions().at(1);
        size->setText(longText);
        grown = font->controlByAction(size);
    } else if (change == QLatin1String("hosted label")) {
        auto *label = new QLabel(QStringLiteral("x"));
        QAction *action = font->addWidget(label);
        QCoreApplication::processEvents();
        label->setText(longText);
        grown = font->controlByAction(action);
    } else if (change == QLatin1String("styled action")) {
        auto *action = new QAction(sample::icon(7), QStringLiteral("Styled beside its icon"), clipboard);
        clipboard->addAction(action, Qt::ToolButtonTextBesideIcon);
        grown = clipboard->controlByAction(action);
    } else {
        const QList<QAction *> actions = clipboard->actions();
        for (QAction *action : actions)
            action->setText(longText + action->text());
        grown = clipboard->controlByAction(actions.at(2));
    }
    QVERIFY(grown);
    // A hosted widget's new size reaches the ribbon through posted events.
    QTRY_VERIFY2(sample::layoutFault(page).isEmpty(), qPrintable(sample::layoutFault(page)));
    QVERIFY(grown->isVisible());
    const int wanted = RibbonControl::getBoundedSizeHint(grown).width();
    QVERIFY2(grown->width() >= wanted, qPrintable(QStringLiteral("%1 < %2").arg(grown->width()).arg(wanted)));
    for (RibbonGroup *group : page->groups())
        QCOMPARE(group->width(), group->sizeHint().width());
}

// A contextual page given its header while shown: the header appears with
// its whole title at once.
void tst_RibbonMutation::contextualHeader()
{
    sample::Window w;
    showAt(w, 1400);
    RibbonPage *table = w.bar->addPage(QStringLiteral("Design"));
    sample::fillPage(table, 4);
    QCoreApplication::processEvents();
    const QString title = QStringLiteral("Table Tools");
    table->setContextTitle(title);
    table->setContextColor(Zarvel::ContextColorGreen);
    QCoreApplication::processEvents();

    RibbonTitleBarWidget *strip = RibbonBarPrivate::get(w.bar)->m_titleBarWidget;
    QVERIFY(strip);
    QCOMPARE(strip->contextualTabs().size(), 1);
    const ContextualTab *header = strip->contextualTabs().constFirst();
    QCOMPARE(header->title(), title);
    const int needed = QFontMetrics(header->font()).horizontalAdvance(title);
    QVERIFY2(header->rect().width() >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(header->rect().width()).arg(needed)));
}

// The ribbon gives back the progress bar's room when the host hides it, and
// takes it again when the bar shows.
void tst_RibbonMutation::progressBarHidden()
{
    sample::Window w;
    showAt(w, 1000);
    const int without = w.bar->height();
    RibbonProgressBar *bar = w.bar->progressBar();
    QCoreApplication::processEvents();
    QTRY_COMPARE(w.bar->height(), without + bar->sizeHint().height());
    bar->hide();
    QCoreApplication::processEvents();
    QTRY_COMPARE(w.bar->height(), without);
    QCOMPARE(w.bar->sizeHint().height(), without);
    bar->show();
    QTRY_COMPARE(w.bar->height(), without + bar->sizeHint().height());
}

// The open popup of a reduced group grows with an action added to it.
void tst_RibbonMutation::actionIntoOpenPopup()
{
    sample::Window w;
    showAt(w, 300);
    RibbonGroup *reduced = w.group(0, 1);
    QVERIFY(reduced->isReduced());
    RibbonGroupPopup *popup = RibbonGroupPrivate::get(reduced)->groupPopup();
    popup->popup(reduced->mapToGlobal(QPoint(0, reduced->height())));
    QTRY_VERIFY(popup->isVisible());
    const QSize before = popup->size();

    QAction *added = reduced->addAction(sample::icon(9), QStringLiteral("Go To"), Qt::ToolButtonTextUnderIcon);
    QCoreApplication::processEvents();
    RibbonControl *control = reduced->controlByAction(added);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), popup);
    QVERIFY(control->isVisible());
    QVERIFY(popup->width() > before.width());
    QCOMPARE(popup->size(), popup->sizeHint());
    QVERIFY(popup->rect().contains(control->geometry()));
    QVERIFY2(sample::layoutFault(w.page(0)).isEmpty(), qPrintable(sample::layoutFault(w.page(0))));
}

QTEST_MAIN(tst_RibbonMutation)
#include "tst_ribbonmutation.moc"
