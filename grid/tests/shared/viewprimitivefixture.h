// SPDX-License-Identifier: MIT
#ifndef VIEWPRIMITIVEFIXTURE_H
#define VIEWPRIMITIVEFIXTURE_H

#include "fakegridview.h"
#include "testmodels.h"

#include <graphiccontrol.h>
#include <gridrowslayoutengineinterface_p.h>
#include <gridrowsprimitiveabstract.h>
#include <gridviewhost_p.h>
#include <gridviewlayoutoptions.h>
#include <gridviewprimitivebase_p.h>

#include <QtCore/qhash.h>
#include <QtCore/qpointer.h>
#include <QtWidgets/qproxystyle.h>
#include <QtWidgets/qstyleoption.h>

#include <functional>
#include <memory>

// A style with round numbers, so that every size the view derives from it
// can be written down in a test; it remembers the last item option it sized.
class FixedMetricsStyle : public QProxyStyle
{
public:
    // Naming the base style by key means every metric not overridden here comes from Fusion,
    // whatever style the desktop uses.
    FixedMetricsStyle()
        : QProxyStyle(QStringLiteral("fusion"))
    { }
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_HeaderMargin)
            return 4;
        if (metric == PM_SmallIconSize)
            return 16;
        // Other metrics are still Fusion's, so a test that depends on one of them needs its own
        // branch here first.
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    // Items, check boxes and radio buttons get constant sizes and the size passed in is ignored,
    // so text and font can't change them. The three results differ in width and in height, which
    // lets a test tell which of them a layout used.
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        if (type == CT_ItemViewItem) {
            // The cast gives null for any other option class, so whoever asks for CT_ItemViewItem
            // must pass a QStyleOptionViewItem.
            lastItemPosition = qstyleoption_cast<const QStyleOptionViewItem *>(option)->viewItemPosition;
            lastItemText = qstyleoption_cast<const QStyleOptionViewItem *>(option)->text;
            return QSize(40, 17);
        }
        if (type == CT_CheckBox)
            return QSize(13, 12);
        if (type == CT_RadioButton)
            return QSize(11, 10);
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    // Mutable because sizeFromContents() is const. Both values are overwritten by each item sized,
    // so read them right after the call of interest; until the first one the position is Invalid
    // and the text empty.
    mutable QStyleOptionViewItem::ViewItemPosition lastItemPosition = QStyleOptionViewItem::Invalid;
    mutable QString lastItemText;
};

// Each setting is a public field that the matching override returns unchanged. A test assigns the
// field and the next query sees it, but nothing is notified, so the layout has to be run again by
// hand.
class TestOptions : public GridViewLayoutOptions
{
public:
    // Fields differ in name from the overrides that return them, because a class can't have a data
    // member and a method of the same name.
    Zarvel::LinesStyle lines = Zarvel::LinesBoth;
    int lineWidth = 1;
    QPen linePen = QPen(Qt::gray, 1);
    // A pen built from a style alone still has width 1. The width is set to 0 as well, so a size
    // computed from the pen's width gains nothing from a border that isn't drawn. The lambda is
    // there because setWidth() returns nothing and can't be part of a plain initializer.
    QPen headerBorderPen = [] {
        QPen pen(Qt::NoPen);
        pen.setWidth(0);
        return pen;
    }();
    bool groupBox = true;
    QFont font;
    int cellW = -1;
    int cellH = -1;
    double zoom = 1.0;
    bool alternate = false;
    RowStyle style = RowStyleNormal;
    GroupSummaryPlace summaryPlace = SummaryRowFooter;
    bool autoHeight = false;
    bool preview = false;
    PreviewRowExpandStyle previewStyle = PreviewKeepExpanded;
    int groupHeight = 0;
    QFont groupFont;
    bool menuDisabled = false;
    bool transparent = false;
    QBrush headerBrush = QBrush(Qt::yellow);

