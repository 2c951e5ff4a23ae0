// SPDX-License-Identifier: MIT
#include <ribbonbar.h>
#include <ribbonbar_p.h>
#include <ribbonmainwindow.h>
#include <ribbonpage.h>
#include <ribbonquickaccessbar.h>
#include <ribbonsystembutton.h>
#include <ribbontab_p.h>
#include <ribbontabbar_p.h>
#include <ribbontitlebarwidget_p.h>
#include <titlestripparts.h>

#include <commonstyle.h>
#include <ribbonstyleoption.h>
#include <windowtitlebar.h>

#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QProxyStyle>

namespace
{
// Records what the strip asks the style to paint.
class RecordingStyle : public QProxyStyle
{
public:
    // The proxy style takes ownership of the common style it wraps.
    RecordingStyle()
        : QProxyStyle(new CommonStyle)
    { }
    // Painting functions of a style are const, hence the cast to append; the object itself is
    // created non-const in initTestCase. The element identifies the option's type, which makes the
    // static cast valid. The call is passed on afterwards, so the picture is still painted, as
    // headerPixels needs.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element == ControlElement(CommonStyle::CE_RibbonContextualTab))
            const_cast<RecordingStyle *>(this)->headers.append(
                static_cast<const RibbonContextualTabOption *>(option)->text);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // Works as drawControl does, but for the strip as a whole: the option's text is the caption
    // the strip wants painted.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override
    {
        if (control == ComplexControl(CommonStyle::CC_RibbonTitleBarWidget))
            const_cast<RecordingStyle *>(this)->captions.append(static_cast<const TitleBarStyleOption *>(option)->text);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    // Tests call this after pending paint events are done, so that what is recorded next comes
    // from the change under test.
    void clear()
    {
        headers.clear();
        captions.clear();
    }
    // Grows by one entry for each header painted, so one header can appear many times. Tests look
    // for a text in the list and do not count.
    QStringList headers;
    // In paint order, so the last entry is the caption painted most recently.
    QStringList captions;
};

RecordingStyle *recording()
{
    // The cast holds because initTestCase installs a RecordingStyle as the application's style; a
    // test that replaced the style would break it.
    return static_cast<RecordingStyle *>(QApplication::style());
}

RibbonTitleBarWidget *stripOf(RibbonBar *bar)
{
    // The bar keeps this pointer when the strip moves into the window's title bar, so the helper
    // serves both places.
    return RibbonBarPrivate::get(bar)->m_titleBarWidget;
}

RibbonTab *tabOf(RibbonBar *bar, int index)
{
    // Tests pass page numbers here: the tab of page 1 is tab 1.
    return RibbonBarPrivate::get(bar)->m_tabBar->getTab(index);
}

// The strip's three spacers in layout order: contextual, caption, search.
QList<QSpacerItem *> spacersOf(RibbonTitleBarWidget *strip)
{
    QList<QSpacerItem *> spacers;
    for (int i = 0; i < strip->layout()->count(); ++i) {
        // Layout items that hold widgets return null here and are passed over. The spacers still
        // belong to the layout, so the list only borrows them.
        if (QSpacerItem *spacer = strip->layout()->itemAt(i)->spacerItem())
            spacers.append(spacer);
    }
    return spacers;
}

// Where a tab's header stands in the strip: over the tab's middle, half way
// down the strip.
QPoint overTab(RibbonBar *bar, int index)
{
    // A tab 100 wide that starts at 60 in the bar, under a strip 30 high, gives the point (110,
    // 15). The x is measured in the bar but used in the strip, so this needs a strip that starts
    // at the bar's left edge.
    const RibbonTab *tab = tabOf(bar, index);
    return QPoint(tab->mapTo(bar, QPoint(tab->width() / 2, 0)).x(), stripOf(bar)->height() / 2);
}

// Describes one page for showBar. An empty title makes an ordinary page; neighbours with the same
// title and group share one header, as the two table pages in headerPress do.
struct PageSpec
{
    QString title;
    QString group;
};

// A widget with fixed hints, for the smart minimum size.
class HintedWidget : public QWidget
{
public:
    // The two hints differ in both directions, so a result tells which of them was taken.
    QSize sizeHint() const override { return QSize(80, 30); }
    QSize minimumSizeHint() const override { return QSize(20, 10); }
};
} // namespace

// Tests the title strip of the ribbon: contextual headers over their tabs, the caption between the
// spacers, title buttons and side widgets. A typical test sets options on the bar made by init,
// calls showBar with a list of pages, and compares the strip's geometry with its tabs and layout
// items. Painting is checked through the lists in RecordingStyle, which outlives the windows of
// the single tests.
class tst_RibbonTitleBarWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void headerPress_data();
    void headerPress();
    void contextualSpacer_data();
    void contextualSpacer();
    void leftMargin_data();
    void leftMargin();
    void captionRect_data();
    void captionRect();
    void rightToLeft_data();
    void rightToLeft();
    void caption_data();
    void caption();
    void scrolledTabsRepaint();
    void headerPixels_data();
    void headerPixels();
    void titleButtonSize_data();
    void titleButtonSize();
    void titleButtonRemoval();
    void sideWidgets();
    void searchSpacer();
    void calcMinSize_data();
    void calcMinSize();

private:
    void showBar(const QList<PageSpec> &pages, int width = 900);
    // Deleted in cleanup; the bar belongs to it and goes with it.
    RibbonMainWindow *m_window = nullptr;
    RibbonBar *m_bar = nullptr;
};

