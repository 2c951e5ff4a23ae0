// SPDX-License-Identifier: MIT
#include <cardgrid.h>
#include <gridcardview.h>
#include <gridcardviewprimitive.h>
#include <grid.h>
#include <gridbandedtableview.h>
#include <gridbandedtableviewoptions.h>
#include <gridcolumn.h>
#include <grideventargs.h>
#include <gridglobal.h>
#include <gridstylesheetinfo.h>
#include <gridtablecolumn.h>
#include <gridtableview.h>
#include <gridtableviewoptions.h>
#include <gridtreeview.h>
#include <gridviewoptions.h>
#include <treegrid.h>

#include <QtCore/qmetaobject.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qmenu.h>

#include <memory>

namespace
{
// The declared interface as the grid's documentation lists it: a method as
// "name(type name, ...)", in declaration order.
const QStringList ViewSignals = {
    QStringLiteral("columnClicked(ColumnClickEventArgs* args)"),
    QStringLiteral("rowClicked(RowClickEventArgs* args)"),
    QStringLiteral("rowDblClicked(RowClickEventArgs* args)"),
    QStringLiteral("cellClicked(CellClickEventArgs* args)"),
    QStringLiteral("cellDblClicked(CellClickEventArgs* args)"),
    QStringLiteral("summaryCalculated()"),
    QStringLiteral("contextMenu(ContextMenuEventArgs* args)"),
    QStringLiteral("error(ErrorEventArgs* args)"),
    QStringLiteral("columnsUpdated()"),
    QStringLiteral("columnMoved(const GridColumnBase* column, int fromVisualIndex)"),
    QStringLiteral("columnVisibleChanged(GridColumnBase* column, bool visible)"),
    QStringLiteral("groupExpanding(GridModelGroup* group, bool& allow)"),
    QStringLiteral("groupExpanded(GridModelGroup* group)"),
    QStringLiteral("groupCollapsing(GridModelGroup* group, bool& allow)"),
    QStringLiteral("groupCollapsed(GridModelGroup* group)"),
    QStringLiteral("rowRemoving(RowRemovingEventArgs* args)"),
    QStringLiteral("filterActivated()"),
    QStringLiteral("filterDeactivated()"),
    QStringLiteral("columnFilterMenuUpdating(ColumnFilterMenuArgs* args)"),
    QStringLiteral("columnFilterMenuUpdated(ColumnFilterMenuArgs* args)"),
    QStringLiteral("focusRowChanged(int oldRowIndex, int rowIndex)"),
    QStringLiteral("focusColumnChanged(int oldColumnIndex, int columnIndex)"),
    QStringLiteral("editorRepositoryCreated(const GridColumn* column, GridEditorRepository* repository)"),
    QStringLiteral("editorCreated(GridEditor* editor)"),
    QStringLiteral("editorDestroying(GridEditor* editor)"),
    QStringLiteral("editorModifying(GridEditor* editor)"),
    QStringLiteral("editorEditModeChanged(GridEditor* editor)"),
    QStringLiteral("editorUpdated(GridEditor* editor)"),
    QStringLiteral("editorStarting(EditorEventArgs* args)"),
    QStringLiteral("editorStarted(EditorEventArgs* args)"),
    QStringLiteral("editorStoping(EditorEventArgs* args)"),
    QStringLiteral("editorStoped(EditorEventArgs* args)"),
    QStringLiteral("editorValidating(EditorValidationEventArgs* args)"),
    QStringLiteral("editorPosting(EditorEventArgs* args)"),
    QStringLiteral("editorPosted(EditorEventArgs* args)"),
    QStringLiteral("editorValueToText(EditorValueToTextEventArgs* args)"),
    QStringLiteral("relationConnecting(RelationEventArgs* args)"),
    QStringLiteral("startDragDrop(DragArgs* args)"),
    QStringLiteral("endDragDrop(DragArgs* args)"),
    QStringLiteral("checkDragDrop(DragDropArgs* args)"),
    QStringLiteral("dragDrop(DragDropArgs* args)"),
    QStringLiteral("newRowEditorClicked(NewRowEventArgs* args)"),
    QStringLiteral("startGrouping(ColumnGroupArgs* args)"),
    QStringLiteral("groupingChanged()"),
    QStringLiteral("sortingChanged()"),
    QStringLiteral("selectionChanged(GridSelection* selection, GridSelection* oldSelection)"),
    QStringLiteral("zoomChanged(int value)"),
    QStringLiteral("summaryFooterTextChanging(SummaryTextEventArgs* args)"),
    QStringLiteral("summaryGroupTextChanging(SummaryGroupTextEventArgs* args)"),
    QStringLiteral("previewLinkActivated(PreviewRowLinkEventArgs* args)"),
    QStringLiteral("columnLinkActivated(ColumnLinkEventArgs* args)"),
    QStringLiteral("editorLinkActivated(EditorLinkEventArgs* args)"),
    QStringLiteral("previewRowChanged(PreviewRowArgs* args)"),
};

// Private slots first, then the public ones; a default argument adds the
// call without it right after.
const QStringList ViewSlots = {
    QStringLiteral("slot_removeRow()"),
    QStringLiteral("sortNone()"),
    QStringLiteral("sortAscending()"),
    QStringLiteral("sortDescending()"),
    QStringLiteral("hideColumn()"),
    QStringLiteral("groupByColumn()"),
    QStringLiteral("alignLeftAct()"),
    QStringLiteral("alignRightAct()"),
    QStringLiteral("alignCenterAct()"),
    QStringLiteral("groupByBox()"),
    QStringLiteral("showHideFooter()"),
    QStringLiteral("showHideGroupFooters()"),
    QStringLiteral("expandAll()"),
    QStringLiteral("collapseAll()"),
    QStringLiteral("printAreaRequested(QPrinter* printer)"),
    QStringLiteral("printPreview()"),
    QStringLiteral("zoomIn()"),
    QStringLiteral("zoomOut()"),
    QStringLiteral("showFieldChooser()"),
    QStringLiteral("hideFieldChooser()"),
    QStringLiteral("isFieldChooserVisible()"),
    QStringLiteral("showFilterPanel()"),
    QStringLiteral("hideFilterPanel()"),
    QStringLiteral("isFilterPanelVisible()"),
    QStringLiteral("showFindPanel(bool filterActive)"),
    QStringLiteral("showFindPanel()"),
    QStringLiteral("hideFindPanel(bool cancel)"),
    QStringLiteral("hideFindPanel()"),
    QStringLiteral("isFindPanelVisible()"),
    QStringLiteral("findNext()"),
    QStringLiteral("findPrevious()"),
    QStringLiteral("executeFilterDialog()"),
    QStringLiteral("showFilterEditor()"),
    QStringLiteral("copy()"),
    QStringLiteral("paste()"),
    QStringLiteral("bestFit(Zarvel::BestFitMode mode)"),
    QStringLiteral("bestFit()"),
    QStringLiteral("showContextMenu(QPoint pos)"),
};

// Each entry is "type name", the text declaredProperties() builds from the meta-object.
// properties() compares whole lists, so the order must follow the declarations, read here left to
// right and then down. The texts are matched literally: a changed type spelling fails just as a
// missing property does.
const QStringList ColumnBaseProperties = {
    QStringLiteral("int index"),          QStringLiteral("int visualIndex"),
    QStringLiteral("QString caption"),    QStringLiteral("QString htmlCaption"),
    QStringLiteral("bool captionVisible"), QStringLiteral("QColor decorationColor"),
    QStringLiteral("QColor backgroundColor"), QStringLiteral("QColor textColor"),
    QStringLiteral("QFont font"),         QStringLiteral("QIcon icon"),
    QStringLiteral("int width"),          QStringLiteral("int minWidth"),
    QStringLiteral("int maxWidth"),       QStringLiteral("bool hidingEnabled"),
    QStringLiteral("bool movingEnabled"), QStringLiteral("bool menuButtonVisible"),
};

// Same format and order rule as the column list. A pointer type is written without a space before
// the star, "GridViewBase* rootView", because that is the type name the meta-object reports.
// rootView is the one entry here that properties() expects to be read-only.
const QStringList GridProperties = {
    QStringLiteral("GridViewBase* rootView"),
    QStringLiteral("QColor fixedSeparatorColor"),
    QStringLiteral("int fixedSeparatorWidth"),
    QStringLiteral("int fixedSeparatorStyle"),
    QStringLiteral("QColor viewBackgroundColor"),
    QStringLiteral("int headerHeight"),
    QStringLiteral("QColor headerColor"),
    QStringLiteral("QBrush headerBrush"),
    QStringLiteral("QColor headerTextColor"),
    QStringLiteral("QFont headerTextFont"),
    QStringLiteral("int headerTextFontSize"),
    QStringLiteral("QString headerTextFontFamily"),
    QStringLiteral("QColor headerBorderColor"),
    QStringLiteral("int headerBorderSize"),
    QStringLiteral("int headerBorderStyle"),
    QStringLiteral("int summaryItemHeight"),
    QStringLiteral("QColor summaryItemTextColor"),
    QStringLiteral("QColor summaryItemBackgroundColor"),
    QStringLiteral("QColor summaryItemBorderColor"),
    QStringLiteral("int summaryItemBorderSize"),
    QStringLiteral("int summaryItemBorderStyle"),
    QStringLiteral("int summaryGroupItemHeight"),
    QStringLiteral("QColor summaryGroupItemTextColor"),
    QStringLiteral("QColor summaryGroupItemBackgroundColor"),
    QStringLiteral("QColor summaryGroupItemBorderColor"),
    QStringLiteral("int summaryGroupItemBorderSize"),
    QStringLiteral("int summaryGroupItemBorderStyle"),
    QStringLiteral("QColor groupColorLevel0"),
    QStringLiteral("QColor groupColorLevel1"),
    QStringLiteral("QColor groupColorLevel2"),
    QStringLiteral("QColor groupColorLevel3"),
    QStringLiteral("QColor groupColorLevel4"),
    QStringLiteral("QColor groupColorLevel5"),
    QStringLiteral("QColor groupColorLevel6"),
    QStringLiteral("QColor groupColorLevel7"),
    QStringLiteral("int keepGroupLevelExpanded"),
    QStringLiteral("bool columnAutoWidth"),
    QStringLiteral("bool rowAutoHeight"),
    QStringLiteral("QPixmap focusRowIndicatorIcon"),
    QStringLiteral("QPixmap sortAscendingIcon"),
    QStringLiteral("QPixmap sortDescendingIcon"),
    QStringLiteral("QPixmap columnFilterToolIcon"),
    QStringLiteral("QPixmap columnFilterToolBoldIcon"),
    QStringLiteral("QPixmap columnMenuToolIcon"),
    QStringLiteral("QPixmap editorPopupOkIcon"),
    QStringLiteral("QPixmap editorPopupCancelIcon"),
    QStringLiteral("QPixmap editorPopupCrossIcon"),
    QStringLiteral("int gridLineWidth"),
    QStringLiteral("int columnHeight"),
    QStringLiteral("int cellHeight"),
};

// "name(const T* a, int b)" as the meta-object writes it:
// "name(const T*,int)", with the argument names apart.
struct Method
{
    // Normalised in both sources, by parse() for the expected texts and by the meta-object for the
    // real methods, so the two can be compared byte for byte.
    QByteArray signature;
    // One entry per argument, in order, and empty for a method without arguments. The names are no
    // part of a signature and have to be compared separately.
    QByteArrayList names;
};

// Splits one line of the expected lists. "columnMoved(const GridColumnBase* column, int
// fromVisualIndex)" gives the signature "columnMoved(const GridColumnBase*,int)" and the names
// "column" and "fromVisualIndex". The text must have an opening parenthesis, end in the closing
// one and name every argument.
Method parse(const QString &text)
{
    const int open = text.indexOf(u'(');
    const QString name = text.left(open);
    // The length leaves out the name and both parentheses. For "copy()" the size is 6 and open is
    // 4, so 0 characters are taken and inner is empty.
    const QString inner = text.mid(open + 1, text.size() - open - 2).trimmed();
    QStringList types;
    Method method;
    // Splitting an empty string still yields one empty piece. Without this check a method without
    // arguments would get one empty name, while the meta-object reports none, and the name
    // comparison would fail.
    if (!inner.isEmpty()) {
        // Every comma separates two arguments, so a type written in the lists must not contain a
        // comma itself.
        for (const QString &argument : inner.split(u',')) {
            const QString trimmed = argument.trimmed();
            // The last space parts type from name, since the type may hold spaces of its own:
            // "const GridColumnBase* column" splits into "const GridColumnBase*" and "column". The
            // star or ampersand has to stay with the type, as in "bool& allow".
            const int space = trimmed.lastIndexOf(u' ');
            types << trimmed.left(space);
            method.names << trimmed.mid(space + 1).toLatin1();
        }
    }
    // normalizedSignature() brings spacing and const into the form the meta-object stores. The
    // temporary byte array behind constData() lives until the end of the full expression, which is
    // long enough for the call.
    method.signature =
        QMetaObject::normalizedSignature(QStringLiteral("%1(%2)").arg(name, types.join(u',')).toLatin1().constData());
    return method;
}

// The methods of a kind that the class itself declares, in order.
QList<Method> declared(const QMetaObject &meta, QMetaMethod::MethodType type)
{
    QList<Method> methods;
    // Method indexes run through the whole inheritance chain with the base classes first. Starting
    // at methodOffset() skips what is inherited, so a slot of GridColumn does not turn up again
    // under GridTableColumn.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        // A method with a default argument has a second entry without that argument, and it passes
        // this filter too. That is why the expected lists name both "bestFit(Zarvel::BestFitMode
        // mode)" and "bestFit()".
        if (method.methodType() == type)
            methods.append({ method.methodSignature(), method.parameterNames() });
    }
    return methods;
}

