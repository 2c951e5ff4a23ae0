// SPDX-License-Identifier: MIT
#include "zarveltranslation_p.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qlocale.h>
#include <QtCore/qtranslator.h>

// A host passes the name through from its users or settings: Qt ignores the
// folder for an absolute path and follows "..", so only a tag's characters go.
static bool isLocaleTag(const QString &name)
{
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
            || u == u'_' || u == u'-';
        if (!allowed)
            return false;
    }
    return true;
}

bool zvl_installTranslation(const QString &folder, const QString &name)
{
    if (!isLocaleTag(name) || !QCoreApplication::instance())
        return false;
    auto *translator = new QTranslator(QCoreApplication::instance());
    bool loaded = false;
    if (!name.isEmpty()) {
        loaded = translator->load(name, folder);
    } else {
        const QStringList tags = QLocale().uiLanguages(QLocale::TagSeparator::Dash);
        for (const QString &tag : tags) {
            if (translator->load(QLocale(tag), QString(), QString(), folder, QString())) {
                loaded = true;
                break;
            }
        }
    }
    if (!loaded) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}
