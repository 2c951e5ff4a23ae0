// SPDX-License-Identifier: MIT
#include <grid.h>
#include <gridcelloption.h>
#include <gridstylesheetinfo.h>
#include <gridtableview.h>
#include <gridtableviewoptions.h>
#include <gridthememanager.h>
#include <gridviewhostimpl_p.h>
#include <gridviewsizing.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qpointer.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstylefactory.h>
#include <QtWidgets/qtableview.h>

#include <cstdio>
#include <memory>

namespace
{
// The grid's style-sheet properties in the order of their ids.
const char *const PropertyNames[] = {
    "fixedSeparatorColor",
    "fixedSeparatorWidth",
    "fixedSeparatorStyle",
    "viewBackgroundColor",
    "headerHeight",
    "headerColor",
    "headerBrush",
    "headerTextColor",
    "headerTextFont",
    "headerTextFontSize",
    "headerTextFontFamily",
    "headerBorderColor",
    "headerBorderSize",
    "headerBorderStyle",
    "summaryItemHeight",
    "summaryItemTextColor",
    "summaryItemBackgroundColor",
    "summaryItemBorderColor",
    "summaryItemBorderSize",
    "summaryItemBorderStyle",
    "summaryGroupItemHeight",
    "summaryGroupItemTextColor",
    "summaryGroupItemBackgroundColor",
    "summaryGroupItemBorderColor",
    "summaryGroupItemBorderSize",
    "summaryGroupItemBorderStyle",
    "groupColorLevel0",
    "groupColorLevel1",
    "groupColorLevel2",
    "groupColorLevel3",
    "groupColorLevel4",
    "groupColorLevel5",
    "groupColorLevel6",
    "groupColorLevel7",
    "keepGroupLevelExpanded",
    "columnAutoWidth",
    "rowAutoHeight",
    "focusRowIndicatorIcon",
    "sortAscendingIcon",
    "sortDescendingIcon",
    "columnFilterToolIcon",
    "columnFilterToolBoldIcon",
    "columnMenuToolIcon",
    "editorPopupOkIcon",
    "editorPopupCancelIcon",
    "editorPopupCrossIcon",
    "gridLineWidth",
    "columnHeight",
    "cellHeight",
};
// The tests index this table by property id, so its length has to match the id range 0 to
// PropCount - 1, and a property added without a name stops the build here. The order is not
// covered by this check: a swapped pair of names shows up in propertiesFillTheirSlots, where the
// value lands in another slot.
static_assert(std::size(PropertyNames) == GridStyleSheetInfo::PropCount);

// Compares channel by channel and leaves alpha out. The bound is inclusive: with the default of
// 24, a red of 200 matches 224 but not 225.
bool near(const QColor &a, const QColor &b, int tolerance = 24)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// A value of the property's type that no new grid holds.
QVariant sampleValue(int type, int id)
{
    // The id is mixed into the values except the bool, and ids 0 to 48 keep them in range: a
    // colour's red runs from 10 to 58, a pixmap's width from 4 to 52. The bool has to be true,
    // because false is what the getter of an unset property already answers.
    switch (type) {
    case QMetaType::QColor:
        return QColor(10 + id, 20, 30);
    case QMetaType::Int:
        return 3 + id;
    case QMetaType::Bool:
        return true;
    case QMetaType::QString:
        return QStringLiteral("Family %1").arg(id);
    case QMetaType::QFont: {
        QFont font(QStringLiteral("Serif"));
        font.setPointSize(5 + id);
        return font;
    }
    case QMetaType::QBrush:
        return QBrush(QColor(0, 0, id), Qt::Dense3Pattern);
    case QMetaType::QPixmap: {
        QPixmap pixmap(4 + id, 4);
        pixmap.fill(QColor(id, 0, 0));
        return pixmap;
    }
    // An invalid value marks a type the switch does not know. propertiesFillTheirSlots then fails
    // and prints the type's name, so a property of a new type needs a case above.
    default:
        return QVariant();
    }
}

// Whether two values of a property's type are the same; pixmaps compare by
// size and content.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // QPixmap has no equality operator, so a plain QVariant comparison cannot match two equal
    // pictures. QImage has one that looks at size and pixels.
    if (a.metaType().id() == QMetaType::QPixmap && b.metaType().id() == QMetaType::QPixmap) {
        const QImage x = qvariant_cast<QPixmap>(a).toImage();
        const QImage y = qvariant_cast<QPixmap>(b).toImage();
        return x == y;
    }
    return a == b;
}

