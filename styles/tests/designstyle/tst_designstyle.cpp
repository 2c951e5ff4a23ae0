// SPDX-License-Identifier: MIT
#include <kxelements_p.h>
#include <kxmetacontrol_p.h>
#include <kxstyleresource_p.h>

#include <stylecomponent.h>

#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qlistview.h>
#include <QtWidgets/qpushbutton.h>
#include <QtWidgets/qtableview.h>

using namespace kx;

namespace
{

// A small document: a push button written in lower case, its accent form,
// a check box with keyword-named states, and palette colours of two themes.
const char fixtureXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<DesignDocument version=\"1.0\">\n"
    " <Themes>\n"
    "  <Theme name=\"Light\"/><Theme name=\"Dark\"/>\n"
    "  <Color uid=\"{11111111-0000-0000-0000-000000000001}\" name=\"Palette / Window / Active\">\n"
    "   <ColorValue><Fill fillType=\"solid\" color=\"#ff102030\"/></ColorValue>\n"
    "   <ColorValue><Fill fillType=\"solid\" color=\"#ff405060\"/></ColorValue>\n"
    "  </Color>\n"
    "  <Color uid=\"{11111111-0000-0000-0000-000000000002}\" name=\"Palette/Text/Disabled\">\n"
    "   <ColorValue><Fill fillType=\"solid\" color=\"#ff777777\"/></ColorValue>\n"
    "  </Color>\n"
    "  <Color uid=\"{11111111-0000-0000-0000-000000000003}\" name=\"Palette / Text / Active\">\n"
    "   <ColorValue><Fill fillType=\"solid\" color=\"#ff000000\"/></ColorValue>\n"
    "  </Color>\n"
    "  <Color uid=\"{11111111-0000-0000-0000-000000000004}\" name=\"palette / Base / Active\">\n"
    "   <ColorValue><Fill fillType=\"solid\" color=\"#ffff0000\"/></ColorValue>\n"
    "  </Color>\n"
    " </Themes>\n"
    " <Root><Children>\n"
    "  <Components><Children>\n"
    "   <Component name=\"qt / pushbutton\"><States>\n"
    "    <State name=\"Default\" active=\"true\"/><State name=\"Hover\"/><State name=\"Pressed\"/>\n"
    "   </States></Component>\n"
    "   <Component name=\"Qt / PushButton[:accent]\"><States><State name=\"Default\"/></States></Component>\n"
    "   <Component name=\"Qt / CheckBox\"><States>\n"
    "    <State name=\"Default\"/><State name=\"Hover\"/><State name=\"Pressed\"/><State name=\"Checked\"/>\n"
    "    <State name=\"Checked Hover\"/>\n"
    "   </States></Component>\n"
    "   <Group name=\"Qt / RadioButton\"/>\n"
    "  </Children></Components>\n"
    " </Children></Root>\n"
    "</DesignDocument>\n";

// Named elements of a check box, placed by hand, to measure.
const char geometryXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<DesignDocument version=\"1.0\">\n"
    " <Themes><Theme name=\"Light\"/></Themes>\n"
    " <Root><Children><Components><Children>\n"
    "  <Component name=\"Qt / CheckBox\" width=\"100\" height=\"30\"><States>\n"
    "   <State name=\"Default\" active=\"true\" width=\"100\" height=\"30\"><Children>\n"
    "    <Group name=\"[CheckIndicator]\" tx=\"2\" ty=\"5\" width=\"20\" height=\"20\"><Children>\n"
    "     <Rect name=\"[checkindicator]\" tx=\"2\" ty=\"2\" width=\"16\" height=\"16\"/>\n"
    "    </Children></Group>\n"
    "    <Rect name=\"[ContentFrame]\" tx=\"2\" ty=\"3\" width=\"90\" height=\"24\"/>\n"
    "    <Rect name=\"[Focus]\" tx=\"40\" ty=\"1\" width=\"10\" height=\"4\"/>\n"
    "    <Rect name=\"[Hidden]\" visible=\"false\" tx=\"1\" ty=\"1\" width=\"5\" height=\"5\"/>\n"
    "    <Rect name=\"[Base]\" width=\"100\" height=\"30\"><Appearance opacity=\"0.5\">"
    "<Fill fillType=\"solid\" color=\"#80ff0000\"/></Appearance></Rect>\n"
    "    <Rect name=\"[StrokeOnly]\" width=\"10\" height=\"10\"><Appearance>"
    "<Stroke width=\"2\"><Fill fillType=\"solid\" color=\"#ff445566\"/></Stroke></Appearance></Rect>\n"
    "    <Rect name=\"[:frame]\" width=\"100\" height=\"30\" radiusTopLeft=\"12\" radiusBottomLeft=\"8\" "
    "radiusBottomRight=\"6\"><Appearance><Stroke width=\"3\"/></Appearance></Rect>\n"
    "    <Text name=\"[:text]\" tx=\"30\" ty=\"5\" width=\"60\" height=\"20\"><Font family=\"Noto Sans\" "
    "size=\"12\"/><RawText>Box</RawText></Text>\n"
    "   </Children></State></States></Component>\n"
    "  <Component name=\"Qt / RadioButton\" width=\"40\" height=\"20\"><States>\n"
    "   <State name=\"Default\" active=\"true\" width=\"40\" height=\"20\"><Children>\n"
    "    <Group name=\"g\" visible=\"false\" width=\"30\" height=\"20\"><Children>"
    "<Text name=\"[:text]\" width=\"30\" height=\"20\"><RawText>x</RawText></Text></Children></Group>\n"
    "   </Children></State></States></Component>\n"
    "  <Component name=\"Qt / Splitter\" width=\"40\" height=\"20\"><States>\n"
    "   <State name=\"Default\" active=\"true\" width=\"40\" height=\"20\"/></States></Component>\n"
    " </Children></Components></Children></Root>\n"
    "</DesignDocument>\n";

// The path comes back whether or not the file could be opened, so a failed write shows up later as
// a failed load in the calling test. The file is closed when the function returns, which puts the
// bytes on disk before the caller reads them.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // WriteOnly truncates an existing file. Tests rely on that: each row of brokenDocument reuses
    // one name, and a shorter document must not keep the tail of a longer one.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Stand-ins for classes of other libraries: matching goes by class name.
class GridBase : public QWidget
{
    Q_OBJECT
};

// Q_OBJECT gives the class a meta-object with its own name. Without it the meta-object would
// report QWidget, and the class could not be told from a plain widget.
class ToolTip : public QWidget
{
    Q_OBJECT
};

} // namespace

