// SPDX-License-Identifier: MIT
#include <effects.h>
#include <embedgraphicprimitive.h>
#include <graphiccontrol.h>
#include <paintbuffer.h>

#include "sceneprimitives.h"

#include <QtCore/qhash.h>
#include <QtCore/qloggingcategory.h>
#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qlineedit.h>
#include <QtTest/qtest.h>

#include <functional>
#include <memory>

namespace
{
QStringList *pressLog = nullptr;

// A widget that writes presses down with its name and takes them (or
// leaves them to its parent, as a label does).
class PressWidget : public QWidget
{
public:
    PressWidget(const QString &name, QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(name);
    }
    bool ignores = false;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (pressLog)
            pressLog->append(
                QString("%1 %2,%3").arg(objectName()).arg(event->position().x()).arg(event->position().y()));
        event->setAccepted(!ignores);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::darkGreen);
    }
};

// The embedding primitive of the tests: recording presses, optionally taking
// them and running an action inside the press handler.
class Embed : public EmbedGraphicPrimitive
{
public:
    using EmbedGraphicPrimitive::EmbedGraphicPrimitive;

    void paintEvent(QPainter &painter) override
    {
        painter.fillRect(QRect(0, 0, width(), height()), Qt::yellow);
        EmbedGraphicPrimitive::paintEvent(painter);
    }
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override
    {
        presses.append(pos);
        if (accept)
            event->accept();
        // The action may delete this primitive, so it runs from a copy and
        // nothing of the primitive is read after.
        if (const std::function<void()> run = action)
            run();
    }

    void mouseOverEvent(const QPoint &pos) override
    {
        hover.append(QString("over %1,%2").arg(pos.x()).arg(pos.y()));
        runHook("over");
    }
    void mouseMoveEvent(const QPoint &pos, QMouseEvent *event) override
    {
        hover.append(QString("move %1,%2 %3").arg(pos.x()).arg(pos.y()).arg(int(event->buttons())));
        runHook("move");
    }
    void focusInEvent(QFocusEvent *event) override
    {
        EmbedGraphicPrimitive::focusInEvent(event);
        runHook("focusIn");
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        EmbedGraphicPrimitive::focusOutEvent(event);
        runHook("focusOut");
    }
    // The hook may delete this primitive: it runs from a copy, and the
    // handler reads nothing of the primitive after it.
    void runHook(const QString &name)
    {
        if (const std::function<void()> run = hooks.value(name))
            run();
    }
    ~Embed() override
    {
        if (gone)
            *gone = true;
    }

    QHash<QString, std::function<void()>> hooks;
    bool *gone = nullptr;

    QList<QPoint> presses;
    QStringList hover;
    bool accept = false;
    std::function<void()> action;
};

// Dark pixels (text) inside the rectangle of the image.
int darkPixels(const QImage &image, const QRect &rect)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 100)
                ++count;
        }
    }
    return count;
}
} // namespace

class tst_EmbedGraphicPrimitive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void lineEditShowsThroughTheScene();
    void maskAndPlacement_data();
    void maskAndPlacement();
    void visibilityFollowsThePrimitive();
    void presses_data();
    void presses();
    void childCreatedLaterIsFiltered();
    void widgetDeletedInPressHandler_data();
    void widgetDeletedInPressHandler();
    void replacingTheWidget();
    void focusGoesIntoTheWidget();
    void embeddingIntoFocusedAndHovered();
    void handlerDeletesPrimitiveDuringSetWidget_data();
    void handlerDeletesPrimitiveDuringSetWidget();
    void inputMethodGeometry();
    void smallOverrides();
    void paintBuffer();
    void warningsUseTheLibraryCategory_data();
    void warningsUseTheLibraryCategory();

private:
    // The parent clips the embedding primitive to its client area.
    Embed *embed(const QRect &rect, int border, const QMargins &margins);
    void settle();

    std::unique_ptr<QWidget> m_window;
    GraphicControl *m_control = nullptr;
    RecordingPrimitive *m_root = nullptr;
    RecordingPrimitive *m_parent = nullptr;
    QLineEdit *m_other = nullptr;
    QStringList m_log;
    QStringList m_presses;
};

