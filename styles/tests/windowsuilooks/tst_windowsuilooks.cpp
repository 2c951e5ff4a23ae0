// SPDX-License-Identifier: MIT
// Where the Windows UI style puts the parts of single widgets: found by the
// pixels of their text, icon and bar, so that a layout fault shows whatever
// the document's numbers are. Set KXSTYLE_SHOTS to a folder to keep them.
#include <ZarvelStyle/microsoft365style.h>
#include <ZarvelStyle/windowsuistyle.h>

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/dockstyleoption.h>

#include <ribbonbar.h>
#include <ribbongroup.h>
#include <ribbonpage.h>

#include <stylesample.h>

#include <QtCore/qdir.h>
#include <QtCore/qhash.h>
#include <QtCore/qpointer.h>
#include <QtCore/qscopeguard.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qprogressbar.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtabwidget.h>
#include <QtWidgets/qtoolbar.h>
#include <QtWidgets/qtoolbutton.h>

#include <memory>

namespace
{
using StyleSample::keep;
using StyleSample::renderWidget;

template<typename Accept>
QRect boxOf(const QImage &image, Accept accept)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (accept(QColor(image.pixel(x, y))))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Ink of text in the light theme: dark and grey, unlike the accent blue and
// the saturated test icons.
bool isTextInk(const QColor &c)
{
    return c.lightness() < 110 && c.hslSaturation() < 60;
}

QString describe(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The widget painted at a device pixel ratio, on magenta.
QImage renderAt(QWidget *widget, qreal ratio)
{
    widget->ensurePolished();
    QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    widget->render(&image);
    return image;
}

// The box of the pixels in which two pictures of one size differ.
QRect differing(const QImage &a, const QImage &b)
{
    QRect box;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

bool isIconRed(const QColor &c)
{
    return c.red() > 200 && c.green() < 80 && c.blue() < 80;
}

} // namespace

class tst_WindowsUILooks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void progressTextBesideBar_data();
    void progressTextBesideBar();
    void largeRibbonButtonTextUnderIcon();
    void toolButtonSizeHint_data();
    void toolButtonSizeHint();
    void toolButtonTextWithoutIcon_data();
    void toolButtonTextWithoutIcon();
    void dockTitleRoom_data();
    void dockTitleRoom();
    void pushButtonIconBesideText_data();
    void pushButtonIconBesideText();
    void themeSwitchRepaintsShownWindow();

private:
    QPointer<WindowsUIStyle> m_style;
};

void tst_WindowsUILooks::initTestCase()
{
    m_style = new WindowsUIStyle;
    m_style->setScaleFactor(0.8);
    m_style->setTheme(WindowsUIStyle::Light);
    QApplication::setStyle(m_style);
}

void tst_WindowsUILooks::cleanupTestCase()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
}

void tst_WindowsUILooks::progressTextBesideBar_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("width");
    QTest::newRow("ltr") << Qt::LeftToRight << 240;
    QTest::newRow("rtl") << Qt::RightToLeft << 240;
    QTest::newRow("narrow") << Qt::LeftToRight << 120;
}

// The bar is thin: its text stays off it, at the trailing end.
void tst_WindowsUILooks::progressTextBesideBar()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, width);
    QProgressBar bar;
    bar.setLayoutDirection(direction);
    bar.setRange(0, 100);
    bar.setValue(50);
    bar.setTextVisible(true);
    bar.resize(width, 24);
    const QImage image = renderWidget(&bar, Qt::magenta);
    keep(image, QStringLiteral("windowsui-progress-%1").arg(QTest::currentDataTag()));
    bar.setFormat(QString());
    const QImage bare = renderWidget(&bar, Qt::magenta);
    // The bar is whatever differs from the background without the text; the
    // text is whatever the text adds.
    const QRgb background = bare.pixel(bare.width() / 2, 0);
    const QRect band = boxOf(bare, [&](const QColor &c) { return c.rgb() != background; });
    QRect text;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != bare.pixel(x, y))
                text |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(!band.isEmpty() && !text.isEmpty(), "bar or text not painted");
    QVERIFY2(!band.intersects(text), qPrintable(describe(band) + QStringLiteral(" / ") + describe(text)));
    QCOMPARE(text.left() > band.right(), direction == Qt::LeftToRight);
}

