// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridcolumn.h>
#include <gridcolumn_p.h>
#include <gridcolumneditor.h>
#include <gridcolumnprimitive.h>
#include <gridhitinfo.h>
#include <embedgraphicprimitive.h>
#include <grideventargs.h>
#include <gridprimitivekinds.h>
#include <gridtablecolumn.h>
#include <gridtablecolumnsizingobject.h>
#include <gridtableview.h>
#include <gridtableviewoptions.h>
#include <gridtableviewprimitive.h>
#include <gridviewport.h>

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/styleoption.h>
#include <ZarvelBase/zarveldpi.h>

#include <zarvelmenuwatcher.h>

#include <QtCore/qdir.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtGui/qabstracttextdocumentlayout.h>
#include <QtGui/qaction.h>
#include <QtGui/qpainter.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtGui/qtextdocument.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qtooltip.h>
#include <graphiccontrol.h>

#include <functional>
#include <memory>

namespace
{
// A table column that records where its filter popup was asked for.
class RecordingColumn : public GridTableColumn
{
public:
    using GridTableColumn::GridTableColumn;
    // The base is not called, so no real popup opens over the test; the global position is only
    // noted down.
    void showFilterPopup(const QPoint &globalPos) override { popups.append(globalPos); }
    // Positions in the order they were asked for. The size counts the requests over the life of
    // the column, so a second request gives 2.
    QList<QPoint> popups;
};

// A table view of recording columns whose headers may be resized
// vertically on request.
class RecordingView : public GridTableView
{
public:
    // The constructor is protected, so callers outside the class get a view through here, with
    // initialize already run on it.
    static RecordingView *make(GridBase *grid)
    {
        auto *view = new RecordingView(grid);
        view->initialize();
        return view;
    }
    // The flag can only add permission: when it is false, the answer is the one GridTableView
    // gives.
    bool isVerticalResizable(GridColumnBase *column) const override
    {
        return verticalResize || GridTableView::isVerticalResizable(column);
    }
    // Read at each query, so a test may switch it on a view that is already shown.
    bool verticalResize = false;

protected:
    explicit RecordingView(GridBase *grid)
        : GridTableView(grid)
    { }
    // Makes all columns of this view RecordingColumn objects. The static_cast in
    // HeaderFixture::column relies on that.
    GridColumnBase *createColumn(int modelColumn, const QString &caption) override
    {
        return new RecordingColumn(this, modelColumn, caption);
    }
};

class RecordingGrid : public Grid
{
public:
    // Only the plain table type is replaced. The fixture casts its root view to RecordingView,
    // which holds as long as it asks for TableView.
    GridViewBase *createView(GridViewType type) override
    {
        return type == TableView ? RecordingView::make(this) : Grid::createView(type);
    }
};

// A shown grid of four columns A to D over a small model, each 100 wide.
struct HeaderFixture
{
    explicit HeaderFixture(Qt::LayoutDirection direction = Qt::LeftToRight)
        : model(4, 4)
    {
        for (int c = 0; c < 4; ++c) {
            model.setHorizontalHeaderItem(c, new QStandardItem(QString(QChar(u'A' + c))));
            // The formula gives each column values out of order, such as 0, 7, 4, 1 in column A,
            // so sorting has rows to move.
            for (int r = 0; r < 4; ++r)
                model.setItem(r, c, new QStandardItem(QString::number((r * 7 + c * 3) % 10)));
        }
        // The direction is set before the view exists and the grid is shown, so the first layout
        // is already made for it.
        grid.setLayoutDirection(direction);
        grid.setViewType(Grid::TableView);
        view = static_cast<RecordingView *>(grid.rootView());
        // The headers alone: the group-by box above them is tested apart.
        view->options()->setGroupsHeader(false);
        // Without the header corner the columns start at the view's edge, as
        // the sums here count them; the corner has tests of its own.
        view->tableOptions()->setColumnsQuickCustomization(false);
        view->setModel(&model);
        for (int c = 0; c < 4; ++c)
            view->getColumn(c)->setWidth(100);
        // Four columns of 100 leave some 120 pixels free beside them, which gives the tests room
        // to widen a column and a place to park the pointer.
        grid.resize(520, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        relayout();
    }

    // After the direct layout the event queue is run too, so work posted by the changes is done
    // before a test looks.
    void relayout()
    {
        view->layout()->updateLayout();
        QCoreApplication::processEvents();
    }
    // The cast is not checked at run time. It is right because createColumn in RecordingView makes
    // nothing else.
    RecordingColumn *column(int index) const { return static_cast<RecordingColumn *>(view->getColumn(index)); }
    // Null when the column has no header of this type. The pointer ends with the column or its
    // header, so tests that remove columns fetch it again by index.
    GridTableColumnPrimitive *header(int index) const
    {
        return dynamic_cast<GridTableColumnPrimitive *>(
            GridColumnBasePrivate::columnPrimitive(view->getColumn(index)));
    }
    // Mouse events go to the viewport, not to the grid, so all positions used for clicks are in
    // its coordinates.
    QWidget *viewport() const { return GridViewport::get(&grid); }
    // A point of a header (its own coordinates) in the viewport.
    QPoint at(int index, const QPoint &local) const { return header(index)->mapViewportToSite(local); }
    // Finds the part through the style on each call, so it follows the buttons, width and
    // direction the header has at that moment.
    QPoint centreOf(int index, int subControl) const
    {
        return at(index, subControlRect(index, subControl).center());
    }
    // Asks the style with the option the header fills in for its own painting, so the tests aim
    // where the header draws. The result is in the header's coordinates; use at to turn a point of
    // it into a viewport position.
    QRect subControlRect(int index, int subControl) const
    {
        GridHeaderStyleOption option;
        header(index)->initStyleOption(&option);
        return viewport()->style()->subControlRect(QStyle::ComplexControl(CommonStyle::CC_GridHeaderSection), &option,
                                                   QStyle::SubControl(subControl), viewport());
    }

    // The pointer is moved first, so hover state and resize zones are up to date when the button
    // goes down.
    void press(const QPoint &pos)
    {
        QTest::mouseMove(viewport(), pos);
        QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    }
    // The move comes while the button is still down. If it is far from the press it can count as a
    // drag, so a test that releases elsewhere may have to turn column moving off.
    void release(const QPoint &pos)
    {
        QTest::mouseMove(viewport(), pos);
        QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    }
    void click(const QPoint &pos)
    {
        press(pos);
        release(pos);
    }
    // Grabs just the header's part of the viewport. Pixel 0, 0 of the image is the header's shown
    // top-left corner, and the fixed 32-bit format lets images from different moments be compared
    // channel by channel.
    QImage headerImage(int index) const
    {
        const GridTableColumnPrimitive *h = header(index);
        const QRect site(h->mapViewportToSite(QPoint(0, 0)), h->rect().size());
        // Where the header shows: right to left the viewport mirrors the scene.
        return viewport()->grab(h->control()->visualRect(site)).toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // Declared before the grid and so destroyed after it: the view has its model until the end.
    QStandardItemModel model;
    RecordingGrid grid;
    RecordingView *view = nullptr;
};

class LabelEditor : public GridColumnEditor
{
public:
    using GridColumnEditor::GridColumnEditor;
    // The caller takes over the new label. The columnEditor test checks that it is deleted once
    // the header gives up its editor.
    QWidget *createEditorWidget(GridColumnBase *column) override { return new QLabel(column->caption()); }
};

// Pixels of a and b (same size) that differ by more than tolerance in any
// channel, counted inside area.
int differing(const QImage &a, const QImage &b, const QRect &area, int tolerance = 40)
{
    int count = 0;
    // Clipping to both images keeps the pixel reads in range. An area that lies outside them gives
    // a count of 0.
    const QRect r = area.intersected(a.rect()).intersected(b.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // One channel is enough, and the tolerance itself still counts as equal: at 40, values
            // 200 and 240 match while 200 and 241 differ. Small differences in smoothing are
            // ignored this way.
            if (qAbs(qRed(p) - qRed(q)) > tolerance || qAbs(qGreen(p) - qGreen(q)) > tolerance
                || qAbs(qBlue(p) - qBlue(q)) > tolerance)
                ++count;
        }
    }
    return count;
}

// Counts strongly red pixels only. Pure red (255, 0, 0) passes, while a smoothed edge half mixed
// with white, about (255, 128, 128), does not, so the count is lower than the area of the glyphs.
int reddish(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90)
                ++count;
        }
    }
    return count;
}

