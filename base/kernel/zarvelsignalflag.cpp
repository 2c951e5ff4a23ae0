// SPDX-License-Identifier: MIT
#include "zarvelsignalflag_p.h"

#include <atomic>

namespace
{
// Receivers run in the emitting thread, so each thread keeps its own chain of
// open scopes (innermost first); emissions nest when a receiver causes
// another.
thread_local ZvlSignalFlagScope *zvl_innermostScope = nullptr;
std::atomic<quint64> zvl_lastSerial{ 0 };
} // namespace

ZvlSignalFlagScope::ZvlSignalFlagScope(bool &flag)
    : m_flag(&flag)
    , m_serial(++zvl_lastSerial)
    , m_outer(zvl_innermostScope)
{
    zvl_innermostScope = this;
}

ZvlSignalFlagScope::~ZvlSignalFlagScope()
{
    // Scopes are locals, so they close in the reverse order of opening.
    zvl_innermostScope = m_outer;
}

quint64 ZvlSignalFlagScope::openSerial(const bool *flag)
{
    for (const ZvlSignalFlagScope *scope = zvl_innermostScope; scope != nullptr; scope = scope->m_outer) {
        if (scope->m_flag == flag)
            return scope->m_serial;
    }
    return 0;
}

bool *ZvlSignalFlagScope::openFlag(const bool *flag, quint64 serial)
{
    for (const ZvlSignalFlagScope *scope = zvl_innermostScope; scope != nullptr; scope = scope->m_outer) {
        if (scope->m_serial == serial)
            return scope->m_flag == flag ? scope->m_flag : nullptr;
    }
    return nullptr;
}
