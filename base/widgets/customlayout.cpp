// SPDX-License-Identifier: MIT
#include "customlayout.h"

#include <zarvelbaselogging_p.h>

#include <QtCore/qscopedpointer.h>
#include <QtGui/qfontmetrics.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qspinbox.h>
#include <QtWidgets/qstatusbar.h>

// Lays out three fixed places, a status bar, a custom bar and a central widget, each held as its
// own item that may be null. The setters replace an item and call invalidate, which drops the two
// cached sizes; measure fills them again on demand. setGeometry cuts strips off the window
// rectangle in a fixed order, the status bar first, then the custom bar, and the central widget
// gets what is left. QLayout's own walks see the central item alone, so the two bars are watched
// for destruction separately.
CustomLayout::CustomLayout(QWidget *parent)
    : QLayout(parent)
{ }

CustomLayout::~CustomLayout() = default;

void CustomLayout::setCentralWidget(QWidget *widget)
{
    // A replaced central widget is deleted, but later, from the event loop, so this may be called
    // from one of its own signals. removeWidget finds the item through itemAt and takes it out
    // through takeAt, which leaves m_centralItem null.
    QWidget *old = centralWidget();
    if (old != nullptr && old != widget) {
        old->hide();
        removeWidget(old);
        old->deleteLater();
    }
    // The same widget set again gets a fresh item; the old one goes.
    deleteCentralWidgetItem();
    if (widget != nullptr) {
        addChildWidget(widget);
        m_centralItem = std::make_unique<QWidgetItemV2>(widget);
    }
    invalidate();
}

QWidget *CustomLayout::centralWidget() const
{
    return m_centralItem != nullptr ? m_centralItem->widget() : nullptr;
}

void CustomLayout::deleteCentralWidgetItem()
{
    // Deletes the item and not the widget, which stays a child of its parent.
    m_centralItem.reset();
}

void CustomLayout::setCustomBar(QWidget *widget, Zarvel::LayoutArea area)
{
    // An area out of range falls back to the top. The bar set before is neither hidden nor deleted
    // here; only its item goes.
    if (area < Zarvel::LeftArea || area > Zarvel::BottomArea)
        area = Zarvel::TopArea;
    // The member is cleared before the old item is deleted.
    m_customBarItem.reset();
    if (widget != nullptr) {
        addChildWidget(widget);
        m_customBarItem = std::make_unique<QWidgetItemV2>(widget);
        watch(widget);
    }
    m_customBarArea = area;
    invalidate();
}

QWidget *CustomLayout::customBar() const
{
    return m_customBarItem != nullptr ? m_customBarItem->widget() : nullptr;
}

void CustomLayout::setCustomBarArea(Zarvel::LayoutArea area)
{
    if (area == m_customBarArea)
        return;
    m_customBarArea = area;
    invalidate();
}

Zarvel::LayoutArea CustomLayout::customBarArea() const
{
    return m_customBarArea;
}

void CustomLayout::setStatusBar(QStatusBar *bar)
{
    if (bar != nullptr)
        addChildWidget(bar);
    m_statusBarItem.reset();
    if (bar != nullptr) {
        m_statusBarItem = std::make_unique<QWidgetItem>(bar);
        watch(bar);
    }
    invalidate();
}

QStatusBar *CustomLayout::statusBar() const
{
    return m_statusBarItem != nullptr ? qobject_cast<QStatusBar *>(m_statusBarItem->widget()) : nullptr;
}

// A bar or status bar destroyed while set must not leave its item behind:
// the next layout pass would reach a dead widget.
void CustomLayout::watch(QWidget *widget)
{
    // The unique connection keeps a bar that is set twice from being connected twice. A replaced
    // bar stays connected, which does no harm since widgetDestroyed compares pointers.
    connect(widget, &QObject::destroyed, this, &CustomLayout::widgetDestroyed, Qt::UniqueConnection);
}

void CustomLayout::widgetDestroyed(QObject *object)
{
    // The object is already being destroyed, so its address is compared and nothing is called on
    // it.
    bool changed = false;
    if (m_customBarItem != nullptr && m_customBarItem->widget() == object) {
        m_customBarItem.reset();
        changed = true;
    }
    if (m_statusBarItem != nullptr && m_statusBarItem->widget() == object) {
        m_statusBarItem.reset();
        changed = true;
    }
    if (changed)
        invalidate();
}

int CustomLayout::calcItemHeight(const QWidget *widget)
{
    const QFont font = widget != nullptr ? widget->font() : QFont();
    const QFontMetrics metrics(font);
    // With an ascent of 13 and a descent of 3 the height is 16 + 16 / 3 = 21, and 24 after the
    // margin of 3. The lower bound of 17 makes 20 the least result for tiny fonts.
    int height = metrics.height() + (metrics.ascent() + metrics.descent()) / 3;
    height = qMax(height, 17) + 3;

    // Measures a throwaway control in the same font; the scoped pointer deletes it on return. The
    // tallest control wins, so that all of them fit on one line height.
    auto probe = [&font](QWidget *w) {
        QScopedPointer<QWidget> owner(w);
        w->setAttribute(Qt::WA_MacSmallSize);
        w->setFont(font);
        return w->sizeHint().height();
    };
    auto *editable = new QComboBox;
    editable->setEditable(true);
    height = qMax(height, probe(new QLineEdit));
    height = qMax(height, probe(new QComboBox));
    height = qMax(height, probe(editable));
    height = qMax(height, probe(new QSpinBox));
    return height;
}

