// SPDX-License-Identifier: MIT
#include <styleconfig.h>
#include <widgetpixmapcache_p.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QPainter>
#include <QtGui/QPixmapCache>
#include <QtGui/QScreen>
#include <QtCore/qloggingcategory.h>
#include <QtTest/qtest.h>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

// Widgets named like the suite's classes: the suite keeps its classes in the
// global namespace, while the files name them "Zarvel::" + class name.
class RibbonGallery : public QWidget
{
    Q_OBJECT
};

// Gives the chain tests a second level. Most fixtures configure only the base class, so an answer
// for this one shows whether a lookup walks the meta-object chain (palettes and attributes of a
// widget) or takes the name alone (metrics).
class RibbonGalleryPopup : public RibbonGallery
{
    Q_OBJECT
};

// A sibling of the gallery classes, not derived from them. It shows that a palette configured for
// the gallery does not leak to other widgets and that an entry for QWidget reaches any widget
// whose own class has none.
class DockTitleBar : public QWidget
{
    Q_OBJECT
};

namespace
{
// Text form of a brush's colour, alpha included, so that "transparent" (#00000000) and opaque
// black (#ff000000) stay different in the expected lines.
QString colorText(const QBrush &brush)
{
    // The validity test comes first because an invalid QColor still yields a name, the one of
    // opaque black. Without it a colour that could not be parsed would look like a configured
    // black.
    return brush.color().isValid() ? brush.color().name(QColor::HexArgb) : QStringLiteral("invalid");
}

// QPalette::Normal has the same value as QPalette::Active, so it cannot have a case of its own and
// prints as "Active".
QString groupName(QPalette::ColorGroup group)
{
    switch (group) {
    case QPalette::Active: return QStringLiteral("Active");
    case QPalette::Disabled: return QStringLiteral("Disabled");
    case QPalette::Inactive: return QStringLiteral("Inactive");
    case QPalette::All: return QStringLiteral("All");
    // QPalette::Current lands here and prints as its number. The "group names" row relies on that:
    // its line starts with "palette global 4".
    default: return QString::number(int(group));
    }
}

// Writes one line per group and role, with the role as its enum number: Window is 10, Text is 6,
// Base is 9. The prefix tells apart the global, widget and sub-control tables that share this
// function.
void dumpPalette(const QString &prefix, const StyleConfig::PaletteTable &table, QStringList &lines)
{
    for (auto g = table.constBegin(); g != table.constEnd(); ++g) {
        // A group whose colours were all dropped is still present in the table. It gets a line of
        // its own, since the loop below would print nothing and the group would look as if it had
        // never been read.
        if (g->isEmpty())
            lines << prefix + QLatin1Char(' ') + groupName(g.key()) + QStringLiteral(" empty");
        for (auto r = g->constBegin(); r != g->constEnd(); ++r)
            lines << prefix + QLatin1Char(' ') + groupName(g.key()) + QLatin1Char(' ') + QString::number(int(r.key()))
                    + QLatin1Char(' ') + colorText(r.value());
    }
}

// The suffix records whether a metric grows with the screen's DPI or keeps its value, so a fixture
// checks the scalableDpi attribute together with the number.
void dumpMetrics(const QString &prefix, const QHash<QString, StyleConfig::PixelMetricData> &metrics, QStringList &lines)
{
    for (auto it = metrics.constBegin(); it != metrics.constEnd(); ++it)
        lines << prefix + QLatin1Char(' ') + it.key() + QLatin1Char('=') + QString::number(it->value)
                + (it->scalableDpi ? QStringLiteral(" dpi") : QStringLiteral(" fixed"));
}

// Every table of a configuration as sorted lines, so that a fixture's whole
// outcome is compared, not only the entries it was written for.
QStringList dump(const StyleConfig &config)
{
    // Tables are walked in whatever order their containers give, QHash among them, which has no
    // stable order. The lines are therefore only collected here and sorted at the end. A new table
    // in StyleConfig needs a loop here too, or the reader tests will not notice what lands in it.
    QStringList lines;
    dumpPalette(QStringLiteral("palette global"), config.globalPalette, lines);
    for (auto it = config.colorStates.constBegin(); it != config.colorStates.constEnd(); ++it)
        lines << QStringLiteral("state %1 %2").arg(it.key()).arg(colorText(it.value()));
    for (auto it = config.standardPixmaps.constBegin(); it != config.standardPixmaps.constEnd(); ++it)
        lines << QStringLiteral("std %1 %2").arg(it.key(), it->join(QLatin1Char(',')));
    for (auto it = config.globalStyleHints.constBegin(); it != config.globalStyleHints.constEnd(); ++it)
        lines << QStringLiteral("hint global %1=%2").arg(it.key()).arg(it.value());
    dumpMetrics(QStringLiteral("metric global"), config.globalPixelMetrics, lines);
    for (auto c = config.widgetPixmaps.constBegin(); c != config.widgetPixmaps.constEnd(); ++c) {
        for (auto it = c->constBegin(); it != c->constEnd(); ++it)
            lines << QStringLiteral("pixmap %1 %2 %3").arg(c.key(), it.key(), it->join(QLatin1Char(',')));
    }
    for (auto c = config.widgetStyleHints.constBegin(); c != config.widgetStyleHints.constEnd(); ++c) {
        for (auto it = c->constBegin(); it != c->constEnd(); ++it)
            lines << QStringLiteral("hint %1 %2=%3").arg(c.key(), it.key()).arg(it.value());
    }
    for (auto c = config.widgetPixelMetrics.constBegin(); c != config.widgetPixelMetrics.constEnd(); ++c)
        dumpMetrics(QStringLiteral("metric ") + c.key(), c.value(), lines);
    for (auto it = config.widgets.constBegin(); it != config.widgets.constEnd(); ++it) {
        // hover and autoFillBackground are three-valued: 1 for true, 0 for any other text written
        // in the file, -1 when the attribute is absent. The -1 is what later lets a widget keep
        // its own setting.
        lines << QStringLiteral("widget %1 hover=%2 fill=%3").arg(it.key()).arg(it->hover).arg(it->autoFillBackground);
        dumpPalette(QStringLiteral("palette ") + it.key(), it->palette, lines);
        for (auto s = it->subControls.constBegin(); s != it->subControls.constEnd(); ++s)
            dumpPalette(QStringLiteral("sub %1 %2").arg(it.key(), s.key()), s.value(), lines);
    }
    // The order is plain string order, so digits come before capitals and capitals before small
    // letters. Expected lists are either sorted the same way by the test or written in this order
    // already.
    lines.sort();
    return lines;
}

// Wraps a fixture's elements in the root element and version that the loader asks for. The rows
// about a wrong root or version build their text without it.
QString document(const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE STYLE>\n<STYLE version=\"1.0\">\n%1\n</STYLE>\n")
        .arg(body);
}

} // namespace

// Qt Test calls the private slots: initTestCase once, init before each test function and each data
// row, and a slot ending in _data to fill the table of the slot it is named after. Most tests
// write an XML fixture with loadDocument, add images with writeImage where needed, and then query
// the configuration. The folder, counter and last prefix are shared by all tests, so a test must
// use the prefix of its own latest load.
class tst_StyleConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void reader_data();
    void reader();
    void failedLoadLeavesNothing_data();
    void failedLoadLeavesNothing();
    void fileChoiceByTheme();
    void loadEmptiesPixmapCache();
    void warningsUseTheLibraryCategory();

    void lookups_data();
    void lookups();
    void widgetPaletteFollowsClassChain();
    void widgetAttributes();
    void paletteListIsKeyedByClassName();
    void defaultFileReachesSuiteClasses();
    void dpiScaledLookups_data();
    void dpiScaledLookups();

    void widgetPixmapFrames();
    void widgetPixmapCacheKeepsVariantsApart_data();
    void widgetPixmapCacheKeepsVariantsApart();
    void widgetPixmapColorKey();
    void widgetPixmapFailures();
    void widgetPixmapPerConfiguration();

private:
    // Writes `xml` as the theme's file in a fresh folder and loads it.
    bool loadDocument(StyleConfig &config, const QString &xml, const QString &theme);
    // Saves an image beside the configuration written last, so it must follow the loadDocument
    // call whose fixture names the file. Returns the path, or an empty string when saving fails.
    QString writeImage(const QString &name, const QImage &image);

    // Holds every fixture folder; QTemporaryDir removes it with its content when the test object
    // is destroyed.
    QTemporaryDir m_dir;
    // Numbers the fixture folders. It is raised before use, so the first load goes to "f1" and no
    // two loads share a folder or find each other's files.
    int m_fileCount = 0;
    // Folder of the latest loadDocument call, ending in a slash. Expected paths and writeImage
    // depend on it; a second load in the same test moves it on.
    QString m_lastPrefix;
};

void tst_StyleConfig::initTestCase()
{
    // Everything else writes below this folder, so the whole run stops here if it could not be
    // made.
    QVERIFY(m_dir.isValid());
}

