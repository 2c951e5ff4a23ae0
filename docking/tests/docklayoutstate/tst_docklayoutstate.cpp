// SPDX-License-Identifier: MIT
#include "dockhostwidget.h"
#include "docktreedump.h"

#include <dockautohide_p.h>
#include <dockbarbase.h>
#include <dockbarmanager_p.h>
#include <dockbarsite_p.h>
#include <dockdocumentlayout_p.h>
#include <dockdocumentpanel.h>
#include <dockmainwindow_p.h>
#include <docklayoutengine_p.h>
#include <dockpanelbase_p.h>
#include <dockpanelmanager_p.h>
#include <dockpanelrequestedargs.h>
#include <docktabbedlayoutpanel_p.h>
#include <docktoolbar.h>
#include <dockwidgetpanel_p.h>
#include <dockwindow.h>
#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>
#include <xmlstream.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qscreen.h>
#include <QtTest/qtest.h>

#include <limits>
#include <QtWidgets/qplaintextedit.h>

#include <memory>

namespace
{
// The tree with each layout's kind, so that a document group restored as a
// plain tab group (or the reverse) shows.
QString typedDump(const DockPanelBase *panel)
{
    // A panel that is no layout ends the recursion here and is written by dockTreeDump alone. A
    // null pointer takes the same way, since qobject_cast hands null through.
    const auto *layout = qobject_cast<const DockLayoutPanel *>(panel);
    if (layout == nullptr)
        return dockTreeDump(panel);
    int kind = layout->layoutType();
    // The class overrules layoutType() for document groups, so such a group is written with the
    // DocumentTabbed number whatever layoutType() answers. This keeps 5[a.cpp,b.cpp] distinct from
    // a tool group 2[...] with the same captions.
    if (qobject_cast<const DockDocumentTabbedLayoutPanel *>(layout) != nullptr)
        kind = DockLayoutPanel::DocumentTabbed;
    QStringList children;
    for (const DockPanelBase *child : layout->panels())
        children.append(typedDump(child));
    // The kind stands before the bracket and the children follow in panel order, so a reordered
    // tab shows as a difference too. An auto-hide strip holding one tab group with panel B reads
    // 3[2[B]].
    return QString::number(kind) + QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
}

// One window under test together with the manager that docks panels in it. The tests build their
// own hosts, arrange them with the helpers below, and compare the strings from state() and
// barState() before and after a save or load.
struct Host
{
    // A plain widget handing its area to a manager, or a main window with
    // tool bars A, B and C on its top site as well.
    explicit Host(bool mainWindow = false)
    {
        if (mainWindow) {
            auto *window = new DockMainWindow;
            widget.reset(window);
            manager = window->dockPanelManager();
            for (const char *id : {"A", "B", "C"}) {
                DockToolBar *bar = window->addToolBar(QLatin1String(id), Zarvel::DockBarTop);
                // The id is set to the same letter as the title because arrangeBars() finds the
                // bars with toolBarById() and barState() prints them by id.
                bar->setId(QLatin1String(id));
                bar->addAction(QLatin1String(id));
            }
        } else {
            auto *host = new HostWidget;
            widget.reset(host);
            manager = host->manager;
        }
        // Hosts start at one fixed size, so the source and the target of a round trip lay their
        // panels out in the same area.
        widget->resize(900, 700);
        manager->setCentralWidget(new QPlainTextEdit);
    }

    // Null for a host built around a plain widget. bars() calls through this result unchecked, so
    // bars() and barState() are for hosts made with Host(true).
    DockMainWindow *mainWindow() const { return qobject_cast<DockMainWindow *>(widget.get()); }
    DockBarManagerPrivate *bars() const { return DockBarManagerPrivate::get(mainWindow()->dockBarManager()); }

    // The rows of the four bar sites, then each bar's place and visibility.
    QString barState() const
    {
        QStringList parts;
        for (int area = 1; area <= 4; ++area) {
            QStringList row;
            // A null entry in the row list is written as "|" and not dropped, so two sites with
            // the same bars but nulls in other places give different strings.
            for (const DockBarBase *bar : bars()->areaBars(Zarvel::DockBarArea(area))->rowList())
                row.append(bar != nullptr ? bar->id() : QStringLiteral("|"));
            parts.append(row.join(QLatin1Char(' ')));
        }
        // Walks m_bars and not the site rows, which gives each bar in that list its own entry. A
        // hidden B ends in ":1", a shown one in ":0". isHidden() looks at the bar itself, so a
        // parent that is not shown yet does not change the answer.
        for (const DockBarBase *bar : bars()->m_bars)
            parts.append(QStringLiteral("%1:%2:%3").arg(bar->id()).arg(int(bar->dockBarArea())).arg(bar->isHidden()));
        return parts.join(QStringLiteral(" / "));
    }

    // Makes a panel that the manager knows but that is docked nowhere; the caller inserts it or
    // leaves it unplaced. Tests look it up later by an id formed from the caption: panel "A" is
    // found as panel_a.
    DockWidgetPanel *panel(const QString &caption)
    {
        auto *result = new DockWidgetPanel(caption, manager);
        result->setWidget(new QPlainTextEdit);
        return result;
    }
    DockLayoutEngine *engine() const { return DockPanelManagerPrivate::get(manager)->dockLayoutEngine(); }

    // The whole arrangement: the main tree, each floating window's tree and
    // place, the active panels and which panel holds the central widget.
    QString state() const
    {
        // The main tree is written twice. The plain dump is the readable form that the tests also
        // compare on its own, and the typed dump adds the layout numbers, without which a document
        // group and a tool group could look alike.
        QStringList parts{dockTreeDump(manager->layoutPanel()), typedDump(manager->layoutPanel())};
        // Counts from LeftArea to BottomArea, so it relies on these being the ends of a run of
        // consecutive values. The number goes into the text: a group hidden at the bottom edge
        // starts with "strip4:".
        for (int area = Zarvel::LeftArea; area <= Zarvel::BottomArea; ++area) {
            const DockAutoHideLayoutPanel *strip = engine()->autoHidePanel(Zarvel::LayoutArea(area));
            // A strip object without panels is left out, so a window that has an empty strip
            // compares equal to one that has none.
            if (strip != nullptr && !strip->panels().isEmpty())
                parts.append(QStringLiteral("strip%1:").arg(area) + typedDump(strip));
        }
        // Windows keep the order in which the engine lists them. The comparison therefore also
        // fails when a load brings the same windows back in another order.
        for (const DockWindow *window : engine()->dockWindows()) {
            const QRect r = window->geometry();
            parts.append(QStringLiteral("window(%1,%2 %3x%4)%5")
                             .arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                             .arg(dockTreeDump(window->layoutPanel())));
        }
        QStringList active;
        for (const DockWidgetPanel *panel : engine()->widgetPanels()) {
            if (panel->isActive())
                active.append(panel->caption());
        }
        // Sorted, so that only the set of active panels counts and not the order in which the
        // engine holds its panels.
        active.sort();
        parts.append(QStringLiteral("active:") + active.join(QLatin1Char(',')));
        // isVisibleTo() asks whether the central widget would show if the host were shown, so the
        // answer does not depend on the host being on screen. It must remain the last part, as
        // smallDocumentLoads() checks how the string ends.
        parts.append(QStringLiteral("central in center:%1")
                         .arg(manager->centralWidget() != nullptr && manager->centralWidget()->isVisibleTo(widget.get())));
        return parts.join(QLatin1Char(' '));
    }

    // Owns the window. hostDeletedWhileAsked() releases it and deletes the window during a load,
    // after which this pointer is null.
    std::unique_ptr<QWidget> widget;
    // Taken from the window in widget and not deleted here. Once that window is gone this pointer
    // must not be used.
    DockPanelManager *manager = nullptr;
};

// A right-hand split with two tab groups, a bottom group, and one floating
// window: every element the writer produces.
void buildArrangement(Host &host)
{
    // The panels are made in the order A to E before any is inserted. The hosts that load the
    // result make theirs in this same order, which the comparison of the second save with the
    // first depends on.
    DockWidgetPanel *a = host.panel(QStringLiteral("A"));
    DockWidgetPanel *b = host.panel(QStringLiteral("B"));
    DockWidgetPanel *c = host.panel(QStringLiteral("C"));
    DockWidgetPanel *d = host.panel(QStringLiteral("D"));
    DockWidgetPanel *e = host.panel(QStringLiteral("E"));
    host.manager->insertDockPanel(a, QSize(200, 200), Zarvel::LeftDockPanelArea);
    // B gets no size because it joins A as a tab and takes the size of that group. C, D and E each
    // open a place of their own and bring one.
    host.manager->insertDockPanel(b, Zarvel::InsideDockPanelArea, a);
    host.manager->insertDockPanel(c, QSize(180, 200), Zarvel::RightDockPanelArea);
    host.manager->insertDockPanel(d, QSize(200, 150), Zarvel::BottomDockPanelArea, c);
    host.manager->insertDockPanel(e, QSize(200, 120), Zarvel::BottomDockPanelArea);
    host.widget->show();
    // D is docked under C first and then pulled out into a window with a fixed rectangle. The
    // saved document so has a panel that floats and was docked before, and a window geometry that
    // can be compared exactly.
    host.manager->addDockWindow(d, QRect(120, 140, 260, 200));
    host.manager->showDockPanel(a, false);
}

// Writes the panel layout of the host and returns the bytes, or an empty array when the save
// fails, which is why callers test isEmpty(). The reason for a failure goes to the test log. XML
// takes the device call and Fast Infoset the call that accepts a writer, so both entry points are
// used.
QByteArray save(Host &host, bool fastInfoset)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    bool ok = false;
    if (fastInfoset) {
        // The writer lives only in this block, so it is destroyed before the bytes are taken from
        // the buffer it writes to.
        FastInfosetStreamWriter writer(&buffer);
        ok = host.manager->saveStateToXML(&writer);
    } else {
        ok = host.manager->saveStateToDevice(&buffer);
    }
    if (!ok)
        qWarning() << host.manager->lastStateError();
    return ok ? buffer.data() : QByteArray();
}

