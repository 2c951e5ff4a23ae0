// SPDX-License-Identifier: MIT
#include "kxelements_p.h"
#include "kxresourcestring.h"

#include <ZarvelBase/commonstyle.h>
#include <ZarvelBase/dockstyleoption.h>
#include <ZarvelBase/ribbonstyleoption.h>
#include <ZarvelBase/styleoption.h>

#include <QtWidgets/qabstractbutton.h>
#include <QtWidgets/qabstractitemview.h>
#include <QtWidgets/qabstractscrollarea.h>
#include <QtWidgets/qabstractspinbox.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qdialog.h>
#include <QtWidgets/qframe.h>
#include <QtWidgets/qheaderview.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlistview.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qstackedwidget.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtableview.h>
#include <QtWidgets/qtextedit.h>
#include <QtWidgets/qtreeview.h>

namespace KXElements
{

using RS = ResourceString;
using MC = KXMetaControl;

// Pairs a feature value with the suffix it adds to a component name. featureNames() compares
// values for equality, so a feature is one value here and not a mask of several: two features
// combined would match no row and give no suffix.
static const struct
{
    int feature;
    QLatin1String suffix;
} featureSuffixes[] = {
    {LinkFeature, RS::LinkFeature},
    {AccentFeature, RS::AccentFeature},
    {FlatFeature, RS::FlatFeature},
    {TextUnderIconFeature, RS::TextUnderIconFeature},
    {TextAlignLeftFeature, RS::TextAlignLeftFeature},
    {AtBeginningFeature, RS::AtBeginningFeature},
    {AtMiddleFeature, RS::AtMiddleFeature},
    {AtEndFeature, RS::AtEndFeature},
    {SingleFeature, RS::SingleFeature},
};

// Lists names from the most specific to the most general. For the base QtTab, AtEndFeature gives
// the suffixed name followed by plain QtTab, so a document without the special component can still
// fall back. A feature with no row gives the base alone, so the list is not empty.
QStringList featureNames(const QString &base, int feature)
{
    for (const auto &entry : featureSuffixes) {
        if (entry.feature == feature)
            return {base + entry.suffix, base};
    }
    return {base};
}

// Elements whose names are one fixed list, or the feature names of one base.
// Elements that share a row (a header and its section) share components.
struct NameRow
{
    // Kind and element are compared together, because the PE_, CE_ and CC_ enumerations each count
    // from zero and the same number can mean a primitive, a control or a complex control.
    ElementKind kind;
    int element;
    QLatin1String first;
    // When true, the name with the feature's suffix goes ahead of the plain one. It applies to the
    // first name and not to the second.
    bool withFeature;
    // A last fallback, added after the names made from the first. An empty string means there is
    // none.
    QLatin1String second = QLatin1String();
};

// Searched from top to bottom by candidateNames(), after its special cases and choiceRows, and the
// first match ends the search. A row added here for an element that already stands in choiceRows
// would therefore not be reached.
static const NameRow nameRows[] = {
    {Primitive, QStyle::PE_FrameDockWidget, RS::QtDockWidgetFrame, false},
    {Primitive, QStyle::PE_FrameStatusBarItem, RS::QtStatusBarItem, false},
    {Primitive, QStyle::PE_FrameTabWidget, RS::QtTabPanel, false},
    {Primitive, QStyle::PE_FrameTabBarBase, RS::QtTabBar, false},
    {Primitive, QStyle::PE_PanelMenuBar, RS::QtMenuBar, false},
    {Primitive, QStyle::PE_PanelLineEdit, RS::QtLineEdit, true},
    {Primitive, QStyle::PE_IndicatorBranch, RS::QtTreeBranch, false},
    {Primitive, QStyle::PE_IndicatorToolBarSeparator, RS::QtToolButtonSeparator, false},
    {Primitive, QStyle::PE_PanelTipLabel, RS::QtToolTip, false},
    {Primitive, QStyle::PE_PanelItemViewRow, RS::QtListViewRow, true},
    {Primitive, QStyle::PE_PanelStatusBar, RS::QtStatusBar, false},
    {Primitive, QStyle::PE_PanelMenu, RS::QtMenu, false},
    {Primitive, int(CommonStyle::PE_RibbonBarArea), RS::ZarvelRibbonBarArea, false},
    {Primitive, int(CommonStyle::PE_RibbonBarFrame), RS::ZarvelRibbonBarFrame, true},
    {Primitive, int(CommonStyle::PE_RibbonSystemMenu), RS::ZarvelRibbonSystemMenu, false, RS::QtMenu},
    {Primitive, int(CommonStyle::PE_RibbonKeyTip), RS::ZarvelRibbonKeyTip, false},
    {Primitive, int(CommonStyle::PE_ToolCustomizeButton), RS::ZarvelToolCustomizeButton, false},
    {Primitive, int(CommonStyle::PE_ToolBox), RS::QtToolBox, false},
    {Primitive, int(CommonStyle::PE_RibbonStatusBarItem), RS::ZarvelRibbonStatusBarItem, true},
    {Control, QStyle::CE_CheckBox, RS::QtCheckBox, false},
    {Control, QStyle::CE_RadioButton, RS::QtRadioButton, false},
    {Control, QStyle::CE_TabBarTab, RS::QtTab, true},
    {Control, QStyle::CE_MenuBarItem, RS::QtMenuBarItem, false},
    {Control, QStyle::CE_Header, RS::QtHeaderSection, true},
    {Control, QStyle::CE_HeaderSection, RS::QtHeaderSection, true},
    {Control, QStyle::CE_ToolBoxTab, RS::QtToolBoxItem, false},
    {Control, QStyle::CE_SizeGrip, RS::QtSizeGrip, false},
    {Control, QStyle::CE_Splitter, RS::QtSplitter, false},
    {Control, QStyle::CE_RubberBand, RS::QtRubberBand, false},
    {Control, QStyle::CE_DockWidgetTitle, RS::QtDockWidgetTitleBar, false},
    {Control, QStyle::CE_ToolBar, RS::QtToolBar, false},
    {Control, int(CommonStyle::CE_RibbonTab), RS::ZarvelRibbonTab, true},
    {Control, int(CommonStyle::CE_RibbonContextualTab), RS::ZarvelRibbonContextualTab, true},
    {Control, int(CommonStyle::CE_RibbonTabBar), RS::ZarvelRibbonTabBar, true},
    {Control, int(CommonStyle::CE_RibbonQuickAccessBar), RS::ZarvelRibbonQuickAccessBar, false, RS::QtToolBar},
    {Control, int(CommonStyle::CE_RibbonGroup), RS::ZarvelRibbonGroup, false},
    {Control, int(CommonStyle::CE_RibbonReducedGroup), RS::ZarvelRibbonGroupReduced, false},
    {Control, int(CommonStyle::CE_ToggleSwitch), RS::ZarvelToggleSwitch, true},
    {ComplexControl, QStyle::CC_SpinBox, RS::QtSpinBox, false},
    {ComplexControl, QStyle::CC_ComboBox, RS::QtComboBox, false},
    {ComplexControl, QStyle::CC_Slider, RS::QtSlider, false},
    {ComplexControl, QStyle::CC_ToolButton, RS::QtToolButton, true},
    {ComplexControl, QStyle::CC_GroupBox, RS::QtGroupBox, false},
    {ComplexControl, QStyle::CC_MdiControls, RS::QtMDIControls, false},
    {ComplexControl, int(CommonStyle::CC_RibbonSystemButton), RS::ZarvelRibbonSystemButton, true},
    {ComplexControl, int(CommonStyle::CC_GridHeaderSection), RS::ZarvelGridHeaderSection, true},
};

// Elements with two components by variant or feature: the first when the
// value matches, else the second; both with or without the feature names.
struct ChoiceRow
{
    ElementKind kind;
    int element;
    // Chooses which field of the control is compared with the value: its feature when true, its
    // variant when false.
    bool byFeature;
    // Must stay equal to the number that the rule functions below write into the control. If only
    // one side changes, the element silently falls to the second component.
    int value;
    QLatin1String chosen;
    QLatin1String otherwise;
    bool withFeature;
};

// The numbers are set further down: 15 for a command link, 3 for a busy progress bar or a
// transient scroll bar, 2 for a menu separator, 1 for a view item with its decoration above or
// below, and 4 for a title bar of an MDI sub-window. The menu scroller goes by feature instead,
// which controlRule() takes from State_DownArrow.
static const ChoiceRow choiceRows[] = {
    {Control, QStyle::CE_PushButton, false, 15, RS::QtCommandButton, RS::QtPushButton, true},
    {Control, QStyle::CE_ProgressBar, false, 3, RS::QtProgressBarLite, RS::QtProgressBar, false},
    {Control, QStyle::CE_MenuItem, false, 2, RS::QtMenuItemSeparator, RS::QtMenuItem, false},
    {Control, QStyle::CE_MenuScroller, true, AtEndFeature, RS::QtMenuScrollerDown, RS::QtMenuScrollerUp, false},
    {Control, QStyle::CE_ItemViewItem, false, 1, RS::QtListViewItemCard, RS::QtListViewItem, true},
    {ComplexControl, QStyle::CC_ScrollBar, false, 3, RS::QtScrollBarLite, RS::QtScrollBar, false},
    {ComplexControl, QStyle::CC_TitleBar, false, 4, RS::QtWindowMDI, RS::QtMainWindow, false},
};

// Turns the variant found by shapedFrameVariant() into names. A table view (12) with a frame gives
// QtTableView, QtStyledPanel, QtPanel; the same view with QFrame::NoFrame gives QtPanel alone. The
// plain variant 8 gives just the last two names of the first list.
static QStringList shapedFrameNames(const KXMetaControl &control)
{
    // These variants return before the flat test below, so a label without a frame, which is the
    // usual label, is still looked up as QtLabel and not as a bare panel.
    switch (control.variant) {
    case 5: return {RS::QtMenu};
    case 6: return {RS::QtLabel};
    case 7: return {RS::QtToolTip};
    case 9: return {RS::QtDialog};
    case 14: return {RS::QtHeaderView};
    default: break;
    }
    if (control.feature == FlatFeature)
        return {RS::QtPanel};
    QStringList names;
    switch (control.variant) {
    case 10: names.append(RS::QtStackedPanel); break;
    case 11: names.append(RS::QtScrollArea); break;
    case 12: names.append(RS::QtTableView); break;
    case 13: names.append(RS::QtListView); break;
    default: break;
    }
    // The shared fallbacks go last, so that a document that has no component for the special view
    // still styles it as a framed panel, and failing that as a plain one.
    names << QString(RS::QtStyledPanel) << QString(RS::QtPanel);
    return names;
}

// Gives the component names to try for a control, best match first. Expects the control as
// metaControl() returns it, because the rules may have replaced the element and set the variant
// and feature that are read here. The two special cases come first, then choiceRows, then
// nameRows.
QStringList candidateNames(ElementKind kind, const KXMetaControl &control)
{
    if (kind == Control && control.element == QStyle::CE_ShapedFrame)
        return shapedFrameNames(control);
    if (kind == ComplexControl && control.element == int(CommonStyle::CC_RibbonButton)) {
        // A large ribbon button prefers the ribbon's own components, then
        // looks like a tool button.
        if (control.feature == TextUnderIconFeature) {
            // Held as a QString so that joining it to the Latin-1 base names yields QString values
            // for the list.
            const QString suffix = RS::TextUnderIconFeature;
            return {RS::ZarvelRibbonButton + suffix, RS::ZarvelRibbonButton, RS::QtToolButton + suffix,
                    RS::QtToolButton};
        }
        // Without the large form, a ribbon button is looked up purely as a tool button, and the
        // ribbon's own component names are not tried.
        return featureNames(RS::QtToolButton, control.feature);
    }
    for (const ChoiceRow &row : choiceRows) {
        if (row.kind != kind || row.element != control.element)
            continue;
        // For a menu scroller the feature is compared: AtEndFeature picks QtMenuScrollerDown, and
        // any other value picks QtMenuScrollerUp. For a progress bar the variant is compared, and
        // 3 picks QtProgressBarLite.
        const bool chosen = (row.byFeature ? control.feature : control.variant) == row.value;
        const QString base = chosen ? row.chosen : row.otherwise;
        return row.withFeature ? featureNames(base, control.feature) : QStringList{base};
    }
    for (const NameRow &row : nameRows) {
        if (row.kind != kind || row.element != control.element)
            continue;
        QStringList names = row.withFeature ? featureNames(row.first, control.feature) : QStringList{row.first};
        // For example, PE_RibbonSystemMenu gives ZarvelRibbonSystemMenu and then QtMenu, so the
        // ribbon's menu can look like an ordinary one.
        if (!row.second.isEmpty())
            names.append(row.second);
        return names;
    }
    // An empty list means that the element has no component name in these tables, so callers must
    // not take the first entry without a check.
    return {};
}

// Sorts a framed object into the variants that shapedFrameNames() reads. The order of the tests
// matters, because many of these classes derive from one another: the first match wins, so a
// derived class has to be tested before its base. No object, or one of no known class, gives 8.
int shapedFrameVariant(const QObject *object)
{
    if (object == nullptr)
        return 8;
    // This class is private to Qt, so it can be recognised by its name but not by a cast. The
    // popup frame of a combo box is then styled as a menu.
    if (object->inherits("QComboBoxPrivateContainer"))
        return 5;
    if (object->inherits("GridBase") || qobject_cast<const QTableView *>(object)
        || qobject_cast<const QTreeView *>(object))
        return 12;
    if (qobject_cast<const QListView *>(object))
        return 13;
    if (qobject_cast<const QHeaderView *>(object))
        return 14;
    // A text edit shares 13 with list views, so with a frame its first candidate is QtListView.
    // This test and the view tests above must stay ahead of QAbstractScrollArea, which all of them
    // derive from and which would turn them into 11.
    if (qobject_cast<const QTextEdit *>(object))
        return 13;
    if (qobject_cast<const QAbstractScrollArea *>(object))
        return 11;
    if (qobject_cast<const QStackedWidget *>(object))
        return 10;
    // Qt's tip window is a QLabel too, so it has to be caught before the label test below, or it
    // would be styled as 6 instead of 7.
    if (object->inherits("QTipLabel") || object->inherits("ToolTip"))
        return 7;
    if (qobject_cast<const QLabel *>(object))
        return 6;
    if (qobject_cast<const QDialog *>(object) && !qobject_cast<const QFrame *>(object))
        return 9;
    return 8;
}

// Gives null both for a null object and for an object that is not a widget, such as a Qt Quick
// item set as the style object. The isWidgetType() test is what makes the static cast valid.
static const QWidget *asWidget(const QObject *object)
{
    return object != nullptr && object->isWidgetType() ? static_cast<const QWidget *>(object) : nullptr;
}

// Builds the state that the rule functions work from. It fills in an option that has no flags,
// drops press and hover from a disabled element, and then adds flags for what certain options keep
// in fields of their own, such as a check state or a sort direction. A null option gives no flags.
QStyle::State optionState(const QStyleOption *opt)
{
    if (opt == nullptr)
        return {};
    QStyle::State state = opt->state;
    // An option with no flags at all looks the same as a disabled, inactive one, so the widget is
    // asked instead. If it is disabled as well, State_Enabled stays off and the step below still
    // applies. An option with even one flag is taken as it is.
    if (state == QStyle::State_None) {
        if (const QWidget *widget = asWidget(opt->styleObject)) {
            const bool active = widget->isActiveWindow();
            if (!widget->testAttribute(Qt::WA_Disabled))
                state |= QStyle::State_Enabled;
            if (active)
                state |= QStyle::State_Active;
        }
    }
    // Has to run before the menu branch below, which can add State_MouseOver again. A disabled
    // menu item that is the current one therefore still shows as hovered.
    if (!(state & QStyle::State_Enabled))
        state &= ~(QStyle::State_Sunken | QStyle::State_MouseOver);

    // The branches exclude one another, since an option has a single type. A partly checked item
    // gets State_NoChange and not State_On, so the two can be drawn differently.
    if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(opt)) {
        if (item->checkState == Qt::PartiallyChecked)
            state |= QStyle::State_NoChange;
        else if (item->checkState == Qt::Checked)
            state |= QStyle::State_On;
    } else if (const auto *menu = qstyleoption_cast<const QStyleOptionMenuItem *>(opt)) {
        if (menu->checked)
            state |= QStyle::State_On;
        // A menu's current item shows like a button under the mouse.
        if (opt->state & QStyle::State_Selected) {
            // Reads the option's own flags and moves Selected over to MouseOver, so an item
            // reached with the arrow keys looks the same as one under the pointer.
            state &= ~QStyle::State_Selected;
            state |= QStyle::State_MouseOver;
        }
        // A scroller also takes hover from the widget's own attribute, so it can light up without
        // being the current item of the menu.
        const QWidget *owner = asWidget(opt->styleObject);
        if (menu->menuItemType == QStyleOptionMenuItem::Scroller && owner != nullptr
            && owner->testAttribute(Qt::WA_UnderMouse))
            state |= QStyle::State_MouseOver;
    } else if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(opt)) {
        // The sort direction travels on as an arrow flag, since the metacontrol is given the state
        // and not the option. An unsorted header gets neither flag.
        if (header->sortIndicator == QStyleOptionHeader::SortUp)
            state |= QStyle::State_UpArrow;
        else if (header->sortIndicator == QStyleOptionHeader::SortDown)
            state |= QStyle::State_DownArrow;
    } else if (opt->type == GridHeaderStyleOption::Type && opt->version >= 1) {
        // The condition above has checked the type and the version by hand, and this static cast
        // depends on that check.
        const auto *grid = static_cast<const GridHeaderStyleOption *>(opt);
        if (grid->sortIndicator == QStyleOptionHeader::SortUp)
            state |= QStyle::State_UpArrow;
        else if (grid->sortIndicator == QStyleOptionHeader::SortDown)
            state |= QStyle::State_DownArrow;
    }
    return state;
}

