// SPDX-License-Identifier: MIT
#include "dockingglobal.h"

const char *getDockingVersion()
{
    return "6.0.1";
}
