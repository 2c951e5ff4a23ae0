// SPDX-License-Identifier: MIT
#include <commonstyle.h>
#include <styleoption.h>
#include <windowtitlebar.h>
#include <windowtitlebar_p.h>
#include <zarveldpi.h>

#include <QtCore/QPointer>
#include <QtGui/QStyleHints>
#include <QtGui/QWindow>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <backstagewidget.h>

namespace
{
// Places the extended title-bar buttons, which the common style leaves to
// the design-driven styles, at the left of the caption.
class ButtonStyle : public QProxyStyle
{
public:
    // QProxyStyle takes ownership of the style passed to it, so the CommonStyle is deleted
    // together with this proxy.
    ButtonStyle()
        : QProxyStyle(new CommonStyle)
    { }
    // Answers with a fixed rectangle only when the option lists the sub-control in subControls. A
    // button that was not made visible therefore falls through to the common style, as do the
    // standard buttons such as close and maximise.
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                         const QWidget *w) const override
    {
        if (cc == CC_TitleBar && opt != nullptr && (opt->subControls & sc)) {
            // The CommonStyle values are not enumerators of QStyle::SubControl, so the switch runs
            // on the plain number.
            switch (uint(sc)) {
            case CommonStyle::SC_TitleBarBackButton: return QRect(40, 4, 16, 16);
            case CommonStyle::SC_TitleBarDarkModeButton: return QRect(60, 4, 16, 16);
            case CommonStyle::SC_TitleBarSettingsButton: return QRect(80, 4, 16, 16);
            default: break;
            }
        }
        return QProxyStyle::subControlRect(cc, opt, sc, w);
    }
};

// Gives a point to aim the mouse at, in the coordinates of the window. With ButtonStyle the back
// button QRect(40, 4, 16, 16) spans x 40 to 55 and y 4 to 19, which gives (47, 11). A default
// QRect() gives (0, 0), so callers can use isNull() to notice a button that has no place.
QPoint centerOf(WindowTitleBar *titleBar, QStyle::SubControl sc)
{
    return WindowTitleBarPrivate::get(titleBar)->getSubControlRect(sc).toRect().center();
}
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot named like a test with
// _data added is not a test itself: it fills the table, and the test then runs once for each row,
// reading its values with QFETCH. Installed is built afresh inside each run, so rows share no
// window.
class tst_WindowTitleBar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void findAndGet();
    void installOnFirstShow();
    void hideRestoresWindow();
    void reEvaluation();
    void sizesKeptInRange_data();
    void sizesKeptInRange();
    void styleSizesKeptInRange();
    void contentsMargins_data();
    void contentsMargins();
    void frameSections_data();
    void frameSections();
    void noResizeSections_data();
    void noResizeSections();
    void cursors_data();
    void cursors();
    void buttonSignals_data();
    void buttonSignals();
    void releaseElsewhereClicksNothing();
    void doubleClickDistance_data();
    void doubleClickDistance();
    void deferredDeletion();
    void nativeWindowRecreated();
    void hostedWidget();
    void hostedWidgetKeysAndContextMenu();
    void directionChangeRelaysOut();
    void mouseGrabbedElsewhere();
    void extendedViewForwardsPress();
    void windowDeletedWithTitleBar();
};

namespace
{
// A shown 200x100 window with an installed title bar of fixed sizes.
struct Installed
{
    // Widgets do not own the style they are given: it outlives the window.
    ButtonStyle style;
    // Members are destroyed in reverse order of declaration, so the window has to stay below the
    // style in this struct.
    QWidget window;
    // A child of the window and deleted with it. There is no destructor here that touches it, so a
    // test may delete the title bar early.
    WindowTitleBar *titleBar;
    WindowTitleBarPrivate *d;
    // Flags, style, size and title bar sizes are all set before the first show, so the bar
    // installs with them directly. With the default 200x100 the margins become 4, 30, 4, 4, which
    // leaves a client area of 192x66 starting at (4, 30).
    explicit Installed(Qt::WindowFlags extraFlags = {}, const QSize &size = QSize(200, 100),
                       Qt::LayoutDirection direction = Qt::LeftToRight)
    {
        // Calling setLayoutDirection(), even with the default value, would pin the direction and
        // stop the window from following the application's. directionChangeRelaysOut() needs an
        // unpinned window, so the default case makes no call.
        if (direction != Qt::LeftToRight)
            window.setLayoutDirection(direction);
        window.setWindowFlags(window.windowFlags() | extraFlags);
        window.setStyle(&style);
        window.resize(size);
        titleBar = WindowTitleBar::get(&window);
        d = WindowTitleBarPrivate::get(titleBar);
        titleBar->setTitleHeight(30);
        titleBar->setBorderThickness(4);
        window.show();
        titleBar->show();
    }
};
} // namespace

