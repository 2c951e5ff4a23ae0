// SPDX-License-Identifier: MIT
#include "gridmodelcontroller.h"
#include "gridmodeldatabinding.h"

#include <gridglobal.h>
#include <ixmlstream.h>

#include <QtCore/qhash.h>
#include <QtCore/qmetatype.h>

#include <optional>
#include <vector>

namespace
{
const QString RowsElement = QStringLiteral("Zarvel:GridRows");
const QString GroupsElement = QStringLiteral("Zarvel:Groups");
const QString GroupElement = QStringLiteral("Zarvel:Group");
const QString ValueTypeAttribute = QStringLiteral("valueType");
const QString ColumnAttribute = QStringLiteral("column");
const QString DepthAttribute = QStringLiteral("depth");
const QString IndexAttribute = QStringLiteral("index");
const QString ValueAttribute = QStringLiteral("value");

// The type number a group value is written with: Qt's own types by their
// id, any other type as QMetaType::User, a blank value as 0.
int valueTypeOf(const QVariant &value)
{
    if (!value.isValid())
        return 0;
    const int id = value.typeId();
    return id < QMetaType::User ? id : int(QMetaType::User);
}

int numberOrZero(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// The value of a group element, or nothing when the element is to be
// skipped. Only Qt's own types are made from a file: a type registered by
// the host could run the host's conversion on a text the file chose.
std::optional<QVariant> groupValue(int valueType, const QString &text)
{
    if (valueType == 0)
        return QVariant();
    if (valueType < 0 || valueType >= QMetaType::User)
        return std::nullopt;
    const QMetaType type(valueType);
    if (!type.isValid())
        return std::nullopt;
    QVariant value(text);
    if (!value.convert(type))
        return std::nullopt;
    return value;
}
} // namespace

bool GridModelController::saveToXML(IXmlStreamWriter *writer)
{
    if (!writer)
        return false;
    writer->writeStartElement(RowsElement);
    writer->writeStartElement(GroupsElement);
    QHash<QString, int> texts;
    for (const GridModelGroup &g : std::as_const(m_groups)) {
        if (!g.expanded)
            continue;
        writer->writeStartElement(GroupElement);
        writer->writeAttribute(ValueTypeAttribute, formatXML.arg(valueTypeOf(g.value)));
        writer->writeAttribute(ColumnAttribute, formatXML.arg(g.dataBinding ? g.dataBinding->column() : -1));
        writer->writeAttribute(DepthAttribute, formatXML.arg(g.depth));
        const QString text = g.value.toString();
        const auto known = texts.constFind(text);
        if (known != texts.cend()) {
            writer->writeAttribute(IndexAttribute, formatXML.arg(known.value()));
        } else {
            const int number = int(texts.size());
            texts.insert(text, number);
            writer->writeAttribute(IndexAttribute, formatXML.arg(number));
            writer->writeAttribute(ValueAttribute, text);
        }
        writer->writeEndElement();
    }
    writer->writeEndElement();
    writer->writeEndElement();
    return true;
}

bool GridModelController::loadFromXML(IXmlStreamReader *reader)
{
    if (!reader || reader->tokenType() != QXmlStreamReader::StartElement
        || !zvl_xmlstring_equal(reader->qualifiedName(), RowsElement))
        return false;
    // The groups are read aside and applied only when the element was read
    // to its end: a document cut short or broken changes nothing.
    bool groupsRead = false;
    std::vector<QPair<QVariant, int>> expanded;
    const int columnCount = getModelColumnCount();
    while (reader->readNextStartElement()) {
        if (!zvl_xmlstring_equal(reader->qualifiedName(), GroupsElement)) {
            reader->skipCurrentElement();
            continue;
        }
        groupsRead = true;
        expanded.clear();
        // Numbers are local to one Groups element.
        QStringList texts;
        while (reader->readNextStartElement()) {
            if (!zvl_xmlstring_equal(reader->qualifiedName(), GroupElement)) {
                reader->skipCurrentElement();
                continue;
            }
            const QString typeText = reader->attributeValue(ValueTypeAttribute).toString();
            // A present value enters the table even when empty, so the
            // numbers of later elements stay those the writer gave them.
            const bool hasValue = reader->hasAttribute(ValueAttribute);
            const QString valueText = reader->attributeValue(ValueAttribute).toString();
            const QString indexText = reader->attributeValue(IndexAttribute).toString();
            const QString columnText = reader->attributeValue(ColumnAttribute).toString();
            reader->skipCurrentElement();
            if (hasValue)
                texts.append(valueText);
            if (typeText.isEmpty())
                continue;
            QString text;
            if (hasValue) {
                text = valueText;
            } else {
                if (indexText.isNull())
                    continue;
                const int number = numberOrZero(indexText);
                if (number < 0 || number >= texts.size())
                    continue;
                text = texts.at(number);
            }
            const std::optional<QVariant> value = groupValue(numberOrZero(typeText), text);
            if (!value || columnText.isEmpty())
                continue;
            const int column = numberOrZero(columnText);
            // A column the model does not have groups nothing.
            if (column < 0 || (m_model && column >= columnCount))
                continue;
            expanded.emplace_back(*value, column);
        }
    }
    if (reader->hasError())
        return false;
    if (!groupsRead)
        return true;
    beginUpdate();
    clearGroupingState();
    clearModelGroups();
    m_regroupRequest = true;
    for (const auto &[value, column] : expanded)
        addGroupingState(value, column);
    endUpdate();
    return true;
}
