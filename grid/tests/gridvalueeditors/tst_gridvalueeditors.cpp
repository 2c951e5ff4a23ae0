// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridcolumn.h>
#include <griddatetimeeditor.h>
#include <grideditorbase.h>
#include <grideventargs.h>
#include <gridmodelcontroller.h>
#include <gridmodeldatabinding.h>
#include <gridnumericeditor.h>
#include <gridprogressbar.h>
#include <gridprogresseditor.h>
#include <gridrowlayoutitem.h>
#include <gridrowprimitives.h>
#include <gridstringeditor.h>
#include <gridsummary.h>
#include <gridtablecellprimitive.h>
#include <gridtablerows.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridviewoptions.h>
#include <gridviewport.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qdatetimeedit.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qspinbox.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstylefactory.h>

#include <cmath>
#include <memory>

namespace
{
// These values are both the model's column numbers and the indexes passed to the view's getColumn,
// so their order ties together valueAt, makeModel and every test row. ColumnCount has to stay
// last: it sizes the model and ends the loops over columns.
enum Column
{
    IntColumn,
    DoubleColumn,
    DateColumn,
    TimeColumn,
    DateTimeColumn,
    ProgressColumn,
    ColumnCount
};

// Each value follows from the row and column alone, so a test can work out what an untouched cell
// must still hold. Row 1, for example, gives 15, 1.25, 11 January 2024, 10:30, 2 March 2024 at
// 08:00, and 30.
QVariant valueAt(int row, int column)
{
    switch (column) {
    case IntColumn:
        return QVariant(row * 10 + 5);
    case DoubleColumn:
        return QVariant(row + 0.25);
    case DateColumn:
        return QVariant(QDate(2024, 1, 10 + row));
    case TimeColumn:
        return QVariant(QTime(9 + row, 30));
    case DateTimeColumn:
        return QVariant(QDateTime(QDate(2024, 3, 1 + row), QTime(8, 0)));
    // The progress column falls through to here. Rows 0 to 4 get 10, 30, 50, 70 and 90, so a bar
    // that shows another row's value is recognised by its number.
    default:
        return QVariant(row * 20 + 10);
    }
}

// The whole numbers held as `wholeType` (an SQL INTEGER column arrives as
// qlonglong).
std::unique_ptr<QStandardItemModel> makeModel(QMetaType wholeType)
{
    auto model = std::make_unique<QStandardItemModel>(5, ColumnCount);
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < ColumnCount; ++c) {
            QVariant value = valueAt(r, c);
            // The requested type applies to this column alone; the progress column stays int
            // whatever the caller passes. convert works in place, so row 1 is stored as a
            // qlonglong 15 when that type is asked for.
            if (c == IntColumn)
                value.convert(wholeType);
            model->setData(model->index(r, c), value);
        }
    }
    return model;
}

// A shown table whose columns hold whole numbers, fractions, dates, times,
// date-times and whole numbers shown as progress bars.
struct Fixture
{
    // The steps build on each other: the view type comes before the cast of the root view, the
    // model before the loop over the columns it brings, and the progress editor type after the
    // columns exist.
    explicit Fixture(QMetaType wholeType = QMetaType::fromType<int>())
        : model(makeModel(wholeType))
        , grid(new Grid)
    {
        grid->resize(700, 260);
        grid->setViewType(Grid::TableView);
        view = qobject_cast<GridTableView *>(grid->rootView());
        view->options()->setFastScrollEffect(false);
        view->setModel(model.get());
        // Six columns of 110 take 660 of the 700 pixels set above, which keeps the cells in view
        // for the mouse clicks of openEditor.
        for (int c = 0; c < view->getColumnCount(); ++c)
            view->getColumn(c)->setWidth(110);
        // The column holds plain ints, for which the automatic choice would be the numeric editor,
        // so the progress kind has to be asked for.
        column(ProgressColumn)->setEditorType(GridEditor::ProgressBar);
        grid->show();
        // Clicks, focus and cell positions need a window that is really on screen, so the fixture
        // waits for it here and not in each test.
        QVERIFY(QTest::qWaitForWindowExposed(grid));
    }
    // The grid may already be gone, as in gridDeletedInsideEdit; the pointer is then null and the
    // delete does nothing. The body runs before the members are destroyed, so the model still
    // exists while the grid is torn down.
    ~Fixture() { delete grid.data(); }

    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }
    GridViewport *viewport() const { return GridViewport::get(grid); }
    // Finds the primitive through the row's layout item. The result is null when the row has no
    // item or the item has no data row, which can be so for a while after rows change, so a caller
    // must check it or know that the row is laid out.
    GridTableCellPrimitive *cell(int row, int column) const
    {
        // The cast is unchecked and holds because the constructor made the view a table view.
        auto *rows = static_cast<GridTableRowsPrimitive *>(view->layout()->rowsPanel());
        GridRowLayoutItem *item = rows->engine()->findVirtualRow(row, false);
        return item && item->dataRowGP() ? item->dataRowGP()->cellGraphic(this->column(column)) : nullptr;
    }
    // Gives the cell's centre in the coordinates that openEditor passes on to the viewport. A cell
    // that is not found gives (-1, -1), which lies outside every cell, so the click opens nothing
    // and openEditor returns null.
    QPoint at(int row, int column) const
    {
        const GridTableCellPrimitive *c = cell(row, column);
        return c ? QRect(c->mapToSite(QPoint(0, 0)), c->rect().size()).center() : QPoint(-1, -1);
    }
    // Clicks the cell until its editor opens (kinds differ in whether the
    // focusing click opens it), then gives the editor's widget the focus.
    QWidget *openEditor(int row, int column)
    {
        // Two clicks are enough: kinds that open on a press in a focused cell need the first for
        // the focus and the second to open, while date and time kinds open on the first. Checking
        // before each click keeps a second one from landing in an editor that is already open.
        for (int i = 0; i < 2 && !view->isEditing(); ++i)
            QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, at(row, column));
        if (!view->isEditing() || !view->activeEditor())
            return nullptr;
        QWidget *widget = view->activeEditor()->getCellWidget();
        // A widget gets the keyboard focus only in an active window, so the activation is waited
        // for before setFocus. Without it the hasFocus checks and the selection made on focus
        // would depend on the desktop.
        grid->activateWindow();
        if (!widget || !QTest::qWaitForWindowActive(grid))
            return nullptr;
        widget->setFocus();
        return widget;
    }

    // The fixture owns the model; the view is handed a plain pointer. It can therefore still be
    // read after a test has deleted the grid.
    std::unique_ptr<QStandardItemModel> model;
    // Guarded, because a test may delete the grid itself; the destructor relies on the pointer
    // turning null then.
    QPointer<Grid> grid;
    // Belongs to the grid and is not guarded, so it must not be used once the grid is deleted.
    GridTableView *view = nullptr;
};

