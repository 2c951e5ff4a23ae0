// SPDX-License-Identifier: MIT
#include "gridsummary.h"
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"
#include "gridmodelgroup.h"
#include "gridmodelrecords.h"
#include "gridplainnumber_p.h"
#include "gridsortcolumnrules.h"
#include "gridvariantcompare.h"
#include "gridvariantcompare_p.h"

#include <gridglobal.h>
#include <ixmlstream.h>

#include <QtGui/qcursor.h>
#include <QtGui/qguiapplication.h>

#include <limits>

namespace
{
// Keeps the settings for footer and group aggregates, computes their values over the controller's
// records, and saves and loads the settings as XML. Setters edit the two setting lists and call
// settingsChanged(), which raises the changed flag; calculate() does its work only while that flag
// is up. It sizes two value arrays by model column and fills them through GridSummaryCalculator,
// used in the order start, calculate, stop. The value getters only look into those arrays, so they
// show the last calculation until calculate() runs again.
QString elementName(const char *name)
{
    return QStringLiteral("Zarvel:%1").arg(QLatin1StringView(name));
}

// Only the aggregates that exist; a file's other numbers are no setting.
bool isSummaryType(int value)
{
    switch (value) {
    case GridSummary::None_:
    case GridSummary::Sum:
    case GridSummary::Min:
    case GridSummary::Max:
    case GridSummary::Count:
    case GridSummary::Avg: return true;
    default: return false;
    }
}

// Prefers the id to the name, the same order in which readReference() looks for them.
void writeReference(IXmlStreamWriter *writer, GridModelDataBinding *binding)
{
    const QVariant id = binding->id();
    if (id.isValid())
        writer->writeAttribute(QStringLiteral("columnId"), id.toString());
    else
        writer->writeAttribute(QStringLiteral("columnName"), binding->columnName());
}

// The first attribute present decides: an id the controller does not know is not tried again by
// name. The id is looked up as a string variant, because writeReference() saves it as text. After
// the two named forms, a plain column number is accepted under either of two attribute names.
GridModelDataBinding *readReference(IXmlStreamReader *reader, GridModelController *controller)
{
    const QString columnId = QStringLiteral("columnId");
    const QString columnName = QStringLiteral("columnName");
    if (reader->hasAttribute(columnId))
        return controller->getDataBindingById(QVariant(reader->attributeValue(columnId).toString()));
    if (reader->hasAttribute(columnName))
        return controller->getDataBindingByName(reader->attributeValue(columnName).toString());
    QString name = QStringLiteral("groupColumn");
    if (!reader->hasAttribute(name)) {
        name = QStringLiteral("column");
        if (!reader->hasAttribute(name))
            return nullptr;
    }
    // With 5 model columns the numbers 0 to 4 pass; others give no binding.
    const int column = reader->attributeValue(name).toString().toInt();
    if (column < 0 || column >= controller->getModelColumnCount())
        return nullptr;
    return controller->getDataBinding(column);
}

// Turns what is no single aggregate into None_. A stored 3, for example, is Sum and Min together
// and matches no case of isSummaryType().
int readType(IXmlStreamReader *reader)
{
    const int type = reader->attributeValue(QStringLiteral("type")).toString().toInt();
    return isSummaryType(type) ? type : GridSummary::None_;
}

// One shared answer for failed lookups. The getters return references, so they need an object that
// outlives the call.
const GridSummary::SummaryValue DefaultSummaryValue;
} // namespace

class GridSummaryPrivate
{
public:
    // The settings under one grouping column. A null groupDataBinding marks the entry that holds
    // the defaults.
    struct GroupSettings
    {
        GridModelDataBinding *groupDataBinding = nullptr;
        QList<GridSummary::GroupSetting> settings;
    };