// Picks the object whose class, children and properties the rules look at. Either source may be
// missing, and the result is null when both are, so the rules have to cope with null.
const QObject *paintObject(ElementKind kind, const QStyleOption *opt, const QWidget *widget)
{
    QObject *styleObject = opt != nullptr ? opt->styleObject : nullptr;
    switch (kind) {
    case Primitive:
        // A primitive trusts the widget argument first, while a control trusts the style object
        // first.
        return widget != nullptr ? static_cast<const QObject *>(widget) : styleObject;
    case Control:
        return styleObject != nullptr ? styleObject : static_cast<const QObject *>(widget);
    case ComplexControl:
        // A complex control accepts the style object ahead of the widget only if it is a widget
        // itself. Given a style object that is no widget and a widget argument, the widget wins;
        // the other object is used when no widget was passed.
        if (asWidget(styleObject) != nullptr)
            return styleObject;
        return widget != nullptr ? static_cast<const QObject *>(widget) : styleObject;
    }
    return widget;
}

// Returns the option as its extended form, or null if it is a plain title bar. The extended form
// shares its type number with Qt's own option and is told apart by a version above 100, so the
// version test must come before the cast.
const StyleOptionWindowTitleBar *windowTitleBarOption(const QStyleOption *opt, const QObject *object)
{
    if (opt == nullptr || opt->type != QStyleOption::SO_TitleBar || opt->version <= 100)
        return nullptr;
    // Such popups are treated as plain even when their option is extended, so titleBarRows() gives
    // them none of the additional buttons.
    if (object != nullptr && object->inherits("OfficePopupWindow"))
        return nullptr;
    return static_cast<const StyleOptionWindowTitleBar *>(opt);
}