// find() looks up an existing title bar among the direct children and returns null if there is
// none or the parent is null. get() creates one when needed and returns the same one on later
// calls.
void tst_WindowTitleBar::findAndGet()
{
    QWidget window;
    auto *child = new QWidget(&window);
    // Two levels below the window: it must be found through its own parent and must not be taken
    // for the title bar of the window.
    auto *grandchild = new WindowTitleBar(child);
    QVERIFY(WindowTitleBar::find(&window) == nullptr);
    QCOMPARE(WindowTitleBar::find(child), grandchild);
    QVERIFY(WindowTitleBar::find(nullptr) == nullptr);

    WindowTitleBar *first = WindowTitleBar::get(&window);
    QCOMPARE(WindowTitleBar::get(&window), first);
    QCOMPARE(first->parent(), &window);

    // Without a parent there is no window to install on, so show() leaves the bar invisible.
    // Nothing owns the object either, hence the delete at the end.
    WindowTitleBar *detached = WindowTitleBar::get(nullptr);
    QVERIFY(detached != nullptr);
    QVERIFY(!detached->isVisible());
    QVERIFY(!detached->frameColor().isValid());
    detached->show();
    QVERIFY(!detached->isVisible());
    delete detached;
}

// Calling show() on the title bar of a hidden window only records the wish. The installation
// happens when the window itself shows, and until then both sizes read -1.
void tst_WindowTitleBar::installOnFirstShow()
{
    QWidget window;
    window.resize(200, 100);
    WindowTitleBar *titleBar = WindowTitleBar::get(&window);
    QCOMPARE(titleBar->titleHeight(), -1);
    QCOMPARE(titleBar->borderThickness(), -1);
    titleBar->show();
    QVERIFY(!titleBar->isVisible());
    QCOMPARE(titleBar->titleHeight(), -1);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(titleBar->isVisible());
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The -1 placeholders have now been replaced by sizes taken from the style, since the test set
    // none.
    QVERIFY(titleBar->titleHeight() > 0);
    QVERIFY(titleBar->borderThickness() >= 0);
    QVERIFY(window.testAttribute(Qt::WA_MouseTracking));
    // Has no effect on this installed title bar: the frame stays styled.
    titleBar->setStyledFrame(false);
    QVERIFY(titleBar->styledFrame());
}

// Hiding the title bar has to undo what installing did to the window: the frameless flag, the
// added margins, the mouse tracking and the backdrop. The window itself stays open.
void tst_WindowTitleBar::hideRestoresWindow()
{
    QWidget window;
    // Four different values, so that a restore that mixes up two sides is noticed.
    window.setContentsMargins(1, 2, 3, 4);
    window.resize(200, 100);
    window.show();
    WindowTitleBar *titleBar = WindowTitleBar::get(&window);
    titleBar->show();
    QVERIFY(titleBar->isVisible());
    QVERIFY(window.contentsMargins() != QMargins(1, 2, 3, 4));
    titleBar->setBackdropWindowEffect(Zarvel::Acrylic);

    titleBar->hide();
    QVERIFY(!titleBar->isVisible());
    // QWidget::setWindowFlags() hides a visible window, so dropping the frameless flag must not
    // leave the window hidden.
    QVERIFY(window.isVisible());
    QVERIFY(!window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(window.contentsMargins(), QMargins(1, 2, 3, 4));
    QCOMPARE(titleBar->titleHeight(), -1);
    QCOMPARE(titleBar->borderThickness(), -1);
    QCOMPARE(titleBar->backdropWindowEffect(), Zarvel::NoBackdrop);
    QVERIFY(!window.testAttribute(Qt::WA_MouseTracking));
}

// The two setters differ in timing. A new title height is kept aside until the next re-evaluation,
// while a new border thickness triggers one at once and so brings a waiting title height into
// force: 40 is set, 30 is still read, and the border change to 6 makes it 40.
void tst_WindowTitleBar::reEvaluation()
{
    Installed w;
    QCOMPARE(w.titleBar->titleHeight(), 30);
    w.titleBar->setTitleHeight(40);
    QCOMPARE(w.titleBar->titleHeight(), 30);
    w.titleBar->setBorderThickness(6);
    QCOMPARE(w.titleBar->titleHeight(), 40);
    QCOMPARE(w.titleBar->borderThickness(), 6);

    // -1 hands the choice back to the style. It waits like any other height, here until the
    // palette change sent below.
    w.titleBar->setTitleHeight(-1);
    QCOMPARE(w.titleBar->titleHeight(), 40);
    QEvent paletteChange(QEvent::PaletteChange);
    // sendEvent() delivers before it returns, so the new height can be checked without running the
    // event loop.
    QCoreApplication::sendEvent(&w.window, &paletteChange);
    StyleOptionWindowTitleBar option;
    w.titleBar->initStyleOption(&option);
    QStyleHintReturnVariant hint;
    // Repeats the order in which the height is looked up: the style hint comes first, with the
    // value in the variant, and the pixel metric counts only if the hint returns zero.
    const int styleHeight
        = w.window.style()->styleHint(QStyle::StyleHint(CommonStyle::SH_TitleBar_Height), &option, &w.window, &hint)
        ? int(hint.variant.toDouble())
        : w.window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &w.window);
    QCOMPARE(w.titleBar->titleHeight(), styleHeight);
}

