// SPDX-License-Identifier: MIT
#include "customizefixture.h"

#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>
#include <ribbonstorage_p.h>
#include <xmlstream.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qfile.h>
#include <QtCore/qpointer.h>
#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

#include <functional>

namespace
{
// Collects the warnings written while it lives, for loops that would
// otherwise have to predict each one.
class WarningCapture
{
public:
    // The target list is a static pointer, so only one capture can be in use at a time. A second
    // one would redirect it to its own list and set it to null on leaving, and the first would
    // then collect nothing more.
    WarningCapture()
    {
        s_messages = &m_messages;
        m_previous = qInstallMessageHandler(handler);
    }
    ~WarningCapture()
    {
        // The earlier handler goes back in before the pointer is cleared, so messages written from
        // here on reach the test framework again and fall under the rule set in init().
        qInstallMessageHandler(m_previous);
        s_messages = nullptr;
    }
    // Hands over the collected messages and leaves the list empty, while the capture itself stays
    // installed.
    QStringList take() { return std::exchange(m_messages, {}); }

private:
    // Static because Qt takes a plain function pointer here, which is why the list has to be
    // reached through s_messages. Nothing is passed on to the previous handler: warnings end up in
    // the list and debug output is dropped.
    static void handler(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type != QtDebugMsg && s_messages)
            s_messages->append(message);
    }
    static inline QStringList *s_messages = nullptr;
    QStringList m_messages;
    QtMessageHandler m_previous = nullptr;
};

// The customization every save here starts from: a new page with two new
// groups, a hidden page, a renamed group, and a quick access bar with one
// command more and one hidden.
void customize(CustomizeFixture &f)
{
    RibbonCustomizeManager *m = f.manager;
    // Index 1 puts the page between Home and Insert. The ampersand and angle brackets in the
    // title, like the quotes in the second group's title, must be escaped in an XML attribute, so
    // every round trip also checks the escaping.
    RibbonPage *tools = m->createPage(QStringLiteral("Tools & <More>"), 1);
    RibbonGroup *mine = m->createGroup(tools, QStringLiteral("Mine"));
    RibbonGroup *second = m->createGroup(tools, QStringLiteral("Second \"quoted\""));
    m->appendActions(mine, { f.cut, f.bold });
    m->appendActions(second, { f.table, f.save });
    m->setPageVisible(f.view, false);
    m->setGroupTitle(f.font, QStringLiteral("Typeface"));
    // Moves the group at index 1 of Home to index 0, so the renamed Font group comes before
    // Clipboard: "Typeface, Clipboard".
    m->moveGroup(f.home, 1, 0);
    // The first list is the whole content of the bar in order, with nullptr standing for a
    // separator. The second names the commands of that list that are hidden, here Undo.
    f.engine()->setCurrentToolBar(f.bar->quickAccessBar(), { f.save, nullptr, f.open, f.undo }, { f.undo });
    // The edits are made on the manager and shown by the bar only once applied. The expected
    // layouts below describe the ribbon after this call.
    m->apply();
}

// An asterisk after the title marks a custom page, and square brackets list the commands of a
// custom group. Other groups appear by title only.
const QStringList customizedLayout { "&Home: Typeface, Clipboard",
                                     "Tools & <More>*: Mine [Cu&t|Bold], Second \"quoted\" [Table|&Save]",
                                     "Insert: Tables", "View (hidden): Show" };
// A dash is a separator and parentheses mark a command that is on the bar but hidden.
const QStringList customizedQuickAccess { "&Save", "-", "&Open...", "(Undo)" };
const QStringList defaultLayout { "&Home: Clipboard, Font", "Insert: Tables", "View: Show" };
const QStringList defaultQuickAccess { "&Save", "-", "Undo" };

// Both parts are inserted as they are, without escaping, so callers pass ready markup and can also
// pass broken markup on purpose. The version is a parameter for the rows that expect it to be
// refused.
QByteArray document(const QByteArray &quickAccessBar, const QByteArray &ribbonBar,
                    const QByteArray &version = "3.0")
{
    return "<?xml version=\"1.0\"?>\n<RibbonStorage type=\"storage\" version=\"" + version
        + "\"><QuickAccessBar>" + quickAccessBar + "</QuickAccessBar><RibbonBar>" + ribbonBar
        + "</RibbonBar></RibbonStorage>\n";
}

// Holds a single command, so a document using it leaves exactly "&Save" on the quick access bar,
// whatever the defaults were.
const QByteArray qabItem = "<QuickAccessBarItem title=\"zvl_Ribbon_Quick_Access_Bar\">"
                           "<RibbonAction nameId=\"actionSave\" visible=\"true\"/></QuickAccessBarItem>";
// Leaves the page and the group open, and the caller has to append both closing tags. The group
// has no CustomGroup type, so elements inside it are passed over rather than read as commands,
// which lets rows test the limits on skipped content.
const QByteArray skippedGroupStart = "<RibbonPage nameId=\"_Home\" title=\"H\" visible=\"true\">"
                                     "<RibbonGroup nameId=\"Font\" title=\"F\">";
// Lists only Clipboard, so loading it takes the Font group off the page and the expected layout
// becomes "&Home: Clipboard".
const QByteArray homePage = "<RibbonPage nameId=\"_Home\" title=\"&amp;Home\" visible=\"true\">"
                            "<RibbonGroup nameId=\"Clipboard\" title=\"Clipboard\"/></RibbonPage>";

QByteArray repeated(const QByteArray &piece, int count)
{
    QByteArray result;
    // Reserving the full size up front avoids repeated reallocation, since one row asks for
    // 1100000 copies.
    result.reserve(piece.size() * count);
    for (int i = 0; i < count; ++i)
        result += piece;
    return result;
}

// A failed save gives an empty array. Passed on to loadXml() it is refused like any empty
// document, so a test that chains the two calls still fails at that line.
QByteArray saveXml(RibbonCustomizeManager *manager, bool autoFormatting = true)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!manager->saveStateToDevice(&buffer, autoFormatting))
        return QByteArray();
    return buffer.data();
}

