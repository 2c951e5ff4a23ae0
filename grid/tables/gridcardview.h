// SPDX-License-Identifier: MIT
#ifndef GRIDCARDVIEW_H
#define GRIDCARDVIEW_H

#include <ZarvelGrid/gridcolumn.h>
#include <ZarvelGrid/gridfieldchooserprovider.h>
#include <ZarvelGrid/gridviewbase.h>
#include <ZarvelGrid/gridviewoptions.h>

#include <memory>

class GridCardView;
class GridCardViewPrimitive;
class GridCardViewOptionsPrivate;
class GridCardViewPrivate;

// How the cards of a card view are sized, spaced and lined up.
class ZARVEL_GRID_EXPORT GridCardViewOptions : public GridViewOptionsAbstract
{
    Q_OBJECT
public:
    explicit GridCardViewOptions(GridCardView *view);
    ~GridCardViewOptions() override;

    // The card options of a card view, null for any other view.
    static GridCardViewOptions *get(const GridViewBase *view);

    void updateOptions(Changes changes) override;

    // Cards per line: at least the minimum (never below 1), at most the
    // maximum; a negative maximum keeps one card per line.
    int minimumItemCount() const;
    void setMinimumItemCount(int count);
    int maximumItemCount() const;
    void setMaximumItemCount(int count);
    Qt::Alignment itemAlignment() const;
    void setItemAlignment(Qt::Alignment alignment);
    int itemMargin() const;
    void setItemMargin(int margin);
    int itemPadding() const;
    void setItemPadding(int padding);
    // Reported only: card widths follow the captions and the cell width.
    int itemWidth() const;
    void setItemWidth(int width);
    int itemTitleHeight() const;
    void setItemTitleHeight(int height);
    QString itemTitleText() const;
    void setItemTitleText(const QString &text);

private:
    void requestLayout();
    ZVL_DECLARE_PRIVATE(GridCardViewOptions)
};

// A field of a card: its caption on the left, its value on the right.
class ZARVEL_GRID_EXPORT GridCardColumn : public GridColumn
{
    Q_OBJECT
public:
    GridCardColumn(GridCardView *view, int modelColumn, const QString &caption);
    ~GridCardColumn() override;

    GridCardView *view() const;
    // The column's own tool tip; card fields do not ask the model.
    QString getToolTipText() const override;

public Q_SLOTS:
    void bestFit(Zarvel::BestFitMode mode = Zarvel::FitToHeader);
};

// The card view's fields for the field chooser: every column in the order
// its field stands on the card, shown or not.
class ZARVEL_GRID_EXPORT GridFieldChooserCardColumnProvider : public GridFieldChooserColumnProvider
{
public:
    explicit GridFieldChooserCardColumnProvider(GridViewBase *view);
    ~GridFieldChooserCardColumnProvider() override;

    QList<GridColumnBase *> fields() const override;
};

// Shows each record as a card, the cards flowing in lines across the view.
class ZARVEL_GRID_EXPORT GridCardView : public GridViewBase
{
    Q_OBJECT
public:
    ~GridCardView() override;

    // A new, initialised card view on the grid.
    static GridCardView *create(GridBase *grid);

    // Up and down move between the fields of a card, left and right between
    // cards, whatever the flow.
    void navigateUp(Qt::KeyboardModifiers modifiers = Qt::NoModifier) override;
    void navigateDown(Qt::KeyboardModifiers modifiers = Qt::NoModifier) override;
    void navigateLeft(Qt::KeyboardModifiers modifiers = Qt::NoModifier) override;
    void navigateRight(Qt::KeyboardModifiers modifiers = Qt::NoModifier) override;
    void initialize() override;
    // Every field of a card is on the card.
    void showColumnOnScreen(int oldColumnIndex, int columnIndex) override;
    void updateOptions(GridViewOptionsAbstract::Changes changes) override;
    GridViewPrimitiveBase *createLayout() override;
    void showContextMenu(const QPoint &pos) override;
    bool isRowSizingEnabled() const override;
    // The focused field's editor, hosted by its cell on the card.
    GridEditorRepository *createEditorRepository(const GridColumn *column) override;
    bool isEditing() const override;
    bool showEditor(GridEditor::ActivationPolicy policy) override;
    bool postEditor() override;
    bool closeEditor() override;
    // Closes the editor without posting.
    void cancelEditing() override;
    GridEditor *activeEditor() const override;
    void resetEditor(const GridColumn *column) override;

    GridCardViewPrimitive *layout() const;
    GridCardViewOptions *cardOptions() const;

    GridCardColumn *addColumn(int modelColumn, const QString &caption = QString());
    GridCardColumn *addColumn(const QString &modelColumnName, const QString &caption = QString());

protected:
    explicit GridCardView(GridBase *grid);
    GridColumnBase *createColumn(int modelColumn, const QString &caption) override;
    ContextTarget contextTarget(GraphicPrimitive *primitive) const override;
    // The value list a caption's filter button opens.
    GridColumnFilterPopupInterface *createColumnFilterPopup(GridColumn *column, QWidget *parent) override;

private:
    ZVL_DECLARE_PRIVATE(GridCardView)
};

// The card view with its flow turned: cards stack downwards in a line and
// the lines follow each other to the right.
class ZARVEL_GRID_EXPORT GridCardViewVertical : public GridCardView
{
    Q_OBJECT
public:
    static GridCardViewVertical *create(GridBase *grid);

protected:
    explicit GridCardViewVertical(GridBase *grid);
};

#endif // GRIDCARDVIEW_H