// Reads the live state of a real button. QStyleOption::initFrom() covers enabled, focus, hover and
// the active window, but not whether the button is held down, so that is added from isDown(). The
// button must not be null; fromButton() checks this before it calls.
QStyle::State buttonState(const QAbstractButton *button)
{
    QStyleOption option;
    option.initFrom(button);
    QStyle::State state = option.state;
    if (button->isDown())
        state |= QStyle::State_Sunken;
    return state;
}

// Describes a button for use as a sub-element. A null button gives a default ChildButton, so
// callers can pass on a failed search as it is.
static ChildButton fromButton(const QAbstractButton *button)
{
    ChildButton child;
    if (button == nullptr)
        return child;
    child.state = buttonState(button);
    // Uses isHidden() and not isVisible(), so a button counts as shown even while its window has
    // not been opened yet. A button with an empty geometry has no room and counts as absent.
    child.visible = !button->geometry().isEmpty() && !button->isHidden();
    return child;
}

// Looks through the direct children only and takes the first button with the given object name.
// With no object or no match it returns a default ChildButton.
ChildButton childButton(const QObject *object, const char *objectName)
{
    if (object == nullptr)
        return {};
    for (const QObject *child : object->children()) {
        const auto *button = qobject_cast<const QAbstractButton *>(child);
        // Both the class and the name have to match, since an object name alone may belong to
        // something that is not a button.
        if (button != nullptr && child->objectName() == QLatin1String(objectName))
            return fromButton(button);
    }
    return {};
}

bool isTransientScrollBar(const QObject *object)
{
    static constexpr char mark[] = "zvl_transient";
    // Also covers a null object, because qobject_cast returns null for it.
    if (qobject_cast<const QScrollBar *>(object) == nullptr)
        return false;
    // A plain scroll bar carries the mark only as a dynamic property: its
    // absence is told without QObject::property()'s search through the
    // declared properties of every class of the bar, which scroll bars
    // would pay on every hint and paint.
    if (object->metaObject() == &QScrollBar::staticMetaObject
        && !object->dynamicPropertyNames().contains(QByteArrayView(mark)))
        return false;
    // Reached by a bar that has the dynamic property, and by every subclass of QScrollBar, which
    // might declare the property in its class. An unset property reads as false, and so does one
    // that was set to false.
    return object->property(mark).toBool();
}

