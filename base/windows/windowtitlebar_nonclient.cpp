// Filling the style options of the title bar and the frame, handing the
// non-client painting to the style, the hosted title-bar widget and the
// extended view.

#include "windowtitlebar_p.h"

#include <backstagewidget.h>
#include <commonstyle.h>
#include <styleoption.h>

#include <QtCore/qcoreapplication.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtGui/qwindow.h>
#include <QtWidgets/qabstractscrollarea.h>

namespace
{
class PaintEventQt : public QPaintEvent
{
public:
    using QPaintEvent::QPaintEvent;
};

// Lets the title bar hand a narrowed paint event to the window's own handler.
class PaintAccess : public QWidget
{
public:
    static void paint(QWidget *widget, QPaintEvent *event)
    {
        (widget->*(&PaintAccess::paintEvent))(event);
    }
};
} // namespace

ExendedView::ExendedView(WindowTitleBarPrivate *titleBar, QWidget *parent)
    : QWidget(parent)
    , m_titleBar(titleBar)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(false);
}

void ExendedView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_titleBar->paintExtendedViewEvent(&painter, event->region());
}

void WindowTitleBarPrivate::update(const QRect &rect)
{
    update(QRegion(rect));
}

void WindowTitleBarPrivate::update(const QRegion &region)
{
    if (m_window == nullptr || !m_installed)
        return;
    const QRegion target = region.isEmpty() ? getNonClientRegion() : region;
    const QMarginsF m = invisibleNonClientMaximizeMargins();
    const QPoint offset(int(m.left()), int(m.top()));
    for (const QRect &rect : target) {
        if (m_extendedView != nullptr && m_extendedView->isVisible())
            m_extendedView->update(rect.translated(offset));
        else
            m_window->update(rect.translated(offset));
    }
}

void WindowTitleBarPrivate::initTitleBarOption(StyleOptionWindowTitleBar &option) const
{
    if (m_window == nullptr)
        return;
    option.initFrom(m_window);
    uint subControls = QStyle::SC_TitleBarMinButton | QStyle::SC_TitleBarMaxButton | QStyle::SC_TitleBarCloseButton
                       | QStyle::SC_TitleBarNormalButton | QStyle::SC_TitleBarShadeButton
                       | QStyle::SC_TitleBarUnshadeButton | QStyle::SC_TitleBarContextHelpButton
                       | QStyle::SC_TitleBarLabel;
    if (m_systemButtons & WindowTitleBar::SysMenuButton)
        subControls |= QStyle::SC_TitleBarSysMenu;
    if (m_systemButtons & WindowTitleBar::BackButton)
        subControls |= CommonStyle::SC_TitleBarBackButton;
    if (m_systemButtons & WindowTitleBar::DarkModeButton) {
        subControls |= CommonStyle::SC_TitleBarDarkModeButton;
        option.darkMode = m_darkMode;
    }
    if (m_systemButtons & WindowTitleBar::SettingsButton)
        subControls |= CommonStyle::SC_TitleBarSettingsButton;
    option.subControls = QStyle::SubControls(subControls);
    option.activeSubControls = QStyle::SC_None;
    option.titleBarFlags = m_savedWindowFlags;
    option.titleBarState = int(m_window->windowState());
    option.palette = m_palette;
    if (QWindow *handle = m_window->windowHandle()) {
        option.text = handle->title();
        if (option.text.isEmpty())
            option.text = QCoreApplication::applicationName();
    } else {
        option.text.clear();
    }
    option.icon = m_icon;
    option.extendViewIntoTitleBar = m_extendViewIntoTitleBar;
    if (m_extendViewIntoTitleBar)
        option.text.clear();

    const bool active = isActive();
    option.palette.setCurrentColorGroup(active ? QPalette::Active : QPalette::Inactive);
    if (m_backgroundColor.isValid()) {
        const QColor color =
            active ? m_backgroundColor : m_window->palette().color(QPalette::Inactive, QPalette::Window);
        if (!m_extendViewIntoTitleBar)
            option.palette.setBrush(QPalette::Window, color);
    }
    if (m_textColor.isValid()) {
        const QColor color = active ? m_textColor : m_window->palette().color(QPalette::Inactive, QPalette::WindowText);
        option.palette.setBrush(QPalette::WindowText, color);
    }
    if (active) {
        option.state |= QStyle::State_Active;
        option.titleBarState |= QStyle::State_Active;
    } else {
        option.state &= ~QStyle::State_Active;
    }
    if (m_minimized)
        option.titleBarState |= Qt::WindowMinimized;
    else if (m_maximized)
        option.titleBarState |= Qt::WindowMaximized;

    const bool hovered = m_hoverSubControl != QStyle::SC_None && m_hoverSubControl != QStyle::SC_TitleBarLabel;
    option.state.setFlag(QStyle::State_MouseOver, hovered);
    if (m_pressedSubControl != QStyle::SC_None) {
        option.state |= QStyle::State_Sunken;
        if (m_pressedSubControl == m_hoverSubControl)
            option.activeSubControls = m_pressedSubControl;
    } else {
        option.activeSubControls = m_hoverSubControl;
        option.state &= ~QStyle::State_Sunken;
    }

    const double t = qMax(0.0, titleHeight());
    option.frameMargins = QMarginsF(m_frameMargins.left(), t, m_frameMargins.right(), m_frameMargins.bottom());
    option.windowSize = m_nonClientSize;
    option.titleBarRect = QRectF(0, 0, m_nonClientSize.width(), t);
    option.rect = option.titleBarRect.toRect();
}

