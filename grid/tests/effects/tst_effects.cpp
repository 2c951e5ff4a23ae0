// SPDX-License-Identifier: MIT
#include <customshadoweffect.h>
#include <effects.h>
#include <effectsettings.h>
#include <graphiccontrol.h>
#include <graphicprimitive.h>

#include <QtCore/qpointer.h>
#include <QtCore/qset.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qgraphicseffect.h>
#include <QtTest/qtest.h>

#include <functional>
#include <memory>

namespace
{
// The test's clock: effects read it instead of the monotonic one.
qint64 fakeNow = 0;
qint64 fakeClock()
{
    return fakeNow;
}

// A primitive that counts its timeouts and paints, optionally running an
// action inside timeoutEvent().
class TimedPrimitive : public GraphicPrimitive
{
public:
    using GraphicPrimitive::GraphicPrimitive;
    ~TimedPrimitive() override
    {
        if (alive)
            *alive = false;
    }

    void timeoutEvent() override
    {
        ++timeouts;
        // The action may delete this primitive, so it runs from a copy and
        // nothing of the primitive is read after.
        if (const std::function<void()> run = action)
            run();
    }
    void paintEvent(QPainter &painter) override
    {
        ++paints;
        painter.fillRect(QRect(0, 0, width(), height()), Qt::gray);
    }

    int timeouts = 0;
    int paints = 0;
    bool *alive = nullptr;
    std::function<void()> action;
};

// Every probe effect alive, so a test can tell which ones the driver deleted
// and whether any ran after it went.
QSet<EffectAbstract *> liveProbes;

template <class Base>
class Probe : public Base
{
public:
    explicit Probe(GraphicPrimitive *primitive)
        : Base(primitive)
    {
        liveProbes.insert(this);
    }
    ~Probe() override { liveProbes.remove(this); }
    void execute() override
    {
        QVERIFY(liveProbes.contains(this));
        ++executes;
        Base::execute();
    }
    int executes = 0;
};
using ProbeSmooth = Probe<SmoothEffect>;
using ProbeTimeout = Probe<TimeoutEffect>;

// A control with a root and three children a, b, c; b holds c.
struct Scene
{
    Scene()
    {
        control = std::make_unique<GraphicControl>();
        control->resize(200, 100);
        root = new TimedPrimitive(control.get(), nullptr);
        control->setRoot(root);
        a = make(root, QRect(10, 10, 30, 30));
        b = make(root, QRect(60, 10, 60, 60));
        c = make(b, QRect(5, 5, 20, 20));
    }
    ~Scene()
    {
        // Replacing the root deletes it; without its control the test does.
        if (control)
            control->setRoot(nullptr);
        else
            delete root;
    }
    TimedPrimitive *make(GraphicPrimitive *parent, const QRect &rect)
    {
        auto *p = new TimedPrimitive(parent);
        p->setRect(rect);
        return p;
    }
    Effects *effects() const { return control->effects(); }

    std::unique_ptr<GraphicControl> control;
    TimedPrimitive *root = nullptr;
    TimedPrimitive *a = nullptr;
    TimedPrimitive *b = nullptr;
    TimedPrimitive *c = nullptr;
};

// Lets a few ticks pass on the real timer while the test's clock stands.
void someTicks()
{
    QTest::qWait(60);
}

QColor pixel(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

bool near(int a, int b, int tolerance = 2)
{
    return qAbs(a - b) <= tolerance;
}
} // namespace

class tst_Effects : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void timeoutFiresOnceAndTimerStops_data();
    void timeoutFiresOnceAndTimerStops();
    void timeoutAgainRestarts();
    void hiddenPrimitiveEffectsDropped_data();
    void hiddenPrimitiveEffectsDropped();
    void deletedPrimitiveEffectsGoAtOnce();
    void durationZeroEndsAtNextTick();
    void smoothEffectEndsUnpainted();
    void runReplacesAndRestarts();
    void stopLeavesOthers();
    void handlersDuringTick_data();
    void handlersDuringTick();
    void wallClockIsNotTheTimeBase();
    void fadingRepaintsOnlyFadingPrimitives();
    void fadeOutPixels_data();
    void fadeOutPixels();
    void paintBufferKeepsContent();
    void shadowWithoutDistanceDrawsSource();
    void shadowRing();
    void applyEffectToPixmap_data();
    void applyEffectToPixmap();
    void effectSettings();

private:
    QList<bool> m_alive;
    std::unique_ptr<Scene> m_scene;
};