// Reduces the methods to byte arrays, which QCOMPARE can compare as a list; Method has no
// comparison of its own.
QByteArrayList signaturesOf(const QList<Method> &methods)
{
    QByteArrayList list;
    for (const Method &method : methods)
        list << method.signature;
    return list;
}

// Keeps the order and number of the texts, so that entry i can be set against entry i of
// declared().
QList<Method> parsed(const QStringList &texts)
{
    QList<Method> methods;
    for (const QString &text : texts)
        methods.append(parse(text));
    return methods;
}

// Works like declared(), but for properties: it starts at propertyOffset() to leave out inherited
// ones and keeps the declaration order. An int property headerHeight becomes "int headerHeight".
QStringList declaredProperties(const QMetaObject &meta)
{
    QStringList list;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        list << QStringLiteral("%1 %2").arg(QString::fromLatin1(property.typeName()),
                                            QString::fromLatin1(property.name()));
    }
    return list;
}

// The list size is a qsizetype; the cast gives an int that can be compared with a plain 0.
int declaredCount(const QMetaObject &meta, QMetaMethod::MethodType type)
{
    return int(declared(meta, type).size());
}

// Builds a small table of 3 rows and 2 columns. The caller owns the model, and the views in these
// tests are handed a bare pointer to it. slotsByName() depends on the contents: three rows with
// three different values in the second column make three groups.
std::unique_ptr<QStandardItemModel> makeModel()
{
    auto model = std::make_unique<QStandardItemModel>(3, 2);
    model->setHorizontalHeaderLabels({ QStringLiteral("A"), QStringLiteral("B") });
    for (int r = 0; r < 3; ++r) {
        // setItem() passes ownership of the item to the model, so nothing here has to delete it.
        // The long text in column 0 gives a fit to the content a different demand on the width
        // than the one-letter header does.
        model->setItem(r, 0, new QStandardItem(QStringLiteral("a very long text that needs room %1").arg(r)));
        // Gives "0", "1" and "2", one distinct value per row.
        model->setItem(r, 1, new QStandardItem(QString::number(r)));
    }
    return model;
}
} // namespace

