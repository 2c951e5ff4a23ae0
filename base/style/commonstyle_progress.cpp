// SPDX-License-Identifier: MIT
#include "commonstyle_p.h"
#include "commonstyle.h"

#include "paintinghelpers_p.h"
#include "styleclasses_p.h"
#include "styleoption.h"
#include "zarvelanimation_p.h"

#include <QtCore/qvariant.h>
#include <QtGui/qpainter.h>
#include <QtGui/qtextoption.h>
#include <QtWidgets/qprogressbar.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtabbar.h>

#include <cmath>

// Progress bars, the base library's tab labels, the window-coloured fills of
// dock tabs and splitters, and the glass tool-box tab of the grid.

namespace
{
// Type and version are checked before the downcast, and a null option, another type or a version
// below 1 all give null. Callers differ on that result: drawProgressBar declines with false, while
// the contents and label painters return true with nothing drawn.
const QStyleOptionProgressBar *progressOption(const QStyleOption *opt)
{
    if (opt == nullptr || opt->type != QStyleOption::SO_ProgressBar || opt->version <= 0)
        return nullptr;
    return static_cast<const QStyleOptionProgressBar *>(opt);
}

// A missing object or a property not yet set gives the fallback, which is how drawProgressBar sees
// no change on the first paint of a bar.
int intProperty(const QObject *object, const char *name, int fallback)
{
    const QVariant value = object != nullptr ? object->property(name) : QVariant();
    return value.isValid() ? value.toInt() : fallback;
}

// Qt's common layout puts the label of a horizontal bar whose text is not
// centred beside the groove, over the window: there the alternate colour,
// meant for text over the filled contents, would not show, and the label is
// all in the text colour. Told only for a progress bar painting itself, whose
// whole rectangle is known; the label counts as over the bar when it lies
// within the bar's contents.
bool progressLabelBesideBar(const QStyle *style, const QStyleOptionProgressBar *label, const QWidget *widget)
{
    const auto *progressBar = qobject_cast<const QProgressBar *>(widget);
    if (progressBar == nullptr)
        return false;
    QStyleOptionProgressBar whole = *label;
    whole.rect = progressBar->rect();
    const QRect contents = style->subElementRect(QStyle::SE_ProgressBarContents, &whole, widget);
    return !contents.contains(label->rect);
}

bool isVerticalTab(QTabBar::Shape shape)
{
    return shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast || shape == QTabBar::TriangularWest
        || shape == QTabBar::TriangularEast;
}
} // namespace

// Where a bar stands within its range, 0 at the minimum and 1 at the maximum;
// an empty or inverted range has no position (nothing to glide along).
bool CommonStylePrivate::progressFraction(int value, int minimum, int maximum, double *fraction)
{
    // The test also keeps the division below from a zero divisor. The operands are widened to
    // double before subtracting, so a range as wide as int allows does not overflow. A value of 30
    // in 10 to 50 gives 0.5; a value outside the range is not clamped and gives a fraction below 0
    // or above 1.
    if (maximum <= minimum)
        return false;
    *fraction = (double(value) - double(minimum)) / (double(maximum) - double(minimum));
    return true;
}

