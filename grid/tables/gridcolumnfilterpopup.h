// SPDX-License-Identifier: MIT
#ifndef GRIDCOLUMNFILTERPOPUP_H
#define GRIDCOLUMNFILTERPOPUP_H

#include <ZarvelGrid/editorpopup.h>
#include <ZarvelGrid/grid.h>

#include <QtCore/qlist.h>
#include <QtGui/qcolor.h>
#include <QtGui/qpen.h>
#include <QtGui/qpixmap.h>

#include <memory>

class FilterValueModel;
class GridColumn;
class GridColumnBase;
class GridEditor;
class GridFilterCondition;
class GridSelection;
class GridViewBase;
class GridColumnFilterPopupInterface;
class GridColumnFilterPopupPrivate;
class GridColumnFilterPopupWidgetPrivate;

// The value list of a column filter popup: a table grid over the values.
class ZARVEL_GRID_EXPORT FilterValueGrid : public Grid
{
public:
    explicit FilterValueGrid(QWidget *parent = nullptr);
};

// The popup under a column's filter button: the column's distinct values
// with check marks, links for blanks, non-blanks, all, none and the custom
// filter dialog, OK and Cancel. OK makes the checked values the column's
// value filter and the view's filter the AND of all columns' value filters;
// Cancel drops the column's value filter.
class ZARVEL_GRID_EXPORT GridColumnFilterPopup : public EditorPopup
{
    Q_OBJECT
    Q_PROPERTY(bool styled READ isStyled WRITE setStyled)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(int borderSize READ borderSize WRITE setBorderSize)
    Q_PROPERTY(int borderStyle READ borderStyle WRITE setBorderStyle)
public:
    GridColumnFilterPopup(QWidget *parent, GridColumn *column);
    ~GridColumnFilterPopup() override;

    GridColumnBase *column() const;
    FilterValueModel *valuesModel() const;
    // The grid that shows the values.
    FilterValueGrid *valueGrid() const;

    // Fills the list (refill: anew, check marks cleared) or shows again
    // the values the other columns' filters leave, after the view's
    // columnFilterMenuUpdating (a handler that sets handled keeps the list
    // as it was).
    void updateModel(bool refill);
    // Applies the check marks: none checked drops the column's value filter
    // and this popup (deleted from the event loop).
    void setCustomFilter();
    // The column's value filter asks for blank (non-blank) values; the
    // check marks stay.
    void setBlanksFilter();
    void setNoBlanksFilter();
    bool hasCondition() const;
    // The other columns' value filters and the active find filter.
    QList<GridFilterCondition *> findConditions() const;

    bool isStyled() const;
    void setStyled(bool styled);
    QColor borderColor() const;
    void setBorderColor(const QColor &color);
    int borderSize() const;
    void setBorderSize(int size);
    int borderStyle() const;
    void setBorderStyle(int style);

    QPen borderPen() const;
    void fillBackground(const QBrush &brush, QPixmap &pixmap, bool shade);
    void updateMask(const QSize &size);

    QIcon getButtonIcon(EditorPopup::Buttons button) override;

public Q_SLOTS:
    void selectionChanged(GridSelection *selection, GridSelection *oldSelection);
    void okClick() override;
    void cancelClick() override;

protected:
    virtual FilterValueModel *createModel();
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void setValueFilter(bool blanks);
    friend GridColumnFilterPopupInterface *zvl_columnFilterPopupHandle(GridColumnFilterPopup *popup);
    ZVL_DECLARE_PRIVATE(GridColumnFilterPopup)
};

// The popup's content: the five links above the value grid.
class ZARVEL_GRID_EXPORT GridColumnFilterPopupWidget : public QWidget
{
    Q_OBJECT
public:
    GridColumnFilterPopupWidget(GridColumnFilterPopup *popup, GridColumn *column, FilterValueModel *model);
    ~GridColumnFilterPopupWidget() override;

    GridViewBase *getGridView() const;
    FilterValueGrid *valueGrid() const;

public Q_SLOTS:
    void selectBlanksClicked();
    void selectNoBlanksClicked();
    void selectClicked();
    void unselectClicked();
    void customClicked();
    void editorCreated(GridEditor *editor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    ZVL_DECLARE_PRIVATE(GridColumnFilterPopupWidget)
};

#endif // GRIDCOLUMNFILTERPOPUP_H
