// SPDX-License-Identifier: MIT
// Times the common style's metric, hint and sub-control calls and the
// painting of a 50-widget form, beside Fusion and beside a bare QProxyStyle
// over Fusion, all in one run. Each figure is taken in several rounds that
// alternate between the styles; the table gives the fastest and the median
// round and the common style's time as a multiple of the others'.

#include <commonstyle.h>
#include <popupmenu.h>
#include <ribbonbar.h>
#include <ribbongroup.h>
#include <ribbonpage.h>
#include <ribbonprogressbar.h>
#include <styleoption.h>
#include <toggleswitch.h>

#include <benchimage.h>
#include <benchstylecalls.h>
#include <benchtiming.h>

#include <QtCore/qelapsedtimer.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcheckbox.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qgridlayout.h>
#include <QtWidgets/qgroupbox.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qprogressbar.h>
#include <QtWidgets/qproxystyle.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qradiobutton.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qslider.h>
#include <QtWidgets/qspinbox.h>
#include <QtWidgets/qstylefactory.h>
#include <QtWidgets/qstyleoption.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtoolbar.h>
#include <QtWidgets/qtoolbutton.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// Many short rounds: on a busy machine a short round is more often left
// alone, so the minimum and the median both settle.
constexpr int Rounds = 100;
constexpr int MetricCalls = 100000;
constexpr int HintCalls = 100000;
// Spread over the ten entries of the call table, this makes 2500 calls of each.
constexpr int RectCalls = 25000;
constexpr int Renders = 5;

using namespace BenchStyleCalls;

using BenchTiming::Figures;

// A style with the form it paints. The style is a plain pointer that main deletes itself, after
// resetting the form that uses it.
struct StyleUnderTest
{
    const char *name;
    QStyle *style;
    std::unique_ptr<QWidget> form;
};

// Returns the mean time in nanoseconds of one subControlRect call over a fixed mix of controls.
// The options are filled before the timer starts, so only the calls and the small loop around them
// are measured.
double timeSubControlRects(QStyle *style, const CallWidgets &widgets)
{
    QStyleOptionSlider scrollBar;
    scrollBar.initFrom(&widgets.scrollBar);
    scrollBar.rect = QRect(0, 0, 16, 200);
    scrollBar.orientation = Qt::Vertical;
    scrollBar.minimum = 0;
    scrollBar.maximum = 100;
    scrollBar.pageStep = 10;
    scrollBar.sliderPosition = 30;
    // The copy keeps the range of 0 to 100 and the position of 30; only the rectangle and the
    // orientation differ for the slider.
    QStyleOptionSlider slider = scrollBar;
    slider.rect = QRect(0, 0, 200, 24);
    slider.orientation = Qt::Horizontal;
    QStyleOptionComboBox combo;
    combo.rect = QRect(0, 0, 150, 24);
    QStyleOptionSpinBox spin;
    spin.rect = QRect(0, 0, 80, 24);
    QStyleOptionToolButton tool;
    tool.rect = QRect(0, 0, 40, 24);
    // Without this feature the tool button has no separate menu part for SC_ToolButtonMenu to ask
    // about.
    tool.features = QStyleOptionToolButton::MenuButtonPopup;
    QStyleOptionTitleBar titleBar;
    titleBar.rect = QRect(0, 0, 300, 24);
    titleBar.titleBarFlags = Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint;
    struct Call
    {
        QStyle::ComplexControl cc;
        const QStyleOptionComplex *option;
        QStyle::SubControl sc;
        const QWidget *widget;
    };
    // Some entries pass no widget and some pass one of another kind, such as a push button for a
    // combo box, so a style can't count on the widget matching the control.
    const Call calls[] = {
        { QStyle::CC_ScrollBar, &scrollBar, QStyle::SC_ScrollBarSlider, &widgets.scrollBar },
        { QStyle::CC_ScrollBar, &scrollBar, QStyle::SC_ScrollBarAddLine, nullptr },
        { QStyle::CC_Slider, &slider, QStyle::SC_SliderHandle, &widgets.slider },
        { QStyle::CC_Slider, &slider, QStyle::SC_SliderGroove, nullptr },
        { QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxEditField, nullptr },
        { QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow, &widgets.button },
        { QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxUp, nullptr },
        { QStyle::CC_SpinBox, &spin, QStyle::SC_SpinBoxEditField, &widgets.lineEdit },
        { QStyle::CC_ToolButton, &tool, QStyle::SC_ToolButtonMenu, &widgets.toolButton },
        { QStyle::CC_TitleBar, &titleBar, QStyle::SC_TitleBarCloseButton, &widgets.dock },
    };
    const int callCount = int(std::size(calls));
    int total = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < RectCalls; ++i) {
        const Call &call = calls[i % callCount];
        // The widths are summed so that each call's result is used; the sum goes to sink once the
        // time has been read.
        total += style->subControlRect(call.cc, call.option, call.sc, call.widget).width();
    }
    const qint64 ns = timer.nsecsElapsed();
    sink = sink + total;
    return double(ns) / RectCalls;
}

