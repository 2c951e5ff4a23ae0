// SPDX-License-Identifier: MIT
// Render-and-sample helpers of the style tests: a style element painted with
// a hand-built option into an image, whose pixels are then read back.
#pragma once

#include <QtCore/qdir.h>
#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qstyle.h>
#include <QtWidgets/qwidget.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace StyleSample
{
// An image of `size` filled with `background`, painted on by `paint`.
inline QImage render(const QSize &size, const std::function<void(QPainter *)> &paint,
                     const QColor &background = QColor(0x12, 0x34, 0x56))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    paint(&painter);
    painter.end();
    return image;
}

// A widget rendered whole onto `background`, polished first so the style's
// polish has run as it would for a shown widget.
inline QImage renderWidget(QWidget *widget, const QColor &background = Qt::white)
{
    widget->ensurePolished();
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    widget->render(&image);
    return image;
}

// KXSTYLE_SHOTS names a folder that keeps the pictures, to be looked at.
inline void keep(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("KXSTYLE_SHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        image.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Whether each channel of the pixel lies within `tolerance` of the colour's.
inline bool near(QRgb pixel, const QColor &expected, int tolerance = 2)
{
    return std::abs(qRed(pixel) - expected.red()) <= tolerance && std::abs(qGreen(pixel) - expected.green()) <= tolerance
        && std::abs(qBlue(pixel) - expected.blue()) <= tolerance && std::abs(qAlpha(pixel) - expected.alpha()) <= tolerance;
}

// The share of the area's pixels whose lightness lies in [low, high].
inline double shareOfLightness(const QImage &image, const QRect &area, int low, int high)
{
    int in = 0, all = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); y += 2) {
        for (int x = r.left(); x <= r.right(); x += 2) {
            const int l = QColor(image.pixel(x, y)).lightness();
            in += (l >= low && l <= high) ? 1 : 0;
            ++all;
        }
    }
    return all == 0 ? 0.0 : double(in) / all;
}

// How far two colours stand apart, as the accessibility guidelines measure
// it: 1 alike, 21 black on white (worked out here, apart from the looks').
inline double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a.toRgb());
    const double lb = luminance(b.toRgb());
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline QByteArray describe(QRgb pixel)
{
    return QColor::fromRgba(pixel).name(QColor::HexArgb).toLatin1();
}
} // namespace StyleSample

// Compares a pixel with a colour within a tolerance, naming both on failure.
#define ZVL_COMPARE_PIXEL(image, x, y, colour, tolerance)                                                              \
    do {                                                                                                               \
        const QRgb zvlPixel = (image).pixel((x), (y));                                                                 \
        if (!StyleSample::near(zvlPixel, (colour), (tolerance)))                                                       \
            QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is %3, expected %4")                                       \
                                 .arg(x)                                                                               \
                                 .arg(y)                                                                               \
                                 .arg(QString::fromLatin1(StyleSample::describe(zvlPixel)),                            \
                                      QColor(colour).name(QColor::HexArgb))));                                         \
    } while (false)