// Qt Test runs the private slots in the order declared here, with initTestCase first and each
// _data slot just before the slot that fetches its rows. The tests share only the directory and
// the fixture path. Each one that needs a resource loads its own, so a theme change or a deleted
// clone in one test cannot reach another.
class tst_DesignStyle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void componentsByName();
    void clonesPerOwner();
    void brokenDocument_data();
    void brokenDocument();
    void paletteNames_data();
    void paletteNames();
    void paletteFromTheme();
    void candidateNames_data();
    void candidateNames();
    void shapedFrameVariants();
    void stateIndex_data();
    void stateIndex();
    void stateIndexOfLoadedComponent();
    void subControlNames();
    void elementGeometry();
    void elementColorsAndFonts();
    void contentSizes();

private:
    // Owns every file the tests write and removes them all when the test object is destroyed.
    QTemporaryDir m_dir;
    // Path of the written fixtureXml, set once in initTestCase and only read afterwards.
    QString m_fixture;
};

void tst_DesignStyle::initTestCase()
{
    // A failure here makes Qt Test skip the remaining tests, so a missing directory is reported
    // once and not as a series of load errors.
    QVERIFY(m_dir.isValid());
    m_fixture = writeFile(m_dir, QStringLiteral("fixture.design"), QByteArray(fixtureXml));
}

// Looks components up through a list of names in order of preference. The fixture has no flat
// button, so the first list falls through to its second name, while the accent list stops at its
// first. Matching ignores case, but the object keeps the name as the document spells it.
void tst_DesignStyle::componentsByName()
{
    KXStyleResource resource;
    QVERIFY2(resource.load(m_fixture), qPrintable(resource.errorString()));
    const QStringList flat = {QStringLiteral("Qt / PushButton[:flat]"), QStringLiteral("Qt / PushButton")};
    const StyleObjectID id = resource.getComponent(flat);
    // The ID has to be checked before object() is followed on the next line.
    QVERIFY(!id.isNull());
    QCOMPARE(id.object()->name(), QStringLiteral("qt / pushbutton"));
    const StyleObjectID accent
        = resource.getComponent({QStringLiteral("Qt / PushButton[:accent]"), QStringLiteral("Qt / PushButton")});
    QCOMPARE(accent.object()->name(), QStringLiteral("Qt / PushButton[:accent]"));
    // Only components count: a group of that name is no match.
    QVERIFY(resource.getComponent({QStringLiteral("Qt / RadioButton")}).isNull());
    // An empty candidate list is a valid question with a null answer. KXElements::candidateNames
    // gives such a list for elements without a component.
    QVERIFY(resource.getComponent({}).isNull());
    // A reload drops the cache with the old tree: the answer is an object of
    // the new tree.
    QVERIFY(resource.load(m_fixture));
    const StyleObjectID again = resource.getComponent(flat);
    QVERIFY(!again.isNull());
    QCOMPARE(resource.tree()->getNode(again), again.object());
}

