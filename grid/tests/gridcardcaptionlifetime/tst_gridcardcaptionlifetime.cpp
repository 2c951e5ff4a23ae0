// SPDX-License-Identifier: MIT
#include <cardgrid.h>
#include <gridcardrows.h>
#include <gridcardview.h>
#include <gridcardviewprimitive.h>
#include <gridcolumn.h>
#include <gridfieldchooserprimitive.h>
#include <gridgrouppanelprimitive.h>
#include <gridtabcolumnprimitive.h>
#include <gridviewoptions.h>
#include <gridviewport.h>

#include <QtCore/qpointer.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>

#include <memory>

// A host may take the grid, its view or a column away at any moment of a
// caption's press or drag, also inside the signals the drop raises: the
// drag and the scene touch nothing of what went.
namespace
{
// Chosen by a test's data row and carried out by Fixture::strike. Each gesture runs once per
// value, and the checks after it first ask what is still there.
enum class Victim
{
    Grid,
    View,
    Column,
    // Not taken away: the rows change under the cards (the pressed caption's
    // card goes, others come).
    Rows
};

// A shown card grid over a 6 by 3 model, with helpers that find captions, play a left button drag
// by hand and take a victim away in the middle of it. The helpers that run after a strike test the
// guarded pointers first, so a test can play its gesture to the end whatever went.
struct Fixture
{
    Fixture()
        : model(6, 3)
    {
        for (int c = 0; c < 3; ++c) {
            model.setHorizontalHeaderItem(c, new QStandardItem(QString(QChar(u'A' + c))));
            // The values repeat down a column, so grouping has something to gather: column 0 reads
            // 0, 3, 2, 1, 0, 3, as row 4 gives (4 * 3 + 0) % 4 = 0 again.
            for (int r = 0; r < 6; ++r)
                model.setItem(r, c, new QStandardItem(QString::number((r * 3 + c) % 4)));
        }
        grid = new CardGrid;
        grid->setViewType(CardGrid::CardView);
        view = qobject_cast<GridCardView *>(grid->rootView());
        view->options()->setFastScrollEffect(false);
        view->setModel(&model);
        grid->resize(900, 600);
        grid->show();
        if (!QTest::qWaitForWindowExposed(grid))
            QFAIL("grid not exposed");
        QCoreApplication::processEvents();
    }
    // After a grid strike the pointer is null and the delete does nothing. The model is a member,
    // so it is destroyed after this body: the grid goes before the model it shows.
    ~Fixture() { delete grid.data(); }

    GridViewport *viewport() const { return GridViewport::get(grid); }
    // Goes from the rows panel to the layout item of the row, its card and the card's caption, and
    // gives null where a step finds nothing. The static cast does not check, so the row has to be
    // one that a card shows.
    GridCardColumnPrimitive *caption(int row, int column) const
    {
        auto *rows = dynamic_cast<GridCardRowsPrimitive *>(view->layout()->rowsPanel());
        GridRowLayoutItem *item = rows ? rows->engine()->findVirtualRow(row, false) : nullptr;
        auto *card = item ? static_cast<GridCardDataRowPrimitive *>(item->dataRowGP()) : nullptr;
        return card ? card->captionGraphic(view->getColumn(column)) : nullptr;
    }
    // Turns fractions of the primitive's size into a viewport point: for a caption 90 wide and 20
    // high, 0.5 and 0.8 give (45, 16) inside it, which is then mapped to the scene and to the
    // viewport. The primitive is dereferenced, so ask for points before a strike.
    QPoint at(const GraphicPrimitive *p, double fx = 0.5, double fy = 0.5) const
    {
        return viewport()->visualPos(p->mapToSite(QPoint(int(p->width() * fx), int(p->height() * fy))));
    }
    GridGroupPanelPrimitive *box() const { return dynamic_cast<GridGroupPanelPrimitive *>(view->layout()->groupingPanel()); }

