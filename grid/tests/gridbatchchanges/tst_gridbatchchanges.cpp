// SPDX-License-Identifier: MIT
#include "fakegridview.h"
#include "recordcheck.h"
#include "reference.h"
#include "testmodels.h"

#include <gridmodelrecords.h>
#include <gridpersistentrow.h>
#include <gridsortcolumnrules.h>

#include <QtTest/qtest.h>

#include <random>

namespace
{
using Rows = std::vector<QVariantList>;

// Columns of the test trees: a name the rules never read, then a value.
QVariantList row(const char *name, const QVariant &value)
{
    return { QString::fromLatin1(name), value };
}

// A(1), B(2) -> B0, B1, C(3) -> C0 -> C00, D(4), E(5)
void buildLetters(VariantTreeModel::Node *root)
{
    // The values rise in model order at each level, such as 1 to 5 at the top and 20, 21 under B,
    // so an ascending sort on column 1 keeps the model order and a descending one reverses every
    // level. Tests can therefore state their expected lists by hand.
    VariantTreeModel::add(root, row("A", 1));
    auto *b = VariantTreeModel::add(root, row("B", 2));
    VariantTreeModel::add(b, row("B0", 20));
    VariantTreeModel::add(b, row("B1", 21));
    auto *c = VariantTreeModel::add(root, row("C", 3));
    auto *c0 = VariantTreeModel::add(c, row("C0", 30));
    VariantTreeModel::add(c0, row("C00", 300));
    VariantTreeModel::add(root, row("D", 4));
    VariantTreeModel::add(root, row("E", 5));
}

QStringList names(const QList<QModelIndex> &records)
{
    // Column 0 holds the name, and the order of the records is kept, so comparing two such lists
    // checks both which rows are listed and where.
    QStringList out;
    for (const QModelIndex &i : records)
        out.append(i.siblingAtColumn(0).data().toString());
    return out;
}

QStringList actualNames(const GridModelController &c)
{
    return names(actualRecords(&c));
}

// Every record is found again by the binary searches.
bool searchesFindEveryRecord(GridModelController &c, QString *failure)
{
    // Goes from record number to model index and back, and the two numbers must agree. A list can
    // look right by name and still fail here, when a search assumes another order than the one the
    // records are in. Only the first mismatch is reported, and failure is left untouched on
    // success.
    for (int i = 0; i < c.getRecordCount(); ++i) {
        const QModelIndex index = c.records()->getModelIndex(i, 0);
        if (c.records()->getItemIndex(index) != i) {
            *failure = QStringLiteral("record %1 (%2) is found at %3")
                           .arg(i)
                           .arg(index.data().toString())
                           .arg(c.records()->getItemIndex(index));
            return false;
        }
    }
    return true;
}

// The fixture of the reproductions: the letters tree under a tree controller.
struct LetterTree
{
    // The tree is filled before the controller gets the model, so the controller starts from the
    // complete letters. The reference reads the same model object, which lets both sides see each
    // later change without copying anything.
    LetterTree()
        : controller(new FakeGridView(nullptr, true))
        , releaser(controller)
    {
        model.resetWith(buildLetters);
        controller.setModel(&model);
        ref.model = &model;
    }
    // The path gives row numbers from the top level down: { 2 } is C, { 2, 0 } is C0 and { 2, 0, 0
    // } is C00. After a move the same path can mean another row, so the tests build paths anew
    // after each change.
    QModelIndex at(std::initializer_list<int> path) const { return model.at(path); }
    GridModelDataBinding *value() { return controller.getDataBinding(1); }
    // Expands in the controller and notes the row and each ancestor as expanded in the reference,
    // because opening a deep row is expected to open the way to it: expanding C0 also lists the
    // rows of C. Call this rather than controller.expand() wherever expected() is compared later.
    void expand(const QModelIndex &index)
    {
        controller.expand(index);
        for (QModelIndex i = index; i.isValid(); i = i.parent()) {
            Reference::put(ref.expanded, i);
            Reference::put(ref.everExpanded, i);
        }
    }
    // Dropping the row from both lists before adding it keeps it in one list at most, and makes
    // AtNone a plain unpin. Ancestors are not noted in everExpanded here, which does no harm to
    // expected(), since records() reads only the expanded and pinned lists.
    void pin(const QModelIndex &index, Zarvel::ItemPosition position)
    {
        controller.setIndexPinnedPosition(index, position);
        Reference::drop(ref.pinnedBegin, index);
        Reference::drop(ref.pinnedEnd, index);
        if (position == Zarvel::AtBeginning)
            ref.pinnedBegin.append(QPersistentModelIndex(index));
        else if (position == Zarvel::AtEnd)
            ref.pinnedEnd.append(QPersistentModelIndex(index));
    }
    QStringList expected() const { return names(ref.records()); }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // reference with its persistent indexes, the releaser and the controller are gone before the
    // model they were set up on.
    VariantTreeModel model{ 2 };
    GridModelController controller;
    ColumnBindingsReleaser releaser;
    Reference ref;
};

// --- the randomised probe -------------------------------------------------

class Probe
{
public:
    // All random choices, from the first rows on, draw from the one generator seeded here, so a
    // seed fixes the whole run. Adding, removing or reordering a draw anywhere in the class gives
    // each seed a different sequence.
    Probe(bool tree, quint32 seed)
        : m_tree(tree)
        , m_rng(seed)
        , m_controller(new FakeGridView(nullptr, tree))
        , m_releaser(m_controller)
    {
        if (tree) {
            // A tree is checked against Reference::records(), a table against the sorting proxy,
            // which is why only the table branch connects m_proxy.
            m_treeModel.resetWith([this](VariantTreeModel::Node *root) { buildRandom(root, 0); });
            m_model = &m_treeModel;
        } else {
            Rows rows;
            for (int i = pick(4, 14); i > 0; --i)
                rows.push_back(randomRow());
            m_tableModel.setRows(rows);
            m_model = &m_tableModel;
            m_proxy.setSourceModel(&m_tableModel);
        }
        m_controller.setModel(const_cast<QAbstractItemModel *>(m_model));
        m_ref.model = m_model;
    }

