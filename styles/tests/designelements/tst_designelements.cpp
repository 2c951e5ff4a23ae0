// SPDX-License-Identifier: MIT
#include <zarveltestseed.h>

#include <QtTest/qtest.h>

#include "designdocument.h"

#include <styleobjectreader.h>
#include <styleobjecttree.h>

#include <fastinfosetstreamwriter.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qrandom.h>
#include <QtCore/qtemporarydir.h>

using namespace kx;

namespace
{

// Opens both the plain documents and the input of toFastInfoset, because the helper below puts it
// in front of whatever it wraps. UTF-8 has to be declared truthfully, since everyElement() carries
// Cyrillic, Hebrew and Chinese text.
const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// Wraps object markup so that it lands as direct children of the root: document("<Rect/>") should
// give a root with one child. Themes go in as a sibling placed before Root, so the theme rows can
// pass an empty object list and a Themes element alone. Nothing is escaped or checked here, which
// lets callers pass broken content on purpose.
QByteArray document(const QByteArray &objects, const QByteArray &themes = QByteArray())
{
    return head + "<DesignDocument version=\"1.0\">" + themes + "<Root><Children>" + objects
        + "</Children></Root></DesignDocument>";
}

using designdocument::toFastInfoset;

// Builds expected error text through the reader's own generator, so the tests pin down which codes
// appear, with what arguments and in what order, and not their wording. A change of wording
// passes; a change of code or order fails.
QString line(int code, const QString &argument, const QString &argument2 = QString())
{
    return StyleObjectReader::generateErrorString(code, argument, argument2);
}

// Expected trail of an object that failed: one code 3 line for each name, innermost first, as the
// failure passes outwards. A bad path inside a group is {"Path", "Group", "Root"}. Value elements
// such as Fill or Block do not appear in the trail.
QString objectLines(const QStringList &names)
{
    QString text;
    for (const QString &name : names)
        text += line(3, name);
    return text;
}

// Every space-separated field of a dump, for looking facts up one by one.
QStringList fields(const QStringList &dump)
{
    // Splitting at spaces also cuts values that hold spaces: a family of "Noto Sans" becomes
    // "family=Noto" and "Sans", and a quoted text falls into its words with the quotes on the
    // outer ones. Expected lists must be written in those pieces. The result no longer tells which
    // object a field came from.
    QStringList out;
    for (const QString &entry : dump)
        out += entry.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return out;
}

// A document with every element kind the reader knows, with values off
// their defaults, non-Latin text and both kinds of theme entry.
QByteArray everyElement()
{
    // wholeDocument() checks this text field by field and by the sequence of object kinds, and
    // mutations() damages it, so a new element here needs a matching entry in both lists of
    // wholeDocument(). The values differ from the defaults on purpose: a field that was never read
    // would otherwise look the same as one read properly.
    return document(
        "<Artboards><Children>"
        " <Artboard name=\"Board\" workspace=\"true\" clipping=\"true\" aspectRatio=\"true\" width=\"320\" "
        "height=\"200\" contentAlignment=\"left|top\" paddingLeft=\"1\" paddingTop=\"2\" "
        "paddingRight=\"3\" paddingBottom=\"4\" radiusTopLeft=\"5\" borderBottom=\"2\">"
        "  <Appearance opacity=\"0.75\" composition=\"3\"><Fill fillType=\"solid\" color=\"#ff102030\"/>"
        "   <Stroke style=\"dash\" cap=\"round\" join=\"bevel\" alignType=\"inside\" width=\"2.5\" "
        "miterLimit=\"4\" transparent=\"false\"><Fill fillType=\"solid\" color=\"#80ff0000\"/></Stroke>"
        "   <Effects><Effect Type=\"dropShadow\" blurRadius=\"8\" offsetX=\"1\" offsetY=\"2\">"
        "<Fill fillType=\"solid\" color=\"#40000000\"/></Effect><Effect Type=\"insideShadow\"/><Effect/></Effects>"
        "  </Appearance>"
        "  <Children>"
        "   <Rect name=\"Прямоугольник\" left=\"1\" top=\"2\" width=\"30\" height=\"40\" proportional=\"true\" "
        "rotation=\"15\" cx=\"0.25\" cy=\"0.75\" tx=\"3\" ty=\"-4\" visible=\"false\" scaleAlgorithmX=\"Centered\" "
        "canonicalWidth=\"30\" canonicalLeft=\"1\" minimumWidth=\"5\" maximumHeight=\"90\" marginLeft=\"1\" "
        "marginBottom=\"3\" constraintAlign=\"top\" constraintWidth=\"true\" constraintRight=\"true\" "
        "verticalSpacing=\"6\" horizontalSpacing=\"-2\" radiusTopRight=\"7\" borderLeft=\"1\">"
        "    <Appearance><Fill fillType=\"gradient\" colorLink=\"{11111111-0000-0000-0000-000000000001}\">"
        "<Gradient units=\"objectBoundingBox\" type=\"radial\" r=\"0.5\" a=\"45\"><P1 x=\"0\" y=\"0\"/>"
        "<P2 x=\"1\" y=\"1\"/><Center x=\"0.5\" y=\"0.5\"/><Focal x=\"0.25\" y=\"0.5\"/>"
        "<Stop offset=\"0\" color=\"#ffffffff\"/><Stop offset=\"1\" color=\"#ff000000\"/></Gradient></Fill>"
        "</Appearance>"
        "   </Rect>"
        "   <Line name=\"line\"><P1 x=\"1\" y=\"2\"/><P2 x=\"3.5\" y=\"4e-3\"/></Line>"
        "   <Ellipse name=\"ellipse\" proportional=\"true\"><Center x=\"5\" y=\"6\"/><Radius x=\"7\" y=\"8\"/>"
        "</Ellipse>"
        "   <Circle name=\"circle\"><Appearance><Fill fillType=\"texture\">"
        "<Texture uid=\"{22222222-0000-0000-0000-000000000001}\" width=\"16\" height=\"8\" ScaleBehavior=\"fit\"/>"
        "</Fill></Appearance></Circle>"
        "   <Polygon name=\"star\" width=\"20\" height=\"10\" verticeCount=\"5\" cornerRadius=\"1.5\" "
        "innerRatio=\"0.4\" angle=\"12\" proportional=\"true\"/>"
        "   <Path name=\"path\"><Parts count=\"3\"><Part type=\"Move\" x=\"0\" y=\"0\"/><Part type=\"Line\" x=\"10\" "
        "y=\"0\"/><Part type=\"Curve\" x=\"10\" y=\"10\"/><Part type=\"CurveData\" x=\"5\" y=\"5\"/>"
        "<Part type=\"Close\"/></Parts></Path>"
        "   <Text name=\"text\"><RawText>שלום, 世界 &amp; done</RawText>"
        "<Font postscriptName=\"DejaVuSans-Bold\" family=\"DejaVu Sans\" weight=\"Bold\" style=\"Italic\" "
        "size=\"13.5\" letterSpacing=\"0.5\" charSpacing=\"1\" lineSpacing=\"1.25\" underline=\"true\" "
        "strikeThrough=\"true\" capitalization=\"SmallCaps\"/>"
        "<Attributes lineHeight=\"18\" afterSpacing=\"4\" Align=\"right|bottom\"/>"
        "<Frame type=\"AutoWidth\" width=\"100\" height=\"20\"/>"
        "<Blocks><Block pos=\"0\" len=\"4\"><Font weight=\"Light\"/><Fill fillType=\"solid\" color=\"#ff00ff00\"/>"
        "<Stroke width=\"1\"/></Block><Block pos=\"4\" len=\"9\"/></Blocks></Text>"
        "   <Group name=\"group\" width=\"10\"><Children><Rect name=\"inner\"/></Children></Group>"
        "   <Compound name=\"compound\" type=\"Subtract\"><Children><Rect/><Ellipse/></Children></Compound>"
        "   <Grid name=\"grid\" gridWidth=\"4\" gridHeight=\"3\" gridPaddingX=\"1\" gridPaddingY=\"2\"/>"
        "   <Mask name=\"mask\"><Clip><Rect name=\"clip\"/></Clip><Children><Text name=\"masked\"/></Children>"
        "</Mask>"
        "  </Children>"
        " </Artboard>"
        "</Children></Artboards>"
        "<Components><Children>"
        " <Component name=\"Qt / QPushButton\" class=\"{33333333-0000-0000-0000-000000000001}\" kind=\"1\" "
        "published=\"true\" rotation=\"0\"><Metainfo><ForExport/></Metainfo><States>"
        "  <State name=\"Default\" width=\"80\" height=\"24\" paddingLeft=\"4\" radiusBottomLeft=\"3\">"
        "<Appearance opacity=\"0.5\"><Fill fillType=\"solid\" color=\"#ffe0e0e0\"/></Appearance>"
        "<Children><Text name=\"[:text]\"><RawText>OK</RawText></Text></Children></State>"
        "  <State name=\"Hover\" active=\"true\"><Children><Rect name=\"[:frame]\"/></Children></State>"
        "  <State name=\"Pressed\"/>"
        " </States></Component>"
        "</Children></Components>",
        "<Themes><Theme name=\"Light\"/><Theme name=\"Dark\"/>"
        "<Color uid=\"{11111111-0000-0000-0000-000000000001}\" name=\"Accent\">"
        "<ColorValue><Fill fillType=\"solid\" color=\"#ff0078d7\"/></ColorValue>"
        "<ColorValue exclusive=\"false\"><Fill fillType=\"gradient\"><Gradient><Stop offset=\"0.5\" "
        "color=\"#ff111111\"/></Gradient></Fill></ColorValue></Color>"
        "<Font uid=\"{11111111-0000-0000-0000-000000000002}\" name=\"Application\">"
        "<FontValue><Font family=\"Noto Sans\" size=\"12\"/><Fill fillType=\"solid\" color=\"#ff202020\"/>"
        "</FontValue></Font></Themes>");
}

} // namespace

