// SPDX-License-Identifier: MIT
#include "gridfiltercondition.h"
#include "gridfiltercondition_p.h"
#include "gridfilter.h"
#include "gridfilter_p.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridplainnumber_p.h"
#include "gridvariantcompare.h"
#include "gridvariantcompare_p.h"
#include "gridviewinterface.h"

#include <gridglobal.h>
#include <ixmlstream.h>

#include <QtCore/qbytearray.h>
#include <QtCore/qcoreapplication.h>
#include <QtCore/qdatastream.h>
#include <QtCore/qdatetime.h>
#include <QtCore/qpointer.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qstringlist.h>

#include <cmath>
#include <optional>

// Decides whether a cell passes a filter, and keeps the filter as a tree: leaves test one column
// against a set of values, groups join their children with an operator and own them. A test runs
// from a group down to its leaves, which fetch the cell value through the filter's controller and
// match it against tables rebuilt after a change of values or operator. The same tree is walked to
// copy it, describe it in words and write it as XML. On reading, a factory turns element names
// into conditions, and old state is replaced only after the whole element was read.
const QString GridFilterValueCondition::xml_name = QStringLiteral("ValueCondition");
const QString GridFilterGroupCondition::xml_name = QStringLiteral("GroupCondition");

namespace
{
const char *const TranslationContext = "Zarvel::GridBase";
// The presentation stops growing once it is longer than this.
constexpr qsizetype PresentationLimit = 1023;
// Every value is written and read in this stream format, whatever Qt
// version a build runs on.
constexpr QDataStream::Version ValueStreamVersion = QDataStream::Qt_6_5;

// The lookup happens on every call, so a presentation built after a translator is installed uses
// the new language.
QString word(const char *text)
{
    return QCoreApplication::translate(TranslationContext, text);
}

// Adds the prefix as plain text: "ValueCondition" becomes "Zarvel:ValueCondition". The loaders
// compare qualified names with this result, so writing and reading must both go through here.
QString elementName(const QString &name)
{
    return QStringLiteral("Zarvel:%1").arg(name);
}

QString number(int value)
{
    return formatXML.arg(value);
}

// A missing or unreadable number gives 0, which a caller can't tell from a written 0. Callers for
// whom absence matters ask hasAttribute first.
int attributeNumber(IXmlStreamReader *reader, const QString &name)
{
    bool ok = false;
    const int value = reader->attributeValue(name).toString().toInt(&ok);
    return ok ? value : 0;
}

// Maps any integer, also one read from a file, to a known operator. The range test relies on the
// enumerators from FilterEqual to FilterNotLike having consecutive values; an operator added
// outside that range would be turned into FilterUndefined.
GridFilterCondition::ValueOperator toValueOperator(int value)
{
    if (value >= GridFilterCondition::FilterEqual && value <= GridFilterCondition::FilterNotLike)
        return GridFilterCondition::ValueOperator(value);
    return GridFilterCondition::FilterUndefined;
}

// The same range check for group operators, so FilterOr to FilterNot must stay consecutive and new
// operators must lie between them.
GridFilterCondition::GroupOperator toGroupOperator(int value)
{
    if (value >= GridFilterCondition::FilterOr && value <= GridFilterCondition::FilterNot)
        return GridFilterCondition::GroupOperator(value);
    return GridFilterCondition::FilterGroupUndefined;
}

// Values a file may hold: plain data types whose loaders build nothing else.
// Anything that names a type (user types) or nests variants is refused, so a
// file never decides which type's loader runs.
bool isStorableType(int typeId)
{
    switch (typeId) {
    case QMetaType::UnknownType: // the blank value
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
    case QMetaType::QUuid: return true;
    default: return false;
    }
}

// Writes the variant with its type, so that decodeValue gets back the number 3 and not the text
// "3". Base64 keeps the binary stream within characters that XML text can hold.
QString encodeValue(const QVariant &value)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(ValueStreamVersion);
    stream << value;
    return QString::fromLatin1(bytes.toBase64());
}

// The inverse of encodeValue. An empty optional means the text was refused, while an optional
// holding an invalid QVariant is the blank value, so callers must test the optional and not the
// variant inside it.
std::optional<QVariant> decodeValue(QStringView text)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const QByteArray &bytes = *decoded;
    // The type is checked before Qt's loader sees the bytes.
    {
        // A streamed QVariant begins with its type id as a 32-bit number, so a second stream over
        // the same bytes can read the id without loading the value. It needs the same stream
        // version as the real read below.
        QDataStream peek(bytes);
        peek.setVersion(ValueStreamVersion);
        quint32 typeId = 0;
        peek >> typeId;
        if (peek.status() != QDataStream::Ok || !isStorableType(int(typeId)))
            return std::nullopt;
    }
    QDataStream stream(bytes);
    stream.setVersion(ValueStreamVersion);
    QVariant value;
    stream >> value;
    // Bytes left over mean the text wasn't written by encodeValue, so they refuse the value too.
    // The type is tested again on the loaded variant, which is what the caller will receive.
    if (stream.status() != QDataStream::Ok || !stream.atEnd() || !isStorableType(value.typeId()))
        return std::nullopt;
    return value;
}

