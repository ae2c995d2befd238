// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "X11WindowManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <thread>
#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QWidget>
// The server's time, which Qt learns on its own connection; KDE's libraries activate windows by it.
#include <QtGui/private/qtx11extras_p.h>

#include "DisplayLog.h"
#include "X11Connection.h"
#include "X11EventWait.h"

namespace {

using X11Connection::own;

// The atoms the requests name, asked of the server once, on Qt's one connection, in one round trip.
struct Atoms
{
    xcb_atom_t supported, activeWindow, motifHints, requestExtents, frameExtents;
};

const Atoms &atoms(xcb_connection_t *connection)
{
    static const Atoms known = [connection] {
        const char *const names[] = {"_NET_SUPPORTED", "_NET_ACTIVE_WINDOW", "_MOTIF_WM_HINTS",
                                     "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"};
        xcb_intern_atom_cookie_t cookies[std::size(names)];
        for (std::size_t i = 0; i < std::size(names); ++i) {
            cookies[i] =
                xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
        }
        xcb_atom_t found[std::size(names)];
        for (std::size_t i = 0; i < std::size(names); ++i) {
            const auto reply = own(xcb_intern_atom_reply(connection, cookies[i], nullptr));
            found[i] = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        }
        return Atoms{found[0], found[1], found[2], found[3], found[4]};
    }();
    return known;
}

xcb_window_t rootWindow(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// Whether a window manager runs that says it takes this request (activation, frame extents).
bool windowManagerTakes(xcb_connection_t *connection, xcb_atom_t request)
{
    const auto reply =
        own(xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, rootWindow(connection),
                                                    atoms(connection).supported, XCB_ATOM_ATOM, 0, 1024),
                                   nullptr));
    if (!reply || reply->format != 32) {
        return false;
    }
    const auto *supported = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(supported, supported + count, request) != supported + count;
}

// Sends the window manager a request about a window, as EWMH asks: a client message to the root.
void sendToWindowManager(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t type,
                         std::initializer_list<std::uint32_t> data = {})
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(connection, 0, rootWindow(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&message));
}

// The time of the person's last input to the program, the action that asks for the window (as EWMH
// intends): a window manager that prevents focus stealing then refuses the request once the person
// has turned to another program since. The server's time now only before any input at all.
xcb_timestamp_t timeOfLastInput()
{
    const xcb_timestamp_t input = QX11Info::appUserTime();
    return input != XCB_CURRENT_TIME ? input : QX11Info::getTimestamp();
}

} // namespace

namespace X11WindowManager {

bool takesActivationRequests()
{
    xcb_connection_t *connection = X11Connection::get();
    return connection && windowManagerTakes(connection, atoms(connection).activeWindow);
}

bool requestActivation(QWidget *window)
{
    xcb_connection_t *connection = X11Connection::get();
    if (!connection) {
        return false;
    }
    const xcb_atom_t activeWindow = atoms(connection).activeWindow;
    // Without a window manager, Qt sets the focus itself.
    if (!windowManagerTakes(connection, activeWindow)) {
        return false;
    }
    const xcb_timestamp_t stamp = timeOfLastInput();
    if (activeWindow == XCB_ATOM_NONE || stamp == XCB_CURRENT_TIME) {
        qCDebug(lcDisplay, "activation: Qt's request, the server's time is not to be had");
        return false;
    }
    const QWidget *active = QApplication::activeWindow();
    // from an application, as its user's action; the time; the window active now
    sendToWindowManager(
        connection, static_cast<xcb_window_t>(window->winId()), activeWindow,
        {1, stamp, active ? static_cast<xcb_window_t>(active->winId()) : xcb_window_t{XCB_NONE}});
    xcb_flush(connection);
    qCDebug(lcDisplay, "activation: %s at time %u, the person's last input",
            qPrintable(window->windowTitle()), stamp);
    return true;
}

void fixFrame(QWidget *window)
{
    xcb_connection_t *connection = X11Connection::get();
    if (!connection) {
        return;
    }
    const Atoms &known = atoms(connection);
    // flags (functions, decorations), functions (move, close), decorations (border, title, menu),
    // input mode, status
    const std::uint32_t hints[] = {0x1 | 0x2, 0x04 | 0x20, 0x02 | 0x08 | 0x10, 0, 0};
    const auto id = static_cast<xcb_window_t>(window->winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, known.motifHints, known.motifHints, 32, 5,
                        hints);
    if (windowManagerTakes(connection, known.requestExtents)) {
        sendToWindowManager(connection, id, known.requestExtents);
    }
    xcb_flush(connection);
}

std::optional<QMargins> frameExtentsNow(QWidget *window)
{
    xcb_connection_t *connection = X11Connection::get();
    if (!connection) {
        return std::nullopt;
    }
    const auto reply =
        own(xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()),
                                                    atoms(connection).frameExtents, XCB_ATOM_CARDINAL, 0, 4),
                                   nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16) {
        return std::nullopt;
    }
    const auto *extents = static_cast<const std::uint32_t *>(xcb_get_property_value(reply.get()));
    // left, right, top, bottom
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                    static_cast<int>(extents[3]));
}

std::optional<QMargins> frameExtents(QWidget *window, std::chrono::milliseconds patience)
{
    xcb_connection_t *connection = X11Connection::get();
    if (!connection) {
        return std::nullopt;
    }
    if (!windowManagerTakes(connection, atoms(connection).requestExtents)) {
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (const std::optional<QMargins> frame = frameExtentsNow(window)) {
            if (frame->isNull()) {
                qCDebug(lcDisplay, "frame: %s has empty extents before it is shown",
                        qPrintable(window->windowTitle()));
                return std::nullopt;
            }
            return frame;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            qCDebug(lcDisplay, "frame: no extents for %s before it is shown",
                    qPrintable(window->windowTitle()));
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void whenFramed(QWidget *window, std::function<void(const QMargins &)> framed)
{
    xcb_connection_t *connection = X11Connection::get();
    if (!connection) {
        return;
    }
    const xcb_atom_t extentsAtom = atoms(connection).frameExtents;
    const auto id = static_cast<xcb_window_t>(window->winId());
    auto frame = std::make_shared<QMargins>();
    new X11EventWait(
        window,
        [=](const xcb_generic_event_t *event) {
            if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
                return false;
            }
            const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (notify->window != id || notify->atom != extentsAtom) {
                return false;
            }
            *frame = frameExtentsNow(window).value_or(QMargins());
            return !frame->isNull();
        },
        [=] { framed(*frame); });
}

} // namespace X11WindowManager
