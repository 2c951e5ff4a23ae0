// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridcardcolumntab.h>
#include <gridcheckbox.h>
#include <gridcheckboxprimitive.h>
#include <gridcolumn.h>
#include <gridfieldchooserprimitive.h>
#include <gridgrouppanelprimitive.h>
#include <gridtableview.h>
#include <gridviewoptions.h>
#include <gridviewport.h>
#include <gridviewprimitivebase.h>

#include <QtCore/qpointer.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

#include <memory>

namespace
{
// A shown grid whose field chooser lists every field with a check box, as
// the card view's does, opened.
struct Chooser
{
    explicit Chooser(Qt::LayoutDirection direction = Qt::LeftToRight)
        : model(3, 4)
    {
        for (int c = 0; c < 4; ++c)
            model.setHorizontalHeaderItem(c, new QStandardItem(QStringLiteral("field %1").arg(c)));
        grid = std::make_unique<Grid>();
        grid->setLayoutDirection(direction);
        grid->resize(700, 420);
        grid->setViewType(Grid::TableView);
        view = grid->rootView();
        view->options()->setGroupsHeader(true);
        view->setModel(&model);
        grid->show();
        // The card view's own chooser is set so; here it lists the fields of
        // a table, whose group-by box carries the chooser.
        chooser()->setVisualOrderTabMaker([](GridFieldChooserPanel *panel, GridColumnBase *column) {
            return new GridCardColumnTabPrimitive(panel, column);
        });
        chooser()->setVisualOrderControlEnabled(true);
        view->showFieldChooser();
        settle();
    }
    void settle() const
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    GridFieldChooserPrimitive *chooser() const
    {
        auto *panel = dynamic_cast<GridGroupPanelPrimitive *>(view->layout()->groupingPanel());
        return panel ? panel->fieldChooser() : nullptr;
    }
    GridColumn *column(int index) const { return qobject_cast<GridColumn *>(view->getColumn(index)); }
    GridCardColumnTabPrimitive *tab(int index) const
    {
        GridFieldChooserPanel *list = chooser()->panel(0);
        return list ? dynamic_cast<GridCardColumnTabPrimitive *>(list->tabForColumn(column(index))) : nullptr;
    }
    // Whether each field's box is ticked, in the list's order.
    QList<bool> ticks() const
    {
        QList<bool> result;
        for (GridTabColumnPrimitiveBase *t : chooser()->panel(0)->visibleTabs()) {
            auto *card = dynamic_cast<GridCardColumnTabPrimitive *>(t);
            result << (card && card->checkBox()->isChecked());
        }
        return result;
    }
    // A primitive as the user sees it on the viewport.
    QRect shown(const GraphicPrimitive *p) const
    {
        return GridViewport::get(grid.get())->visualRect(QRect(p->mapToSite(QPoint(0, 0)), p->rect().size()));
    }

    QStandardItemModel model;
    std::unique_ptr<Grid> grid;
    GridViewBase *view = nullptr;
};
} // namespace

class tst_GridCardColumnTab : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyFieldListedWithItsBox_data();
    void everyFieldListedWithItsBox();
    void keyboardTogglesTheField();
    void plainTabsComeBack();
    void gridDeletedWhileAFieldIsHidden();
};

void tst_GridCardColumnTab::everyFieldListedWithItsBox_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

