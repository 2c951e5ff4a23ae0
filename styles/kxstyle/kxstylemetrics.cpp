// SPDX-License-Identifier: MIT
// Pixel metrics and style hints measured on the document's components; the
// common style answers for what the document lacks.
#include "kxresourcestring.h"
#include "kxstyle.h"
#include "kxstyle_p.h"

#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qrubberband.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtoolbar.h>

using namespace kx;

namespace
{

// Answers metric and hint queries by looking up the component that fits the widget and option,
// measuring it and converting the result to the widget's resolution. The lookups return an id that
// is null when the document has no such component, and it is tested before any size or margin is
// read. styleHint() settles the fixed hints and the style's own settings, then passes the
// document's hints to kxDesignStyleHint(). The two queries also use each other through proxy():
// the scroll bar overlap asks for the transient hint, and the rubber band mask asks for the frame
// width.
qreal shortSide(const QRectF &rect)
{
    return qMin(rect.width(), rect.height());
}

// A missing element reports (0,0,-1,-1): no size to measure.
bool hasSize(const QRectF &rect)
{
    return rect.width() >= 0 && rect.height() >= 0;
}

bool fuzzyMinusOne(qreal value)
{
    return KXStylePrivate::fuzzyEqual(value, -1.0);
}

} // namespace

bool KXStylePrivate::fuzzyEqual(qreal a, qreal b)
{
    // A relative tolerance is useless next to zero, as the smaller magnitude is then 0 and only
    // exact equality would pass. With the absolute limit, 0 and 1e-13 count as equal.
    if (a == 0 || b == 0)
        return qAbs(a - b) <= 1e-12;
    // The allowed difference grows with the values: 1000 and 1000.0000000001 differ by 1e-10,
    // which scales to about 100 and stays below 1000, so they are equal.
    return qAbs(a - b) * 1e12 <= qMin(qAbs(a), qAbs(b));
}

