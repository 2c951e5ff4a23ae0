// SPDX-License-Identifier: MIT
#ifndef GRIDPROGRESSEDITOR_H
#define GRIDPROGRESSEDITOR_H

#include <ZarvelGrid/gridnumericeditor.h>

class GridProgressBar;
class GridProgressEditorRepositoryPrivate;
class GridProgressEditorPrivate;

// Values from 0 to 100 by default, shown as a progress bar in every cell and
// edited on the same bar with spin buttons or a dial. The text the repository
// makes (locale, decimals, prefix, suffix) serves sizing and copying; the
// bar shows its own percentage.
class ZARVEL_GRID_EXPORT GridProgressEditorRepository : public GridNumericEditorRepository
{
    Q_OBJECT
public:
    GridProgressEditorRepository();
    ~GridProgressEditorRepository() override;

    GridEditor *createEditor() override;

    bool isTextVisible() const;
    void setTextVisible(bool visible);
    // Edits with a dial instead of spin buttons.
    bool isDialEdit() const;
    void setDialEdit(bool dial);

private:
    ZVL_DECLARE_PRIVATE(GridProgressEditorRepository)
};

// Keeps its bar from the first request until the editor dies; leaving edit
// mode only takes the bar's edit field away.
class ZARVEL_GRID_EXPORT GridProgressEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridProgressEditor();
    ~GridProgressEditor() override;

    QWidget *getCellWidget() override;
    void setEditMode(bool mode) override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void valueChanged(int value);

private:
    ZVL_DECLARE_PRIVATE(GridProgressEditor)
};

#endif // GRIDPROGRESSEDITOR_H
