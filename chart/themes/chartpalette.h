// SPDX-License-Identifier: MIT
#ifndef CHARTPALETTE_H
#define CHARTPALETTE_H

#include <ZarvelChart/zarvelchart_global.h>

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtGui/qcolor.h>
#include <QtGui/qpalette.h>

QT_BEGIN_NAMESPACE
class QDomElement;
QT_END_NAMESPACE

class ChartPalettePrivate;

// The pairs of colours series and points take when they have none of their
// own: the start colour in QPalette::Light, the final one in QPalette::Dark.
class ZARVEL_CHART_EXPORT ChartPalette : public QObject
{
public:
    explicit ChartPalette(QObject *parent = nullptr);
    ~ChartPalette() override;

    int getCount() const;
    const QList<QPalette> &entries() const;

    // Entry index modulo the count; white and black without entries. Past
    // the count, each round through the entries takes them in another
    // lightness, so that every series of a chart has a colour of its own.
    QColor lightColor(int index) const;
    QColor darkColor(int index) const;

    // Replaces the entries by one per child element with a text
    // "start;final". A child with one colour keeps the final colour of the
    // child before it.
    void extractXML(const QDomElement &element);

private:
    ZVL_DECLARE_PRIVATE(ChartPalette)
    Q_DISABLE_COPY(ChartPalette)
};

#endif
