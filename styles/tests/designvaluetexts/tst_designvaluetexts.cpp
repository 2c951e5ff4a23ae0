// SPDX-License-Identifier: MIT
#include <QtTest/qtest.h>

#include <styleobjectxml.h>

#include <functional>

using namespace kx;

namespace
{

// One enum converter seen through ints, with the format's table written out
// here independently of the code.
struct Converter
{
    // Goes into the name of every generated row, so that a failure tells which converter it came
    // from.
    const char *name;
    std::function<QString(int)> toText;
    std::function<int(const QString &)> toValue;
    // Pairs of value and text that must hold in both directions.
    QList<std::pair<int, const char *>> table;
    // What a text outside the table reads as. It is not always zero: font weight falls back to
    // 400, text frame to 2 and stroke cap to 1.
    int fallbackValue;
    // A value outside the table and what it writes as.
    int outside;
    // Mostly the shared error text, but font weight, effect and scale algorithm write an ordinary
    // text of their table instead.
    const char *outsideText;
};

// Hides the enum type behind int so that all converters fit into one list. E is deduced from the
// function passed in, and the cast also lets through numbers that no enumerator has, which the
// outside rows need.
template <typename E>
std::function<QString(int)> text(QLatin1String (*f)(E))
{
    return [f](int v) { return QString(f(E(v))); };
}

// The opposite direction: the enum value that was read is handed on as its plain number.
template <typename E>
std::function<int(const QString &)> value(E (*f)(const QString &))
{
    return [f](const QString &t) { return int(f(t)); };
}

// Stands in no table, so reading it back gives the converter's fallback value.
const char *const unknown = "Error - unknown value";

// The test rows refer to a converter by its position in this list. A few rows in
// enumConverters_data use fixed positions (0, 1, 4 and 7), so new converters belong at the end.
const QList<Converter> &converters()
{
    using X = StyleObjectXml;
    // Built on the first call and kept, so the references handed out stay valid. The texts are
    // compared letter for letter and must stay spelled as the format has them, "Havy" included.
    static const QList<Converter> all = {
        { "object type",
          text(&X::getObjectTypeText),
          value(&X::getObjectTypeByText),
          { { 0, "null" },
            { 1, "root" },
            { 2, "components" },
            { 3, "artboards" },
            { 4, "link" },
            { 7, "component" },
            { 8, "artboard" },
            { 9, "rect" },
            { 10, "line" },
            { 11, "ellipse" },
            { 12, "polygon" },
            { 13, "path" },
            { 14, "text" },
            { 15, "group" },
            { 16, "compound" },
            { 17, "grid" },
            { 18, "mask" } },
          0,
          19,
          unknown },
        { "path part",
          text(&X::getPathPartTypeText),
          value(&X::getPathPartTypeValue),
          { { 0, "Move" }, { 1, "Line" }, { 2, "Curve" }, { 3, "CurveData" }, { 4, "Close" } },
          0,
          5,
          unknown },
        { "compound",
          text(&X::getCompoundOperationText),
          value(&X::getCompoundOperationByText),
          { { 0, "Unknown" }, { 1, "Add" }, { 2, "Subtract" }, { 3, "Intersect" }, { 4, "Exclude" } },
          0,
          7,
          unknown },
        { "font style",
          text(&X::getTextFontStyleText),
          value(&X::getTextFontStyleValue),
          { { 0, "Normal" }, { 1, "Italic" }, { 2, "Oblique" } },
          0,
          3,
          unknown },
        { "font weight",
          text(&X::getTextFonfWeightText),
          value(&X::getTextFonfWeightValue),
          { { 200, "Light" },
            { 300, "Semilight" },
            { 400, "Regular" },
            { 500, "Semibold" },
            { 600, "Medium" },
            { 700, "Bold" },
            { 800, "Havy" },
            { 900, "Black" } },
          400,
          450,
          "Regular" },
        { "capitalization",
          text(&X::getTextFonfCapitalizationText),
          value(&X::getTextFonfCapitalizationValue),
          { { 0, "MixedCase" }, { 1, "Uppercase" }, { 2, "Lowercase" }, { 3, "SmallCaps" }, { 4, "Capitalize" } },
          0,
          5,
          unknown },
        { "text frame",
          text(&X::getTextFrameTypeText),
          value(&X::getTextFrameTypeValue),
          { { 0, "AutoWidth" }, { 1, "AutoHeight" }, { 2, "Area" } },
          2,
          3,
          unknown },
        { "constraint align",
          text(&X::getConstraintAlignText),
          value(&X::getConstraintAlignValue),
          { { 0, "none" }, { 1, "top" }, { 2, "bottom" }, { 3, "left" }, { 4, "right" } },
          0,
          5,
          unknown },
        { "effect",
          text(&X::getShapeEffectTypeText),
          value(&X::getShapeEffectTypeValue),
          { { 0, "dropShadow" }, { 1, "insideShadow" } },
          0,
          2,
          "dropShadow" },
        { "scale algorithm",
          text(&X::getScaleAlgorithmText),
          value(&X::getScaleAlgorithmValue),
          { { 0, "Space" }, { 1, "Centered" } },
          0,
          2,
          "Space" },
        { "stroke style",
          text(&X::getStrokeStyleText),
          value(&X::getStrokeStyleValue),
          { { 0, "solid" }, { 1, "dash" }, { 2, "dot" }, { 3, "dash-dot" }, { 4, "dash-dot-dot" } },
          0,
          5,
          unknown },
        { "stroke cap",
          text(&X::getStrokeCapText),
          value(&X::getStrokeCapValue),
          { { 0, "flat" }, { 1, "square" }, { 2, "round" } },
          1,
          3,
          unknown },
        { "stroke join",
          text(&X::getStrokeJoinText),
          value(&X::getStrokeJoinValue),
          { { 0, "miter" }, { 1, "bevel" }, { 2, "round" } },
          0,
          3,
          unknown },
        { "stroke align",
          text(&X::getStrokeAlignTypeText),
          value(&X::getStrokeTypeAlignValue),
          { { 0, "central" }, { 1, "inside" }, { 2, "outside" } },
          0,
          3,
          unknown },
        { "fill type",
          text(&X::getShapeFillTypeText),
          value(&X::getShapeFillTypeValue),
          { { 0, "none" }, { 1, "solid" }, { 2, "gradient" }, { 3, "texture" } },
          0,
          4,
          unknown },
        { "texture behaviour",
          text(&X::getFillTextureScaleBehaviorText),
          value(&X::getFillTextureScaleBehaviorValue),
          { { 0, "fill" }, { 1, "cover" }, { 2, "fit" } },
          0,
          3,
          unknown },
        { "gradient units",
          text(&X::getFillGradientUnitsText),
          value(&X::getFillGradientUnitsValue),
          { { 0, "unknown" }, { 1, "objectBoundingBox" }, { 2, "space" } },
          0,
          3,
          unknown },
        { "gradient type",
          text(&X::getFillGradientTypeText),
          value(&X::getFillGradientTypeValue),
          { { 0, "linear" }, { 1, "radial" }, { 2, "angular" } },
          0,
          3,
          unknown },
    };
    return all;
}

} // namespace

