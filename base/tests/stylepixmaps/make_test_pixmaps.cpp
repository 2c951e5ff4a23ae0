// SPDX-License-Identifier: MIT
// Writes the test's indicator images: an arrow in opaque black with one
// half-transparent black and one dark gray pixel, on transparent; the side
// length is taken from the "-NxN.png" ending of each file name.
#include <QtCore/qregularexpression.h>
#include <QtGui/qimage.h>

#include <cstdio>

int main(int argc, char **argv)
{
    const QRegularExpression sizePattern(QStringLiteral("-(\\d+)x\\d+\\.png$"));
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        const QRegularExpressionMatch match = sizePattern.match(path);
        if (!match.hasMatch()) {
            std::fprintf(stderr, "no size in %s\n", argv[i]);
            return 1;
        }
        const int side = match.captured(1).toInt();
        QImage image(side, side, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        for (int row = 0; row < side / 2; ++row) {
            for (int x = side / 2 - row; x <= side / 2 + row; ++x)
                image.setPixel(x, side / 4 + row, qRgba(0, 0, 0, 255));
        }
        image.setPixel(0, side - 1, qRgba(0, 0, 0, 128));
        image.setPixel(side - 1, side - 1, qRgba(0x40, 0x40, 0x40, 255));
        if (!image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
