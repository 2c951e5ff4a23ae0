// SPDX-License-Identifier: MIT
// Reads one design document of about 10 MB into a tree, once from its plain
// XML form (through Qt's XML stream reader) and once from its Fast Infoset
// form (through the suite's stream reader), with the same design reader.
// The Fast Infoset read should take at most half the XML read. Both reads
// must give the same tree.
//
// The document is made here: components with states, shapes with fills,
// gradients, strokes and shadows, paths, and texts in several scripts;
// names share long heads and end in fresh numbers, texts are fresh strings.

#include "designdocument.h"

#include <styleobjectreader.h>
#include <styleobjecttree.h>

#include <benchtiming.h>

#include <QtCore/qbuffer.h>
#include <QtCore/qfile.h>
#include <QtCore/qrandom.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qxmlstream.h>
#include <QtGui/qguiapplication.h>

#include <cstdio>
#include <cstdlib>

namespace
{

using BenchTiming::Figures;

// Callers index this with serial % 4, so a change in the number of entries must be made there as
// well.
const char *const heads[] = { "Qt / QPushButton[:flat] / [:frame] / ", "Zarvel / RibbonGalleryButton[:first] / ",
                              "Qt / QComboBox / [DropDownArrow] / ", "Zarvel / DockWindow / [Close] / " };
// Kept as UTF-16 literals because sentence() hands them to QString::fromUtf16. The pick uses
// std::size, so words can be added freely, though that changes the generated document.
const char16_t *const words[] = { u"Сохранить", u"Открыть", u"Ελληνικά", u"שמירה", u"保存する", u"文件",
                                  u"Grüße",     u"naïve",   u"Fenster",  u"تحرير", u"보기",       u"ok" };

// Joins 2 to 7 words, since bounded(6) yields 0 to 5, and ends with a random 32-bit number.
QString sentence(QRandomGenerator &random)
{
    QString text;
    const int count = 2 + int(random.bounded(6));
    for (int i = 0; i < count; ++i) {
        if (i)
            text += QLatin1Char(' ');
        text += QString::fromUtf16(words[random.bounded(int(std::size(words)))]);
    }
    // A fresh number keeps every text its own.
    return text + QLatin1Char(' ') + QString::number(random.generate());
}

// Gives a value from 0 up to scale with six significant digits. The 'g' format switches to an
// exponent for very small values, such as 5e-05, so the design reader meets that notation too.
QString number(QRandomGenerator &random, double scale)
{
    return QString::number(random.generateDouble() * scale, 'g', 6);
}

// Pads to eight hex digits, so a small draw keeps its length: 0x1a2b becomes #00001a2b.
QString color(QRandomGenerator &random)
{
    return QStringLiteral("#%1").arg(random.generate(), 8, 16, QLatin1Char('0'));
}

// Writes one of three kinds with equal chance: 0 a plain solid colour, 1 a solid colour with a
// link to a palette entry, 2 a gradient. The attributes must come before the Gradient element, as
// the stream writer accepts them only while the start tag is still open.
void fill(QXmlStreamWriter &w, QRandomGenerator &random)
{
    w.writeStartElement(QStringLiteral("Fill"));
    const int kind = int(random.bounded(3));
    w.writeAttribute(QStringLiteral("fillType"), kind == 2 ? QStringLiteral("gradient") : QStringLiteral("solid"));
    w.writeAttribute(QStringLiteral("color"), color(random));
    // The range of 200 and the 12-digit decimal padding must match the uids that makeDocument
    // gives its Color elements; a draw of 7 links to the one ending in 000000000007. A larger
    // range would produce links to colours that are not in the document.
    if (kind == 1)
        w.writeAttribute(QStringLiteral("colorLink"), QStringLiteral("{11111111-0000-0000-0000-%1}")
                                                          .arg(random.bounded(200), 12, 10, QLatin1Char('0')));
    if (kind == 2) {
        w.writeStartElement(QStringLiteral("Gradient"));
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("linear"));
        w.writeAttribute(QStringLiteral("units"), QStringLiteral("objectBoundingBox"));
        for (const char *tag : { "P1", "P2" }) {
            w.writeStartElement(QLatin1String(tag));
            w.writeAttribute(QStringLiteral("x"), number(random, 1));
            w.writeAttribute(QStringLiteral("y"), number(random, 1));
            w.writeEndElement();
        }
        // Three stops at offsets 0, 0.5 and 1.
        for (int s = 0; s < 3; ++s) {
            w.writeStartElement(QStringLiteral("Stop"));
            w.writeAttribute(QStringLiteral("offset"), QString::number(s * 0.5));
            w.writeAttribute(QStringLiteral("color"), color(random));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
}

// Calls fill() for the shape itself, for its stroke and, in about one case of three, for a drop
// shadow, so an appearance holds two or three Fill elements.
void appearance(QXmlStreamWriter &w, QRandomGenerator &random)
{
    w.writeStartElement(QStringLiteral("Appearance"));
    w.writeAttribute(QStringLiteral("opacity"), number(random, 1));
    fill(w, random);
    w.writeStartElement(QStringLiteral("Stroke"));
    w.writeAttribute(QStringLiteral("style"), QStringLiteral("solid"));
    w.writeAttribute(QStringLiteral("width"), number(random, 3));
    w.writeAttribute(QStringLiteral("miterLimit"), QStringLiteral("4"));
    fill(w, random);
    w.writeEndElement();
    if (random.bounded(3) == 0) {
        w.writeStartElement(QStringLiteral("Effects"));
        w.writeStartElement(QStringLiteral("Effect"));
        w.writeAttribute(QStringLiteral("Type"), QStringLiteral("dropShadow"));
        w.writeAttribute(QStringLiteral("blurRadius"), number(random, 20));
        w.writeAttribute(QStringLiteral("offsetX"), number(random, 4));
        w.writeAttribute(QStringLiteral("offsetY"), number(random, 4));
        fill(w, random);
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
}

// Writes attributes only, so it must be called right after writeStartElement, before any child
// element or text closes the start tag.
void shapeAttributes(QXmlStreamWriter &w, QRandomGenerator &random, int serial)
{
    w.writeAttribute(QStringLiteral("name"), QLatin1String(heads[serial % 4]) + QString::number(serial));
    w.writeAttribute(QStringLiteral("tx"), number(random, 100));
    w.writeAttribute(QStringLiteral("ty"), number(random, 100));
    w.writeAttribute(QStringLiteral("marginLeft"), number(random, 8));
    w.writeAttribute(QStringLiteral("marginTop"), number(random, 8));
    w.writeAttribute(QStringLiteral("constraintAlign"), QStringLiteral("left"));
    w.writeAttribute(QStringLiteral("constraintWidth"), QStringLiteral("true"));
}

// The remainder of the serial picks the kind, and shapeAttributes picks the name head by the same
// remainder, so a given head goes with a single kind of shape. Each case opens its element and
// leaves it open; the one writeEndElement after the switch closes it.
void shape(QXmlStreamWriter &w, QRandomGenerator &random, int serial)
{
    switch (serial % 4) {
    case 0:
        w.writeStartElement(QStringLiteral("Rect"));
        shapeAttributes(w, random, serial);
        // These belong to the Rect element itself, so they are written before appearance() opens a
        // child.
        for (const char *a : { "left", "top", "width", "height", "radiusTopLeft", "radiusBottomRight" })
            w.writeAttribute(QLatin1String(a), number(random, 60));
        appearance(w, random);
        break;
    case 1:
        w.writeStartElement(QStringLiteral("Text"));
        shapeAttributes(w, random, serial);
        appearance(w, random);
        w.writeTextElement(QStringLiteral("RawText"), sentence(random));
        w.writeStartElement(QStringLiteral("Font"));
        w.writeAttribute(QStringLiteral("family"), QStringLiteral("Noto Sans"));
        w.writeAttribute(QStringLiteral("weight"), QStringLiteral("Semibold"));
        w.writeAttribute(QStringLiteral("size"), number(random, 20));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("Attributes"));
        w.writeAttribute(QStringLiteral("Align"), QStringLiteral("left|vcenter"));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("Frame"));
        w.writeAttribute(QStringLiteral("type"), QStringLiteral("Area"));
        w.writeAttribute(QStringLiteral("width"), number(random, 200));
        w.writeAttribute(QStringLiteral("height"), number(random, 40));
        w.writeEndElement();
        break;
    case 2: {
        w.writeStartElement(QStringLiteral("Path"));
        shapeAttributes(w, random, serial);
        appearance(w, random);
        w.writeStartElement(QStringLiteral("Parts"));
        // Draws 6 to 17 parts. The number is fixed before the loop because count is an attribute
        // of Parts and has to precede the first Part.
        const int parts = 6 + int(random.bounded(12));
        w.writeAttribute(QStringLiteral("count"), QString::number(parts));
        for (int p = 0; p < parts; ++p) {
            w.writeStartElement(QStringLiteral("Part"));
            w.writeAttribute(QStringLiteral("type"), p == 0 ? QStringLiteral("Move") : QStringLiteral("Curve"));
            w.writeAttribute(QStringLiteral("x"), number(random, 50));
            w.writeAttribute(QStringLiteral("y"), number(random, 50));
            w.writeEndElement();
        }
        w.writeEndElement();
        break;
    }
    default:
        w.writeStartElement(QStringLiteral("Ellipse"));
        shapeAttributes(w, random, serial);
        appearance(w, random);
        for (const char *tag : { "Center", "Radius" }) {
            w.writeStartElement(QLatin1String(tag));
            w.writeAttribute(QStringLiteral("x"), number(random, 30));
            w.writeAttribute(QStringLiteral("y"), number(random, 30));
            w.writeEndElement();
        }
        break;
    }
    w.writeEndElement();
}

// The fixed seed makes the document the same from run to run, so timings can be compared. All
// helpers draw from this one generator in turn; an added, removed or reordered draw changes
// everything written after it.
QByteArray makeDocument(qint64 targetBytes)
{
    QRandomGenerator random(20261217);
    QByteArray xml;
    QBuffer buffer(&xml);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter w(&buffer);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("DesignDocument"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    w.writeStartElement(QStringLiteral("Themes"));
    for (const char *theme : { "Light", "Dark" }) {
        w.writeStartElement(QStringLiteral("Theme"));
        w.writeAttribute(QStringLiteral("name"), QLatin1String(theme));
        w.writeEndElement();
    }
    for (int c = 0; c < 200; ++c) {
        w.writeStartElement(QStringLiteral("Color"));
        // The same pattern as the colorLink in fill(), so the links written there resolve to these
        // entries.
        w.writeAttribute(QStringLiteral("uid"),
                         QStringLiteral("{11111111-0000-0000-0000-%1}").arg(c, 12, 10, QLatin1Char('0')));
        w.writeAttribute(QStringLiteral("name"), QStringLiteral("Palette/Button/Active ") + QString::number(c));
        // One value for each of the two themes above; the two counts belong together.
        for (int v = 0; v < 2; ++v) {
            w.writeStartElement(QStringLiteral("ColorValue"));
            fill(w, random);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("Root"));
    w.writeStartElement(QStringLiteral("Children"));
    w.writeStartElement(QStringLiteral("Components"));
    w.writeStartElement(QStringLiteral("Children"));
    int serial = 0;
    // The size is checked only between components, so the document passes the target by at most
    // about one component. Each component has four states of three shapes and advances serial by
    // 12, which gives it three shapes of every kind.
    while (buffer.pos() < targetBytes) {
        w.writeStartElement(QStringLiteral("Component"));
        w.writeAttribute(QStringLiteral("name"), QLatin1String(heads[serial % 4]) + QString::number(serial));
        w.writeAttribute(QStringLiteral("published"), QStringLiteral("true"));
        w.writeStartElement(QStringLiteral("States"));
        for (const char *state : { "Default", "Hover", "Pressed", "Disabled" }) {
            w.writeStartElement(QStringLiteral("State"));
            w.writeAttribute(QStringLiteral("name"), QLatin1String(state));
            w.writeAttribute(QStringLiteral("width"), number(random, 200));
            w.writeAttribute(QStringLiteral("height"), number(random, 40));
            w.writeAttribute(QStringLiteral("paddingLeft"), number(random, 8));
            appearance(w, random);
            w.writeStartElement(QStringLiteral("Children"));
            for (int s = 0; s < 3; ++s)
                shape(w, random, ++serial);
            w.writeEndElement();
            w.writeEndElement();
        }
        w.writeEndElement();
        w.writeEndElement();
    }
    // Closes every element still open, from the inner Children up to DesignDocument; the code
    // above leaves those five open on purpose.
    w.writeEndDocument();
    return xml;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // The write happens inside the checked expression, so this call must not be turned into an
    // assertion that can be compiled out. A short write fails the check as well. The file is
    // flushed and closed when it goes out of scope, before a reader opens it.
    BenchTiming::checkOrFail(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), "file written");
    return path;
}

// Counts the object itself and all its descendants, so a leaf gives 1. The object must not be
// null.
int objectCount(const kx::StyleObject *object)
{
    int count = 1;
    for (int i = 0; i < object->childCount(); ++i)
        count += objectCount(object->getChild(i));
    return count;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Text that is not a number, zero and negative values all become one round; no argument means
    // 7. The --fast-only switch is looked for only in second place, so a round count has to come
    // before it.
    const int rounds = argc > 1 ? qMax(1, std::atoi(argv[1])) : 7;
    // --fast-only: only the Fast Infoset reads, for a profiler.
    const bool fastOnly = argc > 2 && qstrcmp(argv[2], "--fast-only") == 0;
    // Removes the folder with both files when it is destroyed, so it has to outlive every read
    // below.
    QTemporaryDir dir;
    BenchTiming::checkOrFail(dir.isValid(), "temporary folder");
    const QByteArray xml = makeDocument(10 * 1024 * 1024);
    // Converted from the very bytes of the XML form, so the two files carry the same content and
    // differ only in encoding.
    const QByteArray fi = designdocument::toFastInfoset(xml);
    BenchTiming::checkOrFail(!fi.isEmpty(), "the Fast Infoset form was written");
    const QString xmlPath = writeFile(dir, QStringLiteral("bench.design"), xml);
    const QString fiPath = writeFile(dir, QStringLiteral("bench.designq"), fi);
    std::printf("document: %.2f MB as XML, %.2f MB as Fast Infoset\n", xml.size() / 1048576.0, fi.size() / 1048576.0);

    // The trees once, whole: both forms must read into the same tree.
    int objects = 0;
    {
        // The block ends the life of both trees before the timing starts, so the timed rounds do
        // not run beside two full documents in memory.
        kx::StyleObjectTree plain, fast;
        kx::StyleObjectReader plainReader(&plain), fastReader(&fast);
        BenchTiming::checkOrFail(plainReader.readFile(xmlPath), "the XML form was read");
        BenchTiming::checkOrFail(fastReader.readFile(fiPath), "the Fast Infoset form was read");
        // The full comparison is made once, outside the timing. The timed rounds check only the
        // object count taken from the plain tree below.
        BenchTiming::checkOrFail(designdocument::dumpTree(plain) == designdocument::dumpTree(fast), "both forms give one tree");
        objects = objectCount(plain.getRoot());
    }
    std::printf("objects in the tree: %d\n", objects);
    BenchTiming::pinToCurrentProcessor();

    // Makes the timed body for one file. The path is captured by copy, so the body does not depend
    // on the argument it was made from. Each round builds a fresh tree, and its destruction falls
    // inside the measured call, on both sides alike.
    const auto readSide = [objects](const QString &path) {
        return [path, objects] {
            kx::StyleObjectTree tree;
            kx::StyleObjectReader reader(&tree);
            const bool read = reader.readFile(path);
            // Counting walks the whole tree and is timed too; it adds the same work to each side,
            // which draws the printed ratio slightly towards 1.
            BenchTiming::checkOrFail(read && objectCount(tree.getRoot()) == objects, "every round reads the tree");
        };
    };
    // Making the document and the one checked read of each form have already run by now, so a
    // profile of the whole process includes them. Giving more rounds makes their share smaller.
    if (fastOnly) {
        for (int round = 0; round < rounds; ++round)
            std::printf("Fast Infoset read: %.1f ms\n", BenchTiming::timeMs(readSide(fiPath)));
        return 0;
    }
    // The results come back in the order of the bodies: XML first, Fast Infoset second.
    const std::vector<Figures> figures = BenchTiming::interleave(rounds, { readSide(xmlPath), readSide(fiPath) });
    const Figures &plain = figures[0];
    const Figures &fast = figures[1];
    std::printf("%-44s %10s %10s\n", "", "min ms", "median ms");
    std::printf("%-44s %10.1f %10.1f\n", "XML (QXmlStreamReader), peer", plain.min(), plain.median());
    std::printf("%-44s %10.1f %10.1f\n", "Fast Infoset (FastInfosetStreamReader), ours", fast.min(), fast.median());
    // Below 1 means that Fast Infoset is faster; 40 ms against 100 ms prints 0.40x. The target is
    // only printed, and missing it does not change the exit code.
    std::printf("ratio Fast Infoset / XML: min %.2fx, median %.2fx (target <= 0.5x)\n", fast.min() / plain.min(),
                fast.median() / plain.median());
    return 0;
}
