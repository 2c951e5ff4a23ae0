// SPDX-License-Identifier: MIT
#include <zarveltestseed.h>

#include <QtTest/qtest.h>

#include <styleobjectreader.h>
#include <styleobjecttheme.h>
#include <styleobjecttree.h>
#include <styleobject.h>

#include "designdocument.h"

#include <QtCore/qbuffer.h>
#include <QtCore/qrandom.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qxmlstream.h>
#include <QtGui/qimage.h>

using namespace kx;

namespace
{

// Encodes a small picture of one colour as PNG in memory and returns it as base64. The fixture
// embeds this text, and bothFormsGiveOneTree calls the function again to work out the hex it
// expects, so two calls in one run have to give the same bytes.
QByteArray pngBase64()
{
    // Unequal sides make a swapped width and height visible: the dump has to say 3x2.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64();
}

// A complete document with themes, a colour, a font, an unknown element, two resources and a tree
// of objects. The list in bothFormsGiveOneTree spells out what it reads as, so a change here needs
// the same change there. refusedDocumentLeavesNothing also searches this text for the Grid element
// exactly as it is written.
QByteArray fixture()
{
    return QByteArrayLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<DesignDocument version=\"1.0\">\n"
               " <Themes>\n"
               "  <Theme name=\"Light\"/><Theme name=\"Dark\"/>\n"
               "  <Color uid=\"{11111111-0000-0000-0000-000000000001}\" name=\"Accent\">\n"
               "   <ColorValue><Fill fillType=\"solid\" color=\"#ff0078d7\"/></ColorValue>\n"
               "   <ColorValue exclusive=\"false\"><Fill fillType=\"solid\" color=\"#80102030\"/></ColorValue>\n"
               "  </Color>\n"
               "  <Font uid=\"{11111111-0000-0000-0000-000000000002}\" name=\"Caption\"><FontValue/></Font>\n"
               "  <Unknown/>\n"
               " </Themes>\n"
               " <Resources count=\"2\">\n"
               "  <Resource format=\"Image\" uid=\"{22222222-0000-0000-0000-000000000001}\" name=\"dot\" content=\"")
        + pngBase64()
        + QByteArrayLiteral(
               "\"/>\n"
               "  <Resource format=\"Media\" uid=\"{22222222-0000-0000-0000-000000000002}\" name=\"clip\" "
               "content=\"AAECAw==\"/>\n"
               " </Resources>\n"
               " <Root><Children>\n"
               "  <Artboards><Children>\n"
               "   <Artboard name=\"board\"><Children>\n"
               "    <Rect name=\"r\"/>\n"
               "    <Group name=\"g\"><Children><Ellipse name=\"e\"/><Circle name=\"c\"/></Children></Group>\n"
               "    <Mask name=\"m\"><Clip><Path name=\"p\"/></Clip><Children><Text "
               "name=\"t\">hello</Text></Children></Mask>\n"
               "   </Children></Artboard>\n"
               "  </Children></Artboards>\n"
               "  <Components><Children>\n"
               "   <Component name=\"Qt / QPushButton\" "
               "class=\"{33333333-0000-0000-0000-000000000001}\"><Metainfo/></Component>\n"
               "   <Compound name=\"k\"><Children><Line name=\"l\"/><Polygon name=\"y\"/></Children></Compound>\n"
               "   <Grid name=\"grid\"/>\n"
               "  </Children></Components>\n"
               " </Children></Root>\n"
               "</DesignDocument>\n");
}

using designdocument::toFastInfoset;

// Appends one line for the object and then recurses into its children in order, so a parent comes
// before its children. The indentation is the depth: the root gives "1 " with an empty name, and
// an ellipse four levels down gives "    11 e".
void dumpObject(const StyleObject *object, int depth, QStringList &lines)
{
    lines.append(QString(depth, QLatin1Char(' ')) + QString::number(object->type()) + QLatin1Char(' ')
                 + object->name());
    for (int i = 0; i < object->childCount(); ++i)
        dumpObject(object->getChild(i), depth + 1, lines);
}

