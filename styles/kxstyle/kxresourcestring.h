// SPDX-License-Identifier: MIT
#ifndef KXRESOURCESTRING_H
#define KXRESOURCESTRING_H

#include <ZarvelStyle/zarvelstyle_global.h>

#include <QtCore/qlatin1stringview.h>

// The names by which a design document styles widgets: component names,
// feature suffixes and the element names inside components. Documents are
// written against these texts, so they never change.
class ZARVEL_STYLE_EXPORT ResourceString
{
public:
    // Components of the suite's own widgets.
    static constexpr QLatin1String ZarvelGridHeaderSection{"Zarvel / GridHeaderSection"};
    // The view does not own its characters; it points at the literal, which lives as long as the
    // program.
    static constexpr QLatin1String ZarvelRibbonGroupReduced{"Zarvel / RibbonGroupReduced"};
    static constexpr QLatin1String ZarvelRibbonGroup{"Zarvel / RibbonGroup"};
    static constexpr QLatin1String ZarvelRibbonKeyTip{"Zarvel / RibbonKeyTip"};
    static constexpr QLatin1String ZarvelRibbonSystemMenu{"Zarvel / RibbonSystemMenu"};
    static constexpr QLatin1String ZarvelRibbonStatusBarItem{"Zarvel / RibbonStatusBarItem"};
    static constexpr QLatin1String ZarvelRibbonSystemButton{"Zarvel / RibbonSystemButton"};
    static constexpr QLatin1String ZarvelRibbonQuickAccessBar{"Zarvel / RibbonQuickAccessBar"};
    static constexpr QLatin1String ZarvelRibbonContextualTab{"Zarvel / RibbonContextualTab"};
    // A tab can end up with this component instead of "Qt / Tab", as the element's rule may
    // replace a tab by a ribbon tab.
    static constexpr QLatin1String ZarvelRibbonTab{"Zarvel / RibbonTab"};
    static constexpr QLatin1String ZarvelRibbonTabBar{"Zarvel / RibbonTabBar"};
    static constexpr QLatin1String ZarvelRibbonBarFrame{"Zarvel / RibbonBarFrame"};
    static constexpr QLatin1String ZarvelRibbonBarArea{"Zarvel / RibbonBarArea"};
    static constexpr QLatin1String ZarvelRibbonButton{"Zarvel / RibbonButton"};
    static constexpr QLatin1String ZarvelToolCustomizeButton{"Zarvel / ToolCustomizeButton"};
    // The spaces around the slash belong to the name. KXMetaControl::setState() compares complete
    // names, ignoring only case, so a changed space would break the match with a nested component.
    static constexpr QLatin1String ZarvelToggleSwitch{"Zarvel / ToggleSwitch"};

