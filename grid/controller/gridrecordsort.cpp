// SPDX-License-Identifier: MIT
#include "gridrecordsort_p.h"
#include "gridmodeldatabinding.h"
#include "gridpersistentrow.h"
#include "gridsortcolumnrules.h"
#include "gridvariantcompare.h"
#include "gridvariantcompare_p.h"

#include <QtCore/qcollator.h>
#include <QtCore/qdatetime.h>
#include <QtCore/qhash.h>
#include <QtCore/qthread.h>
#include <QtCore/qthreadpool.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

using namespace GridValueKinds;

namespace
{
// A value's place in the kind order, finer than its kind while a column is
// read: numbers keep their storage kind until the column's number encoding is
// chosen, and invalid date-times (before every valid one) get their own code.
enum Code : quint8
{
    BlankCode,
    SignedCode,
    UnsignedCode,
    FloatCode,
    TextCode,
    DateCode,
    TimeCode,
    InvalidDateTimeCode,
    DateTimeCode,
    OtherCode
};

constexpr int RankCount = 8;

int rankOf(quint8 code)
{
    static constexpr int ranks[] = { 0, 1, 1, 1, 2, 3, 4, 5, 6, 7 };
    return ranks[code];
}

// Ranks whose values all compare equal, and ranks keyed by a number.
bool isFlatRank(int rank)
{
    return rank == 0 || rank == 5;
}

bool isValueRank(int rank)
{
    return rank == 1 || rank == 3 || rank == 4 || rank == 6;
}

constexpr quint64 SignBit = quint64(1) << 63;
// Integers whose magnitude stays within this convert to double exactly.
constexpr quint64 ExactInDouble = quint64(1) << 53;

// Unsigned images whose order is that of the numbers.
quint64 signedKey(qint64 v)
{
    return quint64(v) ^ SignBit;
}

quint64 doubleKey(double d)
{
    // NaN equals NaN and follows every number; -0 equals 0.
    if (std::isnan(d))
        return doubleKey(std::numeric_limits<double>::infinity()) + 1;
    if (d == 0.0)
        d = 0.0;
    quint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    return (bits & SignBit) ? ~bits : (bits | SignBit);
}

int bitsFor(quint64 v)
{
    int bits = 0;
    while (v) {
        ++bits;
        v >>= 1;
    }
    return bits;
}

// Spreads a share of the progress total over the steps of one sort, reporting
// at most every 64K steps.
class ProgressShare
{
public:
    ProgressShare(SortProgress *progress, qint64 budget, qint64 expectedSteps)
        : m_progress(progress)
        , m_budget(budget)
        , m_expected(qMax<qint64>(1, expectedSteps))
    { }
    ~ProgressShare() { finish(); }

    void step()
    {
        if (++m_pending == Chunk)
            flush();
    }
    void steps(qint64 n)
    {
        m_pending += n;
        flush();
    }
    void finish()
    {
        if (m_progress && m_budget > m_given)
            m_progress->advance(m_budget - m_given);
        m_given = m_budget;
    }

private:
    static constexpr qint64 Chunk = 65536;
    void flush()
    {
        m_done += m_pending;
        m_pending = 0;
        if (!m_progress)
            return;
        const qint64 due = qMin(m_budget, qint64(double(m_budget) * double(m_done) / double(m_expected)));
        if (due > m_given) {
            m_progress->advance(due - m_given);
            m_given = due;
        }
    }

