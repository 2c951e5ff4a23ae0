// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include "../designtesttree.h"

#include <styleobjectpaintinfo.h>
#include <styleobjecttheme.h>
#include <styleshapefill.h>

using namespace kx;
using namespace designtest;

namespace
{

// Logs what the theme reports to its tree.
class ThemeTree : public RecordingTree
{
public:
    // The new index comes first and the old one second, so a switch from theme 0 to theme 1 reads
    // "themeIndexChanged 1 0".
    void themeIndexChanged(int p, int old) override
    {
        log.append(QStringLiteral("themeIndexChanged %1 %2").arg(p).arg(old));
    }
    void themeCreated(const QString &n, int p) override
    {
        log.append(QStringLiteral("themeCreated %1 %2").arg(n).arg(p));
    }
    void themeDeleting(int p) override { log.append(QStringLiteral("themeDeleting %1").arg(p)); }
    void themeDeleted(int p) override { log.append(QStringLiteral("themeDeleted %1").arg(p)); }
    void themeRenamed(const QString &n, const QString &o, int p) override
    {
        // The two-string arg fills %1 and %2 in one pass, so a marker inside the new name is not
        // replaced by the old name. The following arg(p) then fills the lowest marker left, which
        // is normally %3.
        log.append(QStringLiteral("themeRenamed %1 %2 %3").arg(n, o).arg(p));
    }
    // The uuid and the fill are left out of the entry. The tests create random uuids, so an entry
    // containing one could not be compared with a fixed string.
    void colorCreated(const QString &n, const QUuid &, const StyleShapeFill &, int p) override
    {
        log.append(QStringLiteral("colorCreated %1 %2").arg(n).arg(p));
    }
    void colorDeleting(int p) override { log.append(QStringLiteral("colorDeleting %1").arg(p)); }
    void colorMoving(int f, int t) override { log.append(QStringLiteral("colorMoving %1 %2").arg(f).arg(t)); }
    void colorMoved(int f, int t) override { log.append(QStringLiteral("colorMoved %1 %2").arg(f).arg(t)); }
    // The entry index comes before the theme index: setThemeColor(0, fill, 1) is logged as
    // "colorChanged 0 1".
    void colorChanged(const StyleShapeFill &, int e, int t) override
    {
        log.append(QStringLiteral("colorChanged %1 %2").arg(e).arg(t));
    }
    void fontCreated(const QString &n, const QUuid &, const StyleShapeFont &, int p) override
    {
        log.append(QStringLiteral("fontCreated %1 %2").arg(n).arg(p));
    }
    void fontChanged(const StyleShapeFont &, int e, int t) override
    {
        log.append(QStringLiteral("fontChanged %1 %2").arg(e).arg(t));
    }
    void resourceAdded(const StyleResource &r, int p) override
    {
        log.append(QStringLiteral("resourceAdded %1 %2").arg(r.name).arg(p));
    }
    void resourceDeleting(int p) override { log.append(QStringLiteral("resourceDeleting %1").arg(p)); }
};

// An object holding a fill that may link into the theme; keeps a cache.
class LinkedObject : public StyleObjectContainer
{
public:
    // The type can be overridden so that a test can make the same object pose as a component
    // state, which the theme treats differently when it dirties caches.
    LinkedObject(StyleObjectTree *tree, StyleObjectID::Type type = StyleObjectID::ArtboardsType)
        : StyleObjectContainer(tree, type)
    { }
    void updateContentRect(const QRectF &, ContentResizePolicy) override { }
    // The out parameter and the return value carry the same fixed rectangle, so the geometry never
    // depends on the fill under test.
    QRectF calcContentRect(QRectF &bounding) const override
    {
        bounding = QRectF(0, 0, 1, 1);
        return bounding;
    }
    // Computed from the fill on each call, so there is no separate flag to keep in step when a
    // test assigns the fill directly.
    bool hasResourceLinked() const override { return !fill.resourceLinks().isEmpty(); }
    // The tree goes along with the id because the fill alone holds only the link, while the
    // colour's value lives in the tree's theme.
    void clearResourceLinked(const QUuid &id) override { fill.clearLink(tree(), id); }
    QList<QUuid> resourceLinks() const override { return fill.resourceLinks(); }

