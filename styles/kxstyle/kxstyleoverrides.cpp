// SPDX-License-Identifier: MIT
// What the design style does to the application and its widgets: polish and
// unpolish, the drawing requests it answers before the common style's hooks,
// and the event filter that paints whole widgets.
#include "kxstyle.h"
#include "kxstyle_p.h"

#include <ZarvelBase/fluenticons.h>

#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qabstractitemview.h>
#include <QtWidgets/qabstractspinbox.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qcommandlinkbutton.h>
#include <QtWidgets/qdialog.h>
#include <QtWidgets/qgroupbox.h>
#include <QtWidgets/qheaderview.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qmdisubwindow.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qslider.h>
#include <QtWidgets/qspinbox.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtableview.h>
#include <QtWidgets/qtoolbox.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qtooltip.h>
#include <QtWidgets/qtreeview.h>

#include <cstring>

namespace
{

// Qt keeps these protected; a member pointer taken through a subclass reaches
// them without deriving the widgets.
struct WidgetAccess : QWidget
{
    using QWidget::destroy;
};
struct MenuBarAccess : QMenuBar
{
    using QMenuBar::initStyleOption;
};
struct PushButtonAccess : QPushButton
{
    using QPushButton::initStyleOption;
};

// Matched by class name because Qt's tip label has no public header to cast to. The test follows
// the whole class chain, so subclasses count as well.
bool isTip(const QWidget *widget)
{
    return widget->inherits("QTipLabel") || widget->inherits("ToolTip");
}

// The frame around a combo box's drop-down list is a private Qt class, so it too can only be told
// by name.
bool isPopupContainer(const QWidget *widget)
{
    return widget->inherits("QComboBoxPrivateContainer");
}

bool isRibbonPopup(const QWidget *widget)
{
    return widget->inherits("RibbonPagePopup") || widget->inherits("RibbonGroupPopup");
}

// A null widget gives false, since qobject_cast passes null through; the drawing functions below
// rely on this when they are called without a widget. QTreeWidget and QTableWidget count through
// their base classes, list views do not.
bool isTreeOrTable(const QWidget *widget)
{
    return qobject_cast<const QTreeView *>(widget) != nullptr || qobject_cast<const QTableView *>(widget) != nullptr;
}

// The object name QToolBox gives its tab buttons. polish() fixes the height of buttons with this
// name and unpolish() frees it again, so both must compare against the same text.
const char toolBoxButtonName[] = "qt_toolbox_toolboxbutton";

} // namespace

// Drops the native window of a created but hidden widget. Qt makes a new one at the next show, and
// only then do changed window flags and translucency fully take hold. A null widget, one without a
// native window or a visible one is left as it is.
void KXStylePrivate::recreateWindowForWidget(QWidget *widget, bool deferred)
{
    if (widget == nullptr)
        return;
    if (deferred) {
        // The widget may be deleted before the event loop runs this. The guarded pointer is then
        // null and nothing happens; with this object as context, the call is also dropped if the
        // private object goes first. The visibility test runs again at that later time.
        QTimer::singleShot(0, this, [this, guard = QPointer<QWidget>(widget)] {
            if (guard != nullptr)
                recreateWindowForWidget(guard, false);
        });
        return;
    }
    // Nothing to give back before the first show; a shown window keeps its
    // native window, which Qt remade when its flags changed.
    if (!widget->testAttribute(Qt::WA_WState_Created) || widget->isVisible())
        return;
    // A using declaration does not change the class a member belongs to, so the pointer has
    // QWidget's type and can be applied to any widget. Both arguments are true: the window goes,
    // and its child windows with it.
    void (QWidget::*destroyWindow)(bool, bool) = &WidgetAccess::destroy;
    (widget->*destroyWindow)(true, true);
}

