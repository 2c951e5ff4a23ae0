// SPDX-License-Identifier: MIT
#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>
#include <grid.h>
#include <gridbandedtableview.h>
#include <gridcolumn.h>
#include <gridcolumnheaderlayout.h>
#include <gridfilter.h>
#include <gridfiltercondition.h>
#include <gridfindpanelinterface_p.h>
#include <gridmodelcontroller.h>
#include <gridsummary.h>
#include <gridviewoptions.h>
#include <unwrittencondition.h>
#include <xmlstream.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qxmlstream.h>
#include <QtGui/qstandarditemmodel.h>
#include <QtTest/qtest.h>

#include <cmath>
#include <memory>

namespace
{
// Six rows over columns A, B, C, D (and more on request); B repeats three
// values so that grouping by it gives three groups.
std::unique_ptr<QStandardItemModel> makeModel(int columns = 4)
{
    // Cell text tells where it came from. Outside column B a cell holds r * 10 + c, so row 4 of
    // column A reads "40" and row 2 of column D reads "23". Column B holds r % 3, so rows 1 and 4
    // both read "1". Filters and find texts used further down rely on these values.
    auto model = std::make_unique<QStandardItemModel>(6, columns);
    for (int c = 0; c < columns; ++c) {
        // Captions count up from the letter A, so six columns are A to F. The tests find columns
        // by these captions, and hand-written documents name them the same way.
        model->setHorizontalHeaderItem(c, new QStandardItem(QString(QChar(u'A' + c))));
        for (int r = 0; r < 6; ++r)
            model->setItem(r, c, new QStandardItem(c == 1 ? QString::number(r % 3) : QString::number(r * 10 + c)));
    }
    return model;
}

// A grid, its model and its root view bundled for one test. The derived fixtures add to this
// setup, and save() and load() go through memory so that a document can pass from one fixture to
// another.
struct Fixture
{
    // The order matters: a grid has no root view until a view type is set, so rootView() is asked
    // for after setViewType(), and the model is given to that view last.
    explicit Fixture(Grid::GridViewType type = Grid::TableView, int columns = 4)
        : model(makeModel(columns))
    {
        grid.resize(640, 300);
        grid.setViewType(type);
        view = grid.rootView();
        view->setModel(model.get());
    }

    // Gives null when no column has the caption or when it is not a GridColumn. Most callers use
    // the result unchecked, so a mistyped caption crashes the test instead of failing it.
    GridColumn *column(const QString &caption) const
    {
        return qobject_cast<GridColumn *>(view->getColumnByCaption(caption));
    }
    // Reads the width from the header layout's item as a double, because widths are saved with
    // their fraction; 95.5 in tableRoundTrip would not survive a comparison in whole pixels.
    double widthF(const GridColumnBase *c) const { return view->headerLayout()->getItem(c)->widthF(); }

    // Everything the document carries of the columns and options, by
    // caption, so two grids can be compared whatever their column order.
    QStringList state() const
    {
        // One line for each column and one for the options, so a grid of four columns gives five
        // lines. fullState() appends to this list and its callers cut it by position, so a line
        // added here shifts their count.
        QStringList lines;
        // Walks the columns by index and not by where they show. The visual place is a value
        // within the line, so a moved column changes its text and not the order of the lines.
        for (int i = 0; i < view->getColumnCount(); ++i) {
            const auto *c = qobject_cast<const GridColumn *>(view->getColumn(i));
            lines << QStringLiteral("%1 visual=%2 width=%3 text=%4 icon=%5 elide=%6 visible=%7 sort=%8 group=%9")
                         .arg(c->caption())
                         .arg(c->visualIndex())
                         .arg(widthF(c))
                         .arg(c->textAlignment().toInt())
                         .arg(c->iconAlignment().toInt())
                         .arg(int(c->textElideMode()))
                         .arg(c->isVisible())
                         .arg(int(c->sortOrder()))
                         .arg(c->groupIndex());
        }
        const GridViewOptions *o = view->options();
        lines << QStringLiteral("groupsHeader=%1 footer=%2 groupSummary=%3 zoom=%4 pinnedPlace=%5")
                     .arg(o->groupsHeader())
                     .arg(o->isFooterSummaryVisible())
                     .arg(int(o->groupSummaryPlace()))
                     .arg(o->zoomFactor())
                     .arg(int(view->modelController()->defaultPinnedPosition()));
        return lines;
    }

    // An empty result means either that saving failed or that the options asked for nothing, as
    // with SaveNone. Tests that go on to use the document check that it is not empty first.
    QByteArray save(GridBase::SaveOption options = GridBase::SaveAll)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!grid.saveLayoutToDevice(&buffer, options))
            return QByteArray();
        return buffer.data();
    }
    bool load(const QByteArray &document)
    {
        QBuffer buffer;
        // QBuffer ignores setData() while it is open, so the document has to be set before open().
        buffer.setData(document);
        buffer.open(QIODevice::ReadOnly);
        return grid.loadLayoutFromDevice(&buffer);
    }

    // Members are destroyed in reverse order, so with the model declared first the grid goes away
    // before the model its view shows. Keep the model above the grid.
    std::unique_ptr<QStandardItemModel> model;
    Grid grid;
    GridViewBase *view = nullptr;
};

// The band tree as text: a band as caption(width)[children], a column as
// caption, its row as ":row" and its span as "+span" when not 1.
QString tree(const QList<GridColumnHeaderItem *> &list)
{
    // Calls itself for the items of a band, so nested bands nest their brackets. A band B2 of
    // width 100 holding C in row 0 with span 2 and D in row 1 gives "B2(100)[C+2 D:1]".
    QString text;
    for (const GridColumnHeaderItem *item : list) {
        if (!text.isEmpty())
            text += u' ';
        text += item->column()->caption();
        // isGroupItem() is what makes the static_cast below valid: an item that is not a group has
        // no item list and is written as a plain column.
        if (item->isGroupItem()) {
            text += u'(' + QString::number(item->widthF()) + u')';
            text += u'[' + tree(static_cast<const GridGroupColumnHeaderItem *>(item)->items()) + u']';
        } else {
            // Row 0 and span 1 are left out, so a column in the usual place is its caption alone
            // and the expected strings stay short.
            if (item->row() != 0)
                text += u':' + QString::number(item->row());
            if (item->rowSpan() != 1)
                text += u'+' + QString::number(item->rowSpan());
        }
    }
    return text;
}

// Documents written by hand; both letter cases of the prefix are declared
// so that the reader sees well-formed XML whatever case a row uses.
QByteArray document(const QByteArray &rootAttributes, const QByteArray &body,
                    const QByteArray &root = "Zarvel:GridStorage", const QByteArray &after = QByteArray())
{
    // The root name goes into both the start and the end tag, so a test can change its case or the
    // name itself and still have well-formed XML. What is passed as "after" lands behind the end
    // tag, where a test can put a comment or a line break.
    return "<?xml version=\"1.0\"?><" + root + " xmlns:Zarvel=\"urn:zarvel:grid\" xmlns:zarvel=\"urn:zarvel:grid\" "
        + rootAttributes + ">" + body + "</" + root + ">" + after;
}

// The type and version the reader takes as current. Tests that are not about the root's attributes
// use this, so that a refusal comes from the part they do change.
const QByteArray Layout = "type=\"layout\" version=\"2.3\"";

// A columns part with the single column C, which stands at index 2 in the model and, in a fresh
// grid, in visual place 2. A misc part must follow it, or the document is refused.
QByteArray columnC(const QByteArray &tabularAttributes)
{
    return "<Zarvel:Columns><Zarvel:Column name=\"C\"><Zarvel:TabularData " + tabularAttributes
        + "/></Zarvel:Column></Zarvel:Columns>";
}

// Serves as a marker for the misc part. That part stands behind the columns and a fresh grid shows
// the groups header, so a header switched off proves that the load got through to the options.
const QByteArray GroupsHeaderOff = "<Zarvel:Misc><Zarvel:Options groupsHeader=\"0\"/></Zarvel:Misc>";
} // namespace