// Icons have no equality operator either, so both are drawn at 16 by 16 and brought to one pixel
// format, which keeps a mere difference in storage from counting. Two icons that draw nothing
// compare as the same.
bool sameIcon(const QIcon &a, const QIcon &b)
{
    return a.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32)
        == b.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A grid in table view over an empty model of two rows and three columns. Despite the name it is
// not visible yet: tests that need painting call show() themselves, and the others have to polish
// the grid by hand before a style sheet's values arrive.
struct ShownTable
{
    ShownTable()
        : model(std::make_unique<QStandardItemModel>(2, 3))
    {
        // The view type has to be set before rootView() is asked, because the cast gives null for
        // any other kind of view and the pointer is used on the next line.
        grid.setViewType(Grid::TableView);
        view = qobject_cast<GridTableView *>(grid.rootView());
        view->setModel(model.get());
        // emptyAreaColour samples near the lower right corner, so the grid has to stay larger than
        // its two rows and three columns.
        grid.resize(300, 200);
    }
    // Declared before the grid so that it is destroyed after it: members go in reverse order, and
    // the view still refers to the model until the grid is gone.
    std::unique_ptr<QStandardItemModel> model;
    Grid grid;
    GridTableView *view = nullptr;
};

// A colour in the view's empty area, right of the columns and below the
// rows.
QColor emptyAreaColour(Grid &grid, const QString &name)
{
    // grab() renders the viewport into a pixmap, so the sample does not depend on what covers the
    // window on screen. The position is taken from the image's own size, which also holds when the
    // pixmap is scaled for a high-density display. The saved file is for a person to look at; its
    // result is not checked.
    const QImage image = grid.viewport()->grab().toImage();
    image.save(QCoreApplication::applicationDirPath() + QStringLiteral("/tst_gridstylesheet_%1.png").arg(name));
    return image.pixelColor(image.width() - 5, image.height() - 5);
}

// Carries the widget from listViewFollowsStyle to main(), which checks it after the tests. As a
// QPointer it turns null when the widget is deleted, and it stays null when that test did not run.
QPointer<QWidget> theSharedListView;
} // namespace

// The slots build their own grids, so each can run alone. The one thing handed on is
// theSharedListView.
class tst_GridStyleSheet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newGridHasNoValues();
    void propertiesFillTheirSlots_data();
    void propertiesFillTheirSlots();
    void penStyleCodes_data();
    void penStyleCodes();
    void otherCodesAreSolid();
    void optionsPreferStyleSheetValues();
    void iconsFromStyleSheet();
    void styleSheetRestylesShownGrid();
    void styleChangeWithoutStyleSheetClears();
    void listViewFollowsStyle();
    void hiddenWidgetsLiveWithGrid();
};

void tst_GridStyleSheet::newGridHasNoValues()
{
    // An unset property looks different from two sides: its getter answers the type's plain
    // default, such as 0 or false, while its slot holds an invalid QVariant. The options need the
    // second form to tell "not set" from a real 0.
    ShownTable t;
    QVERIFY(!t.grid.property("fixedSeparatorColor").value<QColor>().isValid());
    QCOMPARE(t.grid.property("headerHeight").toInt(), 0);
    QCOMPARE(t.grid.property("columnAutoWidth").toBool(), false);
    for (int id = 0; id < GridStyleSheetInfo::PropCount; ++id)
        QVERIFY(!GridStyleSheetInfo::getProperty(&t.grid, GridStyleSheetInfo::PropID(id)).isValid());
    // The options answer their own defaults.
    const GridTableViewOptions *table = t.view->tableOptions();
    QCOMPARE(table->fixedSeparatorPen().color(), QColor(Qt::black));
    QCOMPARE(table->fixedSeparatorPen().width(), 2);
    QCOMPARE(table->fixedSeparatorPen().style(), Qt::SolidLine);
    QVERIFY(t.view->options()->groupsHeaderHeight() > 0);
    // -1 is the answer for a cell height that nobody set. styleChangeWithoutStyleSheetClears
    // relies on it to see that a value has gone.
    QCOMPARE(t.view->options()->cellHeight(), -1);
    QVERIFY(!GridStyleSheetInfo::getProperty(nullptr, GridStyleSheetInfo::CellHeight).isValid());
}

