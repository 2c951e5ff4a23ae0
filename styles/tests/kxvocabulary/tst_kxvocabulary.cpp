// SPDX-License-Identifier: MIT
#include <kxelements_p.h>
#include <kxmetacontrol_p.h>
#include <kxresourcestring.h>

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/styleoption.h>

#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qspinbox.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtableview.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qtreeview.h>

#include <functional>

using MC = KXMetaControl;
using namespace KXElements;

namespace
{

// Stand-ins for classes of the other libraries: the rules match class names.
class RibbonTab : public QWidget
{
    Q_OBJECT
};
class RibbonButton : public QToolButton
{
    Q_OBJECT
};
class RibbonSystemButton : public QToolButton
{
    Q_OBJECT
};
class RibbonSystemMenu : public QWidget
{
    Q_OBJECT
};
class RibbonStatusBarGroup : public QWidget
{
    Q_OBJECT
};
class RibbonQuickAccessBar : public QWidget
{
    Q_OBJECT
};
class RibbonPageSystemPopup : public QWidget
{
    Q_OBJECT
};
class DockWidgetTitleButton : public QToolButton
{
    Q_OBJECT
};
class DockWindow : public QWidget
{
    Q_OBJECT
};
class OfficePopupWindow : public QWidget
{
    Q_OBJECT
};

// Kept as an int so it can go straight into int test columns and be combined with other state
// flags. The sum is an int again, which is why the rows wrap it in QStyle::State(...).
const int E = QStyle::State_Enabled;

// Filled by position in rows(), so the order of the members is part of the contract: inserting or
// moving one shifts the meaning of the braces in the rows. Trailing members may be left out and
// then keep the defaults given here.
struct Expected
{
    // The element expected after the rules have run, which can differ from the one passed in:
    // CE_MenuItem with a system popup as style object is expected to come back as
    // CE_RibbonSysMenuItem.
    int element;
    // Tells items of one widget apart, such as a tab index or a header section. It is -1 where the
    // row expects no such number, because 0 is a real index: the single header section expects 0.
    int instance = -1;
    // The code depends on the kind of element, not just on the direction. A vertical tool bar
    // expects 1 and a vertical progress bar 2, while a horizontal splitter expects 1 and a
    // horizontal scroll bar 2.
    int rotation = 0;
    // Read together with the element when names are picked: 2 on CE_MenuItem gives the separator
    // name, 3 on CE_ProgressBar the Lite name, and 1 on CE_ItemViewItem the Card name. The same
    // number can mean something else on another element.
    int variant = 0;
    // The values pair up with the name suffixes in the tables below: 1 link, 2 accent, 4 flat, 8
    // text-under-icon, 16 text-align-left, 32 first, 64 middle, 128 last and 256 single. A value
    // may also be set on an element whose names have no suffix for it.
    int feature = 0;
    bool animated = false;
    // The parts the element can have, whether or not the given option shows them. A spin box
    // expects Up and Down here even when just the up button is requested.
    quint64 subControls = 0;
    // The parts shown for this particular option, a subset of subControls in the rows below. It is
    // 0 when the element has no parts or when none of them is shown.
    quint64 visible = 0;
    // Names to look up, from the most specific to the most general, so the order is compared as
    // well. An empty list means the element has no name in the document.
    QStringList names;
};

// One case of the rules test: make builds an option and turns it into a meta control, and expected
// holds what that control must contain.
struct Row
{
    // Used as the row tag in the test output. It points at a string literal, so no copy is needed
    // for it to outlive the list.
    const char *name;
    // Must agree with the kind used inside make. It is handed to candidateNames() separately,
    // because numeric element values of different kinds overlap and the control alone does not
    // settle the kind.
    ElementKind kind;
    // Runs when rules() reaches the row, not when the list is built. The option is a local of the
    // lambda and is gone once make returns, so the checks afterwards work on the returned control
    // alone.
    std::function<KXMetaControl()> make;
    Expected expected;
};

// Widgets the rows refer to live as long as the table.
struct Objects
{
    QTableView table;
    QTreeView tree;
    RibbonTab ribbonTab;
    RibbonButton ribbonButton;
    RibbonSystemButton systemButton;
    RibbonSystemMenu systemMenu;
    RibbonStatusBarGroup statusGroup;
    RibbonQuickAccessBar quickAccess;
    RibbonPageSystemPopup systemPopup;
    DockWidgetTitleButton dockButton;
    DockWindow dockWindow;
    OfficePopupWindow popup;
    QPushButton checkable;
    QSpinBox spin;
    QComboBox combo;
    QWidget plain;
    // Prepares the shared state that several rows count on. Changing a default here changes the
    // expected values of the rows that use the object.
    Objects()
    {
        // Gives the frameless case: the row using this table expects feature 4 and just the Panel
        // name, while the tree keeps its default frame and expects TableView, StyledPanel and
        // Panel.
        table.setFrameShape(QFrame::NoFrame);
        // The push button row passes neither State_On nor State_Off, so its visible CheckIndicator
        // has to come from this property of the style object.
        checkable.setCheckable(true);
        ribbonButton.setProperty("largeIcon", true);
    }
};

// Returns an icon that is not null, which is what the rows need to make the Icon part visible.
// Size and colour play no part in the expected values.
QIcon someIcon()
{
    QPixmap pixmap(8, 8);
    // A new QPixmap has undefined contents, so it is filled before use.
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

// Builds the list without running a single rule. Many lambdas capture o by reference, so o has to
// outlive the returned list; initTestCase() and cleanupTestCase() see to that.
QList<Row> rows(Objects &o)
{
    QList<Row> list;
    const QString P = QStringLiteral("Qt / PushButton");
    // Push buttons.
    list.append({"push button, default and flat", Control, [] {
                      QStyleOptionButton opt;
                      // The keyboard flag makes the difference for the Focus part: this row
                      // expects it visible, while the next one has State_HasFocus alone and
                      // expects it hidden.
                      opt.state = QStyle::State(E | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);
                      // Both flags are set to pin down which one wins. The expected feature is 2,
                      // accent, and not 4 or the combination 6, so a default button is named as
                      // accented even when it is flat.
                      opt.features = QStyleOptionButton::DefaultButton | QStyleOptionButton::Flat;
                      return metaControl(Control, QStyle::CE_PushButton, &opt, nullptr);
                  },
                  {QStyle::CE_PushButton, -1, 0, 0, 2, true, MC::Focus | MC::Icon | MC::MenuArrow | MC::CheckIndicator,
                   MC::Focus, {P + "[:accent]", P}}});
    list.append({"push button, checkable with icon and menu", Control, [&o] {
                      QStyleOptionButton opt;
                      opt.state = QStyle::State(E | QStyle::State_HasFocus);
                      opt.icon = someIcon();
                      opt.features = QStyleOptionButton::HasMenu;
                      // The widget argument is null in this row, so the style object is the one
                      // way to reach the button and learn that it is checkable.
                      opt.styleObject = &o.checkable;
                      return metaControl(Control, QStyle::CE_PushButton, &opt, nullptr);
                  },
                  {QStyle::CE_PushButton, -1, 0, 0, 0, true, MC::Focus | MC::Icon | MC::MenuArrow | MC::CheckIndicator,
                   MC::Icon | MC::MenuArrow | MC::CheckIndicator, {P}}});
    list.append({"radio button without text", Control, [] {
                      QStyleOptionButton opt;
                      // The text stays empty, so Content is listed among the parts but is not
                      // expected to be visible.
                      opt.state = QStyle::State(E);
                      return metaControl(Control, QStyle::CE_RadioButton, &opt, nullptr);
                  },
                  {QStyle::CE_RadioButton, -1, 0, 0, 0, true, MC::CheckIndicator | MC::Content | MC::Focus,
                   MC::CheckIndicator, {"Qt / RadioButton"}}});
    // Tabs.
    list.append({"west tab, selected", Control, [] {
                      QStyleOptionTab opt;
                      opt.state = QStyle::State(E | QStyle::State_Selected);
                      opt.tabIndex = 3;
                      // A west tab expects rotation 2 and an east tab, in the next row, rotation
                      // 1. The tab index becomes the instance, here 3.
                      opt.shape = QTabBar::RoundedWest;
                      return metaControl(Control, QStyle::CE_TabBarTab, &opt, nullptr);
                  },
                  {QStyle::CE_TabBarTab, 3, 2, 0, 0, true, MC::Focus | MC::Icon | MC::Selection | MC::Close,
                   MC::Selection, {"Qt / Tab"}}});
    list.append({"ribbon tab, east, extended close", Control, [&o] {
                      StyleOptionTab opt;
                      opt.state = QStyle::State(E);
                      opt.tabIndex = 1;
                      opt.shape = QTabBar::TriangularEast;
                      // The close button has its own state in this extended option. Setting it is
                      // what makes the Close part visible; the plain tab in the row above has no
                      // such member and expects Close hidden.
                      opt.closeButtonState = QStyle::State_MouseOver;
                      // The call still says CE_TabBarTab. The class name of the style object turns
                      // it into CE_RibbonTab, which also moves the name from the Qt group to the
                      // Zarvel group.
                      opt.styleObject = &o.ribbonTab;
                      return metaControl(Control, QStyle::CE_TabBarTab, &opt, nullptr);
                  },
                  {int(CommonStyle::CE_RibbonTab), 1, 1, 0, 0, true, MC::Focus | MC::Icon | MC::Selection | MC::Close,
                   MC::Close, {"Zarvel / RibbonTab"}}});
    // Progress, menus, headers.
    list.append({"busy vertical progress", Control, [] {
                      QStyleOptionProgressBar opt;
                      opt.state = QStyle::State(E);
                      // An empty range is Qt's way to ask for a busy indicator, and it selects
                      // variant 3 and with it the Lite name. The next row has the range 0 to 100
                      // and expects variant 0.
                      opt.minimum = opt.maximum = 0;
                      opt.textVisible = true;
                      return metaControl(Control, QStyle::CE_ProgressBar, &opt, nullptr);
                  },
                  {QStyle::CE_ProgressBar, -1, 2, 3, 0, false, MC::Text, MC::Text, {"Qt / ProgressBar-Lite"}}});
    list.append({"horizontal progress", Control, [] {
                      QStyleOptionProgressBar opt;
                      opt.state = QStyle::State(E | QStyle::State_Horizontal);
                      opt.maximum = 100;
                      return metaControl(Control, QStyle::CE_ProgressBar, &opt, nullptr);
                  },
                  {QStyle::CE_ProgressBar, -1, 0, 0, 0, false, MC::Text, 0, {"Qt / ProgressBar"}}});
    list.append({"menu separator with text", Control, [] {
                      QStyleOptionMenuItem opt;
                      opt.state = QStyle::State(E);
                      opt.menuItemType = QStyleOptionMenuItem::Separator;
                      opt.text = QStringLiteral("Section");
                      // Reserves the check column, so CheckIndicator is expected visible even on a
                      // separator. The text makes the Text part visible, a part that ordinary menu
                      // items do not list.
                      opt.menuHasCheckableItems = true;
                      return metaControl(Control, QStyle::CE_MenuItem, &opt, nullptr);
                  },
                  {QStyle::CE_MenuItem, -1, 0, 2, 0, false,
                   MC::Text | MC::Default | MC::CheckIndicator | MC::Icon | MC::MenuArrow,
                   MC::Text | MC::CheckIndicator, {"Qt / MenuItem-Separator"}}});
    list.append({"combo popup item, sub menu", Control, [&o] {
                      QStyleOptionMenuItem opt;
                      opt.state = QStyle::State(E);
                      opt.menuItemType = QStyleOptionMenuItem::SubMenu;
                      opt.menuHasCheckableItems = true;
                      opt.maxIconWidth = 16;
                      opt.icon = someIcon();
                      // An item in a combo box popup expects no CheckIndicator although
                      // menuHasCheckableItems is true. The combo box as style object is what sets
                      // it apart from an ordinary menu item.
                      opt.styleObject = &o.combo;
                      return metaControl(Control, QStyle::CE_MenuItem, &opt, nullptr);
                  },
                  {QStyle::CE_MenuItem, -1, 0, 0, 0, false, MC::Default | MC::CheckIndicator | MC::Icon | MC::MenuArrow,
                   MC::Icon | MC::MenuArrow, {"Qt / MenuItem"}}});
    list.append({"system menu item", Control, [&o] {
                      // The option keeps its defaults here, and menuHasCheckableItems is true by
                      // default in Qt. That is why CheckIndicator is expected visible without
                      // being asked for. The changed element has no name, so the list is empty.
                      QStyleOptionMenuItem opt;
                      opt.state = QStyle::State(E);
                      opt.styleObject = &o.systemPopup;
                      return metaControl(Control, QStyle::CE_MenuItem, &opt, nullptr);
                  },
                  {int(CommonStyle::CE_RibbonSysMenuItem), -1, 0, 0, 0, false,
                   MC::Default | MC::CheckIndicator | MC::Icon | MC::MenuArrow, MC::CheckIndicator, {}}});
    list.append({"menu scroller down", Control, [] {
                      QStyleOptionMenuItem opt;
                      // The down arrow state gives feature 128, which selects MenuScrollerDown.
                      // With feature 0 the same element is named MenuScrollerUp, as the name table
                      // shows.
                      opt.state = QStyle::State(E | QStyle::State_DownArrow);
                      opt.menuItemType = QStyleOptionMenuItem::Scroller;
                      return metaControl(Control, QStyle::CE_MenuScroller, &opt, nullptr);
                  },
                  {QStyle::CE_MenuScroller, -1, 0, 0, 128, false, 0, 0, {"Qt / MenuScrollerDown"}}});
    list.append({"header first, sorted", Control, [] {
                      QStyleOptionHeader opt;
                      opt.state = QStyle::State(E);
                      opt.section = 2;
                      // Beginning becomes feature 32, which adds the name ending in [:first]
                      // before the plain one. The section number 2 becomes the instance.
                      opt.position = QStyleOptionHeader::Beginning;
                      opt.sortIndicator = QStyleOptionHeader::SortDown;
                      return metaControl(Control, QStyle::CE_Header, &opt, nullptr);
                  },
                  {QStyle::CE_Header, 2, 0, 0, 32, true, MC::Icon | MC::Text | MC::SortIndicator,
                   MC::Text | MC::SortIndicator, {"Qt / HeaderSection[:first]", "Qt / HeaderSection"}}});
    list.append({"header section, only one", Control, [] {
                      QStyleOptionHeader opt;
                      opt.state = QStyle::State(E);
                      opt.section = 0;
                      // A lone section expects feature 0 and the plain name, unlike a lone view
                      // item, which expects 256 and a [:single] name. CE_HeaderSection also lists
                      // MenuButton and expects no animation, where CE_Header lists no MenuButton
                      // and is animated.
                      opt.position = QStyleOptionHeader::OnlyOneSection;
                      return metaControl(Control, QStyle::CE_HeaderSection, &opt, nullptr);
                  },
                  {QStyle::CE_HeaderSection, 0, 0, 0, 0, false, MC::Icon | MC::Text | MC::MenuButton | MC::SortIndicator,
                   0, {"Qt / HeaderSection"}}});
    list.append({"tool box tab at the end", Control, [] {
                      QStyleOptionToolBox opt;
                      opt.state = QStyle::State(E | QStyle::State_Selected);
                      // The last position sets feature 128, yet the names stay without a suffix,
                      // because tool box items have just one name.
                      opt.position = QStyleOptionToolBox::End;
                      return metaControl(Control, QStyle::CE_ToolBoxTab, &opt, nullptr);
                  },
                  {QStyle::CE_ToolBoxTab, -1, 0, 0, 128, true, MC::Focus | MC::Icon | MC::Selection, MC::Selection,
                   {"Qt / ToolBoxItem"}}});
    list.append({"item in column 30, card", Control, [] {
                      // The model needs 31 columns so that index(0, 30) is valid. It lives on the
                      // stack of the lambda, so the index in the option can be used just until
                      // make returns.
                      QStandardItemModel model(1, 31);
                      QStyleOptionViewItem opt;
                      opt.state = QStyle::State(E | QStyle::State_Selected);
                      // Column 30 is expected to give instance 25, so the instance is not simply
                      // the column number. This pins the behaviour for wide models.
                      opt.index = model.index(0, 30);
                      // A decoration on top marks the card look, variant 1. Together with OnlyOne,
                      // feature 256, it leads to the Card[:single] name followed by plain Card.
                      opt.decorationPosition = QStyleOptionViewItem::Top;
                      opt.viewItemPosition = QStyleOptionViewItem::OnlyOne;
                      opt.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::Alternate;
                      opt.showDecorationSelected = true;
                      return metaControl(Control, QStyle::CE_ItemViewItem, &opt, nullptr);
                  },
                  {QStyle::CE_ItemViewItem, 25, 0, 1, 256, false,
                   MC::CheckIndicator | MC::Icon | MC::Text | MC::Alternative | MC::Selection | MC::Background,
                   MC::Text | MC::Alternative | MC::Selection,
                   {"Qt / ListViewItem-Card[:single]", "Qt / ListViewItem-Card"}}});
    list.append({"tree frame", Control, [&o] {
                      QStyleOptionFrame opt;
                      opt.state = QStyle::State(E);
                      // A tree view shares variant 12 and the TableView name with table views; it
                      // has no name of its own.
                      opt.styleObject = &o.tree;
                      return metaControl(Control, QStyle::CE_ShapedFrame, &opt, nullptr);
                  },
                  {QStyle::CE_ShapedFrame, -1, 0, 12, 0, false, 0, 0,
                   {"Qt / TableView", "Qt / StyledPanel", "Qt / Panel"}}});
    list.append({"table without frame", Control, [&o] {
                      QStyleOptionFrame opt;
                      opt.state = QStyle::State(E);
                      opt.styleObject = &o.table;
                      return metaControl(Control, QStyle::CE_ShapedFrame, &opt, nullptr);
                  },
                  {QStyle::CE_ShapedFrame, -1, 0, 12, 4, false, 0, 0, {"Qt / Panel"}}});
    list.append({"vertical tool bar", Control, [] {
                      QStyleOptionToolBar opt;
                      opt.state = QStyle::State(E);
                      // Being movable is what makes the Grip visible. More stays hidden because
                      // nothing in the option or a widget asks for it.
                      opt.features = QStyleOptionToolBar::Movable;
                      return metaControl(Control, QStyle::CE_ToolBar, &opt, nullptr);
                  },
                  {QStyle::CE_ToolBar, -1, 1, 0, 0, false, MC::Grip | MC::More, MC::Grip, {"Qt / ToolBar"}}});
    list.append({"quick access bar", Control, [&o] {
                      QStyleOptionToolBar opt;
                      opt.state = QStyle::State(E | QStyle::State_Horizontal);
                      // The bar gets its own element by class name but keeps the Qt tool bar name
                      // as a fallback, so a document without a quick access entry can still style
                      // it.
                      opt.styleObject = &o.quickAccess;
                      return metaControl(Control, QStyle::CE_ToolBar, &opt, nullptr);
                  },
                  {int(CommonStyle::CE_RibbonQuickAccessBar), -1, 0, 0, 0, false, MC::Grip | MC::More, 0,
                   {"Zarvel / RibbonQuickAccessBar", "Qt / ToolBar"}}});
    list.append({"horizontal splitter", Control, [] {
                      QStyleOption opt;
                      // State_Horizontal leads to rotation 1 here, the reverse of a tool bar,
                      // where the horizontal case expects 0 and the vertical one 1.
                      opt.state = QStyle::State(E | QStyle::State_Horizontal);
                      return metaControl(Control, QStyle::CE_Splitter, &opt, nullptr);
                  },
                  {QStyle::CE_Splitter, -1, 1, 0, 0, false, 0, 0, {"Qt / Splitter"}}});
    list.append({"toggle switch, text left", Control, [] {
                      ToggleSwitchStyleOption opt;
                      opt.state = QStyle::State(E);
                      // Just the left alignment shows in the result, as feature 16; the vertical
                      // flag is there to check that a combined alignment is still recognised.
                      opt.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
                      opt.parts = 4;
                      return metaControl(Control, int(CommonStyle::CE_ToggleSwitch), &opt, nullptr);
                  },
                  {int(CommonStyle::CE_ToggleSwitch), -1, 0, 0, 16, false, MC::CheckIndicator | MC::Text | MC::Focus,
                   MC::CheckIndicator | MC::Text, {"Zarvel / ToggleSwitch[:text-align-left]", "Zarvel / ToggleSwitch"}}});
    // Primitives.
    list.append({"flat line edit in a spin box", Primitive, [&o] {
                      QStyleOptionFrame opt;
                      opt.state = QStyle::State(E | QStyle::State_HasFocus);
                      // A line width of 0 means a line edit without a frame and gives feature 4,
                      // flat.
                      opt.lineWidth = 0;
                      // A spin box creates its line edit in its constructor, so findChild() finds
                      // it without the widget being shown. The parent matters: Base is expected
                      // hidden for an edit inside a spin box. Focus is visible with State_HasFocus
                      // alone, unlike on a push button.
                      const QWidget *edit = o.spin.findChild<QLineEdit *>();
                      return metaControl(Primitive, QStyle::PE_PanelLineEdit, &opt, edit);
                  },
                  {QStyle::PE_PanelLineEdit, -1, 0, 0, 4, false, MC::Base | MC::Focus, MC::Focus,
                   {"Qt / LineEdit[:flat]", "Qt / LineEdit"}}});
    list.append({"separator in a vertical bar", Primitive, [] {
                      QStyleOption opt;
                      // Without State_Horizontal the separator counts as part of a vertical bar,
                      // rotation 1. Variant 2 selects the Separator name.
                      opt.state = QStyle::State(E);
                      return metaControl(Primitive, QStyle::PE_IndicatorToolBarSeparator, &opt, nullptr);
                  },
                  {QStyle::PE_IndicatorToolBarSeparator, -1, 1, 2, 0, false, 0, 0, {"Qt / ToolButton-Separator"}}});
    list.append({"row of a table selecting rows", Primitive, [&o] {
                      QStyleOptionViewItem opt;
                      opt.state = QStyle::State(E | QStyle::State_Selected);
                      // Middle would normally stand for feature 64. Since the table selects whole
                      // rows, the row is expected to be treated as a single block, feature 256.
                      opt.viewItemPosition = QStyleOptionViewItem::Middle;
                      opt.showDecorationSelected = true;
                      // Set inside the lambda on the shared table, and it stays set afterwards. A
                      // later row that needs another selection behaviour has to set it itself.
                      o.table.setSelectionBehavior(QAbstractItemView::SelectRows);
                      return metaControl(Primitive, QStyle::PE_PanelItemViewRow, &opt, &o.table);
                  },
                  {QStyle::PE_PanelItemViewRow, -1, 0, 0, 256, false, MC::Alternative | MC::Selection, MC::Selection,
                   {"Qt / ListViewRow[:single]", "Qt / ListViewRow"}}});
    list.append({"system menu panel", Primitive, [&o] {
                      QStyleOption opt;
                      opt.state = QStyle::State(E);
                      // Here the class is recognised from the widget argument, as the option has
                      // no style object. The Qt menu name follows as a fallback.
                      return metaControl(Primitive, QStyle::PE_PanelMenu, &opt, &o.systemMenu);
                  },
                  {int(CommonStyle::PE_RibbonSystemMenu), -1, 0, 0, 0, false, 0, 0,
                   {"Zarvel / RibbonSystemMenu", "Qt / Menu"}}});
    list.append({"ribbon status bar item", Primitive, [&o] {
                      QStyleOption opt;
                      return metaControl(Primitive, QStyle::PE_FrameStatusBarItem, &opt, &o.statusGroup);
                  },
                  {int(CommonStyle::PE_RibbonStatusBarItem), -1, 0, 0, 0, false, 0, 0, {"Zarvel / RibbonStatusBarItem"}}});
    list.append({"customize button", Primitive, [] {
                      QStyleOption opt;
                      return metaControl(Primitive, int(CommonStyle::PE_ToolCustomizeButton), &opt, nullptr);
                  },
                  {int(CommonStyle::PE_ToolCustomizeButton), -1, 0, 0, 0, true, 0, 0, {"Zarvel / ToolCustomizeButton"}}});
    // Complex controls.
    list.append({"horizontal scroll bar, all parts", ComplexControl, [] {
                      QStyleOptionSlider opt;
                      opt.state = QStyle::State(E);
                      // The direction comes from the orientation member: State_Horizontal is not
                      // set, yet rotation 2 is expected for a horizontal bar.
                      opt.orientation = Qt::Horizontal;
                      // An empty set is read as a request for every part, so all four parts are
                      // expected visible.
                      opt.subControls = QStyle::SC_None;
                      return metaControl(ComplexControl, QStyle::CC_ScrollBar, &opt, nullptr);
                  },
                  {QStyle::CC_ScrollBar, -1, 2, 0, 0, true, MC::Up | MC::Down | MC::Groove | MC::Slider,
                   MC::Up | MC::Down | MC::Groove | MC::Slider, {"Qt / ScrollBar"}}});
    list.append({"vertical slider", ComplexControl, [] {
                      QStyleOptionSlider opt;
                      opt.state = QStyle::State(E);
                      opt.orientation = Qt::Vertical;
                      return metaControl(ComplexControl, QStyle::CC_Slider, &opt, nullptr);
                  },
                  {QStyle::CC_Slider, -1, 1, 0, 0, true, MC::Slider | MC::Groove, MC::Slider | MC::Groove,
                   {"Qt / Slider"}}});
    list.append({"spin box, up only", ComplexControl, [] {
                      QStyleOptionSpinBox opt;
                      opt.state = QStyle::State(E);
                      // Shows the difference between the two masks: Down stays among the possible
                      // parts but is not visible.
                      opt.subControls = QStyle::SC_SpinBoxUp;
                      return metaControl(ComplexControl, QStyle::CC_SpinBox, &opt, nullptr);
                  },
                  {QStyle::CC_SpinBox, -1, 0, 0, 0, true, MC::Up | MC::Down, MC::Up, {"Qt / SpinBox"}}});
    list.append({"tool button, text under icon with menu", ComplexControl, [] {
                      QStyleOptionToolButton opt;
                      opt.state = QStyle::State(E);
                      opt.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
                      // Text under the icon gives feature 8. The option has no icon, so Icon is
                      // expected hidden in this style, while the text and the menu button are
                      // shown.
                      opt.toolButtonStyle = Qt::ToolButtonTextUnderIcon;
                      opt.text = QStringLiteral("Go");
                      opt.features = QStyleOptionToolButton::MenuButtonPopup;
                      return metaControl(ComplexControl, QStyle::CC_ToolButton, &opt, nullptr);
                  },
                  {QStyle::CC_ToolButton, -1, 0, 0, 8, true, MC::Base | MC::Icon | MC::Text | MC::MenuButton | MC::MenuArrow,
                   MC::Base | MC::Text | MC::MenuButton,
                   {"Qt / ToolButton[:text-under-icon]", "Qt / ToolButton"}}});
    list.append({"large ribbon button", ComplexControl, [&o] {
                      QStyleOptionToolButton opt;
                      opt.state = QStyle::State(E);
                      // The largeIcon property outranks the button style: feature 8 is expected
                      // although the style is icon only. Icon is expected visible even without an
                      // icon in the option, and Text stays hidden because it is empty.
                      opt.toolButtonStyle = Qt::ToolButtonIconOnly;
                      opt.styleObject = &o.ribbonButton;
                      return metaControl(ComplexControl, QStyle::CC_ToolButton, &opt, nullptr);
                  },
                  {int(CommonStyle::CC_RibbonButton), -1, 0, 0, 8, true, MC::Base | MC::Icon | MC::Text | MC::MenuButton | MC::MenuArrow,
                   MC::Base | MC::Icon,
                   {"Zarvel / RibbonButton[:text-under-icon]", "Zarvel / RibbonButton",
                    "Qt / ToolButton[:text-under-icon]", "Qt / ToolButton"}}});
    list.append({"small ribbon button", ComplexControl, [&o] {
                      // The button is shared with the large ribbon button row. QtTest can run rows
                      // on their own or in sequence, so this row changes the property and restores
                      // it rather than relying on its place in the list.
                      o.ribbonButton.setProperty("largeIcon", false);
                      QStyleOptionToolButton opt;
                      opt.state = QStyle::State(E);
                      opt.toolButtonStyle = Qt::ToolButtonTextBesideIcon;
                      opt.styleObject = &o.ribbonButton;
                      // The control has to be made before the property is put back, hence the
                      // local variable instead of a direct return. The element is still
                      // CC_RibbonButton, but a small button is expected to use the Qt tool button
                      // name alone.
                      KXMetaControl c = metaControl(ComplexControl, QStyle::CC_ToolButton, &opt, nullptr);
                      o.ribbonButton.setProperty("largeIcon", true);
                      return c;
                  },
                  {int(CommonStyle::CC_RibbonButton), -1, 0, 0, 0, true, MC::Base | MC::Icon | MC::Text | MC::MenuButton | MC::MenuArrow,
                   MC::Base, {"Qt / ToolButton"}}});
    list.append({"system button", ComplexControl, [&o] {
                      QStyleOptionToolButton opt;
                      opt.state = QStyle::State(E);
                      opt.styleObject = &o.systemButton;
                      return metaControl(ComplexControl, QStyle::CC_ToolButton, &opt, nullptr);
                  },
                  {int(CommonStyle::CC_RibbonSystemButton), -1, 0, 0, 0, true, MC::Base | MC::Icon | MC::Text | MC::MenuButton | MC::MenuArrow,
                   MC::Base | MC::Icon, {"Zarvel / RibbonSystemButton"}}});
    list.append({"dock title button", ComplexControl, [&o] {
                      QStyleOptionToolButton opt;
                      opt.state = QStyle::State(E);
                      // A dock title button is expected to be flat, feature 4, whatever the style
                      // says; without the class match, text under the icon would give 8.
                      opt.toolButtonStyle = Qt::ToolButtonTextUnderIcon;
                      opt.styleObject = &o.dockButton;
                      return metaControl(ComplexControl, QStyle::CC_ToolButton, &opt, nullptr);
                  },
                  {QStyle::CC_ToolButton, -1, 0, 0, 4, true, MC::Base | MC::Icon | MC::Text | MC::MenuButton | MC::MenuArrow,
                   MC::Base, {"Qt / ToolButton[:flat]", "Qt / ToolButton"}}});
    list.append({"group box with check", ComplexControl, [] {
                      QStyleOptionGroupBox opt;
                      opt.state = QStyle::State(E);
                      // The check box alone is requested, yet Title is expected visible too. Text
                      // is hidden because the option has none.
                      opt.subControls = QStyle::SC_GroupBoxCheckBox;
                      return metaControl(ComplexControl, QStyle::CC_GroupBox, &opt, nullptr);
                  },
                  {QStyle::CC_GroupBox, -1, 0, 0, 0, false, MC::CheckIndicator | MC::Icon | MC::Text | MC::Title,
                   MC::CheckIndicator | MC::Title, {"Qt / GroupBox"}}});
    list.append({"dock window title", ComplexControl, [&o] {
                      QStyleOptionTitleBar opt;
                      opt.state = QStyle::State(E);
                      // A dock window as style object reduces the title bar to the single part
                      // TitleBar, which is not expected to be visible, instead of the list of
                      // buttons the next row has.
                      opt.styleObject = &o.dockWindow;
                      return metaControl(ComplexControl, QStyle::CC_TitleBar, &opt, nullptr);
                  },
                  {QStyle::CC_TitleBar, -1, 0, 0, 0, true, MC::TitleBar, 0, {"Qt / MainWindow"}}});
    list.append({"title bar, maximized window", ComplexControl, [] {
                      QStyleOptionTitleBar opt;
                      opt.state = QStyle::State(E);
                      opt.subControls = QStyle::SC_TitleBarSysMenu | QStyle::SC_TitleBarMinButton
                                        | QStyle::SC_TitleBarMaxButton | QStyle::SC_TitleBarNormalButton
                                        | QStyle::SC_TitleBarCloseButton | QStyle::SC_TitleBarLabel;
                      opt.titleBarFlags = Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
                      // Both the maximize and the restore button are requested. For a maximized
                      // window just Normal is expected visible; showing Maximize as well would put
                      // both on the title bar.
                      opt.titleBarState = Qt::WindowMaximized;
                      return metaControl(ComplexControl, QStyle::CC_TitleBar, &opt, nullptr);
                  },
                  {QStyle::CC_TitleBar, -1, 0, 0, 0, true,
                   MC::Background | MC::Icon | MC::Minimize | MC::Close | MC::Maximize | MC::Normal | MC::Shade
                       | MC::Unshade | MC::Help | MC::Text,
                   MC::Icon | MC::Minimize | MC::Close | MC::Normal | MC::Text, {"Qt / MainWindow"}}});
    list.append({"window title bar, restore look", ComplexControl, [] {
                      StyleOptionWindowTitleBar opt;
                      opt.state = QStyle::State(E);
                      // The window title bar has no Normal part in its list. The requested restore
                      // button is expected to appear as Maximize, and subElementStates() checks
                      // that this part then carries State_On.
                      opt.subControls = QStyle::SC_TitleBarNormalButton | QStyle::SubControl(CommonStyle::SC_TitleBarDarkModeButton);
                      opt.titleBarFlags = Qt::Window | Qt::WindowMinMaxButtonsHint;
                      opt.titleBarState = Qt::WindowMaximized;
                      // With the view kept out of the title bar, Background is expected visible;
                      // the plain title bar above expects it hidden.
                      opt.extendViewIntoTitleBar = false;
                      return metaControl(ComplexControl, QStyle::CC_TitleBar, &opt, nullptr);
                  },
                  {QStyle::CC_TitleBar, -1, 0, 0, 0, true,
                   MC::Background | MC::Icon | MC::Minimize | MC::Close | MC::Maximize | MC::DarkMode | MC::Back
                       | MC::Settings | MC::Shade | MC::Unshade | MC::Help | MC::Text,
                   MC::Background | MC::Maximize | MC::DarkMode | MC::Text, {"Qt / MainWindow"}}});
    // Same type and version as the window title bar option, other members:
    // read as a plain title bar.
    list.append({"office popup title bar", ComplexControl, [&o] {
                      StyleOptionPopupTitleBar opt;
                      opt.state = QStyle::State(E);
                      opt.subControls = QStyle::SC_TitleBarCloseButton | QStyle::SC_TitleBarLabel;
                      opt.titleBarFlags = Qt::Window | Qt::WindowSystemMenuHint;
                      // The popup goes in as the widget, which gives the rules a class name to go
                      // by. The expected list contains Normal and neither DarkMode nor Settings,
                      // which proves the option was read as a plain title bar.
                      return metaControl(ComplexControl, QStyle::CC_TitleBar, &opt, &o.popup);
                  },
                  {QStyle::CC_TitleBar, -1, 0, 0, 0, true,
                   MC::Background | MC::Icon | MC::Minimize | MC::Close | MC::Maximize | MC::Normal | MC::Shade
                       | MC::Unshade | MC::Help | MC::Text,
                   MC::Close | MC::Text, {"Qt / MainWindow"}}});
    list.append({"grid header, vertical, filter", ComplexControl, [] {
                      GridHeaderStyleOption opt;
                      opt.state = QStyle::State(E);
                      opt.section = 4;
                      opt.orientation = Qt::Vertical;
                      opt.position = QStyleOptionHeader::Middle;
                      // The filter is an extra sub control that Qt's own enumeration does not
                      // have, hence the conversion. Filter is expected visible next to Text, while
                      // the sort and menu parts stay hidden.
                      opt.subControls = QStyle::SubControls(CommonStyle::SC_GridHeaderFilter);
                      return metaControl(ComplexControl, int(CommonStyle::CC_GridHeaderSection), &opt, nullptr);
                  },
                  {int(CommonStyle::CC_GridHeaderSection), 4, 2, 0, 64, true,
                   MC::Icon | MC::Text | MC::SortIndicator | MC::Filter | MC::MenuButton | MC::CheckIndicator,
                   MC::Text | MC::Filter,
                   {"Zarvel / GridHeaderSection[:middle]", "Zarvel / GridHeaderSection"}}});
    return list;
}

} // namespace

// QtTest calls initTestCase() first and cleanupTestCase() last, and runs a _data slot before the
// test slot of the same name. The slots in between can therefore count on m_objects and m_rows.
class tst_KXVocabulary : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void rules_data();
    void rules();
    void candidateNames_data();
    void candidateNames();
    void optionState_data();
    void optionState();
    void subElementStates();
    void childButtons();
    void paintObjects();

private:
    // Owned by this class and valid between initTestCase() and cleanupTestCase(). It is a pointer
    // so that the widgets are created in a slot, when the application object exists, and destroyed
    // before it goes away.
    Objects *m_objects = nullptr;
    QList<Row> m_rows;
};