void tst_RibbonTitleBarWidget::initTestCase()
{
    // Installed once, before the first window is made. The application takes ownership of the
    // style.
    QApplication::setStyle(new RecordingStyle);
}

void tst_RibbonTitleBarWidget::init()
{
    m_window = new RibbonMainWindow;
    m_bar = m_window->ribbonBar();
    // The style is shared by all tests, so the texts painted for the previous window have to go.
    recording()->clear();
}

// rightToLeft also calls this, together with init, to start over with a new window in the middle
// of a test.
void tst_RibbonTitleBarWidget::cleanup()
{
    delete m_window;
    m_window = nullptr;
    m_bar = nullptr;
}

// Adds page i for entry i of the list, so an index into the list is also the page and tab index.
// Title, group and colour are set before the window shows, and only titled pages get a colour.
void tst_RibbonTitleBarWidget::showBar(const QList<PageSpec> &pages, int width)
{
    for (int i = 0; i < pages.size(); ++i) {
        RibbonPage *page = m_bar->addPage(QStringLiteral("Page %1").arg(i));
        page->setContextTitle(pages.at(i).title);
        page->setContextGroupName(pages.at(i).group);
        if (!pages.at(i).title.isEmpty())
            page->setContextColor(Zarvel::ContextColorGreen);
    }
    m_window->resize(width, 400);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Lays the bar out at once, so that callers can read tab, header and spacer positions straight
    // after this call.
    m_bar->updateLayout();
}

// The first three must stay first and in this order: headerPress works out the tab number from the
// enumerator's distance to OverTab1.
enum Where
{
    OverTab1,
    OverTab2,
    OverTab3,
    LeftOfHeaders,
    RightOfHeaders
};

// The page expected afterwards is 0, the page shown at the start, wherever the press must do
// nothing. A press over tab 2 expects page 1, because a header stands for its whole group and
// opens the group's first page.
void tst_RibbonTitleBarWidget::headerPress_data()
{
    QTest::addColumn<bool>("contextual");
    QTest::addColumn<int>("where");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("current");
    const int left = Qt::LeftButton;
    QTest::newRow("group's first tab") << true << int(OverTab1) << left << true << 1;
    QTest::newRow("group's second tab gives its first") << true << int(OverTab2) << left << true << 1;
    QTest::newRow("second group") << true << int(OverTab3) << left << true << 3;
    QTest::newRow("right button") << true << int(OverTab2) << int(Qt::RightButton) << false << 0;
    QTest::newRow("left of the headers") << true << int(LeftOfHeaders) << left << false << 0;
    QTest::newRow("right of the headers") << true << int(RightOfHeaders) << left << false << 0;
    QTest::newRow("contextual tabs hidden") << false << int(OverTab2) << left << false << 0;
}

void tst_RibbonTitleBarWidget::headerPress()
{
    QFETCH(bool, contextual);
    QFETCH(int, where);
    QFETCH(int, button);
    QFETCH(bool, accepted);
    QFETCH(int, current);
    // Tabs 1 and 2 share one header and tab 3 has its own, which gives the two headers counted
    // below. The ordinary tabs 0 and 4 lie on either side of them.
    showBar({ {}, { "Table Tools", "table" }, { "Table Tools", "table" }, { "Picture", "picture" }, {} });
    m_bar->setContextualTabsVisible(contextual);
    m_bar->updateLayout();
    RibbonTitleBarWidget *strip = stripOf(m_bar);
    QCOMPARE(strip->contextualTabs().size(), contextual ? 2 : 0);
    QCOMPARE(m_bar->currentPageIndex(), 0);
    // Without headers the spacer that normally reaches to their end must give its width back to
    // the caption.
    if (!contextual) {
        QVERIFY(strip->calcContextualAreaRect().isNull());
        QCOMPARE(spacersOf(strip).at(0)->sizeHint().width(), 0);
    }

    QPoint point;
    switch (where) {
    case OverTab1:
    case OverTab2:
    // OverTab2 is 1 and OverTab1 is 0, so the tab is 1 - 0 + 1 = 2.
    case OverTab3: point = overTab(m_bar, where - OverTab1 + 1); break;
    case LeftOfHeaders: point = overTab(m_bar, 0); break;
    default: point = overTab(m_bar, 4); break;
    }
    // Hitting a header and accepting the press are two things. The right button over tab 2 does
    // find a header, so a hit is expected although accepted is false; left of the headers with the
    // left button both are false, and no header may be found.
    QCOMPARE(strip->hitContextualTab(point) != nullptr, accepted || button != Qt::LeftButton);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), QPointF(strip->mapToGlobal(point)),
                      Qt::MouseButton(button), Qt::MouseButton(button), Qt::NoModifier);
    // Sent directly, so the handler has run when this returns and the event's accepted flag can be
    // read on the next line.
    QApplication::sendEvent(strip, &press);
    QCOMPARE(press.isAccepted(), accepted);
    QCOMPARE(m_bar->currentPageIndex(), current);
}