// Tests StyleObjectReader by writing documents to a temporary directory, reading them into a
// StyleObjectTree and comparing text dumps or error strings. The same content is mostly read
// twice, as plain XML and as Fast Infoset, and both must give one answer. Accepted input is judged
// by its dump; refused input by the exact error text and by a tree left empty and not in an
// update. The last two tests replace fixed rows with seeded random numbers and damaged bytes.
class tst_DesignElements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test pairs slots by name: it calls the one ending in _data first to fill a table, then
    // runs the other once for each row. Renaming one of a pair without the other breaks the link.
    void attributeBound_data();
    void attributeBound();
    void manyAttributesFastInfoset();
    void elements_data();
    void elements();
    void refusals_data();
    void refusals();
    void wholeDocument();
    void numbers();
    void mutations();

private:
    // Returns the full path, or an empty string if the file could not be opened or was written
    // short.
    QString write(const QString &name, const QByteArray &bytes);
    // Shared by all tests and removed with its files when the test object is destroyed. File names
    // are reused between rows, so a file's content lasts only until the next write under that
    // name.
    QTemporaryDir m_dir;
};

void tst_DesignElements::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the other test functions, so none of them has
    // to check the directory again.
    QVERIFY(m_dir.isValid());
}

QString tst_DesignElements::write(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    // The file is a local object, so its destructor flushes and closes it before the caller gets
    // the path and hands it to the reader. WriteOnly truncates, so a shorter document leaves no
    // tail of an earlier, longer one.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void tst_DesignElements::attributeBound_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read");
    // Gives " a0="0" a1="1" ..." with a distinct name each time. Repeated names would make the XML
    // ill-formed, and the document would then be refused for that and not for the count. The value
    // is i % 10, always one digit, so even a999999 takes 12 bytes and the reserve of 14 an
    // attribute is enough.
    const auto attributes = [](int count) {
        QByteArray out;
        out.reserve(count * 14);
        for (int i = 0; i < count; ++i)
            out += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i % 10) + '"';
        return out;
    };
    // 160000 bytes holding 40000 equal signs that look like attributes but are not. The rows that
    // use it place it where markup rules do not apply, so a bound that merely counted equal signs
    // would see far more attributes than there are.
    QByteArray pairs;
    for (int i = 0; i < 40000; ++i)
        pairs += "b=1 ";
    QTest::newRow("a million on one element") << document("<Rect" + attributes(1000000) + "/>") << false;
    // Sits exactly one past the limit. Its counterpart, a document with exactly the limit, is read
    // in manyAttributesFastInfoset().
    QTest::newRow("one over the bound")
        << document("<Rect" + attributes(StyleObjectReader::MaximumAttributes + 1) + "/>") << false;
    // The bound holds for value elements such as Fill as well as for objects. The rows with 100000
    // attributes also require MaximumAttributes to stay below that number.
    QTest::newRow("on a value element") << document("<Rect><Appearance><Fill" + attributes(100000)
                                                    + "/></Appearance></Rect>")
                                        << false;
    QTest::newRow("single quotes") << document("<Rect" + attributes(100000).replace('"', '\'') + "/>") << false;
    // Spaces become underscores here, so the value is one unbroken run of equal signs; the next
    // row keeps the spaces and uses the other kind of quote, which makes the value look most like
    // a list of attributes.
    QTest::newRow("equal signs in a value")
        << document("<Rect name=\"" + QByteArray(pairs).replace(' ', '_') + "\"/>") << true;
    QTest::newRow("equal signs in a single-quoted value")
        << document("<Rect name='" + pairs + "'/>") << true;
    // The text inside the comment even opens with "<Rect ", so a scan for tags has to recognise
    // the comment first. The real Rect after it shows that scanning resumes at the right place.
    QTest::newRow("in a comment") << document("<!-- <Rect " + pairs + "> --><Rect/>") << true;
    QTest::newRow("in character data")
        << document("<Text><RawText><![CDATA[<Rect " + pairs + ">]]></RawText></Text>") << true;
    QTest::newRow("in a processing instruction") << document("<?note " + pairs + "?><Rect/>") << true;
    // 80000 attributes in total but two on any one Rect, so a count that was not reset at each
    // element would refuse it.
    QTest::newRow("spread over many elements") << document(QByteArray("<Rect a=\"1\" b=\"2\"/>").repeated(40000))
                                               << true;
}

