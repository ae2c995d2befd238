// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A held key's repeats, where the platform can be asked: on X11 the server then sends them as
// presses without releases (XKB's detectable auto-repeat) instead of a release and a press with one
// time stamp. On Wayland Qt makes the repeats itself and marks them.
namespace KeyRepeat {

// Once for the process; later calls do nothing. Logs in zandel.display what it found.
void sendRepeatsWithoutReleases();

} // namespace KeyRepeat