void tst_EmbedGraphicPrimitive::init()
{
    pressLog = &m_presses;
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_control = new GraphicControl(m_window.get());
    m_control->setFixedSize(300, 200);
    m_control->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(m_control);
    m_other = new QLineEdit(m_window.get());
    layout->addWidget(m_other);
    m_root = makeRoot(m_control, &m_log);
    m_control->setRoot(m_root);
    m_parent = makeChild(m_root, "parent", &m_log, QRect(20, 20, 200, 100), Qt::white);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_EmbedGraphicPrimitive::cleanup()
{
    m_control->setRoot(nullptr);
    m_window.reset();
    m_presses.clear();
    m_log.clear();
    pressLog = nullptr;
}

Embed *tst_EmbedGraphicPrimitive::embed(const QRect &rect, int border, const QMargins &margins)
{
    auto *e = new Embed(m_parent);
    e->setRect(rect);
    e->setBorder(border);
    e->setMargins(margins.left(), margins.top(), margins.right(), margins.bottom());
    return e;
}

void tst_EmbedGraphicPrimitive::settle()
{
    m_control->changed();
    m_control->layoutUpdated();
    QCoreApplication::processEvents();
}

void tst_EmbedGraphicPrimitive::lineEditShowsThroughTheScene()
{
    Embed *e = embed(QRect(10, 10, 150, 40), 0, QMargins(5, 5, 5, 5));
    auto *edit = new QLineEdit("WWWWWWWW");
    QFont font = edit->font();
    font.setPixelSize(20);
    font.setBold(true);
    edit->setFont(font);
    e->setWidget(edit);
    QCOMPARE(edit->parentWidget(), m_control);
    QCOMPARE(edit->focusPolicy(), Qt::NoFocus);
    settle();
    const QRect area(m_control->mapTo(m_window.get(), edit->geometry().topLeft()), edit->size());
    QCOMPARE(edit->geometry(), QRect(QPoint(35, 35), QSize(140, 30)));

    // The scene paints the text...
    const QImage shown = m_control->grab().toImage();
    QVERIFY(darkPixels(shown, edit->geometry()) > 40);
    // ...and nothing else does: with the primitive fully transparent the
    // window shows no text there, though the line edit is a visible child.
    e->setOpacity(0.0);
    const QImage hidden = m_window->grab().toImage();
    QVERIFY(edit->isVisible());
    QCOMPARE(darkPixels(hidden, area), 0);
    e->setOpacity(1.0);
    QVERIFY(darkPixels(m_window->grab().toImage(), area) > 40);
    e->setWidget(nullptr);
    delete edit;
}

void tst_EmbedGraphicPrimitive::maskAndPlacement_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("border");
    QTest::addColumn<QMargins>("margins");
    // The parent's client area is (20,20 200x100) in the control.
    QTest::newRow("whole") << QRect(10, 10, 100, 30) << 0 << QMargins();
    QTest::newRow("whole with border and margins") << QRect(10, 10, 100, 30) << 2 << QMargins(3, 4, 5, 6);
    QTest::newRow("right cut") << QRect(150, 10, 100, 30) << 0 << QMargins();
    QTest::newRow("right cut, border") << QRect(150, 10, 100, 30) << 2 << QMargins();
    QTest::newRow("right cut, margins") << QRect(150, 10, 100, 30) << 0 << QMargins(3, 4, 5, 6);
    QTest::newRow("left and bottom cut, border and margins") << QRect(-20, 80, 100, 40) << 1 << QMargins(6, 2, 1, 3);
    QTest::newRow("only the border shows") << QRect(-20, 10, 23, 30) << 4 << QMargins();
}

