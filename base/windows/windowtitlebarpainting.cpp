#include "windowtitlebar_paint_p.h"

#include <commonstyle_p.h>

#include <QtWidgets/qstyleoption.h>

#include <cstring>

bool zvl_image_copy(QImage &dst, const QPoint &pos, const QImage &src)
{
    if (src.isNull() || src.size().isEmpty() || dst.format() != src.format())
        return false;
    if (src.format() != QImage::Format_ARGB32 && src.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QRect target = dst.rect() & QRect(pos, src.size());
    if (target.isEmpty())
        return false;

    const int srcLeft = target.left() - pos.x();
    const int srcTop = target.top() - pos.y();
    const size_t bytes = size_t(target.width()) * 4;
    bool differs = false;
    for (int row = 0; row < target.height(); ++row) {
        const uchar *from = src.constScanLine(srcTop + row) + size_t(srcLeft) * 4;
        // Only read the destination until a row differs: an unchanged image
        // must not detach or count as a change.
        if (!differs) {
            const uchar *current = dst.constScanLine(target.top() + row) + size_t(target.left()) * 4;
            if (std::memcmp(current, from, bytes) == 0)
                continue;
            differs = true;
        }
        uchar *to = dst.scanLine(target.top() + row) + size_t(target.left()) * 4;
        std::memcpy(to, from, bytes);
    }
    return differs;
}

ZvlPrivate::TitleBarWidgetPlacement ZvlPrivate::titleBarWidgetPlacement(const QRect &label, int captionWidth,
                                                                        const QSize &minimumSize,
                                                                        const QSize &maximumSize,
                                                                        const QSize &sizeHint, int align)
{
    TitleBarWidgetPlacement placement;
    placement.captionRect = label;

    QRect area = align == TitleBarWidgetAlignLeft
        ? QRect(QPoint(label.left(), label.top()), QPoint(label.right() - captionWidth, label.bottom()))
        : QRect(QPoint(label.left() + captionWidth, label.top()), QPoint(label.right(), label.bottom()));
    area.setWidth(qMax(area.width(), minimumSize.width()));
    area.setWidth(qMin(area.width(), maximumSize.width()));

    const Qt::Alignment alignment = align == TitleBarWidgetAlignLeft ? (Qt::AlignLeft | Qt::AlignVCenter)
                                                                     : (Qt::AlignRight | Qt::AlignVCenter);
    QRect widgetRect = QStyle::alignedRect(Qt::LeftToRight, alignment, sizeHint, area);
    if (align == TitleBarWidgetAlignClient) {
        widgetRect.setLeft(label.left());
        widgetRect.setRight(label.right());
    }
    placement.widgetRect = widgetRect & label;

    const int rest = qMax(0, (label.right() - label.left())
                                 - (placement.widgetRect.right() - placement.widgetRect.left()));
    if (align == TitleBarWidgetAlignLeft)
        placement.captionRect.setLeft(placement.captionRect.right() - rest);
    else
        placement.captionRect.setRight(placement.captionRect.left() + rest - 1);
    return placement;
}

void ZvlPrivate::paintTitleBarCaption(QPainter *painter, const QRect &rect, const QColor &color, const QString &text)
{
    if (rect.isEmpty())
        return;
    CommonStylePrivate::drawTitleBarText(painter, rect, color, text);
}

QRect ZvlPrivate::titleBarSysButtonsRect(const QStyle *style, const QStyleOptionTitleBar *option,
                                         Qt::WindowFlags flags, Qt::WindowStates states, const QWidget *window)
{
    if (style == nullptr || option == nullptr || window == nullptr)
        return QRect();
    const bool minimized = states & Qt::WindowMinimized;
    const bool maximized = states & Qt::WindowMaximized;
    const struct
    {
        QStyle::SubControl sc;
        bool allowed;
    } buttons[] = {
        { QStyle::SC_TitleBarContextHelpButton, bool(flags & Qt::WindowContextHelpButtonHint) },
        { QStyle::SC_TitleBarMinButton, (flags & Qt::WindowMinimizeButtonHint) && !minimized },
        { QStyle::SC_TitleBarNormalButton, ((flags & Qt::WindowMinimizeButtonHint) && minimized)
                                               || ((flags & Qt::WindowMaximizeButtonHint) && maximized) },
        { QStyle::SC_TitleBarMaxButton, (flags & Qt::WindowMaximizeButtonHint) && !maximized },
        { QStyle::SC_TitleBarShadeButton, bool(flags & Qt::WindowShadeButtonHint) },
        { QStyle::SC_TitleBarUnshadeButton, bool(flags & Qt::WindowShadeButtonHint) },
        { QStyle::SC_TitleBarCloseButton, bool(flags & Qt::WindowSystemMenuHint) },
    };
    QRect united;
    for (const auto &button : buttons) {
        if ((option->subControls & button.sc) && button.allowed)
            united |= style->subControlRect(QStyle::CC_TitleBar, option, button.sc, window);
    }
    if (united.isNull())
        return QRect();
    return united.adjusted(-2, 0, 2, 0);
}
