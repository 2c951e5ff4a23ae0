// SPDX-License-Identifier: MIT
#ifndef RIBBONGLOBAL_P_H
#define RIBBONGLOBAL_P_H

#include <QtCore/qstring.h>

// The library's texts are translated in the bar's context, whatever part
// shows them; parts below the bar translate through these.
QString zvl_ribbonTr(const char *source, const char *comment = nullptr);
// Installs the ribbon translator for a country once per process.
bool zvl_ribbonLoadTranslation(const QString &country);

#endif // RIBBONGLOBAL_P_H
