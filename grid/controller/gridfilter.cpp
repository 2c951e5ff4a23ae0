// SPDX-License-Identifier: MIT
#include "gridfilter.h"
#include "gridfilter_p.h"
#include "gridfiltercondition.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridplainnumber_p.h"
#include "gridviewinterface.h"

#include <gridglobal.h>
#include <xmlstream.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qpointer.h>
#include <QtCore/qcoreapplication.h>
#include <QtCore/qfile.h>
#include <QtCore/qmetatype.h>
#include <QtCore/qsavefile.h>

#include <cmath>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

// Holds a filter as a tree of conditions with an active flag and an optional history of earlier
// trees, tests model rows against it, and saves and loads it as XML. Loading runs in two stages: a
// document is first read into a separate content structure and its columns are checked, and only a
// complete, accepted document is then applied, so a refused one leaves the tree and history as
// they were. Changes to an active filter end in a controller refresh. Trees have one owner:
// setters take over what they are given, and filter and history exchange clones, not pointers.
const QString zarvelGridNamespaceUri = QStringLiteral("urn:zarvel:grid");

namespace
{
// These names are compared with the reader's qualified name, prefix included, so a document that
// binds another prefix to the same namespace is not recognised.
const QString FilterElement = QStringLiteral("Zarvel:Filter");
const QString HistoryElement = QStringLiteral("Zarvel:FilterHistory");
const QString ConditionElement = QStringLiteral("Zarvel:GroupCondition");
const QString VersionAttribute = QStringLiteral("version");
const QString ActiveAttribute = QStringLiteral("active");
const QString CurrentIndexAttribute = QStringLiteral("currentIndex");
// Compared as a whole string: "1" or "1.1" is refused just like a missing attribute.
const QString FilterVersion = QStringLiteral("1.0");

// Registers the pointer type of each condition class under its XML name, so that Qt's meta-type
// system can find the type by that name.
void registerConditionTypes()
{
    // A function-local static runs once, also when two threads get here.
    static const bool registered = [] {
        qRegisterMetaType<GridFilterValueCondition *>(GridFilterValueCondition::xml_name.toLatin1().constData());
        qRegisterMetaType<GridFilterGroupCondition *>(GridFilterGroupCondition::xml_name.toLatin1().constData());
        return true;
    }();
    Q_UNUSED(registered);
}

// Keeps the reason, with the reader's line; false.
bool refuse(const IXmlStreamReader *reader, QString *error, const QString &reason)
{
    // The first reason wins: an inner reader that has already explained the failure is not
    // overwritten by its callers. The constant false lets callers refuse and return in one
    // statement.
    if (error && error->isEmpty()) {
        const qint64 line = reader ? reader->lineNumber() : 0;
        *error = line > 0 ? QStringLiteral("Line %1: %2").arg(line).arg(reason) : reason;
    }
    return false;
}

// A condition that refused to read: the document's own break, when there
// is one, says more than the refusal.
bool conditionRefused(const IXmlStreamReader *reader, QString *error, const QString &what)
{
    if (reader->hasError())
        return refuse(reader, error, QStringLiteral("The document is broken: %1").arg(reader->errorString()));
    return refuse(reader, error, what);
}

// The name comes from the document and may be of any length, so at most 64 characters of it go
// into the message.
QString filterElementText(const IXmlStreamReader *reader)
{
    if (reader->tokenType() == QXmlStreamReader::StartElement)
        return QStringLiteral("\"%1\"").arg(reader->qualifiedName().toString().left(64));
    return QStringLiteral("no element");
}

bool isStartOf(IXmlStreamReader *reader, const QString &name)
{
    return reader->tokenType() == QXmlStreamReader::StartElement && zvl_xmlstring_equal(reader->qualifiedName(), name);
}

using ConditionPointer = std::unique_ptr<GridFilterGroupCondition>;

// A history element read aside: nothing is applied until the whole filter
// document has been read.
struct HistoryContent
{
    std::vector<ConditionPointer> entries;
    int currentIndex = -1;
};

// Expects the reader on the history's start element and leaves it at the matching end. On failure
// the content may hold some of the entries, so callers must discard it.
bool readHistory(IXmlStreamReader *reader, GridFilter *filter, HistoryContent &content, QString *error)
{
    if (!isStartOf(reader, HistoryElement))
        return refuse(reader, error,
                      QStringLiteral("Expected \"%1\", found %2").arg(HistoryElement, filterElementText(reader)));
    // No attribute means no current entry, while an attribute that is not a number falls back to
    // 0, the oldest entry.
    int current = -1;
    if (reader->hasAttribute(CurrentIndexAttribute)) {
        bool ok = false;
        current = reader->attributeValue(CurrentIndexAttribute).toString().toInt(&ok);
        if (!ok)
            current = 0;
    }
    // More entries than a history keeps cannot come from a save; only the
    // newest are held, so a long list costs no more than a short one.
    int dropped = 0;
    // The loop ends both at the history's end element and on a parse error, which is why the error
    // is checked after it. It also relies on each condition reading up to its own end element.
    while (reader->readNextStartElement()) {
        if (!zvl_xmlstring_equal(reader->qualifiedName(), ConditionElement))
            return refuse(reader, error,
                        QStringLiteral("Expected \"%1\", found %2").arg(ConditionElement, filterElementText(reader)));
        // Owned here from the start, so each early return below frees the condition along with the
        // entries read so far.
        ConditionPointer condition(new GridFilterGroupCondition(filter));
        if (!condition->loadFromXML(reader))
            return conditionRefused(reader, error, QStringLiteral("A condition of the history is refused"));
        content.entries.push_back(std::move(condition));
        // Entries are stored oldest first, so the front one goes. The count of dropped entries is
        // needed afterwards to shift the saved index.
        if (content.entries.size() > size_t(GridFilterHistory::MaximumCount)) {
            content.entries.erase(content.entries.begin());
            ++dropped;
        }
    }
    if (reader->hasError())
        return refuse(reader, error, QStringLiteral("The document is broken: %1").arg(reader->errorString()));
    // An index is only ever one of the entries, or none.
    if (current >= 0)
        current -= dropped;
    // With 3 entries dropped, a saved index of 5 becomes 2, and a saved 1 becomes -2 and is raised
    // to -1. Without entries the upper bound is -1 too, so the result is none.
    content.currentIndex = qBound(-1, current, int(content.entries.size()) - 1);
    return true;
}

struct FilterContent
{
    // Stays null when the document has no condition element; applying it then leaves the filter's
    // present tree in place.
    ConditionPointer root;
    // Tells an empty history element, which replaces the history with nothing, from an absent one,
    // which leaves it alone.
    bool hasHistory = false;
    HistoryContent history;
    bool active = false;
};

// Every value condition of the tree names a column the controller's model
// has (any column when no model is bound yet).
bool columnsKnownImpl(const GridFilterCondition *condition, const GridModelController *controller)
{
    // Groups are walked recursively and fail at the first bad column. A negative column is refused
    // even when no model is bound; a condition that is neither a group nor a value condition
    // passes.
    if (auto *group = dynamic_cast<const GridFilterGroupCondition *>(condition)) {
        for (int i = 0; i < group->count(); ++i) {
            if (!columnsKnownImpl(group->getCondition(i), controller))
                return false;
        }
        return true;
    }
    if (auto *value = dynamic_cast<const GridFilterValueCondition *>(condition)) {
        const int column = value->modelColumn();
        if (column < 0)
            return false;
        return !controller || !controller->model() || column < controller->getModelColumnCount();
    }
    return true;
}

bool columnsKnown(const GridFilterCondition *condition, const GridModelController *controller,
                  const IXmlStreamReader *reader, QString *error)
{
    // The refusal runs only when the check fails, and its false then becomes the result.
    return columnsKnownImpl(condition, controller)
        || refuse(reader, error, QStringLiteral("A condition names a column the model does not have"));
}

// Expects the reader on the filter's start element. Nothing of the filter itself is changed here;
// what was read is in the content, and it is usable only when the result is true.
bool readFilter(IXmlStreamReader *reader, GridFilter *filter, FilterContent &content, QString *error)
{
    if (!isStartOf(reader, FilterElement))
        return refuse(reader, error,
                      QStringLiteral("Expected \"%1\", found %2").arg(FilterElement, filterElementText(reader)));
    const QString version = reader->attributeValue(VersionAttribute).toString();
    if (!reader->hasAttribute(VersionAttribute) || version != FilterVersion)
        return refuse(reader, error, QStringLiteral("Unknown filter version \"%1\"").arg(version.left(32)));
    const QString activeText = reader->attributeValue(ActiveAttribute).toString();
    content.active = zvl_xmlstring_toBool(QStringSubset(activeText));
    while (reader->readNextStartElement()) {
        if (zvl_xmlstring_equal(reader->qualifiedName(), ConditionElement)) {
            ConditionPointer condition(new GridFilterGroupCondition(filter));
            if (!condition->loadFromXML(reader))
                return conditionRefused(reader, error, QStringLiteral("The filter's condition is refused"));
            if (!columnsKnown(condition.get(), filter->controller(), reader, error))
                return false;
            // A repeated condition element replaces the one before it, so the last one counts.
            content.root = std::move(condition);
        } else if (filter->history() && zvl_xmlstring_equal(reader->qualifiedName(), HistoryElement)) {
            // Started afresh, so a second history element replaces the first instead of adding to
            // its entries.
            content.history = HistoryContent();
            if (!readHistory(reader, filter, content.history, error))
                return false;
            for (const ConditionPointer &entry : content.history.entries) {
                if (!columnsKnown(entry.get(), filter->controller(), reader, error))
                    return false;
            }
            content.hasHistory = true;
        } else {
            // Unknown elements are skipped with all their children, and so is a history when the
            // filter keeps none.
            reader->skipCurrentElement();
        }
    }
    if (reader->hasError())
        return refuse(reader, error, QStringLiteral("The document is broken: %1").arg(reader->errorString()));
    return true;
}

std::vector<GridFilterGroupCondition *> releaseAll(std::vector<ConditionPointer> &conditions)
{
    std::vector<GridFilterGroupCondition *> released;
    // With the room reserved, push_back does not allocate, so it cannot throw between a release
    // and the pointer being stored, which would leak the condition.
    released.reserve(conditions.size());
    for (ConditionPointer &condition : conditions)
        released.push_back(condition.release());
    return released;
}

// Takes the conditions out of the content, which is spent afterwards. The tree and history are in
// place before the flag is set, so activation signals find the new filter.
void applyContent(GridFilter *filter, FilterContent &content)
{
    // One pass of the controller for the tree and the flag together.
    GridModelController *controller = filter->controller();
    if (controller)
        controller->beginUpdate();
    // Passing false keeps a loaded tree out of the history; otherwise it would cut off the entries
    // after the current one.
    if (content.root)
        filter->setCondition(content.root.release(), false);
    if (content.hasHistory && filter->history()) {
        GridFilterHistoryPrivate::get(filter->history())
            ->replace(releaseAll(content.history.entries), content.history.currentIndex);
    }
    filter->setActive(content.active);
    if (controller)
        controller->endUpdate();
}
} // namespace

