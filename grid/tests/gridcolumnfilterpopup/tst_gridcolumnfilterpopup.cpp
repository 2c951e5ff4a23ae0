// SPDX-License-Identifier: MIT
#include "popupfixture.h"

#include <gridcheckbox.h>
#include <gridcheckboxprimitive.h>
#include <grideventargs.h>
#include <gridfilterpanelprimitive.h>
#include <gridglobal.h>
#include <gridviewport.h>
#include <gridviewprimitivebase.h>
#include <zarveltestseed.h>

#include <QtCore/qrandom.h>
#include <QtGui/qbitmap.h>
#include <QtGui/qpainter.h>

#include <map>
#include <optional>
#include <set>

namespace
{
QStringList texts(const QList<QVariant> &values)
{
    QStringList out;
    for (const QVariant &v : values)
        out.append(v.toString());
    return out;
}

// What a column's value filter keeps, as the test tracks it.
struct Choice
{
    enum Kind
    {
        None,
        Values,
        Blanks,
        NoBlanks
    } kind = None;
    std::set<QString> values; // "" is the blank value

    bool passes(const QVariant &v) const
    {
        switch (kind) {
        case None:
            return true;
        case Values:
            return values.count(v.isValid() ? v.toString() : QString()) > 0;
        case Blanks:
            return !v.isValid();
        case NoBlanks:
            return v.isValid();
        }
        return true;
    }
};

// Clicks a primitive of the grid's scene where the viewport shows it.
void clickPrimitive(Grid *grid, const GraphicPrimitive *p)
{
    GridViewport *viewport = GridViewport::get(grid);
    const QPoint at = viewport->visualRect(QRect(p->mapToSite(QPoint(0, 0)), p->rect().size())).center();
    QTest::mouseMove(viewport, at);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QCoreApplication::processEvents();
}

int darkPixels(const QImage &image, const QRect &r)
{
    int n = 0;
    for (int y = qMax(0, r.top()); y <= qMin(image.height() - 1, r.bottom()); ++y) {
        for (int x = qMax(0, r.left()); x <= qMin(image.width() - 1, r.right()); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ++n;
        }
    }
    return n;
}
} // namespace

class tst_GridColumnFilterPopup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstOpening();
    void okFiltersToCheckedValues();
    void narrowedByOtherColumns();
    void cancelRemovesCondition();
    void selectAllChecksHiddenValues();
    void blankLinks_data();
    void blankLinks();
    void handledUpdatingKeepsList();
    void keys();
    void looks_data();
    void looks();
    void randomOperations();
};

// Texts b, a, b and a blank: the blank, a and b once each, none checked;
// OK waits for a check mark; the links and the list are there.
void tst_GridColumnFilterPopup::firstOpening()
{
    PopupFixture f;
    f.addRow({ "b", "x", "1" });
    f.addRow({ "a", "y", "2" });
    f.addRow({ "b", "z", "3" });
    f.addRow({ "", "z", "3" });
    GridColumnFilterPopup *popup = f.open(0);
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QCOMPARE(PopupFixture::listed(popup), (QStringList { "", "a", "b" }));
    QVERIFY(!popup->okButton()->isEnabled());
    QVERIFY(popup->cancelButton()->isVisible());
    QVERIFY(!popup->crossButton()->isVisible());
    for (const char *text : { ZvlGridFilterBlanksString, ZvlGridFilterNoBlanksString, ZvlGridFilterSelectAllString,
                              ZvlGridFilterUnselectAllString, ZvlGridFilterCustomString })
        QVERIFY2(PopupFixture::link(popup, QString::fromLatin1(text)), text);
    QCOMPARE(popup->valueGrid()->objectName(), QStringLiteral("zvl_filtervaluegrid"));
    QVERIFY(popup->valueGrid()->isAncestorOf(QApplication::focusWidget()) || popup->valueGrid()->hasFocus());
    // Opened below the point it was given, inside the screen.
    const QPoint at = f.grid->mapToGlobal(QPoint(f.grid->width() / 2, 30));
    QVERIFY(popup->geometry().top() >= at.y() || popup->geometry().bottom() < at.y());
    QVERIFY(qAbs(popup->geometry().center().x() - at.x()) <= 1
            || !popup->screen()->availableGeometry().contains(QRect(at.x() - popup->width() / 2, 0, popup->width(), 1)));

    QVERIFY(PopupFixture::setChecked(popup, "a", true));
    QVERIFY(popup->okButton()->isEnabled());
    QVERIFY(PopupFixture::setChecked(popup, "a", false));
    QVERIFY(!popup->okButton()->isEnabled());
    QCOMPARE(f.shownRows(), (QList<int> { 0, 1, 2, 3 }));
}

