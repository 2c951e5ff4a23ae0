// SPDX-License-Identifier: MIT
#include "popupfixture.h"

#include <grideventargs.h>
#include <gridfilterpanelprimitive.h>
#include <gridglobal.h>
#include <gridtableviewprimitive.h>

// The host may delete the grid, a column or the model while a filter popup
// is open, or inside the signals the popup raises; nothing of ours may be
// touched afterwards.
class tst_GridColumnFilterPopupLifetime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deleteInSignal_data();
    void deleteInSignal();
    void deleteWhileOpen_data();
    void deleteWhileOpen();
    void rowsChangeWhileOpen();
    void deleteInValueText_data();
    void deleteInValueText();
};

namespace
{
enum Signal
{
    Updating,
    Updated,
    UpdatedOnReopening,
    ActivatedByOk,
    DeactivatedByCancel
};
enum Victim
{
    TheGrid,
    TheColumn,
    TheModel,
    ThePanel // the host hides the filter panel, which drops the popups
};
} // namespace

void tst_GridColumnFilterPopupLifetime::deleteInSignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<int>("victim");
    const char *signalNames[] = { "updating", "updated", "updated on reopening", "activated by OK",
                                  "deactivated by Cancel" };
    const char *victimNames[] = { "grid", "column", "model", "panel" };
    for (int s = Updating; s <= DeactivatedByCancel; ++s) {
        for (int v = TheGrid; v <= ThePanel; ++v)
            QTest::addRow("%s: %s", signalNames[s], victimNames[v]) << s << v;
    }
}

void tst_GridColumnFilterPopupLifetime::deleteInSignal()
{
    QFETCH(int, signal);
    QFETCH(int, victim);
    PopupFixture f;
    f.addRow({ "a", "x", "1" });
    f.addRow({ "b", "y", "2" });
    f.addRow({ "b", "", "3" });
    bool armed = false;
    auto strike = [&f, &armed, victim] {
        if (!armed)
            return;
        armed = false;
        switch (victim) {
        case TheGrid:
            delete f.grid.data();
            break;
        case TheColumn:
            f.view->removeColumn(0);
            break;
        case TheModel:
            delete f.model.data();
            break;
        case ThePanel:
            f.view->hideFilterPanel();
            break;
        }
    };
    QPointer<GridViewBase> view = f.view;
    connect(view, &GridViewBase::columnFilterMenuUpdating, view, [&, signal] {
        if (signal == Updating)
            strike();
    });
    connect(view, &GridViewBase::columnFilterMenuUpdated, view, [&, signal] {
        if (signal == Updated || signal == UpdatedOnReopening)
            strike();
    });
    connect(view, &GridViewBase::filterActivated, view, [&, signal] {
        if (signal == ActivatedByOk)
            strike();
    });
    connect(view, &GridViewBase::filterDeactivated, view, [&, signal] {
        if (signal == DeactivatedByCancel)
            strike();
    });

    armed = signal == Updating || signal == Updated;
    QPointer<GridColumnFilterPopup> popup = f.open(0);
    if (signal == UpdatedOnReopening || signal == ActivatedByOk || signal == DeactivatedByCancel) {
        QVERIFY(popup);
        PopupFixture::setChecked(popup, "b", true);
        PopupFixture::click(popup->okButton());
        armed = true;
        if (signal == UpdatedOnReopening) {
            popup = f.open(0);
        } else if (signal == ActivatedByOk) {
            popup = f.open(0);
            PopupFixture::setChecked(popup, "a", true);
            if (view != nullptr)
                view->hideFilterPanel(); // deactivated: OK activates anew
            popup = f.open(0);
            armed = true;
            PopupFixture::setChecked(popup, "a", true);
            PopupFixture::click(popup->okButton());
        } else {
            popup = f.open(0);
            PopupFixture::click(popup->cancelButton());
        }
    }
    QVERIFY(!armed || signal == ActivatedByOk); // the signal came
    // Whatever is left still works: events run, the popup goes on
    // closing, a new opening fills a list.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    if (popup != nullptr && popup->isVisible())
        popup->close();
    if (f.grid != nullptr && f.column(0) != nullptr) {
        QPointer<GridColumnFilterPopup> again = f.open(0);
        if (again != nullptr) {
            PopupFixture::click(again->cancelButton());
            QCOMPARE(f.shownRows().size(), f.model ? f.model->rowCount() : 0);
        }
    }
}