// Paints a ribbon progress bar through its animation. The last value and range seen live as
// dynamic properties on the style object; a paint compares them with the option, starts or
// redirects a glide when they differ, then stores the new ones. While an animation exists, the bar
// is painted at the animation's current position instead of at its real value. False means nothing
// was painted here.
bool CommonStylePrivate::drawProgressBar(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    const QStyleOptionProgressBar *bar = progressOption(opt);
    if (widget == nullptr || bar == nullptr || !ZvlStyleClass::inherits(widget, ZvlStyleClass::RibbonProgressBar))
        return false;

    QObject *styleObject = opt->styleObject;
    auto *animation = dynamic_cast<ProgressBarAnimation *>(findAnimation(styleObject));
    // With no animation running, a progress of -1 ends here before the stored values are touched,
    // so the next real value is compared with those stored before it.
    if (animation == nullptr && bar->progress == -1)
        return true;

    const int prevValue = intProperty(styleObject, "_q_styleval", bar->progress);
    const int prevMin = intProperty(styleObject, "_q_stylemin", bar->minimum);
    const int prevMax = intProperty(styleObject, "_q_stylemax", bar->maximum);
    // A bar last seen at its maximum starts no glide: going from 100 of 100 back to 5 just stores
    // the new value. Otherwise a change of the value or of either end of the range counts.
    if (prevValue != prevMax && (bar->progress != prevValue || bar->minimum != prevMin || bar->maximum != prevMax)) {
        double to = 0.0;
        double from = 0.0;
        if (progressFraction(bar->progress, bar->minimum, bar->maximum, &to)) {
            if (animation != nullptr) {
                animation->setValue(to);
            } else if (styleObject != nullptr && q != nullptr && q->isAnimationEnabled()
                       && progressFraction(prevValue, prevMin, prevMax, &from)) {
                // From 20 to 50 in a range of 0 to 100 the glide runs from 0.2 to 0.5. The start
                // is measured against the old range and the end against the new one.
                animation = new ProgressBarAnimation(styleObject, from, to);
                const_cast<CommonStylePrivate *>(this)->startAnimation(animation);
            }
        }
    }
    if (styleObject != nullptr) {
        styleObject->setProperty("_q_stylemin", bar->minimum);
        styleObject->setProperty("_q_stylemax", bar->maximum);
        styleObject->setProperty("_q_styleval", bar->progress);
    }

    const bool completed = bar->progress == bar->maximum;
    // Without an animation the bar is not painted here: at its maximum the call returns true, at
    // other values false.
    if (animation == nullptr)
        return completed;

    if (completed)
        animation->setCompleted();
    // The option is rebuilt with a range of 0 to ProgressGlideScale, so that the glide is not tied
    // to the bar's own steps: a range of 0 to 4 has only five positions. Version and type are set
    // after the base assignment, which copies them from the bar's option.
    QStyleOptionProgressBar glide;
    glide.QStyleOption::operator=(*bar);
    glide.version = 1;
    glide.type = QStyleOption::SO_ProgressBar;
    glide.text = bar->text;
    glide.textAlignment = bar->textAlignment;
    glide.textVisible = bar->textVisible;
    glide.invertedAppearance = bar->invertedAppearance;
    glide.bottomToTop = bar->bottomToTop;
    glide.minimum = 0;
    glide.maximum = ProgressGlideScale;
    glide.progress = int(std::lround(animation->currentValue() * ProgressGlideScale));
    painter->save();
    painter->setOpacity(animation->currentOpacity());
    // The qualified calls name the base implementation outright, so virtual dispatch does not lead
    // back into this style's own drawControl.
    if (isZarvelStyle())
        q->QCommonStyle::drawControl(QStyle::CE_ProgressBar, &glide, painter, widget);
    else
        q->QProxyStyle::drawControl(QStyle::CE_ProgressBar, &glide, painter, widget);
    painter->restore();
    return true;
}