// The last column is the number of warnings, one for each size that had to be changed. Both limits
// are themselves allowed, so the "largest allowed" row expects none.
void tst_WindowTitleBar::sizesKeptInRange_data()
{
    QTest::addColumn<int>("titleHeight");
    QTest::addColumn<int>("borderThickness");
    QTest::addColumn<int>("expectedTitle");
    QTest::addColumn<int>("expectedBorder");
    QTest::addColumn<int>("warnings");

    const int maxTitle = int(WindowTitleBarPrivate::MaxTitleHeight);
    const int maxBorder = int(WindowTitleBarPrivate::MaxBorderThickness);
    // Beyond 32767 pixels the contents margins read back other than set.
    QTest::newRow("huge border") << 30 << 100000 << 30 << maxBorder << 1;
    QTest::newRow("huge title") << 40000 << 4 << maxTitle << 4 << 1;
    QTest::newRow("both huge") << 40000 << 100000 << maxTitle << maxBorder << 2;
    // Other negative heights are errors and become 0, unlike -1, which asks for the style's
    // height.
    QTest::newRow("negative") << -5 << -7 << 0 << 0 << 2;
    QTest::newRow("largest allowed") << maxTitle << maxBorder << maxTitle << maxBorder << 0;
    QTest::newRow("zero") << 0 << 0 << 0 << 0 << 0;
}

