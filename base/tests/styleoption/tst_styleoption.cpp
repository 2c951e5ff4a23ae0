// SPDX-License-Identifier: MIT
#include <ribbonstyleoption.h>
#include <styleoption.h>

#include <QtTest/qtest.h>

// Checks the type and version numbers, the default member values and the copy behaviour of the
// suite's style option classes. The first test is data driven: its data slot has a helper build
// one default option per class, and the test compares the instance fields and the class constants
// with literal numbers. The remaining slots construct options on the stack, change a few members
// where needed and compare them after copying, assigning or converting. Nothing is shared between
// slots, so they can run in any order.
class tst_StyleOption : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void typeAndVersion_data();
    void typeAndVersion();
    void windowOptionDefaults();
    void switchAndGridDefaults();
    void ribbonDefaults();
    void gridHeaderCopyAndConversion();
    void copiesKeepMembers();
    void ribbonTabFromTab();
};

// Adds one row for an option class: the instance's numbers, the literal expectations, then the
// class constants. The instance and the constants are recorded apart because a constructor can
// pass other numbers to its base than the class declares.
template <typename Option>
static void addRow(const char *name, int type, int version)
{
    const Option option;
    // The values fill the columns by position, so this order must match the addColumn calls. The
    // casts turn the enum constants into the int that the columns hold; a value of another type
    // would stop the test.
    QTest::newRow(name) << option.type << option.version << type << version << int(Option::Type)
                        << int(Option::Version);
}

void tst_StyleOption::typeAndVersion_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("expectedType");
    QTest::addColumn<int>("expectedVersion");
    QTest::addColumn<int>("declaredType");
    QTest::addColumn<int>("declaredVersion");

    addRow<StyleOptionWindowTitleBar>("StyleOptionWindowTitleBar", QStyleOption::SO_TitleBar, 101);
    addRow<StyleOptionWindowFrame>("StyleOptionWindowFrame", QStyleOption::SO_Frame, 101);
    addRow<StyleOptionPopupTitleBar>("StyleOptionPopupTitleBar", QStyleOption::SO_TitleBar, 101);
    addRow<StyleOptionTab>("StyleOptionTab", QStyleOption::SO_Tab, 101);
    addRow<StyleOptionMenuScrollItem>("StyleOptionMenuScrollItem", QStyleOption::SO_MenuItem, 101);
    addRow<ToggleSwitchStyleOption>("ToggleSwitchStyleOption", QStyleOption::SO_Button, 101);
    addRow<GridHeaderStyleOption>("GridHeaderStyleOption", 0xF000001, 1);
    addRow<GridEditorStyleOption>("GridEditorStyleOption", QStyleOption::SO_ViewItem, 101);
    // With SO_Default as its declared type, qstyleoption_cast accepts an option of whatever type
    // and decides by the version alone, so 101 is what keeps plain Qt options out.
    addRow<RibbonStyleOption>("RibbonStyleOption", QStyleOption::SO_Default, 101);
    addRow<TitleBarStyleOption>("TitleBarStyleOption", QStyleOption::SO_TitleBar, 101);
    addRow<RibbonSystemButtonStyleOption>("RibbonSystemButtonStyleOption", QStyleOption::SO_ToolButton, 101);
    addRow<CaptionButtonStyleOption>("CaptionButtonStyleOption", QStyleOption::SO_ToolButton, 101);
    addRow<BackstageButtonStyleOption>("BackstageButtonStyleOption", QStyleOption::SO_ToolButton, 101);
    addRow<RibbonQuickAccessBarStyleOption>("RibbonQuickAccessBarStyleOption", QStyleOption::SO_ToolBar, 101);
    // The five numbers from 3841 to 3845 must stay distinct: qstyleoption_cast tells options apart
    // by type, and two classes with the same number and version would be taken for each other.
    addRow<TextStyleOption>("TextStyleOption", 3841, 1);
    addRow<RibbonGroupStyleOption>("RibbonGroupStyleOption", 3842, 1);
    addRow<RibbonSystemMenuStyleOption>("RibbonSystemMenuStyleOption", 3843, 1);
    addRow<RibbonSystemPageOption>("RibbonSystemPageOption", 3844, 1);
    addRow<RibbonContextualTabOption>("RibbonContextualTabOption", 3845, 1);
    addRow<RibbonGalleryItemStyleOption>("RibbonGalleryItemStyleOption", QStyleOption::SO_Default, 101);
    // The type is the one StyleOptionTab has, the version is higher. A cast from this option to
    // StyleOptionTab therefore succeeds (201 >= 101), while a plain StyleOptionTab with 101 is
    // refused as a header option.
    addRow<RibbonOptionHeaderStyleOption>("RibbonOptionHeaderStyleOption", QStyleOption::SO_Tab, 201);
    addRow<RibbonBackstageStyleOption>("RibbonBackstageStyleOption", QStyleOption::SO_Default, 101);
}