// The setting holds for one test function only, which is why it is renewed here and not made once
// in initTestCase. A test that expects a warning must call QTest::ignoreMessage before the load
// that logs it.
void tst_StyleConfig::init()
{
    // A successful load is silent; the failures below announce their warnings.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

// Returns false both when the fixture cannot be written and when the configuration refuses it.
// Tests of a failing load therefore also look at the message or at errorString to know which of
// the two happened.
bool tst_StyleConfig::loadDocument(StyleConfig &config, const QString &xml, const QString &theme)
{
    // The trailing slash is part of the prefix, because load puts the file name directly behind
    // it.
    m_lastPrefix = m_dir.path() + QStringLiteral("/f%1/").arg(++m_fileCount);
    QDir().mkpath(m_lastPrefix);
    // Mirrors the loader's own choice: exactly "Default", in this spelling, reads
    // default_styleconfig.xml, and any other theme reads styleconfig.xml. If the two choices
    // drifted apart, each load would look for a file that was not written.
    QFile file(m_lastPrefix
               + (theme == QLatin1String("Default") ? QStringLiteral("default_styleconfig.xml")
                                                    : QStringLiteral("styleconfig.xml")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(xml.toUtf8());
    // Closing flushes the buffered text. Loading before that could read an empty or partial
    // document.
    file.close();
    return config.load(m_lastPrefix, theme);
}

QString tst_StyleConfig::writeImage(const QString &name, const QImage &image)
{
    const QString path = m_lastPrefix + name;
    // PNG is lossless and keeps alpha, so the pixel values that the pixmap tests compare survive
    // the round trip.
    return image.save(path, "PNG") ? path : QString();
}

// Each row gives the elements inside the root, the current theme, and the complete dump expected
// from them. Since the dump is complete, a row also proves that nothing besides the listed lines
// was stored.
void tst_StyleConfig::reader_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QStringList>("expected");

    // One Window colour for the Active group, with the theme attribute left open. The rows below
    // vary only the attribute and the current theme, so their outcome depends on the theme match
    // alone.
    const QString gray = QStringLiteral("<global><palette theme=\"%1\"><colors colorGroup=\"Active\">"
                                        "<color colorRole=\"Window\">#102030</color></colors></palette></global>");
    const QStringList grayRead{ QStringLiteral("palette global Active 10 #ff102030") };
    QTest::newRow("palette without theme") << QStringLiteral(
        "<global><palette><colors><color colorRole=\"Window\">red</color></colors></palette></global>")
                                           << "White" << QStringList();
    QTest::newRow("palette with empty theme") << gray.arg(QString()) << "White" << QStringList();
    // The attribute is a comma-separated list and any entry of it may match. Entries are not
    // trimmed and compare by case: "White, Gray" holds " Gray" with a blank, which is not "Gray",
    // and "gray" does not match either.
    QTest::newRow("theme list, first") << gray.arg("White,Gray") << "White" << grayRead;
    QTest::newRow("theme list, second") << gray.arg("White,Gray") << "Gray" << grayRead;
    QTest::newRow("blank after comma") << gray.arg("White, Gray") << "Gray" << QStringList();
    QTest::newRow("themes compare case") << gray.arg("gray") << "Gray" << QStringList();
    QTest::newRow("empty current theme") << gray.arg(",") << "" << QStringList();

    // A later colors element replaces its group as a whole instead of adding to it. Active first
    // holds Window and Text, then only Base (role 9); within that element the last Base wins, so
    // #000005 stays and Window and Text are gone. Disabled is not touched.
    QTest::newRow("second colors of a group replaces the first")
        << QStringLiteral("<global><palette theme=\"T\">"
                          "<colors colorGroup=\"Active\"><color colorRole=\"Window\">#000001</color>"
                          "<color colorRole=\"Text\">#000002</color></colors>"
                          "<colors colorGroup=\"Disabled\"><color colorRole=\"Text\">#000003</color></colors>"
                          "<colors colorGroup=\"Active\"><color colorRole=\"Base\">#000004</color>"
                          "<color colorRole=\"Base\">#000005</color></colors>"
                          "</palette></global>")
        << "T" << QStringList{ "palette global Active 9 #ff000005", "palette global Disabled 6 #ff000003" };
    // "Normal" and the unknown "Bogus" both mean Active. As a repeated group replaces the earlier
    // one, Bogus removes the Window colour of Normal and only Text (role 6) #000005 is left there.
    // All and Current are kept as groups of their own and are not spread over the others while
    // reading.
    QTest::newRow("group names") << QStringLiteral(
        "<global><palette theme=\"T\">"
        "<colors colorGroup=\"Normal\"><color colorRole=\"Window\">#000001</color></colors>"
        "<colors colorGroup=\"Inactive\"><color colorRole=\"Window\">#000002</color></colors>"
        "<colors colorGroup=\"All\"><color colorRole=\"Window\">#000003</color></colors>"
        "<colors colorGroup=\"Current\"><color colorRole=\"Window\">#000004</color></colors>"
        "<colors colorGroup=\"Bogus\"><color colorRole=\"Text\">#000005</color></colors>"
        "</palette></global>") << "T"
                                 << QStringList{ "palette global 4 10 #ff000004", "palette global Active 6 #ff000005",
                                                 "palette global All 10 #ff000003",
                                                 "palette global Inactive 10 #ff000002" };
    // Accent, NColorRoles and NoRole are not taken as roles, but their text is still read, so the
    // elements behind them keep their place. A known role with an unreadable colour is stored as
    // invalid instead of dropped. A colors element without colorGroup means Active, and the
    // Disabled group stays as an empty entry although its only colour was dropped.
    QTest::newRow("unknown roles consumed")
        << QStringLiteral("<global><palette theme=\"T\"><colors>"
                          "<color colorRole=\"Accent\">#000001</color>"
                          "<color colorRole=\"NColorRoles\">#000002</color>"
                          "<color colorRole=\"NoRole\">#000003</color>"
                          "<color colorRole=\"ToolTipBase\">#000004</color>"
                          "<color colorRole=\"PlaceholderText\">bogus</color>"
                          "<color colorRole=\"Link\">transparent</color>"
                          "</colors><colors colorGroup=\"Disabled\"><color colorRole=\"Accent\">red</color></colors>"
                          "</palette></global>")
        << "T"
        << QStringList{ "palette global Active 14 #00000000", "palette global Active 18 #ff000004",
                        "palette global Active 20 invalid", "palette global Disabled empty" };

    // A metric scales unless the attribute says otherwise, and "yes" counts as not true. Text that
    // is no int gives 0: "abc" is not a number and 99999999999 does not fit in 32 bits. The reader
    // keeps -23576 like any number; only the lookups give it a meaning. An element that is not a
    // metric is skipped even when it carries a number attribute.
    QTest::newRow("metrics") << QStringLiteral("<global><pixelMetric>"
                                               "<metric number=\"SplitterWidth\">4</metric>"
                                               "<metric number=\"A\" scalableDpi=\"false\">5</metric>"
                                               "<metric number=\"B\" scalableDpi=\"yes\">6</metric>"
                                               "<metric number=\"C\" scalableDpi=\"\">7</metric>"
                                               "<metric number=\"D\" scalableDpi=\"true\">abc</metric>"
                                               "<metric number=\"E\">99999999999</metric>"
                                               "<metric number=\"F\">-23576</metric>"
                                               "<other number=\"G\">1</other>"
                                               "</pixelMetric></global>")
                             << "T"
                             << QStringList{ "metric global A=5 fixed",
                                             "metric global B=6 fixed",
                                             "metric global C=7 dpi",
                                             "metric global D=0 dpi",
                                             "metric global E=0 dpi",
                                             "metric global F=-23576 dpi",
                                             "metric global SplitterWidth=4 dpi" };
    // A repeated name takes the last value, so H ends as 4, and a value that is not a number is
    // stored as 0.
    QTest::newRow("hints") << QStringLiteral("<global><styleHint><hint number=\"H\">3</hint><hint number=\"H\">4</hint>"
                                             "<hint number=\"X\">x</hint></styleHint></global>")
                           << "T" << QStringList{ "hint global H=4", "hint global X=0" };

    // Two elements for one class are treated differently by table. Metrics and hints merge by
    // name: M1 stays 1, M2 goes from 2 to 3, H1 and H2 are both there. The widget entry itself is
    // replaced, so the palette and the fill of the first element are lost and fill is back at -1.
    QTest::newRow("same class twice") << QStringLiteral(
        "<widget className=\"Zarvel::W\" hover=\"true\" autoFillBackground=\"true\">"
        "<palette theme=\"T\"><colors><color colorRole=\"Window\">#000001</color></colors></palette>"
        "<pixelMetric><metric number=\"M1\">1</metric><metric number=\"M2\">2</metric></pixelMetric>"
        "<styleHint><hint number=\"H1\">1</hint></styleHint></widget>"
        "<widget className=\"Zarvel::W\" hover=\"no\">"
        "<pixelMetric><metric number=\"M2\">3</metric></pixelMetric>"
        "<styleHint><hint number=\"H2\">2</hint></styleHint></widget>")
                                      << "T"
                                      << QStringList{ "hint Zarvel::W H1=1", "hint Zarvel::W H2=2",
                                                      "metric Zarvel::W M1=1 dpi", "metric Zarvel::W M2=3 dpi",
                                                      "widget Zarvel::W hover=0 fill=-1" };
    // The reader neither adds nor removes the "Zarvel::" prefix; matching names is left to the
    // lookups. A widget element without a class name is stored under an empty name, hence the two
    // blanks in its line.
    QTest::newRow("class name kept as written")
        << QStringLiteral("<widget className=\"RibbonGallery\" hover=\"true\"/><widget/>") << "T"
        << QStringList{ "widget  hover=-1 fill=-1", "widget RibbonGallery hover=1 fill=-1" };

    // Within one sub-control a later palette of the current theme replaces the earlier one: R
    // keeps only the Disabled Text of its second palette. Palettes of other themes do not count as
    // a replacement, so S keeps #000001. What stands inside an unknown element is not read even if
    // it would be valid one level up.
    QTest::newRow("sub-controls") << QStringLiteral(
        "<widget className=\"Zarvel::W\"><subControl id=\"S\">"
        "<palette theme=\"T\"><colors><color colorRole=\"Button\">#000001</color></colors></palette>"
        "<palette theme=\"Other\"><colors><color colorRole=\"Button\">#000002</color></colors></palette>"
        "<unknown><palette theme=\"T\"><colors><color colorRole=\"Text\">#000009</color>"
        "</colors></palette></unknown>"
        "</subControl><subControl id=\"R\">"
        "<palette theme=\"T\"><colors><color colorRole=\"Button\">#000003</color></colors></palette>"
        "<palette theme=\"T\"><colors colorGroup=\"Disabled\"><color colorRole=\"Text\">#000004"
        "</color></colors></palette>"
        "</subControl></widget>") << "T"
                                  << QStringList{ "sub Zarvel::W R Disabled 6 #ff000004",
                                                  "sub Zarvel::W S Active 1 #ff000001",
                                                  "widget Zarvel::W hover=-1 fill=-1" };

    // A pixmap is accepted only once a colour state of the current theme has been read before it,
    // so early-9x9.png is dropped although it has a usable id. The states are stored by number:
    // Black is 0, Color3 is 9, Purple is 10. Unlike for palettes, the theme here is not a list:
    // "T,Dark" does not match "T", and Gray is absent from the result.
    QTest::newRow("standard pixmaps after their colours")
        << QStringLiteral("<global><standardPixmap>"
                          "<pixmap id=\"Image_Close\">early-9x9.png</pixmap>"
                          "<colorState theme=\"Dark\" state=\"Black\">#111111</colorState>"
                          "<colorState theme=\"T\" state=\"Black\">#000001</colorState>"
                          "<colorState theme=\"T\" state=\"Color3\">#000002</colorState>"
                          "<colorState theme=\"T\" state=\"Purple\">#000003</colorState>"
                          "<colorState theme=\"T,Dark\" state=\"Gray\">#000004</colorState>"
                          "<pixmap id=\"Image_Close\" size=\"9x9\">close-9x9.png</pixmap>"
                          "<pixmap id=\"Image_Close\">close-11x11.png</pixmap>"
                          "</standardPixmap></global>")
        << "T"
        << QStringList{ "state 0 #ff000001", "state 10 #ff000003", "state 9 #ff000002",
                        "std Image_Close close-9x9.png,close-11x11.png" };
    // The same rule with no matching colour at all: the only colour state belongs to another
    // theme, so the pixmap after it is not stored and the section leaves no trace.
    QTest::newRow("standard pixmaps without colours of the theme")
        << QStringLiteral("<global><standardPixmap>"
                          "<colorState theme=\"Dark\" state=\"Black\">#111111</colorState>"
                          "<pixmap id=\"Image_Close\">close-9x9.png</pixmap>"
                          "</standardPixmap></global>")
        << "T" << QStringList();

    // One fixture for two themes. Matching pixmaps of the same id are appended in file order, and
    // a pixmap without a theme attribute belongs to none.
    const QString widgetPixmaps = QStringLiteral("<widget className=\"Zarvel::W\"><pixmaps>"
                                                 "<pixmap theme=\"Dark,Single\" id=\"frame\">frame.png</pixmap>"
                                                 "<pixmap theme=\"Dark\" id=\"frame\">frame2.png</pixmap>"
                                                 "<pixmap theme=\"Light\" id=\"frame\">light.png</pixmap>"
                                                 "<pixmap id=\"frame\">none.png</pixmap>"
                                                 "</pixmaps></widget>");
    // The stored path is prefix, theme name as a folder, then file name. PREFIX stands for the
    // fixture folder, which is not known until the row runs.
    QTest::newRow("widget pixmaps of a theme")
        << widgetPixmaps << "Dark"
        << QStringList{ "pixmap Zarvel::W frame PREFIXDark/frame.png,PREFIXDark/frame2.png",
                        "widget Zarvel::W hover=-1 fill=-1" };
    // "Single" is the exception to the theme folder: its files lie directly beside the
    // configuration. The pixmap cache tests use this theme for that reason, as writeImage saves
    // there.
    QTest::newRow("widget pixmaps of the single theme")
        << widgetPixmaps << "Single"
        << QStringList{ "pixmap Zarvel::W frame PREFIXframe.png", "widget Zarvel::W hover=-1 fill=-1" };

    // An unknown element is skipped with all its content, whether it stands at the root, in a
    // section or among the hints. Neither hint named "No" may appear, and reading goes on
    // correctly with the sibling behind it.
    QTest::newRow("unknown elements skipped at every level")
        << QStringLiteral("<junk><global><styleHint><hint number=\"No\">1</hint></styleHint></global></junk>"
                          "<global><junk/><styleHint><junk><hint number=\"No\">1</hint></junk>"
                          "<hint number=\"Yes\">1</hint></styleHint></global>")
        << "T" << QStringList{ "hint global Yes=1" };
    QTest::newRow("comments and text anywhere")
        << QStringLiteral("<!-- c --><global>text<!-- c --><styleHint><hint number=\"H\"><!-- c -->7</hint>"
                          "</styleHint></global>")
        << "T" << QStringList{ "hint global H=7" };
}

void tst_StyleConfig::reader()
{
    QFETCH(QString, body);
    QFETCH(QString, theme);
    QFETCH(QStringList, expected);

    StyleConfig config;
    QVERIFY(loadDocument(config, document(body), theme));
    // The placeholder can be filled in only after the load, which sets m_lastPrefix. Sorting
    // follows the replacement, so that the expected lines are ordered by their final text as dump
    // orders its own.
    expected.replaceInStrings(QStringLiteral("PREFIX"), m_lastPrefix);
    expected.sort();
    QCOMPARE(dump(config), expected);
}

// Rows are whole files here, not bodies, since the root itself is sometimes wrong. Where no
// message is given, only the fixed start of the warning is checked: the reason then comes from the
// XML parser, whose wording is not this library's.
void tst_StyleConfig::failedLoadLeavesNothing_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("message");

    const QString notStyle = QStringLiteral("The file is not an STYLE version 1.0 file.");
    // Valid entries placed ahead of each error. They have been read by the time the error is met,
    // so the test can tell a load that discards everything from one that stops and keeps what it
    // had.
    const QString content = QStringLiteral("<global><styleHint><hint number=\"H\">1</hint></styleHint></global>"
                                           "<widget className=\"Zarvel::W\" hover=\"true\"/>");
    QTest::newRow("other version") << QStringLiteral("<STYLE version=\"2.0\">%1</STYLE>").arg(content) << notStyle;
    QTest::newRow("no version") << QStringLiteral("<STYLE>%1</STYLE>").arg(content) << notStyle;
    QTest::newRow("other root") << QStringLiteral("<STYLES version=\"1.0\">%1</STYLES>").arg(content) << notStyle;
    QTest::newRow("no element") << QStringLiteral("<?xml version=\"1.0\"?>") << QString();
    QTest::newRow("empty file") << QString() << QString();
    QTest::newRow("broken after content") << document(content + QStringLiteral("<global><oops></global>")) << QString();
    // The document ends with the closing root tag and a line break. Cutting four characters leaves
    // "</STY", so all content is complete and only the very end of the file is broken.
    QTest::newRow("cut short") << document(content).left(document(content).size() - 4) << QString();
    // Metrics and colours must hold plain text. A child element there is an error that fails the
    // whole load, not an unknown element to skip.
    QTest::newRow("element inside a metric")
        << document(content
                    + QStringLiteral("<global><pixelMetric><metric number=\"M\">1<b/></metric>"
                                     "</pixelMetric></global>"))
        << QString();
    // Accent is not taken as a role, yet its text is read as for any other colour. The child
    // element is therefore still an error, even though the value would have been dropped.
    QTest::newRow("element inside a colour")
        << document(content
                    + QStringLiteral("<global><palette theme=\"T\"><colors>"
                                     "<color colorRole=\"Accent\"><b/></color></colors></palette></global>"))
        << QString();
}

void tst_StyleConfig::failedLoadLeavesNothing()
{
    QFETCH(QString, xml);
    QFETCH(QString, message);

    // A configuration from an earlier load must not survive either.
    StyleConfig config;
    QVERIFY(loadDocument(config,
                         document(QStringLiteral("<global><styleHint><hint number=\"Old\">1</hint>"
                                                 "</styleHint></global>")),
                         QStringLiteral("T")));
    // Makes sure the earlier load really stored something. Without this the empty dump further
    // down would prove nothing about clearing.
    QCOMPARE(config.styleHint(QString(), QStringLiteral("Old"), 0), 1);

    // ignoreMessage does two jobs: it keeps the expected warning from failing the test and it
    // fails the test if the warning does not come. It has to be set before the load. The expected
    // reason is escaped because it goes into a regular expression.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^StyleConfig: the style configuration .* was not loaded: ")
                                            + QRegularExpression::escape(message)));
    QVERIFY(!loadDocument(config, xml, QStringLiteral("T")));
    QCOMPARE(dump(config), QStringList());
    QCOMPARE(config.styleHint(QString(), QStringLiteral("H"), -1), -1);
    // The caller reads the reason too, and not only from the log.
    QVERIFY2(config.errorString().contains(QStringLiteral(" was not loaded: ") + message),
             qPrintable(config.errorString()));
    // The error text describes the latest load only; a successful one must clear it.
    QVERIFY(loadDocument(config, document(QString()), QStringLiteral("T")));
    QCOMPARE(config.errorString(), QString());
}