// Takes the other way into the manager: saveStateToXML() with a writer supplied by the caller,
// instead of a device for which the manager picks the text format.
QByteArray saveFastInfoset(RibbonCustomizeManager *manager)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer);
    if (!manager->saveStateToXML(&writer))
        return QByteArray();
    return buffer.data();
}

bool loadXml(RibbonCustomizeManager *manager, const QByteArray &data)
{
    QBuffer buffer;
    // The data has to be set before the buffer is opened, because QBuffer ignores setData() while
    // it is open.
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return manager->loadStateFromDevice(&buffer);
}

bool loadFastInfoset(RibbonCustomizeManager *manager, const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    FastInfosetStreamReader reader(&buffer);
    return manager->loadStateFromXML(&reader);
}

// The same document in the binary form, when the text is well formed.
bool toFastInfoset(const QByteArray &xml, QByteArray *out)
{
    // Copies token by token from the text reader to the binary writer. Returning false for
    // malformed text is an expected result, and the output may then hold the part written so far,
    // so callers use it only after true.
    QXmlStreamReader reader(xml);
    QBuffer buffer(out);
    buffer.open(QIODevice::WriteOnly);
    FastInfosetStreamWriter writer(&buffer);
    while (!reader.atEnd()) {
        reader.readNext();
        // The check comes after reading and before writing, so a token that carries a parse error
        // is not copied.
        if (reader.hasError())
            return false;
        writer.writeCurrentToken(reader);
    }
    return !writer.hasError();
}

QString goldenPath()
{
    // The macro looks the file up relative to the test's source and build directories and gives an
    // empty string if it is not found. Opening the file then fails in the calling test.
    return QFINDTESTDATA("data/customization.xml");
}
} // namespace

class tst_RibbonStorage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void goldenFile();
    void wellFormed();
    void roundTrip_data();
    void roundTrip();
    void refused_data();
    void refused();
    void skipped_data();
    void skipped();
    void truncatedAnywhere();
    void failedSaveIsReported();
    void unregisteredObjectsWrittenByTitle();
    void hiddenByUserSurvives();
    void acceptedEditsSurvive_data();
    void acceptedEditsSurvive();
    void allCommandsListed();
};

// Runs before each test function and each data row, which is needed because Qt Test drops the
// pattern again after each of them. Any warning a test has not announced with ignoreMessage()
// fails it, so the tests also prove that no extra warnings are written.
void tst_RibbonStorage::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_RibbonStorage::goldenFile()
{
    QFile file(goldenPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray golden = file.readAll();

    // This build writes the committed format, byte for byte.
    CustomizeFixture a;
    // The golden file holds exactly the result of customize(). Changing that function, the fixture
    // or the written format means the committed file has to change too.
    customize(a);
    QCOMPARE(a.layout(), customizedLayout);
    QCOMPARE(a.quickAccess(), customizedQuickAccess);
    // Compared as strings, so a mismatch is printed as readable text.
    QCOMPARE(QString::fromUtf8(saveXml(a.manager)), QString::fromUtf8(golden));

    // And the committed file loads into a ribbon that never saw it.
    CustomizeFixture b;
    QVERIFY(loadXml(b.manager, golden));
    QCOMPARE(b.layout(), customizedLayout);
    QCOMPARE(b.quickAccess(), customizedQuickAccess);
    // Loading leaves no edit behind and does not mark one.
    QVERIFY(!b.manager->isModified());
    // Compares pointers and order, so the manager's list of pages has to follow the bar after
    // loading, including the custom page that loading created.
    QCOMPARE(b.manager->pages(), b.bar->pages());
}

// Has an independent parser check the output, since a writer and a reader that share the same
// mistake would still pass a round trip.
void tst_RibbonStorage::wellFormed()
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty())
        QSKIP("xmllint is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CustomizeFixture f;
    customize(f);
    for (bool autoFormatting : { true, false }) {
        const QString path = dir.filePath(autoFormatting ? "formatted.xml" : "compact.xml");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(f.manager->saveStateToDevice(&file, autoFormatting));
        // Closing flushes the file to disk before the other process reads it.
        file.close();
        QProcess lint;
        lint.start(xmllint, { QStringLiteral("--noout"), path });
        QVERIFY(lint.waitForFinished(30000));
        // Compared before the exit code, so a failure shows the parser's own message and not just
        // a number.
        QCOMPARE(lint.readAllStandardError(), QByteArray());
        QCOMPARE(lint.exitCode(), 0);
    }
}

void tst_RibbonStorage::roundTrip_data()
{
    // The value chooses both the writer and the reader in roundTrip(). A new row needs a matching
    // branch there, because an unknown value falls into the last branch and is treated as the Fast
    // Infoset file.
    QTest::addColumn<QString>("through");
    QTest::newRow("xml file") << "xml file";
    QTest::newRow("xml buffer") << "xml buffer";
    QTest::newRow("xml buffer, no formatting") << "xml compact";
    QTest::newRow("fast infoset buffer") << "fi buffer";
    QTest::newRow("fast infoset file") << "fi file";
}

