// SPDX-License-Identifier: MIT
#include <cardgrid.h>
#include <grid.h>
#include <gridcardview.h>
#include <gridcardviewprimitive.h>
#include <gridfilterwindow.h>
#include <gridcheckbox.h>
#include <gridcheckboxprimitive.h>
#include <grideventargs.h>
#include <gridfilter.h>
#include <gridfiltercondition.h>
#include <gridfilterpanelprimitive.h>
#include <gridmodelcontroller.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>
#include <gridviewport.h>

#include <ZarvelBase/zarveldpi.h>

#include <QtCore/qhash.h>
#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

#include <cmath>

namespace
{
// The ratio of two decoded pixels' relative luminances (sRGB), 1 to 21.
double contrast(QRgb a, QRgb b)
{
    // The channel weights sum to 1, so white has luminance 1 and black 0, and contrast() of the
    // two is (1 + 0.05) / (0 + 0.05) = 21.
    const auto luminance = [](QRgb c) {
        const auto linear = [](int channel) {
            const double v = channel / 255.0;
            // Small values follow the straight part of the sRGB curve, the rest the power part:
            // channel 10 (0.0392) takes the first branch, channel 11 (0.0431) the second.
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking the larger luminance on top makes the order of the arguments irrelevant; two equal
    // colours give 1, the lowest ratio possible.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// A shown table over rows whose column 0 counts 0..rows-1 and column 1
// holds the row's parity as text.
struct PanelFixture
{
    // With the default 12 rows each parity text occurs six times, which is where the 6 in the
    // tests' row counts comes from.
    explicit PanelFixture(int rows = 12, Qt::LayoutDirection direction = Qt::LeftToRight)
        : model(rows, 2)
    {
        for (int r = 0; r < rows; ++r) {
            auto *number = new QStandardItem;
            // The value is set as an int through the display role, since the text constructor of
            // QStandardItem would store a string. The model owns the items from setItem() on.
            number->setData(r, Qt::DisplayRole);
            model.setItem(r, 0, number);
            model.setItem(r, 1, new QStandardItem(r % 2 ? QStringLiteral("odd") : QStringLiteral("even")));
        }
        grid = new Grid;
        grid->setLayoutDirection(direction);
        grid->resize(560, 360);
        grid->setViewType(Grid::TableView);
        view = qobject_cast<GridTableView *>(grid->rootView());
        view->options()->setFastScrollEffect(false);
        view->setModel(&model);
        grid->show();
        (void)QTest::qWaitForWindowExposed(grid);
        settle();
    }
    // The destructor's body runs before the members are destroyed, so the grid and its view are
    // gone before the model they read. The QPointer reads null if the grid was deleted earlier,
    // and deleting null does nothing.
    ~PanelFixture() { delete grid.data(); }

    void settle() const
    {
        // One pass may post further events, such as a repaint asked for by a layout, so several
        // passes run before a test reads geometry or state.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // The cast yields null when the layout's panel is missing or of another type, so a test that
    // relies on it checks the pointer first or would crash on use.
    GridFilterPanelPrimitive *panel() const { return dynamic_cast<GridFilterPanelPrimitive *>(view->layout()->filterPanel()); }
    GridViewport *viewport() const { return GridViewport::get(grid); }
    QRect shown(const GraphicPrimitive *p) const
    {
        // The primitive's origin is mapped to site coordinates, joined with its size, and then
        // passed through the viewport's visualRect(). Clicks and pixel checks use this rectangle;
        // a plain rect() serves only to compare siblings inside the panel.
        return viewport()->visualRect(QRect(p->mapToSite(QPoint(0, 0)), p->rect().size()));
    }
    void click(const GraphicPrimitive *p) const
    {
        const QPoint at = shown(p).center();
        QTest::mouseMove(viewport(), at);
        QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, at);
        settle();
    }
    // Filters column 1 to one text through a new tree, as the dialogs do.
    void filterTo(const QString &text, int column = 1)
    {
        auto *tree = new GridFilterGroupCondition;
        tree->addValue(column, Qt::DisplayRole, text);
        // The new condition and the showing of the panel fall within one update bracket. Events
        // are processed only after endUpdate(), so a test sees the result of both steps together.
        view->beginUpdate();
        view->filter()->setCondition(tree, true);
        view->showFilterPanel();
        view->endUpdate();
        settle();
    }
    // The count comes from the view's controller and so follows the filter: after filtering to
    // "odd" it is 6, while the model still has 12 rows.
    int shownRows() const { return view->modelController()->getRecordCount(); }

    QStandardItemModel model;
    QPointer<Grid> grid;
    GridTableView *view = nullptr;
};
} // namespace

// Qt Test runs the private slots as tests. Each test builds its own model and grid, so no filter,
// option or history carries over from one to the next.
class tst_GridFilterPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownWithFilter();
    // Qt Test calls a slot ending in _data to fill the table of the test with the same name, then
    // runs that test once for each row.
    void conditionText_data();
    void conditionText();
    void activeBoxKeepsConditions();
    void closeRemovesFilter();
    void editButtonFollowsOption();
    void height();
    void history();
    void looks_data();
    void looks();
    void cardView();
    void filterWindow();
};

// The panel shows the filter's text and the counts while the view is filtered.
void tst_GridFilterPanel::shownWithFilter()
{
    PanelFixture f;
    GridFilterPanelPrimitive *panel = f.panel();
    // The panel primitive exists before there is a filter and is merely not shown. The same
    // pointer is read again after both filterings below.
    QVERIFY(panel);
    QVERIFY(!f.view->isFilterPanelVisible());
    f.filterTo(QStringLiteral("odd"));
    QVERIFY(f.view->isFilterPanelVisible());
    QVERIFY(panel->width() > 0 && panel->height() > 0);
    QCOMPARE(f.shownRows(), 6);
    // The expected text is taken from the filter's own presentation, so this check covers the link
    // between filter and panel; the exact wording is checked in conditionText().
    QCOMPARE(panel->filterTextButton()->text(), f.view->filter()->getPresentation(f.view->filter()->condition()));
    QVERIFY(!panel->filterTextButton()->text().isEmpty());
    // A new filter shows at once.
    const QString before = panel->filterTextButton()->text();
    // The caption changes before the second filter is set, so the new text must pick up the
    // current header as well as the new value.
    f.model.setHeaderData(1, Qt::Horizontal, QStringLiteral("Parity"));
    f.filterTo(QStringLiteral("even"));
    QVERIFY(panel->filterTextButton()->text() != before);
    QVERIFY(panel->filterTextButton()->text().contains(QStringLiteral("Parity")));
    QVERIFY(panel->activeCheckBox()->isChecked());
    // The comparison is exact, with the bold markup and the trailing spaces: 12 model rows, 6 of
    // them even, and one condition.
    QCOMPARE(panel->filterStatus(), QStringLiteral("Quantity 12  <b>Filtered 6</b>   Conditions 1   "));
}

// A value condition reads as caption, operator and the value as its cell
// shows it; the count is that of the values compared.
void tst_GridFilterPanel::conditionText_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("text") << 1 << QVariantList{QStringLiteral("even")} << false
                          << QStringList{QStringLiteral("'Parity' Equal 'even'")};
    QTest::newRow("number") << 0 << QVariantList{7} << false << QStringList{QStringLiteral("'Count' Equal '7'")};
    QTest::newRow("host text") << 0 << QVariantList{7} << true
                               << QStringList{QStringLiteral("'Count' Equal 'seven'")};
    // The values of one condition come in no fixed order.
    QTest::newRow("two values") << 1 << QVariantList{QStringLiteral("even"), QStringLiteral("odd")} << false
                                << QStringList{QStringLiteral("'Parity' Equal 'even' OR 'Parity' Equal 'odd'"),
                                               QStringLiteral("'Parity' Equal 'odd' OR 'Parity' Equal 'even'")};
}

// The condition is built by hand here because filterTo() takes a single text, while these rows
// need numbers and several values.
void tst_GridFilterPanel::conditionText()
{
    QFETCH(int, column);
    QFETCH(QVariantList, values);
    QFETCH(bool, renamed);
    QFETCH(QStringList, texts);
    PanelFixture f;
    f.model.setHeaderData(0, Qt::Horizontal, QStringLiteral("Count"));
    f.model.setHeaderData(1, Qt::Horizontal, QStringLiteral("Parity"));
    if (renamed) {
        // Only the value 7 is given a text and marked as handled; other values pass through
        // untouched. The view is also the connection's context, so the connection ends with it.
        QObject::connect(f.view, &GridViewBase::editorValueToText, f.view, [](EditorValueToTextEventArgs *args) {
            if (args->value() == QVariant(7)) {
                args->setText(QStringLiteral("seven"));
                args->setHandled(true);
            }
        });
    }
    auto *tree = new GridFilterGroupCondition;
    GridFilterValueCondition *condition = tree->addValue(column, Qt::DisplayRole, values.first());
    // The loop adds the first value again, although the condition was made with it. The count
    // checked below still has to be values.size(), so a repeated value must not count twice: the
    // single value "even" gives 1.
    for (const QVariant &value : values)
        condition->addValue(value);
    f.view->beginUpdate();
    f.view->filter()->setCondition(tree, true);
    f.view->showFilterPanel();
    f.view->endUpdate();
    f.settle();
    const QString text = f.panel()->filterTextButton()->text();
    QVERIFY2(texts.contains(text), qPrintable(text));
    QCOMPARE(f.view->filter()->conditionCount(), values.size());
    // The space after the number is part of the match, so that "Conditions 1 " is not found in a
    // count such as "Conditions 12 ".
    QVERIFY(f.panel()->filterStatus().contains(QStringLiteral("Conditions %1 ").arg(values.size())));
}

// Unchecking the box turns the filter off and keeps its conditions and the
// panel; checking it again filters anew.
void tst_GridFilterPanel::activeBoxKeepsConditions()
{
    PanelFixture f;
    f.filterTo(QStringLiteral("even"));
    GridFilterPanelPrimitive *panel = f.panel();
    QCOMPARE(f.shownRows(), 6);
    GridCheckBox *box = panel->activeCheckBox()->checkBox();
    QVERIFY(box);
    box->click();
    f.settle();
    QVERIFY(!f.view->filter()->isActive());
    QCOMPARE(f.view->filter()->conditionCount(), 1);
    // The panel has to stay although nothing is filtered now, because it holds the box that turns
    // the filter on again.
    QVERIFY(f.view->isFilterPanelVisible());
    QCOMPARE(f.shownRows(), 12);
    box->click();
    f.settle();
    QVERIFY(f.view->filter()->isActive());
    QCOMPARE(f.shownRows(), 6);
}

// The cross removes the conditions, turns the filter off and hides the panel.
void tst_GridFilterPanel::closeRemovesFilter()
{
    PanelFixture f;
    f.filterTo(QStringLiteral("even"));
    // A real mouse click at the cross's centre also tests that the button is found at its shown
    // place; cardView() calls the panel's handler directly instead.
    f.click(f.panel()->closeButton());
    QVERIFY(!f.view->isFilterPanelVisible());
    QVERIFY(!f.view->filter()->isActive());
    QCOMPARE(f.view->filter()->conditionCount(), 0);
    QCOMPARE(f.shownRows(), 12);
}

// Without the filter editor the edit button goes and a long text takes its
// room, never more than the row leaves.
void tst_GridFilterPanel::editButtonFollowsOption()
{
    PanelFixture f;
    // The 150-character caption makes the text wider than the row has room for. The button's width
    // then depends on the free room, and so can grow when the edit button goes.
    f.model.setHeaderData(1, Qt::Horizontal, QString(150, QLatin1Char('x')));
    f.filterTo(QStringLiteral("even"));
    GridFilterPanelPrimitive *panel = f.panel();
    f.view->options()->setAllowFilterEditor(true);
    // The layout is requested and the events processed after each change of the option, so that
    // the widths read next belong to the new state.
    f.view->requestUpdateLayout(false);
    f.settle();
    QVERIFY(panel->editButton()->visibility());
    const int withEdit = panel->filterTextButton()->width();
    // QRect::right() is the last column inside the rectangle, so with the strict comparison
    // buttons may touch but not share a column: 99 against 100 passes, 100 against 100 fails.
    QVERIFY(panel->filterTextButton()->rect().right() < panel->editButton()->rect().left());
    f.view->options()->setAllowFilterEditor(false);
    f.view->requestUpdateLayout(false);
    f.settle();
    QVERIFY(!panel->editButton()->visibility());
    QVERIFY(panel->filterTextButton()->width() > withEdit);
    QVERIFY(panel->filterTextButton()->rect().right() < panel->closeButton()->rect().left());
    QVERIFY(panel->filterTextButton()->rect().left() > panel->activeCheckBox()->rect().right());
}

void tst_GridFilterPanel::height()
{
    PanelFixture f;
    GridFilterPanelPrimitive *panel = f.panel();
    // A positive height is taken as it is, while 0 lets the panel work out its height from the
    // font, as the comparison with the doubled font shows.
    f.view->options()->setFilterPanelHeight(40);
    QCOMPARE(panel->sizeHint().height(), 40);
    f.view->options()->setFilterPanelHeight(0);
    const int byFont = panel->sizeHint().height();
    // The panel needs more than its text button's height, as the status line stands below the
    // buttons.
    QVERIFY(byFont > panel->filterTextButton()->sizeHint().height());
    QFont big = f.grid->font();
    // Doubling works only for a font sized in points, since pointSizeF() is -1 for one sized in
    // pixels.
    big.setPointSizeF(big.pointSizeF() * 2);
    f.grid->setFont(big);
    QVERIFY(panel->sizeHint().height() > byFont);
}

// Six filters applied keep the five newest, oldest first; a click on the
// first reinstalls the oldest kept one and shows the panel. The popup is
// never wider than 900 pixels nor than the panel less its margins.
void tst_GridFilterPanel::history()
{
    PanelFixture f(12);
    for (int i = 0; i < 6; ++i)
        f.filterTo(QString::number(i), 0);
    GridFilterPanelPrimitive *panel = f.panel();
    FilterHistoryPopupPrimitive *popup = panel->historyPopup();
    QVERIFY(popup);
    QVERIFY(!popup->visibility());
    // The filters were "0" to "5", so "0" has been dropped and the list runs from "1" to "5".
    QCOMPARE(popup->items().size(), 5);
    for (GridPushButtonPrimitive *item : popup->items())
        QVERIFY(!item->text().isEmpty());
    f.click(panel->filterTextButton());
    QVERIFY(popup->visibility());
    QVERIFY(popup->width() <= 900);
    // The margin of 7 is scaled for the grid's screen and taken off once for each side.
    QVERIFY(popup->width() <= panel->width() - 2 * zvl_DPIScaled(7, f.grid));
    // The popup opens above the panel: its bottom edge must lie higher than the panel's top in
    // site coordinates.
    QVERIFY(popup->rect().bottom() < panel->mapToSite(QPoint(0, 0)).y());

    // Deactivating the filter hides the history; the tree alone may go.
    f.view->filter()->clear();
    // The popup must outlive the clearing of the tree, because the next click needs one of its
    // items to bring a filter back.
    QVERIFY(popup->visibility());
    f.click(popup->items().at(0));
    QVERIFY(!popup->visibility());
    QVERIFY(f.view->filter()->isActive());
    QVERIFY(f.view->isFilterPanelVisible());
    QCOMPARE(f.shownRows(), 1);
    // The one shown row is mapped back to its model row, whose number must be 1. This proves that
    // item 0 stood for the filter "1", the oldest of the five kept.
    QCOMPARE(f.model.index(f.view->modelController()->getGridRow(0).modelIndex().row(), 0).data().toInt(), 1);
}

void tst_GridFilterPanel::looks_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

// The pin and the box stand at the reading direction's start, the cross at
// its end; the status line is drawn.
void tst_GridFilterPanel::looks()
{
    QFETCH(Qt::LayoutDirection, direction);
    PanelFixture f(12, direction);
    f.filterTo(QStringLiteral("odd"));
    f.view->options()->setAllowFilterEditor(true);
    f.view->requestUpdateLayout(false);
    f.settle();
    GridFilterPanelPrimitive *panel = f.panel();
    QVERIFY(panel->editButton()->visibility());
    // The shot is converted to RGB32 so that pixel() gives plain opaque colours to compare. It is
    // written to disk only if the environment variable names a folder; the name carries direction,
    // state and pixel ratio, so runs at different scales do not overwrite each other.
    const auto grab = [&f, direction](const char *state) {
        const QImage image = f.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (const QString folder = qEnvironmentVariable("ZVL_SAVE_PNG"); !folder.isEmpty())
            image.save(QStringLiteral("%1/filterpanel-%2-%3-x%4.png")
                           .arg(folder, direction == Qt::LeftToRight ? QStringLiteral("ltr") : QStringLiteral("rtl"),
                                QLatin1String(state))
                           .arg(image.devicePixelRatio()));
        return image;
    };
    const QImage image = grab("rest");
    const QRect pin = f.shown(panel->pinButton());
    const QRect close = f.shown(panel->closeButton());
    const QRect whole = f.shown(panel);
    if (direction == Qt::LeftToRight)
        QVERIFY(pin.right() < close.left());
    else
        QVERIFY(pin.left() > close.right());
    QVERIFY(whole.contains(pin) && whole.contains(close));
    // Ink in the status line below the buttons.
    const qreal dpr = image.devicePixelRatio();
    // The strip starts two pixels below the text button, to keep the button's edge out of the
    // count. Its height of 0 is a placeholder until setBottom() stretches it to the panel's
    // bottom.
    QRect status(whole.left(), f.shown(panel->filterTextButton()).bottom() + 2, whole.width(), 0);
    status.setBottom(whole.bottom());
    int dark = 0;
    // Rectangles are in logical pixels but the image is in device pixels, so each bound is
    // multiplied by the ratio: at ratio 2, logical row 300 is image row 600.
    for (int y = int(status.top() * dpr); y < int(status.bottom() * dpr); ++y) {
        // The comparison adds 1 for each pixel darker than grey 110 of 255, which counts as ink
        // only while the text is dark on a lighter ground.
        for (int x = int(status.left() * dpr); x < int(status.right() * dpr); ++x)
            dark += qGray(image.pixel(x, y)) < 110;
    }
    QVERIFY(dark > 20);
    // The counts end the line: in the last third of the reading direction.
    int start = 0;
    int end = 0;
    const int third = status.width() / 3;
    for (int y = int(status.top() * dpr); y < int(status.bottom() * dpr); ++y) {
        for (int x = 0; x < int(third * dpr); ++x) {
            start += qGray(image.pixel(int(status.left() * dpr) + x, y)) < 110;
            // Both windows have the same width, a third of the strip, so the two counts compare
            // directly. One starts at the left edge, the other ends at the right.
            end += qGray(image.pixel(int((status.right() - third) * dpr) + x, y)) < 110;
        }
    }
    if (direction == Qt::LeftToRight)
        QVERIFY2(end > start, qPrintable(QStringLiteral("%1 %2").arg(start).arg(end)));
    else
        QVERIFY2(start > end, qPrintable(QStringLiteral("%1 %2").arg(start).arg(end)));

    // "Edit Filter" reads on its face, at rest and under the pointer: the
    // face is the commonest colour inside the button's border, and the
    // letters' cores stand at least 4.5:1 from it.
    const QRect edit = f.shown(panel->editButton());
    QVERIFY(whole.contains(edit));
    // QVERIFY2 returns from the function it stands in, here the lambda. A failure marks the test
    // as failed, yet looks() itself goes on after the call.
    const auto checkReadable = [dpr](const QImage &shot, const QRect &button, const char *state) {
        // The inset of 3 logical pixels is rounded up to whole device pixels, so no part of the
        // border is sampled: ratio 1.5 gives 5.
        const int inset = int(std::ceil(3 * dpr));
        const QRect inner = QRect(int(button.left() * dpr), int(button.top() * dpr), int(button.width() * dpr),
                                  int(button.height() * dpr))
                                .adjusted(inset, inset, -inset, -inset);
        // Smoothed letter edges spread over many shades with few pixels each, while the flat face
        // repeats one value, so the highest count picks out the face.
        QHash<QRgb, int> seen;
        for (int y = inner.top(); y <= inner.bottom(); ++y) {
            for (int x = inner.left(); x <= inner.right(); ++x)
                ++seen[shot.pixel(x, y)];
        }
        QRgb face = 0;
        int most = 0;
        for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
            if (it.value() > most) {
                most = it.value();
                face = it.key();
            }
        }
        int inked = 0;
        // 1 is the lowest ratio there is, so any pixel can raise it. The best ratio serves only
        // the failure message.
        double best = 1;
        for (int y = inner.top(); y <= inner.bottom(); ++y) {
            for (int x = inner.left(); x <= inner.right(); ++x) {
                const double ratio = contrast(shot.pixel(x, y), face);
                best = qMax(best, ratio);
                inked += ratio >= 4.5;
            }
        }
        // The number of pixels asked for grows with the area of a logical pixel: 20 at ratio 1, 45
        // at 1.5 and 80 at 2.
        QVERIFY2(inked >= int(20 * dpr * dpr),
                 qPrintable(QStringLiteral("%1: %2 pixels at 4.5:1 on %3, best %4")
                                .arg(QLatin1String(state))
                                .arg(inked)
                                .arg(QColor(face).name())
                                .arg(best, 0, 'f', 2)));
    };
    checkReadable(image, edit, "rest");
    // A move sent to the viewport itself: the test pointer's own moves land
    // elsewhere on a scaled offscreen screen.
    const QPointF at = edit.center();
    // The event carries no button, so it is a hover and not a drag. sendEvent() delivers it before
    // returning, which lets it live on the stack.
    QMouseEvent move(QEvent::MouseMove, at, f.viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(f.viewport(), &move);
    f.settle();
    // Without this check a move that missed the button would leave it at rest, and the hover test
    // would pass on a picture of the wrong state.
    QVERIFY(panel->editButton()->isMouseOver());
    checkReadable(grab("hover"), edit, "hover");
}

// A card view shows the same strip under its cards: filtered, the panel
// names the filter and counts the cards; the cross removes the filter.
void tst_GridFilterPanel::cardView()
{
    QStandardItemModel model(8, 2);
    for (int r = 0; r < 8; ++r) {
        model.setItem(r, 0, new QStandardItem(QString::number(r)));
        model.setItem(r, 1, new QStandardItem(r % 2 ? QStringLiteral("odd") : QStringLiteral("even")));
    }
    model.setHeaderData(1, Qt::Horizontal, QStringLiteral("Parity"));
    // The grid is declared after the model and is therefore destroyed first, so its view never
    // outlives the model it shows.
    CardGrid grid;
    grid.setViewType(CardGrid::CardView);
    auto *view = qobject_cast<GridCardView *>(grid.rootView());
    view->setModel(&model);
    grid.resize(560, 420);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    auto *panel = dynamic_cast<GridFilterPanelPrimitive *>(view->layout()->filterPanel());
    QVERIFY(panel);
    auto *tree = new GridFilterGroupCondition;
    tree->addValue(1, Qt::DisplayRole, QStringLiteral("odd"));
    view->beginUpdate();
    view->filter()->setCondition(tree, true);
    view->showFilterPanel();
    view->endUpdate();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    QVERIFY(view->isFilterPanelVisible());
    QVERIFY(panel->visibility() && panel->height() > 0);
    QCOMPARE(panel->filterTextButton()->text(), QStringLiteral("'Parity' Equal 'odd'"));
    // Of the rows 0 to 7 the odd ones are 1, 3, 5 and 7, hence 4 cards.
    QVERIFY2(panel->filterStatus().contains(QStringLiteral("<b>Filtered 4</b>")), qPrintable(panel->filterStatus()));
    QCOMPARE(view->modelController()->getRecordCount(), 4);
    // The panel lies under the cards, inside the view.
    const QRect shown(panel->mapToSite(QPoint(0, 0)), panel->rect().size());
    QVERIFY(view->layout()->rect().contains(shown));
    if (const QString folder = qEnvironmentVariable("ZVL_SAVE_PNG"); !folder.isEmpty())
        grid.grab().save(folder + QStringLiteral("/cardfilterpanel.png"));
    panel->closeFilterClicked();
    QCoreApplication::processEvents();
    QVERIFY(!view->isFilterPanelVisible());
    QVERIFY(!view->filter()->isActive());
    QCOMPARE(view->modelController()->getRecordCount(), 8);
}

// A filter window holds its view and that view's filter and draws nothing
// of its own; both read as gone once the grid is deleted.
void tst_GridFilterPanel::filterWindow()
{
    // The fixture is on the heap so that it can be deleted while the window, which has no parent,
    // lives on.
    auto *f = new PanelFixture;
    GridFilterWindow window(nullptr, f->view);
    QCOMPARE(window.view(), f->view);
    QVERIFY(window.area());
    QCOMPARE(window.rootPrimitive(), window.area());
    QCOMPARE(window.area()->filter(), f->view->filter());
    window.resize(80, 40);
    QPalette palette = window.palette();
    // The ground gets an unusual colour, so that anything the window painted over it would show up
    // as a differing pixel.
    palette.setColor(QPalette::Window, QColor(10, 200, 30));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    const QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixel(x, y), qRgb(10, 200, 30));
    // This destroys the grid with its view, and the model too. The window must then report null
    // for both view and filter instead of keeping stale pointers.
    delete f;
    QCOMPARE(window.view(), nullptr);
    QCOMPARE(window.area()->filter(), nullptr);
    // Painting once more without a view has nothing to compare; it only has to get through without
    // touching the deleted objects.
    window.grab();
}

QTEST_MAIN(tst_GridFilterPanel)
#include "tst_gridfilterpanel.moc"
