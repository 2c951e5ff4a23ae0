// SPDX-License-Identifier: MIT
#include "chartpalette.h"

#include <QtXml/qdom.h>

class ChartPalettePrivate
{
public:
    QList<QPalette> entries;

    const QPalette *entry(int index) const
    {
        if (entries.isEmpty())
            return nullptr;
        // A negative index counts from the end rather than reading before
        // the list.
        const qsizetype count = entries.size();
        return &entries.at(((index % count) + count) % count);
    }
};

ChartPalette::ChartPalette(QObject *parent)
    : QObject(parent)
    , zvl_d_ChartPalette(new ChartPalettePrivate)
{
}

ChartPalette::~ChartPalette() = default;

int ChartPalette::getCount() const
{
    Q_D(const ChartPalette);
    return int(d->entries.size());
}

const QList<QPalette> &ChartPalette::entries() const
{
    Q_D(const ChartPalette);
    return d->entries;
}

const QColor &ChartPalette::lightColor(int index) const
{
    Q_D(const ChartPalette);
    static const QColor white(Qt::white);
    const QPalette *entry = d->entry(index);
    return entry ? entry->color(QPalette::Light) : white;
}

const QColor &ChartPalette::darkColor(int index) const
{
    Q_D(const ChartPalette);
    static const QColor black(Qt::black);
    const QPalette *entry = d->entry(index);
    return entry ? entry->color(QPalette::Dark) : black;
}

void ChartPalette::extractXML(const QDomElement &element)
{
    Q_D(ChartPalette);
    d->entries.clear();
    QPalette working;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        const QString text = child.text();
        if (text.isEmpty())
            continue;
        const QStringList parts = text.split(QLatin1Char(';'));
        working.setBrush(QPalette::All, QPalette::Light, QBrush(QColor::fromString(parts.at(0))));
        for (qsizetype i = 1; i < parts.size(); ++i)
            working.setBrush(QPalette::All, QPalette::Dark, QBrush(QColor::fromString(parts.at(i))));
        d->entries.append(working);
    }
}