bool GridFilterPrivate::acceptsRow(const QModelIndex &index) const
{
    // Without a tree every row passes.
    return !condition || condition->isTrue(index);
}

GridFilter::GridFilter(GridModelController *controller)
    : QObject(nullptr)
    , zvl_d_GridFilter(new GridFilterPrivate(this, controller))
{
    registerConditionTypes();
}

GridFilter::~GridFilter()
{
    Q_D(GridFilter);
    // Emptied before they go: a receiver of their destruction finds
    // neither.
    d->history.reset();
    d->condition.reset();
}

GridFilterHistory *GridFilter::history() const
{
    Q_D(const GridFilter);
    return d->history.get();
}

GridModelController *GridFilter::controller() const
{
    Q_D(const GridFilter);
    return d->controller;
}

GridFilterGroupCondition *GridFilter::condition() const
{
    Q_D(const GridFilter);
    return d->condition.get();
}

// Tests the row whether or not the filter is active; a caller that cares has to ask isActive()
// itself.
bool GridFilter::validateIndex(const QModelIndex &index) const
{
    Q_D(const GridFilter);
    return d->acceptsRow(index);
}

bool GridFilter::isActive() const
{
    Q_D(const GridFilter);
    return d->active;
}

void GridFilter::setActive(bool flag)
{
    Q_D(GridFilter);
    if (d->active == flag)
        return;
    // Stored before the refresh, so that code running in it already sees the new state. The view's
    // signal follows only once the refresh has been made.
    d->active = flag;
    if (!d->controller)
        return;
    d->controller->refresh();
    if (GridViewInterface *view = d->controller->viewInterface()) {
        if (flag)
            view->raiseFilterActivated();
        else
            view->raiseFilterDeactivated();
    }
}

