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
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qspinbox.h>
#include <QtWidgets/qstyleditemdelegate.h>

#include <memory>

Q_DECLARE_METATYPE(Qt::CheckState)

namespace
{
// Columns: 0 Boolean, 1 text, 2 colour, 3 number.
std::unique_ptr<QStandardItemModel> makeModel(int rows = 5)
{
    auto model = std::make_unique<QStandardItemModel>(rows, 4);
    for (int r = 0; r < rows; ++r) {
        model->setData(model->index(r, 0), r % 2 == 0);
        model->setData(model->index(r, 1), QStringLiteral("row %1").arg(r));
        model->setData(model->index(r, 2), QColor::fromHsv(r * 60, 200, 220));
        model->setData(model->index(r, 3), 10 * r);
    }
    return model;
}

// A shown table; cells are clicked through its viewport.
struct Fixture
{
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
        view->setModel(model.get());
        for (int c = 0; c < view->getColumnCount(); ++c)
            view->getColumn(c)->setWidth(110);
        if (show) {
            grid->show();
            QVERIFY(QTest::qWaitForWindowExposed(grid));
        }
    }
    ~Fixture() { delete grid.data(); }

    GridColumn *column(int c) const { return qobject_cast<GridColumn *>(view->getColumn(c)); }
    GridViewport *viewport() const { return GridViewport::get(grid); }
    GridTableCellPrimitive *cell(int row, int column) const
    {
        auto *rows = static_cast<GridTableRowsPrimitive *>(view->layout()->rowsPanel());
        GridRowLayoutItem *item = rows->engine()->findVirtualRow(row, false);
        return item && item->dataRowGP() ? item->dataRowGP()->cellGraphic(this->column(column)) : nullptr;
    }
    QRect cellRect(int row, int column) const
    {
        const GridTableCellPrimitive *c = cell(row, column);
        return c ? QRect(c->mapToSite(QPoint(0, 0)), c->rect().size()) : QRect();
    }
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
        auto focused = [this] { return QApplication::focusWidget() ? QApplication::focusWidget() : grid.data(); };
        QTest::keyPress(focused(), key);
        QTest::keyRelease(focused(), key);
    }

    std::unique_ptr<QStandardItemModel> model;
    QPointer<Grid> grid;
    GridTableView *view = nullptr;
    QStringList errors;
};

// Auto-tristate items holding a check state, as a host makes them.
std::unique_ptr<QStandardItemModel> makeTristateModel(const QList<Qt::CheckState> &states)
{
    auto model = makeModel(int(states.size()));
    for (int r = 0; r < states.size(); ++r) {
        QStandardItem *item = model->item(r, 0);
        item->setAutoTristate(true);
        item->setCheckable(true);
        item->setCheckState(states.at(r));
    }
    return model;
}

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
    return all ? double(near) / all : 0.0;
}
} // namespace

class tst_GridWidgetEditors : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }
    void repositoriesByValue_data();
    void repositoriesByValue();
    void checkStateShown_data();
    void checkStateShown();
    void toggleThroughGrid_data();
    void toggleThroughGrid();
    void clickOutsideEditModeIsUndone();
    void checkBoxText();
};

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
    const QString made = check ? QStringLiteral("check")
        : dynamic_cast<GridColorEditorRepository *>(repository) ? QStringLiteral("colour")
        : qobject_cast<GridDelegateAdapterEditorRepository *>(repository) ? QStringLiteral("adapter")
                                                                          : QStringLiteral("text");
    QCOMPARE(made, kind);
    QCOMPARE(int(column->dataBinding()->displayRole()), displayRole);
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
    repository->setTristate(tristate);
    f.view->layout()->update();
    // The cell embeds its box as soon as it is shown, not only while edited.
    QTRY_VERIFY(f.checkBox(1));
    QTRY_VERIFY(f.checkBox(1)->isVisible());
    QCOMPARE(f.checkBox(1)->isTristate(), tristate);
    QCOMPARE(f.checkBox(1)->checkState(), shown);
    QVERIFY(!f.view->isEditing());
    QCOMPARE(f.model->data(f.model->index(1, 0)), value);
}

void tst_GridWidgetEditors::toggleThroughGrid_data()
{
    QTest::addColumn<bool>("tristate");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QVariant>("posted");
    // Row 1 starts unchecked (false, or Qt::Unchecked with auto tristate).
    QTest::newRow("click unfocused") << false << "click" << QVariant(true);
    QTest::newRow("click focused") << false << "focus click" << QVariant(true);
    QTest::newRow("space") << false << "focus space" << QVariant(true);
    QTest::newRow("two clicks") << false << "click click" << QVariant(false);
    QTest::newRow("tristate click") << true << "click" << QVariant(int(Qt::PartiallyChecked));
    QTest::newRow("tristate two clicks") << true << "click click" << QVariant(int(Qt::Checked));
    QTest::newRow("tristate three clicks") << true << "click click click" << QVariant(int(Qt::Unchecked));
    QTest::newRow("tristate space") << true << "focus space" << QVariant(int(Qt::PartiallyChecked));
}

void tst_GridWidgetEditors::toggleThroughGrid()
{
    QFETCH(bool, tristate);
    QFETCH(QString, gesture);
    QFETCH(QVariant, posted);
    auto model = tristate ? makeTristateModel({ Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked })
                          : makeModel(4);
    Fixture f(std::move(model));
    f.focusGrid();
    const int role = tristate ? Qt::CheckStateRole : Qt::DisplayRole;
    const QVariant before = f.model->data(f.model->index(1, 0), role);
    for (const QString &step : gesture.split(u' ')) {
        if (step == u"click") {
            f.click(1, 0);
        } else if (step == u"focus") {
            f.click(1, 1);
            QVERIFY(f.view->setCellFocus(1, 0));
        } else if (step == u"space") {
            f.key(Qt::Key_Space);
        }
    }
    QVERIFY(f.view->isEditing());
    // Nothing reaches the model before the edit is posted.
    QCOMPARE(f.model->data(f.model->index(1, 0), role), before);
    f.key(Qt::Key_Return);
    QVERIFY(!f.view->isEditing());
    QCOMPARE(f.model->data(f.model->index(1, 0), role).toInt(), posted.toInt());
    QCOMPARE(f.checkBox(1)->checkState(),
             GridCheckBoxEditor::checkStateOf(f.model->data(f.model->index(1, 0), role), tristate));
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
    QCOMPARE(box->checkState(), Qt::Checked);
    QCOMPARE(f.model->data(f.model->index(0, 0)), QVariant(true));
    QVERIFY(!f.cell(0, 0)->editor()->isContextModified());
}

void tst_GridWidgetEditors::checkBoxText()
{
    Fixture f(makeModel(), false);
    GridEditorRepository *repository = f.column(0)->editorRepository();
    QCOMPARE(repository->valueToText(QVariant(true)), QStringLiteral("true"));
    QCOMPARE(repository->valueToText(QVariant(0)), QStringLiteral("false"));
    // The host's text wins.
    QObject::connect(f.view, &GridViewBase::editorValueToText, f.view, [](EditorValueToTextEventArgs *args) {
        args->setText(args->value().toBool() ? QStringLiteral("yes") : QStringLiteral("no"));
        args->setHandled(true);
    });
    QCOMPARE(repository->valueToText(QVariant(true)), QStringLiteral("yes"));
}

QTEST_MAIN(tst_GridWidgetEditors)
#include "tst_gridwidgeteditors.moc"
