// SPDX-License-Identifier: MIT
#include "navigationtoolbutton.h"
#include "navigationbar_p.h"

#include <navigationglobal.h>

#include <ZarvelBase/paintinghelpers.h>
#include <ZarvelBase/zarveldpi.h>

#include <QtCore/qhash.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextoption.h>
#include <QtWidgets/qstyle.h>

#include <cmath>

// Implements the buttons of a navigation bar, which shrink step by step from full content to a
// small popup button and can open a menu. The calc methods derive sizes from icon, content and
// mode, and both sizeHint and painting use them. Menu visibility and the action's check state
// follow each other through the event filter, menuVisibleChanged, actionChanged and
// setMenuVisible. Hover flags set by mouse moves decide which part a click reaches. This function
// caches images by name, so the returned reference should be used or copied before another name is
// asked for.
const QImage &zvl_navigationImage(const char *name)
{
    static QHash<QByteArray, QImage> images;
    auto it = images.find(name);
    if (it == images.end())
        it = images.insert(name, QImage(QStringLiteral(":/res/NavigationBar/%1").arg(QLatin1String(name))));
    return *it;
}

namespace
{
bool isHorizontal(Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal;
}

// The length of `size` along `orientation` set to `length`.
QSize withLength(QSize size, Qt::Orientation orientation, int length)
{
    if (isHorizontal(orientation))
        size.setWidth(length);
    else
        size.setHeight(length);
    return size;
}
} // namespace

// NavigationToolButtonPrivate

QRect NavigationToolButtonPrivate::textBounds(const QString &text) const
{
    Q_Q(const NavigationToolButton);
    const QFont &font = q->font();
    // Measures again when text or font differs from the last call, so repeated layout passes with
    // the same input are cheap. A null rectangle stands for nothing measured yet.
    if (text != measuredText || font != measuredFont || measuredBounds.isNull()) {
        measuredText = text;
        measuredFont = font;
        measuredBounds = q->fontMetrics().boundingRect(text);
    }
    return measuredBounds;
}

QSize NavigationToolButtonPrivate::iconSize(const QIcon &icon, int height) const
{
    // The cache key changes with the icon's contents, so together with the height it tells whether
    // the stored size still fits. Under a width bound of 1000 it is the height that limits icons
    // of ordinary proportions: a square one at height 25 comes out at most 25 by 25.
    if (icon.cacheKey() != measuredIconKey || height != measuredIconHeight) {
        measuredIconKey = icon.cacheKey();
        measuredIconHeight = height;
        measuredIconSize = icon.actualSize(QSize(1000, height), QIcon::Normal, QIcon::Off);
    }
    return measuredIconSize;
}

// NavigationToolButton

NavigationToolButton::NavigationToolButton(NavigationBar *bar)
    : NavigationItem(bar, QIcon(), QString()), zvl_d_NavigationToolButton(new NavigationToolButtonPrivate(this))
{
    Q_D(NavigationToolButton);
    d->bar = bar;
    // Without tracking, moves would arrive just while a mouse button is held down, and
    // mouseMoveEvent could not keep the hover flags current.
    setAttribute(Qt::WA_MouseTracking);
}

NavigationToolButton::~NavigationToolButton()
{
    Q_D(NavigationToolButton);
    // The bar gets a pointer to a button already under destruction: the part of a derived class is
    // gone by now, so virtual calls on it resolve to this class at most.
    if (d->bar != nullptr)
        d->bar->d_func()->buttonDestroyed(this);
}

NavigationBar *NavigationToolButton::navigationBar() const
{
    Q_D(const NavigationToolButton);
    return d->bar;
}

void NavigationToolButton::setNavigationBar(NavigationBar *bar)
{
    Q_D(NavigationToolButton);
    if (d->bar == bar)
        return;
    d->bar = bar;
    // setParent hides a widget, so a button moved to another bar has to be shown again.
    setParent(bar);
}

Qt::Alignment NavigationToolButton::alignment() const
{
    Q_D(const NavigationToolButton);
    return d->alignment;
}

void NavigationToolButton::setAlignment(Qt::Alignment alignment)
{
    Q_D(NavigationToolButton);
    d->alignment = alignment;
}

Qt::ToolButtonStyle NavigationToolButton::buttonStyle() const
{
    Q_D(const NavigationToolButton);
    return d->buttonStyle;
}

void NavigationToolButton::setButtonStyle(Qt::ToolButtonStyle style)
{
    Q_D(NavigationToolButton);
    d->buttonStyle = style;
}

Zarvel::ExpandingMode NavigationToolButton::getExpandingMode() const
{
    Q_D(const NavigationToolButton);
    return d->mode;
}

