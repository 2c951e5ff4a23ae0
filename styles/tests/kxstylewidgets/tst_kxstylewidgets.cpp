// SPDX-License-Identifier: MIT
#include "kxstylefixture.h"

#include <styleoption.h>

#include <stylesample.h>

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>

#include <functional>
#include <memory>
#include <QtCore/qpointer.h>
#include <QtCore/qscopeguard.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qpainter.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qheaderview.h>
#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qlistwidget.h>
#include <QtWidgets/qprogressbar.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qslider.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qtreewidget.h>

namespace
{
using StyleSample::keep;
using StyleSample::renderWidget;

using namespace kxfixture;

// Counts the geometry events a widget receives.
class GeometryEvents : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
            ++count;
        return false;
    }
};

// The colour the gallery fixture paints its accents with.
const QColor accent(0x2a, 0x6f, 0xdb);

bool near(QRgb a, const QColor &b, int tolerance)
{
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance
           && qAbs(qBlue(a) - b.blue()) <= tolerance;
}

// A horizontal slider that hands out its style option.
class OptionSlider : public QSlider
{
public:
    OptionSlider()
        : QSlider(Qt::Horizontal)
    {
    }
    using QSlider::initStyleOption;
};

// How many pixels of the area are near the colour.
int countNear(const QImage &image, const QRect &area, const QColor &color, int tolerance)
{
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            n += near(image.pixel(x, y), color, tolerance) ? 1 : 0;
    }
    return n;
}

// The region of every paint event a widget receives.
class PaintEvents : public QObject
{
public:
    QRegion region;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};

} // namespace

class tst_KXStyleWidgets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void childButtonsPlacedOnElements_data();
    void childButtonsPlacedOnElements();
    void fullRowUnderItems();
    void drawingRequests();
    void animationRepaintsPlacedPart_data();
    void animationRepaintsPlacedPart();
    void tabCloseButtonOnElement_data();
    void tabCloseButtonOnElement();
    void sliderHandleAtValue_data();
    void sliderHandleAtValue();
    void headerTextElidedOnlyWhenLonger_data();
    void headerTextElidedOnlyWhenLonger();
    void progressTextFollowsTextVisible_data();
    void progressTextFollowsTextVisible();
    void galleryTabCloseMark_data();
    void galleryTabCloseMark();

private:
    QTemporaryDir m_dir;
    // The style over the gallery fixture document.
    std::unique_ptr<FixtureStyle> m_gallery;
};

void tst_KXStyleWidgets::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_gallery = std::make_unique<FixtureStyle>();
    QVERIFY2(m_gallery->loadDesign(QStringLiteral(KXSTYLE_FIXTURES "/gallery.design")),
             qPrintable(m_gallery->errorString()));
}

// A tool bar's extension button sits on the tool bar's "[More]" element and
// a tab bar's scroll buttons on "[Left]" and "[Right]", moved by painting
// alone (no move or resize events). Expected rectangles are the elements'
// numbers from the document times the scale, shifted by the option's origin.
void tst_KXStyleWidgets::childButtonsPlacedOnElements_data()
{
    QTest::addColumn<bool>("toolBar");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPoint>("origin");
    QTest::newRow("tool bar") << true << 1.0 << QPoint(0, 0);
    QTest::newRow("tool bar scaled, moved") << true << 2.0 << QPoint(6, 4);
    QTest::newRow("tab bar base") << false << 1.0 << QPoint(0, 0);
    QTest::newRow("tab bar base scaled") << false << 1.5 << QPoint(10, 0);
}