// Fifty widgets of the kinds a settings page holds, in a grid.
std::unique_ptr<QWidget> makeForm(QStyle *style)
{
    auto form = std::make_unique<QWidget>();
    auto *grid = new QGridLayout(form.get());
    for (int i = 0; i < 50; ++i) {
        QWidget *widget = nullptr;
        // The kind follows the last digit of i, which gives five widgets of each of the ten kinds.
        switch (i % 10) {
        case 0: widget = new QLabel(QStringLiteral("Label %1").arg(i)); break;
        case 1: widget = new QLineEdit(QStringLiteral("Text %1").arg(i)); break;
        case 2: {
            auto *combo = new QComboBox;
            combo->addItems({ QStringLiteral("One"), QStringLiteral("Two") });
            widget = combo;
            break;
        }
        case 3: widget = new QCheckBox(QStringLiteral("Check %1").arg(i)); break;
        case 4: widget = new QPushButton(QStringLiteral("Button %1").arg(i)); break;
        case 5: widget = new QSpinBox; break;
        case 6: {
            auto *slider = new QSlider(Qt::Horizontal);
            slider->setValue(40);
            widget = slider;
            break;
        }
        case 7: {
            auto *progress = new QProgressBar;
            progress->setValue(60);
            widget = progress;
            break;
        }
        case 8: widget = new QRadioButton(QStringLiteral("Radio %1").arg(i)); break;
        default: {
            auto *tool = new QToolButton;
            tool->setText(QStringLiteral("Tool"));
            widget = tool;
            break;
        }
        }
        // Ten rows of five columns: widget 37 is a progress bar (37 % 10 is 7) in row 7, column 2.
        grid->addWidget(widget, i / 5, i % 5);
    }
    form->setStyle(style);
    // A style set on a widget does not pass to its children, so each gets it by itself.
    // findChildren searches all levels and so also reaches inner widgets such as a spin box's line
    // edit.
    for (QWidget *child : form->findChildren<QWidget *>())
        child->setStyle(style);
    // Grows to the size hint when a style needs more than 800 by 400, so forms of different styles
    // may differ in size.
    form->resize(form->sizeHint().expandedTo(QSize(800, 400)));
    // The form is not shown here, so polishing and layout are run by hand; otherwise that work
    // could fall into the first timed render.
    form->ensurePolished();
    grid->activate();
    return form;
}