// Lets the pointer be stored in a test table column and fetched again with QFETCH. The macro
// specialises a Qt template and therefore has to stand at global scope, outside the unnamed
// namespace above.
Q_DECLARE_METATYPE(const QMetaObject *)

class tst_GridMetaObject : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs the private slots in the order they are declared. Where a slot has a partner
    // with the suffix _data, the partner runs first and fills a table, and the test slot is then
    // called once per row. The suffix must be kept when a test is renamed.
    void methodLists_data();
    void methodLists();
    void properties_data();
    void properties();
    void superClasses_data();
    void superClasses();
    void viewTypeEnumerations_data();
    void viewTypeEnumerations();
    // From here on the tests have no table. They create real grid widgets and check that the
    // meta-object data holds for live objects too.
    void castsAcrossViews();
    void slotsByName();
    void propertiesByName();
};

// A row holds a class, a kind of method and the expected texts. The values streamed into a row
// must follow the order and types of the columns added here.
void tst_GridMetaObject::methodLists_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("expected");

    // Stored as int because a streamed value has to match the type of its column exactly;
    // methodLists() casts it back to the enumeration.
    const int signal = QMetaMethod::Signal;
    const int slot = QMetaMethod::Slot;
    QTest::newRow("view signals") << &GridViewBase::staticMetaObject << signal << ViewSignals;
    QTest::newRow("view slots") << &GridViewBase::staticMetaObject << slot << ViewSlots;
    // toggled(bool) also serves as the change signal of the "checked" property, which properties()
    // verifies.
    QTest::newRow("column signals") << &GridColumn::staticMetaObject << signal
                                    << QStringList({ QStringLiteral("buttonClicked(CellButtonClickEventArgs* args)"),
                                                     QStringLiteral("buttonStateChanged(CellButtonEventArgs* args)"),
                                                     QStringLiteral("toggled(bool checked)") });
    QTest::newRow("column slots") << &GridColumn::staticMetaObject << slot
                                  << QStringList({ QStringLiteral("setChecked(bool checked)") });
    // setChecked() is missing on purpose: it belongs to GridColumn, the base class, and declared()
    // leaves out inherited methods.
    QTest::newRow("table column slots")
        << &GridTableColumn::staticMetaObject << slot
        << QStringList({ QStringLiteral("bestFit(Zarvel::BestFitMode mode)"), QStringLiteral("bestFit()"),
                         QStringLiteral("fixedLeftChecked(bool checked)"),
                         QStringLiteral("fixedRightChecked(bool checked)") });
    // A band derives from GridColumnBase and not from GridTableColumn, so bestFit() is a
    // declaration of its own here and needs its own row.
    QTest::newRow("band slots") << &GridTableBand::staticMetaObject << slot
                                << QStringList({ QStringLiteral("bestFit(Zarvel::BestFitMode mode)"),
                                                 QStringLiteral("bestFit()") });
    // The empty list is a real expectation: the row fails as soon as the class gains a signal.
    QTest::newRow("band signals") << &GridTableBand::staticMetaObject << signal << QStringList();
    // A card column is a GridColumn but no GridTableColumn. It declares bestFit() itself and has
    // no slots for fixing it left or right.
    QTest::newRow("card column slots") << &GridCardColumn::staticMetaObject << slot
                                       << QStringList({ QStringLiteral("bestFit(Zarvel::BestFitMode mode)"),
                                                        QStringLiteral("bestFit()") });
    QTest::newRow("card column signals") << &GridCardColumn::staticMetaObject << signal << QStringList();
    // Classes that declare no methods at all.
    const QList<std::pair<const char *, const QMetaObject *>> silent = {
        { "grid base", &GridBase::staticMetaObject },
        { "grid", &Grid::staticMetaObject },
        { "card grid", &CardGrid::staticMetaObject },
        { "tree grid", &TreeGrid::staticMetaObject },
        { "column base", &GridColumnBase::staticMetaObject },
        { "table view", &GridTableView::staticMetaObject },
        { "vertical table view", &GridTableViewVertical::staticMetaObject },
        { "view options", &GridViewOptions::staticMetaObject },
        { "table options", &GridTableViewOptions::staticMetaObject },
        { "banded view", &GridBandedTableView::staticMetaObject },
        { "vertical banded view", &GridBandedTableViewVertical::staticMetaObject },
        { "banded column", &GridBandedTableColumn::staticMetaObject },
        { "banded options", &GridBandedTableViewOptions::staticMetaObject },
        { "card view", &GridCardView::staticMetaObject },
        { "vertical card view", &GridCardViewVertical::staticMetaObject },
        { "card options", &GridCardViewOptions::staticMetaObject },
        { "card root", &GridCardViewPrimitive::staticMetaObject },
        { "tree view", &GridTreeView::staticMetaObject },
        { "banded tree view", &GridBandedTreeView::staticMetaObject },
        { "tree options", &GridTreeViewOptions::staticMetaObject },
    };
    // Adds two rows per class, one for each kind, with tags such as "tree grid signals" and "tree
    // grid slots". A class that gains its first signal or slot has to leave this list and get a
    // row with its texts above.
    for (const auto &[name, meta] : silent) {
        QTest::newRow(qPrintable(QStringLiteral("%1 signals").arg(QLatin1String(name))))
            << meta << signal << QStringList();
        QTest::newRow(qPrintable(QStringLiteral("%1 slots").arg(QLatin1String(name))))
            << meta << slot << QStringList();
    }
}

