// SPDX-License-Identifier: MIT
#include "fakegridview.h"
#include "recordcheck.h"
#include "testmodels.h"

#include <gridsortcolumnrules.h>
#include <gridvariantcompare.h>

#include <zarveltestseed.h>

#include <QtCore/qdatetime.h>
#include <QtCore/qlocale.h>
#include <QtCore/qscopeguard.h>
#include <QtCore/qtimezone.h>
#include <QtCore/qsize.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <random>

// Checks that the grid's value comparison is a consistent ordering and that the record sort obeys
// it. The first tests call zvl_variant_compare() on single values. Later ones fill a model, hand
// it to a GridModelController, set sort or group rules and read the record order back. That order
// is judged against expectedRecords(), against the records' own comparison of neighbours, or
// against QString::localeAwareCompare(). Rows that tie on the rules must come out in model order,
// so there is one right answer. Two tests change the process-wide default locale and must restore
// it.
Q_DECLARE_METATYPE(Zarvel::SortOrder)

namespace
{
// Reduces a comparison result to -1, 0 or 1, so that two results can be tested for equality and
// one can be negated to stand for the swapped call, whatever magnitude the comparison returns.
int sgn(qint64 v)
{
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// Values of every kind the comparison meets in a sort column.
QVariantList valuePool()
{
    // The pool mixes near equals on purpose: 3, 3u, 3.0 and the text "3", both zeros, and a null
    // beside an empty string. The ordering test visits every triple, so its cost grows with the
    // cube of this list: 45 values make 91125 triples.
    return {
        QVariant(),
        QVariant(QMetaType::fromType<int>()),
        QVariant(QMetaType::fromType<QString>()),
        false,
        true,
        -7,
        0,
        3,
        42,
        3u,
        4000000000u,
        qlonglong(-5000000000LL),
        qulonglong(18000000000000000000ULL),
        3.0,
        3.5,
        -0.0,
        0.0,
        NaN,
        -NaN,
        Inf,
        -Inf,
        2.5f,
        QString(),
        QString(""),
        QStringLiteral("abc"),
        QStringLiteral("ABC"),
        QStringLiteral("abd"),
        QStringLiteral("3"),
        QChar('a'),
        QChar('B'),
        QDate(),
        QDate(2020, 1, 1),
        QDate(1999, 12, 31),
        QTime(0, 0),
        QTime(13, 5),
        QTime(),
        QDateTime(QDate(2020, 1, 1), QTime(1, 0)),
        QDateTime(),
        QByteArray("x"),
        QByteArray("a"),
        QSize(1, 2),
        QSize(3, 4),
        QVariantList{ 1, 2 },
        QVariantList{ 1, NaN },
        QVariantList{ 1 },
    };
}

// Column 0 holds integers from 0 to 20 and column 1 quarters from 0 to 5, so in thousands of rows
// most keys repeat and the second rule and the model row have ties to break. The awkward form
// draws extra numbers from the same generator, so it is not the plain data with a few cells
// replaced.
std::vector<QVariantList> randomRows(int n, int seed, bool awkward)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> small(0, 20);
    std::uniform_int_distribution<int> pick(0, 9);
    std::vector<QVariantList> rows;
    rows.reserve(n);
    for (int i = 0; i < n; ++i) {
        QVariant a = small(rng);
        // Quarters have an exact double form, so equal draws are equal keys with no rounding
        // between them.
        QVariant b = double(small(rng)) / 4.0;
        if (awkward) {
            // Five of the ten outcomes replace one cell, so about half the rows turn awkward. The
            // replacements sit close to the plain values: the text "7" beside the number 7, or 7.5
            // between 7 and 8.
            switch (pick(rng)) {
            case 0: a = QVariant(); break;
            case 1: b = NaN; break;
            case 2: a = QString::number(small(rng)); break;
            case 3: b = QVariant(QMetaType::fromType<double>()); break;
            case 4: a = double(small(rng)) + 0.5; break;
            default: break;
            }
        }
        rows.push_back({ a, b });
    }
    return rows;
}
// Columns of one profile each, so every way the sort keys a column is met:
// integers with blanks, floating point with NaN and -0, text in mixed case,
// every kind at once, dates, integers too large for a double beside doubles,
// and values of types without a number or text key.
enum MixedColumn
{
    // The data rows of sortMatchesComparisonOrder() name columns by these numbers: "2 a" is
    // TextColumn and "7 d" is HeadsColumn. A column put in before the end shifts the later numbers
    // and silently changes what those rules sort.
    IntColumn,
    RealColumn,
    TextColumn,
    AnyKindColumn,
    DateColumn,
    // Doubles near 2^60 are 256 apart, so the neighbours 2^60 + 0 to 2^60 + 5 would all become one
    // key if they were turned into doubles.
    WideColumn,
    OtherColumn,
    // Texts that share a long head, and texts in other scripts: characters
    // beyond Latin-1, case pairs outside ASCII, characters of two units.
    HeadsColumn,
    ScriptsColumn,
    // Sizes both the row lists and the model, so it must stay last.
    MixedColumnCount
};

// A text of `n` pieces from the pool.
QString piecesText(std::mt19937 &rng, const QStringList &pool, int n)
{
    // The pool must not be empty, because the draw would then have an upper bound of -1. With n at
    // 0 nothing is drawn and the text is empty.
    QString text;
    for (int i = 0; i < n; ++i)
        text += pool.at(std::uniform_int_distribution<int>(0, int(pool.size()) - 1)(rng));
    return text;
}

std::vector<QVariantList> mixedRows(int n, quint32 seed)
{
    // One generator feeds all cells of the first loop in turn, so one more draw anywhere in it
    // changes every value drawn after it for the same seed.
    std::mt19937 rng(seed);
    // The bound is inclusive: pick(9) == 0 is true for one draw in ten, not one in nine.
    auto pick = [&rng](int hi) { return std::uniform_int_distribution<int>(0, hi)(rng); };
    // The same word appears in several cases, so a case-insensitive sort meets ties that only the
    // model row can break, while a case-sensitive one must tell them apart. Text beyond ASCII is
    // spelled as UTF-8 bytes, which keeps it independent of the encoding the source is read in.
    const QStringList words{ "apple",
                             "Apple",
                             "APPLE",
                             "banana",
                             "Banana",
                             "cherry",
                             "a",
                             "B",
                             "",
                             "zebra",
                             "Zeta",
                             QString::fromUtf8("\xc3\xa4pfel"),
                             QString::fromUtf8("\xc3\x84pfel"),
                             "10",
                             "9",
                             "applesauce",
                             "APPLESAUCE pie",
                             "apple\tpie",
                             "_under",
                             "[x",
                             "Z_",
                             QString::fromUtf8("\xce\xa9mega"),
                             QString::fromUtf8("\xcf\x89mega"),
                             QString::fromUtf8("\xe2\x84\xaailo"),
                             "kilo",
                             "KILO",
                             QString::fromUtf8("\xf0\x9d\x94\xb8x"),
                             QString::fromUtf8("\xef\xbc\xa1x") };
    // The same number can come out as different types, for example 3 as int, double, qlonglong or
    // uint. The sort must then treat rows as tied although their stored types differ.
    auto number = [&]() -> QVariant {
        switch (pick(6)) {
        case 0: return pick(40) - 20;
        case 1: return double(pick(40) - 20) / 2.0;
        case 2: return qlonglong(pick(40) - 20);
        case 3: return uint(pick(20));
        case 4: return bool(pick(1));
        case 5: return std::numeric_limits<double>::quiet_NaN();
        default: return -0.0;
        }
    };
    // Each of the ten kinds is equally likely. Blanks come in several forms here: no value, a null
    // double, an invalid date-time and a null string.
    auto anyKind = [&]() -> QVariant {
        switch (pick(9)) {
        case 0: return QVariant();
        case 1: return number();
        case 2: return words.at(pick(int(words.size()) - 1));
        // Days stop at 28, so the date is valid in every month, February included.
        case 3: return QDate(2000 + pick(3), 1 + pick(11), 1 + pick(27));
        case 4: return QTime(pick(23), pick(59));
        // UTC keeps these instants the same on every machine. Local time would bring in the zone's
        // clock changes.
        case 5: return QDateTime(QDate(2020, 1, 1 + pick(3)), QTime(pick(2), 0), QTimeZone::UTC);
        case 6: return QDateTime();
        case 7: return QChar(QLatin1Char(char('a' + pick(3))));
        case 8: return QVariant(QMetaType::fromType<double>());
        default: return QString();
        }
    };
    std::vector<QVariantList> rows;
    rows.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        // Starts as nine invalid variants, which is why the cells can be assigned by column number
        // in any order.
        QVariantList r(MixedColumnCount);
        r[IntColumn] = pick(9) == 0 ? QVariant() : QVariant(pick(200) - 100);
        // Six outcomes: one in six is NaN, one in six is -0.0 or infinity, one in six is an
        // integer stored among the doubles, and the remaining half are eighths from -5.0 to 7.5.
        switch (pick(5)) {
        case 0: r[RealColumn] = std::numeric_limits<double>::quiet_NaN(); break;
        case 1: r[RealColumn] = pick(1) ? -0.0 : std::numeric_limits<double>::infinity(); break;
        case 2: r[RealColumn] = pick(50); break;
        default: r[RealColumn] = double(pick(100)) / 8.0 - 5.0; break;
        }
        // The word list also holds an empty text, so this column has both missing values and empty
        // strings.
        r[TextColumn] = pick(12) == 0 ? QVariant() : QVariant(words.at(pick(int(words.size()) - 1)));
        r[AnyKindColumn] = anyKind();
        r[DateColumn] = pick(7) == 0 ? QVariant() : QVariant(QDate(1999 + pick(2), 1 + pick(11), 1 + pick(27)));
        switch (pick(3)) {
        case 0: r[WideColumn] = qlonglong((1LL << 60) + pick(5)); break;
        // These values lie above the largest qlonglong, about 9.22e18, so a key of signed 64 bits
        // would wrap them to negative numbers.
        case 1: r[WideColumn] = qulonglong(18000000000000000000ULL) + uint(pick(3)); break;
        case 2: r[WideColumn] = double(pick(10)) + 0.25; break;
        default: r[WideColumn] = -pick(10); break;
        }
        // About a quarter are byte arrays and the rest split between sizes and integers. The
        // comparison has no order for two sizes, so rows holding them tie and fall to the next
        // rule or the model row.
        r[OtherColumn] = pick(3) == 0 ? QVariant(QByteArray(1, char('a' + pick(5))))
                                      : (pick(1) ? QVariant(QSize(pick(2), 1)) : QVariant(pick(5)));
        rows.push_back(r);
    }
    // Drawn apart, so that the columns above keep their values.
    std::mt19937 textRng(seed + 1);
    // The one-character text QChar(0) checks that nothing stops at a null character: a QString
    // carries its length, so the pieces after it still count.
    const QStringList pieces{ "0", "1", "9", "a", "A", "z", "Z", " ", "_", QString::fromUtf8("\xc3\xa4"),
                              QString::fromUtf8("\xc3\x84"), QString::fromUtf8("\xc3\x9f"),
                              QString::fromUtf8("\xe1\xba\x9e"), QString::fromUtf8("\xce\xa9"),
                              QString::fromUtf8("\xcf\x89"), QString::fromUtf8("\xd0\x96"),
                              QString::fromUtf8("\xd0\xb6"), QString::fromUtf8("\xe2\x84\xaa"), "k", "K",
                              QString::fromUtf8("\xe8\xa1\xa8"), QString::fromUtf8("\xef\xbc\xa1"),
                              QString::fromUtf8("\xf0\x9d\x94\xb8"), QString::fromUtf8("\xf0\x90\x90\x80"),
                              QString::fromUtf8("\xf0\x90\x90\xa8"), QString::fromUtf8("\xee\x80\x80"),
                              QString(QChar(0)), QStringLiteral("0123") };
    const QStringList scriptWords{ QString::fromUtf8("\xd0\xa1\xd1\x87\xd1\x91\xd1\x82"),
                             QString::fromUtf8("\xd1\x81\xd1\x87\xd1\x91\xd1\x82"),
                             QString::fromUtf8("\xce\x9b\xce\xbf\xce\xb3"), QString::fromUtf8("\xce\xbb\xce\xbf\xce\xb3"),
                             QString::fromUtf8("\xe5\xae\xa2\xe6\x88\xb7"), QString::fromUtf8("\xe5\xae\xa2"),
                             "Account", "account", "" };
    for (QVariantList &r : rows) {
        // One draw steers both text columns. Kind 0 blanks the first and kind 1 the second, so no
        // row has both blank. Kind 7 gives 1 + 7 % 3 = 2 script words and 7 % 4 = 3 pieces.
        const int kind = std::uniform_int_distribution<int>(0, 19)(textRng);
        // With no pieces drawn the text is the bare 17-character head, so some texts are a prefix
        // of all the other non-blank ones in this column.
        r[HeadsColumn] = kind == 0 ? QVariant()
                                   : QVariant(QStringLiteral("Customer account ")
                                              + piecesText(textRng, pieces, std::uniform_int_distribution<int>(0, 7)(textRng)));
        r[ScriptsColumn] = kind == 1 ? QVariant()
                                     : QVariant(piecesText(textRng, scriptWords, 1 + kind % 3)
                                                + piecesText(textRng, pieces, kind % 4));
    }
    return rows;
}
} // namespace