// Counterpart of save(): true when the manager accepted the document. On false the reason is left
// in lastStateError(), which the callers print or check.
bool load(Host &host, const QByteArray &data, bool fastInfoset)
{
    QBuffer buffer;
    // The data has to go in before open(), because QBuffer ignores setData() on an open buffer and
    // the reader would then see an empty document.
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    if (fastInfoset) {
        FastInfosetStreamReader reader(&buffer);
        return host.manager->loadStateFromXML(&reader);
    }
    return host.manager->loadStateFromDevice(&buffer);
}

// A small valid document for a host with panels A and B: A and B tabbed to
// the left of the central panel, B active.
const char *const smallDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<DockPanelLayouts xmlns:Zarvel="urn:test" type="layoutPanel" version="1.3">
<Panels Count="5">
<Panel ID="L0" Type="1" DockCX="-1" DockCY="-1" Horizontal="True"><Panels Count="2"><Panel ID="L2"/><Panel ID="L1"/></Panels></Panel>
<Panel ID="L1" Type="0" DockCX="-1" DockCY="-1"/>
<Panel ID="L2" Type="2" DockCX="210" DockCY="-1"><Panels Count="2"><Panel ID="panel_a"/><Panel ID="panel_b"/></Panels></Panel>
<Panel ID="panel_a" Type="DockWidgetPanel" DockCX="-1" DockCY="-1"><Layouts><DockingLayout ID="L2"/><FloatingLayout ID=""/><LastLayout ID="L2"/></Layouts></Panel>
<Panel ID="panel_b" Type="DockWidgetPanel" DockCX="-1" DockCY="-1" Active="True"><Layouts><DockingLayout ID="L2"/><FloatingLayout ID=""/><LastLayout ID="L2"/></Layouts></Panel>
</Panels>
<Windows Count="0"/>
<TopLayout ID="L0"/>
<Client ID="L1"/>
</DockPanelLayouts>
)";

// The small host starts with A alone on the right and B floating, so a
// document that loads visibly changes it.
void buildSmall(Host &host)
{
    // Both panels are docked, A at the right edge and B at the bottom, each in its own place. The
    // small document puts them into one tab group on the left, so a load that works cannot leave
    // state() as it was. The tests reach the two as panel_a and panel_b.
    DockWidgetPanel *a = host.panel(QStringLiteral("A"));
    DockWidgetPanel *b = host.panel(QStringLiteral("B"));
    host.manager->insertDockPanel(a, QSize(200, 200), Zarvel::RightDockPanelArea);
    host.manager->insertDockPanel(b, QSize(200, 200), Zarvel::BottomDockPanelArea);
    host.widget->show();
}

// Returns the small document with the first occurrence of one text replaced; an empty from gives
// it unchanged. Only this first step is checked. The replace() calls that tests chain behind it
// change every occurrence and do nothing when the text is not there.
QByteArray edited(const QByteArray &from, const QByteArray &to)
{
    QByteArray document(smallDocument);
    if (!from.isEmpty()) {
        const qsizetype at = document.indexOf(from);
        // Stops the whole run if the text is not found. Otherwise a row meant to be refused would
        // hand over the valid document, and its failure would point at the loader instead of the
        // row.
        if (at < 0)
            qFatal("fixture text not found: %s", from.constData());
        document.replace(at, from.size(), to);
    }
    return document;
}

// Accepts the first bytes, then reports every write as failed, as a full
// disk does.
class FullDevice : public QIODevice
{
public:
    // Opened here, so a writer can be put on it at once; QIODevice::write() would refuse a closed
    // device before writeData() was reached.
    FullDevice() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override
    {
        // The limit counts over all calls. With two writes of 50 bytes, the first is taken whole,
        // the second finds room for 14 and is cut short, and the next finds 0 and answers -1. A
        // writer so meets a short write first and an error after it.
        const qint64 room = 64 - m_written;
        if (room <= 0)
            return -1;
        const qint64 taken = std::min(size, room);
        m_written += taken;
        return taken;
    }

private:
    qint64 m_written = 0;
};

// Two splits that hold only each other: L3 lists L4 and L4 lists L3. Neither can be reached from
// the root L0, so a check that walks down from the root alone would not meet the loop. The text
// ends with the closing tag and the start of Windows because it replaces exactly that piece, and
// the user must raise the count from 5 to 7.
const QByteArray cycleEntries =
    "<Panel ID=\"L3\" Type=\"1\" DockCX=\"-1\" DockCY=\"-1\"><Panels Count=\"1\"><Panel ID=\"L4\"/></Panels></Panel>\n"
    "<Panel ID=\"L4\" Type=\"1\" DockCX=\"-1\" DockCY=\"-1\"><Panels Count=\"1\"><Panel ID=\"L3\"/></Panels></Panel>\n"
    "</Panels>\n<Windows";
// The small document with two panels the host lacks: "panel_z", a tab of
// the group between A and B (the active one when asked), and "panel_y",
// closed, last seen in that group.
QByteArray withUnknownPanels(bool zActive)
{
    QByteArray document = edited("<Panels Count=\"2\"><Panel ID=\"panel_a\"/><Panel ID=\"panel_b\"/>",
                                 "<Panels Count=\"3\"><Panel ID=\"panel_a\"/><Panel ID=\"panel_z\"/><Panel ID=\"panel_b\"/>");
    // Two entries are added further down, so the outer count goes up by two. With the old number
    // the document would be refused for its count and no panel would be asked for.
    document.replace("<Panels Count=\"5\">", "<Panels Count=\"7\">");
    // Begins with the ">" that closes the opening tag of the entry, which leaves room to put an
    // Active attribute in front of it.
    const QByteArray places = "><Layouts><DockingLayout ID=\"L2\"/><FloatingLayout ID=\"\"/><LastLayout ID=\"L2\"/></Layouts></Panel>\n";
    // Both new entries name L2 as their docking and last layout, but only panel_z is also in the
    // tab list of L2. That makes panel_y a closed panel that remembers its group.
    document.replace("</Panels>\n<Windows", "<Panel ID=\"panel_z\" Type=\"DockWidgetPanel\"" + QByteArray(zActive ? " Active=\"True\"" : "")
                                                + places + "<Panel ID=\"panel_y\" Type=\"DockWidgetPanel\"" + places
                                                + "</Panels>\n<Windows");
    if (zActive)
        document.replace(" Active=\"True\"><Layouts><DockingLayout ID=\"L2\"/><FloatingLayout ID=\"\"/><LastLayout ID=\"L2\"/>"
                         "</Layouts></Panel>\n</Panels>",
                         "><Layouts><DockingLayout ID=\"L2\"/><FloatingLayout ID=\"\"/><LastLayout ID=\"L2\"/></Layouts></Panel>\n</Panels>");
    return document;
}

// Both layouts of a main window through its device call, or through Fast
// Infoset streams handed to the same staged code.
bool saveWindow(Host &host, bool fastInfoset, QByteArray &bars, QByteArray &panels)
{
    QBuffer barBuffer;
    QBuffer panelBuffer;
    barBuffer.open(QIODevice::WriteOnly);
    panelBuffer.open(QIODevice::WriteOnly);
    bool ok = false;
    if (fastInfoset) {
        FastInfosetStreamWriter barWriter(&barBuffer);
        FastInfosetStreamWriter panelWriter(&panelBuffer);
        ok = DockMainWindowPrivate::saveState(host.mainWindow(), &barWriter, &panelWriter);
    } else {
        ok = host.mainWindow()->saveStateToDevice(&barBuffer, &panelBuffer);
    }
    // Both arrays are filled whatever the result, so after a false answer they may hold part of a
    // document. Callers check the return value before they use them.
    bars = barBuffer.data();
    panels = panelBuffer.data();
    return ok;
}

// Works on the window alone and uses only its own buffers after the load call. This matters for
// hostDeletedWhileAsked(), where the window is deleted before that call returns.
bool loadWindow(DockMainWindow *window, bool fastInfoset, const QByteArray &bars, const QByteArray &panels)
{
    QBuffer barBuffer;
    QBuffer panelBuffer;
    barBuffer.setData(bars);
    panelBuffer.setData(panels);
    barBuffer.open(QIODevice::ReadOnly);
    panelBuffer.open(QIODevice::ReadOnly);
    if (fastInfoset) {
        FastInfosetStreamReader barReader(&barBuffer);
        FastInfosetStreamReader panelReader(&panelBuffer);
        return DockMainWindowPrivate::loadState(window, &barReader, &panelReader);
    }
    return window->loadStateFromDevice(&barBuffer, &panelBuffer);
}

// The main window's bars moved away from where a fresh window has them: C
// on the left site, B hidden.
void arrangeBars(Host &host)
{
    // A QVERIFY that fails here marks the test as failed but returns only from this helper; the
    // calling test goes on with the bars half arranged.
    QVERIFY(qobject_cast<DockToolBar *>(host.bars()->toolBarById(QStringLiteral("C")))->setDockBarArea(Zarvel::DockBarLeft));
    host.bars()->toolBarById(QStringLiteral("B"))->hide();
    // The window lays its sites and panels out again, as it would before
    // a user could save.
    QCoreApplication::processEvents();
}

