// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

namespace WindowActivation {

// Shows a top-level window without modality, raises it and asks for the keyboard focus.
// - A click into another program since the person's last input to this one keeps the focus there:
//   on X11 the window is mapped without a time, and the request carries that input's time (EWMH).
// - Keys of the trial still coming as the window opens are later input: the request is made again
//   after each. isTrialKey tells them from the others.
// - Natively on Wayland a window the person minimised cannot be brought back, and the program is
//   not told of it: a window shown but not active is shown anew.
void activate(QWidget *window, const std::function<bool(const QKeyEvent &)> &isTrialKey);

} // namespace WindowActivation
