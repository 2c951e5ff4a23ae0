// SPDX-License-Identifier: MIT
#ifndef XMLSTREAMATTRIBUTE_P_H
#define XMLSTREAMATTRIBUTE_P_H

#include <QtCore/qxmlstream.h>
#include <zarvelfastinfoset_global.h>

// An attribute as Qt's XML reader reports it: namespace, local name, the
// qualified name (so that prefix() answers the prefix) and the value. The
// strings are shared, not copied, and no XML is parsed to make it.
ZARVEL_FASTINFOSET_EXPORT QXmlStreamAttribute makeXmlStreamAttribute(const QString &namespaceUri,
                                                                     const QString &localName,
                                                                     const QString &qualifiedName,
                                                                     const QString &value);

// Replaces the value of an attribute made by makeXmlStreamAttribute, its
// names untouched: cheaper than a new attribute when only the value changed.
ZARVEL_FASTINFOSET_EXPORT void setXmlStreamAttributeValue(QXmlStreamAttribute &attribute, const QString &value);
// The same for a number's text, written into the value's own room when
// nothing else holds it (no allocation).
ZARVEL_FASTINFOSET_EXPORT void setXmlStreamAttributeLatin1(QXmlStreamAttribute &attribute, QLatin1StringView text);

#endif // XMLSTREAMATTRIBUTE_P_H