// The images are for a person to look at. No test reads them back, the result of save is not
// checked, and a later run overwrites a file of the same name.
void savePng(const QImage &image, const QString &name)
{
    image.save(QDir::temp().filePath(QStringLiteral("zvl_header_%1.png").arg(name)));
}

} // namespace

// Each test builds its own HeaderFixture and drives it with mouse events sent to the viewport,
// then reads columns, headers or grabbed pixels. The last three tests remove a column in the
// middle of an action, where a header pointer kept too long would show.
class tst_GridHeaderPrimitives : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void headersOfColumnsAndBands();
    void hitInfoNamesTheColumn_data();
    void hitInfoNamesTheColumn();
    void clickSorts();
    void pressedSubControlDecides_data();
    void pressedSubControlDecides();
    void releaseWithoutClickKeepsPress();
    void menuRunsColumnActions();
    void filterButtonAsksForPopup();
    void checkIndicatorToggles();
    void links_data();
    void links();
    void linkHitWherePainted_data();
    void linkHitWherePainted();
    void htmlCaptionReplacesText();
    void turnedCaptionSetsTheHeight_data();
    void turnedCaptionSetsTheHeight();
    void resizeZones_data();
    void resizeZones();
    void dragResizes_data();
    void dragResizes();
    void indicatorsPainted_data();
    void indicatorsPainted();
    void toolBoxHelpers_data();
    void toolBoxHelpers();
    void toolTips();
    void columnEditor();
    void columnGoneDuringPress();
    void columnGoneDuringResize();
    void columnGoneInsideHandlers();
};

void tst_GridHeaderPrimitives::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariant values, so the pointer type has to be known
    // to the metatype system before the first spy on columnLinkActivated.
    qRegisterMetaType<ColumnLinkEventArgs *>();
}

void tst_GridHeaderPrimitives::headersOfColumnsAndBands()
{
    HeaderFixture f;
    GridTableColumnPrimitive *a = f.header(0);
    QVERIFY(a);
    QCOMPARE(a->column(), f.column(0));
    // Starts from a plain GraphicPrimitive pointer, so the cast has to recognise the column header
    // by itself.
    QCOMPARE(castPrimitiveTo<GridColumnPrimitive>(static_cast<GraphicPrimitive *>(a)), a);
    QCOMPARE(a->sizeHint(), QSize(-1, -1));

    // A band's header carries the band kind and is no column header.
    GridTableBandPrimitive band(a->parentGP(), f.column(1));
    // The band is told apart by this id, so it has to be set before the cast is tried.
    band.setId(GridBandHeaderKind);
    QCOMPARE(castPrimitiveTo<GridColumnPrimitive>(static_cast<GraphicPrimitive *>(&band)), nullptr);

    GridTableColumnFilterButton button(f.column(2), a->parentGP());
    QCOMPARE(button.id(), int(GridColumnFilterButtonKind));
    // The button's side comes from the style, so the expected size is asked from the same grid and
    // not written as a number.
    const int side = zvl_getPixelMetric(CommonStyle::PM_GridSmallToolButtonSize, &f.grid);
    QCOMPARE(button.sizeHint(), QSize(side, side));
}

void tst_GridHeaderPrimitives::hitInfoNamesTheColumn_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

void tst_GridHeaderPrimitives::hitInfoNamesTheColumn()
{
    QFETCH(Qt::LayoutDirection, direction);
    HeaderFixture f(direction);
    for (int c = 0; c < 4; ++c) {
        GridTableColumnPrimitive *header = f.header(c);
        QVERIFY(header);
        // The header's middle in the scene, then where the viewport shows it.
        QPoint shown = f.at(c, QPoint(header->width() / 2, header->height() / 2));
        // In right to left the viewport shows the scene mirrored. In a viewport 520 wide, scene x
        // 50 appears at 520 - 1 - 50 = 469; the 1 is there because the last pixel is width - 1.
        if (direction == Qt::RightToLeft)
            shown.setX(f.viewport()->width() - 1 - shown.x());
        const GridHitInfo hit = f.grid.hitInfo(shown);
        QCOMPARE(hit.info(), GridHitInfo::ColumnHeaderHitInfo);
        QCOMPARE(hit.columnIndex(), c);
        // A header belongs to no row, which hitInfo reports as -1.
        QCOMPARE(hit.rowIndex(), -1);
    }
}

// Walks the sort cycle with real clicks on the caption: the first sorts upwards, the second turns
// the order round, and a click on another column moves the sorting there instead of adding to it.
void tst_GridHeaderPrimitives::clickSorts()
{
    HeaderFixture f;
    f.click(f.centreOf(0, CommonStyle::SC_GridHeaderText));
    QCOMPARE(f.column(0)->sortOrder(), Zarvel::SortAscending);
    f.click(f.centreOf(0, CommonStyle::SC_GridHeaderText));
    QCOMPARE(f.column(0)->sortOrder(), Zarvel::SortDescending);
    f.click(f.centreOf(1, CommonStyle::SC_GridHeaderText));
    QCOMPARE(f.column(0)->sortOrder(), Zarvel::SortNone);
    QCOMPARE(f.column(1)->sortOrder(), Zarvel::SortAscending);
}