void tst_WindowTitleBar::sizesKeptInRange()
{
    QFETCH(int, titleHeight);
    QFETCH(int, borderThickness);
    QFETCH(int, expectedTitle);
    QFETCH(int, expectedBorder);
    QFETCH(int, warnings);

    // Changed after the window shows: the border thickness at once, the
    // title height at the next re-evaluation.
    Installed w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    const QSize before = w.window.size();
    // Qt Test fails a run in which an announced message does not arrive, so this also checks that
    // enough warnings are given. The messages must be announced before the setters run.
    for (int i = 0; i < warnings; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^WindowTitleBar: a .* is out of range")));
    w.titleBar->setBorderThickness(borderThickness);
    w.titleBar->setTitleHeight(titleHeight);
    // The title height set last is still waiting; the style change makes the bar re-evaluate and
    // apply it.
    QEvent styleChange(QEvent::StyleChange);
    QCoreApplication::sendEvent(&w.window, &styleChange);
    QCOMPARE(w.titleBar->titleHeight(), expectedTitle);
    QCOMPARE(w.titleBar->borderThickness(), expectedBorder);
    // The order is left, top, right, bottom. The top margin is the title height alone, with no
    // border added: a title of 30 and a border of 4 give 4, 30, 4, 4.
    QCOMPARE(w.window.contentsMargins(), QMargins(expectedBorder, expectedTitle, expectedBorder, expectedBorder));

    // Still a usable window: it paints, it keeps its size, and a later
    // re-evaluation and resize settle.
    QCOMPARE(w.window.size(), before);
    QVERIFY(!w.window.grab().isNull());
    QEvent paletteChange(QEvent::PaletteChange);
    QCoreApplication::sendEvent(&w.window, &paletteChange);
    w.window.resize(before + QSize(50, 50));
    QCOMPARE(w.titleBar->titleHeight(), expectedTitle);
    QCOMPARE(w.window.contentsMargins(), QMargins(expectedBorder, expectedTitle, expectedBorder, expectedBorder));

    // A title bar set up with the sizes before it shows gets the same.
    QWidget window;
    window.resize(before);
    WindowTitleBar *titleBar = WindowTitleBar::get(&window);
    for (int i = 0; i < warnings; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^WindowTitleBar: a .* is out of range")));
    titleBar->setTitleHeight(titleHeight);
    titleBar->setBorderThickness(borderThickness);
    window.show();
    titleBar->show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(titleBar->titleHeight(), expectedTitle);
    QCOMPARE(titleBar->borderThickness(), expectedBorder);
}

// A style whose title bar and frame sizes are beyond any window.
class HugeFrameStyle : public QProxyStyle
{
public:
    HugeFrameStyle()
        : QProxyStyle(new CommonStyle)
    { }
    // One value is too large and the other negative, so both ends of the range are met through the
    // style. The title height comes from PM_TitleBarHeight and the border from
    // PM_MdiSubWindowFrameWidth.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TitleBarHeight)
            return 40000;
        if (metric == PM_MdiSubWindowFrameWidth)
            return -3;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// No size is set on the title bar here, so both come from the style and must pass the same limits
// as sizes set by hand: 40000 becomes 512 and -3 becomes 0.
void tst_WindowTitleBar::styleSizesKeptInRange()
{
    // Declared before the window because setStyle() does not take ownership; the window has to be
    // destroyed first.
    HugeFrameStyle style;
    QWidget window;
    window.setStyle(&style);
    window.resize(300, 200);
    WindowTitleBar *titleBar = WindowTitleBar::get(&window);
    // Announced before show(), because the sizes are read from the style, and the warnings given,
    // during installation.
    QTest::ignoreMessage(QtWarningMsg, "WindowTitleBar: a title height of 40000 is out of range; 512 is used");
    QTest::ignoreMessage(QtWarningMsg, "WindowTitleBar: a border thickness of -3 is out of range; 0 is used");
    window.show();
    titleBar->show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(titleBar->titleHeight(), int(WindowTitleBarPrivate::MaxTitleHeight));
    QCOMPARE(titleBar->borderThickness(), 0);
}

// The "added" column is what the title bar puts on top of the window's own margins.
void tst_WindowTitleBar::contentsMargins_data()
{
    QTest::addColumn<Qt::WindowState>("state");
    QTest::addColumn<bool>("extend");
    QTest::addColumn<QMargins>("added");
    QTest::newRow("normal") << Qt::WindowNoState << false << QMargins(4, 30, 4, 4);
    // The view reaches up under the caption, so the top keeps just the border of 4.
    QTest::newRow("extended view") << Qt::WindowNoState << true << QMargins(4, 4, 4, 4);
    // A maximised window has no border, and the title height includes the top one, so 30 - 4 = 26
    // remains at the top.
    QTest::newRow("maximised") << Qt::WindowMaximized << false << QMargins(0, 26, 0, 0);
    QTest::newRow("full screen") << Qt::WindowFullScreen << false << QMargins(0, 0, 0, 0);
}

void tst_WindowTitleBar::contentsMargins()
{
    QFETCH(Qt::WindowState, state);
    QFETCH(bool, extend);
    QFETCH(QMargins, added);
    QWidget window;
    window.setContentsMargins(1, 2, 3, 4);
    window.resize(200, 100);
    WindowTitleBar *titleBar = WindowTitleBar::get(&window);
    titleBar->setTitleHeight(30);
    titleBar->setBorderThickness(4);
    titleBar->setExtendViewIntoTitleBar(extend);
    window.show();
    titleBar->show();
    window.setWindowState(state);
    // The expected margins are sums: maximised, for example, gives (1, 2, 3, 4) + (0, 26, 0, 0) =
    // (1, 28, 3, 4). The check retries because a change of window state may take effect after the
    // call returns.
    QTRY_COMPARE(window.contentsMargins(), QMargins(1, 2, 3, 4) + added);
}

// The points belong to the 200x100 window of Installed, whose last column is 199 and last row 99.
void tst_WindowTitleBar::frameSections_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<Qt::WindowFrameSection>("section");
    QTest::newRow("top left") << QPointF(0, 0) << Qt::TopLeftSection;
    // The 4 pixel border covers 0 to 3, so this point is past it on both axes and still counts as
    // the corner: the corner grip reaches further in than the border.
    QTest::newRow("inner corner of top left") << QPointF(5, 5) << Qt::TopLeftSection;
    QTest::newRow("top") << QPointF(100, 0) << Qt::TopSection;
    QTest::newRow("top right") << QPointF(199, 2) << Qt::TopRightSection;
    QTest::newRow("right") << QPointF(199, 50) << Qt::RightSection;
    QTest::newRow("bottom right") << QPointF(198, 99) << Qt::BottomRightSection;
    QTest::newRow("bottom") << QPointF(100, 99) << Qt::BottomSection;
    QTest::newRow("bottom left") << QPointF(1, 98) << Qt::BottomLeftSection;
    QTest::newRow("left") << QPointF(0, 50) << Qt::LeftSection;
    // Below the top grip but above row 30, where the client area starts.
    QTest::newRow("caption") << QPointF(100, 15) << Qt::TitleBarArea;
    QTest::newRow("border inside the grip") << QPointF(100, 97) << Qt::BottomSection;
    QTest::newRow("client") << QPointF(100, 60) << Qt::NoSection;
    // Points beyond the window belong to no section, not to the nearest edge.
    QTest::newRow("outside") << QPointF(250, 50) << Qt::NoSection;
    QTest::newRow("negative") << QPointF(-1, 50) << Qt::NoSection;
}

void tst_WindowTitleBar::frameSections()
{
    QFETCH(QPointF, point);
    QFETCH(Qt::WindowFrameSection, section);
    Installed w;
    // The grip scales with the DPI while the points in the table are fixed pixels, so the rows
    // hold only where 5 scales to 5.
    if (zvl_DPIScaled(5, &w.window) != 5)
        QSKIP("the grip table assumes 96 DPI");
    QCOMPARE(w.d->checkFrameSection(point), section);
}

void tst_WindowTitleBar::noResizeSections_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("maximised") << 0;
    QTest::newRow("full screen") << 1;
    QTest::newRow("not resizable") << 2;
}

// Without resizing, the places that are normally grips must answer as caption or as nothing. The
// caption itself keeps working.
void tst_WindowTitleBar::noResizeSections()
{
    QFETCH(int, mode);
    Installed w;
    if (mode == 0)
        w.window.showMaximized();
    else if (mode == 1)
        w.window.showFullScreen();
    else
        w.titleBar->setResizible(false);
    // The window state may change late, so it is awaited before the size is read, since the probe
    // points depend on that size. Mode 2 changes no state and passes at once.
    QTRY_VERIFY(mode == 2 || w.window.windowState() != Qt::WindowNoState);
    const QSizeF size(w.window.size());
    // Top left corner, middle of the top edge, middle of the left edge and the last pixel at the
    // bottom right.
    for (const QPointF &p : { QPointF(0, 0), QPointF(size.width() / 2, 0), QPointF(0, size.height() / 2),
                              QPointF(size.width() - 1, size.height() - 1) }) {
        const Qt::WindowFrameSection section = w.d->checkFrameSection(p);
        QVERIFY2(section == Qt::TitleBarArea || section == Qt::NoSection, qPrintable(QString::number(section)));
    }
    if (mode == 2)
        QCOMPARE(w.d->checkFrameSection(QPointF(100, 10)), Qt::TitleBarArea);
}

// Each point lies within the 4 pixel border of the 200x100 window, and each row expects a
// different resize cursor.
void tst_WindowTitleBar::cursors_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<Qt::CursorShape>("shape");
    QTest::newRow("left") << QPoint(1, 50) << Qt::SizeHorCursor;
    QTest::newRow("bottom") << QPoint(100, 98) << Qt::SizeVerCursor;
    QTest::newRow("top left") << QPoint(1, 1) << Qt::SizeFDiagCursor;
    QTest::newRow("bottom left") << QPoint(1, 98) << Qt::SizeBDiagCursor;
}