// The rows vary how far right the last header ends: after several tabs it lies well past the quick
// access bar, while with the group first it may end before it.
void tst_RibbonTitleBarWidget::contextualSpacer_data()
{
    QTest::addColumn<QList<PageSpec>>("pages");
    QTest::newRow("one group") << QList<PageSpec>{ {}, { "Tools", "g" }, { "Tools", "g" } };
    QTest::newRow("two groups") << QList<PageSpec>{ {}, { "Tools", "g" }, { "Picture", "p" } };
    QTest::newRow("group after many tabs") << QList<PageSpec>{ {}, {}, {}, {}, { "Tools", "g" } };
    QTest::newRow("group first") << QList<PageSpec>{ { "Tools", "g" }, {}, {} };
}

void tst_RibbonTitleBarWidget::contextualSpacer()
{
    QFETCH(QList<PageSpec>, pages);
    // An action gives the quick access bar a width to be reckoned with.
    m_bar->quickAccessBar()->addAction(QStringLiteral("Save"));
    showBar(pages);
    RibbonTitleBarWidget *strip = stripOf(m_bar);
    QVERIFY(!strip->contextualTabs().isEmpty());
    const QRect last = strip->contextualTabs().last()->rect();
    const QList<QSpacerItem *> spacers = spacersOf(strip);
    QCOMPARE(spacers.size(), 3);
    // The left widgets and the spacer end with the last header, or with the
    // shown quick access bar when that reaches further; the caption room
    // starts after it.
    const int quickEnd = m_bar->quickAccessBar()->geometry().right();
    QVERIFY(m_bar->quickAccessBar()->isVisible());
    // With the last header ending at 300 and the quick access bar at 90, the spacer ends exactly
    // at 300. If the header ended at 60 instead, the spacer would only have to end somewhere past
    // 90.
    if (last.right() >= quickEnd)
        QCOMPARE(spacers.at(0)->geometry().right(), last.right());
    else
        QVERIFY(spacers.at(0)->geometry().right() > quickEnd);
    // The caption spacer must clear both, whichever reaches further, or the caption would be
    // painted over one of them.
    QVERIFY(spacers.at(1)->geometry().left() > qMax(last.right(), quickEnd));
    // The area runs from the first header to the spacer's end.
    const QRect area = strip->calcContextualAreaRect();
    // The left end comes from the header, not from the spacer, which may start further left.
    QCOMPARE(area.left(), strip->contextualTabs().first()->rect().left());
    QCOMPARE(area.right(), spacers.at(0)->geometry().right());
    // The quick access bar is the left widget, six pixels in.
    QCOMPARE(strip->lastLeftWidgetIndex(), strip->layout()->indexOf(m_bar->quickAccessBar()));
    QCOMPARE(m_bar->quickAccessBar()->x(), 6);
}

// Only the last row expects the margin to make room for the button; the style in the first row has
// no effect, as there is no button to set it on.
void tst_RibbonTitleBarWidget::leftMargin_data()
{
    QTest::addColumn<bool>("systemButton");
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("besideButton");
    QTest::newRow("no system button") << false << int(Qt::ToolButtonIconOnly) << false;
    QTest::newRow("system button with text") << true << int(Qt::ToolButtonTextOnly) << false;
    // Only its icon: the button's face reaches up into the strip.
    QTest::newRow("icon-only system button") << true << int(Qt::ToolButtonIconOnly) << true;
}

void tst_RibbonTitleBarWidget::leftMargin()
{
    QFETCH(bool, systemButton);
    QFETCH(int, style);
    QFETCH(bool, besideButton);
    if (systemButton)
        m_bar->addSystemButton(QStringLiteral("File"));
    showBar({ {}, { "Tools", "g" } });
    RibbonTitleBarWidget *strip = stripOf(m_bar);
    // Null when no button was added. The style changes after the bar has been laid out, so the
    // strip has to be laid out again before its margins are read.
    if (RibbonSystemButton *button = m_bar->systemButton())
        button->setToolButtonStyle(Qt::ToolButtonStyle(style));
    strip->updateLayout();
    const int buttonWidth = besideButton ? m_bar->systemButton()->width() : 0;
    // A button without width would make the icon-only row expect the same margins as the others
    // and so test nothing.
    QVERIFY(!besideButton || buttonWidth > 0);
    // Inside the ribbon the last widget keeps as far off the right edge.
    QCOMPARE(strip->layout()->contentsMargins(), QMargins(buttonWidth + 6, 0, 6, 0));
    // The contextual spacer still ends with the header.
    QCOMPARE(spacersOf(strip).at(0)->geometry().right(), strip->contextualTabs().last()->rect().right());
}