void NavigationToolButton::setExpandingMode(Zarvel::ExpandingMode mode)
{
    Q_D(NavigationToolButton);
    if (d->mode == mode)
        return;
    d->mode = mode;
    // Called after the mode is stored, since the override in NavigationWidgetButton reads it
    // through isPopupMode.
    layoutSizeChanged();
}

bool NavigationToolButton::canReduce() const
{
    Q_D(const NavigationToolButton);
    // Popup lies one step past Minimal, so the limit moves by one for a button that can live as a
    // popup. At Minimal the test is then Minimal < Minimal + 1 and holds; without popup support it
    // is Minimal < Minimal and fails.
    return d->mode < Zarvel::Minimal + (isPopupModeSupported() ? 1 : 0);
}

bool NavigationToolButton::canExpand() const
{
    Q_D(const NavigationToolButton);
    return d->mode > Zarvel::Expanded;
}

void NavigationToolButton::reduce()
{
    Q_D(NavigationToolButton);
    // The cast relies on the values of ExpandingMode being consecutive; canReduce keeps the step
    // from leaving the supported range.
    if (canReduce())
        setExpandingMode(Zarvel::ExpandingMode(d->mode + 1));
}

void NavigationToolButton::expand()
{
    Q_D(NavigationToolButton);
    if (canExpand())
        setExpandingMode(Zarvel::ExpandingMode(d->mode - 1));
}

Zarvel::ExpandingMode NavigationToolButton::contentExpandingMode() const
{
    Q_D(const NavigationToolButton);
    // With the Menu overflow mode, a button at Popup is laid out with its full content instead of
    // as a small popup button, so it counts as Expanded here.
    if (d->mode == Zarvel::Popup && d->bar != nullptr && d->bar->overflowMode() == NavigationBar::Menu)
        return Zarvel::Expanded;
    return d->mode;
}

bool NavigationToolButton::isPopupMode() const
{
    Q_D(const NavigationToolButton);
    if (d->bar != nullptr && d->bar->overflowMode() == NavigationBar::Menu)
        return false;
    return d->mode == Zarvel::Popup;
}

bool NavigationToolButton::isPopupModeSupported() const
{
    Q_D(const NavigationToolButton);
    // With the Menu overflow mode the last step is open to any plain button. Otherwise it takes an
    // icon to draw on the small button and a text to show in the popup.
    if (d->bar != nullptr && d->bar->overflowMode() == NavigationBar::Menu)
        return true;
    return !actualIcon().isNull() && !actualText().isEmpty();
}

Zarvel::LayoutArea NavigationToolButton::layoutArea() const
{
    Q_D(const NavigationToolButton);
    if (d->bar == nullptr)
        return Zarvel::TopArea;
    // In this case the button is laid out horizontally and its images stay unturned, whichever
    // side of the window the bar lies on.
    if (d->mode == Zarvel::Popup && d->bar->overflowMode() == NavigationBar::Menu)
        return Zarvel::TopArea;
    return zvl_get_bar_window_area(d->bar->parentWidget());
}

Qt::Orientation NavigationToolButton::orientation() const
{
    const Zarvel::LayoutArea area = layoutArea();
    return area == Zarvel::LeftArea || area == Zarvel::RightArea ? Qt::Vertical : Qt::Horizontal;
}

int NavigationToolButton::heightHint() const
{
    Q_D(const NavigationToolButton);
    if (d->bar == nullptr)
        return zvl_DPIScaled(ZvlNavigationBarHeight, this);
    // This is the bar's thickness, measured across its direction: the height of a horizontal bar,
    // the width of a vertical one.
    return d->bar->orientation() == Qt::Horizontal ? d->bar->height() : d->bar->width();
}

QSize NavigationToolButton::calcIconSize(Zarvel::ExpandingMode mode, Qt::Orientation orientation) const
{
    Q_D(const NavigationToolButton);
    const QIcon icon = actualIcon();
    if (icon.isNull())
        return QSize(0, 0);
    // The icon takes half of the thickness, rounded to the nearest integer: 49 gives 24.5 and so
    // 25.
    const int h = int(std::lround(heightHint() / 2.0));
    QSize size = d->iconSize(icon, h);
    if (!size.isValid())
        return QSize(0, 0);
    // Popup takes away the icon's length along the bar but keeps its thickness, so that
    // calcSizeHint falls back on its minimum length.
    if (mode == Zarvel::Popup)
        size = withLength(size, orientation, 0);
    return size;
}