void tst_EmbedGraphicPrimitive::maskAndPlacement()
{
    QFETCH(QRect, rect);
    QFETCH(int, border);
    QFETCH(QMargins, margins);
    Embed *e = embed(rect, border, margins);
    auto *widget = new PressWidget("w");
    e->setWidget(widget);
    settle();

    // Worked out here from the layout, not through the primitive's mapping.
    const QRect client(20, 20, 200, 100);
    const QRect widgetInControl
        = rect.translated(client.topLeft()).marginsRemoved(QMargins(border, border, border, border) + margins);
    QCOMPARE(e->widgetGeometry(), widgetInControl.translated(-client.topLeft() - rect.topLeft()));
    const QRect visible = widgetInControl.intersected(client);
    if (visible.isEmpty()) {
        QVERIFY(widget->isHidden());
        return;
    }
    QVERIFY(widget->isVisible());
    QCOMPARE(widget->geometry(), widgetInControl);
    // The mask is the visible part in the widget's own coordinates.
    if (visible == widgetInControl)
        QVERIFY(widget->mask().isEmpty());
    else
        QCOMPARE(widget->mask(), QRegion(visible.translated(-widgetInControl.topLeft())));
    // Painted where it is placed: the widget's green inside the yellow.
    const QImage image = m_control->grab().toImage();
    const QPoint inside = visible.center();
    QCOMPARE(image.pixelColor(inside), QColor(Qt::darkGreen));
    if (border + margins.left() > 1 && widgetInControl.left() - 1 >= client.left())
        QCOMPARE(image.pixelColor(widgetInControl.left() - 1, inside.y()), QColor(Qt::yellow));
}

void tst_EmbedGraphicPrimitive::visibilityFollowsThePrimitive()
{
    Embed *e = embed(QRect(10, 10, 100, 30), 0, QMargins());
    auto *widget = new PressWidget("w");
    e->setWidget(widget);
    settle();
    QVERIFY(widget->isVisible());
    // Hidden itself: at once.
    e->setVisibility(false);
    QVERIFY(widget->isHidden());
    e->setVisibility(true);
    QVERIFY(!widget->isHidden());
    settle();
    // Hidden through an ancestor: at the next clip pass.
    m_parent->setVisibility(false);
    QVERIFY(!widget->isHidden());
    settle();
    QVERIFY(widget->isHidden());
    m_parent->setVisibility(true);
    settle();
    QVERIFY(widget->isVisible());
}

void tst_EmbedGraphicPrimitive::presses_data()
{
    QTest::addColumn<int>("border");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<bool>("descendant");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("widgetsIgnore");
    for (bool accept : { false, true }) {
        const char *how = accept ? "taken" : "ignored";
        QTest::addRow("%s, plain", how) << 0 << QMargins() << false << accept << false;
        QTest::addRow("%s, border", how) << 3 << QMargins() << false << accept << false;
        QTest::addRow("%s, margins", how) << 0 << QMargins(6, 4, 2, 1) << false << accept << false;
        QTest::addRow("%s, border and margins, descendant", how)
            << 2 << QMargins(6, 4, 2, 1) << true << accept << false;
    }
    // Widgets that leave presses to their parents: the press goes up to the
    // embedded widget and stops there, offered to the scene once.
    QTest::newRow("ignored, widget ignores") << 1 << QMargins(2, 2, 2, 2) << false << false << true;
    QTest::newRow("ignored, descendant and widget ignore") << 1 << QMargins(2, 2, 2, 2) << true << false << true;
}

void tst_EmbedGraphicPrimitive::presses()
{
    QFETCH(int, border);
    QFETCH(QMargins, margins);
    QFETCH(bool, descendant);
    QFETCH(bool, accept);
    QFETCH(bool, widgetsIgnore);
    Embed *e = embed(QRect(30, 20, 120, 50), border, margins);
    e->accept = accept;
    auto *widget = new PressWidget("w");
    widget->ignores = widgetsIgnore;
    PressWidget *target = widget;
    if (descendant) {
        target = new PressWidget("child", widget);
        target->setGeometry(7, 5, 40, 20);
        target->ignores = widgetsIgnore;
    }
    e->setWidget(widget);
    settle();
    const QPoint local(9, 6);
    QTest::mousePress(target, Qt::LeftButton, {}, local);
    QTest::mouseRelease(target, Qt::LeftButton, {}, local);

    // The primitive's handler gets the point from its rect corner.
    const QPoint inWidget = descendant ? local + QPoint(7, 5) : local;
    QCOMPARE(e->presses, QList<QPoint>{ e->widgetGeometry().topLeft() + inWidget });
    QStringList reached;
    if (!accept)
        reached.append(QString("%1 9,6").arg(target->objectName()));
    if (!accept && widgetsIgnore && descendant)
        reached.append("w 16,11");
    QCOMPARE(m_presses, reached);
    // Neither the root nor anything else of the scene saw a second press.
    QVERIFY(!m_log.contains("root:press"));
    QVERIFY(!m_log.contains("parent:press"));
    delete widget;
}