// A widget painted by another style (one set on it alone) is left to it.
static bool paintedBy(const QWidget *widget, const QStyle *style)
{
    // A style sheet set on a widget puts a QStyleSheetStyle in front of the real style, so
    // comparing pointers alone would fail. Such a widget still counts as painted by this style as
    // long as this style is the application's.
    const QStyle *own = widget->style();
    return own == style || (own != nullptr && own->inherits("QStyleSheetStyle") && QApplication::style() == style);
}

// Paints the panel and then each item in place of QMenuBar's own paint event. The result goes back
// through eventFilter(): true stops the event, false lets the bar paint itself, as subclasses do.
bool KXStylePrivate::paintMenuBar(QMenuBar *bar, QPaintEvent *event)
{
    Q_Q(CommonStyle);
    // A subclass paints itself: it may draw more than the items.
    if (std::strcmp(bar->metaObject()->className(), "QMenuBar") != 0)
        return false;
    QPainter painter(bar);
    QStyleOptionFrame frame;
    frame.initFrom(bar);
    q->drawPrimitive(QStyle::PE_PanelMenuBar, &frame, &painter, bar);
    void (QMenuBar::*initItem)(QStyleOptionMenuItem *, const QAction *) const = &MenuBarAccess::initStyleOption;
    const QList<QAction *> actions = bar->actions();
    for (QAction *action : actions) {
        const QRect geometry = bar->actionGeometry(action);
        // Items that do not fit entirely are left out, not cut off: in a bar 200 pixels wide, an
        // item at x 180 with a width of 40 is skipped. Items outside the area to repaint are
        // skipped too.
        if (!geometry.isValid() || !bar->rect().contains(geometry) || !event->rect().intersects(geometry))
            continue;
        QStyleOptionMenuItem item;
        (bar->*initItem)(&item, action);
        // Set after initItem has filled the option, so that nothing it writes can replace the
        // item's own rectangle.
        item.rect = geometry;
        // The clip has to be replaced for each item. Intersecting it with the previous item's clip
        // would leave nothing to draw from the second item on.
        painter.setClipRect(geometry, Qt::ReplaceClip);
        q->drawControl(QStyle::CE_MenuBarItem, &item, &painter, bar);
    }
    return true;
}

// Draws the link button as an ordinary push button. Returning true keeps QCommandLinkButton's own
// painting from running on top, so all that is shown has to come from CE_PushButton.
bool KXStylePrivate::paintCommandLinkButton(QCommandLinkButton *button, QPaintEvent *)
{
    Q_Q(CommonStyle);
    QPainter painter(button);
    QStyleOptionButton option;
    void (QPushButton::*initButton)(QStyleOptionButton *) const = &PushButtonAccess::initStyleOption;
    (button->*initButton)(&option);
    q->drawControl(QStyle::CE_PushButton, &option, &painter, button);
    return true;
}

// Adds the base line only for bars that do not draw it themselves; with drawBase() set, QTabBar
// asks for it in its own paint event and it would be drawn twice.
bool KXStylePrivate::paintTabBarBase(QTabBar *bar, QPaintEvent *)
{
    Q_Q(CommonStyle);
    if (!bar->drawBase()) {
        // The painter ends with this block. It must be gone before the bar opens its own, as a
        // widget takes only one active painter at a time.
        QPainter painter(bar);
        QStyleOptionTabBarBase base;
        base.initFrom(bar);
        q->drawPrimitive(QStyle::PE_FrameTabBarBase, &base, &painter, bar);
    }
    // The tabs are the bar's own to paint.
    return false;
}

// Returns false when the design has nothing for the tool box, which leaves the event to the box.
// The lookup fills the context that paint() then needs, so the two calls belong together.
bool KXStylePrivate::paintToolBox(QToolBox *box, QPaintEvent *)
{
    QStyleOptionFrame frame;
    frame.initFrom(box);
    PaintContext context;
    const KXMetaControl control = getPrimitive(box, QStyle::PrimitiveElement(CommonStyle::PE_ToolBox), &frame,
                                               &context);
    if (control.isNull())
        return false;
    QPainter painter(box);
    paint(&painter, control, context, &frame, box);
    return true;
}

