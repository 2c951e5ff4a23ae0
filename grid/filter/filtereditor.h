// SPDX-License-Identifier: MIT
#ifndef FILTEREDITOR_H
#define FILTEREDITOR_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/gridfiltercondition.h>
#include <ZarvelGrid/grideditorwidgetcontainer.h>

#include <QtCore/qlist.h>
#include <QtCore/qline.h>
#include <QtWidgets/qabstractbutton.h>
#include <QtWidgets/qdialog.h>

#include <memory>

class GridFilter;
class GridViewBase;
class TextLinkButton;
class TextLinkComboBox;
class FilterEditorGroupWidget;
class FilterEditorValueWidget;
class FilterEditorPrivate;
class FilterEditorGroupWidgetPrivate;
class FilterEditorValueWidgetPrivate;
class FilterEditorDialogPrivate;
QT_BEGIN_NAMESPACE
class QDialogButtonBox;
class QMenu;
QT_END_NAMESPACE

// A view's whole filter tree edited as nested groups of conditions.
class ZARVEL_GRID_EXPORT FilterEditor : public QWidget
{
    Q_OBJECT
public:
    FilterEditor(GridViewBase *view, QWidget *parent = nullptr);
    ~FilterEditor() override;

    // Null once the view is gone.
    GridViewBase *view() const;
    GridFilter *filter() const;
    QColor operatorColor() const;
    // Taken by the operator links and choosers made from now on.
    void setOperatorColor(const QColor &color);

    // Structural changes nest; the outermost end lays the tree out once.
    void beginUpdate();
    void endUpdate();

    bool isModified() const;
    void setModified(bool modified);

    // Replaces the edited tree by the rows and groups of condition, which
    // stays the caller's; the editor is unmodified afterwards.
    void applyCondition(GridFilterGroupCondition *condition);
    // A new tree (the caller's) of the rows whose value can be read.
    GridFilterGroupCondition *createCondition();

    FilterEditorGroupWidget *rootGroup() const;
    void updateLayout();

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(FilterEditor)
    ZVL_DECLARE_PRIVATE(FilterEditor)
};

// A group node: its join operator as a link, an add button, and its child
// groups and condition rows below, joined by tree lines.
class ZARVEL_GRID_EXPORT FilterEditorGroupWidget : public QWidget
{
    Q_OBJECT
public:
    FilterEditorGroupWidget(FilterEditor *editor, QWidget *parent);
    ~FilterEditorGroupWidget() override;

    FilterEditor *editor() const;
    GridFilterCondition::GroupOperator groupOperator() const;
    // Does not mark the editor modified: the operator alone changes no row.
    void setGroupOperator(GridFilterCondition::GroupOperator op);

    FilterEditorGroupWidget *createGroup();
    FilterEditorValueWidget *createValue();
    void removeValueWidget(FilterEditorValueWidget *widget);
    void clearAll();
    // The child groups and rows in display order.
    QList<QWidget *> children() const;

    void applyCondition(GridFilterGroupCondition *condition);
    GridFilterGroupCondition *createCondition();
    void updateLayout();

    TextLinkButton *operatorLink() const;
    QAbstractButton *addButton() const;
    QList<QLine> treeLines() const;
    // The operator menu, built for operatorClicked; the caller owns it.
    // Each action carries its choice as data.
    QMenu *createOperatorMenu(QWidget *parent);
    // Runs a choice of the operator menu (the action's data).
    void runMenuChoice(int choice);

    enum MenuChoice
    {
        ChooseAnd,
        ChooseOr,
        ChooseAndNot,
        ChooseAddGroup,
        ChooseAddCondition,
        ChooseClearAll
    };

public Q_SLOTS:
    void operatorClicked();
    void addClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(FilterEditorGroupWidget)
    ZVL_DECLARE_PRIVATE(FilterEditorGroupWidget)
};

// The value editor of a condition row.
class ZARVEL_GRID_EXPORT FilterEditorValueContainer : public GridEditorWidgetContainer
{
public:
    FilterEditorValueContainer(FilterEditor *editor, QWidget *parent);
    void invalidate(bool fullyViewUpdate = false) override;

private:
    FilterEditor *m_editor;
};

// One condition: a column, an operator and a value.
class ZARVEL_GRID_EXPORT FilterEditorValueWidget : public QWidget
{
    Q_OBJECT
public:
    FilterEditorValueWidget(FilterEditor *editor, FilterEditorGroupWidget *group);
    ~FilterEditorValueWidget() override;

    FilterEditorGroupWidget *parentGroupWidget() const;
    TextLinkComboBox *columnChooser() const;
    TextLinkComboBox *operatorChooser() const;
    FilterEditorValueContainer *valueEditor() const;
    QAbstractButton *removeButton() const;

    // Null condition: the current column with its default value.
    void applyCondition(GridFilterValueCondition *condition, const QVariant &value);
    // Null when the row has no column or its value is refused.
    GridFilterValueCondition *createCondition();
    void updateLayout();

public Q_SLOTS:
    void columnsChanged(int index);
    void operatorChanged(int index);
    void removeClicked();

private:
    Q_DISABLE_COPY(FilterEditorValueWidget)
    ZVL_DECLARE_PRIVATE(FilterEditorValueWidget)
};

class ZARVEL_GRID_EXPORT AddButton : public QAbstractButton
{
public:
    explicit AddButton(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class ZARVEL_GRID_EXPORT RemoveButton : public QAbstractButton
{
public:
    explicit RemoveButton(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The editor with OK, Cancel and Apply; Apply and OK install the built tree
// as the view's filter.
class ZARVEL_GRID_EXPORT FilterEditorDialog : public QDialog
{
    Q_OBJECT
public:
    FilterEditorDialog(GridViewBase *view, QWidget *parent = nullptr);
    ~FilterEditorDialog() override;

    FilterEditor *filterEditor() const;
    QDialogButtonBox *buttonBox() const;
    // OK and Apply follow the editor's modified flag.
    void editorUpdated();
    void applyFilter();

public Q_SLOTS:
    void dialogOk();
    void dialogCancel();
    void dialogClicked(QAbstractButton *button);

private:
    Q_DISABLE_COPY(FilterEditorDialog)
    ZVL_DECLARE_PRIVATE(FilterEditorDialog)
};

#endif // FILTEREDITOR_H
