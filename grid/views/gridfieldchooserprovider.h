// SPDX-License-Identifier: MIT
#ifndef GRIDFIELDCHOOSERPROVIDER_H
#define GRIDFIELDCHOOSERPROVIDER_H

#include <ZarvelGrid/gridglobal.h>

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstring.h>

class GridColumnBase;
class GridViewBase;

// One source of fields that the field chooser lists: a view offers one per
// kind of header item it can hide (its columns, a banded view's bands too).
class ZARVEL_GRID_EXPORT GridFieldChooserProvider
{
public:
    virtual ~GridFieldChooserProvider();
    virtual QString title() const = 0;
    // Shown in place of the list while nothing of this source is hidden.
    virtual QString description() const = 0;
    virtual QList<GridColumnBase *> fields() const = 0;
};

// The view's columns, in the view's column order.
class ZARVEL_GRID_EXPORT GridFieldChooserColumnProvider : public GridFieldChooserProvider
{
public:
    explicit GridFieldChooserColumnProvider(GridViewBase *view);
    ~GridFieldChooserColumnProvider() override;

    QString title() const override;
    QString description() const override;
    QList<GridColumnBase *> fields() const override;
    GridViewBase *view() const;

private:
    // The view owns its providers, yet a provider may be asked while the
    // view is on its way out.
    QPointer<GridViewBase> m_view;
};

#endif // GRIDFIELDCHOOSERPROVIDER_H