void tst_KXVocabulary::initTestCase()
{
    m_objects = new Objects;
    // The objects come first because the lambdas in the list keep references to them.
    m_rows = rows(*m_objects);
}

void tst_KXVocabulary::cleanupTestCase()
{
    // Dropped before the widgets, so that no lambda is left holding a reference to a deleted
    // object.
    m_rows.clear();
    delete m_objects;
}

void tst_KXVocabulary::rules_data()
{
    QTest::addColumn<int>("row");
    // Passes the index rather than the row itself, as a Row with its std::function is no type that
    // QtTest can fetch from a column.
    for (int i = 0; i < m_rows.size(); ++i)
        QTest::newRow(m_rows.at(i).name) << i;
}

// Turns a mask into a list of part names so that a failed comparison shows which parts differ
// instead of two large numbers. An empty mask gives an empty string. A bit without a name appears
// as its number, so bits 0 and 2, the latter unnamed, give the name of bit 0 followed by 2.
static QString bits(quint64 mask)
{
    QStringList names;
    // Bits 0 to 39 take part in the comparison. The shift starts from a quint64 because shifting a
    // plain int that far is undefined.
    for (int bit = 0; bit < 40; ++bit) {
        if (mask & (quint64(1) << bit)) {
            const QString name = KXMetaControl::subControlToName(quint64(1) << bit);
            names.append(name.isEmpty() ? QString::number(bit) : name);
        }
    }
    return names.join(QLatin1Char(' '));
}

