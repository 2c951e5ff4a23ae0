// SPDX-License-Identifier: MIT
#ifndef RIBBONGLOBAL_H
#define RIBBONGLOBAL_H

#include <ZarvelRibbon/zarvelribbon_global.h>

#include <QtCore/qsize.h>

// English source texts of the library's user-visible strings; every user
// passes them through RibbonBar::tr_compatible when it shows them.
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonGalleryItemString;
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonSearchBarSuggestedActionsString;
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonSearchBarActionsString;
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonSearchBarHelpString;
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonSearchBarGetHelpString;
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonSearchBarSearchString;
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonAddCommandWarningString;
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonNewGroupString;
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonNewPageString;
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonSeparatorString;
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonUntitledString;
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonRecentDocumentsString;
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonSimplifiedRibbonActionToolTipsString;
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonSimplifiedRibbonActionString;
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonMinimizeActionString;
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonCustomizeActionString;
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonCustomizeDialogOptionsString;
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonShowQuickAccessToolBarAboveString;
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonShowQuickAccessToolBarBelowString;
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonCustomizeQuickAccessToolBarString;
ZARVEL_RIBBON_EXPORT extern const char *ZvlRibbonCustomizeQuickAccessToolBarDotString;

// Default size of a gallery item.
ZARVEL_RIBBON_EXPORT extern const QSize ZvlRibbonGalleryItemSize;

// The library's version text.
ZARVEL_RIBBON_EXPORT const char *getRibbonVersion();

// Registration of the library's resource trees (images and translations);
// registering a tree again has no effect.
int qInitResources_ZvlRibbonResources();
int qCleanupResources_ZvlRibbonResources();
int qInitResources_ZvlRibbonTranslations();
int qCleanupResources_ZvlRibbonTranslations();

#endif // RIBBONGLOBAL_H
