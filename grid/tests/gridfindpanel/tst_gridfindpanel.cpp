// SPDX-License-Identifier: MIT
#include "testmodels.h"

#include <effects.h>
#include <grid.h>
#include <gridcelloption.h>
#include <gridcheckbox.h>
#include <gridcolumn.h>
#include <grideventargs.h>
#include <gridfindpanelinterface_p.h>
#include <gridfindpanelprimitive.h>
#include <gridmodeldatabinding.h>
#include <gridshadebuttonprimitive.h>
#include <gridfilter.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridthememanager.h>
#include <gridtoolbutton.h>
#include <gridviewlayoutprimitive.h>
#include <gridviewport.h>
#include <gridviewprimitivebase.h>

#include <ZarvelBase/segoemdl2font.h>
#include <ZarvelBase/styleoption.h>

#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtGui/qaction.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlineedit.h>

#include <memory>

namespace
{
// Each string is one row and '|' parts its three cells. "apple" sits at 0:A, 1:B and, with a
// capital, at 2:C, one step right and down each time. The expected cells and row lists of most
// tests are read off this table, so a changed word shifts them.
const QStringList fruitRows = {
    QStringLiteral("apple|pear|plum"),
    QStringLiteral("kiwi|apple pie|fig"),
    QStringLiteral("lime|date|Apple"),
    QStringLiteral("nut|grape|melon"),
};

// Cuts each string at '|' into one list of cell values. Empty parts are kept, so "a||c" still
// gives three cells, the middle one empty. Nothing pads a short string, so the number of '|' has
// to fit the model's column count.
std::vector<QVariantList> toRows(const QStringList &rows)
{
    std::vector<QVariantList> data;
    for (const QString &row : rows) {
        QVariantList cells;
        for (const QString &cell : row.split(u'|'))
            cells.append(cell);
        data.push_back(cells);
    }
    return data;
}

// The grid's effect clock, stepped by hand in the tests of the slide: each
// state they check is that of a known point of the slide, however late the
// slide timer's ticks come on a busy machine.
struct SteppedClock
{
    // Static, so that the clock function below can read it without a capture. It only moves
    // forward and is not set back between tests: what counts is the time that passes from one step
    // to the next, not the value itself.
    static inline qint64 now = 1000;
    // Installs the stepped clock for as long as this object lives; the destructor hands nullptr
    // back to setClock. Tests declare it ahead of their FindFixture, so the grid is both built and
    // destroyed while the stepped clock is in place. Copying is deleted because a copy's
    // destructor would take the clock away early.
    SteppedClock() { EffectAbstract::setClock([] { return now; }); }
    ~SteppedClock() { EffectAbstract::setClock(nullptr); }
    SteppedClock(const SteppedClock &) = delete;
    SteppedClock &operator=(const SteppedClock &) = delete;
};
// A slide's length on that clock.
constexpr int slideMs = 150;

// Cells that an editor may open on.
class EditableModel : public VariantTableModel
{
public:
    using VariantTableModel::VariantTableModel;
    // Adds the editable flag to each real cell and leaves the base class's other flags as they
    // are. showRefused depends on it to open an editor.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        // The root is no cell: it takes drops at most.
        if (!index.isValid())
            return VariantTableModel::flags(index);
        return VariantTableModel::flags(index) | Qt::ItemIsEditable;
    }
};

// A shown table grid over columns A, B and C with the key focus in its rows.
struct FindFixture
{
    // Builds the whole scene: the model gets its headers and rows first, then the view takes the
    // model, then the window is shown and waited for. Only after that are the viewport and the
    // panel looked up and the focus given to the rows, so a test starts with the panel shut and
    // the keys going to the rows.
    explicit FindFixture(const QStringList &rows = fruitRows)
        : model(3)
        , grid(new Grid)
    {
        model.setHeaders({ QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") });
        model.setRows(toRows(rows));
        grid->setViewType(Grid::TableView);
        view = qobject_cast<GridTableView *>(grid->rootView());
        view->setModel(&model);
        QObject::connect(view, &GridViewBase::error, view, [](ErrorEventArgs *args) { args->setHandled(true); });
        grid->resize(520, 320);
        grid->show();
        grid->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
        viewport = GridViewport::get(grid.get());
        view->layout()->setFocus();
        // The layout hands out its panel by a more general type; the cast gives access to the
        // widget, the heights and the opacity. panelParts checks that the result is not null.
        panel = dynamic_cast<GridFindPanelPrimitive *>(view->layout()->findPanel());
    }

    // Writes the focus as "row:caption", for example "1:B" for row 1 under header B, which is the
    // notation of the expected lists. Without a focused column the caption part is "-".
    QString focused() const
    {
        const GridColumnBase *c = view->getColumn(view->focusedColumnIndex());
        return QStringLiteral("%1:%2").arg(view->focusedRowIndex()).arg(c ? c->caption() : QStringLiteral("-"));
    }
    QLineEdit *lineEdit() const { return panel->findWidget()->lineEdit(); }
    // Finds the timer by its object name among the panel's children. The lookup gives null if no
    // child has that name, so the name here has to match the one the panel sets.
    QTimer *slideTimer() const { return panel->findChild<QTimer *>(QStringLiteral("zvl_findpanelslide")); }
    // Shows the panel and waits until it stands fully open with the cursor in its text box.
    // Returns false if that does not come about before the wait times out, so callers wrap it in
    // QVERIFY.
    bool openPanel()
    {
        view->showFindPanel();
        // Past the slide's end, also for a test that steps the clock.
        SteppedClock::now += slideMs;
        // All four conditions are needed. The visible flag and the focus say nothing about the
        // height, and the height check against the hint alone would also hold if both were zero.
        return QTest::qWaitFor([this] {
            return panel->visibility() && panel->currentHeight() == panel->sizeHintForHeight()
                && panel->currentHeight() > 0 && lineEdit()->hasFocus();
        });
    }
    // The model rows the view shows, by their first cell.
    QStringList shownRows() const
    {
        // Walks the rows in view order, after any filtering, and takes the text of model column 0.
        // The row "kiwi|apple pie|fig" is therefore listed as "kiwi", even when it was the cell in
        // column B that matched.
        QStringList out;
        for (int r = 0; r < view->getRowCount(); ++r)
            out.append(view->getRow(r).modelIndex(0).data().toString());
        return out;
    }

    // Declared before the grid, so it is destroyed after it: the view is given a plain pointer to
    // this model and must not outlive it.
    EditableModel model;
    std::unique_ptr<Grid> grid;
    // The three pointers below lead to objects of the grid. They are not reset with it, so a test
    // that drops the grid may not use them afterwards and watches through a QPointer instead.
    GridTableView *view = nullptr;
    GridViewport *viewport = nullptr;
    GridFindPanelPrimitive *panel = nullptr;
};

// Sends the key sequence to a widget; "S+" and "C+" add Shift and Control,
// a single character is typed, "BS" is Backspace.
void sendKeys(QWidget *widget, const QString &keys)
{
    // Names are matched with their case, so "A" is the key for C+A while "q" is not in the table
    // and gets typed.
    static const QHash<QString, Qt::Key> names = {
        { QStringLiteral("Left"), Qt::Key_Left }, { QStringLiteral("Right"), Qt::Key_Right },
        { QStringLiteral("Home"), Qt::Key_Home }, { QStringLiteral("End"), Qt::Key_End },
        { QStringLiteral("BS"), Qt::Key_Backspace }, { QStringLiteral("Del"), Qt::Key_Delete },
        { QStringLiteral("A"), Qt::Key_A },       { QStringLiteral("Z"), Qt::Key_Z },
        { QStringLiteral("Up"), Qt::Key_Up },     { QStringLiteral("Down"), Qt::Key_Down },
        { QStringLiteral("PgUp"), Qt::Key_PageUp }, { QStringLiteral("PgDn"), Qt::Key_PageDown },
    };
    for (const QString &token : keys.split(u' ', Qt::SkipEmptyParts)) {
        Qt::KeyboardModifiers modifiers;
        QString name = token;
        // Peels off one modifier per turn, so prefixes can be stacked. "S+Right" has '+' at
        // position 1, sets Shift and leaves "Right". The size check makes sure that something is
        // left after the prefix is cut. A prefix letter other than S counts as Control.
        while (name.size() > 2 && name.at(1) == u'+') {
            modifiers |= name.at(0) == u'S' ? Qt::ShiftModifier : Qt::ControlModifier;
            name = name.mid(2);
        }
        // A token that is not in the table is typed one character after another: "xyz" makes three
        // key clicks. A misspelt key name would thus end up as text in the box.
        if (names.contains(name))
            QTest::keyClick(widget, names.value(name), modifiers);
        else
            QTest::keyClicks(widget, name, modifiers);
    }
}

// Counts the pixels whose red, green and blue each lie within the tolerance of the wanted colour.
// For (255, 0, 255) and a tolerance of 8, (250, 5, 248) counts, and (240, 0, 255) does not because
// its red is 15 off.
int countColour(const QImage &image, const QColor &colour, int tolerance)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) <= tolerance && std::abs(c.green() - colour.green()) <= tolerance
                && std::abs(c.blue() - colour.blue()) <= tolerance)
                ++n;
        }
    }
    return n;
}
} // namespace