// Turns everything the tests compare into text, in a fixed order: themes, colours, fonts,
// resources, then objects. Two trees count as the same when their lists are equal, so a property
// that is not written here can differ unnoticed.
QStringList dump(StyleObjectTree &tree)
{
    QStringList lines;
    StyleObjectTheme *theme = tree.getTheme();
    for (int i = 0; i < theme->themeCount(); ++i)
        lines.append(QStringLiteral("theme ") + theme->themeName(i));
    for (int i = 0; i < theme->colorCount(); ++i) {
        const StyleObjectThemeColor color = theme->getColor(i);
        QString line = QStringLiteral("color %1 %2").arg(color.name, color.uuid.toString());
        // Each value adds colour, fill type and the exclusive flag as 1 or 0. The fixture's first
        // colour value has no exclusive attribute and shows as #ff0078d7/1/1, the second says
        // "false" and shows as #80102030/1/0.
        for (const StyleObjectThemeColorValue &value : color.values)
            line += QStringLiteral(" %1/%2/%3")
                        .arg(value.fill.solidColor().name(QColor::HexArgb))
                        .arg(int(value.fill.type()))
                        .arg(value.exclusive);
        lines.append(line);
    }
    for (int i = 0; i < theme->fontCount(); ++i)
        lines.append(QStringLiteral("font %1 %2").arg(theme->getFont(i).name).arg(theme->getFont(i).values.size()));
    // Name and id fill the first two markers in one call; after that each arg takes the lowest
    // marker left, so the order of the calls is the order in the line. The raw data goes in as
    // hex, which makes a changed byte show in the comparison.
    for (const StyleResource &r : theme->resourceList())
        lines.append(QStringLiteral("resource %1 %2 %3 %4x%5 %6")
                         .arg(r.name, r.uuid.toString())
                         .arg(r.kind)
                         .arg(r.image.width())
                         .arg(r.image.height())
                         .arg(QString::fromLatin1(r.data.toHex())));
    dumpObject(tree.getRoot(), 0, lines);
    return lines;
}

// Writes the bytes under the test directory and returns the full path. Opening for writing
// truncates, so a name used again replaces the earlier content. The file is closed when the
// function returns, so the bytes are flushed before a caller hands the path to a reader.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Builds an expected error line with the reader's own formatter. Tests that use it check which
// error appears and with what arguments; the wording itself is held by the literals in errorLines.
QString line(int code, const QString &argument, const QString &argument2 = QString())
{
    return StyleObjectReader::generateErrorString(code, argument, argument2);
}

// Builds a well-formed document with the given number of groups inside each other under the root.
// For 2 the body is two opening Group and Children pairs followed by two closing ones, so a
// refusal comes from the depth and not from broken markup.
QByteArray nested(int depth)
{
    QByteArray body;
    for (int i = 0; i < depth; ++i)
        body += "<Group><Children>";
    for (int i = 0; i < depth; ++i)
        body += "</Children></Group>";
    return "<?xml version=\"1.0\"?><DesignDocument><Root><Children>" + body + "</Children></Root></DesignDocument>";
}

} // namespace

class tst_DesignReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void bothFormsGiveOneTree();
    void errorLines();
    void refusals_data();
    void refusals();
    void refusedDocumentLeavesNothing();
    void readTwice();
    void manyAttributes();
    void mutations();

private:
    // Shared by the tests, which reuse file names in it. It is removed with its files when the
    // test object is destroyed.
    QTemporaryDir m_dir;
};