// Qt Test calls a slot whose name ends in _data first and then runs the slot of the same name once
// for each row it added. Each run builds its own fixtures, so nothing carries over from row to
// row.
class tst_GridLayoutXml : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tableRoundTrip();
    void embeddedStateRoundTrip();
    void findPanelRoundTrip();
    void findPanelElement_data();
    void findPanelElement();
    void writtenElementsFollowOptions_data();
    void writtenElementsFollowOptions();
    void noViewSavesAndLoadsNothing();
    void refusedAndAcceptedDocuments_data();
    void refusedAndAcceptedDocuments();
    void columnMatching_data();
    void columnMatching();
    void savedVisualOrderRestored();
    void hostileValues_data();
    void hostileValues();
    void hostileOptions_data();
    void hostileOptions();
    void deepNestingIsSkipped();
    void truncatedDocumentsFailCleanly();
    void badDocumentsChangeNothing_data();
    void badDocumentsChangeNothing();
    void fastInfosetDocuments();
    void fileEntryPoints();
    void bandedRoundTrip();
    void bandedColumnKeepsPlaceInNewBand();
    void bandedDocumentRules_data();
    void bandedDocumentRules();
    void bandCycleKeepsTreeWhole();
    void columnRemovedByHandlerDuringLoad();
    void gridDeletedByHandlerDuringLoad();
};

// Changes each property that state() prints, spread over the four columns and the options, so that
// one lost on the way through the document shows up as a differing line.
void tst_GridLayoutXml::tableRoundTrip()
{
    Fixture source;
    source.column("D")->setVisualIndex(0);
    source.column("A")->setWidth(130);
    // A fractional width set on the layout item itself, beside the whole-pixel setWidth() on
    // column A: a document that rounded widths would bring back something other than 95.5.
    source.view->headerLayout()->getItem(source.column("B"))->setWidthF(95.5);
    source.column("C")->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    source.column("C")->setIconAlignment(Qt::AlignBottom | Qt::AlignHCenter);
    source.column("C")->setTextElideMode(Qt::ElideLeft);
    source.column("A")->setVisible(false);
    source.column("C")->setSortOrder(Zarvel::SortDescending);
    source.column("B")->setGroupIndex(0);
    source.view->options()->setGroupsHeader(false);
    source.view->options()->setFooterSummaryVisible(true);
    source.view->options()->setGroupSummaryPlace(GridViewOptions::SummaryRowPlus);
    source.view->options()->setZoomFactor(1.5);
    source.view->modelController()->setDefaultPinnedPosition(Zarvel::AtEnd);
    const QByteArray saved = source.save();
    QVERIFY(!saved.isEmpty());

    Fixture target;
    // Without this check the test could pass with a load that does nothing, since two untouched
    // grids already compare equal.
    QVERIFY2(target.state() != source.state(), "the fixture must differ from a fresh grid");
    QVERIFY(target.load(saved));
    QCOMPARE(target.state(), source.state());
    // Loading again over an equal layout keeps it: nothing depends on the
    // order the columns stood in before.
    QVERIFY(target.load(saved));
    QCOMPARE(target.state(), source.state());
}

// Covers what the document holds beyond columns and options: the filter, the summary and which
// groups are open. The target gets none of these in code, so whatever it shows of them came from
// the document.
void tst_GridLayoutXml::embeddedStateRoundTrip()
{
    Fixture source;
    GridModelController *controller = source.view->modelController();
    auto *condition = new GridFilterGroupCondition;
    // The value is for column 1, which is B, where the model holds r % 3; the text "1" stands in
    // rows 1 and 4.
    condition->addValue(1, Qt::DisplayRole, QString("1"));
    source.view->filter()->setCondition(condition);
    source.view->filter()->setActive(true);
    controller->summary()->setFooterSetting(source.column("C")->dataBinding(), Qt::DisplayRole, GridSummary::Sum);
    source.column("A")->setGroupIndex(0);
    // Closing all groups and then opening one leaves a mixed state. A load that merely opened or
    // closed everything would not arrive at the same row count.
    source.view->collapseAll();
    controller->expandRow(source.view->getRow(1));
    const int rowsShown = source.view->getRowCount();
    const QByteArray saved = source.save();

    Fixture target;
    QVERIFY(target.load(saved));
    GridFilter *filter = target.view->filter();
    QVERIFY(filter->isActive());
    // The loaded condition is a new object, so the two filters are compared by the text each
    // presents for its condition and not by pointer.
    QCOMPARE(filter->getPresentation(filter->condition()),
             source.view->filter()->getPresentation(source.view->filter()->condition()));
    GridSummary *summary = target.view->modelController()->summary();
    QCOMPARE(summary->footerSettingsCount(), 1);
    QCOMPARE(summary->footerSetting(0).type, GridSummary::Sum);
    QCOMPARE(target.column("A")->groupIndex(), 0);
    // The row count depends on the filter, the grouping and the open groups together, so this one
    // number catches a loss in any of the three.
    QCOMPARE(target.view->getRowCount(), rowsShown);
    QVERIFY(target.view->isFilterPanelVisible());
}

void tst_GridLayoutXml::findPanelRoundTrip()
{
    Fixture source;
    // The panel is opened before anything is set on it, because findPanel() may be null while the
    // view has none. The target below is never told to open its panel, so finding it visible there
    // is the work of the load.
    source.view->showFindPanel(true);
    QVERIFY(source.view->findPanel());
    source.view->findPanel()->setSelectedCaseSensitivity(Qt::CaseSensitive);
    source.view->findPanel()->setSelectedText(QStringLiteral("1"));
    Fixture target;
    QVERIFY(target.load(source.save()));
    QVERIFY(target.view->isFindPanelVisible());
    const GridFindPanelInterface *panel = target.view->findPanel();
    QVERIFY(panel->isFilterActive());
    QCOMPARE(panel->selectedCaseSensitivity(), Qt::CaseSensitive);
    QCOMPARE(panel->selectedText(), QStringLiteral("1"));

    // Without the find panel in the options nothing of it is written.
    QVERIFY(!source.save(GridBase::SaveOption(GridBase::SaveAll & ~GridBase::SaveFindPanel)).contains("FindPanel"));
}

void tst_GridLayoutXml::findPanelElement_data()
{
    // The attributes go into a findpanel element in lower case, so these rows also show that its
    // name is matched without regard to case. Values left out keep their defaults: no filtering,
    // case ignored, empty text.
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<bool>("filter");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("text");
    QTest::newRow("bare element opens the panel") << QByteArray() << false << false << QString();
    QTest::newRow("filter mode") << QByteArray("filter=\"1\" text=\"40\"") << true << false << "40";
    // The blanks at both ends are part of the search text and must not be trimmed, and the
    // entities must be decoded: " a &amp; &lt;b&gt; " comes back as " a & <b> ".
    QTest::newRow("text as is") << QByteArray("text=\" a &amp; &lt;b&gt; \"") << false << false << " a & <b> ";
    QTest::newRow("case sensitive") << QByteArray("caseSensitivity=\"TRUE\" filter=\"false\" text=\"a\"") << false
                                    << true << "a";
}

void tst_GridLayoutXml::findPanelElement()
{
    QFETCH(QByteArray, attributes);
    QFETCH(bool, filter);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, text);
    Fixture f;
    // The panel must be hidden at the start, otherwise its being visible after the load would
    // prove nothing.
    QVERIFY(!f.view->isFindPanelVisible());
    QVERIFY(f.load(document(Layout, "<Zarvel:Columns/><Zarvel:Misc><zarvel:findpanel " + attributes
                                        + "/></Zarvel:Misc>")));
    QVERIFY(f.view->isFindPanelVisible());
    const GridFindPanelInterface *panel = f.view->findPanel();
    QCOMPARE(panel->isFilterActive(), filter);
    QCOMPARE(panel->selectedCaseSensitivity() == Qt::CaseSensitive, caseSensitive);
    QCOMPARE(panel->selectedText(), text);
}