// OK keeps the rows holding a checked value; the panel shows; reopening the
// same popup keeps its marks.
void tst_GridColumnFilterPopup::okFiltersToCheckedValues()
{
    PopupFixture f;
    f.addRow({ "b", "x", "1" });
    f.addRow({ "a", "y", "2" });
    f.addRow({ "c", "z", "3" });
    f.addRow({ "b", "z", "4" });
    GridColumnFilterPopup *popup = f.open(0);
    QVERIFY(PopupFixture::setChecked(popup, "b", true));
    QVERIFY(PopupFixture::setChecked(popup, "c", true));
    PopupFixture::click(popup->okButton());
    QVERIFY(!popup->isVisible());
    QCOMPARE(f.shownRows(), (QList<int> { 0, 2, 3 }));
    QVERIFY(f.view->isFilterPanelVisible());
    QVERIFY(f.view->filter()->isActive());
    QCOMPARE(f.view->filter()->conditionCount(), 2); // one a value
    GridFilterValueCondition *condition = GridColumnFilterAccess::valueCondition(f.column(0));
    QVERIFY(condition);
    QCOMPARE(condition->valueOperator(), GridFilterCondition::FilterEqual);
    QCOMPARE(condition->values(), (QSet<QVariant> { QVariant("b"), QVariant("c") }));
    // The view's filter holds a copy: the column's own stays its own.
    QVERIFY(f.view->filter()->condition()->getCondition(0) != condition);

    QCOMPARE(f.open(0), popup);
    QCOMPARE(PopupFixture::listed(popup), (QStringList { "a", "b*", "c*" }));
    QVERIFY(popup->okButton()->isEnabled());
}

// With another column filtered, the list shows the values of the rows that
// pass it and every checked value; a blank value stays while rows the other
// filters reject give a blank.
void tst_GridColumnFilterPopup::narrowedByOtherColumns()
{
    PopupFixture f;
    f.addRow({ "a", "x", "1" });
    f.addRow({ "a", "y", "2" });
    f.addRow({ "b", "z", "3" });
    f.addRow({ "c", "w", "4" });
    f.addRow({ "", "v", "5" });
    GridColumnFilterPopup *second = f.open(1);
    QVERIFY(PopupFixture::setChecked(second, "w", true));
    PopupFixture::click(second->okButton());
    QCOMPARE(f.shownRows(), (QList<int> { 3 }));

    GridColumnFilterPopup *first = f.open(0);
    QCOMPARE(PopupFixture::listed(first), (QStringList { "", "c" }));
    QVERIFY(PopupFixture::setChecked(first, "c", true));
    PopupFixture::click(first->okButton());
    QCOMPARE(f.shownRows(), (QList<int> { 3 }));
    QCOMPARE(f.view->filter()->conditionCount(), 2);

    // Reopened, the second list narrows to what column 0 leaves (c: w) and
    // its checked value; it holds no blank value.
    QCOMPARE(f.open(1), second);
    QCOMPARE(PopupFixture::listed(second), (QStringList { "w*" }));
}

// Cancel drops the column's filter and its popup; with no filter left the
// panel goes too.
void tst_GridColumnFilterPopup::cancelRemovesCondition()
{
    PopupFixture f;
    f.addRow({ "a", "x", "1" });
    f.addRow({ "b", "y", "2" });
    GridColumnFilterPopup *popup = f.open(0);
    PopupFixture::setChecked(popup, "a", true);
    PopupFixture::click(popup->okButton());
    QCOMPARE(f.shownRows(), (QList<int> { 0 }));

    QPointer<GridColumnFilterPopup> kept = f.open(0);
    QCOMPARE(kept.data(), popup);
    PopupFixture::click(kept->cancelButton());
    QVERIFY(!GridColumnFilterAccess::valueCondition(f.column(0)));
    QVERIFY(!f.popupOf(0));
    QVERIFY(!f.view->isFilterPanelVisible());
    QVERIFY(!f.view->filter()->isActive());
    QCOMPARE(f.shownRows(), (QList<int> { 0, 1 }));
    QTRY_VERIFY(kept == nullptr);

    // The next opening starts afresh.
    GridColumnFilterPopup *fresh = f.open(0);
    QCOMPARE(PopupFixture::listed(fresh), (QStringList { "a", "b" }));
}