void tst_KXStyleWidgets::childButtonsPlacedOnElements()
{
    QFETCH(bool, toolBar);
    QFETCH(qreal, scale);
    QFETCH(QPoint, origin);
    // Component 120 x 30; elements at their design positions.
    const int moreX = 90, moreY = 4, moreW = 20, moreH = 22;
    const int leftX = 2, leftY = 5, leftW = 12, leftH = 20;
    const int rightX = 104, rightY = 6, rightW = 14, rightH = 18;
    const QString xml = document(
        component("Qt / ToolBar", 120, 30,
                  rect("[More]", moreX, moreY, moreW, moreH, "#ff00ff00") + rect("Back", 0, 0, 120, 30, "#ff202020"))
        + component("Qt / TabBar", 120, 30,
                    rect("[Left]", leftX, leftY, leftW, leftH, "#ff0000ff")
                        + rect("[Right]", rightX, rightY, rightW, rightH, "#ffff0000")));
    FixtureStyle style;
    QVERIFY2(style.loadDesign(writeDocument(m_dir, QStringLiteral("buttons.design"), xml)), qPrintable(style.errorString()));
    style.setScaleFactor(scale);

    QWidget host;
    host.resize(400, 120);
    const QRect placeholder(300, 80, 7, 7);
    QList<QToolButton *> buttons;
    const QStringList names = toolBar ? QStringList{QStringLiteral("qt_toolbar_ext_button")}
                                      : QStringList{QStringLiteral("ScrollLeftButton"),
                                                    QStringLiteral("ScrollRightButton")};
    GeometryEvents events;
    for (const QString &name : names) {
        auto *button = new QToolButton(&host);
        button->setObjectName(name);
        button->setGeometry(placeholder);
        button->installEventFilter(&events);
        buttons.append(button);
    }
    // A grandchild of that name is no element of this component.
    auto *inner = new QWidget(&host);
    auto *nested = new QToolButton(inner);
    nested->setObjectName(names.first());
    nested->setGeometry(placeholder);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    events.count = 0;

    QImage image(host.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRect optionRect(origin, QSize(qRound(120 * scale), qRound(30 * scale)));
    if (toolBar) {
        QStyleOptionToolBar option;
        option.initFrom(&host);
        option.state |= QStyle::State_Horizontal;
        option.rect = optionRect;
        style.drawControl(QStyle::CE_ToolBar, &option, &painter, &host);
    } else {
        QStyleOptionTabBarBase option;
        option.initFrom(&host);
        option.rect = optionRect;
        style.drawPrimitive(QStyle::PE_FrameTabBarBase, &option, &painter, &host);
    }
    painter.end();

    const auto expected = [&](int x, int y, int w, int h) {
        return QRect(origin.x() + qRound(x * scale), origin.y() + qRound(y * scale), qRound(w * scale),
                     qRound(h * scale));
    };
    if (toolBar) {
        QCOMPARE(buttons.at(0)->geometry(), expected(moreX, moreY, moreW, moreH));
        // The element is painted where the button now is.
        const QPoint centre = buttons.at(0)->geometry().center();
        QCOMPARE(image.pixelColor(centre), QColor(Qt::green));
    } else {
        QCOMPARE(buttons.at(0)->geometry(), expected(leftX, leftY, leftW, leftH));
        QCOMPARE(buttons.at(1)->geometry(), expected(rightX, rightY, rightW, rightH));
    }
    QCOMPARE(nested->geometry(), placeholder);
    QCOMPARE(events.count, 0);
}

// In a tree the row component spans the header's whole length and scrolls
// with it; each item paints only the part under itself.
void tst_KXStyleWidgets::fullRowUnderItems()
{
    // Row: a red band over 40 units, then blue (the first child is on top); the component is stretched
    // to the header's length, so the band's end is at 40/200 of it.
    const QString xml = document(component("Qt / ListViewRow", 200, 20,
                                           rect("Red", 0, 0, 40, 20, "#ffff0000")
                                               + rect("Blue", 0, 0, 200, 20, "#ff0000ff")));
    FixtureStyle style;
    QVERIFY2(style.loadDesign(writeDocument(m_dir, QStringLiteral("row.design"), xml)), qPrintable(style.errorString()));

    QTreeWidget tree;
    tree.setColumnCount(2);
    tree.header()->setStretchLastSection(false);
    tree.header()->resizeSection(0, 100);
    tree.header()->resizeSection(1, 100);
    tree.resize(120, 100);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QCOMPARE(tree.header()->length(), 200);

    bool painted = true;
    const auto paintItem = [&](const QRect &itemRect) {
        QImage image(240, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.initFrom(tree.viewport());
        option.rect = itemRect;
        option.viewItemPosition = QStyleOptionViewItem::Middle;
        painted = painted && style.d()->drawPanelItemViewRowFull(&option, &painter, &tree);
        return image;
    };
    // Scrolled by 0: the item at x 0..99 shows red up to 40, blue after.
    QImage image = paintItem(QRect(0, 10, 100, 20));
    QCOMPARE(image.pixelColor(20, 20), QColor(Qt::red));
    QCOMPARE(image.pixelColor(60, 20), QColor(Qt::blue));
    // Nothing outside the item.
    QCOMPARE(image.pixelColor(150, 20), QColor(Qt::white));
    QCOMPARE(image.pixelColor(20, 5), QColor(Qt::white));
    // The second column's item lies past the band: blue only.
    image = paintItem(QRect(100, 10, 100, 20));
    QCOMPARE(image.pixelColor(105, 20), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(20, 20), QColor(Qt::white));

    // Scrolled right by 30: the row starts at -30, the band ends at 10.
    tree.header()->setOffset(30);
    QCOMPARE(tree.header()->offset(), 30);
    image = paintItem(QRect(0, 10, 100, 20));
    QCOMPARE(image.pixelColor(5, 20), QColor(Qt::red));
    QCOMPARE(image.pixelColor(15, 20), QColor(Qt::blue));
    QVERIFY(painted);

    // No row component: the common style paints the row as asked.
    FixtureStyle empty;
    QVERIFY(empty.loadDesign(writeDocument(m_dir, QStringLiteral("none.design"), document(QString()))));
    ReferenceStyle reference;
    QImage ours(120, 40, QImage::Format_ARGB32_Premultiplied), theirs(120, 40, QImage::Format_ARGB32_Premultiplied);
    ours.fill(Qt::white);
    theirs.fill(Qt::white);
    QStyleOptionViewItem option;
    option.initFrom(tree.viewport());
    option.rect = QRect(0, 10, 100, 20);
    option.state |= QStyle::State_Selected;
    option.showDecorationSelected = true;
    {
        QPainter painter(&ours);
        QVERIFY(empty.d()->drawPanelItemViewRowFull(&option, &painter, &tree));
    }
    {
        QPainter painter(&theirs);
        reference.drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, &tree);
    }
    QCOMPARE(ours, theirs);
    QVERIFY(ours.pixelColor(50, 20) != QColor(Qt::white));

    // An option that is no view item goes to the style's own primitive and
    // reports the row as not painted.
    QStyleOption plain;
    plain.rect = QRect(0, 0, 10, 10);
    QPainter painter(&ours);
    QVERIFY(!style.d()->drawPanelItemViewRowFull(&plain, &painter, &tree));
}

static bool allWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

// Elements the document paints as parts of others draw nothing of their
// own when it has those others, and the common style's look when not.
void tst_KXStyleWidgets::drawingRequests()
{
    const QString xml = document(component("Qt / Tab", 80, 30, rect("Face", 0, 0, 80, 30, "#ff00ff00"))
                                 + component("Qt / ListViewRow", 200, 20, rect("Row", 0, 0, 200, 20, "#ffff0000")));
    FixtureStyle style;
    QVERIFY(style.loadDesign(writeDocument(m_dir, QStringLiteral("parts.design"), xml)));
    FixtureStyle empty;
    QVERIFY(empty.loadDesign(writeDocument(m_dir, QStringLiteral("empty.design"), document(QString()))));
    const auto draw = [](const std::function<void(QPainter *)> &paint) {
        QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        paint(&painter);
        return image;
    };
    QTabBar tabs;
    QStyleOption close;
    close.initFrom(&tabs);
    close.rect = QRect(10, 10, 16, 16);
    close.state |= QStyle::State_Raised | QStyle::State_MouseOver;
    QVERIFY(allWhite(draw([&](QPainter *p) { style.drawPrimitive(QStyle::PE_IndicatorTabClose, &close, p, &tabs); })));
    const QImage common = draw([&](QPainter *p) { empty.drawPrimitive(QStyle::PE_IndicatorTabClose, &close, p, &tabs); });
    QVERIFY(!allWhite(common));

    QStyleOption focus;
    focus.rect = QRect(0, 0, 60, 40);
    QVERIFY(allWhite(draw([&](QPainter *p) { style.drawControl(QStyle::CE_FocusFrame, &focus, p, nullptr); })));

    // A tree's row is painted under its items, not as a row of its own; a
    // list paints it as a row.
    QTreeWidget tree;
    QListWidget list;
    QStyleOptionViewItem item;
    item.initFrom(&tree);
    item.rect = QRect(0, 10, 60, 20);
    QVERIFY(allWhite(draw([&](QPainter *p) { style.drawPrimitive(QStyle::PE_PanelItemViewRow, &item, p, &tree); })));
    QImage image = draw([&](QPainter *p) { style.drawPrimitive(QStyle::PE_PanelItemViewRow, &item, p, &list); });
    QCOMPARE(image.pixelColor(30, 20), QColor(Qt::red));
    item.text = QStringLiteral("Item");
    image = draw([&](QPainter *p) { style.drawControl(QStyle::CE_ItemViewItem, &item, p, &tree); });
    QCOMPARE(image.pixelColor(55, 25), QColor(Qt::red));
    QCOMPARE(image.pixelColor(30, 5), QColor(Qt::white));
}

// An animation tick of a part repaints the part where the widget shows it:
// mirrored right to left, turned with a horizontal scroll bar (whose
// component is drawn vertical), scaled.
void tst_KXStyleWidgets::animationRepaintsPlacedPart_data()
{
    QTest::addColumn<bool>("scrollBar");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("check box") << false << false << 1.0;
    QTest::newRow("check box rtl") << false << true << 1.0;
    QTest::newRow("check box rtl scaled") << false << true << 2.0;
    QTest::newRow("horizontal scroll bar") << true << false << 1.0;
    QTest::newRow("horizontal scroll bar scaled") << true << false << 1.5;
}

void tst_KXStyleWidgets::animationRepaintsPlacedPart()
{
    QFETCH(bool, scrollBar);
    QFETCH(bool, rightToLeft);
    QFETCH(qreal, scale);
    // The check box's indicator is at its leading edge; the scroll bar's
    // "[Down]" (the add-line button) at the far end of its length.
    // The parts keep their size; the indicator stays at the leading edge,
    // "[Down]" at the far end.
    const auto fixed = [](const char *name, int x, int y, int w, int h, const char *anchor) {
        return QStringLiteral("<Rect name=\"%1\" tx=\"%2\" ty=\"%3\" width=\"%4\" height=\"%5\" %6 "
                              "constraintWidth=\"true\" constraintHeight=\"true\"><Appearance>"
                              "<Fill fillType=\"solid\" color=\"#ff2a6fdb\"/></Appearance></Rect>")
            .arg(QLatin1String(name)).arg(x).arg(y).arg(w).arg(h).arg(QLatin1String(anchor));
    };
    const QString xml = document(
        component("Qt / CheckBox", 100, 20,
                  fixed("[CheckIndicator]", 2, 2, 16, 16, "constraintLeft=\"true\" constraintTop=\"true\"") + rect("Back", 0, 0, 100, 20, "#ffffffff"))
        + component("Qt / ScrollBar", 14, 100,
                    fixed("[Up]", 0, 0, 14, 14, "constraintLeft=\"true\" constraintTop=\"true\"")
                        + fixed("[Down]", 0, 86, 14, 14, "constraintLeft=\"true\" constraintBottom=\"true\"")
                        + rect("[Groove]", 0, 14, 14, 72) + rect("[Slider]", 3, 20, 8, 30)));
    FixtureStyle style;
    QVERIFY2(style.loadDesign(writeDocument(m_dir, QStringLiteral("animated.design"), xml)),
             qPrintable(style.errorString()));
    style.setScaleFactor(scale);

    QWidget host;
    host.setStyle(&style);
    QWidget *widget = nullptr;
    const int length = qRound(200 * scale);
    host.resize(length + 60, 100);
    if (scrollBar) {
        auto *bar = new QScrollBar(Qt::Horizontal, &host);
        bar->setRange(0, 100);
        bar->setGeometry(30, 40, length, qRound(14 * scale));
        widget = bar;
    } else {
        auto *box = new QCheckBox(QStringLiteral("Check"), &host);
        box->setGeometry(30, 40, length, qRound(20 * scale));
        widget = box;
    }
    widget->setStyle(&style);
    host.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The first paint makes the widget's clone of the component.
    QTRY_VERIFY(style.d()->hasPaintData(widget));
    QCoreApplication::processEvents();

    KXStylePrivate::PaintData &data = style.d()->findPaintData(widget);
    const auto &clones = scrollBar ? data.complexControlClones : data.controlClones;
    QCOMPARE(clones.size(), 1);
    const kx::StyleObjectID clone = *clones.constBegin();
    const char *partName = scrollBar ? "[Down]" : "[CheckIndicator]";
    kx::StyleShape *part = style.d()->resource()->getObjectByName(clone, QLatin1String(partName), true);
    QVERIFY(part != nullptr);

    PaintEvents events;
    widget->installEventFilter(&events);

    QVERIFY(style.d()->resource()->tree()->animationUpdated(part));
    QTRY_VERIFY(!events.region.isEmpty());

    const int w = widget->width();
    const int h = widget->height();
    QRect expected;
    if (scrollBar) {
        // The last 14 units of the bar's length, its whole thickness.
        const int button = qRound(14 * scale);
        expected = QRect(w - button, 0, button, h);
    } else {
        const QRect leading(qRound(2 * scale), qRound(2 * scale), qRound(16 * scale), qRound(16 * scale));
        expected = rightToLeft ? QRect(w - leading.right() - 1, leading.y(), leading.width(), leading.height())
                               : leading;
    }
    // All of the part, and not much more: rounding may add a pixel or two
    // on a side.
    const QRect painted = events.region.boundingRect();
    QVERIFY2((QRegion(expected) - events.region).isEmpty(),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(painted.x()).arg(painted.y()).arg(painted.width())
                            .arg(painted.height())));
    QVERIFY(expected.adjusted(-3, -3, 3, 3).contains(painted.intersected(widget->rect())));
}