// A window title bar strip: the common style paints its own title bar for
// the suite's option, Fusion its title bar for Qt's.
class TitleBarStrip : public QWidget
{
public:
    explicit TitleBarStrip(bool own)
        : m_own(own)
    { }

protected:
    // Both options are built, and the reference picks the one that is passed on. A style that
    // knows the suite's type can recognise it by the option's type, while Fusion reads the same
    // object as a plain title bar.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        StyleOptionWindowTitleBar own;
        QStyleOptionTitleBar plain;
        QStyleOptionTitleBar &option = m_own ? static_cast<QStyleOptionTitleBar &>(own) : plain;
        // initFrom sets the state and rectangle from the widget, so it has to come before the
        // assignments that follow.
        option.initFrom(this);
        option.rect = rect();
        option.text = QStringLiteral("Document 1 - Editor");
        option.titleBarFlags = Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
            | Qt::WindowCloseButtonHint;
        option.titleBarState = Qt::WindowActive;
        // A strip in a window that was never activated gets no active state from initFrom, so it
        // is added by hand.
        option.state |= QStyle::State_Active;
        option.subControls = QStyle::SC_All;
        // These two belong to the suite's option alone. They are filled in either case, and have
        // no effect when plain is the one drawn.
        own.titleBarRect = QRectF(rect());
        own.windowSize = QSizeF(size());
        style()->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, this);
    }

private:
    bool m_own;
};

// The suite's own elements (title bar, ribbon with its tabs and groups,
// popup menu, progress bars, toggle switches), or the nearest standard
// elements Fusion paints (title bar, a tab bar over tool buttons, a menu,
// progress bars, check boxes): as many of each, at the same sizes.
struct ElementSet
{
    // Held by value, so the form and its children go with the set. The menu is made with the form
    // as parent and needs no delete of its own.
    QWidget form;
    QMenu *menu = nullptr;
};

constexpr int ElementCount = 4;
constexpr int Tabs = 6;
// Groups times ButtonsPerGroup gives the twelve buttons that both variants show.
constexpr int Groups = 4;
constexpr int ButtonsPerGroup = 3;

// Builds one side of the comparison: own selects the suite's classes, otherwise the standard ones
// take the same places. Geometry is set by hand rather than by a layout, so a style's size hints
// can't shift the elements and make the two sides cover different areas.
std::unique_ptr<ElementSet> makeElements(QStyle *style, bool own)
{
    auto set = std::make_unique<ElementSet>();
    QWidget *form = &set->form;
    form->resize(800, 420);
    auto *title = new TitleBarStrip(own);
    title->setParent(form);
    title->setGeometry(0, 0, 800, 30);
    if (own) {
        auto *ribbon = new RibbonBar(form);
        for (int t = 0; t < Tabs; ++t) {
            RibbonPage *page = ribbon->addPage(QStringLiteral("Page %1").arg(t + 1));
            // Only the first page gets groups; the other five just add their tabs, to match the
            // bare tab bar of the other variant.
            if (t != 0)
                continue;
            for (int g = 0; g < Groups; ++g) {
                RibbonGroup *group = page->addGroup(QStringLiteral("Group %1").arg(g + 1));
                // The icon number g * ButtonsPerGroup + b runs from 0 to 11 like i in the other
                // branch: group 2, button 1 takes icon 7, and there 7 % 3 gives the same text,
                // Command 1.
                for (int b = 0; b < ButtonsPerGroup; ++b)
                    group->addAction(BenchImage::swatchIcon(g * ButtonsPerGroup + b), QStringLiteral("Command %1").arg(b),
                                     Qt::ToolButtonTextUnderIcon);
            }
        }
        ribbon->setGeometry(0, 30, 800, 150);
        auto *menu = new PopupMenu(form);
        set->menu = menu;
    } else {
        auto *tabs = new QTabBar(form);
        for (int t = 0; t < Tabs; ++t)
            tabs->addTab(QStringLiteral("Page %1").arg(t + 1));
        tabs->setGeometry(0, 30, 800, 26);
        for (int i = 0; i < Groups * ButtonsPerGroup; ++i) {
            auto *button = new QToolButton(form);
            button->setIcon(BenchImage::swatchIcon(i));
            button->setText(QStringLiteral("Command %1").arg(i % ButtonsPerGroup));
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            // Buttons stand 64 apart and are 62 wide; the last, i = 11, spans 708 to 770 and stays
            // within the 800 of the form.
            button->setGeometry(4 + i * 64, 60, 62, 110);
        }
        set->menu = new QMenu(form);
    }
    for (int i = 0; i < 8; ++i)
        set->menu->addAction(BenchImage::swatchIcon(i), QStringLiteral("Menu item %1").arg(i + 1));
    for (int i = 0; i < ElementCount; ++i) {
        QProgressBar *bar = own ? new RibbonProgressBar(form) : new QProgressBar(form);
        bar->setRange(0, 100);
        // The four bars stand at 20, 40, 60 and 80, so each paints a different share of filled and
        // empty groove.
        bar->setValue(20 + 20 * i);
        bar->setGeometry(10, 190 + i * 24, 300, 18);
        QAbstractButton *toggle = nullptr;
        if (own)
            toggle = new ToggleSwitch(form);
        else
            toggle = new QCheckBox(form);
        toggle->setText(QStringLiteral("Option %1").arg(i + 1));
        // setChecked does nothing on a button that isn't checkable, so this has to come first.
        // Rows 0 and 2 end up checked, which paints both states.
        toggle->setCheckable(true);
        toggle->setChecked(i % 2 == 0);
        toggle->setGeometry(330, 190 + i * 24, 160, 22);
    }
    form->setStyle(style);
    set->menu->setStyle(style);
    // Run after all elements exist, so that widgets the ribbon made for itself get the style too.
    for (QWidget *child : form->findChildren<QWidget *>())
        child->setStyle(style);
    form->ensurePolished();
    set->menu->ensurePolished();
    // The menu is never popped up, which would size it, so it gets 26 pixels for each of its eight
    // items. Drawn at (560, 190), it ends at (780, 398), inside the 800 by 420 image.
    set->menu->resize(220, 8 * 26);
    return set;
}