    // Runs the steps, checking after each pass; false with the reason on the
    // first difference.
    bool run(int steps, QString *failure)
    {
        // About one step in four wraps two to five operations in a batch, the others run a single
        // operation. The check comes after endUpdate(), since inside the batch the records may
        // still be in their old order.
        for (int step = 0; step < steps; ++step) {
            // The log restarts with each step, so a failure message lists the operations of the
            // failing step alone. The earlier ones are found by replaying the seed.
            m_log.clear();
            if (pick(0, 3) == 0) {
                m_controller.beginUpdate();
                m_log.append("batch{");
                for (int n = pick(2, 5); n > 0; --n) {
                    operate();
                    trace();
                }
                m_log.append("}");
                m_controller.endUpdate();
            } else {
                operate();
            }
            trace();
            if (!check(failure)) {
                *failure = QStringLiteral("step %1 [%2]: %3").arg(step).arg(m_log.join(' '), *failure);
                return false;
            }
        }
        return true;
    }

private:
    // Both ends are included, and lo must not exceed hi, so callers make sure there is something
    // to pick from. The standard leaves the algorithm of this distribution to the library, so a
    // seed may give another sequence with another standard library.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    QVariant randomValue(int column)
    {
        // Pairs such as "a" and "A" tie under a rule that ignores case and differ under one that
        // does not, so both settings of caseSensitive get exercised. The few distinct values in
        // columns 0 to 2 also make ties and groups of several rows common.
        static const char *const texts[] = { "a", "A", "b", "B", "c" };
        switch (column) {
        case 0:
            return QString::fromLatin1(texts[pick(0, 4)]);
        case 1:
            // Numbers of several kinds that compare alike whichever comes first.
            switch (pick(0, 2)) {
            case 0:
                return pick(0, 3);
            case 1:
                return qlonglong(pick(0, 3));
            default:
                return uint(pick(0, 3));
            }
        case 2:
            return pick(0, 2);
        default:
            // Gives n001, n002 and so on. The counter is not set back by a reset, so a name is
            // never used twice in one run, and a name in the log points to one row.
            return QStringLiteral("n%1").arg(++m_names, 3, 10, QLatin1Char('0'));
        }
    }
    QVariantList randomRow()
    {
        QVariantList values;
        for (int c = 0; c < Columns; ++c)
            values.append(randomValue(c));
        return values;
    }
    void buildRandom(VariantTreeModel::Node *parent, int depth)
    {
        // The top level gets three to seven rows and each lower level up to three. About two rows
        // in three above the third level go on to fill children, possibly with none. The start is
        // at most three levels deep, though later inserts and moves can go deeper.
        const int n = depth == 0 ? pick(3, 7) : pick(0, 3);
        for (int i = 0; i < n; ++i) {
            auto *child = VariantTreeModel::add(parent, randomRow());
            if (depth < 2 && pick(0, 2) != 0)
                buildRandom(child, depth + 1);
        }
    }

    // Lists each parent before its children. The model is walked rather than the controller's
    // records, so rows under collapsed parents can be chosen too.
    void allRows(const QModelIndex &parent, QList<QModelIndex> &out) const
    {
        for (int r = 0; r < m_model->rowCount(parent); ++r) {
            const QModelIndex i = m_model->index(r, 0, parent);
            out.append(i);
            if (m_tree)
                allRows(i, out);
        }
    }
    // With allowRoot the invalid index joins the candidates and stands for the top level. Without
    // it, an invalid result means the model is empty, and callers return early. The list is tested
    // before picking because a range from 0 to -1 is not allowed.
    QModelIndex randomRow(bool allowRoot)
    {
        QList<QModelIndex> rows;
        allRows(QModelIndex(), rows);
        if (allowRoot)
            rows.append(QModelIndex());
        return rows.isEmpty() ? QModelIndex() : rows.at(pick(0, int(rows.size()) - 1));
    }
    // Reads column 3, which edit() never changes, so a row keeps its name through moves, edits and
    // layout changes.
    static QString nameOf(const QModelIndex &i)
    {
        return i.isValid() ? i.siblingAtColumn(3).data().toString() : QStringLiteral("root");
    }

    void setRules()
    {
        // Taking columns from a shuffled list means no column gets two rules. The loop also stops
        // when the columns run out: with two groups and three sorts drawn, four rules are set, two
        // of each kind.
        QList<int> columns = { 0, 1, 2, 3 };
        std::shuffle(columns.begin(), columns.end(), m_rng);
        const int groups = pick(0, 3) == 0 ? 0 : pick(1, 2);
        const int sorts = pick(0, 3);
        m_ref.groupRules.clear();
        m_ref.sortRules.clear();
        // The batch joins clearing and setting into one change, and may itself lie inside the
        // batch that run() opened.
        m_controller.beginUpdate();
        m_controller.clearGrouping();
        m_controller.clearSorting();
        QStringList said;
        for (int k = 0; k < groups + sorts && k < columns.size(); ++k) {
            ReferenceRule rule{ columns.at(k), pick(0, 1) == 1, pick(0, 1) == 1 };
            const Zarvel::SortOrder order = rule.descending ? Zarvel::SortDescending : Zarvel::SortAscending;
            GridModelDataBinding *b = m_controller.getDataBinding(rule.column);
            if (k < groups) {
                // The reference appends each rule in the order of these calls, so the test relies
                // on position -1 putting a rule after those already set.
                m_controller.setGroupOrder(b, -1, order, rule.caseSensitive);
                m_ref.groupRules.append(rule);
            } else {
                m_controller.setSortOrder(b, -1, order, rule.caseSensitive);
                m_ref.sortRules.append(rule);
            }
            said.append(QStringLiteral("%1%2%3%4")
                            .arg(k < groups ? "g" : "s")
                            .arg(rule.column)
                            .arg(rule.descending ? "-" : "+")
                            .arg(rule.caseSensitive ? "c" : ""));
        }
        m_controller.endUpdate();
        m_log.append("rules(" + said.join(',') + ")");
    }