// Groups nest no deeper than this in a file: every level is read by a call
// of its own, and a document nested without end must not exhaust the stack.
constexpr int MaximumGroupNesting = 64;
// Counts the group loads now open on this thread. Being thread-local, it keeps documents read in
// parallel on different threads from adding to each other's depth.
thread_local int groupNesting = 0;

// Raises the depth for as long as it lives, so each early return of a loader lowers it again. The
// outermost group sees 1, the 64th level still passes, and the 65th is too deep.
class NestingLevel
{
public:
    NestingLevel() { ++groupNesting; }
    ~NestingLevel() { --groupNesting; }
    bool tooDeep() const { return groupNesting > MaximumGroupNesting; }

private:
    Q_DISABLE_COPY(NestingLevel)
};

// The local part of an element name, whether or not the reader processes
// namespaces.
QStringView localName(IXmlStreamReader *reader, QString &storage)
{
    storage = reader->name().toString();
    const qsizetype colon = storage.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? QStringView(storage) : QStringView(storage).mid(colon + 1);
}
} // namespace

// Values that compare equal must hash equally, whatever number type holds them. The int 3, the
// unsigned 3 and the double 3.0 therefore all hash as the double 3.0. Large integers that round to
// the same double merely share a hash, and equality still tells them apart.
size_t qHash(const QVariant &value, size_t seed) noexcept
{
    switch (GridValueKinds::kindOf(value)) {
    case GridValueKinds::BlankKind: return ::qHash(value.typeId(), seed);
    case GridValueKinds::NumberKind: {
        const GridValueKinds::Number n = GridValueKinds::numberOf(value);
        switch (n.kind) {
        case GridValueKinds::Number::Signed: return ::qHash(double(n.s), seed);
        case GridValueKinds::Number::Unsigned: return ::qHash(double(n.u), seed);
        case GridValueKinds::Number::Floating: break;
        }
        return ::qHash(n.d, seed);
    }
    default: break;
    }
    switch (value.typeId()) {
    case QMetaType::QString: return ::qHash(*static_cast<const QString *>(value.constData()), seed);
    case QMetaType::QByteArray: return ::qHash(*static_cast<const QByteArray *>(value.constData()), seed);
    case QMetaType::QDate: return ::qHash(value.toDate().toJulianDay(), seed);
    // Types without a case of their own, such as QDateTime, hash by type alone. Their values all
    // collide, so a lookup among many of them is slow, but equality still gives the right answer.
    default: return ::qHash(value.typeId(), seed);
    }
}

// ---------------------------------------------------------------------------

class GridFilterConditionPrivate
{
public:
    // Not owned: the condition never deletes its filter. A group passes a new filter on to its
    // children through setFilter.
    GridFilter *filter = nullptr;
    int typeId = -1;
};

GridFilterCondition::GridFilterCondition(GridFilter *filter)
    : zvl_d_GridFilterCondition(new GridFilterConditionPrivate)
{
    Q_D(GridFilterCondition);
    d->filter = filter;
}

namespace
{
// One hook for the whole process. Setting another replaces it, and a null pointer turns the call
// off.
GridFilterConditionEndHook zvl_conditionEndHook = nullptr;
} // namespace

void setGridFilterConditionEndHook(GridFilterConditionEndHook hook)
{
    zvl_conditionEndHook = hook;
}

// Runs after the derived class's part is gone, so the hook may use the pointer as an identity and
// reach base members, but a virtual call would end in the base version and a cast to a derived
// kind is no longer valid.
GridFilterCondition::~GridFilterCondition()
{
    if (zvl_conditionEndHook != nullptr)
        zvl_conditionEndHook(this);
}

void GridFilterCondition::setFilter(GridFilter *filter)
{
    Q_D(GridFilterCondition);
    d->filter = filter;
}

// The default for kinds without a written form. The false makes the save of any group holding such
// a child fail as well.
bool GridFilterCondition::saveToXML(IXmlStreamWriter *)
{
    return false;
}

bool GridFilterCondition::loadFromXML(IXmlStreamReader *)
{
    return false;
}

GridFilter *GridFilterCondition::filter() const
{
    Q_D(const GridFilterCondition);
    return d->filter;
}

int GridFilterCondition::typeId() const
{
    Q_D(const GridFilterCondition);
    return d->typeId;
}

void GridFilterCondition::setTypeId(int id)
{
    Q_D(GridFilterCondition);
    d->typeId = id;
}

// ---------------------------------------------------------------------------

