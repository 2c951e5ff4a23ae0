// SPDX-License-Identifier: MIT
#ifndef QSTRINGSUBSET_H
#define QSTRINGSUBSET_H

#include <QtCore/qglobal.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringview.h>

// A read-only view of UTF-16 text handed out by the XML stream readers. It has
// the layout of QStringView (length, then the first character) but stays a
// type of its own, so reader signatures cannot be confused with Qt's. It owns
// nothing: a view from a reader is valid only until that reader moves on.
class QStringSubset
{
public:
    constexpr QStringSubset() noexcept = default;
    constexpr QStringSubset(const QChar *data, qint64 size) noexcept
        : m_size(data ? size : 0)
        , m_data(data)
    { }
    explicit QStringSubset(QStringView view) noexcept
        : m_size(view.size())
        , m_data(view.data())
    { }
    explicit QStringSubset(const QString &string) noexcept
        : QStringSubset(QStringView(string))
    { }
    // A view on a temporary string would dangle at once.
    explicit QStringSubset(QString &&) = delete;

    constexpr qint64 size() const noexcept { return m_size; }
    constexpr qint64 length() const noexcept { return m_size; }
    constexpr bool isNull() const noexcept { return m_data == nullptr; }
    constexpr bool isEmpty() const noexcept { return m_size == 0; }

    constexpr const QChar *data() const noexcept { return m_data; }
    constexpr const QChar *constData() const noexcept { return m_data; }
    const char16_t *utf16() const noexcept { return reinterpret_cast<const char16_t *>(m_data); }

    constexpr QChar at(qint64 i) const { return Q_ASSERT(i >= 0 && i < m_size), m_data[i]; }
    constexpr QChar operator[](qint64 i) const { return at(i); }
    constexpr const QChar *begin() const noexcept { return m_data; }
    constexpr const QChar *end() const noexcept { return m_data + m_size; }

    QStringView toStringView() const noexcept { return QStringView(m_data, qsizetype(m_size)); }
    QString toString() const { return toStringView().toString(); }

private:
    qint64 m_size = 0;
    const QChar *m_data = nullptr;
};

Q_DECLARE_TYPEINFO(QStringSubset, Q_PRIMITIVE_TYPE);

#endif // QSTRINGSUBSET_H
