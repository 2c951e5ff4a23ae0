// SPDX-License-Identifier: MIT
#ifndef GRIDCOLUMN_H
#define GRIDCOLUMN_H

#include <ZarvelGrid/zarvelgrid_global.h>
#include <ZarvelBase/zarvel.h>

#include <ZarvelGrid/grideditor.h>
#include <ZarvelGrid/gridsummary.h>

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qrect.h>
#include <QtGui/qfont.h>
#include <QtGui/qicon.h>
#include <QtGui/qpen.h>

#include <memory>

class CellButtonClickEventArgs;
class CellButtonEventArgs;
class GridCellButtonInfo;
class GridRow;
class GridViewBase;
class GridModelDataBinding;
class GridEditorRepository;
class GridColumnBasePrivate;
class GridColumnPrivate;
class GridColumnEditor;
class GridHeaderStyleOption;
class QAction;
class QMouseEvent;
class QTextDocument;

// One vertical strip of a view: its header's look, its width limits and
// flags. The view owns it and deletes it when the column is removed; the
// grid widget is its Qt parent.
class ZARVEL_GRID_EXPORT GridColumnBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int index READ index)
    Q_PROPERTY(int visualIndex READ visualIndex WRITE setVisualIndex)
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(QString htmlCaption READ htmlCaption WRITE setHtmlCaption)
    Q_PROPERTY(bool captionVisible READ isCaptionVisible WRITE setCaptionVisible)
    Q_PROPERTY(QColor decorationColor READ decorationColor WRITE setDecorationColor)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)
    Q_PROPERTY(QColor textColor READ textColor WRITE setTextColor)
    Q_PROPERTY(QFont font READ font WRITE setFont)
    Q_PROPERTY(QIcon icon READ icon WRITE setIcon)
    Q_PROPERTY(int width READ width WRITE setWidth)
    Q_PROPERTY(int minWidth READ minWidth WRITE setMinWidth)
    Q_PROPERTY(int maxWidth READ maxWidth WRITE setMaxWidth)
    Q_PROPERTY(bool hidingEnabled READ isHidingEnabled WRITE setHidingEnabled)
    Q_PROPERTY(bool movingEnabled READ isMovingEnabled WRITE setMovingEnabled)
    Q_PROPERTY(bool menuButtonVisible READ isMenuButtonVisible WRITE setMenuButtonVisible)
public:
    GridColumnBase(GridViewBase *view, const QString &caption);
    ~GridColumnBase() override;

    virtual void initialize();
    virtual void finalize();
    virtual int extraWidth() const;
    // Fills the header's style option for the grid's style; the caller
    // sets the rectangle.
    virtual void initStyleOption(GridHeaderStyleOption *option) const;
    virtual void click(QMouseEvent *event) = 0;
    virtual QString getToolTipText() const = 0;

    GridViewBase *viewBase() const;
    int index() const;
    int visualIndex() const;
    void setVisualIndex(int visualIndex);

    QString caption() const;
    void setCaption(const QString &caption);
    QString htmlCaption() const;
    void setHtmlCaption(const QString &caption);
    bool isCaptionVisible() const;
    void setCaptionVisible(bool visible);
    QString toolTip() const;
    void setToolTip(const QString &toolTip);
    QFont font() const;
    void setFont(const QFont &font);
    QPen pen() const;
    void setPen(const QPen &pen);
    QColor textColor() const;
    void setTextColor(const QColor &color);
    Qt::Alignment textAlignment() const;
    void setTextAlignment(Qt::Alignment alignment);
    Qt::Alignment iconAlignment() const;
    void setIconAlignment(Qt::Alignment alignment);
    Qt::TextElideMode textElideMode() const;
    void setTextElideMode(Qt::TextElideMode mode);
    Qt::Orientation textOrientation() const;
    void setTextOrientation(Qt::Orientation orientation);
    QIcon icon() const;
    void setIcon(const QIcon &icon);
    void setIconApperance(Zarvel::IconApperance apperance);

    bool isVisible() const;
    void setVisible(bool visible);
    QColor decorationColor() const;
    void setDecorationColor(const QColor &color);
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);

    bool isHidingEnabled() const;
    void setHidingEnabled(bool enabled);
    bool isMovingEnabled() const;
    void setMovingEnabled(bool enabled);
    bool isHorSizingEnabled() const;
    void setHorSizingEnabled(bool enabled);
    bool autoWidth() const;
    void setAutoWidth(bool autoWidth);

    int width() const;
    void setWidth(int width);
    int minWidth() const;
    void setMinWidth(int width);
    int maxWidth() const;
    void setMaxWidth(int width);
    bool isMenuButtonVisible() const;
    void setMenuButtonVisible(bool visible);

    Zarvel::ItemPosition fixedPosition() const;
    void setFixedPosition(Zarvel::ItemPosition position);
    bool isShowingFirst() const;
    bool isShowingLast() const;
    QList<QAction *> &actionGroup();
    // A host's widget in the header, null for none; the host owns it.
    GridColumnEditor *columnEditor() const;
    void setColumnEditor(GridColumnEditor *editor);

protected:
    // The room one header button takes beside the text.
    int headerButtonWidth() const;

private:
    friend class GridViewBase;
    ZVL_DECLARE_PRIVATE(GridColumnBase)
};