    // Position of the column's setting or -1. setFooterSetting() keeps at most one setting per
    // binding, so the first match is the only one.
    int footerIndex(const GridModelDataBinding *binding) const
    {
        for (qsizetype i = 0; i < footer.size(); ++i) {
            if (footer.at(i).dataBinding == binding)
                return int(i);
        }
        return -1;
    }
    // The pointer leads into the groups list and is void once an entry is added or removed there.
    GroupSettings *groupSettings(const GridModelDataBinding *groupBinding)
    {
        for (GroupSettings &g : groups) {
            if (g.groupDataBinding == groupBinding)
                return &g;
        }
        return nullptr;
    }
    const GroupSettings *groupSettings(const GridModelDataBinding *groupBinding) const
    {
        return const_cast<GridSummaryPrivate *>(this)->groupSettings(groupBinding);
    }
    // Masks count too: a grouping column whose settings are all None_ still makes this true.
    bool anyGroupSettings() const
    {
        for (const GroupSettings &g : groups) {
            if (!g.settings.isEmpty())
                return true;
        }
        return false;
    }

    GridModelController *controller = nullptr;
    // Kept in the order they were first set, which is the order of the XML.
    QList<GridSummary::Setting> footer;
    QList<GroupSettings> groups;
    // Indexed by model column; empty when the last calculation found no footer settings.
    QList<GridSummary::SummaryValue> footerValues;
    // Row after row, one row of groupValueColumns cells for each group.
    QList<GridSummary::SummaryValue> groupValues;
    // The row width used when groupValues was filled. Lookups use it and not the model's present
    // column count, which may have changed since.
    int groupValueColumns = 0;
    // Raised by markChanged(), lowered by calculate().
    bool changed = false;
};

GridSummary::GridSummary(GridModelController *controller)
    : QObject(nullptr)
    , zvl_d_GridSummary(new GridSummaryPrivate)
{
    Q_D(GridSummary);
    d->controller = controller;
}

GridSummary::~GridSummary() = default;

GridModelController *GridSummary::controller() const
{
    Q_D(const GridSummary);
    return d->controller;
}

int GridSummary::footerSettingsCount() const
{
    Q_D(const GridSummary);
    return int(d->footer.size());
}

bool GridSummary::footerSettingsExists(GridModelDataBinding *dataBinding) const
{
    Q_D(const GridSummary);
    return d->footerIndex(dataBinding) >= 0;
}

// The index must lie below footerSettingsCount(). The reference holds only until the footer
// settings change.
const GridSummary::Setting &GridSummary::footerSetting(int index) const
{
    Q_D(const GridSummary);
    return d->footer.at(index);
}

int GridSummary::groupSettingsCount(GridModelDataBinding *groupDataBinding) const
{
    Q_D(const GridSummary);
    const GridSummaryPrivate::GroupSettings *g = d->groupSettings(groupDataBinding);
    return g ? int(g->settings.size()) : 0;
}

int GridSummary::defaultGroupSettingsCount() const
{
    return groupSettingsCount(nullptr);
}

// Asks whether the column is summarised under some grouping column or by default, not whether it
// groups. A mask counts as a setting here.
bool GridSummary::groupSettingsExists(GridModelDataBinding *dataBinding) const
{
    Q_D(const GridSummary);
    for (const GridSummaryPrivate::GroupSettings &g : d->groups) {
        for (const GroupSetting &s : g.settings) {
            if (s.dataBinding == dataBinding)
                return true;
        }
    }
    return false;
}

// The grouping column must have an entry, since the lookup result is used without a null check;
// ask groupSettingsCount() first.
const GridSummary::GroupSetting &GridSummary::groupSetting(GridModelDataBinding *groupDataBinding, int index) const
{
    Q_D(const GridSummary);
    return d->groupSettings(groupDataBinding)->settings.at(index);
}

const GridSummary::GroupSetting &GridSummary::defaultGroupSetting(int index) const
{
    return groupSetting(nullptr, index);
}

