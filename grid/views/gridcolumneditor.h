// SPDX-License-Identifier: MIT
#ifndef GRIDCOLUMNEDITOR_H
#define GRIDCOLUMNEDITOR_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <QtCore/qobject.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

class GridColumnBase;

// What a host implements to put a widget of its own into a column's header.
// The host owns the editor; a column only refers to it.
class ZARVEL_GRID_EXPORT GridColumnEditor : public QObject
{
public:
    explicit GridColumnEditor(int borderThickness = 1);
    ~GridColumnEditor() override;

    // The frame the header draws around the widget.
    virtual int borderThickness() const;
    // A new widget for the column's header; the header takes it over.
    virtual QWidget *createEditorWidget(GridColumnBase *column) = 0;

private:
    int m_borderThickness;
};

#endif // GRIDCOLUMNEDITOR_H
