// SPDX-License-Identifier: MIT
#ifndef GRIDFILTER_H
#define GRIDFILTER_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

#include <memory>

QT_BEGIN_NAMESPACE
class QIODevice;
QT_END_NAMESPACE

class GridFilterCondition;
class GridFilterGroupCondition;
class GridFilterHistory;
class GridModelController;
class GridFilterPrivate;
class GridFilterHistoryPrivate;
class IXmlStreamReader;
class IXmlStreamWriter;

// The namespace the prefix "Zarvel" of every document the grid writes is
// bound to.
ZARVEL_GRID_EXPORT extern const QString zarvelGridNamespaceUri;

// One condition tree and an active flag: while active, the controller lists
// only the model rows the tree accepts.
class ZARVEL_GRID_EXPORT GridFilter : public QObject
{
public:
    explicit GridFilter(GridModelController *controller);
    ~GridFilter() override;

    GridModelController *controller() const;
    GridFilterGroupCondition *condition() const;
    // Null unless enabled.
    GridFilterHistory *history() const;

    // The tree's answer, whether active or not; true without a tree.
    bool validateIndex(const QModelIndex &index) const;

    bool isActive() const;
    void setActive(bool flag);
    // Takes ownership of the tree; the old one is deleted. With a history,
    // addToHistory records a copy of the tree as its newest entry.
    void setCondition(GridFilterGroupCondition *groupCondition, bool addToHistory = false);
    void clear();
    int conditionCount() const;
    void setHistoryEnabled(bool enabled);

    void setName(const QString &name);
    // Without a name set, the presentation of the tree at the first call.
    QString getName();

    // The text of a condition tree; the condition is presented as the top
    // level, its children as nested.
    QString getPresentation(GridFilterCondition *condition);
    bool isPresentedAtTopLevel(const GridFilterCondition *condition) const;

    static void addFactory(const QString &name, GridFilterCondition *condition);

    // The "Zarvel:Filter" element at the writer's position; the enclosing
    // document declares the prefix.
    bool saveDataToXML(IXmlStreamWriter *writer, bool withHistory);
    // A document of its own: the declaration, the namespace and the element
    // with the history.
    bool saveToXML(IXmlStreamWriter *xmlwriter);
    bool saveToDevice(QIODevice *device);
    // An existing file is replaced only once the whole document is written.
    bool saveToFile(const QString &fileName);

    // All or nothing: a document that fails to read anywhere leaves the
    // tree, the history and the active flag as they were.
    bool loadDataFromXML(IXmlStreamReader *reader);
    bool loadFromXML(IXmlStreamReader *xmlreader);
    bool loadFromDevice(QIODevice *device);
    bool loadFromFile(const QString &fileName);
    // Why the last load or save (of the filter or its history) answered
    // false, with the line where the document broke; empty after success.
    QString lastError() const;

private:
    Q_DISABLE_COPY(GridFilter)
    ZVL_DECLARE_PRIVATE(GridFilter)
};

// The trees a filter applied, oldest first, at most five; the user steps
// back to one by making it current.
class ZARVEL_GRID_EXPORT GridFilterHistory : public QObject
{
    Q_OBJECT
public:
    // At most this many entries are kept; the oldest goes first.
    static constexpr int MaximumCount = 5;

    explicit GridFilterHistory(GridFilter *filter);
    ~GridFilterHistory() override;

    GridFilter *filter() const;
    int count() const;
    // The caller keeps index within 0 .. count() - 1.
    GridFilterGroupCondition *getCondition(int index) const;
    int currentIndex() const;

    // Takes ownership; entries after the current one are dropped first.
    void addCondition(GridFilterGroupCondition *condition);
    // Makes a copy of the entry the filter's tree and switches the filter on.
    void setCurrentIndex(int index);
    void clear();

    bool saveToXML(IXmlStreamWriter *xmlwriter);
    // All or nothing, like the filter's own load.
    bool loadFromXML(IXmlStreamReader *xmlreader);

Q_SIGNALS:
    void changed();

private:
    friend class GridFilter;
    Q_DISABLE_COPY(GridFilterHistory)
    ZVL_DECLARE_PRIVATE(GridFilterHistory)
};

#endif // GRIDFILTER_H