void tst_GridHeaderPrimitives::pressedSubControlDecides_data()
{
    // Each row presses on one part of a header and releases on another. The four expected results
    // cover each possible effect, so a row also shows that the other three did not happen.
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("released");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<int>("popups");
    QTest::addColumn<bool>("checked");
    const int menu = CommonStyle::SC_GridHeaderMenu;
    const int text = CommonStyle::SC_GridHeaderText;
    const int filter = CommonStyle::SC_GridHeaderFilter;
    const int check = CommonStyle::SC_GridHeaderCheckIndicator;
    QTest::newRow("menu press, text release") << menu << text << true << false << 0 << false;
    QTest::newRow("text press, menu release") << text << menu << false << true << 0 << false;
    // The press alone decides: one popup is asked for although the button comes up over the
    // caption, and the column is not sorted.
    QTest::newRow("filter press, text release") << filter << text << false << false << 1 << false;
    QTest::newRow("check press, text release") << check << text << false << false << 0 << true;
    QTest::newRow("text press, check release") << text << check << false << true << 0 << false;
}

void tst_GridHeaderPrimitives::pressedSubControlDecides()
{
    QFETCH(int, pressed);
    QFETCH(int, released);
    QFETCH(bool, menu);
    QFETCH(bool, sorted);
    QFETCH(int, popups);
    QFETCH(bool, checked);
    HeaderFixture f;
    RecordingColumn *b = f.column(1);
    // Caption, menu button, filter button and check box need room side by side, which the usual
    // 100 pixels might not give.
    b->setWidth(220);
    b->setMenuButtonVisible(true);
    b->setFilterButtonVisible(true);
    b->setCheckable(true);
    // Moving the pressed pointer that far would drag the column instead.
    b->setMovingEnabled(false);
    f.relayout();
    // The centre of an empty rectangle would still be a point, and the press would land on some
    // other part without notice.
    QVERIFY(!f.subControlRect(1, pressed).isEmpty());
    QVERIFY(!f.subControlRect(1, released).isEmpty());

    QString title;
    // Set up before the press so that no menu is missed. The callback runs while the menu is open,
    // which is the time to read its title.
    ZarvelMenuWatcher watcher([&](QMenu *m) { title = m->title(); });
    f.press(f.centreOf(1, pressed));
    // The pressed part is stored on the header between press and release, and the release acts on
    // this stored value.
    QCOMPARE(f.header(1)->pressedSubControl(), pressed);
    f.release(f.centreOf(1, released));
    // The menu may open from the event queue after the release, so the queue is run before
    // anything is counted.
    QCoreApplication::processEvents();

    QCOMPARE(watcher.opened, menu ? 1 : 0);
    if (menu)
        QCOMPARE(title, QStringLiteral("Column Menu"));
    QCOMPARE(b->sortOrder() != Zarvel::SortNone, sorted);
    QCOMPARE(b->popups.size(), popups);
    QCOMPARE(b->isChecked(), checked);
    // A completed click clears the stored part, ready for the next press.
    QCOMPARE(f.header(1)->pressedSubControl(), 0);
}

void tst_GridHeaderPrimitives::releaseWithoutClickKeepsPress()
{
    HeaderFixture f;
    // The menu button makes a visible difference: had the release counted as a click on column 0,
    // the watcher would have seen a menu.
    f.column(0)->setMenuButtonVisible(true);
    f.relayout();
    ZarvelMenuWatcher watcher([](QMenu *) {});
    f.press(f.centreOf(0, CommonStyle::SC_GridHeaderMenu));
    // Released over another header: no click, nothing happens.
    f.release(f.centreOf(2, CommonStyle::SC_GridHeaderText));
    QCoreApplication::processEvents();
    QCOMPARE(watcher.opened, 0);
    QCOMPARE(f.column(0)->sortOrder(), Zarvel::SortNone);
    QCOMPARE(f.column(2)->sortOrder(), Zarvel::SortNone);
    // With no click to finish it, the stored part stays as it was. After a completed click it
    // would be 0.
    QCOMPARE(f.header(0)->pressedSubControl(), int(CommonStyle::SC_GridHeaderMenu));
}

void tst_GridHeaderPrimitives::menuRunsColumnActions()
{
    HeaderFixture f;
    RecordingColumn *a = f.column(0);
    a->setMenuButtonVisible(true);
    int triggered = 0;
    auto *action = new QAction(QStringLiteral("Do it"));
    connect(action, &QAction::triggered, this, [&] { ++triggered; });
    // The action is added before the menu is opened, so the column can offer it when the menu is
    // built.
    a->actionGroup().append(action);
    f.relayout();

    QStringList texts;
    // Works inside the open menu: the texts are all gathered in the first pass, and only then is
    // the action triggered, in case triggering changes or closes the menu.
    ZarvelMenuWatcher watcher([&](QMenu *m) {
        for (QAction *act : m->actions())
            texts << act->text();
        for (QAction *act : m->actions()) {
            if (act->text() == QStringLiteral("Do it"))
                act->trigger();
        }
    });
    f.click(f.centreOf(0, CommonStyle::SC_GridHeaderMenu));
    QCoreApplication::processEvents();
    QVERIFY(texts.contains(QStringLiteral("Do it")));
    QCOMPARE(triggered, 1);
    // The press was on the menu button, so the column must not be sorted even though the click was
    // on its header.
    QCOMPARE(a->sortOrder(), Zarvel::SortNone);
}

void tst_GridHeaderPrimitives::filterButtonAsksForPopup()
{
    HeaderFixture f;
    RecordingColumn *c = f.column(2);
    c->setFilterButtonVisible(true);
    f.relayout();
    f.click(f.centreOf(2, CommonStyle::SC_GridHeaderFilter));
    QCOMPARE(c->popups.size(), 1);
    // Below the button's bottom-left corner.
    const QRect button = f.subControlRect(2, CommonStyle::SC_GridHeaderFilter);
    // QRect's bottom is the last pixel row inside the button, so the expected point still lies on
    // the button.
    QCOMPARE(c->popups.first(), f.viewport()->mapToGlobal(f.at(2, QPoint(button.left(), button.bottom()))));
    QCOMPARE(c->sortOrder(), Zarvel::SortNone);

    // The card's separate filter button: a press opens the popup below it.
    GridTableColumnFilterButton button2(c, f.header(2));
    // No layout places this button, so it gets its rectangle by hand, in the coordinates of the
    // header that is its parent.
    button2.setRect(QRect(0, 0, 10, 10));
    const QPoint inside = button2.mapViewportToSite(QPoint(5, 5));
    QTest::mouseMove(f.viewport(), inside);
    QTest::mousePress(f.viewport(), Qt::LeftButton, Qt::NoModifier, inside);
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, inside);
    // The list keeps the request from the first click, so one new request makes two.
    QCOMPARE(c->popups.size(), 2);
    // Here the point is y 10, one past the last row of a button that covers 0 to 9, so the popup
    // starts right under it.
    QCOMPARE(c->popups.last(), f.viewport()->mapToGlobal(button2.mapViewportToSite(QPoint(0, 10))));
}