    // Takes the victim away, as a host would.
    void strike(Victim victim)
    {
        if (!grid)
            return;
        switch (victim) {
        case Victim::Grid:
            delete grid.data();
            break;
        // The view is not deleted from here: the grid is told to change its view type while the
        // grid itself stays.
        case Victim::View:
            if (view)
                grid->setViewType(CardGrid::CardViewVertical);
            break;
        // Column 0 is the one both drag tests drag. The press test presses a caption of column 1,
        // so there a neighbour of the pressed column goes.
        case Victim::Column:
            if (view && view->getColumnCount() > 0)
                view->removeColumn(0);
            break;
        // Six rows become four. Row 1, whose caption is dragged, is among the removed ones; row 3,
        // pressed in the press test, moves up to row 0, and the new row lands behind it.
        case Victim::Rows:
            model.removeRows(0, 3);
            model.insertRow(1, { new QStandardItem(QStringLiteral("9")), new QStandardItem(QStringLiteral("8")),
                                 new QStandardItem(QStringLiteral("7")) });
            break;
        }
    }
    // Mouse events go to the viewport while it lives.
    void send(QEvent::Type type, const QPoint &pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // Null once the viewport has been destroyed; the rest of the gesture is then dropped.
        if (!port)
            return;
        QMouseEvent event(type, QPointF(pos), QPointF(port->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
        // The event is handled before sendEvent returns, and a strike inside it may delete the
        // viewport, so port is not touched after this call.
        QCoreApplication::sendEvent(port, &event);
    }
    void press(const QPoint &pos) { send(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton); }
    // A move has no button of its own; the held left button is given in the buttons argument, as
    // Qt reports a move during a drag.
    void move(const QPoint &pos) { send(QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton); }
    void release(const QPoint &pos) { send(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton); }
    // Remembers the viewport, presses and makes two moves that pass the start distance: with a
    // distance of 10, one to 12 pixels below the press and one to 12 pixels right of that.
    void begin(const QPoint &from)
    {
        port = viewport();
        press(from);
        const int d = QApplication::startDragDistance() + 2;
        move(from + QPoint(0, d));
        move(from + QPoint(d, d));
    }

    QStandardItemModel model;
    // These pointers guard and do not own: they turn null when their object is destroyed, which
    // the checks in strike, send and the tests rely on.
    QPointer<CardGrid> grid;
    QPointer<GridCardView> view;
    // Set by begin, or by a test that presses without it. It has to be set before the first send,
    // which otherwise does nothing.
    QPointer<GridViewport> port;
};
} // namespace

// Lets a Victim travel through addColumn and QFETCH. The macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Victim)

class tst_GridCardCaptionLifetime : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void goneDuringDrag_data();
    void goneDuringDrag();
    void goneInsideDropSignal_data();
    void goneInsideDropSignal();
    void goneInsideCaptionPress_data();
    void goneInsideCaptionPress();
};

// Runs after every data row, when the test's local Fixture is already destroyed. An override
// cursor still set here was left by a drag that did not clean up after its victim went.
void tst_GridCardCaptionLifetime::cleanup()
{
    QVERIFY(!QGuiApplication::overrideCursor());
}

namespace
{
void addVictims()
{
    QTest::addColumn<Victim>("victim");
}
// The prefix and the victim make the row's name, for example "caption drag: view". The rows fit a
// table whose single column is the one addVictims adds.
void victimRows(const char *prefix)
{
    QTest::addRow("%s: grid", prefix) << Victim::Grid;
    QTest::addRow("%s: view", prefix) << Victim::View;
    QTest::addRow("%s: column", prefix) << Victim::Column;
    QTest::addRow("%s: rows", prefix) << Victim::Rows;
}
} // namespace

void tst_GridCardCaptionLifetime::goneDuringDrag_data()
{
    addVictims();
    victimRows("caption drag");
}

// Strikes between two moves of a running drag, outside any signal of the grid, and then plays the
// rest of the drag over what is left.
void tst_GridCardCaptionLifetime::goneDuringDrag()
{
    QFETCH(Victim, victim);
    Fixture f;
    // All three points are computed before the strike as plain coordinates, because the primitives
    // they come from may be gone afterwards.
    const QPoint from = f.at(f.caption(1, 0));
    const QPoint onto = f.at(f.caption(2, 2), 0.5, 0.8);
    const QPoint box = f.at(f.box());
    f.begin(from);
    // Without a running drag the strike would test nothing, so this has to hold first.
    QVERIFY(f.viewport()->getDragDropObject());
    f.move(onto);
    f.strike(victim);
    // The drag goes on over what is left, and ends.
    f.move(onto);
    f.move(box);
    f.release(box);
    QCoreApplication::processEvents();
    // Only a grid that still lives has a viewport to ask; there the release must have ended the
    // drag.
    if (f.grid)
        QVERIFY(!f.viewport()->getDragDropObject());
    // With only the rows changed, the caption's column was still dropped on
    // the group-by box.
    if (victim == Victim::Rows)
        QCOMPARE(f.view->groups().size(), 1);
}

// Four places times four victims make sixteen rows, such as "box: view".
void tst_GridCardCaptionLifetime::goneInsideDropSignal_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<Victim>("victim");
    for (const char *place : { "caption", "box", "outside", "chooser tab" }) {
        for (const auto &[name, victim] : { std::pair{ "grid", Victim::Grid }, std::pair{ "view", Victim::View },
                                            std::pair{ "column", Victim::Column }, std::pair{ "rows", Victim::Rows } })
            QTest::addRow("%s: %s", place, name) << QString::fromLatin1(place) << victim;
    }
}