    Zarvel::LinesStyle gridLines() const override { return lines; }
    int gridLineWidth() const override { return lineWidth; }
    QPen gridLinePen() const override { return linePen; }
    QPen groupsHeaderBorderPen() const override { return headerBorderPen; }
    QBrush groupsHeaderBrush() const override { return headerBrush; }
    bool groupsHeader() const override { return groupBox; }
    QFont cellFont() const override { return font; }
    int cellWidth() const override { return cellW; }
    int cellHeight() const override { return cellH; }
    double zoomFactor() const override { return zoom; }
    // Stays false whatever zoom is set to; the two are independent here.
    bool isZoomIndicatorActive() const override { return false; }
    bool alternatingRowColors() const override { return alternate; }
    RowStyle rowStyle() const override { return style; }
    GroupSummaryPlace groupSummaryPlace() const override { return summaryPlace; }
    bool rowAutoHeight() const override { return autoHeight; }
    bool isPreviewRowEnabled() const override { return preview; }
    PreviewRowExpandStyle previewRowExpandStyle() const override { return previewStyle; }
    int groupRowHeight() const override { return groupHeight; }
    // The argument is ignored: one font serves every call, so a test can't give group rows
    // different fonts without changing this.
    QFont groupRowFont(int) const override { return groupFont; }
    bool isTransparentBackground() const override { return transparent; }
    QColor backgroundColor() const override { return Qt::white; }
    bool isMainMenuDisabled() const override { return menuDisabled; }
    Zarvel::ScrollItemStyle scrollRowStyle() const override { return scrollStyle; }
    bool fastScrollEffect() const override { return fastScroll; }
    bool columnAutoScroll() const override { return columnsAutoScroll; }
    bool rowsAutoScroll() const override { return rowsAutoScrollOn; }

    Zarvel::ScrollItemStyle scrollStyle = Zarvel::ScrollByItem;
    bool fastScroll = false;
    bool columnsAutoScroll = true;
    bool rowsAutoScrollOn = true;
};

// The view side: a grid widget with the fixed style, a controller over a
// table model and the options above.
class TestHost : public GridViewHost
{
public:
    // Row i holds i % 3, i % 2 and i, so row 4 is 1, 0, 4. The first two columns repeat and give
    // groups to work with, while the third is unique and identifies the row. With the default of 0
    // rows the model is set but empty.
    explicit TestHost(int rows = 0)
        : model(3)
    {
        std::vector<QVariantList> data;
        for (int i = 0; i < rows; ++i)
            data.push_back({ i % 3, i % 2, i });
        model.setRows(data);
        // QWidget::setStyle() takes no ownership. The style is declared before the control, and
        // members are destroyed in reverse order, so it outlives the widget using it; keep that
        // order.
        control.setStyle(&style);
        // A font fixed by the test rather than the application's default. Rows and group rows
        // start out equal, so a test about their difference must change groupFont.
        options.font = QFont(QStringLiteral("Sans"), 10);
        options.groupFont = options.font;
        controller = std::make_unique<GridModelController>(new FakeGridView);
        releaser = std::make_unique<ColumnBindingsReleaser>(*controller);
        // Comes last, when the rows are already in the model, so the controller meets a filled
        // model and not a later reset.
        controller->setModel(&model);
    }
    ~TestHost() override
    {
        // The releaser was built on a reference to the controller and has to go first. Resetting
        // both here, and not in the implicit member destruction, means that options, model and
        // control still exist while they are torn down.
        releaser.reset();
        controller.reset();
    }

