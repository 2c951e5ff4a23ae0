// SPDX-License-Identifier: MIT
#ifndef TABLECOMBOBOX_H
#define TABLECOMBOBOX_H

#include <ZarvelGrid/customcombobox.h>

class Grid;
class QAbstractItemModel;
class RowClickEventArgs;
class TableComboBoxPrivate;

// A popup combo box whose popup holds a whole grid with a table view over
// a model; the box shows the focused row's display column. Moving the
// focused row is the change; a click on a row closes the popup.
class ZARVEL_GRID_EXPORT TableComboBox : public CustomComboBox
{
    Q_OBJECT
public:
    explicit TableComboBox(QWidget *parent = nullptr);
    ~TableComboBox() override;

    Grid *grid() const;
    QWidget *editorWidget() const override;
    // Shows the model in a table view without columns of its own: the
    // owner adds them.
    void setModel(QAbstractItemModel *model);
    int modelColumn() const;
    void setModelColumn(int modelColumn);

    void showPopup() override;
    void hidePopup() override;

protected:
    void undoModified() override;
    void createPopup() override;
    void saveDefaultState() override;
    void initStyleOption(QStyleOptionComboBox *option) const override;

private Q_SLOTS:
    void grid_focusRowChanged(int oldRowIndex, int rowIndex);
    void grid_rowClicked(RowClickEventArgs *args);

private:
    ZVL_DECLARE_PRIVATE(TableComboBox)
};

class ZARVEL_GRID_EXPORT TableComboBoxPopup : public CustomComboBoxPopup
{
public:
    explicit TableComboBoxPopup(TableComboBox *comboBox);
    // Only closes: the focused row is the choice already.
    void okClick() override;
};

#endif // TABLECOMBOBOX_H
