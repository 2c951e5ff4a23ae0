// SPDX-License-Identifier: MIT
#include "kxstylefixture.h"

#include <zarveltestseed.h>

#include <QtCore/qfile.h>

#include <climits>
#include <QtCore/qpointer.h>
#include <QtCore/qrandom.h>
#include <QtCore/qset.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>
#include <ZarvelBase/zarveldpi.h>

#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qgroupbox.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qlistwidget.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qprogressbar.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qslider.h>
#include <QtWidgets/qspinbox.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtoolbox.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qradiobutton.h>
#include <QtWidgets/qstylefactory.h>

#include <styleanimationengine.h>
#include <stylecomponent.h>
#include <styleshape.h>

namespace
{

// Push buttons: red, blue under the mouse; check boxes: green, yellow when
// checked. Nothing else, so every other element is the common style's.
const char fixtureXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<DesignDocument version=\"1.0\">\n"
    " <Themes><Theme name=\"Light\"/></Themes>\n"
    " <Root><Children>\n"
    "  <Components><Children>\n"
    "   <Component name=\"Qt / PushButton\" width=\"120\" height=\"30\"><States>\n"
    "    <State name=\"Default\" active=\"true\"><Children><Rect name=\"Fill\" left=\"0\" top=\"0\" width=\"120\" height=\"30\"><Appearance><Fill fillType=\"solid\" color=\"#ffff0000\"/></Appearance></Rect></Children></State>\n"
    "    <State name=\"Hover\"><Children><Rect name=\"Fill\" left=\"0\" top=\"0\" width=\"120\" height=\"30\"><Appearance><Fill fillType=\"solid\" color=\"#ff0000ff\"/></Appearance></Rect></Children></State>\n"
    "   </States></Component>\n"
    "   <Component name=\"Qt / CheckBox\" width=\"120\" height=\"30\"><States>\n"
    "    <State name=\"Default\" active=\"true\"><Children><Rect name=\"Fill\" left=\"0\" top=\"0\" width=\"120\" height=\"30\"><Appearance><Fill fillType=\"solid\" color=\"#ff00ff00\"/></Appearance></Rect></Children></State>\n"
    "    <State name=\"Checked\"><Children><Rect name=\"Fill\" left=\"0\" top=\"0\" width=\"120\" height=\"30\"><Appearance><Fill fillType=\"solid\" color=\"#ffffff00\"/></Appearance></Rect></Children></State>\n"
    "   </States></Component>\n"
    "  </Children></Components>\n"
    " </Children></Root>\n"
    "</DesignDocument>\n";

// A button whose face follows the palette's Button colour and which shows
// the option's text and icon, beside a fixed mark 10 units from the left.
const char contentXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<DesignDocument version=\"1.0\">\n"
    " <Themes><Theme name=\"Light\"/>\n"
    "  <Color uid=\"{22222222-0000-0000-0000-000000000001}\" name=\"Palette / Button\">\n"
    "   <ColorValue><Fill fillType=\"solid\" color=\"#ff808080\"/></ColorValue></Color>\n"
    " </Themes>\n"
    " <Root><Children><Components><Children>\n"
    "  <Component name=\"Qt / PushButton\" width=\"120\" height=\"30\"><States>\n"
    "   <State name=\"Default\" active=\"true\" width=\"120\" height=\"30\"><Children>\n"
    "    <Rect name=\"[:icon]\" tx=\"100\" ty=\"7\" width=\"16\" height=\"16\"><Appearance>"
    "<Fill fillType=\"solid\" color=\"#ffffffff\"/></Appearance></Rect>\n"
    "    <Rect name=\"Mark\" tx=\"10\" ty=\"0\" width=\"10\" height=\"30\"><Appearance>"
    "<Fill fillType=\"solid\" color=\"#ff000000\"/></Appearance></Rect>\n"
    "    <Text name=\"[:text]\" tx=\"30\" ty=\"0\" width=\"60\" height=\"30\"><Font size=\"20\"/><Frame type=\"Area\" width=\"60\" height=\"30\"/>"
    "<Appearance><Fill fillType=\"solid\" color=\"#ff000000\"/></Appearance><RawText>design</RawText></Text>\n"
    "    <Rect name=\"Face\" width=\"120\" height=\"30\"><Appearance><Fill fillType=\"solid\" "
    "color=\"#ffff00ff\" colorLink=\"{22222222-0000-0000-0000-000000000001}\"/></Appearance></Rect>\n"
    "   </Children></State></States></Component>\n"
    " </Children></Components></Children></Root>\n"
    "</DesignDocument>\n";

using kxfixture::FixtureStyle;
using kxfixture::ReferencePrivate;
using kxfixture::ReferenceStyle;

// Paints a widget into an image without showing it; 120 x 30 is the size the fixture components
// are drawn at, so design units and pixels match at scale 1. QWidget::setStyle() does not take
// ownership, so the style has to outlive the widget or be replaced on it first. That is why the
// tests declare the style ahead of the widgets.
QImage rendered(QWidget *widget, QStyle *style)
{
    widget->setStyle(style);
    widget->resize(120, 30);
    // Taken from the widget and not from the numbers above: a minimum size can overrule resize(),
    // as in scaleFactor(), where the image becomes 120 x 60.
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so whatever the widget leaves unpainted has to start
    // from a known colour.
    image.fill(Qt::white);
    widget->render(&image);
    // The widget keeps the style: taking it away unpolishes the widget,
    // which frees its clones.
    return image;
}

// Compares two images channel by channel, alpha included, and stops at the first pixel that is off
// by more than the tolerance. It writes to where only when it returns false, so a caller can hand
// the string straight to QVERIFY2 as the failure message.
bool sameImage(const QImage &a, const QImage &b, int tolerance, QString *where)
{
    if (a.size() != b.size()) {
        *where = QStringLiteral("size");
        return false;
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (qAbs(p.red() - q.red()) > tolerance || qAbs(p.green() - q.green()) > tolerance
                || qAbs(p.blue() - q.blue()) > tolerance || qAbs(p.alpha() - q.alpha()) > tolerance) {
                *where = QStringLiteral("(%1,%2) %3 vs %4").arg(x).arg(y).arg(p.name(QColor::HexArgb),
                                                                             q.name(QColor::HexArgb));
                return false;
            }
        }
    }
    return true;
}