// Takes ownership of the tree and deletes the previous one, so pointers into that one are invalid
// afterwards. Passing the tree the filter already holds keeps it and, on an active filter, only
// refreshes. Null removes the tree, and then all rows pass.
void GridFilter::setCondition(GridFilterGroupCondition *groupCondition, bool addToHistory)
{
    Q_D(GridFilter);
    if (d->condition.get() != groupCondition) {
        d->condition.reset(groupCondition);
        // Counts replacements of the tree object; setting the same pointer again does not advance
        // it.
        ++d->treeGeneration;
    }
    if (groupCondition)
        groupCondition->setFilter(this);
    if (addToHistory && d->history && groupCondition) {
        // The history's change reaches its popup, which names the entry
        // through the host: the host may end the view and this filter.
        const QPointer<GridFilter> alive(this);
        // The history gets its own copy, so editing the live tree later does not alter the entry,
        // and each side can delete its tree independently.
        d->history->addCondition(static_cast<GridFilterGroupCondition *>(groupCondition->clone()));
        if (!alive)
            return;
    }
    if (d->active && d->controller)
        d->controller->refresh();
}

// No refresh runs here, unlike setCondition() with null, which refreshes when the filter is
// active. The generation advances even if there was no tree.
void GridFilter::clear()
{
    Q_D(GridFilter);
    d->condition.reset();
    ++d->treeGeneration;
}

