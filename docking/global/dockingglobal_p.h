// SPDX-License-Identifier: MIT
#ifndef DOCKINGGLOBAL_P_H
#define DOCKINGGLOBAL_P_H

#include "dockingglobal.h"

#include <QtCore/qstring.h>

// A user text of the library translated in its one context.
QString zvl_dockingTr(const char *s, const char *c = nullptr);

#endif // DOCKINGGLOBAL_P_H
