// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridcheckbox.h>
#include <gridcheckboxeditor.h>
#include <gridcoloreditor.h>
#include <gridcolumn.h>
#include <griddelegateadaptereditor.h>
#include <grideventargs.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridtablecellprimitive.h>
#include <gridtablerows.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>
#include <gridviewport.h>

#include <ZarvelBase/colorbutton.h>
#include <ZarvelBase/zarvel.h>

#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>
#include <ZarvelBase/styleoption.h>
#include <grideditorbase.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcolordialog.h>
#include <QtCore/qtimer.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qspinbox.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qstyleditemdelegate.h>

#include <memory>

// Lets the rows of checkStateShown_data() carry a Qt::CheckState, since test data columns pass
// through the meta-type system.
Q_DECLARE_METATYPE(Qt::CheckState)

namespace
{
// Columns: 0 Boolean, 1 text, 2 colour, 3 number.
std::unique_ptr<QStandardItemModel> makeModel(int rows = 5)
{
    auto model = std::make_unique<QStandardItemModel>(rows, 4);
    for (int r = 0; r < rows; ++r) {
        // Even rows are true, so row 0 starts checked and row 1 unchecked. Row 0 also matters as
        // the first value, by which the column chooses its editor.
        model->setData(model->index(r, 0), r % 2 == 0);
        model->setData(model->index(r, 1), QStringLiteral("row %1").arg(r));
        // The hue grows by 60 per row, so row 1 has hue 60. QColor takes hues up to 359, which
        // this formula respects up to row 5.
        model->setData(model->index(r, 2), QColor::fromHsv(r * 60, 200, 220));
        model->setData(model->index(r, 3), 10 * r);
    }
    return model;
}

// A shown table; cells are clicked through its viewport.
struct Fixture
{
    // The order matters: the view exists only after setViewType(), the error handler is in place
    // before the model is bound so that errors raised by binding are caught, and the columns exist
    // only after binding. Tests that only ask the column for its repository pass false for show
    // and skip the wait for the window.
    explicit Fixture(std::unique_ptr<QStandardItemModel> m = makeModel(), bool show = true)
        : model(std::move(m))
        , grid(new Grid)
    {
        grid->resize(520, 260);
        grid->setViewType(Grid::TableView);
        view = qobject_cast<GridTableView *>(grid->rootView());
        view->options()->setFastScrollEffect(false);
        // A data error would open a modal message box.
        QObject::connect(view, &GridViewBase::error, view, [this](ErrorEventArgs *args) {
            errors << args->description();
            args->setHandled(true);
        });
        // Four columns of 110 pixels take 440 of the grid's 520, so each cell a test clicks lies
        // within the width without scrolling.
        view->setModel(model.get());
        for (int c = 0; c < view->getColumnCount(); ++c)
            view->getColumn(c)->setWidth(110);
        if (show) {
            grid->show();
            QVERIFY(QTest::qWaitForWindowExposed(grid));
        }
    }
    // A test may already have deleted the grid. The QPointer is null then, and deleting null does
    // nothing. The body runs before the members are destroyed, so the grid always goes before the
    // model.
    ~Fixture() { delete grid.data(); }

    GridColumn *column(int c) const { return qobject_cast<GridColumn *>(view->getColumn(c)); }
    GridViewport *viewport() const { return GridViewport::get(grid); }
    // Goes from the rows panel to the layout item of the row, then to its data row and the cell in
    // it. The result is null while the row is not laid out or has no data row, which is why tests
    // wait for it with QTRY_VERIFY. Ask again after each layout change instead of keeping the
    // pointer.
    GridTableCellPrimitive *cell(int row, int column) const
    {
        auto *rows = static_cast<GridTableRowsPrimitive *>(view->layout()->rowsPanel());
        GridRowLayoutItem *item = rows->engine()->findVirtualRow(row, false);
        return item && item->dataRowGP() ? item->dataRowGP()->cellGraphic(this->column(column)) : nullptr;
    }
    // The rectangle is in viewport coordinates, so callers map it on to the window or the grid. It
    // is a null rectangle when the cell does not exist.
    QRect cellRect(int row, int column) const
    {
        const GridTableCellPrimitive *c = cell(row, column);
        return c ? QRect(c->mapToSite(QPoint(0, 0)), c->rect().size()) : QRect();
    }
    // Null when the cell, its editor or the editor's widget is missing, so a test can poll it
    // safely while the layout is still being built.
    QWidget *cellWidget(int row, int column) const
    {
        GridTableCellPrimitive *c = cell(row, column);
        return c && c->editor() ? c->editor()->getCellWidget() : nullptr;
    }
    GridCheckBox *checkBox(int row) const { return qobject_cast<GridCheckBox *>(cellWidget(row, 0)); }
    // Clicks as the window system delivers them: to the deepest widget
    // under the point, which is the cell's embedded widget when it has one.
    void click(int row, int column) const
    {
        const QPoint inWindow = viewport()->mapTo(grid->window(), cellRect(row, column).center());
        QWidget *target = grid->window()->childAt(inWindow);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(grid->window(), inWindow));
    }
    // Key events are sent to QApplication::focusWidget(), which is set only while a window of the
    // application is active.
    void focusGrid() const
    {
        grid->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(grid));
    }
    // Keys go to whatever has the focus, as the window system sends them:
    // a press that opens an editor moves the focus, and the release goes to
    // the editor's widget.
    void key(Qt::Key key) const
    {
        // When nothing has the focus, the key goes to the grid itself.
        auto focused = [this] { return QApplication::focusWidget() ? QApplication::focusWidget() : grid.data(); };
        QTest::keyPress(focused(), key);
        QTest::keyRelease(focused(), key);
    }

    std::unique_ptr<QStandardItemModel> model;
    // Tests read this pointer to learn whether a handler has deleted the grid.
    QPointer<Grid> grid;
    // The view belongs to the grid and is not tracked, so it must not be used once the grid
    // pointer has turned null.
    GridTableView *view = nullptr;
    // Collects the description of each data error; tests that expect none check that it is empty.
    QStringList errors;
};

// Auto-tristate items holding a check state, as a host makes them.
std::unique_ptr<QStandardItemModel> makeTristateModel(const QList<Qt::CheckState> &states)
{
    // makeModel() has written every cell, so item() finds an existing item in each row. The check
    // state goes under Qt::CheckStateRole and leaves the Booleans under the display role as they
    // were, so a test has to read the role that its column uses.
    auto model = makeModel(int(states.size()));
    for (int r = 0; r < states.size(); ++r) {
        QStandardItem *item = model->item(r, 0);
        item->setAutoTristate(true);
        item->setCheckable(true);
        item->setCheckState(states.at(r));
    }
    return model;
}