// Each test builds its own FindFixture, so no grid, model or search text passes from one to the
// next. Qt Test runs the slots in the order declared here, and a slot whose name ends in _data
// supplies the rows with which its namesake is run.
class tst_GridFindPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void panelParts();
    void search_data();
    void search();
    void groupRowMatchesFormattedGroupValue();
    void highlightReachesCellOption();
    void highlightPaintsMatches();
    void filterRows_data();
    void filterRows();
    void filterBoxAndHideRestoreRows();
    void slideOpenAndShut();
    void slideTurnsBack();
    void hideThenShowBeforeFirstStep();
    void showRefused();
    void actionsStep();
    void lineEditKeys_data();
    void lineEditKeys();
    void escapeClosesAndRestoresFocus();
    void escapeFromRowsClosesPanel();
    void returnStepsShiftReturnCloses();
    void closeButtonHides();
    void closeButtonClickRules_data();
    void closeButtonClickRules();
    void shadeButtonFace();
    void rightToLeftMirrors();
    void modelResetWhileShown();
    void gridDeletedInsideHandler_data();
    void gridDeletedInsideHandler();
    void gridDeletedWhileSliding();
    void gridDeletedWithEditFocus();
};

void tst_GridFindPanel::init()
{
    // Qt Test calls init before each test and each data row. The tests compare left and right
    // edges, so they need a known direction whatever the language of the machine.
    // rightToLeftMirrors turns only its own grid around, not the application.
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

// Checks the panel as built, before it is ever shown: that handle and panel are one object's
// state, the texts and tool tips, and the rest state of a shut panel.
void tst_GridFindPanel::panelParts()
{
    FindFixture f;
    QVERIFY(f.panel);
    // The view reaches this panel through the panel's handle.
    GridFindPanelInterface *handle = f.view->findPanel();
    QVERIFY(handle);
    // Written through the handle and read from the panel, then the other way round with the
    // opposite value. With two separate copies of the setting, the second comparison would still
    // see CaseSensitive.
    handle->setSelectedCaseSensitivity(Qt::CaseSensitive);
    QCOMPARE(f.panel->selectedCaseSensitivity(), Qt::CaseSensitive);
    f.panel->setSelectedCaseSensitivity(Qt::CaseInsensitive);
    QCOMPARE(handle->selectedCaseSensitivity(), Qt::CaseInsensitive);
    GridFindPanelWidget *w = f.panel->findWidget();
    QVERIFY(w->caseBox() && w->filterBox());
    QCOMPARE(w->caseBox()->text(), QStringLiteral("Match Case"));
    QCOMPARE(w->caseBox()->toolTip(), QStringLiteral("Match Case for Text"));
    QCOMPARE(w->filterBox()->text(), QStringLiteral("Filter"));
    QCOMPARE(w->filterBox()->toolTip(), QStringLiteral("Filtering by Matches"));
    QCOMPARE(w->backButton()->toolTip(), QStringLiteral("Find Back"));
    QCOMPARE(w->forwardButton()->toolTip(), QStringLiteral("Find Forward"));
    QCOMPARE(w->lineEdit()->placeholderText(), QStringLiteral("Type here to find a text"));
    QVERIFY(w->lineEdit()->isClearButtonEnabled());
    QCOMPARE(f.panel->closeButton()->toolTip(), QStringLiteral("Close"));
    // A short placeholder leaves the box at its minimum width.
    f.view->options()->setFindPanelPlaceholderText(QStringLiteral("x"));
    QCOMPARE(w->lineEdit()->placeholderText(), QStringLiteral("x"));
    QCOMPARE(w->lineEdit()->maximumWidth(), 200);
    // Three different things are checked here and in the slide tests: whether the panel is meant
    // to be open, how high it stands, and whether it is still drawn. While it slides shut the
    // first is already false and the last still true.
    QVERIFY(!f.panel->isPanelVisible());
    QCOMPARE(f.panel->currentHeight(), 0);
    QVERIFY(!f.panel->visibility());

    // The column filter popup's value list gets no boxes.
    Grid valueGrid;
    // The object name marks the grid as a value list. It is set before the find widget is built on
    // the grid, since the boxes are looked for right after the widget's construction.
    valueGrid.setObjectName(QStringLiteral("zvl_filtervaluegrid"));
    GridFindPanelWidget bare(&valueGrid);
    QVERIFY(!bare.caseBox());
    QVERIFY(!bare.filterBox());
    QVERIFY(bare.backButton() && bare.forwardButton());
}

// Steps: f and b press forward and back, t=x searches for x as the panel's
// text box would, c clicks "Match Case", m=r:C moves the focus to row r,
// column C. Expected: the focused cell after the search and after each step;
// "start" is where the focus was before the search.
void tst_GridFindPanel::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QStringList>("findColumns");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("expected");

    // An empty find column list stands for every column, not for none.
    const QStringList all;
    // The first expected entry is the cell found by the search itself, so each list is one longer
    // than its steps. Here the search lands on 0:A, two steps reach 1:B and 2:C, and the third
    // wraps to 0:A.
    QTest::newRow("forward wraps at the end") << "apple" << false << all << "f f f"
                                              << QStringList{ "0:A", "1:B", "2:C", "0:A" };
    // Stepping back from 0:A finds nothing before it and goes on from the bottom. Row 3 has no
    // match, so 2:C comes first, then 1:B, then 0:A.
    QTest::newRow("back goes left then up, wrapping to the last row")
        << "apple" << false << all << "b b b" << QStringList{ "0:A", "2:C", "1:B", "0:A" };
    QTest::newRow("case sensitive: the only match keeps the focus")
        << "Apple" << true << all << "f b" << QStringList{ "2:C", "2:C", "2:C" };
    QTest::newRow("no match leaves the focus") << "zzz" << false << all << "f" << QStringList{ "start", "start" };
    QTest::newRow("find column list skips other columns")
        << "apple" << false << QStringList{ "C" } << "f" << QStringList{ "2:C", "2:C" };
    // "apple pie" in row 1 stands in column B, which is not listed, so the step from 0:A goes
    // straight to 2:C.
    QTest::newRow("find column list of two") << "apple" << false << QStringList{ "A", "C" } << "f f"
                                             << QStringList{ "0:A", "2:C", "0:A" };
    // Each cell of row 0 holds a "p", so two steps lead to 0:C, "plum". That cell contains "pl"
    // too, but the new text starts over from the top and lands on "apple" at 0:A.
    QTest::newRow("a new text searches from the first row")
        << "p" << false << all << "f f t=pl" << QStringList{ "0:A", "0:B", "0:C", "0:A" };
    QTest::newRow("an empty text focuses the first cell")
        << "date" << false << all << "t=" << QStringList{ "2:B", "0:A" };
    // Two steps lead to 2:C. Ticking the box starts the same text over with case observed, giving
    // 0:A, then 1:B. "Apple" at 2:C no longer matches, so the last step wraps to 0:A.
    QTest::newRow("match case restarts from the top")
        << "apple" << false << all << "f f c f f" << QStringList{ "0:A", "1:B", "2:C", "0:A", "1:B", "0:A" };
    // Column A of row 1 is the first "i". From 3:A nothing follows, so the step wraps to 1:A. From
    // 1:C, "fig", a step back finds "apple pie" at 1:B: the search goes by the present focus, not
    // by its own last hit.
    QTest::newRow("continues after a focus the user moved")
        << "i" << false << all << "m=3:A f m=1:C b" << QStringList{ "1:A", "3:A", "1:A", "1:C", "1:B" };
}

