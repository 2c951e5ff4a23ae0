// SPDX-License-Identifier: MIT
#ifndef KXGLOBAL_H
#define KXGLOBAL_H

#include <QtCore/qflags.h>
#include <QtCore/qglobal.h>

namespace kx
{

// How a rectangle is requested between the objects and the layout engine:
// measure only, arrange from the canonical sizes of the design rather than
// from the current arrangement, and apply even an unchanged geometry. The
// model itself acts only on ContentForceUpdate.
enum ContentResizePolicyFlag
{
    NoResizePolicy = 0x0,
    ContentMeasureOnly = 0x1,
    ContentFromCanonical = 0x2,
    ContentForceUpdate = 0x4,
    // Earlier spellings, kept for code written against them.
    ResizePolicy1 = ContentMeasureOnly,
    ResizePolicy2 = ContentFromCanonical,
    ForceResize = ContentForceUpdate
};
Q_DECLARE_FLAGS(ContentResizePolicy, ContentResizePolicyFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ContentResizePolicy)

// One bit per property of a design object; 64 bits wide, so a plain integer
// rather than QFlags.
using StyleObjectProperty = quint64;

enum StyleObjectPropertyBit : quint64
{
    NoProperty = 0,
    NameProperty = Q_UINT64_C(1) << 0,
    VisibleProperty = Q_UINT64_C(1) << 1,
    CompositionProperty = Q_UINT64_C(1) << 2,
    OpacityProperty = Q_UINT64_C(1) << 3,
    RotationProperty = Q_UINT64_C(1) << 4,
    CenterRatioXProperty = Q_UINT64_C(1) << 5,
    CenterRatioYProperty = Q_UINT64_C(1) << 6,
    TranslateProperty = Q_UINT64_C(1) << 7,
    MarginsProperty = Q_UINT64_C(1) << 8,
    ConstraintAlignProperty = Q_UINT64_C(1) << 9,
    ConstraintFixedWidthProperty = Q_UINT64_C(1) << 10,
    ConstraintFixedHeightProperty = Q_UINT64_C(1) << 11,
    ConstraintAnchorLeftProperty = Q_UINT64_C(1) << 12,
    ConstraintAnchorRightProperty = Q_UINT64_C(1) << 13,
    ConstraintAnchorTopProperty = Q_UINT64_C(1) << 14,
    ConstraintAnchorBottomProperty = Q_UINT64_C(1) << 15,
    ConstraintVerticalSpacingProperty = Q_UINT64_C(1) << 16,
    ConstraintHorizontalSpacingProperty = Q_UINT64_C(1) << 17,
    CanonicalMarginsProperty = Q_UINT64_C(1) << 18,
    CanonicalSizeProperty = Q_UINT64_C(1) << 19,
    ScaleAlgorithmXProperty = Q_UINT64_C(1) << 20,
    ScaleAlgorithmYProperty = Q_UINT64_C(1) << 21,
    FillProperty = Q_UINT64_C(1) << 22,
    StrokeProperty = Q_UINT64_C(1) << 23,
    MinimumSizeProperty = Q_UINT64_C(1) << 24,
    MaximumSizeProperty = Q_UINT64_C(1) << 25,
    TextFrameProperty = Q_UINT64_C(1) << 26,
    FrameClippingProperty = Q_UINT64_C(1) << 27,
    FrameProperty = Q_UINT64_C(1) << 28,
    FrameRectProperty = Q_UINT64_C(1) << 29,
    FramePaddingsProperty = Q_UINT64_C(1) << 30,
    FrameAspectRatioProperty = Q_UINT64_C(1) << 31,
    FrameContentAlignmentProperty = Q_UINT64_C(1) << 32,
    RadiusCornersProperty = Q_UINT64_C(1) << 33,
    BorderStrokeWeightsProperty = Q_UINT64_C(1) << 34,
    ActiveStateProperty = Q_UINT64_C(1) << 35,
    PublishedProperty = Q_UINT64_C(1) << 36,
    RectGeometryProperty = Q_UINT64_C(1) << 37,
    PathDataProperty = Q_UINT64_C(1) << 38,
    ProportionalProperty = Q_UINT64_C(1) << 39,
    ContentSizeProperty = Q_UINT64_C(1) << 40,
    EffectsProperty = Q_UINT64_C(1) << 41,
    AnimationProperty = Q_UINT64_C(1) << 42,
    ContentMovedFlag = Q_UINT64_C(1) << 61,
    ContentForcedFlag = Q_UINT64_C(1) << 62,
    ChangePendingFlag = Q_UINT64_C(1) << 63,

    // Bits 0 to 42: every property an object can have.
    AllProperties = (Q_UINT64_C(1) << 43) - 1,
    // The constraint's parts, bits 9 to 17.
    ConstraintProperties = ConstraintAlignProperty | ConstraintFixedWidthProperty | ConstraintFixedHeightProperty
        | ConstraintAnchorLeftProperty | ConstraintAnchorRightProperty | ConstraintAnchorTopProperty
        | ConstraintAnchorBottomProperty | ConstraintVerticalSpacingProperty | ConstraintHorizontalSpacingProperty
};

} // namespace kx

#endif
