// SPDX-License-Identifier: MIT
#ifndef RESOURCEFONT_P_H
#define RESOURCEFONT_P_H

#include <QtCore/qglobal.h>

QT_BEGIN_NAMESPACE
class QString;
QT_END_NAMESPACE

// Adds a font of the resources to the font database, its id or -1. One
// stored uncompressed is read in place, without a copy (the icon fonts are
// megabytes each, and only the pages holding the tables and the glyphs drawn
// are then ever read); a compressed one is held once, uncompressed.
int zvl_add_resource_font(const QString &path);

#endif // RESOURCEFONT_P_H
