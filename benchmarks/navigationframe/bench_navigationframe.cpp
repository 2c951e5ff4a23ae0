// SPDX-License-Identifier: MIT
// A drill-in transition between two full-HD pages (1920 x 1080, each
// painting a gradient and a grid of texts): a NavigationFrame beside a
// QStackedWidget whose new page a QPropertyAnimation slides in live. A
// transition is timed frame by frame as the event loop would run it at
// 60 Hz: the animations stepped to the frame's time, then the whole window
// painted into an image. The navigation itself (the frame's snapshot of the
// page left, the peer's switch) counts as the first frame. The two sides
// take turns transition by transition.
//
// Checked on both sides after every transition: the page navigated to rests
// where it belongs and the painted picture shows it there (its colour at
// the centre, no trace of the page left).

#include <navigationframe.h>

#include <benchtiming.h>

#include <QtCore/qpropertyanimation.h>
#include <QtCore/qvariantanimation.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstackedwidget.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
constexpr int Width = 1920;
constexpr int Height = 1080;
constexpr int FrameMs = 16;

class Page : public QWidget
{
public:
    explicit Page(const QColor &color) : m_color(color) { }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, width(), height());
        gradient.setColorAt(0, m_color);
        gradient.setColorAt(1, m_color.darker(105));
        painter.fillRect(rect(), gradient);
        painter.fillRect(QRect(width() / 2 - 20, height() / 2 - 20, 40, 40), m_color);
        painter.setPen(Qt::black);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 12; ++x) {
                if (x == 6 && (y == 14 || y == 15))
                    continue;
                painter.drawText(x * 160 + 4, y * 36 + 20, QStringLiteral("Row %1, column %2").arg(y).arg(x));
            }
        }
    }

private:
    QColor m_color;
};

struct Transition
{
    std::vector<double> frames;
};

