// SPDX-License-Identifier: MIT
// Rectangles of widget parts and preferred sizes as the document's
// components lay them out; the common style answers for what it lacks.
#include "kxresourcestring.h"
#include "kxstyle.h"
#include "kxstyle_p.h"

#include <ZarvelBase/styleoption.h>

#include <QtWidgets/qcommonstyle.h>
#include <QtWidgets/qstyleoption.h>

using namespace kx;

namespace
{

// Turns the layout of the document's components into the rectangles and sizes that widgets ask
// for. subElementRect() and subControlRect() translate Qt's part into a measure or an element
// name, read its rectangle from the component fitted to the option, and place it through
// elementToWidgetRect(). sizeFromContents() works the other way, from a text or contents size to
// the size of the component around it. A null component hands the call to the common style. The
// marker below, at 0,0 with size -1 x -1, stands for a part without a rectangle.
const QRectF elementMarker(0, 0, -1, -1);

// Tells "no such part" from a part that is merely empty: a rectangle of 0,0 with size 0 x 0 is not
// the marker and counts as an answer.
bool isMarkerRect(const QRectF &rect)
{
    // The position needs an absolute tolerance because qFuzzyCompare() is relative and hardly ever
    // matches against zero; for the size, compared with -1, it works.
    return qAbs(rect.x()) <= 1e-12 && qAbs(rect.y()) <= 1e-12 && qFuzzyCompare(rect.width(), -1.0)
           && qFuzzyCompare(rect.height(), -1.0);
}

// sizeFromContents() starts with this size and keeps it until a text is measured. A size of 0 x 0
// is therefore a real measurement and does not bring the contents size back.
bool isMarkerSize(const QSizeF &size)
{
    return qFuzzyCompare(size.width(), -1.0) && qFuzzyCompare(size.height(), -1.0);
}

// How a sub-element's rectangle is taken from its component.
enum Measure
{
    // Sends the sub-element to the common style before a component is looked up.
    NoMeasure,
    ContentRect,
    FocusRect,
    IndicatorRect,
    ClickRect,
    ContentFrame,
    // The one measure that reads SubElementRow::name.
    NamedElement
};

// Says which component answers for a sub-element and what to read from it. The defaults matter: an
// empty row has NoMeasure, which is how subElementRow() reports a sub-element that the document
// does not lay out.
struct SubElementRow
{
    KXElements::ElementKind kind = KXElements::Control;
    int element = -1;
    Measure measure = NoMeasure;
    QLatin1String name;
};

// se is a plain int because CommonStyle adds sub-elements to those of QStyle. opt may be null; it
// is read just to recognise command link buttons.
SubElementRow subElementRow(int se, const QStyleOption *opt)
{
    using RS = ResourceString;
    const auto row = [](KXElements::ElementKind kind, int element, Measure measure,
                        QLatin1String name = QLatin1String()) { return SubElementRow{kind, element, measure, name}; };
    const KXElements::ElementKind C = KXElements::Control, P = KXElements::Primitive;
    // The four rectangles of a check-like button, in sub-element order.
    const auto checkLike = [&](int element, int offset) {
        // The index is the offset given by the cases below and has to stay within 0 to 3.
        // SE_CheckBoxFocusRect passes 2 and so gets FocusRect of the CE_CheckBox component.
        static const Measure measures[] = {IndicatorRect, ContentRect, FocusRect, ClickRect};
        return row(C, element, measures[offset]);
    };
    // Labels from QStyle and CommonStyle share this switch. As uint it can also hold values of
    // Qt's custom range, which would be negative as int.
    switch (uint(se)) {
    case QStyle::SE_PushButtonContents:
    case QStyle::SE_PushButtonFocusRect:
        // A command link button lays itself out.
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(opt);
            button != nullptr && (button->features & QStyleOptionButton::CommandLinkButton))
            return {};
        return row(C, QStyle::CE_PushButton, se == QStyle::SE_PushButtonContents ? ContentRect : FocusRect);
    case QStyle::SE_CheckBoxIndicator: return checkLike(QStyle::CE_CheckBox, 0);
    case QStyle::SE_CheckBoxContents: return checkLike(QStyle::CE_CheckBox, 1);
    case QStyle::SE_CheckBoxFocusRect: return checkLike(QStyle::CE_CheckBox, 2);
    case QStyle::SE_CheckBoxClickRect: return checkLike(QStyle::CE_CheckBox, 3);
    case QStyle::SE_RadioButtonIndicator: return checkLike(QStyle::CE_RadioButton, 0);
    case QStyle::SE_RadioButtonContents: return checkLike(QStyle::CE_RadioButton, 1);
    case QStyle::SE_RadioButtonFocusRect: return checkLike(QStyle::CE_RadioButton, 2);
    case QStyle::SE_RadioButtonClickRect: return checkLike(QStyle::CE_RadioButton, 3);
    case CommonStyle::SE_ToggleSwitchIndicator: return checkLike(CommonStyle::CE_ToggleSwitch, 0);
    case CommonStyle::SE_ToggleSwitchContents: return checkLike(CommonStyle::CE_ToggleSwitch, 1);
    case CommonStyle::SE_ToggleSwitchFocusRect: return checkLike(CommonStyle::CE_ToggleSwitch, 2);
    case CommonStyle::SE_ToggleSwitchClickRect: return checkLike(CommonStyle::CE_ToggleSwitch, 3);
    case QStyle::SE_ItemViewItemCheckIndicator: return row(C, QStyle::CE_ItemViewItem, IndicatorRect);
    case QStyle::SE_ItemViewItemDecoration: return row(C, QStyle::CE_ItemViewItem, NamedElement, RS::Icon);
    case QStyle::SE_ItemViewItemText: return row(C, QStyle::CE_ItemViewItem, NamedElement, RS::Text);
    case QStyle::SE_LineEditContents: return row(P, QStyle::PE_PanelLineEdit, NamedElement, RS::Text);
    case QStyle::SE_DockWidgetCloseButton: return row(C, QStyle::CE_DockWidgetTitle, NamedElement, RS::Close);
    case QStyle::SE_DockWidgetFloatButton: return row(C, QStyle::CE_DockWidgetTitle, NamedElement, RS::Float);
    case QStyle::SE_DockWidgetTitleBarText: return row(C, QStyle::CE_DockWidgetTitle, NamedElement, RS::Title);
    case CommonStyle::SE_DockWidgetCustomButtonsRect:
        return row(C, QStyle::CE_DockWidgetTitle, NamedElement, RS::CustomButtonsElement);
    // Both sides ask for the same element, so its place in the component decides the rectangle,
    // not the side that was asked for.
    case QStyle::SE_TabBarTabLeftButton:
    case QStyle::SE_TabBarTabRightButton: return row(C, QStyle::CE_TabBarTab, NamedElement, RS::Close);
    case QStyle::SE_TabBarScrollLeftButton:
        return row(P, QStyle::PE_FrameTabBarBase, NamedElement, RS::LeftButton);
    case QStyle::SE_TabBarScrollRightButton:
        return row(P, QStyle::PE_FrameTabBarBase, NamedElement, RS::RightButton);
    case QStyle::SE_ToolBarHandle: return row(C, QStyle::CE_ToolBar, NamedElement, RS::Grip);
    case QStyle::SE_ShapedFrameContents: return row(C, QStyle::CE_ShapedFrame, ContentFrame);
    default: return {};
    }
}

