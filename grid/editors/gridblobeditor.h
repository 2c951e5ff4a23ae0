// SPDX-License-Identifier: MIT
#ifndef GRIDBLOBEDITOR_H
#define GRIDBLOBEDITOR_H

#include <ZarvelGrid/gridmemoeditor.h>

class GridBlobEditorPrivate;
class TextComboBox;

// A value shown only as an icon in the cell and edited as text in a
// drop-down text editor; every memo setting applies to that editor.
class ZARVEL_GRID_EXPORT GridBlobEditorRepository : public GridMemoEditorRepository
{
    Q_OBJECT
public:
    GridBlobEditorRepository();
    ~GridBlobEditorRepository() override;

    GridEditor *createEditor() override;
};

class ZARVEL_GRID_EXPORT GridBlobEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridBlobEditor();
    ~GridBlobEditor() override;

    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;
    void paintEvent(QPainter &painter, const GridEditorStyleOption &option) override;
    void focusInEvent(QFocusEvent *event) override;

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void textChanged();

private:
    ZVL_DECLARE_PRIVATE(GridBlobEditor)
};

#endif // GRIDBLOBEDITOR_H