// Works like paintToolBox(), but looks the dialog up under CE_ShapedFrame. A dialog the design
// does not cover paints itself.
bool KXStylePrivate::paintDialog(QDialog *dialog, QPaintEvent *)
{
    QStyleOption option(1, QStyleOption::SO_Default);
    option.initFrom(dialog);
    PaintContext context;
    const KXMetaControl control = getControl(dialog, QStyle::CE_ShapedFrame, &option, &context);
    if (control.isNull())
        return false;
    // Opened only after the lookup has succeeded, so a false return never leaves marks on the
    // dialog.
    QPainter painter(dialog);
    paint(&painter, control, context, &option, dialog);
    return true;
}

void KXStyle::polish(QApplication *app)
{
    // The class fonts of the common style's polish are measured against the
    // application font: it goes first.
    QApplication::setFont(kxd()->toQtDpi(kxd()->resource()->appFont(), nullptr));
    CommonStyle::polish(app);
}

void KXStyle::unpolish(QApplication *app)
{
    CommonStyle::unpolish(app);
    // Undoes the tip palette that polish(QPalette &) set; tips keep a palette of their own, which
    // a change of style would otherwise leave behind.
    QToolTip::setPalette(QPalette());
}

void KXStyle::polish(QPalette &palette)
{
    CommonStyle::polish(palette);
    // Taken after the common style has adjusted the palette, so tips show the final colours.
    QToolTip::setPalette(palette);
}

QPalette KXStyle::standardPalette() const
{
    return CommonStyle::standardPalette();
}