// A tab's close button sits on the tab component's "[Close]" element,
// anchored to the component's far end: the element's numbers times the
// scale from the tab's edge, mirrored right to left.
void tst_KXStyleWidgets::tabCloseButtonOnElement_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("restyled");
    QTest::newRow("ltr") << false << 1.0 << false;
    QTest::newRow("rtl") << true << 1.0 << false;
    QTest::newRow("ltr scaled") << false << 2.0 << false;
    QTest::newRow("rtl scaled") << true << 1.5 << false;
    QTest::newRow("ltr restyled") << false << 2.0 << true;
    QTest::newRow("rtl restyled") << true << 1.0 << true;
}

void tst_KXStyleWidgets::tabCloseButtonOnElement()
{
    QFETCH(bool, rightToLeft);
    QFETCH(qreal, scale);
    QFETCH(bool, restyled);
    // The close element: 16 units square, 4 from the component's right
    // edge and 5 from its top.
    const QString close = QStringLiteral(
        "<Rect name=\"[Close]\" tx=\"60\" ty=\"5\" width=\"16\" height=\"16\" constraintRight=\"true\" "
        "constraintTop=\"true\" constraintWidth=\"true\" constraintHeight=\"true\"><Appearance><Fill "
        "fillType=\"solid\" color=\"#ffff0000\"/></Appearance></Rect>");
    const QString xml = document(component("Qt / Tab", 80, 26, close + rect("Face", 0, 0, 80, 26, "#ffe0e0e0")));
    // The application's style, as the tab bar's close buttons take theirs
    // from the application (a widget's own style does not reach the
    // children it makes later); the application deletes it when replaced.
    // Restyled, the bar is built under another style and then given this
    // one with all its children, as a host restyles a built tree.
    auto *style = new FixtureStyle;
    QVERIFY2(style->loadDesign(writeDocument(m_dir, QStringLiteral("tab.design"), xml)),
             qPrintable(style->errorString()));
    style->setScaleFactor(scale);
    const QString previous = QApplication::style()->name();
    if (!restyled)
        QApplication::setStyle(style);
    const std::unique_ptr<QStyle> owned(restyled ? style : nullptr);
    const auto restore = qScopeGuard([&] {
        if (!restyled)
            QApplication::setStyle(QStyleFactory::create(previous));
    });

    QTabBar bar;
    bar.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    bar.setTabsClosable(true);
    bar.addTab(QStringLiteral("One"));
    bar.addTab(QStringLiteral("A second tab"));
    bar.resize(bar.sizeHint().expandedTo(QSize(qRound(400 * scale), 10)));
    if (restyled) {
        bar.setStyle(style);
        for (QWidget *child : bar.findChildren<QWidget *>())
            child->setStyle(style);
    }
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    if (!restyled) {
        // A tab added to the shown bar gets its close button while laid out.
        bar.addTab(QStringLiteral("Third"));
    }
    QCoreApplication::processEvents();
    const int side = qRound(16 * scale);
    for (int i = 0; i < bar.count(); ++i) {
        QWidget *button = bar.tabButton(i, QTabBar::RightSide);
        if (button == nullptr)
            button = bar.tabButton(i, QTabBar::LeftSide);
        QVERIFY(button != nullptr);
        const QRect tab = bar.tabRect(i);
        const int fromEnd = qRound(4 * scale);
        const int x = rightToLeft ? tab.left() + fromEnd : tab.right() + 1 - fromEnd - side;
        const QRect expected(x, tab.top() + qRound(5 * scale), side, side);
        const QRect actual = button->geometry();
        QVERIFY2(qAbs(actual.left() - expected.left()) <= 1 && qAbs(actual.top() - expected.top()) <= 1
                     && qAbs(actual.width() - side) <= 1 && qAbs(actual.height() - side) <= 1,
                 qPrintable(QStringLiteral("tab %1 at %2,%3 %4x%5: button %6,%7 %8x%9, expected %10,%11")
                                .arg(i).arg(tab.x()).arg(tab.y()).arg(tab.width()).arg(tab.height())
                                .arg(actual.x()).arg(actual.y()).arg(actual.width()).arg(actual.height())
                                .arg(expected.x()).arg(expected.y())));
    }
}

