// SPDX-License-Identifier: MIT
#include "styleobjectxml.h"

#include <QtCore/qstringlist.h>

namespace kx
{

// Holds the fixed words of the design document format and converts between them and the enum
// values or flag sets used in code. Single choices go through small tables of number and word,
// searched by textOf() for writing and valueOf() for reading; a number or word without a row gives
// a fallback, not an error. Flag sets, such as alignments and style properties, become words
// joined by a vertical bar and are read back word by word, with unknown words dropped. Changing a
// literal changes both what is written and what can still be read.
const QLatin1String StyleObjectXml::unknownValue("Error - unknown value");
// Lower-case type names, tied to their numbers in objectTypes. "null" has the number 0, which is
// also the result for a word that is not in the table, so a caller cannot tell the two apart.
const QLatin1String StyleObjectXml::objectTypeNull("null");
const QLatin1String StyleObjectXml::objectTypeRoot("root");
const QLatin1String StyleObjectXml::objectTypeComponents("components");
const QLatin1String StyleObjectXml::objectTypeArtboards("artboards");
const QLatin1String StyleObjectXml::objectTypeLink("link");
const QLatin1String StyleObjectXml::objectTypeComponent("component");
const QLatin1String StyleObjectXml::objectTypeArtboard("artboard");
const QLatin1String StyleObjectXml::objectTypeRect("rect");
const QLatin1String StyleObjectXml::objectTypeLine("line");
const QLatin1String StyleObjectXml::objectTypeEllipse("ellipse");
const QLatin1String StyleObjectXml::objectTypePolygon("polygon");
const QLatin1String StyleObjectXml::objectTypePath("path");
const QLatin1String StyleObjectXml::objectTypeText("text");
const QLatin1String StyleObjectXml::objectTypeGroup("group");
const QLatin1String StyleObjectXml::objectTypeCompound("compound");
const QLatin1String StyleObjectXml::objectTypeGrid("grid");
const QLatin1String StyleObjectXml::objectTypeMask("mask");
// Capitalised words for the same kinds of object, used by objectTags. Comparison respects case, so
// "Rect" is not accepted where the type name "rect" is expected.
const QLatin1String StyleObjectXml::rootTag("Root");
const QLatin1String StyleObjectXml::componentsTag("Components");
const QLatin1String StyleObjectXml::artboardsTag("Artboards");
const QLatin1String StyleObjectXml::linkTag("Link");
const QLatin1String StyleObjectXml::componentTag("Component");
const QLatin1String StyleObjectXml::artboardTag("Artboard");
const QLatin1String StyleObjectXml::rectTag("Rect");
const QLatin1String StyleObjectXml::lineTag("Line");
const QLatin1String StyleObjectXml::ellipseTag("Ellipse");
const QLatin1String StyleObjectXml::circleTag("Circle");
const QLatin1String StyleObjectXml::polygonTag("Polygon");
const QLatin1String StyleObjectXml::pathTag("Path");
const QLatin1String StyleObjectXml::textTag("Text");
const QLatin1String StyleObjectXml::groupTag("Group");
const QLatin1String StyleObjectXml::compoundTag("Compound");
const QLatin1String StyleObjectXml::gridTag("Grid");
const QLatin1String StyleObjectXml::maskTag("Mask");
// pathPartLine has the same text as lineTag. The two do not collide, because a word is looked up
// only in the table of its own kind.
const QLatin1String StyleObjectXml::pathPartMove("Move");
const QLatin1String StyleObjectXml::pathPartLine("Line");
const QLatin1String StyleObjectXml::pathPartCurve("Curve");
const QLatin1String StyleObjectXml::pathPartCurveData("CurveData");
const QLatin1String StyleObjectXml::pathPartClose("Close");
// "Unknown" is a regular entry with the number 0 and differs from unknownValue, which stands for a
// number without any entry.
const QLatin1String StyleObjectXml::compoundTypeUnknown("Unknown");
const QLatin1String StyleObjectXml::compoundTypeAdd("Add");
const QLatin1String StyleObjectXml::compoundTypeSubtract("Subtract");
const QLatin1String StyleObjectXml::compoundTypeIntersect("Intersect");
const QLatin1String StyleObjectXml::compoundTypeExclude("Exclude");
const QLatin1String StyleObjectXml::textFontStyleNormal("Normal");
const QLatin1String StyleObjectXml::textFontStyleItalic("Italic");
const QLatin1String StyleObjectXml::textFontStyleOblique("Oblique");
// These words are matched letter by letter, "Havy" included. With a changed spelling, a document
// that holds the old word would silently read as Regular.
const QLatin1String StyleObjectXml::textFontWeightLight("Light");
const QLatin1String StyleObjectXml::textFontWeightSemilight("Semilight");
const QLatin1String StyleObjectXml::textFontWeightRegular("Regular");
const QLatin1String StyleObjectXml::textFontWeightSemibold("Semibold");
const QLatin1String StyleObjectXml::textFontWeightMedium("Medium");
const QLatin1String StyleObjectXml::textFontWeightBold("Bold");
const QLatin1String StyleObjectXml::textFontWeightHavy("Havy");
const QLatin1String StyleObjectXml::textFontWeightBlack("Black");
// The stored word can be shorter than the constant's name suggests: AllUppercase is stored as
// "Uppercase" and AllLowercase as "Lowercase".
const QLatin1String StyleObjectXml::textFontCapitalizationMixedCase("MixedCase");
const QLatin1String StyleObjectXml::textFontCapitalizationAllUppercase("Uppercase");
const QLatin1String StyleObjectXml::textFontCapitalizationAllLowercase("Lowercase");
const QLatin1String StyleObjectXml::textFontCapitalizationSmallCaps("SmallCaps");
const QLatin1String StyleObjectXml::textFontCapitalizationCapitalize("Capitalize");
// The frame type decides which side of the rectangle is measured from the text and which is taken
// from the frame, so a wrong word here changes the layout and not just a label.
const QLatin1String StyleObjectXml::textFrameAutoWidth("AutoWidth");
const QLatin1String StyleObjectXml::textFrameAutoHeight("AutoHeight");
const QLatin1String StyleObjectXml::textFrameArea("Area");
const QLatin1String StyleObjectXml::constraintAlignNone("none");
const QLatin1String StyleObjectXml::constraintAlignTop("top");
const QLatin1String StyleObjectXml::constraintAlignBottom("bottom");
const QLatin1String StyleObjectXml::constraintAlignLeft("left");
const QLatin1String StyleObjectXml::constraintAlignRight("right");
const QLatin1String StyleObjectXml::constraintAlignClient("client");
const QLatin1String StyleObjectXml::effectDropShadow("dropShadow");
const QLatin1String StyleObjectXml::effectInsideShadow("insideShadow");
// Capitalised, unlike the "space" of the gradient units further down. Since comparison is exact,
// one cannot stand in for the other.
const QLatin1String StyleObjectXml::scaleAlgorithmSpace("Space");
const QLatin1String StyleObjectXml::scaleAlgorithmCentered("Centered");
const QLatin1String StyleObjectXml::strokeStyleSolid("solid");
const QLatin1String StyleObjectXml::strokeStyleDash("dash");
const QLatin1String StyleObjectXml::strokeStyleDot("dot");
const QLatin1String StyleObjectXml::strokeStyleDashDot("dash-dot");
const QLatin1String StyleObjectXml::strokeStyleDashDotDot("dash-dot-dot");
// "round" is also the text of strokeRoundJoin and has the number 2 in both tables, but the results
// are cast to different enums.
const QLatin1String StyleObjectXml::strokeCapFlat("flat");
const QLatin1String StyleObjectXml::strokeCapSquare("square");
const QLatin1String StyleObjectXml::strokeCapRound("round");
const QLatin1String StyleObjectXml::strokeMiterJoin("miter");
const QLatin1String StyleObjectXml::strokeBevelJoin("bevel");
const QLatin1String StyleObjectXml::strokeRoundJoin("round");
const QLatin1String StyleObjectXml::strokeAlignTypeCentral("central");
const QLatin1String StyleObjectXml::strokeAlignTypeInside("inside");
const QLatin1String StyleObjectXml::strokeAlignTypeOutside("outside");
const QLatin1String StyleObjectXml::fillTypeNone("none");
const QLatin1String StyleObjectXml::fillTypeSolid("solid");
const QLatin1String StyleObjectXml::fillTypeGradient("gradient");
const QLatin1String StyleObjectXml::fillTypeTexture("texture");
const QLatin1String StyleObjectXml::fillTypeUnknown("unknown");
const QLatin1String StyleObjectXml::fillTextureScaleBehaviorFill("fill");
const QLatin1String StyleObjectXml::fillTextureScaleBehaviorCover("cover");
const QLatin1String StyleObjectXml::fillTextureScaleBehaviorFit("fit");
const QLatin1String StyleObjectXml::fillGradientUnitsUnknown("unknown");
const QLatin1String StyleObjectXml::fillGradientUnitsObjectBoundingBox("objectBoundingBox");
const QLatin1String StyleObjectXml::fillGradientUnitsSpace("space");
const QLatin1String StyleObjectXml::fillGradientTypeLinear("linear");
const QLatin1String StyleObjectXml::fillGradientTypeRadial("radial");
const QLatin1String StyleObjectXml::fillGradientTypeAngular("angular");
// These words are used by paragraphAligns and alignmentToString(), while stringToAlignment() has
// literals of its own. A word changed here has to be changed there too, or written alignments are
// no longer read back.
const QLatin1String StyleObjectXml::textAttributesAlignLeft("left");
const QLatin1String StyleObjectXml::textAttributesAlignRight("right");
const QLatin1String StyleObjectXml::textAttributesAlignHCenter("hcenter");
const QLatin1String StyleObjectXml::textAttributesAlignJustify("justify");
const QLatin1String StyleObjectXml::textAttributesAlignAbsolute("absolute");
const QLatin1String StyleObjectXml::textAttributesAlignTop("top");
const QLatin1String StyleObjectXml::textAttributesAlignBottom("bottom");
const QLatin1String StyleObjectXml::textAttributesAlignVCenter("vcenter");
// From here on come mainly element and attribute names, with a few values such as "true" and
// "Image" between them. None of them appears in the lookup tables below, so a new name here needs
// no table row.
const QLatin1String StyleObjectXml::treeTag("DesignDocument");
const QLatin1String StyleObjectXml::version("version");
const QLatin1String StyleObjectXml::themesTag("Themes");
const QLatin1String StyleObjectXml::themeTag("Theme");
const QLatin1String StyleObjectXml::themeColorTag("Color");
const QLatin1String StyleObjectXml::themeColorValueTag("ColorValue");
const QLatin1String StyleObjectXml::themeFontTag("Font");
const QLatin1String StyleObjectXml::themeFontValueTag("FontValue");
const QLatin1String StyleObjectXml::resourcesTag("Resources");
const QLatin1String StyleObjectXml::resourceTag("Resource");
const QLatin1String StyleObjectXml::resourceContentAttr("content");
const QLatin1String StyleObjectXml::formatAttr("format");
const QLatin1String StyleObjectXml::nameAttr("name");
const QLatin1String StyleObjectXml::uidAttr("uid");
const QLatin1String StyleObjectXml::exclusiveAttr("exclusive");
const QLatin1String StyleObjectXml::countAttr("count");
const QLatin1String StyleObjectXml::childrenTag("Children");
// The attribute is stored as plain "class"; uuidAttr is a different attribute with its own name.
const QLatin1String StyleObjectXml::classUuidAttr("class");
const QLatin1String StyleObjectXml::colorAttr("color");
const QLatin1String StyleObjectXml::colorLinkAttr("colorLink");
// The texts "x" and "y" come back for artboards and path parts, as "width" and "height" do for
// textures. Separate constants let one element change its attribute alone, but two attributes of
// the same XML element must never share a text.
const QLatin1String StyleObjectXml::pointXAttr("x");
const QLatin1String StyleObjectXml::pointYAttr("y");
const QLatin1String StyleObjectXml::rectLeftAttr("left");
const QLatin1String StyleObjectXml::rectTopAttr("top");
const QLatin1String StyleObjectXml::widthAttr("width");
const QLatin1String StyleObjectXml::heightAttr("height");
const QLatin1String StyleObjectXml::trueLiteral("true");
const QLatin1String StyleObjectXml::falseLiteral("false");
const QLatin1String StyleObjectXml::resourceFormatImage("Image");
const QLatin1String StyleObjectXml::resourceFormatMedia("Media");
// Same text as maskClipTag, so only the surrounding element tells the two apart.
const QLatin1String StyleObjectXml::clipTag("Clip");
const QLatin1String StyleObjectXml::uuidAttr("uuid");
const QLatin1String StyleObjectXml::stateUuidAttr("stateid");
const QLatin1String StyleObjectXml::objectTag("Object");
const QLatin1String StyleObjectXml::rootIdTag("RootId");
const QLatin1String StyleObjectXml::rectRectTag("Rectangle");
const QLatin1String StyleObjectXml::artboardXAttr("x");
const QLatin1String StyleObjectXml::artboardYAttr("y");
const QLatin1String StyleObjectXml::artboardWidthAttr("width");
const QLatin1String StyleObjectXml::artboardHeightAttr("height");
const QLatin1String StyleObjectXml::metaInfoForExport("ForExport");
const QLatin1String StyleObjectXml::metaInfoModTimeAttr("mod");
const QLatin1String StyleObjectXml::metaInfoOverrideTag("OverrideTarget");
const QLatin1String StyleObjectXml::metaInfoOverrideSourceAttr("source");
const QLatin1String StyleObjectXml::metaInfoOverrideTargetAttr("target");
const QLatin1String StyleObjectXml::metaInfoOverrideChangedPropsAttr("changedProps");
const QLatin1String StyleObjectXml::metaInfoOverrideSelf("Self");
const QLatin1String StyleObjectXml::proportionalAttr("proportional");
// Stored exactly as spelt here; a different spelling would not find the attribute in existing
// documents.
const QLatin1String StyleObjectXml::polygonVerticeCountAttr("verticeCount");
const QLatin1String StyleObjectXml::polygonCornerRadiusAttr("cornerRadius");
const QLatin1String StyleObjectXml::polygonInnerRatioAttr("innerRatio");
const QLatin1String StyleObjectXml::polygonAngleAttr("angle");
const QLatin1String StyleObjectXml::rotationAttr("rotation");
const QLatin1String StyleObjectXml::centerXAttr("cx");
const QLatin1String StyleObjectXml::centerYAttr("cy");
const QLatin1String StyleObjectXml::translateXAttr("tx");
const QLatin1String StyleObjectXml::translateYAttr("ty");
const QLatin1String StyleObjectXml::visibleAttr("visible");
// Names the property itself, whereas scaleAlgorithmSpace and scaleAlgorithmCentered above are the
// words its value can take.
const QLatin1String StyleObjectXml::scaleAlgorithmX("scaleAlgorithmX");
const QLatin1String StyleObjectXml::scaleAlgorithmY("scaleAlgorithmY");
const QLatin1String StyleObjectXml::canonicalLeft("canonicalLeft");
const QLatin1String StyleObjectXml::canonicalRight("canonicalRight");
const QLatin1String StyleObjectXml::canonicalTop("canonicalTop");
const QLatin1String StyleObjectXml::canonicalBottom("canonicalBottom");
const QLatin1String StyleObjectXml::canonicalWidth("canonicalWidth");
const QLatin1String StyleObjectXml::canonicalHeight("canonicalHeight");
const QLatin1String StyleObjectXml::minimumWidth("minimumWidth");
const QLatin1String StyleObjectXml::minimumHeight("minimumHeight");
const QLatin1String StyleObjectXml::maximumWidth("maximumWidth");
const QLatin1String StyleObjectXml::maximumHeight("maximumHeight");
const QLatin1String StyleObjectXml::marginLeft("marginLeft");
const QLatin1String StyleObjectXml::marginTop("marginTop");
const QLatin1String StyleObjectXml::marginRight("marginRight");
const QLatin1String StyleObjectXml::marginBottom("marginBottom");
const QLatin1String StyleObjectXml::constraintAlign("constraintAlign");
const QLatin1String StyleObjectXml::constraintWidth("constraintWidth");
const QLatin1String StyleObjectXml::constraintHeight("constraintHeight");
const QLatin1String StyleObjectXml::constraintLeft("constraintLeft");
const QLatin1String StyleObjectXml::constraintTop("constraintTop");
const QLatin1String StyleObjectXml::constraintRight("constraintRight");
const QLatin1String StyleObjectXml::constraintBottom("constraintBottom");
// Stored without the "constraint" prefix its neighbours have. The entry in propertyNames does have
// it, so the two texts are not interchangeable.
const QLatin1String StyleObjectXml::constraintVerticalSpacing("verticalSpacing");
const QLatin1String StyleObjectXml::constraintHorizontalSpacing("horizontalSpacing");
const QLatin1String StyleObjectXml::hasClippingAttr("clipping");
const QLatin1String StyleObjectXml::aspectRatioAttr("aspectRatio");
const QLatin1String StyleObjectXml::contentAlignmentAttr("contentAlignment");
const QLatin1String StyleObjectXml::paddingLeft("paddingLeft");
const QLatin1String StyleObjectXml::paddingTop("paddingTop");
const QLatin1String StyleObjectXml::paddingRight("paddingRight");
const QLatin1String StyleObjectXml::paddingBottom("paddingBottom");
const QLatin1String StyleObjectXml::rectRadiusTopLeftAttr("radiusTopLeft");
const QLatin1String StyleObjectXml::rectRadiusTopRightAttr("radiusTopRight");
const QLatin1String StyleObjectXml::rectRadiusBottomLeftAttr("radiusBottomLeft");
const QLatin1String StyleObjectXml::rectRadiusBottomRightAttr("radiusBottomRight");
const QLatin1String StyleObjectXml::borderLeftAttr("borderLeft");
const QLatin1String StyleObjectXml::borderTopAttr("borderTop");
const QLatin1String StyleObjectXml::borderRightAttr("borderRight");
const QLatin1String StyleObjectXml::borderBottomAttr("borderBottom");
// "P1" and "P2" are also the texts of the gradient's point tags, just as "Center" serves both
// ellipse and gradient. A reader has to know the parent element before it interprets them.
const QLatin1String StyleObjectXml::lineP1Tag("P1");
const QLatin1String StyleObjectXml::lineP2Tag("P2");
const QLatin1String StyleObjectXml::ellipseCTag("Center");
const QLatin1String StyleObjectXml::ellipseRTag("Radius");
const QLatin1String StyleObjectXml::pathPartsTag("Parts");
const QLatin1String StyleObjectXml::pathPartTag("Part");
// The text "type" is shared with compounds, gradients and text frames. The same number means
// different things in their tables, so the element decides which conversion applies; the fill
// avoids the clash with "fillType".
const QLatin1String StyleObjectXml::pathPartTypeAttr("type");
const QLatin1String StyleObjectXml::pathPartXAttr("x");
const QLatin1String StyleObjectXml::pathPartYAttr("y");
const QLatin1String StyleObjectXml::textRawTextTag("RawText");
const QLatin1String StyleObjectXml::gridWidthAttr("gridWidth");
const QLatin1String StyleObjectXml::gridHeightAttr("gridHeight");
const QLatin1String StyleObjectXml::gridPaddingX("gridPaddingX");
const QLatin1String StyleObjectXml::gridPaddingY("gridPaddingY");
const QLatin1String StyleObjectXml::maskClipTag("Clip");
const QLatin1String StyleObjectXml::compoundTypeAttr("type");
const QLatin1String StyleObjectXml::artboardWorkspaceAttr("workspace");
const QLatin1String StyleObjectXml::componentKindAttr("kind");
const QLatin1String StyleObjectXml::publishedAttr("published");
const QLatin1String StyleObjectXml::statesTag("States");
const QLatin1String StyleObjectXml::metaInfoTag("Metainfo");
const QLatin1String StyleObjectXml::stateTag("State");
const QLatin1String StyleObjectXml::componentStateActiveAttr("active");
const QLatin1String StyleObjectXml::appearanceTag("Appearance");
const QLatin1String StyleObjectXml::opacityAttr("opacity");
const QLatin1String StyleObjectXml::compositionAttr("composition");
const QLatin1String StyleObjectXml::fillTag("Fill");
const QLatin1String StyleObjectXml::fillTypeAttr("fillType");
const QLatin1String StyleObjectXml::transparentAttr("transparent");
const QLatin1String StyleObjectXml::fillTextureTag("Texture");
const QLatin1String StyleObjectXml::fillTextureWidthAttr("width");
const QLatin1String StyleObjectXml::fillTextureHeightAttr("height");
// Capitalised, although the attributes around it are in lower case. XML names are case-sensitive,
// so it has to be written and read in just this form.
const QLatin1String StyleObjectXml::fillTextureScaleBehaviorAttr("ScaleBehavior");
const QLatin1String StyleObjectXml::fillGradientTag("Gradient");
const QLatin1String StyleObjectXml::fillGradientUnitsAttr("units");
const QLatin1String StyleObjectXml::fillGradientTypeAttr("type");
const QLatin1String StyleObjectXml::fillGradientRadiusAttr("r");
const QLatin1String StyleObjectXml::fillGradientAngleAttr("a");
const QLatin1String StyleObjectXml::fillGradientP1Tag("P1");
const QLatin1String StyleObjectXml::fillGradientP2Tag("P2");
const QLatin1String StyleObjectXml::fillGradientCenterTag("Center");
const QLatin1String StyleObjectXml::fillGradientFocalTag("Focal");
const QLatin1String StyleObjectXml::fillGradientStopTag("Stop");
const QLatin1String StyleObjectXml::fillGradientOffsetAttr("offset");
const QLatin1String StyleObjectXml::strokeTag("Stroke");
const QLatin1String StyleObjectXml::strokeStyleAttr("style");
const QLatin1String StyleObjectXml::strokeCapAttr("cap");
const QLatin1String StyleObjectXml::strokeJoinAttr("join");
const QLatin1String StyleObjectXml::strokeAlignTypeAttr("alignType");
const QLatin1String StyleObjectXml::strokeWidthAttr("width");
const QLatin1String StyleObjectXml::strokeMiterLimitAttr("miterLimit");
const QLatin1String StyleObjectXml::shapeEffectsTag("Effects");
const QLatin1String StyleObjectXml::shapeEffectTag("Effect");
// An element name with a capital letter, not to be mixed up with the "type" attributes.
const QLatin1String StyleObjectXml::objectTypeTag("Type");
const QLatin1String StyleObjectXml::effectBlurRadiusAttr("blurRadius");
const QLatin1String StyleObjectXml::effectOffsetXAttr("offsetX");
const QLatin1String StyleObjectXml::effectOffsetYAttr("offsetY");
const QLatin1String StyleObjectXml::textFontTag("Font");
const QLatin1String StyleObjectXml::textFontPostscriptNameAttr("postscriptName");
const QLatin1String StyleObjectXml::textFontFamilyAttr("family");
const QLatin1String StyleObjectXml::textFontWeightAttr("weight");
const QLatin1String StyleObjectXml::textFontStyleAttr("style");
const QLatin1String StyleObjectXml::textFontSizeAttr("size");
const QLatin1String StyleObjectXml::textFontLetterSpacingAttr("letterSpacing");
const QLatin1String StyleObjectXml::textFontCharSpacingAttr("charSpacing");
const QLatin1String StyleObjectXml::textFontLineSpacingAttr("lineSpacing");
const QLatin1String StyleObjectXml::textFontUnderlineAttr("underline");
const QLatin1String StyleObjectXml::textFontStrikeThroughAttr("strikeThrough");
const QLatin1String StyleObjectXml::textFontCapitalizationAttr("capitalization");
const QLatin1String StyleObjectXml::textAttributesTag("Attributes");
const QLatin1String StyleObjectXml::textAttributesLineHeightAttr("lineHeight");
const QLatin1String StyleObjectXml::textAttributesAfterSpacingAttr("afterSpacing");
// Another capitalised attribute name; "align" would not match it.
const QLatin1String StyleObjectXml::textAttributesAlignAttr("Align");
const QLatin1String StyleObjectXml::textFrameTag("Frame");
const QLatin1String StyleObjectXml::textFrameTypeAttr("type");
const QLatin1String StyleObjectXml::textBlocksTag("Blocks");
const QLatin1String StyleObjectXml::textBlockTag("Block");
const QLatin1String StyleObjectXml::textBlockPositionAttr("pos");
const QLatin1String StyleObjectXml::textBlockLengthAttr("len");

namespace
{

// Pairs an enum's number with its word. The word is held by pointer, so it is spelt in one place
// only, and the tables need just the address of a constant, not its content, when they are set up.
struct ValueText
{
    int value;
    const QLatin1String *text;
};

// Scans from the top and returns the first row with the number, so where two rows share a number
// the upper one decides what is written. The default fallback is a visible error text, not an
// empty string. Taking the array by reference lets the compiler supply its length, so a table can
// grow without a separate count.
template <std::size_t N>
QLatin1String textOf(const ValueText (&table)[N], int value, QLatin1String fallback = StyleObjectXml::unknownValue)
{
    for (const ValueText &row : table) {
        if (row.value == value)
            return *row.text;
    }
    return fallback;
}

// The reverse search, again with the first match winning. The comparison is exact: case and
// surrounding blanks count, so " rect" is not found. The caller chooses the fallback and cannot
// see afterwards whether it was used.
template <std::size_t N>
int valueOf(const ValueText (&table)[N], const QString &text, int fallback)
{
    for (const ValueText &row : table) {
        if (text == *row.text)
            return row.value;
    }
    return fallback;
}

using X = StyleObjectXml;

// The numbers have to equal those of StyleObjectID::Type, because the methods convert by a plain
// cast. There is no row for 5 and 6: such a type is written as the error text, which then reads
// back as 0.
const ValueText objectTypes[]
    = { { 0, &X::objectTypeNull },      { 1, &X::objectTypeRoot },     { 2, &X::objectTypeComponents },
        { 3, &X::objectTypeArtboards }, { 4, &X::objectTypeLink },     { 7, &X::objectTypeComponent },
        { 8, &X::objectTypeArtboard },  { 9, &X::objectTypeRect },     { 10, &X::objectTypeLine },
        { 11, &X::objectTypeEllipse },  { 12, &X::objectTypePolygon }, { 13, &X::objectTypePath },
        { 14, &X::objectTypeText },     { 15, &X::objectTypeGroup },   { 16, &X::objectTypeCompound },
        { 17, &X::objectTypeGrid },     { 18, &X::objectTypeMask } };
// Has no row for 0, 5 and 6, so these types have no element name. A new object type needs a row
// both here and in objectTypes.
const ValueText objectTags[]
    = { { 1, &X::rootTag },      { 2, &X::componentsTag }, { 3, &X::artboardsTag }, { 4, &X::linkTag },
        { 7, &X::componentTag }, { 8, &X::artboardTag },   { 9, &X::rectTag },      { 10, &X::lineTag },
        { 11, &X::ellipseTag },  { 12, &X::polygonTag },   { 13, &X::pathTag },     { 14, &X::textTag },
        { 15, &X::groupTag },    { 16, &X::compoundTag },  { 17, &X::gridTag },     { 18, &X::maskTag } };
// Five consecutive numbers tied to PathPart::PathPartType. Reordering that enum without this table
// would change the meaning of stored paths without any compile error.
const ValueText pathParts[] = { { 0, &X::pathPartMove },
                                { 1, &X::pathPartLine },
                                { 2, &X::pathPartCurve },
                                { 3, &X::pathPartCurveData },
                                { 4, &X::pathPartClose } };
// Number 0 has a word of its own, so an operation that could not be read can be written and read
// again without changing.
const ValueText compoundOperations[] = { { 0, &X::compoundTypeUnknown },
                                         { 1, &X::compoundTypeAdd },
                                         { 2, &X::compoundTypeSubtract },
                                         { 3, &X::compoundTypeIntersect },
                                         { 4, &X::compoundTypeExclude } };
const ValueText fontStyles[]
    = { { 0, &X::textFontStyleNormal }, { 1, &X::textFontStyleItalic }, { 2, &X::textFontStyleOblique } };
// A second accepted word for the number 300. It is used for reading only, since its row comes
// after the regular one.
const QLatin1String misspeltSemilight("Semiight");
// Two rows share the number 300. Writing finds "Semilight" first, while reading accepts both
// words, so a document with "Semiight" loads as 300 and is saved with the regular word. Swapping
// these rows would write the other spelling.
const ValueText fontWeights[]
    = { { 200, &X::textFontWeightLight },   { 300, &X::textFontWeightSemilight }, { 300, &misspeltSemilight },
        { 400, &X::textFontWeightRegular }, { 500, &X::textFontWeightSemibold },  { 600, &X::textFontWeightMedium },
        { 700, &X::textFontWeightBold },    { 800, &X::textFontWeightHavy },      { 900, &X::textFontWeightBlack } };
const ValueText capitalizations[] = { { 0, &X::textFontCapitalizationMixedCase },
                                      { 1, &X::textFontCapitalizationAllUppercase },
                                      { 2, &X::textFontCapitalizationAllLowercase },
                                      { 3, &X::textFontCapitalizationSmallCaps },
                                      { 4, &X::textFontCapitalizationCapitalize } };
// Row 0 is "AutoWidth", but the reader does not use it as its fallback; see
// getTextFrameTypeValue().
const ValueText frameTypes[]
    = { { 0, &X::textFrameAutoWidth }, { 1, &X::textFrameAutoHeight }, { 2, &X::textFrameArea } };
const ValueText constraintAligns[] = { { 0, &X::constraintAlignNone },
                                       { 1, &X::constraintAlignTop },
                                       { 2, &X::constraintAlignBottom },
                                       { 3, &X::constraintAlignLeft },
                                       { 4, &X::constraintAlignRight } };
// Looked up with 0 or 1 as chosen by getShapeEffectTypeText(), not with the enum's number
// directly.
const ValueText effectTypes[] = { { 0, &X::effectDropShadow }, { 1, &X::effectInsideShadow } };
const ValueText scaleAlgorithms[] = { { 0, &X::scaleAlgorithmSpace }, { 1, &X::scaleAlgorithmCentered } };
const ValueText strokeStyles[] = { { 0, &X::strokeStyleSolid },
                                   { 1, &X::strokeStyleDash },
                                   { 2, &X::strokeStyleDot },
                                   { 3, &X::strokeStyleDashDot },
                                   { 4, &X::strokeStyleDashDotDot } };
// Caps and joins have three entries each with the numbers 0 to 2. Passing the wrong table would
// still compile, as both lookups work on plain integers.
const ValueText strokeCaps[] = { { 0, &X::strokeCapFlat }, { 1, &X::strokeCapSquare }, { 2, &X::strokeCapRound } };
const ValueText strokeJoins[] = { { 0, &X::strokeMiterJoin }, { 1, &X::strokeBevelJoin }, { 2, &X::strokeRoundJoin } };
const ValueText strokeAligns[]
    = { { 0, &X::strokeAlignTypeCentral }, { 1, &X::strokeAlignTypeInside }, { 2, &X::strokeAlignTypeOutside } };
// "none" is number 0 and therefore also the result for a word that is not listed.
const ValueText fillTypes[]
    = { { 0, &X::fillTypeNone }, { 1, &X::fillTypeSolid }, { 2, &X::fillTypeGradient }, { 3, &X::fillTypeTexture } };
const ValueText textureBehaviors[] = { { 0, &X::fillTextureScaleBehaviorFill },
                                       { 1, &X::fillTextureScaleBehaviorCover },
                                       { 2, &X::fillTextureScaleBehaviorFit } };
// Here too the first entry is a real word, "unknown", so number 0 survives writing and reading.
const ValueText gradientUnits[] = { { 0, &X::fillGradientUnitsUnknown },
                                    { 1, &X::fillGradientUnitsObjectBoundingBox },
                                    { 2, &X::fillGradientUnitsSpace } };
const ValueText gradientTypes[]
    = { { 0, &X::fillGradientTypeLinear }, { 1, &X::fillGradientTypeRadial }, { 2, &X::fillGradientTypeAngular } };
// The numbers are single bits with the values of Qt's alignment flags, which is why
// textAlignment() can hand the stored value on to Qt after masking it with 0xFF. The row order is
// the order in which the words are written.
const ValueText paragraphAligns[]
    = { { 0x1, &X::textAttributesAlignLeft },      { 0x2, &X::textAttributesAlignRight },
        { 0x4, &X::textAttributesAlignHCenter },   { 0x8, &X::textAttributesAlignJustify },
        { 0x10, &X::textAttributesAlignAbsolute }, { 0x20, &X::textAttributesAlignTop },
        { 0x40, &X::textAttributesAlignBottom },   { 0x80, &X::textAttributesAlignVCenter } };

// Names of bits 0 to 42; bits 37 to 39 have none.
const char *const propertyNames[] = { "Name",
                                      "Visible",
                                      "Composition",
                                      "Opacity",
                                      "Rotation",
                                      "CenterRatioX",
                                      "CenterRatioY",
                                      "Translate",
                                      "Margins",
                                      "ConstraintAlign",
                                      "ConstraintFixedWidth",
                                      "ConstraintFixedHeight",
                                      "ConstraintAnchorLeft",
                                      "ConstraintAnchorRight",
                                      "ConstraintAnchorTop",
                                      "ConstraintAnchorBottom",
                                      "ConstraintVerticalSpacing",
                                      "ConstraintHorizontalSpacing",
                                      "CanonicalMargins",
                                      "CanonicalSize",
                                      "ScaleAlgorithmX",
                                      "ScaleAlgorithmY",
                                      "Fill",
                                      "Stroke",
                                      "MinimumSize",
                                      "MaximumSize",
                                      "TextFrame",
                                      "FrameClipping",
                                      "Frame",
                                      "FrameRect",
                                      "FramePaddings",
                                      "FrameAspectRatio",
                                      "FrameContentAlignment",
                                      "RadiusCorners",
                                      "BorderStrokeWeights",
                                      "ActiveState",
                                      "Published",
                                      nullptr,
                                      nullptr,
                                      nullptr,
                                      "ContentSize",
                                      "Effects",
                                      "Animation" };
// Taken from the array itself, so a name added at the end is picked up by both conversions. An
// entry's position is its bit number: inserting a name in the middle would shift all later ones,
// which is why the gaps are filled with null pointers.
constexpr int propertyNameCount = int(sizeof(propertyNames) / sizeof(propertyNames[0]));

} // namespace

// Number 9 gives "rect". A number without a row gives the error text, so testing the result for
// emptiness does not reveal a failure.
QLatin1String StyleObjectXml::getObjectTypeText(StyleObjectID::Type type)
{
    return textOf(objectTypes, type);
}

// Replaces the error text with an empty string, so that a type without an element can be
// recognised by isEmpty(). For type 0 this returns an empty text, where getObjectTypeText()
// returns "null".
QLatin1String StyleObjectXml::getTagByObjectType(StyleObjectID::Type type)
{
    return textOf(objectTags, type, QLatin1String(""));
}

// "rect" gives 9, while "Rect", an empty text or the error text all give 0, the same as "null".
StyleObjectID::Type StyleObjectXml::getObjectTypeByText(const QString &text)
{
    return StyleObjectID::Type(valueOf(objectTypes, text, 0));
}

QLatin1String StyleObjectXml::getPathPartTypeText(PathPart::PathPartType type)
{
    return textOf(pathParts, type);
}

// An unknown word becomes 0, the number of "Move". A damaged part type therefore turns into a move
// without any notice.
PathPart::PathPartType StyleObjectXml::getPathPartTypeValue(const QString &text)
{
    return PathPart::PathPartType(valueOf(pathParts, text, 0));
}

QLatin1String StyleObjectXml::getCompoundOperationText(StyleCompound::Operation operation)
{
    return textOf(compoundOperations, operation);
}

// "Subtract" gives 2; anything not listed gives 0, which is written again as "Unknown".
StyleCompound::Operation StyleObjectXml::getCompoundOperationByText(const QString &text)
{
    return StyleCompound::Operation(valueOf(compoundOperations, text, 0));
}

QLatin1String StyleObjectXml::getTextFontStyleText(StyleShapeFont::FontStyle style)
{
    return textOf(fontStyles, style);
}

// Falls back to 0, the normal style, so an unknown word never makes the text italic or oblique.
StyleShapeFont::FontStyle StyleObjectXml::getTextFontStyleValue(const QString &text)
{
    return StyleShapeFont::FontStyle(valueOf(fontStyles, text, 0));
}

// Passes Regular as its fallback, so the error text never ends up in a weight attribute. The
// number has to match exactly: 350 is not rounded to a neighbouring row but written as "Regular".
QLatin1String StyleObjectXml::getTextFonfWeightText(StyleShapeFont::FontWeight weight)
{
    return textOf(fontWeights, weight, textFontWeightRegular);
}

// The fallback 400 is the number of Regular and matches the one used for writing. Falling back to
// 0 would give a number that no row has.
StyleShapeFont::FontWeight StyleObjectXml::getTextFonfWeightValue(const QString &text)
{
    return StyleShapeFont::FontWeight(valueOf(fontWeights, text, 400));
}

QLatin1String StyleObjectXml::getTextFonfCapitalizationText(StyleShapeFont::Capitalization capitalization)
{
    return textOf(capitalizations, capitalization);
}

// A word that is not listed gives 0, the entry for "MixedCase".
StyleShapeFont::Capitalization StyleObjectXml::getTextFonfCapitalizationValue(const QString &text)
{
    return StyleShapeFont::Capitalization(valueOf(capitalizations, text, 0));
}

QLatin1String StyleObjectXml::getTextFrameTypeText(StyleTextFrame::Type type)
{
    return textOf(frameTypes, type);
}

// Does not fall back to 0 as its neighbours do. An unknown word gives Area, the type for which
// frameRect() keeps both stored sides, so the frame keeps its size instead of being measured from
// the text.
StyleTextFrame::Type StyleObjectXml::getTextFrameTypeValue(const QString &text)
{
    return StyleTextFrame::Type(valueOf(frameTypes, text, StyleTextFrame::Area));
}

QLatin1String StyleObjectXml::getConstraintAlignText(StyleShapeConstraint::Align align)
{
    return textOf(constraintAligns, align);
}

// Falls back to 0, the entry for "none", so an unknown word leaves the shape without an alignment.
StyleShapeConstraint::Align StyleObjectXml::getConstraintAlignValue(const QString &text)
{
    return StyleShapeConstraint::Align(valueOf(constraintAligns, text, 0));
}

// Compares instead of using the enum's number: InsideShadow is written as "insideShadow" and any
// other value as "dropShadow". The error text can therefore never come out of this method.
QLatin1String StyleObjectXml::getShapeEffectTypeText(StyleShapeEffect::Type type)
{
    return textOf(effectTypes, type == StyleShapeEffect::InsideShadow ? 1 : 0);
}

// Casts the row number directly, so reading back what was written relies on InsideShadow having
// the number 1.
StyleShapeEffect::Type StyleObjectXml::getShapeEffectTypeValue(const QString &text)
{
    return StyleShapeEffect::Type(valueOf(effectTypes, text, 0));
}

// Built like the effect type: only Centered is singled out, any other value is written as "Space".
QLatin1String StyleObjectXml::getScaleAlgorithmText(IStyleShape::ScaleAlgorithm algorithm)
{
    return textOf(scaleAlgorithms, algorithm == IStyleShape::Centered ? 1 : 0);
}

// "Centered" gives 1, anything else 0. The lower-case "centered" counts as anything else.
IStyleShape::ScaleAlgorithm StyleObjectXml::getScaleAlgorithmValue(const QString &text)
{
    return IStyleShape::ScaleAlgorithm(valueOf(scaleAlgorithms, text, 0));
}

QLatin1String StyleObjectXml::getStrokeStyleText(StyleShapeStroke::Style style)
{
    return textOf(strokeStyles, style);
}

// An unknown word gives 0, a solid line, so a stroke with a damaged style loses its dash pattern.
StyleShapeStroke::Style StyleObjectXml::getStrokeStyleValue(const QString &text)
{
    return StyleShapeStroke::Style(valueOf(strokeStyles, text, 0));
}

QLatin1String StyleObjectXml::getStrokeCapText(StyleShapeStroke::Cap cap)
{
    return textOf(strokeCaps, cap);
}

// The fallback is SquareCap and not the first row, so a missing or misspelt word gives a different
// cap from the word "flat".
StyleShapeStroke::Cap StyleObjectXml::getStrokeCapValue(const QString &text)
{
    return StyleShapeStroke::Cap(valueOf(strokeCaps, text, StyleShapeStroke::SquareCap));
}

QLatin1String StyleObjectXml::getStrokeJoinText(StyleShapeStroke::Join join)
{
    return textOf(strokeJoins, join);
}

// Falls back to 0, a miter join. "round" is found here as in strokeCaps, but the result is a join.
StyleShapeStroke::Join StyleObjectXml::getStrokeJoinValue(const QString &text)
{
    return StyleShapeStroke::Join(valueOf(strokeJoins, text, 0));
}

QLatin1String StyleObjectXml::getStrokeAlignTypeText(StyleShapeStroke::Outline outline)
{
    return textOf(strokeAligns, outline);
}

// Falls back to 0, the central position of the outline.
StyleShapeStroke::Outline StyleObjectXml::getStrokeTypeAlignValue(const QString &text)
{
    return StyleShapeStroke::Outline(valueOf(strokeAligns, text, 0));
}

QLatin1String StyleObjectXml::getShapeFillTypeText(StyleShapeFill::Type type)
{
    return textOf(fillTypes, type);
}

// An unknown word gives 0, the entry for "none", so a fill with a damaged type is read as no fill
// at all.
StyleShapeFill::Type StyleObjectXml::getShapeFillTypeValue(const QString &text)
{
    return StyleShapeFill::Type(valueOf(fillTypes, text, 0));
}

QLatin1String StyleObjectXml::getFillTextureScaleBehaviorText(StyleTexture::ScaleBehavior behavior)
{
    return textOf(textureBehaviors, behavior);
}

// Falls back to 0, the entry for "fill"; "cover" gives 1 and "fit" gives 2.
StyleTexture::ScaleBehavior StyleObjectXml::getFillTextureScaleBehaviorValue(const QString &text)
{
    return StyleTexture::ScaleBehavior(valueOf(textureBehaviors, text, 0));
}

QLatin1String StyleObjectXml::getFillGradientUnitsText(StyleGradient::Units units)
{
    return textOf(gradientUnits, units);
}

// The word "unknown" and a word that is not listed both give 0, so the caller has one case to
// handle.
StyleGradient::Units StyleObjectXml::getFillGradientUnitsValue(const QString &text)
{
    return StyleGradient::Units(valueOf(gradientUnits, text, 0));
}

QLatin1String StyleObjectXml::getFillGradientTypeText(StyleGradient::Type type)
{
    return textOf(gradientTypes, type);
}

// Falls back to 0, so a gradient with an unknown type is treated as linear.
StyleGradient::Type StyleObjectXml::getFillGradientTypeValue(const QString &text)
{
    return StyleGradient::Type(valueOf(gradientTypes, text, 0));
}

// Writes one word for each set bit, in table order: 0x84 holds 0x4 and 0x80 and becomes
// "hcenter|vcenter". Bits outside the table are dropped, and a value without any known bit gives
// an empty text.
QString StyleObjectXml::getTextAttributesParagrapAlignText(StyleTextAttributes::Alignment alignment)
{
    QStringList words;
    for (const ValueText &row : paragraphAligns) {
        if (alignment.toInt() & row.value)
            words.append(*row.text);
    }
    return words.join(QLatin1Char('|'));
}

// "left | top" becomes 0x1 | 0x20, which is 0x21. Unknown words add 0 and so do not spoil the
// others, and an empty text gives 0. Case matters here, unlike in stringToAlignment().
StyleTextAttributes::Alignment StyleObjectXml::getTextAttributesParagrapAlignValue(const QString &text)
{
    int result = 0;
    // simplified() turns each kind of white space into plain blanks, so the removal that follows
    // catches tabs and line breaks as well.
    const QStringList parts = text.simplified().remove(QLatin1Char(' ')).split(QLatin1Char('|'));
    for (const QString &part : parts)
        result |= valueOf(paragraphAligns, part, 0);
    return StyleTextAttributes::Alignment(result);
}

// Writes at most one horizontal and one vertical word. If several bits of one direction are set,
// the first test wins, so left together with right is written as "left" only. Flags without a
// branch, such as Qt::AlignJustify, are not written, so this is no full replacement for
// getTextAttributesParagrapAlignText().
QString StyleObjectXml::alignmentToString(Qt::Alignment alignment)
{
    QStringList words;
    if (alignment & Qt::AlignLeft)
        words.append(textAttributesAlignLeft);
    else if (alignment & Qt::AlignRight)
        words.append(textAttributesAlignRight);
    else if (alignment & Qt::AlignHCenter)
        words.append(textAttributesAlignHCenter);
    // Starts a chain of its own, so that the vertical word is added whatever the horizontal test
    // found.
    if (alignment & Qt::AlignTop)
        words.append(textAttributesAlignTop);
    else if (alignment & Qt::AlignBottom)
        words.append(textAttributesAlignBottom);
    else if (alignment & Qt::AlignVCenter)
        words.append(textAttributesAlignVCenter);
    return words.join(QLatin1Char('|'));
}

// Accepts "center" as a short form for both directions, though alignmentToString() writes it back
// as "hcenter|vcenter". Words are combined without a check for contradictions: "left|right" sets
// both bits. Unknown words are skipped, and an empty text gives no flags.
Qt::Alignment StyleObjectXml::stringToAlignment(const QString &text)
{
    static const struct
    {
        const char *word;
        Qt::Alignment flags;
    } words[] = { { "left", Qt::AlignLeft },     { "right", Qt::AlignRight },     { "top", Qt::AlignTop },
                  { "bottom", Qt::AlignBottom }, { "hcenter", Qt::AlignHCenter }, { "vcenter", Qt::AlignVCenter },
                  { "center", Qt::AlignCenter } };
    Qt::Alignment result;
    const QStringList parts = text.split(QLatin1Char('|'));
    for (const QString &part : parts) {
        // Blanks around a word and its case are ignored, so " Left " is accepted.
        const QString word = part.trimmed().toLower();
        for (const auto &w : words) {
            if (word == QLatin1String(w.word))
                result |= w.flags;
        }
    }
    return result;
}

// Lists the names of the set bits from the lowest up: 0x400001 has bits 0 and 22 and becomes "Name
// | Fill". Bits without a name are left out, so the text does not always give back the same value.
// No property at all gives a null string, which isNull() tells apart from the empty one below.
QString StyleObjectXml::stylePropertyToString(StyleObjectProperty properties)
{
    if (properties == NoProperty)
        return QString();
    QStringList names;
    for (int bit = 0; bit < propertyNameCount; ++bit) {
        // The shifted 1 has to be 64 bits wide, as the names go up to bit 42 and a 32-bit shift
        // cannot reach that far.
        if ((properties & (Q_UINT64_C(1) << bit)) && propertyNames[bit] != nullptr)
            names.append(QLatin1String(propertyNames[bit]));
    }
    // Only unnamed bits: an empty text, not a null one.
    return names.isEmpty() ? QStringLiteral("") : names.join(QLatin1String(" | "));
}

// Reverses stylePropertyToString(): "Name | Fill" gives 0x400001 again. Blanks around the names
// and empty parts are ignored, a repeated name changes nothing, and an unknown name is skipped. An
// empty text gives NoProperty.
StyleObjectProperty StyleObjectXml::stringToStyleProperty(const QString &text)
{
    StyleObjectProperty result = NoProperty;
    const QStringList parts = text.trimmed().split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        const QString name = part.trimmed();
        for (int bit = 0; bit < propertyNameCount; ++bit) {
            // The null test has to come first, because the entries for bits 37 to 39 hold no text
            // to compare. Whole names are compared, so "Frame" does not also match "FrameRect".
            if (propertyNames[bit] != nullptr && name == QLatin1String(propertyNames[bit])) {
                result |= Q_UINT64_C(1) << bit;
                // Each name stands in the table once, so the search can stop at the first match.
                break;
            }
        }
    }
    return result;
}

} // namespace kx