// Checks one row field by field. QCOMPARE returns from the slot at the first mismatch, so the
// element comes first: when that is wrong, the differences in the other fields would just follow
// from it.
void tst_KXVocabulary::rules()
{
    QFETCH(int, row);
    const Row &r = m_rows.at(row);
    // The option and, in some rows, changes to the shared widgets happen inside this call.
    const KXMetaControl c = r.make();
    const Expected &e = r.expected;
    QCOMPARE(c.element, e.element);
    QCOMPARE(c.instance, e.instance);
    QCOMPARE(c.rotation, e.rotation);
    QCOMPARE(c.variant, e.variant);
    QCOMPARE(c.feature, e.feature);
    QCOMPARE(c.animated, e.animated);
    QCOMPARE(bits(c.subControls), bits(e.subControls));
    QCOMPARE(bits(c.visibleSubControls), bits(e.visible));
    QCOMPARE(KXElements::candidateNames(r.kind, c), e.names);
}

// The whole name table: one row per element the document can style, with the
// variant or feature that picks another name.
void tst_KXVocabulary::candidateNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("feature");
    QTest::addColumn<QStringList>("names");
    const int P = Primitive, C = Control, X = ComplexControl;
    using S = QStyle;
    using CS = CommonStyle;
    // Covers the step from numbers to names without building options. More specific names come
    // first: a list frame, variant 13, gives ListView, StyledPanel and Panel, but with feature 4
    // just Panel. An empty list stands for an element without a name. The check box row under the
    // primitive kind shows that the kind counts: CE_CheckBox has the same value as
    // PE_FrameFocusRect.
    struct
    {
        const char *tag;
        // Plain ints, so enumerators of QStyle and CommonStyle fit side by side and no enum type
        // has to be made known to QtTest.
        int kind, element, variant, feature;
        QStringList names;
    } table[] = {
        {"dock frame", P, S::PE_FrameDockWidget, 0, 4, {"Qt / DockWidgetFrame"}},
        {"status item", P, S::PE_FrameStatusBarItem, 0, 0, {"Qt / StatusBarItem"}},
        {"tab widget", P, S::PE_FrameTabWidget, 0, 0, {"Qt / TabPanel"}},
        {"tab bar base", P, S::PE_FrameTabBarBase, 0, 0, {"Qt / TabBar"}},
        {"menu bar", P, S::PE_PanelMenuBar, 0, 0, {"Qt / MenuBar"}},
        {"line edit", P, S::PE_PanelLineEdit, 0, 0, {"Qt / LineEdit"}},
        {"line edit flat", P, S::PE_PanelLineEdit, 0, 4, {"Qt / LineEdit[:flat]", "Qt / LineEdit"}},
        {"branch", P, S::PE_IndicatorBranch, 0, 0, {"Qt / TreeBranch"}},
        {"separator", P, S::PE_IndicatorToolBarSeparator, 2, 0, {"Qt / ToolButton-Separator"}},
        {"tip", P, S::PE_PanelTipLabel, 0, 0, {"Qt / ToolTip"}},
        {"row first", P, S::PE_PanelItemViewRow, 0, 32, {"Qt / ListViewRow[:first]", "Qt / ListViewRow"}},
        {"status bar", P, S::PE_PanelStatusBar, 0, 0, {"Qt / StatusBar"}},
        {"menu", P, S::PE_PanelMenu, 0, 0, {"Qt / Menu"}},
        {"ribbon area", P, int(CS::PE_RibbonBarArea), 0, 0, {"Zarvel / RibbonBarArea"}},
        {"ribbon frame flat", P, int(CS::PE_RibbonBarFrame), 0, 4, {"Zarvel / RibbonBarFrame[:flat]", "Zarvel / RibbonBarFrame"}},
        {"system menu", P, int(CS::PE_RibbonSystemMenu), 0, 0, {"Zarvel / RibbonSystemMenu", "Qt / Menu"}},
        {"key tip", P, int(CS::PE_RibbonKeyTip), 0, 0, {"Zarvel / RibbonKeyTip"}},
        {"customize", P, int(CS::PE_ToolCustomizeButton), 0, 0, {"Zarvel / ToolCustomizeButton"}},
        {"tool box", P, int(CS::PE_ToolBox), 0, 0, {"Qt / ToolBox"}},
        {"ribbon status last", P, int(CS::PE_RibbonStatusBarItem), 0, 128,
         {"Zarvel / RibbonStatusBarItem[:last]", "Zarvel / RibbonStatusBarItem"}},
        {"frame window", P, S::PE_FrameWindow, 4, 0, {}},
        {"push link", C, S::CE_PushButton, 0, 1, {"Qt / PushButton[:link]", "Qt / PushButton"}},
        {"command accent", C, S::CE_PushButton, 15, 2, {"Qt / CommandButton[:accent]", "Qt / CommandButton"}},
        {"check", C, S::CE_CheckBox, 0, 4, {"Qt / CheckBox"}},
        {"radio", C, S::CE_RadioButton, 0, 0, {"Qt / RadioButton"}},
        {"tab middle", C, S::CE_TabBarTab, 0, 64, {"Qt / Tab[:middle]", "Qt / Tab"}},
        {"progress", C, S::CE_ProgressBar, 0, 0, {"Qt / ProgressBar"}},
        {"progress busy", C, S::CE_ProgressBar, 3, 0, {"Qt / ProgressBar-Lite"}},
        {"menu item", C, S::CE_MenuItem, 0, 0, {"Qt / MenuItem"}},
        {"menu separator", C, S::CE_MenuItem, 2, 0, {"Qt / MenuItem-Separator"}},
        {"scroller up", C, S::CE_MenuScroller, 0, 0, {"Qt / MenuScrollerUp"}},
        {"scroller down", C, S::CE_MenuScroller, 0, 128, {"Qt / MenuScrollerDown"}},
        {"menu bar item", C, S::CE_MenuBarItem, 0, 0, {"Qt / MenuBarItem"}},
        {"header", C, S::CE_Header, 0, 0, {"Qt / HeaderSection"}},
        {"header section last", C, S::CE_HeaderSection, 0, 128, {"Qt / HeaderSection[:last]", "Qt / HeaderSection"}},
        {"tool box tab", C, S::CE_ToolBoxTab, 0, 32, {"Qt / ToolBoxItem"}},
        {"size grip", C, S::CE_SizeGrip, 0, 0, {"Qt / SizeGrip"}},
        {"splitter", C, S::CE_Splitter, 0, 0, {"Qt / Splitter"}},
        {"rubber band", C, S::CE_RubberBand, 0, 0, {"Qt / RubberBand"}},
        {"dock title", C, S::CE_DockWidgetTitle, 0, 0, {"Qt / DockWidgetTitleBar"}},
        {"tool bar", C, S::CE_ToolBar, 0, 0, {"Qt / ToolBar"}},
        {"item", C, S::CE_ItemViewItem, 0, 256, {"Qt / ListViewItem[:single]", "Qt / ListViewItem"}},
        {"item card", C, S::CE_ItemViewItem, 1, 0, {"Qt / ListViewItem-Card"}},
        {"menu frame", C, S::CE_ShapedFrame, 5, 4, {"Qt / Menu"}},
        {"label frame", C, S::CE_ShapedFrame, 6, 0, {"Qt / Label"}},
        {"tip frame", C, S::CE_ShapedFrame, 7, 0, {"Qt / ToolTip"}},
        {"dialog frame", C, S::CE_ShapedFrame, 9, 0, {"Qt / Dialog"}},
        {"header frame", C, S::CE_ShapedFrame, 14, 4, {"Qt / HeaderView"}},
        {"stacked frame", C, S::CE_ShapedFrame, 10, 0, {"Qt / StackedPanel", "Qt / StyledPanel", "Qt / Panel"}},
        {"scroll area frame", C, S::CE_ShapedFrame, 11, 0, {"Qt / ScrollArea", "Qt / StyledPanel", "Qt / Panel"}},
        {"table frame", C, S::CE_ShapedFrame, 12, 0, {"Qt / TableView", "Qt / StyledPanel", "Qt / Panel"}},
        {"list frame", C, S::CE_ShapedFrame, 13, 0, {"Qt / ListView", "Qt / StyledPanel", "Qt / Panel"}},
        {"list frame flat", C, S::CE_ShapedFrame, 13, 4, {"Qt / Panel"}},
        {"plain frame", C, S::CE_ShapedFrame, 8, 0, {"Qt / StyledPanel", "Qt / Panel"}},
        {"ribbon tab", C, int(CS::CE_RibbonTab), 0, 0, {"Zarvel / RibbonTab"}},
        {"contextual tab", C, int(CS::CE_RibbonContextualTab), 0, 256,
         {"Zarvel / RibbonContextualTab[:single]", "Zarvel / RibbonContextualTab"}},
        {"ribbon tab bar", C, int(CS::CE_RibbonTabBar), 0, 0, {"Zarvel / RibbonTabBar"}},
        {"quick access", C, int(CS::CE_RibbonQuickAccessBar), 0, 0, {"Zarvel / RibbonQuickAccessBar", "Qt / ToolBar"}},
        {"ribbon group", C, int(CS::CE_RibbonGroup), 0, 0, {"Zarvel / RibbonGroup"}},
        {"reduced group", C, int(CS::CE_RibbonReducedGroup), 0, 0, {"Zarvel / RibbonGroupReduced"}},
        {"toggle", C, int(CS::CE_ToggleSwitch), 0, 0, {"Zarvel / ToggleSwitch"}},
        {"focus rect is no check box", P, S::CE_CheckBox, 0, 0, {}},
        {"spin", X, S::CC_SpinBox, 0, 0, {"Qt / SpinBox"}},
        {"combo", X, S::CC_ComboBox, 0, 0, {"Qt / ComboBox"}},
        {"scroll bar", X, S::CC_ScrollBar, 0, 0, {"Qt / ScrollBar"}},
        {"transient scroll bar", X, S::CC_ScrollBar, 3, 0, {"Qt / ScrollBar-Lite"}},
        {"slider", X, S::CC_Slider, 0, 0, {"Qt / Slider"}},
        {"tool button", X, S::CC_ToolButton, 0, 0, {"Qt / ToolButton"}},
        {"main window", X, S::CC_TitleBar, 0, 0, {"Qt / MainWindow"}},
        {"mdi window", X, S::CC_TitleBar, 4, 0, {"Qt / Window-MDI"}},
        {"group box", X, S::CC_GroupBox, 0, 0, {"Qt / GroupBox"}},
        {"mdi controls", X, S::CC_MdiControls, 0, 0, {"Qt / MDIControls"}},
        {"system button", X, int(CS::CC_RibbonSystemButton), 0, 4,
         {"Zarvel / RibbonSystemButton[:flat]", "Zarvel / RibbonSystemButton"}},
        {"ribbon button", X, int(CS::CC_RibbonButton), 0, 4, {"Qt / ToolButton[:flat]", "Qt / ToolButton"}},
        {"grid header", X, int(CS::CC_GridHeaderSection), 0, 0, {"Zarvel / GridHeaderSection"}},
        {"gallery button", X, int(CS::CC_RibbonGalleryButton), 0, 0, {}},
        {"dial", X, S::CC_Dial, 0, 0, {}},
    };
    for (const auto &row : table)
        QTest::newRow(row.tag) << row.kind << row.element << row.variant << row.feature << row.names;
}