void tst_RibbonStorage::roundTrip()
{
    QFETCH(QString, through);
    CustomizeFixture a;
    customize(a);
    CustomizeFixture b;
    // Shows that the second ribbon starts from the defaults, so the customized layout seen later
    // can only come from the load.
    QCOMPARE(b.layout(), defaultLayout);

    if (through == "xml buffer") {
        QVERIFY(loadXml(b.manager, saveXml(a.manager)));
    } else if (through == "xml compact") {
        const QByteArray data = saveXml(a.manager, false);
        // A line break followed by a space is indentation, which must be absent when formatting is
        // off.
        QVERIFY(!data.contains("\n "));
        QVERIFY(loadXml(b.manager, data));
    } else if (through == "fi buffer") {
        const QByteArray data = saveFastInfoset(a.manager);
        QVERIFY(!data.isEmpty());
        // Guards against the binary writer quietly producing ordinary XML text, which would make
        // this row repeat the others.
        QVERIFY(!data.startsWith("<?xml"));
        QVERIFY(loadFastInfoset(b.manager, data));
    } else {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("ribbon.store"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        if (through == "xml file") {
            QVERIFY(a.manager->saveStateToDevice(&out));
        } else {
            FastInfosetStreamWriter writer(&out);
            QVERIFY(a.manager->saveStateToXML(&writer));
        }
        // Flushes the data before the same path is opened again for reading.
        out.close();
        QFile in(path);
        QVERIFY(in.open(QIODevice::ReadOnly));
        if (through == "xml file") {
            QVERIFY(b.manager->loadStateFromDevice(&in));
        } else {
            FastInfosetStreamReader reader(&in);
            QVERIFY(b.manager->loadStateFromXML(&reader));
        }
    }
    QCOMPARE(b.layout(), customizedLayout);
    QCOMPARE(b.quickAccess(), customizedQuickAccess);
    // A plus marks a checked entry and a minus an unchecked one. Undo was stored as hidden, so its
    // entry has to come back unchecked, and the separator has no entry.
    QCOMPARE(b.customizeMenu(), (QStringList { "&Save+", "&Open...+", "Undo-" }));
    QVERIFY(b.customizeButtonLast());
    for (RibbonPage *page : b.bar->pages()) {
        if (zvl_is_custom_page(page)) {
            QCOMPARE(page->groupCount(), 2);
            QVERIFY(zvl_is_custom_group(page->group(0)));
            QVERIFY(zvl_is_custom_group(page->group(1)));
            // The expected pointers belong to the second fixture, which shows that the stored ids
            // were resolved to that ribbon's own commands, in the stored order.
            QCOMPARE(page->group(0)->actions(), (QList<QAction *> { b.cut, b.bold }));
        }
    }

    // Loading again over a customized ribbon gives the same ribbon with the
    // same custom page: it is named again, not copied.
    QPointer<RibbonPage> previous = b.bar->page(1);
    const QString previousId = b.manager->pageId(previous);
    QVERIFY(loadXml(b.manager, saveXml(a.manager)));
    QCOMPARE(b.layout(), customizedLayout);
    QCOMPARE(b.bar->page(1), previous.data());
    QCOMPARE(b.manager->pageId(previous), previousId);

    // Back to the defaults, saved and loaded again.
    b.manager->reset();
    // The ribbon and the quick access bar are reset by separate calls, and both are needed for the
    // two default comparisons that follow.
    b.manager->reset(b.bar->quickAccessBar());
    b.manager->apply();
    QCOMPARE(b.layout(), defaultLayout);
    QCOMPARE(b.quickAccess(), defaultQuickAccess);
    // The first ribbon is still customized at this point, so loading a default document has to
    // take its custom page off and undo the rename, the move and the hiding.
    QVERIFY(loadXml(a.manager, saveXml(b.manager)));
    QCOMPARE(a.layout(), defaultLayout);
    QCOMPARE(a.quickAccess(), defaultQuickAccess);
}

// Each reason is a regular expression that refused() puts inside a larger pattern, so a bar
// separates alternatives and an empty reason accepts any text. Empty ones are used where the
// message is the parser's own wording or depends on where the damage lies.
void tst_RibbonStorage::refused_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("reason");

    QFile file(goldenPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray golden = file.readAll();

    QTest::newRow("empty") << QByteArray() << "ends too early|Premature end";
    QTest::newRow("not xml") << QByteArray("RibbonStorage 3.0") << "";
    QTest::newRow("truncated") << golden.left(golden.size() / 2) << "";
    QTest::newRow("mismatched tags")
        << document(qabItem, "<RibbonPage nameId=\"_Home\" title=\"H\" visible=\"true\"></RibbonGroup>") << "";
    QTest::newRow("foreign root") << QByteArray("<Layout version=\"3.0\"/>")
                                  << "'Layout' where 'RibbonStorage' belongs";
    // Both version rows use content that would otherwise load, so the version alone causes the
    // refusal. A longer number such as 3.0.1 is not accepted as a form of 3.0.
    QTest::newRow("version 2.0") << document(qabItem, homePage, "2.0") << "version '2.0' is not supported";
    QTest::newRow("version 3.0.1") << document(qabItem, homePage, "3.0.1") << "version '3.0.1' is not supported";
    QTest::newRow("no version")
        << QByteArray("<RibbonStorage type=\"storage\"><QuickAccessBar/><RibbonBar/></RibbonStorage>")
        << "lacks the attribute 'version'";
    // The two sections are expected in a fixed order, so a document that starts with the ribbon
    // bar is refused even though its root and version are right.
    QTest::newRow("no quick access bar") << QByteArray("<RibbonStorage version=\"3.0\"><RibbonBar/></RibbonStorage>")
                                         << "'RibbonBar' where 'QuickAccessBar' belongs";
    QTest::newRow("no ribbon bar") << QByteArray("<RibbonStorage version=\"3.0\"><QuickAccessBar/></RibbonStorage>")
                                   << "'RibbonBar' is missing";
    QTest::newRow("page without title") << document(qabItem, "<RibbonPage nameId=\"_Home\" visible=\"true\"/>")
                                        << "lacks the attribute 'title'";
    // On the quick access bar a missing id refuses the whole document, while an empty id stands
    // for a separator.
    QTest::newRow("command without id")
        << document("<QuickAccessBarItem title=\"q\"><RibbonAction/></QuickAccessBarItem>", homePage)
        << "lacks the attribute 'nameId'";
    QTest::newRow("group inside a custom group")
        << document(qabItem, "<RibbonPage nameId=\"T\" title=\"T\" visible=\"true\" type=\"CustomPage\">"
                             "<RibbonGroup nameId=\"G\" title=\"G\" type=\"CustomGroup\">"
                             "<RibbonGroup nameId=\"G\" title=\"G\" type=\"CustomGroup\"/></RibbonGroup></RibbonPage>")
        << "'RibbonGroup' where 'RibbonAction' belongs";
    QTest::newRow("page inside a page")
        << document(qabItem, "<RibbonPage nameId=\"_Home\" title=\"H\" visible=\"true\">" + homePage + "</RibbonPage>")
        << "'RibbonPage' where 'RibbonGroup' belongs";
    // All 5000 entries name the same page, so the limit of 1024 counts the entries read and not
    // the distinct pages found.
    QTest::newRow("huge page count")
        << document(qabItem, repeated("<RibbonPage nameId=\"Insert\" title=\"I\" visible=\"true\"/>", 5000))
        << "more than 1024 pages";
    // Entries with an empty id count towards the limit of 4096 as well, so separators cannot be
    // used to get past it.
    QTest::newRow("huge command count")
        << document("<QuickAccessBarItem title=\"q\">" + repeated("<RibbonAction nameId=\"\"/>", 5000)
                        + "</QuickAccessBarItem>",
                    homePage)
        << "more than 4096 commands";
    // The title is 1048576 characters long against a limit of 4096.
    QTest::newRow("megabyte title")
        << document(qabItem,
                    "<RibbonPage nameId=\"_Home\" title=\"" + QByteArray(1 << 20, 'x') + "\" visible=\"true\"/>")
        << "'title' is longer than 4096";
    // Keeps under the other limits on purpose: each id has 4000 characters, below 4096, and there
    // are 2100 commands, also below 4096. Together the ids make 8400000 characters, which is over
    // the total of 8388608.
    QTest::newRow("texts too long in all")
        << document("<QuickAccessBarItem title=\"q\">"
                        + repeated("<RibbonAction nameId=\"" + QByteArray(4000, 'z') + "\"/>", 2100)
                        + "</QuickAccessBarItem>",
                    homePage)
        << "longer than 8388608 characters in all";
    QTest::newRow("megabyte id")
        << document("<QuickAccessBarItem title=\"q\"><RibbonAction nameId=\"" + QByteArray(1 << 20, 'y')
                        + "\"/></QuickAccessBarItem>",
                    homePage)
        << "'nameId' is longer than 4096";
    // Skipped elements still count for depth, so content the loader does not use cannot nest
    // without bound.
    QTest::newRow("deep nesting in skipped content")
        << document(qabItem, skippedGroupStart
                                 + repeated("<x>", 200) + repeated("</x>", 200) + "</RibbonGroup></RibbonPage>")
        << "nested too deeply";
    // The elements are not nested, so only the token count can stop them. Each empty element gives
    // a start and an end token, which makes 2200000 tokens.
    QTest::newRow("endless skipped content")
        << document(qabItem, skippedGroupStart
                                 + repeated("<x/>", 1100000) + "</RibbonGroup></RibbonPage>")
        << "too many tokens";
    // The addition binds tighter than the stream operator, so the second root element becomes part
    // of the data column.
    QTest::newRow("content after the root") << document(qabItem, homePage) + "<RibbonStorage version=\"3.0\"/>" << "";
    // The expected reason shows that the declaration itself is refused, so the result does not
    // depend on how the entities in the page's attributes would expand.
    QTest::newRow("entity expansion")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]>"
                      "<RibbonStorage version=\"3.0\"><QuickAccessBar/><RibbonBar>"
                      "<RibbonPage nameId=\"&b;\" title=\"&b;\" visible=\"true\"/></RibbonBar></RibbonStorage>")
        << "document type declaration";
    // The bytes FF and FE cannot occur in UTF-8, although the document declares that encoding.
    QTest::newRow("not utf-8") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><RibbonStorage version=\"3.0\">"
                                             "<QuickAccessBar/><RibbonBar><RibbonPage nameId=\"\xff\xfe\" title=\"x\" "
                                             "visible=\"true\"/></RibbonBar></RibbonStorage>")
                               << "";
}

