// SPDX-License-Identifier: MIT
#include "griddelegateadaptereditor.h"
#include "gridcellwidgetrelease_p.h"

#include <gridbase.h>
#include <gridglobal.h>
#include <gridviewbase.h>

#include <ZarvelBase/styleoption.h>
#include <ZarvelBase/zarvel.h>

#include <QtCore/qhash.h>
#include <QtCore/qmetaobject.h>
#include <QtCore/qpointer.h>
#include <QtGui/qevent.h>
#include <QtGui/qfontmetrics.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyleditemdelegate.h>
#include <QtWidgets/qwidget.h>

#include <utility>

namespace
{
// QStyledItemDelegate keeps initStyleOption protected; a delegate's own
// override must still fill the option the cell hands it.
struct StyledDelegateAccess : QStyledItemDelegate
{
    // Names the protected member through this derived class, where access is allowed, and calls it
    // on the given delegate. The function is virtual, so the delegate's own override runs; no
    // StyledDelegateAccess object is made.
    static void fill(const QStyledItemDelegate *delegate, QStyleOptionViewItem *option,
                                const QModelIndex &index)
    {
        (delegate->*(&StyledDelegateAccess::initStyleOption))(option, index);
    }
};
} // namespace

// --- repository ---------------------------------------------------------------

class GridDelegateAdapterEditorRepositoryPrivate
{
    Q_DECLARE_PUBLIC(GridDelegateAdapterEditorRepository)
public:
    GridDelegateAdapterEditorRepository *q_ptr = nullptr;
    // The host owns the delegate and may delete it while cells show it.
    QPointer<QAbstractItemDelegate> delegate;
    // The edit widgets of the editors now in edit mode.
    QHash<QWidget *, QPointer<GridDelegateAdapterEditor>> editorsByWidget;

    // Null for a widget that is not registered, and for one whose editor has been destroyed.
    GridDelegateAdapterEditor *editorOf(QWidget *widget) const { return editorsByWidget.value(widget); }
};

GridDelegateAdapterEditorRepository::GridDelegateAdapterEditorRepository()
    : zvl_d_GridDelegateAdapterEditorRepository(new GridDelegateAdapterEditorRepositoryPrivate)
{
    Q_D(GridDelegateAdapterEditorRepository);
    d->q_ptr = this;
    // The delegate's close request travels queued.
    qRegisterMetaType<QAbstractItemDelegate::EndEditHint>();
    // repositoryUpdated() passes this on as WA_NoSystemBackground; with false the edit widget
    // keeps its system background.
    setTransparentBackground(false);
}

GridDelegateAdapterEditorRepository::~GridDelegateAdapterEditorRepository() = default;

GridEditor *GridDelegateAdapterEditorRepository::createEditor()
{
    return new GridDelegateAdapterEditor();
}

QAbstractItemDelegate *GridDelegateAdapterEditorRepository::getDelegate() const
{
    Q_D(const GridDelegateAdapterEditorRepository);
    // Becomes null when the host deletes the delegate, so each caller tests it before use.
    return d->delegate;
}

void GridDelegateAdapterEditorRepository::setDelegate(QAbstractItemDelegate *itemDelegate)
{
    Q_D(GridDelegateAdapterEditorRepository);
    // Cuts only the connections from the old delegate to this repository. Setting the same
    // delegate again therefore does not connect it twice.
    if (d->delegate != nullptr)
        disconnect(d->delegate, nullptr, this, nullptr);
    d->delegate = itemDelegate;
    if (itemDelegate == nullptr)
        return;
    // Queued because a delegate asks for the close while it is still handling an event of the
    // widget, and closing at once would take the widget away beneath it. commitData is not queued,
    // so a value committed just before the close request is taken over first.
    connect(itemDelegate, &QAbstractItemDelegate::closeEditor, this,
            &GridDelegateAdapterEditorRepository::delegateCloseEditor, Qt::QueuedConnection);
    connect(itemDelegate, &QAbstractItemDelegate::commitData, this,
            &GridDelegateAdapterEditorRepository::delegateCommitData);
    connect(itemDelegate, &QAbstractItemDelegate::sizeHintChanged, this,
            &GridDelegateAdapterEditorRepository::delegateSizeHintChanged);
    changed();
}