void tst_DesignElements::attributeBound()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    // A tree with content first: a refusal must leave nothing of either read.
    const QString good = write(QStringLiteral("good.design"), document("<Group name=\"kept\"/>"));
    // The same reader and tree are used for both reads, so the second one has to replace or clear
    // what this one left.
    QVERIFY(reader.readFile(good));
    QCOMPARE(tree.getRoot()->childCount(), 1);
    const QString path = write(QStringLiteral("wide.design"), bytes);
    QVERIFY(!path.isEmpty());
    QCOMPARE(reader.readFile(path), read);
    if (read) {
        QVERIFY(reader.errorString().isEmpty());
        QVERIFY(tree.getRoot()->childCount() > 0);
        // Having children is not enough to show success, since the tree had one before. The first
        // child must no longer be the group from the earlier document.
        QVERIFY(tree.getRoot()->getChild(0)->name() != QLatin1String("kept"));
        return;
    }
    // Two lines only: the reason, then the closing line with the path. No object lines stand
    // between them for the plain form, even when the wide element lies deep inside a Rect; the
    // binary form below does expect them.
    QCOMPARE(reader.errorString(),
             line(7, QStringLiteral("An element carries more than %1 attributes")
                         .arg(StyleObjectReader::MaximumAttributes))
                 + line(4, path));
    // Zero, not one: the refusal also drops the content that the good document had put there.
    QCOMPARE(tree.getRoot()->childCount(), 0);
    QVERIFY(!tree.isUpdating());
}

// Runs one count at the bound and one just above it, so the limit itself is shown to be allowed.
void tst_DesignElements::manyAttributesFastInfoset()
{
    // The binary form is bounded as the plain one is, so that both forms of a
    // document give one answer: refused, with the reason first.
    for (const int count : { StyleObjectReader::MaximumAttributes, StyleObjectReader::MaximumAttributes + 1 }) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The binary document is written directly here and not converted from text. It has no
        // version attribute on DesignDocument and is still expected to read.
        FastInfosetStreamWriter writer(&buffer);
        writer.writeStartDocument();
        writer.writeStartElement(QStringLiteral("DesignDocument"));
        writer.writeStartElement(QStringLiteral("Root"));
        writer.writeStartElement(QStringLiteral("Children"));
        writer.writeStartElement(QStringLiteral("Rect"));
        writer.writeAttribute(QStringLiteral("name"), QStringLiteral("wide"));
        // Starts at 1 because the name attribute has already been written. With a count of 3 the
        // element would carry name, a1 and a2, three in all.
        for (int i = 1; i < count; ++i)
            writer.writeAttribute(QStringLiteral("a") + QString::number(i), QString::number(i % 10));
        // No element is ended by hand; the four that are still open are left to this call. QBuffer
        // writes straight into the byte array, so bytes is complete without closing the buffer.
        writer.writeEndDocument();
        QVERIFY(!writer.hasError());
        StyleObjectTree tree;
        StyleObjectReader reader(&tree);
        const QString path = write(QStringLiteral("wide.designq"), bytes);
        const bool read = reader.readFile(path);
        if (count <= StyleObjectReader::MaximumAttributes) {
            QVERIFY2(read, qPrintable(reader.errorString()));
            // The name was written first, before all the filler attributes, and must survive them.
            QCOMPARE(tree.getRoot()->getChild(0)->name(), QStringLiteral("wide"));
            continue;
        }
        QVERIFY(!read);
        // Here the reader is already inside the Rect when it meets the limit, so the failure also
        // passes through Rect and Root before the closing line.
        QCOMPARE(reader.errorString(),
                 line(7, QStringLiteral("An element carries more than %1 attributes")
                             .arg(StyleObjectReader::MaximumAttributes))
                     + objectLines({ "Rect", "Root" }) + line(4, path));
        QCOMPARE(tree.getRoot()->childCount(), 0);
    }
}

