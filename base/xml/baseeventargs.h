// SPDX-License-Identifier: MIT
#ifndef BASEEVENTARGS_H
#define BASEEVENTARGS_H

#include <QtCore/qobject.h>

// Base of the objects that signals pass by pointer so that receivers can
// take over or cancel the emitter's own reaction. The emitter builds one on
// its stack, emits, and reads back the handled flag and whatever else a
// subclass offers. Header-only and without a meta-object of its own, so any
// library can derive from it without linking the base library.
class BaseEventArgs : public QObject
{
public:
    BaseEventArgs()
        : QObject(nullptr)
    { }
    ~BaseEventArgs() override = default;

    bool isHandled() const { return m_handled; }
    void setHandled(bool handled) { m_handled = handled; }

private:
    bool m_handled = false;
};

#endif // BASEEVENTARGS_H