QSize NavigationToolButton::calcContentSize(Zarvel::ExpandingMode mode, Qt::Orientation orientation) const
{
    Q_D(const NavigationToolButton);
    const QString text = actualText();
    int length = 0;
    int thickness = heightHint();
    // Without text, or at Popup, the length stays 0 and the thickness is that of the whole bar.
    if (!text.isEmpty() && mode != Zarvel::Popup) {
        const QRect bounds = d->textBounds(text);
        // Text bounds 58 wide give a length of 60 when Expanded, 30 when Compact and 20 when
        // Minimal; paintContent then elides the text to fit.
        length = bounds.width() + 2;
        if (mode == Zarvel::Compact)
            length /= 2;
        else if (mode == Zarvel::Minimal)
            length /= 3;
        thickness = bounds.height();
    }
    return isHorizontal(orientation) ? QSize(length, thickness) : QSize(thickness, length);
}

QSize NavigationToolButton::calcIconAndContentSize(Zarvel::ExpandingMode mode, Qt::Orientation orientation) const
{
    const QSize icon = calcIconSize(mode, orientation);
    const QSize content = calcContentSize(mode, orientation);
    if (isHorizontal(orientation)) {
        int width = icon.width() + content.width();
        // The indent separates icon and content, so it is added just when both have a length: 25
        // and 60 give 85 plus the indent, while 25 and 0 stay 25.
        if (icon.width() > 0 && content.width() > 0)
            width += ZvlNavigationButtonIndent;
        return QSize(width, qMax(icon.height(), content.height()));
    }
    int height = icon.height() + content.height();
    if (icon.height() > 0 && content.height() > 0)
        height += ZvlNavigationButtonIndent;
    return QSize(qMax(icon.width(), content.width()), height);
}

QSize NavigationToolButton::calcSizeHint(Zarvel::ExpandingMode mode, Qt::Orientation orientation,
                                         bool splitButtonEnabled) const
{
    const int thickness = heightHint();
    int length = ZvlNavigationSplitButtonSeparatorThickness;
    if (!isSeparator()) {
        const QSize both = calcIconAndContentSize(mode, orientation);
        const int along = isHorizontal(orientation) ? both.width() : both.height();
        // The thickness is the lower bound, so a button with little content is at least square. At
        // Popup the content adds nothing, which leaves the larger of the two indents together and
        // the thickness.
        length = qMax(2 * ZvlNavigationButtonIndent + along, thickness);
        if (splitButtonEnabled)
            length += ZvlNavigationSplitButtonSeparatorThickness + ZvlNavigationSplitButtonSize;
    }
    return isHorizontal(orientation) ? QSize(length, thickness) : QSize(thickness, length);
}

QSize NavigationToolButton::sizeHint() const
{
    // isPopupMode is virtual and is asked first: NavigationWidgetButton answers true on a vertical
    // bar even while the stored mode is still Expanded.
    return calcSizeHint(isPopupMode() ? Zarvel::Popup : contentExpandingMode(), orientation(), isSplitButton());
}

QRect NavigationToolButton::buttonRect() const
{
    QRect r = rect();
    if (isSplitButton()) {
        // The split part and its separator are taken off the trailing end; qMax keeps a button
        // shorter than the cut from getting a negative length.
        const int cut = ZvlNavigationSplitButtonSize + ZvlNavigationSplitButtonSeparatorThickness;
        if (isHorizontal(orientation()))
            r.setWidth(qMax(0, r.width() - cut));
        else
            r.setHeight(qMax(0, r.height() - cut));
    }
    // The rectangle was worked out from left to right; visualRect mirrors it for right-to-left
    // layouts, where the split part lies on the left.
    return QStyle::visualRect(layoutDirection(), rect(), r);
}

QRect NavigationToolButton::splitButtonRect() const
{
    QRect r = rect();
    // right() and bottom() name the last pixel inside, hence the + 1: in a rectangle 100 wide
    // starting at 0, a split size of 12 would give a left edge of 88 and a width of 12.
    if (isHorizontal(orientation()))
        r.setLeft(r.right() + 1 - ZvlNavigationSplitButtonSize);
    else
        r.setTop(r.bottom() + 1 - ZvlNavigationSplitButtonSize);
    return QStyle::visualRect(layoutDirection(), rect(), r);
}

bool NavigationToolButton::isActionVisible() const
{
    QAction *action = defaultAction();
    return action == nullptr || action->isVisible();
}

QWidget *NavigationToolButton::menu() const
{
    Q_D(const NavigationToolButton);
    return d->menu;
}

void NavigationToolButton::setMenu(QWidget *menu)
{
    Q_D(NavigationToolButton);
    // A menu reports its showing and hiding through its show and hide events,
    // which every widget has.
    if (d->menu != nullptr)
        d->menu->removeEventFilter(this);
    d->menu = menu;
    if (menu != nullptr) {
        // Hidden before the filter goes in, so that this first hiding does not reach
        // menuVisibleChanged.
        menu->hide();
        menu->installEventFilter(this);
    }
}

