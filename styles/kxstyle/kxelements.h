// SPDX-License-Identifier: MIT
#ifndef KXELEMENTS_H
#define KXELEMENTS_H

#include <QtCore/qstringlist.h>

class KXMetaControl;
class QObject;

namespace KXElements
{

enum ElementKind
{
    Primitive,
    Control,
    ComplexControl
};

// The component names tried, in order, for a prepared meta control; empty
// when the document is never asked (the common style draws the element).
QStringList candidateNames(ElementKind kind, const KXMetaControl &control);

// base + the suffix of the meta control's feature, then base.
QStringList featureNames(const QString &base, int feature);

// Variant of a shaped frame drawn for object: which panel component it uses.
int shapedFrameVariant(const QObject *object);

} // namespace KXElements

#endif // KXELEMENTS_H
