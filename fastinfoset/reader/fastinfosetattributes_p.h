// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETATTRIBUTES_P_H
#define FASTINFOSETATTRIBUTES_P_H

#include "fastinfosetqname_p.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <zarvelfastinfoset_global.h>

// The attributes of the current element in document order. Names belong to
// the ATTRIBUTE NAME table; the lists are reused from element to element.
class ZARVEL_FASTINFOSET_EXPORT Attributes
{
public:
    Attributes();

    // The value of the next attribute is decoded into its slot first, then
    // addAttribute counts it: a slot keeps its value's storage from element
    // to element, and a failed value adds nothing. A value given as text
    // goes into the slot's text; its variant is made only when asked for
    // (most readers want the text alone).
    QVariant &nextValue();
    QString &nextText();
    void addAttribute(const FastInfosetQName *name);
    void clear();

    int getLength() const { return m_count; }
    // Positions are checked by the engine before it asks.
    const FastInfosetQName *getName(int i) const { return m_names.at(i); }
    const QString &getLocalName(int i) const { return m_names.at(i)->localName(); }
    const QString &getPrefix(int i) const { return m_names.at(i)->prefix(); }
    const QString &getURI(int i) const { return m_names.at(i)->namespaceURI(); }
    const QString &getQualifiedName(int i) const { return m_names.at(i)->name(); }
    const QVariant &getValue(int i) const;
    // Whether the value came as text, which getText then gives.
    bool isText(int i) const { return m_kinds.at(i) != Typed; }
    const QString &getText(int i) const { return m_texts.at(i); }
    QString getType(int i) const;

    int getIndex(QStringView qualifiedName) const;
    int getIndex(QStringView namespaceName, QStringView localName) const;
    const QVariant &getValue(QStringView qualifiedName) const;
    const QVariant &getValue(QStringView namespaceName, QStringView localName) const;
    QString getType(QStringView qualifiedName) const;

    static const QVariant &invalidValue();

private:
    enum Kind : char
    {
        Typed,
        Text,
        // Text whose variant is made.
        TextAndVariant
    };
    void grow();

    int m_count = 0;
    QList<const FastInfosetQName *> m_names;
    mutable QList<QVariant> m_values;
    QList<QString> m_texts;
    mutable QList<Kind> m_kinds;
};

#endif // FASTINFOSETATTRIBUTES_P_H