bool NavigationToolButton::isSplitButton() const
{
    Q_D(const NavigationToolButton);
    // With a checkable action the check state drives the menu, so the whole button is the toggle
    // and needs no separate split part.
    return d->menu != nullptr && !isCheckable();
}

bool NavigationToolButton::isSplitButtonChecked() const
{
    return isCheckable() ? isChecked() : isMenuVisible();
}

bool NavigationToolButton::isMenuVisible() const
{
    Q_D(const NavigationToolButton);
    // Asks the bar for its current menu rather than the menu for its visibility, so a menu shown
    // by other means does not count as open here.
    return d->bar != nullptr && d->menu != nullptr && d->bar->currentMenu() == d->menu;
}

void NavigationToolButton::setMenuVisible(bool visible)
{
    Q_D(NavigationToolButton);
    if (d->menu == nullptr || d->bar == nullptr)
        return;
    // Closing clears the bar's current menu just when it is this button's own; otherwise
    // unchecking one button would close the menu that another has opened.
    if (visible)
        d->bar->setCurrentMenu(d->menu);
    else if (d->bar->currentMenu() == d->menu)
        d->bar->setCurrentMenu(nullptr);
}

void NavigationToolButton::menuVisibleChanged(bool visible)
{
    QAction *action = defaultAction();
    // The comparison with isChecked ends the circle: setChecked can lead through actionChanged to
    // setMenuVisible, and the resulting show or hide comes back here with nothing left to change.
    if (action != nullptr && action->isCheckable() && action->isChecked() != visible) {
        // Reaches the host's toggled handler, which may delete this button.
        QPointer<NavigationToolButton> self(this);
        action->setChecked(visible);
        if (!self)
            return;
    }
    // A menu that was hidden directly may still be the bar's current one, so the bar is told to
    // let go of it.
    if (!visible)
        setMenuVisible(false);
}

void NavigationToolButton::splitButtonClick()
{
    setMenuVisible(!isMenuVisible());
}

void NavigationToolButton::acceptClick()
{
    Q_D(NavigationToolButton);
    // The split part comes before popup mode, so the menu can still be opened from a button whose
    // content is in the popup. The flag comes from the last mouse move.
    if (d->overSplit && isSplitButton())
        splitButtonClick();
    else if (isPopupMode())
        showContentInPopup();
    else
        NavigationItem::acceptClick();
}

void NavigationToolButton::actionChanged()
{
    QPointer<NavigationToolButton> self(this);
    NavigationItem::actionChanged();
    updateIcon();
    // The check state drives the menu: checked opens it, unchecked closes it. Both can run host
    // code that deletes the button, hence the guard before the repaint.
    if (isCheckable())
        setMenuVisible(isChecked());
    if (self)
        update();
}

void NavigationToolButton::updateToolTip()
{
    // Side panes take the brief as their caption once they exist; until then
    // the tool tip is all there is.
    NavigationItem::updateToolTip();
}

QBrush NavigationToolButton::getBackgroundBrush() const
{
    Q_D(const NavigationToolButton);
    if (d->bar == nullptr)
        return QBrush(Qt::transparent);
    return d->bar->palette().brush(backgroundRole());
}

QBrush NavigationToolButton::getCheckedBackgroundBrush() const
{
    // Takes the menu's own background, so that a checked button and its open menu show the same
    // colour; without a menu the Dark role is used.
    Q_D(const NavigationToolButton);
    if (d->menu != nullptr)
        return d->menu->palette().brush(d->menu->backgroundRole());
    return palette().brush(QPalette::Dark);
}

void NavigationToolButton::updateIcon()
{
    Q_D(NavigationToolButton);
    QTransform transform;
    // The images are used as they are for the top area; the other sides turn them by the same
    // angles as NavigationPane::paintBackground.
    switch (layoutArea()) {
    case Zarvel::RightArea:
        transform.rotate(90);
        break;
    case Zarvel::BottomArea:
        transform.rotate(180);
        break;
    case Zarvel::LeftArea:
        transform.rotate(-90);
        break;
    default:
        break;
    }
    const QColor tint = palette().brush(foregroundRole()).color();
    const auto prepare = [&](QImage &member, const char *name) {
        // The member is a separate value, so shading it leaves the cached source alone. The
        // palette's colour is worked into the pixels here, which is why event() runs this again on
        // a palette change.
        member = zvl_navigationImage(name).transformed(transform).convertToFormat(QImage::Format_ARGB32);
        zvl_set_shadecolor(member, tint, QColor(Qt::white));
    };
    prepare(d->separatorImage, "nav_separator.png");
    prepare(d->splitterImage, "nav_button_splitter.png");
    prepare(d->arrowOnImage, "nav_button_arrow_on.png");
    prepare(d->arrowOffImage, "nav_button_arrow_off.png");
}

