// SPDX-License-Identifier: MIT
#include <QtGui/qabstracttextdocumentlayout.h>
#include <QtGui/qtextdocument.h>
#include <QtGui/qtextlayout.h>
#include <QtGui/qtextobject.h>

#include "previewfixture.h"

#include <grideventargs.h>

#include <QtWidgets/qlabel.h>

// The host may delete the grid inside the preview's signals, or the
// widget it handed over; nothing of ours may be touched afterwards.
class tst_GridPreviewRowLifetime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deleteGridInSignal_data();
    void deleteGridInSignal();
    void hostDeletesItsWidget();
    void expandedWhileColumnsGo();
};

void tst_GridPreviewRowLifetime::deleteGridInSignal_data()
{
    QTest::addColumn<int>("signal");
    // The preview loads before it paints, never inside the paint event:
    // the host may delete the grid at once, also when the grid is repainted
    // right after the change.
    QTest::newRow("previewRowChanged") << 0;
    QTest::newRow("previewLinkActivated") << 1;
    QTest::newRow("press on the preview focuses its row") << 3;
}

void tst_GridPreviewRowLifetime::deleteGridInSignal()
{
    QFETCH(int, signal);
    PreviewFixture f(10, Qt::LeftToRight, GridViewLayoutOptions::PreviewExpandTextButton);
    f.view->setPreviewRowExpanded(f.view->getRow(2), true);
    f.settle();
    f.viewport()->grab();
    Grid *grid = f.grid;
    auto kill = [grid] { delete grid; };
    switch (signal) {
    case 0: {
        QPointer<QWidget> viewport = f.viewport();
        connect(f.view, &GridViewBase::previewRowChanged, grid, [grid, viewport] {
            QVERIFY(viewport && !viewport->testAttribute(Qt::WA_WState_InPaintEvent));
            delete grid;
        });
        f.preview(2)->setDataDirty();
        f.viewport()->repaint();
        break;
    }
    case 1: {
        connect(f.view, &GridViewBase::previewLinkActivated, grid, kill);
        GridTablePreviewRowPrimitive *p = f.preview(2);
        const QPoint at = f.shownAt(p, f.linkPoint(p));
        QPointer<QWidget> viewport = f.viewport();
        QTest::mouseMove(viewport, at);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
        if (viewport)
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
        break;
    }
    default:
        // The press focuses the preview's row: the host deletes the grid
        // inside the focus signal, before the release reaches the preview.
        connect(f.view, &GridViewBase::focusRowChanged, grid, kill);
        const QPoint at = f.centre(f.preview(2));
        QPointer<QWidget> viewport = f.viewport();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
        if (viewport)
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
        break;
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(f.guard.isNull());
}

// A widget the host handed over and then deleted itself leaves the preview
// to its text on the next load.
void tst_GridPreviewRowLifetime::hostDeletesItsWidget()
{
    PreviewFixture f(10);
    QPointer<QLabel> label;
    bool give = true;
    connect(f.view, &GridViewBase::previewRowChanged, f.grid, [&](PreviewRowArgs *args) {
        if (args->row().rowIndex() != 1 || !give)
            return;
        if (!label)
            label = new QLabel(QStringLiteral("hosted"));
        args->setWidget(label);
        args->setHandled(true);
    });
    f.preview(1)->setDataDirty();
    f.settle();
    QCOMPARE(f.preview(1)->widget(), label.data());
    delete label.data();
    f.viewport()->grab();
    give = false;
    f.preview(1)->setDataDirty();
    f.settle();
    QVERIFY(!f.preview(1)->widget());
}

// The plain expand button sits in the first cell; removing columns (the
// first among them) and the grid after must not free it twice.
void tst_GridPreviewRowLifetime::expandedWhileColumnsGo()
{
    PreviewFixture f(10, Qt::LeftToRight, GridViewLayoutOptions::PreviewExpandButton);
    f.view->setPreviewRowExpanded(f.view->getRow(0), true);
    f.settle();
    f.viewport()->grab();
    QVERIFY(f.preview(0)->expandButton()->parentGP() != f.preview(0));
    f.model.removeColumn(0);
    f.settle();
    f.viewport()->grab();
    f.model.removeColumns(0, 2);
    f.settle();
    f.viewport()->grab();
    QVERIFY(f.preview(0));
    delete f.grid;
    QVERIFY(f.guard.isNull());
}

QTEST_MAIN(tst_GridPreviewRowLifetime)
#include "tst_gridpreviewrowlifetime.moc"
