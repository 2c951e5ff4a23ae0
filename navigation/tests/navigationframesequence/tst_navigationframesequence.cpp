// SPDX-License-Identifier: MIT
#include <navigationframe.h>
#include <navigationframe_p.h>
#include <navigationpane.h>

#include <zarveltestseed.h>

#include <QtCore/qpointer.h>
#include <QtCore/qrandom.h>
#include <QtCore/qvariantanimation.h>
#include <QtTest/qtest.h>

#include <vector>

namespace {

// What the history should hold, kept by page number alone.
struct Model
{
    struct Entry
    {
        int page;
        QString title;
        Zarvel::TransitionMode transition;
    };
    // Oldest first. The same page may appear more than once, for instance after going 1, 2, 1.
    std::vector<Entry> entries;
    // It is -1 exactly when entries is empty; removeAt() and the clear step both keep this so.
    int index = -1;
    // The limit the frame is taken to start with: nothing sets a size on the frame before the
    // first random size step.
    int size = 5;

    // Gives -1 when there is no current entry, the same answer numberOf() gives for a null page,
    // so the two compare directly.
    int current() const { return index >= 0 && index < int(entries.size()) ? entries[size_t(index)].page : -1; }
    int first(int page) const
    {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].page == page)
                return int(i);
        }
        return -1;
    }
    // Keeps index on the same entry while the list shifts. With pages 3, 5, 2 and index 1,
    // removing position 0 makes index 0, still page 5; removing position 1 also makes it 0, so
    // page 3 becomes current. Removing the current entry at position 0 leaves index 0, and the
    // next entry takes over.
    void removeAt(int at)
    {
        entries.erase(entries.begin() + at);
        if (index > at || (index == at && at > 0))
            --index;
        if (entries.empty())
            index = -1;
    }
    // Going to the current page changes nothing, not even its title. Otherwise the forward entries
    // go first, and only then the oldest, until one place is free. With size 3, pages 0, 1, 2 and
    // index 1, page 2 is cut, so page 0 can stay; trimming first would have lost it.
    void navigate(int page, const QString &title, Zarvel::TransitionMode transition)
    {
        if (page == current())
            return;
        while (index < int(entries.size()) - 1)
            removeAt(int(entries.size()) - 1);
        while (!entries.empty() && int(entries.size()) >= size)
            removeAt(0);
        entries.push_back({page, title, transition});
        index = int(entries.size()) - 1;
    }
    // A neighbour holding the same page blocks the step. Pages 1, 2, 1 become 1, 1 once page 2 is
    // removed, and from there going back leaves index where it is.
    void step(int by)
    {
        const int target = index + by;
        if (index < 0 || target < 0 || target >= int(entries.size()))
            return;
        if (entries[size_t(target)].page == current())
            return;
        index = target;
    }
    // Searches afresh after each removal because the positions have shifted. Removing page 1 from
    // 1, 2, 1 at index 2 takes positions 0 and then 1, and ends with page 2 at index 0.
    void remove(int page)
    {
        for (int at = first(page); at >= 0; at = first(page))
            removeAt(at);
    }
};

const Zarvel::TransitionMode Transitions[] = {Zarvel::Entrance, Zarvel::DrillIn, Zarvel::Suppress};

} // namespace

class tst_NavigationFrameSequence : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void randomOperations();
};