    // Public so that tests can link it directly. Assigning it tells the theme nothing, so a test
    // has to call ensureLink after a change before it relies on the listener state.
    StyleShapeFill fill;
};

StyleShapeFill solid(const QColor &c)
{
    StyleShapeFill f;
    f.setSolidColor(c);
    return f;
}

// Reads the names by index, so the list shows the order in which the theme currently holds its
// colours.
QStringList colorNames(const StyleObjectTheme *theme)
{
    QStringList names;
    for (int i = 0; i < theme->colorCount(); ++i)
        names.append(theme->getColorName(i));
    return names;
}

} // namespace

// Each test builds its own trees, so no theme state passes from one test to another. Most tests
// clear the log after their setup, so that the comparison covers only the calls under test.
class tst_DesignTheme : public QObject
{
    Q_OBJECT

private slots:
    void addTheme();
    void themeNameLike();
    void removeTheme();
    void colorValues();
    // Qt Test pairs this with moveColor through the _data suffix and runs that test once per row,
    // so the two names must change together.
    void moveColor_data();
    void moveColor();
    void removeColorLeavesResolvedCopies();
    void fonts();
    void resources();
    void outOfRangeIgnored();
    void noThemeAndShortValues();
    void listeners();
    void assignCopiesEverything();
};

void tst_DesignTheme::addTheme()
{
    ThemeTree tree;
    // Built directly instead of taken from getTheme(), whose theme already starts with one theme.
    // This is how the state with no themes and current index -1 is reached.
    StyleObjectTheme theme(&tree);
    QCOMPARE(theme.themeCount(), 0);
    QCOMPARE(theme.currentTheme(), -1);
    QCOMPARE(theme.owner(), static_cast<StyleObjectTree *>(&tree));
    // Added before any theme exists, so the entry already has a first value when the themes
    // arrive.
    theme.addColor("c", QUuid::createUuid(), solid(Qt::red), -1);
    tree.log.clear();
    // Position -1 appends. The first theme also becomes the current one, and the exact log
    // comparison below shows that this sends no themeIndexChanged.
    QCOMPARE(theme.addTheme("A", -1), 0);
    QCOMPARE(theme.currentTheme(), 0);
    // Inserting at 0 pushes "A" to index 1. The current index stays 0 and therefore now means "B",
    // again without a themeIndexChanged.
    QCOMPARE(theme.addTheme("B", 0), 0);
    QCOMPARE(theme.themeName(0), QStringLiteral("B"));
    QCOMPARE(theme.themeName(1), QStringLiteral("A"));
    QCOMPARE(theme.currentTheme(), 0);
    QCOMPARE(tree.log, (QStringList{ "themeCreated A 0", "themeCreated B 0" }));
    // One value from before there were themes plus one for each of the two added themes gives 3,
    // so the number of values may exceed the number of themes.
    QCOMPARE(theme.getColor(0).values.size(), 3);
    QCOMPARE(theme.themeIndex("A"), 1);
    // The lookup by name is case-sensitive.
    QCOMPARE(theme.themeIndex("a"), -1);
}

void tst_DesignTheme::themeNameLike()
{
    ThemeTree tree;
    StyleObjectTheme &theme = *tree.getTheme();
    // The tree's theme comes with a theme of its own; clearing it lets the two added below take
    // indexes 0 and 1.
    theme.clear();
    theme.addTheme("Light Theme", -1);
    theme.addTheme("Dark Theme", -1);
    tree.log.clear();
    // A part of the name is enough: "Dark" finds "Dark Theme". The result tells whether the
    // current theme changed, so the same call repeated returns false and logs nothing.
    QVERIFY(theme.setThemeNameLike("Dark"));
    QCOMPARE(theme.currentTheme(), 1);
    QVERIFY(!theme.setThemeNameLike("Dark"));
    QVERIFY(!theme.setThemeNameLike("dark"));
    QCOMPARE(tree.log, QStringList{ "themeIndexChanged 1 0" });
    QVERIFY(theme.setThemeNameLike(""));
    QCOMPARE(theme.currentTheme(), 0);
    // The second call sets the name already in place. Had it been reported, the last entry would
    // be "themeRenamed Bright Bright 0", so the check of the last entry also proves that it was
    // ignored.
    theme.setThemeName(0, "Bright");
    theme.setThemeName(0, "Bright");
    QCOMPARE(tree.log.last(), QStringLiteral("themeRenamed Bright Light Theme 0"));
}