// Prepares a widget in a fixed order: the common style first, then a record of the flags about to
// change, then the changes by kind of widget. unpolish() reads the record back, so a newly changed
// flag needs either a place in it or its own reset there.
void KXStyle::polish(QWidget *widget)
{
    CommonStyle::polish(widget);
    if (widget == nullptr)
        return;
    KXStylePrivate *d = kxd();
    KXStylePrivate::PaintData &data = d->findPaintData(widget);
    // These three must be read before any line below changes them. They hold the state the common
    // style's polish left behind.
    data.autoFillBackground = widget->autoFillBackground();
    data.hover = widget->testAttribute(Qt::WA_Hover);
    data.opaquePaintEvent = widget->testAttribute(Qt::WA_OpaquePaintEvent);

    if (qobject_cast<QMdiSubWindow *>(widget) != nullptr)
        widget->setAutoFillBackground(true);
    // With this attribute Qt repaints a widget when the mouse enters or leaves it; without it the
    // hover look would lag until some other repaint. Buttons of all kinds get it further down.
    if (qobject_cast<QToolButton *>(widget) != nullptr || qobject_cast<QTabBar *>(widget) != nullptr
        || qobject_cast<QComboBox *>(widget) != nullptr || qobject_cast<QScrollBar *>(widget) != nullptr
        || qobject_cast<QSlider *>(widget) != nullptr || qobject_cast<QHeaderView *>(widget) != nullptr
        || qobject_cast<QAbstractSpinBox *>(widget) != nullptr || qobject_cast<QGroupBox *>(widget) != nullptr
        || qobject_cast<QLineEdit *>(widget) != nullptr)
        widget->setAttribute(Qt::WA_Hover, true);
    if (auto *view = qobject_cast<QAbstractItemView *>(widget); view != nullptr && d->paintsItemViews(view)) {
        // The rows and items paint the view's background.
        view->setAutoFillBackground(false);
        // The mouse moves over the viewport, not over the view around it, so hover and background
        // have to be set there as well.
        view->viewport()->setAttribute(Qt::WA_Hover, true);
        view->viewport()->setAutoFillBackground(false);
        QPalette palette = view->palette();
        // With a transparent window brush, anything still filled with that colour leaves what lies
        // behind visible. unpolish() takes this palette away again.
        palette.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::transparent));
        view->setPalette(palette);
    }
    if (isTip(widget) || qobject_cast<QMenu *>(widget) != nullptr || isPopupContainer(widget)) {
        // The design paints the popup's whole shape on a translucent window.
        widget->setAttribute(Qt::WA_TranslucentBackground, true);
        widget->setAttribute(Qt::WA_NoSystemBackground, true);
        widget->setWindowFlag(Qt::FramelessWindowHint, true);
        // The hint switches the shadow off, hence the negation: with m_menuDropShadow true the
        // hint is cleared and the window system may draw its shadow.
        widget->setWindowFlag(Qt::NoDropShadowWindowHint, !d->m_menuDropShadow);
        // Has to follow the attributes and flags above: a hidden popup that already has a native
        // window loses it here and gets one made with the new settings when it is shown.
        d->recreateWindowForWidget(widget, false);
        widget->setAutoFillBackground(false);
        // An opaque widget promises to paint every pixel. A popup with open corners does not, and
        // stale content would show there.
        widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
        // Passing null removes and deletes any effect installed on the widget.
        widget->setGraphicsEffect(nullptr);
    } else if (qobject_cast<QScrollBar *>(widget) != nullptr
               && d->hasTemplate(KXElements::ComplexControl, QStyle::CC_ScrollBar, widget)) {
        // The design's bar may leave its corners open; the common style's
        // paints the whole bar and keeps Qt's settings.
        widget->setAutoFillBackground(false);
        widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
        widget->setGraphicsEffect(nullptr);
    }
    // Ribbon popups lose frame and shadow whatever m_menuDropShadow says, and their window is not
    // made translucent here.
    if (isRibbonPopup(widget)) {
        widget->setWindowFlag(Qt::FramelessWindowHint, true);
        widget->setWindowFlag(Qt::NoDropShadowWindowHint, true);
    }
    if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
        button->setAttribute(Qt::WA_Hover, true);
        // A tab bar sizes its close buttons once, by the style they were
        // made under; given this style later (a built tree restyled), they
        // take the size of this style's close element.
        if (button->inherits("CloseButton") && qobject_cast<QTabBar *>(button->parentWidget()) != nullptr
            && button->size() != button->sizeHint())
            button->resize(button->sizeHint());
        if (button->objectName() == QLatin1String(toolBoxButtonName)) {
            // A tool box tab is as high as the design's tab.
            QStyleOptionToolBox option;
            // The option is filled by hand because no initialiser for it is called here; state,
            // text and icon all come from the button.
            option.state = KXElements::buttonState(button);
            option.text = button->text();
            option.icon = button->icon();
            const QSize size = sizeFromContents(ContentsType(CT_ToolBoxTab), &option, QSize(-1, -1), button);
            // The width is only checked, never applied. A result of 120 by 32 fixes the height at
            // 32, while an empty or negative size leaves the button's limits alone.
            if (size.width() > 0 && size.height() > 0) {
                button->setMinimumHeight(size.height());
                button->setMaximumHeight(size.height());
            }
        }
    }
}