// Runs before the other tests. If it fails, QtTest does not run them, so they can rely on a
// directory that exists.
void tst_DesignReader::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Reads the same document as XML text and as Fast Infoset into two separate trees. The dumps are
// compared with each other first and then with a literal list, so a failure tells whether the
// forms disagree or both differ from what is expected.
void tst_DesignReader::bothFormsGiveOneTree()
{
    const QByteArray fi = toFastInfoset(fixture());
    QVERIFY(!fi.isEmpty());
    // Makes sure the conversion gave the binary form. If it returned XML text, both readers would
    // see the same input and equal dumps would prove nothing.
    QVERIFY(fi.startsWith(QByteArrayLiteral("\xE0\x00\x00\x01")));
    const QString plainPath = writeFile(m_dir, QStringLiteral("doc.design"), fixture());
    const QString fiPath = writeFile(m_dir, QStringLiteral("doc.designq"), fi);
    StyleObjectTree plain, fast;
    StyleObjectReader plainReader(&plain);
    StyleObjectReader fastReader(&fast);
    QVERIFY2(plainReader.readFile(plainPath), qPrintable(plainReader.errorString()));
    QVERIFY2(fastReader.readFile(fiPath), qPrintable(fastReader.errorString()));
    QVERIFY(plainReader.errorString().isEmpty());
    const QStringList tree = dump(plain);
    QCOMPARE(dump(fast), tree);
    // In the object lines the number is the object's type and the indentation its depth. Ellipse
    // and Circle share type 11. The path inside the mask's Clip is listed as a child of the mask,
    // before the text. The Unknown element among the themes leaves no line and does not make the
    // read fail.
    const QStringList expected = {
        "theme Light",
        "theme Dark",
        "color Accent {11111111-0000-0000-0000-000000000001} #ff0078d7/1/1 #80102030/1/0",
        "font Caption 1",
        "resource dot {22222222-0000-0000-0000-000000000001} 0 3x2 "
            + QString::fromLatin1(QByteArray::fromBase64(pngBase64()).toHex()),
        "resource clip {22222222-0000-0000-0000-000000000002} 1 0x0 00010203",
        "1 ",
        " 3 ",
        "  8 board",
        "   9 r",
        "   15 g",
        "    11 e",
        "    11 c",
        "   18 m",
        "    13 p",
        "    14 t",
        " 2 ",
        "  7 Qt / QPushButton",
        "  16 k",
        "   10 l",
        "   12 y",
        "  17 grid",
    };
    QCOMPARE(tree, expected);
    // After a read the first theme, here "Light", is the current one.
    QCOMPARE(plain.getTheme()->currentTheme(), 0);
}

// Holds the exact wording of the error lines, including the closing line break. Codes 2, 3 and 4
// are missing here because refusals_data writes their text out in full.
void tst_DesignReader::errorLines()
{
    QCOMPARE(line(1, QStringLiteral("a.design")), QStringLiteral("Error: 1. File not found: a.design\r\n"));
    // Code 5 is the one checked here that uses both arguments, the type number first and the name
    // second.
    QCOMPARE(line(5, QStringLiteral("0"), QStringLiteral("Image")),
             QStringLiteral("Error: 5. Unknown Object - Type: 0, Name: Image\r\n"));
    QCOMPARE(line(6, QStringLiteral("z")), QStringLiteral("Error: 6. Zip file error structure: z\r\n"));
    QCOMPARE(line(7, QStringLiteral("bad")), QStringLiteral("Error: 7. XML Error - bad\r\n"));
    QCOMPARE(line(9, QStringLiteral("x")), QStringLiteral("Error: 9. Data invalid - x\r\n"));
    // Code 0 gets the same wording as code 9 but keeps its own number.
    QCOMPARE(line(0, QStringLiteral("x")), QStringLiteral("Error: 0. Data invalid - x\r\n"));
}

