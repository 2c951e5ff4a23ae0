// SPDX-License-Identifier: MIT
// The Qt Core headers most of the suite's sources include, precompiled once
// a target. A short list on purpose: loading the precompiled form of Qt's
// umbrella headers (some 400 MB) cost more than parsing what a source needs.
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qbytearray.h>
#include <QtCore/qvariant.h>
#include <QtCore/qlist.h>
#include <QtCore/qhash.h>
#include <QtCore/qmap.h>
#include <QtCore/qset.h>
#include <QtCore/qpointer.h>
#include <QtCore/qiodevice.h>
#include <QtCore/qbuffer.h>