// A host's delegate: spin boxes for numbers, and a record of what it was
// asked to paint and which events reached it.
class RecordingDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The record lists only grow; a test that cares about one gesture clears them first.
    QStringList painted;
    // The real model's index for each painted cell, as answered under QueryIndexRole.
    QList<QModelIndex> queried;
    QList<QEvent::Type> events;
    // Painting is still recorded when this is set, but nothing is drawn.
    bool paintNothing = false;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // A QSpinBox starts with the range 0 to 99, which would turn 345 into 99 and -5 into 0.
        // The wider range lets the tests' values through unchanged.
        auto *spin = new QSpinBox(parent);
        spin->setRange(-1000, 1000);
        return spin;
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // paint() is const in the delegate interface, so recording has to cast that away.
        auto *self = const_cast<RecordingDelegate *>(this);
        self->painted << index.data(Qt::DisplayRole).toString();
        // The index handed to paint() belongs to the adapter's own model, not to the test's. The
        // role leads back to the real cell.
        self->queried << index.data(Zarvel::QueryIndexRole).toModelIndex();
        if (!paintNothing)
            QStyledItemDelegate::paint(painter, option, index);
    }
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override
    {
        // The event is recorded before the base class handles it, and the base class's answer is
        // returned, so recording does not alter what the grid sees.
        events << event->type();
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
};

// Gives the column a delegate adapter, as a host does.
GridDelegateAdapterEditorRepository *adapt(GridTableView *view, GridColumn *column, QAbstractItemDelegate *delegate)
{
    // The repository is tied to the view and the column's binding before the column gets it, and
    // the layout is then updated so that the cells take their editors from it. The delegate stays
    // with the caller: most tests keep it on the stack, declared after the fixture, so it is
    // destroyed before the grid that still refers to it.
    auto *repository = new GridDelegateAdapterEditorRepository;
    repository->initialize(view, column->dataBinding());
    repository->setDelegate(delegate);
    column->setEditorRepository(repository);
    view->layout()->update();
    return repository;
}

// Counts the pixels that differ from the background in any way. The rectangle must lie inside the
// image. QRect's bottom and right edges are inclusive, hence the <= in both loops.
int inkPixels(const QImage &image, const QRect &rect, QRgb background)
{
    int ink = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ink += image.pixel(x, y) != background ? 1 : 0;
    return ink;
}

// Adds the differences of the three channels and ignores alpha, giving 0 to 765. For example,
// (200, 10, 10) and (190, 20, 14) are 10 + 10 + 4 = 24 apart, which share() still counts as near.
int colorDistance(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
}

// How much of the rectangle is within a small distance of the colour.
double share(const QImage &image, const QRect &rect, const QColor &color)
{
    int near = 0;
    int all = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            ++all;
            near += colorDistance(image.pixel(x, y), color.rgb()) <= 24 ? 1 : 0;
        }
    }
    // An empty rectangle, such as that of a missing cell, gives 0.0 instead of a division by zero.
    // Such a cell then fails any check for a minimum share.
    return all ? double(near) / all : 0.0;
}
} // namespace

// Most tests build a Fixture, act on a cell through clicks, keys or its embedded widget, and
// compare the widget, the view's editing state and the model. An edit is expected to stay in the
// editor until it is posted. The later tests delete rows, delegates, editors or the whole grid
// while an edit or a signal is still in progress.
class tst_GridWidgetEditors : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row.
    void init() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }
    void repositoriesByValue_data();
    void repositoriesByValue();
    void checkStateShown_data();
    void checkStateShown();
    void toggleThroughGrid_data();
    void toggleThroughGrid();
    void clickOutsideEditModeIsUndone();
    void checkBoxText();
    void styleSheetReachesCellBoxes_data();
    void styleSheetReachesCellBoxes();
    void typingStartsEditing_data();
    void typingStartsEditing();
    void colourText_data();
    void colourText();
    void colourCellsShowTheirValue();
    void pickPostsColour_data();
    void pickPostsColour();
    void fakeModelMirrorsTheCell();
    void delegateRoundTrip();
    void delegateCloseIsQueuedAndOwnOnly();
    void delegateSeesPressAndRelease();
    void delegateErrorText();
    void delegateDeletedByHost();
    void rowRemovedWhileEditing_data();
    void rowRemovedWhileEditing();
    void toggleReceiverRemovesRow();
    void postedToggleReceiverDeletesGrid_data();
    void postedToggleReceiverDeletesGrid();
    void colourEditorDroppedWhileDialogOpen();
};

// The value and the auto-tristate flag go in; the editor kind, the role the column reads and the
// three-state switch are expected out. Only a Boolean with the flag moves the column to
// Qt::CheckStateRole.
void tst_GridWidgetEditors::repositoriesByValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("autoTristate");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("displayRole");
    QTest::addColumn<bool>("tristate");
    QTest::newRow("bool") << QVariant(true) << false << "check" << int(Qt::DisplayRole) << false;
    QTest::newRow("bool auto-tristate") << QVariant(true) << true << "check" << int(Qt::CheckStateRole) << true;
    QTest::newRow("colour") << QVariant(QColor(Qt::red)) << false << "colour" << int(Qt::DisplayRole) << false;
    QTest::newRow("text") << QVariant(QStringLiteral("x")) << false << "text" << int(Qt::DisplayRole) << false;
    // The three-state switch belongs to check boxes only.
    QTest::newRow("text auto-tristate") << QVariant(QStringLiteral("x")) << true << "text" << int(Qt::DisplayRole)
                                        << false;
}

// The column settles on a repository when the model is bound, so the grid need not be shown. Both
// rows hold the same value, so the first one is typical of the column.
void tst_GridWidgetEditors::repositoriesByValue()
{
    QFETCH(QVariant, value);
    QFETCH(bool, autoTristate);
    QFETCH(QString, kind);
    QFETCH(int, displayRole);
    QFETCH(bool, tristate);
    auto model = std::make_unique<QStandardItemModel>(2, 1);
    for (int r = 0; r < 2; ++r) {
        auto *item = new QStandardItem;
        item->setData(value, Qt::DisplayRole);
        item->setAutoTristate(autoTristate);
        model->setItem(r, 0, item);
    }
    Fixture f(std::move(model), false);
    GridColumn *column = f.column(0);
    GridEditorRepository *repository = column->editorRepository();
    QVERIFY(repository);
    auto *check = qobject_cast<GridCheckBoxEditorRepository *>(repository);
    // "text" is what remains when the repository is none of the three known kinds, so it is not a
    // positive test for a text editor.
    const QString made = check ? QStringLiteral("check")
        : dynamic_cast<GridColorEditorRepository *>(repository) ? QStringLiteral("colour")
        : qobject_cast<GridDelegateAdapterEditorRepository *>(repository) ? QStringLiteral("adapter")
                                                                          : QStringLiteral("text");
    QCOMPARE(made, kind);
    QCOMPARE(int(column->dataBinding()->displayRole()), displayRole);
    // The display role is paired with Qt::EditRole, while any other role serves for both: a
    // check-state column reads and writes Qt::CheckStateRole.
    QCOMPARE(int(column->dataBinding()->editRole()), displayRole == Qt::DisplayRole ? int(Qt::EditRole) : displayRole);
    if (check)
        QCOMPARE(check->isTristate(), tristate);
    // Each kind's editor is the one its cells get.
    std::unique_ptr<GridEditor> editor(repository->createEditor());
    if (kind == u"check")
        QVERIFY(qobject_cast<GridCheckBoxEditor *>(editor.get()));
    else if (kind == u"colour")
        QVERIFY(qobject_cast<GridColorEditor *>(editor.get()));
}