void tst_DesignTheme::removeTheme()
{
    ThemeTree tree;
    StyleObjectTheme &theme = *tree.getTheme();
    theme.clear();
    theme.addTheme("Light", -1);
    theme.addTheme("Dark", -1);
    theme.addColor("c", QUuid::createUuid(), solid(Qt::red), -1);
    theme.setCurrentTheme(1);
    tree.log.clear();
    // Theme 0 cannot be removed, even while another theme is current: the count stays 2 and
    // nothing is logged.
    theme.removeTheme(0);
    QCOMPARE(theme.themeCount(), 2);
    QVERIFY(tree.log.isEmpty());
    // This removes the current theme, so the current index falls back to 0. The log holds only the
    // deleting and deleted pair, with no themeIndexChanged for the fallback.
    theme.removeTheme(1);
    QCOMPARE(theme.themeCount(), 1);
    QCOMPARE(theme.currentTheme(), 0);
    QCOMPARE(tree.log, (QStringList{ "themeDeleting 1", "themeDeleted 1" }));
    // The removed theme's value leaves each entry with it, here going from two values to one.
    QCOMPARE(theme.getColor(0).values.size(), 1);
}

void tst_DesignTheme::colorValues()
{
    ThemeTree tree;
    StyleObjectTheme &theme = *tree.getTheme();
    theme.clear();
    theme.addTheme("Light", -1);
    theme.addTheme("Dark", -1);
    const QUuid id = QUuid::createUuid();
    tree.log.clear();
    QCOMPARE(theme.addColor("accent", id, solid(Qt::red), -1), 0);
    QCOMPARE(tree.log, QStringList{ "colorCreated accent 0" });
    // The one fill passed to addColor is what both themes read until a theme gets its own.
    QVERIFY(theme.getThemeColor(0, 0) == solid(Qt::red));
    QVERIFY(theme.getThemeColor(0, 1) == solid(Qt::red));
    theme.setThemeColor(0, solid(Qt::blue), 1);
    QVERIFY(theme.getThemeColor(0, 1) == solid(Qt::blue));
    QVERIFY(theme.getThemeColor(0, 0) == solid(Qt::red));
    QCOMPARE(tree.log.last(), QStringLiteral("colorChanged 0 1"));
    // findColorById takes no theme index and resolves through the current theme. Without this
    // switch the next line would find red instead of blue.
    theme.setCurrentTheme(1);
    QVERIFY(theme.findColorById(id) == solid(Qt::blue));
    QVERIFY(theme.findColorById(QUuid::createUuid()).isEmpty());
    QCOMPARE(theme.getColorIndex(id), 0);
    QCOMPARE(theme.getColorIndex("accent"), 0);
    QCOMPARE(theme.getColorName(id), QStringLiteral("accent"));
    QCOMPARE(theme.getColorName(QUuid::createUuid()), QString());

    // An empty first value takes the new fill too, for the others to inherit.
    theme.addColor("late", QUuid::createUuid(), StyleShapeFill(), -1);
    // Only the value for theme 1 is marked exclusive. The first value receives green merely as a
    // default, so its flag stays off.
    theme.setThemeColor(1, solid(Qt::green), 1);
    QVERIFY(theme.getThemeColor(1, 0) == solid(Qt::green));
    QVERIFY(!theme.getColorValue(1, 0).exclusive);
    QVERIFY(theme.getColorValue(1, 1).exclusive);

    // An invalid index yields a default fill instead of failing, and that fill counts as both
    // empty and transparent.
    const StyleShapeFill &fallback = theme.getThemeColor(-5, 0);
    QVERIFY(fallback.isEmpty());
    QVERIFY(fallback.isTransparent());
}