// The handle rides at the end of the filled part (it lies inside the
// "[Progress]" group, which grows to the value): it is painted where the
// value puts it, and the handle's sub-control is where it is painted.
void tst_KXStyleWidgets::sliderHandleAtValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("rightToLeft");
    for (const int value : {0, 30, 100}) {
        for (const bool rtl : {false, true})
            QTest::addRow("%d %s", value, rtl ? "rtl" : "ltr") << value << rtl;
    }
}

void tst_KXStyleWidgets::sliderHandleAtValue()
{
    QFETCH(int, value);
    QFETCH(bool, rightToLeft);
    m_gallery->setScaleFactor(1.0);
    OptionSlider slider;
    slider.setRange(0, 100);
    slider.setValue(value);
    slider.setStyle(m_gallery.get());
    slider.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    const int width = 200;
    const int handleWidth = 10;
    slider.resize(width, 20);
    const QImage image = renderWidget(&slider);
    keep(image, QStringLiteral("kxstyle-slider-handle-%1-%2").arg(value).arg(rightToLeft ? "rtl" : "ltr"));

    // Above the groove and the fill only the handle is painted.
    const int row = 4;
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (near(image.pixel(x, row), accent, 12)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    QVERIFY2(first >= 0, "no handle painted");
    // From the minimum: value / 100 of the way the handle can travel.
    const int travelled = qRound(value / 100.0 * (width - handleWidth));
    const int left = rightToLeft ? width - handleWidth - travelled : travelled;
    QVERIFY2(qAbs(first - left) <= 1 && qAbs(last - (left + handleWidth - 1)) <= 1,
             qPrintable(QStringLiteral("handle painted over %1..%2, expected %3..%4")
                            .arg(first).arg(last).arg(left).arg(left + handleWidth - 1)));

    // The option the slider hit-tests its handle with.
    QStyleOptionSlider option;
    slider.initStyleOption(&option);
    const QRect handle = m_gallery->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    // Sub-controls reach a unit past their element on each side.
    QVERIFY2(qAbs(handle.left() + 1 - left) <= 1 && qAbs(handle.right() - 1 - (left + handleWidth - 1)) <= 1,
             qPrintable(QStringLiteral("handle rectangle %1..%2").arg(handle.left()).arg(handle.right())));
}

// A header text elides only when it does not fit its element: at scale 2
// too, where the widget's font is twice the design's. A text that fits
// paints as with no eliding at all; a longer one does not.
void tst_KXStyleWidgets::headerTextElidedOnlyWhenLonger_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("elided");
    for (const qreal scale : {1.0, 2.0}) {
        const QByteArray tag = " " + QByteArray::number(scale);
        QTest::newRow("fits" + tag) << scale << QStringLiteral("Column 1") << false;
        QTest::newRow("longer" + tag) << scale << QStringLiteral("A caption much longer than its column") << true;
    }
}