void tst_KXVocabulary::candidateNames()
{
    QFETCH(int, kind);
    QFETCH(int, element);
    QFETCH(int, variant);
    QFETCH(int, feature);
    QFETCH(QStringList, names);
    // Variant and feature are the two fields set by hand; the rest keeps what the constructor
    // gives. The names are thus tested on kind, element, variant and feature, apart from the rules
    // that work these out.
    KXMetaControl control(element, QStyle::State_Enabled);
    control.variant = variant;
    control.feature = feature;
    QCOMPARE(KXElements::candidateNames(ElementKind(kind), control), names);
}

// The row number selects the case in optionState(), so the two lists have to stay in step. Row 6
// has no case of its own and reaches the default branch.
void tst_KXVocabulary::optionState_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("expected");
    // State_On survives while State_Sunken and State_MouseOver go, since a disabled element is not
    // meant to look pressed or hovered. The lack of State_Enabled is what marks it as disabled.
    QTest::newRow("disabled drops hover and press") << 0 << int(QStyle::State_On);
    QTest::newRow("selected menu item is hovered") << 1 << int(E | QStyle::State_MouseOver | QStyle::State_On);
    QTest::newRow("partly checked item") << 2 << int(E | QStyle::State_NoChange);
    QTest::newRow("header sorted up") << 3 << int(E | QStyle::State_UpArrow);
    QTest::newRow("grid header sorted down") << 4 << int(E | QStyle::State_DownArrow);
    QTest::newRow("empty state of a disabled widget") << 5 << 0;
    QTest::newRow("no option") << 6 << 0;
}