// Qt Test runs the private slots one by one. A slot ending in _data fills a table, and the slot of
// the same name without the suffix then runs once for each of its rows. A renamed slot must keep
// its partner's name in step, or the table is no longer found.
class tst_GridSorting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void variantCompare_data();
    void variantCompare();
    void variantCompareIsStrictWeakOrdering_data();
    void variantCompareIsStrictWeakOrdering();
    void sortMatchesReference_data();
    void sortMatchesReference();
    void sortMatchesComparisonOrder_data();
    void sortMatchesComparisonOrder();
    void localeAwareSharedHeads_data();
    void localeAwareSharedHeads();
    void adversarialOrders_data();
    void adversarialOrders();
    void treeSortsThroughAncestors();
    void groupRulesOrderTopLevelOnly();
    void pinnedRowsKeepTheirZones();
    void ruleContainer();
};

void tst_GridSorting::variantCompare_data()
{
    // The expected value is the sign of left against right. Taken together the rows fix the order
    // across kinds: blanks first, then numbers, then NaN, with text after numbers even when the
    // text looks like a smaller number.
    QTest::addColumn<QVariant>("left");
    QTest::addColumn<QVariant>("right");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("expected");
    QTest::newRow("two blanks") << QVariant() << QVariant() << false << 0;
    QTest::newRow("blank before value") << QVariant() << QVariant(0) << false << -1;
    QTest::newRow("value after blank") << QVariant(0) << QVariant() << false << 1;
    QTest::newRow("null typed value is blank") << QVariant(QMetaType::fromType<int>()) << QVariant() << false << 0;
    QTest::newRow("false before true") << QVariant(false) << QVariant(true) << false << -1;
    QTest::newRow("ints") << QVariant(-3) << QVariant(2) << false << -1;
    // 4000000000 does not fit an int. Narrowed to one it would become -294967296 and sort before
    // 5.
    QTest::newRow("big unsigned after int") << QVariant(4000000000u) << QVariant(5) << false << 1;
    // Turned into an unsigned number, -1 would become the largest 64-bit value and sort after 1,
    // so the signs have to be looked at first.
    QTest::newRow("negative before unsigned") << QVariant(qlonglong(-1)) << QVariant(qulonglong(1)) << false << -1;
    QTest::newRow("int against double") << QVariant(3) << QVariant(3.5) << false << -1;
    QTest::newRow("double against int") << QVariant(3.5) << QVariant(3) << false << 1;
    QTest::newRow("equal doubles") << QVariant(-0.0) << QVariant(0.0) << false << 0;
    QTest::newRow("infinities equal") << QVariant(Inf) << QVariant(Inf) << false << 0;
    QTest::newRow("NaN after number") << QVariant(NaN) << QVariant(1.0) << false << 1;
    QTest::newRow("number before NaN") << QVariant(1.0) << QVariant(NaN) << false << -1;
    QTest::newRow("NaN equals NaN") << QVariant(NaN) << QVariant(NaN) << false << 0;
    QTest::newRow("case-insensitive equal") << QVariant("abc") << QVariant("ABC") << false << 0;
    // The expected sign follows the character codes: 'A' is 65 and 'a' is 97.
    QTest::newRow("case-sensitive differs") << QVariant("ABC") << QVariant("abc") << true << -1;
    QTest::newRow("char against string") << QVariant(QChar('b')) << QVariant("a") << false << 1;
    QTest::newRow("number before text") << QVariant(100) << QVariant("5") << false << -1;
    QTest::newRow("text after number") << QVariant("5") << QVariant(100) << false << 1;
    QTest::newRow("null date before date") << QVariant(QDate()) << QVariant(QDate(1, 1, 1)) << false << -1;
    QTest::newRow("dates") << QVariant(QDate(2020, 5, 1)) << QVariant(QDate(2020, 4, 30)) << false << 1;
    QTest::newRow("times") << QVariant(QTime(1, 0)) << QVariant(QTime(0, 59)) << false << 1;
    QTest::newRow("date-times") << QVariant(QDateTime(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::UTC))
                                << QVariant(QDateTime(QDate(2000, 1, 1), QTime(0, 0, 1), QTimeZone::UTC)) << false
                                << -1;
    QTest::newRow("byte arrays") << QVariant(QByteArray("b")) << QVariant(QByteArray("a")) << false << 1;
    // Two different sizes count as equal, not as an error. A sort on such a column leaves the rows
    // to the next rule or to model order.
    QTest::newRow("unordered type") << QVariant(QSize(1, 1)) << QVariant(QSize(2, 2)) << false << 0;
    QTest::newRow("lists") << QVariant(QVariantList{ 1, 2 }) << QVariant(QVariantList{ 1, 3 }) << false << -1;
}

