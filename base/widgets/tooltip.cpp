// SPDX-License-Identifier: MIT
#include "tooltip_p.h"

#include <qtprivate_p.h>
#include <zarveldpi.h>

#include <zarvelbaselogging_p.h>

#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtoolbutton.h>
#include <QtWidgets/qtooltip.h>

// Shows a single tool tip with a title, a text and an icon. showToolTip either starts hiding the
// visible tip, reuses it, or builds a new one, which deletes its predecessor and becomes the
// shared instance. Texts, icon and margin feed sizeHint, and the tip must have its final size
// before placeTip moves it, since the place depends on the size. The timers, the application-wide
// event filter and the loss of the tip's widget all lead to closeToolTip. Wrap mode and icon
// visibility are shared settings, not properties of one tip.
ToolTip *ToolTipPrivate::instance = nullptr;
ToolTip::WrapMode ToolTipPrivate::wrapMode = ToolTip::NoWrap;
bool ToolTipPrivate::showIcon = true;

namespace
{
// The first set is for the title, the second for a body painted without a label. sizeHint and
// paintEvent must use the same flags, or the text will not fit the size reserved for it.
constexpr int textFlagsLine = Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextHideMnemonic;
constexpr int textFlagsWrap = Qt::TextWordWrap | Qt::TextExpandTabs | Qt::TextHideMnemonic;

QFont boldFont(QFont font)
{
    font.setWeight(QFont::Bold);
    return font;
}
} // namespace

// Copies the text without its shortcut marks: "&Open" gives "Open", "A && B" gives "A & B", and a
// lone "&" at the end is dropped.
QString ZvlPrivate::zvl_removeMnemonics(const QString &original)
{
    QString result;
    result.reserve(original.size());
    const qsizetype n = original.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = original.at(i);
        if (c == QLatin1Char('(') && i + 3 < n && original.at(i + 1) == QLatin1Char('&')
            && original.at(i + 3) == QLatin1Char(')')) {
            // "Save (&S)": the group and the white space before it go.
            while (!result.isEmpty() && result.back().isSpace())
                result.chop(1);
            // The loop's own step then passes the closing bracket, so "Save (&S)..." becomes
            // "Save...".
            i += 3;
            continue;
        }
        if (c == QLatin1Char('&')) {
            // The character after the mark is copied unseen, which is how "&&" leaves one "&".
            if (i + 1 < n)
                result.append(original.at(++i));
            continue;
        }
        result.append(c);
    }
    return result;
}

// Ten seconds for up to 100 characters and 40 ms for each one more: 150 characters give 12000 ms.
// qMax stops short texts from cutting the ten seconds.
int ZvlPrivate::zvl_toolTipExpireTime(const QString &text)
{
    return 10000 + 40 * int(qMax<qsizetype>(0, text.size() - 100));
}

// First flips the tip to the other side of the point where it would leave the screen, then pushes
// it inside. Example: a tip of 200 by 50 at (1800, 1060) on a 1920 by 1080 screen passes both far
// edges, so it goes to 1800 - 200 - 4 = 1596 and 1060 - 50 - 24 = 986. The + 1 is there because
// QRect's right() and bottom() are the last pixels inside.
QPoint ZvlPrivate::zvl_toolTipPosition(const QPoint &pos, const QSize &size, const QRect &s)
{
    const int w = size.width();
    const int h = size.height();
    QPoint p = pos;
    if (pos.x() + w > s.right() + 1)
        p.rx() = pos.x() - w - 4;
    if (pos.y() + h > s.bottom() + 1)
        p.ry() = pos.y() - h - 24;
    if (p.y() < s.top())
        p.ry() = s.top();
    if (p.x() + w > s.right() + 1)
        p.rx() = s.right() + 1 - w;
    // Comes after the right edge, so a tip wider than the screen starts at the screen's left.
    if (p.x() < s.left())
        p.rx() = s.left();
    if (p.y() + h > s.bottom() + 1)
        p.ry() = s.bottom() + 1 - h;
    return p;
}

void ToolTipPrivate::updateTool()
{
    Q_Q(ToolTip);
    if (label) {
        // The painted texts hide their mnemonics by a text flag; the label gets a text from which
        // they are already gone.
        label->setText(ZvlPrivate::zvl_removeMnemonics(text));
        label->setWordWrap(true);
        label->adjustSize();
    }
    // The label has to be adjusted before this, as the tip's size hint asks for the label's.
    q->adjustSize();
    q->updateGeometry();
    q->update(q->contentsRect());
}

