// SPDX-License-Identifier: MIT
#ifndef WINDOWSUISTYLE_P_H
#define WINDOWSUISTYLE_P_H

#include <kxstyle_p.h>

class WindowsUIStylePrivate : public KXStylePrivate
{
public:
    WindowsUIStylePrivate();
    ~WindowsUIStylePrivate() override;

    void init() override;
};

#endif // WINDOWSUISTYLE_P_H
