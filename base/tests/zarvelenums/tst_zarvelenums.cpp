// SPDX-License-Identifier: MIT
#include <zarvel.h>

#include <QtTest/qtest.h>

#include <type_traits>

// The combining operators must yield the flags types, not plain ints, or
// signatures taking a flags type would not accept a combination.
static_assert(std::is_same_v<Zarvel::BestFitMode, QFlags<Zarvel::BestFitModeFlag>>);
static_assert(std::is_same_v<Zarvel::DockPanelAreas, QFlags<Zarvel::DockPanelArea>>);
static_assert(std::is_same_v<Zarvel::SelectionOperation, QFlags<Zarvel::SelectionOperator>>);
// If no flags operator were declared for an enum, | on two of its enumerators would fall back to
// integer arithmetic, decltype would give int, and the build would stop here before any test runs.
static_assert(std::is_same_v<decltype(Zarvel::FitToHeader | Zarvel::FitToContent), Zarvel::BestFitMode>);
static_assert(std::is_same_v<decltype(Zarvel::LeftDockPanelArea | Zarvel::TopDockPanelArea), Zarvel::DockPanelAreas>);
static_assert(std::is_same_v<decltype(Zarvel::Clear | Zarvel::Select), Zarvel::SelectionOperation>);

// QtTest calls the private slots in declaration order and treats a name ending in _data as the row
// provider for the slot without that suffix, so each such pair must be renamed together.
class tst_ZarvelEnums : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void values_data();
    void values();
    void bestFitCombinations_data();
    void bestFitCombinations();
    void dockPanelAreas();
    void selectionOperation();
    void edgeNumbersShared();
    void extendedItemFlagsClearOfQt();
};

void tst_ZarvelEnums::values_data()
{
    // Column names and types must match the QFETCH lines in values(), which look the data up by
    // name at run time.
    QTest::addColumn<int>("actual");
    QTest::addColumn<int>("expected");

// Stringizing the member makes a failing row report the enumerator's name. The int casts let
// unrelated enums share one table.
#define ROW(member, value) QTest::newRow(#member) << int(Zarvel::member) << int(value)
    // These numbers are written to layout files and seen from Python, so
    // they must never move.
    ROW(NoBackdrop, 0);
    ROW(Acrylic, 1);
    ROW(Mica, 2);

    ROW(FitToHeader, 1);
    ROW(FitToViewContent, 2);
    ROW(FitToHeaderAndViewContent, 3);
    // FitToContent takes the next free bit, because 3 is already the union 1 | 2. The following
    // row is then 1 | 4 = 5.
    ROW(FitToContent, 4);
    ROW(FitToHeaderAndContent, 5);

    ROW(ContextColorNone, 0);
    ROW(ContextColorGreen, 1);
    ROW(ContextColorRed, 3);
    ROW(ContextColorCyan, 5);
    ROW(ContextColorOrange, 7);

    ROW(AspectStyleCentral, 0);

    ROW(DockBarNone, 0);
    ROW(DockBarLeft, 1);
    ROW(DockBarRight, 2);
    ROW(DockBarTop, 3);
    ROW(DockBarBottom, 4);
    ROW(DockBarFloat, 5);

    ROW(NoDockPanelArea, 0);
    ROW(LeftDockPanelArea, 0x1);
    ROW(RightDockPanelArea, 0x2);
    ROW(TopDockPanelArea, 0x4);
    ROW(BottomDockPanelArea, 0x8);
    ROW(InsideDockPanelArea, 0x10);
    // The full mask is wider than the five named areas, which together give only 0x1f.
    // dockPanelAreas() relies on this difference.
    ROW(AllDockPanelAreas, 0xff);

    ROW(OnFieldChange, 0);
    ROW(OnRowChange, 1);

    ROW(Expanded, 0);
    ROW(Compact, 1);
    ROW(Minimal, 2);
    ROW(Popup, 3);

    ROW(AlphaEffect, 0);
    ROW(FlashEffect, 1);

    ROW(IconInvisible, 0);
    ROW(IconOnly, 1);
    ROW(IconAlignLeft, 2);
    ROW(IconAlignRight, 3);

    ROW(ComboBoxRole, 356);
    ROW(QueryIndexRole, 357);
    // Qt::UserRole is 256, so 356 - 256 = 100. This row ties the role to Qt's base as well as to
    // its absolute number.
    QTest::newRow("ComboBoxRole from UserRole") << int(Zarvel::ComboBoxRole) - int(Qt::UserRole) << 100;

    ROW(ItemIsInvisible, 0x10000);

    ROW(AtNone, 0);
    ROW(AtBeginning, 1);
    ROW(AtEnd, 2);

    ROW(LeftArea, 1);
    // DefaultArea is an alias of LeftArea, so both rows expect 1 and must change together.
    ROW(DefaultArea, 1);
    ROW(RightArea, 2);
    ROW(TopArea, 3);
    ROW(BottomArea, 4);

    ROW(LinesNone, 0);
    ROW(LinesBoth, 1);
    ROW(LinesBoth2D, 2);
    ROW(LinesHorizontal, 3);
    ROW(LinesHorizontal2D, 4);
    ROW(LinesVertical, 5);
    ROW(LinesVertical2D, 6);

    ROW(ScrollNone, 0);
    ROW(ScrollAuto, 4);

    ROW(ScrollByItem, 0);
    ROW(ScrollByPixel, 1);

    ROW(Empty, 0);
    ROW(Clear, 0x1);
    ROW(Select, 0x2);
    ROW(Unselect, 0x4);
    ROW(Invert, 0x8);
    ROW(StartCurrent, 0x10);

    ROW(SortNone, 0);
    ROW(SortAscending, 1);
    ROW(SortDescending, 2);

    ROW(Entrance, 0);
    ROW(DrillIn, 1);
    ROW(Suppress, 2);
#undef ROW
}