void tst_DesignElements::elements_data()
{
    // The element is markup without the surrounding document, which elements() adds. A row lists
    // only the fields it cares about, in any order; other fields in the dump do not fail it.
    QTest::addColumn<QByteArray>("element");
    // Fields of the read object's dump (its lines and its children's).
    QTest::addColumn<QStringList>("expected");

    // Records the defaults that later rows build on. In the canonical field the order is width,
    // height, left, right, top, bottom: the two sizes use -1 for unset, while the four edges use
    // 0.
    QTest::newRow("bare rect") << QByteArray("<Rect/>")
                               << QStringList{ "t=0,0", "visible=1", "canonical=-1/-1/0/0/0/0", "min=0.001x0.001",
                                               "max=1000000x1000000", "margins=0/0/0/0", "constraint=0/000000/0/0",
                                               "rect=0,0,0x0", "proportional=0", "rounded", "0/0/0/0" };
    // The six constraint digits stand for width, height, left, top, right and bottom. Height,
    // left, top and bottom are set here, which gives 011101. The 2 before them is the bottom
    // alignment, and the two numbers after them are the vertical and horizontal spacing.
    QTest::newRow("shape attributes")
        << QByteArray("<Rect rotation=\"30\" cx=\"0.25\" cy=\"0.75\" tx=\"3\" ty=\"-4\" visible=\"false\" "
                      "scaleAlgorithmX=\"Centered\" scaleAlgorithmY=\"Space\" marginLeft=\"1\" marginTop=\"2\" "
                      "marginRight=\"3\" marginBottom=\"4\" constraintAlign=\"bottom\" constraintHeight=\"true\" "
                      "constraintLeft=\"true\" constraintTop=\"true\" constraintBottom=\"true\" "
                      "verticalSpacing=\"2.5\" horizontalSpacing=\"-1\"/>")
        << QStringList{ "rot=30",       "cx=0.25",     "cy=0.75", "t=3,-4", "visible=0", "scale=1/0",
                        "margins=1/2/3/4", "constraint=2/011101/2.5/-1" };
    // Only the exact text "false" hides a shape. "False" and "0" both leave it visible, so the
    // comparison must stay case-sensitive and must not turn into a general conversion to bool.
    QTest::newRow("visible False is visible") << QByteArray("<Rect visible=\"False\"/>") << QStringList{ "visible=1" };
    QTest::newRow("visible 0 is visible") << QByteArray("<Rect visible=\"0\"/>") << QStringList{ "visible=1" };
    // A pair can be given by halves: the missing height keeps its default of 0.001. The maximum
    // and canonical rows below check the same for their fields.
    QTest::newRow("minimum width alone") << QByteArray("<Rect minimumWidth=\"5\"/>")
                                         << QStringList{ "min=5x0.001" };
    QTest::newRow("maximum height alone") << QByteArray("<Rect maximumHeight=\"20\"/>")
                                          << QStringList{ "max=1000000x20" };
    QTest::newRow("canonical left alone") << QByteArray("<Rect canonicalLeft=\"0.5\"/>")
                                          << QStringList{ "canonical=-1/-1/0.5/0/0/0" };
    QTest::newRow("canonical, all six") << QByteArray("<Rect canonicalWidth=\"10\" canonicalHeight=\"20\" "
                                                      "canonicalLeft=\"1\" canonicalRight=\"2\" canonicalTop=\"3\" "
                                                      "canonicalBottom=\"4\"/>")
                                        << QStringList{ "canonical=10/20/1/2/3/4" };
    // Text that is no number gives 0 and does not refuse the document. The comma in "1,5" is not a
    // decimal separator, so tx becomes 0 and not 1.5 or 1.
    QTest::newRow("malformed numbers read as 0") << QByteArray("<Rect rotation=\"abc\" tx=\"1,5\" left=\"\"/>")
                                                 << QStringList{ "rot=0", "t=0,0", "rect=0,0,0x0" };
    // Qt reports a conversion that overflows as failed, so 1e999 follows the same path as
    // malformed text and becomes 0. This differs from a literal "inf", which converts successfully
    // and is refused, as refusals_data() shows.
    QTest::newRow("overflowing number reads as 0") << QByteArray("<Ellipse marginTop=\"1e999\" rotation=\"-1e999\"/>")
                                                   << QStringList{ "margins=0/0/0/0", "rot=0" };
    // Corners are dumped as top left, top right, bottom left, bottom right, and borders as left,
    // top, right, bottom.
    QTest::newRow("rect geometry and corners")
        << QByteArray("<Rect left=\"1\" top=\"2\" width=\"3\" height=\"4\" proportional=\"true\" radiusTopLeft=\"1\" "
                      "radiusTopRight=\"2\" radiusBottomLeft=\"3\" radiusBottomRight=\"4\" borderLeft=\"5\" "
                      "borderTop=\"6\" borderRight=\"7\" borderBottom=\"8\"/>")
        << QStringList{ "rect=1,2,3x4", "proportional=1", "1/2/3/4", "5/6/7/8" };
    // One dimension is enough to switch the frame on; the other is then -1 for unset. The row
    // without any size shows the frame staying off.
    QTest::newRow("group frame, width only") << QByteArray("<Group width=\"10\"/>")
                                             << QStringList{ "on=1", "size=10x-1", "clip=0" };
    // The alignment is written "Right " with a capital and a trailing space and still gives 2, the
    // value of Qt::AlignRight, so alignment words are matched more loosely than booleans.
    QTest::newRow("group frame attributes")
        << QByteArray("<Group clipping=\"true\" aspectRatio=\"true\" height=\"7\" contentAlignment=\"Right \" "
                      "paddingLeft=\"1\" paddingTop=\"2\" paddingRight=\"3\" paddingBottom=\"4\"/>")
        << QStringList{ "on=1", "size=-1x7", "clip=1", "aspect=1", "paddings=1/2/3/4", "align=2" };
    QTest::newRow("group without a size") << QByteArray("<Group/>") << QStringList{ "on=0" };
    QTest::newRow("artboard workspace") << QByteArray("<Artboard workspace=\"true\"/>")
                                        << QStringList{ "workspace=1" };
    QTest::newRow("compound operation") << QByteArray("<Compound type=\"Intersect\"/>")
                                        << QStringList{ "operation=3" };
    QTest::newRow("grid") << QByteArray("<Grid gridWidth=\"4\" gridHeight=\"2\" gridPaddingY=\"1.5\"/>")
                          << QStringList{ "grid=4x2", "gap=0,1.5" };
    QTest::newRow("mask, clip first") << QByteArray("<Mask><Clip><Rect/></Clip><Children><Line/><Path/></Children>"
                                                    "</Mask>")
                                      << QStringList{ "clips=1" };
    // With the children first, the expected 3 covers the line and path read before the clip as
    // well as the clip's own rect. In the row above the clip comes first and the count is 1, so
    // the order of the two elements matters.
    QTest::newRow("mask, children first") << QByteArray("<Mask><Children><Line/><Path/></Children><Clip><Rect/>"
                                                        "</Clip></Mask>")
                                          << QStringList{ "clips=3" };
    QTest::newRow("line") << QByteArray("<Line><P1 x=\"1\" y=\"2\"/><P2 x=\"3\"/></Line>")
                          << QStringList{ "p1=1,2", "p2=3,0" };
    // Element names are case-sensitive. The lower-case center is passed over without an error, its
    // values are not taken, and reading goes on with the Radius after it.
    QTest::newRow("ellipse, lower-case child skipped")
        << QByteArray("<Ellipse proportional=\"true\"><center x=\"9\" y=\"9\"/><Radius x=\"2\" y=\"3\"/></Ellipse>")
        << QStringList{ "center=0,0", "radius=2,3", "proportional=1" };
    QTest::newRow("polygon") << QByteArray("<Polygon width=\"20\" height=\"10\" verticeCount=\"6\" cornerRadius=\"2\" "
                                           "innerRatio=\"0.5\" angle=\"30\" proportional=\"true\"/>")
                             << QStringList{ "outer=20x10", "vertices=6", "corner=2", "star=0.5", "angle=30",
                                             "proportional=1" };
    // The text is a proper integer but does not fit an int, so the conversion fails and gives 0
    // instead of a wrapped value.
    QTest::newRow("polygon, vertex count beyond 32 bits") << QByteArray("<Polygon verticeCount=\"99999999999\"/>")
                                                          << QStringList{ "vertices=0" };
    QTest::newRow("path, count below the parts")
        << QByteArray("<Path><Parts count=\"3\"><Part type=\"Move\"/><Part type=\"Line\" x=\"1\"/>"
                      "<Part type=\"Curve\" x=\"2\" y=\"2\"/><Part type=\"CurveData\" x=\"3\" y=\"3\"/>"
                      "<Part type=\"Close\"/></Parts></Path>")
        << QStringList{ "parts", "0@0,0", "1@1,0", "2@2,2", "3@3,3", "4@0,0" };
    // The count claims over two billion parts where there is one. A reader that sized its storage
    // from this number would ask for a huge block of memory before reading anything.
    QTest::newRow("path, hostile count") << QByteArray("<Path><Parts count=\"2147483647\"><Part type=\"Line\"/>"
                                                       "</Parts></Path>")
                                         << QStringList{ "parts", "1@0,0" };
    QTest::newRow("path, later parts replace")
        << QByteArray("<Path><Parts><Part type=\"Line\"/></Parts><Parts><Part type=\"Close\"/></Parts></Path>")
        << QStringList{ "parts", "4@0,0" };
    // An empty RawText is a value too: it replaces the earlier "abc" with an empty string.
    QTest::newRow("text, empty raw text") << QByteArray("<Text><RawText>abc</RawText><RawText/></Text>")
                                          << QStringList{ "\"\"" };
    // An unreadable font size keeps the default of 15, unlike a malformed shape number, which
    // becomes 0. "True" does not count as true, so the underline stays off.
    QTest::newRow("text, font defaults kept")
        << QByteArray("<Text><Font size=\"abc\" underline=\"True\"/></Text>")
        << QStringList{ "size=15", "u=0", "weight=400", "style=0" };
    // Weight words map to this model's own numbers: Semibold is 500 here, while wholeDocument()
    // expects 200 for Light and 700 for Bold.
    QTest::newRow("text, font values")
        << QByteArray("<Text><Font family=\"Noto\" weight=\"Semibold\" style=\"Oblique\" size=\"9\" "
                      "strikeThrough=\"true\" capitalization=\"Capitalize\" lineSpacing=\"2\"/></Text>")
        << QStringList{ "family=Noto", "weight=500", "style=2", "size=9", "s=1", "caps=4", "line=2" };
    // Alignment flags are added up from Qt's values: left is 1 and vertical centre is 128, hence
    // 129. Line height and after spacing that were not given are -1.
    QTest::newRow("text, attributes") << QByteArray("<Text><Attributes Align=\"left|vcenter\"/></Text>")
                                      << QStringList{ "line=-1", "align=129", "after=-1" };
    // The frame is dumped as type, then width x height. For AutoHeight the height is -1, as the
    // text is to decide it, and the missing width is 0. In wholeDocument() an AutoWidth frame
    // loses its given width of 100 the same way and shows -1x20.
    QTest::newRow("text, frame type alone") << QByteArray("<Text><Frame type=\"AutoHeight\"/></Text>")
                                            << QStringList{ "frame=1/0x-1" };
    // A block is dumped as position+length. The second one has no attributes and is still kept, as
    // 0+0.
    QTest::newRow("text, blocks")
        << QByteArray("<Text><RawText>Hello</RawText><Blocks><Block pos=\"1\" len=\"3\"><Font size=\"20\"/>"
                      "<Fill fillType=\"solid\" color=\"#ff00ff00\"/></Block><Block/></Blocks></Text>")
        << QStringList{ "1+3", "0+0", "size=20", "color=#ff00ff00" };
    // The type and the colour are stored separately, so a fill of type none still holds its colour
    // and would show it again if the type were changed.
    QTest::newRow("fill none keeps its colour") << QByteArray("<Rect><Appearance><Fill fillType=\"none\" "
                                                              "color=\"#ff000000\"/></Appearance></Rect>")
                                                << QStringList{ "fill(type=0", "color=#ff000000" };
    QTest::newRow("fill without a type") << QByteArray("<Rect><Appearance><Fill color=\"#ff102030\"/></Appearance>"
                                                       "</Rect>")
                                         << QStringList{ "fill(type=0", "color=#ff102030" };
    QTest::newRow("solid fill with opacity")
        << QByteArray("<Rect><Appearance><Fill fillType=\"solid\" color=\"#ff102030\" opacity=\"0.5\" "
                      "transparent=\"true\"/></Appearance></Rect>")
        << QStringList{ "fill(type=1", "opacity=0.5", "transparent=1" };
    // The link does not displace the literal colour; both are kept side by side.
    QTest::newRow("fill with link and colour")
        << QByteArray("<Rect><Appearance><Fill fillType=\"solid\" colorLink=\"{11111111-0000-0000-0000-000000000009}\" "
                      "color=\"#ff0000ff\"/></Appearance></Rect>")
        << QStringList{ "color=#ff0000ff", "link={11111111-0000-0000-0000-000000000009}" };
    // The texture field lists behaviour, width, height and id, with 0 and the null id where the
    // document gives nothing.
    QTest::newRow("texture without scale behaviour")
        << QByteArray("<Rect><Appearance><Fill fillType=\"texture\"><Texture width=\"3\"/></Fill></Appearance>"
                      "</Rect>")
        << QStringList{ "fill(type=3", "texture=0/3/0/{00000000-0000-0000-0000-000000000000}" };
    // The gradient field lists units, type, both end points, centre, focal point, radius and
    // angle. The first stop has no offset and gets 0. A missing colour, in contrast, is an error;
    // see refusals_data().
    QTest::newRow("gradient")
        << QByteArray("<Rect><Appearance><Fill fillType=\"gradient\"><Gradient units=\"space\" type=\"angular\" "
                      "r=\"2\" a=\"90\"><Focal x=\"1\" y=\"1\"/><Stop color=\"#ff010203\"/><Stop offset=\"1\" "
                      "color=\"#ff040506\"/></Gradient></Fill></Appearance></Rect>")
        << QStringList{ "fill(type=2", "gradient=2/2/0,0/0,0/0,0/1,1/2/90", "stop=#ff010203@0", "stop=#ff040506@1" };
    QTest::newRow("two fills, the second wins")
        << QByteArray("<Rect><Appearance><Fill fillType=\"solid\" color=\"#ff111111\"/><Fill fillType=\"solid\" "
                      "color=\"#ff222222\"/></Appearance></Rect>")
        << QStringList{ "color=#ff222222" };
    QTest::newRow("appearance opacity and composition")
        << QByteArray("<Rect><Appearance opacity=\"0.25\" composition=\"12\"/></Rect>")
        << QStringList{ "opacity=0.25", "composition=12" };
    // The stroke holds two fills and the first one counts, the reverse of the appearance above,
    // where the second wins.
    QTest::newRow("stroke values")
        << QByteArray("<Rect><Appearance><Stroke style=\"dash-dot\" cap=\"flat\" join=\"round\" alignType=\"outside\" "
                      "width=\"3\" miterLimit=\"2\"><Fill fillType=\"solid\" color=\"#ff0a0b0c\"/>"
                      "<Fill fillType=\"solid\" color=\"#ffffffff\"/></Stroke></Appearance></Rect>")
        << QStringList{ "stroke(style=3", "cap=0", "join=2", "align=2", "width=3", "miter=2", "color=#ff0a0b0c" };
    // The unknown child comes before the stroke's fill. The reader still has to leave the stroke
    // at the right depth, or the appearance's own fill that follows would be lost or be taken for
    // part of the stroke.
    QTest::newRow("stroke, first child not a fill")
        << QByteArray("<Rect><Appearance><Stroke width=\"1\"><Other/><Fill fillType=\"solid\" color=\"#ff0a0b0c\"/>"
                      "</Stroke><Fill fillType=\"solid\" color=\"#ff123456\"/></Appearance></Rect>")
        << QStringList{ "color=#ff123456", "width=1" };
    // The fields in the first half are the shadow defaults: blur 16, offset 0,4 and a mostly
    // transparent black. The rest come from the last effect, which sets all of them.
    QTest::newRow("shadows") << QByteArray("<Rect><Appearance><Effects><Effect Type=\"insideShadow\"/>"
                                           "<Effect offsetX=\"5\"/><Effect Type=\"dropShadow\" blurRadius=\"3\" "
                                           "offsetX=\"1\" offsetY=\"2\"><Fill fillType=\"solid\" color=\"#ff00ff00\"/>"
                                           "</Effect></Effects></Appearance></Rect>")
                             << QStringList{ "blur=16", "offset=0,4", "color=#28000000", "blur=3", "offset=1,2",
                                             "color=#ff00ff00" };
    QTest::newRow("component states")
        << QByteArray("<Component kind=\"2\" published=\"true\"><States><State name=\"Default\" width=\"5\">"
                      "<Children><Rect name=\"r\"/></Children></State><State name=\"Hover\" active=\"true\"/>"
                      "<State name=\"Pressed\"/></States><Metainfo><OverrideTarget/></Metainfo></Component>")
        << QStringList{ "published=1", "active=1", "Default", "Hover", "Pressed", "r", "size=5x-1" };
    QTest::newRow("component without an active state")
        << QByteArray("<Component><States><State/><State/></States></Component>")
        << QStringList{ "published=0", "active=0" };
}