// Appends pointers into the stored settings, so the list must be used before a setting changes.
// Example: own settings mask A, the defaults are Sum for A and Count for B; A's default is skipped
// because A is in own, the mask then goes, and Count for B remains.
void GridSummary::getGroupSummarySettings(GridModelDataBinding *groupDataBinding,
                                          QList<const GroupSetting *> &list) const
{
    Q_D(const GridSummary);
    QList<const GridModelDataBinding *> own;
    if (const GridSummaryPrivate::GroupSettings *g = d->groupSettings(groupDataBinding)) {
        for (const GroupSetting &s : g->settings) {
            list.append(&s);
            own.append(s.dataBinding);
        }
    }
    // For a null grouping column the first pass has already taken the defaults; a second pass has
    // nothing to add.
    if (groupDataBinding) {
        if (const GridSummaryPrivate::GroupSettings *g = d->groupSettings(nullptr)) {
            for (const GroupSetting &s : g->settings) {
                if (!own.contains(s.dataBinding))
                    list.append(&s);
            }
        }
    }
    // Masks go last because the merge above needs them to hold back the defaults.
    list.removeIf([](const GroupSetting *s) { return s->type == None_; });
}

// None_ removes the column's setting. Another type replaces an existing setting in place, so its
// position in the footer order and in the XML stays.
void GridSummary::setFooterSetting(GridModelDataBinding *dataBinding, Qt::ItemDataRole role, SummaryType type)
{
    Q_D(GridSummary);
    if (!dataBinding)
        return;
    d->controller->beginUpdate();
    const int index = d->footerIndex(dataBinding);
    if (type != None_) {
        const Setting setting{ dataBinding, role, type };
        if (index >= 0)
            d->footer[index] = setting;
        else
            d->footer.append(setting);
        settingsChanged();
    } else if (index >= 0) {
        d->footer.removeAt(index);
        settingsChanged();
    }
    d->controller->endUpdate();
}

// None_ has two meanings here: under a grouping column it is stored as a mask over the default,
// while among the defaults, where there is nothing to mask, it removes the setting.
void GridSummary::setGroupSetting(GridModelDataBinding *groupDataBinding, GridModelDataBinding *dataBinding,
                                  Qt::ItemDataRole role, SummaryType type)
{
    Q_D(GridSummary);
    if (!dataBinding)
        return;
    d->controller->beginUpdate();
    GridSummaryPrivate::GroupSettings *g = d->groupSettings(groupDataBinding);
    if (groupDataBinding || type != None_) {
        if (!g) {
            d->groups.append(GridSummaryPrivate::GroupSettings{ groupDataBinding, {} });
            // Taken after the append, which may move the entries in memory.
            g = &d->groups.last();
        }
        GroupSetting setting;
        setting.dataBinding = dataBinding;
        setting.role = role;
        setting.type = type;
        setting.groupDataBinding = groupDataBinding;
        auto it = std::find_if(g->settings.begin(), g->settings.end(),
                               [dataBinding](const GroupSetting &s) { return s.dataBinding == dataBinding; });
        if (it != g->settings.end())
            *it = setting;
        else
            g->settings.append(setting);
        settingsChanged();
    } else if (g) {
        const qsizetype removed
            = g->settings.removeIf([dataBinding](const GroupSetting &s) { return s.dataBinding == dataBinding; });
        if (removed) {
            // An emptied default entry is dropped, so saveToXML() writes no empty item for it.
            // This destroys the entry g points to, so g must not be used afterwards.
            if (g->settings.isEmpty())
                d->groups.removeIf([](const GridSummaryPrivate::GroupSettings &s) { return !s.groupDataBinding; });
            settingsChanged();
        }
    }
    d->controller->endUpdate();
}

void GridSummary::setDefaultGroupSetting(GridModelDataBinding *dataBinding, Qt::ItemDataRole role, SummaryType type)
{
    setGroupSetting(nullptr, dataBinding, role, type);
}

const GridSummary::SummaryValue &GridSummary::defaultValue()
{
    return DefaultSummaryValue;
}

// A null binding, a column outside the array and a call before the first calculation all give the
// default value.
const GridSummary::SummaryValue &GridSummary::getFooterSummaryValue(GridModelDataBinding *dataBinding) const
{
    Q_D(const GridSummary);
    const int column = dataBinding ? dataBinding->column() : -1;
    if (column < 0 || column >= d->footerValues.size())
        return DefaultSummaryValue;
    return d->footerValues.at(column);
}