void tst_GridStyleSheet::propertiesFillTheirSlots_data()
{
    // One row for each id, labelled with the property's name, so a failure names the property at
    // fault.
    QTest::addColumn<int>("id");
    for (int id = 0; id < GridStyleSheetInfo::PropCount; ++id)
        QTest::newRow(PropertyNames[id]) << id;
}

void tst_GridStyleSheet::propertiesFillTheirSlots()
{
    QFETCH(int, id);
    Grid grid;
    const char *name = PropertyNames[id];
    // indexOfProperty() gives -1 for an undeclared name. Without this check setProperty() would
    // create a dynamic property of that name instead of reaching a slot.
    const int index = grid.metaObject()->indexOfProperty(name);
    QVERIFY(index >= 0);
    const QMetaProperty property = grid.metaObject()->property(index);
    const QVariant value = sampleValue(property.userType(), id);
    QVERIFY2(value.isValid(), property.typeName());
    QVERIFY(grid.setProperty(name, value));
    // Exactly the slot of its id holds the value; the getter returns it.
    for (int other = 0; other < GridStyleSheetInfo::PropCount; ++other) {
        // Looks at all the slots, not just the expected one: for id 4, slot 4 must be valid and
        // the other 48 invalid, so a setter that writes to a neighbour or to two slots fails.
        const QVariant &stored = GridStyleSheetInfo::getProperty(&grid, GridStyleSheetInfo::PropID(other));
        QCOMPARE(stored.isValid(), other == id);
    }
    QVERIFY(sameValue(GridStyleSheetInfo::getProperty(&grid, GridStyleSheetInfo::PropID(id)), value));
    QVERIFY(sameValue(grid.property(name), value));
    // clear() has to make the slot invalid again, not store a default in it, or the options would
    // go on preferring it.
    grid.styleSheetInfo().clear();
    QVERIFY(!GridStyleSheetInfo::getProperty(&grid, GridStyleSheetInfo::PropID(id)).isValid());
}

void tst_GridStyleSheet::penStyleCodes_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<Qt::PenStyle>("style");
    QTest::newRow("solid") << "solid" << Qt::SolidLine;
    QTest::newRow("dotted") << "dotted" << Qt::DotLine;
    QTest::newRow("dashed") << "dashed" << Qt::DashLine;
    QTest::newRow("dot-dash") << "dot-dash" << Qt::DashDotLine;
    QTest::newRow("dot-dot-dash") << "dot-dot-dash" << Qt::DashDotDotLine;
    // A pen has no double style, so this keyword is drawn solid. The mapping is one-way, which is
    // why the reverse check at the end of penStyleCodes leaves it out.
    QTest::newRow("double") << "double" << Qt::SolidLine;
}

void tst_GridStyleSheet::penStyleCodes()
{
    QFETCH(QString, keyword);
    QFETCH(Qt::PenStyle, style);
    // The code is what Qt's own parser stores for the keyword.
    ShownTable t;
    // One keyword goes to both style properties, so a single row covers the separator's pen and
    // the header border's pen.
    t.grid.setStyleSheet(QStringLiteral("Grid { qproperty-fixedSeparatorStyle: %1; qproperty-headerBorderStyle: %1; }")
                             .arg(keyword));
    // Qt applies qproperty- values when a widget is polished, which normally happens on showing.
    // This grid is not shown, so without the call the slot would still be invalid.
    t.grid.ensurePolished();
    const QVariant &stored = GridStyleSheetInfo::getProperty(&t.grid, GridStyleSheetInfo::FixedSeparatorStyle);
    QVERIFY(stored.isValid());
    const int code = stored.toInt();
    QCOMPARE(QtCssValue_to_QtPenStyle(code), style);
    QCOMPARE(t.view->tableOptions()->fixedSeparatorPen().style(), style);
    QCOMPARE(t.view->options()->groupsHeaderBorderPen().style(), style);
    if (keyword != QLatin1String("double"))
        QCOMPARE(QtPenStyle_to_QtCssValue(style), code);
}