// Allows 2 steps per channel for rounding while painting and ignores alpha, since the images are
// painted on opaque white.
bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
}

} // namespace

// Tests the document-driven style by painting real widgets and reading the pixels back, and by
// looking into the style's private data for clones, animations, names, conversions, palette and
// fonts. QtTest runs initTestCase() first, which writes the fixture that several tests load; other
// tests write documents of their own into the same directory. Each test builds its own style, so
// the slots share nothing but those files.
class tst_KXStyle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void paintsFromDocument();
    void fallbackEqualsCommonStyle_data();
    void fallbackEqualsCommonStyle();
    void brokenDocumentKeepsCommonLook();
    void cachesFreedWithWidgets();
    void widgetDeletedWhileAnimating();
    void stateGoesToNestedComponent();
    void pushButtonNames_data();
    void pushButtonNames();
    void unitConversions();
    void paletteGroupFollowsState();
    void optionTextAndIcon();
    void scaleFactor();
    void hooksPaintTheirComponents();
    void randomPaintDeleteReload();
    void paletteAndClassFonts();

private:
    // Deleted from disk together with the test object, so the documents and the saved image need
    // no clean-up.
    QTemporaryDir m_dir;
    // Path of the document made from fixtureXml; empty until initTestCase() has run.
    QString m_fixture;
};

void tst_KXStyle::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_fixture = m_dir.filePath(QStringLiteral("fixture.design"));
    QFile file(m_fixture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The array ends in a null byte, where this overload of write() stops. The data reaches the
    // disk when file goes out of scope and closes, before a test opens the path.
    file.write(fixtureXml);
}

// Checks that the document's colours reach the screen and that widget state picks the component's
// state: Default and Hover for the button, Default and Checked for the box. The probe at (5, 15)
// lies near the left edge, halfway down, inside the fill that covers the component.
void tst_KXStyle::paintsFromDocument()
{
    FixtureStyle style;
    QVERIFY2(style.loadDesign(m_fixture), qPrintable(style.errorString()));
    QPushButton button(QStringLiteral("OK"));
    QImage image = rendered(&button, &style);
    QVERIFY2(near(image.pixelColor(5, 15), Qt::red), qPrintable(image.pixelColor(5, 15).name()));
    // Sets the flag that a real pointer would set, so hover can be tested on a widget that is not
    // on screen.
    button.setAttribute(Qt::WA_UnderMouse);
    // Without this the switch from Default to Hover would be animated, and the image could hold a
    // mix of red and blue instead of the final colour.
    button.setProperty("_zvl_no_animation", true);
    image = rendered(&button, &style);
    QVERIFY2(near(image.pixelColor(5, 15), Qt::blue), qPrintable(image.pixelColor(5, 15).name()));

    QCheckBox box(QStringLiteral("Check"));
    box.setProperty("_zvl_no_animation", true);
    image = rendered(&box, &style);
    QVERIFY(near(image.pixelColor(5, 15), Qt::green));
    box.setChecked(true);
    image = rendered(&box, &style);
    QVERIFY(near(image.pixelColor(5, 15), Qt::yellow));
}