namespace
{
// A warning as the message handler saw it. The category is copied because the logging context only
// lends a pointer to it.
struct CapturedMessage
{
    QByteArray category;
    QString text;
};
// Global because a Qt message handler is a plain function and has no object to store into. The
// test empties it before installing the handler.
QList<CapturedMessage> capturedMessages;

// Keeps warnings only, so debug output from elsewhere does not disturb the count that the test
// checks.
void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg)
        capturedMessages.append({ QByteArray(context.category), text });
}
} // namespace

void tst_StyleConfig::warningsUseTheLibraryCategory()
{
    // Hosts filter the library's warnings by its category.
    const QString missing = m_dir.filePath(QStringLiteral("no_such_folder/"));
    capturedMessages.clear();
    // While this handler is installed Qt Test does not see the messages. The warnings neither fail
    // the test through the rule set in init nor need an ignoreMessage.
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    StyleConfig config;
    QVERIFY(!config.load(missing, QStringLiteral("T")));
    // The rule switches off warnings of this one category. The second load must fail just like the
    // first but add no message, which leaves exactly one in the list; a message logged under
    // another category would make it two.
    QLoggingCategory::setFilterRules(QStringLiteral("zarvel.base.warning=false"));
    QVERIFY(!config.load(missing, QStringLiteral("T")));
    // Filter rules are process-wide. Left in place, they would swallow the warnings that later
    // tests wait for.
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);

    QCOMPARE(capturedMessages.size(), 1);
    QCOMPARE(capturedMessages.constFirst().category, QByteArray("zarvel.base"));
    QVERIFY2(capturedMessages.constFirst().text.startsWith(QStringLiteral("StyleConfig: cannot open")),
             qPrintable(capturedMessages.constFirst().text));
}

