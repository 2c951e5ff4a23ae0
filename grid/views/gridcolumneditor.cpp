// SPDX-License-Identifier: MIT
#include "gridcolumneditor.h"

// Keeps the border thickness given at construction; without a Qt parent, the editor's owner must
// delete it.
GridColumnEditor::GridColumnEditor(int borderThickness)
    : QObject(nullptr)
    , m_borderThickness(borderThickness)
{ }

GridColumnEditor::~GridColumnEditor() = default;

int GridColumnEditor::borderThickness() const
{
    return m_borderThickness;
}
