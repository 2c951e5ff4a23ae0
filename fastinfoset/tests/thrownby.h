// SPDX-License-Identifier: MIT
#ifndef THROWNBY_H
#define THROWNBY_H

#include <fastinfosetexception_p.h>

#include <functional>

// What a codec call threw: code 0 and no text when it threw nothing.
struct Thrown
{
    int code = 0;
    QString message;
};

inline Thrown thrownBy(const std::function<void()> &f)
{
    try {
        f();
    } catch (const FastInfosetException &e) {
        return { e.code, e.message };
    }
    return {};
}

#endif // THROWNBY_H