// A fresh main window with the panels of buildArrangement, placed otherwise.
void buildUnarranged(Host &host)
{
    // All five go to the top edge, in creation order A to E as in buildArrangement(). Only their
    // places differ from the saved ones, not the set or the order of the panels.
    for (const char *caption : {"A", "B", "C", "D", "E"})
        host.manager->insertDockPanel(host.panel(QLatin1String(caption)), Zarvel::TopDockPanelArea);
    host.widget->show();
}

// What the receiver of panelRequested does in panelRequested(). NoReceiver means that nothing is
// connected; Ignore is connected but supplies nothing and falls into the default branch. The
// values travel through the test table as int.
enum RequestAnswer { NoReceiver, Ignore, Make, MakeDocument, HandExisting, DeleteSupplied, LoadAgain };
// Ways to spoil a saved pair of documents in mainWindowRefusedInput(). The names starting with
// Bars and Panels say which of the two is changed; DevicesSwapped gives each part the document of
// the other.
enum Breakage { BarsTruncated, PanelsTruncated, DevicesSwapped, BarsForOtherBars, PanelsUnknownVersion, BarsEmpty, PanelsGarbage };
// Where failingDevice() puts the device that runs full: straight under one manager, or as one of
// the two devices of a main window save.
enum SaveTarget { PanelManager, BarManager, WindowBarsDevice, WindowPanelsDevice };
} // namespace

// QtTest runs each private slot as a test and, where there is a slot of the same name ending in
// _data, calls that first to fill the table of rows. The class has no members, and each test
// builds its own hosts, so no arrangement carries over from one test to the next.
class tst_DockLayoutState : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void documentsAndAutoHideRoundTrip_data();
    void documentsAndAutoHideRoundTrip();
    void smallDocumentLoads();
    void offScreenWindow_data();
    void offScreenWindow();
    void hostileDocument_data();
    void hostileDocument();
    void repairedDocument_data();
    void repairedDocument();
    void everyTruncation();
    void panelDeletedByHost();
    void replacesFloatingWindows();
    void oldIdFindsPrefixedPanel();
    void writeErrors();
    void kindsStayApart();
    void panelRequested_data();
    void panelRequested();
    void hostDeletedWhileAsked_data();
    void hostDeletedWhileAsked();
    void emptyGroupRoundTrip_data();
    void emptyGroupRoundTrip();
    void mainWindowRoundTrip_data();
    void mainWindowRoundTrip();
    void mainWindowRefusedInput_data();
    void mainWindowRefusedInput();
    void failingDevice_data();
    void failingDevice();
};

void tst_DockLayoutState::roundTrip_data()
{
    QTest::addColumn<bool>("fastInfoset");
    QTest::newRow("xml") << false;
    QTest::newRow("fast infoset") << true;
}

// What one window writes, a fresh window with the same panels restores, and
// writes again unchanged.
void tst_DockLayoutState::roundTrip()
{
    QFETCH(bool, fastInfoset);
    Host source;
    buildArrangement(source);
    const QString expected = source.state();
    // Without a floating window in the expected text, the comparison after the load would say
    // nothing about window geometry.
    QVERIFY2(expected.contains(QLatin1String("window(")), qPrintable(expected));
    const QByteArray document = save(source, fastInfoset);
    QVERIFY(!document.isEmpty());

    Host target;
    // Same panels, made in the same order (the document lists them in that
    // order), but placed differently.
    for (const char *caption : {"A", "B", "C", "D", "E"})
        target.manager->insertDockPanel(target.panel(QLatin1String(caption)), Zarvel::TopDockPanelArea);
    target.widget->show();
    // Makes sure the target starts out different. If it already matched, a load that changed
    // nothing would pass the comparison below.
    QVERIFY(target.state() != expected);
    QVERIFY2(load(target, document, fastInfoset), qPrintable(target.manager->lastStateError()));
    QCOMPARE(target.state(), expected);
    const QByteArray again = save(target, fastInfoset);
    // XML is compared line by line first, because a failing list comparison names the first line
    // that differs. Fast Infoset is binary and has no lines to split, so it gets the byte
    // comparison alone.
    if (!fastInfoset)
        QCOMPARE(QString::fromUtf8(again).split(QLatin1Char('\n')), QString::fromUtf8(document).split(QLatin1Char('\n')));
    QCOMPARE(again, document);
}

void tst_DockLayoutState::documentsAndAutoHideRoundTrip_data()
{
    QTest::addColumn<bool>("fastInfoset");
    QTest::addColumn<bool>("documents");
    QTest::addColumn<bool>("autoHide");
    QTest::addColumn<QString>("documentPlace");
    // Five rows for each format, ten in all. An empty documentPlace leaves the documents where
    // addDocumentPanel() put them.
    for (bool fastInfoset : {false, true}) {
        const char *format = fastInfoset ? "fast infoset" : "xml";
        QTest::addRow("%s documents", format) << fastInfoset << true << false << QString();
        QTest::addRow("%s auto-hide", format) << fastInfoset << false << true << QString();
        QTest::addRow("%s both", format) << fastInfoset << true << true << QString();
        // What a user can make of documents comes back too.
        QTest::addRow("%s documents auto-hidden", format) << fastInfoset << true << false << QStringLiteral("hidden");
        // Here autoHide is on as well: B goes to the bottom strip while A moves in among the
        // documents, so one load restores both arrangements.
        QTest::addRow("%s tool panel among documents", format) << fastInfoset << true << true << QStringLiteral("tabbed");
    }
}

// Document groups come back as document groups and auto-hidden groups on
// their edge, in a fresh window holding the same panels.
void tst_DockLayoutState::documentsAndAutoHideRoundTrip()
{
    QFETCH(bool, fastInfoset);
    QFETCH(bool, documents);
    QFETCH(bool, autoHide);
    QFETCH(QString, documentPlace);
    // Source and target go through the same function, so their panels are made in the same order.
    // Only the calls under arrange differ: the target gets A and B at the top edge and neither
    // hidden groups nor moved panels.
    auto build = [&](Host &host, bool arrange) {
        DockWidgetPanel *a = host.panel(QStringLiteral("A"));
        DockWidgetPanel *b = host.panel(QStringLiteral("B"));
        DockDocumentPanel *document = nullptr;
        if (documents) {
            for (const char *caption : {"a.cpp", "b.cpp"}) {
                // After the loop document points to the last one made, b.cpp. It stands for its
                // whole group in the steps below, and stays null when the row has no documents.
                document = host.manager->addDocumentPanel(QLatin1String(caption));
                document->setWidget(new QPlainTextEdit);
            }
        }
        if (arrange) {
            host.manager->insertDockPanel(a, QSize(200, 200), Zarvel::LeftDockPanelArea);
            host.manager->insertDockPanel(b, QSize(200, 150), Zarvel::BottomDockPanelArea);
        } else {
            host.manager->insertDockPanel(a, Zarvel::TopDockPanelArea);
            host.manager->insertDockPanel(b, Zarvel::TopDockPanelArea);
        }
        host.widget->show();
        // It is the tab group that is hidden, not the panel, so the parent of B is passed. B was
        // docked alone at the bottom, which gives strip4:3[2[B]] in the checks below.
        if (arrange && autoHide)
            QVERIFY(host.engine()->autoHideDockPanel(qobject_cast<DockTabbedLayoutPanel *>(b->parentPanel())));
        // Called for b.cpp only, yet the check below expects a.cpp on the strip too: the document
        // group moves to the edge as a whole.
        if (arrange && documentPlace == QLatin1String("hidden"))
            host.manager->setDockPanelAutoHide(document, true);
        // A leaves the left edge and becomes the last tab of the document group, giving
        // 5[a.cpp,b.cpp,A].
        if (arrange && documentPlace == QLatin1String("tabbed"))
            host.manager->insertDockPanel(a, Zarvel::InsideDockPanelArea, document);
        // Lets posted layout work run, so that state() is read from a settled window.
        QCoreApplication::processEvents();
    };
    Host source;
    build(source, true);
    const QString expected = source.state();
    // The checks on expected confirm that build() really made the arrangement the row is about.
    // Otherwise source and target could agree on a simpler layout and the test would still pass.
    if (documents && documentPlace != QLatin1String("tabbed"))
        QVERIFY2(expected.contains(QLatin1String("5[a.cpp,b.cpp]")), qPrintable(expected));
    if (autoHide)
        QVERIFY2(expected.contains(QLatin1String("strip4:3[2[B]]")), qPrintable(expected));
    // The strip number is left open here: the test only requires the document group to be on some
    // edge.
    if (documentPlace == QLatin1String("hidden"))
        QVERIFY2(expected.contains(QLatin1String(":3[5[a.cpp,b.cpp]]")), qPrintable(expected));
    if (documentPlace == QLatin1String("tabbed"))
        QVERIFY2(expected.contains(QLatin1String("5[a.cpp,b.cpp,A]")), qPrintable(expected));
    const QByteArray document = save(source, fastInfoset);
    QVERIFY(!document.isEmpty());

    Host target;
    build(target, false);
    QVERIFY(target.state() != expected);
    QVERIFY2(load(target, document, fastInfoset), qPrintable(target.manager->lastStateError()));
    QCOMPARE(target.state(), expected);
    QCOMPARE(save(target, fastInfoset), document);
}

void tst_DockLayoutState::smallDocumentLoads()
{
    Host host;
    buildSmall(host);
    QVERIFY2(load(host, smallDocument, false), qPrintable(host.manager->lastStateError()));
    // L0 is the root and horizontal, and lists L2 before L1. L2 holds panel_a and panel_b and L1
    // is the central panel, which gives this string.
    QCOMPARE(dockTreeDump(host.manager->layoutPanel()), QStringLiteral("Split(H)[Tabs[A,B],Central]"));
    QVERIFY(static_cast<DockWidgetPanel *>(host.engine()->findPanelById(QStringLiteral("panel_b")))->isActive());
    QVERIFY(host.engine()->dockWindows().isEmpty());
    QVERIFY2(host.state().endsWith(QLatin1String("central in center:1")), qPrintable(host.state()));
}