const GridSummary::SummaryValue &GridSummary::getGroupSummaryValue(GridModelGroup *group,
                                                                   GridModelDataBinding *dataBinding) const
{
    Q_D(const GridSummary);
    const int column = dataBinding ? dataBinding->column() : -1;
    if (!group || group->index < 0 || column < 0 || column >= d->groupValueColumns)
        return DefaultSummaryValue;
    // With 5 columns, column 2 of group 3 is cell 3 * 5 + 2 = 17. The product is formed in 64 bits
    // so that many groups cannot overflow an int.
    const qint64 index = qint64(group->index) * d->groupValueColumns + column;
    // The array has the size of the last calculation; a group that came later may lie past its
    // end.
    if (index >= d->groupValues.size())
        return DefaultSummaryValue;
    return d->groupValues.at(index);
}

bool GridSummary::isChanged() const
{
    Q_D(const GridSummary);
    return d->changed;
}

// -1 forces a recalculation. A real column raises the flag only if a setting uses it, so edits in
// other columns cost no new calculation.
void GridSummary::markChanged(int modelColumn)
{
    Q_D(GridSummary);
    if (modelColumn == -1) {
        d->changed = true;
        return;
    }
    // The null check is needed for the default entry, which has no grouping binding.
    const auto hasColumn = [modelColumn](const GridModelDataBinding *b) { return b && b->column() == modelColumn; };
    for (const Setting &s : std::as_const(d->footer)) {
        if (hasColumn(s.dataBinding)) {
            d->changed = true;
            return;
        }
    }
    for (const GridSummaryPrivate::GroupSettings &g : std::as_const(d->groups)) {
        // The grouping column matters as well as the summarised ones, because its values decide
        // which records form a group.
        if (hasColumn(g.groupDataBinding)) {
            d->changed = true;
            return;
        }
        for (const GroupSetting &s : g.settings) {
            if (hasColumn(s.dataBinding)) {
                d->changed = true;
                return;
            }
        }
    }
}

void GridSummary::calculate()
{
    Q_D(GridSummary);
    if (!d->changed)
        return;
    // Lowered before the work starts, so a change marked by a slot during the calculation stays
    // marked for the next call.
    d->changed = false;
    GridModelController *controller = d->controller;
    const int columns = controller->getModelColumnCount();

    // Old values go before anything can end the calculation early. After a cancel the getters
    // therefore return default values, not outdated ones.
    d->footerValues.clear();
    if (!d->footer.isEmpty())
        d->footerValues.fill(DefaultSummaryValue, columns);
    d->groupValues.clear();
    d->groupValueColumns = 0;
    const bool groupSettings = d->anyGroupSettings();
    if (groupSettings) {
        d->groupValueColumns = columns;
        // For 5 columns and 4 groups this makes 20 cells, including cells of columns without a
        // setting, so a cell is found by arithmetic alone.
        d->groupValues.fill(DefaultSummaryValue, qsizetype(columns) * controller->modelGroupCount());
    }
    if (d->footer.isEmpty() && !groupSettings)
        return;

    bool cancel = false;
    Q_EMIT controller->aboutToBeSummaryCalculated(cancel);
    // The flag is already down, so a cancelled calculation is not tried again until something
    // marks a change. No completion signal is sent.
    if (cancel)
        return;

    bool waitCursor = false;
    // The cursor exists only in a GUI application; the cast keeps a program with a plain
    // QCoreApplication from touching it. The flag pairs the later restore with this override.
    if (controller->showWaitCursor() && qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        waitCursor = true;
    }

    const int records = controller->getRecordCount();
    const GridSortColumnRules *rules = controller->sortRules();
    // An estimate of the steps: 1000 records with 2 footer settings and one grouping column with 3
    // effective settings give 2000 + 3000 = 5000. Values that cannot be read take no step, so the
    // true count may be smaller. The sum is kept in 64 bits and limited to an int afterwards.
    qint64 total = qint64(records) * d->footer.size();
    for (int i = 0; i < rules->groupRulesCount(); ++i) {
        QList<const GroupSetting *> effective;
        getGroupSummarySettings(rules->groupRule(i)->dataBinding, effective);
        total += qint64(records) * effective.size();
    }
    SummaryProgress progress(controller, int(qBound(qint64(1), total, qint64(std::numeric_limits<int>::max()))));

    if (!d->footer.isEmpty()) {
        GridSummaryCalculator calculator(this, &progress);
        for (const Setting &s : std::as_const(d->footer)) {
            if (s.type != None_)
                calculator.start(s.dataBinding, s.role, s.type);
        }
        // Without records the last index is -1 and the range is empty; each value then keeps its
        // type with a count of 0.
        calculator.calculate(0, records - 1);
        for (const Setting &s : std::as_const(d->footer)) {
            // A binding may have no column in the model, so its column is checked before it is
            // used as an index.
            const int column = s.dataBinding->column();
            if (s.type != None_ && column >= 0 && column < d->footerValues.size())
                d->footerValues[column] = calculator.stop(s.dataBinding);
        }
    }
    for (int i = 0; i < rules->groupRulesCount(); ++i)
        do_calculate_summary(rules->groupRule(i)->dataBinding, &progress);

    Q_EMIT controller->summaryCompleted();
    // Skipped values can leave the count short of the total, so the closing 100 is sent here
    // unless step() already sent it.
    if (progress.lastPercent != 100) {
        progress.lastPercent = 100;
        Q_EMIT controller->summaryProgress(100);
    }
    if (waitCursor)
        QGuiApplication::restoreOverrideCursor();
}

