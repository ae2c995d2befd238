// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A held key must answer one arrow only. An X server sends each repeat of a held key as a release
// and a press, which the program tells from a real press and release by their equal time stamps
// (while a screen reader listens, the application object gives the stamps back to Qt's copies of the
// keys: KeyStamps). On X11 the server is also asked for repeats without releases (XKB's detectable
// auto-repeat): a press that follows a press with no release between is a repeat, stamped or not.
// Elsewhere nothing is done: on Wayland, Qt makes the repeats itself and marks them.
namespace KeyRepeat {

// Once for the process; later calls do nothing. Logs in zandel.display what it found.
void sendRepeatsWithoutReleases();

} // namespace KeyRepeat