void tst_RibbonStorage::refused()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, reason);

    CustomizeFixture f;
    // The ribbon is customized first, so a load that reset or changed anything before failing
    // would show up in the comparisons at the end.
    customize(f);
    QPointer<RibbonPage> custom = f.bar->page(1);
    const QList<RibbonPage *> pages = f.bar->pages();

    // Announces exactly one warning, and the test also fails if it does not come. The same reason
    // is then checked in lastStateError(), so log and API have to agree.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Ribbon customization not loaded: .*(" + reason + ")"));
    QVERIFY(!loadXml(f.manager, data));
    QVERIFY2(QRegularExpression(reason).match(f.manager->lastStateError()).hasMatch(),
             qPrintable(f.manager->lastStateError()));
    // The binary form of a well-formed document is refused alike.
    QByteArray binary;
    // Rows that are not well-formed XML cannot be converted and are tested as text only. For the
    // rest a second warning has to be announced, because each ignoreMessage() call covers one
    // message.
    if (toFastInfoset(data, &binary)) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Ribbon customization not loaded: .*(" + reason + ")"));
        QVERIFY(!loadFastInfoset(f.manager, binary));
    }
    // The ribbon is exactly as it was, and the manager still edits it.
    QCOMPARE(f.layout(), customizedLayout);
    QCOMPARE(f.quickAccess(), customizedQuickAccess);
    // Compares the page pointers, so rebuilding an equal-looking set of pages would not pass.
    QCOMPARE(f.bar->pages(), pages);
    QVERIFY(custom);
    QCOMPARE(f.manager->pages(), pages);
    QVERIFY(!f.manager->isModified());
}