// One row per kind, with the row name doubling as the key for makeWidget(). A kind that
// makeWidget() does not know, such as "flat", gets the plain widget at its end, so a misspelt name
// would pass without testing what it says.
void tst_KXStyle::fallbackEqualsCommonStyle_data()
{
    QTest::addColumn<QString>("kind");
    const char *kinds[] = {"radio", "flat", "combo", "editable combo", "spin", "slider", "scroll bar", "line edit",
                           "tool button", "float button", "tab bar", "progress", "group box", "list", "menu bar",
                           "tool box", "label frame"};
    for (const char *kind : kinds)
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// Widgets of every kind the style has a hook for.
static std::unique_ptr<QWidget> makeWidget(const QString &kind)
{
    // Each branch returns a new widget owned by the caller. Two calls with the same kind have to
    // give widgets that look alike, because one is painted by the reference style and the other by
    // the style under test.
    if (kind == QLatin1String("radio"))
        return std::make_unique<QRadioButton>(QStringLiteral("Radio"));
    if (kind == QLatin1String("combo") || kind == QLatin1String("editable combo")) {
        auto combo = std::make_unique<QComboBox>();
        combo->addItems({QStringLiteral("One"), QStringLiteral("Two")});
        // Both combo kinds share this branch; only the one whose name starts with "editable" gets
        // a line edit.
        combo->setEditable(kind.startsWith(QLatin1String("editable")));
        return combo;
    }
    if (kind == QLatin1String("spin"))
        return std::make_unique<QSpinBox>();
    if (kind == QLatin1String("slider"))
        return std::make_unique<QSlider>(Qt::Horizontal);
    if (kind == QLatin1String("scroll bar"))
        return std::make_unique<QScrollBar>(Qt::Horizontal);
    if (kind == QLatin1String("line edit"))
        return std::make_unique<QLineEdit>(QStringLiteral("text"));
    if (kind == QLatin1String("tool button") || kind == QLatin1String("float button")) {
        auto button = std::make_unique<QToolButton>();
        button->setText(QStringLiteral("Tool"));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // The name a dock widget gives its float button. The fixture has no dock title component,
        // so the button has to look like any other here; hooksPaintTheirComponents() covers the
        // case where there is one.
        if (kind.startsWith(QLatin1String("float")))
            button->setObjectName(QStringLiteral("qt_dockwidget_floatbutton"));
        return button;
    }
    if (kind == QLatin1String("tab bar")) {
        auto bar = std::make_unique<QTabBar>();
        bar->addTab(QStringLiteral("One"));
        bar->addTab(QStringLiteral("Two"));
        return bar;
    }
    if (kind == QLatin1String("progress")) {
        auto bar = std::make_unique<QProgressBar>();
        // With the default range of 0 to 100 this leaves both a filled and an empty part to
        // compare.
        bar->setValue(40);
        return bar;
    }
    if (kind == QLatin1String("group box")) {
        auto box = std::make_unique<QGroupBox>(QStringLiteral("Group"));
        // Adds the check indicator, so the title is painted with one more element.
        box->setCheckable(true);
        return box;
    }
    if (kind == QLatin1String("list")) {
        auto list = std::make_unique<QListWidget>();
        list->addItems({QStringLiteral("One"), QStringLiteral("Two")});
        // Gives one selected and one unselected row, so both looks are compared.
        list->setCurrentRow(1);
        return list;
    }
    if (kind == QLatin1String("menu bar")) {
        auto bar = std::make_unique<QMenuBar>();
        bar->addMenu(QStringLiteral("File"));
        return bar;
    }
    if (kind == QLatin1String("tool box")) {
        auto box = std::make_unique<QToolBox>();
        // The tool box takes the page in as a child, so the bare new does not leak.
        box->addItem(new QWidget, QStringLiteral("Page"));
        return box;
    }
    if (kind == QLatin1String("label frame")) {
        auto label = std::make_unique<QLabel>(QStringLiteral("Label"));
        label->setFrameShape(QFrame::StyledPanel);
        return label;
    }
    // The document has a push button, so the flat one uses it: a plain
    // widget shows the fallback of everything the document lacks.
    auto widget = std::make_unique<QWidget>();
    // A bare QWidget paints nothing of its own; with this it fills itself from the palette, which
    // gives the two styles something to differ in.
    widget->setAutoFillBackground(true);
    return widget;
}

// Paints one kind of widget with each style and allows a difference of 1 per channel. The
// temporary from makeWidget() lives until the end of the full expression, so it is still there
// while rendered() paints it and gone by the next line.
void tst_KXStyle::fallbackEqualsCommonStyle()
{
    QFETCH(QString, kind);
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_fixture));
    ReferenceStyle reference;
    // One widget per style: widgets keep painting state of their own (a
    // transient scroll bar's fading, a layout activated by the first paint).
    const QImage expected = rendered(makeWidget(kind).get(), &reference);
    const QImage actual = rendered(makeWidget(kind).get(), &style);
    QString where;
    QVERIFY2(sameImage(actual, expected, 1, &where), qPrintable(where));
}

