// SPDX-License-Identifier: MIT
#include <navigationbar.h>
#include <navigationmainwindow.h>
#include <navigationsidepane.h>
#include <navigationtoolbutton.h>
#include <navigationtestwindow.h>

#include <QtCore/qpointer.h>
#include <QtCore/qpropertyanimation.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qlabel.h>

namespace {

class HintWidget : public QWidget
{
public:
    explicit HintWidget(int width) : m_width(width) { }
    QSize sizeHint() const override { return QSize(m_width, 40); }

private:
    int m_width;
};

// Finds a pane's animation by the property it drives. Only direct children are searched, so
// animations owned by widgets inside the pane are not picked up. Returns null when none matches,
// and the callers use the result unchecked.
QPropertyAnimation *animation(QWidget *pane, const char *property)
{
    const auto animations = pane->findChildren<QPropertyAnimation *>(Qt::FindDirectChildrenOnly);
    for (QPropertyAnimation *animation : animations) {
        if (animation->propertyName() == property)
            return animation;
    }
    return nullptr;
}

} // namespace

// A test with a `_data` slot runs once per row of its table, and each run builds its own window,
// so no state carries over. Animations are moved with setCurrentTime() rather than waited for,
// which keeps the checks independent of the clock.
class tst_NavigationSidePane : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sizeHints_data();
    void sizeHints();
    void layout_data();
    void layout();
    void slidesIn_data();
    void slidesIn();
    void nullAndSecondWidget();
    void deletedWhileShown();
    void opensFromBar_data();
    void opensFromBar();
};

// The expected widths follow a floor of 250 and, above it, the widget's width plus 55: 100 + 55 =
// 155 stays at 250, while 300 + 55 gives 355. A width of -1 stands for a pane without a widget.
void tst_NavigationSidePane::sizeHints_data()
{
    QTest::addColumn<int>("widgetWidth");
    QTest::addColumn<int>("expected");
    QTest::newRow("none") << -1 << 250;
    QTest::newRow("100") << 100 << 250;
    QTest::newRow("300") << 300 << 355;
}

void tst_NavigationSidePane::sizeHints()
{
    QFETCH(int, widgetWidth);
    QFETCH(int, expected);
    NavigationMainWindow window;
    // Declared after the window, so it is destroyed first and removes itself from its parent; the
    // other order would have the parent delete a stack object.
    NavigationSidePane pane(window.navigationBar());
    if (widgetWidth >= 0)
        pane.setWidget(new HintWidget(widgetWidth));
    QCOMPARE(pane.sizeHint(), QSize(expected, 1));
    QCOMPARE(pane.caption(), QStringLiteral("Untitled"));
}

void tst_NavigationSidePane::layout_data()
{
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<QRect>("container");
    // Of the 300 pixels, 25 go to the margin on either side and 6 to a strip on the inner side,
    // leaving 244. With right alignment that strip is at the left, so x is 25 + 6 = 31.
    QTest::newRow("right") << Qt::Alignment(Qt::AlignRight) << QRect(31, 25, 300 - 6 - 50, 400 - 50);
    QTest::newRow("left") << Qt::Alignment(Qt::AlignLeft) << QRect(25, 25, 300 - 6 - 50, 400 - 50);
}

void tst_NavigationSidePane::layout()
{
    QFETCH(Qt::Alignment, alignment);
    QFETCH(QRect, container);
    NavigationMainWindow window;
    NavigationSidePane pane(window.navigationBar());
    pane.setAlignment(alignment);
    auto *content = new QLabel(QStringLiteral("content"));
    pane.setWidget(content);
    pane.resize(300, 400);
    // A pane never shown gets its resize event only when it shows.
    pane.updateLayout();
    QCOMPARE(pane.getContainerRect(), container);
    QCOMPARE(content->parentWidget()->geometry(), container);
    // The top 64 pixels of the container are kept clear of the content, which gets 350 - 64 = 286
    // in height.
    QCOMPARE(content->geometry(), QRect(0, 64, container.width(), container.height() - 64));
    auto *close = pane.findChild<NavigationCloseButton *>();
    // The button ends 5 pixels from the pane's right edge, x = 271, for both alignments.
    QCOMPARE(close->geometry(), QRect(300 - 24 - 5, 20, 24, 24));
}

void tst_NavigationSidePane::slidesIn_data()
{
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::newRow("right") << Qt::Alignment(Qt::AlignRight);
    QTest::newRow("left") << Qt::Alignment(Qt::AlignLeft);
}

void tst_NavigationSidePane::slidesIn()
{
    QFETCH(Qt::Alignment, alignment);
    NavigationMainWindow window;
    showNavigationWindow(&window, QSize(900, 600));
    auto *pane = new NavigationSidePane(window.navigationBar());
    pane->setAlignment(alignment);
    pane->setWidget(new QLabel(QStringLiteral("help")));
    pane->setGeometry(500, 60, 300, 500);
    pane->hide();
    pane->showPanel();
    QVERIFY(pane->isVisible());
    QPropertyAnimation *move = animation(pane, "geometry");
    QPropertyAnimation *fade = animation(pane, "opacity");
    QCOMPARE(move->duration(), 450);
    QCOMPARE(fade->duration(), 450);
    auto *layer = qobject_cast<NavigationOpacityWidget *>(move->targetObject());
    QVERIFY(layer != nullptr);
    const QRect r = pane->getContainerRect();
    move->setCurrentTime(0);
    fade->setCurrentTime(0);
    // The slide starts one full pane width beyond the resting place, on the aligned side: with x =
    // 31 at the right it begins at 331, with x = 25 at the left at -275.
    QCOMPARE(layer->geometry(), r.translated(alignment == Qt::AlignLeft ? -300 : 300, 0));
    QCOMPARE(layer->getOpacity(), 0.0);
    move->setCurrentTime(450);
    fade->setCurrentTime(450);
    // At the end the real container stands in the resting rectangle and the layer that moved is
    // hidden.
    QCOMPARE(pane->findChild<NavigationPanelContainer *>()->geometry(), r);
    QVERIFY(!layer->isVisible());

    // The close button hides the pane and fades a snapshot out where it was.
    pane->findChild<NavigationCloseButton *>()->click();
    QVERIFY(!pane->isVisible());
    QCOMPARE(fade->targetObject(), layer);
    // The layer must belong to the window here, because a child of the hidden pane would be hidden
    // with it.
    QCOMPARE(layer->parentWidget(), &window);
    QCOMPARE(layer->geometry(), pane->geometry());
    // The same animation object now runs the fade-out, which has to be finished by 200 ms, well
    // before the 450 of the opening.
    fade->setCurrentTime(200);
    QVERIFY(!layer->isVisible());
}

