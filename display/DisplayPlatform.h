// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QMargins>

#include "DisplayPath.h"
#include "KeyboardMapHold.h"

class QKeyEvent;
class QWidget;

// What the program asks of the platform it runs on beyond what Qt offers in public. This class is
// the fallback, which asks nothing and leaves everything to Qt; x11/ and wayland/ each override
// what their platform offers, and a build leaves out a platform whose option is off.
class DisplayPlatform
{
public:
    // The running platform's, made on first use, once the application object exists.
    static DisplayPlatform &current();
    static bool isX11();
    // "wayland" and its variants, such as "wayland-egl".
    static bool isWayland();

    DisplayPlatform() = default;
    virtual ~DisplayPlatform() = default;
    DisplayPlatform(const DisplayPlatform &) = delete;
    DisplayPlatform &operator=(const DisplayPlatform &) = delete;

    // The picture box's quicker way to the screen, or null, with the reason in the log, where Qt is
    // to paint it.
    virtual std::unique_ptr<DisplayPath> picturePath(QWidget *widget);
    // Null where the platform sends no notices of a new keyboard map.
    virtual std::unique_ptr<KeyboardMapHold> keyboardMapHold() { return nullptr; }
    // Asks, where the platform can be asked, for a held key's repeats without releases; logs the
    // answer.
    virtual void sendRepeatsWithoutReleases();
    // Whether the connection to the display is known to be broken, so that Qt would end the program
    // as soon as it next handled events.
    virtual bool connectionLost() { return false; }

    // Asks for a fixed frame before the window is first shown.
    virtual void fixFrame(QWidget *) {}
    // The frame as the window manager tells it before the window is shown, waiting up to patience.
    virtual std::optional<QMargins> frameExtents(QWidget *, std::chrono::milliseconds)
    {
        return std::nullopt;
    }
    // Calls framed once, from the event loop, when the window manager first tells the frame.
    virtual void whenFramed(QWidget *, std::function<void(const QMargins &)>) {}
    // Whether the windows carry a title bar of the program's own, the compositor drawing none.
    virtual bool needsOwnTitleBar() { return false; }

    // Before a window is shown to be activated: true where it is then mapped without activating,
    // for requestActivation to activate it.
    virtual bool mapForActivationRequest(QWidget *) { return false; }
    // Asks the window manager to activate the shown window; false where it was not asked.
    virtual bool requestActivation(QWidget *, const std::function<bool(const QKeyEvent &)> &)
    {
        return false;
    }
    // Whether a window still shown but not active is shown anew to come back from being minimised:
    // natively on Wayland a client is not told that the person minimised it, and cannot bring it
    // back otherwise.
    virtual bool reshowsInactiveWindows() { return isWayland(); }
};
