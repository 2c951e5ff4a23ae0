// SPDX-License-Identifier: MIT
#include <graphiccontrol.h>
#include <graphicprimitive.h>
#include <grid.h>
#include <gridcheckbox.h>
#include <gridcheckboxprimitive.h>
#include <gridstylesheetinfo.h>
#include <gridtableview.h>
#include <gridtableviewprimitive.h>
#include <gridviewport.h>

#include <ZarvelBase/commonstyle.h>

#include <QtCore/qpointer.h>
#include <QtGui/qpainter.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

#include <memory>

namespace
{
// A parent that counts the hover it is told about.
class HoverParent : public GraphicPrimitive
{
public:
    using GraphicPrimitive::GraphicPrimitive;
    int overs = 0;
    int outs = 0;
    // Holds the point of the latest call only; primitive() expects the numbers given to the child
    // to arrive here unchanged.
    QPoint lastPos;
    void mouseOverEvent(const QPoint &pos) override
    {
        ++overs;
        lastPos = pos;
    }
    void mouseOutEvent() override { ++outs; }
};

// Columns holding pixels far from the background: where the indicator's
// ink is.
QPair<int, int> inkColumns(const QImage &image, QRgb background)
{
    // Both stay -1 when no column holds ink, so a caller has to check first before it trusts last.
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QRgb p = image.pixel(x, y);
            // Grey values must differ by more than 40: on white (255) a pixel counts from 214
            // downwards, so faint smoothing at an edge is not taken for ink.
            if (qAbs(qGray(p) - qGray(background)) > 40) {
                if (first < 0)
                    first = x;
                last = x;
                // One inked pixel settles the column; since x only grows, last ends up at the
                // rightmost such column.
                break;
            }
        }
    }
    return { first, last };
}

// Counts the pixels where red, green or blue differ by more than the tolerance: at 24 a difference
// of 24 still passes and 25 counts. Alpha is ignored, and only the area common to both images is
// compared, so a difference in size goes unnoticed here.
int differing(const QImage &a, const QImage &b, int tolerance = 24)
{
    int count = 0;
    for (int y = 0; y < qMin(a.height(), b.height()); ++y) {
        for (int x = 0; x < qMin(a.width(), b.width()); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) > tolerance || qAbs(qGreen(p) - qGreen(q)) > tolerance
                || qAbs(qBlue(p) - qBlue(q)) > tolerance)
                ++count;
        }
    }
    return count;
}

// Leaves out the window background that QWidget::render would draw by default, so the white fill
// stays wherever the widget paints nothing. The tests measure ink against that white.
QImage render(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}
} // namespace

// Checks the check box widget alone first (size, painting, mirroring, clicks), then the primitive
// that hosts one inside a grid's view. Qt Test runs the private slots as tests, and a slot ending
// in _data supplies the rows for its namesake.
class tst_GridCheckBoxPrimitive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizeHint_data();
    void sizeHint();
    void tristatePainting();
    void mirrored_data();
    void mirrored();
    void hitArea();
    void primitive();
    void lifetimes();
};

void tst_GridCheckBoxPrimitive::sizeHint_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("no text") << QString();
    QTest::newRow("text") << QStringLiteral("Active");
}

void tst_GridCheckBoxPrimitive::sizeHint()
{
    QFETCH(QString, text);
    Grid grid;
    // Declared after the grid it is given, so it is destroyed before it.
    GridCheckBox box(&grid);
    box.setText(text);
    QStyleOptionButton option;
    option.initFrom(&box);
    // initFrom() copies state, direction, rectangle, palette and font metrics from the widget but
    // no text, so the text is set separately.
    option.text = text;
    QWidget *source = GridStyleSheetInfo::getRowCheckBox(&grid);
    // The expected indicator size is the style's size for empty contents, plus one pixel each way.
    // It is asked of the grid's row check box widget, not of the box under test.
    const QSize check = source->style()->sizeFromContents(QStyle::CT_CheckBox, &option, QSize(), source) + QSize(1, 1);
    QCOMPARE(box.checkSizeHint(option), check);
    if (text.isEmpty()) {
        QCOMPARE(box.sizeHint(), check);
    } else {
        // With an indicator of 17x17, a text of 40x14 and a margin of 4, the hint is 17 + 40 + 8 =
        // 65 wide and max(17, 14) = 17 high.
        const int margin = zvl_getPixelMetric(QStyle::PM_HeaderMargin, &grid);
        const QSize t = box.fontMetrics().boundingRect(text).size();
        QCOMPARE(box.sizeHint(), QSize(check.width() + t.width() + 2 * margin, qMax(check.height(), t.height())));
    }
}

