// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WaylandBuffers.h"

#include <algorithm>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <QPainter>

#include "DisplayLog.h"
#include "PicturePainting.h"
#include "WaylandCompositor.h"

namespace {

// Format_RGB32 takes four bytes per pixel, and rows are packed with no padding.
constexpr int BytesPerPixel = 4;

int strideOf(const QSize &size)
{
    return size.width() * BytesPerPixel;
}

// One picture's bytes; the slots lie one after the other.
std::size_t slotBytes(const QSize &size)
{
    // For example, 400×300 pixels gives 1600 × 300 = 480000 bytes per slot.
    return static_cast<std::size_t>(strideOf(size)) * static_cast<std::size_t>(size.height());
}

} // namespace

// An empty surface returns null before any queue or file is made. Otherwise every Wayland object
// here takes its events on a new queue of its own.
std::unique_ptr<WaylandBuffers> WaylandBuffers::create(wl_display *display, const QRect &surface,
                                                       const QRect &box, qreal ratio,
                                                       const QImage &surroundings)
{
    if (surface.isEmpty()) {
        return nullptr;
    }
    wl_event_queue *queue = wl_display_create_queue(display);
    auto *shm = static_cast<wl_shm *>(
        WaylandCompositor::global(queue, wl_shm_interface.name, &wl_shm_interface).bound);

    // The buffers are sized in device pixels: QSize times qreal rounds each side, so 333×200 at
    // 1.5 becomes 500×300.
    const std::size_t bytes = Slots * slotBytes(surface.size() * ratio);
    // A file is made only when wl_shm was bound; otherwise file stays -1 and memory stays
    // MAP_FAILED.
    const int file = shm ? memfd_create("zandel-pictures", MFD_CLOEXEC) : -1;
    void *memory = MAP_FAILED;
    if (file >= 0 && ftruncate(file, static_cast<off_t>(bytes)) == 0) {
        memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    }
    // Whichever step failed, everything already made is undone here: the file, the wl_shm and the
    // queue.
    if (memory == MAP_FAILED) {
        qCDebug(lcDisplay, "Wayland buffers: %s",
                shm ? "no shared memory to be had" : "the compositor offers no wl_shm");
        if (file >= 0) {
            close(file);
        }
        if (shm) {
            wl_shm_destroy(shm);
        }
        wl_event_queue_destroy(queue);
        return nullptr;
    }
    return std::unique_ptr<WaylandBuffers>(new WaylandBuffers(
        display, queue, shm, surface, box, ratio, surroundings, file, static_cast<std::uint8_t *>(memory)));
}

WaylandBuffers::WaylandBuffers(wl_display *display, wl_event_queue *queue, wl_shm *shm, const QRect &surface,
                               const QRect &box, qreal ratio, const QImage &surroundings, int file,
                               std::uint8_t *memory)
    : m_display(display), m_queue(queue), m_shm(shm), m_surface(surface), m_box(box), m_ratio(ratio),
      m_pixels(surface.size() * ratio), m_file(file), m_memory(memory)
{
    // The window's pixels are used only when they match the buffer size exactly. Otherwise slotFor
    // falls back to white.
    if (surroundings.size() == m_pixels) {
        m_surroundings = surroundings.convertToFormat(QImage::Format_RGB32);
    }
    const QSize pixels = m_pixels;
    const int stride = strideOf(pixels);
    // One pool spans the whole file, and each buffer takes a slice of it.
    m_pool = wl_shm_create_pool(m_shm, m_file, static_cast<int32_t>(Slots * slotBytes(pixels)));
    // A single static listener serves every instance; this is passed as the listener data so
    // released finds its own slots.
    static const wl_buffer_listener listener{released};
    std::size_t offset = 0;
    for (Slot &slot : m_slots.all()) {
        // Slots lie back to back: slot i starts at i × slotBytes.
        slot.offset = offset;
        offset += slotBytes(pixels);
        // QImage::Format_RGB32 is XRGB8888 in the compositor's terms.
        slot.buffer = wl_shm_pool_create_buffer(m_pool, static_cast<int32_t>(slot.offset), pixels.width(),
                                                pixels.height(), stride, WL_SHM_FORMAT_XRGB8888);
        wl_buffer_add_listener(slot.buffer, &listener, this);
    }
    // Sends the pool and buffer requests at once rather than waiting for the next flush.
    wl_display_flush(m_display);
    qCDebug(lcDisplay,
            "Wayland buffers: %zu of %dx%d at scale %g, for a surface at %d,%d (the box at %d,%d)%s", Slots,
            pixels.width(), pixels.height(), ratio, surface.x(), surface.y(), box.x(), box.y(),
            m_surroundings.isNull() ? "" : " with the window's pixels around the box");
}