// With two states the value counts as a Boolean, so 2 and "yes" are checked while "false" is not.
// With three states it counts as a number: 0, 1 and 2 are the Qt::CheckState values, and anything
// else, such as 5 or -1, shows as unchecked.
void tst_GridWidgetEditors::checkStateShown_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("tristate");
    QTest::addColumn<Qt::CheckState>("shown");
    QTest::newRow("true") << QVariant(true) << false << Qt::Checked;
    QTest::newRow("false") << QVariant(false) << false << Qt::Unchecked;
    QTest::newRow("text yes") << QVariant(QStringLiteral("yes")) << false << Qt::Checked;
    QTest::newRow("text false") << QVariant(QStringLiteral("false")) << false << Qt::Unchecked;
    QTest::newRow("2 two-state") << QVariant(2) << false << Qt::Checked;
    QTest::newRow("0 tristate") << QVariant(0) << true << Qt::Unchecked;
    QTest::newRow("1 tristate") << QVariant(1) << true << Qt::PartiallyChecked;
    QTest::newRow("2 tristate") << QVariant(2) << true << Qt::Checked;
    QTest::newRow("5 tristate") << QVariant(5) << true << Qt::Unchecked;
    QTest::newRow("-1 tristate") << QVariant(-1) << true << Qt::Unchecked;
    // True converts to 1, and 1 is Qt::PartiallyChecked, so the same value that is checked with
    // two states is only partly checked with three.
    QTest::newRow("true tristate") << QVariant(true) << true << Qt::PartiallyChecked;
}

void tst_GridWidgetEditors::checkStateShown()
{
    QFETCH(QVariant, value);
    QFETCH(bool, tristate);
    QFETCH(Qt::CheckState, shown);
    // The column chose a check box by its first value; this row holds the
    // value under test.
    auto model = makeModel(3);
    model->setData(model->index(1, 0), value);
    Fixture f(std::move(model));
    auto *repository = qobject_cast<GridCheckBoxEditorRepository *>(f.column(0)->editorRepository());
    QVERIFY(repository);
    // The switch is set on the repository after the cells may already have their boxes, so the
    // layout is updated to carry it to them.
    repository->setTristate(tristate);
    f.view->layout()->update();
    // The cell embeds its box as soon as it is shown, not only while edited.
    QTRY_VERIFY(f.checkBox(1));
    QTRY_VERIFY(f.checkBox(1)->isVisible());
    QCOMPARE(f.checkBox(1)->isTristate(), tristate);
    QCOMPARE(f.checkBox(1)->checkState(), shown);
    QVERIFY(!f.view->isEditing());
    // Showing a value must not write it back in a tidier form: a 5 that shows as unchecked stays 5
    // in the model.
    QCOMPARE(f.model->data(f.model->index(1, 0)), value);
}

// A gesture is a list of steps separated by spaces and ends in "return", which posts the edit, or
// "escape", which drops it. The last column is what the model must hold afterwards, so the escape
// rows expect the starting value.
void tst_GridWidgetEditors::toggleThroughGrid_data()
{
    QTest::addColumn<bool>("tristate");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QVariant>("posted");
    // Row 1 starts unchecked (false, or Qt::Unchecked with auto tristate).
    QTest::newRow("click unfocused") << false << "click return" << QVariant(true);
    QTest::newRow("click focused") << false << "focus click return" << QVariant(true);
    QTest::newRow("space") << false << "focus space return" << QVariant(true);
    QTest::newRow("two clicks") << false << "click click return" << QVariant(false);
    QTest::newRow("click, escape") << false << "click escape" << QVariant(false);
    // Each click moves one state on, from unchecked to partially checked to checked and round
    // again: one click posts 1, two post 2 and three post 0.
    QTest::newRow("tristate click") << true << "click return" << QVariant(int(Qt::PartiallyChecked));
    QTest::newRow("tristate two clicks") << true << "click click return" << QVariant(int(Qt::Checked));
    QTest::newRow("tristate three clicks") << true << "click click click return" << QVariant(int(Qt::Unchecked));
    QTest::newRow("tristate space") << true << "focus space return" << QVariant(int(Qt::PartiallyChecked));
    QTest::newRow("tristate click, escape") << true << "click escape" << QVariant(int(Qt::Unchecked));
}

// Plays the steps on row 1 of column 0. One click is enough both to open the editor and to toggle
// the box, so "click return" already posts a change.
void tst_GridWidgetEditors::toggleThroughGrid()
{
    QFETCH(bool, tristate);
    QFETCH(QString, gesture);
    QFETCH(QVariant, posted);
    auto model = tristate ? makeTristateModel({ Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked })
                          : makeModel(4);
    Fixture f(std::move(model));
    f.focusGrid();
    // Auto-tristate columns keep their value under the check-state role, so both the starting
    // value and the result are read from there.
    const int role = tristate ? Qt::CheckStateRole : Qt::DisplayRole;
    const QVariant before = f.model->data(f.model->index(1, 0), role);
    for (const QString &step : gesture.split(u' ')) {
        if (step == u"click") {
            f.click(1, 0);
        } else if (step == u"focus") {
            // Clicking the text cell next to the box gives the grid the focus without toggling
            // anything; the focus is then moved to the check cell by call.
            f.click(1, 1);
            QVERIFY(f.view->setCellFocus(1, 0));
        } else if (step == u"space") {
            f.key(Qt::Key_Space);
        } else {
            // Only "return" and "escape" come here. Whatever steps came before, the editor must be
            // open by now.
            QVERIFY(f.view->isEditing());
            // Nothing reaches the model before the edit is posted.
            QCOMPARE(f.model->data(f.model->index(1, 0), role), before);
            f.key(step == u"return" ? Qt::Key_Return : Qt::Key_Escape);
        }
    }
    QVERIFY(!f.view->isEditing());
    // Comparing as integers serves both kinds of row: true becomes 1, and a check state is its own
    // number.
    QCOMPARE(f.model->data(f.model->index(1, 0), role).toInt(), posted.toInt());
    // The box shows what the model now holds.
    QCOMPARE(f.checkBox(1)->checkState(),
             tristate ? Qt::CheckState(posted.toInt()) : (posted.toBool() ? Qt::Checked : Qt::Unchecked));
    // The other rows kept their values.
    QCOMPARE(f.model->data(f.model->index(0, 0), role).toInt(), tristate ? int(Qt::Checked) : 1);
    QVERIFY(f.errors.isEmpty());
}