    SortProgress *m_progress;
    qint64 m_budget;
    qint64 m_expected;
    qint64 m_done = 0;
    qint64 m_pending = 0;
    qint64 m_given = 0;
};

// The collation keys of the texts at `which` under the default locale, as
// the collator QString::localeAwareCompare() uses makes them, each without
// its first `cut` units. A key costs the collator some hundreds of
// instructions a character, so many texts are shared out over the thread
// pool, a collator to each task; the calling thread takes its share too, so
// the keys are made even when the pool is busy. Each key is written by one task alone; a task the pool starts
// late finds no chunk left and touches nothing but the count, so the caller
// waits only for the chunks taken.
std::vector<std::optional<QCollatorSortKey>> collationKeys(const std::vector<QString> &texts,
                                                           const std::vector<int> &which, qsizetype cut)
{
    constexpr size_t Chunk = 2048;
    struct Work
    {
        Work(const std::vector<QString> &t, const std::vector<int> &w, qsizetype c)
            : texts(t.data())
            , which(w.data())
            , count(w.size())
            , cut(c)
            , keys(w.size())
        { }
        const QLocale locale;
        const QString *const texts;
        const int *const which;
        const size_t count;
        const qsizetype cut;
        std::vector<std::optional<QCollatorSortKey>> keys;
        std::atomic<size_t> next{ 0 };
        std::mutex mutex;
        std::condition_variable finished;
        size_t done = 0;
        void run()
        {
            if (next.load() >= count)
                return;
            const QCollator collator(locale);
            for (;;) {
                const size_t from = next.fetch_add(Chunk);
                if (from >= count)
                    return;
                const size_t to = std::min(count, from + Chunk);
                for (size_t i = from; i < to; ++i) {
                    const QString &t = texts[which[i]];
                    keys[i].emplace(collator.sortKey(cut > 0 ? t.sliced(cut) : t));
                }
                const std::lock_guard<std::mutex> lock(mutex);
                done += to - from;
                if (done == count)
                    finished.notify_all();
            }
        }
    };
    const auto work = std::make_shared<Work>(texts, which, cut);
    const size_t chunks = (which.size() + Chunk - 1) / Chunk;
    const int helpers = int(std::min<size_t>(chunks, size_t(qMax(1, QThread::idealThreadCount())))) - 1;
    QThreadPool *pool = QThreadPool::globalInstance();
    for (int i = 0; i < helpers; ++i)
        pool->start([work] { work->run(); });
    work->run();
    std::unique_lock<std::mutex> lock(work->mutex);
    work->finished.wait(lock, [&] { return work->done == work->count; });
    return std::move(work->keys);
}

// How many units at the start of every text can be left out of their
// collation keys without changing their order: all of the head they share up
// to a separator after which each goes on with an ASCII character, or none.
// A key is the weights of its characters level by level, so a head every key
// starts each level with decides nothing; but only where the head's weights
// do not depend on what follows it (a contraction such as Czech "ch", a
// combining mark, a character weighted by the one before it), which holds
// between a separator and an ASCII character in every locale's rules, and
// only where the secondary level is compared from the start (not so in
// Canadian French, whose accents count from the end: told by two words the
// collator is asked to order).
qsizetype collationCut(const std::vector<QString> &texts)
{
    if (texts.size() < 2)
        return 0;
    const QString &first = texts.front();
    qsizetype head = first.size();
    for (const QString &t : texts) {
        const qsizetype n = qMin(head, t.size());
        qsizetype i = 0;
        while (i < n && first.at(i) == t.at(i))
            ++i;
        head = i;
        if (head == 0)
            return 0;
    }
    const auto separator = [](QChar c) {
        return c.unicode() < 0x80 && std::strchr(" /\\-_.:,;|", char(c.unicode())) && c.unicode() != 0;
    };
    const auto asciiAfter = [&texts](qsizetype k) {
        for (const QString &t : texts) {
            if (t.size() > k && t.at(k).unicode() >= 0x80)
                return false;
        }
        return true;
    };
    qsizetype cut = 0;
    for (qsizetype k = head; k > 0; --k) {
        if (!separator(first.at(k - 1)))
            continue;
        if (k < head ? first.at(k).unicode() < 0x80 : asciiAfter(k)) {
            cut = k;
            break;
        }
    }
    if (cut == 0)
        return 0;
    const QCollator collator;
    const bool backwardAccents
        = collator.compare(QString::fromUtf8("c\xc3\xb4te"), QString::fromUtf8("cot\xc3\xa9")) < 0;
    return backwardAccents ? 0 : cut;
}

// One rule's values over the rows of a sort, read once and kept by model
// row, so that the rows themselves are what a comparison sort moves. Only
// what orders a value is kept: a number, a day or a time as its key, a text
// as its leading characters (the whole text is asked of the model again
// when two of them agree that far). A column of 32-bit numbers, days or
// times alone, read for a sort by several rules, keeps 4 bytes a row.
class KeyColumn
{
public:
    KeyColumn(const GridSortColumnRule *rule, const QAbstractItemModel *model, const QModelIndex &parent,
              const int *rows, int count, size_t slotCount, bool narrow)
        : m_descending(rule->order != Zarvel::SortAscending)
        , m_caseSensitive(rule->caseSensitivity)
        , m_localeAware(rule->localeAware)
        , m_binding(rule->dataBinding)
        , m_model(model)
        , m_parent(parent)
    {
        if (m_localeAware && collatesByUnits()) {
            m_localeAware = false;
            m_caseSensitive = true;
        }
        if (narrow && readNarrow(rows, count, slotCount))
            return;
        if (!read(rows, count, slotCount))
            readVariants(rows, count, slotCount);
    }

    // Narrow keys hold the rule's order already.
    bool descending() const { return m_narrow ? false : m_descending; }

    int compare(int a, int b) const
    {
        if (m_narrow)
            return sign(m_keys32[size_t(a)], m_keys32[size_t(b)]);
        if (!m_variants.empty()) {
            const qint64 k = zvl_variant_compare(m_variants[size_t(a)], m_variants[size_t(b)], m_caseSensitive,
                                                 m_localeAware);
            return k < 0 ? -1 : (k > 0 ? 1 : 0);
        }
        const quint8 ca = m_codes[size_t(a)];
        const quint8 cb = m_codes[size_t(b)];
        if (ca != cb) {
            const int ra = rankOf(ca);
            const int rb = rankOf(cb);
            if (ra != rb)
                return ra < rb ? -1 : 1;
        }
        switch (ca) {
        case BlankCode:
        case InvalidDateTimeCode: return 0;
        case TextCode: {
            const quint64 pa = m_values[size_t(a)];
            const quint64 pb = m_values[size_t(b)];
            if (pa != pb)
                return pa < pb ? -1 : 1;
            return compareTexts(text(a), text(b));
        }
        default: return sign(m_values[size_t(a)], m_values[size_t(b)]);
        }
    }

