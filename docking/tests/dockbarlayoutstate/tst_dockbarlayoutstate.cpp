// SPDX-License-Identifier: MIT
#include <dockbarbase_p.h>
#include <dockbarmanager_p.h>
#include <dockbarsite_p.h>
#include <dockmainwindow.h>
#include <docktoolbar_p.h>
#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>
#include <xmlstream.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qscreen.h>
#include <QtTest/qtest.h>

#include <limits>

#include <memory>

namespace
{
// Tests saving a window's tool bar layout and loading it back, as XML text and as Fast Infoset. A
// Window owns a main window with bars named by their ids; save and load carry its manager's layout
// through a byte array, and state() puts rows and bar properties into one string, so that two
// layouts can be compared at once. Most documents come from the fixture threeBars with some text
// replaced. A good document must lead to the expected state, and a refused one must leave the
// state as it was.
struct Window
{
    // Bars named by their ids, all on the top site, one row each.
    explicit Window(const QStringList &ids)
        : window(std::make_unique<DockMainWindow>())
    {
        for (const QString &id : ids) {
            DockToolBar *bar = window->addToolBar(id, Zarvel::DockBarTop);
            // Documents refer to bars by this id, and bar() finds them by it.
            bar->setId(id);
            bar->addAction(id);
        }
        window->resize(800, 600);
        window->show();
    }
    DockBarManager *manager() const { return window->dockBarManager(); }
    DockBarManagerPrivate *d() const { return DockBarManagerPrivate::get(manager()); }
    // Null if no bar has the id or the bar found is not a DockToolBar.
    DockToolBar *bar(const QString &id) const { return qobject_cast<DockToolBar *>(d()->toolBarById(id)); }

    // Rows per site, then each bar's place, orientation and visibility.
    QString state() const
    {
        QStringList parts;
        // The four sites come first, one part each, so area n is part n - 1. The top site, area 3,
        // is the part with index 2.
        for (int area = 1; area <= 4; ++area) {
            QStringList row;
            // A null entry in the list marks a row boundary. It is printed as | here and stands in
            // a document as an entry with id 0.
            for (const DockBarBase *bar : d()->areaBars(Zarvel::DockBarArea(area))->rowList())
                row.append(bar != nullptr ? bar->id() : QStringLiteral("|"));
            parts.append(row.join(QLatin1Char(' ')));
        }
        for (const DockBarBase *bar : manager()->dockBars()) {
            // For bar A of threeBars this gives A:3:1:shown, that is area 3, Qt::Horizontal, not
            // hidden.
            parts.append(QStringLiteral("%1:%2:%3:%4")
                             .arg(bar->id())
                             .arg(int(bar->dockBarArea()))
                             .arg(int(DockBarBasePrivate::get(bar)->orientation()))
                             .arg(bar->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown")));
        }
        return parts.join(QStringLiteral(" / "));
    }

    std::unique_ptr<DockMainWindow> window;
};

// Returns an empty array if saving failed, so callers only need to check for that.
QByteArray save(DockBarManager *manager, bool fastInfoset)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool ok = false;
    if (fastInfoset) {
        // The writer lives inside this block only, so it is finished with the buffer before the
        // bytes are read below.
        FastInfosetStreamWriter writer(&buffer);
        ok = manager->saveStateToXML(&writer);
    } else {
        ok = manager->saveStateToDevice(&buffer);
    }
    return ok ? buffer.data() : QByteArray();
}

// The caller has to say in which form the bytes were written; it is not worked out from the data.
bool load(DockBarManager *manager, const QByteArray &data, bool fastInfoset = false)
{
    QBuffer buffer;
    // Must come before open, as QBuffer ignores setData once it is open.
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    if (fastInfoset) {
        FastInfosetStreamReader reader(&buffer);
        return manager->loadStateFromXML(&reader);
    }
    return manager->loadStateFromDevice(&buffer);
}

// Three bars: A and B share the first row of the top site, C the second.
const char *const threeBars = R"(<?xml version="1.0" encoding="UTF-8"?>
<DockBarLayouts xmlns:Zarvel="urn:test" type="layoutBar" version="1.2">
<ToolBars count="3">
<DockToolBar id="A" visible="True" posX="0" posY="0" positionBar="3" orientationBar="1"><RectDockPos left="0" right="-1" top="0" bottom="-1"/><RectFloatPos left="0" right="-1" top="0" bottom="-1"/></DockToolBar>
<DockToolBar id="B" visible="True" posX="0" posY="0" positionBar="3" orientationBar="1"><RectDockPos left="0" right="-1" top="0" bottom="-1"/><RectFloatPos left="0" right="-1" top="0" bottom="-1"/></DockToolBar>
<DockToolBar id="C" visible="True" posX="0" posY="0" positionBar="3" orientationBar="1"><RectDockPos left="0" right="-1" top="0" bottom="-1"/><RectFloatPos left="0" right="-1" top="0" bottom="-1"/></DockToolBar>
</ToolBars>
<DockBarSite>
<DockAreaBar position="Left"/>
<DockAreaBar position="Right"/>
<DockAreaBar position="Top" count="6"><DockToolBar id="0"/><DockToolBar id="A"/><DockToolBar id="B"/><DockToolBar id="0"/><DockToolBar id="C"/><DockToolBar id="0"/></DockAreaBar>
<DockAreaBar position="Bottom"/>
</DockBarSite>
</DockBarLayouts>
)";

// Replaces the first match only: an edit of positionBar, for instance, changes A's record and
// leaves B and C alone. Text that is not found aborts the run, because an unchanged fixture would
// be a valid document in a row that expects a refusal.
QByteArray edited(const QByteArray &from, const QByteArray &to)
{
    QByteArray document(threeBars);
    const qsizetype at = document.indexOf(from);
    if (at < 0)
        qFatal("fixture text not found: %s", from.constData());
    return document.replace(at, from.size(), to);
}
} // namespace