// Qt Test calls each slot ending in _data first and then runs the slot of the same name once per
// row. objectTags has no rows and runs once.
class tst_DesignValueTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void enumConverters_data();
    void enumConverters();
    void objectTags();
    void flagLists_data();
    void flagLists();
};

void tst_DesignValueTexts::enumConverters_data()
{
    QTest::addColumn<int>("converter");
    // Read in two ways: for a writing row it is the value to write, for the others the value the
    // text must be read as.
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    // false: the text is only read (an unknown or odd text).
    QTest::addColumn<bool>("writes");
    for (int c = 0; c < converters().size(); ++c) {
        const Converter &conv = converters().at(c);
        // Each table entry gives the exact text, which must survive both directions, and spoilt
        // variants that may only be read as the fallback. "Bold" stands for 700, but "BOLD" and "
        // Bold" must both read as 400.
        for (const auto &row : conv.table) {
            QTest::addRow("%s: %s", conv.name, row.second) << c << row.first << QString::fromLatin1(row.second) << true;
            // Exact and case-sensitive, never trimmed.
            const QString upper = QString::fromLatin1(row.second).toUpper();
            // A text that is already in capitals would equal its table entry, and the row would
            // then wrongly expect the fallback.
            if (upper != QLatin1String(row.second))
                QTest::addRow("%s: %s upper", conv.name, row.second) << c << conv.fallbackValue << upper << false;
            QTest::addRow("%s: %s blank", conv.name, row.second)
                << c << conv.fallbackValue << (QLatin1Char(' ') + QLatin1String(row.second)) << false;
        }
        QTest::addRow("%s: empty", conv.name) << c << conv.fallbackValue << QString() << false;
        QTest::addRow("%s: unknown", conv.name) << c << conv.fallbackValue << QStringLiteral("Bogus") << false;
        // Writing a number the table lacks must give the fixed text and not an empty one. Font
        // weight 450 writes as "Regular".
        QTest::addRow("%s: outside", conv.name) << c << conv.outside << QString::fromLatin1(conv.outsideText) << true;
    }
    // The position of font weight in converters().
    const int weight = 4;
    // This spelling is accepted when reading, but 300 is written as "Semilight", so the row only
    // reads.
    QTest::newRow("font weight: misspelt semilight") << weight << 300 << QStringLiteral("Semiight") << false;
    // The table runs from 200 to 900. These two rows step over either end and must write the same
    // text as 400.
    QTest::newRow("font weight: 100") << weight << 100 << QStringLiteral("Regular") << true;
    QTest::newRow("font weight: 1000") << weight << 1000 << QStringLiteral("Regular") << true;
    // 5 and 6 are gaps inside the table and -1 lies below it. All three must write the error text.
    QTest::newRow("object type: 5") << 0 << 5 << QString::fromLatin1(unknown) << true;
    QTest::newRow("object type: 6") << 0 << 6 << QString::fromLatin1(unknown) << true;
    QTest::newRow("object type: -1") << 0 << -1 << QString::fromLatin1(unknown) << true;
    // The word is in no table row and reads as 0, the same value as "none".
    QTest::newRow("constraint align: client") << 7 << 0 << QStringLiteral("client") << false;
    // 255 is what -1 becomes in an unsigned byte.
    QTest::newRow("path part: negative") << 1 << 255 << QString::fromLatin1(unknown) << true;
}