void GridDelegateAdapterEditorRepository::delegateCloseEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Hints such as EditNextItem have no effect here: the edit is closed and no other cell is
    // opened.
    Q_UNUSED(hint);
    Q_D(GridDelegateAdapterEditorRepository);
    GridViewBase *view = this->view();
    if (view == nullptr)
        return;
    // The request arrives late: only the edit it came from is closed, never
    // an editor opened since on another cell.
    GridDelegateAdapterEditor *owner = d->editorOf(editor);
    // The widget pointer serves only as a key and is not dereferenced, since the widget may be
    // gone by the time the queued request arrives.
    if (owner == nullptr || view->activeEditor() != owner)
        return;
    view->closeEditor();
}

void GridDelegateAdapterEditorRepository::delegateCommitData(QWidget *editor)
{
    Q_D(GridDelegateAdapterEditorRepository);
    // A delegate can serve other views as well, and their commits arrive here too; widgets that
    // are not registered are passed over.
    if (GridDelegateAdapterEditor *owner = d->editorOf(editor))
        owner->commitWidget();
}

void GridDelegateAdapterEditorRepository::delegateSizeHintChanged(const QModelIndex &index)
{
    Q_UNUSED(index);
}

void GridDelegateAdapterEditorRepository::editWidgetChanged()
{
    Q_D(GridDelegateAdapterEditorRepository);
    // One slot serves the widgets of all editors, so the sender tells which widget changed and the
    // map tells whose it is.
    if (GridDelegateAdapterEditor *owner = d->editorOf(qobject_cast<QWidget *>(sender())))
        owner->commitWidget();
}

void GridDelegateAdapterEditorRepository::registerEditWidget(QWidget *widget, GridDelegateAdapterEditor *editor)
{
    Q_D(GridDelegateAdapterEditorRepository);
    // A widget has one entry; registering it again replaces its editor.
    d->editorsByWidget.insert(widget, editor);
}

void GridDelegateAdapterEditorRepository::unregisterEditWidget(QWidget *widget, GridDelegateAdapterEditor *editor)
{
    Q_D(GridDelegateAdapterEditorRepository);
    const auto it = d->editorsByWidget.constFind(widget);
    // Removed only while the entry still names this editor, so that one editor cannot drop
    // another's registration.
    if (it != d->editorsByWidget.constEnd() && it.value() == editor)
        d->editorsByWidget.erase(it);
}

// --- fake model ---------------------------------------------------------------

namespace
{
QModelIndex realIndexOf(const GridDelegateAdapterEditor *editor)
{
    // Invalid without an editor or a site. Such an index has no model and row and column -1, which
    // is what the callers below test for or rely on.
    return editor != nullptr && editor->site() != nullptr ? editor->site()->modelIndex() : QModelIndex();
}
} // namespace

// Stands between the delegate and the grid's real model. Shape, headers and flags come from the
// real model, but values come from the editor, so the delegate reads and writes the value being
// edited and not the stored one.
FakeDelegateModel::FakeDelegateModel(GridDelegateAdapterEditor *editor)
    : QAbstractItemModel(editor)
    , m_editor(editor)
{ }

FakeDelegateModel::~FakeDelegateModel() = default;

bool FakeDelegateModel::isInside(const QModelIndex &index) const
{
    // The model is compared as well, because a delegate can also hold indexes of the real model,
    // obtained through QueryIndexRole.
    return index.isValid() && index.model() == this && index.row() < rowCount(index.parent())
        && index.column() < columnCount(index.parent());
}

QModelIndex FakeDelegateModel::index(int row, int column, const QModelIndex &parent) const
{
    // The fake table is flat: a valid parent has no children, even where the real cell lies deep
    // in a tree.
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount(parent) || column >= columnCount(parent))
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex FakeDelegateModel::parent(const QModelIndex &index) const
{
    Q_UNUSED(index);
    return QModelIndex();
}

int FakeDelegateModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return -1;
    // A cell with no model behind it (a site between rows) has no shape.
    const QModelIndex cell = realIndexOf(m_editor);
    // Counts the rows beside the real cell, under its own parent, so the cell has the same row and
    // column in both models. A cell at row 3, column 2 of a group of 10 by 5 is index (3, 2) of a
    // fake table of 10 by 5.
    return cell.model() != nullptr ? cell.model()->rowCount(cell.parent()) : 0;
}

int FakeDelegateModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return -1;
    const QModelIndex cell = realIndexOf(m_editor);
    return cell.model() != nullptr ? cell.model()->columnCount(cell.parent()) : 0;
}

QVariant FakeDelegateModel::data(const QModelIndex &index, int role) const
{
    // Row and column only decide whether there is an answer: each index inside the table yields
    // the value of the editor's one cell.
    if (!isInside(index))
        return QVariant();
    GridEditorRepository *repository = m_editor->editorRepository();
    switch (role) {
    case Qt::DisplayRole: {
        // Display shows the value loaded for the cell, while the edit role below gives the one
        // being edited; the two can differ during an edit.
        const QVariant value = m_editor->getContextValue();
        return value.isValid() || repository == nullptr ? value : repository->defaultValue(Qt::DisplayRole);
    }
    case Qt::EditRole: {
        const QVariant value = m_editor->getEditingValue();
        return value.isValid() || repository == nullptr ? value : repository->defaultValue(Qt::EditRole);
    }
    case Qt::FontRole:
    case Qt::TextAlignmentRole:
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        // Asked of the site on each call, so the font and colours follow the cell's current state;
        // without a site the option's defaults are returned.
        GridEditorStyleOption option;
        if (m_editor->site() != nullptr)
            m_editor->site()->initOption(&option);
        const QPalette::ColorGroup group = option.palette.currentColorGroup();
        if (role == Qt::FontRole)
            return option.font;
        if (role == Qt::TextAlignmentRole)
            // The grid's cell options carry the cell's alignment here.
            return QVariant(uint(option.decorationAlignment.toInt()));
        if (role == Qt::BackgroundRole)
            return option.palette.color(group, QPalette::Window);
        return option.palette.color(group, QPalette::WindowText);
    }
    case Zarvel::QueryIndexRole:
        // Lets a delegate reach the real index, and through it roles this model does not answer.
        return QVariant::fromValue(realIndexOf(m_editor));
    default:
        return QVariant();
    }
}

bool FakeDelegateModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!isInside(index))
        return false;
    // Accepted without storing anything, so a delegate that writes both roles does not take this
    // one for a failure. Only the edit role changes the editing value.
    if (role == Qt::DisplayRole)
        return true;
    if (role != Qt::EditRole)
        return false;
    // May post at once and drop the editor, and this model with it.
    m_editor->editingValueUpdated(value, true);
    // A constant, because after the report above this object may no longer exist and none of its
    // members may be read.
    return true;
}

QVariant FakeDelegateModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QModelIndex cell = realIndexOf(m_editor);
    return cell.model() != nullptr ? cell.model()->headerData(section, orientation, role) : QVariant();
}

Qt::ItemFlags FakeDelegateModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const QModelIndex cell = realIndexOf(m_editor);
    const QAbstractItemModel *real = cell.model();
    if (real == nullptr)
        return Qt::NoItemFlags;
    // Finds the real cell at the same row and column, so the delegate sees whether that cell is
    // enabled, editable or checkable. QStyledItemDelegate::editorEvent() tests these flags before
    // it toggles a check box.
    return real->flags(real->index(index.row(), index.column(), cell.parent()));
}

// --- editor ---------------------------------------------------------------

