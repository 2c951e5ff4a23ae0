// SPDX-License-Identifier: MIT
#include "fastinfosetutf8groups_p.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

namespace
{
FastInfosetUtf8Groups pickUtf8Groups()
{
    FastInfosetUtf8Groups groups;
#ifdef ZARVEL_FASTINFOSET_UTF8_GROUPS
    // The processor data must be filled in before __builtin_cpu_supports() reads it, even if this
    // runs during static initialization.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("ssse3")
        && !qEnvironmentVariable("ZVL_NO_CPU_FEATURE").split(QLatin1Char(' ')).contains(QLatin1String("ssse3"))) {
        groups.fromUtf16 = fastInfosetUtf8FromUtf16Ssse3;
        groups.toUtf16 = fastInfosetUtf8ToUtf16Ssse3;
    }
#endif
    return groups;
}
} // namespace

const FastInfosetUtf8Groups &fastInfosetUtf8Groups()
{
    // Picked once, on the first call, which C++ guards between threads; later changes to the
    // environment have no effect.
    static const FastInfosetUtf8Groups groups = pickUtf8Groups();
    return groups;
}
