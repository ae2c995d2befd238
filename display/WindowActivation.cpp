// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowActivation.h"

#include <QWidget>

#include "DisplayPath.h"
#include "DisplayPlatform.h"

namespace WindowActivation {

void activate(QWidget *window, const std::function<bool(const QKeyEvent &)> &isTrialKey)
{
    DisplayPlatform &platform = DisplayPlatform::current();
    // Hiding destroys the window's surface, and Qt would keep a surface of the picture box's own
    // on it: such a window is not shown anew.
    if (window->isVisible() && !window->isActiveWindow() && platform.reshowsInactiveWindows() &&
        !DisplayPath::carriesOwnSurface(window)) {
        window->hide();
    }
    const bool byRequest = platform.mapForActivationRequest(window);
    window->show();
    window->raise();
    if (byRequest && platform.requestActivation(window, isTrialKey)) {
        return;
    }
    window->activateWindow();
}

} // namespace WindowActivation
