// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StopSignalsHeld.h"

StopSignalsHeld::StopSignalsHeld()
{
    if (s_depth++ > 0) {
        return; // an outer holder notes the signals already
    }
    // Cleared at the outermost start, so a signal an earlier holder raised is not raised again.
    s_arrived = 0;
    struct sigaction noting = {};
    noting.sa_handler = [](int signal) {
        // Only the first signal is kept; later ones are dropped.
        if (s_arrived == 0) {
            s_arrived = signal;
        }
    };
    sigemptyset(&noting.sa_mask);
    for (std::size_t i = 0; i < std::size(Signals); ++i) {
        ::sigaction(Signals[i], &noting, &m_before[i]);
    }
}

StopSignalsHeld::~StopSignalsHeld()
{
    if (--s_depth > 0) {
        return;
    }
    for (std::size_t i = 0; i < std::size(Signals); ++i) {
        ::sigaction(Signals[i], &m_before[i], nullptr);
    }
    // Raised after the earlier handlers are back, so it acts as it would have unheld.
    if (s_arrived != 0) {
        ::raise(s_arrived);
    }
}
