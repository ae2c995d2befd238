// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

namespace WindowActivation {

// Shows a top-level window without modality, raises it and asks for the keyboard focus. Window
// managers that prevent focus stealing (mutter) weigh the request's time against the person's last
// input anywhere. On X11 the window is mapped without a time and the request carries the time of
// the person's last input to the program, as EWMH intends: a click into another program since then
// keeps the focus there. Keys of the trial still coming as the window opens are later input to the
// program, and the request is made again after each. Natively on Wayland a client cannot bring back
// a window the person has minimised, and is not told that it is: a window still shown but not
// active is shown anew. isTrialKey tells the trial's keys from the others.
void activate(QWidget *window, const std::function<bool(const QKeyEvent &)> &isTrialKey);

} // namespace WindowActivation