void tst_StyleConfig::fileChoiceByTheme()
{
    StyleConfig config;
    QVERIFY(config.load(QStringLiteral(":/res/Base/"), QStringLiteral("Default")));
    QVERIFY(!config.widgets.isEmpty());

    // The base folder carries the default file alone.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot open .*:/res/Base/styleconfig.xml")));
    // The warning names styleconfig.xml for "White", although the folder does have the default
    // file: there is no falling back from one file to the other. The configuration loaded just
    // before is emptied as well.
    QVERIFY(!config.load(QStringLiteral(":/res/Base/"), QStringLiteral("White")));
    QCOMPARE(dump(config), QStringList());
    QVERIFY2(config.errorString().startsWith(QStringLiteral("Cannot open :/res/Base/styleconfig.xml")),
             qPrintable(config.errorString()));

    QVERIFY(config.load(QStringLiteral(":/res/Base/"), QStringLiteral("Default")));
    QCOMPARE(config.errorString(), QString());
    // No ignoreMessage stands before this call, so an empty folder name has to fail without
    // logging a warning. The reason is found in errorString alone.
    QVERIFY(!config.load(QString(), QStringLiteral("Default")));
    QCOMPARE(dump(config), QStringList());
    QCOMPARE(config.errorString(), QStringLiteral("No style configuration folder given"));

    // The theme name picks the file; the prefix is joined without separator.
    QVERIFY(loadDocument(config, document(QString()), QStringLiteral("Default")));
    // "default" differs from "Default" by case and so asks for styleconfig.xml, which this fixture
    // folder does not hold. The slash in the pattern matters: without it the name
    // default_styleconfig.xml would match too.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot open .*/styleconfig.xml$")));
    QVERIFY(!config.load(m_lastPrefix, QStringLiteral("default")));
    // chopped(1) takes off the trailing slash. Folder and file name then run together, for example
    // as "f3default_styleconfig.xml", which is what the pattern looks for.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot open .*f[0-9]+default_styleconfig")));
    QVERIFY(!config.load(m_lastPrefix.chopped(1), QStringLiteral("Default")));
}

// QPixmapCache is one cache for the whole application, and a load clears all of it, entries of
// other code included. Tests that compare cached pixmaps of two configurations must therefore
// finish both loads before asking for the first pixmap.
void tst_StyleConfig::loadEmptiesPixmapCache()
{
    QPixmap other(4, 4);
    other.fill(Qt::red);
    QPixmapCache::insert(QStringLiteral("someone else's"), other);
    StyleConfig config;
    QVERIFY(config.load(QStringLiteral(":/res/Base/"), QStringLiteral("Default")));
    QPixmap found;
    QVERIFY(!QPixmapCache::find(QStringLiteral("someone else's"), &found));
}