void tst_GridCheckBoxPrimitive::tristatePainting()
{
    Grid grid;
    GridCheckBox box(&grid);
    box.setTristate(true);
    // Spare room makes the position matter: centred content would shift by about 5 and 3 pixels
    // and no longer match the crop taken from the top left.
    box.resize(box.sizeHint() + QSize(10, 6));
    QCheckBox judge;
    judge.setTristate(true);
    judge.resize(box.size());

    // Filled in the order of the loop: 0 unchecked, 1 partially checked, 2 checked.
    QList<QImage> shots;
    for (Qt::CheckState state : { Qt::Unchecked, Qt::PartiallyChecked, Qt::Checked }) {
        box.setCheckState(state);
        judge.setCheckState(state);
        const QImage image = render(&box);
        if (!qEnvironmentVariableIsEmpty("ZVL_SAVE_PNG"))
            image.scaled(image.size() * 4).save(qEnvironmentVariable("ZVL_SAVE_PNG") + QStringLiteral("/checkbox-%1.png").arg(int(state)));
        // Qt's own check box draws the same indicator for the state.
        QStyleOptionButton option;
        option.initFrom(&judge);
        // The judge is never shown, so initFrom() finds no active window. Setting these two flags
        // by hand keeps the expected picture independent of window activation and of keyboard
        // focus.
        option.state |= QStyle::State_Active;
        option.state &= ~QStyle::State_KeyboardFocusChange;
        // initFrom() knows nothing of check states, so exactly one of the three flags is added
        // here; the partial state is State_NoChange in Qt's styles.
        option.state |= state == Qt::Checked ? QStyle::State_On
                        : state == Qt::PartiallyChecked ? QStyle::State_NoChange : QStyle::State_Off;
        const QSize check = box.checkSizeHint(option);
        option.rect = QRect(QPoint(), check);
        QImage expected(check, QImage::Format_ARGB32);
        expected.fill(Qt::white);
        {
            // The block ends the painter before the image is read.
            QPainter painter(&expected);
            judge.style()->drawControl(QStyle::CE_CheckBox, &option, &painter, &judge);
        }
        // Without an alignment the content sits at the top left.
        const QImage drawn = image.copy(QRect(QPoint(0, 0), check));
        // Allows as many differing pixels as the indicator is wide: for 17x17 that is 17 of 289,
        // enough for small shifts in shading but not for another mark.
        QVERIFY2(differing(drawn, expected) <= check.width(), qPrintable(QString::number(differing(drawn, expected))));
        shots.append(drawn);
    }
    // The three states look different from each other.
    QVERIFY(differing(shots.at(0), shots.at(1)) > 4);
    QVERIFY(differing(shots.at(1), shots.at(2)) > 4);
    QVERIFY(differing(shots.at(0), shots.at(2)) > 4);
}

void tst_GridCheckBoxPrimitive::mirrored_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<bool>("atLeft");
    QTest::newRow("left to right, leading") << Qt::LeftToRight << Qt::Alignment() << true;
    QTest::newRow("right to left, leading") << Qt::RightToLeft << Qt::Alignment() << false;
    // Qt takes AlignLeft as the leading side unless AlignAbsolute is added, so the same flag lands
    // on opposite sides in this row and the next.
    QTest::newRow("right to left, AlignLeft mirrored") << Qt::RightToLeft << Qt::Alignment(Qt::AlignLeft) << false;
    QTest::newRow("right to left, absolute left") << Qt::RightToLeft << (Qt::AlignLeft | Qt::AlignAbsolute) << true;
}

void tst_GridCheckBoxPrimitive::mirrored()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(bool, atLeft);
    Grid grid;
    GridCheckBox box(&grid);
    box.setLayoutDirection(direction);
    box.setAlignment(alignment);
    box.setChecked(true);
    // At a width of 120 the limits 40 and 80 mark the outer thirds. Ink has to lie wholly inside
    // one of them, so a centred indicator, around 60, fails both ways.
    box.resize(120, box.sizeHint().height() + 4);
    const QImage image = render(&box);
    const auto ink = inkColumns(image, qRgb(255, 255, 255));
    // Needed before the left-hand check: an empty picture gives -1, which would pass as "less than
    // 40".
    QVERIFY(ink.first >= 0);
    if (atLeft)
        QVERIFY2(ink.second < 40, qPrintable(QString::number(ink.second)));
    else
        QVERIFY2(ink.first > 80, qPrintable(QString::number(ink.first)));
}