class GridDelegateAdapterEditorPrivate
{
    Q_DECLARE_PUBLIC(GridDelegateAdapterEditor)
public:
    GridDelegateAdapterEditor *q_ptr = nullptr;
    // Its Qt parent is the cell's control, which may delete it first.
    QPointer<QWidget> editWidget;
    // Made in the editor's constructor and deleted in its destructor, so it is there in and out of
    // edit mode; painting and event handling need it too.
    FakeDelegateModel *model = nullptr;
    // The widget's commits being reported now.
    int reportDepth = 0;

    GridDelegateAdapterEditorRepository *repository() const
    {
        Q_Q(const GridDelegateAdapterEditor);
        return qobject_cast<GridDelegateAdapterEditorRepository *>(q->editorRepository());
    }
};

// An edit runs in a circle through the fake model: the delegate makes the widget in
// createEditModeContext(), setEditorData() reads the editing value from the model, and
// commitWidget() has setModelData() write it back, which FakeDelegateModel::setData() passes to
// editingValueUpdated().
GridDelegateAdapterEditor::GridDelegateAdapterEditor()
    : zvl_d_GridDelegateAdapterEditor(new GridDelegateAdapterEditorPrivate)
{
    Q_D(GridDelegateAdapterEditor);
    d->q_ptr = this;
    d->model = new FakeDelegateModel(this);
}

GridDelegateAdapterEditor::~GridDelegateAdapterEditor()
{
    Q_D(GridDelegateAdapterEditor);
    // The widget goes first, while the model that the delegate's indexes point into still exists.
    // The model is deleted here and not left to the QObject parent, because its methods call into
    // the editor, which is only partly there by then; a deleted child leaves its parent's list, so
    // it is not deleted twice.
    destroyEditModeContext();
    delete std::exchange(d->model, nullptr);
}

QAbstractItemDelegate *GridDelegateAdapterEditor::delegate() const
{
    Q_D(const GridDelegateAdapterEditor);
    GridDelegateAdapterEditorRepository *repository = d->repository();
    return repository != nullptr ? repository->getDelegate() : nullptr;
}

QModelIndex GridDelegateAdapterEditor::modelIndex() const
{
    Q_D(const GridDelegateAdapterEditor);
    const QModelIndex cell = realIndexOf(this);
    // The fake index at the real cell's place. Without a real cell the row and column are -1,
    // which index() refuses, so the result is invalid.
    return d->model->index(cell.row(), cell.column(), QModelIndex());
}

QAbstractItemModel *GridDelegateAdapterEditor::model() const
{
    Q_D(const GridDelegateAdapterEditor);
    return d->model;
}

void GridDelegateAdapterEditor::initStyleOption(GridEditorStyleOption *option, const QModelIndex &index) const
{
    if (option == nullptr)
        return;
    // The site fills the option first, so that the delegate's override starts from the cell's look
    // and has the last word. A delegate that is not a QStyledItemDelegate leaves the site's values
    // as they are.
    if (site() != nullptr)
        site()->initOption(option);
    if (auto *styled = qobject_cast<QStyledItemDelegate *>(delegate()))
        StyledDelegateAccess::fill(styled, option, index);
}

QWidget *GridDelegateAdapterEditor::getCellWidget()
{
    Q_D(GridDelegateAdapterEditor);
    return d->editWidget;
}