// Puts back what polish(QWidget *) changed. The common style is undone first, then the recorded
// flags are restored, then the settings by kind of widget. A widget without a record is left as
// the common style leaves it.
void KXStyle::unpolish(QWidget *widget)
{
    CommonStyle::unpolish(widget);
    if (widget == nullptr)
        return;
    KXStylePrivate *d = kxd();
    if (!d->hasPaintData(widget))
        return;
    const KXStylePrivate::PaintData &data = d->findPaintData(widget);
    // Copies are taken so that the setters below do not depend on the record staying in place
    // while they run.
    const bool autoFill = data.autoFillBackground;
    const bool hover = data.hover;
    const bool opaque = data.opaquePaintEvent;
    widget->setAutoFillBackground(autoFill);
    widget->setAttribute(Qt::WA_Hover, hover);
    widget->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    // An empty palette has no colours of its own, so the view inherits from its parent and the
    // application again.
    if (qobject_cast<QAbstractItemView *>(widget) != nullptr && d->paintsItemViews(widget))
        widget->setPalette(QPalette());
    if (isRibbonPopup(widget)) {
        widget->setWindowFlag(Qt::FramelessWindowHint, false);
        widget->setWindowFlag(Qt::NoDropShadowWindowHint, false);
    }
    if (isTip(widget) || qobject_cast<QScrollBar *>(widget) != nullptr || qobject_cast<QMenu *>(widget) != nullptr
        || isPopupContainer(widget)) {
        // Here the hidden native window goes first and the attributes change afterwards; the next
        // show then creates a window from the restored settings.
        d->recreateWindowForWidget(widget, false);
        widget->setAttribute(Qt::WA_TranslucentBackground, false);
        widget->setAttribute(Qt::WA_NoSystemBackground, false);
        widget->setWindowFlag(Qt::FramelessWindowHint, false);
        widget->setWindowFlag(Qt::NoDropShadowWindowHint, true);
    }
    if (qobject_cast<QAbstractButton *>(widget) != nullptr && widget->objectName() == QLatin1String(toolBoxButtonName)) {
        // Zero and QWIDGETSIZE_MAX are Qt's defaults and lift the fixed height polish() gave the
        // tab.
        widget->setMinimumHeight(0);
        widget->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    d->clear(widget);
}

// The switch does one of three things: it looks up the design's control, returns because nothing
// is to be drawn, or leaves the control empty. After it, a valid control is painted and everything
// else goes to the common style.
void KXStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption *opt, QPainter *p, const QWidget *w) const
{
    const KXStylePrivate *d = kxd();
    KXMetaControl control(pe, {});
    KXStylePrivate::PaintContext context;
    // The view item option may be the caller's: a copy carries the changes.
    QStyleOptionViewItem item;
    const QStyleOption *option = opt;
    // The cast lets one switch hold Qt's elements and those CommonStyle adds, which are not
    // enumerators of PrimitiveElement.
    switch (uint(pe)) {
    case PE_FrameStatusBarItem:
    case PE_FrameTabWidget:
    case PE_PanelTipLabel:
    case PE_PanelStatusBar:
    case CommonStyle::PE_RibbonBarFrame:
    case CommonStyle::PE_RibbonSystemMenu:
    case CommonStyle::PE_RibbonKeyTip:
    case CommonStyle::PE_ToolCustomizeButton: control = d->getPrimitive(w, pe, opt, &context); break;
    case PE_IndicatorBranch:
        if (isTreeOrTable(w) && KXStylePrivate::isViewItemOption(opt)) {
            // Position OnlyOne makes the branch area count as a complete row piece. The row is
            // painted first, so the branch mark found below lands on top of it.
            item = *static_cast<const QStyleOptionViewItem *>(opt);
            item.viewItemPosition = QStyleOptionViewItem::OnlyOne;
            option = &item;
            d->drawPanelItemViewRowFull(option, p, w);
        }
        control = d->getPrimitive(w, pe, option, &context);
        break;
    case PE_PanelItemViewRow:
        // Options with a version above 100 ask for the whole row at once, and a true result ends
        // the call. Qt's own view item options, version 4, skip this and go to the lookup.
        if (KXStylePrivate::isViewItemOption(opt) && opt->version > 100 && d->drawPanelItemViewRowFull(opt, p, w))
            return;
        control = d->getPrimitive(w, pe, opt, &context);
        // In trees and tables each item and branch paints its part of the row.
        if (control.isValid() && isTreeOrTable(w))
            return;
        break;
    // Returning without painting keeps the common style from drawing its handles and tear marks.
    case PE_IndicatorDockWidgetResizeHandle:
    case PE_IndicatorToolBarHandle:
    case PE_IndicatorTabTearLeft:
    case PE_IndicatorTabTearRight: return;
    case PE_IndicatorTabClose:
        // The tab component has its own close element.
        if (!d->getControlTemplate(w, CE_TabBarTab, opt).isNull())
            return;
        break;
    case CommonStyle::PE_RibbonBarArea:
        if (opt != nullptr
            && !d->getPrimitiveTemplate(w, PrimitiveElement(CommonStyle::PE_RibbonBarFrame), opt).isNull()) {
            // Disabled wins over the other states: an enabled bar in a window that is not active
            // uses Inactive, a disabled one uses Disabled even in the active window.
            const QPalette::ColorGroup group = opt->state.testFlag(State_Enabled)
                                                   ? (opt->state.testFlag(State_Active) ? QPalette::Active
                                                                                        : QPalette::Inactive)
                                                   : QPalette::Disabled;
            p->fillRect(opt->rect, opt->palette.brush(group, w != nullptr ? w->backgroundRole() : QPalette::Window));
            return;
        }
        break;
    default: break;
    }
    // The fallback gets the caller's option, not the changed copy; the OnlyOne position is meant
    // for the design's drawing alone.
    if (control.isValid())
        d->paint(p, control, context, option, w);
    else
        CommonStyle::drawPrimitive(pe, opt, p, w);
}

