// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "X11Pictures.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <QBackingStore>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include "DisplayLog.h"
#include "PicturePainting.h"
#include "X11Connection.h"

namespace {

constexpr std::uint32_t White = 0xffffff;

using X11Connection::own;

// The window's visual stores a pixel as QImage::Format_RGB32 does on this machine.
bool sharesRgb32Layout(xcb_connection_t *connection, xcb_window_t window, std::uint8_t depth)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    if (setup->image_byte_order != (QSysInfo::ByteOrder == QSysInfo::LittleEndian
                                        ? XCB_IMAGE_ORDER_LSB_FIRST
                                        : XCB_IMAGE_ORDER_MSB_FIRST)) {
        return false;
    }
    bool thirtyTwoBits = false;
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem; xcb_format_next(&format)) {
        thirtyTwoBits |= format.data->depth == depth && format.data->bits_per_pixel == 32;
    }
    const auto attributes = own(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    if (!thirtyTwoBits || !attributes) {
        return false;
    }
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
        for (auto depths = xcb_screen_allowed_depths_iterator(screen.data); depths.rem;
             xcb_depth_next(&depths)) {
            for (auto type = xcb_depth_visuals_iterator(depths.data); type.rem; xcb_visualtype_next(&type)) {
                if (type.data->visual_id == attributes->visual) {
                    return type.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
                           type.data->red_mask == 0xff0000 && type.data->green_mask == 0x00ff00 &&
                           type.data->blue_mask == 0x0000ff;
                }
            }
        }
    }
    return false;
}

// The file of a segment the server shares, or -1 where it hands out none.
int createSegment(xcb_connection_t *connection, std::uint32_t segment, std::size_t size)
{
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!extension || !extension->present) {
        qCDebug(lcDisplay, "X11 shared memory: the server has no MIT-SHM");
        return -1;
    }
    const auto version =
        own(xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr));
    if (!version || (version->major_version == 1 && version->minor_version < 2)) {
        qCDebug(lcDisplay, "X11 shared memory: the server's MIT-SHM hands out no segments (before 1.2)");
        return -1;
    }
    const auto reply = own(xcb_shm_create_segment_reply(
        connection, xcb_shm_create_segment(connection, segment, static_cast<std::uint32_t>(size), 0),
        nullptr));
    if (!reply) {
        qCDebug(lcDisplay, "X11 shared memory: the server refused a segment");
        return -1;
    }
    const int *fds = xcb_shm_create_segment_reply_fds(connection, reply.get());
    if (reply->nfd != 1) {
        for (int i = 0; i < reply->nfd; ++i) {
            ::close(fds[i]);
        }
        qCDebug(lcDisplay, "X11 shared memory: the segment came with %d descriptors", reply->nfd);
        return -1;
    }
    return fds[0];
}

} // namespace

std::unique_ptr<X11Pictures> X11Pictures::create(QWidget *widget)
{
    xcb_connection_t *connection = X11Connection::get();
    if (!connection) {
        qCDebug(lcDisplay, "X11 shared memory: no X11 connection");
        return nullptr;
    }
    if (widget->contentsRect().isEmpty()) {
        qCDebug(lcDisplay, "X11 shared memory: the box is empty");
        return nullptr;
    }
    const auto window = static_cast<xcb_window_t>(widget->window()->winId());
    const auto geometry =
        own(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry || !sharesRgb32Layout(connection, window, geometry->depth)) {
        qCDebug(lcDisplay, "X11 shared memory: the window's pixels are not laid out as 32-bit RGB");
        return nullptr;
    }
    auto pictures =
        std::unique_ptr<X11Pictures>(new X11Pictures(widget, connection, window, geometry->depth));
    if (!pictures->makeForCurrentScale()) {
        return nullptr;
    }
    return pictures;
}

X11Pictures::X11Pictures(QWidget *widget, xcb_connection_t *connection, std::uint32_t window,
                         std::uint8_t depth)
    : m_widget(widget), m_connection(connection), m_window(window), m_depth(depth),
      m_gc(xcb_generate_id(connection))
{
    // No exposure events: the pictures in memory are always whole.
    const std::uint32_t values[] = {White, 0};
    xcb_create_gc(m_connection, m_gc, m_window, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);
    m_widget->window()->windowHandle()->installEventFilter(this);
    m_widget->installEventFilter(this);
}

X11Pictures::~X11Pictures()
{
    releaseSegment();
    xcb_free_gc(m_connection, m_gc);
    xcb_flush(m_connection);
}

void X11Pictures::releaseSegment()
{
    if (!m_slots) {
        return;
    }
    xcb_shm_detach(m_connection, m_segment);
    m_slots.reset();
}

bool X11Pictures::madeForCurrentScale() const
{
    return m_slots && m_widget->devicePixelRatioF() == m_scale &&
           PicturePainting::boxInWindow(m_widget) == m_area;
}

