// SPDX-License-Identifier: MIT
#ifndef MICROSOFT365STYLE_P_H
#define MICROSOFT365STYLE_P_H

#include <kxstyle_p.h>

class ZARVEL_STYLE_AUTOTEST_EXPORT Microsoft365StylePrivate : public KXStylePrivate
{
public:
    Microsoft365StylePrivate();
    ~Microsoft365StylePrivate() override;

    void init() override;
};

#endif // MICROSOFT365STYLE_P_H