void tst_GridLayoutXml::writtenElementsFollowOptions_data()
{
    QTest::addColumn<int>("options");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    // The three parts that have a save option of their own and are missing when that option is not
    // given. Rows that ask for none of them use the whole list as their absent texts.
    const QStringList parts = {"Zarvel:Filter", "Zarvel:Summary", "Zarvel:GridRows"};
    // The columns and options are written although only the filter was asked for, and the filter
    // element is written although the fixture sets no condition. A zoom of 1 is the default and
    // leaves no attribute.
    QTest::newRow("filter only") << int(GridBase::SaveFilter) << 1.0
                                 << QStringList{"Zarvel:Columns", "Zarvel:Options", "Zarvel:Filter"}
                                 << QStringList{"Zarvel:Summary", "Zarvel:GridRows", "zoom="};
    // Even with everything asked for, a find panel that is not showing is not written. On loading,
    // the bare element would open the panel, so writing it here would change the grid that reads
    // it.
    QTest::newRow("find panel while hidden") << int(GridBase::SaveAll) << 1.0 << QStringList{"Zarvel:Filter"}
                                             << QStringList{"Zarvel:FindPanel"};
    QTest::newRow("layout only, zoomed") << int(GridBase::SaveLayout) << 1.5
                                         << QStringList{"Zarvel:Columns", "zoom=\"1.5\""} << parts;
    QTest::newRow("summary and rows") << int(GridBase::SaveSummary | GridBase::SaveRows) << 1.0
                                      << QStringList{"Zarvel:Summary", "Zarvel:GridRows"}
                                      << QStringList{"Zarvel:Filter", "zoom="};
    // The line break and four blanks before the columns element appear only through the formatting
    // option. The other texts show that formatting leaves the root's attributes as they are.
    QTest::newRow("auto formatting") << int(GridBase::SaveAutoFormatting) << 1.0
                                     << QStringList{"\n    <Zarvel:Columns", "version=\"2.3\"", "type=\"layout\""}
                                     << parts;
}

void tst_GridLayoutXml::writtenElementsFollowOptions()
{
    QFETCH(int, options);
    QFETCH(double, zoom);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    Fixture f;
    f.view->options()->setZoomFactor(zoom);
    const QByteArray saved = f.save(GridBase::SaveOption(options));
    for (const QString &text : present)
        QVERIFY2(saved.contains(text.toUtf8()), qPrintable(text + " missing in " + saved));
    for (const QString &text : absent)
        QVERIFY2(!saved.contains(text.toUtf8()), qPrintable(text + " found in " + saved));
    // Whatever was written is a document the reader takes back.
    QVERIFY(f.load(saved));
}

// Two cases that write nothing but answer differently: with a view, SaveNone succeeds with an
// empty buffer; without a view, saving fails even for SaveNone.
void tst_GridLayoutXml::noViewSavesAndLoadsNothing()
{
    Fixture f;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(f.grid.saveLayoutToDevice(&buffer, GridBase::SaveNone));
    QVERIFY(buffer.data().isEmpty());
    // A good document taken from the grid with a view, so that when the empty grid refuses it
    // below, the missing view is the reason and not the content.
    const QByteArray saved = f.save();

    // No view type is set, which leaves this grid without a root view.
    Grid empty;
    XmlStreamWriter writer(&buffer);
    QVERIFY(!empty.saveLayoutToXML(&writer, GridBase::SaveAll));
    QVERIFY(!empty.saveLayoutToXML(&writer, GridBase::SaveNone));
    QVERIFY(buffer.data().isEmpty());
    QBuffer input;
    input.setData(saved);
    input.open(QIODevice::ReadOnly);
    QVERIFY(!empty.loadLayoutFromDevice(&input));
}

// Each row says whether the load succeeds and which of two markers arrive: width 77 on column C
// and the groups header switched off. In the refused rows neither arrives, because a refused
// document must change nothing, even where its columns part was good.
void tst_GridLayoutXml::refusedAndAcceptedDocuments_data()
{
    QTest::addColumn<QByteArray>("doc");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("widthApplied");
    QTest::addColumn<bool>("optionsApplied");
    const QByteArray columns = columnC("width=\"77\"");
    QTest::newRow("current") << document(Layout, columns + GroupsHeaderOff) << true << true << true;
    // An older version number is accepted and the content is read by the same rules as the current
    // one, so both markers arrive.
    QTest::newRow("1.1 read as current")
        << document("type=\"layout\" version=\"1.1\"", columns + GroupsHeaderOff) << true << true << true;
    QTest::newRow("2.4") << document("type=\"layout\" version=\"2.4\"", columns + GroupsHeaderOff) << false << false
                         << false;
    QTest::newRow("no version") << document("type=\"layout\"", columns + GroupsHeaderOff) << false << false << false;
    QTest::newRow("version with space")
        << document("type=\"layout\" version=\"2.3 \"", columns + GroupsHeaderOff) << false << false << false;
    QTest::newRow("filter type") << document("type=\"filter\" version=\"2.3\"", columns + GroupsHeaderOff) << false
                                 << false << false;
    QTest::newRow("no type") << document("version=\"2.3\"", columns + GroupsHeaderOff) << false << false << false;
    QTest::newRow("root in lower case")
        << document(Layout, columns + GroupsHeaderOff, "zarvel:gridstorage") << true << true << true;
    QTest::newRow("other root") << document(Layout, columns + GroupsHeaderOff, "Zarvel:GridLayout") << false << false
                                << false;
    QTest::newRow("misc children in lower case")
        << document(Layout, columns + "<zarvel:misc><zarvel:OPTIONS groupsHeader=\"FALSE\"/></zarvel:misc>") << true
        << true << true;
    // Letter case is forgiven for the root, the misc part and its children, but not for Columns,
    // Column and TabularData, as this row and the next two show.
    QTest::newRow("Columns must match exactly")
        << document(Layout, "<Zarvel:columns/>" + GroupsHeaderOff) << false << false << false;
    QTest::newRow("Column must match exactly")
        << document(Layout,
                    "<Zarvel:Columns><Zarvel:COLUMN name=\"C\"><Zarvel:TabularData width=\"77\"/></Zarvel:COLUMN>"
                    "</Zarvel:Columns>"
                        + GroupsHeaderOff)
        << false << false << false;
    QTest::newRow("TabularData must match exactly")
        << document(Layout, "<Zarvel:Columns><Zarvel:Column name=\"C\"><Zarvel:tabulardata width=\"77\"/>"
                            "</Zarvel:Column></Zarvel:Columns>"
                                + GroupsHeaderOff)
        << false << false << false;
    QTest::newRow("column without TabularData")
        << document(Layout, "<Zarvel:Columns><Zarvel:Column name=\"C\"/></Zarvel:Columns>" + GroupsHeaderOff) << false
        << false << false;
    // The misc part is required even when it would be empty, which is why other tests end their
    // documents with an empty Misc element.
    QTest::newRow("misc missing") << document(Layout, columns) << false << false << false;
    QTest::newRow("other element before misc")
        << document(Layout, columns + "<Zarvel:Extra/>" + GroupsHeaderOff) << false << false << false;
    QTest::newRow("element after misc skipped")
        << document(Layout, columns + GroupsHeaderOff + "<Zarvel:Extra><x/></Zarvel:Extra>") << true << true << true;
    QTest::newRow("unknown misc child skipped")
        << document(Layout, columns + "<Zarvel:Misc><Zarvel:Other a=\"1\"><b/></Zarvel:Other>"
                                      "<Zarvel:Options groupsHeader=\"0\"/></Zarvel:Misc>")
        << true << true << true;
    // After the root's end tag a line break is accepted but a comment is not, although XML itself
    // allows both there.
    QTest::newRow("comment after the root")
        << document(Layout, columns + GroupsHeaderOff, "Zarvel:GridStorage", "<!-- later -->") << false << false
        << false;
    QTest::newRow("line break after the root")
        << document(Layout, columns + GroupsHeaderOff, "Zarvel:GridStorage", "\n") << true << true << true;
    // A column the grid does not have is no error: the load succeeds, no width is applied to C,
    // and the options behind it still arrive.
    QTest::newRow("unknown column is skipped")
        << document(Layout, "<Zarvel:Columns><Zarvel:Column name=\"Zed\"><Zarvel:TabularData width=\"77\"/>"
                            "</Zarvel:Column></Zarvel:Columns>"
                                + GroupsHeaderOff)
        << true << false << true;
    QTest::newRow("not XML") << QByteArray("layout, version 2.3") << false << false << false;
    QTest::newRow("empty") << QByteArray() << false << false << false;
}

