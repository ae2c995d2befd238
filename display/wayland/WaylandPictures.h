// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QWindow>

#include "DisplayPath.h"

class QBackingStore;
class QWidget;
class WaylandBuffers;
class WaylandPresentation;
struct wl_display;
struct wl_surface;

// Shows pictures on Wayland in a surface of their own above the picture box, and sends each to the
// compositor at once.
// - Qt commits a painted picture right away, but sends its requests only when its event loop next
//   runs, and a pause holds that off; painting the main window copies all of it into a fresh buffer.
// - Once the surface is on screen, each picture has a buffer of its own, written inside a pause and
//   then only attached.
// - Qt paints the pictures where that cannot be had.
class WaylandPictures : public DisplayPath
{
public:
    // Null, with the reason in the log, unless the widget's window is on Wayland.
    static std::unique_ptr<WaylandPictures> create(QWidget *widget);
    ~WaylandPictures() override;

    void show(const QImage &picture) override;
    // Writes the pictures into buffers of their own, or takes a free buffer of Qt's for the next
    // picture, so that showing it copies nothing.
    void prepare(const QList<QImage> &pictures) override;
    // A request that changes nothing, which wakes the compositor.
    void wake() override;
    // Natively on Wayland the compositor tells when it showed a commit (wp_presentation).
    void watchNextPicture() override;
    std::optional<std::chrono::steady_clock::time_point> watchedPictureSeen() override;

private:
    WaylandPictures(QWidget *widget, wl_display *display, QWindow *window);
    // Asks, where the next picture was to be watched, when the commit about to be made on surface
    // is shown.
    void watchCommitOf(wl_surface *surface);
    // Sends what was painted: nothing is read or dispatched, so no event of the window system runs.
    void send();
    // Where the surface lies in the window to show the box.
    QRect surfaceArea(const QRect &box) const;
    // Moves the surface there, where it is not yet; returns where that is.
    QRect placeSurface(const QRect &box);
    // The window's own pixels over the surface, as Qt paints them at its scale; painted now if
    // mayPaint, else null unless painted before.
    QImage surroundings(const QRect &surface, bool mayPaint);
    // The surface to attach buffers of the program's own to, with buffers for pictures in box over
    // this area of the window, made now if mayMake; null where Qt paints them.
    wl_surface *ownBuffersSurface(const QRect &area, const QRect &box, bool mayMake);

    QWidget *m_widget;
    // Noted as carrying the surface, while this lives.
    const QWidget *m_window;
    wl_display *m_display;
    // A child window, which Qt makes a subsurface of the main window's that updates on its own.
    // The main window owns it; it may go first.
    QPointer<QWindow> m_surface;
    std::unique_ptr<QBackingStore> m_store;
    std::unique_ptr<WaylandBuffers> m_buffers;
    // Bound in the first pause; null where the compositor does not tell.
    std::unique_ptr<WaylandPresentation> m_presentation;
    bool m_presentationBound = false;
    bool m_watchNext = false;
    bool m_watched = false;
    QImage m_surroundings;
    QRect m_surroundingsArea;
    // The buffer scale the buffers are shown at.
    int m_bufferScale = 1;
    // The ratio the log last named as one the buffers cannot serve, so that each pause does not
    // name it again.
    qreal m_unservedRatioLogged = 0;
};