// Reads the real methods from the meta-object, parses the expected texts into the same form and
// compares first the signatures, then the argument names.
void tst_GridMetaObject::methodLists()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(int, type);
    QFETCH(QStringList, expected);

    const QList<Method> actual = declared(*meta, QMetaMethod::MethodType(type));
    const QList<Method> wanted = parsed(expected);
    // Covers number, order and types in one comparison. A failing QCOMPARE returns from the test,
    // so below this line both lists are known to have the same length.
    QCOMPARE(signaturesOf(actual), signaturesOf(wanted));
    // Relies on the equal lengths, since both lists are read with the same index. A renamed
    // argument leaves the signature as it was and shows up only here. For "hideFindPanel(bool
    // cancel)" the names are one entry, for "hideFindPanel()" none.
    for (qsizetype i = 0; i < actual.size(); ++i)
        QCOMPARE(actual.at(i).names, wanted.at(i).names);
    // Nothing beyond signals and slots is invocable by name.
    QCOMPARE(declaredCount(*meta, QMetaMethod::Method), 0);
    QCOMPARE(declaredCount(*meta, QMetaMethod::Constructor), 0);
}

// Rows pair a class with the properties it declares itself. Inherited ones belong in the row of
// the base class: "checked" stands under GridColumn and not under GridTableColumn.
void tst_GridMetaObject::properties_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("grid base") << &GridBase::staticMetaObject << GridProperties;
    QTest::newRow("column base") << &GridColumnBase::staticMetaObject << ColumnBaseProperties;
    // The order matters here as well, with "checked" last. It is the one property in these tables
    // for which properties() expects a notify signal.
    QTest::newRow("column") << &GridColumn::staticMetaObject
                            << QStringList({ QStringLiteral("bool checkable"), QStringLiteral("bool filterButtonVisible"),
                                             QStringLiteral("bool checked") });
    // The enumeration type is written with its class, as the meta-object reports it. The three
    // grid widgets each have a GridViewType of their own, so the scope differs from row to row.
    QTest::newRow("grid") << &Grid::staticMetaObject << QStringList({ QStringLiteral("Grid::GridViewType viewType") });
    QTest::newRow("card grid") << &CardGrid::staticMetaObject << QStringList({ QStringLiteral("CardGrid::GridViewType viewType") });
    QTest::newRow("tree grid") << &TreeGrid::staticMetaObject << QStringList({ QStringLiteral("TreeGrid::GridViewType viewType") });
    // These classes declare no properties. The class name serves as the row's tag, which keeps the
    // tags distinct without a separate list of names.
    for (const QMetaObject *meta : { &GridViewBase::staticMetaObject, &GridTableView::staticMetaObject,
                                     &GridTableViewVertical::staticMetaObject, &GridTableColumn::staticMetaObject,
                                     &GridViewOptions::staticMetaObject, &GridTableViewOptions::staticMetaObject,
                                     &GridBandedTableView::staticMetaObject,
                                     &GridBandedTableViewVertical::staticMetaObject,
                                     &GridTableBand::staticMetaObject, &GridBandedTableColumn::staticMetaObject,
                                     &GridBandedTableViewOptions::staticMetaObject, &GridTreeView::staticMetaObject,
                                     &GridBandedTreeView::staticMetaObject, &GridTreeViewOptions::staticMetaObject })
        QTest::newRow(meta->className()) << meta << QStringList();
}