void tst_KXVocabulary::optionState()
{
    QFETCH(int, row);
    QFETCH(int, expected);
    // Shared by the switch as the style object of case 5, and declared before it so that it
    // outlives the option there.
    QWidget disabled;
    disabled.setEnabled(false);
    QStyle::State state;
    switch (row) {
    case 0: {
        QStyleOptionButton opt;
        opt.state = QStyle::State_On | QStyle::State_Sunken | QStyle::State_MouseOver;
        state = KXElements::optionState(&opt);
        break;
    }
    case 1: {
        QStyleOptionMenuItem opt;
        // Menus mark the current item as selected. The expected state has State_MouseOver in its
        // place and no State_Selected, and the checked flag adds State_On.
        opt.state = QStyle::State(E | QStyle::State_Selected);
        opt.checked = true;
        state = KXElements::optionState(&opt);
        break;
    }
    case 2: {
        QStyleOptionViewItem opt;
        opt.state = QStyle::State(E);
        // The check state lives in a member of its own and is not yet part of opt.state; it is
        // expected to come out as State_NoChange.
        opt.checkState = Qt::PartiallyChecked;
        state = KXElements::optionState(&opt);
        break;
    }
    case 3: {
        QStyleOptionHeader opt;
        opt.state = QStyle::State(E);
        opt.sortIndicator = QStyleOptionHeader::SortUp;
        state = KXElements::optionState(&opt);
        break;
    }
    case 4: {
        // The extended header option needs its sort indicator translated in the same way as the
        // plain one in case 3, with SortDown giving State_DownArrow.
        GridHeaderStyleOption opt;
        opt.state = QStyle::State(E);
        opt.sortIndicator = QStyleOptionHeader::SortDown;
        state = KXElements::optionState(&opt);
        break;
    }
    case 5: {
        QStyleOption opt;
        opt.state = QStyle::State_None;
        // The option carries no flags at all, and the disabled widget is the remaining source of
        // information. The result is expected to stay empty.
        opt.styleObject = &disabled;
        state = KXElements::optionState(&opt);
        break;
    }
    default:
        // A null option is allowed and gives an empty state.
        state = KXElements::optionState(nullptr);
        break;
    }
    QCOMPARE(int(state), expected);
}

