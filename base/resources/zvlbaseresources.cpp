// SPDX-License-Identifier: MIT
#include "zvlbaseresources_p.h"

// Defines the indicator image stems as strings initialised at load, so static initialisers
// elsewhere in the library must not read them.
const QString ZvlGroupOptionStem = QStringLiteral("group_option");
const QString ZvlQAccessButtonStem = QStringLiteral("qaccess_button");
const QString ZvlShadedArrowDownStem = QStringLiteral("indicator_shadedarrowdown");
const QString ZvlShadedArrowUpStem = QStringLiteral("indicator_shadedarrowup");