void GridDelegateAdapterEditor::createEditModeContext()
{
    Q_D(GridDelegateAdapterEditor);
    GridDelegateAdapterEditorRepository *repository = d->repository();
    QAbstractItemDelegate *delegate = this->delegate();
    // A widget already present is kept, so a second call does not make another.
    if (repository == nullptr || delegate == nullptr || d->editWidget != nullptr)
        return;
    QWidget *widget = delegate->createEditor(site() != nullptr ? site()->parent() : nullptr, QStyleOptionViewItem(),
                                             modelIndex());
    // A delegate may decline to edit; QAbstractItemDelegate's own createEditor() returns null.
    if (widget == nullptr)
        return;
    d->editWidget = widget;
    // Comes before the connection below, because the slot finds the editor by looking up the
    // widget.
    repository->registerEditWidget(widget, this);
    // A delegate hands the value over only when it commits, which Qt's
    // views make it do on their own key and focus handling; here each change
    // of the widget's value is committed, so that the view's Enter posts it.
    const QMetaProperty user = widget->metaObject()->userProperty();
    // Which signal to connect is known only at run time, so both ends are given as meta methods.
    // For a QLineEdit it is textChanged(QString), for a QSpinBox valueChanged(int); the slot takes
    // no argument and so fits either. A widget without a user property or notify signal hands its
    // value over only when the delegate emits commitData.
    const QMetaObject *receiver = repository->metaObject();
    const QMetaMethod slot = receiver->method(receiver->indexOfSlot("editWidgetChanged()"));
    if (user.isValid() && user.hasNotifySignal() && slot.isValid())
        connect(widget, user.notifySignal(), repository, slot);
    repositoryUpdated();
}

void GridDelegateAdapterEditor::destroyEditModeContext()
{
    Q_D(GridDelegateAdapterEditor);
    // Copied and cleared first, so that a method reached during the release finds the editor
    // without a widget.
    QWidget *widget = d->editWidget;
    d->editWidget = nullptr;
    if (GridDelegateAdapterEditorRepository *repository = d->repository())
        repository->unregisterEditWidget(widget, this);
    if (widget == nullptr)
        return;
    // The widget may live on until its own handler returns; what it emits by then must not be
    // committed any more.
    if (GridDelegateAdapterEditorRepository *repository = d->repository())
        disconnect(widget, nullptr, repository, nullptr);
    // Leaving edit mode often starts inside the widget's own key handler.
    zvl_release_reporting_cell_widget(widget, this, d->reportDepth);
}

void GridDelegateAdapterEditor::setValueToWidget(const QVariant &value)
{
    Q_UNUSED(value);
    Q_D(GridDelegateAdapterEditor);
    QAbstractItemDelegate *delegate = this->delegate();
    if (d->editWidget == nullptr || delegate == nullptr)
        return;
    // Filling the widget emits its notify signal, which leads through editWidgetChanged() to
    // commitWidget(); the isContextUpdating() test there keeps the loaded value from being
    // committed as an edit.
    GridEditorUpdateScope scope(this);
    // The delegate reads the value from the fake model's edit role.
    delegate->setEditorData(d->editWidget, modelIndex());
}

void GridDelegateAdapterEditor::updateContext(const QVariant &value)
{
    // The delegate reads the editing value: it must already be the loaded
    // one, or the widget would open on the previous value.
    if (isEditMode())
        setEditingValue(value);
    loadContext(value);
}

void GridDelegateAdapterEditor::repositoryUpdated()
{
    Q_D(GridDelegateAdapterEditor);
    GridEditorRepository *repository = editorRepository();
    if (d->editWidget == nullptr || repository == nullptr)
        return;
    GridEditorUpdateScope scope(this);
    d->editWidget->setAttribute(Qt::WA_NoSystemBackground, repository->transparentBackground());
}

void GridDelegateAdapterEditor::commitWidget()
{
    Q_D(GridDelegateAdapterEditor);
    QAbstractItemDelegate *delegate = this->delegate();
    if (d->editWidget == nullptr || delegate == nullptr || isContextUpdating())
        return;
    // setModelData() can end edit mode by way of setData(). The count then tells
    // destroyEditModeContext() that the widget is still inside its own signal.
    const GridWidgetReportScope report(this, d->reportDepth);
    // The delegate writes to the fake model, so the value ends up in the editor; the real model is
    // not touched here.
    delegate->setModelData(d->editWidget, d->model, modelIndex());
}

