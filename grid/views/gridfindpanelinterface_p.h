// SPDX-License-Identifier: MIT
#ifndef GRIDFINDPANELINTERFACE_P_H
#define GRIDFINDPANELINTERFACE_P_H

#include <zarvelgrid_global.h>

#include <QtCore/qnamespace.h>
#include <QtCore/qstring.h>

class GridModelDataBinding;

// The find panel as the view and the cell painters reach it. The panel
// itself lives in panels/, above the view; the concrete view primitive makes
// it and the view finds it through its view primitive.
class ZARVEL_GRID_EXPORT GridFindPanelInterface
{
public:
    virtual ~GridFindPanelInterface() = default;

    // Starts the slide open or shut; the second argument selects nothing.
    virtual void setPanelVisible(bool visible, bool cancel) = 0;
    // The state the panel is moving to.
    virtual bool isPanelVisible() const = 0;
    virtual void find(const QString &text, Qt::CaseSensitivity caseSensitivity, bool filter) = 0;
    // Empties the text and turns the filter and the case sensitivity off.
    virtual void findClear() = 0;
    // The next or previous match after the focused cell.
    virtual void forwardClicked() = 0;
    virtual void backClicked() = 0;
    virtual void setFilterActive(bool active) = 0;
    virtual bool isFilterActive() const = 0;
    // A new search from the first row.
    virtual void setSelectedText(const QString &text) = 0;
    virtual QString selectedText() const = 0;
    virtual void setSelectedCaseSensitivity(Qt::CaseSensitivity caseSensitivity) = 0;
    virtual Qt::CaseSensitivity selectedCaseSensitivity() const = 0;
    // Whether the cells of the binding's column show the find text
    // highlighted: a text is set and the column is searched.
    virtual bool hasSelectedText(const GridModelDataBinding *binding) const = 0;
    // The panel shows and its text box has the keyboard focus.
    virtual bool hasEditFocus() const = 0;
    // Takes the view's fonts, colours and placeholder text again.
    virtual void updateOptions() = 0;
};

#endif // GRIDFINDPANELINTERFACE_P_H
