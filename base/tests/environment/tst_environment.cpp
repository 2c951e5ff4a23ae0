// SPDX-License-Identifier: MIT
#include <zarvel.h>

#include <QtCore/QProcess>
#include <QtTest/qtest.h>

// Checks reading and writing single variables in a QProcess environment, and reading them from the
// system's. Names match in any letter case, the first match wins and a missing variable gives a
// null string. Data rows feed a list of entries into a new process, and the tests compare what
// comes back. The rest covers names that must be refused, processes that still inherit the system
// environment, and a null process. Tests that call qputenv change this program's own environment
// for the rest of the run, so they use names of their own.
class tst_Environment : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lookup_data();
    void lookup();
    void setReplacesOrAppends_data();
    void setReplacesOrAppends();
    void refusesBadNames_data();
    void refusesBadNames();
    void keepsPercentPlaceholders();
    void neverSetProcessInheritsSystem();
    void systemLookupIgnoresCase();
    void nullProcess();
};

void tst_Environment::lookup_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // TWICE and Twice differ in letter case alone. TWICE also sorts first, so it remains the first
    // match once QProcess has ordered the list.
    const QStringList env{ QStringLiteral("PATH=/usr/bin"), QStringLiteral("EMPTY="),
                           QStringLiteral("NOEQUALS"),      QStringLiteral("DATA=a=b=c"),
                           QStringLiteral("TWICE=first"),   QStringLiteral("Twice=second") };
    QTest::newRow("plain") << env << "PATH"
                           << "/usr/bin";
    QTest::newRow("other letter case") << env << "path"
                                       << "/usr/bin";
    QTest::newRow("empty value") << env << "EMPTY"
                                 << "";
    QTest::newRow("entry without equals is skipped") << env << "NOEQUALS" << QString();
    QTest::newRow("value holding equals signs") << env << "DATA"
                                                << "a=b=c";
    QTest::newRow("first match wins") << env << "twice"
                                      << "first";
    QTest::newRow("missing") << env << "NOPE" << QString();
    QTest::newRow("prefix is not a match") << env << "PAT" << QString();
}

void tst_Environment::lookup()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    QProcess process;
    process.setEnvironment(entries);
    const QString value = Zarvel::getEnvironmentVariable(&process, key);
    QCOMPARE(value, expected);
    // QCOMPARE treats a null and an empty string as equal, so this separate check is what tells a
    // missing variable from one set to nothing.
    QCOMPARE(value.isNull(), expected.isNull());
}

void tst_Environment::setReplacesOrAppends_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("expected");

    // QProcess keeps its environment as a map: the list comes back sorted.
    QTest::newRow("replace takes caller's case") << QStringList{ "A=1", "Path=/bin", "B=2" } << "PATH"
                                                 << "/usr/bin" << QStringList{ "A=1", "B=2", "PATH=/usr/bin" };
    QTest::newRow("append when missing") << QStringList{ "A=1" } << "B"
                                         << "2" << QStringList{ "A=1", "B=2" };
    QTest::newRow("value with equals replaces the same entry") << QStringList{ "DATA=a=b" } << "DATA"
                                                               << "x=y" << QStringList{ "DATA=x=y" };
    // The later x=2 stays as it was: a write touches the first match and leaves other spellings
    // alone.
    QTest::newRow("only the first of duplicates") << QStringList{ "X=1", "x=2" } << "X"
                                                  << "3" << QStringList{ "X=3", "x=2" };
    // An empty value keeps the variable with nothing after the equals sign; it does not remove it.
    QTest::newRow("empty value") << QStringList{ "A=1" } << "A"
                                 << "" << QStringList{ "A=" };
}

void tst_Environment::setReplacesOrAppends()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QStringList, expected);

    QProcess process;
    process.setEnvironment(entries);
    Zarvel::setEnvironmentVariable(&process, key, value);
    QCOMPARE(process.environment(), expected);
    // Reading back goes through the same matching, so with duplicates it must find the entry just
    // written.
    QCOMPARE(Zarvel::getEnvironmentVariable(&process, key), value);
}

