// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <vector>

struct wl_display;
struct wl_event_queue;
struct wl_interface;
struct wl_surface;
class QWindow;

// What the program asks of a Wayland compositor beyond what Qt 6.4 offers in public.
namespace WaylandCompositor {

// Qt's connection to the compositor, or null when the program is not on Wayland.
wl_display *connection();

// The window's own surface, or null while it has none.
wl_surface *surfaceOf(QWindow *window);

// Whether the compositor draws the windows' frames: it offers xdg-decoration and, asked for them as
// Qt asks, answers that it draws them. Asked once, with a window that is never shown.
bool decoratesWindows();

// Binds each of the compositor's globals asked for at version 1, all with one round trip on queue, a
// queue of the caller's own, so that none of Qt's events is dispatched meanwhile; each takes its
// events on queue. Null for one the compositor does not offer. Each is handed to listen the moment
// it is bound: an event the compositor sends on binding may come within the same round trip.
std::vector<void *> bind(wl_event_queue *queue, const std::vector<const wl_interface *> &interfaces,
                         const std::function<void(void *)> &listen = {});

} // namespace WaylandCompositor