// Sends one wheel event straight to the widget's centre and returns when it has been handled. Qt
// counts in eighths of a degree, so 120 is one notch of a usual wheel. The widget is not touched
// after the event is sent, because a handler may have deleted it.
void wheel(QWidget *widget, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint pos = widget->rect().center();
    QWheelEvent event(QPointF(pos), QPointF(widget->mapToGlobal(pos)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Declared ahead for the "hold" step of play; the definition stands further down with the bar's
// other helpers.
QRect upButton(QWidget *bar);

// Plays a script on an editor's widget: "sel" selects all, "t:text" types,
// "up", "down", "pgup", "pgdn" press keys, "wheel+"/"wheel-" turn the
// wheel, "sec:day|minute|hour" picks a date-time section, "hold" presses and holds
// the spin up button, "enter", "esc".
void play(QWidget *widget, const QString &script)
{
    // Steps are split at spaces, so typed text cannot contain one. All steps use the same widget
    // pointer, which means that a step that closes the editor or deletes the grid has to be the
    // last.
    for (const QString &step : script.split(u' ', Qt::SkipEmptyParts)) {
        if (step == QLatin1String("sel")) {
            // The numeric and date-time fields are both QAbstractSpinBox kinds. A progress bar is
            // not, so for it this step does nothing.
            if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
                spin->selectAll();
        } else if (step.startsWith(QLatin1String("t:"))) {
            // Each character is a key click of its own, so the field can refuse single characters,
            // as it does with the last one of "4.5" when it has no decimals.
            QTest::keyClicks(widget, step.mid(2));
        } else if (step == QLatin1String("up")) {
            QTest::keyClick(widget, Qt::Key_Up);
        } else if (step == QLatin1String("down")) {
            QTest::keyClick(widget, Qt::Key_Down);
        } else if (step == QLatin1String("pgup")) {
            QTest::keyClick(widget, Qt::Key_PageUp);
        } else if (step == QLatin1String("pgdn")) {
            QTest::keyClick(widget, Qt::Key_PageDown);
        } else if (step == QLatin1String("wheel+")) {
            wheel(widget, 120);
        } else if (step == QLatin1String("wheel-")) {
            wheel(widget, -120);
        } else if (step.startsWith(QLatin1String("sec:"))) {
            auto *edit = qobject_cast<QDateTimeEdit *>(widget);
            QVERIFY(edit);
            const QString name = step.mid(4);
            // The arrow keys then step this section: "sec:hour up" takes 08:00 to 09:00. Any name
            // but day and hour selects the minutes.
            edit->setCurrentSection(name == QLatin1String("day")       ? QDateTimeEdit::DaySection
                                        : name == QLatin1String("hour") ? QDateTimeEdit::HourSection
                                                                        : QDateTimeEdit::MinuteSection);
        } else if (step == QLatin1String("hold")) {
            // The left button pressed on the spin up button, and held.
            const QPoint pos = upButton(widget).center();
            // No release follows, so the button still counts as held when play returns, and the
            // bar's repeat timer goes on in whatever event loop the test runs next.
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &press);
        } else if (step == QLatin1String("enter")) {
            QTest::keyClick(widget, Qt::Key_Return);
        } else if (step == QLatin1String("esc")) {
            QTest::keyClick(widget, Qt::Key_Escape);
        } else {
            // A misspelt step is reported by its own text and not passed over.
            QFAIL(qPrintable(step));
        }
    }
}

// Pixels close to the colour, by channel distance.
bool near(QRgb pixel, const QColor &colour, int tolerance = 40)
{
    // Each channel is judged by itself and the limit is included: with the default tolerance a
    // channel of 100 accepts 60 to 140. Alpha plays no part.
    return qAbs(qRed(pixel) - colour.red()) <= tolerance && qAbs(qGreen(pixel) - colour.green()) <= tolerance
        && qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// Counts the matching pixels of the area, which must lie within the image. The right and bottom of
// a QRect are its last pixels, hence the <= in the loops: a height of 8 from y 8 covers rows 8 to
// 15. An empty area gives 0.
int countNear(const QImage &image, const QRect &area, const QColor &colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += near(image.pixel(x, y), colour) ? 1 : 0;
    return count;
}

// A bar that lets a test reach the spin and dial helpers.
class ProbeBar : public GridProgressBar
{
public:
    using GridProgressBar::dial_valueFromPoint;
    using GridProgressBar::GridProgressBar;
    using GridProgressBar::spin_initStyleOption;
};

// Where the style puts a spin box's up button on the bar.
QRect upButton(QWidget *bar)
{
    // The place is worked out from the style and these option fields, without asking the bar, so
    // it serves any widget pointer and also a bar that has no edit field yet. The fields have to
    // agree with what the bar uses for its own buttons, or a press at this spot misses.
    QStyleOptionSpinBox option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp
        | QStyle::SC_SpinBoxDown;
    option.buttonSymbols = QAbstractSpinBox::UpDownArrows;
    option.frame = false;
    return bar->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, bar);
}

// Tells whether the press was taken, which is how the bar tests tell a handled press from one left
// to others.
bool sendPress(QWidget *widget, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, button,
                      Qt::NoModifier);
    // A new event is built as accepted. The flag is cleared first so that a true result comes from
    // the handling and not from the constructor.
    press.setAccepted(false);
    QApplication::sendEvent(widget, &press);
    return press.isAccepted();
}
} // namespace

// Qt Test runs the private slots in the order declared and feeds each test from the _data slot of
// the same name. The class holds no state: each test makes its own grid, bar or repository, so a
// single row can be run alone.
class tst_GridValueEditors : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void numericText_data();
    void numericText();
    void dateTimeText_data();
    void dateTimeText();
    void spinBoxFollowsRepository_data();
    void spinBoxFollowsRepository();
    void loadingNeverModifies_data();
    void loadingNeverModifies();
    void wholeNumbersEditAsShown_data();
    void wholeNumbersEditAsShown();

    void repositoryByChoice_data();
    void repositoryByChoice();
    void editorTypeReplacesRepository();

    void editSequences_data();
    void editSequences();
    void cellsShowFormattedValues();
    void validation_data();
    void validation();
    void focusSelects_data();
    void focusSelects();

    void barBound_data();
    void barBound();
    void barSteps_data();
    void barSteps();
    void barDial_data();
    void barDial();
    void barInputByEditField();
    void barAutoRepeatStopsAtMaximum();
    void barPaintsFraction_data();
    void barPaintsFraction();

    void editedRowRemoved_data();
    void editedRowRemoved();
    void allRowsRemoved_data();
    void allRowsRemoved();
    void editedColumnRemoved_data();
    void editedColumnRemoved();
    void hostDeletesProgressBar_data();
    void hostDeletesProgressBar();
    void gridDeletedInsideEdit_data();
    void gridDeletedInsideEdit();
};

// The locale and the style apply to the whole process. They are set before any test makes a
// repository, because date and time repositories take their display format from the default locale
// at construction.
void tst_GridValueEditors::initTestCase()
{
    // Formats and texts below are those of one locale, whatever the machine's.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The tests look at button rectangles and painted colours, which differ from style to style,
    // so one style is fixed. create returns null if Fusion is not there, and the platform's style
    // then stays. The application takes ownership of the style.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
}

void tst_GridValueEditors::numericText_data()
{
    // A row streams its cells in the order of these columns, and QFETCH reads them back by name
    // and exact type. That is why values are wrapped in QVariant, or in int for enumerators, here
    // and in the other data functions.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    QTest::newRow("int grouped") << us << 2 << "" << "" << QVariant(1234567) << "1,234,567";
    QTest::newRow("int grouped, German") << de << 2 << "" << "" << QVariant(1234567) << "1.234.567";
    QTest::newRow("negative int") << us << 2 << "" << "" << QVariant(-42) << "-42";
    // 4,000,000,000 is above INT_MAX, so a conversion that went through int would show a negative
    // number.
    QTest::newRow("uint beyond int") << us << 2 << "" << "" << QVariant(4000000000u) << "4,000,000,000";
    QTest::newRow("qlonglong") << us << 0 << "" << "" << QVariant(qlonglong(-9000000000LL)) << "-9,000,000,000";
    // This is 2 to the power 64 minus 1. A double holds whole numbers exactly only up to 2 to the
    // power 53, so a detour through double would change the last digits.
    QTest::newRow("qulonglong max") << us << 0 << "" << "" << QVariant(qulonglong(18446744073709551615ULL))
                                    << "18,446,744,073,709,551,615";
    QTest::newRow("double two decimals") << us << 2 << "" << "" << QVariant(2.5) << "2.50";
    QTest::newRow("double currency") << us << 2 << "$" << " USD" << QVariant(2.5) << "$2.50 USD";
    QTest::newRow("double German") << de << 3 << "" << " kg" << QVariant(1234.5) << "1.234,500 kg";
    // The value is a little above 2.5, so the result is 3 whichever way an exact half would be
    // rounded.
    QTest::newRow("double rounded to none") << us << 0 << "" << "" << QVariant(2.5001) << "3";
    QTest::newRow("double grouped") << us << 1 << "" << "" << QVariant(-9876543.21) << "-9,876,543.2";
    // An invalid QVariant gives empty text in place of the number, while the affixes stay: "<" and
    // ">" make "<>".
    QTest::newRow("no value") << us << 2 << "<" << ">" << QVariant() << "<>";
    // Other numeric types are not the locale's: their plain text.
    QTest::newRow("float plain") << de << 2 << "" << "" << QVariant(2.5f) << "2.5";
    QTest::newRow("text kept") << us << 2 << "" << "" << QVariant(QStringLiteral("n/a")) << "n/a";
    // Place markers in the affixes are text, not places for the number.
    QTest::newRow("markers in affixes") << us << 0 << "%2" << "%1" << QVariant(7) << "%27%1";
}