// Adds a sub-element that mirrors a real child button, in both visibility and state. The result
// depends on the children of this one object and not just on its class or option, so byClass is
// cleared.
static void addChildButton(KXMetaControl &control, quint64 sub, const QObject *object, const char *name)
{
    control.byClass = false;
    const ChildButton child = childButton(object, name);
    control.addSubControl(sub, child.visible, child.state);
}

// Shows the focus mark only when the focus is there and the window is in keyboard navigation. A
// button focused by a mouse click has State_HasFocus alone, so its mark is added as hidden.
static void focusRule(KXMetaControl &control)
{
    const bool visible
        = (control.state & QStyle::State_HasFocus) && (control.state & QStyle::State_KeyboardFocusChange);
    control.addSubControl(MC::Focus, visible);
}

// Header and tool box positions: Beginning, Middle, End, then others.
static int featureByPosition(int position)
{
    // A header or tool box with a single section reports position 3, so it ends in the default
    // branch and gets no position feature. View items differ: controlRule() gives a lone item
    // SingleFeature.
    switch (position) {
    case 0: return AtBeginningFeature;
    case 1: return AtMiddleFeature;
    case 2: return AtEndFeature;
    default: return 0;
    }
}

// Tests class names, base classes included, so the widgets named need not be known to this file by
// type. A null object gives false, which lets the rules pass on what paintObject() returned
// without a check.
static bool inheritsAny(const QObject *object, std::initializer_list<const char *> classNames)
{
    if (object == nullptr)
        return false;
    for (const char *name : classNames) {
        if (object->inherits(name))
            return true;
    }
    return false;
}

// Decides who paints the selection of an item view. When whole rows are selected the row primitive
// does it, and otherwise the single item does, so the highlight is not drawn twice. Anything that
// is not an item view gives false.
static bool selectsRows(const QObject *object)
{
    const auto *view = qobject_cast<const QAbstractItemView *>(object);
    return view != nullptr && view->selectionBehavior() == QAbstractItemView::SelectRows;
}

// Completes the control for a primitive. It may replace the element by its ribbon counterpart, and
// this has to happen before candidateNames() runs, since the names are looked up by the final
// element.
static void primitiveRule(KXMetaControl &c, const QStyleOption *opt, const QObject *object)
{
    switch (c.element) {
    case QStyle::PE_FrameStatusBarItem:
        if (inheritsAny(object, {"RibbonStatusBarButton", "RibbonStatusBarSeparator", "RibbonStatusBarGroup"}))
            c.element = int(CommonStyle::PE_RibbonStatusBarItem);
        break;
    case QStyle::PE_FrameWindow:
        if (inheritsAny(object, {"QMdiSubWindow"}))
            c.variant = 4;
        break;
    case QStyle::PE_FrameTabBarBase:
        // The scroll buttons are children of the tab bar and are found by their object names. They
        // are added only for a tab bar option, so a query with another option or with none leaves
        // them alone.
        if (qstyleoption_cast<const QStyleOptionTabBarBase *>(opt) != nullptr) {
            c.animated = true;
            addChildButton(c, MC::Left, object, "ScrollLeftButton");
            addChildButton(c, MC::Right, object, "ScrollRightButton");
        }
        break;
    case QStyle::PE_PanelLineEdit:
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(opt)) {
            // A width of 0 means a line edit without a frame: it gets FlatFeature and a hidden
            // Base. With a width of 1 Base is shown and the feature is left as it was.
            if (frame->lineWidth == 0)
                c.feature = FlatFeature;
            c.addSubControl(MC::Base, frame->lineWidth > 0);
            c.byClass = false;
            // An editor inside a spin box or a combo box gets a focus sub-element that follows
            // State_HasFocus alone. Unlike focusRule(), this does not ask for keyboard navigation,
            // so a mouse click shows it too.
            const QObject *parent = object != nullptr ? object->parent() : nullptr;
            if (qobject_cast<const QAbstractSpinBox *>(parent) || qobject_cast<const QComboBox *>(parent))
                c.addSubControl(MC::Focus, (c.state & QStyle::State_HasFocus) != 0);
        }
        break;
    case QStyle::PE_IndicatorToolBarSeparator:
        c.variant = 2;
        // The option is tested first because a null option has no flags. The missing
        // State_Horizontal would otherwise turn the separator in every query made without an
        // option. Within a combo box the separator is turned whatever the flags say.
        if (opt != nullptr && (inheritsAny(object, {"QComboBox"}) || !(c.state & QStyle::State_Horizontal)))
            c.rotation = 1;
        break;
    case QStyle::PE_PanelItemViewRow:
        if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(opt)) {
            // Any valid position gives the same feature, because the row is painted as one piece.
            // Beginning, middle and end matter only to the items in it, which controlRule()
            // handles.
            if (item->viewItemPosition != QStyleOptionViewItem::Invalid)
                c.feature = SingleFeature;
            c.addSubControl(MC::Alternative, (item->features & QStyleOptionViewItem::Alternate) != 0);
            c.byClass = false;
            // Three things must hold: the view selects whole rows, the decoration is to be
            // highlighted too, and the item is selected. The item's own rule tests for the
            // opposite of the first.
            c.addSubControl(MC::Selection, selectsRows(object) && item->showDecorationSelected
                                               && (c.state & QStyle::State_Selected));
        }
        break;
    case QStyle::PE_PanelMenu:
    case int(CommonStyle::PE_RibbonSystemMenu):
        if (inheritsAny(object, {"RibbonSystemMenu"}))
            c.element = int(CommonStyle::PE_RibbonSystemMenu);
        break;
    case int(CommonStyle::PE_ToolCustomizeButton):
        c.animated = true;
        break;
    default:
        break;
    }
}

// Finds out whether a tab shows a close button and in which state. A real QTabBar is asked for its
// button widget, an extended tab option carries the state itself, and for anything else the button
// is added as hidden.
static void tabCloseRule(KXMetaControl &c, const QStyleOptionTab *tab, const QObject *object)
{
    c.byClass = false;
    if (const auto *bar = qobject_cast<const QTabBar *>(object)) {
        const QAbstractButton *close = nullptr;
        // The button may sit on either side depending on the platform style, so both are tried,
        // the left one first. A widget of another class that an application placed there does not
        // count as a close button.
        for (const auto side : {QTabBar::LeftSide, QTabBar::RightSide}) {
            QWidget *button = bar->tabButton(tab->tabIndex, side);
            if (button != nullptr && button->inherits("CloseButton")) {
                close = qobject_cast<const QAbstractButton *>(button);
                if (close != nullptr)
                    break;
            }
        }
        // If neither side had a close button, the pointer is still null and the default
        // ChildButton is used.
        const ChildButton child = fromButton(close);
        c.addSubControl(MC::Close, child.visible, child.state);
    } else if (tab->version > 100) {
        // The field serves two purposes: 0 means there is no button, and any other value is used
        // directly as the button's state flags.
        const int closeState = static_cast<const StyleOptionTab *>(tab)->closeButtonState;
        c.addSubControl(MC::Close, closeState != 0, QStyle::State(closeState));
    } else {
        c.addSubControl(MC::Close, false);
    }
}