// getComponent returns the shared template inside the document, while createComponent makes a
// separate copy for each owner. The test checks that copies differ from each other and from the
// template, carry their owner, and can be changed and deleted one by one.
void tst_DesignStyle::clonesPerOwner()
{
    KXStyleResource resource;
    QVERIFY(resource.load(m_fixture));
    QWidget a, b;
    const QStringList names = {QStringLiteral("Qt / CheckBox")};
    const StyleObjectID templ = resource.getComponent(names);
    const StyleObjectID ca = resource.createComponent(&a, names);
    const StyleObjectID cb = resource.createComponent(&b, names);
    QVERIFY(!ca.isNull() && !cb.isNull());
    QVERIFY(ca != cb && ca != templ);
    // A clone has no parent: it stands as a root of its own beside the document, although the same
    // tree object still holds it.
    QVERIFY(ca.object()->parent().isNull());
    // The cast is unchecked and relies on createComponent making a StyleComponentRoot, which is
    // the type that knows the owner. The null check above has to come first.
    QCOMPARE(static_cast<StyleComponentRoot *>(ca.object())->owner(), &a);
    QCOMPARE(static_cast<StyleComponentRoot *>(cb.object())->owner(), &b);
    auto *clone = static_cast<StyleComponent *>(ca.object());
    QCOMPARE(clone->getStateCount(), 5);
    QCOMPARE(clone->getStateName(4), QStringLiteral("Checked Hover"));
    // A clone's state is its own.
    clone->setActiveStateIndex(3);
    // Only inequality with 3 is asked, because the fixture marks none of the check box states as
    // active and the template's own index is not what is tested here.
    QCOMPARE(static_cast<StyleComponent *>(templ.object())->activeStateIndex() == 3, false);
    QVERIFY(resource.createComponent(&a, {QStringLiteral("Qt / Nothing")}).isNull());
    // Giving a clone back deletes it and everything in it, and nothing else.
    const StyleObject *state = clone->getState(0);
    resource.deleteResource(ca);
    QVERIFY(!resource.tree()->holdsObject(ca.object()));
    QVERIFY(!resource.tree()->holdsObject(state));
    QVERIFY(resource.tree()->holdsObject(cb.object()));
    QVERIFY(resource.tree()->holdsObject(templ.object()));
    resource.deleteResource(cb);
    QVERIFY(!resource.tree()->holdsObject(cb.object()));
}

// Each row is a different way for a load to fail. When exists is false the bytes are ignored and
// no file is written.
void tst_DesignStyle::brokenDocument_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing") << QByteArray() << false;
    // The second escape ends at the g because that is no hex digit. A text starting with a to f
    // would be swallowed into the escape and change the bytes.
    QTest::newRow("not xml") << QByteArray("\x01\x02garbage") << true;
    // Half the length always ends before the closing root tag, so the document is incomplete
    // wherever the cut falls. The sizeof also counts the terminating zero, which makes no
    // difference here.
    QTest::newRow("cut") << QByteArray(fixtureXml).left(int(sizeof fixtureXml) / 2) << true;
    // This one is well-formed XML, so the load has to look at the root element's name and not only
    // at parse errors.
    QTest::newRow("wrong root") << QByteArray("<?xml version=\"1.0\"?><Other/>") << true;
}

void tst_DesignStyle::brokenDocument()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    KXStyleResource resource;
    // A good document is loaded first so that the checks below prove that a failed load discards
    // the old content. On a fresh resource they would pass without showing that.
    QVERIFY(resource.load(m_fixture));
    const QString path = exists ? writeFile(m_dir, QStringLiteral("broken.design"), bytes)
                                : m_dir.filePath(QStringLiteral("missing.design"));
    QVERIFY(!resource.load(path));
    QVERIFY(!resource.isLoaded());
    QVERIFY(!resource.errorString().isEmpty());
    // The empty resource still answers, with nothing.
    QVERIFY(resource.getComponent({QStringLiteral("Qt / CheckBox")}).isNull());
    QVERIFY(resource.createComponent(this, {QStringLiteral("Qt / CheckBox")}).isNull());
    QCOMPARE(resource.themeName(), QString());
    QCOMPARE(resource.appPalette(), QPalette());
    // With no document there are no themes to choose from, so even a name the fixture had is
    // refused.
    QVERIFY(!resource.setThemeName(QStringLiteral("Dark")));
    // And a good load afterwards clears the reason.
    QVERIFY(resource.load(m_fixture));
    QVERIFY(resource.errorString().isEmpty());
}

