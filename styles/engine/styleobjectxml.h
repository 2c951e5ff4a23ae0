// SPDX-License-Identifier: MIT
#ifndef STYLEOBJECTXML_H
#define STYLEOBJECTXML_H

#include <kxglobal.h>
#include <styleinterfaces.h>
#include <stylelayouttypes.h>
#include <styleobjectid.h>
#include <stylepathshapes.h>
#include <styleshapecontainer.h>
#include <styleshapeeffects.h>
#include <styleshapefill.h>
#include <styletext.h>

#include <QtCore/qstring.h>

namespace kx
{

// The vocabulary of the design document format: element, attribute and value
// names, and the converters between value texts and the model's values.
// Text to value compares exactly and falls back to the table's default; a
// value outside its table writes as unknownValue.
class StyleObjectXml
{
public:
    // The returned QLatin1String is only a pointer and a length and owns no characters, so it is
    // cheap to pass by value but is valid only as long as the text behind it. The single-value
    // converters can return it because they pick one fixed text and build nothing.
    static QLatin1String getObjectTypeText(StyleObjectID::Type type);
    // The element an object of the type is written as; empty for none.
    static QLatin1String getTagByObjectType(StyleObjectID::Type type);
    // Reads the type texts, not the element names, so the result of getTagByObjectType must not be
    // passed here. The comparison is exact, so a text that differs only in case gives the default
    // type, and the caller cannot tell that from a real match.
    static StyleObjectID::Type getObjectTypeByText(const QString &text);

    // This and the declarations down to the gradient type come in pairs, one writing a value and
    // one reading it back. A value added to one of these enums needs an entry for both directions,
    // or it will not survive saving and loading.
    static QLatin1String getPathPartTypeText(PathPart::PathPartType type);
    static PathPart::PathPartType getPathPartTypeValue(const QString &text);
    static QLatin1String getCompoundOperationText(StyleCompound::Operation operation);
    // An unrecognised text raises no error; it becomes the table's default operation. A caller
    // that must reject bad input has to check the text itself before converting.
    static StyleCompound::Operation getCompoundOperationByText(const QString &text);
    static QLatin1String getTextFontStyleText(StyleShapeFont::FontStyle style);
    static StyleShapeFont::FontStyle getTextFontStyleValue(const QString &text);
    // A weight outside the table writes as "Regular".
    static QLatin1String getTextFonfWeightText(StyleShapeFont::FontWeight weight);
    // Reverses getTextFonfWeightText only for weights in the table. A weight outside it was
    // already written as the regular text, so it loads as regular and the original number is gone.
    static StyleShapeFont::FontWeight getTextFonfWeightValue(const QString &text);
    static QLatin1String getTextFonfCapitalizationText(StyleShapeFont::Capitalization capitalization);
    static StyleShapeFont::Capitalization getTextFonfCapitalizationValue(const QString &text);
    static QLatin1String getTextFrameTypeText(StyleTextFrame::Type type);
    static StyleTextFrame::Type getTextFrameTypeValue(const QString &text);
    static QLatin1String getConstraintAlignText(StyleShapeConstraint::Align align);
    static StyleShapeConstraint::Align getConstraintAlignValue(const QString &text);
    // Every value but the inside shadow writes as a drop shadow.
    static QLatin1String getShapeEffectTypeText(StyleShapeEffect::Type type);
    // Two effect texts exist, so an effect of a third kind would be saved as a drop shadow and
    // load as one. A new effect type needs its own text before it can be stored.
    static StyleShapeEffect::Type getShapeEffectTypeValue(const QString &text);
    // Every value but Centered writes as Space.
    static QLatin1String getScaleAlgorithmText(IStyleShape::ScaleAlgorithm algorithm);
    // Reads the text of one axis at a time; the format has separate names, scaleAlgorithmX and
    // scaleAlgorithmY, so an object needs one call for each.
    static IStyleShape::ScaleAlgorithm getScaleAlgorithmValue(const QString &text);
    static QLatin1String getStrokeStyleText(StyleShapeStroke::Style style);
    static StyleShapeStroke::Style getStrokeStyleValue(const QString &text);
    static QLatin1String getStrokeCapText(StyleShapeStroke::Cap cap);
    static StyleShapeStroke::Cap getStrokeCapValue(const QString &text);
    static QLatin1String getStrokeJoinText(StyleShapeStroke::Join join);
    static StyleShapeStroke::Join getStrokeJoinValue(const QString &text);
    static QLatin1String getStrokeAlignTypeText(StyleShapeStroke::Outline outline);
    // The reading half of getStrokeAlignTypeText, despite the different word order in its name.
    // Both work on StyleShapeStroke::Outline, which places the stroke relative to the shape's
    // edge.
    static StyleShapeStroke::Outline getStrokeTypeAlignValue(const QString &text);
    static QLatin1String getShapeFillTypeText(StyleShapeFill::Type type);
    static StyleShapeFill::Type getShapeFillTypeValue(const QString &text);
    static QLatin1String getFillTextureScaleBehaviorText(StyleTexture::ScaleBehavior behavior);
    static StyleTexture::ScaleBehavior getFillTextureScaleBehaviorValue(const QString &text);
    static QLatin1String getFillGradientUnitsText(StyleGradient::Units units);
    static StyleGradient::Units getFillGradientUnitsValue(const QString &text);
    static QLatin1String getFillGradientTypeText(StyleGradient::Type type);
    static StyleGradient::Type getFillGradientTypeValue(const QString &text);

