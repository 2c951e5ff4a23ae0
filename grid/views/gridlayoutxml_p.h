// SPDX-License-Identifier: MIT
#ifndef GRIDLAYOUTXML_P_H
#define GRIDLAYOUTXML_P_H

// What the view base and the views with bands share when they read and write
// the layout document: the reading of its values, and the bounds a value
// taken from a file must keep before it reaches the header.

#include <ixmlstream.h>

#include <QtCore/qstring.h>

#include <cmath>
#include <optional>

namespace ZvlLayoutXml
{
// No header item is laid out wider than this: a file may name any number,
// and a width that large would only turn into overflowing pixel sums.
constexpr double MaxWidth = 100000.0;

// A decimal integer attribute; text that is not one reads as 0. Nothing
// when the attribute is absent.
inline std::optional<int> intAttribute(const IXmlStreamReader *reader, const QString &name)
{
    if (!reader->hasAttribute(name))
        return std::nullopt;
    bool ok = false;
    const int value = reader->attributeValue(name).toString().toInt(&ok);
    return ok ? value : 0;
}

inline std::optional<uint> uintAttribute(const IXmlStreamReader *reader, const QString &name)
{
    if (!reader->hasAttribute(name))
        return std::nullopt;
    bool ok = false;
    const uint value = reader->attributeValue(name).toString().toUInt(&ok);
    return ok ? value : 0u;
}

// A width or factor: nothing when absent or not a finite number.
inline std::optional<double> doubleAttribute(const IXmlStreamReader *reader, const QString &name)
{
    if (!reader->hasAttribute(name))
        return std::nullopt;
    bool ok = false;
    const double value = reader->attributeValue(name).toString().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A width as the header may take it: negative widths are refused, larger
// ones than any layout needs are cut down.
inline std::optional<double> widthAttribute(const IXmlStreamReader *reader, const QString &name)
{
    const std::optional<double> width = doubleAttribute(reader, name);
    if (!width || *width < 0.0)
        return std::nullopt;
    return std::min(*width, MaxWidth);
}

// A width or zoom factor as the document writes it: six significant digits.
inline QString numberText(double value)
{
    return QString::number(value, 'g', 6);
}

inline bool isStartOf(const IXmlStreamReader *reader, QStringView localName)
{
    return reader->tokenType() == QXmlStreamReader::StartElement && reader->name().toStringView() == localName;
}

// A layout document is read twice: once to check it, changing nothing, and
// once to apply it, so that a document refused anywhere leaves the view as
// it was. The view's readers, its own and those of the views with bands,
// ask the pass whether to apply, and say through it why they refused.
struct ReadPass
{
    const QObject *view = nullptr;
    bool checking = false;
    QString error;
};

inline ReadPass *&currentPass()
{
    static ReadPass *pass = nullptr;
    return pass;
}

// Makes a pass the running one for its lifetime. A pass for no view only
// collects the reason of the read inside it (the grid's entry points).
class ScopedPass
{
public:
    explicit ScopedPass(const QObject *view, bool checking)
        : m_previous(currentPass())
    {
        m_pass.view = view;
        m_pass.checking = checking;
        currentPass() = &m_pass;
    }
    ~ScopedPass()
    {
        if (m_previous && !m_previous->view && m_previous->error.isEmpty())
            m_previous->error = m_pass.error;
        currentPass() = m_previous;
    }
    QString error() const { return m_pass.error; }

private:
    Q_DISABLE_COPY_MOVE(ScopedPass)
    ReadPass m_pass;
    ReadPass *m_previous;
};

// True while the view's document is only being checked.
inline bool isChecking(const QObject *view)
{
    const ReadPass *pass = currentPass();
    return pass && pass->checking && pass->view == view;
}

// Keeps the first reason of the running read, with the reader's line; false.
inline bool fail(const IXmlStreamReader *reader, const QString &reason)
{
    ReadPass *pass = currentPass();
    if (pass && pass->error.isEmpty()) {
        const qint64 line = reader ? reader->lineNumber() : 0;
        pass->error = line > 0 ? QStringLiteral("Line %1: %2").arg(line).arg(reason) : reason;
    }
    return false;
}

// The element the reader stands on, for a reason: its name, or what it
// stands on instead.
inline QString found(const IXmlStreamReader *reader)
{
    if (reader->tokenType() == QXmlStreamReader::StartElement)
        return QStringLiteral("\"%1\"").arg(reader->qualifiedName().toString().left(64));
    if (reader->tokenType() == QXmlStreamReader::EndElement)
        return QStringLiteral("the end of \"%1\"").arg(reader->qualifiedName().toString().left(64));
    return QStringLiteral("no element");
}
} // namespace ZvlLayoutXml

#endif // GRIDLAYOUTXML_P_H