void tst_GridValueEditors::numericText()
{
    QFETCH(QLocale, locale);
    QFETCH(int, decimals);
    QFETCH(QString, prefix);
    QFETCH(QString, suffix);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    // The repository stands alone, without a column or a grid, so the text depends on nothing but
    // the four settings made here and the value.
    GridNumericEditorRepository numeric;
    numeric.setLocale(locale);
    numeric.setDecimals(decimals);
    numeric.setPrefix(prefix);
    numeric.setSuffix(suffix);
    QCOMPARE(numeric.convertToText(value), text);
    // The progress kind formats its text the same way.
    GridProgressEditorRepository progress;
    progress.setLocale(locale);
    progress.setDecimals(decimals);
    progress.setPrefix(prefix);
    progress.setSuffix(suffix);
    QCOMPARE(progress.convertToText(value), text);
}

void tst_GridValueEditors::dateTimeText_data()
{
    QTest::addColumn<int>("kind");
    // "made" is the application's default locale while the repository is constructed, and "later"
    // the one passed to setLocale afterwards. An empty "format" leaves the format picked at
    // construction.
    QTest::addColumn<QLocale>("made");
    QTest::addColumn<QLocale>("later");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    const QLocale de(QLocale::German, QLocale::Germany);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    // No later locale.
    const QLocale none = QLocale::c();
    // One date-time feeds all three kinds, which shows that the date and time kinds pick their own
    // part. Day 5, month 3, hour 8 and minute 7 all differ, so swapped fields would show.
    const QVariant march5(QDateTime(QDate(2024, 3, 5), QTime(8, 7, 9)));
    QTest::newRow("date, short German") << int(GridEditor::Date) << de << none << "" << QVariant(QDate(2024, 1, 9))
                                        << "09.01.24";
    QTest::newRow("date of a date-time") << int(GridEditor::Date) << de << none << "" << march5 << "05.03.24";
    QTest::newRow("date, no value") << int(GridEditor::Date) << de << none << "" << QVariant() << "";
    QTest::newRow("time, short German") << int(GridEditor::Time) << de << none << "" << march5 << "08:07";
    QTest::newRow("time, no value") << int(GridEditor::Time) << de << none << "" << QVariant() << "";
    QTest::newRow("time with seconds") << int(GridEditor::Time) << de << none << "HH:mm:ss"
                                       << QVariant(QTime(23, 59, 58)) << "23:59:58";
    QTest::newRow("date-time, short German") << int(GridEditor::DateTime) << de << none << "" << march5
                                             << "05.03.24 08:07";
    QTest::newRow("date-time, no value") << int(GridEditor::DateTime) << de << none << "" << QVariant() << "";
    // Month names are the locale's; the format stays the one the repository
    // was made with.
    QTest::newRow("month name") << int(GridEditor::Date) << de << none << "d. MMMM yyyy" << march5
                                << "5. März 2024";
    // The text keeps the German order and dots, although setLocale has passed the American locale
    // by then.
    QTest::newRow("later locale keeps format") << int(GridEditor::Date) << de << us << "" << march5 << "05.03.24";
    // The format is given after the locale here; "March" shows that month names come from the
    // later locale, where the German one would give "März".
    QTest::newRow("later locale names months") << int(GridEditor::DateTime) << de << us << "MMMM d" << march5
                                               << "March 5";
}

void tst_GridValueEditors::dateTimeText()
{
    QFETCH(int, kind);
    QFETCH(QLocale, made);
    QFETCH(QLocale, later);
    QFETCH(QString, format);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    // A default-constructed QLocale is a copy of the current default. It is put back right after
    // the construction, before any check can leave the function, so no row leaks its locale into
    // the next.
    const QLocale previous;
    QLocale::setDefault(made);
    std::unique_ptr<GridDateTimeEditorRepository> repository;
    // The date and time repositories are held through the date-time one, their base, so the rest
    // of the test is the same for all kinds.
    if (kind == GridEditor::Date)
        repository = std::make_unique<GridDateEditorRepository>();
    else if (kind == GridEditor::Time)
        repository = std::make_unique<GridTimeEditorRepository>();
    else
        repository = std::make_unique<GridDateTimeEditorRepository>();
    QLocale::setDefault(previous);
    // The C locale is the marker for "no later locale", so a row cannot use it as a real one.
    if (later != QLocale::c())
        repository->setLocale(later);
    if (!format.isEmpty())
        repository->setDisplayFormat(format);
    QCOMPARE(repository->convertToText(value), text);
}

void tst_GridValueEditors::spinBoxFollowsRepository_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("spinMinimum");
    QTest::addColumn<double>("spinMaximum");
    QTest::newRow("plain") << -5.0 << 5.0 << 2 << -5.0 << 5.0;
    // The maximum goes first, so a minimum above it takes both bounds.
    QTest::newRow("minimum above maximum") << 10.0 << 5.0 << 2 << 10.0 << 10.0;
    // Fewer decimals round the bounds the spin box already holds.
    QTest::newRow("bounds rounded") << 0.4 << 9.6 << 0 << 0.0 << 10.0;
}

void tst_GridValueEditors::spinBoxFollowsRepository()
{
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, decimals);
    QFETCH(double, spinMinimum);
    QFETCH(double, spinMaximum);
    Fixture f;
    GridNumericEditorRepository *repository = nullptr;
    GridColumn *column = f.column(DoubleColumn);
    repository = qobject_cast<GridNumericEditorRepository *>(column->editorRepository());
    QVERIFY(repository);
    // Two decimals are the starting point that the "bounds rounded" row needs: only then can 0.4
    // and 9.6 enter exactly.
    QCOMPARE(repository->decimals(), 2);
    // The editor is opened before the settings change, so the test covers passing them on to a
    // live widget and not just the set-up of a new one.
    auto *spin = qobject_cast<QDoubleSpinBox *>(f.openEditor(1, DoubleColumn));
    QVERIFY(spin);
    // The range goes in while the field still has two decimals. In the last row 0.4 and 9.6 are
    // therefore held exactly until setDecimals(0) turns them into 0 and 10.
    repository->setRange(minimum, maximum);
    repository->setPrefix(QStringLiteral("~"));
    repository->setSingleStep(0.5);
    repository->setWrapping(true);
    repository->setDecimals(decimals);
    // The open editor took every setting at once.
    QCOMPARE(spin->minimum(), spinMinimum);
    QCOMPARE(spin->maximum(), spinMaximum);
    QCOMPARE(spin->decimals(), decimals);
    QCOMPARE(spin->prefix(), QStringLiteral("~"));
    QCOMPARE(spin->singleStep(), 0.5);
    QVERIFY(spin->wrapping());
    // The repository keeps what it was given.
    double low = 0;
    double high = 0;
    // Even a reversed range comes back as given, 10 and 5, though the spin box now holds 10 and
    // 10.
    repository->getRange(low, high);
    QCOMPARE(low, minimum);
    QCOMPARE(high, maximum);
    // Nothing of this is a user's edit.
    QVERIFY(!f.view->isModified());
}

void tst_GridValueEditors::loadingNeverModifies_data()
{
    QTest::addColumn<int>("column");
    QTest::newRow("numeric") << int(IntColumn);
    QTest::newRow("date") << int(DateColumn);
    QTest::newRow("date-time") << int(DateTimeColumn);
    QTest::newRow("progress") << int(ProgressColumn);
}

// Guards the line between the editor filling its widget and the user changing it. If loading
// counted as an edit, merely opening and closing a cell would write to the model.
void tst_GridValueEditors::loadingNeverModifies()
{
    QFETCH(int, column);
    Fixture f;
    QVERIFY(f.openEditor(2, column));
    GridEditor *editor = f.view->activeEditor();
    QVERIFY(!editor->isContextModified());
    // Values written by the editor into its own widget, equal or not, are
    // not the user's.
    editor->updateContext(valueAt(2, column));
    // For the numeric column this takes the widget from 25 to 35, a real change of its value that
    // must still not mark the editor as modified.
    editor->updateContext(valueAt(3, column));
    QVERIFY(!editor->isContextModified());
    QCOMPARE(editor->getContextValue(), valueAt(3, column));
    // Closing an unmodified editor succeeds and posts nothing, so the model keeps row 2's value
    // although the editor held row 3's.
    QVERIFY(f.view->closeEditor());
    QCOMPARE(f.model->data(f.model->index(2, column)), valueAt(2, column));
}

