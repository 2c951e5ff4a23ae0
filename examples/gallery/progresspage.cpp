// SPDX-License-Identifier: MIT
#include "demotabbar.h"
#include "pages.h"

#include <abstractscrollarea.h>
#include <abstracttabbar.h>
#include <commonstyle.h>
#include <commonstyle_p.h>
#include <customlayout.h>
#include <ribbonprogressbar.h>

#include <QtCore/QThread>
#include <QtGui/QPainter>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSlider>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <atomic>

namespace
{
// A style that paints as the suite's own application styles do: flat
// progress contents and two-colour labels.
class DemoSuiteStylePrivate : public CommonStylePrivate
{
public:
    bool isZarvelStyle() const override { return true; }

    // The common style leaves a tab's shape to the suite style built on it;
    // this one marks the current tab with a raised page and an accent line,
    // and a tab under the pointer with a light one.
    bool drawTabBarTabShape(const QStyleOption *opt, QPainter *painter, const QWidget *widget) const override
    {
        // The common style goes first. Only when it reports that it drew nothing is the shape
        // painted here, so its own work is not painted over.
        if (CommonStylePrivate::drawTabBarTabShape(opt, painter, widget))
            return true;
        // The cast gives null for a null option as well as for one of another type, so this one
        // check covers both. Returning false reports that nothing was drawn.
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(opt);
        if (tab == nullptr || painter == nullptr)
            return false;
        // Leaves the last pixel column unpainted, which keeps a thin gap between neighbours: a tab
        // 80 pixels wide paints 79.
        const QRect r = tab->rect.adjusted(0, 0, -1, 0);
        painter->save();
        // Selection is tested before hover, so the current tab keeps its raised look under the
        // pointer. A tab in neither state gets no paint, yet the method still returns true.
        if (tab->state & QStyle::State_Selected) {
            painter->fillRect(r, tab->palette.color(QPalette::Base));
            painter->setPen(tab->palette.color(QPalette::Mid));
            painter->drawLine(r.topLeft(), r.bottomLeft());
            painter->drawLine(r.topRight(), r.bottomRight());
            // Painted after the side lines so that the accent covers their upper ends and runs
            // unbroken across the tab.
            painter->fillRect(QRect(r.left(), r.top(), r.width(), 2), tab->palette.color(QPalette::Highlight));
        } else if (tab->state & QStyle::State_MouseOver) {
            // Starts two pixels down, leaving free the strip where a selected tab has its accent.
            painter->fillRect(r.adjusted(0, 2, 0, 0), tab->palette.color(QPalette::Midlight));
        }
        painter->restore();
        return true;
    }
};

class DemoSuiteStyle : public CommonStyle
{
public:
    // Handing the derived private object to the base constructor is what brings the tab shape
    // above into play. The base style is a Fusion instance made for this object alone, not shared
    // with the application.
    DemoSuiteStyle()
        : CommonStyle(*new DemoSuiteStylePrivate)
    {
        setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    // A flat groove, outlined where the common style outlines the flat
    // indicator in it (the row below the outline stays the window's), so
    // that a full, a partial and an empty bar share one frame.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override
    {
        // Everything but the groove stays with the common style. A null option goes there too,
        // because the code below reads its rectangle and palette.
        if (element != CE_ProgressBarGroove || option == nullptr) {
            CommonStyle::drawControl(element, option, painter, widget);
            return;
        }
        const QRect r = option->rect;
        const QColor highlight = option->palette.color(QPalette::Highlight);
        // The outline is the darker of two candidates, the window and the highlight colour, each
        // darkened by a factor of 1.4. A window grey of 240 becomes about 171; a pure blue
        // highlight becomes about (0, 0, 182), whose grey value is 28, so the blue is used.
        QColor outline = option->palette.color(QPalette::Window).darker(140);
        if (qGray(highlight.darker(140).rgb()) < qGray(outline.rgb()))
            outline = highlight.darker(140);
        painter->save();
        // One row short of the full height: in a bar 20 pixels high this fills rows 0 to 18 and
        // leaves row 19 alone.
        painter->fillRect(QRect(r.left(), r.top(), r.width(), r.height() - 1), option->palette.color(QPalette::Base));
        painter->setPen(outline);
        painter->setBrush(Qt::NoBrush);
        // A one-pixel pen paints one pixel beyond a rectangle's width and height, hence the
        // smaller size. At 20 pixels high, a height of 18 puts the lower line on row 18, the last
        // filled row.
        painter->drawRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 2));
        painter->restore();
    }
};

