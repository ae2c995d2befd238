// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WaylandCompositor.h"

#include <cstring>
#include <vector>
#include <wayland-client.h>

#include <QElapsedTimer>
#include <QGuiApplication>

#include "DisplayLog.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

// Qt 6.4 hands out the display connection only through its platform interface, behind private
// headers; that interface still has it on later versions, and on none is a window's surface public
// (KDE's libraries take it from here too).
#include <qpa/qplatformnativeinterface.h>

namespace {

struct Search
{
    const std::vector<const wl_interface *> &interfaces;
    std::vector<void *> &bound;
    const std::function<void(void *)> &listen;
};

void noteGlobal(void *data, wl_registry *registry, uint32_t id, const char *interface, uint32_t)
{
    auto *search = static_cast<Search *>(data);
    for (std::size_t i = 0; i < search->interfaces.size(); ++i) {
        if (!search->bound[i] && std::strcmp(interface, search->interfaces[i]->name) == 0) {
            search->bound[i] = wl_registry_bind(registry, id, search->interfaces[i], 1);
            if (search->listen) {
                search->listen(search->bound[i]);
            }
        }
    }
}

void forgetGlobal(void *, wl_registry *, uint32_t) {}

// A window that is never shown: a toplevel with no picture, which asks for the compositor's frame
// as Qt asks for it. The compositor answers with the mode it has chosen.
class FrameQuestion
{
public:
    enum class Answer
    {
        None,
        ByCompositor,
        ByProgram
    };

    FrameQuestion(wl_event_queue *queue, wl_compositor *compositor, xdg_wm_base *shell,
                  zxdg_decoration_manager_v1 *frames)
        : m_surface(wl_compositor_create_surface(compositor)),
          m_shellSurface(xdg_wm_base_get_xdg_surface(shell, m_surface)),
          m_toplevel(xdg_surface_get_toplevel(m_shellSurface)),
          m_frame(zxdg_decoration_manager_v1_get_toplevel_decoration(frames, m_toplevel))
    {
        static const xdg_wm_base_listener shellListener{
            [](void *, xdg_wm_base *shell, uint32_t serial) { xdg_wm_base_pong(shell, serial); }};
        xdg_wm_base_add_listener(shell, &shellListener, nullptr);
        static const zxdg_toplevel_decoration_v1_listener frameListener{
            [](void *data, zxdg_toplevel_decoration_v1 *, uint32_t mode) {
                static_cast<FrameQuestion *>(data)->m_answer =
                    mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE ? Answer::ByCompositor
                                                                         : Answer::ByProgram;
            }};
        zxdg_toplevel_decoration_v1_add_listener(m_frame, &frameListener, this);
        static const xdg_surface_listener surfaceListener{[](void *data, xdg_surface *, uint32_t) {
            static_cast<FrameQuestion *>(data)->m_configured = true;
        }};
        xdg_surface_add_listener(m_shellSurface, &surfaceListener, this);
        zxdg_toplevel_decoration_v1_set_mode(m_frame, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
        wl_surface_commit(m_surface);
        // The mode comes with the first configure, which ends with the surface's own event; a
        // compositor may send it a little later than at once, but not much later.
        QElapsedTimer waited;
        waited.start();
        while (!m_configured && !waited.hasExpired(500) &&
               wl_display_roundtrip_queue(WaylandCompositor::connection(), queue) >= 0) {
        }
    }

    ~FrameQuestion()
    {
        zxdg_toplevel_decoration_v1_destroy(m_frame);
        xdg_toplevel_destroy(m_toplevel);
        xdg_surface_destroy(m_shellSurface);
        wl_surface_destroy(m_surface);
    }

    Answer answer() const { return m_answer; }

private:
    wl_surface *m_surface;
    xdg_surface *m_shellSurface;
    xdg_toplevel *m_toplevel;
    zxdg_toplevel_decoration_v1 *m_frame;
    Answer m_answer = Answer::None;
    bool m_configured = false;
};

} // namespace

namespace WaylandCompositor {

wl_display *connection()
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display")) : nullptr;
}

wl_surface *surfaceOf(QWindow *window)
{
    return static_cast<wl_surface *>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window));
}

bool decoratesWindows()
{
    static const bool decorates = [] {
        wl_display *display = connection();
        if (!display) {
            return false;
        }
        // Offering frames is not drawing them: a compositor may answer that the program draws its
        // own, as KWin does without a frame plugin, and then Qt would draw one of its own design.
        wl_event_queue *queue = wl_display_create_queue(display);
        const std::vector<void *> bound = bind(
            queue, {&zxdg_decoration_manager_v1_interface, &wl_compositor_interface, &xdg_wm_base_interface});
        const auto frames = static_cast<zxdg_decoration_manager_v1 *>(bound[0]);
        const auto compositor = static_cast<wl_compositor *>(bound[1]);
        const auto shell = static_cast<xdg_wm_base *>(bound[2]);
        // Without an answer, a compositor that offers frames is taken at its word.
        const bool decorates = frames && (!compositor || !shell ||
                                          FrameQuestion(queue, compositor, shell, frames).answer() !=
                                              FrameQuestion::Answer::ByProgram);
        if (shell) {
            xdg_wm_base_destroy(shell);
        }
        if (compositor) {
            wl_proxy_destroy(reinterpret_cast<wl_proxy *>(compositor));
        }
        if (frames) {
            zxdg_decoration_manager_v1_destroy(frames);
            wl_display_roundtrip_queue(display, queue);
        }
        wl_event_queue_destroy(queue);
        qCDebug(lcDisplay, "window frames: %s",
                decorates
                    ? "drawn by the compositor"
                    : (frames ? "drawn by the program, as the compositor asks" : "drawn by the program"));
        return decorates;
    }();
    return decorates;
}

std::vector<void *> bind(wl_event_queue *queue, const std::vector<const wl_interface *> &interfaces,
                         const std::function<void(void *)> &listen)
{
    std::vector<void *> bound(interfaces.size(), nullptr);
    wl_display *display = connection();
    if (!display) {
        return bound;
    }
    auto *wrapped = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(wrapped), queue);
    wl_registry *registry = wl_display_get_registry(wrapped);
    static const wl_registry_listener listener{noteGlobal, forgetGlobal};
    Search search{interfaces, bound, listen};
    wl_registry_add_listener(registry, &listener, &search);
    wl_display_roundtrip_queue(display, queue);
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapped);
    return bound;
}

} // namespace WaylandCompositor
