// SPDX-License-Identifier: MIT
#include <gridbase.h>
#include <grideditorbutton.h>
#include <gridthememanager.h>
#include <gridtoolbutton.h>

#include <QtGui/qpainter.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qproxystyle.h>
#include <QtWidgets/qstyleoption.h>

namespace
{
// Records what the button asks of the style, so the sizes can be checked
// against the contents it asked for.
class RecordingStyle : public QProxyStyle
{
public:
    // A fixed base style keeps the tests apart from the desktop's own style.
    RecordingStyle()
        : QProxyStyle(QStringLiteral("fusion"))
    { }
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        // Stores the contents size and adds a fixed 10 by 6 margin in place of the style's own, so
        // a test can work out the size hint exactly.
        if (type == CT_PushButton) {
            lastContents = size;
            return size + QSize(10, 6);
        }
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // A known indicator width lets the tests tell whether room for a menu arrow was counted.
        if (metric == PM_MenuButtonIndicator)
            return 12;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        // Notes the features the button asked for, then draws as usual, so a test can read them
        // after a grab().
        if (element == CE_PushButton) {
            if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option))
                lastFeatures = button->features;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // Mutable because the style functions that fill them are const. Each holds just the latest
    // call.
    mutable QSize lastContents;
    mutable QStyleOptionButton::ButtonFeatures lastFeatures;
};

QIcon squareIcon(int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::darkGreen);
    return QIcon(pixmap);
}

// Draws the widget over a known colour. Only DrawChildren is passed, without the flag for the
// window background, so a pixel the widget doesn't paint keeps that colour.
QImage renderOver(QWidget *widget, const QColor &background)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
} // namespace

class tst_GridToolButtons : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sizeHint_data();
    void sizeHint();
    void flatAndMenuIndicator();
    void neverTakesFocus();
    void editorButtonAutoRaise();
    void editorButtonSize();
    void editorButtonThemePalette();
};

// The rows tell a real menu from the mere menu flag, and the mnemonic in "&Fields" checks that the
// ampersand takes no room.
void tst_GridToolButtons::sizeHint_data()
{
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("realMenu");
    QTest::addColumn<bool>("hasMenuFlag");
    QTest::newRow("icon only") << true << QString() << false << false;
    QTest::newRow("text only") << false << QStringLiteral("&Fields") << false << false;
    QTest::newRow("icon and text") << true << QStringLiteral("Find") << false << false;
    QTest::newRow("menu flag alone") << true << QStringLiteral("Find") << false << true;
    QTest::newRow("real menu") << true << QStringLiteral("Find") << true << false;
}

void tst_GridToolButtons::sizeHint()
{
    QFETCH(bool, icon);
    QFETCH(QString, text);
    QFETCH(bool, realMenu);
    QFETCH(bool, hasMenuFlag);
    // The button doesn't own its style, so the style is declared first and outlives it.
    RecordingStyle style;
    QWidget host;
    GridToolButton button(&host);
    button.setStyle(&style);
    button.setIconSize(QSize(16, 16));
    if (icon)
        button.setIcon(squareIcon(16));
    button.setText(text);
    QMenu menu;
    if (realMenu)
        button.setMenu(&menu);
    button.setHasMenu(hasMenuFlag);

    const QSize t = QFontMetrics(button.font()).size(Qt::TextShowMnemonic, text);
    // The icon adds 20 to the width, 4 more than its own 16, and a real menu adds the 12 of the
    // recording style; the menu flag adds nothing. With a text 30 wide and 14 high, the "real
    // menu" row gives 62 by 16, and the hint is 72 by 22.
    QSize contents(t.width() + (icon ? 20 : 0) + (realMenu ? 12 : 0), qMax(icon ? 16 : 0, t.height()));
    if (icon && text.isEmpty())
        QCOMPARE(button.sizeHint(), QSize(20, qMax(16, t.height())) + QSize(10, 6));
    QCOMPARE(button.sizeHint(), contents + QSize(10, 6));
    QCOMPARE(style.lastContents, contents);
}