void tst_Effects::init()
{
    fakeNow = 1000;
    EffectAbstract::setClock(fakeClock);
    liveProbes.clear();
    m_scene = std::make_unique<Scene>();
}

void tst_Effects::cleanup()
{
    m_scene.reset();
    EffectAbstract::setClock(nullptr);
    QVERIFY(liveProbes.isEmpty());
}

void tst_Effects::timeoutFiresOnceAndTimerStops_data()
{
    QTest::addColumn<qint64>("firstStep");
    QTest::addColumn<qint64>("secondStep");
    // Ticks come every 15 ms; the clock says where they fall.
    QTest::newRow("exactly 10 ms") << qint64(9) << qint64(10);
    QTest::newRow("late tick") << qint64(5) << qint64(24);
}

void tst_Effects::timeoutFiresOnceAndTimerStops()
{
    QFETCH(qint64, firstStep);
    QFETCH(qint64, secondStep);
    Scene &s = *m_scene;
    const qint64 start = fakeNow;
    s.effects()->timeout(s.a, 10);
    QVERIFY(s.effects()->isTicking());
    fakeNow = start + firstStep;
    someTicks();
    QCOMPARE(s.a->timeouts, 0);
    fakeNow = start + secondStep;
    QTRY_COMPARE(s.a->timeouts, 1);
    QTRY_VERIFY(!s.effects()->isTicking());
    // Later ticks of other effects never fire it again.
    s.effects()->timeout(s.b, 100);
    fakeNow += 50;
    someTicks();
    QCOMPARE(s.a->timeouts, 1);
    QCOMPARE(s.b->timeouts, 0);
}

void tst_Effects::timeoutAgainRestarts()
{
    Scene &s = *m_scene;
    const qint64 start = fakeNow;
    s.effects()->timeout(s.a, 10);
    fakeNow = start + 8;
    someTicks();
    s.effects()->timeout(s.a, 10);
    fakeNow = start + 15;
    someTicks();
    QCOMPARE(s.a->timeouts, 0);
    fakeNow = start + 18;
    QTRY_COMPARE(s.a->timeouts, 1);
    QTRY_VERIFY(!s.effects()->isTicking());
    QCOMPARE(s.a->timeouts, 1);
}

void tst_Effects::hiddenPrimitiveEffectsDropped_data()
{
    QTest::addColumn<bool>("hideParent");
    QTest::newRow("primitive hidden") << false;
    QTest::newRow("parent hidden") << true;
}

void tst_Effects::hiddenPrimitiveEffectsDropped()
{
    QFETCH(bool, hideParent);
    Scene &s = *m_scene;
    auto *timeout = new ProbeTimeout(s.c);
    auto *smooth = new ProbeSmooth(s.c);
    s.effects()->run(timeout);
    s.effects()->run(smooth);
    timeout->startEffect(10);
    smooth->startEffect(300);
    (hideParent ? s.b : s.c)->setVisibility(false);
    fakeNow += 20;
    QTRY_VERIFY(liveProbes.isEmpty());
    QCOMPARE(s.c->timeouts, 0);
    QVERIFY(!s.effects()->findEffect(s.c));
    QVERIFY(!s.effects()->isTicking());
}

void tst_Effects::deletedPrimitiveEffectsGoAtOnce()
{
    Scene &s = *m_scene;
    s.effects()->run(new ProbeTimeout(s.c));
    s.effects()->run(new ProbeSmooth(s.c));
    s.effects()->timeout(s.a, 1000);
    QCOMPARE(liveProbes.size(), 2);
    // c goes with its parent.
    delete s.b;
    QVERIFY(liveProbes.isEmpty());
    QVERIFY(s.effects()->isTicking());
    delete s.a;
    QVERIFY(!s.effects()->isTicking());
}