void tst_GridStyleSheet::otherCodesAreSolid()
{
    const int solid = QtPenStyle_to_QtCssValue(Qt::SolidLine);
    // Styles without a keyword of their own, here no pen and a custom dash, fall back to the code
    // for solid.
    QCOMPARE(QtPenStyle_to_QtCssValue(Qt::NoPen), solid);
    QCOMPARE(QtPenStyle_to_QtCssValue(Qt::CustomDashLine), solid);
    // The five keywords are neighbours in the parser.
    QCOMPARE(QtPenStyle_to_QtCssValue(Qt::DashDotDotLine), solid + 4);
    // The codes just outside both ends, solid - 1 and solid + 5, pin the range to exactly five; 0,
    // a negative and a large number stand for the rest.
    for (int code : { 0, -3, 99, solid - 1, solid + 5 })
        QCOMPARE(QtCssValue_to_QtPenStyle(code), Qt::SolidLine);
    ShownTable t;
    // The setter takes the parser's code, not a Qt::PenStyle: solid + 2 reads back as a dashed
    // pen. An unknown code such as 99 is accepted as well and falls back when the pen is built.
    t.grid.setFixedSeparatorStyle(solid + 2);
    QCOMPARE(t.view->tableOptions()->fixedSeparatorPen().style(), Qt::DashLine);
    t.grid.setFixedSeparatorStyle(99);
    QCOMPARE(t.view->tableOptions()->fixedSeparatorPen().style(), Qt::SolidLine);
}

