// SPDX-License-Identifier: MIT
// The bar's buttons: their sizes in the four modes, split parts and menus,
// popups, tool tips, tinted images and the keyboard focus frame.
#include <navigationbar.h>
#include <navigationmainwindow.h>
#include <navigationtoolbutton.h>
#include <navigationtestwindow.h>

#include <QtGui/qpainter.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlayout.h>

namespace
{
QIcon testIcon()
{
    return navigationTestIcon();
}

// Fixture that each test creates afresh on the stack, so nothing carries over from one test to the
// next. Labels parented to the window are freed with it when the test returns.
struct Window
{
    // Must stay declared before the bar pointer: members are built in declaration order, and the
    // bar's initialiser already passes this window's address on.
    NavigationMainWindow window;
    NavigationBar *bar;
    explicit Window(Zarvel::LayoutArea area = Zarvel::TopArea) : bar(showNavigationWindow(&window, QSize(900, 600), area))
    {
    }
    void setWidth(int width)
    {
        // The height stays 600, so only the width puts pressure on the bar. Posted events are
        // delivered first and the layout is then activated by hand, so a test can read button
        // modes and sizes on its next line without running an event loop.
        window.resize(width, 600);
        QCoreApplication::sendPostedEvents();
        window.layout()->activate();
    }
};

int textLength(const QWidget *widget, const QString &text)
{
    // Measured with the widget's own font, so the expected sizes follow whatever font the platform
    // gives. An empty text would still yield 2, which is why sizes() uses 0 for that case instead
    // of calling this.
    return widget->fontMetrics().boundingRect(text).width() + 2;
}

// Fraction of the pixels of `rect` in `image` whose colour is near `color`.
int pixelsNear(const QImage &image, const QRect &rect, const QColor &color)
{
    // The result is an absolute number of pixels, so callers compare it with a count. The bounds
    // are inclusive because QRect's bottom() and right() name the last row and column inside it.
    // Each channel must differ by less than 40, which lets slightly blended edge pixels count too.
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - color.red()) < 40 && qAbs(c.green() - color.green()) < 40
                && qAbs(c.blue() - color.blue()) < 40)
                ++count;
        }
    }
    return count;
}
} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills a table for its
// namesake, which then runs once per row and reads the row with QFETCH.
class tst_NavigationButtons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sizes_data();
    void sizes();
    void verticalSizes();
    void defaults();
    void itemWithoutAction();
    void separator();
    void splitButton();
    void checkableActionWithMenu();
    void popupModeSupport_data();
    void popupModeSupport();
    void popupMode();
    void toolTips_data();
    void toolTips();
    void paletteRetints();
    void focusFrame();
    void widgetButton();
};

void tst_NavigationButtons::sizes_data()
{
    // The rows cover the cases of the length formula: with icon and text the gap of 10 counts,
    // with one of them it does not. The icon alone gives 20 + 25 = 45, which the minimum raises to
    // 50.
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QString>("text");
    QTest::newRow("icon and text") << true << QStringLiteral("Documents and files");
    QTest::newRow("text only") << false << QStringLiteral("Documents and files");
    QTest::newRow("icon only") << true << QString();
    QTest::newRow("short text") << true << QStringLiteral("A");
}

void tst_NavigationButtons::sizes()
{
    QFETCH(bool, icon);
    QFETCH(QString, text);
    Window w;
    auto *action = new QAction(icon ? testIcon() : QIcon(), text, w.bar);
    w.bar->addAction(action);
    NavigationToolButton *button = w.bar->buttonByAction(action);
    QCOMPARE(button->heightHint(), 50);
    // The icon font's glyph icon answers a square of the shorter side.
    const QSize iconSize = icon ? QSize(25, 25) : QSize(0, 0);
    QCOMPARE(button->calcIconSize(Zarvel::Expanded, Qt::Horizontal), iconSize);
    const int full = text.isEmpty() ? 0 : textLength(button, text);
    // Horizontal length per mode: 2 x 10 around, 10 between icon and text,
    // the text halved in Compact and a third in Minimal, at least square.
    const int lengths[] = {full, full / 2, full / 3, 0};
    // The mode doubles as the index into lengths, so the four modes must keep the values 0 to 3 in
    // this order. With an icon and a text length of 160 the widths are 215, 135, 108 and 50, the
    // last raised from 20.
    for (int mode = Zarvel::Expanded; mode <= Zarvel::Popup; ++mode) {
        const int iconLength = mode == Zarvel::Popup ? 0 : iconSize.width();
        const int content = lengths[mode];
        const int inner = iconLength + content + (iconLength > 0 && content > 0 ? 10 : 0);
        // The minimum is applied before the split part is added, so a split button in Popup mode
        // measures 50 + 29 = 79 and not 50.
        const int expected = qMax(20 + inner, 50);
        const QSize size = button->calcSizeHint(Zarvel::ExpandingMode(mode), Qt::Horizontal, false);
        QCOMPARE(size, QSize(expected, 50));
        // A split part adds 3 + 26.
        QCOMPARE(button->calcSizeHint(Zarvel::ExpandingMode(mode), Qt::Horizontal, true), QSize(expected + 29, 50));
    }
    // sizeHint() takes no mode and answers for the button's current one. This holds as long as the
    // 900 wide window leaves the single button in Expanded.
    if (icon && text == QLatin1String("Documents and files")) {
        // The worked example's shape: 20 + 25 + 10 + text.
        QCOMPARE(button->sizeHint().width(), 55 + full);
    }
}

