// SPDX-License-Identifier: MIT
#ifndef KXELEMENTS_P_H
#define KXELEMENTS_P_H

#include "kxmetacontrol_p.h"

#include <QtCore/qstringlist.h>

class QAbstractButton;
class QObject;
class QStyleOption;
class StyleOptionWindowTitleBar;
class QWidget;

// The vocabulary that binds a widget element to a design component: which
// object a paint belongs to, the meta control of the element (state, instance,
// rotation, variant, feature, sub-elements) and the component names to try.
namespace KXElements
{

enum ElementKind
{
    Primitive,
    Control,
    ComplexControl
};

// The feature values that pick a name suffix.
enum Feature
{
    LinkFeature = 1,
    AccentFeature = 2,
    FlatFeature = 4,
    TextUnderIconFeature = 8,
    TextAlignLeftFeature = 16,
    AtBeginningFeature = 32,
    AtMiddleFeature = 64,
    AtEndFeature = 128,
    SingleFeature = 256
};

// The component names tried, in order, for a prepared meta control; empty
// when the document is never asked (the common style draws the element).
QStringList candidateNames(ElementKind kind, const KXMetaControl &control);

// base + the suffix of the meta control's feature, then base.
QStringList featureNames(const QString &base, int feature);

// Variant of a shaped frame drawn for object: which panel component it uses.
int shapedFrameVariant(const QObject *object);

// Whether the object is a scroll bar marked transient ("zvl_transient").
bool isTransientScrollBar(const QObject *object);

// The widget state a meta control starts from; empty without option.
QStyle::State optionState(const QStyleOption *opt);

// The object whose clones paint the element: primitives belong to the widget,
// controls to the option's style object, complex controls to the style object
// when it is a widget.
const QObject *paintObject(ElementKind kind, const QStyleOption *opt, const QWidget *widget);

// The base library's window title bar option, or null. The office popup's
// title bar option has the same type and version but other members: it is
// told apart by its window.
const StyleOptionWindowTitleBar *windowTitleBarOption(const QStyleOption *opt, const QObject *object);

// A direct child button standing for an element of the component.
struct ChildButton
{
    bool visible = false;
    QStyle::State state;
};
ChildButton childButton(const QObject *object, const char *objectName);
// A button's state as a style option shows it, pressed included.
QStyle::State buttonState(const QAbstractButton *button);

// The meta control of one element, by the element's rule. The rule may
// replace the element by one of the suite's own (a ribbon tab for a tab).
KXMetaControl metaControl(ElementKind kind, int element, const QStyleOption *opt, const QWidget *widget);

} // namespace KXElements

#endif // KXELEMENTS_P_H
