// SPDX-License-Identifier: MIT
#ifndef WINDOWSUISTYLE_P_H
#define WINDOWSUISTYLE_P_H

#include <kxstyle_p.h>

class ZARVEL_STYLE_AUTOTEST_EXPORT WindowsUIStylePrivate : public KXStylePrivate
{
public:
    WindowsUIStylePrivate();
    ~WindowsUIStylePrivate() override;

    void init() override;
};

#endif // WINDOWSUISTYLE_P_H