void tst_GridColumnFilterPopupLifetime::deleteWhileOpen_data()
{
    QTest::addColumn<int>("victim");
    QTest::newRow("grid") << int(TheGrid);
    QTest::newRow("column") << int(TheColumn);
    QTest::newRow("model") << int(TheModel);
}

// Deleted under an open popup with check marks: the popup goes with its
// grid or column, or applies what it can over no model.
void tst_GridColumnFilterPopupLifetime::deleteWhileOpen()
{
    QFETCH(int, victim);
    PopupFixture f;
    f.addRow({ "a", "x", "1" });
    f.addRow({ "b", "y", "2" });
    QPointer<GridColumnFilterPopup> popup = f.open(0);
    PopupFixture::setChecked(popup, "a", true);
    switch (victim) {
    case TheGrid:
        delete f.grid.data();
        QVERIFY(popup == nullptr);
        break;
    case TheColumn:
        f.view->removeColumn(0);
        QVERIFY(!popup->isVisible());
        QTRY_VERIFY(popup == nullptr);
        break;
    case TheModel:
        delete f.model.data();
        PopupFixture::click(popup->okButton());
        QCOMPARE(f.shownRows(), QList<int>());
        break;
    }
}

// Rows come and go while a popup is open; OK then filters the model as it
// is, and a reopened list keeps the values it had.
void tst_GridColumnFilterPopupLifetime::rowsChangeWhileOpen()
{
    PopupFixture f;
    for (const char *t : { "a", "b", "c", "a" })
        f.addRow({ QString::fromLatin1(t), "x", "1" });
    GridColumnFilterPopup *popup = f.open(0);
    PopupFixture::setChecked(popup, "a", true);
    PopupFixture::setChecked(popup, "c", true);
    f.model->removeRows(0, 3);
    f.addRow({ "c", "y", "2" });
    f.addRow({ "d", "y", "2" });
    PopupFixture::click(popup->okButton());
    QCOMPARE(f.shownRows(), (QList<int> { 0, 1 }));
    QCOMPARE(f.open(0), popup);
    QCOMPARE(PopupFixture::listed(popup), (QStringList { "a*", "c*" }));
    f.model->clear();
    PopupFixture::click(popup->okButton());
    QCOMPARE(f.shownRows(), QList<int>());
}

namespace
{
enum TextPath
{
    Presentation, // the filter's text asked for directly
    Name, // the filter's name, made from its text the first time
    PanelRefresh, // the filter panel showing the filter's text
    HistoryFill, // the history popup listing a newly applied filter
    PopupOk, // a column's filter popup applying its values
    PopupFill // a column's filter popup writing its list's texts on opening
};
enum TextVictim
{
    TextGrid,
    TextView, // the host replaces the view by one of another kind
    TextModel,
    TextColumn
};
} // namespace

void tst_GridColumnFilterPopupLifetime::deleteInValueText_data()
{
    QTest::addColumn<int>("path");
    QTest::addColumn<int>("victim");
    const char *pathNames[] = { "presentation", "name", "panel", "history", "popup OK", "popup fill" };
    const char *victimNames[] = { "grid", "view", "model", "column" };
    for (int p = Presentation; p <= PopupFill; ++p) {
        for (int v = TextGrid; v <= TextColumn; ++v)
            QTest::addRow("%s: %s", pathNames[p], victimNames[v]) << p << v;
    }
}