// Tells the icon's size and whether it is large, that is, drawn beside the body and not beside the
// title. Without an icon the size is invalid, which callers test for. sizeHint and paintEvent both
// rely on this choice.
QSize ToolTipPrivate::iconExtent(bool *large) const
{
    *large = false;
    if (icon.isNull())
        return QSize();
    Q_Q(const ToolTip);
    // For a tool button the style's metrics decide, not the icon's own sizes: large when the
    // button shows its text under the icon, small otherwise.
    if (const QToolButton *button = qobject_cast<const QToolButton *>(widget.data())) {
        const bool underIcon = button->toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
        const int extent
            = q->style()->pixelMetric(underIcon ? QStyle::PM_LargeIconSize : QStyle::PM_SmallIconSize, nullptr, q);
        *large = underIcon;
        return QSize(extent, extent);
    }
    // The icon must fit the tip's present size less 6 pixels each way, so a tip of 100 by 40
    // allows 94 by 34. A tip too small for that falls back to 64 by 64.
    const QSize available = q->size() - QSize(6, 6);
    const QSize size = icon.actualSize(available.isValid() && !available.isEmpty() ? available : QSize(64, 64));
    *large = size.height() >= 17;
    return size;
}

ToolTip::ToolTip(const QString &title, const QString &text, const QIcon &icon, QWidget *parent)
    : QFrame(parent, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
    , zvl_d_ToolTip(new ToolTipPrivate(this))
{
    Q_D(ToolTip);
    // Must precede the assignment: the old tip's destructor clears the shared pointer.
    delete ToolTipPrivate::instance;
    ToolTipPrivate::instance = this;

    const int frameMargin = style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this) + 1;
    // Only NoWrap has a label child for the body. In the other mode label stays null and
    // paintEvent draws the text. The mode is read here alone, so a change affects the next tip
    // built.
    if (ToolTipPrivate::wrapMode == NoWrap) {
        QLabel *label = new QLabel(this);
        label->setForegroundRole(QPalette::ToolTipText);
        label->setBackgroundRole(QPalette::ToolTipBase);
        label->setPalette(QToolTip::palette());
        label->setFont(QToolTip::font());
        label->ensurePolished();
        label->setMargin(frameMargin);
        label->setFrameStyle(QFrame::NoFrame);
        d->label = label;
    }

    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    ensurePolished();
    d->margin = frameMargin;
    setFrameStyle(QFrame::NoFrame);
    // The tip has to notice clicks, focus changes and wheel turns anywhere in the application, not
    // just on itself.
    qApp->installEventFilter(this);
    // The style gives the opacity as 0 to 255, the window wants 0 to 1.
    setWindowOpacity(style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, this) / 255.0);
    setMouseTracking(true);

    setIcon(ToolTipPrivate::showIcon ? icon : QIcon());
    reuseTip(title, text);
}

ToolTip::~ToolTip()
{
    Q_D(ToolTip);
    if (ToolTipPrivate::instance == this)
        ToolTipPrivate::instance = nullptr;
    d->hideTimer.stop();
    d->expireTimer.stop();
    QObject::disconnect(d->widgetDestroyed);
}

ToolTip *ToolTip::instance()
{
    return ToolTipPrivate::instance;
}

bool ToolTip::isToolTipVisible()
{
    // A closed tip exists until its deferred deletion runs, so the pointer alone does not prove
    // that a tip is showing.
    return ToolTipPrivate::instance && ToolTipPrivate::instance->isVisible();
}

void ToolTip::setWrapMode(WrapMode mode)
{
    ToolTipPrivate::wrapMode = mode;
}
ToolTip::WrapMode ToolTip::wordWrap()
{
    return ToolTipPrivate::wrapMode;
}
void ToolTip::setIconVisible(bool visible)
{
    ToolTipPrivate::showIcon = visible;
}
bool ToolTip::isIconVisible()
{
    return ToolTipPrivate::showIcon;
}