// Reads each element in both forms, requires the two dumps to be equal, and then looks for the
// expected fields in the first dump only, which after the comparison stands for both.
void tst_DesignElements::elements()
{
    QFETCH(QByteArray, element);
    QFETCH(QStringList, expected);
    const QByteArray xml = document(element);
    const QByteArray fi = toFastInfoset(xml);
    // An empty result would mean that the conversion itself failed, and the comparison below would
    // blame the reader for it.
    QVERIFY(!fi.isEmpty());
    QStringList dumps[2];
    int index = 0;
    for (const QByteArray &bytes : { xml, fi }) {
        StyleObjectTree tree;
        StyleObjectReader reader(&tree);
        // The file name has no suffix, so the form must be recognised from the content.
        const QString path = write(QStringLiteral("element%1").arg(index), bytes);
        QVERIFY2(reader.readFile(path), qPrintable(reader.errorString()));
        QCOMPARE(tree.getRoot()->childCount(), 1);
        QStringList lines;
        designdocument::dumpObject(tree.getRoot()->getChild(0), 0, lines);
        dumps[index++] = lines;
    }
    QCOMPARE(dumps[1], dumps[0]);
    const QStringList got = fields(dumps[0]);
    for (const QString &field : expected)
        QVERIFY2(got.contains(field), qPrintable(field + QLatin1String(" not in:\n") + dumps[0].join(u'\n')));
}