void tst_NavigationButtons::verticalSizes()
{
    Window w(Zarvel::LeftArea);
    auto *action = new QAction(testIcon(), QStringLiteral("Vertical"), w.bar);
    w.bar->addAction(action);
    NavigationToolButton *button = w.bar->buttonByAction(action);
    QCOMPARE(button->orientation(), Qt::Vertical);
    QCOMPARE(button->heightHint(), 50);
    const int full = textLength(button, QStringLiteral("Vertical"));
    // The same sum as in a horizontal bar, but it now runs down the height while the width is the
    // fixed 50. Comparing the geometry as well shows that the layout really granted the hint.
    QCOMPARE(button->sizeHint(), QSize(50, 20 + 25 + 10 + full));
    QCOMPARE(button->geometry().size(), button->sizeHint());
}

void tst_NavigationButtons::defaults()
{
    // Neither button belongs to a bar or has an action, so every getter has to answer from its own
    // defaults. Passing nullptr must give the same style as passing nothing.
    NavigationToolButton first;
    NavigationToolButton second(nullptr);
    QCOMPARE(first.buttonStyle(), Qt::ToolButtonTextBesideIcon);
    QCOMPARE(second.buttonStyle(), first.buttonStyle());
    QCOMPARE(first.getExpandingMode(), Zarvel::Expanded);
    QCOMPARE(first.alignment(), Qt::Alignment(Qt::AlignLeft));
    QCOMPARE(first.menu(), nullptr);
    QCOMPARE(first.navigationBar(), nullptr);
    QCOMPARE(first.layoutArea(), Zarvel::TopArea);
    QCOMPARE(first.heightHint(), 50);
    QVERIFY(first.isActionVisible());
    first.setButtonStyle(Qt::ToolButtonTextOnly);
    QCOMPARE(first.buttonStyle(), Qt::ToolButtonTextOnly);
}

void tst_NavigationButtons::itemWithoutAction()
{
    NavigationToolButton button;
    QVERIFY(!button.isCheckable());
    QVERIFY(!button.isSeparator());
    QVERIFY(!button.isChecked());
    QCOMPARE(button.focusPolicy(), Qt::StrongFocus);
    // With no action to trigger and no menu to show, these three calls must simply return and
    // leave the button as it was.
    button.click();
    button.setMenuVisible(true);
    button.splitButtonClick();
    QVERIFY(!button.isMenuVisible());
    QCOMPARE(button.actualText(), QString());
}

void tst_NavigationButtons::separator()
{
    Window w;
    w.bar->addAction(QStringLiteral("Before"));
    QAction *separator = w.bar->addSeparator();
    w.bar->addAction(QStringLiteral("After"));
    NavigationToolButton *button = w.bar->buttonByAction(separator);
    QVERIFY(button->isSeparator());
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QCOMPARE(button->geometry().size(), QSize(3, 50));
    // Only a faint line in the middle column.
    const QImage image = w.bar->grab(button->geometry()).toImage();
    const QColor background = w.bar->palette().color(QPalette::Base);
    QVERIFY(image.pixelColor(1, 25) != background);
    QCOMPARE(image.pixelColor(0, 25), background);
    QCOMPARE(image.pixelColor(1, 2), background);
}