// A large canvas of numbered cells, painted at the area's real-valued offsets.
class CanvasArea : public AbstractScrollArea
{
public:
    // Cell size in pixels. With the counts below, the canvas measures 30 * 80 = 2400 by 24 * 80 =
    // 1920 pixels.
    static constexpr int Cell = 80;
    static constexpr int Columns = 30;
    static constexpr int Rows = 24;

    CanvasArea()
    {
        setScrollBarsTransparent(true);
        setKineticAnimationEnabled(true);
        // Twenty pixels a step, so four steps move the canvas by one cell.
        horizontalScrollBar()->setSingleStep(20);
        verticalScrollBar()->setSingleStep(20);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        AbstractScrollArea::resizeEvent(event);
        const QSize page = viewport()->size();
        // The range is the part of the canvas that does not fit: a viewport 260 pixels wide gives
        // 0 to 2140. When the whole canvas fits, qMax keeps the range at zero instead of letting
        // it go negative.
        horizontalScrollBar()->setRange(0, qMax(0, Columns * Cell - page.width()));
        // A page step of one viewport moves by what is visible and gives the slider handle its
        // proportional length.
        horizontalScrollBar()->setPageStep(page.width());
        verticalScrollBar()->setRange(0, qMax(0, Rows * Cell - page.height()));
        verticalScrollBar()->setPageStep(page.height());
    }
    // The deltas are not needed, because paintEvent reads the current offsets afresh each time.
    void scrollContentsBy(int, int) override { invalidate(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(viewport());
        // From here on cells are drawn in canvas coordinates, and the translation brings them into
        // the viewport.
        p.translate(-horizontalOffset(), -verticalOffset());
        const QRectF visible = QRectF(viewport()->rect()).translated(horizontalOffset(), verticalOffset());
        // Visits only the cells that touch the view. With a vertical offset of 100 and a viewport
        // 200 high, the rows run from 100 / 80 = 1 to 300 / 80 = 3. The second test stops at the
        // canvas edge when the view reaches past it.
        for (int row = int(visible.top()) / Cell; row <= int(visible.bottom()) / Cell && row < Rows; ++row) {
            for (int column = int(visible.left()) / Cell; column <= int(visible.right()) / Cell && column < Columns;
                 ++column) {
                const QRect cell(column * Cell, row * Cell, Cell, Cell);
                // Twelve degrees of hue per column take the 30 columns once round the colour
                // circle, and each row shifts it by 7. Row 1, column 2 gets 24 + 7 = 31.
                p.fillRect(cell, QColor::fromHsv((column * 12 + row * 7) % 360, 60, 250));
                p.setPen(QColor(0, 0, 0, 60));
                p.drawRect(cell.adjusted(0, 0, -1, -1));
                p.setPen(Qt::black);
                // Labels count from one and name the row first, so the top left cell reads "1, 1".
                p.drawText(cell, Qt::AlignCenter, QStringLiteral("%1, %2").arg(row + 1).arg(column + 1));
            }
        }
    }
};

QProgressBar *progressBar(int value, bool inverted = false)
{
    auto *bar = new QProgressBar;
    // A negative value asks for a busy bar: QProgressBar shows one when minimum and maximum are
    // both zero. Such a bar is given no value. Otherwise the value must lie within 0 to 100, since
    // setValue ignores others.
    bar->setRange(0, value < 0 ? 0 : 100);
    if (value >= 0)
        bar->setValue(value);
    bar->setInvertedAppearance(inverted);
    bar->setTextVisible(true);
    return bar;
}

// Shows the same set of bars in whichever style is passed: one driven by a slider, one inverted,
// one empty and one busy. The box does not take ownership of the style, so the caller has to keep
// it alive.
QGroupBox *progressBox(const QString &title, QStyle *style)
{
    auto *box = new QGroupBox(title);
    auto *layout = new QVBoxLayout(box);
    auto *moving = progressBar(45);
    auto *slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, 100);
    slider->setValue(45);
    // Connected after the slider got its 45, so that first value is not forwarded; the bar was
    // created with the same number. Both run from 0 to 100, so every slider position is valid for
    // the bar.
    QObject::connect(slider, &QSlider::valueChanged, moving, &QProgressBar::setValue);
    layout->addWidget(moving);
    layout->addWidget(slider);
    layout->addWidget(progressBar(70, true));
    layout->addWidget(progressBar(0));
    layout->addWidget(progressBar(-1)); // busy
    layout->addStretch(1);
    // A style set on a widget does not pass to its children, so each is given it in turn. This has
    // to follow the last addWidget, or later children would keep the application's style.
    box->setStyle(style);
    for (QWidget *child : box->findChildren<QWidget *>())
        child->setStyle(style);
    return box;
}