void tst_GridWidgetEditors::clickOutsideEditModeIsUndone()
{
    Fixture f;
    QTRY_VERIFY(f.checkBox(0));
    GridCheckBox *box = f.checkBox(0);
    QCOMPARE(box->checkState(), Qt::Checked);
    QVERIFY(!f.view->isEditing());
    // A click that reaches the box without the view opening its editor.
    box->click();
    // The box toggled on the click, so being checked again means that the editor put the cell's
    // value back. Without that, the box would show a value the model does not have.
    QCOMPARE(box->checkState(), Qt::Checked);
    QCOMPARE(f.model->data(f.model->index(0, 0)), QVariant(true));
    // No change may be left waiting either, or a later edit of this cell could post it.
    QVERIFY(!f.cell(0, 0)->editor()->isContextModified());
}

// The text comes from the repository alone, so nothing has to be shown. The number 0 reads as
// "false", the same as the Boolean.
void tst_GridWidgetEditors::checkBoxText()
{
    Fixture f(makeModel(), false);
    GridEditorRepository *repository = f.column(0)->editorRepository();
    QCOMPARE(repository->valueToText(QVariant(true)), QStringLiteral("true"));
    QCOMPARE(repository->valueToText(QVariant(0)), QStringLiteral("false"));
    // The host's text wins.
    QObject::connect(f.view, &GridViewBase::editorValueToText, f.view, [](EditorValueToTextEventArgs *args) {
        args->setText(args->value().toBool() ? QStringLiteral("yes") : QStringLiteral("no"));
        // Marking the event as handled goes with setting the text; the repository then returns the
        // host's "yes" in place of its own "true".
        args->setHandled(true);
    });
    QCOMPARE(repository->valueToText(QVariant(true)), QStringLiteral("yes"));
}

// Each rule gives the indicator a different size, so the measured height tells which rule took
// effect.
void tst_GridWidgetEditors::styleSheetReachesCellBoxes_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("radio");
    QTest::addColumn<int>("indicator");
    QTest::newRow("row check box") << "GridRowCheckBox::indicator { width: 30px; height: 30px; }" << false << 30;
    // The row check box is a grid check box: a rule for every grid check
    // box reaches the one they all measure with.
    QTest::newRow("grid check box") << "GridCheckBox::indicator { width: 26px; height: 26px; }" << false << 26;
    QTest::newRow("row radio button") << "GridRowRadioButton::indicator { width: 12px; height: 12px; }" << true << 12;
}

// The sheet is set on the grid, not on a box, so the size has to reach the cell's box by way of
// the widgets the rules name.
void tst_GridWidgetEditors::styleSheetReachesCellBoxes()
{
    QFETCH(QString, sheet);
    QFETCH(bool, radio);
    QFETCH(int, indicator);
    Fixture f;
    f.grid->setStyleSheet(sheet);
    auto *repository = qobject_cast<GridCheckBoxEditorRepository *>(f.column(0)->editorRepository());
    repository->setAppearance(radio ? GridCheckBox::RadioButtonAppearance : GridCheckBox::CheckBoxAppearance);
    QTRY_VERIFY(f.checkBox(1));
    GridCheckBox *box = f.checkBox(1);
    QCOMPARE(box->appearance(), radio ? GridCheckBox::RadioButtonAppearance : GridCheckBox::CheckBoxAppearance);
    QStyleOptionButton option;
    option.initFrom(box);
    // The style may add its spacing to the width; the height is the
    // indicator's alone.
    const QSize check = box->checkSizeHint(option);
    // One pixel is added to the indicator, so a 30 pixel indicator gives a height of 31.
    QCOMPARE(check.height(), indicator + 1);
    QVERIFY(check.width() > indicator);
    // The box takes its own size hint from the same measurement, so the two cannot drift apart.
    QCOMPARE(box->sizeHint(), check);
}

// The text of the key event matters as well as the key: an empty text and a control character open
// nothing, while any printable character does. Control with Space carries a text and still must
// not open the editor.
void tst_GridWidgetEditors::typingStartsEditing_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("opens");
    const int none = Qt::NoModifier;
    QTest::newRow("letter on text") << 1 << int(Qt::Key_A) << none << "a" << true;
    QTest::newRow("digit on text") << 1 << int(Qt::Key_7) << none << "7" << true;
    QTest::newRow("punctuation on text") << 1 << int(Qt::Key_Comma) << none << "," << true;
    // U+00A0 is not an ordinary space but does count as a character that can be typed.
    QTest::newRow("no-break space on text") << 1 << int(Qt::Key_nobreakspace) << none << "\u00a0" << true;
    QTest::newRow("space on check") << 0 << int(Qt::Key_Space) << none << " " << true;
    QTest::newRow("shift space on check") << 0 << int(Qt::Key_Space) << int(Qt::ShiftModifier) << " " << true;
    // Control with Space selects instead.
    QTest::newRow("control space on check") << 0 << int(Qt::Key_Space) << int(Qt::ControlModifier) << " " << false;
    QTest::newRow("no text") << 1 << int(Qt::Key_F5) << none << "" << false;
    QTest::newRow("control character") << 1 << int(Qt::Key_Backspace) << none << "\b" << false;
}

// Sends one key press to a focused cell that is not being edited, and checks whether an editor
// opens.
void tst_GridWidgetEditors::typingStartsEditing()
{
    QFETCH(int, column);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, opens);
    Fixture f;
    f.focusGrid();
    // The text column opens on every key press, without eating it.
    f.column(1)->editorRepository()->setEditorActivationPolicy(GridEditor::ActivateByKeyPress);
    // Setting the focus by call must not open an editor by itself, or the key press would prove
    // nothing.
    QVERIFY(f.view->setCellFocus(2, column));
    QVERIFY(!f.view->isEditing());
    // The event is built by hand so that each row chooses key, modifiers and text independently of
    // one another.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    // sendEvent() returns after the event has been handled, so the editing state can be read on
    // the next line.
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QCOMPARE(f.view->isEditing(), opens);
    if (opens && column == 1) {
        // Without eating, the key only opens the editor.
        auto *line = qobject_cast<QLineEdit *>(f.cellWidget(2, 1));
        QVERIFY(line);
        QCOMPARE(line->text(), QStringLiteral("row 2"));
    }
}

