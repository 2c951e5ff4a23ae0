// SPDX-License-Identifier: MIT
#include "gridcheckbox.h"

#include <gridbase.h>
#include <gridstylesheetinfo.h>

#include <ZarvelBase/commonstyle.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qstyleoption.h>

#include <cmath>

// Sizes, paints and hit-tests a check box or radio button whose indicator comes from the style of
// the grid's row check box or row radio button. styleSource() picks that widget; checkSizeHint()
// measures with it and paintEvent() draws with it, so size and look follow one style. sizeHint()
// and paintEvent() widen the caption by the same two header margins, so a widget at its hint has
// room for both parts. Clicks take another path: hitButton() fills an option and asks this
// widget's own style for the click area. The grid is held weakly, with the widget itself as the
// fallback.
class GridCheckBoxPrivate
{
    Q_DECLARE_PUBLIC(GridCheckBox)
public:
    explicit GridCheckBoxPrivate(GridCheckBox *q)
        : q_ptr(q)
    { }

    // The widget whose style measures and draws the indicator; the grid,
    // then this widget, when there is none.
    QWidget *styleSource() const;
    QSize textSize() const;

    GridCheckBox *q_ptr;
    // Clears itself when the grid is destroyed, so test it before each use.
    QPointer<GridBase> grid;
    GridCheckBox::Appearance appearance = GridCheckBox::CheckBoxAppearance;
    // Empty flags mean the top corner on the leading side: left, or right when mirrored.
    Qt::Alignment alignment;
    bool hitAnywhere = false;
    bool mouseOverPaint = true;
};

// Not const in its result, because paintEvent() sets a property on the widget it gets.
QWidget *GridCheckBoxPrivate::styleSource() const
{
    Q_Q(const GridCheckBox);
    if (!grid)
        return const_cast<GridCheckBox *>(q);
    QWidget *source = appearance == GridCheckBox::RadioButtonAppearance ? GridStyleSheetInfo::getRowRadioButton(grid)
                                                                        : GridStyleSheetInfo::getRowCheckBox(grid);
    return source ? source : grid.data();
}

// An empty caption has width 0, which the callers take as the sign to add no margins.
QSize GridCheckBoxPrivate::textSize() const
{
    Q_Q(const GridCheckBox);
    if (q->text().isEmpty())
        return QSize(0, 0);
    return q->fontMetrics().boundingRect(q->text()).size();
}

GridCheckBox::GridCheckBox(GridBase *gridBase, QWidget *parent)
    : QCheckBox(parent)
    , zvl_d_GridCheckBox(std::make_unique<GridCheckBoxPrivate>(this))
{
    Q_D(GridCheckBox);
    d->grid = gridBase;
}

GridCheckBox::~GridCheckBox() = default;

GridCheckBox::Appearance GridCheckBox::appearance() const
{
    Q_D(const GridCheckBox);
    return d->appearance;
}

void GridCheckBox::setAppearance(Appearance appearance)
{
    Q_D(GridCheckBox);
    if (d->appearance == appearance)
        return;
    d->appearance = appearance;
    update();
}

Qt::Alignment GridCheckBox::alignment() const
{
    Q_D(const GridCheckBox);
    return d->alignment;
}

void GridCheckBox::setAlignment(Qt::Alignment alignment)
{
    Q_D(GridCheckBox);
    if (d->alignment == alignment)
        return;
    d->alignment = alignment;
    update();
}

bool GridCheckBox::hitAnywhereEnabled() const
{
    Q_D(const GridCheckBox);
    return d->hitAnywhere;
}

void GridCheckBox::setHitAnywhereEnabled(bool enabled)
{
    Q_D(GridCheckBox);
    d->hitAnywhere = enabled;
}

bool GridCheckBox::isMouseOverPaintEnabled() const
{
    Q_D(const GridCheckBox);
    return d->mouseOverPaint;
}

void GridCheckBox::setMouseOverPaintEnabled(bool enabled)
{
    Q_D(GridCheckBox);
    d->mouseOverPaint = enabled;
}

// The contents size passed to the style is empty: the caption's extent comes from textSize(), and
// the callers add it.
QSize GridCheckBox::checkSizeHint(const QStyleOptionButton &option) const
{
    Q_D(const GridCheckBox);
    QWidget *source = d->styleSource();
    const QStyle::ContentsType type =
        d->appearance == RadioButtonAppearance ? QStyle::CT_RadioButton : QStyle::CT_CheckBox;
    return source->style()->sizeFromContents(type, &option, QSize(), source) + QSize(1, 1);
}