void tst_NavigationButtons::splitButton()
{
    Window w;
    auto *menu = new QLabel(QStringLiteral("menu"), &w.window);
    // Both actions have the same icon and text, so any difference in width comes from the split
    // part alone.
    auto *plain = new QAction(testIcon(), QStringLiteral("Split"), w.bar);
    auto *same = new QAction(testIcon(), QStringLiteral("Split"), w.bar);
    w.bar->addAction(plain);
    w.bar->addAction(same, Qt::ToolButtonTextBesideIcon, menu);
    NavigationToolButton *withoutMenu = w.bar->buttonByAction(plain);
    NavigationToolButton *button = w.bar->buttonByAction(same);
    QVERIFY(!menu->isVisible());
    QVERIFY(button->isSplitButton());
    QCOMPARE(button->width(), withoutMenu->width() + 29);
    // The face keeps the plain button's width and the split part takes the last 26 pixels, which
    // leaves 3 between them. For a plain width of 120 the button is 149 wide, the face covers 0 to
    // 119 and the split part 123 to 148.
    QCOMPARE(button->buttonRect(), QRect(0, 0, withoutMenu->width(), 50));
    QCOMPARE(button->splitButtonRect(), QRect(button->width() - 26, 0, 26, 50));

    QSignalSpy triggered(same, &QAction::triggered);
    const QPoint split = button->splitButtonRect().center();
    QTest::mouseMove(button, split);
    // A click on the split part opens the menu without triggering the action, and a second click
    // at the same place closes it.
    QTest::mouseClick(button, Qt::LeftButton, {}, split);
    QVERIFY(button->isMenuVisible());
    QVERIFY(menu->isVisible());
    QCOMPARE(w.bar->currentMenu(), menu);
    QVERIFY(button->isSplitButtonChecked());
    QCOMPARE(triggered.count(), 0);
    QTest::mouseClick(button, Qt::LeftButton, {}, split);
    QVERIFY(!menu->isVisible());
    QCOMPARE(w.bar->currentMenu(), nullptr);

    const QPoint face = button->buttonRect().center();
    QTest::mouseMove(button, face);
    QTest::mouseClick(button, Qt::LeftButton, {}, face);
    // The spy has counted since before the split clicks, so a total of 1 proves that only the
    // click on the face triggered the action.
    QCOMPARE(triggered.count(), 1);
    QVERIFY(!menu->isVisible());
}

void tst_NavigationButtons::checkableActionWithMenu()
{
    Window w;
    auto *menu = new QLabel(QStringLiteral("main menu"), &w.window);
    QAction *action = w.bar->addMainMenuButton(menu);
    NavigationToolButton *button = w.bar->buttonByAction(action);
    // The whole button serves the menu here, so there is no separate split part. The action's
    // checked state and the menu's visibility must follow each other, whichever of them changes
    // first.
    QVERIFY(!button->isSplitButton());
    action->setChecked(true);
    QVERIFY(menu->isVisible());
    QCOMPARE(w.bar->currentMenu(), menu);
    // The menu hiding itself unchecks the action.
    menu->hide();
    QVERIFY(!action->isChecked());
    QCOMPARE(w.bar->currentMenu(), nullptr);
    // A click toggles both.
    button->click();
    QVERIFY(action->isChecked());
    QVERIFY(menu->isVisible());
    button->click();
    QVERIFY(!action->isChecked());
    QVERIFY(!menu->isVisible());

    // Opening another menu closes this one and unchecks its action.
    auto *other = new QLabel(QStringLiteral("other"), &w.window);
    action->setChecked(true);
    // This menu belongs to no button, yet it becomes the current one. The bar shows one menu at a
    // time, so the earlier one has to go and take its check mark with it.
    w.bar->setCurrentMenu(other);
    QVERIFY(!menu->isVisible());
    QVERIFY(!action->isChecked());
    QVERIFY(other->isVisible());
    // Hiding the whole window is not the menu closing itself.
    w.bar->setCurrentMenu(nullptr);
    action->setChecked(true);
    // Hiding a window sends hide events to its visible children too, so the open menu gets one
    // here. The button has to tell that from an explicit hide() on the menu, or the action would
    // lose its check.
    w.window.hide();
    QVERIFY(action->isChecked());
}

void tst_NavigationButtons::popupModeSupport_data()
{
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QString>("text");
    // The lowest mode the bar may reduce such a button to. Only a button with both icon and text
    // has something to drop on the way to Popup; the other two stop at Minimal.
    QTest::addColumn<int>("lowest");
    QTest::newRow("icon and text") << true << QStringLiteral("Icon and text") << int(Zarvel::Popup);
    QTest::newRow("icon only") << true << QString() << int(Zarvel::Minimal);
    QTest::newRow("text only") << false << QStringLiteral("Text only") << int(Zarvel::Minimal);
}