void tst_GridLayoutXml::refusedAndAcceptedDocuments()
{
    QFETCH(QByteArray, doc);
    QFETCH(bool, result);
    QFETCH(bool, widthApplied);
    QFETCH(bool, optionsApplied);
    Fixture f;
    const double before = f.widthF(f.column("C"));
    // The widths are compared with 77 to see whether the document was applied, so the fixture must
    // not start at that width. The check on the groups header below serves the other marker in the
    // same way.
    QVERIFY(before != 77.0);
    QVERIFY(f.view->options()->groupsHeader());
    QCOMPARE(f.load(doc), result);
    QCOMPARE(f.widthF(f.column("C")) == 77.0, widthApplied);
    QCOMPARE(!f.view->options()->groupsHeader(), optionsApplied);
    // A refusal says why; a load that succeeded leaves no reason behind.
    QCOMPARE(f.grid.lastLayoutError().isEmpty(), result);
}

// Each row names a column by one or more attributes and gives the caption that must receive the
// width. An empty target means that no column matches, which still counts as a successful load.
void tst_GridLayoutXml::columnMatching_data()
{
    QTest::addColumn<QByteArray>("columnAttributes");
    QTest::addColumn<QString>("target");
    QTest::newRow("hid wins over name") << QByteArray("name=\"A\" hid=\"key-c\"") << "C";
    QTest::newRow("unknown hid falls back to name") << QByteArray("name=\"A\" hid=\"nothing\"") << "A";
    // The old id is the column's position in the model counted from 0, so 2 is column C. It is
    // used only when the element has no name: with the unknown name "Zed" beside it, the id is not
    // tried.
    QTest::newRow("old id") << QByteArray("id=\"2\"") << "C";
    QTest::newRow("name before old id") << QByteArray("name=\"D\" id=\"2\"") << "D";
    QTest::newRow("unknown name: no fallback to id") << QByteArray("name=\"Zed\" id=\"2\"") << QString();
    QTest::newRow("old id outside the model") << QByteArray("id=\"40\"") << QString();
}

void tst_GridLayoutXml::columnMatching()
{
    QFETCH(QByteArray, columnAttributes);
    QFETCH(QString, target);
    Fixture f;
    // String ids for every model column: the walk by id stops at a column
    // without one.
    for (int c = 0; c < f.model->columnCount(); ++c)
        f.model->setHeaderData(c, Qt::Horizontal, QStringLiteral("key-%1").arg(QChar(u'a' + c)),
                               Zarvel::QueryIndexRole);
    const QByteArray doc = document(Layout, "<Zarvel:Columns><Zarvel:Column " + columnAttributes
                                                + "><Zarvel:TabularData width=\"61\"/></Zarvel:Column>"
                                                  "</Zarvel:Columns><Zarvel:Misc/>");
    QVERIFY(f.load(doc));
    // Collects the caption of each column that took the width, so a wrong column and a second one
    // both show: if A had matched along with C, the text would be "AC".
    QString widened;
    for (const QString caption : {"A", "B", "C", "D"}) {
        if (f.widthF(f.column(caption)) == 61.0)
            widened += caption;
    }
    QCOMPARE(widened, target);
}

void tst_GridLayoutXml::savedVisualOrderRestored()
{
    // The columns listed in visual order 0..3 end in that order whatever
    // order they stood in, including the reverse.
    const QByteArray doc = document(
        Layout, "<Zarvel:Columns>"
                "<Zarvel:Column name=\"C\"><Zarvel:TabularData visual=\"0\"/></Zarvel:Column>"
                "<Zarvel:Column name=\"A\"><Zarvel:TabularData visual=\"1\"/></Zarvel:Column>"
                "<Zarvel:Column name=\"D\"><Zarvel:TabularData visual=\"2\"/></Zarvel:Column>"
                "<Zarvel:Column name=\"B\"><Zarvel:TabularData visual=\"3\"/></Zarvel:Column>"
                "</Zarvel:Columns><Zarvel:Misc/>");
    // The saved order, the reverse and a mixed one lead to different moves while loading. A load
    // that placed columns by where they stood before would get some starts right and others wrong.
    const QList<QStringList> starts = {{"A", "B", "C", "D"}, {"D", "C", "B", "A"}, {"B", "D", "A", "C"}};
    for (const QStringList &start : starts) {
        Fixture f;
        // Places are filled from the front, so a later move does not disturb those already set.
        // For D C B A: D to 0 gives D A B C, C to 1 gives D C A B, B to 2 gives D C B A.
        for (int i = 0; i < start.size(); ++i)
            f.column(start.at(i))->setVisualIndex(i);
        QVERIFY(f.load(doc));
        QString order;
        for (const GridColumnBase *c = f.view->getFirstColumn(); c; c = f.view->getNextColumn(c))
            order += c->caption();
        QCOMPARE(order, QStringLiteral("CADB"));
    }
}

// One bad or extreme attribute for column C in each row. The load succeeds in all of them: a value
// that cannot be used is dropped or cut, and does not cause the document to be refused. The visual
// place expected for an untouched column is 2.
void tst_GridLayoutXml::hostileValues_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<double>("width"); // -1: unchanged; -2: grown, within the layout's bound
    QTest::addColumn<int>("visual");
    QTest::newRow("huge width is cut") << QByteArray("width=\"1e308\"") << -2.0 << 2;
    QTest::newRow("not a number") << QByteArray("width=\"nan\"") << -1.0 << 2;
    QTest::newRow("infinity") << QByteArray("width=\"inf\"") << -1.0 << 2;
    QTest::newRow("negative width") << QByteArray("width=\"-40\"") << -1.0 << 2;
    QTest::newRow("text width") << QByteArray("width=\"wide\"") << -1.0 << 2;
    QTest::newRow("visual far out") << QByteArray("visual=\"2147483647\"") << -1.0 << 2;
    QTest::newRow("visual negative") << QByteArray("visual=\"-3\"") << -1.0 << 2;
    // Differs from the row with the largest int, which leaves the column at 2. A number too big
    // for an int reads as 0, and 0 is a valid place, so the column moves to the front.
    QTest::newRow("visual overflowing int") << QByteArray("visual=\"99999999999999\"") << -1.0 << 0;
    QTest::newRow("visual in range") << QByteArray("visual=\"1\"") << -1.0 << 1;
    QTest::newRow("group far out") << QByteArray("group=\"1000000\"") << -1.0 << 2;
    QTest::newRow("group negative") << QByteArray("group=\"-7\"") << -1.0 << 2;
    QTest::newRow("sort order out of range") << QByteArray("sortOrder=\"9\"") << -1.0 << 2;
    QTest::newRow("sort order negative") << QByteArray("sortOrder=\"-1\"") << -1.0 << 2;
}

void tst_GridLayoutXml::hostileValues()
{
    QFETCH(QByteArray, attributes);
    QFETCH(double, width);
    QFETCH(int, visual);
    Fixture f;
    GridColumn *c = f.column("C");
    const double before = f.widthF(c);
    QVERIFY(f.load(document(Layout, columnC(attributes) + "<Zarvel:Misc/>")));
    const double after = f.widthF(c);
    QVERIFY(std::isfinite(after));
    // The exact bound is not fixed by the test: 1e308 must widen the column yet end at 100000 or
    // less. A width of -1 in the row means that the old width must still stand.
    if (width == -2.0)
        QVERIFY2(after > before && after <= 100000.0, qPrintable(QString::number(after)));
    else
        QCOMPARE(after, width < 0 ? before : width);
    QCOMPARE(c->visualIndex(), visual);
    // Checked for each row, since neither 1000000 nor -7 may group by the column, and no other
    // attribute may do so by accident.
    QCOMPARE(c->groupIndex(), -1);
    QCOMPARE(f.view->groupColumnCount(), 0);
    QCOMPARE(int(c->sortOrder()), int(Zarvel::SortNone));
    // The header still lays out to finite, non-negative geometry.
    f.grid.show();
    QCoreApplication::processEvents();
    QVERIFY(f.view->headerLayout()->getItem(c)->width() >= 0);
}