    // The control is held by value and so is const inside this const method, while the interface
    // wants a widget that can be changed.
    QWidget *gridWidget() const override { return const_cast<GraphicControl *>(&control); }
    GridModelController *modelController() const override { return controller.get(); }
    bool hasModel() const override { return controller && controller->model(); }
    // The null checks matter during destruction: unique_ptr::reset() clears the pointer before
    // deleting the object, so a query arriving then finds no controller and gets 0 rows.
    int getRowCount() const override { return controller ? controller->getGridRowCount() : 0; }
    bool isUpdating() const override { return updating; }
    bool isDestroying() const override { return destroying; }
    bool isRowSizingEnabled() const override { return rowSizing; }
    const GridViewLayoutOptions &layoutOptions() const override { return options; }
    QVariant styleSheetSummaryItemHeight(bool group) const override
    {
        // Both variants start out invalid, not 0, so a test can tell "no height given" from a
        // height of zero.
        return group ? groupSummaryHeight : summaryHeight;
    }
    QWidget *rowCheckBox() const override { return nullptr; }
    void initColumnHeaderOption(const GridColumnBase *, GridHeaderStyleOption *) const override { }
    QWidget *rowRadioButton() const override { return nullptr; }
    // Only counts. No layout is run, so a test that wants the new geometry calls updateLayout() on
    // the primitive itself.
    void requestUpdateLayout(bool) override { ++layoutRequests; }
    void showContextMenu(const QPoint &pos) override { menuAt = pos; }
    void zoomIn() override { ++zoomSteps; }
    void zoomOut() override { --zoomSteps; }

    FixedMetricsStyle style;
    GraphicControl control;
    VariantTableModel model;
    TestOptions options;
    std::unique_ptr<GridModelController> controller;
    std::unique_ptr<ColumnBindingsReleaser> releaser;
    bool updating = false;
    bool destroying = false;
    bool rowSizing = false;
    QVariant summaryHeight;
    QVariant groupSummaryHeight;
    int layoutRequests = 0;
    QPoint menuAt;
    // Zoom steps in, less those out.
    int zoomSteps = 0;
};

// A panel that asks for a fixed size.
class Panel : public GraphicPrimitive
{
public:
    Panel(GraphicPrimitive *parent, const QSize &hint)
        : GraphicPrimitive(parent)
        , hint(hint)
    { }
    QSize sizeHint() override { return hint; }
    QSize hint;
};

// Records what the view primitive feeds it; full after capacity rows.
class RecordingEngine : public GridRowsLayoutEngineInterface
{
public:
    // Every pass starts with the full capacity again, but the log is kept: a test that looks at
    // the second pass alone clears it in between.
    void beginUpdate(int viewLength, int areaLength, int offset, bool flag) override
    {
        note(QStringLiteral("begin %1 %2 %3 %4").arg(viewLength).arg(areaLength).arg(offset).arg(flag));
        used = 0;
    }
    bool appendGridRow(const GridRow &row) override { return add(QStringLiteral("row"), row); }
    // Frozen rows are logged under another word, by the end they belong to, yet they use up the
    // same capacity as ordinary rows.
    bool appendFrozenGridRow(const GridRow &row, bool atBeginning) override
    {
        return add(atBeginning ? QStringLiteral("first") : QStringLiteral("last"), row);
    }
    void endUpdate() override { note(QStringLiteral("end")); }
    // Kept outside the log, so setting a mask doesn't disturb a comparison of the logged sequence.
    void setRowMask(const QRect &rect) override { rowMask = rect; }
    void resetVirtualRows() override { note(QStringLiteral("reset rows")); }

    bool add(const QString &kind, const GridRow &row)
    {
        // The number logged is the model row behind the grid row's first index, not its place in
        // the view, so sorting shows in the log.
        note(QStringLiteral("%1 %2").arg(kind).arg(row.modelIndex(0).row()));
        // The row is logged and counted before the answer is given. With capacity 2 the first two
        // rows return true and the third false, and the log holds all three.
        return ++used <= capacity;
    }
    void note(const QString &entry)
    {
        log.append(entry);
        // Called after the entry is in the log, so a callback sees it there. It runs in the middle
        // of the layout pass, which lets a test act between two steps. The check is needed because
        // calling an empty std::function throws.
        if (onLog)
            onLog(entry);
    }
    std::function<void(const QString &)> onLog;