void tst_DesignTheme::moveColor_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("order");
    // The target is a position in the list before the move. Moving 0 to 3 puts "a" in front of
    // "d", the old entry 3, so it ends at index 2. Moving towards the front has no such shift: 3
    // to 0 lands at 0.
    QTest::newRow("0 to 3") << 0 << 3 << QStringList{ "b", "c", "a", "d", "e" };
    QTest::newRow("3 to 0") << 3 << 0 << QStringList{ "d", "a", "b", "c", "e" };
    // A target outside the list is clamped, not refused: 99 means the end here, and -4 in the last
    // row means the front.
    QTest::newRow("1 to 99") << 1 << 99 << QStringList{ "a", "c", "d", "e", "b" };
    QTest::newRow("2 to 2") << 2 << 2 << QStringList{ "a", "b", "c", "d", "e" };
    QTest::newRow("1 to -4") << 1 << -4 << QStringList{ "b", "a", "c", "d", "e" };
}

void tst_DesignTheme::moveColor()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, order);
    ThemeTree tree;
    StyleObjectTheme &theme = *tree.getTheme();
    // Kept in creation order, so ids.at(i) belongs to the letter 'a' + i. For the row "0 to 3",
    // ids.at(0) must be found at index 2, where "a" stands in the expected order.
    QList<QUuid> ids;
    for (const char *name : { "a", "b", "c", "d", "e" }) {
        ids.append(QUuid::createUuid());
        theme.addColor(name, ids.last(), solid(Qt::red), -1);
    }
    tree.log.clear();
    theme.moveColor(from, to);
    QCOMPARE(colorNames(&theme), order);
    // The notices carry the arguments as passed, not clamped, so the row "1 to 99" expects
    // "colorMoving 1 99". The pair is sent even for "2 to 2", where the order stays the same.
    QCOMPARE(tree.log,
             (QStringList{ QStringLiteral("colorMoving %1 %2").arg(from).arg(to),
                           QStringLiteral("colorMoved %1 %2").arg(from).arg(to) }));
    // The index follows.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(theme.getColorIndex(ids.at(i)), order.indexOf(QString(QChar('a' + i))));
}

void tst_DesignTheme::removeColorLeavesResolvedCopies()
{
    ThemeTree tree;
    tree.getRoot();
    StyleObjectTheme &theme = *tree.getTheme();
    theme.addTheme("Dark", -1);
    const QUuid gone = QUuid::createUuid();
    theme.addColor("gone", gone, solid(Qt::red), -1);
    theme.setThemeColor(0, solid(Qt::blue), 1);
    StyleShapeFill linking;
    linking.setColorLink(gone);
    linking.setTransparent(false);
    theme.addColor("other", QUuid::createUuid(), linking, -1);

    auto *object = tree.make<LinkedObject>(StyleObjectID(), -1, "o");
    object->fill.setColorLink(gone);
    // Registers the object as a listener, which is how the theme can reach its fill when the
    // colour goes away.
    theme.ensureLink(object);
    QVERIFY(theme.hasListener(object));
    // Removal resolves links through the current theme. With theme 1 current the copies must be
    // blue; with theme 0 they would be red.
    theme.setCurrentTheme(1);

    tree.log.clear();
    // "other" moves from index 1 to index 0, so the checks of getThemeColor(0, ...) below read
    // that colour.
    theme.removeColor(0);
    QCOMPARE(theme.colorCount(), 1);
    // The object's fill and the other colour's value both hold copies of the
    // removed colour's current (dark) value.
    QVERIFY(object->fill == solid(Qt::blue));
    // Both themes of "other" get blue, although the removed colour was red in theme 0: the current
    // value is copied everywhere, not theme by theme.
    QVERIFY(theme.getThemeColor(0, 0) == solid(Qt::blue));
    QVERIFY(theme.getThemeColor(0, 1) == solid(Qt::blue));
    QVERIFY(theme.getThemeColor(0, 0).colorLink().isNull());
    // The deleting notice comes last, after whatever was reported while the links were being
    // replaced.
    QCOMPARE(tree.log.last(), QStringLiteral("colorDeleting 0"));
    QCOMPARE(theme.getColorIndex(gone), -1);
}