void tst_GridSorting::variantCompare()
{
    QFETCH(QVariant, left);
    QFETCH(QVariant, right);
    QFETCH(bool, caseSensitive);
    QFETCH(int, expected);
    QCOMPARE(sgn(zvl_variant_compare(left, right, caseSensitive, false)), expected);
    // The swapped call must give the opposite sign, so each row also proves its mirror image, and
    // an expected 0 must hold both ways.
    QCOMPARE(sgn(zvl_variant_compare(right, left, caseSensitive, false)), -expected);
}

void tst_GridSorting::variantCompareIsStrictWeakOrdering_data()
{
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<bool>("localeAware");
    QTest::newRow("case-insensitive") << false << false;
    QTest::newRow("case-sensitive") << true << false;
    QTest::newRow("locale-aware") << false << true;
}

void tst_GridSorting::variantCompareIsStrictWeakOrdering()
{
    QFETCH(bool, caseSensitive);
    QFETCH(bool, localeAware);
    const QVariantList pool = valuePool();
    const int n = int(pool.size());
    // All pairs are compared once and kept as an n by n matrix, with row i and column j at i * n +
    // j. The triple loop below then only reads numbers instead of comparing variants again for
    // each triple.
    std::vector<int> c(size_t(n) * n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            c[size_t(i) * n + j] = sgn(zvl_variant_compare(pool.at(i), pool.at(j), caseSensitive, localeAware));
    auto cmp = [&](int i, int j) { return c[size_t(i) * n + j]; };
    for (int i = 0; i < n; ++i) {
        QVERIFY2(cmp(i, i) == 0, qPrintable(pool.at(i).toString()));
        for (int j = 0; j < n; ++j) {
            // The message gives positions in the pool instead of the values, since several of them
            // print alike, such as 3, 3u and 3.0.
            QVERIFY2(cmp(i, j) == -cmp(j, i), qPrintable(QStringLiteral("%1 / %2").arg(i).arg(j)));
            for (int k = 0; k < n; ++k) {
                // Both "before" and "equivalent" are transitive.
                if (cmp(i, j) < 0 && cmp(j, k) < 0)
                    QVERIFY2(cmp(i, k) < 0, qPrintable(QStringLiteral("%1 < %2 < %3").arg(i).arg(j).arg(k)));
                // This is the part that careless NaN handling breaks. If NaN equalled every
                // number, 1 = NaN and NaN = 2 would both hold while 1 < 2, and a sort such as
                // std::sort has undefined behaviour with such a comparison.
                if (cmp(i, j) == 0 && cmp(j, k) == 0)
                    QVERIFY2(cmp(i, k) == 0, qPrintable(QStringLiteral("%1 = %2 = %3").arg(i).arg(j).arg(k)));
            }
        }
    }
}

void tst_GridSorting::sortMatchesReference_data()
{
    QTest::addColumn<int>("rules");
    // A value type must be known to the meta-type system to be a table column, which is what the
    // declaration at the top provides. The second order is ignored in rows with one rule.
    QTest::addColumn<Zarvel::SortOrder>("first");
    QTest::addColumn<Zarvel::SortOrder>("second");
    QTest::addColumn<bool>("awkward");
    QTest::newRow("one rule ascending") << 1 << Zarvel::SortAscending << Zarvel::SortAscending << false;
    QTest::newRow("one rule descending") << 1 << Zarvel::SortDescending << Zarvel::SortAscending << false;
    QTest::newRow("two rules") << 2 << Zarvel::SortAscending << Zarvel::SortDescending << false;
    QTest::newRow("two rules descending") << 2 << Zarvel::SortDescending << Zarvel::SortDescending << false;
    QTest::newRow("one rule, blanks, NaN, mixed types") << 1 << Zarvel::SortAscending << Zarvel::SortAscending << true;
    QTest::newRow("two rules, blanks, NaN, mixed types")
        << 2 << Zarvel::SortDescending << Zarvel::SortAscending << true;
}

void tst_GridSorting::sortMatchesReference()
{
    QFETCH(int, rules);
    QFETCH(Zarvel::SortOrder, first);
    QFETCH(Zarvel::SortOrder, second);
    QFETCH(bool, awkward);
    VariantTableModel model(2);
    // The seed depends only on the number of rules, so the ascending and descending rows of the
    // same kind sort identical data.
    model.setRows(randomRows(10000, 1234 + rules, awkward));
    GridModelController c(new FakeGridView);
    // Declared after the controller and so destroyed before it, while the controller still exists.
    // The model is declared first and outlives both.
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    c.beginUpdate();
    // The rule set first has precedence: column 1 only decides between rows that are equal in
    // column 0.
    c.setSortOrder(c.getDataBinding(0), -1, first);
    if (rules == 2)
        c.setSortOrder(c.getDataBinding(1), -1, second);
    c.endUpdate();
    const QList<QModelIndex> reference = expectedRecords(&c);
    // Without the fixed size, two empty lists would compare equal and the test would pass having
    // checked nothing.
    QCOMPARE(reference.size(), 10000);
    QCOMPARE(actualRecords(&c), reference);
    // The refill sorts the same rows through its own path.
    c.refresh();
    QCOMPARE(actualRecords(&c), reference);
    // Every record finds itself by binary search.
    for (int i = 0; i < reference.size(); i += 97)
        QCOMPARE(c.records()->getItemIndex(reference.at(i)), i);
}

void tst_GridSorting::sortMatchesComparisonOrder_data()
{
    // Rules as "column order flags" triples: order a or d, flags c (case
    // sensitive) and l (locale aware); a rule "de" sorts under a German
    // default locale, whose collation is not the order of the units.
    QTest::addColumn<QStringList>("rules");
    // Tells the test to pin seven rows before it sets the rules, four at the beginning and three
    // at the end.
    QTest::addColumn<bool>("pinned");
    QTest::newRow("integers, pinned rows") << QStringList{ "0 d" } << true;
    QTest::newRow("floating point") << QStringList{ "1 d" } << false;
    QTest::newRow("text") << QStringList{ "2 a" } << false;
    QTest::newRow("text, locale-aware") << QStringList{ "2 a l" } << false;
    QTest::newRow("every kind") << QStringList{ "3 a" } << false;
    QTest::newRow("too wide for a double") << QStringList{ "5 a" } << false;
    QTest::newRow("other types") << QStringList{ "6 a" } << false;
    QTest::newRow("two rules, pinned rows") << QStringList{ "2 a", "1 d" } << true;
    QTest::newRow("two rules, case-sensitive text first") << QStringList{ "2 d c", "0 a" } << false;
    QTest::newRow("three rules") << QStringList{ "4 a", "2 d c", "3 d" } << false;
    QTest::newRow("two rules, integers and dates with blanks, descending")
        << QStringList{ "0 d", "4 d" } << false;
    QTest::newRow("two rules, dates then integers, pinned rows") << QStringList{ "4 a", "0 d" } << true;
    QTest::newRow("two rules, integers then every kind") << QStringList{ "0 a", "3 d" } << false;
    QTest::newRow("three rules, fallback and pinned rows") << QStringList{ "6 d", "3 a", "5 d" } << true;
    QTest::newRow("shared heads, case-sensitive") << QStringList{ "7 a c" } << false;
    QTest::newRow("shared heads, case-insensitive, descending") << QStringList{ "7 d" } << false;
    QTest::newRow("shared heads, locale-aware") << QStringList{ "7 a l" } << false;
    QTest::newRow("other scripts, case-sensitive, descending") << QStringList{ "8 d c" } << false;
    QTest::newRow("other scripts, case-insensitive, pinned rows") << QStringList{ "8 a" } << true;
    QTest::newRow("other scripts, locale-aware, descending") << QStringList{ "8 d l" } << false;
    QTest::newRow("two rules, shared heads then other scripts") << QStringList{ "7 a", "8 d c" } << false;
    QTest::newRow("text, locale-aware, German") << QStringList{ "de", "2 a l" } << false;
    QTest::newRow("shared heads, locale-aware, German, descending") << QStringList{ "de", "7 d l" } << false;
    QTest::newRow("other scripts, locale-aware, German") << QStringList{ "de", "8 a l" } << true;
    QTest::newRow("two rules, German, other scripts then integers") << QStringList{ "de", "8 a l", "0 d" } << false;
}

// The order the sort gives against the order the record comparison itself
// gives, over rows of every kind.
void tst_GridSorting::sortMatchesComparisonOrder()
{
    QFETCH(QStringList, rules);
    QFETCH(bool, pinned);
    const quint32 seed = zarvelTestSeed(20261214u);
    const int n = 100000;
    // Made once for all data rows: the models' copies share the values.
    static const std::vector<QVariantList> rows = mixedRows(n, seed);
    VariantTableModel model(MixedColumnCount);
    model.setRows(rows);
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    if (pinned) {
        // The rows are given out of model order and include the last one, and the loop below
        // includes row 0, so neither the order of pinning nor the model order can pass for the
        // sorted order within a zone. All of them must stay below n.
        for (int row : { 17, 99999, 3, 5000 })
            c.setIndexPinnedPosition(model.index(row, 0), Zarvel::AtBeginning);
        for (int row : { 0, 123, 77777 })
            c.setIndexPinnedPosition(model.index(row, 0), Zarvel::AtEnd);
    }
    // A default-constructed QLocale copies the current default. The guard puts it back on every
    // way out, including the early return that a failed QVERIFY or QCOMPARE makes, so a German
    // locale cannot leak into later tests.
    const QLocale before;
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    // Removes the marker as well as testing for it. Left in the list, "de" would reach the loop
    // below, which expects at least a column and an order in each rule.
    if (rules.removeOne(QStringLiteral("de"))) {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Else the rows would only repeat the units' order.
        QVERIFY(QString::localeAwareCompare(QStringLiteral("a"), QStringLiteral("B")) < 0);
    }
    c.beginUpdate();
    for (const QString &r : std::as_const(rules)) {
        // "2 d c" splits into column 2, descending and case-sensitive. The flags are matched as
        // whole parts, so their order after the second part does not matter.
        const QStringList parts = r.split(' ');
        c.setSortOrder(c.getDataBinding(parts.at(0).toInt()), -1,
                       parts.at(1) == "a" ? Zarvel::SortAscending : Zarvel::SortDescending, parts.contains("c"),
                       parts.contains("l"));
    }
    c.endUpdate();

    // The comparison is a strict weak ordering of the values (see above) and
    // the model row breaks every tie, so it orders the rows totally: a list
    // holding every row once whose neighbours are each in order is the one
    // order it gives, checked with n comparisons instead of a reference sort.
    const GridModelRecordsAbstract *records = c.records();
    const QList<QModelIndex> actual = actualRecords(&c);
    QCOMPARE(actual.size(), n);
    std::vector<bool> seen(size_t(n), false);
    for (int i = 0; i < n; ++i) {
        const int row = actual.at(i).row();
        // The range test must come first, because an invalid index has row -1 and would read
        // outside the vector. Together with the size check above, n rows in range without a repeat
        // mean that every row is present.
        QVERIFY2(row >= 0 && row < n && !seen[size_t(row)],
                 qPrintable(QStringLiteral("record %1: row %2").arg(i).arg(row)));
        seen[size_t(row)] = true;
        // Zero is a failure too, since two different rows must never compare equal. In the pinned
        // cases this holds only if the comparison also puts the pinned zones in their places, not
        // just the values.
        if (i > 0 && records->compareIndexies(actual.at(i - 1), actual.at(i)) >= 0)
            QFAIL(qPrintable(QStringLiteral("records %1 and %2: rows %3 and %4 out of order")
                                 .arg(i - 1)
                                 .arg(i)
                                 .arg(actual.at(i - 1).row())
                                 .arg(row)));
    }
    // The refill sorts through the block path of the first pass.
    c.refresh();
    QCOMPARE(actualRecords(&c), actual);
}

void tst_GridSorting::localeAwareSharedHeads_data()
{
    // Texts sharing a head, the tails chosen where a locale's rules join
    // characters across it or weigh it otherwise than its parts.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QStringList>("tails");
    // Czech sorts "ch" as a letter of its own after "h". Head and tail join to "id-ch1", so
    // ordering the tails alone, as if the shared head had no effect, would put this text in the
    // wrong place.
    QTest::newRow("Czech, ch after the head")
        << "cs_CZ" << "id-c" << QStringList{ "h1", "a1", "z1", "i", "h", "", "H2" };
    QTest::newRow("Czech, ch across a separator")
        << "cs_CZ" << "id c" << QStringList{ "h", "a", "z", "H", "i h", "i c" };
    // Several tails differ only in their accents. When accents are weighed from the end of the
    // word, the last difference decides, so a comparison that stops at the first difference gives
    // another order.
    QTest::newRow("Canadian French, accents counted from the end")
        << "fr_CA" << "ref " << QStringList{ QString::fromUtf8("c\xc3\xb4te"), QString::fromUtf8("cot\xc3\xa9"), "cote",
                                             QString::fromUtf8("c\xc3\xb4t\xc3\xa9"), "cotes", "COTE",
                                             QString::fromUtf8("cote\xcc\x81") };
    QTest::newRow("German, umlauts after the head")
        << "de_DE" << "Kunde " << QStringList{ QString::fromUtf8("\xc3\x84pfel"), "Apfel", "apfel", "Zebra",
                                               QString::fromUtf8("\xc3\x96l"), "ol", "0123",
                                               QString::fromUtf8("\xc3\x9f"), "ss" };
    QTest::newRow("German, ASCII tails")
        << "de_DE" << "Customer account " << QStringList{ "0123", "0124", "a", "A", "b-1", "" };
    QTest::newRow("Catalan, l.l after a separator")
        << "ca_ES" << "carrer/"
        << QStringList{ QString::fromUtf8("col\xc2\xb7lecci\xc3\xb3"), "coll", "colla", "colm", "l" };
    QTest::newRow("Japanese, a length mark after a separator")
        << "ja_JP" << QString::fromUtf8("\xe5\x90\x8d/")
        << QStringList{ QString::fromUtf8("\xe3\x82\xab\xe3\x83\xbc"), QString::fromUtf8("\xe3\x82\xab\xe3\x82\xa2"),
                        QString::fromUtf8("\xe3\x83\xbc"), QString::fromUtf8("\xe3\x82\xa2"), "a" };
    // An empty tail leaves the bare head, and a tail that collation ignores may compare equal to
    // it. Such texts must then stay in model order.
    QTest::newRow("Swedish, ignorable and empty tails")
        << "sv_SE" << "x/" << QStringList{ QString::fromUtf8("\xc3\xa5"), QString::fromUtf8("\xc3\xa4"),
                                           QString::fromUtf8("\xc3\xb6"), "z", "aa", "", QString(QChar(0)) };
}

// A locale-aware sort of texts that share a head gives the order of
// QString::localeAwareCompare() (ties by model row), both ways.
void tst_GridSorting::localeAwareSharedHeads()
{
    QFETCH(QString, locale);
    QFETCH(QString, head);
    QFETCH(QStringList, tails);
    const QLocale before;
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(locale));
    std::mt19937 rng(zarvelTestSeed(20261218u));
    const int n = 3000;
    std::vector<QVariantList> rows;
    QStringList texts;
    for (int i = 0; i < n; ++i) {
        // The list runs parallel to the model, so texts.at(row) is the text of that model row.
        // With 5 to 9 tails for 3000 rows each text occurs hundreds of times, which tests the
        // order of ties thoroughly.
        texts << head + tails.at(std::uniform_int_distribution<int>(0, int(tails.size()) - 1)(rng));
        rows.push_back(QVariantList{ texts.last() });
    }
    VariantTableModel model(1);
    model.setRows(rows);
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    for (const Zarvel::SortOrder order : { Zarvel::SortAscending, Zarvel::SortDescending }) {
        std::vector<int> expected(static_cast<size_t>(n));
        std::iota(expected.begin(), expected.end(), 0);
        // Starting from rising row numbers, the stable sort leaves equal texts in model order.
        // Descending flips the test instead of reversing the finished list, because a reversal
        // would also turn the ties round.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            const int k = QString::localeAwareCompare(texts.at(a), texts.at(b));
            return order == Zarvel::SortAscending ? k < 0 : k > 0;
        });
        // The second pass changes the order of the rule already set on the same controller, so a
        // switch from ascending to descending is covered as well as a first sort.
        c.setSortOrder(c.getDataBinding(0), -1, order, false, true);
        const QList<QModelIndex> actual = actualRecords(&c);
        QCOMPARE(actual.size(), n);
        for (int i = 0; i < n; ++i) {
            // Compares rows and not texts, so equal texts in the wrong order are caught too.
            if (actual.at(i).row() != expected[size_t(i)])
                QFAIL(qPrintable(QStringLiteral("%1 at %2: %3, expected %4")
                                     .arg(order == Zarvel::SortAscending ? "ascending" : "descending")
                                     .arg(i)
                                     .arg(texts.at(actual.at(i).row()), texts.at(expected[size_t(i)]))));
        }
    }
}