    QStringList log;
    int capacity = 1000;
    int used = 0;
    QRect rowMask;
};

class TestRows : public GridRowsPrimitiveAbstract
{
public:
    explicit TestRows(GraphicPrimitive *parent)
        : GridRowsPrimitiveAbstract(parent)
    { }
    // The engine is a member, so the pointer is good only as long as this primitive lives. The
    // cast is needed because the method is const and the engine records into itself.
    GridRowsLayoutEngineInterface *layoutEngine() const override { return const_cast<RecordingEngine *>(&engine); }
    int topFixedIndent() const override { return top; }
    int bottomFixedIndent() const override { return bottom; }
    // Empty so that top and bottom keep what the test assigned.
    void calculateFixedRows() override { }
    QSize sizeHint() override { return QSize(0, 0); }
    // A press on the rows starts what the test hands out.
    GridDragDropObject *createDragDropObject(const QPoint &pos) override
    {
        // Passes this primitive along as the source. Without a function set the result is null and
        // no drag object exists.
        return makeDragObject ? makeDragObject(this, pos) : nullptr;
    }

    RecordingEngine engine;
    int top = 0;
    int bottom = 0;
    std::function<GridDragDropObject *(GraphicPrimitive *, const QPoint &)> makeDragObject;
};

// A concrete view primitive as the table primitive will be in outline: base
// layout, then the areas, then the clipping. Every length it reports is set
// by the test.
class TestViewPrimitive : public GridViewPrimitiveBase
{
public:
    explicit TestViewPrimitive(GraphicControl *control)
        : GridViewPrimitiveBase(control)
    { }
    // The tests stand in for the view that hands its host over: there is
    // no view above the host.
    void init(GridViewHost *host)
    {
        // The host is in place before the base's init() runs. That call must stay qualified: this
        // init() hides the base's, and a plain init(nullptr) would pick this one again and recurse
        // without end.
        GridViewPrimitiveBasePrivate::setHost(this, host);
        GridViewPrimitiveBase::init(nullptr);
    }