QString ToolTip::title() const
{
    Q_D(const ToolTip);
    return d->title;
}
QString ToolTip::text() const
{
    Q_D(const ToolTip);
    return d->text;
}
QIcon ToolTip::icon() const
{
    Q_D(const ToolTip);
    return d->icon;
}
int ToolTip::margin() const
{
    Q_D(const ToolTip);
    return d->margin;
}
bool ToolTip::fadingOut() const
{
    Q_D(const ToolTip);
    return d->fadingOut;
}

void ToolTip::setTitle(const QString &title)
{
    Q_D(ToolTip);
    if (d->title == title)
        return;
    d->title = title;
    d->updateTool();
}

void ToolTip::setText(const QString &text)
{
    Q_D(ToolTip);
    if (d->text == text)
        return;
    d->text = text;
    d->updateTool();
}

void ToolTip::setIcon(const QIcon &icon)
{
    Q_D(ToolTip);
    d->icon = icon;
    d->updateTool();
}

void ToolTip::setMargin(int margin)
{
    Q_D(ToolTip);
    if (d->margin == margin)
        return;
    d->margin = margin;
    d->updateTool();
}

// Gives the tip new texts, fits its size to them and starts its life anew. The constructor uses it
// too; the caller places the tip afterwards.
void ToolTip::reuseTip(const QString &textTitle, const QString &text)
{
    setText(text);
    setTitle(textTitle);
    QFontMetrics fm(font());
    QSize extra(1, 0);
    // A font whose descent is 2 and ascent above 10 cuts the last pixel row.
    if (fm.descent() == 2 && fm.ascent() > 10)
        extra.rheight() += 1;
    resize(sizeHint() + extra);
    restartExpireTimer();
}

void ToolTip::restartExpireTimer()
{
    Q_D(ToolTip);
    // The time depends on the stored text, so the text must be set first. A pending hide is
    // cancelled below.
    d->expireTimer.start(ZvlPrivate::zvl_toolTipExpireTime(d->text), Qt::CoarseTimer, this);
    d->hideTimer.stop();
}

void ToolTip::hideTip()
{
    Q_D(ToolTip);
    // Further calls do not put the end off, or steady mouse moves outside the area would keep the
    // tip up for good.
    if (!d->hideTimer.isActive())
        d->hideTimer.start(300, this);
}

void ToolTip::closeToolTip()
{
    close();
    // Deferred, because this is called from the tip's own event handlers and event filter.
    deleteLater();
}

void ToolTip::placeTip(const QPoint &pos, QWidget *w)
{
    move(ZvlPrivate::zvl_toolTipPosition(pos, size(), zvl_screenGeometry(pos, w)));
}

void ToolTip::setTipRect(QWidget *w, const QRect &r)
{
    Q_D(ToolTip);
    if (!d->tipRect.isNull() && !w) {
        qCWarning(lcZarvelBase, "ToolTip::setTipRect: Cannot pass null widget if rect is set");
        return;
    }
    const bool changed = d->widget != w;
    d->tipRect = QRectF(r.left(), r.top(), r.width(), r.height());
    if (changed) {
        // The death of the former widget must no longer close the tip.
        QObject::disconnect(d->widgetDestroyed);
        d->widget = w;
        // The tip speaks for its widget; once that is gone it has nothing to show.
        if (w)
            d->widgetDestroyed = connect(w, &QObject::destroyed, this, &ToolTip::closeToolTip);
        // The icon's size depends on whether the widget is a tool button, so the layout is done
        // again.
        d->updateTool();
    }
}

// The position is in the widget's coordinates, as is the tip's rectangle. A null rectangle stands
// for the whole widget, so there only the texts and the widget count.
bool ToolTip::tipChanged(const QPoint &pos, const QString &text, const QString &textTitle, QObject *o)
{
    Q_D(ToolTip);
    if (d->text != text || d->title != textTitle || o != d->widget.data())
        return true;
    if (d->tipRect.isNull())
        return false;
    return !d->tipRect.contains(pos);
}