void tst_DockLayoutState::offScreenWindow_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::newRow("far right") << QRect(90000, 100, 300, 200);
    QTest::newRow("far above and left") << QRect(-50000, -40000, 300, 200);
    // Built from two corner points, so left may lie beyond right. With left 2000000 and right
    // -2000000 the width works out as -3999999.
    QTest::newRow("huge and inverted") << QRect(QPoint(2000000, 2000000), QPoint(-2000000, -2000000));
    // Left is the smallest int and right the largest, so right - left + 1 is 4294967296 and does
    // not fit an int. Code that forms the width from the stored edges has to cope with that.
    QTest::newRow("edges at the ends of int")
        << QRect(QPoint(std::numeric_limits<int>::min(), std::numeric_limits<int>::min()),
                 QPoint(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
    QTest::newRow("inverted ends of int")
        << QRect(QPoint(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()),
                 QPoint(std::numeric_limits<int>::min(), std::numeric_limits<int>::min()));
}

// A floating window stored where no screen is now comes back where the user
// can reach its caption.
void tst_DockLayoutState::offScreenWindow()
{
    QFETCH(QRect, stored);
    // The document stores the four edges, not position and size. Edges are inclusive as in QRect:
    // the "far right" row has left 90000 and width 300, so WindowRectRight is 90299.
    const QByteArray window = QStringLiteral("<Windows Count=\"1\"><Panel Type=\"DockWindow\" DockCX=\"100\" DockCY=\"100\" "
                                             "WindowRectTop=\"%1\" WindowRectBottom=\"%2\" WindowRectLeft=\"%3\" "
                                             "WindowRectRight=\"%4\"><TopLayout ID=\"L3\"/></Panel></Windows>")
                                  .arg(stored.top()).arg(stored.bottom()).arg(stored.left()).arg(stored.right())
                                  .toUtf8();
    QByteArray document = edited("<Windows Count=\"0\"/>", window);
    // L2 is taken out of the root split because a group may have one place only; left in both, the
    // document would be refused before the geometry mattered.
    document.replace("<Panels Count=\"2\"><Panel ID=\"L2\"/><Panel ID=\"L1\"/></Panels>",
                     "<Panels Count=\"1\"><Panel ID=\"L1\"/></Panels>");
    // L3 is a new split that holds L2 and serves as the root of the floating window. It is one
    // more entry, so the count becomes 6.
    document.replace("<Panels Count=\"5\">", "<Panels Count=\"6\">\n<Panel ID=\"L3\" Type=\"1\" Horizontal=\"True\">"
                                                  "<Panels Count=\"1\"><Panel ID=\"L2\"/></Panels></Panel>");
    Host host;
    buildSmall(host);
    QVERIFY2(load(host, document, false), qPrintable(host.manager->lastStateError()));
    const QList<DockWindow *> windows = host.engine()->dockWindows();
    QCOMPARE(windows.size(), 1);
    QCOMPARE(dockTreeDump(windows.first()->layoutPanel()), QStringLiteral("Split(H)[Tabs[A,B]]"));
    const QRect geometry = windows.first()->geometry();
    // At least 40 pixels of the window's width must lie on the available area of one screen.
    // Rectangles that do not meet have an intersection of width 0, so a window that is above or
    // below the screens fails as well.
    bool reachable = false;
    for (const QScreen *screen : QGuiApplication::screens())
        reachable = reachable || screen->availableGeometry().intersected(geometry).width() >= 40;
    QVERIFY2(reachable, qPrintable(QStringLiteral("%1,%2 %3x%4").arg(geometry.x()).arg(geometry.y())
                                        .arg(geometry.width()).arg(geometry.height())));
    // An upper bound for the rows with edges at the ends of int, where a window could be on a
    // screen and still be far too large to handle.
    QVERIFY(geometry.width() <= 8000 && geometry.height() <= 8000);
}

void tst_DockLayoutState::hostileDocument_data()
{
    QTest::addColumn<QByteArray>("document");
    // Most rows start from the small document, which smallDocumentLoads() shows to be accepted,
    // and change a small part of it.
    const QByteArray valid(smallDocument);
    QTest::newRow("empty") << QByteArray();
    // Its panels would be in no tree and could never be shown again.
    QTest::newRow("tab group outside every tree")
        << edited("<Panels Count=\"2\"><Panel ID=\"L2\"/><Panel ID=\"L1\"/></Panels>",
                  "<Panels Count=\"1\"><Panel ID=\"L1\"/></Panels>");
    QTest::newRow("truncated") << valid.left(valid.size() / 2);
    // Every element inside the root is complete here and only the end tag of the root is gone, so
    // a reader that stops once it has what it needs would accept it.
    QTest::newRow("truncated before the end tag") << valid.left(valid.lastIndexOf("</DockPanelLayouts>"));
    QTest::newRow("malformed") << edited("<Windows Count=\"0\"/>", "<Windows Count=\"0\">");
    QTest::newRow("other root") << edited("<DockPanelLayouts ", "<DockBarLayouts ");
    QTest::newRow("unknown version") << edited("version=\"1.3\"", "version=\"9.9\"");
    QTest::newRow("count of one") << edited("<Panels Count=\"5\">", "<Panels Count=\"1\">");
    QTest::newRow("count not a number") << edited("<Panels Count=\"5\">", "<Panels Count=\"five\">");
    QTest::newRow("fewer entries than counted") << edited("<Panels Count=\"5\">", "<Panels Count=\"6\">");
    // The largest int. A reader that reserved memory from the count before it saw the entries
    // would ask for an enormous amount.
    QTest::newRow("huge count") << edited("<Panels Count=\"5\">", "<Panels Count=\"2147483647\">");
    QTest::newRow("entry without id") << edited("<Panel ID=\"L1\" Type=\"0\"", "<Panel Type=\"0\"");
    QTest::newRow("widget entry without Layouts")
        << edited("<Layouts><DockingLayout ID=\"L2\"/><FloatingLayout ID=\"\"/><LastLayout ID=\"L2\"/></Layouts></Panel>\n"
                  "<Panel ID=\"panel_b\"",
                  "</Panel>\n<Panel ID=\"panel_b\"");
    QTest::newRow("root layout names nothing") << edited("<TopLayout ID=\"L0\"/>", "<TopLayout ID=\"L99\"/>");
    QTest::newRow("root layout is a tab group") << edited("<TopLayout ID=\"L0\"/>", "<TopLayout ID=\"L2\"/>");
    QTest::newRow("client is no central panel") << edited("<Client ID=\"L1\"/>", "<Client ID=\"L2\"/>");
    QTest::newRow("client missing") << edited("<Client ID=\"L1\"/>", "");
    // Renaming L1 also leaves the client and the child list of L0 pointing at an id that no entry
    // has, so this row breaks more than one rule.
    QTest::newRow("duplicate layout id") << edited("<Panel ID=\"L1\" Type=\"0\"", "<Panel ID=\"L2\" Type=\"0\"");
    QTest::newRow("duplicate widget id") << edited("<Panel ID=\"panel_b\" Type", "<Panel ID=\"panel_a\" Type");
    QTest::newRow("split inside itself")
        << edited("<Panels Count=\"2\"><Panel ID=\"L2\"/><Panel ID=\"L1\"/></Panels>",
                  "<Panels Count=\"3\"><Panel ID=\"L2\"/><Panel ID=\"L1\"/><Panel ID=\"L0\"/></Panels>");
    // The count is raised to 7 to match the two added entries, so that the loop between L3 and L4
    // is the reason for the refusal and not the number.
    QTest::newRow("two splits inside each other")
        << QByteArray(edited("</Panels>\n<Windows", cycleEntries)).replace("<Panels Count=\"5\">", "<Panels Count=\"7\">");
    QTest::newRow("group in two places")
        << edited("<Panels Count=\"2\"><Panel ID=\"L2\"/><Panel ID=\"L1\"/></Panels>",
                  "<Panels Count=\"3\"><Panel ID=\"L2\"/><Panel ID=\"L1\"/><Panel ID=\"L2\"/></Panels>");
    QTest::newRow("panel in two tabs")
        << edited("<Panel ID=\"panel_a\"/><Panel ID=\"panel_b\"/>", "<Panel ID=\"panel_a\"/><Panel ID=\"panel_a\"/>");
    QTest::newRow("tab group holding a layout")
        << edited("<Panel ID=\"panel_a\"/><Panel ID=\"panel_b\"/>", "<Panel ID=\"L1\"/><Panel ID=\"panel_b\"/>");
    QTest::newRow("split holding a widget panel")
        << edited("<Panel ID=\"L2\"/><Panel ID=\"L1\"/>", "<Panel ID=\"panel_a\"/><Panel ID=\"L1\"/>");
    // L0 is then the root of the main tree and of a floating window at once, which would give
    // every panel below it two places.
    QTest::newRow("window holding the root")
        << edited("<Windows Count=\"0\"/>",
                  "<Windows Count=\"1\"><Panel Type=\"DockWindow\" WindowRectLeft=\"0\" WindowRectTop=\"0\" "
                  "WindowRectRight=\"99\" WindowRectBottom=\"99\"><TopLayout ID=\"L0\"/></Panel></Windows>");
    QTest::newRow("window without TopLayout")
        << edited("<Windows Count=\"0\"/>", "<Windows Count=\"1\"><Panel Type=\"DockWindow\"/></Windows>");
    {
        // Auto-hide strips and document areas: the same rules of one place
        // per panel and the right kind of child hold for them.
        auto withEntries = [&](int added, const QByteArray &entries) {
            // Adds entries at the end of the panel list and raises the count by the same number,
            // so a row built with it is not refused for a wrong count. The number passed as added
            // must equal the number of Panel entries in the text.
            return QByteArray(edited("</Panels>\n<Windows", entries + "</Panels>\n<Windows"))
                .replace("<Panels Count=\"5\">", "<Panels Count=\"" + QByteArray::number(5 + added) + "\">");
        };
        // A strip with one child, whose id is filled in for %1. The attribute name Dirrection is
        // part of the text the loader is given and has to stay spelled like this.
        const QByteArray strip = "<Panel ID=\"S1\" Type=\"3\" Dirrection=\"2\"><Panels Count=\"1\">"
                                 "<Layout_1 ID=\"%1\"/></Panels></Panel>\n";
        QTest::newRow("auto-hide strip holds a docked group") << withEntries(1, QByteArray(strip).replace("%1", "L2"));
        QTest::newRow("auto-hide strip holds a widget panel") << withEntries(1, QByteArray(strip).replace("%1", "panel_a"));
        QTest::newRow("auto-hide strip holds a split") << withEntries(1, QByteArray(strip).replace("%1", "L0"));
        QTest::newRow("auto-hide strip inside itself") << withEntries(1, QByteArray(strip).replace("%1", "S1"));
        // Four entries: two strips that differ in id but share the Dirrection value, and two empty
        // groups made for them. With a group for each strip, no group is placed twice and the
        // shared edge is left as the broken rule.
        QTest::newRow("two auto-hide strips on one edge")
            << withEntries(4, QByteArray(strip).replace("%1", "G1") + QByteArray(strip).replace("S1", "S2").replace("%1", "G2")
                                  + "<Panel ID=\"G1\" Type=\"2\"><Panels Count=\"0\"/></Panel>\n"
                                    "<Panel ID=\"G2\" Type=\"2\"><Panels Count=\"0\"/></Panel>\n");
        // The first replace lists S1 as a third child of the root split, and the second raises the
        // count of that list from 2 to 3. S1 is otherwise a complete strip with a group of its
        // own.
        QTest::newRow("auto-hide strip inside a split")
            << QByteArray(withEntries(2, QByteArray(strip).replace("%1", "G1")
                                             + "<Panel ID=\"G1\" Type=\"2\"><Panels Count=\"0\"/></Panel>\n"))
                   .replace("<Panel ID=\"L2\"/><Panel ID=\"L1\"/>", "<Panel ID=\"L2\"/><Panel ID=\"L1\"/><Panel ID=\"S1\"/>")
                   .replace("<Panels Count=\"2\"><Panel ID=\"L2\"/>", "<Panels Count=\"3\"><Panel ID=\"L2\"/>");
        QTest::newRow("document group holding a layout")
            << edited("<Panel ID=\"L2\" Type=\"2\"", "<Panel ID=\"L2\" Type=\"5\"")
                   .replace("<Panel ID=\"panel_a\"/><Panel ID=\"panel_b\"/>", "<Panel ID=\"L1\"/><Panel ID=\"panel_b\"/>");
        QTest::newRow("document area holding a widget panel")
            << edited("<Panel ID=\"L0\" Type=\"1\"", "<Panel ID=\"L0\" Type=\"4\"")
                   .replace("<Panel ID=\"L2\"/><Panel ID=\"L1\"/>", "<Panel ID=\"panel_a\"/><Panel ID=\"L1\"/>");
        QTest::newRow("client is a document group") << edited("<Client ID=\"L1\"/>", "<Client ID=\"L2\"/>")
                                                           .replace("<Panel ID=\"L2\" Type=\"2\"", "<Panel ID=\"L2\" Type=\"5\"");
        QTest::newRow("document area inside itself")
            << edited("<Panel ID=\"L0\" Type=\"1\"", "<Panel ID=\"L0\" Type=\"4\"")
                   .replace("<Panels Count=\"2\"><Panel ID=\"L2\"/><Panel ID=\"L1\"/></Panels>",
                            "<Panels Count=\"3\"><Panel ID=\"L2\"/><Panel ID=\"L1\"/><Panel ID=\"L0\"/></Panels>");
    }
    // An id of 1048576 characters. hostileDocument() requires the error text to remain under 1000
    // characters, so a message must not quote such an id in full.
    QTest::newRow("megabyte id") << edited("<Panel ID=\"panel_a\" Type", "<Panel ID=\"" + QByteArray(1 << 20, 'x') + "\" Type");
    QTest::newRow("content after the root") << QByteArray(smallDocument) + "<more/>";
    {
        // Splits nested far deeper than any window, with the root at the top.
        QByteArray nested;
        // Two thousand splits in one chain: N0 holds N1, and so on until N1999 holds the usual
        // root L0. TopLayout is moved to N0 and the count becomes 2005, so the depth is the only
        // thing out of order. A loader that recursed without a limit would use up stack with each
        // level.
        const int depth = 2000;
        for (int i = 0; i < depth; ++i) {
            nested += "<Panel ID=\"N" + QByteArray::number(i) + "\" Type=\"1\"><Panels Count=\"1\"><Panel ID=\""
                      + (i + 1 < depth ? "N" + QByteArray::number(i + 1) : QByteArray("L0")) + "\"/></Panels></Panel>\n";
        }
        QTest::newRow("nested too deep")
            << QByteArray(edited("<TopLayout ID=\"L0\"/>", "<TopLayout ID=\"N0\"/>"))
                   .replace("<Panels Count=\"5\">\n", "<Panels Count=\"" + QByteArray::number(depth + 5) + "\">\n" + nested);
    }
}

// A document refused for any reason leaves the live arrangement exactly as
// it was and says why.
void tst_DockLayoutState::hostileDocument()
{
    QFETCH(QByteArray, document);
    Host host;
    buildSmall(host);
    const QString before = host.state();
    QVERIFY(!load(host, document, false));
    // A refusal has to leave a reason, and the next line bounds its length so that text from the
    // document cannot blow the message up.
    QVERIFY(!host.manager->lastStateError().isEmpty());
    QVERIFY(host.manager->lastStateError().size() < 1000);
    QCOMPARE(host.state(), before);
    // The manager still works afterwards.
    QVERIFY(load(host, smallDocument, false));
    QCOMPARE(dockTreeDump(host.manager->layoutPanel()), QStringLiteral("Split(H)[Tabs[A,B],Central]"));
}

void tst_DockLayoutState::repairedDocument_data()
{
    QTest::addColumn<QByteArray>("document");
    // Only the width of this size is compared in repairedDocument(). The heights in the rows are
    // not checked.
    QTest::addColumn<QSize>("groupSize");
    QTest::addColumn<QString>("tree");
    const QString usual = QStringLiteral("Split(H)[Tabs[A,B],Central]");
    // Negative sizes are taken as "not set": -7 comes back as -1.
    QTest::newRow("negative size") << edited("DockCX=\"210\" DockCY=\"-1\"", "DockCX=\"-7\" DockCY=\"-300\"") << QSize(-1, -1) << usual;
    // The width 2000000000 still fits an int and is cut to 100000. The height 99999999999 does not
    // fit, so it cannot even be read as an int, and the document must load all the same.
    QTest::newRow("huge size") << edited("DockCX=\"210\" DockCY=\"-1\"", "DockCX=\"2000000000\" DockCY=\"99999999999\"")
                               << QSize(100000, 0) << usual;
    // Three edits that belong together: the tab list grows to 3, the outer count to 6, and
    // panel_zz gets an entry. No receiver supplies the panel, so the group comes back with A and B
    // only.
    QTest::newRow("unknown panel skipped")
        << QByteArray(edited("<Panels Count=\"2\"><Panel ID=\"panel_a\"/>",
                             "<Panels Count=\"3\"><Panel ID=\"panel_zz\"/><Panel ID=\"panel_a\"/>"))
               .replace("<Panels Count=\"5\">", "<Panels Count=\"6\">")
               .replace("</Panels>\n<Windows",
                        "<Panel ID=\"panel_zz\" Type=\"DockWidgetPanel\"><Layouts><DockingLayout/><FloatingLayout/>"
                        "<LastLayout/></Layouts></Panel>\n</Panels>\n<Windows")
        << QSize(210, -1) << usual;
    // The added element has children of its own. The reader must pass over the whole subtree to
    // find the end of the Panel entry, in both of the widget panel entries.
    QTest::newRow("version 1.2 with its extra element")
        << QByteArray(smallDocument)
               .replace("version=\"1.3\"", "version=\"1.2\"")
               .replace("</Layouts></Panel>", "</Layouts><Extra><X/><Y/></Extra></Panel>")
        << QSize(210, -1) << usual;
    QTest::newRow("version 1.1 with its extra element")
        << QByteArray(smallDocument)
               .replace("version=\"1.3\"", "version=\"1.1\"")
               .replace("</Layouts></Panel>", "</Layouts><Old><X/><Y/></Old></Panel>")
        << QSize(210, -1) << usual;
    // The flag is compared with its case, so "true" does not count as "True" and the split comes
    // back vertical instead of being refused.
    QTest::newRow("lower-case true is vertical")
        << edited("Horizontal=\"True\"", "Horizontal=\"true\"") << QSize(210, -1)
        << QStringLiteral("Split(V)[Tabs[A,B],Central]");
    QTest::newRow("central by class name")
        << edited("<Panel ID=\"L1\" Type=\"0\"", "<Panel ID=\"L1\" Type=\"Zarvel::DockCentralPanel\"") << QSize(210, -1)
        << usual;
}

// Values out of range are clamped and unknown things passed over; the rest
// of the document still loads.
void tst_DockLayoutState::repairedDocument()
{
    QFETCH(QByteArray, document);
    QFETCH(QSize, groupSize);
    QFETCH(QString, tree);
    Host host;
    buildSmall(host);
    QVERIFY2(load(host, document, false), qPrintable(host.manager->lastStateError()));
    QCOMPARE(dockTreeDump(host.manager->layoutPanel()), tree);
    const DockLayoutPanel *root = host.manager->layoutPanel();
    // In the trees of these rows the tab group is the first child of the root, which is the one
    // whose stored size was edited.
    const DockPanelBase *group = root->panels().constFirst();
    QCOMPARE(DockPanelBasePrivate::get(group)->m_dockingSize.width(), groupSize.width());
}

// Cut anywhere, a written document is refused without touching the layout.
void tst_DockLayoutState::everyTruncation()
{
    Host source;
    buildArrangement(source);
    const QByteArray document = save(source, false);
    Host host;
    buildSmall(host);
    const QString before = host.state();
    // The position of the final ">". The sizes tried remain below it, so even the longest piece
    // lacks the end of the root's closing tag and has to be refused.
    const qsizetype end = document.lastIndexOf('>');
    // Cuts at 0, 7, 14 and so on, which includes the empty document and lands in different spots
    // of tags, names and values. The state is compared after each attempt, so a change shows at
    // the cut that caused it.
    for (qsizetype size = 0; size < end; size += 7) {
        QVERIFY2(!load(host, document.left(size), false), qPrintable(QString::number(size)));
        QCOMPARE(host.state(), before);
    }
}

// A panel the host deleted is passed over like an unknown id; deleting one
// after the load leaves a consistent layout.
void tst_DockLayoutState::panelDeletedByHost()
{
    Host host;
    buildSmall(host);
    // Deleted directly and not through the manager, so the engine has to drop the panel from its
    // lists when the object goes.
    delete host.engine()->findPanelById(QStringLiteral("panel_b"));
    QVERIFY2(load(host, smallDocument, false), qPrintable(host.manager->lastStateError()));
    QCOMPARE(dockTreeDump(host.manager->layoutPanel()), QStringLiteral("Split(H)[Tabs[A],Central]"));
    delete host.engine()->findPanelById(QStringLiteral("panel_a"));
    // The words that the dump itself writes, Split, Tabs and Central, have no capital A, so this
    // letter could only come from the caption.
    QVERIFY(!dockTreeDump(host.manager->layoutPanel()).contains(QLatin1Char('A')));
    const QByteArray again = save(host, false);
    QVERIFY(!again.isEmpty() && !again.contains("panel_a"));
    QVERIFY(load(host, again, false));
}

// Older documents stored ids without the "Panel_" the panels now carry.
void tst_DockLayoutState::oldIdFindsPrefixedPanel()
{
    Host host;
    buildSmall(host);
    // Only the id changes. The caption remains A, which is why the expected tree is the usual one.
    host.engine()->findPanelById(QStringLiteral("panel_a"))->setId(QStringLiteral("Panel_7"));
    QVERIFY(load(host, QByteArray(smallDocument).replace("panel_a", "7"), false));
    QCOMPARE(dockTreeDump(host.manager->layoutPanel()), QStringLiteral("Split(H)[Tabs[A,B],Central]"));
}

// Loading over an arrangement with a floating window takes that window
// down; panels the document does not place are closed, and can be shown.
void tst_DockLayoutState::replacesFloatingWindows()
{
    Host host;
    buildArrangement(host);
    QCOMPARE(host.engine()->dockWindows().size(), 1);
    // A QPointer turns null when its object is destroyed, so the check after the load proves that
    // the window was deleted and not merely hidden.
    QPointer<DockWindow> window = host.engine()->dockWindows().first();
    QVERIFY(load(host, smallDocument, false));
    QVERIFY(window.isNull());
    QVERIFY(host.engine()->dockWindows().isEmpty());
    QCOMPARE(dockTreeDump(host.manager->layoutPanel()), QStringLiteral("Split(H)[Tabs[A,B],Central]"));
    auto *d = static_cast<DockWidgetPanel *>(host.engine()->findPanelById(QStringLiteral("panel_d")));
    // D was in the floating window and the small document does not mention it. The panel object
    // must survive its window and count as closed.
    QVERIFY(d != nullptr && host.manager->isDockPanelClosed(d));
    host.manager->showDockPanel(d, false);
    // Either place is accepted: D may come back docked in the main tree or in a window of its own.
    QVERIFY(dockTreeDump(host.manager->layoutPanel()).contains(QLatin1Char('D'))
            || !host.engine()->dockWindows().isEmpty());
}

void tst_DockLayoutState::writeErrors()
{
    Host host;
    buildSmall(host);
    QTemporaryDir dir;
    // The folder in this path does not exist, so the file cannot be created. The cases below fail
    // later: one at a device opened for reading only, one after 64 bytes.
    QVERIFY(!host.manager->saveStateToFile(dir.filePath(QStringLiteral("missing/dir/layout.xml"))));
    QVERIFY(!host.manager->lastStateError().isEmpty());
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    QVERIFY(!host.manager->saveStateToDevice(&readOnly));
    FullDevice full;
    QVERIFY(!host.manager->saveStateToDevice(&full));
    QVERIFY(!host.manager->lastStateError().isEmpty());
    QVERIFY(!host.manager->loadStateFromFile(dir.filePath(QStringLiteral("absent.xml"))));
    const QString path = dir.filePath(QStringLiteral("layout.xml"));
    // The same calls with a usable path must work, which also shows that the failures above did
    // not leave the manager in a state where it refuses everything.
    QVERIFY(host.manager->saveStateToFile(path));
    QVERIFY(host.manager->loadStateFromFile(path));
}

// An edited document listing a document among tool tabs (or claiming a
// tool panel is a document) loads, but the document goes to no tool group,
// now or when shown later.
void tst_DockLayoutState::kindsStayApart()
{
    Host host;
    buildSmall(host);
    DockDocumentPanel *document = host.manager->addDocumentPanel(QStringLiteral("a.cpp"));
    document->setId(QStringLiteral("doc"));
    // Replaces panel_b both in the tab list of L2 and in its own entry, whose Type still says
    // DockWidgetPanel. B itself is then not in the document at all. The local name hides the
    // helper edited() for the rest of this function.
    QByteArray edited = QByteArray(smallDocument).replace("panel_b", "doc");
    edited.replace("<Panel ID=\"panel_a\" Type=\"DockWidgetPanel\"", "<Panel ID=\"panel_a\" Type=\"DockDocumentPanel\"");
    QVERIFY2(load(host, edited, false), qPrintable(host.manager->lastStateError()));
    QCOMPARE(dockTreeDump(host.manager->layoutPanel()), QStringLiteral("Split(H)[Tabs[A],Central]"));
    QVERIFY(document->parentPanel() == nullptr);
    // The remembered place must be empty too. If L2 were kept as the last owner, showDockPanel()
    // below would send the document into the tool group after all.
    QVERIFY(DockWidgetPanelPrivate::get(document)->panelInfo()->lastOwner == nullptr);
    // The kind comes from the panel object and not from the Type in the document, so panel_a
    // remains a tool panel although its entry calls it a document.
    QVERIFY(!DockWidgetPanelPrivate::get(static_cast<DockWidgetPanel *>(host.engine()->findPanelById(QStringLiteral("panel_a"))))
                 ->panelInfo()->document);
    host.manager->showDockPanel(document, false);
    QVERIFY(!dockTreeDump(host.manager->layoutPanel()).contains(QLatin1String("a.cpp")));
}

void tst_DockLayoutState::panelRequested_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("zActive");
    QTest::addColumn<QString>("treeAfterLoad");
    // The tree without Z. It is expected whenever no usable panel is supplied for panel_z during
    // the load.
    const QString unplaced = QStringLiteral("Split(H)[Tabs[A,B],Central]");
    QTest::newRow("no receiver") << int(NoReceiver) << false << unplaced;
    QTest::newRow("receiver answers nothing") << int(Ignore) << true << unplaced;
    QTest::newRow("receiver makes the panels") << int(Make) << false << QStringLiteral("Split(H)[Tabs[A,Z,B],Central]");
    QTest::newRow("receiver makes the active tab") << int(Make) << true << QStringLiteral("Split(H)[Tabs[A,Z,B],Central]");
    QTest::newRow("receiver makes documents for tool places") << int(MakeDocument) << false << unplaced;
    QTest::newRow("receiver hands a panel already placed") << int(HandExisting) << false << unplaced;
    QTest::newRow("receiver deletes what it supplied") << int(DeleteSupplied) << false << unplaced;
    QTest::newRow("receiver loads another layout") << int(LoadAgain) << false << unplaced;
}

