// SPDX-License-Identifier: MIT
#ifndef CIRCULAR_H
#define CIRCULAR_H

#include <QtCore/qstringlist.h>
#include <QtGui/qimage.h>

// The kinds the circular pages show, and the page of one kind at a scale.
const QStringList &circularKinds();
QImage circularKind(const QString &kind, double scale);
// The polar kinds: each on a round view, a polygonal one and right to left.
const QStringList &polarKinds();
QImage polarKind(const QString &kind, double scale);

#endif