// Checks the list of properties first and then the flags of each one. For a class without
// properties the loop does not run, and the list and the enumeration count are what is tested.
void tst_GridMetaObject::properties()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, expected);
    QCOMPARE(declaredProperties(*meta), expected);
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // name() returns a plain character pointer. Held as a QByteArray, the comparisons with
        // literals below compare the text and not the addresses.
        const QByteArray name = property.name();
        QVERIFY(property.isReadable());
        // The expected flag is true for all names but two: for "headerHeight" both sides are true,
        // for "rootView" both are false. A new read-only property has to be added to this
        // condition.
        QCOMPARE(property.isWritable(), name != "rootView" && name != "index");
        QVERIFY(property.isDesignable());
        QVERIFY(property.isScriptable());
        QVERIFY(property.isStored());
        // Only a column's check state tells of its changes.
        QCOMPARE(property.hasNotifySignal(), name == "checked");
        // Checked inside this branch because the other properties have no notify signal to ask for
        // a signature.
        if (name == "checked")
            QCOMPARE(property.notifySignal().methodSignature(), QByteArray("toggled(bool)"));
    }
    // No class declares enumerations beyond the grid widgets' view type.
    const bool grids = meta == &Grid::staticMetaObject || meta == &CardGrid::staticMetaObject
        || meta == &TreeGrid::staticMetaObject;
    // The count includes inherited enumerations, so the offset is taken off to get the class's
    // own. For Grid the difference must be 1, for GridColumn 0.
    QCOMPARE(meta->enumeratorCount() - meta->enumeratorOffset(), grids ? 1 : 0);
}

// Each entry names a class and its direct base. Both are plain strings, so a base such as
// AbstractScrollArea can be listed without its type being used here.
void tst_GridMetaObject::superClasses_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QByteArray>("superClass");
    const QList<std::tuple<const QMetaObject *, const char *, const char *>> chain = {
        { &GridBase::staticMetaObject, "GridBase", "AbstractScrollArea" },
        { &Grid::staticMetaObject, "Grid", "GridBase" },
        { &CardGrid::staticMetaObject, "CardGrid", "GridBase" },
        { &TreeGrid::staticMetaObject, "TreeGrid", "GridBase" },
        { &GridViewBase::staticMetaObject, "GridViewBase", "QObject" },
        { &GridTableView::staticMetaObject, "GridTableView", "GridViewBase" },
        { &GridTableViewVertical::staticMetaObject, "GridTableViewVertical", "GridTableView" },
        { &GridBandedTableView::staticMetaObject, "GridBandedTableView", "GridTableView" },
        { &GridBandedTableViewVertical::staticMetaObject, "GridBandedTableViewVertical", "GridBandedTableView" },
        { &GridCardView::staticMetaObject, "GridCardView", "GridViewBase" },
        { &GridCardViewVertical::staticMetaObject, "GridCardViewVertical", "GridCardView" },
        { &GridCardColumn::staticMetaObject, "GridCardColumn", "GridColumn" },
        { &GridCardViewOptions::staticMetaObject, "GridCardViewOptions", "QObject" },
        { &GridColumnBase::staticMetaObject, "GridColumnBase", "QObject" },
        { &GridTableBand::staticMetaObject, "GridTableBand", "GridColumnBase" },
        { &GridBandedTableColumn::staticMetaObject, "GridBandedTableColumn", "GridTableColumn" },
        { &GridBandedTableViewOptions::staticMetaObject, "GridBandedTableViewOptions", "QObject" },
        { &GridColumn::staticMetaObject, "GridColumn", "GridColumnBase" },
        { &GridTableColumn::staticMetaObject, "GridTableColumn", "GridColumn" },
        { &GridViewOptions::staticMetaObject, "GridViewOptions", "QObject" },
        { &GridTableViewOptions::staticMetaObject, "GridTableViewOptions", "QObject" },
        { &GridTreeView::staticMetaObject, "GridTreeView", "GridTableView" },
        { &GridBandedTreeView::staticMetaObject, "GridBandedTreeView", "GridBandedTableView" },
        { &GridTreeViewOptions::staticMetaObject, "GridTreeViewOptions", "QObject" },
        { &GridRowCheckBox::staticMetaObject, "GridRowCheckBox", "GridCheckBox" },
        { &GridRowRadioButton::staticMetaObject, "GridRowRadioButton", "QRadioButton" },
    };
    // The expected class name doubles as the tag. The literals are wrapped in QByteArray to match
    // the column types declared above.
    for (const auto &[meta, name, super] : chain)
        QTest::newRow(name) << meta << QByteArray(name) << QByteArray(super);
}

void tst_GridMetaObject::superClasses()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QByteArray, className);
    QFETCH(QByteArray, superClass);
    // A class without the Q_OBJECT macro inherits the staticMetaObject of its base and would
    // report the base's name. Comparing the name therefore shows that the class has a meta-object
    // of its own.
    QCOMPARE(QByteArray(meta->className()), className);
    // superClass() is null for a class at the root of the chain. The check has to come before the
    // next line, which dereferences the result.
    QVERIFY(meta->superClass());
    QCOMPARE(QByteArray(meta->superClass()->className()), superClass);
}

// The keys are listed in the order of their values, starting with UndefinedView at 0, because
// viewTypeEnumerations() takes a key's position as its value.
void tst_GridMetaObject::viewTypeEnumerations_data()
{
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("grid") << &Grid::staticMetaObject
                          << QStringList({ QStringLiteral("UndefinedView"), QStringLiteral("TableView"),
                                           QStringLiteral("BandedTableView"), QStringLiteral("TableViewVertical"),
                                           QStringLiteral("BandedTableViewVertical") });
    QTest::newRow("card grid") << &CardGrid::staticMetaObject
                               << QStringList({ QStringLiteral("UndefinedView"), QStringLiteral("CardView"),
                                                QStringLiteral("CardViewVertical") });
    QTest::newRow("tree grid") << &TreeGrid::staticMetaObject
                               << QStringList({ QStringLiteral("UndefinedView"), QStringLiteral("TreeView"),
                                                QStringLiteral("BandedTreeView") });
}