// Presorted, reversed, constant and organ-pipe input are the classic shapes that drive a simple
// quicksort to quadratic time or deep recursion. Each must still give the reference order.
void tst_GridSorting::adversarialOrders_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::newRow("ascending") << "ascending";
    QTest::newRow("descending") << "descending";
    QTest::newRow("all equal") << "equal";
    QTest::newRow("organ pipe") << "pipe";
    QTest::newRow("all NaN or blank") << "nan";
}

void tst_GridSorting::adversarialOrders()
{
    QFETCH(QString, pattern);
    const int n = 20000;
    std::vector<QVariantList> rows;
    for (int i = 0; i < n; ++i) {
        QVariant v;
        // The pipe pattern rises from 0 to 10000 at the middle row and falls back to 1, so each
        // value from 1 to 9999 occurs twice, far apart. The last branch takes any other name and
        // leaves only two classes of key, blank and NaN.
        if (pattern == "ascending")
            v = i;
        else if (pattern == "descending")
            v = n - i;
        else if (pattern == "equal")
            v = 7;
        else if (pattern == "pipe")
            v = i < n / 2 ? i : n - i;
        else
            v = i % 3 == 0 ? QVariant() : QVariant(NaN);
        rows.push_back({ v, i });
    }
    VariantTableModel model(2);
    model.setRows(std::move(rows));
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    // Descending order makes the ascending pattern arrive fully reversed, and the descending one
    // already sorted.
    c.setSortOrder(c.getDataBinding(0), -1, Zarvel::SortDescending);
    QCOMPARE(actualRecords(&c), expectedRecords(&c));
}