namespace ZvlFilterValueDetail
{
// A value as a condition compares it: of the same type and equal, or two
// numbers equal as numbers, which is what qHash above follows. QVariant's own
// equality also converts texts (the text "03" equals 3), which no hash can
// follow: a set of plain variants would answer by the slots the process's
// hash seed gives whether a text meets a number.
struct StrictValue
{
    QVariant value;
    friend bool operator==(const StrictValue &a, const StrictValue &b)
    {
        // With equal types QVariant compares without converting. With different types only two
        // numbers can be equal: the int 3 equals the double 3.0, but the text "3" doesn't equal
        // the int 3 here; matches converts first for such pairs.
        if (a.value.metaType() == b.value.metaType())
            return a.value == b.value;
        return GridValueKinds::kindOf(a.value) == GridValueKinds::NumberKind
            && GridValueKinds::kindOf(b.value) == GridValueKinds::NumberKind
            && zvl_variant_compare(a.value, b.value, false, false) == 0;
    }
};

// Lies in the type's own namespace so that QSet finds it by argument-dependent lookup. It must go
// on agreeing with the operator above: two equal values with different hashes would make contains
// miss.
size_t qHash(const StrictValue &v, size_t seed = 0) noexcept
{
    return ::qHash(v.value, seed);
}
} // namespace ZvlFilterValueDetail
using ZvlFilterValueDetail::StrictValue;

class GridFilterValueConditionPrivate
{
public:
    // What isTrue needs, derived from the values when they change: the
    // distinct types of the values (a cell value is converted to each of
    // them), whether the blank value is among them, and the Like pattern.
    void invalidate() { prepared = false; }
    void prepare() const;
    QVariant firstValue() const { return values.isEmpty() ? QVariant() : *values.constBegin(); }

    int modelColumn = -1;
    Qt::ItemDataRole modelRole = Qt::DisplayRole;
    GridFilterCondition::ValueOperator valueOperator = GridFilterCondition::FilterUndefined;
    QSet<QVariant> values;

    // The members from here on are a cache that the const matches may fill, hence mutable. They
    // are meaningful only while prepared is true.
    mutable bool prepared = false;
    mutable bool hasBlank = false;
    mutable QSet<StrictValue> strictValues;
    mutable QList<QMetaType> valueTypes;
    // orderedValues, orderedKinds and orderedNumbers run in parallel: index i in each describes
    // the same value. They hold the kind and number worked out once, so the ordering operators
    // needn't do it for every cell.
    mutable QList<QVariant> orderedValues;
    mutable QList<GridValueKinds::Kind> orderedKinds;
    mutable QList<GridPlainNumber> orderedNumbers;
    mutable QRegularExpression pattern;
};

// Rebuilds all derived tables from values and valueOperator, and returns at once if nothing
// changed since the last run. A filter run over many rows thus pays for this once.
void GridFilterValueConditionPrivate::prepare() const
{
    if (prepared)
        return;
    prepared = true;
    strictValues.clear();
    for (const QVariant &w : values)
        strictValues.insert(StrictValue{ w });
    hasBlank = strictValues.contains(StrictValue{ QVariant() });
    valueTypes.clear();
    orderedValues = QList<QVariant>(values.cbegin(), values.cend());
    orderedKinds.clear();
    orderedNumbers.clear();
    for (const QVariant &w : std::as_const(orderedValues)) {
        orderedKinds.append(GridValueKinds::kindOf(w));
        orderedNumbers.append(GridPlainNumber::of(w));
    }
    for (const QVariant &w : values) {
        // The blank value has no type to convert to, so it is left out here and tracked by
        // hasBlank alone. The contains test keeps each type single, so a cell is converted once
        // per type and not once per value.
        if (w.isValid() && !valueTypes.contains(w.metaType()))
            valueTypes.append(w.metaType());
    }
    if (valueOperator == GridFilterCondition::FilterLike || valueOperator == GridFilterCondition::FilterNotLike) {
        // A file name pattern would stop at "/"; cell texts are no paths.
        const QString wildcard = QStringLiteral("*%1*").arg(firstValue().toString());
        pattern = QRegularExpression(
            QRegularExpression::wildcardToRegularExpression(wildcard, QRegularExpression::NonPathWildcardConversion),
            QRegularExpression::CaseInsensitiveOption);
        pattern.optimize();
    } else {
        pattern = QRegularExpression();
    }
}

namespace
{
// The cell value as the condition value's type would hold it: a value of
// another kind is converted when the conversion keeps it whole (the text "3"
// becomes 3, the text "03" or 3.5 do not become 3). Blanks and values of the
// same kind are compared as they are.
QVariant convertedTo(const QVariant &value, QMetaType type)
{
    if (value.metaType() == type || GridValueKinds::kindOf(value) == GridValueKinds::BlankKind)
        return value;
    QVariant converted = value;
    if (!converted.convert(type))
        return value;
    QVariant back = converted;
    if (!back.convert(value.metaType()) || back != value)
        return value;
    return converted;
}

bool isNumberVariant(const QVariant &value)
{
    return GridValueKinds::kindOf(value) == GridValueKinds::NumberKind;
}
} // namespace

GridFilterValueCondition::GridFilterValueCondition(GridFilter *filter)
    : GridFilterCondition(filter)
    , zvl_d_GridFilterValueCondition(new GridFilterValueConditionPrivate)
{
    setTypeId(0);
}