void GridDelegateAdapterEditor::paintEvent(QPainter &painter, const GridEditorStyleOption &option)
{
    if (QAbstractItemDelegate *delegate = this->delegate()) {
        const QModelIndex index = modelIndex();
        // Built anew so that the delegate's initStyleOption() shapes it; only the rectangle is
        // taken from the option passed in.
        GridEditorStyleOption fresh;
        initStyleOption(&fresh, index);
        // The cell's content rectangle, in the painter's coordinates.
        fresh.rect = option.rect;
        // Keeps the pen, font or clipping a delegate sets from leaking into the painting that
        // follows.
        painter.save();
        delegate->paint(&painter, fresh, index);
        painter.restore();
        return;
    }
    // Without a delegate the cell shows an error text instead, cut off with an ellipsis at the
    // cell's width and drawn in the highlighted text colour when the cell is selected.
    QPalette palette = option.palette;
    palette.setCurrentColorGroup(option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive);
    const QPalette::ColorRole role =
        option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    const QString text = option.fontMetrics.elidedText(GridBase::tr_compatible(QtGridDelegateErrorString),
                                                       Qt::ElideRight, option.rect.width());
    GridEditorRepository *repository = editorRepository();
    const Qt::Alignment alignment =
        repository != nullptr ? repository->alignment() : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter);
    painter.save();
    // QPalette::Current stands for the active or inactive group chosen above.
    painter.setPen(palette.color(QPalette::Current, role));
    painter.setFont(option.font);
    painter.drawText(option.rect, int(alignment.toInt()), text);
    painter.restore();
}

void GridDelegateAdapterEditor::sendEventToDelegate(QEvent *event)
{
    QAbstractItemDelegate *delegate = this->delegate();
    if (delegate == nullptr || event == nullptr)
        return;
    Q_D(GridDelegateAdapterEditor);
    const QModelIndex index = modelIndex();
    GridEditorStyleOption option;
    initStyleOption(&option, index);
    // The delegate may write through the fake model, and that can drop this editor, so nothing of
    // it is used after the call.
    delegate->editorEvent(event, d->model, option, index);
}

void GridDelegateAdapterEditor::mouseMoveEvent(QMouseEvent *event)
{
    // The base handles the event first and the delegate sees it second, as in the handlers below;
    // the index and option for the delegate are made after the base has run.
    GridEditorBase::mouseMoveEvent(event);
    sendEventToDelegate(event);
}

void GridDelegateAdapterEditor::mousePressEvent(QMouseEvent *event)
{
    GridEditorBase::mousePressEvent(event);
    sendEventToDelegate(event);
}

void GridDelegateAdapterEditor::mouseReleaseEvent(QMouseEvent *event)
{
    GridEditorBase::mouseReleaseEvent(event);
    sendEventToDelegate(event);
}

void GridDelegateAdapterEditor::mouseDblClickEvent(QMouseEvent *event)
{
    GridEditorBase::mouseDblClickEvent(event);
    sendEventToDelegate(event);
}

void GridDelegateAdapterEditor::mouseOverEvent(QEnterEvent *event)
{
    GridEditorBase::mouseOverEvent(event);
    sendEventToDelegate(event);
}

void GridDelegateAdapterEditor::mouseOutEvent()
{
    GridEditorBase::mouseOutEvent();
    // This handler is given no event, so a plain Leave is made for the delegate; it lives only for
    // the call, and a delegate must not keep it.
    QEvent leave(QEvent::Leave);
    sendEventToDelegate(&leave);
}

void GridDelegateAdapterEditor::wheelEvent(QWheelEvent *event)
{
    GridEditorBase::wheelEvent(event);
    sendEventToDelegate(event);
}

void GridDelegateAdapterEditor::focusInEvent(QFocusEvent *event)
{
    GridEditorBase::focusInEvent(event);
    sendEventToDelegate(event);
}

void GridDelegateAdapterEditor::focusOutEvent(QFocusEvent *event)
{
    GridEditorBase::focusOutEvent(event);
    sendEventToDelegate(event);
}

void GridDelegateAdapterEditor::keyPressEvent(QKeyEvent *event)
{
    GridEditorBase::keyPressEvent(event);
    // Passed on whether or not the base has accepted the key, so a delegate can see keys the grid
    // has already used.
    sendEventToDelegate(event);
}
