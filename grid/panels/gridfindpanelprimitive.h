// SPDX-License-Identifier: MIT
#ifndef GRIDFINDPANELPRIMITIVE_H
#define GRIDFINDPANELPRIMITIVE_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/embedgraphicprimitive.h>
#include <ZarvelGrid/gridfiltercondition.h>

#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>
#include <QtWidgets/qwidget.h>

#include <memory>

QT_BEGIN_NAMESPACE
class QLineEdit;
QT_END_NAMESPACE

class GridBase;
class GridCheckBox;
class GridCloseButtonPrimitive;
class GridColumn;
class GridFilter;
class GridModelDataBinding;
class GridGroupPanelToolButton;
class GridRow;
class GridViewBase;
class GridFindPanelWidgetPrivate;
class GridFindPanelPrimitivePrivate;
class FindFilterConditionPrivate;

// The find panel's real widget: the text box, the back and forward buttons
// and, except in a column filter popup's value list, the "Match Case" and
// "Filter" boxes. The text box is its focus proxy.
class ZARVEL_GRID_EXPORT GridFindPanelWidget : public QWidget
{
    Q_OBJECT
public:
    explicit GridFindPanelWidget(GridBase *grid);
    ~GridFindPanelWidget() override;

    // Shows text without starting a search (the text box's signals are
    // blocked); nothing when it shows the text already.
    void setText(const QString &text);

    QLineEdit *lineEdit() const;
    GridGroupPanelToolButton *backButton() const;
    GridGroupPanelToolButton *forwardButton() const;
    // Null inside a column filter popup's value list.
    GridCheckBox *caseBox() const;
    GridCheckBox *filterBox() const;
    // The texts searched for again, oldest first.
    QStringList history() const;
    void setHistory(const QStringList &history);

Q_SIGNALS:
    // Keys the text box leaves to its parent.
    void escapePressed();
    void returnPressed(Qt::KeyboardModifiers modifiers);

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(GridFindPanelWidget)
};

// The strip that slides open above a view's rows: a search through the
// displayed texts of the shown columns, stepping the view's focused cell
// from match to match, optionally filtering the rows to those with a match.
class ZARVEL_GRID_EXPORT GridFindPanelPrimitive : public QObject, public EmbedGraphicPrimitive
{
    Q_OBJECT
public:
    GridFindPanelPrimitive(GraphicPrimitive *parent, GridViewBase *view);
    ~GridFindPanelPrimitive() override;

    // Null once the view has gone.
    GridViewBase *view() const;
    // Null once its control has deleted it.
    GridFindPanelWidget *findWidget() const;
    GridCloseButtonPrimitive *closeButton() const;

    void setPanelVisible(bool visible, bool cancel);
    bool isPanelVisible() const;
    void find(const QString &text, Qt::CaseSensitivity caseSensitivity, bool filter);
    void findClear();
    void setSelectedText(const QString &text);
    QString selectedText() const;
    void setSelectedCaseSensitivity(Qt::CaseSensitivity caseSensitivity);
    Qt::CaseSensitivity selectedCaseSensitivity() const;
    void setFilterActive(bool active);
    bool isFilterActive() const;
    bool hasSelectedText(const GridModelDataBinding *binding) const;
    bool hasEditFocus() const;
    void updateOptions();

    // The height the panel has when fully open.
    int sizeHintForHeight();
    // The animated height, 0 while hidden.
    int currentHeight() const;
    // Moves the focus to the next (or previous) cell whose displayed text
    // holds text; a text other than the last one starts from the first row.
    void findNext(const QString &text, bool forward);

    // The search's column lists, rebuilt for every search: the shown
    // columns in header order, the grouped ones in grouping order.
    void creatColumnOrderList();
    void clearColumnOrderList();
    GridColumn *getOrderColumn(const GridRow &row, int position) const;
    int checkColumnOrderIndex(const GridRow &row, int position) const;
    int getColumnOrderListIndex(int columnIndex) const;
    // One cell on, along the row and then to the next row, wrapping at
    // the ends; false when row names no grid row.
    bool getNextCell(int &row, int &column, bool forward);
    // Whether the value, as the column's editor shows it, holds the text.
    bool checkValue(GridColumn *column, const QVariant &value);
    // The search set: the bindings of the columns the last search compared.
    bool isSearched(const GridModelDataBinding *binding) const;
    int searchedCount() const;

    QSize sizeHint() override;
    void resizeEvent(const QRect &rect) override;
    void mousePressEvent(const QPoint &pos, QMouseEvent *event) override;

public Q_SLOTS:
    void backClicked();
    void forwardClicked();

private Q_SLOTS:
    void updateLayoutTimeout();
    void caseSensitiveClicked(bool checked);
    void filterClicked(bool checked);
    void textChanged(const QString &text);

private:
    ZVL_DECLARE_PRIVATE(GridFindPanelPrimitive)
};

// The find filter's condition: a row passes when one of its searched cells
// holds the panel's text (or, in a tree, when an expanded row has a child
// that passes). It never reaches a filter file.
class ZARVEL_GRID_EXPORT FindFilterCondition : public GridFilterCondition
{
public:
    FindFilterCondition(GridFilter *filter, GridFindPanelPrimitive *panel);
    ~FindFilterCondition() override;

    // Null once the panel has gone; every row passes then.
    GridFindPanelPrimitive *panel() const;

    bool isTrue(const QModelIndex &index) override;
    GridFilterCondition *clone() const override;
    QString createPresentation() const override;
    int conditionCount() const override;

private:
    ZVL_DECLARE_PRIVATE(FindFilterCondition)
};

#endif // GRIDFINDPANELPRIMITIVE_H