GridFilterValueCondition::~GridFilterValueCondition() = default;

int GridFilterValueCondition::modelColumn() const
{
    Q_D(const GridFilterValueCondition);
    return d->modelColumn;
}

void GridFilterValueCondition::setModelColumn(int column)
{
    Q_D(GridFilterValueCondition);
    d->modelColumn = column;
}

Qt::ItemDataRole GridFilterValueCondition::modelRole() const
{
    Q_D(const GridFilterValueCondition);
    return d->modelRole;
}

void GridFilterValueCondition::setModelRole(Qt::ItemDataRole role)
{
    Q_D(GridFilterValueCondition);
    d->modelRole = role;
}

GridFilterCondition::ValueOperator GridFilterValueCondition::valueOperator() const
{
    Q_D(const GridFilterValueCondition);
    return d->valueOperator;
}

void GridFilterValueCondition::setValueOperator(ValueOperator op)
{
    // The operator goes through the range check, so a value cast from some other integer ends as
    // FilterUndefined. The Like pattern depends on the operator, which is why this invalidates
    // just as a new value does.
    Q_D(GridFilterValueCondition);
    d->valueOperator = toValueOperator(op);
    d->invalidate();
}

void GridFilterValueCondition::addValue(const QVariant &v)
{
    Q_D(GridFilterValueCondition);
    d->values.insert(v);
    d->invalidate();
}

void GridFilterValueCondition::clearValues()
{
    Q_D(GridFilterValueCondition);
    d->values.clear();
    d->invalidate();
}

const QSet<QVariant> &GridFilterValueCondition::values() const
{
    Q_D(const GridFilterValueCondition);
    return d->values;
}

// Fetches the cell and leaves the decision to matches. Without a filter, a controller or a binding
// for the column there is nothing to compare, and the row passes instead of being hidden.
bool GridFilterValueCondition::isTrue(const QModelIndex &index)
{
    Q_D(const GridFilterValueCondition);
    GridFilter *f = filter();
    GridModelController *controller = f ? f->controller() : nullptr;
    GridModelDataBinding *binding = controller ? controller->getDataBinding(d->modelColumn) : nullptr;
    if (!binding)
        return true;
    QVariant v;
    binding->getValue(index, d->modelRole, v);
    return matches(v);
}

// Equal asks whether the cell meets any of the values and NotEqual whether it meets none, while
// the ordering operators must hold against every value. With no values at all Equal is false and
// the other defined operators are true.
bool GridFilterValueCondition::matches(const QVariant &v) const
{
    Q_D(const GridFilterValueCondition);
    d->prepare();
    const auto contains = [d](const QVariant &value) {
        // The quick way out for a cell that holds one of the values in its own type, or the same
        // number in another numeric type. What follows is for cells whose type differs from that
        // of the values.
        if (d->strictValues.contains(StrictValue{ value }))
            return true;
        for (const QMetaType &type : std::as_const(d->valueTypes)) {
            if (type == value.metaType())
                continue;
            const QVariant converted = convertedTo(value, type);
            // convertedTo hands back the original value when the conversion loses something, so
            // the type is checked before the lookup. With the value 3 as an int, the cell text "3"
            // arrives here as the int 3 and is found; "03" is still a text and is not.
            if (converted.metaType() == type && d->strictValues.contains(StrictValue{ converted }))
                return true;
            // Numbers of different widths are one value when equal as numbers.
            if (isNumberVariant(value)) {
                for (const QVariant &w : std::as_const(d->orderedValues)) {
                    if (w.metaType() == type && isNumberVariant(w) && zvl_variant_compare(value, w, false, false) == 0)
                        return true;
                }
            }
        }
        return false;
    };
    // Returns true only if accept holds for the order of v against each value, and stops at the
    // first that fails. For FilterLess with the values 5 and 10, the cell 3 passes, while 7 fails
    // because it isn't below 5.
    const auto compareAll = [d, &v](auto accept) {
        const GridPlainNumber n = GridPlainNumber::of(v);
        qsizetype i = 0;
        for (; i < d->orderedValues.size(); ++i) {
            const int k = GridPlainNumber::order(n, d->orderedNumbers.at(i));
            // The 2 is no ordering but the sign that this pair can't be settled as plain numbers.
            // It must be caught before accept, which would take it for "greater". The slower loop
            // below goes on from the same i, so values already accepted aren't compared again.
            if (k == 2)
                break;
            if (!accept(k))
                return false;
        }
        if (i == d->orderedValues.size())
            return true;
        const GridValueKinds::Kind kind = GridValueKinds::kindOf(v);
        for (; i < d->orderedValues.size(); ++i) {
            const QVariant &w = d->orderedValues.at(i);
            // Values of the same kind compare as they are; others are
            // converted to the condition value's type first.
            const qint64 k = kind == d->orderedKinds.at(i) || kind == GridValueKinds::BlankKind || !w.isValid()
                                 ? zvl_variant_compare(v, w, false, false)
                                 : zvl_variant_compare(convertedTo(v, w.metaType()), w, false, false);
            if (!accept(k))
                return false;
        }
        return true;
    };
    switch (d->valueOperator) {
    case FilterEqual:
        if (contains(v))
            return true;
        // A cell with empty text counts as blank even when its variant is valid, such as an empty
        // string. The strict lookup wouldn't match that with the invalid QVariant, so hasBlank is
        // asked separately.
        return d->hasBlank && v.toString().isEmpty();
    case FilterNotEqual:
        if (contains(v))
            return false;
        if (!v.toString().isEmpty())
            return true;
        // The mirror of the Equal case: an empty cell fails NotEqual exactly when the blank value
        // is among the values.
        return !d->hasBlank;
    case FilterLess: return compareAll([](qint64 k) { return k < 0; });
    case FilterLessEqual: return compareAll([](qint64 k) { return k <= 0; });
    case FilterGreater: return compareAll([](qint64 k) { return k > 0; });
    case FilterGreaterEqual: return compareAll([](qint64 k) { return k >= 0; });
    case FilterLike:
    case FilterNotLike: {
        if (d->values.isEmpty())
            return true;
        const bool match = d->pattern.match(v.toString()).hasMatch();
        return d->valueOperator == FilterLike ? match : !match;
    }
    case FilterUndefined: break;
    }
    // An undefined operator lets every cell through while there are no values, and none once there
    // are some.
    return d->values.isEmpty();
}