void WindowTitleBarPrivate::initFrameOption(StyleOptionWindowFrame &option) const
{
    if (m_window == nullptr)
        return;
    option.initFrom(m_window);
    option.features = QStyleOptionFrame::Flat;
    option.frameShape = QFrame::StyledPanel;
    const double b = qMax(0.0, borderThickness());
    option.lineWidth = int(b);
    option.midLineWidth = int(b - int(b));
    option.state.setFlag(QStyle::State_Active, isActive());
    const double t = qMax(0.0, titleHeight());
    option.frameMargins = QMarginsF(m_frameMargins.left(), t, m_frameMargins.right(), m_frameMargins.bottom());
    option.windowRect = QRectF(QPointF(0, 0), m_nonClientSize);
    option.rect = option.windowRect.toRect();
}

void WindowTitleBarPrivate::paintWindow(QPaintEvent *event)
{
    updateWindowSize();
    const QRect clientRect = event->rect().intersected(getClientRect().toRect());
    PaintEventQt clientEvent(event->region().intersected(clientRect));
    PaintAccess::paint(m_window, &clientEvent);
    if (m_extendViewIntoTitleBar)
        return;
    const QRegion r = getNonClientRegion().intersected(event->region());
    if (r.isEmpty())
        return;
    QPainter painter(m_window);
    const QPainter::CompositionMode mode = painter.compositionMode();
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    for (const QRect &rect : r)
        painter.fillRect(rect, Qt::transparent);
    painter.setCompositionMode(mode);
    painter.setClipRegion(r);
    paintNonClientEvent(&painter, Qt::NoSection);
}

void WindowTitleBarPrivate::paintNonClientEvent(QPainter *painter, Qt::WindowFrameSection section)
{
    if (m_window == nullptr)
        return;
    StyleOptionWindowTitleBar option;
    initTitleBarOption(option);
    const QString text = option.text;
    const bool hosted = m_titleBarWidget != nullptr && m_titleBarWidget->widget() != nullptr;
    const bool titleBar = section == Qt::NoSection || section == Qt::TitleBarArea;
    if (titleBar) {
        if (hosted) {
            option.text.clear();
            option.subControls &= ~QStyle::SC_TitleBarLabel;
        }
        painter->save();
        m_window->style()->drawComplexControl(QStyle::CC_TitleBar, &option, painter, m_window);
        painter->restore();
    }
    if (section != Qt::TitleBarArea) {
        StyleOptionWindowFrame frameOption;
        initFrameOption(frameOption);
        frameOption.palette = option.palette;
        painter->save();
        m_window->style()->drawPrimitive(QStyle::PE_FrameWindow, &frameOption, painter, nullptr);
        painter->restore();
    }
    if (titleBar && hosted) {
        m_titleBarWidget->paintContent(*painter);
        option.rect = m_captionRect;
        option.text = text;
        option.titleBarState = 0;
        option.titleBarFlags = {};
        paintTitleBarText(painter, option);
    }
}

