// SPDX-License-Identifier: MIT
#include "chartpalette.h"

#include <QtXml/qdom.h>

#include <algorithm>
#include <cmath>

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

namespace {

// The colour of a later round through the palette: its lightness moved on
// by a fixed step per round, wrapping within the range colours are seen in,
// so that no two rounds of an entry meet.
QColor variant(const QColor &color, int index, int count)
{
    const int round = index >= 0 && count > 0 ? index / count : 0;
    if (round == 0)
        return color;
    constexpr double low = 0.15;
    constexpr double range = 0.7;
    const QColor hsl = color.toHsl();
    const double l = std::clamp(double(hsl.lightnessF()), low, low + range);
    const double target = low + std::fmod(l - low + 0.22 * round, range);
    QColor result = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(target), hsl.alphaF());
    return result.convertTo(color.spec() == QColor::Invalid ? QColor::Rgb : color.spec());
}

} // namespace

QColor ChartPalette::lightColor(int index) const
{
    Q_D(const ChartPalette);
    const QPalette *entry = d->entry(index);
    return entry ? variant(entry->color(QPalette::Light), index, int(d->entries.size())) : QColor(Qt::white);
}

QColor ChartPalette::darkColor(int index) const
{
    Q_D(const ChartPalette);
    const QPalette *entry = d->entry(index);
    return entry ? variant(entry->color(QPalette::Dark), index, int(d->entries.size())) : QColor(Qt::black);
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
