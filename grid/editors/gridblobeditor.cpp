// SPDX-License-Identifier: MIT
#include "gridblobeditor.h"
#include "gridcellwidgetrelease_p.h"
#include "customcombobox.h"
#include "gridpicturevalue_p.h"

#include <ZarvelBase/styleoption.h>

#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>

// Edits a value as text in a drop-down while the cell itself shows only the repository's icon. The
// TextComboBox exists from createEditModeContext to destroyEditModeContext, and its host may
// delete it sooner, so the methods that use it test for null. A value enters through updateContext
// and is turned into text in setValueToWidget. A change comes back through dataChanged and
// textChanged, which posts it as the editing value.
GridBlobEditorRepository::GridBlobEditorRepository()
{
    setIcon(zvl_magenta_masked_icon(QStringLiteral(":res/Grid/combobox_text_icon.png")));
    setDisplayRoleDefault(QVariant(QByteArray()));
    setEditRoleDefault(QVariant(QByteArray()));
}

GridBlobEditorRepository::~GridBlobEditorRepository() = default;

GridEditor *GridBlobEditorRepository::createEditor()
{
    return new GridBlobEditor();
}

class GridBlobEditorPrivate
{
public:
    // Its Qt parent is the host's widget, which may delete it first.
    QPointer<TextComboBox> comboBox;
    // Reports of the widget in progress (see zvl_release_reporting_cell_widget).
    int reportDepth = 0;
};

GridBlobEditor::GridBlobEditor()
    : zvl_d_GridBlobEditor(new GridBlobEditorPrivate)
{ }

GridBlobEditor::~GridBlobEditor()
{
    // Done here and not left to the base: a virtual call from a base destructor would no longer
    // reach this class's override.
    destroyEditModeContext();
}

QWidget *GridBlobEditor::getCellWidget()
{
    Q_D(GridBlobEditor);
    return d->comboBox;
}

void GridBlobEditor::createEditModeContext()
{
    Q_D(GridBlobEditor);
    d->comboBox = new TextComboBox(site() != nullptr ? site()->parent() : nullptr);
    // 1 | 2 = 3: the popup gets OK and Cancel, but not the cross button (4).
    d->comboBox->setPopupButtons(EditorPopup::OkButton | EditorPopup::CancelButton);
    connect(d->comboBox, &CustomComboBox::dataChanged, this, &GridBlobEditor::textChanged);
    // Needs d->comboBox already set, because repositoryUpdated returns early without a box.
    repositoryUpdated();
}

void GridBlobEditor::destroyEditModeContext()
{
    Q_D(GridBlobEditor);
    // The box goes to the helper before the pointer is cleared. With reportDepth above 0 it is
    // hidden and detached from its parent first.
    zvl_release_reporting_cell_widget(d->comboBox, this, d->reportDepth);
    d->comboBox = nullptr;
}

void GridBlobEditor::repositoryUpdated()
{
    Q_D(GridBlobEditor);
    auto *repository = qobject_cast<GridBlobEditorRepository *>(editorRepository());
    if (d->comboBox == nullptr || repository == nullptr)
        return;
    GridEditorUpdateScope scope(this);
    GridEditorStyleOption option;
    if (site() != nullptr)
        site()->initOption(&option);
    TextComboBox *box = d->comboBox;
    box->setIcon(repository->icon());
    box->setAttribute(Qt::WA_NoSystemBackground, repository->transparentBackground());
    if (box->textEdit()->alignment() != option.decorationAlignment)
        box->textEdit()->setAlignment(option.decorationAlignment);
    if (box->isHTML() != repository->isHTML())
        box->setHTML(repository->isHTML());
    repository->setProperties(box->textEdit());
}

void GridBlobEditor::setValueToWidget(const QVariant &value)
{
    Q_D(GridBlobEditor);
    if (d->comboBox == nullptr || editorRepository() == nullptr)
        return;
    GridEditorUpdateScope scope(this);
    // The display text of rich text is its plain text: loading that would
    // post the value back without its markup.
    auto *repository = qobject_cast<GridBlobEditorRepository *>(editorRepository());
    // With isHTML set, "<b>Hi</b>" is loaded with its tags; otherwise the repository's valueToText
    // supplies the text.
    const QString text = repository != nullptr && repository->isHTML() ? value.toString()
                                                                         : editorRepository()->valueToText(value);
    d->comboBox->setAttribute(Qt::WA_UpdatesDisabled, true);
    d->comboBox->setText(text);
    d->comboBox->setAttribute(Qt::WA_UpdatesDisabled, false);
}

void GridBlobEditor::updateContext(const QVariant &value)
{
    loadContext(value);
}

void GridBlobEditor::textChanged()
{
    Q_D(GridBlobEditor);
    // Opened before the box is read and the value posted: a receiver that closes the editor then
    // finds a depth of at least 1, and the box outlives its own signal.
    const GridWidgetReportScope report(this, d->reportDepth);
    if (d->comboBox == nullptr)
        return;
    // Receivers may delete this editor during the call, so nothing after it may touch d.
    editingValueUpdated(QVariant(d->comboBox->text()), true);
}

void GridBlobEditor::focusInEvent(QFocusEvent *event)
{
    Q_D(GridBlobEditor);
    // The window merely became active again: selecting everything now would discard the user's
    // cursor position and selection. A null event counts as ordinary focus.
    if (event != nullptr && event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (d->comboBox != nullptr && editorRepository() != nullptr && editorRepository()->autoSelect())
        d->comboBox->textEdit()->selectAll();
}

void GridBlobEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    if (editorRepository() == nullptr)
        return;
    // The value plays no part in painting; only the enabled state changes how the icon looks.
    const QIcon::Mode mode = option.state.testFlag(QStyle::State_Enabled) ? QIcon::Normal : QIcon::Disabled;
    editorRepository()->icon().paint(&painter, option.rect, Qt::AlignHCenter | Qt::AlignVCenter, mode, QIcon::Off);
}