// Gives the element name of a sub-control, or an empty name when the table has none, which
// subControlRect() turns into a null rectangle. Scroll bar pages, the first and last positions and
// the contents of a group box are missing here because subControlRect() works them out itself.
QLatin1String subControlElement(int cc, int sc)
{
    using RS = ResourceString;
    switch (uint(cc)) {
    case QStyle::CC_SpinBox:
        switch (uint(sc)) {
        case QStyle::SC_SpinBoxUp: return RS::UpButton;
        case QStyle::SC_SpinBoxDown: return RS::DownButton;
        case QStyle::SC_SpinBoxEditField: return RS::Text;
        default: break;
        }
        break;
    case QStyle::CC_ComboBox:
        switch (uint(sc)) {
        case QStyle::SC_ComboBoxArrow: return RS::MenuArrow;
        case QStyle::SC_ComboBoxEditField: return RS::Text;
        default: break;
        }
        break;
    case QStyle::CC_ScrollBar:
        switch (uint(sc)) {
        // Names follow the component's vertical layout. In a horizontal bar the button that moves
        // forward is still the down button, turned into place by the transform.
        case QStyle::SC_ScrollBarAddLine: return RS::DownButton;
        case QStyle::SC_ScrollBarSubLine: return RS::UpButton;
        case QStyle::SC_ScrollBarSlider: return RS::Slider;
        case QStyle::SC_ScrollBarGroove: return RS::Groove;
        default: break;
        }
        break;
    case QStyle::CC_Slider:
        switch (uint(sc)) {
        case QStyle::SC_SliderGroove: return RS::Groove;
        case QStyle::SC_SliderHandle: return RS::Slider;
        case QStyle::SC_SliderTickmarks: return RS::DownButton;
        default: break;
        }
        break;
    case QStyle::CC_ToolButton:
        switch (uint(sc)) {
        case QStyle::SC_ToolButton: return RS::Base;
        case QStyle::SC_ToolButtonMenu: return RS::MenuButton;
        default: break;
        }
        break;
    case QStyle::CC_TitleBar:
        switch (uint(sc)) {
        case QStyle::SC_TitleBarSysMenu: return RS::Icon;
        case QStyle::SC_TitleBarMinButton: return RS::Minimize;
        case QStyle::SC_TitleBarMaxButton: return RS::Maximize;
        case QStyle::SC_TitleBarCloseButton: return RS::Close;
        case QStyle::SC_TitleBarNormalButton: return RS::Normal;
        // Shading and unshading share one element, so both sub-controls get the same rectangle.
        case QStyle::SC_TitleBarShadeButton:
        case QStyle::SC_TitleBarUnshadeButton: return RS::Unshade;
        case QStyle::SC_TitleBarContextHelpButton: return RS::Help;
        case QStyle::SC_TitleBarLabel: return RS::Text;
        case CommonStyle::SC_TitleBarBackButton: return RS::Back;
        case CommonStyle::SC_TitleBarDarkModeButton: return RS::DarkMode;
        case CommonStyle::SC_TitleBarSettingsButton: return RS::Settings;
        default: break;
        }
        break;
    case QStyle::CC_GroupBox:
        switch (uint(sc)) {
        case QStyle::SC_GroupBoxCheckBox: return RS::CheckIndicator;
        case QStyle::SC_GroupBoxLabel: return RS::Text;
        default: break;
        }
        break;
    case QStyle::CC_MdiControls:
        switch (uint(sc)) {
        case QStyle::SC_MdiMinButton: return RS::Minimize;
        case QStyle::SC_MdiNormalButton: return RS::Normal;
        case QStyle::SC_MdiCloseButton: return RS::Close;
        default: break;
        }
        break;
    case CommonStyle::CC_GridHeaderSection:
        switch (uint(sc)) {
        case CommonStyle::SC_GridHeaderMenu: return RS::MenuButton;
        case CommonStyle::SC_GridHeaderFilter: return RS::Filter;
        case CommonStyle::SC_GridHeaderCheckIndicator: return RS::CheckIndicator;
        default: break;
        }
        break;
    default: break;
    }
    return QLatin1String();
}

