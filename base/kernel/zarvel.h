#ifndef ZARVEL_H
#define ZARVEL_H

#include <zarvelbase_global.h>

#include <QtCore/qflags.h>
#include <QtCore/qnamespace.h>
#include <QtCore/qstring.h>

QT_BEGIN_NAMESPACE
class QProcess;
QT_END_NAMESPACE

// The enums that the components' public interfaces share without belonging to
// one class, and a few free functions of the base library.
namespace Zarvel
{
// ENUMS-BEGIN
// ENUMS-END

// Environment entries are "NAME=VALUE" strings as QProcess keeps them; names
// compare without regard to letter case.
ZARVEL_BASE_EXPORT QString getSystemEnvironmentVariable(const QString& key);
ZARVEL_BASE_EXPORT QString getEnvironmentVariable(QProcess* process, const QString& key);
ZARVEL_BASE_EXPORT void setEnvironmentVariable(QProcess* process, const QString& key, const QString& value);
} // namespace Zarvel

// FLAGS-OPERATORS-BEGIN
// FLAGS-OPERATORS-END

#endif // ZARVEL_H