// Paints the window into the side's picture, which lives as long as the side
// does, as a window's backing store would: a new 8 MB image every frame timed
// the allocator and the kernel's page faults more than either side.
void paint(QWidget &window, QImage &image)
{
    if (image.size() != window.size())
        image = QImage(window.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    window.render(&image);
}

bool centreIs(const QImage &image, const QColor &color)
{
    return image.pixelColor(Width / 2, Height / 2) == color;
}

struct Ours
{
    NavigationFrame frame;
    Page *pages[2] = {new Page(QColor(200, 40, 40)), new Page(QColor(40, 160, 60))};
    int shown = 0;
    QImage last;
    Ours()
    {
        frame.resize(Width, Height);
        frame.navigateTo(pages[0], QStringLiteral("first"), QIcon(), Zarvel::Suppress);
        frame.show();
    }
    Transition run()
    {
        Transition t;
        const int next = 1 - shown;
        QVariantAnimation *move = nullptr;
        t.frames.push_back(BenchTiming::timeMs([&] {
            frame.navigateTo(pages[next], QStringLiteral("page"), QIcon(), Zarvel::DrillIn);
            paint(frame, last);
        }));
        for (QVariantAnimation *animation : frame.findChildren<QVariantAnimation *>()) {
            if (animation->state() == QAbstractAnimation::Running)
                move = animation;
        }
        BenchTiming::checkOrFail(move != nullptr, "the frame's transition runs");
        for (int time = FrameMs; move->state() == QAbstractAnimation::Running; time += FrameMs) {
            t.frames.push_back(BenchTiming::timeMs([&] {
                move->setCurrentTime(qMin(time, move->totalDuration()));
                paint(frame, last);
            }));
        }
        shown = next;
        BenchTiming::checkOrFail(frame.page() == pages[next] && pages[next]->geometry() == frame.rect(), "ours: the page rests");
        BenchTiming::checkOrFail(centreIs(last, pages[next]->color()), "ours: the picture shows the page");
        BenchTiming::checkOrFail(!pages[1 - shown]->isVisible(), "ours: the page left is hidden");
        return t;
    }
};

struct Peer
{
    QStackedWidget stack;
    Page *pages[2] = {new Page(QColor(200, 40, 40)), new Page(QColor(40, 160, 60))};
    int shown = 0;
    QImage last;
    QPropertyAnimation animation;
    Peer()
    {
        stack.addWidget(pages[0]);
        stack.addWidget(pages[1]);
        stack.resize(Width, Height);
        stack.show();
        animation.setPropertyName("pos");
        animation.setDuration(350);
        animation.setEasingCurve(QEasingCurve::OutCubic);
    }
    Transition run()
    {
        Transition t;
        const int next = 1 - shown;
        t.frames.push_back(BenchTiming::timeMs([&] {
            stack.setCurrentIndex(next);
            animation.setTargetObject(pages[next]);
            animation.setStartValue(QPoint(-Width, 0));
            animation.setEndValue(QPoint(0, 0));
            animation.start();
            paint(stack, last);
        }));
        for (int time = FrameMs; animation.state() == QAbstractAnimation::Running; time += FrameMs) {
            t.frames.push_back(BenchTiming::timeMs([&] {
                animation.setCurrentTime(qMin(time, animation.totalDuration()));
                paint(stack, last);
            }));
        }
        shown = next;
        BenchTiming::checkOrFail(pages[next]->pos() == QPoint(0, 0), "peer: the page rests");
        BenchTiming::checkOrFail(centreIs(last, pages[next]->color()), "peer: the picture shows the page");
        return t;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    BenchTiming::pinToCurrentProcessor();
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 12;
    Ours ours;
    Peer peer;
    // Warm up: fonts, pixmap caches, first paints.
    ours.run();
    peer.run();
    std::vector<double> ourFrames, peerFrames, ourTotals, peerTotals, ourFirsts, peerFirsts;
    for (int round = 0; round < rounds; ++round) {
        const bool oursFirst = round % 2 == 0;
        Transition a, b;
        if (oursFirst) {
            a = ours.run();
            b = peer.run();
        } else {
            b = peer.run();
            a = ours.run();
        }
        ourFrames.insert(ourFrames.end(), a.frames.begin(), a.frames.end());
        peerFrames.insert(peerFrames.end(), b.frames.begin(), b.frames.end());
        ourFirsts.push_back(a.frames.front());
        peerFirsts.push_back(b.frames.front());
        double sa = 0, sb = 0;
        for (double v : a.frames)
            sa += v;
        for (double v : b.frames)
            sb += v;
        ourTotals.push_back(sa / double(a.frames.size()));
        peerTotals.push_back(sb / double(b.frames.size()));
    }
    using namespace BenchTiming;
    std::printf("drill-in between two %dx%d pages, frames every %d ms, %d transitions a side\n", Width, Height,
                FrameMs, rounds);
    std::printf("checked after every transition: the page rests in place and the picture shows it\n");
    std::printf("ms per frame                      min     median    slowest   first frame: median  slowest\n");
    std::printf("NavigationFrame              %8.2f   %8.2f   %8.2f   %8.2f  %8.2f\n", minimum(ourFrames),
                median(ourFrames), maximum(ourFrames), median(ourFirsts), maximum(ourFirsts));
    std::printf("QStackedWidget + live slide  %8.2f   %8.2f   %8.2f   %8.2f  %8.2f\n", minimum(peerFrames),
                median(peerFrames), maximum(peerFrames), median(peerFirsts), maximum(peerFirsts));
    std::printf("ratio ours / peer (mean frame per transition)  min %.2f  median %.2f\n",
                minimum(ourTotals) / minimum(peerTotals), median(ourTotals) / median(peerTotals));
    std::printf("frames over %d ms: ours %d of %zu, peer %d of %zu\n", FrameMs,
                int(std::count_if(ourFrames.begin(), ourFrames.end(), [](double v) { return v > FrameMs; })),
                ourFrames.size(),
                int(std::count_if(peerFrames.begin(), peerFrames.end(), [](double v) { return v > FrameMs; })),
                peerFrames.size());
    return 0;
}
