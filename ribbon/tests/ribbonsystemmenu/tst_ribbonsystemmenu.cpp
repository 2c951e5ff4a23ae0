// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>
class tst_RibbonSystemMenu : public QObject { Q_OBJECT };
QTEST_MAIN(tst_RibbonSystemMenu)
#include "tst_ribbonsystemmenu.moc"