// A large ribbon button stacks its text under its icon.
void tst_WindowsUILooks::largeRibbonButtonTextUnderIcon()
{
    QMainWindow window;
    auto *ribbon = new RibbonBar;
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::red);
    RibbonGroup *group = ribbon->addPage(QStringLiteral("Page"))->addGroup(QStringLiteral("Group"));
    group->addAction(QIcon(pixmap), QStringLiteral("Large"), Qt::ToolButtonTextUnderIcon);
    window.setMenuWidget(ribbon);
    window.resize(480, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QToolButton *large = nullptr;
    for (QToolButton *button : window.findChildren<QToolButton *>()) {
        if (button->text() == QStringLiteral("Large") && button->isVisible())
            large = button;
    }
    QVERIFY(large != nullptr);
    const QImage image = renderWidget(large, Qt::magenta);
    keep(image, QStringLiteral("windowsui-ribbon-large"));
    const QRect icon = boxOf(image, [](const QColor &c) { return c.red() > 200 && c.green() < 80; });
    const QRect text = boxOf(image, isTextInk);
    QVERIFY2(!icon.isEmpty() && !text.isEmpty(), "icon or text not painted");
    QVERIFY2(text.top() > icon.bottom(), qPrintable(describe(icon) + QStringLiteral(" / ") + describe(text)));
    QVERIFY(std::abs(text.center().x() - icon.center().x()) <= 4);
}

void tst_WindowsUILooks::toolButtonSizeHint_data()
{
    QTest::addColumn<bool>("microsoft365");
    QTest::addColumn<Qt::ToolButtonStyle>("buttonStyle");
    for (bool microsoft365 : { false, true }) {
        const char *doc = microsoft365 ? "Microsoft 365" : "Windows UI";
        QTest::addRow("%s, icon only", doc) << microsoft365 << Qt::ToolButtonIconOnly;
        QTest::addRow("%s, text only", doc) << microsoft365 << Qt::ToolButtonTextOnly;
        QTest::addRow("%s, text beside icon", doc) << microsoft365 << Qt::ToolButtonTextBesideIcon;
    }
}

// A tool bar's buttons are as small as their content: the room the document
// gives the label beside a docked icon does not widen the button.
void tst_WindowsUILooks::toolButtonSizeHint()
{
    QFETCH(bool, microsoft365);
    QFETCH(Qt::ToolButtonStyle, buttonStyle);
    // The application's style carries the document asked for; the test's
    // own document comes back afterwards.
    const QString folder = microsoft365 ? QStringLiteral(":/res/Microsoft365/") : QStringLiteral(":/res/WindowsUI/");
    const QString document = folder + (microsoft365 ? QStringLiteral("Microsoft365Style.designq")
                                                    : QStringLiteral("WindowsUIStyle.designq"));
    QVERIFY2(m_style->loadDesign(document), qPrintable(m_style->errorString()));
    const auto restore = qScopeGuard(
        [this] { m_style->loadDesign(QStringLiteral(":/res/WindowsUI/WindowsUIStyle.designq")); });
    QMainWindow window;
    QToolBar *bar = window.addToolBar(QStringLiteral("Bar"));
    bar->setToolButtonStyle(buttonStyle);
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    // A short label: a button drawn wider than its parts would show.
    QAction *action = bar->addAction(QIcon(pixmap), QStringLiteral("Go"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(action));
    QVERIFY(button != nullptr);
    const int icon = button->iconSize().width();
    const int label = button->fontMetrics().horizontalAdvance(button->text());
    const int content = buttonStyle == Qt::ToolButtonTextOnly ? label
        : buttonStyle == Qt::ToolButtonIconOnly              ? icon
                                                             : icon + label;
    const QSize hint = button->sizeHint();
    const QString shown = QStringLiteral("%1x%2 for %3 (icon %4, label %5); bar %6")
                              .arg(hint.width())
                              .arg(hint.height())
                              .arg(content)
                              .arg(icon)
                              .arg(label)
                              .arg(bar->sizeHint().width());
    // The parts and the document's margins around them (8 before the icon,
    // 4 between, 4 after the label), and no more.
    QVERIFY2(hint.width() >= content && hint.width() <= content + 40, qPrintable(shown));
    // The bar is as wide as its button and its handle and margins.
    QVERIFY2(bar->sizeHint().width() <= hint.width() + 40, qPrintable(shown));
}

void tst_WindowsUILooks::toolButtonTextWithoutIcon_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<Qt::ToolButtonStyle>("buttonStyle");
    for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
        const char *d = direction == Qt::LeftToRight ? "ltr" : "rtl";
        QTest::addRow("text only, %s", d) << direction << Qt::ToolButtonTextOnly;
        QTest::addRow("text beside a missing icon, %s", d) << direction << Qt::ToolButtonTextBesideIcon;
    }
}