// A column bound to a model column: sorting, grouping and the header's
// check box go through its data binding.
class ZARVEL_GRID_EXPORT GridColumn : public GridColumnBase
{
    Q_OBJECT
    Q_PROPERTY(bool checkable READ isCheckable WRITE setCheckable)
    Q_PROPERTY(bool filterButtonVisible READ isFilterButtonVisible WRITE setFilterButtonVisible)
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked NOTIFY toggled)
public:
    // Both have a fixed type: a host may pass any number, which shows no
    // icon or no button.
    enum CellButtonIcon : int
    {
        ChoiceButtonIcon = 0,
        SelectButtonIcon = 1,
        ClearButtonIcon = 2,
        TextButtonIcon = 3
    };
    enum CellButtonActivatePolicy : int
    {
        FixedPolicy = 0,
        FluentFixedPolicy = 1,
        MouseOverPolicy = 2,
        FluentMouseOverPolicy = 3,
        FocusPolicy = 4,
        FluentFocusPolicy = 5
    };

    GridColumn(GridViewBase *view, int modelColumn, const QString &caption);
    ~GridColumn() override;

    int extraWidth() const override;
    void initStyleOption(GridHeaderStyleOption *option) const override;
    void click(QMouseEvent *event) override;
    virtual void updateActions();

    GridModelDataBinding *dataBinding() const;
    // The kind of editor the column asks its view for; Auto follows the
    // type of the column's values.
    GridEditor::Type editorType() const;
    // Replaces the column's repository with a new one of the kind, closing
    // an open editor of the column unposted first.
    void setEditorType(GridEditor::Type type);
    // The column's editor settings, made by the view on the first request;
    // null when the view makes none.
    GridEditorRepository *editorRepository() const;
    // Takes the repository over and deletes the previous one; null lets the
    // next request make a new one.
    void setEditorRepository(GridEditorRepository *repository);

    Zarvel::SortOrder sortOrder() const;
    void setSortOrder(Zarvel::SortOrder order);
    int sortIndex() const;
    void setSortIndex(int index);
    bool isSortLocaleAware() const;
    void setSortLocaleAware(bool aware);
    bool sortCaseSensitivity() const;
    void setSortCaseSensitivity(bool sensitive);
    bool isSortEnabled() const;
    void setSortEnabled(bool enabled);
    bool isGroupSortEnabled() const;
    void setGroupSortEnabled(bool enabled);
    bool isGroupingEnabled() const;
    void setGroupingEnabled(bool enabled);
    bool isHidingOnGroupingEnabled() const;
    void setHidingOnGroupingEnabled(bool enabled);
    int groupIndex() const;
    void setGroupIndex(int index);

    bool isFilterButtonVisible() const;
    void setFilterButtonVisible(bool visible);
    QString filterButtonToolTip() const;
    void setFilterButtonToolTip(const QString &toolTip);
    // The header's filter button was clicked: the column's filter popup
    // opens below globalPos, horizontally centred on it and kept on the
    // screen. The popup is made once and kept with its check marks.
    virtual void showFilterPopup(const QPoint &globalPos);
    // Drops the column's value filter and its popup.
    void deleteFilterPopup();

    // The summaries of the column's values: in the footer, in the groups of
    // one grouping column (none: every grouping column's own setting) and
    // in groups by default.
    void setFooterSummary(GridSummary::SummaryType type);
    void setGroupSummary(GridColumn *groupColumn, GridSummary::SummaryType type);
    void setDefaultGroupSummary(GridSummary::SummaryType type);

    bool isCheckable() const;
    void setCheckable(bool checkable);
    bool isChecked() const;

    // Buttons shown inside the column's cells; each returns the new
    // button's index. A null icon shows the theme's icon of the kind.
    int addButton(const QIcon &icon, Zarvel::ItemPosition position = Zarvel::AtEnd,
                  CellButtonActivatePolicy policy = FixedPolicy, const QString &title = QString(),
                  const QString &toolTip = QString());
    int addButton(CellButtonIcon buttonIcon = SelectButtonIcon, Zarvel::ItemPosition position = Zarvel::AtEnd,
                  CellButtonActivatePolicy policy = FixedPolicy, const QString &title = QString(),
                  const QString &toolTip = QString());
    bool removeButton(int index);
    int buttonCount() const;
    // The buttons' descriptions, in order; the column owns them.
    const QList<GridCellButtonInfo *> &buttonInfos() const;
    // The room the buttons take in a cell.
    int extraCellWidth() const;
    // Raises buttonClicked for a cell button released over itself; a
    // concrete column gives the arguments its own type.
    virtual void cellButtonClick(int index, const GridRow &row);

public Q_SLOTS:
    void setChecked(bool checked);

Q_SIGNALS:
    // Raised by the cells once they show buttons.
    void buttonClicked(CellButtonClickEventArgs *args);
    void buttonStateChanged(CellButtonEventArgs *args);
    void toggled(bool checked);

private:
    friend GridEditorRepository *zvl_column_existing_repository(const GridColumn *column);
    friend class GridColumnFilterAccess;
    ZVL_DECLARE_PRIVATE(GridColumn)
};

// Where a column's filter popup of the given size goes for a press at point
// (global coordinates): centred below it, kept margin pixels inside the
// available screen area, and above the point when it would not fit below.
ZARVEL_GRID_EXPORT QRect zvl_filter_popup_geometry(const QPoint &point, const QSize &size, const QRect &available,
                                                   int margin);

// A header's preferred size for text in font at a zoom, with room for the
// column's icon and, on a sortable data column, for its sort mark; without a
// column neither. A document, when given, measures rich text instead.
ZARVEL_GRID_EXPORT QSize zvl_get_column_sizeHint(const QWidget *widget, const GridColumnBase *column,
                                                 const QFont &font, double zoom, const QString &text,
                                                 QTextDocument *document);

#endif // GRIDCOLUMN_H