void tst_DesignElements::refusals_data()
{
    // The rows leave out the last line because it contains the path, which is known only when the
    // test writes the file.
    QTest::addColumn<QByteArray>("bytes");
    // The error text before the closing structure line.
    QTest::addColumn<QString>("errors");
    const auto objects = [](const QByteArray &element) { return document(element); };
    QTest::newRow("gradient stop without a colour")
        << objects("<Rect><Appearance><Fill><Gradient><Stop offset=\"0\"/></Gradient></Fill></Appearance></Rect>")
        << objectLines({ "Rect", "Root" });
    // A valid State comes first, but the other child still makes the whole component fail.
    // Containers of this kind are strict, unlike a stroke, where an unknown child is passed over.
    QTest::newRow("states holding no state")
        << objects("<Component><States><State/><Other/></States></Component>") << objectLines({ "Component", "Root" });
    // Three levels deep, to show that each enclosing object adds its line from the inside out.
    // Parts itself adds none.
    QTest::newRow("parts holding a point")
        << objects("<Group><Children><Path><Parts><Part/><Point/></Parts></Path></Children></Group>")
        << objectLines({ "Path", "Group", "Root" });
    QTest::newRow("blocks holding a run") << objects("<Text><Blocks><Block/><Run/></Blocks></Text>")
                                          << objectLines({ "Text", "Root" });
    QTest::newRow("failing fill in a block")
        << objects("<Text><Blocks><Block><Fill><Gradient><Stop/></Gradient></Fill></Block></Blocks></Text>")
        << objectLines({ "Text", "Root" });
    // The second stop is complete, so one bad stop is enough to refuse the document even when a
    // good one follows.
    QTest::newRow("failing fill of a stroke")
        << objects("<Rect><Appearance><Stroke><Fill><Gradient><Stop/><Stop color=\"#ff000000\"/></Gradient></Fill>"
                   "</Stroke></Appearance></Rect>")
        << objectLines({ "Rect", "Root" });
    QTest::newRow("failing fill of a shadow")
        << objects("<Rect><Appearance><Effects><Effect><Fill><Gradient><Stop/></Gradient></Fill></Effect></Effects>"
                   "</Appearance></Rect>")
        << objectLines({ "Rect", "Root" });
    // An object name that is not accepted in this place first gives a code 5 line with the name,
    // and then the usual trail. The state is not in the trail; only the component is.
    QTest::newRow("object in a state's children")
        << objects("<Component><States><State><Children><Image/></Children></State></States></Component>")
        << line(5, QStringLiteral("0"), QStringLiteral("Image")) + objectLines({ "Component", "Root" });
    QTest::newRow("link in a mask's clip")
        << objects("<Mask><Clip><Link/></Clip></Mask>")
        << line(5, QStringLiteral("4"), QStringLiteral("Link")) + objectLines({ "Mask", "Root" });
    // Qt converts "inf" and "nan" without reporting a failure, so these values get past the rule
    // that malformed text becomes 0 and need a check of their own. The rows that follow put such a
    // value in different kinds of places, each with its own reading path.
    QTest::newRow("infinite rotation") << objects("<Rect rotation=\"inf\"/>") << objectLines({ "Rect", "Root" });
    QTest::newRow("NaN width") << objects("<Group><Children><Rect width=\"nan\"/></Children></Group>")
                               << objectLines({ "Rect", "Group", "Root" });
    QTest::newRow("infinite opacity") << objects("<Rect><Appearance opacity=\"-inf\"/></Rect>")
                                      << objectLines({ "Rect", "Root" });
    QTest::newRow("infinite font size") << objects("<Text><Font size=\"inf\"/></Text>")
                                        << objectLines({ "Text", "Root" });
    QTest::newRow("NaN gradient stop") << objects("<Rect><Appearance><Fill><Gradient><Stop offset=\"nan\" "
                                                  "color=\"#ff000000\"/></Gradient></Fill></Appearance></Rect>")
                                       << objectLines({ "Rect", "Root" });
    QTest::newRow("NaN path point") << objects("<Path><Parts><Part x=\"nan\"/></Parts></Path>")
                                    << objectLines({ "Path", "Root" });
    QTest::newRow("NaN in a state") << objects("<Component><States><State paddingLeft=\"nan\"/></States></Component>")
                                    << objectLines({ "Component", "Root" });
    // Themes stand outside the root, so no object is being read when they fail. No code 3 line
    // appears, and the closing line is the whole error text.
    QTest::newRow("infinite theme colour opacity")
        << document(QByteArray(), "<Themes><Color><ColorValue><Fill opacity=\"inf\"/></ColorValue></Color></Themes>")
        << QString();
    QTest::newRow("infinite theme font size")
        << document(QByteArray(), "<Themes><Font><FontValue><Font size=\"inf\"/></FontValue></Font></Themes>")
        << QString();
}