// The gallery's piece of work: steps with a pause between them, cut short when
// the page goes away.
class CountingWork : public RibbonProgressData
{
public:
    // Read by both threads without a lock, which works because nothing changes it after
    // construction. The flag below is atomic because the page sets it while the worker reads it.
    int steps = 60;
    std::atomic<bool> cancelled{ false };
};

// Runs in the operation's worker thread: the bar is only told through
// setValueSafe.
void countInWorker(RibbonProgressData *data, RibbonProgressBar *bar)
{
    // The cast is valid because the one start() call in this file passes a CountingWork.
    auto *work = static_cast<CountingWork *>(data);
    // Counting from 1 makes the last reported value equal to the bar's maximum. Sixty pauses of 25
    // ms make a full run last at least 1.5 seconds.
    for (int step = 1; step <= work->steps && !work->cancelled; ++step) {
        QThread::msleep(25);
        bar->setValueSafe(step);
    }
}

// The ribbon's slim progress bar fed by a progress operation: the style lets
// each step glide and fades the full bar out.
class RibbonProgressDemo : public QGroupBox
{
public:
    explicit RibbonProgressDemo(QStyle *style)
        : QGroupBox(QStringLiteral("Ribbon progress bar: worker thread, gliding value"))
    {
        m_operation = new RibbonProgressOperation(this);
        auto *layout = new QVBoxLayout(this);
        m_bar = new RibbonProgressBar;
        // The maximum is the step count, so a step number can be used directly as the bar's value.
        // Before the first run the bar stands at 60 * 3 / 5 = 36.
        m_bar->setRange(0, m_work.steps);
        m_bar->setValue(m_work.steps * 3 / 5);
        layout->addWidget(m_bar);
        auto *row = new QHBoxLayout;
        m_run = new QPushButton(QStringLiteral("Run the work"));
        m_status = new QLabel(QStringLiteral("A worker thread steps the bar through setValueSafe."));
        row->addWidget(m_run);
        row->addWidget(m_status, 1);
        layout->addLayout(row);
        setStyle(style);
        for (QWidget *child : findChildren<QWidget *>())
            child->setStyle(style);

        // A direct connection runs the function in the thread that emits the signal. The operation
        // object belongs to the GUI thread, so an automatic connection would queue the call there
        // and the pauses would freeze the page.
        connect(m_operation, &RibbonProgressOperation::execute, m_operation, &countInWorker, Qt::DirectConnection);
        // With this object as context the lambda runs in the GUI thread, where the label and
        // button may be touched.
        connect(m_operation, &RibbonProgressOperation::completed, this, [this] {
            m_status->setText(QStringLiteral("Done: %1 steps. The full bar fades out.").arg(m_work.steps));
            m_run->setEnabled(true);
        });
        connect(m_run, &QPushButton::clicked, this, [this] {
            m_bar->setValue(0);
            // The button is disabled only if the work really started, and the completion handler
            // enables it again. Runs therefore do not overlap, which matters because they share
            // one work object.
            if (m_operation->start(&m_work, m_bar)) {
                m_run->setEnabled(false);
                m_status->setText(QStringLiteral("Working in a worker thread..."));
            }
        });
    }

    // The worker notices the flag within a step; the operation's forced stop
    // stays a last resort.
    ~RibbonProgressDemo() override
    {
        // The flag must be set before the wait, or the loop would last until the work had run its
        // course. The wait is needed because the worker uses m_work, which is destroyed right
        // after this body, and the bar, which goes with the other children.
        m_work.cancelled = true;
        while (m_operation->isRunning())
            QThread::msleep(1);
    }

private:
    // Used again for each run. Its flag is set only in the destructor, so it needs no reset
    // between runs.
    CountingWork m_work;
    RibbonProgressOperation *m_operation = nullptr;
    RibbonProgressBar *m_bar = nullptr;
    QPushButton *m_run = nullptr;
    QLabel *m_status = nullptr;
};