    void expand()
    {
        const QModelIndex i = randomRow(false);
        if (!i.isValid())
            return;
        m_log.append("expand(" + nameOf(i) + ")");
        m_controller.expand(i);
        // The ancestors are noted as expanded whatever the row is, but the row itself only when it
        // has children. Expanding a leaf thus opens the way to it and leaves no expanded entry for
        // the leaf.
        for (QModelIndex a = i.parent(); a.isValid(); a = a.parent()) {
            Reference::put(m_ref.expanded, a);
            Reference::put(m_ref.everExpanded, a);
        }
        if (m_model->hasChildren(i)) {
            Reference::put(m_ref.expanded, i);
            Reference::put(m_ref.everExpanded, i);
        }
    }
    void collapse()
    {
        const QModelIndex i = randomRow(false);
        if (!i.isValid())
            return;
        m_log.append("collapse(" + nameOf(i) + ")");
        m_controller.collapse(i);
        // The row stays in everExpanded on purpose: check() goes through that list and so also
        // verifies that a collapsed row is reported as closed.
        Reference::drop(m_ref.expanded, i);
    }
    void insert()
    {
        const QModelIndex parent = m_tree ? randomRow(true) : QModelIndex();
        // The upper end is the row count itself, so a position after the last row can be drawn,
        // and an empty parent gets its rows at 0. The reference needs no update, because its
        // persistent indexes follow the rows that shift.
        const int at = pick(0, m_model->rowCount(parent));
        Rows rows;
        for (int n = pick(1, 2); n > 0; --n)
            rows.push_back(randomRow());
        m_log.append(QStringLiteral("insert(%1,%2,%3)").arg(nameOf(parent)).arg(at).arg(rows.size()));
        if (m_tree)
            m_treeModel.insertAt(parent, at, rows);
        else
            m_tableModel.insertRowsAt(at, rows);
    }
    void remove()
    {
        const QModelIndex parent = m_tree ? randomRow(true) : QModelIndex();
        const int count = m_model->rowCount(parent);
        if (count == 0)
            return;
        const int first = pick(0, count - 1);
        // Limits the range to the rows that exist: with three rows and first at 2, one row is
        // removed even when two were drawn. Persistent indexes of removed rows turn invalid, and
        // the reference skips those.
        const int n = qMin(pick(1, 2), count - first);
        m_log.append(QStringLiteral("remove(%1,%2,%3)").arg(nameOf(parent)).arg(first).arg(n));
        const_cast<QAbstractItemModel *>(m_model)->removeRows(first, n, parent);
    }
    void move()
    {
        const QModelIndex source = m_tree ? randomRow(true) : QModelIndex();
        const int count = m_model->rowCount(source);
        if (count == 0)
            return;
        const int first = pick(0, count - 1);
        const int n = qMin(pick(1, 2), count - first);
        const QModelIndex destination = m_tree ? randomRow(true) : QModelIndex();
        // Rows cannot move into themselves. Climbing from the destination to the top finds whether
        // it is one of the moved rows or lies anywhere below one, and the operation is then
        // dropped.
        for (QModelIndex a = destination; a.isValid(); a = a.parent()) {
            if (a.parent() == source && a.row() >= first && a.row() < first + n)
                return;
        }
        const int to = pick(0, m_model->rowCount(destination));
        // Within one parent, a target from first to first + n leaves the rows where they are, and
        // Qt's move protocol refuses it. With first 1 and n 2, targets 1, 2 and 3 are skipped,
        // while 0 and 4 are real moves.
        if (source == destination && to >= first && to <= first + n)
            return;
        m_log.append(QStringLiteral("move(%1,%2,%3->%4,%5)")
                         .arg(nameOf(source))
                         .arg(first)
                         .arg(n)
                         .arg(nameOf(destination))
                         .arg(to));
        // Taken before the move, so that the moved rows can still be recognised at their new
        // place.
        QList<QPersistentModelIndex> moved;
        for (int r = first; r < first + n; ++r)
            moved.append(QPersistentModelIndex(m_model->index(r, 0, source)));
        // Must be worked out before moveRows(), since destination is a plain index and may be out
        // of date once the model has changed.
        const bool kept = !destination.isValid() || Reference::holds(m_ref.everExpanded, destination);
        if (!const_cast<QAbstractItemModel *>(m_model)->moveRows(source, first, n, destination, to))
            return;
        if (!kept) {
            // Rows moved under a parent the controller keeps nothing for
            // forget what was expanded inside them.
            const auto inside = [&moved](const QPersistentModelIndex &p) {
                // The climb starts at the entry itself, so this matches a moved row as well as
                // anything below it. It runs after the move and compares persistent indexes, which
                // have followed the rows.
                for (QModelIndex a = p; a.isValid(); a = a.parent()) {
                    if (moved.contains(QPersistentModelIndex(a)))
                        return true;
                }
                return false;
            };
            m_ref.expanded.removeIf(inside);
            m_ref.everExpanded.removeIf(inside);
        }
        // The pinned rows are listed again, which gives their ancestors nodes.
        for (const QList<QPersistentModelIndex> *pins : { &m_ref.pinnedBegin, &m_ref.pinnedEnd }) {
            // This has to come after the removal above. A pinned row inside the moved rows brings
            // its ancestors back into everExpanded but not into expanded, so check() then wants
            // the controller to report them as closed.
            for (const QPersistentModelIndex &p : *pins)
                keepAncestors(p);
        }
    }
    // Pinned rows that were removed leave invalid entries in the lists, hence the early return.
    // Only the ancestors are noted, not the row itself.
    void keepAncestors(const QModelIndex &index)
    {
        if (!index.isValid())
            return;
        for (QModelIndex a = index.parent(); a.isValid(); a = a.parent())
            Reference::put(m_ref.everExpanded, a);
    }
    void edit()
    {
        const QModelIndex i = randomRow(false);
        if (!i.isValid())
            return;
        // Column 3 is left out, because its value is the row's name in logs and messages.
        const int column = pick(0, 2);
        const QVariant value = randomValue(column);
        m_log.append(QStringLiteral("edit(%1,%2,%3)").arg(nameOf(i)).arg(column).arg(value.toString()));
        const_cast<QAbstractItemModel *>(m_model)->setData(i.siblingAtColumn(column), value);
    }
    void layout()
    {
        // The reference is not told about the new order. Its persistent indexes have to follow the
        // rows through the layout change, and ties are broken by the new row numbers when the
        // expected records are next worked out.
        m_log.append("layout");
        if (m_tree)
            m_treeModel.reverseChildren(randomRow(true));
        else
            m_tableModel.reverseLayout();
    }
    void reset()
    {
        m_log.append("reset");
        // The expanded and pinned rows are forgotten, but the rules stay, so the controller too is
        // expected to keep its grouping and sorting over a reset.
        m_ref.clearRows();
        if (m_tree) {
            m_treeModel.resetWith([this](VariantTreeModel::Node *root) { buildRandom(root, 0); });
        } else {
            Rows rows;
            for (int i = pick(2, 12); i > 0; --i)
                rows.push_back(randomRow());
            m_tableModel.setRows(rows);
        }
    }
    void pin()
    {
        const QModelIndex i = randomRow(false);
        if (!i.isValid())
            return;
        // The values 0 to 2 cover the three positions, AtNone among them, so this operation also
        // unpins.
        const auto position = Zarvel::ItemPosition(pick(0, 2));
        m_log.append(QStringLiteral("pin(%1,%2)").arg(nameOf(i)).arg(int(position)));
        // A row inside a pinned row already at that position stays as it is.
        const bool ignored = m_model->hasChildren(i) || m_ref.zoneOf(i) == position;
        m_controller.setIndexPinnedPosition(i, position);
        if (ignored)
            return;
        Reference::drop(m_ref.pinnedBegin, i);
        Reference::drop(m_ref.pinnedEnd, i);
        if (position == Zarvel::AtBeginning)
            m_ref.pinnedBegin.append(QPersistentModelIndex(i));
        else if (position == Zarvel::AtEnd)
            m_ref.pinnedEnd.append(QPersistentModelIndex(i));
        if (position != Zarvel::AtNone)
            keepAncestors(i);
    }
    void focus()
    {
        // With no rows shown, row -1 is asked for, since there is no range to pick from. check()
        // does not look at the focus: the operation only varies the state in which later ones run.
        const int rows = m_controller.getGridRowCount();
        m_log.append("focus");
        m_controller.setFocusCell(m_controller.getGridRow(rows > 0 ? pick(0, rows - 1) : -1), 0);
    }
    // GRID_PROBE_TRACE shows the records after every operation of a replay.
    void trace() const
    {
        if (!qEnvironmentVariableIsSet("GRID_PROBE_TRACE"))
            return;
        QStringList records;
        for (const QModelIndex &i : actualRecords(&m_controller))
            records.append(nameOf(i));
        qDebug("%s -> {%s}", qPrintable(m_log.join(' ')), qPrintable(records.join(' ')));
    }
    void operate()
    {
        // A table draws from 0 to 10 and so never reaches expand or collapse, which only make
        // sense for a tree. Repeated labels are weights: in a tree, insert has two chances in
        // fourteen and remove one. A reset is a quarter of case 7, or one in 56.
        switch (pick(0, m_tree ? 13 : 10)) {
        case 0:
            setRules();
            break;
        case 1:
        case 2:
            insert();
            break;
        case 3:
            remove();
            break;
        case 4:
            move();
            break;
        case 5:
        case 6:
            edit();
            break;
        case 7:
            pick(0, 3) == 0 ? reset() : layout();
            break;
        case 8:
        case 9:
            pin();
            break;
        case 10:
            focus();
            break;
        case 11:
        case 12:
            expand();
            break;
        default:
            collapse();
            break;
        }
    }