int GridFilter::conditionCount() const
{
    Q_D(const GridFilter);
    return d->condition ? d->condition->conditionCount() : 0;
}

// Enabling twice keeps the existing history. Disabling deletes the object, so pointers to it must
// not be kept across this call, and enabling again starts a new one.
void GridFilter::setHistoryEnabled(bool enabled)
{
    Q_D(GridFilter);
    if (!enabled)
        d->history.reset();
    else if (!d->history)
        d->history = std::make_unique<GridFilterHistory>(this);
}

void GridFilter::setName(const QString &name)
{
    Q_D(GridFilter);
    d->name = name;
}

QString GridFilter::getName()
{
    Q_D(GridFilter);
    if (d->name.isEmpty()) {
        const QPointer<GridFilter> alive(this);
        // Held in a local first: if building the text ended the filter, the text can still be
        // returned without touching the private data.
        const QString name = getPresentation(d->condition.get());
        if (!alive)
            return name;
        d->name = name;
    }
    return d->name;
}

QString GridFilter::getPresentation(GridFilterCondition *condition)
{
    Q_D(GridFilter);
    if (!condition) {
        return QLatin1Char('<') + QCoreApplication::translate("Zarvel::GridBase", "Filter is Empty")
               + QLatin1Char('>');
    }
    // While its text is built, the condition is in the presenting set, where
    // isPresentedAtTopLevel() finds it; nested conditions that were not passed here themselves are
    // absent. A nested call for the same condition finds it present and leaves the removal to the
    // outer call.
    const bool added = !d->presenting.contains(condition);
    d->presenting.insert(condition);
    // The text may reach the host, which may end this filter with its view.
    const QPointer<GridFilter> alive(this);
    const QString text = condition->createPresentation();
    if (!alive)
        return text;
    if (added)
        d->presenting.remove(condition);
    return text;
}

bool GridFilter::isPresentedAtTopLevel(const GridFilterCondition *condition) const
{
    Q_D(const GridFilter);
    return d->presenting.contains(condition);
}

void GridFilter::addFactory(const QString &name, GridFilterCondition *condition)
{
    // The registration goes to the shared factory, so it is not limited to this filter.
    GridFilterConditionFactory::factory()->addFactory(name, condition);
}

namespace
{
// What GridFilterValueCondition::matches answers for an ordering when the
// cell and every value are plain numbers of one kind.
bool ordered(GridFilterCondition::ValueOperator op, const GridPlainNumber &cell,
             const std::vector<GridPlainNumber> &values)
{
    // The ordering must hold against every value. For FilterLess, a cell of 5 passes with 7 and 9,
    // but fails with 7 and 3 at the second value. With no values the answer is true.
    for (const GridPlainNumber &w : values) {
        const int k = GridPlainNumber::order(cell, w);
        bool accept = false;
        switch (op) {
        case GridFilterCondition::FilterLess: accept = k < 0; break;
        case GridFilterCondition::FilterLessEqual: accept = k <= 0; break;
        case GridFilterCondition::FilterGreater: accept = k > 0; break;
        case GridFilterCondition::FilterGreaterEqual: accept = k >= 0; break;
        default: break;
        }
        if (!accept)
            return false;
    }
    return true;
}

// Asks accept of the cell in column of each row still kept.
template <typename Accept>
void scanColumn(const QAbstractItemModel *model, const QModelIndex &parent, int count, int column,
                Qt::ItemDataRole role, quint8 *keep, const Accept &accept)
{
    // Rows already rejected are not read from the model again, so a later pass can only reject
    // more rows, never bring one back. An unreadable cell is offered to accept as an invalid
    // QVariant.
    for (int r = 0; r < count; ++r) {
        if (!keep[r])
            continue;
        const QModelIndex cell = column < 0 ? QModelIndex() : model->index(r, column, parent);
        keep[r] = accept(cell.isValid() ? model->data(cell, role) : QVariant());
    }
}

// An ordering against one plain number: cells of its kind are compared
// in place, every other cell is left to matches().
template <typename Compare>
void scanOrdered(const QAbstractItemModel *model, const QModelIndex &parent, int count, int column,
                 Qt::ItemDataRole role, quint8 *keep, const GridFilterValueCondition *condition,
                 const GridPlainNumber &bound, const Compare &compare)
{
    // Looked up once before the scan, as the comparison is made for each cell.
    const QMetaType intType = QMetaType::fromType<int>();
    const QMetaType longType = QMetaType::fromType<qlonglong>();
    const QMetaType doubleType = QMetaType::fromType<double>();
    // Each kind other than Integer is read as a double below, so the caller has to rule out None.
    if (bound.kind == GridPlainNumber::Integer) {
        const qint64 b = bound.i;
        scanColumn(model, parent, count, column, role, keep, [&](const QVariant &v) {
            const QMetaType type = v.metaType();
            // Reading through constData() is valid only because the type was matched exactly. An
            // int cell is widened to 64 bits first: a cell of 7 against a bound of 10 compares as
            // 7 < 10. Other types, doubles included, go to matches().
            if (type == intType)
                return compare(qint64(*static_cast<const int *>(v.constData())), b);
            if (type == longType)
                return compare(qint64(*static_cast<const qlonglong *>(v.constData())), b);
            return condition->matches(v);
        });
    } else {
        const double b = bound.d;
        scanColumn(model, parent, count, column, role, keep, [&](const QVariant &v) {
            if (v.metaType() == doubleType) {
                const double d = *static_cast<const double *>(v.constData());
                // Each ordering comparison with NaN is false, so such a cell is left to matches()
                // instead of being decided by the operator.
                if (!std::isnan(d))
                    return compare(d, b);
            }
            return condition->matches(v);
        });
    }
}
} // namespace