void tst_Effects::durationZeroEndsAtNextTick()
{
    Scene &s = *m_scene;
    auto *smooth = new ProbeSmooth(s.a);
    s.effects()->run(smooth);
    smooth->startEffect(0);
    QCOMPARE(smooth->nextFactor(), 1.0);
    QVERIFY(!smooth->isActive());
    QCOMPARE(s.effects()->findEffect(s.a), smooth);
    QTRY_VERIFY(liveProbes.isEmpty());
    QVERIFY(!s.effects()->findEffect(s.a));
    QVERIFY(!s.effects()->isTicking());
}

void tst_Effects::smoothEffectEndsUnpainted()
{
    // The control is never shown, so nothing paints and asks the factor:
    // the effect still ends when its time is up and the ticks stop.
    Scene &s = *m_scene;
    auto *smooth = new ProbeSmooth(s.a);
    s.effects()->run(smooth);
    smooth->startEffect(100);
    someTicks();
    QCOMPARE(liveProbes.size(), 1);
    QVERIFY(smooth->executes > 0);
    QCOMPARE(s.a->paints, 0);
    fakeNow += 100;
    QTRY_VERIFY(liveProbes.isEmpty());
    QVERIFY(!s.effects()->isTicking());
}

void tst_Effects::runReplacesAndRestarts()
{
    Scene &s = *m_scene;
    Effects *effects = s.effects();
    auto *first = new ProbeSmooth(s.a);
    effects->run(first);
    first->startEffect(100);
    auto *second = new ProbeSmooth(s.a);
    effects->run(second);
    QVERIFY(!liveProbes.contains(first));
    QCOMPARE(effects->findEffect(s.a), second);

    // The same effect run again is kept and starts over.
    second->startEffect(100);
    fakeNow += 50;
    QCOMPARE(second->nextFactor(), 0.5);
    effects->run(second);
    QVERIFY(liveProbes.contains(second));
    QCOMPARE(effects->findEffect(s.a), second);
    QCOMPARE(second->nextFactor(), 0.0);

    // Timeouts likewise: one per primitive, the replaced one deleted.
    auto *t1 = new ProbeTimeout(s.a);
    auto *t2 = new ProbeTimeout(s.a);
    effects->run(t1);
    effects->run(t2);
    QVERIFY(!liveProbes.contains(t1));
    QVERIFY(liveProbes.contains(t2));
    // timeout() reuses the running one.
    effects->timeout(s.a, 10);
    QVERIFY(liveProbes.contains(t2));
    QCOMPARE(t2->duration(), 10);

    // An effect of another control's primitive is refused and stays the
    // caller's.
    GraphicControl other;
    TimedPrimitive stranger(&other, nullptr);
    auto *foreign = new ProbeSmooth(&stranger);
    QTest::ignoreMessage(QtWarningMsg, "Effects::run: the primitive belongs to another control");
    effects->run(foreign);
    QVERIFY(!foreign->owner());
    QVERIFY(!effects->findEffect(&stranger));
    delete foreign;

    // An effect deleted by its creator leaves the table.
    delete second;
    QVERIFY(!effects->findEffect(s.a));
}

void tst_Effects::stopLeavesOthers()
{
    Scene &s = *m_scene;
    Effects *effects = s.effects();
    auto *smooth = new ProbeSmooth(s.a);
    auto *mine = new ProbeTimeout(s.a);
    effects->run(smooth);
    effects->run(mine);
    // Stopping an effect that is not the running one deletes it alone.
    auto *stray = new ProbeTimeout(s.a);
    effects->stop(stray);
    QVERIFY(!liveProbes.contains(stray));
    QVERIFY(liveProbes.contains(mine));
    effects->stop(smooth);
    QVERIFY(!effects->findEffect(s.a));
    QVERIFY(effects->isTicking());
    effects->stopAnyEffects(s.a);
    QVERIFY(liveProbes.isEmpty());
    QVERIFY(!effects->isTicking());
    effects->stop(static_cast<SmoothEffect *>(nullptr));
}