// The role and group columns count only in rows that parse. The zeros in the other rows are
// fillers; they are also the values of real enumerators, so they must not be read as an expected
// result.
void tst_DesignStyle::paletteNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("group");
    QTest::newRow("spaced") << "Palette / Window / Active" << true << int(QPalette::Window) << int(QPalette::Active);
    QTest::newRow("tight") << "Palette/Window/Active" << true << int(QPalette::Window) << int(QPalette::Active);
    // Spaces inside a part are dropped as well as those around it, so "Window Text" matches the
    // enumerator WindowText.
    QTest::newRow("inner space") << "Palette / Window Text / Disabled" << true << int(QPalette::WindowText)
                                 << int(QPalette::Disabled);
    // Empty parts are skipped before counting. This name splits into Palette, an empty part,
    // Accent, Inactive and another empty part, which leaves the three that are needed.
    QTest::newRow("empty parts") << "Palette // Accent / Inactive/" << true << int(QPalette::Accent)
                                 << int(QPalette::Inactive);
    // Palette names are case-sensitive, unlike component names, which match in any case.
    QTest::newRow("lower p") << "palette / Window / Active" << false << 0 << 0;
    QTest::newRow("lower role") << "Palette / window / Active" << false << 0 << 0;
    QTest::newRow("no group") << "Palette / Window" << false << 0 << 0;
    // QPalette has Normal as an alias of Active, but the parser does not accept it as a group
    // name.
    QTest::newRow("bad group") << "Palette / Window / Normal" << false << 0 << 0;
    QTest::newRow("four parts") << "Palette / Window / Active / X" << false << 0 << 0;
    // The first part must equal the word Palette; starting with it is not enough.
    QTest::newRow("prefix only") << "PaletteX / Window / Active" << false << 0 << 0;
}

void tst_DesignStyle::paletteNames()
{
    QFETCH(QString, name);
    QFETCH(bool, parses);
    QFETCH(int, role);
    QFETCH(int, group);
    // Both outputs start at values that no row expects, so a parser that returned true without
    // setting them would fail the comparisons below.
    QPalette::ColorRole r = QPalette::NoRole;
    QPalette::ColorGroup g = QPalette::NColorGroups;
    QCOMPARE(KXStyleResource::parsePaletteColorName(name, &r, &g), parses);
    // After a failed parse the outputs are not checked, so callers should not count on what they
    // hold.
    if (parses) {
        QCOMPARE(int(r), role);
        QCOMPARE(int(g), group);
    }
}

// Builds an application palette from the fixture's colours. The first ColorValue of a colour
// belongs to the first theme and the second to the next, so changing the theme changes which one
// is used.
void tst_DesignStyle::paletteFromTheme()
{
    KXStyleResource resource;
    QVERIFY(resource.load(m_fixture));
    // Nobody has chosen a theme yet: the first one in the document is in force after a load.
    QCOMPARE(resource.themeName(), QStringLiteral("Light"));
    QPalette p = resource.appPalette();
    QCOMPARE(p.color(QPalette::Active, QPalette::Window), QColor(0x10, 0x20, 0x30));
    // The fixture gives Window only for Active. That colour also fills the Inactive and Disabled
    // groups, as long as the document has not set them itself.
    QCOMPARE(p.color(QPalette::Inactive, QPalette::Window), QColor(0x10, 0x20, 0x30));
    QCOMPARE(p.color(QPalette::Disabled, QPalette::Window), QColor(0x10, 0x20, 0x30));
    // The explicit Disabled text came first; the copied Active one does not
    // overwrite it.
    QCOMPARE(p.color(QPalette::Disabled, QPalette::Text), QColor(0x77, 0x77, 0x77));
    QCOMPARE(p.color(QPalette::Active, QPalette::Text), QColor(Qt::black));
    QCOMPARE(p.color(QPalette::Inactive, QPalette::Text), QColor(Qt::black));
    // A name that does not parse leaves the role alone.
    QCOMPARE(p.color(QPalette::Active, QPalette::Base), QPalette().color(QPalette::Active, QPalette::Base));

    // Part of a name is enough to select a theme: "ar" occurs in Dark but not in Light.
    QVERIFY(resource.setThemeName(QStringLiteral("ar")));
    QCOMPARE(resource.themeName(), QStringLiteral("Dark"));
    // False here means that nothing changed, since Dark is already the current theme. It does not
    // mean that the theme is unknown.
    QVERIFY(!resource.setThemeName(QStringLiteral("Dark")));
    // The palette is held by value and does not follow the theme, so it has to be fetched again
    // after a change.
    p = resource.appPalette();
    QCOMPARE(p.color(QPalette::Active, QPalette::Window), QColor(0x40, 0x50, 0x60));
}

