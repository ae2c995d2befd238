// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "X11ActivationRetry.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

#include "DisplayLog.h"
#include "X11WindowManager.h"

namespace {
// Long enough for mutter under load to frame and map the window; a key after that is not one that
// was already under way as the window opened.
constexpr int patienceMs = 5000;
} // namespace

X11ActivationRetry::X11ActivationRetry(QWidget *window, std::function<bool(const QKeyEvent &)> isTrialKey)
    : QObject(window), m_window(window), m_isTrialKey(std::move(isTrialKey))
{
    // One at a time for a window.
    for (X11ActivationRetry *other : window->findChildren<X11ActivationRetry *>(Qt::FindDirectChildrenOnly)) {
        if (other != this) {
            other->stop();
        }
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
    QCoreApplication::instance()->installEventFilter(this);
    QTimer::singleShot(patienceMs, this, &X11ActivationRetry::stop);
}

X11ActivationRetry::~X11ActivationRetry()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
    QCoreApplication::instance()->removeEventFilter(this);
}

void X11ActivationRetry::stop()
{
    if (m_stopped) {
        return;
    }
    m_stopped = true;
    qCDebug(lcDisplay, "activation: asking for %s ends", qPrintable(m_window->windowTitle()));
    QCoreApplication::instance()->removeNativeEventFilter(this);
    QCoreApplication::instance()->removeEventFilter(this);
    deleteLater();
}

bool X11ActivationRetry::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType == "xcb_generic_event_t") {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
            reinterpret_cast<const xcb_map_notify_event_t *>(event)->window ==
                static_cast<xcb_window_t>(m_window->winId())) {
            askSoon();
        }
    }
    return false;
}

bool X11ActivationRetry::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (watched == m_window) {
            stop();
        }
        break;
    case QEvent::Hide:
        // A spontaneous hide is the window manager unmapping the window as it frames it.
        if (watched == m_window && !event->spontaneous()) {
            stop();
        }
        break;
    case QEvent::KeyPress:
        // The trial's keys may still be coming as the window opens; any other key, like a click, is
        // the person turning to something else, which the window must not take from them.
        if (m_isTrialKey(*static_cast<QKeyEvent *>(event))) {
            askSoon();
        } else {
            stop();
        }
        break;
    case QEvent::MouseButtonPress:
        stop();
        break;
    default:
        break;
    }
    return false;
}

void X11ActivationRetry::askSoon()
{
    if (m_asking || m_stopped) {
        return;
    }
    m_asking = true;
    // From the event loop, once Qt has handled the event: a key's time is then the program's last.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_asking = false;
            if (!m_stopped && m_window->isVisible() && !m_window->isActiveWindow()) {
                qCDebug(lcDisplay, "activation: %s asked again", qPrintable(m_window->windowTitle()));
                X11WindowManager::requestActivation(m_window);
            }
        },
        Qt::QueuedConnection);
}