// A strip width of 0 leaves the strip as wide as the layout made it.
void tst_RibbonTitleBarWidget::captionRect_data()
{
    QTest::addColumn<QList<PageSpec>>("pages");
    QTest::addColumn<int>("stripWidth");
    QTest::addColumn<bool>("room");
    QTest::newRow("no headers") << QList<PageSpec>{ {}, {} } << 0 << true;
    QTest::newRow("headers") << QList<PageSpec>{ {}, { "Tools", "g" }, { "Tools", "g" } } << 0 << true;
    // The strip ends before the headers do: the caption has nowhere to go.
    QTest::newRow("headers past the strip's end") << QList<PageSpec>{ {}, {}, {}, { "Tools", "g" } } << 150 << false;
}

void tst_RibbonTitleBarWidget::captionRect()
{
    QFETCH(QList<PageSpec>, pages);
    QFETCH(int, stripWidth);
    QFETCH(bool, room);
    showBar(pages);
    RibbonTitleBarWidget *strip = stripOf(m_bar);
    // Only the strip is narrowed; the tabs, and so the headers over them, stay where they are and
    // now lie past its end.
    if (stripWidth > 0)
        strip->resize(stripWidth, strip->height());
    const QRect text = strip->calcTextRect();
    const QRect spacer = spacersOf(strip).at(1)->geometry();
    QCOMPARE(text.top(), 0);
    // The bottom of a QRect is its last row: a strip 30 high gives 29.
    QCOMPARE(text.bottom(), strip->height() - 1);
    QCOMPARE(text.isEmpty(), !room);
    if (strip->contextualTabs().isEmpty()) {
        QCOMPARE(text.left(), spacer.left());
        // Ends one pixel before the spacer's right edge or the strip's width, whichever is
        // smaller: a strip of 900 and a spacer ending at 700 give 699.
        QCOMPARE(text.right(), qMin(strip->width(), spacer.right()) - 1);
        return;
    }
    const QRect last = strip->contextualTabs().last()->rect();
    QCOMPARE(text.left(), last.right());
    // Without room the right edge lies one before the left. For a header ending at 260 that is 260
    // to 259, a width of 0, which is what makes the rectangle empty.
    QCOMPARE(text.right(), room ? qMin(strip->width(), spacer.right()) - 1 : last.right() - 1);

    // The style paints from this option, so it must carry the same rectangles as the functions
    // checked above.
    TitleBarStyleOption option;
    strip->initTitleBarOption(&option);
    QCOMPARE(option.textRect, text);
    QCOMPARE(option.contextualAreaRect, strip->calcContextualAreaRect());
    QCOMPARE(option.alignment, int(Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine));
    QCOMPARE(option.titleFont, QApplication::font("QMdiSubWindowTitleBar"));
    QCOMPARE(option.backstageVisible, false);
}

// Covers one and two headers, the icon-only button that takes space from the strip, and a window
// of 640 in which a late group gets little room.
void tst_RibbonTitleBarWidget::rightToLeft_data()
{
    QTest::addColumn<QList<PageSpec>>("pages");
    QTest::addColumn<bool>("systemButton");
    QTest::addColumn<int>("width");
    const QList<PageSpec> table{ {}, {}, { "Table Tools", "t" }, { "Table Tools", "t" } };
    const QList<PageSpec> two{ {}, {}, { "Table Tools", "t" }, { "Picture Tools", "p" } };
    const QList<PageSpec> late{ {}, {}, {}, {}, { "Table Tools", "t" } };
    QTest::newRow("one group") << table << false << 900;
    QTest::newRow("two groups") << two << false << 900;
    QTest::newRow("icon-only system button") << table << true << 900;
    QTest::newRow("icon-only system button, two groups") << two << true << 1200;
    QTest::newRow("group after many tabs, narrow") << late << true << 640;
    QTest::newRow("no headers") << QList<PageSpec>{ {}, {} } << true << 900;
}