void tst_Environment::refusesBadNames_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("entries");

    const QStringList env{ QStringLiteral("A=1"), QStringLiteral("B=2") };
    // Joined with the value c this would be the entry A=B=c, which reads as A with the value B=c
    // and would overwrite A=1.
    QTest::newRow("name with equals would set another variable") << "A=B" << env;
    QTest::newRow("name with equals, new variable") << "C=D" << env;
    QTest::newRow("name starting with equals") << "=A" << env;
    QTest::newRow("empty name") << "" << env;
    QTest::newRow("null name") << QString() << env;
    // A NUL ends a C string, so the system would see the name cut to A.
    QTest::newRow("name with NUL") << QStringLiteral("A") + QChar(u'\0') + QStringLiteral("X") << env;
    QTest::newRow("empty environment") << "X=Y" << QStringList();
}

void tst_Environment::refusesBadNames()
{
    QFETCH(QString, key);
    QFETCH(QStringList, entries);

    QProcess process;
    process.setEnvironment(entries);
    // Has to be set before the call. It swallows one matching warning and fails the test if none
    // comes, so the refusal must be reported, and the second call below needs its own.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^setEnvironmentVariable: refused")));
    Zarvel::setEnvironmentVariable(&process, key, QStringLiteral("c"));
    QCOMPARE(process.environment(), entries);

    // A process that inherits the system environment keeps inheriting it.
    QProcess inheriting;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^setEnvironmentVariable: refused")));
    Zarvel::setEnvironmentVariable(&inheriting, key, QStringLiteral("c"));
    // Writing back even an unchanged copy of the system's variables would end the inheritance, so
    // a refused name must leave the process untouched.
    QVERIFY(inheriting.processEnvironment().inheritsFromParent());
}

// Filling in name and value with chained QString::arg calls could replace a %1 that belongs to the
// text itself.
void tst_Environment::keepsPercentPlaceholders()
{
    QProcess process;
    process.setEnvironment({ QStringLiteral("A=1") });
    Zarvel::setEnvironmentVariable(&process, QStringLiteral("K%1"), QStringLiteral("%1 and %2"));
    // K sorts after A, so the new entry is the last.
    QCOMPARE(process.environment().last(), QStringLiteral("K%1=%1 and %2"));
    QCOMPARE(Zarvel::getEnvironmentVariable(&process, QStringLiteral("k%1")), QStringLiteral("%1 and %2"));
}

void tst_Environment::neverSetProcessInheritsSystem()
{
    qputenv("ZVL_TEST_INHERITED", "from-system");
    QProcess process;
    QCOMPARE(Zarvel::getEnvironmentVariable(&process, QStringLiteral("ZVL_TEST_INHERITED")),
             QStringLiteral("from-system"));

    // Setting one variable must not strip the rest of the system environment
    // from the child.
    Zarvel::setEnvironmentVariable(&process, QStringLiteral("ZVL_TEST_ADDED"), QStringLiteral("1"));
    const QStringList env = process.environment();
    QVERIFY(env.contains(QStringLiteral("ZVL_TEST_INHERITED=from-system")));
    QVERIFY(env.contains(QStringLiteral("ZVL_TEST_ADDED=1")));
    // One more than the system's list: nothing lost and nothing added besides the new variable.
    QCOMPARE(env.size(), QProcess::systemEnvironment().size() + 1);

#ifdef Q_OS_UNIX
    // Starts a real child to confirm that it receives both variables, not just that the list looks
    // right.
    process.start(
        QStringLiteral("/bin/sh"),
        { QStringLiteral("-c"), QStringLiteral("printf '%s:%s' \"$ZVL_TEST_INHERITED\" \"$ZVL_TEST_ADDED\"") });
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.readAllStandardOutput(), QByteArray("from-system:1"));
#endif
}

void tst_Environment::systemLookupIgnoresCase()
{
    qputenv("ZVL_TEST_CASE", "a=b");
    // The value contains an equals sign as well, so the split must be at the first one.
    QCOMPARE(Zarvel::getSystemEnvironmentVariable(QStringLiteral("zvl_test_case")), QStringLiteral("a=b"));
    QVERIFY(Zarvel::getSystemEnvironmentVariable(QStringLiteral("ZVL_TEST_NOT_THERE")).isNull());
}

// Reading gives a null string. The write has no result to compare; the test passes if the call
// returns.
void tst_Environment::nullProcess()
{
    QVERIFY(Zarvel::getEnvironmentVariable(nullptr, QStringLiteral("PATH")).isNull());
    Zarvel::setEnvironmentVariable(nullptr, QStringLiteral("PATH"), QStringLiteral("x"));
}

// No window or font is used, so a core application is enough and no display is needed.
QTEST_GUILESS_MAIN(tst_Environment)
#include "tst_environment.moc"