// Completes the control for one menu entry. Qt paints separators, scrollers, submenus and ordinary
// entries as the same element, so the item type decides the parts.
static void menuItemRule(KXMetaControl &c, const QStyleOptionMenuItem *item, const QObject *object)
{
    if (item->menuItemType == QStyleOptionMenuItem::Scroller && qobject_cast<const QAbstractButton *>(object)) {
        if (c.state & QStyle::State_Horizontal)
            c.rotation = 2;
    } else if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        // Picks QtMenuItemSeparator in choiceRows. The text part is set here for separators only,
        // so that a titled section shows its title and a plain line does not keep room for one.
        c.variant = 2;
        c.addSubControl(MC::Text, !item->text.isEmpty());
    }
    c.addSubControl(MC::Default, item->menuItemType == QStyleOptionMenuItem::DefaultItem);
    c.byClass = false;
    // Entries of a combo box's popup can be drawn as menu items. They are known either by the
    // combo box itself being the object or by a property that Qt sets on the style object.
    const bool comboPopup = qobject_cast<const QComboBox *>(object) != nullptr
                            || (item->styleObject != nullptr
                                && item->styleObject->property("_q_isComboBoxPopupItem").toBool());
    // Goes by whether the menu has any checkable item, not by this item, so the texts of all
    // entries in such a menu can line up. Whether the mark is set comes from State_On, which
    // optionState() adds.
    c.addSubControl(MC::CheckIndicator, item->menuHasCheckableItems && !comboPopup);
    // The width is that of the widest icon in the whole menu, so it alone would also show an icon
    // part for entries without an icon. The entry's own icon is therefore tested as well.
    c.addSubControl(MC::Icon, item->maxIconWidth >= 1 && !item->icon.isNull());
    c.addSubControl(MC::MenuArrow, item->menuItemType == QStyleOptionMenuItem::SubMenu);
}

// Shared by the whole header element and its section background. A negative section number stands
// for no real section, so it sets neither the instance nor the animation. An animation that is
// already on is not switched off.
static void headerRule(KXMetaControl &c, const QStyleOptionHeader *header, bool animate)
{
    if (header->section >= 0) {
        c.animated = c.animated || animate;
        c.instance = header->section;
    }
    c.feature = featureByPosition(header->position);
}