// Keep this list in step with subControlElement(). A control named there but not here goes to the
// common style and its names are not used; one listed here without names there gives null
// rectangles for its ordinary parts.
bool measuredComplexControl(int cc)
{
    switch (uint(cc)) {
    case QStyle::CC_SpinBox:
    case QStyle::CC_ComboBox:
    case QStyle::CC_ScrollBar:
    case QStyle::CC_Slider:
    case QStyle::CC_ToolButton:
    case QStyle::CC_TitleBar:
    case QStyle::CC_GroupBox:
    case QStyle::CC_MdiControls:
    case CommonStyle::CC_GridHeaderSection: return true;
    default: return false;
    }
}

} // namespace

// Works on the distances from the option's edges. At one device pixel per unit, an option of 100 x
// 30 at 0,0 and a mapped part of 15 x 20 at 80,5 give margins of 80 left, 5 top, 5 right and 5
// bottom. The corners become 80,5 and 94,24, which is 15 x 20 again.
QRect KXStylePrivate::elementToWidgetRect(const KXMetaControl &control, const QRectF &element,
                                          const QStyleOption *opt, const QWidget *widget, bool grow) const
{
    // The transform takes component units to design units, the same units opt->rect is converted
    // to below, so the two can be subtracted.
    QRectF mapped = control.transform.mapRect(element);
    // Growing comes before the margins are taken. A part that touches the option's edge then has a
    // margin of -1 design unit and reaches outside opt->rect.
    if (grow)
        mapped.adjust(-1.0, -1.0, 1.0, 1.0);
    // Without an option there are no edges to align with, so the rectangle is converted directly.
    if (opt == nullptr)
        return toQtDpi(mapped, widget);
    // Rounding the margins, not the rectangle, keeps the part aligned with
    // the widget's edges at every scale.
    const QRectF o = fromQtDpi(QRectF(opt->rect), widget);
    const QMargins m = toQtDpi(QMarginsF(mapped.x() - o.x(), mapped.y() - o.y(),
                                         (o.x() + o.width()) - (mapped.x() + mapped.width()),
                                         (o.y() + o.height()) - (mapped.y() + mapped.height())),
                               widget);
    const QRect r = opt->rect;
    // QRect's right() and bottom() name the last pixel inside, and this constructor expects the
    // same, so no correction by one is needed.
    return QRect(QPoint(r.left() + m.left(), r.top() + m.top()), QPoint(r.right() - m.right(), r.bottom() - m.bottom()));
}