void tst_GridMetaObject::viewTypeEnumerations()
{
    QFETCH(const QMetaObject *, meta);
    QFETCH(QStringList, keys);
    // An unknown name gives the index -1, for which enumerator() returns an invalid object; the
    // check on the next line catches that.
    const QMetaEnum type = meta->enumerator(meta->indexOfEnumerator("GridViewType"));
    QVERIFY(type.isValid());
    // The lookup by name also searches the base classes. This makes sure that the enumeration
    // found belongs to the class under test.
    QCOMPARE(type.enclosingMetaObject(), meta);
    QVERIFY(!type.isFlag());
    QStringList actual;
    for (int i = 0; i < type.keyCount(); ++i) {
        actual << QString::fromLatin1(type.key(i));
        // The values must run from 0 without gaps. In Grid, BandedTableViewVertical is the fifth
        // key and so has to be 4; inserting a key in the middle would shift the ones behind it.
        QCOMPARE(type.value(i), i);
    }
    QCOMPARE(actual, keys);
    // Ties the property to the enumeration: viewType has to be known as an enumeration property
    // and to lead back to GridViewType, which allows it to be set by value from a QVariant.
    const QMetaProperty property = meta->property(meta->indexOfProperty("viewType"));
    QVERIFY(property.isEnumType());
    QCOMPARE(QByteArray(property.enumerator().name()), QByteArray("GridViewType"));
}

// Walks through the view types of the three grid widgets and checks with qobject_cast what each
// view, column and options object is and is not. A cast of a null pointer gives null, so a check
// with "!" would pass on a missing object; the positive checks on the same object rule that out.
void tst_GridMetaObject::castsAcrossViews()
{
    Grid grid;
    auto model = makeModel();
    grid.setViewType(Grid::TableView);
    QObject *table = grid.rootView();
    QVERIFY(qobject_cast<GridViewBase *>(table));
    QVERIFY(qobject_cast<GridTableView *>(table));
    QVERIFY(!qobject_cast<GridTableViewVertical *>(table));
    // A cast also succeeds for derived classes. The class name shows that the view is exactly a
    // GridTableView.
    QCOMPARE(QByteArray(table->metaObject()->className()), QByteArray("GridTableView"));
    grid.setViewType(Grid::TableViewVertical);
    // Read again after the change of type. An object cannot change its class, so the vertical view
    // is another object than the one in "table", which is not used from here on.
    QObject *vertical = grid.rootView();
    QVERIFY(qobject_cast<GridTableViewVertical *>(vertical));
    QVERIFY(qobject_cast<GridTableView *>(vertical));
    QVERIFY(qobject_cast<GridViewBase *>(vertical));
    QCOMPARE(QByteArray(vertical->metaObject()->className()), QByteArray("GridTableViewVertical"));
    // Both banded types share the checks; the comparison with "type" tells them apart. For
    // BandedTableView both sides are false, for BandedTableViewVertical both are true.
    for (Grid::GridViewType type : { Grid::BandedTableView, Grid::BandedTableViewVertical }) {
        grid.setViewType(type);
        QObject *banded = grid.rootView();
        QVERIFY(qobject_cast<GridBandedTableView *>(banded));
        QVERIFY(qobject_cast<GridTableView *>(banded));
        QVERIFY(qobject_cast<GridViewBase *>(banded));
        QCOMPARE(qobject_cast<GridBandedTableViewVertical *>(banded) != nullptr,
                 type == Grid::BandedTableViewVertical);
        // The vertical banded view derives from the banded view and not from the vertical table
        // view, so being vertical does not make this cast succeed.
        QVERIFY(!qobject_cast<GridTableViewVertical *>(banded));
        auto *bandedView = qobject_cast<GridBandedTableView *>(banded);
        // The model is set before band 0 and column 0 are asked for, and the positive casts below
        // fail if either comes back null.
        bandedView->setModel(model.get());
        QObject *band = bandedView->getBand(0);
        QVERIFY(qobject_cast<GridColumnBase *>(band));
        // Bands and columns share GridColumnBase as their base but part below it: a band is no
        // GridColumn, and a banded column is no band.
        QVERIFY(!qobject_cast<GridColumn *>(band));
        QVERIFY(qobject_cast<GridTableBand *>(band));
        QObject *bandedColumn = bandedView->getColumn(0);
        QVERIFY(qobject_cast<GridBandedTableColumn *>(bandedColumn));
        QVERIFY(qobject_cast<GridTableColumn *>(bandedColumn));
        QVERIFY(!qobject_cast<GridTableBand *>(bandedColumn));
        QObject *bandedOptions = bandedView->bandedOptions();
        QVERIFY(qobject_cast<GridBandedTableViewOptions *>(bandedOptions));
        QVERIFY(!qobject_cast<GridTableViewOptions *>(bandedOptions));
        // Takes the shared model away from this view before the next round or the code after the
        // loop replaces the view.
        bandedView->setModel(nullptr);
    }
    // The loop left the grid on a banded view. The plain vertical view is set and fetched again,
    // because the checks further down use "vertical" and "view".
    grid.setViewType(Grid::TableViewVertical);
    vertical = grid.rootView();

    // Options and columns keep their own classes.
    auto *view = qobject_cast<GridTableView *>(vertical);
    view->setModel(model.get());
    QObject *column = view->getColumn(0);
    QVERIFY(qobject_cast<GridTableColumn *>(column));
    QVERIFY(qobject_cast<GridColumn *>(column));
    QVERIFY(qobject_cast<GridColumnBase *>(column));
    // A table view has two options objects here, one from options() and one from tableOptions().
    // Their classes both derive from QObject directly, so neither can be cast to the other.
    QObject *options = view->options();
    QVERIFY(qobject_cast<GridViewOptions *>(options));
    QVERIFY(!qobject_cast<GridTableViewOptions *>(options));
    QVERIFY(qobject_cast<GridTableViewOptions *>(static_cast<QObject *>(view->tableOptions())));
    QVERIFY(!qobject_cast<GridViewBase *>(options));

    // Tree views are table views; the banded one a banded table view.
    TreeGrid tree;
    // The banded tree view derives from the banded table view and not from GridTreeView. That is
    // why the cast to GridTreeView is expected for the plain tree alone, while both count as a
    // GridTableView.
    for (TreeGrid::GridViewType type : { TreeGrid::TreeView, TreeGrid::BandedTreeView }) {
        tree.setViewType(type);
        QObject *treeView = tree.rootView();
        const bool banded = type == TreeGrid::BandedTreeView;
        QVERIFY(qobject_cast<GridTableView *>(treeView));
        QCOMPARE(qobject_cast<GridBandedTableView *>(treeView) != nullptr, banded);
        QCOMPARE(qobject_cast<GridTreeView *>(treeView) != nullptr, !banded);
        QCOMPARE(qobject_cast<GridBandedTreeView *>(treeView) != nullptr, banded);
        QVERIFY(!qobject_cast<GridTableViewVertical *>(treeView));
        QVERIFY(!qobject_cast<GridBandedTableViewVertical *>(treeView));
        // The tree options are reached through a static get() that takes the view. It has to
        // return an object for both tree views, as a null result would fail the next check.
        QObject *treeOptions = GridTreeViewOptions::get(qobject_cast<GridViewBase *>(treeView));
        QVERIFY(qobject_cast<GridTreeViewOptions *>(treeOptions));
        QVERIFY(!qobject_cast<GridTableViewOptions *>(treeOptions));
    }
    QVERIFY(!qobject_cast<GridTreeView *>(static_cast<QObject *>(grid.rootView())));
    QVERIFY(!qobject_cast<GridBandedTreeView *>(static_cast<QObject *>(grid.rootView())));

    // Grid widgets.
    CardGrid cards;
    // The three widgets are siblings under GridBase: each casts to the base, but not to one
    // another.
    QVERIFY(qobject_cast<GridBase *>(&cards) && qobject_cast<GridBase *>(&tree));
    QVERIFY(!qobject_cast<Grid *>(static_cast<QObject *>(&cards)));

    // Card views are views, not tables; their columns and options are
    // their own.
    cards.setViewType(CardGrid::CardViewVertical);
    QObject *cardView = cards.rootView();
    QVERIFY(qobject_cast<GridCardViewVertical *>(cardView));
    QVERIFY(qobject_cast<GridCardView *>(cardView));
    QVERIFY(qobject_cast<GridViewBase *>(cardView));
    QVERIFY(!qobject_cast<GridTableView *>(cardView));
    // The reverse case, with the table view that "grid" still holds: a table view is no card view
    // either.
    QVERIFY(!qobject_cast<GridCardView *>(vertical));
    cards.setViewType(CardGrid::CardView);
    cardView = cards.rootView();
    QVERIFY(qobject_cast<GridCardView *>(cardView));
    QVERIFY(!qobject_cast<GridCardViewVertical *>(cardView));
    auto *cardViewTyped = qobject_cast<GridCardView *>(cardView);
    // The same model is still set on the table view of "grid", so from here two views of different
    // kinds share it.
    cardViewTyped->setModel(model.get());
    QObject *cardColumn = cardViewTyped->getColumn(0);
    QVERIFY(qobject_cast<GridCardColumn *>(cardColumn));
    QVERIFY(!qobject_cast<GridTableColumn *>(cardColumn));
    QVERIFY(qobject_cast<GridColumn *>(cardColumn));
    QObject *cardOptions = cardViewTyped->cardOptions();
    QVERIFY(qobject_cast<GridCardViewOptions *>(cardOptions));
    QVERIFY(!qobject_cast<GridTableViewOptions *>(cardOptions));
    // Asking for the options of a foreign kind of view gives null and no object of a wrong class,
    // tested in both directions: card options of a table view and table options of a card view.
    QCOMPARE(GridCardViewOptions::get(view), nullptr);
    QCOMPARE(GridTableViewOptions::get(cardViewTyped), nullptr);
    QVERIFY(!qobject_cast<TreeGrid *>(static_cast<QObject *>(&grid)));
}