void tst_KXStyleWidgets::headerTextElidedOnlyWhenLonger()
{
    QFETCH(qreal, scale);
    QFETCH(QString, text);
    QFETCH(bool, elided);
    m_gallery->setScaleFactor(scale);
    const QFont appFont = QApplication::font();
    m_gallery->polish(qApp);
    const auto restore = qScopeGuard([&] {
        m_gallery->unpolish(qApp);
        QApplication::setFont(appFont);
    });
    QWidget host;
    host.setStyle(m_gallery.get());
    const auto paint = [&](Qt::TextElideMode mode) {
        GridHeaderStyleOption header;
        header.initFrom(&host);
        header.rect = QRect(0, 0, qRound(100 * scale), qRound(24 * scale));
        header.text = text;
        header.font = host.font();
        header.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        header.textElideMode = mode;
        header.section = 0;
        header.position = QStyleOptionHeader::OnlyOneSection;
        header.subControls = QStyle::SC_All;
        QImage image(header.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        m_gallery->drawComplexControl(QStyle::ComplexControl(CommonStyle::CC_GridHeaderSection), &header, &painter,
                                    &host);
        return image;
    };
    const QImage withEliding = paint(Qt::ElideRight);
    const QImage whole = paint(Qt::ElideNone);
    keep(withEliding, QStringLiteral("kxstyle-header-%1-%2").arg(scale).arg(elided ? "longer" : "fits"));
    QCOMPARE(withEliding != whole, elided);
}

// A bar whose text is switched off paints no text at all: neither its own
// nor the document's sample text of the text element. Switched on, the text
// is painted. Both where the text lies over the bar (the gallery fixture)
// and where it sits beside a thin bar with a "[Text]" part of its own.
void tst_KXStyleWidgets::progressTextFollowsTextVisible_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QColor>("ink");
    QTest::newRow("text over the bar") << QString() << QColor(0x1e, 0x24, 0x30);
    const QString beside = QStringLiteral(
        "<Text name=\"[:text]\" tx=\"124\" ty=\"0\" width=\"36\" height=\"16\" constraintTop=\"true\" "
        "constraintRight=\"true\" constraintBottom=\"true\" constraintWidth=\"true\"><Appearance><Fill "
        "fillType=\"solid\" color=\"#ffff0000\"/></Appearance><Font family=\"Noto Sans\" size=\"12\"/><Attributes "
        "Align=\"right|vcenter\"/><Frame type=\"Area\" width=\"36\" height=\"16\"/><RawText>Text</RawText></Text>"
        "<Rect name=\"[Text]\" tx=\"124\" ty=\"0\" width=\"36\" height=\"16\" constraintTop=\"true\" "
        "constraintRight=\"true\" constraintBottom=\"true\" constraintWidth=\"true\"><Appearance></Appearance></Rect>");
    QTest::newRow("text beside the bar")
        << document(component("Qt / ProgressBar", 160, 16,
                              beside + rect("[Progress]", 0, 4, 72, 8, "#ff00a000")
                                  + rect("[Groove]", 0, 4, 120, 8, "#ffc0c0c0")))
        << QColor(Qt::red);
}