// These documents load in spite of entries that cannot be used. The columns give the warnings
// expected, once each, and the ribbon that the remaining entries produce. Pages and groups that a
// document does not list are absent from the result.
void tst_RibbonStorage::skipped_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QStringList>("layout");
    QTest::addColumn<QStringList>("quickAccess");

    const QByteArray insert = "<RibbonPage nameId=\"Insert\" title=\"Insert\" visible=\"true\">"
                              "<RibbonGroup nameId=\"Tables\" title=\"Tables\"/></RibbonPage>";
    const QStringList saveOnly { "&Save" };
    QTest::newRow("unknown page")
        << document(qabItem, homePage + "<RibbonPage nameId=\"Nope\" title=\"Nope\" visible=\"true\"/>" + insert)
        << QStringList { "no page has the id 'Nope'" } << QStringList { "&Home: Clipboard", "Insert: Tables" } << saveOnly;
    // The first entry wins: Home keeps its place before Insert, and the repeated entry is dropped
    // with a warning.
    QTest::newRow("page twice") << document(qabItem, homePage + insert + homePage)
                                << QStringList { "the page '_Home' is listed twice" }
                                << QStringList { "&Home: Clipboard", "Insert: Tables" } << saveOnly;
    // The id of this page is "_Home", so "&Home" matches only its title. The entry still renames
    // and hides the page, and since it lists no groups, nothing follows the colon.
    QTest::newRow("page found by title")
        << document(qabItem, "<RibbonPage nameId=\"&amp;Home\" title=\"Start\" visible=\"false\"/>")
        << QStringList {} << QStringList { "Start (hidden): " } << saveOnly;
    // An entry with an empty id is dropped without a warning, together with its unknown child
    // element, and reading goes on with the next page.
    QTest::newRow("page without id")
        << document(qabItem, "<RibbonPage nameId=\"\" title=\"x\" visible=\"true\"><Anything/></RibbonPage>" + insert)
        << QStringList {} << QStringList { "Insert: Tables" } << saveOnly;
    // The value "1" counts as true for visibility. The entries that are found also take their
    // stored titles, which gives "H: F".
    QTest::newRow("unknown group") << document(qabItem, "<RibbonPage nameId=\"_Home\" title=\"H\" visible=\"1\">"
                                                        "<RibbonGroup nameId=\"Nope\" title=\"x\"/>"
                                                        "<RibbonGroup nameId=\"Font\" title=\"F\"/></RibbonPage>")
                                   << QStringList { "no group has the id 'Nope'" } << QStringList { "H: F" } << saveOnly;
    // A group can be in one place only, so Clipboard stays in the first page that lists it and
    // Insert gets just Tables.
    QTest::newRow("group in two pages")
        << document(qabItem, homePage + "<RibbonPage nameId=\"Insert\" title=\"Insert\" visible=\"true\">"
                                        "<RibbonGroup nameId=\"Clipboard\" title=\"Clipboard\"/>"
                                        "<RibbonGroup nameId=\"Tables\" title=\"Tables\"/></RibbonPage>")
        << QStringList { "the group 'Clipboard' is listed twice" }
        << QStringList { "&Home: Clipboard", "Insert: Tables" } << saveOnly;
    // A built-in group follows the document to another page: Show leaves View for Insert, and
    // Tables, which is not listed, is taken off.
    QTest::newRow("moved group") << document(qabItem, "<RibbonPage nameId=\"Insert\" title=\"Insert\" visible=\"true\">"
                                                      "<RibbonGroup nameId=\"Show\" title=\"Show\"/></RibbonPage>")
                                 << QStringList {} << QStringList { "Insert: Show" } << saveOnly;
    // Of the five entries two remain. The unknown id and the repeated one each give a warning,
    // while the entry without an id is dropped silently, unlike on the quick access bar, where it
    // refuses the document.
    QTest::newRow("custom group commands")
        << document(qabItem, "<RibbonPage nameId=\"x\" title=\"T\" visible=\"true\" type=\"CustomPage\">"
                             "<RibbonGroup nameId=\"g\" title=\"G\" type=\"CustomGroup\">"
                             "<RibbonAction nameId=\"Cu_t\"/><RibbonAction nameId=\"Nope\"/><RibbonAction/>"
                             "<RibbonAction nameId=\"Cu_t\"/><RibbonAction nameId=\"Ruler\"/></RibbonGroup></RibbonPage>")
        << QStringList { "no command has the id 'Nope'", "the command 'Cu_t' is listed twice" }
        << QStringList { "T*: G [Cu&t|Ruler]" } << saveOnly;
    // The empty id becomes a separator. "TRUE" in capitals is not read as true, so Undo is hidden,
    // while actionSave has no visible attribute and is shown. The second Undo is dropped and does
    // not change the first.
    QTest::newRow("quick access bar entries")
        << document("<QuickAccessBarItem title=\"zvl_Ribbon_Quick_Access_Bar\"><RibbonAction nameId=\"Nope\"/>"
                    "<RibbonAction nameId=\"\"/><RibbonAction nameId=\"Undo\" visible=\"TRUE\"/>"
                    "<RibbonAction nameId=\"actionSave\"/><RibbonAction nameId=\"Undo\"/></QuickAccessBarItem>",
                    insert)
        << QStringList { "no command has the id 'Nope'", "the command 'Undo' is listed twice" }
        << QStringList { "Insert: Tables" } << QStringList { "-", "(Undo)", "&Save" };
    // With no matching tool bar the commands listed for it are ignored, so the quick access bar
    // keeps its defaults. The two warnings come from looking by name and then by window title.
    QTest::newRow("unknown tool bar")
        << document("<QuickAccessBarItem title=\"Elsewhere\"><RibbonAction nameId=\"Undo\"/></QuickAccessBarItem>", insert)
        << QStringList { "cannot find a QToolBar named 'Elsewhere'", "cannot find a QToolBar with matching 'windowTitle'" }
        << QStringList { "Insert: Tables" } << QStringList { "&Save", "-", "Undo" };
    // Warnings for dropped entries are limited to 20. Of the 1000 unknown pages the first 20 are
    // named and one closing line accounts for the other 980, so a large bad document cannot flood
    // the log.
    QStringList flood;
    for (int i = 0; i < 20; ++i)
        flood << "no page has the id 'Nope'";
    QTest::newRow("many unknown pages")
        << document(qabItem, repeated("<RibbonPage nameId=\"Nope\" title=\"x\" visible=\"true\"/>", 1000) + insert)
        << (flood << "980 more entries were left out") << QStringList { "Insert: Tables" } << saveOnly;
    QTest::newRow("no pages") << document(qabItem, QByteArray()) << QStringList {} << QStringList {} << saveOnly;
    // Comments, another type value and an unknown element after the ribbon bar are accepted
    // without a warning, so documents with such additions still load.
    QTest::newRow("later additions")
        << QByteArray("<RibbonStorage version=\"3.0\" type=\"other\"><!-- c --><QuickAccessBar>" + qabItem
                      + "</QuickAccessBar><RibbonBar>" + insert + "</RibbonBar><Future a=\"1\"><Deeper/></Future>"
                      "</RibbonStorage><!-- trailing comment -->")
        << QStringList {} << QStringList { "Insert: Tables" } << saveOnly;
}