// A zoom that is not finite is ignored and leaves 1, while a finite one out of range is cut to the
// nearest end: 1e300 becomes 3 and 0.0001 becomes 0.25. A group summary place out of range is
// ignored and not cut.
void tst_GridLayoutXml::hostileOptions_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("groupSummary");
    QTest::addColumn<int>("elide");
    QTest::newRow("zoom not a number") << QByteArray("zoom=\"nan\"") << 1.0 << 1 << int(Qt::ElideRight);
    QTest::newRow("zoom infinite") << QByteArray("zoom=\"-inf\"") << 1.0 << 1 << int(Qt::ElideRight);
    QTest::newRow("zoom huge") << QByteArray("zoom=\"1e300\"") << 3.0 << 1 << int(Qt::ElideRight);
    QTest::newRow("zoom tiny") << QByteArray("zoom=\"0.0001\"") << 0.25 << 1 << int(Qt::ElideRight);
    QTest::newRow("zoom in range") << QByteArray("zoom=\"2\"") << 2.0 << 1 << int(Qt::ElideRight);
    QTest::newRow("group summary out of range") << QByteArray("groupSummary=\"77\"") << 1.0 << 1
                                                << int(Qt::ElideRight);
    QTest::newRow("group summary in range") << QByteArray("groupSummary=\"3\"") << 1.0 << 3 << int(Qt::ElideRight);
}

void tst_GridLayoutXml::hostileOptions()
{
    QFETCH(QByteArray, attributes);
    QFETCH(double, zoom);
    QFETCH(int, groupSummary);
    QFETCH(int, elide);
    Fixture f;
    // Sets the place to a known start, which the rows expect as 1, so that the value 77 can be
    // seen to leave it alone and the value 3 to replace it.
    f.view->options()->setGroupSummaryPlace(GridViewOptions::SummaryRow);
    // The column's own attributes are out of range in every row: elide mode 99 must leave the
    // default, and 4294967295 is 2^32 - 1, an alignment with all 32 bits set.
    const QByteArray doc = document(
        Layout, "<Zarvel:Columns><Zarvel:Column name=\"C\" textElideMode=\"99\" iconApperance=\"12\" "
                "textAlignment=\"4294967295\"><Zarvel:TabularData/></Zarvel:Column></Zarvel:Columns>"
                "<Zarvel:Misc><Zarvel:Options "
            + attributes + "/></Zarvel:Misc>");
    QVERIFY(f.load(doc));
    QCOMPARE(f.view->options()->zoomFactor(), zoom);
    QCOMPARE(int(f.view->options()->groupSummaryPlace()), groupSummary);
    QCOMPARE(int(f.column("C")->textElideMode()), elide);
    // Only alignment flags reach the column.
    const int mask = int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask);
    // Does not say which alignment results, just that no bit outside the horizontal and vertical
    // masks is left in it.
    QCOMPARE(f.column("C")->textAlignment().toInt() & ~mask, 0);
}

void tst_GridLayoutXml::deepNestingIsSkipped()
{
    // Deep enough that a reader calling itself once for each level would use a great deal of
    // stack. At 3 bytes for a start tag and 4 for an end tag, the nested part comes to 140000
    // bytes.
    const int depth = 20000;
    QByteArray deep;
    for (int i = 0; i < depth; ++i)
        deep += "<n>";
    for (int i = 0; i < depth; ++i)
        deep += "</n>";
    Fixture f;
    // Inside the misc part and inside a column after its data: skipped.
    QVERIFY(f.load(document(Layout, columnC("width=\"66\"") + "<Zarvel:Misc>" + deep
                                        + "<Zarvel:Options groupsHeader=\"0\"/></Zarvel:Misc>")));
    QCOMPARE(f.widthF(f.column("C")), 66.0);
    QVERIFY(!f.view->options()->groupsHeader());
    // The same fixture loads a second document, this time with the nested elements behind the
    // column's data. Column B is used so that its width cannot be left over from the first load.
    QVERIFY(f.load(document(Layout, "<Zarvel:Columns><Zarvel:Column name=\"B\"><Zarvel:TabularData width=\"55\"/>"
                                        + deep + "</Zarvel:Column></Zarvel:Columns><Zarvel:Misc/>")));
    QCOMPARE(f.widthF(f.column("B")), 55.0);
    // Where a column element is expected it is refused.
    QVERIFY(!f.load(document(Layout, "<Zarvel:Columns>" + deep + "</Zarvel:Columns><Zarvel:Misc/>")));
}

void tst_GridLayoutXml::truncatedDocumentsFailCleanly()
{
    Fixture source;
    source.column("B")->setGroupIndex(0);
    source.column("C")->setSortOrder(Zarvel::SortAscending);
    source.view->modelController()->summary()->setFooterSetting(source.column("D")->dataBinding(),
                                                                 Qt::DisplayRole, GridSummary::Max);
    const QByteArray saved = source.save();
    QVERIFY(!saved.isEmpty());
    Fixture target;
    // The cuts run from the empty document up to one that lacks its last one to five bytes, in
    // steps of 5 to keep the run short. The same target takes all the broken documents, so
    // anything they left behind would still be there for the good load at the end.
    for (int cut = 0; cut < saved.size(); cut += 5)
        QVERIFY2(!target.load(saved.left(cut)), qPrintable(QString::number(cut)));
    // A whole document still loads after any number of broken ones.
    QVERIFY(target.load(saved));
    QCOMPARE(target.state(), source.state());
}

namespace
{
// A grid whose layout touches every part of the document: columns, options,
// filter, summary, grouping and the find panel.
struct RichFixture : Fixture
{
    // Runs after the base constructor, so the view and model are in place. The values matter to
    // badDocumentsChangeNothing: its documents are edited copies of what this grid saves, and each
    // would visibly change a fresh grid if it were applied.
    RichFixture()
    {
        column("C")->setWidth(77);
        column("C")->setSortOrder(Zarvel::SortDescending);
        column("B")->setGroupIndex(0);
        column("D")->setVisualIndex(0);
        view->options()->setGroupsHeader(false);
        view->options()->setZoomFactor(1.5);
        // Column 1 is also what the saved filter names; a row of badDocumentsChangeNothing_data
        // looks for column="1" in the document to replace it. Changing the column here means
        // changing that row too.
        auto *condition = new GridFilterGroupCondition;
        condition->addValue(1, Qt::DisplayRole, QString("1"));
        view->filter()->setCondition(condition, true);
        // As a load leaves it: an active filter shows its panel.
        view->showFilterPanel();
        view->modelController()->summary()->setFooterSetting(column("C")->dataBinding(), Qt::DisplayRole,
                                                             GridSummary::Sum);
        view->showFindPanel(false);
        view->findPanel()->setSelectedText(QStringLiteral("4"));
    }
};

// Everything a layout load may change, beyond the columns and options.
QStringList fullState(Fixture &f)
{
    QStringList lines = f.state();
    GridFilter *filter = f.view->filter();
    lines << QStringLiteral("filter active=%1 conditions=%2 panel=%3")
                 .arg(filter->isActive())
                 .arg(filter->conditionCount())
                 .arg(f.view->isFilterPanelVisible());
    lines << QStringLiteral("summary footers=%1").arg(f.view->modelController()->summary()->footerSettingsCount());
    // A view that never opened its find panel may have none, so the text is read only when the
    // pointer is set and is empty otherwise.
    lines << QStringLiteral("find panel=%1 text=%2")
                 .arg(f.view->isFindPanelVisible())
                 .arg(f.view->findPanel() ? f.view->findPanel()->selectedText() : QString());
    // The row count has to stay last. With four columns state() gives five lines, and the filter,
    // summary and find panel lines make eight, so mid(0, 8) keeps everything except this line.
    lines << QStringLiteral("rows=%1").arg(f.view->getRowCount());
    return lines;
}
} // namespace

