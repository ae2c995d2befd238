// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <csignal>
#include <iterator>

// Holds back the signals that stop the program (SIGTERM, SIGINT and SIGHUP, as a desktop's log-out
// or Ctrl+C send them) while something must finish; one that came meanwhile, or several, take
// effect as the first when the outermost holder goes. Any thread may receive a signal sent to the
// process, so a handler notes it rather than a thread's mask. SIGKILL still ends the program at once.
class StopSignalsHeld
{
public:
    StopSignalsHeld();
    StopSignalsHeld(const StopSignalsHeld &) = delete;
    StopSignalsHeld &operator=(const StopSignalsHeld &) = delete;
    ~StopSignalsHeld();

    // The signal that came while held, or 0.
    static int arrived() { return s_arrived; }

private:
    static constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP};
    static inline volatile std::sig_atomic_t s_arrived = 0;
    static inline int s_depth = 0;
    struct sigaction m_before[std::size(Signals)];
};