// Calls the slots through their names, as the meta-object offers them, and compares the effect
// with that of a direct call or with the state before. invokeMethod() returns true when it found
// and called a matching method, so the effect needs its own check after it. Objects and test share
// a thread, so a call has finished when the next line runs.
void tst_GridMetaObject::slotsByName()
{
    Grid grid;
    auto model = makeModel();
    grid.setViewType(Grid::TableView);
    auto *view = qobject_cast<GridTableView *>(grid.rootView());
    view->setModel(model.get());
    GridTableColumn *column = qobject_cast<GridTableColumn *>(view->getColumn(0));

    // A view's bestFit() fits to header and content, a column's to its
    // header: the same widths as the explicit calls give.
    column->setWidth(300);
    // No argument is passed, so this reaches the "bestFit()" entry that the default argument adds.
    // Renaming the slot would still compile here and fail at run time.
    QVERIFY(QMetaObject::invokeMethod(column, "bestFit"));
    const int header = column->width();
    column->setWidth(300);
    column->bestFit(Zarvel::FitToHeader);
    QCOMPARE(column->width(), header);
    column->setWidth(300);
    QVERIFY(QMetaObject::invokeMethod(view, "bestFit"));
    const int content = column->width();
    column->setWidth(300);
    view->bestFit(Zarvel::FitToHeaderAndViewContent);
    QCOMPARE(column->width(), content);
    // The argument type is matched with the signature in the meta-object,
    // "bestFit(Zarvel::BestFitMode)", and so is written with its namespace as there.
    QVERIFY(QMetaObject::invokeMethod(view, "bestFit", Q_ARG(Zarvel::BestFitMode, Zarvel::FitToHeader)));

    // Zoom in quarter steps up to the limit, and only while zooming is on.
    GridViewOptions *options = view->options();
    // Created before the first change of the zoom, since the count further down includes the two
    // direct calls of setZoomFactor().
    QSignalSpy zoomed(view, &GridViewBase::zoomChanged);
    // Starts 0.1 below the limit, less than one step of 0.25. A full step would end 0.15 above it,
    // so zoomIn() has to stop at the limit.
    options->setZoomFactor(ZvlGridMaxZoomFactor - 0.1);
    QVERIFY(QMetaObject::invokeMethod(view, "zoomIn"));
    QCOMPARE(options->zoomFactor(), ZvlGridMaxZoomFactor);
    QVERIFY(QMetaObject::invokeMethod(view, "zoomIn"));
    QCOMPARE(options->zoomFactor(), ZvlGridMaxZoomFactor);
    QVERIFY(QMetaObject::invokeMethod(view, "zoomOut"));
    // From the limit a whole step fits again. QCOMPARE compares doubles with a small tolerance, so
    // rounding in the subtraction does no harm.
    QCOMPARE(options->zoomFactor(), ZvlGridMaxZoomFactor - 0.25);
    options->setZoomFactor(ZvlGridMinZoomFactor + 0.1);
    QVERIFY(QMetaObject::invokeMethod(view, "zoomOut"));
    QCOMPARE(options->zoomFactor(), ZvlGridMinZoomFactor);
    // Five of the six calls change the factor: set to the maximum less 0.1, in to the maximum, out
    // by 0.25, set to the minimum plus 0.1, out to the minimum. The second zoomIn() starts at the
    // limit, changes nothing and must not signal.
    QCOMPARE(zoomed.size(), 5);
    options->setZoomEnabled(false);
    const double kept = options->zoomFactor();
    const qsizetype signalled = zoomed.size();
    // The calls still return true, as the slots exist and run. That they do nothing shows in the
    // unchanged factor and in the unchanged number of signals.
    QVERIFY(QMetaObject::invokeMethod(view, "zoomIn"));
    QVERIFY(QMetaObject::invokeMethod(view, "zoomOut"));
    QCOMPARE(options->zoomFactor(), kept);
    QCOMPARE(zoomed.size(), signalled);

    // The toggles of the view's menu.
    const bool footer = options->isFooterSummaryVisible();
    QVERIFY(QMetaObject::invokeMethod(view, "showHideFooter"));
    QCOMPARE(options->isFooterSummaryVisible(), !footer);
    const bool box = options->groupsHeader();
    QVERIFY(QMetaObject::invokeMethod(view, "groupByBox"));
    QCOMPARE(options->groupsHeader(), !box);
    // Starts from a known place, as this toggle does not lead back to it: SummaryRow becomes
    // SummaryHidden, and the next call gives SummaryRowFooter, not SummaryRow.
    options->setGroupSummaryPlace(GridViewLayoutOptions::SummaryRow);
    QVERIFY(QMetaObject::invokeMethod(view, "showHideGroupFooters"));
    QCOMPARE(options->groupSummaryPlace(), GridViewLayoutOptions::SummaryHidden);
    QVERIFY(QMetaObject::invokeMethod(view, "showHideGroupFooters"));
    QCOMPARE(options->groupSummaryPlace(), GridViewLayoutOptions::SummaryRowFooter);

    // Groups open and close together.
    GridModelController *controller = view->modelController();
    // Groups by the second column. Its values "0", "1" and "2" differ, so each of the three groups
    // holds one row.
    controller->setGroupOrder(controller->getDataBinding(1), -1, Zarvel::SortAscending);
    QVERIFY(QMetaObject::invokeMethod(view, "collapseAll"));
    // Taken as the base for the counts below, so no assumption is made about the number of rows in
    // the collapsed state. Expanding three groups of one row each must add exactly 3, and
    // collapsing them again must take the same 3 away.
    const int collapsed = controller->getGridRowCount();
    QVERIFY(QMetaObject::invokeMethod(view, "expandAll"));
    QCOMPARE(controller->getGridRowCount(), collapsed + 3);
    QVERIFY(QMetaObject::invokeMethod(view, "collapseAll"));
    QCOMPARE(controller->getGridRowCount(), collapsed);

    // The context menu is the concrete view's, invocable by name; a
    // receiver that handles it keeps it from running.
    int menus = 0;
    // The handler runs within the invokeMethod() call below, so "menus" is up to date when it is
    // compared. It is captured by reference and counts only a menu that exists and has actions.
    QObject::connect(view, &GridViewBase::contextMenu, view, [&](ContextMenuEventArgs *args) {
        if (args->contextMenu() && !args->contextMenu()->actions().isEmpty())
            ++menus;
        // Set whether or not the menu was counted, so an empty menu fails the count below but is
        // marked as handled all the same.
        args->setHandled(true);
    });
    QVERIFY(QMetaObject::invokeMethod(view, "showContextMenu", Q_ARG(QPoint, QPoint(1, 1))));
    QCOMPARE(menus, 1);
}

