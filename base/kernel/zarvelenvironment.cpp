// SPDX-License-Identifier: MIT
#include "zarvel.h"

#include <zarvelbaselogging_p.h>

#include <QtCore/qprocess.h>

namespace
{

// Entries are split at their first "=" only: values such as "a=b" or base64
// text carry further equals signs and must still be found.
qsizetype findEntry(const QStringList &entries, const QString &key)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString &entry = entries.at(i);
        const qsizetype separator = entry.indexOf(QLatin1Char('='));
        if (separator < 0)
            continue;
        if (QStringView(entry).left(separator).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString valueOf(const QStringList &entries, const QString &key)
{
    const qsizetype index = findEntry(entries, key);
    if (index < 0)
        return QString();
    const QString &entry = entries.at(index);
    return entry.mid(entry.indexOf(QLatin1Char('=')) + 1);
}

// A process whose environment was never set starts its program with the
// system environment, so that is the list it effectively has.
QStringList effectiveEnvironment(const QProcess *process)
{
    if (process->processEnvironment().inheritsFromParent())
        return QProcess::systemEnvironment();
    return process->environment();
}

} // namespace

QString Zarvel::getSystemEnvironmentVariable(const QString &key)
{
    return valueOf(QProcess::systemEnvironment(), key);
}

QString Zarvel::getEnvironmentVariable(QProcess *process, const QString &key)
{
    if (process == nullptr)
        return QString();
    return valueOf(effectiveEnvironment(process), key);
}

void Zarvel::setEnvironmentVariable(QProcess *process, const QString &key, const QString &value)
{
    if (process == nullptr)
        return;
    // A name holding "=" would set another variable than the one named (and
    // a NUL would cut the entry short in the child); an empty name sets none.
    if (key.isEmpty() || key.contains(QLatin1Char('=')) || key.contains(QChar(u'\0'))) {
        qCWarning(lcZarvelBase,
                  "setEnvironmentVariable: refused the variable name \"%s\": empty, or holding \"=\" or NUL",
                  qPrintable(QString(key).replace(QChar(u'\0'), QLatin1StringView("\\0"))));
        return;
    }
    QStringList entries = effectiveEnvironment(process);
    // Concatenated, not formatted: a key or value holding "%1" stays as it is.
    const QString entry = key + QLatin1Char('=') + value;
    const qsizetype index = findEntry(entries, key);
    if (index >= 0)
        entries[index] = entry;
    else
        entries.append(entry);
    process->setEnvironment(entries);
}
