// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "DisplayPlatform.h"

// X11: the window manager's frame and activation, XKB's keyboard notices and key repeats, and
// pictures through the server's shared memory where the build has it.
class X11Platform : public DisplayPlatform
{
public:
    std::unique_ptr<DisplayPath> picturePath(QWidget *widget) override;
    std::unique_ptr<KeyboardMapHold> keyboardMapHold() override;
    void sendRepeatsWithoutReleases() override;
    bool connectionLost() override;

    void fixFrame(QWidget *window) override;
    std::optional<QMargins> frameExtents(QWidget *window, std::chrono::milliseconds patience) override;
    void whenFramed(QWidget *window, std::function<void(const QMargins &)> framed) override;

    // Qt stamps a window it maps with the latest time it has seen, which may be later than a click
    // into another program since; a window manager would then hand the new window the focus. Mapped
    // without a time, the window gets it only from the request, stamped with the person's last input.
    bool mapForActivationRequest(QWidget *window) override;
    bool requestActivation(QWidget *window,
                           const std::function<bool(const QKeyEvent &)> &isTrialKey) override;
};