void tst_GridHeaderPrimitives::checkIndicatorToggles()
{
    HeaderFixture f;
    RecordingColumn *d = f.column(3);
    d->setCheckable(true);
    f.relayout();
    // Created after the column was made checkable, so it counts only what the two clicks cause.
    QSignalSpy toggled(d, &GridColumn::toggled);
    f.click(f.centreOf(3, CommonStyle::SC_GridHeaderCheckIndicator));
    QVERIFY(d->isChecked());
    f.click(f.centreOf(3, CommonStyle::SC_GridHeaderCheckIndicator));
    QVERIFY(!d->isChecked());
    QCOMPARE(toggled.size(), 2);
    // A click on the check box is used up by it and does not go on to sort the column.
    QCOMPARE(d->sortOrder(), Zarvel::SortNone);
    // The model keeps the header's state.
    d->setChecked(true);
    // The state is read back from the model's header data, not from the column. toBool turns a
    // check state of 0 into false and another number into true.
    QCOMPARE(f.model.headerData(3, Qt::Horizontal, Qt::CheckStateRole).toBool(), true);
}

void tst_GridHeaderPrimitives::links_data()
{
    // The receiver column holds 0 for none, 1 for one that leaves the event handled and 2 for one
    // that clears the handled mark. The last two columns give the expected sorting and the number
    // of signals.
    QTest::addColumn<int>("receiver");
    QTest::addColumn<bool>("onLink");
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<int>("emissions");
    // Without a receiver the signal is still sent, as the spy shows, and the event stays handled,
    // so a click on a link does not sort.
    QTest::newRow("no receiver") << 0 << true << false << 1;
    QTest::newRow("receiver keeps handled") << 1 << true << false << 1;
    // Clearing the mark hands the click back to the header, which then sorts as if there had been
    // no link.
    QTest::newRow("receiver clears handled") << 2 << true << true << 1;
    QTest::newRow("off the link") << 2 << false << true << 0;
}

void tst_GridHeaderPrimitives::links()
{
    QFETCH(int, receiver);
    QFETCH(bool, onLink);
    QFETCH(bool, sorted);
    QFETCH(int, emissions);
    HeaderFixture f;
    RecordingColumn *a = f.column(0);
    a->setWidth(300);
    // Aligned to the left, the text starts at the left edge of its place, so an x in the document
    // is also an x in that place.
    a->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    a->setHtmlCaption(QStringLiteral("<a href=\"go\">Link</a> and plain text"));
    f.relayout();
    f.viewport()->repaint();
    QTextDocument *document = f.header(0)->textDocument();
    QVERIFY(document);

    // Where the anchor and the plain part lie, found in the document itself.
    const QRect text = f.subControlRect(0, CommonStyle::SC_GridHeaderText);
    const int y = text.height() / 2;
    int linkX = -1;
    int plainX = -1;
    // Scans one line of pixels. linkX is the first pixel over the anchor plus 2, to be well inside
    // it. plainX is the first pixel without an anchor more than 40 further on: an anchor starting
    // at 0 gives linkX 2 and a plainX of 43 or later, past the end of the link.
    for (int x = 0; x < text.width(); ++x) {
        const QString anchor = document->documentLayout()->anchorAt(QPointF(x, y));
        if (anchor == QStringLiteral("go") && linkX < 0)
            linkX = x + 2;
        if (anchor.isEmpty() && linkX >= 0 && plainX < 0 && x > linkX + 40)
            plainX = x;
    }
    // Both start at -1, so a scan that found nothing stops here instead of clicking beside the
    // text.
    QVERIFY(linkX >= 0);
    QVERIFY(plainX >= 0);

    QStringList anchors;
    int emitted = 0;
    if (receiver) {
        connect(f.view, &GridViewBase::columnLinkActivated, this, [&](ColumnLinkEventArgs *args) {
            ++emitted;
            // The event arrives already marked as handled, which is why a receiver that does
            // nothing keeps the click from sorting.
            QVERIFY(args->isHandled());
            QCOMPARE(args->column(), static_cast<GridColumnBase *>(a));
            anchors << args->anchor();
            if (receiver == 2)
                args->setHandled(false);
        });
    }
    // Counts the signals in all four cases, also in those where no receiver is connected.
    QSignalSpy spy(f.view, &GridViewBase::columnLinkActivated);
    f.click(f.at(0, text.topLeft() + QPoint(onLink ? linkX : plainX, y)));
    QCOMPARE(spy.size(), emissions);
    if (receiver)
        QCOMPARE(emitted, emissions);
    // The receiver gets the href value, go, and not the text shown for the link.
    if (receiver && emissions)
        QCOMPARE(anchors, QStringList { QStringLiteral("go") });
    QCOMPARE(a->sortOrder() != Zarvel::SortNone, sorted);

    // The pointer shows the link.
    QTest::mouseMove(f.viewport(), f.at(0, text.topLeft() + QPoint(linkX, y)));
    QCOMPARE(f.viewport()->cursor().shape(), Qt::PointingHandCursor);
}

void tst_GridHeaderPrimitives::linkHitWherePainted_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::newRow("horizontal text") << Qt::Horizontal;
    QTest::newRow("vertical text") << Qt::Vertical;
}

void tst_GridHeaderPrimitives::linkHitWherePainted()
{
    QFETCH(Qt::Orientation, orientation);
    HeaderFixture f;
    RecordingColumn *a = f.column(0);
    a->setTextOrientation(orientation);
    a->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Red makes the link easy to find among the grey and black of a header, so its place can be
    // taken from the painted image and not from the code that is tested.
    a->setHtmlCaption(QStringLiteral("<a href=\"go\" style=\"color:#ff0000\">LINK</a>"));
    f.relayout();
    f.viewport()->repaint();
    const QImage image = f.headerImage(0);
    savePng(image, orientation == Qt::Vertical ? QStringLiteral("link_vertical") : QStringLiteral("link"));

    // The middle of the link as painted.
    QPoint sum;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The same limits as in reddish, repeated here because the positions are needed and
            // not only the count.
            if (qRed(p) > 180 && qGreen(p) < 90 && qBlue(p) < 90) {
                sum += QPoint(x, y);
                ++count;
            }
        }
    }
    QVERIFY2(count > 10, "the link is painted");
    // The mean of all red pixels lies within the word for upright and turned text alike: pixels at
    // x 10 and x 20 give 15.
    const QPoint centre = sum / count;
    QStringList anchors;
    connect(f.view, &GridViewBase::columnLinkActivated, this,
            [&](ColumnLinkEventArgs *args) { anchors << args->anchor(); });
    // The image starts at the header's corner, so at a device pixel ratio of 1 a pixel position in
    // it is also a position in the header.
    f.click(f.at(0, centre));
    QCOMPARE(anchors, QStringList { QStringLiteral("go") });
    QCOMPARE(a->sortOrder(), Zarvel::SortNone);
}

void tst_GridHeaderPrimitives::turnedCaptionSetsTheHeight_data()
{
    // Runs once with and once without the group-by box, since the box takes room above the headers
    // and must not hide a change of their height.
    QTest::addColumn<bool>("groupByBox");
    QTest::newRow("headers alone") << false;
    QTest::newRow("under the group-by box") << true;
}