// A value condition names each of its values as the column's editor writes
// it, which the host may do in editorValueToText; the host may end the
// grid, the view or the model there, at the first of several values, in a
// nested group.
void tst_GridColumnFilterPopupLifetime::deleteInValueText()
{
    QFETCH(int, path);
    QFETCH(int, victim);
    PopupFixture f;
    for (const char *t : { "a", "b", "c" })
        f.addRow({ QString::fromLatin1(t), "x", "1" });
    auto makeTree = [] {
        auto *tree = new GridFilterGroupCondition;
        tree->setGroupOperator(GridFilterCondition::FilterOr);
        auto *nested = new GridFilterGroupCondition;
        GridFilterValueCondition *values = nested->addValue(0, Qt::DisplayRole, QStringLiteral("a"));
        values->addValue(QStringLiteral("b"));
        values->addValue(QStringLiteral("c"));
        nested->addValue(2, Qt::DisplayRole, QStringLiteral("1"));
        tree->addCondition(nested);
        tree->addValue(1, Qt::DisplayRole, QStringLiteral("x"));
        return tree;
    };
    QPointer<GridColumnFilterPopup> popup;
    if (path == PopupOk) {
        f.view->beginUpdate();
        f.view->filter()->setCondition(makeTree(), true);
        f.view->showFilterPanel();
        f.view->endUpdate();
        popup = f.open(0);
        PopupFixture::setChecked(popup, "a", true);
        PopupFixture::setChecked(popup, "b", true);
    } else if (path != HistoryFill && path != PopupFill) {
        f.view->beginUpdate();
        f.view->filter()->setCondition(makeTree(), path == PanelRefresh);
        f.view->endUpdate();
    }
    int calls = 0;
    QPointer<GridViewBase> view = f.view;
    QPointer<GridFilter> filter = f.view->filter();
    connect(f.view, &GridViewBase::editorValueToText, f.view, [&](EditorValueToTextEventArgs *args) {
        if (++calls > 1)
            return;
        args->setText(QStringLiteral("first"));
        args->setHandled(true);
        switch (victim) {
        case TextGrid:
            delete f.grid.data();
            break;
        case TextView:
            f.grid->setViewType(Grid::BandedTableView);
            break;
        case TextModel:
            delete f.model.data();
            break;
        case TextColumn:
            delete view->getColumn(0);
            break;
        }
    });
    if (popup != nullptr) {
        // The list's texts were written when it was filled: painting it
        // asks the host nothing (a host ending the grid there would end the
        // list in the middle of its own painting).
        popup->valueGrid()->grab();
        QCOMPARE(calls, 0);
    }
    QString text;
    switch (path) {
    case Presentation:
        text = filter->getPresentation(filter->condition());
        break;
    case Name:
        text = filter->getName();
        break;
    case PanelRefresh:
        view->showFilterPanel();
        QCoreApplication::processEvents();
        break;
    case HistoryFill:
        view->beginUpdate();
        filter->setCondition(makeTree(), true);
        if (view) {
            view->showFilterPanel();
            view->endUpdate();
        }
        QCoreApplication::processEvents();
        break;
    case PopupOk:
        PopupFixture::click(popup->okButton());
        QCoreApplication::processEvents();
        break;
    case PopupFill:
        popup = f.open(0);
        if (popup != nullptr) {
            popup->valueGrid()->grab();
            QCoreApplication::processEvents();
        }
        break;
    }
    QCOMPARE(calls >= 1, true); // the host was asked
    const bool ended = victim == TextGrid || victim == TextView;
    // A new model drops the filter's tree, whose text then breaks off.
    if (path == Presentation && victim == TextColumn)
        QVERIFY2(text.contains(QStringLiteral("'first'")), qPrintable(text));
    if (victim == TextModel && filter)
        QCOMPARE(filter->condition(), nullptr);
    // Each of them ends the popup being filled (a model's end drops the
    // column filters).
    if (path == PopupFill) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(popup == nullptr);
    }
    // What is left goes on working: the text is made anew without the host.
    // A controller ended inside its own pass goes once it has left it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCOMPARE(filter.isNull(), ended);
    if (filter) {
        const QString again = filter->getPresentation(filter->condition());
        // The popup's OK puts what is left of its values in; the other
        // paths keep the tree.
        if (path != PopupOk && filter->condition())
            QVERIFY2(again.contains(QStringLiteral("'x'")), qPrintable(again));
    }
    if (f.grid) {
        f.grid->rootView()->showFilterPanel();
        QCoreApplication::processEvents();
        f.grid->grab();
    }
}

QTEST_MAIN(tst_GridColumnFilterPopupLifetime)
#include "tst_gridcolumnfilterpopuplifetime.moc"