// Colours are written as #rrggbb. Alpha has no place in that form, so (1, 2, 3, 4) becomes
// #010203. A colour name held as text is resolved first, and a missing value reads as black.
void tst_GridWidgetEditors::colourText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("red") << QVariant(QColor(255, 0, 0)) << "#ff0000";
    QTest::newRow("alpha dropped") << QVariant(QColor(1, 2, 3, 4)) << "#010203";
    QTest::newRow("named text") << QVariant(QStringLiteral("lime")) << "#00ff00";
    QTest::newRow("no value") << QVariant() << "#000000";
}

void tst_GridWidgetEditors::colourText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    // The conversion needs neither a view nor a binding, so the repository is used without
    // initialize().
    GridColorEditorRepository repository;
    QCOMPARE(repository.valueToText(value), text);
}

// Checks the colour cells twice: by asking the embedded button, and by counting pixels in a
// picture of the grid.
void tst_GridWidgetEditors::colourCellsShowTheirValue()
{
    auto model = makeModel(4);
    // A brush in a colour column shows as that brush.
    model->setData(model->index(3, 2), QBrush(QColor(0, 0, 255)));
    Fixture f(std::move(model));
    QTRY_VERIFY(f.cellWidget(1, 2));
    QTRY_VERIFY(f.cellWidget(3, 2));
    QVERIFY(!f.view->isEditing());
    auto *button = qobject_cast<ColorPickerButton *>(f.cellWidget(1, 2));
    QVERIFY(button);
    QCOMPARE(button->color(), f.model->data(f.model->index(1, 2)).value<QColor>());
    // On screen, most of each cell is its colour.
    const QImage shot = f.grid->grab().toImage();
    // Cell rectangles are relative to the viewport but the picture is of the whole grid, so they
    // are shifted by the viewport's position in it.
    const QPoint offset = f.viewport()->mapTo(f.grid, QPoint(0, 0));
    for (int row : { 0, 1, 2 }) {
        const QColor color = f.model->data(f.model->index(row, 2)).value<QColor>();
        // Three pixels are cut off each side, so that lines and frames at the cell's edge do not
        // count against its colour.
        const QRect rect = f.cellRect(row, 2).translated(offset).adjusted(3, 3, -3, -3);
        QVERIFY2(share(shot, rect, color) > 0.4, qPrintable(QString::number(row)));
    }
    QVERIFY(share(shot, f.cellRect(3, 2).translated(offset).adjusted(3, 3, -3, -3), QColor(0, 0, 255)) > 0.4);
    // The counter-check: the text cell of the same row has almost none of the colour, so a high
    // share really comes from the colour cell.
    QVERIFY(share(shot, f.cellRect(1, 1).translated(offset).adjusted(3, 3, -3, -3),
                  f.model->data(f.model->index(1, 2)).value<QColor>())
            < 0.05);
}

// The same colour is stored once as a QColor and once as a QBrush; either way the post must leave
// a QColor behind.
void tst_GridWidgetEditors::pickPostsColour_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("colour") << QVariant(QColor(200, 10, 10));
    QTest::newRow("brush") << QVariant(QBrush(QColor(200, 10, 10)));
}

void tst_GridWidgetEditors::pickPostsColour()
{
    QFETCH(QVariant, stored);
    auto model = makeModel(3);
    // Every row is overwritten, the first included, because the column chooses its editor by the
    // first value.
    for (int r = 0; r < 3; ++r)
        model->setData(model->index(r, 2), stored);
    Fixture f(std::move(model));
    f.focusGrid();
    GridColumn *column = f.column(2);
    if (stored.metaType() != QMetaType::fromType<QColor>()) {
        // Brushes edit as text unless the host asks for the colour kind.
        auto *repository = new GridColorEditorRepository;
        // As in adapt(), the repository is initialised before the column receives it, and the
        // layout is updated last.
        repository->initialize(f.view, column->dataBinding());
        column->setEditorRepository(repository);
        f.view->layout()->update();
    }
    QVERIFY(f.view->setCellFocus(1, 2));
    QTRY_VERIFY(f.cellWidget(1, 2));
    auto *button = qobject_cast<ColorPickerButton *>(f.cellWidget(1, 2));
    QVERIFY(button);
    QCOMPARE(button->brush().color(), QColor(200, 10, 10));
    // What the colour dialog's choice does, without running the dialog.
    const QColor picked(12, 34, 56);
    // Does both things in the dialog's order: the button takes the colour first, then announces
    // the selection.
    auto pick = [&] {
        button->setColor(picked);
        Q_EMIT button->colorSelected(picked);
    };
    // A pick without an open editor (a read-only cell) is undone.
    pick();
    // The button already held the new colour when the signal came, so showing the old one again
    // means that the editor restored the cell's value.
    QCOMPARE(button->brush().color(), QColor(200, 10, 10));
    QVERIFY(!f.view->isEditing());
    QVERIFY(f.view->showEditor(GridEditor::ActivateByEnter));
    // Opening the editor keeps the widget that the cell already shows, so the pointer taken
    // earlier stays good for the second pick.
    QCOMPARE(f.cellWidget(1, 2), button);
    pick();
    QVERIFY(f.view->isEditing());
    // The pick is only pending here; closeEditor() is what writes it.
    QCOMPARE(f.model->data(f.model->index(1, 2)), stored);
    QVERIFY(f.view->closeEditor());
    const QVariant posted = f.model->data(f.model->index(1, 2));
    // The type is checked as well as the colour: in the brush row, the stored QBrush is replaced
    // by a plain QColor.
    QCOMPARE(posted.metaType(), QMetaType::fromType<QColor>());
    QCOMPARE(posted.value<QColor>(), picked);
    QCOMPARE(f.model->data(f.model->index(2, 2)), stored);
    QCOMPARE(button->brush(), QBrush(picked));
}