void tst_EmbedGraphicPrimitive::childCreatedLaterIsFiltered()
{
    Embed *e = embed(QRect(10, 10, 150, 60), 2, QMargins(3, 3, 3, 3));
    auto *widget = new PressWidget("w");
    e->setWidget(widget);
    settle();
    auto *late = new QLineEdit("WWWWW", widget);
    late->setGeometry(10, 10, 100, 30);
    late->show();
    auto *lateChild = new PressWidget("lateChild", late);
    lateChild->setGeometry(60, 5, 20, 20);
    lateChild->show();
    QCoreApplication::processEvents();

    // Its own paint never reaches the screen.
    e->setOpacity(0.0);
    const QRect area(m_control->mapTo(m_window.get(), late->mapTo(m_control, QPoint(0, 0))), late->size());
    QCOMPARE(darkPixels(m_window->grab().toImage(), area), 0);
    e->setOpacity(1.0);
    QVERIFY(darkPixels(m_control->grab().toImage(), QRect(late->mapTo(m_control, QPoint(0, 0)), late->size())) > 10);

    // Its presses, and those of its own later child, go to the scene first.
    e->accept = true;
    QTest::mouseClick(late, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseClick(lateChild, Qt::LeftButton, {}, QPoint(2, 3));
    const QPoint origin = e->widgetGeometry().topLeft();
    QCOMPARE(e->presses, (QList<QPoint>{ origin + QPoint(14, 14), origin + QPoint(72, 18) }));
    QVERIFY(m_presses.isEmpty());

    // A child taken out is no longer filtered.
    lateChild->setParent(nullptr);
    lateChild->setGeometry(0, 0, 20, 20);
    lateChild->show();
    QVERIFY(QTest::qWaitForWindowExposed(lateChild));
    QTest::mouseClick(lateChild, Qt::LeftButton, {}, QPoint(2, 3));
    QCOMPARE(e->presses.size(), 2);
    QCOMPARE(m_presses, QStringList{ "lateChild 2,3" });
    delete lateChild;
    delete widget;
}

void tst_EmbedGraphicPrimitive::widgetDeletedInPressHandler_data()
{
    QTest::addColumn<QString>("victim");
    QTest::addColumn<bool>("descendant");
    for (bool descendant : { false, true }) {
        const char *where = descendant ? "descendant pressed" : "widget pressed";
        for (const char *victim : { "widget", "receiver", "primitive", "primitive and widget", "parent primitive" })
            QTest::addRow("%s, deleting the %s", where, victim) << QString::fromLatin1(victim) << descendant;
    }
}

void tst_EmbedGraphicPrimitive::widgetDeletedInPressHandler()
{
    QFETCH(QString, victim);
    QFETCH(bool, descendant);
    Embed *e = embed(QRect(30, 20, 120, 50), 1, QMargins(2, 2, 2, 2));
    QPointer<QWidget> widget = new PressWidget("w");
    QPointer<QWidget> target = widget;
    if (descendant) {
        target = new PressWidget("child", widget);
        target->setGeometry(5, 5, 40, 20);
    }
    e->setWidget(widget);
    settle();
    bool primitiveGone = false;
    // The press is ignored by the scene, so without care it would go on to
    // the freed receiver.
    e->action = [&]() {
        if (victim == "widget")
            delete widget;
        else if (victim == "receiver")
            delete target;
        else if (victim == "primitive")
            delete e;
        else if (victim == "primitive and widget") {
            delete e;
            delete widget;
        } else if (victim == "parent primitive") {
            delete m_parent;
            m_parent = nullptr;
        }
        primitiveGone = victim.contains("primitive");
    };
    const QPoint inWindow = target->mapTo(m_window.get(), QPoint(3, 3));
    QTest::mousePress(target, Qt::LeftButton, {}, QPoint(3, 3));
    if (target)
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(3, 3));
    else
        QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, inWindow);
    QCoreApplication::processEvents();
    if (target)
        QCOMPARE(m_presses.size(), 1);
    else
        QVERIFY(m_presses.isEmpty());
    if (primitiveGone && widget) {
        // Let go by the primitive: hidden, unfiltered.
        QVERIFY(widget->isHidden());
        delete widget;
    } else if (!primitiveGone) {
        QCOMPARE(e->presses.size(), 1);
        delete widget;
    }
}

