// SPDX-License-Identifier: MIT
#include "demotabbar.h"
#include "pages.h"

#include <abstracttabbar.h>
#include <commonstyle.h>
#include <scrollwidgetbar.h>
#include <styleoption.h>

#include <QtGui/QPainter>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace
{
// Builds the gallery page that shows a tab bar above three scroll widget bars. The page makes its
// contents first, wires the tab bar's signals to a status label, and only at the end gives one
// shared style to the finished widget tree. That order matters, because a QWidget's style does not
// pass to its children, so a widget added after applyStyle would keep the application's style. The
// caller receives a page without a parent and owns it; the style goes with it as its child.
QToolButton *sideButton(const QString &text)
{
    auto *button = new QToolButton;
    button->setText(text);
    button->setAutoRaise(true);
    return button;
}

ScrollWidgetBar *buttonBar(Qt::Orientation orientation, int count, bool beside)
{
    auto *bar = new ScrollWidgetBar(nullptr, orientation);
    bar->setItemIndent(4);
    bar->setScrollButtonsBeside(beside);
    bar->beginUpdate();
    for (int i = 0; i < count; ++i) {
        auto *button = new QToolButton;
        button->setText(QStringLiteral("Item %1").arg(i + 1));
        bar->addWidget(button);
        button->show();
    }
    bar->endUpdate();
    return bar;
}

void applyStyle(QWidget *root, QStyle *style)
{
    // QWidget::setStyle neither takes ownership nor reaches children, so the root and each
    // descendant present at this moment are set one by one.
    root->setStyle(style);
    const QList<QWidget *> children = root->findChildren<QWidget *>();
    for (QWidget *child : children)
        child->setStyle(style);
}
} // namespace

QWidget *createTabBarPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);

    auto *tabsBox = new QGroupBox(QStringLiteral("Closable, movable and scrollable tabs"));
    auto *tabsLayout = new QVBoxLayout(tabsBox);
    auto *bar = new DemoTabBar;
    bar->setTabsClosable(true);
    bar->setMovable(true);
    bar->setScrollable(true);
    const QStringList names = { QStringLiteral("&Home"),    QStringLiteral("&Insert"), QStringLiteral("&Design"),
                                QStringLiteral("&Layout"),  QStringLiteral("&Review"), QStringLiteral("&View"),
                                QStringLiteral("Disabled"), QStringLiteral("Hidden"),  QStringLiteral("&Help") };
    for (const QString &name : names)
        bar->addTab(name);
    // The indices follow the order of names, so 6 is "Disabled" and 7 is "Hidden"; inserting a
    // name earlier in the list shifts both.
    bar->setTabEnabled(6, false);
    bar->setTabVisible(7, false);
    bar->setTabToolTip(0, QStringLiteral("The first tab"));
    bar->addWidgetToLeftSide(sideButton(QStringLiteral("Menu")));
    bar->addWidgetToRightSide(sideButton(QStringLiteral("Help")));
    bar->addWidgetToRightSide(sideButton(QStringLiteral("Share")));
    // Selected before currentChanged is connected below, so the label still starts with its hint
    // about dragging.
    bar->setCurrentIndex(1);
    auto *status = new QLabel(QStringLiteral("Drag a tab to move it; Escape during a drag puts it back."));
    // An index below zero means there is no current tab, and then tabAt is not asked and the text
    // ends after the colon. The label is the context object, so the connection ends with it.
    QObject::connect(bar, &AbstractTabBar::currentChanged, status, [status, bar](int index) {
        status->setText(QStringLiteral("Current tab: %1").arg(index >= 0 ? bar->tabAt(index)->text() : QString()));
    });
    QObject::connect(bar, &AbstractTabBar::tabMoved, status, [status](int from, int to) {
        status->setText(QStringLiteral("Moved a tab from %1 to %2").arg(from).arg(to));
    });
    QObject::connect(bar, &AbstractTabBar::tabCloseRequested, bar, &AbstractTabBar::removeTab);
    tabsLayout->addWidget(bar);
    tabsLayout->addWidget(status);
    layout->addWidget(tabsBox);

    auto *scrollBox = new QGroupBox(QStringLiteral("Scroll widget bars"));
    auto *scrollLayout = new QHBoxLayout(scrollBox);
    auto *rows = new QVBoxLayout;
    auto *horizontal = buttonBar(Qt::Horizontal, 14, false);
    auto *beside = buttonBar(Qt::Horizontal, 14, true);
    rows->addWidget(new QLabel(QStringLiteral("Buttons at the ends")));
    rows->addWidget(horizontal);
    rows->addWidget(new QLabel(QStringLiteral("Buttons beside each other")));
    rows->addWidget(beside);
    rows->addStretch(1);
    // The explicit minimum of 200 replaces the layout's minimum hint, so a row can become narrower
    // than its fourteen buttons and has to scroll. The height is read once, after the buttons are
    // in.
    for (ScrollWidgetBar *row : { horizontal, beside }) {
        row->setMinimumWidth(200);
        row->setFixedHeight(row->sizeHint().height());
    }
    auto *vertical = buttonBar(Qt::Vertical, 12, false);
    vertical->setFixedWidth(vertical->sizeHint().width());
    // Twelve buttons would get about 13 pixels each in 160, too little for their text, so this
    // column scrolls too.
    vertical->setFixedHeight(160);
    // The rows take the spare width through their stretch of 1, while the vertical bar keeps its
    // fixed width.
    scrollLayout->addLayout(rows, 1);
    scrollLayout->addWidget(vertical);
    layout->addWidget(scrollBox, 1);

    auto *style = new CommonStyle(QStringLiteral("Fusion"));
    style->setParent(page);
    applyStyle(page, style);
    return page;
}