void KXStyle::drawControl(ControlElement ce, const QStyleOption *opt, QPainter *p, const QWidget *w) const
{
    const KXStylePrivate *d = kxd();
    KXMetaControl control(ce, {});
    KXStylePrivate::PaintContext context;
    switch (uint(ce)) {
    case CE_ProgressBar:
    case CE_MenuScroller:
    case CE_SizeGrip:
    case CE_Splitter:
    case CE_ColumnViewGrip:
    case CommonStyle::CE_RibbonTab:
    case CommonStyle::CE_RibbonContextualTab:
    case CommonStyle::CE_RibbonQuickAccessBar:
    case CommonStyle::CE_RibbonGroup:
    case CommonStyle::CE_RibbonReducedGroup:
    case CommonStyle::CE_RibbonTabBar: control = d->getControl(w, ce, opt, &context); break;
    // No context is asked for, so paint() receives the default one.
    case CE_RubberBand: control = d->getControl(w, ce, opt, nullptr); break;
    case CE_ItemViewItem:
        // For trees and tables the row part goes under the item here, since PE_PanelItemViewRow
        // draws nothing for them when the design has a row. An item with version 4 gets its row
        // part first; one with version 101 is drawn without it.
        if ((opt == nullptr || opt->version <= 100 || !KXStylePrivate::isViewItemOption(opt)) && isTreeOrTable(w))
            d->drawPanelItemViewRowFull(opt, p, w);
        control = d->getControl(w, ce, opt, &context);
        break;
    case CommonStyle::CE_RibbonTabShapeLabel:
        // The tab bar component shows the tabs' labels.
        if (!d->getControlTemplate(w, ControlElement(CommonStyle::CE_RibbonTabBar), opt).isNull())
            return;
        break;
    // Parts of larger components: without those components the common
    // style draws them, or they would vanish.
    case CE_MenuEmptyArea:
        if (!d->getPrimitiveTemplate(w, PE_PanelMenu, opt).isNull())
            return;
        break;
    case CE_ComboBoxLabel:
        if (!d->getComplexControlTemplate(w, CC_ComboBox, opt).isNull())
            return;
        break;
    case CE_HeaderEmptyArea:
        if (!d->getControlTemplate(w, CE_Header, opt).isNull())
            return;
        break;
    // Draws nothing, so no focus frame appears around widgets that use one.
    case CE_FocusFrame: return;
    default: break;
    }
    if (control.isValid())
        d->paint(p, control, context, opt, w);
    else
        CommonStyle::drawControl(ce, opt, p, w);
}