void tst_GridSorting::treeSortsThroughAncestors()
{
    QStandardItemModel model;
    std::mt19937 rng(5);
    // Ten values for 30 top-level rows force ties among siblings at each level.
    std::uniform_int_distribution<int> value(0, 9);
    for (int r = 0; r < 30; ++r) {
        auto *top = new QStandardItem;
        top->setData(value(rng), Qt::DisplayRole);
        for (int c = 0; c < 6; ++c) {
            auto *child = new QStandardItem;
            child->setData(value(rng), Qt::DisplayRole);
            for (int g = 0; g < 3; ++g) {
                auto *grand = new QStandardItem;
                // Grandchildren under even top rows are all NaN, so they tie with each other and
                // must stay in model order. Under odd rows they are numbers.
                grand->setData(r % 2 ? QVariant(value(rng)) : QVariant(NaN), Qt::DisplayRole);
                // appendRow() passes ownership to the parent item and finally to the model, so
                // nothing here is deleted by hand.
                child->appendRow(grand);
            }
            top->appendRow(child);
        }
        model.appendRow(top);
    }
    GridModelController c(new FakeGridView(nullptr, true));
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    // Expands the even top rows and one child in each: 0, 2 or 4, by r % 6. Expanded and collapsed
    // branches thus stand side by side.
    for (int r = 0; r < 30; r += 2) {
        c.expand(model.index(r, 0));
        c.expand(model.index(r % 6, 0, model.index(r, 0)));
    }
    // Row 3 is odd and was left alone by the loop above, so this expands a child whose parent was
    // not expanded.
    c.expand(model.index(1, 0, model.index(3, 0)));
    for (Zarvel::SortOrder order : { Zarvel::SortAscending, Zarvel::SortDescending }) {
        c.setSortOrder(c.getDataBinding(0), -1, order);
        QCOMPARE(actualRecords(&c), expectedRecords(&c));
    }
    // With the rules gone, the records left over from the descending sort must match the reference
    // again.
    c.clearSorting();
    QCOMPARE(actualRecords(&c), expectedRecords(&c));
}