void tst_GridLayoutXml::badDocumentsChangeNothing_data()
{
    QTest::addColumn<QByteArray>("doc");
    // A part of the reason the grid must give.
    QTest::addColumn<QString>("reason");
    RichFixture rich;
    // Formatted saving puts line breaks into the document, which gives the "Line " at the start of
    // the expected reasons something to count.
    const QByteArray saved = rich.save(GridBase::SaveOption(GridBase::SaveAll | GridBase::SaveAutoFormatting));
    // The rows below cut and replace inside these three parts. If the rich grid stopped writing
    // one of them, the rows would no longer test what their names say.
    QVERIFY(saved.contains("Zarvel:Filter") && saved.contains("Zarvel:Summary") && saved.contains("Zarvel:FindPanel"));
    // Changes the first occurrence and leaves the others. When the text is not found it returns a
    // marker in place of the document, which the test looks for; an unchanged copy would load, and
    // an empty one would be refused for a reason of its own.
    const auto replaced = [&saved](const QByteArray &what, const QByteArray &with) {
        QByteArray doc = saved;
        const qsizetype at = doc.indexOf(what);
        return at < 0 ? QByteArray("no such text: " + what) : doc.replace(at, what.size(), with);
    };
    const QString broken = QStringLiteral("The layout document is broken: ");
    // Cut anywhere after the columns: the columns would apply before the
    // cut is reached.
    const qsizetype misc = saved.indexOf("<Zarvel:Misc");
    // Four cuts: right before the misc part, 40 bytes into it, before the filter's end tag, and
    // three bytes short of the end. In each the columns part is whole, so a reader that applied as
    // it went would already have changed the grid.
    for (const qsizetype cut : { misc, misc + 40, saved.indexOf("</Zarvel:Filter>"), saved.size() - 3 })
        QTest::addRow("cut at %d", int(cut)) << saved.left(cut) << broken;
    QTest::newRow("not XML") << QByteArray("layout, version 2.3") << broken;
    QTest::newRow("empty") << QByteArray() << broken;
    QTest::newRow("second root") << saved + "<Zarvel:GridStorage/>" << broken;
    // Renaming the declaration leaves the elements with a prefix that nothing declares, which a
    // reader that handles namespaces reports as an error.
    QTest::newRow("undeclared prefix") << replaced("xmlns:Zarvel=", "xmlns:Other=") << broken;
    QTest::newRow("comment after the root") << saved + "<!-- later -->"
                                            << QStringLiteral("Content after the root element");
    // Removes the misc part with both its tags. The 14 is the length of "</Zarvel:Misc>", so the
    // removed stretch runs from the start tag through the last character of the end tag.
    QTest::newRow("misc missing") << replaced(saved.mid(misc, saved.indexOf("</Zarvel:Misc>") + 14 - misc), "")
                                  << QStringLiteral("Expected \"Zarvel:Misc\", found the end of");
    // The faulty element is put behind the good columns, so those have been read before the fault
    // is met and must still not be applied.
    QTest::newRow("column without its data")
        << replaced("</Zarvel:Columns>", "<Zarvel:Column name=\"A\"/></Zarvel:Columns>")
        << QStringLiteral("The column \"A\" has no \"TabularData\"");
    QTest::newRow("stranger among the columns")
        << replaced("</Zarvel:Columns>", "<Zarvel:Other/></Zarvel:Columns>")
        << QStringLiteral("Expected \"Column\", found \"Zarvel:Other\"");
    QTest::newRow("other element for a column's data")
        << replaced("<Zarvel:TabularData", "<Zarvel:Tabular") << QStringLiteral("Expected \"TabularData\"");
    QTest::newRow("filter of another version")
        << replaced("<Zarvel:Filter version=\"1.0\"", "<Zarvel:Filter version=\"9.0\"")
        << QStringLiteral("The filter is refused: Line ");
    // The grid has four columns, 0 to 3, so 9 cannot be resolved. The filter is well-formed, and
    // it is the check against the model that refuses it.
    QTest::newRow("filter on a column the model lacks")
        << replaced("column=\"1\"", "column=\"9\"") << QStringLiteral("names a column the model does not have");
    QTest::newRow("other layout version")
        << replaced("version=\"2.3\"", "version=\"2.4\"") << QStringLiteral("Unknown layout version \"2.4\"");
    // The attribute is slipped in before groupsHeader. This needs a saved document without a
    // pinnedPlace of its own, because XML forbids the same attribute twice and the reason would
    // then be a broken document.
    for (const char *place : { "0", "3", "top", "" })
        QTest::addRow("pinned rows placed at \"%s\"", place)
            << replaced("groupsHeader=", QByteArray("pinnedPlace=\"") + place + "\" groupsHeader=")
            << QStringLiteral("The place of pinned rows");
    QTest::newRow("filter document") << replaced("type=\"layout\"", "type=\"filter\"")
                                     << QStringLiteral("of type \"filter\", not a layout");
}

void tst_GridLayoutXml::badDocumentsChangeNothing()
{
    QFETCH(QByteArray, doc);
    QFETCH(QString, reason);
    // Catches the marker that the replacing helper returns when its text was not in the saved
    // document; otherwise such a row would fail later with a misleading reason.
    QVERIFY2(!doc.startsWith("no such text: "), doc.constData());
    Fixture f;
    // Moves the target away from its defaults, so that a refusal which reset the grid would be
    // noticed just like one that applied part of the document.
    f.column("A")->setWidth(40);
    const QStringList before = fullState(f);
    QVERIFY(!f.load(doc));
    QCOMPARE(fullState(f), before);
    const QString error = f.grid.lastLayoutError();
    QVERIFY2(error.contains(reason), qPrintable(error));
    // Where the document holds lines, the reason names the one that broke.
    if (!doc.isEmpty() && doc != "layout, version 2.3")
        QVERIFY2(error.startsWith(QStringLiteral("Line ")), qPrintable(error));

    // The same grid still takes a good document, and the reason goes.
    RichFixture rich;
    // Loads into the grid that has just refused a document: the refusal must not block later
    // loads, and success must clear the reason it left.
    QVERIFY(f.load(rich.save()));
    QCOMPARE(f.grid.lastLayoutError(), QString());
    // The rows shown depend on which groups were open, which a grid made in
    // code and one loaded need not share: all but those.
    QCOMPARE(fullState(f).mid(0, 8), fullState(rich).mid(0, 8));
}

void tst_GridLayoutXml::fastInfosetDocuments()
{
    // A reader other than Qt's: the document is read to its end through it
    // before anything applies, as with plain XML.
    RichFixture rich;
    // Declared outside the inner block, so the writer and its buffer are gone by the time the
    // bytes are read.
    QByteArray bytes;
    {
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        FastInfosetStreamWriter writer(&out);
        QVERIFY(rich.grid.saveLayoutToXML(&writer));
    }
    // The document is taken by value because QBuffer needs an array it may write to, while the
    // callers pass temporaries. The reader works on the buffer directly, so both live until the
    // load returns.
    const auto load = [](Fixture &f, QByteArray document) {
        QBuffer in(&document);
        in.open(QIODevice::ReadOnly);
        FastInfosetStreamReader reader(&in);
        return f.grid.loadLayoutFromXML(&reader);
    };
    Fixture target;
    QVERIFY2(load(target, bytes), qPrintable(target.grid.lastLayoutError()));
    QCOMPARE(fullState(target).mid(0, 8), fullState(rich).mid(0, 8));

    // Cut anywhere: refused, nothing changed, and a reason.
    for (const qsizetype cut : { bytes.size() / 4, bytes.size() / 2, bytes.size() - 2 }) {
        // A fresh grid for each cut, so that a change made by one failed load cannot hide in the
        // "before" state of the next.
        Fixture f;
        const QStringList before = fullState(f);
        QVERIFY(!load(f, bytes.left(cut)));
        QCOMPARE(fullState(f), before);
        QVERIFY(!f.grid.lastLayoutError().isEmpty());
    }
}

