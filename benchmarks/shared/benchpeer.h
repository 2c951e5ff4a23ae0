// SPDX-License-Identifier: MIT
// The peer modules of the chart benchmarks: loaded with a symbol scope of
// their own beside the program, and their shown widgets rendered.
#pragma once

#include <QtCore/qcoreapplication.h>
#include <QtGui/qevent.h>
#include <QtGui/qimage.h>
#include <QtWidgets/qwidget.h>

#include <cstdio>
#include <dlfcn.h>

namespace BenchPeer
{
// The factory `symbol` of the module `file` beside the program; null (and a
// reason on stderr) when either is missing.
inline void *load(const char *file, const char *symbol)
{
    const QByteArray path = (QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(file)).toLocal8Bit();
    void *module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    if (!module) {
        std::fprintf(stderr, "cannot load the peer: %s\n", dlerror());
        return nullptr;
    }
    return dlsym(module, symbol);
}

// The widget shown at a size, rendered into a new image.
inline QImage render(QWidget &widget, const QSize &size)
{
    widget.resize(size);
    // A scene follows its view's size through the resize event.
    QResizeEvent event(size, size);
    QCoreApplication::sendEvent(&widget, &event);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}
} // namespace BenchPeer