void tst_DesignTheme::fonts()
{
    ThemeTree tree;
    tree.getRoot();
    StyleObjectTheme &theme = *tree.getTheme();
    theme.addTheme("Dark", -1);
    StyleShapeFont body;
    body.setFamily("Sans");
    const QUuid id = QUuid::createUuid();
    tree.log.clear();
    QCOMPARE(theme.addFont("body", id, body, -1), 0);
    QCOMPARE(tree.log, QStringList{ "fontCreated body 0" });
    QVERIFY(theme.getThemeFont(0, 1) == body);
    QVERIFY(theme.getFontValue(0, 1).isUnset() == false);
    StyleShapeFont bold = body;
    bold.setWeight(StyleShapeFont::Bold);
    theme.setThemeFont(0, bold, 1);
    QVERIFY(theme.getThemeFont(0, 1) == bold);
    QVERIFY(theme.getThemeFont(0, 0) == body);
    // Only a font was passed to setThemeFont, yet the font value also has a fill, which is solid
    // by default.
    QCOMPARE(theme.getFontValue(0, 1).fill.type(), StyleShapeFill::Solid);
    QCOMPARE(tree.log.last(), QStringLiteral("fontChanged 0 1"));
    QVERIFY(theme.getThemeFont(7, 0) == StyleShapeFont());
    QCOMPARE(theme.getFontName(QUuid::createUuid()), QString());

    // A new uuid is found at once.
    StyleObjectThemeFont replaced = theme.getFont(0);
    replaced.uuid = QUuid::createUuid();
    theme.updateFont(0, replaced);
    QCOMPARE(theme.getFontIndex(replaced.uuid), 0);
    QCOMPARE(theme.getFontIndex(id), -1);
}

void tst_DesignTheme::resources()
{
    ThemeTree tree;
    StyleObjectTheme &theme = *tree.getTheme();
    const QUuid id = QUuid::createUuid();
    QImage image(4, 4, QImage::Format_ARGB32);
    tree.log.clear();
    QCOMPARE(theme.addResource(StyleResource{ id, "first", image, {}, StyleResource::Image }, -1), 0);
    // The uuid decides what a duplicate is, not the name: the second call returns -1, adds nothing
    // and logs nothing.
    QCOMPARE(theme.addResource(StyleResource{ id, "again", image, {}, StyleResource::Image }, -1), -1);
    QCOMPARE(tree.log, QStringList{ "resourceAdded first 0" });
    QCOMPARE(theme.resourceCount(), 1);

    // clear keeps the resources.
    theme.addColor("c", QUuid::createUuid(), solid(Qt::red), -1);
    theme.clear();
    QCOMPARE(theme.colorCount(), 0);
    QCOMPARE(theme.themeCount(), 0);
    QCOMPARE(theme.findResource(id), 0);

    // Removing a resource unlinks textures.
    auto *object = tree.make<LinkedObject>(StyleObjectID(), -1, "o");
    StyleTexture texture;
    texture.resource = id;
    object->fill.setTexture(texture);
    // The link must be registered after the texture is set, so that removeResource can find this
    // object and clear its fill.
    theme.ensureLink(object);
    theme.removeResource(0);
    QCOMPARE(object->fill.type(), StyleShapeFill::None);
    QVERIFY(object->fill.texture().resource.isNull());
    QCOMPARE(theme.findResource(id), -1);
    // An index past the end gives a default resource with an empty name.
    QCOMPARE(theme.getResource(3).name, QString());
}

