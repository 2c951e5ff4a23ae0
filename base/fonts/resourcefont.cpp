// SPDX-License-Identifier: MIT
#include "resourcefont_p.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qresource.h>
#include <QtCore/qstring.h>
#include <QtGui/qfontdatabase.h>

int zvl_add_resource_font(const QString &path)
{
    const QResource resource(path);
    if (!resource.isValid() || resource.size() <= 0)
        return -1;
    // Given the bytes, the font database keeps them and reads the font from
    // them; given a path, it reads the file twice, once to register and once
    // more for every face it opens. The resource data lives as long as the
    // library that holds it; a compressed font is read out once.
    const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
        ? QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), qsizetype(resource.size()))
        : resource.uncompressedData();
    return QFontDatabase::addApplicationFontFromData(data);
}