// Each row lists the component names to try for one style element, from the most specific to the
// most general. getComponent takes such a list and uses the first name the document has, so the
// order is part of the result.
void tst_DesignStyle::candidateNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("element");
    QTest::addColumn<int>("variant");
    QTest::addColumn<int>("feature");
    QTest::addColumn<QStringList>("names");
    // The kinds are kept as int because a test column checks the type of the data streamed into
    // it, and an enumerator would not match an int column.
    const int C = KXElements::Control;
    const int P = KXElements::Primitive;
    const int X = KXElements::ComplexControl;
    QTest::newRow("push button") << C << int(QStyle::CE_PushButton) << 0 << 0 << QStringList{"Qt / PushButton"};
    QTest::newRow("flat push button") << C << int(QStyle::CE_PushButton) << 0 << 4
                                      << QStringList{"Qt / PushButton[:flat]", "Qt / PushButton"};
    QTest::newRow("default push button") << C << int(QStyle::CE_PushButton) << 0 << 2
                                         << QStringList{"Qt / PushButton[:accent]", "Qt / PushButton"};
    QTest::newRow("command link") << C << int(QStyle::CE_PushButton) << 15 << 1
                                  << QStringList{"Qt / CommandButton[:link]", "Qt / CommandButton"};
    // Features are compared as whole values and not as bits: 3 contains the 2 that gives the
    // accent form above, yet it yields only the plain name.
    QTest::newRow("unknown feature") << C << int(QStyle::CE_PushButton) << 0 << 3 << QStringList{"Qt / PushButton"};
    // The meaning of a feature depends on the element. The 4 that makes a push button flat adds
    // nothing to a check box.
    QTest::newRow("check box") << C << int(QStyle::CE_CheckBox) << 0 << 4 << QStringList{"Qt / CheckBox"};
    QTest::newRow("radio button") << C << int(QStyle::CE_RadioButton) << 0 << 0 << QStringList{"Qt / RadioButton"};
    QTest::newRow("header last") << C << int(QStyle::CE_Header) << 0 << 128
                                 << QStringList{"Qt / HeaderSection[:last]", "Qt / HeaderSection"};
    QTest::newRow("line edit flat") << P << int(QStyle::PE_PanelLineEdit) << 0 << 4
                                    << QStringList{"Qt / LineEdit[:flat]", "Qt / LineEdit"};
    QTest::newRow("row single") << P << int(QStyle::PE_PanelItemViewRow) << 0 << 256
                                << QStringList{"Qt / ListViewRow[:single]", "Qt / ListViewRow"};
    QTest::newRow("tool button under icon") << X << int(QStyle::CC_ToolButton) << 0 << 8
                                            << QStringList{"Qt / ToolButton[:text-under-icon]", "Qt / ToolButton"};
    // Variant 12 is what shapedFrameVariant returns for a table view. A framed widget falls back
    // from its own component to the styled panel and then to the panel.
    QTest::newRow("table frame") << C << int(QStyle::CE_ShapedFrame) << 12 << 0
                                 << QStringList{"Qt / TableView", "Qt / StyledPanel", "Qt / Panel"};
    // Feature 4 removes the frame, and with it both the table view and the styled panel. A label,
    // in the next row, keeps its own component even then.
    QTest::newRow("no frame") << C << int(QStyle::CE_ShapedFrame) << 12 << 4 << QStringList{"Qt / Panel"};
    QTest::newRow("label frame") << C << int(QStyle::CE_ShapedFrame) << 6 << 4 << QStringList{"Qt / Label"};
    QTest::newRow("plain frame") << C << int(QStyle::CE_ShapedFrame) << 8 << 0
                                 << QStringList{"Qt / StyledPanel", "Qt / Panel"};
    // Same element number, other kind: a primitive numbered like the check
    // box control (the focus rectangle) has no component.
    QTest::newRow("kind matters") << P << int(QStyle::CE_CheckBox) << 0 << 0 << QStringList{};
    // An element without an entry gives an empty list, which getComponent answers with a null ID.
    QTest::newRow("unlisted") << C << int(QStyle::CE_FocusFrame) << 0 << 0 << QStringList{};
}

void tst_DesignStyle::candidateNames()
{
    QFETCH(int, kind);
    QFETCH(int, element);
    QFETCH(int, variant);
    QFETCH(int, feature);
    QFETCH(QStringList, names);
    KXMetaControl control(element, QStyle::State_Enabled);
    control.variant = variant;
    control.feature = feature;
    QCOMPARE(KXElements::candidateNames(KXElements::ElementKind(kind), control), names);
}

void tst_DesignStyle::shapedFrameVariants()
{
    QTableView table;
    QListView list;
    GridBase grid;
    ToolTip tip;
    QLabel label;
    QWidget plain;
    // These numbers are the variant column of candidateNames_data: 12 leads to the table view
    // names, 6 to the label and 8 to the plain styled panel. An unrecognised widget and a null
    // pointer both get 8, so callers need no check of their own.
    QCOMPARE(KXElements::shapedFrameVariant(&table), 12);
    QCOMPARE(KXElements::shapedFrameVariant(&grid), 12);
    QCOMPARE(KXElements::shapedFrameVariant(&list), 13);
    QCOMPARE(KXElements::shapedFrameVariant(&tip), 7);
    QCOMPARE(KXElements::shapedFrameVariant(&label), 6);
    QCOMPARE(KXElements::shapedFrameVariant(&plain), 8);
    QCOMPARE(KXElements::shapedFrameVariant(nullptr), 8);
}

