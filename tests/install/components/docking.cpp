// SPDX-License-Identifier: MIT
// The docking library alone.
#include <ZarvelDocking/dockingglobal.h>

#include <QtCore/QString>

#include <cstdio>

int main()
{
    const QString version(getDockingVersion());
    std::printf("docking: %s\n", qPrintable(version));
    return version.isEmpty() ? 1 : 0;
}
