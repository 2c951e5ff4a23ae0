// SPDX-License-Identifier: MIT
#ifndef PLAINTESTVIEW_H
#define PLAINTESTVIEW_H

#include "viewprimitivefixture.h"

#include <gridviewbase.h>
#include <gridviewport.h>

// The least a concrete view must be for tests that need a shown view but not
// its columns, sizing or menus.
class PlainTestView : public GridViewBase
{
public:
    using GridViewBase::GridViewBase;
    GridViewPrimitiveBase *createLayout() override { return new TestViewPrimitive(GridViewport::get(grid())); }
    GridColumnBase *createColumn(int, const QString &) override { return nullptr; }
    void showColumnOnScreen(int, int) override { }
    // The arrows move nothing in this view.
    void navigateUp(Qt::KeyboardModifiers) override { }
    void navigateDown(Qt::KeyboardModifiers) override { }
    void navigateLeft(Qt::KeyboardModifiers) override { }
    void navigateRight(Qt::KeyboardModifiers) override { }
    bool isRowSizingEnabled() const override { return false; }
    QVariant styleSheetSummaryItemHeight(bool) const override { return QVariant(); }
    QWidget *rowCheckBox() const override { return nullptr; }
    QWidget *rowRadioButton() const override { return nullptr; }
    void showContextMenu(const QPoint &) override { }
};

#endif // PLAINTESTVIEW_H