void ToolTip::showToolTip(const QPoint &pos, const QString &title, const QString &text, const QIcon &icon,
                          QWidget *parent)
{
    ToolTip *tip = ToolTipPrivate::instance;
    if (tip && tip->isVisible()) {
        // An empty text means hide, even if a title is given.
        if (text.isEmpty()) {
            tip->hideTip();
            return;
        }
        // A tip that is fading out is not reused; the new one built below deletes it.
        if (!tip->fadingOut()) {
            QPoint localPos = pos;
            if (parent)
                localPos = parent->mapFromGlobal(pos);
            if (tip->tipChanged(localPos, text, title, parent)) {
                tip->setIcon(ToolTipPrivate::showIcon ? icon : QIcon());
                tip->reuseTip(title, text);
                tip->setTipRect(parent, QRect());
                // Placing comes last, since the new texts, icon and widget can each change the
                // size. A tip that has not changed stays where it is.
                tip->placeTip(pos, parent);
            }
            return;
        }
    }
    if (text.isEmpty())
        return;

    tip = new ToolTip(title, text, icon, parent);
    tip->setTipRect(parent, QRect());
    tip->placeTip(pos, parent);
    if (QApplication::isEffectEnabled(Qt::UI_FadeTooltip))
        ZvlQtPrivate::fadeInEffect(tip);
    else if (QApplication::isEffectEnabled(Qt::UI_AnimateTooltip))
        ZvlQtPrivate::scrollDownEffect(tip);
    else
        tip->showNormal();
}

void ToolTip::hideToolTip()
{
    // The empty text takes the hiding branch, so a visible tip goes after hideTip's delay; with
    // none visible nothing happens.
    showToolTip(QPoint(), QString(), QString(), QIcon(), nullptr);
}

bool ToolTip::event(QEvent *event)
{
    Q_D(ToolTip);
    // The label was given a palette of its own, so a change of the tip's has to be passed on.
    if (event->type() == QEvent::PaletteChange && d->label)
        d->label->setPalette(palette());
    return QFrame::event(event);
}

// Clicks, wheel turns and changes of focus or active window close the tip at once, while leaving a
// widget only starts the short delay. The result is false throughout, so the events still reach
// their targets.
bool ToolTip::eventFilter(QObject *object, QEvent *event)
{
    Q_D(ToolTip);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::Wheel: closeToolTip(); break;
    case QEvent::Leave: hideTip(); break;
    case QEvent::MouseMove:
        // The event was sent to the tip's widget, so its position is already in the rectangle's
        // coordinates.
        if (object == d->widget.data() && !d->tipRect.isNull()) {
            const QPointF pos = static_cast<QMouseEvent *>(event)->position();
            if (!d->tipRect.contains(pos.toPoint()))
                hideTip();
        }
        break;
    default: break;
    }
    return false;
}

void ToolTip::timerEvent(QTimerEvent *event)
{
    Q_D(ToolTip);
    if (event->timerId() == d->hideTimer.timerId() || event->timerId() == d->expireTimer.timerId()) {
        // These timers repeat until stopped, and the tip lives on until its deferred deletion.
        d->hideTimer.stop();
        d->expireTimer.stop();
        closeToolTip();
        return;
    }
    QFrame::timerEvent(event);
}

QSize ToolTip::sizeHint() const
{
    Q_D(const ToolTip);
    const int m = d->margin;
    const QMargins cm = contentsMargins();
    // Matches paintEvent's inset of margin + 3 on each side: a margin of 2 without contents
    // margins gives 10.
    const int frameH = 2 * m + cm.left() + cm.right() + 6;
    const int frameV = 2 * m + cm.top() + cm.bottom() + 6;

    int titleWidth = 0;
    int titleHeight = 0;
    if (!d->title.isEmpty()) {
        const QFontMetrics fm(boldFont(font()));
        const QRect box(0, 0, fm.averageCharWidth() * 80, 10000);
        const QRect r = fm.boundingRect(box, textFlagsLine, d->title);
        titleWidth = r.width();
        titleHeight = r.height() + 15;
    }

    int bodyWidth = 0;
    int bodyHeight = 0;
    if (d->label) {
        const QSize s = d->label->sizeHint();
        bodyWidth = s.width();
        bodyHeight = s.height();
    } else if (!d->text.isEmpty()) {
        // The text wraps within textWidth less the frame, at least one pixel, and the height of
        // 10000 leaves it room to grow.
        const QFontMetrics fm(font());
        const QRect r
            = fm.boundingRect(QRect(0, 0, qMax(1, d->textWidth - frameH), 10000), textFlagsWrap, d->text);
        bodyWidth = r.width();
        bodyHeight = r.height();
    }

    int iconMinHeight = 0;
    bool large = false;
    const QSize iconSize = d->iconExtent(&large);
    // A large icon widens the body; a small one widens the title's line, or the body if there is
    // no title.
    if (iconSize.isValid()) {
        if (large)
            bodyWidth += iconSize.width() + 5;
        else if (!d->title.isEmpty())
            titleWidth += iconSize.width() + 1;
        else
            bodyWidth += iconSize.height() + 3;
        iconMinHeight = iconSize.height();
    }

    // Example with a frame of 10 each way: a body of 100 by 30 with a large icon of 32 is 137 by
    // 32. A title 60 wide and 14 high adds 29 to the height, and a small-icon metric of 16 adds to
    // the width, so the hint is 163 by 71.
    int width = bodyWidth;
    int height = qMax(bodyHeight, iconMinHeight);
    if (!d->title.isEmpty()) {
        width = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this) + qMax(width, titleWidth);
        height += titleHeight;
    }
    return QSize(width + frameH, height + frameV);
}