// Each id the document names and the host lacks is asked for once, tabs in
// their order first; a supplied panel takes its place, and without one the
// place waits for a panel given that id later.
void tst_DockLayoutState::panelRequested()
{
    QFETCH(int, answer);
    QFETCH(bool, zActive);
    QFETCH(QString, treeAfterLoad);
    Host host;
    buildSmall(host);
    QStringList asked;
    // Starts as true and turns false only if the receiver ran and its inner load was refused,
    // which is what the check after the load asks for in the LoadAgain case.
    bool nestedLoad = true;
    if (answer != NoReceiver) {
        QObject::connect(host.manager, &DockPanelManager::panelRequested, host.manager, [&](DockPanelRequestedArgs *args) {
            // Marks requests for documents in the list. The expected list has no such mark, so
            // both ids must be asked for as tool panels, also where the receiver answers with a
            // document.
            asked.append(args->id() + (args->isDocument() ? QStringLiteral("(document)") : QString()));
            // The last letter of the id in upper case: panel_z gives the caption "Z", and
            // host.panel("Z") in turn has the id panel_z.
            const QString caption = args->id().right(1).toUpper();
            switch (answer) {
            case Make:
                args->setPanel(host.panel(caption));
                break;
            case MakeDocument: {
                // A caption of its own: its generated id is not the one asked for.
                auto *document = new DockDocumentPanel(host.manager);
                document->setCaption(QStringLiteral("Doc") + caption);
                args->setPanel(document);
                break;
            }
            case HandExisting:
                // panel_a already has its tab in the group. Accepting it for another id would give
                // it two places.
                args->setPanel(static_cast<DockWidgetPanel *>(host.engine()->findPanelById(QStringLiteral("panel_a"))));
                break;
            case DeleteSupplied: {
                DockWidgetPanel *panel = host.panel(caption);
                args->setPanel(panel);
                // The panel dies after it was handed over and before the signal returns, so the
                // loader must notice that the supplied object is gone and go on as if none had
                // come.
                delete panel;
                break;
            }
            case LoadAgain:
                // Called from inside the running load, which must refuse it and then finish with
                // its own document.
                nestedLoad = load(host, smallDocument, false);
                break;
            default:
                break;
            }
        });
    }
    QVERIFY2(load(host, withUnknownPanels(zActive), false), qPrintable(host.manager->lastStateError()));
    if (answer != NoReceiver)
        QCOMPARE(asked, QStringList({QStringLiteral("panel_z"), QStringLiteral("panel_y")}));
    QVERIFY(!nestedLoad || answer != LoadAgain);
    // Also holds for LoadAgain: the refusal of the inner load leaves no error behind once the
    // outer load has succeeded.
    QVERIFY(host.manager->lastStateError().isEmpty());
    QCOMPARE(dockTreeDump(host.manager->layoutPanel()), treeAfterLoad);
    auto panelById = [&](const QString &id) {
        return qobject_cast<DockWidgetPanel *>(host.engine()->findPanelById(id));
    };
    if (answer == Make) {
        // Z is active exactly when the document marks it, and in that case B gives way, so the
        // group has one active tab.
        QCOMPARE(panelById(QStringLiteral("panel_z"))->isActive(), zActive);
        QCOMPARE(panelById(QStringLiteral("panel_b"))->isActive(), !zActive);
        QVERIFY(host.manager->isDockPanelClosed(panelById(QStringLiteral("panel_y"))));
    }
    if (answer == HandExisting)
        QCOMPARE(panelById(QStringLiteral("panel_a"))->caption(), QStringLiteral("A"));

    // Shown now (made now where nobody supplied them), both panels go to the
    // places the document gave them: Z between A and B, Y into the group.
    for (const char *caption : {"Z", "Y"}) {
        const QString id = QStringLiteral("panel_") + QString::fromLatin1(caption).toLower();
        DockWidgetPanel *panel = panelById(id);
        // Null unless the receiver made the panel. The id is set before showDockPanel(), since it
        // is by the id that a new panel finds the place kept for it.
        if (panel == nullptr) {
            panel = host.panel(QLatin1String(caption));
            panel->setId(id);
        }
        host.manager->showDockPanel(panel, false);
    }
    // The same tree for every answer. Y was no tab in the document and only remembered the group,
    // so it goes to the end behind B.
    QCOMPARE(dockTreeDump(host.manager->layoutPanel()), QStringLiteral("Split(H)[Tabs[A,Z,B,Y],Central]"));
}