void tst_GridStyleSheet::optionsPreferStyleSheetValues()
{
    ShownTable t;
    Grid &grid = t.grid;
    GridViewOptions *options = t.view->options();
    GridTableViewOptions *table = t.view->tableOptions();

    // The option is set both before and after the grid's value, so red can win only by precedence
    // and not by being written last. The pairs below use one order or the other for the same
    // purpose.
    table->setFixedSeparatorColor(Qt::blue);
    grid.setFixedSeparatorColor(Qt::red);
    table->setFixedSeparatorColor(Qt::green);
    QCOMPARE(table->fixedSeparatorColor(), QColor(Qt::red));
    grid.setFixedSeparatorWidth(5);
    QCOMPARE(table->fixedSeparatorWidth(), 5);
    QCOMPARE(table->fixedSeparatorPen().width(), 5);

    grid.setHeaderHeight(40);
    options->setGroupsHeaderHeight(25);
    QCOMPARE(options->groupsHeaderHeight(), 40);

    grid.setViewBackgroundColor(QColor(1, 2, 3));
    QCOMPARE(options->backgroundColor(), QColor(1, 2, 3));

    const QBrush brush(QColor(9, 8, 7), Qt::CrossPattern);
    grid.setHeaderBrush(brush);
    QCOMPARE(options->groupsHeaderBrush(), brush);
    grid.setHeaderTextColor(QColor(4, 5, 6));
    options->setGroupsHeaderTextColor(Qt::yellow);
    QCOMPARE(options->groupsHeaderTextColor(), QColor(4, 5, 6));

    // The size is a pixel size; the family replaces the font's own.
    QFont base(QStringLiteral("Serif"));
    // A large point size that must vanish: the result has to carry the 14 pixels set next, and
    // Monospace in place of Serif.
    base.setPointSize(30);
    grid.setHeaderTextFont(base);
    grid.setHeaderTextFontSize(14);
    grid.setHeaderTextFontFamily(QStringLiteral("Monospace"));
    const QFont font = options->groupsHeaderTextFont();
    QCOMPARE(font.pixelSize(), 14);
    QCOMPARE(font.family(), QStringLiteral("Monospace"));

    // Style, colour and size of the border apply over the stored pen.
    options->setGroupsHeaderBorderPen(QPen(QBrush(Qt::black), 3, Qt::DotLine, Qt::RoundCap));
    grid.setHeaderBorderStyle(QtPenStyle_to_QtCssValue(Qt::DashLine));
    grid.setHeaderBorderColor(QColor(7, 7, 7));
    QPen border = options->groupsHeaderBorderPen();
    // The grid holds a style and a colour but no size yet, so the width of 3 and the round cap
    // still come from the stored pen. Once the size is set to 6, the width follows it too.
    QCOMPARE(border.style(), Qt::DashLine);
    QCOMPARE(border.color(), QColor(7, 7, 7));
    QCOMPARE(border.width(), 3);
    QCOMPARE(border.capStyle(), Qt::RoundCap);
    grid.setHeaderBorderSize(6);
    QCOMPARE(options->groupsHeaderBorderPen().width(), 6);

    // Group colours exist for the first eight levels only.
    const QColor level3(0, 180, 90);
    grid.setGroupColorLevel3(level3);
    const QColor before13 = options->groupPalette(13).color(QPalette::Dark);
    QCOMPARE(options->groupPalette(3).color(QPalette::Dark), level3);
    // The colour has to be in the disabled group as well, or a disabled grid would show another
    // colour for the level.
    QCOMPARE(options->groupPalette(3).color(QPalette::Disabled, QPalette::Dark), level3);
    QCOMPARE(options->groupPalette(13).color(QPalette::Dark), before13);
    QVERIFY(options->groupPalette(2).color(QPalette::Dark) != level3);
    // Level 7 is the last that has a property, so this covers the upper end of the range.
    grid.setGroupColorLevel7(level3);
    QCOMPARE(options->groupPalette(7).color(QPalette::Dark), level3);

    options->setGroupKeepLevelExpanded(1);
    grid.setKeepGroupLevelExpanded(2);
    QCOMPARE(options->keepGroupLevelExpanded(), 2);
    table->setColumnAutoWidth(false);
    grid.setColumnAutoWidth(true);
    QVERIFY(table->columnAutoWidth());
    grid.setRowAutoHeight(true);
    QVERIFY(options->rowAutoHeight());

    options->setGridLinePen(QPen(QColor(1, 1, 1), 1));
    // Only the width is replaced: the pen keeps the colour of the stored one, and gridLineWidth()
    // agrees with the pen.
    grid.setGridLineWidth(4);
    QCOMPARE(options->gridLinePen().width(), 4);
    QCOMPARE(options->gridLineWidth(), 4);
    QCOMPARE(options->gridLinePen().color(), QColor(1, 1, 1));

    options->setColumnHeight(50);
    grid.setColumnHeight(31);
    QCOMPARE(options->columnHeight(), 31);
    grid.setCellHeight(27);
    options->setCellHeight(12);
    QCOMPARE(options->cellHeight(), 27);

    // Summary heights ignore the font once set.
    QVERIFY(zvl_get_summary_cell_height(*zvl_view_host(t.view), false) != 44);
    grid.setSummaryItemHeight(44);
    grid.setSummaryGroupItemHeight(17);
    QCOMPARE(zvl_get_summary_cell_height(*zvl_view_host(t.view), false), 44);
    QCOMPARE(zvl_get_summary_cell_height(*zvl_view_host(t.view), true), 17);
}

