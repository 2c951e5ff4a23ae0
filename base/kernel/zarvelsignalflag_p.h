// SPDX-License-Identifier: MIT
#ifndef ZARVELSIGNALFLAG_P_H
#define ZARVELSIGNALFLAG_P_H

// A signal that hands its receivers a flag by reference (bool&) for them to
// answer through (a veto) opens one of these around the emission. A binding
// that gives a receiver an object standing for the flag asks here whether the
// flag still exists before writing it: a receiver may keep the object, and
// the flag is a local of the emitting function that is gone once it returns.

#include <zarvelbase_global.h>

#include <QtCore/qtypes.h>

class ZARVEL_BASE_EXPORT ZvlSignalFlagScope
{
public:
    explicit ZvlSignalFlagScope(bool &flag);
    ~ZvlSignalFlagScope();
    ZvlSignalFlagScope(const ZvlSignalFlagScope &) = delete;
    ZvlSignalFlagScope &operator=(const ZvlSignalFlagScope &) = delete;

    // The serial of the innermost open scope of this thread around the flag,
    // 0 when none is open. Serials are never reused, so a flag at an address
    // that a later emission uses again is a different flag.
    static quint64 openSerial(const bool *flag);
    // The flag, when the scope that had the serial is still open in this
    // thread; null otherwise.
    static bool *openFlag(const bool *flag, quint64 serial);

private:
    bool *m_flag;
    quint64 m_serial;
    ZvlSignalFlagScope *m_outer;
};

#endif // ZARVELSIGNALFLAG_P_H
