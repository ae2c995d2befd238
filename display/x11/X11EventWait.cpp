// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "X11EventWait.h"

#include <xcb/xcb.h>

#include <QCoreApplication>

X11EventWait::X11EventWait(QObject *owner, std::function<bool(const xcb_generic_event_t *)> awaited,
                           std::function<void()> then)
    : QObject(owner), m_awaited(std::move(awaited)), m_then(std::move(then))
{
    // Installed on the application, so every native event Qt receives passes through
    // nativeEventFilter until the destructor removes it.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11EventWait::~X11EventWait()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11EventWait::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // m_seen stops a second matching event, arriving before the queued call has run, from queuing
    // then again.
    if (m_seen || eventType != "xcb_generic_event_t" ||
        !m_awaited(static_cast<const xcb_generic_event_t *>(message))) {
        return false;
    }
    m_seen = true;
    // Not from inside Qt's handling of the event, which it still gets.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Runs later, from the event loop; deleteLater afterwards lets the destructor remove
            // the filter.
            m_then();
            deleteLater();
        },
        Qt::QueuedConnection);
    // Always false, so Qt still handles every event, the awaited one included.
    return false;
}