void tst_GridSorting::groupRulesOrderTopLevelOnly()
{
    IntTreeModel model;
    for (int r = 0; r < 5; ++r) {
        IntTreeModel::Node *top = IntTreeModel::add(model.root(), r % 3);
        // The order 3, 1, 2 is neither rising nor falling, so a sort reaching the children either
        // way would show: ascending would put 1 first, descending would put 2 second.
        for (int v : { 3, 1, 2 })
            IntTreeModel::add(top, v);
    }
    GridModelController c(new FakeGridView(nullptr, true));
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    for (int r = 0; r < 5; ++r)
        c.expand(model.index(r, 0));
    c.setGroupOrder(c.getDataBinding(0), -1, Zarvel::SortDescending);
    const QList<QModelIndex> records = actualRecords(&c);
    QCOMPARE(records, expectedRecords(&c));
    // Children keep model order under their parent: the group rule does not reach them.
    QCOMPARE(records.at(1).data().toInt(), 3);
    QCOMPARE(records.at(2).data().toInt(), 1);
    // The top values are 0, 1, 2, 0, 1. Descending puts the only 2 first, and its children fill
    // records 1 and 2.
    QCOMPARE(records.at(0).data().toInt(), 2);
    // The column has only a group rule, yet asking for its sort order returns the order of that
    // rule.
    QCOMPARE(c.getSortOrder(c.getDataBinding(0)), Zarvel::SortDescending);
}

