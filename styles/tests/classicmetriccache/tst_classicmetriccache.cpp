// SPDX-License-Identifier: MIT
// The common style keeps the metrics its configuration answers for a
// widget's class: every answer of a style that has been asked before must
// equal the answer of a style asked for the first time, through theme and
// configuration changes and while a screen's DPI changes under the widgets.
#include <adobephotoshopstyle.h>
#include <docktitlebar.h>
#include <office2013style.h>
#include <popupmenu.h>
#include <visualstudio2019style.h>

#include <QtTest/qtest.h>
#include <QtGui/qpa/qplatformscreen.h>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <QtGui/qscreen.h>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qmdisubwindow.h>
#include <QtWidgets/qmenu.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qscrollbar.h>
#include <QtWidgets/qslider.h>
#include <QtWidgets/qspinbox.h>
#include <QtWidgets/qsplitter.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtoolbar.h>
#include <QtWidgets/qtoolbutton.h>

#include <QtCore/qscopeguard.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// A screen whose DPI the test sets, reported to Qt as a platform's would be.
class TestScreen : public QPlatformScreen
{
public:
    QRect geometry() const override { return QRect(4000, 0, 800, 600); }
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_ARGB32_Premultiplied; }
    QDpi logicalDpi() const override { return QDpi(dpi, dpi); }
    qreal dpi = 144.0;
};

struct Look
{
    const char *name;
    std::function<CommonStyle *(int theme)> make;
    std::function<void(CommonStyle *, int theme)> setTheme;
    int themes;
};

const Look looks[] = {
    { "Office2013", [](int t) { auto *s = new Office2013Style; s->setTheme(Office2013Style::Theme(t)); return s; },
      [](CommonStyle *s, int t) { static_cast<Office2013Style *>(s)->setTheme(Office2013Style::Theme(t)); }, 3 },
    { "AdobePhotoshop",
      [](int t) { auto *s = new AdobePhotoshopStyle; s->setTheme(AdobePhotoshopStyle::Theme(t)); return s; },
      [](CommonStyle *s, int t) { static_cast<AdobePhotoshopStyle *>(s)->setTheme(AdobePhotoshopStyle::Theme(t)); },
      4 },
    { "VisualStudio2019",
      [](int t) { auto *s = new VisualStudio2019Style; s->setTheme(VisualStudio2019Style::Theme(t)); return s; },
      [](CommonStyle *s, int t) { static_cast<VisualStudio2019Style *>(s)->setTheme(VisualStudio2019Style::Theme(t)); },
      3 },
};

// Widgets of distinct classes, so that a fresh style meets each metric and
// class once: among them the classes that the configurations and the
// dispatch's rules treat apart.
struct Widgets
{
    Widgets()
    {
        owned.emplace_back(new QWidget);
        owned.emplace_back(new QPushButton);
        owned.emplace_back(new QToolBar);
        owned.emplace_back(new QMenu);
        owned.emplace_back(new PopupMenu);
        owned.emplace_back(new QMenuBar);
        owned.emplace_back(new QTabBar);
        owned.emplace_back(new QSlider);
        owned.emplace_back(new QScrollBar);
        owned.emplace_back(new QDockWidget);
        owned.emplace_back(new DockTitleBar);
        owned.emplace_back(new QToolButton);
        owned.emplace_back(new QLineEdit);
        owned.emplace_back(new QComboBox);
        owned.emplace_back(new QSpinBox);
        owned.emplace_back(new QSplitter);
        owned.emplace_back(new QMainWindow);
        owned.emplace_back(new QMdiSubWindow);
    }
    std::vector<std::unique_ptr<QWidget>> owned;
};

// Every standard metric and the common style's own.
std::vector<QStyle::PixelMetric> allMetrics()
{
    std::vector<QStyle::PixelMetric> metrics;
    for (int pm = 0; pm <= int(QStyle::PM_LineEditIconMargin); ++pm)
        metrics.push_back(QStyle::PixelMetric(pm));
    for (int pm = int(CommonStyle::PM_RibbonGroupReducedWidth); pm <= int(CommonStyle::PM_ToggleSwitchThumbSize); ++pm)
        metrics.push_back(QStyle::PixelMetric(pm));
    return metrics;
}

// The answers for every metric, for no widget and each widget in turn.
std::vector<int> answers(const QStyle *style, const Widgets &widgets)
{
    std::vector<int> out;
    for (QStyle::PixelMetric pm : allMetrics()) {
        out.push_back(style->pixelMetric(pm, nullptr, nullptr));
        for (const auto &w : widgets.owned)
            out.push_back(style->pixelMetric(pm, nullptr, w.get()));
    }
    return out;
}

// Where two answer lists differ, named.
QString differences(const std::vector<int> &kept, const std::vector<int> &fresh, const Widgets &widgets)
{
    QStringList out;
    const std::vector<QStyle::PixelMetric> metrics = allMetrics();
    const size_t perMetric = widgets.owned.size() + 1;
    for (size_t i = 0; i < kept.size() && i < fresh.size(); ++i) {
        if (kept[i] == fresh[i])
            continue;
        const size_t w = i % perMetric;
        out << QStringLiteral("metric %1 widget %2: %3 kept, %4 fresh")
                   .arg(int(metrics[i / perMetric]))
                   .arg(w == 0 ? QStringLiteral("none")
                               : QString::fromLatin1(widgets.owned[w - 1]->metaObject()->className()))
                   .arg(kept[i])
                   .arg(fresh[i]);
    }
    if (kept.size() != fresh.size())
        out << QStringLiteral("lengths differ");
    return out.join(QLatin1Char('\n'));
}