void tst_GridStyleSheet::iconsFromStyleSheet()
{
    Grid grid;
    const QIcon themed = GridBase::themeManager()->getIcon(GridThemeManager::SortAscendingIcon);
    QVERIFY(sameIcon(zvl_theme_icon(GridThemeManager::SortAscendingIcon, QSize(16, 16), &grid), themed));

    // The picture is larger than the requested icon, so the lookup has to scale it. The icon must
    // then offer the 16 by 16 version alone, without the original size.
    QPixmap big(64, 64);
    big.fill(QColor(200, 30, 30));
    grid.setSortAscendingIcon(big);
    const QIcon icon = zvl_theme_icon(GridThemeManager::SortAscendingIcon, QSize(16, 16), &grid);
    const QList<QSize> sizes = icon.availableSizes();
    QCOMPARE(sizes.size(), 1);
    QCOMPARE(sizes.first(), QSize(16, 16));
    // Samples the centre, away from edges that scaling could blend, and allows 2 steps a channel
    // for rounding.
    QVERIFY(near(icon.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(200, 30, 30), 2));
    // A wide image keeps its aspect ratio.
    QPixmap wide(64, 32);
    wide.fill(Qt::blue);
    // The setter's name lacks the "column" that the property and the icon kind carry. The width
    // limits the scaling: 64 by 32 into 16 by 16 gives a factor of 1/4, hence 16 by 8.
    grid.setFilterToolBoldIcon(wide);
    QCOMPARE(zvl_theme_icon(GridThemeManager::ColumnFilterToolBoldIcon, QSize(16, 16), &grid).availableSizes(),
             QList<QSize>({ QSize(16, 8) }));
    // The property still returns the picture at full size, so scaling belongs to the lookup and
    // another icon size can start from the original.
    QCOMPARE(grid.property("columnFilterToolBoldIcon").value<QPixmap>().size(), QSize(64, 32));

    // Kinds without a property, and a null grid, stay themed.
    const QIcon zoom = GridBase::themeManager()->getIcon(GridThemeManager::ZoomInIcon);
    QVERIFY(sameIcon(zvl_theme_icon(GridThemeManager::ZoomInIcon, QSize(16, 16), &grid), zoom));
    QVERIFY(sameIcon(zvl_theme_icon(GridThemeManager::SortAscendingIcon, QSize(16, 16), nullptr), themed));
    // The ascending icon is set on this grid and the descending one is not, so the fallback is
    // decided for each kind separately.
    QVERIFY(sameIcon(zvl_theme_icon(GridThemeManager::SortDescendingIcon, QSize(16, 16), &grid),
                     GridBase::themeManager()->getIcon(GridThemeManager::SortDescendingIcon)));
    QVERIFY(!sameIcon(zvl_theme_icon(GridThemeManager::SortAscendingIcon, QSize(16, 16), &grid), themed));
}

void tst_GridStyleSheet::styleSheetRestylesShownGrid()
{
    ShownTable t;
    t.grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t.grid));
    const QColor plain = emptyAreaColour(t.grid, QStringLiteral("plain"));
    const QColor red(200, 50, 20);
    // If the unstyled background were already close to this red, the later match would prove
    // nothing.
    QVERIFY(!near(plain, red));

    // Showing has polished the grid, so the new sheet takes effect at once and no ensurePolished()
    // is needed here.
    t.grid.setStyleSheet(QStringLiteral("Grid { qproperty-headerHeight: 40; qproperty-fixedSeparatorStyle: dashed;"
                                        " qproperty-viewBackgroundColor: rgb(200, 50, 20);"
                                        " qproperty-summaryItemHeight: 33; }"));
    QVERIFY(t.grid.testAttribute(Qt::WA_StyleSheet));
    QCOMPARE(t.grid.getHeaderHeight(), 40);
    QCOMPARE(t.view->options()->groupsHeaderHeight(), 40);
    QCOMPARE(t.view->tableOptions()->fixedSeparatorPen().style(), Qt::DashLine);
    QCOMPARE(zvl_get_summary_cell_height(*zvl_view_host(t.view), false), 33);
    QCOMPARE(t.view->options()->backgroundColor(), red);
    const QColor styled = emptyAreaColour(t.grid, QStringLiteral("styled"));
    QVERIFY2(near(styled, red), qPrintable(styled.name()));

    // Without the sheet the grid paints as before.
    t.grid.setStyleSheet(QString());
    QVERIFY(!t.grid.testAttribute(Qt::WA_StyleSheet));
    // Removing the sheet has to empty the slot. A leftover 40 would go on overriding the option's
    // own height.
    QVERIFY(!GridStyleSheetInfo::getProperty(&t.grid, GridStyleSheetInfo::HeaderHeight).isValid());
    QVERIFY(t.view->options()->groupsHeaderHeight() != 40);
    QCOMPARE(t.view->tableOptions()->fixedSeparatorPen().style(), Qt::SolidLine);
    const QColor after = emptyAreaColour(t.grid, QStringLiteral("unstyled"));
    // Much tighter than the default tolerance, because the same unstyled painting is expected to
    // come back.
    QVERIFY2(near(after, plain, 2), qPrintable(after.name()));
}