void tst_Effects::handlersDuringTick_data()
{
    QTest::addColumn<QString>("action");
    // Every primitive's handler acts on the next one (a -> b -> c -> a), so
    // whatever order the tables are walked in, some handler acts on an
    // effect the walk has not reached yet.
    for (const char *action :
         { "restart self", "start other", "stop other", "stop own", "delete own effect", "delete other", "delete self",
           "delete parent", "replace own smooth", "hide other", "delete control" })
        QTest::newRow(action) << QString::fromLatin1(action);
}

void tst_Effects::handlersDuringTick()
{
    QFETCH(QString, action);
    Scene &s = *m_scene;
    // d stands beside b so that deleting c's parent leaves someone to run.
    TimedPrimitive *d = s.make(s.root, QRect(150, 10, 20, 20));
    QList<TimedPrimitive *> ps{ s.a, s.c, d };
    // Outlives the primitives that survive the test (the cleanup deletes them).
    QList<bool> &alive = m_alive;
    alive = QList<bool>(ps.size(), true);
    QList<ProbeTimeout *> timeouts;
    Effects *effects = s.effects();
    const QPointer<GraphicControl> control = s.control.get();
    for (qsizetype i = 0; i < ps.size(); ++i) {
        ps[i]->alive = &alive[i];
        auto *t = new ProbeTimeout(ps[i]);
        effects->run(t);
        t->startEffect(10);
        timeouts.append(t);
        auto *smooth = new ProbeSmooth(ps[i]);
        effects->run(smooth);
        smooth->startEffect(30);
    }
    for (qsizetype i = 0; i < ps.size(); ++i) {
        TimedPrimitive *self = ps[i];
        TimedPrimitive *next = ps[(i + 1) % ps.size()];
        bool *nextAlive = &alive[(i + 1) % ps.size()];
        ProbeTimeout *own = timeouts[i];
        Scene *scene = &s;
        self->action = [=]() {
            if (!control)
                return;
            if (action == "restart self" && self->timeouts == 1)
                effects->timeout(self, 10);
            else if (action == "start other" && *nextAlive && self->timeouts == 1)
                effects->timeout(next, 5);
            else if (action == "stop other" && *nextAlive)
                effects->stopAnyEffects(next);
            else if (action == "stop own" && liveProbes.contains(own))
                effects->stop(own);
            else if (action == "delete own effect" && liveProbes.contains(own))
                delete own;
            else if (action == "delete other" && *nextAlive)
                delete next;
            else if (action == "delete self")
                delete self;
            else if (action == "delete parent")
                delete (self->parentGP() != scene->root ? self->parentGP() : self);
            else if (action == "replace own smooth")
                effects->run(new ProbeSmooth(self));
            else if (action == "hide other" && *nextAlive)
                next->setVisibility(false);
            else if (action == "delete control") {
                scene->root->deleteChildren();
                scene->control.reset();
            }
        };
    }
    fakeNow += 10;
    // Ticks run until every effect is over; the clock moves on meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT((fakeNow += 5, !control || !control->effects()->isTicking()), 5000);
    QVERIFY(liveProbes.isEmpty());
    // How often each surviving primitive may have fired.
    int least = 0;
    int most = 1;
    if (action == "restart self")
        least = most = 2;
    else if (action == "start other")
        least = 1, most = 2;
    else if (action == "stop own" || action == "delete own effect" || action == "replace own smooth")
        least = most = 1;
    int fired = 0;
    for (qsizetype i = 0; i < ps.size(); ++i) {
        if (!alive[i])
            continue;
        fired += ps[i]->timeouts;
        QVERIFY2(ps[i]->timeouts >= least && ps[i]->timeouts <= most, qPrintable(QString::number(ps[i]->timeouts)));
    }
    if (!action.startsWith("delete"))
        QVERIFY(fired > 0);
}