void tst_EmbedGraphicPrimitive::replacingTheWidget()
{
    Embed *e = embed(QRect(10, 10, 100, 30), 0, QMargins());
    e->accept = true;
    auto *first = new PressWidget("first");
    e->setWidget(first);
    settle();
    // The same widget again changes nothing.
    e->setWidget(first);
    QCOMPARE(e->widget(), first);
    QVERIFY(first->isVisible());

    auto *second = new PressWidget("second");
    e->setWidget(second);
    settle();
    QCOMPARE(e->widget(), second);
    QVERIFY(first->isHidden());
    QVERIFY(second->isVisible());
    // The first one is no longer filtered: its presses go to it alone.
    first->setGeometry(200, 150, 40, 20);
    first->show();
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(e->presses.isEmpty());
    QCOMPARE(m_presses, QStringList{ "first 2,2" });

    e->setWidget(nullptr);
    QVERIFY(!e->widget());
    QVERIFY(second->isHidden());
    // The holder stays and takes a widget again.
    e->setWidget(second);
    settle();
    QVERIFY(second->isVisible());
    delete first;
    delete second;
    // A widget deleted by its owner leaves no dangling pointer.
    QVERIFY(!e->widget());
    settle();
    m_control->grab();
}

void tst_EmbedGraphicPrimitive::focusGoesIntoTheWidget()
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The control sits in a host that forwards its focus, as a scroll area's
    // viewport does.
    auto *host = new QWidget(m_window.get());
    m_control->setFocusProxy(host);
    Embed *e = embed(QRect(10, 10, 100, 30), 0, QMargins());
    auto *edit = new QLineEdit("text");
    e->setWidget(edit);
    settle();

    e->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QVERIFY(e->hasFocusProxy());
    QCOMPARE(host->focusProxy(), edit);
    QCOMPARE(m_control->focusGP(), e);

    // Focus leaves for another widget: the primitive keeps being remembered.
    m_other->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), m_other);
    QVERIFY(!m_control->focusGP());
    QVERIFY(!e->hasFocusProxy());
    QVERIFY(e->hasFocus());

    // Focus given to the control goes on into the widget.
    m_control->setFocusProxy(nullptr);
    m_control->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(m_control->focusGP(), e);

    // Leaving the primitive for another one gives the keyboard to the control.
    m_root->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), m_control);
    e->setWidget(nullptr);
    delete edit;
}

void tst_EmbedGraphicPrimitive::embeddingIntoFocusedAndHovered()
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Embed *e = embed(QRect(30, 20, 100, 30), 2, QMargins(3, 3, 3, 3));
    settle();
    e->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), m_control);
    // The cursor rests on the primitive, 5,6 from its corner.
    QTest::mouseMove(m_control, QPoint(20 + 30 + 5, 20 + 20 + 6));
    QTRY_VERIFY(e->isMouseOver());
    e->hover.clear();

    // The new widget takes the focus and starts with the hover state right.
    auto *edit = new QLineEdit("text");
    e->setWidget(edit);
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(e->hover, (QStringList{ "over 5,6", "move 5,6 0" }));
    e->setWidget(nullptr);
    delete edit;
}

void tst_EmbedGraphicPrimitive::handlerDeletesPrimitiveDuringSetWidget_data()
{
    QTest::addColumn<QString>("hook");
    QTest::addColumn<bool>("replacing"); // a focused widget is replaced
    QTest::newRow("focus in") << "focusIn" << false;
    QTest::newRow("mouse over") << "over" << false;
    QTest::newRow("mouse move") << "move" << false;
    QTest::newRow("focus in, replacing") << "focusIn" << true;
}

