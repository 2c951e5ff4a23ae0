// SPDX-License-Identifier: MIT
#ifndef GRIDCHECKBOXEDITOR_H
#define GRIDCHECKBOXEDITOR_H

#include <ZarvelGrid/grideditorbase.h>

#include <ZarvelGrid/gridcheckbox.h>

#include <ZarvelGrid/grideditorrepository.h>

class GridCheckBoxEditorRepositoryPrivate;
class GridCheckBoxEditorPrivate;

// A Boolean, or with tristate a Qt::CheckState, shown and edited through a
// GridCheckBox. Both setters notify the editors without comparing first.
class ZARVEL_GRID_EXPORT GridCheckBoxEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridCheckBoxEditorRepository();
    ~GridCheckBoxEditorRepository() override;

    GridEditor *createEditor() override;
    QString convertToText(const QVariant &value) override;

    // Set: the value is a Qt::CheckState (0, 1 or 2); cleared: a bool.
    bool isTristate() const;
    void setTristate(bool state = true);
    GridCheckBox::Appearance appearance() const;
    void setAppearance(GridCheckBox::Appearance appearance);

private:
    ZVL_DECLARE_PRIVATE(GridCheckBoxEditorRepository)
};

// Unlike the text kinds the check box is a real widget in view mode too:
// the cell embeds it from the first load until the editor dies, and a click
// outside edit mode is undone.
class ZARVEL_GRID_EXPORT GridCheckBoxEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridCheckBoxEditor();
    ~GridCheckBoxEditor() override;

    QWidget *getCellWidget() override;
    void setEditMode(bool mode) override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void stateChanged(int state);

private:
    ZVL_DECLARE_PRIVATE(GridCheckBoxEditor)
};

#endif // GRIDCHECKBOXEDITOR_H