// Measured values go through px() for the widget, while fixed answers such as 0, 5 or 16 are
// returned unscaled. A case that finds nothing to measure usually breaks out to the common style
// at the end.
int KXStyle::pixelMetric(PixelMetric pm, const QStyleOption *opt, const QWidget *w) const
{
    const KXStylePrivate *d = kxd();
    const KXStyleResource *res = d->resource();
    // These helpers take an int so that both QStyle's elements and CommonStyle's additional ones
    // can be passed. No lookup happens until a case calls one.
    const auto primitive = [&](int element) { return d->getPrimitiveTemplate(w, PrimitiveElement(element), opt); };
    const auto control = [&](int element) { return d->getControlTemplate(w, ControlElement(element), opt); };
    const auto complex = [&](int element) { return d->getComplexControlTemplate(w, ComplexControl(element), opt); };
    const auto px = [&](qreal value) { return d->toQtDpi(value, w); };
    // The measured value, or the common style's when there is nothing to
    // measure.
    const auto width = [&](StyleObjectID id) {
        return id.isNull() ? CommonStyle::pixelMetric(pm, opt, w) : px(d->templateSize(id).width());
    };
    const auto height = [&](StyleObjectID id) {
        return id.isNull() ? CommonStyle::pixelMetric(pm, opt, w) : px(d->templateSize(id).height());
    };
    // Falls back twice: when the component is missing and when it exists but lacks the named
    // element. A rectangle of width 0 still counts as measured and gives px(0). The measure is a
    // plain function pointer, so the lambdas passed for it must not capture anything.
    const auto element = [&](StyleObjectID id, QLatin1String name, qreal (*measure)(const QRectF &)) {
        const QRectF rect = id.isNull() ? QRectF(0, 0, -1, -1) : d->templateElementRect(id, name);
        return hasSize(rect) ? px(measure(rect)) : CommonStyle::pixelMetric(pm, opt, w);
    };
    const auto elementWidth = [](const QRectF &rect) { return rect.width(); };
    const auto elementHeight = [](const QRectF &rect) { return rect.height(); };

    // The cast lets the cases mix QStyle's metrics with CommonStyle's own, such as
    // PM_RibbonTabBarOverlap.
    switch (uint(pm)) {
    case PM_MenuButtonIndicator:
        // Only these two ribbon widgets get room for the indicator from the common style; all
        // others, and a null widget, get 0.
        if (w != nullptr && (w->inherits("RibbonButton") || w->inherits("RibbonGalleryButton")))
            break;
        return 0;
    case PM_DefaultFrameWidth:
        if (qobject_cast<const QComboBox *>(w) != nullptr) {
            // The combo box's popup is framed as the menu's separators.
            QStyleOptionMenuItem item;
            // The caller's option is not used here: the lookup needs a menu item option of
            // separator type, filled from the combo box, to find the separator's component.
            item.initFrom(w);
            item.menuItemType = QStyleOptionMenuItem::Separator;
            const StyleObjectID id = d->getControlTemplate(w, CE_MenuItem, &item);
            if (!id.isNull())
                return px(d->templateSize(id).height());
        }
        break;
    case PM_ScrollBarExtent: return width(complex(CC_ScrollBar));
    case PM_ScrollBarSliderMin:
        // The component only has to exist; its size plays no part in the minimum.
        if (!complex(CC_ScrollBar).isNull())
            return 5;
        break;
    case PM_SliderLength: return element(complex(CC_Slider), ResourceString::Slider, elementWidth);
    // Dock separators and handles share the splitter's component, so all three have the same
    // width.
    case PM_DockWidgetSeparatorExtent:
    case PM_DockWidgetHandleExtent:
    case PM_SplitterWidth: return width(control(CE_Splitter));
    case PM_DockWidgetFrameWidth: {
        const StyleObjectID id = primitive(PE_FrameDockWidget);
        if (!id.isNull())
            return px(d->templateWindowFrameSize(id));
        break;
    }
    // The component lays these parts out itself. Without it the common
    // style's look needs the common style's spacing.
    case PM_TabBarTabOverlap:
    case PM_TabBarTabHSpace:
    case PM_TabBarTabVSpace:
    case PM_TabBarBaseOverlap:
    case PM_TabBarIconSize:
        if (!control(CE_TabBarTab).isNull())
            return 0;
        break;
    case PM_MenuPanelWidth:
        if (!primitive(PE_PanelMenu).isNull())
            return 0;
        break;
    case PM_MenuBarPanelWidth:
        if (!primitive(PE_PanelMenuBar).isNull())
            return 0;
        break;
    case PM_ToolBarItemSpacing:
    case PM_ToolBarItemMargin:
        if (!control(CE_ToolBar).isNull())
            return 0;
        break;
    case PM_ToolTipLabelFrameWidth:
        if (!primitive(PE_PanelTipLabel).isNull())
            return 0;
        break;
    case PM_TitleBarHeight: return element(complex(CC_TitleBar), ResourceString::TitleBar, elementHeight);
    case PM_MenuScrollerHeight: return height(control(CE_MenuScroller));
    case PM_MenuHMargin:
    case PM_MenuVMargin: {
        // Tested before the lookup, so a combo box gets no menu margins even when the document has
        // a menu panel.
        if (qobject_cast<const QComboBox *>(w) != nullptr)
            return 0;
        const StyleObjectID id = primitive(PE_PanelMenu);
        if (id.isNull())
            break;
        const QMarginsF m = res->getContentFrameMargins(id);
        // One metric has to stand for two sides, so it takes their mean: left 2 and right 4 give 3
        // before px().
        return px(pm == PM_MenuHMargin ? (m.left() + m.right()) * 0.5 : (m.top() + m.bottom()) * 0.5);
    }
    case PM_MenuTearoffHeight:
        if (ZvlStyleClass::inherits(w, ZvlStyleClass::PopupMenu))
            return 0;
        break;
    case PM_MenuBarVMargin:
    case PM_MenuBarHMargin: {
        const StyleObjectID id = primitive(PE_PanelMenuBar);
        if (id.isNull())
            break;
        const QMarginsF m = res->getContentFrameMargins(id);
        // Unlike the menu margins, these are not averaged: only the top and left margins count,
        // and the bottom and right ones are ignored.
        return px(pm == PM_MenuBarVMargin ? m.top() : m.left());
    }
    case PM_MdiSubWindowFrameWidth: {
        const StyleObjectID id = complex(CC_TitleBar);
        if (!id.isNull())
            return px(d->templateWindowFrameSize(id));
        break;
    }
    case PM_TabBarScrollButtonWidth:
        if (!primitive(PE_FrameTabBarBase).isNull())
            return 16;
        break;
    case PM_ToolBarFrameWidth:
        if (!control(CE_ToolBar).isNull())
            return -1;
        break;
    case PM_ToolBarHandleExtent: return element(control(CE_ToolBar), ResourceString::Grip, elementWidth);
    case PM_ToolBarExtensionExtent: return element(control(CE_ToolBar), ResourceString::More, elementWidth);
    case PM_ToolBarSeparatorExtent: return width(primitive(PE_IndicatorToolBarSeparator));
    case PM_ToolBarIconSize:
    case PM_ButtonIconSize:
    // The shorter side is taken so that a square icon fits the element: an element of 16x20 gives
    // 16.
    case PM_TitleBarButtonIconSize: return element(complex(CC_ToolButton), ResourceString::IconElement, shortSide);
    case PM_SmallIconSize:
    case PM_LargeIconSize:
        if (ZvlStyleClass::inherits(w, ZvlStyleClass::RibbonButton))
            return element(complex(pm == PM_SmallIconSize ? int(CC_ToolButton) : int(CommonStyle::CC_RibbonButton)),
                           ResourceString::IconElement, shortSide);
        break;
    case PM_DockWidgetTitleMargin:
        if (!control(CE_DockWidgetTitle).isNull())
            return 0;
        break;
    case PM_DockWidgetTitleBarButtonMargin: {
        const StyleObjectID id = control(CE_DockWidgetTitle);
        // Half the title's height: a title 24 high gives 12 before px().
        if (!id.isNull())
            return px(d->templateSize(id).height() * 0.5);
        break;
    }
    case PM_LayoutLeftMargin:
    case PM_LayoutTopMargin:
    case PM_LayoutRightMargin:
    case PM_LayoutBottomMargin: {
        // The tool bar is tested first, then the ribbon bar; any other widget is measured on the
        // shaped frame.
        const StyleObjectID id = qobject_cast<const QToolBar *>(w) != nullptr ? control(CE_ToolBar)
                                 : ZvlStyleClass::inherits(w, ZvlStyleClass::RibbonBar)
                                     ? primitive(CommonStyle::PE_RibbonBarFrame)
                                     : control(CE_ShapedFrame);
        // Without a frame component a layout sits on the widget's edges.
        if (id.isNull())
            return 0;
        const QMarginsF m = res->getContentFrameMargins(id);
        // Only four margins of -1 together mean that the component gives none. If just one side is
        // -1, the margins are used as they are.
        if (fuzzyMinusOne(m.left()) && fuzzyMinusOne(m.top()) && fuzzyMinusOne(m.right())
            && fuzzyMinusOne(m.bottom()))
            break;
        return px(pm == PM_LayoutLeftMargin  ? m.left()
                  : pm == PM_LayoutTopMargin ? m.top()
                  : pm == PM_LayoutRightMargin ? m.right()
                                               : m.bottom());
    }
    // Both spacings are settings of the style, not measurements, so they skip px().
    case PM_LayoutHorizontalSpacing: return int(d->m_layoutHorizontalSpacing);
    case PM_LayoutVerticalSpacing: return int(d->m_layoutVerticalSpacing);
    // The size is read from the rectangle of the tab's left button, which keeps metric and layout
    // in step. That rectangle must not be computed from this metric, or the two calls would
    // recurse without end.
    case PM_TabCloseIndicatorWidth: return subElementRect(SE_TabBarTabLeftButton, opt, w).width();
    case PM_TabCloseIndicatorHeight: return subElementRect(SE_TabBarTabLeftButton, opt, w).height();
    case PM_ScrollView_ScrollBarOverlap:
        // A solid scroll bar takes its own space and overlaps nothing; a transient one lies over
        // the contents by its full extent. Both questions go through proxy(), so a style wrapped
        // around this one can change the answers.
        if (proxy()->styleHint(SH_ScrollBar_Transient, opt, w) == 0)
            return 0;
        return proxy()->pixelMetric(PM_ScrollBarExtent, opt, w);
    case PM_TreeViewIndentation: return width(primitive(PE_IndicatorBranch));
    case PM_HeaderDefaultSectionSizeHorizontal: return width(control(CE_Header));
    case PM_HeaderDefaultSectionSizeVertical: return height(control(CE_Header));
    case CommonStyle::PM_RibbonTabBarOverlap: {
        const StyleObjectID id = control(CommonStyle::CE_RibbonTabBar);
        if (!id.isNull())
            return px(res->getContentFrameMargins(id).bottom());
        break;
    }
    default: break;
    }
    // Reached by the metrics not handled above and by each case that broke out for want of a
    // component.
    return CommonStyle::pixelMetric(pm, opt, w);
}

