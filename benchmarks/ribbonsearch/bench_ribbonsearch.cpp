// SPDX-License-Identifier: MIT
// The ribbon search bar's search per keystroke beside a QSortFilterProxyModel
// filtering the same command texts with the same regular expression.
//
// A ribbon of 1,000 commands (10 pages x 10 groups x 10 commands, texts of
// two or three words) is searched while words are typed letter by letter;
// each round types every word once on both sides. Ours: the search bar's
// search over its index (no item limit, so that all matches are compared).
// Peer: setFilterRegularExpression on a proxy over a QStringListModel of the
// 1,000 texts, then reading the matching rows. Both sides' matches are
// compared (as sorted texts) for every keystroke before timing.
#include <QtCore/qrandom.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qsortfilterproxymodel.h>
#include <QtCore/qstringlistmodel.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmainwindow.h>

#include <ribbonbar.h>
#include <ribbongroup.h>
#include <ribbonpage.h>
#include <ribbonsearchbar.h>
#include <ribbonsearchbar_p.h>

#include "benchtiming.h"

#include <cstdio>

using namespace BenchTiming;

namespace
{
const char *const Words[] = { "Insert", "Table", "Picture", "Format", "Border", "Shading", "Column", "Row",
                              "Merge", "Split", "Align", "Center", "Paste", "Copy", "Style", "Font",
                              "Größe", "Éditer", "Margin", "Orientation", "Header", "Footer", "Page",
                              "Number", "Chart", "Shape", "Text", "Box", "Link", "Comment", "Track",
                              "Review", "Protect", "Macro", "View", "Zoom", "Ruler", "Grid", "Window" };
constexpr int WordCount = int(sizeof(Words) / sizeof(Words[0]));
constexpr int Pages = 10;
constexpr int Groups = 10;
constexpr int Commands = 10;

QStringList commandTexts()
{
    QRandomGenerator random(81);
    QStringList texts;
    for (int i = 0; i < Pages * Groups * Commands; ++i) {
        QStringList words;
        const int count = 2 + int(random.bounded(2));
        for (int w = 0; w < count; ++w)
            words.append(QString::fromUtf8(Words[random.bounded(WordCount)]));
        texts.append(words.join(QLatin1Char(' ')));
    }
    return texts;
}

// What the user types: every prefix of each word is one keystroke.
QStringList keystrokes()
{
    const QStringList typed{ QStringLiteral("table"), QStringLiteral("format b"), QStringLiteral("GRÖ"),
                             QStringLiteral("c*nt"), QStringLiteral("zzz"), QStringLiteral("o?ien") };
    QStringList strokes;
    for (const QString &word : typed) {
        for (int n = 1; n <= word.size(); ++n)
            strokes.append(word.left(n));
    }
    return strokes;
}

QRegularExpression peerExpression(const QString &text)
{
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(
                                  QLatin1Char('*') + text + QLatin1Char('*'),
                                  QRegularExpression::NonPathWildcardConversion),
                              QRegularExpression::CaseInsensitiveOption
                                  | QRegularExpression::DotMatchesEverythingOption);
}

QStringList peerSearch(QSortFilterProxyModel &proxy, const QString &text)
{
    proxy.setFilterRegularExpression(peerExpression(text));
    QStringList result;
    const int rows = proxy.rowCount();
    result.reserve(rows);
    for (int row = 0; row < rows; ++row)
        result.append(proxy.index(row, 0).data().toString());
    return result;
}

QStringList ourTexts(const QList<QAction *> &actions)
{
    QStringList result;
    for (QAction *action : actions)
        result.append(action->text());
    return result;
}
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 30;

    const QStringList texts = commandTexts();
    QMainWindow window;
    auto *bar = new RibbonBar(&window);
    window.setMenuWidget(bar);
    int next = 0;
    for (int p = 0; p < Pages; ++p) {
        RibbonPage *page = bar->addPage(QStringLiteral("Page %1").arg(p));
        for (int g = 0; g < Groups; ++g) {
            RibbonGroup *group = page->addGroup(QStringLiteral("Group %1").arg(g));
            for (int c = 0; c < Commands; ++c)
                group->addAction(QIcon(), texts.at(next++), Qt::ToolButtonTextOnly);
        }
    }
    RibbonSearchBar searchBar(bar);
    searchBar.setMaxSearchItemCount(-1);
    RibbonSearchBarPrivate *d = RibbonSearchBarPrivate::get(&searchBar);
    const double indexMs = timeMs([d]() { d->buildIndex(); });

    QStringListModel model(texts);
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&model);

    const QStringList strokes = keystrokes();
    int totalMatches = 0;
    for (const QString &stroke : strokes) {
        QStringList ours = ourTexts(d->findActions(stroke));
        QStringList peer = peerSearch(proxy, stroke);
        ours.sort();
        peer.sort();
        if (ours != peer) {
            std::fprintf(stderr, "for \"%s\": ours %lld, peer %lld matches\n", qPrintable(stroke),
                         qlonglong(ours.size()), qlonglong(peer.size()));
            checkOrFail(false, "the two sides found different commands");
        }
        totalMatches += int(ours.size());
    }

    // One round: every keystroke once; the figure is microseconds a keystroke.
    qsizetype sink = 0;
    const double perStroke = 1000.0 / strokes.size();
    const std::vector<Figures> figures = interleave(
        rounds, { [&]() {
                     for (const QString &stroke : strokes)
                         sink += d->findActions(stroke).size();
                 },
                  [&]() {
                      for (const QString &stroke : strokes)
                          sink += peerSearch(proxy, stroke).size();
                  } });
    const double oursMin = figures[0].min() * perStroke;
    const double oursMed = figures[0].median() * perStroke;
    const double peerMin = figures[1].min() * perStroke;
    const double peerMed = figures[1].median() * perStroke;

    std::printf("Ribbon of %lld commands, %lld keystrokes a round, %d rounds, %d matches checked equal\n",
                qlonglong(texts.size()), qlonglong(strokes.size()), rounds, totalMatches);
    std::printf("Index build (once per list opening): %.2f ms\n\n", indexMs);
    std::printf("%-28s %12s %12s %12s\n", "us per keystroke", "search bar", "proxy+regex", "ratio");
    std::printf("%-28s %12.1f %12.1f %11.2fx\n", "fastest round", oursMin, peerMin, oursMin / peerMin);
    std::printf("%-28s %12.1f %12.1f %11.2fx\n", "median round", oursMed, peerMed, oursMed / peerMed);
    std::printf("(sink %lld)\n", qlonglong(sink));
    return 0;
}
