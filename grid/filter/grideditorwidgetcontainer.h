// SPDX-License-Identifier: MIT
#ifndef GRIDEDITORWIDGETCONTAINER_H
#define GRIDEDITORWIDGETCONTAINER_H

#include <ZarvelGrid/zarvelgrid_global.h>

#include <ZarvelGrid/grideditor.h>

#include <QtCore/qvariant.h>
#include <QtWidgets/qwidget.h>

#include <memory>

class GridColumn;
class GridEditorWidgetContainerPrivate;

// One grid cell editor hosted in an ordinary widget, outside any grid
// scene: a dialog asks for a value exactly as a cell of the column edits it,
// with the column's editor kind, settings, validation and lookup.
class ZARVEL_GRID_EXPORT GridEditorWidgetContainer : public QWidget, public GridEditorSite
{
public:
    explicit GridEditorWidgetContainer(QWidget *parent = nullptr);
    ~GridEditorWidgetContainer() override;

    // Replaces the hosted editor by one of the column's kind, starting from
    // the column's default value; null (or a column without editor
    // settings) leaves the container empty.
    void setColumn(GridColumn *column);
    GridColumn *column() const;
    GridEditor *editor() const;
    // The hosted editor's real widget, null when empty.
    QWidget *editorWidget() const;

    // Validates the edited value and reads it, translated through the
    // column's lookup. False (value untouched) when validation refuses it;
    // true with the value untouched when there is nothing to read.
    bool getEditorValue(QVariant &value);

    QSize sizeHint() const override;

    // The editor's site.
    void invalidate(bool fullyViewUpdate = false) override;
    GridModelDataBinding *dataBinding() const override;
    QModelIndex modelIndex() const override;
    QWidget *parent() const override;
    QRect geometry() const override;
    bool isEnabled() const override;
    bool isSelected() const override;
    void initOption(GridEditorStyleOption *option) override;
    void showHint(const QString &text) const override;
    void updateCursor(const QCursor &cursor) override;
    void linkActivated(const QString &anchor) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Q_DISABLE_COPY(GridEditorWidgetContainer)
    ZVL_DECLARE_PRIVATE(GridEditorWidgetContainer)
};

#endif // GRIDEDITORWIDGETCONTAINER_H