void tst_GridStyleSheet::styleChangeWithoutStyleSheetClears()
{
    ShownTable t;
    // setStyle() does not take ownership, so the test keeps both styles. They are destroyed before
    // the grid, by which time the closing setStyle(nullptr) has let go of them.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    QVERIFY(fusion && windows);
    const int own = t.view->options()->groupsHeaderHeight();
    QVERIFY(own != 40);
    t.grid.setHeaderHeight(40);
    t.grid.setCellHeight(22);
    QCOMPARE(t.view->options()->groupsHeaderHeight(), 40);
    // No sheet is in force, so the style change drops both values, although they were set through
    // setters and not by a sheet.
    t.grid.setStyle(fusion.get());
    QCOMPARE(t.view->options()->cellHeight(), -1);
    QVERIFY(!t.grid.property("headerHeight").toInt());
    QVERIFY(t.view->options()->groupsHeaderHeight() != 40);

    // With a sheet in force the values stay, those the sheet does not set
    // included.
    t.grid.setStyleSheet(QStringLiteral("Grid { qproperty-headerHeight: 40; }"));
    t.grid.ensurePolished();
    QCOMPARE(t.view->options()->groupsHeaderHeight(), 40);
    // Set by hand beside the sheet, which mentions only the header height. Changing the style must
    // keep it along with the sheet's own value.
    t.grid.setCellHeight(22);
    t.grid.setStyle(windows.get());
    QVERIFY(t.grid.testAttribute(Qt::WA_StyleSheet));
    QCOMPARE(t.view->options()->groupsHeaderHeight(), 40);
    QCOMPARE(t.view->options()->cellHeight(), 22);
    // The application's style changing reaches the grid the same way.
    t.grid.setStyleSheet(QString());
    // Set afresh after the sheet has gone, so that the -1 below can only come from the style
    // change. A null style returns the grid to the application's.
    t.grid.setCellHeight(22);
    t.grid.setStyle(nullptr);
    QCOMPARE(t.view->options()->cellHeight(), -1);
}

void tst_GridStyleSheet::listViewFollowsStyle()
{
    ShownTable a;
    ShownTable b;
    // One hidden table view serves all the grids, and each request sets it up anew for the grid
    // and flag given: true selects rows, false items. Its state therefore holds just until the
    // next request, so callers have to ask again before using it.
    QWidget *rows = GridStyleSheetInfo::getListView(&a.grid, true);
    auto *table = qobject_cast<QTableView *>(rows);
    QVERIFY(table);
    QVERIFY(table->isHidden());
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(GridStyleSheetInfo::getListView(&b.grid, false), rows);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectItems);
    a.view->options()->setAlternatingRowColors(true);
    b.view->options()->setAlternatingRowColors(false);
    GridStyleSheetInfo::getListView(&a.grid, true);
    // The setting is copied when the view is requested, not when the option changes, so the answer
    // switches with the grid that asked last.
    QVERIFY(table->alternatingRowColors());
    GridStyleSheetInfo::getListView(&b.grid, true);
    QVERIFY(!table->alternatingRowColors());
    QCOMPARE(GridStyleSheetInfo::getListView(nullptr, false), rows);

    // Under a style sheet the grid paints its own items.
    a.grid.setStyleSheet(QStringLiteral("Grid::item { color: red; }"));
    // The returned widget is now the grid itself, so callers cannot count on getting a table view.
    // Only the styled grid is affected; the other still gets the shared view.
    QCOMPARE(GridStyleSheetInfo::getListView(&a.grid, true), &a.grid);
    QCOMPARE(GridStyleSheetInfo::getListView(&b.grid, true), rows);
    a.grid.setStyleSheet(QString());
    QCOMPARE(GridStyleSheetInfo::getListView(&a.grid, true), rows);
    // main() uses this to check that the view is still the same one after the tests and goes away
    // with the application.
    theSharedListView = rows;
}