void tst_WindowTitleBar::cursors()
{
    QFETCH(QPoint, point);
    QFETCH(Qt::CursorShape, shape);
    Installed w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // Sent to the native window rather than to the widget, so the move takes the normal delivery
    // path through the title bar.
    QTest::mouseMove(w.window.windowHandle(), point);
    QTRY_COMPARE(w.window.cursor().shape(), shape);
    // Back over the client the title bar lets go of the cursor.
    QTest::mouseMove(w.window.windowHandle(), QPoint(100, 60));
    QTRY_COMPARE(w.window.cursor().shape(), Qt::ArrowCursor);
}

// The signals are stored as SIGNAL() text, which lets one test body build its spy for any of them.
void tst_WindowTitleBar::buttonSignals_data()
{
    QTest::addColumn<int>("subControl");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("back") << int(CommonStyle::SC_TitleBarBackButton) << QByteArray(SIGNAL(backRequested()));
    QTest::newRow("dark mode") << int(CommonStyle::SC_TitleBarDarkModeButton)
                               << QByteArray(SIGNAL(darkModeActivated(bool)));
    QTest::newRow("settings") << int(CommonStyle::SC_TitleBarSettingsButton) << QByteArray(SIGNAL(showSettings()));
    QTest::newRow("help") << int(QStyle::SC_TitleBarContextHelpButton) << QByteArray(SIGNAL(showHelp()));
}