// Lookup rows: a fixture, then "kind|arguments" and the answer as text.
void tst_StyleConfig::lookups_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected");

    // The numbers differ per entry, so each answer tells which entry was used: 2 is global, 5 the
    // prefixed gallery, 10 the same class without prefix, and so on. -23576 written as a value is
    // answered as if the metric had not been set, both at the class and globally.
    const QString metrics = QStringLiteral(
        "<global><pixelMetric><metric number=\"M\">2</metric><metric number=\"Unset\">-23576</metric>"
        "<metric number=\"Fixed\" scalableDpi=\"false\">7</metric></pixelMetric></global>"
        "<widget className=\"Zarvel::RibbonGallery\"><pixelMetric><metric number=\"M\">5</metric>"
        "<metric number=\"Unset\">-23576</metric></pixelMetric></widget>"
        "<widget className=\"QSlider\"><pixelMetric><metric number=\"M\">6</metric></pixelMetric></widget>"
        "<widget className=\"Zarvel::\"><pixelMetric><metric number=\"Empty\">8</metric></pixelMetric></widget>"
        "<widget className=\"RibbonBar\"><pixelMetric><metric number=\"M\">9</metric></pixelMetric></widget>"
        "<widget className=\"RibbonGallery\"><pixelMetric><metric number=\"M\">10</metric></pixelMetric></widget>"
        "<widget className=\"MyPanel\"><pixelMetric><metric number=\"M\">11</metric></pixelMetric></widget>"
        "<widget className=\"app::Panel\"><pixelMetric><metric number=\"M\">12</metric></pixelMetric></widget>");
    QTest::newRow("metric, global") << metrics << "metric|QWidget|M|-1"
                                    << "2 ok";
    // An empty class name looks under the bare prefix "Zarvel::", where 8 is stored, before it
    // goes on to the global metrics.
    QTest::newRow("metric, empty class is the prefix") << metrics << "metric||Empty|-1"
                                                       << "8 ok";
    QTest::newRow("metric, empty class then global") << metrics << "metric||M|-1"
                                                     << "2 ok";
    // A plain class name is tried with the prefix first, then as given, then the global table is
    // asked. The gallery has both entries, 5 with the prefix and 10 without, and 5 has to win.
    QTest::newRow("metric, suite class by name") << metrics << "metric|RibbonGallery|M|-1"
                                                 << "5 ok";
    // A name that already carries the prefix finds the same entry, so callers may pass either
    // form.
    QTest::newRow("metric, suite class by key") << metrics << "metric|Zarvel::RibbonGallery|M|-1"
                                                << "5 ok";
    QTest::newRow("metric, Qt class") << metrics << "metric|QSlider|M|-1"
                                      << "6 ok";
    // This lookup gets a name and no meta-object, so base classes are unknown to it. The popup
    // does not receive the gallery's 5 but the global 2.
    QTest::newRow("metric, derived class not looked up") << metrics << "metric|RibbonGalleryPopup|M|-1"
                                                         << "2 ok";
    // A class that the file does not name with the prefix is filed under its
    // own name: an application's classes, with or without a namespace.
    QTest::newRow("metric, class filed by its own name") << metrics << "metric|RibbonBar|M|-1"
                                                         << "9 ok";
    QTest::newRow("metric, prefixed entry first") << metrics << "metric|RibbonGallery|M|-1"
                                                  << "5 ok";
    QTest::newRow("metric, application class") << metrics << "metric|MyPanel|M|-1"
                                               << "11 ok";
    QTest::newRow("metric, application class in a namespace") << metrics << "metric|app::Panel|M|-1"
                                                              << "12 ok";
    // Falling back works in one direction only: a prefix is tried in addition but not taken off.
    // "Zarvel::MyPanel" does not find "MyPanel" and ends at the global value.
    QTest::newRow("metric, application class not prefixed") << metrics << "metric|Zarvel::MyPanel|M|-1"
                                                            << "2 ok";
    // Both tables hold the unset value, so the caller's default of -1 comes back and the flag
    // reports failure.
    QTest::newRow("metric, written unset") << metrics << "metric|RibbonGallery|Unset|-1"
                                           << "-1 no";
    QTest::newRow("metric, unknown") << metrics << "metric|RibbonGallery|Other|-1"
                                     << "-1 no";
    QTest::newRow("metric, empty name") << metrics << "metric|RibbonGallery||-1"
                                        << "-1 no";
    QTest::newRow("metric, not scaled") << metrics << "metric||Fixed|-1"
                                        << "7 ok";

    // Hints follow the same order of prefixed name, own name and global table, but have no flag.
    // The default value is the only sign that nothing was found.
    const QString hints = QStringLiteral(
        "<global><styleHint><hint number=\"H\">1</hint><hint number=\"Unset\">-23576</hint></styleHint></global>"
        "<widget className=\"Zarvel::RibbonTab\"><styleHint><hint number=\"H\">2</hint>"
        "<hint number=\"Unset\">-23576</hint></styleHint></widget>"
        "<widget className=\"app::Panel\"><styleHint><hint number=\"H\">3</hint></styleHint></widget>");
    QTest::newRow("hint, class") << hints << "hint|RibbonTab|H|-1"
                                 << "2";
    QTest::newRow("hint, application class") << hints << "hint|app::Panel|H|-1"
                                             << "3";
    QTest::newRow("hint, global") << hints << "hint|QMenu|H|-1"
                                  << "1";
    QTest::newRow("hint, unset everywhere") << hints << "hint|RibbonTab|Unset|-1"
                                            << "-1";
    QTest::newRow("hint, empty name") << hints << "hint|RibbonTab||-1"
                                      << "-1";

    // Answers list the groups as Active, Disabled, Inactive, with "app" where the application's
    // brush was kept. Class A shows that Active colours serve every group. Class B shows that All
    // fills every group while Disabled keeps its own #000003. Class C shows that an Inactive
    // colour stays in its group.
    const QString palettes
        = QStringLiteral("<widget className=\"Zarvel::A\"><palette theme=\"T\"><colors colorGroup=\"Active\">"
                         "<color colorRole=\"Window\">#000001</color></colors></palette></widget>"
                         "<widget className=\"Zarvel::B\"><palette theme=\"T\">"
                         "<colors colorGroup=\"All\"><color colorRole=\"Button\">#000002</color></colors>"
                         "<colors colorGroup=\"Disabled\"><color colorRole=\"Button\">#000003</color></colors>"
                         "</palette></widget>"
                         "<widget className=\"Zarvel::C\"><palette theme=\"T\">"
                         "<colors colorGroup=\"Inactive\"><color colorRole=\"Text\">#000004</color></colors>"
                         "</palette></widget>");
    QTest::newRow("palette, active for all groups") << palettes << "palette|Zarvel::A|Window"
                                                    << "#ff000001 #ff000001 #ff000001";
    QTest::newRow("palette, all and own group") << palettes << "palette|Zarvel::B|Button"
                                                << "#ff000002 #ff000003 #ff000002";
    QTest::newRow("palette, one group only") << palettes << "palette|Zarvel::C|Text"
                                             << "app app #ff000004";
    // Unlike metrics and hints, this lookup takes the key as it is written in the file and does
    // not try the prefix, so "A" finds nothing.
    QTest::newRow("palette, key as given") << palettes << "palette|A|Window"
                                           << "app app app";

    // The same spreading for the global palette, which is applied one group and role at a time: a
    // colour set only for Active also answers for Disabled and Inactive.
    const QString globalPalette = QStringLiteral(
        "<global><palette theme=\"T\"><colors colorGroup=\"Active\"><color colorRole=\"Window\">#000001</color>"
        "</colors><colors colorGroup=\"All\"><color colorRole=\"Text\">#000002</color></colors></palette></global>");
    QTest::newRow("global palette, active to other groups") << globalPalette << "global|Window"
                                                            << "#ff000001 #ff000001 #ff000001";
    QTest::newRow("global palette, all") << globalPalette << "global|Text"
                                         << "#ff000002 #ff000002 #ff000002";
    QTest::newRow("global palette, not set") << globalPalette << "global|Base"
                                             << "app app app";

    // Sub-control lookups use the exact group. Active is not spread to Inactive, and an entry
    // under All does not answer for Active. The brush lookup then falls back to the class palette,
    // while the colour lookup reports an invalid colour.
    const QString subControls = QStringLiteral(
        "<widget className=\"Zarvel::RibbonTabBar\"><subControl id=\"RibbonButton\"><palette theme=\"T\">"
        "<colors colorGroup=\"Active\"><color colorRole=\"ButtonText\">#000001</color></colors>"
        "<colors colorGroup=\"All\"><color colorRole=\"Text\">#000002</color></colors>"
        "</palette></subControl></widget>"
        "<widget className=\"MyPanel\"><subControl id=\"Grip\"><palette theme=\"T\">"
        "<colors colorGroup=\"Active\"><color colorRole=\"Window\">#000003</color></colors>"
        "</palette></subControl></widget>");
    QTest::newRow("sub-control brush, application class") << subControls << "brush|MyPanel|Grip|Active|Window"
                                                          << "#ff000003";
    QTest::newRow("sub-control colour, application class") << subControls << "color|MyPanel|Grip|Active|Window"
                                                           << "#ff000003";
    QTest::newRow("sub-control brush") << subControls << "brush|RibbonTabBar|RibbonButton|Active|ButtonText"
                                       << "#ff000001";
    QTest::newRow("sub-control brush, exact group only")
        << subControls << "brush|RibbonTabBar|RibbonButton|Inactive|ButtonText"
        << "app";
    QTest::newRow("sub-control brush, no all fallback") << subControls << "brush|RibbonTabBar|RibbonButton|Active|Text"
                                                        << "app";
    // With no sub-control or no class to look for, the result is a default brush and not the
    // palette's. A caller can thus tell a request that made no sense from one that was simply not
    // configured.
    QTest::newRow("sub-control brush, empty id") << subControls << "brush|RibbonTabBar||Active|ButtonText"
                                                 << "none";
    QTest::newRow("sub-control brush, empty class") << subControls << "brush||RibbonButton|Active|ButtonText"
                                                    << "none";
    QTest::newRow("sub-control colour") << subControls << "color|Zarvel::RibbonTabBar|RibbonButton|Active|ButtonText"
                                        << "#ff000001";
    QTest::newRow("sub-control colour, other group")
        << subControls << "color|RibbonTabBar|RibbonButton|Inactive|ButtonText"
        << "invalid";
    QTest::newRow("sub-control colour, empty id") << subControls << "color|RibbonTabBar||Active|ButtonText"
                                                  << "invalid";

    // With no widget and 96 DPI the size wanted is 9x9. For "Up" the first file, up-11x11.png, is
    // passed over, and of the two 9x9 files the earlier one is taken.
    const QString standard
        = QStringLiteral("<global><standardPixmap><colorState theme=\"T\" state=\"Black\">#000001</colorState>"
                         "<colorState theme=\"T\" state=\"Gray\">#000002</colorState>"
                         "<pixmap id=\"Big\">big-11x11.png</pixmap><pixmap id=\"Big\">big-13x13.png</pixmap>"
                         "<pixmap id=\"Up\">up-11x11.png</pixmap><pixmap id=\"Up\">up-9x9.png</pixmap>"
                         "<pixmap id=\"Up\">up2-9x9.png</pixmap></standardPixmap></global>");
    QTest::newRow("standard pixmap, no file of the size") << standard << "std|Big"
                                                          << "";
    QTest::newRow("standard pixmap, first of the size") << standard << "std|Up"
                                                        << "up-9x9.png";
    QTest::newRow("standard pixmap, unknown id") << standard << "std|Down"
                                                 << "";
    QTest::newRow("state colour") << standard << "state|1"
                                  << "#ff000002";
    QTest::newRow("state colour, not configured") << standard << "state|3"
                                                  << "invalid";

    // Of several paths for one id the lookup returns the first, and the class must be given with
    // its prefix, as in the file.
    const QString widgetPixmaps = QStringLiteral(
        "<widget className=\"Zarvel::ToolTip\"><pixmaps><pixmap theme=\"T\" id=\"frame\">a.png</pixmap>"
        "<pixmap theme=\"T\" id=\"frame\">b.png</pixmap></pixmaps></widget>");
    QTest::newRow("widget pixmap, first path") << widgetPixmaps << "wpixmap|Zarvel::ToolTip|frame"
                                               << "PREFIXT/a.png";
    QTest::newRow("widget pixmap, key as given") << widgetPixmaps << "wpixmap|ToolTip|frame"
                                                 << "";
    QTest::newRow("widget pixmap, unknown id") << widgetPixmaps << "wpixmap|Zarvel::ToolTip|back"
                                               << "";
}