    QList<QModelIndex> expected()
    {
        if (m_tree)
            return m_ref.records();
        // Qt's proxy orders the table; the pinned rows leave for their zones.
        m_proxy.rules = m_ref.groupRules + m_ref.sortRules;
        // The proxy does not notice that its rules member changed, and sorting again by the same
        // column and order can return without doing anything. Going through column -1 first forces
        // a full sort with the current rules.
        m_proxy.sort(-1);
        m_proxy.sort(0, Qt::AscendingOrder);
        // Indexed by the position's own value, which runs from 0 to 2. Rows are appended in proxy
        // order, so each zone keeps the order of the rules.
        QList<QModelIndex> zones[3];
        for (int r = 0; r < m_proxy.rowCount(); ++r) {
            // The pins and the controller's records refer to the table itself, and an index of the
            // proxy would never equal one of those, so each is mapped back first.
            const QModelIndex i = m_proxy.mapToSource(m_proxy.index(r, 0));
            zones[m_ref.pinnedAt(i)].append(i);
        }
        return zones[Zarvel::AtBeginning] + zones[Zarvel::AtNone] + zones[Zarvel::AtEnd];
    }

    // Compares in order the records, the searches, the sizes of the zones, the expanded state and
    // the groups, and stops at the first difference. The records come first because the later
    // parts count on want being the list actually shown.
    bool check(QString *failure)
    {
        const QList<QModelIndex> want = expected();
        const QList<QModelIndex> got = actualRecords(&m_controller);
        if (want != got) {
            QStringList w;
            QStringList g;
            for (const QModelIndex &i : want)
                w.append(nameOf(i));
            for (const QModelIndex &i : got)
                g.append(nameOf(i));
            *failure = QStringLiteral("records {%1}, expected {%2}").arg(g.join(' '), w.join(' '));
            return false;
        }
        if (!searchesFindEveryRecord(m_controller, failure))
            return false;
        int begin = 0;
        int end = 0;
        for (const QModelIndex &i : want) {
            // Asks for the zone rather than the row's own pin, so rows listed below an expanded
            // pinned row count towards its zone. Each comparison adds 0 or 1.
            const Zarvel::ItemPosition zone = m_ref.zoneOf(i);
            begin += zone == Zarvel::AtBeginning;
            end += zone == Zarvel::AtEnd;
        }
        if (m_controller.getPinnedGridRowAtBeginningCount() != begin
            || m_controller.getPinnedGridRowAtEndCount() != end) {
            *failure = QStringLiteral("pinned counts %1/%2, expected %3/%4")
                           .arg(m_controller.getPinnedGridRowAtBeginningCount())
                           .arg(m_controller.getPinnedGridRowAtEndCount())
                           .arg(begin)
                           .arg(end);
            return false;
        }
        // Going through everExpanded rather than expanded checks both directions: open rows must
        // be reported open and collapsed ones closed. Entries of removed rows are skipped.
        for (const QPersistentModelIndex &p : std::as_const(m_ref.everExpanded)) {
            if (p.isValid() && m_controller.isExpanded(p) != m_ref.isExpanded(p)) {
                *failure = QStringLiteral("%1 expanded: %2").arg(nameOf(p)).arg(m_controller.isExpanded(p));
                return false;
            }
        }
        if (!m_ref.groupRules.isEmpty()) {
            // The zone sizes keep pinned records out of the groups while the numbers still count
            // from the first record. With six records and one pinned at each end, the groups cover
            // records 1 to 4.
            const QList<Reference::Group> groups = m_ref.groups(want, begin, end);
            QList<Reference::Group> actual;
            for (const GridModelGroup &g : m_controller.groups())
                actual.append(Reference::Group{ g.depth, g.firstRecord, g.lastRecord });
            if (groups != actual) {
                *failure = QStringLiteral("%1 groups, expected %2").arg(actual.size()).arg(groups.size());
                // Only the first differing group is spelled out. When one list is merely the start
                // of the other, the message gives just the two counts.
                for (qsizetype k = 0; k < qMin(groups.size(), actual.size()); ++k) {
                    if (!(groups.at(k) == actual.at(k))) {
                        *failure += QStringLiteral("; group %1 is %2:%3-%4, expected %5:%6-%7")
                                        .arg(k)
                                        .arg(actual.at(k).depth)
                                        .arg(actual.at(k).first)
                                        .arg(actual.at(k).last)
                                        .arg(groups.at(k).depth)
                                        .arg(groups.at(k).first)
                                        .arg(groups.at(k).last);
                        break;
                    }
                }
                return false;
            }
        }
        return true;
    }