void tst_GridWidgetEditors::fakeModelMirrorsTheCell()
{
    auto model = std::make_unique<QStandardItemModel>(10, 4);
    // Every cell has its own number, so an answer taken from the wrong cell would show. The cell
    // under test holds 2 * 10 + 3 = 23.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 4; ++c)
            model->setData(model->index(r, c), r * 10 + c);
    // These two cells get unusual flags, so that flags copied from the shown cell could not pass
    // for those of the asked position.
    model->item(2, 1)->setEditable(false);
    model->item(7, 0)->setCheckable(true);
    model->setHeaderData(3, Qt::Horizontal, QStringLiteral("Fourth"));
    Fixture f(std::move(model));
    RecordingDelegate delegate;
    // No cell holds -7, so reading it can only mean that the default was used.
    adapt(f.view, f.column(3), &delegate)->setDefaultValue(QVariant(-7), Qt::EditRole);
    QTRY_VERIFY(f.cell(2, 3) && f.cell(2, 3)->editor());
    auto *editor = qobject_cast<GridDelegateAdapterEditor *>(f.cell(2, 3)->editor());
    QVERIFY(editor);
    QAbstractItemModel *fake = editor->model();
    const QAbstractItemModel *real = f.model.get();

    QCOMPARE(fake->rowCount(), 10);
    QCOMPARE(fake->columnCount(), 4);
    QVERIFY(fake->index(9, 3).isValid());
    // The points are used as pairs: x is the row and y the column. They lie just beyond each of
    // the four edges.
    for (const QPoint &outside : { QPoint(10, 0), QPoint(0, 4), QPoint(-1, 0), QPoint(0, -1) })
        QVERIFY2(!fake->index(outside.x(), outside.y()).isValid(), qPrintable(QStringLiteral("%1,%2").arg(outside.x()).arg(outside.y())));
    const QModelIndex valid = fake->index(4, 1);
    QVERIFY(!fake->index(0, 0, valid).isValid());
    // The model is flat. For a valid parent it answers -1, not 0, so code that calls it should not
    // test for exactly zero children.
    QCOMPARE(fake->rowCount(valid), -1);
    QCOMPARE(fake->columnCount(valid), -1);
    QVERIFY(!fake->parent(valid).isValid());
    QCOMPARE(editor->modelIndex(), fake->index(2, 3));
    QCOMPARE(fake->headerData(3, Qt::Horizontal), real->headerData(3, Qt::Horizontal));

    // Every index answers the cell's own value; flags are those of the
    // real position.
    for (int r = 0; r < 10; ++r) {
        // All forty positions must answer 23, while the flags are looked up at the position asked
        // for.
        for (int c = 0; c < 4; ++c) {
            const QModelIndex index = fake->index(r, c);
            QCOMPARE(index.data(Qt::DisplayRole), real->index(2, 3).data());
            QCOMPARE(index.data(Zarvel::QueryIndexRole).toModelIndex(), real->index(2, 3));
            QCOMPARE(fake->flags(index), real->flags(real->index(r, c)));
        }
    }
    QVERIFY(!fake->flags(fake->index(2, 1)).testFlag(Qt::ItemIsEditable));
    QVERIFY(fake->flags(fake->index(7, 0)).testFlag(Qt::ItemIsUserCheckable));
    QVERIFY(!fake->index(3, 3).data(Qt::DecorationRole).isValid());
    QVERIFY(fake->index(3, 3).data(Qt::BackgroundRole).canConvert<QColor>());

    // Outside edit mode there is no editing value: the default stands in.
    QCOMPARE(fake->index(0, 0).data(Qt::EditRole), QVariant(-7));
    // The return value tells whether the role is accepted, not whether anything changed: the
    // display role reports success, yet the index goes on answering 23. The decoration role and an
    // invalid index are refused.
    QVERIFY(fake->setData(fake->index(0, 0), 999, Qt::DisplayRole));
    QCOMPARE(fake->index(0, 0).data(Qt::DisplayRole), real->index(2, 3).data());
    QVERIFY(!fake->setData(fake->index(0, 0), 999, Qt::DecorationRole));
    QVERIFY(!fake->setData(QModelIndex(), 999, Qt::EditRole));
    QVERIFY(!editor->isContextModified());
    QCOMPARE(real->index(2, 3).data(), QVariant(23));
    QVERIFY(f.errors.isEmpty());
}

// Follows one edit from start to end: the delegate paints the cell, its spin box opens on the
// value, typing changes only the pending value, and Return writes it to the model.
void tst_GridWidgetEditors::delegateRoundTrip()
{
    Fixture f;
    f.focusGrid();
    RecordingDelegate delegate;
    adapt(f.view, f.column(3), &delegate);
    // The delegate paints the cells with their values.
    f.grid->grab();
    // Row 2 of the number column holds 10 * 2, so "20" shows that the delegate was given that
    // cell's text.
    QTRY_VERIFY(delegate.painted.contains(QStringLiteral("20")));
    QVERIFY(delegate.queried.contains(f.model->index(2, 3)));

    QVERIFY(f.view->setCellFocus(2, 3));
    f.click(2, 3);
    QVERIFY(f.view->isEditing());
    auto *spin = qobject_cast<QSpinBox *>(f.cellWidget(2, 3));
    QVERIFY(spin);
    // The widget opens on the cell's value, not on a default.
    QCOMPARE(spin->value(), 20);
    // The focus may reach the spin box a little later than the editor opens, so the test waits for
    // it before typing.
    QTRY_COMPARE(QApplication::focusWidget(), spin);
    // With everything selected, the typed digits replace the 20 and do not join it.
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("345"));
    QCOMPARE(spin->value(), 345);
    auto *editor = qobject_cast<GridDelegateAdapterEditor *>(f.cell(2, 3)->editor());
    QVERIFY(editor);
    // Display still reads the shown value, edit the one being typed.
    QCOMPARE(editor->model()->index(0, 0).data(Qt::DisplayRole), QVariant(20));
    // While the cell is being edited, the two roles part: display stays at 20 and edit gives 345.
    // The real model still has 20.
    QCOMPARE(editor->model()->index(0, 0).data(Qt::EditRole), QVariant(345));
    QCOMPARE(f.model->data(f.model->index(2, 3)), QVariant(20));

    f.key(Qt::Key_Return);
    QVERIFY(!f.view->isEditing());
    QCOMPARE(f.model->data(f.model->index(2, 3)), QVariant(345));
    QCOMPARE(f.model->data(f.model->index(3, 3)), QVariant(30));
    QVERIFY(f.errors.isEmpty());
}

// The adapter listens to the delegate's commit and close signals. It must act on them only for the
// widget of the edit now open, and must leave the closing itself to the event loop.
void tst_GridWidgetEditors::delegateCloseIsQueuedAndOwnOnly()
{
    Fixture f;
    f.focusGrid();
    RecordingDelegate delegate;
    adapt(f.view, f.column(3), &delegate);
    QVERIFY(f.view->setCellFocus(1, 3));
    QVERIFY(f.view->showEditor(GridEditor::ActivateByEnter));
    QPointer<QSpinBox> first = qobject_cast<QSpinBox *>(f.cellWidget(1, 3));
    QVERIFY(first);
    first->setValue(77);
    // The delegate's own commit and close, as its key handling sends them.
    Q_EMIT delegate.commitData(first);
    Q_EMIT delegate.closeEditor(first);
    // The close has been asked for but is not carried out inside the signal, so whoever emitted it
    // can still use the widget when the emit returns.
    QVERIFY(f.view->isEditing());
    QTRY_VERIFY(!f.view->isEditing());
    // The commit came before the close, so 77 is in the model when the edit ends.
    QCOMPARE(f.model->data(f.model->index(1, 3)), QVariant(77));

    // A late close from an earlier edit, or one for a widget the grid did
    // not make, leaves the edit open now.
    QVERIFY(f.view->setCellFocus(3, 3));
    QVERIFY(f.view->showEditor(GridEditor::ActivateByEnter));
    QVERIFY(f.cellWidget(3, 3));
    // A spin box of the right type that no cell of the grid uses, so only its identity can give it
    // away.
    QSpinBox foreign;
    Q_EMIT delegate.closeEditor(&foreign);
    Q_EMIT delegate.commitData(&foreign);
    // A close is queued, so the test has to let the event loop run before it can say that none
    // arrived.
    QTest::qWait(20);
    QVERIFY(f.view->isEditing());
    QVERIFY(!f.cell(3, 3)->editor()->isContextModified());

    // Without the delegate nothing it sends arrives.
    auto *repository = qobject_cast<GridDelegateAdapterEditorRepository *>(f.column(3)->editorRepository());
    // Taking the delegate away must cut its signals off without ending the edit that is open.
    repository->setDelegate(nullptr);
    Q_EMIT delegate.closeEditor(f.cellWidget(3, 3));
    QTest::qWait(20);
    QVERIFY(f.view->isEditing());
    QVERIFY(f.errors.isEmpty());
}