// Takes the query apart, calls the matching lookup, and turns the result into text, so that one
// table can cover functions with different return types.
void tst_StyleConfig::lookups()
{
    QFETCH(QString, body);
    QFETCH(QString, query);
    QFETCH(QString, expected);

    StyleConfig config;
    QVERIFY(loadDocument(config, document(body), QStringLiteral("T")));
    expected.replace(QStringLiteral("PREFIX"), m_lastPrefix);
    // Empty parts are kept by the split. "metric||Empty|-1" still has the name at position 2 and
    // the default at position 3.
    const QStringList q = query.split(QLatin1Char('|'));
    // The palette to compare against. A role counts as configured only if its brush differs from
    // this one, so a fixture colour must not equal the application's own for that role.
    const QPalette app;
    const auto groupOf = [](const QString &name) {
        return name == QLatin1String("Inactive") ? QPalette::Inactive
            : name == QLatin1String("Disabled")  ? QPalette::Disabled
                                                 : QPalette::Active;
    };
    // Role names go through the enum's meta-object, so a row may use any name that QPalette
    // declares. A misspelt one gives -1, not a neighbouring role.
    const auto roleOf = [](const QString &name) {
        const QMetaEnum e = QMetaEnum::fromType<QPalette::ColorRole>();
        return QPalette::ColorRole(e.keyToValue(name.toLatin1().constData()));
    };
    // Each group's brush, or "app" where the palette kept the application's.
    const auto groups = [&](const QPalette &palette, QPalette::ColorRole role) {
        QStringList answers;
        for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Disabled, QPalette::Inactive }) {
            const bool set = palette.brush(group, role) != app.brush(group, role);
            answers << (set ? colorText(palette.brush(group, role)) : QStringLiteral("app"));
        }
        return answers.join(QLatin1Char(' '));
    };

    QString answer;
    const QString &kind = q.at(0);
    if (kind == QLatin1String("metric")) {
        // Starts as true, so that "no" in an answer means the lookup itself cleared the flag.
        bool ok = true;
        const int value = config.pixelMetric(nullptr, q.at(1), q.at(2), q.at(3).toInt(), &ok);
        answer = QString::number(value) + (ok ? QStringLiteral(" ok") : QStringLiteral(" no"));
    } else if (kind == QLatin1String("hint")) {
        answer = QString::number(config.styleHint(q.at(1), q.at(2), q.at(3).toInt()));
    } else if (kind == QLatin1String("palette")) {
        answer = groups(config.getWidgetPalette(q.at(1)), roleOf(q.at(2)));
    } else if (kind == QLatin1String("global")) {
        // Each group is applied by a separate call on the same palette, which shows that one call
        // leaves the groups set before it alone.
        QPalette palette;
        for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Disabled, QPalette::Inactive })
            config.setPaletteFromGlobal(group, roleOf(q.at(1)), palette);
        answer = groups(palette, roleOf(q.at(1)));
    } else if (kind == QLatin1String("brush")) {
        const QPalette::ColorGroup group = groupOf(q.at(3));
        const QPalette::ColorRole role = roleOf(q.at(4));
        const QBrush brush = config.brushSubControl(q.at(1), q.at(2), group, role);
        // The default brush has to be tested first: its colour is a valid black, so colorText
        // could not tell it from a configured one. The second comparison uses the palette the
        // application holds for that class, which is where the fallback comes from.
        answer = brush == QBrush()                                                              ? QStringLiteral("none")
            : brush == QApplication::palette(q.at(1).toLatin1().constData()).brush(group, role) ? QStringLiteral("app")
                                                                                                : colorText(brush);
    } else if (kind == QLatin1String("color")) {
        answer = colorText(config.colorSubControl(q.at(1), q.at(2), groupOf(q.at(3)), roleOf(q.at(4))));
    } else if (kind == QLatin1String("std")) {
        answer = config.standardPixmapName(q.at(1), nullptr);
    } else if (kind == QLatin1String("state")) {
        answer = colorText(config.standardColorPixmap(q.at(1).toUInt()));
    } else if (kind == QLatin1String("wpixmap")) {
        answer = config.widgetPixmapName(q.at(1), q.at(2));
    } else {
        // A mistyped kind in the table would otherwise leave the answer empty and could pass for a
        // row that expects no file.
        QFAIL("unknown query");
    }
    QCOMPARE(answer, expected);
}

void tst_StyleConfig::widgetPaletteFollowsClassChain()
{
    const QString gallery
        = QStringLiteral("<widget className=\"Zarvel::RibbonGallery\"><palette theme=\"T\"><colors>"
                         "<color colorRole=\"Window\">#000001</color><color colorRole=\"Text\">#000002</color></colors>"
                         "</palette></widget>");
    const QString popup
        = QStringLiteral("<widget className=\"Zarvel::RibbonGalleryPopup\"><palette theme=\"T\"><colors>"
                         "<color colorRole=\"Window\">#000003</color></colors></palette></widget>");
    const QString qwidget = QStringLiteral("<widget className=\"QWidget\"><palette theme=\"T\"><colors>"
                                           "<color colorRole=\"Base\">#000004</color></colors></palette></widget>");

    RibbonGalleryPopup popupWidget;
    DockTitleBar other;
    StyleConfig config;

    // The nearest configured class of the chain counts.
    QVERIFY(loadDocument(config, document(gallery + qwidget), QStringLiteral("T")));
    // The popup has no entry here, so the gallery's palette applies. Its colors element names no
    // group, which means Active, and the Disabled Text is answered from there as well.
    QPalette palette = config.getWidgetPalette(&popupWidget);
    QCOMPARE(palette.color(QPalette::Active, QPalette::Window), QColor(0x000001));
    QCOMPARE(palette.color(QPalette::Disabled, QPalette::Text), QColor(0x000002));
    // DockTitleBar has no entry either, and the next class up is QWidget, found under its plain
    // name without the prefix.
    QCOMPARE(config.getWidgetPalette(&other).color(QPalette::Base), QColor(0x000004));

    // ... whole: palettes of several classes are not merged.
    QVERIFY(loadDocument(config, document(gallery + popup), QStringLiteral("T")));
    palette = config.getWidgetPalette(&popupWidget);
    QCOMPARE(palette.color(QPalette::Active, QPalette::Window), QColor(0x000003));
    // Now the popup has an entry with Window only. Text must come from the application and not
    // from the gallery's #000002, so an entry for a derived class has to repeat every colour it
    // wants to keep.
    QCOMPARE(palette.color(QPalette::Active, QPalette::Text), QPalette().color(QPalette::Active, QPalette::Text));

    // A class without palette: the untouched application palette.
    QVERIFY(config.getWidgetPalette(&other).isCopyOf(QPalette()));
    QVERIFY(config.getWidgetPalette(nullptr).isCopyOf(QPalette()));
}

void tst_StyleConfig::widgetAttributes()
{
    RibbonGalleryPopup popup;
    RibbonGallery gallery;
    StyleConfig config;

    // Base classes first, the most derived configured class last.
    QVERIFY(loadDocument(config,
                         document(QStringLiteral("<widget className=\"Zarvel::RibbonGalleryPopup\" hover=\"false\"/>"
                                                 "<widget className=\"Zarvel::RibbonGallery\" hover=\"true\" "
                                                 "autoFillBackground=\"true\"/>"
                                                 "<widget className=\"QObject\" autoFillBackground=\"false\"/>")),
                         QStringLiteral("T")));
    // Set beforehand so that hover="false" has something to do. An implementation that only ever
    // switches attributes on would pass without this line.
    popup.setAttribute(Qt::WA_Hover, true);
    // Traced through the chain: QObject sets fill to false, the gallery then sets hover and fill
    // to true, and the popup sets hover to false. The popup says nothing about fill, so the
    // gallery's true remains.
    config.updateWidgetAttribute(&popup);
    QVERIFY(!popup.testAttribute(Qt::WA_Hover));
    QVERIFY(popup.autoFillBackground());
    config.updateWidgetAttribute(&gallery);
    QVERIFY(gallery.testAttribute(Qt::WA_Hover));

    // Unset attributes leave the widget alone.
    QWidget plain;
    plain.setAttribute(Qt::WA_Hover, true);
    plain.setAutoFillBackground(true);
    // A plain QWidget still has QObject above it. That entry switches the background fill off, but
    // names no hover, so hover keeps the value set above.
    config.updateWidgetAttribute(&plain);
    QVERIFY(plain.testAttribute(Qt::WA_Hover));
    QVERIFY(!plain.autoFillBackground());
}

// Follows the palettes from the file to real widgets: getPaletteList gives them by class name,
// QApplication installs them for those classes, and the sub-control lookup falls back on what was
// installed.
void tst_StyleConfig::paletteListIsKeyedByClassName()
{
    StyleConfig config;
    QVERIFY(loadDocument(
        config,
        document(QStringLiteral("<widget className=\"Zarvel::RibbonGallery\"><palette theme=\"T\"><colors>"
                                "<color colorRole=\"Window\">#000001</color></colors></palette>"
                                "<subControl id=\"S\"><palette theme=\"T\"><colors><color colorRole=\"Button\">#000005"
                                "</color></colors></palette></subControl></widget>"
                                "<widget className=\"QMenu\"><palette theme=\"T\"><colors>"
                                "<color colorRole=\"Window\">#000002</color></colors></palette></widget>"
                                "<widget className=\"DockTitleBar\"><palette theme=\"T\"><colors>"
                                "<color colorRole=\"Window\">#000003</color></colors></palette></widget>"
                                "<widget className=\"RibbonGallery\"><palette theme=\"T\"><colors>"
                                "<color colorRole=\"Window\">#000004</color></colors></palette></widget>"
                                "<widget className=\"Zarvel::\"><palette theme=\"T\"><colors>"
                                "<color colorRole=\"Window\">#000006</color></colors></palette></widget>"
                                "<widget className=\"Zarvel::DockCentralPanel\" autoFillBackground=\"true\"/>")),
        QStringLiteral("T")));
    // A class filed only under its own name keeps it; one filed both ways is
    // reached through the prefix alone, and the bare prefix names no class.
    const QMap<QString, QPalette> list = config.getPaletteList();
    // Keys come without the prefix because QApplication matches the names that the meta-objects
    // report. DockCentralPanel is not listed, since it has attributes but no palette. QMap returns
    // its keys sorted, so the order is fixed.
    QCOMPARE(list.keys(),
             (QStringList{ QStringLiteral("DockTitleBar"), QStringLiteral("QMenu"), QStringLiteral("RibbonGallery") }));
    // Two entries claim this key, #000001 with the prefix and #000004 without. The prefixed one
    // must win here as it does in the metric lookups.
    QCOMPARE(list.value(QStringLiteral("RibbonGallery")).color(QPalette::Window), QColor(0x000001));

    // Installed as the common style installs class palettes, the file's
    // colours reach a widget of the suite's class and its subclasses.
    for (auto it = list.constBegin(); it != list.constEnd(); ++it)
        QApplication::setPalette(it.value(), it.key().toLatin1().constData());
    RibbonGalleryPopup popup;
    DockTitleBar titleBar;
    // Class palettes reach a widget when it is polished (before it shows).
    popup.ensurePolished();
    titleBar.ensurePolished();
    QCOMPARE(popup.palette().color(QPalette::Window), QColor(0x000001));
    QCOMPARE(titleBar.palette().color(QPalette::Window), QColor(0x000003));

    // The sub-control brushes fall back to that class palette.
    QCOMPARE(
        config.brushSubControl(QStringLiteral("RibbonGallery"), QStringLiteral("S"), QPalette::Active, QPalette::Window)
            .color(),
        QColor(0x000001));
    QCOMPARE(
        config.brushSubControl(QStringLiteral("RibbonGallery"), QStringLiteral("S"), QPalette::Active, QPalette::Button)
            .color(),
        QColor(0x000005));
    // Class palettes belong to the application and would outlive this test. Each one is replaced
    // by a default palette so that widgets in later tests start without these colours.
    for (auto it = list.constBegin(); it != list.constEnd(); ++it)
        QApplication::setPalette(QPalette(), it.key().toLatin1().constData());
}