QWidget *NavigationToolButton::buttonPopup() const
{
    Q_D(const NavigationToolButton);
    // Made on first use and then kept. The popup is a child of the button and is deleted with it,
    // but as a window of its own it does not inherit font and palette, so both are handed over
    // here.
    if (d->popup == nullptr) {
        auto *self = const_cast<NavigationToolButton *>(this);
        auto *popup = new NavigationToolButtonPopup(self);
        popup->setFont(font());
        popup->setPalette(palette());
        self->d_func()->popup = popup;
    }
    return d->popup;
}

void NavigationToolButton::showContentInPopup()
{
    // The geometry comes first, so that the popup appears at its final place and size.
    updatePopupLayout();
    buttonPopup()->show();
}

// A hook that setExpandingMode calls after a change. It is empty here because a plain button
// paints its content and has no child widget to move.
void NavigationToolButton::layoutSizeChanged()
{
}

// A hook that runs on resizing; NavigationWidgetButton overrides it to place its widget.
void NavigationToolButton::updateLayout()
{
}

void NavigationToolButton::updatePopupLayout()
{
    QWidget *popup = buttonPopup();
    const QSize size = popup->sizeHint();
    // Under the button, flush with its leading edge.
    const int x = isRightToLeft() ? width() - size.width() : 0;
    // In right-to-left layouts the right edges meet: a button 40 wide with a popup 120 wide gives
    // x = -80, and the popup ends where the button does.
    popup->setGeometry(QRect(mapToGlobal(QPoint(x, height() + 1)), size));
}

bool NavigationToolButton::event(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        updateIcon();
    return NavigationItem::event(event);
}

bool NavigationToolButton::eventFilter(QObject *watched, QEvent *event)
{
    Q_D(NavigationToolButton);
    // Spontaneous events come from the window system, for example when the window is minimised,
    // and do not mean that the menu was opened or closed. Returning false below lets the menu
    // handle the event as usual.
    if (watched == d->menu && !event->spontaneous()) {
        // Only the menu's own hiding counts, not that of its window. The
        // host may react to the action's toggle by deleting this button:
        // nothing follows the call.
        if (event->type() == QEvent::Show) {
            menuVisibleChanged(true);
            return false;
        }
        // isHidden is true for a menu that was hidden explicitly. One that merely vanished along
        // with its parent still gives false, so it stays current and the action stays checked.
        if (event->type() == QEvent::Hide && d->menu->isHidden()) {
            menuVisibleChanged(false);
            return false;
        }
    }
    return NavigationItem::eventFilter(watched, event);
}

void NavigationToolButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    QPointer<NavigationToolButton> self(this);
    // Goes straight to QWidget, whose version forwards to mousePressEvent, so the second press of
    // a double click is treated like a first one. That may run host code, hence the guard.
    QWidget::mouseDoubleClickEvent(event);
    if (self)
        update();
}

void NavigationToolButton::mouseMoveEvent(QMouseEvent *event)
{
    Q_D(NavigationToolButton);
    const QPoint pos = event->position().toPoint();
    d->overSplit = false;
    // The two flags exclude each other, since the split part is tested just when the button part
    // was missed. On the separator strip between them both are false.
    d->overButton = buttonRect().contains(pos);
    if (!d->overButton && isSplitButton())
        d->overSplit = splitButtonRect().contains(pos);
    NavigationItem::mouseMoveEvent(event);
}

