// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>

#include <QImage>
#include <QRect>
#include <QSize>

#include "PictureSlots.h"

struct wl_buffer;
struct wl_display;
struct wl_event_queue;
struct wl_shm;
struct wl_shm_pool;

// The picture box's pictures in memory shared with the compositor, one buffer each, as the box
// shows them: written once, then attached whenever the picture is shown, with nothing copied. Its
// objects take their events on a queue of their own, so that none of Qt's is dispatched here.
class WaylandBuffers
{
public:
    // Buffers for a surface over surface, in a window at the device pixel ratio ratio: its size times
    // ratio pixels, as Qt sizes a surface's own. Each holds surroundings (the window's own pixels
    // there, or white where null) with the picture painted into box, as Qt paints the box into the
    // window. Null, with the reason in the log, where the compositor offers no shared memory.
    static std::unique_ptr<WaylandBuffers> create(wl_display *display, const QRect &surface, const QRect &box,
                                                  qreal ratio, const QImage &surroundings);
    ~WaylandBuffers();

    WaylandBuffers(const WaylandBuffers &) = delete;
    WaylandBuffers &operator=(const WaylandBuffers &) = delete;

    QRect surface() const { return m_surface; }
    QRect box() const { return m_box; }
    qreal ratio() const { return m_ratio; }
    // Each buffer's size in pixels.
    QSize pixels() const { return m_slots->pixels(); }
    // Writes the picture into a buffer of its own, unless one holds it already or every buffer is
    // still held by the compositor.
    void ready(const QImage &picture);
    // The buffer that shows the picture, to be attached now; null where every buffer is still held.
    wl_buffer *bufferToShow(const QImage &picture);

private:
    WaylandBuffers(wl_display *display, wl_event_queue *queue, wl_shm *shm, const QRect &surface,
                   const QRect &box, qreal ratio, const QImage &surroundings,
                   std::unique_ptr<PictureSlots> memory);
    // The slot that holds the picture, written there on first use.
    std::optional<std::size_t> slotFor(const QImage &picture);
    static void released(void *data, wl_buffer *buffer);

    wl_display *m_display;
    wl_event_queue *m_queue;
    wl_shm *m_shm;
    wl_shm_pool *m_pool = nullptr;
    QRect m_surface;
    QRect m_box;
    qreal m_ratio;
    QImage m_surroundings;
    std::unique_ptr<PictureSlots> m_slots;
    std::array<wl_buffer *, PictureSlots::Count> m_buffers{};
    // Attached and not yet given back by the compositor.
    std::array<bool, PictureSlots::Count> m_held{};
};
