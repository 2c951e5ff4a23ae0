// SPDX-License-Identifier: MIT
#ifndef GRIDPICTUREVALUE_P_H
#define GRIDPICTUREVALUE_P_H

#include "pictureeditorwidget.h"

#include <QtCore/qvariant.h>
#include <QtGui/qbitmap.h>
#include <QtGui/qicon.h>
#include <QtGui/qpixmap.h>

// A cell's value as the picture editors show it. Bytes go through the
// size-checked reader, so one hostile cell cannot exhaust memory; an icon
// holds no single picture and shows none.
inline QPixmap zvl_cell_picture(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QIcon:
        return QPixmap();
    // Already pictures: no round trip through an image on every load.
    case QMetaType::QPixmap:
        return value.value<QPixmap>();
    case QMetaType::QBitmap:
        return value.value<QBitmap>();
    default:
        break;
    }
    QImage image;
    if (!zvl_qvariant_to_image(value, image))
        return QPixmap();
    return QPixmap::fromImage(image);
}

// The storage type a column's edited pictures go back in: the type of its
// edit-role default, every user type as QMetaType::User. A column without
// a typed default stores PNG bytes: a picture converted to no type at all
// would reach the model as a null value and be lost.
inline int zvl_picture_storage_type(const QVariant &editDefault)
{
    if (!editDefault.metaType().isValid())
        return QMetaType::QByteArray;
    const int id = editDefault.metaType().id();
    return id > QMetaType::User ? int(QMetaType::User) : id;
}

// The editors' own images mark their transparent pixels in magenta.
inline QIcon zvl_magenta_masked_icon(const QString &path)
{
    QPixmap pixmap(path);
    if (pixmap.isNull())
        return QIcon();
    pixmap.setMask(pixmap.createMaskFromColor(Qt::magenta, Qt::MaskInColor));
    return QIcon(pixmap);
}

#endif // GRIDPICTUREVALUE_P_H