bool X11Pictures::makeForCurrentScale()
{
    if (madeForCurrentScale()) {
        return true;
    }
    releaseSegment();
    m_lookAgain = true;
    m_scale = m_widget->devicePixelRatioF();
    m_area = PicturePainting::boxInWindow(m_widget);
    m_deviceArea = PicturePainting::deviceArea(m_area, m_scale);
    if (!(m_scale > 0) || m_deviceArea.isEmpty()) {
        // Qt takes a scale of -1 from QT_SCALE_FACTOR, for one.
        qCDebug(lcDisplay, "X11 shared memory: the box has no device pixels at the scale %g; Qt paints",
                m_scale);
        return false;
    }
    m_segment = xcb_generate_id(m_connection);
    const int file = createSegment(m_connection, m_segment, PictureSlots::bytesFor(m_deviceArea.size()));
    if (file < 0) {
        return false;
    }
    m_slots = PictureSlots::inFile(file, m_deviceArea.size());
    if (!m_slots) {
        xcb_shm_detach(m_connection, m_segment);
        qCDebug(lcDisplay, "X11 shared memory: the segment could not be mapped");
        return false;
    }
    qCDebug(lcDisplay, "pictures: X11 shared memory, %zu slots of %dx%d device pixels (scale %g)",
            PictureSlots::Count, m_deviceArea.width(), m_deviceArea.height(), m_scale);
    return true;
}

void X11Pictures::show(const QImage &picture)
{
    // Looked at again only after something that may have changed the box's place or scale.
    if (m_lookAgain) {
        QBackingStore *store = m_widget->backingStore();
        if (!madeForCurrentScale() || !store || !QRect(QPoint(), store->size()).contains(m_area)) {
            // Not laid out for it yet, or moved to another scale since the last pause: Qt paints it
            // at the size the window has now, and the next pause makes the pictures again.
            if (m_slots && m_widget->devicePixelRatioF() != m_scale) {
                qCDebug(lcDisplay,
                        "X11 shared memory: the scale changed to %g; Qt paints until the next pause",
                        m_widget->devicePixelRatioF());
            }
            m_widget->repaint(m_widget->contentsRect());
            return;
        }
        m_lookAgain = false;
    }
    xcb_shm_put_image(
        m_connection, m_window, m_gc, static_cast<std::uint16_t>(m_deviceArea.width()),
        static_cast<std::uint16_t>(m_deviceArea.height()), 0, 0,
        static_cast<std::uint16_t>(m_deviceArea.width()), static_cast<std::uint16_t>(m_deviceArea.height()),
        static_cast<std::int16_t>(m_deviceArea.x()), static_cast<std::int16_t>(m_deviceArea.y()), m_depth,
        XCB_IMAGE_FORMAT_Z_PIXMAP, 0, m_segment, static_cast<std::uint32_t>(offsetOf(picture)));
    xcb_flush(m_connection);
    m_shown = picture;
    m_windowCopyStale = true;
}

void X11Pictures::prepare(const QList<QImage> &pictures)
{
    updateWindowCopy();
    if (QBackingStore *store = m_widget->backingStore()) {
        // Qt waits for the server to finish reading what it last sent before it paints the same
        // place again; an empty paint of the whole window waits now, so that disabling Start after
        // the pause paints without that wait.
        store->beginPaint(QRect(QPoint(), store->size()));
        store->endPaint();
    }
    // A window moved to a screen of another scale, or a desktop's scale changed: the pictures are
    // made again at the new device size here, where the time is the pause's.
    if (!makeForCurrentScale()) {
        return;
    }
    for (const QImage &picture : pictures) {
        if (!picture.isNull()) {
            offsetOf(picture);
        }
    }
}

void X11Pictures::wake()
{
    xcb_no_operation(m_connection);
    xcb_flush(m_connection);
}

// Where the picture, as the box shows it at the window's device pixels, lies in the shared memory;
// painted there on first use.
std::size_t X11Pictures::offsetOf(const QImage &picture)
{
    const qint64 key = picture.cacheKey();
    if (const std::optional<std::size_t> found = m_slots->find(key)) {
        return m_slots->offset(*found);
    }
    const std::size_t slot = *m_slots->giveWay([](std::size_t) { return true; });
    if (!m_slots->isEmpty(slot)) {
        // The server may still be reading the picture that had it.
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }
    QImage pixels = m_slots->image(slot);
    PicturePainting::paintAtDevicePixels(pixels, m_area, m_scale, picture);
    m_slots->setKey(slot, key);
    return m_slots->offset(slot);
}

bool X11Pictures::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
    case QEvent::Expose:
        m_lookAgain = true;
        break;
    default:
        break;
    }
    if (watched == m_widget && event->type() == QEvent::Paint) {
        m_windowCopyStale = false; // Qt paints the box's own picture into the copy
    } else if (event->type() == QEvent::Expose) {
        updateWindowCopy(); // before Qt shows the copy
    }
    return QObject::eventFilter(watched, event);
}

void X11Pictures::updateWindowCopy()
{
    QBackingStore *store = m_widget->backingStore();
    if (!m_windowCopyStale || !store) {
        return;
    }
    m_windowCopyStale = false;
    const QRect area = PicturePainting::boxInWindow(m_widget);
    store->beginPaint(area);
    {
        QPainter painter(store->paintDevice());
        PicturePainting::paint(painter, area, m_shown);
    }
    store->endPaint();
}