void tst_KXVocabulary::subElementStates()
{
    // A scroll bar's parts are pressed or hovered only while active.
    QStyleOptionSlider slider;
    slider.state = QStyle::State(E | QStyle::State_MouseOver | QStyle::State_Sunken);
    slider.subControls = QStyle::SC_All;
    // The whole bar is hovered and pressed, but just the slider is active. It therefore keeps the
    // full state, while the Up part is expected to fall back to State_Enabled.
    slider.activeSubControls = QStyle::SC_ScrollBarSlider;
    KXMetaControl c = metaControl(ComplexControl, QStyle::CC_ScrollBar, &slider, nullptr);
    QCOMPARE(c.subControlState(MC::Slider), slider.state);
    QCOMPARE(c.subControlState(MC::Up), QStyle::State(E));

    // The restore look of a maximized window's maximize button.
    StyleOptionWindowTitleBar title;
    title.state = QStyle::State(E | QStyle::State_MouseOver);
    title.subControls = QStyle::SC_TitleBarNormalButton | QStyle::SubControl(CommonStyle::SC_TitleBarDarkModeButton);
    // The option requests the restore button but names the maximize button as active. Maximize is
    // still expected to be hovered, so the two count as one part here, with State_On marking the
    // restore look.
    title.activeSubControls = QStyle::SC_TitleBarMaxButton;
    title.titleBarFlags = Qt::Window | Qt::WindowMaximizeButtonHint;
    title.titleBarState = Qt::WindowMaximized;
    title.darkMode = true;
    c = metaControl(ComplexControl, QStyle::CC_TitleBar, &title, nullptr);
    QCOMPARE(c.subControlState(MC::Maximize), QStyle::State(E | QStyle::State_MouseOver | QStyle::State_On));
    // State_On comes from darkMode. The hover flag is missing because this part is not the active
    // one.
    QCOMPARE(c.subControlState(MC::DarkMode), QStyle::State(E | QStyle::State_On));
}