void tst_GridCardColumnTab::everyFieldListedWithItsBox()
{
    QFETCH(Qt::LayoutDirection, direction);
    Chooser f(direction);
    f.column(1)->setVisible(false);
    f.settle();

    // Shown and hidden fields alike, in the fields' order, each box telling
    // whether its field is on the cards.
    const QList<GridTabColumnPrimitiveBase *> tabs = f.chooser()->panel(0)->visibleTabs();
    QCOMPARE(tabs.size(), 4);
    for (int c = 0; c < 4; ++c)
        QCOMPARE(tabs.at(c), f.tab(c));
    QCOMPARE(f.ticks(), QList<bool>({ true, false, true, true }));
    QVERIFY(!f.chooser()->panel(0)->isEmpty());

    // The box stands at the tab's trailing end, 5 pixels in, and the
    // caption keeps clear of it.
    GridCardColumnTabPrimitive *tab = f.tab(2);
    GridCheckBoxPrimitive *box = tab->checkBox();
    const QRect t = f.shown(tab);
    const QRect b = f.shown(box);
    QVERIFY(!b.isEmpty());
    QVERIFY(t.contains(b));
    QCOMPARE(qAbs(b.center().y() - t.center().y()) <= 1, true);
    if (direction == Qt::LeftToRight)
        QCOMPARE(b.right(), t.right() - 5);
    else
        QCOMPARE(b.left(), t.left() + 5);
    QVERIFY(tab->extraRightIndent() >= box->width());
    // The widget the user clicks is where the box is painted.
    GridCheckBox *widget = box->checkBox();
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), b);

    // Unticking hides the field, ticking brings it back; the list stays.
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    f.settle();
    QVERIFY(!f.column(2)->isVisible());
    QCOMPARE(f.ticks(), QList<bool>({ true, false, false, true }));
    QCOMPARE(f.chooser()->panel(0)->visibleTabs().size(), 4);
    QWidget *hidden = f.tab(1)->checkBox()->checkBox();
    QTest::mouseClick(hidden, Qt::LeftButton, {}, hidden->rect().center());
    f.settle();
    QVERIFY(f.column(1)->isVisible());
    QCOMPARE(f.ticks(), QList<bool>({ true, true, false, true }));
    // A field hidden elsewhere (its header, code) unticks its box.
    f.column(0)->setVisible(false);
    f.column(2)->setVisible(true);
    f.settle();
    QCOMPARE(f.ticks(), QList<bool>({ false, true, true, true }));
}

void tst_GridCardColumnTab::keyboardTogglesTheField()
{
    Chooser f;
    QWidget *widget = f.tab(3)->checkBox()->checkBox();
    widget->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(widget, Qt::Key_Space);
    f.settle();
    QVERIFY(!f.column(3)->isVisible());
    QCOMPARE(f.ticks(), QList<bool>({ true, true, true, false }));
    QTest::keyClick(widget, Qt::Key_Space);
    f.settle();
    QVERIFY(f.column(3)->isVisible());
    QCOMPARE(f.ticks(), QList<bool>({ true, true, true, true }));
}

void tst_GridCardColumnTab::plainTabsComeBack()
{
    Chooser f;
    f.column(2)->setVisible(false);
    f.settle();
    f.chooser()->setVisualOrderControlEnabled(false);
    f.view->showFieldChooser();
    f.settle();
    // Off, the chooser lists only the hidden field, without a box.
    const QList<GridTabColumnPrimitiveBase *> tabs = f.chooser()->panel(0)->visibleTabs();
    QCOMPARE(tabs.size(), 1);
    QCOMPARE(tabs.at(0)->column(), f.column(2));
    QVERIFY(!dynamic_cast<GridCardColumnTabPrimitive *>(tabs.at(0)));
    f.chooser()->setVisualOrderControlEnabled(true);
    f.settle();
    QCOMPARE(f.ticks(), QList<bool>({ true, true, false, true }));
}

// A host may end the grid while a field is being hidden from its box.
void tst_GridCardColumnTab::gridDeletedWhileAFieldIsHidden()
{
    Chooser f;
    QPointer<QWidget> widget = f.tab(1)->checkBox()->checkBox();
    QObject::connect(f.view, &GridViewBase::columnsUpdated, f.grid.get(), [&f] { f.grid.reset(); });
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!f.grid);
    QVERIFY(!widget);
}

QTEST_MAIN(tst_GridCardColumnTab)
#include "tst_gridcardcolumntab.moc"