// Each row is a damaged or unacceptable input and the full error text it must give. Code 2 means
// the bytes were not taken for a document at all. Code 4 closes the text once reading has begun,
// after any lines about single objects. A literal %1 marks where Qt's own message stands.
void tst_DesignReader::refusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The error text, with %f for the file's path.
    QTest::addColumn<QString>("errors");
    const QString format = QStringLiteral("Error: 2. Unknown file format: %f\r\n");
    const QString structure = QStringLiteral("Error: 4. Design format error structure: %f\r\n");
    const QByteArray head = "<?xml version=\"1.0\"?>";
    QTest::newRow("empty") << QByteArray() << format;
    QTest::newRow("three bytes") << QByteArray("<?x") << format;
    // A zip signature is refused with code 2 like any other unknown start, not with the zip error,
    // code 6.
    QTest::newRow("zip") << QByteArray("PK\x03\x04rest", 8) << format;
    // The declaration must be the very first bytes: a byte-order mark, a missing declaration or
    // one leading blank is enough for code 2, although the rest could be parsed.
    QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF") + head + "<DesignDocument/>" << format;
    QTest::newRow("no declaration") << QByteArray("<DesignDocument/>") << format;
    QTest::newRow("leading blank") << QByteArray(" ") + head + "<DesignDocument/>" << format;
    QTest::newRow("other root") << head + "<Document/>" << structure;
    QTest::newRow("nothing after the declaration") << head << structure;
    // The root element is complete here, yet what follows it still makes the whole document
    // invalid.
    QTest::newRow("content after the root") << head + "<DesignDocument/><Extra/>" << structure;
    QTest::newRow("truncated") << head + "<DesignDocument><Themes><Theme name=\"a\"/>" << structure;
    // Errors are listed from the inside out. The stream's error is reported at the group and again
    // at the root, each time followed by the line for that object. The unfinished Rect has no line
    // of its own.
    QTest::newRow("truncated in an object") << head + "<DesignDocument><Root><Children><Group><Children><Rect"
                                            << QStringLiteral("Error: 7. XML Error - %1\r\n"
                                                              "Error: 3. Can't read Object with name: Group\r\n"
                                                              "Error: 7. XML Error - %1\r\n"
                                                              "Error: 3. Can't read Object with name: Root\r\n")
            + structure;
    // Link has a type number, 4, but is not accepted as a child. The markup is sound, so there is
    // no XML error, only the unknown object and then each object around it.
    QTest::newRow("link in a group") << head
            + "<DesignDocument><Root><Children><Group><Children><Link/></Children></Group></Children></Root>"
              "</DesignDocument>"
                                     << QStringLiteral("Error: 5. Unknown Object - Type: 4, Name: Link\r\n"
                                                       "Error: 3. Can't read Object with name: Group\r\n"
                                                       "Error: 3. Can't read Object with name: Root\r\n")
            + structure;
    QTest::newRow("unknown object") << head
            + "<DesignDocument><Root><Children><Image/></Children></Root></DesignDocument>"
                                    << QStringLiteral("Error: 5. Unknown Object - Type: 0, Name: Image\r\n"
                                                      "Error: 3. Can't read Object with name: Root\r\n")
            + structure;
    QTest::newRow("root without children")
        << head + "<DesignDocument><Root/></DesignDocument>"
        << QStringLiteral("Error: 3. Can't read Object with name: Root\r\n") + structure;
    // The root's first child element has to be Children; one that comes later does not make up for
    // it.
    QTest::newRow("root, first child not Children")
        << head + "<DesignDocument><Root><Other/><Children/></Root></DesignDocument>"
        << QStringLiteral("Error: 3. Can't read Object with name: Root\r\n") + structure;
    QTest::newRow("image that is no image") << head
            + "<DesignDocument><Resources><Resource format=\"Image\" content=\"AAAA\"/></Resources></DesignDocument>"
                                            << structure;
    // The format is neither Image nor Media. It is refused just like the row above, because its
    // content is put to the same image check.
    QTest::newRow("unknown format counts as image") << head
            + "<DesignDocument><Resources><Resource format=\"Sound\" content=\"AAAA\"/></Resources></DesignDocument>"
                                                    << structure;
    // Each entity repeats the one before it, so the length of the name multiplies at every level.
    // The document has to be refused instead of being expanded in full.
    QTest::newRow("entity expansion") << head
            + "<!DOCTYPE DesignDocument [<!ENTITY a "
              "\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
              "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
              "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
              "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
              "<DesignDocument><Themes><Theme name=\"&d;\"/></Themes></DesignDocument>"
                                      << structure;
    // One line for each group up to the limit. The groups nested beyond it add none, so the text
    // stays the same however far the document exceeds the depth.
    QString deep;
    for (int i = 0; i < StyleObjectReader::MaximumDepth; ++i)
        deep += QStringLiteral("Error: 3. Can't read Object with name: Group\r\n");
    QTest::newRow("nested too deep") << nested(StyleObjectReader::MaximumDepth + 50)
                                     << deep + QStringLiteral("Error: 3. Can't read Object with name: Root\r\n")
            + structure;
}