void tst_DockLayoutState::hostDeletedWhileAsked_data()
{
    QTest::addColumn<bool>("mainWindow");
    QTest::newRow("manager's widget") << false;
    QTest::newRow("main window, both devices") << true;
}

// A receiver asked for a panel deletes the whole window: the load stops,
// answers false and touches nothing that went.
void tst_DockLayoutState::hostDeletedWhileAsked()
{
    QFETCH(bool, mainWindow);
    auto host = std::make_unique<Host>(mainWindow);
    buildSmall(*host);
    QByteArray bars;
    QByteArray panels;
    // A main window needs a valid bar document as well, so one is saved first. The saved panel
    // document is not used; the one with the unknown panels takes its place below.
    if (mainWindow) {
        arrangeBars(*host);
        QVERIFY(saveWindow(*host, false, bars, panels));
    }
    QPointer<QWidget> widget = host->widget.get();
    int asked = 0;
    QObject::connect(host->manager, &DockPanelManager::panelRequested, host->manager, [&](DockPanelRequestedArgs *) {
        ++asked;
        // release() empties the unique_ptr before the delete, so the Host does not delete the
        // window again when it goes. The Host outlives the window, but its manager pointer is dead
        // from here on and the test does not read it again.
        delete host->widget.release();
    });
    const QByteArray document = withUnknownPanels(false);
    const bool loaded = mainWindow ? loadWindow(host->mainWindow(), false, bars, document) : load(*host, document, false);
    QVERIFY(!loaded);
    // The document names two unknown panels, panel_z and panel_y. A count of one shows that the
    // load stopped after the first request instead of asking on.
    QCOMPARE(asked, 1);
    QVERIFY(widget.isNull());
}

