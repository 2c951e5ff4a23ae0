// SPDX-License-Identifier: MIT
#ifndef GRIDFILTERCONDITION_H
#define GRIDFILTERCONDITION_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qhash.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qset.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>

#include <memory>

// Qt hashes no QVariant. Equal values hash alike: numbers by their value
// whatever their width, texts and dates by their content, other types by type.
ZARVEL_GRID_EXPORT size_t qHash(const QVariant &value, size_t seed = 0) noexcept;

class GridFilter;
class IXmlStreamReader;
class IXmlStreamWriter;

class GridFilterConditionPrivate;
class GridFilterValueConditionPrivate;
class GridFilterGroupConditionPrivate;

// A node of a filter's condition tree: decides for one model row whether it
// is shown.
class ZARVEL_GRID_EXPORT GridFilterCondition
{
public:
    enum ValueOperator
    {
        FilterUndefined = -1,
        FilterEqual = 0,
        FilterNotEqual = 1,
        FilterLess = 2,
        FilterLessEqual = 3,
        FilterGreater = 4,
        FilterGreaterEqual = 5,
        FilterLike = 6,
        FilterNotLike = 7
    };
    enum GroupOperator
    {
        FilterGroupUndefined = -1,
        FilterOr = 0,
        FilterAnd = 1,
        // The first child and none of the others.
        FilterNot = 2
    };

    explicit GridFilterCondition(GridFilter *filter = nullptr);
    virtual ~GridFilterCondition();

    virtual void setFilter(GridFilter *filter);
    virtual bool isTrue(const QModelIndex &index) = 0;
    // A new deep copy that the caller owns.
    virtual GridFilterCondition *clone() const = 0;
    virtual QString createPresentation() const = 0;
    virtual int conditionCount() const = 0;
    // A kind that does not override these has no XML form.
    virtual bool saveToXML(IXmlStreamWriter *writer);
    virtual bool loadFromXML(IXmlStreamReader *reader);

    GridFilter *filter() const;
    int typeId() const;

protected:
    void setTypeId(int id);

private:
    Q_DISABLE_COPY(GridFilterCondition)
    ZVL_DECLARE_PRIVATE(GridFilterCondition)
};

// One column's value compared with a set of values.
class ZARVEL_GRID_EXPORT GridFilterValueCondition : public GridFilterCondition
{
public:
    explicit GridFilterValueCondition(GridFilter *filter = nullptr);
    ~GridFilterValueCondition() override;

    static const QString xml_name;

    int modelColumn() const;
    void setModelColumn(int column);
    Qt::ItemDataRole modelRole() const;
    void setModelRole(Qt::ItemDataRole role);
    ValueOperator valueOperator() const;
    void setValueOperator(ValueOperator op);
    void addValue(const QVariant &v);
    void clearValues();
    const QSet<QVariant> &values() const;

    bool isTrue(const QModelIndex &index) override;
    GridFilterCondition *clone() const override;
    QString createPresentation() const override;
    int conditionCount() const override;
    bool saveToXML(IXmlStreamWriter *writer) override;
    bool loadFromXML(IXmlStreamReader *reader) override;

    // Whether a cell value passes; isTrue reads the value and asks this.
    bool matches(const QVariant &value) const;

private:
    Q_DISABLE_COPY(GridFilterValueCondition)
    ZVL_DECLARE_PRIVATE(GridFilterValueCondition)
};

// Children joined by AND, OR or AND NOT; owns its children.
class ZARVEL_GRID_EXPORT GridFilterGroupCondition : public GridFilterCondition
{
public:
    struct Item
    {
        GridFilterCondition *condition = nullptr;
    };

    explicit GridFilterGroupCondition(GridFilter *filter = nullptr);
    ~GridFilterGroupCondition() override;

    static const QString xml_name;

    GroupOperator groupOperator() const;
    void setGroupOperator(GroupOperator op);
    int count() const;
    GridFilterCondition *getCondition(int index) const;
    void addCondition(GridFilterCondition *condition);
    void addValue(GridFilterValueCondition *valueCondition);
    GridFilterValueCondition *addValue(int modelColumn, Qt::ItemDataRole role, const QVariant &value,
                                       ValueOperator valueOperator = FilterEqual);
    GridFilterGroupCondition *addGroup(GroupOperator groupOperator = FilterAnd);
    void removeCondition(int index);
    void clear();

    void setFilter(GridFilter *filter) override;
    bool isTrue(const QModelIndex &index) override;
    GridFilterCondition *clone() const override;
    QString createPresentation() const override;
    int conditionCount() const override;
    bool saveToXML(IXmlStreamWriter *writer) override;
    // All or nothing: on failure the group keeps the children it had.
    bool loadFromXML(IXmlStreamReader *reader) override;

private:
    Q_DISABLE_COPY(GridFilterGroupCondition)
    ZVL_DECLARE_PRIVATE(GridFilterGroupCondition)
};

// The condition kinds that can be made from an element name of a file. The
// registry is closed: the two kinds of this library and the prototypes
// registered here, nothing else.
class ZARVEL_GRID_EXPORT GridFilterConditionFactory : public QObject
{
public:
    ~GridFilterConditionFactory() override;

    static GridFilterConditionFactory *instance;
    // Made on first use, as a child of the application object.
    static GridFilterConditionFactory *factory();

    // Replaces (and deletes) the prototype of name; a null condition only
    // unregisters. The factory owns the prototype.
    void addFactory(const QString &name, GridFilterCondition *condition);
    const GridFilterCondition *prototype(const QString &name) const;
    // A new condition for an element's local name, or null.
    static GridFilterCondition *create(QStringView name);

private:
    GridFilterConditionFactory();
    QHash<QString, GridFilterCondition *> m_prototypes;
};

#endif // GRIDFILTERCONDITION_H