    // Turns the keys of the given rows into integers 0..maxKey in sort order
    // (descending rules included), when they fit in 64 bits: no text and no
    // two kinds keyed by numbers. The key array is reused for the result.
    bool toOrderedKeys(const int *rows, int count, quint64 &maxKey)
    {
        if (m_narrow || !m_variants.empty() || m_hasText)
            return false;
        bool present[RankCount] = {};
        for (int i = 0; i < count; ++i)
            present[rankOf(m_codes[size_t(rows[i])])] = true;
        int valueRank = -1;
        int flatCount = 0;
        for (int r = 0; r < RankCount; ++r) {
            if (!present[r])
                continue;
            if (isFlatRank(r))
                ++flatCount;
            else if (valueRank >= 0 || !isValueRank(r))
                return false;
            else
                valueRank = r;
        }
        quint64 lo = std::numeric_limits<quint64>::max();
        quint64 hi = 0;
        if (valueRank >= 0) {
            for (int i = 0; i < count; ++i) {
                const size_t s = size_t(rows[i]);
                if (rankOf(m_codes[s]) == valueRank) {
                    lo = qMin(lo, m_values[s]);
                    hi = qMax(hi, m_values[s]);
                }
            }
            if (hi - lo > std::numeric_limits<quint64>::max() - quint64(flatCount))
                return false;
        }
        // Each rank present takes the next slotCount: one for a rank of equal
        // values, hi - lo + 1 for the rank keyed by numbers.
        quint64 base[RankCount] = {};
        quint64 next = 0;
        for (int r = 0; r < RankCount; ++r) {
            if (!present[r])
                continue;
            base[r] = next;
            next += (r == valueRank ? hi - lo : 0) + 1;
        }
        maxKey = next - 1;
        m_values.resize(m_codes.size());
        for (int i = 0; i < count; ++i) {
            const size_t s = size_t(rows[i]);
            const int r = rankOf(m_codes[s]);
            const quint64 k = base[r] + (r == valueRank ? m_values[s] - lo : 0);
            m_values[s] = m_descending ? maxKey - k : k;
        }
        std::vector<quint8>().swap(m_codes);
        return true;
    }

    std::vector<quint64> &values() { return m_values; }

    // The one rule of a sort over texts and blanks: the rows in the order
    // of their keys, then each run of equal keys by its whole texts, each
    // read once (not twice a comparison; locale-aware texts have no key and
    // make one run). False for any other column.
    bool sortTexts(int *rows, int count, ProgressShare &progress) const
    {
        if (m_narrow || !m_variants.empty() || !m_hasText)
            return false;
        for (int i = 0; i < count; ++i) {
            const quint8 c = m_codes[size_t(rows[i])];
            if (c != TextCode && c != BlankCode)
                return false;
        }
        const bool descending = m_descending;
        if (m_localeAware) {
            // Every text keys alike: blanks before the texts (after them when
            // descending) by model row, the texts in one run by their whole.
            int *middle = std::partition(rows, rows + count, [&](int r) {
                return (m_codes[size_t(r)] == BlankCode) != descending;
            });
            int *blanks = descending ? middle : rows;
            int *texts = descending ? rows : middle;
            const int blankCount = int(descending ? rows + count - middle : middle - rows);
            std::sort(blanks, blanks + blankCount);
            if (count - blankCount > 1)
                sortRun(texts, count - blankCount);
            progress.steps(count);
            return true;
        }
        std::sort(rows, rows + count, [&](int a, int b) {
            progress.step();
            const quint8 ca = m_codes[size_t(a)];
            const quint8 cb = m_codes[size_t(b)];
            if (ca != cb)
                return descending ? ca > cb : ca < cb;
            if (ca == TextCode) {
                const quint64 ka = m_values[size_t(a)];
                const quint64 kb = m_values[size_t(b)];
                if (ka != kb)
                    return descending ? ka > kb : ka < kb;
            }
            return a < b;
        });
        for (int i = 0; i < count;) {
            int j = i + 1;
            const size_t first = size_t(rows[i]);
            if (m_codes[first] == TextCode) {
                while (j < count && m_codes[size_t(rows[j])] == TextCode && m_values[size_t(rows[j])] == m_values[first])
                    ++j;
            }
            if (j - i > 1 && m_codes[first] == TextCode)
                sortRun(rows + i, j - i);
            i = j;
        }
        return true;
    }

private:
    // Whether locale-aware order is the order of the UTF-16 units, as Qt's
    // collator gives it in the C locale (and QString::localeAwareCompare()
    // with it): such texts then take the keys of case-sensitive ones. The
    // two pairs on which other orders of the C locale part (case folded,
    // code points, UTF-8) are asked, not assumed.
    static bool collatesByUnits()
    {
        const QCollator collator;
        if (collator.locale().language() != QLocale::C)
            return false;
        const char32_t beyond[] = { 0x1F600 };
        return collator.compare(QStringLiteral("B"), QStringLiteral("a")) < 0
            && collator.compare(QString(QChar(0xE000)), QString::fromUcs4(beyond, 1)) > 0;
    }

    QString text(int row) const
    {
        QVariant v;
        m_binding->getValue(m_model->index(row, m_binding->column(), m_parent), m_binding->sortRole(), v);
        return v.toString();
    }