void tst_GridValueEditors::wholeNumbersEditAsShown_data()
{
    QTest::addColumn<QMetaType>("type");
    QTest::newRow("int") << QMetaType::fromType<int>();
    QTest::newRow("uint") << QMetaType::fromType<uint>();
    QTest::newRow("qlonglong") << QMetaType::fromType<qlonglong>();
    QTest::newRow("qulonglong") << QMetaType::fromType<qulonglong>();
}

// A whole-number column is edited as it is shown, without a fraction, and
// what is typed stays a whole number of the column's type.
void tst_GridValueEditors::wholeNumbersEditAsShown()
{
    QFETCH(QMetaType, type);
    Fixture f(type);
    const QModelIndex index = f.model->index(1, IntColumn);
    // Confirms that the model really kept the requested type; otherwise the four rows would all
    // test the same thing.
    QCOMPARE(f.model->data(index).metaType(), type);
    QCOMPARE(f.column(IntColumn)->editorRepository()->valueToText(f.model->data(index)), QStringLiteral("15"));
    auto *spin = qobject_cast<QDoubleSpinBox *>(f.openEditor(1, IntColumn));
    QVERIFY(spin);
    QCOMPARE(spin->decimals(), 0);
    QCOMPARE(spin->text(), QStringLiteral("15"));
    // A typed fraction does not survive the field: the cell keeps a whole
    // number of its type (with two decimals it became the double 4.5). The
    // field takes no digit after the point, so "4.5" is typed as "4.".
    play(spin, QStringLiteral("sel t:4.5"));
    QCOMPARE(spin->text(), QStringLiteral("4."));
    play(spin, QStringLiteral("enter"));
    QVERIFY(!f.view->isEditing());
    const QVariant stored = f.model->data(index);
    // QVariant compares numbers across types, so a double 4.0 would equal a whole 4. The type
    // therefore needs a check of its own.
    QCOMPARE(stored.metaType(), type);
    QCOMPARE(stored.toLongLong(), 4);
}

void tst_GridValueEditors::repositoryByChoice_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("editorType");
    QTest::addColumn<QString>("className");
    // -1 marks a repository that is not numeric. The test checks this both ways, so a numeric
    // repository in such a row fails as well.
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("summaries");
    QTest::addColumn<int>("activation");
    // With this policy a press opens the editor when the cell already has the focus, which is why
    // the fixture's openEditor may need two clicks. The date and time kinds use the next one,
    // which reacts to any event.
    const int usual = int(GridEditor::ActivateByMousePressFocused | GridEditor::ActivateByDblClick
                          | GridEditor::ActivateByEnter | GridEditor::ActivateByKeyPress_F2);
    const int any = int(GridEditor::ActivateByAnyEvents);
    const int automatic = int(GridEditor::Auto);
    // Left to itself, the column picks zero decimals for the whole-number types and two for a
    // double.
    QTest::newRow("int") << QVariant(3) << automatic << "GridNumericEditorRepository" << 0 << 31 << usual;
    QTest::newRow("uint") << QVariant(3u) << automatic << "GridNumericEditorRepository" << 0 << 31 << usual;
    QTest::newRow("qlonglong") << QVariant(qlonglong(3)) << automatic << "GridNumericEditorRepository" << 0 << 31
                               << usual;
    QTest::newRow("qulonglong") << QVariant(qulonglong(3)) << automatic << "GridNumericEditorRepository" << 0 << 31
                                << usual;
    QTest::newRow("double") << QVariant(3.5) << automatic << "GridNumericEditorRepository" << 2 << 31 << usual;
    QTest::newRow("date") << QVariant(QDate(2024, 2, 29)) << automatic << "GridDateEditorRepository" << -1 << 14
                          << any;
    QTest::newRow("time") << QVariant(QTime(10, 0)) << automatic << "GridTimeEditorRepository" << -1 << 31 << any;
    QTest::newRow("date-time") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(1, 2))) << automatic
                               << "GridDateTimeEditorRepository" << -1 << 14 << any;
    // The column's type wins over the values'.
    const QVariant text(QStringLiteral("12"));
    QTest::newRow("numeric over text") << text << int(GridEditor::Numeric) << "GridNumericEditorRepository" << 2 << 31
                                       << usual;
    // Choosing the type by hand gives the usual two decimals even over int values, unlike the
    // automatic choice above.
    QTest::newRow("progress over int") << QVariant(7) << int(GridEditor::ProgressBar)
                                       << "GridProgressEditorRepository" << 2 << 31 << usual;
    QTest::newRow("date over text") << text << int(GridEditor::Date) << "GridDateEditorRepository" << -1 << 14 << any;
    QTest::newRow("time over text") << text << int(GridEditor::Time) << "GridTimeEditorRepository" << -1 << 31 << any;
    QTest::newRow("date-time over text") << text << int(GridEditor::DateTime) << "GridDateTimeEditorRepository" << -1
                                         << 14 << any;
    QTest::newRow("string over int") << QVariant(7) << int(GridEditor::String) << "GridStringEditorRepository" << -1
                                     << 8 << usual;
}

void tst_GridValueEditors::repositoryByChoice()
{
    QFETCH(QVariant, value);
    QFETCH(int, editorType);
    QFETCH(QString, className);
    QFETCH(int, decimals);
    QFETCH(int, summaries);
    QFETCH(int, activation);
    // The model is declared before the grid and so destroyed after it; the view does not outlive
    // the data it shows.
    QStandardItemModel model(2, 1);
    model.setData(model.index(0, 0), value);
    model.setData(model.index(1, 0), value);
    Grid grid;
    grid.setViewType(Grid::TableView);
    auto *view = qobject_cast<GridTableView *>(grid.rootView());
    view->setModel(&model);
    auto *column = qobject_cast<GridColumn *>(view->getColumn(0));
    QVERIFY(column);
    QCOMPARE(column->editorType(), GridEditor::Auto);
    QList<GridEditorRepository *> created;
    // The signal belongs to the view, so the handler filters by column. It is connected after the
    // model is set, and what the view may have made until then is not counted.
    connect(view, &GridViewBase::editorRepositoryCreated, this,
            [&](const GridColumn *c, GridEditorRepository *r) {
                if (c == column)
                    created << r;
            });
    // For the automatic rows this sets the type the column already has, and exactly one repository
    // is expected all the same.
    column->setEditorType(GridEditor::Type(editorType));
    QCOMPARE(int(column->editorType()), editorType);
    // Set, the type makes the column's repository at once.
    QCOMPARE(created.size(), 1);
    GridEditorRepository *repository = column->editorRepository();
    // Asking the column returns the repository that was announced; a second one made on request
    // would fail here.
    QCOMPARE(repository, created.first());
    QCOMPARE(QString::fromLatin1(repository->metaObject()->className()), className);
    // The progress repository passes this cast too, as a kind of numeric one, and its row expects
    // 2 decimals.
    if (auto *numeric = qobject_cast<GridNumericEditorRepository *>(repository))
        QCOMPARE(numeric->decimals(), decimals);
    else
        QCOMPARE(decimals, -1);
    QCOMPARE(int(column->dataBinding()->supportedSummaryTypes()), summaries);
    QCOMPARE(int(repository->editorActivationPolicy()), activation);
    // The binding's default is an empty value of the column's type.
    QCOMPARE(column->dataBinding()->defaultValue(Qt::DisplayRole), QVariant(value.metaType()));
}