// Tries the two special cases first, then the table of subElementRow(). The common style answers
// at three points of the table route: no row, no component, or a component without the part.
QRect KXStyle::subElementRect(SubElement se, const QStyleOption *opt, const QWidget *w) const
{
    const KXStylePrivate *d = kxd();
    // Used further down only after a component has been found; the same holds in the other two
    // methods.
    const KXStyleResource *res = d->resource();
    // The list in a combo box popup gets its whole rectangle, without the frame margins of a
    // component. The test goes by class name because that view class is private to Qt.
    if (se == SE_ShapedFrameContents && w != nullptr && w->inherits("QComboBoxListView") && opt != nullptr)
        return opt->rect;
    // The pane is worked out from the tab bar's size, and the component contributes just its
    // margins. That is why the uncloned template is enough here.
    if (se == SE_TabWidgetTabContents) {
        const auto *frame = qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(opt);
        const StyleObjectID id = frame != nullptr ? d->getPrimitiveTemplate(w, PE_FrameTabWidget, opt)
                                                  : StyleObjectID();
        // A null id also covers an option that is not a tab widget frame, so frame can be
        // dereferenced from here on.
        if (id.isNull())
            return CommonStyle::subElementRect(se, opt, w);
        QStyleOptionTab tab;
        tab.shape = frame->shape;
        // Asked through proxy() so that a style wrapped around this one can change the overlap.
        // The option carries nothing but the shape.
        const int overlap = proxy()->pixelMetric(PM_TabBarBaseOverlap, &tab, w);
        const int W = frame->rect.width(), H = frame->rect.height();
        const int tw = frame->tabBarSize.width(), th = frame->tabBarSize.height();
        QRect pane(0, 0, 0, 0);
        // The pane takes what the tab bar leaves, plus the overlap. With H = 200, th = 30 and
        // overlap = 2, a bar in the north gives a top of 28 and a height of 172, ending at 200.
        // The limits matter when the bar is thinner than the overlap: with th = 0 the top stays 0
        // and the height 200 instead of -2 and 202.
        switch (frame->shape) {
        case QTabBar::RoundedNorth:
        case QTabBar::TriangularNorth: pane = QRect(0, qMax(th - overlap, 0), W, qMin(H, H - th + overlap)); break;
        case QTabBar::RoundedSouth:
        case QTabBar::TriangularSouth: pane = QRect(0, 0, W, qMin(H, H - th + overlap)); break;
        case QTabBar::RoundedEast:
        case QTabBar::TriangularEast: pane = QRect(0, 0, qMin(W, W - tw + overlap), H); break;
        case QTabBar::RoundedWest:
        case QTabBar::TriangularWest: pane = QRect(qMax(tw - overlap, 0), 0, qMin(W, W - tw + overlap), H); break;
        default: pane = QRect(QPoint(0, 0), QPoint(-1, -1)); break;
        }
        const QMargins m = d->toQtDpi(res->getContentFrameMargins(id), w);
        return pane.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    }

    const SubElementRow row = subElementRow(se, opt);
    if (row.measure == NoMeasure)
        return CommonStyle::subElementRect(se, opt, w);
    // The component comes back fitted to opt and in the widget's state, so the rectangles read by
    // its id belong to this option. No paint context is needed for measuring.
    const KXMetaControl control = d->getMetaControl(row.kind, w, row.element, opt, nullptr);
    if (control.isNull())
        return CommonStyle::subElementRect(se, opt, w);
    const StyleObjectID id = control.id();
    QRectF element = elementMarker;
    switch (row.measure) {
    case ContentRect: element = res->getContentRect(id); break;
    case FocusRect: element = res->getFocusRect(id); break;
    case IndicatorRect: element = res->getIndicatorRect(id); break;
    case ClickRect: element = res->getClickRect(id); break;
    case ContentFrame: element = res->getContentFrame(id); break;
    case NamedElement: element = res->getElementRect(id, row.name); break;
    case NoMeasure: break;
    }
    // The component exists but has no such part. An empty rectangle that is not the marker passes
    // on and is returned as the answer.
    if (isMarkerRect(element))
        return CommonStyle::subElementRect(se, opt, w);
    return d->elementToWidgetRect(control, element, opt, w, false);
}