void GridFilterPrivate::acceptRows(const QAbstractItemModel *model, const QModelIndex &parent, int count,
                                   quint8 *keep) const
{
    // Without a tree the flags stay as they came in, so no row is rejected here.
    if (!condition)
        return;
    // A group of plain value conditions (what the filter editor and most
    // callers build) reads each tested cell once, straight from the model;
    // any other tree is asked row by row.
    auto *group = condition.get();
    const auto op = group->groupOperator();
    const int children = group->count();
    // The exact type is required, since a derived group might decide rows in its own way, which
    // the loops below would bypass.
    bool plain = typeid(*group) == typeid(GridFilterGroupCondition)
                 && (op == GridFilterGroupCondition::FilterAnd || op == GridFilterGroupCondition::FilterOr
                     || op == GridFilterGroupCondition::FilterNot);
    struct Test
    {
        // Borrowed from the group; the tests live only as long as this call.
        const GridFilterValueCondition *condition;
        int column; // -1: the cell cannot be read and the value stays blank
        Qt::ItemDataRole role;
        bool always; // no binding: the condition holds for every row
        // An ordering against values that are all plain numbers of one kind:
        // a cell of that kind is ordered here, any other cell by matches().
        GridPlainNumber::Kind numberKind;
        GridFilterCondition::ValueOperator order;
        std::vector<GridPlainNumber> numbers;
    };
    std::vector<Test> tests;
    tests.reserve(size_t(children));
    for (int i = 0; plain && i < children; ++i) {
        GridFilterCondition *child = group->getCondition(i);
        // The same exactness holds for children: one nested group or derived condition sends the
        // whole group to the row-by-row path.
        if (!child || typeid(*child) != typeid(GridFilterValueCondition)) {
            plain = false;
            break;
        }
        auto *value = static_cast<GridFilterValueCondition *>(child);
        GridFilter *f = value->filter();
        // The binding is looked up through the child's own filter; a child without a filter or
        // controller ends up without a binding.
        GridModelController *owner = f ? f->controller() : nullptr;
        GridModelDataBinding *binding = owner ? owner->getDataBinding(value->modelColumn()) : nullptr;
        // A column that resolves this role through a relation is not treated as a plain read of
        // the model cell, so the fast path is given up.
        if (binding && binding->relationMode() == GridModelDataBinding::Relation
            && binding->isRelationModelColumnRoleSupported(value->modelRole())) {
            plain = false;
            break;
        }
        Test t{ value, binding ? binding->column() : -1, value->modelRole(), binding == nullptr,
                GridPlainNumber::None, value->valueOperator(), {} };
        if (t.order == GridFilterCondition::FilterLess || t.order == GridFilterCondition::FilterLessEqual
            || t.order == GridFilterCondition::FilterGreater || t.order == GridFilterCondition::FilterGreaterEqual) {
            for (const QVariant &w : value->values())
                t.numbers.push_back(GridPlainNumber::of(w));
            if (!t.numbers.empty()) {
                t.numberKind = t.numbers.front().kind;
                // One value of another kind switches the number path off for good: an integer
                // followed by a double gives None, and a further integer no longer matches None
                // either.
                for (const GridPlainNumber &n : t.numbers) {
                    if (n.kind != t.numberKind)
                        t.numberKind = GridPlainNumber::None;
                }
            }
        }
        tests.push_back(std::move(t));
    }
    // Any tests collected before the group turned out not to be plain are simply dropped; no flag
    // has been changed yet.
    if (!plain) {
        GridRowFilterHook::acceptRows(model, parent, count, keep);
        return;
    }
    // The lone child may also sit in a FilterNot or FilterOr group. In both, the first child's
    // result is taken as it is, so one child gives the same answer as under FilterAnd.
    if (op == GridFilterGroupCondition::FilterAnd || tests.size() == 1) {
        // All children must hold (a lone child decides alone): each column
        // is read in one pass over the rows the earlier ones kept.
        for (const Test &t : tests) {
            if (t.always)
                continue;
            // The commonest ordering shape, one bound, gets its comparison picked once per column
            // instead of once per row.
            if (t.numberKind != GridPlainNumber::None && t.numbers.size() == 1) {
                const GridPlainNumber &b = t.numbers.front();
                const auto scan = [&](const auto &compare) {
                    scanOrdered(model, parent, count, t.column, t.role, keep, t.condition, b, compare);
                };
                switch (t.order) {
                case GridFilterCondition::FilterLess: scan(std::less<>()); break;
                case GridFilterCondition::FilterLessEqual: scan(std::less_equal<>()); break;
                case GridFilterCondition::FilterGreater: scan(std::greater<>()); break;
                // The number kind is set only for the four orderings, so what remains here is
                // FilterGreaterEqual.
                default: scan(std::greater_equal<>()); break;
                }
                continue;
            }
            scanColumn(model, parent, count, t.column, t.role, keep, [&t](const QVariant &v) {
                // The cell is converted only when the test has numbers to compare with. A cell of
                // another kind, such as text, still gets its answer from matches().
                const GridPlainNumber n = t.numberKind != GridPlainNumber::None ? GridPlainNumber::of(v)
                                                                                  : GridPlainNumber();
                if (n.kind != GridPlainNumber::None && n.kind == t.numberKind)
                    return ordered(t.order, n, t.numbers);
                return t.condition->matches(v);
            });
        }
        return;
    }
    // Here the children have to be combined per row, so the loop runs over rows first and reads
    // the cell of each child in turn.
    for (int r = 0; r < count; ++r) {
        if (!keep[r])
            continue;
        // Stands when the group has no children: each row still kept stays.
        bool result = true;
        for (size_t i = 0; i < tests.size(); ++i) {
            const Test &t = tests[i];
            bool child = true;
            if (!t.always) {
                const QModelIndex cell = t.column < 0 ? QModelIndex() : model->index(r, t.column, parent);
                const QVariant v = cell.isValid() ? model->data(cell, t.role) : QVariant();
                const GridPlainNumber n = t.numberKind != GridPlainNumber::None ? GridPlainNumber::of(v)
                                                                                  : GridPlainNumber();
                if (n.kind != GridPlainNumber::None && n.kind == t.numberKind)
                    child = ordered(t.order, n, t.numbers);
                else
                    child = t.condition->matches(v);
            }
            // The first child sets the result and later ones are folded in. Under FilterNot only
            // the later ones are negated: true, false, false gives true, while true, true gives
            // false.
            switch (op) {
            case GridFilterGroupCondition::FilterAnd: result = i == 0 ? child : (result && child); break;
            case GridFilterGroupCondition::FilterOr: result = i == 0 ? child : (result || child); break;
            case GridFilterGroupCondition::FilterNot: result = i == 0 ? child : (result && !child); break;
            case GridFilterGroupCondition::FilterGroupUndefined: result = false; break;
            }
        }
        keep[r] = result;
    }
}