// An editor that closes when the focus or the pointer reaches it deletes its
// primitive inside the handler that setWidget sets off; setWidget touches
// nothing of it afterwards, and the scene goes on.
void tst_EmbedGraphicPrimitive::handlerDeletesPrimitiveDuringSetWidget()
{
    QFETCH(QString, hook);
    QFETCH(bool, replacing);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    Embed *e = embed(QRect(30, 20, 100, 30), 2, QMargins(3, 3, 3, 3));
    settle();
    auto first = std::make_unique<QLineEdit>("first");
    auto second = std::make_unique<QLineEdit>("second");
    if (replacing) {
        e->setWidget(first.get());
        settle();
    }
    e->setFocus();
    QTRY_VERIFY(QApplication::focusWidget() == (replacing ? static_cast<QWidget *>(first.get()) : m_control));
    if (!replacing) {
        // Away first: the cursor may rest where the last test left it.
        QTest::mouseMove(m_control, QPoint(2, 2));
        QTest::mouseMove(m_control, QPoint(20 + 30 + 5, 20 + 20 + 6));
        QTRY_VERIFY(e->isMouseOver());
    }
    bool gone = false;
    e->gone = &gone;
    e->hooks.insert(hook, [e] { delete e; });
    e->setWidget(second.get());
    QVERIFY(gone);
    QVERIFY(m_control->focusGP() != static_cast<GraphicPrimitive *>(e));
    // The scene goes on: presses, moves and paints reach what is left.
    settle();
    QTest::mouseMove(m_control, QPoint(5, 5));
    QTest::mouseClick(m_control, Qt::LeftButton, {}, QPoint(40, 40));
    m_control->grab();
    // The widgets stay their owner's.
    QVERIFY(first && second);
}

void tst_EmbedGraphicPrimitive::inputMethodGeometry()
{
    Embed *e = embed(QRect(30, 20, 150, 40), 3, QMargins(7, 2, 1, 1));
    auto *edit = new QLineEdit("text");
    e->setWidget(edit);
    settle();
    e->setFocus();
    QCOMPARE(m_control->focusGP(), e);
    const QRect own = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QVERIFY(own.isValid());
    // In the control's coordinates, where the widget really is.
    QCOMPARE(m_control->inputMethodQuery(Qt::ImCursorRectangle).toRect(), own.translated(edit->pos()));
    QCOMPARE(edit->pos(), QPoint(20 + 30 + 3 + 7, 20 + 20 + 3 + 2));
    QCOMPARE(m_control->inputMethodQuery(Qt::ImSurroundingText).toString(), QString("text"));

    e->setInputMethodEnabled(true);
    QVERIFY(m_control->testAttribute(Qt::WA_InputMethodEnabled));
    const QPoint inWindow = m_control->mapTo(m_window.get(), QPoint(0, 0));
    QCOMPARE(QGuiApplication::inputMethod()->inputItemTransform(),
             QTransform::fromTranslate(inWindow.x(), inWindow.y()));
    e->setWidget(nullptr);
    QVERIFY(!e->inputMethodQuery(Qt::ImCursorRectangle).isValid());
    delete edit;
}

void tst_EmbedGraphicPrimitive::smallOverrides()
{
    Embed *e = embed(QRect(10, 10, 100, 30), 0, QMargins());
    QVERIFY(e->embeded());
    QCOMPARE(e->sizeHint(), QSize(50, 10));
    e->setCursor(Qt::IBeamCursor);
    QVERIFY(e->hasCursor());
    QCOMPARE(e->cursor().shape(), Qt::IBeamCursor);

    auto *edit = new QLineEdit("text");
    e->setWidget(edit);
    QCOMPARE(e->sizeHint(), edit->sizeHint());
    // The widget's cursor counts, and only when it set one.
    auto *plain = new PressWidget("plain");
    e->setWidget(plain);
    QVERIFY(!e->hasCursor());
    plain->setCursor(Qt::PointingHandCursor);
    QVERIFY(e->hasCursor());
    QCOMPARE(e->cursor().shape(), Qt::PointingHandCursor);

    // A context menu over the widget goes up past the primitive, unaccepted.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(1, 1), m_control->mapToGlobal(QPoint(1, 1)));
    menu.accept();
    e->showContextMenuEvent(QPoint(1, 1), &menu);
    QVERIFY(!menu.isAccepted());
    QCOMPARE(m_log.last(), QString("parent:menu"));
    e->setWidget(nullptr);
    delete edit;
    delete plain;

    // Without a control nothing is embedded.
    QTest::ignoreMessage(QtWarningMsg, "GraphicPrimitive: made without a parent; it belongs to no control");
    EmbedGraphicPrimitive orphan(static_cast<GraphicPrimitive *>(nullptr));
    QWidget loose;
    QTest::ignoreMessage(QtWarningMsg, "EmbededWidgetHolder::setWidget: the primitive belongs to no control");
    orphan.setWidget(&loose);
    QVERIFY(!orphan.widget());
    QVERIFY(!loose.parentWidget());
}

