// SPDX-License-Identifier: MIT
// Tool tips inside the ribbon: a rich tip with title, text, shortcut and icon
// below the ribbon for its commands; Qt's plain tip elsewhere; none at all in
// the system menu. A gallery describes the item under the pointer.
#include <QtTest/qtest.h>

#include "../shared/samplewindow.h"

#include <ribbongallery.h>
#include <ribbongallerycontrol.h>
#include <ribbonsystemmenu.h>
#include <ribbontooltipmanager_p.h>
#include <tooltip.h>

#include <QtGui/qevent.h>
#include <QtWidgets/qdialog.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qtooltip.h>

// Each private slot is a test with a sample window of its own. The tips themselves are shared by
// the whole application, so tests that leave one showing hide it before they end.
class tst_RibbonToolTips : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void commandTip_data();
    void commandTip();
    void plainTipOutsideRibbon();
    void systemMenuSwallows();
    void galleryTip();
    void galleryDeletedWhileTipShows();
};

namespace
{
// Activation is asynchronous, so this waits for it and returns the outcome. The caller wraps it in
// QVERIFY, which can only end the function it stands in.
bool showActive(sample::Window &w)
{
    w.window.resize(1400, 600);
    w.window.show();
    w.window.activateWindow();
    return QTest::qWaitForWindowActive(&w.window);
}

// Matches the text of the default action rather than of the button, and gives null when the group
// has no such command. Callers go through the groups until one answers.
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
    // A new event starts out accepted. Without this, isAccepted() below would be true even if
    // nobody had touched it.
    help.ignore();
    return QCoreApplication::sendEvent(widget, &help) && help.isAccepted();
}

// A page of its own holding one gallery of twelve items, each with its own tip.
struct GalleryPage
{
    RibbonGalleryGroup items;
    RibbonPage *page = nullptr;
    RibbonGalleryControl *control = nullptr;
    RibbonGallery *gallery = nullptr;

    explicit GalleryPage(sample::Window &w)
    {
        for (int i = 0; i < 12; ++i) {
            QPixmap swatch(32, 32);
            // Steps the hue by 30 degrees, from 0 to 330, so the twelve swatches differ in colour.
            swatch.fill(QColor::fromHsv(i * 30, 200, 220));
            items.addItem(QStringLiteral("Style %1").arg(i), swatch)
                ->setToolTip(QStringLiteral("Apply style %1").arg(i));
        }
        page = w.bar->addPage(QStringLiteral("Styles"));
        RibbonGroup *group = page->addGroup(QStringLiteral("Quick styles"));
        control = new RibbonGalleryControl(group);
        gallery = control->widget();
        gallery->setGalleryGroup(&items);
        // Without animation, scrolling cannot still be moving the items while a test reads their
        // rectangles.
        gallery->setScrollAnimated(false);
        gallery->setToolTip(QStringLiteral("Pick a style"));
        group->addControl(control);
        // The page was added last, so it has the highest index. It must be current for the gallery
        // to become visible.
        w.bar->setCurrentPageIndex(w.bar->pageCount() - 1);
    }
};
} // namespace

void tst_RibbonToolTips::commandTip_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    // The tip says something other than the command's name, so the name becomes the title and
    // carries the shortcut in brackets.
    QTest::newRow("title with shortcut") << "Cut" << "Paste from clipboard" << "Ctrl+V" << "Cut (Ctrl+V)"
                                         << "Paste from clipboard";
    // Here the tip only repeats the name. The title stays empty rather than say it twice, and the
    // shortcut moves into the text.
    QTest::newRow("text equals tip: shortcut into text") << "Copy" << "Copy" << "Ctrl+C" << ""
                                                         << "Copy (Ctrl+C)";
    // The test splits the column at "; " into two key sequences; the tip joins them again with a
    // comma.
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
    // The command may sit in any group of the first page; the search stops at the first match.
    for (int g = 0; g < w.page(0)->groupCount() && button == nullptr; ++g)
        button = buttonIn(w.group(0, g), command);
    QVERIFY(button);
    QAction *action = button->defaultAction();
    action->setToolTip(toolTip);
    QList<QKeySequence> keys;
    for (const QString &key : shortcut.split(QLatin1String("; "), Qt::SkipEmptyParts))
        keys << QKeySequence(key);
    // Replaces whatever the sample window had set. For the row without a shortcut the list is
    // empty, which clears the old keys and leaves the title without brackets.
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
    // Climbs from the button to the widget directly below the group, since a button may be nested
    // in a control. The tip lines up with that outer widget, not with the button.
    QWidget *column = button;
    while (column->parentWidget() != nullptr && qobject_cast<RibbonGroup *>(column->parentWidget()) == nullptr)
        column = column->parentWidget();
    QCOMPARE(content.position.x(), column->mapToGlobal(QPoint(0, 0)).x());
    // height() - 1 is the page's last pixel row, and the tip starts two pixels below it.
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
    // Only the kind is compared, so the position passed in can stay a null point.
    QCOMPARE(RibbonToolTipManager::toolTipContent(QPoint(), inDialog).kind, RibbonToolTipContent::PlainTip);
    requestTip(inDialog);
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Apply the changes"));
    QToolTip::hideText();

    auto *label = new QLabel(QStringLiteral("Note"), w.bar);
    label->setToolTip(QStringLiteral("A note"));
    label->show();
    // A label in the bar gets Empty where the dialog's button got PlainTip. In both cases the text
    // reaches QToolTip in the end.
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
    // Swallowed means the request counts as handled, so it goes no further, yet no tip is shown.
    QVERIFY(requestTip(button));
    // Gives a tip that was merely delayed the chance to appear before its absence is checked.
    QCoreApplication::processEvents();
    QVERIFY(QToolTip::text().isEmpty());
}