// Each row gives a component's state names, the style flags of a widget and the index of the name
// that should be drawn. Names are read as keywords, and what matters is which of them fit the
// flags, not where they stand in the list.
void tst_DesignStyle::stateIndex_data()
{
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("index");
    const QStringList button = {"Default", "Hover", "Pressed", "Checked", "Checked Hover"};
    // Plain int copies keep the combined flags the type of the state column. Rows that mix in
    // QStyle enumerators directly need the int cast for the same reason.
    const int E = QStyle::State_Enabled, On = QStyle::State_On, Over = QStyle::State_MouseOver,
              Sunken = QStyle::State_Sunken, Focus = QStyle::State_HasFocus;
    QTest::newRow("on hover") << button << (E | On | Over) << 4;
    // Pressing outranks hovering. With no state for checked and pressed together, the answer is
    // "Checked" at 3, not "Checked Hover" at 4 and not "Pressed" at 2.
    QTest::newRow("on pressed hover") << button << (E | On | Over | Sunken) << 3;
    QTest::newRow("off hover") << button << (E | Over) << 1;
    QTest::newRow("disabled") << button << 0 << 0;
    QTest::newRow("plain") << button << E << 0;
    const QStringList bare = {"Normal", "Hover"};
    // Without State_Enabled the widget is disabled, but the list has no state for that, so
    // hovering still selects "Hover".
    QTest::newRow("disabled hover") << bare << Over << 1;
    QTest::newRow("disabled no hover, no key 0") << bare << 0 << 0;
    const QStringList focus = {"Hover", "Hover Focused"};
    QTest::newRow("focus hover") << focus << (E | Over | Focus) << 1;
    QTest::newRow("hover only") << focus << (E | Over) << 0;
    const QStringList fallback = {"Hover", "Default Hover", "Pressed"};
    // No name means plain default here. "Default Hover" is taken because it at least contains that
    // keyword, while a real hover in the next row prefers the exact "Hover".
    QTest::newRow("default hover is fallback") << fallback << E << 1;
    QTest::newRow("hover is not default hover") << fallback << (E | Over) << 0;
    const QStringList tri = {"Default", "Checked", "PartiallyChecked"};
    QTest::newRow("no change") << tri << int(E | QStyle::State_NoChange) << 2;
    QTest::newRow("on") << tri << (E | On) << 1;
    const QStringList dup = {"Default", "Hover", "Hover again"};
    // "Hover" and "Hover again" count as the same state because the extra word is no keyword. The
    // later one wins, so the index is 2.
    QTest::newRow("later replaces") << dup << (E | Over) << 2;
    const QStringList tree = {"Default", "Collapsed", "Expanded"};
    // Collapsed and Expanded apply only to an item that has children. State_Open chooses between
    // them, and without State_Item the last row falls back to "Default".
    QTest::newRow("open item") << tree
                               << int(E | QStyle::State_Item | QStyle::State_Children | QStyle::State_Open) << 2;
    QTest::newRow("closed item") << tree << int(E | QStyle::State_Item | QStyle::State_Children) << 1;
    QTest::newRow("children without item") << tree << int(E | QStyle::State_Children) << 0;
    // Zero is also the answer for an empty list, where it is no valid index. Callers have to check
    // the number of states before using it.
    QTest::newRow("no states") << QStringList() << int(E | Over) << 0;
}

void tst_DesignStyle::stateIndex()
{
    QFETCH(QStringList, states);
    QFETCH(int, state);
    QFETCH(int, index);
    QCOMPARE(KXMetaControl::getStateIndex(states, QStyle::State(state)), index);
}

void tst_DesignStyle::stateIndexOfLoadedComponent()
{
    KXStyleResource resource;
    QVERIFY(resource.load(m_fixture));
    auto *box = static_cast<StyleComponent *>(resource.getComponent({QStringLiteral("Qt / CheckBox")}).object());
    QVERIFY(box != nullptr);
    // The overload for a component reads the names from its states. The check box of the fixture
    // has the same five names as the button list above, so the result agrees with the "on hover"
    // row.
    QCOMPARE(KXMetaControl::getStateIndex(box, QStyle::State_Enabled | QStyle::State_On | QStyle::State_MouseOver),
             4);
    QCOMPARE(KXMetaControl::getStateIndex(nullptr, QStyle::State_Enabled), 0);
}