// A tool button without an icon starts its text where an icon would have
// started, not after an empty icon's room; with an icon the text moves over.
void tst_WindowsUILooks::toolButtonTextWithoutIcon()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(Qt::ToolButtonStyle, buttonStyle);
    QToolButton plain;
    plain.setLayoutDirection(direction);
    plain.setToolButtonStyle(buttonStyle);
    plain.setText(QStringLiteral("Wide"));
    plain.resize(120, plain.sizeHint().height());
    QToolButton withIcon;
    withIcon.setLayoutDirection(direction);
    withIcon.setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    withIcon.setText(plain.text());
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    withIcon.setIcon(QIcon(pixmap));
    withIcon.resize(plain.size());
    const QImage image = renderWidget(&plain, Qt::magenta);
    const QImage iconImage = renderWidget(&withIcon, Qt::magenta);
    keep(image, QStringLiteral("windowsui-toolbutton-%1").arg(QTest::currentDataTag()));
    const QRect text = boxOf(image, isTextInk);
    const QRect textBesideIcon = boxOf(iconImage, isTextInk);
    QVERIFY2(!text.isEmpty() && !textBesideIcon.isEmpty(), "text not painted");
    // The distance from the leading edge, read in the button's direction.
    const auto lead = [&](const QRect &r) {
        return direction == Qt::LeftToRight ? r.left() : plain.width() - 1 - r.right();
    };
    const int iconRoom = plain.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &plain);
    QVERIFY2(lead(text) < iconRoom, qPrintable(describe(text)));
    QVERIFY2(lead(textBesideIcon) >= lead(text) + iconRoom,
             qPrintable(describe(text) + QStringLiteral(" / ") + describe(textBesideIcon)));
}

void tst_WindowsUILooks::dockTitleRoom_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<bool>("floatable");
    QTest::addColumn<bool>("movable");
    QTest::addColumn<int>("customButtons");
    for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
        const char *d = direction == Qt::LeftToRight ? "ltr" : "rtl";
        QTest::addRow("close only, %s", d) << direction << false << false << 0;
        QTest::addRow("close and float, %s", d) << direction << true << false << 0;
        QTest::addRow("movable, close and float, %s", d) << direction << true << true << 0;
        QTest::addRow("custom buttons, close and float, %s", d) << direction << true << false << 40;
    }
}