// Follows the path of subElementRect() with two differences: a part the component lacks gives a
// null rectangle, and the rectangles found are grown by one design unit on each side.
QRect KXStyle::subControlRect(ComplexControl cc, const QStyleOptionComplex *opt, SubControl sc,
                              const QWidget *w) const
{
    const KXStylePrivate *d = kxd();
    const KXStyleResource *res = d->resource();
    // Checked before the lookup, so a control without a table of names does not have a component
    // fitted for nothing.
    if (!measuredComplexControl(cc))
        return CommonStyle::subControlRect(cc, opt, sc, w);
    const KXMetaControl control = d->getComplexControl(w, cc, opt, nullptr);
    if (control.isNull())
        return CommonStyle::subControlRect(cc, opt, sc, w);
    // These two cover the option's whole rectangle and have no element name. The test stands after
    // the component check, so without a component the common style still decides.
    if (opt != nullptr
        && ((cc == CC_SpinBox && sc == SC_SpinBoxFrame) || (cc == CC_ComboBox && sc == SC_ComboBoxListBoxPopup)))
        return opt->rect;
    const StyleObjectID id = control.id();
    QRectF element = elementMarker;
    if (cc == CC_ScrollBar && (sc == SC_ScrollBarSubPage || sc == SC_ScrollBarAddPage)) {
        // Pages along the component's own vertical axis; a horizontal bar
        // gets them turned by the transform.
        const QRectF groove = res->getElementRect(id, ResourceString::Groove);
        const QRectF slider = res->getElementRect(id, ResourceString::Slider);
        // Stays in place when the groove or the slider is missing or has no area. The size tests
        // below reject the marker as well, since its width is -1.
        element = QRectF(0, 0, 0, 0);
        if (groove.width() > 0 && groove.height() > 0 && slider.width() > 0 && slider.height() > 0) {
            element = groove;
            if (sc == SC_ScrollBarSubPage) {
                // The page before the slider runs from the top of the groove to the top of the
                // slider: with the groove at 10 and the slider at 40 it is 30 high.
                element.setHeight(slider.y() - groove.y());
            } else {
                // The part of the groove used up to the slider's lower end. With a groove at 10 of
                // height 100 and a slider at 40 of height 20, done is 50, so this page starts at
                // 60 and is 50 high. The two pages and the slider, 30 + 50 + 20, fill the groove.
                const qreal done = slider.y() + slider.height() - groove.y();
                element.moveTop(groove.y() + done);
                element.setHeight(groove.height() - done);
            }
        }
    } else if (cc == CC_ScrollBar && (sc == SC_ScrollBarFirst || sc == SC_ScrollBarLast)) {
        element = QRectF(0, 0, 0, 0);
    } else if (cc == CC_GroupBox && sc == SC_GroupBoxContents) {
        element = res->getContentFrame(id);
    } else {
        const QLatin1String name = subControlElement(cc, sc);
        if (name.size() > 0)
            element = res->getElementRect(id, name);
    }
    // The common style is not asked here, because its rectangle would place a part in a component
    // that does not have it.
    if (isMarkerRect(element))
        return QRect();
    return d->elementToWidgetRect(control, element, opt, w, true);
}

