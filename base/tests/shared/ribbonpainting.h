// SPDX-License-Identifier: MIT
#ifndef TESTS_RIBBONPAINTING_H
#define TESTS_RIBBONPAINTING_H

#include <commonstyle.h>
#include <commonstyle_p.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPalette>
#include <QtWidgets/QStyleFactory>

#include <memory>

// What the ribbon painting tests share: a fixed font and palette, white
// canvases written out as PNGs, pixel counts and a style whose private
// painting object they can reach.

// The scale of the run's screen (1 at 96 DPI).
inline int runScale()
{
    return qRound(CommonStylePrivate::dpiScaleFactor(nullptr));
}

inline QFont fixedFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // Text grows with the run's DPI as the style's lengths do.
    font.setPixelSize(11 * runScale());
    return font;
}

inline QPalette testPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(240, 240, 240));
    palette.setColor(QPalette::Base, QColor(255, 255, 255));
    palette.setColor(QPalette::Button, QColor(250, 250, 250));
    palette.setColor(QPalette::Midlight, QColor(200, 0, 0));
    palette.setColor(QPalette::Dark, QColor(90, 90, 90));
    palette.setColor(QPalette::Mid, QColor(120, 120, 120));
    palette.setColor(QPalette::Light, QColor(255, 255, 255));
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0));
    palette.setColor(QPalette::Highlight, QColor(0, 90, 200));
    return palette;
}

inline QImage canvas(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

inline void savePng(const QImage &image, const QString &name)
{
    image.save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

inline bool isWhite(const QImage &image, int x, int y)
{
    return image.pixel(x, y) == qRgb(255, 255, 255);
}

inline int countDark(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ++n;
        }
    }
    return n;
}

// Reaches the private painting object's hooks.
class TestStyle : public CommonStyle
{
public:
    const CommonStylePrivate *d() const { return zvl_d_CommonStyle.get(); }
};

inline std::unique_ptr<TestStyle> makeStyle()
{
    auto style = std::make_unique<TestStyle>();
    style->setBaseStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    return style;
}

#endif // TESTS_RIBBONPAINTING_H