void tst_GridFindPanel::search()
{
    QFETCH(QString, text);
    QFETCH(bool, caseSensitive);
    QFETCH(QStringList, findColumns);
    QFETCH(QString, steps);
    QFETCH(QStringList, expected);

    FindFixture f;
    // Set ahead of the search, because find moves the focus at once and would otherwise look
    // through every column.
    f.view->options()->setFindColumnList(findColumns);
    // Which cell has the focus in a fresh grid is the view's affair. It is noted before the search
    // so that the expectation "start" can be replaced by the real cell further down.
    const QString start = f.focused();
    const auto resolve = [&start](QString e) { return e == QLatin1String("start") ? start : e; };

    f.view->find(text, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
    QStringList got{ f.focused() };
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        if (step == QLatin1String("f")) {
            f.view->findNext();
        } else if (step == QLatin1String("b")) {
            f.view->findPrevious();
        } else if (step == QLatin1String("c")) {
            f.panel->findWidget()->caseBox()->click();
        } else if (step.startsWith(QLatin1String("t="))) {
            // Goes through the panel, as typing does, and not through the view's find. The focus
            // is read right after it, so the search has to be done by the time the call returns.
            f.panel->setSelectedText(step.mid(2));
        } else if (step.startsWith(QLatin1String("m="))) {
            const QStringList rc = step.mid(2).split(u':');
            QVERIFY(f.view->setCellFocus(rc.at(0).toInt(), f.view->getColumnByCaption(rc.at(1))->index()));
        }
        // One entry is noted for each step and the lists are compared whole at the end, so a
        // failure is judged on the full path and not on the last cell alone.
        got.append(f.focused());
    }
    QStringList want;
    for (const QString &e : expected)
        want.append(resolve(e));
    QCOMPARE(got, want);
}

// Groups three rows by column A into x, with two rows, and y, with one, and checks that the search
// treats a group row as a row with one text, formatted by the same handler that formats the cells.
void tst_GridFindPanel::groupRowMatchesFormattedGroupValue()
{
    FindFixture f({ QStringLiteral("x|apple|1"), QStringLiteral("y|kiwi|2"), QStringLiteral("x|fig|3") });
    // The editor's text, not the raw value, is what the search sees.
    QObject::connect(f.view, &GridViewBase::editorValueToText, f.view, [](EditorValueToTextEventArgs *args) {
        // Wraps each value in brackets, so a match on "<y>" can only come from the formatted text:
        // no raw value in the model contains a bracket.
        args->setText(QLatin1Char('<') + args->value().toString() + QLatin1Char('>'));
        args->setHandled(true);
    });
    f.view->setColumnGroupIndex(f.view->getColumnByCaption(QStringLiteral("A")), 0, false, false);
    f.view->expandAll();
    // Two group rows and three data rows, all expanded. If a group were still folded, its data
    // rows would be absent from the count and could not be reached by the search below.
    QCOMPARE(f.view->getRowCount(), 5);

    f.view->find(QStringLiteral("<y>"));
    const GridRow row = f.view->focusedRow();
    QCOMPARE(row.type(), GridRow::GroupRow);
    QCOMPARE(row.groupValue().toString(), QStringLiteral("y"));
    // The raw value without the editor's brackets matches only data cells.
    f.view->find(QStringLiteral("kiwi"));
    QCOMPARE(f.view->focusedRow().type(), GridRow::DataRow);
    QCOMPARE(f.view->focusedRow().modelIndex(1).data().toString(), QStringLiteral("kiwi"));
    // Stepping on from a group row moves to the rows below it.
    f.view->find(QStringLiteral(">"));
    QStringList visited;
    // Each entry is a letter for the kind of row and its index, such as "G0" or "D1". A data row
    // may be noted twice running, because several of its cells match in turn; the loop further
    // down therefore rules out repeats for group rows only.
    for (int i = 0; i < 6; ++i) {
        const GridRow r = f.view->focusedRow();
        visited.append(QStringLiteral("%1%2").arg(r.type() == GridRow::GroupRow ? "G" : "D").arg(f.view->focusedRowIndex()));
        f.view->findNext();
    }
    QCOMPARE(visited.first(), QStringLiteral("G0"));
    QCOMPARE(visited.at(1), QStringLiteral("D1"));
    // A group row is compared once per pass: it never follows itself.
    for (int i = 1; i < visited.size(); ++i)
        QVERIFY2(!(visited.at(i).startsWith(u'G') && visited.at(i) == visited.at(i - 1)), qPrintable(visited.join(u' ')));
}

