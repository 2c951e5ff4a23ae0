// SPDX-License-Identifier: MIT
// The grid library alone: its value comparison, which sorting uses.
#include <ZarvelGrid/gridglobal.h>
#include <ZarvelGrid/gridvariantcompare.h>

#include <QtCore/QVariant>

#include <cstdio>
#include <cstring>

// Checks three comparisons by the sign of their result and exits with 0 only if all hold and the
// version string is not empty.
int main()
{
    // Compared as text, "10" would come before "2".
    const bool ordered = zvl_variant_compare(QVariant(2), QVariant(10), true, false) < 0
        && zvl_variant_compare(QVariant(QStringLiteral("b")), QVariant(QStringLiteral("A")), false, false) > 0
        && zvl_variant_compare(QVariant(1.5), QVariant(1.5), true, false) == 0;
    std::printf("grid %s: comparison %s\n", getGridVersion(), ordered ? "ordered" : "wrong");
    return ordered && std::strlen(getGridVersion()) > 0 ? 0 : 1;
}