// How many answers differ.
int changed(const std::vector<int> &a, const std::vector<int> &b)
{
    int n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n;
}
} // namespace

class tst_ClassicMetricCache : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void keptAnswersEqualFreshOnes_data();
    void keptAnswersEqualFreshOnes();

private:
    bool m_use96Dpi = false;
};

void tst_ClassicMetricCache::initTestCase()
{
    // The answers must follow the screens' DPI, which Qt Test may pin.
    m_use96Dpi = QCoreApplication::testAttribute(Qt::AA_Use96Dpi);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
    QVERIFY(!QHighDpiScaling::isActive());
}

void tst_ClassicMetricCache::cleanupTestCase()
{
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, m_use96Dpi);
}

void tst_ClassicMetricCache::keptAnswersEqualFreshOnes_data()
{
    QTest::addColumn<int>("look");
    for (int i = 0; i < int(std::size(looks)); ++i)
        QTest::newRow(looks[i].name) << i;
}

void tst_ClassicMetricCache::keptAnswersEqualFreshOnes()
{
    QFETCH(int, look);
    const Look &l = looks[look];
    Widgets widgets;
    std::unique_ptr<CommonStyle> kept(l.make(0));
    for (const auto &w : widgets.owned)
        w->setStyle(kept.get());

    // Asked again and again, a style answers as a fresh one asked once.
    const auto check = [&](int theme, const char *step) {
        std::vector<int> keptAnswers;
        for (int pass = 0; pass < 3; ++pass) {
            keptAnswers = answers(kept.get(), widgets);
            const std::unique_ptr<CommonStyle> fresh(l.make(theme));
            const std::vector<int> freshAnswers = answers(fresh.get(), widgets);
            const QString diff = differences(keptAnswers, freshAnswers, widgets);
            if (!diff.isEmpty())
                qWarning("%s, pass %d:\n%s", step, pass, qPrintable(diff));
            if (!diff.isEmpty())
                return std::vector<int>();
        }
        return keptAnswers;
    };

    const std::vector<int> firstAnswers = check(0, "first theme");
    QVERIFY(!firstAnswers.empty());
    for (int theme = 1; theme < l.themes; ++theme) {
        l.setTheme(kept.get(), theme);
        QVERIFY(!check(theme, "theme switched").empty());
    }
    l.setTheme(kept.get(), 0);
    QCOMPARE(check(0, "theme switched back"), firstAnswers);

    // Another configuration with other metrics, loaded into both styles: the
    // kept answers follow it.
    const auto otherConfig = [&](CommonStyle *style) {
        style->setStyleConfig(look == 0 ? QStringLiteral(":/res/VisualStudio2019/")
                                        : QStringLiteral(":/res/Office2013/"),
                              look == 0 ? QStringLiteral("Dark") : QStringLiteral("White"));
    };
    otherConfig(kept.get());
    std::vector<int> configured = answers(kept.get(), widgets);
    {
        std::unique_ptr<CommonStyle> fresh(l.make(0));
        otherConfig(fresh.get());
        const std::vector<int> freshAnswers = answers(fresh.get(), widgets);
        QVERIFY2(configured == freshAnswers, qPrintable(differences(configured, freshAnswers, widgets)));
    }
    QVERIFY(changed(firstAnswers, configured) > 0);
    l.setTheme(kept.get(), 1);
    l.setTheme(kept.get(), 0);
    QCOMPARE(check(0, "configuration restored"), firstAnswers);

    // The widgets move to a screen of 144 DPI, made the primary one so that
    // calls naming no widget follow it too, which then changes to 192: the
    // scaled answers follow, the kept ones with them.
    auto *platformScreen = new TestScreen;
    QWindowSystemInterface::handleScreenAdded(platformScreen, true);
    QScreen *screen = platformScreen->screen();
    QVERIFY(screen != nullptr);
    QCOMPARE(QGuiApplication::primaryScreen(), screen);
    QScreen *first = nullptr;
    for (QScreen *other : QGuiApplication::screens()) {
        if (other != screen)
            first = other;
    }
    QVERIFY(first != nullptr);
    bool removed = false;
    const auto cleanupScreen = qScopeGuard([&] {
        for (const auto &w : widgets.owned)
            w->setScreen(first);
        if (!removed)
            QWindowSystemInterface::handleScreenRemoved(platformScreen);
    });
    for (const auto &w : widgets.owned) {
        w->setScreen(screen);
        w->winId();
    }
    const std::vector<int> at144 = check(0, "144 DPI");
    QVERIFY(!at144.empty());
    QVERIFY(changed(firstAnswers, at144) > 0);

    platformScreen->dpi = 192.0;
    QWindowSystemInterface::handleScreenLogicalDotsPerInchChange(screen, 192.0, 192.0);
    QWindowSystemInterface::flushWindowSystemEvents();
    QCOMPARE(screen->logicalDotsPerInch(), 192.0);
    const std::vector<int> at192 = check(0, "192 DPI");
    QVERIFY(!at192.empty());
    QVERIFY(changed(at144, at192) > 0);

    // Pinned to 96 DPI by the application, then free again.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);
    QCOMPARE(check(0, "96 DPI pinned"), firstAnswers);
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
    QCOMPARE(check(0, "192 DPI again"), at192);

    // Back on the first screen, the other one gone.
    for (const auto &w : widgets.owned)
        w->setScreen(first);
    QWindowSystemInterface::handleScreenRemoved(platformScreen);
    removed = true;
    QCOMPARE(QGuiApplication::primaryScreen(), first);
    QCOMPARE(check(0, "back at 96 DPI"), firstAnswers);
}

QTEST_MAIN(tst_ClassicMetricCache)
#include "tst_classicmetriccache.moc"