    static constexpr int Columns = 4;
    bool m_tree;
    std::mt19937 m_rng;
    int m_names = 0;
    // Both models are declared before the proxy, the controller and the reference, and so outlive
    // them on destruction. The one not chosen in the constructor stays unused.
    VariantTreeModel m_treeModel{ Columns };
    VariantTableModel m_tableModel{ Columns };
    RuleProxy m_proxy;
    // Points to the model chosen in the constructor. Reading goes through this const pointer, and
    // the operations that change rows cast the const away.
    const QAbstractItemModel *m_model = nullptr;
    GridModelController m_controller;
    ColumnBindingsReleaser m_releaser;
    Reference m_ref;
    QStringList m_log;
};
} // namespace

// Checks that the controller lists the right records, zones and groups after changes made alone or
// inside a batch. Most fixed cases use the small letters tree and compare with a handwritten list,
// often with the reference as well, while the last test runs random sequences through Probe. Qt
// Test runs a slot whose name ends in _data first and then its partner once for each row added
// there.
class tst_GridBatchChanges : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void moveAfterRuleChangeInBatch();
    void resetPinMoveInBatch();
    void expandAfterExpandToLevelInBatch_data();
    void expandAfterExpandToLevelInBatch();
    void editsAfterRuleChangeInBatch_data();
    void editsAfterRuleChangeInBatch();
    void dataChangeKeepsPinnedDescendant();
    void pinnedRowUnderUnexpandedParent_data();
    void pinnedRowUnderUnexpandedParent();
    void rowsOfPinnedRow();
    void pinnedZoneFollowsAncestorValue();
    void groupStateFollowsGroupingEquality();
    void groupsOfUnsortedRecords();
    void randomisedAgainstReference_data();
    void randomisedAgainstReference();
};