// A caption turned to run upwards makes its header as tall as the caption is
// long, and turned back the header is as low as before.
void tst_GridHeaderPrimitives::turnedCaptionSetsTheHeight()
{
    QFETCH(bool, groupByBox);
    HeaderFixture f;
    f.view->options()->setGroupsHeader(groupByBox);
    f.relayout();
    // Taken after the box was switched, so the height to return to belongs to the same setup.
    const int low = f.header(0)->rect().height();
    RecordingColumn *a = f.column(0);
    a->setCaption(QStringLiteral("A caption along the header"));
    a->setTextOrientation(Qt::Vertical);
    f.relayout();
    // The header's own option supplies the font, so the caption is measured with the font the
    // header reports.
    GridHeaderStyleOption option;
    f.header(0)->initStyleOption(&option);
    const int tall = option.fontMetrics.horizontalAdvance(a->caption());
    // Compared with at least, since the header may add margins around the text.
    QVERIFY2(f.header(0)->rect().height() >= tall,
             qPrintable(QStringLiteral("%1 high for %2").arg(f.header(0)->rect().height()).arg(tall)));
    // The other headers of the row share the height.
    QCOMPARE(f.header(1)->rect().height(), f.header(0)->rect().height());

    a->setTextOrientation(Qt::Horizontal);
    f.relayout();
    // The caption is still the long one. Lying flat, its length no longer counts towards the
    // height.
    QCOMPARE(f.header(0)->rect().height(), low);
}

void tst_GridHeaderPrimitives::htmlCaptionReplacesText()
{
    HeaderFixture f;
    RecordingColumn *b = f.column(1);
    b->setWidth(200);
    b->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    b->setCaption(QStringLiteral("PLAINPLAIN"));
    f.relayout();
    // Taken before the rich caption is set. It must hold no red at all, otherwise the red found
    // later could not be credited to the rich text.
    const QImage plain = f.headerImage(1);

    b->setHtmlCaption(QStringLiteral("<span style=\"color:#ff0000\"><b>RICH</b></span>"));
    f.relayout();
    QVERIFY(f.header(1)->textDocument());
    const QImage rich = f.headerImage(1);
    savePng(rich, QStringLiteral("html"));
    QVERIFY2(reddish(rich) > 10, "the rich caption is drawn in its own colour");
    QCOMPARE(reddish(plain), 0);

    // The plain caption is not drawn under the rich one: the same header
    // without a plain caption looks the same.
    b->setCaption(QString());
    f.relayout();
    const QImage richOnly = f.headerImage(1);
    // If PLAINPLAIN had been drawn beneath RICH, removing it would change pixels here.
    QCOMPARE(differing(rich, richOnly, rich.rect()), 0);

    // Back to plain text: the document goes.
    b->setHtmlCaption(QString());
    f.relayout();
    QVERIFY(!f.header(1)->textDocument());
    // A rich caption that is set but not shown needs no document either, so visibility counts as
    // well as the text.
    b->setHtmlCaption(QStringLiteral("<i>x</i>"));
    b->setCaptionVisible(false);
    f.relayout();
    QVERIFY(!f.header(1)->textDocument());
}

void tst_GridHeaderPrimitives::resizeZones_data()
{
    // header is the one pointed at, while resized is the column that would change, with -1 for no
    // zone. where is a key of the points table in resizeZones and has to match it letter for
    // letter, and setup names the one option to change.
    QTest::addColumn<int>("header");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("resized");
    QTest::addColumn<int>("orientation");
    const int none = -1;
    const int H = Qt::Horizontal;
    const int V = Qt::Vertical;
    // R is the zone's depth (4 pixels, scaled by DPI), w and h the header's size.
    QTest::newRow("x 0: the previous column") << 1 << "0" << "" << 0 << H;
    // The left edge of a header works on the column before it. With R at 4 and a width of 100, x 0
    // to 3 resize the previous column and x 4 is free.
    QTest::newRow("x R-1: the previous column") << 1 << "R-1" << "" << 0 << H;
    QTest::newRow("x R: no zone") << 1 << "R" << "" << none << 0;
    // The right edge works on the column itself: with the same numbers x 96 to 99 resize it, and x
    // 95 is free.
    QTest::newRow("x w-R: the column itself") << 1 << "w-R" << "" << 1 << H;
    QTest::newRow("x w-1: the column itself") << 1 << "w-1" << "" << 1 << H;
    QTest::newRow("x w-R-1: no zone") << 1 << "w-R-1" << "" << none << 0;
    QTest::newRow("middle: no zone") << 1 << "mid" << "" << none << 0;
    QTest::newRow("first column has no previous") << 0 << "0" << "" << none << 0;
    // The setting of the column that would be resized counts, not that of the header under the
    // pointer.
    QTest::newRow("previous not resizable") << 1 << "0" << "noA" << none << 0;
    QTest::newRow("own width not resizable") << 1 << "w-1" << "noB" << none << 0;
    QTest::newRow("sizing off in the view") << 1 << "w-1" << "noSizing" << none << 0;
    QTest::newRow("last column under auto width") << 3 << "w-1" << "autoWidth" << none << 0;
    QTest::newRow("bottom, not allowed by the view") << 1 << "h-1" << "" << none << 0;
    QTest::newRow("y h-1, allowed") << 1 << "h-1" << "vertical" << 1 << V;
    // The bottom zone is one pixel less deep than the side zones. With R at 4 and a height of 30,
    // y 27 still resizes and y 26 does not.
    QTest::newRow("y h-R+1, allowed") << 1 << "h-R+1" << "vertical" << 1 << V;
    QTest::newRow("y h-R: no zone") << 1 << "h-R" << "vertical" << none << 0;
    // The last pixel lies in both zones, and the vertical one wins, so the column's width is left
    // alone there.
    QTest::newRow("bottom beats the right edge") << 1 << "corner" << "vertical" << 1 << V;
}

