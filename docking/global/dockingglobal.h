// SPDX-License-Identifier: MIT
#ifndef DOCKINGGLOBAL_H
#define DOCKINGGLOBAL_H

#include <zarveldocking_global.h>

// The library's version text.
ZARVEL_DOCKING_EXPORT const char *getDockingVersion();

#endif // DOCKINGGLOBAL_H