// Completes the control for a control element. An option of an unexpected type fails its cast, and
// most cases then add no parts.
static void controlRule(KXMetaControl &c, const QStyleOption *opt, const QObject *object)
{
    switch (c.element) {
    case QStyle::CE_PushButton:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(opt)) {
            c.animated = true;
            if (button->features & QStyleOptionButton::CommandLinkButton)
                c.variant = 15;
            // The default button is tested before the flat one, so a button that is both gets
            // AccentFeature. A command link can have either feature as well, since 15 is stored in
            // the variant.
            if (button->features & QStyleOptionButton::DefaultButton)
                c.feature = AccentFeature;
            else if (button->features & QStyleOptionButton::Flat)
                c.feature = FlatFeature;
            focusRule(c);
            c.addSubControl(MC::Icon, !button->icon.isNull());
            c.addSubControl(MC::MenuArrow, (button->features & QStyleOptionButton::HasMenu) != 0);
            c.byClass = false;
            // Qt's button option says whether a button is checked but not whether it can be, so
            // the widget is asked. Without a button widget the indicator is hidden.
            const auto *abstractButton = qobject_cast<const QAbstractButton *>(object);
            c.addSubControl(MC::CheckIndicator, abstractButton != nullptr && abstractButton->isCheckable());
        }
        break;
    case QStyle::CE_CheckBox:
    case QStyle::CE_RadioButton:
        c.animated = true;
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(opt)) {
            c.addSubControl(MC::CheckIndicator, true);
            c.addSubControl(MC::Content, !button->text.isEmpty());
            focusRule(c);
        }
        break;
    case QStyle::CE_TabBarTab:
    case int(CommonStyle::CE_RibbonTab):
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(opt)) {
            c.animated = true;
            // Keeps the tabs of one bar apart, since they are all painted through the same widget.
            c.instance = tab->tabIndex;
            if (inheritsAny(object, {"RibbonTab"}))
                c.element = int(CommonStyle::CE_RibbonTab);
            // Tabs on the left side get 2 and those on the right get 1. Tabs above or below the
            // page match neither test and keep the rotation they had.
            if (tab->shape == QTabBar::RoundedWest || tab->shape == QTabBar::TriangularWest)
                c.rotation = 2;
            else if (tab->shape == QTabBar::RoundedEast || tab->shape == QTabBar::TriangularEast)
                c.rotation = 1;
            focusRule(c);
            c.addSubControl(MC::Icon, !tab->icon.isNull());
            c.addSubControl(MC::Selection, (c.state & QStyle::State_Selected) != 0);
            tabCloseRule(c, tab, object);
        } else if (opt == nullptr) {
            // Asked without a tab, the close button wants its own size: the
            // close element counts as shown, or a document that hides it at
            // rest would give the button no size and so never show it.
            c.addSubControl(MC::Close, true);
        }
        break;
    case QStyle::CE_ProgressBar:
        if (const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(opt)) {
            // Qt's sign for a busy bar with no known end is a range of 0 to 0. It gets variant 3
            // and so QtProgressBarLite, while a range of 0 to 100 stays with QtProgressBar.
            if (bar->minimum == 0 && bar->maximum == 0)
                c.variant = 3;
            if (!(c.state & QStyle::State_Horizontal))
                c.rotation = 2;
            c.addSubControl(MC::Text, bar->textVisible);
        }
        break;
    case QStyle::CE_MenuItem:
        if (inheritsAny(object, {"RibbonPageSystemPopup"}))
            c.element = int(CommonStyle::CE_RibbonSysMenuItem);
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(opt))
            menuItemRule(c, item, object);
        break;
    case QStyle::CE_MenuScroller:
        // AtEndFeature leads to QtMenuScrollerDown in choiceRows. Without the down arrow flag the
        // scroller is taken as the upper one.
        if (c.state & QStyle::State_DownArrow)
            c.feature = AtEndFeature;
        break;
    case QStyle::CE_Header:
        if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(opt)) {
            headerRule(c, header, true);
            c.addSubControl(MC::Icon, !header->icon.isNull());
            c.addSubControl(MC::Text, true);
            c.addSubControl(MC::SortIndicator, header->sortIndicator != QStyleOptionHeader::None);
        }
        break;
    case QStyle::CE_HeaderSection:
        if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(opt))
            headerRule(c, header, false);
        // This element stands for the section's background alone, yet it shares its component with
        // the whole header. The parts are hidden explicitly, with or without a usable option, so
        // that the content is not painted along with the background.
        c.addSubControl(MC::Icon, false);
        c.addSubControl(MC::Text, false);
        c.addSubControl(MC::MenuButton, false);
        c.addSubControl(MC::SortIndicator, false);
        break;
    case QStyle::CE_ToolBoxTab:
        if (const auto *tab = qstyleoption_cast<const QStyleOptionToolBox *>(opt)) {
            c.animated = true;
            focusRule(c);
            c.addSubControl(MC::Icon, !tab->icon.isNull());
            c.addSubControl(MC::Selection, (c.state & QStyle::State_Selected) != 0);
            c.feature = featureByPosition(tab->position);
        }
        break;
    case QStyle::CE_Splitter:
        // Here it is the horizontal state that turns the element, whereas for the tool bar below
        // it is the lack of that state.
        if (c.state & QStyle::State_Horizontal)
            c.rotation = 1;
        break;
    case QStyle::CE_DockWidgetTitle:
        if (const auto *dock = qstyleoption_cast<const QStyleOptionDockWidget *>(opt)) {
            c.animated = true;
            if (dock->verticalTitleBar)
                c.rotation = 2;
            // A version above 100 marks the extended option, and only then may the cast be made
            // and the extra fields read. A plain option hides both parts.
            if (dock->version > 100) {
                const auto *extended = static_cast<const DockTitleBarStyleOption *>(dock);
                c.addSubControl(MC::Icon, !extended->icon.isNull());
                // One non-zero side is enough to show the part: a size of 0 by 20 counts, and 0 by
                // 0 does not.
                c.addSubControl(MC::More, extended->buttonsSize.width() != 0 || extended->buttonsSize.height() != 0);
            } else {
                c.addSubControl(MC::Icon, false);
                c.addSubControl(MC::More, false);
            }
            c.addSubControl(MC::Grip, dock->movable);
            c.byClass = false;
            // Only the state comes from the child button. Whether Float is shown follows the
            // dock's own floatable flag, so a button that is missing or hidden does not remove the
            // part. Close works in the same way with the closable flag.
            const ChildButton floatButton = childButton(object, "qt_dockwidget_floatbutton");
            c.addSubControl(MC::Float, dock->floatable, floatButton.state);
            const ChildButton closeButton = childButton(object, "qt_dockwidget_closebutton");
            c.addSubControl(MC::Close, dock->closable, closeButton.state);
        }
        break;
    case QStyle::CE_ToolBar:
    case int(CommonStyle::CE_RibbonQuickAccessBar):
        if (inheritsAny(object, {"RibbonQuickAccessBar"}))
            c.element = int(CommonStyle::CE_RibbonQuickAccessBar);
        if (const auto *bar = qstyleoption_cast<const QStyleOptionToolBar *>(opt)) {
            if (!(c.state & QStyle::State_Horizontal))
                c.rotation = 1;
            c.addSubControl(MC::Grip, (bar->features & QStyleOptionToolBar::Movable) != 0);
            // Qt's extension button, which opens the actions that do not fit, is an actual child
            // of the tool bar, so both its visibility and its state are taken from there.
            addChildButton(c, MC::More, object, "qt_toolbar_ext_button");
        } else {
            c.addSubControl(MC::More, false);
            c.addSubControl(MC::Grip, false);
        }
        break;
    case QStyle::CE_ItemViewItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(opt)) {
            // Columns past the 26th share one clone.
            c.instance = qBound(0, item->index.column(), 25);
            // A decoration above or below the text selects the card form, QtListViewItemCard,
            // while one beside the text keeps the ordinary item.
            if (item->decorationPosition == QStyleOptionViewItem::Top
                || item->decorationPosition == QStyleOptionViewItem::Bottom)
                c.variant = 1;
            // An invalid position, as in a view that does not report positions, leaves the feature
            // untouched, so only the plain component name is tried.
            switch (item->viewItemPosition) {
            case QStyleOptionViewItem::Beginning: c.feature = AtBeginningFeature; break;
            case QStyleOptionViewItem::Middle: c.feature = AtMiddleFeature; break;
            case QStyleOptionViewItem::End: c.feature = AtEndFeature; break;
            case QStyleOptionViewItem::OnlyOne: c.feature = SingleFeature; break;
            default: break;
            }
            const auto features = item->features;
            c.addSubControl(MC::CheckIndicator, (features & QStyleOptionViewItem::HasCheckIndicator) != 0);
            c.addSubControl(MC::Icon, (features & QStyleOptionViewItem::HasDecoration) != 0);
            c.addSubControl(MC::Text, (features & QStyleOptionViewItem::HasDisplay) != 0);
            c.addSubControl(MC::Alternative, (features & QStyleOptionViewItem::Alternate) != 0);
            c.byClass = false;
            // The opposite of the row primitive's test: if the view selects whole rows, the row
            // has already painted the selection, and painting it here again would double it.
            c.addSubControl(MC::Selection, item->showDecorationSelected && (c.state & QStyle::State_Selected)
                                               && !selectsRows(object));
            // A default brush means that the model gave no background of its own, so there is
            // nothing to fill.
            c.addSubControl(MC::Background, item->backgroundBrush != QBrush());
        }
        break;
    case QStyle::CE_ShapedFrame: {
        const auto *frame = qobject_cast<const QFrame *>(object);
        // For a QFrame the result depends on the frame shape set on this one object. For any other
        // object the variant follows from the class alone, so byClass can stay on.
        c.byClass = frame == nullptr;
        if (frame != nullptr && frame->frameShape() == QFrame::NoFrame)
            c.feature = FlatFeature;
        c.variant = shapedFrameVariant(object);
        break;
    }
    case int(CommonStyle::CE_RibbonReducedGroup):
        if (opt != nullptr && opt->type == RibbonGroupStyleOption::Type && opt->version >= 1)
            c.animated = true;
        break;
    case int(CommonStyle::CE_ToggleSwitch):
        // The switch's option borrows the type number of Qt's button option and is told apart by a
        // version above 100. An ordinary button option therefore adds nothing here.
        if (opt != nullptr && opt->type == QStyleOption::SO_Button && opt->version > 100) {
            const auto *toggle = static_cast<const ToggleSwitchStyleOption *>(opt);
            if (toggle->textAlignment & Qt::AlignLeft)
                c.feature = TextAlignLeftFeature;
            c.addSubControl(MC::CheckIndicator, true);
            c.addSubControl(MC::Text, (toggle->parts & 4) != 0);
            focusRule(c);
        }
        break;
    default:
        break;
    }
}

// The state of a sub-element standing for one of the option's sub-controls:
// pressed and hovered only while that sub-control is the active one.
static QStyle::State stateBy(const QStyleOptionComplex *opt, QStyle::State s, int subControl)
{
    // If the pointer presses the up arrow of a spin box, Up keeps State_Sunken while Down loses
    // it. Other flags, such as enabled and focus, are kept for both. Without an option no part
    // counts as active.
    if (opt != nullptr && (opt->activeSubControls & subControl))
        return s;
    return s & ~(QStyle::State_Sunken | QStyle::State_MouseOver);
}

// Adds a part that has a sub-control of its own: the caller decides on its visibility, and
// stateBy() on its press and hover.
static void addBy(KXMetaControl &c, const QStyleOptionComplex *opt, quint64 sub, bool visible, int subControl)
{
    c.addSubControl(sub, visible, stateBy(opt, c.state, subControl));
}