// One painting of every element into the image.
void renderElements(ElementSet &set, QImage &image)
{
    QPainter painter(&image);
    // A menu is a window of its own even with a parent, so rendering the form leaves it out; it is
    // painted separately beside the bars and toggles.
    set.form.render(&painter);
    set.menu->render(&painter, QPoint(560, 190));
}

// Milliseconds for one painting of the whole form.
double timeRender(QWidget *form)
{
    // The image is made before the timed call, so its allocation isn't counted. The qualified name
    // below is needed because this function hides the three-argument one.
    QImage image(form->size(), QImage::Format_ARGB32_Premultiplied);
    return BenchStyleCalls::timeRender(form, image, Renders);
}

// Needs the figures in the order Fusion, proxy, common, as main fills them. The ratios divide
// minimum by minimum and median by median: 12 ns against Fusion's 10 prints as 1.20x, so above 1
// the common style is slower.
void printRow(const char *what, const char *unit, const std::vector<Figures> &figures)
{
    std::printf("%-16s %-3s", what, unit);
    for (const Figures &f : figures)
        std::printf(" %9.2f %9.2f", f.min(), f.median());
    const Figures &fusion = figures[0];
    const Figures &proxy = figures[1];
    const Figures &common = figures[2];
    std::printf("   %5.2fx %5.2fx   %5.2fx %5.2fx\n", common.min() / fusion.min(), common.median() / fusion.median(),
                common.min() / proxy.min(), common.median() / proxy.median());
}
} // namespace

