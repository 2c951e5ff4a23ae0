// SPDX-License-Identifier: MIT
// The style library alone.
#include <ZarvelStyle/styleglobal.h>

#include <cstdio>
#include <cstring>

int main()
{
    const char *version = getStyleVersion();
    std::printf("style: %s\n", version);
    return std::strcmp(version, "ZVL_VERSION_STYLE") == 0 ? 0 : 1;
}