void tst_GridFindPanel::highlightReachesCellOption()
{
    FindFixture f;
    // A and B are searched, C is left out as the counterpart that must get no text.
    f.view->options()->setFindColumnList({ QStringLiteral("A"), QStringLiteral("B") });
    // Fills the style option for one cell without painting it, so the test can read the search
    // text and case setting that the option carries. The rectangle of 80 by 20 is just a cell size
    // to work with.
    const auto optionFor = [&f](int row, const QString &caption) {
        GridColumn *column = qobject_cast<GridColumn *>(f.view->getColumnByCaption(caption));
        GridEditorStyleOption option;
        zvl_init_editor_option(f.view, &option, column->dataBinding(), f.view->getRow(row), column->index(), false,
                               false, true, false, false, QRect(0, 0, 80, 20), Qt::AlignLeft);
        return option;
    };
    QVERIFY(optionFor(0, QStringLiteral("A")).selectedText.isEmpty());

    // With case observed, "APPLE" is in none of the cells. That the options carry it all the same
    // shows that the text is handed out by column and not by match.
    f.view->find(QStringLiteral("APPLE"), Qt::CaseSensitive);
    // Every cell of a searched column carries the text, matching or not;
    // the painter finds the occurrences.
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(optionFor(row, QStringLiteral("A")).selectedText, QStringLiteral("APPLE"));
        QCOMPARE(optionFor(row, QStringLiteral("B")).selectedText, QStringLiteral("APPLE"));
        // A column outside the list gets an empty text, which leaves nothing to mark, yet the case
        // setting is filled in for it as well.
        QVERIFY(optionFor(row, QStringLiteral("C")).selectedText.isEmpty());
        QCOMPARE(optionFor(row, QStringLiteral("C")).selectCaseSensitivity, Qt::CaseSensitive);
    }
    f.view->find(QStringLiteral("apple"), Qt::CaseInsensitive);
    QCOMPARE(optionFor(1, QStringLiteral("B")).selectCaseSensitivity, Qt::CaseInsensitive);
    f.view->findClear();
    QVERIFY(optionFor(0, QStringLiteral("A")).selectedText.isEmpty());
}

// Counts pixels in the highlight colour before, during and after a search, using a colour that
// nothing else in the grid should show.
void tst_GridFindPanel::highlightPaintsMatches()
{
    FindFixture f;
    // Selected cells and the focus frame could also bring the highlight colour into the picture.
    // With both switched off, the count before the search has to be 0, and what comes later is due
    // to matches.
    f.view->options()->setSelectionPolicy(GridViewOptions::IgnoreSelection);
    f.view->options()->setFocusFrameEnabled(false);
    QPalette palette = f.grid->palette();
    const QColor marker(255, 0, 255);
    palette.setColor(QPalette::Highlight, marker);
    f.grid->setPalette(palette);
    // Lets the event loop run for a moment so that the new palette and the pending updates are
    // taken in before the picture is made. The same wait follows each change below.
    QTest::qWait(20);
    const int before = countColour(f.viewport->grab().toImage(), marker, 8);

    f.view->find(QStringLiteral("apple"));
    QTest::qWait(20);
    const int one = countColour(f.viewport->grab().toImage(), marker, 8);
    // "pl" occurs in four cells (apple, plum, apple pie, Apple).
    f.view->find(QStringLiteral("pl"));
    QTest::qWait(20);
    const int pl = countColour(f.viewport->grab().toImage(), marker, 8);
    f.view->findClear();
    QTest::qWait(20);
    const int after = countColour(f.viewport->grab().toImage(), marker, 8);

    QCOMPARE(before, 0);
    QVERIFY2(one > 50, qPrintable(QString::number(one)));
    // "apple" marks five letters in three cells, "pl" two letters in four. The marked areas
    // differ, so equal counts would mean that the highlight does not follow the text.
    QVERIFY2(pl > 0 && pl != one, qPrintable(QStringLiteral("%1 %2").arg(one).arg(pl)));
    QCOMPARE(after, 0);
}

void tst_GridFindPanel::filterRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QStringList>("findColumns");
    QTest::addColumn<QStringList>("rows");

    const QStringList all;
    // Rows are named by their first cell. "apple" is in A of the first row, in B of the kiwi row
    // and in C of the lime row; only the nut row drops out.
    QTest::newRow("any case") << "apple" << false << all << QStringList{ "apple", "kiwi", "lime" };
    QTest::newRow("match case") << "Apple" << true << all << QStringList{ "lime" };
    QTest::newRow("no match hides every row") << "zzz" << false << all << QStringList();
    QTest::newRow("empty text shows every row") << "" << false << all
                                                << QStringList{ "apple", "kiwi", "lime", "nut" };
    QTest::newRow("only the listed columns") << "apple" << false << QStringList{ "A" } << QStringList{ "apple" };
    // With a list that names no existing column there is nothing to match, so no row is left. The
    // filter does not fall back to searching all columns.
    QTest::newRow("a listed column absent from the model") << "apple" << false << QStringList{ "Q" }
                                                           << QStringList();
}

void tst_GridFindPanel::filterRows()
{
    QFETCH(QString, text);
    QFETCH(bool, caseSensitive);
    QFETCH(QStringList, findColumns);
    QFETCH(QStringList, rows);

    FindFixture f;
    f.view->options()->setFindColumnList(findColumns);
    // The third argument switches the filter on along with the search. The panel is never shown
    // here, yet its state and its check box have to follow.
    f.view->find(text, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive, true);
    QVERIFY(f.panel->isFilterActive());
    QVERIFY(f.panel->findWidget()->filterBox()->isChecked());
    QCOMPARE(f.shownRows(), rows);
    // Holds for each data row, the one with the empty text included: there the filter hides
    // nothing but still has a condition that can be put into words.
    QCOMPARE(f.view->modelController()->findFilter()->condition()->createPresentation().isEmpty(), false);
}

// Follows the filter through the box, the typing and the hiding of the panel. The rows are
// compared straight after each action, so filtering has to be done when the call returns and not
// on a later turn of the event loop.
void tst_GridFindPanel::filterBoxAndHideRestoreRows()
{
    FindFixture f;
    const QStringList every{ "apple", "kiwi", "lime", "nut" };
    QVERIFY(f.openPanel());
    // "i" is found in the kiwi and lime rows only. With the filter off the search moves the focus
    // and leaves all four rows in place; the click on the box then cuts them to two.
    f.panel->setSelectedText(QStringLiteral("i"));
    QCOMPARE(f.shownRows(), every);
    f.panel->findWidget()->filterBox()->click();
    QCOMPARE(f.shownRows(), (QStringList{ "kiwi", "lime" }));
    // Typing on refilters.
    f.lineEdit()->setText(QStringLiteral("kiwi"));
    QCOMPARE(f.shownRows(), QStringList{ "kiwi" });
    // Clearing the text shows every row again, the filter still on.
    f.lineEdit()->clear();
    QCOMPARE(f.shownRows(), every);
    QVERIFY(f.panel->isFilterActive());
    f.lineEdit()->setText(QStringLiteral("kiwi"));
    f.panel->findWidget()->filterBox()->click();
    QCOMPARE(f.shownRows(), every);
    // An unticked box leaves the text in place but turns the filter itself off, which differs from
    // the step before, where the text was empty and the filter still on.
    QVERIFY(!f.view->modelController()->findFilter()->isActive());

    // Hiding clears text, filter and case; showing again starts empty.
    f.panel->findWidget()->filterBox()->click();
    // Case is switched on so that hiding has three settings to clear. "kiwi" is in small letters
    // in the table, so the shown rows stay the same.
    f.panel->findWidget()->caseBox()->click();
    QCOMPARE(f.shownRows(), QStringList{ "kiwi" });
    // The rows come back at once, while the panel is only beginning to slide shut.
    f.view->hideFindPanel();
    QCOMPARE(f.shownRows(), every);
    QVERIFY(f.panel->selectedText().isEmpty());
    QVERIFY(f.lineEdit()->text().isEmpty());
    QVERIFY(!f.panel->isFilterActive());
    QCOMPARE(f.panel->selectedCaseSensitivity(), Qt::CaseInsensitive);
    QVERIFY(!f.panel->findWidget()->caseBox()->isChecked());
    QVERIFY(f.openPanel());
    QVERIFY(f.lineEdit()->text().isEmpty());

    // Shown with its filter asked for.
    f.view->hideFindPanel();
    SteppedClock::now += slideMs;
    QTRY_VERIFY(!f.panel->visibility());
    f.view->showFindPanel(true);
    QVERIFY(f.panel->isFilterActive());
}

