// SPDX-License-Identifier: MIT
#include "ribbonglobal.h"
#include "ribbonglobal_p.h"

#include <zarveltranslation_p.h>

#include <QtCore/qcoreapplication.h>

// Holds the ribbon's English texts and turns them into translated ones at run time.
// QT_TRANSLATE_NOOP leaves each literal unchanged and only marks it for extraction, so the
// pointers hold source text that serves as the lookup key. The context named here must match the
// one zvl_ribbonTr passes, and a reworded text no longer finds its old translation.
const char *ZvlRibbonGalleryItemString = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "Item %1");
const char *ZvlRibbonSearchBarSuggestedActionsString = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "Suggested Actions");
const char *ZvlRibbonSearchBarActionsString = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "Actions");
const char *ZvlRibbonSearchBarHelpString = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "Help");
const char *ZvlRibbonSearchBarGetHelpString = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "Get help with");
const char *ZvlRibbonSearchBarSearchString = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "Search...");
const char *ZvlRibbonAddCommandWarningString
    = QT_TRANSLATE_NOOP("Zarvel::RibbonBar",
                        "One should add commands to custom groups. To create a group, choose page in list and press "
                        "button 'Create group'.");
const char *ZvlRibbonNewGroupString = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "New Group");
const char *ZvlRibbonNewPageString = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "New Page");
const char *ZvlRibbonSeparatorString = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "<Separator>");
const char *ZvlRibbonUntitledString = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "Untitled");
const char *ZvlRibbonRecentDocumentsString = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "Recent Documents");
const char *ZvlRibbonSimplifiedRibbonActionToolTipsString
    = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "Turn on/off Ribbon Simplified Mode");
const char *ZvlRibbonSimplifiedRibbonActionString = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "Simplified Ribbon");
const char *ZvlRibbonMinimizeActionString = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "Minimize the Ribbon");
const char *ZvlRibbonCustomizeActionString = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "Customize the Ribbon...");
const char *ZvlRibbonCustomizeDialogOptionsString = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "Options");
const char *ZvlRibbonShowQuickAccessToolBarAboveString
    = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "Show Quick Access Toolbar Above the Ribbon");
const char *ZvlRibbonShowQuickAccessToolBarBelowString
    = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "Show Quick Access Toolbar Below the Ribbon");
const char *ZvlRibbonCustomizeQuickAccessToolBarString
    = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "Customize Quick Access Toolbar");
// The trailing dots are part of the key, so this text needs its own translation entry beside the
// one without them.
const char *ZvlRibbonCustomizeQuickAccessToolBarDotString
    = QT_TRANSLATE_NOOP("Zarvel::RibbonBar", "Customize Quick Access Toolbar...");

// A const object has internal linkage by default; the extern declaration in the included header
// makes this one visible to other units.
const QSize ZvlRibbonGalleryItemSize(64, 48);

// The result points to a string literal: it stays valid for the whole run and must not be freed.
const char *getRibbonVersion()
{
    return "8.0.1";
}

QString zvl_ribbonTr(const char *source, const char *comment)
{
    // With -1 no plural form is chosen and a %n in the text stays as it is. If no installed
    // translator knows the text, the English source comes back.
    return QCoreApplication::translate("Zarvel::RibbonBar", source, comment, -1);
}

// Only one ribbon translator is ever installed in the process.
static bool s_translationInstalled = false;

bool zvl_ribbonLoadTranslation(const QString &country)
{
    // After one success the country is no longer looked at: a later call for a different country
    // returns true and keeps the first translation.
    if (s_translationInstalled)
        return true;
    // A failed install leaves the flag false, so the next call tries again, possibly with another
    // country.
    s_translationInstalled = zvl_installTranslation(QStringLiteral(":/translations/ribbon"), country);
    return s_translationInstalled;
}