void tst_StyleOption::typeAndVersion()
{
    QFETCH(int, type);
    QFETCH(int, version);
    QFETCH(int, expectedType);
    QFETCH(int, expectedVersion);
    QFETCH(int, declaredType);
    QFETCH(int, declaredVersion);
    // QCOMPARE leaves the function at the first mismatch, so a wrong instance number hides the
    // result for the class constants below.
    QCOMPARE(type, expectedType);
    QCOMPARE(version, expectedVersion);
    QCOMPARE(declaredType, expectedType);
    QCOMPARE(declaredVersion, expectedVersion);
}

void tst_StyleOption::windowOptionDefaults()
{
    const StyleOptionWindowTitleBar titleBar;
    QCOMPARE(titleBar.frameMargins, QMarginsF());
    QVERIFY(!titleBar.extendViewIntoTitleBar);
    QVERIFY(!titleBar.darkMode);
    QCOMPARE(titleBar.titleBarRect, QRectF(0, 0, 0, 0));
    // A size of -1 by -1 is invalid in Qt, which keeps "not set" apart from a real size of 0 by 0.
    QCOMPARE(titleBar.windowSize, QSizeF(-1.0, -1.0));

    const StyleOptionWindowFrame frame;
    QCOMPARE(frame.windowRect, QRectF(0, 0, 0, 0));

    const StyleOptionTab tab;
    QVERIFY(tab.pixmap.isNull());
    QCOMPARE(tab.pixmapRect, QRect());
    QCOMPARE(tab.closeButtonState, 0);
    // The constructor argument ends up in the version field unchanged, 150 here in place of the
    // default 101.
    QCOMPARE(StyleOptionTab(150).version, 150);

    QVERIFY(StyleOptionMenuScrollItem().toolTip.isEmpty());
    QVERIFY(StyleOptionPopupTitleBar().pixmap.isNull());
}

void tst_StyleOption::switchAndGridDefaults()
{
    const ToggleSwitchStyleOption toggle;
    QVERIFY(!toggle.animated);
    QCOMPARE(toggle.switchSize, QSize(-1, -1));
    QCOMPARE(toggle.orientation, Qt::Horizontal);
    QCOMPARE(toggle.textAlignment, 1);
    QCOMPARE(toggle.parts, 0);
    QCOMPARE(toggle.shape, 4);
    // QCOMPARE compares doubles by relative difference. Against 0.0 that leaves no tolerance, so
    // the offset must be exactly zero, while 0.4 below may differ by a rounding error.
    QCOMPARE(toggle.animationOffset, 0.0);
    QCOMPARE(toggle.disabledOpacity, 0.4);

    const GridHeaderStyleOption header;
    QCOMPARE(header.section, -1);
    QCOMPARE(header.iconSize, QSize(32, 32));
    QCOMPARE(header.position, QStyleOptionHeader::OnlyOneSection);
    QCOMPARE(header.sortIndicator, QStyleOptionHeader::None);
    QVERIFY(!header.filterActive);
    QCOMPARE(header.textElideMode, Qt::ElideRight);
    QCOMPARE(header.scaleFactor, 1.0);
    // Qt::transparent makes a valid colour with alpha 0. It is not equal to a default constructed
    // QColor, which is invalid, so these two members must be set explicitly.
    QCOMPARE(header.shadeColor, QColor(Qt::transparent));
    QCOMPARE(header.decorationColor, QColor(Qt::transparent));
    QCOMPARE(header.textDocument, nullptr);

    const GridEditorStyleOption editor;
    QCOMPARE(editor.iconSize, QSize(-1, -1));
    QVERIFY(editor.selectedText.isEmpty());
}