void tst_DesignValueTexts::enumConverters()
{
    QFETCH(int, converter);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(bool, writes);
    const Converter &conv = converters().at(converter);
    // The value a text of the table stands for; the default for others.
    int readBack = conv.fallbackValue;
    // Looks the text up in the written-out table and not through the converter, so the expected
    // value does not depend on the code under test.
    for (const auto &row : conv.table) {
        if (QLatin1String(row.second) == text) {
            readBack = row.first;
            break;
        }
    }
    // Going there and back need not return the value itself. Weight 450 writes "Regular", which
    // reads as 400, and that is what readBack holds.
    if (writes) {
        QCOMPARE(conv.toText(value), text);
        QCOMPARE(conv.toValue(conv.toText(value)), readBack);
    } else {
        QCOMPARE(conv.toValue(text), value);
    }
}

void tst_DesignValueTexts::objectTags()
{
    // The position in the array is the type number. The empty entries at 0, 5, 6 and 19 are
    // numbers that have no element name.
    const char *tags[]
        = { "",     "Root",    "Components", "Artboards", "Link", "",      "",         "Component", "Artboard", "Rect",
            "Line", "Ellipse", "Polygon",    "Path",      "Text", "Group", "Compound", "Grid",      "Mask",     "" };
    for (int type = 0; type < int(std::size(tags)); ++type) {
        // Tags and type texts differ in their first letter: type 9 has the tag "Rect" but the text
        // "rect". Reading a tag as a type text must therefore give 0.
        QCOMPARE(StyleObjectXml::getTagByObjectType(StyleObjectID::Type(type)), QLatin1String(tags[type]));
        // Element names are not type texts.
        if (*tags[type])
            QCOMPARE(int(StyleObjectXml::getObjectTypeByText(QLatin1String(tags[type]))), 0);
    }
    // A number below the range must give the empty tag as well, without reaching outside a table.
    QCOMPARE(StyleObjectXml::getTagByObjectType(StyleObjectID::Type(-2)), QLatin1String(""));
}