// A move inside a batch that follows a rule change collapses the source and
// the destination by searching records still in the old order.
void tst_GridBatchChanges::moveAfterRuleChangeInBatch()
{
    LetterTree t;
    // Opens C and C0, so both the parent the row leaves and the row that moves are expanded when
    // the batch starts.
    t.expand(t.at({ 2 }));
    t.expand(t.at({ 2, 0 }));
    QCOMPARE(actualNames(t.controller), QStringList({ "A", "B", "C", "C0", "C00", "D", "E" }));

    t.controller.beginUpdate();
    t.controller.setSortOrder(t.value(), 0, Zarvel::SortDescending);
    t.ref.sortRules = { ReferenceRule{ 1, true, false } };
    // C0 goes from C to the front of B. B was never expanded, so C0 and C00 are no longer shown,
    // and C has no rows left to show.
    QVERIFY(t.model.moveRows(t.at({ 2 }), 0, 1, t.at({ 1 }), 0));
    t.controller.endUpdate();

    // The reference and the handwritten list are both compared, so an error shared by the
    // reference and the controller would still show up against the second.
    QCOMPARE(actualNames(t.controller), t.expected());
    QCOMPARE(actualNames(t.controller), QStringList({ "E", "D", "C", "B", "A" }));
    QString failure;
    QVERIFY2(searchesFindEveryRecord(t.controller, &failure), qPrintable(failure));
}

// After a reset in the same batch the root is not listed yet when a pinned
// row's ancestor moves under a parent without a node.
void tst_GridBatchChanges::resetPinMoveInBatch()
{
    LetterTree t;
    t.controller.beginUpdate();
    t.model.resetWith(buildLetters);
    t.pin(t.at({ 2, 0, 0 }), Zarvel::AtBeginning);
    // Moves C0 from C to the front of D, which takes the pinned C00 along: its path changes from {
    // 2, 0, 0 } to { 3, 0, 0 }. D is not expanded, yet C00 must stay pinned and listed.
    QVERIFY(t.model.moveRows(t.at({ 2 }), 0, 1, t.at({ 3 }), 0));
    t.controller.endUpdate();

    QCOMPARE(t.controller.indexPinnedPosition(t.at({ 3, 0, 0 })), Zarvel::AtBeginning);
    QCOMPARE(actualNames(t.controller), t.expected());
    QCOMPARE(actualNames(t.controller), QStringList({ "C00", "A", "B", "C", "D", "E" }));
    QCOMPARE(t.controller.getPinnedGridRowAtBeginningCount(), 1);
}

void tst_GridBatchChanges::expandAfterExpandToLevelInBatch_data()
{
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("batch");
    QTest::newRow("plain") << false << false;
    QTest::newRow("in a batch") << false << true;
    QTest::newRow("after a reset in a batch") << true << true;
}

// A node that expandToLevel opened is open: expanding it again changes
// nothing and says so, whatever the batch held before.
void tst_GridBatchChanges::expandAfterExpandToLevelInBatch()
{
    QFETCH(bool, reset);
    QFETCH(bool, batch);
    LetterTree t;
    if (batch)
        t.controller.beginUpdate();
    if (reset)
        t.model.resetWith(buildLetters);
    // From here on the controller is called directly, so t.ref knows nothing of the opened rows.
    // The end of the test therefore compares with a written list only.
    t.controller.expandToLevel(2, QModelIndex());
    // B and C have children within the two levels; C0 is a level deeper.
    for (const auto &path : { std::initializer_list<int>{ 1 }, std::initializer_list<int>{ 2 } }) {
        const QModelIndex node = t.at(path);
        QVERIFY2(t.controller.isExpanded(node), qPrintable(node.data().toString()));
        QVERIFY2(!t.controller.expand(node), qPrintable(node.data().toString()));
    }
    QVERIFY(!t.controller.isExpanded(t.at({ 2, 0 })));
    // The first call really opens C0 and returns true. The second finds it open and returns false,
    // even though a batch may still be pending.
    QVERIFY(t.controller.expand(t.at({ 2, 0 })));
    QVERIFY(!t.controller.expand(t.at({ 2, 0 })));
    if (batch)
        t.controller.endUpdate();
    QCOMPARE(actualNames(t.controller), QStringList({ "A", "B", "B0", "B1", "C", "C0", "C00", "D", "E" }));
}

void tst_GridBatchChanges::editsAfterRuleChangeInBatch_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("records");
    QTest::newRow("expand") << "expand" << QStringList({ "E", "D", "C", "B", "B1", "B0", "A" });
    QTest::newRow("collapse") << "collapse" << QStringList({ "E", "D", "C", "B", "B1", "B0", "A" });
    // C9 has 99 and C0 has 30, so the descending sort puts C9 first among the rows of C. C00 is
    // missing because C0 itself was not expanded.
    QTest::newRow("insert") << "insert" << QStringList({ "E", "D", "C", "C9", "C0", "B", "B1", "B0", "A" });
    QTest::newRow("restoreLayout") << "restoreLayout"
                                   << QStringList({ "E", "D", "C", "C0", "C00", "B", "B1", "B0", "A" });
}

// Expanding, collapsing and inserting inside the batch of a rule change, as a
// host restoring a layout does, list exactly the rows the rules say.
void tst_GridBatchChanges::editsAfterRuleChangeInBatch()
{
    QFETCH(QString, edit);
    QFETCH(QStringList, records);
    LetterTree t;
    // These two cases need rows that are already listed when the rules change. The other two start
    // fully collapsed and open rows inside the batch.
    if (edit == "collapse" || edit == "insert") {
        t.expand(t.at({ 1 }));
        t.expand(t.at({ 2 }));
    }

    t.controller.beginUpdate();
    t.controller.setSortOrder(t.value(), 0, Zarvel::SortDescending);
    t.ref.sortRules = { ReferenceRule{ 1, true, false } };
    if (edit == "expand") {
        t.expand(t.at({ 1 }));
    } else if (edit == "collapse") {
        t.controller.collapse(t.at({ 2 }));
        Reference::drop(t.ref.expanded, t.at({ 2 }));
    } else if (edit == "insert") {
        t.model.insertAt(t.at({ 2 }), 0, { row("C9", 99) });
    } else {
        t.expand(t.at({ 1 }));
        // Opens C as well as C0, so one call brings both levels into the list.
        t.expand(t.at({ 2, 0 }));
    }
    t.controller.endUpdate();

    QCOMPARE(actualNames(t.controller), t.expected());
    QCOMPARE(actualNames(t.controller), records);
    QString failure;
    QVERIFY2(searchesFindEveryRecord(t.controller, &failure), qPrintable(failure));
}