// ---------------------------------------------------------------------------

bool GridFilter::saveDataToXML(IXmlStreamWriter *writer, bool withHistory)
{
    // Writes just the filter element and does not declare the prefix it uses; saveToXML() does
    // that, and any other caller must do so itself. A failure returns with the element still open,
    // so the output is then unusable.
    Q_D(GridFilter);
    if (!writer)
        return d->setError(QStringLiteral("No writer"));
    writer->writeStartElement(FilterElement);
    writer->writeAttribute(VersionAttribute, FilterVersion);
    // Written only when true, since readers take a missing attribute as inactive.
    if (d->active)
        writer->writeAttribute(ActiveAttribute, QStringLiteral("true"));
    if (d->condition && !d->condition->saveToXML(writer))
        return d->setError(QStringLiteral("The filter's condition could not be written"));
    if (withHistory && d->history && !d->history->saveToXML(writer))
        return d->setError(QStringLiteral("The filter's history could not be written"));
    writer->writeEndElement();
    d->error.clear();
    return true;
}

bool GridFilter::saveToXML(IXmlStreamWriter *xmlwriter)
{
    Q_D(GridFilter);
    if (!xmlwriter)
        return d->setError(QStringLiteral("No writer"));
    xmlwriter->writeStartDocument();
    // Declared before the first element is started, so that the declaration lands on the root,
    // where the prefix is first used.
    xmlwriter->writeNamespace(zarvelGridNamespaceUri, QStringLiteral("Zarvel"));
    if (!saveDataToXML(xmlwriter, true))
        return false;
    xmlwriter->writeEndDocument();
    // A writer that could not write is a failed save, not a saved filter.
    if (xmlwriter->hasError())
        return d->setError(QStringLiteral("The filter could not be written"));
    return true;
}

