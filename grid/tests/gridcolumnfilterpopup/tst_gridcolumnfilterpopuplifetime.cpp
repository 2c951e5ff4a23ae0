// SPDX-License-Identifier: MIT
#include "popupfixture.h"

#include <grideventargs.h>
#include <gridglobal.h>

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

QTEST_MAIN(tst_GridColumnFilterPopupLifetime)
#include "tst_gridcolumnfilterpopuplifetime.moc"