// Adds the parts of a title bar. Most buttons need two conditions, namely that the option lists
// the sub-control and that the window flags allow it. The last argument is null for a plain title
// bar, which has fewer parts.
static void titleBarRows(KXMetaControl &c, const QStyleOptionTitleBar *bar, const StyleOptionWindowTitleBar *window)
{
    const QStyle::State s = c.state;
    const auto has = [bar](int sc) { return (bar->subControls & sc) != 0; };
    const Qt::WindowFlags hints = bar->titleBarFlags;
    const int states = bar->titleBarState;
    const bool minimized = states & Qt::WindowMinimized;
    const bool maximized = states & Qt::WindowMaximized;
    // The button brings the window back from either state, and each state needs the hint of the
    // button that led to it. A maximized window whose flags lack the maximize hint therefore gets
    // no restore button, unless it is minimized with the minimize hint.
    const bool restore = has(QStyle::SC_TitleBarNormalButton)
                         && ((minimized && (hints & Qt::WindowMinimizeButtonHint))
                             || (maximized && (hints & Qt::WindowMaximizeButtonHint)));
    const bool extended = window != nullptr;
    if (extended) {
        // When the window's content reaches up into the title bar, the bar must not paint its
        // background over it. A plain title bar has this part hidden in any case.
        c.addSubControl(MC::Background, !window->extendViewIntoTitleBar, s);
    } else {
        c.addSubControl(MC::Background, false);
    }
    addBy(c, bar, MC::Icon, has(QStyle::SC_TitleBarSysMenu) && (hints & Qt::WindowSystemMenuHint),
          QStyle::SC_TitleBarSysMenu);
    addBy(c, bar, MC::Minimize,
          has(QStyle::SC_TitleBarMinButton) && (hints & Qt::WindowMinimizeButtonHint) && !minimized,
          QStyle::SC_TitleBarMinButton);
    // Close depends on the system menu hint, like the icon above, and not on a hint of its own.
    addBy(c, bar, MC::Close, has(QStyle::SC_TitleBarCloseButton) && (hints & Qt::WindowSystemMenuHint),
          QStyle::SC_TitleBarCloseButton);
    const bool maximize
        = has(QStyle::SC_TitleBarMaxButton) && (hints & Qt::WindowMaximizeButtonHint) && !maximized;
    // An extended bar uses one part for both maximize and restore, with State_On for the restore
    // form. A maximized window with both hints gives maximize false and restore true, so Maximize
    // is shown with State_On. A minimized window can have both true, and then the maximize form
    // wins. A plain bar has the two separate parts Maximize and Normal.
    if (extended) {
        QStyle::State maxState = stateBy(bar, s, QStyle::SC_TitleBarMaxButton);
        if (!maximize && restore)
            maxState |= QStyle::State_On;
        c.addSubControl(MC::Maximize, maximize || restore, maxState);
        QStyle::State darkState = stateBy(bar, s, CommonStyle::SC_TitleBarDarkModeButton);
        if (window->darkMode)
            darkState |= QStyle::State_On;
        c.addSubControl(MC::DarkMode, has(CommonStyle::SC_TitleBarDarkModeButton), darkState);
        addBy(c, bar, MC::Back, has(CommonStyle::SC_TitleBarBackButton), CommonStyle::SC_TitleBarBackButton);
        addBy(c, bar, MC::Settings, has(CommonStyle::SC_TitleBarSettingsButton),
              CommonStyle::SC_TitleBarSettingsButton);
    } else {
        addBy(c, bar, MC::Maximize, maximize, QStyle::SC_TitleBarMaxButton);
        addBy(c, bar, MC::Normal, restore, QStyle::SC_TitleBarNormalButton);
    }
    // The two parts share one window flag, so the listed sub-controls decide which of them
    // appears.
    const bool shadeHint = hints & Qt::WindowShadeButtonHint;
    addBy(c, bar, MC::Shade, has(QStyle::SC_TitleBarShadeButton) && shadeHint, QStyle::SC_TitleBarShadeButton);
    addBy(c, bar, MC::Unshade, has(QStyle::SC_TitleBarUnshadeButton) && shadeHint,
          QStyle::SC_TitleBarUnshadeButton);
    addBy(c, bar, MC::Help, has(QStyle::SC_TitleBarContextHelpButton) && (hints & Qt::WindowContextHelpButtonHint),
          QStyle::SC_TitleBarContextHelpButton);
    addBy(c, bar, MC::Text, true, QStyle::SC_TitleBarLabel);
}

// Completes the control for a tool button from its option. The feature may already have been set
// by complexRule() for a large ribbon button, and it stays unless one of the two tests here
// replaces it.
static void toolButtonRule(KXMetaControl &c, const QStyleOptionToolButton *button, const QObject *object)
{
    c.animated = true;
    if (inheritsAny(object, {"DockWidgetTitleButton"}))
        c.feature = FlatFeature;
    else if (button->toolButtonStyle == Qt::ToolButtonTextUnderIcon)
        c.feature = TextUnderIconFeature;
    addBy(c, button, MC::Base, (button->subControls & QStyle::SC_ToolButton) != 0, QStyle::SC_ToolButton);
    // An extended option gets just Base and Icon here. The rules below for text, arrow and menu
    // apply to Qt's own option, so the function ends early.
    if (button->version > 100) {
        c.addSubControl(MC::Icon, !button->icon.isNull());
        return;
    }
    const bool arrow = (button->features & QStyleOptionToolButton::Arrow) != 0;
    const Qt::ToolButtonStyle style = button->toolButtonStyle;
    const bool hasIcon = !button->icon.isNull();
    // An arrow takes the place of icon and text. A button that shows icons only keeps the icon
    // part even if its icon is null, while the styles with text need a real icon. So a null icon
    // with text beside it leaves no gap.
    const bool icon = !arrow
                      && (style == Qt::ToolButtonIconOnly
                          || ((style == Qt::ToolButtonTextBesideIcon || style == Qt::ToolButtonTextUnderIcon)
                              && hasIcon));
    c.addSubControl(MC::Icon, icon);
    const bool text = !arrow && !button->text.isNull()
                      && (style == Qt::ToolButtonTextOnly || style == Qt::ToolButtonTextBesideIcon
                          || style == Qt::ToolButtonTextUnderIcon);
    c.addSubControl(MC::Text, text);
    // A button split in two gets a separate MenuButton with its own press and hover. A menu on an
    // undivided button is shown by the small MenuArrow instead, so the two do not appear together.
    const bool popup = (button->features & QStyleOptionToolButton::MenuButtonPopup) != 0;
    addBy(c, button, MC::MenuButton, popup, QStyle::SC_ToolButtonMenu);
    c.addSubControl(MC::MenuArrow, (button->features & QStyleOptionToolButton::HasMenu) && !popup);
}

