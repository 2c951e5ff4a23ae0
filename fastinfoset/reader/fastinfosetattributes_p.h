// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETATTRIBUTES_P_H
#define FASTINFOSETATTRIBUTES_P_H

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <zarvelfastinfoset_global.h>

class FastInfosetQName;

// The attributes of the current element in document order. Names belong to
// the ATTRIBUTE NAME table; the lists are reused from element to element.
class ZARVEL_FASTINFOSET_EXPORT Attributes
{
public:
    Attributes();

    // The value of the next attribute is decoded into its slot first, then
    // addAttribute counts it: a slot keeps its value's storage from element
    // to element, and a failed value adds nothing.
    QVariant &nextValue();
    void addAttribute(const FastInfosetQName *name);
    void clear();

    int getLength() const { return m_count; }
    // Positions are checked by the engine before it asks.
    const FastInfosetQName *getName(int i) const { return m_names.at(i); }
    const QString &getLocalName(int i) const;
    const QString &getPrefix(int i) const;
    const QString &getURI(int i) const;
    const QString &getQualifiedName(int i) const;
    const QVariant &getValue(int i) const { return m_values.at(i); }
    QString getType(int i) const;

    int getIndex(QStringView qualifiedName) const;
    int getIndex(QStringView namespaceName, QStringView localName) const;
    const QVariant &getValue(QStringView qualifiedName) const;
    const QVariant &getValue(QStringView namespaceName, QStringView localName) const;
    QString getType(QStringView qualifiedName) const;

    static const QVariant &invalidValue();

private:
    int m_count = 0;
    QList<const FastInfosetQName *> m_names;
    QList<QVariant> m_values;
};

#endif // FASTINFOSETATTRIBUTES_P_H
