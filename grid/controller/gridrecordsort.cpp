// SPDX-License-Identifier: MIT
#include "gridrecordsort_p.h"
#include "gridmodeldatabinding.h"
#include "gridpersistentrow.h"
#include "gridsortcolumnrules.h"
#include "gridvariantcompare.h"
#include "gridvariantcompare_p.h"

#include <QtCore/qdatetime.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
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

// One rule's values over the rows of a sort, read once.
class KeyColumn
{
public:
    KeyColumn(const GridSortColumnRule *rule, const QAbstractItemModel *model, const QModelIndex &parent,
              const int *rows, int count)
        : m_descending(rule->order != Zarvel::SortAscending)
        , m_caseSensitive(rule->caseSensitivity)
        , m_localeAware(rule->localeAware)
    {
        if (!read(rule, model, parent, rows, count))
            readVariants(rule, model, parent, rows, count);
    }

    bool descending() const { return m_descending; }

    int compare(quint32 a, quint32 b) const
    {
        if (!m_variants.empty()) {
            const qint64 k = zvl_variant_compare(m_variants[a], m_variants[b], m_caseSensitive, m_localeAware);
            return k < 0 ? -1 : (k > 0 ? 1 : 0);
        }
        const quint8 ca = m_codes[a];
        const quint8 cb = m_codes[b];
        if (ca != cb) {
            const int ra = rankOf(ca);
            const int rb = rankOf(cb);
            if (ra != rb)
                return ra < rb ? -1 : 1;
        }
        switch (ca) {
        case BlankCode:
        case InvalidDateTimeCode: return 0;
        case TextCode:
            if (m_localeAware)
                return sign(QString::localeAwareCompare(m_texts[a], m_texts[b]), 0);
            return sign(
                QString::compare(m_texts[a], m_texts[b], m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive), 0);
        default: return sign(m_values[a], m_values[b]);
        }
    }

    // Turns the keys into integers 0..maxKey in sort order (descending rules
    // included), when they fit in 64 bits: no text and no two kinds keyed by
    // numbers. The key array is reused for the result.
    bool toOrderedKeys(quint64 &maxKey)
    {
        if (!m_variants.empty() || !m_texts.empty())
            return false;
        bool present[RankCount] = {};
        for (quint8 c : m_codes)
            present[rankOf(c)] = true;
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
        const size_t n = m_codes.size();
        if (valueRank >= 0) {
            for (size_t i = 0; i < n; ++i) {
                if (rankOf(m_codes[i]) == valueRank) {
                    lo = qMin(lo, m_values[i]);
                    hi = qMax(hi, m_values[i]);
                }
            }
            if (hi - lo > std::numeric_limits<quint64>::max() - quint64(flatCount))
                return false;
        }
        // Each rank present takes the next slots: one for a rank of equal
        // values, hi - lo + 1 for the rank keyed by numbers.
        quint64 base[RankCount] = {};
        quint64 next = 0;
        for (int r = 0; r < RankCount; ++r) {
            if (!present[r])
                continue;
            base[r] = next;
            next += (r == valueRank ? hi - lo : 0) + 1;
        }
        maxKey = 0;
        m_values.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const int r = rankOf(m_codes[i]);
            const quint64 k = base[r] + (r == valueRank ? m_values[i] - lo : 0);
            m_values[i] = k;
            maxKey = qMax(maxKey, k);
        }
        if (m_descending) {
            for (quint64 &k : m_values)
                k = maxKey - k;
        }
        return true;
    }

    std::vector<quint64> &values() { return m_values; }
    bool hasText() const { return !m_texts.empty(); }

    // The leading characters of a text value packed one per byte, first in
    // the top byte, as far as their byte order is the rule's order: code
    // units below 256 when case matters, ASCII letters folded when not.
    // Locale-aware order and other kinds leave nothing known.
    quint32 textPrefix(quint32 i, quint64 &key) const
    {
        key = 0;
        if (m_localeAware || m_codes[i] != TextCode)
            return 0;
        const QString &text = m_texts[i];
        const qsizetype n = qMin<qsizetype>(text.size(), 8);
        const char16_t *u = reinterpret_cast<const char16_t *>(text.constData());
        int known = 0;
        for (; known < n; ++known) {
            char16_t c = u[known];
            if (m_caseSensitive ? c >= 0x100 : c >= 0x80)
                break;
            if (!m_caseSensitive && c >= 'A' && c <= 'Z')
                c = char16_t(c + ('a' - 'A'));
            key |= quint64(c) << (56 - 8 * known);
        }
        return quint32(known * 8);
    }