bool CommonStylePrivate::drawProgressBarContents(const QStyleOption *opt, QPainter *painter, const QWidget *) const
{
    if (!isZarvelStyle())
        return false;
    const QStyleOptionProgressBar *bar = progressOption(opt);
    if (bar == nullptr)
        return true;

    painter->save();
    const QRect rect = bar->rect;
    const int l = rect.left();
    const int t = rect.top();
    const int r = rect.right();
    const int b = rect.bottom();
    const int w = rect.width();
    const bool indeterminate = bar->minimum == 0 && bar->maximum == 0;
    // Progress 30 in 0 to 100 on a width of 200 gives 60 pixels. The product is taken in 64 bits
    // because steps times pixels can pass the int limit, the divisor is at least 1 for an empty
    // range, and progress below the minimum counts as the minimum. A range of 0 to 0 fills the
    // whole width.
    const int n = indeterminate ? w
                                : int(qint64(qMax(bar->progress, bar->minimum) - bar->minimum) * w
                                      / qMax(qint64(bar->maximum) - bar->minimum, qint64(1)));
    bool reverse = bar->direction == Qt::RightToLeft;
    if (bar->invertedAppearance)
        reverse = !reverse;
    const bool complete = bar->progress == bar->maximum;

    const QColor highlight = bar->palette.color(QPalette::Highlight);
    const QColor darkHighlight = highlight.darker(140);
    QColor outline = bar->palette.color(QPalette::Window).darker(140);
    if (qGray(darkHighlight.rgb()) < qGray(outline.rgb()))
        outline = darkHighlight;

    QRect fill(QPoint(l, t), QPoint(r - 1, b - 1));
    bool paintFill = true;
    if (!indeterminate) {
        painter->setPen(QColor(0, 0, 0, 35));
        if (!reverse) {
            // With l at 0 and n at 60 the rectangle ends at 58 and the two edge lines stand at 60
            // and 59; the widening by two further down takes the fill over them. For a complete
            // bar n equals w and the rectangle ends at r - 1.
            fill = QRect(QPoint(l, t), QPoint(l + n - 2, b - 1));
            if (!complete) {
                painter->drawLine(l + n, t + 1, l + n, b - 1);
                painter->setPen(darkHighlight);
                painter->drawLine(l + n - 1, t + 1, l + n - 1, b - 1);
            }
        } else {
            fill = QRect(QPoint(r - n - 1, t), QPoint(r, b - 1));
            if (!complete) {
                painter->drawLine(r - n - 3, t + 1, r - n - 3, b - 1);
                painter->setPen(darkHighlight);
                painter->drawLine(r - n - 2, t + 1, r - n - 2, b - 1);
            }
        }
        // At the minimum n is 0, and the widening below would still turn that into a visible
        // sliver with an outline.
        paintFill = bar->progress > bar->minimum;
    }
    if (paintFill) {
        painter->setPen(outline);
        QLinearGradient gradient(fill.topLeft(), fill.bottomLeft());
        gradient.setColorAt(0, highlight);
        gradient.setColorAt(1, highlight);
        painter->setBrush(gradient);
        QRect drawn = fill;
        if (!indeterminate && !complete) {
            if (reverse)
                drawn.setLeft(drawn.left() - 2);
            else
                drawn.setRight(drawn.right() + 2);
        }
        drawn.setBottom(fill.bottom() - 1);
        painter->drawRects(&drawn, 1);
    }
    painter->restore();
    return true;
}

// Draws the same text twice at the same place under two clips that do not overlap, so the colour
// changes exactly at the edge of the fill, in the middle of a letter if need be.
bool CommonStylePrivate::drawProgressBarLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (!isZarvelStyle())
        return false;
    const QStyleOptionProgressBar *bar = progressOption(opt);
    if (bar == nullptr)
        return true;

    const QColor text = bar->palette.color(QPalette::Text);
    const QColor alternate = bar->palette.color(QPalette::HighlightedText);
    const QRect rect = bar->rect;
    const qint64 w = rect.width();
    const qint64 range = bar->minimum < bar->maximum ? qint64(bar->maximum) - bar->minimum : 1;
    // Progress below the minimum is not lifted to it as in the contents: n can turn negative, and
    // then the whole label is in the text colour.
    const qint64 n = (qint64(bar->progress) - bar->minimum) * w / range;
    const bool rtl = bar->direction == Qt::RightToLeft;
    const bool flip = rtl != bar->invertedAppearance;
    // The alternate colour is for the text over the filled part, which a
    // flipped bar fills from its right end: swapping the colours instead
    // would only be right at half way.
    const bool beside = progressLabelBesideBar(q->proxy(), bar, widget);
    QRect filled;
    if (n >= 0 && n <= w && !beside) {
        // For a rectangle from 0 to 199 and n of 60, a flipped fill covers 140 to 199; the 1 makes
        // up for right() being the last pixel inside.
        const int left = flip ? rect.right() + 1 - int(n) : rect.left();
        filled = QRect(left, rect.top(), int(n), rect.height());
    }
    const QTextOption textOption(Qt::AlignAbsolute | Qt::AlignHCenter | Qt::AlignVCenter);

    painter->save();
    painter->setClipRegion(QRegion(rect).subtracted(QRegion(filled)));
    painter->setPen(text);
    painter->drawText(QRectF(rect), bar->text, textOption);
    if (!filled.isNull()) {
        painter->setPen(alternate);
        painter->setClipRect(filled);
        painter->drawText(QRectF(rect), bar->text, textOption);
    }
    painter->restore();
    return true;
}