// Follows one column from numbers to bars and back while an edit is pending, checking that the old
// repository, the open editor and the cell widgets are all replaced.
void tst_GridValueEditors::editorTypeReplacesRepository()
{
    Fixture f;
    GridColumn *column = f.column(IntColumn);
    // A guarded pointer, so the test can see the old repository being destroyed; the plain pointer
    // would give no sign of it.
    QPointer<GridEditorRepository> old = column->editorRepository();
    QVERIFY(qobject_cast<GridNumericEditorRepository *>(old.data()));
    int stops = 0;
    int posts = 0;
    connect(f.view, &GridViewBase::editorStoped, this, [&] { ++stops; });
    connect(f.view, &GridViewBase::editorPosting, this, [&] { ++posts; });
    QWidget *spin = f.openEditor(1, IntColumn);
    QVERIFY(spin);
    // Leaves 42 typed but not entered. This is the value that must be lost when the type changes.
    play(spin, QStringLiteral("sel t:42"));
    QVERIFY(f.view->isModified());

    // The open editor closes without its value; the old settings go.
    column->setEditorType(GridEditor::ProgressBar);
    QVERIFY(!f.view->isEditing());
    QCOMPARE(stops, 1);
    QCOMPARE(posts, 0);
    QVERIFY(!old);
    QCOMPARE(f.model->data(f.model->index(1, IntColumn)), QVariant(15));
    QVERIFY(qobject_cast<GridProgressEditorRepository *>(column->editorRepository()));

    // The cells show the new kind: a bar with the row's value.
    QTRY_VERIFY(qobject_cast<GridProgressBar *>(f.cell(3, IntColumn)->widget()));
    auto *bar = qobject_cast<GridProgressBar *>(f.cell(3, IntColumn)->widget());
    QCOMPARE(bar->value(), 35);
    QCOMPARE(bar->editFieldKind(), GridProgressBar::emNone);

    // And back to whole numbers as text.
    column->setEditorType(GridEditor::Auto);
    QVERIFY(qobject_cast<GridNumericEditorRepository *>(column->editorRepository()));
    // A numeric cell that is not being edited has no widget, so the bar must go away again.
    QTRY_VERIFY(!f.cell(3, IntColumn)->widget());
}

void tst_GridValueEditors::editSequences_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QVariant>("stored");
    // Counts posted edits. An edit that is entered posts once even if the value ends where it
    // began, while an escaped one posts nothing.
    QTest::addColumn<int>("posts");
    QTest::newRow("int typed") << 1 << int(IntColumn) << "sel t:42 enter" << QVariant(42) << 1;
    // Each key press adds the single step of 1: 15, 16, 17.
    QTest::newRow("int stepped") << 1 << int(IntColumn) << "up up enter" << QVariant(17) << 1;
    // Three notches up and one down from 15 give 17.
    QTest::newRow("int wheel") << 1 << int(IntColumn) << "wheel+ wheel+ wheel+ wheel- enter" << QVariant(17) << 1;
    // The default range starts at zero.
    QTest::newRow("int range") << 0 << int(IntColumn) << "pgdn enter" << QVariant(0) << 1;
    QTest::newRow("int escaped") << 1 << int(IntColumn) << "sel t:99 esc" << QVariant(15) << 0;
    // Going to 16 and back to 15 still counts as a modification, so one post is expected although
    // the value is the same.
    QTest::newRow("int unchanged") << 1 << int(IntColumn) << "up down enter" << QVariant(15) << 1;
    QTest::newRow("double typed") << 2 << int(DoubleColumn) << "sel t:3.75 enter" << QVariant(3.75) << 1;
    QTest::newRow("double stepped") << 2 << int(DoubleColumn) << "down enter" << QVariant(1.25) << 1;
    QTest::newRow("date day up") << 0 << int(DateColumn) << "sec:day up enter" << QVariant(QDate(2024, 1, 11)) << 1;
    QTest::newRow("date escaped") << 0 << int(DateColumn) << "sec:day up up esc" << QVariant(QDate(2024, 1, 10))
                                  << 0;
    QTest::newRow("time minute down") << 1 << int(TimeColumn) << "sec:minute down enter" << QVariant(QTime(10, 29))
                                      << 1;
    QTest::newRow("date-time hour up") << 0 << int(DateTimeColumn) << "sec:hour up enter"
                                       << QVariant(QDateTime(QDate(2024, 3, 1), QTime(9, 0))) << 1;
    // Three single steps and one page of ten take 30 to 43.
    QTest::newRow("progress keys") << 1 << int(ProgressColumn) << "up up up pgup enter" << QVariant(43) << 1;
    // The first Page Down takes 10 to 0, and the second finds the bar at its minimum and leaves it
    // there.
    QTest::newRow("progress bounded") << 0 << int(ProgressColumn) << "pgdn pgdn enter" << QVariant(0) << 1;
    QTest::newRow("progress wheel") << 1 << int(ProgressColumn) << "wheel- wheel- enter" << QVariant(28) << 1;
    QTest::newRow("progress escaped") << 1 << int(ProgressColumn) << "pgup esc" << QVariant(30) << 0;
}

// Plays each script on a fresh grid, then checks the stored value and its type, the number of
// posts, and that no other cell was touched.
void tst_GridValueEditors::editSequences()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, script);
    QFETCH(QVariant, stored);
    QFETCH(int, posts);
    Fixture f;
    int posted = 0;
    connect(f.view, &GridViewBase::editorPosted, this, [&] { ++posted; });
    QWidget *widget = f.openEditor(row, column);
    QVERIFY(widget);
    QVERIFY(widget->hasFocus());
    play(widget, script);
    QVERIFY(!f.view->isEditing());
    const QVariant value = f.model->data(f.model->index(row, column));
    QCOMPARE(value, stored);
    // The model keeps the type of its values: whole numbers stay whole.
    QCOMPARE(value.metaType(), stored.metaType());
    QCOMPARE(posted, posts);
    // Nothing else changed.
    for (int r = 0; r < f.model->rowCount(); ++r) {
        for (int c = 0; c < ColumnCount; ++c) {
            if (r != row || c != column)
                QCOMPARE(f.model->data(f.model->index(r, c)), valueAt(r, c));
        }
    }
}

void tst_GridValueEditors::cellsShowFormattedValues()
{
    Fixture f;
    f.model->setData(f.model->index(4, IntColumn), 1234567);
    auto *numeric = qobject_cast<GridNumericEditorRepository *>(f.column(DoubleColumn)->editorRepository());
    QVERIFY(numeric);
    // Set on one column's repository, the suffix belongs to that column; the whole-number text
    // below stays without it.
    numeric->setSuffix(QStringLiteral(" m"));
    QCOMPARE(f.column(IntColumn)->editorRepository()->valueToText(f.model->data(f.model->index(4, IntColumn))),
             QStringLiteral("1,234,567"));
    QCOMPARE(numeric->valueToText(f.model->data(f.model->index(3, DoubleColumn))), QStringLiteral("3.25 m"));
    // The progress cells carry bars with their rows' values, only shown.
    for (int r = 0; r < f.model->rowCount(); ++r) {
        auto *bar = qobject_cast<GridProgressBar *>(f.cell(r, ProgressColumn)->widget());
        QVERIFY(bar);
        QCOMPARE(bar->value(), r * 20 + 10);
        QCOMPARE(bar->editFieldKind(), GridProgressBar::emNone);
        // A bar that is only shown lets the mouse through to the viewport, so a click on it
        // reaches the cell and can open the editor.
        QVERIFY(bar->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    const QImage image = f.grid->grab().toImage();
    QVERIFY(!image.isNull());
    // The picture is written only when the variable names a directory, so ordinary runs leave no
    // file behind.
    if (qEnvironmentVariableIsSet("ZVL_TEST_SHOTS"))
        image.save(qEnvironmentVariable("ZVL_TEST_SHOTS") + QStringLiteral("/valueeditors.png"));
}

void tst_GridValueEditors::validation_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // The rule names are interpreted by the handler in validation, where any name it does not know
    // means "even numbers only". An empty "refused" script skips the refusal part of the test.
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("numeric at most 20") << 1 << int(IntColumn) << "max20" << "sel t:42 enter" << "sel t:18 enter"
                                        << QVariant(18);
    // The receiver changes the value and does not refuse it: 42 is typed and 20 is stored.
    QTest::newRow("numeric corrected") << 1 << int(IntColumn) << "clamp20" << "" << "sel t:42 enter" << QVariant(20);
    // The refused 11 January stays in the editor, so the second script starts from it and one step
    // down gives the 10th.
    QTest::newRow("date up to the 10th") << 0 << int(DateColumn) << "until10" << "sec:day up enter"
                                         << "sec:day down enter" << QVariant(QDate(2024, 1, 10));
    // One step from 30 gives 31, which is refused and kept; the next step goes on from there to
    // 32.
    QTest::newRow("progress even only") << 1 << int(ProgressColumn) << "even" << "up enter" << "up enter"
                                        << QVariant(32);
}

// A receiver of the view's validation decides what may be posted; what it
// refuses keeps the editor open with the refused value, and nothing is
// written.
void tst_GridValueEditors::validation()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, rule);
    QFETCH(QString, refused);
    QFETCH(QString, accepted);
    QFETCH(QVariant, stored);
    Fixture f;
    QList<QMetaType> seen;
    connect(f.view, &GridViewBase::editorValidating, this, [&](EditorValidationEventArgs *args) {
        const QVariant value = args->editingValue();
        seen << value.metaType();
        args->setHandled(true);
        if (rule == QLatin1String("max20")) {
            args->setValueValid(value.toInt() <= 20);
            args->setErrorHint(QStringLiteral("At most 20"));
        } else if (rule == QLatin1String("clamp20")) {
            // The replacement is an int like the column's values, so the stored 20 has the type
            // the test asks for at the end.
            if (value.toInt() > 20)
                args->setEditingValue(QVariant(20));
            args->setValueValid(true);
        } else if (rule == QLatin1String("until10")) {
            args->setValueValid(value.toDate().day() <= 10);
        } else {
            args->setValueValid(value.toInt() % 2 == 0);
        }
    });
    QWidget *widget = f.openEditor(row, column);
    QVERIFY(widget);
    // After a refusal the editor is still open with its pending value, so the same widget can take
    // the second script.
    if (!refused.isEmpty()) {
        play(widget, refused);
        QVERIFY(f.view->isEditing());
        QVERIFY(f.view->isModified());
        QCOMPARE(f.model->data(f.model->index(row, column)), valueAt(row, column));
    }
    play(widget, accepted);
    QVERIFY(!f.view->isEditing());
    QCOMPARE(f.model->data(f.model->index(row, column)), stored);
    // The receivers see values of the column's own type.
    QVERIFY(!seen.isEmpty());
    // The list is checked for entries first, because a loop over an empty one would pass without
    // having tested anything. A refused row adds one entry per attempt.
    for (const QMetaType &type : std::as_const(seen))
        QCOMPARE(type, stored.metaType());
}