void tst_KXStyleWidgets::progressTextFollowsTextVisible()
{
    QFETCH(QString, xml);
    QFETCH(QColor, ink);
    FixtureStyle own;
    if (!xml.isEmpty()) {
        QVERIFY2(own.loadDesign(writeDocument(m_dir, QStringLiteral("progress.design"), xml)),
                 qPrintable(own.errorString()));
    }
    FixtureStyle *style = xml.isEmpty() ? m_gallery.get() : &own;
    style->setScaleFactor(1.0);
    QProgressBar bar;
    bar.setStyle(style);
    bar.setRange(0, 100);
    bar.setValue(50);
    bar.resize(200, 24);
    const QImage shown = renderWidget(&bar);
    bar.setTextVisible(false);
    const QImage hidden = renderWidget(&bar);
    keep(shown, QStringLiteral("kxstyle-progress-text-%1").arg(QTest::currentDataTag()));
    keep(hidden, QStringLiteral("kxstyle-progress-notext-%1").arg(QTest::currentDataTag()));
    QVERIFY2(countNear(shown, shown.rect(), ink, 40) >= 4, "the text is not painted");
    QCOMPARE(countNear(hidden, hidden.rect(), ink, 40), 0);
}

// The gallery fixture's tab has a close element: a closable tab shows its
// mark where the tab's close button is, in both directions; also when the
// document hides the element at rest (shown only for tabs with a button).
void tst_KXStyleWidgets::galleryTabCloseMark_data()
{
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("hiddenAtRest");
    QTest::newRow("ltr") << false << false;
    QTest::newRow("rtl") << true << false;
    QTest::newRow("ltr, hidden at rest") << false << true;
    QTest::newRow("rtl, hidden at rest") << true << true;
}

