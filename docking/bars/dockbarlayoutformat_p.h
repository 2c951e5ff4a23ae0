// SPDX-License-Identifier: MIT
#ifndef DOCKBARLAYOUTFORMAT_P_H
#define DOCKBARLAYOUTFORMAT_P_H

#include <zarveldocking_global.h>
#include <zarvel.h>

#include <QtCore/qlist.h>
#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>
#include <QtCore/qstringlist.h>

#include <array>

class IXmlStreamWriter;

// One bar record of a tool bar layout document.
struct ToolBarInfo
{
    bool visible = true;
    int positionBar = Zarvel::DockBarNone;
    int orientationBar = Qt::Horizontal;
    QString id;
    QPoint pos;
    QRect floatRect = QRect(0, 0, -1, -1);
    QRect dockRect = QRect(0, 0, -1, -1);

    void saveToStream(IXmlStreamWriter *writer) const;
};

// A whole tool bar layout document, read and checked before any bar moves.
struct DockBarLayoutDescription
{
    QString version;
    QList<ToolBarInfo> records;
    // Per site, left, right, top, bottom: bar ids, "0" for a row break.
    std::array<QStringList, 4> rows;
};

#endif // DOCKBARLAYOUTFORMAT_P_H