// Uses the properties by name through setProperty() and property(). setProperty() returns true for
// a declared property that took the value and false for a read-only one, which the test uses in
// both directions.
void tst_GridMetaObject::propertiesByName()
{
    Grid grid;
    grid.setViewType(Grid::TableView);
    QVERIFY(grid.setProperty("headerHeight", 30));
    // Reads the value back by another way than the property itself, to show that the written
    // height reached the style information of the grid.
    QCOMPARE(GridStyleSheetInfo::getProperty(&grid, GridStyleSheetInfo::HeaderHeight), QVariant(30));
    GridViewBase *view = grid.rootView();
    // Refused because rootView cannot be written. The next two lines make sure that the view is
    // still the same, asked for directly and by name.
    QVERIFY(!grid.setProperty("rootView", QVariant::fromValue<GridViewBase *>(nullptr)));
    QCOMPARE(grid.rootView(), view);
    QCOMPARE(grid.property("rootView").value<GridViewBase *>(), view);
    QVERIFY(grid.setProperty("viewType", QVariant::fromValue(Grid::TableViewVertical)));
    // Writing the property has replaced the view, so "view" from above is no longer used and the
    // model is set on the view fetched anew.
    QVERIFY(qobject_cast<GridTableViewVertical *>(grid.rootView()));

    auto model = makeModel();
    grid.rootView()->setModel(model.get());
    GridColumn *column = qobject_cast<GridColumn *>(grid.rootView()->getColumn(1));
    // Watches both writes that follow. One signal in total is expected, with the new state true as
    // its argument.
    QSignalSpy toggled(column, &GridColumn::toggled);
    QVERIFY(column->setProperty("checkable", true));
    QVERIFY(column->setProperty("checked", true));
    QCOMPARE(toggled.size(), 1);
    QCOMPARE(toggled.at(0).at(0).toBool(), true);
    QVERIFY(column->property("checked").toBool());
    // index is read-only and is declared in GridColumnBase. The lookup by name includes base
    // classes, so it is found on the column and refused.
    QVERIFY(!column->setProperty("index", 5));
    QVERIFY(column->setProperty("caption", QStringLiteral("Renamed")));
    QCOMPARE(column->caption(), QStringLiteral("Renamed"));
}

// Supplies main(), with the application object that widgets need, and runs the private slots of
// the class. The include after it brings in the code moc generates for a Q_OBJECT class declared
// in a source file.
QTEST_MAIN(tst_GridMetaObject)
#include "tst_gridmetaobject.moc"
