// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "X11Platform.h"

#include <xcb/xcb.h>

#include <QVariant>
#include <QWidget>
#include <QWindow>

#include "DisplayConfig.h"
#include "DisplayLog.h"
#include "X11ActivationRetry.h"
#include "X11Connection.h"
#include "X11KeyRepeat.h"
#include "X11KeyboardMapHold.h"
#include "X11WindowManager.h"

#if ZANDEL_WITH_X11_SHM
#include "X11Pictures.h"
#endif

std::unique_ptr<DisplayPath> X11Platform::picturePath(QWidget *widget)
{
#if ZANDEL_WITH_X11_SHM
    // Null where the connection, the box, the window's pixel layout or the server's shared memory
    // does not allow it, each reason logged.
    return X11Pictures::create(widget);
#else
    Q_UNUSED(widget)
    qCDebug(lcDisplay, "X11 shared memory: not built (WITH_X11_SHM=OFF)");
    // Null, just as where the server has no shared memory.
    return nullptr;
#endif
}

std::unique_ptr<KeyboardMapHold> X11Platform::keyboardMapHold()
{
    return X11KeyboardMapHold::create();
}

void X11Platform::sendRepeatsWithoutReleases()
{
    // Only logs the outcome; true only where the server both supports XKB's detectable auto-repeat
    // and reports it set for this client.
    if (X11KeyRepeat::sendRepeatsWithoutReleases()) {
        qCDebug(lcDisplay, "held keys: the X server sends their repeats without releases");
    } else {
        qCDebug(lcDisplay, "held keys: the X server sends their repeats with releases, told by time stamps");
    }
}

bool X11Platform::connectionLost()
{
    xcb_connection_t *connection = X11Connection::get();
    // Off X11 there is no connection, so nothing counts as lost; otherwise any error on Qt's
    // connection does.
    return connection && xcb_connection_has_error(connection) != 0;
}

void X11Platform::fixFrame(QWidget *window)
{
    X11WindowManager::fixFrame(window);
}

std::optional<QMargins> X11Platform::frameExtents(QWidget *window, std::chrono::milliseconds patience)
{
    return X11WindowManager::frameExtents(window, patience);
}

void X11Platform::whenFramed(QWidget *window, std::function<void(const QMargins &)> framed)
{
    X11WindowManager::whenFramed(window, std::move(framed));
}

bool X11Platform::mapForActivationRequest(QWidget *window)
{
    // True only where a running window manager lists _NET_ACTIVE_WINDOW in _NET_SUPPORTED; the
    // window is then shown without activating, so it gets the focus from requestActivation alone.
    const bool byRequest = X11WindowManager::takesActivationRequests();
    // The widget hands the attribute to its native window only as that is made, here long before,
    // so the native window is told itself (a property of Qt's xcb plugin, not public).
    window->setAttribute(Qt::WA_ShowWithoutActivating, byRequest);
    if (QWindow *native = window->windowHandle()) {
        native->setProperty("_q_showWithoutActivating", byRequest);
    }
    // Tells the caller whether requestActivation is to follow the show.
    return byRequest;
}

bool X11Platform::requestActivation(QWidget *window, const std::function<bool(const QKeyEvent &)> &isTrialKey)
{
    if (!X11WindowManager::requestActivation(window)) {
        // False without a connection, without a window manager taking the request, or without a
        // time to stamp it; nothing is retried then.
        return false;
    }
    // The pointer is not kept here; the retry is made only once a request has actually been sent.
    new X11ActivationRetry(window, isTrialKey);
    return true;
}