int main(int argc, char *argv[])
{
    // Set before the application object exists, since the platform is chosen in its constructor; a
    // value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The application owns this instance. The measured styles are created separately below, so
    // deleting them at the end leaves the application's style alone.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // The order is relied on later: printRow and the checks take index 0 as Fusion, 1 as the bare
    // proxy and 2 as the common style.
    std::vector<StyleUnderTest> styles;
    styles.push_back({ "Fusion", QStyleFactory::create(QStringLiteral("Fusion")), nullptr });
    // The proxy takes ownership of the Fusion instance it wraps, so deleting the proxy is enough.
    styles.push_back({ "QProxyStyle", new QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), nullptr });
    styles.push_back({ "CommonStyle", new CommonStyle(QStringLiteral("Fusion")), nullptr });
    for (StyleUnderTest &s : styles)
        s.form = makeForm(s.style);

    CallWidgets widgets;
    const std::vector<const QWidget *> widgetList = widgets.list();

    // Each of these is indexed like styles, one entry per style.
    std::vector<Figures> metricFigures(styles.size()), hintFigures(styles.size()), rectFigures(styles.size()),
        renderFigures(styles.size());
    // One warm-up round, then the measured ones; the styles take turns.
    for (int round = -1; round < Rounds; ++round) {
        // All styles are timed within each round, so a slow spell of the machine tends to hit them
        // alike instead of spoiling one style's whole series.
        for (size_t s = 0; s < styles.size(); ++s) {
            QStyle *style = styles[s].style;
            const double metric = timeMetrics(style, widgetList, MetricCalls);
            const double hint = timeHints(style, widgetList, HintCalls);
            const double rect = timeSubControlRects(style, widgets);
            const double render = timeRender(styles[s].form.get());
            if (round < 0)
                continue;
            metricFigures[s].ms.push_back(metric);
            hintFigures[s].ms.push_back(hint);
            rectFigures[s].ms.push_back(rect);
            renderFigures[s].ms.push_back(render);
        }
    }

    // The same form from every style (the common style over Fusion paints
    // the standard widgets as Fusion does), and the bare proxy's answers
    // equal Fusion's. The common style answers some calls its own way (its
    // title bar height, its tool bars): those are counted, not failed.
    const std::vector<int> fusionAnswers = answers(styles[0].style, widgets);
    // The reference picture for the loop below, which therefore starts at index 1.
    const QImage fusionForm = renderOnce(styles[0].form.get());
    bool failed = false;
    for (size_t s = 1; s < styles.size(); ++s) {
        const std::vector<int> a = answers(styles[s].style, widgets);
        int differing = 0;
        // The answers are compared by position, which works because every list comes from the same
        // widgets. Each mismatch adds 1.
        for (size_t i = 0; i < a.size(); ++i)
            differing += a[i] != fusionAnswers[i];
        const int pixels =
            BenchImage::largestDifference(renderOnce(styles[s].form.get()), fusionForm, QImage::Format_ARGB32);
        std::printf("%s against Fusion: %d of %d answers differ, largest channel difference of the form %d\n",
                    styles[s].name, differing, int(a.size()), pixels);
        // A channel difference of up to 2 passes for either style. Differing answers fail only the
        // proxy at index 1: one is enough there, while the common style may have several and still
        // pass.
        failed = failed || pixels > 2 || (s == 1 && differing > 0);
    }

    // The suite's own elements under the common style beside the nearest
    // standard ones under Fusion, taking turns. The own elements must paint
    // otherwise under Fusion, or the render would measure Fusion's painting.
    const std::unique_ptr<ElementSet> ownElements = makeElements(styles[2].style, true);
    const std::unique_ptr<ElementSet> standardElements = makeElements(styles[0].style, false);
    // Has to match the size makeElements gives the form, or the pictures would be cut off or
    // partly unpainted.
    const QSize elementsSize(800, 420);
    Figures ownRender, standardRender;
    {
        QImage own(elementsSize, QImage::Format_ARGB32_Premultiplied);
        QImage standard(elementsSize, QImage::Format_ARGB32_Premultiplied);
        QElapsedTimer timer;
        for (int round = -1; round < Rounds; ++round) {
            for (int side = 0; side < 2; ++side) {
                // The side that goes first alternates: round 0 starts with the own elements, round
                // 1 with the standard ones. In round -1 the remainder is -1 for side 0, which is
                // not 0, so the standard side starts there.
                const bool ownSide = (side + round) % 2 == 0;
                timer.start();
                for (int i = 0; i < Renders; ++i) {
                    if (ownSide)
                        renderElements(*ownElements, own);
                    else
                        renderElements(*standardElements, standard);
                }
                // Nanoseconds to milliseconds, then per painting: 7,500,000 ns for five renders
                // gives 1.5 ms.
                const double ms = double(timer.nsecsElapsed()) / 1e6 / Renders;
                if (round >= 0)
                    (ownSide ? ownRender : standardRender).ms.push_back(ms);
            }
        }
        QImage ownImage(elementsSize, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so the pictures that are saved or compared start from
        // white.
        ownImage.fill(Qt::white);
        renderElements(*ownElements, ownImage);
        ownImage.save(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_commonstyle_own.png"));
        QImage standardImage(elementsSize, QImage::Format_ARGB32_Premultiplied);
        standardImage.fill(Qt::white);
        renderElements(*standardElements, standardImage);
        standardImage.save(QCoreApplication::applicationDirPath() + QStringLiteral("/bench_commonstyle_standard.png"));
        // The same suite widgets built again under Fusion, so that only the style differs between
        // the two pictures compared.
        const std::unique_ptr<ElementSet> ownUnderFusion = makeElements(styles[0].style, true);
        QImage fusionImage(elementsSize, QImage::Format_ARGB32_Premultiplied);
        fusionImage.fill(Qt::white);
        renderElements(*ownUnderFusion, fusionImage);
        const int difference = BenchImage::largestDifference(ownImage, fusionImage, QImage::Format_ARGB32);
        std::printf("own elements, common style against Fusion: largest channel difference %d\n", difference);
        // The opposite of the form check: here a difference of 2 or less fails, since it would
        // mean the common style added no painting of its own.
        failed = failed || difference <= 2;
    }

    std::printf("%d rounds; a call's time in ns, a render of the 50-widget form in ms\n", Rounds);
    std::printf("%-20s", "");
    for (const StyleUnderTest &s : styles)
        std::printf(" %19s", s.name);
    std::printf("   %13s   %13s\n", "Common/Fusion", "Common/Proxy");
    std::printf("%-20s", "");
    for (size_t s = 0; s < styles.size(); ++s)
        std::printf(" %9s %9s", "min", "median");
    std::printf("   %6s %6s   %6s %6s\n", "min", "median", "min", "median");
    printRow("pixelMetric", "ns", metricFigures);
    printRow("styleHint", "ns", hintFigures);
    printRow("subControlRect", "ns", rectFigures);
    printRow("form render", "ms", renderFigures);
    // These rows stand apart from printRow because they compare two sets of widgets, not the three
    // styles on one form.
    std::printf("%-20s %9.2f %9.2f   (own elements, CommonStyle)\n", "own elements ms", ownRender.min(),
                ownRender.median());
    std::printf("%-20s %9.2f %9.2f   (standard elements, Fusion)\n", "standard elements ms", standardRender.min(),
                standardRender.median());
    // Above 1 the suite's elements cost more to paint than the standard ones.
    std::printf("%-20s %9.2fx %8.2fx  (own / standard, min and median)\n", "", ownRender.min() / standardRender.min(),
                ownRender.median() / standardRender.median());

    // Each form goes before its style, which it uses but doesn't own.
    for (StyleUnderTest &s : styles) {
        s.form.reset();
        delete s.style;
    }
    // Checked only after the table is printed, so the figures can be read even when the exit code
    // reports a failure.
    if (failed) {
        std::fprintf(stderr, "check failed: the styles' answers or forms differ\n");
        return 1;
    }
    return 0;
}