    // Components of Qt's widgets.
    static constexpr QLatin1String QtSizeGrip{"Qt / SizeGrip"};
    static constexpr QLatin1String QtToolTip{"Qt / ToolTip"};
    static constexpr QLatin1String QtRubberBand{"Qt / RubberBand"};
    static constexpr QLatin1String QtTreeBranch{"Qt / TreeBranch"};
    // The hyphenated ending is part of the base name, not a feature: setState() cuts at "[" only,
    // so it looks for a nested "Qt / ProgressBar-Lite", not "Qt / ProgressBar".
    static constexpr QLatin1String QtProgressBarLite{"Qt / ProgressBar-Lite"};
    static constexpr QLatin1String QtProgressBar{"Qt / ProgressBar"};
    static constexpr QLatin1String QtSlider{"Qt / Slider"};
    static constexpr QLatin1String QtSplitter{"Qt / Splitter"};
    static constexpr QLatin1String QtStatusBarItem{"Qt / StatusBarItem"};
    static constexpr QLatin1String QtStatusBar{"Qt / StatusBar"};
    static constexpr QLatin1String QtSpinBox{"Qt / SpinBox"};
    static constexpr QLatin1String QtLineEdit{"Qt / LineEdit"};
    static constexpr QLatin1String QtComboBox{"Qt / ComboBox"};
    static constexpr QLatin1String QtGroupBox{"Qt / GroupBox"};
    static constexpr QLatin1String QtToolBoxItem{"Qt / ToolBoxItem"};
    static constexpr QLatin1String QtToolBox{"Qt / ToolBox"};
    static constexpr QLatin1String QtHeaderSection{"Qt / HeaderSection"};
    // Spelled without a hyphen, unlike names such as "Qt / Window-MDI"; the text counts, not the
    // pattern of its neighbours.
    static constexpr QLatin1String QtStackedPanel{"Qt / StackedPanel"};
    static constexpr QLatin1String QtHeaderView{"Qt / HeaderView"};
    static constexpr QLatin1String QtListView{"Qt / ListView"};
    static constexpr QLatin1String QtTableView{"Qt / TableView"};
    static constexpr QLatin1String QtScrollArea{"Qt / ScrollArea"};
    static constexpr QLatin1String QtLabel{"Qt / Label"};
    static constexpr QLatin1String QtDialog{"Qt / Dialog"};
    static constexpr QLatin1String QtStyledPanel{"Qt / StyledPanel"};
    static constexpr QLatin1String QtPanel{"Qt / Panel"};
    static constexpr QLatin1String QtTabPanel{"Qt / TabPanel"};
    // Also the beginning of "Qt / TabBar" and "Qt / TabPanel". Compare whole names, as setState()
    // does, since a prefix test would mix the three up.
    static constexpr QLatin1String QtTab{"Qt / Tab"};
    static constexpr QLatin1String QtTabBar{"Qt / TabBar"};
    // A component name of its own; cutting it at the hyphen would give the name of the button.
    static constexpr QLatin1String QtToolButtonSeparator{"Qt / ToolButton-Separator"};
    static constexpr QLatin1String QtToolButton{"Qt / ToolButton"};
    static constexpr QLatin1String QtToolBar{"Qt / ToolBar"};
    static constexpr QLatin1String QtMenuBarItem{"Qt / MenuBarItem"};
    static constexpr QLatin1String QtMenuBar{"Qt / MenuBar"};
    static constexpr QLatin1String QtMenuItemSeparator{"Qt / MenuItem-Separator"};
    static constexpr QLatin1String QtMenuItem{"Qt / MenuItem"};
    static constexpr QLatin1String QtMenuScrollerDown{"Qt / MenuScrollerDown"};
    static constexpr QLatin1String QtMenuScrollerUp{"Qt / MenuScrollerUp"};
    static constexpr QLatin1String QtMenu{"Qt / Menu"};
    static constexpr QLatin1String QtDockWidgetFrame{"Qt / DockWidgetFrame"};
    static constexpr QLatin1String QtDockWidgetTitleBar{"Qt / DockWidgetTitleBar"};
    static constexpr QLatin1String QtScrollBarLite{"Qt / ScrollBar-Lite"};
    static constexpr QLatin1String QtScrollBar{"Qt / ScrollBar"};
    static constexpr QLatin1String QtMDIControls{"Qt / MDIControls"};
    // The text puts the words in another order than the identifier, so one can't be derived from
    // the other.
    static constexpr QLatin1String QtWindowMDI{"Qt / Window-MDI"};
    static constexpr QLatin1String QtMainWindow{"Qt / MainWindow"};
    static constexpr QLatin1String QtListViewRow{"Qt / ListViewRow"};
    // Differs from "Qt / ListViewItem" by its ending alone, and setState() treats the two as
    // unrelated base names.
    static constexpr QLatin1String QtListViewItemCard{"Qt / ListViewItem-Card"};
    static constexpr QLatin1String QtListViewItem{"Qt / ListViewItem"};
    static constexpr QLatin1String QtCheckBox{"Qt / CheckBox"};
    static constexpr QLatin1String QtRadioButton{"Qt / RadioButton"};
    static constexpr QLatin1String QtCommandButton{"Qt / CommandButton"};
    // With the flat feature the name is "Qt / PushButton[:flat]". setState() strips the suffix
    // again to find a "Qt / PushButton" nested in the active state.
    static constexpr QLatin1String QtPushButton{"Qt / PushButton"};

    // Suffixes of a component's name for one feature of the element.
    static constexpr QLatin1String LinkFeature{"[:link]"};
    // This is the text; KXElements::AccentFeature, with the value 2, is the number that selects
    // it. The two share a name but live in different scopes.
    static constexpr QLatin1String AccentFeature{"[:accent]"};
    // The opening bracket marks where the base name ends. A suffix without it would stay in the
    // base name that setState() computes, and the nested component would not be found.
    static constexpr QLatin1String FlatFeature{"[:flat]"};
    static constexpr QLatin1String TextUnderIconFeature{"[:text-under-icon]"};
    static constexpr QLatin1String TextAlignLeftFeature{"[:text-align-left]"};
    // Text and identifier differ here: KXElements::AtBeginningFeature, 32, goes with "[:first]".
    static constexpr QLatin1String AtBeginningFeature{"[:first]"};
    static constexpr QLatin1String AtMiddleFeature{"[:middle]"};
    // As with the beginning, the text says "last" where the identifier says "end".
    static constexpr QLatin1String AtEndFeature{"[:last]"};
    static constexpr QLatin1String SingleFeature{"[:single]"};