// A button acts on release, not on press. Hovering sets m_hoverSubControl, pressing sets
// m_pressedSubControl without a signal, and releasing over the same button emits once and clears
// the pressed state.
void tst_WindowTitleBar::buttonSignals()
{
    QFETCH(int, subControl);
    QFETCH(QByteArray, signal);
    // The help button comes from the window flags, while the other three have to be switched on
    // one by one. Once visible they appear in the style option, which is what ButtonStyle checks.
    Installed w(Qt::WindowContextHelpButtonHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    w.titleBar->setSystemButtonVisible(WindowTitleBar::BackButton, true);
    w.titleBar->setSystemButtonVisible(WindowTitleBar::DarkModeButton, true);
    w.titleBar->setSystemButtonVisible(WindowTitleBar::SettingsButton, true);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    const auto sc = QStyle::SubControl(subControl);
    const QPoint pos = centerOf(w.titleBar, sc);
    QVERIFY2(!pos.isNull(), "the style places no such button");
    // Hit testing has to agree with the place the style gives the button.
    QCOMPARE(w.d->getHoverSubControl(QPointF(pos)), sc);

    QSignalSpy spy(w.titleBar, signal.constData());
    QTest::mouseMove(w.window.windowHandle(), pos);
    QTRY_COMPARE(w.d->m_hoverSubControl, sc);
    QTest::mousePress(w.window.windowHandle(), Qt::LeftButton, {}, pos);
    QCOMPARE(w.d->m_pressedSubControl, sc);
    QCOMPARE(spy.size(), 0);
    QTest::mouseRelease(w.window.windowHandle(), Qt::LeftButton, {}, pos);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(w.d->m_pressedSubControl, QStyle::SC_None);
    if (sc == QStyle::SubControl(CommonStyle::SC_TitleBarDarkModeButton)) {
        // The signal carries the new state, which the title bar then reports as its own.
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QVERIFY(w.titleBar->isDarkMode());
    }
}

// The press lands on the back button at (47, 11) and the release on the settings button at (87,
// 11). A click needs both on the same button, so neither signal may come.
void tst_WindowTitleBar::releaseElsewhereClicksNothing()
{
    Installed w;
    w.titleBar->setSystemButtonVisible(WindowTitleBar::BackButton, true);
    w.titleBar->setSystemButtonVisible(WindowTitleBar::SettingsButton, true);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QSignalSpy back(w.titleBar, &WindowTitleBar::backRequested);
    QSignalSpy settings(w.titleBar, &WindowTitleBar::showSettings);
    QWindow *handle = w.window.windowHandle();
    QTest::mousePress(handle, Qt::LeftButton, {},
                      centerOf(w.titleBar, QStyle::SubControl(CommonStyle::SC_TitleBarBackButton)));
    QTest::mouseMove(handle, centerOf(w.titleBar, QStyle::SubControl(CommonStyle::SC_TitleBarSettingsButton)));
    QTest::mouseRelease(handle, Qt::LeftButton, {},
                        centerOf(w.titleBar, QStyle::SubControl(CommonStyle::SC_TitleBarSettingsButton)));
    QCOMPARE(back.size(), 0);
    QCOMPARE(settings.size(), 0);
}

void tst_WindowTitleBar::doubleClickDistance_data()
{
    // Offsets relative to the platform's double-click distance D.
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("toggles");
    QTest::newRow("D - 1 apart") << -1 << true;
    QTest::newRow("D apart") << 0 << false;
}

// Calls nativeCommand() directly with a global position and a section, so no hit testing or real
// mouse is involved. Two presses count as a double click if they are less than D apart.
void tst_WindowTitleBar::doubleClickDistance()
{
    QFETCH(int, offset);
    QFETCH(bool, toggles);
    const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance() + offset;
    QVERIFY(distance >= 0);
    const int oldInterval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // One minute, so that a slow run cannot break the sequence by time and only the distance
    // decides. The setting is application-wide and is put back at the end.
    QApplication::setDoubleClickInterval(60000);
    Installed w;
    const QPointF global(w.window.mapToGlobal(QPoint(100, 15)));
    // The first press only starts the sequence (and asks the window manager,
    // absent here, for a move).
    w.d->nativeCommand(Qt::LeftButton, global, Qt::TitleBarArea);
    QVERIFY(!w.window.isMaximized());
    // The offset is split over both axes so that its parts add up to the distance, which is
    // measured as x plus y. With a distance of 5 the parts are 2 and 3; a straight line would be
    // about 3.6 and wrongly count as nearer.
    const bool handled
        = w.d->nativeCommand(Qt::LeftButton, global + QPointF(distance / 2, distance - distance / 2), Qt::TitleBarArea);
    QCOMPARE(handled && w.window.isMaximized(), toggles);
    if (toggles) {
        // A third quick press starts a new sequence; a fourth one toggles back.
        QVERIFY(!w.d->nativeCommand(Qt::LeftButton, global, Qt::TitleBarArea));
        QVERIFY(w.window.isMaximized());
        QVERIFY(w.d->nativeCommand(Qt::LeftButton, global, Qt::TitleBarArea));
        QVERIFY(!w.window.isMaximized());
    }
    QApplication::setDoubleClickInterval(oldInterval);
}

// A handler of one of the title bar's own signals may ask for its removal. The window gets its
// normal frame back right away, but the object has to live until control has left the title bar's
// event filter.
void tst_WindowTitleBar::deferredDeletion()
{
    Installed w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // Becomes null when the title bar is destroyed, which makes the moment of deletion visible
    // both inside the handler and afterwards.
    QPointer<WindowTitleBar> titleBar = w.titleBar;
    bool survivedHandler = false;
    connect(w.titleBar, &WindowTitleBar::backRequested, w.titleBar, [&]() {
        titleBar->removeAndDelete();
        // Still inside the title bar's own filter: the deletion waits.
        survivedHandler = !titleBar.isNull();
    });
    w.titleBar->setSystemButtonVisible(WindowTitleBar::BackButton, true);
    const QPoint pos = centerOf(w.titleBar, QStyle::SubControl(CommonStyle::SC_TitleBarBackButton));
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, pos);
    QVERIFY(survivedHandler);
    QVERIFY(!w.window.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The pending deletion is carried out by the event loop, which this macro keeps running while
    // it waits.
    QTRY_VERIFY(titleBar.isNull());
    QVERIFY(WindowTitleBar::find(&w.window) == nullptr);
}

// The title bar is a child of the window and goes with it, even while installed. The window is on
// the heap so that the test can choose when that happens.
void tst_WindowTitleBar::windowDeletedWithTitleBar()
{
    auto *window = new QWidget;
    window->show();
    QPointer<WindowTitleBar> titleBar = WindowTitleBar::get(window);
    titleBar->show();
    QVERIFY(titleBar->isVisible());
    delete window;
    QVERIFY(titleBar.isNull());
}

// When the native window changes, the title bar has to stay installed with its sizes. The backdrop
// does not carry over: the effect and the zvl_blurBehind property are both reset.
void tst_WindowTitleBar::nativeWindowRecreated()
{
    Installed w;
    w.titleBar->setBackdropWindowEffect(Zarvel::Acrylic);
    QCOMPARE(w.window.property("zvl_blurBehind").toBool(), true);
    QEvent winIdChange(QEvent::WinIdChange);
    QCoreApplication::sendEvent(&w.window, &winIdChange);
    QVERIFY(w.titleBar->isVisible());
    QVERIFY(w.window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(w.titleBar->titleHeight(), 30);
    QCOMPARE(w.titleBar->backdropWindowEffect(), Zarvel::NoBackdrop);
    QCOMPARE(w.window.property("zvl_blurBehind").toBool(), false);
}

void tst_WindowTitleBar::hostedWidget()
{
    // Wide enough that the label area has room for the 80 pixel button beside the system buttons.
    Installed w({}, QSize(700, 200));
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto *button = new QPushButton(QStringLiteral("Hosted"));
    button->setFixedSize(80, 20);
    QPointer<QPushButton> guard(button);
    w.titleBar->setWidget(button, WindowTitleBar::AlignLeft);
    QCOMPARE(w.titleBar->widget(), button);
    // Lays out now, so the rectangles below can be read without waiting for a paint or resize.
    w.titleBar->updateLayout();

    const QRect label = w.d->getSubControlRect(QStyle::SC_TitleBarLabel).toRect();
    const QRect geometry = w.d->m_titleBarWidget->geometry();
    QVERIFY(!geometry.isEmpty());
    QVERIFY2(label.contains(geometry), qPrintable(QStringLiteral("%1 %2").arg(label.width()).arg(geometry.width())));
    QCOMPARE(geometry.left(), label.left());
    // The caption keeps what the widget leaves.
    QCOMPARE(w.d->m_captionRect.right(), label.right());
    // The caption may start at the last column of the widget but no earlier. For a widget at x =
    // 10 and 80 wide, right() is 89, so the caption has to start at 89 or later.
    QVERIFY(w.d->m_captionRect.left() > geometry.right() - 1);

    // Painting binds the widget to the window's shared window.
    w.window.update();
    QTRY_VERIFY(button->parentWidget() != nullptr);
    // The widget sits at the same place in the window as the title bar laid it out, so mouse
    // positions taken from that geometry hit it.
    QCOMPARE(button->geometry().topLeft(), geometry.topLeft());

    QSignalSpy clicked(button, &QPushButton::clicked);
    QWindow *handle = w.window.windowHandle();
    QTest::mouseMove(handle, geometry.center());
    QTest::mousePress(handle, Qt::LeftButton, {}, geometry.center());
    QVERIFY(button->isDown());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, geometry.center());
    QCOMPARE(clicked.size(), 1);

    // Removing the widget releases the carrier and hands the widget back,
    // parentless.
    w.titleBar->setWidget(nullptr);
    QVERIFY(w.titleBar->widget() == nullptr);
    QCOMPARE(w.d->m_captionRect, label);
    QVERIFY(!guard.isNull());
    QVERIFY(guard->parentWidget() == nullptr);
    delete guard.data();
}

namespace
{
// What a laid-out title bar shows where: the system buttons, the close
// button, the caption and the hosted widget.
struct TitleLayout
{
    QRect sysButtons;
    QRect close;
    QRect caption;
    // A null rectangle if the title bar hosts no widget.
    QRect hosted;
    bool operator==(const TitleLayout &other) const
    {
        return sysButtons == other.sysButtons && close == other.close && caption == other.caption
            && hosted == other.hosted;
    }
};

// QCOMPARE finds this overload by argument lookup and prints its text when two layouts differ. Qt
// Test frees the result with delete[], which is why it is allocated with qstrdup().
char *toString(const TitleLayout &l)
{
    const auto r = [](const QRect &rect) {
        return QStringLiteral("(%1,%2 %3x%4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    };
    return qstrdup(qPrintable(QStringLiteral("buttons %1 close %2 caption %3 hosted %4")
                                  .arg(r(l.sysButtons), r(l.close), r(l.caption), r(l.hosted))));
}

TitleLayout layoutOf(const Installed &w)
{
    return { w.titleBar->systemButtonsRect().toRect(), w.d->getSubControlRect(QStyle::SC_TitleBarCloseButton).toRect(),
             w.d->m_captionRect, w.d->m_titleBarWidget != nullptr ? w.d->m_titleBarWidget->geometry() : QRect() };
}

// Reflects a rectangle within a window of the given width. QRect::right() is the last column
// inside, hence the - 1: at width 500, x = 450 with a width of 40 has right() = 489 and moves to x
// = 500 - 1 - 489 = 10, the gap it had on the right.
QRect mirrored(const QRect &rect, int width)
{
    return QRect(width - 1 - rect.right(), rect.top(), rect.width(), rect.height());
}
} // namespace

// Switching a shown window's direction lays out the buttons, the caption and
// the hosted widget at once as a title bar made right to left from the start
// has them, without waiting for a resize; and back again.
void tst_WindowTitleBar::directionChangeRelaysOut()
{
    const Qt::WindowFlags flags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
        | Qt::WindowCloseButtonHint;
    const QSize size(500, 120);
    // Each window needs a hosted widget of its own, as a widget can sit in one title bar at a
    // time.
    auto host = [](Installed &w) {
        auto *label = new QPushButton(QStringLiteral("Hosted"));
        label->setFixedSize(60, 20);
        w.titleBar->setWidget(label, WindowTitleBar::AlignLeft);
        w.titleBar->updateLayout();
    };
    Installed w(flags, size);
    host(w);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    const TitleLayout leftToRight = layoutOf(w);
    QVERIFY(leftToRight.sysButtons.isValid());
    QVERIFY(leftToRight.close.isValid());
    QVERIFY(leftToRight.hosted.isValid());
    QVERIFY(leftToRight.sysButtons.center().x() > size.width() / 2);

    // The reference: this window is right to left before its title bar exists, so its layout owes
    // nothing to a later change.
    Installed fresh(flags, size, Qt::RightToLeft);
    host(fresh);
    QVERIFY(QTest::qWaitForWindowExposed(&fresh.window));
    const TitleLayout rightToLeft = layoutOf(fresh);
    QCOMPARE(rightToLeft.sysButtons, mirrored(leftToRight.sysButtons, size.width()));
    QCOMPARE(rightToLeft.close, mirrored(leftToRight.close, size.width()));

    const QSize before = w.window.size();
    w.window.setLayoutDirection(Qt::RightToLeft);
    // The unchanged size shows that the new layout came from the direction change and not from a
    // resize.
    QCOMPARE(w.window.size(), before);
    QCOMPARE(layoutOf(w), rightToLeft);
    // The pointer finds the close button where it is now drawn.
    QCOMPARE(w.d->getHoverSubControl(QPointF(rightToLeft.close.center())), QStyle::SC_TitleBarCloseButton);

    w.window.setLayoutDirection(Qt::LeftToRight);
    QCOMPARE(layoutOf(w), leftToRight);

    // A window following the application's direction follows its changes too.
    Installed inherits(flags, size);
    host(inherits);
    QVERIFY(QTest::qWaitForWindowExposed(&inherits.window));
    QCOMPARE(layoutOf(inherits), leftToRight);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // The result is kept and the direction put back before it is checked: a failing QVERIFY
    // returns at once and would leave the application right to left for the tests that follow.
    const bool followed = layoutOf(inherits) == rightToLeft;
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QVERIFY(followed);
    QCOMPARE(layoutOf(inherits), leftToRight);
}

void tst_WindowTitleBar::hostedWidgetKeysAndContextMenu()
{
    Installed w({}, QSize(700, 200));
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto *edit = new QLineEdit;
    edit->setFixedSize(100, 20);
    // With this policy the line edit opens no menu of its own and leaves the event unaccepted,
    // which the last check below relies on.
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    w.titleBar->setWidget(edit, WindowTitleBar::AlignLeft);
    w.titleBar->updateLayout();

    // Focus for the window reaches the hosted widget, and so do its keys.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&w.window, &focusIn);
    // The focus event alone has bound the widget to the window, without waiting for a paint.
    QVERIFY(edit->parentWidget() != nullptr);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    QCoreApplication::sendEvent(&w.window, &key);
    QCOMPARE(edit->text(), QStringLiteral("q"));

    // A right press on the caption beside the widget: offered to the hosted
    // widget (not there), then taken by the title bar without a menu.
    const QRect geometry = w.d->m_titleBarWidget->geometry();
    const QPoint caption(w.d->m_captionRect.center());
    QVERIFY(!geometry.contains(caption));
    QCOMPARE(w.d->getHoverSubControl(QPointF(caption)), QStyle::SC_TitleBarLabel);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, caption, w.window.mapToGlobal(caption));
    // The handler is called directly, without a mouse press before it, so the pressed state it
    // looks at is set by hand.
    w.d->m_pressedSubControl = QStyle::SC_TitleBarLabel;
    w.d->mouseContextNonClientEvent(&menu);
    QVERIFY(menu.isAccepted());
    // Over the hosted widget, which declines it, with nothing pressed: nobody
    // takes it.
    QContextMenuEvent overWidget(QContextMenuEvent::Mouse, geometry.center(), w.window.mapToGlobal(geometry.center()));
    w.d->m_pressedSubControl = QStyle::SC_None;
    w.d->mouseContextNonClientEvent(&overWidget);
    // Events start out accepted, so this holds only because the event was explicitly ignored.
    QVERIFY(!overWidget.isAccepted());
}

// While another widget holds the mouse grab, the title bar must leave clicks alone. The same click
// at the same place maximises the window once the grab is released, which shows that the position
// was right all along.
void tst_WindowTitleBar::mouseGrabbedElsewhere()
{
    Installed w(Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    const QPoint maxButton = centerOf(w.titleBar, QStyle::SC_TitleBarMaxButton);
    QVERIFY(!maxButton.isNull());
    QWidget grabber;
    grabber.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grabber));
    grabber.grabMouse();
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, maxButton);
    QCOMPARE(w.d->m_pressedSubControl, QStyle::SC_None);
    QVERIFY(!w.window.isMaximized());
    grabber.releaseMouse();
    QTest::mouseClick(w.window.windowHandle(), Qt::LeftButton, {}, maxButton);
    QVERIFY(w.window.isMaximized());
}