void tst_DesignElements::refusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, errors);
    for (const QByteArray &form : { bytes, toFastInfoset(bytes) }) {
        QVERIFY(!form.isEmpty());
        StyleObjectTree tree;
        StyleObjectReader reader(&tree);
        const QString path = write(QStringLiteral("refused"), form);
        QVERIFY(!reader.readFile(path));
        // An exact match, so an extra or missing line fails the test, and the plain and binary
        // forms must report the same text.
        QCOMPARE(reader.errorString(), errors + line(4, path));
        QCOMPARE(tree.getRoot()->childCount(), 0);
        // Colours and fonts are checked as well as objects, because themes come earlier in the
        // document and may already have been read when an object fails.
        QCOMPARE(tree.getTheme()->colorCount(), 0);
        QCOMPARE(tree.getTheme()->fontCount(), 0);
        QVERIFY(!tree.isUpdating());
        // The same reader reads a sound document afterwards.
        QVERIFY(reader.readFile(write(QStringLiteral("sound"), document("<Rect/>"))));
        QCOMPARE(tree.getRoot()->childCount(), 1);
    }
}

void tst_DesignElements::wholeDocument()
{
    const QByteArray xml = everyElement();
    const QByteArray fi = toFastInfoset(xml);
    // These are the four bytes that open a Fast Infoset document. Without this check, a converter
    // that returned its input unchanged would have the test compare plain XML with itself.
    QVERIFY(fi.startsWith(QByteArrayLiteral("\xE0\x00\x00\x01")));
    StyleObjectTree plain, fast;
    StyleObjectReader plainReader(&plain), fastReader(&fast);
    QVERIFY2(plainReader.readFile(write(QStringLiteral("every.design"), xml)), qPrintable(plainReader.errorString()));
    QVERIFY2(fastReader.readFile(write(QStringLiteral("every.designq"), fi)), qPrintable(fastReader.errorString()));
    const QStringList dump = designdocument::dumpTree(plain);
    // Comparing whole dumps finds any difference between the forms, but not a mistake both share;
    // the lists below cover that.
    QCOMPARE(designdocument::dumpTree(fast), dump);

    // Facts of every element kind, looked up in the dump.
    const QStringList got = fields(dump);
    // Numbers are dumped with 17 significant digits, enough to tell any two doubles apart, so 4e-3
    // shows as 0.0040000000000000001 and 0.4 as 0.40000000000000002. Alignments are sums of Qt's
    // flags: left and top are 1 + 32 = 33, right and bottom 2 + 64 = 66. Some keys serve twice:
    // line=1.25 is the font's line spacing and line=18 the line height of the text attributes.
    const QStringList expected = {
        // themes
        "Light", "Dark", "Accent", "exclusive=0", "stop=#ff111111@0.5", "Application", "family=Noto", "size=12",
        "color=#ff202020",
        // artboard: frame, rounded, appearance, stroke, effects
        "workspace=1", "size=320x200", "paddings=1/2/3/4", "aspect=1", "clip=1", "align=33", "5/0/0/0", "0/0/0/2",
        "opacity=0.75", "composition=3", "color=#ff102030", "stroke(style=1", "cap=2", "join=1", "align=1",
        "width=2.5", "miter=4", "color=#80ff0000", "blur=8", "offset=1,2", "color=#40000000", "blur=16",
        // rect
        "Прямоугольник", "rect=1,2,30x40", "rot=15", "t=3,-4", "visible=0", "scale=1/0", "canonical=30/-1/1/0/0/0",
        "min=5x0.001", "max=1000000x90", "margins=1/0/0/3", "constraint=1/100010/6/-2", "0/7/0/0", "1/0/0/0",
        "link={11111111-0000-0000-0000-000000000001}", "gradient=1/1/0,0/1,1/0.5,0.5/0.25,0.5/0.5/45",
        "stop=#ffffffff@0", "stop=#ff000000@1",
        // line, ellipses, polygon, path
        "p1=1,2", "p2=3.5,0.0040000000000000001", "center=5,6", "radius=7,8",
        "texture=2/16/8/{22222222-0000-0000-0000-000000000001}", "outer=20x10", "vertices=5", "corner=1.5",
        "star=0.40000000000000002", "angle=12", "0@0,0", "1@10,0", "2@10,10", "3@5,5", "4@0,0",
        // text
        "\"שלום,", "世界", "&", "done\"", "font(ps=DejaVuSans-Bold", "weight=700", "style=1", "size=13.5", "letter=0.5",
        "char=1", "line=1.25", "u=1", "s=1", "caps=3", "line=18", "align=66", "after=4", "frame=0/-1x20", "0+4",
        "weight=200", "color=#ff00ff00", "4+9",
        // containers
        "size=10x-1", "inner", "operation=2", "grid=4x3", "gap=1,2", "clips=1", "clip", "masked",
        // component and states
        "published=1", "active=1", "Default", "Hover", "Pressed",
        "size=80x24", "paddings=4/0/0/0", "0/0/3/0", "opacity=0.5", "color=#ffe0e0e0", "[:text]", "\"OK\"",
        "[:frame]",
    };
    for (const QString &field : expected)
        QVERIFY2(got.contains(field), qPrintable(field));
    // The kinds, in document order.
    QStringList kinds;
    for (const QString &entry : dump) {
        const QString trimmed = entry.trimmed();
        // After the indent, an object's line starts with its kind number, which sets it apart from
        // the other lines of the dump.
        if (!trimmed.isEmpty() && trimmed.at(0).isDigit())
            kinds.append(trimmed.section(QLatin1Char(' '), 0, 0));
    }
    // The list begins with the root (1) and the Artboards container (3), then follows the nesting.
    // Ellipse and Circle both give 11, so a circle is read as an ellipse. The 2 starts the
    // Components part: one component (7) with three states (6), the first holding a text and the
    // second a rect. Unlike the field lookup, this fails on any object that is missing, extra or
    // out of order.
    QCOMPARE(kinds, QStringList({ "1", "3", "8", "9", "10", "11", "11", "12", "13", "14", "15", "9", "16", "9",
                                  "11", "17", "18", "9", "14", "2", "7", "6", "14", "6", "9", "6" }));
}