void tst_KXStyleWidgets::galleryTabCloseMark()
{
    QFETCH(bool, rightToLeft);
    QFETCH(bool, hiddenAtRest);
    QString path = QStringLiteral(KXSTYLE_FIXTURES "/gallery.design");
    if (hiddenAtRest) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString xml = QString::fromUtf8(file.readAll());
        const QString element = QStringLiteral("<Component name=\"[Close]\" ");
        QCOMPARE(xml.count(element), 4);
        xml.replace(element, element + QStringLiteral("visible=\"false\" "));
        path = writeDocument(m_dir, QStringLiteral("hiddenclose.design"), xml);
    }
    // The tab bar's close buttons take the application's style.
    const QString previous = QApplication::style()->name();
    auto *style = new FixtureStyle;
    QVERIFY(style->loadDesign(path));
    QApplication::setStyle(style);
    const auto restore = qScopeGuard([&] { QApplication::setStyle(QStyleFactory::create(previous)); });
    QTabBar bar;
    bar.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    bar.setTabsClosable(true);
    bar.addTab(QStringLiteral("One"));
    bar.addTab(QStringLiteral("Two"));
    bar.resize(bar.sizeHint().expandedTo(QSize(300, 10)));
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const QImage image = renderWidget(&bar);
    keep(image, QStringLiteral("kxstyle-gallery-tabclose-%1").arg(QTest::currentDataTag()));
    // The mark's ink at rest.
    const QColor mark(0x5a, 0x64, 0x72);
    for (int i = 0; i < bar.count(); ++i) {
        QWidget *button = bar.tabButton(i, QTabBar::RightSide);
        if (button == nullptr)
            button = bar.tabButton(i, QTabBar::LeftSide);
        QVERIFY(button != nullptr);
        const QRect where = button->geometry();
        const QRect tab = bar.tabRect(i);
        QVERIFY2(tab.contains(where),
                 qPrintable(QStringLiteral("tab %1 at %2,%3 %4x%5: button %6,%7 %8x%9").arg(i).arg(tab.x()).arg(tab.y())
                                .arg(tab.width()).arg(tab.height()).arg(where.x()).arg(where.y()).arg(where.width())
                                .arg(where.height())));
        QVERIFY2(countNear(image, where, mark, 24) >= 4, qPrintable(QStringLiteral("no mark on tab %1").arg(i)));
        // Only there: the rest of the tab carries no mark.
        QCOMPARE(countNear(image, QRect(bar.tabRect(i).topLeft(), QSize(bar.tabRect(i).width(), 4)), mark, 24), 0);
    }
}

QTEST_MAIN(tst_KXStyleWidgets)
#include "tst_kxstylewidgets.moc"