namespace
{
// The hints that depend on the document's components; the common style's
// answer where it has none.
Q_NEVER_INLINE int kxDesignStyleHint(const KXStyle *q, const KXStylePrivate *d, QStyle::StyleHint sh,
                                     const QStyleOption *opt, const QWidget *w, QStyleHintReturn *returnData)
{
    const KXStyleResource *res = d->resource();
    // Null when the caller passed no return data or data of another type, so each use below is
    // preceded by a test.
    auto *variant = qstyleoption_cast<QStyleHintReturnVariant *>(returnData);
    switch (uint(sh)) {
    case QStyle::SH_Table_GridLineColor:
        if (KXStylePrivate::isViewItemOption(opt)) {
            // The item's border colour comes first and the row panel's second. An invalid colour
            // moves the search on, and when both are invalid the common style decides.
            QColor color =
                res->getColor(d->getControlTemplate(w, QStyle::CE_ItemViewItem, opt), ResourceString::Border);
            if (!color.isValid())
                color =
                    res->getColor(d->getPrimitiveTemplate(w, QStyle::PE_PanelItemViewRow, opt), ResourceString::Border);
            if (color.isValid())
                return int(color.rgba());
        }
        break;
    case QStyle::SH_RubberBand_Mask: {
        const auto *band = qstyleoption_cast<const QStyleOptionRubberBand *>(opt);
        // Line-shaped bands need no mask. The test also ensures that opt is not null where its
        // rectangle is read below.
        if (band == nullptr || band->shape != QRubberBand::Rectangle)
            return 0;
        if (auto *mask = qstyleoption_cast<QStyleHintReturnMask *>(returnData)) {
            // A frame three frame widths thick.
            const int frame = 3 * q->proxy()->pixelMetric(QStyle::PM_DefaultFrameWidth, opt, w);
            // With a frame width of 1 the border is 3 thick, so a band of 100x50 loses an inner
            // 94x44. A band too small for a hole, such as 5x5, leaves the inner region empty and
            // stays whole.
            mask->region = QRegion(opt->rect) - QRegion(opt->rect.adjusted(frame, frame, -frame, -frame));
        }
        return 1;
    }
    // As the metrics: the common style's look keeps the common style's
    // behaviour where the document has no component.
    case QStyle::SH_ItemView_ShowDecorationSelected:
        // Either component is enough, whether the document draws the single item or the whole row.
        if (!d->getControlTemplate(w, QStyle::CE_ItemViewItem, opt).isNull()
            || !d->getPrimitiveTemplate(w, QStyle::PE_PanelItemViewRow, opt).isNull())
            return 1;
        break;
    case QStyle::SH_TabBar_ElideMode:
        if (!d->getControlTemplate(w, QStyle::CE_TabBarTab, opt).isNull())
            return Qt::ElideNone;
        break;
    case QStyle::SH_TabBar_CloseButtonPosition:
        if (!d->getControlTemplate(w, QStyle::CE_TabBarTab, opt).isNull())
            return 1;
        break;
    case QStyle::SH_ScrollBar_Transient:
        if (d->getComplexControlTemplate(w, QStyle::CC_ScrollBar, opt).isNull())
            break;
        // A null widget cannot be checked for transience, so it counts as solid.
        return w != nullptr && KXElements::isTransientScrollBar(w) ? 1 : 0;
    case CommonStyle::SH_TitleBar_FrameWidth: {
        const StyleObjectID id = d->getComplexControlTemplate(w, QStyle::CC_TitleBar, opt);
        if (id.isNull())
            break;
        // The value travels only in a variant; without one the caller falls
        // back to the pixel metrics.
        if (variant == nullptr)
            return 0;
        variant->variant = d->toQtDpiF(d->templateWindowFrameSize(id), w);
        return 1;
    }
    case CommonStyle::SH_TitleBar_Height: {
        // A floating docking window's title is as thin as its frame.
        if (ZvlStyleClass::inheritsAny(
                w, ZvlStyleClass::bit(ZvlStyleClass::DockWindow) | ZvlStyleClass::bit(ZvlStyleClass::DockBarWindow)))
            return q->styleHint(QStyle::StyleHint(CommonStyle::SH_TitleBar_FrameWidth), opt, w, returnData);
        const StyleObjectID id = d->getComplexControlTemplate(w, QStyle::CC_TitleBar, opt);
        if (id.isNull())
            break;
        if (variant == nullptr)
            return 0;
        variant->variant = d->toQtDpiF(d->templateElementRect(id, ResourceString::TitleBar).height(), w);
        return 1;
    }
    case CommonStyle::SH_WindowHasNativeBorder:
        // Without a variant this hint goes to the common style, whereas the two title bar hints
        // above return 0.
        if (variant == nullptr)
            break;
        // The native border stays exactly when the design has no title bar.
        variant->variant = d->getComplexControlTemplate(w, QStyle::CC_TitleBar, opt).isNull();
        // Tells that the variant was filled, not that there is a native border; the answer itself
        // is the bool in the variant.
        return 1;
    default: break;
    }
    // The qualified name bypasses virtual dispatch. A plain q->styleHint() would come back here
    // with the same hint and never end.
    return q->CommonStyle::styleHint(sh, opt, w, returnData);
}
} // namespace