void tst_DesignElements::numbers()
{
    // Numbers read exactly as Qt converts them, in every form a
    // document may write them.
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    // A count of 0 gives an empty array, so the loop below can also produce texts that end in a
    // bare point, such as "12.".
    const auto digits = [&random](int count) {
        QByteArray out;
        for (int i = 0; i < count; ++i)
            out += char('0' + random.bounded(10));
        return out;
    };
    // Edge forms that random digits rarely or never give: signs alone, empty text, spaces, two
    // points. 9007199254740993 is 2^53 + 1, which no double can hold, so it must round exactly as
    // Qt rounds it.
    QList<QByteArray> texts = { "0", "-0", "0.5", "-12.25", "5.", ".5", "-", "", "1e3", "+7", " 3", "3 ", "1.2.3",
                                "0.1", "0.30000000000000004", "123456789012345", "1234567890123456", "9007199254740993",
                                "000123.4500", "-0.000000000000001" };
    // Builds an optional minus, 1 to 10 digits before the point, up to 11 after it, and sometimes
    // an exponent from -20 to 19. With up to 21 digits, many texts hold more than a double can
    // keep, which is where a conversion of the reader's own would first differ from Qt's.
    for (int i = 0; i < 3000; ++i) {
        QByteArray text;
        if (random.bounded(3) == 0)
            text += '-';
        text += digits(1 + int(random.bounded(10)));
        if (random.bounded(4) != 0)
            text += '.' + digits(int(random.bounded(12)));
        if (random.bounded(10) == 0)
            text += 'e' + QByteArray::number(int(random.bounded(40)) - 20);
        texts.append(text);
    }
    QByteArray objects;
    for (const QByteArray &text : texts)
        objects += "<Rect rotation=\"" + text + "\"/>";
    const QByteArray xml = document(objects);
    for (const QByteArray &bytes : { xml, toFastInfoset(xml) }) {
        StyleObjectTree tree;
        StyleObjectReader reader(&tree);
        QVERIFY2(reader.readFile(write(QStringLiteral("numbers"), bytes)), qPrintable(reader.errorString()));
        // The lookup below pairs texts with children by index, so it relies on every text having
        // produced exactly one Rect.
        QCOMPARE(tree.getRoot()->childCount(), texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            bool ok = false;
            // Qt's own conversion is the reference, including its decision on which odd forms are
            // numbers. What it rejects is expected as 0, the rule that the malformed rows in
            // elements_data() set out.
            double expected = QString::fromLatin1(texts.at(i)).toDouble(&ok);
            if (!ok)
                expected = 0.0;
            const double got = castDerivedTo<StyleShape>(tree.getRoot()->getChild(i))->rotation();
            // Exact comparison; the model keeps 0 for -0.
            QVERIFY2(got == expected,
                     texts.at(i) + " read as " + QByteArray::number(got, 'g', 17));
        }
    }
}

void tst_DesignElements::mutations()
{
    // Damage to the document with every element kind, in both forms: read
    // whole or refused whole, never a crash or a half-built tree.
    const quint32 seed = zarvelTestSeed();
    QRandomGenerator random(seed);
    const QList<QByteArray> sources = { everyElement(), toFastInfoset(everyElement()) };
    // One tree and one reader serve all rounds, so state left behind by a bad document would show
    // up in the rounds after it.
    StyleObjectTree tree;
    StyleObjectReader reader(&tree);
    int refused = 0;
    for (int round = 0; round < 400; ++round) {
        // Even rounds take the plain form and odd rounds the binary one, 200 of each. The
        // assignment makes a separate value, so damage() changes only this round's bytes and the
        // sources stay whole.
        QByteArray bytes = sources.at(round % 2);
        designdocument::damage(bytes, random);
        const QString path = write(QStringLiteral("mutant"), bytes);
        // Names the round in a failure message. The round can be repeated only with the same seed,
        // because the random generator runs on from round to round.
        const QByteArray where = "round " + QByteArray::number(round);
        if (reader.readFile(path)) {
            QVERIFY2(reader.errorString().isEmpty(), where);
            continue;
        }
        ++refused;
        QVERIFY2(!tree.isUpdating(), where);
        // A refusal that consists of the code 2 line alone is complete as it stands and has no
        // closing structure line, so the checks below do not apply to it.
        if (reader.errorString() == line(2, path))
            continue;
        // Only the end is compared, because the lines before it depend on where the damage fell.
        QVERIFY2(reader.errorString().endsWith(line(4, path)), where);
        QVERIFY2(tree.getRoot()->childCount() == 0, where);
    }
    // If no round was refused, the damage had no effect and the checks on refusals never ran.
    QVERIFY(refused > 0);
}

// Runs on a core application without a GUI, so no display is needed. The moc file has to be
// included below because the class with Q_OBJECT is defined in a source file, not a header.
QTEST_GUILESS_MAIN(tst_DesignElements)
#include "tst_designelements.moc"