void tst_GridValueEditors::focusSelects_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("autoSelect");
    QTest::newRow("numeric, auto select") << int(DoubleColumn) << true;
    QTest::newRow("date, auto select") << int(DateColumn) << true;
    QTest::newRow("date, no auto select") << int(DateColumn) << false;
}

void tst_GridValueEditors::focusSelects()
{
    QFETCH(int, column);
    QFETCH(bool, autoSelect);
    Fixture f;
    // Has to be set before the editor opens, since the selection is made when the widget receives
    // the focus.
    f.column(column)->editorRepository()->setAutoSelect(autoSelect);
    QWidget *widget = f.openEditor(2, column);
    QVERIFY(widget);
    // The selection lives in the line edit inside the spin box, not in the spin box widget itself.
    auto *line = widget->findChild<QLineEdit *>();
    QVERIFY(line);
    QVERIFY(widget->hasFocus());
    // Settled once the widget's own focus handling is done.
    if (autoSelect)
        QTRY_COMPARE(line->selectedText(), line->text());
    else
        QTRY_VERIFY(line->selectedText().isEmpty());
    // Without this check an empty field would pass the comparison above, its empty selection being
    // equal to its empty text.
    QVERIFY(!line->text().isEmpty());
}

void tst_GridValueEditors::barBound_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<bool>("wrapping");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("bounded");
    QTest::newRow("above, clamped") << 0 << 100 << false << 150 << 100;
    // Wrapping goes by the width of the range, 100 and not 101: 150 becomes 50, and -30 below
    // becomes 70.
    QTest::newRow("above, wrapped") << 0 << 100 << true << 150 << 50;
    QTest::newRow("below, clamped") << 0 << 100 << false << -30 << 0;
    QTest::newRow("below, wrapped") << 0 << 100 << true << -30 << 70;
    // The maximum belongs to the range and stays 100; wrapping does not turn it into 0.
    QTest::newRow("inside") << 0 << 100 << true << 100 << 100;
    // The width is 10 here, so 35 goes to 25 and then to 15, counted from the minimum of 10 and
    // not from zero.
    QTest::newRow("offset range wrapped") << 10 << 20 << true << 35 << 15;
    // A range of width zero leaves nothing to divide by, so the result has to be the one value
    // there is.
    QTest::newRow("empty range") << 5 << 5 << true << 9 << 5;
    // The width of this range does not fit in an int, so bound has to work it out in a wider type.
    QTest::newRow("whole int range") << INT_MIN << INT_MAX << true << INT_MAX << INT_MAX;
}

void tst_GridValueEditors::barBound()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(bool, wrapping);
    QFETCH(int, value);
    QFETCH(int, bounded);
    GridProgressBar bar;
    bar.setRange(minimum, maximum);
    bar.setWrapping(wrapping);
    QCOMPARE(bar.bound(value), bounded);
}

void tst_GridValueEditors::barSteps_data()
{
    QTest::addColumn<int>("start");
    // The lists run in parallel: each entry in "values" is the bar's value after the step at the
    // same place in "steps".
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<bool>("wrapping");
    QTest::addColumn<QList<int>>("values");
    QTest::newRow("up to the end") << 95 << QList<int>{ 3, 3, 3 } << false << QList<int>{ 98, 100, 100 };
    // Wrapping stops at the end once and goes round with the next step.
    QTest::newRow("wrap up") << 95 << QList<int>{ 10, 10, 1 } << true << QList<int>{ 100, 0, 1 };
    QTest::newRow("wrap down") << 3 << QList<int>{ -10, -10, -1 } << true << QList<int>{ 0, 100, 99 };
    QTest::newRow("step of half rounds") << 0 << QList<int>{ 1, 1, 1 } << false << QList<int>{ 1, 2, 3 };
}

// Collects the value after each step and compares whole lists, so a failure shows at which step
// the run went astray.
void tst_GridValueEditors::barSteps()
{
    QFETCH(int, start);
    QFETCH(QList<int>, steps);
    QFETCH(bool, wrapping);
    QFETCH(QList<int>, values);
    GridProgressBar bar;
    bar.setRange(0, 100);
    bar.setWrapping(wrapping);
    bar.setValue(start);
    bar.setEditFieldKind(GridProgressBar::emSpinBox);
    QList<int> seen;
    for (int step : steps) {
        bar.stepBy(step);
        seen << bar.value();
    }
    QCOMPARE(seen, values);
}

void tst_GridValueEditors::barDial_data()
{
    QTest::addColumn<bool>("wrapping");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<QPointF>("where");
    QTest::addColumn<int>("value");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    // Points as fractions of the dial square.
    QTest::newRow("top") << false << false << QPointF(0.5, 0.0) << 50 << Qt::LeftToRight;
    // A quarter turn from the top is worth 30 here but 25 when wrapping. So the 100 values spread
    // over 300 degrees, with a gap at the bottom, or over the full 360 when the dial goes round.
    QTest::newRow("right") << false << false << QPointF(1.0, 0.5) << 80 << Qt::LeftToRight;
    QTest::newRow("left") << false << false << QPointF(0.0, 0.5) << 20 << Qt::LeftToRight;
    QTest::newRow("top, wrapping") << true << false << QPointF(0.5, 0.0) << 50 << Qt::LeftToRight;
    QTest::newRow("right, wrapping") << true << false << QPointF(1.0, 0.5) << 75 << Qt::LeftToRight;
    QTest::newRow("top, inverted") << false << true << QPointF(0.5, 0.0) << 50 << Qt::LeftToRight;
    // Inverted, the value is mirrored within the range: 100 minus 80 gives 20. The top stays at
    // 50.
    QTest::newRow("right, inverted") << false << true << QPointF(1.0, 0.5) << 20 << Qt::LeftToRight;
    // Mirrored, the dial takes the left end and turns the same way.
    QTest::newRow("right, right to left") << false << false << QPointF(1.0, 0.5) << 80 << Qt::RightToLeft;
}