// One click must reach the delegate as exactly one press and one release, although the cell's
// editor may also open during that click.
void tst_GridWidgetEditors::delegateSeesPressAndRelease()
{
    Fixture f;
    RecordingDelegate delegate;
    adapt(f.view, f.column(3), &delegate);
    QTRY_VERIFY(f.cell(1, 3) && f.cell(1, 3)->editor());
    // Drops whatever arrived while the grid was being shown, so the list holds this click alone.
    delegate.events.clear();
    f.click(1, 3);
    QList<QEvent::Type> buttons;
    for (QEvent::Type type : std::as_const(delegate.events)) {
        // Other events, such as moves, are left out of the comparison. Double clicks are kept in,
        // so that an unwanted one would make it fail.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
            || type == QEvent::MouseButtonDblClick)
            buttons << type;
    }
    QCOMPARE(buttons, QList<QEvent::Type>({ QEvent::MouseButtonPress, QEvent::MouseButtonRelease }));
}

// Draws the cell's editor straight into a picture. The delegate draws nothing, so the first
// picture shows that the adapter adds no ink of its own, and the second that a text appears once
// the delegate is gone.
void tst_GridWidgetEditors::delegateErrorText()
{
    Fixture f;
    RecordingDelegate delegate;
    delegate.paintNothing = true;
    GridDelegateAdapterEditorRepository *repository = adapt(f.view, f.column(3), &delegate);
    QTRY_VERIFY(f.cell(1, 3) && f.cell(1, 3)->editor());
    auto *editor = static_cast<GridEditorBase *>(f.cell(1, 3)->editor());
    auto paint = [&] {
        // The format has no transparency, so untouched pixels equal the opaque white that
        // inkPixels() compares with.
        QImage image(200, 24, QImage::Format_RGB32);
        image.fill(Qt::white);
        GridEditorStyleOption option;
        option.rect = image.rect();
        option.state = QStyle::State_Enabled | QStyle::State_Active;
        option.palette = QApplication::palette();
        option.font = QApplication::font();
        // The metrics are taken from the font set just above, so the text is measured with the
        // font that draws it.
        option.fontMetrics = QFontMetrics(option.font);
        QPainter painter(&image);
        editor->paintEvent(painter, option);
        // Painting is ended before the pixels are read.
        painter.end();
        return inkPixels(image, image.rect(), qRgb(255, 255, 255));
    };
    QCOMPARE(paint(), 0);
    repository->setDelegate(nullptr);
    QVERIFY(paint() > 20);
}

// The host may delete its delegate at any time. The repository must notice this by itself, first
// while the delegate only paints and then while its widget is editing.
void tst_GridWidgetEditors::delegateDeletedByHost()
{
    Fixture f;
    f.focusGrid();
    auto *delegate = new RecordingDelegate;
    adapt(f.view, f.column(3), delegate);
    f.grid->grab();
    QTRY_VERIFY(!delegate->painted.isEmpty());
    // Deleted while the grid shows it: the cells fall back to the error text.
    delete delegate;
    f.grid->grab();
    QCOMPARE(qobject_cast<GridDelegateAdapterEditorRepository *>(f.column(3)->editorRepository())->getDelegate(),
             nullptr);

    // Deleted while its widget edits a cell: the edit ends without a write.
    delegate = new RecordingDelegate;
    qobject_cast<GridDelegateAdapterEditorRepository *>(f.column(3)->editorRepository())->setDelegate(delegate);
    QVERIFY(f.view->setCellFocus(2, 3));
    QVERIFY(f.view->showEditor(GridEditor::ActivateByEnter));
    QPointer<QSpinBox> spin = qobject_cast<QSpinBox *>(f.cellWidget(2, 3));
    QVERIFY(spin);
    delete delegate;
    // The widget outlives its delegate and can still be changed, but with the delegate gone
    // nothing can carry the 5 into the model.
    spin->setValue(5);
    f.grid->grab();
    // Closing still succeeds, although there is nothing to post; the cell keeps 20.
    QVERIFY(f.view->closeEditor());
    QCOMPARE(f.model->data(f.model->index(2, 3)), QVariant(20));
    // The orphaned widget is removed in its own time, so the test waits for it.
    QTRY_VERIFY(!spin);
    f.grid->grab();
}

// One row for each kind of embedded widget: a check box, a colour button and a delegate's spin
// box.
void tst_GridWidgetEditors::rowRemovedWhileEditing_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("adapter");
    QTest::newRow("check box") << 0 << false;
    QTest::newRow("colour") << 2 << false;
    QTest::newRow("delegate adapter") << 3 << true;
}

// Makes a pending change in row 2 and then removes that row from the model. The row below takes
// over number 2, so an editor that remembered only the number would write the change into the
// wrong row.
void tst_GridWidgetEditors::rowRemovedWhileEditing()
{
    QFETCH(int, column);
    QFETCH(bool, adapter);
    Fixture f;
    f.focusGrid();
    RecordingDelegate delegate;
    if (adapter)
        adapt(f.view, f.column(3), &delegate);
    QVERIFY(f.view->setCellFocus(2, column));
    QVERIFY(f.view->showEditor(GridEditor::ActivateByEnter));
    QPointer<QWidget> widget = f.cellWidget(2, column);
    QVERIFY(widget);
    // A user change, waiting to be posted.
    if (auto *box = qobject_cast<GridCheckBox *>(widget))
        box->click();
    else if (auto *button = qobject_cast<ColorPickerButton *>(widget))
        Q_EMIT button->colorSelected(QColor(1, 2, 3));
    else if (auto *spin = qobject_cast<QSpinBox *>(widget))
        spin->setValue(-5);
    // Makes sure that there really is a change that could go astray.
    QVERIFY(f.cell(2, column)->editor()->isContextModified());
    // The value that will stand at row 2 after the removal. In the number column that is 30; a
    // stray post would replace it with -5.
    const QVariant next = f.model->data(f.model->index(3, column));
    f.model->removeRow(2);
    f.grid->grab();
    QCoreApplication::processEvents();
    // The edit went with its row: nothing reached the row that moved up.
    QVERIFY(!f.view->isEditing() || f.view->focusedRowIndex() != 2
            || !f.view->activeEditor()->isContextModified());
    // Closing posts anything still pending, so a leftover change would show in the next
    // comparison.
    if (f.view->isEditing())
        f.view->closeEditor();
    QCOMPARE(f.model->data(f.model->index(2, column)), next);
    QCOMPARE(f.model->rowCount(), 4);
    f.grid->grab();
}