void NavigationToolButton::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    Q_D(NavigationToolButton);
    QPainter painter(this);
    // The pointer can leave without a last move inside the button, so hover flags that no longer
    // hold are cleared when painting.
    if (!testAttribute(Qt::WA_UnderMouse)) {
        d->overButton = false;
        d->overSplit = false;
    }
    // Makes the images at the first painting if neither an action change nor a palette change has
    // done so before.
    if (d->separatorImage.isNull())
        updateIcon();

    if (isSeparator()) {
        painter.setOpacity(0.3);
        const QRect target = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, d->separatorImage.size(), rect());
        painter.drawImage(target, d->separatorImage);
        return;
    }

    const Qt::Orientation orient = orientation();
    if (isSplitButton()) {
        const QRect split = splitButtonRect();
        const bool checked = isSplitButtonChecked();
        if (checked)
            painter.fillRect(split, getCheckedBackgroundBrush());
        painter.setOpacity(0.3);
        // The strip between the two parts.
        QRect strip = isHorizontal(orient)
                          ? QRect(rect().width() - ZvlNavigationSplitButtonSize - ZvlNavigationSplitButtonSeparatorThickness,
                                  0, ZvlNavigationSplitButtonSeparatorThickness, height())
                          : QRect(0, rect().height() - ZvlNavigationSplitButtonSize - ZvlNavigationSplitButtonSeparatorThickness,
                                  width(), ZvlNavigationSplitButtonSeparatorThickness);
        strip = QStyle::visualRect(layoutDirection(), rect(), strip);
        painter.drawImage(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, d->splitterImage.size(), strip),
                          d->splitterImage);
        // While hovered, the arrow and the highlight after it keep the opacity of 0.3; otherwise
        // the arrow is drawn at full strength.
        if (!d->overSplit)
            painter.setOpacity(1.0);
        const QImage &arrow = checked ? d->arrowOnImage : d->arrowOffImage;
        painter.drawImage(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, arrow.size(), split), arrow);
        if (d->overSplit && !checked)
            painter.fillRect(split, palette().brush(QPalette::Mid));
        painter.setOpacity(1.0);
    }

    if (isPopupMode()) {
        if (d->overButton)
            painter.setOpacity(0.3);
        paintPopupContent(&painter, buttonRect());
        if (d->overButton)
            painter.fillRect(buttonRect(), palette().brush(QPalette::Mid));
        painter.setOpacity(1.0);
    } else {
        // The content is confined to buttonRect, so the split part painted above is not covered.
        paintContent(&painter, buttonRect(), contentExpandingMode(), orient, d->overButton);
    }
    paintFocus(&painter);
}

void NavigationToolButton::paintContent(QPainter *painter, const QRect &rect, Zarvel::ExpandingMode mode,
                                        Qt::Orientation orientation, bool underMouse)
{
    painter->setPen(palette().brush(foregroundRole()).color());
    const bool checked = isCheckable() && isChecked();
    // The checked background takes precedence over the hover one. After the hover fill the opacity
    // goes back to 1.0, because icon and text follow on the same painter.
    if (checked) {
        painter->fillRect(rect, getCheckedBackgroundBrush());
    } else if (underMouse) {
        painter->setOpacity(0.3);
        painter->fillRect(rect, palette().brush(QPalette::Mid));
        painter->setOpacity(1.0);
    }

    const QSize iconSize = calcIconSize(mode, orientation);
    const QSize contentSize = calcContentSize(mode, orientation);
    const Qt::LayoutDirection direction = layoutDirection();
    // Icon and content are centred as one block. Inside it the icon goes to the leading end and
    // the content to the trailing end, which leaves the indent as the gap between them.
    const QRect area =
        QStyle::alignedRect(direction, Qt::AlignCenter, calcIconAndContentSize(mode, orientation), rect);
    const QIcon icon = actualIcon();
    const QIcon::State state = checked ? QIcon::On : QIcon::Off;
    QRect textRect;
    if (isHorizontal(orientation)) {
        if (iconSize.width() > 0)
            icon.paint(painter, QStyle::alignedRect(direction, Qt::AlignLeft | Qt::AlignVCenter, iconSize, area),
                       Qt::AlignCenter, QIcon::Normal, state);
        if (contentSize.width() > 0)
            textRect = QStyle::alignedRect(direction, Qt::AlignRight | Qt::AlignVCenter, contentSize, area);
    } else {
        if (iconSize.height() > 0)
            icon.paint(painter, QStyle::alignedRect(direction, Qt::AlignHCenter | Qt::AlignTop, iconSize, area),
                       Qt::AlignCenter, QIcon::Normal, state);
        if (contentSize.height() > 0)
            textRect = QStyle::alignedRect(direction, Qt::AlignHCenter | Qt::AlignBottom, contentSize, area);
    }
    if (textRect.isNull())
        return;

    QTextOption option;
    option.setTextDirection(direction);
    if (isHorizontal(orientation)) {
        // The width is that of the reduced content, so in Compact and Minimal modes a longer text
        // ends in an ellipsis.
        const QString text = painter->fontMetrics().elidedText(actualText(), Qt::ElideRight, textRect.width());
        painter->drawText(textRect, text, option);
        return;
    }
    // Reads from bottom to top in the same place.
    const QString text = painter->fontMetrics().elidedText(actualText(), Qt::ElideRight, textRect.height());
    painter->save();
    painter->rotate(-90);
    // After the turn by -90 degrees the target must be given in turned coordinates: a text area of
    // 20 by 80 at (10, 0) becomes one of 80 by 20 at (-80, 10).
    const QRect rotated = painter->transform().inverted().mapRect(textRect);
    painter->drawText(rotated, text, option);
    painter->restore();
}

