// SPDX-License-Identifier: MIT
// Tool tips inside the ribbon: a rich tip with title, text, shortcut and icon
// below the ribbon for its commands; Qt's plain tip elsewhere; none at all in
// the system menu.
#include <QtTest/qtest.h>

#include "../shared/samplewindow.h"

#include <ribbonsystemmenu.h>
#include <ribbontooltipmanager_p.h>
#include <tooltip.h>

#include <QtGui/qevent.h>
#include <QtWidgets/qdialog.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qtooltip.h>

class tst_RibbonToolTips : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commandTip_data();
    void commandTip();
    void plainTipOutsideRibbon();
    void systemMenuSwallows();
};

namespace
{
bool showActive(sample::Window &w)
{
    w.window.resize(1400, 600);
    w.window.show();
    w.window.activateWindow();
    return QTest::qWaitForWindowActive(&w.window);
}

QToolButton *buttonIn(RibbonGroup *group, const QString &text)
{
    const QList<QToolButton *> buttons = group->findChildren<QToolButton *>();
    for (QToolButton *button : buttons) {
        if (button->defaultAction() != nullptr && button->defaultAction()->text() == text)
            return button;
    }
    return nullptr;
}

// Sends what the window system sends when the mouse rests; true when someone
// took it before the widget.
bool requestTip(QWidget *widget, const QPoint &local = QPoint(3, 3))
{
    QHelpEvent help(QEvent::ToolTip, local, widget->mapToGlobal(local));
    help.ignore();
    return QCoreApplication::sendEvent(widget, &help) && help.isAccepted();
}
} // namespace

void tst_RibbonToolTips::commandTip_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("title with shortcut") << "Cut" << "Paste from clipboard" << "Ctrl+V" << "Cut (Ctrl+V)"
                                         << "Paste from clipboard";
    QTest::newRow("text equals tip: shortcut into text") << "Copy" << "Copy" << "Ctrl+C" << ""
                                                         << "Copy (Ctrl+C)";
    QTest::newRow("two shortcuts") << "Cut" << "Cut it" << "Ctrl+X; Shift+Del" << "Cut (Ctrl+X, Shift+Del)"
                                   << "Cut it";
    QTest::newRow("no shortcut") << "Find" << "Find text" << "" << "Find" << "Find text";
}

void tst_RibbonToolTips::commandTip()
{
    QFETCH(QString, command);
    QFETCH(QString, toolTip);
    QFETCH(QString, shortcut);
    QFETCH(QString, title);
    QFETCH(QString, text);

    sample::Window w;
    QVERIFY(showActive(w));
    QToolButton *button = nullptr;
    for (int g = 0; g < w.page(0)->groupCount() && button == nullptr; ++g)
        button = buttonIn(w.group(0, g), command);
    QVERIFY(button);
    QAction *action = button->defaultAction();
    action->setToolTip(toolTip);
    QList<QKeySequence> keys;
    for (const QString &key : shortcut.split(QLatin1String("; "), Qt::SkipEmptyParts))
        keys << QKeySequence(key);
    action->setShortcuts(keys);

    QVERIFY(requestTip(button));
    ToolTip *tip = ToolTip::instance();
    QVERIFY(tip);
    QCOMPARE(tip->title(), title);
    QCOMPARE(tip->text(), text);
    QCOMPARE(tip->icon().isNull(), false);

    // Left-aligned with the control's column in the group, just below the page.
    const RibbonToolTipContent content = RibbonToolTipManager::toolTipContent(button->mapToGlobal(QPoint(3, 3)), button);
    RibbonPage *page = w.page(0);
    QWidget *column = button;
    while (column->parentWidget() != nullptr && qobject_cast<RibbonGroup *>(column->parentWidget()) == nullptr)
        column = column->parentWidget();
    QCOMPARE(content.position.x(), column->mapToGlobal(QPoint(0, 0)).x());
    QCOMPARE(content.position.y(), page->mapToGlobal(QPoint(0, page->height() - 1)).y() + 2);
    QTRY_VERIFY(tip->isVisible());
    ToolTip::hideToolTip();
}

// A widget in a dialog (even one the ribbon's window owns) and a plain label
// in the tab row get Qt's own tool tip.
void tst_RibbonToolTips::plainTipOutsideRibbon()
{
    sample::Window w;
    QVERIFY(showActive(w));

    QDialog dialog(&w.window);
    auto *inDialog = new QToolButton(&dialog);
    inDialog->setText(QStringLiteral("Apply"));
    inDialog->setToolTip(QStringLiteral("Apply the changes"));
    dialog.show();
    QCOMPARE(RibbonToolTipManager::toolTipContent(QPoint(), inDialog).kind, RibbonToolTipContent::PlainTip);
    requestTip(inDialog);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Apply the changes"));
    QToolTip::hideText();

    auto *label = new QLabel(QStringLiteral("Note"), w.bar);
    label->setToolTip(QStringLiteral("A note"));
    label->show();
    QCOMPARE(RibbonToolTipManager::toolTipContent(QPoint(), label).kind, RibbonToolTipContent::Empty);
    QVERIFY(!requestTip(label));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("A note"));
    QToolTip::hideText();
}

void tst_RibbonToolTips::systemMenuSwallows()
{
    sample::Window w;
    QVERIFY(showActive(w));
    RibbonSystemMenu menu(w.bar);
    auto *button = new QToolButton(&menu);
    button->setText(QStringLiteral("Options"));
    button->setToolTip(QStringLiteral("Open the options"));
    QToolTip::hideText();
    QCOMPARE(RibbonToolTipManager::toolTipContent(QPoint(), button).kind, RibbonToolTipContent::Swallowed);
    QVERIFY(requestTip(button));
    QCoreApplication::processEvents();
    QVERIFY(QToolTip::text().isEmpty());
}

QTEST_MAIN(tst_RibbonToolTips)
#include "tst_ribbontooltips.moc"