// "Select All" checks the values other columns hide too; OK filters by all.
void tst_GridColumnFilterPopup::selectAllChecksHiddenValues()
{
    PopupFixture f;
    f.addRow({ "a", "x", "1" });
    f.addRow({ "b", "y", "2" });
    f.addRow({ "c", "y", "3" });
    GridColumnFilterPopup *second = f.open(1);
    PopupFixture::setChecked(second, "y", true);
    PopupFixture::click(second->okButton());

    GridColumnFilterPopup *first = f.open(0);
    QCOMPARE(PopupFixture::listed(first), (QStringList { "b", "c" }));
    PopupFixture::click(PopupFixture::link(first, ZvlGridFilterSelectAllString));
    QCOMPARE(PopupFixture::listed(first), (QStringList { "b*", "c*" }));
    PopupFixture::click(first->okButton());
    QCOMPARE(GridColumnFilterAccess::valueCondition(f.column(0))->values(),
             (QSet<QVariant> { QVariant("a"), QVariant("b"), QVariant("c") }));
    QCOMPARE(f.shownRows(), (QList<int> { 1, 2 }));

    f.open(0);
    QCOMPARE(PopupFixture::listed(first), (QStringList { "a*", "b*", "c*" }));
    PopupFixture::click(PopupFixture::link(first, ZvlGridFilterUnselectAllString));
    QCOMPARE(PopupFixture::listed(first), (QStringList { "a", "b", "c" }));
    QVERIFY(first->okButton()->isEnabled()); // the column still has its filter
}

void tst_GridColumnFilterPopup::blankLinks_data()
{
    QTest::addColumn<bool>("blanks");
    QTest::newRow("blanks") << true;
    QTest::newRow("no blanks") << false;
}

// The links make one value filter on the blank value and close the popup;
// the check marks stay as they were.
void tst_GridColumnFilterPopup::blankLinks()
{
    QFETCH(bool, blanks);
    PopupFixture f;
    f.addRow({ "a", "x", "1" });
    f.addRow({ "", "y", "2" });
    f.addRow({ "b", "", "3" });
    GridColumnFilterPopup *popup = f.open(0);
    PopupFixture::setChecked(popup, "a", true);
    PopupFixture::click(
        PopupFixture::link(popup, QString::fromLatin1(blanks ? ZvlGridFilterBlanksString : ZvlGridFilterNoBlanksString)));
    QVERIFY(!popup->isVisible());
    GridFilterValueCondition *condition = GridColumnFilterAccess::valueCondition(f.column(0));
    QVERIFY(condition);
    QCOMPARE(condition->valueOperator(), blanks ? GridFilterCondition::FilterEqual : GridFilterCondition::FilterNotEqual);
    QCOMPARE(condition->values(), (QSet<QVariant> { QVariant() }));
    QCOMPARE(f.shownRows(), (blanks ? QList<int> { 1 } : QList<int> { 0, 2 }));
    QVERIFY(f.view->isFilterPanelVisible());
    QCOMPARE(f.open(0), popup);
    QVERIFY(PopupFixture::listed(popup).contains("a*"));
}