// Walks one full opening and one full closing at known points in time, checking height, opacity,
// timer and the place the rows leave for the panel. The clock moves only between checks, so a
// state can be waited for without it running on.
void tst_GridFindPanel::slideOpenAndShut()
{
    SteppedClock clock;
    FindFixture f;
    QTimer *slide = f.slideTimer();
    QVERIFY(slide);
    // These measures are taken while the panel is shut. All later positions are judged as these
    // values plus the panel's present height.
    GraphicPrimitive *header = f.view->layout()->headerArea();
    const int rowsTop = f.view->layout()->centralRowsArea()->rect().top();
    // The header area also holds the group-by box, above the panel.
    const int headerBefore = header->height();
    const int full = f.panel->sizeHintForHeight();
    // Keeps the partway heights apart from the ends despite the tolerance of one pixel. With 7
    // pixels the thirds are 2 and 4, so neither can be mistaken for 0 or 7.
    QVERIFY(full > 6);
    // A height partway: the slide's share of the full height, give or take
    // the pixel that rounding takes.
    const auto near = [](int height, int expected) { return std::abs(height - expected) <= 1; };
    // At each point the rows make room for the panel as it stands.
    const auto rowsFollow = [&] {
        return header->height() == headerBefore + f.panel->currentHeight()
            && f.view->layout()->centralRowsArea()->rect().top() == rowsTop + f.panel->currentHeight();
    };

    f.view->showFindPanel();
    QVERIFY(f.view->isFindPanelVisible());
    QVERIFY(slide->isActive());
    // Asked for and with its timer running, the panel still has no height, as no time has passed
    // on the clock.
    QCOMPARE(f.panel->currentHeight(), 0);
    // Opening is animated: partway heights and opacities come before the
    // full height, which comes with the full opacity.
    double lastOpacity = 0.0;
    // Two of the three thirds, 50 ms each. For a full height of 30 the panel should stand at 10
    // and then at 20, each time more opaque than before but not fully so.
    for (int third = 1; third < 3; ++third) {
        SteppedClock::now += slideMs / 3;
        QTRY_VERIFY2(near(f.panel->currentHeight(), full * third / 3),
                     qPrintable(QStringLiteral("%1 of %2").arg(f.panel->currentHeight()).arg(full)));
        QVERIFY(f.panel->visibility());
        QVERIFY(f.panel->opacity() > lastOpacity && f.panel->opacity() < 1.0);
        lastOpacity = f.panel->opacity();
        QTRY_VERIFY(rowsFollow());
        QVERIFY(slide->isActive());
    }
    // The slide ends at its length exactly, opaque.
    SteppedClock::now += slideMs / 3;
    QTRY_VERIFY(!slide->isActive());
    QCOMPARE(f.panel->currentHeight(), full);
    QCOMPARE(f.panel->opacity(), 1.0);
    QVERIFY(f.panel->visibility());
    QTRY_VERIFY(rowsFollow());
    QTRY_VERIFY(f.lineEdit()->hasFocus());
    QVERIFY(f.panel->hasEditFocus());
    // The widget lies inside the panel, the close button at its end.
    const QRect widgetRect = f.panel->widgetGeometry();
    const QRect closeRect = f.panel->closeButton()->rect();
    QVERIFY(widgetRect.right() < closeRect.left());
    QVERIFY(closeRect.right() <= f.panel->width());

    f.view->hideFindPanel();
    QVERIFY(!f.view->isFindPanelVisible());
    // The edit focus is given up as soon as hiding starts, not when the panel has gone.
    QVERIFY(!f.panel->hasEditFocus());
    QVERIFY(slide->isActive());
    SteppedClock::now += slideMs / 2;
    // Half of the length, 75 ms, has passed. The expected height is the full one less its half, so
    // for 31 it is 31 - 15 = 16.
    QTRY_VERIFY2(near(f.panel->currentHeight(), full - full / 2),
                 qPrintable(QStringLiteral("%1 of %2").arg(f.panel->currentHeight()).arg(full)));
    QVERIFY(f.panel->visibility());
    QVERIFY(f.panel->opacity() > 0.0 && f.panel->opacity() < 1.0);
    QTRY_VERIFY(rowsFollow());
    SteppedClock::now += slideMs / 2;
    QTRY_VERIFY(!slide->isActive());
    QCOMPARE(f.panel->currentHeight(), 0);
    QVERIFY(!f.panel->visibility());
    QTRY_COMPARE(header->height(), headerBefore);
    QCOMPARE(f.view->layout()->centralRowsArea()->rect().top(), rowsTop);
}

// A slide turned back goes on from the height the panel has.
void tst_GridFindPanel::slideTurnsBack()
{
    SteppedClock clock;
    FindFixture f;
    QTimer *slide = f.slideTimer();
    const int full = f.panel->sizeHintForHeight();
    const auto near = [](int height, int expected) { return std::abs(height - expected) <= 1; };

    // Shown and hidden again before the first step: it never appears.
    f.view->showFindPanel();
    f.view->hideFindPanel();
    QTRY_VERIFY(!slide->isActive());
    QCOMPARE(f.panel->currentHeight(), 0);
    QVERIFY(!f.panel->visibility());

    // Hidden a third of the way open: it shrinks from there, a sixth of the
    // height later, and is shut when as much time has passed as it had
    // opened for.
    f.view->showFindPanel();
    SteppedClock::now += slideMs / 3;
    // Waits until a tick has brought the panel to this height before the slide is turned, since
    // the way back is measured from there.
    QTRY_VERIFY(near(f.panel->currentHeight(), full / 3));
    f.view->hideFindPanel();
    // Taking 30 as the full height, the panel stood at 10 after 50 ms. After 25 ms of closing it
    // is at 5, and after 25 more it is shut.
    SteppedClock::now += slideMs / 6;
    QTRY_VERIFY2(near(f.panel->currentHeight(), full / 6),
                 qPrintable(QStringLiteral("%1 of %2").arg(f.panel->currentHeight()).arg(full)));
    QVERIFY(f.panel->visibility());
    QVERIFY(slide->isActive());
    SteppedClock::now += slideMs / 6;
    QTRY_VERIFY(!slide->isActive());
    QCOMPARE(f.panel->currentHeight(), 0);
    QVERIFY(!f.panel->visibility());

    // Shown again a third of the way shut: it grows from there.
    QVERIFY(f.openPanel());
    f.view->hideFindPanel();
    // The same in the other direction: from 30 down to 20 in 50 ms, then up to 25 and to 30 in two
    // steps of 25 ms.
    SteppedClock::now += slideMs / 3;
    QTRY_VERIFY(near(f.panel->currentHeight(), full - full / 3));
    f.view->showFindPanel();
    SteppedClock::now += slideMs / 6;
    QTRY_VERIFY2(near(f.panel->currentHeight(), full - full / 6),
                 qPrintable(QStringLiteral("%1 of %2").arg(f.panel->currentHeight()).arg(full)));
    SteppedClock::now += slideMs / 6;
    QTRY_VERIFY(!slide->isActive());
    QCOMPARE(f.panel->currentHeight(), full);
    QCOMPARE(f.panel->opacity(), 1.0);
}