void WindowTitleBarPrivate::paintTitleBarText(QPainter *painter, const QStyleOptionTitleBar &option)
{
    if (option.rect.isEmpty() || m_window == nullptr)
        return;
    const bool active = isActive();
    QColor color;
    if (m_textColor.isValid())
        color = active ? m_textColor : m_window->palette().color(QPalette::Inactive, QPalette::WindowText);
    else
        color = option.palette.color(active ? QPalette::Active : QPalette::Inactive, QPalette::WindowText);
    QTextOption textOption(Qt::AlignCenter);
    textOption.setWrapMode(QTextOption::NoWrap);
    QString text = option.text;
    const QFontMetrics metrics = painter->fontMetrics();
    if (metrics.boundingRect(text).width() > option.rect.width()) {
        textOption.setAlignment(Qt::AlignVCenter);
        text = metrics.elidedText(text, Qt::ElideRight, option.rect.width());
    }
    painter->setPen(color);
    painter->drawText(QRectF(option.rect), text, textOption);
}

void WindowTitleBarPrivate::paintExtendedViewEvent(QPainter *painter, const QRegion &region)
{
    if (m_fullScreen)
        return;
    const QMarginsF m = invisibleNonClientMaximizeMargins();
    painter->translate(m.left(), m.top());
    painter->setClipRegion(getNonClientRegion().intersected(region.translated(-int(m.left()), -int(m.top()))));
    paintNonClientEvent(painter, Qt::NoSection);
}

void WindowTitleBarPrivate::setTitleBarWidget(QWidget *widget)
{
    if (widget != nullptr) {
        if (m_titleBarWidget == nullptr) {
            m_titleBarWidget = new BackstageWidget(m_window, nullptr);
            QObject::connect(m_titleBarWidget, &BackstageWidgetBase::changed, this,
                             &WindowTitleBarPrivate::backstageWidgetUpdate);
        }
        m_titleBarWidget->setWidget(widget, QRect());
        if (isActive()) {
            updateTitleBarWidgetGeometry();
            m_titleBarWidget->activate();
        }
    } else if (m_titleBarWidget != nullptr) {
        m_titleBarWidget->setWidget(nullptr, QRect());
        delete m_titleBarWidget;
        m_titleBarWidget = nullptr;
    }
}

void WindowTitleBarPrivate::setTitleBarWidgetAlign(WindowTitleBar::WidgetAlign align)
{
    if (m_widgetAlign == align)
        return;
    m_widgetAlign = align;
    updateTitleBarWidgetGeometry();
}

QWidget *WindowTitleBarPrivate::titleBarWidget() const
{
    return m_titleBarWidget != nullptr ? m_titleBarWidget->widget() : nullptr;
}

void WindowTitleBarPrivate::updateTitleBarWidgetGeometry()
{
    m_captionRect = QRect();
    if (m_window == nullptr)
        return;
    const QRect label = getSubControlRect(QStyle::SC_TitleBarLabel).toRect();
    m_captionRect = label;
    QWidget *hosted = titleBarWidget();
    if (hosted == nullptr)
        return;
    StyleOptionWindowTitleBar option;
    initTitleBarOption(option);
    const int textWidth = QFontMetrics(m_window->font()).size(Qt::TextSingleLine, option.text).width();
    QRect area = label;
    if (m_widgetAlign == WindowTitleBar::AlignLeft)
        area.setRight(label.right() - textWidth);
    else
        area.setLeft(label.left() + textWidth);
    area.setWidth(qMin(qMax(area.width(), hosted->minimumSize().width()), hosted->maximumSize().width()));
    const Qt::Alignment alignment = m_widgetAlign == WindowTitleBar::AlignLeft ? Qt::AlignLeft | Qt::AlignVCenter
                                                                               : Qt::AlignRight | Qt::AlignVCenter;
    QRect geometry = QStyle::alignedRect(Qt::LeftToRight, alignment, hosted->sizeHint(), area);
    if (m_widgetAlign == WindowTitleBar::AlignClient) {
        geometry.setLeft(label.left());
        geometry.setRight(label.right());
    }
    geometry = geometry.intersected(label);
    m_titleBarWidget->setGeometry(geometry);
    const int w = qMax(0, (label.right() - label.left()) - (geometry.right() - geometry.left()));
    if (m_widgetAlign == WindowTitleBar::AlignLeft)
        m_captionRect.setLeft(m_captionRect.right() - w);
    else
        m_captionRect.setRight(m_captionRect.left() + w - 1);
}