void tst_GridLayoutXml::fileEntryPoints()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("layout.xml");
    Fixture source;
    source.column("A")->setVisualIndex(3);
    QVERIFY(source.grid.saveLayoutToFile(path, GridBase::SaveAll));
    Fixture target;
    QVERIFY(target.grid.loadLayoutFromFile(path));
    QCOMPARE(target.state(), source.state());

    // Saving nothing, or from a grid without a view, leaves the file alone.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // What the good save wrote. The file is read once more after the saves to this path that must
    // leave it alone, so one comparison covers them: saving nothing, a filter that cannot be
    // written, and a grid without a view.
    const QByteArray kept = file.readAll();
    file.close();
    QVERIFY(source.grid.saveLayoutToFile(path, GridBase::SaveNone));
    // A filter that cannot be written fails the layout with its reason;
    // the layout without its filter is written.
    auto *unwritten = new GridFilterGroupCondition;
    // An ordinary value stands beside the condition that cannot be written, so the failure has to
    // come up from inside a group and the part that could be written must not be saved on its own.
    unwritten->addValue(0, Qt::DisplayRole, 1);
    unwritten->addCondition(new UnwrittenCondition);
    source.view->filter()->setCondition(unwritten);
    QVERIFY(!source.grid.saveLayoutToFile(path, GridBase::SaveAll));
    QCOMPARE(source.grid.lastLayoutError(), QStringLiteral("The filter's condition could not be written"));
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(!source.grid.saveLayoutToDevice(&buffer, GridBase::SaveAll));
    QCOMPARE(source.grid.lastLayoutError(), QStringLiteral("The filter's condition could not be written"));
    // The condition is still set on the view. Leaving the filter out of the options is enough to
    // make the same grid save again.
    QVERIFY(source.grid.saveLayoutToDevice(&buffer, GridBase::SaveAll & ~GridBase::SaveOption(GridBase::SaveFilter)));
    Grid empty;
    QVERIFY(!empty.saveLayoutToFile(path, GridBase::SaveAll));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), kept);
    file.close();

    QVERIFY(!target.grid.loadLayoutFromFile(dir.filePath("missing.xml")));
    // Only the start is compared, because the rest of the message is the reason for the failed
    // open and may differ between systems.
    QVERIFY2(target.grid.lastLayoutError().startsWith("Cannot open " + dir.filePath("missing.xml") + ": "),
             qPrintable(target.grid.lastLayoutError()));
    QVERIFY(!source.grid.saveLayoutToFile(dir.filePath("no/such/folder/layout.xml")));
    QVERIFY2(source.grid.lastLayoutError().startsWith("Cannot write " + dir.filePath("no/such/folder/layout.xml")),
             qPrintable(source.grid.lastLayoutError()));
    // The path holds a good document that the target loaded above, so the refusal comes from the
    // missing view, as the reason below confirms.
    QVERIFY(!empty.loadLayoutFromFile(path));
    QCOMPARE(empty.lastLayoutError(), QStringLiteral("The grid has no view"));
}

namespace
{
// A banded grid with bands B2, B3, B4 made after the automatic "Band 1".
struct BandedFixture : Fixture
{
    // Six columns, A to F, begin in the automatic band. Band indexes follow the order of creation:
    // "Band 1" is 0, B2 is 1, B3 is 2 and B4 is 3. Both the calls with a band index and the id and
    // bid values in documents use these numbers.
    BandedFixture()
        : Fixture(Grid::BandedTableView, 6)
    {
        // The same object as view under its own type. The cast gives null if the grid made another
        // kind of view, which bandedRoundTrip checks before using it.
        banded = qobject_cast<GridBandedTableView *>(view);
        for (const char *caption : {"B2", "B3", "B4"})
            banded->addBand(QString::fromLatin1(caption));
    }
    GridBandedTableColumn *bandedColumn(const QString &caption) const
    {
        return qobject_cast<GridBandedTableColumn *>(column(caption));
    }
    QString bandTree() const { return tree(view->headerLayout()->items()); }
    GridBandedTableView *banded = nullptr;
};
} // namespace

void tst_GridLayoutXml::bandedRoundTrip()
{
    BandedFixture source;
    QVERIFY(source.banded);
    GridBandedTableView *v = source.banded;
    v->getBand(1)->setBandIndex(3); // B2 under B4
    // D and E go into B2, and F into B3, while A, B and C stay in "Band 1". B then moves to that
    // band's second row, so nesting, rows and plain membership all occur in one document.
    source.bandedColumn("D")->setBandIndex(1);
    source.bandedColumn("E")->setBandIndex(1);
    source.bandedColumn("F")->setBandIndex(2);
    source.bandedColumn("B")->setRowIndex(1);
    GridColumnHeaderItem *a = v->headerLayout()->getItem(source.column("A"));
    // The span is written straight to the layout item, so changed() has to follow to let the
    // header layout take it in. Without it the tree saved below might not match the item.
    a->setRowSpan(2);
    v->headerLayout()->changed();
    v->getBand(2)->setVisualIndex(0); // B3 first
    // The band index is not the visual index: B3 now shows first and is still band 2, which is why
    // it is addressed by 2 here as well.
    v->headerLayout()->getItem(v->getBand(2))->setWidthF(140);
    v->getBand(3)->setVisible(false);
    source.column("E")->setVisualIndex(0);
    const QString expected = source.bandTree();
    const QStringList state = source.state();
    const QByteArray saved = source.save();
    // Columns refer to their bands by bid, so the bands part comes first and the bands are in
    // their places when the columns are read.
    QVERIFY(saved.indexOf("Zarvel:Bands") < saved.indexOf("Zarvel:Columns"));
    QVERIFY(saved.contains("Zarvel:BandedData"));

    BandedFixture target;
    QVERIFY(target.bandTree() != expected);
    QVERIFY(target.load(saved));
    QCOMPARE(target.bandTree(), expected);
    QCOMPARE(target.state(), state);
    QVERIFY(!target.banded->getBand(3)->isVisible());

    // A table document has no bands: the banded view refuses it, and a
    // table view refuses a banded one.
    Fixture table;
    // Saved before the table is used as a target, so it is a good document for a table view and
    // the banded view refuses it for its kind alone.
    const QByteArray tableDocument = table.save();
    QVERIFY(!target.load(tableDocument));
    QVERIFY(!table.load(saved));
}

void tst_GridLayoutXml::bandedColumnKeepsPlaceInNewBand()
{
    BandedFixture source;
    source.bandedColumn("D")->setBandIndex(1);
    source.bandedColumn("E")->setBandIndex(1);
    source.bandedColumn("F")->setBandIndex(1);
    // F joined the band last, so it stood behind D and E until this line; the check below makes
    // sure that the saved place is the front and not the end.
    source.bandedColumn("F")->setVisualIndex(0);
    const QString expected = source.bandTree();
    QVERIFY(expected.contains("[F D E]"));
    // The target already holds D and E in that band: F joins them at its
    // saved place, not at the band's end.
    BandedFixture target;
    target.bandedColumn("D")->setBandIndex(1);
    target.bandedColumn("E")->setBandIndex(1);
    QVERIFY(target.load(source.save()));
    QCOMPARE(target.bandTree(), expected);
}