// Hides and shows an open panel at one and the same moment of the clock. The picture must not
// change, but the search must still start afresh.
void tst_GridFindPanel::hideThenShowBeforeFirstStep()
{
    SteppedClock clock;
    FindFixture f;
    QVERIFY(f.openPanel());
    const int full = f.panel->currentHeight();
    // Gives the hiding something to clear. The text must be gone at the end although the panel
    // never left its full height.
    f.panel->setSelectedText(QStringLiteral("kiwi"));
    f.view->hideFindPanel();
    f.view->showFindPanel();
    // The clock stands: a panel that started to shut or to open again would
    // stay partway, its slide never over.
    QTRY_VERIFY(!f.slideTimer()->isActive());
    QCOMPARE(f.panel->currentHeight(), full);
    QCOMPARE(f.panel->opacity(), 1.0);
    QVERIFY(f.panel->visibility());
    QVERIFY(f.panel->isPanelVisible());
    QVERIFY(f.panel->selectedText().isEmpty());
}

// Covers the two cases in which showFindPanel leaves the panel shut: finding is disabled, or an
// open editor does not let itself be closed.
void tst_GridFindPanel::showRefused()
{
    FindFixture f;
    f.view->options()->setFindEnabled(false);
    f.view->showFindPanel();
    QVERIFY(!f.view->isFindPanelVisible());
    QVERIFY(!f.slideTimer()->isActive());
    QCOMPARE(f.panel->currentHeight(), 0);

    // An editor that refuses to close keeps the panel shut; once it
    // closes, the panel opens.
    f.view->options()->setFindEnabled(true);
    QVERIFY(f.view->setCellFocus(1, 1));
    // Needs the editable flag of EditableModel. The check that follows makes sure an editor really
    // is open, as the refusal could not be tested without one.
    QVERIFY(f.view->showEditor(GridEditor::ActivationPolicy(GridEditor::ActivateByEnter)));
    QVERIFY(f.view->isEditing());
    bool veto = true;
    // Marking the event as handled keeps the editor open. The flag is captured by reference, so
    // setting it to false further down lets the next attempt through without a new connection.
    QObject::connect(f.view, &GridViewBase::editorStoping, f.view, [&veto](EditorEventArgs *args) {
        args->setHandled(veto);
    });
    f.view->showFindPanel();
    QVERIFY(f.view->isEditing());
    QVERIFY(!f.view->isFindPanelVisible());
    veto = false;
    f.view->showFindPanel();
    // Showing the panel closes the editor first; the two are not open together.
    QVERIFY(!f.view->isEditing());
    QVERIFY(f.view->isFindPanelVisible());
}

void tst_GridFindPanel::actionsStep()
{
    FindFixture f;
    // The lookup gives a null pointer for an action that the view does not offer, which is why all
    // three are checked before they are triggered.
    QAction *find = f.view->actions().value(GridViewBase::FindAction);
    QAction *next = f.view->actions().value(GridViewBase::FindNextAction);
    QAction *previous = f.view->actions().value(GridViewBase::FindPreviousAction);
    QVERIFY(find && next && previous);
    find->trigger();
    QVERIFY(f.view->isFindPanelVisible());
    // The search works as soon as the panel is asked for; the test does not wait for the slide to
    // end.
    f.panel->setSelectedText(QStringLiteral("apple"));
    QCOMPARE(f.focused(), QStringLiteral("0:A"));
    next->trigger();
    QCOMPARE(f.focused(), QStringLiteral("1:B"));
    previous->trigger();
    QCOMPARE(f.focused(), QStringLiteral("0:A"));
}

// The text box in the panel answers keys as a lone QLineEdit does, and the
// rows below do not take them.
void tst_GridFindPanel::lineEditKeys_data()
{
    QTest::addColumn<QString>("keys");
    // Texts made of letters no cell holds, so that the focus stays.
    QTest::newRow("typing") << "xyz";
    // The cursor stands between y and z when Backspace comes, so "xyzq" becomes "xzq" with the
    // cursor after the x.
    QTest::newRow("cursor keys and backspace") << "xyzq Left Left BS";
    QTest::newRow("home and shift right selects") << "xyzq Home S+Right S+Right";
    QTest::newRow("select all and replace") << "xyzq C+A q";
    // Shift and Home select "xyz", the part before the cursor, and Del leaves "q".
    QTest::newRow("select to start, delete") << "xyzq Left S+Home Del";
    // Up and Down would move the focus in the rows if the text box let them through, which the
    // focus comparison at the end would show.
    QTest::newRow("up and down") << "xyzq Left Up Down Up";
    QTest::newRow("page keys") << "xyzq PgDn PgUp Left";
}

void tst_GridFindPanel::lineEditKeys()
{
    QFETCH(QString, keys);
    FindFixture f;
    QVERIFY(f.openPanel());
    const QString focusBefore = f.focused();
    // A plain line edit gets the same keys and supplies the expected text, cursor and selection.
    // Nothing is written down by hand, so the comparison holds on platforms where these keys act
    // differently.
    QLineEdit judge;
    judge.show();
    sendKeys(&judge, keys);
    sendKeys(f.lineEdit(), keys);
    QCOMPARE(f.lineEdit()->text(), judge.text());
    QCOMPARE(f.lineEdit()->cursorPosition(), judge.cursorPosition());
    QCOMPARE(f.lineEdit()->selectedText(), judge.selectedText());
    // The panel's search text has to match as well, so each edit in the box must have reached the
    // panel.
    QCOMPARE(f.panel->selectedText(), judge.text());
    QCOMPARE(f.focused(), focusBefore);
    QVERIFY(f.lineEdit()->hasFocus());
}

void tst_GridFindPanel::escapeClosesAndRestoresFocus()
{
    FindFixture f;
    QVERIFY(f.openPanel());
    // Typed letter by letter, with a search after each. "k" occurs only in "kiwi", so the focus is
    // at 1:A from the first letter on.
    QTest::keyClicks(f.lineEdit(), QStringLiteral("kiwi"));
    QCOMPARE(f.focused(), QStringLiteral("1:A"));
    QTest::keyClick(f.lineEdit(), Qt::Key_Escape);
    QVERIFY(!f.view->isFindPanelVisible());
    QVERIFY(f.lineEdit()->text().isEmpty());
    QVERIFY(!f.lineEdit()->hasFocus());
    // The grid hosts the rows' key focus, as before the panel opened.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.grid.get()));
    QVERIFY(f.view->layout()->hasFocus());
    // Closing clears the text but leaves the focus on the cell that was found.
    QCOMPARE(f.focused(), QStringLiteral("1:A"));
    // The rows take the arrows again.
    QTest::keyClick(f.viewport, Qt::Key_Down);
    QCOMPARE(f.focused(), QStringLiteral("2:A"));
}