// Loads a good document first and then a broken one. The failed load must not leave the earlier
// document in use: the button has to look like the common style's and not red, and the reason has
// to be in errorString().
void tst_KXStyle::brokenDocumentKeepsCommonLook()
{
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_fixture));
    const QString broken = m_dir.filePath(QStringLiteral("broken.design"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The first 200 bytes end long before the closing tag, so the XML is incomplete and cannot be
    // parsed.
    file.write(QByteArray(fixtureXml).left(200));
    // Closed by hand because the load happens while file is still in scope; data still in its
    // buffer would be missing from what the style reads.
    file.close();
    QVERIFY(!style.loadDesign(broken));
    QVERIFY(!style.errorString().isEmpty());
    ReferenceStyle reference;
    QPushButton button(QStringLiteral("OK"));
    const QImage expected = rendered(&button, &reference);
    const QImage actual = rendered(&button, &style);
    QString where;
    QVERIFY2(sameImage(actual, expected, 1, &where), qPrintable(where));
}

// The clones a widget holds, by address only: they may be gone already.
QList<const kx::StyleObject *> clonesOf(KXStylePrivate *d, const QObject *object)
{
    QList<const kx::StyleObject *> clones;
    for (const kx::StyleObjectID id : d->findPaintData(object).controlClones) {
        // Null ids are skipped, so the size of the list is the number of clones the widget really
        // has.
        if (!id.isNull())
            clones.append(id.object());
    }
    return clones;
}

// True as soon as one of the clones is still in the current tree. An empty list gives false, so a
// check that nothing is held proves something only when the list was seen to be filled, which is
// why the callers compare its size first.
bool anyHeld(KXStylePrivate *d, const QList<const kx::StyleObject *> &clones)
{
    for (const kx::StyleObject *clone : clones) {
        // The tree is looked up again for each clone and may be null, which counts as holding
        // nothing.
        if (d->resource()->tree() != nullptr && d->resource()->tree()->holdsObject(clone))
            return true;
    }
    return false;
}

// Follows the number of paint data entries through painting, deletion and reload: 2 after two
// widgets, 1 and 0 as they are deleted, then 1, 0 and 1 around a reload. The widgets live on the
// heap so that the test decides when each one dies.
void tst_KXStyle::cachesFreedWithWidgets()
{
    FixtureStyle style;
    KXStylePrivate *d = style.d();
    QVERIFY(style.loadDesign(m_fixture));
    auto *button = new QPushButton(QStringLiteral("OK"));
    auto *box = new QCheckBox(QStringLiteral("Box"));
    rendered(button, &style);
    rendered(box, &style);
    QCOMPARE(d->paintDataCount(), 2);
    // Noted while the buttons live: once a widget is deleted its entry is gone, and the addresses
    // could no longer be asked for.
    const auto buttonClones = clonesOf(d, button);
    const auto boxClones = clonesOf(d, box);
    QCOMPARE(buttonClones.size(), 1);
    QCOMPARE(boxClones.size(), 1);
    QVERIFY(anyHeld(d, buttonClones) && anyHeld(d, boxClones));
    delete button;
    QCOMPARE(d->paintDataCount(), 1);
    QVERIFY(!anyHeld(d, buttonClones));
    // Deleting one widget must not free what belongs to another.
    QVERIFY(anyHeld(d, boxClones));
    delete box;
    QCOMPARE(d->paintDataCount(), 0);
    QVERIFY(!anyHeld(d, boxClones));
    // A reload drops the paint data of the old tree's clones.
    QCheckBox kept(QStringLiteral("Kept"));
    rendered(&kept, &style);
    QVERIFY(style.loadDesign(m_fixture));
    QCOMPARE(d->paintDataCount(), 0);
    // The kept widget outlived the reload, and painting it again has to make a fresh clone from
    // the new tree; the green shows that the clone is used.
    const QImage image = rendered(&kept, &style);
    QCOMPARE(d->paintDataCount(), 1);
    QVERIFY(near(image.pixelColor(5, 15), Qt::green));
}

// Deletes a widget in the middle of its change from Default to Hover. The animation count, the
// paint data and the clones are read straight after the delete, with no event loop in between, so
// the clean-up has to happen within the deletion itself.
void tst_KXStyle::widgetDeletedWhileAnimating()
{
    FixtureStyle style;
    QVERIFY(style.loadDesign(m_fixture));
    QPointer<QPushButton> button = new QPushButton(QStringLiteral("OK"));
    button->setStyle(&style);
    button->resize(120, 30);
    button->show();
    QVERIFY(QTest::qWaitForWindowExposed(button));
    // Paints the Default state at once. Only after that is hover a change of state, which the
    // second repaint() turns into an animation.
    button->repaint();
    button->setAttribute(Qt::WA_UnderMouse);
    button->repaint();
    // The addresses are taken here because they cannot be looked up once the button is gone.
    const auto clones = clonesOf(style.d(), button);
    QCOMPARE(clones.size(), 1);
    auto *component = static_cast<const kx::StyleComponent *>(clones.first());
    // Hover is the second state; the switch animates from the first.
    QCOMPARE(component->activeStateIndex(), 1);
    QVERIFY(component->isAnimationEnabled());
    auto *engine = static_cast<kx::StyleAnimationEngine *>(style.d()->resource()->tree()->animationEngine());
    // Guards the test itself: with no animation running, the zero after the deletion would prove
    // nothing.
    QVERIFY(engine->animationCount() > 0);
    delete button;
    QCOMPARE(engine->animationCount(), 0);
    QCOMPARE(style.d()->paintDataCount(), 0);
    QVERIFY(!anyHeld(style.d(), clones));
    // Let any tick that was due run: nothing may reach the dead widget (ASan
    // sees a touch) or bring its animation or paint data back.
    QTest::qWait(150);
    QCOMPARE(engine->animationCount(), 0);
    QCOMPARE(style.d()->paintDataCount(), 0);
}

// Checks where a control's state goes when a component contains another one for the same control.
// The nested component switches to Hover while the outer one stays in its first state, and sub
// controls show or hide the elements named after them in brackets. The names differ in case from
// the usual spelling ("qt / pushbutton", "[icon]"), and the icon sits inside a group, so matching
// has to ignore case and search below the first level.
void tst_KXStyle::stateGoesToNestedComponent()
{
    const QByteArray xml =
        "<?xml version=\"1.0\"?><DesignDocument><Root><Children><Components><Children>"
        "<Component name=\"Qt / PushButton[:flat]\"><States><State name=\"Default\" active=\"true\"><Children>"
        " <Component name=\"qt / pushbutton\"><States><State name=\"Default\" active=\"true\"/>"
        "  <State name=\"Hover\"/></States></Component>"
        " <Rect name=\"[Focus]\" width=\"4\" height=\"4\"/>"
        " <Group name=\"g\"><Children><Rect name=\"[icon]\" width=\"4\" height=\"4\"/></Children></Group>"
        "</Children></State><State name=\"Outer Hover\"/></States></Component>"
        "</Children></Components></Children></Root></DesignDocument>";
    const QString path = m_dir.filePath(QStringLiteral("nested.design"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(xml);
    file.close();
    KXStyleResource resource;
    QVERIFY2(resource.load(path), qPrintable(resource.errorString()));
    auto *outer = static_cast<kx::StyleComponent *>(
        resource.createComponent(this, {QStringLiteral("Qt / PushButton[:flat]")}).object());
    QVERIFY(outer != nullptr);
    kx::StyleComponentState *active = outer->activeState();
    // The indexes follow the order in the XML: the nested component, then "[Focus]", then the
    // group that holds "[icon]".
    auto *inner = static_cast<kx::StyleComponent *>(active->getChild(0));
    auto *focus = static_cast<kx::StyleShape *>(active->getChild(1));
    auto *icon = static_cast<kx::StyleShape *>(active->getChild(2)->getChild(0));

    KXMetaControl control(QStyle::CE_PushButton, QStyle::State_Enabled | QStyle::State_MouseOver);
    control.addSubControl(KXMetaControl::Focus, false);
    control.addSubControl(KXMetaControl::Icon, true);
    control.setId(kx::StyleObjectID(outer));
    control.updateState(true);
    QCOMPARE(outer->activeStateIndex(), 0);
    QCOMPARE(inner->activeStateIndex(), 1);
    // The nested component also receives the full state flags as its user property, not just the
    // state picked from them.
    QCOMPARE(inner->userProperty(), int(control.state));
    QVERIFY(!focus->isVisible());
    QVERIFY(icon->isVisible());

    // The opposite input on the same tree: without MouseOver the nested component has to return to
    // Default, and both visibility flags have to flip. This shows that an update resets what the
    // one before it set.
    KXMetaControl plain(QStyle::CE_PushButton, QStyle::State_Enabled);
    plain.addSubControl(KXMetaControl::Focus, true);
    plain.addSubControl(KXMetaControl::Icon, false);
    plain.setId(kx::StyleObjectID(outer));
    plain.updateState(true);
    QCOMPARE(inner->activeStateIndex(), 0);
    QVERIFY(focus->isVisible());
    QVERIFY(!icon->isVisible());
    // Done last, since inner, focus, icon and active were all reached through outer.
    resource.deleteResource(kx::StyleObjectID(outer));
}

// The names are listed in the order they are tried, the most specific first and the plain one as
// the fallback.
void tst_KXStyle::pushButtonNames_data()
{
    QTest::addColumn<int>("features");
    QTest::addColumn<QStringList>("names");
    using F = QStyleOptionButton;
    QTest::newRow("plain") << int(F::None) << QStringList{"Qt / PushButton"};
    QTest::newRow("flat") << int(F::Flat) << QStringList{"Qt / PushButton[:flat]", "Qt / PushButton"};
    QTest::newRow("default") << int(F::DefaultButton) << QStringList{"Qt / PushButton[:accent]", "Qt / PushButton"};
    // Accent wins over flat: the two are not combined, and "[:flat]" is not tried either.
    QTest::newRow("default and flat") << int(F::DefaultButton | F::Flat)
                                      << QStringList{"Qt / PushButton[:accent]", "Qt / PushButton"};
    // A command link has a base name of its own and does not fall back to "Qt / PushButton".
    QTest::newRow("command link") << int(F::CommandLinkButton) << QStringList{"Qt / CommandButton"};
    QTest::newRow("flat command link") << int(F::CommandLinkButton | F::Flat)
                                       << QStringList{"Qt / CommandButton[:flat]", "Qt / CommandButton"};
}

// Goes from an option to a control and from there to names, with no widget and no document
// involved. The list is compared as a whole, so a changed order fails as well.
void tst_KXStyle::pushButtonNames()
{
    QFETCH(int, features);
    QFETCH(QStringList, names);
    QStyleOptionButton option;
    option.features = QStyleOptionButton::ButtonFeatures(features);
    option.state = QStyle::State_Enabled;
    const KXMetaControl control = KXElements::metaControl(KXElements::Control, QStyle::CE_PushButton, &option, nullptr);
    QVERIFY(control.animated);
    QCOMPARE(KXElements::candidateNames(KXElements::Control, control), names);
}

// Checks the conversions between design units and pixels at scale 2, where going to pixels doubles
// a value and coming back halves it. The null widget leaves the scale factor as the only input.
// Most values are chosen so that doubling lands on a half, which shows the rounding: 1.25 becomes
// 2.5 and then 3.
void tst_KXStyle::unitConversions()
{
    FixtureStyle style;
    KXStylePrivate *d = style.d();
    QCOMPARE(style.scaleFactor(), 1.0);
    style.setScaleFactor(2.0);
    QCOMPARE(d->dpi(nullptr), 2.0);
    // Half away from zero, both ways.
    QCOMPARE(d->toQtDpi(1.25, nullptr), 3);
    QCOMPARE(d->toQtDpi(-1.25, nullptr), -3);
    QCOMPARE(d->toQtDpi(1.2, nullptr), 2);
    QCOMPARE(d->toQtDpiF(1.25, nullptr), 2.5);
    // Position and size are rounded one by one: 0.5 to 1, 1.5 to 2, 20.5 to 21. The right edge
    // therefore comes to 1 + 21 = 22, although the exact edge is (0.25 + 10.25) * 2 = 21.
    QCOMPARE(d->toQtDpi(QRectF(0.25, 0.75, 10.25, 3.0), nullptr), QRect(1, 2, 21, 6));
    QCOMPARE(d->toQtDpi(QSizeF(0.5, 1.75), nullptr), QSize(1, 4));
    // Negative margins round away from zero too: -0.25 * 2 = -0.5 gives -1.
    QCOMPARE(d->toQtDpi(QMarginsF(0.25, 0.5, 1.25, -0.25), nullptr), QMargins(1, 1, 3, -1));
    // Beyond the int range the result is clamped, not wrapped.
    QCOMPARE(d->toQtDpi(QPointF(2e9, -2e9), nullptr), QPoint(INT_MAX, INT_MIN));
    QCOMPARE(d->toQtDpi(1e300, nullptr), INT_MAX);
    QCOMPARE(d->fromQtDpi(QRectF(2, 4, 6, 8), nullptr), QRectF(1, 2, 3, 4));
    QCOMPARE(d->fromQtDpi(QSizeF(3, 5), nullptr), QSizeF(1.5, 2.5));
    QFont font;
    font.setPointSizeF(12);
    QCOMPARE(d->fromQtDpi(font, nullptr).pointSizeF(), 6.0);
    // A default-built font comes back equal to itself, even at scale 2.
    QCOMPARE(d->toQtDpi(QFont(), nullptr), QFont());
    // The setters only store.
    style.setLayoutHorizontalSpacing(2.9);
    style.setMenuDropShadow(false);
    style.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QCOMPARE(style.layoutHorizontalSpacing(), 2.9);
    QVERIFY(!style.menuDropShadow());
    QCOMPARE(style.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    // Vertical spacing was not set, so it still reads 3.0 after the horizontal one was changed;
    // the lines below read other properties left alone.
    QCOMPARE(style.layoutVerticalSpacing(), 3.0);
    QVERIFY(!style.comboBoxPopup());
    QVERIFY(!style.isMenuScrollable());
    QCOMPARE(style.windowFrameRadius(), 0.0);
}

// Writes contentXml and returns its path. If the file cannot be opened the path is returned all
// the same, and the caller's check of loadDesign() is what reports it. The file closes on return,
// before the caller loads it.
static QString contentFixture(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("content.design"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(contentXml);
    return path;
}

// Gives the Button colour a different value in each palette group, so the colour of the face tells
// which group was used. The button is never shown and so belongs to no active window, which makes
// the first image cyan; disabling it makes the next one green.
void tst_KXStyle::paletteGroupFollowsState()
{
    FixtureStyle style;
    QVERIFY2(style.loadDesign(contentFixture(m_dir)), qPrintable(style.errorString()));
    QPushButton button;
    button.setProperty("_zvl_no_animation", true);
    QPalette palette = button.palette();
    palette.setColor(QPalette::Active, QPalette::Button, Qt::blue);
    palette.setColor(QPalette::Inactive, QPalette::Button, Qt::cyan);
    palette.setColor(QPalette::Disabled, QPalette::Button, Qt::green);
    button.setPalette(palette);
    // The face is linked to the palette: never its own magenta.
    QImage image = rendered(&button, &style);
    // (95, 3) shows the face alone: the text ends at x = 90, and the icon starts at (100, 7).
    QVERIFY2(near(image.pixelColor(95, 3), Qt::cyan), qPrintable(image.pixelColor(95, 3).name()));
    button.setEnabled(false);
    image = rendered(&button, &style);
    QVERIFY2(near(image.pixelColor(95, 3), Qt::green), qPrintable(image.pixelColor(95, 3).name()));
}

// Counts pixels with a grey value below 64, so near-black text counts while the mid-grey face
// (0x80 is 128) does not. QRect::right() and bottom() are the last column and row inside the area,
// hence the <= in both loops. The area has to lie inside the image.
static int darkPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 64)
                ++count;
        }
    }
    return count;
}

// Checks that the "[:text]" and "[:icon]" elements are placeholders for what the button itself
// carries. The text goes from none to "WWW", and the icon from none to a red pixmap.
void tst_KXStyle::optionTextAndIcon()
{
    FixtureStyle style;
    QVERIFY(style.loadDesign(contentFixture(m_dir)));
    QPushButton button;
    button.setProperty("_zvl_no_animation", true);
    // The frame of the "[:text]" element. It leaves out the black mark at x = 10 to 20, which
    // would otherwise be counted as text.
    const QRect textArea(30, 0, 60, 30);
    // The element's own text is replaced by the option's: none shows none.
    QImage image = rendered(&button, &style);
    QCOMPARE(darkPixels(image, textArea), 0);
    button.setText(QStringLiteral("WWW"));
    image = rendered(&button, &style);
    QVERIFY(darkPixels(image, textArea) > 20);
    // Without an icon the element shows as itself; with one the icon takes
    // its place.
    QVERIFY(near(image.pixelColor(108, 15), Qt::white));
    // The same 16 x 16 as the icon element, so (108, 15) is in the middle of the pixmap.
    QPixmap red(16, 16);
    red.fill(Qt::red);
    button.setIcon(QIcon(red));
    image = rendered(&button, &style);
    QVERIFY2(near(image.pixelColor(108, 15), Qt::red), qPrintable(image.pixelColor(108, 15).name()));
    image.save(m_dir.filePath(QStringLiteral("content.png")));
}

// Counts the rows with at least one dark pixel between the two columns, both included: 25 to 95
// makes an area 71 wide. For a single line of text this is the height of its glyphs.
static int darkRows(const QImage &image, int left, int right)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        rows += darkPixels(image, QRect(left, y, right - left + 1, 1)) > 0 ? 1 : 0;
    return rows;
}