void tst_RibbonStorage::skipped()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, warnings);
    QFETCH(QStringList, layout);
    QFETCH(QStringList, quickAccess);

    QByteArray binary;
    // Every row here has to be well formed, since the binary form is tested as well. A typing
    // mistake in a row is caught at this line.
    QVERIFY(toFastInfoset(data, &binary));
    for (bool fastInfoset : { false, true }) {
        // A new fixture for each format, so the second load does not start from the result of the
        // first.
        CustomizeFixture f;
        for (const QString &warning : warnings)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
        QVERIFY(fastInfoset ? loadFastInfoset(f.manager, binary) : loadXml(f.manager, data));
        QCOMPARE(f.layout(), layout);
        QCOMPARE(f.quickAccess(), quickAccess);
        // Pages left out of the document are taken off the bar, not destroyed.
        QVERIFY(f.insert && f.home && f.view);
    }
}

// Feeds damaged documents to one ribbon over and over, so any state left behind by a refused load
// would build up and show in the comparisons at the end.
void tst_RibbonStorage::truncatedAnywhere()
{
    CustomizeFixture a;
    customize(a);
    const QByteArray xml = saveXml(a.manager);
    const QByteArray fastInfoset = saveFastInfoset(a.manager);
    // Cuts are made only before the end of the closing root tag. Whatever follows it is not
    // needed, so a cut there would leave a complete document that rightly loads.
    const qsizetype xmlEnd = xml.lastIndexOf("</RibbonStorage>") + qsizetype(strlen("</RibbonStorage>"));

    CustomizeFixture f;
    const QStringList layout = f.layout();
    // Thousands of loads warn in ways that are not worth predicting, and init() would turn each
    // warning into a failure. The capture replaces the framework's handler until the function
    // ends, so the final loads are covered by it as well.
    WarningCapture capture;
    for (qsizetype size = 0; size < xmlEnd; ++size) {
        if (loadXml(f.manager, xml.left(size)))
            QFAIL(qPrintable(QStringLiteral("XML cut after %1 bytes loaded").arg(size)));
    }
    // Every byte of the text changed in turn: loaded or not, nothing breaks.
    static const char replacements[] = { '<', '"', '/', '\xff', '&', ' ' };
    for (qsizetype at = 0; at < xml.size(); ++at) {
        QByteArray changed = xml;
        // Cycles through the six characters by position, so byte 7 gets the entry at index 1, a
        // double quote. They are markup characters, a space and a byte that is not valid UTF-8.
        changed[at] = replacements[at % sizeof replacements];
        // The result is ignored on purpose, because some changes, such as one inside a title,
        // still leave a document that loads.
        loadXml(f.manager, changed);
    }
    for (qsizetype size = 0; size < fastInfoset.size(); ++size) {
        if (loadFastInfoset(f.manager, fastInfoset.left(size)))
            QFAIL(qPrintable(QStringLiteral("Fast Infoset cut after %1 bytes loaded").arg(size)));
        // And every byte of the binary form.
        QByteArray changed = fastInfoset;
        // The mask has bits set, so the new byte differs from the old one at every position.
        changed[size] = char(changed[size] ^ 0x5a);
        loadFastInfoset(f.manager, changed);
        f.manager->clear();
    }
    // Drops the collected messages, which are of no interest here.
    capture.take();
    // The ribbon survived every refusal; the whole documents still load.
    QVERIFY(loadXml(f.manager, xml));
    QCOMPARE(f.layout(), customizedLayout);
    // The temporary fixture lives until the end of the full expression, long enough for its
    // default document to be saved. Loading that brings back the layout noted before the loops.
    QVERIFY(loadXml(f.manager, saveXml(CustomizeFixture().manager)));
    QCOMPARE(f.layout(), layout);
    QVERIFY(loadFastInfoset(f.manager, fastInfoset));
    QCOMPARE(f.layout(), customizedLayout);
}

// Every failure has to return false and leave a text in lastStateError(). The device cases also
// write a warning.
void tst_RibbonStorage::failedSaveIsReported()
{
    CustomizeFixture f;
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not open for writing"));
    QVERIFY(!f.manager->saveStateToDevice(&readOnly));
    QCOMPARE(f.manager->lastStateError(), QStringLiteral("The device is not open for writing"));
    // A writer constructed without a device to write to. No warning is announced for this case, so
    // init() would fail the test if one came.
    XmlStreamWriter nowhere;
    QVERIFY(!f.manager->saveStateToXML(&nowhere));
    QVERIFY(!f.manager->lastStateError().isEmpty());
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    QVERIFY(f.manager->saveStateToDevice(&out));
    // A successful save clears the error left by the failed one, so the text belongs to the latest
    // call.
    QCOMPARE(f.manager->lastStateError(), QString());
    QBuffer writeOnly;
    writeOnly.open(QIODevice::WriteOnly);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not open for reading"));
    QVERIFY(!f.manager->loadStateFromDevice(&writeOnly));
    QCOMPARE(f.manager->lastStateError(), QStringLiteral("The device is not open for reading"));
}