// A changed value puts the row and its listed rows back at their places; a
// row pinned below it stays listed in its zone.
void tst_GridBatchChanges::dataChangeKeepsPinnedDescendant()
{
    LetterTree t;
    t.controller.setSortOrder(t.value(), 0, Zarvel::SortAscending);
    t.ref.sortRules = { ReferenceRule{ 1, false, false } };
    t.expand(t.at({ 1 }));
    t.pin(t.at({ 1, 1 }), Zarvel::AtEnd);
    QCOMPARE(actualNames(t.controller), QStringList({ "A", "B", "B0", "C", "D", "E", "B1" }));

    // Last before the zone, then changed again: the zone's first row is B's too.
    for (int value : { 9, 10, 0 }) {
        // With 9 and then 10, B sorts after E, so its records B and B0 end right where the zone
        // begins, and the zone's first row, B1, is a child of B too. With 0, B and B0 go to the
        // front while B1 must stay where it is.
        QVERIFY(t.model.setData(t.at({ 1 }).siblingAtColumn(1), value));
        QCOMPARE(actualNames(t.controller), t.expected());
        QCOMPARE(t.controller.getPinnedGridRowAtEndCount(), 1);
    }
    QCOMPARE(actualNames(t.controller), QStringList({ "B", "B0", "A", "C", "D", "E", "B1" }));
}

void tst_GridBatchChanges::pinnedRowUnderUnexpandedParent_data()
{
    QTest::addColumn<bool>("moved");
    QTest::newRow("pinned there") << false;
    QTest::newRow("moved there") << true;
}

// A pinned row shows even under a parent never expanded, before and after
// the parent opens.
void tst_GridBatchChanges::pinnedRowUnderUnexpandedParent()
{
    QFETCH(bool, moved);
    LetterTree t;
    if (moved) {
        // C00 is a leaf: pinned, then moved under B, which has no node.
        t.expand(t.at({ 2, 0 }));
        t.pin(t.at({ 2, 0, 0 }), Zarvel::AtBeginning);
        // Moves C00 from C0 to the end of B, after B0 and B1, so its new path is { 1, 2 }.
        QVERIFY(t.model.moveRows(t.at({ 2, 0 }), 0, 1, t.at({ 1 }), 2));
    } else {
        t.pin(t.at({ 1, 1 }), Zarvel::AtBeginning);
    }
    const QModelIndex pinned = moved ? t.at({ 1, 2 }) : t.at({ 1, 1 });
    QCOMPARE(t.controller.indexPinnedPosition(pinned), Zarvel::AtBeginning);
    QCOMPARE(actualNames(t.controller), t.expected());
    QCOMPARE(t.controller.records()->getItemIndex(pinned), 0);

    // Opening B lists its other rows below it. The pinned one must remain record 0 and must not
    // appear a second time under B.
    t.expand(t.at({ 1 }));
    QCOMPARE(actualNames(t.controller), t.expected());
    QCOMPARE(t.controller.records()->getItemIndex(pinned), 0);
    // Builds the records again, which must give the same list as the step by step changes did.
    t.controller.refresh();
    QCOMPARE(actualNames(t.controller), t.expected());
}

// The rows of an expanded pinned row are listed with it in its zone, whether
// they came before or after it was expanded, and a refill keeps them.
void tst_GridBatchChanges::rowsOfPinnedRow()
{
    LetterTree t;
    t.expand(t.at({ 1 }));
    t.pin(t.at({ 1, 1 }), Zarvel::AtBeginning);
    // B1 is a leaf when it is pinned and gets its children afterwards. It is not expanded, so B10
    // and B11 do not show yet.
    t.model.insertAt(t.at({ 1, 1 }), 0, { row("B10", 7), row("B11", 8) });
    QCOMPARE(actualNames(t.controller), QStringList({ "B1", "A", "B", "B0", "C", "D", "E" }));

    t.expand(t.at({ 1, 1 }));
    QCOMPARE(actualNames(t.controller), t.expected());
    QCOMPARE(actualNames(t.controller), QStringList({ "B1", "B10", "B11", "A", "B", "B0", "C", "D", "E" }));
    t.model.insertAt(t.at({ 1, 1 }), 2, { row("B12", 9) });
    QCOMPARE(actualNames(t.controller), t.expected());
    t.controller.refresh();
    QCOMPARE(actualNames(t.controller), t.expected());
    // The four are B1, B10, B11 and B12: rows listed below a pinned row count as pinned rows of
    // its zone.
    QCOMPARE(t.controller.getPinnedGridRowAtBeginningCount(), 4);

    // Collapsed, the pinned row alone stays; rows inserted then wait.
    t.controller.collapse(t.at({ 1, 1 }));
    Reference::drop(t.ref.expanded, t.at({ 1, 1 }));
    t.model.insertAt(t.at({ 1, 1 }), 0, { row("B13", 1) });
    QCOMPARE(actualNames(t.controller), t.expected());
    QCOMPARE(t.controller.getPinnedGridRowAtBeginningCount(), 1);
}