void tst_ZarvelEnums::values()
{
    // The slot runs once per row. A failed QCOMPARE returns from the current run only, so the
    // remaining rows are still checked.
    QFETCH(int, actual);
    QFETCH(int, expected);
    QCOMPARE(actual, expected);
}

void tst_ZarvelEnums::bestFitCombinations_data()
{
    QTest::addColumn<Zarvel::BestFitMode>("combined");
    QTest::addColumn<Zarvel::BestFitModeFlag>("named");

    // The parentheses are required, since << binds tighter than |.
    QTest::newRow("header and view content")
        << (Zarvel::FitToHeader | Zarvel::FitToViewContent) << Zarvel::FitToHeaderAndViewContent;
    QTest::newRow("header and content") << (Zarvel::FitToHeader | Zarvel::FitToContent)
                                        << Zarvel::FitToHeaderAndContent;
}

void tst_ZarvelEnums::bestFitCombinations()
{
    QFETCH(Zarvel::BestFitMode, combined);
    QFETCH(Zarvel::BestFitModeFlag, named);

    // QCOMPARE needs both sides to have the same type, so the single enumerator is wrapped in the
    // flags type first.
    QCOMPARE(combined, Zarvel::BestFitMode(named));
    QVERIFY(Zarvel::BestFitMode(named).testFlag(Zarvel::FitToHeader));
    // The combined names cover only their two parts.
    QCOMPARE(Zarvel::BestFitMode(named) & ~combined, Zarvel::BestFitMode());
    QVERIFY(!(Zarvel::BestFitMode(Zarvel::FitToHeaderAndViewContent) & Zarvel::FitToContent));
}

void tst_ZarvelEnums::dockPanelAreas()
{
    const Zarvel::DockPanelArea sides[]
        = { Zarvel::LeftDockPanelArea, Zarvel::RightDockPanelArea, Zarvel::TopDockPanelArea,
            Zarvel::BottomDockPanelArea, Zarvel::InsideDockPanelArea };
    Zarvel::DockPanelAreas all;
    for (Zarvel::DockPanelArea side : sides) {
        // The overlap check has to come before the side is merged, otherwise every side would
        // collide with itself. For TopDockPanelArea, 0x3 & 0x4 is 0 and the loop goes on.
        QVERIFY2(!(all & side), "dock panel areas share a bit");
        all |= side;
    }
    QCOMPARE(int(all), 0x1f);
    // Masking with the full set must lose nothing, which shows that every side lies inside
    // AllDockPanelAreas.
    QCOMPARE(all & Zarvel::AllDockPanelAreas, all);

    // Removing one side from the full set leaves the others allowed.
    Zarvel::DockPanelAreas allowed(Zarvel::AllDockPanelAreas);
    // Only bit 0x10 is cleared: 0xff & ~0x10 = 0xef, so the bits above the named sides stay set.
    allowed &= ~Zarvel::DockPanelAreas(Zarvel::InsideDockPanelArea);
    QVERIFY(!allowed.testFlag(Zarvel::InsideDockPanelArea));
    QVERIFY(allowed.testFlag(Zarvel::LeftDockPanelArea));
    QCOMPARE(int(allowed), 0xef);
}

void tst_ZarvelEnums::selectionOperation()
{
    Zarvel::SelectionOperation op;
    QCOMPARE(op, Zarvel::SelectionOperation(Zarvel::Empty));
    op |= Zarvel::Clear;
    op |= Zarvel::Select;
    op |= Zarvel::StartCurrent;
    // 0x1 | 0x2 | 0x10 = 0x13, so the three operations keep separate bits when accumulated.
    QCOMPARE(int(op), 0x13);
    QVERIFY(op.testFlag(Zarvel::Select));
    QVERIFY(!op.testFlag(Zarvel::Unselect));
    QVERIFY(!op.testFlag(Zarvel::Invert));
    QCOMPARE(int(Zarvel::Unselect | Zarvel::Invert), 0xc);
}

// The casts to int are needed to compare two distinct enum types. Only the four edges are tied
// together; DockBarFloat has no layout area compared with it.
void tst_ZarvelEnums::edgeNumbersShared()
{
    // The docking code converts freely between bar areas and layout areas.
    QCOMPARE(int(Zarvel::DockBarLeft), int(Zarvel::LeftArea));
    QCOMPARE(int(Zarvel::DockBarRight), int(Zarvel::RightArea));
    QCOMPARE(int(Zarvel::DockBarTop), int(Zarvel::TopArea));
    QCOMPARE(int(Zarvel::DockBarBottom), int(Zarvel::BottomArea));
}

void tst_ZarvelEnums::extendedItemFlagsClearOfQt()
{
    const Qt::ItemFlags qtFlags = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled
        | Qt::ItemIsDropEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsAutoTristate
        | Qt::ItemNeverHasChildren | Qt::ItemIsUserTristate;
    // One AND against the union tests all the listed Qt flags at once; a nonzero result would mean
    // a shared bit.
    QCOMPARE(int(qtFlags) & int(Zarvel::ItemIsInvisible), 0);
    // A model answers it mixed with Qt's flags; it must survive the round trip.
    const Qt::ItemFlags answered = Qt::ItemIsEnabled | Qt::ItemFlag(Zarvel::ItemIsInvisible);
    QVERIFY(answered & Qt::ItemFlag(Zarvel::ItemIsInvisible));
    QVERIFY(answered.testFlag(Qt::ItemIsEnabled));
}

// No application object is created, which is enough because the tests only compare enum values.
QTEST_APPLESS_MAIN(tst_ZarvelEnums)
#include "tst_zarvelenums.moc"