// A dock's title reaches up to the buttons the dock shows, and no button it
// does not show keeps room from it.
void tst_WindowsUILooks::dockTitleRoom()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(bool, floatable);
    QFETCH(bool, movable);
    QFETCH(int, customButtons);
    QDockWidget dock(QStringLiteral("Properties"));
    dock.setLayoutDirection(direction);
    // The suite's title bar tells the style how wide its own buttons are.
    DockTitleBarStyleOption option;
    if (customButtons == 0)
        option.version = QStyleOptionDockWidget::Version;
    option.buttonsSize = QSize(customButtons, 16);
    option.initFrom(&dock);
    option.rect = QRect(0, 0, 160, 24);
    option.title = dock.windowTitle();
    option.closable = true;
    option.floatable = floatable;
    option.movable = movable;
    QStyle *style = dock.style();
    const QRect title = style->subElementRect(QStyle::SE_DockWidgetTitleBarText, &option, &dock);
    const QRect close = style->subElementRect(QStyle::SE_DockWidgetCloseButton, &option, &dock);
    const QRect floatButton = style->subElementRect(QStyle::SE_DockWidgetFloatButton, &option, &dock);
    const QRect custom = style->subElementRect(QStyle::SubElement(CommonStyle::SE_DockWidgetCustomButtonsRect),
                                              &option, &dock);
    const QString shown = describe(title) + QStringLiteral(" / ") + describe(close) + QStringLiteral(" / ")
        + describe(floatButton) + QStringLiteral(" / ") + describe(custom);
    QVERIFY2(title.isValid() && close.isValid(), qPrintable(shown));
    QVERIFY2(!title.intersects(close), qPrintable(shown));
    QRect nearest = close;
    if (floatable) {
        QVERIFY2(floatButton.isValid() && !title.intersects(floatButton) && !close.intersects(floatButton),
                 qPrintable(shown));
        nearest = floatButton;
    }
    if (customButtons > 0) {
        QVERIFY2(custom.width() == customButtons && !title.intersects(custom) && !custom.intersects(nearest),
                 qPrintable(shown));
        nearest = custom;
    }
    // Right to left the buttons sit at the left end, mirrored.
    const int gap = direction == Qt::LeftToRight ? nearest.left() - title.right() - 1
                                                 : title.left() - nearest.right() - 1;
    QVERIFY2(gap >= 0 && gap <= 8, qPrintable(shown));
    const int start = direction == Qt::LeftToRight ? title.left() : option.rect.right() - title.right();
    QVERIFY2(start >= 0 && start <= (movable ? 16 : 8), qPrintable(shown));
}

void tst_WindowsUILooks::pushButtonIconBesideText_data()
{
    QTest::addColumn<bool>("panelButton");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<qreal>("ratio");
    for (bool panelButton : { false, true }) {
        for (Qt::LayoutDirection direction : { Qt::LeftToRight, Qt::RightToLeft }) {
            for (qreal ratio : { 1.0, 2.0 }) {
                QTest::addRow("%s, %s, x%d", panelButton ? "flat button with menu mark" : "push button",
                              direction == Qt::LeftToRight ? "ltr" : "rtl", int(ratio))
                    << panelButton << direction << ratio;
            }
        }
    }
}

// A button at its own size hint shows icon, label and menu mark side by
// side: the label keeps clear of both and is not cut (the grid panels' flat
// "Fields" button drew its gear over its label).
void tst_WindowsUILooks::pushButtonIconBesideText()
{
    QFETCH(bool, panelButton);
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(qreal, ratio);
    QMenu menu;
    const auto make = [&] {
        auto button = std::make_unique<QPushButton>();
        if (panelButton) {
            button->setFlat(true);
            button->setMenu(&menu);
        }
        return button;
    };
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    const std::unique_ptr<QPushButton> button = make();
    button->setLayoutDirection(direction);
    button->setIcon(QIcon(pixmap));
    button->setText(QStringLiteral("Fields"));
    button->resize(button->sizeHint());
    const QImage image = renderAt(button.get(), ratio);
    keep(image, QStringLiteral("windowsui-pushbutton-%1").arg(QTest::currentDataTag()));
    // The label alone: what the picture loses when the text goes.
    button->setText(QString());
    const QImage bare = renderAt(button.get(), ratio);
    const QRect text = differing(image, bare);
    const QRect icon = boxOf(image, isIconRed);
    // The menu mark: the grey ink the bare button paints away from the icon
    // (its light surface, the magenta and the icon's edges are not grey ink).
    QRect mark;
    if (panelButton) {
        const QRect nearIcon = icon.adjusted(-2, -2, 2, 2);
        for (int y = 0; y < bare.height(); ++y) {
            for (int x = 0; x < bare.width(); ++x) {
                const QColor c(bare.pixel(x, y));
                if (c.lightness() < 200 && c.hslSaturation() < 60 && !nearIcon.contains(x, y))
                    mark |= QRect(x, y, 1, 1);
            }
        }
    }
    const QString shown = describe(icon) + QStringLiteral(" / ") + describe(text) + QStringLiteral(" / ")
        + describe(mark) + QStringLiteral(" in ") + QString::number(image.width());
    QVERIFY2(!icon.isEmpty() && !text.isEmpty(), qPrintable(shown));
    QVERIFY2(!panelButton || !mark.isEmpty(), qPrintable(shown));
    // The icon leads, the label follows, the mark closes.
    if (direction == Qt::LeftToRight) {
        QVERIFY2(text.left() > icon.right(), qPrintable(shown));
        QVERIFY2(mark.isEmpty() || mark.left() > text.right(), qPrintable(shown));
    } else {
        QVERIFY2(text.right() < icon.left(), qPrintable(shown));
        QVERIFY2(mark.isEmpty() || mark.right() < text.left(), qPrintable(shown));
    }
    // Not cut: as wide as the same label on a button with room to spare.
    const std::unique_ptr<QPushButton> wide = make();
    wide->setLayoutDirection(direction);
    wide->setText(QStringLiteral("Fields"));
    wide->resize(button->width() * 3, button->height());
    const QImage wideImage = renderAt(wide.get(), ratio);
    wide->setText(QString());
    const QRect wideText = differing(wideImage, renderAt(wide.get(), ratio));
    QVERIFY2(std::abs(wideText.width() - text.width()) <= 1,
             qPrintable(describe(wideText) + QStringLiteral(" / ") + shown));
}