void fill(QWidget *widget, const QColor &color)
{
    // Changes a copy of the palette and sets it back, which keeps the other colours. Without the
    // automatic fill, a plain label or widget would not paint this background.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// A window body whose bar moves between the four sides.
QGroupBox *layoutBox()
{
    auto *box = new QGroupBox(QStringLiteral("CustomLayout: central widget, side bar, status bar"));
    auto *outer = new QVBoxLayout(box);
    auto *choices = new QHBoxLayout;
    auto *group = new QButtonGroup(box);
    const QList<QPair<QString, Zarvel::LayoutArea>> areas = { { QStringLiteral("Left"), Zarvel::LeftArea },
                                                              { QStringLiteral("Top"), Zarvel::TopArea },
                                                              { QStringLiteral("Right"), Zarvel::RightArea },
                                                              { QStringLiteral("Bottom"), Zarvel::BottomArea } };
    for (const auto &area : areas) {
        auto *radio = new QRadioButton(area.first);
        // The area's number serves as the button id, so the click handler can turn an id straight
        // back into an area. An id of -1 would not do, as QButtonGroup then assigns one of its
        // own.
        group->addButton(radio, int(area.second));
        choices->addWidget(radio);
    }
    choices->addStretch(1);
    outer->addLayout(choices);

    auto *window = new QWidget;
    window->setMinimumHeight(150);
    auto *layout = new CustomLayout(window);
    auto *central = new QLabel(QStringLiteral("Central widget"));
    central->setAlignment(Qt::AlignCenter);
    fill(central, QColor(0xdb, 0xe9, 0xf7));
    layout->setCentralWidget(central);
    auto *bar = new QWidget;
    fill(bar, QColor(0xf3, 0xd9, 0xb1));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    barLayout->addWidget(new QLabel(QStringLiteral("Bar")));
    // The starting side is stated three times: here, in the status message and in the checked
    // radio button. Change them together, because checking a button from code does not emit
    // idClicked.
    layout->setCustomBar(bar, Zarvel::LeftArea);
    auto *status = new QStatusBar;
    status->showMessage(QStringLiteral("The bar is on the left"));
    layout->setStatusBar(status);
    group->button(int(Zarvel::LeftArea))->setChecked(true);
    // The window is the context object, so the connection ends when it is destroyed, together with
    // the layout and status bar captured here.
    QObject::connect(group, &QButtonGroup::idClicked, window, [layout, status, group](int id) {
        layout->setCustomBarArea(Zarvel::LayoutArea(id));
        status->showMessage(QStringLiteral("The bar is on the %1").arg(group->button(id)->text().toLower()));
    });
    outer->addWidget(window, 1);
    return box;
}
} // namespace

QWidget *createProgressPage()
{
    auto *page = new QWidget;
    auto *common = new CommonStyle(QStringLiteral("Fusion"));
    // Widgets do not own their styles. With the page as parent, both styles are deleted with it,
    // and several boxes can share them.
    common->setParent(page);
    auto *suite = new DemoSuiteStyle;
    suite->setParent(page);

    auto *grid = new QGridLayout(page);
    grid->addWidget(progressBox(QStringLiteral("Progress bars, common style"), common), 0, 0);
    grid->addWidget(progressBox(QStringLiteral("Progress bars, a suite style (flat, two-colour label)"), suite), 0, 1);

    auto *tabsBox = new QGroupBox(QStringLiteral("Tabs of the suite, laid out and labelled by the style"));
    auto *tabsLayout = new QVBoxLayout(tabsBox);
    auto *tabs = new DemoTabBar;
    for (const QString &name : { QStringLiteral("&Progress"), QStringLiteral("&Scroll area"), QStringLiteral("&Layout"),
                                 QStringLiteral("Disabled") }) {
        tabs->addTab(name);
    }
    // Tabs are addressed by position: 3 is the last name in the list above, and 1 is the scroll
    // area tab.
    tabs->setTabEnabled(3, false);
    tabs->setCurrentIndex(1);
    tabsLayout->addWidget(tabs);
    tabsBox->setStyle(suite);
    for (QWidget *child : tabsBox->findChildren<QWidget *>())
        child->setStyle(suite);
    grid->addWidget(tabsBox, 1, 0);
    // This box passes the style to its own children in its constructor, so no loop is needed here.
    grid->addWidget(new RibbonProgressDemo(common), 1, 1);

    auto *areaBox = new QGroupBox(QStringLiteral("Scroll area: transient bars, animated wheel"));
    auto *areaLayout = new QVBoxLayout(areaBox);
    auto *area = new CanvasArea;
    area->setMinimumSize(260, 200);
    areaLayout->addWidget(area);
    areaLayout->addWidget(new QLabel(QStringLiteral("The bars fade after use and widen under the pointer.")));
    areaBox->setStyle(common);
    // The search is recursive, so it also reaches the widgets inside the scroll area, such as its
    // viewport and bars.
    for (QWidget *child : areaBox->findChildren<QWidget *>())
        child->setStyle(common);
    grid->addWidget(areaBox, 2, 0);
    // Given neither of the two styles, so this box keeps the application's own.
    grid->addWidget(layoutBox(), 2, 1);
    // Only the last row stretches, so extra height goes to the canvas and the layout sample.
    grid->setRowStretch(2, 1);
    return page;
}
