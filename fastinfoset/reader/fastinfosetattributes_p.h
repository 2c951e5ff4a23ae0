// SPDX-License-Identifier: MIT
#ifndef FASTINFOSETATTRIBUTES_P_H
#define FASTINFOSETATTRIBUTES_P_H

#include "fastinfosetattributeview.h"
#include "fastinfosetqname_p.h"
#include "fastinfosetvector_p.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>
#include <zarvelfastinfoset_global.h>

#include <utility>
#include <vector>

// The attributes of the current element in document order. Names belong to
// the ATTRIBUTE NAME table; the slots are reused from element to element.
class ZARVEL_FASTINFOSET_EXPORT Attributes
{
public:
    Attributes();

    // The value of the next attribute is decoded into its slot first, then
    // addAttribute counts it: a slot keeps its value's storage from element
    // to element, and a failed value adds nothing. A value given as text
    // goes into the slot's text; its variant is made only when asked for
    // (most readers want the text alone).
    QVariant &nextValue()
    {
        m_typedValues = true;
        return nextSlot(Typed).value;
    }
    QString &nextText() { return nextSlot(Text).text; }
    // A value that is an entry of the attribute value table: the slot
    // refers to the entry instead of holding a copy of it, so that a
    // repeated value costs no reference count at all. The table keeps its
    // entries for the whole document.
    void nextEntry(const FastInfosetStringVector *table, int position)
    {
        Slot &slot = nextSlot(Entry);
        slot.table = table;
        slot.position = position;
        // The entry's characters stay where they are while the table grows.
        m_views[size_t(m_count)].text = QStringSubset(table->view(position));
    }
    void addAttribute(const FastInfosetQName *name)
    {
        Name &named = m_names[size_t(m_count)];
        named.name = name;
        FastInfosetAttributeView &view = m_views[size_t(m_count)];
        view.name = QStringSubset(name->localName());
        view.namespaceUri = QStringSubset(name->namespaceURI());
        named.attributeId = name->attributeId();
        if (named.source == Text)
            view.text = QStringSubset(m_slots[size_t(m_count)].text);
        ++m_count;
    }
    // Slots beyond the count are never read; a value stays until the slot
    // is used again, which saves a variant per attribute and element.
    void clear()
    {
        m_count = 0;
        m_typedValues = false;
    }

    int getLength() const { return m_count; }
    // Whether a value may be typed, its view's text not made yet.
    bool hasTypedValues() const { return m_typedValues; }
    const FastInfosetAttributeView *viewData() const { return m_views.data(); }
    // Positions are checked by the engine before it asks.
    const FastInfosetQName *getName(int i) const { return m_names[size_t(i)].name; }
    // getName(i)->attributeId(), kept in the slot: the repeat check compares
    // each attribute with all before it.
    int getAttributeId(int i) const { return m_names[size_t(i)].attributeId; }
    const QString &getLocalName(int i) const { return getName(i)->localName(); }
    // The same without reaching for the name: what a reader that touches
    // every attribute asks for.
    QStringSubset getLocalNameView(int i) const { return m_views[size_t(i)].name; }
    const QString &getPrefix(int i) const { return getName(i)->prefix(); }
    const QString &getURI(int i) const { return getName(i)->namespaceURI(); }
    const QString &getQualifiedName(int i) const { return getName(i)->name(); }
    const QVariant &getValue(int i) const;
    // Whether the value came as text, which getText then gives.
    bool isText(int i) const { return m_names[size_t(i)].source != Typed; }
    const QString &getText(int i) const
    {
        const Slot &slot = m_slots[size_t(i)];
        return m_names[size_t(i)].source == Entry ? slot.table->get(slot.position) : slot.text;
    }
    // The text of a value that came as text, without reaching for its
    // string (the table's or the slot's).
    QStringSubset getTextView(int i) const { return m_views[size_t(i)].text; }
    // Every attribute as views, typed values' texts made first by
    // convert(value, text) (see getTypedText).
    template <typename Convert>
    FastInfosetAttributeViews views(Convert convert)
    {
        for (int i = 0; m_typedValues && i < m_count; ++i) {
            if (m_names[size_t(i)].source == Typed)
                getTypedText(i, convert);
        }
        return FastInfosetAttributeViews(m_views.data(), m_count);
    }
    // The text of a typed value, written once per value by
    // convert(value, text) into the slot's own string (in its own room when
    // nothing else holds it) and kept until the slot is used again.
    template <typename Convert>
    const QString &getTypedText(int i, Convert convert)
    {
        Slot &slot = m_slots[size_t(i)];
        Name &named = m_names[size_t(i)];
        if (!named.madeOther) {
            convert(std::as_const(slot.value), slot.text);
            named.madeOther = true;
            m_views[size_t(i)].text = QStringSubset(slot.text);
        }
        return slot.text;
    }
    QString getType(int i) const;

    int getIndex(QStringView qualifiedName) const;
    int getIndex(QStringView namespaceName, QStringView localName) const;
    const QVariant &getValue(QStringView qualifiedName) const;
    const QVariant &getValue(QStringView namespaceName, QStringView localName) const;
    QString getType(QStringView qualifiedName) const;

    static const QVariant &invalidValue();

private:
    enum Source : char
    {
        Typed,
        Text,
        Entry
    };
    // What the engine reads of an attribute, kept apart from the values'
    // storage (and m_views from both) so that an element's attributes
    // share a few cache lines.
    struct Name
    {
        const FastInfosetQName *name = nullptr;
        int attributeId = 0;
        Source source = Typed;
        // A text value's variant, or a typed value's text, is made.
        bool madeOther = false;
    };
    struct Slot
    {
        const FastInfosetStringVector *table = nullptr;
        int position = -1;
        QString text;
        QVariant value;
    };
    Slot &nextSlot(Source source)
    {
        if (Q_UNLIKELY(m_count == m_capacity))
            grow();
        Name &named = m_names[size_t(m_count)];
        named.source = source;
        named.madeOther = false;
        return m_slots[size_t(m_count)];
    }
    void grow();

    int m_count = 0;
    int m_capacity = 0;
    // Whether a value of this element may be typed: most elements have
    // none, and views() need not look for their texts.
    bool m_typedValues = false;
    // Vectors, not QLists: the slots are never shared, and every access
    // of a QList checks for sharing first.
    mutable std::vector<Name> m_names;
    // What a reader asks for: the local name, namespace name and text of
    // getText(), or of getTypedText() once made.
    std::vector<FastInfosetAttributeView> m_views;
    mutable std::vector<Slot> m_slots;
};

#endif // FASTINFOSETATTRIBUTES_P_H