void tst_GridValueEditors::barDial()
{
    QFETCH(bool, wrapping);
    QFETCH(bool, inverted);
    QFETCH(QPointF, where);
    QFETCH(int, value);
    QFETCH(Qt::LayoutDirection, direction);
    ProbeBar bar;
    bar.setLayoutDirection(direction);
    // The height of 41 makes the side below 40, so the fractions 0.5 and 1.0 fall on whole pixels,
    // 20 and 40.
    bar.resize(200, 41);
    bar.setRange(0, 100);
    bar.setValue(0);
    bar.setWrapping(wrapping);
    bar.setInvertedAppearance(inverted);
    bar.setEditFieldKind(GridProgressBar::emDial);
    const int side = bar.height() - 1;
    const QPoint inSquare(qRound(where.x() * side), qRound(where.y() * side));
    // The helper takes points relative to the dial square, while the press further down is in the
    // bar's own coordinates and needs the square's left edge added.
    QCOMPARE(bar.dial_valueFromPoint(inSquare), value);
    // A press in the dial square at the bar's trailing end sets it.
    const int squareLeft = direction == Qt::LeftToRight ? bar.width() - bar.height() : 0;
    QVERIFY(sendPress(&bar, inSquare + QPoint(squareLeft, 0)));
    QCOMPARE(bar.value(), value);
    // A press on the bar part sets nothing.
    bar.setValue(1);
    sendPress(&bar, QPoint(bar.width() / 2, 20));
    QCOMPARE(bar.value(), 1);
}

// Takes one bar through its modes in order. The expected values build on each other, so a step put
// in between shifts all the later ones.
void tst_GridValueEditors::barInputByEditField()
{
    ProbeBar bar;
    bar.resize(160, 26);
    bar.setRange(0, 100);
    bar.setValue(40);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));

    // Only shown: keys and the wheel change nothing, and the wheel goes on
    // to the parent.
    QTest::keyClick(&bar, Qt::Key_Up);
    QWheelEvent turn(QPointF(5, 5), QPointF(bar.mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, 120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    // The flag starts as accepted, so finding it cleared afterwards proves that the bar itself
    // passed the event on.
    turn.setAccepted(true);
    QApplication::sendEvent(&bar, &turn);
    QVERIFY(!turn.isAccepted());
    QCOMPARE(bar.value(), 40);
    // A press is taken, and does nothing.
    QVERIFY(sendPress(&bar, upButton(&bar).center()));
    QCOMPARE(bar.value(), 40);
    QCOMPARE(bar.buttonState(), GridProgressBar::Button(GridProgressBar::None));

    bar.setEditFieldKind(GridProgressBar::emSpinBox);
    // A wheel without a delta steps down; Control steps by ten.
    wheel(&bar, 0);
    QCOMPARE(bar.value(), 39);
    wheel(&bar, 120, Qt::ControlModifier);
    QCOMPARE(bar.value(), 49);
    QTest::keyClick(&bar, Qt::Key_PageDown);
    QCOMPARE(bar.value(), 39);
    // Escape is the grid's.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    escape.setAccepted(true);
    QApplication::sendEvent(&bar, &escape);
    QVERIFY(!escape.isAccepted());

    // A press on the up button steps at once; one beside the buttons is not
    // taken; with a range of no width no press is.
    const QRect up = upButton(&bar);
    QVERIFY(up.isValid());
    // The step happens on the press, not on the release: 39 becomes 40 before sendPress returns.
    QVERIFY(sendPress(&bar, up.center()));
    QCOMPARE(bar.value(), 40);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(up.center()), QPointF(bar.mapToGlobal(up.center())),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // The release ends the auto-repeat; without it the timer could step the bar further during the
    // rest of the test.
    QApplication::sendEvent(&bar, &release);
    QCOMPARE(bar.buttonState(), GridProgressBar::Button(GridProgressBar::None));
    QVERIFY(!sendPress(&bar, QPoint(5, bar.height() / 2)));
    QVERIFY(!sendPress(&bar, up.center(), Qt::RightButton));
    bar.setRange(7, 7);
    QVERIFY(!sendPress(&bar, up.center()));
}

// A short range of 0 to 6 lets the repeat run to the end in little time, with no release ever
// sent.
void tst_GridValueEditors::barAutoRepeatStopsAtMaximum()
{
    ProbeBar bar;
    bar.resize(160, 26);
    bar.setRange(0, 6);
    bar.setValue(0);
    bar.setEditFieldKind(GridProgressBar::emSpinBox);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QList<int> values;
    // Connected after setValue, so the list holds nothing but the steps caused by the press.
    connect(&bar, &QProgressBar::valueChanged, this, [&](int v) { values << v; });
    QVERIFY(sendPress(&bar, upButton(&bar).center()));
    // One step at once, then the repeat climbs one by one while held and
    // stops by itself at the end.
    QCOMPARE(values, QList<int>{ 1 });
    // Waiting with QTRY runs the event loop, which the repeat timer needs in order to fire.
    QTRY_COMPARE(bar.value(), 6);
    QTRY_COMPARE(bar.buttonState(), GridProgressBar::Button(GridProgressBar::None));
    // The full list shows that no value was skipped or reported twice and that nothing came after
    // 6.
    QCOMPARE(values, QList<int>({ 1, 2, 3, 4, 5, 6 }));
}

void tst_GridValueEditors::barPaintsFraction_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<int>("kind");
    // Tells which end the filled part starts from. Right-to-left layout and the inverted look each
    // swap the ends, so together they bring it back to the left.
    QTest::addColumn<bool>("filledLeft");
    QTest::newRow("left to right") << Qt::LeftToRight << false << int(GridProgressBar::emNone) << true;
    QTest::newRow("right to left") << Qt::RightToLeft << false << int(GridProgressBar::emNone) << false;
    QTest::newRow("inverted") << Qt::LeftToRight << true << int(GridProgressBar::emNone) << false;
    QTest::newRow("inverted, right to left") << Qt::RightToLeft << true << int(GridProgressBar::emNone) << true;
    QTest::newRow("with spin buttons") << Qt::LeftToRight << false << int(GridProgressBar::emSpinBox) << true;
    QTest::newRow("with a dial") << Qt::LeftToRight << false << int(GridProgressBar::emDial) << true;
}

void tst_GridValueEditors::barPaintsFraction()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(bool, inverted);
    QFETCH(int, kind);
    QFETCH(bool, filledLeft);
    GridProgressBar bar;
    bar.setLayoutDirection(direction);
    bar.resize(240, 24);
    bar.setRange(0, 100);
    bar.setValue(30);
    // The text would draw its own pixels across the bar and disturb the counts.
    bar.setTextVisible(false);
    bar.setInvertedAppearance(inverted);
    bar.setEditFieldKind(GridProgressBar::EditFieldKind(kind));
    const QImage image = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor chunk = bar.palette().color(QPalette::Highlight);
    // The bar part without the buttons or the dial, whichever end they take.
    const int part = kind == GridProgressBar::emNone ? bar.width() : bar.width() - 2 * bar.height();
    const int first = direction == Qt::RightToLeft && kind != GridProgressBar::emNone ? bar.width() - part : 0;
    // Samples the first and last quarter, 8 rows in the middle of the height. At 30 of 100 a part
    // of 192 is filled up to about 57. The left sample, 4 to 43, lies inside that, and the right
    // one, from 144, well outside.
    const QRect left(first + 4, 8, part / 4 - 8, 8);
    const QRect right(first + part * 3 / 4, 8, part / 4 - 8, 8);
    const int inLeft = countNear(image, left, chunk);
    const int inRight = countNear(image, right, chunk);
    // More than half of the filled sample must match, which leaves room for shading; in the empty
    // sample not one pixel may.
    QVERIFY2(filledLeft ? inLeft > left.width() * left.height() / 2 && inRight == 0
                        : inRight > right.width() * right.height() / 2 && inLeft == 0,
             qPrintable(QStringLiteral("left %1 right %2").arg(inLeft).arg(inRight)));
}

void tst_GridValueEditors::editedRowRemoved_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("script");
    QTest::newRow("numeric") << int(IntColumn) << "sel t:77";
    QTest::newRow("date") << int(DateColumn) << "sec:day up";
    QTest::newRow("progress") << int(ProgressColumn) << "pgup";
}