void tst_RibbonStorage::unregisteredObjectsWrittenByTitle()
{
    // Pages, groups and commands the host adds after the manager named
    // everything are written under their titles, each with a warning.
    CustomizeFixture f;
    // Added straight to the bar and not through the manager, so the page has no id when it is
    // saved.
    RibbonPage *late = f.bar->addPage(QStringLiteral("Late Page"));
    late->addGroup(QStringLiteral("Late Group"));
    auto *print = new QAction(QStringLiteral("Print"), f.bar.get());
    f.bar->quickAccessBar()->addAction(print);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("'pageId' not set for RibbonPage .* 'Late Page'"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("'objectName' not set for RibbonGroup .* 'Late Group'"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("'objectName' not set for QAction .* 'Print'"));
    const QByteArray saved = saveXml(f.manager);
    // With no id to write, the title appears in both attributes.
    QVERIFY(saved.contains("<RibbonPage nameId=\"Late Page\" title=\"Late Page\" visible=\"true\">"));
    QVERIFY(saved.contains("<RibbonGroup nameId=\"Late Group\" title=\"Late Group\"/>"));
    QVERIFY(saved.contains("<RibbonAction nameId=\"Print\" visible=\"true\"/>"));

    // A bar built alike but in another order, then loaded: the late
    // objects are found by their titles.
    CustomizeFixture g;
    RibbonPage *again = g.bar->addPage(QStringLiteral("Late Page"));
    RibbonGroup *lateGroup = again->addGroup(QStringLiteral("Late Group"));
    // Puts the late page first, and Print is inserted before Save below. The document has both of
    // them last, so the comparisons show that loading restores the order as well as finding the
    // objects.
    g.bar->movePage(3, 0);
    auto *printAgain = new QAction(QStringLiteral("Print"), g.bar.get());
    g.bar->quickAccessBar()->insertAction(g.save, printAgain);
    QVERIFY(loadXml(g.manager, saved));
    QCOMPARE(g.pageTitles(), (QStringList { "&Home", "Insert", "View", "Late Page" }));
    // The page must hold the very group created above, so a second group with the same title would
    // fail here.
    QCOMPARE(again->groups(), QList<RibbonGroup *> { lateGroup });
    QCOMPARE(g.quickAccess(), (QStringList { "&Save", "-", "Undo", "Print" }));
}

// Covers changes made on the bar itself. Saving has to read what the bar shows at that moment, not
// only what was edited through the manager.
void tst_RibbonStorage::hiddenByUserSurvives()
{
    // The user hides and shows commands through the bar's own menu; the
    // stored document says what the bar shows, and a fresh bar loading it
    // shows the same, with its menu checked alike.
    CustomizeFixture a;
    QMenu *menu = RibbonQuickAccessBarPrivate::get(a.bar->quickAccessBar())->m_customization->customizeMenu();
    // The menu is never opened here, so the signals that opening and closing would send are
    // emitted by hand, in that order, around the trigger.
    Q_EMIT menu->aboutToShow();
    for (QAction *entry : menu->actions()) {
        if (entry->text() == QLatin1String("&Save"))
            entry->trigger();
    }
    Q_EMIT menu->aboutToHide();
    // Hiding leaves the command in its place on the bar, so its position is kept when the document
    // is saved.
    QCOMPARE(a.quickAccess(), (QStringList { "(&Save)", "-", "Undo" }));
    const QByteArray saved = saveXml(a.manager);
    QVERIFY(saved.contains("<RibbonAction nameId=\"actionSave\" visible=\"false\"/>"));
    QVERIFY(saved.contains("<RibbonAction nameId=\"Undo\" visible=\"true\"/>"));

    CustomizeFixture b;
    QVERIFY(loadXml(b.manager, saved));
    QCOMPARE(b.quickAccess(), (QStringList { "(&Save)", "-", "Undo" }));
    QCOMPARE(b.customizeMenu(), (QStringList { "&Save-", "Undo+" }));
    QVERIFY(b.customizeButtonLast());
    QVERIFY(!b.bar->quickAccessBar()->isActionVisible(b.save));
    // Saved again unchanged, the document is the same.
    QCOMPARE(saveXml(b.manager), saved);

    // Shown again in the fresh bar and stored, it comes back in the first
    // bar, which had hidden it: nothing remembers the old state.
    b.bar->quickAccessBar()->setActionVisible(b.save, true);
    QVERIFY(loadXml(a.manager, saveXml(b.manager)));
    QCOMPARE(a.quickAccess(), defaultQuickAccess);
    QCOMPARE(a.customizeMenu(), (QStringList { "&Save+", "Undo+" }));
    QVERIFY(a.customizeButtonLast());
}

// Every group with its state: "Page: Group (hidden) [commands]".
static QStringList groupsOf(const CustomizeFixture &f)
{
    QStringList result;
    for (RibbonPage *page : f.bar->pages()) {
        for (RibbonGroup *group : page->groups()) {
            QStringList commands;
            for (QAction *action : group->actions())
                commands << action->text();
            result << page->title() + ": " + group->title() + (group->isHidden() ? " (hidden)" : "") + " ["
                    + commands.join('|') + ']';
        }
    }
    return result;
}

// A ribbon as a host builds it that puts some groups in no category: their
// commands are known to the manager only through the bar.
struct UncategorisedFixture : CustomizeFixture
{
    RibbonGroup *sorting = nullptr;
    QAction *sortUp = nullptr;
    QAction *sortDown = nullptr;
    UncategorisedFixture()
        : CustomizeFixture(false)
    {
        sorting = view->addGroup(QStringLiteral("Sorting"));
        // This command gets no object name, so its id comes from its text with the space and the
        // ampersand turned into underscores: "Sort &Up" becomes "Sort__Up". The other command
        // keeps the name set on it, which covers both cases.
        sortUp = command(sorting, "Sort &Up");
        sortDown = command(sorting, "Sort Down");
        sortDown->setObjectName(QStringLiteral("actionSortDown"));
        // Has to come last, so that the added group and its commands are part of the recorded
        // defaults and have their ids before any test edits them.
        manager->setDefaultState();
    }
};

using Edit = std::function<void(UncategorisedFixture &)>;
// Lets the function type be used as a test data column. It has to stand before the first use in
// acceptedEditsSurvive_data().
Q_DECLARE_METATYPE(Edit)

void tst_RibbonStorage::acceptedEditsSurvive_data()
{
    // Each row is an edit to run on a fresh fixture, the groups expected afterwards and a piece of
    // the saved text that must be present.
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QByteArray>("written");

    // The visible attribute is written for a group when it is hidden. The shown groups elsewhere
    // in these tests are written without it.
    QTest::newRow("host group hidden")
        << Edit([](UncategorisedFixture &f) { f.manager->setGroupVisible(f.font, false); })
        << QStringList { "&Home: Clipboard [Cu&t|&Copy|&Paste]", "&Home: Font (hidden) [Bold|Italic]",
                         "Insert: Tables [Table]", "View: Show [Ruler]", "View: Sorting [Sort &Up|Sort Down]" }
        << QByteArray("<RibbonGroup nameId=\"Font\" title=\"Font\" visible=\"false\"/>");
    // A hidden custom group has to keep its commands in the document, because nothing else could
    // restore them. Without an index the new group goes to the end of the page, after Tables.
    QTest::newRow("custom group hidden")
        << Edit([](UncategorisedFixture &f) {
               RibbonGroup *mine = f.manager->createGroup(f.insert, QStringLiteral("Mine"));
               f.manager->insertAction(mine, f.bold, 0);
               f.manager->setGroupVisible(mine, false);
           })
        << QStringList { "&Home: Clipboard [Cu&t|&Copy|&Paste]", "&Home: Font [Bold|Italic]",
                         "Insert: Tables [Table]", "Insert: Mine (hidden) [Bold]", "View: Show [Ruler]",
                         "View: Sorting [Sort &Up|Sort Down]" }
        << QByteArray("type=\"CustomGroup\" visible=\"false\"><RibbonAction nameId=\"Bold\"/>");
    QTest::newRow("commands of an uncategorised group put in a custom group")
        << Edit([](UncategorisedFixture &f) {
               RibbonGroup *mine = f.manager->createGroup(f.home, QStringLiteral("Mine"), 0);
               f.manager->insertAction(mine, f.sortDown, 0);
               // Both commands are inserted at index 0, so the later one ends up first, which
               // gives Sort Up before Sort Down. The Sorting group keeps its own entries: a custom
               // group shares commands and does not take them away.
               f.manager->insertAction(mine, f.sortUp, 0);
           })
        << QStringList { "&Home: Mine [Sort &Up|Sort Down]", "&Home: Clipboard [Cu&t|&Copy|&Paste]",
                         "&Home: Font [Bold|Italic]", "Insert: Tables [Table]", "View: Show [Ruler]",
                         "View: Sorting [Sort &Up|Sort Down]" }
        << QByteArray("<RibbonAction nameId=\"Sort__Up\"/><RibbonAction nameId=\"actionSortDown\"/>");
    QTest::newRow("uncategorised group copied")
        << Edit([](UncategorisedFixture &f) {
               // Appends the whole list in one call, in contrast to the single inserts of the row
               // above, and has to write the same two entries.
               RibbonGroup *copy = f.manager->createGroup(f.insert, QStringLiteral("Sort"));
               f.manager->appendActions(copy, f.sorting->actions());
           })
        << QStringList { "&Home: Clipboard [Cu&t|&Copy|&Paste]", "&Home: Font [Bold|Italic]",
                         "Insert: Tables [Table]", "Insert: Sort [Sort &Up|Sort Down]", "View: Show [Ruler]",
                         "View: Sorting [Sort &Up|Sort Down]" }
        << QByteArray("<RibbonAction nameId=\"Sort__Up\"/><RibbonAction nameId=\"actionSortDown\"/>");
}

// What the manager accepted and applied is what a fresh ribbon, built alike,
// shows after loading the saved document; and saved again it reads the same.
void tst_RibbonStorage::acceptedEditsSurvive()
{
    QFETCH(Edit, edit);
    QFETCH(QStringList, expected);
    QFETCH(QByteArray, written);
    UncategorisedFixture a;
    edit(a);
    a.manager->apply();
    QCOMPARE(groupsOf(a), expected);
    // Saved without formatting, since the expected pieces can span several elements and
    // indentation between them would break the match.
    const QByteArray saved = saveXml(a.manager, false);
    QVERIFY2(saved.contains(written), saved.constData());

    UncategorisedFixture b;
    QVERIFY(loadXml(b.manager, saved));
    QCOMPARE(groupsOf(b), expected);
    // Saving again has to give the same bytes, which also catches differences that the list of
    // groups does not show, such as ids or the quick access bar.
    QCOMPARE(saveXml(b.manager, false), saved);
    // The manager's own view of the loaded ribbon agrees.
    for (RibbonPage *page : b.bar->pages()) {
        // Compares the manager's record with the bar for each group, because a load that updated
        // only one of them would go wrong at the next edit.
        for (RibbonGroup *group : page->groups())
            QCOMPARE(b.manager->isGroupVisible(group), !group->isHidden());
    }
}

// The all-commands category lists the commands of every group, also of the
// groups the host sorted into no category, and nothing twice.
void tst_RibbonStorage::allCommandsListed()
{
    UncategorisedFixture f;
    f.manager->addAllActionsCategory(QStringLiteral("Every Command"));
    const QList<QAction *> all = f.manager->actionsByCategory(QStringLiteral("Every Command"));
    QList<QAction *> expected { f.cut,  f.copy,  f.paste, f.bold,   f.italic, f.table,
                                f.ruler, f.sortUp, f.sortDown, f.save, f.open,   f.undo };
    // Equal size together with every expected command being present rules out duplicates, since
    // the expected commands are all different. The order is left open. Save, Open and Undo are in
    // the list too, although groupsOf() shows them in no group.
    QCOMPARE(all.size(), expected.size());
    for (QAction *action : expected)
        QVERIFY2(all.contains(action), qPrintable(action->text()));
}

// Supplies main() with an application object, which the ribbon widgets need. The generated moc
// file is included after it because the test class is declared in this source file and not in a
// header.
QTEST_MAIN(tst_RibbonStorage)
#include "tst_ribbonstorage.moc"