void tst_GridCardCaptionLifetime::goneInsideDropSignal()
{
    QFETCH(QString, place);
    QFETCH(Victim, victim);
    Fixture f;
    int struck = 0;
    // The counter goes up before the strike, so signals that the strike itself raises are counted
    // but do not strike a second time.
    const auto strike = [&f, &struck, victim] {
        if (struck++ == 0)
            f.strike(victim);
    };
    // Every signal a drop raises takes the victim away, the first one wins.
    QObject::connect(f.view, &GridViewBase::columnMoved, f.grid, strike);
    // The grid is the context object of these connections, so they end with it.
    QObject::connect(f.view, &GridViewBase::columnVisibleChanged, f.grid, strike);
    QObject::connect(f.view, &GridViewBase::groupingChanged, f.grid, strike);
    QObject::connect(f.view, &GridViewBase::startGrouping, f.grid, strike);
    QPoint from = f.at(f.caption(1, 0));
    QPoint to;
    if (place == QLatin1String("caption")) {
        to = f.at(f.caption(2, 2), 0.5, 0.8);
    } else if (place == QLatin1String("box")) {
        to = f.at(f.box());
    } else if (place == QLatin1String("outside")) {
        // A point 150 pixels above the viewport's top edge, outside the view.
        to = QPoint(f.viewport()->width() / 2, -150);
    } else {
        // The chooser has to be open before its tabs can be asked for. This drag starts on the tab
        // of column 0 instead of its caption and ends on the lower part of the tab of column 2.
        f.view->showFieldChooser();
        QCoreApplication::processEvents();
        GridFieldChooserPanel *list = f.box()->fieldChooser()->panel(0);
        from = f.at(list->tabForColumn(f.view->getColumn(0)));
        to = f.at(list->tabForColumn(f.view->getColumn(2)), 0.5, 0.8);
    }
    f.begin(from);
    f.move(to);
    f.move(to);
    f.release(to);
    QCoreApplication::processEvents();
    // Struck in the first signal; a view that lives on raises the others.
    QVERIFY(struck >= 1);
    if (f.grid)
        QVERIFY(!f.viewport()->getDragDropObject());
}

void tst_GridCardCaptionLifetime::goneInsideCaptionPress_data()
{
    addVictims();
    victimRows("focus change");
}

// Here the strike comes from the focus change that the press on a caption causes, so the victim
// goes while the press is still being handled.
void tst_GridCardCaptionLifetime::goneInsideCaptionPress()
{
    QFETCH(Victim, victim);
    Fixture f;
    int struck = 0;
    QObject::connect(f.view, &GridViewBase::focusRowChanged, f.grid, [&f, &struck, victim] {
        if (struck++ == 0)
            f.strike(victim);
    });
    const QPoint at = f.at(f.caption(3, 1));
    // This test presses without begin, so it sets the port that send needs.
    f.port = f.viewport();
    f.press(at);
    // The button is still held after the strike: a move of 30 pixels each way and the release then
    // reach whatever is left of the pressed caption.
    f.move(at + QPoint(30, 30));
    f.release(at + QPoint(30, 30));
    QCoreApplication::processEvents();
    // The focus may move again once the column went: struck at least once.
    QVERIFY(struck >= 1);
}

// The test class is declared in this source file, so the moc output has to be included after it.
QTEST_MAIN(tst_GridCardCaptionLifetime)
#include "tst_gridcardcaptionlifetime.moc"