    // Bar-separated lists of flags.
    static QString getTextAttributesParagrapAlignText(StyleTextAttributes::Alignment alignment);
    // Takes a whole bar-separated list, not one name, and combines the flags found into a single
    // value. Matching is exact here, so blanks around a bar become part of a name and stop it from
    // matching.
    static StyleTextAttributes::Alignment getTextAttributesParagrapAlignValue(const QString &text);
    // Returns QString, not QLatin1String, because a joined list is built at run time and must own
    // its characters. Qt::Alignment is a flag set: AlignLeft (0x0001) with AlignTop (0x0020) is
    // 0x0021 and needs two names in the list.
    static QString alignmentToString(Qt::Alignment alignment);
    // Blind to case and surrounding blanks, unlike every other converter.
    static Qt::Alignment stringToAlignment(const QString &text);
    // Takes the properties as one combined value, so several can be stored in a single attribute.
    // stringToStyleProperty reads the same list back.
    static QString stylePropertyToString(StyleObjectProperty properties);
    static StyleObjectProperty stringToStyleProperty(const QString &text);

    // Stands in for a value without a table entry, so the original value cannot be recovered from
    // the document. The converters for element names, font weight, effect type and scale algorithm
    // have their own fallbacks and do not write it.
    static const QLatin1String unknownValue;

    // Object types and their elements.
    static const QLatin1String objectTypeNull, objectTypeRoot, objectTypeComponents, objectTypeArtboards,
        objectTypeLink, objectTypeComponent, objectTypeArtboard, objectTypeRect, objectTypeLine, objectTypeEllipse,
        objectTypePolygon, objectTypePath, objectTypeText, objectTypeGroup, objectTypeCompound, objectTypeGrid,
        objectTypeMask;
    // These do not match the object types one to one: the null type has no element, and circleTag
    // has no object type text of its own beside ellipseTag.
    static const QLatin1String rootTag, componentsTag, artboardsTag, linkTag, componentTag, artboardTag, rectTag,
        lineTag, ellipseTag, circleTag, polygonTag, pathTag, textTag, groupTag, compoundTag, gridTag, maskTag;

    // Value texts.
    static const QLatin1String pathPartMove, pathPartLine, pathPartCurve, pathPartCurveData, pathPartClose;
    // Has its own text for an unknown operation, separate from the shared unknownValue; fills and
    // gradient units do the same.
    static const QLatin1String compoundTypeUnknown, compoundTypeAdd, compoundTypeSubtract, compoundTypeIntersect,
        compoundTypeExclude;
    static const QLatin1String textFontStyleNormal, textFontStyleItalic, textFontStyleOblique;
    // The order carries no meaning: semibold stands before medium, although on the usual scale
    // medium is 500 and semibold 600. Don't derive a weight from a position in this list.
    static const QLatin1String textFontWeightLight, textFontWeightSemilight, textFontWeightRegular,
        textFontWeightSemibold, textFontWeightMedium, textFontWeightBold, textFontWeightHavy, textFontWeightBlack;
    static const QLatin1String textFontCapitalizationMixedCase, textFontCapitalizationAllUppercase,
        textFontCapitalizationAllLowercase, textFontCapitalizationSmallCaps, textFontCapitalizationCapitalize;
    static const QLatin1String textFrameAutoWidth, textFrameAutoHeight, textFrameArea;
    static const QLatin1String constraintAlignNone, constraintAlignTop, constraintAlignBottom, constraintAlignLeft,
        constraintAlignRight, constraintAlignClient;
    static const QLatin1String effectDropShadow, effectInsideShadow;
    static const QLatin1String scaleAlgorithmSpace, scaleAlgorithmCentered;
    static const QLatin1String strokeStyleSolid, strokeStyleDash, strokeStyleDot, strokeStyleDashDot,
        strokeStyleDashDotDot;
    static const QLatin1String strokeCapFlat, strokeCapSquare, strokeCapRound;
    // The miter limit attribute matters only with the miter join, since bevel and round joins have
    // no spike to cut off.
    static const QLatin1String strokeMiterJoin, strokeBevelJoin, strokeRoundJoin;
    static const QLatin1String strokeAlignTypeCentral, strokeAlignTypeInside, strokeAlignTypeOutside;
    // No fill and an unknown fill are separate texts, so a shape deliberately left unfilled can be
    // told apart from one whose fill type is not known.
    static const QLatin1String fillTypeNone, fillTypeSolid, fillTypeGradient, fillTypeTexture, fillTypeUnknown;
    static const QLatin1String fillTextureScaleBehaviorFill, fillTextureScaleBehaviorCover, fillTextureScaleBehaviorFit;
    static const QLatin1String fillGradientUnitsUnknown, fillGradientUnitsObjectBoundingBox, fillGradientUnitsSpace;
    static const QLatin1String fillGradientTypeLinear, fillGradientTypeRadial, fillGradientTypeAngular;
    // Five horizontal names, then three vertical ones, which can be combined in one list. In Qt's
    // flags, centring both ways is AlignHCenter (0x0004) plus AlignVCenter (0x0080), 0x0084, so it
    // can be expressed with two names and needs no ninth.
    static const QLatin1String textAttributesAlignLeft, textAttributesAlignRight, textAttributesAlignHCenter,
        textAttributesAlignJustify, textAttributesAlignAbsolute, textAttributesAlignTop, textAttributesAlignBottom,
        textAttributesAlignVCenter;

