// SPDX-License-Identifier: MIT
#ifndef GRIDCOMBOBOXEDITOR_H
#define GRIDCOMBOBOXEDITOR_H

#include <ZarvelGrid/grideditorbase.h>

#include <ZarvelGrid/grideditorrepository.h>

class GridComboBoxEditorRepositoryPrivate;
class GridComboBoxEditorPrivate;
class QComboBox;

// A choice from a list the model gives each cell (Zarvel::ComboBoxRole: a
// string list, a map or a variant list), or from the lookup model of the
// column's binding; edited in a QComboBox that writes back the chosen
// item's data.
class ZARVEL_GRID_EXPORT GridComboBoxEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridComboBoxEditorRepository();
    ~GridComboBoxEditorRepository() override;

    GridEditor *createEditor() override;
    // Also gives a new row an empty item list, auto-value binding or not.
    void initialize(GridViewBase *view, GridModelDataBinding *binding) override;

    // Read when an editor opens; changing it notifies no editor.
    bool isComboBoxEditable() const;
    void setComboBoxEditable(bool editable);

private:
    ZVL_DECLARE_PRIVATE(GridComboBoxEditorRepository)
};

class ZARVEL_GRID_EXPORT GridComboBoxEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridComboBoxEditor();
    ~GridComboBoxEditor() override;

    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;

    // The value choosing item index means.
    void resolveValue(int index, QVariant &value);

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void currentIndexChanged(int index);

private:
    ZVL_DECLARE_PRIVATE(GridComboBoxEditor)
};

// The items a cell's list holds, as the combo box editor shows them: the
// text, the icon (a picture found in the list) and the data written back.
struct GridComboBoxItem
{
    QString text;
    QIcon icon;
    QVariant data;
};
// False for a value that is no string list, map or variant list.
ZARVEL_GRID_EXPORT bool zvl_combobox_items(const QVariant &list, QList<GridComboBoxItem> &items);

#endif // GRIDCOMBOBOXEDITOR_H