void tst_GridSorting::pinnedRowsKeepTheirZones()
{
    VariantTableModel model(2);
    // Any seed must do.
    const int seed = int(zarvelTestSeed(424242u) % 1000000u);
    model.setRows(randomRows(300, seed, false));
    // The two rows pinned at the end tie on the first rule and differ on the
    // second, against their model order: only both rules order them right.
    model.setData(model.index(20, 0), 5);
    model.setData(model.index(20, 1), 1.0);
    model.setData(model.index(30, 0), 5);
    model.setData(model.index(30, 1), 2.0);
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser cBindings(c);
    c.setModel(&model);
    c.setSortOrder(c.getDataBinding(0), -1, Zarvel::SortAscending);
    // Persistent, so the test follows the rows across the move below as the
    // controller must.
    const QPersistentModelIndex b1 = model.index(10, 0);
    const QPersistentModelIndex e1 = model.index(20, 0);
    const QPersistentModelIndex e2 = model.index(30, 0);
    c.setIndexPinnedPosition(b1, Zarvel::AtBeginning);
    c.setIndexPinnedPosition(e1, Zarvel::AtEnd);
    c.setIndexPinnedPosition(e2, Zarvel::AtEnd);
    // Pinning the same row again must change nothing. A second entry for it would make the list
    // differ from the expected one below.
    c.setIndexPinnedPosition(e2, Zarvel::AtEnd);
    QCOMPARE(c.indexPinnedPosition(e2), Zarvel::AtEnd);

    // The rows pinned at the end keep the order all rules give them, taken
    // from the full reference order.
    auto check = [&] {
        // The reference is taken anew on each call and the persistent indexes are read at that
        // moment, so the same check works after each change of rules, data or row positions.
        const QList<QModelIndex> all = expectedRecords(&c);
        QList<QModelIndex> middle;
        QList<QModelIndex> ends;
        for (const QModelIndex &i : all) {
            if (i == QModelIndex(e1) || i == QModelIndex(e2))
                ends.append(i);
            else if (i != QModelIndex(b1))
                middle.append(i);
        }
        return QList<QModelIndex>{ QModelIndex(b1) } + middle + ends;
    };
    QCOMPARE(actualRecords(&c), check());
    // Only the first rule is set so far and both rows hold 5, so model order decides and row 30
    // comes last.
    QCOMPARE(actualRecords(&c).last(), QModelIndex(e2));
    c.setSortOrder(c.getDataBinding(1), -1, Zarvel::SortDescending);
    QCOMPARE(actualRecords(&c), check());
    // The second rule now breaks the tie. Descending puts 2.0 before 1.0, which turns the two rows
    // round.
    QCOMPARE(actualRecords(&c).last(), QModelIndex(e1));
    // The first rule decides against the second one.
    model.setData(model.index(20, 0), 9);
    QCOMPARE(actualRecords(&c), check());
    QCOMPARE(actualRecords(&c).last(), QModelIndex(e1));
    // Now 9 stands against 10 under the ascending first rule, so the ends swap once more without
    // any change of rules.
    model.setData(model.index(30, 0), 10);
    QCOMPARE(actualRecords(&c), check());
    QCOMPARE(actualRecords(&c).last(), QModelIndex(e2));
    // 99 is above the 0 to 20 of the random data, so this unpinned row must move to the end of the
    // middle part but stay before the rows pinned at the end.
    model.setData(model.index(40, 0), 99);
    // Moving rows 50 to 52 to the front shifts the pinned rows from 10, 20 and 30 to 13, 23 and
    // 33. Pins remembered by plain row number would now mark the wrong rows.
    model.moveRows(QModelIndex(), 50, 3, QModelIndex(), 0);
    QCOMPARE(actualRecords(&c), check());

    c.setIndexPinnedPosition(b1, Zarvel::AtNone);
    QCOMPARE(c.indexPinnedPosition(b1), Zarvel::AtNone);
    QList<QModelIndex> unpinned = expectedRecords(&c);
    unpinned.removeOne(QModelIndex(e1));
    unpinned.removeOne(QModelIndex(e2));
    // The row no longer pinned must be back at its sorted place among the others. Only the first
    // 298 records are compared, since the two rows still pinned follow them.
    QCOMPARE(actualRecords(&c).mid(0, unpinned.size()), unpinned);
}