// Runs once for each row of refusals_data. The read must fail, the error text must match line by
// line, and the root must be left without children.
void tst_DesignReader::refusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, errors);
    const QString path = writeFile(m_dir, QStringLiteral("bad.design"), bytes);
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    QVERIFY(!reader.readFile(path));
    QString expected = errors;
    expected.replace(QLatin1String("%f"), path);
    // A stream's own error text is Qt's; only its place is checked here.
    if (expected.contains(QLatin1String("%1"))) {
        // Both texts end in a line break, so each split yields a last empty entry and the sizes
        // can be compared directly.
        const QStringList got = reader.errorString().split(QLatin1String("\r\n"));
        const QStringList want = expected.split(QLatin1String("\r\n"));
        QCOMPARE(got.size(), want.size());
        for (int i = 0; i < got.size(); ++i) {
            // Only the part before the marker is compared, here "Error: 7. XML Error - ", so a
            // change in Qt's wording does not matter.
            if (want.at(i).contains(QLatin1String("%1")))
                QVERIFY2(got.at(i).startsWith(want.at(i).left(want.at(i).indexOf(QLatin1String("%1")))),
                         qPrintable(got.at(i)));
            else
                QCOMPARE(got.at(i), want.at(i));
        }
    } else {
        QCOMPARE(reader.errorString(), expected);
    }
    QCOMPARE(tree.getRoot()->childCount(), 0);
}

// Uses one tree and one reader for three failing reads in a row: a missing file, an XML document
// and its Fast Infoset form. Nothing from a refused document may be left in the tree.
void tst_DesignReader::refusedDocumentLeavesNothing()
{
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    const QString missing = m_dir.filePath(QStringLiteral("missing.design"));
    QVERIFY(!reader.readFile(missing));
    QCOMPARE(reader.errorString(), line(1, missing));
    // A document that fails late, after themes, resources and objects.
    QByteArray bad = fixture();
    // The bad element goes after the last component, so nearly everything has been read when it
    // turns up. If the fixture's Grid text changed, nothing would be replaced and the read below
    // would succeed.
    bad.replace("<Grid name=\"grid\"/>", "<Grid name=\"grid\"/><Link/>");
    const QString path = writeFile(m_dir, QStringLiteral("late.design"), bad);
    QVERIFY(!reader.readFile(path));
    // The text starts with the new error, so the line for the missing file has not been carried
    // over. The lines for the enclosing objects follow and are not compared.
    QVERIFY(reader.errorString().startsWith(line(5, QStringLiteral("4"), QStringLiteral("Link"))));
    QCOMPARE(tree.getRoot()->childCount(), 0);
    // A cleared theme table is not empty: it holds one theme with an empty name.
    QCOMPARE(tree.getTheme()->themeCount(), 1);
    QCOMPARE(tree.getTheme()->themeName(0), QString());
    QCOMPARE(tree.getTheme()->colorCount(), 0);
    QCOMPARE(tree.getTheme()->resourceCount(), 0);
    // A refusal must also end the update that the read began, or the tree would stay in its
    // updating state.
    QVERIFY(!tree.isUpdating());
    // The same in Fast Infoset.
    const QString fiPath = writeFile(m_dir, QStringLiteral("late.designq"), toFastInfoset(bad));
    QVERIFY(!reader.readFile(fiPath));
    QCOMPARE(tree.getRoot()->childCount(), 0);
    QCOMPARE(tree.getTheme()->resourceCount(), 0);
}