void tst_DesignTheme::outOfRangeIgnored()
{
    ThemeTree tree;
    StyleObjectTheme &theme = *tree.getTheme();
    theme.addColor("c", QUuid::createUuid(), solid(Qt::red), -1);
    theme.addFont("f", QUuid::createUuid(), StyleShapeFont(), -1);
    // Cleared after the setup, so one notification from any call below would fail the check at the
    // end.
    tree.log.clear();
    theme.setCurrentTheme(5);
    theme.setCurrentTheme(-2);
    theme.removeTheme(9);
    theme.setThemeName(-1, "x");
    theme.setColorValue(99, 0, StyleObjectThemeColorValue{ solid(Qt::blue), true });
    // The entry is valid here and only the theme index is not; the line before tests the opposite
    // case.
    theme.setColorValue(0, 99, StyleObjectThemeColorValue{ solid(Qt::blue), true });
    theme.setThemeColor(0, solid(Qt::blue), 4);
    theme.setFontValue(0, -3, StyleObjectThemeFontValue());
    theme.setColorName(3, "x");
    theme.moveColor(99, 0);
    theme.moveColor(-1, 0);
    theme.removeColor(-1);
    theme.removeFont(5);
    theme.moveFont(8, 0);
    theme.removeResource(7);
    // No resource was added, so even index 0 is out of range for these calls.
    theme.moveResource(0, 1);
    theme.replaceResource(2, StyleResource());
    theme.setResourceName(0, "x");
    QVERIFY(tree.log.isEmpty());
    QVERIFY(theme.getThemeColor(0, 0) == solid(Qt::red));
    QCOMPARE(theme.colorCount(), 1);
    QCOMPARE(theme.fontCount(), 1);
}

void tst_DesignTheme::noThemeAndShortValues()
{
    ThemeTree tree;
    StyleObjectTheme theme(&tree);
    // No theme at all: entries read their first value, unknowns defaults.
    theme.addColor("c", QUuid::createUuid(), solid(Qt::red), -1);
    // -1 is also what currentTheme() returns without themes, so passing the current index on stays
    // valid in that state.
    QVERIFY(theme.getThemeColor(0, -1) == solid(Qt::red));
    QVERIFY(theme.getThemeFont(0, -1) == StyleShapeFont());
    QVERIFY(theme.getThemeColor(3, -1).isEmpty());

    // After assignRequired an entry has one value, whatever the themes.
    tree.getRoot();
    StyleObjectTheme &source = *tree.getTheme();
    source.addTheme("Dark", -1);
    const QUuid id = QUuid::createUuid();
    source.addColor("accent", id, solid(Qt::red), -1);
    source.setThemeColor(0, solid(Qt::blue), 1);
    source.setCurrentTheme(1);

    ThemeTree clones;
    auto *object = clones.make<LinkedObject>(StyleObjectID(), -1, "o");
    object->fill.setColorLink(id);
    // The link has to be registered before cloneResources, because the colours to fetch are those
    // the clone's objects link to.
    clones.getTheme()->ensureLink(object);
    clones.getTheme()->addTheme("Second", -1);
    // Brings over the source's current value only, here the blue of theme 1. The entry keeps that
    // single value although the clone has two themes.
    clones.cloneResources(&tree);
    StyleObjectTheme &copy = *clones.getTheme();
    QCOMPARE(copy.colorCount(), 1);
    QCOMPARE(copy.getColor(0).values.size(), 1);
    QVERIFY(copy.getThemeColor(0, 0) == solid(Qt::blue));
    QVERIFY(copy.getThemeColor(0, 1) == solid(Qt::blue));
    // A theme index beyond the stored values falls back to the first value, so theme 5 reads blue
    // as well.
    QVERIFY(copy.getColorValue(0, 5).fill == solid(Qt::blue));
}