    void updateLayout() override
    {
        // Both calls name their class to run that class's own version; an unqualified
        // updateLayout() would come back here.
        GridViewPrimitiveBase::updateLayout();
        GridViewLayoutPrimitive::updateLayout();
        setScrollAreaClipping();
    }
    void columnChanged(GridColumnBase *) override { }
    void columnEditorChanged(GridColumnBase *, GridColumnEditor *) override { }
    void columnVisibleChanged(GridColumnBase *, bool) override { }
    void columnSizeChanged(GridColumnBase *) override { }
    int getViewWidth() const override { return viewWidth; }
    int getViewHeight() const override { return viewHeight; }
    int getRowHeaderIndent() const override { return rowHeader; }
    int leftFixedIndent() const override { return leftFixed; }
    int rightFixedIndent() const override { return rightFixed; }
    GridDragDropObject *createNativeDragDropObject(const QPoint &) override { return nullptr; }
    bool compareColumnOrder(GridColumn *, GridColumn *) override { return false; }
    // Writes one entry for each of lineHeights, so the caller's array must have room for at least
    // calculateLineCountInRow() values. Every row gets the same heights, and the counter shows how
    // often they were asked for.
    void calculateGridRowAutoHeight(const GridRow &, unsigned short *lines) const override
    {
        ++autoHeightCalls;
        for (int i = 0; i < lineHeights.size(); ++i)
            lines[i] = lineHeights.at(i);
    }
    int calculateLineCountInRow() const override { return int(lineHeights.size()); }
    GridDragDropObject *createDragDropColumnObject(GridColumnBase *, const QPoint &, GraphicPrimitive *) override
    {
        return nullptr;
    }
    // The test sets only the row's own part, and the base's result for the same row and flag is
    // added to it. With rowLength 20 and lengthOfRow holding 50 for row 3, row 3 starts from 50
    // and row 4 from 20. An invalid row has no index to look up and takes rowLength.
    int calculateGridRowLength(const GridRow &row, bool withFooters) const override
    {
        const int own = row.isValid() ? lengthOfRow.value(row.rowIndex(), rowLength) : rowLength;
        return own + GridViewPrimitiveBase::calculateGridRowLength(row, withFooters);
    }
    int calculateGridSummaryRowLength(const GridRow &) const override { return summaryLength; }
    int calculateNewRowLength() override { return 0; }
    void setColumnMask(const QRect &rect) override { columnMask = rect; }
    GridRowsPrimitiveAbstract *createRowsGraphic(GraphicPrimitive *parent) override
    {
        // This pointer and the panel pointers below are null until the base asks for the part, and
        // then refer to the latest one made. They don't own it.
        return rows = new TestRows(parent);
    }
    GraphicPrimitive *createFooterSummaryPanel(GraphicPrimitive *parent) override
    {
        // The four panels are 22, 30, 20 and 26 high. No two combinations add up to the same
        // height, so a total shows which panels were counted: 20 + 30 is 50, 22 + 26 is 48.
        return summary = new Panel(parent, QSize(0, 22));
    }
    GraphicPrimitive *createGroupingPanel(GraphicPrimitive *parent) override
    {
        return grouping = new Panel(parent, QSize(0, 30));
    }
    GraphicPrimitive *createFindPanel(GraphicPrimitive *parent) override
    {
        return find = new Panel(parent, QSize(0, 20));
    }
    GraphicPrimitive *createFilterPanel(GraphicPrimitive *parent) override
    {
        return filter = new Panel(parent, QSize(0, 26));
    }
    // The offset is an output here: unless the base is asked, whatever the caller passed in is
    // overwritten with firstOffset.
    int calculateRowIndexByScrollPos(int &offset) override
    {
        if (scrollsRows)
            return GridViewPrimitiveBase::calculateRowIndexByScrollPos(offset);
        offset = firstOffset;
        return firstRow;
    }
    bool checkColumnsScrollBar(int &min, int &max, int &pageStep, int &singleStep) override
    {
        // At 0 or below the base decides. An overflow of 150 gives a range of 0 to 150 with page
        // 100 and step 24, whatever the view's width is.
        if (columnsOverflow <= 0)
            return GridViewPrimitiveBase::checkColumnsScrollBar(min, max, pageStep, singleStep);
        min = 0;
        max = columnsOverflow;
        pageStep = 100;
        singleStep = 24;
        return true;
    }

protected:
    // A null object is never a column drag, even with columnDrags set.
    bool isColumnDragObject(const QObject *object) const override { return object && columnDrags; }

public:

    // Width and height are unequal, so swapping them changes a result.
    int viewWidth = 321;
    int viewHeight = 123;
    int rowHeader = 0;
    int leftFixed = 0;
    int rightFixed = 0;
    int rowLength = 20;
    int summaryLength = 7;
    int firstRow = 0;
    int firstOffset = 0;
    // The base's own first row from the scroll position, instead of the
    // fixed one above.
    bool scrollsRows = false;
    // Rows of another length than rowLength, by row index.
    QHash<int, int> lengthOfRow;
    // Above 0: how far the columns scroll.
    int columnsOverflow = 0;
    // Every drag object moves a column.
    bool columnDrags = false;
    // Also sets the number of lines in a row; left empty, a row has 0 lines.
    QList<unsigned short> lineHeights;
    mutable int autoHeightCalls = 0;
    QRect columnMask;
    TestRows *rows = nullptr;
    Panel *summary = nullptr;
    Panel *grouping = nullptr;
    Panel *find = nullptr;
    Panel *filter = nullptr;
};

#endif // VIEWPRIMITIVEFIXTURE_H