void tst_GridSorting::ruleContainer()
{
    GridSortColumnRules rules;
    // Made-up addresses serve as keys. They are only compared and never dereferenced here, which
    // works as long as the container treats bindings as plain identities.
    auto *a = reinterpret_cast<GridModelDataBinding *>(0x10);
    auto *b = reinterpret_cast<GridModelDataBinding *>(0x20);
    auto *g = reinterpret_cast<GridModelDataBinding *>(0x30);
    rules.setSortRule(a, -1, Zarvel::SortAscending, false, false);
    rules.setSortRule(b, -1, Zarvel::SortAscending, false, false);
    // Setting a rule for a column that already has one, with index -1, replaces its order and
    // flags but keeps its place. Column a stays first and is not appended again.
    rules.setSortRule(a, -1, Zarvel::SortDescending, true, false);
    QCOMPARE(rules.sortRule(0)->dataBinding, a);
    QCOMPARE(rules.sortRule(0)->order, Zarvel::SortDescending);
    QVERIFY(rules.sortRule(0)->caseSensitivity);
    // An explicit index moves an existing rule: the list changes from a, b to b, a and does not
    // grow.
    rules.setSortRule(a, 1, Zarvel::SortAscending, false, false);
    QCOMPARE(rules.sortRule(1)->dataBinding, a);
    rules.setGroupRule(g, -1, Zarvel::SortDescending, false, false);
    // The count covers group and sort rules together, and rule() numbers the group rules first: g
    // is 0, b is 1 and a is 2.
    QCOMPARE(rules.count(), 3);
    QCOMPARE(rules.rule(0).dataBinding, g);
    QCOMPARE(rules.rule(2).dataBinding, a);
    rules.setSortRule(g, -1, Zarvel::SortNone, false, false);
    // Taking the sort order off a grouped column does not remove the group rule. It falls back
    // from descending to ascending, since groups still need an order.
    QCOMPARE(rules.groupRuleByColumn(g)->order, Zarvel::SortAscending);
    rules.setSortRule(b, -1, Zarvel::SortNone, false, false);
    QVERIFY(!rules.sortRuleByColumn(b));
    // An index outside the range gives a null pointer at either end, so callers can test the
    // result instead of the index.
    QVERIFY(!rules.sortRule(-1));
    QVERIFY(!rules.sortRule(rules.sortRulesCount()));
    // An index past the end appends instead of writing out of bounds.
    rules.setSortRule(b, 9, Zarvel::SortAscending, false, false);
    // Only a was left after b was removed, so index 9 lies past the end and b becomes the second
    // and last sort rule.
    QCOMPARE(rules.sortRule(rules.sortRulesCount() - 1)->dataBinding, b);
    rules.clear();
    QCOMPARE(rules.count(), 0);
}

// Supplies main(), which creates the application object and runs the test class. The moc file has
// to be included below because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(tst_GridSorting)
#include "tst_gridsorting.moc"