// A second read of the same file replaces the content instead of adding to it; otherwise themes,
// resources or objects would appear twice in the dump.
void tst_DesignReader::readTwice()
{
    const QString path = writeFile(m_dir, QStringLiteral("twice.design"), fixture());
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    QVERIFY(reader.readFile(path));
    const QStringList first = dump(tree);
    QVERIFY(reader.readFile(path));
    QCOMPARE(dump(tree), first);
    QVERIFY(reader.errorString().isEmpty());
}

void tst_DesignReader::manyAttributes()
{
    // Well-formed however large: read, with the one attribute that counts.
    QByteArray attributes;
    // Gives a0 to a19999. The name that matters comes after all of them, so the reader has to get
    // through the whole list to find it.
    for (int i = 0; i < 20000; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i) + '"';
    const QByteArray doc = "<?xml version=\"1.0\"?><DesignDocument><Root><Children><Rect" + attributes
        + " name=\"r\"/></Children></Root></DesignDocument>";
    // Both forms are written under the same name without an extension, so the reader can tell them
    // apart only by their content.
    for (const QByteArray &bytes : { doc, toFastInfoset(doc) }) {
        const QString path = writeFile(m_dir, QStringLiteral("wide"), bytes);
        StyleObjectTree tree;
        StyleObjectReader reader(&tree);
        QVERIFY2(reader.readFile(path), qPrintable(reader.errorString()));
        QCOMPARE(tree.getRoot()->childCount(), 1);
        QCOMPARE(tree.getRoot()->getChild(0)->name(), QStringLiteral("r"));
    }
    // The same attribute twice is not well-formed.
    const QByteArray twice = "<?xml version=\"1.0\"?><DesignDocument><Root><Children><Rect name=\"a\" name=\"b\"/>"
                             "</Children></Root></DesignDocument>";
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    QVERIFY(!reader.readFile(writeFile(m_dir, QStringLiteral("twice"), twice)));
    QCOMPARE(tree.getRoot()->childCount(), 0);
}

void tst_DesignReader::mutations()
{
    // Damaged documents, plain and Fast Infoset: each is read whole or
    // refused whole with a reason, and nothing crashes.
    const quint32 seed = zarvelTestSeed();
    // All damage is drawn from this one generator, so the same seed repeats the whole run. A
    // single round cannot be repeated alone, since its damage depends on the rounds before it.
    QRandomGenerator random(seed);
    const QList<QByteArray> sources = { fixture(), toFastInfoset(fixture()) };
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    for (int round = 0; round < 300; ++round) {
        // Even rounds take the XML text, odd rounds the Fast Infoset. The copy is damaged, the
        // source stays whole for later rounds.
        QByteArray bytes = sources.at(round % 2);
        designdocument::damage(bytes, random);
        const QString path = writeFile(m_dir, QStringLiteral("mutant"), bytes);
        // Resources of earlier reads stay; a refused read adds none.
        const int resources = tree.getTheme()->resourceCount();
        // One tree serves all rounds, so it may still hold what an earlier round read. The state
        // is recorded just before each read to compare with it afterwards.
        const QStringList before = dump(tree);
        const bool read = reader.readFile(path);
        const QByteArray where = "round " + QByteArray::number(round);
        QVERIFY2(!tree.isUpdating(), where);
        // Some damage leaves a readable document. That is accepted, as long as no error is
        // reported with it.
        if (read) {
            QVERIFY2(reader.errorString().isEmpty(), where);
            continue;
        }
        const QString text = reader.errorString();
        if (text == line(2, path)) {
            // Not taken for a document at all: the tree is untouched.
            QVERIFY2(dump(tree) == before, where);
            continue;
        }
        // Once the bytes were taken for a document, a refusal has to end with the structure line,
        // whatever came before it, and the root must be empty even if an earlier round had filled
        // it.
        QVERIFY2(text.endsWith(line(4, path)), where + ' ' + text.toUtf8());
        QVERIFY2(tree.getRoot()->childCount() == 0, where);
        QVERIFY2(tree.getTheme()->resourceCount() == resources, where);
    }
}

// No window system is needed: QImage encodes and decodes with only a core application.
QTEST_GUILESS_MAIN(tst_DesignReader)
#include "tst_designreader.moc"
