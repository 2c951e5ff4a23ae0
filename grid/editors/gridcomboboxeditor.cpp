// SPDX-License-Identifier: MIT
#include "gridcomboboxeditor.h"
#include "gridcellwidgetrelease_p.h"

#include <gridglobal.h>
#include <gridmodeldatabinding.h>

#include <ZarvelBase/styleoption.h>
#include <ZarvelBase/zarvel.h>

#include <QtCore/qpointer.h>
#include <QtCore/quuid.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtWidgets/qcombobox.h>
#include <QtWidgets/qlineedit.h>

namespace
{
// A picture found in a list becomes the item's icon; icons count as
// pictures here even though a cell never decodes one.
QIcon pictureOf(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QIcon) {
        const QIcon icon = value.value<QIcon>();
        // Dropped only if it is null as well as without sizes: a scalable icon may list no sizes
        // and still paint.
        return icon.availableSizes().isEmpty() && icon.isNull() ? QIcon() : icon;
    }
    QPixmap pixmap;
    // A value that is no picture ends as a null icon, which zvl_combobox_items takes as the sign
    // to use the value itself.
    if (zvl_qvariant_to_pixmap(value, pixmap) && !pixmap.isNull())
        return QIcon(pixmap);
    return QIcon();
}

bool isChoosableValue(const QVariant &value)
{
    // Other types, an invalid value and a bool among them, make setValueToWidget return before it
    // touches the items.
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QUuid:
        return true;
    default:
        return false;
    }
}

// The binding's lookup model when the column looks its values up.
QAbstractItemModel *lookupModel(GridModelDataBinding *binding)
{
    // Null sends the callers to the other source, the list under ComboBoxRole or the item's own
    // data.
    if (binding == nullptr || binding->relationMode() != GridModelDataBinding::Relation)
        return nullptr;
    return binding->relationModel();
}
} // namespace

// Turns a list value into items of text, icon and data, where the data is what a choice posts.
// False means an unsupported type, and items is then empty.
bool zvl_combobox_items(const QVariant &list, QList<GridComboBoxItem> &items)
{
    items.clear();
    switch (list.metaType().id()) {
    // Each string is its own data, so choosing "b" posts "b" and not its position.
    case QMetaType::QStringList: {
        const QStringList strings = list.toStringList();
        items.reserve(strings.size());
        for (const QString &string : strings)
            items.append({string, QIcon(), QVariant(string)});
        return true;
    }
    case QMetaType::QVariantMap: {
        const QVariantMap map = list.toMap();
        items.reserve(map.size());
        // QVariantMap iterates in key order, so items appear sorted by key, whatever order they
        // were added in.
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            const QIcon icon = pictureOf(it.value());
            // The entry "One": 1 shows "One" and posts 1. If the entry holds a picture, the
            // picture becomes the icon and the key is posted instead.
            items.append({it.key(), icon, icon.isNull() ? it.value() : QVariant(it.key())});
        }
        return true;
    }
    case QMetaType::QVariantList: {
        const QVariantList elements = list.toList();
        items.reserve(elements.size());
        for (int i = 0; i < elements.size(); ++i) {
            const QIcon icon = pictureOf(elements.at(i));
            // The data is the position: "a" followed by a picture gives "a" with data 0, then an
            // icon without text with data 1.
            items.append({icon.isNull() ? elements.at(i).toString() : QString(), icon, QVariant(i)});
        }
        return true;
    }
    default:
        return false;
    }
}

class GridComboBoxEditorRepositoryPrivate
{
public:
    bool comboBoxEditable = false;
};

GridComboBoxEditorRepository::GridComboBoxEditorRepository()
    : zvl_d_GridComboBoxEditorRepository(new GridComboBoxEditorRepositoryPrivate)
{
    setDisplayRoleDefault(QVariant(int(0)));
    setEditRoleDefault(QVariant(int(0)));
}

GridComboBoxEditorRepository::~GridComboBoxEditorRepository() = default;

