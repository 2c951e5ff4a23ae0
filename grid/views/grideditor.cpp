// SPDX-License-Identifier: MIT
#include "grideditor.h"

// Out-of-line constructor and destructors for the abstract editor and its host.
GridEditor::GridEditor(QObject *parent)
    : QObject(parent)
{ }

GridEditor::~GridEditor() = default;

GridEditorSite::~GridEditorSite() = default;