// The menu flag changes how the button is drawn but not its size hint. The features are known only
// after painting, hence a grab() before each look at them.
void tst_GridToolButtons::flatAndMenuIndicator()
{
    RecordingStyle style;
    GridGroupPanelToolButton button(nullptr);
    button.setStyle(&style);
    button.setText(QStringLiteral("Fields"));
    button.resize(button.sizeHint());
    const QSize before = button.sizeHint();
    button.grab();
    QVERIFY(style.lastFeatures.testFlag(QStyleOptionButton::Flat));
    QVERIFY(!style.lastFeatures.testFlag(QStyleOptionButton::HasMenu));
    button.setHasMenu(true);
    button.grab();
    QVERIFY(style.lastFeatures.testFlag(QStyleOptionButton::HasMenu));
    QCOMPARE(button.sizeHint(), before);
    // The subclass keeps its own class name for style sheets.
    QCOMPARE(button.metaObject()->className(), "GridGroupPanelToolButton");
    QVERIFY(qobject_cast<GridToolButton *>(&button) != nullptr);
}

// A click works without taking the focus from the edit field, and Tab passes over the button to
// the next field.
void tst_GridToolButtons::neverTakesFocus()
{
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    // Tab follows the order in which the widgets are created, so the button has to be made between
    // the two fields to be in the way.
    auto *edit = new QLineEdit(&window);
    auto *button = new GridToolButton(&window);
    auto *other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(button);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    // Keyboard focus can be checked only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    edit->setFocus();
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QVERIFY(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_Tab);
    QVERIFY(other->hasFocus());
    QVERIFY(!button->hasFocus());
}

void tst_GridToolButtons::editorButtonAutoRaise()
{
    QWidget host;
    GridEditorButton button(&host);
    button.resize(60, 24);
    QVERIFY(button.hasMouseTracking());
    QVERIFY(!button.autoRise());
    const QColor background(10, 200, 30);
    // Without the mouse over it a plain button shades itself...
    const QImage shaded = renderOver(&button, background);
    // The button is 60 by 24, so this looks at its centre.
    QVERIFY(shaded.pixelColor(30, 12) != background);
    // ...an auto-raised one paints no background at all.
    button.setAutoRaise(true);
    QVERIFY(button.autoRise());
    const QImage raised = renderOver(&button, background);
    // Every pixel is compared, as a border or a corner left behind would be missed by a single
    // probe. The button has no text or icon here that could paint anything.
    for (int y = 0; y < raised.height(); ++y)
        for (int x = 0; x < raised.width(); ++x)
            QCOMPARE(raised.pixelColor(x, y), background);
}

void tst_GridToolButtons::editorButtonSize()
{
    QWidget host;
    GridEditorButton button(&host);
    button.setText(QStringLiteral("Cancel"));
    const QSize textOnly = button.sizeHint();
    QVERIFY(textOnly.width() > QFontMetrics(button.font()).horizontalAdvance(QStringLiteral("Cancel")));
    button.setIcon(squareIcon(16));
    // The icon widens the hint by the hint's own height plus 5 and leaves the height alone: a
    // text-only hint of 70 by 24 would grow to 99 by 24.
    QCOMPARE(button.sizeHint(), QSize(textOnly.width() + textOnly.height() + 5, textOnly.height()));
}

// A button inside a grid takes these roles from the theme manager's palette, while one in a plain
// widget keeps its own palette. The place in the widget tree decides, not a setting on the button.
void tst_GridToolButtons::editorButtonThemePalette()
{
    GridBase grid;
    auto *inside = new GridEditorButton(grid.viewport());
    QWidget loose;
    auto *outside = new GridEditorButton(&loose);
    const QPalette &shade = GridBase::themeManager()->shadePalette();
    for (QPalette::ColorRole role : {QPalette::Mid, QPalette::Light, QPalette::Dark}) {
        QCOMPARE(inside->getButtonPalette().color(QPalette::Inactive, role), shade.color(role));
        QCOMPARE(outside->getButtonPalette().color(role), outside->palette().color(role));
    }
}

QTEST_MAIN(tst_GridToolButtons)
#include "tst_gridtoolbuttons.moc"