void tst_DesignTheme::listeners()
{
    ThemeTree tree;
    StyleObjectTheme &theme = *tree.getTheme();
    const QUuid id = QUuid::createUuid();
    theme.addColor("c", id, solid(Qt::red), -1);

    auto *object = tree.make<LinkedObject>(StyleObjectID(), -1, "o");
    theme.ensureLink(object);
    // ensureLink registers only objects that have a link, so calling it on an unlinked fill leaves
    // no listener.
    QVERIFY(!theme.hasListener(object));
    object->fill.setColorLink(id);
    theme.ensureLink(object);
    QVERIFY(theme.hasListener(object));

    // Only valid caches are dirtied, and only their appearance.
    auto *idle = tree.make<LinkedObject>(StyleObjectID(), -1, "idle");
    idle->fill.setColorLink(id);
    theme.ensureLink(idle);
    // Both flags must be valid beforehand, otherwise the check could not show that the colour
    // change cleared the appearance alone.
    StyleObjectPaintInfo::ensureInfo(object,
                                     StyleObjectPaintInfo::UpdateGeometry | StyleObjectPaintInfo::UpdateAppearance);
    theme.setThemeColor(0, solid(Qt::blue), 0);
    QCOMPARE(int(object->paintInfo()->validFlags), int(StyleObjectPaintInfo::UpdateGeometry));
    // The theme must not create a paint info just to mark it dirty, so an object that never had
    // one still has none.
    QVERIFY(idle->paintInfo() == nullptr);

    // A component state's component is dirtied instead.
    auto *component = tree.make<LinkedObject>(StyleObjectID(), -1, "component");
    // Made a child of the component, which is how the theme gets from the linked state to the
    // component. The component itself has no link.
    auto *state = tree.make<LinkedObject>(StyleObjectID(component), -1, "state", StyleObjectID::ComponentStateType);
    state->fill.setColorLink(id);
    theme.ensureLink(state);
    // The stand-in state is no real state: its cache may build the
    // rectangles only, which is all the theme looks at.
    StyleObjectPaintInfo::ensureInfo(state, StyleObjectPaintInfo::UpdateGeometry);
    StyleObjectPaintInfo::ensureInfo(component,
                                     StyleObjectPaintInfo::UpdateGeometry | StyleObjectPaintInfo::UpdateAppearance);
    // Unlike setThemeColor, this names no entry, and the listeners' caches are dirtied all the
    // same.
    theme.changed();
    QCOMPARE(int(component->paintInfo()->validFlags), int(StyleObjectPaintInfo::UpdateGeometry));
    QCOMPARE(int(state->paintInfo()->validFlags), int(StyleObjectPaintInfo::UpdateGeometry)); // untouched

    object->fill = StyleShapeFill();
    // The same call also unregisters: once the fill has no link left, the object is dropped from
    // the listeners.
    theme.ensureLink(object);
    QVERIFY(!theme.hasListener(object));

    // Leaving the tree removes the listener.
    theme.ensureLink(state);
    tree.deleteObject(state);
    QVERIFY(!theme.hasListener(state));
}

void tst_DesignTheme::assignCopiesEverything()
{
    ThemeTree tree;
    tree.getRoot();
    StyleObjectTheme &source = *tree.getTheme();
    source.addTheme("Dark", -1);
    source.setCurrentTheme(1);
    const QUuid id = QUuid::createUuid();
    source.addColor("c", id, solid(Qt::red), -1);
    source.addResource(StyleResource{ QUuid::createUuid(), "r", QImage(), {}, StyleResource::Media }, -1);
    ThemeTree other;
    StyleObjectTheme copy(&other);
    // The themes, the current index, the colours and the resources are copied, but the target's
    // tree gets no notification, as its empty log shows.
    copy.assign(&source);
    QCOMPARE(copy.themeCount(), 2);
    QCOMPARE(copy.currentTheme(), 1);
    QCOMPARE(copy.getColorIndex(id), 0);
    QCOMPARE(copy.resourceCount(), 1);
    QVERIFY(other.log.isEmpty());
}

// Runs under a QCoreApplication, so the tests need no display; QImage and QColor work without a
// GUI application. The moc output is included below because the Q_OBJECT class is declared in this
// source file.
QTEST_GUILESS_MAIN(tst_DesignTheme)
#include "tst_designtheme.moc"