void NavigationToolButton::paintPopupContent(QPainter *painter, const QRect &rect)
{
    // All measures below follow from this side: a height of 50 gives a side of 35, a box of 27 by
    // 27 and an arrow of 14 by 14 that starts at (21, 21) in the bottom right corner.
    const int side = int(0.7 * rect.height());
    if (side <= 0)
        return;
    const qreal ratio = painter->device()->devicePixelRatioF();
    // The pixmap holds side times ratio device pixels while the drawing below stays in logical
    // units, which keeps the picture sharp on scaled screens.
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    {
        // The enclosing block ends this painter before the pixmap itself is drawn onto the button.
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect box(0, 0, side - 8, side - 8);
        const int arrowSide = int(0.4 * side);
        const QRect arrow = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignRight | Qt::AlignBottom,
                                                QSize(arrowSide, arrowSide), QRect(0, 0, side, side));
        QRegion clip(QRect(0, 0, side, side));
        // Keeps box, frame and icon 2 pixels clear of the arrow; clipping is switched off again
        // before the arrow is drawn into the gap.
        clip -= arrow.adjusted(-2, -2, 2, 2);
        p.setClipRegion(clip);
        p.fillRect(box, palette().brush(QPalette::Mid));
        p.setPen(palette().color(QPalette::Dark));
        p.drawRect(box.adjusted(0, 0, -1, -1));
        QSize iconSize = calcIconSize(Zarvel::Expanded, Qt::Horizontal);
        const QRect iconRoom = box.adjusted(3, 3, -3, -3);
        // An icon too large for the room inside the frame is scaled down in proportion; a smaller
        // one keeps its size.
        if (iconSize.width() > iconRoom.width() || iconSize.height() > iconRoom.height())
            iconSize.scale(iconRoom.size(), Qt::KeepAspectRatio);
        actualIcon().paint(&p, QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, iconSize, box), Qt::AlignCenter,
                           QIcon::Normal, QIcon::Off);
        p.setClipping(false);
        p.drawImage(arrow, zvl_navigationImage("nav_button_popup_arrow.png"));
    }
    painter->drawPixmap(QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, QSize(side, side), rect), pixmap);
}

void NavigationToolButton::resizeEvent(QResizeEvent *event)
{
    NavigationItem::resizeEvent(event);
    updateLayout();
}

bool NavigationToolButton::hitButton(const QPoint &pos) const
{
    return NavigationItem::hitButton(pos);
}

// NavigationToolButtonPopup

NavigationToolButtonPopup::NavigationToolButtonPopup(NavigationToolButton *button)
    : QWidget(button, Qt::Popup), m_button(button)
{
    // paintEvent picks the highlight from underMouse, so the popup needs moves without a pressed
    // button in order to repaint in time.
    setAttribute(Qt::WA_MouseTracking);
}

QSize NavigationToolButtonPopup::sizeHint() const
{
    // The popup shows the content at full length and horizontally, whichever side the bar is on,
    // and has no split part.
    return m_button->calcSizeHint(Zarvel::Expanded, Qt::Horizontal, false);
}

void NavigationToolButtonPopup::mousePressEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    update();
}

void NavigationToolButtonPopup::mouseMoveEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    update();
}

void NavigationToolButtonPopup::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    event->accept();
    // An open popup also receives mouse events from outside its rectangle; a release there closes
    // it without triggering the action.
    if (!rect().contains(event->position().toPoint())) {
        close();
        return;
    }
    // The action's handler may delete the button and with it this popup.
    QPointer<NavigationToolButtonPopup> self(this);
    // The qualified call bypasses the virtual acceptClick, which in popup mode would show this
    // popup again instead of triggering the action.
    m_button->NavigationItem::acceptClick();
    if (self)
        update();
}

void NavigationToolButtonPopup::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), m_button->getBackgroundBrush());
    m_button->paintContent(&painter, rect(), Zarvel::Expanded, Qt::Horizontal, underMouse());
}

// NavigationWidgetButton

NavigationWidgetButton::NavigationWidgetButton(NavigationBar *bar)
    : NavigationToolButton(bar), zvl_d_NavigationWidgetButton(new NavigationWidgetButtonPrivate)
{
}

NavigationWidgetButton::~NavigationWidgetButton() = default;

QWidget *NavigationWidgetButton::widget() const
{
    Q_D(const NavigationWidgetButton);
    return d->widget;
}

void NavigationWidgetButton::setWidget(QWidget *widget)
{
    Q_D(NavigationWidgetButton);
    // Setting the same widget again has to stop here, as the next step would delete the very
    // widget being set. The button owns its widget: a replaced one is deleted, and null leaves the
    // button without one.
    if (d->widget == widget)
        return;
    delete d->widget;
    d->widget = widget;
    if (widget != nullptr)
        widget->setParent(this);
}