// Fills the cells of the groups made by one grouping column; false means that no setting applies
// to it. The progress pointer must be a SummaryProgress or null. calculate() has to size
// groupValues first, since cells outside the array are dropped.
bool GridSummary::do_calculate_summary(GridModelDataBinding *groupDataBinding, void *progress)
{
    Q_D(GridSummary);
    QList<const GroupSetting *> settings;
    getGroupSummarySettings(groupDataBinding, settings);
    if (settings.isEmpty())
        return false;
    GridModelController *controller = d->controller;
    const int columns = d->groupValueColumns;
    const QList<GridModelGroup> &groups = controller->groups();
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const GridModelGroup &group = groups.at(g);
        // The controller's list holds the groups of all grouping columns together.
        if (group.dataBinding != groupDataBinding)
            continue;
        // A fresh calculator for each group, so that no sum runs on from the previous one.
        GridSummaryCalculator calculator(this, static_cast<SummaryProgress *>(progress));
        for (const GroupSetting *s : std::as_const(settings))
            calculator.start(s->dataBinding, s->role, s->type);
        calculator.calculate(group.firstRecord, group.lastRecord);
        for (const GroupSetting *s : std::as_const(settings)) {
            const int column = s->dataBinding->column();
            // The row is the group's position in the list, while getGroupSummaryValue() uses
            // group->index; the two must agree.
            const qint64 index = qint64(g) * columns + column;
            if (column >= 0 && column < columns && index < d->groupValues.size())
                d->groupValues[index] = calculator.stop(s->dataBinding);
        }
    }
    return true;
}

void GridSummary::settingsChanged()
{
    Q_D(GridSummary);
    markChanged(-1);
    if (d->controller)
        d->controller->m_summaryLayoutPending = true;
}

// Drops the values along with the settings, so the getters return defaults at once, without
// waiting for calculate(). With no settings to drop, nothing is marked as changed.
void GridSummary::clear()
{
    Q_D(GridSummary);
    if (!d->footer.isEmpty() || !d->groups.isEmpty())
        settingsChanged();
    d->footer.clear();
    d->groups.clear();
    d->footerValues.clear();
    d->groupValues.clear();
    d->groupValueColumns = 0;
}

// Removes a column in both roles, as summarised and as grouping column. The lists hold plain
// pointers that markChanged() and saveToXML() follow, so this has to run before the binding is
// destroyed.
void GridSummary::clearForDataBinding(GridModelDataBinding *dataBinding)
{
    Q_D(GridSummary);
    settingsChanged();
    d->footer.removeIf([dataBinding](const Setting &s) { return s.dataBinding == dataBinding; });
    // The check for null protects the default entry, whose grouping binding is null too.
    d->groups.removeIf([dataBinding](const GridSummaryPrivate::GroupSettings &g) {
        return dataBinding && g.groupDataBinding == dataBinding;
    });
    for (GridSummaryPrivate::GroupSettings &g : d->groups)
        g.settings.removeIf([dataBinding](const GroupSetting &s) { return s.dataBinding == dataBinding; });
}