GridFilterCondition *GridFilterValueCondition::clone() const
{
    Q_D(const GridFilterValueCondition);
    auto *copy = new GridFilterValueCondition(filter());
    copy->setModelColumn(d->modelColumn);
    copy->setModelRole(d->modelRole);
    copy->setValueOperator(d->valueOperator);
    // Written past addValue, so nothing invalidates the copy. That holds because the copy is new
    // and has not prepared its tables yet; its first matches builds them.
    copy->d_func()->values = d->values;
    return copy;
}

// Joins one phrase per value. Two values shown as 3 and 5 under the caption Age give 'Age' Equal
// '3' OR 'Age' Equal '5', in parentheses when the condition is nested. An empty result stands for
// no model, an undefined operator with values, or a tree that went away during the walk.
QString GridFilterValueCondition::createPresentation() const
{
    Q_D(const GridFilterValueCondition);
    GridFilter *f = filter();
    GridModelController *controller = f ? f->controller() : nullptr;
    if (!controller || !controller->model())
        return QString();
    GridViewInterface *view = controller->viewInterface();
    const bool nested = !f->isPresentedAtTopLevel(this);
    const bool parenthesis = nested && d->values.size() > 1;
    const QString caption = view ? view->getColumnCaption(d->modelColumn) : QString();

    // Each value's text may come from the host (editorValueToText), which
    // may end the view, or drop the filter's tree, and this condition with
    // either: the walk goes over its own copy and stops then.
    const GridFilterTreeWatch watch(f);
    // After a host call this object may be gone, so the loop reads these locals and the watch and
    // never goes back to d.
    const int modelColumn = d->modelColumn;
    const ValueOperator valueOperator = d->valueOperator;
    const auto values = d->values;
    QString text;
    if (parenthesis)
        text += QLatin1Char('(');
    bool first = true;
    for (const QVariant &w : values) {
        if (!first)
            text += QStringLiteral(" %1 ").arg(word("OR"));
        first = false;
        text += QLatin1Char('\'') + caption + QLatin1Char('\'');
        switch (valueOperator) {
        case FilterEqual:
            text += w.isValid() ? QStringLiteral(" %1 ").arg(word("Equal")) : QStringLiteral(" %1").arg(word("is Blank"));
            break;
        case FilterNotEqual:
            text += w.isValid() ? QStringLiteral(" %1 ").arg(word("Not Equal"))
                                : QStringLiteral(" %1").arg(word("is not Blank"));
            break;
        case FilterLess: text += QStringLiteral(" %1 ").arg(word("Less")); break;
        case FilterLessEqual: text += QStringLiteral(" %1 ").arg(word("Less or Equal")); break;
        case FilterGreater: text += QStringLiteral(" %1 ").arg(word("Greater")); break;
        case FilterGreaterEqual: text += QStringLiteral(" %1 ").arg(word("Greater or Equal")); break;
        case FilterLike: text += QStringLiteral(" %1 ").arg(word("Like")); break;
        case FilterNotLike: text += QStringLiteral(" %1 ").arg(word("Not Like")); break;
        case FilterUndefined: return QString();
        }
        const QString valueText = view ? view->getColumnTextFromValue(modelColumn, w) : w.toString();
        if (!watch.intact())
            return QString();
        text += QLatin1Char('\'') + valueText + QLatin1Char('\'');
        // Tested after a whole phrase was added, so the text may run past the limit but is never
        // cut inside a value.
        if (text.size() > PresentationLimit)
            return text;
    }
    if (parenthesis)
        text += QLatin1Char(')');
    return text;
}