bool NavigationWidgetButton::isPopupModeSupported() const
{
    Q_D(const NavigationWidgetButton);
    // The widget itself can move into the popup, so neither icon nor text is required.
    return d->widget != nullptr || NavigationToolButton::isPopupModeSupported();
}

bool NavigationWidgetButton::isPopupMode() const
{
    // The widget is not turned on its side: on a vertical bar it lives in the popup, whatever the
    // expanding mode.
    return orientation() == Qt::Vertical || NavigationToolButton::isPopupMode();
}

QSize NavigationWidgetButton::calcContentSize(Zarvel::ExpandingMode mode, Qt::Orientation orientation) const
{
    Q_D(const NavigationWidgetButton);
    if (d->widget == nullptr)
        return NavigationToolButton::calcContentSize(mode, orientation);
    const QSize hint = d->widget->sizeHint();
    int length = 0;
    // A hint 240 wide gives a length of 240, 120 or 80 for the first three modes, and Popup leaves
    // it at 0. The hint's height is the thickness, so on a vertical bar the two change places.
    switch (mode) {
    case Zarvel::Expanded:
        length = hint.width();
        break;
    case Zarvel::Compact:
        length = hint.width() / 2;
        break;
    case Zarvel::Minimal:
        length = hint.width() / 3;
        break;
    default:
        break;
    }
    return orientation == Qt::Horizontal ? QSize(length, hint.height()) : QSize(hint.height(), length);
}

QSize NavigationWidgetButton::sizeHint() const
{
    // Orientation and overflow mode can change without a call to setExpandingMode, so the widget
    // is moved to its proper parent before the size is worked out. The cast is needed because
    // sizeHint is const and this step is not.
    const_cast<NavigationWidgetButton *>(this)->layoutSizeChanged();
    return NavigationToolButton::sizeHint();
}

void NavigationWidgetButton::layoutSizeChanged()
{
    Q_D(NavigationWidgetButton);
    if (d->widget == nullptr)
        return;
    // Moves the widget between button and popup to suit the mode. setParent hides a widget, so
    // show() has to follow; comparing the parent first avoids a reparenting at every size query.
    if (isPopupMode()) {
        QWidget *popup = buttonPopup();
        if (d->widget->parentWidget() != popup) {
            d->widget->setParent(popup);
            d->widget->show();
        }
    } else if (d->widget->parentWidget() != this) {
        d->widget->setParent(this);
        // Has to come after setParent, as updateLayout skips a widget that is not a child of the
        // button, and before show(), so that the widget appears in its place.
        updateLayout();
        d->widget->show();
    }
}

void NavigationWidgetButton::updateLayout()
{
    Q_D(NavigationWidgetButton);
    // A widget that sits in the popup is placed by updatePopupLayout instead.
    if (d->widget == nullptr || d->widget->parentWidget() != this)
        return;
    const Zarvel::ExpandingMode mode = contentExpandingMode();
    const Qt::Orientation orient = orientation();
    // Centres the block as paintContent does, so the widget lands in the room kept for the
    // content, beside the painted icon.
    const QRect area =
        QStyle::alignedRect(layoutDirection(), Qt::AlignCenter, calcIconAndContentSize(mode, orient), buttonRect());
    d->widget->setGeometry(
        QStyle::alignedRect(layoutDirection(), Qt::AlignRight | Qt::AlignVCenter, calcContentSize(mode, orient), area));
}

void NavigationWidgetButton::updatePopupLayout()
{
    Q_D(NavigationWidgetButton);
    // The base version has to run first: it sizes the popup, and the area below is measured on the
    // popup's new rectangle.
    NavigationToolButton::updatePopupLayout();
    if (d->widget == nullptr)
        return;
    QWidget *popup = buttonPopup();
    // Uses the Expanded and horizontal sizes, as the popup's own sizeHint and paintEvent do, so
    // that widget and painted icon fit together.
    const QRect area = QStyle::alignedRect(layoutDirection(), Qt::AlignCenter,
                                           calcIconAndContentSize(Zarvel::Expanded, Qt::Horizontal), popup->rect());
    d->widget->setGeometry(QStyle::alignedRect(layoutDirection(), Qt::AlignRight | Qt::AlignVCenter,
                                               calcContentSize(Zarvel::Expanded, Qt::Horizontal), area));
}

// NavigationSearchWidget

NavigationSearchWidget::NavigationSearchWidget(QWidget *parent) : QLineEdit(parent)
{
}

NavigationSearchWidget::~NavigationSearchWidget() = default;