void ToolTip::mouseMoveEvent(QMouseEvent *event)
{
    Q_D(ToolTip);
    if (!d->tipRect.isNull() && d->widget) {
        // This move happened over the tip, so it is mapped to the widget before the comparison.
        const QPoint pos = d->widget->mapFromGlobal(event->globalPosition().toPoint());
        if (!d->tipRect.contains(pos))
            hideTip();
    }
    QFrame::mouseMoveEvent(event);
}

void ToolTip::paintEvent(QPaintEvent *event)
{
    Q_D(ToolTip);
    Q_UNUSED(event);
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    drawFrame(&p);
    QStyleOptionFrame opt;
    opt.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelTipLabel, &opt, &p, this);

    const int m = d->margin;
    // The free area shrinks as icon and title take their share; the body text gets what is left.
    QRect body = contentsRect().adjusted(m + 3, m + 3, -(m + 3), -(m + 3));
    QPoint titleStart(body.left() + m, body.top() + m);

    bool large = false;
    const QSize iconSize = d->iconExtent(&large);
    // Runs at most once: before the body if there is no title, otherwise after the title has moved
    // the body's top down, so that a large icon stands below it.
    auto drawLargeIcon = [&]() {
        const QPixmap pm
            = d->icon.pixmap(iconSize, devicePixelRatio(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
        style()->drawItemPixmap(&p, QRect(body.topLeft(), iconSize), Qt::AlignCenter, pm);
        body.setLeft(body.left() + iconSize.width() + 4);
    };
    if (iconSize.isValid() && !large) {
        const QRect square(QPoint(body.left(), body.top() + m), iconSize);
        d->icon.paint(&p, square, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled, QIcon::On);
        // Title and body both move right, to keep clear of the small icon.
        titleStart.rx() += iconSize.width() + 1;
        body.setLeft(body.left() + iconSize.width() + 3);
    }
    if (iconSize.isValid() && large && d->title.isEmpty())
        drawLargeIcon();

    if (!d->title.isEmpty()) {
        const QFont saved = p.font();
        p.setFont(boldFont(font()));
        const QRect titleRect(titleStart, QPoint(contentsRect().right(), body.bottom()));
        const QRect bounds = p.fontMetrics().boundingRect(titleRect, textFlagsLine, d->title);
        style()->drawItemText(&p, titleRect, textFlagsLine, palette(), isEnabled(), d->title,
                              QPalette::ToolTipText);
        // The bold font is for the title only; the body is drawn in the former one.
        p.setFont(saved);
        // A title 14 pixels high moves the body down by 26.
        body.setTop(body.top() + bounds.height() + 12);
        if (iconSize.isValid() && large)
            drawLargeIcon();
    }

    if (d->label)
        d->label->move(body.topLeft());
    else
        style()->drawItemText(&p, body, textFlagsWrap, palette(), isEnabled(), d->text, QPalette::ToolTipText);
}

void ToolTip::resizeEvent(QResizeEvent *event)
{
    // A style can give the tip a shape other than a rectangle. The mask depends on the size, so it
    // is asked for at each resize.
    QStyleHintReturnMask mask;
    QStyleOption option;
    option.initFrom(this);
    if (style()->styleHint(QStyle::SH_ToolTip_Mask, &option, this, &mask))
        setMask(mask.region);
    QFrame::resizeEvent(event);
}