// Right to left the strip is the mirror image of the left-to-right one, and
// in both directions nothing painted in it lands on another part: headers,
// caption, the quick access bar, the Simplified switch and the system button
// that reaches up into the strip.
void tst_RibbonTitleBarWidget::rightToLeft()
{
    QFETCH(QList<PageSpec>, pages);
    QFETCH(bool, systemButton);
    QFETCH(int, width);
    QMap<QString, QRect> expected;
    // Left to right has to come first: it fills expected, and the right-to-left pass is compared
    // with that.
    for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
        // The first round throws away the window the test runner's init made. Each direction gets
        // a new one, so nothing laid out for one direction carries over to the other.
        cleanup();
        init();
        m_window->setLayoutDirection(direction);
        m_bar->quickAccessBar()->addAction(QStringLiteral("Save"));
        if (systemButton)
            m_bar->addSystemButton(QStringLiteral("File"));
        showBar(pages, width);
        if (systemButton)
            m_bar->systemButton()->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // The button style was changed after showBar, so both the bar and the strip need a new
        // layout before their parts are read.
        m_bar->updateLayout();
        RibbonTitleBarWidget *strip = stripOf(m_bar);
        strip->updateLayout();
        if (!strip->isVisible())
            continue;
        const QString side = QLatin1String(direction == Qt::RightToLeft ? "right to left: " : "left to right: ");
        const titlestrip::Parts parts = titlestrip::read(m_bar);
        QVERIFY2(parts.unshown.isEmpty(), qPrintable(side + parts.unshown.join(QLatin1String(", "))));
        QVERIFY2(parts.overlaps.isEmpty(), qPrintable(side + parts.overlaps.join(QLatin1String(", "))));
        // Compared between the directions without any conversion here, so the rectangles have to
        // be in a form that does not depend on the direction.
        const QMap<QString, QRect> &found = parts.logical;
        if (direction == Qt::LeftToRight) {
            expected = found;
            continue;
        }
        // The names are compared first. A missing part would otherwise be looked up as an empty
        // rectangle and reported as a wrong position.
        QCOMPARE(found.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(found.value(it.key()) == it.value(), qPrintable(it.key()));
    }
}

// The cases named after the ribbon's arrival build a plain main window of their own in caption;
// the others use the window from init.
enum CaptionCase
{
    TitleChanged,
    ModifiedChanged,
    TitledBeforeRibbon,
    RibbonGivenLater,
    StripOnRibbonBar
};

void tst_RibbonTitleBarWidget::caption_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("expected");
    QTest::newRow("title changed") << int(TitleChanged) << QStringLiteral("Quarterly report");
    QTest::newRow("modified") << int(ModifiedChanged) << QStringLiteral("Quarterly report*");
    QTest::newRow("titled before the ribbon came") << int(TitledBeforeRibbon) << QStringLiteral("Early title");
    // The bar was made without a parent: the window it lands in is watched.
    QTest::newRow("ribbon given to the window later") << int(RibbonGivenLater) << QStringLiteral("Later title");
    QTest::newRow("strip straight on the ribbon bar") << int(StripOnRibbonBar) << QString();
}

void tst_RibbonTitleBarWidget::caption()
{
    QFETCH(int, which);
    QFETCH(QString, expected);
    // Stays empty unless a case needs its own window. A bar given to that window is deleted with
    // it on return.
    std::unique_ptr<QMainWindow> early;
    RibbonBar *bar = m_bar;
    if (which == TitledBeforeRibbon) {
        early = std::make_unique<QMainWindow>();
        // Set before the bar exists and not changed afterwards, so the strip can only show it by
        // reading the title itself; there is no change to be told about.
        early->setWindowTitle(expected);
        bar = new RibbonBar(early.get());
        early->setMenuWidget(bar);
        bar->addPage(QStringLiteral("Home"));
        early->resize(700, 400);
        early->show();
        QVERIFY(QTest::qWaitForWindowExposed(early.get()));
        QTRY_VERIFY(recording()->captions.contains(expected));
        return;
    }
    if (which == RibbonGivenLater) {
        early = std::make_unique<QMainWindow>();
        bar = new RibbonBar;
        bar->addPage(QStringLiteral("Home"));
        early->setMenuWidget(bar);
        early->resize(700, 400);
        early->show();
        QVERIFY(QTest::qWaitForWindowExposed(early.get()));
        QCOMPARE(stripOf(bar)->topWidget(), early.get());
        // Lets the first paint finish before the list is cleared, so that the caption found below
        // comes from the title set after that.
        QCoreApplication::processEvents();
        recording()->clear();
        early->setWindowTitle(expected);
        QTRY_VERIFY(recording()->captions.contains(expected));
        return;
    }
    showBar({ {}, { "Tools", "g" } });
    RibbonTitleBarWidget *strip = stripOf(bar);
    QVERIFY(strip->isVisible());
    if (which == StripOnRibbonBar) {
        // Changing the parent hides a widget, hence the explicit show; the geometry is set by hand
        // because no layout places the strip here.
        strip->setParent(bar);
        strip->setGeometry(0, 0, bar->width(), 30);
        strip->show();
    }
    QCoreApplication::processEvents();
    recording()->clear();
    // Qt replaces the [*] mark with an asterisk while the window is modified and with nothing
    // otherwise, so this title is painted as "Quarterly report" and, once modified, as "Quarterly
    // report*".
    m_window->setWindowTitle(QStringLiteral("Quarterly report[*]"));
    if (which == ModifiedChanged) {
        // Waits until the unmodified caption has been painted, so that the asterisk can only come
        // from a repaint caused by the modified flag.
        QTRY_VERIFY(recording()->captions.contains(QStringLiteral("Quarterly report")));
        m_window->setWindowModified(true);
    }
    // Must come before the next check, since last() may not be called on an empty list.
    QTRY_VERIFY(!recording()->captions.isEmpty());
    QTRY_COMPARE(recording()->captions.last(), expected);
    if (which == TitleChanged)
        strip->grab().save(
            QDir(QStringLiteral(ZVL_BUILD_DIR)).filePath(QStringLiteral("tst_ribbontitlebarwidget_caption.png")));
    if (which == StripOnRibbonBar) {
        QCOMPARE(strip->titleBarWindow(), m_window);
        QVERIFY(!m_window->windowHandle()->title().isEmpty());
    }
}