// Counts values, not conditions: a leaf with three values counts 3, and one without values counts
// 0.
int GridFilterValueCondition::conditionCount() const
{
    Q_D(const GridFilterValueCondition);
    return int(d->values.size());
}

bool GridFilterValueCondition::saveToXML(IXmlStreamWriter *writer)
{
    Q_D(const GridFilterValueCondition);
    writer->writeStartElement(elementName(xml_name));
    writer->writeAttribute(QStringLiteral("column"), number(d->modelColumn));
    writer->writeAttribute(QStringLiteral("role"), number(int(d->modelRole)));
    writer->writeAttribute(QStringLiteral("operator"), number(int(d->valueOperator)));
    // The set's order comes from the process's hash seed and the order the
    // values came in; sorted, equal conditions write equal documents.
    QStringList encoded;
    encoded.reserve(d->values.size());
    for (const QVariant &w : d->values)
        encoded.append(encodeValue(w));
    encoded.sort();
    for (const QString &text : std::as_const(encoded))
        writer->writeTextElement(elementName(QStringLiteral("Value")), text);
    writer->writeEndElement();
    return true;
}

// Expects the reader on the start tag of the element and leaves it on the matching end tag when it
// succeeds. On failure the reader stays wherever reading stopped, and the condition keeps its
// former state.
bool GridFilterValueCondition::loadFromXML(IXmlStreamReader *reader)
{
    Q_D(GridFilterValueCondition);
    if (reader->tokenType() != QXmlStreamReader::StartElement
        || !zvl_xmlstring_equal(reader->qualifiedName(), elementName(xml_name)))
        return false;
    const QString columnName = QStringLiteral("column");
    const QString roleName = QStringLiteral("role");
    const QString operatorName = QStringLiteral("operator");
    if (!reader->hasAttribute(columnName) || !reader->hasAttribute(roleName) || !reader->hasAttribute(operatorName))
        return false;
    const int column = attributeNumber(reader, columnName);
    const int role = attributeNumber(reader, roleName);
    const int op = attributeNumber(reader, operatorName);
    // Only a negative role fails the load. An unreadable role has already become 0, which is
    // Qt::DisplayRole, and an unknown operator number becomes FilterUndefined below.
    if (role < 0)
        return false;

    // Nothing changes until the whole element has been read.
    QSet<QVariant> values;
    const QString valueName = elementName(QStringLiteral("Value"));
    while (reader->readNextStartElement()) {
        if (!zvl_xmlstring_equal(reader->qualifiedName(), valueName))
            return false;
        if (reader->readNext() != QXmlStreamReader::Characters)
            return false;
        const std::optional<QVariant> value = decodeValue(reader->text().toStringView());
        if (!value)
            return false;
        values.insert(*value);
        // Moves on to the end tag of this Value, so that the next readNextStartElement looks for a
        // sibling and not for the end of the text just read.
        reader->skipCurrentElement();
    }
    // readNextStartElement returns false both at the end of the parent and on a parse error, so
    // the loop's end alone doesn't prove that the element was complete.
    if (reader->hasError())
        return false;
    d->modelColumn = column;
    d->modelRole = Qt::ItemDataRole(role);
    d->valueOperator = toValueOperator(op);
    d->values = std::move(values);
    d->invalidate();
    return true;
}

// ---------------------------------------------------------------------------

class GridFilterGroupConditionPrivate
{
public:
    // The group owns its children, so deleting the root deletes the whole tree.
    ~GridFilterGroupConditionPrivate() { qDeleteAll(children); }

    GridFilterCondition::GroupOperator groupOperator = GridFilterCondition::FilterAnd;
    QList<GridFilterCondition *> children;
};

GridFilterGroupCondition::GridFilterGroupCondition(GridFilter *filter)
    : GridFilterCondition(filter)
    , zvl_d_GridFilterGroupCondition(new GridFilterGroupConditionPrivate)
{
    setTypeId(0);
}

GridFilterGroupCondition::~GridFilterGroupCondition() = default;

GridFilterCondition::GroupOperator GridFilterGroupCondition::groupOperator() const
{
    Q_D(const GridFilterGroupCondition);
    return d->groupOperator;
}

void GridFilterGroupCondition::setGroupOperator(GroupOperator op)
{
    Q_D(GridFilterGroupCondition);
    d->groupOperator = toGroupOperator(op);
}

int GridFilterGroupCondition::count() const
{
    Q_D(const GridFilterGroupCondition);
    return int(d->children.size());
}

// The group keeps ownership of the result. An index outside the list gives null.
GridFilterCondition *GridFilterGroupCondition::getCondition(int index) const
{
    Q_D(const GridFilterGroupCondition);
    return d->children.value(index, nullptr);
}

// An accepted condition belongs to the group from here on. A second entry for the same pointer
// would be deleted twice, and a group inside itself would recurse without end, so both are
// ignored. The child's filter pointer is left as it is.
void GridFilterGroupCondition::addCondition(GridFilterCondition *condition)
{
    Q_D(GridFilterGroupCondition);
    if (condition && condition != this && !d->children.contains(condition))
        d->children.append(condition);
}