namespace
{
// Counts the paint events each widget gets.
class PaintCounter : public QObject
{
public:
    QHash<QObject *, int> painted;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++painted[watched];
        return false;
    }
};
} // namespace

// A theme switch on a shown window repaints every visible widget in it, the
// suite's ribbon as well as standard widgets, and the window's colours turn.
void tst_WindowsUILooks::themeSwitchRepaintsShownWindow()
{
    QMainWindow window;
    auto *ribbon = new RibbonBar;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    ribbon->addPage(QStringLiteral("Page"))->addGroup(QStringLiteral("Group"))->addAction(
        QIcon(pixmap), QStringLiteral("Small"), Qt::ToolButtonTextBesideIcon);
    window.setMenuWidget(ribbon);
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(new QPushButton(QStringLiteral("Button")));
    layout->addWidget(new QLineEdit(QStringLiteral("Line")));
    auto *combo = new QComboBox;
    combo->addItem(QStringLiteral("Item"));
    layout->addWidget(combo);
    layout->addWidget(new QCheckBox(QStringLiteral("Check")));
    auto *tabs = new QTabWidget;
    tabs->addTab(new QLabel(QStringLiteral("Page")), QStringLiteral("Tab"));
    layout->addWidget(tabs);
    window.setCentralWidget(central);
    auto *dock = new QDockWidget(QStringLiteral("Dock"));
    dock->setWidget(new QLabel(QStringLiteral("Panel")));
    window.addDockWidget(Qt::LeftDockWidgetArea, dock);
    window.resize(600, 400);
    // Counting from before the window shows, so that the first paint of
    // every widget is seen and the switch's repaint is not mistaken for it.
    // The application's filter also sees widgets made while showing.
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QList<QWidget *> widgets{ &window };
    for (QWidget *child : window.findChildren<QWidget *>()) {
        if (child->isVisible() && !child->isWindow() && !child->visibleRegion().isEmpty())
            widgets.append(child);
    }
    const auto unpainted = [&] {
        QStringList names;
        for (QWidget *widget : std::as_const(widgets)) {
            if (counter.painted.value(widget) == 0)
                names << QString::fromLatin1(widget->metaObject()->className());
        }
        return names;
    };
    QTRY_VERIFY2(unpainted().isEmpty(), qPrintable(unpainted().join(QLatin1Char(' '))));
    counter.painted.clear();
    const int windowLightness = window.palette().color(QPalette::Window).lightness();
    m_style->setTheme(WindowsUIStyle::Dark);
    QTRY_VERIFY2(unpainted().isEmpty(), qPrintable(unpainted().join(QLatin1Char(' '))));
    const int darkLightness = window.palette().color(QPalette::Window).lightness();
    m_style->setTheme(WindowsUIStyle::Light);
    QVERIFY2(windowLightness > 200 && darkLightness < 60,
             qPrintable(QStringLiteral("%1 %2").arg(windowLightness).arg(darkLightness)));
}

QTEST_MAIN(tst_WindowsUILooks)
#include "tst_windowsuilooks.moc"