// Moves the tabs' scroll view without touching pages, titles or window size. The headers stand
// over their tabs, so the strip has to paint them again when the tabs move under it.
void tst_RibbonTitleBarWidget::scrolledTabsRepaint()
{
    showBar({ {}, { "Tools", "g" } });
    QCoreApplication::processEvents();
    // Drops the headers painted while the window was shown; one found later proves a new paint.
    recording()->clear();
    QWidget *scrollView = RibbonBarPrivate::get(m_bar)->m_tabBar->scrollView();
    QVERIFY(scrollView != nullptr);
    scrollView->move(scrollView->pos() - QPoint(10, 0));
    QTRY_VERIFY(recording()->headers.contains(QStringLiteral("Tools")));
}

void tst_RibbonTitleBarWidget::headerPixels_data()
{
    QTest::addColumn<bool>("hosted");
    QTest::newRow("strip on the ribbon") << false;
    QTest::newRow("strip in the window title bar") << true;
}

void tst_RibbonTitleBarWidget::headerPixels()
{
    QFETCH(bool, hosted);
    // Set before the window is shown, so the strip is already in its place when showBar lays it
    // out.
    m_bar->setFrameThemeEnabled(hosted);
    showBar({ {}, { "Table Tools", "table" }, {} });
    RibbonTitleBarWidget *strip = stripOf(m_bar);
    QCOMPARE(strip->getWindowTitleBar() != nullptr, hosted);
    QCOMPARE(strip->contextualTabs().size(), 1);
    // Taken from the tab, not written as a fixed colour, so the check holds whatever shade the
    // context colour maps to.
    const QColor green = tabOf(m_bar, 1)->contextColor();
    QVERIFY(green.isValid());
    // Hosted, the strip is a window of its own above the window's caption
    // row: it is grabbed alone.
    QWidget *shown = hosted ? static_cast<QWidget *>(strip) : m_window;
    const QImage shot = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Left beside the test for the eye.
    const QString name = QStringLiteral("tst_ribbontitlebarwidget_%1.png").arg(hosted ? "hosted" : "ribbon");
    shot.save(QDir(QStringLiteral(ZVL_BUILD_DIR)).filePath(name));
    // Moves from strip to picture coordinates. Hosted, the picture is the strip itself and the
    // origin is (0, 0).
    const QPoint origin = strip->mapTo(shown, QPoint(0, 0));
    const QRect header = strip->contextualTabs().first()->rect().translated(origin);
    // On the ribbon the header stands right over its tab.
    if (!hosted)
        QCOMPARE(header.left(), tabOf(m_bar, 1)->mapTo(m_window, QPoint(0, 0)).x());
    // The header's corners, clear of its title, carry the group colour; the
    // strip beside it does not.
    // (The grab has the screen's device pixels: logical points are scaled.)
    const qreal scale = shot.devicePixelRatio();
    // At a scale of 2 the logical x of 102 reads column 204; at 1.5 an x of 103 gives 154.5 and
    // reads column 154.
    const auto pixel = [&](int x, int y) { return QColor(shot.pixel(int(x * scale), int(y * scale))); };
    QCOMPARE(pixel(header.left() + 2, header.top() + 2), green);
    QCOMPARE(pixel(header.right() - 2, header.top() + 2), green);
    // Three pixels outside the header on either side. The right edge of a QRect is its last
    // column, so right + 3 is outside and right - 2 above is still inside.
    QVERIFY(pixel(header.left() - 3, header.top() + 2) != green);
    QVERIFY(pixel(header.right() + 3, header.top() + 2) != green);
    QVERIFY(recording()->headers.contains(QStringLiteral("Table Tools")));
}