// The role is not written; loadFromXML() takes it from the binding's summaryRole().
bool GridSummary::saveToXML(IXmlStreamWriter *writer)
{
    Q_D(const GridSummary);
    writer->writeStartElement(elementName("Summary"));
    for (const Setting &s : d->footer) {
        writer->writeStartElement(elementName("FooterSetting"));
        writer->writeAttribute(QStringLiteral("type"), formatXML.arg(int(s.type)));
        writeReference(writer, s.dataBinding);
        writer->writeEndElement();
    }
    for (const GridSummaryPrivate::GroupSettings &g : d->groups) {
        writer->writeStartElement(elementName("GroupSettingItem"));
        // An item without a reference holds the defaults; on loading, readReference() then returns
        // null, which setGroupSetting() takes as the default entry.
        if (g.groupDataBinding)
            writeReference(writer, g.groupDataBinding);
        for (const GroupSetting &s : g.settings) {
            writer->writeStartElement(elementName("GroupSetting"));
            writer->writeAttribute(QStringLiteral("type"), formatXML.arg(int(s.type)));
            writeReference(writer, s.dataBinding);
            writer->writeEndElement();
        }
        writer->writeEndElement();
    }
    writer->writeEndElement();
    return true;
}

// The reader must stand on the start of the summary element; otherwise the result is false and the
// present settings stay. Once past that check they are replaced, not merged, and settings whose
// column cannot be found are left out.
bool GridSummary::loadFromXML(IXmlStreamReader *reader)
{
    Q_D(GridSummary);
    if (reader->tokenType() != QXmlStreamReader::StartElement
        || !zvl_xmlstring_equal(reader->qualifiedName(), elementName("Summary")))
        return false;
    GridModelController *controller = d->controller;
    controller->beginUpdate();
    clear();
    const QString footerName = elementName("FooterSetting");
    const QString itemName = elementName("GroupSettingItem");
    const QString settingName = elementName("GroupSetting");
    while (reader->readNextStartElement()) {
        if (zvl_xmlstring_equal(reader->qualifiedName(), footerName)) {
            // Type and reference are attributes, so they are read before skipCurrentElement()
            // moves the reader on.
            const int type = readType(reader);
            GridModelDataBinding *binding = readReference(reader, controller);
            if (type != None_ && binding)
                setFooterSetting(binding, binding->summaryRole(), SummaryType(type));
            reader->skipCurrentElement();
        } else if (zvl_xmlstring_equal(reader->qualifiedName(), itemName)) {
            GridModelDataBinding *groupBinding = readReference(reader, controller);
            while (reader->readNextStartElement()) {
                if (zvl_xmlstring_equal(reader->qualifiedName(), settingName)) {
                    const int type = readType(reader);
                    GridModelDataBinding *binding = readReference(reader, controller);
                    // A None_ setting under a grouping column is the mask that was saved.
                    if (binding && (type != None_ || groupBinding))
                        setGroupSetting(groupBinding, binding, binding->summaryRole(), SummaryType(type));
                }
                reader->skipCurrentElement();
            }
        } else {
            reader->skipCurrentElement();
        }
    }
    // Marks a change even if there were no settings before and none were loaded.
    markChanged(-1);
    controller->endUpdate();
    return true;
}

// ---------------------------------------------------------------------------

SummaryProgress::SummaryProgress(GridModelController *owner, int count)
    : controller(owner)
    , total(qMax(1, count))
{
    // Rounded up: for a total of 250 this is 349 / 100 = 3, and step 3 gives 300 / 250 = 1
    // percent.
    m_next = (qint64(total) + 99) / 100; // the first step that reaches 1 %
}