void tst_EmbedGraphicPrimitive::paintBuffer()
{
    PaintBuffer buffer;
    QVERIFY(buffer.empty());
    QVERIFY(buffer.buffer().isNull());
    QVERIFY(!buffer.begin());

    buffer.setSize(QSize(8, 6));
    QCOMPARE(buffer.buffer().size(), QSize(8, 6));
    QCOMPARE(buffer.buffer().format(), QImage::Format_RGB32);
    QPainter *painter = buffer.begin();
    QVERIFY(painter);
    QCOMPARE(buffer.buffer().pixelColor(1, 1), QColor(Qt::white));
    painter->fillRect(QRect(0, 0, 2, 2), Qt::red);
    buffer.end();
    QVERIFY(!buffer.empty());
    QCOMPARE(buffer.buffer().pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(buffer.buffer().pixelColor(5, 5), QColor(Qt::white));
    // The same size keeps the content; a new one starts empty.
    buffer.setSize(QSize(8, 6));
    QVERIFY(!buffer.empty());
    QCOMPARE(buffer.buffer().pixelColor(0, 0), QColor(Qt::red));
    buffer.setSize(QSize(4, 4));
    QVERIFY(buffer.empty());
    QCOMPARE(buffer.buffer().size(), QSize(4, 4));
    buffer.reset();
    QVERIFY(buffer.empty());
}

namespace
{
QList<QPair<QByteArray, QString>> capturedWarnings;

void captureWarning(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg)
        capturedWarnings.append({ QByteArray(context.category), text });
}
} // namespace

void tst_EmbedGraphicPrimitive::warningsUseTheLibraryCategory_data()
{
    QTest::addColumn<int>("misuse");
    QTest::addColumn<QString>("text");
    QTest::newRow("primitive without a parent") << 0 << "GraphicPrimitive: made without a parent; it belongs to no control";
    QTest::newRow("widget without a control") << 1 << "EmbededWidgetHolder::setWidget: the primitive belongs to no control";
    QTest::newRow("root of another control") << 2 << "GraphicControl::setRoot: the primitive belongs to another control";
    QTest::newRow("effect of another control") << 3 << "Effects::run: the primitive belongs to another control";
}

// Hosts silence or route the scene's warnings by the library's category.
void tst_EmbedGraphicPrimitive::warningsUseTheLibraryCategory()
{
    QFETCH(int, misuse);
    QFETCH(QString, text);
    GraphicControl control;
    GraphicControl stranger;
    auto misuseOnce = [&] {
        switch (misuse) {
        case 0:
            delete new EmbedGraphicPrimitive(static_cast<GraphicPrimitive *>(nullptr));
            break;
        case 1: {
            EmbedGraphicPrimitive orphan(static_cast<GraphicPrimitive *>(nullptr));
            QWidget loose;
            orphan.setWidget(&loose);
            break;
        }
        case 2: {
            auto *foreign = makeRoot(&stranger, nullptr);
            control.setRoot(foreign);
            delete foreign;
            break;
        }
        case 3: {
            std::unique_ptr<RecordingPrimitive> foreign(makeRoot(&stranger, nullptr));
            auto *effect = new TimeoutEffect(foreign.get());
            control.effects()->run(effect);
            delete effect;
            break;
        }
        }
    };
    capturedWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
    misuseOnce();
    QLoggingCategory::setFilterRules(QStringLiteral("zarvel.grid.warning=false"));
    misuseOnce();
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);

    // The first misuse warns once under the category (the orphan of the
    // second row warns too); the silenced one not at all.
    bool found = false;
    for (const auto &warning : std::as_const(capturedWarnings)) {
        QCOMPARE(warning.first, QByteArray("zarvel.grid"));
        found = found || warning.second == text;
    }
    QVERIFY2(found, qPrintable(text));
    QCOMPARE(capturedWarnings.size(), misuse == 1 ? 2 : 1);
}

QTEST_MAIN(tst_EmbedGraphicPrimitive)
#include "tst_embedgraphicprimitive.moc"