// Completes the control for a complex control. Most parts go through addBy(), so that press and
// hover reach only the part under the pointer and not the whole control.
static void complexRule(KXMetaControl &c, const QStyleOption *opt, const QObject *object)
{
    // Needed for the MDI buttons, which have no option class of their own and arrive as a general
    // complex option.
    const auto *complex = qstyleoption_cast<const QStyleOptionComplex *>(opt);
    switch (c.element) {
    case QStyle::CC_SpinBox:
        if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(opt)) {
            c.animated = true;
            addBy(c, spin, MC::Up, (spin->subControls & QStyle::SC_SpinBoxUp) != 0, QStyle::SC_SpinBoxUp);
            addBy(c, spin, MC::Down, (spin->subControls & QStyle::SC_SpinBoxDown) != 0, QStyle::SC_SpinBoxDown);
        }
        break;
    case QStyle::CC_ComboBox:
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(opt)) {
            c.animated = true;
            c.addSubControl(MC::Icon, !combo->currentIcon.isNull());
            addBy(c, combo, MC::Text, (combo->subControls & QStyle::SC_ComboBoxEditField) != 0,
                  QStyle::SC_ComboBoxEditField);
            addBy(c, combo, MC::MenuArrow, (combo->subControls & QStyle::SC_ComboBoxArrow) != 0,
                  QStyle::SC_ComboBoxArrow);
        }
        break;
    case QStyle::CC_ScrollBar:
        if (qobject_cast<const QScrollBar *>(object) != nullptr) {
            c.byClass = false;
            if (isTransientScrollBar(object))
                c.variant = 3;
        }
        c.animated = true;
        if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(opt)) {
            if (slider->orientation == Qt::Horizontal)
                c.rotation = 2;
            // An option that lists no sub-controls is taken as asking for all of them. SC_None
            // thus shows all four parts, while SC_ScrollBarSlider alone shows the slider and hides
            // the other three.
            const int m = slider->subControls == QStyle::SC_None ? int(QStyle::SC_All) : int(slider->subControls);
            addBy(c, slider, MC::Up, slider->subControls == QStyle::SC_None || (m & QStyle::SC_ScrollBarSubLine),
                  QStyle::SC_ScrollBarSubLine);
            addBy(c, slider, MC::Down, (m & QStyle::SC_ScrollBarAddLine) != 0, QStyle::SC_ScrollBarAddLine);
            addBy(c, slider, MC::Groove, (m & QStyle::SC_ScrollBarGroove) != 0, QStyle::SC_ScrollBarGroove);
            addBy(c, slider, MC::Slider, (m & QStyle::SC_ScrollBarSlider) != 0, QStyle::SC_ScrollBarSlider);
        }
        break;
    case QStyle::CC_Slider:
        if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(opt)) {
            c.animated = true;
            // The slider is turned when vertical, but the scroll bar above when horizontal, so the
            // two start from different directions.
            if (slider->orientation == Qt::Vertical)
                c.rotation = 1;
            addBy(c, slider, MC::Slider, true, QStyle::SC_SliderHandle);
            addBy(c, slider, MC::Groove, true, QStyle::SC_SliderGroove);
        }
        break;
    case QStyle::CC_ToolButton:
    case int(CommonStyle::CC_RibbonButton):
    case int(CommonStyle::CC_RibbonSystemButton):
        // The object's class outweighs the element that was asked for, so a ribbon button painted
        // as an ordinary tool button still gets the ribbon's element. This has to come before the
        // next test, which reads the changed element.
        if (inheritsAny(object, {"RibbonButton"}))
            c.element = int(CommonStyle::CC_RibbonButton);
        else if (inheritsAny(object, {"RibbonSystemButton"}))
            c.element = int(CommonStyle::CC_RibbonSystemButton);
        if (c.element == int(CommonStyle::CC_RibbonButton) && object != nullptr) {
            // The size is a property of this one button, so byClass is cleared even if the
            // property turns out to be unset, which counts as not large.
            c.byClass = false;
            if (object->property("largeIcon").toBool())
                c.feature = TextUnderIconFeature;
        }
        if (const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(opt))
            toolButtonRule(c, button, object);
        break;
    case QStyle::CC_TitleBar:
        c.animated = true;
        if (inheritsAny(object, {"QMdiSubWindow"}))
            c.variant = 4;
        // These windows have the title bar part hidden as a whole, so the buttons need no rows and
        // the case ends here.
        if (inheritsAny(object, {"DockWindow", "DockBarWindow"})) {
            c.addSubControl(MC::TitleBar, false);
            break;
        }
        // A plain frame option holds no title bar data, so the buttons and the text are hidden one
        // by one instead of being left for the document to decide.
        if (opt != nullptr && opt->type == QStyleOption::SO_Frame) {
            for (const quint64 sub : {MC::Icon, MC::Minimize, MC::Maximize, MC::Close, MC::Normal, MC::Shade,
                                      MC::Unshade, MC::Help, MC::Text})
                c.addSubControl(sub, false);
        } else if (const auto *bar = qstyleoption_cast<const QStyleOptionTitleBar *>(opt)) {
            titleBarRows(c, bar, windowTitleBarOption(opt, object));
        }
        break;
    case QStyle::CC_GroupBox:
        // The title part surrounds both the check box and the label, so it is shown as soon as one
        // of them is. The icon is hidden because the option has none to show.
        if (const auto *box = qstyleoption_cast<const QStyleOptionGroupBox *>(opt)) {
            const bool check = box->subControls & QStyle::SC_GroupBoxCheckBox;
            const bool label = box->subControls & QStyle::SC_GroupBoxLabel;
            c.addSubControl(MC::CheckIndicator, check);
            c.addSubControl(MC::Icon, false);
            c.addSubControl(MC::Text, label);
            c.addSubControl(MC::Title, check || label);
        }
        break;
    case QStyle::CC_MdiControls:
        if (complex != nullptr) {
            c.animated = true;
            addBy(c, complex, MC::Normal, (complex->subControls & QStyle::SC_MdiNormalButton) != 0,
                  QStyle::SC_MdiNormalButton);
            addBy(c, complex, MC::Minimize, (complex->subControls & QStyle::SC_MdiMinButton) != 0,
                  QStyle::SC_MdiMinButton);
            addBy(c, complex, MC::Close, (complex->subControls & QStyle::SC_MdiCloseButton) != 0,
                  QStyle::SC_MdiCloseButton);
        }
        break;
    case int(CommonStyle::CC_GridHeaderSection):
        if (opt != nullptr && opt->type == GridHeaderStyleOption::Type && opt->version >= 1) {
            const auto *header = static_cast<const GridHeaderStyleOption *>(opt);
            // As in headerRule(), a negative number means no real section, so it gets no instance
            // and no animation.
            if (header->section >= 0) {
                c.animated = true;
                c.instance = header->section;
            }
            if (header->orientation == Qt::Vertical)
                c.rotation = 2;
            c.feature = featureByPosition(header->position);
            c.addSubControl(MC::Icon, !header->icon.isNull());
            c.addSubControl(MC::Text, true);
            c.addSubControl(MC::SortIndicator, header->sortIndicator != QStyleOptionHeader::None);
            addBy(c, header, MC::Filter, (header->subControls & CommonStyle::SC_GridHeaderFilter) != 0,
                  CommonStyle::SC_GridHeaderFilter);
            addBy(c, header, MC::MenuButton, (header->subControls & CommonStyle::SC_GridHeaderMenu) != 0,
                  CommonStyle::SC_GridHeaderMenu);
            addBy(c, header, MC::CheckIndicator,
                  (header->subControls & CommonStyle::SC_GridHeaderCheckIndicator) != 0,
                  CommonStyle::SC_GridHeaderCheckIndicator);
        }
        break;
    default:
        break;
    }
}

// The entry point that turns a style call into a control. The state is computed first because the
// rules read it, and the object is picked once so that they all look at the same one. The element
// in the result can differ from the one passed in, so later steps should use the control's,
// together with the same kind.
KXMetaControl metaControl(ElementKind kind, int element, const QStyleOption *opt, const QWidget *widget)
{
    KXMetaControl control(element, optionState(opt));
    const QObject *object = paintObject(kind, opt, widget);
    switch (kind) {
    case Primitive: primitiveRule(control, opt, object); break;
    case Control: controlRule(control, opt, object); break;
    case ComplexControl: complexRule(control, opt, object); break;
    }
    return control;
}

} // namespace KXElements
