// SPDX-License-Identifier: MIT
#include "gridcoloreditor.h"
#include "gridcellwidgetrelease_p.h"

#include <ZarvelBase/colorbutton.h>

#include <QtCore/qpointer.h>
#include <QtGui/qbrush.h>
#include <QtGui/qcolor.h>

GridColorEditorRepository::GridColorEditorRepository()
{
    // The button takes the event that opens the editor: a click on a
    // cell's swatch picks at once.
    setEditorActivationPolicy(GridEditor::ActivateByAnyEvents | GridEditor::EatingKeyEvents
                              | GridEditor::EatingMouseEvents);
    setDisplayRoleDefault(QVariant(QColor(Qt::white)));
    setEditRoleDefault(QVariant(QColor(Qt::white)));
}

GridColorEditorRepository::~GridColorEditorRepository() = default;

GridEditor *GridColorEditorRepository::createEditor()
{
    return new GridColorEditor();
}

QString GridColorEditorRepository::convertToText(const QVariant &value)
{
    return value.value<QColor>().name(QColor::HexRgb);
}

class GridColorEditorPrivate
{
    Q_DECLARE_PUBLIC(GridColorEditor)
public:
    GridColorEditor *q_ptr = nullptr;
    // Its Qt parent is the cell's control, which may delete it first.
    QPointer<ColorPickerButton> button;
    bool switchingMode = false;
    // The picks being reported now.
    int reportDepth = 0;
};

GridColorEditor::GridColorEditor()
    : zvl_d_GridColorEditor(new GridColorEditorPrivate)
{
    Q_D(GridColorEditor);
    d->q_ptr = this;
}

GridColorEditor::~GridColorEditor()
{
    destroyEditModeContext();
}

QWidget *GridColorEditor::getCellWidget()
{
    Q_D(GridColorEditor);
    if (d->button == nullptr)
        createEditModeContext();
    return d->button;
}

void GridColorEditor::setEditMode(bool mode)
{
    Q_D(GridColorEditor);
    // The button lives in both modes: only the flag changes.
    d->switchingMode = true;
    GridEditorBase::setEditMode(mode);
    d->switchingMode = false;
}

void GridColorEditor::createEditModeContext()
{
    Q_D(GridColorEditor);
    if (d->button != nullptr || d->switchingMode)
        return;
    d->button = new ColorPickerButton(QColor(), site() != nullptr ? site()->parent() : nullptr);
    connect(d->button, &ColorPickerButton::colorSelected, this, &GridColorEditor::colorChanged);
    repositoryUpdated();
}

void GridColorEditor::destroyEditModeContext()
{
    Q_D(GridColorEditor);
    if (d->switchingMode)
        return;
    // The pick that ends the edit runs inside the button's own handler.
    zvl_release_reporting_cell_widget(d->button, this, d->reportDepth);
    d->button = nullptr;
}

void GridColorEditor::repositoryUpdated()
{
    Q_D(GridColorEditor);
    if (d->button != nullptr && editorRepository() != nullptr)
        d->button->setAttribute(Qt::WA_NoSystemBackground, editorRepository()->transparentBackground());
}

void GridColorEditor::updateContext(const QVariant &value)
{
    loadContext(value, WidgetLife::BothModes);
}

void GridColorEditor::setValueToWidget(const QVariant &value)
{
    Q_D(GridColorEditor);
    if (d->button == nullptr)
        return;
    GridEditorUpdateScope scope(this);
    // A colour shows as a solid brush: a default brush given only the
    // colour would keep its empty pattern and paint nothing.
    QBrush brush;
    if (value.metaType() == QMetaType::fromType<QColor>())
        brush = QBrush(value.value<QColor>());
    else if (value.metaType() == QMetaType::fromType<QBrush>())
        brush = value.value<QBrush>();
    if (brush == d->button->brush())
        return;
    d->button->setAttribute(Qt::WA_UpdatesDisabled, true);
    d->button->setBrush(brush);
    d->button->setAttribute(Qt::WA_UpdatesDisabled, false);
    d->button->update();
}

void GridColorEditor::colorChanged(const QColor &color)
{
    if (!isEditMode()) {
        // A read-only cell's button still opens the dialog: the cell keeps
        // showing what it holds.
        setValueToWidget(getContextValue());
        return;
    }
    // Posted as a colour even in a column of brushes.
    Q_D(GridColorEditor);
    const GridWidgetReportScope report(this, d->reportDepth);
    editingValueUpdated(QVariant(color), true);
}