bool GridFilter::saveToDevice(QIODevice *device)
{
    Q_D(GridFilter);
    if (!device)
        return d->setError(QStringLiteral("No device"));
    XmlStreamWriter writer(device);
    writer.setAutoFormatting(true);
    if (saveToXML(&writer))
        return true;
    // QIODevice reports "Unknown error" when no error text was set, which would add nothing. A
    // real text is appended to the message saveToXML() has already stored.
    if (!device->errorString().isEmpty() && device->errorString() != QLatin1String("Unknown error"))
        d->error += QStringLiteral(": ") + device->errorString();
    return false;
}

bool GridFilter::saveToFile(const QString &fileName)
{
    Q_D(GridFilter);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an existing file intact.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return d->setError(QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()));
    if (!saveToDevice(&file)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return d->setError(QStringLiteral("Cannot write %1: %2").arg(fileName, file.errorString()));
    return true;
}

// A dry run of loading: the content is discarded on return, and the reason goes to the caller's
// string, not to lastError().
bool GridFilterPrivate::checkData(IXmlStreamReader *reader, QString *why)
{
    FilterContent content;
    return readFilter(reader, q_func(), content, why);
}

// For a filter element embedded in a larger document: the reader must already stand on its start
// element. A refusal changes nothing but the error text.
bool GridFilter::loadDataFromXML(IXmlStreamReader *reader)
{
    Q_D(GridFilter);
    if (!reader)
        return d->setError(QStringLiteral("No reader"));
    FilterContent content;
    QString why;
    if (!readFilter(reader, this, content, &why))
        return d->setError(why);
    // The error is cleared first because applying can notify the host; the private data is not
    // touched after that.
    d->error.clear();
    applyContent(this, content);
    return true;
}

// Needs a reader that has not been advanced yet, as the first token must be the document's start.
// Use loadDataFromXML() for one already standing on the filter element.
bool GridFilter::loadFromXML(IXmlStreamReader *xmlreader)
{
    Q_D(GridFilter);
    if (!xmlreader)
        return d->setError(QStringLiteral("No reader"));
    QString why;
    if (xmlreader->readNext() != QXmlStreamReader::StartDocument || !xmlreader->readNextStartElement()) {
        refuse(xmlreader, &why, xmlreader->hasError()
                                  ? QStringLiteral("The document is broken: %1").arg(xmlreader->errorString())
                                  : QStringLiteral("No filter document"));
        return d->setError(why);
    }
    FilterContent content;
    if (!readFilter(xmlreader, this, content, &why))
        return d->setError(why);
    // What follows the element must still be a well-formed end.
    xmlreader->readNext();
    if (xmlreader->hasError()) {
        refuse(xmlreader, &why, QStringLiteral("The document is broken: %1").arg(xmlreader->errorString()));
        return d->setError(why);
    }
    d->error.clear();
    applyContent(this, content);
    return true;
}

bool GridFilter::loadFromDevice(QIODevice *device)
{
    // The device must already be open for reading.
    Q_D(GridFilter);
    if (!device)
        return d->setError(QStringLiteral("No device"));
    XmlStreamReader reader(device);
    return loadFromXML(&reader);
}

bool GridFilter::loadFromFile(const QString &fileName)
{
    Q_D(GridFilter);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return d->setError(QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString()));
    return loadFromDevice(&file);
}

QString GridFilter::lastError() const
{
    Q_D(const GridFilter);
    return d->error;
}

// ---------------------------------------------------------------------------

void GridFilterHistoryPrivate::replace(const std::vector<GridFilterGroupCondition *> &newEntries, int index)
{
    Q_Q(GridFilterHistory);
    // The list is emptied before its conditions are deleted, so it never holds dangling pointers.
    // The new entries now belong to the history.
    qDeleteAll(std::exchange(entries, {}));
    for (GridFilterGroupCondition *entry : newEntries)
        entries.append(entry);
    currentIndex = qBound(-1, index, int(entries.size()) - 1);
    Q_EMIT q->changed();
}