    // Rows of equal keys by their whole texts, ties by model row.
    void sortRun(int *rows, int n) const
    {
        std::vector<QString> texts(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            texts[size_t(i)] = text(rows[i]);
        if (m_localeAware) {
            sortByCollation(rows, n, std::move(texts));
            return;
        }
        std::vector<int> order(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            order[size_t(i)] = i;
        refine(order.data(), n, texts, rows, m_head);
        std::vector<int> sorted(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            sorted[size_t(i)] = rows[order[size_t(i)]];
        std::copy(sorted.begin(), sorted.end(), rows);
    }

    // Each distinct text's collation key, made once, instead of a collation
    // per comparison: a key compares as the collator compares the texts (the
    // C locale, where it would not, takes the units' way above), except that
    // the collator puts an empty text before every other, also before one of
    // characters the collation ignores ("\0"), whose key is the empty one's.
    // Equal texts (a status, a name, a word) share one key; the distinct
    // texts are ranked by their keys (texts whose keys are equal share a
    // rank) and the rows ordered by rank, then model row.
    void sortByCollation(int *rows, int n, std::vector<QString> texts) const
    {
        std::vector<int> valueOf(static_cast<size_t>(n));
        std::vector<int> firstOf;
        {
            QHash<QStringView, int> seen;
            seen.reserve(n);
            for (int i = 0; i < n; ++i) {
                int &v = seen[QStringView(texts[size_t(i)])];
                if (v == 0) {
                    firstOf.push_back(i);
                    v = int(firstOf.size());
                }
                valueOf[size_t(i)] = v - 1;
            }
        }
        const int distinct = int(firstOf.size());
        std::vector<std::optional<QCollatorSortKey>> keys = collationKeys(texts, firstOf, collationCut(texts));
        // The entries hold their key (moved in: a comparison follows one
        // pointer less) and emptiness, so that a comparison reads no other
        // array.
        struct Entry
        {
            QCollatorSortKey key;
            int value;
            bool empty;
        };
        std::vector<Entry> entries;
        entries.reserve(size_t(distinct));
        for (int d = 0; d < distinct; ++d)
            entries.push_back({ std::move(*keys[size_t(d)]), d, texts[size_t(firstOf[size_t(d)])].isEmpty() });
        std::vector<std::optional<QCollatorSortKey>>().swap(keys);
        std::vector<int>().swap(firstOf);
        std::vector<QString>().swap(texts);
        const auto compare = [](const Entry &a, const Entry &b) {
            return a.empty != b.empty ? (a.empty ? -1 : 1) : a.key.compare(b.key);
        };
        std::sort(entries.begin(), entries.end(),
                  [&compare](const Entry &a, const Entry &b) { return compare(a, b) < 0; });
        std::vector<quint32> rankOf(static_cast<size_t>(distinct));
        quint32 rank = 0;
        for (int d = 0; d < distinct; ++d) {
            if (d > 0 && compare(entries[size_t(d - 1)], entries[size_t(d)]) != 0)
                ++rank;
            rankOf[size_t(entries[size_t(d)].value)] = rank;
        }
        // The keys go before the packed rows are made, which are as many as
        // the rows.
        std::vector<Entry>().swap(entries);
        // Rank and model row packed into one integer: the row breaks ties.
        std::vector<quint64> packed(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const quint32 r = rankOf[size_t(valueOf[size_t(i)])];
            packed[size_t(i)] = (quint64(m_descending ? rank - r : r) << 32) | quint32(rows[i]);
        }
        std::sort(packed.begin(), packed.end());
        for (int i = 0; i < n; ++i)
            rows[i] = int(packed[size_t(i)] & 0xffffffffu);
    }

    // Orders entries of a run (places in `texts` and `rows`) whose texts
    // agree on their first `depth` units, by the next four units and how
    // many of them there are (a text that ends sorts before one that goes
    // on), further units only among those that agree on all four: the texts
    // are compared in the rule's view unit by unit, never as a whole, so a
    // run of paths under one folder costs no more than a run of ids.
    void refine(int *order, int n, const std::vector<QString> &texts, const int *rows, qsizetype depth) const
    {
        std::vector<quint64> keys(static_cast<size_t>(n));
        std::vector<quint8> lengths(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const QString &t = texts[size_t(order[i])];
            keys[size_t(i)] = textKey(t, depth);
            lengths[size_t(i)] = quint8(qBound(qsizetype(0), t.size() - depth, qsizetype(5)));
        }
        std::vector<int> at(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            at[size_t(i)] = i;
        std::sort(at.begin(), at.end(), [&](int a, int b) {
            const quint64 ka = keys[size_t(a)];
            const quint64 kb = keys[size_t(b)];
            if (ka != kb)
                return m_descending ? ka > kb : ka < kb;
            const quint8 la = lengths[size_t(a)];
            const quint8 lb = lengths[size_t(b)];
            if (la != lb)
                return m_descending ? la > lb : la < lb;
            return rows[order[a]] < rows[order[b]];
        });
        std::vector<int> sorted(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            sorted[size_t(i)] = order[at[size_t(i)]];
        std::copy(sorted.begin(), sorted.end(), order);
        for (int i = 0; i < n;) {
            int j = i + 1;
            const int first = at[size_t(i)];
            while (j < n && keys[size_t(at[size_t(j)])] == keys[size_t(first)]
                   && lengths[size_t(at[size_t(j)])] == lengths[size_t(first)])
                ++j;
            if (j - i > 1 && lengths[size_t(first)] == 5)
                refine(order + i, j - i, texts, rows, depth + 4);
            i = j;
        }
    }

    int compareTexts(const QString &ta, const QString &tb) const
    {
        if (m_localeAware)
            return sign(QString::localeAwareCompare(ta, tb), 0);
        return sign(QString::compare(ta, tb, m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive), 0);
    }

    // A text's unit at `i` as the rule's comparison sees it: as it is when
    // case matters, else folded, a low surrogate by the character it ends.
    char16_t unitAt(const char16_t *u, qsizetype i) const
    {
        const char16_t c = u[i];
        if (m_caseSensitive)
            return c;
        if (QChar::isLowSurrogate(c) && i > 0 && QChar::isHighSurrogate(u[i - 1]))
            return QChar::lowSurrogate(QChar::toCaseFolded(QChar::surrogateToUcs4(u[i - 1], c)));
        return char16_t(QChar::toCaseFolded(char32_t(c)));
    }

    // Four units of a text from `from` on (the column's shared head is
    // skipped), 16 bits each, the first in the top bits, missing units as
    // zero: whenever two keys differ, the texts compare as their keys do.
    // Locale-aware order knows no such key: every text keys as zero.
    quint64 textKey(const QString &text, qsizetype from) const
    {
        if (m_localeAware)
            return 0;
        const char16_t *u = reinterpret_cast<const char16_t *>(text.constData());
        const qsizetype end = qMin<qsizetype>(text.size(), from + 4);
        quint64 key = 0;
        for (qsizetype i = from; i < end; ++i)
            key |= quint64(unitAt(u, i)) << (48 - 16 * (i - from));
        return key;
    }

    // Narrows the units every text read so far starts with.
    void shareHead(const QString &text)
    {
        if (m_localeAware)
            return;
        if (m_headText.isNull()) {
            m_headText = text;
            m_head = text.size();
            return;
        }
        const char16_t *a = reinterpret_cast<const char16_t *>(m_headText.constData());
        const char16_t *b = reinterpret_cast<const char16_t *>(text.constData());
        qsizetype n = qMin(m_head, text.size());
        qsizetype i = 0;
        while (i < n && unitAt(a, i) == unitAt(b, i))
            ++i;
        m_head = i;
    }

    // 32-bit numbers, days or times of one kind, and blanks before them.
    bool readNarrow(const int *rows, int count, size_t slotCount)
    {
        const int column = m_binding->column();
        const Qt::ItemDataRole role = m_binding->sortRole();
        m_keys32.assign(slotCount, 0);
        std::vector<quint64> blanks;
        int kind = -1;
        qint64 lo = std::numeric_limits<qint64>::max();
        qint64 hi = std::numeric_limits<qint64>::min();
        bool ok = true;
        for (int i = 0; i < count && ok; ++i) {
            const size_t s = size_t(rows[i]);
            const QVariant v = cellValue(rows[i], column, role);
            const Kind k = kindOf(v);
            qint64 x = 0;
            switch (k) {
            case BlankKind:
                if (blanks.empty())
                    blanks.assign(slotCount / 64 + 1, 0);
                blanks[s / 64] |= quint64(1) << (s % 64);
                continue;
            case NumberKind: {
                const Number num = numberOf(v);
                if (num.kind == Number::Signed)
                    x = num.s;
                else if (num.kind == Number::Unsigned && num.u <= quint64(std::numeric_limits<qint32>::max()))
                    x = qint64(num.u);
                else
                    ok = false;
                break;
            }
            case DateKind: x = v.toDate().toJulianDay(); break;
            case TimeKind: x = v.toTime().msecsSinceStartOfDay(); break;
            default: ok = false; break;
            }
            if (!ok || (kind >= 0 && kind != int(k)) || x < std::numeric_limits<qint32>::min()
                || x > std::numeric_limits<qint32>::max()) {
                ok = false;
                break;
            }
            kind = int(k);
            lo = qMin(lo, x);
            hi = qMax(hi, x);
            m_keys32[s] = quint32(qint32(x));
        }
        const quint64 offset = blanks.empty() ? 0 : 1;
        const quint64 maxKey = kind < 0 ? 0 : quint64(hi - lo) + offset;
        if (!ok || maxKey > std::numeric_limits<quint32>::max()) {
            std::vector<quint32>().swap(m_keys32);
            return false;
        }
        for (int i = 0; i < count; ++i) {
            const size_t s = size_t(rows[i]);
            const bool blank = !blanks.empty() && (blanks[s / 64] >> (s % 64)) & 1;
            const quint64 k = blank ? 0 : quint64(qint64(qint32(m_keys32[s])) - lo) + offset;
            m_keys32[s] = quint32(m_descending ? maxKey - k : k);
        }
        m_narrow = true;
        return true;
    }

    // A binding without a relation shows the model's own value, which is
    // read here without the binding's and controller's calls around it
    // (the sort reads every row of the column).
    QVariant cellValue(int row, int column, Qt::ItemDataRole role) const
    {
        const QModelIndex index = m_model->index(row, column, m_parent);
        if (m_binding->relationMode() == GridModelDataBinding::Relation || !m_binding->controller()) {
            QVariant v;
            m_binding->getValue(index, role, v);
            return v;
        }
        return index.isValid() ? m_model->data(index, role) : QVariant();
    }

    bool read(const int *rows, int count, size_t slotCount)
    {
        const int column = m_binding->column();
        const Qt::ItemDataRole role = m_binding->sortRole();
        m_codes.assign(slotCount, BlankCode);
        bool hasSigned = false;
        bool hasUnsigned = false;
        bool hasFloat = false;
        qint64 minSigned = std::numeric_limits<qint64>::max();
        qint64 maxSigned = std::numeric_limits<qint64>::min();
        quint64 maxUnsigned = 0;
        auto value = [this, slotCount](size_t i) -> quint64 & {
            if (m_values.empty())
                m_values.resize(slotCount);
            return m_values[i];
        };
        for (int i = 0; i < count; ++i) {
            const size_t s = size_t(rows[i]);
            const QVariant v = cellValue(rows[i], column, role);
            // The common plain numbers first, told by the variant's type
            // without the calls of kindOf() and numberOf(), which give the
            // same code and key for them; a null variant is blank.
            const QVariant::Private &d = v.data_ptr();
            if (!d.is_null) {
                const QMetaType type = d.type();
                if (type == QMetaType::fromType<int>() || type == QMetaType::fromType<qlonglong>()) {
                    const qint64 n = type == QMetaType::fromType<int>() ? qint64(*static_cast<const int *>(v.constData()))
                                                                      : *static_cast<const qlonglong *>(v.constData());
                    m_codes[s] = SignedCode;
                    value(s) = quint64(n);
                    hasSigned = true;
                    minSigned = qMin(minSigned, n);
                    maxSigned = qMax(maxSigned, n);
                    continue;
                }
            }
            switch (kindOf(v)) {
            case BlankKind: break;
            case NumberKind: {
                const Number num = numberOf(v);
                switch (num.kind) {
                case Number::Signed:
                    m_codes[s] = SignedCode;
                    value(s) = quint64(num.s);
                    hasSigned = true;
                    minSigned = qMin(minSigned, num.s);
                    maxSigned = qMax(maxSigned, num.s);
                    break;
                case Number::Unsigned:
                    m_codes[s] = UnsignedCode;
                    value(s) = num.u;
                    hasUnsigned = true;
                    maxUnsigned = qMax(maxUnsigned, num.u);
                    break;
                case Number::Floating:
                    m_codes[s] = FloatCode;
                    value(s) = doubleKey(num.d);
                    hasFloat = true;
                    break;
                }
                break;
            }
            case TextKind: {
                m_hasText = true;
                m_codes[s] = TextCode;
                const QString t = v.toString();
                value(s) = textKey(t, 0);
                shareHead(t);
                break;
            }
            case DateKind:
                m_codes[s] = DateCode;
                value(s) = signedKey(v.toDate().toJulianDay());
                break;
            case TimeKind:
                m_codes[s] = TimeCode;
                value(s) = signedKey(v.toTime().msecsSinceStartOfDay());
                break;
            case DateTimeKind: {
                const QDateTime dt = v.toDateTime();
                if (!dt.isValid()) {
                    m_codes[s] = InvalidDateTimeCode;
                    break;
                }
                m_codes[s] = DateTimeCode;
                value(s) = signedKey(dt.toMSecsSinceEpoch());
                break;
            }
            case OtherKind: return false;
            }
        }

        // Texts that all share a head (ids, paths, addresses) are keyed by
        // what follows it, read again: keyed by the head, every pair would
        // tie and be compared in full.
        m_headText = QString();
        if (m_hasText && m_head > 0) {
            for (int i = 0; i < count; ++i) {
                const size_t s = size_t(rows[i]);
                if (m_codes[s] != TextCode)
                    continue;
                m_values[s] = textKey(text(rows[i]), m_head);
            }
        }

        // One encoding for every number of the column, exact for all of them,
        // or the variant comparison.
        enum
        {
            AsSigned,
            AsUnsigned,
            AsDouble
        } encoding = AsSigned;
        if (hasFloat) {
            const bool exact
                = (!hasSigned || (minSigned >= -qint64(ExactInDouble) && maxSigned <= qint64(ExactInDouble)))
                && (!hasUnsigned || maxUnsigned <= ExactInDouble);
            if (!exact)
                return false;
            encoding = AsDouble;
        } else if (hasUnsigned) {
            if (maxUnsigned <= quint64(std::numeric_limits<qint64>::max()))
                encoding = AsSigned;
            else if (!hasSigned || minSigned >= 0)
                encoding = AsUnsigned;
            else
                return false;
        }
        if (hasSigned || hasUnsigned || hasFloat) {
            for (size_t i = 0; i < slotCount; ++i) {
                quint64 &k = m_values[i];
                switch (m_codes[i]) {
                case SignedCode:
                    k = encoding == AsDouble ? doubleKey(double(qint64(k)))
                                             : (encoding == AsSigned ? signedKey(qint64(k)) : k);
                    break;
                case UnsignedCode:
                    k = encoding == AsDouble ? doubleKey(double(k)) : (encoding == AsSigned ? signedKey(qint64(k)) : k);
                    break;
                case FloatCode: break;
                default: continue;
                }
                m_codes[i] = SignedCode;
            }
        }
        return true;
    }

    void readVariants(const int *rows, int count, size_t slotCount)
    {
        std::vector<quint8>().swap(m_codes);
        std::vector<quint64>().swap(m_values);
        m_hasText = false;
        const int column = m_binding->column();
        const Qt::ItemDataRole role = m_binding->sortRole();
        m_variants.resize(slotCount);
        for (int i = 0; i < count; ++i)
            m_binding->getValue(m_model->index(rows[i], column, m_parent), role, m_variants[size_t(rows[i])]);
    }

    bool m_descending;
    bool m_caseSensitive;
    bool m_localeAware;
    bool m_narrow = false;
    bool m_hasText = false;
    // The first text read, and how many units all texts share with it.
    QString m_headText;
    qsizetype m_head = 0;
    const GridModelDataBinding *m_binding;
    const QAbstractItemModel *m_model;
    QModelIndex m_parent;
    std::vector<quint8> m_codes;
    std::vector<quint64> m_values;
    std::vector<quint32> m_keys32;
    std::vector<QVariant> m_variants;
};

// Most significant digit first and in place: the values of each digit are
// cycled into their buckets, so no second array is needed. The values are
// distinct (each holds its model row), so small buckets end by insertion.
void radixSort(quint64 *a, size_t n, int shift, ProgressShare *progress, int digits)
{
    constexpr int DigitBits = 8;
    constexpr int Buckets = 1 << DigitBits;
    for (;;) {
        if (n < 32) {
            for (size_t i = 1; i < n; ++i) {
                const quint64 v = a[i];
                size_t j = i;
                for (; j > 0 && a[j - 1] > v; --j)
                    a[j] = a[j - 1];
                a[j] = v;
            }
            return;
        }
        size_t count[Buckets] = {};
        for (size_t i = 0; i < n; ++i)
            ++count[(a[i] >> shift) & (Buckets - 1)];
        if (std::find(count, count + Buckets, n) != count + Buckets) {
            // Every value shares this digit.
            if (shift == 0)
                return;
            shift -= DigitBits;
            continue;
        }
        size_t start[Buckets];
        size_t next[Buckets];
        size_t offset = 0;
        for (int b = 0; b < Buckets; ++b) {
            start[b] = next[b] = offset;
            offset += count[b];
        }
        for (int b = 0; b < Buckets; ++b) {
            const size_t end = start[b] + count[b];
            while (next[b] < end) {
                quint64 v = a[next[b]];
                int d = int((v >> shift) & (Buckets - 1));
                while (d != b) {
                    std::swap(v, a[next[d]++]);
                    d = int((v >> shift) & (Buckets - 1));
                }
                a[next[b]++] = v;
            }
        }
        for (int b = 0; b < Buckets; ++b) {
            if (shift > 0 && count[b] > 1)
                radixSort(a + start[b], count[b], shift - DigitBits, nullptr, 0);
            if (progress)
                progress->steps(qint64(count[b]) * digits);
        }
        return;
    }
}

// Up to this many distinct keys a sort counts the rows of each key.
constexpr quint64 SmallKeyRange = 1 << 16;

// Orders the given rows (distinct model rows up to maxRow) by keys[row],
// ties by row: the rows are walked in model order through a bit per row, so
// each key's rows land ascending.
void countingSortByKeys(int *rows, int count, int maxRow, const std::vector<quint64> &keys, quint64 maxKey,
                        ProgressShare &progress)
{
    std::vector<quint64> marks(size_t(maxRow) / 64 + 1, 0);
    for (int i = 0; i < count; ++i)
        marks[size_t(rows[i]) / 64] |= quint64(1) << (rows[i] % 64);
    std::vector<int> next(size_t(maxKey) + 1, 0);
    for (int i = 0; i < count; ++i)
        ++next[size_t(keys[size_t(rows[i])])];
    int offset = 0;
    for (int &n : next)
        offset += std::exchange(n, offset);
    for (size_t word = 0; word < marks.size(); ++word) {
        for (quint64 bits = marks[word]; bits; bits &= bits - 1) {
            const int row = int(word * 64) + __builtin_ctzll(bits);
            rows[next[size_t(keys[size_t(row)])]++] = row;
        }
    }
    progress.steps(count);
}

} // namespace

GridRecordSorter::GridRecordSorter(const QAbstractItemModel *model, const QModelIndex &parent,
                                   const QList<const GridSortColumnRule *> &rules,
                                   const GridRecordsPinnedRowsRule *pinned, SortProgress *progress)
    : m_model(model)
    , m_parent(parent)
    , m_rules(rules)
    , m_pinned(pinned)
    , m_progress(progress)
{ }

void GridRecordSorter::sort(int *rows, int count)
{
    if (count < 1)
        return;
    const qint64 budget = m_progress ? m_progress->total() : 0;
    if (!m_pinned) {
        sortZone(rows, count, budget);
        return;
    }
    // Rows pinned at the beginning come first and rows pinned at the end
    // last, whatever the rules say; each zone is ordered on its own.
    std::vector<quint8> zones(static_cast<size_t>(count));
    int sizes[3] = {};
    for (int i = 0; i < count; ++i) {
        const Zarvel::ItemPosition p = m_pinned->getPosition(m_model->index(rows[i], 0, m_parent));
        const quint8 z = p == Zarvel::AtBeginning ? 0 : (p == Zarvel::AtEnd ? 2 : 1);
        zones[size_t(i)] = z;
        ++sizes[z];
    }
    std::vector<int> sorted(static_cast<size_t>(count));
    int at[3] = { 0, sizes[0], sizes[0] + sizes[1] };
    for (int i = 0; i < count; ++i)
        sorted[size_t(at[zones[size_t(i)]]++)] = rows[i];
    std::copy(sorted.begin(), sorted.end(), rows);
    std::vector<int>().swap(sorted);
    std::vector<quint8>().swap(zones);
    int start = 0;
    for (int z = 0; z < 3; ++z) {
        sortZone(rows + start, sizes[z], budget * sizes[z] / count);
        start += sizes[z];
    }
}

void GridRecordSorter::sortZone(int *rows, int count, qint64 budget)
{
    if (count < 2) {
        if (m_progress && budget > 0)
            m_progress->advance(budget);
        return;
    }
    const int maxRow = *std::max_element(rows, rows + count);
    if (m_rules.isEmpty()) {
        // Model order needs no sorting: the rows are distinct, so marking
        // them and reading the marks back in row order is enough.
        std::vector<quint64> marks(size_t(maxRow) / 64 + 1, 0);
        for (int i = 0; i < count; ++i)
            marks[size_t(rows[i]) / 64] |= quint64(1) << (rows[i] % 64);
        int w = 0;
        for (size_t word = 0; word < marks.size(); ++word) {
            for (quint64 bits = marks[word]; bits; bits &= bits - 1)
                rows[w++] = int(word * 64) + __builtin_ctzll(bits);
        }
        if (m_progress && budget > 0)
            m_progress->advance(budget);
        return;
    }

    // The key arrays are indexed by model row: the rows sort in place.
    const size_t slotCount = size_t(maxRow) + 1;
    const bool several = m_rules.size() > 1;
    std::vector<KeyColumn> columns;
    columns.reserve(size_t(m_rules.size()));
    for (const GridSortColumnRule *rule : std::as_const(m_rules))
        columns.emplace_back(rule, m_model, m_parent, rows, count, slotCount, several);

    quint64 maxKey = 0;
    if (!several && columns.front().toOrderedKeys(rows, count, maxKey)) {
        const int rowBits = bitsFor(quint64(maxRow));
        const int keyBits = bitsFor(maxKey);
        std::vector<quint64> &keys = columns.front().values();
        if (maxKey < SmallKeyRange && maxKey < quint64(count)) {
            // Few keys (a grouping column, a status): one counting pass
            // over the rows in model order places each row after the rows
            // of lower keys and after the lower rows of its own key, which
            // is the order the packed keys below give, in three passes
            // instead of one per digit.
            ProgressShare progress(m_progress, budget, qint64(count));
            countingSortByKeys(rows, count, maxRow, keys, maxKey, progress);
            return;
        }
        if (keyBits + rowBits <= 64) {
            // Key and model row packed into one integer: the row breaks ties.
            // Every slot is a row of the sort when the rows are 0..count-1,
            // and the keys are packed where they lie.
            const int bits = keyBits + rowBits;
            const int digits = (bits + 7) / 8;
            ProgressShare progress(m_progress, budget, qint64(count) * digits);
            if (slotCount == size_t(count)) {
                for (size_t r = 0; r < slotCount; ++r)
                    keys[r] = (keys[r] << rowBits) | quint64(r);
            } else {
                std::vector<quint64> packed(static_cast<size_t>(count));
                for (int i = 0; i < count; ++i)
                    packed[size_t(i)] = (keys[size_t(rows[i])] << rowBits) | quint64(rows[i]);
                keys.swap(packed);
            }
            radixSort(keys.data(), size_t(count), (digits - 1) * 8, &progress, digits);
            const quint64 rowMask = (quint64(1) << rowBits) - 1;
            for (int i = 0; i < count; ++i)
                rows[i] = int(keys[size_t(i)] & rowMask);
            return;
        }
        ProgressShare progress(m_progress, budget, qint64(count) * qMax(1, bitsFor(quint64(count))));
        std::sort(rows, rows + count, [&progress, &keys](int a, int b) {
            progress.step();
            const quint64 ka = keys[size_t(a)];
            const quint64 kb = keys[size_t(b)];
            return ka != kb ? ka < kb : a < b;
        });
        return;
    }

    ProgressShare progress(m_progress, budget, qint64(count) * qMax(1, bitsFor(quint64(count))));
    if (!several && columns.front().sortTexts(rows, count, progress))
        return;
    std::sort(rows, rows + count, [&](int a, int b) {
        progress.step();
        for (const KeyColumn &column : columns) {
            const int c = column.compare(a, b);
            if (c != 0)
                return column.descending() ? c > 0 : c < 0;
        }
        return a < b;
    });
}