void GridFilterGroupCondition::addValue(GridFilterValueCondition *valueCondition)
{
    addCondition(valueCondition);
}

// The new leaf takes over this group's filter and belongs to the group; the returned pointer is
// for further changes, such as more values, and must not be deleted by the caller.
GridFilterValueCondition *GridFilterGroupCondition::addValue(int modelColumn, Qt::ItemDataRole role,
                                                             const QVariant &value, ValueOperator valueOperator)
{
    auto *condition = new GridFilterValueCondition(filter());
    condition->setModelColumn(modelColumn);
    condition->setModelRole(role);
    condition->setValueOperator(valueOperator);
    condition->addValue(value);
    addCondition(condition);
    return condition;
}

GridFilterGroupCondition *GridFilterGroupCondition::addGroup(GroupOperator groupOperator)
{
    auto *group = new GridFilterGroupCondition(filter());
    group->setGroupOperator(groupOperator);
    addCondition(group);
    return group;
}

// Deletes the child, so pointers obtained earlier from getCondition, addValue or addGroup for that
// child are no longer valid. Later children move down by one index.
void GridFilterGroupCondition::removeCondition(int index)
{
    Q_D(GridFilterGroupCondition);
    if (index < 0 || index >= d->children.size())
        return;
    delete d->children.takeAt(index);
}

void GridFilterGroupCondition::clear()
{
    Q_D(GridFilterGroupCondition);
    // The list is emptied before the children are deleted. Their destructors call the end hook,
    // and code running there sees an empty group instead of pointers to conditions being
    // destroyed.
    const QList<GridFilterCondition *> children = std::exchange(d->children, {});
    qDeleteAll(children);
}

void GridFilterGroupCondition::setFilter(GridFilter *filter)
{
    Q_D(GridFilterGroupCondition);
    GridFilterCondition::setFilter(filter);
    for (GridFilterCondition *child : std::as_const(d->children))
        child->setFilter(filter);
}

// Folds the children's answers from left to right. A group without children is true, so it hides
// no rows.
bool GridFilterGroupCondition::isTrue(const QModelIndex &index)
{
    Q_D(GridFilterGroupCondition);
    bool result = true;
    // Every child is asked, also once the answer is known: a kind may count
    // or remember what it was asked.
    for (qsizetype i = 0; i < d->children.size(); ++i) {
        const bool child = d->children.at(i)->isTrue(index);
        switch (d->groupOperator) {
        case FilterAnd: result = i == 0 ? child : (result && child); break;
        case FilterOr: result = i == 0 ? child : (result || child); break;
        // The first child counts as it is and each later one is negated: A NOT B NOT C means A and
        // not B and not C. The answers true, false, false give true, and true, false, true give
        // false.
        case FilterNot: result = i == 0 ? child : (result && !child); break;
        case FilterGroupUndefined: return false;
        }
    }
    return result;
}

GridFilterCondition *GridFilterGroupCondition::clone() const
{
    Q_D(const GridFilterGroupCondition);
    auto *copy = new GridFilterGroupCondition(filter());
    copy->setGroupOperator(d->groupOperator);
    // A deep copy: each child clones itself, so the two trees share no conditions and can be
    // changed or deleted independently.
    for (const GridFilterCondition *child : d->children)
        copy->addCondition(child->clone());
    return copy;
}

QString GridFilterGroupCondition::createPresentation() const
{
    Q_D(const GridFilterGroupCondition);
    GridFilter *f = filter();
    if (!f)
        return QString();
    const bool topLevel = f->isPresentedAtTopLevel(this);
    // A lone child at the top needs neither parentheses nor an operator, so the filter presents it
    // directly.
    if (topLevel && d->children.size() == 1)
        return f->getPresentation(d->children.first());

    QString text;
    if (!topLevel)
        text += QLatin1Char('(');
    for (qsizetype i = 0; i < d->children.size(); ++i) {
        if (i > 0) {
            switch (d->groupOperator) {
            case FilterAnd: text += QStringLiteral(" %1 ").arg(word("AND")); break;
            case FilterNot: text += QStringLiteral(" %1 ").arg(word("NOT")); break;
            case FilterOr: text += QStringLiteral(" %1 ").arg(word("OR")); break;
            case FilterGroupUndefined: return QString();
            }
        }
        // A child's text may reach the host, which may end the filter or
        // drop its tree, and this group with either.
        const GridFilterTreeWatch watch(f);
        text += d->children.at(i)->createPresentation();
        // Must come before anything else touches d or the children, since the call above may have
        // ended this group. The text is a local and outlives it.
        if (!watch.intact())
            return QString();
        if (text.size() > PresentationLimit)
            return text;
    }
    if (!topLevel)
        text += QLatin1Char(')');
    return text;
}

// Adds up the leaves of the whole subtree: a leaf with two values beside a nested group that
// counts 3 gives 5.
int GridFilterGroupCondition::conditionCount() const
{
    Q_D(const GridFilterGroupCondition);
    int count = 0;
    for (const GridFilterCondition *child : d->children)
        count += child->conditionCount();
    return count;
}