// The tests share the fixture but no window; each one builds its own.
class tst_DockBarLayoutState : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowsLoadAndWriteBack();
    void roundTrip_data();
    void roundTrip();
    void hostileDocument_data();
    void extremeEdges_data();
    void extremeEdges();
    void hostileDocument();
    void recordValues();
    void everyTruncation();
    void writeErrors();
};

// The documented fixture loads into the rows it describes and is written
// back with the same six entries.
void tst_DockBarLayoutState::rowsLoadAndWriteBack()
{
    // The bars are created in the reverse order, so the rows checked below can only come from the
    // document.
    Window window({QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")});
    QVERIFY(load(window.manager(), threeBars));
    // The six entries 0, A, B, 0, C, 0 of the top site: two rows between three boundaries.
    QCOMPARE(window.state().section(QStringLiteral(" / "), 2, 2), QStringLiteral("| A B | C |"));
    const QByteArray written = save(window.manager(), false);
    QVERIFY(written.contains("<DockAreaBar position=\"Top\" count=\"6\">"));
    // The ids also occur earlier, in the records of the bars, so the order is checked from the top
    // site on.
    const QByteArray top = written.mid(written.indexOf("position=\"Top\""));
    QVERIFY(top.indexOf("id=\"0\"") < top.indexOf("id=\"A\""));
    QVERIFY(top.indexOf("id=\"A\"") < top.indexOf("id=\"B\""));
    QVERIFY(top.indexOf("id=\"B\"") < top.indexOf("id=\"C\""));
    // A site without bars is written without a count.
    QVERIFY(written.contains("<DockAreaBar position=\"Left\"/>"));

    // The older version names the site container differently.
    Window old({QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")});
    QVERIFY(load(old.manager(), QByteArray(threeBars)
                                    .replace("version=\"1.2\"", "version=\"1.1\"")
                                    .replace("<DockBarSite>", "<DockBarArea>")
                                    .replace("</DockBarSite>", "</DockBarArea>")));
    // Version 1.1 with its own container name must give the same layout as version 1.2.
    QCOMPARE(old.state(), window.state());
}

void tst_DockBarLayoutState::roundTrip_data()
{
    QTest::addColumn<bool>("fastInfoset");
    QTest::newRow("xml") << false;
    QTest::newRow("fast infoset") << true;
}

// Brings the source into a layout that differs from a fresh window in rows, area, visibility and
// floating place, and expects a second window to take all of it over from the document.
void tst_DockBarLayoutState::roundTrip()
{
    QFETCH(bool, fastInfoset);
    const QStringList ids{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                          QStringLiteral("E")};
    Window source(ids);
    // Puts A into B's row, so that the document has a row with more than one bar.
    source.window->insertDockBar(source.bar(QStringLiteral("A")), source.bar(QStringLiteral("B")));
    QVERIFY(source.bar(QStringLiteral("C"))->setDockBarArea(Zarvel::DockBarLeft));
    source.bar(QStringLiteral("D"))->hide();
    DockToolBar *floating = source.bar(QStringLiteral("E"));
    // This call is used where a window has to exist, while dockBarWindow below may give null if
    // the bar has none.
    DockBarWindow *barWindow = DockToolBarPrivate::get(floating)->getDockBarWindow();
    barWindow->setDockBar(floating);
    barWindow->setGeometry(100, 120, 160, 60);
    barWindow->show();
    // The bar keeps its floating place itself as well. It is set by hand, so that it agrees with
    // the geometry given to the window.
    DockBarBasePrivate::get(floating)->m_floatRect = barWindow->geometry();
    const QString expected = source.state();
    const QByteArray document = save(source.manager(), fastInfoset);
    QVERIFY(!document.isEmpty());

    Window target(ids);
    // If both windows were alike from the start, a load that did nothing would pass.
    QVERIFY(target.state() != expected);
    QVERIFY(load(target.manager(), document, fastInfoset));
    QCOMPARE(target.state(), expected);
    DockBarWindow *restored = DockToolBarPrivate::get(target.bar(QStringLiteral("E")))->dockBarWindow();
    QVERIFY(restored != nullptr && restored->toolBar() == target.bar(QStringLiteral("E")));
    // Compared on its own, because state() says that a bar floats but not where.
    QCOMPARE(restored->geometry(), barWindow->geometry());
}

// The rows are documents that must be refused. Many change a single detail of threeBars, so that
// the refusal has only one possible cause.
void tst_DockBarLayoutState::hostileDocument_data()
{
    QTest::addColumn<QByteArray>("document");
    const QByteArray valid(threeBars);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated") << valid.left(valid.size() / 2);
    // The records of the three bars are complete here and only the last site is missing, so a
    // loader that applied records as it read them would already have moved something.
    QTest::newRow("truncated in the sites") << valid.left(valid.indexOf("<DockAreaBar position=\"Bottom\""));
    QTest::newRow("malformed") << edited("<DockAreaBar position=\"Right\"/>", "<DockAreaBar position=\"Right\">");
    QTest::newRow("unknown version") << edited("version=\"1.2\"", "version=\"2.0\"");
    // Version and container name must fit together; this row and the next mix them both ways.
    QTest::newRow("1.1 with the new container") << edited("version=\"1.2\"", "version=\"1.1\"");
    QTest::newRow("1.2 with the old container")
        << QByteArray(threeBars).replace("<DockBarSite>", "<DockBarArea>").replace("</DockBarSite>", "</DockBarArea>");
    QTest::newRow("more bars than registered") << edited("count=\"3\"", "count=\"4\"");
    QTest::newRow("fewer bars than registered") << edited("count=\"3\"", "count=\"2\"");
    QTest::newRow("sites out of order")
        << edited("<DockAreaBar position=\"Left\"/>\n<DockAreaBar position=\"Right\"/>",
                  "<DockAreaBar position=\"Right\"/>\n<DockAreaBar position=\"Left\"/>");
    // Seven entries are announced and six follow.
    QTest::newRow("fewer row entries than counted") << edited("count=\"6\"", "count=\"7\"");
    QTest::newRow("huge row count") << edited("count=\"6\"", "count=\"2000000000\"");
    // Puts A in C's place, so A appears in two rows and C in none.
    QTest::newRow("bar placed twice") << edited("<DockToolBar id=\"C\"/>", "<DockToolBar id=\"A\"/>");
    // The text up to visible is found only in the record, not in the row entry with the same id.
    QTest::newRow("bar recorded twice") << edited("<DockToolBar id=\"C\" visible", "<DockToolBar id=\"A\" visible");
    QTest::newRow("unknown position") << edited("positionBar=\"3\"", "positionBar=\"77\"");
    // An id of 1 << 20 = 1048576 characters.
    QTest::newRow("megabyte id") << edited("<DockToolBar id=\"A\"/>", "<DockToolBar id=\"" + QByteArray(1 << 20, 'a') + "\"/>");
    // The part before the addition is a complete, good document; XML allows only one root element.
    QTest::newRow("content after the root") << QByteArray(threeBars) + "<x/>";
}

// A refused document moves no bar.
void tst_DockBarLayoutState::hostileDocument()
{
    QFETCH(QByteArray, document);
    Window window({QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")});
    const QString before = window.state();
    QVERIFY(!load(window.manager(), document));
    QCOMPARE(window.state(), before);
    // Refused with a reason, which a good document clears.
    QVERIFY(!window.manager()->lastStateError().isEmpty());
    // The same window then takes a good document, so a refusal must not leave the manager in a
    // state that blocks later loads.
    QVERIFY(load(window.manager(), threeBars));
    QCOMPARE(window.manager()->lastStateError(), QString());
}

// "visible" is true only as "True"; a missing orientation is horizontal; a
// floating bar stored off every screen comes back onto one; ids the window
// does not have are passed over.
void tst_DockBarLayoutState::recordValues()
{
    QByteArray document(threeBars);
    document.replace("<DockToolBar id=\"A\" visible=\"True\"", "<DockToolBar id=\"A\" visible=\"true\"");
    // The records of A and B hold the same text after their ids. The search text therefore runs on
    // to the start of C's record, which makes B's the only match. The new floating rectangle
    // counts both edges: 90000 to 90199 is 200 wide, -70000 to -69950 is 51 high.
    document.replace("positionBar=\"3\" orientationBar=\"1\"><RectDockPos left=\"0\" right=\"-1\" top=\"0\" bottom=\"-1\"/>"
                     "<RectFloatPos left=\"0\" right=\"-1\" top=\"0\" bottom=\"-1\"/></DockToolBar>\n<DockToolBar id=\"C\"",
                     "positionBar=\"5\"><RectDockPos left=\"0\" right=\"-1\" top=\"0\" bottom=\"-1\"/>"
                     "<RectFloatPos left=\"90000\" right=\"90199\" top=\"-70000\" bottom=\"-69950\"/></DockToolBar>\n"
                     "<DockToolBar id=\"C\"");
    // The closing /> picks the row entry, as the record of C has more attributes after the id. No
    // bar of this window is called Z.
    document.replace("<DockToolBar id=\"C\"/>", "<DockToolBar id=\"Z\"/>");
    // B floats now, so its place in the row becomes a boundary. The entries are then 0, A, 0, 0,
    // Z, 0.
    document.replace("<DockToolBar id=\"A\"/><DockToolBar id=\"B\"/>", "<DockToolBar id=\"A\"/><DockToolBar id=\"0\"/>");
    Window window({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    QVERIFY(load(window.manager(), document));
    QVERIFY(window.bar(QStringLiteral("A"))->isHidden());
    DockToolBar *b = window.bar(QStringLiteral("B"));
    QCOMPARE(b->dockBarArea(), Zarvel::DockBarFloat);
    QCOMPARE(DockBarBasePrivate::get(b)->orientation(), Qt::Horizontal);
    DockBarWindow *barWindow = DockToolBarPrivate::get(b)->dockBarWindow();
    QVERIFY(barWindow != nullptr && barWindow->toolBar() == b);
    // Touching the usable part of any one screen is enough, so the check holds for every screen
    // arrangement.
    bool reachable = false;
    for (const QScreen *screen : QGuiApplication::screens())
        reachable = reachable || screen->availableGeometry().intersects(barWindow->geometry());
    QVERIFY(reachable);
    // C has lost its row entry to Z and has only its record with position 3 left, yet it must stay
    // on the top site.
    QCOMPARE(window.bar(QStringLiteral("C"))->dockBarArea(), Zarvel::DockBarTop);
}

// From the lowest to the highest int the width is 4294967296, which no int can hold. The second
// row has right below left and bottom below top. The third is a single pixel at the far corner,
// where a further step down would overflow.
void tst_DockBarLayoutState::extremeEdges_data()
{
    QTest::addColumn<QByteArray>("edges");
    const QByteArray low = QByteArray::number(std::numeric_limits<int>::min());
    const QByteArray high = QByteArray::number(std::numeric_limits<int>::max());
    QTest::newRow("ends of int") << "left=\"" + low + "\" right=\"" + high + "\" top=\"" + low + "\" bottom=\"" + high + "\"";
    QTest::newRow("inverted ends") << "left=\"" + high + "\" right=\"" + low + "\" top=\"" + high + "\" bottom=\"" + low + "\"";
    QTest::newRow("all at the low end") << "left=\"" + low + "\" right=\"" + low + "\" top=\"" + low + "\" bottom=\"" + low + "\"";
}

// Edges at the ends of int overflow nothing: a floating bar stored so comes
// back onto a screen, and a docked place so stays usable.
void tst_DockBarLayoutState::extremeEdges()
{
    QFETCH(QByteArray, edges);
    QByteArray document(threeBars);
    // As in recordValues, the search text reaches into C's record so that only B is changed. The
    // docked and the floating rectangle get the same edges.
    document.replace("positionBar=\"3\" orientationBar=\"1\"><RectDockPos left=\"0\" right=\"-1\" top=\"0\" bottom=\"-1\"/>"
                     "<RectFloatPos left=\"0\" right=\"-1\" top=\"0\" bottom=\"-1\"/></DockToolBar>\n<DockToolBar id=\"C\"",
                     "positionBar=\"5\"><RectDockPos " + edges + "/><RectFloatPos " + edges + "/></DockToolBar>\n"
                     "<DockToolBar id=\"C\"");
    Window window({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    QVERIFY(load(window.manager(), document));
    DockToolBar *b = window.bar(QStringLiteral("B"));
    QCOMPARE(b->dockBarArea(), Zarvel::DockBarFloat);
    DockBarWindow *barWindow = DockToolBarPrivate::get(b)->dockBarWindow();
    QVERIFY(barWindow != nullptr);
    bool reachable = false;
    for (const QScreen *screen : QGuiApplication::screens())
        reachable = reachable || screen->availableGeometry().intersects(barWindow->geometry());
    QVERIFY(reachable);
}

// Cut anywhere, a document moves no bar.
void tst_DockBarLayoutState::everyTruncation()
{
    // One window serves for all lengths, since each refused document has to leave it as it was for
    // the next.
    Window window({QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("A")});
    const QString before = window.state();
    const QByteArray document(threeBars);
    // The > that closes the root element. A cut behind it would only lose the line break and leave
    // a complete document, so the loop stops before it.
    const qsizetype end = document.lastIndexOf('>');
    // Steps of three keep the number of loads down; the empty document, size 0, is included.
    for (qsizetype size = 0; size < end; size += 3) {
        QVERIFY2(!load(window.manager(), document.left(size)), qPrintable(QString::number(size)));
        QCOMPARE(window.state(), before);
    }
}

// Goes through the ways in which saving and loading can fail before any layout is handled, and
// checks the reason kept in lastStateError. A good save and a good load at the end must clear it.
void tst_DockBarLayoutState::writeErrors()
{
    Window window({QStringLiteral("A")});
    QTemporaryDir dir;
    DockBarManager *manager = window.manager();
    // The directory missing is never created, so the file cannot be opened for writing.
    const QString missing = dir.filePath(QStringLiteral("missing/bars.xml"));
    QVERIFY(!manager->saveStateToFile(missing));
    // Only the beginning is compared, so the text that follows the path may vary.
    QVERIFY2(manager->lastStateError().startsWith(QStringLiteral("Cannot open ") + missing), qPrintable(manager->lastStateError()));
    QBuffer readOnly;
    // Open, but in the wrong direction: the mode is checked, not just whether the device is open.
    readOnly.open(QIODevice::ReadOnly);
    QVERIFY(!manager->saveStateToDevice(&readOnly));
    QCOMPARE(manager->lastStateError(), QStringLiteral("The device is not open for writing"));
    QBuffer writeOnly;
    writeOnly.open(QIODevice::WriteOnly);
    QVERIFY(!manager->loadStateFromDevice(&writeOnly));
    QCOMPARE(manager->lastStateError(), QStringLiteral("The device is not open for reading"));
    const QString absent = dir.filePath(QStringLiteral("absent.xml"));
    QVERIFY(!manager->loadStateFromFile(absent));
    QVERIFY2(manager->lastStateError().startsWith(QStringLiteral("Cannot open ") + absent), qPrintable(manager->lastStateError()));
    // A null reader is refused with a reason of its own and is not used.
    QVERIFY(!manager->loadStateFromXML(nullptr));
    QCOMPARE(manager->lastStateError(), QStringLiteral("No reader"));
    // Lies in the temporary directory, which is removed together with dir.
    const QString path = dir.filePath(QStringLiteral("bars.xml"));
    QVERIFY(manager->saveStateToFile(path));
    QCOMPARE(manager->lastStateError(), QString());
    QVERIFY(manager->loadStateFromFile(path));
    QCOMPARE(manager->lastStateError(), QString());
}

QTEST_MAIN(tst_DockBarLayoutState)
#include "tst_dockbarlayoutstate.moc"