void tst_RibbonTitleBarWidget::titleButtonSize_data()
{
    QTest::addColumn<bool>("hosted");
    QTest::addColumn<QString>("text");
    QTest::newRow("on the ribbon") << false << QString();
    QTest::newRow("in the window title bar") << true << QString();
    QTest::newRow("on the ribbon with text") << false << QStringLiteral("Share");
    QTest::newRow("in the window title bar with text") << true << QStringLiteral("Share");
}

// The text given to addTitleButton becomes the tool tip and the action's own text stays empty, so
// a button is square until a text is set. The test sets it through the action and expects the
// button's size hint to follow.
void tst_RibbonTitleBarWidget::titleButtonSize()
{
    QFETCH(bool, hosted);
    QFETCH(QString, text);
    m_bar->setFrameThemeEnabled(hosted);
    showBar({ {} });
    RibbonTitleBarWidget *strip = stripOf(m_bar);
    QAction *action = m_bar->addTitleButton(QIcon(), QStringLiteral("Share the document"));
    QVERIFY(action != nullptr);
    QVERIFY(action->text().isEmpty());
    QCOMPARE(action->toolTip(), QStringLiteral("Share the document"));
    action->setText(text);
    RibbonTitleBarButton *button = strip->findChild<RibbonTitleBarButton *>();
    QVERIFY(button != nullptr);
    QCOMPARE(button->defaultAction(), action);
    QCOMPARE(button->titleBarWidget(), strip);
    QCOMPARE(button->sizePolicy(), QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    // Title buttons go behind the third spacer, the search one, which puts them at the far end of
    // the strip.
    QVERIFY(strip->layout()->indexOf(button) > strip->layout()->indexOf(spacersOf(strip).at(2)));

    const WindowTitleBar *windowTitleBar = strip->getWindowTitleBar();
    QCOMPARE(windowTitleBar != nullptr, hosted);
    // On the ribbon the size hint follows the button's own height, so a known height is set; in
    // the window title bar the height comes from the title bar.
    if (!hosted)
        button->resize(button->width(), 23);
    const int h = hosted ? windowTitleBar->titleHeight() : 23;
    QVERIFY(h > 0);
    // Without text the button is as wide as it is high, 23 by 23. A text 40 wide gives 23 + 40 +
    // 23 / 4 = 68, the quarter being rounded down to 5.
    const int w = text.isEmpty() ? h : h + button->fontMetrics().boundingRect(text).width() + h / 4;
    QCOMPARE(button->sizeHint(), QSize(w, h));
    QCOMPARE(button->minimumSizeHint(), QSize(w, h));
    // The strip gives up its button first; the action belongs to the caller, who deletes it
    // afterwards.
    m_bar->removeTitleButton(action);
    delete action;
}

// Removing a title button must delete the button and its layout item at once but leave the action
// alone. The guarded pointers show the deletion without an event loop running in between.
void tst_RibbonTitleBarWidget::titleButtonRemoval()
{
    showBar({ {} });
    RibbonTitleBarWidget *strip = stripOf(m_bar);
    const int before = strip->layout()->count();
    QAction *first = m_bar->addTitleButton(QIcon(), QStringLiteral("First"));
    QAction *second = m_bar->addTitleButton(QIcon(), QStringLiteral("Second"));
    QCOMPARE(strip->layout()->count(), before + 2);
    const QList<RibbonTitleBarButton *> buttons = strip->findChildren<RibbonTitleBarButton *>();
    QCOMPARE(buttons.size(), 2);
    // Matches the buttons through their actions, so the test does not depend on the order in which
    // the children are found.
    QPointer<RibbonTitleBarButton> firstButton
        = buttons.at(0)->defaultAction() == first ? buttons.at(0) : buttons.at(1);
    QPointer<RibbonTitleBarButton> secondButton = buttons.at(0) == firstButton ? buttons.at(1) : buttons.at(0);

    m_bar->removeTitleButton(first);
    QVERIFY(firstButton.isNull());
    QVERIFY(!secondButton.isNull());
    QCOMPARE(strip->layout()->count(), before + 1);
    // The action is the caller's; removing it twice or a stranger changes nothing.
    QCOMPARE(first->toolTip(), QStringLiteral("First"));
    m_bar->removeTitleButton(first);
    m_bar->removeTitleButton(nullptr);
    QAction stranger;
    m_bar->removeTitleButton(&stranger);
    QCOMPARE(strip->layout()->count(), before + 1);
    QVERIFY(!secondButton.isNull());
    delete first;
    m_bar->removeTitleButton(second);
    QVERIFY(secondButton.isNull());
    delete second;
}

void tst_RibbonTitleBarWidget::sideWidgets()
{
    showBar({ {} });
    RibbonTitleBarWidget *strip = stripOf(m_bar);
    QLayout *layout = strip->layout();
    // Snapshots the layout items themselves. Comparing two snapshots shows that the same items
    // stand in the same order, which a count alone would not.
    const auto items = [layout] {
        QList<QLayoutItem *> all;
        for (int i = 0; i < layout->count(); ++i)
            all.append(layout->itemAt(i));
        return all;
    };
    const QList<QLayoutItem *> before = items();
    const int lastLeft = strip->lastLeftWidgetIndex();
    // Null widgets must leave the layout and the last left index as they were.
    strip->addWidget(nullptr);
    strip->addWidgetToRightSide(nullptr);
    strip->removeWidget(nullptr);
    QCOMPARE(items(), before);
    QCOMPARE(strip->lastLeftWidgetIndex(), lastLeft);

    auto *left = new QWidget;
    auto *right = new QWidget;
    strip->addWidget(left);
    strip->addWidgetToRightSide(right);
    // A widget added on the left becomes the last left one, while one added on the right goes to
    // the very end of the layout.
    QCOMPARE(strip->lastLeftWidgetIndex(), layout->indexOf(left));
    QCOMPARE(layout->indexOf(right), layout->count() - 1);
    QCOMPARE(left->parentWidget(), strip);
    strip->removeWidget(left);
    strip->removeWidget(right);
    QCOMPARE(items(), before);
    // Removing a widget takes it out of the layout but does not delete it, so the test has to.
    delete left;
    delete right;
}

// Works without showing the window, because it reads the spacer's size policy and hint and no
// geometry. Only the central search bar makes the spacer expand.
void tst_RibbonTitleBarWidget::searchSpacer()
{
    RibbonTitleBarWidget *strip = stripOf(m_bar);
    // The same pointer is read after each change, so the strip has to alter this spacer in place;
    // a replaced one would leave the pointer dangling.
    QSpacerItem *search = spacersOf(strip).at(2);
    QCOMPARE(strip->searchBarAppearance(), RibbonTitleBarWidget::SearchBarHidden);
    QCOMPARE(search->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    m_bar->setSearchBarAppearance(RibbonBar::SearchBarHidden);
    QCOMPARE(search->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    m_bar->setSearchBarAppearance(RibbonBar::SearchBarCentral);
    QCOMPARE(m_bar->searchBarAppearance(), RibbonBar::SearchBarCentral);
    QCOMPARE(search->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(search->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    // Going from central to compact must undo the expansion, or the spacer would go on taking room
    // from the caption.
    m_bar->setSearchBarAppearance(RibbonBar::SearchBarCompact);
    QCOMPARE(search->sizePolicy().horizontalPolicy(), QSizePolicy::Minimum);
    QCOMPARE(search->sizeHint(), QSize(0, 0));
}

// Width and height are worked out separately, so a row can combine two policies. Preferred and
// Expanding may shrink and give the minimum hint, 20 and 10; Fixed and Minimum may not and give
// the size hint, 80 and 30; Ignored gives 0. A maximum of 50 by 12 then cuts 80 by 30 down to 50
// by 12, and an explicit minimum of 5 by 7 replaces both 80 and 0.
void tst_RibbonTitleBarWidget::calcMinSize_data()
{
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QSize>("expected");
    const QSize none(0, 0);
    const QSize unbounded(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QTest::newRow("shrinkable: minimum hint")
        << int(QSizePolicy::Preferred) << int(QSizePolicy::Expanding) << none << unbounded << QSize(20, 10);
    QTest::newRow("not shrinkable: size hint")
        << int(QSizePolicy::Fixed) << int(QSizePolicy::Minimum) << none << unbounded << QSize(80, 30);
    QTest::newRow("ignored: nothing") << int(QSizePolicy::Ignored) << int(QSizePolicy::Ignored) << none << unbounded
                                      << QSize(0, 0);
    QTest::newRow("bounded by the maximum")
        << int(QSizePolicy::Fixed) << int(QSizePolicy::Fixed) << none << QSize(50, 12) << QSize(50, 12);
    QTest::newRow("explicit minimum wins")
        << int(QSizePolicy::Fixed) << int(QSizePolicy::Ignored) << QSize(5, 7) << unbounded << QSize(5, 7);
}

void tst_RibbonTitleBarWidget::calcMinSize()
{
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(QSize, expected);
    // Not shown and in no layout, so the result depends on the hints, the policy and the two
    // limits alone.
    HintedWidget widget;
    widget.setSizePolicy(QSizePolicy::Policy(horizontal), QSizePolicy::Policy(vertical));
    widget.setMinimumSize(minimum);
    widget.setMaximumSize(maximum);
    QCOMPARE(RibbonTitleBarWidget::calcMinSize(&widget), expected);
    // Null is allowed and counts as no size at all.
    QCOMPARE(RibbonTitleBarWidget::calcMinSize(nullptr), QSize(0, 0));
}

QTEST_MAIN(tst_RibbonTitleBarWidget)
#include "tst_ribbontitlebarwidget.moc"