void tst_DesignStyle::subControlNames()
{
    QCOMPARE(KXMetaControl::subControlToName(KXMetaControl::Base), QStringLiteral("[Base]"));
    QCOMPARE(KXMetaControl::subControlToName(KXMetaControl::CheckIndicator), QStringLiteral("[CheckIndicator]"));
    QCOMPARE(KXMetaControl::subControlToName(KXMetaControl::TitleBar), QStringLiteral("[TitleBar]"));
    // A single bit that has no name gives an empty string, and so does the combination of two
    // named ones on the next line: only one known flag at a time has a name.
    QCOMPARE(KXMetaControl::subControlToName(0x800000000ull), QString());
    QCOMPARE(KXMetaControl::subControlToName(KXMetaControl::Base | KXMetaControl::Text), QString());
    KXMetaControl control(QStyle::CE_PushButton, QStyle::State_Enabled | QStyle::State_HasFocus);
    control.addSubControl(KXMetaControl::Focus, true);
    control.addSubControl(KXMetaControl::Icon, false);
    control.addSubControl(KXMetaControl::Text, true, QStyle::State_Sunken);
    // Invisible parts are recorded too. The mask says which sub-controls were described, and
    // isSubControlVisible says which of them are shown.
    QCOMPARE(control.subControls, quint64(KXMetaControl::Focus | KXMetaControl::Icon | KXMetaControl::Text));
    QVERIFY(control.isSubControlVisible(KXMetaControl::Focus));
    QVERIFY(!control.isSubControlVisible(KXMetaControl::Icon));
    // A sub-control added without a state of its own takes the control's. An invisible one, such
    // as Icon below, reports no state at all.
    QCOMPARE(control.subControlState(KXMetaControl::Focus), control.state);
    QCOMPARE(control.subControlState(KXMetaControl::Text), QStyle::State(QStyle::State_Sunken));
    QCOMPARE(control.subControlState(KXMetaControl::Icon), QStyle::State());
    KXMetaControl other = control;
    // The key is meant for hashed lookup, so equal keys must have equal hashes. For the changed
    // instance only equality is tested, since different keys may still share a hash.
    QCOMPARE(qHash(other.key()), qHash(control.key()));
    QVERIFY(other.key() == control.key());
    other.instance = 3;
    QVERIFY(!(other.key() == control.key()));
}

// Measures the elements placed by hand in geometryXml. Rectangles are relative to the component,
// not to the parent group, and the two ways of finding nothing differ: an absent element and an
// absent component have separate defaults.
void tst_DesignStyle::elementGeometry()
{
    KXStyleResource resource;
    const QString path = writeFile(m_dir, QStringLiteral("geometry.design"), QByteArray(geometryXml));
    QVERIFY2(resource.load(path), qPrintable(resource.errorString()));
    // A clone is used because setElementRect changes the element further down. It has to be given
    // back with deleteResource at the end.
    const StyleObjectID box = resource.createComponent(this, {QStringLiteral("Qt / CheckBox")});
    QVERIFY(!box.isNull());
    // The negative size marks a missing or hidden element and keeps it apart from one that is
    // really empty.
    const QRectF none(0, 0, -1, -1);
    QCOMPARE(resource.getElementRect(box, QStringLiteral("[contentframe]")), QRectF(2, 3, 90, 24));
    QCOMPARE(resource.getElementRect(box, QStringLiteral("[Hidden]")), none);
    QCOMPARE(resource.getElementRect(box, QStringLiteral("[Nothing]")), none);
    // The result encloses both elements: x runs from 2 to 92, and y from 1, the top of the focus,
    // to 27, the bottom of the content frame. That makes 90 by 26.
    QCOMPARE(resource.getElementsRect(box, {QStringLiteral("[ContentFrame]"), QStringLiteral("[Focus]")}),
             QRectF(2, 1, 90, 26));
    // The hit area of the indicator is its inner element of the same name.
    QCOMPARE(resource.getElementRect(box, QStringLiteral("[CheckIndicator]")), QRectF(2, 5, 20, 20));
    // The offsets add up: the group at (2, 5) and the inner rectangle at (2, 2) give (4, 7). The
    // plain lookup above stops at the outer group.
    QCOMPARE(resource.getIndicatorRect(box), QRectF(4, 7, 16, 16));
    QCOMPARE(resource.getElementClickRect(box, QStringLiteral("[Focus]")), QRectF(40, 1, 10, 4));
    // Unlike getElementRect, the click area of a missing element has zero size, not a negative
    // one.
    QCOMPARE(resource.getElementClickRect(box, QStringLiteral("[Nothing]")), QRectF(0, 0, 0, 0));
    QCOMPARE(resource.getContentFrame(box), QRectF(2, 3, 90, 24));
    // Margins are the distances to the component's edges: 100 - (2 + 90) = 8 on the right and 30 -
    // (3 + 24) = 3 at the bottom.
    QCOMPARE(resource.getContentFrameMargins(box), QMarginsF(2, 3, 8, 3));
    QCOMPARE(resource.getSize(box), QSizeF(100, 30));
    // A stroke without colour counts as switched off: the larger bottom
    // corner is the frame.
    QCOMPARE(resource.getWindowFrameSize(box), 8.0);

    resource.setElementRect(box, QStringLiteral("[ContentFrame]"), QRectF(10, 6, 50, 12));
    QCOMPARE(resource.getElementRect(box, QStringLiteral("[ContentFrame]")), QRectF(10, 6, 50, 12));
    // The margins follow the changed rectangle: 100 - 60 = 40 on the right and 30 - 18 = 12 at the
    // bottom.
    QCOMPARE(resource.getContentFrameMargins(box), QMarginsF(10, 6, 40, 12));

    const StyleObjectID radio = resource.getComponent({QStringLiteral("Qt / RadioButton")});
    // A component without a content frame has zero margins, while a null ID further down gives -1
    // on every side. The two cases can be told apart by the sign.
    QCOMPARE(resource.getContentFrameMargins(radio), QMarginsF(0, 0, 0, 0));
    QCOMPARE(resource.getWindowFrameSize(radio), 0.0);
    // Nothing to measure: the canonical size; no component: the contents.
    const StyleObjectID splitter = resource.getComponent({QStringLiteral("Qt / Splitter")});
    QCOMPARE(resource.sizeFromContents(splitter, QSizeF(7, 7)), QSizeF(40, 20));
    QCOMPARE(resource.sizeFromContents(StyleObjectID(), QSizeF(7, 7)), QSizeF(7, 7));
    QCOMPARE(resource.getContentFrameMargins(StyleObjectID()), QMarginsF(-1, -1, -1, -1));
    QCOMPARE(resource.getSize(StyleObjectID()), QSizeF(-1, -1));
    resource.deleteResource(box);

    // An empty resource answers every query with its default.
    KXStyleResource empty;
    QCOMPARE(empty.getElementRect(box, QStringLiteral("[Focus]")), none);
    QCOMPARE(empty.getWindowFrameSize(box), 0.0);
    QVERIFY(!empty.getColor(box, QStringLiteral("[Base]")).isValid());
}

