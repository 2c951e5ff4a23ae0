// SPDX-License-Identifier: MIT
#ifndef GRIDTABLEEDITOR_H
#define GRIDTABLEEDITOR_H

#include <ZarvelGrid/grideditorbase.h>
#include <ZarvelGrid/grideditorrepository.h>

class GridTableEditorPrivate;

// For columns whose binding has a relation model: a lookup (the cell holds
// a key, chosen from the lookup rows shown as a grid in a popup) or master
// and details (the popup shows and edits the detail rows of the cell's key;
// the cell's own value stays).
class ZARVEL_GRID_EXPORT GridTableEditorRepository : public GridEditorRepository
{
public:
    GridTableEditorRepository();
    ~GridTableEditorRepository() override;

    GridEditor *createEditor() override;
};

class ZARVEL_GRID_EXPORT GridTableEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridTableEditor();
    ~GridTableEditor() override;

    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;

    // The value a chosen relation model row means; untouched when there is
    // none.
    void resolveValue(int rowIndex, QVariant &value);

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void focusChanged();

private:
    ZVL_DECLARE_PRIVATE(GridTableEditor)
};

#endif // GRIDTABLEEDITOR_H