void tst_NavigationButtons::popupModeSupport()
{
    QFETCH(bool, icon);
    QFETCH(QString, text);
    QFETCH(int, lowest);
    Window w;
    for (int i = 0; i < 6; ++i)
        w.bar->addAction(new QAction(icon ? testIcon() : QIcon(), text, w.bar));
    // Six buttons of at least 50 each need 300, so this width forces the bar to reduce them as far
    // as they allow. canReduce() must then be false, whichever mode was the lowest.
    w.setWidth(60);
    NavigationToolButton *last = w.bar->buttonByIndex(5);
    QCOMPARE(int(last->getExpandingMode()), lowest);
    QVERIFY(!last->canReduce());
    // On a Menu overflow bar every button can go into the menu.
    w.bar->setOverflowMode(NavigationBar::Menu);
    QVERIFY(last->isPopupModeSupported());
    // Checked right after the overflow mode is set, with no resize or event handling in between.
    // It applies to all three rows, including those that stopped at Minimal before.
    QCOMPARE(last->getExpandingMode(), Zarvel::Popup);
}

void tst_NavigationButtons::popupMode()
{
    Window w;
    QList<QAction *> actions;
    for (int i = 0; i < 6; ++i) {
        actions << new QAction(testIcon(), QStringLiteral("Popup candidate %1").arg(i), w.bar);
        w.bar->addAction(actions.last());
    }
    // Six squares of 50 take 300, so they would fit, but the full texts do not. That puts the last
    // button into Popup mode while it keeps a 50 x 50 place in the bar.
    w.setWidth(420);
    NavigationToolButton *button = w.bar->buttonByAction(actions.last());
    QCOMPARE(button->getExpandingMode(), Zarvel::Popup);
    QVERIFY(button->isPopupMode());
    QCOMPARE(button->size(), QSize(50, 50));

    QSignalSpy triggered(actions.last(), &QAction::triggered);
    // In Popup mode a click on the button only opens the popup; the action is triggered by the
    // click inside the popup further down.
    button->click();
    QWidget *popup = button->buttonPopup();
    QVERIFY(popup->isVisible());
    QCOMPARE(triggered.count(), 0);
    // The button covers rows 0 to 49, so starting at 51 leaves one free row between it and the
    // popup. The popup has the Expanded size, which shows the whole text again.
    QCOMPARE(popup->geometry().topLeft(), button->mapToGlobal(QPoint(0, 51)));
    QCOMPARE(popup->size(), button->calcSizeHint(Zarvel::Expanded, Qt::Horizontal, false));
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->rect().center());
    QCOMPARE(triggered.count(), 1);
    // A click beside it closes it.
    QMouseEvent outside(QEvent::MouseButtonRelease, QPointF(-5, -5), QPointF(-5, -5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    // The event is sent straight to the popup with a position outside its rectangle. The check
    // after it polls, so the popup may take some time to close.
    QApplication::sendEvent(popup, &outside);
    QTRY_VERIFY(!popup->isVisible());
}

// The title is the brief text, or the action's text if the brief is empty. It is set in bold with
// the description as a paragraph only when both exist; a single part is used plain, and with
// neither the tip is empty.
void tst_NavigationButtons::toolTips_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("brief");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text and description") << "Open" << "" << "Opens a file." << "<b>Open</b><p>Opens a file.</p>";
    QTest::newRow("brief wins") << "Open" << "Open file" << "Opens a file." << "<b>Open file</b><p>Opens a file.</p>";
    QTest::newRow("text alone") << "Open" << "" << "" << "Open";
    QTest::newRow("description alone") << "" << "" << "Opens a file." << "Opens a file.";
    QTest::newRow("nothing") << "" << "" << "" << "";
}

void tst_NavigationButtons::toolTips()
{
    QFETCH(QString, text);
    QFETCH(QString, brief);
    QFETCH(QString, description);
    QFETCH(QString, expected);
    NavigationBar bar;
    auto *action = new QAction(text, &bar);
    bar.addAction(action);
    NavigationToolButton *button = bar.buttonByAction(action);
    button->setDescription(brief, description);
    QCOMPARE(button->toolTip(), expected);
    // The getters return what was set, not what the tip shows: in the first row brief() stays
    // empty although the tip's title is "Open".
    QCOMPARE(button->brief(), brief);
    QCOMPARE(button->description(), description);
}