void tst_KXStyle::scaleFactor()
{
    FixtureStyle style;
    QVERIFY(style.loadDesign(contentFixture(m_dir)));
    QPushButton button(QStringLiteral("WWW"));
    button.setProperty("_zvl_no_animation", true);
    // Overrules the height of 30 in rendered(), so both images are 60 tall and the doubled glyphs
    // have room.
    button.setMinimumSize(120, 60);
    // The same widget at twice the design scale: the text's glyphs twice as
    // tall on the device.
    QImage image = rendered(&button, &style);
    const int normal = darkRows(image, 25, 95);
    // Without this check, text missing from both images would give 0 rows twice and pass the range
    // below.
    QVERIFY(normal > 5);
    style.setScaleFactor(2.0);
    image = rendered(&button, &style);
    const int doubled = darkRows(image, 25, 95);
    // Accepts 1.7 to 2.3 times the height, since glyph edges fall on whole rows and doubling is
    // seldom exact: 10 rows may become 17 to 23.
    QVERIFY2(doubled >= normal * 17 / 10 && doubled <= normal * 23 / 10,
             qPrintable(QStringLiteral("%1 rows, then %2").arg(normal).arg(doubled)));
}

void tst_KXStyle::hooksPaintTheirComponents()
{
    // A radio button in orange, and a dock title, whose float button is one
    // of its elements.
    const QByteArray xml =
        "<?xml version=\"1.0\"?><DesignDocument><Themes><Theme name=\"Light\"/></Themes><Root><Children>"
        "<Components><Children>"
        "<Component name=\"Qt / RadioButton\" width=\"120\" height=\"30\"><States><State name=\"Default\" "
        "active=\"true\" width=\"120\" height=\"30\"><Children><Rect name=\"Fill\" width=\"120\" "
        "height=\"30\"><Appearance><Fill fillType=\"solid\" color=\"#ffff8000\"/></Appearance></Rect>"
        "</Children></State></States></Component>"
        "<Component name=\"Qt / DockWidgetTitleBar\" width=\"120\" height=\"30\"><States><State "
        "name=\"Default\" active=\"true\"/></States></Component>"
        "</Children></Components></Children></Root></DesignDocument>";
    const QString path = m_dir.filePath(QStringLiteral("hooks.design"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(xml);
    file.close();
    FixtureStyle style;
    QVERIFY2(style.loadDesign(path), qPrintable(style.errorString()));
    QRadioButton radio(QStringLiteral("Radio"));
    radio.setProperty("_zvl_no_animation", true);
    QImage image = rendered(&radio, &style);
    QVERIFY2(near(image.pixelColor(60, 15), QColor(0xff, 0x80, 0x00)), qPrintable(image.pixelColor(60, 15).name()));

    // The float button is drawn by the dock title: as a button, nothing.
    QWidget dock;
    auto *button = new QToolButton(&dock);
    button->setObjectName(QStringLiteral("qt_dockwidget_floatbutton"));
    button->setText(QStringLiteral("Float"));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Pressed, so that the common style has something to draw; the last check of this test makes
    // sure it does.
    button->setDown(true);
    image = rendered(button, &style);
    // Only the background behind the button: one colour throughout.
    QImage blank(image.size(), image.format());
    // The expected image is built from the button's own first pixel, so the test needs to know
    // only that the background is even, not its colour.
    blank.fill(image.pixelColor(0, 0));
    QString where;
    QVERIFY2(sameImage(image, blank, 0, &where), qPrintable(where));
    // A tool button of another name is the common style's.
    button->setObjectName(QStringLiteral("other"));
    ReferenceStyle reference;
    const QImage expected = rendered(button, &reference);
    // The style under test is set last on purpose: reference is declared after dock and destroyed
    // before it, so the button must not be left holding it.
    QVERIFY2(sameImage(rendered(button, &style), expected, 1, &where), qPrintable(where));
    // Shows that the check against blank means something: a tool button that is really painted is
    // not one even colour.
    QVERIFY(!sameImage(expected, blank, 0, &where));
}

// Widgets painted, deleted and documents reloaded in a random order: after
// every step the style holds paint data for exactly the widgets painted since
// the last load that still live, each styled one with one clone of the tree,
// and a deleted widget's clones are gone from the tree at once.
void tst_KXStyle::randomPaintDeleteReload()
{
    // The order of the steps depends on this seed alone, so the same seed repeats a failing run.
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    FixtureStyle style;
    KXStylePrivate *d = style.d();
    QVERIFY(style.loadDesign(m_fixture));

    struct Entry
    {
        // Owned by the test: deleted in the delete step or in the loop at the end.
        QWidget *widget;
        bool styled; // the document has its component
    };
    QList<Entry> live;
    // The model that the style is checked against: widgets painted since the last load and not yet
    // deleted.
    QSet<QWidget *> painted;
    for (int step = 0; step < 300; ++step) {
        // With no widget left the only possible step is to make one. Otherwise 0 makes a widget, 1
        // and 2 paint one without or with hover, 3 deletes one and 4 reloads, so painting comes up
        // twice as often as the others.
        const int op = live.isEmpty() ? 0 : int(random.bounded(5));
        if (op == 0) {
            const int kind = int(random.bounded(3));
            QWidget *w = kind == 0 ? static_cast<QWidget *>(new QPushButton(QStringLiteral("B")))
                         : kind == 1 ? static_cast<QWidget *>(new QCheckBox(QStringLiteral("C")))
                                     : static_cast<QWidget *>(new QRadioButton(QStringLiteral("R")));
            w->setProperty("_zvl_no_animation", random.bounded(2) == 0);
            // Radio buttons have no component in the fixture. They still get a paint data entry,
            // but no clone.
            live.append({w, kind != 2});
        } else if (op == 1 || op == 2) {
            const Entry &e = live.at(int(random.bounded(qsizetype(live.size()))));
            e.widget->setAttribute(Qt::WA_UnderMouse, op == 2);
            rendered(e.widget, &style);
            painted.insert(e.widget);
        } else if (op == 3) {
            const Entry e = live.takeAt(int(random.bounded(qsizetype(live.size()))));
            // A widget not painted since the last load has no clones to look for, so its list
            // stays empty.
            const auto clones = painted.contains(e.widget) ? clonesOf(d, e.widget) : QList<const kx::StyleObject *>();
            // Taken out before the deletion, because a later widget may be given the same address
            // and would then pass for painted.
            painted.remove(e.widget);
            delete e.widget;
            QVERIFY2(!anyHeld(d, clones), qPrintable(QStringLiteral("step %1").arg(step)));
        } else {
            QVERIFY(style.loadDesign(m_fixture));
            // A reload drops the paint data but not the widgets, which stay in live and may be
            // painted again with the new tree.
            painted.clear();
        }
        QCOMPARE(d->paintDataCount(), int(painted.size()));
        QSet<const kx::StyleObject *> distinct;
        int styled = 0;
        for (const Entry &e : std::as_const(live)) {
            if (!painted.contains(e.widget))
                continue;
            styled += e.styled ? 1 : 0;
            const auto clones = clonesOf(d, e.widget);
            QCOMPARE(clones.size(), e.styled ? 1 : 0);
            for (const kx::StyleObject *clone : clones) {
                QVERIFY(d->resource()->tree()->holdsObject(clone));
                distinct.insert(clone);
            }
        }
        // No two widgets share a clone.
        QCOMPARE(int(distinct.size()), styled);
    }
    // The widgets still hold the style, so they have to go before it leaves scope; their deletion
    // also has to empty the paint data.
    for (const Entry &e : std::as_const(live))
        delete e.widget;
    QCOMPARE(d->paintDataCount(), 0);
}

void tst_KXStyle::paletteAndClassFonts()
{
    // The theme sets only the active window colour; a label's text is
    // larger than any application font, a push button's as large as it is.
    const QFont app = QApplication::font();
    // The button's size is the application font in design pixels, rounded to a whole number: 9
    // points are 9 * 96 / 72 = 12.
    const QByteArray xml = QByteArray(
        "<?xml version=\"1.0\"?><DesignDocument><Themes><Theme name=\"Light\"/>"
        "<Color uid=\"{33333333-0000-0000-0000-000000000001}\" name=\"Palette / Window / Active\">"
        "<ColorValue><Fill fillType=\"solid\" color=\"#ff123456\"/></ColorValue></Color></Themes>"
        "<Root><Children><Components><Children>"
        "<Component name=\"Qt / Label\"><States><State name=\"Default\" active=\"true\"><Children>"
        "<Text name=\"[:text]\"><Font family=\"Noto Sans\" size=\"40\"/></Text></Children></State></States>"
        "</Component>"
        "<Component name=\"Qt / PushButton\"><States><State name=\"Default\" active=\"true\"><Children>"
        "<Text name=\"[:text]\"><Font family=\"") + app.family().toUtf8() + "\" size=\""
        + QByteArray::number(qRound(app.pointSizeF() * 96.0 / 72.0)) + "\"/></Text></Children></State></States>"
        "</Component></Children></Components></Children></Root></DesignDocument>";
    const QString path = m_dir.filePath(QStringLiteral("fonts.design"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(xml);
    file.close();
    FixtureStyle style;
    QVERIFY2(style.loadDesign(path), qPrintable(style.errorString()));

    QPalette palette;
    style.d()->initStandardPalette(palette);
    ReferencePrivate reference;
    QPalette common;
    reference.initStandardPalette(common);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // The document names the Active colour only, yet the inactive and disabled groups are
        // expected to take it over.
        QCOMPARE(palette.color(group, QPalette::Window), QColor(0x12, 0x34, 0x56));
        // Roles the document does not mention have to stay as in the common style's palette, which
        // shows that the theme is laid over it and does not replace it.
        QCOMPARE(palette.brush(group, QPalette::Base), common.brush(group, QPalette::Base));
        QCOMPARE(palette.brush(group, QPalette::WindowText), common.brush(group, QPalette::WindowText));
    }

    const QMap<QString, QFont> fonts = style.d()->getFontList();
    QVERIFY(fonts.contains(QStringLiteral("QLabel")));
    const QFont label = fonts.value(QStringLiteral("QLabel"));
    // The check below allows for the real DPI: at 120 it expects 24 points, since 24 * 120 / 96 =
    // 30.
    QCOMPARE(label.family(), QStringLiteral("Noto Sans"));
    // 40 design pixels at 96 DPI are 30 points.
    QVERIFY2(qAbs(label.pointSizeF() * zvl_getDPI(nullptr) / 96.0 - 30.0) < 0.01,
             qPrintable(QString::number(label.pointSizeF())));
    const QMap<QString, QFont> common2 = reference.getFontList();
    // A class whose component the document lacks keeps the common font.
    QCOMPARE(fonts.contains(QStringLiteral("QCheckBox")), common2.contains(QStringLiteral("QCheckBox")));
    // QMap::value() gives a default font for a missing key, so this line alone could not tell
    // missing from default; the line above settles that.
    QCOMPARE(fonts.value(QStringLiteral("QCheckBox")), common2.value(QStringLiteral("QCheckBox")));
    // Expects the exact application size although the document holds it rounded: 10 points are
    // written as 13 pixels, which alone would come to 9.75.
    QCOMPARE(fonts.value(QStringLiteral("QPushButton")).pointSizeF(), app.pointSizeF());
}

// Creates a QApplication, which widgets, fonts and pixmaps need, and runs the private slots in the
// order they are declared.
QTEST_MAIN(tst_KXStyle)
#include "tst_kxstyle.moc"