void tst_Effects::wallClockIsNotTheTimeBase()
{
    // Without an injected clock the default is monotonic and counts on.
    EffectAbstract::setClock(nullptr);
    const qint64 t0 = EffectAbstract::currentTime();
    QTest::qWait(20);
    const qint64 t1 = EffectAbstract::currentTime();
    QVERIFY(t1 - t0 >= 15);
    QVERIFY(t1 - t0 < 10000);

    // A clock stepping back (as the time of day does at midnight) neither
    // ends an effect nor leaves it stuck: it starts over from the new time.
    EffectAbstract::setClock(fakeClock);
    SmoothEffect effect(m_scene->a);
    effect.startEffect(100);
    fakeNow += 40;
    QCOMPARE(effect.nextFactor(), 0.4);
    fakeNow -= 1000;
    QCOMPARE(effect.nextFactor(), 0.0);
    QVERIFY(effect.isActive());
    fakeNow += 50;
    QCOMPARE(effect.nextFactor(), 0.5);
}

void tst_Effects::fadingRepaintsOnlyFadingPrimitives()
{
    Scene &s = *m_scene;
    s.a->setBorder(3);
    s.control->show();
    QVERIFY(QTest::qWaitForWindowExposed(s.control.get()));
    QTest::qWait(50);
    const int aPaints = s.a->paints;
    const int bPaints = s.b->paints;
    auto *smooth = new SmoothEffect(s.a);
    s.effects()->run(smooth);
    smooth->startEffect(200);
    QTRY_VERIFY(s.a->paints >= aPaints + 2);
    QCOMPARE(s.b->paints, bPaints);
    fakeNow += 200;
    QTRY_VERIFY(!s.effects()->isTicking());
}

void tst_Effects::fadeOutPixels_data()
{
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<double>("painterOpacity");
    QTest::addColumn<bool>("current");
    QTest::addColumn<int>("expectedAlpha");
    QTest::newRow("fade out at 0.5") << qint64(50) << 1.0 << false << 128;
    QTest::newRow("fade out at 0.5, painter at 0.5") << qint64(50) << 0.5 << false << 64;
    QTest::newRow("fade out at start") << qint64(0) << 1.0 << false << 255;
    QTest::newRow("fade out at the end") << qint64(100) << 1.0 << false << 0;
    QTest::newRow("current at 0.25") << qint64(25) << 1.0 << true << 64;
    QTest::newRow("current at 0.25, painter at 0.5") << qint64(25) << 0.5 << true << 64;
}