void tst_NavigationButtons::paletteRetints()
{
    Window w;
    auto *menu = new QLabel(QStringLiteral("menu"), &w.window);
    QAction *action = w.bar->addAction(testIcon(), QStringLiteral("Tinted"), menu);
    NavigationToolButton *button = w.bar->buttonByAction(action);
    // A 9 x 7 box centred on the split part, reaching 4 pixels to either side and 3 up and down.
    // Of its 63 pixels at least 12 must have the new colour, as the arrow fills only part of the
    // box.
    const QRect arrow = QRect(button->splitButtonRect().center() - QPoint(4, 3), QSize(9, 7));
    // Two colours in a row matter: an arrow image kept from the first round would still be red in
    // the second and fail there.
    for (const QColor &color : {QColor(Qt::red), QColor(Qt::blue)}) {
        QPalette palette = button->palette();
        palette.setColor(button->foregroundRole(), color);
        button->setPalette(palette);
        const QImage image = button->grab().toImage();
        QVERIFY2(pixelsNear(image, arrow, color) >= 12, qPrintable(color.name()));
    }
}

void tst_NavigationButtons::focusFrame()
{
    Window w;
    QAction *a = w.bar->addAction(testIcon(), QStringLiteral("First"));
    QAction *b = w.bar->addAction(testIcon(), QStringLiteral("Second"));
    NavigationToolButton *first = w.bar->buttonByAction(a);
    NavigationToolButton *second = w.bar->buttonByAction(b);
    // A widget reports focus only while its window is active, so the test waits for activation
    // before it relies on hasFocus().
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // Baseline without a frame, compared again at the very end to show that the frame vanishes
    // without a trace.
    const QImage plain = first->grab().toImage();

    first->setFocus(Qt::TabFocusReason);
    QVERIFY(first->hasFocus());
    QVERIFY(first->hasKeyFocus());
    const QImage framed = first->grab().toImage();
    QVERIFY(framed != plain);

    // Activating the window again keeps the flag as it was.
    QFocusEvent activation(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    // Sent directly, so the focus does not really move and only the reason is tested. The flag was
    // set by Tab and must survive.
    QApplication::sendEvent(first, &activation);
    QVERIFY(first->hasKeyFocus());

    // Focus by the mouse: no frame.
    QTest::mouseClick(second, Qt::LeftButton, {}, second->rect().center());
    QVERIFY(second->hasFocus());
    QVERIFY(!second->hasKeyFocus());
    QVERIFY(!first->hasKeyFocus());
    first->setFocus(Qt::BacktabFocusReason);
    QVERIFY(first->hasKeyFocus());
    // A programmatic change of focus sets no flag on the new button, and losing the focus clears
    // the flag that Backtab had just set on the old one.
    second->setFocus(Qt::OtherFocusReason);
    QVERIFY(!first->hasKeyFocus());
    QVERIFY(!second->hasKeyFocus());
    QCOMPARE(first->grab().toImage(), plain);
}

void tst_NavigationButtons::widgetButton()
{
    Window w;
    // Created without a parent; addWidget() places it inside the button made for it, which is of a
    // class of its own and is reached by the cast.
    auto *search = new NavigationSearchWidget;
    QAction *action = w.bar->addWidget(search, testIcon());
    auto *button = qobject_cast<NavigationWidgetButton *>(w.bar->buttonByAction(action));
    QVERIFY(button != nullptr);
    QCOMPARE(button->widget(), search);
    QCOMPARE(search->parentWidget(), button);
    QVERIFY(button->isPopupModeSupported());
    QVERIFY(search->isVisible());
    QVERIFY(button->rect().contains(search->geometry()));
    // Compact halves the widget's preferred width just as it halves a text, so a hint of 200 would
    // give 100.
    QCOMPARE(button->calcContentSize(Zarvel::Compact, Qt::Horizontal).width(), search->sizeHint().width() / 2);

    // At the side the widget lives in the popup.
    w.window.setNavigationBarArea(Zarvel::LeftArea);
    QTRY_COMPARE(w.bar->orientation(), Qt::Vertical);
    // The returned size is dropped on purpose. The button is asked for its size in the new area
    // before the test looks at where the widget now lives, and again after the move back to the
    // top.
    button->sizeHint();
    QVERIFY(button->isPopupMode());
    QCOMPARE(search->parentWidget(), button->buttonPopup());
    w.window.setNavigationBarArea(Zarvel::TopArea);
    button->sizeHint();
    QCOMPARE(search->parentWidget(), button);

    // A replaced widget is deleted.
    QPointer<NavigationSearchWidget> old(search);
    // QPointer turns null when its object is destroyed. It is checked at once, so the old widget
    // must be gone by the time setWidget() returns, and the raw pointer must not be used after
    // this.
    button->setWidget(new QLabel(QStringLiteral("label")));
    QVERIFY(old == nullptr);
}

// Supplies main() with an application object and runs the class. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_NavigationButtons)
#include "tst_navigationbuttons.moc"