// Only the size is taken from the style's rectangle; the place comes from the alignment. A 20 by
// 20 area centred in a 100 by 30 rectangle lands at (40, 5). A null option gives an empty
// rectangle, which contains no point.
QRect GridCheckBox::clickAreaRect(QStyleOptionButton *option) const
{
    Q_D(const GridCheckBox);
    if (!option)
        return QRect();
    const QStyle::SubElement element =
        d->appearance == RadioButtonAppearance ? QStyle::SE_RadioButtonClickRect : QStyle::SE_CheckBoxClickRect;
    const QSize size = style()->subElementRect(element, option, this).size();
    return QStyle::alignedRect(layoutDirection(), d->alignment, size, option->rect);
}

bool GridCheckBox::hitButton(const QPoint &pos) const
{
    Q_D(const GridCheckBox);
    // The base button accepts its whole rectangle, so QCheckBox's narrower test is passed over on
    // purpose.
    if (d->hitAnywhere)
        return QAbstractButton::hitButton(pos);
    QStyleOptionButton option;
    initStyleOption(&option);
    return clickAreaRect(&option).contains(pos);
}

void GridCheckBox::keyPressEvent(QKeyEvent *event)
{
    // Keys the button does not take travel on to the grid.
    event->ignore();
    QAbstractButton::keyPressEvent(event);
}

QSize GridCheckBox::sizeHint() const
{
    Q_D(const GridCheckBox);
    const int margin = zvl_getPixelMetric(QStyle::PM_HeaderMargin, d->grid ? static_cast<QWidget *>(d->grid.data())
                                                                            : const_cast<GridCheckBox *>(this));
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize check = checkSizeHint(option);
    const QSize text = d->textSize();
    // With an indicator 19 wide, a caption of 40 and a margin of 4 the hint is 19 + 40 + 8 = 67
    // wide.
    const int textWidth = text.width() > 0 ? text.width() + 2 * margin : text.width();
    return QSize(check.width() + textWidth, qMax(check.height(), text.height()));
}

// The indicator is drawn at full size into a pixmap, which can then be shrunk to a low cell; the
// caption is painted apart from it.
void GridCheckBox::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    Q_D(GridCheckBox);
    const int margin = zvl_getPixelMetric(QStyle::PM_HeaderMargin, d->grid ? static_cast<QWidget *>(d->grid.data())
                                                                            : static_cast<QWidget *>(this));
    QStyleOptionButton option;
    initStyleOption(&option);
    QSize check = checkSizeHint(option);
    QSize text = d->textSize();
    if (text.width() > 0)
        text.rwidth() += 2 * margin;

    QPainter painter(this);
    option.rect = QRect(QPoint(0, 0), check);
    option.state &= ~QStyle::State_KeyboardFocusChange;
    option.state |= QStyle::State_Active;
    // The style must draw the indicator alone, since the caption is written below in its own place
    // and colour.
    option.text.clear();

    // The pixmap is made in device pixels, 20 logical pixels at ratio 1.5 becoming 30, while
    // drawing stays in logical ones.
    const qreal ratio = painter.device()->devicePixelRatioF();
    QPixmap indicator(int(std::lround(check.width() * ratio)), int(std::lround(check.height() * ratio)));
    indicator.setDevicePixelRatio(ratio);
    // A new pixmap's contents are undefined until filled.
    indicator.fill(Qt::transparent);
    {
        QWidget *source = d->styleSource();
        source->setProperty("_zvl_no_animation", true);
        // This scope ends the painter before the pixmap is itself drawn.
        QPainter onPixmap(&indicator);
        const QStyle::ControlElement element =
            d->appearance == RadioButtonAppearance ? QStyle::CE_RadioButton : QStyle::CE_CheckBox;
        source->style()->drawControl(element, &option, &onPixmap, source);
    }

    // A cell lower than the indicator gets a smaller one.
    if (height() < check.height())
        check = check.scaled(QSize(height(), height()), Qt::KeepAspectRatio);

    const QSize content(text.width() + check.width(), qMax(text.height(), check.height()));
    const QRect placed = QStyle::alignedRect(option.direction, d->alignment, content, rect());
    // The indicator leads: at the left, or at the right when mirrored.
    const bool mirrored = option.direction == Qt::RightToLeft;
    // right() is the last pixel inside, hence the + 1: with placed at 0 to 66 and an indicator 19
    // wide, the mirrored one starts at 48.
    const QRect checkRect(mirrored ? placed.right() - check.width() + 1 : placed.left(),
                          placed.top() + (placed.height() - check.height()) / 2, check.width(), check.height());
    painter.drawPixmap(checkRect, indicator);
    if (!this->text().isEmpty()) {
        // One margin separates caption and indicator; the other stays in the caption's rectangle.
        // For a width of 67 it is 67 - 19 - 4 = 44, in which a caption of 40 is centred.
        const QRect textRect = mirrored ? QRect(placed.left(), placed.top(), placed.width() - check.width() - margin,
                                                placed.height())
                                        : QRect(placed.left() + margin + check.width(), placed.top(),
                                                placed.width() - check.width() - margin, placed.height());
        // The active group is used in an inactive window too, so the caption does not change
        // colour with window activation.
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter, this->text());
    }
}