void tst_DockLayoutState::emptyGroupRoundTrip_data()
{
    QTest::addColumn<bool>("fastInfoset");
    QTest::addColumn<bool>("panelsExist");
    for (bool fastInfoset : {false, true}) {
        const char *format = fastInfoset ? "fast infoset" : "xml";
        QTest::addRow("%s, panels made later", format) << fastInfoset << false;
        QTest::addRow("%s, panels closed", format) << fastInfoset << true;
    }
}

// A group whose panels are all closed is written with no tabs; it comes back
// as the preserved place they return to, also after a window that never
// had the panels wrote it again.
void tst_DockLayoutState::emptyGroupRoundTrip()
{
    QFETCH(bool, fastInfoset);
    QFETCH(bool, panelsExist);
    Host source;
    buildSmall(source);
    auto *a = static_cast<DockWidgetPanel *>(source.engine()->findPanelById(QStringLiteral("panel_a")));
    auto *b = static_cast<DockWidgetPanel *>(source.engine()->findPanelById(QStringLiteral("panel_b")));
    source.manager->insertDockPanel(b, Zarvel::InsideDockPanelArea, a);
    source.manager->closeDockPanel(a);
    source.manager->closeDockPanel(b);
    // The outer vertical split is left from docking B at the bottom and now has one child. Closing
    // both tabs leaves the group as Tabs[] and does not remove it.
    const QString emptyGroup = QStringLiteral("Split(V)[Split(H)[Central,Tabs[]]]");
    QCOMPARE(dockTreeDump(source.manager->layoutPanel()), emptyGroup);
    // Not const: the first round below replaces it with what the loading window writes.
    QByteArray document = save(source, fastInfoset);
    QVERIFY(!document.isEmpty());
    if (!fastInfoset)
        QVERIFY(document.contains("<Panels Count=\"0\"/>"));

    // Puts no panel anywhere, so the empty group after a load can only come from the document. In
    // the rows where the panels exist they are made but not docked.
    auto fresh = [&](Host &host) {
        if (panelsExist) {
            host.panel(QStringLiteral("A"));
            host.panel(QStringLiteral("B"));
        }
        host.widget->show();
    };
    // Round 0 loads the document of the source and writes it again; round 1 loads that second
    // document and then shows B. A host that dropped the group or the remembered places while
    // saving would fail in round 1.
    for (int round = 0; round < 2; ++round) {
        Host host;
        fresh(host);
        QVERIFY2(load(host, document, fastInfoset), qPrintable(host.manager->lastStateError()));
        QCOMPARE(dockTreeDump(host.manager->layoutPanel()), emptyGroup);
        // The outer split has the horizontal split as its first child, and the group is looked for
        // in there. value(0) gives null on an empty list, which the next check reports instead of
        // reading out of range.
        auto *group = qobject_cast<DockTabbedLayoutPanel *>(host.manager->layoutPanel()->panels().constFirst()
                                                                ->findPanels("DockTabbedLayoutPanel", false).value(0));
        QVERIFY(group != nullptr);
        QVERIFY(group->isPreserved());
        // A preserved group takes no room in the window until a panel returns to it.
        QVERIFY(group->geometry().isNull());
        if (round == 0) {
            // Written again from here, the group and its panels' places stay.
            document = save(host, fastInfoset);
            continue;
        }
        DockWidgetPanel *panel = qobject_cast<DockWidgetPanel *>(host.engine()->findPanelById(QStringLiteral("panel_b")));
        if (panel == nullptr) {
            panel = host.panel(QStringLiteral("B"));
            panel->setId(QStringLiteral("panel_b"));
        }
        host.manager->showDockPanel(panel, false);
        QCOMPARE(dockTreeDump(host.manager->layoutPanel()), QStringLiteral("Split(V)[Split(H)[Central,Tabs[B]]]"));
        QVERIFY(!group->isPreserved());
    }
}

void tst_DockLayoutState::mainWindowRoundTrip_data()
{
    QTest::addColumn<bool>("fastInfoset");
    QTest::newRow("xml") << false;
    QTest::newRow("fast infoset") << true;
}