void tst_GridHeaderPrimitives::resizeZones()
{
    QFETCH(int, header);
    QFETCH(QString, where);
    QFETCH(QString, setup);
    QFETCH(int, resized);
    QFETCH(int, orientation);
    HeaderFixture f;
    if (setup == QStringLiteral("noA"))
        f.column(0)->setHorSizingEnabled(false);
    if (setup == QStringLiteral("noB"))
        f.column(1)->setHorSizingEnabled(false);
    if (setup == QStringLiteral("noSizing"))
        f.view->tableOptions()->setColumnHorSizingEnabled(false);
    if (setup == QStringLiteral("autoWidth"))
        f.view->tableOptions()->setColumnAutoWidth(true);
    // Set in all cases, so it is false for each setup but this one and the answer of GridTableView
    // stands.
    f.view->verticalResize = setup == QStringLiteral("vertical");
    f.relayout();

    const GridTableColumnPrimitive *h = f.header(header);
    const int R = zvl_DPIScaled(4, f.viewport());
    const int w = h->width();
    const int ht = h->height();
    // The header must be large enough for the zones not to meet. With R at 4 this asks for more
    // than 16 across and 8 down, otherwise the middle could fall into a zone.
    QVERIFY(w > 4 * R && ht > 2 * R);
    const QHash<QString, QPoint> points = {
        { QStringLiteral("0"), QPoint(0, ht / 2) },
        { QStringLiteral("R-1"), QPoint(R - 1, ht / 2) },
        { QStringLiteral("R"), QPoint(R, ht / 2) },
        { QStringLiteral("w-R"), QPoint(w - R, ht / 2) },
        { QStringLiteral("w-1"), QPoint(w - 1, ht / 2) },
        { QStringLiteral("w-R-1"), QPoint(w - R - 1, ht / 2) },
        { QStringLiteral("mid"), QPoint(w / 2, ht / 2) },
        { QStringLiteral("h-1"), QPoint(w / 2, ht - 1) },
        { QStringLiteral("h-R+1"), QPoint(w / 2, ht - R + 1) },
        { QStringLiteral("h-R"), QPoint(w / 2, ht - R) },
        { QStringLiteral("corner"), QPoint(w - 1, ht - 1) },
    };
    // Looking up an unknown key gives the point 0, 0 without any error.
    const QPoint pos = points.value(where);
    // From elsewhere: a pointer already at the place sends no move.
    QTest::mouseMove(f.viewport(), f.viewport()->rect().bottomRight() - QPoint(3, 3));

    // Both results start out empty, and a miss has to leave them empty, as the else branch below
    // checks.
    GridColumnBase *column = nullptr;
    Qt::Orientation found = Qt::Orientation(0);
    // Asked directly with a point in the header's own coordinates, before any mouse event, so the
    // answer depends on the position alone.
    const bool hit = h->getResizeDragDropParams(pos, column, found);
    QCOMPARE(hit, resized >= 0);
    if (resized >= 0) {
        QCOMPARE(column, f.view->getColumn(resized));
        QCOMPARE(int(found), orientation);
    } else {
        QCOMPARE(column, nullptr);
        QCOMPARE(int(found), 0);
    }
    // The pointer over the zone says so.
    QTest::mouseMove(f.viewport(), h->mapViewportToSite(pos));
    const Qt::CursorShape shape = f.viewport()->cursor().shape();
    if (resized >= 0)
        QCOMPARE(shape, orientation == Qt::Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor);
    else
        QVERIFY(shape != Qt::SplitHCursor && shape != Qt::SplitVCursor);
}

void tst_GridHeaderPrimitives::dragResizes_data()
{
    // live tells whether the column changes during the drag or only at the release. An expected
    // width of -1 stands for the smallest width the column allows, which the test works out
    // itself.
    QTest::addColumn<bool>("live");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("expected");
    QTest::newRow("live, wider") << true << 30 << 130;
    QTest::newRow("live, narrower") << true << -40 << 60;
    QTest::newRow("at the drop, wider") << false << 30 << 130;
    // 100 - 95 would leave 5 pixels, so the width has to stop at the minimum.
    QTest::newRow("live, below the minimum") << true << -95 << -1;
    QTest::newRow("at the drop, below the minimum") << false << -95 << -1;
}

void tst_GridHeaderPrimitives::dragResizes()
{
    QFETCH(bool, live);
    QFETCH(int, dx);
    QFETCH(int, expected);
    HeaderFixture f;
    f.view->tableOptions()->setShowResizeContent(live);
    RecordingColumn *b = f.column(1);
    // The minimum covers the content only, so the extra width is added to get the full width of
    // the column.
    if (expected < 0)
        expected = b->minWidth() + b->extraWidth();
    const GridTableColumnPrimitive *h = f.header(1);
    // The last pixel of the header lies in its own resize zone, so the press starts a resize and
    // not a sort or a move.
    const QPoint edge = f.at(1, QPoint(h->width() - 1, h->height() / 2));
    f.press(edge);
    // The sizing object must be there right after the press, before the pointer has moved at all.
    QVERIFY(qobject_cast<GridTableColumnSizingObject *>(static_cast<GraphicControl *>(f.viewport())->getDragDropObject()));
    // Two moves show that the width follows the distance from the press and does not add up steps:
    // for 30 they are 15 and 30, and the result must be 130, not 145.
    QTest::mouseMove(f.viewport(), edge + QPoint(dx / 2, 0));
    QTest::mouseMove(f.viewport(), edge + QPoint(dx, 0));
    // When the change waits for the drop, the column has to keep its 100 for the whole drag.
    QCOMPARE(b->width(), live ? expected : 100);
    // A live resize shows at once: the header itself follows the pointer.
    QCoreApplication::processEvents();
    QCOMPARE(f.header(1)->width(), live ? expected : 100);
    // Paints once in the middle of the drag, so drawing in that state is run too.
    f.viewport()->repaint();
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, edge + QPoint(dx, 0));
    QCOMPARE(b->width(), expected);
    // A resize is no click.
    QCOMPARE(b->sortOrder(), Zarvel::SortNone);
    QCoreApplication::processEvents();
    QCOMPARE(f.header(1)->width(), expected);
    // The neighbour must close up to the new edge, with neither gap nor overlap; right is the last
    // pixel inside, hence the 1.
    QCOMPARE(f.header(2)->rect().left(), f.header(1)->rect().right() + 1);
}

void tst_GridHeaderPrimitives::indicatorsPainted_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