// Each row gives a bands part and the banded data of column C, and the band tree expected
// afterwards without widths. A band that cannot be identified refuses the document, while a
// parent, row or span out of range is ignored and the load goes on.
void tst_GridLayoutXml::bandedDocumentRules_data()
{
    QTest::addColumn<QByteArray>("bands");
    QTest::addColumn<QByteArray>("bandedData");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("tree");
    const QString fresh = "Band 1[A B C D E F] B2[] B3[] B4[]";
    const QByteArray plain = "<Zarvel:BandedData/>";
    QTest::newRow("nothing to change") << QByteArray("<Zarvel:Bands/>") << plain << true << fresh;
    // The four bands have the ids 0 to 3, so 4 is the first one outside the list.
    QTest::newRow("band id outside the list")
        << QByteArray("<Zarvel:Bands><Zarvel:Band id=\"4\" bid=\"-1\"/></Zarvel:Bands>") << plain << false << fresh;
    QTest::newRow("band id negative")
        << QByteArray("<Zarvel:Bands><Zarvel:Band id=\"-1\"/></Zarvel:Bands>") << plain << false << fresh;
    QTest::newRow("band without id")
        << QByteArray("<Zarvel:Bands><Zarvel:Band visual=\"2\"/></Zarvel:Bands>") << plain << false << fresh;
    // Text that is not a number reads as 0, which is the valid id of "Band 1". That band therefore
    // moves to visual place 3, behind B2, B3 and B4, with its columns.
    QTest::newRow("text id reads as 0")
        << QByteArray("<Zarvel:Bands><Zarvel:Band id=\"x\" visual=\"3\"/></Zarvel:Bands>") << plain << true
        << "B2[] B3[] B4[] Band 1[A B C D E F]";
    // Id 2 is B3 and bid 3 is B4, so B3 leaves the top level and appears inside B4, which had no
    // columns or bands of its own.
    QTest::newRow("nested band")
        << QByteArray("<Zarvel:Bands><Zarvel:Band id=\"2\" bid=\"3\"/></Zarvel:Bands>") << plain << true
        << "Band 1[A B C D E F] B2[] B4[B3[]]";
    QTest::newRow("parent outside the list is ignored")
        << QByteArray("<Zarvel:Bands><Zarvel:Band id=\"2\" bid=\"99\"/></Zarvel:Bands>") << plain << true << fresh;
    QTest::newRow("other element in bands")
        << QByteArray("<Zarvel:Bands><Zarvel:Group id=\"1\"/></Zarvel:Bands>") << plain << false << fresh;
    QTest::newRow("bands missing") << QByteArray() << plain << false << fresh;
    QTest::newRow("banded data missing") << QByteArray("<Zarvel:Bands/>") << QByteArray() << false << fresh;
    QTest::newRow("other element for banded data")
        << QByteArray("<Zarvel:Bands/>") << QByteArray("<Zarvel:Banded bid=\"1\"/>") << false << fresh;
    // Band 1 is B2, where C is alone. The span of 2 is kept, but the row index 1 does not show in
    // the result: with nothing in row 0, C ends up there and the tree reads C+2 and not C:1+2.
    QTest::newRow("column into band")
        << QByteArray("<Zarvel:Bands/>") << QByteArray("<Zarvel:BandedData bid=\"1\" rindex=\"1\" rspan=\"2\"/>")
        << true << "Band 1[A B D E F] B2[C+2] B3[] B4[]";
    QTest::newRow("column into a second row")
        << QByteArray("<Zarvel:Bands/>") << QByteArray("<Zarvel:BandedData bid=\"0\" rindex=\"1\"/>") << true
        << "Band 1[A B C:1 D E F] B2[] B3[] B4[]";
    QTest::newRow("column band outside the list")
        << QByteArray("<Zarvel:Bands/>") << QByteArray("<Zarvel:BandedData bid=\"50\"/>") << true << fresh;
    // Neither number is cut to a bound: C stays in row 0 with span 1, as the unchanged tree shows.
    QTest::newRow("row and span far out")
        << QByteArray("<Zarvel:Bands/>") << QByteArray("<Zarvel:BandedData rindex=\"100000\" rspan=\"2000000000\"/>")
        << true << fresh;
    QTest::newRow("row and span negative")
        << QByteArray("<Zarvel:Bands/>") << QByteArray("<Zarvel:BandedData rindex=\"-4\" rspan=\"-2\"/>") << true
        << fresh;
}

void tst_GridLayoutXml::bandedDocumentRules()
{
    QFETCH(QByteArray, bands);
    QFETCH(QByteArray, bandedData);
    QFETCH(bool, result);
    // This local hides the tree() function for the rest of the method; bandTree() is a member of
    // the fixture and still calls the function.
    QFETCH(QString, tree);
    BandedFixture f;
    const QByteArray doc = document(Layout, bands + "<Zarvel:Columns><Zarvel:Column name=\"C\"><Zarvel:TabularData/>"
                                                + bandedData + "</Zarvel:Column></Zarvel:Columns><Zarvel:Misc/>");
    QCOMPARE(f.load(doc), result);
    // The tree only: band widths follow the columns they hold.
    QCOMPARE(f.bandTree().remove(QRegularExpression(QStringLiteral("\\([^)]*\\)"))), tree);
}

void tst_GridLayoutXml::bandCycleKeepsTreeWhole()
{
    BandedFixture f;
    // B3 under B2, then B2 under B3: a document may name a cycle, and a
    // huge band width.
    const QByteArray doc = document(
        Layout, "<Zarvel:Bands><Zarvel:Band id=\"2\" bid=\"1\" width=\"nan\"/>"
                "<Zarvel:Band id=\"1\" bid=\"2\" width=\"1e300\"/><Zarvel:Band id=\"1\" bid=\"1\"/></Zarvel:Bands>"
                "<Zarvel:Columns/><Zarvel:Misc/>");
    QVERIFY(f.load(doc));
    const QString text = f.bandTree();
    // The opening bracket marks a band in the text, so a count of 1 says that the band was neither
    // dropped from the tree nor listed under two parents.
    for (const QString band : {"Band 1", "B2", "B3", "B4"})
        QCOMPARE(text.count(band + "("), 1);
    for (const GridTableBand *band : f.banded->bands()) {
        // The document gave B3 a width that is not a number and B2 one of 1e300, so the same
        // limits are checked here as for column widths.
        const double w = f.view->headerLayout()->getItem(band)->widthF();
        QVERIFY(std::isfinite(w) && w >= 0 && w <= 100000.0);
        // No band is its own ancestor.
        int depth = 0;
        // With four bands a chain of parents has at most three steps, so depth ends at 3 or less.
        // In a cycle it would reach 4 and fail the check, which also keeps the loop from running
        // forever.
        for (const GridTableBand *p = band->parentBand(); p; p = p->parentBand())
            QVERIFY(++depth < 4);
    }
    f.grid.show();
    QCoreApplication::processEvents();
}

// The handler takes away the column whose data is being applied: B carries a sort order, a width
// and a group in one element. The load has to notice that B is gone, go on with C and the options,
// and still succeed.
void tst_GridLayoutXml::columnRemovedByHandlerDuringLoad()
{
    Fixture f;
    const QByteArray doc = document(
        Layout, "<Zarvel:Columns><Zarvel:Column name=\"B\"><Zarvel:TabularData sortOrder=\"1\" width=\"44\" "
                "group=\"0\"/></Zarvel:Column><Zarvel:Column name=\"C\"><Zarvel:TabularData width=\"88\"/>"
                "</Zarvel:Column></Zarvel:Columns>"
                "<Zarvel:Misc><Zarvel:Options groupsHeader=\"0\"/></Zarvel:Misc>");
    QObject::connect(f.view, &GridViewBase::sortingChanged, f.view, [&f] {
        // Looks the column up anew on each signal, since sorting may change again once B has been
        // removed; the lookup then gives null and nothing is done.
        if (GridColumnBase *b = f.view->getColumnByCaption("B"))
            f.view->removeColumn(f.view->getColumnIndex(b));
    });
    QVERIFY(f.load(doc));
    QVERIFY(!f.view->getColumnByCaption("B"));
    QCOMPARE(f.widthF(f.column("C")), 88.0);
    QVERIFY(!f.view->options()->groupsHeader());
}

void tst_GridLayoutXml::gridDeletedByHandlerDuringLoad()
{
    auto model = makeModel();
    // On the heap and outside the fixture because the handler deletes it. The fixture holds its
    // grid as a member, which must not be deleted by hand.
    auto *grid = new Grid;
    grid->setViewType(Grid::TableView);
    grid->rootView()->setModel(model.get());
    // Set to null by Qt when the grid is destroyed. The plain pointer cannot tell, and after the
    // load it must not be used any more.
    QPointer<Grid> guard(grid);
    QObject::connect(grid->rootView(), &GridViewBase::sortingChanged, grid, [grid] { delete grid; });
    QBuffer buffer;
    buffer.setData(document(Layout, "<Zarvel:Columns><Zarvel:Column name=\"B\"><Zarvel:TabularData sortOrder=\"2\" "
                                    "group=\"0\"/></Zarvel:Column><Zarvel:Column name=\"C\"><Zarvel:TabularData "
                                    "width=\"88\"/></Zarvel:Column></Zarvel:Columns><Zarvel:Misc/>"));
    buffer.open(QIODevice::ReadOnly);
    // The sort order on B triggers the handler, so the grid is deleted while its own method is
    // still running. The method must then touch no member and give false, since no grid is left
    // that could have taken the layout; column C is never reached.
    QVERIFY(!grid->loadLayoutFromDevice(&buffer));
    QVERIFY(!guard);
}

QTEST_MAIN(tst_GridLayoutXml)
#include "tst_gridlayoutxml.moc"
