// SPDX-License-Identifier: MIT
#ifndef ROUNDICON_H
#define ROUNDICON_H

#include <ZarvelBase/zarvelbase_global.h>

#include <QtGui/qicon.h>
#include <QtGui/qpixmap.h>

// An icon showing the central square of a picture cut to a circle (round) or
// kept square, inset by a margin.
class ZARVEL_BASE_EXPORT RoundIcon : public QIcon
{
public:
    RoundIcon(const QPixmap &picture, int margin, bool round);
};

#endif // ROUNDICON_H