void tst_GridCheckBoxPrimitive::hitArea()
{
    Grid grid;
    GridCheckBox box(&grid);
    box.resize(160, box.sizeHint().height() + 4);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Far along the row from the indicator, which sits at the start of the box, yet still inside
    // the widget.
    const QPoint beside(140, box.height() / 2);
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, beside);
    QVERIFY(!box.isChecked());
    QStyleOptionButton option;
    option.initFrom(&box);
    option.rect = box.rect();
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, box.clickAreaRect(&option).center());
    QVERIFY(box.isChecked());
    // The point that did nothing before now toggles the box, taking it from checked back to
    // unchecked.
    box.setHitAnywhereEnabled(true);
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, beside);
    QVERIFY(!box.isChecked());
}

void tst_GridCheckBoxPrimitive::primitive()
{
    Grid grid;
    grid.resize(400, 300);
    grid.setViewType(Grid::TableView);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    auto *view = qobject_cast<GridTableView *>(grid.rootView());
    QVERIFY(view && view->layout());
    auto *parent = new HoverParent(view->layout());
    parent->setRect(QRect(10, 10, 200, 40));
    // The second argument decides whether the hosted box paints its hover, as the checks on
    // isMouseOverPaintEnabled() below expect.
    auto *styled = new GridCheckBoxPrimitive(parent, true);
    auto *plain = new GridCheckBoxPrimitive(parent, false);
    styled->setRect(QRect(0, 0, 100, 20));
    plain->setRect(QRect(100, 0, 100, 20));
    QVERIFY(plain->checkBox());
    QCOMPARE(plain->checkBox()->appearance(), GridCheckBox::CheckBoxAppearance);
    QVERIFY(!plain->checkBox()->isMouseOverPaintEnabled());
    QVERIFY(styled->checkBox()->isMouseOverPaintEnabled());
    QVERIFY(plain->checkBox()->testAttribute(Qt::WA_NoSystemBackground));

    styled->setText(QStringLiteral("On"));
    QCOMPARE(styled->checkBox()->text(), QStringLiteral("On"));
    QVERIFY(!styled->isChecked());
    styled->setChecked(true);
    QVERIFY(styled->isChecked());
    QFont font = styled->checkBox()->font();
    // A size different from the present one, so the comparison cannot pass if setFont() does
    // nothing.
    font.setPointSize(font.pointSize() + 3);
    styled->setFont(font);
    QCOMPARE(styled->checkBox()->font(), font);

    // The parent keeps its hover while the pointer is over the box.
    styled->mouseOverEvent(QPoint(3, 4));
    QCOMPARE(parent->overs, 1);
    QCOMPARE(parent->lastPos, QPoint(3, 4));
    styled->mouseOutEvent();
    QCOMPARE(parent->outs, 1);

    // The guarded pointer turns null when the box is destroyed, which shows that deleting the
    // primitive takes its widget along.
    QPointer<GridCheckBox> box = plain->checkBox();
    delete plain;
    QVERIFY(!box);
    delete parent;
}

void tst_GridCheckBoxPrimitive::lifetimes()
{
    // The grid, with the control hosting the box, goes before the primitive
    // would: the box goes with the control and the primitive with its tree.
    auto grid = std::make_unique<Grid>();
    grid->setViewType(Grid::TableView);
    grid->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid.get()));
    auto *view = qobject_cast<GridTableView *>(grid->rootView());
    auto *primitive = new GridCheckBoxPrimitive(view->layout(), true);
    QPointer<GridCheckBox> box = primitive->checkBox();
    QVERIFY(box);
    // From here on only the guarded pointer may be read; primitive is a plain pointer into the
    // destroyed tree.
    grid.reset();
    QVERIFY(!box);

    // A box deleted by its host leaves a primitive that does nothing.
    Grid other;
    other.setViewType(Grid::TableView);
    auto *second = new GridCheckBoxPrimitive(qobject_cast<GridTableView *>(other.rootView())->layout(), false);
    delete second->checkBox();
    QVERIFY(!second->checkBox());
    second->setChecked(true);
    second->setText(QStringLiteral("x"));
    // False even after setChecked(true): without a box there is nowhere to keep the state.
    QVERIFY(!second->isChecked());
    // The box is already gone, so the destructor must cope with having nothing to delete.
    delete second;
}

// Supplies main() with a QApplication. The .moc include below is needed because the Q_OBJECT class
// is declared in a .cpp file.
QTEST_MAIN(tst_GridCheckBoxPrimitive)
#include "tst_gridcheckboxprimitive.moc"