bool GridFilterGroupCondition::saveToXML(IXmlStreamWriter *writer)
{
    Q_D(const GridFilterGroupCondition);
    writer->writeStartElement(elementName(xml_name));
    writer->writeAttribute(QStringLiteral("operator"), number(int(d->groupOperator)));
    for (GridFilterCondition *child : d->children) {
        writer->writeStartElement(elementName(QStringLiteral("Item")));
        // A child with no written form would leave an empty item: a file
        // that reads back as another filter, or not at all.
        if (!child->saveToXML(writer))
            return false;
        writer->writeEndElement();
    }
    writer->writeEndElement();
    return true;
}

bool GridFilterGroupCondition::loadFromXML(IXmlStreamReader *reader)
{
    Q_D(GridFilterGroupCondition);
    if (reader->tokenType() != QXmlStreamReader::StartElement
        || !zvl_xmlstring_equal(reader->qualifiedName(), elementName(xml_name)))
        return false;
    // Lives until the function returns, so it spans the nested loadFromXML calls below; that is
    // what makes the count follow the depth of the groups and not their number.
    const NestingLevel level;
    if (level.tooDeep())
        return false;
    const QString operatorName = QStringLiteral("operator");
    // A group without the attribute is an And group, while one with an unreadable or unknown
    // number gets what toGroupOperator makes of it.
    const GroupOperator op
        = reader->hasAttribute(operatorName) ? toGroupOperator(attributeNumber(reader, operatorName)) : FilterAnd;

    // The children are read aside and replace the old ones only when the
    // whole element was read.
    std::vector<std::unique_ptr<GridFilterCondition>> children;
    const QString itemName = elementName(QStringLiteral("Item"));
    while (reader->readNextStartElement()) {
        // An Item must hold an element. Only the first one inside it is read as a condition;
        // whatever follows it is skipped at the end of the loop.
        if (!zvl_xmlstring_equal(reader->qualifiedName(), itemName) || !reader->readNextStartElement())
            return false;
        QString storage;
        std::unique_ptr<GridFilterCondition> child(GridFilterConditionFactory::create(localName(reader, storage)));
        if (!child)
            return false;
        // Set before loading because a nested group hands its own filter to the children it reads.
        // A registered kind is a clone and may still carry the filter of its prototype.
        child->setFilter(filter());
        if (!child->loadFromXML(reader))
            return false;
        children.push_back(std::move(child));
        reader->skipCurrentElement(); // to the end of the Item
    }
    if (reader->hasError())
        return false;
    // Nothing can refuse the document after this point, so the old children may go. Each new child
    // is then released from its unique_ptr into the list, and the group owns it from there.
    clear();
    d->groupOperator = op;
    for (auto &child : children)
        d->children.append(child.release());
    return true;
}

// ---------------------------------------------------------------------------

GridFilterConditionFactory *GridFilterConditionFactory::instance = nullptr;

// The application object is the parent, so the factory and its prototypes are deleted with it at
// the latest.
GridFilterConditionFactory::GridFilterConditionFactory()
    : QObject(QCoreApplication::instance())
{
}

GridFilterConditionFactory::~GridFilterConditionFactory()
{
    qDeleteAll(m_prototypes);
    // Clears the pointer so that a later factory() call makes a new instance instead of returning
    // the deleted one. Prototypes registered before are gone by then and would have to be added
    // again.
    if (instance == this)
        instance = nullptr;
}

GridFilterConditionFactory *GridFilterConditionFactory::factory()
{
    if (!instance)
        instance = new GridFilterConditionFactory;
    return instance;
}

// Takes ownership of the condition as the prototype for this name and deletes the one it replaces.
// A null condition just removes the name. Registering the same pointer again puts it back
// untouched, since deleting the old entry would destroy the new one as well.
void GridFilterConditionFactory::addFactory(const QString &name, GridFilterCondition *condition)
{
    if (GridFilterCondition *old = m_prototypes.take(name)) {
        if (old == condition) {
            m_prototypes.insert(name, condition);
            return;
        }
        delete old;
    }
    if (condition)
        m_prototypes.insert(name, condition);
}

const GridFilterCondition *GridFilterConditionFactory::prototype(const QString &name) const
{
    return m_prototypes.value(name, nullptr);
}

// The caller owns the result. Null means that the name is unknown, and the group loader then
// refuses the whole document instead of dropping that part of the filter.
GridFilterCondition *GridFilterConditionFactory::create(QStringView name)
{
    // The library's own kinds come first and cannot be replaced; every other
    // name must have been registered. A name is never looked up in Qt's
    // meta-type system: any type registered there could be made from a file.
    if (name == GridFilterValueCondition::xml_name)
        return new GridFilterValueCondition;
    if (name == GridFilterGroupCondition::xml_name)
        return new GridFilterGroupCondition;
    if (const GridFilterCondition *p = factory()->prototype(name.toString()))
        return p->clone();
    return nullptr;
}