void CustomLayout::invalidate()
{
    QLayout::invalidate();
    // A negative size marks the cache as empty; an empty layout measures 0 by 0, which counts as a
    // valid cached value.
    m_sizeHint = QSize(-1, -1);
    m_minimumSize = QSize(-1, -1);
}

void CustomLayout::addItem(QLayoutItem *)
{
    // Items come in through the three setters; an item passed here is not stored.
    qCWarning(lcZarvelBase, "CustomLayout::addItem: Please do not use this function");
}

QSize CustomLayout::measure(QSize (QLayoutItem::*size)() const) const
{
    // The widest item sets the width and the heights add up: a top bar of 200 by 30, a centre of
    // 400 by 300 and a status bar of 400 by 20 give 400 by 350. The member pointer lets hints and
    // minimum sizes share this rule.
    QSize result(0, 0);
    auto add = [&result, size](const QLayoutItem *item) {
        const QSize s = (item->*size)();
        result.setWidth(qMax(result.width(), s.width()));
        result.setHeight(result.height() + s.height());
    };
    if (m_customBarItem != nullptr)
        add(m_customBarItem.get());
    if (m_centralItem != nullptr && m_centralItem->widget() != nullptr)
        add(m_centralItem.get());
    if (m_statusBarItem != nullptr)
        add(m_statusBarItem.get());
    return result;
}

QSize CustomLayout::sizeHint() const
{
    if (m_sizeHint.width() < 0 || m_sizeHint.height() < 0)
        m_sizeHint = measure(&QLayoutItem::sizeHint);
    return m_sizeHint;
}

QSize CustomLayout::minimumSize() const
{
    if (m_minimumSize.width() < 0 || m_minimumSize.height() < 0)
        m_minimumSize = measure(&QLayoutItem::minimumSize);
    return m_minimumSize;
}

void CustomLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    // Edges are inclusive, as in QRect, so a width is r - l + 1. In a rectangle of 800 by 600 at
    // the origin, a status bar 20 high takes rows 580 to 599, a top bar 30 high takes rows 0 to
    // 29, and the centre gets rows 30 to 579.
    int l = rect.left();
    int t = rect.top();
    int r = rect.right();
    int b = rect.bottom();
    const int fullWidth = rect.width();

    // Right edge of a full-width strip, or the item's least width when the strip is narrower.
    auto stripRight = [](const QLayoutItem *item, int left, int right) {
        const int minimum = item->minimumSize().width();
        // For a strip from 0 to 99 and a least width of 150 the edge becomes 149, past the
        // layout's rectangle.
        return right - left + 1 < minimum ? left + minimum - 1 : right;
    };

    if (m_statusBarItem != nullptr) {
        const int w = r - l + 1;
        // heightForWidth returns -1 for an item whose height does not depend on its width; the
        // minimum height then decides.
        const int h = qMax(m_statusBarItem->heightForWidth(w), m_statusBarItem->minimumSize().height());
        m_statusBarItem->setGeometry(QRect(QPoint(l, b - h + 1), QPoint(stripRight(m_statusBarItem.get(), l, r), b)));
        b -= h;
    }

    if (m_customBarItem != nullptr) {
        QLayoutItem *bar = m_customBarItem.get();
        const QSize hint = bar->sizeHint();
        const QSize minimum = bar->minimumSize();
        if (m_customBarArea == Zarvel::LeftArea || m_customBarArea == Zarvel::RightArea) {
            const int w = qMax(hint.width(), minimum.width());
            // A side bar is never made shorter than its minimum, even if it then reaches below the
            // remaining area.
            const int height = qMax(b - t + 1, minimum.height());
            if (m_customBarArea == Zarvel::RightArea) {
                bar->setGeometry(QRect(QPoint(r - w + 1, t), QPoint(r, t + height - 1)));
                r -= w;
            } else {
                bar->setGeometry(QRect(QPoint(l, t), QPoint(l + w - 1, t + height - 1)));
                l += w;
            }
        } else {
            int h = bar->hasHeightForWidth() ? bar->heightForWidth(fullWidth) : hint.height();
            h = qMax(h, minimum.height());
            if (m_customBarArea == Zarvel::BottomArea) {
                bar->setGeometry(QRect(QPoint(l, b - h + 1), QPoint(stripRight(bar, l, r), b)));
                b -= h;
            } else {
                bar->setGeometry(QRect(QPoint(l, t), QPoint(stripRight(bar, l, r), t + h - 1)));
                t += h;
            }
        }
    }

    // Kept even without a central widget, so that centralRect() is right for subclasses.
    m_centralRect = QRect(QPoint(l, t), QPoint(r, b));
    if (m_centralItem != nullptr && m_centralItem->widget() != nullptr)
        m_centralItem->setGeometry(m_centralRect);
}

QLayoutItem *CustomLayout::itemAt(int index) const
{
    return index == 0 ? m_centralItem.get() : nullptr;
}

QLayoutItem *CustomLayout::takeAt(int index)
{
    if (index != 0)
        return nullptr;
    // Ownership passes to the caller, who must delete the item.
    return m_centralItem.release();
}

int CustomLayout::count() const
{
    return 0;
}

#include "moc_customlayout.cpp"