void tst_GridFindPanel::escapeFromRowsClosesPanel()
{
    FindFixture f;
    QVERIFY(f.openPanel());
    // Moves the keys back to the rows with the panel left open; the wait makes sure that the
    // Escape below does not go to the text box.
    f.view->layout()->setFocus();
    QTRY_VERIFY(!f.lineEdit()->hasFocus());
    QTest::keyClick(f.viewport, Qt::Key_Escape);
    QVERIFY(!f.view->isFindPanelVisible());
    // Without a panel, Escape is left to others.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    escape.ignore();
    // False says that the view had nothing to cancel, so the key may go on to whoever else wants
    // it.
    QVERIFY(!f.view->navigateCancel());
}

// Return and the keypad's Enter step through the matches, from the text box and from the rows
// alike, while Shift with Return closes the panel without a further step.
void tst_GridFindPanel::returnStepsShiftReturnCloses()
{
    FindFixture f;
    QVERIFY(f.openPanel());
    QTest::keyClicks(f.lineEdit(), QStringLiteral("apple"));
    QCOMPARE(f.focused(), QStringLiteral("0:A"));
    QTest::keyClick(f.lineEdit(), Qt::Key_Return);
    QCOMPARE(f.focused(), QStringLiteral("1:B"));
    QTest::keyClick(f.lineEdit(), Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(f.focused(), QStringLiteral("2:C"));
    QVERIFY(f.view->isFindPanelVisible());
    // From the rows too, while the panel shows.
    f.view->layout()->setFocus();
    // The focus was on the last match, 2:C, so this step wraps to 0:A.
    QTest::keyClick(f.viewport, Qt::Key_Return);
    QCOMPARE(f.focused(), QStringLiteral("0:A"));
    f.panel->setFocus();
    QTest::keyClick(f.lineEdit(), Qt::Key_Return, Qt::ShiftModifier);
    QVERIFY(!f.view->isFindPanelVisible());
    QCOMPARE(f.focused(), QStringLiteral("0:A"));
}

void tst_GridFindPanel::closeButtonHides()
{
    FindFixture f;
    QVERIFY(f.openPanel());
    GridCloseButtonPrimitive *close = f.panel->closeButton();
    QVERIFY(close->visibility());
    QVERIFY(!close->rect().isEmpty());
    // The centre is given in the button's own coordinates, so it is mapped to the viewport and
    // then to its place on the screen, which differs when the layout runs from right to left.
    const QPoint centre = f.viewport->visualPos(close->mapToSite(close->boundedRect().center()));
    QTest::mouseMove(f.viewport, centre);
    QTest::mouseClick(f.viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QVERIFY(!f.view->isFindPanelVisible());
}

// Only a left press released over the button clicks it.
void tst_GridFindPanel::closeButtonClickRules_data()
{
    // Stored as int in the data table and turned back into a mouse button in the test.
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("releaseOutside");
    QTest::addColumn<bool>("clicks");
    QTest::newRow("left, released over it") << int(Qt::LeftButton) << false << true;
    QTest::newRow("left, released outside") << int(Qt::LeftButton) << true << false;
    QTest::newRow("right button") << int(Qt::RightButton) << false << false;
}

void tst_GridFindPanel::closeButtonClickRules()
{
    QFETCH(int, button);
    QFETCH(bool, releaseOutside);
    QFETCH(bool, clicks);
    FindFixture f;
    QVERIFY(f.openPanel());
    GridCloseButtonPrimitive *close = f.panel->closeButton();
    QSignalSpy clicked(close, &GridShadeButtonPrimitive::clicked);
    const QPoint centre = f.viewport->visualPos(close->mapToSite(close->boundedRect().center()));
    // The middle of the panel: still inside it, but off the button, which stands at the panel's
    // end.
    const QPoint away = f.viewport->visualPos(f.panel->mapToSite(QPoint(f.panel->width() / 2, f.panel->height() / 2)));
    const auto mouseButton = Qt::MouseButton(button);
    QTest::mouseMove(f.viewport, centre);
    QTest::mousePress(f.viewport, mouseButton, Qt::NoModifier, centre);
    // The pressed state is asked for only with the left button.
    QVERIFY(close->isPressedGP() || mouseButton != Qt::LeftButton);
    // The pointer leaves before the button is let go, so the release meets a button that is no
    // longer under it.
    if (releaseOutside)
        QTest::mouseMove(f.viewport, away);
    QTest::mouseRelease(f.viewport, mouseButton, Qt::NoModifier, releaseOutside ? away : centre);
    // Signal and panel are checked together: one click hides the panel, and without a click it
    // stays open.
    QCOMPARE(clicked.count(), clicks ? 1 : 0);
    QCOMPARE(f.view->isFindPanelVisible(), !clicks);
}

void tst_GridFindPanel::shadeButtonFace()
{
    FindFixture f;
    QVERIFY(f.openPanel());
    auto *button = new GridPushButtonPrimitive(f.panel);
    button->setText(QStringLiteral("Push"));
    const QPalette shade = GridBase::themeManager()->shadePalette();
    // At rest: the shade palette's Mid face, none at all when auto raised.
    const QPalette palette = f.viewport->palette();
    // Builds the palette a shade button is drawn with: the viewport's own, with Mid, Light and
    // Dark taken from the theme's shade palette for all colour groups.
    QPalette buttonPalette = palette;
    for (QPalette::ColorRole role : { QPalette::Mid, QPalette::Light, QPalette::Dark })
        buttonPalette.setBrush(QPalette::All, role, shade.brush(QPalette::Current, role));
    QCOMPARE(button->faceColor(buttonPalette), shade.color(QPalette::Current, QPalette::Mid));
    button->setAutoRaise(true);
    // An alpha of 0 means that the face is fully transparent and what lies behind it shows
    // through.
    QCOMPARE(button->faceColor(buttonPalette).alpha(), 0);
    // An icon widens the hint by the hint's height and six pixels.
    const QSize plain = button->sizeHint();
    QVERIFY(plain.width() > 0 && plain.height() > 0);
    button->setIcon(SegoeMDL2Font::icon(SegoeMDL2Font::Back));
    // For a plain hint of 40 by 20, the one with an icon would be 40 + 20 + 6 = 66 wide and still
    // 20 high.
    QCOMPARE(button->sizeHint(), QSize(plain.width() + plain.height() + 6, plain.height()));
    // The close button is 13 pixels square on the test's 96 dpi screen.
    QCOMPARE(f.panel->closeButton()->sizeHint(), QSize(13, 13));
}

void tst_GridFindPanel::rightToLeftMirrors()
{
    FindFixture f;
    // QIcon has no comparison of its own, so both icons are drawn at one size and their pixels
    // compared.
    const auto image = [](const QIcon &icon) { return icon.pixmap(QSize(16, 16)).toImage(); };
    GridFindPanelWidget *w = f.panel->findWidget();
    QCOMPARE(image(w->backButton()->icon()), image(SegoeMDL2Font::icon(SegoeMDL2Font::Back)));
    // Turned before the panel opens, so the panel is laid out from right to left from its first
    // step.
    f.grid->setLayoutDirection(Qt::RightToLeft);
    QVERIFY(f.openPanel());
    QCOMPARE(w->layoutDirection(), Qt::RightToLeft);
    // Back points to the reading direction's start, now the right.
    QCOMPARE(image(w->backButton()->icon()), image(SegoeMDL2Font::icon(SegoeMDL2Font::Forward)));
    QCOMPARE(image(w->forwardButton()->icon()), image(SegoeMDL2Font::icon(SegoeMDL2Font::Back)));
    // The close button stands at the left end, the text box at the right.
    GridCloseButtonPrimitive *close = f.panel->closeButton();
    // The button is no widget: its rectangle is in layout coordinates and has to be mirrored to
    // get its place on the screen. The line edit is a real widget, and mapTo already gives that
    // place.
    const QRect closeOnScreen = f.viewport->visualRect(QRect(close->mapToSite(QPoint(0, 0)), close->rect().size()));
    const QRect edit(w->lineEdit()->mapTo(f.viewport, QPoint(0, 0)), w->lineEdit()->size());
    QVERIFY2(closeOnScreen.right() < edit.left(), qPrintable(QStringLiteral("%1 %2").arg(closeOnScreen.right()).arg(edit.left())));
    QVERIFY(w->backButton()->mapTo(f.viewport, QPoint(0, 0)).x() < edit.left());
    // Seen from the left, the order is forward, back, text box, the reverse of the reading order
    // from the right.
    QVERIFY(w->forwardButton()->mapTo(f.viewport, QPoint(0, 0)).x() < w->backButton()->mapTo(f.viewport, QPoint(0, 0)).x());
    // Back to left to right, the arrows turn again.
    f.grid->setLayoutDirection(Qt::LeftToRight);
    QCOMPARE(image(w->backButton()->icon()), image(SegoeMDL2Font::icon(SegoeMDL2Font::Back)));
}

// Exchanges the model's content under an active search and filter, then narrows the model and
// finally takes it away.
void tst_GridFindPanel::modelResetWhileShown()
{
    FindFixture f;
    QVERIFY(f.openPanel());
    f.view->find(QStringLiteral("apple"), Qt::CaseInsensitive, true);
    QCOMPARE(f.shownRows(), (QStringList{ "apple", "kiwi", "lime" }));
    f.model.setRows(toRows({ QStringLiteral("one|two|three"), QStringLiteral("apple tree|x|y"),
                             QStringLiteral("z|z|z") }));
    // The find filter still applies to the new rows.
    QCOMPARE(f.shownRows(), QStringList{ "apple tree" });
    // Makes the grid paint the new rows while the search is still on, so that leftovers of the old
    // rows would come to light here.
    f.viewport->grab();
    f.view->findClear();
    QCOMPARE(f.shownRows(), (QStringList{ "one", "apple tree", "z" }));
    f.view->find(QStringLiteral("z"));
    QCOMPARE(f.focused(), QStringLiteral("2:A"));
    f.view->findNext();
    QCOMPARE(f.focused(), QStringLiteral("2:B"));
    // A model with fewer columns: the old columns are gone from the search.
    f.model.resetWith(toRows({ QStringLiteral("q|w|e") }), { QStringLiteral("A") }, 1);
    f.view->findNext();
    f.viewport->grab();
    f.view->setModel(nullptr);
    f.view->findNext();
    f.view->find(QStringLiteral("q"), Qt::CaseInsensitive, true);
    f.viewport->grab();
}

void tst_GridFindPanel::gridDeletedInsideHandler_data()
{
    // Picks the signal in whose handler the grid is deleted: 0 is editorValueToText, 1
    // focusRowChanged, 2 filterDeactivated and 3 filterActivated.
    QTest::addColumn<int>("where");
    QTest::addColumn<bool>("filter");
    QTest::newRow("value to text") << 0 << false;
    QTest::newRow("value to text while filtering") << 0 << true;
    QTest::newRow("focus change") << 1 << false;
    QTest::newRow("focus change while filtering") << 1 << true;
    QTest::newRow("filter switched off by hiding") << 2 << true;
    QTest::newRow("filter switched on") << 3 << true;
}

void tst_GridFindPanel::gridDeletedInsideHandler()
{
    QFETCH(int, where);
    QFETCH(bool, filter);
    FindFixture f;
    QVERIFY(f.openPanel());
    // Turns null when the grid is destroyed. It is the one thing left to ask afterwards, as the
    // fixture's other pointers lead into the deleted grid.
    QPointer<Grid> guard(f.grid.get());
    // Deletes the grid at once, while the view's call that raised the signal is still running.
    // That call then has to return without touching the view again.
    const auto drop = [&f] { f.grid.reset(); };
    switch (where) {
    case 0:
        QObject::connect(f.view, &GridViewBase::editorValueToText, f.view,
                         [&](EditorValueToTextEventArgs *) { drop(); });
        break;
    case 1:
        QObject::connect(f.view, &GridViewBase::focusRowChanged, f.view, [&](int, int) { drop(); });
        break;
    // Runs on its own because the filter must be on before its switching off can be signalled. The
    // handler is connected after the search, and hiding the panel sets it off. The case returns
    // here, since the view that the shared find below would use is gone.
    case 2:
        f.view->find(QStringLiteral("kiwi"), Qt::CaseInsensitive, filter);
        QCOMPARE(f.shownRows(), QStringList{ "kiwi" });
        QObject::connect(f.view, &GridViewBase::filterDeactivated, f.view, [&] { drop(); });
        f.view->hideFindPanel();
        QVERIFY(!guard);
        QTest::qWait(30);
        return;
    default:
        QObject::connect(f.view, &GridViewBase::filterActivated, f.view, [&] { drop(); });
        break;
    }
    // Sets off the handler connected above. "kiwi" stands in row 1, so the search has texts to
    // compare, a focus to move and, if asked for, a filter to switch on.
    f.view->find(QStringLiteral("kiwi"), Qt::CaseInsensitive, filter);
    QVERIFY(!guard);
    // Gives timers and posted events of the deleted grid the chance to run, so that one left
    // behind would show up within this test.
    QTest::qWait(30);
}

void tst_GridFindPanel::gridDeletedWhileSliding()
{
    SteppedClock clock;
    FindFixture f;
    f.view->showFindPanel();
    SteppedClock::now += slideMs / 2;
    QTRY_VERIFY(f.panel->visibility());
    // Held by a QPointer, because the timer is expected to be deleted along with the panel and a
    // plain pointer could not tell.
    QPointer<QTimer> slide = f.slideTimer();
    QVERIFY(slide && slide->isActive());
    // Makes sure that the grid is deleted in mid slide and not after its end.
    QVERIFY(f.panel->currentHeight() < f.panel->sizeHintForHeight());
    f.grid.reset();
    // The slide's timer went with the panel: no step comes after.
    QVERIFY(!slide);
    QTest::qWait(30);
}

// Deletes the grid right after hiding starts, with the text box used just before and a filter set
// and cleared. No values are compared; the test has to run to its end.
void tst_GridFindPanel::gridDeletedWithEditFocus()
{
    FindFixture f;
    QVERIFY(f.openPanel());
    QTest::keyClicks(f.lineEdit(), QStringLiteral("ap"));
    f.view->find(QStringLiteral("apple"), Qt::CaseInsensitive, true);
    f.view->hideFindPanel();
    f.grid.reset();
    // Longer than the slide's 150 ms, so the whole closing slide would have had time to run if
    // anything of it were left.
    QTest::qWait(200);
}

// Makes a QApplication, which the widgets need, and runs the tests. The moc file is included at
// the end because a class with Q_OBJECT that is declared in a source file needs its generated code
// in the same file.
QTEST_MAIN(tst_GridFindPanel)
#include "tst_gridfindpanel.moc"