void tst_DesignStyle::elementColorsAndFonts()
{
    KXStyleResource resource;
    QVERIFY(resource.load(writeFile(m_dir, QStringLiteral("geometry.design"), QByteArray(geometryXml))));
    const StyleObjectID box = resource.getComponent({QStringLiteral("Qt / CheckBox")});
    const QColor base = resource.getColor(box, QStringLiteral("[Base]"));
    // rgb() leaves the alpha out, so this compares the colour alone and the opacity is checked
    // separately below.
    QCOMPARE(base.rgb(), QColor(Qt::red).rgb());
    // The alpha of the fill is multiplied by the element's opacity: 128 / 255 * 0.5 is about
    // 0.251. The tolerance allows for rounding in QColor.
    QVERIFY2(qAbs(base.alphaF() - 0x80 / 255.0 * 0.5) < 0.01, qPrintable(QString::number(base.alphaF())));
    // With no fill of its own, the element answers with the colour of its stroke.
    QCOMPARE(resource.getColor(box, QStringLiteral("[StrokeOnly]")), QColor(0x44, 0x55, 0x66));
    QVERIFY(!resource.getColor(box, QStringLiteral("[ContentFrame]")).isValid());
    QVERIFY(!resource.getColor(box, QStringLiteral("[Nothing]")).isValid());

    // The font starts with another family and size, so the checks below can pass only if getFont
    // replaces both. The size in the document is taken as pixels.
    QFont font(QStringLiteral("Other"), 30);
    QVERIFY(resource.getFont(QStringLiteral("qt / checkbox"), font));
    QCOMPARE(font.family(), QStringLiteral("Noto Sans"));
    QCOMPARE(font.pixelSize(), 12);
    QVERIFY(!resource.getFont(QStringLiteral("Qt / Nothing"), font));
    // A failed lookup resets the font to the default instead of leaving the caller's value in
    // place.
    QCOMPARE(font, QFont());
}

// Sizes are compared with the metrics of the same font object and not with fixed numbers, so the
// test does not depend on which font the system supplies for that family.
void tst_DesignStyle::contentSizes()
{
    KXStyleResource resource;
    QVERIFY(resource.load(writeFile(m_dir, QStringLiteral("geometry.design"), QByteArray(geometryXml))));
    const StyleObjectID box = resource.getComponent({QStringLiteral("Qt / CheckBox")});
    QFont font(QStringLiteral("Noto Sans"));
    font.setPixelSize(12);
    // An empty text has no width but still the height of a line, so a control does not shrink when
    // its text is cleared.
    const QSizeF line = resource.calcContentSize(box, font, QString(), false);
    QCOMPARE(line.width(), 0.0);
    QVERIFY(line.height() >= QFontMetricsF(font).height() - 1);
    const QSizeF word = resource.calcContentSize(box, font, QStringLiteral("Checked box"), false);
    QVERIFY(word.width() > QFontMetricsF(font).horizontalAdvance(QStringLiteral("Checked")));
    QCOMPARE(word.height(), line.height());
    // A text inside a hidden group takes no room; no text element at all
    // says so with -1.
    const StyleObjectID radio = resource.getComponent({QStringLiteral("Qt / RadioButton")});
    // Zero means that there is a text element which is not shown; the negative size on the next
    // line means that there is none to measure.
    QCOMPARE(resource.calcContentSize(radio, font, QStringLiteral("x"), false), QSizeF(0, 0));
    QCOMPARE(resource.calcContentSize(StyleObjectID(), font, QStringLiteral("x"), false), QSizeF(-1, -1));
}

// The generated main creates the application object before any test runs, which the widgets,
// palettes and font metrics above need. The moc include has to stay after the classes because
// their meta-object code is compiled into this source.
QTEST_MAIN(tst_DesignStyle)
#include "tst_designstyle.moc"
