// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WaylandBuffers.h"

#include <cstring>
#include <wayland-client.h>

#include <QPainter>

#include "DisplayLog.h"
#include "PicturePainting.h"
#include "WaylandCompositor.h"

// An empty surface returns null before any queue is made. Otherwise the Wayland objects here take
// their events on a new queue of their own.
std::unique_ptr<WaylandBuffers> WaylandBuffers::create(wl_display *display, const QRect &surface,
                                                       const QRect &box, qreal ratio,
                                                       const QImage &surroundings)
{
    if (surface.isEmpty()) {
        return nullptr;
    }
    wl_event_queue *queue = wl_display_create_queue(display);
    // bind returns one pointer per interface asked for, null where none was bound, so front() is
    // the wl_shm or null.
    auto *shm = static_cast<wl_shm *>(WaylandCompositor::bind(queue, {&wl_shm_interface}).front());
    // The slots are sized in device pixels, each side of surface.size() × ratio rounded. No memory
    // is sought without wl_shm.
    std::unique_ptr<PictureSlots> memory = shm ? PictureSlots::inNewFile(surface.size() * ratio) : nullptr;
    if (!memory) {
        qCDebug(lcDisplay, "Wayland buffers: %s",
                shm ? "no shared memory to be had" : "the compositor offers no wl_shm");
        // On failure, the wl_shm and the queue are undone here, since no instance will own them.
        if (shm) {
            wl_shm_destroy(shm);
        }
        wl_event_queue_destroy(queue);
        return nullptr;
    }
    return std::unique_ptr<WaylandBuffers>(
        new WaylandBuffers(display, queue, shm, surface, box, ratio, surroundings, std::move(memory)));
}

WaylandBuffers::WaylandBuffers(wl_display *display, wl_event_queue *queue, wl_shm *shm, const QRect &surface,
                               const QRect &box, qreal ratio, const QImage &surroundings,
                               std::unique_ptr<PictureSlots> memory)
    : m_display(display), m_queue(queue), m_shm(shm), m_surface(surface), m_box(box), m_ratio(ratio),
      m_slots(std::move(memory))
{
    const QSize pixels = m_slots->pixels();
    // The window's pixels are used only when they match the slot size exactly. Otherwise slotFor
    // falls back to white.
    if (surroundings.size() == pixels) {
        m_surroundings = surroundings.convertToFormat(QImage::Format_RGB32);
    }
    // The pool spans the whole file of the slots. PictureSlots keeps owning the descriptor and the
    // mapping.
    m_pool = wl_shm_create_pool(m_shm, m_slots->file(), static_cast<int32_t>(m_slots->bytes()));
    static const wl_buffer_listener listener{released};
    // Buffer i covers PictureSlots slot i, so m_buffers and m_held share the slot numbers that
    // find and giveWay return.
    for (std::size_t slot = 0; slot < PictureSlots::Count; ++slot) {
        // QImage::Format_RGB32 is XRGB8888 in the compositor's terms.
        m_buffers[slot] =
            wl_shm_pool_create_buffer(m_pool, static_cast<int32_t>(m_slots->offset(slot)), pixels.width(),
                                      pixels.height(), m_slots->stride(), WL_SHM_FORMAT_XRGB8888);
        // The listener data is this, so released can match the buffer among this instance's
        // buffers.
        wl_buffer_add_listener(m_buffers[slot], &listener, this);
    }
    // Sends the pool and buffer requests at once rather than waiting for the next flush.
    wl_display_flush(m_display);
    qCDebug(lcDisplay,
            "Wayland buffers: %zu of %dx%d at scale %g, for a surface at %d,%d (the box at %d,%d)%s",
            PictureSlots::Count, pixels.width(), pixels.height(), ratio, surface.x(), surface.y(), box.x(),
            box.y(), m_surroundings.isNull() ? "" : " with the window's pixels around the box");
}

// m_slots is a member, so it is destroyed after this body: the mapping and file go only once the
// buffers and pool are gone.
WaylandBuffers::~WaylandBuffers()
{
    for (wl_buffer *buffer : m_buffers) {
        wl_buffer_destroy(buffer);
    }
    wl_shm_pool_destroy(m_pool);
    wl_shm_destroy(m_shm);
    wl_display_flush(m_display);
    wl_event_queue_destroy(m_queue);
}

// The compositor has let go of this buffer, so giveWay may reuse its slot again.
void WaylandBuffers::released(void *data, wl_buffer *buffer)
{
    auto *buffers = static_cast<WaylandBuffers *>(data);
    for (std::size_t slot = 0; slot < PictureSlots::Count; ++slot) {
        if (buffers->m_buffers[slot] == buffer) {
            buffers->m_held[slot] = false;
        }
    }
}

// Writes the picture ahead of time without marking it held, so its slot may still give way to a
// later picture.
void WaylandBuffers::ready(const QImage &picture)
{
    slotFor(picture);
}

wl_buffer *WaylandBuffers::bufferToShow(const QImage &picture)
{
    const std::optional<std::size_t> slot = slotFor(picture);
    if (!slot) {
        return nullptr;
    }
    // Stays held until the compositor's release arrives, so slotFor will not paint over a buffer
    // being shown.
    m_held[*slot] = true;
    return m_buffers[*slot];
}

std::optional<std::size_t> WaylandBuffers::slotFor(const QImage &picture)
{
    // Releases the compositor has sent; nothing is read from the connection here.
    wl_display_dispatch_queue_pending(m_display, m_queue);
    const qint64 key = picture.cacheKey();
    // A picture already in a slot becomes the most recently used and is returned without being
    // painted again.
    if (const std::optional<std::size_t> found = m_slots->find(key)) {
        return found;
    }
    const std::optional<std::size_t> slot =
        m_slots->giveWay([this](std::size_t slot) { return !m_held[slot]; });
    if (!slot) {
        return std::nullopt;
    }
    // Painted as Qt paints the box into the window: the surface lies on whole device pixels of it,
    // so painting from the surface's corner comes out the same.
    QImage target = m_slots->image(*slot);
    const QSize pixels = m_slots->pixels();
    if (m_surroundings.isNull()) {
        // When the box covers the whole surface, paint itself whitens what the picture leaves, so
        // a fill is needed only for the part of the surface outside the box.
        if (m_box != m_surface) {
            target.fill(Qt::white);
        }
    } else {
        // Copied row by row through scanLine, so each row is read at the stride of m_surroundings
        // itself.
        for (int row = 0; row < pixels.height(); ++row) {
            std::memcpy(target.scanLine(row), m_surroundings.constScanLine(row),
                        static_cast<std::size_t>(pixels.width()) * 4);
        }
    }
    // With the ratio set, the painter takes logical coordinates, as the window's own painting
    // does.
    target.setDevicePixelRatio(m_ratio);
    QPainter painter(&target);
    // The box is given relative to the surface. For example, a surface at 10,20 and a box at 12,24
    // paints at 2,4 logical, which is 3,6 device pixels at 1.5.
    PicturePainting::paint(painter, m_box.translated(-m_surface.topLeft()), picture);
    // The key is set only once the slot holds the new picture, so find matches it only from here
    // on.
    m_slots->setKey(*slot, key);
    return slot;
}