void tst_RibbonToolTips::galleryTip()
{
    sample::Window w;
    GalleryPage styles(w);
    QVERIFY(showActive(w));
    RibbonGallery *gallery = styles.gallery;
    // The item rectangles are valid only once the page has been laid out, so this waits before any
    // is used.
    QTRY_VERIFY(gallery->isVisible() && gallery->getDrawItemRect(1).isValid());

    // The pointer rests on the second item.
    const QRect itemRect = gallery->getDrawItemRect(1);
    // Moves to a corner first, so that the step onto the item is a real change of position.
    QTest::mouseMove(gallery->viewport(), QPoint(1, 1));
    QTest::mouseMove(gallery->viewport(), itemRect.center());
    QCOMPARE(gallery->selectedItem(), 1);
    QVERIFY(requestTip(gallery, itemRect.center()));
    ToolTip *tip = ToolTip::instance();
    QVERIFY(tip);
    QCOMPARE(tip->text(), QStringLiteral("Apply style 1"));
    // An item's tip is plain text with no command name behind it, so the title stays empty.
    QCOMPARE(tip->title(), QString());
    QTRY_VERIFY(tip->isVisible());

    // Left-aligned with the item itself (the gallery sits inset in its
    // control), just below the page.
    const RibbonToolTipContent onItem =
        RibbonToolTipManager::toolTipContent(gallery->mapToGlobal(itemRect.center()), gallery);
    QCOMPARE(onItem.position.x(), gallery->mapToGlobal(itemRect.topLeft()).x());
    // Makes sure the check above means something: if item and control shared a left edge, it could
    // not tell which of them the tip follows.
    QVERIFY(onItem.position.x() != styles.control->mapToGlobal(QPoint(0, 0)).x());
    QCOMPARE(onItem.position.y(), styles.page->mapToGlobal(QPoint(0, styles.page->height() - 1)).y() + 2);

    // Off the items: the gallery's own tip, aligned with its column.
    gallery->hideSelection();
    QCOMPARE(gallery->selectedItem(), -1);
    QVERIFY(requestTip(gallery, QPoint(1, 1)));
    QCOMPARE(ToolTip::instance()->text(), QStringLiteral("Pick a style"));
    const RibbonToolTipContent offItems = RibbonToolTipManager::toolTipContent(gallery->mapToGlobal(QPoint(1, 1)), gallery);
    QCOMPARE(offItems.position.x(), styles.control->mapToGlobal(QPoint(0, 0)).x());

    // Neither the gallery nor the item has a tip: Qt's plain handling runs.
    gallery->setToolTip(QString());
    QCOMPARE(RibbonToolTipManager::toolTipContent(QPoint(), gallery).kind, RibbonToolTipContent::Empty);
    // The same must hold with an item selected: item 2 loses its tip first, so neither source has
    // any text to offer.
    styles.items.item(2)->setToolTip(QString());
    gallery->setSelectedItem(2);
    QCOMPARE(RibbonToolTipManager::toolTipContent(QPoint(), gallery).kind, RibbonToolTipContent::Empty);
    ToolTip::hideToolTip();
}

void tst_RibbonToolTips::galleryDeletedWhileTipShows()
{
    sample::Window w;
    GalleryPage styles(w);
    QVERIFY(showActive(w));
    // A QPointer turns null when its object is destroyed, which lets the test see that the gallery
    // went with its control.
    QPointer<RibbonGallery> gallery = styles.gallery;
    QTRY_VERIFY(gallery->isVisible() && gallery->getDrawItemRect(3).isValid());
    const QPoint centre = gallery->getDrawItemRect(3).center();
    QTest::mouseMove(gallery->viewport(), QPoint(1, 1));
    QTest::mouseMove(gallery->viewport(), centre);
    QVERIFY(requestTip(gallery, centre));
    QPointer<ToolTip> tip = ToolTip::instance();
    QVERIFY(tip);
    QTRY_VERIFY(tip->isVisible());

    // The bare address is kept only as a key for the lookup below; after the delete it is never
    // dereferenced.
    RibbonGallery *raw = gallery.data();
    delete styles.control;
    QVERIFY(gallery.isNull());
    QCOMPARE(RibbonToolTipManager::sourceFor(raw), nullptr);
    // The tip may be deleted or just hidden, and either will do. The null check comes first so
    // that a deleted tip is not asked.
    QTRY_VERIFY(tip.isNull() || !tip->isVisible());

    // A fresh gallery answers for itself; the ribbon's other tips still work.
    auto *next = new RibbonGallery(w.bar);
    next->setToolTip(QStringLiteral("Another"));
    QCOMPARE(RibbonToolTipManager::toolTipContent(QPoint(10, 10), next).text, QStringLiteral("Another"));
    // This gallery stands in no group, so its tip is placed from the point itself, 2 to the right
    // and 16 down: (10, 10) gives (12, 26).
    QCOMPARE(RibbonToolTipManager::toolTipContent(QPoint(10, 10), next).position, QPoint(12, 26));
    delete next;
    // GalleryPage had made its own page current; the Cut button sits on the first page, which must
    // be shown again.
    w.bar->setCurrentPageIndex(0);
    QToolButton *button = nullptr;
    for (int g = 0; g < w.page(0)->groupCount() && button == nullptr; ++g)
        button = buttonIn(w.group(0, g), QStringLiteral("Cut"));
    QVERIFY(button);
    QVERIFY(requestTip(button));
    ToolTip::hideToolTip();
}

QTEST_MAIN(tst_RibbonToolTips)
#include "tst_ribbontooltips.moc"