void tst_StyleConfig::defaultFileReachesSuiteClasses()
{
    StyleConfig config;
    QVERIFY(config.load(QStringLiteral(":/res/Base/"), QStringLiteral("Default")));
    // Compares everything the bundled default file yields. Any entry added to or removed from that
    // file has to be reflected here.
    QCOMPARE(
        dump(config),
        (QStringList{ "metric Zarvel::DockTitleBar DockWidgetTitleMargin=1 dpi",
                      "metric global ToggleSwitchThumbSize=2 dpi", "widget Zarvel::DockCentralPanel hover=-1 fill=1",
                      "widget Zarvel::DockDocumentLayoutPanel hover=-1 fill=1",
                      "widget Zarvel::DockTitleBar hover=0 fill=0", "widget Zarvel::RibbonGallery hover=1 fill=-1" }));

    RibbonGallery gallery;
    config.updateWidgetAttribute(&gallery);
    QVERIFY(gallery.testAttribute(Qt::WA_Hover));
    DockTitleBar titleBar;
    // Both attributes are switched on first, since the file sets them to 0 for this class and the
    // change has to be visible.
    titleBar.setAttribute(Qt::WA_Hover, true);
    titleBar.setAutoFillBackground(true);
    config.updateWidgetAttribute(&titleBar);
    QVERIFY(!titleBar.testAttribute(Qt::WA_Hover));
    QVERIFY(!titleBar.autoFillBackground());

    bool ok = false;
    QCOMPARE(
        config.pixelMetric(&titleBar, QStringLiteral("DockTitleBar"), QStringLiteral("DockWidgetTitleMargin"), 7, &ok),
        1);
    QVERIFY(ok);
    // The margin is configured for the title bar only, not for the gallery and not globally. The
    // caller's 7 is returned and the flag turns false.
    QCOMPARE(
        config.pixelMetric(&gallery, QStringLiteral("RibbonGallery"), QStringLiteral("DockWidgetTitleMargin"), 7, &ok),
        7);
    QVERIFY(!ok);
    QCOMPARE(config.pixelMetric(nullptr, QString(), QStringLiteral("ToggleSwitchThumbSize"), 0, &ok), 2);
    QVERIFY(ok);
}

// The run's DPI: 96 by default, else what ZVL_TEST_DPI names (with Qt's own
// scaling off, so the style scales by itself).
void tst_StyleConfig::dpiScaledLookups_data()
{
    // Configured values are for 96 DPI. The thumb size of 2 becomes 3 at 144 and 4 at 192, and the
    // fixed metric stays 5 throughout. The arrow wanted is 9 at 96, 18 at 192, and at 144, where 9
    // times 1.5 is 13.5, the 13x13 file.
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("thumbSize");
    QTest::addColumn<int>("titleMargin");
    QTest::addColumn<int>("fixedMetric");
    QTest::addColumn<QString>("arrowFile");

    // 1 at 144 DPI is 1.5, rounded away from zero.
    QTest::newRow("96") << 96 << 2 << 1 << 5 << "up-9x9.png";
    QTest::newRow("144") << 144 << 3 << 2 << 5 << "up-13x13.png";
    QTest::newRow("192") << 192 << 4 << 2 << 5 << "up-18x18.png";
}

void tst_StyleConfig::dpiScaledLookups()
{
    QFETCH(int, dpi);
    QFETCH(int, thumbSize);
    QFETCH(int, titleMargin);
    QFETCH(int, fixedMetric);
    QFETCH(QString, arrowFile);

    const QByteArray runDpi = qEnvironmentVariableIsSet("ZVL_TEST_DPI") ? qgetenv("ZVL_TEST_DPI") : "96";
    // One process has one screen DPI, so only the row that matches it is run and the others are
    // skipped. Covering all rows takes one run per value of the variable.
    if (runDpi.toInt() != dpi)
        QSKIP("another DPI than this run's");
    // Confirms that the platform really took the requested DPI. Otherwise the expected values
    // below would fail for a reason that has nothing to do with the style.
    QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()), dpi);
    // Qt Test pins every test to 96 DPI; this one wants the screen's.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, false);
    // A scope guard, because the checks below leave the function at once when they fail. The
    // attribute is application-wide and later tests count on 96 DPI.
    const auto restore = qScopeGuard([] { QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true); });

    StyleConfig config;
    QVERIFY(config.load(QStringLiteral(":/res/Base/"), QStringLiteral("Default")));
    QWidget widget;
    bool ok = false;
    QCOMPARE(config.pixelMetric(&widget, QString(), QStringLiteral("ToggleSwitchThumbSize"), 0, &ok), thumbSize);
    QVERIFY(ok);
    // Without a widget the value is scaled as well, so passing null is no way to get the number as
    // written in the file.
    QCOMPARE(config.pixelMetric(nullptr, QStringLiteral("DockTitleBar"), QStringLiteral("DockWidgetTitleMargin"), 0),
             titleMargin);

    // The files are listed out of order on purpose, with the largest first. The right answer then
    // shows a choice by size and not by position, and the 11x11 file is there as a near neighbour
    // that must not be taken.
    QVERIFY(loadDocument(
        config,
        document(QStringLiteral("<global><pixelMetric><metric number=\"Fixed\" scalableDpi=\"false\">5</metric>"
                                "</pixelMetric><standardPixmap><colorState theme=\"T\" state=\"Black\">#000000"
                                "</colorState><pixmap id=\"Up\">up-18x18.png</pixmap><pixmap id=\"Up\">up-9x9.png"
                                "</pixmap><pixmap id=\"Up\">up-13x13.png</pixmap><pixmap id=\"Up\">up-11x11.png"
                                "</pixmap></standardPixmap></global>")),
        QStringLiteral("T")));
    QCOMPARE(config.pixelMetric(&widget, QString(), QStringLiteral("Fixed"), 0), fixedMetric);
    QCOMPARE(config.standardPixmapName(QStringLiteral("Up"), &widget), arrowFile);
}

namespace
{
// A strip of frames of one colour each, frame i in colours[i].
QImage strip(int width, int frameHeight, const QList<QColor> &colours)
{
    QImage image(width, frameHeight * int(colours.size()), QImage::Format_ARGB32);
    for (int i = 0; i < colours.size(); ++i) {
        for (int y = 0; y < frameHeight; ++y) {
            for (int x = 0; x < width; ++x)
                image.setPixelColor(x, i * frameHeight + y, colours.at(i));
        }
    }
    return image;
}

// A request for the whole image. The class name carries the prefix because pixmap paths are looked
// up by the key as given, and it has to match the class in pixmapsDocument.
ZvlWidgetPixmapCache::Request request(const QString &id, const QSize &size, const QMargins &margins = QMargins(),
                                      const QColor &key = QColor())
{
    ZvlWidgetPixmapCache::Request r;
    r.className = QStringLiteral("Zarvel::ToolTip");
    r.id = id;
    r.size = size;
    r.margins = margins;
    r.colorKey = key;
    return r;
}

// The same request narrowed to one frame: the image is divided into count equal parts from the
// top, and index, counted from 0, picks one.
ZvlWidgetPixmapCache::Request frame(const QString &id, const QSize &size, int index, int count)
{
    ZvlWidgetPixmapCache::Request r = request(id, size);
    r.framed = true;
    r.index = index;
    r.count = count;
    return r;
}

// Each name serves as id and as file name, so a test refers to "strip" and writes strip.png. The
// document must be loaded with the theme "Single"; another theme would match none of its pixmaps.
QString pixmapsDocument(const QStringList &files)
{
    QString pixmaps;
    for (const QString &file : files)
        pixmaps += QStringLiteral("<pixmap theme=\"Single\" id=\"%1\">%1.png</pixmap>").arg(file);
    return document(
        QStringLiteral("<widget className=\"Zarvel::ToolTip\"><pixmaps>%1</pixmaps></widget>").arg(pixmaps));
}
} // namespace