void KXStyle::drawComplexControl(ComplexControl cc, const QStyleOptionComplex *opt, QPainter *p,
                                 const QWidget *w) const
{
    const KXStylePrivate *d = kxd();
    // Only these four are looked up here. Other complex controls, and these when the design lacks
    // them, go on to the common style.
    switch (uint(cc)) {
    case CC_Slider:
    case CommonStyle::CC_RibbonSystemButton:
    case CommonStyle::CC_RibbonButton:
    case CommonStyle::CC_GridHeaderSection: {
        KXStylePrivate::PaintContext context;
        const KXMetaControl control = d->getComplexControl(w, cc, opt, &context);
        if (control.isValid()) {
            d->paint(p, control, context, opt, w);
            return;
        }
        break;
    }
    default: break;
    }
    CommonStyle::drawComplexControl(cc, opt, p, w);
}

QStyle::SubControl KXStyle::hitTestComplexControl(ComplexControl cc, const QStyleOptionComplex *opt,
                                                  const QPoint &pt, const QWidget *w) const
{
    return CommonStyle::hitTestComplexControl(cc, opt, pt, w);
}

QIcon KXStyle::standardIcon(StandardPixmap sp, const QStyleOption *opt, const QWidget *w) const
{
    // The dock title component has its own close and float elements. Without
    // it the common style's buttons need their icons, or they shrink to
    // nothing.
    if (w != nullptr && w->inherits("QDockWidget")
        && (sp == SP_TitleBarCloseButton || sp == SP_TitleBarNormalButton || sp == SP_DockWidgetCloseButton)
        && !kxd()->getControlTemplate(w, CE_DockWidgetTitle, opt).isNull())
        return QIcon();
    switch (uint(sp)) {
    case CommonStyle::SP_RibbonShadedArrowUp: return FluentIcons::icon(FluentIcons::ChevronUp_20, QColor());
    case CommonStyle::SP_RibbonShadedArrowDown: return FluentIcons::icon(FluentIcons::ChevronDown_20, QColor());
    case CommonStyle::SP_RibbonButtonPopupMenu: return FluentIcons::icon(FluentIcons::MoreVertical_20, QColor());
    default: break;
    }
    return CommonStyle::standardIcon(sp, opt, w);
}

// For the five widget classes below, the helper's answer is final: true means the widget's own
// paint event does not run, false means the widget paints itself, and in both cases the common
// style's filter is not asked. All other events reach that filter at the end.
bool KXStyle::eventFilter(QObject *watched, QEvent *event)
{
    KXStylePrivate *d = kxd();
    switch (event->type()) {
    case QEvent::Paint:
        if (watched->isWidgetType() && paintedBy(static_cast<QWidget *>(watched), this)) {
            auto *paintEvent = static_cast<QPaintEvent *>(event);
            if (auto *bar = qobject_cast<QMenuBar *>(watched))
                return d->paintMenuBar(bar, paintEvent);
            if (auto *link = qobject_cast<QCommandLinkButton *>(watched))
                return d->paintCommandLinkButton(link, paintEvent);
            if (auto *tabs = qobject_cast<QTabBar *>(watched))
                return d->paintTabBarBase(tabs, paintEvent);
            if (auto *box = qobject_cast<QToolBox *>(watched))
                return d->paintToolBox(box, paintEvent);
            if (auto *dialog = qobject_cast<QDialog *>(watched))
                return d->paintDialog(dialog, paintEvent);
        }
        break;
    // Drops what is kept for the object, then still lets the common style's filter see the event.
    case QEvent::Destroy: d->clear(watched); break;
    case QEvent::FocusIn:
        // After a click, focus marks meant for keyboard users go away.
        if (watched->isWidgetType() && static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason) {
            // The attribute sits on the window, and style options read it from there into
            // State_KeyboardFocusChange. Focus that arrives by Tab or a shortcut leaves it
            // untouched.
            if (QWidget *window = static_cast<QWidget *>(watched)->window())
                window->setAttribute(Qt::WA_KeyboardFocusChange, false);
        }
        break;
    default: break;
    }
    return CommonStyle::eventFilter(watched, event);
}