// A handler that fills the list itself keeps the popup's own filling off,
// and hears no "updated".
void tst_GridColumnFilterPopup::handledUpdatingKeepsList()
{
    PopupFixture f;
    f.addRow({ "a", "x", "1" });
    f.addRow({ "b", "y", "2" });
    int updated = 0;
    bool handle = false;
    QAbstractItemModel *seen = nullptr;
    connect(f.view, &GridViewBase::columnFilterMenuUpdating, f.view, [&](ColumnFilterMenuArgs *args) {
        seen = args->model();
        QCOMPARE(args->column(), f.column(0));
        args->setHandled(handle);
    });
    connect(f.view, &GridViewBase::columnFilterMenuUpdated, f.view, [&] { ++updated; });
    GridColumnFilterPopup *popup = f.open(0);
    QCOMPARE(seen, popup->valuesModel());
    QCOMPARE(updated, 1);
    QCOMPARE(PopupFixture::listed(popup).size(), 2);
    popup->close();
    f.addRow({ "c", "z", "3" });
    handle = true;
    popup->updateModel(true);
    QCOMPARE(updated, 1);
    QCOMPARE(PopupFixture::listed(popup).size(), 2);
    handle = false;
    popup->updateModel(true);
    QCOMPARE(updated, 2);
    QCOMPARE(PopupFixture::listed(popup).size(), 3);
}

// Space on the focused value toggles it, Return applies, Escape closes
// without applying; Tab walks the links and stays in the popup.
void tst_GridColumnFilterPopup::keys()
{
    PopupFixture f;
    f.addRow({ "a", "x", "1" });
    f.addRow({ "b", "y", "2" });
    GridColumnFilterPopup *popup = f.open(0);
    QWidget *list = QApplication::focusWidget();
    QVERIFY(list);
    QVERIFY(popup->isAncestorOf(list));
    QTest::keyClick(list, Qt::Key_Space);
    QCOMPARE(PopupFixture::listed(popup), (QStringList { "a*", "b" }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!popup->isVisible());
    QCOMPARE(f.shownRows(), (QList<int> { 0, 1 }));

    QCOMPARE(f.open(0), popup);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    QCOMPARE(f.shownRows(), (QList<int> { 0 }));

    // Tab walks the links in order.
    f.open(0);
    const char *order[] = { ZvlGridFilterBlanksString, ZvlGridFilterNoBlanksString, ZvlGridFilterSelectAllString,
                            ZvlGridFilterUnselectAllString, ZvlGridFilterCustomString };
    PopupFixture::link(popup, order[0])->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), PopupFixture::link(popup, order[i]));
    }
    // Then the value list, the buttons and round to the first link, as a
    // dialog's chain goes; Backtab walks it back.
    QVERIFY(popup->okButton()->isEnabled());
    const auto inList = [popup]() {
        QWidget *focus = QApplication::focusWidget();
        return focus && (focus == popup->valueGrid() || popup->valueGrid()->isAncestorOf(focus));
    };
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(inList());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), popup->okButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), popup->cancelButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), PopupFixture::link(popup, order[0]));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), popup->cancelButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), popup->okButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QVERIFY(inList());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), PopupFixture::link(popup, order[4]));
    QVERIFY(popup->isVisible());
}

void tst_GridColumnFilterPopup::looks_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

// A balloon: the corners and the sides of the pointer are cut away, the
// pointer's tip stands in the middle of the top; the links start at the
// reading direction's start and are drawn.
void tst_GridColumnFilterPopup::looks()
{
    QFETCH(Qt::LayoutDirection, direction);
    PopupFixture f(3, direction);
    f.addRow({ "alpha", "x", "1" });
    f.addRow({ "beta", "y", "2" });
    GridColumnFilterPopup *popup = f.open(0);
    QVERIFY(popup->isStyled());
    QCOMPARE(popup->layoutDirection(), direction);
    const QImage image = popup->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    if (const QString folder = qEnvironmentVariable("ZVL_SAVE_PNG"); !folder.isEmpty()) {
        QImage shown(image.size(), QImage::Format_ARGB32);
        shown.fill(Qt::magenta);
        QPainter p(&shown);
        QImage masked = image;
        masked.setDevicePixelRatio(1.0);
        p.scale(image.devicePixelRatio(), image.devicePixelRatio());
        p.setClipRegion(popup->mask());
        p.scale(1.0 / image.devicePixelRatio(), 1.0 / image.devicePixelRatio());
        p.drawImage(0, 0, masked);
        p.end();
        shown.save(QStringLiteral("%1/filterpopup-%2-x%3.png")
                       .arg(folder, direction == Qt::LeftToRight ? QStringLiteral("ltr") : QStringLiteral("rtl"))
                       .arg(image.devicePixelRatio()));
    }
    const QRegion mask = popup->mask();
    const int w = popup->width();
    const int h = popup->height();
    const QMargins m = popup->layout()->contentsMargins();
    QVERIFY(m.top() > m.left());
    QVERIFY(!mask.contains(QPoint(0, 0)));
    QVERIFY(!mask.contains(QPoint(w - 1, 0)));
    QVERIFY(!mask.contains(QPoint(w - 1, h - 1)));
    QVERIFY(!mask.contains(QPoint(m.left() + 1, m.top() / 2)));
    QVERIFY(mask.contains(QPoint(w / 2, m.top() - 2)));
    QVERIFY(mask.contains(QPoint(w / 2, h / 2)));

    TextLinkButton *blanks = PopupFixture::link(popup, ZvlGridFilterBlanksString);
    const QRect r(blanks->mapTo(popup, QPoint(0, 0)), blanks->size());
    if (direction == Qt::LeftToRight)
        QVERIFY(r.left() < w / 2);
    else
        QVERIFY(r.right() > w / 2);
    const qreal dpr = image.devicePixelRatio();
    const QRect inImage(QPointF(r.topLeft() * dpr).toPoint(), QSizeF(r.size() * dpr).toSize());
    QVERIFY(darkPixels(image, inImage) > 10);
    QVERIFY(popup->okButton()->isVisible());
}