// Tool bars and panels go out through one call and come back into a fresh
// window, which writes the same two documents again.
void tst_DockLayoutState::mainWindowRoundTrip()
{
    QFETCH(bool, fastInfoset);
    Host source(true);
    buildArrangement(source);
    arrangeBars(source);
    const QString expected = source.state() + QStringLiteral(" // ") + source.barState();
    QByteArray bars;
    QByteArray panels;
    QVERIFY(saveWindow(source, fastInfoset, bars, panels));
    QVERIFY(!bars.isEmpty() && !panels.isEmpty());

    Host target(true);
    buildUnarranged(target);
    // Panels and bars are checked apart, because a difference in the joined text could come from
    // one of them while the other already matched.
    QVERIFY(target.state() != source.state());
    QVERIFY(target.barState() != source.barState());
    QVERIFY2(loadWindow(target.mainWindow(), fastInfoset, bars, panels), qPrintable(target.manager->lastStateError()));
    QCOMPARE(target.state() + QStringLiteral(" // ") + target.barState(), expected);
    QByteArray barsAgain;
    QByteArray panelsAgain;
    QVERIFY(saveWindow(target, fastInfoset, barsAgain, panelsAgain));
    QCOMPARE(panelsAgain, panels);
    QCOMPARE(barsAgain, bars);

    // One part alone is loaded alone; no part at all is no load.
    QVERIFY(!target.mainWindow()->loadStateFromDevice(nullptr, nullptr));
    QVERIFY(!target.mainWindow()->saveStateToDevice(nullptr, nullptr));
    QBuffer panelBuffer;
    panelBuffer.setData(panels);
    panelBuffer.open(QIODevice::ReadOnly);
    // The device call reads XML, so the Fast Infoset bytes of the other row could not be passed to
    // it.
    if (!fastInfoset)
        QVERIFY(target.mainWindow()->loadStateFromDevice(nullptr, &panelBuffer));

    // A device not open for the direction asked is refused with a reason at
    // the manager of its part.
    QBuffer closed;
    closed.setData(bars);
    QVERIFY(!target.mainWindow()->loadStateFromDevice(&closed, nullptr));
    QVERIFY(target.mainWindow()->dockBarManager()->lastStateError().contains(QStringLiteral("not open for reading")));
    QVERIFY(!target.mainWindow()->saveStateToDevice(nullptr, &closed));
    QVERIFY(target.manager->lastStateError().contains(QStringLiteral("not open for writing")));
}

void tst_DockLayoutState::mainWindowRefusedInput_data()
{
    QTest::addColumn<bool>("fastInfoset");
    QTest::addColumn<int>("breakage");
    for (bool fastInfoset : {false, true}) {
        const char *format = fastInfoset ? "fast infoset" : "xml";
        QTest::addRow("%s bars truncated", format) << fastInfoset << int(BarsTruncated);
        QTest::addRow("%s panels truncated", format) << fastInfoset << int(PanelsTruncated);
        QTest::addRow("%s devices swapped", format) << fastInfoset << int(DevicesSwapped);
        QTest::addRow("%s bars empty", format) << fastInfoset << int(BarsEmpty);
        QTest::addRow("%s panels garbage", format) << fastInfoset << int(PanelsGarbage);
    }
    // These two rows edit the text of the document, which can only be done with XML.
    QTest::newRow("xml bars for other bars") << false << int(BarsForOtherBars);
    QTest::newRow("xml panels of an unknown version") << false << int(PanelsUnknownVersion);
}

// When either document is refused, neither layout of the window changes;
// the same pair unbroken loads.
void tst_DockLayoutState::mainWindowRefusedInput()
{
    QFETCH(bool, fastInfoset);
    QFETCH(int, breakage);
    Host source(true);
    buildArrangement(source);
    arrangeBars(source);
    QByteArray bars;
    QByteArray panels;
    QVERIFY(saveWindow(source, fastInfoset, bars, panels));

    QByteArray badBars = bars;
    QByteArray badPanels = panels;
    switch (breakage) {
    case BarsTruncated:
        // Two thirds cuts well inside the document, past its start, so the refusal comes after
        // part of it was read.
        badBars.truncate(bars.size() * 2 / 3);
        break;
    case PanelsTruncated:
        badPanels.truncate(panels.size() * 2 / 3);
        break;
    case DevicesSwapped:
        std::swap(badBars, badPanels);
        break;
    case BarsForOtherBars:
        // replace() does nothing when the text is absent, so this check makes sure that the
        // document really gets broken. The window has the three bars A, B and C and the count then
        // claims four.
        QVERIFY(badBars.contains("<ToolBars count=\"3\">"));
        badBars.replace("<ToolBars count=\"3\">", "<ToolBars count=\"4\">");
        break;
    case PanelsUnknownVersion:
        QVERIFY(badPanels.contains("version=\"1.3\""));
        badPanels.replace("version=\"1.3\"", "version=\"7.0\"");
        break;
    case BarsEmpty:
        badBars.clear();
        break;
    case PanelsGarbage:
        badPanels = QByteArray(4096, '\xe0');
        break;
    }

    Host target(true);
    buildUnarranged(target);
    const QString before = target.state() + QStringLiteral(" // ") + target.barState();
    QVERIFY(!loadWindow(target.mainWindow(), fastInfoset, badBars, badPanels));
    QCOMPARE(target.state() + QStringLiteral(" // ") + target.barState(), before);
    // The part that failed says why through its manager; the bars are read
    // first, so a refused bar document leaves the panel manager unasked.
    const bool barsRefused = breakage == BarsTruncated || breakage == DevicesSwapped
                             || breakage == BarsForOtherBars || breakage == BarsEmpty;
    const QString barReason = target.mainWindow()->dockBarManager()->lastStateError();
    const QString panelReason = target.manager->lastStateError();
    // The bar manager has a reason exactly when the bars were refused. If the panels failed, it
    // must report nothing, although its layout was not applied either.
    QVERIFY2(barsRefused ? !barReason.isEmpty() : barReason.isEmpty(), qPrintable(barReason));
    if (!barsRefused)
        QVERIFY(!panelReason.isEmpty());
    QVERIFY(loadWindow(target.mainWindow(), fastInfoset, bars, panels));
    QVERIFY(target.state() + QStringLiteral(" // ") + target.barState() != before);
    // A load that works clears the reasons of the earlier refusal at both managers.
    QCOMPARE(target.mainWindow()->dockBarManager()->lastStateError(), QString());
    QCOMPARE(target.manager->lastStateError(), QString());
}

void tst_DockLayoutState::failingDevice_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("fastInfoset");
    for (bool fastInfoset : {false, true}) {
        const char *format = fastInfoset ? "fast infoset" : "xml";
        QTest::addRow("panel manager, %s", format) << int(PanelManager) << fastInfoset;
        QTest::addRow("bar manager, %s", format) << int(BarManager) << fastInfoset;
        QTest::addRow("main window's bar device, %s", format) << int(WindowBarsDevice) << fastInfoset;
        QTest::addRow("main window's panel device, %s", format) << int(WindowPanelsDevice) << fastInfoset;
    }
}

// A device that stops taking bytes makes the save answer false, whichever
// encoding goes to it; the main window still writes its other document.
void tst_DockLayoutState::failingDevice()
{
    QFETCH(int, target);
    QFETCH(bool, fastInfoset);
    Host host(true);
    buildSmall(host);
    FullDevice full;
    QBuffer good;
    good.open(QIODevice::WriteOnly);
    bool saved = true;
    if (target == PanelManager || target == BarManager) {
        FastInfosetStreamWriter fastWriter(&full);
        XmlStreamWriter xmlWriter(&full);
        // Both writers sit on the same device but only the chosen one is used. One branch is cast
        // to the interface because the two classes have no common type the conditional could find
        // by itself.
        IXmlStreamWriter *writer = fastInfoset ? static_cast<IXmlStreamWriter *>(&fastWriter) : &xmlWriter;
        saved = target == PanelManager ? host.manager->saveStateToXML(writer)
                                       : host.mainWindow()->dockBarManager()->saveStateToXML(writer);
        if (target == PanelManager)
            QVERIFY(!host.manager->lastStateError().isEmpty());
    } else {
        // One of the two is the full device and the other the good buffer, so good ends up with
        // the document of the part that could be written.
        QIODevice *bars = target == WindowBarsDevice ? static_cast<QIODevice *>(&full) : &good;
        QIODevice *panels = target == WindowPanelsDevice ? static_cast<QIODevice *>(&full) : &good;
        if (fastInfoset) {
            FastInfosetStreamWriter barWriter(bars);
            FastInfosetStreamWriter panelWriter(panels);
            saved = DockMainWindowPrivate::saveState(host.mainWindow(), &barWriter, &panelWriter);
        } else {
            saved = host.mainWindow()->saveStateToDevice(bars, panels);
        }
        // The part whose device worked is whole.
        QBuffer written;
        written.setData(good.data());
        written.open(QIODevice::ReadOnly);
        FastInfosetStreamReader fastReader(&written);
        XmlStreamReader xmlReader(&written);
        IXmlStreamReader *reader = fastInfoset ? static_cast<IXmlStreamReader *>(&fastReader) : &xmlReader;
        // If the bar device failed, good holds the panels and the panel manager reads it back; if
        // the panel device failed, it holds the bars. Loading without an error shows that the
        // document is complete.
        QVERIFY(target == WindowBarsDevice ? host.manager->loadStateFromXML(reader)
                                           : host.mainWindow()->dockBarManager()->loadStateFromXML(reader));
    }
    // For the main window one failed part is enough to make the whole call answer false, even
    // though the other document was written.
    QVERIFY(!saved);
}

// Supplies main() with the application object that the widgets need. The class is declared in a
// .cpp file, so the output of moc has to be included after it.
QTEST_MAIN(tst_DockLayoutState)
#include "tst_docklayoutstate.moc"