// Splits a tab into icon and text by cutting one part after another off tr, working left to right
// and mirroring last. A vertical tab is laid out as if lying flat with its origin at 0,0, so its
// results fit only a painter turned and moved to match. iconRect is not written for a tab without
// an icon, so the caller has to initialise it.
void CommonStylePrivate::tabBarTabLayout(const QStyleOptionTab *opt, const QWidget *widget, QRect &textRect,
                                         QRect &iconRect) const
{
    Q_Q(const CommonStyle);
    const QStyle *proxy = q->proxy();
    QRect tr = opt->rect;
    const bool vertical = isVerticalTab(opt->shape);
    if (vertical)
        tr.setRect(0, 0, tr.height(), tr.width());

    int vs = proxy->pixelMetric(QStyle::PM_TabBarTabShiftVertical, opt, widget);
    const int hs = proxy->pixelMetric(QStyle::PM_TabBarTabShiftHorizontal, opt, widget);
    const int hp = proxy->pixelMetric(QStyle::PM_TabBarTabHSpace, opt, widget) / 2;
    const int vp2 = proxy->pixelMetric(QStyle::PM_TabBarTabVSpace, opt, widget);
    if (opt->shape == QTabBar::RoundedSouth || opt->shape == QTabBar::TriangularSouth)
        vs = -vs;
    tr.adjust(hp, vs - vp2 / 2, hs - hp, vp2 / 2);
    // Takes the shift back out for the selected tab: with vs of 2 and vp2 of 8, the top moves by
    // -2 on other tabs and by -4 on this one, matching the 4 added at the bottom.
    if (opt->state & QStyle::State_Selected) {
        tr.setTop(tr.top() - vs);
        tr.setRight(tr.right() - hs);
    }

    if (!opt->leftButtonSize.isEmpty())
        tr.setLeft(tr.left() + (vertical ? opt->leftButtonSize.height() : opt->leftButtonSize.width()) + 4);
    if (!opt->rightButtonSize.isEmpty())
        tr.setRight(tr.right() - (vertical ? opt->rightButtonSize.height() : opt->rightButtonSize.width()) - 4);

    if (!opt->icon.isNull()) {
        QSize iconSize = opt->iconSize;
        if (!iconSize.isValid()) {
            const int extent = proxy->pixelMetric(QStyle::PM_SmallIconSize);
            iconSize = QSize(extent, extent);
        }
        const QIcon::Mode mode = (opt->state & QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled;
        const QIcon::State state = (opt->state & QStyle::State_Selected) ? QIcon::On : QIcon::Off;
        const QSize actual = opt->icon.actualSize(iconSize, mode, state).boundedTo(iconSize);
        iconRect = QRect(tr.left(), tr.center().y() - actual.height() / 2, actual.width(), actual.height());
        if (!vertical)
            iconRect = QStyle::visualRect(opt->direction, opt->rect, iconRect);
        tr.setLeft(tr.left() + actual.width() + 4);
    }
    if (!vertical)
        tr = QStyle::visualRect(opt->direction, opt->rect, tr);
    textRect = tr;
}

bool CommonStylePrivate::drawTabBarTabLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (widget == nullptr || !widget->inherits("AbstractTab"))
        return false;
    // Fields such as closeButtonState are read below, so the option must have at least
    // StyleOptionTab's own version; an older one counts as handled and paints nothing.
    if (opt == nullptr || opt->type != QStyleOption::SO_Tab || opt->version <= StyleOptionTab::Version - 1)
        return true;
    const auto *tab = static_cast<const StyleOptionTab *>(opt);
    const QStyle *proxy = q->proxy();

    int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    if (proxy->styleHint(QStyle::SH_UnderlineShortcut, opt, widget) == 0)
        flags |= Qt::TextHideMnemonic;

    QRect textRect;
    QRect iconRect;
    tabBarTabLayout(tab, widget, textRect, iconRect);
    // Only the icon rectangle of the layout is kept; the text rectangle comes from the proxy, so a
    // style that overrides it can move the text.
    textRect = proxy->subElementRect(QStyle::SE_TabBarTabText, opt, widget);

    const bool enabled = opt->state & QStyle::State_Enabled;
    if (!tab->icon.isNull()) {
        painter->setPen(tab->palette.color(QPalette::WindowText));
        tab->icon.paint(painter, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled,
                        (opt->state & QStyle::State_Selected) ? QIcon::On : QIcon::Off);
    }
    proxy->drawItemText(painter, textRect, flags, tab->palette, enabled, tab->text, QPalette::WindowText);

    if (tab->rightButtonSize != QSize(0, 0)) {
        QStyleOption close(*opt);
        QRect closeRect = proxy->subElementRect(QStyle::SE_TabBarTabRightButton, opt, widget);
        closeRect.setLeft(closeRect.left() + 10);
        close.rect = closeRect;
        close.state = QStyle::State(tab->closeButtonState);
        proxy->drawPrimitive(QStyle::PE_IndicatorTabClose, &close, painter, widget);
    }

    if (opt->state & QStyle::State_HasFocus) {
        const int d = q->pixelMetric(QStyle::PM_DefaultFrameWidth);
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(*opt);
        // The assignment has just copied the tab's type and version, so both must be set again for
        // the option to be recognised as a focus rectangle.
        focus.type = QStyleOption::SO_FocusRect;
        focus.version = QStyleOptionFocusRect::Version;
        const QRect r = opt->rect;
        focus.rect = QRect(QPoint(r.left() + d + 2, r.top() + d + 1), QPoint(r.right() - d - 2, r.bottom() - d - 1));
        q->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    return true;
}

bool CommonStylePrivate::drawTabBarTabShape(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    if (widget == nullptr || opt == nullptr || opt->type != QStyleOption::SO_Tab || opt->version <= 0
        || !widget->inherits("DockAutoHideLayoutPanel"))
        return false;
    painter->fillRect(opt->rect, opt->palette.brush(QPalette::Window));
    return true;
}

bool CommonStylePrivate::drawSplitter(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    if (widget == nullptr || opt == nullptr || !widget->inherits("DockPanelSplitter"))
        return false;
    painter->fillRect(opt->rect, opt->palette.brush(QPalette::Window));
    return true;
}

// Declines the tab as a whole; for a GridBase its label and shape are taken over separately below.
bool CommonStylePrivate::drawToolBoxTab(const QStyleOption *, QPainter *, const QWidget *) const
{
    return false;
}

bool CommonStylePrivate::drawToolBoxTabLabel(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    Q_Q(const CommonStyle);
    if (widget == nullptr || !widget->inherits("GridBase"))
        return false;
    q->QCommonStyle::drawControl(QStyle::CE_ToolBoxTabLabel, opt, painter, widget);
    return true;
}

bool CommonStylePrivate::drawToolBoxTabShape(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const
{
    if (widget == nullptr || opt == nullptr || opt->type != QStyleOption::SO_ToolBox || opt->version <= 0
        || !widget->inherits("GridBase"))
        return false;
    // Sunken counts only together with MouseOver, so a pressed tab the mouse has left goes back to
    // Mid.
    QPalette::ColorRole role = QPalette::Mid;
    if ((opt->state & QStyle::State_MouseOver) && (opt->state & QStyle::State_Sunken))
        role = QPalette::Dark;
    else if (opt->state & QStyle::State_MouseOver)
        role = QPalette::Light;
    const QColor color = opt->palette.color(role);
    // A palette can switch the texture off by setting the role to exactly Qt::transparent.
    if (color == QColor(Qt::transparent))
        return true;

    zvl_draw_tinted_texture(painter, opt->rect, QPixmap(QStringLiteral(":/res/glass_background.png")), color, 2, 2, 2,
                            2);
    return true;
}