GridEditor *GridComboBoxEditorRepository::createEditor()
{
    return new GridComboBoxEditor();
}

void GridComboBoxEditorRepository::initialize(GridViewBase *view, GridModelDataBinding *binding)
{
    GridEditorRepository::initialize(view, binding);
    // An empty string list is a supported type with no items: without a valid model index and a
    // list set by the user, the box is emptied instead of keeping old entries.
    if (binding != nullptr)
        setDefaultValue(QVariant(QStringList()), Qt::ItemDataRole(Zarvel::ComboBoxRole));
}

bool GridComboBoxEditorRepository::isComboBoxEditable() const
{
    Q_D(const GridComboBoxEditorRepository);
    return d->comboBoxEditable;
}

void GridComboBoxEditorRepository::setComboBoxEditable(bool editable)
{
    Q_D(GridComboBoxEditorRepository);
    // Only stored here; a box takes the setting over in repositoryUpdated.
    d->comboBoxEditable = editable;
}

class GridComboBoxEditorPrivate
{
public:
    // Its Qt parent is the host's widget, which may delete it first.
    QPointer<QComboBox> comboBox;
    // Reports of the widget in progress (see zvl_release_reporting_cell_widget).
    int reportDepth = 0;
};

GridComboBoxEditor::GridComboBoxEditor()
    : zvl_d_GridComboBoxEditor(new GridComboBoxEditorPrivate)
{ }

GridComboBoxEditor::~GridComboBoxEditor()
{
    destroyEditModeContext();
}

QWidget *GridComboBoxEditor::getCellWidget()
{
    Q_D(GridComboBoxEditor);
    return d->comboBox;
}

void GridComboBoxEditor::createEditModeContext()
{
    Q_D(GridComboBoxEditor);
    d->comboBox = new QComboBox(site() != nullptr ? site()->parent() : nullptr);
    connect(d->comboBox, &QComboBox::currentIndexChanged, this, &GridComboBoxEditor::currentIndexChanged);
    // Runs after the pointer is set, since without a box it would return at once.
    repositoryUpdated();
}

void GridComboBoxEditor::destroyEditModeContext()
{
    Q_D(GridComboBoxEditor);
    zvl_release_reporting_cell_widget(d->comboBox, this, d->reportDepth);
    d->comboBox = nullptr;
}

void GridComboBoxEditor::repositoryUpdated()
{
    Q_D(GridComboBoxEditor);
    auto *repository = qobject_cast<GridComboBoxEditorRepository *>(editorRepository());
    if (d->comboBox == nullptr || repository == nullptr)
        return;
    GridEditorUpdateScope scope(this);
    GridEditorStyleOption option;
    if (site() != nullptr)
        site()->initOption(&option);
    QComboBox *box = d->comboBox;
    box->setAttribute(Qt::WA_NoSystemBackground, repository->transparentBackground());
    // Comes before the alignment and the validator: both belong to the line edit, which a
    // QComboBox has only while it is editable.
    if (box->isEditable() != repository->isComboBoxEditable())
        box->setEditable(repository->isComboBoxEditable());
    if (QLineEdit *edit = box->lineEdit(); edit != nullptr && edit->alignment() != option.decorationAlignment)
        edit->setAlignment(option.decorationAlignment);
    if (repository->validator() != nullptr)
        box->setValidator(repository->validator());
}

