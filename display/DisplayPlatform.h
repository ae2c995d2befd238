// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Which of Qt's platforms the program runs on, asked in one place.
namespace DisplayPlatform {

bool isX11();
// "wayland" and its variants, such as "wayland-egl".
bool isWayland();

// Whether the connection to the X server is known to be broken (the server gone), so that Qt would
// end the program as soon as it next handled events. Always false elsewhere, and without WITH_X11.
bool connectionLost();

} // namespace DisplayPlatform