private:
    bool read(const GridSortColumnRule *rule, const QAbstractItemModel *model, const QModelIndex &parent,
              const int *rows, int count)
    {
        const GridModelDataBinding *binding = rule->dataBinding;
        const int column = binding->column();
        const Qt::ItemDataRole role = binding->sortRole();
        const size_t n = size_t(count);
        m_codes.assign(n, BlankCode);
        bool hasSigned = false;
        bool hasUnsigned = false;
        bool hasFloat = false;
        qint64 minSigned = std::numeric_limits<qint64>::max();
        qint64 maxSigned = std::numeric_limits<qint64>::min();
        quint64 maxUnsigned = 0;
        auto value = [this, n](size_t i) -> quint64 & {
            if (m_values.empty())
                m_values.resize(n);
            return m_values[i];
        };
        for (size_t i = 0; i < n; ++i) {
            QVariant v;
            binding->getValue(model->index(rows[i], column, parent), role, v);
            switch (kindOf(v)) {
            case BlankKind: break;
            case NumberKind: {
                const Number num = numberOf(v);
                switch (num.kind) {
                case Number::Signed:
                    m_codes[i] = SignedCode;
                    value(i) = quint64(num.s);
                    hasSigned = true;
                    minSigned = qMin(minSigned, num.s);
                    maxSigned = qMax(maxSigned, num.s);
                    break;
                case Number::Unsigned:
                    m_codes[i] = UnsignedCode;
                    value(i) = num.u;
                    hasUnsigned = true;
                    maxUnsigned = qMax(maxUnsigned, num.u);
                    break;
                case Number::Floating:
                    m_codes[i] = FloatCode;
                    value(i) = doubleKey(num.d);
                    hasFloat = true;
                    break;
                }
                break;
            }
            case TextKind:
                if (m_texts.empty())
                    m_texts.resize(n);
                m_codes[i] = TextCode;
                m_texts[i] = v.toString();
                break;
            case DateKind:
                m_codes[i] = DateCode;
                value(i) = signedKey(v.toDate().toJulianDay());
                break;
            case TimeKind:
                m_codes[i] = TimeCode;
                value(i) = signedKey(v.toTime().msecsSinceStartOfDay());
                break;
            case DateTimeKind: {
                const QDateTime dt = v.toDateTime();
                if (!dt.isValid()) {
                    m_codes[i] = InvalidDateTimeCode;
                    break;
                }
                m_codes[i] = DateTimeCode;
                value(i) = signedKey(dt.toMSecsSinceEpoch());
                break;
            }
            case OtherKind: return false;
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
            for (size_t i = 0; i < n; ++i) {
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

    void readVariants(const GridSortColumnRule *rule, const QAbstractItemModel *model, const QModelIndex &parent,
                      const int *rows, int count)
    {
        std::vector<quint8>().swap(m_codes);
        std::vector<quint64>().swap(m_values);
        std::vector<QString>().swap(m_texts);
        const GridModelDataBinding *binding = rule->dataBinding;
        const int column = binding->column();
        const Qt::ItemDataRole role = binding->sortRole();
        m_variants.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            binding->getValue(model->index(rows[i], column, parent), role, m_variants[size_t(i)]);
    }

    bool m_descending;
    bool m_caseSensitive;
    bool m_localeAware;
    std::vector<quint8> m_codes;
    std::vector<quint64> m_values;
    std::vector<QString> m_texts;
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

// What the comparison sort moves: the position of a row in the key arrays
// and its first rule's key, compared without leaving the element. For a
// numeric first rule the key is exact (known is 64); for text it holds the
// leading characters that order alike under the rule (known bits of them).
struct Element
{
    quint64 key;
    quint32 position;
    quint32 known;
};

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

    std::vector<KeyColumn> columns;
    columns.reserve(size_t(m_rules.size()));
    for (const GridSortColumnRule *rule : std::as_const(m_rules))
        columns.emplace_back(rule, m_model, m_parent, rows, count);

    quint64 maxKey = 0;
    if (columns.size() == 1 && columns.front().toOrderedKeys(maxKey)) {
        const int rowBits = bitsFor(quint64(maxRow));
        const int keyBits = bitsFor(maxKey);
        std::vector<quint64> &keys = columns.front().values();
        if (keyBits + rowBits <= 64) {
            // Key and model row packed into one integer: the row breaks ties.
            const int bits = keyBits + rowBits;
            const int digits = (bits + 7) / 8;
            ProgressShare progress(m_progress, budget, qint64(count) * digits);
            for (int i = 0; i < count; ++i)
                keys[size_t(i)] = (keys[size_t(i)] << rowBits) | quint64(rows[i]);
            radixSort(keys.data(), keys.size(), (digits - 1) * 8, &progress, digits);
            const quint64 rowMask = (quint64(1) << rowBits) - 1;
            for (int i = 0; i < count; ++i)
                rows[i] = int(keys[size_t(i)] & rowMask);
            return;
        }
        struct Pair
        {
            quint64 key;
            int row;
        };
        ProgressShare progress(m_progress, budget, qint64(count) * qMax(1, bitsFor(quint64(count))));
        std::vector<Pair> pairs(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            pairs[size_t(i)] = { keys[size_t(i)], rows[i] };
        std::vector<quint64>().swap(keys);
        std::sort(pairs.begin(), pairs.end(), [&progress](const Pair &a, const Pair &b) {
            progress.step();
            return a.key != b.key ? a.key < b.key : a.row < b.row;
        });
        for (int i = 0; i < count; ++i)
            rows[i] = pairs[size_t(i)].row;
        return;
    }

    // The first rule's key travels in the element; later rules and equal
    // text prefixes are looked up in the key arrays.
    std::vector<Element> order(static_cast<size_t>(count));
    KeyColumn &head = columns.front();
    int firstFull = 0;
    bool textHead = false;
    if (head.toOrderedKeys(maxKey)) {
        const std::vector<quint64> &keys = head.values();
        for (int i = 0; i < count; ++i)
            order[size_t(i)] = Element{ keys[size_t(i)], quint32(i), 64 };
        std::vector<quint64>().swap(head.values());
        firstFull = 1;
    } else {
        textHead = head.hasText();
        for (int i = 0; i < count; ++i) {
            Element &e = order[size_t(i)];
            e.position = quint32(i);
            e.known = textHead ? head.textPrefix(quint32(i), e.key) : 0;
            if (!textHead)
                e.key = 0;
        }
    }
    const bool headDescending = head.descending();
    ProgressShare progress(m_progress, budget, qint64(count) * qMax(1, bitsFor(quint64(count))));
    std::sort(order.begin(), order.end(), [&](const Element &a, const Element &b) {
        progress.step();
        int from = 0;
        if (firstFull) {
            if (a.key != b.key)
                return a.key < b.key;
            from = 1;
        } else if (textHead) {
            const quint32 known = qMin(a.known, b.known);
            if (known > 0) {
                const quint64 ka = a.key >> (64 - known);
                const quint64 kb = b.key >> (64 - known);
                if (ka != kb)
                    return headDescending ? ka > kb : ka < kb;
            }
        }
        for (size_t k = size_t(from); k < columns.size(); ++k) {
            const int c = columns[k].compare(a.position, b.position);
            if (c != 0)
                return columns[k].descending() ? c > 0 : c < 0;
        }
        return rows[a.position] < rows[b.position];
    });
    std::vector<int> sorted(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        sorted[size_t(i)] = rows[order[size_t(i)].position];
    std::copy(sorted.begin(), sorted.end(), rows);
}