void tst_Effects::fadeOutPixels()
{
    QFETCH(qint64, elapsed);
    QFETCH(double, painterOpacity);
    QFETCH(bool, current);
    QFETCH(int, expectedAlpha);
    SmoothEffect effect(m_scene->a);
    effect.startEffect(100);
    QCOMPARE(effect.paintBufferSize(), QSize(0, 0));
    effect.setPaintBufferSize(10, 10);
    effect.paintBuffer()->fill(Qt::red);
    fakeNow += elapsed;

    QImage target(20, 20, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    painter.setOpacity(painterOpacity);
    if (current) {
        double factor = -1;
        effect.paintToCurrent(&painter, factor);
        QCOMPARE(factor, elapsed / 100.0);
    } else {
        effect.paintTo(&painter);
    }
    // The painter's opacity comes back.
    QCOMPARE(painter.opacity(), painterOpacity);
    painter.end();
    const int alpha = pixel(target, 5, 5).alpha();
    QVERIFY2(near(alpha, expectedAlpha), qPrintable(QString::number(alpha)));
    // Drawn at the buffer's own rectangle only.
    QCOMPARE(pixel(target, 15, 15).alpha(), 0);
}

void tst_Effects::paintBufferKeepsContent()
{
    SmoothEffect effect(m_scene->a);
    effect.startEffect(100);
    // Right after the start the buffer has no size: nothing is drawn.
    QImage target(10, 10, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    {
        QPainter painter(&target);
        effect.paintTo(&painter);
    }
    QCOMPARE(pixel(target, 1, 1).alpha(), 0);

    effect.setPaintBufferSize(8, 6);
    QImage *buffer = effect.paintBuffer();
    QCOMPARE(buffer->size(), QSize(8, 6));
    QCOMPARE(buffer->format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(buffer->pixelColor(0, 0).alpha(), 0);
    buffer->fill(Qt::blue);
    QCOMPARE(effect.paintBuffer()->pixelColor(3, 3), QColor(Qt::blue));
    effect.setPaintBufferSize(4, 4);
    QCOMPARE(effect.paintBuffer()->pixelColor(3, 3).alpha(), 0);

    // A given image is copied.
    QImage image(5, 7, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::green);
    effect.setPaintBuffer(image);
    image.fill(Qt::black);
    QCOMPARE(effect.paintBufferSize(), QSize(5, 7));
    QCOMPARE(effect.paintBuffer()->pixelColor(2, 2), QColor(Qt::green));
    // A restart drops the buffer.
    effect.startEffect(100);
    QCOMPARE(effect.paintBufferSize(), QSize(0, 0));
    QVERIFY(effect.paintBuffer()->isNull());
}

namespace
{
// A 60x60 transparent pixmap with an opaque blue square of 20x20 at its
// centre.
QPixmap squareSource()
{
    QPixmap source(60, 60);
    source.fill(Qt::transparent);
    QPainter painter(&source);
    painter.fillRect(QRect(20, 20, 20, 20), Qt::blue);
    return source;
}
} // namespace

void tst_Effects::shadowWithoutDistanceDrawsSource()
{
    auto *effect = new CustomShadowEffect();
    effect->setDistance(0);
    effect->setBlurRadius(0);
    QCOMPARE(effect->boundingRectFor(QRectF(0, 0, 10, 10)), QRectF(0, 0, 10, 10));
    const QPixmap source = squareSource();
    const QImage result = zvl_apply_effect_to_pixmap(source, effect, 1.0).toImage();
    QCOMPARE(result.convertToFormat(QImage::Format_ARGB32_Premultiplied),
             source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void tst_Effects::shadowRing()
{
    CustomShadowEffect defaults;
    QCOMPARE(defaults.distance(), 4.0);
    QCOMPARE(defaults.blurRadius(), 10.0);
    QCOMPARE(defaults.color(), QColor(0, 0, 0, 80));
    QCOMPARE(defaults.boundingRectFor(QRectF(0, 0, 10, 10)), QRectF(-14, -14, 38, 38));

    const QImage result = zvl_apply_effect_to_pixmap(squareSource(), new CustomShadowEffect(), 1.0).toImage();
    // A larger copy over white, to be looked at.
    QImage view(result.size() * 4, QImage::Format_RGB32);
    view.fill(Qt::white);
    {
        QPainter painter(&view);
        painter.drawImage(view.rect(), result);
    }
    view.save(QCoreApplication::applicationDirPath() + "/tst_effects_shadow.png");

    // The source is unchanged on top.
    QCOMPARE(pixel(result, 30, 30), QColor(Qt::blue));
    // Around it on every side a dark, partly transparent ring.
    for (const QPoint &p : { QPoint(30, 17), QPoint(30, 42), QPoint(17, 30), QPoint(42, 30) }) {
        const QColor c = pixel(result, p.x(), p.y());
        QVERIFY2(c.alpha() > 10 && c.alpha() < 120,
                 qPrintable(QString("alpha %1 at %2,%3").arg(c.alpha()).arg(p.x()).arg(p.y())));
        QVERIFY2(c.red() < 40 && c.green() < 40 && c.blue() < 40, qPrintable(c.name()));
    }
    // The ring fades with the distance from the source.
    QVERIFY(pixel(result, 30, 12).alpha() < pixel(result, 30, 17).alpha());
    QCOMPARE(pixel(result, 1, 1).alpha(), 0);
}

void tst_Effects::applyEffectToPixmap_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("opacity");
    QTest::newRow("plain") << 1.0 << 1.0;
    QTest::newRow("half opacity") << 1.0 << 0.5;
    QTest::newRow("ratio 2") << 2.0 << 1.0;
}

void tst_Effects::applyEffectToPixmap()
{
    QFETCH(double, ratio);
    QFETCH(double, opacity);
    QPixmap source(QSize(40, 30) * ratio);
    source.setDevicePixelRatio(ratio);
    source.fill(Qt::red);
    for (int call = 0; call < 2; ++call) {
        // The opacity is checked through an effect that draws the source
        // unchanged; a drop shadow beneath would darken it.
        QPointer<QGraphicsEffect> effect;
        if (opacity < 1.0) {
            auto *plain = new CustomShadowEffect();
            plain->setDistance(0);
            plain->setBlurRadius(0);
            effect = plain;
        } else {
            effect = new QGraphicsDropShadowEffect();
        }
        const QPixmap result = zvl_apply_effect_to_pixmap(source, effect, opacity);
        // The effect went with the scene's item: the next call needs a new one.
        QVERIFY(effect.isNull());
        QCOMPARE(result.size(), source.size());
        QCOMPARE(result.devicePixelRatio(), ratio);
        const QColor centre = result.toImage().pixelColor(result.width() / 2, result.height() / 2);
        QVERIFY2(near(centre.alpha(), qRound(255 * opacity)), qPrintable(QString::number(centre.alpha())));
        QCOMPARE(centre.red(), 255);
    }
    QPointer<QGraphicsEffect> effect = new QGraphicsDropShadowEffect();
    QVERIFY(zvl_apply_effect_to_pixmap(QPixmap(), effect, 1.0).isNull());
    QVERIFY(effect.isNull());
}

void tst_Effects::effectSettings()
{
    EffectSettings settings;
    QStyleOptionHeaderV2 option;
    option.section = 3;
    option.text = "Name";
    option.textAlignment = Qt::AlignRight;
    option.iconAlignment = Qt::AlignBottom;
    option.position = QStyleOptionHeader::End;
    option.selectedPosition = QStyleOptionHeader::NextIsSelected;
    option.sortIndicator = QStyleOptionHeader::SortDown;
    option.orientation = Qt::Vertical;
    option.rect = QRect(1, 2, 30, 40);
    option.state = QStyle::State_Sunken;
    settings.setStyleOption(option);
    const QStyleOptionHeader &kept = settings.styleOption();
    QCOMPARE(kept.section, 3);
    QCOMPARE(kept.text, QString("Name"));
    QCOMPARE(kept.textAlignment, Qt::AlignRight);
    QCOMPARE(kept.iconAlignment, Qt::AlignBottom);
    QCOMPARE(kept.position, QStyleOptionHeader::End);
    QCOMPARE(kept.selectedPosition, QStyleOptionHeader::NextIsSelected);
    QCOMPARE(kept.sortIndicator, QStyleOptionHeader::SortDown);
    QCOMPARE(kept.orientation, Qt::Vertical);
    QCOMPARE(kept.rect, QRect(1, 2, 30, 40));
    QCOMPARE(kept.state, QStyle::State(QStyle::State_Sunken));
    // Still a plain header option: a cast to the newer one must fail.
    QVERIFY(!qstyleoption_cast<const QStyleOptionHeaderV2 *>(&kept));
    QVERIFY(qstyleoption_cast<const QStyleOptionHeader *>(&kept));

    QCOMPARE(settings.textureSize(), QSize(0, 0));
    settings.setTexture(QImage(7, 9, QImage::Format_ARGB32));
    QCOMPARE(settings.textureSize(), QSize(7, 9));
    QCOMPARE(settings.texture().size(), QSize(7, 9));
}

QTEST_MAIN(tst_Effects)
#include "tst_effects.moc"