void tst_DesignValueTexts::flagLists_data()
{
    // kind: 0 paragraph alignment, 1 Qt alignment, 2 property set.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    // 64 bits wide because the property flags go up to bit 42. A row's value must have exactly the
    // column's type, hence the ull suffixes and the quint64 casts below.
    QTest::addColumn<qulonglong>("value");
    // Whether value writes as text (else only text reads as value).
    QTest::addColumn<bool>("writes");
    // hcenter is 0x04 and vcenter is 0x80, together 0x84.
    QTest::newRow("paragraph: hcenter vcenter") << 0 << QStringLiteral("hcenter|vcenter") << 0x84ull << true;
    // The eight words fill the eight bits of 0xFF. As the row also writes, it fixes the order in
    // which the words come out.
    QTest::newRow("paragraph: all") << 0 << QStringLiteral("left|right|hcenter|justify|absolute|top|bottom|vcenter")
                                    << 0xFFull << true;
    QTest::newRow("paragraph: none") << 0 << QString() << 0ull << true;
    // Blanks around a word are dropped when reading, giving 0x01 for left and 0x80 for vcenter.
    // The writer puts none, so the row only reads.
    QTest::newRow("paragraph: blanks") << 0 << QStringLiteral(" left |  vcenter ") << 0x81ull << false;
    // Paragraph words are case-sensitive, so the capital makes this an unknown word that adds
    // nothing.
    QTest::newRow("paragraph: capital") << 0 << QStringLiteral("Left") << 0ull << false;
    // Empty parts and the unknown x are skipped, and only top with 0x20 remains.
    QTest::newRow("paragraph: empty parts") << 0 << QStringLiteral("||top||x") << 0x20ull << false;
    QTest::newRow("alignment: left bottom")
        << 1 << QStringLiteral("left|bottom") << quint64(Qt::AlignLeft | Qt::AlignBottom) << true;
    // The combined flag is written as its two words, although the reader also knows "center", as a
    // row below shows.
    QTest::newRow("alignment: centre") << 1 << QStringLiteral("hcenter|vcenter") << quint64(Qt::AlignCenter) << true;
    QTest::newRow("alignment: none") << 1 << QString() << 0ull << true;
    QTest::newRow("alignment: right top")
        << 1 << QStringLiteral("right|top") << quint64(Qt::AlignRight | Qt::AlignTop) << true;
    // Unlike the paragraph words, these are read without regard to case.
    QTest::newRow("alignment: case and blanks")
        << 1 << QStringLiteral(" Left | CENTER ") << quint64(Qt::AlignLeft | Qt::AlignCenter) << false;
    // An unknown word is left out and does not spoil the rest of the list.
    QTest::newRow("alignment: unknown word") << 1 << QStringLiteral("middle|top") << quint64(Qt::AlignTop) << false;
    // Property names are written with a blank on both sides of the bar, where the two alignment
    // lists use the bare bar.
    QTest::newRow("properties: three") << 2 << QStringLiteral("Name | Fill | Animation")
                                       << quint64(NameProperty | FillProperty | AnimationProperty) << true;
    QTest::newRow("properties: empty") << 2 << QString() << 0ull << true;
    // The reader also takes bars without blanks, empty parts and unknown names. 0xC00000 is bits
    // 22 and 23, the flags of Fill and Stroke.
    QTest::newRow("properties: bars and unknown")
        << 2 << QStringLiteral("Fill||Stroke|nothing") << 0xC00000ull << false;
    QTest::newRow("properties: blank name") << 2 << QStringLiteral("  ") << 0ull << false;
    // Bit 42 would be lost if the set passed through a 32-bit integer anywhere on the way.
    QTest::newRow("properties: last named") << 2 << QStringLiteral("Animation") << (1ull << 42) << true;
}

void tst_DesignValueTexts::flagLists()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(qulonglong, value);
    QFETCH(bool, writes);
    using X = StyleObjectXml;
    // Every row is read. Only rows marked as writing are also turned back into text, since the
    // others hold a form the writer does not produce.
    switch (kind) {
    case 0:
        QCOMPARE(quint64(X::getTextAttributesParagrapAlignValue(text).toInt()), value);
        if (writes)
            QCOMPARE(X::getTextAttributesParagrapAlignText(StyleTextAttributes::Alignment(int(value))), text);
        break;
    case 1:
        QCOMPARE(quint64(X::stringToAlignment(text).toInt()), value);
        if (writes)
            QCOMPARE(X::alignmentToString(Qt::Alignment(int(value))), text);
        break;
    default:
        QCOMPARE(quint64(X::stringToStyleProperty(text)), value);
        if (writes) {
            QCOMPARE(X::stylePropertyToString(value), text);
            // An empty set must give a null string and not just an empty one. The comparison above
            // cannot tell, because QString treats the two as equal.
            QCOMPARE(X::stylePropertyToString(value).isNull(), value == 0);
        }
        break;
    }
}

// Runs without any application object, since the converters are plain functions on values and
// texts.
QTEST_APPLESS_MAIN(tst_DesignValueTexts)
#include "tst_designvaluetexts.moc"