void tst_NavigationSidePane::nullAndSecondWidget()
{
    NavigationMainWindow window;
    NavigationSidePane pane(window.navigationBar());
    auto *first = new QLabel(QStringLiteral("first"));
    pane.setWidget(first);
    pane.setWidget(nullptr);
    // A null widget is ignored and the first one stays current.
    QCOMPARE(pane.widget(), first);
    auto *second = new QLabel(QStringLiteral("second"));
    pane.setWidget(second);
    QCOMPARE(pane.widget(), second);
    // Replacing the widget does not delete the first one; both remain children of the same parent.
    QCOMPARE(first->parentWidget(), second->parentWidget());
}

void tst_NavigationSidePane::deletedWhileShown()
{
    auto *window = new NavigationMainWindow;
    showNavigationWindow(window, QSize(900, 600));
    auto *pane = new NavigationSidePane(window->navigationBar());
    QPointer<QLabel> content = new QLabel(QStringLiteral("help"));
    pane->setWidget(content);
    pane->setGeometry(500, 60, 300, 500);
    pane->hide();
    pane->showPanel();
    // The pane must notice that its content is gone: widget() turns null, and the resize and size
    // hint that follow have to work without it.
    delete content.data();
    QCOMPARE(pane->widget(), nullptr);
    pane->resize(280, 500);
    (void)pane->sizeHint();
    // The host deletes the pane (later: it is in its own hide) when it closes.
    QPointer<NavigationSidePane> guard(pane);
    QObject::connect(pane, &NavigationPane::visibleChanged, pane, [pane](bool visible) {
        if (!visible)
            pane->deleteLater();
    });
    pane->findChild<NavigationCloseButton *>()->click();
    // No event loop runs between the click and the check, so the deferred deletion is delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
    // The window goes while a new pane still slides in.
    auto *second = new NavigationSidePane(window->navigationBar());
    second->setWidget(new QLabel(QStringLiteral("x")));
    second->hide();
    second->showPanel();
    // Stops at 100 of 450 ms, so the window is deleted with the slide unfinished; the test passes
    // if that teardown does not crash.
    animation(second, "geometry")->setCurrentTime(100);
    delete window;
}

void tst_NavigationSidePane::opensFromBar_data()
{
    QTest::addColumn<Zarvel::LayoutArea>("area");
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<int>("widgetWidth");
    QTest::addColumn<QRect>("expected");
    // A 900 x 600 window whose 50-pixel bar leaves the rest to the centre.
    QTest::newRow("top, right") << Zarvel::TopArea << Qt::Alignment(Qt::AlignRight) << 100
                                << QRect(900 - 250, 50, 250, 550);
    QTest::newRow("top, left, wide") << Zarvel::TopArea << Qt::Alignment(Qt::AlignLeft) << 300
                                     << QRect(0, 50, 355, 550);
    QTest::newRow("left bar, right") << Zarvel::LeftArea << Qt::Alignment(Qt::AlignRight) << 100
                                     << QRect(900 - 250, 0, 250, 600);
    QTest::newRow("bottom bar, left") << Zarvel::BottomArea << Qt::Alignment(Qt::AlignLeft) << 100
                                      << QRect(0, 0, 250, 550);
}

// The help button opens its side pane as a full-height strip at the pane's
// edge of the central area, as wide as the pane asks.
void tst_NavigationSidePane::opensFromBar()
{
    QFETCH(Zarvel::LayoutArea, area);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(int, widgetWidth);
    QFETCH(QRect, expected);
    NavigationMainWindow window;
    NavigationBar *bar = showNavigationWindow(&window, QSize(900, 600), area);
    auto *pane = new NavigationSidePane(bar);
    pane->setAlignment(alignment);
    pane->setWidget(new HintWidget(widgetWidth));
    pane->hide();
    QAction *help = bar->addHelpButton(pane);
    bar->updateLayout();
    NavigationToolButton *button = nullptr;
    // The bar hands back only the action, so the button is found as the one that has it as default
    // action.
    for (auto *candidate : bar->findChildren<NavigationToolButton *>()) {
        if (candidate->defaultAction() == help)
            button = candidate;
    }
    QVERIFY(button != nullptr);
    button->click();
    QVERIFY(pane->isVisible());
    QCOMPARE(pane->geometry(), expected);
    // It stays there when the window's size changes while it is open.
    window.resize(1000, 600);
    // A left offset above 0 marks the right-aligned rows: the window grows by 100, so x goes from
    // 650 to 750, while a strip at 0 stays put. Width and height do not change.
    QCOMPARE(pane->geometry(), expected.translated(expected.left() > 0 ? 100 : 0, 0));
}

QTEST_MAIN(tst_NavigationSidePane)
#include "tst_navigationsidepane.moc"