// The switch picks a component and either measures a text or adjusts the contents size; the end of
// the method turns that into the component's size. A case that finds no component, or gets an
// option of the wrong type, leaves control null and ends in the common style.
QSize KXStyle::sizeFromContents(ContentsType ct, const QStyleOption *opt, const QSize &contentsSize,
                                const QWidget *w) const
{
    const KXStylePrivate *d = kxd();
    const KXStyleResource *res = d->resource();
    // A working copy in device pixels, whereas text below is in design units. The two meet after
    // the switch, where contents is converted.
    QSizeF contents(contentsSize);
    QSizeF text(-1, -1);
    KXMetaControl control(0, {});
    // Has to run before measure(), which does nothing without a valid component.
    const auto look = [&](KXElements::ElementKind kind, int element) {
        control = d->getMetaControl(kind, w, element, opt, nullptr);
    };
    // A text measured here replaces the contents size altogether, so changes made to contents in
    // the same case then have no effect.
    const auto measure = [&](const QString &value, bool wordWrap) {
        if (control.isValid())
            text = res->calcContentSize(control.id(), d->fromQtDpi(d->getPaintFont(opt, w), w), value, wordWrap);
    };
    const auto grow = [&] { contents.rwidth() += 2.0; };

    switch (uint(ct)) {
    case CT_PushButton:
        look(KXElements::Control, CE_PushButton);
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(opt)) {
            // QPushButton has already added the icon's width and a gap of 4 to the contents; they
            // are taken off so that the width is that of the text.
            if (!button->icon.isNull())
                contents.rwidth() -= button->iconSize.width() + 4;
            if (!(button->features & QStyleOptionButton::Flat) && !button->text.isEmpty()) {
                // Keeps a raised button with text at least 2.5 times as wide as its contents are
                // high. Contents of 50 x 20 with a 16 pixel icon shrink to 30, rise to 50 here and
                // reach 52 through grow(). Flat buttons and buttons without text keep their width.
                contents.setWidth(qMax(contents.width(), 2.5 * contents.height()));
                contents = QSizeF(qRound(contents.width()), qRound(contents.height()));
            }
        }
        grow();
        break;
    case CT_CheckBox: look(KXElements::Control, CE_CheckBox); grow(); break;
    case CT_RadioButton: look(KXElements::Control, CE_RadioButton); grow(); break;
    case CT_ToolButton:
    case CommonStyle::CT_RibbonButton:
        if (const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(opt)) {
            // The text is measured with the option's own font, not the one from getPaintFont(). It
            // wraps only if the widget has a true "wordWrap" property; without a widget it stays
            // on one line.
            look(KXElements::ComplexControl, CC_ToolButton);
            if (control.isValid())
                text = res->calcContentSize(control.id(), d->fromQtDpi(tool->font, w), tool->text,
                                            w != nullptr && w->property("wordWrap").toBool());
        }
        break;
    case CommonStyle::CT_RibbonSystemButton:
        if (const auto *tool = qstyleoption_cast<const QStyleOptionToolButton *>(opt); tool != nullptr && opt->version > 100) {
            look(KXElements::ComplexControl, CommonStyle::CC_RibbonSystemButton);
            measure(tool->text, false);
        }
        break;
    case CT_ComboBox:
        look(KXElements::ComplexControl, CC_ComboBox);
        contents = QSizeF(contents.width() + 2, contents.height() - 2);
        break;
    // Neither the document nor the common style has a say in a splitter's size.
    case CT_Splitter: return contentsSize;
    case CT_ProgressBar:
        if (const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(opt)) {
            look(KXElements::Control, CE_ProgressBar);
            // A hidden text counts as measured with size 0 x 0, so the bar gets the size of the
            // component around nothing and contentsSize is not used.
            if (bar->textVisible)
                measure(bar->text, false);
            else
                text = QSizeF(0, 0);
        }
        break;
    case CT_MenuItem:
        // Of "Open\tCtrl+O" only "Open" is measured.
        look(KXElements::Control, CE_MenuItem);
        // The shortcut after the tab has a column of its own.
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(opt))
            measure(item->text.section(QLatin1Char('\t'), 0, 0), false);
        break;
    case CT_MenuBarItem: look(KXElements::Control, CE_MenuBarItem); grow(); break;
    case CT_MenuBar:
        look(KXElements::Primitive, PE_PanelMenuBar);
        // Takes off the margin at the top and at the bottom: with a margin of 2, a height of 24
        // becomes 20.
        contents.rheight() -= 2 * pixelMetric(PM_MenuBarVMargin, nullptr, w);
        break;
    case CT_TabBarTab:
        look(KXElements::Control, CE_TabBarTab);
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(opt)) {
            measure(tab->text, false);
            // Tabs at the sides are measured lying flat, like their text; the transform at the end
            // turns the result upright. The swap counts when no text was measured.
            if (tab->shape == QTabBar::RoundedWest || tab->shape == QTabBar::RoundedEast
                || tab->shape == QTabBar::TriangularWest || tab->shape == QTabBar::TriangularEast)
                contents.transpose();
        }
        grow();
        break;
    case CT_Slider: look(KXElements::ComplexControl, CC_Slider); break;
    case CT_ScrollBar:
        look(KXElements::ComplexControl, CC_ScrollBar);
        // The component is laid out vertically.
        if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(opt);
            slider != nullptr && slider->orientation == Qt::Horizontal)
            contents.transpose();
        break;
    case CT_LineEdit:
        look(KXElements::Primitive, PE_PanelLineEdit);
        // QLineEdit's own inner margins come off, 2 pixels at each side and 1 above and below.
        // Contents of 104 x 22 become 100 x 20, and grow() then makes them 102 x 20.
        contents = QSizeF(contents.width() - 4, contents.height() - 2);
        grow();
        break;
    case CT_SpinBox: look(KXElements::ComplexControl, CC_SpinBox); break;
    case CT_SizeGrip: look(KXElements::Control, CE_SizeGrip); break;
    case CT_TabWidget: look(KXElements::Primitive, PE_FrameTabWidget); break;
    case CT_MdiControls: look(KXElements::ComplexControl, CC_MdiControls); break;
    case CT_GroupBox:
        look(KXElements::ComplexControl, CC_GroupBox);
        // As a measured size this keeps contentsSize out of the result, which is the component's
        // size around nothing.
        text = QSizeF(0, 0);
        break;
    case CT_HeaderSection:
        // The option's type chooses between the grid header and the plain header component, and
        // this test is what makes the static_cast valid. An option of neither type goes to the
        // common style.
        if (opt != nullptr && opt->type == GridHeaderStyleOption::Type) {
            look(KXElements::ComplexControl, CommonStyle::CC_GridHeaderSection);
            measure(static_cast<const GridHeaderStyleOption *>(opt)->text, false);
        } else if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(opt)) {
            look(KXElements::Control, CE_Header);
            measure(header->text, false);
        }
        break;
    case CT_ItemViewItem: {
        look(KXElements::Control, CE_ItemViewItem);
        const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(opt);
        // Contents with a positive width and height take the common path at the end. Otherwise the
        // item's text is measured and the size returned from inside this case, without the
        // transform. A card of 40 x 60 comes out as 60 x 60.
        if (control.isValid() && !(contentsSize.width() > 0 && contentsSize.height() > 0) && item != nullptr) {
            measure(item->text, false);
            QSizeF size = res->sizeFromContents(control.id(), text);
            // Cards are at least as wide as tall.
            if (control.getName() == QLatin1String(ResourceString::QtListViewItemCard))
                size.setWidth(qMax(size.width(), size.height()));
            return d->toQtDpi(size, w);
        }
        break;
    }
    case CommonStyle::CT_ToggleSwitch: look(KXElements::Control, CommonStyle::CE_ToggleSwitch); grow(); break;
    case CommonStyle::CT_ToolBoxTab:
        look(KXElements::Control, CE_ToolBoxTab);
        // One line's height; the width is the component's.
        if (contentsSize.width() <= 0 || contentsSize.height() <= 0)
            measure(QStringLiteral("Hg"), false);
        break;
    default: break;
    }
    // The common style gets the caller's contentsSize, not the adjusted copy, since the
    // corrections above are meant for the components.
    if (control.isNull())
        return CommonStyle::sizeFromContents(ct, opt, contentsSize, w);
    // A measured text wins; contents is converted to design units and used when nothing was
    // measured.
    if (isMarkerSize(text))
        text = d->fromQtDpi(contents, w);
    const QSizeF size = res->sizeFromContents(control.id(), text);
    // Turns the size the way the widget lies: if the component is 16 x 200 and the transform a
    // quarter turn, mapRect() gives 200 x 16. Only the size is used, so any shift in the transform
    // drops out.
    const QRectF mapped = control.transform.mapRect(QRectF(QPointF(0, 0), size));
    return d->toQtDpi(mapped.size(), w);
}