void GridComboBoxEditor::setValueToWidget(const QVariant &value)
{
    Q_D(GridComboBoxEditor);
    if (d->comboBox == nullptr)
        return;
    GridEditorUpdateScope scope(this);
    // A guarded copy: changing the model or index emits signals, and the box might be deleted
    // during one.
    QPointer<QComboBox> box = d->comboBox;
    box->setAttribute(Qt::WA_UpdatesDisabled, true);
    // Turns updates back on at each of the returns below, and skips that if the box is gone. It
    // refers to the local pointer, which is declared earlier and so outlives it.
    struct Restore
    {
        QPointer<QComboBox> &box;
        ~Restore()
        {
            if (box != nullptr)
                box->setAttribute(Qt::WA_UpdatesDisabled, false);
        }
    } restore{box};

    if (!isChoosableValue(value))
        return;

    GridModelDataBinding *binding = site() != nullptr ? site()->dataBinding() : nullptr;
    // A lookup column shows the relation's model directly; the list under ComboBoxRole is then not
    // consulted.
    if (QAbstractItemModel *lookup = lookupModel(binding)) {
        box->setModel(lookup);
        // A negative mapping, such as -1 for no column, falls back to column 0.
        box->setModelColumn(qMax(0, binding->getColumnMapping(Qt::DisplayRole)));
        Qt::ItemDataRole foreignRole = binding->displayRole();
        const QModelIndex found = binding->findRelationModelIndex(value, binding->displayRole(), foreignRole);
        // A value missing from the lookup selects nothing. The explicit -1 matters because
        // QComboBox::setModel may already have made the first row current.
        box->setCurrentIndex(found.isValid() ? found.row() : -1);
        return;
    }

    QVariant list;
    const QModelIndex index = site() != nullptr ? site()->modelIndex() : QModelIndex();
    // A real cell supplies its own list; the repository's default serves only when there is no
    // valid index.
    if (index.isValid())
        list = index.data(Zarvel::ComboBoxRole);
    else if (editorRepository() != nullptr)
        list = editorRepository()->defaultValue(Qt::ItemDataRole(Zarvel::ComboBoxRole));
    QList<GridComboBoxItem> items;
    if (!zvl_combobox_items(list, items))
        return;
    // A lookup model the box showed before must never be cleared.
    if (box->model() != nullptr && box->model()->QObject::parent() != box.data())
        box->setModel(new QStandardItemModel(box));
    // QComboBox::clear removes the rows from the model itself, hence the check on the model's
    // owner above.
    box->clear();
    int current = -1;
    for (const GridComboBoxItem &item : std::as_const(items)) {
        // Before the insertion count() is the row the item will get. If several items match, the
        // last one wins: value 2 against data 1, 2, 2 selects row 2.
        if (value == item.data)
            current = box->count();
        box->insertItem(box->count(), item.icon, item.text, item.data);
    }
    // Inserting into an empty box makes row 0 current by itself, so the index is set even when
    // nothing matched and it is -1.
    box->setCurrentIndex(current);
}

void GridComboBoxEditor::updateContext(const QVariant &value)
{
    loadContext(value);
}

void GridComboBoxEditor::currentIndexChanged(int index)
{
    Q_D(GridComboBoxEditor);
    const GridWidgetReportScope report(this, d->reportDepth);
    // Filling the box changes its index as well; without this test a load would be posted as the
    // user's choice.
    if (isContextUpdating())
        return;
    QVariant value;
    resolveValue(index, value);
    editingValueUpdated(value, true);
}

void GridComboBoxEditor::resolveValue(int index, QVariant &value)
{
    Q_D(GridComboBoxEditor);
    // With no open editor or no box there is no item data to look up, so the row number stands as
    // the value.
    if (!isEditMode() || d->comboBox == nullptr) {
        value = QVariant(index);
        return;
    }
    GridModelDataBinding *binding = site() != nullptr ? site()->dataBinding() : nullptr;
    QAbstractItemModel *lookup = lookupModel(binding);
    // A non-null lookup implies a non-null binding, so binding needs no test of its own.
    if (lookup != nullptr && binding->foreignKeyColumn() != -1) {
        // The key is posted, not the shown text: if row 2 displays "Paris" and its key column
        // holds 17, the value becomes 17.
        value = lookup->index(index, binding->foreignKeyColumn(), binding->relationParentIndex())
                    .data(binding->foreignKeyRole());
        return;
    }
    // This is the data insertItem stored from zvl_combobox_items. An item without any posts its
    // row, for example 3 for the fourth.
    value = d->comboBox->itemData(index, Qt::UserRole);
    if (!value.isValid())
        value = QVariant(index);
}