void tst_GridHeaderPrimitives::indicatorsPainted()
{
    QFETCH(Qt::LayoutDirection, direction);
    const bool rtl = direction == Qt::RightToLeft;
    HeaderFixture f(direction);
    for (int c = 0; c < 4; ++c)
        f.column(c)->setWidth(120);
    f.relayout();
    // The pointer away from the headers: hover shows buttons.
    const QPoint away = f.viewport()->rect().bottomRight() - QPoint(3, 3);
    QTest::mouseMove(f.viewport(), away);
    // These two images, taken with nothing switched on, are what the sort mark and the check box
    // are compared with.
    const QImage plainA = f.headerImage(0);
    const QImage plainB = f.headerImage(1);

    // The sort mark: at the trailing end of the section (mirrored in right
    // to left), nothing at the leading end.
    f.column(0)->setSortOrder(Zarvel::SortAscending);
    // Each mark goes to a column of its own, so an image can show the change of one mark only.
    f.column(1)->setCheckable(true);
    f.column(2)->setFilterButtonVisible(true);
    f.relayout();
    const QImage sorted = f.headerImage(0);
    const int half = sorted.width() / 2;
    // For a width of 120, left to right has the leading half at 0 to 59 and the trailing half at
    // 60 to 119. Right to left swaps the two.
    const QRect leading(rtl ? half : 0, 0, sorted.width() - half, sorted.height());
    const QRect trailing(rtl ? 0 : half, 0, half, sorted.height());
    QVERIFY2(differing(sorted, plainA, trailing) > 8, "a sort mark is painted");
    // The caption is in this half as well, so it also must not shift when the mark appears.
    QCOMPARE(differing(sorted, plainA, leading), 0);
    f.column(0)->setSortOrder(Zarvel::SortDescending);
    f.relayout();
    QVERIFY2(differing(f.headerImage(0), sorted, trailing) > 4, "the mark shows the direction");

    // The check box: at the leading end, and checking it changes only the box.
    const QImage unchecked = f.headerImage(1);
    const QRect box = f.subControlRect(1, CommonStyle::SC_GridHeaderCheckIndicator);
    QVERIFY(!box.isEmpty());
    // The rectangle from the style is already turned for the direction, so the box has to lie
    // wholly in the leading half on either side.
    QVERIFY(rtl ? box.left() > half : box.right() < half);
    QVERIFY2(differing(unchecked, plainB, box) > 8, "a check box is painted");
    f.column(1)->setChecked(true);
    f.relayout();
    const QImage checked = f.headerImage(1);
    QVERIFY2(differing(checked, unchecked, box) > 4, "the box shows the check");
    QImage outside = checked;
    QImage outsideUnchecked = unchecked;
    for (QImage *image : { &outside, &outsideUnchecked }) {
        // Blacks out the box with 2 pixels around it in both images, so whatever still differs
        // lies elsewhere. The painter ends with each round, before the images are compared.
        QPainter p(image);
        p.fillRect(box.adjusted(-2, -2, 2, 2), Qt::black);
    }
    QCOMPARE(differing(outside, outsideUnchecked, outside.rect()), 0);

    // The filter button shows under the mouse, in its own place at the
    // trailing end.
    const QImage filterOff = f.headerImage(2);
    const QRect filter = f.subControlRect(2, CommonStyle::SC_GridHeaderFilter);
    QVERIFY(rtl ? filter.right() < half : filter.left() > half);
    QTest::mouseMove(f.viewport(), f.centreOf(2, CommonStyle::SC_GridHeaderFilter));
    f.viewport()->repaint();
    const QImage filterOn = f.headerImage(2);
    QVERIFY2(differing(filterOn, filterOff, filter) > 8, "a filter button is painted");

    savePng(f.viewport()->grab().toImage(), rtl ? QStringLiteral("rtl") : QStringLiteral("ltr"));
}

void tst_GridHeaderPrimitives::toolBoxHelpers_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::newRow("horizontal") << Qt::Horizontal;
    QTest::newRow("vertical") << Qt::Vertical;
}

void tst_GridHeaderPrimitives::toolBoxHelpers()
{
    QFETCH(Qt::Orientation, orientation);
    HeaderFixture f;
    GridHeaderStyleOption option;
    f.header(0)->initStyleOption(&option);
    // A square leaves the same room for upright and turned headers, so one size serves both
    // orientations.
    option.rect = QRect(0, 0, 120, 120);
    option.orientation = orientation;
    // Without text or a visible decoration colour, the sort arrow is the only thing that can
    // differ between the images.
    option.text.clear();
    option.decorationColor = Qt::transparent;
    // Paints one header from a copy of the option onto its own white image, so calls do not affect
    // each other. The background goes first, since painting it later would cover the arrow and the
    // text.
    const auto paint = [&](QStyleOptionHeader::SortIndicator sort, const QString &text) {
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        GridHeaderStyleOption o = option;
        o.sortIndicator = sort;
        o.text = text;
        QPainter painter(&image);
        GridColumnPrimitive::paint_column_header_background(&f.grid, &painter, &o);
        GridColumnPrimitive::paint_column_header_contents(&f.grid, &painter, &o, 0, 0);
        return image;
    };
    const QImage none = paint(QStyleOptionHeader::None, QString());
    const QImage up = paint(QStyleOptionHeader::SortUp, QString());
    const QImage down = paint(QStyleOptionHeader::SortDown, QString());
    savePng(up, QStringLiteral("toolbox_") + QString::number(int(orientation)));

    // The arrow sits at the start of the text place: at the left, centred
    // up and down, or at the top, centred across, for a turned header.
    const int m = zvl_getPixelMetric(QStyle::PM_HeaderMargin, &f.grid);
    const int k = zvl_getPixelMetric(QStyle::PM_SmallIconSize, &f.grid);
    // The text place is the header less the margin on all sides. If m were 4 and k 16, it would
    // cover 4 to 115, and the arrow would take x 4 to 19 and y 52 to 67, or the two swapped for a
    // turned header.
    const QRect textPlace = option.rect.adjusted(m, m, -m, -m);
    const QRect arrow = QStyle::alignedRect(f.grid.layoutDirection(),
                                            orientation == Qt::Vertical ? (Qt::AlignHCenter | Qt::AlignTop)
                                                                        : (Qt::AlignLeft | Qt::AlignVCenter),
                                            QSize(k, k), textPlace);
    QVERIFY2(differing(up, none, arrow) > 4, "an arrow is painted");
    // Up and down must not look alike, so a single differing pixel is enough here.
    QVERIFY(differing(up, down, arrow) > 0);
    QImage outside = up;
    QImage outsideNone = none;
    for (QImage *image : { &outside, &outsideNone }) {
        QPainter p(image);
        // With the arrow's place covered in both images, a difference of 0 proves that nothing of
        // the arrow falls outside it.
        p.fillRect(arrow, Qt::black);
    }
    QCOMPARE(differing(outside, outsideNone, outside.rect()), 0);

    // The text is drawn after the arrow.
    const QImage text = paint(QStyleOptionHeader::SortUp, QStringLiteral("Wide caption"));
    // Compared with the image that has the same arrow and no text, so only the caption can account
    // for the change.
    QVERIFY(differing(text, up, up.rect()) > 10);
}

void tst_GridHeaderPrimitives::toolTips()
{
    HeaderFixture f;
    RecordingColumn *c = f.column(2);
    c->setFilterButtonVisible(true);
    f.relayout();
    const QPoint filter = f.centreOf(2, CommonStyle::SC_GridHeaderFilter);
    QTest::mouseMove(f.viewport(), filter);
    // The move alone sets the hovered part, which the tip and the cursor below depend on.
    QCOMPARE(f.header(2)->hoverSubControl(), int(CommonStyle::SC_GridHeaderFilter));
    QCOMPARE(f.viewport()->cursor().shape(), Qt::PointingHandCursor);

    // A new event counts as accepted, so it is ignored first. If it is accepted afterwards, the
    // header did that, which means it had a tip to show.
    auto ask = [&] {
        QHelpEvent help(QEvent::ToolTip, filter, f.viewport()->mapToGlobal(filter));
        help.ignore();
        // The header gets the position in its own coordinates, while the event itself carries
        // viewport and global ones.
        f.header(2)->toolTipEvent(f.header(2)->mapViewportFromSite(filter), &help);
        return help.isAccepted();
    };
    f.view->options()->setColumnHeaderHints(false);
    QVERIFY(!ask());
    f.view->options()->setColumnHeaderHints(true);
    QVERIFY(ask());
    // Tries again for a while, since the tip's text need not be in place as soon as the event
    // returns.
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Filter Menu"));
    c->setFilterButtonToolTip(QStringLiteral("Only mine"));
    QVERIFY(ask());
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("Only mine"));
    // The tip is shared by the whole application, so it is put away before the next test starts.
    QToolTip::hideText();
}