// Random clicks on the popups of three columns and on the filter panel's
// active box and close cross, with rows added and removed in between (also
// under an open popup): the rows shown always equal a brute-force filter of
// the model by the choices made, and each list shows what its column's
// rules say.
void tst_GridColumnFilterPopup::randomOperations()
{
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    const QStringList pool[3] = { { "a", "b", "c", "" }, { "x", "y", "" }, { "1", "2", "3" } };
    PopupFixture f;
    auto randomRow = [&] {
        QStringList row;
        for (int c = 0; c < 3; ++c)
            row.append(pool[c].at(random.bounded(int(pool[c].size()))));
        return row;
    };
    for (int r = 0; r < 8; ++r)
        f.addRow(randomRow());

    Choice choice[3];
    // The popups the test expects to exist: their values and check marks.
    std::optional<std::set<QString>> items[3];
    std::set<QString> checked[3];
    auto key = [](const QVariant &v) { return v.isValid() ? v.toString() : QString(); };
    auto columnValues = [&](int c) {
        std::set<QString> values;
        for (int r = 0; r < f.model->rowCount(); ++r)
            values.insert(key(f.value(r, c)));
        return values;
    };
    auto dropAllWhenNone = [&] {
        for (const Choice &ch : choice) {
            if (ch.kind != Choice::None)
                return;
        }
        for (int c = 0; c < 3; ++c) {
            items[c].reset();
            checked[c].clear();
        }
    };
    GridColumnFilterPopup *open = nullptr;
    int openColumn = -1;
    // Whether the filter filters: a popup's choice shows the panel, which
    // switches it on; the panel's box switches it on and off.
    bool active = false;
    auto panel = [&f] { return dynamic_cast<GridFilterPanelPrimitive *>(f.view->layout()->filterPanel()); };
    for (int step = 0; step < 60; ++step) {
        const QString where = QStringLiteral("seed %1 step %2").arg(seed).arg(step);
        const bool panelShown = f.view->isFilterPanelVisible() && panel() != nullptr;
        // With no popup open, the panel's box and cross take their turns.
        const int op = open ? random.bounded(10) : random.bounded(panelShown ? 5 : 3);
        bool applied = false;
        if (!open && op >= 3) {
            if (op == 3) {
                // The box is a check box widget the cell hosts.
                GridCheckBox *box = panel()->activeCheckBox()->checkBox();
                QVERIFY2(box, qPrintable(where));
                QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
                QCoreApplication::processEvents();
                active = !active;
            } else {
                // The cross ends the filter, with every column's choice and
                // list.
                clickPrimitive(f.grid, panel()->closeButton());
                for (int c = 0; c < 3; ++c) {
                    choice[c] = {};
                    checked[c].clear();
                    items[c].reset();
                }
                active = false;
            }
        } else if (op == 0) {
            f.addRow(randomRow());
        } else if (op == 1) {
            if (f.model->rowCount() > 1)
                f.model->removeRow(random.bounded(f.model->rowCount()));
        } else if (op == 2) {
            if (open)
                open->close();
            openColumn = random.bounded(3);
            if (!items[openColumn])
                items[openColumn] = columnValues(openColumn);
            open = f.open(openColumn);
            QVERIFY2(open, qPrintable(where));
            // Listed: the checked values and the values the rows show now
            // (a row another column rejects gives the blank).
            std::set<QString> expected = checked[openColumn];
            for (int r = 0; r < f.model->rowCount(); ++r) {
                bool pass = true;
                for (int c = 0; c < 3; ++c)
                    pass = pass && (c == openColumn || choice[c].passes(f.value(r, c)));
                const QString v = key(pass ? f.value(r, openColumn) : QVariant());
                if (items[openColumn]->count(v))
                    expected.insert(v);
            }
            QStringList listed;
            for (QString t : PopupFixture::listed(open))
                listed.append(t.remove('*'));
            QCOMPARE(std::set<QString>(listed.begin(), listed.end()), expected);
        } else if (op <= 5) {
            // Toggle a listed value by its check box.
            const QStringList listed = PopupFixture::listed(open);
            if (listed.isEmpty())
                continue;
            QString text = listed.at(random.bounded(int(listed.size())));
            const bool on = !text.endsWith('*');
            text.remove('*');
            QVERIFY2(PopupFixture::setChecked(open, text, on), qPrintable(where));
            if (on)
                checked[openColumn].insert(text);
            else
                checked[openColumn].erase(text);
        } else if (op == 6) {
            PopupFixture::click(open->okButton()->isEnabled() ? open->okButton() : open->cancelButton());
            if (!checked[openColumn].empty()) {
                choice[openColumn] = { Choice::Values, checked[openColumn] };
            } else {
                choice[openColumn] = {};
                items[openColumn].reset();
            }
            dropAllWhenNone();
            open = nullptr;
            applied = true;
        } else if (op == 7) {
            PopupFixture::click(open->cancelButton());
            choice[openColumn] = {};
            checked[openColumn].clear();
            items[openColumn].reset();
            dropAllWhenNone();
            open = nullptr;
            applied = true;
        } else if (op == 8) {
            const bool all = random.bounded(2) == 0;
            PopupFixture::click(PopupFixture::link(open, all ? ZvlGridFilterSelectAllString : ZvlGridFilterUnselectAllString));
            checked[openColumn] = all ? *items[openColumn] : std::set<QString>();
        } else {
            const bool blanks = random.bounded(2) == 0;
            PopupFixture::click(
                PopupFixture::link(open, blanks ? ZvlGridFilterBlanksString : ZvlGridFilterNoBlanksString));
            choice[openColumn] = { blanks ? Choice::Blanks : Choice::NoBlanks, {} };
            open = nullptr;
            applied = true;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QList<int> expected;
        int filtered = 0;
        int values = 0; // the filter counts a condition a value
        for (const Choice &ch : choice) {
            filtered += ch.kind != Choice::None;
            values += ch.kind == Choice::Values ? int(ch.values.size()) : ch.kind != Choice::None;
        }
        // Applying a popup's choice switches the filter on with its panel,
        // or off with it when no choice is left.
        if (applied)
            active = filtered > 0;
        for (int r = 0; r < f.model->rowCount(); ++r) {
            bool pass = true;
            for (int c = 0; c < 3 && active; ++c)
                pass = pass && choice[c].passes(f.value(r, c));
            if (pass)
                expected.append(r);
        }
        QVERIFY2(f.shownRows() == expected, qPrintable(QStringLiteral("%1 (operation %2%3)").arg(where).arg(op).arg(open ? ", popup open" : "")));
        QCOMPARE(f.view->isFilterPanelVisible(), filtered > 0);
        QCOMPARE(f.view->filter()->isActive(), active);
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(GridColumnFilterAccess::valueCondition(f.column(c)) != nullptr, choice[c].kind != Choice::None);
            QCOMPARE(f.popupOf(c) != nullptr, items[c].has_value());
        }
        if (filtered > 0)
            QCOMPARE(f.view->filter()->conditionCount(), values);
    }
}

QTEST_MAIN(tst_GridColumnFilterPopup)
#include "tst_gridcolumnfilterpopup.moc"
