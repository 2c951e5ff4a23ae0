// SPDX-License-Identifier: MIT
#include <baseeventargs.h>

#include <QtTest/qtest.h>

namespace
{

// Shaped like the components' own argument classes: a value a receiver may
// change beside the handled flag.
class TextEventArgs : public BaseEventArgs
{
public:
    // The text is taken by reference and copied into m_text, so the argument object doesn't depend
    // on the caller's string staying alive.
    explicit TextEventArgs(const QString &text)
        : m_text(text)
    { }
    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

private:
    QString m_text;
};

// The signal passes a pointer to the base class, so a receiver works on the emitter's own object
// and its changes are there to read once the emission returns.
class Emitter : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void request(BaseEventArgs *args);
};

} // namespace

class tst_BaseEventArgs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void construction();
    void handledFlag_data();
    void handledFlag();
    void receiversShareOneObject_data();
    void receiversShareOneObject();
};

void tst_BaseEventArgs::construction()
{
    BaseEventArgs args;
    QVERIFY(!args.isHandled());
    QCOMPARE(args.parent(), nullptr);
    // No meta-object of its own: deriving needs no moc and no link.
    QCOMPARE(args.metaObject(), &QObject::staticMetaObject);
    TextEventArgs text(QStringLiteral("t"));
    QVERIFY(!text.isHandled());
    QCOMPARE(text.metaObject(), &QObject::staticMetaObject);
}

void tst_BaseEventArgs::handledFlag_data()
{
    QTest::addColumn<QList<bool>>("settings");

    QTest::newRow("set") << QList<bool>{ true };
    QTest::newRow("set twice") << QList<bool>{ true, true };
    QTest::newRow("set then cleared") << QList<bool>{ true, false };
    QTest::newRow("cleared while unset") << QList<bool>{ false };
    QTest::newRow("toggled back on") << QList<bool>{ true, false, true };
}

void tst_BaseEventArgs::handledFlag()
{
    QFETCH(QList<bool>, settings);

    BaseEventArgs args;
    // One object goes through the whole list and is checked after each step. For "toggled back on"
    // the flag must read true, false and true in turn, so a setter that only ever raised the flag
    // would fail at the second step.
    for (bool handled : settings) {
        args.setHandled(handled);
        QCOMPARE(args.isHandled(), handled);
    }
}

void tst_BaseEventArgs::receiversShareOneObject_data()
{
    QTest::addColumn<bool>("startHandled"); // some emitters pre-set the flag
    QTest::addColumn<bool>("firstSets");
    QTest::addColumn<bool>("secondClears");
    // The flag as the second receiver finds it, before it may clear it. In "second undoes the
    // first" the flag starts false, the first sets it, secondSaw is true, the clear follows and
    // result is false.
    QTest::addColumn<bool>("secondSaw");
    QTest::addColumn<bool>("result");

    QTest::newRow("nobody handles") << false << false << false << false << false;
    QTest::newRow("first handles") << false << true << false << true << true;
    QTest::newRow("second undoes the first") << false << true << true << true << false;
    QTest::newRow("pre-set, left alone") << true << false << false << true << true;
    QTest::newRow("pre-set, cleared") << true << false << true << true << false;
}

void tst_BaseEventArgs::receiversShareOneObject()
{
    QFETCH(bool, startHandled);
    QFETCH(bool, firstSets);
    QFETCH(bool, secondClears);
    QFETCH(bool, secondSaw);
    QFETCH(bool, result);

    Emitter emitter;
    QList<BaseEventArgs *> seen;
    bool sawHandled = false;
    // Both receivers live in the emitter's thread, so the connections are direct: they run inside
    // the emission, in the order in which they were connected.
    connect(&emitter, &Emitter::request, this, [&](BaseEventArgs *args) {
        seen << args;
        if (firstSets)
            args->setHandled(true);
        // The cast holds because this test emits nothing but a TextEventArgs. qobject_cast could
        // not tell the type, as the class has no meta-object of its own.
        static_cast<TextEventArgs *>(args)->setText(QStringLiteral("changed"));
    });
    connect(&emitter, &Emitter::request, this, [&](BaseEventArgs *args) {
        seen << args;
        // Must be read before the clear below, or secondSaw would compare the wrong state.
        sawHandled = args->isHandled();
        if (secondClears)
            args->setHandled(false);
    });

    // A stack object will do, since the direct receivers are done with the pointer when the
    // emission returns.
    TextEventArgs args(QStringLiteral("original"));
    args.setHandled(startHandled);
    Q_EMIT emitter.request(&args);

    // Compares addresses: both receivers got this very object. The outer parentheses keep the
    // macro from splitting the braced list at its comma.
    QCOMPARE(seen, (QList<BaseEventArgs *>{ &args, &args }));
    QCOMPARE(sawHandled, secondSaw);
    QCOMPARE(args.isHandled(), result);
    QCOMPARE(args.text(), QStringLiteral("changed"));
}

QTEST_GUILESS_MAIN(tst_BaseEventArgs)
#include "tst_baseeventargs.moc"