// Runs once for each value read, so most calls should end at the comparison with m_next. The
// percentage only rises and stops at 100, which limits the signals to 100 however many records
// there are.
void SummaryProgress::step()
{
    ++steps;
    if (steps < m_next)
        return;
    // Held at 100 in case there are more steps than the total foresaw.
    const int percent = int(qMin<qint64>(100, qint64(steps) * 100 / total));
    if (percent > lastPercent) {
        lastPercent = percent;
        if (controller)
            Q_EMIT controller->summaryProgress(percent);
    }
    // The least step count whose percentage exceeds this one.
    m_next = (qint64(lastPercent + 1) * total + 99) / 100;
}

// ---------------------------------------------------------------------------

GridSummaryCalculator::GridSummaryCalculator(GridSummary *summary, SummaryProgress *progress)
    : m_summary(summary)
    , m_controller(summary ? summary->controller() : nullptr)
    , m_progress(progress)
{
}

// The first start for a column wins; a repeated one is ignored. m_order keeps the sequence, which
// the hash would not.
void GridSummaryCalculator::start(GridModelDataBinding *dataBinding, Qt::ItemDataRole role,
                                  GridSummary::SummaryType type)
{
    if (!dataBinding || m_values.contains(dataBinding))
        return;
    GridSummary::SummaryValue value;
    value.type = type;
    value.role = role;
    m_values.insert(dataBinding, value);
    m_order.append(dataBinding);
}

// Both ends are inclusive and are cut to the existing records. Results build on what is stored, so
// a second call with another range adds to the first.
void GridSummaryCalculator::calculate(int first, int last)
{
    if (!m_controller)
        return;
    GridModelRecordsAbstract *records = m_controller->records();
    first = qMax(first, 0);
    last = qMin(last, records->itemCount() - 1);
    for (GridModelDataBinding *binding : std::as_const(m_order)) {
        GridSummary::SummaryValue &value = m_values[binding];
        const int column = binding->column();
        // Picks up the running total of an earlier call; an invalid variant gives 0.
        double number = value.value.toDouble();
        // The plain form of the current extreme is kept beside the variant, so it is not worked
        // out again for each record.
        GridPlainNumber extreme = GridPlainNumber::of(value.value);
        const bool minimum = value.type == GridSummary::Min;
        for (int r = first; r <= last; ++r) {
            QVariant v;
            if (!binding->getValue(records->getModelIndex(r, column), value.role, v))
                continue;
            switch (value.type) {
            case GridSummary::Sum:
            case GridSummary::Avg: number += GridPlainNumber::toDouble(v); break;
            case GridSummary::Count: number += 1.0; break;
            case GridSummary::Min:
            case GridSummary::Max: {
                // A blank is no value: it neither becomes the extreme nor
                // makes the next value look like the first.
                const GridPlainNumber n = GridPlainNumber::of(v);
                // This break leaves the switch only: the blank still adds to value.count and takes
                // a progress step.
                if (n.kind == GridPlainNumber::None && GridValueKinds::kindOf(v) == GridValueKinds::BlankKind)
                    break;
                bool replace = !value.value.isValid();
                if (!replace) {
                    // A result of 2 means the plain numbers cannot decide, and the general
                    // comparison does, ignoring case and locale.
                    qint64 k = GridPlainNumber::order(n, extreme);
                    if (k == 2)
                        k = zvl_variant_compare(v, value.value, false, false);
                    // Among equal values Min keeps the first and Max takes the last.
                    replace = minimum ? k < 0 : k >= 0;
                }
                if (replace) {
                    value.value = std::move(v);
                    extreme = n;
                }
                break;
            }
            default: break;
            }
            ++value.count;
            if (m_progress)
                m_progress->step();
        }
        // With nothing read the value stays invalid, which tells an empty range from a sum of 0.
        // For Avg over 2, 4 and 9 the value is 15 and the count 3, so the reader of the value
        // divides to get 5.
        if (value.count > 0
            && (value.type == GridSummary::Sum || value.type == GridSummary::Avg || value.type == GridSummary::Count))
            value.value = QVariant(number);
    }
}

// Returns a copy and keeps the entry. A column that was never started gives a value of type None_.
GridSummary::SummaryValue GridSummaryCalculator::stop(GridModelDataBinding *dataBinding)
{
    return m_values.value(dataBinding);
}
