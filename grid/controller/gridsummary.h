// SPDX-License-Identifier: MIT
#ifndef GRIDSUMMARY_H
#define GRIDSUMMARY_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qflags.h>
#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qvariant.h>

#include <memory>

class GridModelController;
class GridModelDataBinding;
struct GridModelGroup;
class IXmlStreamReader;
class IXmlStreamWriter;
class GridSummaryPrivate;
struct SummaryProgress;

// The aggregates a view shows in its footer, over all records, and in group
// rows, over the records of each group: which aggregate for which column,
// and the computed values by model column.
class ZARVEL_GRID_EXPORT GridSummary : public QObject
{
public:
    enum SummaryType
    {
        None_ = 0,
        Sum = 1,
        Min = 2,
        Max = 4,
        Count = 8,
        Avg = 16
    };
    Q_DECLARE_FLAGS(SummaryTypes, SummaryType)

    struct Setting
    {
        GridModelDataBinding *dataBinding = nullptr;
        Qt::ItemDataRole role = Qt::DisplayRole;
        SummaryType type = None_;
    };
    // A setting for the groups of one grouping column, or for the groups of
    // every grouping column without one of its own (a null grouping binding).
    // A None_ setting under a grouping column masks the default.
    struct GroupSetting : Setting
    {
        GridModelDataBinding *groupDataBinding = nullptr;
    };
    // Sum, Count and Avg hold doubles (Avg the sum: the average is value /
    // count); Min and Max the model's value.
    struct SummaryValue
    {
        SummaryType type = None_;
        Qt::ItemDataRole role = Qt::ItemDataRole(0);
        int count = 0;
        QVariant value;
    };

    explicit GridSummary(GridModelController *controller);
    ~GridSummary() override;

    GridModelController *controller() const;

    int footerSettingsCount() const;
    bool footerSettingsExists(GridModelDataBinding *dataBinding) const;
    const Setting &footerSetting(int index) const;

    int groupSettingsCount(GridModelDataBinding *groupDataBinding) const;
    int defaultGroupSettingsCount() const;
    bool groupSettingsExists(GridModelDataBinding *dataBinding) const;
    const GroupSetting &groupSetting(GridModelDataBinding *groupDataBinding, int index) const;
    const GroupSetting &defaultGroupSetting(int index) const;
    // The settings that apply to groups of a grouping column: its own, then
    // the defaults it does not override, without masks.
    void getGroupSummarySettings(GridModelDataBinding *groupDataBinding, QList<const GroupSetting *> &list) const;

    void setFooterSetting(GridModelDataBinding *dataBinding, Qt::ItemDataRole role, SummaryType type);
    void setGroupSetting(GridModelDataBinding *groupDataBinding, GridModelDataBinding *dataBinding,
                         Qt::ItemDataRole role, SummaryType type);
    void setDefaultGroupSetting(GridModelDataBinding *dataBinding, Qt::ItemDataRole role, SummaryType type);

    const SummaryValue &getFooterSummaryValue(GridModelDataBinding *dataBinding) const;
    const SummaryValue &getGroupSummaryValue(GridModelGroup *group, GridModelDataBinding *dataBinding) const;
    // The answer for a column or group without a value.
    static const SummaryValue &defaultValue();

    bool isChanged() const;
    void markChanged(int modelColumn);
    void calculate();

    void clear();
    void clearForDataBinding(GridModelDataBinding *dataBinding);

    bool saveToXML(IXmlStreamWriter *writer);
    bool loadFromXML(IXmlStreamReader *reader);

    bool do_calculate_summary(GridModelDataBinding *groupDataBinding, void *progress);

private:
    // A setting came, went or changed its type: the values are computed again
    // and the view lays out its footer and group rows at the batch's end.
    void settingsChanged();

    Q_DISABLE_COPY(GridSummary)
    ZVL_DECLARE_PRIVATE(GridSummary)
};

Q_DECLARE_OPERATORS_FOR_FLAGS(GridSummary::SummaryTypes)

// The progress of one recalculation, reported in whole percents.
struct ZARVEL_GRID_EXPORT SummaryProgress
{
    SummaryProgress(GridModelController *controller, int total);
    void step();

    GridModelController *controller = nullptr;
    int total = 1;
    int steps = 0;
    int lastPercent = 0;

private:
    // Steps at which the next percentage is reached.
    qint64 m_next = 0;
};

// Accumulates the begun values over a range of the controller's records.
class ZARVEL_GRID_EXPORT GridSummaryCalculator
{
public:
    GridSummaryCalculator(GridSummary *summary, SummaryProgress *progress);

    void start(GridModelDataBinding *dataBinding, Qt::ItemDataRole role, GridSummary::SummaryType type);
    void calculate(int first, int last);
    GridSummary::SummaryValue stop(GridModelDataBinding *dataBinding);

private:
    QList<GridModelDataBinding *> m_order;
    QHash<GridModelDataBinding *, GridSummary::SummaryValue> m_values;
    GridSummary *m_summary;
    GridModelController *m_controller;
    SummaryProgress *m_progress;
};

#endif // GRIDSUMMARY_H