GridFilterHistory::GridFilterHistory(GridFilter *filter)
    : QObject(nullptr)
    , zvl_d_GridFilterHistory(new GridFilterHistoryPrivate(this, filter))
{
}

GridFilterHistory::~GridFilterHistory() = default;

GridFilter *GridFilterHistory::filter() const
{
    Q_D(const GridFilterHistory);
    return d->filter;
}

int GridFilterHistory::count() const
{
    Q_D(const GridFilterHistory);
    return int(d->entries.size());
}

GridFilterGroupCondition *GridFilterHistory::getCondition(int index) const
{
    Q_D(const GridFilterHistory);
    // An index out of range gives null. The entry stays owned by the history and goes when it is
    // trimmed, cleared or replaced.
    return d->entries.value(index, nullptr);
}

int GridFilterHistory::currentIndex() const
{
    Q_D(const GridFilterHistory);
    return d->currentIndex;
}

// Takes ownership, except when the condition is null or already an entry; then nothing changes and
// no signal is sent.
void GridFilterHistory::addCondition(GridFilterGroupCondition *condition)
{
    Q_D(GridFilterHistory);
    if (!condition || d->entries.contains(condition))
        return;
    // Adding after a step back drops the entries ahead, as an undo list does: with 5 entries and
    // current index 2, the last two go and the new one becomes index 3. A current index of -1
    // drops them all.
    while (d->entries.size() - 1 > d->currentIndex)
        delete d->entries.takeLast();
    condition->setFilter(d->filter);
    d->entries.append(condition);
    // One entry is added per call, so removing one is enough. The current index is taken
    // afterwards and therefore fits the trimmed list.
    if (d->entries.size() > MaximumCount)
        delete d->entries.takeFirst();
    d->currentIndex = int(d->entries.size()) - 1;
    Q_EMIT changed();
}

void GridFilterHistory::setCurrentIndex(int index)
{
    Q_D(GridFilterHistory);
    if (index < 0 || index >= d->entries.size())
        return;
    d->currentIndex = index;
    // The refresh may reach a receiver that switches the history off, which
    // deletes this object: nothing of it is read after the tree is set.
    const QPointer<GridFilter> owner = d->filter;
    if (!owner)
        return;
    // The filter gets a clone, so the entry survives edits to the live tree. Passing false
    // matters: adding it to the history here would delete the entries after this one and make it
    // impossible to step forward again.
    owner->setCondition(static_cast<GridFilterGroupCondition *>(d->entries.at(index)->clone()), false);
    // The pointer is checked again because setting the tree may have ended the filter.
    if (owner)
        owner->setActive(true);
}

void GridFilterHistory::clear()
{
    Q_D(GridFilterHistory);
    qDeleteAll(std::exchange(d->entries, {}));
    // An index into no entries would point past the list.
    d->currentIndex = -1;
    Q_EMIT changed();
}

bool GridFilterHistory::saveToXML(IXmlStreamWriter *xmlwriter)
{
    Q_D(GridFilterHistory);
    if (!xmlwriter)
        return false;
    xmlwriter->writeStartElement(HistoryElement);
    // Left out when there is no current entry, which readHistory() reads back as -1.
    if (d->currentIndex >= 0)
        xmlwriter->writeAttribute(CurrentIndexAttribute, formatXML.arg(d->currentIndex));
    // Written in list order, oldest first, the order readHistory() counts on when it drops from
    // the front.
    for (GridFilterGroupCondition *entry : std::as_const(d->entries)) {
        if (!entry->saveToXML(xmlwriter))
            return false;
    }
    xmlwriter->writeEndElement();
    return true;
}

// Expects the reader on the history's start element. The existing entries are replaced only after
// all new ones have been read and, with a filter, their columns checked.
bool GridFilterHistory::loadFromXML(IXmlStreamReader *xmlreader)
{
    Q_D(GridFilterHistory);
    if (!xmlreader)
        return false;
    HistoryContent content;
    QString why;
    // The history has no error text of its own, so the reason is stored in its filter, where
    // lastError() returns it.
    const auto giveUp = [&] {
        if (d->filter)
            GridFilterPrivate::get(d->filter)->setError(why);
        return false;
    };
    if (!readHistory(xmlreader, d->filter, content, &why))
        return giveUp();
    if (d->filter) {
        for (const ConditionPointer &entry : content.entries) {
            if (!columnsKnown(entry.get(), d->filter->controller(), xmlreader, &why))
                return giveUp();
        }
    }
    d->replace(releaseAll(content.entries), content.currentIndex);
    return true;
}
