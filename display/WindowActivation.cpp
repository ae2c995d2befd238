// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowActivation.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "DisplayConfig.h"
#include "DisplayPlatform.h"

#if ZANDEL_WITH_X11
#include "X11ActivationRetry.h"
#include "X11WindowManager.h"
#endif

namespace WindowActivation {

void activate(QWidget *window, const std::function<bool(const QKeyEvent &)> &isTrialKey)
{
    // Shown anew to come back from being minimised, unless it carries a surface of its own (the
    // picture box's): hiding destroys the window's surface, and Qt would keep the child on it.
    const QWindow *shown = window->windowHandle();
    if (window->isVisible() && !window->isActiveWindow() && DisplayPlatform::isWayland() &&
        !(shown && shown->findChild<QWindow *>(QString(), Qt::FindDirectChildrenOnly))) {
        window->hide();
    }
#if ZANDEL_WITH_X11
    // Qt stamps a window it maps with the latest time it has seen, which may be later than a click
    // into another program since; a window manager would then hand the new window the focus. Mapped
    // without a time, the window gets it only from the request below, stamped with the person's
    // last input. The widget hands the attribute to its native window only as that is made, here
    // long before, so the native window is told itself.
    const bool byRequest = DisplayPlatform::isX11() && X11WindowManager::takesActivationRequests();
    window->setAttribute(Qt::WA_ShowWithoutActivating, byRequest);
    if (QWindow *native = window->windowHandle()) {
        native->setProperty("_q_showWithoutActivating", byRequest);
    }
#endif
    window->show();
    window->raise();
#if ZANDEL_WITH_X11
    if (byRequest && X11WindowManager::requestActivation(window)) {
        new X11ActivationRetry(window, isTrialKey);
        return;
    }
#endif
    Q_UNUSED(isTrialKey)
    window->activateWindow();
}

} // namespace WindowActivation