// Checks how the real buttons inside a widget are found by object name and how their state reaches
// the title bar of a dock widget. The names are the ones Qt gives to its own buttons.
void tst_KXVocabulary::childButtons()
{
    QWidget dock;
    auto *floatButton = new QToolButton(&dock);
    floatButton->setObjectName(QStringLiteral("qt_dockwidget_floatbutton"));
    floatButton->setGeometry(0, 0, 10, 10);
    floatButton->setDown(true);
    auto *closeButton = new QToolButton(&dock);
    closeButton->setObjectName(QStringLiteral("qt_dockwidget_closebutton"));
    closeButton->setGeometry(10, 0, 10, 10);
    // An explicit hide is needed to tell the buttons apart. The dock itself is not shown, so
    // isVisible() would be false for both, yet the float button is expected to count as visible.
    closeButton->hide();
    // A grandchild of the right name is not a child button.
    QWidget inner(&dock);
    auto *deep = new QToolButton(&inner);
    deep->setObjectName(QStringLiteral("qt_toolbar_ext_button"));
    deep->setGeometry(0, 0, 5, 5);

    const ChildButton f = KXElements::childButton(&dock, "qt_dockwidget_floatbutton");
    QVERIFY(f.visible);
    QVERIFY(f.state & QStyle::State_Sunken);
    QVERIFY(!KXElements::childButton(&dock, "qt_dockwidget_closebutton").visible);
    // Just direct children count. A missing button gives a result that is not visible and has an
    // empty state, so callers need no null check.
    const ChildButton none = KXElements::childButton(&dock, "qt_toolbar_ext_button");
    QVERIFY(!none.visible);
    QCOMPARE(none.state, QStyle::State());

    QStyleOptionDockWidget opt;
    opt.state = QStyle::State(E);
    opt.closable = true;
    opt.floatable = true;
    opt.movable = false;
    opt.verticalTitleBar = true;
    opt.styleObject = &dock;
    const KXMetaControl c = metaControl(Control, QStyle::CE_DockWidgetTitle, &opt, nullptr);
    QCOMPARE(c.rotation, 2);
    QVERIFY(c.isSubControlVisible(MC::Float));
    QVERIFY(c.subControlState(MC::Float) & QStyle::State_Sunken);
    QVERIFY(!c.isSubControlVisible(MC::Grip));
    // Close is expected visible although its button is hidden: here the closable flag of the
    // option decides. The state part differs, since the pressed look of Float comes from the child
    // button.
    QVERIFY(c.isSubControlVisible(MC::Close));
    QVERIFY(!(c.subControlState(MC::Close) & QStyle::State_Sunken));
    QCOMPARE(KXElements::candidateNames(Control, c), QStringList{"Qt / DockWidgetTitleBar"});
}

