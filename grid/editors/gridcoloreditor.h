// SPDX-License-Identifier: MIT
#ifndef GRIDCOLOREDITOR_H
#define GRIDCOLOREDITOR_H

#include <ZarvelGrid/grideditorbase.h>

#include <ZarvelGrid/grideditorrepository.h>

class GridColorEditorPrivate;
class QColor;

// A colour (or a brush) shown in a colour picker button. The text of a
// value is its #rrggbb name, without the alpha channel.
class ZARVEL_GRID_EXPORT GridColorEditorRepository : public GridEditorRepository
{
public:
    GridColorEditorRepository();
    ~GridColorEditorRepository() override;

    GridEditor *createEditor() override;
    QString convertToText(const QVariant &value) override;
};

// The picker button is a real widget in view mode too, embedded by the
// cell from its first load; a picked colour becomes the editing value.
class ZARVEL_GRID_EXPORT GridColorEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridColorEditor();
    ~GridColorEditor() override;

    QWidget *getCellWidget() override;
    void setEditMode(bool mode) override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void colorChanged(const QColor &color);

private:
    ZVL_DECLARE_PRIVATE(GridColorEditor)
};

#endif // GRIDCOLOREDITOR_H
