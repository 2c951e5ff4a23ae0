// SPDX-License-Identifier: MIT
#include <zarvelsignalflag_p.h>

#include <QtCore/qthread.h>
#include <QtTest/qtest.h>

#include <optional>

// Checks the bookkeeping ZvlSignalFlagScope does for bool flags while a scope object for them
// lives. openSerial() turns a flag's address into a nonzero serial, and openFlag() gives the
// address back only for a matching pair of address and serial. The slots cover a single scope,
// nested scopes, a reused address and a second thread, each with flags and scopes of its own, so
// they don't depend on their order.
class tst_SignalFlag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openWhileTheScopeLasts();
    void nestedScopes();
    void aReusedAddressIsAnotherFlag();
    void otherThreadsSeeNoScope();
};

void tst_SignalFlag::openWhileTheScopeLasts()
{
    bool flag = true;
    // Zero stands for no open scope, which is why a real serial has to differ from it.
    QCOMPARE(ZvlSignalFlagScope::openSerial(&flag), quint64(0));
    quint64 serial = 0;
    {
        const ZvlSignalFlagScope scope(flag);
        serial = ZvlSignalFlagScope::openSerial(&flag);
        QVERIFY(serial != 0);
        QCOMPARE(ZvlSignalFlagScope::openFlag(&flag, serial), &flag);
        // A serial names its flag alone.
        bool other = true;
        QCOMPARE(ZvlSignalFlagScope::openFlag(&other, serial), nullptr);
        QCOMPARE(ZvlSignalFlagScope::openSerial(&other), quint64(0));
    }
    // Leaving the block destroys the scope, and both lookups must then fail although the flag
    // itself still exists.
    QCOMPARE(ZvlSignalFlagScope::openSerial(&flag), quint64(0));
    QCOMPARE(ZvlSignalFlagScope::openFlag(&flag, serial), nullptr);
}

void tst_SignalFlag::nestedScopes()
{
    bool outer = true;
    bool inner = false;
    const ZvlSignalFlagScope outerScope(outer);
    const quint64 outerSerial = ZvlSignalFlagScope::openSerial(&outer);
    quint64 innerSerial = 0;
    {
        const ZvlSignalFlagScope innerScope(inner);
        innerSerial = ZvlSignalFlagScope::openSerial(&inner);
        QVERIFY(innerSerial != outerSerial);
        QCOMPARE(ZvlSignalFlagScope::openFlag(&outer, outerSerial), &outer);
        QCOMPARE(ZvlSignalFlagScope::openFlag(&inner, innerSerial), &inner);
    }
    QCOMPARE(ZvlSignalFlagScope::openFlag(&inner, innerSerial), nullptr);
    QCOMPARE(ZvlSignalFlagScope::openFlag(&outer, outerSerial), &outer);
}

// One emission after another may put its flag at the same address; what was
// handed out for the first must not reach the second.
void tst_SignalFlag::aReusedAddressIsAnotherFlag()
{
    bool flag = true;
    std::optional<ZvlSignalFlagScope> scope;
    scope.emplace(flag);
    const quint64 first = ZvlSignalFlagScope::openSerial(&flag);
    scope.reset();
    scope.emplace(flag);
    const quint64 second = ZvlSignalFlagScope::openSerial(&flag);
    QVERIFY(second != 0 && second != first);
    QCOMPARE(ZvlSignalFlagScope::openFlag(&flag, first), nullptr);
    QCOMPARE(ZvlSignalFlagScope::openFlag(&flag, second), &flag);
}

void tst_SignalFlag::otherThreadsSeeNoScope()
{
    bool flag = true;
    const ZvlSignalFlagScope scope(flag);
    const quint64 serial = ZvlSignalFlagScope::openSerial(&flag);
    // Both results start at values the thread has to overwrite, so the comparisons with 0 and
    // nullptr can't pass by default.
    quint64 seenSerial = 1;
    bool *seenFlag = &flag;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        seenSerial = ZvlSignalFlagScope::openSerial(&flag);
        seenFlag = ZvlSignalFlagScope::openFlag(&flag, serial);
    }));
    thread->start();
    // The lambda captures locals by reference, so the results are read only after wait() has
    // returned.
    QVERIFY(thread->wait());
    QCOMPARE(seenSerial, quint64(0));
    QCOMPARE(seenFlag, nullptr);
}

QTEST_GUILESS_MAIN(tst_SignalFlag)
#include "tst_signalflag.moc"
