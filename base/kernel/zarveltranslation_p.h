// SPDX-License-Identifier: MIT
#ifndef ZARVELTRANSLATION_P_H
#define ZARVELTRANSLATION_P_H

#include <zarvelbase_global.h>

#include <QtCore/qstring.h>

// Installs the catalogue called name (or, when name is empty, the first of the
// user's interface languages) from the resource folder into the application.
// The name must be a plain locale tag: one that reaches outside the folder
// ("../x", an absolute path) is refused. True when a catalogue was installed.
ZARVEL_BASE_EXPORT bool zvl_installTranslation(const QString &folder, const QString &name);

#endif // ZARVELTRANSLATION_P_H
