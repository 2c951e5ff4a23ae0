// SPDX-License-Identifier: MIT
// The test macros of a grouped test program (ZARVEL_TEST_GROUPS): several
// Qt Test classes linked into one program, run one class a process as
// `<program> <TestClass> [Qt Test arguments]`. QTEST_MAIN and its kin
// register the class instead of defining main(); the registered function does
// what Qt's main() would for that class alone (initMain(), the application
// and its attributes, the source folder QFINDTESTDATA starts from), so a
// class sees what it saw as a program of its own. Registering constructs
// nothing: the other classes of the program never run.
#ifndef ZARVELTESTGROUP_H
#define ZARVELTESTGROUP_H

#include <QtTest/qtest.h>

using ZarvelTestFunction = int (*)(int argc, char **argv);

// Adds a class to the program's table (zarvel_test_group_main.cpp).
struct ZarvelTestRegistration
{
    ZarvelTestRegistration(const char *name, ZarvelTestFunction run);
};

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...) \
    static int zarvelRunTestClass_##TestObject(int argc, char *argv[]) \
    { \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); \
        __VA_ARGS__ \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    } \
    static const ZarvelTestRegistration zarvelTestRegistration_##TestObject(#TestObject, \
                                                                            &zarvelRunTestClass_##TestObject);

#endif // ZARVELTESTGROUP_H