// Removes the row under an open, modified editor. The danger is that the pending value is written
// by row number, which now belongs to the next row.
void tst_GridValueEditors::editedRowRemoved()
{
    QFETCH(int, column);
    QFETCH(QString, script);
    Fixture f;
    QWidget *widget = f.openEditor(2, column);
    QVERIFY(widget);
    play(widget, script);
    QVERIFY(f.view->isModified());
    QVERIFY(f.model->removeRow(2));
    // Whatever the view kept of the edit, nothing lands on another row.
    f.view->closeEditor();
    f.view->hideEditor();
    QVERIFY(!f.view->isEditing());
    QCOMPARE(f.model->rowCount(), 4);
    // Rows 0 and 1 keep their place, while rows 2 and 3 now hold what were rows 3 and 4, hence the
    // shift by one.
    for (int r = 0; r < 4; ++r)
        QCOMPARE(f.model->data(f.model->index(r, column)), valueAt(r < 2 ? r : r + 1, column));
    // Editing goes on in the rows that are left.
    widget = f.openEditor(2, column);
    QVERIFY(widget);
    // Row 2 now holds the old row 3, so in the numeric column the step takes 35 to 36.
    play(widget, QStringLiteral("up enter"));
    QVERIFY(f.model->data(f.model->index(2, column)) != valueAt(3, column));
}

void tst_GridValueEditors::allRowsRemoved_data()
{
    editedRowRemoved_data();
}

// As above, but the grid is left with no rows at all; it must paint in that state and then serve
// new rows.
void tst_GridValueEditors::allRowsRemoved()
{
    QFETCH(int, column);
    QFETCH(QString, script);
    Fixture f;
    // Guarded, because the widget may be destroyed together with its row.
    QPointer<QWidget> widget = f.openEditor(3, column);
    QVERIFY(widget);
    play(widget, script);
    QVERIFY(f.model->removeRows(0, f.model->rowCount()));
    f.view->closeEditor();
    f.view->hideEditor();
    QVERIFY(!f.view->isEditing());
    QVERIFY(!f.grid->grab().toImage().isNull());
    // New rows get editors of the column's kind again.
    f.model->appendRow({ new QStandardItem, new QStandardItem, new QStandardItem, new QStandardItem,
                         new QStandardItem, new QStandardItem });
    // The six new items, one for each column, arrive empty and get their values here; the model
    // owns them.
    for (int c = 0; c < ColumnCount; ++c)
        f.model->setData(f.model->index(0, c), valueAt(0, c));
    // The new row's cell is laid out later than the model changes. Until then the fixture has no
    // point to click, so openEditor must wait for it.
    QTRY_VERIFY(f.cell(0, column) && f.cell(0, column)->editor());
    widget = f.openEditor(0, column);
    QVERIFY(widget);
    play(widget, QStringLiteral("up enter"));
    QVERIFY(f.model->data(f.model->index(0, column)) != valueAt(0, column));
}

void tst_GridValueEditors::editedColumnRemoved_data()
{
    editedRowRemoved_data();
}

void tst_GridValueEditors::editedColumnRemoved()
{
    QFETCH(int, column);
    QFETCH(QString, script);
    Fixture f;
    QPointer<QWidget> widget = f.openEditor(1, column);
    QVERIFY(widget);
    play(widget, script);
    // Only the view loses the column. The model still has it, so its index stays valid and shows
    // below that the pending value was not written.
    QVERIFY(f.view->removeColumn(column));
    QVERIFY(!f.view->isEditing());
    // The edit ends at once, but the widget may be deleted later from the event loop, so this
    // check waits.
    QTRY_VERIFY(!widget);
    QCOMPARE(f.model->data(f.model->index(1, column)), valueAt(1, column));
    const QImage image = f.grid->grab().toImage();
    QVERIFY(!image.isNull());
}

void tst_GridValueEditors::hostDeletesProgressBar_data()
{
    QTest::addColumn<bool>("editing");
    QTest::newRow("shown") << false;
    QTest::newRow("editing") << true;
}

// The bar is an ordinary child widget that a host can find and delete. The cell must notice this,
// both while the bar is just shown and while it is being edited.
void tst_GridValueEditors::hostDeletesProgressBar()
{
    QFETCH(bool, editing);
    Fixture f;
    QPointer<GridProgressBar> bar = qobject_cast<GridProgressBar *>(f.cell(2, ProgressColumn)->widget());
    QVERIFY(bar);
    if (editing) {
        // For this kind the bar already in the cell becomes the editor's widget; no second one is
        // made.
        QCOMPARE(f.openEditor(2, ProgressColumn), bar.data());
        play(bar, QStringLiteral("up"));
    }
    delete bar.data();
    QVERIFY(!f.cell(2, ProgressColumn)->widget());
    // Painting and closing go on without it.
    QVERIFY(!f.grid->grab().toImage().isNull());
    f.view->hideEditor();
    QVERIFY(!f.view->isEditing());
    // In the editing row the bar had gone from 50 to 51. That change went with it, and the model
    // still holds 50.
    QCOMPARE(f.model->data(f.model->index(2, ProgressColumn)), valueAt(2, ProgressColumn));
    // The cell gets a new bar with its next value.
    f.model->setData(f.model->index(2, ProgressColumn), 64);
    f.grid->update();
    // Looks the bar up anew each time it is polled, because the cell creates it at some later
    // moment; -1 stands for no bar yet.
    const auto shownValue = [&f] {
        auto *shown = qobject_cast<GridProgressBar *>(f.cell(2, ProgressColumn)->widget());
        return shown ? shown->value() : -1;
    };
    QTRY_COMPARE(shownValue(), 64);
    QWidget *again = f.openEditor(2, ProgressColumn);
    QVERIFY(again);
    play(again, QStringLiteral("up enter"));
    QCOMPARE(f.model->data(f.model->index(2, ProgressColumn)), QVariant(65));
}

void tst_GridValueEditors::gridDeletedInsideEdit_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("script");
    // The number of the change at which the handler deletes the grid, counting from 1.
    QTest::addColumn<int>("atChange");
    QTest::newRow("numeric key") << int(IntColumn) << "up" << 1;
    QTest::newRow("numeric wheel") << int(IntColumn) << "wheel+" << 1;
    QTest::newRow("date key") << int(DateColumn) << "sec:day up" << 1;
    QTest::newRow("progress key") << int(ProgressColumn) << "up" << 1;
    QTest::newRow("progress wheel") << int(ProgressColumn) << "wheel+" << 1;
    QTest::newRow("progress button") << int(ProgressColumn) << "hold" << 1;
    // Inside the bar's auto-repeat timer.
    QTest::newRow("progress repeat") << int(ProgressColumn) << "hold" << 3;
}

// The user's change reaches the host inside the widget's own handler; a host
// that drops the grid there must not leave the handler on freed memory.
void tst_GridValueEditors::gridDeletedInsideEdit()
{
    QFETCH(int, column);
    QFETCH(QString, script);
    QFETCH(int, atChange);
    Fixture f;
    QPointer<QWidget> widget = f.openEditor(1, column);
    QVERIFY(widget);
    // A guarded copy of its own, captured by the handler and used by the checks; it turns null as
    // soon as the grid is deleted.
    QPointer<Grid> grid = f.grid;
    int changes = 0;
    connect(f.view, &GridViewBase::editorModifying, this, [&] {
        // Deleting the grid takes the view that is sending this signal with it, so nothing may
        // follow the delete here, and the lines after play must not use f.view.
        if (++changes == atChange)
            delete grid.data();
    });
    play(widget, script);
    // In the repeat row the grid is still alive when play returns, so the deletion has to be
    // waited for.
    QTRY_VERIFY(!grid);
    QTRY_VERIFY(!widget);
    // The fixture's model outlives the grid. It still holds the old value, since the change was
    // announced but not posted.
    QCOMPARE(f.model->data(f.model->index(1, column)), valueAt(1, column));
}

// Supplies main with a QApplication and runs the slots. The moc file is included after it because
// a Q_OBJECT class defined in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(tst_GridValueEditors)
#include "tst_gridvalueeditors.moc"
