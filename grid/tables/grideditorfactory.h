// SPDX-License-Identifier: MIT
#ifndef GRIDEDITORFACTORY_H
#define GRIDEDITORFACTORY_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/grideditor.h>

class GridEditorRepository;

// A new, uninitialised repository of the kind; kinds without one of their
// own edit as text. The caller owns it.
ZARVEL_GRID_EXPORT GridEditorRepository *zvl_create_editor_repository(GridEditor::Type type);

#endif // GRIDEDITORFACTORY_H