    // Document structure.
    static const QLatin1String treeTag, version, themesTag, themeTag, themeColorTag, themeColorValueTag, themeFontTag,
        themeFontValueTag, resourcesTag, resourceTag, resourceContentAttr, formatAttr, nameAttr, uidAttr, exclusiveAttr,
        countAttr, childrenTag, classUuidAttr, colorAttr, colorLinkAttr, pointXAttr, pointYAttr, rectLeftAttr,
        rectTopAttr, widthAttr, heightAttr, trueLiteral, falseLiteral, resourceFormatImage, resourceFormatMedia,
        clipTag;
    // Names documents may carry that the reader passes over.
    static const QLatin1String uuidAttr, stateUuidAttr, objectTag, rootIdTag, rectRectTag, artboardXAttr, artboardYAttr,
        artboardWidthAttr, artboardHeightAttr, metaInfoForExport, metaInfoModTimeAttr, metaInfoOverrideTag,
        metaInfoOverrideSourceAttr, metaInfoOverrideTargetAttr, metaInfoOverrideChangedPropsAttr, metaInfoOverrideSelf;
    // Polygon attributes.
    static const QLatin1String proportionalAttr, polygonVerticeCountAttr, polygonCornerRadiusAttr,
        polygonInnerRatioAttr, polygonAngleAttr;
    // Object element content.
    static const QLatin1String rotationAttr, centerXAttr, centerYAttr, translateXAttr, translateYAttr,
        visibleAttr, scaleAlgorithmX, scaleAlgorithmY, canonicalLeft, canonicalRight, canonicalTop,
        canonicalBottom, canonicalWidth, canonicalHeight, minimumWidth, minimumHeight, maximumWidth,
        maximumHeight, marginLeft, marginTop, marginRight, marginBottom, constraintAlign, constraintWidth,
        constraintHeight, constraintLeft, constraintTop, constraintRight, constraintBottom,
        constraintVerticalSpacing, constraintHorizontalSpacing, hasClippingAttr, aspectRatioAttr,
        contentAlignmentAttr, paddingLeft, paddingTop, paddingRight, paddingBottom, rectRadiusTopLeftAttr,
        rectRadiusTopRightAttr, rectRadiusBottomLeftAttr, rectRadiusBottomRightAttr, borderLeftAttr,
        borderTopAttr, borderRightAttr, borderBottomAttr, lineP1Tag, lineP2Tag, ellipseCTag, ellipseRTag,
        pathPartsTag, pathPartTag, pathPartTypeAttr, pathPartXAttr, pathPartYAttr, textRawTextTag,
        gridWidthAttr, gridHeightAttr, gridPaddingX, gridPaddingY, maskClipTag, compoundTypeAttr,
        artboardWorkspaceAttr, componentKindAttr, publishedAttr, statesTag, metaInfoTag, stateTag,
        componentStateActiveAttr, appearanceTag;
    // Appearance and text values.
    static const QLatin1String opacityAttr, compositionAttr, fillTag, fillTypeAttr, transparentAttr,
        fillTextureTag, fillTextureWidthAttr, fillTextureHeightAttr, fillTextureScaleBehaviorAttr,
        fillGradientTag, fillGradientUnitsAttr, fillGradientTypeAttr, fillGradientRadiusAttr,
        fillGradientAngleAttr, fillGradientP1Tag, fillGradientP2Tag, fillGradientCenterTag,
        fillGradientFocalTag, fillGradientStopTag, fillGradientOffsetAttr, strokeTag, strokeStyleAttr,
        strokeCapAttr, strokeJoinAttr, strokeAlignTypeAttr, strokeWidthAttr, strokeMiterLimitAttr,
        shapeEffectsTag, shapeEffectTag, objectTypeTag, effectBlurRadiusAttr, effectOffsetXAttr,
        effectOffsetYAttr, textFontTag, textFontPostscriptNameAttr, textFontFamilyAttr, textFontWeightAttr,
        textFontStyleAttr, textFontSizeAttr, textFontLetterSpacingAttr, textFontCharSpacingAttr,
        textFontLineSpacingAttr, textFontUnderlineAttr, textFontStrikeThroughAttr, textFontCapitalizationAttr,
        textAttributesTag, textAttributesLineHeightAttr, textAttributesAfterSpacingAttr,
        textAttributesAlignAttr, textFrameTag, textFrameTypeAttr, textBlocksTag, textBlockTag,
        textBlockPositionAttr, textBlockLengthAttr;
};

} // namespace kx

#endif
