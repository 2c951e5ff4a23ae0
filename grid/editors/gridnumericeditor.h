// SPDX-License-Identifier: MIT
#ifndef GRIDNUMERICEDITOR_H
#define GRIDNUMERICEDITOR_H

#include <ZarvelGrid/grideditorbase.h>

#include <ZarvelGrid/grideditorrepository.h>

class GridNumericEditorRepositoryPrivate;
class GridNumericEditorPrivate;
class QDoubleSpinBox;

// Numbers shown in the repository's locale with its decimals, prefix and
// suffix, and edited in a QDoubleSpinBox. Every setter notifies the editors
// without comparing first; the repository does not order its bounds, the
// spin box does when it receives them.
class ZARVEL_GRID_EXPORT GridNumericEditorRepository : public GridEditorRepository
{
    Q_OBJECT
public:
    GridNumericEditorRepository();
    ~GridNumericEditorRepository() override;

    GridEditor *createEditor() override;
    QString convertToText(const QVariant &value) override;

    double maximum() const;
    void setMaximum(double maximum);
    double minimum() const;
    void setMinimum(double minimum);
    void getRange(double &minimum, double &maximum) const;
    void setRange(double minimum, double maximum);
    QString prefix() const;
    void setPrefix(const QString &prefix);
    QString suffix() const;
    void setSuffix(const QString &suffix);
    // Fractional digits of double values; whole-number types show none.
    int decimals() const;
    void setDecimals(int decimals);
    double singleStep() const;
    void setSingleStep(double step);
    bool wrapping() const;
    void setWrapping(bool wrapping);

private:
    ZVL_DECLARE_PRIVATE(GridNumericEditorRepository)
};

class ZARVEL_GRID_EXPORT GridNumericEditor : public GridEditorBase
{
    Q_OBJECT
public:
    GridNumericEditor();
    ~GridNumericEditor() override;

    QWidget *getCellWidget() override;
    void repositoryUpdated() override;
    void updateContext(const QVariant &value) override;
    void focusInEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void createEditModeContext() override;
    void destroyEditModeContext() override;
    void setValueToWidget(const QVariant &value) override;

private Q_SLOTS:
    void valueChanged(double value);

private:
    ZVL_DECLARE_PRIVATE(GridNumericEditor)
};

// The edited number in the type the cell held: a whole number stays a whole
// number of its type when the edit left no fraction and it fits; anything
// else is the double itself.
ZARVEL_GRID_EXPORT QVariant zvl_numeric_edit_value(double value, QMetaType heldType);

#endif // GRIDNUMERICEDITOR_H