// Pins down which object a drawing belongs to when both a widget and a style object are at hand.
void tst_KXVocabulary::paintObjects()
{
    QWidget widget;
    // A plain QObject on purpose, as the complex control case depends on whether the style object
    // is a widget.
    QObject styleObject;
    QStyleOption opt;
    opt.styleObject = &styleObject;
    // Primitives prefer the widget and use the style object when there is none; ordinary controls,
    // two lines below, put the style object first.
    QCOMPARE(KXElements::paintObject(Primitive, &opt, &widget), &widget);
    QCOMPARE(KXElements::paintObject(Primitive, &opt, nullptr), &styleObject);
    QCOMPARE(KXElements::paintObject(Control, &opt, &widget), &styleObject);
    // A complex control belongs to its style object only when that is a
    // widget.
    QCOMPARE(KXElements::paintObject(ComplexControl, &opt, &widget), &widget);
    // Without a widget to fall back on, the style object is taken even though it is not one.
    QCOMPARE(KXElements::paintObject(ComplexControl, &opt, nullptr), &styleObject);
    QWidget other;
    opt.styleObject = &other;
    QCOMPARE(KXElements::paintObject(ComplexControl, &opt, &widget), &other);
}

// Creates a QApplication before the slots run, which the widgets in Objects need. The .moc file is
// included below because the Q_OBJECT classes are defined in this source file and not in a header.
QTEST_MAIN(tst_KXVocabulary)
#include "tst_kxvocabulary.moc"