WaylandBuffers::~WaylandBuffers()
{
    // Buffers go before the pool they were made from, and the mapping and file are released only
    // after all Wayland objects are gone.
    for (const Slot &slot : m_slots.all()) {
        wl_buffer_destroy(slot.buffer);
    }
    wl_shm_pool_destroy(m_pool);
    wl_shm_destroy(m_shm);
    wl_display_flush(m_display);
    wl_event_queue_destroy(m_queue);
    munmap(m_memory, Slots * slotBytes(m_pixels));
    close(m_file);
}

// The compositor has let go of this buffer, so giveWay may reuse its slot again.
void WaylandBuffers::released(void *data, wl_buffer *buffer)
{
    for (Slot &slot : static_cast<WaylandBuffers *>(data)->m_slots.all()) {
        if (slot.buffer == buffer) {
            slot.held = false;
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
    Slot *slot = slotFor(picture);
    if (!slot) {
        return nullptr;
    }
    // Stays held until the compositor's release arrives, so slotFor will not paint over a buffer
    // being shown.
    slot->held = true;
    return slot->buffer;
}

WaylandBuffers::Slot *WaylandBuffers::slotFor(const QImage &picture)
{
    // Releases the compositor has sent; nothing is read from the connection here.
    wl_display_dispatch_queue_pending(m_display, m_queue);
    // The cache key changes with the pixels, so an edited picture gets a slot of its own.
    const qint64 key = picture.cacheKey();
    // A picture already in a slot is returned as it is, without being painted again.
    if (Slot *found = m_slots.find([&](const Slot &slot) { return slot.key == key; })) {
        return found;
    }
    // Only slots the compositor has released may be reused. When every slot is held, the result is
    // null and nothing is painted.
    Slot *slot = m_slots.giveWay([](const Slot &slot) { return !slot.held; });
    if (!slot) {
        return nullptr;
    }
    // Painted as Qt paints the box into the window: the surface lies on whole device pixels of it,
    // so painting from the surface's corner comes out the same.
    QImage target(m_memory + slot->offset, m_pixels.width(), m_pixels.height(), strideOf(m_pixels),
                  QImage::Format_RGB32);
    if (m_surroundings.isNull()) {
        // When the box covers the whole surface, paint itself whitens what the picture leaves, so
        // a fill is needed only for the part of the surface outside the box.
        if (m_box != m_surface) {
            target.fill(Qt::white);
        }
    } else {
        // Copied row by row through scanLine, so each row is read at the stride of m_surroundings
        // itself.
        for (int row = 0; row < m_pixels.height(); ++row) {
            std::memcpy(target.scanLine(row), m_surroundings.constScanLine(row),
                        static_cast<std::size_t>(m_pixels.width()) * 4);
        }
    }
    // With the ratio set, the painter takes logical coordinates, as the window's own painting
    // does.
    target.setDevicePixelRatio(m_ratio);
    QPainter painter(&target);
    // The box is given relative to the surface. For example, a surface at 10,20 and a box at 12,24
    // paints at 2,4 logical, which is 3,6 device pixels at 1.5.
    PicturePainting::paint(painter, m_box.translated(-m_surface.topLeft()), picture);
    // The key is set only once the slot holds the new picture.
    slot->key = key;
    return slot;
}