// With the view extended, client widgets can lie under the caption. Hit testing still reports the
// label there, yet the press and release have to reach the widget below.
void tst_WindowTitleBar::extendedViewForwardsPress()
{
    Installed w({}, QSize(700, 200));
    w.titleBar->setExtendViewIntoTitleBar(true);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QCOMPARE(w.window.contentsMargins().top(), 4);
    // A client button under the caption.
    auto *button = new QPushButton(QStringLiteral("Client"), &w.window);
    // Covers rows 6 to 25, wholly inside the title height of 30. The point (340, 16) used below is
    // its middle.
    button->setGeometry(300, 6, 80, 20);
    // A child added to a window that is already visible stays hidden until it is shown itself.
    button->show();
    QCOMPARE(w.d->getHoverSubControl(QPointF(340, 16)), QStyle::SC_TitleBarLabel);
    QSignalSpy clicked(button, &QPushButton::clicked);
    QWindow *handle = w.window.windowHandle();
    QTest::mouseMove(handle, QPoint(340, 16));
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(340, 16));
    QVERIFY(button->isDown());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(340, 16));
    QCOMPARE(clicked.size(), 1);
}

// Creates the application object and runs the tests. The class is defined in a source file, so its
// moc output has to be included after it.
QTEST_MAIN(tst_WindowTitleBar)
#include "tst_windowtitlebar.moc"