void tst_StyleOption::ribbonDefaults()
{
    const RibbonStyleOption ribbon;
    QCOMPARE(ribbon.tabBarPosition, 1);
    QCOMPARE(ribbon.quickAccessBarPosition, 1);
    QCOMPARE(ribbon.titleBarHeight, 0);
    // Here the unset state is an invalid colour, unlike the transparent defaults of the grid
    // header.
    QVERIFY(!ribbon.contextColor.isValid());

    const RibbonGroupStyleOption group;
    QCOMPARE(group.iconSize, QSize(32, 32));
    QCOMPARE(group.textAlignment, 0x84);
    QCOMPARE(group.textElideMode, 3);

    QCOMPARE(RibbonBackstageStyleOption().menuWidth, -1);
    QCOMPARE(RibbonOptionHeaderStyleOption().textAlignment, 1);
    QCOMPARE(TitleBarStyleOption().alignment, 0);
    QCOMPARE(BackstageButtonStyleOption().document, nullptr);
    QCOMPARE(RibbonSystemMenuStyleOption().margins, QMargins());
}

void tst_StyleOption::gridHeaderCopyAndConversion()
{
    GridHeaderStyleOption header;
    header.section = 4;
    header.text = QStringLiteral("Name");
    header.filterActive = true;
    header.textElideMode = Qt::ElideMiddle;
    header.sortIndicator = QStyleOptionHeader::SortDown;
    header.rect = QRect(1, 2, 30, 20);

    const GridHeaderStyleOption copy(header);
    QVERIFY(copy.filterActive);
    QCOMPARE(copy.section, 4);
    QCOMPARE(copy.textElideMode, Qt::ElideMiddle);
    QCOMPARE(copy.type, int(GridHeaderStyleOption::Type));

    const QStyleOptionHeaderV2 converted = header.toHeaderOption();
    QCOMPARE(converted.type, int(QStyleOption::SO_Header));
    // Type SO_Header with version 2 is what lets a style cast the result to QStyleOptionHeaderV2
    // and read the newer members.
    QCOMPARE(converted.version, 2);
    QCOMPARE(converted.section, 4);
    QCOMPARE(converted.text, QStringLiteral("Name"));
    QCOMPARE(converted.rect, QRect(1, 2, 30, 20));
    QCOMPARE(converted.sortIndicator, QStyleOptionHeader::SortDown);
    // The elide mode does not travel with the conversion: the header holds ElideMiddle, yet the
    // result has the value of a fresh QStyleOptionHeaderV2.
    QCOMPARE(converted.textElideMode, QStyleOptionHeaderV2().textElideMode);
    QVERIFY(!converted.isSectionDragTarget);
}

void tst_StyleOption::copiesKeepMembers()
{
    RibbonGalleryItemStyleOption item;
    item.caption = QStringLiteral("Item 1");
    item.labelHeight = 12;
    item.itemMargins = QMargins(1, 2, 3, 4);
    const RibbonGalleryItemStyleOption copy = item;
    QCOMPARE(copy.caption, item.caption);
    QCOMPARE(copy.labelHeight, 12);
    QCOMPARE(copy.itemMargins, QMargins(1, 2, 3, 4));
    QCOMPARE(copy.version, 101);

    StyleOptionWindowTitleBar titleBar;
    titleBar.frameMargins = QMarginsF(1, 30, 1, 1);
    titleBar.text = QStringLiteral("Caption");
    StyleOptionWindowTitleBar assigned;
    // Assignment to an existing object is a separate path from the copy construction above. One
    // member of the class itself and the inherited text are checked, so both parts have to be
    // copied.
    assigned = titleBar;
    QCOMPARE(assigned.frameMargins, QMarginsF(1, 30, 1, 1));
    QCOMPARE(assigned.text, QStringLiteral("Caption"));
}

void tst_StyleOption::ribbonTabFromTab()
{
    StyleOptionTab tab;
    tab.text = QStringLiteral("Home");
    tab.closeButtonState = 0x2001;
    tab.pixmapRect = QRect(0, 0, 4, 4);
    tab.rect = QRect(5, 5, 50, 20);
    const RibbonOptionHeaderStyleOption header(tab);
    // The tab passed in has version 101; the header must keep its own 201 and take over only the
    // contents.
    QCOMPARE(header.version, 201);
    QCOMPARE(header.type, int(QStyleOption::SO_Tab));
    QCOMPARE(header.text, QStringLiteral("Home"));
    QCOMPARE(header.closeButtonState, 0x2001);
    QCOMPARE(header.pixmapRect, QRect(0, 0, 4, 4));
    QCOMPARE(header.rect, QRect(5, 5, 50, 20));
    // Built from a tab, the header has alignment 0, whereas the default constructor gives 1, as
    // ribbonDefaults checks.
    QCOMPARE(header.textAlignment, 0);
    QVERIFY(!header.firstContextualTab);
}

QTEST_MAIN(tst_StyleOption)
#include "tst_styleoption.moc"