void WindowTitleBarPrivate::updateExtendedViewGeometry()
{
    if (m_extendedView == nullptr)
        return;
    const QMarginsF m = invisibleNonClientMaximizeMargins();
    m_extendedView->setGeometry(QRectF(0, 0, m_nonClientSize.width() + m.left() + m.right(),
                                       m_nonClientSize.height() + m.top() + m.bottom())
                                    .toRect());
}

void WindowTitleBarPrivate::updateSysButtonsRect()
{
    m_sysButtonsRect = QRectF();
    if (m_window == nullptr)
        return;
    StyleOptionWindowTitleBar option;
    initTitleBarOption(option);
    const Qt::WindowFlags flags = m_window->windowFlags();
    const bool minimized = m_minimized;
    const bool maximized = m_maximized;
    QRect united;
    const auto add = [&](QStyle::SubControl sc, bool allowed) {
        if (allowed && (option.subControls & sc))
            united |= m_window->style()->subControlRect(QStyle::CC_TitleBar, &option, sc, m_window);
    };
    add(QStyle::SC_TitleBarContextHelpButton, flags.testFlag(Qt::WindowContextHelpButtonHint));
    add(QStyle::SC_TitleBarMinButton, flags.testFlag(Qt::WindowMinimizeButtonHint) && !minimized);
    add(QStyle::SC_TitleBarNormalButton, (flags.testFlag(Qt::WindowMinimizeButtonHint) && minimized)
                                             || (flags.testFlag(Qt::WindowMaximizeButtonHint) && maximized));
    add(QStyle::SC_TitleBarMaxButton, flags.testFlag(Qt::WindowMaximizeButtonHint) && !maximized);
    add(QStyle::SC_TitleBarShadeButton, flags.testFlag(Qt::WindowShadeButtonHint));
    add(QStyle::SC_TitleBarUnshadeButton, flags.testFlag(Qt::WindowShadeButtonHint));
    add(QStyle::SC_TitleBarCloseButton, flags.testFlag(Qt::WindowSystemMenuHint));
    if (!united.isNull())
        m_sysButtonsRect = QRectF(united).adjusted(-2, 0, 2, 0);
}

void WindowTitleBarPrivate::backstageWidgetUpdate(const QList<QRectF> &region)
{
    for (const QRectF &rect : region) {
        const QRect r = rect.toRect();
        if (r.width() != 0 && r.height() != 0)
            update(r);
    }
    QWidget *hosted = titleBarWidget();
    if (hosted == nullptr)
        return;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(hosted))
        area->viewport()->update();
    const QList<QAbstractScrollArea *> areas = hosted->findChildren<QAbstractScrollArea *>();
    for (QAbstractScrollArea *area : areas)
        area->viewport()->update();
}

void WindowTitleBarPrivate::updateWidgetPosition()
{
    if (m_titleBarWidget == nullptr || m_titleBarWidget->viewWidget() == nullptr)
        return;
    const QPoint origin = m_titleBarWidget->viewWidget()->mapToGlobal(QPoint(0, 0));
    m_titleBarWidget->setGlobalPos(QPointF(origin + m_titleBarWidget->geometry().topLeft()));
}
