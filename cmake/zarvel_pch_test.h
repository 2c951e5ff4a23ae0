// SPDX-License-Identifier: MIT
// The headers of the tests: Qt's widget headers of the libraries' list and
// Qt Test, precompiled once for every test of a build. Qt Test's headers are
// the larger part of a test source's parse, and one copy for all tests is
// possible because every test is given the same build and source folders
// (zarvel_qttest in ZarvelHelpers.cmake).
#include "zarvel_pch_widgets.h"

#include <QtCore/qpointer.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