void tst_GridStyleSheet::hiddenWidgetsLiveWithGrid()
{
    // These outlive the block below and turn null when their widgets are deleted, which is how the
    // end of the test sees that the grid took them along.
    QPointer<QWidget> plain;
    QPointer<QWidget> check;
    QPointer<QWidget> radio;
    {
        ShownTable t;
        plain = GridStyleSheetInfo::getCheckBox(&t.grid);
        QVERIFY(plain);
        QVERIFY(plain->inherits("GridCheckBox") && !plain->inherits("GridRowCheckBox"));
        // The widget is made once and handed out again. Without a grid there is nothing to own it,
        // so the answer is null, unlike getListView, which accepts a null grid.
        QCOMPARE(GridStyleSheetInfo::getCheckBox(&t.grid), plain.data());
        QVERIFY(!GridStyleSheetInfo::getCheckBox(nullptr));
        check = GridStyleSheetInfo::getRowCheckBox(&t.grid);
        radio = GridStyleSheetInfo::getRowRadioButton(&t.grid);
        QVERIFY(check && radio);
        QVERIFY(check->inherits("GridRowCheckBox") && check->inherits("QCheckBox"));
        QVERIFY(radio->inherits("GridRowRadioButton") && radio->inherits("QRadioButton"));
        QCOMPARE(GridStyleSheetInfo::getRowCheckBox(&t.grid), check.data());
        QCOMPARE(GridStyleSheetInfo::getRowRadioButton(&t.grid), radio.data());
        QCOMPARE(t.view->rowCheckBox(), check.data());
        QCOMPARE(t.view->rowRadioButton(), radio.data());
        t.grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.grid));
        // Children made before their parent is shown normally appear with it, so these have to be
        // hidden explicitly.
        QVERIFY(plain->isHidden() && check->isHidden() && radio->isHidden());
        // A grid style sheet reaches them, each by its own class.
        t.grid.setStyleSheet(QStringLiteral("GridCheckBox { color: rgb(4, 5, 6); } "
                                            "GridRowCheckBox { color: rgb(1, 2, 3); }"));
        // A hidden widget is not polished by showing the grid, so the sheet's colour reaches its
        // palette only after this call.
        check->ensurePolished();
        QCOMPARE(check->palette().color(QPalette::WindowText), QColor(1, 2, 3));
        plain->ensurePolished();
        QCOMPARE(plain->palette().color(QPalette::WindowText), QColor(4, 5, 6));
        // Clearing the values keeps the widgets.
        t.grid.styleSheetInfo().clear();
        QCOMPARE(GridStyleSheetInfo::getRowCheckBox(&t.grid), check.data());
        // A host deleting one is survived: the next request makes another.
        delete radio.data();
        QWidget *again = GridStyleSheetInfo::getRowRadioButton(&t.grid);
        QVERIFY(again);
        // Tracks the replacement, so the final check also proves that the new button is deleted
        // with the grid.
        radio = again;
    }
    QVERIFY(!plain);
    QVERIFY(!check);
    QVERIFY(!radio);
}

// The shared table view lives until the application goes, and goes then.
int main(int argc, char *argv[])
{
    // Lives outside the block because the lambda below writes to it while the application is being
    // torn down.
    bool destroyed = false;
    int result = 0;
    {
        QApplication app(argc, argv);
        tst_GridStyleSheet test;
        result = QTest::qExec(&test, argc, argv);
        // Called after the tests, this returns the existing view or makes one if no test needed
        // it, so the lifetime check works for a partial run too. The comparison is skipped while
        // theSharedListView is null.
        QWidget *shared = GridStyleSheetInfo::getListView(nullptr, false);
        if (theSharedListView && theSharedListView != shared) {
            std::fprintf(stderr, "FAIL: a second shared table view was made\n");
            return 1;
        }
        theSharedListView = shared;
        QObject::connect(theSharedListView.data(), &QObject::destroyed, [&destroyed] { destroyed = true; });
    }
    // The block's end destroyed the application, so the signal must have arrived by now. This
    // failure returns 1 whatever the tests gave.
    if (!destroyed) {
        std::fprintf(stderr, "FAIL: the shared table view outlived the application\n");
        return 1;
    }
    return result;
}

#include "tst_gridstylesheet.moc"