void tst_StyleConfig::widgetPixmapFrames()
{
    StyleConfig config;
    // Loading comes before writing because it creates the folder. That works since the
    // configuration stores paths only and an image is opened when a pixmap is asked for.
    QVERIFY(loadDocument(config, pixmapsDocument({ QStringLiteral("strip") }), QStringLiteral("Single")));
    // 16 x 48: rows 0-15 red, 16-31 green, 32-47 blue; as 4 frames of 12 rows
    // frame 1 is rows 12-23, red above green.
    QVERIFY(!writeImage(QStringLiteral("strip.png"), strip(16, 16, { Qt::red, Qt::green, Qt::blue })).isEmpty());

    const QImage thirds
        = ZvlWidgetPixmapCache::pixmap(config, frame(QStringLiteral("strip"), QSize(16, 16), 1, 3)).toImage();
    QCOMPARE(thirds.size(), QSize(16, 16));
    QCOMPARE(thirds.pixelColor(0, 0), QColor(Qt::green));
    QCOMPARE(thirds.pixelColor(15, 15), QColor(Qt::green));

    // Frame 1 of 4 has four red rows (12-15) above eight green ones (16-23). Enlarged from 12 to
    // 16 rows, the top row is still red and the bottom one green. A frame height rounded or fixed
    // at 16 would show only green.
    const QImage quarters
        = ZvlWidgetPixmapCache::pixmap(config, frame(QStringLiteral("strip"), QSize(16, 16), 1, 4)).toImage();
    QCOMPARE(quarters.pixelColor(8, 0), QColor(Qt::red));
    QCOMPARE(quarters.pixelColor(8, 15), QColor(Qt::green));

    // Own size: a framed request with a negative side takes the frame's.
    QCOMPARE(ZvlWidgetPixmapCache::pixmap(config, frame(QStringLiteral("strip"), QSize(-1, 5), 2, 3)).size(),
             QSize(16, 16));
    QCOMPARE(ZvlWidgetPixmapCache::pixmap(config, request(QStringLiteral("strip"), QSize(0, 0))).size(), QSize(16, 48));

    // Frames outside the strip, or a strip of no frames, give nothing.
    QVERIFY(ZvlWidgetPixmapCache::pixmap(config, frame(QStringLiteral("strip"), QSize(16, 16), 3, 3)).isNull());
    QVERIFY(ZvlWidgetPixmapCache::pixmap(config, frame(QStringLiteral("strip"), QSize(16, 16), -1, 3)).isNull());
    QVERIFY(ZvlWidgetPixmapCache::pixmap(config, frame(QStringLiteral("strip"), QSize(16, 16), 0, 0)).isNull());
}

// The numbers select a case in the test's switch, so a new row needs a case of its own there.
void tst_StyleConfig::widgetPixmapCacheKeepsVariantsApart_data()
{
    QTest::addColumn<int>("variant");
    QTest::newRow("margins") << 0;
    QTest::newRow("colour key") << 1;
    QTest::newRow("frame count") << 2;
    QTest::newRow("frame index") << 3;
    QTest::newRow("size") << 4;
    QTest::newRow("plain and framed") << 5;
}

// Two requests that differ in one respect: the second must be what it gives
// on its own, not the first one's image from the cache.
void tst_StyleConfig::widgetPixmapCacheKeepsVariantsApart()
{
    QFETCH(int, variant);

    StyleConfig config;
    QVERIFY(loadDocument(config, pixmapsDocument({ QStringLiteral("tile") }), QStringLiteral("Single")));
    // 4 x 8: a 4 x 4 frame with a red ring around magenta, above a green one.
    QImage image = strip(4, 4, { Qt::red, Qt::green });
    for (int y = 1; y < 3; ++y) {
        for (int x = 1; x < 3; ++x)
            image.setPixelColor(x, y, Qt::magenta);
    }
    QVERIFY(!writeImage(QStringLiteral("tile.png"), image).isEmpty());

    const QString id = QStringLiteral("tile");
    // The common starting point: the upper 4 x 4 frame, enlarged to 12 x 12. Each case then
    // changes a single field.
    ZvlWidgetPixmapCache::Request first = frame(id, QSize(12, 12), 0, 2);
    ZvlWidgetPixmapCache::Request second = first;
    // The tile is made so that each change shows in the pixels. The magenta centre reacts to the
    // colour key, index 1 is plain green, and a count of 1 or an unframed request brings in the
    // green half as well. Without a visible difference, a cache mix-up could go unnoticed.
    switch (variant) {
    case 0: second.margins = QMargins(1, 1, 1, 1); break;
    case 1: second.colorKey = QColor(Qt::magenta); break;
    case 2: second.count = 1; break;
    case 3: second.index = 1; break;
    case 4: second.size = QSize(12, 13); break;
    case 5: second.framed = false; break;
    }
    // Both keys get the same second argument, so only the changed field of the request can make
    // them differ. A field added to the request must enter the key too.
    QVERIFY(ZvlWidgetPixmapCache::cacheKey(first, id) != ZvlWidgetPixmapCache::cacheKey(second, id));

    const QImage firstImage = ZvlWidgetPixmapCache::pixmap(config, first).toImage();
    const QImage secondImage = ZvlWidgetPixmapCache::pixmap(config, second).toImage();
    QVERIFY(firstImage != secondImage);
    // With the cache emptied, the second image is made with no earlier one to pick up by mistake.
    // It has to equal the one made while the first was cached.
    QPixmapCache::clear();
    QCOMPARE(ZvlWidgetPixmapCache::pixmap(config, second).toImage(), secondImage);
    // And the cache still serves the first one as it was made.
    QCOMPARE(ZvlWidgetPixmapCache::pixmap(config, first).toImage(), firstImage);
}

void tst_StyleConfig::widgetPixmapColorKey()
{
    StyleConfig config;
    QVERIFY(loadDocument(config, pixmapsDocument({ QStringLiteral("frame") }), QStringLiteral("Single")));
    // Three pixels for three cases: the key colour fully opaque, the key colour at half opacity,
    // and another colour that is partly transparent.
    QImage image(3, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 255, 255));
    image.setPixel(1, 0, qRgba(255, 0, 255, 128));
    image.setPixel(2, 0, qRgba(10, 20, 30, 200));
    QVERIFY(!writeImage(QStringLiteral("frame.png"), image).isEmpty());

    // No size is asked for, so the image is not scaled and each pixel can be checked by itself.
    // The conversion gives a known format, whatever the pixmap uses internally.
    const QImage keyed
        = ZvlWidgetPixmapCache::pixmap(config, request(QStringLiteral("frame"), QSize(0, 0), QMargins(), Qt::magenta))
              .toImage()
              .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(keyed.pixel(0, 0)), 0);
    // Only a pixel equal to the key including full opacity becomes transparent. The magenta one
    // with alpha 128 keeps its alpha, as does the unrelated colour with 200.
    QCOMPARE(qAlpha(keyed.pixel(1, 0)), 128);
    QCOMPARE(qAlpha(keyed.pixel(2, 0)), 200);
}

void tst_StyleConfig::widgetPixmapFailures()
{
    StyleConfig config;
    // The fixture names missing.png, but no test step writes it. Failing to load it must not log a
    // warning, as init would turn that into a failure.
    QVERIFY(loadDocument(config, pixmapsDocument({ QStringLiteral("missing") }), QStringLiteral("Single")));

    // Not configured: nothing.
    QVERIFY(ZvlWidgetPixmapCache::pixmap(config, request(QStringLiteral("other"), QSize(8, 8))).isNull());

    // Configured but not loadable: a transparent image of the size asked.
    const QImage empty = ZvlWidgetPixmapCache::pixmap(config, request(QStringLiteral("missing"), QSize(8, 6)))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(empty.size(), QSize(8, 6));
    QCOMPARE(qAlpha(empty.pixel(4, 3)), 0);
    // With neither a loadable image nor a size in the request there is nothing to derive a size
    // from, so the result is a null pixmap and not a transparent one.
    QVERIFY(ZvlWidgetPixmapCache::pixmap(config, request(QStringLiteral("missing"), QSize(0, 0))).isNull());
}

// Two styles with their own configurations share QPixmapCache: the same
// class, id and size from other files are other images.
void tst_StyleConfig::widgetPixmapPerConfiguration()
{
    // Each image is written right after the load it belongs to, because the next load moves
    // m_lastPrefix to another folder. Both loads are done before the first request, as each of
    // them empties the cache and would hide a collision.
    StyleConfig red;
    QVERIFY(loadDocument(red, pixmapsDocument({ QStringLiteral("frame") }), QStringLiteral("Single")));
    QVERIFY(!writeImage(QStringLiteral("frame.png"), strip(4, 4, { Qt::red })).isEmpty());
    StyleConfig blue;
    QVERIFY(loadDocument(blue, pixmapsDocument({ QStringLiteral("frame") }), QStringLiteral("Single")));
    QVERIFY(!writeImage(QStringLiteral("frame.png"), strip(4, 4, { Qt::blue })).isEmpty());

    // One request serves both configurations, so the file path is the only thing that tells the
    // two cached images apart. If the cache key left it out, the second call would return red.
    const ZvlWidgetPixmapCache::Request r = request(QStringLiteral("frame"), QSize(8, 8));
    QCOMPARE(ZvlWidgetPixmapCache::pixmap(red, r).toImage().pixelColor(4, 4), QColor(Qt::red));
    QCOMPARE(ZvlWidgetPixmapCache::pixmap(blue, r).toImage().pixelColor(4, 4), QColor(Qt::blue));
}

// Supplies main() with an application object, which the widgets, pixmaps and palettes used here
// need. The moc file is included because the Q_OBJECT classes are declared in a source file and
// not in a header.
QTEST_MAIN(tst_StyleConfig)
#include "tst_styleconfig.moc"
