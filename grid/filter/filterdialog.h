// SPDX-License-Identifier: MIT
#ifndef FILTERDIALOG_H
#define FILTERDIALOG_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtWidgets/qdialog.h>

#include <memory>

class GridEditorWidgetContainer;
class GridFilterGroupCondition;
class GridViewBase;
class FilterDialogPrivate;
QT_BEGIN_NAMESPACE
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QRadioButton;
class QTabWidget;
QT_END_NAMESPACE

// The modal "Custom Filter" dialog of a view: one or two conditions, each a
// column, an operator and a value typed in the column's own cell editor,
// joined by OR, AND or AND NOT. OK adds them to the dialog's working tree,
// which the view then installs as its filter.
class ZARVEL_GRID_EXPORT FilterDialog : public QDialog
{
    Q_OBJECT
public:
    // Starts from a copy of condition, or from an empty AND group of the
    // view's filter when condition is null.
    FilterDialog(GridViewBase *view, GridFilterGroupCondition *condition, QWidget *parent = nullptr);
    ~FilterDialog() override;

    // Selects the column in both choosers; an index no item carries
    // changes nothing.
    void setCurrentColumnIndex(int columnIndex);
    GridFilterGroupCondition *condition() const;
    void setEnabledSecondField(bool enabled);

    // The view's filterable columns (caption, column index as data), in
    // index order.
    static void fillColumnComboBox(GridViewBase *view, QComboBox *box);
    // The eight value operators (operator value as data).
    static void fillOperatorComboBox(QComboBox *box);

    // The parts a caller or a test drives.
    QComboBox *columnComboBox(int row) const;
    QComboBox *operatorComboBox(int row) const;
    GridEditorWidgetContainer *valueEditor(int row) const;
    QRadioButton *orButton() const;
    QRadioButton *andButton() const;
    QRadioButton *andNotButton() const;
    QCheckBox *searchInResultsCheckBox() const;
    QDialogButtonBox *buttonBox() const;

public Q_SLOTS:
    void dialogOk();
    void dialogCancel();
    void dialogClicked(QAbstractButton *button);
    void clickedOR(bool checked);
    void clickedAND(bool checked);
    void clickedANDNOT(bool checked);
    void column1IndexChanged(int index);
    void column2IndexChanged(int index);

private:
    Q_DISABLE_COPY(FilterDialog)
    ZVL_DECLARE_PRIVATE(FilterDialog)
};

#endif // FILTERDIALOG_H