void tst_NavigationFrameSequence::randomOperations()
{
    const quint32 seed = zarvelTestSeed();
    // Every random choice comes from this one generator, so adding or dropping a draw anywhere
    // changes all later steps of a given seed.
    QRandomGenerator random(seed);
    constexpr int PageCount = 7;
    NavigationFrame frame;
    frame.resize(320, 240);
    frame.show();
    std::vector<QPointer<QWidget>> pages;
    for (int i = 0; i < PageCount; ++i) {
        pages.emplace_back(new QWidget);
        pages.back()->setObjectName(QString::number(i));
    }
    Model model;
    const auto numberOf = [&](QWidget *page) {
        for (int i = 0; i < PageCount; ++i) {
            if (pages[size_t(i)] == page)
                return i;
        }
        return -1;
    };
    // Collected once for the whole run, so the settle and midway steps rely on the frame keeping
    // these same child animations.
    const auto animations = frame.findChildren<QVariantAnimation *>(Qt::FindDirectChildrenOnly);
    for (int stepNumber = 0; stepNumber < 600; ++stepNumber) {
        // Out of 100: 40 navigate, 15 go back, 10 forward, 7 remove, 6 delete, 5 set the size, 2
        // clear, 8 settle and 7 stop midway.
        const int kind = int(random.bounded(100));
        const int page = int(random.bounded(PageCount));
        QString op;
        if (kind < 40) {
            const Zarvel::TransitionMode transition = Transitions[random.bounded(3)];
            const QString title = QStringLiteral("t%1").arg(stepNumber);
            if (random.bounded(3) == 0) {
                // The short form: a page in the history keeps its first
                // entry's title and transition.
                const int at = model.first(page);
                if (at >= 0) {
                    // A copy, not a reference: navigate() takes the title by reference and may
                    // erase this very entry before it stores the new one.
                    const Model::Entry entry = model.entries[size_t(at)];
                    model.navigate(page, entry.title, entry.transition);
                }
                else
                    model.navigate(page, QString(), transition);
                frame.navigateTo(pages[size_t(page)], transition);
                op = QStringLiteral("short %1").arg(page);
            } else {
                model.navigate(page, title, transition);
                frame.navigateTo(pages[size_t(page)], title, QIcon(), transition);
                op = QStringLiteral("go %1 %2").arg(page).arg(int(transition));
            }
        } else if (kind < 55) {
            model.step(-1);
            frame.back();
            op = QStringLiteral("back");
        } else if (kind < 65) {
            model.step(1);
            frame.forward();
            op = QStringLiteral("forward");
        } else if (kind < 72) {
            model.remove(page);
            frame.removePage(pages[size_t(page)]);
            QVERIFY(pages[size_t(page)]->parentWidget() == nullptr);
            op = QStringLiteral("remove %1").arg(page);
        } else if (kind < 78) {
            // The host deletes a page and makes a new one in its place.
            model.remove(page);
            // The frame is not told; it has to drop the page from its history by itself.
            delete pages[size_t(page)].data();
            pages[size_t(page)] = new QWidget;
            pages[size_t(page)]->setObjectName(QString::number(page));
            op = QStringLiteral("delete %1").arg(page);
        } else if (kind < 83) {
            // Draws -1 to 6 and hands it to the frame as it is, while the model counts anything
            // below 1 as 1. A smaller size cuts nothing yet: surplus entries stay until the next
            // navigation to another page.
            const int size = int(random.bounded(8)) - 1;
            model.size = qMax(1, size);
            frame.setHistorySize(size);
            op = QStringLiteral("size %1").arg(size);
        } else if (kind < 85) {
            model.entries.clear();
            model.index = -1;
            frame.clear();
            op = QStringLiteral("clear");
        } else if (kind < 93) {
            for (QVariantAnimation *animation : animations) {
                // Setting the time to the end finishes the animation at once, with no event loop
                // and no waiting.
                if (animation->state() == QAbstractAnimation::Running)
                    animation->setCurrentTime(animation->totalDuration());
            }
            op = QStringLiteral("settle");
        } else {
            for (QVariantAnimation *animation : animations) {
                // The range includes both ends, so an animation may also finish here. The resize
                // that follows catches the others partway.
                if (animation->state() == QAbstractAnimation::Running)
                    animation->setCurrentTime(int(random.bounded(animation->totalDuration() + 1)));
            }
            frame.resize(int(200 + random.bounded(200)), int(150 + random.bounded(150)));
            op = QStringLiteral("midway");
        }
        // No events are processed between the operation and these checks, so the history must be
        // right immediately, even during a transition.
        const auto &history = NavigationFramePrivate::get(&frame)->history;
        const auto where = [&] { return qPrintable(QStringLiteral("seed %1 step %2: %3").arg(seed).arg(stepNumber).arg(op)); };
        QVERIFY2(history.size() == qsizetype(model.entries.size()), where());
        for (size_t i = 0; i < model.entries.size(); ++i) {
            QVERIFY2(numberOf(history.at(qsizetype(i)).page) == model.entries[i].page, where());
            QVERIFY2(history.at(qsizetype(i)).title == model.entries[i].title, where());
            QVERIFY2(history.at(qsizetype(i)).transition == model.entries[i].transition, where());
        }
        QVERIFY2(NavigationFramePrivate::get(&frame)->currentIndex == model.index, where());
        QVERIFY2(numberOf(frame.page()) == model.current(), where());
        // Depends on the index alone: with 1, 1 in the history and index 1 it is true, although
        // back() would not move.
        QVERIFY2(frame.canBack() == (model.index > 0), where());
        QVERIFY2(frame.canForward() == (model.index < int(model.entries.size()) - 1), where());
        for (int i = 0; i < PageCount; ++i) {
            QWidget *widget = pages[size_t(i)];
            // For a page held several times the first position counts; for one not in the history
            // it is -1.
            QVERIFY2(frame.getHistoryIndex(widget) == model.first(i), where());
            if (model.first(i) >= 0)
                QVERIFY2(widget->parentWidget() == &frame, where());
            // Only the current page shows; others of the history wait hidden.
            if (i != model.current() && widget->parentWidget() == &frame)
                QVERIFY2(!widget->isVisibleTo(&frame), where());
        }
        // At rest the current page fills the frame and no snapshot is left.
        bool running = false;
        for (QVariantAnimation *animation : animations)
            running = running || animation->state() == QAbstractAnimation::Running;
        if (!running) {
            auto *overlay = frame.findChild<NavigationOpacityWidget *>();
            QVERIFY2(!overlay->isVisible(), where());
            if (QWidget *current = frame.page()) {
                QVERIFY2(current->isVisibleTo(&frame), where());
                QVERIFY2(current->geometry() == frame.rect(), where());
            }
        }
    }
    // Runs while the frame is still alive, so it sees its remaining pages deleted under it.
    for (QPointer<QWidget> &page : pages)
        delete page.data();
}

QTEST_MAIN(tst_NavigationFrameSequence)
#include "tst_navigationframesequence.moc"