// The pinned zone is ordered by the rows' ancestors too: a changed ancestor
// value re-sorts it.
void tst_GridBatchChanges::pinnedZoneFollowsAncestorValue()
{
    VariantTreeModel model(2);
    model.resetWith([](VariantTreeModel::Node *root) {
        VariantTreeModel::add(VariantTreeModel::add(root, row("A", 1)), row("A0", 10));
        VariantTreeModel::add(VariantTreeModel::add(root, row("B", 2)), row("B0", 20));
    });
    GridModelController c(new FakeGridView(nullptr, true));
    ColumnBindingsReleaser releaser(c);
    c.setModel(&model);
    c.setSortOrder(c.getDataBinding(1), 0, Zarvel::SortAscending);
    c.setIndexPinnedPosition(model.at({ 0, 0 }), Zarvel::AtBeginning);
    c.setIndexPinnedPosition(model.at({ 1, 0 }), Zarvel::AtBeginning);
    QCOMPARE(actualNames(c), QStringList({ "A0", "B0", "A", "B" }));

    // A goes from 1 to 9 and now sorts after B with 2. The zone must turn around to B0, A0
    // although their own values, 20 and 10, say the opposite, because rows of different parents
    // are ordered by those parents first.
    QVERIFY(model.setData(model.at({ 0 }).siblingAtColumn(1), 9));
    QCOMPARE(actualNames(c), QStringList({ "B0", "A0", "B", "A" }));
    QString failure;
    QVERIFY2(searchesFindEveryRecord(c, &failure), qPrintable(failure));
    // Looks the row up by its model index, which must lead to its new place at the front of the
    // zone.
    const GridRow b0 = c.getGridRowByModelIndex(model.at({ 1, 0 }));
    QVERIFY(b0.isValid());
    QCOMPARE(b0.record(), 0);
}

// An expanded group stays expanded when its first value changes kind but
// still groups with the others.
void tst_GridBatchChanges::groupStateFollowsGroupingEquality()
{
    VariantTableModel model(2);
    model.setRows({ { "x", 0 }, { "y", 0 }, { "z", 1 } });
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser releaser(c);
    c.setModel(&model);
    c.setGroupOrder(c.getDataBinding(1), 0, Zarvel::SortAscending);
    // The values 0, 0 and 1 make two groups, records 0 to 1 and record 2. Only the first is
    // expanded, so a mix-up between them would show below.
    QCOMPARE(c.modelGroupCount(), 2);
    QVERIFY(c.expandGroup(c.modelGroup(0)));

    // Changes the first row's value from the number 0 to false, which is another type but still
    // compares equal to the 0 beside it. The group must stay whole and keep its expanded state.
    QVERIFY(model.setData(model.index(0, 1), false));
    QCOMPARE(c.modelGroupCount(), 2);
    QCOMPARE(c.modelGroup(0)->lastRecord, 1);
    QVERIFY(c.modelGroup(0)->expanded);
    QVERIFY(!c.modelGroup(1)->expanded);
}

// A receiver may refuse the sort a group rule asks for: the groups are then
// the runs of equal values in the records as they stand.
void tst_GridBatchChanges::groupsOfUnsortedRecords()
{
    VariantTableModel model(2);
    model.setRows({ { "a", 1 }, { "b", 1 }, { "c", 2 }, { "d", 1 }, { "e", 1 }, { "f", 1 }, { "g", 3 }, { "h", 1 } });
    GridModelController c(new FakeGridView);
    ColumnBindingsReleaser releaser(c);
    c.setModel(&model);
    // Connected before the group rule is set, because setting it is what asks for the sort that is
    // refused here.
    connect(&c, &GridModelController::aboutToBeSorted, this, [](bool &cancel) { cancel = true; });
    c.setGroupOrder(c.getDataBinding(1), 0, Zarvel::SortAscending);
    QCOMPARE(actualNames(c), QStringList({ "a", "b", "c", "d", "e", "f", "g", "h" }));
    QList<QPair<int, int>> groups;
    for (const GridModelGroup &g : c.groups())
        groups.append({ g.firstRecord, g.lastRecord });
    // The value 1 occurs in three separate runs and so makes three groups, records 0 to 1, 3 to 5
    // and 7. Equal values that are not next to each other are not joined.
    QCOMPARE(groups, (QList<QPair<int, int>>{ { 0, 1 }, { 2, 2 }, { 3, 5 }, { 6, 6 }, { 7, 7 } }));
    disconnect(&c, &GridModelController::aboutToBeSorted, this, nullptr);
}

void tst_GridBatchChanges::randomisedAgainstReference_data()
{
    QTest::addColumn<bool>("tree");
    QTest::newRow("tree") << true;
    QTest::newRow("table") << false;
}

// Random sequences of rule changes, structure changes, pins and batches,
// compared after every pass with a reference computed apart from the
// controller. GRID_PROBE_SEED sets the first seed (alone: replays that one),
// GRID_PROBE_SEEDS how many.
void tst_GridBatchChanges::randomisedAgainstReference()
{
    QFETCH(bool, tree);
    const QByteArray one = qgetenv("GRID_PROBE_SEED");
    const int count = qEnvironmentVariableIntValue("GRID_PROBE_SEEDS");
    const quint32 first = one.isEmpty() ? 20261214u : one.toUInt();
    // A positive count always wins. Otherwise a given first seed means one run, and with neither
    // variable set 150 seeds are tried.
    const int seeds = count > 0 ? count : one.isEmpty() ? 150 : 1;
    qInfo("seeds %u..%u (replay one with GRID_PROBE_SEED)", first, first + quint32(seeds) - 1);
    for (int k = 0; k < seeds; ++k) {
        const quint32 seed = first + quint32(k);
        // Each seed gets a fresh probe with its own models and controller, so nothing carries over
        // and a failing seed can be replayed alone.
        Probe probe(tree, seed);
        QString failure;
        QVERIFY2(probe.run(30, &failure), qPrintable(QStringLiteral("seed %1, %2").arg(seed).arg(failure)));
    }
}

// The moc file is included after this line because the test class, with its Q_OBJECT macro, is
// defined in this source file and not in a header.
QTEST_MAIN(tst_GridBatchChanges)
#include "tst_gridbatchchanges.moc"