int KXStyle::styleHint(StyleHint sh, const QStyleOption *opt, const QWidget *w, QStyleHintReturn *returnData) const
{
    // Most hints are fixed or the common style's: they are answered here,
    // and only those that depend on the document go on to kxDesignStyleHint.
    const KXStylePrivate *d = kxd();
    switch (uint(sh)) {
    case SH_MainWindow_SpaceBelowMenuBar:
    case SH_Widget_ShareActivation:
    case SH_WindowFrame_Mask:
    case SH_ToolTip_Mask:
    case SH_Menu_Mask:
    case SH_DockWidget_ButtonsHaveFrame: return 0;
    case SH_Menu_MouseTracking:
    case SH_MenuBar_MouseTracking:
    case SH_TitleBar_NoBorder:
    case SH_TitleBar_AutoRaise:
    case SH_Splitter_OpaqueResize:
    case CommonStyle::SH_RibbonStyledFrame:
    case CommonStyle::SH_RibbonBackstageHideTabs: return 1;
    case SH_ToolTipLabel_Opacity: return 255;
    case SH_ToolButtonStyle: return d->m_toolButtonStyle;
    case SH_ComboBox_ListMouseTracking:
    // One setting drives both the popup and its mouse tracking.
    case SH_ComboBox_Popup: return d->m_comboBoxPopup ? 1 : 0;
    case SH_Menu_Scrollable:
        // The widget class overrides the setting: these popup menus never scroll.
        if (ZvlStyleClass::inherits(w, ZvlStyleClass::PopupMenu))
            return 0;
        return d->m_menuScrollable ? 1 : 0;
    case SH_Table_GridLineColor:
        // Only a view item's option leads to a component's border colour;
        // the frequent calls without one go straight on.
        if (!KXStylePrivate::isViewItemOption(opt))
            break;
        return kxDesignStyleHint(this, d, sh, opt, w, returnData);
    // A hint handled in kxDesignStyleHint() must also be listed here, or it falls to the common
    // style and its case there is never reached.
    case SH_RubberBand_Mask:
    case SH_ItemView_ShowDecorationSelected:
    case SH_TabBar_ElideMode:
    case SH_TabBar_CloseButtonPosition:
    case SH_ScrollBar_Transient:
    case CommonStyle::SH_TitleBar_FrameWidth:
    case CommonStyle::SH_TitleBar_Height:
    case CommonStyle::SH_WindowHasNativeBorder: return kxDesignStyleHint(this, d, sh, opt, w, returnData);
    default: break;
    }
    return CommonStyle::styleHint(sh, opt, w, returnData);
}