void tst_GridHeaderPrimitives::columnEditor()
{
    HeaderFixture f;
    RecordingColumn *b = f.column(1);
    b->setWidth(200);
    // A local declared after the fixture and so destroyed before it. The column is told to drop it
    // further down, before the test ends.
    LabelEditor editor(2);
    b->setColumnEditor(&editor);
    f.relayout();
    GraphicPrimitive *graphic = f.header(1)->editorGraphic();
    QVERIFY(graphic);
    QCOMPARE(graphic->parentGP(), static_cast<GraphicPrimitive *>(f.header(1)));
    // The editor takes exactly the place of the caption, so other parts of the header keep theirs.
    QCOMPARE(graphic->rect(), f.subControlRect(1, CommonStyle::SC_GridHeaderText));
    // The 2 given to the editor's constructor comes back as the border of its graphic.
    QCOMPARE(graphic->borderLeft(), 2);
    // Held in a QPointer so the test can see later that the widget was deleted and not just
    // hidden.
    QPointer<QWidget> label = static_cast<EmbedGraphicPrimitive *>(graphic)->widget();
    QVERIFY(label);
    QVERIFY(label->testAttribute(Qt::WA_NoSystemBackground));
    // The editor stands where the caption was: no caption text is drawn.
    GridHeaderStyleOption option;
    f.header(1)->initStyleOption(&option);
    QVERIFY(option.text.isEmpty());

    // A click on the editor's free area is a header click.
    f.click(graphic->mapViewportToSite(QPoint(graphic->width() - 3, graphic->height() / 2)));
    QCOMPARE(b->sortOrder(), Zarvel::SortAscending);

    // No editor: no editor graphic, and the widget goes with it.
    b->setColumnEditor(nullptr);
    // No relayout in between: the graphic goes as soon as the editor is taken away.
    QVERIFY(!f.header(1)->editorGraphic());
    QVERIFY(!label);
    f.header(1)->initStyleOption(&option);
    QCOMPARE(option.text, QStringLiteral("B"));

    // The host deletes its editor while the header shows it.
    auto *gone = new LabelEditor;
    b->setColumnEditor(gone);
    QVERIFY(f.header(1)->editorGraphic());
    delete gone;
    // Layout and painting are the steps that would use the deleted editor. They have nothing to
    // compare and only need to run through.
    f.relayout();
    f.viewport()->repaint();
}

void tst_GridHeaderPrimitives::columnGoneDuringPress()
{
    HeaderFixture f;
    f.press(f.centreOf(1, CommonStyle::SC_GridHeaderText));
    // Fetched after the press, so the column that is removed is the one whose header holds the
    // pressed state.
    QPointer<GridColumnBase> b = f.view->getColumn(1);
    QVERIFY(f.view->removeColumn(1));
    // The column is deleted at once and not at some later event, so the release below comes when
    // it is already gone.
    QVERIFY(!b);
    // The release reaches nothing of the column.
    f.release(f.viewport()->rect().center());
    QTest::mouseMove(f.viewport(), QPoint(5, 5));
    for (int i = 0; i < f.view->getColumnCount(); ++i)
        QCOMPARE(static_cast<GridColumn *>(f.view->getColumn(i))->sortOrder(), Zarvel::SortNone);
    f.relayout();
    f.viewport()->repaint();
}

void tst_GridHeaderPrimitives::columnGoneDuringResize()
{
    HeaderFixture f;
    const GridTableColumnPrimitive *h = f.header(1);
    const QPoint edge = f.at(1, QPoint(h->width() - 1, h->height() / 2));
    f.press(edge);
    QTest::mouseMove(f.viewport(), edge + QPoint(20, 0));
    // The resize is live without setting an option, so the drag is known to be running when the
    // column is removed.
    QCOMPARE(f.column(1)->width(), 120);
    QVERIFY(f.view->removeColumn(1));
    // Goes on with the drag as a user would who does not notice the removal, through a move, a
    // repaint and the drop.
    QTest::mouseMove(f.viewport(), edge + QPoint(40, 0));
    f.viewport()->repaint();
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, Qt::NoModifier, edge + QPoint(40, 0));
    QCOMPARE(f.view->getColumnCount(), 3);
    // The neighbour that took the place keeps its width.
    QCOMPARE(f.column(1)->width(), 100);
}

void tst_GridHeaderPrimitives::columnGoneInsideHandlers()
{
    // A link receiver removes the column and lets the click go on.
    {
        HeaderFixture f;
        RecordingColumn *a = f.column(0);
        a->setWidth(300);
        a->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        a->setHtmlCaption(QStringLiteral("<a href=\"x\">LINKLINKLINK</a>"));
        f.relayout();
        f.viewport()->repaint();
        connect(f.view, &GridViewBase::columnLinkActivated, f.view, [&](ColumnLinkEventArgs *args) {
            // The mark is cleared first, so after the receiver returns the header would go on to
            // sort a column that no longer exists.
            args->setHandled(false);
            f.view->removeColumn(0);
        });
        const QRect text = f.subControlRect(0, CommonStyle::SC_GridHeaderText);
        QSignalSpy spy(f.view, &GridViewBase::columnLinkActivated);
        // Four pixels in from the left edge of the text, which falls on the long link.
        f.click(f.at(0, QPoint(text.left() + 4, text.center().y())));
        QCOMPARE(spy.size(), 1);
        // Three columns left mean the removal went through once and the click ended without harm.
        QCOMPARE(f.view->getColumnCount(), 3);
    }
    // A sorting receiver removes the clicked column.
    {
        HeaderFixture f;
        connect(f.view, &GridViewBase::sortingChanged, f.view, [&] {
            // The count limits this to one removal, however often the signal comes.
            if (f.view->getColumnCount() == 4)
                f.view->removeColumn(0);
        });
        f.click(f.centreOf(0, CommonStyle::SC_GridHeaderText));
        QCOMPARE(f.view->getColumnCount(), 3);
    }
    // A menu action removes the column while its menu is open.
    {
        HeaderFixture f;
        f.column(0)->setMenuButtonVisible(true);
        f.relayout();
        // The removal happens inside the callback, while the menu that belongs to the column is
        // still open, so the code that opened it returns to a column that is gone.
        ZarvelMenuWatcher watcher([&](QMenu *) { f.view->removeColumn(0); });
        f.click(f.centreOf(0, CommonStyle::SC_GridHeaderMenu));
        QCoreApplication::processEvents();
        QCOMPARE(f.view->getColumnCount(), 3);
    }
}

// The test class is defined in this .cpp, so the moc output is included after it; without that its
// slots could not be found.
QTEST_MAIN(tst_GridHeaderPrimitives)
#include "tst_gridheaderprimitives.moc"
