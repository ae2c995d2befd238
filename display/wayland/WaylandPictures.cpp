// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WaylandPictures.h"

#include <cmath>
#include <utility>
#include <wayland-client-protocol.h>

#include <QBackingStore>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <QWindow>

#include "DisplayLog.h"
#include "PicturePainting.h"
#include "WaylandBuffers.h"
#include "WaylandCompositor.h"
#include "WaylandPresentation.h"

// The compositor's own scale of a window is not public on any Qt version.
#include <qpa/qplatformwindow.h>

std::unique_ptr<WaylandPictures> WaylandPictures::create(QWidget *widget)
{
    wl_display *display = WaylandCompositor::connection();
    QWindow *window = widget->window()->windowHandle();
    if (!display || !window) {
        qCDebug(lcDisplay, "Wayland subsurface: no Wayland display connection");
        return nullptr;
    }
    qCDebug(lcDisplay, "pictures: Wayland subsurface, sent at once");
    return std::unique_ptr<WaylandPictures>(new WaylandPictures(widget, display, window));
}

WaylandPictures::WaylandPictures(QWidget *widget, wl_display *display, QWindow *window)
    : m_widget(widget), m_window(widget->window()), m_display(display), m_surface(new QWindow(window))
{
    // The picture box below it keeps the keys and the focus.
    m_surface->setFlags(Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    m_surface->setSurfaceType(QSurface::RasterSurface);
    m_store = std::make_unique<QBackingStore>(m_surface);
    noteOwnSurface(m_window, true);
    const QRect surface = surfaceArea(PicturePainting::boxInWindow(m_widget));
    m_surface->setGeometry(surface);
    m_store->resize(surface.size());
}

QRect WaylandPictures::surfaceArea(const QRect &box) const
{
    // At a fractional scale the box's edges may fall inside device pixels; a surface there would be
    // scaled by the compositor, blurring the picture. The surface reaches out to whole pixels, and
    // shows the window's own pixels around the box.
    return PicturePainting::wholePixelArea(box, m_widget->devicePixelRatioF(), m_widget->window()->rect());
}

QRect WaylandPictures::placeSurface(const QRect &box)
{
    const QRect area = surfaceArea(box);
    if (m_surface && m_surface->geometry() != area) {
        m_surface->setGeometry(area);
        m_store->resize(area.size());
    }
    return area;
}

QImage WaylandPictures::surroundings(const QRect &surface, bool mayPaint)
{
    const qreal ratio = m_widget->devicePixelRatioF();
    const bool stale = m_surroundings.isNull() || m_surroundingsArea != surface ||
                       m_surroundings.devicePixelRatio() != ratio;
    if (stale && !mayPaint) {
        return {};
    }
    if (stale) {
        // Painted from the window's corner, as Qt paints the window: a part painted on its own puts
        // the frame's lines a pixel apart at some scales.
        const QImage window = m_widget->window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        m_surroundings =
            window.copy(QRectF(QPointF(surface.topLeft()) * ratio, QSizeF(surface.size()) * ratio).toRect());
        m_surroundings.setDevicePixelRatio(ratio);
        m_surroundingsArea = surface;
    }
    return m_surroundings;
}

WaylandPictures::~WaylandPictures()
{
    noteOwnSurface(m_window, false);
    m_presentation.reset();
    m_buffers.reset();
    m_store.reset();
    delete m_surface;
}

void WaylandPictures::show(const QImage &picture)
{
    const QRect box = PicturePainting::boxInWindow(m_widget);
    const QRect area = placeSurface(box);
    if (m_surface) {
        // Shown only once the main window is, since Qt 6.4 never exposes a child made before that.
        if (!m_surface->isVisible()) {
            m_surface->show();
        }
    }
    // Buffers of the program's own are attached whatever Qt's frame bookkeeping says: Qt takes a
    // window whose compositor is slow to ask for the next frame for hidden, and would then commit
    // nothing until it asks; the compositor shows the picture when it can.
    if (wl_surface *surface = ownBuffersSurface(area, box, false)) {
        if (wl_buffer *buffer = m_buffers->bufferToShow(picture)) {
            if (wl_proxy_get_version(reinterpret_cast<wl_proxy *>(surface)) >=
                WL_SURFACE_SET_BUFFER_SCALE_SINCE_VERSION) {
                wl_surface_set_buffer_scale(surface, m_bufferScale);
            }
            wl_surface_attach(surface, buffer, 0, 0);
            wl_surface_damage_buffer(surface, 0, 0, m_buffers->pixels().width(),
                                     m_buffers->pixels().height());
            watchCommitOf(surface);
            wl_surface_commit(surface);
            send();
            return;
        }
    }
    if (!m_surface || !m_surface->isExposed()) {
        // Until the surface is exposed, the picture box paints as usual, sent at once all the same.
        watchCommitOf(WaylandCompositor::surfaceOf(m_widget->window()->windowHandle()));
        m_widget->repaint(m_widget->contentsRect());
        send();
        return;
    }
    const QRect whole(QPoint(), area.size());
    m_store->beginPaint(whole);
    {
        QPainter painter(m_store->paintDevice());
        if (area != box) {
            // Painting the window takes milliseconds, so only a pause does it; until then the
            // pixels around the box are white.
            const QImage around = surroundings(area, false);
            painter.fillRect(QRect(QPoint(), area.size()), Qt::white);
            painter.drawImage(QPoint(), around);
        }
        PicturePainting::paint(painter, box.translated(-area.topLeft()), picture);
    }
    m_store->endPaint();
    watchCommitOf(WaylandCompositor::surfaceOf(m_surface));
    m_store->flush(whole);
    send();
}

void WaylandPictures::watchNextPicture()
{
    m_watchNext = true;
    m_watched = false;
}

void WaylandPictures::watchCommitOf(wl_surface *surface)
{
    if (std::exchange(m_watchNext, false) && m_presentation && surface) {
        m_presentation->watch(surface);
        m_watched = true;
    }
}

std::optional<std::chrono::steady_clock::time_point> WaylandPictures::watchedPictureSeen()
{
    if (!std::exchange(m_watched, false)) {
        qCDebug(lcDisplay, "presentation: the picture was not watched");
        return std::nullopt;
    }
    return m_presentation->shownAt();
}

void WaylandPictures::prepare(const QList<QImage> &pictures)
{
    if (!std::exchange(m_presentationBound, true)) {
        m_presentation = WaylandPresentation::create(m_display);
    }
    // Shown ahead of the first picture: the surface is exposed only once the event loop has run, and
    // until then the pictures go through the window, where the next commit of Qt's may replace them
    // before they reach the screen.
    if (m_surface && !m_surface->isVisible() && m_widget->window()->windowHandle()->isExposed()) {
        m_surface->show();
    }
    // Its buffers are made as soon as the surface is there, whatever Qt's frame bookkeeping says of it.
    if (!m_surface || !m_surface->isVisible() || !m_surface->handle()) {
        return;
    }
    // Placed for the scale the window has now, which may have changed since the last picture.
    const QRect box = PicturePainting::boxInWindow(m_widget);
    const QRect area = placeSurface(box);
    if (ownBuffersSurface(area, box, true)) {
        for (const QImage &picture : pictures) {
            m_buffers->ready(picture);
        }
        return;
    }
    // Qt paints into a buffer the compositor has let go of, copying the last picture into it
    // first; an empty paint takes one now. The window's pixels around the box are painted here too.
    if (area != box) {
        surroundings(area, true);
    }
    m_store->beginPaint(QRegion());
    m_store->endPaint();
}

wl_surface *WaylandPictures::ownBuffersSurface(const QRect &area, const QRect &box, bool mayMake)
{
    if (!m_surface || !m_surface->handle()) {
        return nullptr;
    }
    // Buffers as Qt makes the surface's own: its size times the window's device pixel ratio (which
    // includes QT_SCALE_FACTOR), at the buffer scale of the compositor's whole scale. A fractional
    // scale comes from the compositor's fractional-scale protocol (Qt 6.5 and later), and Qt then
    // shows the surface through a viewport of its own, which scales any buffer to the surface.
    const qreal ratio = m_surface->devicePixelRatio();
    const qreal compositorScale = m_surface->handle()->devicePixelRatio();
    const int bufferScale =
        compositorScale >= 1 && compositorScale == std::floor(compositorScale) ? qRound(compositorScale) : 1;
    const QSize pixels = area.size() * ratio;
    if (pixels.isEmpty() || pixels.width() % bufferScale != 0 || pixels.height() % bufferScale != 0) {
        // The compositor takes no buffer that its scale does not divide; Qt takes a scale of -1
        // from QT_SCALE_FACTOR.
        if (mayMake && ratio != m_unservedRatioLogged) {
            qCDebug(lcDisplay, "Wayland buffers: no buffers of %dx%d pixels at the scale %d; Qt paints",
                    pixels.width(), pixels.height(), bufferScale);
            m_unservedRatioLogged = ratio;
        }
        if (mayMake) {
            m_buffers.reset();
        }
        return nullptr;
    }
    if (mayMake && (!m_buffers || m_buffers->surface() != area || m_buffers->box() != box ||
                    m_buffers->ratio() != ratio || m_bufferScale != bufferScale)) {
        // A round trip, so only inside a pause; a changed scale is followed here, in the pause.
        m_buffers = WaylandBuffers::create(m_display, area, box, ratio,
                                           area != box ? surroundings(area, true) : QImage());
        m_bufferScale = bufferScale;
    }
    wl_surface *surface = WaylandCompositor::surfaceOf(m_surface);
    if (!m_buffers || m_buffers->surface() != area || m_buffers->box() != box ||
        m_buffers->ratio() != ratio || m_bufferScale != bufferScale || !surface ||
        (bufferScale != 1 && wl_proxy_get_version(reinterpret_cast<wl_proxy *>(surface)) <
                                 WL_SURFACE_SET_BUFFER_SCALE_SINCE_VERSION)) {
        return nullptr;
    }
    return surface;
}

void WaylandPictures::wake()
{
    if (!m_surface || !m_surface->isExposed()) {
        return;
    }
    if (wl_surface *surface = WaylandCompositor::surfaceOf(m_surface)) {
        // Damage is applied with the next commit, and an empty one changes nothing.
        wl_surface_damage_buffer(surface, 0, 0, 0, 0);
        send();
    }
}

void WaylandPictures::send()
{
    wl_display_flush(m_display);
}