// The row disappears while the box is still handling the mouse click, so the cell, its editor and
// the box all lose their row in the middle of their own code.
void tst_GridWidgetEditors::toggleReceiverRemovesRow()
{
    Fixture f;
    f.focusGrid();
    int modifying = 0;
    // A receiver that drops the edited row from inside the box's own click.
    QObject::connect(f.view, &GridViewBase::editorModifying, f.view, [&](GridEditor *) {
        ++modifying;
        f.model->removeRow(1);
    });
    f.click(1, 0);
    // Removing the row must not set off a second round of the signal, which would remove another
    // row.
    QCOMPARE(modifying, 1);
    QCOMPARE(f.model->rowCount(), 4);
    QCoreApplication::processEvents();
    f.grid->grab();
    if (f.view->isEditing())
        f.view->closeEditor();
    // Row 2 moved up to row 1 and keeps its value.
    QCOMPARE(f.model->data(f.model->index(1, 0)), QVariant(true));
    QCOMPARE(f.model->data(f.model->index(1, 1)), QVariant(QStringLiteral("row 2")));
}

void tst_GridWidgetEditors::postedToggleReceiverDeletesGrid_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("check box") << 0;
    QTest::newRow("colour") << 2;
    QTest::newRow("delegate adapter") << 3;
}

// With immediate posting, a change is written as soon as it is made, so the handler deletes the
// grid while the widget's click or signal is still on the stack. The widget has to survive until
// that call returns.
void tst_GridWidgetEditors::postedToggleReceiverDeletesGrid()
{
    QFETCH(int, column);
    Fixture f;
    f.focusGrid();
    RecordingDelegate delegate;
    if (column == 3)
        adapt(f.view, f.column(3), &delegate);
    // Each change posts at once, and the host closes everything on a post:
    // the grid goes while the box's click (or the pick) is still running.
    f.column(column)->editorRepository()->setImmediatePost(true);
    // Counts posts, since one change must be posted exactly once even though the grid vanishes on
    // it.
    int posted = 0;
    QObject::connect(f.view, &GridViewBase::editorPosted, f.view, [&](EditorEventArgs *) {
        ++posted;
        // The view goes with the grid, so from here on only the model and the grid pointer of the
        // fixture may be used.
        delete f.grid.data();
    });
    QVariant expected;
    // The check box needs no editor opened by call, because the click opens it. Row 1 holds false,
    // so the toggle gives true.
    if (column == 0) {
        f.click(1, 0);
        expected = true;
    } else {
        QVERIFY(f.view->setCellFocus(1, column));
        QVERIFY(f.view->showEditor(GridEditor::ActivateByEnter));
        if (auto *button = qobject_cast<ColorPickerButton *>(f.cellWidget(1, column))) {
            Q_EMIT button->colorSelected(QColor(9, 9, 9));
            expected = QColor(9, 9, 9);
        } else {
            auto *spin = qobject_cast<QSpinBox *>(f.cellWidget(1, column));
            QVERIFY(spin);
            // Changing the value is enough to post it here; no Return key and no close is needed.
            spin->setValue(99);
            expected = 99;
        }
    }
    QCOMPARE(posted, 1);
    QVERIFY(!f.grid);
    QCoreApplication::processEvents();
    // The write came before the signal, so the value is in the model even though the grid is gone:
    // in the number column, 99 in place of 10.
    QCOMPARE(f.model->data(f.model->index(1, column)), expected);
}

// The button's click() opens a modal dialog and returns only when that dialog ends. All that
// should happen meanwhile is therefore set up beforehand on timers, which fire inside the dialog's
// own event loop.
void tst_GridWidgetEditors::colourEditorDroppedWhileDialogOpen()
{
    Fixture f;
    f.focusGrid();
    QVERIFY(f.view->setCellFocus(1, 2));
    QVERIFY(f.view->showEditor(GridEditor::ActivateByEnter));
    QPointer<ColorPickerButton> button = qobject_cast<ColorPickerButton *>(f.cellWidget(1, 2));
    QVERIFY(button);
    // The host replaces the column's editor while the user is in the
    // colour dialog: the cell's editor and its button go.
    bool sawDialog = false;
    // The timer is bound to the model, which lives as long as the test's fixture. If the dialog
    // were not open after 50 ms, sawDialog would stay false and the test would fail.
    QTimer::singleShot(50, f.model.get(), [&] {
        sawDialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget()) != nullptr;
        auto *repository = new GridColorEditorRepository;
        repository->initialize(f.view, f.column(2)->dataBinding());
        f.column(2)->setEditorRepository(repository);
        // Painting the grid makes the cells settle on the new repository while the dialog is still
        // up.
        f.grid->grab();
    });
    // Whatever happens, no dialog outlives the test.
    QTimer safety;
    int rescued = 0;
    QObject::connect(&safety, &QTimer::timeout, &safety, [&] {
        // Looks for any dialog, not just a colour dialog, so whatever blocks the test gets closed.
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ++rescued;
            dialog->reject();
        }
    });
    // At 2000 ms this comes long after the replacement at 50 ms, so it fires only if the dialog
    // was not dismissed by then. The timer repeats, so a further dialog would be closed as well.
    safety.start(2000);
    button->click();
    QVERIFY(sawDialog);
    // Hiding the released button dismissed its dialog, not the safety timer,
    // and the button went only after the dialog's loop had returned.
    QCOMPARE(rescued, 0);
    QTRY_VERIFY(!button);
    QVERIFY(!f.view->isEditing());
    // Row 1 still has its first colour, hue 1 * 60: a dismissed dialog posts nothing.
    QCOMPARE(f.model->data(f.model->index(1, 2)).value<QColor>(), QColor::fromHsv(60, 200, 220));
    // The new editor shows the cell.
    QTRY_VERIFY(qobject_cast<ColorPickerButton *>(f.cellWidget(1, 2)));
}

QTEST_MAIN(tst_GridWidgetEditors)
#include "tst_gridwidgeteditors.moc"