    // Elements inside a component. Those without a colon are shown, hidden
    // and put into states; those with one receive content or geometry.
    static constexpr QLatin1String Border{"[Border]"};
    // Has no bit in KXMetaControl::SubControl, so setSubControl() can't address it by number; the
    // same holds for "[Border]" and "[Progress]".
    static constexpr QLatin1String ContentFrame{"[ContentFrame]"};
    static constexpr QLatin1String More{"[More]"};
    static constexpr QLatin1String Alternative{"[Alternative]"};
    static constexpr QLatin1String Selection{"[Selection]"};
    // Spelled a second time in the name table of kxmetacontrol.cpp, at bit 9. Both copies have to
    // agree, or the two places would look for different elements.
    static constexpr QLatin1String MenuButton{"[MenuButton]"};
    static constexpr QLatin1String SortIndicator{"[SortIndicator]"};
    static constexpr QLatin1String CheckIndicator{"[CheckIndicator]"};
    static constexpr QLatin1String Progress{"[Progress]"};
    static constexpr QLatin1String Slider{"[Slider]"};
    static constexpr QLatin1String Groove{"[Groove]"};
    // The matching sub-control is KXMetaControl::Right, 0x2000, without the word "Button"; the
    // left, up and down names follow the same pattern.
    static constexpr QLatin1String RightButton{"[Right]"};
    static constexpr QLatin1String LeftButton{"[Left]"};
    static constexpr QLatin1String DownButton{"[Down]"};
    static constexpr QLatin1String UpButton{"[Up]"};
    static constexpr QLatin1String Grip{"[Grip]"};
    static constexpr QLatin1String Float{"[Float]"};
    static constexpr QLatin1String Help{"[Help]"};
    static constexpr QLatin1String Unshade{"[Unshade]"};
    static constexpr QLatin1String Shade{"[Shade]"};
    static constexpr QLatin1String Close{"[Close]"};
    // setSubControl() looks elements up without regard to case, while the keywords in state names
    // are matched with it.
    static constexpr QLatin1String Normal{"[Normal]"};
    static constexpr QLatin1String Maximize{"[Maximize]"};
    static constexpr QLatin1String Minimize{"[Minimize]"};
    static constexpr QLatin1String Settings{"[Settings]"};
    static constexpr QLatin1String DarkMode{"[DarkMode]"};
    static constexpr QLatin1String Back{"[Back]"};
    static constexpr QLatin1String Text{"[Text]"};
    // Belongs to the last bit of the sub-controls, 0x400000000, which needs the 64-bit type; a
    // 32-bit mask would lose it.
    static constexpr QLatin1String TitleBar{"[TitleBar]"};
    static constexpr QLatin1String Title{"[Title]"};
    static constexpr QLatin1String Icon{"[Icon]"};
    static constexpr QLatin1String Filter{"[Filter]"};
    static constexpr QLatin1String Focus{"[Focus]"};
    // An element name, unrelated to the "Default" keyword that getStateIndex() looks for in the
    // names of states.
    static constexpr QLatin1String Default{"[Default]"};
    static constexpr QLatin1String Base{"[Base]"};
    static constexpr QLatin1String Background{"[Background]"};
    static constexpr QLatin1String MenuArrow{"[MenuArrow]"};
    // Bit 33 of the sub-controls, and a different element from "[ContentFrame]", which has no bit.
    static constexpr QLatin1String Content{"[Content]"};
    static constexpr QLatin1String CustomButtonsElement{"[:customButtons]"};
    static constexpr QLatin1String FrameElement{"[:frame]"};
    // Not interchangeable with "[Icon]": the colon makes it another name, and only the form
    // without it is in the sub-control table.
    static constexpr QLatin1String IconElement{"[:icon]"};
    static constexpr QLatin1String DescriptionElement{"[:description]"};
    // The counterpart of "[Text]" in the same way: setSubControl() with KXMetaControl::Text
    // searches for "[Text]" and does not ask for this one.
    static constexpr QLatin1String TextElement{"[:text]"};
};

#endif // KXRESOURCESTRING_H
